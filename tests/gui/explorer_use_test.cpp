// The explorer's tree commands as a user gives them: a real right click on
// an entry (through the X server), the context menu's item chosen with the
// arrow keys and Return, the name typed into the box; then the files on
// the disk and the explorer's own status line are read back.
#include "gui/tools/explorer_window.h"
#include "model/puzzle_file.h"
#include "platform/file_ops.h"
#include "platform/words.h"
#include "tests/gui/explorer_fixture.h"
#include "tests/gui/gui_support.h"

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class ExplorerUseTest : public ExplorerTest {
 protected:
  void SetUp() override {
    lock_ = std::make_unique<x_input_lock>();
    ExplorerTest::SetUp();
    open();
    g_explorer->Raise();
    ASSERT_TRUE(pump_until([] { return g_explorer->IsShownOnScreen(); }));
  }
  void TearDown() override {
    ExplorerTest::TearDown();
    lock_.reset();
  }

  // A right click on the tree entry rel, and the item labelled label of the
  // menu that opens, chosen with the keyboard (Escape when it is not there
  // or is disabled). Returns when the menu has closed.
  void choose(const std::string& rel, const std::string& label) {
    TTree* tree = ex_page().tree;
    const int i = index_of(rel);
    ASSERT_GE(i, 0) << rel;
    const wxTreeItemId item = ex_page().items[static_cast<size_t>(i)];
    tree->EnsureVisible(item);
    wxRect r;
    ASSERT_TRUE(tree->GetBoundingRect(item, r, true)) << rel;
    g_explorer->Raise();
    // The pointer goes there as a hand moves it: the tree sees it arrive.
    wxPoint at(r.x + std::min(r.width / 2, 20), r.y + r.height / 2);
    // A second click where the last one was would be a double click.
    if (std::abs(at.x - last_.x) <= 8 && std::abs(at.y - last_.y) <= 8) at.x += 16;
    last_ = at;
    ASSERT_TRUE(move_pointer_onto(tree, at)) << "the pointer did not reach " << rel;
    label_ = label;
    opened_ = closed_ = false;
    tree->Bind(wxEVT_MENU_OPEN, &ExplorerUseTest::on_menu_open, this);
    tree->Bind(wxEVT_MENU_CLOSE, &ExplorerUseTest::on_menu_close, this);
    sim_.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool opened = pump_until([this] { return opened_; });
    const bool closed = pump_until([this] { return closed_; });
    tree->Unbind(wxEVT_MENU_OPEN, &ExplorerUseTest::on_menu_open, this);
    tree->Unbind(wxEVT_MENU_CLOSE, &ExplorerUseTest::on_menu_close, this);
    ASSERT_TRUE(opened) << "no menu on " << rel;
    ASSERT_TRUE(closed) << "the menu on " << rel << " stayed open";
  }

  // Down selects the first enabled item; disabled items and separators are skipped.
  void on_menu_open(wxMenuEvent& e) {
    e.Skip();
    if (opened_ || !e.GetMenu()) return;
    opened_ = true;
    int downs = 0, n = 0;
    for (const wxMenuItem* m : e.GetMenu()->GetMenuItems()) {
      if (m->IsSeparator() || !m->IsEnabled()) continue;
      ++n;
      if (m->GetItemLabelText().utf8_string() == label_) {
        downs = n;
        break;
      }
    }
    ex_page().tree->CallAfter([this, downs] {
      for (int k = 0; k < downs; ++k) sim_.Char(WXK_DOWN);
      sim_.Char(downs > 0 ? WXK_RETURN : WXK_ESCAPE);
    });
  }
  void on_menu_close(wxMenuEvent& e) {
    e.Skip();
    if (opened_) closed_ = true;
  }

  std::string status() { return g_explorer->status->GetLabel().utf8_string(); }
  bool exists(const std::string& rel) { return fop_kind((dir_ + "/" + rel).c_str()) != FOP_KIND_NONE; }

  std::unique_ptr<x_input_lock> lock_;
  wxUIActionSimulator sim_;
  std::string label_;
  wxPoint last_{-100, -100};  // where the last right click was made
  bool opened_ = false, closed_ = false;
};

}  // namespace

