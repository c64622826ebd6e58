#pragma once
// The list texts of the shape items (MarkInfo, CheckPlacingMark, MultiCameraInfo): lines ended by
// a newline, a carriage return or a zero byte, and lines of comma-separated fields.
#include <cstddef>
#include <string>
#include <vector>

namespace shapetext {

// The non-empty lines of the first `length` characters of the text.
std::vector<std::string> Lines(const char* text, std::size_t length);
// The fields of a line, tabs and double quotes dropped, each at most 79 characters; an empty
// field between two commas is an empty text.
std::vector<std::string> Fields(const std::string& line);

}  // namespace shapetext
