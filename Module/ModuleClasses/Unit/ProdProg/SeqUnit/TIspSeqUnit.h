#pragma once
// What the inspection and solder-inspection units share beyond the sequence-unit scheme: the
// getters of their common record part, the X window of the inspection head's reach, and the
// count of the sequences.
#include "ModuleClasses/Unit/ProdProg/SeqUnit/TSeqUnit.h"

#include <cstdint>

template <class Record>
class TIspSeqUnit : public TSeqUnit<Record> {
public:
    // paramCode: no records or an index outside the total (and the sub-code of a missing output);
    // refCode: the same faults of the reference-mark getters.
    TIspSeqUnit(const char* className, std::uint32_t errBase, std::uint32_t unitCode, int coreIndex,
                const SeqScheme& scheme, std::uint32_t paramCode, std::uint32_t refCode)
        : TSeqUnit<Record>(className, errBase, unitCode, coreIndex, scheme),
          m_ulParamCode(paramCode),
          m_ulRefCode(refCode) {}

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
    int PriChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    int PriChkRefParam(const char* func, std::int16_t index, bool given, ErrStatus* status) const;
    // The reach in X: a window `width` wide centred on the panel centre shifted by `offset`,
    // rounded to 0.001 mm and held within the panel.
    static void PriReachX(double panelX, double width, double offset, double* minX, double* maxX);
    // The record's reach finding: Ref, x, y, min X, min Y, max X, max Y ("%5.3f").
    void PriReportReach(std::int16_t index, double x, double y, const double (&bounds)[4], ErrStatus* status) const;

    std::uint32_t m_ulParamCode;
    std::uint32_t m_ulRefCode;
};

extern template class TIspSeqUnit<InspectionSeqRecord>;
extern template class TIspSeqUnit<SolderInspSeqRecord>;
