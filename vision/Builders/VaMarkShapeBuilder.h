#pragma once
// The vision view of one mark: its type, polarity, centre colour, sizes, tolerances and scan
// area, or for a template mark (type 18) its template, read from the mark's generic data and then
// the machine-kind override on top; its geometry checked (with the vision-data check on); and
// whether the mark can be angle-corrected by its template. The template lives in the vision data
// pool, which the caller deletes with DeletePool after every build.
//
// Codes recorded in the status with VaSetErrorCode (not reported): 0x10000002 no pool,
// 0x10010020 a reader that cannot be built, 0x10010021 type, 0x10010022 polarity, 0x10010036
// centre colour, 0x10010023 to 0x10010028 size A, B, C, D, inner and outer tolerance, 0x10010029
// the zero value, 0x1001002A and 0x1001002B scan area X and Y.
#include "Readers/VaShapeRecords.h"
#include "platform/ErrorInfo.h"

#include <cstddef>
#include <cstdint>

class BVaAlloc;
class BVaArchiveMarkInfo;

class VaMarkShapeBuilder {
public:
    static constexpr std::size_t kMarkNameSize = 128;
    static constexpr std::uint32_t kTemplateType = 18;
    static constexpr const char* kDefaultOverride = "OVERRIDE_WOX";
    // The read flags: 2 not read, 0 read, 1 or 2 after a failed generic read (1 when the status
    // was clear then).
    enum Flag { kTypeFlag, kSizeAFlag, kSizeBFlag, kSizeDFlag, kScanXFlag, kScanYFlag, kFlagCount };

    // Builds the mark (an empty or null override name reads "OVERRIDE_WOX"). Result 1 after a
    // build, whatever the checks found; 0 when the pool cannot be made.
    void Build(std::int32_t jobHandle, const char* markName, const char* overrideName, ERROR_INFO* status,
               std::int32_t* result);
    // 1 for a template mark with position lines whose "UNIVF" mode has the bit of value 2 and whose
    // seek lines allow angle correction; else 0.
    std::int32_t HasUsableTemplate() const;
    void DeletePool();

    std::uint32_t m_type = 0;
    std::uint32_t m_polarity = 0;
    std::uint32_t m_centerColor = 0;
    std::int32_t m_sizeA = 0, m_sizeB = 0, m_sizeC = 0, m_sizeD = 0;
    std::int32_t m_innerTolerance = 0, m_outerTolerance = 0;
    std::int32_t m_scanAreaX = 0, m_scanAreaY = 0;
    std::uint32_t m_zeroValue = 0;
    std::uint32_t m_positionLineCount = 0;
    char m_markName[kMarkNameSize] = {};
    VaReadFlag m_flags[kFlagCount] = {};
    BVaAlloc* m_pcAlloc = nullptr;
    VaModelRecord* m_template = nullptr;

private:
    void ReadGeneric(std::int32_t jobHandle, ERROR_INFO* status);
    void ReadOverride(std::int32_t jobHandle, const char* overrideName, ERROR_INFO* status);
    // The values of a mark other than a template mark, in reading order.
    void ReadValues(BVaArchiveMarkInfo& reader, bool generic, ERROR_INFO* status);
    void CheckGeometry(ERROR_INFO* status);
};
