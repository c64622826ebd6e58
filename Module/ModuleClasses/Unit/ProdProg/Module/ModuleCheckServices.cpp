/*
 * Derives model codes and paired-module numbers from module data, words the head reports, and
 * keeps the panel-edge amounts. Values are read through ModuleValue, which turns a failed read
 * into 0, so a failure continues as type, kind or flow 0. The reporters send whatever error code
 * is already in the status, so it must be set before they are called. The panel-edge amounts live
 * in one static table, shared by all callers that use the same core index.
 */
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"

#include "Adapters/ServiceAdapters.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "platform/Trace.h"

#include <cstdio>

namespace {

struct ModelCode {
    std::int16_t revision;
    std::int32_t code;
};
// Revision 8 gives 1201, while revision 3 has no row here and gives the family's fallback 1. In
// the second table revision 3 does have a row and gives 302.
constexpr ModelCode kFamily1[] = {{1, 101}, {2, 201}, {4, 501}, {5, 601}, {6, 701}, {8, 1201}, {9, 1301}};
constexpr ModelCode kFamily2[] = {{1, 102}, {2, 202}, {3, 302}, {4, 502}, {5, 602}, {6, 702}, {7, 902}, {49, 232}};

template <std::size_t N>
std::int32_t Lookup(const ModelCode (&table)[N], std::int16_t revision, std::int32_t other) {
    // The first matching row wins, so a revision should appear once per table.
    for (const ModelCode& m : table)
        if (m.revision == revision) return m.code;
    return other;
}

}  // namespace

std::int32_t ModuleModelCode(std::int16_t moduleType, std::int16_t revision) {
    switch (moduleType) {
        case 1: return Lookup(kFamily1, revision, 1);
        case 2: return Lookup(kFamily2, revision, 2);
        default: return 0;
    }
}

int GetModuleModelCode(CUnitCoreModuleData& module, std::int32_t* code) {
    // A null code still answers 1, before anything is read from the module.
    if (code == nullptr) return 1;
    *code = 0;
    // If the type cannot be read it becomes 0 and the code is 0. If only the revision fails, 0
    // matches no row and the code is the family's fallback, 1 or 2.
    const auto type = static_cast<std::int16_t>(ModuleValue(&module, &CUnitCoreModuleData::GetProgModuleType));
    const auto revision =
        static_cast<std::int16_t>(ModuleValue(&module, &CUnitCoreModuleData::GetProgModuleRevision));
    *code = ModuleModelCode(type, revision);
    return 1;
}

int ReportHeadTypes(CUnitCoreModuleData& module, ErrStatus* status) {
    char name[DISPLAY_NAME_MAX];
    // The extra 32 bytes hold the 14-character label in front of the longest name.
    char head1[DISPLAY_NAME_MAX + 32], head2[DISPLAY_NAME_MAX + 32];
    // The name buffer is used again for the second head, so head1 must be formatted before the
    // next lookup.
    GetHeadTypeName(static_cast<std::uint16_t>(ModuleValue(&module, &CUnitCoreModuleData::GetProgHeadType1)), name);
    std::snprintf(head1, sizeof head1, "1 - Head Type:%s", name);
    const std::int32_t kind = ModuleValue(&module, &CUnitCoreModuleData::GetProgModuleKind);
    if (kind == 1 || kind == 2) {
        // This is the text NULL and not a null pointer, so the report gets two strings in either
        // case.
        std::snprintf(head2, sizeof head2, "NULL");
    } else {
        GetHeadTypeName(static_cast<std::uint16_t>(ModuleValue(&module, &CUnitCoreModuleData::GetProgHeadType2)),
                        name);
        std::snprintf(head2, sizeof head2, "2 - Head Type:%s", name);
    }
    const char* args[] = {head1, head2};
    return module.ReportCheckError(2, args, status);
}

int PriErrorModuleHeadConb(const BUnitProdProg& unit, ErrStatus* status, const char* func) {
    std::int32_t number = 0;
    // Without a number nothing is reported, and the status keeps the caller's error code.
    if (!unit.GetOwnModuleNumber(&number)) {
        unittrace::PrgNG(func, 1);
        return 0;
    }
    // A 32-bit number needs at most 11 characters with its sign, plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    const char* args[] = {text};
    return unit.ReportCheckError(1, args, status);
}

int ModuleZOKMConbination(const BUnitProdProg& unit, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    // With a null status the report still goes out, using the local one.
    ErrStatus* st = status != nullptr ? status : &scratch;
    st->ErrCode = kMsg547D;
    return PriErrorModuleHeadConb(unit, st, "ModuleZOKMConbination");
}

std::int32_t FellowsLogical(std::int32_t moduleNumber, std::int32_t pairValue, std::int32_t boardFlow) {
    // Comparing with 0 and not with 1 matters for negative values, as -3 % 2 is -1. Example:
    // module 3 with pair value 1 gives 4 at board flow 0 and 2 at board flow 1.
    const bool odd = pairValue % 2 != 0;
    const bool up = boardFlow == 0 ? odd : !odd;
    return up ? moduleNumber + 1 : moduleNumber - 1;
}

int GetProgFellowsLogical(CUnitCoreModuleData& module, std::int32_t* logical, ErrStatus*) {
    if (logical == nullptr) return 0;
    // A failed read also gives 0 here and counts as not paired. On each path that answers 0,
    // logical stays unwritten.
    if (ModuleValue(&module, &CUnitCoreModuleData::GetProgPairedModuleProduction) == 0) {
        Trace("GetProgFellowsLogical NotPair");
        return 0;
    }
    std::int32_t pair = 0, number = 0;
    if (!GetPairProductionWrapper(module.CoreIndex(), &pair) || !GetModuleNumberWrapper(&number)) return 0;
    *logical = FellowsLogical(number, pair, ModuleValue(&module, &CUnitCoreModuleData::GetProgBoardFlow));
    return 1;
}

CPnlEdgeProtrusion* CPnlEdgeProtrusion::Of(int coreIndex) {
    // The table is built on the first call and lasts until the program ends, so callers must not
    // delete the pointer they get.
    static CPnlEdgeProtrusion amounts[kCoreIndexes];
    return coreIndex >= 0 && coreIndex < kCoreIndexes ? &amounts[coreIndex] : nullptr;
}

void CPnlEdgeProtrusion::Set(std::int32_t left, std::int32_t right) {
    struct Side {
        const char* trace;
        std::int32_t value;
        std::int32_t* stored;
    } sides[] = {{"SetPnlEdgeProtrusionL", left, &m_lLeft}, {"SetPnlEdgeProtrusionR", right, &m_lRight}};
    for (Side& s : sides) {
        // With 5 stored, a new 3 is skipped, 8 replaces it and 0 resets it. Left and right are
        // judged separately, so one may change while the other stays.
        if (s.value != 0 && s.value <= *s.stored) continue;
        // Traced before the store, so the line shows the new value followed by the old one.
        unittrace::Line(0, "%s %ld %ld", s.trace, static_cast<long>(s.value), static_cast<long>(*s.stored));
        *s.stored = s.value;
    }
}

void CPnlEdgeProtrusion::Get(std::int32_t* left, std::int32_t* right) const {
    if (left != nullptr) *left = m_lLeft;
    if (right != nullptr) *right = m_lRight;
}
