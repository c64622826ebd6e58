#pragma once
// The download coordinator of one core index: turns one job of the host into the loaded
// production program of its job area. It checks the download parameters, records the program
// information, empties the program area, opens the job (with its retries), drives the
// machine-configuration, part-data and sequence loaders, closes the job and runs the checks that
// decide whether the program is kept.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/BJobDownloadObject.h"
#include "ModuleClasses/Coordinator/ProdProg/CEntProgInfoData.h"

#include <cstdint>
#include <span>

class CCooCoreCreMachineConfig;
struct DownloadStep;
class CJobFileRead;
struct JobChangedBlock;
class CCooCoreCrePartData;
class CCooCoreCreSeqData;
class CPrgAlloc;
class CUnitCoreModuleData;
class CUnitCoreNozzleSpecData;
class CUnitCorePartNum;
class CUnitCorePartShape;
struct FeederPartList;
class VaPartShapeBuilder;
struct VpPartRecord;
struct VpPartRequest;

class CCooCoreProdProg : public BCooProdProg, public BJobDownloadObject {
public:
    static constexpr std::uint32_t kProdProgMark = 0x8637;  // added above the check code of a failed download
    static constexpr std::uint32_t kOlderDownloadFailure = 0x8631;  // the high half of it up to release 0028

    static CCooCoreProdProg* GetInstance(int coreIndex);
    explicit CCooCoreProdProg(int coreIndex) : BCooProdProg("CCooCoreProdProg", coreIndex) {}

    // Initialises every data unit and loader of the core index and binds them.
    void InitPerJob() override;

    // The download of one lane's job: 1 loaded (or the module passed through), 0 failed (the
    // run ends). The first word is ignored; the engine passes 1 as the retry flag.
    int DownloadCurrentProg(std::int32_t ignored, const char* jobName, const char* revision, std::uint16_t side,
                            std::uint16_t groupFlag, const char* groupName, const char* modelName, std::int32_t retry,
                            ErrStatus* status);
    // Forgets the loaded program (with fullClear 1 also its program information) and empties the
    // program area.
    int ClearCurrentProg(std::int32_t ignored, ErrStatus* status, std::int32_t fullClear);
    // Brings the loaded program up to date from its temporary copy job: the copy job is opened
    // again, each changed block of the list replaced, and the consistency checks and the
    // machine-configuration check run once more (their result code recorded). 1 or 0.
    int UpdateJobBlockData(const JobChangedBlock* blocks, std::int32_t ignored, ErrStatus* status);
    // The copy-job name of a job: "#Q#E#L#T#T#" (side 0) or "#Q#E#L#T#B#" before the job name.
    // A name that would not fit an open's job name is refused: kMsg2102 with its length, 0.
    int PriMakeCopyJobName(std::uint16_t side, const char* jobName, char* name, ErrStatus* status) const;
    // The record's part data id of a pass for the on-the-fly handoff: 0, or during a block update
    // the on-the-fly id of that pass of the part number under update.
    void GetUpdatePartVaDataID(std::int16_t pass, std::int32_t* partDataId);
    // The part number whose block is being updated (-1 none).
    std::int16_t GetUpdatePartNumIdx() const { return m_sUpdatePartNum; }
    bool IsBlockUpdate() const { return m_lBlockUpdate != 0; }

    // 1 when the program-information record holds a job name.
    int HasCurrentProg() const;
    // The job name (at most 51 characters) or revision (at most 11); no job name: {kFault2139, 0}, 0.
    int GetProgJobName(char* buffer, ErrStatus* status) const;
    int GetProgJobRevision(char* buffer, ErrStatus* status) const;
    // Side and machine model name of the program in the record; no job name: {kFault2139, 0}, 0.
    int GetCurrentProgSide(std::int16_t* side, ErrStatus* status) const;
    int GetProgModelName(char* buffer, ErrStatus* status) const;
    // Flag := the download-completed flag; answers 1.
    int IsProgLoaded(std::int32_t* flag, ErrStatus* status) const;
    std::int32_t GetFullLoadFlag() const { return m_lFullLoad; }

    // BJobDownloadObject
    int GetJobArea() const override;
    std::int32_t IsDownloadCompleted() const override { return m_lDownloadCompleted; }
    std::int32_t GetMaxDataCheckResult() const override { return m_lMaxDataCheckResult; }
    int RunMachineConfigCheck(ErrStatus* status) override;
    void SetDataCheckResult(std::int32_t result) override;

