#pragma once
// Loaded units as the job access asks them: sequence ids per kind, the current program, and
// the pair-module ids of the feeder data.
#include <set>

#include "JobAccess/JobAccessContext.h"

namespace jobtest {

class FakeUnits : public IJobUnitLookup {
public:
    std::map<JobSeqKind, std::set<long>> ids;
    std::vector<std::int32_t> pairIds;
    std::string model = "WOX-M1";
    int side = 0;
    int destroyed = 0;
    bool listIds = false;  // offers the ids as a list (SeqIds)
    bool HasSeqId(JobSeqKind kind, int, long id) override { return ids[kind].count(id) != 0; }
    bool SeqIds(JobSeqKind kind, int, std::vector<std::int32_t>& out) override {
        out.assign(ids[kind].begin(), ids[kind].end());
        return listIds;
    }
    bool GetCurrentProgInfo(int, int& s, std::string& m, ERROR_INFO&) override {
        s = side;
        m = model;
        return true;
    }
    bool PairModuleSeqIds(int, std::vector<std::int32_t>& out) override {
        out = pairIds;
        return true;
    }
    void DestroyFeederData(int) override { ++destroyed; }
};

}  // namespace jobtest
