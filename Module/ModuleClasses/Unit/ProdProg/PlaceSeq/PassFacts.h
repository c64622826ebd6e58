#pragma once
// Values that a check pass over the placements takes from a placement's feeder, part and shape
// (the same for every placement of one feeder), made at the first placement that needs them and
// reused by the others within the pass. Only a value whose making wrote no trace line is kept, so
// that reusing it drops no line; a step that traced is made again for each placement.
#include "ModuleClasses/Unit/ProdProg/Framework/StepMarks.h"
#include "ModuleClasses/Unit/ProdProg/PlaceSeq/PlaceSeqRecord.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Answers what `make` makes, kept in `kept` when making it wrote no trace line and `keep` accepts
// it; a null `kept` makes it every time.
template <class T, class Make, class Keep>
T KeptIfSilent(std::optional<T>* kept, Make make, Keep keep) {
    if (kept != nullptr && kept->has_value()) return **kept;
    const std::uint64_t before = TraceWriteCount();
    T value = make();
    if (kept != nullptr && TraceWriteCount() == before && keep(value)) *kept = value;
    return value;
}
template <class T, class Make>
T KeptIfSilent(std::optional<T>* kept, Make make) {
    return KeptIfSilent(kept, make, [](const T&) { return true; });
}

// What a getter that goes by a placement's feeder (its part number, shape or package) answers:
// `ask` calls it, writing `*value`. Kept in `kept` where it answered 1 silently (StepMarks: no
// trace line, no report, the status as it was given), so that reusing it drops no line; a null
// `kept` or status asks every time.
template <class T, class Ask>
int KeptAnswer(std::optional<T>* kept, T* value, ErrStatus* status, Ask ask) {
    if (kept == nullptr || status == nullptr) return ask();
    if (kept->has_value()) {
        *value = **kept;
        return 1;
    }
    const StepMarks before = StepMarks::Now(status);
    const int answer = ask();
    if (answer == 1 && StepMarks::Now(status).Silent(before)) *kept = *value;
    return answer;
}

// The facts of a pass by feeder index. A placement shares its feeder's facts when it has the
// feeder position of the first placement that used them (the AVL look-ups go by the position,
// the part by the index); others, and indexes outside the feeders, have none.
template <class Facts>
class FactsByFeeder {
public:
    explicit FactsByFeeder(std::int16_t feeders)
        : m_entries(static_cast<std::size_t>(std::max<std::int16_t>(0, feeders))) {}
    Facts* For(const PlaceSeqRecord& r) {
        // A negative index reads as one beyond every entry (there are at most 32,767).
        const auto index = static_cast<std::size_t>(static_cast<std::uint16_t>(r.FeederIdx));
        if (index >= m_entries.size()) return nullptr;
        Entry& e = m_entries[index];
        if (!e.used) e = {r.UnitPosID, r.FeederID, r.FeederSubSlot, true, {}};
        // The three compared at once, without a branch each.
        const bool same =
            ((e.unitPos ^ r.UnitPosID) | (e.feederId ^ r.FeederID) | (e.subSlot ^ r.FeederSubSlot)) == 0;
        return same ? &e.facts : nullptr;
    }
    // The facts of the i-th of `count` records; none outside them.
    Facts* For(const PlaceSeqRecord* records, std::int32_t count, std::int32_t i) {
        return records != nullptr && i >= 0 && i < count ? For(records[i]) : nullptr;
    }

private:
    struct Entry {
        std::int32_t unitPos = 0, feederId = 0, subSlot = 0;
        bool used = false;
        Facts facts;
    };
    std::vector<Entry> m_entries;
};

// The facts of a pass by a small key (a tool number), searched in the order the keys were met.
template <class Key, class Facts>
class FactsByKey {
public:
    // The facts of `key`, valid until the next call.
    Facts& For(const Key& key) {
        for (auto& [k, facts] : m_entries)
            if (k == key) return facts;
        return m_entries.emplace_back(key, Facts{}).second;
    }

private:
    std::vector<std::pair<Key, Facts>> m_entries;
};