    int PriMachineConfigCheck(std::int32_t* result, ErrStatus* status);

    // --- Vision part-data handoff (CCooCoreVisionHandoff.cpp) ----------------------------------
    // The shape's vision values for the module's cameras, stored into every part number of the
    // shape (defaults 30000 and 15); a part too big for the camera is reported (kMsg2147) and
    // loading goes on. 0 only when a part-number setter or getter fails.
    int SetPartShapeToVP(VaPartShapeBuilder& builder, std::int16_t shape, const char* name, std::uint32_t job,
                         std::int16_t cameraType, ErrStatus* status);
    // The same for the on-the-fly camera: one pass, the values that SetPartShapeToVP stored.
    int SetPartShapeToVP_OnTheFly(VaPartShapeBuilder& builder, std::int16_t shape, const char* name,
                                  ErrStatus* status);
    // The 3D coplanarity values of a shape that the module's 3D sensor inspects (lead-centre
    // offset, acquisition and narrow-lead modes), stored into its part numbers. 1.
    int SetPartShapeToVP3D(VaPartShapeBuilder& builder, std::int16_t shape, const char* name, ErrStatus* status);
    // The part-number handoff of a block update, main and on-the-fly camera: the vision data of
    // the part number's shape built anew and stored into the part numbers of the shape.
    int VaSetPartData2(std::uint32_t job, std::int16_t part, ErrStatus* status);
    int VaSetPartData_ZQC(std::uint32_t job, std::int16_t part, ErrStatus* status);
    // The first part number whose shape name is the name (any case); 0 with -1 when none is.
    int GetPartNumIdx(const char* name, std::int16_t* index, ErrStatus* status);

    // --- Camera fit of a part (CCooCoreVisionPartSize.cpp) -------------------------------------
    // 1 when a part of X by Y micrometres fits the module's part camera, 0 when it is too big or
    // a getter fails (the reason traced, nothing reported).
    int IsVisionPartSize(std::int16_t shape, bool imageDivision, std::uint32_t x, std::uint32_t y,
                         ErrStatus* status);
    int PriIsVisionPartSizeKES(std::int16_t shape, bool imageDivision, std::uint32_t x, std::uint32_t y,
                               std::uint32_t visionClass, ErrStatus* status);
    int PriIsVisionPartSize_HRImgDivUS(std::uint32_t l, std::uint32_t s, std::int16_t shape, ErrStatus* status);

    // --- Panel edges (CCooCoreEdgeChecks.cpp) ------------------------------------------------
    // Edge marks against the conveyor and the panel, a step of the download (0 ends it).
    int PriSetEMarkData(ErrStatus* status);
    // 1 when X, Y lies on the panel; else kMsg2159 is reported and the answer is 1 too. 0 only
    // when a panel size cannot be had.
    int PriChkPanelEdgeXY(double x, double y, ErrStatus* status);
    // The module's protrusion over the panel edges against what the conveyor allows at the
    // panel's stopping position (kMsg54C1; exempt modules are silent). 0 when a getter fails.
    int CheckPlacePartAmountProt(ErrStatus* status);
    // The largest protrusion (micrometres) left and right of a panel of size X at the stopping
    // offsets given (mm); 0 when the module's values cannot be had.
    int CalcPanelEdgeMaxProtrusion(double panelSizeX, double offset1, double offset2, std::int32_t* left,
                                   std::int32_t* right, ErrStatus* status);

