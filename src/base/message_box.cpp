// The message sink switch and the standard-error fallback.
#include "base/message_box.h"

#include <cstdio>

namespace report {
namespace {

class StandardErrorSink : public MessageSink {
 public:
  void Show(gfx::WindowHandle, const Message& message) override {
    std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
  }
};

StandardErrorSink standardErrorSink;
MessageSink* currentSink = nullptr;

}  // namespace

void SetMessageSink(MessageSink* sink) { currentSink = sink; }

MessageSink& CurrentMessageSink() { return currentSink != nullptr ? *currentSink : standardErrorSink; }

void ShowMessageBox(gfx::WindowHandle owner, std::string_view text, std::string_view caption, unsigned style) {
  CurrentMessageSink().Show(owner, Message{std::string(text), std::string(caption), style, owner != nullptr});
}

bool MessageSink::Ask(gfx::WindowHandle, const Question&) { return true; }

bool AskQuestion(gfx::WindowHandle owner, const Question& question) {
  return CurrentMessageSink().Ask(owner, question);
}

void RecordingMessageSink::Show(gfx::WindowHandle, const Message& message) { messages.push_back(message); }

bool RecordingMessageSink::Ask(gfx::WindowHandle, const Question& question) {
  questions.push_back(question);
  return answer;
}

ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : previous_(currentSink) { currentSink = sink; }

ScopedMessageSink::~ScopedMessageSink() { currentSink = previous_; }

}  // namespace report
