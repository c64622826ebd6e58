// Stand-in for group management until it is built: the start succeeds, the task ends at once.
#include "base/Main/ApEntries.h"

int GRPB_Init(ERROR_INFO*) { return 1; }
void GRPB_Main(void*) {}
