#include "station/commands/help_pages.h"

#include <gtest/gtest.h>

namespace station::commands {
namespace {

TEST(HelpPages, CutIntoPagesAndColumns) {
  std::string text;
  for (int i = 1; i <= 5; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += std::string(100, 'x') + "\tend";  // no newline at the end
  const auto pages = HelpPageLines(text, 2);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_EQ(pages[2][0], "line 5");
  EXPECT_EQ(pages[2][1], std::string(80, 'x'));
  EXPECT_TRUE(HelpPageLines("", 22).empty());
  // Control characters never reach the screen as themselves.
  EXPECT_EQ(HelpPageLines("a\tb\x1b", 22)[0][0], "a b ");
  // A row count below one still makes pages.
  EXPECT_EQ(HelpPageLines("a\nb", 0).size(), 2u);
}

}  // namespace
}  // namespace station::commands
