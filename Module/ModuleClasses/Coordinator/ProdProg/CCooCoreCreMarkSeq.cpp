// The mark part of the sequence loader: mark sequences and the module's mark order, backup pins,
// the marks' use flags, item checks and name counts, reference-mark indexes and arrangement, the
// Mark blocks of the BS, L, G and F marks, the mark groups and the label placements.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreSeqData.h"

#include "Adapters/ServiceAdapters.h"
#include "JobAccess/JobAccessByMode.h"
#include "jobimage/JobStatus.h"
#include "ModuleClasses/Unit/ProdProg/BackupPin/CUnitCoreBackupPinSeq.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/GlueSeq/CUnitCoreGlueSeq.h"
#include "ModuleClasses/Unit/ProdProg/IspSeq/CUnitCoreIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleCheckServices.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/Shared/CDupSeqBoardInfo.h"
#include "ModuleClasses/Unit/ProdProg/SolderIspSeq/CUnitCoreSolderIspSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkGroupSeq/CUnitCoreMarkGroupSeq.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// This is -1 seen as unsigned: the getters leave -1 in an empty reference slot, and the
// arrangement check compares the slot in its unsigned form.
constexpr std::uint16_t kNoMark = 0xFFFF;
// First status word of an arrangement that cannot correct positions; the second word holds the
// mark count and the verdict.
constexpr std::uint32_t kArrangeCode = kMsg213F;

// The trailing dot lets the callers append a name directly: side 0 with model M1 becomes
// COORDINATE.TOP.M1.MARK for the mark order.
std::string Side(std::uint16_t side) { return side == 0 ? "COORDINATE.TOP." : "COORDINATE.BOTTOM."; }
// A std::string must not be built from a null pointer, so a missing model name becomes empty text.
std::string Model(const char* model) { return model != nullptr ? model : ""; }

// Always answers 0, so a failing step can trace and return in one statement.
int Fail(const char* func, const char* label) {
    TracePrintf("%s %s", func, label);
    return 0;
}

// The arrangement verdict of the reference marks in the slots: 2 (marks that coincide) or 3 (on
// one line) when they cannot correct the positions, else 0. Slots without a mark keep (0, 0).
int ArrangeVerdict(int count, const double* x, const double* y) {
    // The count only picks the check; the positions stay in their slots and are not packed
    // together. Counts of 0 and 1 have nothing to compare and give 0.
    switch (count) {
        case 2: return CheckMarkArrange2(x, y);
        case 3: return CheckMarkArrange3(x, y);
        case 4: return CheckMarkArrange4(x, y);
        default: return 0;
    }
}

// The four reference marks of a record as one key, the first in the high bits.
std::uint64_t MarksKey(const std::int16_t (&m)[4]) {
    std::uint64_t key = 0;
    // The cast to 16 bits keeps a -1 from spreading its sign over the marks already shifted up.
    // Marks 1, 2, -1, -1 give 0x00010002FFFFFFFF.
    for (const std::int16_t mark : m) key = key << 16 | static_cast<std::uint16_t>(mark);
    return key;
}

// The keys of the marks that passed the arrangement check: an open-addressed set that grows by
// doubling (a run names few sets of marks; every key may occur, so a slot's use is kept apart).
class PassedMarks {
public:
    bool Has(std::uint64_t key) const {
        // An empty table has no slot to look at, and SlotOf would compute its mask from a size of
        // 0.
        if (m_keys.empty()) return false;
        const std::size_t at = SlotOf(key);
        // SlotOf ends either on the key's own slot or on a free one, so the use byte alone answers
        // the question.
        return m_used[at] != 0;
    }
    void Add(std::uint64_t key) {
        // Keeps the table at most half full, which guarantees SlotOf a free slot to stop at. The
        // first key makes a table of 16; the ninth, with 18 over 16, makes it 32.
        if (2 * (m_count + 1) > m_keys.size()) Grow();
        const std::size_t at = SlotOf(key);
        if (m_used[at] != 0) return;
        m_keys[at] = key;
        m_used[at] = 1;
        ++m_count;
    }

private:
    std::size_t SlotOf(std::uint64_t key) const {
        // The mask works as a modulo only because the size is a power of two: 16 at first, then
        // doubled.
        const std::size_t mask = m_keys.size() - 1;
        // The low bits of a product depend only on the low bits of the key, that is on its last
        // mark, so the slot is taken from bit 32 upwards. A collision moves on to the next slot
        // and wraps at the end.
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (m_used[at] != 0 && m_keys[at] != key) at = (at + 1) & mask;
        return at;
    }
    void Grow() {
        // The keys are copied out first because assign wipes the table, and their slots change
        // with the new mask.
        std::vector<std::uint64_t> keys;
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (m_used[i] != 0) keys.push_back(m_keys[i]);
        const std::size_t size = m_keys.empty() ? 16 : 2 * m_keys.size();
        m_keys.assign(size, 0);
        m_used.assign(size, 0);
        // Add counts the keys again as they go back in. They fill at most a quarter of a doubled
        // table, so Add cannot call Grow from here.
        m_count = 0;
        for (const std::uint64_t key : keys) Add(key);
    }

