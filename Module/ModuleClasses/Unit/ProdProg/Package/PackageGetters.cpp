// The getters of the package records.
#include "ModuleClasses/Unit/ProdProg/Package/CUnitCorePartPackage.h"
#include "platform/Trace.h"

#include <cstdlib>
#include <cstring>

// Ties the shared record check to this unit's record array, count and the codes kNoData and
// kIndexRange. Callers treat a zero result as a ban on using n as an index.
int CUnitCorePartPackage::ChkParam(const char* func, std::int16_t n, ErrStatus* status) const {
    return ChkRecordParam(func, m_pRecords, n, m_sPackageCount, kNoData, kIndexRange, status);
}

// Common gate of the getters: the index is tested first, then the destination. Only a result of 1
// lets a getter index m_pRecords[n] and write through its pointer, as none of them tests either
// again.
int CUnitCorePartPackage::PriGetterParam(const char* func, std::int16_t n, const void* value,
                                         ErrStatus* status) const {
    if (!ChkParam(func, n, status)) return 0;
    // A missing destination is reported under the getter's own name, passed in func; status is not
    // written on this path.
    if (value == nullptr) {
        ReportNullError(kUnitCode, ClassName(), func, __LINE__);
        return 0;
    }
    return 1;
}

// A getter of one field of record n.
#define WOX_PKG_GETTER(Name, Type, expr)                                        \
    int CUnitCorePartPackage::Name(std::int16_t n, Type* value, ErrStatus* status) { \
        if (!PriGetterParam(#Name, n, value, status)) return 0;                 \
        const PackageRecord& r = m_pRecords[n];                                 \
        *value = (expr);                                                        \
        return 1;                                                               \
    }
// Copies the whole field array, including the bytes after the terminator, so the caller's buffer
// must hold at least the full size of the field and not just the length of the text.
#define WOX_PKG_TEXT(Name, field)                                               \
    int CUnitCorePartPackage::Name(std::int16_t n, char* value, ErrStatus* status) { \
        if (!PriGetterParam(#Name, n, value, status)) return 0;                 \
        std::memcpy(value, m_pRecords[n].field, sizeof m_pRecords[n].field);    \
        return 1;                                                               \
    }

// The tape width is stored as text and converted on reading: atoi stops at the first letter, so
// "12mm" gives 12 and an empty text gives 0.
WOX_PKG_TEXT(GetProgPackageName, packageName)
WOX_PKG_TEXT(GetProgPackType, packType)
WOX_PKG_TEXT(GetProgPkgBulkCaseType, bulkCaseType)
WOX_PKG_TEXT(GetProgTroughType, troughDesignName)
WOX_PKG_GETTER(GetProgTapeWidth, std::int16_t, static_cast<std::int16_t>(std::atoi(r.tapeWidth)))
WOX_PKG_GETTER(GetProgFeedPitch, std::int16_t, r.feedPitch)
WOX_PKG_GETTER(GetProgIndexingSpeed, std::int16_t, r.indexingSpeed)
WOX_PKG_GETTER(GetProgTrayStackPartQty, std::int16_t, r.trayStackPartQty)
WOX_PKG_GETTER(GetProgTrayLength, double, r.trayLength)
WOX_PKG_GETTER(GetProgTrayWidth, double, r.trayWidth)
WOX_PKG_GETTER(GetProgTrayColumnPitch, double, r.trayColumnPitch)
WOX_PKG_GETTER(GetProgTrayRowPitch, double, r.trayRowPitch)
WOX_PKG_GETTER(GetProgTrayThickness, double, r.trayThickness)
WOX_PKG_GETTER(GetProgTapeCavityPitchX, double, r.tapeCavityPitchX)
WOX_PKG_GETTER(GetProgTapeCavityPitchY, double, r.tapeCavityPitchY)
WOX_PKG_GETTER(GetProgTray1stPickupPosX, double, r.firstPickupX)
WOX_PKG_GETTER(GetProgTray1stPickupPosY, double, r.firstPickupY)
WOX_PKG_GETTER(GetProgTrayType, std::int16_t, r.trayType)
WOX_PKG_GETTER(GetProgDoPairParts, std::int32_t, r.doPairParts)
WOX_PKG_GETTER(GetProgAssignFeederIndexingSettings, std::int32_t, r.assignFeederIndexingSettings)
WOX_PKG_GETTER(GetProgDoTrayCollisionCheck, std::int32_t, r.doTrayCollisionCheck)
WOX_PKG_GETTER(GetProgUseWaferMap, std::int32_t, r.useWaferMap)
WOX_PKG_GETTER(GetProgNumberOfSlotsOccupied, std::int16_t, r.numberOfSlotsOccupied)

#undef WOX_PKG_GETTER
#undef WOX_PKG_TEXT

int CUnitCorePartPackage::GetProgOnTrayMarkName(std::int16_t n, std::int16_t m, char* value, ErrStatus* status) {
    if (!PriGetterParam("GetProgOnTrayMarkName", n, value, status)) return 0;
    // The second index has its own test, because the common gate knows only the record index.
    if (m < 0 || m >= kMarksOnPackage) {
        *status = {kIndexRange, 0};
        return 0;
    }
    std::memcpy(value, m_pRecords[n].markName[m], kMarkNameSize);
    return 1;
}

int CUnitCorePartPackage::GetProgTrayInfo(std::int16_t n, char (*value)[kTrayInfoSize], ErrStatus* status) {
    if (!PriGetterParam("GetProgTrayInfo", n, value, status)) return 0;
    // The whole square is set to '1' first, so cells beyond the stored map read as '1'. The rows
    // copied afterwards overwrite their part, zero bytes included; the order cannot be swapped. No
    // terminators are added.
    std::memset(value, '1', kTrayInfoSize * kTrayInfoSize);
    // Copied row by row, because a destination row is kTrayInfoSize wide and a stored row
    // kTrayMapColumns.
    for (int row = 0; row < kTrayMapRows; ++row) std::memcpy(value[row], m_pRecords[n].trayMap[row], kTrayMapColumns);
    return 1;
}
