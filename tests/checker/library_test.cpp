// The checker library as a host drives it: loaded from an installation root, bound to a host
// whose entries record every line, initialised and started.
#include "../download/RoadJobs.h"
#include "Engine/StartRecord.h"
#include "JobReader.h"
#include "jobimage/JobText.h"
#include "child.h"
#include "test_host.h"
#include "test_root.h"
#include "w32/handle.h"
#include "w32/module.h"
#include "w32/sync.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the lock
// holder runs with this process's environment.
extern char** environ;

namespace {

using testhost::Line;
using Lines = std::vector<Line>;

const char kDataChk[] = "C:\\QeltTamlo\\Client\\DataChk";
// The messages print the folder with its closing backslash, while link_binary is given the folder
// without it; hence two constants.
const char kDataChkFolder[] = "C:\\QeltTamlo\\Client\\DataChk\\";

Line L(const std::string& t) { return {"L", t}; }
Line E(const std::string& t) { return {"E", t}; }
Line W(const std::string& t) { return {"W", t}; }

// The vision library's own lines when its language library (suffix) is missing.
Lines VisionOwnTexts(const std::string& suffix, const std::string& folder) {
    // Both lines are expected through the log entry, tag "L", although the first one carries an
    // error code.
    return {L("Error : 71000006"),
            L("The satellite DLL for checking vision processing data (OcuChk053_" + suffix +
              ".dll) cannot be loaded. Checking of vision processing data will be performed in English. (DLLPath=" +
              folder + ")")};
}

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Lines kVersion = {L("Data Checker Version : 0540")};

// Every lane's job, in the host's job reader: a small job of model "WOX-M1" that checks without a
// finding on either side, so that the runs here show their frames alone.
void LoadLaneJob() {
    // An ASSERT in this helper leaves the helper alone: the test is marked as failed, but the
    // caller goes on. The bottom side is included because some lanes below ask for side 1.
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(jobtext::TextToImage(roadjobs::Job({.bottomSide = true}), image, error)) << error;
    ASSERT_TRUE(jobreader::Load(image.data(), image.size()));
}

// The defaults describe a complete installation, so a case sets just the part that it breaks.
struct Installation {
    bool visionLibrary = true;
    // Puts another library under the vision library's name: it can be loaded, but the entries
    // looked up in it are not there.
    bool visionWithoutEntries = false;
    bool multilingual = true;
    // Written to module.ini as MLingualAPI; the default is relative to the install folder, and the
    // cases with "..\\" or a full path are expected to be refused.
    std::string mlingualKey = "Common\\Bin\\Zibmlapi.dll";
    // Lines for the [mlGetStlPath] section, each with its own line end. Empty leaves the section
    // without keys.
    std::string zibmlapiIni = "";
};

// A test calls Install, then Start, then the exports. Install and TearDown both go through Unload,
// so a library is terminated and freed while the root it was loaded from still exists.
class LibraryTest : public ::testing::Test {
protected:
    // A fresh root laid out as installed (the previous one, if any, is unloaded and removed).
    void Install(const Installation& inst = {}) {
        // The library goes before its root. The explicit reset then removes the old root before
        // the new one is built; assignment alone would build the new one first, and two roots
        // would exist for a moment.
        Unload();
        rootPtr.reset();
        rootPtr = std::make_unique<woxtest::TestRoot>();
        woxtest::TestRoot& root = *rootPtr;
        root.link_binary("WoxChk0540.so", kDataChk);
        root.link_binary("WoxChk0540US.dll", kDataChk);
        if (inst.visionLibrary) root.link_binary(inst.visionWithoutEntries ? "Zibmlapi.so" : "OcuChk053.so", kDataChk, "OcuChk053.so");
        if (inst.multilingual) root.link_binary("Zibmlapi.so", "C:\\QeltTamlo\\Common\\Bin");
        root.write_file("C:\\QeltTamlo\\module.ini", "[Data Check]\r\nWOX=Client\\DataChk\\WoxChk0540.dll\r\n[System]\r\nMLingualAPI=" +
                                                         inst.mlingualKey + "\r\n");
        // The section header is written even when no keys follow, so the file exists in each
        // installation.
        root.write_file("C:\\Windows\\Zibmlapi.ini", "[mlGetStlPath]\r\n" + inst.zibmlapiIni);
    }