    // Both vectors have the same size and share their indexes; m_keys[i] means something only
    // where m_used[i] is 1. Key 0 is a real key, four times mark 0.
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint8_t> m_used;
    std::size_t m_count = 0;
};

}  // namespace

// --- The block reads of the mark part ------------------------------------------------------------

int CCooCoreCreSeqData::PriReadCoordinate(const char* func, std::uint32_t job, const char* section,
                                          std::uint32_t missing, std::uint32_t read, std::uint32_t local,
                                          std::uint32_t close, const BlockLoader& loader, ErrStatus* status) {
    // The common path for the Coordinate sections. It answers 0 only when the loader failed; an
    // absent block answers 1 as a loaded one does, so a caller that must tell them apart has to
    // note in its loader that it ran.
    TracePrintf("%s Start", func);
    const BlockStep step{func, 9, "Coordinate", section, missing, read, local, close};
    const BlockResult r = ReadJobBlock(*this, job, step, loader, status);
    if (r == BlockResult::kLoaderFailed) return Fail(func, "PrgNG");
    TracePrintf(r == BlockResult::kAbsent ? "%s PrgOK0" : "%s End", func);
    return 1;
}

int CCooCoreCreSeqData::PriDupMarkSeqAndOrderData(std::uint32_t job, std::uint16_t side, const char* modelName,
                                                  ErrStatus* status) {
    // The list is shared by all passes of this call and is freed on each way out.
    const auto list = std::make_unique<DupMarkSeqIdList>();
    InitDupMarkSeqIdList(list.get());
    const std::string order = Side(side) + Model(modelName) + ".MARK";
    const std::string marks = Side(side) + "MARK";
    using Pass = int (CUnitCoreMarkSeq::*)(std::uint32_t, DupMarkSeqIdList&, ErrStatus*);
    // 1 when the pass ran; a block or local data that cannot be had ends the reader (read = false).
    bool read = false;
    // Runs one step of the mark unit over a section with the shared list. The flag read is cleared
    // first and set inside the loader, so it tells whether the block was really opened.
    const auto pass = [&](const char* func, const std::string& section, Pass op) {
        read = false;
        return PriReadCoordinate(func, job, section.c_str(), 0, kMsg212B, kMsg212C, kMsg212D, [&](std::uint32_t local) {
            read = true;
            return (m_pMarks->*op)(local, *list, status);
        }, status);
    };
    // Each order pass lists the next 1000 ids or completes the list; a list never completed ends
    // the reader after as many passes as the list holds ids.
    for (int passes = 0; list->completionFlag == 0; ++passes) {
        // Ends a run in which no pass ever sets the completion flag, which would otherwise read
        // the job for ever.
        if (passes >= DupMarkSeqIdList::kMaxIds) return Fail("PriDupMarkSeqAndOrderData", "PrgNG passes");
        if (!pass("MarkSeq&OrderData", order, &CUnitCoreMarkSeq::DupSeqCntMarkOrderData)) return 0;
        // Without the order block there are no marks to create, so the reader ends as done and the
        // creating pass below is skipped.
        if (!read) return 1;
        // Works on the ids the order pass has just listed, so the two passes have to stay in this
        // order.
        if (!pass("MarkSeqData", marks, &CUnitCoreMarkSeq::DupSeqCountMarkSeqData)) return 0;
        if (!read) return 1;
        if (list->completionFlag != 0) {
            Trace("DupSeqCountMarkSeqData OK");
        } else {
            Trace("DupSeqCountMarkSeqDataContinue");
            // Makes room for the next batch of ids. A completed list is not cleared, because the
            // creating pass after the loop still needs it.
            list->passFlag = 0;
            ClearDupMarkSeqIdList(list.get());
        }
    }
    // Reads the order section once more, now with the completed list, to create the mark data.
    if (!pass("MarkSeq&OrderData", order, &CUnitCoreMarkSeq::DuplicateSeqCreateMarkData)) return 0;
    Trace("DuplicateMarkSeq&OrderData END");
    return 1;
}

// Answers 0 for an area with sequences of its own. Otherwise the answer is 1, unless this is
// module 1 with a head and not paired; then local-mark state 1 gives mode 3, state 2 gives mode 2
// and any other state 1.
int CCooCoreCreSeqData::PriGetMarkUseMode(int anySeq, std::int32_t paired) {
    if (anySeq != 0) return 0;
    std::int32_t module = 0;
    GetModuleNumberWrapper(&module);
    std::int16_t head = 0;
    // A head type that cannot be read only leads to mode 1; its error stays in this local status
    // and does not reach the caller.
    ErrStatus own{0, 0};
    if (module != 1 || !m_pModule->GetProgHeadType1(&head, &own) || head == 0 || paired == 1) return 1;
    const std::int32_t state = m_pMarks->GetLMarkExistState();
    return state == 1 ? 3 : state == 2 ? 2 : 1;
}

// --- PriMarkSeq ----------------------------------------------------------------------------------

