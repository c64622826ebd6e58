// The glue sequences loaded by a lane's download, in both job-access modes: the model's GLUE
// order lines of the own module, the side's GLUE lines found by the unit's own search, the item
// rules, invalid records sorted last, the glue-check mark names, and a module without glue head.
#include "FakeBase.h"
#include "FakeUnits.h"
#include "JobReader.h"
#include "RoadJobs.h"
#include "TextJob.h"
#include "UnitTestSupport.h"

#include "JobAccess/HostReaderMode.h"
#include "JobAccess/JobAccessContext.h"
#include "JobAccess/JobCache.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using roadjobs::Job;
using roadjobs::JobParts;

enum class Mode { HostReader, JobImage };

class HostReader : public IHostJobReader {
public:
    std::int32_t MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                       const char* extra) override {
        return jobreader::JeZibMOpen(kind, key, section, side, extra);
    }
    std::int32_t MClose(std::int32_t c) override { return jobreader::JeZibMClose(c); }
    std::int32_t MFirst(std::int32_t c) override { return jobreader::JeZibMFirst(c); }
    std::int32_t MLast(std::int32_t c) override { return jobreader::JeZibMLast(c); }
    std::int32_t MNext(std::int32_t c) override { return jobreader::JeZibMNext(c); }
    const char* MGetValue(std::int32_t c, const char* item) override { return jobreader::JeZibMGetValue(c, item); }
    const char* ReadSimpleItem(std::int32_t kind, const char* key, const char* path) override {
        return jobreader::JeZibReadSimpleItem(kind, key, path);
    }
};

// The job access asks the glue unit itself which sequence lines are the module's.
class GlueUnits : public jobtest::FakeUnits {
public:
    bool HasSeqId(JobSeqKind kind, int core, long id) override {
        std::int32_t index = 0;
        ErrStatus own{0, 0};
        return kind == JobSeqKind::Glue &&
               CUnitCoreGlueSeq::GetInstance(core)->PriSrchSeqIDIdx(static_cast<std::int32_t>(id), &index, nullptr,
                                                                    &own) == 1;
    }
};

// One glue line of the side; the items a case changes are overridden by name.
using Line = std::map<std::string, std::string>;
const std::vector<std::string> kColumns = {"Id",        "GSQBN",    "GSQSC",     "GSQSS",     "Type",
                                           "GSQX",      "GSQY",     "GSQZ",      "GSQQ",      "LineLength",
                                           "LineDirection", "GlueTime", "ApplyCheck", "MarkName", "GSQMMSTR",
                                           "GSQSMSTR",  "GSQSM1STR", "GSQSM2STR", "GSQCM",     "HeightOffset",
                                           "ApplySpd",  "OffsetZ"};

Line Valid(const std::string& id) {
    return {{"Id", id},           {"GSQBN", "1"},       {"GSQSC", "G" + id}, {"GSQSS", "0"},     {"Type", "D"},
            {"GSQX", "10.000"},   {"GSQY", "20.000"},   {"GSQZ", "0.000"},  {"GSQQ", "0.00"},   {"GlueTime", "10"},
            {"ApplyCheck", "0"},  {"GSQMMSTR", "FID1"}, {"GSQSMSTR", "FID2"}, {"GSQCM", "1"}, {"HeightOffset", "0.000"}};
}

std::string Section(int level, const std::vector<std::string>& columns,
                    const std::vector<std::vector<std::string>>& rows) {
    std::string t = "LEVEL" + std::to_string(level) + " 2 \"GLUE\" {\n";
    for (const std::string& c : columns) t += "column \"" + c + "\"\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) t += "cell \"" + cell + "\"\n";
        t += "endrow\n";
    }
    return t + "}\n";
}

