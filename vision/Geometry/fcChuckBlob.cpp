/*
 * Validates the lead groups of a part and then tries to place every lead in a cell of its own on
 * an X/Y grid. CreateResult runs the rules first and calls CreateModel only when none is broken.
 * CreateModel sorts the lead centres onto two Axis lists that share one node store, numbers the
 * cells, cuts overlapping neighbours apart, writes the tables and finally marks the occupied
 * cells. The steps depend on this order, since each one reads the cell numbers or sizes left by
 * the one before. The result and its model live in the vision data pool until FreeResult.
 */
#include "Geometry/fcChuckBlob.h"

#include "Geometry/VaLeadList.h"
#include "MemoryAllocator/BAlloc.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

// --- Lead-group rules -------------------------------------------------------------------------

std::int32_t fcLead::CheckPartValues() const {
    if (m_part->bodyPolar != 0 && m_part->bodyPolar != 1) return 44;
    if (m_part->minNumSeg > 100) return 46;
    return 0;
}

// Only groups with option bit 0 count, the same ones whose leads CreateModel places on the grid.
// The 64-bit sum cannot wrap, whatever the 32-bit quantities are.
std::uint64_t fcLead::SumLeadQuantity() const {
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; m_part->groups != nullptr && i < m_part->elementCount; ++i)
        if ((m_part->groups[i].optionBits & 1) != 0) sum += m_part->groups[i].quantity;
    return sum;
}

// Groups are tested in record order, so the number returned belongs to the first bad group, not to
// the lowest rule. Mask bit 4 permits repeat entries; the default mask 251 lacks it, so a repeat
// entry answers 33 even when its option bits 0 and 1 are clear. Other groups with both of these
// bits clear are skipped.
std::int32_t fcLead::CheckGroups(std::uint32_t mask) const {
    for (std::uint32_t i = 0; m_part->groups != nullptr && i < m_part->elementCount; ++i) {
        const fcGroupData& g = m_part->groups[i];
        if ((mask & 4) == 0 && (g.optionBits & kVaRepeatBit) != 0) return 33;
        if ((g.optionBits & 3) == 0) continue;
        if ((mask & 0x08) != 0 && g.angle % 90000 != 0) return 42;
        if ((mask & 0x10) != 0 && g.quantity != 0 && g.width == 0) return 36;
        if ((mask & 0x20) != 0 && g.quantity != 0 && g.length == 0) return 37;
        const std::uint32_t p = g.pPattern;
        if ((mask & 0x40) != 0 && !((p >= 1 && p <= 16) || p == 23 || p == 24 || p == 33 || p == 34)) return 32;
        if ((mask & 0x80) != 0 && g.leadCheckArea > 100) return 45;
    }
    return 0;
}

// Mask bit 1 selects the part values, bit 2 the lead total and the higher bits the group rules. A
// missing part must be answered before any rule, as they all read m_part.
std::int32_t fcLead::Check(std::uint32_t mask) {
    ClearResult();
    if (m_part == nullptr) return 2;
    if ((mask & 1) != 0) {
        if (const std::int32_t kind = CheckPartValues(); kind != 0) return kind;
    }
    if ((mask & 2) != 0 && SumLeadQuantity() < 1) return 35;
    return CheckGroups(mask);
}

// --- Model ------------------------------------------------------------------------------------

