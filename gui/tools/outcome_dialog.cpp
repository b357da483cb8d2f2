// The three-button outcome dialog. Every way out of it ends in one of the
// three results: the close box and ESC press the third button, so a caller
// never sees the library's cancel id.
#include "gui/tools/outcome_dialog.h"

#include "gui/main/engine_access.h"
#include "gui/main/tight_controls.h"
#include "gui/main/globals.h"
#include "gui/main/tool_state.h"
#include "gui/main/window_place.h"
#include "model/grid.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace {

const outcome_texts text_sets[] = {
    {"", "The end of time .. ", {"No where", "No way", "No Time"}},
    {"KEMRA Game .... ", "You have won the game! .. ", {"New Game", "Replay Game", "Do Nothing"}},
    {"KEMRA Game .... ", "The game has failed .. ", {"New Game", "Replay Game", "Undo Move"}},
    {"Monte Carlo", "End Monte Carlo  .. ", {"Return", "Solve Again", "Save Solution"}},
    {"", "Return to Edit Buffer .. ", {"Return Logic", "Return Only", "Don't Return"}},
};

constexpr int OUTCOME_WIDTH = 340, OUTCOME_HEIGHT = 120;
constexpr int BUTTON_Y = 35, BUTTON_W = 90, BUTTON_H = 20, BUTTON_STEP = 100;

// Engine data: read under its lock; a busy engine counts as no solution.
bool solution_known() {
  engine_access access;
  return access.ok && g_solution_known != 0;
}

}  // namespace

const outcome_texts& outcome_texts_of(u32 kind) { return text_sets[kind >= 1 && kind <= 4 ? kind : 0]; }

int outcome_result(int modal_result) {
  return modal_result >= 1 && modal_result <= 3 ? modal_result : OUTCOME_LEAVE;
}

wxBEGIN_EVENT_TABLE(D_POP8, wxDialog)
  EVT_CLOSE(D_POP8::OnClose)
  EVT_BUTTON(OUTCOME_ID_1, D_POP8::OnButton1)
  EVT_BUTTON(OUTCOME_ID_2, D_POP8::OnButton2)
  EVT_BUTTON(OUTCOME_ID_3, D_POP8::OnButton3)
wxEND_EVENT_TABLE()

D_POP8::D_POP8(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {
  if (size == wxDefaultSize) {
    const wxPoint at = pos == wxDefaultPosition ? wxPoint(0, 0) : pos;
    SetSize(at.x, at.y, OUTCOME_WIDTH, OUTCOME_HEIGHT);
  }
  Build();
  CentreBoth();
}

void D_POP8::CentreBoth() { place_tool_window(this); }

void D_POP8::Build() {
  const outcome_texts& t = outcome_texts_of(g_outcome_kind);
  SetTitle(t.title);
  // The fixed places were drawn for a small dialog font.
  SetFont(panel_font().IsOk() ? panel_font() : *wxSMALL_FONT);
  int x = 25;
  m_first = new wxButton(this, OUTCOME_ID_1, t.labels[0], wxPoint(x, BUTTON_Y), wxSize(BUTTON_W, BUTTON_H));
  x += BUTTON_STEP;
  if (t.labels[1][0]) {
    m_second = new wxButton(this, OUTCOME_ID_2, t.labels[1], wxPoint(x, BUTTON_Y), wxSize(BUTTON_W, BUTTON_H));
    x += BUTTON_STEP;
  }
  if (t.labels[2][0]) {
    m_third = new wxButton(this, OUTCOME_ID_3, t.labels[2], wxPoint(x, BUTTON_Y), wxSize(BUTTON_W, BUTTON_H));
  }
  if (!solution_known()) m_first->Disable();
  // At its natural size: GTK's text is taller and wider than 150 x 13.
  new wxStaticText(this, wxID_ANY, t.message, wxPoint(20, 20));
  tighten_children(this);
  // ESC and the close box press the button that changes nothing.
  SetEscapeId(m_third ? static_cast<int>(OUTCOME_ID_3) : static_cast<int>(wxID_NONE));
  SetAffirmativeId(wxID_NONE);
  Refresh(true);
}

void D_POP8::OnButton1(wxCommandEvent&) { EndModal(1); }
void D_POP8::OnButton2(wxCommandEvent&) { EndModal(2); }
void D_POP8::OnButton3(wxCommandEvent&) { EndModal(3); }

void D_POP8::OnClose(wxCloseEvent& event) { event.Skip(); }

int run_outcome_box(wxWindow* parent) {
  auto* dialog = new D_POP8(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, OUTCOME_STYLE);
  const int result = outcome_result(dialog->ShowModal());
  dialog->Destroy();
  return result;
}
