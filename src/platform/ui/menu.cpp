// Menu entries and their texts.
#include "platform/ui/menu.h"

#include <cctype>

namespace ui {

// Keeps menu entries in the order they were appended and works out how they are shown. Parsing
// splits a text into its visible characters and its access key: "&Cut && E&dit" becomes "Cut &
// Edit" with key 'c' at 0, since the first mark wins and later ones are merely removed. Flags and
// the raw text stay in the list, so parsing can be repeated whenever a label is needed.
MenuLabel ParseMenuText(std::string_view text) {
  MenuLabel label;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '&' that ends the text has no character to mark and is shown as it is.
    if (text[i] != '&' || i + 1 >= text.size()) {
      label.text += text[i];
      continue;
    }
    ++i;  // "&&" stands for a plain '&'
    if (text[i] != '&' && label.accessKey == 0) {
      label.accessKey = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      // Read before the character is appended, so it counts shown characters: "E&xit" gives 1, not
      // 2.
      label.accessIndex = static_cast<int>(label.text.size());
    }
    label.text += text[i];
  }
  return label;
}

bool Menu::AppendMenu(unsigned flags, unsigned id, std::string_view text) {
  items_.push_back(MenuItem{flags, id, std::string(text)});
  return true;
}

bool Menu::CheckMenuItem(unsigned id, bool checked) {
  bool found = false;
  for (MenuItem& item : items_) {
    // Separators usually carry the default id 0, so they must not answer for an entry with that
    // id.
    if (item.id != id || (item.flags & kMfSeparator) != 0) continue;
    item.flags = checked ? (item.flags | kMfChecked) : (item.flags & ~kMfChecked);
    found = true;
  }
  return found;
}

std::vector<MenuItem> Menu::VisibleItems() const {
  std::vector<MenuItem> visible;
  for (const MenuItem& item : items_) {
    const bool separator = (item.flags & kMfSeparator) != 0;
    // Compared with the last entry kept, not the last one seen, so a run of separators shrinks to
    // one.
    if (separator && (visible.empty() || (visible.back().flags & kMfSeparator) != 0)) continue;
    visible.push_back(item);
  }
  if (!visible.empty() && (visible.back().flags & kMfSeparator) != 0) visible.pop_back();
  return visible;
}

}  // namespace ui
