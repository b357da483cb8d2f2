#pragma once
// Closing the bridge between the engine and the GUI thread (GUI thread,
// before the engine thread is joined): every question answers "cancel" at
// once, nothing more is queued, the log lines queued so far still reach the
// window and later ones go to stderr, and the window services are
// uninstalled. Opening is bridge_open (bridge.h), which installs them.
void bridge_close();
