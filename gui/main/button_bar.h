#pragma once
// The bar of 23 bitmap buttons along the main frame's top edge and the four
// filter buttons of the grid panel.
#include "platform/types.h"

#include <wx/bmpbuttn.h>

class wxMouseEvent;

constexpr int FILTER_BUTTONS = 4;
constexpr int BAR_BUTTONS = 23;
constexpr int BAR_FIRST = FILTER_BUTTONS;  // bar position p is button p + 4
constexpr u32 DEFAULT_BUTTON_MASK = 0xE7FFFF;
constexpr int MAKER_BUTTON = 11;
constexpr int UNDO_BUTTON = 19, REDO_BUTTON = 20;
constexpr int HIDE_BUTTON_POSITION = 10;  // bar position of "Hide Candidates and Logic "

// A bar or filter button, drawn without a frame (GTK's button frame would
// leave a 21-pixel button no room for its picture). It records the
// modifier keys of a press, so the
// click handler can tell a plain click from a Shift or Ctrl click.
class BmpBut : public wxBitmapButton {
 public:
  BmpBut(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos, const wxSize& size);
  ~BmpBut() override;
  void OnLeftDown(wxMouseEvent& event);

 private:
  wxDECLARE_EVENT_TABLE();
};

// One button: its command id, bitmaps (index into the bitmap table), tool
// tips, whether it shows selected, and its column.
struct bar_button_rec {
  u32 id;
  i16 normal, selected, disabled;
  const char* tip;
  const char* alt_tip;
  i16 state;
  i16 column;
};
extern bar_button_rec g_bar_table[BAR_BUTTONS];
extern bar_button_rec g_filter_table[FILTER_BUTTONS];
extern BmpBut* g_buttons[FILTER_BUTTONS + BAR_BUTTONS];
extern u32 g_button_mask;
extern u32 g_filter_index;  // the active filter as the GUI last set it
extern u32 g_filter_digit;  // the digit selected last, 0 when none

// Writes the filter word: the active filter and the selected digits, which
// the engine draws from and each puzzle keeps.
void store_filter_word(u32 word);
u32 filter_word();

void create_button_bar();
void create_filter_buttons();
// The button of index 0..26 (0..3 the filter buttons, 4 + p the bar
// button at position p), or null.
wxWindow* bar_button_window(int index);
// Gives the bar button with the id the bitmap of the file.
void set_bar_button_bitmap(int id, const char* file);
// Enables the bar buttons of the mask (0: the default mask).
void set_button_enable_mask(u32 mask);
// The three drawing-mode buttons show the mode of g_logic_opts.
void update_mode_buttons();
// Bar position p shows the given picture and is refreshed.
void show_bar_bitmap(int position, int bitmap);
// The maker button's picture for a target level.
int maker_level_bitmap(u32 level);

// Window calls (platform/window_call_list.h) that the bridge runs on the GUI thread.
void gui_enable_buttons_by_mask(u32 mask);
void gui_disable_buttons_by_mask(u32 mask);
void gui_set_button_state(i32 button, i32 a, i32 b);
void gui_update_maker_button();
void gui_refresh_button_bitmaps(i32 arg);
void gui_set_filter_button_bitmaps(i32 arg);
