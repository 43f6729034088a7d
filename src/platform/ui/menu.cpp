// Menu entries and their texts.
#include "platform/ui/menu.h"

#include <cctype>

namespace ui {

// Turns entry text into a label with its access key, and keeps a menu's entries in the order they
// were appended. Items hold the raw text with its '&'; SetChecked edits them in place, while
// VisibleItems returns a tidied copy.
MenuLabel ParseMenuText(std::string_view text) {
  MenuLabel label;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&' || i + 1 >= text.size()) {
      label.text += text[i];
      continue;
    }
    ++i;  // "&&" stands for a plain '&'
    // The first marked key wins: "&Save &As" becomes "Save As" with key 's' at index 0.
    if (text[i] != '&' && label.accessKey == 0) {
      label.accessKey = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      label.accessIndex = static_cast<int>(label.text.size());
    }
    label.text += text[i];
  }
  return label;
}

void Menu::AppendEntry(unsigned id, std::string_view text) {
  items_.push_back(MenuItem{.id = id, .text = std::string(text)});
}

void Menu::AppendSeparator() { items_.push_back(MenuItem{.separator = true, .text = {}}); }

bool Menu::SetChecked(unsigned id, bool checked) {
  bool found = false;
  for (MenuItem& item : items_) {
    if (item.id != id || item.separator) continue;
    item.checked = checked;
    found = true;
  }
  return found;
}

std::vector<MenuItem> Menu::VisibleItems() const {
  std::vector<MenuItem> visible;
  for (const MenuItem& item : items_) {
    // Separators never enter the copy first or doubled, so at most one can trail and a single pop
    // removes it.
    if (item.separator && (visible.empty() || visible.back().separator)) continue;
    visible.push_back(item);
  }
  if (!visible.empty() && visible.back().separator) visible.pop_back();
  return visible;
}

}  // namespace ui
