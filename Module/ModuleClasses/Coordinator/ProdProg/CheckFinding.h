#pragma once
// The report of a coordinator check's finding: the code and sub-code with their texts go to the
// engine's error entry, and the status is cleared so that the check goes on.
#include "Engine/CDataCheckEngine.h"

#include <cstdint>
#include <initializer_list>

inline void ReportCheckFinding(std::uint32_t code, std::uint32_t sub, std::initializer_list<ReportArg> args,
                               ErrStatus* status) {
    *status = {code, sub};
    if (CDataCheckEngine* engine = CDataCheckEngine::GetInstance())
        engine->ReportError(status, static_cast<std::uint16_t>(args.size()), args);
    *status = {0, 0};
}
