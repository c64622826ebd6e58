#pragma once
// Time limits of the virtual module. The defaults are the system's; tests shorten them.
#include <cstdint>

namespace vmodule {

struct VirtualModuleSettings {
    std::uint32_t startWaitMs = 120000;  // wait for the base's start or error-exit event
    std::uint32_t pollCount = 600;       // polls for the base process to end
    std::uint32_t pollMs = 100;          // time between two polls
    std::uint32_t replyWaitMs = 60000;   // longest wait for a reply on the links
    std::uint32_t keepAliveMs = 2100;    // half cycle of the keep-alive (send, then wait for the echo)
};

// The process-wide settings; change them only while no virtual base runs.
VirtualModuleSettings& Settings();

}  // namespace vmodule
