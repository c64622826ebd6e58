// The reach of the glue head when two modules work on one panel: each glue position's X shift
// from the panel centre within the head's stroke frame (kLine5CD1, which prints no lines).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include "Adapters/ServiceAdapters.h"
#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Shared/HeadStrokeFrame.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t kOutOfReach = kLine5CD1;
constexpr std::uint32_t kUnknownClass = kLine5401;
constexpr std::uint32_t kNoPairPosition = kFault5405;

// Three decimals for the message texts: 7.5 becomes "7.500" and 12.3456 becomes "12.346".
std::string Mm(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%5.3f", v);
    return t;
}

}  // namespace

// Every path answers 1: a position out of reach is reported through ReportCheckError and the loop
// goes on, so one run lists all such positions. The caller's status is written for findings, not
// for values that could not be read.
int CUnitCoreGlueSeq::CheckGlueSeqLimit(ErrStatus* status) {
    if (m_usTotal == 0) return 1;
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    std::int16_t type = 0;
    // Takes the errors of the getters, so that a failed read leaves the caller's status as it was.
    ErrStatus own{0, 0};
    if (module == nullptr || !module->GetProgModuleType(&type, &own)) {
        Trace("CheckGlueSeqLimit ERR");
        return 1;
    }
    std::uint32_t kind = 0;
    module->GetProgModuleKind(&kind, &own);
    // For kinds 1 and 2 the module type decides the class used for the stroke frame: kind 1 with
    // type 2 is checked as class 2. Other kinds, such as 6, are passed on as they are.
    if (kind == 1 || kind == 2) {
        if (type != 1 && type != 2) {
            Trace("CheckGlueSeqLimit NG");
            return 1;
        }
        kind = static_cast<std::uint32_t>(type);
    }
    std::int32_t paired = 0;
    module->GetProgPairedModuleProduction(&paired, &own);
    // A module that does not produce as one of a pair has nothing to check here.
    if (paired == 0) return 1;
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(CoreIndex());
    double panelX = 0.0;
    if (board != nullptr) board->GetProgPanelSizeX(&panelX, &own);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(m_usTotal); ++i) {
        double x = 0.0, offset = 0.0, maxX = 0.0, minX = 0.0;
        GetProgGluePosX(i, &x, &own);
        if (PriCheckMovementPossibleRange(static_cast<int>(kind), i, panelX, x, &offset, &maxX, &minX, status)) continue;
        const GlueSeqRecord& r = *Rec(i);
        // The limits are turned back into panel coordinates by solving the shift formula for X.
        // With a panel of 300, an offset of 10 and a frame from -100 to 120, the message shows 150
        // - 100 - 10 = 40 and 150 + 120 - 10 = 260.
        const std::string texts[] = {std::to_string(r.BoardNum), r.Ref, std::to_string(r.SeqID), Mm(x),
                                     Mm(panelX / 2 + minX - offset), Mm(panelX / 2 + maxX - offset)};
        // The pointers refer to the strings in texts, which must outlive the report call.
        const char* args[] = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                              texts[3].c_str(), texts[4].c_str(), texts[5].c_str()};
        *status = {kOutOfReach, 0};
        ReportCheckError(6, args, status);
    }
    return 1;
}

// Answers 1 when the position is within the frame. The caller must already have found the module,
// and it gets offset and limits back for its message, also when the position is out of reach.
int CUnitCoreGlueSeq::PriCheckMovementPossibleRange(int moduleClass, std::int16_t index, double panelX, double x,
                                                    double* offset, double* maxX, double* minX, ErrStatus* status) {
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(CoreIndex());
    double stop = 0.0;
    std::int16_t revision = 0;
    std::int32_t paired = 0, p = 0;
    ErrStatus own{0, 0};
    module->GetProgPanelStopPosOffsetForPair(&stop, &own);
    module->GetProgModuleRevision(&revision, &own);
    module->GetProgPairedModuleProduction(&paired, &own);
    if (!GetPairProductionWrapper(CoreIndex(), &p)) {
        *status = {kNoPairPosition, 0};
        ReportPrgNG("PriCheckMovementPossibleRange", status);
    }
    // The frame is filled in the order offset, minimum, maximum, while the parameter list has the
    // maximum first.
    HeadStrokeFrame frame{*offset, *minX, *maxX};
    if (!GetHeadStrokeFrame(static_cast<std::uint32_t>(moduleClass), true, p, revision, stop, &frame)) {
        *status = {kUnknownClass, 0};
        TraceStrL1("CUnitCoreModuleData %d", __LINE__);
        return 0;
    }
    *offset = frame.offset;
    *minX = frame.minX;
    *maxX = frame.maxX;
    // The small addend keeps a sum that falls a hair short of a step, such as 119.9999999, from
    // being cut to 119.999. For X 250, offset 10 and panel 300 the shift is 110.
    const double shift = RoundDown(x + frame.offset - panelX / 2 + 0.0001, 3);
    TraceStrD1("dGlueDataXShift = ", shift);
    // Both ends of the frame count as within reach.
    if (frame.minX <= shift && shift <= frame.maxX) return 1;
    TraceStrL4("!!!GluePosX RangeOver", moduleClass, p, paired, index);
    TraceStrD3("PosX,OffsetX,PanelX", x, frame.offset, panelX);
    TraceStrD2("MinX,MaxX", frame.minX, frame.maxX);
    return 0;
}
