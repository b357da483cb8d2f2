// Copy and paste through the system clipboard (the X server's, under Xvfb):
// what reaches the paste buffer and the request word, what is refused, and
// what the copies put on the clipboard.
#include "gui/main/clipboard.h"
#include "gui/main/clip_bytes.h"
#include "gui/main/globals.h"
#include "gui/main/main_frame.h"
#include "model/clip_text.h"
#include "model/path_words.h"
#include "model/paste_puzzle.h"
#include "platform/engine_commands.h"
#include "platform/words.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <cstring>
#include <string>

namespace {

const char puzzle[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";

void put_text(const std::string& text) { ASSERT_TRUE(put_clipboard_text(text)); }

void send(int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
}

class ClipboardTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_engine_started.store(1);
    g_stop_search.store(1);  // no search runs
    g_engine_cmd.store(0);
    logic_opts_ = g_logic_opts;
    g_logic_opts = (g_logic_opts & ~(LOPT_TRUTHS | LOPT_AUTO_LINKS | LOPT_COVER_GROUPS)) | LOPT_CANDIDATES;
    std::memset(g_paste_text, 0, PASTE_TEXT_SIZE);
    std::strcpy(g_paste_text, "before");
  }
  void TearDown() override {
    g_engine_started.store(0);
    g_engine_cmd.store(0);
    g_logic_opts = logic_opts_;
    MainWindowTest::TearDown();
  }
  u32 logic_opts_ = 0;
  x_input_lock clipboard_owner_;  // other tests share the X clipboard
};

}  // namespace

TEST_F(ClipboardTest, ConfirmedPasteStoresTextThenRequestAndSwitchesToTruths) {
  put_text(puzzle);
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  send(148);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "Data");
  EXPECT_EQ(boxes.shown[0].message, puzzle);
  EXPECT_STREQ(g_paste_text, puzzle);
  for (u32 i = sizeof puzzle; i < PASTE_TEXT_SIZE; ++i) ASSERT_EQ(g_paste_text[i], 0) << i;
  EXPECT_EQ(g_engine_cmd.load(), CMD_PASTE_PUZZLE);
  EXPECT_NE(g_logic_opts & LOPT_TRUTHS, 0u);
  EXPECT_EQ(g_logic_opts & (LOPT_CANDIDATES | LOPT_AUTO_LINKS), 0u);
}

TEST_F(ClipboardTest, CancelledPasteLogsCancelAndReturnsToTruths) {
  put_text(puzzle);
  dialog_answers boxes;
  boxes.answer(wxID_CANCEL);
  send(149);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_STREQ(g_paste_text, "before");
  // No paste is asked for; the switch from candidates asks for a new analysis.
  EXPECT_EQ(g_engine_cmd.load(), CMD_ANALYSE);
  EXPECT_NE(log_text().find("Cancel\n"), std::string::npos);
  EXPECT_NE(g_logic_opts & LOPT_TRUTHS, 0u);
  EXPECT_EQ(g_logic_opts & (LOPT_CANDIDATES | LOPT_COVER_GROUPS | LOPT_AUTO_LINKS), 0u);
}

