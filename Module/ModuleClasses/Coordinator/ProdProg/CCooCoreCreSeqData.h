#pragma once
// The sequence loader of one core index: the place-order table's PLACEMENT lines and the
// placement sequences of the module, its glue, inspection and solder-inspection sequences (each
// filtered by the module's number), the duplicated-sequence verdict, then the marks, backup pins,
// the marks' use flags and reference-mark arrangement, the Mark blocks and the mark groups. The
// module's records are found through the model's coordinate sections ("COORDINATE.TOP.<model>.
// GLUE" and so on), which share their record ids with the side's common sections.
#include "ModuleClasses/Coordinator/ProdProg/BlockAccess.h"
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreLoaders.h"

#include "legacy/Release/ReleaseProfile.h"

#include <cstdint>
#include <functional>
#include <span>

class CUnitCoreBackupPinSeq;
class CUnitCoreBoardData;
class CUnitCoreGlueSeq;
class CUnitCoreInspectionSeq;
class CUnitCoreSolderInspectionSeq;
class CUnitCoreTmpMark;
class CUnitCoreMarkGroupSeq;
class CUnitCoreMarkSeq;
class CUnitCoreModuleData;
class CUnitCorePlaceOrderTable;
class CUnitCorePlaceSeq;
struct SeqKindRow;

class CCooCoreCreSeqData : public TCooCoreLoader<CCooCoreCreSeqData> {
public:
    static constexpr const char* kClassName = "CCooCoreCreSeqData";
    using TCooCoreLoader::TCooCoreLoader;
    // Binds the unit cores of the index.
    void InitPerJob() override;

    // 1 loaded, 0 failed (the download fails); the first word is not used.
    int CreateSeqData(std::int16_t ignored, std::uint32_t job, std::uint16_t side, const char* modelName,
                      ErrStatus* status);
    void ClearSeqData();

    // Counts the records of a Coordinate section that feeders of `module` place (feeder ids from
    // module x 10000 + 1001 to + 2999) and keeps their filter. Kind 0: the model's PLACEMENT
    // order; 1 and 2: the side's PLACEMENT records (2 with data type 8, for the partner module);
    // 3: PLACEMENTOPTION. 0 with the job-access status when the count fails.
    int PriCountRefList(std::uint32_t job, std::uint16_t side, const char* modelName, int kind, std::int32_t module,
                        std::uint32_t* filter, std::int32_t* count, ErrStatus* status);
    // Counts the model's order records of a sequence kind (1 glue, 2 inspection, 3 solder
    // inspection) whose ModuleNumber is the module being checked.
    int ReadCoordinateBlockFiltered(std::uint32_t job, std::uint16_t side, const char* modelName, int kind,
                                    std::uint32_t* filter, std::int32_t* count, ErrStatus* status);

private:
    // The job-access codes of one filtered read: missing block or local data, failed read, failed
    // local data, failed close.
    struct FilteredCodes {
        std::uint32_t absent, read, local, close;
    };
    using Loader = std::function<int(std::uint32_t localData)>;
    // Reads the block of the filter, makes its local data, runs the loader and closes the data. A
    // failed read or local data is reported and answers 1 (with `withoutData` the loader then runs
    // on no data); the loader failing, or a failed close while a code is held, answers 0.
    int PriReadFiltered(const char* func, std::uint32_t job, std::uint32_t filter, const FilteredCodes& codes,
                        bool withoutData, const Loader& loader, ErrStatus* status);
    // A failed count or connect: 193 or 97 gives `absent` (sub-code 0), any other status `code` with
    // the job status as sub-code; reported.
    void PriReportCount(const char* func, const char* call, std::uint32_t line, std::uint32_t absent,
                        std::uint32_t code, ErrStatus* status);
    void PriFreeFilter(const char* func, std::uint32_t job, std::uint32_t filter, std::int32_t dataType,
                       std::uint32_t code, ErrStatus* status);

    // One step of a step list: the label traced when it fails, and the builds that run it (null:
    // all). PriRunSteps runs the steps of the build in order; 0 at the first that fails.
    struct SeqStep {
        const char* label;
        int (*run)(CCooCoreCreSeqData& c, std::uint32_t job, std::uint16_t side, const char* modelName,
                   ErrStatus* status);
        bool wox::ReleaseProfile::*build = nullptr;
    };
    int PriRunSteps(std::span<const SeqStep> steps, std::uint32_t job, std::uint16_t side, const char* modelName,
                    ErrStatus* status);

