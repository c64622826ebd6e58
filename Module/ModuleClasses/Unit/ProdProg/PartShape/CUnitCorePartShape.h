#pragma once
// Part shapes of the job: one record per shape and beside it one part-information (coplanarity
// editor) record, in one core per core index (job area x 2 + side). Names are registered and
// looked up without regard to case; a name keeps the spelling it was first registered under.
//
// Items are stored as their sections are read (modes 1 and 2, generic then override: a later
// non-empty text overwrites, an empty one never erases) and checked by a validation call in mode
// 3, which tests presence and range of what the shape's own sections gave. What a setter has seen
// belongs to the shape in hand: it is forgotten when a setter is called for another shape, or by
// ClearItemsInHand before a shape is loaded again. A finding is reported with the shape name, the
// value and the row's label; the setter answers 1, or 0 only without records (kFault5901).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CoplanarityEditor.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeRecord.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

class CMachineProcessCombinationProxyData;

class CUnitCorePartShape : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5905;
    static constexpr std::uint32_t kUnitCode = kFault5901;  // no records, unknown name, internal faults
    static constexpr std::uint32_t kNoData = kFault5902;
    static constexpr std::uint32_t kIndexRange = kFault5903;
    static constexpr std::uint32_t kNoMemory = kFault5904;
    static constexpr std::int16_t kValidate = 3;  // the setter mode that checks
    static constexpr std::uint8_t kMarkArea = 1;  // the rows of the mark table's entries
    static constexpr int kMarkTableSize = 8;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePartShape* GetInstance(int coreIndex);

    explicit CUnitCorePartShape(int coreIndex) : BUnitCore("CUnitCorePartShape", kErrBase, kUnitCode, coreIndex) {}

    // --- Records --------------------------------------------------------------------------------
    // Forgets the loaded shapes (the program pool is emptied by the coordinator).
    void ClearInsideData();
    // Takes `count` shape and part-information records from the program pool, initialised (none
    // for a count of 0 or less). 0: {kFault5904, 0}.
    int AllocPartShapeMono(std::int16_t count, ErrStatus* status);
    // The record of the name (a free record takes a new name; 63 characters are kept); the index
    // is left as it is while there are no records. 0 with {kFault5901, 0} for an empty name or when
    // every record holds another name.
    int SetPartShapeName(const char* name, std::int16_t* index, ErrStatus* status);
    // Renames record n (63 characters are kept). 0 with kFault5901 without records.
    int PartShapeNameOverWrite(std::int16_t n, const char* name, ErrStatus* status);
    int PriSetShapeName(std::int16_t n, const char* name, ErrStatus* status);
    // Copies record n over record m (n unchanged). 0 with kFault5901 without records.
    int PriExchangeData(std::int16_t n, std::int16_t m, ErrStatus* status);
    // Clears record n to its cleared defaults. 0 with kFault5901 without records.
    int PriClearData(std::int16_t n, ErrStatus* status);
    // StackPartShape := 1 (the placement sequence found a stacked placement). 0 for no record n.
    int SetProgStackPartShape(std::int16_t n);
    // PartWindowMode of the vision import. 0 for no record n.
    int SetPartWindowMode(std::int16_t n, std::int32_t mode);

    std::int16_t ShapeCount() const { return m_sPartShapeCount; }
    // The records, for the tests and the checks of the unit.
    const PartShapeRecord* Records() const { return m_pPartShapeRecords; }

    // --- Loading (PartShapeLoad.cpp) ---------------------------------------------------------------
    // The generic pass of shape n over the local data of its generic block: the twelve sections
    // (INFORMATION.BODY, PROCESS.BODY, PROCESS.PROCESS and PROCESS.VISION missing are reported
    // with kMsg5906 to kMsg5909 and the shape name). 0 when a setter finds no records.
    int SetGenePrtShpDt(std::int16_t word, std::uint32_t localData, std::int16_t n, ErrStatus* status);
    // The override pass over the machine kind's block (OVERRIDE_WOX for module kinds 1 and 2,
    // OVERRIDE_KES for 6 and 7; any other kind: 0 with {kFault5901, 0}); every section optional.
    int SetOverPartShape(std::int16_t word, std::uint32_t localData, std::int16_t n, ErrStatus* status);
    // The machine-process combination of the generic PROCESS.PROCESS section: the first line of
    // MachineProcessCombination that matches the module hands its values to their setters.
    int SetGenePrtShpDt_McnPrcCmb(std::int16_t word, std::uint32_t localData, std::int16_t n, ErrStatus* status);
    int ModuleProcessCmbRcdGet(std::int16_t n, const char* text, ErrStatus* status);

    // --- Validation (PartShapeValidate.cpp) --------------------------------------------------------
    // Every item setter of shape n in mode 3, the shape marks and the top-view recognition items;
    // 0 as soon as one answers 0 (no records).
    int CheckAllPartShapeItems(std::int16_t n, ErrStatus* status);
    int CheckAllTvrItems(std::int16_t n, ErrStatus* status);
    // Place pressure together with a place motion: kMsg59A8 with the name and both values. 1.
    int PriCheckShapeErr59A8(std::int16_t n, ErrStatus* status);

    // --- Checks of a shape (PartShapeChecks.cpp, PartShapeRecordChecks.cpp) ------------------------
    // Each reports its findings with the shape name and answers 1 (the pick-offset checks: 1 inside
    // the size, else 0; exchange and clear: 0 without records).
    int PriCheckShapeErr59A2(std::int16_t n, ErrStatus* status);  // push sequence: vision type 253
    int PriCheckShapeErr59A3(std::int16_t n, ErrStatus* status);  // push sequence: place check, scrub, copla
    int PriCheckShapeErr59B8(std::int16_t n, ErrStatus* status);  // pin transfer: height
    int PriCheckShapeErr59B9(std::int16_t n, ErrStatus* status);  // pin transfer: flux
    int PriCheckShapeErr59AA(std::int16_t n, ErrStatus* status);  // tape 2D code check
    int Check2DCodeCheckArea(std::int16_t n, ErrStatus* status);  // top 2D code within the body
    int CheckSCRSetting(std::int16_t n, ErrStatus* status);       // side code reader
    int PriCheckShapeMarkPosRange(std::int16_t n, ErrStatus* status);
    int CheckPlaceDeviateMarkPosRange(std::int16_t n, ErrStatus* status);
    int CheckPlaceDeviateMarkCount(std::int16_t n, ErrStatus* status);
    // The place-deviation marks of shape n placed at (x, y) against the reach of the machine type
    // (1: 250 mm, 236 mm for module revision 8, 534 mm paired; 2: 534 mm, 1184 mm paired; 6, 7:
    // 508 mm) and the panel size: each mark outside is reported (kMsg59F6); 0 for another machine
    // type or a failed getter.
    int CheckPlaceDeviateMarkRange(std::int16_t n, double panelX, double panelY, double x, double y,
                                   std::int16_t machineType, std::int32_t paired, std::int16_t revision,
                                   ErrStatus* status);
    int CheckPairModuleTolerance(std::int16_t n, ErrStatus* status);
    int PriCheckUsePressCtrlNozzleZWVK(std::int16_t n, ErrStatus* status);
    // The nozzle's name and, for a named nozzle, its diameters (mm; all 0 for none).
    int CheckNozzleProtrusion(std::int16_t n, const char* nozzleName, double diameterX, double diameterY,
                              double diameter, ErrStatus* status);
    // Placements on heads 20 and 25: the nozzle's unit ID and the placement's tool type (1 VK).
    int CheckPressCtrlNozzleZWVK(std::int16_t n, const char* unitId, std::int16_t toolType, ErrStatus* status);
    int ExchangePartShapeData(std::int16_t source, std::int16_t target, ErrStatus* status);
    int ClearPartShapeData(std::int16_t n, ErrStatus* status);
    int CheckVacuumBreakPressureControl(std::int16_t n, ErrStatus* status);
    int CheckAutoOffsetLimit(std::int16_t n, ErrStatus* status);
    int PriCheckAutoOffsetLimitSize(std::int16_t n, ErrStatus* status);
    int CheckPickOffsetXInSize(std::int16_t n, double size, double* offset, ErrStatus* status);
    int CheckPickOffsetYInSize(std::int16_t n, double size, double* offset, ErrStatus* status);

    // --- Marks (PartShapeMarks.cpp) -----------------------------------------------------------------
    // Shape mark m (0 to 3) of shape n: positions within -200 to 200 (kMsg595A, kMsg595B), names of 30
    // characters at most (kMsg595C), each checked in mode 3; a name reaches the record in mode 3.
    int PriSetMarkPosX(std::int16_t n, std::int16_t m, std::int16_t mode, const char* text, ErrStatus* status);
    int PriSetMarkPosY(std::int16_t n, std::int16_t m, std::int16_t mode, const char* text, ErrStatus* status);
    int PriSetMarkName(std::int16_t n, std::int16_t m, std::int16_t mode, const char* text, ErrStatus* status);
    // Place-deviation marks of shape n (i below 10). 0 without the record or the mark.
    int GetProgPlaceDeviateMarkCnt(std::int16_t n, std::int16_t* count, ErrStatus* status);
    int GetProgPlaceDeviateMarkName(std::int16_t n, std::int16_t i, char* name, ErrStatus* status);
    int GetProgPlaceDeviateMarkPos(std::int16_t n, std::int16_t i, double* x, double* y, ErrStatus* status);
    int ClearPlaceDeviateMarkIndex(std::int16_t n);
    int SetPlaceDeviateMarkIndex(std::int16_t n, std::int16_t i, std::int16_t value);
    int ClearPlaceDeviateMarkID(std::int16_t n);
    int SetPlaceDeviateMarkID(std::int16_t n, std::int16_t i, std::int32_t value);

    // --- The mark table (PartShapeMarkTable.cpp) ---------------------------------------------------
    // Eight mark process entries from the program pool. 0: {kFault5E09, 0}.
    int AllocPlaceDeviateMarkMono(ErrStatus* status);
    // Enters the mark of the name (a B mark, from its block's local data) and loads its process
    // data once; *result the slot, or 9 (its kind cannot be read, or the name is empty) or 10 (not a
    // B mark) with 0. A ninth distinct mark: kMsg5E0B reported, 0.
    int SetPlaceMarkData(std::int16_t word, std::uint32_t localData, const char* name, std::int16_t* result,
                         ErrStatus* status);
    int SetPlaceBSMarkData(std::int16_t word, std::uint32_t localData, std::int16_t slot, ErrStatus* status);
    // Colour, read level, length, width, shutter speed, lighting colour and pattern of a slot; 0
    // (and an empty value) without the table or for a slot outside 0 to 7.
    int GetProgPDMarkTblItem1(std::int16_t slot, std::int16_t* value) const;
    int GetProgPDMarkTblItem2(std::int16_t slot, std::uint16_t* value) const;
    int GetProgPDMarkTblItem3(std::int16_t slot, double* value) const;
    int GetProgPDMarkTblItem4(std::int16_t slot, double* value) const;
    int GetProgPDMarkTblItem5(std::int16_t slot, std::int32_t* value) const;
    int GetProgPDMarkTblItem6(std::int16_t slot, std::int32_t* value) const;
    int GetProgPDMarkTblItem7(std::int16_t slot, std::int32_t* value) const;
    // The number of marks entered in the table.
    int GetProgDiffPlaceDeviateMarkName(std::int16_t* count, ErrStatus* status) const;
    // The mark process items (rows of PartShapeRows::kMarkProc, record = the slot).

    // --- Item setters (rows of PartShapeItems.cpp and PartShapeProcessItems.cpp) -----------------
    // Calls the row's setter for shape n with the text and mode, as a section read would. The
    // mode-3 call checks the shape's item unless the row's condition passes it over.
    int SetItem(const UnitRow& row, std::int16_t n, const char* text, std::int16_t mode, ErrStatus* status);
    // Forgets what the setters have seen of the shape in hand.
    void ClearItemsInHand();

    // Length and Width exclude their minimum.
    int PriSetSize(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetUnsigned(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Reals checked as their whole part (a 16-bit field stores the whole part).
    int PriSetRealAsWhole(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Reals checked as reals and reported as their whole part.
    int PriSetRealTrunc(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Transport speeds Z and Q: a 0 out of range becomes 100 without a report.
    int PriSetTransSpd(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // A missing trigger is set to 0 and reported.
    int PriSetAltFeederTrigger(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Pick offsets X and Y: within +-12.7, or +-45 with SpecialSpec12.
    int PriSetPickOffset(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Reported only with SpecialSpec17.
    int PriSetDipDepth(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Millimetres held as micrometres; checked and reported in millimetres.
    int PriSetSqueegeeHeight(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Below 0.001 the limit becomes 0.08.
    int PriAutoOffsetLimit(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The value 1 is refused at every call.
    int PriSetPickupPositionRecognition(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // An empty text answers 1 at once in every mode.
    int PriSetDoDippingCheck(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The nozzle name reaches the record in the validation call, when it is 15 characters at most.
    int PriSetNzlName(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Pin-check characters: the row's `min` character sets the field to 1, its `max` to 0.
    int PriSetPinCheckChar(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Items read and not stored.
    int PriSetNothing(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // MultiCameraInfo: the cameras that may see the part (all of them for an empty list, and in a
    // module of kind 6); the override pass stores nothing.
    int PriSetMultiCameraInfo(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // CoplanarityEditor: parsed into the shape's part-information record.
    int PriSetCoplanarityEditor(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The fine flag: 0 for measurement mode 1, else 1; an empty text keeps it.
    int PriSet3DCoplaFine(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // MarkInfo: up to four shape marks (more: kMsg595D with the name and the count, none kept).
    int PriSetMarkInfo(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // CheckPlacingMark: up to ten place-deviation marks while CheckPlacingDeviations is set (more:
    // kMsg59F4 with the name and the count, ten kept).
    int PriSetPlaceDeviateInformation(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // "PTPCRPRT": kept by no build; the builds up to release 0026 check the generic text (kMsg5920
    // for an empty text or a whole number outside 0 to 1, reported; loading goes on).
    int PriSetPreRotation(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Laser coplanarity items (PartShapeLaserItems.cpp), in the builds that have them: stored in
    // both passes, checked in the override pass of a shape that measures coplanarity. An item not
    // given since its last check is missing; the levels are checked without that mark and only
    // the builds with laser levels have them. Every other build reads them and drops them.
    int PriSetLaserItem(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetLaserLevel(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // TVR positions and shutter speeds held in thousandths, checked in millimetres.
    int PriSetTvrThousandths(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // TVR scan areas: reported with the shape and the area texts.
    int PriSetTvrScanArea(const UnitRow& row, const ItemRead& read, ErrStatus* status);

    // Conditions of the validation call (true: the row is passed over).
    bool PriAutoOffsetOff(const UnitRow& row, const ItemRead& read) const;
    bool PriNozzleNamed(const UnitRow& row, const ItemRead& read) const;
    bool PriScrubOff(const UnitRow& row, const ItemRead& read) const;
    bool PriFluxOff(const UnitRow& row, const ItemRead& read) const;
    bool PriPinLevelOff(const UnitRow& row, const ItemRead& read) const;   // pin-check modes 1, 3, 4, 5, 6, 8
    bool PriPinAreaOff(const UnitRow& row, const ItemRead& read) const;    // 1 to 6, 8
    bool PriBottomMarkOff(const UnitRow& row, const ItemRead& read) const; // 5, 8
    bool PriBumpOff(const UnitRow& row, const ItemRead& read) const;       // 6
    bool PriMarkOff(const UnitRow& row, const ItemRead& read) const;       // 1, 3, 4
    bool PriCCGAOff(const UnitRow& row, const ItemRead& read) const;       // 5, 6

    // --- Reporters: the status that SetError filled, with the shape name first; 1 --------------
    int PriReportItemErrText(std::int16_t n, const char* value, const char* label, ErrStatus* status) const;
    int PriReportItemErrReal(std::int16_t n, double value, int decimals, const char* label, ErrStatus* status) const;
    int PriReportItemErrLong(std::int16_t n, long value, const char* label, ErrStatus* status) const;
    int PriReportItemErrUnsigned(std::int16_t n, unsigned long value, const char* label, ErrStatus* status) const;
    int PriReportPickOffsetErr(std::int16_t n, double value, double minimum, double maximum,
                               ErrStatus* status) const;
    // -45 and 45 with SpecialSpec12; else the caller's bounds stay.
    static void PriGetPickOffsetLimit(double* minimum, double* maximum);

    // --- Getters (the list in PartShapeGetters.def) ----------------------------------------------
#define WOX_SHAPE_FIELD(name, type, expr) int name(std::int16_t n, type* value, ErrStatus* status);
#define WOX_SHAPE_TEXT(name, field) int name(std::int16_t n, char* value, ErrStatus* status);
#define WOX_SHAPE_OWN(name, params, args) int name params;
#include "ModuleClasses/Unit/ProdProg/PartShape/PartShapeGetters.def"
    // 1 when the shape is dipped in flux or placed stacked; 0 also for no record n.
    int IsNeedPressCtrlNozzle(std::int16_t n) const;
    // 1 for the wide-view camera (type 2), else bit k (mod 32) of the shape's camera mask; 0 also
    // for no record n.
    int IsCameraTypeEnabled(std::int16_t n, std::int32_t k) const;
    // 1 for every shape of the records, else 0.
    int CheckShapeRecordAccess(std::int16_t n) const;

    // The parameter check of every getter: 1, or 0 with {kFault5902, 0} (no records), {kFault5903, 0}
    // (index outside the shapes) or the internal fault 0xEB0001 (no status).
    int ChkParam(const char* func, std::int16_t n, ErrStatus* status) const;

private:
    // What the setters have seen of the shape in hand: the rows given a text (with the whole
    // value of the integer rows), the two pin-check characters and the nozzle name.
    struct ItemsInHand {
        std::int16_t shape = -1;
        std::unordered_map<const UnitRow*, std::int32_t> seen;
        char bottomMark = 0;
        char bump = 0;
        char nozzleName[28] = {};
        std::uint8_t markSeen[kShapeMarks] = {};  // per shape mark: 1 X, 2 Y, 4 name given
        char markName[kShapeMarks][44] = {};
    };
    enum class Value : std::uint8_t { Real, Whole, Unsigned, RealAsWhole, RealTrunc, Thousandths };
    struct Form {
        Value value;
        int decimals = -1;            // report as a real with these decimals; -1: as a whole number
        std::uint32_t interval = 0;   // of the range check (3: the minimum excluded)
        std::uint32_t flags = 0;
    };
    static constexpr std::uint32_t kZeroIsDefault = 1;
    static constexpr std::uint32_t kZeroWhenMissing = 2;
    static constexpr std::uint32_t kPickOffset = 4;
    static constexpr std::uint32_t kOnlySpec17 = 8;

    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The shared setter's rows: reported with the shape name, the value and the label (a mark's
    // with its name and the value); what a shape's or mark's sections gave is noted until its
    // validation call.
    int PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                      const char* (&args)[kMaxArgs]) const override;
    void PriNoteGiven(const UnitRow& row, const ItemRead& read, std::int32_t whole) override;
    bool PriTakeGiven(const UnitRow& row, const ItemRead& read, std::int32_t* whole) override;
    std::uint32_t PriNoRecordCode() const override { return kUnitCode; }
    // Record n with the items in hand made its own; null (kFault5901 set) without it.
    PartShapeRecord* PriShapeOf(const UnitRow& row, std::int32_t n, ErrStatus* status);
    // Makes shape n the one in hand (what was seen of another is forgotten).
    void PriHoldShape(std::int32_t n);
    // The shared steps: store a non-empty text, then in mode 3 the condition, presence and range.
    int PriSetValue(const UnitRow& row, const ItemRead& read, Form form, ErrStatus* status);
    void PriStore(const UnitRow& row, std::int32_t n, const char* text, Form form);
    int PriValidate(const UnitRow& row, const ItemRead& read, Form form, ErrStatus* status);
    // Seen since the last check: forgets it and answers true.
    bool PriTakeSeen(const UnitRow& row, std::int32_t* whole = nullptr);
    int PriMissing(const UnitRow& row, std::int16_t n, ErrStatus* status);
    bool PriPinModeIn(const ItemRead& read, std::uint32_t modes) const;
    const PartShapeRecord* PriConst(std::int32_t n) const;
    std::uint32_t PriModuleKind() const;
    int PriSetPartShapeData(std::uint32_t localData, std::int16_t n, std::int16_t loadKind, ErrStatus* status);
    int PriReadSection(const char* suffix, const UnitRow* table, std::uint32_t valueSize, std::uint32_t missingCode,
                       const char* reader, std::uint32_t localData, std::int16_t n, std::int16_t loadKind,
                       ErrStatus* status);
    int PriModuleProcessCmbResolution(const char* line, std::size_t length, ErrStatus* status);
    bool PriCombinationMatches(std::int16_t machine, std::int32_t moduleType, std::int16_t headType,
                               const CMachineProcessCombinationProxyData& processes) const;
    int PriApplyCombination(std::int16_t n, const CMachineProcessCombinationProxyData& processes, ErrStatus* status);
    // A finding {code, 0} with its texts, reported. 1.
    int PriFinding(std::uint32_t code, std::initializer_list<std::string> texts, ErrStatus* status) const;
    bool PriOutside(double value, double minimum, double maximum) const;
    bool PriAreaOutside(const PartShapeRecord& r, double halfX, double halfY, std::vector<std::string>* texts) const;
    // The default placing tolerance of X or Y (3 unless the vision type scales it); 0 without record n.
    int PriGetDefaultTolerance(std::int16_t n, bool y, double* out) const;
    int PriCheckPickOffsetInSize(std::int16_t n, double size, bool y, double* offset) const;
    int PriPlaceDeviateMarkExist(const char* name, int* found, std::int16_t* slot, ErrStatus* status);
    int PriSetMarkProc(std::uint32_t localData, std::int16_t slot, const char* section, std::int16_t loadKind,
                       ErrStatus* status);
    PartShapeRecord* PriMarkShape(const char* func, std::int16_t n, std::int16_t m, ErrStatus* status);
    int PriSetMarkPos(const char* func, std::int16_t n, std::int16_t m, std::int16_t mode, const char* text, bool y,
                      ErrStatus* status);
    int PriSetLaser(const UnitRow& row, const ItemRead& read, bool level, ErrStatus* status);

    PartShapeRecord* m_pPartShapeRecords = nullptr;
    CoplanarityEditorRecord* m_pPartInfoRecords = nullptr;
    std::int16_t m_sPartShapeCount = 0;
    std::int16_t m_sLoadKind = 1;       // of the pass being read: 1 generic, 2 override
    char m_szSectionName[64] = {};      // the section being read
    char m_szOverridePrefix[32] = {};   // OVERRIDE_WOX or OVERRIDE_KES
    char m_szFieldSlots[19][16] = {};   // the machine-process combination line in hand
    MarkMonoRecord* m_pMarkTable = nullptr;
    char m_szMarkNames[kMarkTableSize][kShapeMarkNameSize] = {};  // an empty name: a free slot
    std::int16_t m_sMarkNameCount = 0;
    std::unordered_map<const UnitRow*, std::int32_t> m_markSeen;  // the mark process items given
    ItemsInHand m_inHand;
    std::uint32_t m_laserGiven = 0;  // bit id of each laser item given since its last check
};

// The item tables of the shape sections (GENERIC.<section> and the override sections), in the
// order they are read, each ended by a row of id 0.
struct PartShapeRows {
    static const UnitRow kInfoBody[];    // INFORMATION.BODY
    static const UnitRow kInfoLead[];    // INFORMATION.LEAD
    static const UnitRow kProcBody[];    // PROCESS.BODY
    static const UnitRow kProcLead[];    // PROCESS.LEAD
    static const UnitRow kProcProc[];    // PROCESS.PROCESS
    static const UnitRow kProcVision[];  // PROCESS.VISION
    static const UnitRow kPinCheck[];    // PROCESS.PINCHECK
    static const UnitRow kCopla[];       // PROCESS.COPLANARITY
    static const UnitRow kFlux[];        // PROCESS.FLUX
    static const UnitRow kMark[];        // PROCESS.MARK
    static const UnitRow k2DCodeCheck[]; // PROCESS.2DCODECHK
    static const UnitRow kTvr[];         // PROCESS.TVR
    static const UnitRow kDie[];         // PROCESS.Die (builds with die pickup)
    static const UnitRow kMarkProc[];    // a mark's Mark.GENERIC.PROCESS and its override
    // The row whose setter has this name (PriSetLength, SetTvrErrRecoveryTimes, ...); null when none.
    static const UnitRow* Find(const char* setter);
};
