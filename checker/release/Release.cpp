/*
 * Parses the release text in base 10; base 0 would read "0540" as octal.
 */
#include "release/Release.h"

#include <cstdlib>

namespace wox {

std::uint16_t Release::number() const { return static_cast<std::uint16_t>(std::strtoul(text, nullptr, 10)); }

}  // namespace wox
