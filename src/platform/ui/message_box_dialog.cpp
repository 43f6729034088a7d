// Message boxes laid out around their text and run as modal dialogs.
#include "platform/ui/message_box_dialog.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/host_window.h"
#include "platform/ui/styles.h"
#include "platform/ui/x11_keys.h"

namespace ui {
namespace {

// Lines longer than this wrap: a report of a file path stays in a box that fits the game window.
constexpr int kMaxTextPixels = 420;
constexpr int kMinTextPixels = 120;
// In dialog units, as the game's own boxes are laid out.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;

int PixelsToUnitsX(int pixels) { return (pixels * 2 + 2) / 3; }
int PixelsToUnitsY(int pixels) { return (pixels * 8 + 12) / 13; }

// The text's size in pixels once wrapped as the static text control will wrap it.
SDL_Point TextSize(std::string_view text, TTF_Font* font) {
  if (font == nullptr || text.empty()) return {kMinTextPixels, 13};
  const std::string whole(text);
  int widest = 0;
  std::size_t start = 0;
  while (start <= whole.size()) {
    const std::size_t end = std::min(whole.find('\n', start), whole.size());
    int width = 0;
    int height = 0;
    if (end > start) TTF_SizeUTF8(font, whole.substr(start, end - start).c_str(), &width, &height);
    widest = std::max(widest, width);
    start = end + 1;
  }
  const int wrapAt = std::clamp(widest + 1, kMinTextPixels, kMaxTextPixels);
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* wrapped = TTF_RenderUTF8_Blended_Wrapped(font, whole.c_str(), SDL_Color{0, 0, 0, 255}, wrapAt);
  const int height = wrapped != nullptr ? wrapped->h : TTF_FontLineSkip(font);
  SDL_FreeSurface(wrapped);
  return {wrapAt, height};
}

}  // namespace

DialogTemplate MessageBoxTemplate(std::string_view caption, std::string_view text,
                                  const std::vector<std::string>& buttons, TTF_Font* font) {
  const SDL_Point textPixels = TextSize(text, font);
  const int count = static_cast<int>(buttons.size());
  const int rowWidth = count * kButtonWidth + std::max(count - 1, 0) * kButtonGap;
  const int textWidth = std::max(PixelsToUnitsX(textPixels.x), rowWidth);
  const int textHeight = PixelsToUnitsY(textPixels.y);
  DialogTemplate box{0, std::string(caption), textWidth + 2 * kMargin, textHeight + kButtonHeight + 3 * kMargin,
                     {}, "MS Shell Dlg", 8, {}};
  box.controls.push_back({-1, ControlKind::kStaticText, std::string(text), {kMargin, kMargin, textWidth, textHeight},
                          {}, 0});
  int x = (box.width - rowWidth) / 2;
  const int y = kMargin + textHeight + kMargin;
  for (int i = 0; i < count; ++i) {
    const int id = i == 0 ? kIdOk : kIdCancel;
    const ControlKind kind = i == 0 ? ControlKind::kDefaultPushButton : ControlKind::kPushButton;
    box.controls.push_back({id, kind, buttons[i], {x, y, kButtonWidth, kButtonHeight}, {.tabStop = true}, 0});
    x += kButtonWidth + kButtonGap;
  }
  return box;
}

namespace {

DialogTemplate MeasuredTemplate(std::string_view caption, std::string_view text,
                                const std::vector<std::string>& buttons) {
  Font font;
  const bool measured = TTF_WasInit() != 0 && font.Open(kDialogFontFamily, kDialogFontPixels);
  return MessageBoxTemplate(caption, text, buttons, measured ? font.Handle() : nullptr);
}

bool EscapeHeldNow() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  return keys != nullptr && keys[SDL_SCANCODE_ESCAPE] != 0;
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(std::string_view caption, std::string_view text,
                                   const std::vector<std::string>& buttons, Escape escape)
    : Dialog(MeasuredTemplate(caption, text, buttons)), escape_(escape), escapeHeld_(EscapeHeldNow()) {
  SDL_AddEventWatch(WatchEscape, this);
}

MessageBoxDialog::~MessageBoxDialog() { SDL_DelEventWatch(WatchEscape, this); }

int MessageBoxDialog::WatchEscape(void* self, SDL_Event* event) {
  if (event->type != SDL_KEYUP || event->key.keysym.scancode != SDL_SCANCODE_ESCAPE) return 0;
  auto* box = static_cast<MessageBoxDialog*>(self);
  // SDL lets go of the held keys as the focus moves to the box; the key may still be down.
  HostWindow* host = box->Host();
  if (!EscapeHeldOnServer(host != nullptr ? host->SdlWindow() : nullptr).value_or(false)) box->escapeHeld_ = false;
  return 0;
}

bool MessageBoxDialog::OnKeyDown(SDL_Keycode key) {
  if (key != SDLK_ESCAPE || escape_ == Escape::kLastButton) return Dialog::OnKeyDown(key);
  // The Esc that asked the question may still be held, repeating: only a new press answers.
  if (!escapeHeld_) EndDialog(kIdOk);
  return true;
}

}  // namespace ui
