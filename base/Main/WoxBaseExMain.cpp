// WoxBaseEx: the resident virtual base.
#include "base/Main/BaseMain.h"

int main() { BaseMain(DefaultBaseSteps()); }
