// Stand-in for the host link channels until they are built: the start succeeds, the task ends at once.
#include "base/Main/ApEntries.h"

int ZIBPC_Init(ERROR_INFO*) { return 1; }
void ZIBPC_Main(void*) {}
