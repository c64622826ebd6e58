/*
 * Checks the settings of a module against one another: its type, heads and stages against the ZAN
 * operation, the barcode reader, the TVR stand, the feeders and the tools. Values come from the
 * module record and from the feeder, package and placement units of the same core index. A finding
 * puts its code into the caller's status and then goes to a report function with display texts;
 * the code travels only in that status, so it has to be set before each report. Several functions
 * only pick or chain other checks, and in a chain the first answer of 0 stops the rest.
 */
#include "ModuleClasses/Check/ProdProg/Module/ModuleConfigChecks.h"

#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrChecks.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <initializer_list>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

using M = CUnitCoreModuleData;

constexpr std::uint32_t kZanOperationType = kMsgAB7A;
constexpr std::uint32_t kZanHighProductivity = kMsgAB79;
constexpr std::uint32_t kSingleStickFeeder = kMsg54FD;
constexpr std::uint32_t kBarcodeModule = kMsgAB93;
constexpr std::uint32_t kBarcodeStage = kMsgAB94;
constexpr std::uint32_t kBarcodeHead = kMsgAB95;
constexpr std::uint32_t kTvrStandModule = kMsgAB2C;
constexpr std::uint32_t kTvrStandStage = kMsgAB2D;
constexpr std::uint32_t kSingleVibHead = kMsg5483;
constexpr std::uint32_t kHolderBeyondTool = kMsg5B0A;
constexpr std::int16_t kZanHead = 15;
constexpr std::int16_t kToolVK = 1;
const char kSingleVibName[] = "PUKRA-MOGT";

bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    for (std::int32_t v : list)
        if (v == value) return true;
    return false;
}

// The value type is deduced from the getter, so 16-bit and 32-bit getters can be read by the same
// call.
template <class T>
std::int32_t Value(M& m, int (M::*get)(T*, ErrStatus*)) {
    return ModuleValue(&m, get);
}
std::int32_t Kind(M& m) { return ModuleValue(&m, &M::GetProgModuleKind); }
std::int16_t Revision(M& m) { return static_cast<std::int16_t>(Value(m, &M::GetProgModuleRevision)); }
std::int16_t Head1(M& m) { return static_cast<std::int16_t>(Value(m, &M::GetProgHeadType1)); }
bool SingleHead(M& m) { return Kind(m) == 1 || Kind(m) == 2; }

// Wraps the name functions that fill a buffer, so that their text can stand directly in the braces
// of a Report call.
std::string Name(void (*get)(std::uint16_t, char*, std::size_t), std::int32_t value) {
    char name[DISPLAY_NAME_MAX];
    get(static_cast<std::uint16_t>(value), name, sizeof name);
    return name;
}
std::string ModuleTypeName(M& m) {
    char name[DISPLAY_NAME_MAX];
    GetModuleTypeName(static_cast<std::uint16_t>(Kind(m)), static_cast<std::uint16_t>(Revision(m)), name);
    return name;
}

// The argument array only points into the strings of `texts`, which live until the calling
// statement ends. There must be no more than kMaxArgs texts, as the loop fills the array without
// counting against its size.
int Report(M& module, std::uint32_t code, std::initializer_list<std::string> texts, ErrStatus* status) {
    *status = {code, 0};
    const char* args[BUnitProdProg::kMaxArgs] = {};
    int n = 0;
    for (const std::string& t : texts) args[n++] = t.c_str();
    return module.ReportCheckError(n, args, status);
}

// Calls `visit` (feeder index) for each used feeder named as a single-vibration stick feeder
// until it answers false.
template <class Visit>
void EachSingleVibFeeder(M& module, Visit visit) {
    const CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    const FeederRecord* records = feeders != nullptr ? feeders->Records() : nullptr;
    // An empty part number marks an unused feeder, and a missing feeder unit means that nothing is
    // visited. The length leaves out the closing zero, so the name is matched as a prefix:
    // "pukra-mogt-2" counts too. `visit` stands last in the condition so that it runs only for
    // matching feeders.
    for (std::int16_t i = 0; records != nullptr && i < feeders->FeederCount(); ++i)
        if (records[i].PartNumber[0] != '\0' &&
            strncasecmp(records[i].FeederName, kSingleVibName, sizeof kSingleVibName - 1) == 0 && !visit(i))
            return;
}

