// The largest pitch a part's package holds it in, kept as the part's maximum length and width
// (the builds for the first release to release 0121): the tray pitches, the tape cavity pitches
// of a Gpax or dual tape, or the tape width and feed pitch of a tape; a part turned by 90 or 270
// degrees exchanges them.
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

#include <algorithm>
#include <strings.h>
#include <utility>

namespace {

bool Is(const char* type, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (strcasecmp(type, name) == 0) return true;
    return false;
}

}  // namespace

int CUnitCorePartNum::CheckTraySize(ErrStatus* status) {
    CUnitCorePartPackage* packages = CUnitCorePartPackage::GetInstance(m_eOwnJobArea);
    const auto failed = [&] {
        if (status != nullptr) *status = {kUnitCode, 0};
        Trace("CheckTraySize PrgNG");
        return 0;
    };
    if (packages == nullptr) return failed();
    for (std::int16_t n = 0; n < m_sPartNumCount && m_pRecords != nullptr; ++n) {
        PartNumRecord& r = m_pRecords[n];
        const std::int16_t pkg = r.packageIndex;
        char type[24] = {};
        if (!packages->GetProgPackType(pkg, type, status)) return failed();
        double x = 0, y = 0;
        bool read = true;
        if (Is(type, {"Tray"})) {
            read = packages->GetProgTrayColumnPitch(pkg, &x, status) && packages->GetProgTrayRowPitch(pkg, &y, status);
        } else if (Is(type, {"Gpax", "Dual Tape"})) {
            read = packages->GetProgTapeCavityPitchX(pkg, &x, status) &&
                   packages->GetProgTapeCavityPitchY(pkg, &y, status);
        } else if (Is(type, {"Emboss", "Paper", "Adhesive"})) {
            std::int16_t width = 0, pitch = 0;
            read = packages->GetProgTapeWidth(pkg, &width, status) && packages->GetProgFeedPitch(pkg, &pitch, status);
            x = width;
            y = pitch;
        }
        std::int16_t direction = 0;
        if (!read || !GetProgDirection(n, &direction, status)) return failed();
        if (direction == 1 || direction == 3) std::swap(x, y);
        r.maxLength = std::max(r.maxLength, x);
        r.maxWidth = std::max(r.maxWidth, y);
        if (wox::Profile().traySizeTrace) {
            Trace(r.partNum);
            TraceStrD2("MaxLength, dMaxWidth", r.maxLength, r.maxWidth);
        }
    }
    return 1;
}
