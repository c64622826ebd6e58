#pragma once
// The download coordinator of one core index: the program-information record of the program
// loaded there and the per-job initialisation of every data unit of the index.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/CEntProgInfoData.h"

#include <cstdint>

class CCooCoreProdProg : public BCooProdProg {
public:
    static CCooCoreProdProg* GetInstance(int coreIndex);
    explicit CCooCoreProdProg(int coreIndex) : BCooProdProg("CCooCoreProdProg", coreIndex) {}

    // Takes the program-information record and initialises the loaders and every data unit of
    // the core index.
    void InitPerJob() override;

    // The download of one lane's job; no loaders are part of this build yet, so it loads nothing
    // and answers 0.
    int DownloadCurrentProg(std::int32_t ignored, const char* jobName, const char* revision, std::int16_t side,
                            std::int16_t groupFlag, const char* groupName, const char* modelName, std::int32_t retry,
                            ErrStatus* status);
    // Forgets the loaded program; answers 1.
    int ClearCurrentProg(std::int32_t ignored, ErrStatus* status, std::int32_t fullClear);
    // A block update needs a loaded program; none is loaded here, so it answers 0.
    int UpdateJobBlockData(const void* changedBlocks, std::int32_t word, ErrStatus* status);

    // 1 when the program-information record holds a job name.
    int HasCurrentProg() const;
    // The job name (at most 51 characters) or revision (at most 11); no job name: {0x2139, 0}, 0.
    int GetProgJobName(char* buffer, ErrStatus* status) const;
    int GetProgJobRevision(char* buffer, ErrStatus* status) const;
    // Flag 1 when a program is loaded; answers 1.
    int IsProgLoaded(std::int32_t* flag, ErrStatus* status) const;

private:
    int PriCopyInfo(const char* text, int size, char* buffer, ErrStatus* status) const;

    CEntCoreProgInfoData* m_pProgInfo = nullptr;
};
