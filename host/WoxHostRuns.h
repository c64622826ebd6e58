#pragma once
// The fresh roots of runs through the virtual base ("woxhost-base-<uid>-XXXXXX" below the
// temporary folder), each marked with the process of its run. A run removes its root when it
// ends, also on a signal it can catch; what a killed run left is removed by a later run once the
// marked process has ended.
#include <filesystem>

namespace woxhost {

// Makes a fresh private root below `temp` and marks it with this process. False when it cannot be
// made.
bool MakeRunRoot(const std::filesystem::path& temp, std::filesystem::path& root);

// Removes the roots of this user's runs below `temp` whose marked process has ended, with the
// named objects that no running process holds any more; so also the named objects of this user's
// roots that are gone.
void RemoveRootsOfEndedRuns(const std::filesystem::path& temp);

// Notes the process `pid` in `file` ("<pid> <start time>"), so that a later program can tell
// whether that very process still runs.
void MarkProcess(const std::filesystem::path& file, long pid);
// The process noted in `file` when it still runs, else 0 (also when there is no note).
long MarkedProcess(const std::filesystem::path& file);

}  // namespace woxhost
