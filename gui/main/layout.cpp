#include "gui/main/layout.h"

#include "engine/mouse.h"
#include "engine/view_state.h"
#include "gui/main/button_bar.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/gui_thread.h"
#include "gui/main/log_window.h"
#include "gui/main/menu_bar.h"
#include "gui/main/menu_state.h"
#include "gui/main/text.h"
#include "gui/main/tight_controls.h"
#include "model/settings.h"
#include "platform/words.h"

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <memory>

const layout_rec layout_table[LAYOUT_COUNT] = {
    {.view_x = 0, .view_y = 40, .blit_x = 160, .blit_y = 0, .width = 920, .height = 768,
     .marks_dx = 0, .marks_dy = 383, .caption_x = 289, .caption_y = 747, .list_x = 413, .list_w = 345},
    {.view_x = 54, .view_y = 94, .blit_x = 160, .blit_y = 0, .width = 812, .height = 660,
     .marks_dx = 54, .marks_dy = 280, .caption_x = 330, .caption_y = 720, .list_x = 413, .list_w = 237},
    {.view_x = 82, .view_y = 122, .blit_x = 160, .blit_y = 0, .width = 756, .height = 596,
     .marks_dx = 82, .marks_dy = 235, .caption_x = 350, .caption_y = 690, .list_x = 413, .list_w = 181},
    {.view_x = 110, .view_y = 150, .blit_x = 160, .blit_y = 0, .width = 700, .height = 540,
     .marks_dx = 128, .marks_dy = 190, .caption_x = 380, .caption_y = 660, .list_x = 413, .list_w = 125},
    {.view_x = 70, .view_y = 85, .blit_x = 0, .blit_y = 0, .width = 615, .height = 680,
     .marks_dx = 240, .marks_dy = 400, .caption_x = 349, .caption_y = 735, .list_x = 413, .list_w = 50},
    {.view_x = 70, .view_y = 122, .blit_x = 0, .blit_y = 0, .width = 615, .height = 592,
     .marks_dx = 240, .marks_dy = 150, .caption_x = 349, .caption_y = 696, .list_x = 413, .list_w = 50},
    {.view_x = 70, .view_y = 148, .blit_x = 0, .blit_y = 0, .width = 615, .height = 556,
     .marks_dx = 240, .marks_dy = 200, .caption_x = 349, .caption_y = 680, .list_x = 413, .list_w = 50},
    {.view_x = 70, .view_y = 183, .blit_x = 0, .blit_y = 0, .width = 615, .height = 492,
     .marks_dx = 240, .marks_dy = 150, .caption_x = 349, .caption_y = 658, .list_x = 413, .list_w = 50},
};
const i8 grid_unit_table[4] = {14, 12, 11, 10};

u32 g_frame_state = 0;
i32 g_window_width = 920, g_window_height = 768;
std::atomic<u32> g_menu_open{0};
char g_status_texts[STATUS_BAR_TEXTS][STATUS_BAR_TEXT_SIZE];

