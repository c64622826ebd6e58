/*
 * Plays the host for the library under test and drives that library through its exports. The
 * look-up function hands out the addresses of local recorders, and each recorder appends one
 * "kind|line" string to a list that tests read, clear and compare. That list and the set of
 * withheld entry names are shared by the whole process, so constructing a driver empties both. A
 * driver loads the module on construction, resolves exports by name at each call, and terminates
 * and frees the module on destruction.
 */
#include "VisionLibrary.h"

#include "w32/module.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

namespace vistest {
namespace {

// A null line is recorded as "(null)", so it stays distinct from an empty one, which leaves just
// the kind and the bar.
void Record(const char* kind, const char* line) { Sent().push_back(std::string(kind) + "|" + (line ? line : "(null)")); }
void Error(std::int32_t, const char* line) { Record("E", line); }
void Warning(std::int32_t, const char* line) { Record("W", line); }
void Information(std::int32_t, const char* line) { Record("I", line); }
void Log(std::int32_t, const char* line) { Record("L", line); }
void Termination() { Record("T", ""); }

}  // namespace

std::vector<std::string>& Sent() {
    static std::vector<std::string> sent;
    return sent;
}

std::set<std::string>& Missing() {
    static std::set<std::string> missing;
    return missing;
}

void* LookUp(const char* name) {
    static const std::pair<const char*, void*> kEntries[] = {
        {"JeZibMsgError", reinterpret_cast<void*>(&Error)},
        {"JeZibMsgWarning", reinterpret_cast<void*>(&Warning)},
        {"JeZibMsgInformation", reinterpret_cast<void*>(&Information)},
        {"JeZibMsgLogInformation", reinterpret_cast<void*>(&Log)},
        {"JeZibNotifyTermination", reinterpret_cast<void*>(&Termination)},
    };
    // Null is tested first, because building the set's string key from a null pointer is
    // undefined. The set is read at each call, so a name withheld after registration still takes
    // effect if the library asks later.
    if (name == nullptr || Missing().count(name)) return nullptr;
    for (const auto& [entry, fn] : kEntries)
        if (std::strcmp(entry, name) == 0) return fn;
    return nullptr;
}

std::vector<std::string> OwnTextLines(const std::string& suffix, const std::string& folder) {
    return {"L|Error : 71000006",
            "L|The satellite DLL for checking vision processing data (OcuChk053_" + suffix +
                ".dll) cannot be loaded. Checking of vision processing data will be performed in English. (DLLPath=" +
                folder + ")"};
}

std::string Cp932(const std::string& utf8) {
    iconv_t cd = ::iconv_open("CP932", "UTF-8");
    // Code page 932 needs at most two bytes for a character and UTF-8 at least one, so twice the
    // input size cannot run short.
    std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size(), ol = out.size();
    const std::size_t r = ::iconv(cd, &ip, &il, &op, &ol);
    ::iconv_close(cd);
    EXPECT_NE(r, static_cast<std::size_t>(-1)) << utf8;
    // iconv lowers ol by the bytes it wrote. "A：" is 4 bytes in, the buffer 12; 3 are written, ol
    // ends at 9 and the text is cut to 3.
    out.resize(out.size() - ol);
    return out;
}

VisionLibrary::VisionLibrary(const woxtest::TestRoot& root, const std::vector<std::string>& languageLibraries,
                             const std::string& folder, const std::string& build) {
    // Tests must fill Missing() after constructing the driver, since names set earlier are lost
    // here.
    Sent().clear();
    Missing().clear();
    root.link_binary(build + ".so", folder);
    for (const auto& name : languageLibraries) root.link_binary(name, folder);
    // A root such as "C:\" already ends in a separator and gets no second one. The folder must not
    // be empty, because back() needs a character.
    module_ = LoadLibraryA((folder + (folder.back() == '\\' ? "" : "\\") + build + ".dll").c_str());
    EXPECT_NE(module_, nullptr);
}

VisionLibrary::~VisionLibrary() {
    if (module_ == nullptr) return;
    // Termination runs code inside the module, so it has to come before the module is freed.
    Terminate();
    FreeLibrary(module_);
}

template <class Fn>
Fn VisionLibrary::Entry(const char* name) const {
    return reinterpret_cast<Fn>(GetProcAddress(module_, name));
}

void* VisionLibrary::Register(const char* languagePath, ZibGetApiFn lookUp) {
    return Entry<VaRegisterToGetAPIFn>("VaRegisterToGetAPI")(lookUp, languagePath);
}

int VisionLibrary::Initialize() { return Entry<VaDtchkInitializeDllFn>("VaDtchkInitializeDll")(); }

void VisionLibrary::Terminate() { Entry<VaDtchkTerminateDllFn>("VaDtchkTerminateDll")(); }

int VisionLibrary::Start(const char* languagePath) {
    Register(languagePath);
    const int answer = Initialize();
    // Drops what initialisation logged, such as the two lines about a missing language library, so
    // that tests see findings alone.
    Sent().clear();
    return answer;
}

int VisionLibrary::Report(std::uint16_t code, const char* severity, std::vector<const char*> words) {
    // The checker's record: a 32-bit code word whose low half is the code, a sub-code behind it.
    static std::uint32_t status[2];
    // Code 0xD404 becomes 0xABCDD404. The filled high half would show up in the reported number if
    // the library used more than the low 16 bits.
    status[0] = 0xABCD0000u | code;
    status[1] = 0x1234u;
    // Exactly nine words are passed on: a shorter list is filled up with nulls, a longer one cut.
    words.resize(9, nullptr);
    const auto w = [](const void* p) { return reinterpret_cast<VaWord>(p); };
    return Entry<VaReportErrorToTamloFn>("VaReportErrorToTamlo")(w(status), 9, w(severity), w(words[0]), w(words[1]),
                                                               w(words[2]), w(words[3]), w(words[4]), w(words[5]),
                                                               w(words[6]), w(words[7]), w(words[8]));
}

const char* VisionLibrary::VisionIniData() { return Entry<VaGetVisionIniDataFn>("VaGetVisionIniData")(); }

}  // namespace vistest
