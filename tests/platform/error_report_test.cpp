/*
 * Checks how error codes are stored in a status and how errors are reported to the process trace.
 * The trace is shared and keeps growing, so a test takes mark() before the call and then reads the
 * lines added after it with texts_since(). The status tests cover the two halves of the error word
 * and the old and new values traced on a change. The report tests cover the order of the dump's
 * lines and the way source names are shortened.
 */
#include "Trace/TraceLogger.h"
#include "platform/ErrorReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts of the process trace's lines written since `from`.
std::vector<std::string> texts_since(std::size_t from) {
    auto lines = TraceLogger::process().memory_lines();
    std::vector<std::string> out;
    for (std::size_t i = from; i < lines.size(); ++i) {
        // The text starts after the first double space, and the last character, the line end, is
        // dropped. A line "HEAD  abc\n" has 10 characters and start 4, so 10 - 4 - 3 = 3
        // characters remain: "abc".
        auto start = lines[i].find("  ");
        out.push_back(lines[i].substr(start + 2, lines[i].size() - start - 3));
    }
    return out;
}

std::size_t mark() { return TraceLogger::process().memory_lines().size(); }

TEST(ErrorStatus, ScenarioAndUnitCodes) {
    ErrStatus s{0x00005A09, 7};
    SetScenarioErrKeep(0x0003, 1, &s);
    // The scenario code goes into the upper 16 bits and the unit code stays in the lower: 0x0003
    // and 0x5A09 give 0x00035A09. Without Keep, the lower half is cleared, as t shows.
    EXPECT_EQ(s.ErrCode, 0x00035A09u);
    EXPECT_EQ(s.SubErrCode, 1u);
    EXPECT_EQ(GetErrCode(&s), 0x5A09u);
    EXPECT_EQ(GetScenarioErr(&s), 0x0003u);
    ErrStatus t{0x00005A09, 0};
    SetScenarioErr(0x0003, 2, &t);
    EXPECT_EQ(t.ErrCode, 0x00030000u);
    SetUnitErr(0x5A09, 3, &s);
    // A unit error replaces the whole word, so the scenario code 0x0003 set above is gone.
    EXPECT_EQ(s.ErrCode, 0x00005A09u);
    EXPECT_EQ(GetErrCode(nullptr), 0u);
    EXPECT_EQ(GetScenarioErr(nullptr), 0u);
    SetUnitErr(1, 1, nullptr);  // no status: nothing
}

TEST(ErrorStatus, ChangesAreTraced) {
    ErrStatus s{0x00035A09, 0x12};
    auto from = mark();
    SetUnitErr(0x4001, 0x34, &s);
    EXPECT_EQ(texts_since(from), (std::vector<std::string>{"-------- Unit Error --------", "Old UnitErr:0x35A09",
                                                            "Old SubErr:0x00000012", "New UnitErr:0x4001",
                                                            "New SubErr:0x00000034", "----------------------------"}));
    from = mark();
    SetScenarioErrKeep(0x9011, 5, &s);
    // The old scenario code is 0 because SetUnitErr has just cleared the upper half; the old sub
    // code is the 0x34 it stored.
    EXPECT_EQ(texts_since(from), (std::vector<std::string>{"------ Scenario Error ------", "Old ScenarioErr:0x0000",
                                                            "Old SubErr:0x00000034", "New ScenarioErr:0x9011",
                                                            "New SubErr:0x00000005", "----------------------------"}));
}

TEST(ErrorStatus, BcdNibbles) {
    // The number's decimal digits become nibbles, with the last digit at the position counted from
    // 1 at the low end. 345 at 3 gives 0x345 shifted by two nibbles: 0x34500. Nibbles above it
    // become 0; those below stay (0x98) unless clear is 1. At 8 the upper digit of 99 falls off,
    // and positions 0 and 9 leave the word alone.
    struct Case {
        std::uint32_t number, word;
        int position, clear;
        std::uint32_t expected;
    } const cases[] = {
        {12, 0xFFFFFFFF, 1, 1, 0x12},        {12, 0xFFFFFFFF, 1, 0, 0x12},
        {345, 0xABCDEF98, 3, 0, 0x00034598}, {345, 0xABCDEF98, 3, 1, 0x00034500},
        {7, 0xAB, 0, 0, 0xAB},               {7, 0xAB, 9, 1, 0xAB},
        {12345678, 0, 1, 0, 0x12345678},     {99, 0x1234567, 8, 0, 0x91234567},
    };
    for (const auto& c : cases) {
        std::uint32_t w = c.word;
        SetBcdNibbles(c.number, c.position, &w, c.clear);
        EXPECT_EQ(w, c.expected) << c.number << " at " << c.position;
    }
}

TEST(FaultReport, DumpLayout) {
    auto from = mark();
    ReportInternalError(0xEB0008, 0x5A09, "C:\\src\\Unit\\CUnitCoreMarkSeq.cpp", "CreateMarkSeq", REPORT_EXCEPTION,
                        1234);
    EXPECT_EQ(texts_since(from),
              (std::vector<std::string>{"****** Exception Error ******", "CUnitCoreMarkSeq", "CreateMarkSeq",
                                        "line:      1234", "   ERRCODE :   EB0008", "   SUBERR  :     5A09",
                                        "----------------------------", "OSErrorCall() called."}));
}

TEST(FaultReport, HeadersAndShortNames) {
    // The source name is cut at its last dot ("a.b.c" gives "a.b") and to 29 characters. A null
    // name prints as an empty line, and the unlisted kind 7 prints no header.
    struct Case {
        const char* source;
        int kind;
        std::vector<std::string> head;  // the lines before the function name
    } const cases[] = {
        {"CUnitCoreBoardData", REPORT_NULL, {"****** Null Error ******", "CUnitCoreBoardData"}},
        {"a.b.c", REPORT_APPLICATION, {"****** ApplicationError ******", "a.b"}},
        {"", 7, {""}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", REPORT_EXCEPTION,
         {"****** Exception Error ******", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012"}},
        {nullptr, REPORT_EXCEPTION, {"****** Exception Error ******", ""}},
    };
    for (const auto& c : cases) {
        auto from = mark();
        ReportInternalError(1, 2, c.source, "Fn", c.kind, 1);
        auto texts = texts_since(from);
        // Stops the test if lines are missing, since the checks below index up to head.size().
        ASSERT_GE(texts.size(), c.head.size() + 1);
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(c.head.size())), c.head);
        EXPECT_EQ(texts[c.head.size()], "Fn");
    }
    auto from = mark();
    ReportNullError(0, "X", "GetInstance", 5);
    auto texts = texts_since(from);
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "****** Null Error ******");
    EXPECT_EQ(texts[4], "   ERRCODE :   EB0001");
}

}  // namespace
