// Message boxes: what a report says, and the sink that shows it. A match is handed its sink; the
// process's own (the window's boxes, or standard error) lives in the report layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/native_window.h"

namespace report {

// The sign a box carries beside its text: none, or the stop sign of a failure the game cannot go past.
enum class MessageIcon { None, Stop };

struct Message {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  bool owned = false;  // shown over a window rather than on its own
};

// A question with two answers: the first button says yes and is the default, the second says no.
struct Question {
  std::string text;
  std::string caption;
  std::string yes;
  std::string no;
  bool escapeSaysYes = false;  // a second Esc confirms what the first one asked; else Esc says no
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Blocks until the player has dismissed the box.
  virtual void Show(gfx::WindowHandle owner, const Message& message) = 0;
  // Blocks until the player has answered; true for yes. Where nobody can be asked, the answer is yes.
  virtual bool Ask(gfx::WindowHandle owner, const Question& question);
};

// Keeps every message, for tests and the simulator's trace.
class RecordingMessageSink : public MessageSink {
 public:
  void Show(gfx::WindowHandle owner, const Message& message) override;
  bool Ask(gfx::WindowHandle owner, const Question& question) override;
  std::vector<Message> messages;
  std::vector<Question> questions;
  bool answer = true;  // what every question is answered
};

}  // namespace report
