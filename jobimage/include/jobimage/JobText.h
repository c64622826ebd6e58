#pragma once
// Conversion between job images and their text form (see README.md). Both directions are
// lossless: every record keeps its tag, flags, lengths' widths and bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jobtext {

// Builds the image of a text job. False with a message naming the line on a fault.
bool TextToImage(std::string_view text, std::vector<std::uint8_t>& image, std::string& error);

// Writes the text form of an image. False with a message naming the offset on a fault.
bool ImageToText(const std::uint8_t* image, std::size_t size, std::string& text, std::string& error);

}  // namespace jobtext
