// Loading the nests of the module: the nest configuration entry, the nest-type sections and
// the nest set-up of each of the six positions, the built-in nest "ZGNSC" and the compatible
// pair "XAMOA"/"XAMEC".
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/Shared/StationUnit.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"
#include "platform/TextCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <strings.h>

namespace {

constexpr std::int32_t kItemsData = 1;  // HEADER: one record of items
constexpr std::int32_t kListData = 2;   // NESTCONFIG, MARK, NOZZLEID, NEST, NESTSETUP: record lists
// For the sections, one code stands for a section that cannot be opened and another for one
// without a first record.
constexpr std::uint32_t kMissingNestConfig = kMsg5509;
constexpr std::uint32_t kNoNestConfigRecord = kMsg550A;
constexpr std::uint32_t kNoNestEntry = kMsg550D;
constexpr std::uint32_t kMissingHeader = kMsg550E;
constexpr std::uint32_t kMissingNest = kMsg5510;
constexpr std::uint32_t kNoSocketRecord = kMsg5511;
constexpr std::uint32_t kSocketCount = kMsg5517;
constexpr std::uint32_t kMissingNestId = kMsg5518;
constexpr std::uint32_t kSetupSocketRange = kMsg5519;
constexpr std::uint32_t kMissingMark = kMsg551E;
constexpr std::uint32_t kNoMarkRecord = kMsg551F;
constexpr std::uint32_t kMissingNozzleID = kMsg5523;
constexpr std::uint32_t kNoNozzleIDRecord = kMsg5524;

constexpr std::size_t kPathSize = 96;
// Serves both as the value size given to the NESTSETUP section and as the size of the buffer that
// receives "NestId"; keep the two uses equal.
constexpr std::uint32_t kNestIdRead = 36;
// Characters read for a nozzle name; the buffer is one longer for the terminator.
constexpr std::uint32_t kNozzleRead = 16;

using U = CUnitCoreNestData;

// The two record-list sections of a nest's entries: marks and nozzle-ID places.
struct EntrySection {
    // Name under which the section reports and traces.
    const char* func;
    // Last part of the section path that PriSpecPath builds.
    const char* suffix;
    // Codes for a section that does not open and for one that has no first record.
    std::uint32_t missing, empty;
    // Most records that are taken, which is the size of the array in the nest record.
    std::int16_t entries;
    const UnitRow* rows;
};
constexpr EntrySection kMarks{"PriSetNestSpecMark", "MARK", kMissingMark, kNoMarkRecord, kNestMarks, NestRows::kMark};
constexpr EntrySection kNozzleIDs{"PriSetNestSpecNozzleID", "NOZZLEID", kMissingNozzleID, kNoNozzleIDRecord,
                                  kNestNozzleIDs, NestRows::kNozzleID};

// The job status values are compared with the low byte of the error code only.
std::uint32_t LowByte(const ErrStatus* s) { return s->ErrCode & 0xFFu; }


}  // namespace

CUnitCoreNestData* CUnitCoreNestData::GetInstance(int coreIndex) {
    return UnitInstances<CUnitCoreNestData, kCoreIndexes>::Get(coreIndex, "CUnitCoreNestData");
}

// Takes one name for each position and loads them in rising order. A null list loads nothing and
// still answers 1. The first nest that fails ends the load with 0, and the positions after it are
// not tried.
int U::CreateNestData(std::int16_t, const char (*names)[kNestNameSize], std::uint32_t localData, ErrStatus* status) {
    Trace("CreateNestData PrgSt");
    ErrStatus scratch{0, 0};
    // The steps below write to the status without testing it, so a caller that passes null gets a
    // local one.
    ErrStatus* st = status != nullptr ? status : &scratch;
    for (std::int16_t pos = 0; names != nullptr && pos < kNestPositions; ++pos) {
        char name[kNestNameSize];
        std::memcpy(name, names[pos], sizeof name);
        // The copy takes a fixed number of bytes, so the last one is forced to zero in case the
        // name fills its field.
        name[sizeof name - 1] = '\0';
        // An empty name or "None" in any case means no nest here; the position is passed over, not
        // cleared.
        if (name[0] == '\0' || SameTextNoCase(name, "None")) continue;
        TracePrintf("NestPosIdx:[%d]", pos);
        TracePrintf("NestName:[%s]", name);
        // The built-in nest needs no job data, and the continue also skips the search for a
        // compatible partner.
        if (SameTextNoCase(name, "ZGNSC")) {
            if (!PriCreateNestData_NoSpec(pos, name, st)) return 0;
            continue;
        }
        if (!PriCreateNestData(pos, name, localData, st)) {
            Trace("CreateNestData ERR1");
            Trace("CreateNestData PrgNG1");
            return 0;
        }
        // The partner goes to pos + 2, which the loop reaches later. If that position has a name
        // of its own, its load clears the partner first, so the module's own name wins.
        if (!PriCreateCompatibleNestData(static_cast<std::int16_t>(pos + 2), name, localData, st)) {
            Trace("CreateNestData ERR2");
            Trace("CreateNestData PrgNG2");
            return 0;
        }
    }
    // Runs after the loop because it compares the finished nests of positions 0 and 1. Its answer
    // is not used: an imbalance is reported but does not fail the load.
    if (wox::Profile().nestBalance) CheckNestBalance(st);
    Trace("CreateNestData PrgOK");
    return 1;
}

