/*
 * Finds the install folder through qeltnc.ini in the Windows folder and reads settings from ini
 * files below it. Both reader classes work in two steps: Init stores the folder and the path built
 * from it, then the read methods use these stored texts. Init must therefore succeed before a
 * read. Failures come back as cause numbers.
 */
#include "VirtualModule/IniAccess.h"

#include "VirtualModule/StartStatus.h"
#include "w32/profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Joins folder and name; false (and an empty text) when the path does not fit.
bool Join(char* out, std::size_t size, const char* folder, const char* name) {
    const int n = std::snprintf(out, size, "%s\\%s", folder, name);
    // snprintf answers the full length without the terminator, so n equal to size is already cut:
    // 259 characters fit into 260 bytes, 260 do not.
    if (n < 0 || static_cast<std::size_t>(n) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

// A settings value that names a program below the install folder must stay below it: no drive,
// no leading separator, no "..".
bool StaysBelowInstall(const char* value) {
    if (value[0] == '\\' || value[0] == '/' || std::strchr(value, ':') != nullptr) return false;
    // Refuses two dots anywhere, so a name such as "a..b" is turned down as well.
    return std::strstr(value, "..") == nullptr;
}

}  // namespace

std::uint32_t YebReadInstallFolder(char* out, std::size_t size) {
    // Emptied first, so that a missing WINDIR leaves an empty text; size must be at least 1.
    out[0] = '\0';
    const char* windir = std::getenv("WINDIR");
    if (windir == nullptr || windir[0] == '\0') return vmodule::kCauseNoWindir;
    char qeltnc[260];
    Join(qeltnc, sizeof qeltnc, windir, "qeltnc.ini");
    GetPrivateProfileStringA("SETUP", "Install", "", out, static_cast<DWORD>(size), qeltnc);
    return out[0] == '\0' ? vmodule::kCauseNoInstall : vmodule::kCauseNone;
}

cYebModuleIniAccess::cYebModuleIniAccess() : m_modulePath{}, m_installFolder{} {}
cYebModuleIniAccess::~cYebModuleIniAccess() = default;

std::uint32_t cYebModuleIniAccess::Init() {
    const std::uint32_t cause = YebReadInstallFolder(m_installFolder, sizeof m_installFolder);
    if (cause != vmodule::kCauseNone) return cause;
    Join(m_modulePath, sizeof m_modulePath, m_installFolder, "module.ini");
    return vmodule::kCauseNone;
}

std::uint32_t cYebModuleIniAccess::ReadPath(const char* section, const char* key,
                                            std::uint32_t empty_cause, char* out,
                                            std::size_t size) const {
    char value[260];
    GetPrivateProfileStringA(section, key, "", value, sizeof value, m_modulePath);
    out[0] = '\0';
    // An empty value, one that leads out of the install folder and a joined path that does not fit
    // all give the caller's empty_cause, with out left empty.
    if (value[0] == '\0' || !StaysBelowInstall(value)) return empty_cause;
    return Join(out, size, m_installFolder, value) ? vmodule::kCauseNone : empty_cause;
}

cYebClientIniAccess::cYebClientIniAccess() : m_installFolder{}, m_iniFolder{} {}
cYebClientIniAccess::~cYebClientIniAccess() = default;

std::uint32_t cYebClientIniAccess::Init() {
    const std::uint32_t cause = YebReadInstallFolder(m_installFolder, sizeof m_installFolder);
    if (cause != vmodule::kCauseNone) return cause;
    Join(m_iniFolder, sizeof m_iniFolder, m_installFolder, "Client\\Ini");
    return vmodule::kCauseNone;
}

std::uint32_t cYebClientIniAccess::ReadKey(const char* file, const char* section, const char* key,
                                           char* out, std::size_t size, const char* def) const {
    // Room for a folder of 259 characters, the separator, a file name of 259 and the terminator:
    // 520 bytes.
    char path[520];
    Join(path, sizeof path, m_iniFolder, file);
    char value[kValueMax + 1];
    GetPrivateProfileStringA(section, key, def ? def : "", value, sizeof value, path);
    std::snprintf(out, size, "%s", value);
    // Tests the value as read, not the copy cut to size. A missing key with a non-empty default
    // therefore counts as found.
    return value[0] == '\0' ? vmodule::kCauseKeyEmpty : vmodule::kCauseNone;
}

int cYebClientIniAccess::ReadKey(const char* file, const char* section, const char* key,
                                 const char* def, char* out, std::size_t size,
                                 ERROR_INFO* status) const {
    // Calls the overload above, which takes the default last; the order of the arguments picks
    // between the two.
    const std::uint32_t cause = ReadKey(file, section, key, out, size, def);
    if (status) *status = {cause, 0};
    return cause == vmodule::kCauseNone ? 1 : 0;
}
