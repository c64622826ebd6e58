#pragma once
// Shared fixture of the unit tests: the object pool, a recorder of the findings that reach
// ReportError, and the trace lines written since a mark.
#include "Engine/ReportArgs.h"
#include "platform/ErrorInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace unittest {

struct Finding {
    std::uint32_t code;
    std::uint32_t sub;
    std::uint16_t selector;
    std::vector<std::string> texts;  // the first `selector` words as texts
    std::vector<bool> skipped = {};  // which of them is the message builder's skip marker
};

// The fixture's observer of ReportError: notes the finding in `findings`.
void RecordFinding(const ERROR_INFO& status, std::uint16_t selector, const ReportArgs& args);

class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Trace lines written since SetUp (or the last Mark).
    std::vector<std::string> Lines() const;
    bool Traced(const std::string& text) const;
    void Mark();

    std::vector<Finding>& findings;
    ERROR_INFO st{0, 0};

public:
    UnitFixture();

private:
    std::size_t mark_ = 0;
};

}  // namespace unittest
