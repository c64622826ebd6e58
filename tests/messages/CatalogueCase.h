#pragma once
// One generated catalogue case (MessageCases.gen.inc).
#include <cstdint>

#include <w32/types.h>

struct CatalogueCase {
    std::uint32_t errCode;
    std::uint32_t subCode;
    int count;
    WORD side;
    bool lane3;
    char kind;  // E error, W warning, S scenario, U error line whose count is given back
    const char* expected;
};
