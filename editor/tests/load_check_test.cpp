// What the editor accepts of a map file: refused files, and files mended so the invariants hold.
#include "editor/model/load_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/editor_map.h"

namespace editor {
namespace {

// Builds the bytes of a map file: eight header lines of which only the third, the scale, varies,
// then each body string as a line of its own ended by CR LF. The scale goes in as given, so
// callers supply its padding or sign. An empty body leaves a file that stops right after the
// header.
std::string Map(const std::string& scale, const std::vector<std::string>& body) {
  std::string out = " 40 ,\r\n 78 ,\r\n" + scale +
                    " ,Pixels per degree\r\n 35 ,\r\n 70 ,\r\n 300 ,\r\n 1 ,\r\nT\r\n";
  for (const auto& b : body) out += b + "\r\n";
  return out;
}

TEST(LoadCheckTest, RefusesOrMends) {
  struct Case {
    const char* what;
    std::string bytes;
    bool refused;
    bool mended;
  } cases[] = {
      {"whole file", Map(" 100", {"0,0", " 4 ,Rd", "5,5", " 0,-1", "0,Labels follow"}), false,
       false},
      {"no header", " 40 ,\r\n", true, false},
      {"zero scale", Map(" 0", {" 0,-1", "0,Labels follow"}), true, false},
      {"negative scale", Map("-5", {" 0,-1", "0,Labels follow"}), true, false},
      {"no end marker", Map(" 100", {"0,0", " 4 ,Rd", "5,5", "6,6"}), false, true},
      {"ends after a header", Map(" 100", {"0,0", " 4 ,Rd", "5,5", "0,0"}), false, true},
      {"end marker without its name", Map(" 100", {"0,0", " 4 ,Rd", "5,5", " 0,-1"}), false, true},
      {"bad record", Map(" 100", {"0,0", " 4 ,Rd", "5,5", "junk"}), false, true},
      {"empty records", Map(" 100", {}), false, true},
  };
  for (const Case& c : cases) {
    mapfile::MapReadResult read = mapfile::ReadMap(c.bytes);
    const LoadVerdict v = CheckLoadedMap(read);
    EXPECT_EQ(v.refused, c.refused) << c.what;
    EXPECT_EQ(v.mended, c.mended) << c.what;
    // A message must be there exactly when something was refused or mended, so "whole file" is the
    // one row that has to stay silent.
    EXPECT_EQ(v.message.empty(), !c.refused && !c.mended) << c.what << ": " << v.message;
    // Only accepted maps owe the invariants. They are checked on read.map after the call, so any
    // mending has to show in read itself.
    if (!v.refused) {
      EXPECT_EQ(EditorMap(read.map).CheckInvariants(), "") << c.what;
    }
  }
}

// The missing name after the end marker is only mended in the test above, and X stays at 18000 or
// less, within 16 bits, so the refusal here has to come from the number of points.
TEST(LoadCheckTest, RefusesMapsBeyondTheTables) {
  std::vector<std::string> body = {"0,0", " 4 ,Rd"};
  for (int i = 1; i <= 18000; ++i) body.push_back(std::to_string(i) + ",1");
  body.push_back(" 0,-1");
  mapfile::MapReadResult read = mapfile::ReadMap(Map(" 100", body));
  EXPECT_TRUE(CheckLoadedMap(read).refused);
}

}  // namespace
}  // namespace editor
