// Rules of the builds for older releases through their profiles: the nests that serve a head in
// releases 0037 and 0043, the polar modes of the archive's pass-mode words in releases 0028 and
// 0032, and the failure code of a download up to release 0028.
#include "FakeBase.h"
#include "TestRelease.h"
#include "UnitTestSupport.h"

#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Shared/SlotNumbering.h"
#include "Readers/BVaArchivePartInfo.h"
#include "Readers/VaPartItems.h"
#include "Readers/VaTextConvert.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

wox::ReleaseId Rel(const char* text) {
    wox::ReleaseId r;
    EXPECT_TRUE(wox::ParseRelease(text, r)) << text;
    return r;
}

TEST(OlderReleaseRules, NestsThatServeAHead) {
    struct Case {
        const char* release;
        std::int16_t head, nest;
        int serves;
    };
    const Case cases[] = {
        {"0037", 7, 2, 1},  {"0043", 1, 1, 1},  {"0043", 2, 7, 0},  {"0043", 9, 3, 1},  {"0043", 4, 4, 1},
        {"0043", 6, 5, 0},  {"0043", 12, 3, 1}, {"0043", 8, 3, 1},  {"0043", 3, 11, 0},
        // The newer rule: head 9 takes the nests of heads 1 and 2, head 8 those of 4 and 8.
        {"0034", 9, 3, 0},  {"0047", 8, 3, 0},  {"0540", 8, 4, 1},  {"0540", 7, 2, 1},
    };
    for (const Case& c : cases) {
        woxtest::ScopedRelease scope(Rel(c.release));
        EXPECT_EQ(NestServesHead(c.head, c.nest), c.serves) << c.release << " " << c.head << "/" << c.nest;
    }
}

TEST(OlderReleaseRules, PolarModes) {
    struct Case {
        const char* text;
        std::uint16_t mode;
    };
    const Case cases[] = {{"POLAR", 1},  {"POLARITY", 1}, {"ON", 1},       {"on", 0xFFFF}, {"OFF", 0},
                          {"PAS", 7},    {"PA", 6},       {"PS", 5},       {"P", 4},       {"AS", 3},
                          {"A", 2},      {"S", 1},        {"NOT", 65535},  {"AUTO", 0xFFFF}, {"", 0xFFFF},
                          {"POL", 0xFFFF}};
    for (const Case& c : cases) EXPECT_EQ(ParsePolarMode(c.text), c.mode) << c.text;
}

// The two pass-mode words of a template line, by build.
TEST(OlderReleaseRules, TemplateLineWordsByBuild) {
    std::int16_t map[kVaColumnMapSize];
    for (std::int16_t& code : map) code = -1;
    map[0] = static_cast<std::int16_t>(va_column::Template::Vf);
    map[1] = static_cast<std::int16_t>(va_column::Template::Nf);
    struct Case {
        const char* release;
        const char* line;
        std::uint32_t vf, nf;
    };
    const Case cases[] = {
        {"0028", "POLAR,NOT", 1, 65535}, {"0032", "AUTO,PA", 0xFFFF, 6},
        {"0034", "POLAR,NOT", 0, 32},    {"0540", "AUTO,PA", 0, 6},
    };
    for (const Case& c : cases) {
        woxtest::ScopedRelease scope(Rel(c.release));
        VaTemplateLine line{};
        VaSetTemplateLine(map, c.line, line);
        EXPECT_EQ(line.vf, c.vf) << c.release << " " << c.line;
        EXPECT_EQ(line.nf, c.nf) << c.release << " " << c.line;
    }
}

class OlderDownload : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        setenv("WOX_JOB_OPEN_RETRY_MS", "0", 1);
        DropJobCache();
        jobaccess::SetContext(0, jobaccess::kImageMode, nullptr, nullptr);
        CCooProdProg::GetInstance(0)->InitPerJob();
    }
    void TearDown() override {
        DropJobCache();
        UnitFixture::TearDown();
    }
    std::uint32_t Run(std::uint16_t side) {
        st = {0, 0};
        EXPECT_EQ(CCooCoreProdProg::GetInstance(0)->DownloadCurrentProg(1, "JOB", "1", side, 0, "", "WOX-M1", 1, &st), 0);
        return st.ErrCode;
    }
    jobtest::FakeBase base;
};

// A failed download keeps the low half of its code: under 0x8631 up to release 0028, under the
// newer mark after it.
TEST_F(OlderDownload, AFailedDownloadKeepsTheLowHalfUnderTheBuildsCode) {
    struct Case {
        const char* release;
        std::uint16_t side;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"0001", 2, 0x86312104u}, {"0001", 0, 0x86310000u}, {"0028", 2, 0x86312104u},
        {"0032", 2, 0x86372104u}, {"0540", 0, 0x86370000u},
    };
    for (const Case& c : cases) {
        woxtest::ScopedRelease scope(Rel(c.release));
        EXPECT_EQ(Run(c.side), c.code) << c.release;
    }
    woxtest::ScopedRelease scope(Rel("0028"));
    Mark();
    Run(2);
    EXPECT_TRUE(Traced("Before:dwErrorCode[00002104]"));
    EXPECT_TRUE(Traced("After :dwErrorCode[86312104]"));
}

// The hundreds digit of a position code for the inter-module position checks of releases 0130 to
// 0150: a 9 stands for the stage type's own number.
TEST(OlderReleaseRules, HundredsDigitOfAPositionCode) {
    struct Row {
        std::int16_t stage;
        std::int32_t code;
        std::int32_t digit;
    };
    const Row rows[] = {{7, 1950, 10}, {7, 1850, 8}, {5, 950, 9}, {9, 2905, 12}, {11, 1999, 11}, {7, 1050, 0}};
    for (const Row& r : rows) EXPECT_EQ(GetHundredsDigit(r.stage, r.code), r.digit) << r.stage << " " << r.code;
}

}  // namespace
