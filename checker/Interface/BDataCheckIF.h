#pragma once
// The library interface: the one door between the checker library and its host. It holds the
// host's bound entries, the message-text module and the vision-data message library, and it
// forwards every host call with the fall-back answer of an absent entry.
#include "Interface/HostEntries.h"
#include "Interface/VisionLibraryEntries.h"
#include "w32/types.h"

#include <cstdint>

class BDataCheckIF {
public:
    BDataCheckIF() = default;
    virtual ~BDataCheckIF() = default;
    BDataCheckIF(const BDataCheckIF&) = delete;
    BDataCheckIF& operator=(const BDataCheckIF&) = delete;

    virtual std::int32_t Initialize() = 0;
    virtual std::int32_t Terminate() = 0;
    virtual std::int32_t StartEx(void*) { return 1; }
    virtual std::int32_t Start(void*) { return 1; }
    virtual void GetVersion(char* buffer) = 0;
    virtual void DisplayWarning2(std::int32_t, std::int32_t) = 0;
    virtual void DisplayWarning(std::int32_t) = 0;
    virtual void CountVisionError() {}

    void SetGetApi(ZibGetApiFn getApi) { getApi_ = getApi; }
    ZibGetApiFn GetApi() const { return getApi_; }

    // Loads string `id` of the message string table into buf (cut so that the last byte is the
    // terminating zero; empty when the string is missing); answers the length, 0 for a null buf.
    int LoadMsgText(std::uint32_t id, char* buf, int size) const;

    // Send a line to the host's error, warning or log entry (nothing when the entry is absent);
    // error and warning lines are traced as sent.
    void MsgError(std::int32_t zero, const char* line) const;
    void MsgWarning(std::int32_t zero, const char* line) const;
    void MsgLogInformation(std::int32_t zero, const char* line) const;
    // The host's cancel entry; 0 (never cancelled) when the host has none.
    std::int32_t IsCancel() const;

    // Reader wrappers: the host's entries with the fall-back answers of absent ones.
    const char* ReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath) const;
    ZibSectionHandle MOpen(std::int32_t kind, const char* key, const char* sectionPath, std::int32_t side,
                           const char* extraKey) const;
    std::int32_t MClose(ZibSectionHandle handle) const;
    std::int32_t MFirst(ZibSectionHandle handle) const;
    std::int32_t MLast(ZibSectionHandle handle) const;
    std::int32_t MNext(ZibSectionHandle handle) const;
    const char* MGetValue(ZibSectionHandle handle, const char* itemName) const;
    std::int32_t MGoTo(ZibSectionHandle handle, std::int32_t record) const;  // 0 when the host has no such entry
    // The host's item entry itself (null when the host has none), called without the wrapper on
    // the reads of a record walk.
    JeZibMGetValueFn MGetValueEntry() const { return JeZibMGetValue; }
    // The host's column-resolved read entries, null unless the host has both.
    JeZibMColumnFn MColumnEntry() const { return JeZibMColumnValue != nullptr ? JeZibMColumn : nullptr; }
    JeZibMColumnValueFn MColumnValueEntry() const { return JeZibMColumn != nullptr ? JeZibMColumnValue : nullptr; }
    JeZibMMoveFn MNextEntry() const { return JeZibMNext; }
    JeZibMGoToFn MGoToEntry() const { return JeZibMGoTo; }
    // The host's record-wide column read, null unless the host has the pair too.
    JeZibMColumnValuesFn MColumnValuesEntry() const { return MColumnEntry() != nullptr ? JeZibMColumnValues : nullptr; }
    // The host's column read of many records, null unless the host has the pair too.
    JeZibMColumnRecordsFn MColumnRecordsEntry() const {
        return MColumnEntry() != nullptr ? JeZibMColumnRecords : nullptr;
    }

    // The host entry that the vision-data message library may ask for by this exact name:
    // the bound message entries, the termination notice and the cancel entry; null otherwise.
    void* VisionHostEntry(const char* name) const;
    // The vision-data message library loaded at initialisation (null when it is not loaded).
    HMODULE VisionModule() const { return visionModule_; }

protected:
    // Looks up every entry of the host-entry list (WOXCHK_HOST_ENTRIES); false when a required one
    // is missing.
    bool BindHostEntries();

    // The host's entries, one member per entry of the library's list, named as the entry.
#define WOX_HOST_ENTRY_MEMBER(name, type, required) type name = nullptr;
    WOXCHK_HOST_ENTRIES(WOX_HOST_ENTRY_MEMBER)
#undef WOX_HOST_ENTRY_MEMBER
    ZibGetApiFn getApi_ = nullptr;
    HMODULE msgTextModule_ = nullptr;
    const char* machineKind_ = nullptr;
    std::int32_t ownTable_ = 0;
    VaDtchkTerminateDllFn VaDtchkTerminateDll = nullptr;
    HMODULE visionModule_ = nullptr;
};
