#pragma once
// The launcher ends with the process that started it (the checker's host): a watcher thread sees
// the parent go and sets the checker's exit event, so that the run ends as when the checker stops
// it (the host link logged off, the link ports and named objects given up); a launcher still
// there 10 s later ends at once. Without this a host killed outright left the launcher serving
// its ports for good.
void WatchParent();
