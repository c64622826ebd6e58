#pragma once
// The common part of the two units that read the holder records of MACHINECONFIG.HOLDERSETUP:
// the holder set-up (the holders of the heads) and the tool set-up (the holders of the auto
// tools). Both use the codes of group 0x56, load a table of holders by opening the section and
// walking its records in one frame, and read and store the nozzle nickname of a holder by the
// same rules.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <strings.h>

// The rows that end both tables: the holder ID (1 to `holders` in its last three digits) and the
// holder's nozzle nickname, from id `first`, through the unit U's setters, and the end row; F is
// the unit's field macro.
#define WOX_HOLDER_ROWS(F, first, holders)                                                                      \
    {first, "HolderId", nullptr, "PriSetHolderID", Set(&U::PriSetHolderID), F(HolderID), OnEmpty::Essential, 0,   \
     Check::Range, 1, holders, kMsg5609, nullptr},                                                                 \
    {first + 1, "NCFNAME", nullptr, "PriSetNozzleNickname", Set(&U::PriSetNozzleNickname), F(NozzleNickname),      \
     OnEmpty::Range, 0, Check::Range, 0, kNozzleNicknameSize - 1, kMsg560A, nullptr},                              \
    {0, nullptr, nullptr, nullptr, nullptr, WOX_ROW_READ(Short), OnEmpty::Keep, 0, Check::None, 0, 0, 0, nullptr}

class HolderTableUnit : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5607;
    static constexpr std::uint32_t kUnitCode = kMsg5607;
    static constexpr std::uint32_t kNoArray = kFault5601;
    static constexpr std::uint32_t kNoData = kFault5602;
    static constexpr std::uint32_t kIndexRange = kFault5603;
    static constexpr std::uint32_t kPosRange = kFault5604;
    static constexpr std::uint32_t kNoNozzle = kFault5605;
    static constexpr std::uint32_t kAllocFailed = kFault5606;

    static constexpr std::uint32_t kNicknameRead = 64;  // NCFNAME is read into this many bytes

protected:
    HolderTableUnit(const char* className, int coreIndex) : BUnitCore(className, kErrBase, kUnitCode, coreIndex) {}

    // The records walk of one table: the number of the module being loaded, the open section.
    using HolderWalk = std::function<int(std::int32_t module, CUnitSection& section, ErrStatus* status)>;
    // Loads the table of `count` holders (traces under `func`): nothing to do without holders or
    // local data; a section that cannot be opened sets the count to 0 and is evaluated as
    // optional. 0 when the module number cannot be had, the walk answers 0 or the close fails.
    int PriLoadHolderTable(const char* func, std::uint32_t localData, std::int16_t& count, const HolderWalk& walk,
                           ErrStatus* status);
    // Walks the open list's records for the table (traces under `func`), at most `count`, every
    // record moving on, the last one too; a list without records sets `count` to 0. `take` reads
    // a record's own items and answers kDone with the index of the holder it sets, kSkip for a
    // record of another table (not counted) or kStop when an item is absent (the walk ends, 1);
    // `store` then sets the holder's nozzle nickname (0: the load ends).
    using HolderTake = std::function<int(std::int32_t* holder)>;
    using HolderStore = std::function<int(std::int32_t holder)>;
    int PriWalkHolders(const char* func, CUnitSection& section, std::int16_t& count, const HolderTake& take,
                       const HolderStore& store, ErrStatus* status);
    // The nozzle nickname of holder `holder` of the `count` holders: an absent item leaves it (1),
    // "empty" (any case) clears the holder's numbers through `empty`, any other is stored as
    // PriStoreNickname says; a refusal is traced as `refused` and answers 0.
    template <class Record, class Empty>
    int PriSetHolderNickname(CUnitSection& section, const UnitRow& row, Record* holders, std::int16_t count,
                             std::int32_t holder, const char* refused, Empty empty, ErrStatus* status);
    // Reads "NCFNAME" of the current record into `name` and traces it. 0 when the item is
    // absent (evaluated by the item rule: the record keeps no nickname); another failed read
    // gives an empty name.
    int PriReadNickname(CUnitSection& section, const UnitRow& row, char (&name)[kNicknameRead], ErrStatus* status);
    // Stores the nickname (1 to 15 characters, else kMsg560A with the holder ID and the text) of
    // holder `read.record` of the `count` holders; a holder outside them is passed over. 0
    // without a holder array.
    template <class Record>
    int PriStoreNickname(const UnitRow& row, const ItemRead& read, Record* holders, std::int16_t count,
                         ErrStatus* status);
};

template <class Record, class Empty>
int HolderTableUnit::PriSetHolderNickname(CUnitSection& section, const UnitRow& row, Record* holders,
                                          std::int16_t count, std::int32_t holder, const char* refused, Empty empty,
                                          ErrStatus* status) {
    char name[kNicknameRead];
    if (!PriReadNickname(section, row, name, status)) return 1;
    if (strcasecmp(name, "empty") == 0) {
        empty(holders[holder]);
        return 1;
    }
    if (!PriStoreNickname(row, ItemRead{name, true, holder}, holders, count, status)) {
        Trace(refused);
        return 0;
    }
    return 1;
}

template <class Record>
int HolderTableUnit::PriStoreNickname(const UnitRow& row, const ItemRead& read, Record* holders, std::int16_t count,
                                      ErrStatus* status) {
    if (holders == nullptr) {
        SetError(row.func, __LINE__, kNoArray, 1, status);
        return 0;
    }
    if (read.record < 0 || read.record >= count) return 1;
    Record& h = holders[read.record];
    std::int32_t result = 0;
    RangeCheckStrLen(read.text, static_cast<std::int16_t>(row.min), static_cast<std::int16_t>(row.max), &result);
    if (read.text[0] == '\0' || result != 0) {
        char id[16];
        std::snprintf(id, sizeof id, "%ld", static_cast<long>(h.HolderID));
        const char* args[] = {id, read.text};
        return ReportValueRangeError(row.func, __LINE__, row.code, 2, args, status);
    }
    CopyText(h.NozzleNickname, read.text);
    return 1;
}
