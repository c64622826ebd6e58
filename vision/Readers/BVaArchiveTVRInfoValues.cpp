// The getters and template routines of the TVR readers.
#include "Readers/BVaArchiveTVRInfo.h"

#include "Readers/VaTextConvert.h"

#include <cstdio>

namespace {
// A null pointer and an empty string both count as no text, so callers make this one test before
// they convert or copy.
bool HasText(const char* text) { return text != nullptr && *text != '\0'; }
}  // namespace

// Getter core for the shape sections: it reads the item as text, then converts it by the kind
// passed in. Both conversions are compiled for either result type, hence the casts. The template
// body stands in this source file, so the getters that instantiate it have to be defined here too.
template <class T>
std::int32_t BVaArchiveTVRInfo::ReadValue(std::int16_t item, Read conversion, T* out, ERROR_INFO* status) {
    if (out == nullptr || status == nullptr) return 0;
    const char* text = nullptr;
    // A result other than 1 answers 0 in the tolerant reader as well; tolerance covers just a read
    // that succeeded without giving a text.
    if (ProGetItemValue(item, &text, status) != 1) return 0;
    // Nothing is stored on this path. In the tolerant reader the answer 1 therefore does not prove
    // that *out was written, and the caller must have put the generic value there before the call.
    if (!HasText(text)) return m_tolerant != 0 ? 1 : 0;
    *out = conversion == Read::Micron ? static_cast<T>(VaTextToMicron(text)) : static_cast<T>(VaTextToUnsigned(text));
    return 1;
}

// A null pointer still answers 1 here, whereas the getters built on ReadValue answer 0 for it.
std::int32_t BVaArchiveTVRInfo::GetOneValue(std::uint32_t* out, ERROR_INFO* /*status*/) {
    if (out != nullptr) *out = 1;
    return 1;
}

// Makes one getter from its name, item number, result type and conversion. The type must match the
// declaration in the class: signed for Micron, since a position can be negative, and unsigned for
// Unsigned.
#define VA_TVR_GETTER(name, item, type, conversion)                          \
    std::int32_t BVaArchiveTVRInfo::name(type* out, ERROR_INFO* status) {   \
        return ReadValue(item, Read::conversion, out, status);              \
    }
VA_TVR_GETTER(GetBodySizeX, kVaTvrBodySizeX, std::int32_t, Micron)
VA_TVR_GETTER(GetBodySizeY, kVaTvrBodySizeY, std::int32_t, Micron)
VA_TVR_GETTER(GetBodySizeTolX, kVaTvrBodySizeTolX, std::int32_t, Micron)
VA_TVR_GETTER(GetBodySizeTolY, kVaTvrBodySizeTolY, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrRecogPosX, kVaTvrRecogPosX, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrRecogPosY, kVaTvrRecogPosY, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrScanAreaX, kVaTvrScanAreaX, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrScanAreaY, kVaTvrScanAreaY, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrSkipMarkReadLevel, kVaTvrSkipMarkReadLevel, std::uint32_t, Unsigned)
VA_TVR_GETTER(GetTvrSkipMarkPosX, kVaTvrSkipMarkPosX, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrSkipMarkPosY, kVaTvrSkipMarkPosY, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrSkipMarkScanAreaX, kVaTvrSkipMarkScanAreaX, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrSkipMarkScanAreaY, kVaTvrSkipMarkScanAreaY, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrSkipMarkColor, kVaTvrSkipMarkColor, std::uint32_t, Unsigned)
VA_TVR_GETTER(GetTvrChkDirPosX, kVaTvrChkDirPosX, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrChkDirPosY, kVaTvrChkDirPosY, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrChkDirScanAreaX, kVaTvrChkDirScanAreaX, std::int32_t, Micron)
VA_TVR_GETTER(GetTvrChkDirScanAreaY, kVaTvrChkDirScanAreaY, std::int32_t, Micron)
#undef VA_TVR_GETTER

// --- Templates -----------------------------------------------------------------------------------