namespace {

const int normal_status_widths[3] = {90, 120, -1};
const int compact_status_widths[2] = {30, -1};

constexpr int STRIP_HEIGHT = 28;        // the strip above the grid panel
constexpr int PANEL_HEIGHT_LESS = 100;  // the panel is the window height less this
constexpr int LOG_HEIGHT_LESS = 430;    // the log window is the window height less this
constexpr int LIST_FULL_WIDTH = 345;    // the puzzle list at its widest
constexpr int BAR_BUTTON_STEP = 24;
constexpr int FIRST_RIGHT_BUTTON = 17, LAST_RIGHT_BUTTON = 22;  // bar positions right of the list
constexpr int LAST_WIDEN_BUTTON = 16, FIRST_WIDEN_BUTTON = 4;   // hidden while the list is widened

enum : u32 { K_RELAYOUT_WIDGETS = 0x300 };

bool compact() { return (g_options & OPT_COMPACT) != 0; }

wxWindow* bar_button(int position) { return bar_button_window(position + BAR_FIRST); }

// The engine's pixel sizes follow the grid unit; from the GUI thread they
// wait for the engine when it is busy, and are redone by a timer.
class geometry_retry : public wxTimer {
 public:
  void Notify() override {
    engine_access access(0);
    if (access.ok) setup_view_geometry();
    else StartOnce(100);
  }
};
std::unique_ptr<geometry_retry> g_geometry_retry;

void apply_grid_geometry() {
  set_grid_geometry();
  engine_access access;
  if (access.ok) {
    setup_view_geometry();
    return;
  }
  if (!on_gui_thread()) return;
  if (!g_geometry_retry) g_geometry_retry = std::make_unique<geometry_retry>();
  if (!g_geometry_retry->IsRunning()) g_geometry_retry->StartOnce(100);
}

// The widgets of a layout (GUI thread).
void relayout_widgets(int first_show) {
  wxFrame* frame = g_main_window;
  if (!frame || !g_grid_window) return;
  g_frame_state |= FRAME_LAYING_OUT;
  const bool normal = !compact();
  const wxPoint where = frame->GetPosition();
  combo_geometry();

  for (int i = 0; i < STATUS_TABLE_ROWS; ++i) {
    if (g_status_name_labels[i]) g_status_name_labels[i]->Show(normal);
    if (g_status_value_labels[i]) g_status_value_labels[i]->Show(normal);
  }
  if (g_logic_slider && normal) {
    // GTK draws no scale below its own minimum height.
    const wxSize s = g_logic_slider->GetSize();
    const int h = std::max(s.y, g_logic_slider->GetBestSize().y);
    if (h != s.y) g_logic_slider->SetSize(wxSize(s.x, h));
    // Its caption stands below it, however tall the toolkit draws it.
    if (g_slider_caption) {
      const wxRect r = g_logic_slider->GetRect();
      g_slider_caption->Move(g_slider_caption->GetPosition().x, std::max(93, r.GetBottom() + 1));
    }
  }
  for (wxWindow* w : {static_cast<wxWindow*>(g_slider_caption), static_cast<wxWindow*>(g_logic_slider),
                      static_cast<wxWindow*>(g_log_caption)})
    if (w) w->Show(normal);

  set_status_fields(!normal);
  refresh_status_bar();
  wxTextCtrl* log = log_window();
  if (log && normal) {
    // Its bottom stays on the panel, above the status bar.
    const wxRect r = log->GetRect();
    const int panel_h = g_window_height - PANEL_HEIGHT_LESS;
    log->SetSize(r.x, r.y, r.width, std::min(g_window_height - LOG_HEIGHT_LESS, panel_h - r.y - 2));
  }

  const int strip = top_strip_height();
  if (g_puzzle_list) {
    const int h = g_puzzle_list->GetSize().y;
    g_puzzle_list->SetSize(g_combo_x, (strip - h) / 2, g_combo_width, h);
  }
  if (log) log->Show(normal);

  // The short titles go on before the window narrows; the long ones after
  // it widens, and only where they fit whole (not at the narrowest grid
  // size, nor with a large font).
  if (!normal) set_menu_titles(1);
  frame->Move(where);
  frame->SetClientSize(layout_client_size());
  g_grid_window->SetSize(0, strip, g_window_width - 1, g_window_height - PANEL_HEIGHT_LESS);
  if (normal) {
    set_menu_titles(0);
    if (menu_titles_width(g_menu_bar) > g_window_width) set_menu_titles(1);
  }

  for (int p = FIRST_RIGHT_BUTTON; p <= LAST_RIGHT_BUTTON; ++p) {
    wxWindow* b = bar_button(p);
    if (!b) continue;
    int x = g_combo_gap + 411 + BAR_BUTTON_STEP * (p - FIRST_RIGHT_BUTTON);
    if (normal && p <= FIRST_RIGHT_BUTTON + 1) x -= 3;
    b->Move(x, 5);
  }
  for (int i = 0; i < FILTER_BUTTONS; ++i)
    if (wxWindow* b = bar_button_window(i)) b->Show(normal);

  if (first_show) g_frame_state |= FRAME_SHOWN;
  frame->Show(true);
  focus_grid();
  g_frame_state &= ~static_cast<u32>(FRAME_LAYING_OUT);

  if (normal) {
    gui_update_region_menu();
    menu_enable(169, true);
  } else {
    menu_enable(170, false);
    menu_enable(169, false);
  }
}

}  // namespace

int layout_index() {
  return 2 * ((g_options & OPT_GRID_396) ? 1 : 0) + ((g_options & OPT_GRID_432) ? 1 : 0) +
         4 * ((g_options & OPT_COMPACT) ? 1 : 0);
}

void set_grid_geometry() {
  const int l = layout_index();
  const layout_rec& r = layout_table[l];
  i32 u = grid_unit_table[l & 3];
  if ((l & 4) && g_view_3d.load()) {
    if (u == 14) u = 12;
    else if (u == 12) u = 11;
  }
  set_word_i32(g_grid_unit, u);
  set_word_i32(g_view_y, 36 * u + r.view_y - 432);
  set_word_i32(g_blit_x, r.blit_x);
  // The grid panel is one pixel narrower than the window.
  set_word_i32(g_shown_width, r.width - 1 - r.blit_x);
  set_word_i32(g_mouse_origin_y, r.view_y);
  g_window_width = r.width;
  set_word_i32(g_blit_y, r.blit_y);
  g_window_height = r.height;
  set_word_i32(g_marks_y, r.height - r.marks_dy);
  set_word_i32(g_caption_y, r.caption_y);

  i32 origin_x = r.view_x, view_x = 36 * u + r.view_x - 432;
  i32 marks_x = r.width + r.marks_dx, caption_x = r.caption_x;
  if ((g_options & OPT_LEGEND) && u <= 11) {
    // The legend takes room left of the grid.
    origin_x += 20;
    view_x += 20;
    caption_x += 20;
    if (u == 11) marks_x += 10;
  }
  set_word_i32(g_mouse_origin_x, origin_x);
  set_word_i32(g_view_x, view_x);
  set_word_i32(g_marks_x, marks_x);
  set_word_i32(g_caption_x, caption_x);
}

