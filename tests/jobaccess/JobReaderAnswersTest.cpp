// The stand-in job reader's entries, as the checker library is handed them by the test host, over
// a table of sections (long, short and over-long rows, absent and empty cells, quoted texts with a
// zero byte, 1-, 2- and 4-byte cell lengths, a list without a column row, an empty list, a record,
// a plain level) and every cursor state (before the first move, each record, past the end, moved
// back, two cursors on one section taking turns, closed; a column of a block of records): each answer (return code, text, length,
// null) is written as a line and the lines are held against the expected ones in
// expected/job_reader_answers.txt, in both handle widths.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "JobReader.h"
#include "TextJob.h"
#include "test_host.h"

namespace {

// Builds a text in which a cut, a shift or a mix-up shows. Since 7 and 26 share no factor, each
// full run of 26 characters holds every letter once, and i / 26 moves the next run on by one
// letter: position 0 is "a", 1 is "h" and 26 is "b", so the runs are not copies of each other.
std::string Varied(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return s;
}

// The rows of PLACEMENT each test a different shape against its five columns: a full row, rows
// with two cells and one, a row with none, a row with a sixth cell, and a last cell with no endrow
// after it. The columns Note and note, like the items Count and count, differ only in case, so the
// answers show which of the two a name finds.
std::string Job() {
    // The lengths are chosen by size: 300 no longer fits a one-byte length, and 70000 no longer
    // fits a two-byte one. The text with \x00 in it is 11 bytes long, but 9 when counted up to the
    // zero byte, so a read that returns a length and one that returns only a pointer show it
    // differently.
    return "NC\ngroup 9 {\n file 9 \"B\" {\n  BLOCK 0 \"COORDINATE\" {\n   LEVEL1 0 \"TOP\" {\n"
           "    LEVEL2 2 \"PLACEMENT\" {\n"
           "     column \"Id\"\n     column \"Note\"\n     column \"Flag\"\n     column \"Empty\"\n"
           "     column \"note\"\n"
           "     cell \"1\"\n     cell:0x41 \"" + Varied(300) + "\"\n     cell \"0\"\n     cell \"\"\n"
           "     cell \"dup\"\n     endrow\n"
           "     cell \"2\"\n     cell \"short\"\n     endrow\n"
           "     cell \"3\"\n     endrow\n"
           "     endrow\n"
           "     cell \"4\"\n     cell \"say \\\"hi\\\" \\x00x\"\n     cell:0x48 \"1\"\n     cell:0x49 \"\"\n"
           "     cell:0x4A \"q\"\n     endrow\n"
           "     cell \"5\"\n     cell:0x42 \"" + Varied(70000) + "\"\n     cell \"1\"\n     cell \"e\"\n"
           "     cell \"z\"\n     cell \"beyond\"\n     endrow\n"
           "     cell \"6\"\n"
           "    }\n"
           "    LEVEL2 2 \"EMPTY\" {\n     column \"Id\"\n    }\n"
           "    LEVEL2 2 \"NOHEAD\" {\n     cell \"a\"\n     cell \"b\"\n     endrow\n     cell \"c\"\n     endrow\n    }\n"
           "    LEVEL2 1 \"BOARD\" {\n     item \"Count\" \"3\"\n     item \"Name\" \"\"\n     item \"count\" \"dup\"\n"
           "     item:0x21 \"Wide\" \"" + Varied(300) + "\"\n    }\n"
           "    LEVEL2 0 \"PLAIN\" {\n     item \"Kind\" \"p\"\n    }\n"
           "   }\n  }\n }\n}\n";
}

// A text as a line shows it: bytes outside 0x20-0x7E as \xNN, a long one by its ends and length.
std::string Shown(const char* text, std::size_t length) {
    // A text of up to 24 bytes is shown whole, a longer one by its first 10 and last 6, so the two
    // ends cannot overlap. Varied(300) gives 16 letters, three dots and (300). Quotes and
    // backslashes are also written as hex, which keeps the closing quote unambiguous.
    std::string out = "\"";
    const auto add = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            // Without the cast a byte from 0x80 up could be negative, and its hex form would be
            // longer than the two digits `hex` has room for.
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    };
    if (length <= 24) {
        add(0, length);
    } else {
        add(0, 10);
        out += "...";
        add(length - 6, length);
    }
    return out + "\"(" + std::to_string(length) + ")";
}

