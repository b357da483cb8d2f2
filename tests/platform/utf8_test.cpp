// Keeping the well-formed part of text that arrives as bytes.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

struct utf8_case {
  const char* name;
  std::string in, out;
};

TEST(Utf8, KeepsWellFormedSequencesAndDropsEveryOtherByte) {
  const utf8_case cases[] = {
      {"plain text stays", "4.....8.5.3", "4.....8.5.3"},
      {"two-, three- and four-byte forms stay", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"stray bytes around a puzzle", "\xff\xfe" "12.3\x80" "4\xc3", "12.34"},
      {"over-long forms", "a\xc0\xaf" "b\xe0\x80\xaf" "c", "abc"},
      {"surrogates", "a\xed\xa0\x80" "b", "ab"},
      {"past U+10FFFF", "a\xf4\x90\x80\x80" "b\xf5\x80\x80\x80" "c", "abc"},
      {"a sequence cut by the end", "ab\xe2\x82", "ab"},
      {"a sequence cut by an ASCII byte", "a\xe2" "1\x82" "2", "a12"},
      {"nothing valid", "\xff\xfe\xfd", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(keep_valid_utf8(c.in), c.out) << c.name;
}
