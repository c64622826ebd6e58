// The base information service's tables: the station kind, the attached modules with their
// logical ids, the line store and the logical-id numbering with its notifications.
#include "base/BIR/BirInternal.h"
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccUsers.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"

#include <cstring>

namespace bir {
namespace {

constexpr int kFlag = 982;
constexpr int kFirstSem = 182;
// The base configuration word of this base (data kind 80, index 0), and the station kinds that
// its bits 0x1C0000 select.
constexpr std::uint32_t kBaseConfigWord = 0x100000;
struct KindRow {
    std::uint32_t bits;
    std::uint8_t kind;
};
// The configuration word 0x100000 masked with 0x1C0000 stays 0x100000 and selects kind 2. Bits
// without a row leave the kind at 0, which makes BIR_Init fail.
constexpr KindRow kStationKinds[] = {{0x100000, 2}, {0x140000, 5}, {0x180000, 3}, {0x1C0000, 4}};

// NumberLogicIds fills logicalId and numberedKind, while the link calls fill the other fields; an
// id therefore outlasts a lost link.
ModuleEntry g_modules[kModules];
std::uint8_t g_stationKind = 0;
BaseInfoRecord g_baseInfo{};
GroupInfoRecord g_line{};
std::uint32_t g_total = 0;

// Module 1 gives bit 0 and module 8 gives 0x80. Module 0 must not be passed, as the shift count
// would wrap.
std::uint32_t MaskOf(std::uint32_t module) { return 1u << (module - 1); }

void PutBe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

bool Numbered(std::uint8_t slotKind) { return slotKind == 1 || slotKind == 2 || slotKind == 6 || slotKind == 7; }

}  // namespace

// The logical-id notification of a module (under the module lock).
void Notify(std::uint32_t module) {
    // 41 bytes are two words (the module's id and the line's total) plus 33 bytes of the base
    // record: 16 of textA, the order and 16 of textB, without the spare bytes.
    std::uint8_t payload[41];
    const std::uint32_t words[2] = {g_modules[module - 1].logicalId, g_total};
    std::memcpy(payload, words, sizeof words);
    std::memcpy(payload + 8, &g_baseInfo, 33);
    SendToModule(module, kBirLogicIdCommand, payload, sizeof payload);
}

void LockModules() {
    while (!OSLockObject(kModuleSem, 2000, nullptr, 0)) {
    }
}
void UnlockModules() { OSUnlockObject(kModuleSem, nullptr, 0); }
ModuleEntry* Modules() { return g_modules; }
std::uint8_t StationKind() { return g_stationKind; }
BaseInfoRecord& BaseInfo() { return g_baseInfo; }
const GroupInfoRecord& LineStore() { return g_line; }

// The module is addressed by a bit mask, high byte first, in bytes 4 to 7 of dest01: module 3 has
// mask 4, so dest01[7] is 4. A failure is traced here and also returned.
int SendToModule(std::uint32_t module, std::uint32_t code, const void* data, std::uint32_t size) {
    std::uint8_t dest01[8] = {}, dest23[8] = {}, src01[8] = {0x80}, src23[8] = {};
    PutBe32(dest01 + 4, MaskOf(module));
    ERROR_INFO st{};
    const int sent = COMAPIB_SendAsyncCommand(dest01, dest23, src01, src23, 0, code, data, size, &st);
    if (!sent) TracePrintf("BIR send 0x%08X to module %u NG 0x%X", code, module, st.ErrCode);
    return sent;
}

void NumberLogicIds(const GroupInfoRecord& record, std::uint8_t ownStation) {
    LockModules();
    g_line = record;
    const int count = record.stationCount > 16 ? 16 : record.stationCount;
    const bool forward = record.order == 1;
    // Ids run from 1 across all stations without a gap; slots that get none hold 0. With two
    // stations of two numbered slots each, order 1 gives 1, 2 and 3, 4. Any other order starts at
    // the last slot of the last station and gives 4, 3 and 2, 1. The highest possible id is 16 * 8
    // = 128, which fits the byte.
    std::uint32_t counter = 1;
    for (int n = 0; n < count; ++n) {
        const int s = forward ? n : count - 1 - n;
        GroupStation& st = g_line.stations[s];
        for (int m = 0; m < 8; ++m) {
            const int j = forward ? m : 7 - m;
            const bool numbered = Numbered(st.slotKind[j]);
            st.logicalId[j] = static_cast<std::uint8_t>(numbered ? counter++ : 0);
            // ownStation counts from 1; with 0 no module entry changes.
            if (s + 1 == ownStation) {
                g_modules[j].logicalId = st.logicalId[j];
                g_modules[j].numberedKind = numbered ? st.slotKind[j] : 0;
            }
        }
    }
    // The total must be set before the loop below, because Notify sends it along with each id.
    g_total = counter - 1;
    for (std::uint32_t module = 1; module <= kModules; ++module)
        if (g_modules[module - 1].logicalId != 0) Notify(module);
    for (int s = 0; s < count; ++s) {
        // For a station of kind 5 the group byte at index 2 moves to index 1, matching
        // GetBaseInfo, which shows the second module of such a station in slot 2.
        if (record.stations[s].kind != 5) continue;
        g_line.stations[s].group[0] = record.stations[s].group[0];
        g_line.stations[s].group[1] = record.stations[s].group[2];
    }
    UnlockModules();
}

}  // namespace bir

