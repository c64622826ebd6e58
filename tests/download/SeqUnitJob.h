#pragma once
// The text jobs and the fixture of the sequence-unit tests (glue, inspection, solder
// inspection): the road job with a section's order lines in the model's block and its sequence
// lines on the top side, downloaded in either job-access mode, the job access asking the loaded
// units which lines are the module's.
#include "DownloadFixture.h"
#include "SeqJobText.h"

#include <cstdint>
#include <vector>

namespace seqjob {

using jobtest::Mode;

class Fixture : public downloadtest::DownloadFixture {
protected:
    // Downloads the job in the test's mode: 1 or 0 as the download answers.
    int Run(const roadjobs::JobParts& parts) { return RunText(roadjobs::Job(parts)); }
    // The findings of code group `group` (0x5C: the sequences, 0x21: the job).
    std::vector<std::uint32_t> Codes(std::uint32_t group = 0x5C) const {
        std::vector<std::uint32_t> codes;
        for (const auto& f : findings)
            if ((f.code >> 8) == group) codes.push_back(f.code);
        return codes;
    }

};

using jobtest::ModeName;

}  // namespace seqjob
