// Decoding and walking a generated job of a realistic large size: 2,000 part numbers and
// 60,000 placement records of 12 columns on two boards, with glue and feeder lists.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CParsedJob.h"
#include "jobimage/JobQueries.h"
#include "jobimage/JobText.h"

namespace {

constexpr int kParts = 2000;
constexpr int kPlacementsPerBoard = 30000;
const char* kColumns[] = {"Id", "PartNo", "X", "Y", "Angle", "ModuleNumber", "Head", "Nozzle", "Skip", "Mark",
                          "Comment", "RefDes"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::vector<std::uint8_t> MakeJob(std::size_t& records) {
    std::string t = "NC\ngroup 3 {\n  group 4 {\n";
    for (int p = 0; p < kParts; ++p) {
        t += "    file 4 \"PN-" + std::to_string(p) + "\" {\n      BLOCK 0 \"PARTNO\" {\n        BLOCK 1 \"INFORMATION\" {\n";
        for (int i = 0; i < 20; ++i)
            t += "          item \"Item" + std::to_string(i) + "\" \"" + std::to_string(p * 31 + i) + "\"\n";
        t += "        }\n      }\n    }\n";
    }
    t += "  }\n  group 9 {\n";
    records = kParts;
    for (int b = 0; b < 2; ++b) {
        t += "    file 9 \"Board" + std::to_string(b) + "\" {\n      BLOCK 0 \"COORDINATE\" {\n        LEVEL1 0 \"TOP\" {\n";
        t += "          LEVEL2 2 \"PLACEMENT\" {\n";
        for (const char* c : kColumns) t += "            column " + Quoted(c) + "\n";
        char cell[64];
        for (int r = 0; r < kPlacementsPerBoard; ++r) {
            std::snprintf(cell, sizeof cell, "%d", r + 1);
            t += "            cell " + Quoted(cell) + "\n            cell \"PN-" + std::to_string(r % kParts) + "\"\n";
            std::snprintf(cell, sizeof cell, "%d.%03d", r % 400, r % 1000);
            t += "            cell " + Quoted(cell) + "\n            cell " + Quoted(cell) + "\n";
            t += "            cell \"90.00\"\n            cell \"" + std::to_string(r % 12 + 1) + "\"\n";
            t += "            cell \"1\"\n            cell \"N2\"\n            cell \"0\"\n            cell \"0\"\n";
            t += "            cell \"placement comment\"\n            cell \"R" + std::to_string(r) + "\"\n            endrow\n";
        }
        t += "          }\n          LEVEL2 2 \"GLUE\" {\n            column \"Id\"\n            column \"ModuleNumber\"\n";
        for (int r = 0; r < 2000; ++r)
            t += "            cell \"" + std::to_string(r) + "\"\n            cell \"" + std::to_string(r % 12 + 1) +
                 "\"\n            endrow\n";
        t += "          }\n        }\n      }\n    }\n";
        records += kPlacementsPerBoard + 2000;
    }
    t += "  }\n}\n";
    std::vector<std::uint8_t> image;
    std::string error;
    if (!jobtext::TextToImage(t, image, error)) std::fprintf(stderr, "bench job: %s\n", error.c_str());
    return image;
}

const std::vector<std::uint8_t>& Job(std::size_t& records) {
    static std::size_t n = 0;
    static const std::vector<std::uint8_t> image = MakeJob(n);
    records = n;
    return image;
}

void Decode(benchmark::State& state) {
    std::size_t records = 0;
    const auto& image = Job(records);
    for (auto _ : state) {
        CParsedJob job;
        ERROR_INFO st{};
        benchmark::DoNotOptimize(CNCDataParser::Decode(image.data(), image.size(), job, &st));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB"] = static_cast<double>(image.size()) / 1e6;
}
BENCHMARK(Decode)->Unit(benchmark::kMillisecond);

// Reads every part number's items and every record of every list, as the loaders do.
void Walk(benchmark::State& state) {
    using namespace jobquery;
    std::size_t records = 0;
    const auto& image = Job(records);
    CParsedJob job;
    ERROR_INFO st{};
    CNCDataParser::Decode(image.data(), image.size(), job, &st);
    char buf[64];
    for (auto _ : state) {
        for (int p = 0; p < kParts; ++p) {
            const std::string name = "PN-" + std::to_string(p);
            std::uint32_t b = 0, l = 0, s = 0;
            ReadBlock(job, job.jobHandle, {4, name.c_str(), "PARTNO"}, b, st);
            CreateLocalData(job, b, l, st);
            OpenSection(job, l, "PARTNO.INFORMATION", s, st);
            for (int i = 0; i < 20; ++i) {
                std::uint32_t len = sizeof buf;
                std::int32_t type = 0;
                GetItemValue(job, l, s, ("Item" + std::to_string(i)).c_str(), buf, len, type, st);
            }
            CloseSection(job, l, s, st);
            CloseLocalData(job, l, st);
        }
        for (int board = 0; board < 2; ++board) {
            const std::string name = "Board" + std::to_string(board);
            for (const char* list : {"COORDINATE.TOP.PLACEMENT", "COORDINATE.TOP.GLUE"}) {
                std::uint32_t b = 0, l = 0, s = 0;
                ReadBlock(job, job.jobHandle, {9, name.c_str(), "COORDINATE"}, b, st);
                CreateLocalData(job, b, l, st);
                OpenSection(job, l, list, s, st);
                for (int r = MoveRecord(job, l, s, 1, 0, st); r; r = MoveRecord(job, l, s, 3, 1, st))
                    for (const char* c : {"Id", "PartNo", "X", "ModuleNumber"}) {
                        std::uint32_t len = sizeof buf;
                        std::int32_t type = 0;
                        GetItemValue(job, l, s, c, buf, len, type, st);
                    }
                CloseSection(job, l, s, st);
                CloseLocalData(job, l, st);
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Walk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
