#pragma once
// The tables of special units that the feeder data keeps beside its feeder records, as the
// getters hand them out: a 32-bit count followed by the entries. Each key (FeederID and unit
// position; the feeder unit table adds the sub-slot) is entered once.
#include <cstdint>

inline constexpr int kFeederNameSize = 36;
inline constexpr int kSmallUnitTableSize = 15;  // reject conveyors, glue units, flux units
inline constexpr int kUnitTableSize = 67;       // named units and the feeder kinds

// Every named FEEDERSETUP record of the module (with or without a part number).
struct FeederUnitTable {
    struct Entry {
        std::int32_t feederId;
        std::int32_t unitPosId;
        std::int32_t subSlot;
        char name[kFeederNameSize];
    };
    std::int32_t count;
    Entry entry[kUnitTableSize];
};

struct NGPRejectUnitTable {
    struct Entry {
        std::int32_t kind;  // 0 S, 1 M, 2 L, 3 L1.5
        std::int32_t feederId;
        std::int32_t unitPosId;
    };
    std::int32_t count;
    Entry entry[kSmallUnitTableSize];
};

struct GlueTrialUnitTable {
    struct Entry {
        std::int32_t unitKind;  // 0 glue trial, 1 glue check
        std::int32_t feederId;
        std::int32_t unitPosId;
        char unitCode[kFeederNameSize];  // "PALUK" or "PAROK"
    };
    std::int32_t count;
    Entry entry[kSmallUnitTableSize];
};

// The builds that remember flux units by slot code count every one, but keep the first 15.
struct FluxUnitTable {
    struct Entry {
        std::int32_t feederId;
        std::int32_t unitPosId;
        char name[kFeederNameSize];
        std::int32_t recogCode;
    };
    std::int32_t count;
    Entry entry[kSmallUnitTableSize];
    // The entries the table holds.
    std::int32_t Stored() const { return count < kSmallUnitTableSize ? count : kSmallUnitTableSize; }
};

// Belt stick, solder ball and vibratory array feeders.
struct FeederPosTable {
    struct Entry {
        std::int32_t feederId;
        std::int32_t unitPosId;
    };
    std::int32_t count;
    Entry entry[kUnitTableSize];
};

// Segment (kind 20), Prug (29) and bulk case (176) feeders.
struct FeederKindTable {
    struct Entry {
        std::int32_t feederId;
        std::int32_t unitPosId;
        std::int32_t kind;
    };
    std::int32_t count;
    Entry entry[kUnitTableSize];
};
using PrugFeederTable = FeederKindTable;

struct LcrCheckUnitInfo {
    std::int32_t count;
    std::int32_t feederId;
    std::int32_t unitPosId;
    char name[kFeederNameSize];
};
