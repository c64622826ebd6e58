#pragma once
// The vision view of one part shape: read from the shape's generic section, then from the
// machine-kind override section whose present items replace the generic values; converted by
// the vision-type table, its lighting and modes resolved, and its values handed to the vision
// processor's part record. Pool arrays and texts live in the one vision data pool, which the
// builder deletes when it goes, so one builder exists at a time; the body image and the special
// arrays come from the heap and are the builder's own.
//
// Codes recorded in the status (not reported): 0x10000002 no pool, 0x10010040 a reader without
// data, the item codes of the reading tables (0x10010042 ...), see the .cpp.
#include "Readers/BVaArchivePartInfo.h"
#include "platform/ErrorInfo.h"

#include <cstdint>
#include <span>

class BVaAlloc;
struct VaLeadList;
struct fcPartData;
enum class VaTypeCheck : std::uint8_t;
struct VaElementMode;
class CVaConvert;

// The process-wide lighting slots: the generic reading fills the first six, the override
// reading the last four; the conversion reads the eight lighting and shutter values.
struct VaLightingSlots {
    std::uint32_t leadCheckArea, leadPitchLimit;
    std::uint32_t lighting1, shutter1, lighting2, shutter2;
    std::uint32_t overrideLighting1, overrideShutter1, overrideLighting2, overrideShutter2;
};
VaLightingSlots& VaGetLightingSlots();

// The values of one shape as read (the checks and the record fill read them); all zero, as the
// builder starts, except where VaPartShapeBuilder sets them.
struct VaPartShapeValues {
    // The read-status words: 0 read, 1 no value and no code, 2 not read or failed with a code.
    enum Word : int {
        kWordVisionType, kWordVisionSequence, kWordMinNumSeg, kWordElementCount, kWordBodySizeX, kWordBodySizeY,
        kWordBodyTolX, kWordBodyTolY, kWordLeadBrightness, kWordModelTolX, kWordModelTolY, kWordLmodels,
        kWordRectmodels, kWordPolymodels, kWordPolyPoints, kWordArcmodels, kWordBumpmodels, kWordShutter1,
        kWordLighting1, kWordShutter2, kWordLighting2, kWordBodyImageCount, kWordSpecialCount,
        kWordSolderAreaCount, kWordBridgeCheck, kWordBridgeBrightness, kWordPartLogicalLevel, kWordCount
    };
    static constexpr std::size_t kShapeNameSize = 128;

    std::int32_t m_visionType;
    char* m_visionSequence;
    std::int32_t m_bodyPolar, m_minNumSeg;
    std::uint32_t m_elementCount;
    std::uint32_t m_bodySizeX, m_bodySizeY, m_bodyTolX, m_bodyTolY;
    std::int32_t m_pickupX, m_pickupY;
    std::uint32_t m_leadBrightness, m_leadBrightnessMax, m_leadBrightnessMin, m_solderPasteCheck;
    std::uint32_t m_modelTolX, m_modelTolY;
    std::uint32_t m_lmodelCount, m_rectmodelCount, m_polymodelCount, m_polyPointCount, m_arcmodelCount,
        m_bumpmodelCount;
    std::uint32_t m_shutter1, m_lighting1, m_shutter2, m_lighting2;
    std::uint32_t m_partSizeX, m_partSizeY;
    std::int32_t m_illuminationMode, m_smallLeadFlag;
    std::uint16_t m_convertValue;
    std::int32_t m_pinCheckLightingMode;
    std::int32_t m_visionOffsetX, m_visionOffsetY;
    std::int32_t m_templateFlag;
    std::uint32_t m_templatePosLineCount;
    std::int32_t m_pinCheckMode;
    std::uint32_t m_ccdLevel;
    std::int32_t m_pinUpperLeftX, m_pinUpperLeftY, m_pinLowerRightX, m_pinLowerRightY;
    std::int32_t m_algBottomMark, m_algBump, m_algMark, m_algCcga;
    std::uint32_t m_brightCheckCount;
    VaBrightCheckRecord* m_brightChecks;
    std::uint32_t m_useSpecialLighting, m_pinCheckShutterSpeed, m_pinCheckLighting;
    VaBottom2DCodeRecord m_bottom2D;
    VaShapeRecordF* m_elements;
    VaShapeRecordE* m_lmodels;
    VaShapeRecordD* m_rectmodels;
    VaShapeRecordB* m_polymodels;
    VaShapeRecordC* m_polyPoints;
    VaShapeRecordA* m_arcmodels;
    VaBumpRecord* m_bumpmodels;
    VaModelRecord* m_template;
    VaBodyImageRecord* m_bodyImage;
    std::uint32_t m_specialLeadCount, m_specialLeadAllocated;
    VaSpecialLeadRecord* m_specialLeads;
    std::uint32_t m_specialElementCount;
    VaSpecialElementRecord* m_specialElements;
    char* m_pcCopla3D_Info;
    std::uint32_t m_copla3DShutterSpeed, m_copla3DTolerance, m_copla3DCheckPoint, m_copla3DCheckArea,
        m_copla3DMeasurementMode;
    std::uint32_t m_dontInspectCount;
    VaDontInspectRecord* m_dontInspect;
    std::uint32_t m_copla3DTiltTolerance;
    char m_shapeName[kShapeNameSize];
    std::uint32_t m_solderAreaCount;
    VaSolderCheckRecord* m_solderAreas;
    std::int16_t m_bridgeCheck;
    std::uint32_t m_bridgeBrightness, m_partLogicalLevel;
    VaReadFlag m_words[kWordCount];
    std::int16_t m_arraysAllocated;
    BVaAlloc* m_pcAlloc;

};

