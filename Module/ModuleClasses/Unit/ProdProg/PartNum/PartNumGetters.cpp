// The getters of the part-number records, the look-ups by name, the links to the shape and
// package records and the setters of the vision import.
#include "Common/TextHelpers.h"
#include "ModuleClasses/Unit/ProdProg/Framework/UnitTrace.h"
#include "ModuleClasses/Unit/ProdProg/PartNum/CUnitCorePartNum.h"
#include "platform/NumericHelpers.h"
#include "platform/Trace.h"

#include <cstring>

// Gate of the record getters: only after a non-zero answer may they index m_pRecords[n]. The two
// template-name getters also write *status afterwards without a test of their own, so they depend
// on a null status being refused here.
int CUnitCorePartNum::ChkParam(const char* func, std::int16_t n, ErrStatus* status) const {
    return ChkRecordParam(func, m_pRecords, n, m_sPartNumCount, kNoData, kIndexRange, status);
}

// A getter of one record: the parameter check, the output check, then the value.
#define WOX_PN_GETTER(Name, Type, expr)                                                   \
    int CUnitCorePartNum::Name(std::int16_t n, Type* value, ErrStatus* status) {          \
        if (!ChkParam(#Name, n, status)) return 0;                                        \
        if (value == nullptr) {                                                           \
            ReportNullError(kUnitCode, ClassName(), #Name, __LINE__);                     \
            return 0;                                                                     \
        }                                                                                 \
        const PartNumRecord& r = m_pRecords[n];                                           \
        *value = (expr);                                                                  \
        return 1;                                                                         \
    }
// Copies the whole field, including the bytes after the text, so the caller's buffer must be at
// least as large as the field whatever the length of the name. The size comes from sizeof on the
// member, which works only while the member is an array. __LINE__ expands to the line where the
// macro is used, so each generated getter reports its own line.
#define WOX_PN_TEXT(Name, field)                                                          \
    int CUnitCorePartNum::Name(std::int16_t n, char* value, ErrStatus* status) {          \
        if (!ChkParam(#Name, n, status)) return 0;                                        \
        if (value == nullptr) {                                                           \
            ReportNullError(kUnitCode, ClassName(), #Name, __LINE__);                     \
            return 0;                                                                     \
        }                                                                                 \
        std::memcpy(value, m_pRecords[n].field, sizeof m_pRecords[n].field);              \
        return 1;                                                                         \
    }

// Each row generates one method, and in WOX_PN_GETTER the last argument may use r, the checked
// record. Most rows hand out the field as stored, but some derive the answer: a stored half
// diagonal of 2.5 gives a diagonal of 5.0, and the acquisition code 3 gives 1, 4 gives 2 and 5
// gives 0.
WOX_PN_TEXT(GetProgPartNum, partNum)
WOX_PN_TEXT(GetProgShapName, shapeName)
WOX_PN_TEXT(GetProgPackageName, packageName)
WOX_PN_TEXT(GetProgBarcodeLabel, barcodeLabel)
WOX_PN_TEXT(GetProgBottom2DCode, bottom2DCode)
WOX_PN_GETTER(GetProgPolarized, std::int16_t, r.polarized)
WOX_PN_GETTER(GetProgDirection, std::int16_t, r.direction)
WOX_PN_GETTER(GetProgUpsideDownCheck, std::int32_t, r.upsideDownCheck)
WOX_PN_GETTER(GetProgSeparateAndReject, std::int16_t, r.separateAndReject)
WOX_PN_GETTER(GetProgLCRCheck, std::int16_t, r.lcrCheck)
WOX_PN_GETTER(GetProgLCRCheckType, std::int16_t, r.lcrCheckType)
WOX_PN_GETTER(GetProgLCRCheckNominalValue, double, r.lcrNominalValue)
WOX_PN_GETTER(GetProgLCRCheckNominalValueUnit, std::int16_t, r.lcrNominalValueUnit)
WOX_PN_GETTER(GetProgLCRCheckFrequency, double, r.lcrFrequency)
WOX_PN_GETTER(GetProgLCRCheckFrequencyUnit, std::int16_t, r.lcrFrequencyUnit)
WOX_PN_GETTER(GetProgLCRCheckElectrodeType, std::int16_t, r.lcrElectrodeType)
WOX_PN_GETTER(GetProgUseFeederTypeM, std::int16_t, r.useFeederTypeM)
WOX_PN_GETTER(GetProgPartShapeIdx, std::int16_t, r.shapeIndex)
WOX_PN_GETTER(GetProgPartPackageIdx, std::int16_t, r.packageIndex)
WOX_PN_GETTER(GetProgMaxLength, double, r.maxLength)
WOX_PN_GETTER(GetProgMaxWidth, double, r.maxWidth)
WOX_PN_GETTER(GetProgVAShutterSpeed, std::int32_t, r.vaShutterSpeed)
WOX_PN_GETTER(GetProgVALighting, std::int32_t, r.vaLighting)
WOX_PN_GETTER(GetProgVA2ndLighting, std::int32_t, r.va2ndLighting)
WOX_PN_GETTER(GetPinCheckLighting, std::int32_t, r.pinCheckLighting)
WOX_PN_GETTER(GetProgVAPartDiagonal, double, r.vaHalfDiagonal * 2.0)
WOX_PN_GETTER(GetProgVADirCheckAcqTimes, std::int32_t,
              r.vaDirCheckAcqCode == 1 || r.vaDirCheckAcqCode == 3   ? 1
              : r.vaDirCheckAcqCode == 2 || r.vaDirCheckAcqCode == 4 ? 2
                                                                     : 0)
WOX_PN_GETTER(GetProgVABottom2DCheckLighting, std::int32_t, r.vaBottom2DCheckLighting)
WOX_PN_GETTER(GetProgVAMultiImageFlag, std::int32_t, r.multiImageFlag)
WOX_PN_GETTER(GetProgImageDivisionFlag, std::int32_t, r.imageDivisionFlag)
WOX_PN_GETTER(GetProgVASRImageMode, std::int32_t, r.srImageMode)
WOX_PN_GETTER(Get3DCoplaNarrowLeadMode, std::int32_t, r.copla3DNarrowLeadMode)

int CUnitCorePartNum::Get3DCoplaLeadCenterOffset1(std::int16_t n, double* x, double* y, ErrStatus* status) {
    // The same n is checked twice, once under the name of each offset value, so the second check
    // differs only in the name it is given.
    if (!ChkParam("Get3DCoplaLeadCenterOffset1", n, status) || !ChkParam("Get3DCoplaLeadCenterOffset2", n, status))
        return 0;
    // Both outputs are tested before either is written, so a call that fails leaves x and y as
    // they were.
    if (x == nullptr || y == nullptr) {
        ReportNullError(kUnitCode, ClassName(), "Get3DCoplaLeadCenterOffset1", __LINE__);
        return 0;
    }
    *x = m_pRecords[n].copla3DLeadOffsetX;
    *y = m_pRecords[n].copla3DLeadOffsetY;
    return 1;
}
// The TVR positions pass through UmToMm and the shutter speeds are divided by 1000, so callers
// never see the stored scale: a stored speed of 12500 is answered as 12.5. The divisor is written
// 1000.0 so that the fraction survives even for an integer field.
WOX_PN_GETTER(GetProgUseTVRStand, std::int16_t, r.useTvrStand)
WOX_PN_GETTER(GetProgTVRDataToUse, std::int16_t, r.tvrDataToUse)
WOX_PN_GETTER(GetProgTvrPickUpUsing, std::int32_t, r.tvrPickUpUsing)
WOX_PN_GETTER(GetProgTvrDevicePickupCompensation, std::int32_t, r.tvrPickupCompensation)
WOX_PN_GETTER(GetProgTvrPlaceUsing, std::int32_t, r.tvrPlaceUsing)
WOX_PN_GETTER(GetProgTvrRecogPosX, double, UmToMm(r.tvrRecogPosX))
WOX_PN_GETTER(GetProgTvrRecogPosY, double, UmToMm(r.tvrRecogPosY))
WOX_PN_GETTER(GetProgTvrShutterSpeed, double, r.tvrShutterSpeed / 1000.0)
WOX_PN_GETTER(GetProgTvrLightingColor, std::int16_t, r.tvrLightingColor)
WOX_PN_GETTER(GetProgTvrLightingPattern, std::int16_t, r.tvrLightingPattern)
WOX_PN_GETTER(GetProgTvrChkDir, std::int32_t, r.tvrChkDir)
WOX_PN_GETTER(GetProgTvrChkDirPosX, double, UmToMm(r.tvrChkDirPosX))
WOX_PN_GETTER(GetProgTvrChkDirPosY, double, UmToMm(r.tvrChkDirPosY))
WOX_PN_GETTER(GetProgTvrChkDirShutterSpeed, double, r.tvrChkDirShutterSpeed / 1000.0)
WOX_PN_GETTER(GetProgTvrChkDirLightingColor, std::int16_t, r.tvrChkDirLightingColor)
WOX_PN_GETTER(GetProgTvrChkDirLightingPattern, std::int16_t, r.tvrChkDirLightingPattern)

#undef WOX_PN_GETTER
#undef WOX_PN_TEXT

namespace {
// The output check for getters that the macros do not cover. It takes a plain address, so it
// serves value and status pointers alike. The line reported is the one in this helper, which
// leaves the function name as the only clue to the caller.
int CheckedOut(const CUnitCorePartNum& u, const void* out, const char* func) {
    if (out != nullptr) return 1;
    ReportNullError(CUnitCorePartNum::kUnitCode, u.ClassName(), func, __LINE__);
    return 0;
}
}  // namespace

int CUnitCorePartNum::GetProgVAPartSizeXY(std::int16_t n, std::int32_t* x, std::int32_t* y, ErrStatus* status) {
    // The suffix (x) or (y) in the name shows which half of the call failed. Both halves are
    // checked before the first write, so a null y also leaves *x untouched.
    if (!ChkParam("GetProgVAPartSizeXY(x)", n, status) || !CheckedOut(*this, x, "GetProgVAPartSizeXY(x)")) return 0;
    if (!ChkParam("GetProgVAPartSizeXY(y)", n, status) || !CheckedOut(*this, y, "GetProgVAPartSizeXY(y)")) return 0;
    *x = m_pRecords[n].vaPartSizeX;
    *y = m_pRecords[n].vaPartSizeY;
    return 1;
}

// Any i other than 0 reads the second ID: 1, 5 and -1 all give vaPartDataId[1]. The array is
// therefore never read out of bounds, but a wrong i is not reported. The matching setter is
// stricter and refuses everything except 0 and 1.
int CUnitCorePartNum::GetProgVaPartDataID(std::int16_t n, std::int16_t i, std::int32_t* value, ErrStatus* status) {
    if (!ChkParam("GetProgVaPartDataID", n, status) || !CheckedOut(*this, value, "GetProgVaPartDataID")) return 0;
    *value = m_pRecords[n].vaPartDataId[i != 0 ? 1 : 0];
    return 1;
}

int CUnitCorePartNum::GetProgVaPartDataID_OnTheFly(std::int16_t n, std::int16_t stage, std::int32_t* value,
                                                   ErrStatus* status) {
    // The stage is folded to 0 or 1 in the same way as the image number in GetProgVaPartDataID, so
    // a stage of 2 answers the ID of stage 1.
    if (!ChkParam("GetProgVaPartDataID_OnTheFly", n, status) ||
        !CheckedOut(*this, value, "GetProgVaPartDataID_OnTheFly"))
        return 0;
    *value = m_pRecords[n].vaOfcCameraId[stage != 0 ? 1 : 0];
    return 1;
}

int CUnitCorePartNum::GetProgTvrExistTempateName(std::int16_t n, std::int16_t name, std::int32_t* value,
                                                 ErrStatus* status) {
    if (!ChkParam("GetProgTvrExistTempateName", n, status) || !CheckedOut(*this, value, "GetProgTvrExistTempateName"))
        return 0;
    // The second index needs its own test because ChkParam covers only the record. Both failures
    // use kIndexRange, so the status alone does not tell whether n or name was out of range. On
    // success the stored entry is answered as a number, not as a text.
    if (name < 0 || name >= kTvrNames) {
        *status = {kIndexRange, 0};
        return 0;
    }
    *value = m_pRecords[n].tvrTemplateName[name];
    return 1;
}

int CUnitCorePartNum::GetProgTvrChkDirExistTempName(std::int16_t n, std::int16_t name, std::int32_t* value,
                                                    ErrStatus* status) {
    if (!ChkParam("GetProgTvrChkDirExistTempName", n, status) ||
        !CheckedOut(*this, value, "GetProgTvrChkDirExistTempName"))
        return 0;
    // Same bound as for the pick-up names, but applied to the separate array of the direction
    // check. The two arrays must both keep kTvrNames entries for this test to hold.
    if (name < 0 || name >= kTvrNames) {
        *status = {kIndexRange, 0};
        return 0;
    }
    *value = m_pRecords[n].tvrChkDirTemplateName[name];
    return 1;
}

// The record index is tested too, so that an index beyond the records reads nothing.
int CUnitCorePartNum::GetProgSkewCheck(std::int16_t n, std::int32_t* value, ErrStatus* status) {
    // Both pointers are tested first because the index branch below writes *status directly.
    if (status == nullptr || value == nullptr) {
        ReportNullError(kUnitCode, ClassName(), "GetProgSkewCheck", __LINE__);
        return 0;
    }
    if (m_pRecords == nullptr) {
        SetError("GetProgSkewCheck", __LINE__, kUnitCode, 1, status);
        return 0;
    }
    // Comes after the test for missing records and before the only access to the array. With 3
    // records, 0 to 2 are read, while 3 and -1 are answered with kIndexRange.
    if (n < 0 || n >= m_sPartNumCount) {
        *status = {kIndexRange, 0};
        return 0;
    }
    *value = m_pRecords[n].skewCheck;
    return 1;
}

// Having no records is not an error here: the answer is 1 with a value of 0. The status must still
// be a valid pointer, although this method never writes to it.
int CUnitCorePartNum::GetProgTotalPartNum(std::uint16_t* value, ErrStatus* status) {
    if (!CheckedOut(*this, status, "GetProgTotalPartNum") || !CheckedOut(*this, value, "GetProgTotalPartNum")) return 0;
    *value = static_cast<std::uint16_t>(m_sPartNumCount);
    return 1;
}

// Hands out the stored counter and counts nothing itself. Changing a link with SetProgPartShapeIdx
// does not alter it, so the total is only as recent as the last count.
int CUnitCorePartNum::GetProgTotalPartShape(std::uint16_t* value, ErrStatus* status) {
    if (!CheckedOut(*this, status, "GetProgTotalPartShape") || !CheckedOut(*this, value, "GetProgTotalPartShape"))
        return 0;
    *value = static_cast<std::uint16_t>(m_sTotalPartShape);
    return 1;
}

// Works like the shape total, with a counter of its own that SetProgPartPackageIdx leaves alone.
int CUnitCorePartNum::GetProgTotalPartPackage(std::uint16_t* value, ErrStatus* status) {
    if (!CheckedOut(*this, status, "GetProgTotalPartPackage") || !CheckedOut(*this, value, "GetProgTotalPartPackage"))
        return 0;
    *value = static_cast<std::uint16_t>(m_sTotalPartPackage);
    return 1;
}

// --- Look-ups and links -------------------------------------------------------------------------

int CUnitCorePartNum::GetPartNumIdxByName(const char* name, std::int16_t* index) const {
    // A null name or missing records end the loop before its first pass and give the same 0 as a
    // name that is not found. The walk goes upwards, so with duplicates the lowest index wins. An
    // empty name is not refused, so it can match a record whose name is empty.
    for (std::int16_t i = 0; name != nullptr && m_pRecords != nullptr && i < m_sPartNumCount; ++i) {
        if (StrCmpNoCase(m_pRecords[i].partNum, name) == 0) {
            // The index is optional, which lets a caller ask only whether the name exists.
            if (index != nullptr) *index = i;
            return 1;
        }
    }
    return 0;
}

int CUnitCorePartNum::SrchPartNumIdx(const char* name, std::int16_t* index, ErrStatus* status) const {
    // An empty name is refused up front, since it could otherwise match a record that has no name
    // yet.
    if (name == nullptr || name[0] == '\0') {
        Trace("Err:PartNumberName is NULL");
        SetUnitErr(kNoName, 0, status);
        return 0;
    }
    for (std::int16_t i = 0; m_pRecords != nullptr && i < m_sPartNumCount; ++i) {
        // Characters beyond kPartNameSize are not compared, so two long names that differ only
        // after that point count as the same part number.
        if (StrNCmpNoCase(m_pRecords[i].partNum, name, kPartNameSize) == 0) {
            if (index != nullptr) *index = i;
            return 1;
        }
    }
    // An unknown name also answers 0 but leaves the status untouched. A caller that must tell it
    // from an empty name has to clear the status before the call and look for kNoName afterwards.
    return 0;
}

int CUnitCorePartNum::SetProgPartShapeIdx(std::int16_t n, std::int16_t index, ErrStatus* status) {
    // The linked index is held against the number of part numbers, not against the total of
    // shapes: with 5 records, 4 is stored and 5 is refused. Negative values are refused too, so a
    // link cannot be removed by setting it to -1.
    if (m_pRecords == nullptr || n < 0 || n >= m_sPartNumCount || index < 0 || index >= m_sPartNumCount) {
        if (status != nullptr) *status = {kUnitCode, 0};
        unittrace::Line(0, "CUnitCorePartNum %d", __LINE__);
        return 0;
    }
    m_pRecords[n].shapeIndex = index;
    return 1;
}

int CUnitCorePartNum::SetProgPartPackageIdx(std::int16_t n, std::int16_t index, ErrStatus* status) {
    // Same limits as for the shape link. A refused call keeps the previous packageIndex, because
    // the store comes after all tests.
    if (m_pRecords == nullptr || n < 0 || n >= m_sPartNumCount || index < 0 || index >= m_sPartNumCount) {
        if (status != nullptr) *status = {kUnitCode, 0};
        unittrace::Line(0, "CUnitCorePartNum %d", __LINE__);
        return 0;
    }
    m_pRecords[n].packageIndex = index;
    return 1;
}

// --- Vision import --------------------------------------------------------------------------------

PartNumRecord* CUnitCorePartNum::PriVaRecord(std::int16_t n, ErrStatus* status) const {
    // Missing records and a bad index give the same kUnitCode, unlike the getters, which keep the
    // two apart. A null status is accepted here. The pointer returned leads into the record array
    // itself, so it is meant for an immediate write and must not be kept beyond the life of the
    // records.
    if (m_pRecords == nullptr || n < 0 || n >= m_sPartNumCount) {
        if (status != nullptr) *status = {kUnitCode, 0};
        return nullptr;
    }
    return &m_pRecords[n];
}

// Generates a setter for one whole-number field. The value is stored without a range test, so the
// caller answers for its meaning, and a field narrower than 32 bits would shorten it silently.
#define WOX_PN_VA_SETTER(Name, field)                                                      \
    int CUnitCorePartNum::Name(std::int16_t n, std::int32_t value, ErrStatus* status) {    \
        PartNumRecord* r = PriVaRecord(n, status);                                         \
        if (r == nullptr) return 0;                                                        \
        r->field = value;                                                                  \
        return 1;                                                                          \
    }

// Most of these fields are read back unchanged by the getter of the same name.
// SetProgVADirCheckAcqTimes is the exception: it stores a code, not a number of times, so after
// storing 4 GetProgVADirCheckAcqTimes answers 2.
WOX_PN_VA_SETTER(SetProgVa3DCoplaID, va3DCoplaId)
WOX_PN_VA_SETTER(SetProgVaMarkDataID, vaMarkDataId)
WOX_PN_VA_SETTER(SetProgVaTvrPickDataID, vaTvrPickId)
WOX_PN_VA_SETTER(SetProgVaTvrDirDataID, vaTvrDirId)
WOX_PN_VA_SETTER(SetProgVAShutterSpeed, vaShutterSpeed)
WOX_PN_VA_SETTER(SetProgVAParamA, vaParamA)
WOX_PN_VA_SETTER(SetProgVAParamB, vaParamB)
WOX_PN_VA_SETTER(SetProgVALighting, vaLighting)
WOX_PN_VA_SETTER(SetProgVA2ndLighting, va2ndLighting)
WOX_PN_VA_SETTER(SetPinCheckLighting, pinCheckLighting)
WOX_PN_VA_SETTER(SetProgVADirCheckAcqTimes, vaDirCheckAcqCode)
WOX_PN_VA_SETTER(SetProgImageDivisionFlag, imageDivisionFlag)
WOX_PN_VA_SETTER(SetProgVAMultiImageFlag, multiImageFlag)
WOX_PN_VA_SETTER(SetProgVASRImageMode, srImageMode)
WOX_PN_VA_SETTER(SetProgVAOfcParamA, ofcParamA)
WOX_PN_VA_SETTER(SetProgVAOfcParamB, ofcParamB)
WOX_PN_VA_SETTER(SetProgVAOfcParamC, ofcParamC)
WOX_PN_VA_SETTER(SetProgVABottom2DCheckLighting, vaBottom2DCheckLighting)
WOX_PN_VA_SETTER(SetProg3DCoplaValue, copla3DValue)
WOX_PN_VA_SETTER(Set3DCoplaNarrowLeadMode, copla3DNarrowLeadMode)

#undef WOX_PN_VA_SETTER

// The image and stage numbers come from the vision import (0 to 9, 0 or 1); others are refused.
int CUnitCorePartNum::SetProgVaPartDataID(std::int16_t n, std::int16_t i, std::int32_t id, ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    // Only a bad record index sets the status, through PriVaRecord. A wrong i answers 0 and leaves
    // the status as it was, so callers should go by the return value.
    if (r == nullptr || i < 0 || i > 1) return 0;
    r->vaPartDataId[i] = id;
    return 1;
}

int CUnitCorePartNum::SetProgVaPartDataID_OnTheFly(std::int16_t n, std::int16_t stage, std::int32_t id,
                                                   ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    // The range matches the two camera IDs of a record. As with the image number above, a wrong
    // stage shows only in the return value.
    if (r == nullptr || stage < 0 || stage > 1) return 0;
    r->vaOfcCameraId[stage] = id;
    return 1;
}

int CUnitCorePartNum::SetProgVaTvrPickDataIDPD(std::int16_t n, std::int16_t image, std::int32_t id, ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    // One ID is kept per image, so the image number must stay below kTvrNames or the write would
    // leave the array.
    if (r == nullptr || image < 0 || image >= kTvrNames) return 0;
    r->vaTvrPickIdPD[image] = id;
    return 1;
}

int CUnitCorePartNum::SetProgVaTvrDirDataIDPD(std::int16_t n, std::int16_t image, std::int32_t id, ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    // Same rule as for the pick-up images, with the IDs kept in a separate array so that the two
    // sets do not overwrite each other.
    if (r == nullptr || image < 0 || image >= kTvrNames) return 0;
    r->vaTvrDirIdPD[image] = id;
    return 1;
}

// Replaces both sizes without comparing them with the old ones, so a later call can also lower a
// value that was raised before.
int CUnitCorePartNum::SetProgMaxSize(std::int16_t n, double length, double width, ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    if (r == nullptr) return 0;
    r->maxLength = length;
    r->maxWidth = width;
    return 1;
}

int CUnitCorePartNum::SetProgVAPartHeight(std::int16_t n, double value, ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    if (r == nullptr) return 0;
    r->vaPartHeight = value;
    return 1;
}

// The half diagonal is taken from the caller and not worked out from x and y, so the three values
// must describe the same part. GetProgVAPartDiagonal doubles it later; passing the full diagonal
// here would make that answer twice too large.
int CUnitCorePartNum::SetProgVAPartSize(std::int16_t n, std::int32_t x, std::int32_t y, double halfDiagonal,
                                        ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    if (r == nullptr) return 0;
    r->vaPartSizeX = x;
    r->vaPartSizeY = y;
    r->vaHalfDiagonal = halfDiagonal;
    return 1;
}

// The x value goes to the first length and y to the second, so swapping the arguments swaps the
// lengths without any error.
int CUnitCorePartNum::SetProg3DCoplaXY(std::int16_t n, double x, double y, ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    if (r == nullptr) return 0;
    r->copla3DLength1 = x;
    r->copla3DLength2 = y;
    return 1;
}

// Stored without conversion and returned the same way by Get3DCoplaLeadCenterOffset1, so the
// caller must already supply the unit that its readers expect.
int CUnitCorePartNum::Set3DCoplaLeadCenterOffset(std::int16_t n, double x, double y, ErrStatus* status) {
    PartNumRecord* r = PriVaRecord(n, status);
    if (r == nullptr) return 0;
    r->copla3DLeadOffsetX = x;
    r->copla3DLeadOffsetY = y;
    return 1;
}
