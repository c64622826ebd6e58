/*
 * Runs a fixed, ordered table of checks over the production data of one core index and answers 0
 * at the first failure that counts. Small function templates turn member functions of the units
 * and free functions on the module data into one plain signature, so that a table row can hold any
 * of them. A row also carries a name for the trace, whether its answer counts, and up to two
 * release switches that decide whether the build runs it. The run lends the placement sequence a
 * set of feeder facts for its duration and takes it back on the way out. Findings travel through
 * the error status and the engine's report, while the answers only steer the chain.
 */
#include "ModuleClasses/Coordinator/ProdProg/DataCheckChain.h"

#include "Engine/CDataCheckEngine.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/DieStageChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/HeadTypePredicates.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleConfigChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleFeatureChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleGjvChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePanelChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModulePartSupplyChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleProcessOptionChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleSoftModeChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTrayChecks.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleTvrPass.h"
#include "ModuleClasses/Check/ProdProg/Module/RejectConveyorChecks.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/PendingUnitSteps.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/GroupDevice/CUnitCoreGroupDeviceData.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "Settings/CUnitControlDataCheck.h"
#include "Settings/CUnitSpecialInfo.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <cstdint>

namespace {

// One row of the chain. The check is a plain function pointer and the switches are pointers to
// bool members, so a row names a flag without reading it and the whole table can be constexpr. The
// flags are looked up during the run, through wox::InBuild. The two switches default to null,
// which lets a row for all builds leave them out; a row that needs only `notBuild` has to write
// nullptr for `build` first.
struct DataCheckStep {
    // Label for the trace only; nothing ties it to the function in `run`. The row named
    // CheckPanelThicknessLimit, for example, runs CheckAllPlacementPartLimits, and
    // CheckRadialFeederPhase runs CheckUnitMFeeders of the feeder data. Go from a traced name to
    // its row first, and from there to the function.
    const char* name;
    // With false, a 0 from the check does not end the chain and the next row simply overwrites it.
    // The end of the run returns the answer of the last row that ran, so such a row should not
    // stand last: its 0 would then become the answer of the whole chain.
    bool answerUsed;
    // The check on the units of the core index; null while its unit does not check yet (the
    // step then traces that it did not run and passes).
    int (*run)(int coreIndex, ErrStatus* status);
    // The release switch of the builds that run the step (null: every build).
    bool wox::ReleaseProfile::*build = nullptr;
    // The release switch of the builds that do not run it (null: none).
    bool wox::ReleaseProfile::*notBuild = nullptr;
};

// Turns a member check of the board data into a function that fits DataCheckStep::run. The member
// pointer is a template argument and not a call argument, so each check gets a function of its own
// whose address can stand in the constexpr table. The wrappers below for the other units follow
// the same pattern.
template <int (CUnitCoreBoardData::*Check)(ErrStatus*)>
int Board(int core, ErrStatus* status) {
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(core);
    // && binds tighter than ?:, so this reads as (unit present and check passed) ? 1 : 0. A
    // missing unit answers 0 without the check being called and without the wrapper writing to the
    // status; any non-zero answer of the check becomes 1.
    return board != nullptr && (board->*Check)(status) ? 1 : 0;
}

// Member checks of the part packages, used by the tray column and row check and by the two
// dump-tray checks.
template <int (CUnitCorePartPackage::*Check)(ErrStatus*)>
int Package(int core, ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(core);
    // Without the package unit the answer is 0, which ends the chain for these rows because their
    // answers count.
    return packages != nullptr && (packages->*Check)(status) ? 1 : 0;
}

// Member checks of the part numbers that go over the data by themselves. The checks that need a
// part-number index are not wrapped here; functions such as PriCheckVAPartSizeWithShape loop over
// the index for them.
template <int (CUnitCorePartNum::*Check)(ErrStatus*)>
int PartNum(int core, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(core);
    return parts != nullptr && (parts->*Check)(status) ? 1 : 0;
}

// Member checks of the nests, which cover the nozzles and holders.
template <int (CUnitCoreNestData::*Check)(ErrStatus*)>
int Nest(int core, ErrStatus* status) {
    CUnitCoreNestData* nests = CUnitCoreNestData::GetInstance(core);
    return nests != nullptr && (nests->*Check)(status) ? 1 : 0;
}

// Member checks of the feeder data. Besides filling table rows, this wrapper is used by
// PriChkPairModuleProduct to call its two feeder checks, so a change to its null handling or its
// answer reaches that function too.
template <int (CUnitCoreFeederData::*Check)(ErrStatus*)>
int Feeder(int core, ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(core);
    return feeders != nullptr && (feeders->*Check)(status) ? 1 : 0;
}

// One of two templates named Module. This one takes a pointer to a member function, the one
// further down a pointer to a free function. The compiler drops the template whose parameter does
// not fit the argument: Module<&CUnitCoreModuleData::CheckCoplaParts> lands here,
// Module<CheckDeviceSupport> lands there. The table can therefore use one name for both kinds of
// check.
template <int (CUnitCoreModuleData::*Check)(ErrStatus*)>
int Module(int core, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    return module != nullptr && (module->*Check)(status) ? 1 : 0;
}

// A module check that takes a further word before the status, given as 0.
template <int (CUnitCoreModuleData::*Check)(std::int32_t, ErrStatus*)>
int ModuleWord(int core, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    // The fixed 0 goes in the first parameter, ahead of the status. A check with this longer
    // signature does not fit Module, which is why it needs a wrapper with another name.
    return module != nullptr && (module->*Check)(0, status) ? 1 : 0;
}

// Member checks of the placement sequence. PriChkPairModuleProduct also calls one of them through
// this wrapper, for the 2D label check of a paired module. During a run these checks work on the
// same unit that holds the feeder runs set by RunDataCheckChain.
template <int (CUnitCorePlaceSeq::*Check)(ErrStatus*)>
int PlaceSeq(int core, ErrStatus* status) {
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(core);
    return places != nullptr && (places->*Check)(status) ? 1 : 0;
}

// A check of the placement sequence that takes a further word, given as 0.
template <int (CUnitCorePlaceSeq::*Check)(std::int32_t, ErrStatus*)>
int PlaceSeqWord(int core, ErrStatus* status) {
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(core);
    // Same order as in ModuleWord: the fixed 0 first, then the status. SequencePosLimit calls
    // CheckPlaceSeqLimit directly, because that check takes its extra argument after the status
    // and so does not fit this template.
    return places != nullptr && (places->*Check)(0, status) ? 1 : 0;
}

// Member checks of the marks. The first row of the chain goes through here, so a missing mark unit
// already ends the run at that row.
template <int (CUnitCoreMarkSeq::*Check)(ErrStatus*)>
int Marks(int core, ErrStatus* status) {
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(core);
    return marks != nullptr && (marks->*Check)(status) ? 1 : 0;
}

// Member checks of the mark groups, a unit apart from the marks themselves.
template <int (CUnitCoreMarkGroupSeq::*Check)(ErrStatus*)>
int MarkGroups(int core, ErrStatus* status) {
    CUnitCoreMarkGroupSeq* groups = CUnitCoreMarkGroupSeq::GetInstance(core);
    return groups != nullptr && (groups->*Check)(status) ? 1 : 0;
}

// Member checks of the backup pins.
template <int (CUnitCoreBackupPinSeq::*Check)(ErrStatus*)>
int BackupPins(int core, ErrStatus* status) {
    CUnitCoreBackupPinSeq* pins = CUnitCoreBackupPinSeq::GetInstance(core);
    return pins != nullptr && (pins->*Check)(status) ? 1 : 0;
}

// Member checks of the glue sequence. SequencePosLimit uses this wrapper as well, and relies on it
// to answer 0 when the glue unit is missing.
template <int (CUnitCoreGlueSeq::*Check)(ErrStatus*)>
int Glue(int core, ErrStatus* status) {
    CUnitCoreGlueSeq* glue = CUnitCoreGlueSeq::GetInstance(core);
    return glue != nullptr && (glue->*Check)(status) ? 1 : 0;
}

// A check of the module data of the core index.
template <int (*Check)(CUnitCoreModuleData&, ErrStatus*)>
int Module(int core, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    // The null test has to come first, since the check takes the module data by reference and a
    // reference must not be made from a null pointer. Checks of this form can therefore count on
    // having a module.
    return module != nullptr && Check(*module, status) ? 1 : 0;
}

// A check of the module data that takes a further word before the status, given as 0.
template <int (*Check)(CUnitCoreModuleData&, std::int32_t, ErrStatus*)>
int ModuleWord(int core, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    // Counterpart of the member version of ModuleWord for free functions, chosen by the kind of
    // template argument as with Module. CheckGjvParts comes through here, ChkDipFluxHead through
    // the member version.
    return module != nullptr && Check(*module, 0, status) ? 1 : 0;
}

// Written as a plain function because the table has a single check of this unit; a second one
// would be the time to turn it into a template like its neighbours.
int GroupDeviceMode(int core, ErrStatus* status) {
    CUnitCoreGroupDeviceData* device = CUnitCoreGroupDeviceData::GetInstance(core);
    return device != nullptr && device->CheckGroupDeviceMode(status) ? 1 : 0;
}

// Checks of the coordinator itself, as opposed to those of a single unit. The coordinator is
// looked up by the same core index as the units.
template <int (CCooCoreProdProg::*Check)(ErrStatus*)>
int ProdProg(int core, ErrStatus* status) {
    CCooCoreProdProg* prodProg = CCooCoreProdProg::GetInstance(core);
    return prodProg != nullptr && (prodProg->*Check)(status) ? 1 : 0;
}

// The lighting checks take a further word, given as 0.
template <int (CCooCoreProdProg::*Check)(std::int32_t, ErrStatus*)>
int ProdProgLighting(int core, ErrStatus* status) {
    CCooCoreProdProg* prodProg = CCooCoreProdProg::GetInstance(core);
    // The fixed 0 precedes the status. The rows that use this wrapper are marked kNotUsed, so even
    // the 0 of a missing coordinator does not end the chain there.
    return prodProg != nullptr && (prodProg->*Check)(0, status) ? 1 : 0;
}

// Stands in for the check on a row whose `run` is null. It gets no status and so cannot change it.
// Its answer is treated like that of a real check, and the rows with a null `run` are marked
// kUsed, so a 0 from here would end the chain.
int Pending(const char* name) { return pending::Skip(name, "check not run"); }

// Placed-part heights: the module check learns whether the program has no inspection,
// solder-inspection or placement record; a count that cannot be had counts as 0.
int PlacedPartsHeight(int core, ErrStatus* status) {
    std::uint16_t inspection = 0, solder = 0, placement = 0;
    // Status for the three count queries alone. A count that cannot be had is an accepted case
    // here, so its error must not land in the caller's status; only PlacedPartsChk gets that one.
    ErrStatus own{0, 0};
    CUnitCoreInspectionSeq* inspections = CUnitCoreInspectionSeq::GetInstance(core);
    if (inspections == nullptr || !inspections->GetProgTotalInspectionSeq(&inspection, &own)) {
        Trace("!!!!! PlacedPartsHeight:IspSeq");
        // Set back to 0 because the query may have written to the count before it failed. The same
        // is done for the other two counts, so a failed query and an empty sequence look alike
        // from here on.
        inspection = 0;
    }
    CUnitCoreSolderInspectionSeq* solders = CUnitCoreSolderInspectionSeq::GetInstance(core);
    if (solders == nullptr || !solders->GetProgTotalSolderInspectionSeq(&solder, &own)) {
        Trace("!!!!! PlacedPartsHeight:SISeq");
        solder = 0;
    }
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(core);
    if (places == nullptr || !places->GetProgTotalPlaceSeq(&placement, &own)) {
        Trace("!!!!! PlacedPartsHeight:PlSeq");
        placement = 0;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    // Is 1 only when all three counts are 0. With no inspections, no solder inspections and 12
    // placements it is 0; with 0, 0 and 0 it is 1. Three failed queries also give 1, the same as a
    // program without records.
    const int none = inspection == 0 && solder == 0 && placement == 0 ? 1 : 0;
    // The row of this check is marked kNotUsed, so a 0, whether from a missing module or from the
    // check, does not stop the chain.
    return module != nullptr && module->PlacedPartsChk(none, status) ? 1 : 0;
}

// The pair-module checks of a module in paired production; a check that does not pass ends
// with 0.
int PriChkPairModuleProduct(int core, ErrStatus* status) {
    Trace("PriChkPairModuleProduct.");
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    std::uint32_t kind = 0;
    std::int32_t paired = 0;
    std::int16_t revision = 0;
    // The three reads write to the caller's status and the first that fails ends the check with 0,
    // which stops the chain. PriChkPairModuleSoftClamp treats the same kind of failure the other
    // way and passes.
    if (module == nullptr || !module->GetProgModuleKind(&kind, status) ||
        !module->GetProgPairedModuleProduction(&paired, status) || !module->GetProgModuleRevision(&revision, status))
        return 0;
    // An unpaired module passes here, before any of the pair checks, CheckPairZQ included.
    if (paired == 0) return 1;
    // Plain function pointers to the wrapped feeder checks. They are named here because the JEK
    // check is needed in two branches below; the wrappers look up the feeder unit on each call and
    // answer 0 if there is none.
    const auto javParts = Feeder<&CUnitCoreFeederData::CheckJAVPairModulePartData>;
    const auto jekParts = Feeder<&CUnitCoreFeederData::CheckJEKPairModulePartData>;
    // Kind 1 and kind 2 with a pairing value of 1 have checks of their own. Any other combination,
    // such as a pairing value of 2, is not an error: it skips both branches and is judged by
    // CheckPairZQ alone.
    if (kind == 1 && paired == 1) {
        // Head type, JAV parts and 2D labels are checked in this order and the first failure ends
        // the check, so the later ones report nothing in that case. Revisions that
        // IsModuleRevision46 accepts skip all three.
        if (!IsModuleRevision46(revision) && (!CheckJAVPairModuleHeadType(*module, status) ||
                                              !javParts(core, status) ||
                                              !PlaceSeq<&CUnitCorePlaceSeq::CheckPairModuleLabel2D>(core, status)))
            return 0;
        // A separate test and not an else: a kind 1 module can go through the JAV checks above and
        // the JEK check as well, depending on what the two revision predicates answer. A kind 2
        // module gets the JEK check whatever its revision.
        if (IsModuleRevision8(revision) && !jekParts(core, status)) return 0;
    } else if (kind == 2 && paired == 1 && !jekParts(core, status)) {
        return 0;
    }
    // Reached by each paired module that got through the checks above. The answer is passed on as
    // it is, not reduced to 0 or 1, which is enough because the chain only compares it with 0.
    return CheckPairZQ(*module, status);
}

// A soft panel clamp cannot hold a panel that two modules share.
int PriChkPairModuleSoftClamp(int core, ErrStatus* status) {
    Trace("PriChkPairModuleSoftClamp.");
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    std::int16_t revision = 0, torque = 0;
    std::int32_t paired = 0;
    ErrStatus own{0, 0};
    // No module, an unreadable revision or a revision outside the predicate all mean that the rule
    // does not apply, so the answer is 1. The local status keeps a failed read out of the caller's
    // status.
    if (module == nullptr || !module->GetProgModuleRevision(&revision, &own) || !IsModuleRevision56789(revision))
        return 1;
    // The reads stand before the comparisons, so the values are looked at only after both reads
    // succeeded. A failed read makes the condition false and nothing is reported.
    if (module->GetProgPairedModuleProduction(&paired, &own) && module->GetProgPanelClampTorque(&torque, &own) &&
        paired == 1 && torque == 1) {
        *status = {kMsgAB10, 0};
        // The status is filled before the call because ReportError takes the message code from it,
        // and it is cleared afterwards so that the following checks do not start with this
        // finding. This is the sequence of ReportCheckFinding, with one argument text. Without an
        // engine nothing is reported, and the status is cleared all the same.
        if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance()) engine->ReportError(status, 1, {"Soft"});
        *status = {0, 0};
    }
    // The finding does not turn into a 0. Although the row is marked kUsed, this check never ends
    // the chain; its result is visible only through the engine's report.
    return 1;
}

// The soft pick-up and soft placing modes of the part numbers, when the head is not exempt and a
// shape uses them: the head checks, and the part pressure settings on the heads that have them.
int PriCheckSoftPickPlaceMode(int core, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(core);
    std::int32_t pick = 0, place = 0, exempt = 0;
    // Fills three flags: whether soft pick-up is in use, whether soft placing is in use, and
    // whether the head is exempt. Both units are tested in the same condition, so the code below
    // can use them freely.
    if (module == nullptr || parts == nullptr || !GetSoftPickPlaceMode(*module, &pick, &place, &exempt, status))
        return 0;
    // Leaves before the part numbers are counted. With pick = 0, place = 1 and exempt = 0 the loop
    // below runs; with exempt = 1 it does not, whatever the modes are.
    if (exempt == 1 || (pick == 0 && place == 0)) return 1;
    std::uint16_t count = 0;
    if (!parts->GetProgTotalPartNum(&count, status)) return 0;
    // Part numbers are addressed by a signed 16-bit index from 0, and the count is brought to the
    // same type, so the loop covers counts up to 32767. With a count of 0 the check passes.
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n) {
        CheckSoftPickMode(*module, n, status);  // its answer does not stop the part numbers
        // These two answers do count, unlike that of the pick check above: the first part number
        // that fails one of them ends the loop, and the later part numbers are not looked at.
        if (!CheckSoftPlaceMode(*module, n, status) || !CheckSoftPlaceVacuumBreakMode(*module, n, status)) return 0;
        // The pressure settings are judged only for part numbers that CheckPartShapeForStageType
        // accepts; a 0 from it means not applicable and is no failure. If the pick-up sensor check
        // fails, the placing pressure check is not called.
        if (CheckPartShapeForStageType(*module, n) &&
            (!parts->CheckSoftPickWithPresSensor(n, status) || !parts->CheckSoftPlaceWithPlacePressure(n, status)))
            return 0;
    }
    return 1;
}

