#pragma once
// Translation of errno values into the Win32 error codes the stand-in sets.
#include "w32/types.h"

namespace w32::detail {

DWORD win32_error_from_errno(int err);

// Sets the last error from errno and answers FALSE, the common end of a failed file call.
BOOL fail_with_errno();

}  // namespace w32::detail
