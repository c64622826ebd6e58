#pragma once
// What the part-number checks read beside their own records: the shape, package, feeder and
// module units of the core index, and the texts of numbers as the messages show them.
#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Feeder/CUnitCoreFeederData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "ModuleClasses/Unit/ProdProg/PartShape/CUnitCorePartShape.h"

#include <cstdio>
#include <string>

namespace partnum {

inline constexpr int kPackTypeSize = 24;

struct Units {
    explicit Units(int core)
        : shapes(CUnitCorePartShape::GetInstance(core)),
          packages(CUnitCorePartPackage::GetInstance(core)),
          feeders(CUnitCoreFeederData::GetInstance(core)),
          module(CUnitCoreModuleData::GetInstance(core)) {}
    bool Ready() const { return shapes != nullptr && packages != nullptr && feeders != nullptr && module != nullptr; }
    // 1 when the package's packaging type is "Tray" (any case); 0 also when it cannot be read.
    bool IsTray(std::int16_t package) const {
        char type[kPackTypeSize] = {};
        ErrStatus own{0, 0};
        return packages->GetProgPackType(package, type, &own) && StrCmpNoCase(type, "Tray") == 0;
    }

    CUnitCorePartShape* shapes;
    CUnitCorePartPackage* packages;
    CUnitCoreFeederData* feeders;
    CUnitCoreModuleData* module;
};

using Text = std::string;

template <class T>
Text Format(const char* format, T value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A value of a sibling unit that cannot be read: {kFault5801, 0}, answer 0.
inline int Failed(ErrStatus* status) {
    *status = {CUnitCorePartNum::kUnitCode, 0};
    return 0;
}

}  // namespace partnum
