// BMCC's calls of the base information service: a module's kind reported, its link lost and its
// link ready. Kept apart from the tables so that a program can put recorders in their place.
#include "base/BIR/BirInternal.h"
#include "base/BMCC/BMCC.h"
#include "base/BMCC/BmccUsers.h"

using namespace bir;

int BIR_SetModInfo(std::uint32_t module, std::uint32_t type, ERROR_INFO*) {
    if (module < 1 || module > kModules) return 0;
    LockModules();
    ModuleEntry& m = Modules()[module - 1];
    if (m.logicalId != 0 && (type == m.numberedKind || type == 6 || type == 7)) Notify(module);
    m.number = static_cast<std::uint16_t>(module);
    m.present = 1;
    m.type = static_cast<std::uint8_t>(type);
    UnlockModules();
    return 1;
}

int BIR_ModuleLinkError(std::uint32_t, std::uint32_t module, ERROR_INFO* status) {
    std::uint32_t bits = 0;
    if (!BMCC_AckLinkErr(13, 5, module, &bits, status)) return 0;
    if (module < 1 || module > kModules) return 0;
    LockModules();
    ModuleEntry& m = Modules()[module - 1];
    m.number = 0;
    m.present = 0;
    m.type = 0;
    UnlockModules();
    return 1;
}

int BIR_ModuleLinkReady(std::uint32_t, std::uint32_t, ERROR_INFO*) { return 1; }

