#pragma once
// The check engine's surroundings in a test program that holds the checker's code: an interface
// object bound to the test host (test_host.h), and data units whose answers the test sets.
#include "Engine/ProgramServices.h"
#include "Interface/BDataCheckIF.h"
#include "test_host.h"

#include "Engine/CDataCheckEngine.h"

#include <functional>
#include <map>
#include <vector>

namespace testengine {

// The interface object: the test host's entries, texts from the test program's string table.
class InterfaceObject : public BDataCheckIF {
public:
    InterfaceObject() {
        SetGetApi(&testhost::GetApi);
        BindHostEntries();
    }
    std::int32_t Initialize() override { return 1; }
    std::int32_t Terminate() override { return 0; }
    void GetVersion(char*) override {}
    void DisplayWarning2(std::int32_t, std::int32_t) override {}
    void DisplayWarning(std::int32_t) override {}
    void CountVisionError() override { ++visionErrors; }
    int visionErrors = 0;
};

// Data units whose answers the test sets; every download runs `onDownload`.
class Units : public IProgramServices {
public:
    std::int16_t moduleCount = 1;
    std::int16_t moduleType = 0;
    std::int16_t boardFlow = 0;
    std::int32_t paired = 0;
    std::function<int(int area)> onDownload = [](int) { return 1; };
    // Per module number: the inter-module values and the placement sequences (0 when not given).
    std::map<int, InterModuleData> modules;
    std::map<int, std::uint16_t> placeSeq;
    std::vector<int> downloads;  // job areas in order

    bool CreateAreaObjects() override { return true; }
    void DeleteAreaObjects() override {}
    void InitCoordinator(int) override {}
    void ClearCurrentProg(int) override {}
    void SetVisionAccessMode(int) override {}
    int DownloadCurrentProg(int area, const DownloadArgs&, ERROR_INFO*) override {
        downloads.push_back(area);
        return onDownload(area);
    }
    int IsProgLoaded(int) override { return 0; }
    int GetProgTotalPlaceSeq(int, std::uint16_t* c, ERROR_INFO*) override {
        const auto it = placeSeq.find(CurrentModule());
        return *c = it != placeSeq.end() ? it->second : 0, 1;
    }
    int GetProgModuleType(int, std::int16_t* t, ERROR_INFO*) override { return *t = moduleType, 1; }
    int GetProgModuleCount(int, std::int16_t* c, ERROR_INFO*) override { return *c = moduleCount, 1; }
    int GetProgBoardFlow(int, std::int16_t* f, ERROR_INFO*) override { return *f = boardFlow, 1; }
    int GetProgPairedModuleProduction(int, std::int32_t* p, ERROR_INFO*) override { return *p = paired, 1; }
    int GetInterModuleData(int, InterModuleData* d, ERROR_INFO*) override {
        const auto it = modules.find(CurrentModule());
        *d = it != modules.end() ? it->second : InterModuleData{};
        return 1;
    }
    int GetModuleModelCode(int, std::int32_t* c) override { return *c = 0, 1; }
    int GetProgModuleRevision(int, std::int16_t* r, ERROR_INFO*) override { return *r = 0, 1; }
    int GetProgConveyorType(int, std::int16_t* t, ERROR_INFO*) override { return *t = 0, 1; }

private:
    static int CurrentModule() {
        const CDataCheckEngine* engine = CDataCheckEngine::Existing();
        return engine != nullptr ? engine->GetCurModuleNumber() : 0;
    }
};

}  // namespace testengine
