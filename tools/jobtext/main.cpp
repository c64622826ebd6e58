// jobtext: converts a job between its text form and its image.
//   jobtext image TEXT-FILE IMAGE-FILE   text form to image
//   jobtext text IMAGE-FILE TEXT-FILE    image to text form
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "JobText.h"

namespace {

bool ReadFile(const char* path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const char* path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(stderr, "usage: jobtext image TEXT-FILE IMAGE-FILE | jobtext text IMAGE-FILE TEXT-FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    const std::string mode = argv[1];
    if (mode != "image" && mode != "text") return Usage();
    std::string input, error;
    if (!ReadFile(argv[2], input)) {
        std::fprintf(stderr, "jobtext: cannot read %s\n", argv[2]);
        return 1;
    }
    bool ok = false;
    if (mode == "image") {
        std::vector<std::uint8_t> image;
        ok = jobtext::TextToImage(input, image, error) && WriteFile(argv[3], image.data(), image.size());
    } else {
        std::string text;
        ok = jobtext::ImageToText(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), text, error) &&
             WriteFile(argv[3], text.data(), text.size());
    }
    if (!ok) {
        std::fprintf(stderr, "jobtext: %s: %s\n", argv[2], error.empty() ? "cannot write the output" : error.c_str());
        return 1;
    }
    return 0;
}