// The ZAN operation type of the module, then each shape's vacuum-break pressure control.
int PriCheckVacuumBreakPressure(int core, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(core);
    // The operation type belongs to the module, so it is checked once and before the shapes. If it
    // fails, no shape is looked at.
    if (module == nullptr || shapes == nullptr || !CheckHeadOperationType(*module, status)) return 0;
    // The index counts shapes here, not part numbers as in the neighbouring loops. The first shape
    // that fails ends the check, and without shapes it passes.
    for (std::int16_t n = 0; n < shapes->ShapeCount(); ++n)
        if (!shapes->CheckVacuumBreakPressureControl(n, status)) return 0;
    return 1;
}

// The automatic pickup-offset limit of every shape against its size.
int PriCheckAutoOffsetLimit(int core, ErrStatus* status) {
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(core);
    // Only the shapes are needed, so a missing module does not matter to this check.
    if (shapes == nullptr) return 0;
    for (std::int16_t n = 0; n < shapes->ShapeCount(); ++n)
        if (!shapes->CheckAutoOffsetLimit(n, status)) return 0;
    return 1;
}

// The slow dipping height mode of every part number's shape against the head.
int PriCheckSlowDippingHeightMode(int core, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(core);
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(core);
    std::uint16_t count = 0;
    // The part numbers supply only the count; the check itself is a free function that works on
    // the module data, so both units must be there. A failed count is a failure and is not taken
    // as 0, unlike in PlacedPartsHeight.
    if (module == nullptr || parts == nullptr || !parts->GetProgTotalPartNum(&count, status)) return 0;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n)
        if (!CheckSlowDippingHeightMode(*module, n, status)) return 0;
    return 1;
}