class VaPartShapeBuilder : public VaPartShapeValues {
public:

    VaPartShapeBuilder();
    // A builder over the vision data pool another builder holds (the die builder's): it neither
    // creates nor deletes the pool.
    struct BorrowedPool {};
    explicit VaPartShapeBuilder(BorrowedPool);
    ~VaPartShapeBuilder();
    VaPartShapeBuilder(const VaPartShapeBuilder&) = delete;
    VaPartShapeBuilder& operator=(const VaPartShapeBuilder&) = delete;

    // --- Reading ---------------------------------------------------------------------------
    // The generic section of a shape block already read (block and data handle); the camera
    // filter is 26 for a module with camera type 26, else -1. 0 without pool or reader.
    std::int32_t Create(std::int32_t jobKey, std::int32_t blockHandle, std::int32_t dataHandle, const char* shapeName,
                        std::int32_t cameraFilter, ERROR_INFO* status);
    // The override section ("OVERRIDE_WOX" or "OVERRIDE_KES"); 1 also without override data.
    std::int32_t CreateByName(std::int32_t jobKey, std::int32_t blockHandle, std::int32_t dataHandle,
                              const char* shapeName, const char* overrideSection, ERROR_INFO* status);
    // Outputs: lead check area, lead pitch limit, lighting 1, shutter speed 1, lighting 2,
    // shutter speed 2 (a block handle 0 reads the named shape's block itself).
    std::int32_t LoadGeneric(std::int32_t jobKey, const char* shapeName, std::int32_t cameraFilter,
                             std::uint32_t outputs[6], ERROR_INFO* status);
    std::int32_t LoadGenericFromBlock(std::int32_t jobKey, std::int32_t blockHandle, std::int32_t dataHandle,
                                      const char* shapeName, std::int32_t cameraFilter, std::uint32_t outputs[6],
                                      ERROR_INFO* status);
    // Inputs: lead check area and pitch limit; outputs: lighting 1, shutter speed 1, lighting 2,
    // shutter speed 2 of the override (a value the reader fails to give becomes -1).
    std::int32_t LoadOverride(std::int32_t jobKey, const char* shapeName, const std::uint32_t inputs[2],
                              std::uint32_t outputs[4], const char* overrideSection, ERROR_INFO* status);
    std::int32_t LoadOverrideFromBlock(std::int32_t jobKey, std::int32_t blockHandle, std::int32_t dataHandle,
                                       const char* shapeName, const std::uint32_t inputs[2],
                                       std::uint32_t outputs[4], const char* overrideSection, ERROR_INFO* status);

    // The model lists of the generic section (vision types 240 to 242), counts then records.
    void ReadModels(BVaArchivePartInfo& reader, ERROR_INFO* status);

