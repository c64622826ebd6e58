/*
 * Packs the module's position and group into one identity word and reads them back.
 * SetModuleIdentity stores the encoded word in a shared atomic, ReadModuleIO serves it as module
 * I/O at address 80, and BMCC_ReadModuleIO fetches it there and decodes it. The word is 0 until it
 * is set, and 0 does not decode.
 */
#include "VirtualModule/ModuleIdentity.h"

#include "platform/ErrorInfo.h"
#include "platform/Trace.h"

#include <atomic>
#include <cstdio>

namespace vmodule {

namespace {

constexpr std::uint32_t kPositionShift = 22;
constexpr std::uint32_t kPositionMask = 0xFu << kPositionShift;
constexpr std::uint32_t kGroupShift = 28;  // bit 28 must stay clear
constexpr std::uint32_t kGroupMask = 0xFu << kGroupShift;

// Mirrors the lowest `bits` bits and drops the rest: 1 in four bits becomes 8, 1 in three bits
// becomes 4. Applied twice it gives the value back, so encoding and decoding share it.
std::uint32_t Reverse(std::uint32_t v, int bits) {
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i) r |= ((v >> i) & 1u) << (bits - 1 - i);
    return r;
}

std::atomic<std::uint32_t> g_identity{0};

}  // namespace

std::uint32_t EncodeModuleIdentity(std::uint32_t position, std::uint32_t group) {
    // Position 1 and group 1 give 8 << 22 | 4 << 29 = 0x82000000. The group starts at bit 29,
    // which leaves bit 28 clear.
    return Reverse(position, 4) << kPositionShift | Reverse(group, 3) << 29;
}

std::optional<ModulePlace> DecodeModuleIdentity(std::uint32_t word, std::uint32_t* position_out) {
    const std::uint32_t position = Reverse((word & kPositionMask) >> kPositionShift, 4);
    if (position < 1 || position > 8) return std::nullopt;
    // Written before the group is checked, so a caller gets a valid position even when the group
    // does not decode.
    if (position_out) *position_out = position;
    const std::uint32_t nibble = (word & kGroupMask) >> kGroupShift;
    if (nibble & 1u) return std::nullopt;
    // Dropping the clear bit 28 leaves the three group bits: nibble 8 becomes 4, which reversed is
    // group 1.
    const std::uint32_t group = Reverse(nibble >> 1, 3);
    if (group < 1 || group > 7) return std::nullopt;
    return ModulePlace{position, group};
}

void SetModuleIdentity(std::uint32_t position, std::uint32_t group) {
    g_identity = EncodeModuleIdentity(position, group);
}

}  // namespace vmodule

std::int32_t ReadModuleIO(std::uint32_t address, std::uint32_t first, std::uint32_t byte_count,
                          std::uint32_t* destination, ERROR_INFO*) {
    constexpr std::uint32_t kIdentityAddress = 80;
    // An unknown address or a null destination also answers 1 and writes nothing, so the result
    // does not tell whether data came.
    if (address != kIdentityAddress || destination == nullptr) return 1;
    // One identity word per library; reads past it yield nothing.
    for (std::uint32_t i = 0; i < byte_count / 4; ++i)
        if (first + i == 0) destination[i] = vmodule::g_identity;
    return 1;
}

std::int32_t BMCC_ReadModuleIO(std::uint32_t, std::uint32_t* position, std::uint32_t* group,
                               ERROR_INFO* status) {
    std::uint32_t word = 0;
    ReadModuleIO(80, 0, 4, &word, status);
    std::uint32_t pos = 0;
    const auto place = vmodule::DecodeModuleIdentity(word, &pos);
    // pos stays 0 unless the position bits were valid, so the caller's value is not overwritten
    // with a bad one.
    if (pos != 0 && position) *position = pos;
    if (!place) {
        if (status) *status = {0, 0};
        return 0;
    }
    if (group) *group = place->group;
    char line[96];
    std::snprintf(line, sizeof line, "BMCC_ReadModuleIO Result %u %u", place->position,
                  place->group);
    Trace(line);
    return 1;
}
