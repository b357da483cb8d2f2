#pragma once
// The window manager's frame round a window, as the library learns it.
//
// Openbox, taking its frame off a window that hides, tells the window that
// its frame is now nothing wide. The library keeps the last frame it heard
// of for each kind of window as its guess for the next window of that kind,
// so after a tool window closed the next one was laid out for no frame and
// then squeezed inside its real frame as it showed: the window came out
// short, and GTK asserted on the squeeze. A hidden window therefore stops
// hearing of its frame, and hears again when it shows.

// Installs that rule for every top-level window of the program.
void keep_frame_guesses();
// Takes it away again (at exit).
void release_frame_guesses();