    // Loads the library, registers the host and initialises; answers the lines of the start.
    Lines Start(const testhost::Config& host = {}) {
        LoadLaneJob();
        // The host's configuration has to be set before registration, because a missing entry must
        // already be missing when the library asks for it.
        testhost::Reset(host);
        module = LoadLibraryA("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.dll");
        EXPECT_NE(module, nullptr);
        if (module == nullptr) return {};
        // Registration comes before initialisation, since the library reaches the host's entries
        // through the function handed over here.
        reinterpret_cast<ZibRegisterToGetAPIFn>(GetProcAddress(module, "ZibRegisterToGetAPI"))(&testhost::GetApi);
        // 1 is expected even for broken installations: those cases show their failure at the later
        // start call.
        EXPECT_EQ(reinterpret_cast<DtchkInitializeDllFn>(GetProcAddress(module, "DtchkInitializeDll"))(), 1);
        // The lines are copied before the second Reset, which leaves the run that follows with its
        // own lines alone.
        Lines lines = testhost::Lines();
        testhost::Reset(host);
        return lines;
    }

    template <class Fn>
    Fn Export(const char* name) {
        // The caller supplies the function type and nothing checks it against the export, so the
        // name and the type must be kept in step.
        return reinterpret_cast<Fn>(GetProcAddress(module, name));
    }

    int RunStart(DtchkStartRecord& r) { return Export<DtchkStartFn>("DtchkStart")(&r); }

    // Terminates before freeing, as the terminate export lives in the module being freed. With no
    // module loaded it does nothing, so repeated calls from Install, a test and TearDown are
    // allowed.
    void Unload() {
        if (module != nullptr) {
            Export<DtchkTerminateDllFn>("DtchkTerminateDll")();
            FreeLibrary(module);
        }
        module = nullptr;
    }

    void TearDown() override { Unload(); }

