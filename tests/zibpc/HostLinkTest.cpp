// The base's host link against the stand-in server: logon frames byte for byte, keep-alive after
// idle, the channel's rejections and end codes, and the logon manager's answers.
#include "HostLinkFixture.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

using hostlink::HexOf;
using hostlink::HostLinkTest;
using hostlink::Join;
using hostlink::RunChild;
using hostlink::Server;

// An item is a tag, a length byte and that many bytes: 33 is the tag and 0B counts the 11
// characters of the user name.
const std::string kUserItem = "330B" + HexOf("woxbaseuser");
const std::string kLoopback = "0100007F";  // 127.0.0.1 as a little-endian word

TEST_F(HostLinkTest, UserLogonFrameAndKeepAliveAfterIdle) {
    Server server(root, {});
    const auto r = RunChild("channel", {"3"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, "1/1 code=128 result=0 sub=0 bytes=28")) << Join(r.lines);
    const auto frames = server.Frames("user");
    ASSERT_GE(frames.size(), 2u) << Join(server.Log());
    // The logon id in the header is still zero, as the server hands one out in its answer. The
    // length 1D is 29: 13 bytes of user item (2 + 11) and 16 of password item (2 + 14).
    EXPECT_EQ(frames[0], "800100000000000000000100" "1D000000" + kUserItem + "400E" + HexOf("woxbaselogonpw"));
    // Logon id 0x1001 from the server, then a header alone: code 143, flags 0x41.
    EXPECT_EQ(frames[1], "8F410000011000000000010000000000");
    // The trace's dump of the logon frame shows the password item's bytes masked.
    const std::string trace = root.read_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\HostLinkTrace00.log");
    // A dump row has 16 bytes: the 13 of the user item, then tag 40 and length 0E in clear and the
    // first masked password byte. The other 13 of the 14 fill the next row.
    EXPECT_NE(trace.find("0x0001 330B776F 78626173 65757365 72400E2A"), std::string::npos) << trace;
    EXPECT_NE(trace.find("0x0002 2A2A2A2A 2A2A2A2A 2A2A2A2A 2A"), std::string::npos);
    EXPECT_EQ(trace.find(HexOf("logonpw")), std::string::npos);
}

// One row per fault: the switches that make the server commit it and the text looked for in the
// child's output. That text may be only a part of a line, so many rows leave off sub and bytes.
struct ChannelCase {
    const char* name;
    std::vector<std::string> server;
    std::string expected;  // a line of the child
};

class ChannelFaults : public HostLinkTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelFaults, EndTheChannelWithItsCode) {
    Server server(root, GetParam().server);
    const auto r = RunChild("channel", {"3", "until:" + GetParam().expected});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, GetParam().expected)) << Join(r.lines);
}

// A fault met while logging on comes back as the logon's own answer, 1/1, and one on a channel
// already online as 3/2. Headers that break a rule give 24927. A logon or logoff frame on an
// online channel gives 24933 instead, the same result as a connection closed during logon.
// LengthAtLimit is the accepted neighbour of LengthOverLimit.
INSTANTIATE_TEST_SUITE_P(
    Table, ChannelFaults,
    ::testing::Values(
        ChannelCase{"WrongCode", {"--bad-header", "user:code"}, "1/1 code=128 result=24927 sub=0 bytes=0"},
        ChannelCase{"PhaseThree", {"--bad-header", "user:phase3"}, "1/1 code=128 result=24927"},
        ChannelCase{"LogonRequestKind", {"--bad-header", "user:kind1"}, "1/1 code=128 result=24927"},
        ChannelCase{"Bit13", {"--bad-header", "user:bit13"}, "1/1 code=128 result=24927"},
        ChannelCase{"Bit14InAnswer", {"--bad-header", "user:bit14"}, "1/1 code=128 result=24927"},
        ChannelCase{"Bit15InIndication", {"--bad-header", "user:bit15"}, "1/1 code=128 result=24927"},
        ChannelCase{"LengthOverLimit", {"--bad-header", "user:length"}, "1/1 code=128 result=24927"},
        ChannelCase{"ForeignLogonId", {"--bad-header", "user:logonid"}, "3/2 code=128 result=24927"},
        ChannelCase{"LogonFrameOnline", {"--bad-header", "user:phase0"}, "3/2 code=128 result=24933"},
        ChannelCase{"LogoffFrameOnline", {"--bad-header", "user:phase2"}, "3/2 code=128 result=24933"},
        ChannelCase{"LengthAtLimit", {"--bad-header", "user:maxlen"}, "4/2 code=128 result=0 sub=0 bytes=4064"},
        ChannelCase{"ClosedDuringLogon", {"--close", "user:logon"}, "1/1 code=128 result=24933"},
        ChannelCase{"RefusedWithReason", {"--refuse", "user:7"}, "1/1 code=128 result=24925 sub=0 bytes=22"},
        ChannelCase{"ConnectNeverCompletes", {"--stall-connect"}, "1/1 code=128 result=24931"}),
    [](const auto& info) { return std::string(info.param.name); });

