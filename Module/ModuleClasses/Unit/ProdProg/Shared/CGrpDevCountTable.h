#pragma once
// Per job area and board number (0 to 7500) the group-device counts of one board: four rows of
// {device number, count of product 1, count of product 2}.
#include "platform/ErrorReport.h"

#include <cstdint>

class CGrpDevCountTable {
public:
    static constexpr int kBoards = 7501;
    static constexpr int kRows = 4;
    struct Row {
        std::int16_t device;
        std::int16_t count[2];
    };

    // The table, made on first use in the object pool; null for an index outside the tables or
    // after an internal fault.
    static CGrpDevCountTable* GetInstance(int area, int boardNum);
    // All twelve numbers 0.
    static void Clear(CGrpDevCountTable* table);

    Row m_row[kRows] = {};
};

// Counts one device of a product (1, or 1 and 2 with the two-product flag 1) on the table's
// board: 1 when counted, 0 for a bad product index or a full table.
int SetGroupDeviceCount(CGrpDevCountTable* table, std::int16_t product, std::int16_t device, std::int32_t twoProducts,
                        ErrStatus* status);
