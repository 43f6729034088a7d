// Message boxes as the game's own dialogs, with SDL's box and standard error to fall back on.
#include "platform/ui/dialog_message_sink.h"

#include <cstdio>
#include <optional>

#include "platform/ui/font.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/system_message_box.h"
#include "platform/ui/window_system.h"

namespace ui {
namespace {

enum class Shown { kNowhere, kSystemBox, kOwnBox };

// Our own box needs the dialogs' font to show any words; without it SDL's box still can.
Shown WhereToShow() {
  WindowSystem& system = WindowSystem::Get();
  if (!system.Started()) return Shown::kNowhere;
  return DialogFontAvailable() ? Shown::kOwnBox : Shown::kSystemBox;
}

// The box's answer: kIdOk for its first button; empty when it could not open.
std::optional<int> RunOwnBox(MessageBoxDialog& box) {
  WindowSystem& system = WindowSystem::Get();
  // The mouse may be held by a drag; the box needs it.
  system.ReleaseCapture();
  const WindowSystem::TimerHold held(system);
  const int result = box.RunModal();
  if (result == kModalDestroyed && !box.Ended()) return std::nullopt;
  return result;
}

}  // namespace

void DialogMessageSink::Show(gfx::WindowHandle, const report::Message& message) {
  const Shown where = WhereToShow();
  if (where == Shown::kOwnBox) {
    MessageBoxDialog box(message.caption, message.text, {"OK"});
    if (RunOwnBox(box)) return;
  }
  if (where == Shown::kSystemBox && ShowSystemMessageBox(message)) return;
  std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
}

bool DialogMessageSink::Ask(gfx::WindowHandle, const report::Question& question) {
  const Shown where = WhereToShow();
  if (where == Shown::kSystemBox) return AskSystemMessageBox(question).value_or(true);
  if (where == Shown::kNowhere) return true;
  MessageBoxDialog box(question.caption, question.text, {question.yes, question.no},
                       question.escapeSaysYes ? MessageBoxDialog::Escape::kFirstButton
                                              : MessageBoxDialog::Escape::kLastButton);
  return RunOwnBox(box).value_or(kIdOk) == kIdOk;
}

}  // namespace ui
