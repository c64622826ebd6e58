// The vision-data field checks and the sequence checks: each row calls one member and gives the
// finding it must hand to the relay (none, or code, severity, texts and layout) and the status.
#include "Checks/VaFieldChecks.h"
#include "Checks/VaSequenceChecks.h"
#include "VaFindingCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vafind::Capture;
using vafind::Finding;

// Drives the vision-data checks with values at and around their limits and compares what they hand
// to the relay with what they leave in the status. The fixture points the relay at its own
// interface object and at Capture, which appends to a findings list shared by the whole program.
// Tests either pass rows to RunRows or loop over their own cases, and both clear that list before
// a call, since the findings are read from index 0. The later tests cover sequence texts, whose
// step names are cut from angle brackets, and the exposure and lighting that go with them.
class FieldChecks : public ::testing::Test {
protected:
    void SetUp() override {
        vafind::Findings().clear();
        SetVisionRelay(&dataCheck, &Capture);
    }
    // The relay was given the address of a fixture member, so it must be dropped before the
    // fixture is destroyed.
    void TearDown() override { SetVisionRelay(nullptr, nullptr); }
    // GoogleTest builds a new fixture for each test, so an error count cannot carry over from one
    // test to the next.
    testengine::InterfaceObject dataCheck;
};

// One call and its expected outcome. The status and the finding are described separately because a
// member can set the status and still report nothing: "body x flag 2" has `reports` false but n
// 0x004.
struct Row {
    const char* what;
    // Takes the status from RunRows, so that each row starts from the same known words; the other
    // arguments are fixed in the lambda.
    std::function<std::int32_t(ERROR_INFO*)> call;
    bool reports;
    std::uint32_t n;  // code 0x10060000 + n (status 0xDA00 + n); 0 with `reports` false: status untouched
    const char* severity;
    std::vector<std::string> texts;
    std::uint32_t layout;
    // Usually 0, even when the value is refused, so the return value does not tell a finding from
    // a pass; "radicals 0" is a row that expects -1.
    std::int32_t answer = 0;
};

// Runs each row against an empty findings list and a status preset to 0x1234/0x5678. The preset
// words are not ids of the 0xDA00 range, so a member that writes the status by mistake shows up in
// rows with n 0.
void RunRows(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        vafind::Findings().clear();
        ERROR_INFO st{0x1234, 0x5678};
        EXPECT_EQ(r.call(&st), r.answer) << r.what;
        const std::uint32_t id = 0xDA00 + r.n;
        // Tests n and not `reports`, so that a row without a finding can still require a status
        // id.
        if (r.n == 0) {
            EXPECT_EQ(st.ErrCode, 0x1234u) << r.what;
            EXPECT_EQ(st.SubErrCode, 0x5678u) << r.what;
        } else {
            EXPECT_EQ(st.ErrCode, id) << r.what;
            EXPECT_EQ(st.SubErrCode, id) << r.what;
        }
        if (!r.reports) {
            EXPECT_TRUE(vafind::Findings().empty()) << r.what;
            continue;
        }
        // Guards the index below. A failed ASSERT leaves RunRows at once, so the rows after it are
        // not run.
        ASSERT_EQ(vafind::Findings().size(), 1u) << r.what;
        const Finding& f = vafind::Findings()[0];
        EXPECT_EQ(f.code, id) << r.what;
        EXPECT_EQ(f.severity, r.severity) << r.what;
        EXPECT_EQ(f.texts, r.texts) << r.what;
        EXPECT_EQ(f.layout, r.layout) << r.what;
        // In layout 9 the record name travels in the first text and the name argument holds "Shape
        // Data", so the name is not compared here.
        if (r.layout != 9) {
            EXPECT_EQ(f.name, "S1") << r.what;
        }
    }
}

// RunRows compares the reported name with the literal "S1", and the layout 9 row expects it as its
// first text, so all of them must change together.
const char* S1 = "S1";

