/*
 * Each indexed getter, and the record count, hands Forward a pointer to the matching core member
 * function together with the caller's own pointers, so this layer neither checks an index nor
 * changes a value. GetHMarkCount takes the other route: it asks SelectedCore itself, as it has no
 * status to fill and answers the count directly.
 */
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"

int CUnitMarkSeq::GetProgMarkType(std::int16_t index, char* value, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgMarkType, index, value, status);
}

int CUnitMarkSeq::GetProgBoardNum(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgBoardNum, index, value, status);
}

int CUnitMarkSeq::GetProgRef(std::int16_t index, char* value, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgRef, index, value, status);
}

int CUnitMarkSeq::GetProgMarkPosX(std::int16_t index, double* value, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgMarkPosX, index, value, status);
}

int CUnitMarkSeq::GetProgMarkPosY(std::int16_t index, double* value, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgMarkPosY, index, value, status);
}

int CUnitMarkSeq::GetProgSeqID(std::int16_t index, std::int32_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgSeqID, index, value, status);
}

int CUnitMarkSeq::GetProgMarkClass(std::int16_t index, std::int16_t* value, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgMarkClass, index, value, status);
}

int CUnitMarkSeq::GetProgMarkSeqCount(std::uint16_t* count, ErrStatus* status) {
    return Forward(&CUnitCoreMarkSeq::GetProgTotalMarkSeq, count, status);
}

// Answers 0 both when no core is selected and when the core counts no such marks, so a caller
// can't tell the two apart here. The sum is made in int and then narrowed to 16 bits.
std::uint16_t CUnitMarkSeq::GetHMarkCount() const {
    const CUnitCoreMarkSeq* core = SelectedCore();
    return core != nullptr ? static_cast<std::uint16_t>(core->GetHMarkCount1() + core->GetHMarkCount2()) : 0;
}
