/*
 * Turns a text job or a fixture file into image bytes for the tests; a text that does not convert,
 * or a file that does not open, is recorded as a failure of the running test.
 */
#pragma once
// Test helpers: job images from inline text jobs and from the fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "jobimage/JobText.h"

namespace jobtest {

inline std::vector<std::uint8_t> Image(const std::string& text) {
    std::vector<std::uint8_t> image;
    std::string error;
    // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_TRUE(jobtext::TextToImage(text, image, error)) << error;
    return image;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> FixtureImage(const std::string& stem) {
    const std::string s = ReadFile(std::string(WOX_JOB_FIXTURES_IMAGE) + "/" + stem + ".nc");
    return {s.begin(), s.end()};
}

}  // namespace jobtest
