/*
 * Keeps the library-wide pointers of a check run and gives the job access a reader that works on
 * small cursor numbers in place of host handles. SetVisionRelay stores the interface object and
 * SetJobUnitLookup the units; SetJobAccessContext then copies the interface into the lane's
 * context and passes reader and units on. A pointer stored later reaches the job access only with
 * the next SetJobAccessContext, while LibraryDataCheckIF, VaReportErrorRelay and
 * ReadSimpleItemWrapper use it at once.
 */
#include "Interface/LibraryContext.h"

#include "Interface/BDataCheckIF.h"
#include "JobAccess/JobAccessContext.h"

#include <vector>
namespace {
JobAccessContext g_jobAccess;
BDataCheckIF* g_dataCheckIF = nullptr;
VaReportErrorToTamloFn g_vaReport = nullptr;

// The host's job reader as the job access calls it: the interface object's reader wrappers. The
// host's section handles are pointer-wide; the job access keeps 32-bit cursors, so each open
// handle gets a small cursor number of its own (1 up) until it is closed.
class InterfaceJobReader final : public IHostJobReader {
public:
    std::int32_t MOpen(std::int32_t kind, const char* key, const char* section, std::int32_t side,
                       const char* extraKey) override {
        const BDataCheckIF* dataCheckIF = g_jobAccess.dataCheckIF;
        const ZibSectionHandle handle = dataCheckIF != nullptr ? dataCheckIF->MOpen(kind, key, section, side, extraKey) : 0;
        if (handle == 0) return 0;
        // The lowest free slot is reused before the table grows: with slots {A, 0, C} the next
        // open gets cursor 2, and with none free it gets cursor 4. Zero can mean free because a
        // failed open has already returned.
        for (std::size_t i = 0; i < handles_.size(); ++i) {
            if (handles_[i] == 0) {
                handles_[i] = handle;
                return static_cast<std::int32_t>(i + 1);
            }
        }
        handles_.push_back(handle);
        return static_cast<std::int32_t>(handles_.size());
    }
    std::int32_t MClose(std::int32_t cursor) override {
        ZibSectionHandle* handle = Find(cursor);
        if (handle == nullptr) return 0;
        // The slot is freed whatever the host answers, so a second close, before the number is
        // reused, returns 0 without a host call.
        const std::int32_t answer = g_jobAccess.dataCheckIF->MClose(*handle);
        *handle = 0;
        return answer;
    }
    std::int32_t MFirst(std::int32_t cursor) override { return Move(&BDataCheckIF::MFirst, cursor); }
    std::int32_t MLast(std::int32_t cursor) override { return Move(&BDataCheckIF::MLast, cursor); }
    std::int32_t MNext(std::int32_t cursor) override { return Move(&BDataCheckIF::MNext, cursor); }
    const char* MGetValue(std::int32_t cursor, const char* item) override {
        const ZibSectionHandle* handle = Find(cursor);
        return handle != nullptr ? g_jobAccess.dataCheckIF->MGetValue(*handle, item) : nullptr;
    }
    std::int32_t MGoTo(std::int32_t cursor, std::int32_t record) override {
        const ZibSectionHandle* handle = Find(cursor);
        return handle != nullptr ? g_jobAccess.dataCheckIF->MGoTo(*handle, record) : 0;
    }
    const char* ReadSimpleItem(std::int32_t kind, const char* key, const char* itemPath) override {
        const BDataCheckIF* dataCheckIF = g_jobAccess.dataCheckIF;
        // Answers null without an interface, unlike ReadSimpleItemWrapper, which answers an empty
        // text.
        return dataCheckIF != nullptr ? dataCheckIF->ReadSimpleItem(kind, key, itemPath) : nullptr;
    }
    ItemEntry ItemEntryOf(std::int32_t cursor) override {
        const ZibSectionHandle* handle = Find(cursor);
        const JeZibMGetValueFn read = handle != nullptr ? g_jobAccess.dataCheckIF->MGetValueEntry() : nullptr;
        // An empty entry tells the caller to read through MGetValue instead.
        return read != nullptr ? ItemEntry{read, *handle} : ItemEntry{};
    }
    ColumnEntry ColumnEntryOf(std::int32_t cursor) override {
        const ZibSectionHandle* handle = Find(cursor);
        // MColumnEntry is null unless the host has both column entries, so this one test covers
        // the pair; the values and records entries may still be null.
        if (handle == nullptr || g_jobAccess.dataCheckIF->MColumnEntry() == nullptr) return {};
        const BDataCheckIF& dataCheckIF = *g_jobAccess.dataCheckIF;
        return {dataCheckIF.MColumnEntry(), dataCheckIF.MColumnValueEntry(), *handle, dataCheckIF.MColumnValuesEntry(),
                dataCheckIF.MColumnRecordsEntry()};
    }
    MoveEntry MoveEntryOf(std::int32_t cursor) override {
        const ZibSectionHandle* handle = Find(cursor);
        if (handle == nullptr) return {};
        // Either entry may be null here, so callers test each before using it.
        return {g_jobAccess.dataCheckIF->MNextEntry(), g_jobAccess.dataCheckIF->MGoToEntry(), *handle};
    }

private:
    // The open host handle of a cursor; null for a cursor that is not open or without interface.
    ZibSectionHandle* Find(std::int32_t cursor) {
        // Cursor 0 is the answer of a failed open and must stop here, since the index below would
        // wrap. The pointer returned leads into the table itself, so it must not be kept across an
        // MOpen, which may reallocate the table.
        if (g_jobAccess.dataCheckIF == nullptr || cursor < 1 || static_cast<std::size_t>(cursor) > handles_.size())
            return nullptr;
        ZibSectionHandle& handle = handles_[static_cast<std::size_t>(cursor) - 1];
        return handle != 0 ? &handle : nullptr;
    }
    std::int32_t Move(std::int32_t (BDataCheckIF::*move)(ZibSectionHandle) const, std::int32_t cursor) {
        const ZibSectionHandle* handle = Find(cursor);
        return handle != nullptr ? (g_jobAccess.dataCheckIF->*move)(*handle) : 0;
    }

