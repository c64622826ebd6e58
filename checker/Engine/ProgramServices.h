#pragma once
// What the check engine asks of the production-program coordinators and the data units of each
// job area. The coordinator and unit layers install their implementation with
// SetProgramServices(); until they do, a build without data units answers as a job area whose
// download loads nothing: every download succeeds, no program is loaded, every count is 0, the
// module type is 0 and the line has one module.
#include "platform/ErrorInfo.h"

#include <cstdint>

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

    virtual void ClearCurrentProg(int area) = 0;
    virtual int DownloadCurrentProg(int area, const DownloadArgs& args, ERROR_INFO* status) = 0;
    virtual int IsProgLoaded(int area) = 0;

    // Getters of the loaded program of a job area (getter shape: 1, or 0 with the status set).
    virtual int GetProgTotalPlaceSeq(int area, std::uint16_t* count, ERROR_INFO* status) = 0;
    virtual int GetProgModuleType(int area, std::int16_t* type, ERROR_INFO* status) = 0;
    virtual int GetProgModuleCount(int area, std::int16_t* count, ERROR_INFO* status) = 0;
    virtual int GetProgBoardFlow(int area, std::int16_t* flow, ERROR_INFO* status) = 0;
    virtual int GetProgPairedModuleProduction(int area, std::int32_t* paired, ERROR_INFO* status) = 0;

    // Getters of a module-data core (core index = job area x 2 + side).
    virtual int GetModuleModelCode(int core, std::int32_t* code) = 0;
    virtual int GetProgModuleRevision(int core, std::int16_t* revision, ERROR_INFO* status) = 0;
    virtual int GetProgConveyorType(int core, std::int16_t* type, ERROR_INFO* status) = 0;
};

// The services in use; null restores those of a build without data units.
void SetProgramServices(IProgramServices* services);
IProgramServices& ProgramServices();
