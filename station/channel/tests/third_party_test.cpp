// Third-party lines: the inner line under its own source, the gateway kept in its path.
#include "station/channel/third_party.h"

#include <string>

#include <gtest/gtest.h>

namespace station::channel {
namespace {

// The star is dropped before a gateway is looked up in the path, so W1GATE* there keeps W1GATE
// from being added twice. In the nested case the gateway nearest the sender comes first: W2GATE*,
// then W1GATE*.
TEST(ThirdParty, InnerLineWithTheGatewayInItsPath) {
  struct Case {
    const char* name;
    std::string line;
    std::string unwrapped;  // empty: left as it is
  };
  const Case cases[] = {
      {"gateway already in the path",
       "W1GATE>APRS,WIDE2-1:}KB3TP>APDR16,TCPIP,W1GATE*:=3910.00N/07700.00W-Phone",
       "KB3TP>APDR16,TCPIP,W1GATE*:=3910.00N/07700.00W-Phone"},
      {"gateway added, marked as repeating", "W1GATE-10>APRS:}AB1CD>APDR16,TCPIP*:>On the air",
       "AB1CD>APDR16,TCPIP*,W1GATE-10*:>On the air"},
      {"nested", "W1GATE>APRS:}W2GATE>APRS:}AB1CD>KOVA:>hi", "AB1CD>KOVA,W2GATE*,W1GATE*:>hi"},
      {"gateway source with a star", "W1GATE*>APRS:}AB1CD>KOVA:>hi", "AB1CD>KOVA,W1GATE*:>hi"},
      {"inner line without a header", "W1GATE>APRS:}just some text", ""},
      {"inner line cut at its header", "W1GATE>APRS:}AB1CD>KOVA", ""},
      {"empty third-party field", "W1GATE>APRS:}", ""},
      {"not third-party", "AB1CD>KOVA:!4903.50N/07201.75W>", ""},
      {"no header at all", "}AB1CD>KOVA:hi", ""},
  };
  for (const Case& c : cases) {
    // The call rewrites its argument in place, so it works on a copy and the original stays for
    // the comparison below.
    std::string line = c.line;
    const bool unwrapped = UnwrapThirdParty(line);
    EXPECT_EQ(unwrapped, !c.unwrapped.empty()) << c.name;
    // A false result must also leave the line exactly as it was, even when the outer header was
    // good and only the inner one failed.
    EXPECT_EQ(line, c.unwrapped.empty() ? c.line : c.unwrapped) << c.name;
  }
}

}  // namespace
}  // namespace station::channel
