#pragma once
// Module data of the machine configuration: the record of the one module whose job is loaded,
// read from MACHINECONFIG.GENERAL, .PROCESS, .MODULES.<n>.GENERAL, .MODULES.<n>.PROCESS and, for a
// glue or jetting head, .NEEDLESETUP and .NEEDLEAVAIL. One core per core index (job area x 2 +
// side). Every item passes its setter's check; a finding is reported and loading goes on.
//
// Getters answer 1 with the value, or 0 with the output untouched: without a record the status
// becomes {kFault5402, 0}; a null output or status, or an index out of range, is an internal fault.
//
// The members grouped under a file of Check/ProdProg/ read other units: they are the checks
// across units and are defined on that floor, which the unit itself never calls.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Framework/CUnitSection.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataItems.h"
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataRecord.h"
#include "legacy/Predicates/ModuleRevision.h"

#include <cstdint>
#include <optional>

class CUnitCoreFeederData;
class CUnitCorePartShape;
class CUnitCorePlaceSeq;

class CUnitCoreModuleData : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5404;
    static constexpr std::uint32_t kUnitCode = kFault5402;  // a getter asked without a record
    static constexpr std::uint32_t kNoRecord = kLine5401;  // a setter without a record, a bad item value
    static constexpr std::int16_t kTraySlots = kTrayAdapters;
    static constexpr std::uint8_t kNeedleArea = 1;  // rows of the needle record

    // CreateModuleData answers.
    static constexpr int kLoaded = 0;
    static constexpr int kPassThrough = 5;  // the module type asks that the module be skipped
    static constexpr int kFailed = -1;

    // The core of the index, made on first use in the object pool.
    static CUnitCoreModuleData* GetInstance(int coreIndex);

    explicit CUnitCoreModuleData(int coreIndex) : BUnitCore("CUnitCoreModuleData", kErrBase, kUnitCode, coreIndex) {}

    // --- Loading ------------------------------------------------------------------------------
    // Loads the module of the MACHINECONFIG block whose local data handle is given (0: nothing
    // to read, the record keeps its initial values): kLoaded, kPassThrough or kFailed. The module
    // kind is derived again from the line's machine type (1: kind 1, else 6) and, after loading,
    // from the record's ModuleKind 1 or 2.
    int CreateModuleData(std::uint32_t localData, ERROR_INFO* status);
    // Takes and presets the record (a previous one is given back first); 0 with {kFault5403, 0}
    // when the program pool gives nothing.
    int PriAllocateMono(ERROR_INFO* status);
    // Gives the record back to the program pool, forgets it and clears the unit's flags.
    void ClearInsideData();

    // --- Getters (the list in ModuleDataGetters.def) ------------------------------------------
