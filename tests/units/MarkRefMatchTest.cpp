// The reference-mark match of the mark use flags: which record a name flags (the first unused one
// of the board or the panel, across both, before the candidate bound, the kinds by mark and by
// placement), over calls of one matcher while flags are set, and when the answer says all used.
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkUseRules.h"

#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/TmpMark/MarkRefNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Mark {
    char MarkType[4] = "F";
    std::int16_t BoardNum = 0;
    std::int16_t InsertOrder = 1;
    char Ref[32] = "";
    std::int32_t UseFlag = 0;
    std::int32_t PlaceRefFlag = 0;
    char MainMark[32] = "";
    char SubMark[32] = "";
    char SubMark1[32] = "";
    char SubMark2[32] = "";
    std::int32_t SeqSkip = 0;
};

struct Given {
    const char* kind;
    std::int16_t board;
    const char* ref;
    std::int16_t insertOrder = 1;
    std::int32_t used = 0;
};

std::vector<Mark> Marks(const std::vector<Given>& given) {
    std::vector<Mark> marks(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        std::snprintf(marks[i].MarkType, sizeof marks[i].MarkType, "%s", given[i].kind);
        std::snprintf(marks[i].Ref, sizeof marks[i].Ref, "%s", given[i].ref);
        marks[i].BoardNum = given[i].board;
        marks[i].InsertOrder = given[i].insertOrder;
        marks[i].UseFlag = given[i].used;
    }
    return marks;
}

std::string Flags(const std::vector<Mark>& marks) {
    std::string flags;
    for (const Mark& m : marks) flags += static_cast<char>('0' + m.UseFlag);
    return flags;
}

