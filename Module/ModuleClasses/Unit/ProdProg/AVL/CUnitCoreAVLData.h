#pragma once
// AVL data: the approved-vendor lists that the feeders of the module name, each a list of part
// numbers that may stand in for one another, read from the AVL block's "AVL.INFORMATION" and
// resolved to part-number indexes by the part-data coordinator. One core per core index (job
// area x 2 + side); findings use the codes of group 0x40, are reported with the AVL name and
// loading goes on.
//
// Getters answer 1 with the value, or 0 with the status {code, 0} and the output untouched:
// kFault4006 no rows, kFault4007 a row outside the rows, kMsg4008 a member outside the row's members; a
// null output or status is the internal fault.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitRow.h"

#include <cstdint>

inline constexpr int kAVLNameSize = 64;
inline constexpr std::int16_t kAVLGroupMemberLimit = 150;  // an AVL of a feeder with a group-device name
inline constexpr std::int16_t kAVLMemberLimit = 10;
inline constexpr std::int32_t kAVLModuleMemberLimit = 150;  // members of all AVLs of a module

// One AVL: its name and members; the lists come from the program pool.
struct AVLRecord {
    char name[kAVLNameSize];         // empty while the row is free
    char (*memberNames)[kAVLNameSize];
    std::int16_t* memberIndexes;     // -1 until the coordinator resolves the name
    std::int16_t memberCount;
    std::int16_t memberLimit;
};

// A position in the members of all AVLs: row, then member.
struct AVLCursor {
    std::int16_t row = 0;
    std::int16_t column = 0;
};

class CUnitCorePartShape;

class CUnitCoreAVLData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg4009;
    static constexpr std::uint32_t kUnitCode = kMsg4009;
    static constexpr std::uint32_t kNoMemory = kFault4001;
    static constexpr std::uint32_t kBadRow = kFault4002;
    static constexpr std::uint32_t kMissingInfo = kMsg4003;
    static constexpr std::uint32_t kBadInfo = kMsg4004;
    static constexpr std::uint32_t kBadMember = kMsg4005;
    static constexpr std::uint32_t kNoData = kFault4006;
    static constexpr std::uint32_t kRowRange = kFault4007;
    static constexpr std::uint32_t kColumnRange = kMsg4008;
    static constexpr std::uint32_t kTooManyParts = kMsg400C;
    static constexpr std::uint32_t kInfoBufferSize = 9922;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreAVLData* GetInstance(int coreIndex);

    explicit CUnitCoreAVLData(int coreIndex) : BUnitCore("CUnitCoreAVLData", kErrBase, kUnitCode, coreIndex) {}

    // --- Loading, in the part-data coordinator's order ---------------------------------------
    // Gives the rows and lists back and forgets them and the counts.
    void ClearInsideData();
    // Takes `count` free rows (none for 0 or less); 0 with {kFault4001, 0} when there is no memory.
    int AllocAVLDataMono(std::int16_t count, ErrStatus* status);
    // The row of the name (a free row takes a new name and the member limit); any case names
    // one row. Without rows: 1 and no index. 0 with {kFault4002, 0} for an empty name or no row left.
    int SetAVLName(const char* name, std::int16_t limit, std::int16_t* index, ErrStatus* status);
    // Reads the members of a row from its AVL block's local data. 0 for a row outside the rows,
    // no memory, or a read that failed.
    int SetAVLData(std::int16_t row, std::uint32_t localData, ErrStatus* status);
    // The member at the cursor (64 characters), then the cursor moves on; 0 past the last member.
    int GetNextAVLPartNum(AVLCursor* cursor, char* value) const;
    // Sets the part-number index of a member; 0 with the getters' codes for a bad position.
    int SetAVLPartNumIndex(std::int16_t row, std::int16_t column, std::int16_t index, ErrStatus* status);
    // The running total of the members of the module's AVLs back to 0.
    void ClearAVLPartNumCnt();

    // --- Getters -------------------------------------------------------------------------------
    std::int16_t GetAVLDataCnt() const { return m_sAVLDataCnt; }
    int GetProgAVLName(std::int16_t row, char* value, ErrStatus* status);
    int GetPartNumDataCnt(std::int16_t row, std::int16_t* value, ErrStatus* status);
    int GetPartNumData(std::int16_t row, std::int16_t column, char* value, ErrStatus* status);
    // The part-number index of the first member named `name` (any case); 0 when none is.
    int GetAVLPartNumData(std::int16_t row, const char* name, std::int16_t* value, ErrStatus* status);
    // The part-number index of a member.
    int GetAVLPartNumDataByIdx(std::int16_t row, std::int16_t column, std::int16_t* value, ErrStatus* status);
    // The part-number indexes of a row and their count.
    int GetPartNumFirstIndexPointer(std::int16_t row, const std::int16_t** list, std::uint16_t* count,
                                    ErrStatus* status);
    // The largest shape height of the first `count` members (0 for none).
    int GetMaxPartHeightOfAVL(std::int16_t row, std::int16_t count, double* value, ErrStatus* status);

    // --- Sequence checks of the members (Check/ProdProg/AVL/AVLSequenceChecks.cpp) -------------------
    // Each of the first `count` members whose shape does the push sequence: kMsg400D (a1 AVL name,
    // a2 part number, a3 its shape name); before the first, while *headChecked is 0, the module's
    // push-head check, then *headChecked = 1. 0 when that check answers 0.
    int CheckPushSeqAVLData_Head(std::int16_t row, std::int16_t count, std::int32_t* headChecked, ErrStatus* status);
    // The same for the pin-transfer sequence (kMsg400E), without the head check; answers 1.
    int CheckPinTransSeqAVLData(std::int16_t row, std::int16_t count, ErrStatus* status);

    // --- The members against the feeder's own part (Check/ProdProg/AVL/AVLMatchCheck.cpp) ------------
    // Every member of the row: nozzle, diameters and wide-range sizes kMsg400A; the extent the head
    // type (6, 8, 17) and the nozzle's socket can pick kMsg400B; LCR check kMsg400F and its type
    // kMsg4010; with SpecialSpec14 the nozzle operation kMsg4012. 0 only when a getter of
    // the feeder nozzle's data fails.
    int IsMatchAVLData(std::int16_t headType, std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                       std::int16_t row, ErrStatus* status);

    // The setter of "AvlInfo" (row of AVLRows::kInformation): the members of the row.
    int PriSetAVLData(const UnitRow& item, const ItemRead& read, ErrStatus* status);

    // Read access for the tests.
    const AVLRecord* Rows() const { return m_pRows; }
    std::int16_t AVLPartNumCnt() const { return m_sAVLPartNumCnt; }

