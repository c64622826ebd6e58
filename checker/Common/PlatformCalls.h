#pragma once
// The platform calls the checker shell makes, in one place: the trace, the internal-fault report,
// the OS layer's start and the virtual base.
#include "VirtualModule/VirtualBase.h"
#include "platform/ErrorInfo.h"
#include "platform/ErrorReport.h"
#include "platform/KwOsInterface.h"
#include "platform/Trace.h"
