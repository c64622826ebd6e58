// The special units of the feeder set-up: the named FEEDERSETUP records, and what their
// FEEDERAVAIL records make of them (reject conveyors, glue trial and glue check units, flux
// units, the LCR check unit and the feeder kinds of the recognition code), each kept in its own
// table. A full table refuses the entry; the tables whose size the machine limits report it.
#include "Common/TextHelpers.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "jobimage/JobStatus.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/TextCopy.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr std::uint32_t kNoAvailRecord = kMsg570C;
constexpr std::uint32_t kTooManyRejectUnits = kMsg571A;
constexpr std::uint32_t kTooManyGlueUnits = kMsg571F;
constexpr std::uint32_t kTooManyLcrUnits = kMsg5733;
constexpr std::uint32_t kItemBuffer = CUnitSection::kMaxValueSize;
constexpr const char* kGlueTrialCode = "PALUK";
constexpr std::int32_t kNamedUnitCode = 255;  // the recognition code of a unit found by its name
constexpr std::int32_t kLastFluxSlot = 45;    // flux units remembered by slot code stand on slots 1 to 45
constexpr const char* kGlueCheckCode = "PAROK";

// The four reject parts conveyors: "PUF" and the rest of the name, any case.
constexpr const char* kRejectConveyors[] = {"SA-Conveyor-S", "MA-Conveyor-M", "LA-Conveyor-L", "NA-Conveyor-L1.5"};

bool StartsNoCase(const char* text, const char* prefix) {
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

template <class Table>
bool HasKey(const Table& table, std::int32_t feederId, std::int32_t unitPosId) {
    for (std::int32_t i = 0; i < table.count; ++i)
        if (table.entry[i].feederId == feederId && table.entry[i].unitPosId == unitPosId) return true;
    return false;
}


}  // namespace

void SplitRecogCode(const char* value, char* kindText, std::int32_t* code) {
    const char* underscore = std::strchr(value, '_');
    if (value[0] == '\0') {
        kindText[0] = '\0';
        *code = 255;
        return;
    }
    const std::size_t length = underscore != nullptr ? static_cast<std::size_t>(underscore - value) : std::strlen(value);
    std::snprintf(kindText, kFeederNameSize, "%.*s", static_cast<int>(length), value);
    *code = underscore != nullptr ? static_cast<std::int32_t>(std::strtol(underscore + 1, nullptr, 16)) : 0;
}

// --- The tables ------------------------------------------------------------------------------

void CUnitCoreFeederData::PriReportCount(const char* func, const char* what, std::uint32_t code, std::int32_t count,
                                         ErrStatus* status) const {
    TracePrintf("!!!!! %s", func);
    Trace(what);
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    const char* args[] = {text};
    *status = {code, 0};
    ReportCheckError(1, args, status);
}

void CUnitCoreFeederData::PriAddFeederUnit(const Position& pos, const char* name) {
    if (SingleInstanceExists()) return;
    for (std::int32_t i = 0; i < m_FeederUnits.count; ++i) {
        const FeederUnitTable::Entry& e = m_FeederUnits.entry[i];
        if (e.feederId == pos.feederId && e.unitPosId == pos.unitPosId && e.subSlot == pos.subSlot) return;
    }
    // More named records than the module has units: the rest are not special units.
    if (m_FeederUnits.count >= kUnitTableSize) return;
    FeederUnitTable::Entry& e = m_FeederUnits.entry[m_FeederUnits.count++];
    e = {pos.feederId, pos.unitPosId, pos.subSlot, {}};
    CopyText(e.name, name);
}

void CUnitCoreFeederData::PriSetNGPRejectUnitInfo(std::int32_t feederId, std::int32_t unitPosId, std::int32_t kind,
                                                  ErrStatus* status) {
    if (HasKey(m_NGPReject, feederId, unitPosId)) return;
    if (m_NGPReject.count >= kSmallUnitTableSize)
        return PriReportCount("PriSetNGPRejectUnitInfo", "Too many NGPRejectUnit ", kTooManyRejectUnits,
                              m_NGPReject.count + 1, status);
    m_NGPReject.entry[m_NGPReject.count++] = {kind, feederId, unitPosId};
}

// Kind 0 (glue trial) is taken only into an empty table; kind 1 (glue check) while the table has room.
void CUnitCoreFeederData::PriSetGlueUnitInfo(std::int32_t feederId, std::int32_t unitPosId, std::int32_t kind,
                                             ErrStatus* status) {
    if (HasKey(m_GlueUnits, feederId, unitPosId)) return;
    const bool full = kind == 0 ? m_GlueUnits.count != 0 : m_GlueUnits.count >= kSmallUnitTableSize;
    if (full)
        return PriReportCount(kind == 0 ? "PriSetGlueTrialUnitInfo" : "PriSetGlueCheckUnitInfo",
                              kind == 0 ? "Too many GlueTrialUnit " : "Too many GlueCheckUnit ", kTooManyGlueUnits,
                              m_GlueUnits.count + 1, status);
    GlueTrialUnitTable::Entry& e = m_GlueUnits.entry[m_GlueUnits.count++];
    e = {kind, feederId, unitPosId, {}};
    CopyText(e.unitCode, kind == 0 ? kGlueTrialCode : kGlueCheckCode);
}

