#pragma once
// A small virtual base of the tests' own, run as a child process ("scripted_base") that the
// virtual module starts through module.ini [Data Check] "WOXBASE". It plays one scenario, named
// by comma-separated words:
//   exit=N        sets the error-exit event and ends with exit code N
//   errexit-stay  sets the error-exit event and keeps running
//   silent        sets no event and keeps running
//   (otherwise)   listens on both link ports, sets the start event, speaks the link frames and
//                 ends when the exit event is set; with these words added:
//   noexit        ignores the exit event
//   only0         listens on port 0 only; only1 on port 1 only
//   die=STAGE     kills itself (SIGKILL) at the stage: start (before any event), accept0 or
//                 accept1 (its first connection of that port), linkup (the first link-up frame),
//                 dm (the first data-manager request)
//   comapi        after the first link-up sends module information and a few commands
//   badend        after the first link-up sends a frame with a wrong end word on port 0
//   noecho1       does not echo the first keep-alive of port 1
//   deaf1         does not read its first connection of port 1 and closes it after 2 s
//   dm-echo       answers each data-manager request with its own bytes (same link type)
//   dm-drop       closes the connection instead of answering a data-manager request
// Everything it sees goes as one line per event into a log file that the test reads:
//   "start PID", "accept P N", "die STAGE", "closed P N", "ka P SEQ", "ka-dropped P SEQ",
//   "linkup P POS GROUP", "sent-badend", "badend-gap MS" (at a later accept on port 0: the time
//   since the frame with the wrong end word went out, measured by the base itself),
//   "comapi P TYPE CMD REQ RESULT SUB LEN SWAPPED" (hex numbers), "dm P LEN", "exit".
#include "test_root.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vmtest {

// The link ports every run of this test process uses: the module reads WoxBase.ini once per
// library load, so all roots of the process carry the same pair.
int LinkPort(int index);

// Writes the launcher script for the scenario into the root, names it in module.ini and writes
// WoxBase.ini with the process's link ports. Answers the host path of the base's log file.
std::string InstallScriptedBase(const woxtest::TestRoot& root, const std::string& scenario);

// The lines of the base's log so far.
std::vector<std::string> ReadLog(const std::string& path);

// Waits until `done` holds for the log lines (true) or the time is up (false).
bool WaitForLog(const std::string& path, const std::function<bool(const std::vector<std::string>&)>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
// Lines of the log that begin with `prefix`.
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& prefix);

// Waits until `done` holds or the time is up.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace vmtest
