// The device-backed viewport with the recording device: start-up, texture set, aspect, view, references.
#include "views/device_viewport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/recording_device.h"
#include "views/stand_in_window.h"
#include "gfx/texture.h"
#include "gfx/texture_files.h"
#include "report/process_messages.h"
#include "base/matrix_math.h"

namespace {

// The scene is another layer's business; a frame here draws nothing.
class BareRenderer : public DeviceViewport {
 public:
  void DrawScene() override {}
};

// Does not own the object. The host takes only a maker function, so this is how the fixture gets
// hold of the graphics that function made.
gfx::RecordingGraphics* installedGraphics = nullptr;

gfx::Ref<gfx::Graphics> MakeRecordingGraphics() {
  auto graphics = gfx::MakeRef<gfx::RecordingGraphics>();
  installedGraphics = graphics.get();
  return graphics;
}

class DeviceViewportTest : public ::testing::Test {
 protected:
  // Startup is expected to call MakeRecordingGraphics, which fills installedGraphics; the pointer
  // must therefore be copied after it.
  void SetUp() override {
    ASSERT_TRUE(host.Startup());
    graphics = installedGraphics;
  }
  // The graphics go with the fixture's host, so the pointer is cleared before it can dangle into
  // the next test.
  void TearDown() override { installedGraphics = nullptr; }

  // Initialize with this fixture's graphics.
  bool Attach(DeviceViewport& viewport, gfx::WindowHandle w) {
    viewport.graphicsHost = &host;
    return viewport.Initialize(w);
  }

  // Only for an entry whose picture loaded: the texture is dereferenced unchecked. The cast holds
  // because these tests' devices come from the recording graphics.
  static const std::string& PathOf(const std::unique_ptr<Texture>& entry) {
    return static_cast<const gfx::RecordingTexture*>(entry->texture.get())->Path();
  }

  GraphicsHost host{MakeRecordingGraphics};
  gfx::RecordingGraphics* graphics = nullptr;
  report::RecordingMessageSink messages;
  // Declared after messages, so it is destroyed first and the sink outlives the scope that refers
  // to it.
  report::ScopedMessageSink sinkScope{&messages};
  StandInWindow window{200, 160};
};

// As gfx::Describe, with whether a transform is the identity.
std::string DescribeWithIdentity(const gfx::DeviceCall& c) {
  if (c.op != gfx::DeviceOp::SetTransform) return gfx::Describe(c);
  return gfx::Describe(c) + (c.matrix == Mat4::Identity() ? " identity" : " other");
}

TEST_F(DeviceViewportTest, InitializeSetsTheFixedStatesThenLoadsTheSetInTableOrder) {
  BareRenderer viewport;
  ASSERT_TRUE(Attach(viewport, &window));
  EXPECT_TRUE(viewport.IsInitialized());
  EXPECT_EQ(viewport.width, 200);
  EXPECT_EQ(viewport.height, 160);
  EXPECT_TRUE(messages.messages.empty());

  // The whole call list is compared, so an extra, missing or reordered call fails the test, not
  // just a wrong one.
  std::vector<std::string> expected = {"STATE lighting off", "STATE shade gouraud", "STATE depth off", "STATE cull off", "STATE sprites on",
                                       "XFORM projection identity", "XFORM view identity", "XFORM world identity"};
  for (int i = 0; i < kTextureFileCount; ++i) expected.push_back(std::string("LOAD ") + TextureFiles[i]);
  std::vector<std::string> trace;
  for (const gfx::DeviceCall& c : graphics->lastDevice->calls) trace.push_back(DescribeWithIdentity(c));
  EXPECT_EQ(trace, expected);

  EXPECT_TRUE(graphics->lastParameters.windowed);
  EXPECT_EQ(graphics->lastParameters.backBufferFormat, 22u);  // the recording display mode's format
  EXPECT_EQ(graphics->lastParameters.backBufferWidth, 0u);
  EXPECT_EQ(graphics->lastParameters.deviceWindow, nullptr);

  ASSERT_EQ(viewport.textures.size(), 20u);
  EXPECT_EQ(PathOf(viewport.textures[16]), "Textures/gbGoal.png");
  EXPECT_EQ(PathOf(viewport.textures[0]), "Textures/transparent.png");
  // An entry points at the device that its viewport holds, which matters once several viewports or
  // a second Initialize are in play.
  EXPECT_EQ(viewport.textures[16]->device, viewport.device.get());
}

TEST_F(DeviceViewportTest, InitializeFailuresLeaveNoDeviceAndReportOnlyDeviceErrors) {
  enum class Fault { NoWindow, ClosedWindow, DisplayMode, CreateDevice };
  const struct {
    Fault fault;
    const char* message;  // null: no message box
    // Whether Initialize got as far as taking the window's size. The two window faults stop before
    // that and leave width at -1; the two device faults come after it and leave 200.
    bool attached;
  } cases[] = {
      {Fault::NoWindow, nullptr, false},
      {Fault::ClosedWindow, nullptr, false},
      {Fault::DisplayMode, "D3D Creation Failed during GetAdapterDisplayMode", true},
      {Fault::CreateDevice, "D3D Creation Failed during CreateDevice", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    // The sink lives as long as the fixture, so without this a later case would count the messages
    // of an earlier one.
    messages.messages.clear();
    StandInWindow target(200, 160);
    target.alive = c.fault != Fault::ClosedWindow;
    graphics->failDisplayMode = c.fault == Fault::DisplayMode;
    graphics->failCreateDevice = c.fault == Fault::CreateDevice;
    const int devicesBefore = graphics->devicesCreated;
    // A new viewport for each case, so that a width left by the case before cannot pass for this
    // one's.
    BareRenderer viewport;
    EXPECT_FALSE(Attach(viewport, c.fault == Fault::NoWindow ? nullptr : &target));
    EXPECT_FALSE(viewport.IsInitialized());
    EXPECT_EQ(graphics->devicesCreated, devicesBefore);
    EXPECT_TRUE(viewport.textures.empty());
    EXPECT_EQ(viewport.width, c.attached ? 200 : -1);
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.messages.empty());
      continue;
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, c.message);
    EXPECT_EQ(messages.messages[0].caption, "D3DRenderer::Initialize");
    EXPECT_EQ(messages.messages[0].icon, report::MessageIcon::None);
    EXPECT_TRUE(messages.messages[0].owned);
  }
}

