// The game's message boxes and questions in its own dialog look: the text over a row of buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"

typedef struct _TTF_Font TTF_Font;

namespace ui {

// The box laid out around its text, in dialog units: the text wrapped at a readable width, the
// buttons centred below it. The first button is the default and ends the box with kIdOk, a second
// ends it with kIdCancel. font measures the text; null leaves room for one short line.
DialogTemplate MessageBoxTemplate(std::string_view caption, std::string_view text,
                                  const std::vector<std::string>& buttons, TTF_Font* font);

class MessageBoxDialog : public Dialog {
 public:
  // Esc either answers as the first button does (a fresh press: one held down since before the box
  // opened does not count) or, by default, as the last one.
  enum class Escape { kLastButton, kFirstButton };

  MessageBoxDialog(std::string_view caption, std::string_view text, const std::vector<std::string>& buttons,
                   Escape escape = Escape::kLastButton);
  ~MessageBoxDialog() override;
  MessageBoxDialog(const MessageBoxDialog&) = delete;
  MessageBoxDialog& operator=(const MessageBoxDialog&) = delete;

  bool OnKeyDown(SDL_Keycode key) override;

 private:
  // Sees Esc let go wherever the key-up goes: the owner window, which takes no input, included.
  static int WatchEscape(void* self, SDL_Event* event);

  Escape escape_;
  bool escapeHeld_;
};

}  // namespace ui