TEST(MarkRefMatch, EachNameFlagsTheFirstUnusedRecordOfItsBoardOrThePanel) {
    const struct {
        const char* what;
        std::vector<Given> marks;
        markuse::RefNames names;
        std::int16_t board;
        std::int32_t candidates;
        bool byMark;
        const char* flags;  // after the match
        bool allUsed;
    } cases[] = {
        {"the panel's mark before the board's", {{"F", 0, "fid1"}, {"F", 2, "FID1"}}, {"FID1", "", "", ""}, 2, 2, false,
         "10", false},
        {"the board's mark before the panel's", {{"F", 2, "Fid1"}, {"F", 0, "FID1"}}, {"fid1", "", "", ""}, 2, 2, false,
         "10", false},
        {"a used mark passed over", {{"F", 2, "FID1", 1, 1}, {"F", 0, "FID1"}}, {"FID1", "", "", ""}, 2, 2, false, "11",
         true},
        {"another board's mark never", {{"F", 3, "FID1"}, {"F", 2, "FID2"}}, {"FID1", "", "", ""}, 2, 2, false, "00",
         false},
        {"a panel name reads the panel only", {{"F", 2, "FID1"}, {"F", 0, "FID1"}}, {"FID1", "", "", ""}, 0, 2, false,
         "01", false},
        {"nothing from the candidate bound on", {{"F", 0, "A"}, {"F", 0, "FID1"}}, {"FID1", "", "", ""}, 0, 1, false,
         "00", false},
        {"by mark: F and N with an insert order", {{"F", 0, "M", 0}, {"Y", 0, "M"}, {"B", 0, "M"}, {"N", 1, "M"}},
         {"M", "", "", ""}, 1, 4, true, "0001", false},
        {"by placement: Y too, whatever the insert order", {{"B", 0, "M"}, {"Y", 0, "M", 0}}, {"M", "", "", ""}, 1, 2,
         false, "01", false},
        {"a name twice flags two marks", {{"F", 0, "M"}, {"F", 1, "M"}, {"F", 1, "N"}}, {"M", "", "M", ""}, 1, 3, false,
         "110", false},
        {"all used after a name that flags nothing", {{"F", 0, "M", 1, 1}}, {"", "X", "", ""}, 1, 1, false, "1", true},
        {"empty names ask nothing", {{"F", 0, "M", 1, 1}}, {"", "", "", ""}, 1, 1, false, "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Mark> marks = Marks(c.marks);
        markuse::RefMatcher matcher(marks.data(), static_cast<std::int32_t>(marks.size()), c.byMark);
        EXPECT_EQ(matcher.Match(c.names, c.board, c.candidates), c.allUsed);
        EXPECT_EQ(Flags(marks), c.flags);
        for (std::size_t i = 0; i < marks.size(); ++i)  // a placement's match marks what it flags
            EXPECT_EQ(marks[i].PlaceRefFlag, !c.byMark && c.marks[i].used == 0 && c.flags[i] == '1' ? 1 : 0) << i;
    }
}

// One matcher over a walk: each call sees the flags the earlier calls and the walk set, only the
// matched record gets the placement flag, and the last mark used ends the walk.
TEST(MarkRefMatch, OneMatcherOverAWalk) {
    std::vector<Mark> marks = Marks({{"F", 1, "FID"}, {"F", 0, "FID"}, {"F", 2, "FID"}, {"F", 1, "FID"}, {"E", 0, "E"}});
    markuse::RefMatcher matcher(marks.data(), static_cast<std::int32_t>(marks.size()), false);
    const markuse::RefNames fid = {"FID", "", "", ""};
    EXPECT_FALSE(matcher.Match(fid, 1, 5));
    EXPECT_EQ(Flags(marks), "10000");
    EXPECT_FALSE(matcher.Match(fid, 1, 5));
    EXPECT_EQ(Flags(marks), "11000");
    marks[4].UseFlag = 1;  // the walk's own rule
    EXPECT_FALSE(matcher.Match(fid, 1, 5));
    EXPECT_EQ(Flags(marks), "11011");
    EXPECT_FALSE(matcher.Match(fid, 1, 5));  // board 1 and the panel have none left
    EXPECT_TRUE(matcher.Match(fid, 2, 5));
    EXPECT_EQ(Flags(marks), "11111");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(marks[static_cast<std::size_t>(i)].PlaceRefFlag, 1) << i;
    EXPECT_EQ(marks[4].PlaceRefFlag, 0);
}

// Once every candidate is used a name flags nothing, and the answer still follows the flags of
// the other records: a mark that no name can flag, set by the walk's own rule, ends the walk at
// the next name.
TEST(MarkRefMatch, NamesAfterTheLastCandidateOnlyAskWhetherAllAreUsed) {
    std::vector<Mark> marks = Marks({{"F", 1, "FID"}, {"B", 1, "FID"}, {"F", 0, "FID", 1, 1}, {"E", 0, "E"}});
    markuse::RefMatcher matcher(marks.data(), static_cast<std::int32_t>(marks.size()), false);
    const markuse::RefNames fid = {"FID", "fid", "", ""};
    EXPECT_FALSE(matcher.Match(fid, 1, 4));
    EXPECT_EQ(Flags(marks), "1010");
    EXPECT_FALSE(matcher.Match(fid, 1, 4));
    EXPECT_FALSE(matcher.Match({"", "", "", ""}, 1, 4));
    EXPECT_EQ(Flags(marks), "1010");
    marks[1].UseFlag = marks[3].UseFlag = 1;  // the walk's own rules
    EXPECT_FALSE(matcher.Match({"", "", "", ""}, 1, 4));
    EXPECT_TRUE(matcher.Match({"", "OTHER", "", ""}, 2, 4));
    EXPECT_EQ(Flags(marks), "1111");
    EXPECT_EQ(marks[1].PlaceRefFlag, 0);
}

// A name asks nothing once the candidates of its board and the panel's are used, while those of
// other boards (a negative number too) still take their names.
TEST(MarkRefMatch, ABoardWhoseCandidatesAreUsedAsksNothing) {
    std::vector<Mark> marks = Marks({{"F", 0, "FID"}, {"F", 1, "FID"}, {"F", 2, "FID"}, {"F", -3, "FID"}});
    markuse::RefMatcher matcher(marks.data(), static_cast<std::int32_t>(marks.size()), false);
    const markuse::RefNames fid = {"FID", "", "", ""};
    EXPECT_FALSE(matcher.Match(fid, 1, 4));
    EXPECT_EQ(Flags(marks), "1000");
    EXPECT_FALSE(matcher.Match(fid, 1, 4));
    EXPECT_EQ(Flags(marks), "1100");
    EXPECT_FALSE(matcher.Match(fid, 1, 4));
    EXPECT_FALSE(matcher.Match(fid, 7, 4));
    EXPECT_EQ(Flags(marks), "1100");
    EXPECT_FALSE(matcher.Match(fid, -3, 4));
    EXPECT_EQ(Flags(marks), "1101");
    EXPECT_TRUE(matcher.Match(fid, 2, 4));
    EXPECT_EQ(Flags(marks), "1111");
}

// A board is idle once its candidates and the panel's are used while some record is not: its
// match then flags nothing and answers false, whatever the names; once every record is used it
// is not idle (the match answers true).
TEST(MarkRefMatch, AnIdleBoardsMatchFlagsNothing) {
    std::vector<Mark> marks =
        Marks({{"F", 0, "FID"}, {"F", 1, "FID"}, {"F", 1, "FID2"}, {"F", 2, "FID"}, {"F", -3, "FID"}, {"E", 0, "E"}});
    markuse::RefMatcher matcher(marks.data(), static_cast<std::int32_t>(marks.size()), false);
    const markuse::RefNames both = {"FID", "FID2", "", ""}, none = {"", "", "", ""};
    const std::pair<markuse::RefNames, std::int16_t> walk[] = {{both, 1}, {both, 1}, {none, 1}, {both, 7}, {both, 2},
                                                               {both, 2}, {both, -3}, {both, -3}, {both, 1}};
    std::string idles;
    for (const auto& [names, board] : walk) {
        const bool idle = matcher.NextBusy(0, 1, [&](std::size_t) { return board; }) == 1;
        const std::string before = Flags(marks);
        const bool all = matcher.Match(names, board, 6);
        idles += idle ? '1' : '0';
        if (idle) {
            EXPECT_FALSE(all) << idles;
            EXPECT_EQ(Flags(marks), before) << idles;
        }
    }
    EXPECT_EQ(idles, "001101011");
    EXPECT_EQ(Flags(marks), "111110");
    marks[5].UseFlag = 1;  // the walk's own rule
    EXPECT_EQ(matcher.NextBusy(0, 1, [](std::size_t) { return std::int16_t{1}; }), 0u);
    EXPECT_TRUE(matcher.Match(both, 1, 6));
}

// The marks' own reference marks: which kinds of mark, used or not, skipped or not, on a board or
// the panel, name theirs (the panel's unused F mark T, before them).
TEST(MarkRefMatch, TheMarksThatNameTheirReferenceMarks) {
    const struct {
        const char* kind;
        std::int16_t board;
        std::int32_t used, skip;
        bool names;
    } cases[] = {
        {"F", 2, 0, 0, false}, {"F", 2, 1, 0, true},  {"N", 2, 0, 0, false}, {"N", 0, 1, 0, true},
        {"Y", 0, 0, 0, false}, {"Y", 2, 1, 0, true},  {"B", 2, 0, 1, false}, {"B", 2, 1, 1, false},
        {"B", 2, 0, 0, true},  {"H", 2, 0, 0, false}, {"H", 2, 1, 0, true},  {"H", 0, 0, 0, true},
        {"L", 2, 0, 0, true},  {"E", 0, 0, 0, true},  {"M", 2, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on board " + std::to_string(c.board) + (c.used ? " used" : "") +
                     (c.skip ? " skipped" : ""));
        std::vector<Mark> marks = Marks({{"F", 0, "T"}, {c.kind, c.board, "R", 1, c.used}});
        std::snprintf(marks[1].SubMark1, sizeof marks[1].SubMark1, "%s", "t");
        marks[1].SeqSkip = c.skip;
        markuse::RefsOfMarks(marks.data(), static_cast<std::int32_t>(marks.size()));
        EXPECT_EQ(marks[0].UseFlag, c.names ? 1 : 0);
    }
}

// A long walk over many marks of several boards, the panel and a negative board, by placement and
// by mark: each match flags what the rule says of the records one by one (a first unused
// candidate of the board or the panel, by position, before the bound, the Ref in any case), and
// a walk that passes over the boards NextBusy passes over ends with the same flags.
TEST(MarkRefMatch, ALongWalkFlagsWhatTheRuleSaysOfEachRecord) {
    const char* const kinds[] = {"F", "N", "Y", "B", "F", "N"};
    const char* const refs[] = {"FID1", "fid2", "Fid1", "BAD", "fid1", "X", "FID2"};
    const std::int16_t boards[] = {0, 1, 2, 1, -3, 2, 1, 0, 5};
    std::vector<Given> given;
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 150; ++i)
        given.push_back({kinds[next(6)], boards[next(9)], refs[next(7)], static_cast<std::int16_t>(next(5) == 0 ? 0 : 1),
                         next(6) == 0 ? 1 : 0});
    for (const bool byMark : {false, true}) {
        SCOPED_TRACE(byMark ? "by mark" : "by placement");
        const auto candidate = [&](const Mark& m) {
            const char k = m.MarkType[0];
            return (k == 'F' || k == 'N' || (k == 'Y' && !byMark)) && !(byMark && m.InsertOrder == 0);
        };
        std::vector<Mark> model = Marks(given), marks = model, skipped = model;
        markuse::RefMatcher matcher(marks.data(), static_cast<std::int32_t>(marks.size()), byMark);
        std::vector<std::pair<markuse::RefNames, std::int16_t>> walk;
        for (int step = 0; step < 400; ++step)
            walk.push_back({{refs[next(7)], next(3) == 0 ? "" : refs[next(7)], "", refs[next(7)]},
                            static_cast<std::int16_t>(boards[next(9)] + (next(8) == 0 ? 1 : 0))});
        for (std::size_t step = 0; step < walk.size(); ++step) {
            const auto& [names, board] = walk[step];
            const auto bound = static_cast<std::int32_t>(byMark ? step % model.size() : model.size());
            for (const char* name : names) {
                if (name[0] == '\0') continue;
                for (std::int32_t i = 0; i < bound; ++i) {
                    Mark& m = model[static_cast<std::size_t>(i)];
                    if (candidate(m) && m.UseFlag == 0 && (m.BoardNum == board || m.BoardNum == 0) &&
                        UpperText(m.Ref) == UpperText(name)) {
                        m.UseFlag = 1;
                        break;
                    }
                }
            }
            const bool all = std::all_of(model.begin(), model.end(), [](const Mark& m) { return m.UseFlag != 0; });
            ASSERT_EQ(matcher.Match(names, board, bound), all) << step;
            ASSERT_EQ(Flags(marks), Flags(model)) << step;
        }
        std::vector<Mark> every = Marks(given);
        markuse::RefMatcher all(every.data(), static_cast<std::int32_t>(every.size()), byMark);
        markuse::RefMatcher passing(skipped.data(), static_cast<std::int32_t>(skipped.size()), byMark);
        const auto size = static_cast<std::int32_t>(given.size());
        for (std::size_t n = 0; n < walk.size(); ++n) {
            const std::size_t busy = passing.NextBusy(n, walk.size(), [&](std::size_t k) { return walk[k].second; });
            for (; n < busy; ++n) {
                const std::string before = Flags(every);  // passed over: the whole walk flags nothing there
                EXPECT_FALSE(all.Match(walk[n].first, walk[n].second, size)) << n;
                EXPECT_EQ(Flags(every), before) << n;
            }
            if (n == walk.size()) break;
            EXPECT_EQ(passing.Match(walk[n].first, walk[n].second, size), all.Match(walk[n].first, walk[n].second, size));
            EXPECT_EQ(Flags(skipped), Flags(every)) << n;
        }
        EXPECT_EQ(Flags(skipped), Flags(every));
    }
}

