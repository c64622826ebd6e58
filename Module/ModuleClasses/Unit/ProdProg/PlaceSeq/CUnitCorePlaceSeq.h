#pragma once
// The placement sequences of one core index (job area x 2 + side): one record per sequence of the
// place-order table, in insert order, completed from the job's PLACEMENT and PLACEMENTOPTION
// lines; every item through its setter's range check, findings reported with the record's board
// number and reference, and loading goes on. Only the side-0 cores are loaded.
//
// Getters (PlaceSeqGetters.def) answer 1 with the value, or 0 with the status set and never
// report: no records {kFault5C02, 0}, an index not below the records {kFault5C03, 0}, a failed resolution
// through the feeder, part number, shape or package {kFault5C01, 0}; a null output or status is the
// internal fault 0xEB0001 with kFault5C01.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlacePosLimitData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CUnitSection;
class CUnitCorePlaceOrderTable;
struct PlaceOrderRecord;
class CUnitCoreFeederData;
class CUnitCorePartNum;
struct PartNumRecord;
class CUnitCorePartShape;
class CUnitCorePartPackage;
class CUnitCoreBoardData;
class CUnitCoreModuleData;
struct UnitRow;
struct PlaceAreaRule;
class FeederRuns;

class CUnitCorePlaceSeq : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5C05;
    static constexpr std::uint32_t kUnitCode = kMsg5C05;
    static constexpr std::uint32_t kNullObject = kFault5C01;  // no records, failed resolution, broken table
    static constexpr std::uint32_t kNoData = kFault5C02;
    static constexpr std::uint32_t kIndexRange = kFault5C03;
    static constexpr std::uint32_t kAllocFailed = kFault5C04;
    static constexpr std::uint32_t kMissingSection = kMsg5C06;
    static constexpr std::uint32_t kNoRecord = kMsg5C07;
    static constexpr std::uint32_t kFewerLines = kMsg5C09;
    static constexpr std::uint32_t kMissingId = kMsg5C0B;
    static constexpr std::uint32_t kBoardRange = kMsg5C11;
    static constexpr std::uint32_t kBoardRangeKes = kMsg5C8F;  // with "IgnoreWOX4000SeqDataCheck"
    static constexpr std::uint32_t kUnknownSeqID = kMsg5C12;
    static constexpr std::uint32_t kUnknownTool = kMsg5B10;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePlaceSeq* GetInstance(int coreIndex);

    explicit CUnitCorePlaceSeq(int coreIndex) : BUnitCore("CUnitCorePlaceSeq", kErrBase, kUnitCode, coreIndex) {}
    // Binds the program pool and the units of the core index that the records are read through.
    void InitPerJob() override;

    // --- Loading ---------------------------------------------------------------------------
    // Allocates `count` initialised records (kFault5C04 when they cannot be had). A record whose
    // position's order entry is answered in place and is of its own rank takes that entry's data
    // as it is made, up to the first that is not (what GetDtFromOdrTbl then gives it).
    int CreatePlaceSeq(std::uint16_t count, ErrStatus* status);
    // Copies every order entry into the record of its rank (kFault5C01 without records); the
    // entries CreatePlaceSeq already copied are passed over once.
    int GetDtFromOdrTbl(ErrStatus* status);
    // Reads the PLACEMENT and the PLACEMENTOPTION lines of the local data into the records found
    // by their "Id"; 0 only when the load must end (a setter without records, a cancel).
    int AddPlaceSeqDt(std::uint32_t localData, ErrStatus* status);
    int AddPlaceSeqOpDt(std::uint32_t localData, ErrStatus* status);
    // Gives the records back to the program pool and forgets them, the unit words and the
    // label placements.
    void ClearInsideData();

    // --- Services on all records (PlaceSeqServices.cpp) ---------------------------------------
    // The mark records of every record's four reference marks; a record whose marks are not
    // found is reported kMsg5C08 (board, Ref). Always 1 (Check/ProdProg/Seq/SeqRefMarkIndex.cpp).
    int SetRefMarkIndex(std::int32_t unused, ErrStatus* status);
    // Every skipped record reported kMsg5C29 (board, Ref); always 0, so that loading goes on.
    int AreThereAnySeqSkip(ErrStatus* status);
    // One more placement of its board in the board data for every record on a board.
    void SumUpPlaceSeqPerBoard();
    // AreThereAnySeqSkip and then SumUpPlaceSeqPerBoard in one walk of the records: the same
    // reports, trace lines and board counts; always 0. The walk also learns whether a record is
    // placed centre based and, where the head is no check-sensor head, numbers the terminate
    // groups for the SetTerminateNum after it (which then answers 1 at once).
    int ReportSkipsAndSumUpPerBoard(ErrStatus* status);
    // Whether a record may name none of its four reference marks: false only where SetRefMarkIndex
    // found none since the records were last made or loaded.
    bool MayHaveRecordWithoutMarks() const { return m_withoutMarks.value_or(true); }
    // The label-placement mark of a record index (0 to 6499; others ignored, and read as 0).
    int SetLabelPlaceSeq(std::int32_t index, std::int32_t flag, ErrStatus* status);
    int IsLabelPlaceSeq(std::int32_t index, ErrStatus* status) const;
    // The marks of the records from `from` on, set where the sorted `labels` holds the record's
    // sequence ID, as SetLabelPlaceSeq sets them but without its trace lines.
    void SetLabelPlaceSeqs(std::uint16_t from, const std::vector<std::int32_t>& labels);
    // Duplicated sequences beside glue (kMsg5CAA), inspection (kMsg5CAB) or solder-inspection (kFault2101)
    // sequences, each reported once; 0 when a case has no code.
    int CheckDuplicateSeq(std::int32_t glue, std::int32_t inspection, std::int32_t solder, std::int32_t unused,
                          ErrStatus* status);
    // Numbers the records into terminate groups (TerminateNum); always 1.
    int SetTerminateNum(ErrStatus* status);
    // Releases 0037 to 0130: numbers the records into groups (GroupNum) from 1, one more at every
    // record but the first whose terminate flag is 1; always 1.
    int SetGroupNum();

    // --- Checks after loading --------------------------------------------------------------
    // Every corner of each part not skipped strictly inside the pusher's free band in Y (µm):
    // kMsg5C9C once per sequence. 0 when a getter fails or the side or rotation is impossible.
    int ChkPlaceSeqInterfere(std::int32_t area1MaxY, std::int32_t area2MinY, double pusherWidth, ErrStatus* status);
    // Dipping and stacking (PlaceSeqDipStack.cpp): flux units kMsg5C60/kMsg5C65, part sizes kMsg5C63/
    // kMsg5C64, stack and place-before order kMsg5C61/kMsg5C62, Kes heads kMsg5C6D/kMsg5C6E, slow dipping
    // kMsg5CCB, soft place mode of stacked parts kMsgB018; sets DipEnable and StackEnable. 0 only when
    // data cannot be read.
    int ChkDipStack(std::int32_t unused, ErrStatus* status);
    // Every place position within reach (Check/ProdProg/PlaceSeq/PlaceSeqLimit.cpp): on the panel
    // kMsg5C57, X shift in the movement range kMsg5C58, 2D-code read position kMsg5C9E, deviation marks
    // kMsg59F6, the holder rules; duplicated boards kMsg531E to kMsg5323. 0 when a holder code ends the
    // check.
    int CheckPlaceSeqLimit(ErrStatus* status, std::int32_t reserved);
    // Group devices, TVR, centre-based placement and label placements (PlaceSeqGroupRules.cpp);
    // each answers 1 after its findings but CheckTVRParts (0 when data cannot be read or a tray
    // pick-up lies beyond the stroke, SubErrCode the sequence index) and GetModuleStroke (0 for
    // an unknown module kind; strokes in µm).
    int SetSumUpGrpDevPlaceSeqBoard(ErrStatus* status);
    // The group-device checks of releases 0136 to 0150 (PlaceSeqGroupDevicesOlder.cpp). In 0136
    // and 0141 the placement loader's last step runs SumUpGrpDevPlaceSeqBoard in SINGLE-SIDE mode
    // (0 only when a sequence's feeder cannot be read: "PriPlaceSeq PrgNG8"): each board's
    // group-device placements come from one feeder position (kMsg5C85) and their feeders have a
    // group relation (kMsg5C86), at most one finding a job; IsCheckGroupDeviceModeLongCon refuses
    // a SINGLE-SIDE long-conveyor job whose placements do not all lie on product position 1
    // (kMsg54AB). In 0150 CheckLightClassSingleSide and CheckLightClassPairClass run the count
    // above in their mode for a job with placements. Each check answers 1 after its findings.
    struct GrpDevFeederInfo {
        std::int16_t board = 0;
        std::int32_t feederID = 0, unitPosID = 0;
        char name[64] = {};
        std::int16_t relation = 0;
    };
    int PriGetGrpDevFeederInfo(std::int16_t index, GrpDevFeederInfo* info, ErrStatus* status);
    int SumUpGrpDevPlaceSeqBoard(ErrStatus* status);
    int PriSetGrpDevBrdPlaceCount(ErrStatus* status);
    int IsCheckGroupDeviceModeLongCon(ErrStatus* status);
    int CheckLightClassSingleSide(ErrStatus* status);
    int CheckLightClassPairClass(ErrStatus* status);
    int CheckGroupMasterSlaveParts(ErrStatus* status);
    int CheckTVRParts(ErrStatus* status);
    int GetModuleStroke(double* stroke1, double* stroke2, ErrStatus* status);
    int CheckPlaceCenterBased(ErrStatus* status);
    int CheckPairModuleLabel2D(ErrStatus* status);
    // On the check floor, Check/ProdProg/PlaceSeq/PlaceSeqLongConveyor.cpp:
    // On a long conveyor (not of duplicated sequences): the reference marks of each placement in
    // its product area lie in that area too (kMsg5C8B), and so do the marks' own references.
    // Answers 1.
    int CheckPartReferenceFMarkLCon(ErrStatus* status);
    // Releases 0136 and 0141: on the long conveyor the checks of both product areas, then
    // PriCheckPartReferenceFMarkBoth: a placement whose reference marks are split over the two
    // areas (RefMarkAreas.h) is reported (kMsg5C8B with both ranges). Answer 1.
    int IsCheckPartReferenceFMarkLCon(ErrStatus* status);
    int PriCheckPartReferenceFMarkBoth(ErrStatus* status);
    // Whether the place position X of record `index` lies in the X range of product position
    // `product` (whole micrometres): centred 534 mm, or the module's half of a pair; the bounds,
    // held within the panel, in lower and upper.
    int IsRangeXProductArea(std::int16_t index, std::int16_t product, double* lower, double* upper, ErrStatus* status);
    int IsRangeXProductArea_JEKPairShift(std::int16_t index, std::int16_t product, double* lower, double* upper,
                                         ErrStatus* status);
    int IsRangeXProductArea_JAVcPairShift(std::int16_t index, std::int16_t product, double* lower, double* upper,
                                          ErrStatus* status);
    int IsRangeXProductArea_JAVSPairShift(std::int16_t index, std::int16_t product, double* lower, double* upper,
                                          ErrStatus* status);
    // Nozzle use (Check/ProdProg/PlaceSeq/PlaceSeqNozzleUse.cpp): each feeder slot of a head once
    // (AVL, nozzle in the nests, pressure-control nozzle), 0 with the sub-check's status when one
    // fails; the 085 nozzle of ZUR heads (kMsg5C66), always 1.
    int CheckUseNozzle(ErrStatus* status);
    int Check085Nozzle(ErrStatus* status);
    // Part heights (Check/ProdProg/PlaceSeq/PlaceSeqPartHeight.cpp): the top of each part within
    // the head's height limit (kMsg5CAD), a nozzle reaching it on ZUR and ZOM heads (kMsg5CAE), the
    // place offset Z within the Z stroke (kMsg5CC7 warning); always 1.
    int CheckPartHeightPlaceable(ErrStatus* status);
    // What the part-height steps take from a placement's feeder, part and shape, shared by the
    // placements of one feeder within one pass (PlaceSeqPartHeight.cpp).
    struct PartHeightFacts;
    int PriCheckPlaceOffsetZ(std::int16_t head, std::int16_t index, double limit, double top, double placeZ,
                             std::int16_t toolKind, ErrStatus* status, PartHeightFacts* facts = nullptr);
    // The highest part (µm) that a nozzle of the length places; other lengths by the named
    // nozzle's data (an empty name leaves `height`). 0 when the nozzle's data cannot be read.
    int GetMaxPartHeightOfNozzleLength(std::int16_t head, const char* nozzle, std::int32_t length,
                                       std::int32_t* height, ErrStatus* status);
    int GetMaxPartHeightOfNozzleSpec(std::int16_t head, const char* nozzle, std::int32_t* height, ErrStatus* status);
    // The highest part (mm) the sequence places: of its feeder's AVL members, else its own.
    int GetMaxPartHeightOfSeq(std::int16_t index, double* height, ErrStatus* status);
    // The length (mm) by which the named nozzle differs from the standard one, and the extra Z
    // of a claw nozzle; an empty name changes neither.
    int GetNozzleLengthCorrection(std::int16_t head, std::int16_t index, const char* nozzle, double* length,
                                  double* extra, ErrStatus* status);
    // 1 when the length (µm) is the head's standard nozzle length, given in mm (ZUR and ZOM).
    static int IsStandardNozzleLength(std::int16_t head, std::int32_t length, double* standard);
    // The holder rules (PlaceSeqHolderEnable.cpp): 1 when the holder may place, else 0 with the
    // rule's code in the status; the combined holder mask in `mask`.
    int GetHolderPlacingEnable(std::uint32_t kind, std::int16_t index, PlacePosLimitData& data, std::uint16_t* mask,
                               ErrStatus* status);

    // --- Getters (the list in PlaceSeqGetters.def) -------------------------------------------
    // A value of the record is answered in place where the parameters hold; ChkParam's own steps
    // (its report or trace and status) run only where they do not.
