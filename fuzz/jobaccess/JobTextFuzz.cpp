// Fuzz target: reads the input as the text form of a job. What must hold for a text that
// converts: when the decoder takes its image, the image converts back to a text; and whenever the
// image converts back, that text converts to the same image. (The text form can write images the
// decoder refuses, such as a file of record-holding kind given as bytes.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "jobimage/CNCDataParser.h"
#include "jobimage/CParsedJob.h"
#include "jobimage/JobText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> image;
    std::string error;
    if (!jobtext::TextToImage(std::string_view(reinterpret_cast<const char*>(data), size), image, error)) return 0;
    CParsedJob job;
    ERROR_INFO st{};
    const bool decoded = CNCDataParser::Decode(image.data(), image.size(), job, &st) == 1;
    std::string text;
    if (!jobtext::ImageToText(image.data(), image.size(), text, error)) {
        if (decoded) std::abort();
        return 0;
    }
    std::vector<std::uint8_t> back;
    if (!jobtext::TextToImage(text, back, error) || back != image) std::abort();
    return 0;
}