// Sizes are given in thousandths and printed with two rounded decimals: 9 becomes 0.009 and prints
// as "0.01". The shutter time is divided by 1000 without rounding, so 999 prints as "0" and
// 1000001 as "1000". The segment limit depends on the vision type: 999 passes for type 140 and is
// refused for 141. Flag 2 also differs by member: body x sets the status silently, while the
// shutter check leaves it alone.
TEST_F(FieldChecks, TracedMembers) {
    RunRows({
        {"body x 10", [](ERROR_INFO* s) { return VaDataCheckBodysize_x(10, 0, S1, s); }, false, 0, "", {}, 0},
        {"body x 9", [](ERROR_INFO* s) { return VaDataCheckBodysize_x(9, 0, S1, s); }, true, 0x004, "E", {"0.01"}, 3},
        {"body x 180001", [](ERROR_INFO* s) { return VaDataCheckBodysize_x(180001, 0, S1, s); }, true, 0x004, "E",
         {"180.00"}, 3},
        {"body x flag 2", [](ERROR_INFO* s) { return VaDataCheckBodysize_x(0, 2, S1, s); }, false, 0x004, "", {}, 0},
        {"body y tol", [](ERROR_INFO* s) { return VaDataCheckBodysize_tol_y(9991, 0, S1, s); }, true, 0x007, "W",
         {"9.99"}, 3},
        {"shutter 0", [](ERROR_INFO* s) { return VaDataCheckShutterSpeed(0, 0, S1, s); }, true, 0x011, "E", {"0"}, 3},
        {"shutter 0 flag 1", [](ERROR_INFO* s) { return VaDataCheckShutterSpeed(0, 1, S1, s); }, true, 0x011, "E",
         {"0"}, 3},
        {"shutter 999", [](ERROR_INFO* s) { return VaDataCheckShutterSpeed(999, 0, S1, s); }, true, 0x011, "E",
         {"0"}, 3},
        {"shutter 1000001", [](ERROR_INFO* s) { return VaDataCheckShutterSpeed(1000001, 0, S1, s); }, true, 0x011,
         "E", {"1000"}, 3},
        {"shutter 5000 flag 2", [](ERROR_INFO* s) { return VaDataCheckShutterSpeed(5000, 2, S1, s); }, false, 0, "",
         {}, 0},
        {"lighting 1039", [](ERROR_INFO* s) { return VaDataCheckLighting(1039, 0, S1, s); }, true, 0x012, "E",
         {"1039"}, 3},
        {"lighting 1038", [](ERROR_INFO* s) { return VaDataCheckLighting(1038, 0, S1, s); }, false, 0, "", {}, 0},
        {"lead brightness 300", [](ERROR_INFO* s) { return VaDataCheckLead_brightness(300, 0, S1, s); }, true, 0x008,
         "W", {"300"}, 3},
        {"segments 999 type 140", [](ERROR_INFO* s) { return VaDataCheckMin_num_seg(999, 140, 0, S1, s); }, false, 0,
         "", {}, 0},
        {"segments 999 type 141", [](ERROR_INFO* s) { return VaDataCheckMin_num_seg(999, 141, 0, S1, s); }, true,
         0x002, "E", {"999"}, 3},
        {"segments 0", [](ERROR_INFO* s) { return VaDataCheckMin_num_seg(0, 140, 0, S1, s); }, true, 0x002, "W",
         {"0"}, 3},
        {"model tol", [](ERROR_INFO* s) { return VaDataCheckModel_size_tol_x(100001, 0, S1, s); }, true, 0x009, "W",
         {"100.00"}, 3},
    });
}