    // --- Conversion and vision-processor values ---------------------------------------------
    // Builds, converts and checks one shape in one call; the result flag is 0 when no pool or no
    // generic reading could be had.
    void BuildForVP(std::int32_t jobKey, const char* shapeName, const char* overrideSection, std::int32_t checkArg,
                    std::int32_t cameraFilter, std::uint32_t* shutterOut, std::uint32_t* lightingOut,
                    ERROR_INFO* status, std::int32_t* result);
    // Converts and checks a builder read by Create and CreateByName (lighting from the slots).
    std::int32_t ConvertVision(std::uint32_t* shutterOut, std::uint32_t* lightingOut, const char* shapeName,
                               std::int32_t checkArg, std::int32_t cameraFilter, ERROR_INFO* status);
    // The job's lighting and shutter values of a shape: generic and override, both pairs.
    struct JobLighting {
        std::uint32_t lighting1, overrideLighting1, shutter1, overrideShutter1;
        std::uint32_t lighting2, overrideLighting2, shutter2, overrideShutter2;
    };
    // The conversion by the vision-type table and the lighting from the job and the table.
    void ConvertAndLight(CVaConvert* converter, const JobLighting& job, std::uint32_t* lightingOut,
                         std::uint32_t* shutterOut, std::int32_t cameraFilter, ERROR_INFO* status);
    void ResolveLighting(std::uint32_t lighting1, std::uint32_t overrideLighting1, std::uint32_t shutter1,
                         std::uint32_t overrideShutter1, std::uint32_t lighting2, std::uint32_t overrideLighting2,
                         std::uint32_t shutter2, std::uint32_t overrideShutter2, std::uint32_t* lightingOut,
                         std::uint32_t* shutterOut, std::int32_t cameraFilter);
    // --- Checks (findings are reported at once; a finding never stops the job check) ---------
    // The basic fields, the checks of the vision type, the pin check and the 2D code; 1.
    std::int32_t CheckPartShape(const char* shapeName, std::int32_t checkArg, std::int32_t cameraArg,
                                ERROR_INFO* status);
    // The checks of a die by its vision type, in the builds without the die top-view checks: the
    // basic fields, then the check of the vision type's group; 1.
    std::int32_t CheckDieShape(const char* shapeName, ERROR_INFO* status);
    // The check of the 3D coplanarity step (vision type and don't-inspect list); 1.
    std::int32_t CheckVisionType(const char* shapeName, ERROR_INFO* status);
    // The checks below answer 1, or 0 where their checking of the shape ends early.
    // The basic fields; `sequences`: vision type 0 has its vision sequence checked.
    std::int32_t CheckBasicData(const char* name, bool sequences, ERROR_INFO* st);
    std::int32_t CheckVisionTypeZero(const char* name, std::int32_t checkArg, ERROR_INFO* st);
    std::int32_t CheckSequenceElements(const char* name, ERROR_INFO* st);
    std::int32_t CheckTemplate(const char* name, ERROR_INFO* st);
    std::int32_t CheckNoElements(const char* name, ERROR_INFO* st);
    std::int32_t CheckElementCountNotZero(const char* name, ERROR_INFO* st);
    std::int32_t CheckBodyImage(const char* name, std::int32_t cameraArg, ERROR_INFO* st);
    std::int32_t CheckSpecialLeads(const char* name, std::int32_t cameraArg, ERROR_INFO* st);
    std::int32_t CheckSolderInspection(const char* name, ERROR_INFO* st);
    std::int32_t CheckModelsAndElements(const char* name, ERROR_INFO* st);
    std::int32_t CheckPinCheck(const char* name, ERROR_INFO* st);
    std::int32_t CheckBrightnessWindows(const char* name, ERROR_INFO* st);
    std::int32_t Check2DCode(const char* name, ERROR_INFO* st);
    // Element checks by mode 0 to 3 (the mode entries report an element count of 0).
    std::int32_t CheckElementsMode1(const char* name, ERROR_INFO* st);
    std::int32_t CheckElementsMode2(const char* name, ERROR_INFO* st);
    std::int32_t CheckElementsMode3(const char* name, ERROR_INFO* st);
    std::int32_t CheckElements(const char* name, int mode, ERROR_INFO* st);
    // 1 for the vision types whose leads may stand in any arrangement (member 017's shape flag).
    std::int32_t GetLeadArrangementFlag() const;
    // Fills a cleared part record of the lead models; the element copies come from the pool.
    void FillLeadPartRecord(fcPartData& record);
    // 1 when two lead rectangles overlap (flag 1: widened by the length tolerance, 0: width).
    std::int32_t HasLeadOverlap(std::int32_t flag) const;
    std::int32_t CheckToleranceZones(const char* name, ERROR_INFO* st);
    // 1 when leads of two different lead rows touch.
    std::int32_t HasLeadInterference() const;
    std::int32_t CheckUniformElements(const char* name, ERROR_INFO* st);
    std::int32_t CheckElementOptions(const char* name, ERROR_INFO* st);

