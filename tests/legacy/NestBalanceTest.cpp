// The nest balance of a two-head module in the builds of releases 0020 to 0026, through a lane's
// download: each nozzle in as many stations of head 1's nest (position
// 1) as of head 2's (position 2).
#include "NestJobs.h"
#include "OlderMarkJob.h"
#include "child.h"
#include "test_root.h"

#include "Settings/CUnitControlDataCheck.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using nesttest::Id;
using nesttest::Rows;
using seqjob::Mode;

using NestBalance = oldmarks::OlderMarks;

// The road job's module as a dual-head module of a Kes line, with two heads of type 8 (or the
// second of `secondHead`) and the nests NEST-A and NEST-B of three stations; `setup` puts
// nozzles in their stations (NestId, nozzle).
std::string TwoHeadJob(const Rows& setup, const char* secondHead = "8") {
    std::string job = nesttest::Job({"NEST-A", "NEST-B"},
                                    nesttest::Nests({{"NEST-A", "SPEC-A"}, {"NEST-B", "SPEC-A"}},
                                                    {nesttest::GoodSpec("SPEC-A", 3)}, setup));
    const std::string head = "item \"HeadType1\" \"8\"\n";
    for (std::size_t at = job.find(head); at != std::string::npos; at = job.find(head, at + 1))
        job.insert(at + head.size(), std::string("item \"HeadType2\" \"") + secondHead + "\"\n");
    const std::string kind = "cell \"WOX-M1\"\ncell \"WOX\"\n";
    for (std::size_t at = job.find(kind); at != std::string::npos; at = job.find(kind, at + 1))
        job.replace(at, kind.size(), "cell \"WOX-M1\"\ncell \"Kes\"\n");
    return job;
}

TEST_P(NestBalance, EachNozzleInAsManyStations) {
    using Found = oldmarks::Found;
    const int own = 0;
    struct Case {
        const char* what;
        wox::ReleaseId release;
        Rows setup;
        const char* secondHead;
        std::vector<std::pair<std::uint32_t, Found>> found;  // sub-code and finding
    };
    const Rows twoAndOne = {{Id(own, 1, 1), "N-1001"}, {Id(own, 1, 2), "N-1001"}, {Id(own, 2, 1), "N-1001"}};
    const Case cases[] = {
        {"head 1 with two stations of a nozzle, head 2 with one", {26, false}, twoAndOne, "8",
         {{2, {0x5532, {"N-1001", "2", "1"}}}}},
        {"a nozzle on head 2 alone", {20, false}, {{Id(own, 2, 3), "N-1002"}}, "8", {{1, {0x5532, {"N-1002", "0", "1"}}}}},
        {"balanced nests", {26, false}, {{Id(own, 1, 1), "N-1001"}, {Id(own, 2, 2), "N-1001"}}, "8", {}},
        {"heads of different types", {26, false}, twoAndOne, "9", {}},
        {"release 0028 does not check", {28, false}, twoAndOne, "8", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DownloadText(c.release, TwoHeadJob(c.setup, c.secondHead)), 1);
        std::vector<std::pair<std::uint32_t, Found>> got;
        for (const auto& f : findings)
            if (f.code == 0x5532) got.push_back({f.sub, {f.code, f.texts}});
        EXPECT_EQ(got, c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, NestBalance, ::testing::Values(Mode::HostReader, Mode::JobImage), seqjob::ModeName);

// With "IgnoreRangeCheck" (read once per process: the download runs in a child, through the
// host's reader) release 0026 leaves the nests of head 1 with two stations of a nozzle and head 2
// with one unchecked: the child writes the count of 0x5532 findings.
struct RangeChecksOffRun : unittest::UnitFixture {
    void TestBody() override {}
    int Download(const std::string& file) {
        SetUp();
        CUnitControlDataCheck::GetInstance()->GetModeFromIniFile();
        if (!IgnoreRangeCheck()) return 2;
        woxtest::UseRelease({26, false});
        const int answer = downloadtest::HostReaderDownload(
            TwoHeadJob({{Id(0, 1, 1), "N-1001"}, {Id(0, 1, 2), "N-1001"}, {Id(0, 2, 1), "N-1001"}}), &st);
        woxtest::UseRelease({540, false});
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (out == nullptr) return 3;
        std::fprintf(out, "%d", static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                                                [](const auto& f) { return f.code == 0x5532; })));
        std::fclose(out);
        TearDown();
        return answer == 1 ? 0 : 4;
    }
};
const bool kRangeChecksOff = woxtest::register_child(
    "nest_balance_range_off", [](const std::vector<std::string>& args) { return RangeChecksOffRun().Download(args.at(0)); });

TEST(NestBalanceWithoutRangeChecks, NothingIsCounted) {
    woxtest::TestRoot root;
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini", "[RangeCheck]\r\nIgnoreRangeCheck=Yes\r\n");
    const std::string file = root.path() + "/found.txt";
    ASSERT_EQ(woxtest::run_child("nest_balance_range_off", {file}), 0);  // 2: the switch was not read
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "0");
}

}  // namespace
