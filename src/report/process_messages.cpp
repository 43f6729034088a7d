// The process's sink switch and the standard-error fallback.
#include "report/process_messages.h"

#include <cstdio>
#include <string>

namespace report {
namespace {

// Overrides only Show, so a question put to it gets the base class's own Ask.
class StandardErrorSink : public MessageSink {
 public:
  void Show(gfx::WindowHandle, const Message& message) override {
    std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
  }
};

// Looks up the current sink on every call, so a holder of this object follows later switches. It
// must never be installed itself, or each call would forward to itself without end.
class ForwardingSink : public MessageSink {
 public:
  void Show(gfx::WindowHandle owner, const Message& message) override { CurrentMessageSink().Show(owner, message); }
  bool Ask(gfx::WindowHandle owner, const Question& question) override {
    return CurrentMessageSink().Ask(owner, question);
  }
};

StandardErrorSink standardErrorSink;
ForwardingSink forwardingSink;
// Not owned: an installed sink must outlive its installation. Null selects standardErrorSink.
MessageSink* currentSink = nullptr;

}  // namespace

void SetMessageSink(MessageSink* sink) { currentSink = sink; }

MessageSink& CurrentMessageSink() { return currentSink != nullptr ? *currentSink : standardErrorSink; }

MessageSink& ProcessSink() { return forwardingSink; }

void ShowMessageBox(gfx::WindowHandle owner, std::string_view text, std::string_view caption, MessageIcon icon) {
  // The views are copied into strings for the Message; its last field is true only when an owner
  // window is given.
  CurrentMessageSink().Show(owner, Message{std::string(text), std::string(caption), icon, owner != nullptr});
}

bool AskQuestion(gfx::WindowHandle owner, const Question& question) {
  return CurrentMessageSink().Ask(owner, question);
}

// previous_ is initialised before the body replaces currentSink. Nested scopes must end in reverse
// order, or an older sink comes back too early.
ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : previous_(currentSink) { currentSink = sink; }

ScopedMessageSink::~ScopedMessageSink() { currentSink = previous_; }

}  // namespace report
