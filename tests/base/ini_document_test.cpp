// The settings file's format: what it reads, where it says it fails, and what it writes back.
#include <gtest/gtest.h>

#include "base/ini_document.h"

namespace {

// Runs literal settings texts through IniDocument and checks the entries found, the error messages
// and the text written back. Parse tells success by its result and fills the document, or names
// the offending line in the error. Replace then changes the document in memory, and Format turns
// it into text that Parse must accept again.
TEST(IniDocumentTest, ReadsSectionsEntriesAndComments) {
  IniDocument document;
  std::string error;
  ASSERT_TRUE(IniDocument::Parse("# top\r\n[one]\r\n a = b c \r\n; note\n\n[ two ]\nkey= =\n[empty]", document, error))
      << error;
  const IniSection* one = document.Find("one");
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->entries.size(), 1u);
  EXPECT_EQ(one->entries[0].name, "a");
  EXPECT_EQ(one->entries[0].value, "b c");
  EXPECT_EQ(one->entries[0].line, 3);
  const IniSection* two = document.Find("two");
  ASSERT_NE(two, nullptr);
  // Only the first '=' separates name and value; a later one belongs to the value.
  EXPECT_EQ(two->entries[0].value, "=");
  EXPECT_NE(document.Find("empty"), nullptr);
  EXPECT_EQ(document.Find("three"), nullptr);
}

TEST(IniDocumentTest, NamesTheLineThatIsNotASettingsLine) {
  using namespace std::string_literals;
  struct Case {
    // A std::string keeps its length, so the text with the NUL byte arrives whole; a plain C
    // string would end at that byte.
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"a = b\n", "line 1: an entry before the first [section]"},
      {"[one]\njust words\n", "line 2: expected \"name = value\""},
      {"[one]\n= value\n", "line 2: an entry needs a name before '='"},
      {"[one\n", "line 1: a section header must end with ']'"},
      {"[ ]\n", "line 1: a section needs a name"},
      {"[one]\n[two]\n\n[one]\n", "line 4: a second [one]"},
      {"[one]\na = b\0c\n"s, "line 2: holds a NUL byte"},
  };
  for (const Case& c : cases) {
    IniDocument document;
    std::string error;
    EXPECT_FALSE(IniDocument::Parse(c.text, document, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(IniDocumentTest, WritesBackEverySectionItDidNotReplaceAsItWas) {
  const std::string text =
      "# made by hand\n"
      "[window]\n"
      "  scale = 2   ; kept as written\n"
      "\n"
      "# the keys follow\n"
      "[keys]\n"
      "old = 1\n"
      "\n"
      "# more below\n"
      "[sound]\n"
      "volume=7\n";
  IniDocument document;
  std::string error;
  ASSERT_TRUE(IniDocument::Parse(text, document, error)) << error;
  EXPECT_EQ(document.Format(), text);
  // Only the entries give way: the blank line and the comment ahead of [sound] have to survive.
  document.Replace("keys", {{"new", "2", 0}});
  // No section has this name yet, so it is expected at the end, followed by a blank line.
  document.Replace("extra", {{"x", "y", 0}});
  EXPECT_EQ(document.Format(),
            "# made by hand\n"
            "[window]\n"
            "  scale = 2   ; kept as written\n"
            "\n"
            "# the keys follow\n"
            "[keys]\n"
            "new = 2\n"
            "\n"
            "# more below\n"
            "[sound]\n"
            "volume=7\n"
            "[extra]\n"
            "x = y\n"
            "\n");
  IniDocument again;
  ASSERT_TRUE(IniDocument::Parse(document.Format(), again, error)) << error;
  EXPECT_EQ(again.Find("keys")->entries[0].value, "2");
}

}  // namespace
