#pragma once
// The fixture of the host-link runs: a fresh root with the test time scale (60 s -> 1 s,
// 180 s -> 3 s) and a trace folder, and helpers to read the child's lines and the server's bytes.
#include "HostLinkHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hostlink {

// Hex of a text, as the server logs bytes.
inline std::string HexOf(const std::string& s) {
    std::string h;
    char b[4];
    for (unsigned char c : s) {
        std::snprintf(b, sizeof b, "%02X", c);
        h += b;
    }
    return h;
}

class HostLinkTest : public woxtest::RootTest {
protected:
    HostLinkTest() {
        ::setenv("WOX_HOST_TIME_SCALE", "60", 1);
        root.write_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\keep", "");
    }
    ~HostLinkTest() override { ::unsetenv("WOX_HOST_TIME_SCALE"); }

    // Output lines of the child that contain `text`.
    static bool Has(const ChildResult& r, const std::string& text) {
        for (const std::string& l : r.lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace hostlink
