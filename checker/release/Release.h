#pragma once
// The machine-software release a checker build is for. The shared checker code is compiled once;
// each release's library links it with one small unit that defines ReleaseOfBuild().
#include <cstdint>

namespace wox {

struct Release {
    const char* text;    // four-digit release number, "0540"
    bool us_suffix;      // builds for older releases carry "_US" behind the number
    std::uint16_t number() const;  // the release number as a value, 540
};

// Defined by the release unit of each library build.
const Release& ReleaseOfBuild();

}  // namespace wox
