/*
 * Answers slot centres from two tables that are built at compile time and differ only in the
 * entries of machine type 1, revision 4. Both public functions pass their table and their own name
 * to one lookup, which checks the three indexes, traces a bad one under that name and otherwise
 * copies the entry out.
 */
#include "ModuleClasses/Unit/ProdProg/Shared/SlotCenterPos.h"

#include "platform/Trace.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kTypes = 4, kRevisions = 10, kPositions = 17;

struct Pos {
    double x, y;
};
using Column = std::array<Pos, kPositions>;  // one (type, revision): positions 0 to 16
using Table = std::array<Column, kTypes * kRevisions>;

// Machine type 1: position 0 and the three positions 4 to 6.
constexpr Column Type1(double x0, double y0, double y456) {
    Column c{};
    c[0] = {x0, y0};
    c[4] = c[5] = c[6] = {0, y456};
    return c;
}

// Machine type 2 (revisions 0 to 7) and machine type 3 revision 1.
constexpr Column Type2() {
    Column c{};
    c[0] = {-490250, -265000};
    c[1] = {-75000, -25000};
    c[2] = {-436250, -29000};
    c[3] = {-136250, -29000};
    c[4] = c[5] = c[6] = {0, -192000};
    c[7] = c[8] = {0, -31000};
    c[9] = {-86000, -25000};
    c[10] = {-227000, -25000};
    c[15] = {-436250, -29000};
    c[16] = {-136250, -29000};
    return c;
}

// Columns that are not assigned here stay all zero, and a lookup in them still answers 1 with X
// and Y 0. The VAdvance line must follow the loop that fills revision 4, because it replaces that
// column.
constexpr Table MakeTable(bool vadvance) {
    Table t{};
    auto at = [&t](int type, int rev) -> Column& { return t[type * kRevisions + rev]; };
    for (int rev : {0, 1, 2, 5, 8, 9}) at(1, rev) = Type1(-115250, -265000, -192000);
    for (int rev : {4, 6}) at(1, rev) = Type1(-114000, -265000, -192000);
    if (vadvance) at(1, 4) = Type1(-114000, -175000, -102000);
    for (int rev = 0; rev <= 7; ++rev) at(2, rev) = Type2();
    at(3, 1) = Type2();
    return t;
}

constexpr Table kTable = MakeTable(false);
constexpr Table kTableVAd = MakeTable(true);

int Lookup(const Table& table, const char* name, std::uint32_t type, std::int32_t rev, std::int32_t pos, double* x,
           double* y) {
    char text[64];
    if (type >= kTypes) {
        // The comma expression formats the name into text first and then passes text as the
        // argument.
        TracePrintf("%s %lu", (std::snprintf(text, sizeof text, "!!!!!%s MachineType", name), text),
                    static_cast<unsigned long>(type));
        return 0;
    }
    if (rev < 0 || rev >= kRevisions) {
        TracePrintf("%s %ld", (std::snprintf(text, sizeof text, "!!!!!%s ModuleRev", name), text),
                    static_cast<long>(rev));
        return 0;
    }
    if (pos < 0 || pos >= kPositions) {
        TracePrintf("%s %ld", (std::snprintf(text, sizeof text, "!!!!!%s UnitPosID", name), text),
                    static_cast<long>(pos));
        return 0;
    }
    // The table is flat with ten revisions per type, so type 2, revision 3 is column 23. The
    // checks above keep this index below 40.
    const Pos& p = table[type * kRevisions + rev][pos];
    if (x != nullptr) *x = p.x;
    if (y != nullptr) *y = p.y;
    return 1;
}

}  // namespace

int GetSlotCenterPos(std::uint32_t machineType, std::int32_t revision, std::int32_t unitPosId, double* x, double* y) {
    return Lookup(kTable, "GetSlotCenterPos", machineType, revision, unitPosId, x, y);
}

int GetSlotCenterPos_VAd(std::uint32_t machineType, std::int32_t revision, std::int32_t unitPosId, double* x,
                         double* y) {
    return Lookup(kTableVAd, "GetSlotCenterPos_VAd", machineType, revision, unitPosId, x, y);
}
