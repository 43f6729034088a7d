// The sink's default answer and the recording sink of the tests and the simulator.
#include "base/message_box.h"

namespace report {

bool MessageSink::Ask(gfx::WindowHandle, const Question&) { return true; }

void RecordingMessageSink::Show(gfx::WindowHandle, const Message& message) { messages.push_back(message); }

bool RecordingMessageSink::Ask(gfx::WindowHandle, const Question& question) {
  questions.push_back(question);
  return answer;
}

}  // namespace report
