#pragma once
// Captures the vision findings handed to the relay (code, layout, severity, name, texts) and
// counts the run's errors through the test interface object.
#include "Interface/LibraryContext.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vafind {

struct Finding {
    std::uint32_t code = 0;  // the status's message code at the time of the report
    std::uint32_t layout = 0;
    std::string severity, name;
    std::vector<std::string> texts;  // words 3 on, up to the last non-null one
    bool operator==(const Finding&) const = default;
};

inline std::vector<Finding>& Findings() {
    static std::vector<Finding> f;
    return f;
}

inline std::string Text(VaWord w) { return w != 0 ? reinterpret_cast<const char*>(w) : "<null>"; }

inline std::int32_t Capture(VaWord status, VaWord layout, VaWord severity, VaWord name, VaWord w3, VaWord w4,
                            VaWord w5, VaWord w6, VaWord w7, VaWord w8, VaWord w9, VaWord w10) {
    Finding f;
    f.code = reinterpret_cast<const ERROR_INFO*>(status)->ErrCode;
    f.layout = static_cast<std::uint32_t>(layout);
    f.severity = Text(severity);
    f.name = Text(name);
    const VaWord rest[] = {w3, w4, w5, w6, w7, w8, w9, w10};
    std::size_t last = 0;
    for (std::size_t i = 0; i < 8; ++i)
        if (rest[i] != 0) last = i + 1;
    for (std::size_t i = 0; i < last; ++i) f.texts.push_back(Text(rest[i]));
    Findings().push_back(f);
    return 1;
}

// A finding of internal code 0x10060000 + n (message code 0xDA00 + n).
inline Finding F(std::uint32_t n, const char* severity, const char* name, std::vector<std::string> texts,
                 std::uint32_t layout = 3) {
    return {0xDA00 + n, layout, severity, name, std::move(texts)};
}

inline void PrintTo(const Finding& f, std::ostream* os) {
    *os << std::hex << f.code << std::dec << " L" << f.layout << " " << f.severity << " " << f.name;
    for (const auto& t : f.texts) *os << " [" << t << "]";
}

class CaptureScope {
public:
    CaptureScope() {
        Findings().clear();
        SetVisionRelay(&dataCheck, &Capture);
    }
    ~CaptureScope() { SetVisionRelay(nullptr, nullptr); }
    testengine::InterfaceObject dataCheck;
};

}  // namespace vafind
