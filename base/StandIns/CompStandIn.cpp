// Stand-in for the socket package (COMP) until it is built. Its start succeeds and its task ends
// at once. Without it no station or host link exists, so CMD never hands it a frame; one that
// arrives all the same is released. The own address is the loop-back address.
#include "base/COMC/COMC.h"
#include "base/COMC/ComcLinkTables.h"
#include "base/Main/ApEntries.h"

int COMP_CmmRoot(ERROR_INFO*) { return 1; }
void CompCmmMain(void*) {}

int COMP_GetIpAddress(std::uint32_t* address, ERROR_INFO* status) {
    if (address) *address = 0x7F000001u;
    if (status) *status = {0, 0};
    return 1;
}

int COMP_SendMessage(CmmBlock* message, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    return COMC_ReleaseMsg(message, nullptr);
}

int COMP_SendMessageMarked(CmmBlock* message, ERROR_INFO* status) { return COMP_SendMessage(message, status); }

// Every station connect fails: COMC is told and tries again later.
int COMP_OpenBase(std::uint32_t address, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    COMC_StationLinkRetry(address, nullptr);
    return 1;
}

int COMP_CloseBase(std::uint32_t, std::uint32_t, std::uint32_t, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    return 1;
}
