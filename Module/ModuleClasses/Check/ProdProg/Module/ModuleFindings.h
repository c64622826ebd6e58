#pragma once
// Small services of the module checks that report one finding with a list of texts.
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitProdProg.h"

#include <cstdint>
#include <initializer_list>

namespace modulecheck {

inline bool In(std::int32_t value, std::initializer_list<std::int32_t> list) {
    for (std::int32_t v : list)
        if (v == value) return true;
    return false;
}

// Sets {code, sub}, reports it with the texts (at most 16) through the unit, clears the status
// and answers 1; a null status takes a scratch one.
inline int Report(const BUnitProdProg& unit, std::uint32_t code, std::uint32_t sub,
                  std::initializer_list<const char*> texts, ErrStatus* status) {
    ErrStatus scratch{0, 0};
    ErrStatus* st = status != nullptr ? status : &scratch;
    *st = {code, sub};
    const char* args[16] = {};
    int n = 0;
    for (const char* t : texts)
        if (n < 16) args[n++] = t;
    return unit.ReportCheckError(n, args, st);
}

}  // namespace modulecheck
