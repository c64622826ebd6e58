#pragma once
// The die archive of the builds with die pickup: the vision data of a part picked as a bare die
// from a wafer. It reads one shape's PARTSHAPE block as the part-shape reader does, with sections
// of its own: no coplanarity and no 2D-code section, a die section (".PROCESS.DIE") and, in the
// builds whose profile has dieTopViewSection, the top-view section (".PROCESS.TVR") whose items
// give the top-view getters; the other builds read the die section's items for them. The element,
// model and lead-limit reads are the part-shape reader's over these sections.
//
// Empty items per getter and reader (see the getter table in BVaArchiveDieInfo.cpp): fail (answer
// 0, value kept), zero-fail, zero-ok or keep-ok; the override reader keeps the caller's value.
#include "Readers/BVaArchivePartInfo.h"

#include <cstdint>

// One image-acquisition position of a die; a flag is 2 while its column is absent, 0 when read.
struct DieImageAcqPos {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint16_t xFlag = 2;
    std::uint16_t yFlag = 2;
};

class BVaArchiveDieInfo : public BVaArchivePartInfo {
public:
    // --- Single values (the die archive's own conversions and empty rules) ---------------------
#define VA_DIE_VALUE(name, type, section, item, oldSection, oldItem, conversion, generic, override) \
    std::int32_t name(type* out, ERROR_INFO* status);
#include "Readers/VaDieValues.def"
#undef VA_DIE_VALUE
    // Writes 0 and answers 1.
    std::int32_t ReturnZeroOutStub(std::uint32_t* out, ERROR_INFO* status);
    // The image partial flag (empty: 0, value kept, in both readers); in the builds without
    // dieImageItems 1 and nothing written.
    std::int32_t GetImagePartialFlag(std::uint32_t* out, ERROR_INFO* status);

    // --- Multi-line items ------------------------------------------------------------------------
    // The element lines as the part-shape reader parses them, but a width tolerance of 0 stays 0
    // and a length tolerance of 0 becomes 30 % of the length (rounded down, no lower bound).
    std::int32_t GetElementInfo(VaShapeRecordF* records, std::uint32_t count, ERROR_INFO* status);
    // The surface pattern (template lines of the top view) and its line counts.
    std::int32_t GetTemplateLineNum(ERROR_INFO* status);
    std::int32_t GetTemplateLineInfo(VaModelRecord* model, std::uint32_t header, std::uint32_t positions,
                                     std::uint32_t checks, ERROR_INFO* status);
    // The image-acquisition positions: their count (lines less the column-name line), then
    // `count` records, each with its flags set again. In the builds without dieImageItems both
    // answer 1 and write nothing.
    std::int32_t GetImageAcqPosInfoNum(std::uint32_t* count, ERROR_INFO* status);
    std::int32_t GetImageAcqPosInfo(DieImageAcqPos* records, std::uint32_t count, ERROR_INFO* status);

protected:
    BVaArchiveDieInfo(const char* shapeName, const char* blockPrefix, std::int32_t jobHandle,
                      std::int32_t overrideFlag);

private:
    struct Item {
        int section;
        const char* name;
    };
    // The item a getter reads in the running build.
    static Item ItemOf(Item topView, Item die);
    template <class T>
    std::int32_t ReadDieValue(Item item, VaConversion conversion, VaNoText none, T* out, ERROR_INFO* status);
    std::int32_t ReadLines(Item item, char** text, std::uint32_t* length, ERROR_INFO* status);
};

// The generic die reader (prefix "GENERIC"); result 1 for a usable reader, 0 when its sections
// could not be opened.
class CVaArchiveDieInfo : public BVaArchiveDieInfo {
public:
    CVaArchiveDieInfo(const char* shapeName, std::int32_t jobHandle, ERROR_INFO* status, std::int32_t* result);
    static constexpr const char* kPrefix = "GENERIC";
};

// The override die reader: an empty item leaves the caller's value.
class CVaArchiveDieInfoOverride : public BVaArchiveDieInfo {
public:
    CVaArchiveDieInfoOverride(const char* shapeName, std::int32_t jobHandle, const char* overridePrefix,
                              ERROR_INFO* status, std::int32_t* result);
};
