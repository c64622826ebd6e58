#pragma once
// The virtual module: the module's communication stack towards the base (message pools, timers,
// command layer, data-manager channels, data channel and the two links). Deleting it shuts the
// link connections down, ends every task it registered and releases every object it took, so
// that any number of runs work in one library load.
#include <cstdint>

class CYebWoxModule {
public:
    CYebWoxModule();
    virtual ~CYebWoxModule();

    // Starts the stack; false with the cause (0x3003 a step failed; 0 the wake-up flag).
    bool Start(std::uint32_t* cause);
};

// The virtual module (null while there is none).
extern CYebWoxModule* g_pYebWoxModule;
