/*
 * Reads the inspection and solder-inspection records for callers and checks that the inspection
 * positions lie within the machine's reach. The record getters first pass one of two gates,
 * PriChkParam or PriChkRefParam, which differ in the error code they leave, and then copy fields
 * out or turn the position with the panel. CheckIspSeqLimit takes its positions through those same
 * getters, so the check sees the rotated coordinates and not the stored ones. A position out of
 * reach is reported but does not stop the walk or change the result.
 */
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TIspSeqUnit.h"

#include "ModuleClasses/Unit/ProdProg/Board/CUnitCoreBoardData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "platform/ErrorReport.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr std::size_t kNameSize = 32;  // the getters' name buffers
// To 0.001 mm, halves away from zero.
double Micron(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

// Gate of the getters with a single output. A null out or status is reported as an internal error,
// and status is then left unwritten. The two traces below decide nothing: the result is that of
// ChkRecordParam, which receives the same table, index and total.
template <class Record>
int TIspSeqUnit<Record>::PriChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const {
    if (out == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, m_ulParamCode, this->ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    if (this->m_pRecords == nullptr) Trace("!!!!! Isp:CheckIspEntityNULL");
    else if (index < 0 || index >= this->m_usTotal) Trace("!!!!! Isp:SeqLimit");
    return this->ChkRecordParam(func, this->m_pRecords, index, this->m_usTotal, m_ulParamCode, m_ulParamCode, status);
}

// Gate of the reference-mark getters, which fold their four output pointers into given. Unlike
// PriChkParam it decides by itself and sets m_ulRefCode. The table is tested before the index, and
// an index must lie from 0 to the total less one: with 5 records, 4 passes and 5 is refused.
template <class Record>
int TIspSeqUnit<Record>::PriChkRefParam(const char* func, std::int16_t index, bool given, ErrStatus* status) const {
    if (!given || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, m_ulParamCode, this->ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    if (this->m_pRecords == nullptr) {
        Trace("!!!!! Isp:Entity is not exist");
        *status = {m_ulRefCode, 0};
        return 0;
    }
    if (index < 0 || index >= this->m_usTotal) {
        Trace("!!!!! Isp:SeqCount Limit Over");
        TracePrintf("!!!!! %s", func);
        Trace("Index Range Error ");
        *status = {m_ulRefCode, 0};
        return 0;
    }
    return 1;
}

// Needs no record table, so a total of 0 is a normal answer. The caller passes func to name itself
// in the error report.
template <class Record>
int TIspSeqUnit<Record>::GetProgTotal(const char* func, std::uint16_t* value, ErrStatus* status) const {
    if (value == nullptr || status == nullptr) {
        ReportInternalError(ERR_NULL_OBJECT, m_ulParamCode, this->ClassName(), func, REPORT_NULL, __LINE__);
        return 0;
    }
    *value = this->m_usTotal;
    return 1;
}

// The caller's buffer must hold 32 characters, the size passed to CopyText; the same holds for the
// four buffers of GetProgRefMarkName.
template <class Record>
int TIspSeqUnit<Record>::GetProgRef(std::int16_t index, char* value, ErrStatus* status) const {
    if (!PriChkParam("GetProgRef", index, value, status)) return 0;
    CopyText(value, kNameSize, this->Rec(index)->Ref);
    return 1;
}

template <class Record>
int TIspSeqUnit<Record>::GetProgInspectionPosX(std::int16_t index, double* value, ErrStatus* status) const {
    if (!PriChkParam("GetProgInspectionPosX", index, value, status)) return 0;
    const Record& r = *this->Rec(index);
    // The rotation works on both coordinates, so the other one needs a place to go and is then
    // dropped.
    double y = 0.0;
    return this->PriRotatedPos("CalcRotatedPosX", r.InspPosX, r.InspPosY, 0, value, &y, status);
}

template <class Record>
int TIspSeqUnit<Record>::GetProgInspectionPosY(std::int16_t index, double* value, ErrStatus* status) const {
    if (!PriChkParam("GetProgInspectionPosY", index, value, status)) return 0;
    const Record& r = *this->Rec(index);
    double x = 0.0;
    return this->PriRotatedPos("GetProgPlacePosY", r.InspPosX, r.InspPosY, 0, &x, value, status);
}

template <class Record>
int TIspSeqUnit<Record>::GetProgRefMarkIndex(std::int16_t index, std::int16_t* main, std::int16_t* sub,
                                             std::int16_t* sub1, std::int16_t* sub2, ErrStatus* status) const {
    const bool given = main != nullptr && sub != nullptr && sub1 != nullptr && sub2 != nullptr;
    if (!PriChkRefParam("GetProgRefMarkIndex", index, given, status)) return 0;
    const std::int16_t (&marks)[4] = this->Rec(index)->RefMarkIndex;
    *main = marks[0];
    *sub = marks[1];
    *sub1 = marks[2];
    *sub2 = marks[3];
    return 1;
}

template <class Record>
int TIspSeqUnit<Record>::GetProgRefMarkName(std::int16_t index, char* main, char* sub, char* sub1, char* sub2,
                                            ErrStatus* status) const {
    const bool given = main != nullptr && sub != nullptr && sub1 != nullptr && sub2 != nullptr;
    if (!PriChkRefParam("GetProgRefMarkName", index, given, status)) return 0;
    const Record& r = *this->Rec(index);
    CopyText(main, kNameSize, r.MainMark);
    CopyText(sub, kNameSize, r.SubMark);
    CopyText(sub1, kNameSize, r.SubMark1);
    CopyText(sub2, kNameSize, r.SubMark2);
    return 1;
}

// Returns 1 on each path, also when the module data cannot be read; positions out of reach show
// only through the reports and status.
template <class Record>
int TIspSeqUnit<Record>::CheckIspSeqLimit(ErrStatus* status) {
    Trace("Start:CheckIspSeqLimit");
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(this->CoreIndex());
    CUnitCoreBoardData* board = CUnitCoreBoardData::GetInstance(this->CoreIndex());
    std::uint32_t kind = 0;
    std::int16_t type = 0;
    // Failures of the look-ups go here, so that the caller's status changes only for a position
    // out of reach.
    ErrStatus own{0, 0};
    if (module == nullptr || board == nullptr || !module->GetProgModuleKind(&kind, &own) ||
        !module->GetProgModuleType(&type, &own)) {
        Trace("CheckIspSeqLimit ERR");
        return 1;
    }
    int machineClass = static_cast<int>(kind);
    // Kinds 1 and 2 take their machine class from the module type: kind 2 with type 1 is checked
    // as class 1. Other kinds are the class themselves.
    if (kind == 1 || kind == 2) {
        if (type != 1 && type != 2) {
            Trace("ChkPanelSizeX NG4");
            return 1;
        }
        machineClass = type;
    }
    if (this->m_usTotal == 0) return 1;
    double px = 0.0, py = 0.0;
    board->GetProgPanelSizeX(&px, &own);
    board->GetProgPanelSizeY(&py, &own);
    for (std::uint16_t i = 0; i < this->m_usTotal; ++i) {
        double x = 0.0, y = 0.0;
        GetProgInspectionPosX(static_cast<std::int16_t>(i), &x, &own);
        GetProgInspectionPosY(static_cast<std::int16_t>(i), &y, &own);
        double bounds[4] = {};
        if (PriCheckMovementPossible(machineClass, px, py, x, y, bounds)) continue;
        // Set anew for each record out of reach, as the report before may have used it.
        if (status != nullptr) *status = {m_ulReachCode, 0};
        PriReportReach(static_cast<std::int16_t>(i), x, y, bounds, status);
    }
    return 1;
}

// Returns 1 when the position is in reach. The bounds are filled as min X, min Y, max X, max Y,
// the order PriReportReach prints them in. For a class with no width they keep the caller's zeros
// and the result is 0, so the record is reported.
template <class Record>
int TIspSeqUnit<Record>::PriCheckMovementPossible(int machineClass, double px, double py, double x, double y,
                                                  double (&bounds)[4]) {
    Trace("St:PriCheckMovementPossible");
    const double width = PriReachWidth(machineClass);
    if (width == 0.0) {
        Trace("!!!!! Isp:Unsupported Machine");
        return 0;
    }
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(this->CoreIndex());
    double offset = 0.0;
    ErrStatus own{0, 0};
    if (module != nullptr) module->GetProgPanelStopPosOffsetForPair(&offset, &own);
    PriReachX(px, width, offset, &bounds[0], &bounds[2]);
    bounds[1] = 0.0;
    bounds[3] = 602.0;
    if (PriInReach(py, x, y, bounds)) return 1;
    Trace("!!! IspPos RangeOver");
    TracePrintf("X,Y,OffsetX,PanelX %.3f %.3f %.3f %.3f", x, y, offset, px);
    TracePrintf("MinX,MaxX %.3f %.3f", bounds[0], bounds[2]);
    TracePrintf("MinY,MaxY %.3f %.3f", bounds[1], bounds[3]);
    return 0;
}

// Centres the reach on the panel, shifts it by the stop offset and clips it to the panel. Panel
// 700, width 500, offset 20: the margin is 100, giving 120 to 620. A panel of 300 with offset 0
// has margin -100, and the clipping gives 0 to 300.
template <class Record>
void TIspSeqUnit<Record>::PriReachX(double panelX, double width, double offset, double* minX, double* maxX) {
    const double margin = (panelX - width) / 2.0;
    *minX = std::max(0.0, Micron(margin + offset));
    *maxX = std::min(panelX, Micron(panelX - margin + offset));
}

template <class Record>
void TIspSeqUnit<Record>::PriReportReach(std::int16_t index, double x, double y, const double (&bounds)[4],
                                         ErrStatus* status) const {
    char texts[6][32];
    const double values[6] = {x, y, bounds[0], bounds[1], bounds[2], bounds[3]};
    // The reference comes first, then the six numbers; args points into texts, which must
    // therefore live until the report returns.
    const char* args[7] = {this->Rec(index)->Ref};
    for (int k = 0; k < 6; ++k) {
        std::snprintf(texts[k], sizeof texts[k], "%5.3f", values[k]);
        args[k + 1] = texts[k];
    }
    this->ReportCheckError(7, args, status);
}

// The member bodies stand in this source and not in the header, so a further record type needs its
// own line here to link.
template class TIspSeqUnit<InspectionSeqRecord>;
template class TIspSeqUnit<SolderInspSeqRecord>;
