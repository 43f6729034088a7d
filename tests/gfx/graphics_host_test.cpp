// The graphics host: start-up through its creator, one graphics object for its whole life.
#include "gfx/graphics_host.h"

#include <gtest/gtest.h>

#include "gfx/recording_device.h"

namespace {

TEST(GraphicsHostTest, StartupNeedsACreatorThatMakesSomethingAndKeepsWhatItMade) {
  GraphicsHost none;
  EXPECT_FALSE(none.Startup());
  GraphicsHost empty([]() -> gfx::Ref<gfx::Graphics> { return nullptr; });
  EXPECT_FALSE(empty.Startup());
  EXPECT_EQ(empty.GetGraphics(), nullptr);

  int made = 0;
  GraphicsHost host([&made]() -> gfx::Ref<gfx::Graphics> {
    ++made;
    return gfx::MakeRef<gfx::RecordingGraphics>();
  });
  EXPECT_TRUE(host.Startup());
  gfx::Graphics* first = host.GetGraphics();
  EXPECT_NE(first, nullptr);
  EXPECT_TRUE(host.Startup());  // a second start-up keeps the same object
  EXPECT_EQ(host.GetGraphics(), first);
  EXPECT_EQ(made, 1);
}

}  // namespace
