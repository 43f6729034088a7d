// The X error guard: only BadWindow for a message sent to a window is dropped; every other error
// reaches the handler that was in place before, once, however often the guard is installed.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/x11_error_guard.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

std::vector<std::pair<int, int>> passedOn;

int RecordError(Display*, XErrorEvent* error) {
  passedOn.emplace_back(error->error_code, error->request_code);
  return 0;
}

TEST(X11ErrorGuardTest, DropsOnlyBadWindowForSentMessagesAndPassesTheRestOn) {
  const ErrorHandler original = XSetErrorHandler(RecordError);
  ui::GuardAgainstMessagesToGoneWindows();
  ui::GuardAgainstMessagesToGoneWindows();  // must not chain the guard to itself
  const ErrorHandler guard = XSetErrorHandler(original);
  ASSERT_NE(guard, RecordError);

  struct Case {
    int error;
    int request;
    bool dropped;
  };
  const Case cases[] = {
      {BadWindow, X_SendEvent, true},
      {BadWindow, X_GetWindowAttributes, false},
      {BadWindow, X_DestroyWindow, false},
      {BadValue, X_SendEvent, false},
      {BadAlloc, X_CreatePixmap, false},
  };
  for (const Case& c : cases) {
    passedOn.clear();
    XErrorEvent event{};
    event.error_code = static_cast<unsigned char>(c.error);
    event.request_code = static_cast<unsigned char>(c.request);
    EXPECT_EQ(guard(nullptr, &event), 0);
    const std::vector<std::pair<int, int>> expected =
        c.dropped ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{c.error, c.request}};
    EXPECT_EQ(passedOn, expected) << "error " << c.error << " of request " << c.request;
  }
}

}  // namespace