// A sixteenth flux unit is refused: the unit's own code with the would-be count as sub-code.
void CUnitCoreFeederData::PriSetFluxUnitInfo(std::int32_t feederId, std::int32_t unitPosId, const char* name,
                                             std::int32_t code, ErrStatus* status) {
    if (HasKey(m_FluxUnits, feederId, unitPosId)) return;
    if (m_FluxUnits.count >= kSmallUnitTableSize) {
        Trace("!!!!! PriSetFluxUnitInfo");
        Trace("Too many FluxUnit ");
        *status = {kErrBase, static_cast<std::uint32_t>(m_FluxUnits.count + 1)};
        ReportCheckError(0, nullptr, status);
        return;
    }
    TraceStrL3("PriSetFluxUnitInfo", m_FluxUnits.count, feederId, unitPosId);
    FluxUnitTable::Entry& e = m_FluxUnits.entry[m_FluxUnits.count++];
    e = {feederId, unitPosId, {}, code};
    CopyText(e.name, name);
}

// A feeder named "FluxUnit..." on a slot of the module, remembered once by its slot code; the
// count goes on beyond the entries the table holds, so the placement check sees the true count.
void CUnitCoreFeederData::PriRememberFluxUnit(const Position& pos, const char* name) {
    if (!StartsNoCase(name, "FluxUnit") || FeederSlot(pos.feederId) > kLastFluxSlot) return;
    const std::int32_t slotCode = pos.feederId % 10000;
    for (std::int32_t i = 0; i < m_FluxUnits.Stored(); ++i)
        if (m_FluxUnits.entry[i].feederId % 10000 == slotCode) return;
    if (m_FluxUnits.count < kSmallUnitTableSize) {
        FluxUnitTable::Entry& e = m_FluxUnits.entry[m_FluxUnits.count];
        e = {pos.feederId, pos.unitPosId, {}, kNamedUnitCode};
        CopyText(e.name, name);
    }
    ++m_FluxUnits.count;
}

void CUnitCoreFeederData::PriSetLCRCheckUnitInfo(std::int32_t feederId, std::int32_t unitPosId, const char* name,
                                                 ErrStatus* status) {
    if (m_LcrCheckUnit.count > 0 && m_LcrCheckUnit.feederId == feederId && m_LcrCheckUnit.unitPosId == unitPosId)
        return;
    if (m_LcrCheckUnit.count > 0)
        return PriReportCount("PriSetLCRCheckUnitInfo", "Too many LCRCheckUnit ", kTooManyLcrUnits,
                              m_LcrCheckUnit.count + 1, status);
    m_LcrCheckUnit = {1, feederId, unitPosId, {}};
    CopyText(m_LcrCheckUnit.name, name);
    Trace("LCRCheckUnitInfo");
    TraceStrL1("- TotalNum", m_LcrCheckUnit.count);
    TraceStrL1("- FeederID", feederId);
    TraceStrL1("- UnitPosID", unitPosId);
}

void CUnitCoreFeederData::PriSetPosEntry(FeederPosTable& table, const char* func, std::int32_t feederId,
                                         std::int32_t unitPosId) {
    if (HasKey(table, feederId, unitPosId) || table.count >= kUnitTableSize) return;
    TraceStrL3(func, table.count, feederId, unitPosId);
    table.entry[table.count++] = {feederId, unitPosId};
}

void CUnitCoreFeederData::PriSetKindEntry(FeederKindTable& table, const char* func, std::int32_t feederId,
                                          std::int32_t unitPosId, std::int32_t kind) {
    if (HasKey(table, feederId, unitPosId) || table.count >= kUnitTableSize) return;
    TraceStrL3(func, table.count, feederId, unitPosId);
    table.entry[table.count++] = {feederId, unitPosId, kind};
}

// --- Recognition -----------------------------------------------------------------------------

