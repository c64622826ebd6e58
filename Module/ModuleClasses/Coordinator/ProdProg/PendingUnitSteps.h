#pragma once
// The loaders and checks of the data units that load no records yet. A program then holds none
// of their data, so each step answers as the unit's operation answers for a program without that
// data: nothing to load, nothing to check, success. Each is replaced by the unit's own operation
// when the unit comes; the road of the download around them stays as it is.
#include "platform/ErrorReport.h"

#include <cstdint>

class CUnitCoreFeederData;
class CUnitCoreNestData;
class CUnitCoreNozzleSpecData;
class CUnitCorePaintDiameterData;
class CUnitCorePlaceOrderTable;
class CUnitCoreHolderSetUpData;
class CUnitCoreToolSetUpData;

namespace pending {

// Machine configuration.
inline int CreateFeederData(CUnitCoreFeederData*, std::uint32_t, ErrStatus*) { return 1; }
inline int CheckTotalPlaceSeqCount(CUnitCoreFeederData*, ErrStatus*) { return 1; }
inline int CreNozzleSpecData(CUnitCoreNozzleSpecData*, std::uint32_t, ErrStatus*) { return 1; }
inline int CreateNestData(CUnitCoreNestData*, const char (*)[36], std::uint32_t, ErrStatus*) { return 1; }
inline int CreateHolderSetupData(CUnitCoreHolderSetUpData*, std::int16_t, std::int16_t, std::uint32_t, ErrStatus*) {
    return 1;
}
inline int CrePaintDiameterData(CUnitCorePaintDiameterData*, std::uint32_t, ErrStatus*) { return 1; }
inline int CreateToolSetupData(CUnitCoreToolSetUpData*, std::uint32_t, ErrStatus*) { return 1; }
inline int CreatePlaceOrderTable(CUnitCorePlaceOrderTable*, ErrStatus*) { return 1; }
inline int UpdateNozzleShapeInfo(CUnitCoreNozzleSpecData*, std::int32_t, ErrStatus*) { return 1; }

}  // namespace pending