// The display text of a high-productivity mode.
const char* HighProductivityModeText(std::int16_t mode) {
    return mode == 1 ? "ZAN head only" : mode == 2 ? "Selected Head" : "Do not use";
}

// A single stick feeder's name begins with one of these.
bool IsSingleStickFeeder(const char* name) {
    // Five characters are compared and case matters: "PU-1S-08" matches, "pu-1s-08" does not.
    for (const char* prefix : {"PU-1S", "PU-2S", "PU-1L", "PU-2L"})
        if (std::strncmp(name, prefix, 5) == 0) return true;
    return false;
}

int ReportHeads(M& module, std::uint32_t code, ErrStatus* status) {
    *status = {code, 0};
    return ReportHeadTypes(module, status);
}

}  // namespace

int CheckHeadOperationType(M& module, ErrStatus* status) {
    // Only head 15 with operation type 2 is restricted; any other pair passes without a look at
    // the module.
    if (Head1(module) != kZanHead || Value(module, &M::GetProgZANOperationType) != 2) return 1;
    if (wox::Profile().zanHighProductivityMode) {
        const std::int16_t mode = static_cast<std::int16_t>(Value(module, &M::GetProgHighProductivityMode));
        if (mode != 0) {
            TracePrintf("!DChkErr:ZANA HighProdMode %d", static_cast<int>(mode));
            char operation[DISPLAY_NAME_MAX];
            GetHeadOperationTypeName(2, operation);
            return Report(module, kZanHighProductivity,
                          {HighProductivityModeText(mode), Name(GetHeadTypeName, kZanHead), operation}, status);
        }
    }
    const std::int32_t kind = Kind(module);
    const std::int16_t revision = Revision(module);
    // Revisions 8 and 9 count for kind 1 only: kind 1 with revision 8 passes, kind 2 with revision
    // 8 is reported.
    if ((kind == 1 && In(revision, {5, 6, 8, 9})) || (kind == 2 && In(revision, {5, 6}))) return 1;
    TracePrintf("!DChkErr:ZANA !Module %d %d", static_cast<int>(kind), static_cast<int>(revision));
    module.SetError("CheckHeadOperationType", __LINE__, kZanOperationType, 3, status);
    char operation[DISPLAY_NAME_MAX];
    GetHeadOperationTypeName(2, operation);
    return Report(module, kZanOperationType, {ModuleTypeName(module), Name(GetHeadTypeName, kZanHead), operation},
                  status);
}

int CheckPartSideBarcodeReaderHead(M& module, ErrStatus* status) {
    const std::int16_t reader = static_cast<std::int16_t>(Value(module, &M::GetProgPartSideBarcodeReader));
    if (reader == 0) return 1;
    char readerName[DISPLAY_NAME_MAX];
    GetSideBarcodeReaderName(reader, readerName);
    // The answer of Report is not used, so the head is tested even after a module finding. Kind 1
    // with head 4 therefore gives two findings, kBarcodeModule and then kBarcodeHead.
    if (!IsPartSideBarcodeModule(module)) Report(module, kBarcodeModule, {ModuleTypeName(module), readerName}, status);
    // The stage matters for head 27 only; any other head is refused whatever the stage is.
    if (Head1(module) == 27) {
        if (!IsPartSideBarcodeStage(module))
            Report(module, kBarcodeStage, {Name(GetStageTypeName, Value(module, &M::GetProgStageType1)), readerName},
                   status);
    } else {
        Trace("!DChkErr:SCR !Module");
        Report(module, kBarcodeHead, {Name(GetHeadTypeName, Head1(module)), readerName}, status);
    }
    return 1;
}

