// Error setters, evaluators and getter parameter checks of the unit and coordinator bases.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "UnitTestSupport.h"

namespace {

// The smallest unit that can be made. Its name heads the traced lines, 0x5C05 is the code set for
// job API errors and unexpected read results, and 0x5C99 the one for a null data object.
class Unit : public BUnitProdProg {
public:
    Unit() : BUnitProdProg("CUnitCoreEvaluator", 0x5C05, 0x5C99) {}
    void InitPerJob() override {}
};

// The coordinator's evaluators below get their finding codes as arguments of each call, where the
// unit falls back on those of its constructor.
class Coordinator : public BCooProdProg {
public:
    Coordinator() : BCooProdProg("CCooCoreEvaluator", 0) {}
    void InitPerJob() override {}
};

using Evaluators = unittest::UnitFixture;

// The checker has no machine-side registration: the word of the object mark and any class number is 0.
TEST(UnitHeader, TheRegistrationWordIsZero) {
    class Numbered : public BUnitProdProg {
    public:
        // A class number is given here, so the zero word cannot come from leaving it out.
        Numbered() : BUnitProdProg("CUnitCoreNumbered", 0x5C05, 0x5C99, 120) {}
        void InitPerJob() override {}
    };
    EXPECT_EQ(Numbered().ClassWord(), 0);
    EXPECT_EQ(ReturnZero(BUnitProdProg::kObjectMark, 177), 0);
}

TEST_F(Evaluators, ErrorSettersReplaceOrKeepTheCodeAndCutTheirLines) {
    Unit u;
    // The sub code is set beforehand to show that SetError replaces the error code alone. The
    // first traced line is cut at 30 characters: six for the exclamation marks and the space, then
    // 24 of the function name.
    st = {0x1111, 0x22};
    u.SetError("AVeryLongFunctionNameOfMoreThanThirtyChars", 7, 0x5C10, 3, &st);
    EXPECT_EQ(st.ErrCode, 0x5C10u);
    EXPECT_EQ(st.SubErrCode, 0x22u);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"!!!!! AVeryLongFunctionNameOfM", "CUnitCoreEvaluator [7]", "Value Range Error",
                                        "  ErrCode   = 00005c10", "  SubErrCode= 00000022"}));
    // A code of 0 keeps the pending one, so text can be added to an error without losing its code.
    u.SetErrorWithText("F", 1, 0, "text", &st);
    EXPECT_EQ(st.ErrCode, 0x5C10u);
    st = {97, 0};
    const ErrStatus call{0xD2, 5};
    // The status takes the unit's own 0x5C05 in place of 97, and the failed call's error code 0xD2
    // becomes the sub code. The call's sub code 5 is dropped.
    u.SetJobApiError("ZibJobLocalOpenSection", 3, &st, &call);
    EXPECT_EQ(st.ErrCode, 0x5C05u);
    EXPECT_EQ(st.SubErrCode, 0xD2u);
}

TEST_F(Evaluators, FunctionNamesAreCutBeforePrgNG) {
    Unit u;
    st = {0x5C20, 0};
    // Of the 26 letters the first 24 stay, up to X. The pending status becomes one finding and is
    // then cleared, so the next step starts without an error.
    EXPECT_EQ(u.ReportPrgNG("ABCDEFGHIJKLMNOPQRSTUVWXYZ", &st), 1);
    EXPECT_TRUE(Traced("ABCDEFGHIJKLMNOPQRSTUVWX PrgNG"));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x5C20u);
    EXPECT_EQ(st.ErrCode, 0u);
}

TEST_F(Evaluators, ItemReadResults) {
    Unit u;
    // For an optional item 97 and 206 mean absent: the value is emptied and the caller goes on. A
    // mandatory item with 97 is reported under its own code, and 212 under the unit's code whether
    // mandatory or not; both ask the caller to skip.
    struct Case {
        std::uint32_t status;
        bool mandatory;
        int skip;
        std::size_t reports;
        std::uint32_t code;
    } cases[] = {
        {97, false, 0, 0, 0},       {206, false, 0, 0, 0},     {97, true, 1, 1, 0x5C30},
        {212, false, 1, 1, 0x5C05}, {212, true, 1, 1, 0x5C05},
    };
    // The section's evaluation of a failed read (with its own road for an absent optional item)
    // answers as the unit's evaluator does.
    CUnitSection section(u, 1, 3, "PriLoad", CUnitSection::kValueSize, 5);
    for (const Case& c : cases)
        for (const bool bySection : {false, true}) {
            SCOPED_TRACE(std::to_string(c.status) + (bySection ? " section" : " unit"));
            findings.clear();
            Mark();
            st = {c.status, 0};
            // The old text tells an emptied value from an untouched one, and skip starts at 1 so
            // that a 0 must have been written.
            char value[8] = "old";
            int skip = 1;
            if (bySection)
                skip = section.EvaluateRead("Item", value, c.mandatory, 0x5C30, &st) ? 0 : 1;
            else
                EXPECT_EQ(u.ChkGetItemResult("PriLoad", 5, "Item", 0x5C30, value, &skip, &st, c.mandatory), 1);
            EXPECT_EQ(skip, c.skip);
            ASSERT_EQ(findings.size(), c.reports);
            if (c.reports) {
                EXPECT_EQ(findings[0].code, c.code);
                EXPECT_TRUE(Traced("CUnitCoreEvaluator [5]"));
            }
            EXPECT_STREQ(value, c.skip ? "old" : "");
            EXPECT_EQ(st.ErrCode, 0u);
        }
}

