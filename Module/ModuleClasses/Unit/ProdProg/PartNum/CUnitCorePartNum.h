#pragma once
// Part numbers of the job: one record per part number, loaded from its PARTNO block (sections
// PROPERTY, INFORMATION and TVR), linked to its shape and package records and completed by the
// vision import. One core per core index (job area x 2 + side). Names are registered and looked
// up without regard to case; a name keeps the spelling it was first registered under.
//
// Item findings are reported with the part-number name and the item text and loading goes on.
// Getters answer 1 with the value, or 0: no records {kFault5802, 0}, an index outside the records
// {kFault5803, 0}, a null output or status the internal fault 0xEB0001.
#include "MessageCodes.gen.h"
#include "ModuleClasses/Unit/ProdProg/Framework/BUnitCore.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/PartNumRecord.h"

#include <cstdint>

class CUnitCorePartNum : public BUnitCore {
public:
    static constexpr std::uint32_t kErrBase = kMsg5805;
    static constexpr std::uint32_t kUnitCode = kFault5801;  // no records, bad index, bad name, item without setter
    static constexpr std::uint32_t kNoData = kFault5802;
    static constexpr std::uint32_t kIndexRange = kFault5803;
    static constexpr std::uint32_t kNoMemory = kFault5804;
    static constexpr std::uint32_t kMissingProperty = kMsg5806;
    static constexpr std::uint32_t kMissingInformation = kMsg5807;
    static constexpr std::uint32_t kNoName = kFault5823;

    // The core of the index, made on first use in the object pool.
    static CUnitCorePartNum* GetInstance(int coreIndex);

    explicit CUnitCorePartNum(int coreIndex) : BUnitCore("CUnitCorePartNum", kErrBase, kUnitCode, coreIndex) {}

    // --- Records and loading -------------------------------------------------------------------
    // Takes `count` records from the program pool (none for a count of 0 or less). 0: {kFault5804, 0}.
    int AllocPartNumMono(std::int16_t count, ErrStatus* status);
    // The record of the name (a free record takes a new name); no index while there are no
    // records. 0 with {kFault5801, 0} for an empty name or when every record holds another name.
    int SetPartNumName(const char* name, std::int16_t* index, ErrStatus* status);
    // Loads PARTNO.PROPERTY, PARTNO.INFORMATION and PARTNO.TVR of record n from the part number's
    // local data. 0 for an index outside the records or a setter that finds no records.
    int SetPartNumData(std::int16_t n, std::uint32_t localData, ErrStatus* status);
    // Drops the records of the loaded program, releasing their vision objects.
    void ClearVaObject();
    // Clears the records before the next download (the vision objects are released).
    void ClearInsideData() { ClearVaObject(); }
    // Counts the distinct shape and package names of the records.
    int CalculationPartNum(ErrStatus* status);
    int ReCalculationPartShape(ErrStatus* status);
    int ReCalculationPartPackage(ErrStatus* status);

    // --- Look-ups and links --------------------------------------------------------------------
    // 1 and the first record of the name (any case), else 0.
    int GetPartNumIdxByName(const char* name, std::int16_t* index) const;
    // As GetPartNumIdxByName over the first 64 characters; an empty name is {kFault5823, 0}.
    int SrchPartNumIdx(const char* name, std::int16_t* index, ErrStatus* status) const;
    int SetProgPartShapeIdx(std::int16_t n, std::int16_t index, ErrStatus* status);
    int SetProgPartPackageIdx(std::int16_t n, std::int16_t index, ErrStatus* status);
    // The builds up to release 0121 (PartNumTraySize.cpp): raises each part's maximum length and
    // width to the pitches its package holds it in, exchanged for a part turned by 90 or 270
    // degrees. 0 with {kFault5801, 0} when a getter fails.
    int CheckTraySize(ErrStatus* status);