    // --- Part size, lead extent and 3D coplanarity values -------------------------------------
    void GetPartSize(std::uint32_t* sizeX, std::uint32_t* sizeY);
    std::int32_t CalcLeadExtent(double* extent) const;
    std::int32_t Get3DCoplaLeadCenterOffset(std::int32_t* x, std::int32_t* y) const;
    std::int32_t Get3DCoplaAcqMode(std::uint16_t* mode) const;
    std::int32_t Get3DCoplaNMode(std::uint32_t* bodyX, std::uint32_t* bodyY, std::uint16_t* flag) const;
    // The lead list of the element records (false: a count without records, or no memory).
    bool MakeLeadList(VaLeadList& list, bool withTypes, bool withBody, bool withMode) const;

    std::uint16_t GetConvertValue() const { return m_convertValue; }
    std::int32_t GetPinCheckLightingMode() const { return m_pinCheckLightingMode; }
    std::int32_t GetVpVisionClass() const;
    std::int32_t GetIlluminationMode() const { return m_illuminationMode; }
    std::int32_t GetSmallLeadFlag() const { return m_smallLeadFlag; }
    std::uint32_t GetShutterSpeed1() const { return m_shutter1; }
    std::uint32_t GetLighting1() const { return m_lighting1; }
    std::uint32_t GetShutterSpeed2() const { return m_shutter2; }
    std::uint32_t GetLighting2() const { return m_lighting2; }
    std::uint32_t GetConvertTableValue() const;
    std::uint32_t GetPinCheckShutterSpeed() const { return m_pinCheckShutterSpeed; }
    std::uint32_t GetPinCheckLighting() const { return m_pinCheckLighting; }
    const VaBottom2DCodeRecord& GetBottom2DCode() const { return m_bottom2D; }

