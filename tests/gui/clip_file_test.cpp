// The explorer's Copy writes the chosen entries into the clip file of the
// home directory; when that file cannot be written, the program says so of
// the clip file, not of a puzzle file.
#include "gui/tools/explorer.h"
#include "tests/gui/explorer_fixture.h"

#include <sys/stat.h>

#include <string>

namespace {

using ClipFileTest = ExplorerTest;

bool says_puzzle_file(const std::string& text) {
  return text.find("puzzle file") != std::string::npos || text.find("Puzzle file") != std::string::npos ||
         text.find("Puzzle File") != std::string::npos;
}

}  // namespace

TEST_F(ClipFileTest, ACopyThatCannotWriteTheClipFileNamesTheClipFile) {
  // A folder where the clip file goes.
  const std::string clip = home_ + "/__temp__.cbf";
  ASSERT_EQ(::mkdir(clip.c_str(), 0755), 0);
  open();
  open_file("B.sud");
  select_lines({0});
  const std::string log_before = log_text();
  command(EX_COPY);

  const std::string logged = log_text().substr(log_before.size());
  EXPECT_NE(logged.find("Clip file"), std::string::npos) << logged;
  EXPECT_FALSE(says_puzzle_file(logged)) << logged;
  // The notice comes through the window's queue.
  ASSERT_TRUE(pump_until([&] { return !boxes_.shown.empty(); })) << logged;
  EXPECT_NE(boxes_.shown[0].caption.find("Clip File"), std::string::npos) << boxes_.shown[0].caption;
  EXPECT_NE(boxes_.shown[0].message.find("The clip file\n" + clip), std::string::npos) << boxes_.shown[0].message;
  EXPECT_FALSE(says_puzzle_file(boxes_.shown[0].caption + boxes_.shown[0].message)) << boxes_.shown[0].message;
  ::rmdir(clip.c_str());
}