// The pickup offsets of every part number against its vision part size.
int PriCheckVAPartSizeWithShape(int core, ErrStatus* status) {
    CUnitSpecialSpecInfo* spec = CUnitSpecialSpecInfo::GetInstance();
    // Tested before the part numbers are fetched, so with the switch off, or without the settings
    // unit, the check passes even if the part-number unit is missing. Once the switch is on, a
    // missing unit or a failed count answers 0.
    if (spec == nullptr || spec->Get(12) == 0) return 1;
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(core);
    std::uint16_t count = 0;
    if (parts == nullptr || !parts->GetProgTotalPartNum(&count, status)) return 0;
    for (std::int16_t n = 0; n < static_cast<std::int16_t>(count); ++n)
        if (!parts->CheckVAPartSizeWithShape(n, status)) return 0;
    return 1;
}

// The position limits of the sequences, unless range checks are switched off, the first that
// answers 0 ending them: marks, placements, inspections, solder inspections, glue sequences, the
// pair module's mark reading range.
int SequencePosLimit(int core, ErrStatus* status) {
    // Must stay ahead of the unit tests: with range checks switched off the answer is 1 even when
    // one of the units is missing.
    if (IgnoreRangeCheck() != 0) return 1;
    // The units are fetched together but tested for null only at their place in the expression
    // below. A missing inspection unit thus gives 0 only after the marks and placements have been
    // checked and could report their findings.
    CUnitCoreInspectionSeq* inspections = CUnitCoreInspectionSeq::GetInstance(core);
    CUnitCoreSolderInspectionSeq* solders = CUnitCoreSolderInspectionSeq::GetInstance(core);
    CUnitCoreMarkSeq* marks = CUnitCoreMarkSeq::GetInstance(core);
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(core);
    // One short-circuit chain that also fixes the order of the reports: a limit exceeded in the
    // placements means that inspections, solder inspections, glue and mark reading range are not
    // checked. The last call uses `marks` without a new test, which holds because the chain starts
    // with the null test of it; keep that one first when reordering.
    return marks != nullptr && marks->CheckMarkSeqLimit(status) && places != nullptr &&
                   places->CheckPlaceSeqLimit(status, 0) &&
                   inspections != nullptr && inspections->CheckIspSeqLimit(status) && solders != nullptr &&
                   solders->CheckIspSeqLimit(status) && Glue<&CUnitCoreGlueSeq::CheckGlueSeqLimit>(core, status) &&
                   marks->CheckMarkReadRangePairModule(status)
               ? 1
               : 0;
}

