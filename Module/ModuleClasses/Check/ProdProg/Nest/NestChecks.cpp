// The consistency checks of the nests against the rest of the module: the holders' nozzles in the
// nest sockets, the set-up nozzles against the available nozzles and the head type, large custom
// nozzles on neighbouring holders, the backlight diameter on a ZOKM head and the tool types of
// sockets and nozzles. Every check reports its findings and answers 1.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Nest/CUnitCoreNestData.h"
#include "ModuleClasses/Unit/ProdProg/Nest/NestCommon.h"

#include "ModuleClasses/Check/ProdProg/Module/ModuleHeadCombination.h"
#include "ModuleClasses/Unit/ProdProg/Common/DisplayName.h"
#include "ModuleClasses/Unit/ProdProg/HolderSetUp/CUnitCoreHolderSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitCoreModuleData.h"
#include "ModuleClasses/Unit/ProdProg/Nozzle/CUnitCoreNozzleData.h"
#include "ModuleClasses/Unit/ProdProg/ToolSetUp/CUnitCoreToolSetUpData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitCoreToolStationData.h"
#include "Settings/CUnitControlDataCheck.h"
#include "legacy/Predicates/ModuleRevision.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <strings.h>

using U = CUnitCoreNestData;
using namespace nest;

namespace {

constexpr std::uint32_t kHolderNozzleNotInNest = kMsg5530;
constexpr std::uint32_t kUnknownNestNozzle = kMsg5534;
constexpr std::uint32_t kNozzleNotForHead = kMsg553A;
constexpr std::uint32_t kNozzleDiameterLimit = kMsg5543;
constexpr std::uint32_t kToolNozzleInNest = kMsg5545;
constexpr std::uint32_t kSocketToolType = kMsg5546;
constexpr std::uint32_t kNeighbourInterference = kMsg560B;

constexpr std::int32_t kUnknownFitting = 17;  // the fitting head type of an unknown nozzle

}  // namespace

// --- Holders against the nests ----------------------------------------------------------------

int U::CheckHolderNozzleInNest(ErrStatus* status) {
    // Each holder nozzle must claim a nest socket of its own that holds a nozzle of the same name;
    // one that finds none is reported. With range checks ignored, or without holder or module
    // data, nothing is tested.
    if (IgnoreRangeCheck() != 0) return 1;
    CUnitCoreHolderSetUpData* holders = CUnitCoreHolderSetUpData::GetInstance(m_eOwnJobArea);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    if (holders == nullptr || module == nullptr) return 1;
    const std::int16_t positions = PriNestPositionsInUse();
    const bool machineType1 = positions == 1;
    const bool toolHead = IsToolHead(PriHeadType(0));
    // Marks sockets already claimed, so two holders with the same nozzle need two sockets. The
    // size allows for two nest positions and kNestMaxSockets sockets each, which positions and
    // SocketTotal must not exceed.
    bool taken[2][kNestMaxSockets] = {};
    for (std::int16_t head = 0; head < positions; ++head) {
        const std::int16_t type = PriHeadType(head);
        const int count = GetHeadNozzleCount(type, toolHead ? 1 : 0);
        for (std::int16_t k = 0; k < count; ++k) {
            char nozzle[kNestNozzleNameSize] = {};
            ErrStatus own{0, 0};
            if (!holders->GetProgNozzleNickname(head, k, nozzle, &own)) {
                // An empty holder is passed over; any other read failure ends the whole check,
                // keeping the findings reported so far.
                if (own.ErrCode == CUnitCoreHolderSetUpData::kNoNozzle) continue;
                return 1;
            }
            // The name is used as a C string below, so it is ended here even if the read filled
            // the buffer.
            nozzle[kNestNozzleNameSize - 1] = '\0';
            bool found = false;
            for (std::int16_t p = 0; p < positions && !found; ++p) {
                if (m_pNest[p] == nullptr) {
                    Trace("Non Nozzle Station Data");
                    continue;
                }
                // With two nest positions, a nest whose first socket is a group top serves only
                // the head of its own position; other nests serve either head.
                if (!machineType1 && IsSocketGroupTop(p, 0) == 1 && p != head) continue;
                for (std::int16_t s = 0; s < m_pNest[p]->SocketTotal && !found; ++s) {
                    if (taken[p][s]) continue;
                    // On a module with one nest position, the first and fourth holders (k 0 and 3)
                    // may not take a socket that is a group top.
                    if (machineType1 && (k == 0 || k == 3) && IsSocketGroupTop(p, s) == 1) continue;
                    const char* held = PriSocketNozzle(p, s);
                    if (held == nullptr || strcasecmp(held, nozzle) != 0) continue;
                    // On a tool head the same name is not enough: the socket's tool type must suit
                    // the nozzle too. A socket refused here stays free for a later holder.
                    if (IsToolHead(type) &&
                        !IsNozzleToolTypeMatch(type, GetToolTypeCode(m_pSockets[p][s].SocketToolType), nozzle, &own))
                        continue;
                    taken[p][s] = true;
                    found = true;
                }
            }
            if (found) continue;
            TracePrintf("CUnitCoreNestData %d", __LINE__);
            char headText[8];
            std::snprintf(headText, sizeof headText, "%d", head + 1);
            // The hint names the nest to look in: "1" when CheckNestHeadType answers 1, else the
            // head's own number when CheckNestHeadType2 answers 0, else either nest.
            const char* hint = CheckNestHeadType(*module, 1) == 1   ? "1"
                               : CheckNestHeadType2(*module, head) == 0 ? headText
                                                                          : "1 or 2";
            const char* args[] = {nozzle, headText, hint};
            // With one nest position the message takes the nozzle name alone; otherwise the head
            // number and the hint go with it.
            PriReport(kHolderNozzleNotInNest, 0, machineType1 ? 1 : 3, args, status);
        }
    }
    return 1;
}

