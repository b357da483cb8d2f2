#pragma once
// Process-wide objects of the main window. Everything here belongs to the
// GUI thread; the engine never reads these (the words both threads share
// live in platform/words.h).
#include "platform/types.h"

#include <atomic>

class SimFrame;
class SimPanel;
class wxBitmap;
class wxComboBox;
class wxFont;
class wxFrame;
class wxPanel;
class wxSlider;
class wxStaticText;
class wxStatusBar;

constexpr int STATUS_TABLE_ROWS = 11;
constexpr int MENU_ICON_COUNT = 5;

extern SimFrame* g_main_frame;  // the one main frame
extern SimPanel* g_grid_panel;  // its grid panel
// The same two as plain toolkit windows, set and cleared with them, for the
// parts of the main window below their classes (placing, titling, parenting,
// sizing).
extern wxFrame* g_main_window;
extern wxPanel* g_grid_window;
extern wxStatusBar* g_status_bar;
extern u32 g_status_fields;     // status-bar fields in use
extern wxComboBox* g_puzzle_list;

// Controls of the grid panel.
extern wxStaticText* g_status_name_labels[STATUS_TABLE_ROWS];
extern wxStaticText* g_status_value_labels[STATUS_TABLE_ROWS];
extern wxSlider* g_logic_slider;
extern wxStaticText* g_slider_caption;
extern wxStaticText* g_log_caption;

extern u32 g_exit_confirmed;    // 1 once the Exit command passed its question
extern u32 g_button_modifiers;  // Shift | Alt << 1 | Ctrl << 2 at the last bar-button press
// Answer of the last message box of kind 106: 1 OK or Yes, 2 anything else.
extern std::atomic<u32> g_msg_answer;

// The Puzzle File Explorer's start folder.
constexpr u32 EXPLORER_DIR_SIZE = 1024;
extern char g_explorer_dir[EXPLORER_DIR_SIZE];

// The font of the grid panel's controls and the five menu icons; start-up
// fills them and the application's exit releases them while the library
// still runs.
wxFont& panel_font();
wxBitmap& menu_icon(int i);
void release_gui_objects();
extern const char* const menu_icon_files[MENU_ICON_COUNT];