int CCooCoreCreSeqData::PriMarkSeq(std::uint32_t job, std::uint16_t side, const char* modelName, int anySeq,
                                   std::int32_t paired, ErrStatus* status) {
    // The order of the steps matters: marks are loaded first, then the mode is chosen from them,
    // then pins, use flags and reference indexes follow, and the checks and Mark blocks come last.
    Trace("PriMarkSeq START");
    const char* f = "PriMarkSeq";
    const auto read = [&](const char* func, const std::string& section, const BlockLoader& loader) {
        return PriReadCoordinate(func, job, section.c_str(), 0, kMsg212B, kMsg212C, kMsg212D, loader, status);
    };
    const bool temporary = wox::Profile().temporaryMarks;
    if (temporary) {
        // The older builds read the marks into the temporary-mark unit, which hands the used ones
        // on with their use flags set.
        if (!PriTmpMarkSeq(job, side, modelName, status)) return Fail("CreateSeqData", "PrgNG5");
        if (!m_pMarks->CreateMarkSeq(0, status)) return Fail("CreateSeqData", "PrgNG6");
    } else if (m_pModule->GetDupSeqFlag() != 0) {
        if (!PriDupMarkSeqAndOrderData(job, side, modelName, status)) return Fail(f, "PrgNG1_Dup");
    } else if (!PriMarkSeqAndOrderData(job, side, modelName, status)) {
        return Fail(f, "PrgNG1");
    }
    // The temporary-mark path skips this part, and PriSetUseFlag further down too, because its
    // marks arrive with their flags set.
    if (!temporary) {
        char priority[8];
        std::int32_t module = 0;
        GetModuleNumberWrapper(&module);
        // The section name takes two digits, so module 3 reads MARK03 and module 112 reads MARK12.
        // The mark unit still gets the full module number.
        std::snprintf(priority, sizeof priority, "%02d", static_cast<int>(module % 100));
        if (!read("PriorityOrderData", Side(side) + Model(modelName) + ".MARK" + priority,
                  [&](std::uint32_t local) { return m_pMarks->SetPriorityMarkData(local, module, status); }))
            return Fail(f, "PrgNG1-2");
        if (!PriSetMarkSeqData(job, side, status)) return Fail(f, "PrgNG2");
    }
    // Cannot be asked earlier: modes 2 and 3 depend on the local-mark state of the marks just
    // loaded.
    const int mode = PriGetMarkUseMode(anySeq, paired);
    TraceStrL1("MarkUseMode", mode);
    // This way out leaves backup pins, use flags, reference indexes, checks and Mark blocks
    // undone. It needs paired to be exactly 0.
    if (wox::Profile().noSeqMarkStepLMarkCount && mode == 1 && paired == 0) {
        // An area without sequences of its own counts its local marks and builds no mark data.
        if (!GetLMarkSeqNum(job, side, modelName, status)) return 0;
        Trace("PriMarkSeq PrgOK1");
        return 1;
    }
    // This step and PriSetMarkBlocks trace their own labels, so their failures are passed on
    // without another one.
    if (!PriBackupPinData(job, side, modelName, status)) return 0;
    if (!temporary && !PriSetUseFlag(job, side, modelName, mode, status)) return Fail(f, "PrgNG3");
    if (!PriRefMrkIndex(status)) return Fail(f, "PrgNG4");
    // Marks that cannot correct a position are reported in the status and the trace but still
    // answer 1. The load stops here only when a mark's position cannot be read.
    if (!PriCheckFMarkArrange(status)) return Fail(f, "PrgNG5");
    if (!PriCheckMarkTypeArrange("FfY", 3, status)) return Fail(f, "PrgNG6");
    if (!PriCheckMarkTypeArrange("Nn", 2, status)) return Fail(f, "PrgNG11");
    if (!PriSetMarkBlocks(job, mode, status)) return 0;
    Trace("PriMarkSeq END");
    return 1;
}

int CCooCoreCreSeqData::PriMarkSeqAndOrderData(std::uint32_t job, std::uint16_t side, const char* modelName,
                                               ErrStatus* status) {
    // The order section carries the model name, so each machine model has its own order.
    const std::string path = Side(side) + Model(modelName) + ".MARK";
    return PriReadCoordinate("MarkSeq&OrderData", job, path.c_str(), 0, kMsg212B, kMsg212C, kMsg212D,
                             [&](std::uint32_t local) { return m_pMarks->CreateMarkData(local, status, path.c_str()); },
                             status);
}

int CCooCoreCreSeqData::PriSetMarkSeqData(std::uint32_t job, std::uint16_t side, ErrStatus* status) {
    // The mark section has no model name: the marks belong to the side, and the order section of
    // the model refers to them.
    const std::string path = Side(side) + "MARK";
    return PriReadCoordinate("PriSetMarkSeqData", job, path.c_str(), 0, kMsg212B, kMsg212C, kMsg212D,
                             [&](std::uint32_t local) { return m_pMarks->SetMarkSeqData(local, status, path.c_str()); },
                             status);
}