void combo_geometry() {
  const int l = layout_index();
  g_combo_x = layout_table[l].list_x;
  g_combo_width = layout_table[l].list_w;
  g_combo_widen = LIST_FULL_WIDTH - g_combo_width;
  g_combo_gap = (l & 4) ? 57 : g_combo_width + 12;
}

wxSize layout_client_size() {
  return wxSize(g_window_width, top_strip_height() + g_window_height - PANEL_HEIGHT_LESS);
}

int top_strip_height() {
  const int h = g_puzzle_list ? g_puzzle_list->GetSize().y : 0;
  return std::max(STRIP_HEIGHT, h + 4);
}

// The layout's engine half (geometry words, the engine's pixel sizes) runs
// on the calling thread; the widgets are laid out on the GUI thread.
void gui_relayout_frame(i32 first_show) {
  apply_grid_geometry();
  if (on_gui_thread()) relayout_widgets(first_show);
  else gui_async_once(K_RELAYOUT_WIDGETS, first_show, [first_show] { relayout_widgets(first_show); });
}

void gui_regrid_and_render() { apply_grid_geometry(); }

void refresh_status_bar() {
  if (!g_status_bar) return;
  const int fields = g_status_bar->GetFieldsCount();
  int field = 0;
  for (int i = 0; i < STATUS_BAR_TEXTS && field < fields; ++i) {
    if (g_status_fields == 2 && i == 1) continue;
    g_status_texts[i][STATUS_BAR_TEXT_SIZE - 1] = '\0';
    g_status_bar->SetStatusText(text_from_engine(g_status_texts[i]), field++);
  }
  g_status_bar->Refresh();
}

void gui_status_bar_changed() {
  if (!g_menu_open.load()) refresh_status_bar();
}

void gui_update_region_menu() {
  bool has_region = false;
  {
    engine_access access;
    if (!access.ok) return;
    has_region = g_image_region[2] != g_image_region[0] && g_image_region[3] != g_image_region[1];
  }
  menu_enable(170, has_region);
}


void toggle_compact_layout() {
  // The option word is the engine's: a long job (a make) holds the engine,
  // and the layout is not changed under it.
  engine_access access;
  if (!access.ok) {
    log_engine_busy("layout not changed");
    return;
  }
  g_options ^= OPT_COMPACT;
  if (g_interface_level.load() == 0) g_options |= OPT_COMPACT;
  gui_relayout_frame(0);
}

void restore_widened_puzzle_list() {
  if (!g_combo_widened || !g_puzzle_list) return;
  combo_geometry();
  const int sel = g_puzzle_list->GetSelection();
  const wxRect r = g_puzzle_list->GetRect();
  g_puzzle_list->SetSize(g_combo_x, r.y, g_combo_width, r.height);
  if (sel != wxNOT_FOUND) g_puzzle_list->SetSelection(sel);
  for (int p = FIRST_WIDEN_BUTTON; p <= LAST_WIDEN_BUTTON; ++p)
    if (wxWindow* b = bar_button(p)) b->Show(true);
  g_combo_widened = 0;
}

// The panel takes the focus itself rather than its first child: a child
// that a layout hides (the log window, the slider) would take the keys
// with it.
void focus_grid() {
  if (!g_grid_window) return;
  g_grid_window->SetCanFocus(true);
  g_grid_window->SetFocusIgnoringChildren();
}

void release_layout() {
  g_geometry_retry.reset();
  // A frame built later starts as this one did: not yet shown.
  g_frame_state = 0;
  g_combo_widened = 0;
  g_menu_open.store(0);
}

void set_status_fields(bool compact_layout) {
  if (!g_status_bar) return;
  if (compact_layout) {
    g_status_bar->SetFieldsCount(2, compact_status_widths);
    g_status_fields = 2;
  } else {
    g_status_bar->SetFieldsCount(3, normal_status_widths);
    g_status_fields = 3;
  }
}

void widen_puzzle_list() {
  if (g_combo_widen > 0 && g_puzzle_list) {
    const int hide = std::min(g_combo_widen / BAR_BUTTON_STEP + 1, LAST_WIDEN_BUTTON - FIRST_WIDEN_BUTTON + 1);
    for (int k = 0; k < hide; ++k)
      if (wxWindow* b = bar_button(LAST_WIDEN_BUTTON - k)) b->Hide();
    const int sel = g_puzzle_list->GetSelection();
    const wxRect r = g_puzzle_list->GetRect();
    g_puzzle_list->SetSize(g_combo_x - g_combo_widen, r.y, g_combo_width + g_combo_widen, r.height);
    if (sel != wxNOT_FOUND) g_puzzle_list->SetSelection(sel);
    g_combo_widened = 1;
  }
}