    std::unique_ptr<woxtest::TestRoot> rootPtr;
    HMODULE module = nullptr;
};

// "R1" is the revision that Header expects, and "WOX-M1" the model of the job that LoadLaneJob
// loads.
DtchkLaneEntry Lane(int kind, const char* job = "JobA", int side = 0) {
    DtchkLaneEntry e = {};
    std::snprintf(e.jobName, sizeof e.jobName, "%s", job);
    std::snprintf(e.revision, sizeof e.revision, "R1");
    std::snprintf(e.name4, sizeof e.name4, "WOX-M1");
    e.side = static_cast<std::uint16_t>(side);
    e.laneKind = kind;
    return e;
}

// Lane 0 leaves out the number line, which is how a run with a single checked lane, or with none,
// shows its header. The job name is compared as given, so "joba" stays in lower case.
Lines Header(const char* job, bool bottom = false, int lane = 0) {
    Lines h;
    if (lane > 0) h.push_back(L("Lane Number : " + std::to_string(lane)));
    h.push_back(L(std::string("Job name   : ") + job));
    h.push_back(L("Revision : R1"));
    h.push_back(L(bottom ? "Top or Bottom       : BOTTOM" : "Top or Bottom       : TOP"));
    return h;
}

Lines ModuleBlock(int n) {
    const std::string dashes(36, '-');
    return {L(dashes), L("Module Number : " + std::to_string(n)), L(dashes)};
}

// --- Initialisation ------------------------------------------------------------------------

struct InitCase {
    const char* name;
    Installation inst;
    testhost::Config host;
    Lines initLines;
    int startAnswer;
    // A prefix is enough here: these cases are about how the start begins, and a start that goes
    // on also writes module blocks.
    Lines startPrefix;  // the first lines of a start with two unused lanes
};

TEST_F(LibraryTest, InitialisationCodes) {
    // Two unused lanes still get a header each, without lane numbers.
    const Lines twoUnused = Concat({Header("JobA"), Header("JobA")});
    // Problems with the language library, or a missing vision library, are logged during
    // initialisation and leave the start at 1. When both occur, the language lines alone are
    // expected. In the last five rows initialisation writes nothing; the start then answers 0 with
    // one error line, 71000000 for a missing entry and 71000001 for the multilingual library. A
    // missing cancel entry is no failure.
    const InitCase cases[] = {
        {"everything bound", {}, {}, Concat({VisionOwnTexts("US", kDataChkFolder), kVersion}), 1, twoUnused},
        {"no cancel entry", {}, {{}, false, 0}, Concat({VisionOwnTexts("US", kDataChkFolder), kVersion}), 1, twoUnused},
        {"no language library designated",
         {.zibmlapiIni = "Answer=-1\r\n"},
         {},
         // The vision library is handed an empty path, which names no language library of its own.
         Concat({kVersion, {L("Error : 71000004"), L("    Unable to designate satellite DLL, proceeding in English.")}}),
         1,
         twoUnused},
        {"language library flagged abnormal",
         {.zibmlapiIni = "Answer=2\r\nPath=C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540JP.dll\r\n"},
         {},
         Concat({VisionOwnTexts("US", kDataChkFolder), kVersion,
                 {L("Error : 71000003"),
                  L("    The satellite DLL WoxChk0540JP.dll is abnormal, proceeding in English.(DLLPath=" +
                    std::string(kDataChkFolder) + ")")}}),
         1,
         twoUnused},
        {"language library not loadable",
         {.zibmlapiIni = "Path=C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540FR.dll\r\n"},
         {},
         Concat({VisionOwnTexts("FR", kDataChkFolder), kVersion,
                 {L("Error : 71000003"),
                  L("    The satellite DLL WoxChk0540FR.dll is abnormal, proceeding in English.(DLLPath=" +
                    std::string(kDataChkFolder) + ")")}}),
         1,
         twoUnused},
        {"vision library missing",
         {.visionLibrary = false},
         {},
         Concat({kVersion,
                 {L("Error : 71000005"),
                  L("    The DLL for checking vision processing data (OcuChk053.dll) cannot be loaded. Vision processing "
                    "data will not be checked. (DLLPath=" +
                    std::string(kDataChkFolder) + ")")}}),
         1,
         twoUnused},
        {"vision library missing after a language failure",
         {.visionLibrary = false, .zibmlapiIni = "Answer=-1\r\n"},
         {},
         Concat({kVersion, {L("Error : 71000004"), L("    Unable to designate satellite DLL, proceeding in English.")}}),
         1,
         twoUnused},
        {"host entry missing", {}, {{"JeZibMsgWarning"}, true, 0}, {}, 0, {E("Error : 71000000")}},
        {"vision library entry missing", {.visionWithoutEntries = true}, {}, {}, 0, {E("Error : 71000000")}},
        {"multilingual library missing", {.multilingual = false}, {}, {}, 0, {E("Error : 71000001")}},
        {"multilingual path leaves install folder", {.mlingualKey = "..\\Zibmlapi.dll"}, {}, {}, 0, {E("Error : 71000001")}},
        {"multilingual path absolute",
         {.mlingualKey = "C:\\QeltTamlo\\Common\\Bin\\Zibmlapi.dll"}, {}, {}, 0, {E("Error : 71000001")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root per case keeps files of the previous installation, such as a linked vision
        // library, from satisfying this one.
        Install(c.inst);
        EXPECT_EQ(Start(c.host), c.initLines);
        // Kinds 0 and 3 are both left unchecked, so no finding of a job can influence the answer.
        DtchkStartRecord r{{Lane(0), Lane(3)}};
        EXPECT_EQ(RunStart(r), c.startAnswer);
        const Lines& lines = testhost::Lines();
        // Guards the iterator arithmetic in the next check, which would otherwise run past the end
        // of a shorter list.
        ASSERT_GE(lines.size(), c.startPrefix.size());
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(c.startPrefix.size())), c.startPrefix);
    }
}

TEST_F(LibraryTest, VersionIsFiveBytes) {
    Install();
    Start();
    char buf[8];
    // The filler shows how far the export writes: four digits and the terminator take five bytes,
    // and the last three must still be 'x'.
    std::memset(buf, 'x', sizeof buf);
    Export<DtchkGetVersionFn>("DtchkGetVersion")(buf);
    // The length 8 is given explicitly because the expected text has a zero byte in its middle.
    EXPECT_EQ(std::string(buf, 8), std::string("0540\0xxx", 8));
}

// --- Run frames ----------------------------------------------------------------------------

struct FrameCase {
    const char* name;
    DtchkLaneEntry first, second;
    testhost::Config host;
    Lines lines;
    int answer;
};

TEST_F(LibraryTest, TwoLaneRunFrames) {
    const Lines ok = {L("OK")};
    // A cancel before module 1 leaves the header alone and answer 1, whereas a cancel within a
    // module gives 0. With cancelAfter 9 the questions add up as 1 before the module, 1 before
    // lane 1, 3 for the insert order and 3 for the placements, which makes 8; the ninth falls
    // before lane 2, so lane 1 still has its "OK" and lane 2 shows no line of its own.
    const FrameCase cases[] = {
        {"no lane checked", Lane(0), Lane(3), {}, Concat({Header("JobA"), Header("JobA"), ModuleBlock(1)}), 1},
        {"lane 1 only: other job", Lane(1), Lane(1, "JobB"), {}, Concat({Header("JobA"), ModuleBlock(1), ok}), 1},
        {"lane 2 only, bottom", Lane(0), Lane(1, "JobB", 1), {}, Concat({Header("JobB", true), ModuleBlock(1), ok}), 1},
        {"same job on two lanes",
         Lane(1),
         Lane(1, "joba"),
         {},
         // The second lane's download runs the lanes' cross-check: its "OK", the title, then the lane's "OK".
         Concat({Header("JobA", false, 1), Header("joba", false, 2), ModuleBlock(1), {L("Lane Number : 1")}, ok,
                 {L("Lane Number : 2")}, ok, {L("Dual Production Check")}, ok}),
         1},
        {"cancel before module 1", Lane(1), Lane(0), {{}, true, 1}, Header("JobA"), 1},
        // Asked before module 1, before lane 1, after each of lane 1's three lines of the insert
        // order and of the placements, then before lane 2.
        {"cancel between the lanes of a module",
         Lane(1),
         Lane(1, "JobA", 1),
         {{}, true, 9},
         Concat({Header("JobA", false, 1), Header("JobA", true, 2), ModuleBlock(1), {L("Lane Number : 1")}, ok}),
         0},
        {"base lane without a launcher",
         Lane(2),
         Lane(0),
         {},
         {E("Error : 71000118"), L("    Internal data check error.")},
         0},
    };
    // One installation serves all the frames; just the library and the host's configuration change
    // from case to case.
    Install();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start overwrites the module handle, so the previous library has to be terminated and
        // freed first.
        Unload();
        Start(c.host);
        DtchkStartRecord r{{c.first, c.second}};
        EXPECT_EQ(RunStart(r), c.answer);
        EXPECT_EQ(testhost::Lines(), c.lines);
    }
}

