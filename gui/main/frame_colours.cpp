// The frame background colour and the colour commands. The colour words are
// engine state, so they are written under the engine lock; the settings
// record keeps the board colour and the shadow colour in words of its own,
// which the commands fill beside the engine's.
#include "gui/main/frame_colours.h"

#include "engine/raster/colours.h"
#include "gui/main/button_bar.h"
#include "gui/main/colour.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/grid_panel.h"
#include "gui/main/main_frame.h"
#include "gui/main/menu_bar.h"
#include "model/settings.h"
#include "platform/words.h"

#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace {

constexpr int CUSTOM_COLOURS = 16;

u32 rgb_word(const wxColour& c) { return static_cast<u32>(c.Red()) << 16 | static_cast<u32>(c.Green()) << 8 | c.Blue(); }

void paint(wxWindow* w, const wxColour& colour, bool refresh) {
  if (!w) return;
  w->SetBackgroundColour(colour);
  if (refresh) w->Refresh();
}

const char* dialog_title(int id) {
  switch (id) {
    case 128: return "Set Frame Background Color";
    case 130: return "Set Board/Cube Base Color";
    default: return "Set Shadow Color";
  }
}

}  // namespace

void set_background_colour(const wxColour& colour, int redraw) {
  engine_access access;
  if (!access.ok) return log_engine_busy("background colour not set");
  g_frame_colour = rgb_word(colour) & 0xFFFFFC;
  g_frame_colour_shade = colour_sub_sat(g_frame_colour, 0x080808);
  g_frame_colour_ref = static_cast<u32>(colour.Blue()) << 16 | static_cast<u32>(colour.Green()) << 8 | colour.Red();
  if (!redraw) return;
  apply_colours();
  setup_colours();
  g_redraw.store(1);
}

void apply_colours() {
  const wxColour colour = colour_from_ref(g_frame_colour_ref);
  paint(g_grid_panel, colour, false);
  paint(g_main_frame, colour, false);
  // Only the backgrounds: GTK draws the titles and texts of the menu bar and
  // the status bar in their foreground colour, which must stay readable.
  paint(g_menu_bar, colour, true);
  paint(g_status_bar, colour, true);
  if (g_grid_panel) paint(g_grid_panel->log_control(), colour, false);
  paint(g_log_caption, colour, true);
  paint(g_logic_slider, colour, true);
  paint(g_slider_caption, colour, false);
  for (int i = BAR_FIRST; i < BAR_FIRST + BAR_BUTTONS; ++i) paint(g_buttons[i], colour, false);
  for (int i = 0; i < STATUS_TABLE_ROWS; ++i) {
    paint(g_status_name_labels[i], colour, true);
    paint(g_status_value_labels[i], colour, true);
  }
  for (wxWindow* w : {static_cast<wxWindow*>(g_main_frame), static_cast<wxWindow*>(g_grid_panel)}) {
    if (!w) continue;
    w->SetFocus();
    w->Refresh(true);
  }
}

void take_chosen_colour(int id, const wxColour& colour) {
  if (id == 128) return set_background_colour(colour, 1);
  engine_access access;
  if (!access.ok) return log_engine_busy("colour not set");
  if (id == 130) {
    g_custom_grid_colour = g_base_colour = rgb_word(colour);
    setup_colours();
    g_redraw.store(1);
  } else if (id == 131) {
    const u32 g = (static_cast<u32>(colour.Red()) + colour.Green() + colour.Blue()) / 3;
    g_shadow_colour = g_shade_colour = g << 16 | g << 8 | g;
  }
}

void SimFrame::OnColour(wxCommandEvent& event) {
  wxColourData data;
  data.SetChooseFull(true);
  for (int i = 0; i < CUSTOM_COLOURS; ++i) data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i));
  wxColourDialog dialog(this, &data);
  dialog.SetTitle(dialog_title(event.GetId()));
  if (dialog.ShowModal() != wxID_OK) return;
  take_chosen_colour(event.GetId(), dialog.GetColourData().GetColour());
}
