#pragma once
// The vision-data message library as the checker drives it: loaded from an installation root,
// registered with a look-up function whose message entries record every line ("E|", "W|", "I|"
// or "L|" and the line), initialised, handed findings, terminated and freed.
#include "Interface/VisionLibraryEntries.h"
#include "test_root.h"
#include "w32/types.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vistest {

inline constexpr char kDataChk[] = "C:\\QeltTamlo\\Client\\DataChk";
inline constexpr char kDataChkFolder[] = "C:\\QeltTamlo\\Client\\DataChk\\";
// The checker's language library path as its multilingual library names it by default.
inline constexpr char kCheckerLanguage[] = "C:\\QeltTamlo\\Client\\DataChk\\WoxChk0540US.dll";

// Lines the recording host was handed, in order.
std::vector<std::string>& Sent();
// Host entries the look-up function does not answer (names).
std::set<std::string>& Missing();
void* LookUp(const char* name);

// The library's own lines when its language library is missing.
std::vector<std::string> OwnTextLines(const std::string& suffix, const std::string& folder);

// Code page 932 bytes of a UTF-8 text (the catalogue's source form).
std::string Cp932(const std::string& utf8);

class VisionLibrary {
public:
    // Links the built library (the build named, "OcuChk053" by default) into `folder` of `root`
    // (with the language libraries named) and loads it from there.
    VisionLibrary(const woxtest::TestRoot& root, const std::vector<std::string>& languageLibraries = {},
                  const std::string& folder = kDataChk, const std::string& build = "OcuChk053");
    ~VisionLibrary();  // terminates and frees the library
    bool loaded() const { return module_ != nullptr; }

    void* Register(const char* languagePath = kCheckerLanguage, ZibGetApiFn lookUp = &LookUp);
    int Initialize();
    void Terminate();
    // Registers and initialises with the checker's default language path; clears the lines sent.
    int Start(const char* languagePath = kCheckerLanguage);
    // Hands one finding over; words 4 to 12 as texts (null for a word not given).
    int Report(std::uint16_t code, const char* severity, std::vector<const char*> words = {});
    const char* VisionIniData();

private:
    template <class Fn>
    Fn Entry(const char* name) const;
    HMODULE module_ = nullptr;
};

}  // namespace vistest
