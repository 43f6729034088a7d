// The shared rendering state: start-up through the installed graphics creator, device references.
#include <gtest/gtest.h>

#include "gfx/recording_device.h"
#include "gfx/render_context.h"

namespace {

TEST(RenderContextTest, StartupFailsWithoutGraphicsAndSucceedsWithIt) {
  RenderContext context;
  RenderContext::SetGraphicsCreator(nullptr);
  EXPECT_FALSE(context.Startup());
  RenderContext::SetGraphicsCreator([]() -> gfx::Graphics* { return new gfx::RecordingGraphics(); });
  EXPECT_TRUE(context.Startup());
  gfx::Graphics* first = context.GetGraphics();
  EXPECT_TRUE(context.Startup());  // a second start-up keeps the same object
  EXPECT_EQ(context.GetGraphics(), first);
  context.ReleaseAll();
  EXPECT_EQ(context.GetGraphics(), nullptr);
  RenderContext::SetGraphicsCreator(nullptr);
}

TEST(RenderContextTest, CurrentDeviceHoldsOneReferenceWhileSet) {
  RenderContext context;
  auto* device = new gfx::RecordingDevice();
  device->AddRef();  // keep it alive past the context to read its count
  const auto before = device->References();
  context.SetCurrentDevice(device);
  EXPECT_EQ(device->References(), before + 1);
  context.SetCurrentDevice(device);  // the same device again
  EXPECT_EQ(device->References(), before + 1);
  context.SetCurrentDevice(nullptr);
  EXPECT_EQ(device->References(), before);
  EXPECT_EQ(context.GetCurrentDevice(), nullptr);
  device->Release();
  device->Release();
}

}  // namespace
