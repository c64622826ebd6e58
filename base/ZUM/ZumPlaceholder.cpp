// Stand-in for the logon manager until it is built: nothing is logged on, so a logoff is
// complete at once; the task ends at once.
#include "base/Main/ApEntries.h"

int ZUM_Init(ERROR_INFO*) { return 1; }
void ZUM_Main(void*) {}
int ZUM_RequestLogoff(ERROR_INFO*) { return 1; }
int ZUM_IsLogoffComplete() { return 1; }
