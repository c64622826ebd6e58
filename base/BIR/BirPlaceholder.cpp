// Stand-in for the base information and file services until they are built: both starts
// succeed, the task ends at once.
#include "base/Main/ApEntries.h"

int BIR_Init(ERROR_INFO*) { return 1; }
int BIRB_Init(ERROR_INFO*) { return 1; }
void BIR_Task(void*) {}
