#pragma once
// The host's install folder: [SETUP] "Install" of qeltnc.ini in the folder that the environment
// variable WINDIR names, "C:\QeltTamlo" when the key is absent.
#include <cstddef>

// Writes the install folder (at most 256 characters, cut to size) into out; false, with out
// empty, when WINDIR is not set.
bool ReadInstallFolder(char* out, std::size_t size);