    std::vector<ZibSectionHandle> handles_;  // index = cursor - 1; 0 = free
};

InterfaceJobReader g_jobReader;
IJobUnitLookup* g_jobUnits = nullptr;
}  // namespace

void SetJobAccessContext(int jobArea, int laneKind) {
    g_jobAccess.jobArea = jobArea;
    g_jobAccess.laneKind = laneKind;
    g_jobAccess.dataCheckIF = g_dataCheckIF;
    jobaccess::SetContext(jobArea, laneKind, &g_jobReader, g_jobUnits);
}

void SetJobUnitLookup(IJobUnitLookup* units) { g_jobUnits = units; }

void SetVisionRelay(BDataCheckIF* dataCheckIF, VaReportErrorToTamloFn report) {
    g_dataCheckIF = dataCheckIF;
    g_vaReport = report;
}

BDataCheckIF* LibraryDataCheckIF() { return g_dataCheckIF; }

void VaReportErrorRelay(VaWord code, VaWord textCount, VaWord severity, VaWord w4, VaWord name, VaWord v1, VaWord v2,
                        VaWord v3, VaWord v4, VaWord t1, VaWord t2, VaWord t3) {
    if (g_vaReport == nullptr) return;
    // The finding is sent before it is counted and the entry's answer is dropped, so the count
    // depends on the severity text alone.
    g_vaReport(code, textCount, severity, w4, name, v1, v2, v3, v4, t1, t2, t3);
    const char* level = reinterpret_cast<const char*>(severity);
    if (level != nullptr && level[0] == 'E' && g_dataCheckIF != nullptr) g_dataCheckIF->CountVisionError();
}

const char* ReadSimpleItemWrapper(std::int32_t kind, const char* key, const char* itemPath) {
    return g_dataCheckIF != nullptr ? g_dataCheckIF->ReadSimpleItem(kind, key, itemPath) : "";
}

