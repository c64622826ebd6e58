// The socket package's task in the test process: frames it cannot deliver, connects it cannot
// make, and a station link whose keep-alive goes unanswered, each with its exact log lines.
#include "ComcRig.h"

#include "base/COMAPI/ComapiFrame.h"
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace basecomc {
namespace {

using namespace comapib;

CmmBlock* Frame(std::uint8_t type, std::uint32_t peer, std::uint32_t port, std::uint32_t payloadField) {
    CmmBlock* b = nullptr;
    EXPECT_TRUE(CMM_Get_Mem(0, CMM_POOL_LARGE, 1, &b, nullptr));
    std::memset(b->pst_data, 0, kHeaderBytes);
    b->pst_data[0] = 0x40;
    b->pst_data[kType] = type;
    SetField(b, kDestination + 8, peer);
    SetField(b, kSource + 12, port);
    SetField(b, kFreeWord, 0x11);
    SetField(b, kCommandCode, 0x2000061);
    SetField(b, kRequestId, 0x77);
    SetField(b, kPayloadLength, payloadField);
    b->us_size = kHeaderBytes;
    return b;
}

TEST(SocketPackage, FramesWithoutConnectionAndConnectsThatCannotBeMade) {
    StartBase();
    // A request with no connection comes back to COMC as a reply with 0x61D1.
    ASSERT_TRUE(COMP_SendMessage(Frame(128, 0x7F000005, 1234, 0), nullptr));
    const ComcQueueInfo q = COMC_Queue(COMC_HOST_QUEUE);
    CmmBlock* reply = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return COMC_TakeQueue(q.queue, &reply, q.sem, nullptr) == 1; }));
    EXPECT_EQ(FrameType(reply), 129);
    EXPECT_EQ(Field(reply, kResult), 0x61D1u);
    EXPECT_EQ(Field(reply, kSource + 8), 0x7F000005u);
    EXPECT_EQ(Field(reply, kRequestId), 0x77u);
    COMC_ReleaseMsg(reply, nullptr);

    // A frame whose length disagrees with its blocks, and a frame without reply, are dropped.
    ASSERT_TRUE(COMP_SendMessage(Frame(128, 0x7F000005, 1234, 10), nullptr));
    EXPECT_TRUE(WaitUntil([] { return LogHolds(" [CommandRel] Length Unmatch <7f000005:000004d2>\r\n"); }));
    ASSERT_TRUE(COMP_SendMessage(Frame(130, 0x7F000006, 1234, 0), nullptr));
    EXPECT_TRUE(WaitUntil([] { return LogHolds(" [CommandRel] Send to Close <00000011:02000061>\r\n"); }));

    // Only the loopback network is reached: another network is unreachable (WSAENETUNREACH).
    ASSERT_TRUE(COMP_OpenBase(0x0B000001, nullptr));
    EXPECT_TRUE(WaitUntil([] {
        return LogHolds(" [SocketClose] CommCSocket Error <ffffffff:00002743>\r\n") &&
               LogHolds("IP:0b000001 SPORT:" + std::to_string(ServicePort()) + " BPORT:0\r\n");
    }));
    // A loopback station that does not listen refuses: the socket layer's status (WSAECONNREFUSED).
    ASSERT_TRUE(COMP_OpenBase(0x7F0000FE, nullptr));
    EXPECT_TRUE(WaitUntil([] {
        return LogHolds(" [SocketClose] CommCSocket Error <ffffffff:0000274d>\r\n") ||
               LogHolds(" [SocketClose] CommConnect Error <ffffffff:0000274d>\r\n");
    }));
}

TEST(SocketPackage, UnansweredKeepAliveClosesTheStationLink) {
    StartBase();
    // A line with a station above this one: that station links to this one's service port.
    GroupInfoRecord line{};
    line.order = 1;
    line.stationCount = 2;
    line.stations[0] = {0x7F000001, 2, 4, {}, {2, 0, 1, 1}, {}, {}};
    line.stations[1] = {0x7F000050, 1, 2, {}, {1, 1}, {}, {}};
    ERROR_INFO st{};
    ASSERT_TRUE(COMC_SetLineTable(&line, &st)) << std::hex << st.ErrCode;
    ASSERT_TRUE(WaitUntil([] {
        int m = 0;
        std::uint32_t station = 0;
        return COMC_GetModuleNoNext(4, &m, &station, nullptr) == 1 && station == 0x7F000050;
    }));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = htonl(0x7F000050);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(0x7F000001);
    to.sin_port = htons(static_cast<std::uint16_t>(ServicePort()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    ComcLink link{};
    EXPECT_TRUE(WaitUntil([&] { return COMC_FindStationLink(0x7F000050, &link) == 1; }));
    // Two intervals without an answer (retry limit 1) close it; COMC forgets the link.
    EXPECT_TRUE(WaitUntil([] { return LogHolds(" [SocketClose] Keep Alive Timeout <00000064:00000001>\r\n"); }));
    EXPECT_TRUE(WaitUntil([&] { return COMC_FindStationLink(0x7F000050, &link) == 0; }));
    ::close(fd);
}

}  // namespace
}  // namespace basecomc
