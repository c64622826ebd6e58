// The multi-line items of the part-shape readers: elements, models, templates, brightness checks,
// the don't-inspect list and the solder areas.
#include "Readers/BVaArchivePartInfo.h"

#include "Readers/VaLineCursor.h"
#include "Readers/VaTemplateText.h"
#include "Readers/VaTextConvert.h"
#include "platform/Trace.h"

#include <cstring>

namespace {

using Field = char[BVaArchivePartInfo::kFieldSize];

bool Is(const char* field, const char* word) { return std::strcmp(field, word) == 0; }

// Normalises a long value in place and answers its line count.
std::uint32_t PrepareLines(char* text, std::uint32_t& length) {
    // Starts at 0 because the normaliser returns without writing the count when length is 0. It
    // may also append an LF and a terminator, so text needs room for two bytes past length, and
    // length can grow by one.
    std::uint32_t lines = 0;
    BVaArchivePartInfo::ProGetLineNumOfElementInfo_OddFormData(&length, text, &lines);
    return lines;
}

// The order is the block number: GetModelNum pairs entry i with the i-th stored counter, so a
// marker can only be added or moved together with its counter and the array sizes there.
constexpr const char* kModelMarkers[] = {"LEL+", "SQUAREEL+", "POLYPOS+", "POLYPOINT+", "ARCEL+", "BUMPEL+"};

}  // namespace

// Counts the non-blank lines of an item less the column-name line: 5 lines give 4, and an empty
// text gives 0 instead of wrapping below zero. The count is cleared before the read, so it is 0 on
// every later failure. noTextAnswer lets the caller choose whether a missing text is a success.
std::int32_t BVaArchivePartInfo::CountDataLines(std::int16_t item, std::uint32_t* count, std::int32_t noTextAnswer,
                                                ERROR_INFO* status) {
    if (count == nullptr || status == nullptr) return 0;
    *count = 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(item, &text, &length, status) != 1) return 0;
    if (text == nullptr) return noTextAnswer;
    const std::uint32_t lines = PrepareLines(text, length);
    *count = lines > 0 ? lines - 1 : 0;
    return 1;
}

std::int32_t BVaArchivePartInfo::GetElementNum(std::uint32_t* count, ERROR_INFO* status) {
    return CountDataLines(kVaItemElementInfo, count, 0, status);
}

// Fills at most count records, one per data line; records beyond the last line keep what the
// caller put in them. A missing text succeeds only with m_override set, and the caller's values
// then stand.
std::int32_t BVaArchivePartInfo::GetElementInfo(VaShapeRecordF* records, std::uint32_t count, ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemElementInfo, &text, &length, status) != 1) return 0;
    if (text == nullptr) return m_override ? 1 : 0;
    PrepareLines(text, length);
    if (count == 0 || records == nullptr) return 1;
    VaLineCursor lines(text, length);
    if (!lines.Next()) return 1;
    // The map is one global shared by the readers, so it must be built from this item's own column
    // names before a data line is parsed; otherwise it still holds the codes of the last list
    // mapped.
    ProMakeColumnMap(kVaColElement, lines.Line());
    for (std::uint32_t i = 0; i < count && lines.Next(); ++i) ProSetElementInfoLine(lines.Line(), records[i]);
    return 1;
}

std::int32_t BVaArchivePartInfo::GetElementInfoEx(VaShapeRecordF* records, std::uint32_t count,
                                                  ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemElementInfoEX, &text, &length, status) != 1) return 0;
    // Null records are accepted only with a count of 0. The test comes after the read, so a failed
    // read answers 0 either way.
    if (records == nullptr) return count == 0 ? 1 : 0;
    if (text == nullptr) {
        // A missing text is a success here whatever m_override says. Only elementType is reset;
        // the other fields keep the caller's values.
        for (std::uint32_t i = 0; i < count; ++i) records[i].elementType = 0;
        return 1;
    }
    // Not normalised: lines end at LF only, a CR stays at the end of its line.
    VaLineCursor lines(text, length);
    if (count == 0 || !lines.Next()) return 1;
    ProMakeColumnMap(kVaColElementEx, lines.Line());
    for (std::uint32_t i = 0; i < count && lines.Next(); ++i) ProSetElementInfoExLine(lines.Line(), records[i]);
    return 1;
}

