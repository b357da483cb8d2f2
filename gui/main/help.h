#pragma once
// The help book ("help/shelp.hhp" under the home directory) in an HTML help
// window, opened on the Help menu's topics.
class wxHtmlHelpController;
class wxWindow;

// The topic a Help menu id opens: "" the table of contents (id 4), null for
// an id without a topic (id 8 among them).
const char* help_topic(int id);
// Opens the help book on the id's topic; nothing for an id without one.
// The book is loaded on the first call and kept; a missing book is logged.
void show_help(int id);
// The "What's This?" mode over the frame: the next click on a control shows
// its help text; a menu command chosen meanwhile ends the mode and is then
// run as chosen.
void run_context_help(wxWindow* frame);
// The help controller, null before the first help command.
wxHtmlHelpController* help_controller();
// Drops the help controller and its window while the library still runs.
void release_help();
