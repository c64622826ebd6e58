#pragma once
// The resident base of a root, started and ended by WoxHost's --start-base and --end-base: the
// root's WoxBaseEx and, in a root WoxHost lays out, the job server beside it. Both run detached
// from WoxHost and are noted in the root, so that later runs find them; the base's own start
// rules hold (it needs the launcher beside it, a second one ends at once, it ends by its exit
// event between two runs). Every call works on the root that WOX_ROOT names.
#include <filesystem>
#include <string>
#include <vector>

namespace woxhost {

// The note of the job server left running for a resident base.
inline constexpr const char kResidentServerMark[] = "WoxJobServer.run";

// Starts `args` in `folder` as a process of its own session, detached from this program (its
// standard streams on /dev/null), and notes it in `mark`. False when it cannot be started.
bool StartDetached(const std::vector<std::string>& args, const std::filesystem::path& folder,
                   const std::filesystem::path& mark);

// Whether the resident base started for `root` runs.
bool ResidentBaseRuns(const std::filesystem::path& root);

// Starts WoxBaseEx of the root's checker folder and waits until it takes runs. False with a note
// on standard error.
bool StartResidentBase(const std::filesystem::path& root);

// Ends the resident base by its exit event and waits for its end, then ends the job server noted
// beside it. False with a note on standard error.
bool EndResidentBase(const std::filesystem::path& root);

}  // namespace woxhost
