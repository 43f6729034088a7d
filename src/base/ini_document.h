// A settings file of "[section]" headers and "name = value" entries, read and written again with every
// section left as it was except those replaced.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct IniEntry {
  std::string name;
  std::string value;
  int line = 0;  // where it was read; 0 for an entry made here
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
  int line = 0;
  // The text below the header as it was read, comments and blank lines included; written back as it
  // stands unless the section was replaced.
  std::vector<std::string> text;
};

class IniDocument {
 public:
  // Blank lines and comments ('#' or ';' first) anywhere; entries only inside a section; a section only
  // once. False with "line N: why" otherwise.
  static bool Parse(std::string_view text, IniDocument& out, std::string& error);

  // Null when there is no such section.
  const IniSection* Find(std::string_view name) const;
  // Puts these entries in place of the section's, or adds the section at the end.
  void Replace(const std::string& name, const std::vector<IniEntry>& entries);
  // Comment lines written above the first section of a new document.
  void SetPreamble(std::vector<std::string> lines) { preamble_ = std::move(lines); }
  std::string Format() const;

 private:
  std::vector<std::string> preamble_;
  std::vector<IniSection> sections_;
};
