// The section loader and the shared setter on a job image: records, absent sections, items and
// records, range errors with and without "IgnoreRangeCheck", a row without setter, and the traces.
#include "BothModes.h"
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobAccess/HostReaderMode.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "Settings/CUnitControlDataCheck.h"
#include "JobReader.h"
#include "TextJob.h"
#include "UnitTestSupport.h"
#include "test_root.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A unit of four items per record: "Id" (required text), "GSQX" (double, -500 to 500), "Count"
// (16-bit, 1 to 10, essential; an empty one names its record) and "Opt" (absent from the job: the
// empty text is stored).
class CSampleUnit : public BUnitCore {
public:
    struct Record {
        char id[16] = "";
        double x = 7.0;
        std::int16_t count = -1;
        char opt[16] = "unset";
        std::int32_t whole = 0;
        std::uint8_t small = 0;
    };
    CSampleUnit() : BUnitCore("CUnitCoreSample", 0x5E15, 0x5E99, 0) {}

    int PriSetCount(const UnitRow& row, const ItemRead& read, ErrStatus* s) {
        if (read.text[0] == '\0' && s != nullptr) s->SubErrCode = static_cast<std::uint32_t>(read.record);
        return PriSetItem(row, read, s);
    }
    int PriSetFail(const UnitRow& row, const ItemRead&, ErrStatus* s) {
        SetError(row.func, __LINE__, UnitCode(), 1, s);
        return 0;
    }
    // "Side": B stores the rows after it into the other records, unchecked; A into the records.
    int PriSetSide(const UnitRow&, const ItemRead& read, ErrStatus*) {
        other = read.text[0] == 'B';
        return 1;
    }
    // Area 1 is the other records.
    void* PriRowRecord(std::uint8_t area, std::int32_t r) const override {
        std::vector<Record>& to = other || area == 1 ? others : records;
        if (to.size() <= static_cast<std::size_t>(r)) to.resize(r + 1);
        return &to[r];
    }
    bool PriChecked(const ItemRead&) const override { return checks && !other; }
    mutable std::vector<Record> records, others;
    bool other = false;
    bool checks = true;
};

using R = CSampleUnit::Record;
#define F(f) WOX_ROW_FIELD(R, f, 0)
constexpr OnEmpty K = OnEmpty::Keep;
constexpr Check NC = Check::None;
const UnitRow kItems[] = {
    {1, "Id", nullptr, "PriSetId", &CSampleUnit::PriSetItem, F(id), K, 0, NC, 0, 0, 0x5E70, nullptr, nullptr, true},
    {2, "GSQX", nullptr, "PriSetGSQX", &CSampleUnit::PriSetItem, F(x), K, 0, Check::Range, -500.0, 500.0, 0x5E60,
     nullptr},
    {3, "Count", nullptr, "PriSetCount", Set(&CSampleUnit::PriSetCount), F(count), OnEmpty::Essential, 0, Check::Range,
     1, 10, 0x5E61, nullptr},
    {4, "Opt", nullptr, "PriSetOpt", &CSampleUnit::PriSetItem, F(opt), OnEmpty::Default, 0, NC, 0, 0, 0, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, F(x), K, 0, NC, 0, 0, 0, nullptr},
};
const UnitRow kWithoutSetter[] = {
    {1, "Id", nullptr, "PriSetId", &CSampleUnit::PriSetItem, F(id), K, 0, NC, 0, 0, 0, nullptr},
    {9, "GSQY", nullptr, "PriSetGSQY", nullptr, F(x), K, 0, NC, 0, 0, 0, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, F(x), K, 0, NC, 0, 0, 0, nullptr},
};
const UnitRow kSides[] = {
    {1, "Id", nullptr, "PriSetId", &CSampleUnit::PriSetItem, F(id), K, 0, NC, 0, 0, 0x5E70, nullptr},
    {2, "Side", nullptr, "PriSetSide", Set(&CSampleUnit::PriSetSide), F(id), K, 0, NC, 0, 0, 0, nullptr},
    {3, "GSQX", nullptr, "PriSetGSQX", &CSampleUnit::PriSetItem, F(x), K, 0, Check::Range, -500.0, 500.0, 0x5E60,
     nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, F(x), K, 0, NC, 0, 0, 0, nullptr},
};
const UnitRow kFailing[] = {
    {5, "Id", nullptr, "PriSetFail", Set(&CSampleUnit::PriSetFail), F(id), K, 0, NC, 0, 0, 0, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, F(x), K, 0, NC, 0, 0, 0, nullptr},
};
#undef F

