#pragma once
// The module identity word: which module of the line this virtual module is.
// Bits 22 to 25 hold the position 1 to 8 with its four bits reversed (position 1 sets bit 25),
// bits 29 to 31 the group 1 to 7 with its three bits reversed (group 1 sets bit 31).
#include <cstdint>
#include <optional>

struct ERROR_INFO;

namespace vmodule {

struct ModulePlace {
    std::uint32_t position;
    std::uint32_t group;
};

// The word for a position (1 to 8) and a group (1 to 7).
std::uint32_t EncodeModuleIdentity(std::uint32_t position, std::uint32_t group);
// Decodes a word; no value when the position bits or the group bits (bit 28 clear) are not one
// of the listed patterns. `position_out` gets the position before the group is decoded.
std::optional<ModulePlace> DecodeModuleIdentity(std::uint32_t word,
                                                std::uint32_t* position_out = nullptr);

// Sets the library's identity word (the checker is position 1, group 1).
void SetModuleIdentity(std::uint32_t position, std::uint32_t group);

}  // namespace vmodule

// Module-I/O read: for address 80 copies byte_count / 4 words of the identity words from
// `first`; answers 1 for every address.
std::int32_t ReadModuleIO(std::uint32_t address, std::uint32_t first, std::uint32_t byte_count,
                          std::uint32_t* destination, ERROR_INFO* status);

// Reads and decodes the identity word: 1 with position and group; 0 (status cleared) when the
// word does not decode. The caller argument is not used.
std::int32_t BMCC_ReadModuleIO(std::uint32_t caller, std::uint32_t* position,
                               std::uint32_t* group, ERROR_INFO* status);