// Nest 1 serves the tool station: a nest unit with socket groups is not searched.
int U::CheckToolSetupNozzleInNest(ErrStatus* status) {
    const std::int16_t head = PriHeadType(0);
    // Runs only for a tool head in position 1, where the nozzles sit in the tools of the station
    // and not in holders.
    if (IgnoreRangeCheck() != 0 || !IsToolHead(head)) return 1;
    CUnitCoreToolStationSpecData* station = CUnitCoreToolStationSpecData::GetInstance(m_eOwnJobArea);
    CUnitCoreToolSetUpData* tools = CUnitCoreToolSetUpData::GetInstance(m_eOwnJobArea);
    std::uint16_t sockets = 0;
    ErrStatus own{0, 0};
    if (station == nullptr || tools == nullptr || !station->GetProgSocketTotal(0, &sockets, &own)) return 1;
    // Kept across all station sockets, so two tools with the same nozzle need two nest sockets;
    // with only one, the second tool's nozzle is reported.
    bool taken[kNestMaxSockets] = {};
    for (std::int16_t socket = 0; socket < static_cast<std::int16_t>(std::min<std::uint16_t>(sockets, kStationSockets));
         ++socket) {
        std::int16_t holderCount = 0;
        own = {0, 0};
        // A socket whose holder count cannot be read is skipped alone, while a nozzle read that
        // fails for a reason other than kNoNozzle ends the check.
        if (!tools->GetMaxHolderNum(0, socket, &holderCount, &own)) continue;
        for (std::int16_t k = 0; k < holderCount; ++k) {
            char nozzle[kNestNozzleNameSize] = {};
            if (!tools->GetProgNozzleNickname(0, socket, k, nozzle, &own)) {
                if (own.ErrCode == CUnitCoreToolSetUpData::kNoNozzle) {
                    own = {0, 0};
                    continue;
                }
                return 1;
            }
            nozzle[kNestNozzleNameSize - 1] = '\0';
            bool found = false;
            // A missing nest leaves found false, so each nozzle read from the tools is then
            // reported.
            if (m_pNest[0] == nullptr) {
                Trace("Non Nozzle Station Data");
            } else if (IsSocketGroupTop(0, 0) != 1) {
                for (std::int16_t s = 0; s < m_pNest[0]->SocketTotal && !found; ++s) {
                    const char* held = PriSocketNozzle(0, s);
                    if (taken[s] || held == nullptr || strcasecmp(held, nozzle) != 0 ||
                        !IsNozzleToolTypeMatch(head, GetToolTypeCode(m_pSockets[0][s].SocketToolType), nozzle, &own))
                        continue;
                    taken[s] = found = true;
                }
            }
            if (found) continue;
            TracePrintf("CUnitCoreNestData %d", __LINE__);
            // Shares its message with CheckHolderNozzleInNest; the head text stays empty and the
            // nest is always 1.
            const char* args[] = {nozzle, "", "1"};
            PriReport(kHolderNozzleNotInNest, 0, 3, args, status);
        }
    }
    return 1;
}