// The pin-transfer sequences of the used feeders' parts; the feeder check's answer.
int PriCheckPinTransSeq(int core, ErrStatus* status) {
    CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(core);
    // Needed only because the feeder check has this output parameter. Its value is not read here;
    // the answer of the call alone decides.
    std::int32_t anyPart = 0;
    return feeders != nullptr && feeders->CheckPinTransSeq(&anyPart, status) ? 1 : 0;
}

// Names for the second column of the table, so that a row shows without a look at the struct
// whether a 0 ends the chain.
constexpr bool kUsed = true;
constexpr bool kNotUsed = false;
// Shared by the four rows of the die-supply stage and the wafer parts, so that they are switched
// together. It stands in the `build` column: these rows run only in builds with that flag. Other
// rows use a flag in both directions: partRefFMarkBoth sits in `notBuild` for
// CheckPartReferenceFMarkLCon and in `build` for IsCheckPartReferenceFMarkLCon, so that one flag
// selects between the two.
constexpr bool wox::ReleaseProfile::*kDie = &wox::ReleaseProfile::diePickup;

// The chain in its order. A unit that comes sets its check's `run`.
constexpr DataCheckStep kChain[] = {
    {"CUnitCoreMarkSeq::ChangeSolderMarkToFMark", kUsed, Marks<&CUnitCoreMarkSeq::ChangeSolderMarkToFMark>},
    // Module and board.
    {"CUnitCoreModuleData::CheckToolSocketByHead", kUsed, Module<CheckToolSocketByHead>},
    {"CUnitCoreModuleData::CheckSpecialHeadItems", kUsed, Module<CheckSpecialHeadItems>},
    {"CUnitCoreBoardData::ChkPanelSizeX", kUsed, Board<&CUnitCoreBoardData::ChkPanelSizeX>},
    {"CUnitCoreBoardData::ChkPanelSizeY", kUsed, Board<&CUnitCoreBoardData::ChkPanelSizeY>},
    {"CUnitCoreBoardData::ChkPanelHeightForSensor", kUsed, Board<&CUnitCoreBoardData::ChkPanelHeightForSensor>},
    // The part sizes and heights of the placements against the head and parts camera.
    {"CUnitCoreModuleData::CheckPanelThicknessLimit", kUsed, Module<&CUnitCoreModuleData::CheckAllPlacementPartLimits>},
    {"CUnitCorePartPackage::CheckTrayColumnRowQty", kUsed, Package<&CUnitCorePartPackage::CheckTrayColumnRowQty>},
    {"CheckPlacePartAmountProt", kUsed, ProdProg<&CCooCoreProdProg::CheckPlacePartAmountProt>},
    {"CUnitCoreModuleData::CheckPanelPaletteThickness", kUsed, Module<CheckZQLargeParts>},
    {"CUnitCoreModuleData::CheckPlacePosZPinLength", kUsed, Module<CheckPlacePosZPinLength>},
    {"CUnitCoreGroupDeviceData::CheckGroupDeviceMode", kUsed, GroupDeviceMode},
    {"CUnitCorePartNum::IsOkTrayStackPartHeight", kUsed, PartNum<&CUnitCorePartNum::IsOkTrayStackPartHeight>},
    {"CUnitCoreModuleData::CheckDeviceSupport", kUsed, Module<CheckDeviceSupport>},
    {"CUnitCoreModuleData::CheckHeadItemsByRevision", kUsed, Module<CheckModuleHeadCombination>},
    {"CUnitCoreModuleData::CheckHeadConveyorType", kUsed, Module<CheckHeadConveyorType>},
    {"CUnitCoreModuleData::CheckHeadTripleConveyor", kUsed, Module<CheckHeadTripleConveyor>},
    {"CUnitCoreModuleData::CheckModuleHeadStageType", kUsed, Module<CheckModuleHeadStageType>},
    {"CUnitCoreModuleData::CheckRejectConveyorHead", kUsed, Module<CheckRejectConveyorHead>},
    {"CUnitCoreModuleData::ChkNGPRejectUnitPartsSize", kUsed, Module<ChkNGPRejectUnitPartsSize>},
    // Dual-head modules of the older builds against their combination tables.
    {"CUnitCoreModuleData::CheckHeadStageCombination", kUsed,
     Module<&CUnitCoreModuleData::CheckHeadStageCombination>},
    {"CUnitCoreModuleData::ChkNGPRejectUnitExist", kUsed, Module<ChkNGPRejectUnitExist>},
    // Nests and nozzles.
    {"CUnitCoreNestData::CheckHolderNozzleInNest", kUsed, Nest<&CUnitCoreNestData::CheckHolderNozzleInNest>},
    {"CUnitCoreNestData::CheckToolSetupNozzleInNest", kUsed, Nest<&CUnitCoreNestData::CheckToolSetupNozzleInNest>},
    {"CUnitCoreNestData::CheckNestNozzleAvail", kUsed, Nest<&CUnitCoreNestData::CheckNestNozzleAvail>},
    {"CUnitCoreNestData::IsNozzleMatchForHeadType", kUsed, Nest<&CUnitCoreNestData::IsNozzleMatchForHeadType>},
    {"CUnitCorePlaceSeq::CheckUseNozzle", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckUseNozzle>},
    {"CUnitCoreModuleData::CheckNozzleProtrusionAll", kUsed, Module<CheckNozzleProtrusionAll>},
    // Feeders.
    {"CUnitCoreFeederData::CheckFeederLimit", kUsed, Feeder<&CUnitCoreFeederData::CheckFeederLimit>},
    {"CUnitCoreFeederData::CheckPrugFeederLimit", kUsed, Feeder<&CUnitCoreFeederData::CheckPrugFeederLimit>},
    {"CUnitCoreFeederData::CheckFeederSlotRange", kUsed, Feeder<&CUnitCoreFeederData::CheckFeederSlotRange>},
    {"CUnitCoreFeederData::CheckFeederFeedPitch", kUsed, Feeder<&CUnitCoreFeederData::CheckFeederFeedPitch>},
    {"CUnitCoreModuleData::CheckSequencePosLimit", kUsed, SequencePosLimit},
    {"CUnitCorePlaceSeq::CheckPartHeightPlaceable", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckPartHeightPlaceable>},
    // Their findings count, their answers do not.
    {"CUnitCoreModuleData::IsOkModuleDataConsistency", kNotUsed, Module<IsOkModuleDataConsistency>},
    {"PriChkPartsCameraLP", kNotUsed, ProdProgLighting<&CCooCoreProdProg::PriChkPartsCameraLP>},
    {"PriChkPinPartsLP", kNotUsed, ProdProgLighting<&CCooCoreProdProg::PriChkPinPartsLP>},
    {"CUnitCoreFeederData::IsOkGlueDataConsistency", kNotUsed, Feeder<&CUnitCoreFeederData::IsOkGlueDataConsistency>},
    {"CUnitCoreGlueSeq::IsOkGlueDataConsistency", kNotUsed, Glue<&CUnitCoreGlueSeq::IsOkGlueDataConsistency>},
    // Glue.
    {"CUnitCoreGlueSeq::IsOKGlueHeight", kUsed, Glue<&CUnitCoreGlueSeq::IsOKGlueHeight>},
    {"CUnitCoreGlueSeq::CheckDispParamGlueMark", kUsed, Glue<&CUnitCoreGlueSeq::CheckDispParamGlueMark>},
    {"CUnitCoreModuleData::CheckTemperatureForZHHead", kNotUsed, Module<CheckTemperatureForZHHead>},
    {"CUnitCoreGlueSeq::CheckGlueApplyHeightRange", kUsed, Glue<&CUnitCoreGlueSeq::CheckGlueApplyHeightRange>},
    // Dump trays and dipping.
    {"CUnitCorePartPackage::CheckDumpTraySize", kUsed, Package<&CUnitCorePartPackage::CheckDumpTraySize>},
    {"CUnitCorePartPackage::CheckTrayDumpPickupPosXY", kUsed, Package<&CUnitCorePartPackage::CheckTrayDumpPickupPosXY>},
    {"CUnitCorePartNum::IsOKPartDumpPosition", kUsed, PartNum<&CUnitCorePartNum::IsOKPartDumpPosition>},
    {"CUnitCorePlaceSeq::ChkDipStack", kUsed, PlaceSeqWord<&CUnitCorePlaceSeq::ChkDipStack>},
    {"CUnitCoreModuleData::ChkDipFluxHead", kUsed, ModuleWord<&CUnitCoreModuleData::ChkDipFluxHead>},
    {"CUnitCoreModuleData::ChkDipFluxHeadCombi", kUsed, Module<ChkDipFluxHeadCombi>},
    {"CUnitCoreModuleData::ChkStackHead", kUsed, ModuleWord<&CUnitCoreModuleData::ChkStackHead>},
    {"CUnitCoreNestData::CheckLoadCheckNozzleOfParts", kUsed, Nest<&CUnitCoreNestData::CheckLoadCheckNozzleOfParts>},
    {"PlacedPartsHeight", kNotUsed, PlacedPartsHeight},
    {"CUnitCoreModuleData::CheckOnTheFlyCameraParts", kUsed, ModuleWord<&CUnitCoreModuleData::CheckOnTheFlyCameraParts>},
    {"CUnitCorePlaceSeq::Check085Nozzle", kUsed, PlaceSeq<&CUnitCorePlaceSeq::Check085Nozzle>},
    {"CUnitCoreModuleData::CheckCoplaParts", kUsed, Module<&CUnitCoreModuleData::CheckCoplaParts>},
    {"CUnitCoreModuleData::ChkPanelStopPosOffset", kUsed, Module<ChkPanelStopPosOffset>},
    {"CUnitCoreModuleData::IsOkPanelCenterOffsetForPair", kUsed, Module<IsOkPanelCenterOffsetForPair>},
    {"CUnitCoreModuleData::IsCheckInsertOrderProductIndex", kUsed, Module<IsCheckInsertOrderProductIndex>},
    {"CUnitCoreModuleData::IsCheckBoardFlowStateStopPos", kUsed, Module<IsCheckBoardFlowStateStopPos>},
    // Long conveyor.
    {"CUnitCoreMarkSeq::IsCheckReadMarkLongConveyor", kUsed, Marks<&CUnitCoreMarkSeq::IsCheckReadMarkLongConveyor>},
    {"CUnitCoreMarkSeq::IsCheckEdgeMarkLongConveyor", kUsed, Marks<&CUnitCoreMarkSeq::IsCheckEdgeMarkLongConveyor>},
    {"CUnitCoreBackupPinSeq::CheckBackupPinPanelEdge", kUsed, BackupPins<&CUnitCoreBackupPinSeq::CheckBackupPinPanelEdge>},
    {"CUnitCoreMarkSeq::IsCheckGFMarkArrangeLConveyor", kUsed, Marks<&CUnitCoreMarkSeq::IsCheckGFMarkArrangeLConveyor>},
    {"CUnitCorePlaceSeq::CheckPartReferenceFMarkLCon", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckPartReferenceFMarkLCon>,
     nullptr, &wox::ReleaseProfile::partRefFMarkBoth},
    {"CUnitCorePlaceSeq::IsCheckPartReferenceFMarkLCon", kUsed,
     PlaceSeq<&CUnitCorePlaceSeq::IsCheckPartReferenceFMarkLCon>, &wox::ReleaseProfile::partRefFMarkBoth},
    {"CUnitCorePlaceSeq::SetSumUpGrpDevPlaceSeqBoard", kUsed, PlaceSeq<&CUnitCorePlaceSeq::SetSumUpGrpDevPlaceSeqBoard>,
     nullptr, &wox::ReleaseProfile::ownGroupDeviceEntries},
    {"CUnitCorePlaceSeq::IsCheckGroupDeviceModeLongCon", kUsed,
     PlaceSeq<&CUnitCorePlaceSeq::IsCheckGroupDeviceModeLongCon>, &wox::ReleaseProfile::boardGroupDeviceCount},
    {"CUnitCorePlaceSeq::CheckLightClassSingleSide", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckLightClassSingleSide>,
     &wox::ReleaseProfile::lightClassEntries},
    {"CUnitCorePlaceSeq::CheckLightClassPairClass", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckLightClassPairClass>,
     &wox::ReleaseProfile::lightClassEntries},
    {"CUnitCoreFeederData::CheckSameGroupSingleSide", kUsed, Feeder<&CUnitCoreFeederData::CheckSameGroupSingleSide>},
    {"CUnitCoreModuleData::CheckGjvParts", kUsed, ModuleWord<CheckGjvParts>},
    {"CUnitCoreModuleData::CheckZUPVSensorParts", kUsed, Module<CheckZUPVSensorParts>},
    {"CUnitCoreModuleData::CheckHeadType27Option", kUsed, nullptr},
    {"CUnitCoreModuleData::CheckPartPresenceDetectionHeight", kUsed, Module<&CUnitCoreModuleData::CheckPartPresenceDetectionHeight>},
    {"CUnitCoreModuleData::CheckTrayFeederHead", kUsed, Module<CheckTrayFeederHead>},
    {"CUnitCoreFeederData::CheckSqueegeeHeightReange", kUsed, Feeder<&CUnitCoreFeederData::CheckSqueegeeHeightReange>},
    {"CUnitCoreNestData::CheckInterfereNeighbourHolder", kUsed, Nest<&CUnitCoreNestData::CheckInterfereNeighbourHolder>},
    {"CUnitCoreNestData::CheckNestNozzleDiameterLimit", kUsed, Nest<&CUnitCoreNestData::CheckNestNozzleDiameterLimit>},
    // Trays, stages and special feeders.
    {"CUnitCoreModuleData::CheckStageTypeFeederSetup", kUsed, Module<&CUnitCoreModuleData::CheckStageTypeFeederSetup>},
    // The die-supply stage and the wafer parts.
    {"CUnitCoreModuleData::CheckDieStageUnits", kUsed, Module<CheckDieStageUnits>, kDie},
    {"CUnitCorePartNum::CheckWaferMapUse", kUsed, PartNum<&CUnitCorePartNum::CheckWaferMapUse>, kDie},
    {"CUnitCorePartNum::CheckWaferFlipShuttle", kUsed, PartNum<&CUnitCorePartNum::CheckWaferFlipShuttle>, kDie},
    {"CUnitCorePartNum::CheckWaferDieThickness", kUsed, PartNum<&CUnitCorePartNum::CheckWaferDieThickness>, kDie},
    {"CUnitCoreModuleData::CheckTrayStageUnits", kUsed, Module<CheckTrayStageUnits>},
    {"CUnitCoreModuleData::CheckTrayThicknessNeighbour", kUsed, Module<CheckTrayThicknessNeighbour>},
    {"CUnitCoreModuleData::CheckDoPlacePriority", kUsed, Module<CheckDoPlacePriority>},
    {"CUnitCoreModuleData::CheckPanelConveyanceDecel", kUsed, Module<CheckPanelConveyanceDecel>},
    {"CUnitCoreModuleData::CheckRejectTraySlots", kUsed, Module<CheckRejectTraySlots>},
    {"CUnitCoreModuleData::CheckRejectTray", kUsed, Module<CheckRejectTray>},
    {"CUnitCoreModuleData::CheckTrayStageOption", kUsed, Module<CheckTrayStageOption>},
    {"CUnitCoreModuleData::CheckSingleStickFeeder", kUsed, Module<CheckSingleStickFeeder>,
     &wox::ReleaseProfile::singleStickFeederCheck},
    {"CUnitCoreModuleData::CheckSingleVibStickFeederByHead", kUsed, Module<CheckSingleVibStickFeederByHead>},
    {"CUnitCoreModuleData::CheckBeltStickFeederByHead", kUsed, Module<CheckBeltStickFeederByHead>},
    {"CUnitCoreModuleData::CheckSegmentFeeder", kUsed, Module<&CUnitCoreModuleData::CheckSegmentFeeder>},
    {"CUnitCoreModuleData::CheckStackedTFRestriction", kUsed, Module<CheckStackedTFRestriction>},
    {"CUnitCoreModuleData::CheckStackPartsTrayRestriction", kUsed, Module<CheckStackPartsTrayRestriction>},
    {"CUnitCoreModuleData::CheckPrugFeeder", kUsed, Module<&CUnitCoreModuleData::CheckPrugFeeder>},
    {"CUnitCoreModuleData::CheckBulkCaseChangeFeeder", kUsed, Module<&CUnitCoreModuleData::CheckBulkCaseChangeFeeder>},
    {"CUnitCoreModuleData::CheckVisionEnhancedMode", kUsed, Module<CheckVisionEnhancedMode>},
    {"CUnitCoreFeederData::CheckBulkFeederPackType", kUsed, Feeder<&CUnitCoreFeederData::CheckBulkFeederPackType>},
    {"CUnitCoreFeederData::CheckBulkFeederGroupDevice", kUsed, Feeder<&CUnitCoreFeederData::CheckBulkFeederGroupDevice>},
    // Vision settings.
    {"ChkBottom2DData", kUsed, ProdProg<&CCooCoreProdProg::ChkBottom2DData>},
    {"ChkBottom2DTrace", kUsed, ProdProg<&CCooCoreProdProg::ChkBottom2DTrace>},
    {"PriCheckTop2DDSetting", kUsed, ProdProg<&CCooCoreProdProg::PriCheckTop2DDSetting>},
    {"PriCheckSCRSetting", kUsed, ProdProg<&CCooCoreProdProg::PriCheckSCRSetting>},
    {"PriCheckOPMarkRange", kUsed, ProdProg<&CCooCoreProdProg::PriCheckOPMarkRange>},
    {"CUnitCoreModuleData::CheckToolSocketInterference", kUsed, Module<CheckToolSocketInterference>},
    {"PriCheckPinCheckModePartSize", kUsed, ProdProg<&CCooCoreProdProg::PriCheckPinCheckModePartSize>},
    {"CUnitCorePartNum::CheckSeparatedRejectBox", kUsed, PartNum<&CUnitCorePartNum::CheckSeparatedRejectBox>},
    {"CUnitCoreModuleData::CheckPlaceDeviateHeadType", kUsed, Module<CheckPlaceDeviateHeadType>},
    {"PriCheckZODSetting", kUsed, ProdProg<&CCooCoreProdProg::PriCheckZODSetting>},
    {"CUnitCoreFeederData::CheckPushSequence", kUsed, Feeder<&CUnitCoreFeederData::CheckPushSequence>},
    {"CUnitCoreFeederData::PartNumData_Limit_Over", kUsed, Feeder<&CUnitCoreFeederData::PartNumData_Limit_Over>},
    {"CUnitCoreFeederData::CheckTrayThickness", kUsed, Feeder<&CUnitCoreFeederData::CheckTrayThickness>},
    {"CUnitCorePartNum::CheckKZTrayThicknessByUnder1inch", kUsed, PartNum<&CUnitCorePartNum::CheckKZTrayThicknessByUnder1inch>},
    // The panel-warp limits against the panel-height sensor's range over the panel and pallet.
    {"CUnitCoreModuleData::CheckPaletteUpperHeight", kUsed, Module<CheckWarpUpperLimit>},
    {"CUnitCoreModuleData::CheckPaletteLowerHeight", kUsed, Module<CheckWarpLowerLimit>},
    {"CUnitCoreMarkSeq::IsCheck2DCodeLMark", kUsed, Marks<&CUnitCoreMarkSeq::IsCheck2DCodeLMark>},
    {"CUnitCoreModuleData::CheckMultiBumpParts", kUsed, Module<CheckMultiBumpParts>},
    // LCR parts and heads.
    {"CUnitCorePartNum::CheckLCRPartsSize", kUsed, PartNum<&CUnitCorePartNum::CheckLCRPartsSize>},
    {"CUnitCorePartNum::CheckLCRPartsPackType", kUsed, PartNum<&CUnitCorePartNum::CheckLCRPartsPackType>},
    {"CUnitCorePartNum::CheckLCRParts", kUsed, PartNum<&CUnitCorePartNum::CheckLCRParts>},
    {"CUnitCoreModuleData::CheckNGPRejectUnitSetting", kUsed, Module<CheckNGPRejectUnitSetting>},
    {"CUnitCoreModuleData::ChkInterferePnlPusherWidth", kUsed, Module<ChkInterferePnlPusherWidth>},
    {"CUnitCoreFeederData::CheckSupplyDirection", kUsed, Feeder<&CUnitCoreFeederData::CheckSupplyDirection>},
    {"CUnitCoreModuleData::CheckFeederPartSize", kUsed, nullptr},
    {"CUnitCoreModuleData::CheckHeadProcessOptions", kUsed, nullptr},
    {"CUnitCoreModuleData::CheckTVRStandSupport", kUsed, Module<CheckTVRStandSupport>},
    {"CUnitCoreModuleData::CheckTVRParts", kUsed, Module<CheckTVRParts>},
    {"CUnitCorePlaceSeq::CheckTVRParts", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckTVRParts>},
    {"CUnitCoreModuleData::CheckLCRParts", kUsed, Module<CheckLCRParts>},
    {"CUnitCoreFeederData::CheckLCRFeeder", kUsed, Feeder<&CUnitCoreFeederData::CheckLCRFeeder>},
    {"CUnitCoreMarkSeq::IsCheckReadMarkJobJudge", kUsed, Marks<&CUnitCoreMarkSeq::IsCheckReadMarkJobJudge>},
    // Pairs and marks.
    {"PriChkPairModuleProduct", kUsed, PriChkPairModuleProduct},
    {"PriChkPairModuleSoftClamp", kUsed, PriChkPairModuleSoftClamp},
    {"CUnitCoreModuleData::CheckMultiMarkReadingSolder", kUsed, Module<CheckMultiMarkReadingSolder>},
    {"CUnitCoreMarkGroupSeq::CheckMarkGroupVisionParam", kUsed,
     MarkGroups<&CUnitCoreMarkGroupSeq::CheckMarkGroupVisionParam>},
    {"PriCheckPlaceDeviateMarkName", kUsed, ProdProg<&CCooCoreProdProg::PriCheckPlaceDeviateMarkName>},
    {"PriCheckPlaceDeviateMarkPosition", kUsed, ProdProg<&CCooCoreProdProg::PriCheckPlaceDeviateMarkPosition>},
    {"PriCheckPlaceDeviateMarkRange", kUsed, ProdProg<&CCooCoreProdProg::PriCheckPlaceDeviateMarkRange>,
     &wox::ReleaseProfile::placeDeviateMarkRange},
    {"CUnitCoreModuleData::CheckSRParts", kUsed, Module<CheckSRParts>},
    {"CUnitCoreModuleData::CheckRadialFeeder", kUsed, Module<CheckRadialFeeder>},
    // The feeders of unit type M.
    {"CUnitCoreModuleData::CheckRadialFeederPhase", kUsed, Feeder<&CUnitCoreFeederData::CheckUnitMFeeders>},
    {"CUnitCoreModuleData::CheckFixPlacementPitchMarks", kUsed, Module<CheckFixPlacementPitchMarks>},
    {"CUnitCorePlaceSeq::CheckPlaceCenterBased", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckPlaceCenterBased>},
    {"PriCheckSoftPickPlaceMode", kUsed, PriCheckSoftPickPlaceMode},
    {"CUnitCoreModuleData::CheckFeederAVLPartData2", kUsed, Module<CheckFeederAVLPartData2>},
    {"PriCheckVacuumBreakPressure", kUsed, PriCheckVacuumBreakPressure},
    {"PriCheckSlowDippingHeightMode", kUsed, PriCheckSlowDippingHeightMode},
    {"PriCheckPinTransSeq", kUsed, PriCheckPinTransSeq},
    {"PriCheckAutoOffsetLimit", kUsed, PriCheckAutoOffsetLimit},
    {"CUnitCoreModuleData::CheckLowAngleLightParts", kUsed, Module<CheckLowAngleLightParts>},
    {"CUnitCoreModuleData::CheckFeederAVLPartData", kUsed, Module<CheckFeederAVLPartData>},
    // Only with site switch index 12.
    {"PriCheckVAPartSizeWithShape", kUsed, PriCheckVAPartSizeWithShape},
    {"CUnitCorePlaceSeq::CheckGroupMasterSlaveParts", kUsed, PlaceSeq<&CUnitCorePlaceSeq::CheckGroupMasterSlaveParts>},
    {"PriCheckMarkOnTrayInfo", kUsed, ProdProg<&CCooCoreProdProg::PriCheckMarkOnTrayInfo>},
    {"PriCheckFeederPartVisionData", kUsed, ProdProg<&CCooCoreProdProg::PriCheckFeederPartVisionData>},
    // The vibratory array feeders.
    {"CUnitCoreFeederData::ChkVAFeederAVL", kUsed, Feeder<&CUnitCoreFeederData::CheckVAFeeder>},
};

}  // namespace

