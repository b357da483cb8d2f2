// The clipboard side of copy and paste. The engine builds outgoing texts in
// g_clip_text and parses incoming ones from g_paste_text; this file moves
// them through wxTheClipboard.
#include "gui/main/clipboard.h"

#include "gui/main/clip_bytes.h"
#include "gui/main/draw_modes.h"
#include "gui/main/engine_access.h"
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "gui/main/paste_list.h"
#include "logic/diagram_text.h"
#include "logic/matrix_text.h"
#include "model/clip_text.h"
#include "model/logic_summary.h"
#include "model/path_words.h"
#include "model/pm_grid.h"
#include "platform/utf8.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>

#include <cstring>
#include <string>

namespace {

void focus_frame() {
  if (g_main_frame) g_main_frame->SetFocus();
}

// Runs the engine's text builder with the engine in hand and returns what it
// built (empty when nothing, or when the engine was busy).
template <typename F>
std::string build_clip_text(F&& build) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("nothing copied");
    return std::string();
  }
  g_clip_text[0] = 0;
  build();
  return std::string(g_clip_text);
}

// Puts text on the clipboard; false (logged) when the clipboard refused.
bool put_on_clipboard(const std::string& text) {
  if (!wxTheClipboard->Open()) {
    log_msg("Can't open clipboard\n", LOG_FAULT);
    return false;
  }
  wxTheClipboard->Clear();
  const bool put = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
  wxTheClipboard->Close();
  if (!put) log_msg("Can't open clipboard\n", LOG_FAULT);
  return put;
}

void copy_text(const std::string& text, const char* empty_line, const char* done_line, int done_style) {
  if (text.empty()) log_msg(empty_line, LOG_FAULT);
  else if (put_on_clipboard(text)) log_msg(done_line, done_style);
  focus_frame();
}

// The clipboard's text as UTF-8, or false when it holds none.
bool clipboard_text(std::string& out) {
  if (!wxTheClipboard->Open()) return false;
  bool got = false;
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    // An empty text is no text: there is nothing to paste or to show.
    if (wxTheClipboard->GetData(data) && !data.GetText().empty()) {
      out = data.GetText().utf8_string();
      got = true;
    } else {
      // Text with stray bytes reads as empty above: keep its valid part.
      ClipBytes raw;
      if (wxTheClipboard->GetData(raw)) {
        out = keep_valid_utf8(raw.bytes());
        got = !out.empty();
      }
    }
  }
  wxTheClipboard->Close();
  return got;
}

bool user_confirms(const std::string& text) {
  wxMessageDialog box(nullptr, wxString::FromUTF8(text.c_str()), "Data", wxOK | wxCANCEL);
  box.SetExtendedMessage("OK pastes this text from the clipboard into the program.");
  return box.ShowModal() == wxID_OK;
}

// The engine may still be parsing the previous paste, so the buffer is
// replaced only with the engine in hand; the request bit follows later.
bool publish_paste(const char (&text)[PASTE_TEXT_SIZE]) {
  engine_access access;
  if (!access.ok) {
    log_engine_busy("nothing pasted");
    return false;
  }
  std::memcpy(g_paste_text, text, PASTE_TEXT_SIZE);
  return true;
}

i32 take_paste() {
  std::string text;
  if (!clipboard_text(text)) return 0;
  if (text.size() > PASTE_TEXT_MAX) {
    log_msg("Clipobard: Too long\n", LOG_FAULT);
    tell_paste_too_long(text);
    return 0;
  }
  // Several puzzle lines go into the puzzle file, not the grid.
  if (offer_pasted_list(text)) return 0;
  char local[PASTE_TEXT_SIZE] = {};
  std::memcpy(local, text.data(), text.size());
  if (!user_confirms(text)) {
    log_msg("Cancel\n", LOG_TRACE);
    return 0;
  }
  return publish_paste(local) ? 1 : 0;
}

}  // namespace

i32 copy_puzzle_to_clipboard(i32 mode) {
  static const char* const done[] = {"", "Copy 81 digit puzzle\n", "Copy PM grid\n", "Copy PM grid & puzzle\n"};
  const std::string text = build_clip_text([mode] { copy_pm_grid_text(0, mode); });
  copy_text(text, "Clipboard failed 1\n", mode >= 1 && mode <= 3 ? done[mode] : "", LOG_PLAIN);
  return 0;
}

void copy_logic_to_clipboard(i32 mode) {
  const std::string text = build_clip_text([mode] {
    if (mode == 1 || mode == 2) {
      if (g_npaths <= 0) return;
      const logic_path& lp = g_paths[g_cur_path];
      format_logic_summary(g_cur_path, path_link_list(&lp), lp.nlinks, mode == 2 ? u32{SUMMARY_LONG} : 0u);
    } else if (mode == 3) {
      set_matrix_text();
    } else if (mode >= 5 && mode <= 7) {
      diagram_text(mode - 5);
    }
  });
  copy_text(text, "Clipboard failed 2\n", mode <= 2 ? "Copy set solution\n" : "Copy logic diagram\n", LOG_TRACE);
}

i32 paste_from_clipboard() {
  const i32 result = take_paste();
  // Taken, refused or cancelled: the grid goes back to drawing truths; the
  // automatic links stay as they were.
  switch_draw_mode((g_logic_opts & LOPT_AUTO_LINKS) ? DM_AUTO : DM_TRUTHS);
  focus_frame();
  return result;
}