// The Ref numbers name a text's upper-case form: asked in any case, again and again (beyond the
// texts remembered as given), a text finds the number of its form and a form never added none.
TEST(MarkRefMatch, RefNumbersFollowTheUpperCaseForm) {
    MarkRefNumbers refs;
    const char* const added[] = {"FID1", "fid2", "Bad", "FID1", "L-5", "x", "fId2", "fid2", "BAD", "y", "z", "w", "v",
                                 "FID1", "Fid1"};
    std::vector<std::string> forms;
    for (const char* text : added) {
        const std::string form = UpperText(text);
        const auto at = std::find(forms.begin(), forms.end(), form);
        const auto number = static_cast<std::int32_t>(at - forms.begin());
        if (at == forms.end()) forms.push_back(form);
        EXPECT_EQ(refs.Add(text), number) << text;
    }
    const char* const asked[] = {"fid1", "FID2", "BAD", "l-5", "X", "FID3", "", "fid1", "bad", "Fid2", "x", "FID1 ", "L-5"};
    for (int round = 0; round < 3; ++round)
        for (const char* text : asked) {
            const auto at = std::find(forms.begin(), forms.end(), UpperText(text));
            EXPECT_EQ(refs.Find(text), at != forms.end() ? static_cast<std::int32_t>(at - forms.begin()) : -1) << text;
        }
}

}  // namespace