const char* kJob = R"(NC
group 17 {
  file 17 "WOX-M1" {
    BLOCK 0 "MACHINECONFIG" {
      LEVEL1 2 "MARKGROUP" {
        column "Id"
        column "GSQX"
        column "Count"
        column "GSQY"
        cell "G1"
        cell "12.5"
        cell "3"
        cell "1"
        endrow
        cell "G2"
        cell "600"
        cell ""
        cell "2"
        endrow
      }
      LEVEL1 2 "SIDES" {
        column "Side"
        column "GSQX"
        column "Id"
        cell "A"
        cell "600"
        cell "a1"
        endrow
        cell "B"
        cell "600"
        cell "b2"
        endrow
        cell "A"
        cell "-1"
        cell "a3"
        endrow
      }
      LEVEL1 2 "EMPTYLIST" {
        column "Id"
      }
      LEVEL1 2 "SHUFFLED" {
        column "Count"
        column "Opt"
        column "GSQX"
        column "Id"
        cell "4"
        cell "o1"
        cell "3.5"
        cell "S1"
        endrow
        cell "5"
        cell "o2"
        endrow
      }
      LEVEL1 2 "NOID" {
        column "GSQX"
        cell "1"
        endrow
        cell "2"
        endrow
      }
    }
  }
}
)";

class SectionLoader : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        DropJobCache();
        base.jobs["JOB"] = jobtest::Image(kJob);
        jobaccess::SetContext(0, 2, nullptr, &units);
        ERROR_INFO s{0, 0};
        ASSERT_EQ(JobOpenByMode(nullptr, 2, 0, "JOB", "", 0, nullptr, &job, &s, 0), 1);
        ASSERT_EQ(JobReadBlockByMode(job, 17, "WOX-M1", "MACHINECONFIG", &block, &s), 1);
        ASSERT_EQ(JobLocalCreateDataByMode(block, &local, &s), 1);
        Mark();
    }
    void TearDown() override {
        ERROR_INFO s{0, 0};
        // Every section the loader opened is closed again, so the local data closes.
        EXPECT_EQ(JobLocalCloseDataByMode(local, &s), 1) << s.ErrCode;
        DropJobCache();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
        UnitFixture::TearDown();
    }
    int Load(const char* name, bool mandatory, const UnitRow* items = kItems) {
        path = std::string("MACHINECONFIG.") + name;
        CUnitSection section(unit, local, 1, "CreateMarkGroupSampleDataX", CUnitSection::kValueSize, 100);
        const char* args[] = {"WOX-M1", name};
        return section.Load(path.c_str(), true, mandatory, 0x5E70, items, &st, 2, args);
    }
    // What one setter call leaves: its answer, the record, the status, findings and trace lines.
    struct Outcome {
        int answer;
        R stored;
        ERROR_INFO status;
        std::vector<unittest::Finding> found;
        std::vector<std::string> lines;
    };
    template <class Call>
    Outcome Take(Call call) {
        unit.records.assign(1, R{});
        findings.clear();
        st = {0x11, 0x22};
        Mark();
        const int answer = call();
        return {answer, unit.records[0], st, findings, Lines()};
    }
    static void ExpectSame(const Outcome& a, const Outcome& b) {
        EXPECT_EQ(a.answer, b.answer);
        EXPECT_STREQ(a.stored.id, b.stored.id);
        EXPECT_EQ(std::memcmp(&a.stored.x, &b.stored.x, sizeof(double)), 0) << a.stored.x << " " << b.stored.x;
        EXPECT_EQ(a.stored.count, b.stored.count);
        EXPECT_EQ(std::memcmp(a.stored.opt, b.stored.opt, sizeof a.stored.opt), 0);
        EXPECT_EQ(a.stored.whole, b.stored.whole);
        EXPECT_EQ(a.stored.small, b.stored.small);
        EXPECT_EQ(a.status.ErrCode, b.status.ErrCode);
        EXPECT_EQ(a.status.SubErrCode, b.status.SubErrCode);
        EXPECT_EQ(a.lines, b.lines);
        ASSERT_EQ(a.found.size(), b.found.size());
        for (std::size_t f = 0; f < a.found.size(); ++f) {
            EXPECT_EQ(a.found[f].code, b.found[f].code);
            EXPECT_EQ(a.found[f].texts, b.found[f].texts);
        }
    }
    // How the host-reader mode reads a record's items: all at once, by slot, or by name.
    enum class HostRead { Record, Slot, Name };
    // The fixture's job walked by `walk` (given the local data) in the host-reader mode, read in
    // each way, gives what its walk of the job image gave.
    template <class Walk>
    void ExpectHostWalks(Walk walk, const std::string& image, std::initializer_list<HostRead> reads) {
        const auto text = jobtest::Image(kJob);
        ASSERT_TRUE(jobreader::Load(text.data(), text.size()));
        jobtest::LibraryHostReader reader;
        for (const HostRead read : reads) {
            SCOPED_TRACE(read == HostRead::Record ? "host, a record at once"
                         : read == HostRead::Slot ? "host, by slot"
                                                  : "host, by name");
            reader.columns = read != HostRead::Name;
            reader.rowValues = read == HostRead::Record;
            hostmode::GetState() = hostmode::State{};
            jobaccess::SetContext(0, 1, &reader, &units);
            std::uint32_t hostBlock = 0;
            ASSERT_EQ(JobReadBlockByMode(kHostHandle, 17, "WOX-M1", "MACHINECONFIG", &hostBlock, &st), 1);
            EXPECT_EQ(walk(kHostHandle), image);
        }
        jobreader::Unload();
        jobaccess::SetContext(0, 2, nullptr, &units);
    }
    jobtest::FakeBase base;
    jobtest::FakeUnits units;
    std::uint32_t job = 0, block = 0, local = 0;
    CSampleUnit unit;
    std::string path;
};

