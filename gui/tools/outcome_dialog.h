#pragma once
// The outcome dialog: a message line and three buttons; the caller learns
// the button pressed as the result 1, 2 or 3. g_outcome_kind
// (gui/main/tool_windows.h) chooses the texts before the dialog is built.
#include "platform/types.h"

#include <wx/dialog.h>

class wxButton;

// Button ids; the results are 1, 2 and 3 in this order.
enum : int { OUTCOME_ID_1 = 0x7000, OUTCOME_ID_2 = 0x7001, OUTCOME_ID_3 = 0x7002 };
// What closing the dialog (close box, ESC, a cancel) answers: the third
// button, the one that leaves things as they are ("Do Nothing", "Don't
// Return").
constexpr int OUTCOME_LEAVE = 3;

// The texts of one kind: 1 won game, 2 failed game, 3 end of Monte Carlo,
// 4 return logic, any other the fallback.
struct outcome_texts {
  const char* title;
  const char* message;
  const char* labels[3];
};
const outcome_texts& outcome_texts_of(u32 kind);

// A modal result as the caller may take it: 1..3 as they are, anything else
// (the library's cancel on a close) the third button.
int outcome_result(int modal_result);

class D_POP8 : public wxDialog {
 public:
  D_POP8(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
         long style, const wxString& name = wxDialogNameStr);
  ~D_POP8() override = default;

  virtual void OnButton1(wxCommandEvent& event);
  virtual void OnButton2(wxCommandEvent& event);
  virtual void OnButton3(wxCommandEvent& event);
  virtual void CentreBoth();
  void Build();
  void OnClose(wxCloseEvent& event);

 private:
  wxButton* m_first = nullptr;   // 0x7000
  wxButton* m_third = nullptr;   // 0x7002
  wxButton* m_second = nullptr;  // 0x7001
  wxDECLARE_EVENT_TABLE();
};

// The openers' style: caption, system menu, close box, stay on top.
constexpr long OUTCOME_STYLE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP;

// Creates the dialog over parent (may be null), runs it modally, destroys
// it and returns its result (1..3).
int run_outcome_box(wxWindow* parent);
