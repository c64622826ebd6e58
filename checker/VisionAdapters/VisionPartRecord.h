#pragma once
// The request and answer records of a part-shape handoff to the vision processor. Both are
// cleared to 0 before each handoff; the handoff fills the request and the first four words of
// the answer, the vision adapter the rest of the answer.
#include <cstddef>
#include <cstdint>

struct VpPartRequest {
    static constexpr std::size_t kNameSize = 64;
    std::uint32_t requestWord;  // the caller's job handle
    char shapeName[kNameSize];  // at most 63 characters kept
    std::int32_t camera;        // the camera of the pass
    std::uint32_t reserved[2];
};

// The vision values of one shape; the comments name what each is stored as in the part numbers.
struct VpPartRecord {
    std::uint32_t reserved;
    std::int32_t partDataId;
    std::uint32_t shutterSpeed;        // default 30000
    std::uint32_t lighting;            // bit pattern; default 15
    std::uint32_t paramA;              // vision parameter A
    std::uint32_t secondLighting;
    std::int16_t offsetZ;              // part height
    std::uint32_t sizeX, sizeY;        // micrometres
    double halfDiagonal;               // mm
    std::uint32_t dirCheckAcqTimes;
    std::uint32_t imageDivision;
    std::uint32_t multiImage;
    std::uint32_t srImageMode;
    std::uint32_t partType;
    std::uint32_t processorWord1, processorWord2, processorWord3;
    std::uint32_t windowMode;          // of the shape, from the vision-type table
    std::uint32_t paramB;              // vision parameter B
    std::uint32_t pinCheckLighting;
};
