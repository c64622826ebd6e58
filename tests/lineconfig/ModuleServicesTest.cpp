// The module revision predicates and the shared module-check services: holders per head type,
// model codes, the paired module's logical number and the panel-edge protrusion amounts.
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "UnitTestSupport.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Every predicate is asked for all revisions from -2 to 60, not only for its members, so a wrongly
// added revision fails as well as a missing one. The range takes in the list end mark -1 and the
// highest member, 49, with its neighbours.
TEST(ModuleRevision, PredicatesAnswerForTheirListsOnly) {
    struct Row {
        const char* name;
        int (*predicate)(std::int16_t);
        std::vector<std::int16_t> members;
    } rows[] = {
        {"01", IsModuleRevision01, {0, 1}},
        {"234", IsModuleRevision234, {2, 3, 4}},
        {"56789", IsModuleRevision56789, {5, 6, 7, 8, 9, 49}},
        {"46", IsModuleRevision46, {4, 6}},
        {"1", IsModuleRevision1, {1}},
        {"3", IsModuleRevision3, {3}},
        {"7", IsModuleRevision7, {7}},
        {"8", IsModuleRevision8, {8}},
        {"9", IsModuleRevision9, {9}},
        {"89", IsModuleRevision89, {8, 9}},
        {"2456", IsModuleRevision2456, {2, 4, 5, 6}},
        {"125789", IsModuleRevision125789, {1, 2, 5, 7, 8, 9}},
        {"257", IsModuleRevision257, {2, 5, 7}},
        {"49", IsModuleRevision49, {49}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (std::int16_t rev = -2; rev <= 60; ++rev) {
            const bool member = std::find(r.members.begin(), r.members.end(), rev) != r.members.end();
            // The answer must be exactly 1 or 0, not just any non-zero value.
            EXPECT_EQ(r.predicate(rev), member ? 1 : 0) << rev;
        }
    }
}

TEST(ModuleRevision, ListsEndAtMinusOneOrAfterThirteenEntries) {
    // Fourteen entries without an end mark: 22 is the thirteenth, 23 the fourteenth. The limit of
    // thirteen ends the search here.
    const std::int16_t full[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    EXPECT_EQ(IsRevisionInList(22, full), 1);  // the thirteenth entry is compared
    EXPECT_EQ(IsRevisionInList(23, full), 0);  // the fourteenth never is
    // The 5 stands behind the end mark and is not reached. The mark itself is no member either, so
    // asking for -1 gives 0.
    const std::int16_t ended[] = {4, -1, 5};
    EXPECT_EQ(IsRevisionInList(5, ended), 0);
    EXPECT_EQ(IsRevisionInList(-1, ended), 0);
    EXPECT_EQ(IsRevisionInList(4, nullptr), 0);
}

// For the heads in the first table the count is checked with tool value 1; heads not known to the
// function give 0.
TEST(ModuleServices, HoldersPerHeadType) {
    struct Row {
        std::int16_t holders;
        std::initializer_list<std::int16_t> heads;
    } rows[] = {
        {12, {1, 7, 9, 12, 21, 26}}, {8, {2, 13}},         {4, {3, 5, 10, 11, 18, 19}},
        {2, {8, 17}},                {24, {15}},           {1, {4, 6, 16, 27}},
        {0, {0, 14, 22, 23, 101, 102, 201, 301, 999}},
    };
    for (const Row& r : rows)
        for (std::int16_t head : r.heads) EXPECT_EQ(GetHeadNozzleCount(head, 1), r.holders) << head;
    // Head, tool value, holders. For heads 20 and 25 the tool value decides: head 20 has 1, 4 or
    // 12 holders for the values 1, 2 and 3. A value outside these, such as 0 or 4, gives 0.
    const int byTool[][3] = {{20, 1, 1}, {20, 2, 4}, {20, 3, 12}, {20, 0, 0}, {25, 3, 12}, {25, 4, 0}};
    for (const auto& t : byTool)
        EXPECT_EQ(GetHeadNozzleCount(static_cast<std::int16_t>(t[0]), static_cast<std::int16_t>(t[1])), t[2])
            << t[0] << "/" << t[1];
}

TEST(ModuleServices, ModelCodeOfFamilyAndRevision) {
    // Family, revision, code. The same revision gives neighbouring codes in both families:
    // revision 4 is 501 in family 1 and 502 in family 2. A revision without a code of its own
    // falls back to the family number (1/3 gives 1, 2/8 gives 2), and families 0 and 3 give 0.
    const int rows[][3] = {
        {1, 1, 101},  {1, 2, 201},  {1, 4, 501},  {1, 5, 601},  {1, 6, 701}, {1, 8, 1201}, {1, 9, 1301},
        {1, 3, 1},    {1, 49, 1},   {2, 1, 102},  {2, 2, 202},  {2, 3, 302}, {2, 4, 502},  {2, 5, 602},
        {2, 6, 702},  {2, 7, 902},  {2, 49, 232}, {2, 8, 2},    {3, 1, 0},   {0, 4, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ModuleModelCode(static_cast<std::int16_t>(r[0]), static_cast<std::int16_t>(r[1])), r[2])
            << r[0] << "/" << r[1];
}

TEST(ModuleServices, PairedModuleLogicalNumber) {
    // Pair values 2 and 3 point to opposite neighbours, and the board flow swaps them: for module
    // 3, value 3 gives 4 at flow 0 but 2 at flow 1. In the last row, pair value 1 with flow 7
    // gives the lower neighbour of module 5.
    const int rows[][4] = {  // module, pair value, board flow, logical number
        {3, 3, 0, 4}, {3, 3, 1, 2}, {3, 2, 0, 2}, {3, 2, 1, 4}, {5, 1, 7, 4},
    };
    for (const auto& r : rows) EXPECT_EQ(FellowsLogical(r[0], r[1], r[2]), r[3]) << r[0] << "/" << r[1] << "/" << r[2];
}

class PnlEdgeProtrusion : public unittest::UnitFixture {};

TEST_F(PnlEdgeProtrusion, KeepsTheLargestSinceTheLastZero) {
    CPnlEdgeProtrusion* p = CPnlEdgeProtrusion::Of(4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(CPnlEdgeProtrusion::Of(6), nullptr);
    // Start from zero, whatever was set before; the Clear at the end leaves nothing for later
    // users of the object.
    p->Clear();
    // The sides are kept apart, and a 0 resets its own side only. After 5/0, setting 4/2 keeps the
    // larger 5 on the left but takes 2 on the right. Then 0/9 resets the left, so that the
    // following 2 counts again, while the right rises to 9.
    const int steps[][4] = {  // set left, right; then left, right
        {3, 7, 3, 7}, {5, 0, 5, 0}, {4, 2, 5, 2}, {0, 9, 0, 9}, {2, 9, 2, 9},
    };
    for (const auto& s : steps) {
        p->Set(s[0], s[1]);
        std::int32_t left = -1, right = -1;
        p->Get(&left, &right);
        EXPECT_EQ(left, s[2]) << s[0] << "," << s[1];
        EXPECT_EQ(right, s[3]) << s[0] << "," << s[1];
    }
    // The trace gives the new value, then the one it replaces; both lines come from the second
    // step, where 3/7 becomes 5/0.
    EXPECT_TRUE(Traced("SetPnlEdgeProtrusionL 5 3"));
    EXPECT_TRUE(Traced("SetPnlEdgeProtrusionR 0 7"));
    p->Clear();
}

}  // namespace