std::string Shown(const char* text) { return text != nullptr ? Shown(text, std::strlen(text)) : "null"; }

// The reader's entries as the library looks them up.
struct Entries {
    // The lookup goes by name and the cast checks nothing, so each type has to match its entry's
    // real signature. Answers builds this object after the host is reset and the job loaded.
    JeZibReadSimpleItemFn simple = reinterpret_cast<JeZibReadSimpleItemFn>(testhost::GetApi("JeZibReadSimpleItem"));
    JeZibMOpenFn open = reinterpret_cast<JeZibMOpenFn>(testhost::GetApi("JeZibMOpen"));
    JeZibMCloseFn close = reinterpret_cast<JeZibMCloseFn>(testhost::GetApi("JeZibMClose"));
    JeZibMMoveFn first = reinterpret_cast<JeZibMMoveFn>(testhost::GetApi("JeZibMFirst"));
    JeZibMMoveFn last = reinterpret_cast<JeZibMMoveFn>(testhost::GetApi("JeZibMLast"));
    JeZibMMoveFn next = reinterpret_cast<JeZibMMoveFn>(testhost::GetApi("JeZibMNext"));
    JeZibMGetValueFn value = reinterpret_cast<JeZibMGetValueFn>(testhost::GetApi("JeZibMGetValue"));
    JeZibMGoToFn goTo = reinterpret_cast<JeZibMGoToFn>(testhost::GetApi("JeZibMGoTo"));
    JeZibMColumnFn column = reinterpret_cast<JeZibMColumnFn>(testhost::GetApi("JeZibMColumn"));
    JeZibMColumnValueFn columnValue = reinterpret_cast<JeZibMColumnValueFn>(testhost::GetApi("JeZibMColumnValue"));
    JeZibMColumnValuesFn columnValues = reinterpret_cast<JeZibMColumnValuesFn>(testhost::GetApi("JeZibMColumnValues"));
    JeZibMColumnRecordsFn columnRecords = reinterpret_cast<JeZibMColumnRecordsFn>(testhost::GetApi("JeZibMColumnRecords"));
};

// Turns calls on the reader into lines of text. Walk takes one section through its cursor states,
// Turns uses two cursors at once, and Simple reads without a cursor. Lines are compared by
// position, so adding, dropping or reordering a call here changes what the expected file must
// hold. It keeps only a reference to the Entries, which must outlive it.
class Transcript {
public:
    explicit Transcript(const Entries& e) : e_(e) {}
    std::vector<std::string> lines;

    void Line(const std::string& s) { lines.push_back(s); }

    std::string ColumnValue(ZibSectionHandle h, int column) {
        const char* text = "unset";
        std::size_t length = 12345;
        const int rc = e_.columnValue(h, column, &text, &length);
        return "col " + std::to_string(column) + "=" + std::to_string(rc) + (rc ? " " + Shown(text, length) : "");
    }

    std::string ColumnValues(ZibSectionHandle h, const std::vector<int>& columns) {
        // One slot more than asked for keeps its preset values, so a reader that writes beyond the
        // count is caught and marked in the line.
        std::vector<const char*> texts(columns.size() + 1, "unset");
        std::vector<std::size_t> lengths(columns.size() + 1, 12345);
        const int given = e_.columnValues(h, static_cast<int>(columns.size()), columns.data(), texts.data(), lengths.data());
        std::string out = "cols=" + std::to_string(given);
        for (std::size_t i = 0; i < columns.size(); ++i)
            out += " " + (texts[i] ? Shown(texts[i], lengths[i]) : "null/" + std::to_string(lengths[i]));
        return out + (texts.back() == std::string("unset") && lengths.back() == 12345 ? "" : " (past the count)");
    }

