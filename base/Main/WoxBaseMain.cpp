// WoxBase: the per-run launcher of the virtual base.
#include "base/Main/LauncherMain.h"

int main() { LauncherMain(DefaultBaseSteps()); }
