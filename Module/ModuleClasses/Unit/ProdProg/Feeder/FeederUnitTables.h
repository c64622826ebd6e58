#pragma once
// The tables of special units that the feeder data keeps beside its feeder records, as the
// getters hand them out: a 32-bit count followed by the entries.
#include <cstdint>

inline constexpr int kFeederNameSize = 36;

struct GlueTrialUnitTable {
    struct Entry {
        std::int32_t unitKind;  // 0 glue trial, 1 glue check
        std::int32_t feederId;
        std::int32_t unitPosId;
        char unitCode[kFeederNameSize];  // "PALUK" or "PAROK"
    };
    std::int32_t count;
    Entry entry[15];
};

struct FluxUnitTable {
    struct Entry {
        std::int32_t feederId;
        std::int32_t unitPosId;
        char name[kFeederNameSize];
        std::int32_t recogCode;
    };
    std::int32_t count;
    Entry entry[15];
};

struct PrugFeederTable {
    struct Entry {
        std::int32_t feederId;
        std::int32_t unitPosId;
        std::int32_t kind;  // 29
    };
    std::int32_t count;
    Entry entry[67];
};

struct LcrCheckUnitInfo {
    std::int32_t count;
    std::int32_t feederId;
    std::int32_t unitPosId;
    char name[kFeederNameSize];
};
