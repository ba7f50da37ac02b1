// The one percent-encoder of addresses and its reverse.
#include <gtest/gtest.h>

#include "engine/PercentEncoding.h"

namespace {

TEST(PercentEncodingTest, EveryByteButTheUnreservedAndTheKeptOnesIsEncodedAndReadBack) {
  struct Case {
    std::string text;
    // Bytes left as they are besides the unreserved ones: the slash stays in the path row, but
    // becomes %2F in the date row, where this is empty.
    std::string kept;
    std::string encoded;
  };
  const Case cases[] = {
      {"a-z_0.9~", "", "a-z_0.9~"},
      {"a b+c", "", "a%20b%2Bc"},
      {"/home/jeu \xC3\xA9t\xC3\xA9/assets", "/", "/home/jeu%20%C3%A9t%C3%A9/assets"},
      {"Zeit: 12/23\n", "", "Zeit%3A%2012%2F23%0A"},
      {std::string("a\0b", 3), "", "a%00b"},
      {"https://x.example/a b?q=\"1\"", ":/?=", "https://x.example/a%20b?q=%221%22"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::PercentEncode(c.text, c.kept), c.encoded) << c.encoded;
    EXPECT_EQ(Engine::PercentDecode(c.encoded), c.text) << c.encoded;
  }
  // The rows above hold only upper-case hex digits, so lower case is checked here.
  EXPECT_EQ(Engine::PercentDecode("%2e%2E"), "..");
  // One bad escape fails the whole decode, even after a good start as in a%zz.
  for (const char* broken : {"%", "%2", "%G0", "a%zz"}) EXPECT_FALSE(Engine::PercentDecode(broken)) << broken;
}

}  // namespace
