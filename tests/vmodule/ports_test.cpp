// The link ports as read from WoxBase.ini in the Client\Ini folder of the install folder.
#include "VirtualModule/LinkPorts.h"

#include "test_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The two ports are taken as a pair: one missing, malformed or equal to the other sends both back
// to 53000 and 53001, even when the first key alone is valid, as in "second key missing".
TEST(LinkPortsFile, BothKeysValidOrBothDefaults) {
    const struct {
        const char* name;
        const char* content;  // null: no WoxBase.ini
        std::uint16_t p0, p1;
    } rows[] = {
        {"both taken", "[WOXBASE]\r\nPortNumber0=53010\r\nPortNumber1=53011\r\n", 53010, 53011},
        {"equal ports", "[WOXBASE]\r\nPortNumber0=53010\r\nPortNumber1=53010\r\n", 53000, 53001},
        {"letter after digits", "[WOXBASE]\r\nPortNumber0=53010x\r\nPortNumber1=53011\r\n", 53000, 53001},
        {"second key missing", "[WOXBASE]\r\nPortNumber0=53010\r\n", 53000, 53001},
        {"other section", "[BASE]\r\nPortNumber0=53010\r\nPortNumber1=53011\r\n", 53000, 53001},
        {"no file", nullptr, 53000, 53001},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        woxtest::TestRoot root;
        const std::string ini = std::string(woxtest::TestRoot::kInstall) + "\\Client\\Ini\\WoxBase.ini";
        if (r.content) root.write_file(ini, r.content);
        else std::remove(root.host(ini).c_str());
        // The ports outlive a row, so each load has to replace them: after the first row has set
        // 53010 and 53011, the next must bring the defaults back.
        vmodule::LoadLinkPorts();
        EXPECT_EQ(vmodule::LinkPort(0), r.p0);
        EXPECT_EQ(vmodule::LinkPort(1), r.p1);
    }
}

// The file itself is valid and would give 53010 and 53011; without WINDIR the install folder is
// not found, so it must stay unread.
TEST(LinkPortsFile, NoInstallFolderKeepsTheDefaults) {
    woxtest::TestRoot root;
    root.write_file("C:\\QeltTamlo\\Client\\Ini\\WoxBase.ini",
                    "[WOXBASE]\r\nPortNumber0=53010\r\nPortNumber1=53011\r\n");
    ::unsetenv("WINDIR");
    vmodule::LoadLinkPorts();
    EXPECT_EQ(vmodule::LinkPort(0), 53000);
    EXPECT_EQ(vmodule::LinkPort(1), 53001);
}

}  // namespace
