// The part-information text of a shape and the permissible ranges of its record.
#include "ModuleClasses/Unit/ProdProg/PartShape/CoplanarityEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The record is initialised before it is handed out, and each caller owns its copy, so no parse
// sees what an earlier one wrote.
std::unique_ptr<CoplanarityEditorRecord> Fresh() {
    auto r = std::make_unique<CoplanarityEditorRecord>();
    InitCoplanarityEditorRecord(r.get());
    return r;
}

// The text is cut where the lists belong: a caller puts the cbn and ban counts with their entries
// between head and tail. The head sets ptp to 2, which decides whether a bbn list may follow.
const std::string kHead = "PIF,ptp,2,pch,1,psx,1000,psy,1000,cex,5,cey,5,cpx,1,cpy,1,cnx,0,cny,0,csx,0,csy,0,lsp,1";
const std::string kTail = ",cxy,0,ccp,1,tcd,0,dlv,1,lpw,0,agc,1,sx1,-500,sx2,0,sy1,10,sy2,9000,cbp,0,cbz,0";

TEST(CoplanarityEditor, ParsesInTheFixedOrder) {
    struct Case {
        std::string text;
        int answer;
    } cases[] = {
        {"", 1},
        {"PIF,ptp,2,pch,1", 0},
        {"pif,ptp,2", 0},
        {kHead + ",cbn,0,ban,0" + kTail, 1},
        {kHead + ",cbn,0,ban,0,bbn,0" + kTail, 0},  // no third list with ptp 2
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        EXPECT_EQ(ParsePartInfo(r.get(), 4, c.text.c_str()), c.answer) << c.text;
    }
    // A text that ends early answers 0 but keeps what was read up to there: ptp and pch are set,
    // and index 4 has become record number 5. With the lower-case head the record number stays 0.
    auto r = Fresh();
    EXPECT_EQ(ParsePartInfo(r.get(), 4, "PIF,ptp,2,pch,1"), 0);
    EXPECT_EQ(r->ptp, 2);
    EXPECT_EQ(r->pch, 1);
    EXPECT_EQ(r->recordNumber, 5);
    r = Fresh();
    EXPECT_EQ(ParsePartInfo(r.get(), 4, "pif,ptp,2"), 0);
    EXPECT_EQ(r->recordNumber, 0);
}

TEST(CoplanarityEditor, KeepsTheFirstFiftyListEntries) {
    // The count says 60 and 60 entries follow, so the last ten have to be read past without being
    // stored.
    std::string text = kHead + ",cbn,60";
    for (int n = 1; n <= 60; ++n)
        text += ",bx" + std::to_string(n) + "," + std::to_string(n % 10) + ",by" + std::to_string(n) + ",7";
    text += ",ban,0" + kTail;
    auto r = Fresh();
    ASSERT_EQ(ParsePartInfo(r.get(), 0, text.c_str()), 1);
    EXPECT_EQ(r->cbn, 60);
    // Entry n lies at index n - 1 with bx = n % 10, so index 48 holds entry 49 and its 9.
    EXPECT_EQ(r->first[48].bx, 9);
    EXPECT_EQ(r->first[49].by, 7);
    ASSERT_LE(text.size(), 1023u);
    EXPECT_EQ(r->sy2, 9000);
}

TEST(CoplanarityEditor, ChecksEachItemAgainstItsRange) {
    auto r = Fresh();
    ASSERT_EQ(ParsePartInfo(r.get(), 0, (kHead + ",cbn,0,ban,0" + kTail).c_str()), 1);
    struct Case {
        int item;
        int answer;
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {0, 0, 0, ""}, {33, 0, 0, ""}, {36, 2, 0x598A, "9000"}, {7, 0, 0, ""}, {22, 0, 0, ""}, {39, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Both outputs start with other values, so an item within its range must be seen to clear
        // them.
        std::uint32_t code = 1;
        char text[16] = "x";
        EXPECT_EQ(CheckPartInfoItem(r.get(), c.item, &code, text), c.answer) << c.item;
        EXPECT_EQ(code, c.code) << c.item;
        EXPECT_STREQ(text, c.text) << c.item;
    }
    // Items 7 and 22 passed on the record as parsed, so their answers below come from these
    // changes. For sx1, -500 passed and -501 answers 3, whereas the 9000 of sy2 answered 2.
    r->sx1 = -501;
    r->cnx = 2;
    r->cpx = 0;
    r->ptp = 1;
    r->bbn = 10;
    std::uint32_t code = 0;
    char text[16];
    EXPECT_EQ(CheckPartInfoItem(r.get(), 33, &code, text), 3);
    EXPECT_STREQ(text, "-501");
    EXPECT_EQ(CheckPartInfoItem(r.get(), 7, &code, text), 3);
    EXPECT_EQ(code, 0x5965u);
    EXPECT_EQ(CheckPartInfoItem(r.get(), 22, &code, text), 2);
    EXPECT_EQ(code, 0x5974u);
}

}  // namespace
