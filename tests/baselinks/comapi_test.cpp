// The COMAPI base side: registration, commands routed from the module to a registered task, reads
// in pieces, replies, and the errors of each call.
#include "BaseFixture.h"
#include "TaskFlag.h"

#include "base/COMAPI/COMAPIB.h"

#include <gmock/gmock.h>

namespace baselinks {
namespace {

// The upper half, 0x1000, is the group registered by RegisterTestTask; the lower half is the
// command number within it.
constexpr std::uint32_t kCode = 0x10000005;

// Gives 1, 8, 15 and so on. The sequence repeats only every 256 bytes, and 2468 is not a multiple
// of 256, so a repeated or swapped piece would show in the comparison.
Bytes Pattern(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return b;
}

// Flag 0x80 addresses the base. The request id and free word are distinctive values, so a test can
// recognise them when a reply brings them back.
Command ToBase(std::uint8_t type, std::uint32_t code, Bytes payload = {}) {
    Command c;
    c.type = type;
    c.destFlags = 0x80;
    c.code = code;
    c.requestId = 0x00010003;
    c.freeWord = 0xABCD;
    c.payload = std::move(payload);
    return c;
}

// A 5000-byte command read with a 2468-byte buffer, answered twice on a kept request record.
TEST_F(BaseLinksTest, ChunkedReadAndReplies) {
    RegisterTestTask();
    ConnectBoth();
    const Bytes payload = Pattern(5000);
    ASSERT_TRUE(port0.Send(3, EncodeCommand(ToBase(128, kCode, payload))));
    // The flag carries the full command code, not just the group.
    ASSERT_EQ(WaitTaskFlag(), kCode);
    Bytes got;
    ComapiReplyHandle handle;
    ERROR_INFO st{};
    // Each row is bytes read, then bytes left: 5000 - 2468 = 2532, 2532 - 2468 = 64, and the last
    // read takes the remaining 64.
    const std::uint32_t expected[3][2] = {{2468, 2532}, {2468, 64}, {64, 0}};
    for (const auto& e : expected) {
        std::uint8_t buffer[2468];
        std::uint32_t read = 0, left = 0;
        ASSERT_EQ(COMAPIB_ReadData(kCode, sizeof buffer, buffer, &read, &left, &handle, &st), 1);
        EXPECT_EQ(read, e[0]);
        EXPECT_EQ(left, e[1]);
        got.insert(got.end(), buffer, buffer + read);
    }
    EXPECT_EQ(got, payload);
    // The command was sent as type 128, which expects a reply, so reading it yields a handle with
    // a slot.
    EXPECT_NE(handle.slot, 0u);
    // kComapiKeepRequest leaves the request record in place for another reply. The next send omits
    // it and uses the record up, so the third finds no request.
    ASSERT_EQ(COMAPIB_SendData("ok", 2, handle, kComapiKeepRequest, 0x6101, 7, &st), 1);
    ASSERT_EQ(COMAPIB_SendData(nullptr, 0, handle, 0, 0, 0, &st), 1);
    EXPECT_EQ(COMAPIB_SendData(nullptr, 0, handle, 0, 0, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_NO_REQUEST);
    // The replies arrive in the order they were sent, "ok" and then the empty one, with the same
    // addressing and request id.
    for (const Bytes& want : {Bytes{'o', 'k'}, Bytes{}}) {
        const auto frame = port0.Receive();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->words[2], 3u);
        const auto reply = DecodeCommand(frame->payload);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type, 129);
        // The reply is addressed to the source mask of the request, which Command sets to 1 by
        // default.
        EXPECT_EQ(reply->destMask, 1u);
        EXPECT_EQ(reply->srcFlags, 0x80);
        EXPECT_EQ(reply->code, kCode);
        EXPECT_EQ(reply->requestId, 0x00010003u);
        EXPECT_EQ(reply->freeWord, 0xABCDu);
        EXPECT_EQ(reply->payload, want);
    }
}

// A second command of a group is signalled only once the first has been read to its end.
TEST_F(BaseLinksTest, FramesOfAGroupInTurn) {
    RegisterTestTask();
    ConnectBoth();
    ASSERT_TRUE(port0.Send(3, EncodeCommand(ToBase(130, kCode, Bytes(10, 1)))));
    ASSERT_TRUE(port0.Send(3, EncodeCommand(ToBase(130, kCode + 1))));
    ASSERT_EQ(WaitTaskFlag(), kCode);
    // The wait is expected to run out: the second command has been sent, but the first is still
    // unread.
    EXPECT_EQ(WaitTaskFlag(300), 0u);
    std::uint8_t buffer[16];
    std::uint32_t read = 0, left = 0;
    ComapiReplyHandle handle;
    ERROR_INFO st{};
    // Asking for the second code before its turn fails with COMAPI_E_NOT_REGISTERED, although its
    // group is registered.
    EXPECT_EQ(COMAPIB_ReadData(kCode + 1, sizeof buffer, buffer, &read, &left, &handle, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_NOT_REGISTERED);
    // The 16-byte buffer takes all 10 bytes, which finishes the first command and lets the second
    // be signalled.
    ASSERT_EQ(COMAPIB_ReadData(kCode, sizeof buffer, buffer, &read, &left, &handle, &st), 1);
    EXPECT_EQ(read, 10u);
    EXPECT_EQ(handle.slot, 0u);  // no reply expected
    EXPECT_EQ(WaitTaskFlag(), kCode + 1);
    // A command without payload must still be read to be finished; size 0 with a null buffer is
    // accepted for that. Afterwards the group has nothing waiting, and a read gives
    // COMAPI_E_NO_FRAME.
    ASSERT_EQ(COMAPIB_ReadData(kCode + 1, 0, nullptr, &read, &left, &handle, &st), 1);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(COMAPIB_ReadData(kCode, sizeof buffer, buffer, &read, &left, &handle, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_NO_FRAME);
}

// No link is connected here: these calls are refused on their arguments or registration alone.
// Each returns 0 and leaves the reason in ErrCode.
TEST_F(BaseLinksTest, ComapiCallErrors) {
    RegisterTestTask();
    ERROR_INFO st{};
    EXPECT_EQ(COMAPIB_SetEvent(0x1000, kTestTaskFlag, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_REGISTERED);
    std::uint8_t buffer[4];
    std::uint32_t read = 0, left = 0;
    ComapiReplyHandle handle;
    EXPECT_EQ(COMAPIB_ReadData(0x30000001, 4, buffer, &read, &left, &handle, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_NOT_REGISTERED);
    EXPECT_EQ(COMAPIB_ReadData(kCode, -1, buffer, &read, &left, &handle, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_BUFFER_SIZE);
    // A null buffer is an error only together with a size above 0; FramesOfAGroupInTurn reads with
    // null and 0.
    EXPECT_EQ(COMAPIB_ReadData(kCode, 4, nullptr, &read, &left, &handle, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_MISSING);
    EXPECT_EQ(COMAPIB_SendData(nullptr, 0, ComapiReplyHandle{}, 0, 0, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_NO_REQUEST);
    // The handle is as empty as in the call before, yet the missing data is what gets reported, so
    // that check comes before the request lookup.
    EXPECT_EQ(COMAPIB_SendData(nullptr, 4, ComapiReplyHandle{}, 0, 0, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_NO_DATA);
}

// Commands without reply from a base task: the address checks, and one sent to module 1.
TEST_F(BaseLinksTest, AsyncCommandFromTheBase) {
    // Addresses are laid out as in the command header: flags in byte 0, mask in bytes 4 to 7,
    // station in 8 to 11 and port in 12 to 15. Bytes left out of an initialiser are 0, so a final
    // 1 in byte 7 means module 1, and 0xBF, 0xFF in the last two bytes mean port 0xBFFF.
    struct Case {
        const char* name;
        std::uint8_t dest[16];
        std::uint8_t src[16];
        std::uint32_t code;
    };
    const Case cases[] = {
        {"relative flags", {0x20}, {0x80}, COMAPI_E_DEST_FLAGS},
        {"source not this base", {0, 0, 0, 0, 0, 0, 0, 1}, {0}, COMAPI_E_SOURCE},
        {"host port below 0xC000", {0x04}, {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBF, 0xFF}, COMAPI_E_HOST_PORT},
        {"host with a station", {0x04, 0, 0, 0, 0, 0, 0, 0, 10}, {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0}, COMAPI_E_STATION},
        {"base without a station", {0x80}, {0x80}, COMAPI_E_STATION},
        {"module 1", {0, 0, 0, 0, 0, 0, 0, 1}, {0x80}, COMAPI_OK},
    };
    ConnectBoth();
    for (const Case& c : cases) {
        ERROR_INFO st{};
        // Each address is passed as two 8-byte halves: flags with mask, then station with port.
        const int ok = COMAPIB_SendAsyncCommand(c.dest, c.dest + 8, c.src, c.src + 8, 5, 0x20000007, "abc", 3, &st);
        EXPECT_EQ(ok, c.code == COMAPI_OK ? 1 : 0) << c.name;
        EXPECT_EQ(st.ErrCode, c.code) << c.name;
    }
    ERROR_INFO st{};
    EXPECT_EQ(COMAPIB_SendAsyncCommand(nullptr, "", "", "", 0, 1, nullptr, 0, &st), 0);
    EXPECT_EQ(st.ErrCode, COMAPI_E_NO_ADDRESS);
    // Only the "module 1" row was accepted, so its command must be the first frame to arrive;
    // anything sent for a refused row would come ahead of it and fail the checks below.
    const auto frame = port0.Receive();
    ASSERT_TRUE(frame);
    const auto command = DecodeCommand(frame->payload);
    ASSERT_TRUE(command);
    // Type 130 is the kind that expects no reply.
    EXPECT_EQ(command->type, 130);
    EXPECT_EQ(command->code, 0x20000007u);
    EXPECT_EQ(command->freeWord, 5u);
    EXPECT_EQ(command->srcFlags, 0x80);
    EXPECT_EQ(command->payload, Bytes({'a', 'b', 'c'}));
}

}  // namespace
}  // namespace baselinks