void CUnitCoreFeederData::PriRecogniseUnit(const FeederUnitTable::Entry& unit, const char* style, char* kindText,
                                           std::int32_t* code, ErrStatus* status) {
    if (StartsNoCase(style, "LCR")) PriSetLCRCheckUnitInfo(unit.feederId, unit.unitPosId, unit.name, status);
    if (SingleInstanceExists()) return;
    const std::int32_t id = unit.feederId, pos = unit.unitPosId;
    // Units by name stand on a slot of the module itself.
    if (!IsTrayPosition(id) && pos == 0) {
        bool found = false;
        if (StartsNoCase(unit.name, "PUF")) {
            for (std::int32_t kind = 0; kind < 4 && !found; ++kind) {
                if (strcasecmp(unit.name + 3, kRejectConveyors[kind]) != 0) continue;
                PriSetNGPRejectUnitInfo(id, pos, kind, status);
                found = true;
            }
        }
        if (!found && std::strncmp(unit.name, kGlueTrialCode, 4) == 0) {
            Trace("Found Glue Trial Unit. Its name is");
            Trace(unit.name);
            PriSetGlueUnitInfo(id, pos, 0, status);
        } else if (!found && StartsNoCase(unit.name, "FluxUnit")) {
            Trace("Found FLUX Unit. Its name is");
            Trace(unit.name);
            std::snprintf(kindText, kFeederNameSize, "%s", "FLUXUNIT");
            *code = kNamedUnitCode;
        }
    }
    if (StartsNoCase(kindText, "FLUXUNIT") && !wox::Profile().fluxUnitSlots0019)
        PriSetFluxUnitInfo(id, pos, unit.name, *code, status);
    if (StartsNoCase(kindText, "STICK") && *code == 41) PriSetPosEntry(m_BeltStick, "PriSetBeltStickInfo", id, pos);
    if (StartsNoCase(kindText, "BULK") && *code == 20) PriSetKindEntry(m_Segment, "PriSetSegmentInfo", id, pos, 20);
    if (StartsNoCase(kindText, "PRUG") && *code == 29) PriSetKindEntry(m_Prug, "PriSetPrugInfo", id, pos, 29);
    if (StartsNoCase(kindText, "SOLD") && *code == 101)
        PriSetPosEntry(m_SolderBall, "PriSetSolderBallFeederInfo", id, pos);
    if (StartsNoCase(kindText, "GCU") && *code == 132) PriSetGlueUnitInfo(id, pos, 1, status);
    if (StartsNoCase(kindText, "PUJ") && *code == 176) PriSetKindEntry(m_BulkCase, "PriSetBCSUInfo", id, pos, 176);
    if (StartsNoCase(kindText, "PUNEL") && *code == 180) PriSetPosEntry(m_VAFeeder, "PriSetVAFeederInfo", id, pos);
}


int CUnitCoreFeederData::PriFdrAvailDt3(CUnitSection& section, ErrStatus* status) {
    section.Name("PriFdrAvailDt3");
    if (!section.First(status)) return section.EvaluateFirst(true, kNoAvailRecord, status);
    for (std::int32_t i = 0; i < m_FeederUnits.count; ++i) {
        const FeederUnitTable::Entry& unit = m_FeederUnits.entry[i];
        if (unit.name[0] == '\0') continue;
        // From the current record to the one of the unit's name; the walk starts again at the first.
        bool unread = false;  // a failed read is reported and ends the pass; loading goes on
        const int walked = section.Walk(INT32_MAX, status, [&](std::int32_t) {
            bool failed = false;
            if (!PriIsSameFeederName(section, unit.name, &failed, status)) {
                if (!failed) return CUnitSection::kDone;
                Trace("PriFdrAvailDt3 PrgNG2");
                return CUnitSection::kFailed;
            }
            char value[kItemBuffer], style[kItemBuffer], kindText[kFeederNameSize];
            std::int32_t code = 255;
            if (!section.ReadItem("FdrRecogCode", value, sizeof value, false, 0, status)) {
                Trace("PriFdrAvailDt3 API_NG");
                unread = true;
                return CUnitSection::kStop;
            }
            if (!section.ReadItem("FdrAvailStyle", style, sizeof style, false, 0, status)) {
                Trace("PriFdrAvailDt3 API_NG2");
                unread = true;
                return CUnitSection::kStop;
            }
            SplitRecogCode(value, kindText, &code);
            PriRecogniseUnit(unit, style, kindText, &code, status);
            return CUnitSection::kStop;
        });
        if (walked == CUnitSection::kFailed) return 0;
        if (walked == CUnitSection::kLeft || unread) return 1;
        if (walked == CUnitSection::kEnd) TraceStrL1("NoData:PriFdrAvailDt3", i);
        if (!PriRewind(section, status)) return 1;
    }
    Trace("PriFdrAvailDt3 PrgOK");
    return 1;
}

// A belt stick feeder is kept when a feeder stands within two positions of it (same unit
// position, sub-slot 0); it is kept under its own FeederID.
void CUnitCoreFeederData::PriCorrectBeltStickInfo() {
    const FeederPosTable found = m_BeltStick;
    m_BeltStick = {};
    for (std::int32_t i = 0; i < found.count; ++i) {
        const FeederPosTable::Entry& e = found.entry[i];
        for (std::int32_t d = -2; d <= 2; ++d) {
            bool near = false;
            for (std::int16_t n = 0; n < m_sFeederCount && !near; ++n) {
                const FeederRecord& r = m_pRecords[n];
                near = r.FeederID == e.feederId + d && r.UnitPosID == e.unitPosId && r.SubSlot == 0;
            }
            if (!near) continue;
            PriSetPosEntry(m_BeltStick, "PriSetBeltStickInfo", e.feederId, e.unitPosId);
            break;
        }
    }
}