    // --- Used by the conversion and the checks ------------------------------------------------
    void SetShutterSpeed1(std::uint32_t v) { m_shutter1 = v; }
    void SetLighting1(std::uint32_t v) { m_lighting1 = v; }
    void SetShutterSpeed2(std::uint32_t v) { m_shutter2 = v; }
    void SetLighting2(std::uint32_t v) { m_lighting2 = v; }
    void SetConvertValue(std::uint16_t v) { m_convertValue = v; }
    void SetVisionType(std::int32_t v) { m_visionType = v; }
    void SetBodyPolar(std::int32_t v) { m_bodyPolar = v; }
    std::int32_t GetVisionType() const { return m_visionType; }
    std::int32_t GetBodyPolar() const { return m_bodyPolar; }
    std::uint32_t GetElementNum() const { return m_elementCount; }
    VaShapeRecordF* GetElements() const { return m_elements; }
    std::uint32_t GetBodySizeX() const { return m_bodySizeX; }
    std::uint32_t GetBodySizeY() const { return m_bodySizeY; }
    std::uint32_t Get3DCoplaMeasurementMode() const { return m_copla3DMeasurementMode; }
    const char* GetVisionSequence() const { return m_visionSequence; }
    const char* GetShapeName() const { return m_shapeName; }
    VaReadFlag ReadState(Word w) const { return m_words[w]; }
    // The first element whose nine don't-inspect keys match, or null.
    VaShapeRecordF* FindElement(const VaDontInspectRecord& keys) const;

private:
    void Reset();
    void ClearForCreate();
    void SetShapeName(const char* name);
    void ReadGenericPartInfo(BVaArchivePartInfo& reader, std::int32_t cameraFilter, std::uint32_t outputs[6],
                             ERROR_INFO* status);
    void ReadOverridePartInfo(BVaArchivePartInfo& reader, const std::uint32_t inputs[2], std::uint32_t outputs[4],
                              ERROR_INFO* status);
    void ReadTemplate(BVaArchivePartInfo& reader, ERROR_INFO* status);
    void ReadElements(BVaArchivePartInfo& reader, ERROR_INFO* status);
    void ReadElementRecords(BVaArchivePartInfo& reader, ERROR_INFO* status);
    std::int32_t ReadElementCount(BVaArchivePartInfo& reader, std::uint32_t* count, ERROR_INFO* status);
    void ReadSolderAreas(BVaArchivePartInfo& reader, std::uint32_t count, ERROR_INFO* status);
    void ReadPinCheckWindow(BVaArchivePartInfo& reader, ERROR_INFO* status);
    std::int32_t DefaultPinCheckWindow(ERROR_INFO* status);
    void ReadBrightChecks(BVaArchivePartInfo& reader, ERROR_INFO* status);
    void ReadBottom2DCode(BVaArchivePartInfo& reader, ERROR_INFO* status);
    void ReadVisionTypeZeroExtras(BVaArchivePartInfo& reader, std::int32_t cameraFilter, ERROR_INFO* status);
    void ReadDontInspectList(BVaArchivePartInfo& reader, ERROR_INFO* status);
    void ClearModels();
    void DropElements();
    void ReleaseHeapRecords();
    char* PoolText(const char* text);
    // Zeroed pool blocks (null for 0 bytes or when the pool cannot give them).
    void* PoolBlock(std::uint64_t bytes);
    template <class T>
    T* PoolArray(std::uint32_t count) {
        return static_cast<T*>(PoolBlock(static_cast<std::uint64_t>(count) * sizeof(T)));
    }
    bool SequenceHas(const char* word) const;
    // One pair from the job: the override's values before the generic ones, 0 keeping the held.
    static void TakeJobPair(std::uint32_t lighting, std::uint32_t overrideLighting, std::uint32_t shutter,
                            std::uint32_t overrideShutter, std::uint32_t& lightingHeld, std::uint32_t& shutterHeld);
    // The modes that follow from the lighting: pin check, 2D code, illumination, small leads.
    void ResolveModes(std::int32_t cameraFilter);
    void ResolvePinCheckLighting();
    void Resolve2DLighting();
    void ResolveIlluminationMode();
    void ResolveSmallLeadFlag(std::int32_t cameraFilter);
    void DropElementsForConversion();
    bool SequenceHasAny(std::span<const char* const> words) const;
    bool HasElementOfType(std::uint32_t type) const;
    // One check of the vision-type table (the row of vision type 0 runs its sequence's steps).
    std::int32_t RunTypeCheck(VaTypeCheck check, const char* name, std::int32_t checkArg, std::int32_t cameraArg,
                              ERROR_INFO* st);
    std::int32_t CheckModels(const char* name, ERROR_INFO* st);
    // The die's model check: its lead groups, the model size tolerances and the records of each
    // model list that is not empty.
    std::int32_t CheckDieModels(const char* name, ERROR_INFO* st);
    void CheckRectModels(const char* name, ERROR_INFO* st);
    void CheckPolyModels(const char* name, ERROR_INFO* st);
    void CheckPolyPoints(const VaShapeRecordB& model, const char* name, ERROR_INFO* st);
    void CheckArcModels(const char* name, ERROR_INFO* st);
    void CheckBumpModels(const char* name, ERROR_INFO* st);
    // The mode entries: an element count of 0 is reported with the mode's code.
    std::int32_t CheckElementsEntry(const char* name, int mode, ERROR_INFO* st);
    std::int32_t CheckElementTotals(const char* name, const VaElementMode& mode, std::uint64_t leadTotal,
                                    std::uint64_t counted, bool optionFlag, ERROR_INFO* st);

    bool m_ownsPool = true;
};
