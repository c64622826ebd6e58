#pragma once
// The cross-area check that the auto-tool stations and their tools agree between job areas 0
// and 1 (run by the machine-configuration check). Findings: scenario kScn8574 (station nicknames
// differ; texts: nickname of area 0, of area 1) and kScn8575 (a "Tool" socket's tool names differ;
// sub-code socket + 1; texts: "1", socket, tool of area 0, socket, tool of area 1).
#include "platform/ErrorReport.h"

#include <cstdint>

class CAutoToolAreaCheck {
public:
    // The instance, made on first use; null after the internal fault 0xEB000A when it cannot be made.
    static CAutoToolAreaCheck* GetInstance();

    CAutoToolAreaCheck() = default;
    // The job area being checked (the machine-configuration check sets it when it starts an area).
    void SetJobArea(std::int32_t area) { m_lJobArea = area; }
    std::int32_t GetJobArea() const { return m_lJobArea; }
    // 1 when the check ran to its end or had nothing to do, 0 when a tool-station query failed;
    // each difference sets *result to 0 and is reported.
    int CheckAutoTool(std::int32_t* result, ErrStatus* status);

private:
    std::int32_t m_lJobArea = 0;
};
