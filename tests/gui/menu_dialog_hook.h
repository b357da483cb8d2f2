#pragma once
// Answers the program's modal boxes in window tests: each box that would be
// shown is recorded and answered from a queue (Cancel when it runs dry); a
// text box can be given the text the user "typed".
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <deque>
#include <string>
#include <vector>

class dialog_answers : public wxModalDialogHook {
 public:
  struct shown_box {
    std::string caption;  // message boxes
    std::string message;  // message boxes
    std::string extended;  // message boxes: the line below the message
    std::string value;    // text boxes: the text offered
    std::string title;    // every box
  };
  std::vector<shown_box> shown;

  dialog_answers() { Register(); }
  ~dialog_answers() override { Unregister(); }

  // The next box ends with id; a text box gets the text first.
  void answer(int id, const std::string& text = std::string(), bool set_text = false) {
    m_answers.push_back({id, text, set_text});
  }
  void type(const std::string& text) { answer(wxID_OK, text, true); }

 protected:
  int Enter(wxDialog* dialog) override {
    shown_box box;
    box.title = dialog->GetTitle().utf8_string();
    auto* text = dynamic_cast<wxTextEntryDialog*>(dialog);
    if (text) box.value = text->GetValue().utf8_string();
    if (auto* m = dynamic_cast<wxMessageDialog*>(dialog)) {
      box.caption = m->GetCaption().utf8_string();
      box.message = m->GetMessage().utf8_string();
      box.extended = m->GetExtendedMessage().utf8_string();
    }
    shown.push_back(box);
    if (m_answers.empty()) return wxID_CANCEL;
    const pending a = m_answers.front();
    m_answers.pop_front();
    if (text && a.set_text) text->SetValue(wxString::FromUTF8(a.text.c_str()));
    return a.id;
  }
  void Exit(wxDialog*) override {}

 private:
  struct pending {
    int id;
    std::string text;
    bool set_text;
  };
  std::deque<pending> m_answers;
};