#define WOX_FIELD(name, type, field, facade) int name(type* value, ERROR_INFO* status);
#define WOX_TEXT(name, field, facade) int name(char* value, ERROR_INFO* status);
#define WOX_OWN(name, params, args, facade) int name params;
#include "ModuleClasses/Unit/ProdProg/Module/ModuleDataGetters.def"
    // Whether a program's record is loaded: the field getters then answer with no line.
    bool HasRecord() const { return m_pModuleRecord != nullptr; }
    // 1 when Supports1_5inch is 1, else 0 (also without a record).
    int IsSupports1_5inch() const;
    // Micrometres: 2000 for retainer type 1, the custom thickness for type 2, else 0 (also
    // without a record).
    std::int32_t GetPanelRetainerThickness() const;

    // Flag 1 when a ZAN head 1 (type 15) of operation type 1 or 2 runs the high-productivity
    // mode 1, or mode 2 with the ZAN head among its target heads; else 0.
    int IsZANHighProductivityUsed(std::int32_t* flag, ERROR_INFO* status);
    // Flag 1 when such a head runs the ultra-productivity mode 1 on revision 8 or 9; else 0.
    int IsZANUltraProductivityUsed(std::int32_t* flag, ERROR_INFO* status);
    // 1 when no feeder sits in the tray-unit slots reserved for the reject tray, else 0 with the
    // first one's ID; with "RejectTray" 2 a feeder without placements passes, but not in slot 10
    // or 22 (Check/ProdProg/Module/ModuleTrayChecks.cpp).
    int IsFeederInRejectTraySlot(std::int32_t* feederId, ERROR_INFO* status);
    // The panel-height-sensor word: construction, clearing and the PanelHeightSensor setter
    // leave it 0.
    std::int32_t GetPanelHeightSensorFlag() const { return m_lPanelHeightSensorFlag; }
    void SetPanelHeightSensorFlag(std::int32_t value) { m_lPanelHeightSensorFlag = value; }
    int IsModuleRevision46(std::int16_t revision) const { return ::IsModuleRevision46(revision); }
    int IsModuleRevision8(std::int16_t revision) const { return ::IsModuleRevision8(revision); }
    // True when paired production is 1, the revision is none of 4, 6 and 8 and the kind is 1.
    bool IsPairProduction();
    // True when the module runs as a long conveyor: its two stopping-position offsets differ (in
    // whole micrometres), it shares panels with its pair (module type 2 in paired production 1, or
    // type 1 paired on revision 4, 6 or 8) and shift production is 1. False without a record.
    bool IsLongConveyor() const;
    // The duplicated-sequence switch that selects the duplicated mark reader (0 after
    // construction and clearing).
    std::int32_t GetDupSeqFlag() const { return m_lDupSeqFlag; }
    void SetDupSeqFlag(std::int32_t value) { m_lDupSeqFlag = value; }
    // The large-part flag: 1 once a ZW head with a VK tool places a part longer than its camera
    // sees whole (set by the placement-size check; 0 after construction and clearing).
    std::int32_t GetLargePartFlag() const { return m_lLargePartFlag; }
    void SetLargePartFlag() { m_lLargePartFlag = 1; }
    // The product-index-2 mark: 1 once a placement sequence of the program is of product index 2
    // (set by the placement loading; 0 after construction and clearing).
    std::int32_t GetProductIndex2Mark() const { return m_lProductIndex2Mark; }
    void SetProductIndex2Mark() { m_lProductIndex2Mark = 1; }

    // --- Feeder set-up against stage and heads (Check/ProdProg/Module/ModuleFeederChecks.cpp) --------
    // Data checks; each reports its finding, clears the status and answers 1.
    // A SOVE-K2 stage (202) keeps stage-1 positions 18 to 25 and side 0 for its reject conveyor:
    // a feeder there, or a glue trial or flux unit on side 0 (kMsg5459).
    int CheckStageTypeFeederSetup(ERROR_INFO* status);
    // More feeders named "PUMRO..." than the stage holds, when any feeder is used (kMsg5728 with
    // the limit applied: 14 on module kind 1; on kind 2 none on stage types 6 and 20, 8 on 7,
    // else 24).
    int CheckSegmentFeeder(ERROR_INFO* status);
    // The first used "PU-ENZ..." feeder on module kind 6 or head type 21 (kMsgAB4A).
    int CheckPrugFeeder(ERROR_INFO* status);
    // The first used bulk case feeder (code 176) unless head type 21 of module kinds 1, 2 (kMsgAB49).
    int CheckBulkCaseChangeFeeder(ERROR_INFO* status);
    // Each used taped ("Paper", "Emboss") feeder with the pickup-feeder check, except on head
    // types 10 and 19: below 0.080 mm the warning kMsg5463, else kMsg54C6. 0 when its package type
    // or height cannot be read.
    int CheckPartPresenceDetectionHeight(ERROR_INFO* status);

    // --- Part-sensor steps (Check/ProdProg/Module/ModuleSensorPartChecks.cpp) ------------------------
    // Of a shape (a1 its name): a height tolerance of 0 (kMsg5454); a height below 70, 100 or 120
    // micrometres (head type 1 of 15, 26, other) or above 1200 (kMsg5455); with a GJV sensor a
    // height outside 80 to 1500 (kMsg5455); a pin length (kMsg5456).
    int CheckTombstoneHeightTolerance(std::int16_t shape, ERROR_INFO* status);
    int CheckTombstonePartHeight(std::int16_t shape, ERROR_INFO* status);
    int CheckSensorPartHeight(std::int16_t shape, ERROR_INFO* status);
    int CheckTombstonePinLength(std::int16_t shape, ERROR_INFO* status);
    // Of a part number (a1 part number, a2 shape name): vision size above 3 mm (kMsg54DD); half
    // the size along the pick direction and the pick offset beyond 1.65 mm, 0.55 mm on head type
    // 21 (kMsg546A); a diagonal direction (kMsgAB0F).
    int CheckSensorPartSize(std::int16_t partNum, ERROR_INFO* status);
    int CheckUpsideDownPartSize(std::int16_t partNum, ERROR_INFO* status);
    int CheckUpsideDownDirection(std::int16_t partNum, ERROR_INFO* status);
    // 1 when head type 1 is 21, or 15 or 26 with the GJVG part sensor.
    int IsGJVGHead() const;
    // The skewed-pickup steps of a part number (codes kMsgAB67 to kMsgAB71); IsGJVPartSizeOk reports
    // nothing and answers whether the part and its offsets fit the sensor.
    int IsGJVPartSizeOk(std::int16_t partNum);
    int CheckSkewSensorType(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewHeightCheck(std::int16_t partNum, std::int32_t value, ERROR_INFO* status);
    int CheckSkewUpsideDownCheck(std::int16_t partNum, std::int32_t value, ERROR_INFO* status);
    int CheckSkewPartSize(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewPickupStance(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewPartHeight(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewVisionType(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewPickOffsetQ(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewToleranceQ(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewHeadType(std::int16_t partNum, ERROR_INFO* status);
    int CheckSkewNozzleDiameter(std::int16_t partNum, ERROR_INFO* status);
    // A part number whose TVR data to use is not 0 (kMsg5862, a1 the part number).
    int CheckTVRPlaceUsePartData(std::int16_t partNum, ERROR_INFO* status);
    // The finding whose ErrCode the caller set, with the part number, shape name and module number;
    // kMsg54BB adds "1 - Head Type:<name>", kMsg54BC "1 - Camera Type:<name>" (and an empty text).
    // 0 when the module number cannot be had.
    int ReportPartVisionTypeModule(std::int16_t partNum, std::int16_t shape, ERROR_INFO* status);

    // --- Coplanarity and placed-part heights (ModuleCoplanarityChecks.cpp) ----------------------
    static constexpr int kHeadLimitTextSize = DISPLAY_NAME_MAX + 16;
    // The placed-part height limit (mm) of head type 1, or of head type 2 with secondHead 1, and
    // the text "<head> HEAD<suffix>" (kHeadLimitTextSize); the inspection heads 301 to 305 allow
    // 25.4 mm with inspection 1, else 20. 0 without a record.
    int GetHeadPlacedPartHeightLimit(std::int32_t secondHead, double* limit, char* text, std::int32_t inspection);
    // Module kinds 1 and 2 of revision 49 do no coplanarity (kMsg54F0 with the module number).
    int CheckCoplanarityModule(ERROR_INFO* status);
    // The coplanarity type against the revision: type 1 needs revision 0 to 4, types 2 and 3 a
    // late revision (kMsgAB11 with the module type and the sensor). Answers 1.
    int CheckCoplaModule(std::int32_t type, ERROR_INFO* status);
    // A TUKZ, TUKZE or TUKZ2 stage needs a coplanarity nozzle changer as nest 1 (kMsg546C).
    int CheckCoplanarityNozzleChanger(ERROR_INFO* status);
    // Head type 1 and stage type 1 that the coplanarity type allows (kMsg544B, kMsgAB12); a type of
    // none of 1 to 3 allows none. Each answers 1.
    int CheckCoplanarityHead(std::int32_t type, ERROR_INFO* status);
    int CheckCoplanarityStage(std::int32_t type, ERROR_INFO* status);

    // --- Premounted parts against the heads (Check/ProdProg/Module/ModulePlacedParts.cpp) -------
    // PlacedPartsHeight against the head's placed-part height limit (on module kinds other than
    // 1 and 2 the lower of both heads' limits; `noSequences` selects the inspection heads' limit)
    // with the panel retainer's allowance: below 0 or above it kMsg5443 with the height, the head's
    // text and the limit, answer 1; otherwise the answer of CheckPlacedPartsHeightByTool.
    int PlacedPartsChk(std::int32_t noSequences, ERROR_INFO* status);
    // Heads 20 and 25: a placement whose tool's height limit (3.0, 6.5, 25.4 mm for tool kinds 3,
    // 2, 1) lies below the tallest part so far (PlacedPartsHeight and the placements' heights up
    // to it) plus what the panel stands above its pallet, less the panel retainer (kMsg54A9). 0
    // for another tool kind or when a placement's value cannot be read.
    int CheckPlacedPartsHeightByTool(ERROR_INFO* status);

    // --- Part sizes and heights against heads and the parts camera (Check/ProdProg/Module/ModulePartSizeLimits.cpp) ---
    // The parts-camera type travels in the SubErrCode of the status: the reporters below clear
    // only the ErrCode, so the camera type stays for the next placement. Lengths in mm, compared
    // in whole micrometres (int(x x 1000 + 0.1)) unless said otherwise.
    //
    // SubErrCode := camera type 1 (-1 gives 0) and 1 for the camera types the size tests know;
    // else 0 with the status untouched.
    int PutCameraTypeInStatus(ERROR_INFO* status);
    // Module kind 6 with both camera types 0, 1 or 24: SubErrCode := 1 when the placement's
    // multi-image flag is 1, 2 or 5 or its vision type 241 to 243, else 0, and 1; else 0.
    int PutMultiImageFlagInStatus(std::int16_t placement, ERROR_INFO* status);
    // The size limit (head 1), the second head's size limit and the height limit of a placement
    // by its holder's parity and, for heads 20 and 25, by the tool kind.
    void GetHolderPartLimits(std::int16_t placement, std::int16_t head, std::int16_t secondHead, std::int16_t tool,
                             double* size, double* size2, double* height);
    // The size tests by camera type: 1 when the part (long and short side, or X and Y for camera
    // type 4) fits, `limit` the head's nominal long-side limit.
    int IsPartSizeOkForCameraType0(std::int16_t placement, double limit, std::int16_t head, std::int16_t tool,
                                   double longSide, double shortSide, ERROR_INFO* status);
    int IsPartSizeOkForCameraType1(double longSide, double shortSide) const;
    int IsPartSizeOkForCameraType24(double longSide, double shortSide) const;
    int IsPartSizeOkForCameraType2(double longSide, double shortSide) const;
    int IsPartSizeOkForCameraType3(std::int16_t head, double longSide, double shortSide) const;
    int IsPartSizeOkForCameraType4(std::int16_t head, double sizeX, double sizeY) const;
    int IsPartSizeOkForCameraType5(double limit, std::int16_t head, std::int16_t tool, double longSide,
                                   double shortSide) const;
    int IsPartSizeOkForCameraType7(std::int16_t head, double longSide, double shortSide) const;
    // The size test of the camera type in the SubErrCode on the part's sides (in either order);
    // a camera type no test knows refuses the part.
    int IsPartSizeOkForCamera(std::int16_t placement, double limit, std::int16_t head, std::int16_t tool, double a,
                              double b, ERROR_INFO* status);
    // The finding whose ErrCode the caller set: kMsg7102 (sizes as given) or kMsg7104 (sizes less
    // twice the pickup offsets, the given sizes shown as unreduced), with the limits of the camera
    // type in the SubErrCode and the head's alternative diagonal rule.
    int ReportUnsupportedPartSize(std::int16_t placement, double sizeX, double sizeY, double limit, std::int16_t head,
                                  std::int16_t unused, std::int16_t tool, ERROR_INFO* status);
    // kMsg7103 or kMsg7105 as set by the caller: the height and the limit, with half the panel in the
    // drawer (panel less pallet thickness) added when `panel` is 1.
    int ReportUnsupportedPartHeight(std::int16_t placement, double height, double limit, std::int32_t panel,
                                    ERROR_INFO* status);
    // The caller's code (kMsg54FF) with the shape name, the sizes and the pickup offsets.
    int ReportPickOffsetPartSize(std::int16_t placement, double sizeX, double sizeY, double offsetX, double offsetY,
                                 ERROR_INFO* status);
    // The caller's code (kMsg7108) with the board, reference, height, location pin length, tolerance.
    int ReportLocationPinPartHeight(std::int16_t placement, double height, double pinLength, double tolerance,
                                    ERROR_INFO* status);
    // The caller's code (kMsgAB01) with the head, camera and camera position names, the shape name,
    // the sizes and the pickup offsets.
    int ReportSideLightCameraPartSize(std::int16_t placement, std::int16_t head, std::int16_t unused, double sizeX,
                                      double sizeY, double offsetX, double offsetY, ERROR_INFO* status);
    // High-resolution camera (3) with a ZOM head (8, 17): a part longer than 10.000 mm (kMsg5485
    // with the part number and shape name). Answers 1.
    int CheckHighResCameraPartSize(std::int16_t placement, std::int16_t head, std::int16_t unused, double a, double b,
                                   ERROR_INFO* status);
    // The placement's vision part size (mm) and its height plus pin length; 0 when unreadable.
    int GetPlacePartGeometry(std::int16_t placement, double* sizeX, double* sizeY, double* height,
                             ERROR_INFO* status);

    // --- Part limits of the placements (Check/ProdProg/Module/ModulePlacementPartLimits.cpp) ---------
    // The part size (mm) and the two height limits of head type 1; 0 for a head that places no
    // parts under limits (the pass then tests nothing).
    int GetHeadPartLimits(std::int16_t head, double* size, double* heightA, double* heightB);
    // The ZAN head's height limit by the panel, pallet and retainer thickness.
    double GetZANHeightLimit();
    // The builds with a Kes table variant (Check/ProdProg/Module/ModuleKesPartLimits.cpp): the size and height limits
    // of head 1 and head 2 by the head pair and part sensors of a dual-head module, or of head 1
    // alone (head 2's limits then untouched); 0 without limits, writing nothing.
    int PriGetPartSizeLimits(std::int16_t head1, std::int16_t head2, std::int16_t sensor1, std::int16_t sensor2,
                             double* size1, double* size2, double* height1, double* height2);
    // The size limits of one placement by its holder number's parity.
    void PriAdjustPartSizeLimitByHolder(std::int16_t placement, std::int16_t head1, std::int16_t head2, double* size1,
                                        double* size2);
    // The part height limit (mm) of a head type, for heads 20 and 25 by the tool kind; a head type
    // without one leaves `limit` as it was (traced).
    void GetPartHeightLimit(std::int16_t headType, double* limit, std::int16_t toolKind);
    // Every placement against the head's and camera's limits: pick reach (kMsg54FF), size (kMsg7102,
    // kMsg7104), height (kMsg7103, kMsg7105), the ZW head's large parts (the large-part flag, kMsg7108),
    // the side-light camera (kMsgAB01), high-resolution camera (kMsg5485) and paired parts (kMsg545A,
    // kMsg545C, which end the pass with 0). 0 also when a getter fails.
    int CheckAllPlacementPartLimits(ERROR_INFO* status);
    // Paired-parts placement: the ErrCode is set for the caller (kMsg545C with coplanarity, kMsg545A
    // for a head, holder or size the pair placement does not support) and 0 answered.
    // `pairFlag`: the part's paired-parts flag as a pass keeps it for the placements of one feeder.
    int IsPairPartsPlacement(std::int16_t placement, ERROR_INFO* status,
                             std::optional<std::int32_t>* pairFlag = nullptr);
    int CheckPairPartsCoplanarity(std::int16_t placement, std::int16_t head1, std::int16_t head2, ERROR_INFO* status,
                                  std::optional<std::int32_t>* pairFlag = nullptr);
    int CheckPairPartsSize(std::int16_t placement, std::int16_t head, ERROR_INFO* status);

    // --- Dipping, stacking and the parts camera (Check/ProdProg/Module/ModuleDipStackCameraChecks.cpp) ---
    // Data checks; the word before the status is not read (ChkDipFluxHead, ChkStackHead) or
    // leaves a placed part without on-the-fly lighting alone (CheckOnTheFlyCameraParts). Each
    // answers 1.
    // A placement that dips (kMsg5439) or stacks (kMsg543A) on module kinds 1 and 2 with a head of
    // type 1 that cannot, with the head's name.
    int ChkDipFluxHead(std::int32_t unused, ERROR_INFO* status);
    int ChkStackHead(std::int32_t unused, ERROR_INFO* status);
    // Each placed part number whose shape allows no camera of the module that can see it: kMsg5447
    // with the camera names, or kMsg54A5 when the on-the-fly camera cannot light it.
    int CheckOnTheFlyCameraParts(std::int32_t flag, ERROR_INFO* status);

    // --- Coplanarity steps of a placement (Check/ProdProg/Module/ModuleCoplanarityPartChecks.cpp) ----
    // Each reports its finding with the placement's part number and shape name and answers 1
    // (CheckCoplanarityPartSize 0 when the pickup offsets cannot be read).
    // The shape's coplanarity-editor items 0 to 38, each refused with its own code and value; a
    // refusal of kMsg596C to kMsg597E ends the walk.
    int CheckCoplanarityEditor(std::int16_t placement, ERROR_INFO* status);
    // The part with twice its pickup offsets (turned by 45 degrees for narrow leads) against the
    // ZOM/ZUP heads' 45 x 45 mm or the stage's sizes, the ZUV heads' 16 mm and 21.5 mm diagonal
    // (kMsgAB13).
    int CheckCoplanarityPartSize(std::int16_t placement, ERROR_INFO* status);
    // The editor's part sizes above 80 (stage type 2) or 100 by 55 mm (kMsg5452).
    int CheckCoplanarityEditorSize(std::int16_t placement, ERROR_INFO* status);
    // The coplanarity sensor (type 1) against the part's larger and smaller side on the head of
    // the placement's holder: 38 mm on heads 3, 11, 18; on heads 4, 6, 8, 16, 17, 27 a square of
    // 35 mm (camera type 1) or 45 mm (on revision 3 only on stages 2, 5, 6, 7, 20), or 80 x 32 mm
    // on stage 2, 100 x 32 mm on stages 3 to 7, 20, 1001, 1002 (kMsg544D). Answers 1.
    int CheckCoplaPartSize(std::int16_t placement, ERROR_INFO* status);
    // A pin longer than 3.0 mm (kMsg544E); dipping with coplanarity (kMsg544F).
    int CheckCoplanarityPinLength(std::int16_t placement, ERROR_INFO* status);
    int CheckCoplanarityDipParts(std::int16_t placement, ERROR_INFO* status);
    // The coplanarity pass (Check/ProdProg/Module/ModuleCoplanarityPass.cpp): with a coplanarity sensor, the steps of
    // every placement whose shape is checked, by the sensor type, then once the module, head,
    // nozzle changer and stage; 0 when a step answers 0.
    int CheckCoplaParts(ERROR_INFO* status);

    // --- Dual-head (Kes) module combinations of the older builds (Check/ProdProg/Module/ModuleKesCombination.cpp) ---
    // The builds whose profile carries a Kes table variant check a module of machine class 6
    // against the variant's tables; each finding is reported with the types and cleared, and
    // every operation answers 1. The checks: head pair kMsg543B, stage pair kMsg543C, head pair with
    // stage pair kMsg543D, head pair with camera pair kMsg5446; a tray feeder on a module whose head
    // and stage pairs permit no tray parts kMsg5451.
    int CheckHeadStageCombination(ERROR_INFO* status);
    int PriGetHeadCombination(std::int16_t* code, ERROR_INFO* status);
    int PriGetStageCombination(std::int16_t* code, ERROR_INFO* status);
    int PriCheckHeadStageCombination(std::int16_t headCode, std::int16_t stageCode, std::int16_t* trayUse,
                                     ERROR_INFO* status);
    int PriCheckHeadCameraCombination(std::int16_t headCode, ERROR_INFO* status);
    int PriCheckTrayPartsForCombination(ERROR_INFO* status);
    // 1 once the tray-parts step has run for the module's head and stage pairs (cleared at the
    // start of the combination check and by clearing): the reject-unit check then does nothing.
    std::int32_t GetTrayCombinationFlag() const { return m_lTrayCombinationFlag; }

    // --- Trays, belt sticks and reject units (Check/ProdProg/Module/ModuleRejectChecks.cpp) ----------
    // Head type 1 that a tray unit cannot serve (kMsg545D with the stage and head names).
    int CheckTrayUnitHeadType(ERROR_INFO* status);
    // The first used feeder beside a belt-stick unit (same unit position, FeederID within 2)
    // decides: heads that cannot pick from it, or module kind 6, give kMsg5487.
    int CheckBeltStickFeederHeadType(ERROR_INFO* status);
    // Heads 20 and 25: from the first used "PULDE-NAVR" feeder beside a belt-stick unit on, each
    // such feeder's first placement must take tool kind 1 or 2 (kMsg5487 with the head types).
    int CheckBeltStickFeederforZK(ERROR_INFO* status);
    // A tray that the head picks from against the tray in the other slot of its pair on a KZ
    // tray unit: the head's clearance beside that tray and, for head type 6, its height over it
    // (kMsg545F with the stage, head and slot, the first finding only; Check/ProdProg/Module/ModuleTrayInterfere.cpp).
    // 0 when a feeder, tray or part value of the two cannot be read.
    int CheckKZHeadTrayInterfere(ERROR_INFO* status);
    // A separated reject box (type not 0) beside coplanarity (kMsg54B6).
    int CheckSeparatedRejectBoxCoplanarity(std::int32_t boxType, ERROR_INFO* status);
    // kMsg54C4 with the stage name and the RejectTray text; answers 0.
    int ReportRejectTrayStage(ERROR_INFO* status);
    // kMsg5462 with the stage name and the slot; kMsg545E with the stage name. Both answer 1.
    int ReportRejectUnitSlot(std::int32_t slot, ERROR_INFO* status);
    int ReportRejectUnitPartSize(ERROR_INFO* status);
    // A reject tray's pitches too small for the part number's largest length and width, in whole
    // micrometres cut (kMsg54C5 with the feeder's part number, package and the two pitches).
    int CheckRejectTrayPitch(std::int16_t partNum, std::int16_t feeder, ERROR_INFO* status);

private:
    friend struct ModuleItemTables;

    // --- Section loaders ----------------------------------------------------------------------
    int PriSetGeneMonoDt(std::uint32_t localData, ERROR_INFO* status);
    int PriSetProcessMono(std::uint32_t localData, ERROR_INFO* status);
    int PriSetModulelMonoDt(std::uint32_t localData, ERROR_INFO* status);  // 0, 5 or -1
    int PriSetGlueNeedleData(std::uint32_t localData, ERROR_INFO* status);
    int PriSetGlueNeedleSetup(std::uint32_t localData, std::int32_t module, ERROR_INFO* status);
    int PriSetGlueNeedleAvail(std::uint32_t localData, ERROR_INFO* status);
    // One NEEDLEAVAIL record into needle `needle`.
    int PriSet1NeedleAvailRec(CUnitSection& section, int needle, ERROR_INFO* status);
    bool TwoHeadLayout() const { return m_lModuleKind == 6 || m_lModuleKind == 7; }

    // --- Rows -----------------------------------------------------------------------------------
    // Area 0 is the module record, kNeedleArea the needle record of the read's index.
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return kNoRecord; }
    // The pass tests of the rows.
    bool PriKeepsPairOffset(const UnitRow& item, const ItemRead& read) const;
    bool PriSingleNeedle(const UnitRow& item, const ItemRead& read) const;

    // --- Item setters (rows of ModuleDataItems.cpp) --------------------------------------------
    int PriSetTargetHeadsHighProductivityMode(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetBackupPinProhibitedAreaY2(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    // The five panel-conveyance items: 0 when absent or on kinds 6 and 7.
    int PriSetPanelConveyance(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetProgPanelClampTorque(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetProgPanelReversePartsHeight(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    // The reference mode; releases 0121 to 0133 refuse mode 1 beside an operation mode other than 0
    // (kMsg5477, the mode stored all the same).
    int PriSetReferenceMode(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetModuleType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetStageType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetNest(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);       // nests 1, 2
    int PriSetNestName(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);   // nests 3 to 6
    int PriSetToolStation(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetAutoTool(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetTrayFeederAdapter1(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetPartSensor(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    // Camera type 1; builds for releases 0032 to 0043 report a side-light camera there (kMsg544C
    // with the type) and load on.
    int PriSetCameraType1(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetConveyorType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetPanelHeightSensor(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetSeparatedRejectBox(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetLCRUnit(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetPairedModuleProduction(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetNeedleName(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetDelayTime(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);
    int PriSetNeedleType(const UnitRow& item, const ItemRead& read, ERROR_INFO* status);

    // Setter helpers.
    int IsStageTypeAllowedForModule(std::int16_t stageType, std::int16_t family) const;

    // --- Getter helpers -----------------------------------------------------------------------
    int ChkParam(const char* getter, ERROR_INFO* status) const;
    // The parameter checks, then the field copied.
    template <class T>
    int PriGet(const char* getter, T ModuleDataRecord::*field, T* out, ERROR_INFO* status) const;
    // A text field at `offset` of `size` characters, copied whole and ended at its last position.
    int PriGetText(const char* getter, std::size_t offset, std::size_t size, char* out, ERROR_INFO* status) const;
    // 1 when the output is given, else the internal fault 0xEB0001 naming the getter.
    int ChkOut(const char* getter, const void* out) const;
    // 1 when 0 <= index < count, else the internal fault 0xEB0008 naming the getter.
    int ChkIndex(const char* getter, std::int32_t index, std::int32_t count) const;
    // The checks of an indexed getter: the index, then the record and the output.
    int PriChkAt(const char* getter, std::int32_t index, std::int32_t count, const void* out,
                 ERROR_INFO* status) const;

    // --- Helpers of the feeder and part-sensor checks --------------------------------------------
    CUnitCoreFeederData* PriFeeders() const;
    // The stage type 1 and its display name (DISPLAY_NAME_MAX).
    std::int16_t PriStageType1Name(char* name);
    static constexpr int kPartTextSize = 64;
    struct SensorPart {
        char partNum[kPartTextSize];
        char shapeName[kPartTextSize];
        std::int16_t shape;
        std::int32_t sizeX, sizeY;  // vision size, micrometres
        std::int16_t direction;
    };
    // The part number's data of the sensor steps; 0 when it cannot be read or there is no record.
    int PriSensorPart(std::int16_t partNum, SensorPart* part);
    template <typename T>
    int PriShapeValue(std::int16_t shape, int (CUnitCorePartShape::*get)(std::int16_t, T*, ERROR_INFO*), T* value);
    // code with a1 part number, a2 shape name and a3, a4 when given.
    int PriReportSensorPart(std::uint32_t code, const SensorPart& part, const char* a3, const char* a4,
                            ERROR_INFO* status);
    // The status (set by the caller) with a1 the stage type 1 name and a2 when given.
    int PriReportStage(const char* a2, ERROR_INFO* status);
    // code with a1 the shape's name; 0 when the name cannot be read.
    int PriReportShape(std::uint32_t code, std::int16_t shape, ERROR_INFO* status);

    // --- Helpers of the placement part limits ---------------------------------------------------
    // The placement's part number and shape name (kPartTextSize + 1 each).
    int PriPlacementTexts(std::int16_t placement, char* partNum, char* shapeName);
    // The code with a1 the placement's part number and a2 its shape name; answers 1.
    int PriReportPlacementPart(std::int16_t placement, std::uint32_t code, ERROR_INFO* status);

    // --- Helpers of the dual-head combinations --------------------------------------------------
    // The status (ErrCode set here) with the head types and, for codes that show them, the stage
    // or camera types and `feederId` (null: none), by the variant's text form; answers 1.
    int PriReportKesCombination(std::uint32_t code, const char* feederId, ERROR_INFO* status);

    CUnitCorePlaceSeq* PriPlaces() const;
    // Reports the status with the texts and clears only its ErrCode (the camera type stays in the
    // SubErrCode); answers 1.
    int PriReportKeepCamera(int count, const char* const* args, ERROR_INFO* status) const;
    struct PlacementPartFacts;
    struct PlacementLimits;
    // The tests of one placement, stopping at the first that answers 0.
    int CheckPlacementPartLimits(std::int16_t placement, const PlacementLimits& limits, ERROR_INFO* status);
    int CheckPlacePartSizeLimit(std::int16_t placement, const PlacementLimits& limits, bool special,
                                ERROR_INFO* status);
    int CheckPickReachDiagonal(std::int16_t placement, const PlacementLimits& limits, ERROR_INFO* status);
    int CheckLargePartToolKind(std::int16_t placement, const PlacementLimits& limits, ERROR_INFO* status);
    int CheckLargePartHeightZW(std::int16_t placement, const PlacementLimits& limits, ERROR_INFO* status);
    int CheckLargePartCameraPos(std::int16_t placement, const PlacementLimits& limits, ERROR_INFO* status);
    int CheckDiagonalSupplySize(std::int16_t placement, const PlacementLimits& limits, ERROR_INFO* status);
    int CheckLargePartPlacement(std::int16_t placement, ERROR_INFO* status);
    int PriCheckDoPairParts(std::int16_t placement, const PlacementLimits& limits, ERROR_INFO* status);

    ModuleDataRecord* m_pModuleRecord = nullptr;  // null until a program is loaded
    std::int32_t m_lModuleKind = 0;               // 0 before the first load
    std::int32_t m_lPanelHeightSensorFlag = 0;
    std::int32_t m_lDupSeqFlag = 0;
    std::int32_t m_lLargePartFlag = 0;
    std::int32_t m_lProductIndex2Mark = 0;
    std::int32_t m_lTrayCombinationFlag = 0;
};

// `flag` 1 when the ZAN head runs its high (ultra) productivity mode; left as it was otherwise.
// Each answers 1.
int IsZANHighProductivityMode(CUnitCoreModuleData& module, std::int32_t* flag, ERROR_INFO* status);
int IsZANUltraProductivityMode(CUnitCoreModuleData& module, std::int32_t* flag, ERROR_INFO* status);