int CCooCoreCreSeqData::PriBackupPinData(std::uint32_t job, std::uint16_t side, const char* modelName,
                                         ErrStatus* status) {
    const char* f = "PriMarkSeq";
    std::int16_t autoPins = 0;
    if (!m_pModule->GetProgUseAutoBackupPin(&autoPins, status)) return Fail(f, "PrgNG12");
    // With automatic pins the pin sequence is created and ordered; without them the pin section is
    // only checked against the unit.
    if (autoPins != 0) {
        if (!PriBackupPinSeq(job, side, modelName, status)) return Fail(f, "PrgNG12-1");
    } else if (!PriReadCoordinate("PriCheckBackupPinSeq", job, (Side(side) + "BACKUPPIN").c_str(), 0, kMsg2140, kMsg2141,
                                  kMsg2142, [&](std::uint32_t local) {
                                      // Two neighbouring core indexes share one pin index: 0 and 1
                                      // give 0, 2 and 3 give 1.
                                      return m_pPins->CheckBackupPinSeq(Index() / 2, local, status);
                                  },
                                  status)) {
        return Fail(f, "PrgNG12-2");
    }
    return 1;
}

int CCooCoreCreSeqData::PriBackupPinSeq(std::uint32_t job, std::uint16_t side, const char* modelName,
                                        ErrStatus* status) {
    // Two stages: the pins come from the side's section, their insert order from the model's. The
    // second needs pins to attach the order to.
    if (!PriReadCoordinate("PriCreateBackupPinSeq", job, (Side(side) + "BACKUPPIN").c_str(), 0, kMsg2140, kMsg2141, kMsg2142,
                           [&](std::uint32_t local) { return m_pPins->CreateBackupPinSeq(Index() / 2, local, status); },
                           status))
        return 0;
    std::uint16_t pins = 0;
    if (!m_pPins->GetProgBackupPinSeqCnt(&pins, status)) return 0;
    // Without pins the order section is not asked for, and the status is emptied so that nothing
    // from the count remains in it.
    if (pins == 0) {
        *status = {0, 0};
        Trace("PriAddBackupPinOrderData PrgOK0");
        return 1;
    }
    // Unlike the other Coordinate reads of the mark part, this one passes a message for a missing
    // block: pins exist by now, so an order is expected.
    return PriReadCoordinate("PriAddBackupPinOrderData", job, (Side(side) + Model(modelName) + ".BACKUPPIN").c_str(),
                             kMsg2146, kMsg2143, kMsg2144, kMsg2145,
                             [&](std::uint32_t local) { return m_pPins->AddInsertOrder(Index() / 2, local, status); },
                             status);
}

int CCooCoreCreSeqData::PriSetUseFlag(std::uint32_t job, std::uint16_t side, const char* modelName, int mode,
                                      ErrStatus* status) {
    Trace("PriSetUseFlag START");
    TraceStrL1("SetUseFlagByPlace", mode);
    if (!m_pMarks->SetUseFlagByPlace(mode, status)) return Fail("PriSetUseFlag", "ERR1");
    if (!m_pMarks->SetUseFlagByInspection(status)) return Fail("PriSetUseFlag", "ERR2_isp");
    // Modes 2 and 3 leave out the glue and partner flags; PriSetMarkBlocks leaves out the glue
    // marks for the same two modes.
    if (mode != 2 && mode != 3) {
        if (!m_pMarks->SetUseFlagByGlue(status) || !PriSetUseFlagByPair(job, side, modelName, status))
            return Fail("PriSetUseFlag", "ERR2");
    }
    if (!m_pMarks->SetUseFlagBySldIsp(status)) return Fail("PriSetUseFlag", "ERR2_sldisp");
    // These three steps come after placements, inspections, glue, partner and solder inspection
    // have set their flags, and the mode is handed on to the last two.
    m_pMarks->SetLFUseFlagByMark();
    m_pMarks->SetFirstPassForcedUseFMark(mode);
    if (!m_pMarks->SetUseFlagByMark(mode, status)) return Fail("PriSetUseFlag", "ERR2");
    Trace("PriSetUseFlag END");
    return 1;
}

int CCooCoreCreSeqData::PriSetUseFlagByPair(std::uint32_t job, std::uint16_t side, const char* modelName,
                                            ErrStatus* status) {
    // Ties the general partner walk to the mark unit by giving it that unit's test for complete
    // flags and its loader.
    return PriSetUseFlagByPairOf(
        job, side, modelName, [&] { return m_pMarks->IsAllUseFlagSet(); },
        [&](std::uint32_t local) { return m_pMarks->SetUseFlagByPair(local, status); }, status);
}

