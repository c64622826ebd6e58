/*
 * Hands out the mark sequence object of a core index and answers reads of its records. The getters
 * share one path: each passes its name, its line, the record block and the caller's output to
 * PriCheckProgParam and returns that answer. Reads of a single record add the index and
 * m_sMarkSeqCount, the records in use and not those loaded, so loading must have settled that
 * count first.
 */
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"

CUnitCoreMarkSeq* CUnitCoreMarkSeq::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreMarkSeq, kCoreIndexes>::Get(coreIndex, "CUnitCoreMarkSeq");
}

int CUnitCoreMarkSeq::GetProgTotalMarkSeq(std::uint16_t* value, ErrStatus* status) {
    // No index or bound is passed, as the total belongs to no single record.
    return PriCheckProgParam("GetProgTotalMarkSeq", __LINE__, m_pMarkSeqRecords, value, status);
}

int CUnitCoreMarkSeq::GetProgMarkType(std::int16_t index, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgMarkType", __LINE__, m_pMarkSeqRecords, value, status, index, m_sMarkSeqCount);
}

int CUnitCoreMarkSeq::GetProgBoardNum(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgBoardNum", __LINE__, m_pMarkSeqRecords, value, status, index, m_sMarkSeqCount);
}

int CUnitCoreMarkSeq::GetProgRef(std::int16_t index, char* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgRef", __LINE__, m_pMarkSeqRecords, value, status, index, m_sMarkSeqCount);
}

int CUnitCoreMarkSeq::GetProgMarkPosX(std::int16_t index, double* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgMarkPosX", __LINE__, m_pMarkSeqRecords, value, status, index, m_sMarkSeqCount);
}

int CUnitCoreMarkSeq::GetProgSeqID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgSeqID", __LINE__, m_pMarkSeqRecords, value, status, index, m_sMarkSeqCount);
}

int CUnitCoreMarkSeq::GetProgMarkClass(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return PriCheckProgParam("GetProgMarkClass", __LINE__, m_pMarkSeqRecords, value, status, index, m_sMarkSeqCount);
}
