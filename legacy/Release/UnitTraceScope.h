#pragma once
// The trace rule of the release profile for the units, coordinators and checks. In the builds
// whose profile has silentUnitTrace their trace points went to an event trace that nothing
// switched on, so they leave no line: while a scope lives, every trace writer that the calling
// thread calls writes nothing, whether the code calls it directly or through the units' trace
// helpers. The platform's and the data manager's own lines, written from inside such code, still
// belong in the trace and lift the silence for themselves (TraceSilence(false)).
#include <optional>

#include "legacy/Release/ReleaseProfile.h"
#include "platform/Trace.h"

namespace wox {

class UnitTraceScope {
public:
    UnitTraceScope() {
        if (Profile().silentUnitTrace) silence_.emplace(true);
    }

private:
    std::optional<TraceSilence> silence_;
};

}  // namespace wox
