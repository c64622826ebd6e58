#pragma once
// The control file "WoxDataCheck.ini" in the Client\Ini folder of the install folder: switches
// that make checks lenient, and the trace mode. Read at most once per process.
#include "Settings/ControlFile.h"

#include <cstdio>

class CUnitControlDataCheck {
public:
    // The instance, created on first use; null (after the internal-fault report 0xEB000B) when it
    // cannot be allocated.
    static CUnitControlDataCheck* GetInstance();

    // Reads the control file once per process; from the third call on it does nothing.
    void GetModeFromIniFile();

    const char* ClassName() const { return "CUnitControlDataCheck"; }

private:
    CUnitControlDataCheck() = default;
    bool PriOpenIniFile();
    void PriGetModeFromIniFile();
    bool Pri1LineRead();

    std::FILE* file_ = nullptr;
    char line_[256] = {};
};

// The switches read from the control file (all 0 until it is read).
const ControlSwitches& ControlDataCheckSwitches();
int IgnoreRangeCheck();
int IgnoreVADataCheck();
int IgnoreWOX4000SeqDataCheck();
int IgnoreWOX3SDataCheck();
int IgnoreVAFeederSizeCheck();
