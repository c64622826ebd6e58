#pragma once
// The vision-type conversion table of Vision.ini, as the vision-data message library hands its
// text out: read once per process, then applied to every part shape built for the vision
// processor. A row whose old vision type matches replaces the vision type, edits the elements'
// P patterns and sets the body polar; a row of old type 0 whose new type matches only supplies
// its settings. Both set the shutter speeds, lighting patterns and conversion value.
//
// Codes written as they are into the status's first word: 0x10040090 no table text (library or
// export missing, or no text), 0x10040093 a text outside the format (and VisionIniFile.h's codes
// of the builds that read the file).
#include "platform/ErrorInfo.h"

#include <cstdint>
#include <vector>

class VaPartShapeBuilder;

inline constexpr std::uint32_t kVaConvertNoText = 0x10040090;
inline constexpr std::uint32_t kVaConvertBadText = 0x10040093;

struct VaConvertRow {
    static constexpr std::size_t kEditSize = 52;  // 50 characters, the appended ',' and the end
    std::uint16_t oldType, newType;
    char patternEdit[kEditSize];
    std::uint32_t shutter1;
    std::uint16_t lighting1;
    std::uint32_t shutter2;
    std::uint16_t lighting2;
    std::int16_t bodyPolar;  // -1: left as it is
    std::int16_t convertValue;
    std::uint16_t type;
};

class CVaConvert {
public:
    // The process's converter, reading the table on the first call (result 1 when it was read or
    // switched off by the file, 0 when reading failed); null (and 0) without both arguments.
    static CVaConvert* GetInstance(std::int32_t* result, ERROR_INFO* status);

    CVaConvert() = default;  // conversion off, no rows
    CVaConvert(std::int32_t* result, ERROR_INFO* status);
    virtual ~CVaConvert() = default;

    // The table text from the vision-data message library the checker has loaded (from Vision.ini
    // itself in the builds whose profile has visionIniFile).
    virtual std::int32_t LoadIniText(std::vector<char>& text, ERROR_INFO* status);
    // Reads the switch and the table from a text (as LoadIniText gives it); 1 read or switched
    // off, 0 outside the format (conversion off).
    std::int32_t ReadTable(const char* text, ERROR_INFO* status);

    // Applies the first matching row to the builder; answers 1. Its lighting and shutter speeds
    // are the shape's defaults, which the job's values replace; in the release-0200 build the row
    // gives one pair over the job's.
    std::int32_t Convert(VaPartShapeBuilder& builder, std::uint32_t visionType, ERROR_INFO* status) const;
    // The type of the first row of that old vision type, 0 when none.
    std::uint16_t GetConvertType(std::uint32_t visionType) const;

    bool IsOn() const { return m_switch == 1; }
    const std::vector<VaConvertRow>& Rows() const { return m_rows; }

    // Applies a P-pattern edit ("1>23/2>24,", "+10,", "-5,") to the P patterns.
    static void ApplyPatternEdit(const char* edit, std::uint32_t* patterns, std::size_t count,
                                 std::size_t stride);

private:
    std::int32_t ParseTable(const char* text, ERROR_INFO* status);

    std::int32_t m_switch = 0;
    std::vector<VaConvertRow> m_rows;
};