TEST_F(SectionLoader, LoadsEveryRecordThroughItsSetters) {
    ASSERT_EQ(Load("MARKGROUP", true), 1);
    ASSERT_EQ(unit.records.size(), 2u);
    EXPECT_STREQ(unit.records[0].id, "G1");
    EXPECT_DOUBLE_EQ(unit.records[0].x, 12.5);
    EXPECT_EQ(unit.records[0].count, 3);
    EXPECT_STREQ(unit.records[0].opt, "");  // absent optional item: the setter gets the empty text
    // Record 2: GSQX out of range is reported and not stored; the empty mandatory Count is
    // reported with the record index as sub-code.
    EXPECT_DOUBLE_EQ(unit.records[1].x, 7.0);
    EXPECT_EQ(unit.records[1].count, -1);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].code, 0x5E60u);
    EXPECT_EQ(findings[0].selector, 1);
    EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"600"}));
    EXPECT_EQ(findings[1].code, 0x5E61u);
    EXPECT_EQ(findings[1].sub, 1u);
    EXPECT_TRUE(Traced("Value Range Error"));
    EXPECT_TRUE(Traced("Not Exist Essential Data"));
    EXPECT_TRUE(Traced("CreateMarkGroupSampleDataX PrgOK"));
    EXPECT_EQ(st.ErrCode, 0u);
}