    // A column of a block of records, which leaves the cursor's record as it is.
    void Records(ZibSectionHandle h) {
        // Runs 48 combinations of column, first record and count, with columns and positions
        // outside the section among them. Each array has 10 slots for a largest count of 9, and
        // only as many as the reader says it gave are shown.
        std::string s = "  records";
        for (int column : {0, 1, 5, -1})
            for (int first : {-1, 0, 3, 99})
                for (int count : {0, 2, 9}) {
                    std::vector<const char*> texts(10, "unset");
                    std::vector<std::size_t> lengths(10, 12345);
                    const int given = e_.columnRecords(h, column, first, count, texts.data(), lengths.data());
                    s += " " + std::to_string(column) + "/" + std::to_string(first) + "/" + std::to_string(count) +
                         "=" + std::to_string(given);
                    for (int i = 0; i < given; ++i)
                        s += " " + (texts[i] ? Shown(texts[i], lengths[i]) : "null/" + std::to_string(lengths[i]));
                    s += ";";
                }
        Line(s);
    }

    // Every read of the cursor's current record, its first read by column, by name or record-wide
    // as `order` says.
    void Reads(ZibSectionHandle h, int order) {
        // Names from several sections are mixed on purpose, so each section is also asked for
        // names it lacks; note and NOTE try the pair that differs only in case.
        static const char* const kNames[] = {"Id", "Note", "note", "NOTE", "Flag", "Empty", "Nope", "", "Count",
                                             "Name", "Wide", "Kind"};
        static const std::vector<int> kAll = {0, 1, 2, 3, 4, 5, 6, -1, 99};
        std::string s = "  ";
        const auto singles = [&] {
            for (int c : {0, 2, 1, -1, 3, 4, 5, 6, 99, 0, 1}) s += ColumnValue(h, c) + "; ";
        };
        const auto names = [&] {
            for (const char* n : kNames) s += std::string(n) + "=" + Shown(e_.value(h, n)) + "; ";
        };
        const auto wide = [&] { s += ColumnValues(h, kAll) + "; " + ColumnValues(h, {1, 1, 4}) + "; "; };
        // The comma operator runs the groups from left to right, so the first one named is the
        // first to read the record after a move.
        if (order == 0) singles(), names(), wide();
        else if (order == 1) names(), wide(), singles();
        else wide(), singles(), names();
        Line(s);
    }

    void Columns(ZibSectionHandle h) {
        std::string s = "  columns";
        for (const char* n : {"Id", "Note", "note", "Flag", "Empty", "Nope", "", "Count", "Wide", "Kind"})
            s += " " + std::string(n) + "=" + std::to_string(e_.column(h, n));
        Line(s + " null=" + std::to_string(e_.column(h, nullptr)));
    }

