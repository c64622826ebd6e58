/*
 * Opens a shape's generic data and reads its list items, which are texts with a line of column
 * names followed by data lines. A caller first asks for the number of data lines, provides the
 * records, then calls the matching Info method with that number. The Info methods map the columns
 * from the first line and hand each following line to a base-class parser that checks it against
 * the wanted value. The body image fills one record, while special leads and elements fill an
 * array through a shared routine.
 */
#include "Readers/CVaArchivePartInfo.h"

#include "Readers/VaLineCursor.h"

#include <memory>
#include <new>

CVaArchivePartInfo::CVaArchivePartInfo(const char* shapeName, std::int32_t jobHandle, ERROR_INFO* status,
                                       std::int32_t* result)
    : BVaArchivePartInfo(shapeName, kPrefix, jobHandle, 0) {
    // The answer of this call is not used: the result rests on the opening of the sections alone.
    ProReadAndCreateData(status);
    *result = ProOpenSections(status);
}

CVaArchivePartInfo::CVaArchivePartInfo(const char* shapeName, std::int32_t jobHandle, std::int32_t blockHandle,
                                       std::int32_t dataHandle, ERROR_INFO* status, std::int32_t* result)
    : BVaArchivePartInfo(shapeName, kPrefix, jobHandle, 0) {
    // Takes over handles that are already open, so no block is read here and they must stay open
    // while the reader is in use.
    ProSetDataHandles(blockHandle, dataHandle);
    *result = ProOpenSections(status);
}

std::int32_t CVaArchivePartInfo::GetBodyImageNum(std::uint32_t* count, ERROR_INFO* status) {
    return CountDataLines(kVaItemBodyImageInfo, count, 0, status);
}

std::int32_t CVaArchivePartInfo::GetSpecialLeadNum(std::uint32_t* count, ERROR_INFO* status) {
    return CountDataLines(kVaItemSpecialLeadInfo, count, 0, status);
}

std::int32_t CVaArchivePartInfo::GetSpecialElementNum(std::uint32_t* count, ERROR_INFO* status) {
    return CountDataLines(kVaItemSpecialElementInfo, count, 0, status);
}

std::int32_t CVaArchivePartInfo::GetBodyImageInfo(VaBodyImageRecord* record, std::uint32_t count,
                                                  std::int32_t wanted, ERROR_INFO* status) {
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(kVaItemBodyImageInfo, &text, &length, status) != 1 || text == nullptr) return 0;
    std::uint32_t lines = 0;
    // The length goes in by address, so the cursor is built after this call and works with the
    // length it leaves.
    ProGetLineNumOfElementInfo_OddFormData(&length, text, &lines);
    // With no lines asked for, the answer is 1 and the record is not touched, so it may be null.
    if (count == 0) return 1;
    if (record == nullptr || record->lineBuffer == nullptr) return 0;
    VaLineCursor cursor(text, length, record->lineBuffer, VaBodyImageRecord::kLineBufferSize);
    if (!cursor.Next()) return 0;
    // The first line holds the column names and is not part of the count: a count of 3 reads up to
    // four lines.
    ProMakeColumnMap(kVaColBodyImage, cursor.Line());
    std::int32_t result = 0;
    for (std::uint32_t i = 0; i < count && cursor.Next(); ++i) {
        // For a wanted 0, a line of type 9 followed by one of type 0 is taken twice: the first
        // sets the result and the search goes on, the second refills the record and ends it.
        const std::int32_t taken = ProSetBodyImageLine(cursor.Line(), wanted, *record);
        if (taken != 0) result = 1;
        if (taken == 1) break;  // exactly the wanted camera type ends the search
    }
    return result;
}

template <class R, class Parse>
std::int32_t CVaArchivePartInfo::ReadSpecialLines(std::int16_t item, int list, char* line, std::size_t lineSize,
                                                  R* records, std::uint32_t* count, Parse parse,
                                                  ERROR_INFO* status) {
    if (count == nullptr) return 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(item, &text, &length, status) != 1 || text == nullptr) return 0;
    // The count is input and output, so the number wanted is saved before it is overwritten. The
    // records must have room for that many entries.
    const std::uint32_t wantedLines = *count;
    if (wantedLines == 0) return 1;
    if (records == nullptr) return 0;
    // Lines end at LF only.
    VaLineCursor cursor(text, length, line, lineSize);
    // Advances on accepted lines only, so a refused line's record is used again: of four lines
    // with the second and third refused, records 0 and 1 are filled and the count becomes 2.
    std::uint32_t accepted = 0;
    if (cursor.Next()) {
        ProMakeColumnMap(list, cursor.Line());
        for (std::uint32_t i = 0; i < wantedLines && cursor.Next(); ++i)
            if (parse(cursor.Line(), records[accepted]) == 1) ++accepted;
    }
    *count = accepted;
    return accepted > 0 ? 1 : 0;
}

std::int32_t CVaArchivePartInfo::GetSpecialLeadInfo(VaSpecialLeadRecord* records, std::uint32_t* count,
                                                    std::int32_t wanted, ERROR_INFO* status) {
    // The line buffer is taken from the heap, and nothrow turns a lack of memory into the answer 0
    // instead of an exception.
    std::unique_ptr<char[]> line(new (std::nothrow) char[kSpecialLeadLineSize]);
    if (line == nullptr) return 0;
    return ReadSpecialLines(
        kVaItemSpecialLeadInfo, kVaColSpecialLead, line.get(), kSpecialLeadLineSize, records, count,
        [&](char* l, VaSpecialLeadRecord& r) { return ProSetSpecialLeadLine(l, wanted, r); }, status);
}

std::int32_t CVaArchivePartInfo::GetSpecialElementInfo(VaSpecialElementRecord* records, std::uint32_t* count,
                                                       std::int32_t wanted, ERROR_INFO* status) {
    // The size is passed along because the shared routine sees just a pointer.
    char line[kLineSize];
    return ReadSpecialLines(
        kVaItemSpecialElementInfo, kVaColSpecialElement, line, sizeof line, records, count,
        [&](char* l, VaSpecialElementRecord& r) { return ProSetSpecialElementLine(l, wanted, r); }, status);
}