namespace {

// The node store is sized before it is filled; a part asking for more is taken as one whose
// node memory cannot be had.
constexpr std::uint64_t kMaxNodes = std::uint64_t{1} << 22;
// Ends a node list and also marks a node without a split part; indices are used as links, so 0 is
// a valid node.
constexpr std::int32_t kNone = -1;

// One coordinate of an axis list: its centre, its extent along the axis, its cell number, the node
// holding its cut-off part if any, and the next node in the list.
struct Node {
    std::int32_t coord, size, cell, split, next;
};

// A list of nodes in ascending order of coordinate. Both axes draw their nodes from the same
// store, so an index is unique across them, but each follows only its own links. Neighbouring
// nodes with equal cell numbers form a run, and a run becomes one cell.
class Axis {
public:
    explicit Axis(std::vector<Node>& store) : m_store(store) {}
    // The node of the coordinate (the existing one, or a new one inserted in order); -1 when
    // the store is full.
    std::int32_t Insert(std::int32_t coord, std::int32_t size) {
        std::int32_t prev = kNone, cur = m_head;
        while (cur != kNone && m_store[cur].coord < coord) prev = cur, cur = m_store[cur].next;
        // Leads with the same coordinate share a node, and the node keeps the size of the first
        // one inserted.
        if (cur != kNone && m_store[cur].coord == coord) return cur;
        const std::int32_t n = NewNode({coord, size, 0, kNone, cur});
        if (n == kNone) return kNone;
        (prev == kNone ? m_head : m_store[prev].next) = n;
        return n;
    }
    // A list of fewer than two nodes answers true. The caller rules out t = 0, which would divide
    // by zero here.
    bool GapsAreMultiplesOf(std::int32_t t) const {
        for (std::int32_t a = m_head; a != kNone && m_store[a].next != kNone; a = m_store[a].next)
            if ((m_store[m_store[a].next].coord - m_store[a].coord) % t != 0) return false;
        return true;
    }
    bool BuildCells(std::int32_t t);
    bool Split();
    bool Tables(BVaAlloc* pool, fcChuckBlobModel& m, bool x);
    std::int32_t Resolution(const std::int32_t* gaps, const std::int32_t* sizes) const;
    std::uint32_t Cells() const { return m_cells; }
    Node& operator[](std::int32_t i) { return m_store[i]; }

private:
    std::int32_t NewNode(const Node& n) {
        // Refusing at capacity keeps the vector from reallocating, so Node references held during
        // an insert stay valid.
        if (m_store.size() == m_store.capacity()) return kNone;
        m_store.push_back(n);
        return static_cast<std::int32_t>(m_store.size() - 1);
    }
    std::int32_t RunEnd(std::int32_t first) const {
        std::int32_t last = first;
        while (m_store[last].next != kNone && m_store[m_store[last].next].cell == m_store[first].cell)
            last = m_store[last].next;
        return last;
    }
    bool InsertAfter(std::int32_t at, const Node& n) {
        const std::int32_t r = NewNode(n);
        if (r == kNone) return false;
        m_store[r].next = m_store[at].next;
        m_store[at].next = r;
        return true;
    }