    // Placement.
    int PriOdrTblAddDt(int area, std::uint32_t job, std::uint16_t side, const char* modelName, std::uint16_t total,
                       ErrStatus* status);
    void PriCompareSeqNum(std::int32_t count, std::uint16_t total, ErrStatus* status);
    int PriPlaceSeq(std::uint32_t job, std::uint16_t side, const char* modelName, std::uint16_t total,
                    ErrStatus* status);
    int PriGetSeqDt(std::uint32_t job, std::uint16_t side, const char* modelName, int kind, ErrStatus* status);
    int PriCheckSeqSkip(ErrStatus* status);
    // Glue, inspection and solder inspection: one road, the kind's row tells them apart.
    int PriCreateFilteredSeq(const SeqKindRow& kind, std::uint32_t job, std::uint16_t side, const char* modelName,
                             std::int32_t* count, ErrStatus* status);
    int PriFilteredSeqFromOrder(const SeqKindRow& kind, std::uint32_t job, std::uint16_t side, std::uint32_t filter,
                                std::int32_t count, ErrStatus* status);
    int PriSeqOrder(const SeqKindRow& kind, std::uint32_t local, std::int32_t count, ErrStatus* status);
    int PriSeqLines(const SeqKindRow& kind, std::uint32_t local, ErrStatus* status);
    int PriIsSpecifyHead(const std::int16_t* heads, bool* fitted, ErrStatus* status);
    int PriCheckDuplicateSeq(std::int32_t n, std::int32_t g, std::int32_t i, std::int32_t s, ErrStatus* status);

    // Marks, mark groups and backup pins.
    int PriMarkSeq(std::uint32_t job, std::uint16_t side, const char* modelName, int anySeq, std::int32_t paired,
                   ErrStatus* status);
    int PriMarkGroupSeq(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriLabelPlaceFlg(ErrStatus* status);
    // One Coordinate block of the side through a unit's loader; absent without a finding unless
    // `missing` is given.
    int PriReadCoordinate(const char* func, std::uint32_t job, const char* section, std::uint32_t missing,
                          std::uint32_t read, std::uint32_t local, std::uint32_t close, const BlockLoader& loader,
                          ErrStatus* status);
    int PriDupMarkSeqAndOrderData(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriGetMarkUseMode(int anySeq, std::int32_t paired);
    int PriBackupPinSeq(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    // The side's backup pins: the automatic pins built, or the pins given checked.
    int PriBackupPinData(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    // The plain reads of the side's mark sequences: with their order data, then the MARK lines.
    int PriMarkSeqAndOrderData(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriSetMarkSeqData(std::uint32_t job, std::uint16_t side, ErrStatus* status);
    // The short road of an area without sequences (builds of releases 0230_US to 0440 and 0470
    // to 0510): the side's marks read, its local marks counted and the mark sequence emptied.
    int GetLMarkSeqNum(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    // Whether CreateSeqData takes that road for an area without placement, glue or inspection
    // sequences (nor solder-inspection sequences, from release 0340_US on).
    bool PriNoSeqShortRoad(std::int32_t n, std::int32_t g, std::int32_t i, std::int32_t s, std::uint32_t kind,
                           std::int32_t paired) const;
    int PriSetUseFlag(std::uint32_t job, std::uint16_t side, const char* modelName, int mode, ErrStatus* status);
    int PriSetUseFlagByPair(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    // The step above for a unit of marks: whether all its marks are used, and its pass over the
    // partner's placements.
    int PriSetUseFlagByPairOf(std::uint32_t job, std::uint16_t side, const char* modelName,
                              const std::function<int()>& allUsed, const Loader& byPair, ErrStatus* status);
    // The builds with temporary marks: the side's marks into the temporary-mark unit, their use
    // flags and insert orders (PriTmpMarkSeq); 0 ends the sequence data.
    int PriTmpMarkSeq(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriTmpMarkSeq2(std::uint32_t job, std::uint16_t side, ErrStatus* status);
    int PriSetMrkDt(std::uint32_t job, std::uint32_t filter, ErrStatus* status);
    int PriTmpMarkSeq3(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriSetOdrDt(std::uint32_t job, std::uint16_t side, const char* modelName, ErrStatus* status);
    int PriRefMrkIndex(ErrStatus* status);
    // The arrangement of one record's reference marks: 0 when a mark's position cannot be had,
    // else 1, `passed` telling whether the marks can correct a position (no report).
    int PriAllSeqFMarkArrangeCheck(const std::uint16_t (&marks)[4], ErrStatus* status, bool* passed);
    int PriCheckFMarkArrange(ErrStatus* status);
    // The marks of the mark sequence whose type is one of `types`: F/f/Y (fiducial-like, at
    // least three reference marks) or N/n (at least two).
    int PriCheckMarkTypeArrange(const char* types, int minimum, ErrStatus* status);
    int PriSetMarkBlocks(std::uint32_t job, int mode, ErrStatus* status);

    // The units the loader fills and reads.
    CUnitCoreModuleData* m_pModule = nullptr;
    CUnitCoreBoardData* m_pBoard = nullptr;
    CUnitCoreMarkSeq* m_pMarks = nullptr;
    CUnitCorePlaceOrderTable* m_pOrder = nullptr;
    CUnitCoreGlueSeq* m_pGlue = nullptr;
    CUnitCoreInspectionSeq* m_pInspection = nullptr;
    CUnitCoreSolderInspectionSeq* m_pSolder = nullptr;
    CUnitCorePlaceSeq* m_pPlaces = nullptr;
    CUnitCoreBackupPinSeq* m_pPins = nullptr;
    CUnitCoreTmpMark* m_pTmpMarks = nullptr;
    CUnitCoreMarkGroupSeq* m_pMarkGroups = nullptr;
};