int CheckTVRStandSupport(M& module, ErrStatus* status) {
    if (Value(module, &M::GetProgTVRStand1) == 0 && Value(module, &M::GetProgTVRStand2) == 0) return 1;
    const std::int32_t stages[] = {Value(module, &M::GetProgStageType1), Value(module, &M::GetProgStageType2)};
    // Kinds 1 and 2 have only position 0 tested, other kinds both positions. The module type is
    // the same for both, so on a two-position module a wrong type is reported once for each `p`.
    for (int p = 0; p < (SingleHead(module) ? 1 : 2); ++p) {
        if (Value(module, &M::GetProgModuleType) != 2) {
            TracePrintf("!!!PriChkTVRStnd_MdlTyp:%X", kTvrStandModule);
            *status = {kTvrStandModule, 0};
            ReportTvrStandModuleType(module, p, status);
        }
        if (!In(stages[p], {2, 12, 22, 32})) {
            // The code is written afresh here because the status may still hold, or have lost, the
            // code of the module type finding above.
            TracePrintf("!!!PriChkTVRStnd_StgTyp:%X", kTvrStandStage);
            *status = {kTvrStandStage, 0};
            ReportTvrStandStageType(module, p, status);
        }
    }
    return 1;
}

// With heads 20 and 25 the head type does not settle the matter; the tool kind that places from
// each such feeder does.
int CheckSingleVibStickFeederByHead(M& module, ErrStatus* status) {
    return In(Head1(module), {20, 25}) ? CheckSingleVibStickFeederforZK(module, status)
                                       : CheckSingleVibStickFeeder(module, status);
}

int CheckSingleStickFeeder(M& module, ErrStatus* status) {
    Trace("CheckSingleStickFeeder");
    if (!In(Revision(module), {5, 6, 7, 49})) return 1;
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    if (feeders == nullptr) return 1;
    std::string slots[2];
    bool found = false;
    for (std::int16_t i = 0; i < feeders->FeederCount(); ++i) {
        std::int16_t sequences = 0;
        char name[kFeederNameSize] = {};
        if (!feeders->GetProgFdrSeqNum(i, &sequences, status)) return 0;
        // A count of 0 means that no sequence uses the feeder, so its name is not even read.
        if (sequences == 0) continue;
        if (!feeders->GetProgFeederName(i, name, status)) return 0;
        if (!IsSingleStickFeeder(name)) continue;
        std::int32_t unit = 0, feeder = 0, sub = 0;
        if (!feeders->GetProgUnitPosID(i, &unit, status) || !feeders->GetProgFeederID(i, &feeder, status) ||
            !feeders->GetProgFeederSubSlotID(i, &sub, status))
            return 0;
        std::int16_t stage = 0, slot = 0;
        // The stage and slot come back counted from 0 and are shown counted from 1: stage 0, slot
        // 4 is listed as "5, " under Stage 1.
        ConvertPosCodeToSlot(static_cast<std::int16_t>(Value(module, &M::GetProgStageType1)),
                             static_cast<std::int16_t>(unit), feeder, static_cast<std::int16_t>(sub), &stage, &slot);
        // A stage other than 0 or 1 adds no slot text, but the feeder still counts as found and
        // the finding is still reported.
        if (stage == 0 || stage == 1) slots[stage] += std::to_string(slot + 1) + ", ";
        found = true;
        *status = {kSingleStickFeeder, 0};
    }
    if (!found) return 1;
    std::string detail;
    for (int stage = 0; stage < 2; ++stage) {
        // A stage without slots gets no block, and the line break goes only between two blocks, so
        // a module with feeders on stage 1 alone starts directly with its own heading.
        if (slots[stage].empty()) continue;
        if (!detail.empty()) detail += "\n";
        detail += "                  Stage : " + std::to_string(stage + 1) + "\n                      Slot : " +
                  slots[stage];
    }
    return Report(module, kSingleStickFeeder, {ModuleTypeName(module), detail}, status);
}

