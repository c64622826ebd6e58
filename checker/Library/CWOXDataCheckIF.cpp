/*
 * Ties the checker library to its host, to a language library with the message texts and to a
 * vision-data message library, then creates the check engine and passes start calls on to it.
 * Initialize runs these steps in order and keeps the outcome in initCode_ and initialised_; the
 * start methods test initialised_ before they touch the engine. A missing language or vision
 * library is only reported, while a settings or entry failure ends the initialisation. Terminate
 * gives back the engine and the libraries, so it has to run before the object is deleted.
 */
#include "Library/CWOXDataCheckIF.h"

#include "Common/PlatformCalls.h"
#include "Interface/LibraryContext.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/RunControlCodes.h"
#include "MessageReport.h"
#include "Engine/StartRecord.h"
#include "Settings/InstallFolder.h"
#include "legacy/Setup/ReleaseSetup.h"
#include "legacy/Release/ReleaseProfile.h"
#include "w32/module.h"
#include "w32/profile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// The callback below is a plain function without an object argument, so it finds the interface
// here. The destructor clears the pointer, after which the callback answers null.
CWOXDataCheckIF* g_interface = nullptr;

// The look-up function registered with the vision-data message library.
void* VaGetApiCallback(const char* name) { return g_interface != nullptr ? g_interface->VisionHostEntry(name) : nullptr; }

// Settings that name files below the install folder must stay below it.
bool IsBelowInstall(const char* value) {
    if (value[0] == '\\' || value[0] == '/' || (value[0] != '\0' && value[1] == ':')) return false;
    // Two dots are refused anywhere, so "Client\..\x.dll" fails and so does a plain file name such
    // as "a..b.dll".
    return std::strstr(value, "..") == nullptr;
}