TEST_F(LibraryTest, ListedMultiAndTempJobRuns) {
    Install();
    Start();
    // Listed modules: one block per listed module; none listed (a count of 0 or less) fails after
    // the header with the line that says so.
    alignas(8) unsigned char ex[1312 + 16] = {};
    // The record and its module list share one buffer: the list begins at byte 1312, and the 16
    // bytes behind it hold the two entries used below.
    auto* rec = reinterpret_cast<DtchkStartExRecord*>(ex);
    rec->lane[0] = Lane(1);
    rec->lane[1] = Lane(0);
    // Both counts end the same way, so a negative count is refused like 0 and is not used as a
    // length.
    for (const int count : {0, -1}) {
        rec->moduleCount = count;
        EXPECT_EQ(Export<DtchkStartFn>("DtchkStartEx")(rec), 0) << count;
        EXPECT_EQ(testhost::Lines(),
                  Concat({Header("JobA"), {L("    No module to check: the module count is 0 or less.")}}))
            << count;
        testhost::Reset();
    }
    // The count must not exceed the two entries that the buffer has room for.
    rec->moduleCount = 2;
    auto* modules = reinterpret_cast<DtchkModuleEntry*>(ex + 1312);
    // 3 and 5 are neither consecutive nor start at 1, so the block headers prove that the listed
    // numbers are used and not a running index.
    modules[0].moduleNumber = 3;
    modules[1].moduleNumber = 5;
    EXPECT_EQ(Export<DtchkStartFn>("DtchkStartEx")(rec), 1);
    EXPECT_EQ(testhost::Lines(), Concat({Header("JobA"), ModuleBlock(3), {L("OK")}, ModuleBlock(5), {L("OK")}}));

    // Three lanes: a header per checked entry; the entry of another job is not checked. The
    // checker's conveyor has two lanes, so the third lane's job is refused with its code line.
    testhost::Reset();
    // Entry 2 has another job than entry 1 and is left out, yet the third keeps its own number:
    // the headers say 1 and 3, not 1 and 2. Lane 1 passes, and the refusal of lane 3 makes the
    // answer 0.
    DtchkLaneEntry lanes[3] = {Lane(1), Lane(1, "JobB"), Lane(1)};
    DtchkMultiStartRecord multi{lanes, 3};
    EXPECT_EQ(Export<DtchkStartFn>("DtchkmultiStart")(&multi), 0);
    EXPECT_EQ(testhost::Lines(), Concat({Header("JobA", false, 1), Header("JobA", false, 3), ModuleBlock(1),
                                         {L("Lane Number : 1"), L("OK"), L("Lane Number : 3"),
                                          E("Error : 85770000")}}));

    // A temporary job shows the names of its name record.
    testhost::Reset();
    // The two records differ in the job name alone, so "TempJob" in the header can come from the
    // second record and nowhere else.
    DtchkStartRecord run{{Lane(1), Lane(0)}};
    DtchkStartRecord names{{Lane(1, "TempJob"), Lane(0)}};
    EXPECT_EQ(Export<DtchkStartTempJobFn>("DtchkStartTempJob")(&run, &names), 1);
    EXPECT_EQ(testhost::Lines(), Concat({Header("TempJob"), ModuleBlock(1), {L("OK")}}));
}