TEST_F(SectionLoader, AbsentSectionsAndRecords) {
    struct Case {
        const char* path;
        bool mandatory;
        bool reported;
        const char* trace;
    } cases[] = {
        {"NOSUCH", false, false, "CreateMarkGroupSampleData NoDt"},
        {"NOSUCH", true, true, "CUnitCoreSample 100"},
        {"EMPTYLIST", false, false, "CreateMarkGroupSampleData NoDt"},
        {"EMPTYLIST", true, true, "CreateMarkGroupSampleDat PrgNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.mandatory ? " mandatory" : " optional"));
        findings.clear();
        Mark();
        EXPECT_EQ(Load(c.path, c.mandatory), 1);
        EXPECT_EQ(st.ErrCode, 0u);
        EXPECT_EQ(st.SubErrCode, 0u);
        EXPECT_TRUE(Traced(c.trace));
        ASSERT_EQ(findings.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(findings[0].code, 0x5E70u);
            EXPECT_EQ(findings[0].texts, (std::vector<std::string>{"WOX-M1", c.path}));
        }
    }
    EXPECT_TRUE(unit.records.empty());
}

TEST_F(SectionLoader, MissingMandatoryItemLeavesTheRecord) {
    EXPECT_EQ(Load("NOID", false), 1);
    ASSERT_EQ(findings.size(), 1u);  // the walk ends at the first record
    EXPECT_EQ(findings[0].code, 0x5E70u);
    EXPECT_TRUE(Traced("CUnitCoreSample [100]"));
    EXPECT_TRUE(unit.records.empty());
}

TEST_F(SectionLoader, AnItemWithoutSetterOrAFailingSetterEndsTheLoad) {
    EXPECT_EQ(Load("MARKGROUP", true, kWithoutSetter), 0);
    EXPECT_EQ(st.ErrCode, 0x5E99u);
    EXPECT_TRUE(Traced("OSErrorCall() called."));
    EXPECT_TRUE(Traced("CreateMarkGroupSampleDat PrgNG2"));
    st = {0, 0};
    EXPECT_EQ(Load("MARKGROUP", true, kFailing), 0);
    EXPECT_TRUE(Traced("Null Data Object"));
    EXPECT_TRUE(Traced("CreateMarkGroupSampleDat PrgNG1"));
    EXPECT_TRUE(findings.empty());
}

TEST_F(SectionLoader, WithoutLocalDataNothingIsLoaded) {
    CUnitSection section(unit, 0, 1, "CreateSample");
    EXPECT_EQ(section.Load("MARKGROUP", true, true, 0x5E70, kItems, &st), 1);
    EXPECT_TRUE(Traced("CreateSample PrgOK0"));
}

// Walk over the two records of MARKGROUP: how far it reads, what it answers, and the answers of
// each that stop the walk or leave a record uncounted.
TEST_F(SectionLoader, WalkReadsTheCountedRecordsAndSaysHowItEnded) {
    constexpr int kDone = CUnitSection::kDone, kEnd = CUnitSection::kEnd, kSkip = CUnitSection::kSkip,
                  kStop = CUnitSection::kStop, kFailed = CUnitSection::kFailed;
    struct Case {
        std::int32_t records;
        bool pastLast;
        int first;  // each's answer at the first record (kDone at the others)
        int answer;
        const char* read;  // record index and Id of each record read
    } cases[] = {
        {1, false, kDone, kDone, "0G1"},
        {2, false, kDone, kDone, "0G1 1G2"},
        {1, true, kDone, kDone, "0G1"},  // moved to G2, not read
        {2, true, kDone, kEnd, "0G1 1G2"},
        {INT32_MAX, false, kDone, kEnd, "0G1 1G2"},
        {1, false, kSkip, kDone, "0G1 0G2"},
        {2, true, kSkip, kEnd, "0G1 0G2"},
        {2, false, kStop, kDone, "0G1"},
        {2, false, kFailed, kFailed, "0G1"},
        {0, true, kDone, kDone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + (c.pastLast ? " past " : " ") + std::to_string(c.first));
        CUnitSection section(unit, local, 1, "WalkSample");
        ASSERT_TRUE(section.Open("MACHINECONFIG.MARKGROUP", &st));
        ASSERT_TRUE(section.First(&st));
        std::string read;
        bool first = true;
        const int answer = section.Walk(
            c.records, &st,
            [&](std::int32_t record) {
                char id[CUnitSection::kValueSize];
                EXPECT_TRUE(section.ReadItem("Id", id, sizeof id, true, 0, &st));
                read += (read.empty() ? "" : " ") + std::to_string(record) + id;
                const int each = first ? c.first : kDone;
                first = false;
                return each;
            },
            c.pastLast);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(st.ErrCode, 0u);
        EXPECT_EQ(section.Close(1, &st), 1);
    }
    EXPECT_TRUE(findings.empty());
}

// The loader passes over the shared setter for an empty text only where the setter would leave
// the record, the status and the findings as they are: rows that keep their field, check at once,
// store nothing for an unlisted text and whose record exists.
TEST_F(SectionLoader, AnEmptyTextPassesOverTheSetterOnlyWhereItKeepsTheRecord) {
    static const char* const kList[] = {"A", nullptr};
    static const std::int32_t kUnlisted = 4;
    const auto row = [](OnEmpty empty, auto change) {
        UnitRow r = kItems[1];
        r.empty = empty;
        r.def = 3;
        change(r);
        return r;
    };
    const auto same = [](UnitRow&) {};
    struct Case {
        const char* what;
        UnitRow row;
        bool keeps;
    } cases[] = {
        {"keeps", row(K, same), true},
        {"keeps, range checked later", row(K, [](UnitRow& r) { r.checkLater = true; }), false},
        {"keeps, unlisted value", row(K, [](UnitRow& r) { r.list = kList, r.unlisted = &kUnlisted; }), false},
        {"keeps, Kes maximum", row(K, [](UnitRow& r) { r.kesMax = 9; }), false},
        {"keeps, own setter", row(K, [](UnitRow& r) { r.set = Set(&CSampleUnit::PriSetCount); }), false},
        {"default", row(OnEmpty::Default, same), false},
        {"essential", row(OnEmpty::Essential, same), false},
        {"out of range", row(OnEmpty::Range, same), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        findings.clear();
        unit.records.assign(1, R{});
        st = {0, 0};
        EXPECT_EQ(unit.KeepsEmpty(c.row, 0), c.keeps);
        const int answer = (unit.*(c.row.set))(c.row, ItemRead{"", false, 0}, &st);
        const bool kept = answer == 1 && unit.records[0].x == 7.0 && findings.empty() && st.ErrCode == 0;
        EXPECT_TRUE(kept || !c.keeps);
        EXPECT_FALSE(kept && c.row.empty != K);
    }
    // Without its record the setter reports the unit's fault.
    class Bare : public BUnitProdProg {
    public:
        Bare() : BUnitProdProg("CUnitCoreBare", 0x5E15, 0x5E99) {}
        void InitPerJob() override {}
    } bare;
    EXPECT_FALSE(bare.KeepsEmpty(cases[0].row, 0));
    EXPECT_EQ(bare.PriSetItem(cases[0].row, ItemRead{"", false, 0}, &st), 0);
}

// One section object walks sections of other column orders, rows short of items and the other
// layout with one table: each read answers as in the job image, by slot or by name.
TEST_F(SectionLoader, RowsReadTheSameWhicheverSectionAndReadTheyFollow) {
    const auto walk = [&](std::uint32_t data) {
        unit.records.clear();
        findings.clear();
        CUnitSection section(unit, data, 2, "PlanSample");
        std::int32_t record = 0;
        for (const char* path : {"MACHINECONFIG.MARKGROUP", "MACHINECONFIG.SHUFFLED", "MACHINECONFIG.MARKGROUP"}) {
            st = {0, 0};
            EXPECT_TRUE(section.Open(path, &st) && section.First(&st)) << path;
            if (record == 3) {
                EXPECT_EQ(section.Rows(kItems, 9, &st, true), CUnitSection::kDone);  // no item in that layout
            }
            for (int answer = CUnitSection::kDone; answer == CUnitSection::kDone;) {
                answer = section.Rows(kItems, record++, &st);
                if (answer == CUnitSection::kDone && section.Next(&st) != CUnitSection::Move::Moved) break;
            }
            section.Close(1, &st);
        }
        std::string seen;
        for (const R& r : unit.records)
            seen += std::string(r.id) + "," + std::to_string(r.x) + "," + std::to_string(r.count) + "," + r.opt + ";";
        for (const auto& f : findings) seen += " " + std::to_string(f.code) + "/" + std::to_string(f.sub);
        return seen;
    };
    const std::string image = walk(local);
    // The short row of SHUFFLED has no Id: its record is left.
    EXPECT_EQ(image,
              "G1,12.500000,3,;G2,7.000000,-1,;S1,3.500000,4,o1;,7.000000,-1,unset;G1,12.500000,3,;G2,7.000000,-1,;"
              " 24160/0 24161/1 24176/0 24160/0 24161/5");

    ExpectHostWalks(walk, image, {HostRead::Record, HostRead::Slot, HostRead::Name});
}

// A whole-number or decimal row without a scale takes the shared setter's short road; with a
// scale of 1 the same row takes its general steps. Both give the same answer, stored bytes,
// findings and trace lines for every text, field width and check.
TEST_F(SectionLoader, AnUnscaledNumberRowReadsAsItsTwinOfScaleOne) {
    const auto row = [](FieldKind kind, std::uint16_t offset, std::uint16_t size, WholeRead whole, Check check,
                        double min, double max, const char* shown = nullptr) {
        UnitRow r = kItems[1];
        r.kind = kind;
        r.offset = offset;
        r.size = size;
        r.whole = whole;
        r.check = check;
        r.min = min;
        r.max = max;
        r.shown = shown;
        r.args = Args::Record;
        return r;
    };
    constexpr FieldKind S = FieldKind::Short, L = FieldKind::Long, D = FieldKind::Double;
    const std::uint16_t x = offsetof(R, x), count = offsetof(R, count), whole = offsetof(R, whole),
                        small = offsetof(R, small);
    const UnitRow rows[] = {
        row(D, x, 8, WholeRead::Cut, Check::Range, -500, 500),
        row(D, x, 8, WholeRead::HeldToSize, Check::Stored, -2000, 2000, "%.2f"),
        row(D, x, 8, WholeRead::Cut, Check::ZeroOutside, 0.5, 20),
        row(D, x, 8, WholeRead::Cut, Check::Exact, 0, 359.99),
        row(D, x, 8, WholeRead::Cut, Check::WholePart, -5, 5),
        row(D, x, 8, WholeRead::Cut, Check::None, 0, 0),
        row(S, count, 2, WholeRead::Cut, Check::Range, 0, 7500),
        row(S, count, 2, WholeRead::Held, Check::Range, -100, 100, "%d"),
        row(S, count, 2, WholeRead::HeldToField, Check::Stored, -30000, 30000),
        row(S, count, 2, WholeRead::HeldToSize, Check::ZeroOutside, 1, 10),
        row(S, count, 2, WholeRead::Cut, Check::Exact, -1, 1),
        row(S, count, 2, WholeRead::Cut, Check::WholePart, 0, 29),
        row(L, whole, 4, WholeRead::Cut, Check::Range, -2000000000, 2000000000),
        row(L, whole, 4, WholeRead::HeldToField, Check::Stored, 0, 1),
        row(L, small, 1, WholeRead::HeldToSize, Check::Range, 0, 1),
        row(L, small, 1, WholeRead::HeldToSize, Check::Stored, 0, 4),
        row(L, small, 1, WholeRead::Cut, Check::None, 0, 0),
        row(L, x, 8, WholeRead::Held, Check::Range, -5, 5),
    };
    const char* const texts[] = {"12", "-7", "0", "1", "4", "5", "255", "256", "-1", "7500", "7501", "32767", "32768",
                                 "40000", "-40000", "2147483647", "2147483648", "3000000000", "-3000000000",
                                 "99999999999999999999", "12.7", "-12.7", "0.4", "359.99", "359.995", "499.99999",
                                 "500.00001", "-500.00002", "abc", "1e3", " 5", "+5", "0x10", "-", "7x"};
    for (const UnitRow& road : rows) {
        UnitRow steps = road;
        steps.scale = 1;
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(road.kind == D ? "decimal " : "whole ") + std::to_string(road.offset) + " " +
                         std::to_string(static_cast<int>(road.check)) + " \"" + text + "\"");
            const ItemRead read{text, true, 0};
            ExpectSame(Take([&] { return unit.PriSetItem(road, read, &st); }),
                       Take([&] { return unit.PriSetItem(steps, read, &st); }));
        }
    }
}

