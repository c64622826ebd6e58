/*
 * Gives access to the core instances and answers queries about a module's feeders. Apart from
 * GetInstance and GetProgFeederDataIndex, the methods hand their name, source line, records
 * pointer, output pointer and status to PriCheckProgParam and return its answer unchanged. Queries
 * by feeder index also pass the index and the current feeder count. No method here reads a record
 * field or writes through an output pointer itself; GetProgFeederDataIndex sets the status
 * directly.
 */
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "platform/Trace.h"

// The index combines job area and side, so area 1 with side 0 is core 2. kCoreIndexes is part of
// the UnitInstances type, and the class name goes along as text.
CUnitCoreFeederData* CUnitCoreFeederData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreFeederData, kCoreIndexes>::Get(coreIndex, "CUnitCoreFeederData");
}

// The name is a hand-written literal, so it must be changed together with the method. __LINE__
// expands where it is written; moving the call into a shared helper would give every getter the
// same line.
int CUnitCoreFeederData::GetProgTotalPlaceSeq(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgTotalPlaceSeq", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgFeederCnt(std::uint16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederCnt", __LINE__, m_pFeederRecords, value, status);
}

// The output is a whole table owned by the caller, not a single value, but it takes the same route
// as the plain totals.
int CUnitCoreFeederData::GetProgGlueTrialUnitInfo(GlueTrialUnitTable* table, ErrStatus* status) {
    return PriCheckProgParam("GetProgGlueTrialUnitInfo", __LINE__, m_pFeederRecords, table, status);
}

int CUnitCoreFeederData::GetProgFluxUnitInfo(FluxUnitTable* table, ErrStatus* status) {
    return PriCheckProgParam("GetProgFluxUnitInfo", __LINE__, m_pFeederRecords, table, status);
}

int CUnitCoreFeederData::GetProgSegmentInfo(PrugFeederTable* table, ErrStatus* status) {
    return PriCheckProgParam("GetProgSegmentInfo", __LINE__, m_pFeederRecords, table, status);
}

int CUnitCoreFeederData::GetProgLCRCheckUnitInfo(LcrCheckUnitInfo* info, ErrStatus* status) {
    return PriCheckProgParam("GetProgLCRCheckUnitInfo", __LINE__, m_pFeederRecords, info, status);
}

// The index and m_sFeederCount go along as the last two arguments, the index first. Both are
// 16-bit, so the compiler would not notice a swap. With 12 feeders the indexes 0 to 11 name a
// record, the same range that PartNumIndexOf accepts.
int CUnitCoreFeederData::GetProgFdrSeqNum(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFdrSeqNum", __LINE__, m_pFeederRecords, value, status, index, m_sFeederCount);
}

int CUnitCoreFeederData::GetProgFeederID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederID", __LINE__, m_pFeederRecords, value, status, index, m_sFeederCount);
}

int CUnitCoreFeederData::GetProgUnitPosID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgUnitPosID", __LINE__, m_pFeederRecords, value, status, index, m_sFeederCount);
}

int CUnitCoreFeederData::GetProgFeederSubSlotID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederSubSlotID", __LINE__, m_pFeederRecords, value, status, index,
                             m_sFeederCount);
}

int CUnitCoreFeederData::GetProgFdrPrtNumIndex(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgFdrPrtNumIndex", __LINE__, m_pFeederRecords, value, status, index, m_sFeederCount);
}

