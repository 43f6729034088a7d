// A menu as data: entries with a command id and a text whose '&' marks the access key, and separators.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct MenuItem {
  bool separator = false;
  bool checked = false;  // the entry shows a check mark
  unsigned id = 0;
  std::string text;  // as given, with its '&'
};

// An entry's text as shown: without the '&', with the key it marks.
struct MenuLabel {
  std::string text;
  char accessKey = 0;     // lower case; 0 when the text marks none
  int accessIndex = -1;   // position of the key in text
};

MenuLabel ParseMenuText(std::string_view text);

class Menu {
 public:
  void AppendEntry(unsigned id, std::string_view text);
  void AppendSeparator();
  // Sets or clears the entry's check mark; false when no entry has this id.
  bool SetChecked(unsigned id, bool checked);
  const std::vector<MenuItem>& Items() const { return items_; }
  // The entries a popup shows: separators at either end or doubled up are dropped.
  std::vector<MenuItem> VisibleItems() const;

 private:
  std::vector<MenuItem> items_;
};

}  // namespace ui
