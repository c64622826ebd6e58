// The vision-type table: Vision.ini in the Ini folder beside the library's folder, handed out as
// read and format-checked (the two faults the user must hear of are notices that never block), or
// in the builds before release 043 the table the library carries as its resource.
#include "CVaDataCheckMsg.h"

#include "release/VisionRelease.h"
#include "w32/file.h"
#include "w32/message_box.h"
#include "w32/module.h"
#include "w32/resource.h"

#include <cstdio>
#include <cstring>

namespace {

// The table text and its terminator; owned by the library for its whole life.
constexpr std::size_t kTextBuffer = 10240;
char g_visionText[kTextBuffer];

void Notice(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK); }

// The path up to its last "\" or "/" (the separator dropped); a path without one stays whole.
std::string CutAtLastSeparator(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(0, at);
}

// The next line from `pos` without its LF; false at the end of the text.
bool NextLine(const char* text, std::size_t size, std::size_t& pos, std::string& line) {
    if (pos >= size) return false;
    const void* lf = std::memchr(text + pos, '\n', size - pos);
    const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) : size;
    line.assign(text + pos, end - pos);
    pos = lf != nullptr ? end + 1 : size;
    return true;
}

}  // namespace

bool CheckVisionIniFormat(const char* text, std::size_t size) {
    const std::string all(text, size);
    // Every CR is followed by its LF, and every LF follows a CR.
    for (std::size_t pos = 0;;) {
        const std::size_t cr = all.find('\r', pos);
        const std::size_t lf = all.find('\n', pos);
        if (cr == std::string::npos && lf == std::string::npos) break;
        if (cr == std::string::npos || lf != cr + 1) return false;
        pos = lf + 1;
    }
    // The three header lines are not checked; every row has eleven fields.
    std::size_t pos = 0;
    std::string line;
    for (int header = 0; header < 3; ++header)
        if (!NextLine(text, size, pos, line)) return true;
    while (NextLine(text, size, pos, line)) {
        line = line.substr(0, line.find('\r'));
        if (line.size() <= 1) return false;
        std::size_t commas = 0;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) commas += line[i] == ',';
        if (commas != 10) return false;
    }
    return true;
}

const char* CVaDataCheckMsg::LoadVisionData() const {
    // The resource's bytes and the NUL behind its last CR LF; kept while the library is loaded.
    static std::string text;
    HMODULE self = w32::this_module();
    HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(700), "VisionData");
    const char* data = found != nullptr ? static_cast<const char*>(LockResource(LoadResource(self, found))) : nullptr;
    if (data == nullptr) return nullptr;
    text.assign(data, SizeofResource(self, found));
    return text.c_str();
}

const char* CVaDataCheckMsg::GetVisionIniData() {
    if (vismsg::HasVisionSwitch(vismsg::VisionSwitch::embeddedVisionTable, vismsg::ThisVisionRelease()))
        return LoadVisionData();
    char own[260] = {};
    HMODULE self = w32::this_module();
    if (self == nullptr || GetModuleFileNameA(self, own, sizeof own) == 0) return nullptr;
    visionIniPath_ = CutAtLastSeparator(CutAtLastSeparator(own)) + "\\Ini\\Vision.ini";

    std::FILE* file = w32::fopen(visionIniPath_.c_str(), "rb");
    if (file == nullptr) {
        Notice("No Vision.ini File");
        return nullptr;
    }
    // One character more than fits tells a file too large for the buffer.
    const std::size_t size = std::fread(g_visionText, 1, kTextBuffer, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        Notice("No Vision.ini File");
        return nullptr;
    }
    if (size >= kTextBuffer) {
        g_visionText[0] = '\0';
        Notice("Invalid Vision.ini File");
        return nullptr;
    }
    g_visionText[size] = '\0';
    if (!CheckVisionIniFormat(g_visionText, size)) Notice("Invalid Vision.ini File");
    return g_visionText;
}
