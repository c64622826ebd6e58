#include "Engine/ProgramServices.h"

#include "Adapters/PlatformCalls.h"
#include "Settings/CUnitControlDataCheck.h"

namespace {

// A build without data units: every job area downloads nothing and holds no program.
class CNoDataUnits final : public IProgramServices {
public:
    bool CreateAreaObjects() override { return true; }
    void DeleteAreaObjects() override {}
    // The coordinator of each job area reads the control file when it is initialised.
    void InitCoordinator(int) override {
        if (CUnitControlDataCheck* control = CUnitControlDataCheck::GetInstance()) control->GetModeFromIniFile();
    }
    void ClearCurrentProg(int) override {}
    int DownloadCurrentProg(int area, const DownloadArgs&, ERROR_INFO*) override {
        TraceStrL1("DownloadCurrentProg NoDt", area);
        return 1;
    }
    int IsProgLoaded(int) override { return 0; }
    int GetProgTotalPlaceSeq(int, std::uint16_t* count, ERROR_INFO*) override { return Zero(count); }
    int GetProgModuleType(int, std::int16_t* type, ERROR_INFO*) override { return Zero(type); }
    int GetProgModuleCount(int, std::int16_t* count, ERROR_INFO*) override {
        *count = 1;
        return 1;
    }
    int GetProgBoardFlow(int, std::int16_t* flow, ERROR_INFO*) override { return Zero(flow); }
    int GetProgPairedModuleProduction(int, std::int32_t* paired, ERROR_INFO*) override { return Zero(paired); }
    int GetModuleModelCode(int, std::int32_t* code) override { return Zero(code); }
    int GetProgModuleRevision(int, std::int16_t* revision, ERROR_INFO*) override { return Zero(revision); }
    int GetProgConveyorType(int, std::int16_t* type, ERROR_INFO*) override { return Zero(type); }

private:
    template <class T>
    static int Zero(T* out) {
        *out = 0;
        return 1;
    }
};

CNoDataUnits g_noDataUnits;
IProgramServices* g_services = nullptr;

}  // namespace

void SetProgramServices(IProgramServices* services) { g_services = services; }

IProgramServices& ProgramServices() { return g_services != nullptr ? *g_services : g_noDataUnits; }