int CCooCoreCreSeqData::PriSetUseFlagByPairOf(std::uint32_t job, std::uint16_t side, const char* modelName,
                                              const std::function<int()>& allUsed, const Loader& byPair,
                                              ErrStatus* status) {
    // The test and the loader come in as callables, so the walk itself knows nothing of the unit
    // whose flags it sets.
    if (!m_pModule->IsPairProduction()) {
        Trace("PriSetUseFlagByPair NotPair");
        return 1;
    }
    // With every flag set the partner cannot add one, so the job is not searched.
    if (allUsed() != 0) {
        Trace("All UseFlags have already set.");
        Trace("PriSetUseFlagByPair End");
        return 1;
    }
    std::int32_t partner = 0;
    // A partner that cannot be found is reported, but the answer is 1: the flags of this module's
    // own sequences stand and the load goes on.
    if (!GetProgFellowsLogical(*m_pModule, &partner, status)) {
        ReportPrgNG("PriSetUseFlagByPair", status);
        return 1;
    }
    Trace("PriSetUseFlagByPair Start");
    TraceStrL1("Pair ModuleNum=", partner);
    std::uint32_t filter = 0;
    std::int32_t count = 0;
    // Looks up the partner module's records and hands back a filter for them. From here on the
    // filter has to be freed.
    if (!PriCountRefList(job, side, modelName, 2, partner, &filter, &count, status)) {
        // Only the low byte is compared with the job status codes, so the higher bits of ErrCode
        // do not disturb the test.
        const std::uint32_t s = status->ErrCode & 0xFFu;
        if (s == jobstatus::kNoBlock || s == jobstatus::kNoItem) {
            // The partner places nothing here: nothing to report, nothing left for a later step.
            TraceStrU1("PriSetUseFlagByPair NoDt", s);
            *status = {0, 0};
            return 1;
        }
        // Any other search error is put into the status and traced, yet still answers 1. Only a
        // failed read of the filtered records stops the load.
        SetJobApiError(ClassName(), "ZibJobCountRefListId", __LINE__, kMsg2121, status);
        ReportPrgNG("PriSetUseFlagByPair", status);
        return 1;
    }
    // The result is kept and judged later, so that the filter is freed after a failed read as
    // well.
    const int set = PriReadFiltered("PriSetUseFlagByPair2", job, filter, {kMsg2135, kMsg2123, kMsg2124, kMsg2125}, false,
                                    byPair, status);
    PriFreeFilter("PriSetUseFlagByPair", job, filter, 8, kMsg2122, status);
    if (!set) return Fail("PriSetUseFlagByPair", "PrgNG3");
    Trace("PriSetUseFlagByPair END");
    return 1;
}

int CCooCoreCreSeqData::PriRefMrkIndex(ErrStatus* status) {
    // Has to run before the arrangement checks, which read the reference indexes of the
    // placements, marks, glue and inspection sequences.
    if (!m_pPlaces->SetRefMarkIndex(0, status) || !m_pMarks->SetRefMarkIndex(status))
        return Fail("PriRefMrkIndex", "PrgNG1");
    if (!m_pGlue->SetRefMarkIndex(status))
        return Fail("PriRefMrkIndex", "PrgNG2");
    if (!m_pInspection->SetRefMarkIndex(status)) return Fail("PriRefMrkIndex", "PrgNG3");
    if (!m_pSolder->SetRefMarkIndex(status)) return Fail("PriRefMrkIndex", "PrgNG4");
    return 1;
}

// --- Reference-mark arrangement ------------------------------------------------------------------

int CCooCoreCreSeqData::PriAllSeqFMarkArrangeCheck(const std::uint16_t (&marks)[4], ErrStatus* status,
                                                    bool* passed) {
    *passed = false;
    // The return value tells whether the positions could be read, passed tells whether the marks
    // can correct. Marks that cannot correct give 1 with passed false.
    double x[4] = {}, y[4] = {};
    int count = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (marks[slot] == kNoMark) continue;
        ++count;
        const auto mark = static_cast<std::int16_t>(marks[slot]);
        if (!m_pMarks->GetProgMarkPosX(mark, &x[slot], status)) return Trace("!!!!! PriCheckFMarkArng PosX"), 0;
        if (!m_pMarks->GetProgMarkPosY(mark, &y[slot], status)) return Trace("!!!!! PriCheckFMarkArng PosY"), 0;
    }
    // A record with no mark or a single one is not checked and passes.
    const int verdict = count >= 2 && count <= 4 ? ArrangeVerdict(count, x, y) : 0;
    *passed = verdict != 2 && verdict != 3;
    if (*passed) return 1;
    TraceStrL2("Inspect:TotalMark,ChkResult", count, verdict);
    // The second status word is the count times ten plus the verdict, less one: three marks on one
    // line give 3 + 30 - 1 = 32, two coinciding marks 2 + 20 - 1 = 21.
    Trace("!!!!! Disable Revise Mark");
    *status = {kArrangeCode, static_cast<std::uint32_t>(verdict + count * 10 - 1)};
    ReportPrgNG("PriAllSeqFMarkArrangeCheck", status);
    return 1;
}

