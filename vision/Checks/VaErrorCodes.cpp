/*
 * Turns an internal vision code into the two-word status pair: the top four bits choose the
 * message range and the low twelve bits are added to it, through one shared mapper made on first
 * use.
 */
#include "Checks/VaErrorCodes.h"

#include <new>

void VaErrorCodeMap::operator()(std::uint32_t code, ERROR_INFO& pair) const {
    const std::uint32_t number = code & 0xFFF;
    const std::uint32_t middle = (code >> 12) & 0xFFFF;
    switch (code >> 28) {
    case 1:
        // 0x10010048 has sub-kind 1 and gives 0xD448; 0x10060048 has sub-kind 6 and gives 0xDA48.
        pair.ErrCode = (((code >> 16) & 0xF) == 6 ? 0xDA00 : 0xD400) + number;
        pair.SubErrCode = 0;
        break;
    case 2:
        pair.ErrCode = 0xD500 + number;
        pair.SubErrCode = middle;
        break;
    case 3:
        pair.ErrCode = 0xD600 + number;
        pair.SubErrCode = middle;
        break;
    default:
        pair.ErrCode = 0xD4FF;
        break;
    }
}

VaErrorCodeMap* VaErrorCodeMapInstance(std::int32_t* result, ERROR_INFO* pair) {
    static VaErrorCodeMap* instance = nullptr;
    if (result == nullptr || pair == nullptr) {
        if (result != nullptr) *result = 0;
        return nullptr;
    }
    if (instance == nullptr) instance = new (std::nothrow) VaErrorCodeMap();
    if (instance == nullptr) *result = 0;
    return instance;
}

void VaSetErrorCode(std::uint32_t code, ERROR_INFO* pair) {
    std::int32_t result = 1;
    VaErrorCodeMap* map = VaErrorCodeMapInstance(&result, pair);
    if (map == nullptr) return;
    (*map)(code, *pair);
    // Replaces the second word the mapper chose, so the middle bits of a group 2 or 3 code are not
    // kept here.
    pair->SubErrCode = pair->ErrCode;
}