// --- Set-up nozzles --------------------------------------------------------------------------

int U::CheckNestNozzleAvail(ErrStatus* status) {
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    const std::int16_t positions = PriNestPositionsInUse();
    for (std::int16_t p = 0; p < positions; ++p) {
        if (m_pNest[p] == nullptr) continue;
        for (std::int16_t s = 0; s < m_pNest[p]->SocketTotal; ++s) {
            const char* nozzle = PriSocketNozzle(p, s);
            // Without nozzle data no name can be confirmed, so the first nozzle found in a socket
            // is reported as unknown.
            if (nozzle == nullptr || (spec != nullptr && spec->IsExistNozzleName(nozzle) == 1)) continue;
            const char* args[] = {nozzle};
            PriReport(kUnknownNestNozzle, 0, 1, args, status);
            // One unknown nozzle ends the check, so a module gets at most one such finding per
            // call.
            return 1;
        }
    }
    return 1;
}

// Judges each nozzle of nest 1 by its fitting head type, on modules with one nest position and the
// listed head types only. Unlike CheckNestNozzleAvail it goes on after a finding, so each unfit
// nozzle is reported.
int U::IsNozzleMatchForHeadType(ErrStatus* status) {
    const std::int16_t head = PriHeadType(0);
    if (PriNestPositionsInUse() != 1 || m_pNest[0] == nullptr || !In(head, {3, 4, 8, 11, 16, 17, 18})) return 1;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    CUnitCoreModuleData* module = CUnitCoreModuleData::GetInstance(m_eOwnJobArea);
    // Stays 0 when there is no module data, which leaves sharing off.
    std::int32_t share = 0;
    ErrStatus own{0, 0};
    if (module != nullptr) module->GetProgShareZURNozzles(&share, &own);
    for (std::int16_t s = 0; s < m_pNest[0]->SocketTotal; ++s) {
        const char* nozzle = PriSocketNozzle(0, s);
        if (nozzle == nullptr) continue;
        std::int32_t fitting = kUnknownFitting;
        // An unknown nozzle gets 17, which heads 4, 8, 16 and 17 accept, as they refuse only 16,
        // and which heads 3, 11 and 18 report.
        if (spec == nullptr || !spec->GetProgFittingHeadType(nozzle, &fitting, &own)) fitting = kUnknownFitting;
        // A ZURS head shares the 15.5 mm nozzles of the ZUR head when the module says so.
        const auto sharesZUR = [&] {
            std::int32_t length = 0;
            return share != 0 && spec != nullptr && spec->GetProgNozzleLength(nozzle, &length, &own) && length == 15500;
        };
        // The last case is left to heads 11 and 18 by the filter at the top. They take fitting
        // type 10, and type 1 only when sharesZUR agrees; the nozzle length is read only in that
        // case.
        const bool accepted = head == 3                  ? fitting == 1
                              : In(head, {4, 8, 16, 17}) ? fitting != 16
                                                         : fitting == 10 || (fitting == 1 && sharesZUR());
        if (accepted) continue;
        Trace("!!!!!IsNozzleMatchForHeadType");
        TracePrintf("HeadType, FitHeadType %d %d", head, fitting);
        char name[DISPLAY_NAME_MAX];
        GetHeadTypeName(static_cast<std::uint16_t>(head), name, sizeof name);
        const char* args[] = {name, nozzle};
        PriReport(kNozzleNotForHead, 0, 2, args, status);
    }
    return 1;
}