// The three keys are, in order, unit position, FeederID and sub-slot. They are unnamed here and
// not passed on, so the answer does not depend on them. All three have the same type, so a caller
// that mixes up their order still compiles.
int CUnitCoreFeederData::GetProgFdrSeqNumByFdrID(std::int32_t, std::int32_t, std::int32_t, std::int32_t* value,
                                                 ErrStatus* status) {
    return PriCheckProgParam("GetProgFdrSeqNumByFdrID", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgFdrPrtNumIndexByFdrID(std::int32_t, std::int32_t, std::int32_t, std::int16_t* value,
                                                      ErrStatus* status) {
    return PriCheckProgParam("GetProgFdrPrtNumIndexByFdrID", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgFdrAVLDataIndexByFdrID(std::int32_t, std::int32_t, std::int32_t, std::int16_t* value,
                                                       ErrStatus* status) {
    return PriCheckProgParam("GetProgFdrAVLDataIndexByFdrID", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgFeederNameByFdrID(std::int32_t, std::int32_t, std::int32_t, char* value,
                                                  ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederNameByFdrID", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgTrayDirectionByFdrID(std::int32_t, std::int32_t, std::int32_t, std::int16_t* value,
                                                     ErrStatus* status) {
    return PriCheckProgParam("GetProgTrayDirectionByFdrID", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgFdrGroupDevNameByFdrID(std::int32_t, std::int32_t, std::int32_t, char* value,
                                                       ErrStatus* status) {
    return PriCheckProgParam("GetProgFdrGroupDevNameByFdrID", __LINE__, m_pFeederRecords, value, status);
}

// The output is 32 bits wide here, but 16 bits in GetProgTrayDirectionByFdrID and 8 bits in
// GetProgIsPinTransSeq. The caller's variable must have exactly the declared type.
int CUnitCoreFeederData::GetProgFeederRecogCodeByFdrID(std::int32_t, std::int32_t, std::int32_t, std::int32_t* value,
                                                       ErrStatus* status) {
    return PriCheckProgParam("GetProgFeederRecogCodeByFdrID", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgAVLName(std::int32_t, std::int32_t, std::int32_t, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgAVLName", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgPartNum(std::int32_t, std::int32_t, std::int32_t, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPartNum", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgBarcodeLabel(std::int32_t, std::int32_t, std::int32_t, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgBarcodeLabel", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgIsPinTransSeq(std::int32_t, std::int32_t, std::int32_t, std::int8_t* value,
                                              ErrStatus* status) {
    return PriCheckProgParam("GetProgIsPinTransSeq", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetProgPackType(std::int32_t, std::int32_t, std::int32_t, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgPackType", __LINE__, m_pFeederRecords, value, status);
}

int CUnitCoreFeederData::GetPartNumDataCnt(std::int32_t, std::int32_t, std::int32_t, std::int16_t* value,
                                           ErrStatus* status) {
    return PriCheckProgParam("GetPartNumDataCnt", __LINE__, m_pFeederRecords, value, status);
}

// The 16-bit parameter after the three keys is unnamed like them and does not reach the check, so
// it has no influence on the answer.
int CUnitCoreFeederData::GetPartNumData(std::int32_t, std::int32_t, std::int32_t, std::int16_t, char* value,
                                        ErrStatus* status) {
    return PriCheckProgParam("GetPartNumData", __LINE__, m_pFeederRecords, value, status);
}

// Only the pointer for the largest height is passed on. The second pointer is unnamed, so it is
// neither checked nor written here.
int CUnitCoreFeederData::GetSqueegeeHeightRange(double* largest, double*, ErrStatus* status) {
    return PriCheckProgParam("GetSqueegeeHeightRange", __LINE__, m_pFeederRecords, largest, status);
}

// Answers 0 on every call, without PriCheckProgParam and without looking at the records pointer.
// The output pointer is unnamed and stays untouched, so a caller must not use its variable after
// this answer. Side and position serve only the trace, whose label lists job area, side and
// position in the order of the arguments.
int CUnitCoreFeederData::GetProgFeederDataIndex(std::int16_t side, std::int16_t position, std::int32_t, std::int32_t,
                                                std::int16_t*, ErrStatus* status) {
    // No feeder record matches while no feeder data is loaded.
    TraceStrL3("Err:GetPrgFdrDataIdx:Ja,St,Slt", m_eOwnJobArea, side, position);
    // A null status is allowed here: the code is then dropped and the caller sees only the 0. Just
    // ErrCode is set; anything else in the status keeps its earlier value.
    if (status != nullptr) status->ErrCode = 0x5705;
    return 0;
}
