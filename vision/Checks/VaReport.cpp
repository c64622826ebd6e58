/*
 * Fills the eleven-word record of a finding and spreads it over the relay's separate arguments.
 * The message code goes into the status before the relay is called with it.
 */
#include "Checks/VaReport.h"

#include "Interface/LibraryContext.h"
#include "Checks/VaErrorCodes.h"

namespace {
VaWord Word(const char* text) { return reinterpret_cast<VaWord>(text); }
}  // namespace

void VaSetCheckCode(std::uint32_t n, ERROR_INFO* status) { VaSetErrorCode(kVaCheckCodeBase + n, status); }

void VaRelayRecord(ERROR_INFO* status, const VaReportRecord& record) {
    const VaWord* w = record.words;
    VaReportErrorRelay(reinterpret_cast<VaWord>(status), w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8],
                       w[9], w[10]);
}

void VaReportFinding(std::uint32_t n, std::uint32_t layout, const char* severity, const char* name,
                     std::initializer_list<const char*> texts, ERROR_INFO* status) {
    VaSetCheckCode(n, status);
    VaReportRecord r{};
    r.words[0] = layout & 0xFFFF;
    r.words[1] = Word(severity);
    r.words[2] = Word(name);
    // The texts take words 3 to 10, so a ninth is dropped; words without a text stay null from
    // `r{}`.
    std::size_t i = 3;
    for (const char* t : texts)
        if (i < 11) r.words[i++] = Word(t);
    VaRelayRecord(status, r);
}
