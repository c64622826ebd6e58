// The sequence checks of an AVL's members: members whose shapes do the push sequence or the
// pin-transfer sequence, which an AVL cannot carry.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Unit/ProdProg/AVL/CUnitCoreAVLData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"
#include "platform/Trace.h"

namespace {
// Finds the members of an AVL row whose shape has a given sequence flag set and reports each of
// them. Both public checks hand their flag getter and message code to PriWalkSequenceMembers,
// which resolves member to part to shape and tests the flag. The push check also has the module's
// head checked once, at the first flagged member, while the pin-transfer check leaves that out.
constexpr std::uint32_t kPushSeqMember = kMsg400D;
constexpr std::uint32_t kPinTransSeqMember = kMsg400E;
}  // namespace

// The flag getter comes in as a member pointer so that one loop serves both sequences. Returns 0
// only when the head check stops the walk; reported members still give 1.
int CUnitCoreAVLData::PriWalkSequenceMembers(std::int16_t row, std::int16_t count,
                                             int (CUnitCorePartShape::*flag)(std::int16_t, std::uint8_t*, ErrStatus*),
                                             std::uint32_t code, std::int32_t* headChecked, ErrStatus* status) {
    CUnitCorePartNum* parts = CUnitCorePartNum::GetInstance(m_eOwnJobArea);
    CUnitCorePartShape* shapes = CUnitCorePartShape::GetInstance(m_eOwnJobArea);
    if (parts == nullptr || shapes == nullptr) return 1;
    char avlName[kAVLNameSize] = {};
    ErrStatus own{0, 0};
    GetProgAVLName(row, avlName, &own);
    for (std::int16_t column = 0; column < count; ++column) {
        std::int16_t part = -1, shape = -1;
        std::uint8_t on = 0;
        own = {0, 0};
        // The order matters, as each lookup needs the index that the one before it delivered. A
        // member that fails any step, or whose flag is not 1, is skipped silently.
        if (!GetAVLPartNumDataByIdx(row, column, &part, &own) || !parts->GetProgPartShapeIdx(part, &shape, &own) ||
            !(shapes->*flag)(shape, &on, &own) || on != 1)
            continue;
        // The head is checked only once a flagged member turns up, so rows without one never need
        // it. A caller that passes the same counter for several rows gets one successful check for
        // all of them.
        if (headChecked != nullptr && *headChecked == 0) {
            CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
            if (module == nullptr || !CheckPushHeadType(*module, status)) {
                Trace("!!!!! CheckPushSeqAVLData_Head");
                return 0;
            }
            *headChecked = 1;
        }
        char partNum[kAVLNameSize] = {}, shapeName[kAVLNameSize] = {};
        parts->GetProgPartNum(part, partNum, &own);
        parts->GetProgShapName(part, shapeName, &own);
        const char* args[] = {avlName, partNum, shapeName};
        *status = {code, 0};
        ReportCheckError(3, args, status);
    }
    return 1;
}

int CUnitCoreAVLData::CheckPushSeqAVLData_Head(std::int16_t row, std::int16_t count, std::int32_t* headChecked,
                                                ErrStatus* status) {
    // Stands in when the caller keeps no counter, so that the head check still runs, once for this
    // row.
    std::int32_t own = 0;
    return PriWalkSequenceMembers(row, count, &CUnitCorePartShape::GetProgIsPushSeq, kPushSeqMember,
                                  headChecked != nullptr ? headChecked : &own, status);
}

int CUnitCoreAVLData::CheckPinTransSeqAVLData(std::int16_t row, std::int16_t count, ErrStatus* status) {
    // The null counter switches the head check off, and without it the walk can return only 1, so
    // its result is not needed.
    PriWalkSequenceMembers(row, count, &CUnitCorePartShape::GetProgDoPinTransSeq, kPinTransSeqMember, nullptr, status);
    return 1;
}