// Walks the text once and counts the lines of each model block for the six getters below, which do
// not read the item themselves, so this must run before them. Each count still includes the
// block's column-name line, which TakeModelCount takes off.
std::int32_t BVaArchivePartInfo::GetModelNum(ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemOddFormData, &text, &length, status) != 1) return 0;
    std::uint32_t* stored[] = {&m_dwLmodelNum,  &m_dwRectmodelNum, &m_dwPolymodelNum,
                               &m_dwPolyPointNum, &m_dwArcmodelNum, &m_dwBumpmodelNum};
    if (text == nullptr) {
        // With m_override set, a missing text keeps the earlier counters, although the answer is 0
        // in both cases.
        if (!m_override)
            for (std::uint32_t* count : stored) *count = 0;
        return 0;
    }
    PrepareLines(text, length);
    std::uint32_t counts[6] = {};
    // The block of the last marker seen. While it is -1, lines ahead of the first marker are
    // counted nowhere.
    int active = -1;
    VaLineCursor lines(text, length);
    Field word;
    while (lines.Next()) {
        std::uint32_t position = 0;
        ProCutOutField(lines.Line(), word, &position);
        // A level line is not counted itself; its second field may be a marker. "LEVEL1,LEL+"
        // followed by the column names and two data lines leaves counts[0] at 3, which
        // GetLmodelNum turns into 2.
        if (Is(word, "LEVEL1") || Is(word, "LEVEL2"))
            ProCutOutField(lines.Line(), word, &position);
        else if (active >= 0)
            ++counts[active];
        for (int block = 0; block < 6; ++block)
            if (Is(word, kModelMarkers[block])) active = block;
    }
    for (int block = 0; block < 6; ++block) *stored[block] = counts[block];
    return 1;
}

// Takes the column-name line off a count and stores the result, so a stored 3 answers 2 on the
// first call and 1 on the second. Ask once per GetModelNum and keep the answer. A block that was
// not found stays at 0.
std::int32_t BVaArchivePartInfo::TakeModelCount(std::uint32_t& stored, std::uint32_t* count) {
    if (count == nullptr) return 0;
    if (stored != 0) --stored;
    *count = stored;
    return 1;
}

std::int32_t BVaArchivePartInfo::GetLmodelNum(std::uint32_t* count, ERROR_INFO*) {
    return TakeModelCount(m_dwLmodelNum, count);
}
std::int32_t BVaArchivePartInfo::GetRectmodelNum(std::uint32_t* count, ERROR_INFO*) {
    return TakeModelCount(m_dwRectmodelNum, count);
}
std::int32_t BVaArchivePartInfo::GetPolymodelNum(std::uint32_t* count, ERROR_INFO*) {
    return TakeModelCount(m_dwPolymodelNum, count);
}
std::int32_t BVaArchivePartInfo::GetPolyPointNum(std::uint32_t* count, ERROR_INFO*) {
    return TakeModelCount(m_dwPolyPointNum, count);
}
std::int32_t BVaArchivePartInfo::GetArcmodelNum(std::uint32_t* count, ERROR_INFO*) {
    return TakeModelCount(m_dwArcmodelNum, count);
}
std::int32_t BVaArchivePartInfo::GetBumpmodelNum(std::uint32_t* count, ERROR_INFO*) {
    return TakeModelCount(m_dwBumpmodelNum, count);
}

