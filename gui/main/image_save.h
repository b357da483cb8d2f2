#pragma once
// Pictures of the grid from the main window: the proposed name, the name
// dialog, the running image index, and the dialogs that choose the image
// folder and the next index.
#include "platform/types.h"

#include <string>

class wxWindow;

// The proposal for the next picture: the first four characters of the
// puzzle's name (null for the new-case line, which has none), each blank,
// missing or unsafe character made '_', then the index as "%03d".
std::string image_name_proposal(const char* puzzle_name, u32 index);
// Asks for the name and saves the picture of the mode (low four bits: 1
// marked region, 2 grid, 3 grid and border, 4 last region); the index
// counts up only when the picture was written.
void save_grid_image(wxWindow* parent, int mode);
// The folder dialog with the message; a chosen folder goes to set_image_dir.
void ask_image_dir(wxWindow* parent, const char* message);
// The folder dialog shown when the image folder cannot be reached.
void choose_image_dir(wxWindow* parent);
// Takes a folder chosen by the user: false (and the folder kept) when the
// path does not fit the settings record.
bool set_image_dir(const char* path);
// Takes the index dialog's answer: -1 (cancelled) changes nothing.
void take_image_index(long answer);
// The index dialog ("Image File Index") and its answer taken.
void ask_image_index(wxWindow* parent);
