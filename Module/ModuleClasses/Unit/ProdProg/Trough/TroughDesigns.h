#pragma once
// The seven trough designs, in type-number order; each answers the row of its type number in the
// design table (TroughDesigns.cpp). One instance each, made in the object pool on first use.
#include "ModuleClasses/Unit/ProdProg/Trough/ITroughDesignData.h"

// The answers of the design of type number Type.
template <int Type>
class TTroughDesignData : public ITroughDesignData {
public:
    int IsType(std::int16_t type) const override;
    int IsName(const char* name) const override;
    const char* GetName() const override;
    std::int16_t GetType() const override { return Type; }
    double GetVafPosMaxX() const override { return GetConstant(13); }
    double GetVafPosMaxY() const override { return GetConstant(14); }
    double GetVafPosMinX() const override { return GetConstant(15); }
    double GetVafPosMinY() const override { return GetConstant(16); }
    double GetConstant(int operation, std::int32_t argument = 0) const override;
};

#define WOX_TROUGH_DESIGN(Class, Type)                       \
    class Class final : public TTroughDesignData<Type> {     \
    public:                                                  \
        static Class* GetInstance();                         \
        explicit Class(int) {}                               \
    };
WOX_TROUGH_DESIGN(CTroughDesignDataTRUSA, 1)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUMA, 2)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUMB, 3)
WOX_TROUGH_DESIGN(CTroughDesignDataTRULA, 4)
WOX_TROUGH_DESIGN(CTroughDesignDataTRULB, 5)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUXA, 6)
WOX_TROUGH_DESIGN(CTroughDesignDataTRUXB, 7)
#undef WOX_TROUGH_DESIGN