// A module that names one of the pair at position p has the other at p + 2, when the nest
// configuration knows it.
int U::PriCreateCompatibleNestData(std::int16_t position, const char* name, std::uint32_t localData,
                                   ErrStatus* status) {
    const char* partner = SameTextNoCase(name, "XAMOA") ? "XAMEC" : SameTextNoCase(name, "XAMEC") ? "XAMOA" : nullptr;
    // Positions 4 and 5 have no place two further on (4 + 2 = 6), and names outside the pair have
    // no partner; both are a success with nothing to do.
    if (position >= kNestPositions || partner == nullptr) return 1;
    if (!PriCreateNestData(position, partner, localData, status)) return 0;
    // Positions from 2 on may lack a configuration entry without an error, so an unknown partner
    // leaves a record with an empty nickname. It is removed here, so that the position again
    // counts as having no nest.
    if (m_pNest[position] != nullptr && m_pNest[position]->NestNickname[0] == '\0') ClearInsideDataNestIndex(position);
    return 1;
}

int U::PriCreateNestData(std::int16_t position, const char* name, std::uint32_t localData, ErrStatus* status) {
    if (name[0] == '\0') {
        Trace("NoNestName");
        return 1;
    }
    // The steps below take their position from m_sPos and not from a parameter, so it must be set
    // before the first of them.
    m_sPos = position;
    if (!PriAlocNstMonoDt(status)) {
        Trace("PriCreateNestData ERR1");
        return 0;
    }
    // The steps in order; the first that answers 0 ends the nest.
    int step = 2;
    // The order is fixed: the nest type name builds the paths of the later sections, SocketTotal
    // must be known before the sockets are allocated, and the sockets must exist before NEST and
    // NESTSETUP fill them. step counts along for the trace: a failure in PriAllocPolyData prints
    // ERR4, one in PriSetNestSetUpDt ERR6.
    const bool done = PriSetNestSpecName(name, localData, status) && ++step && PriSetNestMonoDt(localData, status) &&
                      ++step && PriAllocPolyData(status) && ++step && PriSetNestSpecData(localData, status) &&
                      ++step && PriSetNestSetUpDt(localData, status);
    if (done) return 1;
    TracePrintf("PriCreateNestData ERR%d", step);
    return 0;
}

