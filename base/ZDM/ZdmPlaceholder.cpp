// Stand-in for the data-request manager until it is built: nothing to start, the task ends at once.
#include "base/Main/ApEntries.h"

void ZDM_Init(ERROR_INFO*) {}
void ZDM_Main(void*) {}
