#pragma once
// The parts that one feeder supplies: the members of its AVL, or its own part number, each with
// its part-number and shape records.
#include <cstdint>
#include <vector>

struct FeederPart {
    char partNum[64];
    char shapeName[64];
    std::int16_t part;   // part-number index
    std::int16_t shape;  // shape index
};

struct FeederPartList {
    bool hasAvl = false;
    char avlName[64] = {};
    std::vector<FeederPart> parts;
    // The AVL name for a finding, or none for a feeder without AVL.
    const char* Avl() const { return hasAvl ? avlName : nullptr; }
};
