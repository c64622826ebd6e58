/*
 * Keeps one array of design pointers and answers lookups by scanning it in type-number order.
 * GetInstance fills the array before it hands out the manager, so the Find methods need no set-up
 * call of their own.
 */
#include "ModuleClasses/Unit/ProdProg/Trough/CTroughDesignDataManager.h"

#include "ModuleClasses/Unit/ProdProg/Framework/UnitInstances.h"
#include "ModuleClasses/Unit/ProdProg/Trough/TroughDesigns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

CTroughDesignDataManager* CTroughDesignDataManager::GetInstance() {
    CTroughDesignDataManager* manager = UnitInstances<CTroughDesignDataManager, 1>::Get(0, "CTroughDesignDataManager");
    // CreateTroughDesigns copies all seven pointers or none, so the last slot alone tells whether
    // the array is filled. After a failure it stays null and the next call tries again.
    if (manager != nullptr && manager->m_pDesigns[kTroughDesigns - 1] == nullptr && !manager->CreateTroughDesigns())
        return nullptr;
    return manager;
}

int CTroughDesignDataManager::CreateTroughDesigns() {
    const ITroughDesignData* designs[kTroughDesigns] = {
        CTroughDesignDataTRUSA::GetInstance(), CTroughDesignDataTRUMA::GetInstance(),
        CTroughDesignDataTRUMB::GetInstance(), CTroughDesignDataTRULA::GetInstance(),
        CTroughDesignDataTRULB::GetInstance(), CTroughDesignDataTRUXA::GetInstance(),
        CTroughDesignDataTRUXB::GetInstance()};
    if (std::find(std::begin(designs), std::end(designs), nullptr) != std::end(designs)) return 0;
    std::copy(std::begin(designs), std::end(designs), m_pDesigns);
    return 1;
}

int CTroughDesignDataManager::FindTroughDesignByName(const char* name, const ITroughDesignData** design) const {
    for (const ITroughDesignData* d : m_pDesigns) {
        if (d == nullptr || !d->IsName(name)) continue;
        // A null output is allowed and turns the call into a test of whether the name exists.
        if (design != nullptr) *design = d;
        return 1;
    }
    return 0;
}

int CTroughDesignDataManager::FindTroughNameByType(std::int16_t type, char* name) const {
    for (const ITroughDesignData* d : m_pDesigns) {
        if (d == nullptr || !d->IsType(type)) continue;
        if (name == nullptr) return 0;
        std::snprintf(name, kTroughNameTextSize, "%s", d->GetName());
        return 1;
    }
    return 0;
}

// The comparison is strict: sizes 4 and 6 give half = 2, so offsets 1.9 and -1.9 answer 0, while
// an offset of exactly 2 answers 1.
int CTroughDesignDataManager::IsOffsetOverHalfSize(double sizeX, double sizeY, double offsetX, double offsetY) {
    const double half = std::min(sizeX, sizeY) / 2;
    return std::fabs(offsetX) < half && std::fabs(offsetY) < half ? 0 : 1;
}
