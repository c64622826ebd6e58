// The placement-sequence count after the last module: per checked lane, the placements that the
// lane's modules loaded must add up to the job's placements that are not skipped. A placement of
// the model's PLACEMENT order counts unless its board is skipped, its part number is skipped in
// the feeder set-up, or its own skip flag is set.
#include "Engine/PlaceSeqCount.h"

#include "Common/PlatformCalls.h"
#include "Interface/LibraryContext.h"
#include "Engine/CDataCheckEngine.h"
#include "Engine/RunControlCodes.h"
#include "MessageCodes.gen.h"
#include "MessageReport.h"
#include "Interface/BDataCheckIF.h"
#include "JobAccess/ColumnRecords.h"
#include "JobAccess/JobAccessByMode.h"
#include "JobAccess/JobAccessContext.h"
#include "jobimage/JobStatus.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kNoPlacementSection = kMsg5C06;
constexpr std::uint32_t kNoPlacementRecord = kMsg5C07;
constexpr std::int32_t kPlainWalk = 2;  // the data type of a walk that no record filter limits
constexpr std::int32_t kMoveFirst = 1;
constexpr std::int32_t kMoveNext = 3;

// A walk's record is read through a callable giving an item's value of the current record
// ("" when absent), valid until the next item is read.
enum class Walk { kMissing, kEmpty, kRead };

// The rows of a lane that decide what is skipped.
struct SkipLists {
    std::vector<long> ids;  // the model's placement order, sorted
    std::vector<std::string> boards;
    std::vector<std::string> parts;  // compared ignoring case
};

bool Starts1(const char* v) { return v[0] == '1'; }

// The order's ids sorted; an order given in id order is only checked.
void SortIds(std::vector<long>& ids) {
    if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
}

template <class Value>
bool InOrder(const SkipLists& lists, const Value& value) {
    return std::binary_search(lists.ids.begin(), lists.ids.end(), static_cast<long>(TextToLongLong(value("Id"))));
}

// A placement of the order is skipped by its board, its part number or its own flag.
template <class Value>
bool Skipped(const SkipLists& lists, const Value& value) {
    if (!InOrder(lists, value)) return false;
    if (!lists.boards.empty() &&
        std::find(lists.boards.begin(), lists.boards.end(), value("GSQBN")) != lists.boards.end())
        return true;
    if (!lists.parts.empty()) {
        const char* part = value("PartNumber");
        if (std::any_of(lists.parts.begin(), lists.parts.end(),
                        [&](const std::string& p) { return strcasecmp(p.c_str(), part) == 0; }))
            return true;
    }
    return Starts1(value("GSQSS"));
}

std::string SideText(const DtchkLaneEntry& entry) { return entry.side != 0 ? "COORDINATE.BOTTOM." : "COORDINATE.TOP."; }

// --- Through the host's reader --------------------------------------------------------------------

// A column's text held zero-terminated until the next: a short one in place, a longer in a string.
class ValueRoom {
public:
    const char* Hold(const char* v, std::size_t length) {
        if (length < sizeof small_) {
            std::memcpy(small_, v, length);
            small_[length] = '\0';
            return small_;
        }
        long_.assign(v, length);
        return long_.c_str();
    }

private:
    char small_[64];
    std::string long_;
};

