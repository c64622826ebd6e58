#pragma once
// A changed block of a temporary copy job, as the caller of a block update lists them: the
// block's type and name, a further value, and the next block of the list.
#include <cstdint>

struct JobChangedBlock {
    enum Type : std::int16_t { kMachineConfig = 0, kPartShape = 1, kPackage = 2, kPartNumber = 3 };
    static constexpr int kNameSize = 65;  // up to 64 characters

    std::int16_t type = kMachineConfig;
    char name[kNameSize] = {};  // machine model, shape, package or part-number name
    std::int32_t value = 0;     // a further value; the part-data updates take only 0
    const JobChangedBlock* next = nullptr;

    const JobChangedBlock* Next() const { return next; }
};
