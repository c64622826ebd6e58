// Stand-in for the maintenance task until it is built: it ends at once.
#include "base/Main/ApEntries.h"

void MNT_Main(void*) {}
