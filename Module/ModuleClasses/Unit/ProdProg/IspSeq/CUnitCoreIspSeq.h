#pragma once
// The inspection sequences of the module being loaded (job section "INSPECTION"), loaded only
// when head 1 or head 2 is an inspection head (301, 305): one InspectionSeqRecord per order line
// of the own module, in insert order with the invalid and skipped records last; their count limit
// and the reach of the inspection head. One core per core index.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TIspSeqUnit.h"

#include <cstdint>

class CUnitCoreInspectionSeq : public TIspSeqUnit<InspectionSeqRecord> {
public:
    static constexpr std::uint32_t kErrBase = kLine215C;
    static constexpr std::uint32_t kUnitCode = kFault5C82;

    static CUnitCoreInspectionSeq* GetInstance(int coreIndex);
    explicit CUnitCoreInspectionSeq(int coreIndex);

    // Count records at their defaults; no memory: kLine215C, 0.
    int AllocateIspSeq(std::uint16_t count, ErrStatus* status);
    int AddInspectionSeqData(std::uint32_t localData, ErrStatus* status);
    // The record index and PlaceOdrIdx of the sequence ID (outputs may be null); 1 when found.
    int SrchSeqIDIdx(std::int32_t seqId, std::int32_t* index, std::int32_t* placeOdrIdx, ErrStatus* status);
    // More sequences than the line's machine allows (kMsg5CA2 with the limit): 0, the status set.
    int CheckMaxInspectionSeq(std::int32_t count, ErrStatus* status);
    int GetProgTotalInspectionSeq(std::uint16_t* value, ErrStatus* status) const;

private:
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The reach of class 1 (212 mm) or 2 (534 mm); out of reach: kMsg5C83.
    int PriCheckMovementPossible(int machineClass, double px, double py, double x, double y,
                                 double (&bounds)[4]) override;
    // The reach in Y by conveyor mode and module revision; 0 outside, with the bound in *maxY.
    int PriCheckInspArea(double py, double y, double* maxY);
};
