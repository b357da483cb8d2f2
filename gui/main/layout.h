#pragma once
// The main frame's fixed layouts: four grid sizes, each in a normal and a
// compact form. The layout index L = 2 x (option 0x0200) + (option 0x2000)
// + 4 x (option 0x0800, compact) chooses the grid unit, the window size,
// the engine's view geometry and the place of the puzzle list.
#include "model/settings.h"
#include "gui/main/list_place.h"
#include "platform/types.h"

#include <wx/gdicmn.h>

#include <atomic>

constexpr int LAYOUT_COUNT = 8;

struct layout_rec {
  i16 view_x, view_y;      // view origin
  i16 blit_x, blit_y;
  i16 width, height;       // the window
  i16 marks_dx, marks_dy;  // result-mark anchor: x added to the width, y taken from the height
  i16 caption_x, caption_y;
  i16 list_x, list_w;      // the puzzle list
};
extern const layout_rec layout_table[LAYOUT_COUNT];
extern const i8 grid_unit_table[4];

// Frame state bits.
enum : u32 { FRAME_SHOWN = 1, FRAME_ICONIZED = 2, FRAME_LAYING_OUT = 4 };
extern u32 g_frame_state;
extern i32 g_window_width, g_window_height;  // size of the current layout
extern std::atomic<u32> g_menu_open;  // 1 while a menu of the frame is open

// The status-bar texts (three fields; two in the compact layout, which
// skips the second).
constexpr int STATUS_BAR_TEXTS = 3;
constexpr int STATUS_BAR_TEXT_SIZE = 250;
extern char g_status_texts[STATUS_BAR_TEXTS][STATUS_BAR_TEXT_SIZE];

int layout_index();
// Grid unit and engine geometry words of the current layout (shared words:
// callable from either thread).
void set_grid_geometry();
void combo_geometry();
// Height of the strip above the grid panel that holds the puzzle list and
// the bar buttons: 28 pixels, or more when the toolkit's combo box is taller.
int top_strip_height();
// The frame's client size in the current layout.
wxSize layout_client_size();
void refresh_status_bar();
// Flips the compact layout (kept on in the simple interface) and lays the
// frame out again: the maximize button and the F11 key.
void toggle_compact_layout();
// Gives the grid panel the keyboard focus, so that keys reach the grid.
void focus_grid();
// Widens the puzzle list over the bar buttons left of it while it is
// pressed, and puts a widened list back to its layout place.
void widen_puzzle_list();
void restore_widened_puzzle_list();
// The status bar's fields: three, or two in the compact layout.
void set_status_fields(bool compact_layout);
// Frees what the layout keeps and forgets the frame's state words (the
// frame is going).
void release_layout();

// Window calls (platform/window_call_list.h) that the bridge runs on the GUI thread.
// gui_relayout_frame and gui_regrid_and_render split themselves: they work on
// engine data on the calling thread (which holds the engine) and hand only
// the widgets to the GUI thread.
void gui_relayout_frame(i32 show);
void gui_regrid_and_render();
// Enables item 170 ("Save Image From Last Region") when a region was chosen.
void gui_update_region_menu();
// The status-bar texts changed: shown unless a menu is open.
void gui_status_bar_changed();