// --- Neighbouring holders --------------------------------------------------------------------

// The marks and the count are those of one head: a holder of head 1 is not reported again under
// head 2, and the count of exactly two holders is that of the head.
int U::CheckInterfereNeighbourHolder(ErrStatus* status) {
    // Sizes up the nozzles of each head first and judges them afterwards, because the width rule
    // needs the final count of nozzles on the head.
    if (IgnoreRangeCheck() != 0) return 1;
    CUnitCoreHolderSetUpData* holders = CUnitCoreHolderSetUpData::GetInstance(m_eOwnJobArea);
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    if (holders == nullptr || spec == nullptr) return 1;
    constexpr int kHolders = 24;
    for (std::int16_t head = 0; head < 2; ++head) {
        const std::int16_t type = PriHeadType(head);
        if (!In(type, {4, 16, 27, 8, 17})) continue;
        std::int32_t reach[kHolders] = {}, width[kHolders] = {};
        bool marked[kHolders] = {};
        int count = 0;
        // Capped at the size of the arrays above, which are indexed by holder.
        const int holderCount = std::min(GetHeadNozzleCount(type, 0), kHolders);
        for (std::int16_t k = 0; k < holderCount; ++k) {
            char nozzle[kNestNozzleNameSize] = {};
            ErrStatus own{0, 0};
            if (!holders->GetProgNozzleNickname(head, k, nozzle, &own)) {
                if (own.ErrCode == CUnitCoreHolderSetUpData::kNoNozzle) continue;
                return 1;
            }
            nozzle[kNestNozzleNameSize - 1] = '\0';
            double d = 0, x = 0, y = 0;
            std::int32_t kind = 0;
            // A nozzle without usable data keeps reach and width 0 and is not counted, so it
            // neither breaks a limit nor helps to make up the two nozzles of the width rule.
            if (spec->IsExistNozzleName(nozzle) != 1 || !spec->GetProgNzlDiameter(nozzle, &d, &x, &y, &own) ||
                !spec->GetNozzleType(nozzle, &kind, &own))
                continue;
            // A standard nozzle is round, so its diameter serves for both values. For others the
            // reach is the diagonal and the width the longer side: sides of 30 and 40 give 50 and
            // 40 before Um is applied.
            if (kind == kStandardNozzle) {
                reach[k] = width[k] = Um(d);
            } else {
                reach[k] = Um(std::sqrt(x * x + y * y));
                width[k] = std::max(Um(x), Um(y));
            }
            ++count;
        }
        if (type == 8 || type == 17) {
            // The limits belong to the first and second holder. A reach of 100000 marks the first
            // but not the second, whatever the other holders carry.
            const std::int32_t reachLimit[2] = {97000, 180000};
            for (int k = 0; k < 2 && k < holderCount; ++k) {
                if (reach[k] > reachLimit[k]) {
                    marked[k] = true;
                    TracePrintf("INTERFERE_NEIGHBOUR_HOLDER2 %d %d", k, reach[k]);
                }
                // The width counts only when exactly two nozzles were measured on the head; 36000
                // still passes.
                if (count == 2 && width[k] > 36000) {
                    marked[k] = true;
                    TracePrintf("INTERFERE_NEIGHBOUR_HOLDER %d %d", k, width[k]);
                }
            }
        }
        // Reporting from the marks gives a holder that breaks both limits a single finding.
        for (int k = 0; k < holderCount; ++k) {
            if (!marked[k]) continue;
            char text[16];
            std::snprintf(text, sizeof text, "%d", k + 1);
            const char* args[] = {text};
            PriReport(kNeighbourInterference, static_cast<std::uint32_t>(k + 1), 1, args, status);
        }
    }
    return 1;
}

