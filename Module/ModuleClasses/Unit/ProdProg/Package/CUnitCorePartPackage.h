#pragma once
// Packages of the job: one record per package, named by the part numbers that use it and loaded
// from its PACKAGE block (sections GENERIC.INFORMATION, GENERIC.PROCESS and GENERIC.TRAYINF),
// then checked against the module's tray feeders, tape feeders, tray units, tray remover and mark
// camera. One core per core index (job area x 2 + side). Names are registered without regard to
// case; a name keeps the spelling it was first registered under.
//
// Item findings are reported with the package name and the item text and loading goes on; a
// setter answers 0 only without records ({kFault5A01, 0}). Getters answer 1 with the value, or 0: no
// records {kFault5A02, 0}, an index outside the records {kFault5A03, 0}, a null output or status the
// internal fault 0xEB0001.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/Package/PackageRecord.h"

#include <cstdint>

class CUnitCorePartPackage : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5A05;
    static constexpr std::uint32_t kUnitCode = kFault5A01;  // no records, bad index, bad name
    static constexpr std::uint32_t kNoData = kFault5A02;
    static constexpr std::uint32_t kIndexRange = kFault5A03;
    static constexpr std::uint32_t kNoMemory = kFault5A04;
    static constexpr std::uint32_t kMissingInformation = kMsg5A06;
    static constexpr std::uint32_t kMissingProcess = kMsg5A07;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePartPackage* GetInstance(int coreIndex);

    explicit CUnitCorePartPackage(int coreIndex)
        : BUnitCore("CUnitCorePartPackage", kErrBase, kUnitCode, coreIndex) {}

    // --- Records and loading -------------------------------------------------------------------
    // Forgets the records before the next download (the program pool is emptied as a whole).
    void ClearInsideData();
    // Takes `count` initialised records from the program pool (none for a count of 0 or less).
    // 0: {kFault5A04, 0}, no records.
    int AllocatePartPackage(std::int16_t count, ErrStatus* status);
    // The record of the name (a free record takes a new name); no index while there are no
    // records. 0 with {kFault5A01, 0} for an empty name or when every record holds another name.
    int SetPartPackName(const char* name, std::int16_t* index, ErrStatus* status);
    // Renames record n (63 characters kept). 0 with {kFault5A01, 0} for an index outside the records.
    int PartPackageNameOverwrite(std::int16_t n, const char* name, ErrStatus* status);
    // Loads the three sections of package n from the local data of its PACKAGE block (local data
    // 0: nothing read), then checks it against the tray feeders and tape feeders of the module.
    // 0 for an index outside the records {kFault5A01, 0}, a setter without records or a failed
    // getter of another unit.
    int SetPartPackDt(std::uint32_t localData, std::int16_t n, ErrStatus* status);
    // Copies record `from` whole onto record `to`; 0 with {kFault5A01, 0} for an index outside.
    int ExchangePartPackageData(std::int16_t from, std::int16_t to, ErrStatus* status);
    // Resets record n to its initial values; 0 with {kFault5A01, 0} for an index outside.
    int ClearPartPackageData(std::int16_t n, ErrStatus* status);
    // 1 and the first record whose name equals the text in its first 64 characters (letter case
    // counts), else 0 with the output untouched.
    int SrchPartPackageIdx(const char* name, std::int16_t* index) const;
    // 1 when record n (an index below the record count) holds a mark on the package.
    int IsExistMarkOnTray(std::int16_t n) const;
    std::int16_t RecordCount() const { return m_sPackageCount; }

    // --- Getters (n, out, status) --------------------------------------------------------------
    int GetProgPackageName(std::int16_t n, char* value, ErrStatus* status);  // 64 bytes
    int GetProgPackType(std::int16_t n, char* value, ErrStatus* status);     // 24 bytes
    // The leading number of the tape width text ("8mm": 8; empty: 0).
    int GetProgTapeWidth(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgFeedPitch(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgIndexingSpeed(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTrayStackPartQty(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTrayLength(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTrayWidth(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTrayColumnPitch(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTrayRowPitch(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTrayThickness(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTapeCavityPitchX(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTapeCavityPitchY(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTray1stPickupPosX(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTray1stPickupPosY(std::int16_t n, double* value, ErrStatus* status);
    int GetProgPkgBulkCaseType(std::int16_t n, char* value, ErrStatus* status);  // 36 bytes
    // Name of mark m (0 to 3) on the package, 32 bytes; an m outside is {kFault5A03, 0}.
    int GetProgOnTrayMarkName(std::int16_t n, std::int16_t m, char* value, ErrStatus* status);
    int GetProgTrayType(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgDoPairParts(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgAssignFeederIndexingSettings(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgUseWaferMap(std::int16_t n, std::int32_t* value, ErrStatus* status);  // die-pickup builds
    int GetProgDoTrayCollisionCheck(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgNumberOfSlotsOccupied(std::int16_t n, std::int16_t* value, ErrStatus* status);
    // The cavity map as 128 rows of 128 characters (value holds kTrayInfoSize x kTrayInfoSize):
    // every character "1", then the first 64 characters of rows 0 to 63 from the record.
    int GetProgTrayInfo(std::int16_t n, char (*value)[kTrayInfoSize], ErrStatus* status);
    int GetProgTroughType(std::int16_t n, char* value, ErrStatus* status);  // design name, 7 bytes
    // In Feeder/PackageTrayFeeders.cpp (they read the feeders):
    // The tray quantities as the machine uses them: the record's, unless a tray feeder of the
    // module holds the package with the strip-tape adapter (then 1 column and the rows that fit
    // the tray width). 0 also when a getter of the feeder, module or part-number unit fails.
    int GetProgTrayColumnQty(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTrayRowQty(std::int16_t n, std::int16_t* value, ErrStatus* status);

    // The records, for the tests.
    const PackageRecord* Records() const { return m_pRecords; }

    // --- Item setters (rows of PackageItems.cpp; most rows name the shared setter) ---------------
    // Tray type: 0, 2, 4, 6 or 7; 2 stored as 0.
    int PriSetTrayType(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Blank cavity of pair parts: 1, and the item only while pair parts are done.
    int PriSetBlankCavityOfPairParts(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Trough type 1 to 7 with its design name; refused with the four texts of kMsg5A5D.
    int PriSetTroughType(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // The marks on a tray package: a heading line, then 2 to 4 lines "no,name,x,y".
    int PriSetMarkOnTrayInfo(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Row tests: the record's packaging type is none of the row's (note); a dump-pickup Z row of a
    // tray type without dump.
    bool PriOtherPackType(const UnitRow& row, const ItemRead& read) const;
    bool PriNoDumpTray(const UnitRow& row, const ItemRead& read) const;

    // --- Checks against the module ----------------------------------------------------------
    // Each reports its findings and answers 1; 0 when a getter of another unit failed (its status).
    // The tray feeders of the module that hold package n: the packaging type (kMsg5A2D), the tray
    // size by adapter (kMsg5A2E, kMsg5A2F) and its thickness (kMsg5A30); run by SetPartPackDt (in
    // Feeder/PackageTrayFeeders.cpp: it reads the feeders).
    int PriCheckTraySizeForTrayFeeder(std::int16_t n, ErrStatus* status);
    // An Emboss or Paper package with its own feeder indexing: its feed pitch against its tape
    // width (kMsg5A38); run by SetPartPackDt.
    int PriCheckFeederWidthPitchForTapeFeeder(std::int16_t n, ErrStatus* status);
    // On the check floor, Check/ProdProg/Package/PackageTrayUnitChecks.cpp:
    // Every package against the tray units of the module that hold it: packaging type (kMsg5A39),
    // KZ slot size (kMsg5A33), thickness by head (kMsg5A31), pickup height (kMsg5A27) and the sizes of
    // JEDEC and other trays (kMsg5A25, kMsg5A26, kMsg5A28, kMsg5A29, kMsg5A2A); the first finding ends the
    // check of a package.
    int CheckTraySizeForTrayUnit(ErrStatus* status);
    // On the check floor, Check/ProdProg/Package/PackageTrayQuantityChecks.cpp:
    // The column and row quantities of the tray packages against their pitches and sizes
    // (kMsg5A22, kMsg5A23, kMsg5A24); each part stops at its first finding; off with IgnoreRangeCheck.
    int CheckTrayColumnRowQty(ErrStatus* status);
    // The size of every dump tray (tray types 0, 2, 6) against the tray remover (kMsg5A2C).
    int CheckDumpTraySize(ErrStatus* status);
    // The dump pickup position of the dump trays on the tray units against the movement range
    // of the tray remover (kMsg5A2B); a package with both positions 0 first gets the default.
    int CheckTrayDumpPickupPosXY(ErrStatus* status);
    // On the check floor, Check/ProdProg/Package/PackageMarkChecks.cpp:
    // The marks on tray package n at tray direction 0 to 3 against the head (kMsg5A5B), the stage
    // (kMsg5A5C), their names (kMsg5A44, kMsg5A45) and positions (kMsg5A43). n is a package index; an
    // index outside the records answers 0 with {kFault5A03, 0} (no records: {kFault5A02, 0}).
    int CheckTrayMarkPosition(std::int16_t n, std::int16_t direction, ErrStatus* status);

private:
    // The feeders' side of the package (Feeder/PackageTrayFeeders.cpp), which the checks of the
    // check floor share: feeder i as a tray feeder of package n (used 0: another feeder or package).
    struct TrayFeederUse {
        bool used = false;
        std::int32_t feederId = 0;
        std::int16_t partNum = 0;
        std::int16_t slotKind = 5;
        std::int32_t adapter = 6;
        std::uint32_t slotCode = 0;  // the SubErrCode of the tray-feeder findings
    };
    int PriGetUsedTrayFeeder(std::int16_t i, std::int16_t n, TrayFeederUse* use, ErrStatus* status);
    // The part-number and package index of feeder i (-1 when it has no part number).
    int PriFeederPackage(std::int16_t i, std::int16_t* partNum, std::int16_t* package, ErrStatus* status) const;
    int PriShapeTrayPickOffsetZ(std::int16_t partNum, double* offset, ErrStatus* status) const;
    int PriCheckTraySizeForVRA(std::int16_t n, ErrStatus* status);
    int PriCheckVRAKZSetTraySize(std::int16_t stage, std::int32_t unit, std::int32_t feederId, double first,
                                 double second, bool* accepted, ErrStatus* status);
    int PriIsOkTrayColumnQty(ErrStatus* status);
    int PriIsOkTrayRowQty(ErrStatus* status);
    int PriReport(const char* func, std::uint32_t code, std::uint32_t sub, int count, const char* const* args,
                  ErrStatus* status) const;
    int PriSetInfoData(std::uint32_t localData, std::int16_t n, ErrStatus* status);
    int PriSetProcData(std::uint32_t localData, std::int16_t n, ErrStatus* status);
    int PriSetTrayinfData(std::uint32_t localData, std::int16_t n, ErrStatus* status);
    void PriSetTrayInfo(std::int16_t n, const char* text, ErrStatus* status);
    void PriFillMatrixTray(PackageRecord& r);
    int ChkParam(const char* func, std::int16_t n, ErrStatus* status) const;
    // ChkParam and the output pointer.
    int PriGetterParam(const char* func, std::int16_t n, const void* value, ErrStatus* status) const;
    bool PriIsPackType(std::int16_t n, const char* type) const;
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    std::uint32_t PriNoRecordCode() const override { return kUnitCode; }
    // Stores the value at the row's field (its size decides the width; doubles by kind).
    void PriStore(const UnitRow& row, std::int32_t record, double value) const;
    // The package name in the reports of the shared setter's rows.
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    // A finding of the row with the package name and the text; kind 2 or 3. 1.
    int PriFinding(const UnitRow& row, int kind, std::int32_t record, const char* text, ErrStatus* status) const;

    PackageRecord* m_pRecords = nullptr;
    std::int16_t m_sPackageCount = 0;
};

// The item tables of the PACKAGE.GENERIC sections, each ended by a row of id 0.
struct PackageRows {
    static const UnitRow kInformation[];  // PACKAGE.GENERIC.INFORMATION
    static const UnitRow kProcess[];      // PACKAGE.GENERIC.PROCESS
};