using namespace bir;

int BIR_Init(ERROR_INFO* status) {
    if (!status) return 0;
    for (ModuleEntry& m : g_modules) m = ModuleEntry{};
    g_baseInfo = BaseInfoRecord{};
    g_line = GroupInfoRecord{};
    g_total = 0;
    g_stationKind = 0;
    for (const KindRow& r : kStationKinds)
        if ((kBaseConfigWord & 0x1C0000) == r.bits) g_stationKind = r.kind;
    if (g_stationKind == 0) return 0;
    if (!Kw_CreateFlag(kFlag, kFlag, KW_ATTR_ONE, status, 0)) return 0;
    return Kw_CreateSem(kFirstSem, kModuleSem, status, 0) ? 1 : 0;
}

int BIR_ReadIOInfo(BirIOInfo* out, ERROR_INFO*) {
    if (!out) return 0;
    *out = BirIOInfo{};
    out->stationKind = g_stationKind;
    LockModules();
    for (int p = 0; p < kModules; ++p) {
        const ModuleEntry& m = g_modules[p];
        if (!m.present) continue;
        ++out->presentCount;
        // A type 2 module marks the next slot with 255. A module present there is still counted
        // but does not overwrite the mark. The bound on p keeps the mark inside the array for the
        // last slot.
        if (out->slotKind[p] == 255) continue;  // the second slot of a double-width module
        out->slotKind[p] = m.type;
        if (m.type == 2 && p < kModules - 1) out->slotKind[p + 1] = 255;
    }
    UnlockModules();
    return 1;
}

void BIR_GetLogicIds(std::uint32_t out[8]) {
    LockModules();
    for (int i = 0; i < kModules; ++i) out[i] = g_modules[i].logicalId;
    UnlockModules();
}

// Numbering must come between the group start and SetGroupInfo, which is given the freshly
// numbered line store and not the caller's record. Each step runs only if the one before
// succeeded.
int BIR_SetLogicId(const GroupInfoRecord* record, std::uint8_t ownStation, ERROR_INFO* status) {
    if (!record || !GRPB_SetGroupStart(status)) return 0;
    NumberLogicIds(*record, ownStation);
    return GRPB_SetGroupInfo(&LineStore(), status) && GRPB_SetGroupEnd(status) ? 1 : 0;
}

int BIR_ReadFile_BaseInfo(GroupInfoRecord*, ERROR_INFO*) { return 0; }
int BIR_WriteFile_BaseInfo(const GroupInfoRecord*) { return 1; }
