#include "platform/paths.h"

#include <gtest/gtest.h>

#include <string>

TEST(Paths, Join) {
  struct {
    const char* a;
    const char* b;
    const char* joined;
  } cases[] = {{"/home/k", "puzzle", "/home/k/puzzle"},
               {"/home/k/", "puzzle", "/home/k/puzzle"},
               {"/home/k", "/puzzle", "/home/k/puzzle"},
               {"", "kemra.dfs", "kemra.dfs"},
               {"/", "x", "/x"}};
  for (const auto& c : cases) {
    char out[64];
    ASSERT_EQ(path_join(out, sizeof(out), c.a, c.b), 0);
    EXPECT_STREQ(out, c.joined);
  }
  char small[8];
  EXPECT_EQ(path_join(small, sizeof(small), "/home/kemra", "puzzle"), -1);
  EXPECT_STREQ(small, "");
}

TEST(Paths, NormaliseAndNames) {
  char p[] = ".\\images\\";
  path_normalise(p);
  EXPECT_STREQ(p, "./images/");
  path_strip_trailing(p);
  EXPECT_STREQ(p, "./images");
  EXPECT_STREQ(path_base_name("/a/b/kemran.sud"), "kemran.sud");
  for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) EXPECT_EQ(path_name_is_safe(bad), 0) << bad;
  for (const char* good : {"kemran.sud", "my puzzles", "..x"}) EXPECT_EQ(path_name_is_safe(good), 1) << good;
}

TEST(Paths, ExeDirectoryHoldsThisTest) {
  char dir[4096];
  ASSERT_EQ(exe_directory(dir, sizeof(dir)), 0);
  EXPECT_EQ(dir[0], '/');
  EXPECT_NE(dir[std::string(dir).size() - 1], '/');
}
