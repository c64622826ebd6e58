#pragma once
// A vision finding as it is handed on: eleven words behind the pointer to the error status (the
// message library reads the status's first word as the message code). Word 0 is the layout,
// word 1 the severity text, word 2 the name, words 3 to 10 the further texts (null when unused).
#include "Interface/VisionLibraryEntries.h"
#include "platform/ErrorInfo.h"

#include <cstdint>
#include <initializer_list>

struct VaReportRecord {
    VaWord words[11];
};

// Hands the record to the relay as it stands, the status unchanged.
void VaRelayRecord(ERROR_INFO* status, const VaReportRecord& record);
// Stores the message code of internal code 0x10060000 + n in both words of the status and hands
// the finding to the relay (which drops it while the message library is not bound).
void VaReportFinding(std::uint32_t n, std::uint32_t layout, const char* severity, const char* name,
                     std::initializer_list<const char*> texts, ERROR_INFO* status);
// Only the status, as for a value its builder could not read.
void VaSetCheckCode(std::uint32_t n, ERROR_INFO* status);
