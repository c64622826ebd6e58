#pragma once
// Feeder set-up and feeder availability of the module: the module's records of
// MACHINECONFIG.FEEDERSETUP (position, part number, skip, tray direction, the placement
// sequences of its RefList, group device) joined by feeder name with MACHINECONFIG.FEEDERAVAIL
// (package, feed pitch, reel width, style, recognition code), the special units recognised
// there, and the totals. One core per core index (job area x 2 + side); item findings use the
// codes of group 0x57, are reported with the FeederId text and loading goes on.
//
// Getters answer 1 with the value, or 0 with the status {code, 0} and the output untouched: by
// feeder index kFault5702 no records, kFault5703 index outside the records; by feeder identity (unit
// position, FeederID, sub-slot) kFault5702 no records, kFault5704 a negative FeederID or unit position,
// kFault5705 no feeder with the three keys; a null output or status is the internal fault.
//
// A separate single instance loads the feeder set-up of the partner module of a paired module
// (its RefList is the pair-module sequence table); while it exists every core opens FEEDERSETUP
// in job-access mode 8, takes its records from the heap and stores no special units but the LCR
// check unit.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederRecord.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederUnitTables.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/TrayCavityInfo.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"

#include <cstdint>
#include <span>

class CUnitCoreAVLData;
class CUnitCorePartNum;
class CUnitCorePartShape;
class CUnitCorePartPackage;
class CUnitCoreModuleData;

class CUnitCoreFeederData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5707;
    static constexpr std::uint32_t kUnitCode = kFault5701;  // no records, "Impossible Flow", item without setter
    static constexpr std::uint32_t kNoData = kFault5702;
    // The largest spread of the squeegee heights of flux dipping, in micrometres: the value the
    // findings' messages state ("within the range of 0.500 mm"). The lane check uses it too.
    static constexpr double kSqueegeeSpreadUm = 500.0;
    static constexpr std::uint32_t kIndexRange = kFault5703;
    static constexpr std::uint32_t kFeederIdRange = kFault5704;
    static constexpr std::uint32_t kNotFound = kFault5705;
    static constexpr std::uint32_t kNoMemory = kFault5706;
    static constexpr std::uint32_t kItemBufferSize = 71500;  // 6500 numbers of ten digits and a tab

    // The core of the index, made on first use in the object pool.
    static CUnitCoreFeederData* GetInstance(int coreIndex);
    // The paired-module instance, made on first use on the heap; DestroySingleInstance frees it
    // with its records.
    static CUnitCoreFeederData* GetSingleInstance(int coreIndex);
    static void DestroySingleInstance();
    static bool SingleInstanceExists();

    explicit CUnitCoreFeederData(int coreIndex);
    ~CUnitCoreFeederData() override;
    // Binds the program pool and the part-number, part-shape, package and AVL cores of the index.
    void InitPerJob() override;

    // --- Loading ---------------------------------------------------------------------------
    // Loads the own module's feeders from the MACHINECONFIG block's local data. 0 only when the
    // records cannot be had (kFault5706), a setter finds no records or FeederID 0 (kFault5701), or a
    // section cannot be closed with a finding pending.
    int CreateFeederData(std::uint32_t localData, ErrStatus* status);
    // Empties the unit before a new job: records, RefList table, totals, special-unit tables.
    int ClearInsideData(ErrStatus* status = nullptr);
    // The total placement-sequence count against the module's limit (kMsg571E, kMsg572B; also a
    // RefList longer than the table). A finding answers 0, and so does a failed read.
    int CheckTotalPlaceSeqCount(ErrStatus* status);
    // Stores the part-number index and the AVL row of a feeder; kFault5701 for a feeder index (or AVL
    // row) out of range.
    int SetPrgdFdrPrtNumIndex(std::int16_t feeder, std::int16_t index, ErrStatus* status);
    int SetPrgdFdrAVLDataIndex(std::int16_t feeder, std::int16_t index, ErrStatus* status);

    // --- Paired modules --------------------------------------------------------------------
    // Loads the partner module's feeder set-up (no availability data, no special units).
    int CreatePairModuleSeqTbl(std::uint32_t localData, ErrStatus* status);
    // Copies TotalPlaceSeq sequence numbers of the RefList table into table.
    int GetPairModuleSeqTbl(std::int32_t* table, ErrStatus* status);

    // --- Getters (the list in FeederGetters.def) -------------------------------------------
