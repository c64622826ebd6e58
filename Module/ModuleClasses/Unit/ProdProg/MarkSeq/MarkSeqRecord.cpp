#include "ModuleClasses/Unit/ProdProg/MarkSeq/MarkSeqRecord.h"

#include <cstring>

void InitMarkSeqRecord(MarkSeqRecord* r) {
    std::memset(r, 0, sizeof *r);
    for (std::int16_t& index : r->RefMarkIndex) index = -1;
    r->GroupRefList = nullptr;
    r->LabelPlaceSeqID = -1;
    r->MarkGroupIndex = -1;
}

void InitFMarkMonoRecord(FMarkMonoRecord* r) {
    std::memset(r, 0, sizeof *r);
    r->LightingColor = 1;
    r->LightingColor2nd = 1;
}

void InitLMarkMonoRecord(LMarkMonoRecord* r) {
    std::memset(r, 0, sizeof *r);
    r->ScanAreaX = 9.0;
    r->ScanAreaY = 9.0;
    r->LightingColor = 1;
}

namespace {

// 3505: the largest number of marks a program may use.
constexpr std::uint16_t kStep = 3505;

std::uint16_t OrderBase(const MarkSeqRecord& r) {
    const bool panel = r.BoardNum == 0;
    switch (r.MarkType[0]) {
        case 'F': return panel ? kStep * 1 : kStep * 8;
        case 'Y': return panel ? kStep * 2 : kStep * 8;
        case 'L': return panel ? kStep * 3 : kStep * 9;
        case 'H': return panel ? kStep * 4 : kStep * 10;
        case 'B': return panel ? (r.MarkClass == 4 ? kStep * 6 : kStep * 5) : kStep * 7;
        case 'N': return kStep * 11;
        default: return 0;
    }
}

}  // namespace

std::uint16_t MarkOrderKey(const MarkSeqRecord& r) {
    return static_cast<std::uint16_t>(OrderBase(r) + static_cast<std::uint16_t>(r.InsertOrder));
}
