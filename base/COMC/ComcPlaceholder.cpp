// Stand-in for command distribution until it is built: the start succeeds, the tasks end at once.
#include "base/Main/ApEntries.h"

int COMC_Root(ERROR_INFO*) { return 1; }
void COMC_CmdMain(void*) {}
void COMC_CntMain(void*) {}
void COMC_MoiMain(void*) {}
