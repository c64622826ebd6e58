/*
 * Maps the file kinds of a job image to their display names and to the node kind that decides
 * whether the parser reads a file's content.
 */
#include "jobimage/FileKinds.h"

namespace filekinds {
namespace {
// Indexed by kind - kFirst, so the order is fixed: an entry put in or taken out in the middle
// would shift the names of the kinds after it.
constexpr std::string_view kNames[kLast - kFirst + 1] = {
    "Part Number",                     // 4
    "Shape",                           // 5
    "Package",                         // 6
    "Mark",                            // 7
    "Board Location",                  // 8
    "Coordinate",                      // 9
    "Editor Setting",                  // 10
    "AVL",                             // 11
    "TopViewShape Data",               // 12
    "Panel Bitmap_TOP",                // 13
    "Panel Bitmap_BOTTOM",             // 14
    "Line Configuration_TOP",          // 15
    "Line Configuration_BOTTOM",       // 16
    "Machine Configuration_TOP",       // 17
    "Machine Configuration_BOTTOM",    // 18
    "Job Status_TOP",                  // 19
    "Job Status_BOTTOM",               // 20
    "Recipe_TOP",                      // 21
    "Recipe_BOTTOM",                   // 22
    "Pallet_TOP",                      // 23
    "Pallet_BOTTOM",                   // 24
    "Verify_TOP",                      // 25
    "Verify_BOTTOM",                   // 26
    "Reports_TOP",                     // 27
    "Reports_BOTTOM",                  // 28
    "Document_TOP",                    // 29
    "Document_BOTTOM",                 // 30
    "Group Device",                    // 31
};
}  // namespace

// An empty answer means an unknown kind; LookUpBlock then fails, and the parser makes up an
// "Unknown:" name.
std::string_view DisplayName(int kind) {
    if (kind < kFirst || kind > kLast) return {};
    return kNames[kind - kFirst];
}

// The parser goes into a file only when this answer equals CNode::kPlain and passes over the
// content of the others. Kind 5 gives 0, 13 gives 4, 22 gives 3, and 40, beyond the table, gives
// 5.
int NodeKind(int kind) {
    if (kind < kFirst || kind > kLast) return 5;
    if (kind == 13 || kind == 14) return 4;
    if ((kind >= 21 && kind <= 24) || kind == 27 || kind == 28) return 3;
    return 0;
}

}  // namespace filekinds
