/*
 * Finds the install folder through the profile file, reads the table file whole in chunks and ends
 * it with a zero, so that the bytes can be parsed as one C string.
 */
#include "Convert/VisionIniFile.h"

#include "Convert/CVaConvert.h"
#include "w32/file.h"
#include "w32/profile.h"

#include <cstdio>
#include <string>

std::int32_t ReadVisionIniFile(std::vector<char>& text, ERROR_INFO* status) {
    text.clear();
    // A file name without a folder names the file in the Windows folder.
    char install[257] = {};
    if (GetPrivateProfileStringA("SETUP", "Install", "", install, sizeof install, "qeltnc.ini") == 0) {
        status->ErrCode = kVaConvertNoText;
        return 0;
    }
    const std::string path = std::string(install) + "/Client/Ini" + "/Vision.ini";
    std::FILE* file = w32::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        status->ErrCode = kVaConvertNoText;
        return 0;
    }
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) != 0) text.insert(text.end(), chunk, chunk + n);
    // fread gives 0 at the end of the file and on an error alike; without this test a table cut
    // short would pass as complete.
    if (std::ferror(file) != 0) {
        std::fclose(file);
        text.clear();
        status->ErrCode = kVaConvertReadFailed;
        return 0;
    }
    if (std::fclose(file) != 0) {
        text.clear();
        status->ErrCode = kVaConvertCloseFailed;
        return 0;
    }
    text.push_back('\0');
    return 1;
}