// Negative positions go in as unsigned words and are read back as signed, hence "-180.001". The
// pitch checks want a value above r, so r 500 refuses 500 and names 0.501 as the minimum. A centre
// tolerance limit of 0 means no limit, so 99999 passes. For mark sizes the kind selects the code:
// kinds 1, 3 and 6 give 0x052, 0x054 and 0x057. The isolation limit for 1234 prints as "0.61",
// since half of it, 617, is cut down to 610.
TEST_F(FieldChecks, PlainMembers) {
    RunRows({
        {"vision type 245", [](ERROR_INFO* s) { return VaDataCheckCode_10060001(245, 0, S1, s); }, false, 0, "", {}, 0},
        {"vision type 246", [](ERROR_INFO* s) { return VaDataCheckCode_10060001(246, 0, S1, s); }, true, 0x001, "E",
         {"246"}, 3},
        {"lead width flag 1", [](ERROR_INFO* s) { return VaDataCheckCode_10060018(500, 1, S1, s); }, true, 0x018, "E",
         {""}, 3},
        {"lead width 0", [](ERROR_INFO* s) { return VaDataCheckCode_10060018(0, 0, S1, s); }, true, 0x018, "E",
         {"0.000"}, 3},
        {"position x -180001", [](ERROR_INFO* s) { return VaDataCheckCode_1006001A(static_cast<std::uint32_t>(-180001), 0, S1, s); },
         true, 0x01A, "E", {"-180.001"}, 3},
        {"position x -180000", [](ERROR_INFO* s) { return VaDataCheckCode_1006001A(static_cast<std::uint32_t>(-180000), 0, S1, s); },
         false, 0, "", {}, 0},
        {"p pattern 23", [](ERROR_INFO* s) { return VaDataCheckCode_10060015(23, 0, S1, s); }, false, 0, "", {}, 0},
        {"p pattern 17", [](ERROR_INFO* s) { return VaDataCheckCode_10060015(17, 0, S1, s); }, true, 0x015, "E",
         {"17"}, 3},
        {"bump quantity 1000", [](ERROR_INFO* s) { return VaDataCheckCode_10060026(1000, 0, S1, s); }, true, 0x026,
         "E", {"1000"}, 3},
        {"pitch r 500 value 500", [](ERROR_INFO* s) { return VaDataCheckCode_1006001C(500, 0, 500, S1, s); }, true,
         0x01C, "E", {"0.500", "0.501"}, 4},
        {"pitch r 500 value 501", [](ERROR_INFO* s) { return VaDataCheckCode_1006001C(501, 0, 500, S1, s); }, false, 0,
         "", {}, 0},
        {"pitch r 0 value 0", [](ERROR_INFO* s) { return VaDataCheckCode_10060028(0, 0, 0, S1, s); }, true, 0x028,
         "E", {"0.000", "0.001"}, 4},
        {"pitch r 0 value 1", [](ERROR_INFO* s) { return VaDataCheckCode_10060029(1, 0, 0, S1, s); }, false, 0, "", {}, 0},
        {"centre tol limit 0", [](ERROR_INFO* s) { return VaDataCheckCode_10060020(99999, 0, S1, s, 0); }, false, 0, "",
         {}, 0},
        {"centre tol above limit", [](ERROR_INFO* s) { return VaDataCheckCode_10060021(501, 0, S1, s, 500); }, true,
         0x021, "W", {"0.501"}, 3},
        {"mark size 0", [](ERROR_INFO* s) { return VaDataCheckCode_10060052(0, 0, 1, S1, s); }, true, 0x052, "E",
         {"0.00"}, 3},
        {"mark size 150 kind 3", [](ERROR_INFO* s) { return VaDataCheckCode_10060052(150, 0, 3, S1, s); }, true, 0x054,
         "W", {"0.15"}, 3},
        {"mark size 3501", [](ERROR_INFO* s) { return VaDataCheckCode_10060052(3501, 0, 6, S1, s); }, true, 0x057,
         "W", {"3.50"}, 3},
        {"leg width kind 6", [](ERROR_INFO* s) { return VaDataCheckCode_10060058(100, 0, 6, S1, s); }, true, 0x059,
         "W", {"0.10"}, 3},
        {"isolation 9 of 1234", [](ERROR_INFO* s) { return VaDataCheckCode_1006005A(9, 0, 1, 1234, S1, s); }, true,
         0x05A, "E", {"0.01", "0.61"}, 4},
        {"isolation 610 of 1234", [](ERROR_INFO* s) { return VaDataCheckCode_1006005A(610, 0, 2, 1234, S1, s); }, false,
         0, "", {}, 0},
        {"isolation flag 2", [](ERROR_INFO* s) { return VaDataCheckCode_1006005A(0, 2, 2, 1234, S1, s); }, true, 0x05B,
         "E", {"", "0.61"}, 4},
    });
}