TEST_F(DeviceViewportTest, AMissingPictureKeepsItsEntrySoNumbersDoNotShift) {
  graphics->failingTextures.insert("Textures/gbSplat.png");
  BareRenderer viewport;
  ASSERT_TRUE(Attach(viewport, &window));
  ASSERT_EQ(viewport.textures.size(), 20u);
  // The entry itself exists and only its texture is null. Code that looks pictures up by number
  // must check the texture, and number 7 still finds the picture that belongs there.
  ASSERT_NE(viewport.textures[6], nullptr);
  EXPECT_EQ(viewport.textures[6]->texture, nullptr);
  EXPECT_EQ(PathOf(viewport.textures[7]), "Textures/gbTrashed.png");
  EXPECT_TRUE(messages.messages.empty());
}

// The three views load the same set: a player reads of each missing file once, in the set's order,
// and nothing more when every picture loads.
TEST_F(DeviceViewportTest, PicturesThatFailedAreNamedOnceOnStandardError) {
  // Given in the opposite order to the one expected in the message.
  graphics->failingTextures = {"Textures/gbBomber.png", "Textures/gb.png"};
  ::testing::internal::CaptureStderr();
  {
    BareRenderer views[3];
    for (BareRenderer& v : views) ASSERT_TRUE(Attach(v, &window));
  }
  // The views are already destroyed here, so whatever they wrote while loading or going away is in
  // the captured text. Three views missing the same two files must still give one line.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "gridbrawl: pictures that could not be loaded, drawn without them: Textures/gb.png, Textures/gbBomber.png\n");
  EXPECT_TRUE(messages.messages.empty());

  graphics->failingTextures.clear();
  ::testing::internal::CaptureStderr();
  BareRenderer complete;
  ASSERT_TRUE(Attach(complete, &window));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(DeviceViewportTest, EachViewportLoadsItsOwnSetOnItsOwnDevice) {
  BareRenderer views[3];
  for (BareRenderer& v : views) ASSERT_TRUE(Attach(v, &window));
  EXPECT_EQ(graphics->devicesCreated, 3);
  for (int a = 0; a < 3; ++a) {
    ASSERT_EQ(views[a].textures.size(), 20u);
    // Compares each pair once: 0 with 1, 0 with 2, 1 with 2. Texture 2 stands for the set.
    for (int b = a + 1; b < 3; ++b) {
      EXPECT_NE(views[a].device, views[b].device);
      EXPECT_NE(views[a].textures[2]->texture, views[b].textures[2]->texture);
    }
  }
}

TEST_F(DeviceViewportTest, ASecondInitializeResetsTheOldDeviceAndRebuildsTheSet) {
  BareRenderer viewport;
  ASSERT_TRUE(Attach(viewport, &window));
  const gfx::Ref<gfx::RecordingDevice> first(graphics->lastDevice);  // kept alive to read it
  ASSERT_TRUE(Attach(viewport, &window));
  EXPECT_EQ(first->CallsOf(gfx::DeviceOp::Reset).size(), 1u);
  // A count of 1 shows that the viewport and its old textures hold no reference to the first
  // device any more.
  EXPECT_EQ(first->References(), 1u);  // only ours is left
  EXPECT_EQ(viewport.textures.size(), 20u);
  EXPECT_EQ(viewport.textures[0]->device, graphics->lastDevice);
}

TEST_F(DeviceViewportTest, AFrameMapsTheVisibleRectangleOntoTheTargetAndHoldsNothing) {
  BareRenderer viewport;
  ASSERT_TRUE(Attach(viewport, &window));
  // The window's shape is 200 / 160 = 1.25, so the 10 units of height need 12.5 of width: the left
  // edge stays at -5 and the right one moves to 7.5.
  viewport.SetExtents(-5, -5, 5, 5);  // shown as (-5, -5, 7.5, 5) on 200 x 160
  gfx::RecordingDevice* device = graphics->lastDevice;
  // Start-up set three transforms of its own; they are dropped so that the count below is the
  // frame's alone.
  device->ClearCalls();

  viewport.BeginFrame();
  const auto transforms = device->CallsOf(gfx::DeviceOp::SetTransform);
  ASSERT_EQ(transforms.size(), 1u);
  EXPECT_EQ(transforms[0].slot, gfx::TransformSlot::View);
  // Two opposite corners, the centre and a third corner. x maps as (x - 1.25) / 6.25 and y as y /
  // 5, so 7.5 gives 1 and -5 gives -1, while z passes through unchanged.
  const struct {
    Vec3 world;
    Vec3 device;
  } points[] = {
      {{-5, -5, 0}, {-1, -1, 0}}, {{7.5f, 5, 0}, {1, 1, 0}}, {{1.25f, 0, 0.5f}, {0, 0, 0.5f}}, {{-5, 5, 1}, {-1, 1, 1}}};
  for (const auto& p : points) {
    Vec3 out = TransformPoint(p.world, transforms[0].matrix);
    EXPECT_NEAR(out.x, p.device.x, 1e-6f);
    EXPECT_NEAR(out.y, p.device.y, 1e-6f);
    EXPECT_NEAR(out.z, p.device.z, 1e-6f);
  }

  viewport.EndFrame();
  // The one reference is the viewport's own, so the frame has kept none. It also shows that the
  // loaded textures' device pointers are not counted references.
  EXPECT_EQ(device->References(), 1u);
}

TEST_F(DeviceViewportTest, DestructionReleasesTheDeviceAndEveryLoadedTextureOnce) {
  graphics->failingTextures.insert("Textures/gbField.png");
  auto viewport = std::make_unique<BareRenderer>();
  ASSERT_TRUE(Attach(*viewport, &window));
  // The test takes its own reference to the device and to each texture, so they survive the
  // viewport and their counts can be read. Exactly 1 at the end means the viewport gave back what
  // it held.
  const gfx::Ref<gfx::Device> device = viewport->device;
  std::vector<gfx::Ref<gfx::DeviceTexture>> loaded;
  for (const auto& entry : viewport->textures) {
    // The entry for the missing picture is in the set with a null texture, which leaves 19 of the
    // 20.
    if (entry->texture != nullptr) loaded.push_back(entry->texture);
  }
  ASSERT_EQ(loaded.size(), 19u);
  viewport.reset();
  EXPECT_EQ(device->References(), 1u);
  for (const gfx::Ref<gfx::DeviceTexture>& t : loaded) EXPECT_EQ(t->References(), 1u);
}

struct FitCase {
  int width, height;
  float left, bottom, right, top;
  float visibleRight, visibleTop;
};

// The side that is too short for the window's shape is lengthened, to the right or upwards. In the
// second case 860 units across 780 pixels need 860 * 560 / 780 = 617.44 units of height, and -300
// + 617.44 gives a top of about 317.44.
TEST_F(DeviceViewportTest, FitAspectKeepsTheLowerLeftCornerAndOnlyGrows) {
  const FitCase cases[] = {
      {200, 160, -5, -5, 5, 5, 7.5f, 5},             // squarer than the window: grows to the right
      {780, 560, -430, -300, 430, 300, 430, 317.43f},  // wider than the window: grows upwards
      {200, 160, 0, 0, 10, 8, 10, 8},                // already the window's shape
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    StandInWindow target(c.width, c.height);
    BareRenderer viewport;
    ASSERT_TRUE(Attach(viewport, &target));
    viewport.SetExtents(c.left, c.bottom, c.right, c.top);
    EXPECT_FLOAT_EQ(viewport.visibleExtents.left, c.left);
    EXPECT_FLOAT_EQ(viewport.visibleExtents.bottom, c.bottom);
    // The tolerance covers the table's expected values, which are written to two decimals.
    EXPECT_NEAR(viewport.visibleExtents.right, c.visibleRight, 0.01f);
    EXPECT_NEAR(viewport.visibleExtents.top, c.visibleTop, 0.01f);
  }
}

TEST_F(DeviceViewportTest, SetSizeRefitsTheRequestedRectangle) {
  BareRenderer viewport;
  ASSERT_TRUE(Attach(viewport, &window));
  viewport.SetExtents(-5, -5, 5, 5);
  // The new shape is 160 / 200 = 0.8, so the requested 10 units of width need 12.5 of height and
  // the top becomes 7.5. Fitting the rectangle already widened to 7.5 instead would leave the
  // right edge there, so the requested one has to be kept apart from the visible one.
  viewport.SetSize(160, 200);
  EXPECT_EQ(viewport.width, 160);
  EXPECT_FLOAT_EQ(viewport.visibleExtents.right, 5);
  EXPECT_FLOAT_EQ(viewport.visibleExtents.top, 7.5f);
}

// Each channel is multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 7F, 0.25 gives
// 63.75 and so 3F, 0.999 gives 254.7 and so FE.
TEST_F(DeviceViewportTest, ClearColourTruncatesEachChannelWithAlphaZero) {
  const struct {
    float r, g, b;
    gfx::Color expected;
  } cases[] = {
      {0, 0, 0.1f, 0x00000019},   // 25.5 truncates to 25
      {1, 1, 1, 0x00FFFFFF},
      {0.5f, 0.25f, 0.999f, 0x007F3FFE},
      {2, 0, 0, 0x00FE0000},      // 510: only the low byte is kept
  };
  // Never attached to a window: the colour is packed when it is set and needs no device.
  BareRenderer viewport;
  for (const auto& c : cases) {
    viewport.SetClearColor(c.r, c.g, c.b);
    EXPECT_EQ(viewport.clearColor, c.expected) << c.r << " " << c.g << " " << c.b;
  }
}

TEST_F(DeviceViewportTest, CoordinateHelpersUseTheVisibleRectangle) {
  BareRenderer viewport;
  // A value no conversion here would give, to show that a refused call leaves its outputs
  // untouched.
  int vx = -7;
  int vy = -7;
  EXPECT_FALSE(viewport.WindowToViewport(10, 0, vx, vy));
  EXPECT_EQ(vx, -7);
  EXPECT_EQ(vy, -7);

  ASSERT_TRUE(Attach(viewport, &window));
  viewport.SetExtents(-5, -5, 5, 5);
  // Viewport y counts up from the bottom edge, so the window's top row 0 becomes 160.
  ASSERT_TRUE(viewport.WindowToViewport(10, 0, vx, vy));
  EXPECT_EQ(vx, 10);
  EXPECT_EQ(vy, 160);

  float x = 0;
  float y = 0;
  // Pixels here count from the lower left corner too: (0, 0) is the rectangle's left and bottom,
  // and (200, 160) its right and top. One pixel is 12.5 / 200 = 0.0625 units across and 10 / 160,
  // the same, upwards.
  viewport.PixelToWorld(0, 0, x, y);
  EXPECT_FLOAT_EQ(x, -5);
  EXPECT_FLOAT_EQ(y, -5);
  viewport.PixelToWorld(200, 160, x, y);
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_FLOAT_EQ(y, 5);
  // The centre is that of the widened rectangle, (-5 + 7.5) / 2 = 1.25, not the 0 of the requested
  // one.
  viewport.GetViewCentre(x, y);
  EXPECT_FLOAT_EQ(x, 1.25f);
  EXPECT_FLOAT_EQ(y, 0);
  viewport.GetVisibleSize(x, y);
  EXPECT_FLOAT_EQ(x, 12.5f);
  EXPECT_FLOAT_EQ(y, 10);
}

}  // namespace
