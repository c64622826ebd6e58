#pragma once
// The trough designs by model name and by type number. The manager and its seven designs are
// made in the object pool on first use (the check engine asks for them when it is created) and
// live as long as the library.
#include "ModuleClasses/Unit/ProdProg/Trough/ITroughDesignData.h"

#include <cstdint>

class CTroughDesignDataManager {
public:
    // The manager with its designs; null when the pool has no room (reported).
    static CTroughDesignDataManager* GetInstance();

    explicit CTroughDesignDataManager(int) {}

    // Makes the seven designs in type-number order; 0 when one cannot be made (reported).
    int CreateTroughDesigns();
    // 1 and the first design whose IsName answers 1; 0 and no design when none does.
    int FindTroughDesignByName(const char* name, const ITroughDesignData** design) const;
    // 1 and the model name of type 1 to 7 ("TRUSA" ... "TRUXB", 7 bytes with the NUL); 0 with the
    // output untouched for any other number.
    int FindTroughNameByType(std::int16_t type, char* name) const;
    // 0 when each offset is, in absolute value, below half of the smaller size; else 1.
    static int IsOffsetOverHalfSize(double sizeX, double sizeY, double offsetX, double offsetY);

private:
    const ITroughDesignData* m_pDesigns[kTroughDesigns] = {};
};
