// The in-library data manager's analysis of a block image, then every section opened by its path
// and walked: every row moved to, and every column and item read.
#include "RUV/DATAAPI/ZDMAPI.h"
#include "legacy/DataManager/NcData.h"
#include "legacy/DataManager/NcDataArea.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace legacydm;

void Walk(std::uint32_t key) {
    DataArea area(ZDMAPI_Areas().data);
    std::vector<std::string> paths;
    // The first sections only: each open scans the list, so a long list would make a slow input.
    for (std::uint32_t at = area.Header().firstSection; at != kNone && paths.size() < 64;
         at = area.At<NcSection>(at).next) {
        const NcSection& s = area.At<NcSection>(at);
        paths.emplace_back(reinterpret_cast<const char*>(area.Bytes(s.path)), s.pathLength);
    }
    ERROR_INFO e{};
    for (const std::string& path : paths) {
        std::uint32_t index = 0;
        if (!ZDMAPI_OpenNcSection(1, key, path.c_str(), &index, &e)) continue;
        for (std::uint32_t method = 1; method <= 4; ++method) {
            ZDMAPI_MoveNcRecord(1, key, index, method, method, &e);
            for (const char* name : {"ID", "Name", "FeederID", ""}) {
                char buf[16];
                std::uint32_t size = sizeof buf;
                std::int32_t type = 0;
                ZDMAPI_GetNcItemValue(1, key, index, name, buf, &size, &type, &e);
            }
        }
        ZDMAPI_CloseNcSection(1, key, index, &e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (ZDMAPI_SetAreaSizes(kReadImageSize, kDataAreaSize), ZDMAPI_Init(), true);
    (void)ready;
    const ZdmAreas& a = ZDMAPI_Areas();
    if (size > a.imageCapacity) return 0;
    std::memcpy(a.image, data, size);
    a.read->size = static_cast<std::uint32_t>(size);
    a.read->ncDataKey = 0x01000000u | (((a.read->ncDataKey & 0xFFFFFF) % 0xFFFFFF) + 1);
    ERROR_INFO e{};
    std::uint32_t key = 0;
    if (ZDMAPI_CreateNcData(1, a.read->ncDataKey, &key, &e)) {
        Walk(key);
        ZDMAPI_CloseNcData(1, key, &e);
    }
    return 0;
}
