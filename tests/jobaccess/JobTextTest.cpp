// The text form of jobs: every fixture converts to the image built at build time and back to
// the same text, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CParsedJob.h"
#include "TextJob.h"

namespace {

// Checks the conversion between a job's text and its binary image in both directions, and that
// faults in either are refused with their place in the error. The fixtures supply matching pairs
// by file name: a text turned into an image is compared with the prebuilt one, and that image is
// turned back into text and compared with the source. Further tests build their own texts and
// images to reach faults, deep nesting and the limit of a length field.
TEST(JobText, EveryFixtureRoundTripsByteForByte) {
    int fixtures = 0;
    for (const auto& e : std::filesystem::directory_iterator(WOX_JOB_FIXTURES_TEXT)) {
        if (e.path().extension() != ".txt") continue;
        ++fixtures;
        const std::string text = jobtest::ReadFile(e.path().string());
        const auto image = jobtest::FixtureImage(e.path().stem().string());
        EXPECT_EQ(jobtest::Image(text), image) << e.path();
        std::string back, error;
        ASSERT_TRUE(jobtext::ImageToText(image.data(), image.size(), back, error)) << error;
        EXPECT_EQ(back, text) << e.path();
        CParsedJob job;
        ERROR_INFO st{};
        EXPECT_EQ(CNCDataParser::Decode(image.data(), image.size(), job, &st), 1) << e.path();
    }
    // An empty directory would skip the loop and pass without a check.
    EXPECT_GE(fixtures, 2);
}

TEST(JobText, FaultsNameTheirPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"group 3 {\n}\n", "line 1"},
        {"NC\ngroup 3 {\n", "not closed"},
        {"NC\n}\n", "line 2"},
        {"NC\nitem \"a\" \"unterminated\n", "line 2"},
        {"NC\nitem:0x30 \"a\" \"b\"\n", "line 2"},
        {"NC\ncell \"\\q\"\n", "line 2"},
        {"NC\nLEVEL14 0 \"x\" {\n}\n", "line 2"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> image;
        std::string error;
        EXPECT_FALSE(jobtext::TextToImage(c.text, image, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The line shown in a fault has its non-printable bytes escaped.
    std::vector<std::uint8_t> image;
    std::string shown;
    EXPECT_FALSE(jobtext::TextToImage("NC\nbad\x1b[2J\x90\n", image, shown));
    EXPECT_EQ(shown, "line 2: unknown keyword \"bad\\x1B[2J\\x90\"");
    // The image stops right behind the header at offset 2, so the 9 in that header has no bytes to
    // cover.
    const std::uint8_t bad[] = {'N', 'C', 0x60, 3, 9, 0, 0, 0};
    std::string text, error;
    EXPECT_FALSE(jobtext::ImageToText(bad, sizeof bad, text, error));
    EXPECT_NE(error.find("offset 2"), std::string::npos) << error;
}

// An image nested deeper than any job (5,000 blocks, one item inside) that the decoder takes
// converts to text and back to the same bytes; the text stays linear in the depth.
TEST(JobText, EveryDepthTheDecoderTakesConverts) {
    std::vector<std::uint8_t> body = {0x20, 1, 'a', 1, 'b'};
    constexpr int kDepth = 5000;
    for (int i = 0; i < kDepth; ++i) {
        // The length counts the zero byte that ends the header and the body. The innermost block
        // holds the 5-byte item, so its length is 6; each wrap adds 7 bytes, so the next length is
        // 13 and the finished image has 2 + 5 + 5,000 * 7 = 35,007 bytes.
        const std::uint32_t len = static_cast<std::uint32_t>(body.size()) + 1;
        std::vector<std::uint8_t> outer = {0x11, 0, static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                                           static_cast<std::uint8_t>(len >> 16), static_cast<std::uint8_t>(len >> 24), 0};
        outer.insert(outer.end(), body.begin(), body.end());
        body = std::move(outer);
    }
    std::vector<std::uint8_t> image = {'N', 'C'};
    image.insert(image.end(), body.begin(), body.end());
    CParsedJob job;
    ERROR_INFO st{};
    ASSERT_EQ(CNCDataParser::Decode(image.data(), image.size(), job, &st), 1);
    std::string text, error;
    ASSERT_TRUE(jobtext::ImageToText(image.data(), image.size(), text, error)) << error;
    // The bound is 2,120,000 bytes. Indenting by even one space per level without a cap would take
    // some 25 million.
    EXPECT_LT(text.size(), std::size_t{kDepth} * 2 * (12 + 200));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(jobtext::TextToImage(text, back, error)) << error;
    EXPECT_EQ(back, image);
}

TEST(JobText, ValueLongerThanItsLengthFieldIsRefused) {
    std::vector<std::uint8_t> image;
    std::string error;
    // 256 is one more than a one-byte length can hold, so the plain item is refused; the same
    // value passes once the tag 0x21 is named.
    EXPECT_FALSE(jobtext::TextToImage("NC\nitem \"a\" \"" + std::string(256, 'x') + "\"\n", image, error));
    EXPECT_TRUE(jobtext::TextToImage("NC\nitem:0x21 \"a\" \"" + std::string(256, 'x') + "\"\n", image, error));
}

}  // namespace
