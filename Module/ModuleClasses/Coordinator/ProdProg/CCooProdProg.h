#pragma once
// The production-program coordinator of one job area, through which the check engine drives a
// run: it selects the side of the area (always 0), hands it to every facade of the area and
// forwards the download, the clear and the program queries to the selected core.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CEntProgInfoData.h"

#include <cstdint>

class CCooProdProg : public BCooProdProg {
public:
    // The coordinator of a job area; an area outside the job-area list traces "JobArea is
    // indefinite!", reports the internal fault 0xEB000B (sub-code kFault2101) and answers null.
    static CCooProdProg* GetInstance(int area);
    static void DeleteInstance(int area);
    explicit CCooProdProg(int area) : BCooProdProg("CCooProdProg", area) {}

    // Selected side 0, the selected core initialised, the side handed to every facade of the area.
    void InitPerJob() override;
    virtual int HasCurrentProg();
    // Refused with the scenario code 0x8637 (check code kept) while a download or update runs.
    virtual int UpdateJobBlockData(const JobChangedBlock* changedBlocks, std::int32_t word, ErrStatus* status);

    int DownloadCurrentProg(std::int32_t ignored, const char* jobName, const char* revision, std::uint16_t side,
                            std::uint16_t groupFlag, const char* groupName, const char* modelName, std::int32_t retry,
                            ErrStatus* status);
    int ClearCurrentProg(std::int32_t ignored, ErrStatus* status, std::int32_t fullClear);
    int GetProgJobName(char* buffer, ErrStatus* status);
    int GetProgJobRevision(char* buffer, ErrStatus* status);
    int IsProgLoaded(std::int32_t* flag, ErrStatus* status);

    std::int16_t GetSelectedSide() const { return m_pProgInfo != nullptr ? m_pProgInfo->m_sSelectedSide : 0; }
    bool IsBusy() const { return m_lBusy != 0; }

private:
    CCooCoreProdProg* SelectedCore() const;
    void PriSetSideToFacades() const;

    std::int32_t m_lBusy = 0;
    CEntProgInfoData* m_pProgInfo = nullptr;
};
