#pragma once
// What the build's release profile switches on when the library initialises.

namespace wox {

// The builds that read the job block by block get the data manager's read area of 5,734,400
// bytes and data area of 8,601,600 bytes (allocated at its first initialisation, so call this
// before it) and their job-access binding; the builds with the value layout of the trace get it.
void SetUpRelease();

}  // namespace wox