// No Server is made here, so the connection is refused and gives 24929, while a connection that
// never completes gives 24931 in the table above.
TEST_F(HostLinkTest, NoServerRefusesTheConnection) {
    const auto r = RunChild("channel", {"3", "until:1/1 code=128"});
    EXPECT_TRUE(Has(r, "1/1 code=128 result=24929")) << Join(r.lines);
}

TEST_F(HostLinkTest, SecondLogonWhileBusyIsRejectedAndTheFirstGoesOn) {
    // The server answers the first logon late, so that the second comes while it is under way.
    Server server(root, {"--delay", "300"});
    // The until: text is that of the successful answer. The rejection carries result=24926 and
    // bytes=0 and so does not match it.
    const auto r = RunChild("channel", {"reject", "3", "until:result=0 sub=0 bytes=28"});
    ASSERT_GE(r.lines.size(), 2u) << Join(r.lines);
    EXPECT_EQ(r.lines[0], "1/1 code=128 result=24926 sub=0 bytes=0");
    EXPECT_EQ(r.lines[1], "1/1 code=128 result=0 sub=0 bytes=28");
}

TEST_F(HostLinkTest, LogoffDuringLogonGivesTwoAnswers) {
    Server server(root, {"--silent", "user"});
    const auto r = RunChild("channel", {"cancel", "1"});
    // Exactly two lines, in this order: the abandoned logon is answered with 24932 before the
    // logoff gets its own answer, so each request has one.
    ASSERT_EQ(r.lines.size(), 2u) << Join(r.lines);
    EXPECT_EQ(r.lines[0], "1/1 code=128 result=24932 sub=0 bytes=0");
    EXPECT_EQ(r.lines[1], "2/1 code=128 result=0 sub=0 bytes=0");
}

TEST_F(HostLinkTest, JobAndLineLogonsCarryTheUserServerItems) {
    Server server(root, {"--handover", "E:TOKEN", "--handover-flag"});
    const auto r = RunChild("zum", {"logon:130", "logon:132"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, "19/1 code=130 result=0 sub=0")) << Join(r.lines);
    EXPECT_TRUE(Has(r, "19/1 code=132 result=0 sub=0")) << Join(r.lines);
    // The length 1C is 28: user item 13, token item 7 (2 + 5), flag item 2 because it has no
    // value, address item 6. The password item is not sent to these servers.
    const std::string items = kUserItem + "4505" + HexOf("TOKEN") + "4F00" + "5004" + kLoopback;
    for (const char* role : {"job", "line"}) {
        const auto frames = server.Frames(role);
        ASSERT_FALSE(frames.empty()) << role << "\n" << Join(server.Log());
        const std::string code = role[0] == 'j' ? "82" : "84";
        EXPECT_EQ(frames[0], code + "01" "0000" "00000000" "0000" "0100" "1C000000" + items) << role;
    }
}

TEST_F(HostLinkTest, SecondRequestWhileOneIsPendingIsAConflict) {
    Server server(root, {"--delay", "300"});
    const auto r = RunChild("zum", {"wait:1500", "pair"});
    EXPECT_TRUE(Has(r, "result=24956")) << Join(r.lines);
    EXPECT_TRUE(Has(r, "result=0 sub=0")) << Join(r.lines);
}

struct ZumCase {
    const char* name;
    std::vector<std::string> server;
    std::string zibcfclt;  // replaces Zibcfclt.ini when not empty ("PORT" stands for the user port)
    std::string expected;
};

class LogonAnswers : public HostLinkTest, public ::testing::WithParamInterface<ZumCase> {};

TEST_P(LogonAnswers, AnswerTheJobLogon) {
    const ZumCase& c = GetParam();
    if (!c.zibcfclt.empty()) {
        std::string text = c.zibcfclt;
        const auto at = text.find("PORT");
        // Rows with a port of their own have no PORT in them, and replace throws when its position
        // is npos.
        if (at != std::string::npos) text.replace(at, 4, std::to_string(root.user_port()));
        root.write_file("C:\\QeltTamlo\\Client\\Ini\\Zibcfclt.ini", text);
    }
    Server server(root, c.server);
    const auto r = RunChild("zum", {"logon:130"});
    ASSERT_EQ(r.status, 0) << Join(r.lines);
    EXPECT_TRUE(Has(r, c.expected)) << Join(r.lines);
}

