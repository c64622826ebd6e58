// The marks of a job area without sequences of its own in the builds of releases 0230_US to
// 0440 and 0470 to 0510: the side's mark sequences are read and their local marks counted, then
// the mark sequence is emptied, so that no mark data is built for the area.
#include "ModuleClasses/Coordinator/ProdProg/CCooCoreCreSeqData.h"

#include "legacy/Release/ReleaseProfile.h"
#include "ModuleClasses/Unit/ProdProg/MarkSeq/CUnitCoreMarkSeq.h"
#include "platform/Trace.h"

int CCooCoreCreSeqData::GetLMarkSeqNum(std::uint32_t job, std::uint16_t side, const char* modelName,
                                       ErrStatus* status) {
    Trace("GetLMarkSeqNum START");
    if (!PriMarkSeqAndOrderData(job, side, modelName, status)) {
        Trace("GetLMarkSeqNum PrgNG1");
        return 0;
    }
    if (!PriSetMarkSeqData(job, side, status)) {
        Trace("GetLMarkSeqNum PrgNG2");
        return 0;
    }
    m_pMarks->CountLMarkNum(status);
    return 1;
}

bool CCooCoreCreSeqData::PriNoSeqShortRoad(std::int32_t n, std::int32_t g, std::int32_t i, std::int32_t s,
                                           std::uint32_t kind, std::int32_t paired) const {
    const wox::ReleaseProfile& build = wox::Profile();
    if (!build.noSeqLMarkCount || n != 0 || g != 0 || i != 0 || (build.noSeqSolderCounted && s != 0)) return false;
    const bool fullKinds = kind == 2 || (build.noSeqPairKinds12 && kind == 1);
    return !(paired != 0 && fullKinds);
}