// Builds the one-socket nest from fixed texts, passed through the same row setters as items of the
// job data, so both ways of loading convert and store values alike. Neither the nest type's
// sections nor NESTSETUP are read.
int U::PriCreateNestData_NoSpec(std::int16_t position, const char* name, ErrStatus* status) {
    if (name[0] == '\0') {
        Trace("NoName:PriCreateNestData_NoSpec");
        return 1;
    }
    m_sPos = position;
    using R = NestRows;
    // One step of the table: an item to store, or an allocation when row is null.
    struct Step {
        const UnitRow* row;  // null: allocation
        // Index of the entry the item goes to; the second mark uses 1, everything else 0.
        std::int32_t record;
        const char* text;
    };
    // The order matters: the nest record must exist before its items are stored, and the socket
    // array is allocated at step 18, before the socket items that need it.
    const Step steps[] = {
        {nullptr, 0, nullptr},  // 1: the nest record
        {&R::kNestConfig[0], 0, name},
        {&R::kNestConfig[1], 0, "None"},
        {&R::kHeader[0], 0, "1"},
        {&R::kHeader[1], 0, "ZGNSC"},
        {&R::kHeader[2], 0, "QOSA"},
        {&R::kHeader[3], 0, "JAV/JEK"},
        {&R::kHeader[4], 0, "Feeder/Tray"},
        {&R::kMark[0], 0, "1"},
        {&R::kMark[1], 0, "0.0"},
        {&R::kMark[2], 0, "0.0"},
        {&R::kMark[0], 1, "2"},
        {&R::kMark[1], 1, "0.0"},
        {&R::kMark[2], 1, "0.0"},
        {&R::kNozzleID[0], 0, "1"},
        {&R::kNozzleID[1], 0, "0.0"},
        {&R::kNozzleID[2], 0, "0.0"},
        {nullptr, 0, nullptr},  // 18: the socket array
        {&R::kSocketNumber, 0, "1"},
        {&R::kSocket[0], 0, "0.0"},
        {&R::kSocket[1], 0, "0.0"},
        {&R::kSocket[2], 0, "0.0"},
        {&R::kSocket[3], 0, "0.0"},
        {&R::kSocket[4], 0, "Standard"},
        {&R::kSocket[6], 0, "0.0"},
        {&R::kSocket[7], 0, "0.0"},
    };
    CopyText(m_szSocketNum, "1");
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        const Step& s = steps[i];
        // Rows call their setter through the member pointer. Of the two null rows, index 0
        // allocates the nest record and the other the socket array, so a further null row would
        // allocate the sockets again.
        const int ok = s.row != nullptr ? (this->*(s.row->set))(*s.row, ItemRead{s.text, true, s.record}, status)
                       : i == 0         ? PriAlocNstMonoDt(status)
                                        : PriAllocPolyData(status);
        if (!ok) {
            // The number is the table index plus one, in line with the numbers noted in the table:
            // a failed socket allocation at index 17 prints ERR18.
            TracePrintf("ERR%d:PriCreateNestData_NoSpec", i + 1);
            return 0;
        }
    }
    return 1;
}

int U::PriAlocNstMonoDt(ErrStatus* status) {
    // Releases an earlier record and its sockets before the pointer is replaced. Otherwise their
    // memory would be lost, and old sockets could stand beside a new record with another total.
    ClearInsideDataNestIndex(m_sPos);
    m_pNest[m_sPos] = PoolClearedRecords<NestRecord>(1, m_pPrgAlloc);
    if (m_pNest[m_sPos] != nullptr) return 1;
    *status = {kAllocFailed, 0};
    Trace("PriAlocNstMonoDt PrgNG1");
    return 0;
}

int U::PriAllocPolyData(ErrStatus* status) {
    // Without a nest record the total counts as 0.
    const std::int16_t total = Nest() != nullptr ? Nest()->SocketTotal : 0;
    return AllocStationSockets(*this, total, m_pSockets[m_sPos], kAllocFailed, "PriAllocPolyData NoSock", false, status);
}

// Builds the path of one section of the nest type, such as MACHINECONFIG.NESTSPEC.ABC.MARK for the
// type ABC. Answers false when no usable path results, which the callers pass on as a null path.
bool U::PriSpecPath(char* path, std::size_t size, const char* suffix) const {
    const char* spec = Nest()->NestSpecName;
    // The dot separates the parts of a path, so a type name that contains one would address a
    // different section.
    if (spec[0] == '\0' || std::strchr(spec, '.') != nullptr) return false;
    const int n = std::snprintf(path, size, "MACHINECONFIG.NESTSPEC.%s.%s", spec, suffix);
    // snprintf returns the length it needed, so a result of size or more means the path was cut
    // and must not be used.
    return n > 0 && static_cast<std::size_t>(n) < size;
}

// --- NESTCONFIG ------------------------------------------------------------------------------

// The nest's record of NESTCONFIG; positions 2 to 5 may have none.
int U::PriSetNestSpecName(const char* name, std::uint32_t localData, ErrStatus* status) {
    static constexpr StationConfigSteps kSteps{"PriSetNestSpecName", "PriSetNstSpcName2", kMissingNestConfig,
                                              kNoNestConfigRecord, "PriSetNstSpcName2 PrgNG5",
                                              "PriSetNstSpcName2 PrgOK", "PriSetNestSpecName PrgNG3"};
    // The callback decides about a nest without an entry: positions 2 to 5 go on with the status
    // cleared, positions 0 and 1 fail with kNoNestEntry.
    return LoadStationConfig(*this, localData, name, NestRows::kNestConfig, kSteps, status, [&] {
        if (PriOptionalPosition(status)) return 1;
        *status = {kNoNestEntry, 0};
        return ReportPrgNG(kSteps.searchFunc, status);
    });
}

