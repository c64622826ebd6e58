#pragma once
// The vision processor and the mark camera as the checker answers them: the part record is
// filled from the shape's vision view, and a mark's vision data is built (its checks report)
// and dropped again.
#include "VisionAdapters/VisionPartRecord.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

class VaPartShapeBuilder;

// Fills fields 5 to 21 of the record (all but the part type) from the converted builder; 1.
int VaSetPartDataWrapper(VaPartShapeBuilder& builder, const VpPartRequest* request, VpPartRecord* record,
                         ERROR_INFO* status);
// Builds the mark under "OVERRIDE_WOX" (its checks report their findings), frees the builder's
// pool; 1 whatever the build answered ("False:FMarkShapeWrappere" traced on a failed build).
int FMarkShapeWrappere(std::int32_t jobHandle, const char* markName, ERROR_INFO* status);
// Builds the mark as above; 1 with whether its template allows angle correction, or 0 when the
// mark could not be built ("NG1:SetAngleCorrectable").
int SetAngleCorrectable(std::int32_t jobHandle, const char* markName, std::int32_t* correctable,
                        ERROR_INFO* status);