std::uint32_t CountByHostReader(const DtchkLaneEntry& entry, PlaceSeqCountReport& report) {
    IHostJobReader* reader = jobaccess::GetContext().reader;
    if (reader == nullptr) return 0;
    IHostJobReader& host = *reader;
    // A section's records read by onColumns(columns) where the host reads a column of many records
    // and onColumns takes that road (answers true), else walked record by record.
    const auto walkOr = [&](std::int32_t kind, const char* key, const std::string& section, const auto& onRecord,
                            const auto& onColumns) {
        const std::int32_t h = host.MOpen(kind, key, section.c_str(), entry.side, entry.name4);
        if (h == 0) return Walk::kMissing;
        Walk result = Walk::kEmpty;
        if (host.MFirst(h) != 0) {
            result = Walk::kRead;
            // The host's column reads where it offers them, each item's column looked up once; else
            // its own item entry where it gives one (the same answers as MGetValue).
            const IHostJobReader::ColumnEntry columns = host.ColumnEntryOf(h);
            if (columns.column != nullptr && columns.value != nullptr && columns.records != nullptr &&
                onColumns(columns)) {
                host.MClose(h);
                return result;
            }
            const IHostJobReader::ItemEntry direct = host.ItemEntryOf(h);
            std::vector<std::pair<const char*, std::int32_t>> found;  // {item, column}
            ValueRoom room;
            const auto value = [&](const char* item) -> const char* {
                if (columns.column == nullptr || columns.value == nullptr) {
                    const char* v = direct.read != nullptr ? direct.read(direct.handle, item) : host.MGetValue(h, item);
                    return v != nullptr ? v : "";
                }
                auto at = found.begin();
                while (at != found.end() && at->first != item && std::strcmp(at->first, item) != 0) ++at;
                if (at == found.end()) at = found.insert(found.end(), {item, columns.column(columns.handle, item)});
                const char* v = nullptr;
                std::size_t length = 0;
                if (at->second < 0 || columns.value(columns.handle, at->second, &v, &length) == 0) return "";
                return room.Hold(v, length);
            };
            const IHostJobReader::MoveEntry moves = host.MoveEntryOf(h);
            do onRecord(value);
            while ((moves.next != nullptr ? moves.next(moves.handle) : host.MNext(h)) != 0);
        }
        host.MClose(h);
        return result;
    };
    const auto walk = [&](std::int32_t kind, const char* key, const std::string& section, const auto& onRecord) {
        return walkOr(kind, key, section, onRecord, [](const IHostJobReader::ColumnEntry&) { return false; });
    };
    // The text of a column of a record read through the host's column read of many records, as the
    // walk's reads answer it ("" when absent), valid until the next.
    ValueRoom held;
    const auto textOf = [&](std::int32_t column, const char* v, std::size_t length) -> const char* {
        return column >= 0 && v != nullptr ? held.Hold(v, length) : "";
    };
    // The order's records are counted first (the host's last-record move answers the count);
    // their ids are read only where a placement's skip is decided by them (a skipped board or
    // part number, or a placement's own flag).
    const std::string order = SideText(entry) + entry.name4 + ".PLACEMENT";
    std::size_t records = 0;
    if (const std::int32_t h = host.MOpen(9, "Coordinate", order.c_str(), entry.side, entry.name4)) {
        records = static_cast<std::size_t>(std::max(host.MLast(h), 0));
        host.MClose(h);
    }
    if (records == 0) return 0;
    SkipLists lists;
    const auto readIds = [&] {
        walkOr(
            9, "Coordinate", order,
            [&](const auto& v) { lists.ids.push_back(static_cast<long>(TextToLongLong(v("Id")))); },
            [&](const IHostJobReader::ColumnEntry& c) {
                // Without the column every record reads 0: the records are still counted by column 0.
                const std::int32_t id = c.column(c.handle, "Id");
                const auto take = [&](std::int32_t, const char* v, std::size_t n) {
                    lists.ids.push_back(static_cast<long>(TextToLongLong(textOf(id, v, n))));
                    return true;
                };
                return hostmode::ForEachRecordOfColumn(c, std::max(id, 0), take);
            });
        SortIds(lists.ids);
    };
    walk(8, "BOARD", "BOARD.BOARD", [&](const auto& v) {
        if (Starts1(v("BoardSkip"))) lists.boards.emplace_back(v("NO"));
    });
    walk(entry.side != 0 ? 18 : 17, entry.name4, "MACHINECONFIG.FEEDERSETUP", [&](const auto& v) {
        if (Starts1(v("Skip"))) lists.parts.emplace_back(v("PartNumber"));
    });
    std::uint32_t skipped = 0;
    Walk placements = Walk::kMissing;
    if (!lists.boards.empty() || !lists.parts.empty()) {
        readIds();
        placements = walk(9, "COORDINATE", SideText(entry) + "PLACEMENT", [&](const auto& v) {
            if (Skipped(lists, v)) ++skipped;
        });
    } else {
        // Only a placement's own flag skips it: the ids of the flagged ones, then the order's.
        std::vector<long> flagged;
        placements = walkOr(
            9, "COORDINATE", SideText(entry) + "PLACEMENT",
            [&](const auto& v) {
                if (Starts1(v("GSQSS"))) flagged.push_back(static_cast<long>(TextToLongLong(v("Id"))));
            },
            [&](const IHostJobReader::ColumnEntry& c) {
                // The flags' column, then the id of each flagged record.
                const std::int32_t flag = c.column(c.handle, "GSQSS"), id = c.column(c.handle, "Id");
                std::vector<std::int32_t> flaggedRecords;
                if (flag >= 0)
                    hostmode::ForEachRecordOfColumn(c, flag, [&](std::int32_t r, const char* v, std::size_t n) {
                        if (v != nullptr && n > 0 && Starts1(v)) flaggedRecords.push_back(r);
                        return true;
                    });
                for (const std::int32_t r : flaggedRecords) {
                    const char* v = nullptr;
                    std::size_t n = 0;
                    if (id < 0 || c.records(c.handle, id, r, 1, &v, &n) != 1) v = nullptr;
                    flagged.push_back(static_cast<long>(TextToLongLong(textOf(id, v, n))));
                }
                return true;
            });
        if (!flagged.empty()) {
            readIds();
            for (const long id : flagged) skipped += std::binary_search(lists.ids.begin(), lists.ids.end(), id);
        }
    }
    if (placements != Walk::kRead) {
        report.Finding(placements == Walk::kMissing ? kNoPlacementSection : kNoPlacementRecord);
        skipped = 0;
    }
    return static_cast<std::uint32_t>(records) - skipped;
}