// A paste refused before the box (too long, or no text on the clipboard)
// also leaves the candidate or cover-group drawing for truths; automatic
// truth drawing stays automatic and asks for nothing.
TEST_F(ClipboardTest, RefusedPasteReturnsToTruths) {
  struct {
    int command;  // the KEMRA menu's drawing mode
    u32 mode;
    bool text;
  } cases[] = {{59, LOPT_CANDIDATES, true},
               {62, LOPT_COVER_GROUPS, true},
               {59, LOPT_CANDIDATES, false},
               {61, LOPT_TRUTHS | LOPT_AUTO_LINKS, true}};
  for (const auto& c : cases) {
    send(c.command);
    ASSERT_EQ(g_logic_opts & c.mode, c.mode) << c.command;
    if (c.text) {
      put_text(std::string(3000, 'x'));
    } else {
      ASSERT_TRUE(wxTheClipboard->Open());
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
    g_engine_cmd.store(0);
    dialog_answers boxes;
    send(148);
    // A text over the limit is told in a box of its own; no text, no box.
    ASSERT_EQ(boxes.shown.size(), c.text ? 1u : 0u);
    if (c.text) EXPECT_NE(boxes.shown[0].message.find("too long to paste"), std::string::npos);
    EXPECT_NE(g_engine_cmd.load(), CMD_PASTE_PUZZLE) << "no paste is asked for";
    EXPECT_STREQ(g_paste_text, "before");
    EXPECT_NE(g_logic_opts & LOPT_TRUTHS, 0u) << c.mode << " " << c.text;
    EXPECT_EQ(g_logic_opts & (LOPT_CANDIDATES | LOPT_COVER_GROUPS), 0u) << c.mode << " " << c.text;
    EXPECT_EQ(g_logic_opts & LOPT_AUTO_LINKS, c.mode & LOPT_AUTO_LINKS) << c.mode << " " << c.text;
    if (c.mode & LOPT_AUTO_LINKS) { EXPECT_EQ(g_engine_cmd.load(), 0u); }
  }
}

// An empty clipboard has nothing to show or paste: no empty "Data" box.
TEST_F(ClipboardTest, EmptyClipboardOpensNoBox) {
  put_text("");
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  send(148);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_STREQ(g_paste_text, "before");
  EXPECT_EQ(g_engine_cmd.load() & CMD_PASTE_PUZZLE, 0u);  // no paste request
}

// The limit counts the UTF-8 bytes the parsers read, not characters.
TEST_F(ClipboardTest, PasteOfAtMost2998BytesIsTakenLongerIsRefusedWhole) {
  const std::string two_byte = "\xC3\xA9";  // one character, two bytes
  std::string wide;
  for (int i = 0; i < 1499; ++i) wide += two_byte;
  struct paste_case {
    std::string text;
    bool taken;
  } cases[] = {
      {std::string(2998, 'x'), true},
      {std::string(2999, 'x'), false},
      {std::string(3000, 'x'), false},
      {wide, true},         // 1499 characters, 2998 bytes
      {wide + "x", false},  // 1500 characters, 2999 bytes
  };
  for (const paste_case& c : cases) {
    std::strcpy(g_paste_text, "before");
    put_text(c.text);
    dialog_answers boxes;
    boxes.answer(wxID_OK);
    const std::string log_before = log_text();
    EXPECT_EQ(paste_from_clipboard() != 0, c.taken) << c.text.size();
    // The "Data" box shows a text taken; one refused gets the limit's box.
    ASSERT_EQ(boxes.shown.size(), 1u) << c.text.size();
    EXPECT_EQ(boxes.shown[0].message.find("too long to paste") != std::string::npos, !c.taken) << c.text.size();
    if (c.taken) {
      EXPECT_EQ(std::string(g_paste_text), c.text);
    } else {
      EXPECT_STREQ(g_paste_text, "before") << c.text.size();
      EXPECT_NE(log_text().find("Clipobard: Too long\n", log_before.size()), std::string::npos);
    }
  }
}

TEST_F(ClipboardTest, CopiedPuzzlePastesBackAsCopied) {
  EXPECT_EQ(copy_puzzle_to_clipboard(3), 0);
  const std::string copied = clipboard_text();
  ASSERT_GE(copied.size(), 81u);
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  ASSERT_NE(paste_from_clipboard(), 0);
  EXPECT_EQ(std::string(g_paste_text), copied);
  EXPECT_NE(log_text().find("Copy PM grid & puzzle\n"), std::string::npos);
}

TEST_F(ClipboardTest, PuzzleCopiedAfterAPasteComesBackAsPasted) {
  put_text(puzzle);
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  ASSERT_NE(paste_from_clipboard(), 0);
  ASSERT_EQ(load_puzzle_string(0, 0), 1);  // what the engine does with the request
  put_text("something else");
  EXPECT_EQ(copy_puzzle_to_clipboard(1), 0);
  std::string digits = puzzle;
  for (char& ch : digits)
    if (ch == '.') ch = '0';
  const std::string copied = clipboard_text();
  EXPECT_EQ(copied.substr(0, 81), digits);
  EXPECT_NE(log_text().find("Copy 81 digit puzzle\n"), std::string::npos);
}

TEST_F(ClipboardTest, SolutionCopyWithoutPathsLeavesTheClipboard) {
  put_text("kept");
  const i32 paths = g_npaths;
  g_npaths = 0;
  copy_logic_to_clipboard(1);
  g_npaths = paths;
  EXPECT_EQ(clipboard_text(), "kept");
  EXPECT_NE(log_text().find("Clipboard failed 2\n"), std::string::npos);
}

// Another program's text with stray bytes around a puzzle: the library reads
// it as no text at all, the paste keeps its valid part.
TEST_F(ClipboardTest, StrayBytesAroundAPuzzleArePastedWithoutThem) {
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->Clear();
  ASSERT_TRUE(wxTheClipboard->SetData(new ClipBytes(std::string("\xff\xfe") + puzzle + "\xc3\n")));
  wxTheClipboard->Close();
  dialog_answers boxes;
  boxes.answer(wxID_OK);
  send(148);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].message, std::string(puzzle) + "\n");
  EXPECT_EQ(std::string(g_paste_text), std::string(puzzle) + "\n");
  EXPECT_EQ(g_engine_cmd.load(), CMD_PASTE_PUZZLE);
}
