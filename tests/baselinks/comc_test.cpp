// Command distribution of frames from the module and from hosts: routes, error replies and the
// partner rule.
#include "BaseFixture.h"
#include "TaskFlag.h"

#include "base/COMAPI/COMAPIB.h"
#include "base/COMC/COMC.h"

#include <gmock/gmock.h>

namespace baselinks {
namespace {

struct Route {
    const char* name;
    std::uint8_t flags;
    std::uint32_t mask;
    std::uint32_t station;
    std::uint32_t code;
    std::uint32_t result;     // of the reply; 0: the request itself comes back to module 1
    std::uint32_t replyFrom;  // source mask of the reply
};

// Requests of module 1 (source mask 1); each comes back to it, as an error reply or forwarded.
TEST_F(BaseLinksTest, RequestsFromTheModule) {
    const Route routes[] = {
        {"mask 0", 0x00, 0, 0, 0x20000001, COMC_E_MASK, 0},
        {"two mask bits", 0x00, 3, 0, 0x20000001, COMC_E_MASK, 3},
        {"partner of module 1 is module 2, not linked", 0x10, 0, 0, 0x20000001, COMC_E_NOT_SENT, 2},
        {"no next module", 0x20, 0, 0, 0x20000001, COMC_E_RELATIVE, 0},
        {"no previous module", 0x40, 0, 0, 0x20000001, COMC_E_RELATIVE, 0},
        {"no target", 0x08, 0, 0, 0x20000001, COMC_E_RELATIVE, 0},
        {"two relative flags", 0x30, 0, 0, 0x20000001, COMC_E_RELATIVE, 0},
        {"station address before the base flag", 0x80, 0, 0x0A000001, 0x10000005, COMC_E_NO_ROUTE, 0},
        {"host connection without link", 0x04, 0, 0, 0x20000001, COMC_E_NO_ROUTE, 0},
        {"base group nobody registered", 0x80, 0, 0, 0x20000001, COMC_E_NOT_SENT, 0},
        {"module 1 itself", 0x00, 1, 0, 0x20000001, 0, 1},
    };
    ConnectBoth();
    for (const Route& r : routes) {
        Command c;
        c.destFlags = r.flags;
        c.destMask = r.mask;
        c.destStation = r.station;
        c.code = r.code;
        c.requestId = 0x00020001;
        c.payload = {1, 2, 3};
        ASSERT_TRUE(port0.Send(3, EncodeCommand(c))) << r.name;
        const auto frame = port0.Receive();
        ASSERT_TRUE(frame) << r.name;
        const auto reply = DecodeCommand(frame->payload);
        ASSERT_TRUE(reply) << r.name;
        EXPECT_EQ(reply->result, r.result) << r.name;
        EXPECT_EQ(reply->type, r.result ? 129 : 128) << r.name;
        EXPECT_EQ(reply->destMask, 1u) << r.name;
        EXPECT_EQ(reply->srcMask, r.replyFrom) << r.name;
        EXPECT_EQ(reply->requestId, 0x00020001u) << r.name;
        EXPECT_EQ(reply->payload.size(), r.result ? 0u : 3u) << r.name;
    }
}

// Frames that cannot be delivered and expect no reply are dropped: the next request is the first
// frame to come back.
TEST_F(BaseLinksTest, UndeliverableFramesWithoutReplyAreDropped) {
    ConnectBoth();
    Command dropped;
    dropped.type = 130;
    dropped.destMask = 3;
    ASSERT_TRUE(port0.Send(3, EncodeCommand(dropped)));
    dropped.type = 129;
    dropped.destFlags = 0x20;
    ASSERT_TRUE(port0.Send(3, EncodeCommand(dropped)));
    ASSERT_TRUE(port0.Send(3, {0x40, 128}));  // shorter than a header
    Command ping;
    ping.destMask = 1;
    ping.code = 0x20000009;
    ASSERT_TRUE(port0.Send(3, EncodeCommand(ping)));
    const auto frame = port0.Receive();
    ASSERT_TRUE(frame);
    const auto back = DecodeCommand(frame->payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, 0x20000009u);
}

// Frames to the base with command numbers that the control and MOI tasks take from the other
// source go to the base's tasks: 97 from a module, 100 from a host.
TEST_F(BaseLinksTest, BaseCommandsByOrigin) {
    RegisterTestTask();
    ConnectBoth();
    Command fromModule;
    fromModule.type = 130;
    fromModule.destFlags = 0x80;
    fromModule.code = 0x10000061;
    ASSERT_TRUE(port0.Send(3, EncodeCommand(fromModule)));
    ASSERT_EQ(WaitTaskFlag(), 0x10000061u);
    std::uint32_t read = 0, left = 0;
    ComapiReplyHandle handle;
    ERROR_INFO st{};
    ASSERT_EQ(COMAPIB_ReadData(0x10000061, 0, nullptr, &read, &left, &handle, &st), 1);

    Command fromHost = fromModule;
    fromHost.code = 0x10000064;
    ASSERT_EQ(COMC_PostHostMsg(Chain(EncodeCommand(fromHost)), &st), 1);
    ASSERT_EQ(WaitTaskFlag(), 0x10000064u);
    ASSERT_EQ(COMAPIB_ReadData(0x10000064, 0, nullptr, &read, &left, &handle, &st), 1);

    // A host frame for module 1 is forwarded to it.
    Command forModule;
    forModule.type = 130;
    forModule.destMask = 1;
    forModule.code = 0x2000000A;
    ASSERT_EQ(COMC_PostHostMsg(Chain(EncodeCommand(forModule)), &st), 1);
    const auto frame = port0.Receive();
    ASSERT_TRUE(frame);
    EXPECT_EQ(DecodeCommand(frame->payload)->code, 0x2000000Au);
}

TEST(ComcMasks, MaskAndModuleNumbers) {
    for (int m = 1; m <= 8; ++m) {
        EXPECT_EQ(COMC_ModuleToMask(m), 1 << (m - 1));
        EXPECT_EQ(COMC_MaskToModule(1u << (m - 1)), m);
    }
    for (std::uint32_t mask : {0u, 3u, 256u, 0x80000000u}) EXPECT_EQ(COMC_MaskToModule(mask), -1) << mask;
    for (int m : {0, 9, -1}) EXPECT_EQ(COMC_ModuleToMask(m), -1) << m;
}

}  // namespace
}  // namespace baselinks
