#include "gui/main/grid_panel.h"

#include "engine/frame.h"
#include "engine/mouse.h"
#include "engine/raster/colours.h"
#include "engine/raster/pixels.h"
#include "gui/main/colour.h"
#include "gui/main/globals.h"
#include "gui/main/image_save.h"
#include "gui/main/keys.h"
#include "gui/main/layout.h"
#include "gui/main/log_window.h"
#include "gui/main/snapshots.h"
#include "gui/main/text.h"
#include "model/status_table.h"
#include "platform/engine_lock.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxDEFINE_EVENT(KEMRA_EVT_SQUARE_IMAGE, wxCommandEvent);
wxDEFINE_EVENT(KEMRA_EVT_STATUS_LABELS, wxCommandEvent);
wxDEFINE_EVENT(KEMRA_EVT_MESSAGE_BOX, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(SimPanel, wxPanel)
  EVT_COMMAND(wxID_ANY, KEMRA_EVT_SQUARE_IMAGE, SimPanel::OnImageEvent)
  EVT_COMMAND(wxID_ANY, KEMRA_EVT_MESSAGE_BOX, SimPanel::OnMessageEvent)
  EVT_COMMAND(wxID_ANY, KEMRA_EVT_STATUS_LABELS, SimPanel::OnLabelsEvent)
  EVT_BUTTON(119, SimPanel::OnFilterButton)
  EVT_BUTTON(120, SimPanel::OnFilterButton)
  EVT_BUTTON(121, SimPanel::OnFilterButton)
  EVT_BUTTON(122, SimPanel::OnFilterButton)
  EVT_COMMAND_SCROLL_TOP(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_BOTTOM(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_LINEUP(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_LINEDOWN(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_PAGEUP(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_PAGEDOWN(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_THUMBTRACK(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_THUMBRELEASE(SLIDER_ID, SimPanel::OnSlider)
  EVT_COMMAND_SCROLL_CHANGED(SLIDER_ID, SimPanel::OnSlider)
  EVT_ENTER_WINDOW(SimPanel::OnMouse)
  EVT_LEAVE_WINDOW(SimPanel::OnMouse)
  EVT_RIGHT_DCLICK(SimPanel::OnMouse)
  EVT_LEFT_DCLICK(SimPanel::OnMouse)
  EVT_RIGHT_DOWN(SimPanel::OnMouse)
  EVT_LEFT_DOWN(SimPanel::OnMouse)
  EVT_RIGHT_UP(SimPanel::OnMouse)
  EVT_LEFT_UP(SimPanel::OnMouse)
  EVT_MOTION(SimPanel::OnMouse)
  wx__DECLARE_EVT0(wxEVT_ENTER_WINDOW, wxEventHandler(SimPanel::OnPaint))
  wx__DECLARE_EVT0(wxEVT_LEAVE_WINDOW, wxEventHandler(SimPanel::OnPaint))
  wx__DECLARE_EVT0(wxEVT_PAINT, wxEventHandler(SimPanel::OnPaint))
wxEND_EVENT_TABLE()
// clang-format on

namespace {

constexpr int NAME_X = 10, NAME_W = 84;  // up to the values: "Editing Mode" whole
constexpr int VALUE_X = 95, VALUE_W = 50;
constexpr int LABEL_H = 13;

int status_row_y(int i) { return 17 * i + 35 + (i == 0 ? 10 : i == 1 ? 70 : 80); }

wxColour value_colour(int row) {
  switch (row) {
    case 0:
    case 3:
      return wxColour(0x00, 0x55, 0xBB);
    case 1:
    case 5:
    case 6:
      return wxColour(0xC0, 0x40, 0x00);
    default:
      return *wxBLACK;
  }
}

// Message-box styles of kind 106, by the event's integer.
const long message_styles[5] = {
    wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION,
    wxYES_NO | wxCANCEL | wxICON_INFORMATION,
    wxYES_NO | wxICON_INFORMATION,
    wxOK | wxICON_INFORMATION,
    wxOK | wxICON_HAND,
};

void set_label_if_changed(wxStaticText* label, const char* text) {
  const wxString s = text_from_engine(text);
  if (label && label->GetLabelText() != s) label->SetLabelText(s);
}

}  // namespace

SimPanel::SimPanel(wxWindow* parent, int x, int y, int width, int height)
    : wxPanel(parent, wxID_ANY, wxPoint(x, y), wxSize(width, height), wxTAB_TRAVERSAL | wxNO_BORDER) {
  if (panel_font().IsOk()) SetFont(panel_font());
  const wxColour background = colour_from_ref(g_frame_colour_ref);

  for (int i = 0; i < STATUS_TABLE_ROWS; ++i) {
    const int y_row = status_row_y(i);
    g_status_name_labels[i] = new wxStaticText(this, wxID_ANY, ".", wxPoint(NAME_X, y_row),
                                               wxSize(NAME_W, LABEL_H), wxST_NO_AUTORESIZE);
    g_status_value_labels[i] = new wxStaticText(this, wxID_ANY, "0", wxPoint(VALUE_X, y_row),
                                                wxSize(VALUE_W, LABEL_H), wxST_NO_AUTORESIZE);
    g_status_value_labels[i]->SetForegroundColour(value_colour(i));
  }

  g_logic_slider = new wxSlider(this, SLIDER_ID, 50, 0, 100, wxPoint(10, 70), wxSize(135, 23), wxSL_HORIZONTAL);
  g_logic_slider->SetBackgroundColour(background);
  g_logic_slider->SetToolTip("Logic Visibility, or SHIFT for Color Highlight Intensity");
  g_logic_slider->SetHelpText(
      "The slider changes color intensity of logic in the grid from full intensity to invisible. Use the "
      "ShiftKey to change the color intensity of cell highlights.");
  g_logic_slider->Hide();

  g_slider_caption = new wxStaticText(this, wxID_ANY, "Logic Visibility", wxPoint(40, 93), wxSize(-1, LABEL_H),
                                      wxST_NO_AUTORESIZE);
  g_slider_caption->SetBackgroundColour(background);
  g_log_caption = new wxStaticText(this, wxID_ANY, "What's going on:", wxPoint(5, 300), wxSize(-1, LABEL_H),
                                   wxST_NO_AUTORESIZE);
  g_log_caption->SetForegroundColour(wxColour(0, 0, 255));

  m_log = new wxTextCtrl(this, wxID_ANY, "Begin Log....\n", wxPoint(2, 338), wxSize(156, 320),
                         wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
  m_log->SetBackgroundColour(background);
  m_old_log = wxLog::SetActiveTarget(new wxLogTextCtrl(m_log));
  log_window_attach(m_log);

  SetHelpText("The main display area");
}

SimPanel::~SimPanel() {
  log_queue_drain();
  log_window_detach();
  delete wxLog::SetActiveTarget(m_old_log);
  if (g_grid_panel == this) g_grid_panel = nullptr;
  if (g_grid_window == this) g_grid_window = nullptr;
}

mouse_action mouse_dispatch(mouse_kind kind, u32 mods) {
  if (mods == 0) {
    switch (kind) {
      case MK_LEFT_DOWN: return MA_LEFT_DOWN;
      case MK_LEFT_UP: return MA_LEFT_UP;
      case MK_LEFT_DCLICK: return MA_LEFT_DCLICK;
      case MK_RIGHT_DOWN: return MA_RIGHT_DOWN;
      case MK_RIGHT_DCLICK: return MA_RIGHT_DCLICK;
      default: return MA_NONE;
    }
  }
  if (mods == MOD_SHIFT || mods == MOD_ALT || mods == MOD_CTRL) {
    switch (kind) {
      case MK_LEFT_DOWN: return MA_LEFT_DOWN;
      case MK_LEFT_UP: return MA_LEFT_UP;
      // The second press of a double click comes as the double click alone:
      // with one modifier it is another press.
      case MK_LEFT_DCLICK: return MA_LEFT_DOWN;
      case MK_RIGHT_DOWN: return MA_RIGHT_DOWN;
      default: return MA_NONE;
    }
  }
  if (mods == (MOD_ALT | MOD_CTRL)) {
    if (kind == MK_LEFT_DOWN) return MA_DRAG_DOWN;
    if (kind == MK_LEFT_UP) return MA_DRAG_UP;
  }
  return MA_NONE;
}

i32 run_mouse_action(mouse_action action) {
  if (action == MA_NONE) return 0;
  engine_lock_scope lock;
  if (!lock.locked) {
    log_msg("The engine is busy: mouse action ignored\n", LOG_RESULT);
    return -1;
  }
  // The engine's handlers take the button mode where they ask for one: 0 left.
  switch (action) {
    case MA_LEFT_DOWN: return mouse_left_down();
    case MA_LEFT_UP: return mouse_left_up(0);
    case MA_LEFT_DCLICK: return mouse_left_dclick(0);
    case MA_RIGHT_DOWN: mouse_right_down(); return 0;
    case MA_RIGHT_DCLICK: return mouse_right_dclick();
    case MA_DRAG_DOWN: return mouse_alt_ctrl_button(0, 1);
    case MA_DRAG_UP: return mouse_alt_ctrl_button(0, 0);
    default: return 0;
  }
}

void SimPanel::OnMouse(wxMouseEvent& e) {
  restore_widened_puzzle_list();
  const wxEventType type = e.GetEventType();
  if (type == wxEVT_LEAVE_WINDOW) return;
  if (type == wxEVT_ENTER_WINDOW) {
    e.Skip();
    return;
  }
  if (type == wxEVT_MOUSEWHEEL) {
    const int rotation = e.GetWheelRotation();
    if (rotation == 0) return;
    engine_lock_scope lock;
    if (!lock.locked) {
      log_msg("The engine is busy: wheel ignored\n", LOG_RESULT);
      e.Skip();
      return;
    }
    if (mouse_wheel(rotation) == 0) e.Skip();
    return;
  }

  const u32 mods = mouse_event_modifiers(e);
  set_word_i32(g_mouse_x, e.GetX());
  set_word_i32(g_mouse_y, e.GetY());
  g_key_modifiers.store(mods);
  g_mouse_buttons.store((e.LeftIsDown() ? 1u : 0u) | (e.RightIsDown() ? 2u : 0u));

  if (!g_edit_puzzle.load()) {
    if (type == wxEVT_RIGHT_DOWN && g_marker_placed.load()) {
      g_marker_placed.store(0);
      save_grid_image(this, 1);
    } else {
      mouse_kind kind = MK_OTHER;
      if (type == wxEVT_LEFT_DOWN) kind = MK_LEFT_DOWN;
      else if (type == wxEVT_LEFT_UP) kind = MK_LEFT_UP;
      else if (type == wxEVT_LEFT_DCLICK) kind = MK_LEFT_DCLICK;
      else if (type == wxEVT_RIGHT_DOWN) kind = MK_RIGHT_DOWN;
      else if (type == wxEVT_RIGHT_DCLICK) kind = MK_RIGHT_DCLICK;
      run_mouse_action(mouse_dispatch(kind, mods));
    }
  }
  // Keys that follow a click go to the grid, not to a bar button.
  if (g_mouse_buttons.load() & 3) SetFocusIgnoringChildren();
}

void SimPanel::OnPaint(wxEvent& e) {
  if (e.GetEventType() != wxEVT_PAINT) {
    if (e.GetEventType() == wxEVT_ENTER_WINDOW) g_redraw.store(1);
    e.Skip();
    return;
  }
  wxPaintDC dc(this);
  if (m_frame.IsOk()) dc.DrawBitmap(m_frame, m_frame_at, false);
  if (m_square_on_top && m_square.IsOk()) dc.DrawBitmap(m_square, m_square_at, false);
  // A paint the window system asks for also asks the engine for a frame;
  // one that a new picture asked for does not, or frames would never stop.
  if (m_self_refresh) m_self_refresh = false;
  else g_redraw.store(1);
}

void SimPanel::show_newest_frame() {
  const wxPoint at(word_i32(g_blit_x), word_i32(g_blit_y));
  {
    const u8* pixels = panel_begin_read();
    wxImage image(PANEL_W, PANEL_H, const_cast<u8*>(pixels), true);
    m_frame = wxBitmap(image, 24);
    panel_end_read();
  }
  m_square_on_top = false;
  m_self_refresh = true;
  if (at != m_frame_at) {
    m_frame_at = at;
    Refresh(false);
  } else {
    RefreshRect(wxRect(at, wxSize(PANEL_W, PANEL_H)), false);
  }
}

void SimPanel::OnImageEvent(wxCommandEvent&) {
  with_square_snapshot([this](const u8* pixels, i32 side, i32 grid_px) {
    wxImage image(side, side, const_cast<u8*>(pixels), true);
    m_square = wxBitmap(image, 24);
    m_square_at = wxPoint(grid_px / 2 + word_i32(g_blit_x) - word_i32(g_view_x) - 60,
                          grid_px / 2 + word_i32(g_blit_y) - word_i32(g_view_y) - 60);
  });
  if (m_square.IsOk()) {
    m_square_on_top = true;
    m_self_refresh = true;
    RefreshRect(wxRect(m_square_at, m_square.GetSize()), false);
    Update();
  }
  g_image_pending.store(0, std::memory_order_release);
}

void SimPanel::OnLabelsEvent(wxCommandEvent&) {
  char labels[STATUS_ROWS][STATUS_TEXT];
  char values[STATUS_ROWS][STATUS_TEXT];
  const u32 bits = take_status_snapshot(labels, values);
  for (int i = 0; i < STATUS_ROWS && i < STATUS_TABLE_ROWS; ++i) {
    if (bits & STATUS_DIRTY_VALUES) set_label_if_changed(g_status_value_labels[i], values[i]);
    if (bits & STATUS_DIRTY_LABELS) set_label_if_changed(g_status_name_labels[i], labels[i]);
  }
}

void SimPanel::OnMessageEvent(wxCommandEvent& e) {
  int index = e.GetInt();
  if (index < 0 || index > 4) {
    log_printf(LOG_FAULT, "Message style %d out of range\n", index);
    index = 3;
  }
  wxMessageDialog dialog(this, e.GetString(), "KemrA Message...", message_styles[index] | wxSTAY_ON_TOP);
  const int answer = dialog.ShowModal();
  g_msg_answer.store(answer == wxID_OK || answer == wxID_YES ? 1 : 2);
}

void SimPanel::OnSlider(wxScrollEvent&) {
  const int v = g_logic_slider ? g_logic_slider->GetValue() : 50;
  if (g_key_modifiers.load() & MOD_SHIFT) {
    g_highlight_intensity.store(static_cast<u32>(v + 130));
    engine_lock_scope lock;
    if (lock.locked) setup_colours();
    else log_msg("The engine is busy: colours not updated\n", LOG_RESULT);
  } else if (g_nav_mode.load() == 1) {
    set_word_float(g_nav_visibility, static_cast<float>(v) / 100.0f);
  } else {
    set_word_float(g_logic_visibility, static_cast<float>(v) / 100.0f);
  }
  g_redraw.store(1);
}
