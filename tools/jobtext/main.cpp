// jobtext: converts a job between its text form and its image.
//   jobtext image TEXT-FILE IMAGE-FILE   text form to image
//   jobtext text IMAGE-FILE TEXT-FILE    image to text form
// Every fault is one line on standard error: exit status 2 for a usage error, 1 when the input
// cannot be read or converted or the output cannot be written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "jobimage/JobFile.h"
#include "jobimage/JobText.h"

namespace {

const char kUsage[] =
    "Usage: jobtext image TEXT-FILE IMAGE-FILE   converts the text form of a job to its image\n"
    "       jobtext text IMAGE-FILE TEXT-FILE    converts a job image to its text form\n"
    "The text form is described in tools/jobtext/README.md.\n"
    "Exit status: 0 converted, 1 the input cannot be read or converted or the output cannot be\n"
    "written, 2 usage error.\n";

// The cause why the output cannot be written, or "".
std::string WriteFile(const char* path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return std::string("cannot be written: ") + std::strerror(errno);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    return out ? "" : "cannot be written";
}

int Usage(const std::string& what) {
    std::fprintf(stderr, "jobtext: %s; see --help\n", what.c_str());
    return 2;
}

int Fault(const char* path, const std::string& cause) {
    std::fprintf(stderr, "jobtext: %s: %s\n", path, cause.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (argc < 2) return Usage("no mode: image or text");
    const std::string_view mode = argv[1];
    if (mode != "image" && mode != "text") return Usage("unknown mode \"" + std::string(mode) + "\", not image or text");
    if (argc != 4) return Usage(std::string(mode) + " takes an input and an output file");
    std::vector<std::uint8_t> input;
    std::string error;
    if (!jobtext::ReadJobFile(argv[2], input, error)) return Fault(argv[2], error);
    std::string output;
    if (mode == "image") {
        std::vector<std::uint8_t> image;
        if (!jobtext::TextToImage(jobtext::AsText(input), image, error)) return Fault(argv[2], error);
        output.assign(image.begin(), image.end());
    } else if (!jobtext::ImageToText(input.data(), input.size(), output, error)) {
        return Fault(argv[2], error);
    }
    error = WriteFile(argv[3], output.data(), output.size());
    return error.empty() ? 0 : Fault(argv[3], error);
}