// A row of the shared setter that the loader sends down one road (a text, a decimal or a whole
// number) answers as the shared setter itself: answer, stored bytes, status, findings and trace
// lines, for given, empty and untaken texts, checked or not; rows with other columns take every
// step of the setter.
TEST_F(SectionLoader, ARowOnItsRoadAnswersAsTheSharedSetter) {
    using Road = BUnitProdProg::Road;
    const auto row = [](FieldKind kind, std::uint16_t offset, std::uint16_t size, OnEmpty empty, Check check,
                        double min, double max, auto change) {
        UnitRow r = kItems[1];
        r.kind = kind;
        r.offset = offset;
        r.size = size;
        r.empty = empty;
        r.def = 3;
        r.check = check;
        r.min = min;
        r.max = max;
        r.args = Args::Record;
        change(r);
        return r;
    };
    const auto same = [](UnitRow&) {};
    constexpr FieldKind S = FieldKind::Short, L = FieldKind::Long, D = FieldKind::Double, T = FieldKind::Text;
    constexpr OnEmpty E = OnEmpty::Essential, Dflt = OnEmpty::Default, Rg = OnEmpty::Range;
    const std::uint16_t x = offsetof(R, x), count = offsetof(R, count), whole = offsetof(R, whole),
                        opt = offsetof(R, opt), small = offsetof(R, small);
    const struct {
        UnitRow row;
        Road road;
    } cases[] = {
        {row(D, x, 8, K, Check::Range, -500, 500, same), Road::Real},
        {row(D, x, 8, E, Check::Stored, -2000, 2000, [](UnitRow& r) { r.shown = "%.2f"; }), Road::Real},
        {row(D, x, 8, Dflt, Check::ZeroOutside, 0.5, 20, [](UnitRow& r) { r.dropOutside = true; }), Road::Real},
        {row(D, x, 8, Rg, Check::WholePart, -5, 5, same), Road::Real},
        {row(S, count, 2, E, Check::Range, 0, 7500, [](UnitRow& r) { r.indexSub = true; }), Road::Whole},
        {row(S, count, 2, Dflt, Check::Exact, -1, 1, [](UnitRow& r) { r.whole = WholeRead::HeldToSize; }), Road::Whole},
        {row(L, whole, 4, K, Check::Stored, 0, 1, [](UnitRow& r) { r.whole = WholeRead::HeldToField; }), Road::Whole},
        {row(L, small, 1, Rg, Check::Range, 0, 4, [](UnitRow& r) { r.whole = WholeRead::HeldToSize; }), Road::Whole},
        {row(T, opt, 16, E, Check::Range, 1, 3, same), Road::Text},
        {row(T, opt, 4, Dflt, Check::None, 0, 0, same), Road::Text},
        {row(T, opt, 16, K, Check::Range, 0, 29, [](UnitRow& r) { r.args = Args::Bounds; }), Road::Text},
        {row(T, opt, 0, Rg, Check::Range, 0, 2, same), Road::Text},
        // Rows that take every step.
        {row(L, whole, 4, K, Check::Range, 0, 9, [](UnitRow& r) { r.whole = WholeRead::Wide; }), Road::General},
        {row(D, x, 8, K, Check::Range, 0, 9, [](UnitRow& r) { r.scale = 10; }), Road::General},
        {row(D, x, 8, K, Check::Range, 0, 9, [](UnitRow& r) { r.kesMax = 5; }), Road::General},
        {row(S, count, 2, E, Check::Range, 0, 9, [](UnitRow& r) { r.checkLater = true; }), Road::General},
        {row(S, count, 2, K, Check::Range, 0, 9, [](UnitRow& r) { r.noNumberEmpty = true; }), Road::General},
        {row(D, whole, 4, K, Check::Range, 0, 9, same), Road::General},
        {row(S, count, 2, K, Check::Range, 0, 9, [](UnitRow& r) { r.set = Set(&CSampleUnit::PriSetCount); }), Road::Own},
    };
    const std::string texts[] = {"", "2", "-7", "0.4", "12.7", "600", "-2001", "40000", "abc", "a text of twenty chars",
                                 "1e1", " 5", "+2", "-", "0x1", std::string("2\0" "9", 3)};
    int inPlace = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(BUnitProdProg::RoadOf(c.row), c.road) << c.row.offset;
        if (c.road == Road::General || c.road == Road::Own) continue;
        for (const bool checks : {true, false}) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::to_string(c.row.offset) + " " + std::to_string(static_cast<int>(c.row.check)) +
                             (checks ? " checked \"" : " unchecked \"") + text.c_str() + "\"");
                unit.checks = checks;
                const ItemRead read{text.c_str(), true, 0};
                ExpectSame(Take([&] { return unit.PriSetItem(c.row, read, &st); }), Take([&] {
                               return unit.PriSetOnRoad(c.road, c.row, read, unit.RowRecord(c.row.area, 0),
                                                        unit.RowChecked(read), &st);
                           }));
                // In place, the text cut at each length and followed by bytes not its own (a null
                // text is the empty one): where the road takes it, as the road takes its copy;
                // elsewhere nothing is changed.
                for (std::size_t length = 0; length <= text.size(); ++length) {
                    SCOPED_TRACE(length);
                    const std::string room = text.substr(0, length) + "9e9x";
                    const std::string copy = text.substr(0, length);
                    const ItemRead cut{copy.c_str(), true, 0};
                    const Outcome untouched = Take([] { return 1; });
                    const Outcome in = Take([&] {
                        return BUnitProdProg::PriSetInPlace(c.road, c.row, length == 0 ? nullptr : room.data(), length,
                                                            unit.RowRecord(c.row.area, 0), unit.RowChecked(cut),
                                                            IgnoreRangeCheck() != 0)
                                   ? 1
                                   : 0;
                    });
                    if (in.answer == 0) {
                        ExpectSame({1, in.stored, in.status, in.found, in.lines}, untouched);
                        continue;
                    }
                    ++inPlace;
                    ExpectSame(in, Take([&] {
                                   return unit.PriSetOnRoad(c.road, c.row, cut, unit.RowRecord(c.row.area, 0),
                                                            unit.RowChecked(cut), &st);
                               }));
                }
            }
        }
    }
    EXPECT_GT(inPlace, 300);
    unit.checks = true;
}