private:
    static constexpr std::int16_t kAnyColumn = INT16_MIN;
    // The getter check: rows, row, column (unless kAnyColumn), output and status.
    bool ChkParamRowCol(const char* func, std::int16_t row, std::int16_t column, const void* out,
                        ErrStatus* status) const;
    int PriSetAVLInfo(std::int16_t row, std::uint32_t localData, ErrStatus* status);
    int MakeAVLPartNumArea(std::int16_t row, const char* value, ErrStatus* status);
    // Scans the value and stores its members; the end state (5 to 8 end early, see the .cpp).
    int ParseAVLInfo(std::int16_t row, const char* value, ErrStatus* status);
    // 1 stored or reported; 0 for a position outside the row's lists.
    int PriSetPartNumData(std::int16_t row, std::int16_t member, const char* name, ErrStatus* status);
    // Reports the status with the AVL name (and a second text) and clears it; 1.
    int PriReport(std::int16_t row, const char* second, ErrStatus* status) const;
    int PriWalkSequenceMembers(std::int16_t row, std::int16_t count,
                               int (CUnitCorePartShape::*flag)(std::int16_t, std::uint8_t*, ErrStatus*),
                               std::uint32_t code, std::int32_t* headChecked, ErrStatus* status);

    AVLRecord* m_pRows = nullptr;
    std::int16_t m_sAVLDataCnt = 0;
    std::int16_t m_sAVLPartNumCnt = 0;  // members of all AVLs of the module
    char m_szInfo[kInfoBufferSize] = {};
};

// The item table of AVL.INFORMATION, ended by a row of id 0.
struct AVLRows {
    static const UnitRow kInformation[];
};
