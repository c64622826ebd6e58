#pragma once
// What the check engine asks of the production-program coordinators and the data units of each
// job area. The library's wiring (Library/LibraryWiring.h) installs their implementation with
// SetProgramServices(); there is no stand-in, so an engine that was never wired fails loudly
// instead of answering that every download succeeded.
#include "platform/ErrorInfo.h"

#include <cstdint>
#include <vector>

// A fiducial mark of a module in paired production, as the inter-module checks compare it.
struct InterModuleMark {
    std::int16_t boardNum;
    char ref[32];
    std::int32_t seqId;
    std::int16_t markClass;
    char type[4];
    double posX;
};

// What the inter-module checks read of a job area's loaded program.
struct InterModuleData {
    std::int32_t boardFlow = 0;
    std::int32_t paired = 0;
    double stopPosOffset = 0.0;   // panel stopping position offset for the pair
    double stopPosOffset2 = 0.0;
    std::int16_t moduleType = 0;
    std::int16_t revision = 0;
    double panelSizeX = 0.0;
    std::vector<InterModuleMark> marks;  // the mark records of type "F"
};

// The arguments of one lane's download (CCooProdProg::DownloadCurrentProg).
struct DownloadArgs {
    int mode;                 // 1
    const char* jobName;
    const char* revision;
    int side;
    int secondNameFlag;
    const char* name3;
    const char* name4;
    int flag;                 // 1
};

class IProgramServices {
public:
    virtual ~IProgramServices() = default;

    // Gets every per-area coordinator and unit facade of job areas 0 to 2, the machine-configuration
    // check and the trough designs (initialised); false when one of them is missing.
    virtual bool CreateAreaObjects() = 0;
    // Deletes what CreateAreaObjects made.
    virtual void DeleteAreaObjects() = 0;
    // Initialises the coordinator of the job area (selected side 0, cores bound to their pools).
    virtual void InitCoordinator(int area) = 0;

    // Hands the lane kind to the vision part-shape data that the download reads, as its job-access mode.
    virtual void SetVisionAccessMode(int laneKind) = 0;
    virtual void ClearCurrentProg(int area) = 0;
    virtual int DownloadCurrentProg(int area, const DownloadArgs& args, ERROR_INFO* status) = 0;
    virtual int IsProgLoaded(int area) = 0;

    // Getters of the loaded program of a job area (getter shape: 1, or 0 with the status set).
    virtual int GetProgTotalPlaceSeq(int area, std::uint16_t* count, ERROR_INFO* status) = 0;
    virtual int GetProgModuleType(int area, std::int16_t* type, ERROR_INFO* status) = 0;
    virtual int GetProgModuleCount(int area, std::int16_t* count, ERROR_INFO* status) = 0;
    virtual int GetProgBoardFlow(int area, std::int16_t* flow, ERROR_INFO* status) = 0;
    virtual int GetProgPairedModuleProduction(int area, std::int32_t* paired, ERROR_INFO* status) = 0;
    // The module and mark values of the inter-module checks; 0 when the module data cannot be read.
    virtual int GetInterModuleData(int area, InterModuleData* data, ERROR_INFO* status) = 0;

    // Getters of a module-data core (core index = job area x 2 + side).
    virtual int GetModuleModelCode(int core, std::int32_t* code) = 0;
    virtual int GetProgModuleRevision(int core, std::int16_t* revision, ERROR_INFO* status) = 0;
    virtual int GetProgConveyorType(int core, std::int16_t* type, ERROR_INFO* status) = 0;
};

// Installs the services in use (null: none).
void SetProgramServices(IProgramServices* services);
bool ProgramServicesWired();
// The services in use. Called before any are installed, it traces and prints the missing wiring
// and ends the process: the library was put together wrong.
IProgramServices& ProgramServices();
