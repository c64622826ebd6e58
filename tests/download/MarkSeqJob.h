#pragma once
// The fixture of the mark-sequence tests: a lane's download of a text job in both job-access
// modes, with the sections of the marks, the placements that use them and the Mark blocks.
#include "DownloadFixture.h"
#include "MarkJobText.h"
#include "RoadJobs.h"

#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitMarkSeq.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace marktest {

using roadjobs::Job;
using roadjobs::JobParts;

using jobtest::Mode;

class MarkSeq : public downloadtest::DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        marks = CUnitCoreMarkSeq::GetInstance(0);
    }
    int Run(const std::string& coordinate) {
        JobParts parts;
        parts.coordinate = coordinate;
        return Run(parts);
    }
    // The job with the feeder of the placements that Marks put into its coordinate.
    int Run(JobParts parts, std::uint16_t side = 0) {
        if (const int users = UserCount(parts.coordinate); users > 0) parts.feederSetup = UserFeeders(users);
        return RunText(Job(parts), side);
    }
    // The codes of the 0x5D and 0x5E groups, without those of the marks' vision items: through the
    // host's reader a mark without its Mark block reads as a block whose items are all absent.
    std::vector<std::uint32_t> MarkCodes() const { return Codes(false); }
    // The codes of the marks' vision items alone.
    std::vector<std::uint32_t> VisionCodes() const { return Codes(true); }
    std::vector<std::uint32_t> Codes(bool vision) const {
        static const std::vector<std::uint32_t> kVision = {0x5E0A, 0x5E0E, 0x5E0F, 0x5E10, 0x5E11, 0x5E12,
                                                           0x5E19, 0x5E21, 0x5E22, 0x5E23, 0x5E24, 0x5E2C,
                                                           0x5E43, 0x5E52, 0x5E53, 0x5E54, 0x5E55, 0x5E61};
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings) {
            const bool isVision = std::find(kVision.begin(), kVision.end(), f.code) != kVision.end();
            if (((f.code >> 8) == 0x5D || (f.code >> 8) == 0x5E) && isVision == vision) codes.push_back(f.code);
        }
        return codes;
    }
    // The records in use are in used order after a download.
    std::int16_t IndexOf(std::int32_t id) const {
        std::uint16_t total = 0;
        ErrStatus own{0, 0};
        marks->GetProgTotalMarkSeq(&total, &own);
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(total); ++i)
            if (marks->Records()[i].SeqID == id) return i;
        return -1;
    }
    // A record loaded, in use or dropped.
    const MarkSeqRecord* Loaded(std::int32_t id) const {
        for (std::int16_t i = 0; i < marks->LoadedCount(); ++i)
            if (marks->Records()[i].SeqID == id) return &marks->Records()[i];
        return nullptr;
    }
    const MarkSeqRecord* BySeqId(std::int32_t id) const {
        const std::int16_t index = IndexOf(id);
        return index >= 0 ? &marks->Records()[index] : nullptr;
    }
    static bool HasBoard(BitSet* set, int board) {
        return set != nullptr && (set->words()[board / 32] & (0x80000000u >> (board % 32))) != 0;
    }

    CUnitCoreMarkSeq* marks = nullptr;
};

// The sequence IDs of the records in use, in ascending order.
inline std::vector<std::int32_t> UsedIds(CUnitCoreMarkSeq& marks) {
    std::uint16_t total = 0;
    ErrStatus own{0, 0};
    marks.GetProgTotalMarkSeq(&total, &own);
    std::vector<std::int32_t> ids;
    for (std::uint16_t i = 0; i < total; ++i) ids.push_back(marks.Records()[i].SeqID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace marktest