// Besides answering, it clears the status at positions 2 to 5, so that the error of the failed
// search does not stay behind in a successful load. At positions 0 and 1 the status is left for
// the caller to fill.
bool U::PriOptionalPosition(ErrStatus* status) const {
    if (m_sPos < 2) return false;
    *status = {0, 0};
    return true;
}

// --- HEADER, MARK, NOZZLEID ------------------------------------------------------------------

int U::PriSetNestMonoDt(std::uint32_t localData, ErrStatus* status) {
    if (Nest() == nullptr) {
        *status = {kUnitCode, 0};
        Trace("PriSetNestMonoDt PrgNG1");
        return 0;
    }
    // Without job data there is nothing to read; the record stays as it is and the step succeeds.
    if (localData == 0) return 1;
    if (!PriSetNestSpecHeader(localData, status)) {
        Trace("PriSetNestMonoDt PrgNG2");
        return 0;
    }
    // The flag selects the section: true reads MARK, false NOZZLEID.
    if (!PriSetNestEntries(localData, true, status)) {
        Trace("PriSetNestMonoDt PrgNG3");
        return 0;
    }
    if (!PriSetNestEntries(localData, false, status)) {
        Trace("PriSetNestMonoDt PrgNG4");
        return 0;
    }
    return 1;
}

// Positions 2 to 5 may lack the nest type's sections.
int U::PriSetNestSpecHeader(std::uint32_t localData, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetNestSpecHeader";
    char path[kPathSize];
    CUnitSection section(*this, localData, kItemsData, kFunc);
    // The path is built after the section object but before its use; a name that gives no path is
    // handed on as null.
    const bool named = PriSpecPath(path, sizeof path, "HEADER");
    return LoadStationSection(
        section, named ? path : nullptr, status,
        [&] {
            if (PriOptionalPosition(status)) return 1;
            TraceStationType("NestSpecName", Nest()->NestSpecName, m_sPos);
            return section.EvaluateOpen(true, kMissingHeader, status);
        },
        [&] { return ReadStationHeader(section, kFunc, "PriSetNestMonoDt2", NestRows::kHeader, status); });
}

int U::PriSetNestEntries(std::uint32_t localData, bool marks, ErrStatus* status) {
    const EntrySection& e = marks ? kMarks : kNozzleIDs;
    char path[kPathSize];
    const char* specArg[] = {Nest()->NestSpecName};
    CUnitSection section(*this, localData, kListData, e.func);
    const bool named = PriSpecPath(path, sizeof path, e.suffix);
    const auto notOpened = [&] {
        // Tests the optional positions first, since EvaluateOpen would report the missing section.
        return PriOptionalPosition(status) ? 1 : section.EvaluateOpen(true, e.missing, status, 1, specArg);
    };
    return LoadStationSection(section, named ? path : nullptr, status, notOpened, [&] {
        // A section that opens but has no record is judged at every position; the exemption for
        // positions 2 to 5 covers only a section that does not open.
        if (!section.First(status)) return section.EvaluateFirst(true, e.empty, status, 1, specArg);
        // Records beyond the entries of the record are not read.
        std::int16_t read = 0;
        const int answer = WalkStationEntries(section, e.rows, e.entries, &read, status);
        // MarkCount is the upper limit in ChkParamPosMarkIdx, so it takes the number of records
        // read and not the size of the array. The nozzle-ID places keep no such count.
        if (marks) Nest()->MarkCount = read;
        return answer;
    });
}

// --- NEST ------------------------------------------------------------------------------------

