// Fuzz target: item values of the whole valid job of the tests through a whole check run. The
// checker library is loaded once and bound to the tests' host; each input replaces values of the
// job (an item's value or a record's cell, by its place in the job text), the host's job reader
// takes the edited job, and one lane of kind 1 checks it. The check must answer 1 or 0. Input:
// lines "N=value", at most 16: N (decimal) chooses the value (modulo the job's count of values);
// the value's bytes other than printable ASCII, '"' and '\' go in escaped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CheckerLibrary.h"
#include "JobReader.h"
#include "RoadJobs.h"
#include "jobimage/JobText.h"

namespace {

constexpr std::size_t kEdits = 16;

// The whole valid job and the places of its values: [begin, end) of each quoted value that
// follows an item's name or a cell's word.
struct Job {
    std::string text = roadjobs::Job({.bottomSide = true});
    std::vector<std::pair<std::size_t, std::size_t>> values;
    Job() {
        for (const std::string_view head : {std::string_view("item \""), std::string_view("cell \"")}) {
            for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
                std::size_t begin = at + head.size();
                if (head[0] == 'i') begin = text.find("\" \"", begin) + 3;  // behind the item's name
                std::size_t end = begin;
                while (text[end] != '"') end += text[end] == '\\' ? 2 : 1;
                values.emplace_back(begin, end);
            }
        }
    }
};

std::string Escaped(std::string_view value) {
    std::string out;
    for (const unsigned char c : value) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// The job with the input's edits, applied from the last place in the text to the first.
std::string Edited(const Job& job, const std::uint8_t* data, std::size_t size) {
    std::vector<std::pair<std::size_t, std::string>> edits;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && edits.size() < kEdits) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const unsigned long n = std::strtoul(std::string(line.substr(0, eq)).c_str(), nullptr, 10);
        edits.emplace_back(n % job.values.size(), Escaped(line.substr(eq + 1)));
    }
    std::string text = job.text;
    std::vector<bool> done(job.values.size());
    for (std::size_t i = job.values.size(); i-- > 0;) {
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
            if (it->first != i || done[i]) continue;
            const auto [begin, end] = job.values[i];
            text.replace(begin, end - begin, it->second);
            done[i] = true;
        }
    }
    return text;
}

DtchkLaneEntry Lane() {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "JOB");
    std::snprintf(e.revision, sizeof e.revision, "1");
    std::snprintf(e.name4, sizeof e.name4, "WOX-M1");
    e.laneKind = 1;
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzchecker::Library lib;
    static const auto start = reinterpret_cast<DtchkStartFn>(lib.Export("DtchkStart"));
    static const Job job;
    std::vector<std::uint8_t> image;
    std::string error;
    if (!jobtext::TextToImage(Edited(job, data, size), image, error) || !jobreader::Load(std::move(image))) return 0;
    testhost::Reset();
    DtchkStartRecord record{{Lane(), {}}};
    const std::int32_t answer = start(&record);
    jobreader::Unload();
    if (answer != 0 && answer != 1) std::abort();
    return 0;
}
