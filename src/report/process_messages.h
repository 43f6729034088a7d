// The process's message boxes: where the window, its start-up and the views report. One per process
// by nature (there is one screen and one standard error); a match never uses it directly, it is
// handed a sink (ProcessSink() where the match belongs to the window).
#pragma once

#include <string_view>

#include "base/message_box.h"

namespace report {

// Installs the sink; null restores the default, which writes to standard error.
void SetMessageSink(MessageSink* sink);
MessageSink& CurrentMessageSink();
// Passes every report on to whichever sink is installed when it is made, not when this is handed out.
MessageSink& ProcessSink();
void ShowMessageBox(gfx::WindowHandle owner, std::string_view text, std::string_view caption, MessageIcon icon);
bool AskQuestion(gfx::WindowHandle owner, const Question& question);

// Installs a sink for the lifetime of the object and restores the previous one after.
class ScopedMessageSink {
 public:
  explicit ScopedMessageSink(MessageSink* sink);
  ~ScopedMessageSink();
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  MessageSink* previous_;
};

}  // namespace report