// The road job's coordinate sections with the model's GLUE order lines {ID, InsertOrder1,
// ModuleNumber} (outside a check run the module being checked is module 0) and the side's lines.
std::string Glue(const std::vector<std::vector<std::string>>& order, const std::vector<Line>& lines) {
    std::vector<std::vector<std::string>> rows;
    for (const Line& l : lines) {
        std::vector<std::string> row;
        for (const std::string& c : kColumns) row.push_back(l.count(c) != 0 ? l.at(c) : "");
        rows.push_back(row);
    }
    std::string coordinate = roadjobs::kCoordinate;
    const std::string model = "LEVEL2 0 \"WOX-M1\" {\n";
    coordinate.insert(coordinate.find(model) + model.size(), Section(3, {"ID", "InsertOrder1", "ModuleNumber"}, order));
    return coordinate + Section(2, kColumns, rows);
}

// A Mark block of the job: the generic PROCESS items and, when given, the override's.
std::string MarkBlock(const std::string& name, const std::string& generic, const std::string& over = "") {
    const auto process = [](const std::string& block, const std::string& items) {
        return "BLOCK 0 \"" + block + "\" {\nBLOCK 1 \"PROCESS\" {\n" + items + "}\nBLOCK 1 \"NOTE\" {\n}\n}\n";
    };
    std::string t = "file 7 \"" + name + "\" {\nBLOCK 0 \"Mark\" {\n";
    if (!generic.empty()) t += process("GENERIC", generic);
    if (!over.empty()) t += process("OVERRIDE_WOX", over);
    return t + "BLOCK 1 \"NOTE\" {\n}\nBLOCK 1 \"PROPERTY\" {\n}\n}\n}\n";
}

const std::string kGMarkItems =
    "item \"MarkColor\" \"1\"\nitem \"MarkReadLevel\" \"100\"\nitem \"MarkScanArea\" \"2.00\"\n"
    "item \"GMKSIZA\" \"1.00\"\n";
// The road job's Mark blocks and a valid glue-check mark GM1.
const std::string kGMarks = std::string(roadjobs::kMarkBlocks).insert(std::strlen("group 7 {\n"), MarkBlock("GM1", kGMarkItems));

class GlueSeq : public unittest::UnitFixture, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        setenv("WOX_JOB_OPEN_RETRY_MS", "0", 1);
        CCooProdProg::GetInstance(0)->InitPerJob();
        core = CCooCoreProdProg::GetInstance(0);
        glue = CUnitCoreGlueSeq::GetInstance(0);
    }
    void TearDown() override {
        jobreader::Unload();
        jobaccess::SetContext(0, 0, nullptr, nullptr);
        DropJobCache();
        UnitFixture::TearDown();
    }
    int Run(JobParts parts) {
        const std::vector<std::uint8_t> image = jobtest::Image(Job(parts));
        DropJobCache();
        if (GetParam() == Mode::JobImage) {
            base.jobs["JOB"] = image;
            jobaccess::SetContext(0, jobaccess::kImageMode, nullptr, &units);
        } else {
            EXPECT_TRUE(jobreader::Load(image.data(), image.size()));
            hostmode::GetState() = hostmode::State{};
            jobaccess::SetContext(0, 1, &reader, &units);
        }
        findings.clear();
        Mark();
        st = {0, 0};
        return core->DownloadCurrentProg(1, "JOB", "1", 0, 0, "", "WOX-M1", 1, &st);
    }
    int Run(const std::string& coordinate, int head = 101, const std::string& process = "",
            const std::string& marks = kGMarks) {
        JobParts parts;
        parts.headType = head;
        parts.coordinate = coordinate;
        parts.process = process;
        parts.marks = marks;
        return Run(parts);
    }
    std::vector<std::uint32_t> GlueCodes() const {
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if ((f.code >> 8) == 0x5C) codes.push_back(f.code);
        return codes;
    }
    const GlueSeqRecord& At(int i) const { return glue->Records()[i]; }

    jobtest::FakeBase base;
    GlueUnits units;
    HostReader reader;
    CCooCoreProdProg* core = nullptr;
    CUnitCoreGlueSeq* glue = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BothModes, GlueSeq, ::testing::Values(Mode::HostReader, Mode::JobImage),
                         [](const auto& info) { return info.param == Mode::HostReader ? "HostReader" : "JobImage"; });