// The value is a set of bits. 5 passes (bits 0 and 2), 4 fails without bit 0, and 3 and 7 fail
// with bit 1. 7997 has neither bit 1, 6, 7 nor 13 and passes; adding bit 1 gives 7999, which
// fails, as does bit 13 in 8193. Bit 7 must stand alone: 128 passes, 129 does not. It is also
// refused when the state is already 1 or the shape flag is set.
TEST_F(FieldChecks, ResultPatterns) {
    struct Case {
        std::uint32_t value;
        std::int32_t shapeFlag;
        std::uint32_t stateBefore;
        bool fails;
        std::uint32_t stateAfter;
    } cases[] = {
        {3, 0, 0, true, 0},   {7, 0, 0, true, 0},     {5, 0, 0, false, 0},  {4, 0, 0, true, 0},
        {129, 0, 0, true, 1}, {128, 0, 0, false, 1},  {128, 0, 1, true, 1}, {128, 1, 0, true, 1},
        {0, 0, 1, false, 0},  {7997, 0, 0, false, 0}, {8193, 0, 0, true, 0},  {7999, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        vafind::Findings().clear();
        ERROR_INFO st{};
        // The member reads the state and writes it back. In these cases it ends as bit 7 of the
        // value, even when the value is refused: 129 fails and still leaves 1, while 0 resets a
        // state of 1 to 0.
        std::uint32_t state = c.stateBefore;
        EXPECT_EQ(VaDataCheckCode_10060017(c.value, 0, c.shapeFlag, &state, S1, &st), 0);
        EXPECT_EQ(vafind::Findings().size(), c.fails ? 1u : 0u) << c.value << " state " << c.stateBefore;
        EXPECT_EQ(state, c.stateAfter) << c.value;
        if (c.fails) {
            EXPECT_EQ(vafind::Findings()[0].texts, std::vector<std::string>{std::to_string(c.value)});
            EXPECT_EQ(st.ErrCode, 0xDA17u);
        }
    }
}

// These members differ in layout and texts as well as in limits. The centre colour check depends
// on a size, so colour 2 is a warning at 300 and passes at 400. The logical level is a brightness
// variance times 100, which puts the last accepted value at 255 x 100 = 25500.
TEST_F(FieldChecks, MembersWithoutReadFlag) {
    RunRows({
        {"radicals 0", [](ERROR_INFO* s) { return VaDataCheckCode_10060076(0, S1, s); }, true, 0x076, "E", {"0"}, 3, -1},
        {"radicals 1", [](ERROR_INFO* s) { return VaDataCheckCode_10060077(1, S1, s); }, false, 0, "", {}, 0},
        {"seek lines shape", [](ERROR_INFO* s) { return VaDataCheckCode_10060041(0, 0, 140, S1, s); }, true, 0x041, "E",
         {"140", "140"}, 4},
        {"seek lines mark", [](ERROR_INFO* s) { return VaDataCheckCode_10060062(0, 0, S1, s); }, true, 0x062, "E",
         {"0"}, 3},
        {"seek lines TVR of a part", [](ERROR_INFO* s) { return VaDataCheckCode_10060081(0, 0, S1, "PN-1", s); }, true,
         0x081, "E", {"0", "Part Data", "PN-1"}, 5},
        {"seek lines TVR of a shape", [](ERROR_INFO* s) { return VaDataCheckCode_10060082(0, 0, S1, "", s); }, true,
         0x082, "E", {"0", "Shape Data", "Shape Process"}, 3},
        {"centre colour on 0.3 mm", [](ERROR_INFO* s) { return VaDataCheckCode_10060065(2, 300, S1, s); }, true, 0x065,
         "W", {"2"}, 3},
        {"centre colour on 0.4 mm", [](ERROR_INFO* s) { return VaDataCheckCode_10060065(2, 400, S1, s); }, false, 0, "",
         {}, 0},
        {"logical level 25500", [](ERROR_INFO* s) { return VaDataCheckCode_10060083(25500, 0, S1, s); }, false, 0, "",
         {}, 0},
        {"logical level 25501", [](ERROR_INFO* s) { return VaDataCheckCode_10060083(25501, 0, S1, s); }, true, 0x083,
         "E",
         {"S1", "Shape Process", "Lead", "", "Logical Level(Brightness variance X 100): 25501", "0", "25500",
          "Logical Level(Brightness variance X 100)"},
         9},
        {"none", [](ERROR_INFO* s) { return VaDataCheckNone(12345, 2, S1, s); }, false, 0, "", {}, 0},
    });
    // RunRows leaves the findings of its last row in the list. That row is "none", which reports
    // nothing, so the next call's finding is at index 0; a row added after it must keep this true.
    ASSERT_TRUE(vafind::Findings().empty());
    ERROR_INFO st{};
    VaDataCheckCode_10060083(25501, 0, S1, &st);
    EXPECT_EQ(vafind::Findings().at(0).name, "Shape Data");
}

// Here the number is printed as it is, with three decimals and no division: 256 gives "256.000",
// where a length would give 0.256. The argument after the flag of the bridge check permits the
// value 1 but not 2. Flag 2 skips the bridge check, and flag 1 lets a brightness of 999 through.
TEST_F(FieldChecks, SolderInspectionMembers) {
    RunRows({
        {"brightness 256", [](ERROR_INFO* s) { return VaDataCheckCode_10060096(256, 0, S1, s); }, true, 0x096, "E",
         {"256.000"}, 3},
        {"brightness flag 1", [](ERROR_INFO* s) { return VaDataCheckCode_10060093(999, 1, S1, s); }, false, 0, "", {}, 0},
        {"area shape -1", [](ERROR_INFO* s) { return VaDataCheckCode_10060092(static_cast<std::uint32_t>(-1), 0, S1, s); },
         true, 0x092, "E", {"-1.000"}, 3},
        {"bridge 2", [](ERROR_INFO* s) { return VaDataCheckCode_10060090(2, 0, 1, S1, s); }, true, 0x090, "E",
         {"2.000"}, 3},
        {"bridge 1 not permitted", [](ERROR_INFO* s) { return VaDataCheckCode_10060090(1, 0, 0, S1, s); }, true, 0x090,
         "E", {"1.000"}, 3},
        {"bridge 1 permitted", [](ERROR_INFO* s) { return VaDataCheckCode_10060090(1, 0, 1, S1, s); }, false, 0, "", {},
         0},
        {"bridge flag 2", [](ERROR_INFO* s) { return VaDataCheckCode_10060090(5, 2, 0, S1, s); }, false, 0, "", {}, 0},
    });
}

// The status is written even with no relay function, but the error count moves only once a
// function is set. The count is a running total, so the final 1 also proves that the first call
// added nothing.
TEST_F(FieldChecks, WithoutTheMessageLibraryNothingIsCounted) {
    SetVisionRelay(&dataCheck, nullptr);
    ERROR_INFO st{};
    VaDataCheckBodysize_x(9, 0, S1, &st);
    EXPECT_EQ(st.ErrCode, 0xDA04u);
    EXPECT_EQ(dataCheck.visionErrors, 0);
    SetVisionRelay(&dataCheck, &Capture);
    VaDataCheckBodysize_x(9, 0, S1, &st);
    VaDataCheckBodysize_tol_x(9, 0, S1, &st);  // a warning counts no error
    EXPECT_EQ(dataCheck.visionErrors, 1);
}

// Builds a sequence text of one or two steps in angle brackets after a leading word. The leading
// word matters: with none before the first bracket, the coarse step is not recognised.
std::string Seq(const char* lead, const char* a, const char* b = nullptr) {
    std::string s = std::string(lead) + "<" + a + ">";
    if (b != nullptr) s += std::string("<") + b + ">";
    return s;
}

// A finding names both steps even when just one is at fault, with a placeholder for a name that is
// not known. Whether the second step may be missing depends on the first: CoarseTypePOC is
// accepted alone, CoarseTypeMSA is not. Names are compared whole and by case, so "CoarseTypePoc"
// is unknown, and so is CoarseTypeMSA followed by 120 more letters.
TEST_F(FieldChecks, SequenceStepPairs) {
    struct Case {
        std::string text;
        const char* finding;  // null: accepted
    } cases[] = {
        {Seq("Seq", "CoarseTypeMSA", "FineTypeBumpCheck"), nullptr},
        {Seq("", "CoarseTypeMSA", "FineTypeBumpCheck"), "(UnknownCoarseName) + Position Bump"},
        {Seq("x", "CoarseTypePOC"), nullptr},
        {Seq("x", "CoarseTypeMSA"), "Seekline + (UnknownFineName)"},
        {Seq("x", "CoarseTypeOutline", "FineTypeSpecialLeadCheck"),
         "The combination of VisionStep1 and VisionStep2 is not accepted(6)."},
        {Seq("x", "CoarseTypePOC", "FineTypePinAlign"), "Image matching + Inspection Pin"},
        {Seq("x", "CoarseTypePOC", "FineTypeFoo"), "Image matching + (UnknownFineName)"},
        {Seq("x", "CoarseTypePoc"), "(UnknownCoarseName) + (UnknownFineName)"},
        {Seq("x", "CoarseTypePOC", "FineTypeNone"), nullptr},
        {Seq("x", "CoarseTypeUnion", "FineTypeBumpCheck"), "Body outline(2) + Position Bump"},
        {Seq("x", "CoarseTypeMSA", "FineTypeLeadVT19"), "Seekline + Inspection Lead"},
        {Seq("x", "CoarseTypeChuckBlobCPL", "FineTypeBumpAlign"), nullptr},
        {Seq("x", "CoarseTypeChuckBlobCPL", "FineTypeChuckBTCPL"), "Lead recognition + Position Lead"},
        {Seq("x", "CoarseTypeGenBga", "FineTypeLeadVT19"), nullptr},
        {Seq("x", "CoarseTypeGenBga", "FineTypeSpecialLeadAlign"), "Bump recognition + (UnknownFineName)"},
        {Seq("x", "CoarseTypeMSA", "FineTypeSpecialLeadAlign"), nullptr},
        {Seq("x", "CoarseTypeOutline", "FineTypeLeadVT19"), nullptr},
        {Seq("x", ("CoarseTypeMSA" + std::string(120, 'Z')).c_str(), "FineTypeBumpCheck"),
         "(UnknownCoarseName) + Position Bump"},
    };
    for (const Case& c : cases) {
        vafind::Findings().clear();
        ERROR_INFO st{};
        EXPECT_EQ(VaDataCheckCode_1006006A(c.text.c_str(), 0, S1, &st), 0);
        if (c.finding == nullptr) {
            EXPECT_TRUE(vafind::Findings().empty()) << c.text;
            EXPECT_EQ(st.ErrCode, 0u) << c.text;
            continue;
        }
        ASSERT_EQ(vafind::Findings().size(), 1u) << c.text;
        EXPECT_EQ(vafind::Findings()[0].texts, std::vector<std::string>{c.finding}) << c.text;
        EXPECT_EQ(vafind::Findings()[0].severity, "E");
        EXPECT_EQ(st.ErrCode, 0xDA6Au) << c.text;
    }
    // Flag 2 is reported with an empty text although the same sequence passes with flag 0 above,
    // so the flag is decided before the steps are looked at.
    RunRows({{"missing text", [](ERROR_INFO* s) { return VaDataCheckCode_1006006A(nullptr, 0, S1, s); }, true, 0x06A,
              "E", {""}, 3},
             {"flag 2", [](ERROR_INFO* s) { return VaDataCheckCode_1006006A("x<CoarseTypePOC>", 2, S1, s); }, true,
              0x06A, "E", {""}, 3}});
    // The caller supplies the buffer. The name in the brackets has 10 + 200 = 210 characters and
    // is cut to 127, which leaves room for the terminator.
    char name[kVaStepNameSize];
    GetCoarseTypeName(("x<CoarseType" + std::string(200, 'A') + ">").c_str(), name);
    EXPECT_EQ(std::string(name).size(), 127u);
}

// Both steps must use the same exposure and the same lighting. Lighting 16 passes with the pin
// sequence and is refused with the other, while 5 is the reverse. When exposure and lighting both
// differ, as in 2000/3000 with 16/5, the exposure finding 0x011 is the one reported.
TEST_F(FieldChecks, SequenceExposure) {
    const std::string pin = Seq("x", "CoarseTypePinInsp", "FineTypeNone");
    const std::string msa = Seq("x", "CoarseTypeMSA", "FineTypeBumpCheck");
    struct Case {
        // A reference, so the two sequence strings above must outlive the table.
        const std::string& text;
        std::uint32_t e1, e2, l1, l2, n;  // n 0: no finding
    } cases[] = {
        {pin, 2000, 2000, 16, 16, 0},     {pin, 2000, 2000, 5, 5, 0x012}, {msa, 2000, 2000, 16, 16, 0x012},
        {msa, 2000, 3000, 5, 5, 0x011},   {msa, 2000, 2000, 5, 6, 0x012}, {msa, 2000, 3000, 16, 5, 0x011},
        {msa, 2000, 2000, 5, 5, 0},
    };
    for (const Case& c : cases) {
        vafind::Findings().clear();
        ERROR_INFO st{};
        EXPECT_EQ(VaDataCheckSequenceExposure(c.text.c_str(), c.e1, c.e2, c.l1, c.l2, S1, &st), 0);
        ASSERT_EQ(vafind::Findings().size(), c.n != 0 ? 1u : 0u) << c.l1 << " " << c.e2;
        if (c.n != 0) {
            EXPECT_EQ(vafind::Findings()[0].code, 0xDA00 + c.n);
            EXPECT_EQ(vafind::Findings()[0].texts, std::vector<std::string>{""});
        }
    }
}

}  // namespace
