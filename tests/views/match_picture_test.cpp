// The kick-off drawn with the real textures and the software renderer, checked and kept as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/world.h"
#include "gfx/graphics_host.h"
#include "gfx/texture.h"
#include "platform/png/png_writer.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_graphics.h"
#include "scenarios.h"
#include "scoped_current_path.h"
#include "views/game_view.h"

namespace {

// The field view's window: outer 779 x 557, the device draws 775 x 553 inside the edge.
constexpr int kOuterWidth = 779;
constexpr int kOuterHeight = 557;

using sim::ScopedCurrentPath;

using Rgb = std::array<int, 3>;

TEST(MatchPictureTest, TheKickOffDrawsWithTheRealTexturesInTheRightPlaces) {
  GraphicsHost host(platform::CreateSdlGraphics);
  ASSERT_TRUE(host.Startup());
  RgbaImage frame;
  std::array<float, 4> shown{};
  int loaded = 0;
  {
    platform::OffscreenWindow window(kOuterWidth, kOuterHeight);
    ASSERT_TRUE(window.IsWindow());
    World world;
    scenarios::KickOff(world);
    GameView view;
    view.world = &world;
    view.graphicsHost = &host;
    {
      const ScopedCurrentPath inAssets(GB_ASSETS_DIR);
      ASSERT_TRUE(view.Initialize(&window));
    }
    for (const auto& entry : view.textures) loaded += entry != nullptr && entry->texture != nullptr ? 1 : 0;
    view.SetClearColor(0.0f, 0.0f, 0.1f);
    view.SetExtents(-43.0f, -30.0f, 43.0f, 30.0f);
    view.BeginFrame();
    view.DrawScene();
    view.EndFrame();
    ASSERT_TRUE(static_cast<platform::SdlDevice*>(view.device.get())->ReadFrame(frame));
    shown = {view.visibleExtents.left, view.visibleExtents.bottom, view.visibleExtents.right, view.visibleExtents.top};
  }

  // Kept in the test's working folder for a person to look at.
  std::string error;
  EXPECT_TRUE(platform::WritePngFile("match_picture.png", frame, error)) << error;
  EXPECT_EQ(loaded, 20) << "pictures missing from " << GB_ASSETS_DIR << "/Textures";

  const auto pixel = [&](int px, int py) {
    const std::size_t i = (static_cast<std::size_t>(py) * frame.width + px) * 4;
    return Rgb{frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2]};
  };
  const auto column = [&](float x) {
    return static_cast<int>((x - shown[0]) / (shown[2] - shown[0]) * static_cast<float>(frame.width));
  };
  const auto row = [&](float y) {
    return static_cast<int>((shown[3] - y) / (shown[3] - shown[1]) * static_cast<float>(frame.height));
  };
  const auto at = [&](float x, float y) { return pixel(column(x), row(y)); };
  // Posts and lights are a few pixels wide; rasterisers may place them a pixel either way.
  const auto anyNear = [&](float x, float y, auto accept) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        if (accept(pixel(column(x) + dx, row(y) + dy))) return true;
      }
    }
    return false;
  };
  const auto isPost = [](const Rgb& c) { return c == Rgb{229, 51, 51}; };
  const auto isRed = [](const Rgb& c) { return c[0] > 150 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; };
  const auto isBlue = [](const Rgb& c) { return c[2] > 150 && c[2] > 2 * c[0] && c[2] > c[1] + 40; };
  const auto near = [](const Rgb& a, const Rgb& b, int tolerance) {
    for (int i = 0; i < 3; ++i) {
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
  };
  const Rgb clear{0, 0, 25};
  EXPECT_EQ(at(0.0f, 25.0f), clear) << "above the field is the clear colour";
  int holes = 0;  // the field is one blended quad over the clear colour: a lost piece or crack shows it
  for (int py = row(13.5f); py <= std::min(row(-30.0f), frame.height - 1); ++py) {
    for (int px = 0; px < frame.width; ++px) holes += pixel(px, py) == clear ? 1 : 0;
  }
  EXPECT_EQ(holes, 0) << "the field covers its rectangle";
  EXPECT_TRUE(near(at(0.0f, -7.5f), {255, 255, 255}, 40)) << "the ball's centre is white";
  EXPECT_TRUE(near(at(0.0f, -8.4f), {0, 51, 229}, 60)) << "the ball shades to its blue rim";
  // (0.9, 0.2, 0.2) packs by truncation to 229, 51, 51.
  for (const auto& post : {std::array{-39.0f, -13.2f}, std::array{-39.0f, -3.2f}, std::array{39.0f, -13.2f},
                           std::array{39.0f, -3.2f}}) {
    EXPECT_TRUE(anyNear(post[0], post[1], isPost)) << "goal post at " << post[0] << ", " << post[1];
  }
  // Robot 1 faces +x, so its kicker's left (red) light is on top and its right (blue) light below;
  // robot 2 faces -x and shows them the other way up. A turn the wrong way round swaps them.
  EXPECT_TRUE(anyNear(-5.0f, -5.4f, isRed)) << "robot 1's red light";
  EXPECT_TRUE(anyNear(-5.0f, -9.6f, isBlue)) << "robot 1's blue light";
  EXPECT_TRUE(anyNear(5.2f, -9.6f, isRed)) << "robot 2's red light";
  EXPECT_TRUE(anyNear(5.2f, -5.4f, isBlue)) << "robot 2's blue light";
}

