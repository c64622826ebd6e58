/*
 * Hands out the core object of an index and answers questions about its placement records, each
 * getter passing its own name, source line, record pointer, output and status to one shared
 * parameter check and returning that check's answer unchanged.
 */
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCorePlaceSeq* CUnitCorePlaceSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCorePlaceSeq, kCoreIndexes>::Get(coreIndex, "CUnitCorePlaceSeq");
}

int CUnitCorePlaceSeq::GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status) {
    // The total belongs to no single record, so neither index nor count is passed.
    return PriCheckProgParam("GetProgTotalPlaceSeq", __LINE__, m_pPlaceSeqRecords, value, status);
}

int CUnitCorePlaceSeq::GetProgToolKind(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    // Index and record count travel together as the last two arguments; the index is signed and
    // not tested here before the call.
    return PriCheckProgParam("GetProgToolKind", __LINE__, m_pPlaceSeqRecords, value, status, index, m_sPlaceSeqCount);
}

int CUnitCorePlaceSeq::GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederID", __LINE__, m_pPlaceSeqRecords, value, status, index, m_sPlaceSeqCount);
}

int CUnitCorePlaceSeq::GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    // The name is a plain literal, so renaming the method means changing this text by hand too.
    return PriCheckProgParam("GetProgUnitPosID", __LINE__, m_pPlaceSeqRecords, value, status, index, m_sPlaceSeqCount);
}

int CUnitCorePlaceSeq::GetProgFeederSubSlot(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederSubSlot", __LINE__, m_pPlaceSeqRecords, value, status, index,
                             m_sPlaceSeqCount);
}
