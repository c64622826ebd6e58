// The socket package's settings: inert defaults (no listening port, service port 0), or the
// optional [COMP] section of WoxBase.ini. The own address stays on the loopback network.
#include "base/COMP/CompInternal.h"

#include "base/ZIBPC/HostTimeScale.h"
#include "VirtualModule/IniAccess.h"

#include <cstdlib>
#include <cstring>

namespace comp {
namespace {

Settings g_settings;

// A whole decimal number up to `most`; false for anything else.
bool Number(const char* text, std::uint32_t most, std::uint32_t& out) {
    if (!*text) return false;
    std::uint64_t v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(*p - '0');
        if (v > most) return false;
    }
    out = static_cast<std::uint32_t>(v);
    return true;
}

// A dotted address of 127.0.0.0/8, host order.
bool Loopback(const char* text, std::uint32_t& out) {
    std::uint32_t parts[4], at = 0;
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char part[4] = {};
        int n = 0;
        while (*p >= '0' && *p <= '9' && n < 3) part[n++] = *p++;
        if (!Number(part, 255, parts[i]) || (i < 3 ? *p++ != '.' : *p != '\0')) return false;
        at = at << 8 | parts[i];
    }
    if (parts[0] != 127) return false;
    out = at;
    return true;
}

}  // namespace

const Settings& TheSettings() { return g_settings; }

std::int32_t Ticks(std::int32_t ticks) { return HostScaledTicks(ticks); }

void LoadSettings() {
    Settings s;
    cYebClientIniAccess ini;
    if (ini.Init() == 0) {
        char v[cYebClientIniAccess::kValueMax];
        auto read = [&](const char* key) {
            v[0] = '\0';
            return ini.ReadKey("WoxBase.ini", "COMP", key, v, sizeof v) == 0;
        };
        std::uint32_t n = 0;
        if (read("OwnAddress")) Loopback(v, s.ownAddress);
        if (read("ServicePort") && Number(v, 65535, n)) s.servicePort = n;
        if (read("ExclusivePort") && Number(v, 65535, n)) s.exclusivePort = n;
        if (read("ListenPorts")) {
            int count = 0;
            for (char* item = std::strtok(v, ","); item && count < kListenPorts; item = std::strtok(nullptr, ",")) {
                if (!Number(item, 65535, n) || n == 0) break;
                s.listenPorts[count++] = n;
            }
        }
        if (read("KeepAliveA") && Number(v, 0xFFFFFFFFu, n)) s.intervalA = n;
        if (read("RetryLimitA") && Number(v, 0xFFFFFFFFu, n)) s.retryA = n;
        if (read("KeepAliveB") && Number(v, 0xFFFFFFFFu, n)) s.intervalB = n;
        if (read("RetryLimitB") && Number(v, 0xFFFFFFFFu, n)) s.retryB = n;
    }
    // The range rules of the keep-alive values.
    for (std::uint32_t* interval : {&s.intervalA, &s.intervalB})
        if (*interval < 100 || *interval > 10000000) *interval = 300;
    for (std::uint32_t* retry : {&s.retryA, &s.retryB})
        if (*retry > 99) *retry = 1;
    g_settings = s;
}

}  // namespace comp