int CCooCoreCreSeqData::PriCheckFMarkArrange(ErrStatus* status) {
    // The placements, then the glue and inspection sequences; a record whose marks cannot be
    // read has none. Marks that passed pass again unlooked at (no mark moves while this runs).
    PassedMarks passedMarks;
    // Records in a row mostly name the same marks: the marks passed last are compared first.
    bool anyPassed = false;
    // Means something only while anyPassed is true, since 0 is a possible key.
    std::uint64_t lastPassed = 0;
    // One walk serves placements, glue and inspections, and they share the set of passed marks:
    // marks passed for a placement are not checked again for a glue sequence.
    const auto check = [&](std::int32_t total, const auto& refMarks) {
        for (std::int32_t i = 0; i < total; ++i) {
            const std::uint64_t key = refMarks(i);
            if (anyPassed && key == lastPassed) continue;
            if (!passedMarks.Has(key)) {
                std::uint16_t marks[4];
                // Undoes MarksKey: slot 0 comes from the top 16 bits, slot 3 from the lowest. An
                // empty slot comes back as 0xFFFF, which is kNoMark.
                for (int slot = 0; slot < 4; ++slot) marks[slot] = static_cast<std::uint16_t>(key >> (48 - 16 * slot));
                bool passed = false;
                if (!PriAllSeqFMarkArrangeCheck(marks, status, &passed)) return 0;
                // Marks that failed are not remembered, so each later record naming them is
                // checked and reported again.
                if (!passed) continue;
                passedMarks.Add(key);
            }
            anyPassed = true;
            lastPassed = key;
        }
        return 1;
    };
    // The key of the marks of a getter, -1 in each slot it does not fill.
    const auto asked = [](const auto& getter) {
        return [&getter](std::int32_t i) {
            std::int16_t m[4] = {-1, -1, -1, -1};
            ErrStatus own{0, 0};
            // The answer is ignored on purpose: if the getter fills nothing, the key is all ones,
            // which unpacks to four empty slots and passes.
            getter(static_cast<std::int16_t>(i), m, &own);
            return MarksKey(m);
        };
    };
    // The totals start at 0 and use a local status, so a total that is not filled in gives a walk
    // without a turn and leaves the caller's status alone.
    std::int16_t glue = 0;
    std::uint16_t placements = 0, inspections = 0;
    ErrStatus own{0, 0};
    m_pPlaces->GetProgTotalPlaceSeq(&placements, &own);
    m_pGlue->GetProgTotalGlueSeq(&glue, &own);
    m_pInspection->GetProgTotalInspectionSeq(&inspections, &own);
    // A placement's marks are read from its record where the getter would copy them from there.
    const PlaceSeqRecord* const records = m_pPlaces->Records();
    const auto placeGetter = [&](std::int16_t i, std::int16_t (&m)[4], ErrStatus* s) {
        return m_pPlaces->GetProgRefMarkIndex(i, m, s);
    };
    // The glue and inspection units take four separate pointers; these wrappers give them the
    // array form that asked expects.
    const auto glueGetter = [&](std::int16_t i, std::int16_t (&m)[4], ErrStatus* s) {
        return m_pGlue->GetProgRefMarkIndex(i, &m[0], &m[1], &m[2], &m[3], s);
    };
    const auto inspectionGetter = [&](std::int16_t i, std::int16_t (&m)[4], ErrStatus* s) {
        return m_pInspection->GetProgRefMarkIndex(i, &m[0], &m[1], &m[2], &m[3], s);
    };
    // With no record table the placements go through the getter instead; both ways build the same
    // kind of key.
    const bool placed = records != nullptr
                            ? check(placements, [&](std::int32_t i) { return MarksKey(records[i].RefMarkIndex); })
                            : check(placements, asked(placeGetter));
    // A position that cannot be read ends the check, and the kinds still to come are not walked.
    return placed && check(glue, asked(glueGetter)) && check(inspections, asked(inspectionGetter)) ? 1 : 0;
}