// --- Through the job image ----------------------------------------------------------------------

std::uint32_t CountByJobImage(const DtchkLaneEntry& entry, int lane, PlaceSeqCountReport& report) {
    ERROR_INFO st{0, 0};
    std::uint32_t job = 0;
    const bool named = entry.secondNameFlag != 0;
    if (!JobOpenByMode(nullptr, 2, 1, entry.jobName, entry.revision, named ? 2 : 1, named ? entry.name3 : nullptr, &job,
                       &st, lane * 2)) {
        report.JobAccessFailure("ZibJobOpen", st);
        return 0;
    }
    // One section of a block: missing when its block, local data or section is not there; any
    // other failure is sent as a job-access failure unless `silent`.
    const auto walk = [&](std::int32_t kind, const char* block, const char* blockSection, const std::string& path,
                          bool silent, const auto& onRecord) {
        const auto failed = [&](const char* call, const ERROR_INFO& s) {
            const std::uint32_t code = s.ErrCode & 0xFFu;
            if (!silent && code != jobstatus::kNoBlock && code != jobstatus::kNoItem) report.JobAccessFailure(call, s);
            return Walk::kMissing;
        };
        ERROR_INFO s{0, 0};
        std::uint32_t blockHandle = 0, local = 0, section = 0;
        if (!JobReadBlockByMode(job, kind, block, blockSection, &blockHandle, &s)) return failed("ZibJobReadBlock", s);
        if (!JobLocalCreateDataByMode(blockHandle, &local, &s)) return failed("ZibJobLocalCreateData", s);
        Walk result = Walk::kMissing;
        if (!JobLocalOpenSectionByMode(local, path.c_str(), &section, &s, kPlainWalk)) {
            failed("ZibJobLocalOpenSection", s);
        } else {
            result = Walk::kEmpty;
            char buffer[256] = "";
            const auto value = [&](const char* item) -> const char* {
                std::uint32_t length = sizeof buffer;
                std::int32_t type = 0;
                ERROR_INFO vs{0, 0};
                if (!JobLocalGetItemValueByMode(local, section, item, buffer, &length, &type, &vs, kPlainWalk))
                    buffer[0] = '\0';
                buffer[sizeof buffer - 1] = '\0';
                return buffer;
            };
            for (bool more = JobLocalMoveRecordByMode(local, section, kMoveFirst, 1, &s, kPlainWalk) != 0; more;
                 more = JobLocalMoveRecordByMode(local, section, kMoveNext, 1, &s, kPlainWalk) != 0) {
                result = Walk::kRead;
                onRecord(value);
            }
            const std::uint32_t end = s.ErrCode & 0xFFu;
            if (end != jobstatus::kNoNext && end != jobstatus::kNoRecords && end != jobstatus::kNotRecordList && end != 0)
                failed("ZibJobLocalMoveRecord", s);
            s = {0, 0};
            if (!JobLocalCloseSectionByMode(local, section, &s, kPlainWalk)) failed("ZibJobLocalCloseSection", s);
        }
        s = {0, 0};
        if (!JobLocalCloseDataByMode(local, &s)) failed("ZibJobLocalCloseData", s);
        return result;
    };
    const std::string side = SideText(entry);
    SkipLists lists;
    walk(9, "Coordinate", "COORDINATE", side + entry.name4 + ".PLACEMENT", false,
         [&](const auto& v) { lists.ids.push_back(static_cast<long>(TextToLongLong(v("Id")))); });
    std::uint32_t notSkipped = 0;
    if (!lists.ids.empty()) {
        SortIds(lists.ids);
        walk(8, "BOARD", "BOARD", "BOARD.BOARD", true, [&](const auto& v) {
            if (Starts1(v("BoardSkip"))) lists.boards.emplace_back(v("NO"));
        });
        walk(entry.side != 0 ? 18 : 17, entry.name4, "MACHINECONFIG", "MACHINECONFIG.FEEDERSETUP", false,
             [&](const auto& v) {
                 if (Starts1(v("Skip"))) lists.parts.emplace_back(v("PartNumber"));
             });
        std::uint32_t skipped = 0;
        const Walk placements = walk(9, "Coordinate", "COORDINATE", side + "PLACEMENT", false, [&](const auto& v) {
            if (Skipped(lists, v)) ++skipped;
        });
        if (placements != Walk::kRead) {
            report.Finding(placements == Walk::kMissing ? kNoPlacementSection : kNoPlacementRecord);
            skipped = 0;
        }
        notSkipped = static_cast<std::uint32_t>(lists.ids.size()) - skipped;
    }
    st = {0, 0};
    if (!JobCloseByMode(job, &st)) report.JobAccessFailure("ZibJobClose", st);
    return notSkipped;
}

}  // namespace