TEST_F(Evaluators, CloseResultsReportOnlyWithoutPendingFinding) {
    Unit u;
    const ErrStatus call{198, 0};
    // An error is already pending, so the failed close answers 0 and adds no finding that would
    // hide the first cause. With a clear status the same close is reported, its 198 as the sub
    // code.
    st = {0x5C21, 0};
    EXPECT_EQ(u.ChkCloseSectionResult("PriLoad", 1, &st, &call), 0);
    EXPECT_TRUE(findings.empty());
    st = {0, 0};
    EXPECT_EQ(u.ChkCloseSectionResult("PriLoad", 1, &st, &call), 1);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, 0x5C05u);
    EXPECT_EQ(findings[0].sub, 198u);

    Coordinator c;
    findings.clear();
    // The coordinator keeps the same rule: with 0x2110 pending, the close code 0x2111 is not
    // reported.
    st = {0x2110, 0};
    EXPECT_EQ(c.ChkCloseDataResult("Create", 1, 0x2111, &st, &call), 0);
    EXPECT_TRUE(findings.empty());
}

TEST_F(Evaluators, CoordinatorBlockReads) {
    Coordinator c;
    // 193 is the quiet end of a block read: it leaves a trace line and a cleared status, but no
    // finding.
    st = {193, 0};
    EXPECT_EQ(c.ChkReadBlockResult(false, "CreatePartData", 1, 0x2130, 0x2131, 0, nullptr, &st), 1);
    EXPECT_TRUE(Traced("CreatePartData NoDt"));
    EXPECT_EQ(st.ErrCode, 0u);
    EXPECT_TRUE(findings.empty());
    // 97 selects the first of the two codes and carries the argument texts along. The 22 further
    // down selects the second and is kept as its sub code.
    st = {97, 0};
    const char* args[] = {"PN", "PN"};
    EXPECT_EQ(c.ChkReadBlockResult(true, "CreatePartData", 1, 0x2130, 0x2131, 2, args, &st), 1);
    st = {22, 0};
    EXPECT_EQ(c.ChkCreateDataResult(true, "CreatePartData", 1, 0x2130, 0x2131, 0, nullptr, &st), 1);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].code, 0x2130u);
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"PN", "PN"}));
    EXPECT_EQ(findings[1].code, 0x2131u);
    EXPECT_EQ(findings[1].sub, 22u);
    std::int32_t count = 0;
    EXPECT_EQ(c.CountAvailablePositions(&count, nullptr, &st), 1);
    EXPECT_EQ(count, 2);
}

TEST_F(Evaluators, GetterParameterCheck) {
    Unit u;
    int area = 0, out = 0;
    // The last two arguments are an index and its bound: 2 of 3 passes, while 3 of 3 below is out
    // of range. Calls without them check the pointers alone.
    EXPECT_EQ(u.PriCheckProgParam("GetProgX", 1, &area, &out, &st, 2, 3), 1);
    EXPECT_EQ(u.PriCheckProgParam("GetProgX", 1, &area, nullptr, &st), 0);
    EXPECT_TRUE(Traced("****** Null Error ******"));
    EXPECT_EQ(u.PriCheckProgParam("GetProgX", 1, nullptr, &out, &st), 0);
    EXPECT_EQ(st.ErrCode, 0x5C99u);
    EXPECT_TRUE(Traced("Null Data Object"));
    st = {0, 0};
    EXPECT_EQ(u.PriCheckProgParam("GetProgX", 1, &area, &out, &st, 3, 3), 0);
    EXPECT_TRUE(Traced("Index Range Error"));
}

}  // namespace