TEST_P(GlueSeq, OwnModuleLinesLoadInInsertOrder) {
    const std::string job = Glue({{"1", "3", "0"}, {"2", "1", "0"}, {"3", "2", "5"}, {"4", "4", "0"}},
                                 {Valid("1"), Valid("2"), Valid("3"), Valid("4")});
    EXPECT_EQ(Run(job), 1);
    EXPECT_EQ(GlueCodes(), std::vector<std::uint32_t>{});
    ASSERT_EQ(glue->Total(), 3);
    EXPECT_EQ(At(0).SeqID, 2);
    EXPECT_EQ(At(1).SeqID, 1);
    EXPECT_EQ(At(2).SeqID, 4);
    EXPECT_STREQ(At(1).Ref, "G1");
    EXPECT_EQ(At(1).HolderNum, 101);
    EXPECT_EQ(At(1).PlaceOdrIdx, 1);
    EXPECT_DOUBLE_EQ(At(1).GluePosY, 20.0);
    EXPECT_EQ(glue->HeadACount(), 3);
    // The reference marks are the panel fiducials of the road job.
    std::int16_t m[4] = {};
    ErrStatus s{0, 0};
    ASSERT_EQ(glue->GetProgRefMarkIndex(0, &m[0], &m[1], &m[2], &m[3], &s), 1);
    EXPECT_GE(m[0], 0);
    EXPECT_GE(m[1], 0);
    EXPECT_EQ(m[2], -1);
    char ref[32];
    EXPECT_EQ(glue->GetProgRef(3, ref, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x5C31u);
}

TEST_P(GlueSeq, ModuleWithoutGlueHeadLoadsNothing) {
    EXPECT_EQ(Run(Glue({{"1", "1", "0"}}, {Valid("1")}), 8), 1);
    EXPECT_EQ(glue->Total(), 0);
    char ref[32];
    ErrStatus s{0, 0};
    EXPECT_EQ(glue->GetProgRef(0, ref, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x5C30u);
}

TEST_P(GlueSeq, ItemRules) {
    struct Case {
        const char* name;
        Line items;
        std::vector<std::uint32_t> codes;
        std::function<void(const GlueSeqRecord&)> check;
        std::string moduleProcess = "";
    };
    const Case cases[] = {
        {"type g is a check", {{"Type", "g"}, {"MarkName", "GM1"}}, {},
         [](const GlueSeqRecord& r) {
             EXPECT_EQ(r.GlueSeqType, 2);
             EXPECT_STREQ(r.MarkName, "GM1");
             EXPECT_EQ(r.GlueCheckMarkIndex, 0);
         }},
        {"type X refused", {{"Type", "X"}}, {0x5C40}, [](const GlueSeqRecord& r) { EXPECT_EQ(r.GlueSeqType, 0); }},
        {"height empty", {{"GSQZ", ""}}, {}, [](const GlueSeqRecord& r) { EXPECT_EQ(r.GluePosZ, 0.0); }},
        {"height above 5", {{"GSQZ", "5.5"}}, {0x5CC4}, [](const GlueSeqRecord& r) { EXPECT_EQ(r.GluePosZ, 0.0); }},
        {"line direction cut", {{"Type", "P"}, {"LineLength", "10"}, {"LineDirection", "90.7"}, {"ApplySpd", "5"}},
         {},
         [](const GlueSeqRecord& r) {
             EXPECT_EQ(r.LineDirection, 90.0);
             EXPECT_EQ(r.LineLength, 10.0);
         }},
        {"line items of an apply sequence ignored", {{"LineDirection", "abc"}, {"LineLength", "900"}}, {},
         [](const GlueSeqRecord& r) { EXPECT_EQ(r.LineDirection, 0.0); }},
        {"sub mark equal to main mark", {{"GSQSMSTR", "fid1"}}, {0x5C49},
         [](const GlueSeqRecord& r) { EXPECT_STREQ(r.SubMark, ""); }},
        {"apply check kept and the mark name needed", {{"ApplyCheck", ""}}, {0x5C47},
         [](const GlueSeqRecord& r) { EXPECT_EQ(r.ApplyCheck, 1); }, "item \"DoApplyCheck\" \"1\"\n"},
        {"offset Z out of range", {{"OffsetZ", "10.5"}}, {0x5C4D},
         [](const GlueSeqRecord& r) { EXPECT_EQ(r.OffsetZ, 0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line = Valid("1");
        for (const auto& [item, value] : c.items) line[item] = value;
        EXPECT_EQ(Run(Glue({{"1", "1", "0"}}, {line}), 101, c.moduleProcess), 1);
        EXPECT_EQ(GlueCodes(), c.codes);
        ASSERT_EQ(glue->Total(), 1);
        c.check(At(0));
    }
}

TEST_P(GlueSeq, InvalidRecordsGoLastInReverseOrderOfDetection) {
    Line bad1 = Valid("2"), bad2 = Valid("3");
    bad1["GSQSC"] = "";
    bad2["GSQBN"] = "";
    EXPECT_EQ(Run(Glue({{"1", "3", "0"}, {"2", "1", "0"}, {"3", "2", "0"}}, {Valid("1"), bad1, bad2})), 1);
    EXPECT_EQ(GlueCodes(), (std::vector<std::uint32_t>{0x5C3C, 0x5C3B}));
    EXPECT_EQ(glue->Total(), 1);
    EXPECT_EQ(At(0).SeqID, 1);
    EXPECT_EQ(At(1).InsertOrder, 32766);
    EXPECT_EQ(At(1).SeqID, 3);
    EXPECT_EQ(At(2).InsertOrder, 32767);
    EXPECT_EQ(At(2).SeqID, 2);
}

// An order line without its sequence line keeps its defaults and stays in the total.
TEST_P(GlueSeq, SectionShorterThanTheOrder) {
    EXPECT_EQ(Run(Glue({{"1", "1", "0"}, {"2", "2", "0"}, {"3", "3", "0"}}, {Valid("1"), Valid("3")})), 1);
    EXPECT_EQ(glue->Total(), 3);
    EXPECT_STREQ(At(1).Ref, "");
    EXPECT_STREQ(At(2).Ref, "G3");
}

TEST_P(GlueSeq, GlueCheckMarkNames) {
    std::vector<Line> lines;
    std::vector<std::vector<std::string>> order;
    const char* const names[] = {"M1", "m1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};
    for (int i = 0; i < 10; ++i) {
        const std::string id = std::to_string(i + 1);
        Line l = Valid(id);
        l["Type"] = "G";
        l["MarkName"] = names[i];
        lines.push_back(l);
        order.push_back({id, id, "0"});
    }
    Run(Glue(order, lines));
    const std::vector<std::uint32_t> codes = GlueCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x5C50u), 1);
    std::int16_t count = 0;
    ErrStatus s{0, 0};
    ASSERT_EQ(glue->GetProgDiffGMarkName(&count, &s), 1);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(At(0).GlueCheckMarkIndex, 0);
    EXPECT_EQ(At(1).GlueCheckMarkIndex, 0);
    EXPECT_EQ(At(2).GlueCheckMarkIndex, 1);
    EXPECT_EQ(At(9).GlueCheckMarkIndex, -1);
    char name[32];
    ASSERT_EQ(glue->GetProgGMarkName(1, name, &s), 1);
    EXPECT_STREQ(name, "M2");
    EXPECT_EQ(glue->GetProgGMarkName(8, name, &s), 0);
    EXPECT_EQ(s.ErrCode, 0x5E0Du);
}

}  // namespace
