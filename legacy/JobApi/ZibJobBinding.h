#pragma once
// The job-access binding of the builds that read the job block by block: each local job-API call
// is one call of the data manager with manager type 1 (the open with data type 3). The builds
// whose profile asks for it trace ten of the calls ("JMfunc" lines through the fault hook).
#include "JobAccess/JobBlockAccess.h"

namespace legacyjob {

// The binding (one for the library).
IJobBlockAccess& Binding();

}  // namespace legacyjob
