#pragma once
// The text jobs and the fixture of the sequence-unit tests (glue, inspection, solder
// inspection): the road job with a section's order lines in the model's block and its sequence
// lines on the top side, downloaded in either job-access mode, the job access asking the loaded
// units which lines are the module's.
#include "DownloadFixture.h"
#include "SeqJobText.h"

#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/CUnitCorePlaceSeq.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PassFacts.h"
#include "Trace/TraceLogger.h"
#include "platform/Trace.h"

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
    // Runs `step` on module 0 as the data-check chain runs its passes with the trace writing
    // nowhere: the first placement of each feeder listed, the trace off.
    template <class Step>
    void AsTheQuietChain(Step step) {
        CUnitCorePlaceSeq* places = CUnitCorePlaceSeq::GetInstance(0);
        const CUnitCoreFeederData* feeders = CUnitCoreFeederData::GetInstance(0);
        ASSERT_NE(places, nullptr);
        ASSERT_NE(feeders, nullptr);
        const FeederRuns runs(places->Records(), places->Count(), feeders->FeederCount());
        ASSERT_TRUE(runs.Listed(places->Records(), places->Count()));
        TraceLogger& log = TraceLogger::process();
        const bool wasOn = (log.mode() & TRACE_MODE_ON) != 0 || (log.mode() & TRACE_MODE_SET) == 0;
        log.set_mode(TRACE_MODE_ON, 0);
        EXPECT_EQ(TraceGetSink(), nullptr);
        places->SetRuns(&runs);
        step();
        places->SetRuns(nullptr);
        log.set_mode(TRACE_MODE_ON, wasOn ? 1 : 0);
    }
};

using jobtest::ModeName;

}  // namespace seqjob
