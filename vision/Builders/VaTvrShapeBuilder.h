#pragma once
// The vision view of a part's top-view (TVR) pick-up data: of a part shape (generic TVR data,
// then the machine-kind override on top) or of one image of a part number. The values stay in the
// builder, the template in records of the vision data pool, which the caller deletes with
// DeletePool after every build. With the vision-data check on, the template's seek lines are
// checked (0x10060082).
//
// Codes recorded in the status with VaSetErrorCode (not reported): 0x10000002 no pool,
// 0x10010040 a reader that cannot be built or a part number without the image's template name,
// 0x10010048 to 0x1001004B body size X, Y, tolerance X, Y, 0x10060048 to 0x1006004B position X,
// Y and scan area X, Y (also of the skip mark), 0x1006004C skip-mark colour, 0x100500A1 CCD level.
#include "Readers/VaShapeRecords.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

class BVaAlloc;

// The body sizes both TVR builders read, with their read flags (2 not read, 0 read, 1 or 2 after
// a failed generic read: 1 when the status was clear then).
struct VaTvrBodySizes {
    enum Flag { kSizeX, kSizeY, kTolX, kTolY, kCount };
    std::int32_t value[kCount];
    VaReadFlag flag[kCount];
};

class VaTvrShapeBuilder {
public:
    static constexpr std::size_t kTemplateNameSize = 62;
    static constexpr std::size_t kNameSize = 65;
    enum LightingFlag { kShutterFlag, kColourFlag, kPatternFlag, kLightingFlagCount };

    // The TVR data of a part shape; the skip-mark values are read for a skip-mark check flag of
    // exactly 1. Result 1 when the data was read (the template check may have reported), 0 when
    // the generic reader cannot be built or the pool cannot be made.
    void Build(std::int32_t jobHandle, const char* shapeName, const char* overrideName, std::int32_t skipMarkCheck,
               ERROR_INFO* status, std::int32_t* result);
    // The TVR data of image 0 to 9 of a part number; result 0 when a value is missing. The body
    // sizes stay for the caller to store.
    void BuildForPartNo(std::int32_t jobHandle, const char* partNumber, std::int32_t image, ERROR_INFO* status,
                        std::int32_t* result);
    // Deletes the vision data pool with every record of the build.
    void DeletePool();

    std::uint32_t m_one = 0;  // set by the readers' answer-one getter
    VaTvrBodySizes m_body{};
    std::uint32_t m_shutterSp = 0, m_lightingColor = 0, m_lightingPattern = 0;
    VaReadFlag m_lightingFlags[kLightingFlagCount] = {};
    std::uint32_t m_positionLineCount = 0;
    std::int32_t m_lPositionX = 0, m_lPositionY = 0, m_lScanAreaX = 0, m_lScanAreaY = 0;
    std::uint32_t m_ccdLevel = 0;  // the skip-mark (bad-mark) values
    std::int32_t m_lBsMarkPosX = 0, m_lBsMarkPosY = 0, m_lBsMarkAreaX = 0, m_lBsMarkAreaY = 0;
    std::uint32_t m_dwlBsMarkColor = 0;
    std::int32_t m_skipMarkCheck = 0;
    VaModelRecord* m_template = nullptr;
    char m_templateName[kTemplateNameSize] = {};
    char m_name[kNameSize] = {};  // the shape name or part number the template check names
    BVaAlloc* m_pcAlloc = nullptr;

private:
    bool Start(const char* name, ERROR_INFO* status, std::int32_t* result);
    void CheckTemplate(ERROR_INFO* status, std::int32_t* result);
};

class VaDirMarkShapeBuilder {
public:
    static constexpr std::size_t kTemplateNameSize = 62;
    static constexpr std::size_t kNameSize = 65;

    // The direction-check-mark data of a part shape (generic, then override); result as above.
    void Build(std::int32_t jobHandle, const char* shapeName, const char* overrideName, ERROR_INFO* status,
               std::int32_t* result);
    // The direction-check-mark data of image 0 to 9 of a part number.
    void BuildForPartNo(std::int32_t jobHandle, const char* partNumber, std::int32_t image, ERROR_INFO* status,
                        std::int32_t* result);
    void DeletePool();

    std::uint32_t m_one = 0;
    VaTvrBodySizes m_body{};
    std::uint32_t m_positionLineCount = 0;
    std::int32_t m_lCheckDirPosX = 0, m_lCheckDirPosY = 0, m_dwScanAreaX = 0, m_dwScanAreaY = 0;
    VaModelRecord* m_template = nullptr;
    char m_templateName[kTemplateNameSize] = {};
    char m_name[kNameSize] = {};
    BVaAlloc* m_pcAlloc = nullptr;

private:
    bool Start(const char* name, ERROR_INFO* status, std::int32_t* result);
    void CheckTemplate(ERROR_INFO* status, std::int32_t* result);
};