// Answers 0 when a step whose answer counts fails, otherwise the answer of the last step that ran.
// The status must not be null, as it is written at once. It is cleared only here and not between
// the steps, so a check that reports a finding and lets the chain go on has to clear it itself, as
// ReportCheckFinding does. A 0 can come with an empty status, for instance when a unit is missing.
int RunDataCheckChain(int coreIndex, ErrStatus* status) {
    *status = {0, 0};
    // Starts as passed, which is the result if the build leaves out all steps.
    int answer = 1;
    // The first placement of each feeder, for the passes that go by their feeders' kept facts.
    CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(coreIndex);
    // Needed only for the number of feeders. A missing unit counts as 0 feeders here and is no
    // error yet; the feeder rows of the chain answer 0 for it.
    const CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(coreIndex);
    // Built once, before the first step, and not rebuilt between steps. Without the placement unit
    // it gets null records with a count of 0. It lives on the stack of this function, so no
    // pointer to it may outlast the call.
    const FeederRuns runs(places != nullptr ? places->Records() : nullptr, places != nullptr ? places->Count() : 0,
                          feeders != nullptr ? feeders->FeederCount() : 0);
    // Takes the pointer to `runs` back out of the placement sequence. It is declared after `runs`
    // on purpose: locals are destroyed in reverse order, so the pointer is reset while `runs`
    // still exists. The destructor also covers the early return inside the loop, which a plain
    // call at the end would miss. The placement unit is not owned here, and without the reset it
    // would keep a pointer to a dead local.
    struct Scope {
        CUnitCorePlaceSeq* places;
        ~Scope() {
            if (places != nullptr) places->SetRuns(nullptr);
        }
    } scope{places};
    // Set only once the guard exists, so there is no way out of the function that leaves the
    // pointer behind.
    if (places != nullptr) places->SetRuns(&runs);
    for (const DataCheckStep& step : kChain) {
        // A skipped step leaves `answer` as the previous step set it, and nothing is traced for
        // it.
        if (!wox::InBuild(step.build, step.notBuild)) continue;
        answer = step.run != nullptr ? step.run(coreIndex, status) : Pending(step.name);
        // Both parts are needed: a 0 from a kNotUsed step falls through here and is overwritten by
        // the next step that runs.
        if (answer == 0 && step.answerUsed) {
            // Names the step that ended the run. The status is left as that step set it, for the
            // caller to read.
            TracePrintf("DataCheck PrgNG %s", step.name);
            return 0;
        }
    }
    // The table ends with a kUsed row without release switches, so a 0 of that row has already
    // returned above and what arrives here is not 0. A new last row should keep to that.
    return answer;
}
