// The inter-module checks after the last module of a run. This build collects no module
// information yet: the pair checks and the placement-sequence count find nothing to compare, and
// each step says so in the trace.
#include "Engine/CDataCheckEngine.h"

#include "Adapters/PlatformCalls.h"

int CDataCheckEngine::PriGetDataForInterMdlChk(int /*module*/, int area, ERROR_INFO* /*status*/) {
    if (area > 2) return 0;
    Trace("PriGetDataForInterMdlChk pending: module information for the inter-module checks not collected");
    Trace("PriGetDataForInterMdlChk End");
    return 1;
}

void CDataCheckEngine::EmptyModuleInfoLists() {}

void CDataCheckEngine::InterModuleStepTwoLanes(const TwoLaneClass&, ERROR_INFO*) {
    Trace("InterModuleStepTwoLanes pending: inter-module checks not run");
}

void CDataCheckEngine::InterModuleStepListed(const TwoLaneClass&, ERROR_INFO*) {
    Trace("InterModuleStepListed pending: inter-module checks not run");
}

void CDataCheckEngine::InterModuleStepMulti(const DtchkMultiStartRecord&, bool, ERROR_INFO*) {
    Trace("InterModuleStepMulti pending: inter-module checks not run");
}