// The loader asks a record's place and check once for the rows between two setters of the unit's
// own, and again after each: a setter that sends the rows after it to other records, unchecked,
// is followed, in the job image and by the host a record at once.
TEST_F(SectionLoader, RowsFollowARecordThatAnOwnSetterChanges) {
    const auto walk = [&](std::uint32_t data) {
        unit.records.clear();
        unit.others.clear();
        unit.other = false;
        findings.clear();
        st = {0, 0};
        CUnitSection section(unit, data, 2, "SideSample");
        EXPECT_EQ(section.Load("MACHINECONFIG.SIDES", true, true, 0x5E70, kSides, &st), 1);
        std::string seen;
        for (const auto* to : {&unit.records, &unit.others})
            for (const R& r : *to) seen += std::string(r.id) + "," + std::to_string(r.x) + ";";
        for (const auto& f : findings) seen += " " + std::to_string(f.code);
        return seen;
    };
    const std::string image = walk(local);
    // Each Id goes where the side before it sent the rows; record 0's 600 is checked (reported, not
    // stored), record 1's goes unchecked to the others, record 2's -1 to the records.
    EXPECT_EQ(image, "a1,7.000000;b2,7.000000;,-1.000000;,7.000000;,600.000000;a3,7.000000; 24160");
    ExpectHostWalks(walk, image, {HostRead::Record});
}