std::uint32_t CountNotSkippedPlaceSeq(const DtchkLaneEntry& entry, int lane, PlaceSeqCountReport& report) {
    if (entry.laneKind == kLaneKindHost) return CountByHostReader(entry, report);
    if (entry.laneKind == kLaneKindBase) return CountByJobImage(entry, lane, report);
    return 0;
}

// --- The comparison of the engine -----------------------------------------------------------------

namespace {

// The count's findings as the engine sends them.
class EngineCountReport final : public PlaceSeqCountReport {
public:
    explicit EngineCountReport(CDataCheckEngine& engine) : engine_(engine) {}
    void Finding(std::uint32_t code) override {
        ERROR_INFO finding{code, 0};
        engine_.ReportError(&finding, 0);
    }
    void JobAccessFailure(const char* call, const ERROR_INFO& status) override {
        engine_.SendJobAccessFailure(call, status);
    }

private:
    CDataCheckEngine& engine_;
};

}  // namespace

void CDataCheckEngine::PriCountNotSkippedPlaceSeq(const DtchkLaneEntry* entries, const int* lanes, int count,
                                                  bool laneLine, bool once) {
    Trace("PriCountNotSkippedPlaceSeq Start");
    bool reported = false;
    for (int i = 0; i < count; ++i) {
        const int lane = lanes[i];
        // The multi-lane run passes every entry: one that was not checked counts nothing.
        if ((laneMask_ & (1u << lane)) == 0) continue;
        const DtchkLaneEntry& entry = entries[lane];
        if (!totals_.placeSeqKnown[lane]) {
            // Without the modules' placements there is nothing to compare the job's count with.
            TraceStrL1("PriCountNotSkippedPlaceSeq: placements of the lane's modules not known", lane + 1);
            continue;
        }
        SetJobAccessContext(lane, entry.laneKind);
        CopyToRunContext(entry);
        EngineCountReport report(*this);
        const std::uint32_t notSkipped = CountNotSkippedPlaceSeq(entry, lane, report);
        TraceStrL2("PlaceSeq of the job, of the modules:", static_cast<std::int32_t>(notSkipped),
                   static_cast<std::int32_t>(totals_.placeSeq[lane]));
        if (notSkipped == totals_.placeSeq[lane] || (once && reported)) continue;
        reported = true;
        ++runErrors_;
        msg::RunControlLine(kRcPlaceSeqCount, msg_);
        if (dataCheckIF_ != nullptr) dataCheckIF_->MsgError(0, msg_);
        if (laneLine) {
            char number[24];
            std::snprintf(number, sizeof number, "%ld", static_cast<long>(lane + 1));
            SendString(kStrCountLane, number);
        }
        SendString(kStrPlaceSeqCount);
        SendString(kStrPlaceSeqHint);
    }
    Trace("PriCountNotSkippedPlaceSeq End");
}

void CDataCheckEngine::SendJobAccessFailure(const char* call, const ERROR_INFO& callStatus) {
    ++runErrors_;
    std::snprintf(msg_, sizeof msg_, "Error        : %08X", kRcPlaceSeqJobAccess);
    if (dataCheckIF_ != nullptr) dataCheckIF_->MsgError(0, msg_);
    TracePrintf("API Name     : %s", call);
    TracePrintf("API Error    : %08X", static_cast<unsigned>(callStatus.ErrCode));
    TracePrintf("API SubError : %08X", static_cast<unsigned>(callStatus.SubErrCode));
    SendString(kStrInternalError);
}

