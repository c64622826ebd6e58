// Stand-in for the COMAPI base side until it is built: its start succeeds doing nothing.
#include "base/Main/ApEntries.h"

int COMAPI_Init(ERROR_INFO*) { return 1; }
