/*
 * Stops the build if ERROR_INFO is not eight bytes long.
 */
#include "platform/ErrorInfo.h"

static_assert(sizeof(ERROR_INFO) == 8, "ERROR_INFO is two 32-bit words");
