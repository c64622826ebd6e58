// Weak stand-ins for the socket package while it is not part of the build; its own definitions
// replace these. Without it no station or host link exists, so CMD never hands it a frame; one
// that arrives all the same is released.
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"

__attribute__((weak)) int COMP_GetIpAddress(std::uint32_t* address, ERROR_INFO* status) {
    if (address) *address = 0x7F000001u;
    if (status) *status = {0, 0};
    return 1;
}

__attribute__((weak)) int COMP_SendMessage(CmmBlock* message, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    return COMC_ReleaseMsg(message, nullptr);
}

__attribute__((weak)) int COMP_SendMessageMarked(CmmBlock* message, ERROR_INFO* status) {
    return COMP_SendMessage(message, status);
}