// Finds the first line with the marker, maps the column-name line after it and hands each
// following line to parse with the next record. A marker that is not found still answers 1 with
// the records untouched, so the answer does not tell whether the block exists.
template <class R, class Parse>
std::int32_t BVaArchivePartInfo::ReadModelBlock(const char* marker, bool passLevel2, int list, R* records,
                                                std::uint32_t count, Parse parse, ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemOddFormData, &text, &length, status) != 1) return 0;
    if (text == nullptr) return m_override ? 1 : 0;
    PrepareLines(text, length);
    if (count == 0 || records == nullptr) return 1;
    VaLineCursor lines(text, length);
    Field word;
    while (lines.Next()) {
        std::uint32_t position = 0;
        ProCutOutField(lines.Line(), word, &position);
        if (Is(word, "LEVEL1")) ProCutOutField(lines.Line(), word, &position);
        // Only the POLYPOS+ and POLYPOINT+ readers look behind LEVEL2. For the others such a line
        // compares as "LEVEL2" and is passed over.
        if (passLevel2 && Is(word, "LEVEL2")) ProCutOutField(lines.Line(), word, &position);
        if (!Is(word, marker)) continue;
        if (!lines.Next()) return 1;
        ProMakeColumnMap(list, lines.Line());
        // Only count and the end of the text stop this loop, not the next marker. Pass the block's
        // own count, or lines of the following block are parsed into these records with this
        // block's column map.
        for (std::uint32_t i = 0; i < count && lines.Next(); ++i) parse(lines.Line(), records[i]);
        return 1;
    }
    return 1;
}

std::int32_t BVaArchivePartInfo::GetLmodel(VaShapeRecordE* records, std::uint32_t count, ERROR_INFO* status) {
    return ReadModelBlock(
        "LEL+", false, kVaColLModel, records, count,
        [this](const char* line, VaShapeRecordE& r) { ProSetLmodelLine(line, r); }, status);
}

std::int32_t BVaArchivePartInfo::GetRectmodel(VaShapeRecordD* records, std::uint32_t count, ERROR_INFO* status) {
    return ReadModelBlock(
        "SQUAREEL+", false, kVaColRectModel, records, count,
        [this](const char* line, VaShapeRecordD& r) { ProSetRectmodelLine(line, r); }, status);
}

std::int32_t BVaArchivePartInfo::GetPolymodel(VaShapeRecordB* records, std::uint32_t count, ERROR_INFO* status) {
    return ReadModelBlock(
        "POLYPOS+", true, kVaColPolyModel, records, count,
        [this](const char* line, VaShapeRecordB& r) { ProSetPolymodelLine(line, r); }, status);
}

// Capturing the arguments by reference works because parse runs only while ReadModelBlock does.
// With null points or a count of 0 no line is parsed, so the polygons are not handed on either.
std::int32_t BVaArchivePartInfo::GetPolyPoint(VaShapeRecordB* polygons, std::uint32_t polygonCount,
                                              VaShapeRecordC* points, std::uint32_t count, ERROR_INFO* status) {
    return ReadModelBlock(
        "POLYPOINT+", true, kVaColPolyPoint, points, count,
        [&](const char* line, VaShapeRecordC& r) { ProSetPolyPointLine(line, polygons, polygonCount, r); }, status);
}

std::int32_t BVaArchivePartInfo::GetArcmodel(VaShapeRecordA* records, std::uint32_t count, ERROR_INFO* status) {
    return ReadModelBlock(
        "ARCEL+", false, kVaColArcModel, records, count,
        [this](const char* line, VaShapeRecordA& r) { ProSetArcmodelLine(line, r); }, status);
}

std::int32_t BVaArchivePartInfo::GetBumpmodel(VaBumpRecord* records, std::uint32_t count, ERROR_INFO* status) {
    return ReadModelBlock(
        "BUMPEL+", false, kVaColBumpModel, records, count,
        [this](const char* line, VaBumpRecord& r) { ProSetBumpmodelLine(line, r); }, status);
}

// Stores the counts in m_templateCounts, from which the header, position and check getters answer
// without reading the item, so call this first. If the read fails, the earlier counts stay.
std::int32_t BVaArchivePartInfo::GetTemplateLineNum(ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemPartDataWizard, &text, &length, status) != 1) return 0;
    VaCountTemplateLines(text, length, m_templateCounts);
    return 1;
}

std::int32_t BVaArchivePartInfo::GetHeaderLineNum(std::uint32_t* count, ERROR_INFO*) {
    return m_templateCounts.TakeHeader(count);
}