// New File "scratch" from the root's menu opens the new file on the page;
// Delete File on it then deletes it, as the user asked.
TEST_F(ExplorerUseTest, ANewFileShownOnThePageIsDeleted) {
  boxes_.type("scratch");
  ASSERT_NO_FATAL_FAILURE(choose("", "New File"));
  ASSERT_TRUE(exists("scratch.sud"));
  EXPECT_EQ(ex_page().file, "scratch.sud");
  EXPECT_EQ(ex_page().file_open, 1);
  boxes_.answer(wxID_OK);
  ASSERT_NO_FATAL_FAILURE(choose("scratch.sud", "Delete File"));
  EXPECT_FALSE(exists("scratch.sud"));
  EXPECT_EQ(index_of("scratch.sud"), -1);
  EXPECT_EQ(status(), "");
}

// The right click selects the entry under the pointer, which opens it on
// the page; Rename File and Cut File with Paste File then act on it.
TEST_F(ExplorerUseTest, AFileShownOnThePageIsRenamedAndMoved) {
  const std::string x = slurp(dir_ + "/A/x.sud");
  ex_page().tree->Expand(ex_page().items[static_cast<size_t>(index_of("A"))]);
  boxes_.type("renamed");
  ASSERT_NO_FATAL_FAILURE(choose("A/x.sud", "Rename File"));
  EXPECT_FALSE(exists("A/x.sud"));
  EXPECT_EQ(slurp(dir_ + "/A/renamed.sud"), x);
  EXPECT_EQ(ex_page().file, "renamed.sud");  // shown again under its new name
  ASSERT_NO_FATAL_FAILURE(choose("A/renamed.sud", "Cut File"));
  EXPECT_EQ(ex_page().file, "renamed.sud");
  ASSERT_NO_FATAL_FAILURE(choose("", "Paste File"));
  EXPECT_FALSE(exists("A/renamed.sud"));
  EXPECT_EQ(slurp(dir_ + "/renamed.sud"), x);
  EXPECT_EQ(ex_page().file, "renamed.sud");
  EXPECT_EQ(status(), "");
}

// Rename Dir on the folder of the file shown on the page.
TEST_F(ExplorerUseTest, TheFolderOfAShownFileIsRenamed) {
  ex_page().tree->Expand(ex_page().items[static_cast<size_t>(index_of("A"))]);
  ex_page().tree->SelectItem(ex_page().items[static_cast<size_t>(index_of("A/x.sud"))]);
  ASSERT_TRUE(pump_until([this] { return ex_page().file == "x.sud"; }));
  boxes_.type("A2");
  ASSERT_NO_FATAL_FAILURE(choose("A", "Rename Dir"));
  EXPECT_FALSE(exists("A"));
  EXPECT_TRUE(exists("A2/x.sud"));
  EXPECT_GE(index_of("A2/x.sud"), 0);
}

// A refused command says why on the explorer's status line, and the files
// stay as they were.
TEST_F(ExplorerUseTest, ARefusalIsShownInTheExplorer) {
  const std::string b = slurp(dir_ + "/B.sud");
  // The grid's puzzle is loaded from B.sud by a double click on its line.
  choose("B.sud", "");
  select_lines({1});
  wxCommandEvent pick(wxEVT_LISTBOX_DCLICK, EX_LIST);
  g_explorer->ProcessWindowEvent(pick);
  g_reload_request.store(0);
  boxes_.type("y");
  ASSERT_NO_FATAL_FAILURE(choose("A", "New File"));
  ASSERT_TRUE(exists("A/y.sud"));
  const struct {
    std::string entry, item, typed, said;
  } cases[] = {
      {"A/x.sud", "Rename File", "a/b", "Not a valid name"},
      {"A/x.sud", "Rename File", "y", "An entry of that name exists"},
      {"A", "New File", "x", "An entry of that name exists"},
      {"B.sud", "Rename File", "C", "Entry is in use"},
      {"B.sud", "Cut File", "", "Entry is in use"},
  };
  for (const auto& c : cases) {
    if (!c.typed.empty()) boxes_.type(c.typed);
    ASSERT_NO_FATAL_FAILURE(choose(c.entry, c.item)) << c.item << " " << c.typed;
    EXPECT_EQ(status(), c.said) << c.item << " " << c.typed;
    EXPECT_NE(log_text().find(c.said), std::string::npos) << c.said;
  }
  EXPECT_TRUE(exists("A/x.sud"));
  EXPECT_EQ(slurp(dir_ + "/B.sud"), b);
  EXPECT_FALSE(exists("C.sud"));
}
