// Stand-in for the socket package until it is built: the start succeeds, the task ends at once.
#include "base/Main/ApEntries.h"

int COMP_CmmRoot(ERROR_INFO*) { return 1; }
void CompCmmMain(void*) {}