    void Walk(const char* section) {
        const ZibSectionHandle h = e_.open(9, "B", section, 0, nullptr);
        // The handle's value is left out of the line because the same expected file serves both
        // handle widths. A section that does not open adds just this line.
        Line(std::string("open ") + section + (h ? " -> a cursor" : " -> 0"));
        if (!h) return;
        Columns(h);
        int order = 0;
        // The counter goes on from step to step, so the kind of read that comes first changes with
        // every move: by column, by name, record-wide, then by column again.
        const auto step = [&](const std::string& what, int rc) {
            Line(what + "=" + std::to_string(rc));
            Reads(h, order++ % 3);
        };
        Reads(h, order++ % 3);  // before the first move
        step("first", e_.first(h));
        // PLACEMENT has at most seven records, counting the last cell without an endrow, so seven
        // moves on from the first go past the end in any case. The call to last then starts from
        // there.
        for (int i = 0; i < 7; ++i) step("next", e_.next(h));
        step("last", e_.last(h));
        // Positions -1 and 99 lie outside every list in the job and are mixed with possible ones,
        // to record what the cursor reads after each.
        step("goto -1", e_.goTo(h, -1));
        step("goto 3", e_.goTo(h, 3));
        step("goto 99", e_.goTo(h, 99));
        step("goto 0", e_.goTo(h, 0));
        step("goto 4", e_.goTo(h, 4));
        step("goto 1", e_.goTo(h, 1));
        Records(h);
        const char* text = nullptr;
        std::size_t length = 0;
        const std::int32_t cols[] = {0, 1};
        const char* texts[2] = {};
        std::size_t lengths[2] = {};
        Line("null args: col " + std::to_string(e_.columnValue(h, 0, nullptr, &length)) + " " +
             std::to_string(e_.columnValue(h, 0, &text, nullptr)) + ", cols " +
             std::to_string(e_.columnValues(h, 0, cols, texts, lengths)) + " " +
             std::to_string(e_.columnValues(h, -1, cols, texts, lengths)) + " " +
             std::to_string(e_.columnValues(h, 2, nullptr, texts, lengths)) + " " +
             std::to_string(e_.columnValues(h, 2, cols, nullptr, lengths)) + " " +
             std::to_string(e_.columnValues(h, 2, cols, texts, nullptr)) + ", value " + Shown(e_.value(h, nullptr)));
        // Reads the current record again after the block reads and the calls with null arguments,
        // so a change they made to the cursor would show.
        Reads(h, 0);
        Line("close=" + std::to_string(e_.close(h)));
        // From here on the handle is closed, and the reads are repeated on it to record the
        // answers it gives then.
        Reads(h, 1);
        Line("after close: first " + std::to_string(e_.first(h)) + " next " + std::to_string(e_.next(h)) + " last " +
             std::to_string(e_.last(h)) + " goto " + std::to_string(e_.goTo(h, 0)) + " column " +
             std::to_string(e_.column(h, "Id")) + " close " + std::to_string(e_.close(h)));
        Reads(h, 2);
        Records(h);
    }

    // Two cursors on one section taking turns, each read after the other's move.
    void Turns() {
        // Both cursors are on one section but start at different places, a by goto 3 and b by
        // first. If the reader kept one position or one current record for the section, a's texts
        // would turn up in b's answers.
        const ZibSectionHandle a = e_.open(9, "B", "COORDINATE.TOP.PLACEMENT", 0, nullptr);
        const ZibSectionHandle b = e_.open(9, "B", "COORDINATE.TOP.PLACEMENT", 0, nullptr);
        Line("turns: goto " + std::to_string(e_.goTo(a, 3)) + " first " + std::to_string(e_.first(b)));
        for (int i = 0; i < 6; ++i) {
            std::string s = "  a " + ColumnValue(a, 1) + "; b " + ColumnValue(b, 1) + "; a " + ColumnValue(a, 0) +
                            "; b " + ColumnValues(b, {0, 1}) + "; a next " + std::to_string(e_.next(a)) + "; a " +
                            ColumnValue(a, 1) + "; b next " + std::to_string(e_.next(b)) + "; b " +
                            Shown(e_.value(b, "Id")) + "; a " + Shown(e_.value(a, "Note"));
            Line(s);
        }
        Line("turns: close " + std::to_string(e_.close(a)) + " b " + ColumnValue(b, 0) + " close " +
             std::to_string(e_.close(b)));
    }

