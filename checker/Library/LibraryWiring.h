#pragma once
// The one place where the checker library is put together: the layers above the check engine
// hand it what it calls, the program services of the coordinators and data units. Called by the
// initialisation export (DtchkInitializeDll) before the interface object initialises; defined
// beside the coordinators (Module/). An engine that was never wired refuses to initialise.
void WireCheckerLibrary();
