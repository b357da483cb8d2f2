// The Help menu and context help. The help book is written by the build
// (data/help) beside the executable.
#include "gui/main/help.h"

#include "gui/main/window_place.h"
#include "model/puzzle_file.h"
#include "platform/window_services.h"

#include <wx/cshelp.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/filesys.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::unique_ptr<wxHtmlHelpController> g_help;
bool g_help_loaded = false;  // the book was added to the controller

// The shared MIME database of a Linux desktop names ".htm" both text/html
// and application/xhtml+xml, and the library takes the latter, which its
// HTML filter refuses: the pages would show as their source text.
class xhtml_filter : public wxHtmlFilter {
 public:
  bool CanRead(const wxFSFile& file) const override {
    return file.GetMimeType().Lower().StartsWith("application/xhtml+xml");
  }
  wxString ReadFile(const wxFSFile& file) const override {
    wxInputStream* in = file.GetStream();
    if (!in) return wxString();
    std::string bytes;
    char buf[4096];
    while (in->Read(buf, sizeof buf).LastRead() > 0) bytes.append(buf, in->LastRead());
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    return text.empty() && !bytes.empty() ? wxString(bytes.data(), wxConvISO8859_1, bytes.size()) : text;
  }
};

void accept_xhtml_pages() {
  static bool added = false;
  if (added) return;
  wxHtmlWindow::AddFilter(new xhtml_filter);  // the library deletes its filters at exit
  added = true;
}

struct topic_row {
  int id;
  const char* topic;
};
const topic_row topics[] = {
    {4, ""},
    {5, "contents.htm#gettingstart"},
    {6, "contents.htm#kemra"},
    {7, "contents.htm#Tutorial"},
    {9, "contents.htm#sudoku"},
};

// Loads the book once; false (logged each time) while it cannot be found.
bool help_ready() {
  accept_xhtml_pages();
  if (!g_help) g_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE & ~wxHF_INDEX & ~wxHF_SEARCH);
  if (g_help_loaded) return true;
  char book[sizeof g_home_dir + 32];
  std::snprintf(book, sizeof book, "%s/help/shelp.hhp", g_home_dir);
  if (!wxFileName::FileExists(wxString::FromUTF8(book)) || !g_help->AddBook(wxFileName(wxString::FromUTF8(book)))) {
    char line[sizeof book + 32];
    std::snprintf(line, sizeof line, "Help book not found: %s\n", book);
    log_msg(line, LOG_FAULT);
    return false;
  }
  g_help_loaded = true;
  return true;
}

}  // namespace

const char* help_topic(int id) {
  for (const topic_row& r : topics)
    if (r.id == id) return r.topic;
  return nullptr;
}

void show_help(int id) {
  const char* topic = help_topic(id);
  if (!topic || !help_ready()) return;
  const bool first = g_help->GetFrame() == nullptr;
  if (topic[0]) g_help->Display(wxString::FromUTF8(topic));
  else g_help->DisplayContents();
  // The library opens its frame wherever it last stood, or where the window
  // manager puts it.
  if (first && g_help->GetFrame()) place_tool_window(g_help->GetFrame());
}

wxHtmlHelpController* help_controller() { return g_help.get(); }

void release_help() {
  g_help.reset();
  g_help_loaded = false;
}

namespace {

// While context help waits for a click, the library's handler on the frame
// takes every event the frame gets, menu commands among them. A command
// chosen then ends the wait and runs once the wait is over.
class command_ends_help : public wxEventFilter {
 public:
  command_ends_help(wxContextHelp& help, wxWindow* frame) : help_(help), frame_(frame) {
    wxEvtHandler::AddFilter(this);
  }
  ~command_ends_help() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() != wxEVT_MENU || command_ || !for_frame(e.GetEventObject())) return Event_Skip;
    command_.reset(static_cast<wxCommandEvent*>(e.Clone()));
    help_.SetStatus(false);
    help_.EndContextHelp();
    return Event_Processed;
  }
  std::unique_ptr<wxCommandEvent> command_;

 private:
  // The frame's own menus, or the frame itself as the sender.
  bool for_frame(wxObject* from) const {
    if (from == frame_) return true;
    const wxMenu* menu = wxDynamicCast(from, wxMenu);
    return menu && menu->GetWindow() == frame_;
  }

  wxContextHelp& help_;
  wxWindow* frame_;
};

}  // namespace

void run_context_help(wxWindow* frame) {
  wxContextHelp help(frame, false);
  std::unique_ptr<wxCommandEvent> chosen;
  {
    command_ends_help filter(help, frame);
    help.BeginContextHelp(frame);
    chosen = std::move(filter.command_);
  }
  if (chosen) frame->ProcessWindowEvent(*chosen);
}