int U::PriSetNestSpecData(std::uint32_t localData, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetNestSpecData";
    const std::int16_t total = Nest()->SocketTotal;
    // A position from 2 on that lacked its type sections ends here when its total is still 0. With
    // sockets present, the NEST section is required at every position, so its callback has no
    // exemption.
    if (total <= 0 || m_pSockets[m_sPos] == nullptr) {
        Trace("PriSetNestSpecData NoSock");
        return 1;
    }
    if (localData == 0) return 1;
    static constexpr StationSocketSteps kSteps{kFunc, "PriSetNestSpcDt2", "PriSet1NestRec",
                                               "PriSetNestSpecData PrgNG3", "NestPosIdx", false, true};
    char path[kPathSize];
    const char* specArg[] = {Nest()->NestSpecName, Nest()->NestSpecName};
    CUnitSection section(*this, localData, kListData, kFunc);
    const bool named = PriSpecPath(path, sizeof path, "NEST");
    return LoadStationSection(
        section, named ? path : nullptr, status,
        [&] { return section.EvaluateOpen(true, kMissingNest, status, 1, specArg); },
        [&] {
            return ReadStationSockets(*this, section, total, m_sPos, specArg, kNoSocketRecord, kSocketCount, kSteps,
                                      status, [&] { return PriSet1NestRec(section, status); });
        });
}

// "NESN" is read first: it addresses the socket that the record's other items go to. A number
// that addresses no socket of the nest is reported and the record's other items are not read.
int U::PriSet1NestRec(CUnitSection& section, ErrStatus* status) {
    const UnitRow& numberRow = NestRows::kSocketNumber;
    char value[CUnitSection::kValueSize];
    // A record without the number is passed over with 1, so that the walk can go on to the next.
    if (!section.ReadItem(numberRow.name, value, sizeof value, true, numberRow.code, status)) return 1;
    // Reset before each record: if the number is refused, m_lSocket stays negative, and the items
    // cannot land in the socket of the previous record.
    m_lSocket = -1;
    if (!PriSetSocketNum(numberRow, ItemRead{value, true, 0}, status)) return 0;
    if (m_lSocket < 0) return 1;
    // Rows writes to the socket just addressed; only an answer of 0 stops the walk.
    return section.Rows(NestRows::kSocket, m_lSocket, status) == 0 ? 0 : 1;
}

// --- NESTSETUP -------------------------------------------------------------------------------

int U::PriSetNestSetUpDt(std::uint32_t localData, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetNestSetUpDt";
    std::int32_t module = 0;
    // The module number is fetched before the tests for sockets and job data, so a failure here
    // ends the load even for a nest without sockets.
    if (!GetOwnModuleNumber(&module)) {
        *status = {kNoModuleNumber, 0};
        Trace("PriSetNestSetUpDt PrgNG1");
        return 0;
    }
    TracePrintf("Prg MyModuleNo [%d]", module);
    if (Nest()->SocketTotal <= 0 || m_pSockets[m_sPos] == nullptr) {
        Trace("PriSetNestSetUpDt NoSock");
        return 1;
    }
    if (localData == 0) {
        unittrace::Line(0, "%s PrgOK0", kFunc);
        return 1;
    }
    CUnitSection section(*this, localData, kListData, kFunc, kNestIdRead);
    int answer = 1;
    // The list is optional: when it cannot be walked, OpenList leaves the result for this step in
    // answer.
    if (!section.OpenList("MACHINECONFIG.NESTSETUP", false, 0, status, &answer)) return answer;
    const int walked = PriSetMyNestSetupDt(section, module, status);
    // The walk has put its own name on the section; this sets it back before closing, so that the
    // close is traced under this function.
    section.Name(kFunc);
    if (!walked) {
        // The section is closed on the failure path too, with 0 as the answer.
        section.Close(0, status);
        Trace("PriSetNestSetUpDt PrgNG3");
        return 0;
    }
    return section.Close(1, status);
}

