// The user server of the client configuration and the base's logon settings.
#include "base/ZUM/ZumLogon.h"

#include "VirtualModule/IniAccess.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
#include "w32/path.h"
#include "w32/profile.h"
#include "w32/winsock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// Settles which user server the base logs on to and with which user id and password. The address
// and port come from the client configuration, read under a semaphore, with the host name resolved
// on each read. The change check runs the same read and compares the outcome with the values the
// caller holds. The logon settings take a separate path without the semaphore: built-in values go
// in first and a private file may then replace them.
constexpr const char* kConfigFile = "Zibcfclt.ini";
constexpr const char* kConfigSection = "ZIBCFCLT";
constexpr const char* kLogonFile = "WoxBaseLogon.ini";
// The delivered logon settings.
constexpr const char* kDefaultUserId = "woxbaseuser";
constexpr const char* kDefaultPassword = "woxbaselogonpw";

// Answers 0 so that a caller can store the code and leave in one return statement.
int Fail(ERROR_INFO* status, std::uint32_t code) {
    if (status) *status = {code, 0};
    return 0;
}

// A decimal port number, all digits, at most 65535.
bool ParsePort(const char* text, std::uint16_t* port) {
    // Without this an empty text would pass the loop and count as port 0.
    if (!*text) return false;
    std::uint32_t v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<std::uint32_t>(*p - '0');
        // Tested after each digit, so v never exceeds 655359 and cannot wrap however long the text
        // is: "99999" fails at its fifth digit.
        if (v > 65535) return false;
    }
    *port = static_cast<std::uint16_t>(v);
    return true;
}

// Writes the address and port only after every step has worked, so a failed read leaves the
// caller's values as they were.
int ReadConfig(std::uint32_t* address, std::uint16_t* port, ERROR_INFO* status) {
    cYebClientIniAccess ini;
    switch (ini.Init()) {
    case 0: break;
    case 0x1001: return Fail(status, kHostNoWindir);
    default: return Fail(status, kHostNoInstall);
    }
    char host[cYebClientIniAccess::kValueMax + 1] = {};
    if (ini.ReadKey(kConfigFile, kConfigSection, "UserHostName", host, sizeof host, "") != 0)
        return Fail(status, kHostNameMissing);
    const hostent* h = gethostbyname(host);
    if (!h || !h->h_addr_list || !h->h_addr_list[0]) return Fail(status, kHostUnknown);
    std::uint32_t net = 0;
    // Takes the first address of the host only; it is in network order until ntohl turns it.
    std::memcpy(&net, h->h_addr_list[0], sizeof net);
    char portText[cYebClientIniAccess::kValueMax + 1] = {};
    // A failed read of the port reports the same code as a failed read of the host name.
    if (ini.ReadKey(kConfigFile, kConfigSection, "UserPortNumber", portText, sizeof portText, "53344") != 0)
        return Fail(status, kHostNameMissing);
    std::uint16_t p = 0;
    if (!ParsePort(portText, &p)) return Fail(status, kHostBadPort);
    *address = ntohl(net);
    *port = p;
    if (status) *status = {0, 0};
    return 1;
}

// Copies a setting into its 42-byte field (at most 41 characters).
void CopySetting(char (&field)[kLogonTextField], const char* value) {
    std::memset(field, 0, sizeof field);
    // Copies at most 41 characters into the cleared field, so the last byte stays NUL even when
    // the value is cut.
    std::memcpy(field, value, strnlen(value, sizeof field - 1));
}

}  // namespace

int ZUM_ReadHostConfig(std::uint32_t* address, std::uint16_t* port, ERROR_INFO* status) {
    // Tries again until the lock is held, so the call has no time limit of its own; the lock then
    // also covers the name lookup.
    while (!OSLockObject(kHostConfigSemaphore, 5000, nullptr, 0)) {
    }
    const int ok = ReadConfig(address, port, status);
    OSUnlockObject(kHostConfigSemaphore, nullptr, 0);
    return ok;
}

// A configuration that cannot be read counts as changed; the answer is still 1, and only the
// status tells the two cases apart.
int ZUM_HostConfigChanged(std::uint32_t address, std::uint16_t port, bool* changed, ERROR_INFO* status) {
    std::uint32_t a = 0;
    std::uint16_t p = 0;
    ERROR_INFO st{};
    *changed = !ZUM_ReadHostConfig(&a, &p, &st) || a != address || p != port;
    if (status) *status = st;
    return 1;
}

void ZUM_LoadLogonSettings(LogonData& d) {
    // Set first, so that each early return below leaves a usable pair.
    CopySetting(d.userId, kDefaultUserId);
    CopySetting(d.password, kDefaultPassword);
    char folder[260] = {};
    if (YebReadInstallFolder(folder, sizeof folder) != 0) return;
    const std::string file = std::string(folder) + "\\Client\\Ini\\" + kLogonFile;
    struct stat info {};
    if (stat(w32::host_path(file.c_str()).c_str(), &info) != 0) return;
    // One permission bit for group or others is enough to ignore the file: mode 0600 passes, 0640
    // does not. It must also belong to the effective user of the process.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || info.st_uid != geteuid()) {
        Trace("ZUM:logon settings ignored (file open to others)");
        return;
    }
    char value[kLogonTextField + 1] = {};
    // A key missing from the file falls back to its built-in value, so the file may set just one
    // of the two.
    GetPrivateProfileStringA("LOGON", "UserId", kDefaultUserId, value, sizeof value, file.c_str());
    CopySetting(d.userId, value);
    GetPrivateProfileStringA("LOGON", "Password", kDefaultPassword, value, sizeof value, file.c_str());
    CopySetting(d.password, value);
    std::memset(value, 0, sizeof value);
}
