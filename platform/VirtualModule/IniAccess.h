#pragma once
// Settings readers of the virtual module and the base programs.
// Both find the install folder through %WINDIR%\qeltnc.ini [SETUP] "Install"; the module reader
// then reads module.ini in the install folder, the client reader the files of <install>\Client\Ini.
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

// Install folder from qeltnc.ini: 0 (cause none), 0x1001 WINDIR not set, 0x1002 no install entry.
std::uint32_t YebReadInstallFolder(char* out, std::size_t size);

class cYebModuleIniAccess {
public:
    cYebModuleIniAccess();
    virtual ~cYebModuleIniAccess();

    // Finds the install folder and module.ini; answers the cause (0 when found).
    std::uint32_t Init();
    // Reads [section] key of module.ini (empty default) and writes "<install>\<value>" into out;
    // answers 0, or `empty_cause` when the value is empty.
    std::uint32_t ReadPath(const char* section, const char* key, std::uint32_t empty_cause, char* out,
                           std::size_t size) const;

private:
    char m_modulePath[260];
    char m_installFolder[260];
};

class cYebClientIniAccess {
public:
    static constexpr std::size_t kValueMax = 1024;

    cYebClientIniAccess();
    virtual ~cYebClientIniAccess();

    // Finds the install folder and its Client\Ini folder; answers the cause (0 when found).
    std::uint32_t Init();
    // Reads [section] key of <Client\Ini>\file into out (at most kValueMax characters, cut to
    // size); answers 0, or 0x1004 when the value is empty.
    std::uint32_t ReadKey(const char* file, const char* section, const char* key, char* out,
                          std::size_t size, const char* def = "") const;
    // The same with a status record: 1, or 0 with the cause as the status code.
    int ReadKey(const char* file, const char* section, const char* key, const char* def, char* out,
                std::size_t size, ERROR_INFO* status) const;

private:
    char m_installFolder[260];
    char m_iniFolder[260];
};
