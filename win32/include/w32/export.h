#pragma once
// Marks a function a shared object exports (everything else is hidden).
#define WOX_EXPORT extern "C" __attribute__((visibility("default")))