    void Simple() {
        // The part after the last dot is the item and the rest the section. The paths also cover a
        // record list, an empty list, a section that does not exist, a path without a dot and an
        // empty one.
        for (const char* path : {"COORDINATE.TOP.BOARD.Count", "COORDINATE.TOP.BOARD.count", "COORDINATE.TOP.BOARD.Name",
                                 "COORDINATE.TOP.BOARD.Wide", "COORDINATE.TOP.BOARD.Nope", "COORDINATE.TOP.PLACEMENT.Note",
                                 "COORDINATE.TOP.PLACEMENT.Nope", "COORDINATE.TOP.EMPTY.Id", "COORDINATE.TOP.PLAIN.Kind",
                                 "COORDINATE.TOP.NONE.Id", "Nodot", ""})
            Line(std::string("simple ") + path + " " + Shown(e_.simple(9, "B", path)));
        Line("simple other key " + Shown(e_.simple(9, "X", "COORDINATE.TOP.BOARD.Count")) + ", other kind " +
             Shown(e_.simple(8, "B", "COORDINATE.TOP.BOARD.Count")) + ", null key " +
             Shown(e_.simple(9, nullptr, "COORDINATE.TOP.BOARD.Count")) + ", null path " +
             Shown(e_.simple(9, "B", nullptr)));
    }

private:
    const Entries& e_;
};

std::vector<std::string> Answers() {
    const Entries e;
    Transcript t(e);
    for (const char* section : {"COORDINATE.TOP.PLACEMENT", "coordinate.top.placement", "COORDINATE.TOP.EMPTY",
                                "COORDINATE.TOP.NOHEAD", "COORDINATE.TOP.BOARD", "COORDINATE.TOP.PLAIN",
                                "COORDINATE.TOP.NONE", "COORDINATE.TOP", "COORDINATE"})
        t.Walk(section);
    t.Turns();
    t.Simple();
    t.Line("open other key " + std::to_string(e.open(9, "X", "COORDINATE.TOP.PLACEMENT", 0, nullptr) != 0) +
           ", other kind " + std::to_string(e.open(8, "B", "COORDINATE.TOP.PLACEMENT", 0, nullptr) != 0) +
           ", null section " + std::to_string(e.open(9, "B", nullptr, 0, nullptr) != 0));
    // These handles were not given out by open. 1 << 40 has only zeros in its lower 32 bits, so a
    // reader that cut it to 32 bits would take it for handle 0.
    t.Line("unknown cursors: next " + std::to_string(e.next(0)) + " " + std::to_string(e.next(1 << 20)) + " col " +
           t.ColumnValue(0, 0) + " " + t.ColumnValue(ZibSectionHandle{1} << 40, 0));
    return t.lines;
}

TEST(JobReaderAnswers, EveryEntryAnswersAsExpectedOverEveryCursorState) {
    std::vector<std::string> expected;
    {
        std::ifstream in(std::string(WOX_JOB_EXPECTED) + "/job_reader_answers.txt");
        ASSERT_TRUE(in.good());
        for (std::string line; std::getline(in, line);) expected.push_back(line);
    }
    const auto image = jobtest::Image(Job());
    for (const bool wide : {false, true}) {
        testhost::Config config;
        config.wideHandles = wide;
        // The host is set up before the job is loaded and the entries are looked up, so that all
        // of them work with this handle width. Both widths must give the same lines.
        testhost::Reset(config);
        ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
        const std::vector<std::string> answers = Answers();
        jobreader::Unload();
        // One missing line shifts all that follow and makes each of them fail below, so the whole
        // transcript is written out to be compared as a file. Both widths use the same path, and
        // the second to differ overwrites the first.
        if (answers != expected) {
            const std::string path = ::testing::TempDir() + "job_reader_answers.txt";
            std::ofstream out(path);
            for (const std::string& line : answers) out << line << "\n";
            ADD_FAILURE() << "the answers (wide handles " << wide << ") are written to " << path;
        }
        // Stops at the shorter list so that neither is read past its end; the size check below
        // reports lines left over.
        for (std::size_t i = 0; i < std::min(answers.size(), expected.size()); ++i)
            EXPECT_EQ(answers[i], expected[i]) << "line " << i + 1;
        EXPECT_EQ(answers.size(), expected.size());
    }
    // Puts the default configuration back, so that later tests in this program do not run with
    // wide handles.
    testhost::Reset();
}

}  // namespace