    // --- Vision-setting checks of the data check (CCooCoreVisionSettingChecks.cpp) -------------
    // Each reports its findings and answers 1; 0 only when a read fails.
    // Bottom 2D codes of the used feeders' parts: code given (kMsg5815), head (kMsg5488), size by
    // camera (kMsg5489).
    int ChkBottom2DData(ErrStatus* status);
    // Bottom 2D-code traceability: head (kMsgAB76), size by camera (kMsg5489), at most ten shapes
    // (kMsg59AB).
    int ChkBottom2DTrace(ErrStatus* status);
    // The check area of each part number's top 2D code (the shape's own findings).
    int PriCheckTop2DDSetting(ErrStatus* status);
    // The side code reader of each part number's shape (the shape's own findings).
    int PriCheckSCRSetting(ErrStatus* status);
    // The shape marks of each part number's shape within its body (the shape's own findings).
    int PriCheckOPMarkRange(ErrStatus* status);
    // The place-deviation marks of each part number's shape (CCooCorePlaceDeviateMarks.cpp): by
    // name, a shape that checks placing deviations without marks (kMsg59F3) and the marks that are
    // not of kind B (kMsg2169) or have no data (kMsg216A); by position, a mark outside the part body
    // (kMsg59F5). 0 when a shape index cannot be read.
    int PriCheckPlaceDeviateMarkName(ErrStatus* status);
    int PriCheckPlaceDeviateMarkPosition(ErrStatus* status);
    // The place-deviation marks of the placements of every part number against the module's panel
    // area (CCooCorePlaceDeviateMarks.cpp); 0 when a getter fails.
    int PriCheckPlaceDeviateMarkRange(ErrStatus* status);
    // Pin checks "Bottom Mark" and "Polarity" of the used parts against module, camera and part
    // size (kMsg54B8, kMsg599E, kMsg599D); one multi-image pin-check part ends the check (kMsg5994).
    int PriCheckPinCheckModePartSize(ErrStatus* status);
    // The pin checks of the used parts on a ZOD or ZODD head (kMsg599A, kMsg599B).
    int PriCheckZODSetting(ErrStatus* status);
    // The part number's size (with the shape's pick offsets on most heads) against the part
    // camera's bottom-2D reading size (kMsg5489). 1; 0 only when a read fails.
    int PriChkPartSizeByCamera(std::int16_t part, std::int16_t shape, ErrStatus* status);
    // A used part on a ZOD head: bump check (kMsg599A), two direction-check images (kMsg599B). 1.
    int PriReportPinCheckMode(std::int16_t part, std::int16_t shape, const char* avl, const char* partNum,
                              const char* shapeName, ErrStatus* status);

    // --- 2D codes on packages (CCooCorePackage2DCheck.cpp) -------------------------------------
    // Every part that a used feeder supplies through CheckPackage2D. 0 when a read fails.
    int PriCheckFeederPartVisionData(ErrStatus* status);
    // A part whose 2D code is read on its package (side 3): the module (kMsgABCC, always), the
    // head (kMsgABCB), the package kind (kMsgB05F) and features that need the package seen (kMsgB05E).
    // 0 when its shape cannot be read or the shape's own check fails.
    int CheckPackage2D(std::int16_t part, const char* avl, ErrStatus* status);

    // --- Marks on trays (CCooCoreTrayMarkCheck.cpp) --------------------------------------------
    // The package marks of every part that a feeder with placements supplies (its AVL's members or
    // its own part number), at the feeder's tray direction. 0 when a read or a package check fails.
    int PriCheckMarkOnTrayInfo(ErrStatus* status);

    // --- Lighting checks (CCooCoreLightingChecks.cpp) -----------------------------------------
    // The side lights of the part numbers against the module's camera and its LK3 variant: at
    // most one kMsgAB74 per data check. 1.
    int PriChkPartsCameraLP(std::int32_t unused, ErrStatus* status);
    // The lighting of the pin-check parts (vision types 241 to 243) must be 240 or 16 (kMsgB056). 1.
    int PriChkPinPartsLP(std::int32_t unused, ErrStatus* status);

