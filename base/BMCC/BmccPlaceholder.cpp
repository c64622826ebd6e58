// Stand-in for the BMCC base side until the module links are built: nothing to start, no links,
// so every link counts as ready and there is nothing to reset.
#include "base/Main/ApEntries.h"

int BMCC_Init(ERROR_INFO*) { return 1; }
int IsConnectionReady() { return 1; }
void BMCC_ResetLinks() {}
