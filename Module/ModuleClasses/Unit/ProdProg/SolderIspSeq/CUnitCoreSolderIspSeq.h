#pragma once
// The solder-inspection sequences of the module being loaded (job section "SolderInspection"),
// loaded only when head 1 or head 2 is a solder-inspection head (302, 303, 304): one
// SolderInspSeqRecord per order line of the own module, in insert order with the invalid and
// skipped records last; their count limit and the reach of the head. One core per core index.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TIspSeqUnit.h"

#include <cstdint>

class CUnitCoreSolderInspectionSeq : public TIspSeqUnit<SolderInspSeqRecord> {
public:
    static CUnitCoreSolderInspectionSeq* GetInstance(int coreIndex);
    explicit CUnitCoreSolderInspectionSeq(int coreIndex);

    // A missing or empty section: kLine2160. More than 4000 sequences on the module revisions 5 to
    // 9 and 49 of a type-1 machine: kMsg5CBC reported, the status keeps it and the answer is 0 (the
    // module's sequence loading fails).
    WOX_ISP_SEQ_CALLS(AddSldIspSeqData, CheckMaxSolderInspectionSeq, GetProgTotalSolderInspectionSeq)

private:
    std::int32_t PriSeqLimit(std::int16_t revision, const char** trace) const override;
    // Family 2 only, a window of 534 mm; out of reach: kMsg5CBD.
    double PriReachWidth(int family) const override;
    int PriInReach(double py, double x, double y, double (&bounds)[4]) override;
    int PriCheckIspAreaY(double py, double y, double* maxY);
};