#define WOX_INDEX(name, type, field, facade) int name(std::int16_t index, type* value, ErrStatus* status);
#define WOX_INDEX_TEXT(name, field, facade) int name(std::int16_t index, char* value, ErrStatus* status);
#define WOX_FDRID(name, type, field, facade) \
    int name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, type* value, ErrStatus* status);
#define WOX_FDRID_TEXT(name, field, facade) \
    int name(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* value, ErrStatus* status);
#define WOX_PARTNUM(name, type, unitCode, facade) WOX_FDRID(name, type, , facade)
#define WOX_PARTNUM_TEXT(name, facade) WOX_FDRID_TEXT(name, , facade)
#define WOX_SHAPE(name, type, source, lenient, facade) WOX_FDRID(name, type, , facade)
#define WOX_PACKAGE(name, type, source, facade) WOX_FDRID(name, type, , facade)
#define WOX_OWN(name, params, args, facade) int name params;
#include "ModuleClasses/Unit/ProdProg/Feeder/FeederGetters.def"

    // 1 when a feeder of this part-number index stands at unit position 15 or 16.
    int IsPartNumOnUnitPos1516(std::int16_t partNumIndex) const;
    // Largest and smallest squeegee height (micrometres) of the shapes of all part numbers that
    // dip in flux: 1 when there is one, 0 when none does or no feeder is loaded.
    int GetSqueegeeHeightRange(double* largest, double* smallest, ErrStatus* status);

    // --- Position texts and package kinds (FeederTexts.cpp) ---------------------------------
    // The unit and slot of a position for messages ("Feeder 12", "TU-K 3-1" ...; text of
    // kFeederTextSize): the unit of its side's stage type, a blank and the slot; a position of
    // neither side gives its slot number alone.
    void MakeFeederPosText(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* text) const;
    // The same on the stage type of side 0 whatever the side.
    void MakeTraySlotText(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, char* text) const;
    // 1 when the package type of the package is "Tray" (or "Trough"), any case; 0 otherwise and
    // when it cannot be read.
    int IsPackageTypeTray(std::int16_t package) const;
    int IsPackageTypeTrough(std::int16_t package) const;

    // --- Paired production (FeederPairChecks.cpp) -------------------------------------------
    // The parts of the used feeders of a JAV pair module: none may dip in flux (kMsg5730), and each
    // shape's pair-module tolerance check. 0 when a look-up or a check answers 0.
    int CheckJAVPairModulePartData(ErrStatus* status);
    // The parts of the used feeders of a JEK pair module: none may check its placing deviations
    // with recovery (kMsg574F). 0 when a look-up answers 0.
    int CheckJEKPairModulePartData(ErrStatus* status);

    // --- Data checks of the feeders' positions, kinds and counts -----------------------------
    // Each reports every finding and goes on; 1 unless said otherwise. The position checks do
    // nothing with "IgnoreRangeCheck" or without records.
    // The slots of the module's slot range by module type, revision and head type 1; a stage of
    // type 6 or 20 starts at slot 39, of type 7 at 27 (kMsg5720). 0 (kFault5701) for a module of
    // neither type.
    int CheckFeederLimit(ErrStatus* status);
    // The lanes (slot, sub-slot) of a Prug feeder that the head cannot reach (kMsg5731); 0 as above.
    int CheckPrugFeederLimit(ErrStatus* status);
    // A feeder on a sub-slot whose package has no feeder indexing (kMsg5732).
    int CheckFeederSlotRange(ErrStatus* status);
    // An 8 mm feeder (recognition code 160) with feed pitch 8 and feeder indexing (kMsg5736).
    int CheckFeederFeedPitch(ErrStatus* status);
    // On the check floor, Check/ProdProg/Feeder/FeederKindChecks.cpp:
    // A bulk case feeder (recognition code 176) whose package is no "Bulk" package (kMsg573B) or
    // names another bulk case than the feeder (kMsg573A).
    int CheckBulkFeederPackType(ErrStatus* status);
    // A bulk case feeder in a group device (kMsg573C).
    int CheckBulkFeederGroupDevice(ErrStatus* status);
    // A used feeder of a package other than "Paper" and "Emboss" whose part is supplied at a
    // diagonal direction (kMsg5735).
    int CheckSupplyDirection(ErrStatus* status);
    // More than 150 parts on the module, an AVL counting its part numbers (kMsg572F).
    int PartNumData_Limit_Over(ErrStatus* status);
    // In the single-side group device mode, a group name on two feeders (kMsg572C, once per feeder
    // with a later namesake).
    int CheckSameGroupSingleSide(ErrStatus* status);
    // An LCR unit of the module beside an LCR check unit of the feeders (kMsg5742).
    int CheckLCRFeeder(ErrStatus* status);
    // Glue sequences without a glue trial or glue check unit (kMsg5721 with "0").
    int IsOkGlueDataConsistency(ErrStatus* status);
    // Feeders of unit type M (codes 208, 209) and parts that ask for them: code and part flag
    // together (kMsg5749); module revision 8 or 9 (kMsg574C); the ZAN head of operation type S or A
    // (kMsg574D); for a part of type M the package's feeder indexing (kMsg5732) and "Emboss" type
    // (kMsg574E), and on a unit-M feeder its tape width (kMsg574A) and feed pitch (kMsg5736). 0 when a
    // part's flag cannot be read.
    int CheckUnitMFeeders(ErrStatus* status);
    // Vibratory array feeders of the used records: a "Trough" part in an AVL (kMsg4013); without an
    // AVL, a slot feeder of code 180 and a "Trough" package together (kMsg5750); then the module
    // revision (kMsg5751, ends the record's tests), head type 1 of 15 (kMsg5752), the part size
    // against the trough design (kMsg5753, off with "IgnoreVAFeederSizeCheck"), the option unit
    // (kMsg5755) and the part's functions (kMsg5754). 0 when a feeder or AVL read fails.
    int CheckVAFeeder(ErrStatus* status);
    // Nozzle operation `operation` of a part on the feeder so identified: result 0, or for
    // operation 15 1 (fits) or 2 (too large for the nozzle). 0 when a value cannot be read.
    int ChkNzlOperation(std::int16_t operation, std::int16_t partNum, std::int32_t unitPosId, std::int32_t feederId,
                        std::int32_t subSlot, std::int32_t* result, ErrStatus* status);
    // A footprint (micrometres) larger than nozzle operation 15 takes, with or without the part
    // window's rotation.
    static bool IsNzlOpeSizeOver(std::int32_t x, std::int32_t y, double diagonal, bool rotation);
    // The squeegee heights of the flux-dipping shapes more than 5 mm apart (kMsg5722).
    int CheckSqueegeeHeightReange(ErrStatus* status);
    // Radial tape feeders: the style (code 177) and a "Radial" package together (kMsg573F); then
    // the first of: module revision (kMsg573D), head type 1 (kMsg573E), the feed pitch of the radial
    // kind that the name begins with (kMsg5736), the part size across and along the tape (kMsg5741).
    int CheckRadialFeeder(ErrStatus* status);
    // On the check floor, Check/ProdProg/Feeder/FeederSequenceChecks.cpp:
    // The used feeders' push-sequence parts: an AVL's members through the AVL data (kMsg400D), a
    // feeder's own part through the head check (kMsg54C2, once per run) and its shape's push checks.
    // 0 when one of those answers 0.
    int CheckPushSequence(ErrStatus* status);
    // The pin-transfer parts of the used feeders: an AVL's members through the AVL data (kMsg400E),
    // a feeder's own part through its shape's height and flux checks (kMsg59B8, kMsg59B9) and the
    // module's head check (kMsgB02C); anyPart := 1 when a feeder's own part does pin-transfer
    // sequences. 0 when a callee answers 0.
    int CheckPinTransSeq(std::int32_t* anyPart, ErrStatus* status);
    // Each skipped feeder with sequences (kMsg571B with its FeederID); answers 0 in every case.
    int AreThereAnySeqSkip(ErrStatus* status);
    // Trays of stacked tray units (stage types 5, 6, 20 and 7) that need more levels than are free
    // below their position, by the package's or the module's slot count or the tray thickness
    // (kMsg572D with the position, the levels and "PackN", "ConfN" or "PackT"). Answers 1.
    int CheckTrayThickness(ErrStatus* status);
    // Tray cavities of a TVR part out of the mark camera's reach at the module's stroke Y
    // (kMsg5745 pick-up, kMsg5747 pick-up and placing, kMsg5746 check direction, warnings with
    // SubErrCode the TVR data source), for each part of the position (its AVL members); 0 when a
    // part's test failed without a warning.
    int CheckTrayTVRStrokeRange(std::int16_t headType, std::int32_t unitPosId, std::int32_t feederId,
                                std::int32_t subSlot, double strokeX, double strokeY, ErrStatus* status);
    // A "Tray" package of the part goes to CheckTrayCavityPosForMC; others answer 1.
    int CheckTrayCavityOfPart(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                              std::int16_t partNum, double strokeY, ErrStatus* status);
    // The test of the tray unit, tray feeder or stacked tray unit of the position; its warning.
    int CheckTrayCavityPosForMC(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                                std::int16_t partNum, std::int16_t package, double strokeY, ErrStatus* status);
    // The cavity record of the part on the position; 0 when it cannot be made.
    int GetTrayCavityInfo(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot, std::int16_t partNum,
                          std::int16_t package, double stroke, TrayCavityInfo* info) const;
    // 1 when every used cavity is reachable; `last` the inner index of the last unreachable one.
    int CheckTrayUnitCavityInfo(const TrayCavityInfo& info, std::int32_t* last) const;
    // 1 when the part's TVR settings ask for the stroke test.
    int PriStrokeCheckTVRParts(std::int16_t partNum) const;
    // The slot centre (micrometres) of a unit position by module kind, revision and VAdvance.
    int PriGetSlotCenterPos(std::int32_t unitPosId, double* x, double* y) const;

    // Read access for the unit's checks and the tests.
    const FeederRecord* Records() const { return m_pRecords; }
    std::int16_t FeederCount() const { return m_sFeederCount; }
    // The part-number index of feeder record `i` as GetProgFdrPrtNumIndex answers it when that
    // succeeds; false (nothing traced) where the getter would fail.
    bool PartNumIndexOf(std::int16_t i, std::int16_t* partNum) const {
        if (m_pRecords == nullptr || i < 0 || i >= m_sFeederCount) return false;
        *partNum = m_pRecords[i].PartNumIndex;
        return true;
    }
    const std::int32_t* RefList() const { return m_lRefList; }
    // The RefList entries that GetProgFdrSeqID answers: those below the module's sequence limit
    // as it is now (a walk over the list takes them once).
    std::span<const std::int32_t> FdrSeqIDs() const;
    std::int16_t TotalPartNum() const { return m_sTotalPartNum; }
    const FeederUnitTable& FeederUnits() const { return m_FeederUnits; }
    const FeederKindTable& SegmentFeeders() const { return m_Segment; }
    const FeederPosTable& SolderBallFeeders() const { return m_SolderBall; }
    const FeederKindTable& BulkCaseFeeders() const { return m_BulkCase; }
    const FeederPosTable& VAFeeders() const { return m_VAFeeder; }

    // --- Item setters (rows of FeederItems.cpp; the others name the shared setter) -----------
    int PriSetTrayDirection(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetRefList(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetFeederRecogCode(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Pass tests: FeederName is read for slot positions only, TrayDirection for trays only.
    bool PriIsTrayRecord(const UnitRow& row, const ItemRead& read) const;
    bool PriIsSlotRecord(const UnitRow& row, const ItemRead& read) const;

private:
    // A FEEDERSETUP record's position as read: FeederID, unit position, sub-slot.
    struct Position {
        std::int32_t feederId = 0, unitPosId = 0, subSlot = 0;
    };
    enum class Filter { Mine, NotMine, Failed };

    int PriCreFdrDt(std::uint32_t localData, std::int32_t module, ErrStatus* status);
    int PriCountFdrPolyDt(CUnitSection& section, std::int32_t module, ErrStatus* status);
    int PriAllocFdrPolyDt(ErrStatus* status);
    // Gives the records back (to the heap or the program pool) and forgets them.
    void PriFreeRecords();
    int PriFdrSetupData(CUnitSection& section, std::int32_t module, ErrStatus* status);
    // Whether the current FEEDERSETUP record is one of the module's feeders (its position in *pos);
    // Failed when an item read failed outright. A position that is no number is reported by the
    // counting pass.
    Filter PriIsMyModuleFeeder(CUnitSection& section, std::int32_t module, bool counting, Position* pos,
                               ErrStatus* status);
    int PriSetFeederID(const Position& pos, std::int16_t n, ErrStatus* status);
    int PriSet1SetupData(CUnitSection& section, std::int16_t n, ErrStatus* status);
    int PriFdrAvailDt(std::uint32_t localData, ErrStatus* status);
    int PriFdrAvailDt2(CUnitSection& section, ErrStatus* status);
    int PriFdrAvailDt3(CUnitSection& section, ErrStatus* status);
    // Whether the current FEEDERAVAIL record has the name (any case); false with *failed when
    // the read failed outright (reported).
    bool PriIsSameFeederName(CUnitSection& section, const char* name, bool* failed, ErrStatus* status);
    void PriRecogniseUnit(const FeederUnitTable::Entry& unit, const char* style, char* kindText,
                          std::int32_t* code, ErrStatus* status);
    void PriCountup();
    void PriCorrectBeltStickInfo();

    // Special-unit adders (FeederSpecialUnits.cpp); 1 always, findings reported.
    void PriAddFeederUnit(const Position& pos, const char* name);
    void PriSetNGPRejectUnitInfo(std::int32_t feederId, std::int32_t unitPosId, std::int32_t kind, ErrStatus* status);
    void PriSetGlueUnitInfo(std::int32_t feederId, std::int32_t unitPosId, std::int32_t kind, ErrStatus* status);
    void PriSetFluxUnitInfo(std::int32_t feederId, std::int32_t unitPosId, const char* name, std::int32_t code,
                            ErrStatus* status);
    // The builds that remember flux units by slot code, from the feeder set-up.
    void PriRememberFluxUnit(const Position& pos, const char* name);
    void PriSetLCRCheckUnitInfo(std::int32_t feederId, std::int32_t unitPosId, const char* name, ErrStatus* status);
    void PriSetPosEntry(FeederPosTable& table, const char* func, std::int32_t feederId, std::int32_t unitPosId);
    void PriSetKindEntry(FeederKindTable& table, const char* func, std::int32_t feederId, std::int32_t unitPosId,
                         std::int32_t kind);
    // The count finding of a full table: code with the would-be count as its one argument.
    void PriReportCount(const char* func, const char* what, std::uint32_t code, std::int32_t count,
                        ErrStatus* status) const;

    // The module values of the position checks: the module type (the record's for families 1
    // and 2), revision, head types and the display names. False, and the check passes, when a
    // value cannot be had or the type is no family (traced "<func> ERR" / "<func> NG4"), and for
    // a module kind without a row of the slot tables (a machine-type-2 module).
    struct ModuleSlotContext {
        std::int16_t type = 0, revision = 0, head1 = 0, head2 = 0;
        char typeName[32] = {}, headName[32] = {};
    };
    bool PriModuleSlotContext(const char* func, ModuleSlotContext* context) const;
    // The part's TVR settings from its data source; 0 for a read that fails or an invalid source
    // (the internal fault naming `func`).
    int PriTvrSettings(std::int16_t partNum, const char* func, TvrUse* use) const;
    // The unit offset of a tray feeder's position by its adapter: 1 with the offset or with
    // `reachable`, -1 when no cavity is reachable, 0 for an adapter the feeder has not.
    int PriTrayFeederOffset(std::int32_t unitPosId, std::int32_t feederId, TrayCavityInfo* info,
                            bool* reachable) const;
    // The record of the three keys; null when none.
    const FeederRecord* PriFind(std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot) const;
    // The slot text of a feeder for the messages (sub-slot 0), the index adjusted to the stage's
    // feeder layout or not.
    void PriSlotText(const FeederRecord& r, bool adjusted, char* text) const;
    // The package name, type and index of a part number; 0 when one cannot be read.
    int PriPackageOfPart(std::int16_t partNum, char* name, char* type, std::int16_t* index);
    // The tests of a vibratory array feeder record after its package test.
    void PriCheckVAFeeder(CUnitCoreModuleData* module, std::int16_t i, const char* slot, const char* package,
                          const char* type, std::int16_t packageIndex, ErrStatus* status);
    void PriCheckVAPartSize(std::int16_t shape, const char* shapeName, const char* package, std::int16_t packageIndex,
                            ErrStatus* status);
    void PriCheckVAFunctions(std::int16_t partNum, std::int16_t shape, const char* shapeName, ErrStatus* status);
    // A radial finding traced "!!!CheckRadialFeeder:<code>" and reported.
    int PriReportRadial(std::uint32_t code, int count, const char* const* args, ErrStatus* status);
    void PriCheckRadialPartSize(const FeederRecord& r, std::int16_t pitch, ErrStatus* status);
    // Getter parameter checks; the index or the record found in *found.
    bool ChkParamIndex(const char* func, std::int16_t index, const void* out, ErrStatus* status) const {
        return (status != nullptr && m_pRecords != nullptr && index >= 0 && index < m_sFeederCount && out != nullptr) ||
               PriParamIndexFailed(func, index, out, status);
    }
    // ChkParamIndex's failures: reported or traced, the status set; false.
    bool PriParamIndexFailed(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    bool ChkParamFdrID(const char* func, std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                       const void* out, ErrStatus* status, std::int16_t* found) const;
    bool ChkParamTable(const char* func, const void* out, ErrStatus* status) const;
    // The failed part-number read of a getter: traced, and kFault5701 when unitCode is set.
    int PriCantGetPartNum(const char* func, std::int16_t feeder, bool unitCode, ErrStatus* status) const;
    // The shape or package index of the feeder's part number (traces and kFault5701 when it fails).
    int PriShapeIndex(const char* func, std::int16_t feeder, std::int16_t* shape, ErrStatus* status) const;
    int PriPackageIndex(const char* func, std::int16_t feeder, std::int16_t* package, ErrStatus* status) const;
    // A shape value of the feeder's part: traces and kFault5701 when it fails, or with lenient only
    // traces and answers 1.
    template <typename T>
    int PriShapeValue(const char* func, std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                      int (CUnitCorePartShape::*get)(std::int16_t, T*, ErrStatus*), T* value, bool lenient,
                      ErrStatus* status) const;
    // A package value of the feeder's part (traces and kFault5701 when it fails).
    template <typename T>
    int PriPackageValue(const char* func, std::int32_t unitPosId, std::int32_t feederId, std::int32_t subSlot,
                        int (CUnitCorePartPackage::*get)(std::int16_t, T*, ErrStatus*), T* value,
                        ErrStatus* status) const;
    // The failed shape read of a getter, traced.
    void PriCantGetShape(const char* func, std::int32_t feederId, std::int16_t shape) const;
    // The stage type of side 0 or 1 of the module (0 when it cannot be read).
    std::int16_t PriStageType(std::int32_t side) const;
    bool PriIsPackageType(std::int16_t package, const char* type) const;
    // Flux dipping of a part of a JAV pair module: kMsg5730 with the feeder's slot text.
    int JAVPairModuleProduct(std::int32_t unitPosId, std::int32_t feederId, std::int16_t shape, ErrStatus* status);
    // Placing deviations checked with recovery (2) by a part of a JEK pair module: kMsg574F with the
    // slot text, the AVL name (null for a feeder without AVL), the part number and the shape name.
    int CheckPlacingDeviationsForJEK(const FeederRecord& feeder, std::int16_t shape, const char* avlName,
                                     const char* partNum, const char* shapeName, ErrStatus* status);
    // Back to the first record after a match or the end of the section; a failure is reported.
    static bool PriRewind(CUnitSection& section, ErrStatus* status);

    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The current record's FeederId text, which the findings of the shared setter's rows name.
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    int PriFinding(const UnitRow& row, int kind, const char* text, ErrStatus* status) const;
    std::int32_t PriSeqLimit() const;

    FeederRecord* m_pRecords = nullptr;
    std::int16_t m_sFeederCount = 0;
    bool m_bHeapRecords = false;  // the records came from the heap (paired-module loading)
    CUnitCoreAVLData* m_pAVL = nullptr;
    CUnitCorePartNum* m_pPartNum = nullptr;
    CUnitCorePartShape* m_pPartShape = nullptr;
    CUnitCorePartPackage* m_pPartPackage = nullptr;

    std::int32_t m_lRefList[kRefListSize] = {};
    std::uint16_t m_usTotalPlaceSeq = 0;
    std::int16_t m_sTotalPartNum = 0;
    std::int16_t m_sTotalAVLName = 0;

    FeederUnitTable m_FeederUnits{};
    NGPRejectUnitTable m_NGPReject{};
    GlueTrialUnitTable m_GlueUnits{};
    FluxUnitTable m_FluxUnits{};
    FeederPosTable m_BeltStick{};
    FeederKindTable m_Segment{};
    FeederKindTable m_Prug{};
    FeederPosTable m_SolderBall{};
    FeederKindTable m_BulkCase{};
    FeederPosTable m_VAFeeder{};
    LcrCheckUnitInfo m_LcrCheckUnit{};

    char m_szItem[kItemBufferSize] = {};         // every FEEDERSETUP item is read here
    char m_szFeederId[kFeederIdTextSize] = {};  // the current record's FeederId text, for the findings
};

// The item tables of the feeder sections, each ended by a row of id 0.
struct FeederRows {
    static const UnitRow kSetup[];  // FEEDERSETUP
    static const UnitRow kAvail[];  // FEEDERAVAIL
};

// FdrRecogCode: the kind text before the first underscore (35 characters kept) and the number
// after it in base 16; empty: code 255 and no text; no underscore: the whole text and code 0.
void SplitRecogCode(const char* value, char* kindText, std::int32_t* code);
