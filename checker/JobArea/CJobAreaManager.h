#pragma once
// The job areas of a check run (one per production lane entry) and the area-level record
// defaults that data units of several subsystems share.
#include <cstdint>

class CJobAreaManager {
public:
    // The instance, made on first use in the object pool; null after the internal fault
    // 0xEB000B (sub-code kFault2101) when it cannot be made.
    static CJobAreaManager* GetInstance();

    CJobAreaManager() = default;
    virtual ~CJobAreaManager() = default;

    int GetAreaCount() const { return kAreaCount; }
    // The area number at a list index (0 to 2); -1 outside the list.
    int GetArea(int listIndex) const;

private:
    static constexpr int kAreaCount = 3;
    static constexpr int kAreas[kAreaCount] = {0, 1, 2};
};

// True when the area, taken as an unsigned 16-bit number, is below 3.
bool IsValidJobArea(std::int32_t area);
// True for head types 301 and 305.
bool IsInspectionHeadA(std::int32_t headType);

// The mark-group sequence record: the marks read together in one camera view and the group's
// reference marks. Texts keep at most 31 characters.
struct MarkGroupSeqRecord {
    std::int32_t RefList[8];  // sequence IDs of the marks; -1 none
    char MainMark[32];
    char SubMark[32];
    char SubMark1[32];
    char SubMark2[32];
    std::int32_t SeqID;
    std::int16_t InsertOrder;
    double GroupPosX, GroupPosY;  // reading position on the panel, mm
    std::int32_t UseFlag;         // 1: the group reads at least one used mark
    std::int16_t MarkIndex[8];    // mark records of the used marks, packed from the first; -1 none
    std::int16_t RefMarkIndex[4];  // mark records of the reference marks; -1 none
};

// The adhesive-application record (one apply parameter set): its fields in order. Name and
// NeedleName keep at most 15 characters.
struct PaintDiameterRecord {
    char Name[32];
    double ValveOnTime;
    double ValveOffTime;
    double RodStroke;
    std::int32_t ValveDriveTimes;
    char NeedleName[32];
    double ApplyDiameter;
    std::int32_t Number;    // 300: no number given yet
    std::int16_t GlueMark;  // -1: no glue-mark kind
};

// Fill a record with its defaults (no record: nothing happens).
void InitMarkGroupSeqRecord(MarkGroupSeqRecord* record);
void InitPaintDiameterRecord(PaintDiameterRecord* record);
