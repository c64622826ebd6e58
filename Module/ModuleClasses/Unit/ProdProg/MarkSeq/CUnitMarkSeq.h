#pragma once
// The per-area facade of the mark sequence: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

class CUnitMarkSeq : public TUnitFacade<CUnitMarkSeq, CUnitCoreMarkSeq> {
public:
    static constexpr const char* kClassName = "CUnitMarkSeq";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgMarkType(std::int16_t index, char* value, ErrStatus* status);
    int GetProgBoardNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgRef(std::int16_t index, char* value, ErrStatus* status);
    int GetProgMarkPosX(std::int16_t index, double* value, ErrStatus* status);
    int GetProgMarkPosY(std::int16_t index, double* value, ErrStatus* status);
    int GetProgSeqID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgMarkClass(std::int16_t index, std::int16_t* value, ErrStatus* status);

    // The number of mark records (the core's GetProgTotalMarkSeq); 1 or 0.
    int GetProgMarkSeqCount(std::uint16_t* count, ErrStatus* status);
    // The sum of the core's two counts of marks of kind 'H'.
    std::uint16_t GetHMarkCount() const;
};
