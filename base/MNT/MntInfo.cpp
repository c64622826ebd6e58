// The maintenance information: the base's version, the fixed settings of its modules, and the
// counters and connection status read from the modules at the moment of the request.
#include "base/MNT/MNT.h"

#include "base/BMCP/BMCP.h"
#include "base/COMP/COMP.h"
#include "base/Platform/ResourceCounters.h"
#include "base/ZDM/ZDM.h"
#include "base/ZIBPC/ZIBPC.h"
#include "base/ZUM/ZUM.h"
#include "platform/LittleEndian.h"

#include <cstring>
#include <initializer_list>

namespace {

// Writes the words one after another from offset `at`, four bytes each, without a bounds check:
// eleven words at 16 end at 60, where the next group starts.
void PutWords(std::uint8_t* out, std::size_t at, std::initializer_list<std::uint32_t> words) {
    for (std::uint32_t w : words) {
        PutLe32(out + at, w);
        at += 4;
    }
}

// A 128-byte path field: the text and zero bytes.
void PutPath(std::uint8_t* out, std::size_t at, const char* text) { std::memcpy(out + at, text, std::strlen(text)); }

// Fills bytes 0 to 779 without gaps between the fields. Only the text bytes of the version and the
// paths are written, so the buffer must already be zero.
void PutSettings(std::uint8_t* out) {
    std::memcpy(out, "1.16", 4);
    PutWords(out, 16, {10, 10, 200, 10, 600, 600, 30, 100, 1572864, 1, 60});
    PutWords(out, 60, {40, 40, 40, 10, 1800, 1800, 1800, 1800, 1800, 1800});
    PutPath(out, 100, "C:\\Qelt\\System\\Data\\Host\\UserServ.cfg");
    PutWords(out, 228, {255, 255, 8, 8, 500, 20, 50, 300, 300});
    PutWords(out, 264, {20, 50, 300, 1, 0, 0, 100});
    PutPath(out, 292, "C:\\Qelt\\System\\Data\\Host\\BaseData.ini");
    PutWords(out, 420, {300, 20, 1048576});
    PutWords(out, 432, {1025, 300});
    PutPath(out, 440, "C:\\Qelt\\User\\Moi\\NTPHOST.DAT");
    PutPath(out, 568, "C:\\Qelt\\User\\Moi\\MOILOG");
    PutWords(out, 696, {8, 16, 10000000, 3});
    PutWords(out, 712, {10, 20, 20});
    PutWords(out, 724, {3});
    PutWords(out, 728, {200, 6000, 90});
    PutWords(out, 740, {1100});
    PutWords(out, 744, {22000, 62000});
    PutWords(out, 752, {60000, 30000, 4000});
    PutWords(out, 764, {50, 300, 50, 50});
}

void PutStatus(std::uint8_t* out) {
    // The readers get the length by address, so it is set to the size of the field before each
    // call.
    std::uint32_t length = 16;
    CMM_ReadCounters(out + 780, &length);
    length = 8;
    TIM_ReadCounters(out + 796, &length);
    // The logon manager's three records of seven words: the first six at 804, the seventh at 1800.
    std::uint32_t logon[21] = {};
    ZUM_GetStatus(logon);
    for (int r = 0; r < 3; ++r) {
        // For record 1, word 2 is logon[9] and goes to 836, and its seventh word, logon[13], goes
        // to 1804.
        for (int w = 0; w < 6; ++w) PutLe32(out + 804 + 24 * r + 4 * w, logon[7 * r + w]);
        PutLe32(out + 1800 + 4 * r, logon[7 * r + 6]);
    }
    // The field runs from 876 to 1519; a longer list would reach into the link status at 1520.
    length = COMP_SOCKET_LIST_BYTES;
    COMP_GetSocketList(out + 876, &length);
    length = 256;
    BMCP_ReadLinkStatus(out + 1520, &length);
    length = 24;
    ZDM_GetStatus(out + 1776, &length);
    std::uint32_t channels[30] = {};
    ZIBPC_GetStatus(channels);
    // Thirty words from 1812 end exactly at 1932, the size of the whole block.
    for (int w = 0; w < 30; ++w) PutLe32(out + 1812 + 4 * w, channels[w]);
}

}  // namespace

// A null length or buffer also gives 0, and on any refusal the length stays as it was.
int MNT_GetInfo(std::uint32_t* length, void* buffer, ERROR_INFO* status) {
    if (status) *status = {0, 0};
    if (!length || !buffer || *length < kMaintenanceInfoBytes) return 0;
    *length = kMaintenanceInfoBytes;
    auto* out = static_cast<std::uint8_t*>(buffer);
    // Must come before both fillers, since PutPath copies no terminating zero and relies on the
    // cleared bytes behind the text.
    std::memset(out, 0, kMaintenanceInfoBytes);
    PutSettings(out);
    PutStatus(out);
    return 1;
}
