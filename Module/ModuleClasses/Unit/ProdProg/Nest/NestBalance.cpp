// The nest balance of a two-head module in the builds of releases 0020 to 0026: both heads stock
// each nozzle in the same number of stations of their nests (kMsg5532 for a nozzle that one head
// has fewer of, sub-code the head, once a nozzle).
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"

#include "Settings/CUnitControlDataCheck.h"
#include "platform/Trace.h"

#include <cstring>
#include <string>
#include <vector>

using U = CUnitCoreNestData;

namespace {

constexpr std::uint32_t kNestUnbalanced = kMsg5532;

}  // namespace

int U::PriStationsWithNozzle(int position, const char* name) const {
    int count = 0;
    for (int s = 0; m_pNest[position] != nullptr && s < m_pNest[position]->SocketTotal; ++s) {
        const char* held = PriSocketNozzle(position, s);
        if (held != nullptr && std::strcmp(held, name) == 0) ++count;
    }
    return count;
}

int U::CheckNestBalance(ErrStatus* status) {
    if (IgnoreRangeCheck() != 0 || PriNestPositionsInUse() == 1 || PriHeadType(0) != PriHeadType(1) ||
        m_pNest[0] == nullptr || m_pNest[1] == nullptr)
        return 1;
    std::vector<std::string> handled;
    for (int head = 0; head < 2; ++head) {
        for (int s = 0; s < m_pNest[head]->SocketTotal; ++s) {
            const char* name = PriSocketNozzle(head, s);
            if (name == nullptr) continue;
            bool seen = false;
            for (const std::string& h : handled) seen = seen || h == name;
            if (seen) continue;
            handled.emplace_back(name);
            const int first = PriStationsWithNozzle(0, name), second = PriStationsWithNozzle(1, name);
            if (first == second) continue;
            const std::string counts[] = {std::to_string(first), std::to_string(second)};
            const char* args[] = {name, counts[0].c_str(), counts[1].c_str()};
            TracePrintf("CheckNestBalance %s %d %d", name, first, second);
            PriReport(kNestUnbalanced, first < second ? 1u : 2u, 3, args, status);
        }
    }
    return 1;
}