// The busy position (robots touching, a bomber flying, splats) in the field view, drawn by the SDL
// device with the pictures of folder's Textures/.
RgbaImage DrawBusyField(const std::filesystem::path& folder) {
  GraphicsHost host(platform::CreateSdlGraphics);
  RgbaImage frame;
  if (host.Startup()) {
    platform::OffscreenWindow window(kOuterWidth, kOuterHeight);
    World world;
    scenarios::BusyPosition(world);
    GameView view;
    view.world = &world;
    view.graphicsHost = &host;
    bool initialized = false;
    {
      const ScopedCurrentPath inFolder(folder);
      initialized = window.IsWindow() && view.Initialize(&window);
    }
    if (initialized) {
      view.SetClearColor(0.0f, 0.0f, 0.1f);
      view.SetExtents(-43.0f, -30.0f, 43.0f, 30.0f);
      view.BeginFrame();
      view.DrawScene();
      view.EndFrame();
      static_cast<platform::SdlDevice*>(view.device.get())->ReadFrame(frame);
    }
  }
  return frame;
}

// A copy of the game's Textures/ in a folder of its own, where a test may take pictures away.
std::filesystem::path CopyOfTheTextures(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy(std::filesystem::path(GB_ASSETS_DIR) / "Textures", folder / "Textures");
  return folder;
}

// A shape whose picture did not load is drawn without one: what the shapes before it left bound
// (the bumper stretched over the field, the ball's glow on the robots, the shadow on the bomber)
// never shows. Every picture of the field is blended, and the game's colours carry no alpha, so it
// draws exactly as a fully transparent picture would; and the missing files are named once.
TEST(MatchPictureTest, AShapeWhosePictureIsMissingDrawsAsIfItWereTransparent) {
  const char* const missing[] = {"Textures/transparent.png", "Textures/gb.png", "Textures/gbBomber.png"};
  const std::string run = std::to_string(::getpid());
  const std::filesystem::path without = CopyOfTheTextures("gridbrawl-missing-pictures-" + run);
  const std::filesystem::path clear = CopyOfTheTextures("gridbrawl-clear-pictures-" + run);
  RgbaImage transparent;
  transparent.width = 4;
  transparent.height = 4;
  transparent.pixels.assign(4 * 4 * 4, 0);
  for (const char* file : missing) {
    std::filesystem::remove(without / file);
    std::string error;
    ASSERT_TRUE(platform::WritePngFile((clear / file).string(), transparent, error)) << error;
  }

  const RgbaImage all = DrawBusyField(GB_ASSETS_DIR);
  ::testing::internal::CaptureStderr();
  const RgbaImage withoutThem = DrawBusyField(without);
  const std::string named = ::testing::internal::GetCapturedStderr();
  const RgbaImage clearOnes = DrawBusyField(clear);
  std::filesystem::remove_all(without);
  std::filesystem::remove_all(clear);

  ASSERT_EQ(all.width, 775);
  ASSERT_EQ(withoutThem.width, all.width);
  ASSERT_EQ(clearOnes.width, all.width);
  EXPECT_NE(withoutThem.pixels, all.pixels) << "the three pictures show in the busy position";
  std::size_t differing = 0;
  for (std::size_t i = 0; i < withoutThem.pixels.size(); ++i) differing += withoutThem.pixels[i] != clearOnes.pixels[i];
  EXPECT_EQ(differing, 0u) << "bytes that differ from the frame with fully transparent pictures";
  EXPECT_EQ(named,
            "gridbrawl: pictures that could not be loaded, drawn without them: Textures/transparent.png, "
            "Textures/gb.png, Textures/gbBomber.png\n");
}

}  // namespace
