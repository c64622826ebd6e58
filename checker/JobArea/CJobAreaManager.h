#pragma once
// The job areas of a check run (one per production lane entry) and the area-level record
// defaults that data units of several subsystems share.
#include <cstdint>

class CJobAreaManager {
public:
    // The instance, made on first use in the object pool; null after the internal fault
    // 0xEB000B (sub-code 0x2101) when it cannot be made.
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

// The mark-group sequence record: its fields in order.
struct MarkGroupSeqRecord {
    std::int32_t ids[8];
    char text[128];
    std::int32_t value1;
    std::int16_t value2;
    double pos[2];
    std::int32_t value3;
    std::int32_t refs32[4];
    std::int16_t refs16[4];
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
