// The check of a tape package's feed pitch against its tape width.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kPitchNotForWidth = kMsg5A38;

// The feed pitches a tape of this width accepts: 4 mm tape 1, 2 or 4; 8 mm tape 1, 2, 4 or 8;
// the wider tapes 4 to 80 in steps of 4; any other width none.
bool PitchFitsWidth(std::int16_t width, std::int16_t pitch) {
    switch (width) {
        case 4: return pitch == 1 || pitch == 2 || pitch == 4;
        case 8: return pitch == 1 || pitch == 2 || pitch == 4 || pitch == 8;
        case 12: case 16: case 24: case 32: case 44: case 56: case 72: case 88: case 104: case 120: case 136:
        case 152: case 168: case 184: case 200: return pitch >= 4 && pitch <= 80 && pitch % 4 == 0;
        default: return false;
    }
}

}  // namespace

int CUnitCorePartPackage::PriCheckFeederWidthPitchForTapeFeeder(std::int16_t n, ErrStatus* status) {
    std::int16_t width = 0;
    if (!GetProgTapeWidth(n, &width, status)) return 0;
    const PackageRecord& r = m_pRecords[n];
    if (!PriIsPackType(n, "Emboss") && !PriIsPackType(n, "Paper")) return 1;
    if (r.assignFeederIndexingSettings == 0 || PitchFitsWidth(width, r.feedPitch)) return 1;
    char widthText[16], pitchText[16];
    std::snprintf(widthText, sizeof widthText, "%dmm", width);
    std::snprintf(pitchText, sizeof pitchText, "%dmm", r.feedPitch);
    const char* args[] = {r.packageName, widthText, pitchText};
    return ReportValueRangeError("PriCheckFeederWidthPitchForTapeFeeder", __LINE__, kPitchNotForWidth, 3, args, status);
}
