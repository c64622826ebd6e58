#include "UnitTestSupport.h"

#include "Engine/CDataCheckEngine.h"
#include "Library/LibraryWiring.h"
#include "MessageReport.h"
#include "MemoryAllocator/CDRamAlloc.h"
#include "MemoryAllocator/CSRamAlloc.h"
#include "Trace/TraceLogger.h"
#include "platform/KwOsInterface.h"

namespace unittest {

namespace {

std::vector<Finding> g_findings;

// A line without its time stamp and thread id.
std::string Text(const std::string& line) {
    const std::size_t at = line.find(")  ");
    std::string text = at == std::string::npos ? line : line.substr(at + 3);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

void RecordFinding(const ERROR_INFO& status, std::uint16_t selector, const ReportArgs& args) {
    Finding f{status.ErrCode, status.SubErrCode, selector, {}};
    for (int i = 0; i < selector && i < ReportArgs::kCount; ++i) {
        f.texts.emplace_back(args.Text(i) ? args.Text(i) : "");
        f.skipped.push_back(args.Text(i) == msg::kSkipMarker);
    }
    g_findings.push_back(f);
}

UnitFixture::UnitFixture() : findings(g_findings) {}

void UnitFixture::SetUp() {
    static const bool pools = [] {
        Kw_Init(nullptr, 0);
        ERROR_INFO s{0, 0};
        CDRamAlloc::GetInstance()->CreatePool(&s);
        CSRamAlloc::GetInstance()->CreatePool(&s);
        return true;
    }();
    (void)pools;
    WireCheckerLibrary();
    CDataCheckEngine::ObserveFindings(&RecordFinding);
    g_findings.clear();
    // Every case reads the trace lines it wrote; copying the lines of all earlier cases for each
    // look made a case slower the more cases ran before it in the process.
    TraceLogger::process().clear_memory();
    Mark();
}

void UnitFixture::TearDown() { CDataCheckEngine::ObserveFindings(nullptr); }

void UnitFixture::Mark() { mark_ = TraceLogger::process().memory_lines().size(); }

std::vector<std::string> UnitFixture::Lines() const {
    const auto all = TraceLogger::process().memory_lines();
    std::vector<std::string> out;
    for (std::size_t i = mark_; i < all.size(); ++i) out.push_back(Text(all[i]));
    return out;
}

bool UnitFixture::Traced(const std::string& text) const {
    for (const std::string& l : Lines())
        if (l == text) return true;
    return false;
}

}  // namespace unittest
