#pragma once
// A host for the checker library in a test: its entries record every line they are handed, and
// its job-reader entries answer from the job loaded into the host's job reader (jobreader::Load).
#include "Interface/HostEntries.h"

#include <string>
#include <vector>

namespace fakehost {

struct Line {
    std::string entry;  // "E" error, "W" warning, "I" information, "L" log
    std::string text;
    bool operator==(const Line&) const = default;
};

struct Config {
    std::vector<std::string> missing;  // entry names the host lacks
    bool cancelEntry = true;
    int cancelAfter = 0;               // the cancel entry answers 1 from this call on (0 never)
};

void Reset(const Config& config = {});
const std::vector<Line>& Lines();
void* GetApi(const char* name);

}  // namespace fakehost
