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

class FeederRuns;

// The facts of a pass by feeder index. A placement shares its feeder's facts when it has the
// feeder position of the first placement that used them (the AVL look-ups go by the position,
// the part by the index); others, and indexes outside the feeders, have none.
template <class Facts>
class FactsByFeeder {
public:
    explicit FactsByFeeder(std::int16_t feeders)
        : m_entries(static_cast<std::size_t>(std::max<std::int16_t>(0, feeders))) {}
    // For the pass over `records` that `runs` lists (each feeder index with one feeder position, or
    // none): a placement of them shares by its index alone, the position not compared.
    FactsByFeeder(std::int16_t feeders, const FeederRuns* runs, const PlaceSeqRecord* records, std::int32_t count);
    Facts* For(const PlaceSeqRecord& r) {
        // A negative index reads as one beyond every entry (there are at most 32,767).
        const auto index = static_cast<std::size_t>(static_cast<std::uint16_t>(r.FeederIdx));
        if (index >= m_entries.size()) return nullptr;
        Entry& e = m_entries[index];
        if (!e.used) e = {r.UnitPosID, r.FeederID, r.FeederSubSlot, true, {}};
        if (m_byIndex) return &e.facts;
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
    bool m_byIndex = false;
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

// The first placement of each feeder index in placement order, built once for the placements of a
// module while its data checks run, where every placement of a feeder index has the feeder
// position of the first (what FactsByFeeder shares by); else, or with an index outside the feeders,
// none are listed.
class FeederRuns {
public:
    FeederRuns(const PlaceSeqRecord* records, std::int32_t count, std::int16_t feeders)
        : m_records(records), m_count(count) {
        std::vector<const PlaceSeqRecord*> first(static_cast<std::size_t>(std::max<std::int16_t>(0, feeders)), nullptr);
        for (std::int32_t i = 0; records != nullptr && i < count; ++i) {
            const PlaceSeqRecord& r = records[i];
            m_orderRefs = m_orderRefs || r.StackTarget[0] != '\0' || r.PlaceBefore[0] != '\0';
            const auto index = static_cast<std::size_t>(static_cast<std::uint16_t>(r.FeederIdx));
            if (index >= first.size()) {
                m_firsts.clear();
                return;
            }
            const PlaceSeqRecord*& f = first[index];
            if (f == nullptr) {
                f = &r;
                m_firsts.push_back(i);
            } else if (((f->UnitPosID ^ r.UnitPosID) | (f->FeederID ^ r.FeederID) | (f->FeederSubSlot ^ r.FeederSubSlot)) != 0) {
                m_firsts.clear();
                return;
            }
        }
        m_listed = records != nullptr;
    }
    // Whether the firsts are listed for these records.
    bool Listed(const PlaceSeqRecord* records, std::int32_t count) const {
        return m_listed && records == m_records && count == m_count;
    }
    const std::vector<std::int32_t>& Firsts() const { return m_firsts; }
    std::int32_t Count() const { return m_count; }
    // Whether a placement names a stack target or a place-before reference (of those listed).
    bool OrderRefs() const { return m_orderRefs; }

private:
    std::vector<std::int32_t> m_firsts;
    const PlaceSeqRecord* m_records;
    std::int32_t m_count;
    bool m_listed = false, m_orderRefs = false;
};

template <class Facts>
FactsByFeeder<Facts>::FactsByFeeder(std::int16_t feeders, const FeederRuns* runs, const PlaceSeqRecord* records,
                                    std::int32_t count)
    : FactsByFeeder(feeders) {
    m_byIndex = runs != nullptr && runs->Listed(records, count);
}

// A pass's walk over the placements 0, 1, ...: while every placement visited needed nothing that
// its feeder's kept facts do not decide for every placement of the feeder (none was marked busy),
// the walk goes from one feeder's first placement to the next one's, passing over the others,
// which need nothing either; from the first busy placement on it visits each. Without runs (a pass
// run on its own) it visits each.
class FeederWalk {
public:
    FeederWalk(const FeederRuns* runs, const PlaceSeqRecord* records, std::int32_t count)
        : m_runs(runs != nullptr && runs->Listed(records, count) ? runs : nullptr) {}
    std::int32_t Next(std::int32_t i) {
        if (m_runs == nullptr || m_busy || i + 1 >= m_runs->Count()) return i + 1;
        const std::vector<std::int32_t>& firsts = m_runs->Firsts();
        while (m_at < firsts.size() && firsts[m_at] <= i) ++m_at;
        return m_at < firsts.size() ? firsts[m_at] : m_runs->Count();
    }
    void Busy() { m_busy = true; }

private:
    const FeederRuns* m_runs;
    std::size_t m_at = 0;
    bool m_busy = false;
};