    // --- Getters (n, out, status) --------------------------------------------------------------
    int GetProgTotalPartNum(std::uint16_t* value, ErrStatus* status);
    int GetProgTotalPartShape(std::uint16_t* value, ErrStatus* status);
    int GetProgTotalPartPackage(std::uint16_t* value, ErrStatus* status);
    // Texts into a caller buffer of 64 characters (the bottom 2D code: 256).
    int GetProgPartNum(std::int16_t n, char* value, ErrStatus* status);
    int GetProgShapName(std::int16_t n, char* value, ErrStatus* status);
    int GetProgPackageName(std::int16_t n, char* value, ErrStatus* status);
    int GetProgBarcodeLabel(std::int16_t n, char* value, ErrStatus* status);
    int GetProgBottom2DCode(std::int16_t n, char* value, ErrStatus* status);
    int GetProgPolarized(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgDirection(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgUpsideDownCheck(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgSeparateAndReject(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgLCRCheck(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgLCRCheckType(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgLCRCheckNominalValue(std::int16_t n, double* value, ErrStatus* status);
    int GetProgLCRCheckNominalValueUnit(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgLCRCheckFrequency(std::int16_t n, double* value, ErrStatus* status);
    int GetProgLCRCheckFrequencyUnit(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgLCRCheckElectrodeType(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgUseFeederTypeM(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgPartShapeIdx(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgPartPackageIdx(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgMaxLength(std::int16_t n, double* value, ErrStatus* status);
    int GetProgMaxWidth(std::int16_t n, double* value, ErrStatus* status);
    int GetProgVAShutterSpeed(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgVALighting(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgVA2ndLighting(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetPinCheckLighting(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgVAPartSizeXY(std::int16_t n, std::int32_t* x, std::int32_t* y, ErrStatus* status);
    // Twice the half diagonal, mm.
    int GetProgVAPartDiagonal(std::int16_t n, double* value, ErrStatus* status);
    // 1 for the stored code 1 or 3, 2 for 2 or 4, else 0.
    int GetProgVADirCheckAcqTimes(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgVABottom2DCheckLighting(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgVAMultiImageFlag(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgImageDivisionFlag(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgVASRImageMode(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int Get3DCoplaNarrowLeadMode(std::int16_t n, std::int32_t* value, ErrStatus* status);
    // The lead-centre offset of the 3D coplanarity measurement (X, Y in 1/1000 mm).
    int Get3DCoplaLeadCenterOffset1(std::int16_t n, double* x, double* y, ErrStatus* status);
    int GetProgVaPartDataID(std::int16_t n, std::int16_t i, std::int32_t* value, ErrStatus* status);
    int GetProgVaPartDataID_OnTheFly(std::int16_t n, std::int16_t stage, std::int32_t* value, ErrStatus* status);
    // Without the index test: the caller passes an index below the record count.
    int GetProgSkewCheck(std::int16_t n, std::int32_t* value, ErrStatus* status);

    // TVR getters.
    int GetProgUseTVRStand(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTVRDataToUse(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTvrPickUpUsing(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgTvrDevicePickupCompensation(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgTvrPlaceUsing(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgTvrRecogPosX(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTvrRecogPosY(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTvrShutterSpeed(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTvrLightingColor(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTvrLightingPattern(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTvrExistTempateName(std::int16_t n, std::int16_t name, std::int32_t* value, ErrStatus* status);
    int GetProgTvrChkDir(std::int16_t n, std::int32_t* value, ErrStatus* status);
    int GetProgTvrChkDirPosX(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTvrChkDirPosY(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTvrChkDirShutterSpeed(std::int16_t n, double* value, ErrStatus* status);
    int GetProgTvrChkDirLightingColor(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTvrChkDirLightingPattern(std::int16_t n, std::int16_t* value, ErrStatus* status);
    int GetProgTvrChkDirExistTempName(std::int16_t n, std::int16_t name, std::int32_t* value, ErrStatus* status);

    // TVR check of the part number's own template names (data to use 1): without any name set,
    // kMsg5860 (top view) or kMsg5861 (direction mark) is reported with the part-number name. 1, or 0
    // when the record cannot be read.
    int CheckTVRPickup_TemplateName(std::int16_t n, ErrStatus* status);
    int CheckTVRChkDir_TemplateName(std::int16_t n, ErrStatus* status);
    // TVR pick-up with device pickup compensation from a package other than "Paper" or "Emboss"
    // (kMsg583F, SubErrCode the data source); 0 on a data source other than 0 and 1
    // (Check/ProdProg/PartNum/PartNumTvrChecks.cpp).
    int CheckTVRPickup_PackagingType(std::int16_t n, ErrStatus* status);
    // A shutter speed above 130 for the pick-up (kMsg5854) or the direction check (kMsg5855), unless
    // the lighting pattern is the low-angle light (4); SubErrCode the data source. Answers 1.
    int CheckTVRPickup_ShutterSpeed(std::int16_t n, ErrStatus* status);
    int CheckTVRChkDir_ShutterSpeed(std::int16_t n, ErrStatus* status);

    // --- Consistency checks of the data check (Check/ProdProg/PartNum/PartNumChecks.cpp, PartNumLcrChecks.cpp) --
    // Each reports its findings with the texts of its code, clears the status and answers 1; 0
    // only where said (which ends the data check). Shape and package values through the
    // record's shape and package index.

    // Shapes that dump into the pickup tray (3): a package that is no tray, kMsg580E; a dump tray
    // (tray type 0, 2, 6) that no feeder at unit position 15 or 16 holds, kMsg580F. Every record is
    // checked. 0 with {kFault5801, 0} when a shape or package value cannot be read.
    int IsOKPartDumpPosition(ErrStatus* status);
    // The part numbers of used feeders that are separated when rejected, against the module's
    // separated reject box: no box kMsg581B, a shape that does not dump into the box kMsg581D, more
    // distinct part numbers than the box holds kMsg581C (the walk ends at the first).
    int CheckSeparatedRejectBox(ErrStatus* status);
    // Stacked tray parts (stack quantity above 1) higher than 2.5 mm together: kMsg582E for the
    // first. Off with SpecialSpec9 (index 8). 0 for a null status.
    int IsOkTrayStackPartHeight(ErrStatus* status);
    // A tray thicker than 32 mm with parts of 25.4 mm or less: kMsg5816 for the first. 0 for a null
    // status.
    int CheckKZTrayThicknessByUnder1inch(ErrStatus* status);
    // LCR parts against the module's LCR unit: without a unit a part larger than 6 mm (kMsg582D,
    // the first); with one, the sides and the height of every LCR part (kMsg5822).
    int CheckLCRPartsSize(ErrStatus* status);
    // The packaging of the LCR parts of used feeders: Paper or Emboss, else kMsg5A41 (the first).
    // 0 with {kFault5801, 0} when a package value cannot be read.
    int CheckLCRPartsPackType(ErrStatus* status);
    // The measurement value (kMsg582F) and frequency (kMsg5863) of every LCR part.
    int CheckLCRParts(ErrStatus* status);
    int CheckLCRMeasurementRange(std::int16_t n, ErrStatus* status);
    int CheckLCRFrequencyRange(std::int16_t n, ErrStatus* status);
    // The slot text of the first used feeder holding the part number (exact name); 0 and an
    // empty text when none does.
    int GetPartNumSlotText(const char* partNum, char* text, ErrStatus* status);
    // A soft pick mode with the pressure sensor on: kMsgB014.
    int CheckSoftPickWithPresSensor(std::int16_t n, ErrStatus* status);
    // A soft place mode with a place pressure: kMsgB017. 0 when the shape index cannot be read.
    int CheckSoftPlaceWithPlacePressure(std::int16_t n, ErrStatus* status);
    // The shape's pickup offsets within half the vision part size: kMsg583E, sub-code 0 for X and 1
    // for Y.
    int CheckVAPartSizeWithShape(std::int16_t n, ErrStatus* status);

    // --- Wafer parts (Check/ProdProg/PartNum/PartNumWaferChecks.cpp; builds with die pickup) ---------
    // Records whose package has exactly the packaging type "Wafer"; each reports the first that
    // fails and answers 1.
    // "Custom" vision process pattern without the wafer map: kMsg5811. 0 with {kFault5801, 0} when the
    // packaging type, the pattern or the wafer-map flag cannot be read.
    int CheckWaferMapUse(ErrStatus* status);
    // A flipped die without shuttle: kLine5814.
    int CheckWaferFlipShuttle(ErrStatus* status);
    // The die thickness (shape height): above 1 mm when flipped kMsg5813; above 4 mm with the
    // shuttle in use kMsg5812 ("Auto" uses it only when both sides exceed 5 mm).
    int CheckWaferDieThickness(ErrStatus* status);

    // --- Vision import (n, value(s), status): 0 with {kFault5801, 0} for an index outside the records --
    int SetProgVaPartDataID(std::int16_t n, std::int16_t i, std::int32_t id, ErrStatus* status);
    int SetProgVaPartDataID_OnTheFly(std::int16_t n, std::int16_t stage, std::int32_t id, ErrStatus* status);
    int SetProgVa3DCoplaID(std::int16_t n, std::int32_t id, ErrStatus* status);
    int SetProgVaMarkDataID(std::int16_t n, std::int32_t id, ErrStatus* status);
    int SetProgVaTvrPickDataID(std::int16_t n, std::int32_t id, ErrStatus* status);
    int SetProgVaTvrDirDataID(std::int16_t n, std::int32_t id, ErrStatus* status);
    int SetProgVaTvrPickDataIDPD(std::int16_t n, std::int16_t image, std::int32_t id, ErrStatus* status);
    int SetProgVaTvrDirDataIDPD(std::int16_t n, std::int16_t image, std::int32_t id, ErrStatus* status);
    int SetProgMaxSize(std::int16_t n, double length, double width, ErrStatus* status);
    int SetProgVAShutterSpeed(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVAParamA(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVAParamB(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVALighting(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVA2ndLighting(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetPinCheckLighting(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVAPartHeight(std::int16_t n, double value, ErrStatus* status);
    int SetProgVAPartSize(std::int16_t n, std::int32_t x, std::int32_t y, double halfDiagonal, ErrStatus* status);
    int SetProgVADirCheckAcqTimes(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgImageDivisionFlag(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVAMultiImageFlag(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVASRImageMode(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVAOfcParamA(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVAOfcParamB(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVAOfcParamC(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProgVABottom2DCheckLighting(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProg3DCoplaValue(std::int16_t n, std::int32_t value, ErrStatus* status);
    int Set3DCoplaNarrowLeadMode(std::int16_t n, std::int32_t value, ErrStatus* status);
    int SetProg3DCoplaXY(std::int16_t n, double x, double y, ErrStatus* status);
    int Set3DCoplaLeadCenterOffset(std::int16_t n, double x, double y, ErrStatus* status);
    // Zero the part-data and on-the-fly camera IDs of record n (the first releases them).
    void ClearVaCameraID(std::int16_t n);
    void ClearVaPartDataID(std::int16_t n);

    // The records, for the tests.
    const PartNumRecord* Records() const { return m_pRecords; }
    // The shape and package index of record n as GetProgPartShapeIdx and GetProgPartPackageIdx
    // answer them when they succeed; null (nothing traced) where the getters would fail.
    const PartNumRecord* LinkRecord(std::int16_t n) const {
        return m_pRecords != nullptr && n >= 0 && n < m_sPartNumCount ? &m_pRecords[n] : nullptr;
    }

    // --- Item setters (rows of PartNumItems.cpp and PartNumTvr.cpp) ----------------------------
    // SHAPE and PACKAGE: traced with the row's note, 1 to 60 characters.
    int PriSetPnName(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // USERFIELD1: traces its note and text, then kept as given.
    int PriSetPnText(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Items accepted by their first character (min to max as digits); the whole text is stored.
    int PriSetPnFirstChar(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // As the first-character items, but a refused type stores 0 and is reported by its first character.
    int PriSetLCRCheckElectrodeType(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // Trough lead brightness and scan areas: reported with "Part Data :", the value and the range
    // formed from the row's limits; the scan areas kept in micrometres.
    int PriSetPnTrough(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    // TVR scan areas (reported with the area's number, also as sub-code) and template names
    // (checked for the characters a name may hold).
    int PriSetTvrScanArea(const UnitRow& row, const ItemRead& read, ErrStatus* status);
    int PriSetTvrTemplateName(const UnitRow& row, const ItemRead& read, ErrStatus* status);

private:
    int PriSetPrtNumProp(std::uint32_t localData, std::int16_t n, ErrStatus* status);
    int PriSetPrtNumInfo(std::uint32_t localData, std::int16_t n, ErrStatus* status);
    int PriSetPrtNumTvr(std::uint32_t localData, std::int16_t n, ErrStatus* status);
    int PriCheckTemplateNames(const char* func, std::int16_t n, bool directionMark, ErrStatus* status);
    void PriCountupPartShape();
    void PriCountupPartPackage();
    int ChkParam(const char* func, std::int16_t n, ErrStatus* status) const;
    // The shutter-speed check of the pick-up or, with `directionCheck`, the direction check.
    int PriCheckTvrShutterSpeed(std::int16_t n, bool directionCheck, ErrStatus* status);
    // The record n for a vision setter; null with {kFault5801, 0} for an index outside the records.
    PartNumRecord* PriVaRecord(std::int16_t n, ErrStatus* status) const;
    void* PriRowRecord(std::uint8_t area, std::int32_t record) const override;
    // The part number; "Part Number : <name>" for the TVR rows (Args::RecordNote).
    const char* PriRecordName(const UnitRow& row, std::int32_t record) const override;
    // Stores the value at the row's field (its size decides the width; doubles by kind).
    void PriStore(const UnitRow& row, std::int32_t record, double value) const;
    // A finding of the row with the part-number name and the texts given; kind 2 or 3. 1.
    int PriFinding(const UnitRow& row, int kind, std::int32_t record, const char* text, ErrStatus* status) const;

    PartNumRecord* m_pRecords = nullptr;
    mutable char m_szRecordLabel[16 + kPartNameSize] = {};
    std::int16_t m_sPartNumCount = 0;
    std::int16_t m_sTotalPartShape = 0;
    std::int16_t m_sTotalPartPackage = 0;
};

// The item tables of the PARTNO sections, each ended by a row of id 0.
struct PartNumRows {
    static const UnitRow kProperty[];     // PARTNO.PROPERTY
    static const UnitRow kInformation[];  // PARTNO.INFORMATION
    static const UnitRow kTvr[];          // PARTNO.TVR
};
