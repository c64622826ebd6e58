// Stand-in for group management (GRPB) until it is built: the start succeeds, the task ends at
// once, and every step of setting the group information is accepted.
#include "base/BIR/BIR.h"
#include "base/Main/ApEntries.h"

namespace {
int Accept(ERROR_INFO* status) {
    if (!status) return 0;
    *status = {0x6100, 0x6100};
    return 1;
}
}  // namespace

int GRPB_Init(ERROR_INFO*) { return 1; }
void GRPB_Main(void*) {}

int GRPB_SetGroupStart(ERROR_INFO* status) { return Accept(status); }
int GRPB_SetGroupInfo(const GroupInfoRecord*, ERROR_INFO* status) { return Accept(status); }
int GRPB_SetGroupEnd(ERROR_INFO* status) { return Accept(status); }