// A multi-lane start without a lane of kind 1 or 2 checks nothing: it fails with the line that
// says so.
TEST_F(LibraryTest, MultiStartWithoutALaneToCheckFails) {
    Install();
    Start();
    DtchkLaneEntry lanes[3] = {Lane(0), Lane(3), Lane(-1)};
    // A count of 0 with a valid pointer ends like three lanes of unchecked kinds. The const_cast
    // is needed because the export takes a pointer to non-const and the elements of the list are
    // const.
    for (const DtchkMultiStartRecord& r : {DtchkMultiStartRecord{lanes, 0}, DtchkMultiStartRecord{lanes, 3}}) {
        testhost::Reset();
        EXPECT_EQ(Export<DtchkStartFn>("DtchkmultiStart")(const_cast<DtchkMultiStartRecord*>(&r)), 0) << r.count;
        EXPECT_EQ(testhost::Lines(), Lines{L("    No lane to check: no lane entry is of kind 1 or 2.")}) << r.count;
    }
}

// A start record that names no lanes to read is refused with the internal-error line.
TEST_F(LibraryTest, StartWithoutLanesIsRefused) {
    Install();
    Start();
    const Lines refused = {E("Error : 71000118"), L("    Internal data check error.")};
    DtchkLaneEntry lanes[3] = {Lane(1), Lane(1), Lane(1)};
    // The last record has a null pointer with count 0: it is refused as an internal error, unlike
    // a valid pointer with count 0, which gets the "No lane to check" line.
    const DtchkMultiStartRecord records[] = {{nullptr, 3}, {lanes, -1}, {nullptr, 0}};
    for (const DtchkMultiStartRecord& r : records) {
        testhost::Reset();
        EXPECT_EQ(Export<DtchkStartFn>("DtchkmultiStart")(const_cast<DtchkMultiStartRecord*>(&r)), 0) << r.count;
        EXPECT_EQ(testhost::Lines(), refused) << r.count;
    }
    // The three calls below share one list without a Reset between them, so the refusal is
    // expected three times over.
    testhost::Reset();
    EXPECT_EQ(Export<DtchkStartFn>("DtchkmultiStart")(nullptr), 0);
    EXPECT_EQ(Export<DtchkStartFn>("DtchkStart")(nullptr), 0);
    EXPECT_EQ(Export<DtchkStartTempJobFn>("DtchkStartTempJob")(nullptr, nullptr), 0);
    EXPECT_EQ(testhost::Lines(), Concat({refused, refused, refused}));
}

// --- Settings files, seen through the trace ---------------------------------------------------

// One whole library life in a process of its own (the control file is read once per process):
// load, register, initialise, one single-lane start, terminate. Exits with the start's answer.
const bool kOneRun = woxtest::register_child("one_run", [](const std::vector<std::string>&) {
    // This body runs in the child process, which has no job loaded yet, so it loads one itself.
    LoadLaneJob();
    testhost::Reset();
    HMODULE m = LoadLibraryA("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.dll");
    // 9 cannot be taken for an answer of the start, which is 0 or 1 in these tests.
    if (m == nullptr) return 9;
    reinterpret_cast<ZibRegisterToGetAPIFn>(GetProcAddress(m, "ZibRegisterToGetAPI"))(&testhost::GetApi);
    reinterpret_cast<DtchkInitializeDllFn>(GetProcAddress(m, "DtchkInitializeDll"))();
    DtchkStartRecord r{{Lane(1), Lane(0)}};
    const int answer = reinterpret_cast<DtchkStartFn>(GetProcAddress(m, "DtchkStart"))(&r);
    reinterpret_cast<DtchkTerminateDllFn>(GetProcAddress(m, "DtchkTerminateDll"))();
    return answer;
});