// The job logon depends on the user logon, so a user server's refusal or a bad host configuration
// is answered on channel 130 too. A refusal gives 24939 with the server's reason in sub, or 0
// without one, and silence gives 24940. Configuration errors keep their own codes, such as 8193
// (0x2001) for a bad port. Names under .invalid are reserved and do not resolve.
INSTANTIATE_TEST_SUITE_P(
    Table, LogonAnswers,
    ::testing::Values(
        ZumCase{"UserServerRefusesWithReason", {"--refuse", "user:7"}, "", "19/1 code=130 result=24939 sub=7"},
        ZumCase{"JobServerRefusesWithoutReason", {"--refuse", "job"}, "", "19/1 code=130 result=24939 sub=0"},
        ZumCase{"UserServerSilent", {"--silent", "user"}, "", "19/1 code=130 result=24940 sub=0"},
        ZumCase{"NoHostName", {}, "[ZIBCFCLT]\r\nUserPortNumber=PORT\r\n", "19/1 code=130 result=4100"},
        ZumCase{"PortWithLetter", {}, "[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\nUserPortNumber=53a\r\n",
                "19/1 code=130 result=8193"},
        ZumCase{"PortAbove65535", {}, "[ZIBCFCLT]\r\nUserHostName=127.0.0.1\r\nUserPortNumber=70000\r\n",
                "19/1 code=130 result=8193"},
        ZumCase{"UnknownHost", {}, "[ZIBCFCLT]\r\nUserHostName=no-such-host.invalid\r\nUserPortNumber=PORT\r\n",
                "19/1 code=130 result=8195"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostLinkTest, ProcessEndLogsEverythingOffAndRaisesTheFlag) {
    Server server(root, {});
    const auto r = RunChild("zum", {"logon:130", "logoff"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, "logoff-complete 1")) << Join(r.lines);
    const auto log = server.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "close user"), log.end()) << Join(log);
    EXPECT_NE(std::find(log.begin(), log.end(), "close job"), log.end()) << Join(log);
}

TEST_F(HostLinkTest, UserAnswerWithoutLineServerKeepsTheJobServer) {
    Server server(root, {"--omit", "S"});
    const auto r = RunChild("zum", {"logon:130", "status"});
    EXPECT_TRUE(Has(r, "19/1 code=130 result=0")) << Join(r.lines);
    // The missing line server leaves error 24938 on the user logon but does not undo it: its state
    // stays 3, and the job server's address, read from the same answer, is still used.
    EXPECT_TRUE(Has(r, "status user-state=3 user-error=24938 job-state=3 job-address=7F000001")) << Join(r.lines);
}

TEST_F(HostLinkTest, JobServerServesJobFilesOfItsFolder) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server starts.
    std::ofstream(root.path() + "/JOB1.nc") << "IMAGE!";  // the server's job folder is the root
    {
        // The braces end this server before the next one is started on the same port.
        Server server(root, {});
        const auto r = RunChild("zum", {"logon:130", "open:JOB1", "read", "close", "open:NONE"});
        EXPECT_TRUE(Has(r, "4/1 code=130 result=0 sub=0 bytes=34 req=1 answer=0")) << Join(r.lines);
        EXPECT_TRUE(Has(r, "4/1 code=130 result=0 sub=0 bytes=36 req=2 answer=0")) << Join(r.lines);
        EXPECT_TRUE(Has(r, "4/1 code=130 result=0 sub=0 bytes=25 req=3 answer=0")) << Join(r.lines);
        // A file that does not exist is no failure of the link: result stays 0 and the server's
        // own verdict is in answer, here 2.
        EXPECT_TRUE(Has(r, "4/1 code=130 result=0 sub=0 bytes=25 req=4 answer=2")) << Join(r.lines);
    }
    Server wrong(root, {"--wrong-reqno"});
    const auto r = RunChild("zum", {"logon:130", "open:JOB1"});
    EXPECT_TRUE(Has(r, "req=1001 answer=0")) << Join(r.lines);
}

TEST_F(HostLinkTest, JobConnectionLostIsIndicated) {
    Server server(root, {"--bad-header", "job:phase2"});
    const auto r = RunChild("zum", {"logon:130", "wait:1000"});
    EXPECT_TRUE(Has(r, "19/1 code=130 result=0")) << Join(r.lines);
    // The job logon has been answered already, so the loss cannot be its result and comes as a
    // separate 20/2 message with the channel's code 24933.
    EXPECT_TRUE(Has(r, "20/2 code=130 result=24933")) << Join(r.lines);
}

}  // namespace
