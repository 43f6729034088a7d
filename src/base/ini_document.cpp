// Line by line: a header opens a section, an entry belongs to the open one, comments are kept as text.
#include "base/ini_document.h"

#include <cstddef>
#include <utility>

namespace {

// Turns settings text into sections and back while keeping the lines it does not need to change.
// Parse splits the text, sorts each line into note, header or entry, and stores entries twice:
// parsed in entries and raw in the section's text. Format writes from the raw text alone, so
// Replace has to rebuild both. Notes above the first header go to the preamble, later ones to the
// section open at that point.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsNote(std::string_view line) {
  line = Trim(line);
  return line.empty() || line[0] == '#' || line[0] == ';';
}

// The comments and blank lines after a section's last entry: they lead into the next section.
std::vector<std::string> TrailingNotes(const std::vector<std::string>& text) {
  // Walks back from the end: for "a = 1", "", "; next" first goes from 3 to 1 and the last two
  // lines are returned. A section holding only notes returns them all.
  std::size_t first = text.size();
  while (first > 0 && IsNote(text[first - 1])) --first;
  return {text.begin() + static_cast<std::ptrdiff_t>(first), text.end()};
}

bool LineError(int line, const std::string& why, std::string& error) {
  error = "line " + std::to_string(line) + ": " + why;
  return false;
}

// The lines without their ends ("\n" or "\r\n"); a last line without an end counts too.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Text that ends in a line break gives no extra empty line, because nothing is left after the
  // break. The views point into the caller's text.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Expects a trimmed line that starts with '['. A lone "[" fails the first test, so the length
// minus 2 below cannot wrap around; "[ ]" passes it and fails for want of a name.
bool ReadHeader(std::string_view line, int number, std::string& name, std::string& error) {
  if (line.back() != ']') return LineError(number, "a section header must end with ']'", error);
  name = std::string(Trim(line.substr(1, line.size() - 2)));
  if (name.empty()) return LineError(number, "a section needs a name", error);
  return true;
}

bool ReadEntry(std::string_view line, int number, IniEntry& entry, std::string& error) {
  // The first '=' splits the line, so "a = b = c" gives the name "a" and the value "b = c". An
  // empty value is accepted, and a ';' after the value stays part of it.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return LineError(number, "expected \"name = value\"", error);
  entry = {std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))), number};
  if (entry.name.empty()) return LineError(number, "an entry needs a name before '='", error);
  return true;
}

}  // namespace

bool IniDocument::Parse(std::string_view text, IniDocument& out, std::string& error) {
  // Filled apart from out, so a failed parse leaves the caller's document as it was.
  IniDocument document;
  int number = 0;
  for (std::string_view raw : SplitLines(text)) {
    ++number;
    // Tested before the note check, so comments are covered too.
    if (raw.find('\0') != std::string_view::npos) return LineError(number, "holds a NUL byte", error);
    const std::string_view line = Trim(raw);
    if (IsNote(line)) {
      (document.sections_.empty() ? document.preamble_ : document.sections_.back().text).emplace_back(raw);
      continue;
    }
    if (line[0] == '[') {
      IniSection section{{}, {}, number, {}};
      if (!ReadHeader(line, number, section.name, error)) return false;
      if (document.Find(section.name) != nullptr) return LineError(number, "a second [" + section.name + "]", error);
      document.sections_.push_back(std::move(section));
      continue;
    }
    if (document.sections_.empty()) return LineError(number, "an entry before the first [section]", error);
    IniEntry entry;
    if (!ReadEntry(line, number, entry, error)) return false;
    document.sections_.back().entries.push_back(entry);
    document.sections_.back().text.emplace_back(raw);
  }
  out = std::move(document);
  return true;
}

const IniSection* IniDocument::Find(std::string_view name) const {
  for (const IniSection& section : sections_) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

// Notes between the old entries are dropped, but those after the last one stay, as they may
// introduce the next section. Replacing "a = 1", "; mid", "b = 2", "; next" with c = 3 leaves "c =
// 3", "; next".
void IniDocument::Replace(const std::string& name, const std::vector<IniEntry>& entries) {
  std::vector<std::string> text;
  for (const IniEntry& entry : entries) text.push_back(entry.name + " = " + entry.value);
  for (IniSection& section : sections_) {
    if (section.name != name) continue;
    std::vector<std::string> notes = TrailingNotes(section.text);
    // A blank line keeps the next header apart from the new entries.
    if (notes.empty()) notes.emplace_back();
    text.insert(text.end(), notes.begin(), notes.end());
    section.entries = entries;
    section.text = std::move(text);
    return;
  }
  text.emplace_back();
  sections_.push_back({name, entries, 0, std::move(text)});
}

// Each line ends in "\n" even if it was read with "\r\n", and headers lose any spaces around the
// name.
std::string IniDocument::Format() const {
  std::string out;
  for (const std::string& line : preamble_) out += line + "\n";
  for (const IniSection& section : sections_) {
    out += "[" + section.name + "]\n";
    for (const std::string& line : section.text) out += line + "\n";
  }
  return out;
}