// The records of the own module and this position, while fewer sockets than the total are set.
int U::PriSetMyNestSetupDt(CUnitSection& section, std::int32_t module, ErrStatus* status) {
    static constexpr const char* kFunc = "PriSetMyNestSetupDt";
    section.Name(kFunc);
    const std::int16_t total = Nest()->SocketTotal;
    // taken rises only for records of this position that leave a nozzle in their socket; foreign
    // records and empty sockets do not count. A nest with a total of 0 reads nothing.
    for (std::int16_t taken = 0; taken < total;) {
        char id[kNestIdRead];
        // A record without "NestId" ends the walk, but the nozzles set so far stay and the nest
        // does not fail.
        if (!section.ReadItem("NestId", id, sizeof id, true, kMissingNestId, status)) return 1;
        id[sizeof id - 1] = '\0';
        const std::int32_t nestId = static_cast<std::int32_t>(std::atol(id));
        // The ID is module * 10000 + (position + 1) * 1000 + socket, with the socket counted from
        // 1. 32005 belongs to module 3, position 1 and socket 5, which is index 4 in the array.
        // Records of other modules or positions are skipped.
        if (static_cast<std::int16_t>(nestId / 10000) == static_cast<std::int16_t>(module) &&
            (nestId / 1000) % 10 == m_sPos + 1) {
            const std::int32_t socket = nestId % 1000;
            if (!PriSet1NstSetupRec(section, nestId, status)) return 0;
            char nozzle[kNestNozzleNameSize];
            ErrStatus own{0, 0};
            // Reads the name back to learn whether the record left a nozzle. The local status
            // keeps the expected kNoNozzle away from the caller; any other code is passed on and
            // ends the load.
            if (GetProgNzlNickname(m_sPos, static_cast<std::int16_t>(socket - 1), nozzle, &own)) {
                ++taken;
            } else if (own.ErrCode != kNoNozzle) {
                *status = own;
                Trace("PriSetMyNestSetupDt PrgNG7");
                return 0;
            }
        }
        // The end of the list and a failed move both leave the loop, and the walk still answers 1.
        if (section.Next(status) != CUnitSection::Move::Moved) break;
    }
    return 1;
}

int U::PriSet1NstSetupRec(CUnitSection& section, std::int32_t nestId, ErrStatus* status) {
    const std::int32_t socket = nestId % 1000;
    // The range is 1 to SocketTotal because the ID counts from 1; the rejected number is reported
    // as text, and this method itself still answers 1.
    if (socket < 1 || socket > Nest()->SocketTotal) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(socket));
        const char* args[] = {text};
        Trace("PriSet1NstSetupRec PrgNG1");
        *status = {kSetupSocketRange, 0};
        ReportCheckError(1, args, status);
        return 1;
    }
    char name[kNozzleRead + 1];
    if (!section.Read("NCFNAME", name, kNozzleRead, status)) {
        const std::uint32_t s = LowByte(status);
        // A missing item or record is normal for a socket that has no nozzle and goes unreported.
        // Other read errors are reported, but the status is cleared in both cases and the socket
        // just stays without a new nozzle.
        if (s != jobstatus::kNoItem && s != jobstatus::kNoRecords) {
            SetJobApiError("ZibJobLocalGetItemValue", __LINE__, status);
            ReportCheckError(0, nullptr, status);
        }
        *status = {0, 0};
        return 1;
    }
    // A name of the full 16 characters may come without a terminator, so one is set in the extra
    // byte.
    name[kNozzleRead] = '\0';
    TracePrintf("NestID:[%ld]", static_cast<long>(nestId));
    TracePrintf("NCFNAME:[%s]", name);
    // The word "empty", in any case, marks a socket without a nozzle and must not be stored as a
    // name.
    if (strcasecmp(name, "empty") == 0) return 1;
    // The record index counts from 0, so socket 1 of the ID goes to index 0.
    return PriSetItem(NestRows::kNozzle, ItemRead{name, true, socket - 1}, status);
}

// --- Clearing --------------------------------------------------------------------------------

void U::ClearInsideData(std::int16_t) {
    for (std::int16_t pos = 0; pos < kNestPositions; ++pos) {
        PoolFree(m_pNest[pos], m_pPrgAlloc);
        PoolFree(m_pSockets[pos], m_pPrgAlloc);
        // The null pointers matter as much as the release: the getters and checks take a null
        // record to mean that the position has no nest.
        m_pNest[pos] = nullptr;
        m_pSockets[pos] = nullptr;
    }
    Trace("ClearInsideData PrgOK");
}

// Clears a single position, before its record is allocated again or to drop an unknown partner. A
// position outside the nests is ignored without a trace.
void U::ClearInsideDataNestIndex(std::int16_t position) {
    if (position < 0 || position >= kNestPositions) return;
    TracePrintf("ClearInsideDataNestIndex %d", position);
    // Record and sockets go together, since the length of the socket array is known only from
    // SocketTotal in the record.
    PoolFree(m_pNest[position], m_pPrgAlloc);
    PoolFree(m_pSockets[position], m_pPrgAlloc);
    m_pNest[position] = nullptr;
    m_pSockets[position] = nullptr;
}
