// Fuzz target: decodes the input as a job image and, when it decodes, runs the queries over
// every block of the tree. What must hold for every image the decoder takes: its text form
// converts, and converts back to the same image.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CParsedJob.h"
#include "jobimage/JobQueries.h"
#include "jobimage/JobText.h"

namespace {

using namespace jobquery;

// Reads every record and item of the section `path` of block `b`.
void Walk(CParsedJob& job, std::uint32_t b, const std::string& path, const CNode& node) {
    ERROR_INFO st{};
    std::uint32_t local = 0, section = 0;
    if (!CreateLocalData(job, b, local, st)) return;
    if (OpenSection(job, local, path.c_str(), section, st)) {
        const std::string first = node.RowCount() > 0 && !node.Row(0).empty() ? std::string(node.Row(0)[0]) : "ID";
        int moves = 0;
        for (int r = MoveRecord(job, local, section, 1, 0, st); r && moves < 1000;
             r = MoveRecord(job, local, section, 3, 1, st), ++moves) {
            char buf[32];
            std::uint32_t len = sizeof buf;
            std::int32_t type = 0;
            GetItemValue(job, local, section, first.c_str(), buf, len, type, st);
        }
        MoveRecord(job, local, section, 4, 3, st);
        CloseSection(job, local, section, st);
    }
    CloseLocalData(job, local, st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CParsedJob job;
    ERROR_INFO st{};
    if (!CNCDataParser::Decode(data, size, job, &st)) return 0;

    std::string text, error;
    if (!jobtext::ImageToText(data, size, text, error)) std::abort();  // the decoder took it
    std::vector<std::uint8_t> back;
    if (!jobtext::TextToImage(text, back, error) || back != std::vector<std::uint8_t>(data, data + size)) std::abort();

    // Every (kind, file, first level) of the tree, as a loader would name it.
    int blocks = 0;
    for (const auto& group : job.root->Children()) {
        for (int kind = 4; kind <= 31; ++kind) {
            for (const auto& file : group->Children()) {
                for (const auto& level : file->Children()) {
                    if (++blocks > 200) return 0;
                    const BlockRef ref{kind, file->Name().c_str(), level->Name().c_str()};
                    std::uint32_t b = 0;
                    if (!ReadBlock(job, job.jobHandle, ref, b, st)) continue;
                    Walk(job, b, level->Name(), *level);
                    std::int32_t count = 0;
                    std::uint32_t filter = 0;
                    const Condition c{"ID", "1", 5};
                    if (FilteredCount(job, job.jobHandle, ref, c, c, 2, count, filter, st)) {
                        std::uint32_t fb = 0;
                        if (ReadFilteredBlock(job, job.jobHandle, filter, fb, st)) Walk(job, fb, level->Name(), *level);
                        ReleaseFilter(job, job.jobHandle, filter, st);
                    }
                    if (RefListCount(job, job.jobHandle, ref, c, c, 0, ref, count, filter, st))
                        ReleaseFilter(job, job.jobHandle, filter, st);
                    ConnectCount(job, job.jobHandle, ref, "ID", ref, "ID", count, filter, st);
                }
            }
        }
    }
    CloseJob(job, job.jobHandle, st);
    return 0;
}
