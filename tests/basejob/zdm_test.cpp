// The data-request manager of the real base, driven by a scripted module over the module link
// and answered by the stand-in job server with fault switches: forwarded requests and answers,
// the error answers of a context that is not online, a lost logon, a missing answer and a full
// request table, and the close on the server of the files of a module whose link failed.
#include "ZdmRig.h"
#include "jobimage/JobText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace basejob {
namespace {

// The file id is the thread of this test: the open returns it, and the read and the close send it
// back unchanged, so each later step depends on the one before.
TEST(DataRequestManager, OpenReadAndCloseAreForwardedAndAnsweredToTheModule) {
    Rig rig({});
    ASSERT_TRUE(rig.Ready());
    ASSERT_TRUE(rig.module->Send(4, OpenRequest(0x1111)));
    const auto open = NextAnswer(*rig.module);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->stamp, 0x1111u);
    EXPECT_EQ(open->result, 0u);
    EXPECT_EQ(GetLe32(open->payload, 4), 1u);            // module number
    EXPECT_EQ(open->payload[33] & 3, 3);                  // positive frame
    ASSERT_GE(open->payload.size(), 66u);
    // This byte carries the request's code: 17 for the open here, 18 for the close below.
    EXPECT_EQ(open->payload[48], 17);
    EXPECT_EQ(open->payload[52], 0);
    EXPECT_EQ(open->payload[57], 0x98);
    // A parameter is its tag, a four-byte length and its data. With the tag 0x98 at 57 the length
    // is at 58 and the id fills 62 to 65, which is why at least 66 bytes are asserted first.
    const Bytes id(open->payload.begin() + 62, open->payload.begin() + 66);

    const Params readParams = {{0x81, {3}}, {0x98, id}, {0x86, {0, 0, 0, 0x60}}, {0x87, {0, 0, 0, 0x60}},
                               {0x88, {0xFF, 0xFF, 0xFF, 0xFF}}};
    ASSERT_TRUE(rig.module->Send(4, Request(0x2222, 33, readParams)));
    const auto read = NextAnswer(*rig.module);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->stamp, 0x2222u);
    Bytes image;
    std::string error;
    ASSERT_TRUE(jobtext::TextToImage(SampleJobText(), image, error));
    // The whole image comes in one answer behind 62 bytes of headers. The exact size also keeps
    // the comparison below within the payload.
    ASSERT_EQ(read->payload.size(), 62 + image.size());
    EXPECT_EQ(read->payload[57], 0xA1);
    EXPECT_EQ(GetLe32(read->payload, 58), image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), read->payload.begin() + 62));

    ASSERT_TRUE(rig.module->Send(4, Request(0x3333, 18, {{0x81, {3}}, {0x98, id}})));
    const auto close = NextAnswer(*rig.module);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->stamp, 0x3333u);
    EXPECT_EQ(close->payload[48], 18);
}

TEST(DataRequestManager, ErrorAnswersByCause) {
    struct Case {
        const char* label;
        std::vector<std::string> switches;
        const char* timeScale;
        std::uint32_t result;
    };
    // Only the unmatched answer has to run out a timer, so only it sets a scale: 50 s at 100 times
    // the speed is 0.5 s. The other two end on an act of the server.
    const Case cases[] = {
        {"job logon refused: not online", {"--refuse", "job"}, nullptr, kNotOnline},
        {"answers never match: no answer in time", {"--wrong-reqno"}, "100", kNoAnswer},
        {"job server ends the link: logon lost", {"--close", "job:data"}, nullptr, kLogonLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig(c.switches, c.timeScale);
        ASSERT_TRUE(rig.Ready());
        ASSERT_TRUE(rig.module->Send(4, OpenRequest(0x4444)));
        const auto a = NextAnswer(*rig.module);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->stamp, 0x4444u);
        EXPECT_EQ(a->result, c.result);
        // An error answer is the 32-byte header alone, so offsets such as 48 or 62 exist only in
        // an answer that carries job data.
        EXPECT_EQ(a->payload.size(), 32u);
        EXPECT_EQ(GetLe32(a->payload, 4), 1u);
        EXPECT_FALSE(NextAnswer(*rig.module, 1500)) << "a request is answered once";
    }
}

TEST(DataRequestManager, TheRequestBeyondTheTableIsRefusedAndEveryRequestIsAnsweredOnce) {
    // Unmatched answers keep the entries occupied. At scale 10 the 50 s timer takes 5 s, which
    // must outlast the sending of all 256 requests: an entry freed earlier would let the last one
    // in.
    Rig rig({"--wrong-reqno"}, "10");
    ASSERT_TRUE(rig.Ready());
    constexpr std::uint32_t kRequests = 256;
    for (std::uint32_t stamp = 1; stamp <= kRequests; ++stamp) ASSERT_TRUE(rig.module->Send(4, OpenRequest(stamp)));
    // Answers are filed by stamp because the refusal need not arrive in sending order. Exactly 256
    // are read, so a stamp answered twice shows as a count of 2 and pushes another one out.
    std::map<std::uint32_t, std::uint32_t> resultOf;
    std::map<std::uint32_t, int> answers;
    for (std::uint32_t n = 0; n < kRequests; ++n) {
        const auto a = NextAnswer(*rig.module, 30000);
        ASSERT_TRUE(a) << n << " answers";
        resultOf[a->stamp] = a->result;
        ++answers[a->stamp];
    }
    EXPECT_EQ(resultOf[kRequests], kTableFull);
    int noAnswer = 0;
    for (const auto& [stamp, result] : resultOf) noAnswer += result == kNoAnswer;
    // 256 requests less the one refused.
    EXPECT_EQ(noAnswer, 255);
    for (const auto& [stamp, count] : answers) EXPECT_EQ(count, 1) << stamp;
}

TEST(DataRequestManager, FilesOfAModuleWhoseLinkFailedAreClosedOnTheServer) {
    struct Case {
        const char* label;
        std::vector<std::string> switches;
        bool waitForAnswer;
    };
    // The delay of 1.5 s leaves room to drop the link between the open's arrival and its answer.
    // The file id then reaches the base only after the module has gone.
    const Case cases[] = {
        {"open answered before the link failed", {}, true},
        {"open still outstanding when the link failed", {"--delay", "1500"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig(c.switches);
        ASSERT_TRUE(rig.Ready());
        ASSERT_TRUE(rig.module->Send(4, OpenRequest(0x5555)));
        if (c.waitForAnswer) {
            const auto a = NextAnswer(*rig.module);
            ASSERT_TRUE(a);
            ASSERT_EQ(a->result, 0u);
        } else {
            // Wait until the open has gone to the server, then let the link fail.
            const auto opened = [&rig] {
                // Frames are hex text beginning with the code, so 11 is 17, the open.
                for (const std::string& f : rig.server->Frames("job"))
                    if (f.rfind("11", 0) == 0) return true;
                return false;
            };
            // Up to 400 polls of 25 ms, about 10 s.
            for (int i = 0; i < 400 && !opened(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
            ASSERT_TRUE(opened());
        }
        rig.module->Drop();
        // The module sent no close itself, so one seen here comes from the base.
        EXPECT_TRUE(rig.ServerSawClose());
    }
}

}  // namespace
}  // namespace basejob
