/*
 * Checks whether the module's first head type, and for nests the second as well, suits the rest of
 * the program: tool station, conveyor, dipping, placing deviations, pin transfer and nests. Most
 * checks stand alone, reading what they need from the core's units and sending a mismatch to the
 * report helpers. A reported mismatch normally counts as handled and does not fail the check.
 * CheckToolSocketByHead and IsOkModuleDataConsistency combine several checks in a fixed order and
 * stop at the first that answers 0.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadChecks.h"

#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleConfigChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFindings.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Check/ProdProg/Module/RejectConveyorChecks.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "platform/Trace.h"

#include <cstdio>
#include <initializer_list>

namespace {

using M = CUnitCoreModuleData;

bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    for (std::int32_t v : list)
        if (v == value) return true;
    return false;
}

// Reads the type anew on each call, so nothing is cached between checks.
std::int16_t Head1(M& module) { return static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgHeadType1)); }

// Owns the text of a head type name. Reports receive only a pointer to it, so the object must be a
// named local that lives until the report call returns.
struct HeadName {
    char text[DISPLAY_NAME_MAX];
    explicit HeadName(std::int16_t head) { GetHeadTypeName(static_cast<std::uint16_t>(head), text); }
};

// Reports the code with the texts given; clears the status and answers 1.
int Report(M& module, std::uint32_t code, std::initializer_list<const char*> texts, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, 0};
    // Holds at most four texts and drops any beyond that. No call in this code passes more than
    // three; a longer list needs a larger array here.
    const char* args[4] = {};
    int n = 0;
    for (const char* t : texts)
        if (n < 4) args[n++] = t;
    return module.ReportCheckError(n, args, st);
}

// The nickname (36 characters) of auto-tool station 1; empty when it cannot be had.
void StationNickname(const M& module, char (&nickname)[kModuleNameSize + 1]) {
    // Emptied before the read and again after a failed one, so a failure looks like an empty
    // nickname. The last character is always set to the terminator, which bounds the later
    // compares.
    nickname[0] = '\0';
    ErrStatus local{0, 0};
    CUnitCoreToolStationSpecData* stations = CUnitCoreToolStationSpecData::GetInstance(module.CoreIndex());
    if (stations == nullptr || !stations->GetProgToolStationNickname(0, nickname, &local)) nickname[0] = '\0';
    nickname[kModuleNameSize] = '\0';
}

// An unreadable nickname is empty and therefore also counts as no station: a plain head then
// passes, while a tool head is reported.
bool IsNoStation(const char* nickname) { return nickname[0] == '\0' || StrCmpNoCase(nickname, "NONE") == 0; }

// Used for both opposite mismatches: a station present on a plain head, and a missing or
// unsuitable one on a tool head. The "1" matches index 0 in StationNickname.
int ReportStation(M& module, const char* nickname, ErrStatus* status) {
    const HeadName head(Head1(module));
    return Report(module, kMsgAB07, {head.text, "1", nickname}, status);
}

// A nest that does not suit the head type: kMsg5421 with the nest's name and the head type name.
int ReportNestOfHead(M& module, const char* nest, std::int16_t head, ErrStatus* status) {
    const HeadName name(head);
    const char* args[] = {nest, name.text};
    return module.ReportValueRangeError("PriIsNestMatchForHeadType", __LINE__, kMsg5421, 2, args, status);
}

}  // namespace

int CheckJAVPairModuleHeadType(M& module, ErrStatus* status) {
    if (!In(Head1(module), {101, 102})) return 1;
    Trace("CheckJAVPairModuleHeadType Err");
    return Report(module, kMsg54E2, {}, status);
}

int CheckSupports1_5inchParts(M& module, ErrStatus* status) {
    if (!module.IsSupports1_5inch()) return 1;
    const std::int32_t family = ModuleValue(&module, &M::GetProgModuleType);
    const std::int32_t revision = ModuleValue(&module, &M::GetProgModuleRevision);
    // Both conditions must hold: kind 2 with revision 4 is reported, as is kind 1 with revision 5.
    // The head test below runs regardless, so one module can give two findings.
    if (!(ModuleValue(&module, &M::GetProgModuleKind) == 2 && In(revision, {5, 6, 7, 8, 9}))) {
        char name[DISPLAY_NAME_MAX];
        GetModuleTypeName(static_cast<std::uint16_t>(family), static_cast<std::uint16_t>(revision), name);
        Report(module, kMsgAB1C, {name}, status);
    }
    if (!In(Head1(module), {4, 6, 8, 17, 20, 25, 27})) {
        const HeadName head(Head1(module));
        Report(module, kMsgAB23, {head.text}, status);
    }
    return 1;
}

int CheckLargePartMarkCamera(M& module, ErrStatus* status) {
    // Modules that support 1.5 inch parts are exempt from this finding.
    if (module.GetLargePartFlag() != 1 || module.IsSupports1_5inch()) return 1;
    return Report(module, kMsgAB9B, {}, status);
}

int CheckToolStationForPlainHead(M& module, ErrStatus* status) {
    char nickname[kModuleNameSize + 1];
    StationNickname(module, nickname);
    return IsNoStation(nickname) ? 1 : ReportStation(module, nickname, status);
}

int CheckToolStationForToolHead(M& module, ErrStatus* status) {
    char nickname[kModuleNameSize + 1];
    StationNickname(module, nickname);
    const auto isOneOf = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (StrCmpNoCase(nickname, n) == 0) return true;
        return false;
    };
    // Any station will do for a tool head other than 25, but head 25 needs one of the three names.
    // Example: a station "ABC" passes on head 20 and is reported on head 25, while "xulea" passes
    // on both because case is ignored.
    if (!IsNoStation(nickname) && (Head1(module) != 25 || isOneOf({"XULAA", "XULEA", "XULIA"}))) return 1;
    return ReportStation(module, nickname, status);
}

int CheckZODDConveyorType(M& module, ErrStatus* status) {
    const std::int32_t conveyor = ModuleValue(&module, &M::GetProgConveyorType);
    if (Head1(module) != 21 || conveyor != 2) return 1;
    char moduleName[DISPLAY_NAME_MAX], conveyorName[DISPLAY_NAME_MAX];
    GetModuleTypeName(static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgModuleType)),
                      static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgModuleRevision)), moduleName);
    GetConveyorTypeName(static_cast<std::uint16_t>(conveyor), conveyorName);
    return Report(module, kMsgAB47, {moduleName, conveyorName}, status);
}

int CheckZODDConveyorMode(M& module, ErrStatus* status) {
    if (Head1(module) != 21 || ModuleValue(&module, &M::GetProgConveyorMode) != 3) return 1;
    const HeadName head(Head1(module));
    return Report(module, kMsgAB48, {head.text, "Triple"}, status);
}

int CheckTemperatureForZHHead(M& module, ErrStatus* status) {
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    // Looks at needles 0 and 1, each with its own finding. Module kinds 1 and 2 leave the loop
    // after needle 0.
    for (std::int16_t needle = 0; needle < 2; ++needle) {
        std::int16_t temperature = 0;
        ErrStatus local{0, 0};
        // Both bounds are allowed: 30 and 45 pass, 29 and 46 are reported. A temperature that
        // cannot be read gives no finding.
        if (Head1(module) == 102 && module.GetProgTemperature(needle, &temperature, &local) &&
            (temperature < 30 || temperature > 45)) {
            Trace("CheckTemperatureForZHHead Err");
            // Eight characters are enough for any 16-bit value: "-32768" with its terminator takes
            // seven.
            char text[8];
            std::snprintf(text, sizeof text, "%d", temperature);
            Report(module, kMsgAB1E, {text, "30", "45"}, status);
        }
        if (kind == 1 || kind == 2) break;
    }
    return 1;
}

int IsDipHeadOfFluxUnit(std::int16_t headType, const FluxUnitTable& flux) {
    // Only the first entry decides, and the count is tested before it is read. Example: head 9 is
    // accepted only when that entry has code 121, and head 4 only when it has not. An empty table
    // uses the second list.
    const bool firstIs121 = flux.count > 0 && flux.entry[0].recogCode == 121;
    return (firstIs121 ? In(headType, {15, 9}) : In(headType, {4, 5, 8, 10, 16, 17, 19, 25, 27})) ? 1 : 0;
}

int ChkDipFluxHeadCombi(M& module, ErrStatus* status) {
    std::int32_t dips = 0;
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    // If the dip setting cannot be had it counts as no dipping, and the check passes.
    if (places == nullptr || !places->GetDipEnable(&dips)) dips = 0;
    FluxUnitTable flux{};
    ErrStatus local{0, 0};
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    // An unreadable flux unit is treated as an empty table, so the head is then judged by the list
    // for units without code 121.
    if (feeders == nullptr || !feeders->GetProgFluxUnitInfo(&flux, &local)) flux.count = 0;
    if (dips == 0) return 1;
    const std::int16_t head = Head1(module);
    if (IsDipHeadOfFluxUnit(head, flux)) {
        Trace("ChkDipFluxHeadCombi PrgOK1");
        return 1;
    }
    Trace("ChkDipFluxHeadCombi PrgNG1");
    const HeadName name(head);
    return Report(module, kMsgAB43, {name.text}, status);
}

int CheckPlaceDeviateHeadType(M& module, ErrStatus* status) {
    Trace("CheckPlaceDeviateHeadType");
    const int core = module.CoreIndex();
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(core);
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(core);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(core);
    std::uint16_t count = 0;
    ErrStatus local{0, 0};
    // Missing units or an unreadable feeder count fail the check, unlike the dip check, which then
    // falls back to defaults.
    if (feeders == nullptr || parts == nullptr || shapes == nullptr || !feeders->GetProgFeederCnt(&count, &local))
        return 0;
    const std::int16_t head = Head1(module);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(count); ++i) {
        std::int16_t sequences = 0, part = 0, shape = 0;
        std::int32_t mode = 0;
        if (!feeders->GetProgFdrSeqNum(i, &sequences, status)) {
            Trace("!!!!!GetProgFdrSeqNum");
            return 0;
        }
        // A feeder without placements is skipped before its part is looked up, so an unused feeder
        // can neither fail the check nor raise a finding.
        if (sequences == 0) continue;
        // The setting is reached in three steps, each needing the index from the one before:
        // feeder to part number, part number to shape, shape to mode. A failed step is traced and
        // ends the check with 0.
        if (!feeders->GetProgFdrPrtNumIndex(i, &part, status)) {
            Trace("!!!!!GetProgFdrPrtNumIndex");
            return 0;
        }
        if (!parts->GetProgPartShapeIdx(part, &shape, status)) {
            Trace("!!!!!GetProgPartShapeIndex");
            return 0;
        }
        if (!shapes->GetCheckPlacingDeviations(shape, &mode, status)) {
            Trace("!!!!!GetCheckPlacingDeviations");
            return 0;
        }
        if (mode == 0) continue;
        // Mode 1 accepts heads 13, 15, 20 and 25 in addition to those of the other modes. Head 20
        // therefore passes with mode 1 and is reported with mode 2.
        const bool accepted = mode == 1 ? In(head, {4, 6, 8, 11, 13, 15, 17, 18, 20, 25, 27})
                                        : In(head, {4, 6, 8, 11, 17, 18, 27});
        if (accepted) continue;
        const HeadName name(head);
        // The first feeder that does not suit ends the check, so a module gets at most one such
        // finding per call.
        return Report(module, kMsgAB62, {name.text, mode == 1 ? "ReCheck" : "Recovery"}, status);
    }
    return 1;
}

int CheckPinTransferHead(M& module, std::int16_t shapeIndex, std::int32_t setting, ErrStatus* status) {
    if (In(Head1(module), {10, 19, 5, 15})) return 1;
    char shape[kShapeNameSize] = {};
    ErrStatus local{0, 0};
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(module.CoreIndex());
    if (shapes == nullptr || !shapes->GetProgShapeName(shapeIndex, shape, &local)) shape[0] = '\0';
    shape[kShapeNameSize - 1] = '\0';
    char low[8];
    // Only the low byte of the setting is shown: 0x0203 appears as "3".
    std::snprintf(low, sizeof low, "%d", static_cast<int>(setting & 0xFF));
    return Report(module, kMsgB02C, {shape, low}, status);
}

int CheckNestNozzleTypeOfModule(M& module, ErrStatus* status) {
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(module.CoreIndex());
    // A missing nest unit answers 0, the same as a failed check.
    return nests != nullptr && nests->CheckNestNozzleType(status) ? 1 : 0;
}

int CheckToolHeadNestSocket(M& module, ErrStatus* status) {
    const std::int16_t head = Head1(module);
    if (head != 20 && head != 25) return 1;
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(module.CoreIndex());
    return nests != nullptr && nests->CheckNestSocketToolType(status) ? 1 : 0;
}

int CheckToolSocketByHead(M& module, ErrStatus* status) {
    const std::int16_t head = Head1(module);
    // With no head type set there is nothing to compare the station with.
    if (head == 0) return 1;
    if (head != 20 && head != 25) return CheckToolStationForPlainHead(module, status);
    // The order matters because the first 0 skips the rest: first the station itself, then its
    // sockets, then the nozzles of the nest.
    const bool ok = CheckToolStationForToolHead(module, status) &&
                    PriCheckToolSocket(module, status) &&
                    CheckNestNozzleTypeOfModule(module, status);
    return ok ? 1 : 0;
}

int PriIsNestMatchForHeadType(M& module, ErrStatus* status) {
    const std::int32_t kind = ModuleValue(&module, &M::GetProgModuleKind);
    // Module kinds 1 and 2 have one head position to check, the others two.
    const std::int16_t sides = kind == 1 || kind == 2 ? 1 : 2;
    for (std::int16_t side = 0; side < sides; ++side) {
        if (!IsNestMatchForHeadPosition(module, side)) {
            char nest[kModuleNameSize + 1] = {};
            ErrStatus local{0, 0};
            side == 1 ? module.GetProgNest2(nest, &local) : module.GetProgNest1(nest, &local);
            nest[kModuleNameSize] = '\0';
            // The head type must come from the same side as the nest name read above, or the
            // finding would pair a nest with the wrong head.
            const auto head = static_cast<std::int16_t>(
                ModuleValue(&module, side == 1 ? &M::GetProgHeadType2 : &M::GetProgHeadType1));
            // The answer is not used, so the other side and the nozzle changer are still checked,
            // and the function answers 1 even after findings.
            ReportNestOfHead(module, nest, head, status);
        }
        if (sides == 1) continue;
        std::int16_t head = 0;
        char changer[kModuleNameSize + 1] = {};
        // Only an answer of exactly 0 is a mismatch. The head type and the nest name in the
        // finding are the ones this call fills in.
        if (GetNozzleChangerNestOfHead(module, side, &head, changer) == 0)
            ReportNestOfHead(module, changer, head, status);
    }
    return 1;
}

int IsOkModuleDataConsistency(M& module, ErrStatus* status) {
    // The chain stops at the first 0, so later checks then report nothing. Checks that answer 1
    // after a finding let it continue, which allows one run to collect findings from several of
    // them.
    const bool ok = PriIsHeadTypeNotNoneIfItHasPlaceSeq(module, status) &&
                    PriIsNestMatchForHeadType(module, status) &&
                    CheckToolHeadNestSocket(module, status) &&
                    CheckInnerPalletHeight(module, status) &&
                    CheckSupports1_5inchParts(module, status) && CheckLargePartMarkCamera(module, status);
    return ok ? 1 : 0;
}

int CheckHeadConveyorType(M& module, ErrStatus* status) { return CheckZODDConveyorType(module, status) != 0 ? 1 : 0; }

int CheckHeadTripleConveyor(M& module, ErrStatus* status) {
    return CheckZODDConveyorMode(module, status) != 0 ? 1 : 0;
}

int CheckInnerPalletHeight(M& module, ErrStatus* status) {
    double height = 0;
    ErrStatus own{0, 0};
    // Written as a negated comparison so that a height that is not a number also counts as unset,
    // along with zero, negative and unreadable ones. The rules below apply only to a positive
    // height.
    if (!module.GetProgInnerPalletHeight(&height, &own) || !(height > 0)) return 1;
    // This and the following rules are independent and ignore the report's answer, so one module
    // can give up to four findings.
    if (ModuleValue(&module, &M::GetProgUseAutoBackupPin) == 1) modulecheck::Report(module, kMsg54A1, 0, {}, status);
    if (ModuleValue(&module, &M::GetProgPairedModuleProduction) == 1) modulecheck::Report(module, kMsg54A2, 0, {}, status);
    const auto revision = static_cast<std::int16_t>(ModuleValue(&module, &M::GetProgModuleRevision));
    if (revision == 0 || revision == 1) {
        char name[DISPLAY_NAME_MAX] = {};
        GetModuleTypeName(static_cast<std::uint16_t>(ModuleValue(&module, &M::GetProgModuleType)),
                          static_cast<std::uint16_t>(revision), name);
        modulecheck::Report(module, kMsg54A3, 0, {name}, status);
    }
    if (ModuleValue(&module, &M::GetProgPanelClampTorque) == 1) modulecheck::Report(module, kMsg54A4, 0, {}, status);
    return 1;
}
