#pragma once
// The single message object of the vision-data message library: the host's message entries
// bound through the caller's look-up function, the module whose string table gives the message
// texts (the library's language resource library, or the library itself), the builder of the
// vision messages and the access to the vision-type table.
#include "Interface/HostEntries.h"
#include "Interface/VisionLibraryEntries.h"
#include "w32/types.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CVaDataCheckMsg {
public:
    // The existing object, or a new one for this look-up function and language-library path;
    // null when it cannot be created.
    static CVaDataCheckMsg* GetInstance(ZibGetApiFn lookup, const char* path);
    // The existing object or null; never creates one.
    static CVaDataCheckMsg* Existing();
    // Frees the language resource library (never the library's own module).
    virtual ~CVaDataCheckMsg();

    // Binds the host's five message entries and the text module: 0 when an entry is missing (the
    // own texts are then used), else 1. A language library that cannot be loaded gives the own
    // texts and the two lines of code 0x71000006.
    int Initialize();

    // Sends the message of one finding (the twelve words of the finding record); the kind, the
    // low byte of the 16-bit code that word 1 points to, selects the lines.
    void Report(const VaWord (&words)[12]);

    // Loads a message text (at most size - 1 characters); 0 and an empty text when it is missing.
    int LoadText(std::uint32_t id, char* buf, int size) const;
    void SendError(const char* line) const;
    void SendWarning(const char* line) const;
    void SendLog(const char* line) const;

    // The vision-type table: the text of Vision.ini in the Ini folder beside the library's folder,
    // format-checked (a failed check is noticed, the text is still handed out); null with a notice
    // when the file is missing or larger than the text buffer. The text lives until the next call.
    // The builds that carry the table as their resource answer LoadVisionData.
    const char* GetVisionIniData();
    // The vision-type table that the builds before release 043 carry as their resource
    // VISIONDATA 700, as text; null when the build lacks it.
    const char* LoadVisionData() const;
    // The path of Vision.ini as the last GetVisionIniData found it.
    std::string GetVisionIniPath() const { return visionIniPath_; }

private:
    CVaDataCheckMsg() = default;
    void SetLookupAndPath(ZibGetApiFn lookup, const char* path);
    void UseOwnTexts();
    void FirstLine(std::uint16_t code, const char* severity) const;
    void SendLines(std::uint16_t firstLine, std::uint8_t lineCount, const VaWord (&words)[12]);
    void SendGeneric(const VaWord (&words)[12]);

    ZibGetApiFn lookup_ = nullptr;
    HMODULE textModule_ = nullptr;
    std::int32_t ownTexts_ = 0;
    char suffix_[3] = {};
    char folder_[256] = {};
    char line_[256] = {};
    char format_[256] = {};
    char nullText_[256] = {};
    std::string visionIniPath_;
    // The caller's path names no language library (shorter than six characters), or its folder
    // does not fit the folder field (the field holds it cut).
    bool noLanguageLibrary_ = false;
    bool folderCut_ = false;
    JeZibMsgFn JeZibMsgError = nullptr;
    JeZibMsgFn JeZibMsgWarning = nullptr;
    JeZibMsgFn JeZibMsgInformation = nullptr;
    JeZibMsgFn JeZibMsgLogInformation = nullptr;
    JeZibNotifyTerminationFn JeZibNotifyTermination = nullptr;
};

// Whether a Vision.ini text passes the format check: every line end CR LF; from the fourth line
// on, every line (up to its first CR) longer than one character, with exactly ten commas before
// its last character.
bool CheckVisionIniFormat(const char* text, std::size_t size);
