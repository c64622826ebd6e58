#pragma once
// A host for the checker library in a test or a measurement: every entry of the library's list
// (WOXCHK_HOST_ENTRIES in WoxChk.h) with the list's type. The message entries note each line with
// its entry; the job-reader entries answer from the job loaded into the host's job reader
// (jobreader::Load).
#include "WoxChk.h"

#include <string>
#include <vector>

namespace testhost {

struct Line {
    std::string entry;  // "E" error, "W" warning, "I" information, "L" log
    std::string text;
    bool operator==(const Line&) const = default;
};

struct Config {
    std::vector<std::string> missing;  // entry names the host lacks
    bool cancelEntry = true;           // the host has JeZibIsCancel
    int cancelAfter = 0;               // the cancel entry answers 1 from this call on (0 never)
    bool wideHandles = false;          // section handles are pointer-wide addresses, as a host may give
};

// Sets the host up afresh: the configuration, no lines noted.
void Reset(const Config& config = {});
// The lines noted since the last Reset or ClearLines, in order.
std::vector<Line> Lines();
// The same as "E text", "W text", "I text" and "L text".
std::vector<std::string> Tagged();
void ClearLines();
// The look-up function handed to the library: the entry of that name, null for one the host lacks.
void* GetApi(const char* name);

}  // namespace testhost