std::int32_t BVaArchiveTVRInfo::CountTemplate(std::int16_t item, bool partNumber, VaTemplateCounts& counts,
                                              ERROR_INFO* status) {
    // Text and length start as null and 0, so the counting routine gets defined values even if a
    // successful read delivers no text.
    char* text = nullptr;
    std::uint32_t length = 0;
    // The flag, not the item number, decides which section is read, so item and flag must be
    // chosen together.
    const std::int32_t read = partNumber ? ProGetItemValue2_PartNumber(item, &text, &length, status)
                                         : ProGetItemValue2(item, &text, &length, status);
    // Counts of an earlier template survive a failed read, so callers check this result before
    // they fetch any count.
    if (read != 1) return 0;
    VaCountTemplateLines(text, length, counts);
    return 1;
}

// Reads the item again instead of keeping the text from the counting pass. The three counts must
// therefore come from a count of the same item, because they tell the parser how much room the
// model's arrays have.
std::int32_t BVaArchiveTVRInfo::ParseTemplate(std::int16_t item, bool partNumber, VaModelRecord* model,
                                              std::uint32_t header, std::uint32_t positions, std::uint32_t checks,
                                              ERROR_INFO* status) {
    if (model == nullptr) return 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    const std::int32_t read = partNumber ? ProGetItemValue2_PartNumber(item, &text, &length, status)
                                         : ProGetItemValue2(item, &text, &length, status);
    if (read != 1) return 0;
    // The column map is one global table shared by the TVR readers and holds the codes of the last
    // template parsed, so parses must run one after another. The 1 returned below means that the
    // item was read, not that any line was accepted.
    VaParseTemplate(text, length, VaTemplateFamily::Tvr, VaTvrColumnMap, *model, header, positions, checks);
    return 1;
}

// First step of a template load: count here, fetch the three counts, size the model's arrays, then
// call GetTemplateLine. A part-number count writes the same m_counts, so finish one load before
// starting the other.
std::int32_t BVaArchiveTVRInfo::GetTemplateLineNum(ERROR_INFO* status) {
    return CountTemplate(kVaTvrTopViewInfo, false, m_counts, status);
}
std::int32_t BVaArchiveTVRInfo::GetHeaderLineNum(std::uint32_t* count, ERROR_INFO*) { return m_counts.TakeHeader(count); }
// Fetching changes the stored count, so call this once after a counting pass and keep the number;
// a second call would not give the same value. The same holds for the check count.
std::int32_t BVaArchiveTVRInfo::GetPosLineNum(std::uint32_t* count, ERROR_INFO*) { return m_counts.TakePosition(count); }
std::int32_t BVaArchiveTVRInfo::GetChkLineNum(std::uint32_t* count, ERROR_INFO*) { return m_counts.TakeCheck(count); }
std::int32_t BVaArchiveTVRInfo::GetTemplateLine(VaModelRecord* model, std::uint32_t header, std::uint32_t positions,
                                                std::uint32_t checks, ERROR_INFO* status) {
    return ParseTemplate(kVaTvrTopViewInfo, false, model, header, positions, checks, status);
}

// The direction mark has its own counts, so counting it leaves those of the top view intact.
std::int32_t BVaArchiveTVRInfo::GetDirMarkTempLineNum(ERROR_INFO* status) {
    return CountTemplate(kVaTvrDirectionMarkInfo, false, m_dirMarkCounts, status);
}
std::int32_t BVaArchiveTVRInfo::GetDirMarkHeaderLineNum(std::uint32_t* count, ERROR_INFO*) {
    return m_dirMarkCounts.TakeHeader(count);
}
std::int32_t BVaArchiveTVRInfo::GetDirMarkPosLineNum(std::uint32_t* count, ERROR_INFO*) {
    return m_dirMarkCounts.TakePosition(count);
}
std::int32_t BVaArchiveTVRInfo::GetDirMarkChkLineNum(std::uint32_t* count, ERROR_INFO*) {
    return m_dirMarkCounts.TakeCheck(count);
}
// The counts passed in have to come from the GetDirMark getters, not from those of the top view.
std::int32_t BVaArchiveTVRInfo::GetDirMarkTemplateLine(VaModelRecord* model, std::uint32_t header,
                                                       std::uint32_t positions, std::uint32_t checks,
                                                       ERROR_INFO* status) {
    return ParseTemplate(kVaTvrDirectionMarkInfo, false, model, header, positions, checks, status);
}

