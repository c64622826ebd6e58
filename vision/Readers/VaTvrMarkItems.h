#pragma once
// The item tables of the top-view (TVR) and mark readers: the items of a shape's TVR data (eleven
// sections under the qualifier), of a part number's "PARTNO.TVR" block (one section "TVR") and of
// a mark's block (two sections). An item number gives its section and name; an empty name ends a
// section's range.
#include <cstdint>

struct VaItemRow {
    std::int16_t section;
    const char* name;
};

// --- TVR data of a part shape ------------------------------------------------------------------
inline constexpr int kVaTvrSectionCount = 11;
inline constexpr int kVaTvrItemCount = 65;
extern const VaItemRow TvrItemNameTable[kVaTvrItemCount];
// The suffix of each section behind the qualifier, ".INFORMATION.BODY" first.
extern const char* const kVaTvrSectionSuffix[kVaTvrSectionCount];

// The item numbers the TVR readers read.
enum VaTvrItem : std::int16_t {
    kVaTvrBodySizeX = 1, kVaTvrBodySizeY = 2, kVaTvrBodySizeTolX = 3, kVaTvrBodySizeTolY = 4,
    kVaTvrTopViewInfo = 45, kVaTvrRecogPosX = 46, kVaTvrRecogPosY = 47, kVaTvrScanAreaX = 48, kVaTvrScanAreaY = 49,
    kVaTvrSkipMarkColor = 53, kVaTvrSkipMarkReadLevel = 54, kVaTvrSkipMarkPosX = 55, kVaTvrSkipMarkPosY = 56,
    kVaTvrSkipMarkScanAreaX = 57, kVaTvrSkipMarkScanAreaY = 58, kVaTvrChkDirPosX = 59, kVaTvrChkDirPosY = 60,
    kVaTvrChkDirScanAreaX = 61, kVaTvrChkDirScanAreaY = 62, kVaTvrDirectionMarkInfo = 63,
};

// --- TVR data of a part number -----------------------------------------------------------------
// Items 0 and 1 the pick-up position, then four items per image 1 to 10 ("TopViewInfo" n,
// "TopViewInfoName" n, "TviScanAreaX" n, "TviScanAreaY" n), 42 and 43 the direction-check
// position, four items per direction-check image ("DirectionMarkInfo" n, ...), 84 empty.
inline constexpr int kVaTvrPartNoItemCount = 85;
inline constexpr int kVaTvrImageCount = 10;
enum VaTvrImageItem : int { kVaTvrImageTemplate, kVaTvrImageName, kVaTvrImageScanAreaX, kVaTvrImageScanAreaY };
// The name of a part-number item; null outside 0 to 84.
const char* VaTvrPartNoItemName(int item);
// The item number of an image item (image 0 to 9, direction flag), or of the position item X
// (axis 0) or Y (axis 1); -1 for an image outside 0 to 9.
int VaTvrPartNoImageItem(int image, bool direction, VaTvrImageItem which);
int VaTvrPartNoPositionItem(bool direction, int axis);

// --- Mark data -----------------------------------------------------------------------------------
inline constexpr int kVaMarkSectionCount = 2;
inline constexpr int kVaMarkItemCount = 11;
extern const VaItemRow MarkItemNameTable[kVaMarkItemCount];
extern const char* const kVaMarkSectionSuffix[kVaMarkSectionCount];  // ".PROCESS", ".PDW"

enum VaMarkItem : std::int16_t {
    kVaMarkPtn = 0, kVaMarkSizeA = 1, kVaMarkSizeB = 2, kVaMarkIsolation = 3, kVaMarkReadLevel = 4,
    kVaMarkColor = 5, kVaMarkCenterColor = 6, kVaMarkScanArea = 7, kVaMarkPartDataWizard = 9,
};
