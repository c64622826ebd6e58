// Fuzz target: the host job reader's look-ups, on the whole valid job of the tests. Each input is
// a list of look-ups, five lines each: the file kind (decimal), the key, a section path, an item
// name, and the path of a simple item. A look-up opens the section, reads the item on every record
// (at most 64) forth and on the last record, closes the cursor (a second close must answer 0) and
// reads the simple item twice (the second read comes from the kept section and must give the
// same text).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "JobReader.h"
#include "RoadJobs.h"
#include "jobimage/JobText.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "job reader fuzz: %s\n", what);
    std::abort();
}

struct Job {
    Job() {
        std::vector<std::uint8_t> image;
        std::string error;
        if (!jobtext::TextToImage(roadjobs::Job({.bottomSide = true}), image, error) ||
            !jobreader::Load(std::move(image)))
            Fault("the whole valid job does not load");
    }
};

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) return lines;
        rest.remove_prefix(end + 1);
    }
}

void LookUp(std::int32_t kind, const std::string& key, const std::string& section, const std::string& item,
            const std::string& simple) {
    const std::int32_t cursor = jobreader::JeZibMOpen(kind, key.c_str(), section.c_str(), 0, "");
    if (cursor != 0) {
        for (int r = 0, more = jobreader::JeZibMFirst(cursor); more && r < 64; ++r, more = jobreader::JeZibMNext(cursor))
            if (const char* v = jobreader::JeZibMGetValue(cursor, item.c_str())) (void)std::strlen(v);
        const std::int32_t records = jobreader::JeZibMLast(cursor);
        if (records > 0) (void)jobreader::JeZibMGetValue(cursor, item.c_str());
        if (jobreader::JeZibMGoTo(cursor, records) != 0) Fault("a cursor goes to a record past its last");
        if (records > 0 && jobreader::JeZibMGoTo(cursor, records / 2) != 1) Fault("a cursor misses one of its records");
        if (jobreader::JeZibMClose(cursor) != 1) Fault("an open cursor does not close");
        if (jobreader::JeZibMClose(cursor) != 0) Fault("a closed cursor closes again");
    }
    const char* first = jobreader::JeZibReadSimpleItem(kind, key.c_str(), simple.c_str());
    const std::string kept = first ? first : "";
    const char* again = jobreader::JeZibReadSimpleItem(kind, key.c_str(), simple.c_str());
    if ((first == nullptr) != (again == nullptr) || (again && kept != again)) Fault("a simple item read twice differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Job job;
    const std::vector<std::string> lines = Lines(data, size);
    for (std::size_t i = 0; i + 5 <= lines.size(); i += 5)
        LookUp(static_cast<std::int32_t>(std::strtol(lines[i].c_str(), nullptr, 10)), lines[i + 1], lines[i + 2],
               lines[i + 3], lines[i + 4]);
    return 0;
}