    // --- Top-view data handoff (CCooCoreTvrHandoff.cpp) ----------------------------------------
    // Builds the top-view pick-up and direction-check data of every part number that a feeder
    // with a sequence supplies; a template that cannot be built is traced (kFault2137) and skipped.
    // 0 when a read fails, the adapter refuses (kFault2138) or the module kind is unknown (kFault2101).
    int VaSetTVRData(std::uint32_t job, ErrStatus* status);
    // The twins of the top-view handoff: pick-up and direction check.
    struct TvrKind;

private:
    int PriDownloadParamCheck(const char* jobName, const char* revision, std::uint16_t side, std::uint16_t groupFlag,
                              const char* groupName, const char* modelName, ErrStatus* status);
    // Hands the units of the core index whether a program is current and its side.
    void PriHandCurrentProg() const;
    void PriSetProgInfo(const char* jobName, const char* revision, std::uint16_t side, std::uint16_t groupFlag,
                        const char* groupName, const char* modelName);
    int PriClearPrgArea(ErrStatus* status);
    void PriClearMyCrntPrgData(std::int32_t fullClear);
    int PriPrgDwnLd(const char* jobName, const char* revision, std::uint16_t side, std::uint16_t groupFlag,
                    const char* groupName, const char* modelName, std::int32_t retry, ErrStatus* status);
    int PriOpenJob(const char* jobName, const char* revision, std::uint16_t groupFlag, const char* groupName,
                   std::int32_t retry, std::uint32_t* job, ErrStatus* status);
    int PriPrgDwnLd2(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriPrgDwnLd4(std::uint32_t job, ErrStatus* status);
    int PriPrgDwnLd3(std::uint32_t job, ErrStatus* status);
    // Runs a vision step chain (CCooCoreMarkSteps.cpp): the steps of the running build in order,
    // tracing "<chain> <label>" at the first failure and "<chain> PrgOK" when all pass.
    int PriRunSteps(const char* chain, std::span<const DownloadStep> steps, std::uint32_t job,
                    ErrStatus* status);
    static int PriTraySizeStep(CCooCoreProdProg& self, std::uint32_t job, ErrStatus* status);
    int DataCheck(ErrStatus* status);
    int InstructMachineConfigCheck(std::int32_t retry, std::int32_t* accepted, std::int32_t* result,
                                   ErrStatus* status);
    void PriAddProdProgMark(ErrStatus* status) const;

    // The block update (CCooCoreBlockUpdate.cpp).
    int PriUpdateJobBlocks(const JobChangedBlock* blocks, ErrStatus* status);
    int PriUpdateOneBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status);
    int PriUpdateMachineConfigBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status);
    int PriUpdatePartShapeBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status);
    int PriUpdatePackageBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status);
    int PriUpdatePartNumberBlock(CJobFileRead& job, const JobChangedBlock& block, ErrStatus* status);
    int PriUpdateDataCheck(std::int32_t ignored, ErrStatus* status);
    int PriUpdateMachineConfigCheck(std::int32_t* result, ErrStatus* status);
    int PriReopenJob(CJobFileRead& job, ErrStatus* status);
    int PriGetCopyJobName(char* name, char* revision, std::uint16_t* side, std::uint16_t* groupFlag,
                          char* groupName, char* modelName, ErrStatus* status);

    // 1 with the marker of the lighting (1, 2, pin check 3, bottom 2D code 4) that equals the
    // pattern; 0 when none does.
    int PriMatchLightingPattern(std::int16_t part, std::int32_t pattern, char* marker, ErrStatus* status);
    // 1 with the first part number that uses the pattern.
    int PriSearchLightingPattern(std::int32_t pattern, char* marker, std::int16_t* part, ErrStatus* status);
    int PriCreatePanelEdgeInfo(std::int16_t mark, ErrStatus* status);
    // The parts of feeder f when it has sequences (none otherwise); 0 when a read fails (traced
    // "<step> NG<n>").
    int PriGetFeederParts(std::int16_t feeder, const char* step, FeederPartList* list, ErrStatus* status);
    // The placement angle quantised to 0, 90, 180 or 270 degrees.
    int PriChangeProtrusionPlaceQ(std::int16_t placement, double* angle, ErrStatus* status);
    // The shape's length along X at the angle: its length at 0 and 180, its width at 90 and 270.
    int PriGetRotatedPartLengthX(std::int16_t shape, double angle, double* length, ErrStatus* status);
    int PriCheckPlacedPartProtrusion(bool extended, bool exempt, ErrStatus* status);
    // The stopping-position offsets (mm) for a product index.
    int PriGetPanelStopPosOffset(std::int16_t productIndex, double* offset1, double* offset2, ErrStatus* status);

    // The steps of PriPrgDwnLd4 (CCooCoreMarkSteps.cpp): the vision settings of every mark kind.
    int PriVaSetMarkData(std::uint32_t job, ErrStatus* status);
    int PriSetBSMarkData(ErrStatus* status);
    int PriSetGMarkData(ErrStatus* status);
    int PriIsAlreadyRegistered(int mode, std::int16_t nameIndex, std::int32_t* registered, ErrStatus* status);
    int PriVaSetLMarkData(ErrStatus* status);
    int PriSetPartsTop2DInfo(ErrStatus* status);
    int PriSetHMarkData(ErrStatus* status);
    int PlaceSeqFMarkSetting(std::uint32_t job, ErrStatus* status);
    int PriSetPDMarkData(ErrStatus* status);
    // The die top views of the wafer parts of every feeder (CCooCoreDieHandoff.cpp).
    int PriSetDieUpperVison(std::uint32_t job, ErrStatus* status);
    int PriSetDieUpperVisonOfPart(std::uint32_t job, std::int16_t part, const char* trace, ErrStatus* status);

    int PriVaSetPartData_TVR(const TvrKind& kind, std::uint32_t job, std::int16_t part, std::int16_t shape,
                             ErrStatus* status);
    int PriGetShapeTVRDataIDFromVA(const TvrKind& kind, std::int16_t shape, VpPartRequest* request,
                                   VpPartRecord* record, ErrStatus* status);
    int PriSetShapeTVRDataID(const TvrKind& kind, const VpPartRequest& request, const VpPartRecord& record,
                             ErrStatus* status);
    int PriGetPartTVRDataIDFromVA(const TvrKind& kind, std::int16_t part, std::int16_t image,
                                  VpPartRequest* request, VpPartRecord* record, ErrStatus* status);

    // Binds the module, part-number and part-shape units of the core index that the vision steps
    // and checks read (the part-data loader calls the handoff on its own); false when one is
    // missing.
    bool PriBindUnits();

    enum class VpVariant { kMain, kOnTheFly };
    int PriVaSetPartData(VpVariant variant, VaPartShapeBuilder& builder, std::int16_t shape, std::int32_t passes,
                         const std::int32_t* cameras, VpPartRequest* request, VpPartRecord* record, std::int32_t* ids,
                         ErrStatus* status);
    int PriSetShapeDataFromVA(VpVariant variant, std::int32_t passes, const VpPartRequest& request,
                              const VpPartRecord& record, const std::int32_t* ids, ErrStatus* status);
    // Whether the part of the record fits the camera; a part too big is reported. Without
    // otherKinds only module kinds 1 and 2 are checked.
    void PriCheckVisionPartSize(std::int16_t shape, const VpPartRequest& request, const VpPartRecord& record,
                                bool division, bool otherKinds, ErrStatus* status);
    // One camera pass: the adapter fills the record from the builder, its id is kept. 1, 0 when
    // a read fails, -1 when the adapter refused (traced, kFault2138; the handoff ends with success).
    int PriVaSetPartDataPass(VpVariant variant, VaPartShapeBuilder& builder, std::int16_t shape, std::int32_t camera,
                             std::int32_t i, VpPartRequest* request, VpPartRecord* record, std::int32_t* ids,
                             ErrStatus* status);
    // The shutter speed 30000 and lighting 15 of a record without them.
    void PriSetVisionDefaults(VpPartRecord* record) const;
    // The part data id of a pass: 0, or during a block update that of the part under update.
    std::int32_t PriUpdatePartDataId(VpVariant variant, std::int16_t pass);
    // The part-number handoff of a block update (CCooCorePartNumHandoff.cpp): the vision data of
    // the shape built for each pass and stored into the part numbers of the shape.
    int PriGetShapeDataByVA(VpVariant variant, std::int16_t shape, std::int32_t passes, const std::int32_t* cameras,
                            VpPartRequest* request, VpPartRecord* record, std::int32_t* ids, ErrStatus* status);
    // Stores the coplanarity values into every part number of the shape name (any case); 0 when
    // a setter fails.
    int PriSetShapeDataFrom3D(const char* name, std::int32_t id, std::int32_t value, std::int32_t narrowLead,
                              double x, double y, ErrStatus* status);
    int PriCopyInfo(const char* text, int size, char* buffer, ErrStatus* status) const;

    CPrgAlloc* m_pPrgAlloc = nullptr;
    CCooCoreCreMachineConfig* m_pMachineConfig = nullptr;
    CCooCoreCrePartData* m_pPartData = nullptr;
    CCooCoreCreSeqData* m_pSeqData = nullptr;
    CEntCoreProgInfoData* m_pProgInfo = nullptr;
    CUnitCoreNozzleSpecData* m_pNozzleSpec = nullptr;
    CUnitCoreModuleData* m_pModule = nullptr;
    CUnitCorePartNum* m_pPartNum = nullptr;
    CUnitCorePartShape* m_pPartShape = nullptr;
    std::int32_t m_lDownloadCompleted = 0;
    std::int32_t m_lFullLoad = 1;
    std::int32_t m_lMaxDataCheckResult = 0;
    std::int32_t m_lBlockUpdate = 0;
    std::int16_t m_sUpdatePartNum = -1;
};