#define WOX_FIELD(name, type, expr, facade)                                                           \
    int name(std::int16_t index, type* value, ErrStatus* status) {                                    \
        if (status == nullptr || m_pRecords == nullptr || index < 0 || index >= m_usCount || value == nullptr) \
            return ChkParam(#name, index, value, status);                                             \
        const PlaceSeqRecord& r = m_pRecords[index];                                                  \
        *value = expr;                                                                                \
        return 1;                                                                                     \
    }
#define WOX_GETTER(name, type) int name(std::int16_t index, type* value, ErrStatus* status);
#define WOX_TEXT(name, field, facade) WOX_GETTER(name, char)
#define WOX_PARTNUM(name, type, facade) WOX_GETTER(name, type)
#define WOX_PARTNUM_TEXT(name, facade) WOX_GETTER(name, char)
#define WOX_FEEDER(name, type, facade) WOX_GETTER(name, type)
#define WOX_FEEDER_TEXT(name, facade) WOX_GETTER(name, char)
#define WOX_SHAPE(name, type, facade) WOX_GETTER(name, type)
#define WOX_SHAPE_TEXT(name, facade) WOX_GETTER(name, char)
#define WOX_PACKAGE(name, type, get, facade) WOX_GETTER(name, type)
#define WOX_PACKAGE_TEXT(name, get, facade) WOX_GETTER(name, char)
#define WOX_OWN(name, params, args, facade) int name params;
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqGetters.def"
#undef WOX_GETTER

    // The record index of a sequence ID through the place-order table: 1 when found, else 0.
    int SrchSeqIDIdx(std::int32_t seqId, std::int16_t* index) const;
    // The tool kind of the first sequence (in record order) placed from the feeder of this
    // index, or of a feeder of this part-number index; 0 when none is.
    void GetToolKindByFdrIdx(std::int16_t feederIndex, std::int16_t* toolKind);
    void GetToolKindOfPart(std::int16_t partNumIndex, std::int16_t* toolKind);

    // --- Part sizes per head family (PlaceSeqPartSize.cpp): 1 when the part fits, else 0 with a
    // trace line. a and b are the part's outer dimensions in mm (in either order), the diagonal
    // is the vision part diagonal in micrometres. The record index of the rules that take one
    // is not used but by IsCheckPartSize4, which reads the record's vision size and pick offsets
    // (0 with the getter's status when they cannot be read).
    static int IsCheckPartSize(double a, double b);
    static int IsCheckPartSizeVR(double a, double b, double diagonal);
    static int IsCheckPartSizeByHead(std::int16_t index, double a, double b, double diagonal);
    static int IsCheckPartSize2(double a, double b);
    static int IsCheckPartSize3(std::int16_t index, double a, double b, double diagonal);
    int IsCheckPartSize4(std::int16_t index, double diagonal, ErrStatus* status);
    // The rule of IsCheckPartSize4 on the vision size (micrometres) and pick offsets (mm).
    static int IsCheckFootprint(std::uint32_t sizeX, std::uint32_t sizeY, double pickOffsetX, double pickOffsetY,
                                double diagonal);
    // The rule of the module's head type (heads 20 and 25 only with autotool type 3): 1 when the
    // record's part fits, or when no rule limits the head.
    int IsPartSizeOkForHead(std::int16_t headType, std::int16_t autotoolType, std::int16_t index, double a, double b,
                            double diagonal, ErrStatus* status);

    // The records (tests and the checks after loading).
    const PlaceSeqRecord* Records() const { return m_pRecords; }
    // The first record whose part number index GetSeqPrtNumIdx answers as `part`, or -1.
    std::int16_t FirstRecordOfPart(std::int16_t part);
    std::uint16_t Count() const { return m_usCount; }
    // The first placement of each feeder (PassFacts.h), set while the module's data checks run
    // over the records (null otherwise).
    const FeederRuns* Runs() const { return m_pFeederRuns; }
    void SetRuns(const FeederRuns* runs) { m_pFeederRuns = runs; }

    // --- Setters of the item tables (PlaceSeqItems.cpp) ---------------------------------------
    int PriSetBoardNum(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetSubMark(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetGroupNameExist(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetMasterOrSlave(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetPlacementPitch(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Pass tests: the neighbour offsets without a neighbour placement, the master reference
    // outside a group.
    bool PriNoAdjoining(const UnitRow& row, const ItemRead& read) const;
    bool PriNoGroup(const UnitRow& row, const ItemRead& read) const;

protected:
    // Final and inline, so that the unit's own setters and pass tests find the record in place.
    void* PriRowRecord(std::uint8_t, std::int32_t record) const final {
        return m_pRecords != nullptr && record >= 0 && record < m_usCount ? &m_pRecords[record] : nullptr;
    }
    std::uint32_t PriNoRecordCode() const override { return kNullObject; }
    // The sub marks after the first keep their fields for an empty text, the group name stores role
    // 0 (its row's default); the board number is read on the whole-number road.
    bool PriOwnEmptyAsShared(const UnitRow& row) const override;
    Road PriOwnRoad(const UnitRow& row) const override;
    // The setters store into the record of their read and report; none moves the records.
    bool PriOwnKeepsRecords(const UnitRow&) const override { return true; }
    // A record is named by its board number; its reports name the board number, the reference and the text.
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    int PriRecordArgs(const UnitRow& row, std::int32_t record, const char* text,
                      const char* (&args)[kMaxArgs]) const override;

private:
    int PriCheckLightClass(const char* name, std::int32_t mode, ErrStatus* status);
    int PriAddSeqDt(std::uint32_t localData, bool options, ErrStatus* status);
    int PriSet1Rcd(CUnitSection& section, bool options, ErrStatus* status);
    // A finding of a record's item: the board number, the reference and the value, or the
    // `count` given arguments; essential (kind 2, SubErrCode the record index) or value range (3).
    int PriReport(const UnitRow& row, std::int32_t record, int kind, const char* text, ErrStatus* status,
                  int count = 0, const char* const* args = nullptr) const;
    PlaceSeqRecord& Record(std::int32_t index) const { return m_pRecords[index]; }
    // On the check floor, Check/ProdProg/PlaceSeq/PlaceSeqLongConveyor.cpp:
    // The placements of product index `product` against their marks' product area.
    void PriCheckPartReferenceFMark(std::int16_t product, ErrStatus* status);
    // A product-area member: the window {far, near} around the centre of the product position, on
    // the side the pair side value gives (centred without a rule).
    int PriRangeXProductArea(const PlaceAreaRule& rule, std::int16_t index, std::int16_t product,
                             double* lower, double* upper, ErrStatus* status);
    // IncrementPlaceSeqCount for every record on a board, in record order.
    void PriIncrementEachBoard();
    // Reports the code with the record's board number and Ref (and up to two texts more);
    // answers 1.
    int PriReportSeq(std::uint32_t code, const PlaceSeqRecord& r, ErrStatus* status, const char* third = nullptr,
                     const char* fourth = nullptr) const;

    // One flag per (head, side, slot) of the feeder positions: slot + head x 134 + side x 67
    // (PlaceSeqGroupRules.cpp), and the side and slot of the last feeder position met.
    static constexpr int kSlotsPerSide = 67;
    struct SlotFlags {
        std::array<bool, 4 * kSlotsPerSide> first{};
        struct Slot {
            std::int16_t stage = 0;
            std::int32_t unitPos = 0, feederId = 0, subSlot = 0;
            std::int16_t side = -1, slot = -1;
        };
        std::optional<Slot> last;
        std::optional<std::int16_t> stage;  // the stage type 1, kept where the module has its record
        // Whether a placement at the last feeder position met, by holder `holder`, finds its slot
        // flagged already: PriFirstOfSlot answers it 0 after its trace line alone.
        bool SeenAgain(const PlaceSeqRecord& r, std::int16_t holder) const {
            if (!stage.has_value() || !last.has_value() || last->stage != *stage || last->unitPos != r.UnitPosID ||
                last->feederId != r.FeederID || last->subSlot != r.FeederSubSlot || last->side < 0 || last->side > 1 ||
                last->slot < 0 || last->slot >= kSlotsPerSide)
                return false;
            const int head = holder >= 100 && holder <= 199 ? 0 : 1;
            return first[static_cast<std::size_t>(last->slot + head * 2 * kSlotsPerSide + last->side * kSlotsPerSide)];
        }
    };
    int PriFirstOfSlot(std::int16_t i, std::int16_t holder, SlotFlags& flags, const char* trace1, const char* trace2);
    int PriSetStackPartShape(ErrStatus* status);
    bool PriUsesTVR(std::int16_t i);

    // Steps of CheckPlaceSeqLimit and the holder rules.
    struct DupExtremes {
        double maxX = 0, minX = 0, maxY = 0, minY = 0;
        bool started = false;
    };
    int PriReportLimit(std::uint32_t code, const std::vector<std::string>& texts, ErrStatus* status,
                       std::uint32_t sub = 0) const;
    // What the position-limit steps take from the module and from a placement's feeder and shape,
    // kept for one CheckPlaceSeqLimit (m_pSeqLimitFacts while it runs; PlaceSeqLimit.cpp).
    struct SeqLimitFacts;
    SeqLimitFacts* m_pSeqLimitFacts = nullptr;
    // The module values the holder rules read, had once for a CheckPlaceSeqLimit where the module
    // has its record (its getters then answer them with no line); null where none are kept.
    struct HolderModule {
        std::int16_t revision = 0, head1 = 0, head2 = 0, conveyorMode = 0, target = 0;
        std::int32_t paired = 0;
        // What the rules make of them: head 1 has X zones, is a ZOM head; the conveyor is dual.
        bool xZones = false, zom = false, dual = false;
        // Sets the three from the values (PlaceSeqHolderEnable.cpp).
        void Complete();
    };
    const HolderModule* m_pHolderModule = nullptr;
    // A module value of the holder rules: the kept one, else what its getter answers.
    template <class T>
    T PriHolderModuleValue(T HolderModule::*field, int (CUnitCoreModuleData::*get)(T*, ErrStatus*), T preset) const;
    // The facts of a placement's feeder within CheckPlaceSeqLimit (had once a placement).
    struct SeqLimitFeeder;
    SeqLimitFeeder* PriSeqLimitFeeder(std::int16_t i);
    // The panel's side, size and turn and the board positions by number that PriPanelPoint had
    // without a trace line, kept while a pass that shares them runs (m_pPanelFacts).
    struct PanelFacts {
        struct Panel {
            std::int16_t side = 0, rotation = 0;
            double sizeX = 0, sizeY = 0;
            // Panel X and Y of the job position (jx, jy) by side and rotation (0 to 3); false for
            // a side or rotation out of range.
            bool Turn(double jx, double jy, double* x, double* y) const {
                if ((side != 0 && side != 1) || rotation < 0 || rotation > 3) return false;
                // The bottom side mirrors the job X first.
                const double mx = side == 0 ? jx : sizeX - jx;
                switch (rotation) {
                    case 0: *x = mx, *y = jy; break;
                    case 1: *x = sizeY - jy, *y = mx; break;
                    case 2: *x = side == 0 ? sizeX - jx : jx, *y = sizeY - jy; break;
                    default: *x = jy, *y = side == 0 ? sizeX - jx : jx; break;
                }
                return true;
            }
        };
        struct Board {
            double x = 0, y = 0;
        };
        std::optional<Panel> panel;
        // By board number (from 1; a number below kept none).
        std::vector<std::optional<Board>> boards;
        // The kept position of a board (0: the panel's origin); null where none is kept.
        const Board* BoardAt(std::int16_t boardNum) const {
            static constexpr Board kOrigin{};
            if (boardNum == 0) return &kOrigin;
            // A negative number reads as one beyond every board kept.
            const auto at = static_cast<std::size_t>(static_cast<std::uint16_t>(boardNum));
            return at < boards.size() && boards[at].has_value() ? &*boards[at] : nullptr;
        }
    };
    PanelFacts* m_pPanelFacts = nullptr;
    int PriCheckPlaceSeqLimit(ErrStatus* status);
    int PriCheckSeqLimits(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d, ErrStatus* status);
    // The checks of a sequence from what the pass keeps alone (its feeder's facts, the stroke and
    // its frame, the holder rules' module values, the holder size answer), where all are kept and
    // every rule passes well inside its limits: true, with nothing written, reported or changed.
    // False: the sequence is to go through the steps from the start. Run within the pass with the
    // trace off, for a known module kind, outside the duplicated-board pass.
    bool PriSeqLimitsKept(std::uint32_t kind, std::int16_t i, const PlacePosLimitData& d);
    // Where sequence i lies outside its decision's box or its angle is not finite: whether its
    // position, moved by the feeder's offsets turned by angle q, passes every rule well inside.
    bool PriSeqLimitsKeptTurned(std::int16_t i, const PlacePosLimitData& d, double q, SeqLimitFeeder& f);
    // Makes the feeder's decision for the key of sequence i (its holder, tool and product) from
    // the kept facts; false where a fact is not kept or the holder rules are to be asked.
    bool PriSeqLimitDecide(std::uint32_t kind, std::int16_t i, const PlacePosLimitData& d, SeqLimitFeeder& f);
    int PriCheckPartsPlacingBoard(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d, ErrStatus* status);
    int PriCheckMovementPossibleRange(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d, ErrStatus* status);
    int PriCheckMovementPossibleRange2(std::int16_t i, PlacePosLimitData& d, char* shapeName, ErrStatus* status);
    int PriGetRead2DPos(std::int16_t i, double* x, double* y, ErrStatus* status);
    int PriCheckPlaceDevPos(std::int16_t i, PlacePosLimitData& d, char* partNum, char* shapeName, char* avlName,
                            ErrStatus* status);
    int PriCheckPlaceDevPosSteps(std::int16_t i, PlacePosLimitData& d, char* partNum, char* shapeName, char* avlName,
                                 ErrStatus* status, bool* marks);
    // `hasMarks` set when the shape has placement-deviation marks to check.
    int PriCheckPlaceDevPosOfShape(std::int16_t i, std::int16_t shape, PlacePosLimitData& d, ErrStatus* status,
                                   bool* hasMarks);
    void PriRecordDupSeqExtremes(std::int16_t i, const PlacePosLimitData& d, DupExtremes& e);
    int PriCheckDupSeqBoards(std::uint32_t kind, PlacePosLimitData& d, ErrStatus* status);
    int PriCheckHolderPlacingEnable(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d, std::uint16_t* mask,
                                    ErrStatus* status);
    int IsExistNeedNozzleInXIROSeries(std::int16_t i, std::int32_t holderClass, ErrStatus* status);
    int PriCheckHolderPlacingEnableY(std::uint32_t kind, std::int16_t i, PlacePosLimitData& d, std::uint16_t* mask,
                                     ErrStatus* status);
    int PriCheckHolderPlacingEnableSize(std::int16_t i, ErrStatus* status);
    // The size rule, its pass kept within CheckPlaceSeqLimit for the placements of a feeder by
    // holder and tool number where it passed with no line, no report, the status and the panel
    // height sensor flag as they were (PlaceSeqLimit.cpp).
    int PriKeptHolderSize(std::int16_t i, ErrStatus* status);
    // The holder rules of a placement from the kept module values alone and the vision part size
    // kept (null where not), where they can be told so: the place position Y (µm) below which every
    // rule lets the holder place (the Y rule's limit, beyond any Y where it has none) and whether
    // the X rule asks the pair position; nothing where the rules are to be asked.
    struct HolderRulesBound {
        std::int64_t yLimit = 0;
        bool askPair = false;
        bool PlacesAt(double y) const;  // y in mm
    };
    std::optional<HolderRulesBound> PriHolderRulesBound(std::uint32_t kind, std::int16_t i, double panelY,
                                                        const std::array<std::int32_t, 2>* partSize) const;
    // GetProgVAPartSizeXY, kept for the placements of a feeder within the pass where had without a
    // trace line and with the status untouched (PlaceSeqLimit.cpp).
    int PriKeptPartSizeXY(std::int16_t i, std::int32_t* x, std::int32_t* y, ErrStatus* status);
    int PriOuterSize(std::int16_t i, double* sizeX, double* sizeY, double* outerX, double* outerY, ErrStatus* status,
                     double* pickX = nullptr, double* pickY = nullptr);
    int PriCheckHolderDiagonal(std::int16_t i, double outerX, double outerY, double diagonal, bool zomTooLarge,
                               ErrStatus* status);
    int PriReportTallPartHolder(std::int16_t i, std::uint32_t code, ErrStatus* status);

    // Steps of CheckPartHeightPlaceable.
    int PriCheckNozzleForPartHeight(std::int16_t head, std::int16_t index, double top, ErrStatus* status,
                                    PartHeightFacts* facts);
    struct ZStrokeAdjustment {
        int ok = 0;
        double standard = 0, length = 0, extra = 0;
    };
    ZStrokeAdjustment PriZStrokeAdjustment(std::int16_t head, std::int16_t index, ErrStatus* status);
    struct NozzleReachFacts {
        std::int16_t part = 0, shape = 0;
        char nozzle[64] = {};
        std::int32_t need = 0, reach = 0;
        int ok = 0;
    };
    NozzleReachFacts PriNozzleReach(std::int16_t head, std::int16_t index, ErrStatus* status);
    // Socket type, length and (of a chuck) depth of a named nozzle, µm.
    int PriNozzleSpec(const char* nozzle, std::int32_t* socket, std::int32_t* length, std::int32_t* depth,
                      ErrStatus* status);

    // Steps of ChkDipStack.
    int PriChkFluxUnit(std::int16_t j, ErrStatus* status);
    int PriChkDipPartsSize(std::int16_t j, bool doesFlux, std::int16_t dump, ErrStatus* status);
    int PriChkPartsSizeSub(std::int16_t j, bool dipping, ErrStatus* status);
    int PriChkStackOrder(std::int16_t j, bool* stacked, ErrStatus* status);
    int PriChkPlaceBeforeOrder(std::int16_t j, ErrStatus* status);
    int PriChkDipStackHead(std::int16_t j, bool doesFlux, bool stacked, ErrStatus* status);
    int PriChkSlowDippingDownSpeed(std::int16_t j, bool doesFlux, ErrStatus* status);
    int PriChkStackHiSpeedSoft(std::int16_t j, bool stacked, ErrStatus* status);

    // Getter steps (PlaceSeqGetters.cpp).
    int ChkParam(const char* func, std::int16_t index, const void* out, ErrStatus* status) const;
    int PriPartNumIndex(const char* func, std::int16_t index, std::int16_t* partNum, ErrStatus* status) const;
    // The shape or package index that the part number of the record's feeder links to (the unit
    // that holds it given, named by `what` in the traces).
    using PartLink = int (CUnitCorePartNum::*)(std::int16_t, std::int16_t*, ErrStatus*);
    using PartLinkField = std::int16_t PartNumRecord::*;
    int PriPartLinkIndex(const char* func, std::int16_t index, const void* unit, PartLink link, PartLinkField field,
                         const char* what, std::int16_t* linked, ErrStatus* status) const;
    bool PriPartNumFast(std::int16_t index, std::int16_t* partNum, const ErrStatus* status) const;
    int PriShapeIndex(const char* func, std::int16_t index, std::int16_t* shape, ErrStatus* status) const;
    int PriPackageIndex(const char* func, std::int16_t index, std::int16_t* package, ErrStatus* status) const;
    int PriPanelPos(const char* func, std::int16_t index, std::int16_t boardNum, double* x, double* y,
                    ErrStatus* status) const;
    // The panel position of the job point (jx, jy) of a board (0: the panel) by side and rotation.
    int PriPanelPoint(const char* func, double jx, double jy, std::int16_t boardNum, double* x, double* y,
                      ErrStatus* status) const;
    // The panel facts the pass keeps for a board (0: the panel alone); false where it keeps none.
    bool PriKeptPanel(std::int16_t boardNum, PanelFacts::Panel* panel, PanelFacts::Board* board) const;
    // The place position X and Y of a record from the kept panel facts alone (what the two getters
    // answer, with no step that could trace); false where the facts are not kept or do not turn.
    bool PriKeptPlacePos(const PlaceSeqRecord& r, double* x, double* y) const {
        const PanelFacts* kept = m_pPanelFacts;
        if (kept == nullptr || !kept->panel.has_value()) return false;
        const PanelFacts::Board* b = kept->BoardAt(r.BoardNum);
        return b != nullptr && kept->panel->Turn(r.PlacePosX + b->x, r.PlacePosY + b->y, x, y);
    }
    // The place angle of a record by the kept panel turn (what GetProgPlacePosQ answers).
    bool PriKeptPlaceQ(std::int16_t index, double* q) const {
        const PanelFacts* kept = m_pPanelFacts;
        if (m_pRecords == nullptr || index < 0 || index >= m_usCount || kept == nullptr || !kept->panel.has_value() ||
            kept->panel->rotation < 0 || kept->panel->rotation > 3)
            return false;
        *q = m_pRecords[index].PlaceQ + 90.0 * kept->panel->rotation;
        return true;
    }
    int PriToolKind(std::int16_t toolNum, std::int16_t* value, ErrStatus* status) const;
    void PriSetLabelBit(std::int32_t index, bool set);  // index 0 to kLabelBits - 1
    // The order data of an entry copied into the record of its rank (PlaceOdrIdx, checked).
    void PriTakeOrderData(const PlaceOrderRecord& e);

    PlaceSeqRecord* m_pRecords = nullptr;  // in the program pool of the core index
    const FeederRuns* m_pFeederRuns = nullptr;
    std::uint16_t m_usCount = 0;
    // Records [0, m_usTaken) took their order data when CreatePlaceSeq made them; the next
    // GetDtFromOdrTbl copies from that entry on.
    std::uint16_t m_usTaken = 0;
    // Facts of all records learnt by the walks after the load, forgotten wherever the records are
    // made or loaded: a record of PlacementPitch 1, a record without reference marks.
    std::optional<bool> m_centreBased;
    std::optional<bool> m_withoutMarks;
    bool m_terminateNumbered = false;  // the next SetTerminateNum has nothing left to do
    mutable char m_szBoardText[16] = "";  // a report's board number
    std::int32_t m_lDipEnable = 0;
    std::int32_t m_lStackEnable = 0;
    static constexpr std::int32_t kLabelBits = 6500;
    std::uint8_t m_ucLabelPlace[(kLabelBits + 7) / 8] = {};  // one bit per record index
    CUnitCorePlaceOrderTable* m_pOrder = nullptr;
    CUnitCoreFeederData* m_pFeeder = nullptr;
    CUnitCorePartNum* m_pPartNum = nullptr;
    CUnitCorePartShape* m_pShape = nullptr;
    CUnitCorePartPackage* m_pPackage = nullptr;
    CUnitCoreBoardData* m_pBoard = nullptr;
    CUnitCoreModuleData* m_pModule = nullptr;
};