    std::vector<Node>& m_store;
    std::int32_t m_head = kNone;
    std::uint32_t m_cells = 0;
};

// Numbers the cells from the gaps: nodes at most t apart share one, a wider gap starts the next.
// For nodes at 0 and 70, both of size 100, with t = 20, the overlap o is 30. That exceeds a fifth
// of both sizes, so a number is kept free for the shared strip: the nodes get cells 0 and 2, and
// the count is 3.
bool Axis::BuildCells(std::int32_t t) {
    std::int64_t n = 0;
    bool failed = false;
    for (std::int32_t a = m_head; a != kNone; a = m_store[a].next) {
        Node& node = m_store[a];
        node.cell = static_cast<std::int32_t>(n);
        if (node.next == kNone) {
            ++n;
            break;
        }
        const Node& next = m_store[node.next];
        const std::int64_t d = static_cast<std::int64_t>(next.coord) - node.coord;
        if (d <= t) continue;
        ++n;
        const std::int64_t e = node.size, f = next.size, g = (e + f) / 2, o = g - d;
        // An overlap larger than either node means that one reaches beyond the other, which the
        // cutting in Split does not handle.
        if (o > e || o > f) failed = true;
        // Three neighbours overlapping in a chain are refused too, because Split cuts runs in
        // pairs and moves on past both.
        if (next.next != kNone && d < g) {
            const Node& third = m_store[next.next];
            if ((static_cast<std::int64_t>(third.size) + f) / 2 > static_cast<std::int64_t>(third.coord) - next.coord)
                failed = true;
        }
        if (o > e / 5 && o > f / 5) ++n;
        if (n > 0x7FFFFFFF) failed = true;
    }
    m_cells = static_cast<std::uint32_t>(std::min<std::int64_t>(n, 0x7FFFFFFF));
    return !failed;
}

// Cuts overlapping neighbour runs into left part, shared strip and right part. Nodes at 0 and 70
// of size 100 become -15 (size 70, cell 0), 35 (size 30, cell 1, once from each node) and 85 (size
// 70, cell 2). The original nodes keep their indices, so the leads still find them, and `split`
// leads to the second part.
bool Axis::Split() {
    std::int32_t a = m_head;
    while (a != kNone) {
        const std::int32_t aLast = RunEnd(a);
        const std::int32_t g = m_store[aLast].next;
        if (g == kNone) return true;
        bool inserted = false;
        for (std::int32_t q = a;; q = m_store[q].next) {
            Node& n = m_store[q];
            const std::int32_t l = (n.size + m_store[g].size) / 2 + n.coord - m_store[g].coord;
            if (l > n.size / 5) {
                if (!InsertAfter(aLast, {n.coord + (n.size - l) / 2, l, n.cell + 1, kNone, kNone})) return false;
                Node& nq = m_store[q];  // the store does not move (sized before), but keep it plain
                nq.split = m_store[aLast].next;
                nq.size -= l;
                nq.coord -= l / 2;
                inserted = true;
            }
            if (q == aLast) break;
        }
        const std::int32_t bLast = RunEnd(g);
        // Taken before the right parts are inserted behind bLast, so that the walk resumes at the
        // next original run and not at a fresh part.
        const std::int32_t afterB = m_store[bLast].next;
        if (!inserted) {
            a = g;
            continue;
        }
        // h is the shared strip that was inserted last behind run a; the second run is cut against
        // it.
        const std::int32_t h = m_store[aLast].next;
        std::vector<std::int32_t> runB;
        for (std::int32_t q = g;; q = m_store[q].next) {
            runB.push_back(q);
            if (q == bLast) break;
        }
        for (const std::int32_t q : runB) {
            Node& n = m_store[q];
            const std::int32_t u = (m_store[h].size + n.size) / 2 + m_store[h].coord - n.coord;
            if (u > n.size / 5) {
                // The size is overwritten before the centre is moved, and the move needs the old
                // value.
                const std::int32_t oldSize = n.size;
                if (!InsertAfter(bLast, {n.coord + u / 2, oldSize - u, n.cell, kNone, kNone})) return false;
                Node& nq = m_store[q];
                nq.split = m_store[bLast].next;
                nq.size = u;
                nq.coord -= (oldSize - u) / 2;
                nq.cell -= 1;
            }
        }
        a = afterB;
    }
    return true;
}

// The block is zeroed, so a model that is only partly built has null pointers where nothing was
// allocated, and FreeModel can take it. A count of 0 or a size beyond 32 bits gives null.
template <class T>
T* PoolArray(BVaAlloc* pool, std::uint64_t count) {
    const std::uint64_t bytes = count * sizeof(T);
    if (bytes == 0 || bytes > 0xFFFFFFFFu) return nullptr;
    void* block = PoolAlloc(static_cast<std::uint32_t>(bytes), pool);
    if (block != nullptr) std::memset(block, 0, static_cast<std::size_t>(bytes));
    return static_cast<T*>(block);
}

// Both pointers are stored in the model before either is tested, so that FreeModel releases one
// that was allocated when the other was not.
bool Axis::Tables(BVaAlloc* pool, fcChuckBlobModel& m, bool x) {
    std::int32_t* coords = PoolArray<std::int32_t>(pool, m_cells);
    std::int32_t* sizes = PoolArray<std::int32_t>(pool, m_cells);
    (x ? m.gapsX : m.gapsY) = coords;
    (x ? m.sizesX : m.sizesY) = sizes;
    if (coords == nullptr || sizes == nullptr) return false;
    std::uint32_t j = 0;
    for (std::int32_t a = m_head; a != kNone; j++) {
        // More runs than cells: the backward splits left the grid inconsistent.
        if (j >= m_cells) return false;
        const std::int32_t last = RunEnd(a);
        const Node &f = m_store[a], &l = m_store[last];
        // A run's cell spans from the first node's lower edge to the last one's upper edge: nodes
        // at 0 and 6 of size 10 give centre 3 and size 16.
        coords[j] = a == last ? f.coord : (f.coord + l.coord) / 2;
        sizes[j] = a == last ? f.size : (f.size + l.size) / 2 + l.coord - f.coord;
        a = l.next;
    }
    // Centres turn into gaps in place, going upward so that coords[k + 1] is still a centre when
    // it is read. The last entry stays a centre.
    for (std::uint32_t k = 0; k + 1 < m_cells; ++k) coords[k] = coords[k + 1] - coords[k];
    return true;
}

// A sixth of the smallest gap, leaving out the last entry, which is no gap. With a single cell or
// a gap below 1, a quarter of the first cell's size serves instead. CreateModel refuses a result
// of 0, so a smallest gap of 5 fails and 6 passes.
std::int32_t Axis::Resolution(const std::int32_t* gaps, const std::int32_t* sizes) const {
    std::int32_t smallest = 0;
    for (std::uint32_t k = 0; k + 1 < m_cells; ++k) smallest = k == 0 ? gaps[k] : std::min(smallest, gaps[k]);
    if (m_cells <= 1 || smallest < 1) return sizes[0] / 4;
    return smallest / 6;
}

struct LeadNodes {
    std::int32_t x, y;
};

}  // namespace

