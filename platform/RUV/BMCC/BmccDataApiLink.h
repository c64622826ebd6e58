#pragma once
// Puts the data-manager request channels on the data channel: requests go out synchronously on
// link type 4; responses of link types 4 and 5 and first link failures go to the channels.
#include "platform/CmmBlock.h"
#include "platform/ErrorInfo.h"

#include <cstdint>

// Installs the link under the channels.
void AttachDataApiLink();
int DataApiLinkReceive(std::uint32_t caller, CmmBlock* chain, ERROR_INFO* status);
void DataApiLinkFailure(std::uint32_t linkType);