// --- Nest 1 against the head and the nozzles -------------------------------------------------

int U::CheckNestNozzleDiameterLimit(ErrStatus* status) {
    // Applies to head type 13 in position 1 only. A nozzle whose diameter cannot be read is passed
    // over, not reported.
    if (PriHeadType(0) != 13 || m_pNest[0] == nullptr) return 1;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    for (std::int16_t s = 0; s < m_pNest[0]->SocketTotal; ++s) {
        const char* nozzle = PriSocketNozzle(0, s);
        double backlight = 0;
        ErrStatus own{0, 0};
        if (nozzle == nullptr || spec == nullptr || !spec->GetProgNzlDiameter(nozzle, &backlight, &own)) continue;
        // The limit itself is already too large: 23.9 passes and 24.0 is reported.
        if (backlight < 24.0) continue;
        const char* args[] = {nozzle};
        PriReport(kNozzleDiameterLimit, 0, 1, args, status);
    }
    return 1;
}

// Reports each nozzle in nest 1 that is a tool nozzle, without asking for the head type. Without
// nozzle data every nozzle held there is reported, since the kind falls back to kToolNozzle.
int U::CheckNestNozzleType(ErrStatus* status) {
    if (m_pNest[0] == nullptr) return 1;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    for (std::int16_t s = 0; s < m_pNest[0]->SocketTotal; ++s) {
        const char* nozzle = PriSocketNozzle(0, s);
        if (nozzle == nullptr) continue;
        std::int32_t kind = kToolNozzle;  // an unknown nozzle counts as a tool nozzle
        ErrStatus own{0, 0};
        // Set again because a failed read may have changed the value.
        if (spec == nullptr || !spec->GetNozzleType(nozzle, &kind, &own)) kind = kToolNozzle;
        if (kind != kToolNozzle) continue;
        char name[DISPLAY_NAME_MAX];
        GetNozzleTypeName(static_cast<std::uint16_t>(kToolNozzle), name, sizeof name);
        const char* args[] = {nozzle, name};
        PriReport(kToolNozzleInNest, 0, 2, args, status);
    }
    return 1;
}

// Compares two sources for each filled socket of nest 1: the tool type from the nozzle data and
// the one written in the socket record. Empty sockets are not compared.
int U::CheckNestSocketToolType(ErrStatus* status) {
    if (m_pNest[0] == nullptr) return 1;
    CUnitCoreNozzleSpecData* spec = CUnitCoreNozzleSpecData::GetInstance(m_eOwnJobArea);
    for (std::int16_t s = 0; s < m_pNest[0]->SocketTotal; ++s) {
        const char* nozzle = PriSocketNozzle(0, s);
        if (nozzle == nullptr) continue;
        std::int32_t type = kUnknownToolType;
        ErrStatus own{0, 0};
        if (spec == nullptr || !spec->GetProgToolType(nozzle, &type, &own)) type = kUnknownToolType;
        const char* socketType = m_pSockets[0][s].SocketToolType;
        // Both sides are codes here. An unknown nozzle agrees only with a socket whose text also
        // gives kUnknownToolType.
        if (type == GetToolTypeCode(socketType)) continue;
        char number[16], name[DISPLAY_NAME_MAX];
        std::snprintf(number, sizeof number, "%d", s + 1);
        GetToolTypeName(static_cast<std::uint16_t>(type), name, sizeof name);
        // The message shows the socket's type as its raw text and the nozzle's as a display name,
        // after the nest's number and nickname and the socket number counted from 1.
        const char* args[] = {"1", m_pNest[0]->NestNickname, number, socketType, name};
        PriReport(kSocketToolType, 0, 5, args, status);
    }
    return 1;
}
