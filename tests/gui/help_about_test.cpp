// The Help menu's topics in the help book the build writes, and the About box.
#include "gui/main/about.h"
#include "gui/main/globals.h"
#include "gui/main/help.h"
#include "gui/main/main_frame.h"
#include "model/puzzle_file.h"
#include "tests/gui/gui_support.h"
#include "tests/gui/menu_dialog_hook.h"

#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

#include <cstdio>
#include <string>

namespace {

// Sends Help menu commands to the main frame as events and checks what they open: a topic of the
// help book, or the About box. The frame handles each event before send returns, so the tests read
// the controller, its page and the log at once, without pumping. The fixture aims the home
// directory at the built one once the window exists, and releases the book before the window goes;
// the id 8 test needs that release, since it expects no controller.
void send(int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  e.SetEventObject(g_main_frame);
  g_main_frame->ProcessWindowEvent(e);
}

class HelpTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    std::snprintf(g_home_dir, sizeof g_home_dir, "%s", KEMRA_HOME_DIR);
  }
  void TearDown() override {
    release_help();
    MainWindowTest::TearDown();
  }
};

}  // namespace

// An empty topic and a null one differ: id 4 gives "" and still opens the book, as the contents
// test shows, while id 8 gives null and opens nothing. EXPECT_STREQ tells the two apart.
TEST(HelpTopics, EachMenuIdHasItsTopicAndId8None) {
  EXPECT_STREQ(help_topic(4), "");
  EXPECT_STREQ(help_topic(5), "contents.htm#gettingstart");
  EXPECT_STREQ(help_topic(6), "contents.htm#kemra");
  EXPECT_STREQ(help_topic(7), "contents.htm#Tutorial");
  EXPECT_STREQ(help_topic(9), "contents.htm#sudoku");
  EXPECT_EQ(help_topic(8), nullptr);
}

TEST_F(HelpTest, GettingStartedOpensTheBookOnItsAnchor) {
  send(5);
  wxHtmlHelpController* help = help_controller();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->GetHelpWindow(), nullptr);
  wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GetOpenedPage().EndsWith("/help/contents.htm#gettingstart")) << page->GetOpenedPage();
  // The book is kept: the next topic reuses the controller.
  send(9);
  EXPECT_EQ(help_controller(), help);
  EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("contents.htm#sudoku"));
  EXPECT_EQ(log_text().find("Help book not found"), std::string::npos);
}

// Whatever the MIME database calls ".htm", a page shows as HTML: its text
// holds the heading, not the tags.
TEST_F(HelpTest, PagesShowAsHtmlNotAsTheirSource) {
  send(5);
  wxHtmlHelpController* help = help_controller();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->GetHelpWindow(), nullptr);
  const std::string text = help->GetHelpWindow()->GetHtmlWindow()->ToText().utf8_string();
  EXPECT_NE(text.find("Getting Started"), std::string::npos) << text;
  // The heading would be found in the raw source too, so it is the missing tag that proves the
  // page was rendered.
  EXPECT_EQ(text.find("<h2>"), std::string::npos) << text;
  EXPECT_EQ(log_text().find("does not exist"), std::string::npos) << "the anchor is found";
}

// A step named "M-Wing, Type 3B" can be looked up: the book's contents
// list "Wing types", and its page shows every M- and S-wing type.
TEST_F(HelpTest, WingTypesIsATopicOfTheContents) {
  send(4);
  wxHtmlHelpController* help = help_controller();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->GetHelpWindow(), nullptr);
  const wxHtmlHelpDataItems& items = help->GetHelpWindow()->GetData()->GetContentsArray();
  const wxHtmlHelpDataItem* wings = nullptr;
  // There is no break at a match, so the last of several equal names would win. The pointer leads
  // into the book's own array and needs the book to stay open.
  for (size_t i = 0; i < items.size(); i++)
    if (items[i].name == "Wing types") wings = &items[i];
  ASSERT_NE(wings, nullptr) << "no \"Wing types\" in the contents";
  EXPECT_TRUE(wings->GetFullPath().EndsWith("contents.htm#wingtypes")) << wings->GetFullPath();
  ASSERT_TRUE(help->Display(wings->GetFullPath()));
  // ToText gives the whole page, not the part below the anchor, so a type counts wherever the page
  // names it.
  const std::string text = help->GetHelpWindow()->GetHtmlWindow()->ToText().utf8_string();
  for (const char* type : {"M-Wing, Type 1A", "M-Wing, Type 3B", "M-Wing, Type 7B", "S-Wing, Type 1", "S-Wing, Type 6B"})
    EXPECT_NE(text.find(type), std::string::npos) << type;
}

TEST_F(HelpTest, Id8OpensNothing) {
  send(8);
  EXPECT_EQ(help_controller(), nullptr);
}

TEST_F(HelpTest, AboutBoxNamesTheVersionFirst) {
  const std::string text = about_text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "KEMRA-V2 Version 2.03");
  // Four line ends: the first closes the version line, the other three are the blank lines.
  EXPECT_EQ(text.substr(text.find('\n'), 4), "\n\n\n\n") << "three blank lines follow";
  dialog_answers boxes;
  send(204);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "About Kemra Cube");
  EXPECT_EQ(boxes.shown[0].message, text);
}