// Marks of type F, f and Y need three reference marks that do not lie on one line (one or two
// cannot correct a position: verdict 2); marks of type N and n need two that do not coincide
// (fewer pass). The first mark that cannot correct is reported. A getter that fails passes its
// mark over; the check answers whether the getters of the last mark examined succeeded.
int CCooCoreCreSeqData::PriCheckMarkTypeArrange(const char* types, int minimum, ErrStatus* status) {
    // The minimum of three also picks the name under which failures are traced.
    const char* func = minimum == 3 ? "PriCheckGFMarkArrange" : "PriCheckOPMarkArrage";
    std::uint16_t total = 0;
    ErrStatus own{0, 0};
    m_pMarks->GetProgTotalMarkSeq(&total, &own);
    int answer = 1;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
        char type[4] = {};
        std::int16_t refs[4] = {-1, -1, -1, -1};
        // Emptied for each mark, so that after the loop it holds the error of the last mark and
        // not an older one.
        own = {0, 0};
        if (!m_pMarks->GetProgMarkType(i, type, &own)) {
            answer = Fail(func, "GetProgMarkType");
            continue;
        }
        // Forgets a failure of an earlier mark. This happens before the type test, so a last mark
        // of another type also turns the answer back to 1.
        answer = 1;
        // The test for zero is needed because strchr finds the terminating zero of types, so an
        // empty type would count as a match.
        if (type[0] == 0 || std::strchr(types, type[0]) == nullptr) continue;
        if (!m_pMarks->GetProgRefMarkIndex(i, refs, &own)) {
            answer = Fail(func, "GetProgRefMarkIndex");
            continue;
        }
        int count = 0;
        for (const std::int16_t ref : refs) count += ref != -1 ? 1 : 0;
        int verdict = 0;
        if (count >= minimum) {
            double x[4] = {}, y[4] = {};
            // The loop ends as soon as one position cannot be read; the mark is then passed over
            // without a verdict.
            for (int slot = 0; slot < 4 && answer != 0; ++slot) {
                if (refs[slot] == -1) continue;
                if (!m_pMarks->GetProgMarkPosX(refs[slot], &x[slot], &own)) answer = Fail(func, "GetProgMarkPosX");
                else if (!m_pMarks->GetProgMarkPosY(refs[slot], &y[slot], &own)) answer = Fail(func, "GetProgMarkPosY");
            }
            if (answer == 0) continue;
            verdict = ArrangeVerdict(count, x, y);
        } else if (minimum == 3 && count > 0) {
            // One reference mark gives the status value 11 and two give 21. A mark with no
            // references keeps verdict 0 and passes.
            verdict = 2;
        }
        if (verdict != 2 && verdict != 3) continue;
        // The first bad mark ends this walk, whereas PriCheckFMarkArrange goes on through all
        // records. The answer is 1, so the load continues.
        Trace("!!!!! Disable Revise Mark");
        *status = {kArrangeCode, static_cast<std::uint32_t>(verdict + count * 10 - 1)};
        ReportPrgNG(func, status);
        return 1;
    }
    // The caller's status is written only when the answer is a failure; errors of marks passed
    // over earlier stay local.
    if (answer == 0) *status = own;
    return answer;
}

// --- The Mark blocks -----------------------------------------------------------------------------

int CCooCoreCreSeqData::PriSetMarkBlocks(std::uint32_t job, int mode, ErrStatus* status) {
    using U = CUnitCoreMarkSeq;
    // One row for each kind of mark, so that counting, allocating, naming and filling run through
    // a single loop. The label is the one traced when a step of the unit fails.
    struct Family {
        const char* loader;
        const char* none;
        const char* label;
        // The mark unit's steps; null for the glue-check marks, which the glue unit holds.
        int (U::*count)(std::uint16_t*, ErrStatus*) const;
        int (U::*alloc)(ErrStatus*);
        int (U::*name)(std::int16_t, char*, ErrStatus*) const;
        int (U::*set)(std::uint32_t, std::int16_t, ErrStatus*);
    };
    // The rows are worked through in this order: BS, L, G, F.
    static constexpr Family kFamilies[] = {
        {"PriSetBSMarkData", "PriSetBSMarkData NoBsMark", "PrgNG7", &U::GetProgDiffBSMarkName, &U::AllocBSMarkMono,
         &U::GetProgBSMarkName, &U::SetBSMarkData},
        {"PriSetLMarkData", "PriSetLMarkData NoLMark", "PrgNG8", &U::GetProgDiffLMarkName, &U::AllocLMarkMono,
         &U::GetProgLMarkName, &U::SetLMarkData},
        {"PriSetGMarkData", "PriSetGMarkData NoGMark", "PrgNG9", nullptr, nullptr, nullptr, nullptr},
        {"PriSetFMarkData", "PriSetFMarkData NoFMark", "PrgNG10", &U::GetProgDiffMarkName, &U::AllocFMarkMono,
         &U::GetProgMarkName, &U::SetFMarkData},
    };
    CUnitCoreMarkSeq& marks = *m_pMarks;
    CUnitCoreGlueSeq& glue = *m_pGlue;
    for (const Family& family : kFamilies) {
        // The row without member pointers stands for the glue unit. Each use of a family pointer
        // below has to test this first, as calling through a null member pointer is undefined.
        const bool glueMarks = family.count == nullptr;
        if (glueMarks && (mode == 2 || mode == 3)) continue;
        std::uint16_t names = 0;
        if (glueMarks) {
            // The glue unit counts in a signed type, so its count goes through a local before it
            // joins the common one.
            std::int16_t count = 0;
            glue.GetProgDiffGMarkName(&count, status);
            names = static_cast<std::uint16_t>(count);
        } else {
            (marks.*family.count)(&names, status);
        }
        // A kind with no names allocates nothing and reads no block, and the next kind follows.
        if (names == 0) {
            Trace(family.none);
            TracePrintf("%s PrgOK0", family.loader);
            continue;
        }
        // Done once for each kind, after the names are counted and before the first block is
        // filled in.
        if (!(glueMarks ? glue.AllocGMarkMono(status) : (marks.*family.alloc)(status)))
            return Fail("PriMarkSeq", family.label);
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(names); ++i) {
            char name[CUnitCoreMarkSeq::kNameSize] = {};
            if (!(glueMarks ? glue.GetProgGMarkName(i, name, status) : (marks.*family.name)(i, name, status)))
                return Fail("PriMarkSeq", family.label);
            // The name stands twice because the read message takes two arguments; the create
            // message uses only the first.
            const char* args[] = {name, name};
            std::uint32_t block = 0;
            // A block that cannot be read is reported and ends this kind of mark only: the break
            // leaves the loop over the names, and the next family still runs. A failed step of a
            // unit, by contrast, ends the whole method with 0.
            if (!JobReadBlockByMode(job, 7, name, "Mark", &block, status)) {
                ChkReadBlockResult(true, family.loader, __LINE__, kMsg213B, kMsg213C, 2, args, status);
                break;
            }
            std::uint32_t local = 0;
            if (!JobLocalCreateDataByMode(block, &local, status)) {
                ChkCreateDataResult(true, family.loader, __LINE__, kMsg213B, kMsg213D, 1, args, status);
                break;
            }
            const int set = glueMarks ? glue.SetGMarkData(local, i, status) : (marks.*family.set)(local, i, status);
            // Closing gets its own status so that it cannot overwrite the error the set step may
            // have left in the caller's.
            ErrStatus close{0, 0};
            const bool closed = JobLocalCloseDataByMode(local, &close) != 0;
            // Looked at only after the close, so the local data is released after a failed step
            // too. This failure goes before one of the close.
            if (!set) return Fail("PriMarkSeq", family.label);
            // A failed close ends this kind of mark only when the check of the close result
            // confirms it.
            if (!closed && ChkCloseDataResult(family.loader, __LINE__, kMsg213E, status, &close)) break;
        }
    }
    return 1;
}

