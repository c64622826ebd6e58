/*
 * Turns item numbers into the section and name that identify an entry of the TVR or mark data.
 * Shape and mark items sit in fixed tables whose row index is the item number, and the row's
 * section picks a suffix from a second table. Part-number items follow a regular layout instead,
 * so their names are built once from stems and an image number. The two index functions define
 * that layout, and the name builder goes through them.
 */
#include "Readers/VaTvrMarkItems.h"

#include <array>
#include <cstdio>

// The order must match VaTvrItem: TvrTopViewInfo is row 45 because sections 0 to 9 take rows 0 to
// 44, their empty closing rows included. Inserting or dropping a row shifts the number of every
// later item.
const VaItemRow TvrItemNameTable[kVaTvrItemCount] = {
    {0, "PTPFPBC"}, {0, "PTPSZBX"}, {0, "PTPSZBY"}, {0, "PTPTLBX"}, {0, "PTPTLBY"}, {0, ""},
    {1, "ElementInfo"}, {1, "PTPVIPL"}, {1, ""},
    {2, "PTPVIMZTX"}, {2, "PTPVIMZTY"}, {2, ""},
    {3, "PTPTLCL"}, {3, "PTPVILB"}, {3, "PTPVILCA"}, {3, ""},
    {4, "PENBLM"}, {4, "PTPCRPUX"}, {4, "PTPCRPUY"}, {4, ""},
    {5, "PTPVICVT"}, {5, "AreaSelectLighting"}, {5, "AreaSelectShutterSpeed"}, {5, "PTPVINOX"}, {5, "PTPVINOY"},
    {5, ""},
    {6, "PTPVIFPC"}, {6, "PTPVIFPL"}, {6, "PTPFPX1"}, {6, "PTPFPY1"}, {6, "PTPFPX2"}, {6, "PTPFPY2"},
    {6, "PTPFPALGforBtmMark"}, {6, "PTPFPALGforBump"}, {6, "PTPFPALG"}, {6, "PTPFPCGA"}, {6, ""},
    {7, "OddFormData"}, {7, ""},
    {8, "PartDataWizard"}, {8, ""},
    {9, "HighBrightness"}, {9, "LowBrightness"}, {9, "DoCheck"}, {9, ""},
    {10, "TvrTopViewInfo"}, {10, "TvrRecogPosX"}, {10, "TvrRecogPosY"}, {10, "TvrScanAreaX"},
    {10, "TvrScanAreaY"}, {10, "TvrShutterSpeed"}, {10, "TvrLightingColor"}, {10, "TvrLightingPattern"},
    {10, "TvrSkipMarkColor"}, {10, "TvrSkipMarkReadLevel"}, {10, "TvrSkipMarkPosX"}, {10, "TvrSkipMarkPosY"},
    {10, "TvrSkipMarkScanAreaX"}, {10, "TvrSkipMarkScanAreaY"}, {10, "TvrChkDirPosX"}, {10, "TvrChkDirPosY"},
    {10, "TvrChkDirScanAreaX"}, {10, "TvrChkDirScanAreaY"}, {10, "TvrDirectionMarkInfo"}, {10, ""},
};

// Indexed by the section field of a TvrItemNameTable row, so section 10 gives ".PROCESS.TVR".
const char* const kVaTvrSectionSuffix[kVaTvrSectionCount] = {
    ".INFORMATION.BODY", ".INFORMATION.LEAD", ".PROCESS.BODY",     ".PROCESS.LEAD",
    ".PROCESS.PROCESS",  ".PROCESS.VISION",   ".PROCESS.PINCHECK", ".PROCESS.VDE",
    ".PROCESS.PDW",      ".PROCESS.SOLDERPASTE", ".PROCESS.TVR",
};

namespace {

constexpr int kFirstImageItem = 2;
// Ten images of four items fill 2 to 41, the direction position takes 42 and 43, and the direction
// images run from 44 to 83.
constexpr int kFirstDirectionItem = 44;
constexpr int kDirectionPositionItem = 42;
constexpr const char* kImageStems[2][4] = {
    {"TopViewInfo", "TopViewInfoName", "TviScanAreaX", "TviScanAreaY"},
    {"DirectionMarkInfo", "DirectionMarkInfoName", "DmiScanAreaX", "DmiScanAreaY"},
};
constexpr const char* kPositionNames[2][2] = {{"PnTvrRecogPosX", "PnTvrRecogPosY"}, {"ChkDirPosX", "ChkDirPosY"}};

using PartNoNames = std::array<std::array<char, 32>, kVaTvrPartNoItemCount>;

// The array starts zeroed, so item 84, which no loop writes, stays the empty closing name. The
// longest name, "DirectionMarkInfoName10", has 23 characters and fits the 32-byte field.
PartNoNames MakePartNoNames() {
    PartNoNames names{};
    for (int direction = 0; direction < 2; ++direction) {
        for (int axis = 0; axis < 2; ++axis)
            std::snprintf(names[static_cast<std::size_t>(VaTvrPartNoPositionItem(direction != 0, axis))].data(), 32,
                          "%s", kPositionNames[direction][axis]);
        // Images count from 0 but their names from 1: image 2 with the third stem is item 2 + 8 +
        // 2 = 12, "TviScanAreaX3".
        for (int image = 0; image < kVaTvrImageCount; ++image)
            for (int which = 0; which < 4; ++which)
                std::snprintf(names[static_cast<std::size_t>(VaTvrPartNoImageItem(
                                        image, direction != 0, static_cast<VaTvrImageItem>(which)))]
                                  .data(),
                              32, "%s%d", kImageStems[direction][which], image + 1);
    }
    return names;
}

}  // namespace

const char* VaTvrPartNoItemName(int item) {
    // Built on the first call and kept for the life of the program, so the returned pointers stay
    // valid.
    static const PartNoNames names = MakePartNoNames();
    if (item < 0 || item >= kVaTvrPartNoItemCount) return nullptr;
    return names[static_cast<std::size_t>(item)].data();
}

// Only the image is checked; `which` must be 0 to 3, as 4 would already be the next image's first
// item.
int VaTvrPartNoImageItem(int image, bool direction, VaTvrImageItem which) {
    if (image < 0 || image >= kVaTvrImageCount) return -1;
    return (direction ? kFirstDirectionItem : kFirstImageItem) + 4 * image + which;
}

int VaTvrPartNoPositionItem(bool direction, int axis) { return (direction ? kDirectionPositionItem : 0) + axis; }

// The empty row 8 closes section 0 and counts as an item, which makes PartDataWizard number 9.
const VaItemRow MarkItemNameTable[kVaMarkItemCount] = {
    {0, "MarkPtn"},   {0, "GMKSIZA"},         {0, "GMKSIZB"},      {0, "MarkIsolation"},
    {0, "MarkReadLevel"}, {0, "MarkColor"},   {0, "MarkCenterColor"}, {0, "MarkScanArea"},
    {0, ""},          {1, "PartDataWizard"},  {1, ""},
};

const char* const kVaMarkSectionSuffix[kVaMarkSectionCount] = {".PROCESS", ".PDW"};
