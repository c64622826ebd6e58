/*
 * Compares the auto-tool stations of job areas 0 and 1, first by station nickname and then socket
 * by socket by tool name. The check applies only when both areas have an auto-tool head. Each
 * difference is reported at once and the status cleared, so the outcome reaches the caller through
 * *result, while the answer 0 means that a station query failed. SetJobArea must come before
 * CheckAutoTool, because the sockets to compare are taken from that area's station.
 */
#include "ModuleClasses/Coordinator/ProdProg/CAutoToolAreaCheck.h"

#include "Engine/CDataCheckEngine.h"
#include "JobArea/CJobAreaManager.h"
#include "MemoryAllocator/CDRamAlloc.h"
#include "MessageCodes.gen.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooProdProg.h"
#include "ModuleClasses/Unit/ProdProg/Module/CUnitModuleData.h"
#include "ModuleClasses/Unit/ProdProg/ToolStation/CUnitToolStationData.h"
#include "platform/Trace.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kToolNameText = 36;
constexpr int kSocketTypeText = 24;

bool IsAutoToolHead(std::int16_t headType) { return headType == 20 || headType == 25; }

// Without module data the type stays 0, which is no auto-tool head, so the check ends with nothing
// to do. Errors of the query stay in the scratch status.
std::int16_t HeadTypeOf(int area) {
    std::int16_t type = 0;
    ErrStatus scratch{0, 0};
    if (CUnitModuleData* module = CUnitModuleData::GetInstance(area)) module->GetProgHeadType(0, &type, &scratch);
    return type;
}

}  // namespace

CAutoToolAreaCheck* CAutoToolAreaCheck::GetInstance() {
    static CAutoToolAreaCheck* instance = nullptr;
    // The pointer stays null when the allocation fails, so the next call tries again.
    if (instance == nullptr) {
        instance = PoolNew<CAutoToolAreaCheck>(CDRamAlloc::GetInstance());
        if (instance == nullptr) ReportInternalError(ERR_SPEC_ALLOC, 0, "", "GetInstance", REPORT_EXCEPTION, __LINE__);
    }
    return instance;
}

int CAutoToolAreaCheck::CheckAutoTool(std::int32_t* result, ErrStatus* status) {
    if (!IsAutoToolHead(HeadTypeOf(0)) || !IsAutoToolHead(HeadTypeOf(1))) return 1;

    // Zero-filled because the comparison below takes all 36 bytes, also those behind a name's end.
    // An area without a loaded program is skipped and keeps its empty name.
    char nickname[kJobAreas][kToolNameText] = {};
    const CJobAreaManager* areas = CJobAreaManager::GetInstance();
    for (int i = 0; areas != nullptr && i < areas->GetAreaCount(); ++i) {
        const int area = areas->GetArea(i);
        std::int32_t loaded = 0;
        CCooProdProg* prog = CCooProdProg::GetInstance(area);
        if (prog == nullptr || !prog->IsProgLoaded(&loaded, status) || loaded == 0) continue;
        CUnitToolStationSpecData* station = CUnitToolStationSpecData::GetInstance(area);
        if (station == nullptr || !station->GetProgToolStationNickname(0, nickname[area], status)) return 0;
        nickname[area][kToolNameText - 1] = '\0';
    }

    CDataCheckEngine* engine = CDataCheckEngine::GetInstance();
    if (std::memcmp(nickname[0], nickname[1], kToolNameText) != 0) {
        TraceStrL2("AutoToolStation Diff", 0, 0);
        SetScenarioErr(kScn8574, 0, status);
        if (result != nullptr) *result = 0;
        if (engine != nullptr) engine->ReportError(status, 2, {nickname[0], nickname[1]});
        if (status != nullptr) *status = {0, 0};
    }
    // The sockets are compared only while *result is not 0, so the caller must set it beforehand;
    // after a nickname difference the tools are not looked at. From here on result is not null.
    if (result == nullptr || *result == 0) return 1;

    CUnitToolStationSpecData* station = CUnitToolStationSpecData::GetInstance(m_lJobArea);
    std::uint16_t sockets = 0;
    if (station == nullptr || !station->GetProgSocketTotal(0, &sockets, status)) return 0;
    CUnitModuleData* module0 = CUnitModuleData::GetInstance(0);
    CUnitModuleData* module1 = CUnitModuleData::GetInstance(1);
    for (std::int16_t j = 0; j < static_cast<std::int16_t>(sockets); ++j) {
        char type[kSocketTypeText] = {};
        ErrStatus scratch{0, 0};
        station->GetProgSocketType(0, j, type, &scratch);
        // The length takes in the terminator, so only exactly "Tool" passes and "Tool2" does not.
        // A type left empty by its query is skipped as well.
        if (std::strncmp(type, "Tool", sizeof type) != 0) {
            Trace("AutoTool SocketType No Tool");
            continue;
        }
        char tool[2][kToolNameText] = {};
        if (module0 != nullptr) module0->GetProgToolName1(j, tool[0], &scratch);
        if (module1 != nullptr) module1->GetProgToolName1(j, tool[1], &scratch);
        tool[0][kToolNameText - 1] = tool[1][kToolNameText - 1] = '\0';
        if (std::strcmp(tool[0], tool[1]) == 0) continue;
        TraceStrL3("AutoTool Diff", 0, 0, j);
        // Sockets count from 0 here but from 1 in the report: index 2 gives sub-code 3 and the
        // text "3". The loop goes on, so each differing socket gets its own report.
        SetScenarioErr(kScn8575, static_cast<std::uint32_t>(j + 1), status);
        *result = 0;
        char socket[12];
        std::snprintf(socket, sizeof socket, "%d", j + 1);
        // The selector counts the texts filled: with 4 the builders would drop lane 2's tool.
        if (engine != nullptr) engine->ReportError(status, 5, {"1", socket, tool[0], socket, tool[1]});
        if (status != nullptr) *status = {0, 0};
    }
    return 1;
}
