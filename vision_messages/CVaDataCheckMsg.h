#pragma once
// The single message object of the vision-data message library: the host's message entries
// bound through the caller's look-up function, and the module whose string table gives the
// message texts (the library's language resource library, or the library itself).
#include "Interface/HostEntries.h"
#include "w32/types.h"

#include <cstdint>

class CVaDataCheckMsg {
public:
    // The existing object, or a new one for this look-up function and language-library path;
    // null when it cannot be created.
    static CVaDataCheckMsg* GetInstance(ZibGetApiFn lookup, const char* path);
    // The existing object or null; never creates one.
    static CVaDataCheckMsg* Existing();
    // Frees the language resource library (never the library's own module).
    ~CVaDataCheckMsg();

    // Binds the host's five message entries (0 when one is missing) and the text module.
    int Initialize();

    // Loads a message text (at most size - 1 characters); 0 and an empty text when it is missing.
    int LoadText(std::uint32_t id, char* buf, int size) const;
    void SendError(const char* line) const;
    void SendWarning(const char* line) const;
    void SendLog(const char* line) const;

    const char* Suffix() const { return suffix_; }
    const char* ResourceFolder() const { return folder_; }

private:
    CVaDataCheckMsg() = default;
    void SetLookupAndPath(ZibGetApiFn lookup, const char* path);

    ZibGetApiFn lookup_ = nullptr;
    HMODULE textModule_ = nullptr;
    std::int32_t ownTexts_ = 0;
    char suffix_[3] = {};
    char folder_[256] = {};
    char line_[256] = {};
    char format_[256] = {};
    JeZibMsgFn JeZibMsgError = nullptr;
    JeZibMsgFn JeZibMsgWarning = nullptr;
    JeZibMsgFn JeZibMsgInformation = nullptr;
    JeZibMsgFn JeZibMsgLogInformation = nullptr;
    JeZibNotifyTerminationFn JeZibNotifyTermination = nullptr;
};
