/*
 * Cuts the coarse and the fine step name out of a sequence text and judges them as a pair. Both
 * checks take their names from the same token scan, which yields an empty name when the step is
 * absent, so a null or stepless text needs no path of its own there. The pair check looks the
 * names up in two fixed tables, which also supply the words shown in its report. No state is kept
 * between calls.
 */
#include "Checks/VaSequenceChecks.h"

#include "Checks/VaReport.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kTextLimit = 4095;  // characters of a sequence text looked at

struct StepName {
    const char* name;
    const char* display;  // null: no display name of its own
};

constexpr StepName kCoarse[] = {{"CoarseTypeChuckBlobCPL", "Lead recognition"}, {"CoarseTypeGenBga", "Bump recognition"},
                                {"CoarseTypeMSA", "Seekline"},             {"CoarseTypePinInsp", "Pin recognition"},
                                {"CoarseTypeOutline", "Body outline"},      {"CoarseTypeUnion", "Body outline(2)"},
                                {"CoarseTypePOC", "Image matching"}};
// A null display still makes the step a known one for the pair check; only its displayed name
// falls back to "(UnknownFineName)".
constexpr StepName kFine[] = {{"FineTypeChuckBTCPL", "Position Lead"},  {"FineTypeLeadVT19", "Inspection Lead"},
                              {"FineTypeBumpCheck", "Position Bump"},   {"FineTypeBumpAlign", "Inspection Bump"},
                              {"FineTypePinCheck", "Position Pin"},     {"FineTypePinAlign", "Inspection Pin"},
                              {"FineTypeSpecialLeadAlign", nullptr},    {"FineTypeSpecialLeadCheck", nullptr}};

template <std::size_t N>
const StepName* Find(const StepName (&names)[N], std::string_view name) {
    for (const StepName& s : names)
        if (name == s.name) return &s;
    return nullptr;
}

// The first token after the first one that begins with `prefix`, cut at 127 characters.
void FindStep(const char* text, const char* prefix, char (&out)[kVaStepNameSize]) {
    std::memset(out, 0, sizeof out);
    if (text == nullptr) return;
    // A step beyond the limit is not found, and a token that straddles it is compared and copied
    // only up to the limit.
    const std::string_view all(text, strnlen(text, kTextLimit));
    bool first = true;
    std::size_t at = 0;
    while (at < all.size()) {
        // Without a further bracket the token runs to the end of the text, and `at` then lands
        // past the size and ends the loop.
        const std::size_t end = std::min(all.find_first_of("<>", at), all.size());
        const std::string_view token = all.substr(at, end - at);
        at = end + 1;
        // The empty pieces between '>' and '<' must not count as the first token: in
        // "<A><CoarseTypeMSA>" the skipped one is "A", and "CoarseTypeMSA" is found.
        if (token.empty()) continue;
        if (first) {
            first = false;
            continue;
        }
        if (token.substr(0, std::strlen(prefix)) == prefix) {
            // One byte is left for the terminator, which the memset above has already written.
            const std::size_t n = std::min(token.size(), kVaStepNameSize - 1);
            std::memcpy(out, token.data(), n);
            return;
        }
    }
}

bool Is(std::string_view a, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (a == n) return true;
    return false;
}

constexpr char kSpecialLeadPair[] = "The combination of VisionStep1 and VisionStep2 is not accepted(6).";

}  // namespace

void GetCoarseTypeName(const char* text, char (&out)[kVaStepNameSize]) { FindStep(text, "CoarseType", out); }
void GetFineTypeName(const char* text, char (&out)[kVaStepNameSize]) { FindStep(text, "FineType", out); }

const char* CoarseTypeDisplayName(const char* name) {
    const StepName* s = name != nullptr ? Find(kCoarse, name) : nullptr;
    return s != nullptr ? s->display : "(UnknownCoarseName)";
}

