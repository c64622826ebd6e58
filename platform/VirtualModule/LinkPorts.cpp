/*
 * Keeps the two link ports, which start as the defaults and are replaced only as a pair.
 * LoadLinkPorts reads both texts, ParseLinkPorts checks them together, and LinkPort hands out the
 * result. One missing or bad key leaves both defaults in place.
 */
#include "VirtualModule/LinkPorts.h"

#include "VirtualModule/IniAccess.h"
#include "VirtualModule/StartStatus.h"

#include <atomic>

namespace vmodule {

namespace {

std::atomic<std::uint16_t> g_ports[2] = {kDefaultPort0, kDefaultPort1};

// A whole decimal number up to 0xFFFF; nothing may follow the digits.
bool ParsePort(const char* text, std::uint16_t* out) {
    std::uint32_t v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<std::uint32_t>(*p - '0');
        // Checked after each digit, so v stays small enough for the next multiplication and long
        // texts cannot overflow: "65536" stops at 6553 * 10 + 6.
        if (v > 0xFFFF) return false;
    }
    *out = static_cast<std::uint16_t>(v);
    return true;
}

}  // namespace

std::uint32_t ParseLinkPorts(const char* value0, const char* value1, std::uint16_t ports[2]) {
    const char* values[2] = {value0, value1};
    std::uint16_t read[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (values[i] == nullptr || values[i][0] == '\0') return kCauseKeyEmpty;
        if (!ParsePort(values[i], &read[i])) return kCausePortInvalid;
    }
    if (read[0] == read[1]) return kCausePortInvalid;
    ports[0] = read[0];
    ports[1] = read[1];
    return kCauseNone;
}

void LoadLinkPorts() {
    g_ports[0] = kDefaultPort0;
    g_ports[1] = kDefaultPort1;
    cYebClientIniAccess ini;
    if (ini.Init() != kCauseNone) return;
    char v0[1024], v1[1024];
    // The results are not needed: a missing key gives an empty text, which ParseLinkPorts refuses.
    ini.ReadKey("WoxBase.ini", "WOXBASE", "PortNumber0", v0, sizeof v0);
    ini.ReadKey("WoxBase.ini", "WOXBASE", "PortNumber1", v1, sizeof v1);
    std::uint16_t ports[2];
    if (ParseLinkPorts(v0, v1, ports) != kCauseNone) return;
    g_ports[0] = ports[0];
    g_ports[1] = ports[1];
}

// The mask keeps the index inside the array; 2 gives port 0 again.
std::uint16_t LinkPort(int index) { return g_ports[index & 1]; }

}  // namespace vmodule
