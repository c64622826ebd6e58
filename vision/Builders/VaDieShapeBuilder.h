#pragma once
// The vision view of a die's top view, in the builds with die pickup: read from the shape's die
// archive (generic, then the machine-kind override on top), its lighting and shutter speed
// resolved, and checked. The lists live in the builder's own vision data pool, deleted by
// DeletePool (the caller drops the builder after one wafer part).
//
// Codes recorded in the status with VaSetErrorCode (not reported): 0x10000002 no pool,
// 0x10010040 a reader that cannot be made, the item codes of the reading table (0x10010041 ...).
// Findings: the four die checks (0x1006006D to 0x10060070) in the builds whose profile has
// dieTopViewSection; the other builds check a die by its vision type as the part shapes are
// checked (VaPartShapeBuilder::CheckDieShape). The model lists of vision types 240 to 242 are read
// into the part-shape view of the die that those checks run on.
#include "Readers/BVaArchiveDieInfo.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

class BVaAlloc;
class VaPartShapeBuilder;

class VaDieShapeBuilder {
public:
    static constexpr std::size_t kNameSize = 128;
    static constexpr std::uint32_t kPositions = 5;  // image-acquisition positions kept
    // The read flags (0 from the job, 1 missing, 2 read error), preset to 2.
    enum Flag : int { kFlagVisionType, kFlagShutter, kFlagCount };

    // Reads the die of `shapeName`; outputs the resolved shutter speed, lighting colour and
    // pattern, the image-partial flag and up to five image-acquisition positions. `result` is 1
    // when the data is usable and the checks passed or were skipped, else 0; untouched without a
    // pool.
    void Build(std::int32_t jobHandle, const char* shapeName, const char* overridePrefix, std::uint32_t* shutterOut,
               std::uint32_t* colourOut, std::uint32_t* patternOut, std::int32_t useWaferMap,
               std::uint32_t* imagePartialOut, std::uint32_t* positionCountOut, std::uint32_t* positionsYOut,
               std::uint32_t* positionsXOut, ERROR_INFO* status, std::int32_t* result);
    // Frees the pool with every list of the build.
    void DeletePool();

    // The four die checks (kinds 0x6D to 0x70); 1.
    std::int32_t CheckDieData(ERROR_INFO* status);
    // The bad-mark area within the body; reports 0x10060070 when it is not.
    void CheckBadMarkArea(ERROR_INFO* status);
    // The checks by vision type on the die's values put into `shape` (which holds its model
    // lists); 1.
    std::int32_t CheckDieByVisionType(VaPartShapeBuilder& shape, ERROR_INFO* status);

    char m_shapeName[kNameSize] = {};
    std::uint32_t m_visionType = 0;
    std::uint32_t m_bodyPolar = 0, m_minNumSeg = 0, m_elementCount = 0;
    std::uint32_t m_bodySizeX = 0, m_bodySizeY = 0, m_bodyTolX = 0, m_bodyTolY = 0;
    std::int32_t m_pickupX = 0, m_pickupY = 0;
    std::uint32_t m_leadBrightness = 0, m_highBrightness = 0, m_lowBrightness = 0, m_solderPasteCheck = 0;
    std::uint32_t m_modelTolX = 0, m_modelTolY = 0;
    std::uint32_t m_lightingColor = 0, m_lightingPattern = 0, m_shutterSpeed = 0;
    std::uint16_t m_leadCheckClass = 0;
    std::int32_t m_visionOffsetX = 0, m_visionOffsetY = 0;
    std::uint32_t m_seekLines = 0;
    std::uint32_t m_ccdLevel = 0;
    std::int32_t m_badMarkPosX = 0, m_badMarkPosY = 0, m_badMarkAreaX = 0, m_badMarkAreaY = 0;
    std::uint32_t m_badMarkColor = 0;
    std::int32_t m_useWaferMap = 0;
    std::uint32_t m_imagePartial = 0, m_positionCount = 0;
    std::uint32_t m_positionX[kPositions] = {}, m_positionY[kPositions] = {};
    std::uint32_t m_leadCheckArea = 0, m_leadPitchLimit = 0;
    VaShapeRecordF* m_elements = nullptr;
    VaModelRecord* m_template = nullptr;
    VaReadFlag m_flags[kFlagCount] = {};
    BVaAlloc* m_pcAlloc = nullptr;

private:
    void ReadGeneric(BVaArchiveDieInfo& reader, VaPartShapeBuilder& shape, ERROR_INFO* status);
    void ReadOverride(BVaArchiveDieInfo& reader, ERROR_INFO* status);
    void ReadCommon(BVaArchiveDieInfo& reader, ERROR_INFO* status);
    void ReadPositions(BVaArchiveDieInfo& reader, ERROR_INFO* status);
    void ReadElements(BVaArchiveDieInfo& reader, ERROR_INFO* status);

    std::uint32_t m_genericShutter = 0, m_genericColour = 0, m_genericPattern = 0;
    std::uint32_t m_overrideShutter = 0, m_overrideColour = 0, m_overridePattern = 0;
    bool m_overrideShutterRead = false;
};

// The die checks; each reports its own finding (error "E", the shape name) and answers 0.
// The vision type: 18 or 60 (empty when it was not read).
std::int32_t VaDataCheckDieVisionType(std::uint32_t visionType, VaReadFlag flag, const char* name, ERROR_INFO* status);
// The shutter speed (job value x 1000): 1000 to 1000000.
std::int32_t VaDataCheckDieShutterSpeed(std::uint32_t speed, VaReadFlag flag, const char* name, ERROR_INFO* status);
// The seek lines of vision type 18's surface pattern: at least one.
std::int32_t VaDataCheckDieSeekLines(std::uint32_t count, std::uint32_t visionType, const char* name,
                                     ERROR_INFO* status);