// Reads [section] key of module.ini as a path below the install folder; false when the value is
// empty, leaves the install folder or gives a path longer than a Windows path.
bool ReadInstallPath(const std::string& install, const char* section, const char* key, const char* def, char* out) {
    char value[261] = {};
    const std::string moduleIni = install + "\\module.ini";
    // def is used when the key is absent; a key that is present with an empty value gives an empty
    // text and so fails below.
    GetPrivateProfileStringA(section, key, def, value, sizeof value, moduleIni.c_str());
    if (value[0] == '\0' || !IsBelowInstall(value)) return false;
    const std::string path = install + "\\" + value;
    if (path.size() >= MAX_PATH) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

// Splits a path after its last "\" or "/" into its file name and its folder.
void SplitPath(const char* path, char* fileName, char* folder) {
    // name moves behind each separator found and so ends at the file name: "C:\a\b.dll" gives
    // "b.dll" and "C:\a\", the folder keeping its separator. Without a separator the folder is
    // empty.
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    // Both parts are cut to the 260 characters of their buffers.
    const auto copy = [](char* out, const char* from, std::size_t n) {
        n = std::min<std::size_t>(n, 259);
        std::memcpy(out, from, n);
        out[n] = '\0';
    };
    copy(fileName, name, std::strlen(name));
    copy(folder, path, static_cast<std::size_t>(name - path));
}

// A value naming the checker of another release names this one: the release part at the end of
// the file name (four digits, with "_US" behind them in the builds for older releases) and its
// ".dll" become this build's. False when the path would outgrow its buffer.
bool NameOwnRelease(char* path, std::size_t size) {
    // Works backwards from the end: if the release text were "1234", "WOXChk0999_US.dll" would
    // shrink to "WOXChk0999_US", "WOXChk0999" and "WOXChk", then become "WOXChk1234.dll". A name
    // without digits, such as "WOXChk.dll", just gains the release text.
    std::string p = path;
    auto endsWith = [&p](std::string_view s) { return p.size() >= s.size() && p.compare(p.size() - s.size(), s.size(), s) == 0; };
    auto digitsBefore = [&p](std::size_t end) {
        if (end < 4) return false;
        for (std::size_t i = end - 4; i < end; ++i)
            if (p[i] < '0' || p[i] > '9') return false;
        return true;
    };
    if (endsWith(".dll")) p.resize(p.size() - 4);
    // "_US" goes only when four digits stand before it; a name that merely ends in "_US" keeps it.
    if (endsWith("_US") && digitsBefore(p.size() - 3)) p.resize(p.size() - 3);
    if (digitsBefore(p.size())) p.resize(p.size() - 4);
    p += wox::Profile().text;
    p += ".dll";
    if (p.size() >= size) return false;
    std::memcpy(path, p.c_str(), p.size() + 1);
    return true;
}

template <class Fn>
Fn Entry(HMODULE module, const char* name) {
    // Null when the module has no such export, which callers test before use. The cast is
    // unchecked, so Fn must match the real signature and calling convention.
    return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

}  // namespace

CWOXDataCheckIF* CWOXDataCheckIF::GetInstance() {
    if (g_interface == nullptr) g_interface = new (std::nothrow) CWOXDataCheckIF();
    return g_interface;
}

// The destructor resets g_interface, so no stale pointer stays behind. It frees neither the engine
// nor the libraries: Terminate has to come first.
void CWOXDataCheckIF::DeleteInstance() { delete g_interface; }

CWOXDataCheckIF::CWOXDataCheckIF() {
    machineKind_ = "WOX";
    initCode_ = kRcEngineNotCreated;
}

CWOXDataCheckIF::~CWOXDataCheckIF() {
    if (g_interface == this) g_interface = nullptr;
    if (LibraryDataCheckIF() == this) SetVisionRelay(nullptr, nullptr);
}

// The checker's own path is settled first because the language library's path is asked for by it.
// The library behind mlGetStlPath serves this call only and is freed on each way out after its
// load. When no language library can be loaded, this module's own string table takes over, so
// msgTextModule_ is set on every return other than kRcSettings.
std::uint32_t CWOXDataCheckIF::BindLanguageLibrary(char* libraryPath, char* fileName, char* folder) {
    char install[257];
    if (!ReadInstallFolder(install, sizeof install)) return kRcSettings;
    const std::string ownDefault = std::string("Client\\DataChk\\") + machineKind_ + "Chk.dll";
    if (!ReadInstallPath(install, "Data Check", machineKind_, ownDefault.c_str(), libraryPath)) return kRcSettings;
    if (!NameOwnRelease(libraryPath, sizeof libraryPath_)) return kRcSettings;

    char mlPath[260];
    if (!ReadInstallPath(install, "System", "MLingualAPI", "Common\\Bin\\Zibmlapi.dll", mlPath)) return kRcSettings;
    HMODULE ml = LoadLibraryA(mlPath);
    if (ml == nullptr) return kRcSettings;
    auto getStlPath = Entry<MlGetStlPathFn>(ml, "mlGetStlPath");
    if (getStlPath == nullptr) {
        FreeLibrary(ml);
        return kRcSettings;
    }

    std::uint32_t code = 0;
    char satellite[257] = {};
    const std::int32_t answer = getStlPath(libraryPath, satellite);
    satellite[256] = '\0';
    std::strcpy(languagePath_, satellite);
    if (answer == -1) {
        code = kRcNoLanguage;
    } else {
        SplitPath(satellite, fileName, folder);
        // The older builds name the locale in place of the language library.
        if (wox::Profile().satelliteLocale) {
            auto getLocale = Entry<MlGetLocaleFn>(ml, "mlGetLocale");
            char locale[260] = {};
            if (getLocale == nullptr || getLocale(locale) == 0) std::strcpy(locale, "??");
            std::snprintf(fileName, 260, "%s", locale);
        }
        // For answers 1 and 2 the last six characters are replaced, so a path ending in "JP.dll"
        // is loaded as "US.dll". The names for the failure message were taken before this and keep
        // the first choice.
        if (answer == 1 || answer == 2) {
            const std::size_t len = std::strlen(languagePath_);
            if (len >= 6) std::memcpy(languagePath_ + len - 6, "US.dll", 6);
            if (answer == 2) code = kRcLanguageAbnormal;
        }
        msgTextModule_ = LoadLibraryA(languagePath_);
        if (msgTextModule_ == nullptr) code = kRcLanguageAbnormal;
    }
    if (msgTextModule_ == nullptr) {
        msgTextModule_ = w32::this_module();
        // Tells Terminate not to free the handle, since it was not obtained with LoadLibraryA
        // here.
        ownTable_ = 1;
    }
    FreeLibrary(ml);
    return code;
}

int CWOXDataCheckIF::BindVisionLibrary(const char* libraryPath, char* fileName, char* folder, std::uint32_t* code) {
    char visionPath[300];
    const char* name = libraryPath;
    for (const char* p = libraryPath; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') name = p + 1;
    }
    // The precision keeps the folder up to and including its last separator, so the library name
    // can follow directly.
    std::snprintf(visionPath, sizeof visionPath, "%.*s%s", static_cast<int>(name - libraryPath), libraryPath,
                  wox::Profile().visionLibrary);
    visionModule_ = LoadLibraryA(visionPath);
    VaDtchkInitializeDllFn initialize = nullptr;
    VaReportErrorToTamloFn report = nullptr;
    if (visionModule_ != nullptr) {
        auto registerToGetApi = Entry<VaRegisterToGetAPIFn>(visionModule_, "VaRegisterToGetAPI");
        initialize = Entry<VaDtchkInitializeDllFn>(visionModule_, "VaDtchkInitializeDll");
        VaDtchkTerminateDll = Entry<VaDtchkTerminateDllFn>(visionModule_, "VaDtchkTerminateDll");
        report = Entry<VaReportErrorToTamloFn>(visionModule_, "VaReportErrorToTamlo");
        if (registerToGetApi == nullptr || initialize == nullptr || VaDtchkTerminateDll == nullptr || report == nullptr) {
            *code = kRcEntryMissing;
            SetVisionRelay(this, report);
            return 0;
        }
        // Runs before initialize, so the library has been given the look-up function and the
        // language path by the time it starts.
        registerToGetApi(VaGetApiCallback, languagePath_);
    }
    SetVisionRelay(this, report);
    // initialize is null here only when the library could not be loaded; that counts as answer 0,
    // the failure.
    const int answer = initialize != nullptr ? initialize() : 0;
    if (answer == 0 && *code == 0) {
        *code = kRcVisionLibrary;
        SplitPath(visionPath, fileName, folder);
    }
    return answer;
}

void CWOXDataCheckIF::SendInitCode(std::uint32_t code, const char* fileName, const char* folder) {
    struct Row {
        std::uint32_t code;
        std::uint32_t text;
    };
    static constexpr Row kRows[] = {
        {kRcLanguageAbnormal, kStrSatelliteAbnormal}, {kRcNoLanguage, kStrNoSatellite}, {kRcVisionLibrary, kStrNoVisionLibrary}};
    for (const Row& r : kRows) {
        if (r.code != code) continue;
        char line[256];
        char format[256];
        msg::RunControlLine(code, line);
        MsgLogInformation(0, line);
        LoadMsgText(r.text, format, sizeof format);
        // The format comes from the string table and is given two texts, fileName and folder, so a
        // table entry must not ask for more or for other types.
        std::snprintf(line, sizeof line, format, fileName, folder);
        MsgLogInformation(0, line);
    }
}

std::int32_t CWOXDataCheckIF::Initialize() {
    initialised_ = 0;
    char fileName[260] = {};
    char folder[260] = {};
    std::uint32_t code = BindHostEntries() ? 0u : static_cast<std::uint32_t>(kRcEntryMissing);
    if (code == 0) code = BindLanguageLibrary(libraryPath_, fileName, folder);
    // The builds that name the locale bind no vision-data message library: the relay reports none.
    if (code != kRcEntryMissing && code != kRcSettings) {
        if (wox::Profile().satelliteLocale) SetVisionRelay(this, nullptr);
        else BindVisionLibrary(libraryPath_, fileName, folder, &code);
    }
    // Language and vision-library codes pass the test below and the initialisation goes on; once
    // the engine has started, initCode_ returns to 0 and no longer shows them.
    initCode_ = code;
    if (code == kRcEntryMissing || code == kRcSettings) return 1;

    char line[256];
    std::snprintf(line, sizeof line, "Data Checker Version : %s", wox::Profile().version);
    MsgLogInformation(0, line);
    SendInitCode(code, fileName, folder);

    Kw_Init(nullptr, 0);
    wox::SetUpRelease();
    engine_ = CDataCheckEngine::GetInstance();
    if (engine_ == nullptr) {
        initCode_ = kRcEngineNotCreated;
        msg::RunControlLine(kRcEngineNotCreated, line);
        MsgLogInformation(0, line);
        LoadMsgText(kStrInternalError, line, sizeof line);
        MsgLogInformation(0, line);
        return 1;
    }
    char ownPath[260] = {};
    const bool haveOwnPath = GetModuleFileNameA(w32::this_module(), ownPath, sizeof ownPath) > 0;
    ERROR_INFO status{0, 0};
    if (engine_->Init(this, haveOwnPath ? ownPath : nullptr, &status) == 1) {
        // The one place where the flag becomes 1. It implies a live engine, which is why the start
        // methods use engine_ without a null test.
        initialised_ = 1;
        initCode_ = 0;
    } else {
        // Terminate comes first because it sets initCode_ to kRcEngineNotCreated, which the next
        // line replaces with the more exact code.
        Terminate();
        initCode_ = kRcEngineObjects;
    }
    return 1;
}

// Each pointer and handle is cleared after its release, so a second call finds nothing left to
// free.
std::int32_t CWOXDataCheckIF::Terminate() {
    if (engine_ != nullptr) {
        engine_->DeleteLaneObjects();
        delete engine_;
        engine_ = nullptr;
    }
    if (!ownTable_ && msgTextModule_ != nullptr) FreeLibrary(msgTextModule_);
    msgTextModule_ = nullptr;
    ownTable_ = 0;
    // Has to run while the vision module is still loaded: the entry's code may be gone after
    // FreeLibrary.
    if (VaDtchkTerminateDll != nullptr) {
        VaDtchkTerminateDll();
        VaDtchkTerminateDll = nullptr;
    }
    if (visionModule_ != nullptr) FreeLibrary(visionModule_);
    visionModule_ = nullptr;
    SetVisionRelay(this, nullptr);
    initialised_ = 0;
    initCode_ = kRcEngineNotCreated;
    return 0;
}

void CWOXDataCheckIF::GetVersion(char* buffer) {
    // Copies the whole version field and not just its text, so the buffer needs room for sizeof
    // version bytes.
    if (buffer != nullptr) std::memcpy(buffer, wox::Profile().version, sizeof wox::Profile().version);
}

void CWOXDataCheckIF::CountVisionError() {
    if (engine_ != nullptr) engine_->CountError();
}

// The line names the cause: the failure of the last Initialize, or kRcEngineNotCreated before it
// and after Terminate.
std::int32_t CWOXDataCheckIF::RefuseStart() {
    char line[32];
    msg::RunControlLine(initCode_, line);
    MsgError(0, line);
    return 0;
}

std::int32_t CWOXDataCheckIF::RefuseRecord() {
    char line[256];
    msg::RunControlLine(kRcBaseOther, line);
    MsgError(0, line);
    LoadMsgText(kStrInternalError, line, sizeof line);
    MsgLogInformation(0, line);
    return 0;
}

void CWOXDataCheckIF::CopyNames(const DtchkLaneEntry* entries, int lanes) {
    for (int i = 0; i < lanes; ++i) engine_->SetLaneNames(i, entries[i].jobName, entries[i].revision);
}

std::int32_t CWOXDataCheckIF::Start(void* record) {
    if (initialised_ != 1) return RefuseStart();
    if (record == nullptr) return RefuseRecord();
    auto* r = static_cast<const DtchkStartRecord*>(record);
    CopyNames(r->lane, 2);
    ERROR_INFO status{0, 0};
    return engine_->RunCheck(r, &status);
}

std::int32_t CWOXDataCheckIF::StartEx(void* record) {
    if (initialised_ != 1) return RefuseStart();
    if (record == nullptr) return RefuseRecord();
    auto* r = static_cast<const DtchkStartExRecord*>(record);
    CopyNames(r->lane, 2);
    ERROR_INFO status{0, 0};
    return engine_->RunCheckEx(r, &status);
}

// The lane names come from nameRecord and the data to check from record; both are read as the same
// record type.
std::int32_t CWOXDataCheckIF::StartTempJob(void* record, void* nameRecord) {
    if (initialised_ != 1) return RefuseStart();
    if (record == nullptr || nameRecord == nullptr) return RefuseRecord();
    CopyNames(static_cast<const DtchkStartRecord*>(nameRecord)->lane, 2);
    ERROR_INFO status{0, 0};
    return engine_->RunCheck(static_cast<const DtchkStartRecord*>(record), &status);
}

std::int32_t CWOXDataCheckIF::StartExTempJob(void* record, void* nameRecord) {
    if (initialised_ != 1) return RefuseStart();
    if (record == nullptr || nameRecord == nullptr) return RefuseRecord();
    CopyNames(static_cast<const DtchkStartExRecord*>(nameRecord)->lane, 2);
    ERROR_INFO status{0, 0};
    return engine_->RunCheckEx(static_cast<const DtchkStartExRecord*>(record), &status);
}

std::int32_t CWOXDataCheckIF::MultiStart(void* record) {
    if (initialised_ != 1) return RefuseStart();
    auto* r = static_cast<const DtchkMultiStartRecord*>(record);
    if (r == nullptr || r->lanes == nullptr || r->count < 0) return RefuseRecord();
    // Names are copied for three lanes at most, while the engine gets the record with its full
    // count: a count of 5 copies three names, a count of 0 none.
    CopyNames(r->lanes, std::min<int>(r->count, 3));
    ERROR_INFO status{0, 0};
    return engine_->RunMultiCheck(r, &status);
}