const char* FineTypeDisplayName(const char* name) {
    const StepName* s = name != nullptr ? Find(kFine, name) : nullptr;
    return s != nullptr && s->display != nullptr ? s->display : "(UnknownFineName)";
}

// The parameters come fine first, although the coarse name is printed first; swapped arguments
// would compile and print both names as unknown.
void FormatVisionSequenceName(const char* fine, const char* coarse, char (&out)[kVaStepNameSize]) {
    std::snprintf(out, sizeof out, "%s + %s", CoarseTypeDisplayName(coarse), FineTypeDisplayName(fine));
}

std::int32_t VaDataCheckCode_1006006A(const char* text, VaCheckFlag flag, const char* name, ERROR_INFO* status) {
    if (flag == 1 || flag == 2 || text == nullptr) {
        VaReportFinding(0x06A, 3, "E", name, {""}, status);
        return 0;
    }
    char coarse[kVaStepNameSize], fine[kVaStepNameSize];
    GetCoarseTypeName(text, coarse);
    GetFineTypeName(text, fine);
    const std::string_view c(coarse), f(fine);
    const bool knownFine = Find(kFine, f) != nullptr;
    // A fine step outside the table passes only beside CoarseTypePOC, and there only when it is
    // empty or "FineTypeNone": POC with no fine step is accepted, POC with "FineTypeXyz" fails
    // clause b.
    const bool failed =
        Find(kCoarse, c) == nullptr                                                                    // a
        || (f.substr(0, 8) == "FineType" && f.size() > 7 && !knownFine && f != "FineTypeNone")        // b
        || (!knownFine && c != "CoarseTypePOC")                                                        // c
        || Is(f, {"FineTypePinCheck", "FineTypePinAlign"})                                             // d
        || Is(c, {"CoarseTypePinInsp", "CoarseTypeUnion"})                                             // e
        || (c == "CoarseTypeMSA" && f == "FineTypeLeadVT19")                                           // f
        || (c == "CoarseTypeChuckBlobCPL" &&
            Is(f, {"FineTypeLeadVT19", "FineTypeChuckBTCPL", "FineTypeSpecialLeadAlign", "FineTypeSpecialLeadCheck"}))
        || (c == "CoarseTypeGenBga" &&
            Is(f, {"FineTypeBumpCheck", "FineTypeBumpAlign", "FineTypeSpecialLeadAlign", "FineTypeSpecialLeadCheck"}));
    // No clause above catches this pair, so `failed` is false here and the report carries the
    // fixed sentence instead of the two display names.
    const bool outlineSpecial =
        c == "CoarseTypeOutline" && Is(f, {"FineTypeSpecialLeadAlign", "FineTypeSpecialLeadCheck"});  // i
    if (!failed && !outlineSpecial) return 0;                                                          // j
    char pair[kVaStepNameSize];
    FormatVisionSequenceName(fine, coarse, pair);
    VaReportFinding(0x06A, 3, "E", name, {failed ? pair : kSpecialLeadPair}, status);
    return 0;
}

std::int32_t VaDataCheckSequenceExposure(const char* text, std::uint32_t exposure1, std::uint32_t exposure2,
                                         std::uint32_t lighting1, std::uint32_t lighting2, const char* name,
                                         ERROR_INFO* status) {
    char coarse[kVaStepNameSize];
    GetCoarseTypeName(text, coarse);
    const bool pin = std::strcmp(coarse, "CoarseTypePinInsp") == 0;
    std::uint32_t code = 0;
    // Lighting pattern 16 and the pin step require each other, so either one without the other is
    // reported.
    if (pin != (lighting1 == 16)) code = 0x012;
    if (lighting1 != lighting2) code = 0x012;
    // At most one finding is reported and the last assignment wins: exposures 100 and 200 with
    // lightings 3 and 4 give 011 alone.
    if (exposure1 != exposure2) code = 0x011;
    if (code != 0) VaReportFinding(code, 3, "E", name, {""}, status);
    return 0;
}
