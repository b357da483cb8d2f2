#pragma once
// The grid panel: the engine's pictures, the status table, the "Logic
// Visibility" slider and the log window; its mouse handler turns clicks
// into the engine's input words and mouse calls.
#include "platform/types.h"

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/panel.h>

class wxLog;
class wxScrollEvent;
class wxTextCtrl;

// The custom events the engine side posts to the panel (kinds 102, 104, 106).
wxDECLARE_EVENT(KEMRA_EVT_SQUARE_IMAGE, wxCommandEvent);
wxDECLARE_EVENT(KEMRA_EVT_STATUS_LABELS, wxCommandEvent);
wxDECLARE_EVENT(KEMRA_EVT_MESSAGE_BOX, wxCommandEvent);

constexpr int SLIDER_ID = 77;

class SimPanel : public wxPanel {
 public:
  SimPanel(wxWindow* parent, int x, int y, int width, int height);
  ~SimPanel() override;

  void OnMouse(wxMouseEvent& event);
  void OnPaint(wxEvent& event);
  void OnSlider(wxScrollEvent& event);
  void OnImageEvent(wxCommandEvent& event);
  void OnLabelsEvent(wxCommandEvent& event);
  void OnMessageEvent(wxCommandEvent& event);
  void OnFilterButton(wxCommandEvent& event);

  // Converts the newest complete display buffer and shows it (the bridge
  // calls this once per presented frame, coalesced).
  void show_newest_frame();
  // The device bitmaps last painted: the display buffer and the square image.
  const wxBitmap& frame_bitmap() const { return m_frame; }
  const wxBitmap& square_bitmap() const { return m_square; }
  wxTextCtrl* log_control() const { return m_log; }

 private:
  wxTextCtrl* m_log = nullptr;
  wxLog* m_old_log = nullptr;
  wxBitmap m_frame;
  wxPoint m_frame_at;
  wxBitmap m_square;
  wxPoint m_square_at;
  bool m_square_on_top = false;
  bool m_self_refresh = false;  // the next paint was asked for by a new picture

  wxDECLARE_EVENT_TABLE();
};

// What the mouse handler calls in the engine for one event.
enum mouse_kind : u8 { MK_LEFT_DOWN, MK_LEFT_UP, MK_LEFT_DCLICK, MK_RIGHT_DOWN, MK_RIGHT_DCLICK, MK_OTHER };
enum mouse_action : u8 {
  MA_NONE,
  MA_LEFT_DOWN,     // mouse_left_down
  MA_LEFT_UP,       // mouse_left_up
  MA_LEFT_DCLICK,   // mouse_left_dclick
  MA_RIGHT_DOWN,    // mouse_right_down
  MA_RIGHT_DCLICK,  // mouse_right_dclick
  MA_DRAG_DOWN,     // mouse_alt_ctrl_button, pressed
  MA_DRAG_UP,       // mouse_alt_ctrl_button, released
};
mouse_action mouse_dispatch(mouse_kind kind, u32 modifiers);

// Runs one engine mouse call under the engine lock; refused with a log line
// when the engine is busy. Returns the handler's result, -1 when refused.
i32 run_mouse_action(mouse_action action);