// --- Mark groups and label placements -------------------------------------------------------------

int CCooCoreCreSeqData::PriMarkGroupSeq(std::uint32_t job, std::uint16_t side, const char* modelName,
                                        ErrStatus* status) {
    Trace("PriMarkGroupSeq START");
    const char* f = "PriMarkGroupSeq";
    using Pass = int (CUnitCoreMarkGroupSeq::*)(std::uint32_t, ErrStatus*);
    // Binds a step of the mark-group unit to a section read; both sections use the same three
    // messages as the marks.
    const auto read = [&](const char* func, const std::string& section, Pass pass) {
        return PriReadCoordinate(func, job, section.c_str(), 0, kMsg212B, kMsg212C, kMsg212D,
                                 [&](std::uint32_t local) { return (m_pMarkGroups->*pass)(local, status); }, status);
    };
    // The groups are created from the model's order section first; the side's section then fills
    // in their data.
    if (!read("MarkGroupSeq&OrderData", Side(side) + Model(modelName) + ".MARKGROUP",
              &CUnitCoreMarkGroupSeq::CreateMarkGroupData))
        return Fail(f, "PrgNG1");
    if (!read("PriSetMarkGroupSeqData", Side(side) + "MARKGROUP", &CUnitCoreMarkGroupSeq::SetMarkGroupSeqData))
        return Fail(f, "PrgNG2");
    // An absent section counts as read, so these three steps also run when no group was created.
    // The flags and reference indexes are set before the arrangement check.
    if (!m_pMarkGroups->SetMarkGrUseFlag(status)) return Fail(f, "PrgNG3");
    if (!m_pMarkGroups->SetMarkGrRefMarkIndex(status)) return Fail(f, "PrgNG4");
    if (!m_pMarkGroups->CheckMarkGrGFMarkArrange(status)) return Fail(f, "PrgNG5");
    Trace("PriMarkGroupSeq END");
    return 1;
}

int CCooCoreCreSeqData::PriLabelPlaceFlg(ErrStatus* status) {
    std::uint16_t total = 0;
    if (!m_pPlaces->GetProgTotalPlaceSeq(&total, status)) {
        Trace("!!!!! PriLabelPlaceFlg Err1");
        return 0;
    }
    // No mark changes here: the label marks' placements are listed once. Every placement's steps
    // write their trace lines; where the first placement's wrote none, the rest are marked straight.
    const std::vector<std::int32_t> labels = m_pMarks->LabelPlaceSeqIds();
    // Taken before the first placement is handled, so that a later comparison shows whether its
    // steps wrote any trace line.
    const std::uint64_t traces = TraceWriteCount();
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i) {
        // Placement 0 is the probe. If the count has not moved, nobody would see the lines of the
        // others, and one call can mark them from index 1 on. With a single placement this point
        // is never reached.
        if (i == 1 && TraceWriteCount() == traces) {
            m_pPlaces->SetLabelPlaceSeqs(1, labels);
            break;
        }
        std::int32_t id = 0;
        if (!m_pPlaces->GetProgSeqID(i, &id, status)) {
            // The trace names the placement that failed. Those before it keep the label flags
            // already set.
            TraceStrL1("!!!!! PriLabelPlaceFlg Err2", i);
            return 0;
        }
        // The prepared list is handed in with each id, so the label placements need not be
        // gathered anew for every placement.
        m_pPlaces->SetLabelPlaceSeq(i, m_pMarks->IsLabelPlaceSeq(id, &labels), status);
    }
    return 1;
}
