// A module loaded by the module tests: it reads its own handle, name and string table.
#include <cstdlib>

#include "w32/export.h"
#include "w32/module.h"
#include "w32/resource.h"

namespace {
// Marks that the module's code ran (a data load must not run it).
[[maybe_unused]] const bool ran = (::setenv("W32_TEST_MODULE_RAN", "1", 1), true);
}  // namespace

WOX_EXPORT HMODULE TestModuleSelf() { return w32::this_module(); }

WOX_EXPORT DWORD TestModuleName(char* out, DWORD size) {
    return GetModuleFileNameA(w32::this_module(), out, size);
}

WOX_EXPORT int TestModuleString(UINT id, char* out, int size) {
    return LoadStringA(w32::this_module(), id, out, size);
}
