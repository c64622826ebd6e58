/*
 * Answers module data requests by passing them to the core object that the facade base selects.
 * The macros turn rows of ModuleDataGetters.def into plain forwarders, and the hand-written
 * methods add what a row does not: a position number mapped to one of two core getters, a narrower
 * result, or a plain answer with no status. Those plain answers fetch the core through
 * SelectedCore themselves and use 0 when it is null, while calls that carry a status go through
 * Forward or ForwardAs.
 */
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"

#include "MessageCodes.gen.h"
#include "platform/ErrorReport.h"

// The three row macros must be defined before the .def is included below, and their parameter
// lists must match those the header gives the same rows, or the definitions would not match their
// declarations.
#define WOX_FIELD(name, type, field, facade)                                                 \
    WOX_WHEN(facade, int CUnitModuleData::name(type* value, ErrStatus* status) {             \
        return Forward(&CUnitCoreModuleData::name, value, status);                           \
    })
#define WOX_TEXT(name, field, facade)                                                        \
    WOX_WHEN(facade, int CUnitModuleData::name(char* value, ErrStatus* status) {             \
        return Forward(&CUnitCoreModuleData::name, value, status);                           \
    })
// The params of a row bring their own parentheses, so they are pasted directly after the method
// name; args is a parenthesised list as well, handed to WOX_ARGS.
#define WOX_OWN(name, params, args, facade) \
    WOX_WHEN(facade, int CUnitModuleData::name params { return Forward(&CUnitCoreModuleData::name, WOX_ARGS args); })
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataGetters.def"

int CUnitModuleData::GetProgBoardFlow(std::int16_t* value, ErrStatus* status) {
    std::int32_t flow = 0;
    // A null value travels on as null instead of as &flow, so the core's getter sees it and
    // decides the answer. The write below happens only after a non-zero answer, so a failed read
    // leaves the caller's word as it was.
    if (!Forward(&CUnitCoreModuleData::GetProgBoardFlow, value != nullptr ? &flow : nullptr, status)) return 0;
    *value = static_cast<std::int16_t>(flow);
    return 1;
}

namespace {

// The core getter of head or stage position 0 and 1.
using PositionGetter = int (CUnitCoreModuleData::*)(std::int16_t*, ErrStatus*);

}  // namespace

int CUnitModuleData::GetProgHeadType(std::int16_t position, std::int16_t* value, ErrStatus* status) {
    // The table order is the mapping: index 0 holds the getter of head type 1 and index 1 that of
    // head type 2.
    static constexpr PositionGetter kGetters[] = {&CUnitCoreModuleData::GetProgHeadType1,
                                                  &CUnitCoreModuleData::GetProgHeadType2};
    // The position indexes a table of two entries, so it must be checked before the lookup.
    // Position 2, for example, ends here with 0, and neither value nor status is written.
    if (position != 0 && position != 1) {
        ReportInternalError(ERR_NULL_OBJECT, kLine5401, kClassName, "GetProgHeadType", REPORT_NULL, __LINE__);
        return 0;
    }
    return Forward(kGetters[position], value, status);
}

int CUnitModuleData::GetProgStageType(std::int16_t position, std::int16_t* value, ErrStatus* status) {
    static constexpr PositionGetter kGetters[] = {&CUnitCoreModuleData::GetProgStageType1,
                                                  &CUnitCoreModuleData::GetProgStageType2};
    if (position != 0 && position != 1) {
        // Unlike the head, feeder and camera getters, a bad stage position is recorded in the
        // caller's status and not reported as an internal error.
        SetUnitErr(kFault54B9, 0, status);
        return 0;
    }
    return Forward(kGetters[position], value, status);
}

int CUnitModuleData::GetProgTrayFeederAdapter(std::int16_t position, std::int16_t index, std::int32_t* value,
                                              ErrStatus* status) {
    using SlotGetter = int (CUnitCoreModuleData::*)(std::int16_t, std::int32_t*, ErrStatus*);
    // These getters take a slot index as well, so they need their own pointer type. Only position
    // is checked here; index goes to the core as given.
    static constexpr SlotGetter kGetters[] = {&CUnitCoreModuleData::GetProgTrayFeederAdapter1,
                                              &CUnitCoreModuleData::GetProgTrayFeederAdapter2};
    if (position != 0 && position != 1) {
        ReportInternalError(ERR_NULL_OBJECT, kLine5401, kClassName, "GetProgTrayFeederAdapter", REPORT_NULL, __LINE__);
        return 0;
    }
    return Forward(kGetters[position], index, value, status);
}

int CUnitModuleData::GetProgCameraType(std::int16_t position, std::int16_t* value, ErrStatus* status) {
    static constexpr PositionGetter kGetters[] = {&CUnitCoreModuleData::GetProgCameraType1,
                                                  &CUnitCoreModuleData::GetProgCameraType2};
    if (position != 0 && position != 1) {
        ReportInternalError(ERR_NULL_OBJECT, kLine5401, kClassName, "GetProgCameraType", REPORT_NULL, __LINE__);
        return 0;
    }
    return Forward(kGetters[position], value, status);
}

int CUnitModuleData::GetProgStubZero(std::int32_t* value) {
    // A null pointer is accepted, and the answer is 1 with or without a write.
    if (value != nullptr) *value = 0;
    return 1;
}

namespace {
// 1 when the core's flag setting reads as not 0; a failed read counts as 0.
int FlagSet(CUnitCoreModuleData* core, PositionGetter getter) {
    // The getter's own answer is ignored, so this 0 is what makes a null core, or a read that
    // fails without writing, count as not set.
    std::int16_t value = 0;
    // The callers have no status to offer, so errors of the read end in this local one.
    ErrStatus scratch{0, 0};
    if (core != nullptr) (core->*getter)(&value, &scratch);
    return value != 0 ? 1 : 0;
}
}  // namespace

int CUnitModuleData::IsVAdvance() { return FlagSet(SelectedCore(), &CUnitCoreModuleData::GetProgVAdvance); }

int CUnitModuleData::IsPartsCameraNone() {
    return FlagSet(SelectedCore(), &CUnitCoreModuleData::GetProgPartsCameraNone);
}

std::int32_t CUnitModuleData::GetPanelHeightSensorFlag() {
    const CUnitCoreModuleData* core = SelectedCore();
    // A 0 for a null core looks the same to the caller as a 0 answered by the core.
    return core != nullptr ? core->GetPanelHeightSensorFlag() : 0;
}

int CUnitModuleData::IsSupports1_5inch() {
    const CUnitCoreModuleData* core = SelectedCore();
    return core != nullptr ? core->IsSupports1_5inch() : 0;
}

std::int32_t CUnitModuleData::GetPanelRetainerThickness() {
    const CUnitCoreModuleData* core = SelectedCore();
    return core != nullptr ? core->GetPanelRetainerThickness() : 0;
}

int CUnitModuleData::IsZANHighProductivityUsed(std::int32_t* flag, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreModuleData::IsZANHighProductivityUsed, flag, status);
}

int CUnitModuleData::IsZANUltraProductivityUsed(std::int32_t* flag, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreModuleData::IsZANUltraProductivityUsed, flag, status);
}

// The leading :: is needed here and in the next method: without it the name would find the member
// itself and the call would recurse without end.
int CUnitModuleData::IsModuleRevision46(std::int16_t revision) { return ::IsModuleRevision46(revision); }

int CUnitModuleData::IsModuleRevision8(std::int16_t revision) { return ::IsModuleRevision8(revision); }
