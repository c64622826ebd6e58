#pragma once
// The base's platform, base information service, socket package (not its task) and COMC with its
// control task and socket package, started once per process in a test root; the system log switched on.
#include "base/BIR/BIR.h"
#include "platform/CmmBlock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace basecomc {

// The socket package's task runs too, with a service port that it listens on (class A keep-alive
// of 100 ticks) on the host time scale 100.
void StartBase();
int ServicePort();

// Puts a block of the message type holding the bytes on CTL's control queue.
void PostControl(std::uint16_t type, const void* data, std::size_t size);

// Whether the system log holds the text.
bool LogHolds(const std::string& text);

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace basecomc
