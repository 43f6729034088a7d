// Text echoed to the terminal: control characters and broken UTF-8 shown as escapes, the rest kept.
#include "printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableTextTest, ControlsAndBrokenUtf8BecomeEscapesAndTheRestStays) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"0-10 W A LCTRL", "0-10 W A LCTRL"},
      {"\033]0;X\007\033[2J", "\\x1b]0;X\\x07\\x1b[2J"},
      {"tab\there\r\n", "tab\\there\\r\\n"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"a\\x1b", "a\\\\x1b"},                        // a written escape is not taken for one
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},             // the C1 control CSI, in UTF-8
      {"\x9b" "2J", "\\x9b2J"},                      // the same as a bare byte
      {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8f\x86", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8f\x86"},
      {"\xc3", "\\xc3"},                             // cut short
      {"\xe2\x86", "\\xe2\\x86"},
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xff\xfe", "\\xff\\xfe"},
  };
  for (const Case& c : cases) EXPECT_EQ(sim::Printable(c.text), c.shown) << c.shown;
}

}  // namespace