int CheckSingleVibStickFeeder(M& module, ErrStatus* status) {
    Trace("CheckSingleVibStickFeeder");
    bool found = false;
    // The lambda sets `found` and answers false, which ends the walk: one such feeder is enough to
    // make the head matter.
    EachSingleVibFeeder(module, [&](std::int16_t) { return !(found = true); });
    // A module of a kind other than 1 or 2 that uses such a feeder is reported whatever its head
    // type 1 is.
    if (!found || (SingleHead(module) && In(Head1(module), {4, 6, 8, 16, 17, 27}))) return 1;
    return ReportHeads(module, kSingleVibHead, status);
}

int CheckSingleVibStickFeederforZK(M& module, ErrStatus* status) {
    Trace("CheckSingleVibStickFeederforZK");
    CUnitCorePlaceSeq* placements = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    bool wrong = false;
    EachSingleVibFeeder(module, [&](std::int16_t feeder) {
        std::int16_t kind = 0;
        // The kind starts at 0, so without a placement unit the feeder counts as not placed with a
        // VK tool and becomes a finding.
        if (placements != nullptr) placements->GetToolKindByFdrIdx(feeder, &kind);
        if (kind == kToolVK) return true;
        TracePrintf("SingleVibNG: %d %d", static_cast<int>(kind), static_cast<int>(feeder));
        wrong = true;
        // Stopping at the first wrong feeder keeps it to one trace and one report, however many
        // feeders are wrong.
        return false;
    });
    return wrong ? ReportHeads(module, kSingleVibHead, status) : 1;
}

int CheckBeltStickFeederByHead(M& module, ErrStatus* status) {
    return In(Head1(module), {20, 25}) ? module.CheckBeltStickFeederforZK(status)
                                       : module.CheckBeltStickFeederHeadType(status);
}

int CheckTrayStageUnits(M& module, ErrStatus* status) {
    if (!SingleHead(module) || !In(Value(module, &M::GetProgStageType1), {6, 7, 20})) return 1;
    // The interference test runs only if the head test did not answer 0. The same short-circuit
    // order holds in CheckSpecialHeadItems and CheckTrayThicknessNeighbour.
    return module.CheckTrayUnitHeadType(status) && module.CheckKZHeadTrayInterfere(status) ? 1 : 0;
}

int CheckRejectTray(M& module, ErrStatus* status) {
    if (!CheckRejectTrayDumpPosition(module, status)) {
        Trace("PriCheckRejectTrayStageType NG");
        return 0;
    }
    if (!CheckRejectTrayAVLParts(module, status)) {
        Trace("PriCheckRejectTrayAVLData NG");
        return 0;
    }
    return 1;
}

int CheckSpecialHeadItems(M& module, ErrStatus* status) {
    if (!In(Head1(module), {20, 25})) return 1;
    return CheckToolHeadTrayParts(module, status) && CheckToolKindOfPartNums(module, status) ? 1 : 0;
}

int CheckTrayThicknessNeighbour(M& module, ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(module.CoreIndex());
    // A missing package unit answers 0 here, whereas CheckSingleStickFeeder answers 1 without its
    // feeder unit.
    return packages != nullptr && packages->CheckTraySizeForTrayUnit(status) && PriCheckNghbrTrayThck(module, status)
               ? 1
               : 0;
}

int CheckNGPRejectUnitSetting(M& module, ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(module.CoreIndex());
    NGPRejectUnitTable units{};
    ErrStatus own{0, 0};
    // The getter writes to a status of its own, so a table that cannot be read does not disturb
    // the caller's; it counts as having no reject unit and the check goes on.
    if (feeders != nullptr && feeders->GetProgNGPRejectUnitInfo(&units, &own) && units.count > 0) return 1;
    // The large parts are tested only when an LCR unit is set and station 1 has a name. A station
    // that cannot be read passes with 1, and "None" is compared with its case.
    char station[64] = {};
    if (Value(module, &M::GetProgLCRUnit) == 0 || !module.GetProgToolStation1(station, &own) || station[0] == '\0' ||
        std::strcmp(station, "None") == 0)
        return 1;
    return CheckNGPRejectUnitLargeParts(module, status);
}

