/*
 * Reads the control file once and keeps its switches in file-wide variables, from which the free
 * functions answer. GetModeFromIniFile opens the file and feeds it line by line to a
 * ControlFileParser, which sets the switches and, through TraceSetMode, the trace mode. Until a
 * read has succeeded the switches are 0, so no check is made lenient.
 */
#include "Settings/CUnitControlDataCheck.h"

#include "Settings/InstallFolder.h"
#include "Common/PlatformCalls.h"
#include "w32/file.h"

#include <new>
#include <string>

namespace {
ControlSwitches g_switches;
int g_calls = 0;
bool g_read = false;
CUnitControlDataCheck* g_instance = nullptr;
}  // namespace

const ControlSwitches& ControlDataCheckSwitches() { return g_switches; }
int IgnoreRangeCheck() { return g_switches.ignoreRangeCheck; }
int IgnoreVADataCheck() { return g_switches.ignoreVADataCheck; }
int IgnoreWOX4000SeqDataCheck() { return g_switches.ignoreWOX4000SeqDataCheck; }
int IgnoreWOX3SDataCheck() { return g_switches.ignoreWOX3SDataCheck; }
int IgnoreVAFeederSizeCheck() { return g_switches.ignoreVAFeederSizeCheck; }

CUnitControlDataCheck* CUnitControlDataCheck::GetInstance() {
    if (g_instance == nullptr) {
        g_instance = new (std::nothrow) CUnitControlDataCheck();
        if (g_instance == nullptr) {
            ReportInternalError(0xEB000B, 0, "CUnitControlDataCheck", "GetInstance", 0, __LINE__);
        }
    }
    return g_instance;
}

void CUnitControlDataCheck::GetModeFromIniFile() {
    // Only calls 1 and 2 can open the file: when the first fails to, the second tries again, and
    // from the third on the outcome is final.
    if (++g_calls >= 3) {
        Trace("GetModeFromIniFile PrgEND3or4");
        return;
    }
    if (g_read) {
        Trace("GetModeFromIniFile PrgEND2");
        return;
    }
    // A file that cannot be opened leaves g_read false and the switches as they are; the trace
    // test further down still runs.
    if (PriOpenIniFile()) {
        g_read = true;
        PriGetModeFromIniFile();
        std::fclose(file_);
        file_ = nullptr;
        Trace("PriOpenIniFile PrgEND");
    }
    // Without either trace key the memory list would grow for as long as the library is loaded
    // and never be written: switch the trace off instead.
    if ((TraceGetMode() & TRACE_MODE_SET) == 0) TraceSetMode(0, 0);
    Trace("GetModeFromIniFile PrgEND");
}

bool CUnitControlDataCheck::PriOpenIniFile() {
    char install[257];
    if (!ReadInstallFolder(install, sizeof install)) {
        Trace("PriOpenIniFile PrgNG0");
        return false;
    }
    if (install[0] == '\0') {
        Trace("PriOpenIniFile PrgNG1");
        return false;
    }
    const std::string path = std::string(install) + "\\Client\\Ini\\WoxDataCheck.ini";
    file_ = w32::fopen(path.c_str(), "r");
    if (file_ == nullptr) {
        Trace("PriOpenIniFile PrgNG2");
        return false;
    }
    Trace("PriOpenIniFile PrgEND");
    return true;
}

bool CUnitControlDataCheck::Pri1LineRead() {
    // Takes at most 255 characters a call; a longer line comes in pieces, each handed to the
    // parser as a line.
    if (std::fgets(line_, sizeof line_, file_) == nullptr) return false;
    Trace("Pri1LineRead PrgOK");
    return true;
}

void CUnitControlDataCheck::PriGetModeFromIniFile() {
    // One parser serves the whole file because it remembers the section between lines.
    ControlFileParser parser(g_switches, TraceSetMode);
    while (Pri1LineRead()) parser.Line(line_);
    Trace("PriGetModeFromIniFile PrgEND");
}
