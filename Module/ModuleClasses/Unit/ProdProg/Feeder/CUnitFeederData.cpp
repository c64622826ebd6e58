#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitFeederData.h"

int CUnitFeederData::GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgTotalPlaceSeq, value, status);
}

int CUnitFeederData::GetProgFeederCnt(std::uint16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFeederCnt, value, status);
}

int CUnitFeederData::GetProgGlueTrialUnitInfo(GlueTrialUnitTable* table, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgGlueTrialUnitInfo, table, status);
}

int CUnitFeederData::GetProgFluxUnitInfo(FluxUnitTable* table, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFluxUnitInfo, table, status);
}

int CUnitFeederData::GetProgSegmentInfo(PrugFeederTable* table, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgSegmentInfo, table, status);
}

int CUnitFeederData::GetProgLCRCheckUnitInfo(LcrCheckUnitInfo* info, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgLCRCheckUnitInfo, info, status);
}

int CUnitFeederData::GetProgFeederDataIndex(std::int16_t side, std::int16_t position, std::int32_t unitPosId,
                                            std::int32_t subSlot, std::int16_t* index, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFeederDataIndex, side, position, unitPosId, subSlot, index, status);
}

int CUnitFeederData::GetProgFdrSeqNum(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFdrSeqNum, index, value, status);
}

int CUnitFeederData::GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFeederID, index, value, status);
}

int CUnitFeederData::GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgUnitPosID, index, value, status);
}

int CUnitFeederData::GetProgFeederSubSlotID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFeederSubSlotID, index, value, status);
}

int CUnitFeederData::GetProgFdrPrtNumIndex(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFdrPrtNumIndex, index, value, status);
}

int CUnitFeederData::GetProgFdrSeqNumByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                             std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFdrSeqNumByFdrID, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgFdrPrtNumIndexByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                                  std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFdrPrtNumIndexByFdrID, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgFeederNameByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                              char* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFeederNameByFdrID, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgTrayDirectionByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                                 std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgTrayDirectionByFdrID, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgFdrGroupDevNameByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                                   char* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFdrGroupDevNameByFdrID, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgFeederRecogCodeByFdrID(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                                   std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgFeederRecogCodeByFdrID, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgAVLName(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                                    ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgAVLName, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetPartNumDataCnt(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                       std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetPartNumDataCnt, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetPartNumData(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                    std::int16_t entry, char* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetPartNumData, unitPosId, feederId, subSlot, entry, value, status);
}

int CUnitFeederData::GetProgPartNum(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                                    ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgPartNum, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgBarcodeLabel(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                         char* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgBarcodeLabel, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgIsPinTransSeq(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                          std::int8_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgIsPinTransSeq, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetProgPackType(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value,
                                     ErrStatus* status) {
    return Forward(&CUnitCoreFeederData::GetProgPackType, unitPosId, feederId, subSlot, value, status);
}

int CUnitFeederData::GetSqueegeeHeightRange(double* largest, double* smallest, ErrStatus* status) {
    return ForwardAs(0, &CUnitCoreFeederData::GetSqueegeeHeightRange, largest, smallest, status);
}