int GetToolNameKind(M& module, std::int16_t station, std::int16_t socket, std::int16_t* kind, ErrStatus* status) {
    char tool[64] = {};
    // Any station other than 0 is read as the second one. On failure the function leaves before it
    // writes `kind`, so the caller must not use it then.
    if (!(station == 0 ? module.GetProgToolName1(socket, tool, status) : module.GetProgToolName2(socket, tool, status)))
        return 0;
    *kind = 0;
    // The tool's name is compared with the display names of kinds 1 to 3, so this depends on the
    // record holding the same wording, apart from case.
    for (std::int16_t k = 1; k <= 3; ++k)
        if (strcasecmp(tool, Name(GetToolTypeName, k).c_str()) == 0) *kind = k;
    return 1;
}

int PriGetMaxHldrNumByToolType(M& module, std::int16_t placement, std::int16_t* count, ErrStatus* status) {
    CUnitCorePlaceSeq* placements = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::int16_t kind = 0;
    if (placements == nullptr || !placements->GetProgToolKind(placement, &kind, status)) {
        Trace("PriGetMaxHldrNumByToolType NG1");
    } else if (kind >= 1 && kind <= 3) {
        // Kinds count from 1 and the table from 0: kind 2 reads kHolders[1], which is 4.
        constexpr std::int16_t kHolders[] = {1, 4, 12};
        *count = kHolders[kind - 1];
        return 1;
    } else {
        Trace("PriGetMaxHldrNumByToolType NG2");
    }
    *count = 0;
    // Both failing branches meet here with the count set to 0; the missing tool is reported, and
    // the 0 tells the caller that there is no limit to compare with.
    ReportMissingTool(module, placement, status);
    return 0;
}

int PriCheckToolSocket(M& module, ErrStatus* status) {
    CUnitCorePlaceSeq* placements = CUnitCorePlaceSeq::GetInstance(module.CoreIndex());
    std::uint16_t total = 0;
    if (placements == nullptr || !placements->GetProgTotalPlaceSeq(&total, status)) return 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
        std::int16_t holders = 0, holder = 0;
        std::int32_t seqId = 0;
        std::uint16_t insertOrder = 0;
        // The missing tool has already been reported inside the call, so the loop moves on instead
        // of ending the check.
        if (!PriGetMaxHldrNumByToolType(module, i, &holders, status)) continue;
        if (!placements->GetProgHolderNum(i, &holder, status) || !placements->GetProgSeqID(i, &seqId, status) ||
            !placements->GetProgInsertOrder(i, &insertOrder, status))
            return 0;
        // The hundreds are cut off before comparing: holder number 205 is holder 5, which is
        // beyond the 4 holders of kind 2 but within the 12 of kind 3.
        if (holder % 100 <= holders) continue;
        module.SetError("PriCheckToolSocket", __LINE__, kHolderBeyondTool, 3, status);
        // The sequence ID has to be in the status before ReportCheckError runs, so that the report
        // goes out with it.
        status->SubErrCode = static_cast<std::uint32_t>(seqId);
        TracePrintf("SeqId:[%ld] HolderNo:[%d]", static_cast<long>(seqId), static_cast<int>(holder));
        Trace("PriCheckToolSocket PrgNG");
        // The array owns the strings that `args` points to, so it must stay alive until the report
        // returns.
        const std::string texts[] = {std::to_string(insertOrder), std::to_string(holder), std::to_string(holders)};
        const char* args[] = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str()};
        // The answer is not used, so the loop goes on and one run can report several placements.
        module.ReportCheckError(3, args, status);
    }
    return 1;
}
