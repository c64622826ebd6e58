#pragma once
// What the inspection and solder-inspection units share beyond the sequence-unit scheme: the
// allocation, the getters of their common record part, the reach of the head (its X
// window here, its Y reach the unit's), and the count of the sequences.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"
#include "platform/NumericHelpers.h"

#include <cstdint>

// The calls an inspection unit answers under its own names (the coordinator, the mark units and
// the tests call them so): Add(localData, status) loads the section's sequences as the scheme
// says; CheckMax(count, status) judges their count against the unit's limit (over it: reported
// with the limit, 0); Total(value, status) gives the number of valid records.
#define WOX_ISP_SEQ_CALLS(Add, CheckMax, Total)                                                           \
    int Add(std::uint32_t localData, ErrStatus* status) { return this->PriAddSeqData(localData, status); } \
    int CheckMax(std::int32_t count, ErrStatus* status) { return this->PriCheckMaxSeq(count, status); }    \
    int Total(std::uint16_t* value, ErrStatus* status) const { return this->GetProgTotal(#Total, value, status); }

template <class Record>
class TIspSeqUnit : public TSeqUnit<Record> {
public:
    // paramCode: no records or an index outside the total (and the sub-code of a missing output);
    // refCode: the same faults of the reference-mark getters.
    // reachCode: a record out of the head's reach.
    TIspSeqUnit(const char* className, std::uint32_t errBase, std::uint32_t unitCode, int coreIndex,
                const SeqScheme& scheme, std::uint32_t paramCode, std::uint32_t refCode, std::uint32_t reachCode)
        : TSeqUnit<Record>(className, errBase, unitCode, coreIndex, scheme),
          m_ulParamCode(paramCode),
          m_ulRefCode(refCode),
          m_ulReachCode(reachCode) {}

    // Count records at their defaults; no memory: the scheme's code, 0.
    int AllocateIspSeq(std::uint16_t count, ErrStatus* status) { return this->PriAllocate(count, status); }

    // Each valid record's position against the reach of the head, for the module's class (the
    // module type on module kinds 1 and 2, else the kind) and the panel size; a record out of
    // reach is reported with Ref, x, y and the bounds. 1.
    int CheckIspSeqLimit(ErrStatus* status);

    // The valid records; a missing output is the internal fault.
    int GetProgTotal(const char* func, std::uint16_t* value, ErrStatus* status) const;
    int GetProgRef(std::int16_t index, char* value, ErrStatus* status) const;
    // The position on the panel, turned by side and panel rotation.
    int GetProgInspectionPosX(std::int16_t index, double* value, ErrStatus* status) const;
    int GetProgInspectionPosY(std::int16_t index, double* value, ErrStatus* status) const;
    int GetProgRefMarkIndex(std::int16_t index, std::int16_t* main, std::int16_t* sub, std::int16_t* sub1,
                            std::int16_t* sub2, ErrStatus* status) const;
    // The four reference-mark names, 32 characters each.
    int GetProgRefMarkName(std::int16_t index, char* main, char* sub, char* sub1, char* sub2,
                           ErrStatus* status) const;

protected:
    // Whether the head of the class reaches (x, y) on a panel of (px, py): the X window of
    // PriReachWidth about the panel centre shifted by the pair's stop offset, then PriInReach;
    // bounds {min X, min Y, max X, max Y}, the max Y 602 mm unless PriInReach sets it.
    int PriCheckMovementPossible(int machineClass, double px, double py, double x, double y, double (&bounds)[4]);
    // The width of the X window of the class (mm); 0: the class has no such head.
    virtual double PriReachWidth(int machineClass) const = 0;
    // Whether (x, y) lies in the X window of bounds, on the panel and in the head's reach in Y
    // (whose bound it leaves in bounds[3]).
    virtual int PriInReach(double py, double x, double y, double (&bounds)[4]) = 0;
    int PriChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    int PriChkRefParam(const char* func, std::int16_t index, bool given, ErrStatus* status) const;
    // A length in whole micrometres (0.5 added, cut toward zero), as the reach in Y compares.
    static long long PriMicrometres(double mm) { return TruncToInt64(mm * 1000.0 + 0.5); }
    // The reach in X: a window `width` wide centred on the panel centre shifted by `offset`,
    // rounded to 0.001 mm and held within the panel.
    static void PriReachX(double panelX, double width, double offset, double* minX, double* maxX);
    // The record's reach finding: Ref, x, y, min X, min Y, max X, max Y ("%5.3f").
    void PriReportReach(std::int16_t index, double x, double y, const double (&bounds)[4], ErrStatus* status) const;

    std::uint32_t m_ulParamCode;
    std::uint32_t m_ulRefCode;
    std::uint32_t m_ulReachCode;
};

extern template class TIspSeqUnit<InspectionSeqRecord>;
extern template class TIspSeqUnit<SolderInspSeqRecord>;