// A record the host reads at once walks its rows as the rows read one by one do: the absent items
// clear the status where they stand (kept first, between or last, a default stored), the range
// checks follow whether the unit checks the record, and each row stores into its own record area.
TEST_F(SectionLoader, RowsOfARecordReadAtOnceWalkAsTheRowsReadOneByOne) {
    UnitRow gone = kItems[1];  // an absent item that keeps its field
    gone.name = "Gone";
    UnitRow otherX = kItems[1];  // into the other records
    otherX.area = 1;
    const UnitRow id = kItems[0], x = kItems[1], opt = kItems[3], end = kItems[4];
    struct Case {
        const char* what;
        std::vector<UnitRow> rows;
        bool checks;
    };
    const Case cases[] = {
        {"kept first", {gone, id, x, end}, true},
        {"kept between", {id, gone, x, end}, true},
        {"kept last", {id, x, gone, end}, true},
        {"default last", {id, x, opt, end}, true},
        {"kept only", {gone, end}, true},
        {"unchecked", {id, x, gone, end}, false},
        {"two record areas", {id, otherX, end}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit.checks = c.checks;
        const auto walk = [&](std::uint32_t data) {
            unit.records.clear();
            unit.others.clear();
            findings.clear();
            CUnitSection section(unit, data, 2, "LeanSample");
            std::string seen;
            st = {0, 0};
            EXPECT_TRUE(section.Open("MACHINECONFIG.MARKGROUP", &st) && section.First(&st));
            for (std::int32_t record = 0;; ++record) {
                st = {0x11, 0x22};
                const int answer = section.Rows(c.rows.data(), record, &st);
                seen += std::to_string(answer) + ":" + std::to_string(st.ErrCode) + "/" + std::to_string(st.SubErrCode) + " ";
                if (section.Next(&st) != CUnitSection::Move::Moved) break;
            }
            section.Close(1, &st);
            for (const auto* to : {&unit.records, &unit.others})
                for (const R& r : *to) seen += std::string(r.id) + "," + std::to_string(r.x) + "," + r.opt + ";";
            for (const auto& f : findings) seen += " " + std::to_string(f.code);
            return seen;
        };
        ExpectHostWalks(walk, walk(local), {HostRead::Record, HostRead::Slot});
    }
    unit.checks = true;
}

// The switch is read once per process, so the lenient load runs in a child.
TEST_F(SectionLoader, IgnoreRangeCheckStoresEveryValue) {
    EXPECT_EXIT(
        {
            woxtest::TestRoot root;
            root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\nIgnoreRangeCheck=Yes\n");
            CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
            const bool ok = IgnoreRangeCheck() == 1 && Load("MARKGROUP", true) == 1 && unit.records.size() == 2 &&
                            unit.records[1].x == 600.0 && findings.size() == 1 && findings[0].code == 0x5E61u;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