// The model record goes last because the pointers to its arrays are stored in it.
void fcChuckBlobCPL::FreeModel(fcChuckBlobModel* m) {
    if (m == nullptr) return;
    for (void* p : {static_cast<void*>(m->gapsX), static_cast<void*>(m->sizesX), static_cast<void*>(m->gapsY),
                    static_cast<void*>(m->sizesY), static_cast<void*>(m->occupancy)})
        if (p != nullptr) PoolFree(p, m_pool);
    PoolFree(m, m_pool);
}

// Returns null for every failure, with nothing left in the pool. It reads m_part without a test
// and counts on angles in quarter turns; CreateResult sees to both beforehand.
fcChuckBlobModel* fcChuckBlobCPL::CreateModel() {
    const fcPartData& part = *m_part;
    std::uint64_t quantities = 0;
    for (std::uint32_t i = 0; part.groups != nullptr && i < part.elementCount; ++i) quantities += part.groups[i].quantity;
    const std::uint64_t nodes = 8 * (quantities + part.elementCount);
    // The limit also bounds the row reservations below, since no quantity can then exceed 524288.
    if (nodes > kMaxNodes) return nullptr;
    std::vector<Node> store;
    std::vector<std::vector<LeadNodes>> rows;
    try {
        store.reserve(static_cast<std::size_t>(nodes));
        rows.reserve(part.elementCount);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    Axis ax(store), ay(store);
    double pitchSum = 0;
    std::uint32_t multiRows = 0;
    static constexpr std::int32_t kStep[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    try {
        for (std::uint32_t i = 0; part.groups != nullptr && i < part.elementCount; ++i) {
            const fcGroupData& g = part.groups[i];
            if (g.quantity == 0) continue;
            rows.emplace_back();
            if ((g.optionBits & 1) == 0) continue;
            std::vector<LeadNodes>& row = rows.back();
            row.reserve(g.quantity);
            const std::uint32_t k = (g.angle / 90000) % 4;
            const double s = SideSin(static_cast<std::int32_t>(g.angle)), c = SideCos(static_cast<std::int32_t>(g.angle));
            double m = g.length != 0 ? g.length : g.width;
            if (VaIsInwardPattern(g.pPattern)) m = -m;
            const double h = static_cast<double>(g.pitch) * (static_cast<double>(g.quantity) - 1) / 2;
            // The centre of the row's first lead: half the row back across, half a lead length
            // outward. At angle 0 with 3 leads, pitch 100 and length 40, the leads lie at x + 20
            // and y - 100, y, y + 100. kStep holds the matching direction for each quarter turn.
            const double p0x = std::round(g.x + s * h + c * m / 2), p0y = std::round(g.y - c * h + s * m / 2);
            const std::int32_t across = g.length != 0 ? g.length : g.width;
            const std::int32_t sizeX = (k % 2 == 1) ? g.width : across, sizeY = (k % 2 == 1) ? across : g.width;
            if (g.quantity > 1) pitchSum += g.pitch, ++multiRows;
            for (std::uint32_t l = 0; l < g.quantity; ++l) {
                const double step = static_cast<double>(l) * g.pitch;
                const double lx = p0x + step * kStep[k][0], ly = p0y + step * kStep[k][1];
                // Keeps the coordinates within the 32-bit range of the nodes.
                if (std::fabs(lx) > 2e9 || std::fabs(ly) > 2e9) return nullptr;
                const std::int32_t nx = ax.Insert(TruncToInt(lx), sizeX);
                const std::int32_t ny = ay.Insert(TruncToInt(ly), sizeY);
                if (nx == kNone || ny == kNone) return nullptr;
                row.push_back({nx, ny});
            }
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // The joining distance is a third of the mean pitch of the rows with several leads: pitches
    // 500 and 400 give 150. If the gaps of an axis are all multiples of it, it drops to 149, so
    // that a gap of exactly 150 separates cells instead of joining them.
    std::int32_t t = multiRows == 0 ? 0 : TruncToInt(pitchSum / multiRows / 3);
    if (t != 0 && (ax.GapsAreMultiplesOf(t) || ay.GapsAreMultiplesOf(t))) t -= 1;
    const bool cellsX = ax.BuildCells(t), cellsY = ay.BuildCells(t);
    if (!cellsX || !cellsY || ax.Cells() == 0 || ay.Cells() == 0) return nullptr;
    if (!ax.Split() || !ay.Split()) return nullptr;

    auto* model = PoolArray<fcChuckBlobModel>(m_pool, 1);
    if (model == nullptr) return nullptr;
    model->cellsX = ax.Cells();
    model->cellsY = ay.Cells();
    const std::uint64_t grid = static_cast<std::uint64_t>(model->cellsX) * model->cellsY;
    bool ok = ax.Tables(m_pool, *model, true) && ay.Tables(m_pool, *model, false);
    if (ok) ok = (model->occupancy = PoolArray<std::uint8_t>(m_pool, grid)) != nullptr;
    const auto cellOf = [&](std::int32_t cx, std::int32_t cy) -> std::uint8_t* {
        if (cx < 0 || cy < 0 || static_cast<std::uint32_t>(cx) >= model->cellsX ||
            static_cast<std::uint32_t>(cy) >= model->cellsY)
            return nullptr;
        return &model->occupancy[static_cast<std::uint64_t>(cx) * model->cellsY + cy];
    };
    for (std::size_t r = 0; ok && r < rows.size(); ++r) {
        for (const LeadNodes& lead : rows[r]) {
            Node &x = ax[lead.x], &y = ay[lead.y];
            std::uint8_t* primary = cellOf(x.cell, y.cell);
            // A cell already taken, by another lead or by the split part of one, means that the
            // leads cannot be told apart on this grid.
            if (primary == nullptr || *primary != 0) {
                ok = false;
                break;
            }
            *primary = 1;
            if (x.split != kNone || y.split != kNone) {
                // A lead cut on one axis takes its second cell in the same row or column; one cut
                // on both takes the diagonal cell. The mark is set without testing for an earlier
                // lead.
                std::uint8_t* secondary = cellOf(x.split != kNone ? ax[x.split].cell : x.cell,
                                                 y.split != kNone ? ay[y.split].cell : y.cell);
                if (secondary != nullptr) *secondary = 1;
            }
        }
    }
    if (ok) ok = std::min(ax.Resolution(model->gapsX, model->sizesX), ay.Resolution(model->gapsY, model->sizesY)) != 0;
    if (!ok) {
        FreeModel(model);
        return nullptr;
    }
    return model;
}

// The caller's pointer is passed by value and still holds the old address afterwards.
std::int32_t fcChuckBlobCPL::FreeResult(fcChuckBlobResult* result) {
    if (result == nullptr) return 0;
    FreeModel(result->model);
    PoolFree(result, m_pool);
    return 0;
}

// `result` must be null or an earlier result on entry, as any other value would be released. When
// the model fails, the record stays allocated with kind 1 and still needs FreeResult. The answer
// 42 also comes from the angle rule, and then kind is 42 as well.
std::int32_t fcChuckBlobCPL::CreateResult(fcChuckBlobResult*& result) {
    if (m_part == nullptr) return 2;
    if (result != nullptr) FreeResult(result);
    result = PoolArray<fcChuckBlobResult>(m_pool, 1);
    if (result == nullptr) return 1;
    result->kind = Validate();
    if (result->kind <= 0) {
        result->model = CreateModel();
        if (result->model == nullptr) {
            result->kind = 1;
            return 42;
        }
    }
    return result->kind <= 1 ? 0 : result->kind;
}
