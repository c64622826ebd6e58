#pragma once
// Vision sequences: a shape of vision type 0 names a coarse step ("CoarseType...") and a fine
// step ("FineType...") in a text of tokens between '<' and '>'; the first token is never a step.
// The checks accept only the step pairs the vision processor runs (code 06A) and steps whose
// exposure times and lighting patterns agree (codes 011, 012). Both answer 0.
#include "Checks/VaFieldChecks.h"

#include <cstddef>

inline constexpr std::size_t kVaStepNameSize = 128;  // tokens are cut at 127 characters

// The first later token that begins with "CoarseType" / "FineType" (empty when none).
void GetCoarseTypeName(const char* text, char (&out)[kVaStepNameSize]);
void GetFineTypeName(const char* text, char (&out)[kVaStepNameSize]);
const char* CoarseTypeDisplayName(const char* name);
const char* FineTypeDisplayName(const char* name);
// "<coarse display name> + <fine display name>".
void FormatVisionSequenceName(const char* fine, const char* coarse, char (&out)[kVaStepNameSize]);

std::int32_t VaDataCheckCode_1006006A(const char* text, VaCheckFlag flag, const char* name, ERROR_INFO* status);
std::int32_t VaDataCheckSequenceExposure(const char* text, std::uint32_t exposure1, std::uint32_t exposure2,
                                         std::uint32_t lighting1, std::uint32_t lighting2, const char* name,
                                         ERROR_INFO* status);
