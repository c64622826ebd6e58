#pragma once
// The per-area facade of the feeder data: forwards to the core of its job area and selected side.
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitFacade.h"

#include <cstdint>

class CUnitFeederData : public TUnitFacade<CUnitFeederData, CUnitCoreFeederData> {
public:
    static constexpr const char* kClassName = "CUnitFeederData";

    using TUnitFacade::TUnitFacade;

    // Forwarded to the core; answers 1 or 0.
    int GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status);
    int GetProgFeederCnt(std::uint16_t* value, ErrStatus* status);
    int GetProgGlueTrialUnitInfo(GlueTrialUnitTable* table, ErrStatus* status);
    int GetProgFluxUnitInfo(FluxUnitTable* table, ErrStatus* status);
    int GetProgSegmentInfo(PrugFeederTable* table, ErrStatus* status);
    int GetProgLCRCheckUnitInfo(LcrCheckUnitInfo* info, ErrStatus* status);
    int GetProgFeederDataIndex(std::int16_t side, std::int16_t position, std::int32_t unitPosId, std::int32_t subSlot,
                               std::int16_t* index, ErrStatus* status);
    int GetProgFdrSeqNum(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgFeederSubSlotID(std::int16_t index, std::int32_t* value, ErrStatus* status);
    int GetProgFdrPrtNumIndex(std::int16_t index, std::int16_t* value, ErrStatus* status);
    int GetProgFdrSeqNumByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                std::int32_t* value, ErrStatus* status);
    int GetProgFdrPrtNumIndexByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                     std::int16_t* value, ErrStatus* status);
    int GetProgFeederNameByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                                 ErrStatus* status);
    int GetProgTrayDirectionByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                    std::int16_t* value, ErrStatus* status);
    int GetProgFdrGroupDevNameByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                                      ErrStatus* status);
    int GetProgFeederRecogCodeByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                      std::int32_t* value, ErrStatus* status);
    int GetProgAVLName(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                       ErrStatus* status);
    int GetPartNumDataCnt(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, std::int16_t* value,
                          ErrStatus* status);
    int GetPartNumData(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, std::int16_t entry,
                       char* value, ErrStatus* status);
    int GetProgPartNum(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                       ErrStatus* status);
    int GetProgBarcodeLabel(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                            ErrStatus* status);
    int GetProgIsPinTransSeq(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, std::int8_t* value,
                             ErrStatus* status);
    int GetProgPackType(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                        ErrStatus* status);

    // Largest and smallest squeegee height of the flux-dipping shapes; as the core.
    int GetSqueegeeHeightRange(double* largest, double* smallest, ErrStatus* status);
};
