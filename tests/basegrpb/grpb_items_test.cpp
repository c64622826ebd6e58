// The item parser of group commands: each refusal with the offset it names, and the kinds.
#include "base/GRPB/GrpbInternal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts the bytes into the message buffer of the shared state block, where ParseItems reads them,
// and returns the parser's answer. The parsed fields stay in that block until a later parse, so
// read them before calling this again.
ERROR_INFO Parse(const Bytes& data) {
    grpb::StateBlock& b = grpb::State();
    b.configState = grpb::kUnconfigured;
    // An empty vector may give memcpy a null pointer, so the copy is skipped; only the length of 0
    // then marks the message as empty.
    if (!data.empty()) std::memcpy(b.message, data.data(), data.size());
    b.messageLength = static_cast<std::uint16_t>(data.size());
    return grpb::ParseItems();
}

TEST(GroupItems, RefusalsNameTheirCodeAndOffset) {
    struct Case {
        const char* label;
        Bytes data;
        std::uint32_t code, offset;
    };
    // Form 0 has a one-byte length, form 1 a two-byte length, low byte first. Offsets count from
    // the start of the message to the refused item's tag: the short container header takes 3
    // bytes, so the first inner item is at 3; in the D case C fills bytes 3 to 6, which puts D at
    // 7.
    const Case cases[] = {
        {"top-level length 0", {0x40, 0, 0}, 0x61B2, 0},
        {"top-level bad length form", {0x40, 2, 1, 0}, 0x61B2, 0},
        {"top-level item beyond the data", {0x41, 0, 1, 5, 0x40, 0, 5, 0x41, 0, 1}, 0x61B2, 4},
        {"trailing top-level byte", {0x40, 0, 4, 0x41, 0, 1, 1, 0x99}, 0x61B0, 7},
        {"trailing tag and form only", {0x40, 0, 4, 0x41, 0, 1, 1, 0x40, 1, 0}, 0x61B0, 7},
        {"container one byte longer than its items", {0x40, 0, 5, 0x41, 0, 1, 1, 0}, 0x61B1, 0},
        {"inner item beyond the container", {0x40, 0, 4, 0x41, 0, 2, 1, 0x41, 0, 1, 1}, 0x61B3, 3},
        {"inner length 0", {0x40, 0, 3, 0x41, 0, 0}, 0x61B3, 3},
        {"inner bad form", {0x40, 0, 4, 0x41, 7, 1, 1}, 0x61B3, 3},
        {"A of two bytes", {0x40, 0, 5, 0x41, 0, 2, 1, 1}, 0x61B4, 3},
        {"A group 33", {0x40, 0, 4, 0x41, 0, 1, 33}, 0x61BC, 3},
        {"A group 0", {0x40, 0, 4, 0x41, 0, 1, 0}, 0x61BC, 3},
        {"B of three bytes", {0x40, 0, 6, 0x42, 0, 3, 1, 1, 1}, 0x61B5, 3},
        {"B slot 9", {0x40, 0, 5, 0x42, 0, 2, 1, 9}, 0x61BE, 3},
        {"C of three bytes", {0x40, 0, 6, 0x43, 0, 3, 1, 1, 1}, 0x61B6, 3},
        {"D of eight bytes", {0x40, 0, 16, 0x43, 0, 1, 1, 0x44, 1, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 0x61B7, 7},
        {"A and B together", {0x40, 0, 8, 0x41, 0, 1, 1, 0x42, 0, 1, 1}, 0x61B8, 0},
        {"no items at all", {}, 0x61B8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ERROR_INFO r = Parse(c.data);
        EXPECT_EQ(r.ErrCode, c.code);
        EXPECT_EQ(r.SubErrCode, c.offset);
    }
}

TEST(GroupItems, KindsAndValuesOfWellFormedMessages) {
    grpb::StateBlock& b = grpb::State();
    struct Case {
        Bytes data;
        int kind;
    };
    // The kind follows from the items present: A alone gives 1, B alone 2, A with C 3, B with C 4,
    // C with D 5.
    const Case cases[] = {
        {{0x40, 0, 4, 0x41, 0, 1, 32}, 1},
        // a top-level item other than a container is skipped; tags 0x45 to 0x4F inside are skipped
        {{0x10, 0, 1, 9, 0x40, 1, 9, 0, 0x4F, 0, 1, 0, 0x42, 0, 2, 7, 3}, 2},
        {{0x40, 0, 9, 0x41, 0, 1, 4, 0x43, 0, 2, 9, 200}, 3},
        {{0x40, 0, 8, 0x42, 0, 1, 7, 0x43, 0, 1, 9}, 4},
        {{0x40, 0, 18, 0x43, 0, 2, 9, 254, 0x44, 1, 9, 0, 7, 1, 0, 0, 0, 2, 0, 0, 0}, 5},
        // an unknown tag ends the container after it
        {{0x40, 0, 8, 0x41, 0, 1, 2, 0x50, 0, 1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ERROR_INFO r = Parse(c.data);
        EXPECT_EQ(r.ErrCode, grpb::kOk);
        EXPECT_EQ(grpb::MessageKind(), c.kind);
    }
    // The loop ended on another message, so the field values need their own parse. Slot 3 becomes
    // bit 1 << 2, which is 4.
    Parse({0x40, 0, 5, 0x42, 0, 2, 7, 3});
    EXPECT_EQ(b.requester, 7);
    EXPECT_EQ(b.slotBit, 4);
    // D's nine bytes are one byte, 7, then two four-byte numbers, low byte first, 1 and 2.
    Parse({0x40, 0, 18, 0x43, 0, 2, 9, 254, 0x44, 1, 9, 0, 7, 1, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_EQ(b.command, 9);
    EXPECT_EQ(b.sequence, 254);
    EXPECT_EQ(b.dId, 7);
    EXPECT_EQ(b.dResult, 1u);
    EXPECT_EQ(b.dSubResult, 2u);
}

}  // namespace
