#pragma once
// The download coordinator of one core index: turns one job of the host into the loaded
// production program of its job area. It checks the download parameters, records the program
// information, empties the program area, opens the job (with its retries), drives the
// machine-configuration, part-data and sequence loaders, closes the job and runs the checks that
// decide whether the program is kept.
#include "ModuleClasses/Coordinator/ProdProg/BCooProdProg.h"
#include "ModuleClasses/Coordinator/ProdProg/BJobDownloadObject.h"
#include "ModuleClasses/Coordinator/ProdProg/CEntProgInfoData.h"

#include <cstdint>

class CCooCoreCreMachineConfig;
class CCooCoreCrePartData;
class CCooMachineConfigCheck;
class CCooCoreCreSeqData;
class CPrgAlloc;
class CUnitCoreModuleData;
class CUnitCoreNozzleSpecData;

class CCooCoreProdProg : public BCooProdProg, public BJobDownloadObject {
public:
    static constexpr std::uint32_t kProdProgMark = 0x8637;  // added above the check code of a failed download

    static CCooCoreProdProg* GetInstance(int coreIndex);
    explicit CCooCoreProdProg(int coreIndex) : BCooProdProg("CCooCoreProdProg", coreIndex) {}

    // Initialises every data unit and loader of the core index and binds them.
    void InitPerJob() override;

    // The download of one lane's job: 1 loaded (or the module passed through), 0 failed (the
    // run ends). The first word is ignored; the engine passes 1 as the retry flag.
    int DownloadCurrentProg(std::int32_t ignored, const char* jobName, const char* revision, std::uint16_t side,
                            std::uint16_t groupFlag, const char* groupName, const char* modelName, std::int32_t retry,
                            ErrStatus* status);
    // Forgets the loaded program (with fullClear 1 also its program information) and empties the
    // program area.
    int ClearCurrentProg(std::int32_t ignored, ErrStatus* status, std::int32_t fullClear);
    // A block update needs the update road, which this build does not carry: answers 0.
    int UpdateJobBlockData(const void* changedBlocks, std::int32_t word, ErrStatus* status);

    // 1 when the program-information record holds a job name.
    int HasCurrentProg() const;
    // The job name (at most 51 characters) or revision (at most 11); no job name: {0x2139, 0}, 0.
    int GetProgJobName(char* buffer, ErrStatus* status) const;
    int GetProgJobRevision(char* buffer, ErrStatus* status) const;
    // Side and machine model name of the program in the record; no job name: {0x2139, 0}, 0.
    int GetCurrentProgSide(std::int16_t* side, ErrStatus* status) const;
    int GetProgModelName(char* buffer, ErrStatus* status) const;
    // Flag := the download-completed flag; answers 1.
    int IsProgLoaded(std::int32_t* flag, ErrStatus* status) const;
    std::int32_t GetFullLoadFlag() const { return m_lFullLoad; }

    // BJobDownloadObject
    int GetJobArea() const override;
    std::int32_t IsDownloadCompleted() const override { return m_lDownloadCompleted; }
    std::int32_t GetMaxDataCheckResult() const override { return m_lMaxDataCheckResult; }
    int RunMachineConfigCheck(ErrStatus* status) override;
    void SetDataCheckResult(std::int32_t result) override;

    int PriMachineConfigCheck(std::int32_t* result, ErrStatus* status);

private:
    int PriDownloadParamCheck(const char* jobName, const char* revision, std::uint16_t side, std::uint16_t groupFlag,
                              const char* groupName, const char* modelName, ErrStatus* status);
    void PriSetProgInfo(const char* jobName, const char* revision, std::uint16_t side, std::uint16_t groupFlag,
                        const char* groupName, const char* modelName);
    int PriClearPrgArea(ErrStatus* status);
    void PriClearMyCrntPrgData(std::int32_t fullClear);
    int PriPrgDwnLd(const char* jobName, const char* revision, std::uint16_t side, std::uint16_t groupFlag,
                    const char* groupName, const char* modelName, std::int32_t retry, ErrStatus* status);
    int PriOpenJob(const char* jobName, const char* revision, std::uint16_t groupFlag, const char* groupName,
                   std::int32_t retry, std::uint32_t* job, ErrStatus* status);
    int PriPrgDwnLd2(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriPrgDwnLd4(std::uint32_t job, ErrStatus* status);
    int DataCheck(ErrStatus* status);
    int InstructMachineConfigCheck(std::int32_t retry, std::int32_t* accepted, std::int32_t* result,
                                   ErrStatus* status);
    void PriAddProdProgMark(ErrStatus* status) const;
    int PriCopyInfo(const char* text, int size, char* buffer, ErrStatus* status) const;

    CPrgAlloc* m_pPrgAlloc = nullptr;
    CCooCoreCreMachineConfig* m_pMachineConfig = nullptr;
    CCooCoreCrePartData* m_pPartData = nullptr;
    CCooCoreCreSeqData* m_pSeqData = nullptr;
    CEntCoreProgInfoData* m_pProgInfo = nullptr;
    CUnitCoreNozzleSpecData* m_pNozzleSpec = nullptr;
    CUnitCoreModuleData* m_pModule = nullptr;
    CCooMachineConfigCheck* m_pMachineConfigCheck = nullptr;
    std::int32_t m_lDownloadCompleted = 0;
    std::int32_t m_lFullLoad = 1;
    std::int32_t m_lMaxDataCheckResult = 0;
};