std::int32_t BVaArchivePartInfo::GetPosLineNum(std::uint32_t* count, ERROR_INFO*) {
    return m_templateCounts.TakePosition(count);
}

std::int32_t BVaArchivePartInfo::GetChkLineNum(std::uint32_t* count, ERROR_INFO*) {
    return m_templateCounts.TakeCheck(count);
}

std::int32_t BVaArchivePartInfo::GetTemplateLine(VaModelRecord* model, std::uint32_t header, std::uint32_t alignment,
                                                 std::uint32_t inspection, ERROR_INFO* status) {
    if (model == nullptr) return 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemPartDataWizard, &text, &length, status) != 1) return 0;
    // The parser is given the same global map that ProGetColumnCode reads, so do not rely on codes
    // mapped for an earlier item after this call.
    VaParseTemplate(text, length, VaTemplateFamily::Part, VaPartColumnMap, *model, header, alignment, inspection);
    return 1;
}

// A missing text is a success with a count of 0 here, whereas GetElementNum answers 0 for it.
std::int32_t BVaArchivePartInfo::GetBrightCheckNum(std::uint32_t* count, ERROR_INFO* status) {
    return CountDataLines(kVaItemBrightnessInfo, count, 1, status);
}

std::int32_t BVaArchivePartInfo::GetBrightCheckInfo(VaBrightCheckRecord* records, std::uint32_t count,
                                                    ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemBrightnessInfo, &text, &length, status) != 1) return 0;
    if (text == nullptr || count == 0 || records == nullptr) return 1;
    // Lines end at LF only.
    VaLineCursor lines(text, length);
    if (!lines.Next()) return 1;
    ProMakeColumnMap(kVaColBrightCheck, lines.Line());
    for (std::uint32_t i = 0; i < count && lines.Next(); ++i) ProSetBrightCheckLine(lines.Line(), records[i]);
    return 1;
}

// Works on the caller's own buffer instead of an item and rewrites its line ends, so text must be
// writable and have a spare byte behind its terminator. Four non-blank lines answer 2.
std::int32_t BVaArchivePartInfo::GetCoplaDontInspNum(char* text, std::uint32_t* count, ERROR_INFO*) {
    if (text == nullptr || count == nullptr) return 0;
    auto length = static_cast<std::uint32_t>(std::strlen(text));
    const std::uint32_t lines = PrepareLines(text, length);
    // Less the "DontInspectList" line and the column-name line.
    *count = lines > 2 ? lines - 2 : 0;
    return 1;
}

std::int32_t BVaArchivePartInfo::GetCoplaDontInspInfo(std::uint32_t count, char* text, VaDontInspectRecord* records,
                                                      ERROR_INFO*) {
    if (text == nullptr || (records == nullptr && count != 0)) return 0;
    VaLineCursor lines(text, static_cast<std::uint32_t>(std::strlen(text)));
    // The first step passes the list's title line and the second leaves the cursor on the column
    // names. These are mapped with the element list because the lines are parsed as element lines.
    if (!lines.Next() || !lines.Next()) return 1;
    ProMakeColumnMap(kVaColElement, lines.Line());
    for (std::uint32_t i = 0; i < count && lines.Next(); ++i) {
        // A fresh element for each line, so no value carries over from the line before.
        VaShapeRecordF element;
        element.Init();
        ProSetElementInfoLine(lines.Line(), element);
        element.GetDontInspectKeys(records[i]);
    }
    return 1;
}

std::int32_t BVaArchivePartInfo::GetSolderInfoNum(std::uint32_t* count, ERROR_INFO* status) {
    if (count == nullptr) return 0;
    *count = 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    // A missing text is a failure here, with the count already 0. The result counts the lines of
    // the item that GetSolderCheckInfo reads, not the highest area number in them.
    if (ProGetItemValue2(kVaItemCheckInfo, &text, &length, status) != 1 || text == nullptr) return 0;
    const std::uint32_t lines = PrepareLines(text, length);
    *count = lines > 0 ? lines - 1 : 0;
    return 1;
}