// --- Part-number data ------------------------------------------------------------------------------

std::int32_t BVaArchiveTVRInfo::ReadPartNoMicron(int item, std::int32_t* out, ERROR_INFO* status) {
    // Unlike ReadValue, this never looks at m_tolerant: an item without a text answers 0 and *out
    // keeps its old value.
    if (out == nullptr || status == nullptr) return 0;
    const char* text = nullptr;
    if (ProGetItemValue_PartNumber(static_cast<std::int16_t>(item), &text, status) != 1 || !HasText(text)) return 0;
    *out = VaTextToMicron(text);
    return 1;
}

std::int32_t BVaArchiveTVRInfo::GetPartTvrName(char* out, std::size_t capacity, std::int32_t image,
                                               std::int32_t direction, ERROR_INFO* status) {
    // A capacity of 0 is refused because there would be no room even for the terminator.
    if (out == nullptr || capacity == 0 || status == nullptr) return 0;
    // Any nonzero direction selects the direction-check image.
    const int item = VaTvrPartNoImageItem(image, direction != 0, kVaTvrImageName);
    const char* text = nullptr;
    if (ProGetItemValue_PartNumber(static_cast<std::int16_t>(item), &text, status) != 1 || !HasText(text)) return 0;
    // The copy is always terminated and a long name is cut without a failure: with capacity 8,
    // "ABCDEFGHIJ" is stored as "ABCDEFG" and the answer is still 1. The "%s" keeps a percent sign
    // in the name from being taken as a format.
    std::snprintf(out, capacity, "%s", text);
    return 1;
}

std::int32_t BVaArchiveTVRInfo::GetPartTvrPositionX(std::int32_t* out, std::int32_t, std::int32_t direction,
                                                    ERROR_INFO* status) {
    // The last argument picks the axis, 0 for X and 1 for Y. The image parameter is unnamed
    // because it plays no part in the choice.
    return ReadPartNoMicron(VaTvrPartNoPositionItem(direction != 0, 0), out, status);
}

std::int32_t BVaArchiveTVRInfo::GetPartTvrPositionY(std::int32_t* out, std::int32_t, std::int32_t direction,
                                                    ERROR_INFO* status) {
    return ReadPartNoMicron(VaTvrPartNoPositionItem(direction != 0, 1), out, status);
}

std::int32_t BVaArchiveTVRInfo::GetPartTvrScanAreaX(std::int32_t* out, std::int32_t image, std::int32_t direction,
                                                    ERROR_INFO* status) {
    // The scan area, unlike the position, is held per image, so the image number goes into the
    // item choice.
    return ReadPartNoMicron(VaTvrPartNoImageItem(image, direction != 0, kVaTvrImageScanAreaX), out, status);
}

std::int32_t BVaArchiveTVRInfo::GetPartTvrScanAreaY(std::int32_t* out, std::int32_t image, std::int32_t direction,
                                                    ERROR_INFO* status) {
    return ReadPartNoMicron(VaTvrPartNoImageItem(image, direction != 0, kVaTvrImageScanAreaY), out, status);
}

std::int32_t BVaArchiveTVRInfo::GetPartTvrTemplateLineNum(std::int32_t image, std::int32_t direction,
                                                          ERROR_INFO* status) {
    const int item = VaTvrPartNoImageItem(image, direction != 0, kVaTvrImageTemplate);
    // Overwrites the counts of the shape's top-view template, so any of those still needed must be
    // fetched before this call.
    return CountTemplate(static_cast<std::int16_t>(item), true, m_counts, status);
}

std::int32_t BVaArchiveTVRInfo::GetPartTvrTemplateLine(VaModelRecord* model, std::int32_t image,
                                                       std::int32_t direction, std::uint32_t header,
                                                       std::uint32_t positions, std::uint32_t checks,
                                                       ERROR_INFO* status) {
    // Image and direction must be the same as in the counting call, since they alone decide which
    // template is read again here.
    const int item = VaTvrPartNoImageItem(image, direction != 0, kVaTvrImageTemplate);
    return ParseTemplate(static_cast<std::int16_t>(item), true, model, header, positions, checks, status);
}
