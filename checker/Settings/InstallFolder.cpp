/*
 * Looks up the install folder in a Windows profile file; out is emptied before the first failure
 * exit.
 */
#include "Settings/InstallFolder.h"

#include "w32/profile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

bool ReadInstallFolder(char* out, std::size_t size) {
    if (size == 0) return false;
    out[0] = '\0';
    const char* windir = std::getenv("WINDIR");
    if (windir == nullptr) return false;
    const std::string qeltnc = std::string(windir) + "\\qeltnc.ini";
    char install[257] = {};
    GetPrivateProfileStringA("SETUP", "Install", "C:\\QeltTamlo", install, sizeof install, qeltnc.c_str());
    // Stores at most size - 1 characters and the final zero.
    std::snprintf(out, size, "%s", install);
    return true;
}