TEST_F(LibraryTest, SettingsFilesAreReadAtStart) {
    Install();
    woxtest::TestRoot& root = *rootPtr;
    // The file exists for the sake of its folder: the trace is read back from there after the run.
    root.write_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\keep", "");
    // The key has blanks around it and its value is in lower case, yet the trace is expected to
    // say "IgnoreRangeCheck Yes".
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxDataCheck.ini",
                    "[TraceMode]\r\nGetTrace=Yes\r\n[RangeCheck]\r\n IgnoreRangeCheck = yes\r\n");
    root.write_file("C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540.ini",
                    "[Configuration]\r\nSpecialSpec3 = 5 ; five\r\nSpecialSpec19=1\r\n");
    // The library is not started in this process. The child's exit code is the start's answer, so
    // 1 means that the odd settings did not fail the run.
    EXPECT_EQ(woxtest::run_child("one_run", {}), 1);
    const std::string trace = root.read_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\WoxChkTrace00.log");
    // Each text must occur somewhere in the trace; their order and the lines between them are not
    // checked.
    for (const char* expected : {"ZibRegisterToGetAPI. 1st call from caller.", "IgnoreRangeCheck Yes",
                                 "GetModeFromIniFile PrgEND2", "GetModeFromIniFile PrgEND3or4", "PriSetSpec",
                                 "!!!!Invalid SpecNum2", "!!!!SpSpec format err at line:", "SpecialSpec file read end",
                                 "DtchkStart End. Ret:1"}) {
        EXPECT_NE(trace.find(expected), std::string::npos) << expected;
    }
}

// --- The virtual-base lock held by another process ----------------------------------------

const bool kHolder = woxtest::register_child("lock_holder", [](const std::vector<std::string>& args) {
    // TRUE asks for ownership at creation. The ready file is written after this, so its existence
    // tells the parent that the mutex is already there.
    HANDLE m = CreateMutexA(nullptr, TRUE, "WOX_VIRTUAL_BASE_LOCK");
    if (m == nullptr) return 3;
    // Opening for writing creates the file, and its existence is the whole signal; nothing is
    // written into it.
    std::FILE* f = std::fopen(args.at(0).c_str(), "w");
    if (f != nullptr) std::fclose(f);
    while (!std::filesystem::exists(args.at(1))) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The process ends without releasing the mutex, so the lock lasts until the parent has asked
    // for the end through the done file.
    return 0;
});

TEST_F(LibraryTest, BaseLockHeldByAnotherProcess) {
    Install();
    // Both signal files lie in the test's own root, which keeps other runs from seeing them.
    const std::string ready = rootPtr->path() + "/ready";
    const std::string done = rootPtr->path() + "/done";
    const std::string self = woxtest::self_path();
    // posix_spawn needs a null-terminated array of non-const pointers. They point into self, ready
    // and done, which live until the end of the test.
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>("--wox-child"),
                               const_cast<char*>("lock_holder"), const_cast<char*>(ready.c_str()),
                               const_cast<char*>(done.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Waits at most 500 times 10 ms, about five seconds, so a holder that fails to come up ends
    // the test instead of hanging it.
    for (int i = 0; i < 500 && !std::filesystem::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(ready));

    Start();
    // A lane of kind 2 needs the base and therefore the lock: the start answers 0 with a warning
    // line, not an error line.
    DtchkStartRecord base{{Lane(2), Lane(0)}};
    EXPECT_EQ(RunStart(base), 0);
    EXPECT_EQ(testhost::Lines(), (Lines{W("Error : 71000111"), L("    WOX data checker currently in use.")}));
    testhost::Reset();
    // A lane of kind 1 does without the base, so the same library still runs it to answer 1 while
    // the lock is held elsewhere.
    DtchkStartRecord host{{Lane(1), Lane(0)}};
    EXPECT_EQ(RunStart(host), 1);

    // Lets the holder leave its loop; waitpid below would otherwise block for good.
    std::FILE* f = std::fopen(done.c_str(), "w");
    if (f != nullptr) std::fclose(f);
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit code of 0 also confirms that the holder created its mutex, as it returns 3 when it
    // could not.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
