// Clicks on the filter button of the bar, the digit selector, the logic-path
// arrows and the grid panel's four filter buttons.
#include "gui/main/button_bar.h"

#include "engine/path_steps.h"
#include "gui/main/bitmaps.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "model/status_table.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/stattext.h>

#include <cstdio>

namespace {
const char* const filter_names[FILTER_BUTTONS] = {"Cell", "Hatch", "Hide", "Truth"};

constexpr u32 MOD_SHIFT = 1, MOD_CTRL = 4;
constexpr u32 FILTER_BITS = 7;

u32 digit_bit(int d) { return 1u << (d + 5); }

void set_digit(int d, bool on) {
  bar_button_rec& r = g_bar_table[d];
  r.state = on ? 1 : 0;
  const u32 word = filter_word();
  store_filter_word(on ? word | digit_bit(d) : word & ~digit_bit(d));
  g_filter_digit = on ? static_cast<u32>(d) : 0;
  show_bar_bitmap(d, on ? r.selected : r.normal);
}

// A plain click selects exactly one digit (or clears it when it was the
// only one); a Ctrl click adds or removes one digit.
void digit_click(int d) {
  bool other_cleared = false;
  if (!(g_button_modifiers & MOD_CTRL)) {
    for (int k = 1; k <= 9; ++k) {
      if (k == d || g_bar_table[k].state != 1) continue;
      set_digit(k, false);
      other_cleared = true;
    }
  }
  const bool was_selected = g_bar_table[d].state == 1;
  set_digit(d, !was_selected || other_cleared);
}

// The logic-path arrows step the engine's edit buffer (with Shift, the
// puzzle file), which is engine state.
void path_step(bool next) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("logic path step");
    return;
  }
  const u32 shift = g_button_modifiers & MOD_SHIFT;
  if (next) next_logic_path(shift);
  else prev_logic_path(shift);
}

// Makes filter 0..3 the active one.
void digit_filter_click(int k) {
  if (k < 0 || k >= FILTER_BUTTONS) return;
  for (int i = 0; i < FILTER_BUTTONS; ++i) {
    BmpBut* b = g_buttons[i];
    if (!b) continue;
    const bar_button_rec& r = g_filter_table[i];
    const wxBitmap& bmp = bar_bitmap(i == k ? r.selected : r.normal);
    if (bmp.IsOk()) b->SetBitmapLabel(bmp);
    b->Refresh(true);
  }
  store_filter_word((filter_word() & ~FILTER_BITS) | static_cast<u32>(k));
  std::snprintf(g_status_values[0], STATUS_TEXT, "%s", filter_names[k]);
  if (wxStaticText* label = g_status_value_labels[0]) {
    label->SetLabel(g_status_values[0]);
    label->Refresh(true);
  }
  show_bar_bitmap(0, g_filter_table[k].selected);
  if (BmpBut* b0 = g_buttons[BAR_FIRST]) b0->SetToolTip(g_filter_table[k].tip);
  g_filter_index = static_cast<u32>(k);
  g_redraw.store(1);
}

}  // namespace

void SimFrame::OnBarButton(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id == 243 || id == 244) {
    path_step(id == 244);
    if (BmpBut* b = g_buttons[BAR_FIRST + (id == 243 ? 21 : 22)]) b->Refresh(true);
    g_redraw.store(1);
    return;
  }
  if (id == 7777) {
    digit_filter_click(static_cast<int>((g_filter_index + 1) % FILTER_BUTTONS));
  } else if (id >= 7778 && id <= 7786) {
    digit_click(id - 7777);
  } else {
    event.Skip();
    return;
  }
  if (BmpBut* b = g_buttons[BAR_FIRST + (id - 7777)]) b->Refresh(true);
  g_redraw.store(1);
}

void SimPanel::OnFilterButton(wxCommandEvent& event) { digit_filter_click(event.GetId() - 119); }
