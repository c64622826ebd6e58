// The host link's long waits against the stand-in server, on the test time scale: the keep-alive
// lost behind a blocked send, the receive-block retries, the job and line servers' answer wait,
// the host-configuration check and the retries of a refused LOGOFF.
#include "HostLinkFixture.h"

#include <algorithm>
#include <string>

namespace {

using hostlink::HostLinkTest;
using hostlink::Join;
using hostlink::RunChild;
using hostlink::Server;

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST_F(HostLinkTest, KeepAliveLostWhenTheFrameIsStillHalfSentTwice) {
    Server server(root, {"--deaf", "user"});
    const auto r = RunChild("channel", {"flood", "10", "until:3/2"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, "1/1 code=128 result=0")) << Join(r.lines);
    EXPECT_FALSE(Has(r, "never blocked")) << Join(r.lines);
    EXPECT_TRUE(Has(r, "3/2 code=128 result=24928 sub=0 bytes=0")) << Join(r.lines);
}

TEST_F(HostLinkTest, ReceiveBlocksRetriedThenGivenUpAfterMoreThanHundredTries) {
    Server server(root, {"--bad-header", "user:maxlen"});
    const auto r = RunChild("channel", {"hold", "40", "until:3/2"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, "3/2 code=128 result=24929 sub=0 bytes=0")) << Join(r.lines);
    const std::string trace = root.read_file("C:\\QeltTamlo\\Client\\Data\\DataChkLog\\HostLinkTrace00.log");
    // The logon answer's blocks; for the frame behind it 101 failed tries (the first behind its
    // header, then one every retry time), then the one that gives up.
    EXPECT_EQ(Count(trace, "ZIBPC_GetRecvBuf\n"), 1u + 101u + 1u);
    EXPECT_EQ(Count(trace, "ZIBPC_GetRecvBuf-Over retry buf cnt!!!"), 1u);
}

TEST_F(HostLinkTest, ReceiveBlocksFreedInTimeDeliverTheFrame) {
    Server server(root, {"--bad-header", "user:maxlen"});
    const auto r = RunChild("channel", {"hold:1000", "10", "until:4/2"});
    EXPECT_TRUE(Has(r, "4/2 code=128 result=0 sub=0 bytes=4064")) << Join(r.lines);
}

TEST_F(HostLinkTest, JobAndLineServersSilentForTheAnswerWait) {
    Server server(root, {"--silent", "job", "--silent", "line"});
    const auto r = RunChild("zum", {"logon:130", "logon:132", "wait:200", "status"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, "19/1 code=130 result=24940 sub=0")) << Join(r.lines);
    EXPECT_TRUE(Has(r, "19/1 code=132 result=24940 sub=0")) << Join(r.lines);
    // The user logon stays; each half-made server connection is ended.
    EXPECT_TRUE(Has(r, "status user-state=3 user-error=0 job-state=0")) << Join(r.lines);
    EXPECT_TRUE(Has(r, "line-state=0 logoff-complete=0")) << Join(r.lines);
    const auto log = server.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "close job"), log.end()) << Join(log);
    EXPECT_NE(std::find(log.begin(), log.end(), "close line"), log.end()) << Join(log);
}

TEST_F(HostLinkTest, HostChangeLogsOffAndLogsOnWithTheNewConfiguration) {
    Server server(root, {});
    const std::string iniName = "C:\\QeltTamlo\\Client\\Ini\\Zibcfclt.ini";
    const std::string ini = root.host(iniName);
    const std::string goodPath = root.write_file("C:\\good.ini", root.read_file(iniName));
    const std::string badPath = root.write_file("C:\\bad.ini", "[ZIBCFCLT]\r\nUserPortNumber=1\r\n");
    const auto r = RunChild("zum", {"logon:130", "hostchange", "wait:300", "status",  // unchanged
                                    "move:" + badPath + "|" + ini, "hostchange", "wait:500", "status",
                                    "logon:130",  // the configuration cannot be read now
                                    "move:" + goodPath + "|" + ini, "logon:130", "status"});
    ASSERT_EQ(r.status, 0) << Join(r.lines);
    const std::vector<std::string> expected = {
        "19/1 code=130 result=0",
        "hostchange 1",
        "status user-state=3 user-error=0 job-state=3",
        "hostchange 1",
        "status user-state=0 user-error=0 job-state=0",
        "19/1 code=130 result=4100",
        "19/1 code=130 result=0",
        "status user-state=3 user-error=0 job-state=3",
    };
    std::size_t at = 0;
    for (const std::string& e : expected) {
        while (at < r.lines.size() && r.lines[at].find(e) == std::string::npos) ++at;
        EXPECT_LT(at, r.lines.size()) << "missing in order: " << e << "\n" << Join(r.lines);
    }
    EXPECT_FALSE(Has(r, "logoff-complete=1")) << Join(r.lines);
    // Both connections ended before the second user logon.
    const auto log = server.Log();
    std::vector<std::size_t> logons;
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind("frame user 8001", 0) == 0) logons.push_back(i);
    ASSERT_EQ(logons.size(), 2u) << Join(log);
    for (const char* end : {"close user", "close job"}) {
        const auto it = std::find(log.begin(), log.end(), end);
        EXPECT_LT(static_cast<std::size_t>(it - log.begin()), logons[1]) << end << "\n" << Join(log);
    }
}

TEST_F(HostLinkTest, RefusedLogoffRetriedAtMostHundredAndOneTimes) {
    ::setenv("WOX_HOST_TIME_SCALE", "30", 1);  // the user logon stays unanswered for 6 s
    Server server(root, {"--silent", "user"});
    const auto r = RunChild("zum", {"wait:200", "logoffreq", "wait:4000", "refusals"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(Has(r, "logoff-refusals 102")) << Join(r.lines);
}

}  // namespace
