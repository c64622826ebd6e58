// The single-value getters of the part-shape readers.
#include "Readers/BVaArchivePartInfo.h"

#include "Readers/VaTextConvert.h"

namespace {

// Stands in for both lead limits when the item gives 0, and for a reader without override also
// when it gives no text.
constexpr std::uint32_t kDefaultLeadLimit = 30;

// A null pointer and an empty text count alike as no value.
bool HasText(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace

// Signed results travel as their unsigned bit pattern and are cast back by the caller: -5 leaves
// as 4294967291 and becomes -5 again in a 32-bit signed target.
std::uint32_t VaConvert(VaConversion conversion, const char* text) {
    switch (conversion) {
    case VaConversion::U: return VaTextToUnsigned(text);
    case VaConversion::S: return static_cast<std::uint32_t>(VaTextToSigned(text));
    case VaConversion::M: return static_cast<std::uint32_t>(VaTextToMicron(text));
    case VaConversion::M10: return static_cast<std::uint32_t>(VaTextToMicron10(text));
    case VaConversion::M10Plus: return static_cast<std::uint32_t>(VaTextToMicron10Plus(text));
    case VaConversion::R3: return static_cast<std::uint32_t>(VaTextToRounded1000(text));
    case VaConversion::R2: return static_cast<std::uint32_t>(VaTextToRounded100(text));
    case VaConversion::T: return static_cast<std::uint32_t>(VaTextToTruncated(text));
    // The product wraps at 32 bits: 12 gives 12000, and 4294967 is the largest input that still
    // fits, as 4294968 would give 704.
    case VaConversion::UMilli: return VaTextToUnsigned(text) * 1000u;
    }
    return 0;
}

// A failed read answers 0 and leaves the target alone. An item without text follows the caller's
// rule: store says whether the target gets the substitute value, and answer is returned either
// way, so a getter can report success without having written anything.
template <class T>
std::int32_t BVaArchivePartInfo::ReadValue(std::int16_t item, VaConversion conversion, VaNoText none, T* out,
                                           ERROR_INFO* status) {
    if (out == nullptr || status == nullptr) return 0;
    const char* text = nullptr;
    if (ProGetItemValue(item, &text, status) != 1) return 0;
    if (!HasText(text)) {
        if (none.store) *out = static_cast<T>(none.value);
        return none.answer;
    }
    *out = static_cast<T>(VaConvert(conversion, text));
    return 1;
}

// A failed read is treated here like an item without text, so it can yield the rule's answer and
// not 0 as in ReadValue. The pointer received from ProGetItemValue2 is handed on without a copy.
std::int32_t BVaArchivePartInfo::ReadText(std::int16_t item, VaNoText none, const char** out, ERROR_INFO* status) {
    if (out == nullptr || status == nullptr) return 0;
    char* text = nullptr;
    std::uint32_t length = 0;
    if (ProGetItemValue2(item, &text, &length, status) != 1 || !HasText(text)) {
        if (none.store) *out = nullptr;
        return none.answer;
    }
    *out = text;
    return 1;
}

// Each entry of the .def file included below becomes one getter. For numbers, m_override switches
// both the conversion and the rule for missing text.
#define VA_VALUE(slot, name, item, type, generic, override, gNone, oNone)                                    \
    std::int32_t BVaArchivePartInfo::name(type* out, ERROR_INFO* status) {                                 \
        return m_override ? ReadValue(item, VaConversion::override, oNone, out, status)                    \
                          : ReadValue(item, VaConversion::generic, gNone, out, status);                    \
    }
// For texts there is nothing to convert, so m_override switches the rule alone.
#define VA_TEXT(slot, name, item, gNone, oNone)                                                              \
    std::int32_t BVaArchivePartInfo::name(const char** out, ERROR_INFO* status) {                          \
        return ReadText(item, m_override ? oNone : gNone, out, status);                                    \
    }
// The value goes into one field of the caller's record, with the same conversion in both modes.
// The null check has to come first because the field's address is formed before ReadValue can look
// at it.
#define VA_CODE2D(slot, name, item, conversion, field, gNone, oNone)                                         \
    std::int32_t BVaArchivePartInfo::name(VaBottom2DCodeRecord* out, ERROR_INFO* status) {                 \
        if (out == nullptr) return 0;                                                                      \
        return ReadValue(item, VaConversion::conversion, m_override ? oNone : gNone, &out->field, status); \
    }
#include "Readers/VaPartInfoValues.def"
#undef VA_VALUE
#undef VA_TEXT
#undef VA_CODE2D

// Succeeds even without a target and leaves the status untouched.
std::int32_t BVaArchivePartInfo::GetZeroValue(std::uint32_t* out, ERROR_INFO* /*status*/) {
    if (out != nullptr) *out = 0;
    return 1;
}

// Writes straight into the reader's limit, which ProSetElementInfoLine later applies. A failed
// read leaves the old limit standing.
std::int32_t BVaArchivePartInfo::ReadLeadLimit(std::int16_t item, std::uint32_t* into, ERROR_INFO* status) {
    if (status == nullptr) return 0;
    const char* text = nullptr;
    if (ProGetItemValue(item, &text, status) != 1) return 0;
    if (!HasText(text)) {
        // With override an item without text keeps the current limit and still counts as success;
        // otherwise the limit becomes 30.
        if (!m_override) *into = kDefaultLeadLimit;
        return 1;
    }
    *into = VaTextToUnsigned(text);
    // A limit of 0 is not accepted in either mode: the text 0 gives 30, while 12 stays 12.
    if (*into == 0) *into = kDefaultLeadLimit;
    return 1;
}

// Has to run before element lines with an option column are parsed, as they take the limit from
// this member.
std::int32_t BVaArchivePartInfo::GetLeadCheckArea(ERROR_INFO* status) {
    return ReadLeadLimit(kVaItemPTPVILCA, &m_dwLeadCheckArea, status);
}

std::int32_t BVaArchivePartInfo::GetLeadPitchLimit(ERROR_INFO* status) {
    return ReadLeadLimit(kVaItemPTPVIPL, &m_dwLeadPitchLimit, status);
}

// Stricter than ReadLeadLimit: an item without text is a failure, no default is stored, and the
// target keeps its value.
std::int32_t BVaArchivePartInfo::ReadUnsigned(std::int16_t item, std::uint32_t* out, ERROR_INFO* status) {
    if (out == nullptr || status == nullptr) return 0;
    const char* text = nullptr;
    if (ProGetItemValue(item, &text, status) != 1 || !HasText(text)) return 0;
    *out = VaTextToUnsigned(text);
    return 1;
}

// The value is read into a 32-bit local first because the target has 16 bits, and it is written
// only after success. A null status is turned away by ReadUnsigned.
std::int32_t BVaArchivePartInfo::GetBridgeCheck(std::int16_t* out, ERROR_INFO* status) {
    std::uint32_t value = 0;
    if (out == nullptr || ReadUnsigned(kVaItemBridgeCheck, &value, status) != 1) return 0;
    *out = static_cast<std::int16_t>(value);
    return 1;
}

std::int32_t BVaArchivePartInfo::GetBridgeBrightness(std::uint32_t* out, ERROR_INFO* status) {
    return ReadUnsigned(kVaItemBridgeBrightness, out, status);
}

// The value comes from the item kVaItemLeadBrightnessVariance.
std::int32_t BVaArchivePartInfo::GetPartLogicalLevel(std::uint32_t* out, ERROR_INFO* status) {
    return ReadUnsigned(kVaItemLeadBrightnessVariance, out, status);
}
