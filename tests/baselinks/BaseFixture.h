#pragma once
// The base side of the module links running in the test process, once per process (the base
// modules start once per process), with the link supervision at time scale 10; the data-request
// manager's and the base-information service's entries are replaced by recorders.
#include "ScriptedModule.h"

#include "platform/CmmBlock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace baselinks {

// Starts the base modules (first call only) and answers the two link ports.
int LinkPort(int port);

// Lines of the recorders since the last Clear: "ready T M", "error T M BITS", "zdm LEN",
// "modinfo M T".
std::vector<std::string> Recorded();
void ClearRecorded();

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

// A chain of large blocks holding `bytes`, for sends of the test.
CmmBlock* Chain(const Bytes& bytes);

class BaseLinksTest : public ::testing::Test {
protected:
    // Waits until both links listen for a module again.
    void SetUp() override;
    void TearDown() override;
    // Connects both links and waits until the base has them up.
    void ConnectBoth();

    ModuleLink port0, port1;
};

}  // namespace baselinks
