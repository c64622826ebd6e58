/*
 * Gives the test thread an event flag registered with the base for one command group, and a timed
 * wait that returns the command code the flag carries.
 */
#include "TaskFlag.h"

#include "BaseFixture.h"

#include "base/COMAPI/COMAPIB.h"
#include "platform/KwOsInterface.h"

namespace baselinks {

void RegisterTestTask() {
    // The static's initialiser runs once, so later tests do not repeat a registration that would
    // be refused.
    static const bool done = [] {
        LinkPort(0);
        Kw_CreateFlag(kTestTaskFlag, kTestTaskFlag, KW_ATTR_ONE, nullptr, 0);
        ERROR_INFO st{};
        return COMAPIB_SetEvent(0x1000, kTestTaskFlag, &st) == 1;
    }();
    (void)done;
}

std::uint32_t WaitTaskFlag(int timeoutMs) {
    const std::uint16_t flag = kTestTaskFlag;
    std::uint16_t fired = 0;
    std::uintptr_t value = 0;
    if (!OSWaitAnyEvent(1, 1, &flag, static_cast<std::uint32_t>(timeoutMs), &fired, &value, nullptr, 0)) return 0;
    return static_cast<std::uint32_t>(value);
}

}  // namespace baselinks