// The area number in a line picks the record, not the line's place in the text, so count limits
// the area number and not the number of lines. When two lines name the same area, the later one
// overwrites what the earlier one copied.
template <class Parse, class Copy>
std::int32_t BVaArchivePartInfo::ReadSolderLines(std::int16_t item, int list, VaSolderCheckRecord* records,
                                                 std::uint32_t count, Parse parse, Copy copy, ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(item, &text, &length, status) != 1 || text == nullptr) return 0;
    if (PrepareLines(text, length) == 0) return 1;
    VaLineCursor lines(text, length);
    if (!lines.Next()) return 1;
    ProMakeColumnMap(list, lines.Line());
    // One working record for all lines: a field that a line does not name keeps an earlier
    // line's value.
    VaSolderCheckRecord working;
    working.Init();
    while (lines.Next()) {
        // Zeroed for each line, so a line that sets no area is dropped instead of going to the
        // area of the line before.
        std::uint32_t area = 0;
        parse(lines.Line(), working, &area);
        // Area numbers start at 1: with a count of 4, area 4 goes to records[3], while 0 and 5 are
        // dropped. The line is parsed before this test, so values it put into working can still
        // reach later lines.
        if (records == nullptr || area == 0 || area > count) {
            TraceStrU1("solder area index outside the areas, line dropped:", area);
            continue;
        }
        copy(working, records[area - 1]);
    }
    return 1;
}

// Copies only the bump area, shape and flag, while GetSolderCheckInfo copies only the brightness
// limits and doCheck. The two can therefore fill the same array in either order.
std::int32_t BVaArchivePartInfo::GetSolderAreaBump(VaSolderCheckRecord* records, std::uint32_t count,
                                                   ERROR_INFO* status) {
    return ReadSolderLines(
        kVaItemSolderAreaBump, kVaColSolderBump, records, count,
        [this](const char* line, VaSolderCheckRecord& w, std::uint32_t* area) {
            ProSetSolderAreaBumpLine(line, w, area);
        },
        [](const VaSolderCheckRecord& w, VaSolderCheckRecord& into) {
            w.GetBumpArea(into.bumpArea);
            into.areaShape = w.areaShape;
            into.areaFlag = w.areaFlag;
        },
        status);
}

std::int32_t BVaArchivePartInfo::GetSolderCheckInfo(VaSolderCheckRecord* records, std::uint32_t count,
                                                    ERROR_INFO* status) {
    return ReadSolderLines(
        kVaItemCheckInfo, kVaColSolderInfo, records, count,
        [this](const char* line, VaSolderCheckRecord& w, std::uint32_t* area) {
            ProSetSolderCheckInfoLine(line, w, area);
        },
        [](const VaSolderCheckRecord& w, VaSolderCheckRecord& into) {
            into.highBrightness = w.highBrightness;
            into.lowBrightness = w.lowBrightness;
            into.doCheck = w.doCheck;
        },
        status);
}

// The override reader does not read the image and special items.
std::int32_t BVaArchivePartInfo::GetBodyImageNum(std::uint32_t*, ERROR_INFO*) { return 1; }
std::int32_t BVaArchivePartInfo::GetBodyImageInfo(VaBodyImageRecord*, std::uint32_t, std::int32_t, ERROR_INFO*) {
    return 1;
}
// The count is not written, so the caller must give it a start value and not take the answer 1 as
// a sign that it was filled.
std::int32_t BVaArchivePartInfo::GetSpecialLeadNum(std::uint32_t*, ERROR_INFO*) { return 1; }
std::int32_t BVaArchivePartInfo::GetSpecialLeadInfo(VaSpecialLeadRecord*, std::uint32_t*, std::int32_t, ERROR_INFO*) {
    return 1;
}
std::int32_t BVaArchivePartInfo::GetSpecialElementNum(std::uint32_t*, ERROR_INFO*) { return 1; }
std::int32_t BVaArchivePartInfo::GetSpecialElementInfo(VaSpecialElementRecord*, std::uint32_t*, std::int32_t,
                                                       ERROR_INFO*) {
    return 1;
}
