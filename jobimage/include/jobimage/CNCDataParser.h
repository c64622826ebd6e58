#pragma once
// The decoder of job images into the parse tree of a parsed job.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <platform/ErrorInfo.h>

class CParsedJob;

class CNCDataParser {
public:
    CNCDataParser() = default;
    virtual ~CNCDataParser() = default;

    // Decodes `size` bytes at `image` into `job`: copies the image, builds the tree and registers
    // its root as the job handle. Answers 1; on any fault of the image 0 with status 22, and the
    // job keeps no tree. Never reads outside [image, image + size).
    static int Decode(const void* image, std::size_t size, CParsedJob& job, ERROR_INFO* status);
    // The same on an image the job takes over, so that it is held once.
    static int Decode(std::vector<std::uint8_t>&& image, CParsedJob& job, ERROR_INFO* status);

private:
    bool Run(const std::uint8_t* data, std::size_t size, CParsedJob& job);

    bool firstNode_ = true;
};
