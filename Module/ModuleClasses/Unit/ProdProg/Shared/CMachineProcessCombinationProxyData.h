#pragma once
// Which tool kinds a part shape is placed with: five "used" flags by tool kind 0 to 4, filled
// from the placement sequences of a core. Process codes 501, 502 and 503 are tool kinds 1, 2, 3.
#include <cstdint>

class CMachineProcessCombinationProxyData {
public:
    CMachineProcessCombinationProxyData() = default;
    virtual ~CMachineProcessCombinationProxyData() = default;

    // Clears the flags; for head types 20 and 25 sets the flag of the tool kind of every
    // placement whose part numbers include one of the shape. Answers 1.
    int SetUsedProcesses(std::int16_t shapeIndex, std::int16_t headType, int coreIndex);
    // The flag of the code's tool kind; 0 for a code without one.
    std::int32_t IsProcessUsed(std::int32_t processCode) const;
    // How many of the flags of tool kinds 1, 2 and 3 are set.
    int CountUsedProcesses() const;

private:
    std::int32_t m_lUsed[5] = {};
};
