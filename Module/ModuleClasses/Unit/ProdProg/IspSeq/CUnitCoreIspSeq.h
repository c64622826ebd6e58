#pragma once
// The inspection sequences of the module being loaded (job section "INSPECTION"), loaded only
// when head 1 or head 2 is an inspection head (301, 305): one InspectionSeqRecord per order line
// of the own module, in insert order with the invalid and skipped records last; their count limit
// and the reach of the inspection head. One core per core index.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TIspSeqUnit.h"

#include <cstdint>

class CUnitCoreInspectionSeq : public TIspSeqUnit<InspectionSeqRecord> {
public:
    static CUnitCoreInspectionSeq* GetInstance(int coreIndex);
    explicit CUnitCoreInspectionSeq(int coreIndex);

    // More sequences than the line's machine allows: kMsg5CA2 with the limit, 0, the status cleared.
    WOX_ISP_SEQ_CALLS(AddInspectionSeqData, CheckMaxInspectionSeq, GetProgTotalInspectionSeq)

private:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // Type 1: 4000 on the module revisions 5 to 9 and 49; 2000 on the others, unless
    // "IgnoreWOX4000SeqDataCheck" raises it to 4000 (revisions 2 to 4) or lifts it.
    std::int32_t PriSeqLimit(std::int16_t revision, const char** trace) const override;
    // The reach of class 1 (212 mm) or 2 (534 mm); out of reach: kMsg5C83.
    double PriReachWidth(int machineClass) const override;
    int PriInReach(double py, double x, double y, double (&bounds)[4]) override;
    // The reach in Y by conveyor mode and module revision; 0 outside, with the bound in *maxY.
    int PriCheckInspArea(double py, double y, double* maxY);
};
