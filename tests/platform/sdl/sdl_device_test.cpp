// The SDL device drawn on each renderer and read back pixel by pixel.
#include "platform/sdl/sdl_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/offscreen_window.h"
#include "platform/png/png_writer.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/sdl_target.h"
#include "platform/sdl/sdl_texture.h"
#include "views/device_viewport.h"
#include "gfx/graphics_host.h"
#include "gfx/texture.h"

namespace {

using platform::OffscreenWindow;
using platform::SdlDevice;
using Rgb = std::array<int, 3>;

// Outer 68 x 52, so the device draws 64 x 48.
constexpr int kOuterWidth = 68;
constexpr int kOuterHeight = 52;
constexpr int kWidth = 64;
constexpr int kHeight = 48;

constexpr gfx::Color kRed = 0x00FF0000;  // the game's colours carry alpha 0
constexpr gfx::Color kGreen = 0x0000FF00;
constexpr gfx::Color kBlue = 0x000000FF;
constexpr gfx::Color kWhite = 0x00FFFFFF;
// Red 16, green 32 and blue 48 differ from the colours the tests draw, so a pixel that was not
// covered can be told from one that was.
constexpr gfx::Color kClear = 0x00102030;

// The default z of 0 lies within the depth range of zero to one, so a test that leaves it out is
// not clipped by depth.
gfx::Vertex At(float x, float y, gfx::Color color, float u = 0, float v = 0, float z = 0) {
  return gfx::Vertex{x, y, z, color, u, v, 0, 0};
}

// Normalised device coordinates of a target pixel's centre.
float NdcX(float px) { return px / (kWidth / 2.0f) - 1.0f; }
// Rows count downwards and device y upwards, hence the subtraction: row 0 gives 1, row 24 gives 0
// and row 48 gives -1.
float NdcY(float py) { return 1.0f - py / (kHeight / 2.0f); }

// A rectangle in target pixels (y down) as a fan, with texture coordinates over the whole texture.
std::vector<gfx::Vertex> PixelQuad(float left, float top, float right, float bottom, gfx::Color color,
                                   float z = 0) {
  // The corners go round from the top left, so the fan makes two triangles that share the diagonal
  // to the bottom right.
  return {At(NdcX(left), NdcY(top), color, 0, 0, z), At(NdcX(right), NdcY(top), color, 1, 0, z),
          At(NdcX(right), NdcY(bottom), color, 1, 1, z), At(NdcX(left), NdcY(bottom), color, 0, 1, z)};
}

// Rows follow one another without padding, four bytes a pixel. In a frame 64 wide, (10, 20) starts
// at (20 * 64 + 10) * 4 = 5160. The alpha is left out, and x and y must lie inside the image.
Rgb PixelOf(const RgbaImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

// Drops the alpha byte, so the comparisons are about the three colours alone; kClear becomes 16,
// 32, 48.
Rgb RgbOf(gfx::Color c) { return {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)}; }

// Tests pass 0 where a flat colour must come through exactly, and a few units where shading or
// blending may round differently from one renderer to the next. A failing channel prints the whole
// pixel.
void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance, const char* where) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual[i], expected[i], tolerance)
        << where << ": got " << actual[0] << "," << actual[1] << "," << actual[2];
  }
}

// A window drawn by a display renderer (OpenGL, OpenGL ES or software, as the video driver offers),
// as the game's own windows are.
class DisplayWindow : public platform::SdlSurfaceWindow {
 public:
  // Takes over both handles and destroys them itself, so the caller must not destroy them
  // afterwards.
  DisplayWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  ~DisplayWindow() override {
    // The renderer goes first because it draws into the window.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;

  bool IsWindow() const override { return true; }
  gfx::PixelRect GetWindowRect() const override { return {0, 0, kOuterWidth, kOuterHeight}; }
  gfx::PixelRect GetClientRect() const override { return {0, 0, kWidth, kHeight}; }
  SDL_Renderer* Renderer() const override { return renderer_; }
  // Remembers the texture and composes nothing; tests read the drawn pixels from the device
  // instead.
  void ShowFrame(SDL_Texture* frame, const gfx::PixelRect&) override { shown = frame; }
  void ForgetFrame(SDL_Texture* frame) override {
    // Another texture than the one shown leaves the pointer alone.
    if (shown == frame) shown = nullptr;
  }
  SDL_Texture* shown = nullptr;

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

// Video and the GL library stay loaded for the whole run: unloading the GL driver would leave its
// allocations without an owner, which the leak checker would blame on us.
bool KeepVideoLoaded() {
  // The static runs this once for the whole process. The comma throws away the result of loading
  // GL, so a machine without it can still run the software renderer; video alone decides.
  static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && (SDL_GL_LoadLibrary(nullptr), true);
  return loaded;
}

// SDL creates a renderer by index, and the indices depend on how SDL was built, so the driver is
// looked up by name. A driver that is not there gives -1.
int RenderDriverIndex(const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

// The parameter names where the device draws: "surface" is the offscreen window of the software
// renderer that needs no display; any other value is a render driver of a real (hidden) window.
class SdlDeviceTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!MakeWindow()) GTEST_SKIP() << GetParam() << " is not available here: " << SDL_GetError();
    dir = std::filesystem::temp_directory_path() /
          ("gb_sdl_device_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    device = MakeDevice();
    ASSERT_NE(device, nullptr);
    device->ClearTarget(kClear);
  }
  void TearDown() override {
    device.reset();
    graphics.reset();
    window.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  // Sets window, which owns the object, and next to it either offscreen or display, a plain
  // pointer to the same object for calls the common base lacks. Returns false where the renderer
  // can't be had.
  bool MakeWindow() {
    if (std::string(GetParam()) == "surface") {
      auto made = std::make_unique<OffscreenWindow>(kOuterWidth, kOuterHeight);
      offscreen = made.get();
      window = std::move(made);
      return window->IsWindow();
    }
    if (!KeepVideoLoaded()) return false;
    const int driver = RenderDriverIndex(GetParam());
    // Must stop here: SDL takes an index of -1 to mean the first driver that fits, and the test
    // would run on another renderer than the one it names.
    if (driver < 0) return false;
    SDL_Window* sdlWindow = SDL_CreateWindow("device test", 0, 0, kOuterWidth, kOuterHeight, SDL_WINDOW_HIDDEN);
    if (sdlWindow == nullptr) return false;
    SDL_Renderer* renderer = SDL_CreateRenderer(sdlWindow, driver, SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
      // Nothing owns the window until DisplayWindow is made, so this failure has to destroy it by
      // hand.
      SDL_DestroyWindow(sdlWindow);
      return false;
    }
    auto made = std::make_unique<DisplayWindow>(sdlWindow, renderer);
    display = made.get();
    window = std::move(made);
    return true;
  }

  SDL_Texture* ShownFrame() const { return offscreen != nullptr ? offscreen->ShownFrame() : display->shown; }

  gfx::Ref<SdlDevice> MakeDevice() {
    gfx::PresentParameters parameters;
    const gfx::Ref<gfx::Device> made = graphics->CreateDevice(window.get(), parameters);
    return gfx::Ref<SdlDevice>(static_cast<SdlDevice*>(made.get()));
  }

  void Draw(gfx::Primitive type, const std::vector<gfx::Vertex>& vertices) {
    const auto n = static_cast<std::uint32_t>(vertices.size());
    const std::uint32_t count = type == gfx::Primitive::PointList ? n : n - 2;
    ASSERT_TRUE(device->DrawPrimitives(type, count, vertices.data()));
  }

  RgbaImage Frame() {
    RgbaImage image;
    EXPECT_TRUE(device->ReadFrame(image));
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    return image;
  }

  // A texture of the device made the way the game makes them: from a PNG file.
  gfx::Ref<gfx::DeviceTexture> TextureOf(int width, int height, const std::vector<std::array<std::uint8_t, 4>>& pixels) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (const auto& p : pixels) image.pixels.insert(image.pixels.end(), p.begin(), p.end());
    const std::string path = (dir / std::to_string(fileCount++)).replace_extension(".png").string();
    std::string error;
    EXPECT_TRUE(platform::WritePngFile(path, image, error)) << error;
    return device->CreateTextureFromFile(path.c_str());
  }

  // What Texture::Bind does: colour and alpha from the texture alone.
  void Bind(const gfx::Ref<gfx::DeviceTexture>& texture) {
    device->SetTextureOp(0, gfx::TextureChannel::Colour, gfx::TextureOp::SelectTexture);
    device->SetTextureOp(0, gfx::TextureChannel::Alpha, gfx::TextureOp::SelectTexture);
    device->SetTexture(0, texture.get());
  }

  void SetBlending(bool on) {
    device->SetRenderState(gfx::AlphaBlend{on});
    device->SetRenderState(gfx::SourceBlend{gfx::BlendFactor::SourceAlpha});
    device->SetRenderState(gfx::DestinationBlend{gfx::BlendFactor::InverseSourceAlpha});
  }

  std::unique_ptr<platform::SdlSurfaceWindow> window;
  OffscreenWindow* offscreen = nullptr;
  DisplayWindow* display = nullptr;
  gfx::Ref<gfx::Graphics> graphics = platform::CreateSdlGraphics();
  gfx::Ref<SdlDevice> device;
  std::filesystem::path dir;
  int fileCount = 0;
};

TEST_P(SdlDeviceTest, ClearFillsTheTargetAndPositiveYIsTheTop) {
  Draw(gfx::Primitive::TriangleFan, {At(-1, 0, kRed), At(1, 0, kRed), At(1, 1, kRed), At(-1, 1, kRed)});
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 32, 5), RgbOf(kRed), 0, "upper half");
  ExpectNear(PixelOf(frame, 32, 40), RgbOf(kClear), 0, "lower half");
}

// The untextured ball: a fan from a white centre to a coloured rim, all alpha 0, blending off.
TEST_P(SdlDeviceTest, AnUntexturedDiscShadesFromItsWhiteCentreToItsRimColour) {
  constexpr float kRadius = 20.0f;
  std::vector<gfx::Vertex> fan = {At(NdcX(32), NdcY(24), kWhite)};
  for (int i = 0; i <= 40; ++i) {
    const float angle = 6.2831855f * static_cast<float>(i) / 40.0f;
    fan.push_back(At(NdcX(32 + kRadius * std::sin(angle)), NdcY(24 - kRadius * std::cos(angle)), kBlue));
  }
  Draw(gfx::Primitive::TriangleFan, fan);
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 32, 24), {255, 255, 255}, 12, "centre");
  ExpectNear(PixelOf(frame, 42, 24), {127, 127, 255}, 20, "half way");
  ExpectNear(PixelOf(frame, 32, 4), {0, 0, 255}, 12, "near the rim");
  ExpectNear(PixelOf(frame, 32, 1), RgbOf(kClear), 0, "outside");
  ExpectNear(PixelOf(frame, 56, 24), RgbOf(kClear), 0, "outside");
}

TEST_P(SdlDeviceTest, TexturedPixelsTakeTheTextureAloneWhenTheStageSelectsIt) {
  gfx::Ref<gfx::DeviceTexture> green = TextureOf(2, 2, std::vector<std::array<std::uint8_t, 4>>(4, {0, 200, 0, 255}));
  ASSERT_NE(green, nullptr);
  // Left: the stage as it starts, which multiplies by the vertex colour (red x green = black).
  device->SetTexture(0, green.get());
  Draw(gfx::Primitive::TriangleFan, PixelQuad(0, 0, 32, 48, kRed));
  // Right: as the game binds its textures.
  Bind(green);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(32, 0, 64, 48, kRed));
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 10, 20), {0, 0, 0}, 2, "modulated");
  ExpectNear(PixelOf(frame, 50, 20), {0, 200, 0}, 2, "texture selected");
  green.reset();
}

TEST_P(SdlDeviceTest, BlendingIsSourceAlphaWhenOnAndTrulyOffOtherwise) {
  gfx::Ref<gfx::DeviceTexture> halfBlue = TextureOf(2, 2, std::vector<std::array<std::uint8_t, 4>>(4, {0, 0, 255, 128}));
  ASSERT_NE(halfBlue, nullptr);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(0, 0, 64, 48, kRed));  // what lies below
  Bind(halfBlue);
  SetBlending(true);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(0, 0, 22, 48, kWhite));
  SetBlending(false);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(22, 0, 44, 48, kWhite));
  // An untextured node after a blended one: its alpha-0 colour must still cover.
  device->SetTexture(0, nullptr);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(44, 0, 64, 48, kGreen));
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 10, 20), {127, 0, 128}, 3, "blended over red");
  ExpectNear(PixelOf(frame, 33, 20), {0, 0, 255}, 0, "blending off");
  ExpectNear(PixelOf(frame, 54, 20), RgbOf(kGreen), 0, "untextured, unblended");
  halfBlue.reset();
}

// A single transparent texel keeps a picture from counting as opaque, whose texels would simply be
// copied over what lies below.
TEST_P(SdlDeviceTest, OneTransparentTexelShowsWhatLiesBelowWhenBlended) {
  std::vector<std::array<std::uint8_t, 4>> texels(8 * 6, {255, 255, 0, 255});
  texels[2 * 8 + 5] = {0, 0, 255, 0};  // blue, were its alpha ignored
  gfx::Ref<gfx::DeviceTexture> holed = TextureOf(8, 6, texels);
  ASSERT_NE(holed, nullptr);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(0, 0, 64, 48, kRed));
  Bind(holed);
  SetBlending(true);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(16, 8, 24, 14, kWhite));  // one pixel a texel
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 16 + 5, 8 + 2), RgbOf(kRed), 0, "under the transparent texel");
  ExpectNear(PixelOf(frame, 16 + 4, 8 + 2), {255, 255, 0}, 0, "beside it");
  holed.reset();
}

TEST_P(SdlDeviceTest, LaterDrawingCoversEarlierDrawing) {
  Draw(gfx::Primitive::TriangleFan, PixelQuad(8, 8, 40, 40, kRed));
  Draw(gfx::Primitive::TriangleFan, PixelQuad(24, 24, 56, 44, kGreen));
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 12, 12), RgbOf(kRed), 0, "first only");
  ExpectNear(PixelOf(frame, 30, 30), RgbOf(kGreen), 0, "overlap");
  ExpectNear(PixelOf(frame, 50, 42), RgbOf(kGreen), 0, "second only");
}

TEST_P(SdlDeviceTest, FlatShadingGivesEachTriangleItsFirstVertexColour) {
  device->SetRenderState(gfx::ShadeMode::Flat);
  Draw(gfx::Primitive::TriangleStrip, {At(-1, -1, kRed), At(-1, 1, kGreen), At(1, -1, kBlue), At(1, 1, kWhite)});
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 4, 44), RgbOf(kRed), 0, "first triangle");
  ExpectNear(PixelOf(frame, 20, 28), RgbOf(kRed), 0, "first triangle, near the middle");
  ExpectNear(PixelOf(frame, 60, 4), RgbOf(kGreen), 0, "second triangle");
}

TEST_P(SdlDeviceTest, WireframeDrawsOnlyTheEdges) {
  device->SetRenderState(gfx::FillMode::Wireframe);
  Draw(gfx::Primitive::TriangleFan, PixelQuad(8.5f, 8.5f, 56.5f, 40.5f, kWhite));
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 20, 8), RgbOf(kWhite), 0, "top edge");
  ExpectNear(PixelOf(frame, 8, 30), RgbOf(kWhite), 0, "left edge");
  ExpectNear(PixelOf(frame, 20, 30), RgbOf(kClear), 0, "inside");
}

TEST_P(SdlDeviceTest, PointsAreSquaresOfPointSizeAndSpritesCarryTheTexture) {
  device->SetRenderState(gfx::PointSize{6.0f});
  Draw(gfx::Primitive::PointList, {At(NdcX(20), NdcY(20), kRed), At(NdcX(44), NdcY(20), kRed, 0, 0, 2.0f)});
  // Left half red, right half blue: a sprite shows it left to right.
  std::vector<std::array<std::uint8_t, 4>> halfAndHalf;
  for (int i = 0; i < 16; ++i) halfAndHalf.push_back(i < 8 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255});
  gfx::Ref<gfx::DeviceTexture> halves = TextureOf(16, 1, halfAndHalf);
  ASSERT_NE(halves, nullptr);
  device->SetRenderState(gfx::PointSprites{true});
  Bind(halves);
  device->SetRenderState(gfx::PointSize{8.0f});
  Draw(gfx::Primitive::PointList, {At(NdcX(20), NdcY(36), kWhite)});
  const RgbaImage frame = Frame();
  int covered = 0;
  for (int x = 10; x < 30; ++x) covered += PixelOf(frame, x, 20) == RgbOf(kRed) ? 1 : 0;
  EXPECT_EQ(covered, 6);
  ExpectNear(PixelOf(frame, 20, 17), RgbOf(kRed), 0, "inside the square");
  ExpectNear(PixelOf(frame, 20, 23), RgbOf(kClear), 0, "below the square");
  ExpectNear(PixelOf(frame, 44, 20), RgbOf(kClear), 0, "a point beyond the depth range");
  const Rgb left = PixelOf(frame, 17, 36);
  const Rgb right = PixelOf(frame, 22, 36);
  EXPECT_GT(left[0], left[2]);
  EXPECT_GT(right[2], right[0]);
  halves.reset();
}

TEST_P(SdlDeviceTest, DepthOutsideZeroToOneIsClipped) {
  Draw(gfx::Primitive::TriangleFan, PixelQuad(0, 0, 64, 16, kRed, 1.5f));
  Draw(gfx::Primitive::TriangleFan, PixelQuad(0, 16, 64, 32, kRed, -0.1f));
  // z from -1 on the left to 1 on the right: only the right half lies in the depth range.
  Draw(gfx::Primitive::TriangleFan, {At(-1, NdcY(32), kGreen, 0, 0, -1), At(1, NdcY(32), kGreen, 0, 0, 1),
                           At(1, -1, kGreen, 0, 0, 1), At(-1, -1, kGreen, 0, 0, -1)});
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 32, 8), RgbOf(kClear), 0, "beyond the far plane");
  ExpectNear(PixelOf(frame, 32, 24), RgbOf(kClear), 0, "before the near plane");
  ExpectNear(PixelOf(frame, 10, 40), RgbOf(kClear), 0, "clipped half");
  ExpectNear(PixelOf(frame, 54, 40), RgbOf(kGreen), 0, "kept half");
}

TEST_P(SdlDeviceTest, GeometryFarOutsideTheTargetIsCutNotWrapped) {
  Draw(gfx::Primitive::TriangleFan, {At(-1e6f, -1e6f, kRed), At(1e6f, -1e6f, kRed), At(1e6f, 1e6f, kRed), At(-1e6f, 1e6f, kRed)});
  Draw(gfx::Primitive::TriangleFan, {At(NAN, 0, kGreen), At(1, 0, kGreen), At(1, 1, kGreen)});
  const RgbaImage frame = Frame();
  ExpectNear(PixelOf(frame, 0, 0), RgbOf(kRed), 0, "corner");
  ExpectNear(PixelOf(frame, 40, 20), RgbOf(kRed), 0, "middle");
}

TEST_P(SdlDeviceTest, PresentHandsTheFrameToTheWindowUntilTheDeviceGoes) {
  EXPECT_EQ(ShownFrame(), nullptr);
  EXPECT_TRUE(device->Present());
  EXPECT_NE(ShownFrame(), nullptr);
  device.reset();
  EXPECT_EQ(ShownFrame(), nullptr);
}

// Records each part of the frame the device hands over, as a view window composes only those.
class PartsWindow : public OffscreenWindow {
 public:
  using OffscreenWindow::OffscreenWindow;
  // Passes the frame on first, so the window still shows it as an ordinary offscreen window does;
  // recording the rectangle is an addition.
  void ShowFrame(SDL_Texture* frame, const gfx::PixelRect& changed) override {
    OffscreenWindow::ShowFrame(frame, changed);
    handed.push_back(changed);
  }
  std::vector<gfx::PixelRect> handed;
};

// A device drawing on the CPU for a window that records the parts handed over.
class SdlDevicePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.IsWindow());
    gfx::PresentParameters parameters;
    made = graphics->CreateDevice(&window, parameters);
    ASSERT_NE(made, nullptr);
  }
  // The device goes before its window.
  void TearDown() override {
    made.reset();
    graphics.reset();
  }

  PartsWindow window{kOuterWidth, kOuterHeight};
  gfx::Ref<gfx::Graphics> graphics = platform::CreateSdlGraphics();
  gfx::Ref<gfx::Device> made;
};

bool Covers(const std::vector<gfx::PixelRect>& parts, int x, int y) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](const gfx::PixelRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

// Drawn on the CPU, a frame goes to the window whole at first, then in the parts that changed: two
// small moves at opposite corners are two parts, not the whole frame between them, and an unchanged
// frame is not handed over at all.
TEST_F(SdlDevicePartsTest, PresentHandsOverEachPartThatChangedSinceTheLastFrame) {
  const auto drawCorners = [&](float shift) {
    made->ClearTarget(kClear);
    for (const auto& quad : {PixelQuad(2 + shift, 2 + shift, 6 + shift, 6 + shift, kRed),
                             PixelQuad(56 + shift, 40 + shift, 60 + shift, 44 + shift, kGreen)}) {
      ASSERT_TRUE(made->DrawPrimitives(gfx::Primitive::TriangleFan, 2, quad.data()));
    }
    made->EndScene();
    made->Present();
  };

  drawCorners(0);
  ASSERT_EQ(window.handed.size(), 1u);
  const gfx::PixelRect whole = window.handed[0];
  EXPECT_EQ((std::array{whole.left, whole.top, whole.right, whole.bottom}), (std::array{0, 0, kWidth, kHeight}));
  window.handed.clear();
  drawCorners(1);
  ASSERT_EQ(window.handed.size(), 2u);
  for (const auto& moved : {std::array{2, 2}, std::array{6, 6}, std::array{56, 40}, std::array{60, 44}}) {
    EXPECT_TRUE(Covers(window.handed, moved[0], moved[1])) << moved[0] << "," << moved[1];
  }
  EXPECT_FALSE(Covers(window.handed, kWidth / 2, kHeight / 2));
  window.handed.clear();
  drawCorners(1);
  EXPECT_TRUE(window.handed.empty());
}

// A window shown at twice its size has its frames drawn at that size: the scene lands on the doubled
// pixels, a point grows with it, the old frame is let go and the new one handed over whole. A device
// made with a back buffer of its own keeps that size.
TEST_F(SdlDevicePartsTest, FramesAreDrawnAtTheSizeTheWindowShowsThem) {
  gfx::PresentParameters ownSize;
  ownSize.backBufferWidth = kWidth;
  ownSize.backBufferHeight = 32;
  gfx::Ref<gfx::Device> fixed = graphics->CreateDevice(&window, ownSize);
  ASSERT_NE(fixed, nullptr);
  const auto draw = [&](const gfx::Ref<gfx::Device>& device) {
    device->ClearTarget(kClear);
    const std::vector<gfx::Vertex> quad = PixelQuad(16, 12, 48, 36, kRed);
    ASSERT_TRUE(device->DrawPrimitives(gfx::Primitive::TriangleFan, 2, quad.data()));
    device->SetRenderState(gfx::PointSize{4.0f});
    const gfx::Vertex point = At(NdcX(8), NdcY(8), kGreen);
    ASSERT_TRUE(device->DrawPrimitives(gfx::Primitive::PointList, 1, &point));
    device->EndScene();
    device->Present();
  };
  auto& device = *static_cast<SdlDevice*>(made.get());
  draw(made);
  SDL_Texture* laidOutFrame = window.ShownFrame();
  window.SetFrameSize({2 * kWidth, 2 * kHeight});
  window.handed.clear();
  draw(made);
  EXPECT_NE(window.ShownFrame(), laidOutFrame);
  ASSERT_EQ(window.handed.size(), 1u);
  EXPECT_EQ((std::array{window.handed[0].right, window.handed[0].bottom}), (std::array{2 * kWidth, 2 * kHeight}));
  RgbaImage frame;
  ASSERT_TRUE(device.ReadFrame(frame));
  ASSERT_EQ((std::array{frame.width, frame.height}), (std::array{2 * kWidth, 2 * kHeight}));
  int red = 0, green = 0;
  for (int x = 0; x < frame.width; ++x) red += PixelOf(frame, x, 48) == RgbOf(kRed) ? 1 : 0;
  for (int x = 0; x < 32; ++x) green += PixelOf(frame, x, 16) == RgbOf(kGreen) ? 1 : 0;
  EXPECT_EQ(red, 64);
  EXPECT_EQ(green, 8);
  EXPECT_EQ(PixelOf(frame, 31, 48), RgbOf(kClear));
  EXPECT_EQ(PixelOf(frame, 32, 48), RgbOf(kRed));
  draw(fixed);
  auto& fixedDevice = *static_cast<SdlDevice*>(fixed.get());
  EXPECT_EQ((std::array{fixedDevice.TargetWidth(), fixedDevice.TargetHeight()}), (std::array{kWidth, 32}));
  fixed.reset();
}

// Only the offscreen window composes here; a display window is the window layer's.
class OffscreenCompositionTest : public SdlDeviceTest {};

TEST_P(OffscreenCompositionTest, TheFrameSitsInsideTheTwoPixelEdge) {
  Draw(gfx::Primitive::TriangleFan, PixelQuad(0, 0, 64, 48, kRed));
  device->Present();
  RgbaImage composed;
  ASSERT_TRUE(offscreen->Capture(composed));
  EXPECT_EQ(composed.width, kOuterWidth);
  EXPECT_EQ(composed.height, kOuterHeight);
  for (const auto& edge : {std::array{0, 0}, std::array{1, 20}, std::array{kOuterWidth - 1, kOuterHeight - 1},
                           std::array{30, kOuterHeight - 2}}) {
    EXPECT_NE(PixelOf(composed, edge[0], edge[1]), RgbOf(kRed)) << edge[0] << "," << edge[1];
  }
  EXPECT_EQ(PixelOf(composed, 2, 2), RgbOf(kRed));
  EXPECT_EQ(PixelOf(composed, kOuterWidth - 3, kOuterHeight - 3), RgbOf(kRed));
}

// Runs on "surface" alone because the test uses offscreen, which stays null for the other
// renderers.
INSTANTIATE_TEST_SUITE_P(Surface, OffscreenCompositionTest, ::testing::Values("surface"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

TEST_P(SdlDeviceTest, TexturesComeFromPngFilesOrNotAtAll) {
  gfx::Ref<gfx::DeviceTexture> texture = TextureOf(3, 2, std::vector<std::array<std::uint8_t, 4>>(6, {1, 2, 3, 4}));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  texture.reset();
  const std::string garbage = (dir / "garbage.png").string();
  std::ofstream(garbage, std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
  EXPECT_EQ(device->CreateTextureFromFile(garbage.c_str()), nullptr);
  EXPECT_EQ(device->CreateTextureFromFile((dir / "missing.png").string().c_str()), nullptr);
}

// Three views load the same 20 pictures: where they draw on the CPU, each picture is converted and
// kept once for all of them, and SDL is not given a copy it would never draw.
TEST_P(SdlDeviceTest, DevicesOnTheCpuShareEachPictureUntilItsFileChanges) {
  const std::string path = (dir / "shared.png").string();
  const auto writePicture = [&](int width, std::uint8_t red) {
    RgbaImage image;
    image.width = width;
    image.height = 1;
    for (int i = 0; i < width; ++i) image.pixels.insert(image.pixels.end(), {red, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(platform::WritePngFile(path, image, error)) << error;
  };
  writePicture(2, 10);
  gfx::Ref<SdlDevice> second = MakeDevice();
  ASSERT_NE(second, nullptr);
  const gfx::Ref<gfx::DeviceTexture> firstMade = device->CreateTextureFromFile(path.c_str());
  const gfx::Ref<gfx::DeviceTexture> againMade = second->CreateTextureFromFile(path.c_str());
  auto* first = static_cast<platform::SdlTexture*>(firstMade.get());
  auto* again = static_cast<platform::SdlTexture*>(againMade.get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(again, nullptr);
  if (!platform::IsSoftwareRenderer(window->Renderer())) {
    EXPECT_NE(first->Handle(), nullptr);
    EXPECT_EQ(first->Picture(), nullptr);
  } else {
    EXPECT_EQ(first->Handle(), nullptr);
    ASSERT_NE(first->Picture(), nullptr);
    ASSERT_NE(again->Picture(), nullptr);
    const std::vector<std::uint32_t>& firstTexels = first->Picture()->Texels();
    ASSERT_EQ(firstTexels.size(), 2u);
    EXPECT_EQ(firstTexels.data(), again->Picture()->Texels().data());
    EXPECT_EQ(firstTexels[0], 0xFF0A0000u);
    EXPECT_TRUE(first->Picture()->Opaque());

    writePicture(3, 20);
    const gfx::Ref<gfx::DeviceTexture> changedMade = second->CreateTextureFromFile(path.c_str());
    auto* changed = static_cast<platform::SdlTexture*>(changedMade.get());
    ASSERT_NE(changed, nullptr);
    ASSERT_NE(changed->Picture(), nullptr);
    ASSERT_EQ(changed->Picture()->Texels().size(), 3u);
    EXPECT_EQ(changed->Picture()->Texels()[0], 0xFF140000u);
    EXPECT_EQ(firstTexels[0], 0xFF0A0000u);  // a texture made before keeps its picture
  }
}

// Claims to be a window and has a client area, so the one reason left to refuse it is that it is
// not an SDL window.
class NotAnSdlWindow : public gfx::NativeWindow {
 public:
  bool IsWindow() const override { return true; }
  gfx::PixelRect GetWindowRect() const override { return {0, 0, 50, 50}; }
  gfx::PixelRect GetClientRect() const override { return {0, 0, 46, 46}; }
};

TEST_P(SdlDeviceTest, DevicesAreOnlyMadeForSdlWindowsWithAClientArea) {
  NotAnSdlWindow foreign;
  OffscreenWindow edgeOnly(4, 40);  // nothing inside the edge
  const gfx::WindowHandle windows[] = {nullptr, &foreign, &edgeOnly};
  for (gfx::WindowHandle w : windows) {
    gfx::PresentParameters parameters;
    EXPECT_EQ(graphics->CreateDevice(w, parameters), nullptr);
  }
}

// The field picture is 2112 pixels wide; drawn over a whole field view, SDL's software rasteriser would
// overflow in one of the two windings and read far outside the picture unless the triangles are split.
TEST(SdlDeviceLargeTextureTest, AWideTextureOverAWholeViewDrawsInEitherWinding) {
  OffscreenWindow window(779, 557);
  ASSERT_TRUE(window.IsWindow());
  const gfx::Ref<gfx::Graphics> graphics = platform::CreateSdlGraphics();
  gfx::PresentParameters parameters;
  const gfx::Ref<gfx::Device> made = graphics->CreateDevice(&window, parameters);
  ASSERT_NE(made, nullptr);
  auto* device = static_cast<SdlDevice*>(made.get());
  const auto path = std::filesystem::temp_directory_path() / "gb_sdl_device_wide.png";
  RgbaImage picture;
  picture.width = 2112;
  picture.height = 1056;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 0);
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
    picture.pixels[i + 1] = 180;
    picture.pixels[i + 3] = 255;
  }
  std::string error;
  ASSERT_TRUE(platform::WritePngFile(path.string(), picture, error)) << error;
  gfx::Ref<gfx::DeviceTexture> wide = device->CreateTextureFromFile(path.string().c_str());
  std::filesystem::remove(path);
  ASSERT_NE(wide, nullptr);
  device->SetTextureOp(0, gfx::TextureChannel::Colour, gfx::TextureOp::SelectTexture);
  device->SetTextureOp(0, gfx::TextureChannel::Alpha, gfx::TextureOp::SelectTexture);
  device->SetTexture(0, wide.get());
  device->SetRenderState(gfx::AlphaBlend{true});
  const gfx::Vertex strips[2][4] = {
      {At(-1.02f, -1, kWhite, 0, 1), At(1.02f, -1, kWhite, 1, 1), At(-1.02f, 0.4f, kWhite, 0, 0), At(1.02f, 0.4f, kWhite, 1, 0)},
      {At(-1.02f, 0.4f, kWhite, 0, 0), At(1.02f, 0.4f, kWhite, 1, 0), At(-1.02f, 1, kWhite, 0, 1), At(1.02f, 1, kWhite, 1, 1)}};
  for (const auto& strip : strips) device->DrawPrimitives(gfx::Primitive::TriangleStrip, 2, strip);
  RgbaImage frame;
  ASSERT_TRUE(device->ReadFrame(frame));
  // Every pixel: a dropped piece or a crack between pieces would show the clear colour.
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) wrong += PixelOf(frame, x, y) == Rgb{0, 180, 0} ? 0 : 1;
  }
  EXPECT_EQ(wrong, 0);
}

// The whole path a view takes: viewport start-up on the SDL graphics, the fitted view transform, a frame.
class SdlViewport : public DeviceViewport {
 public:
  void DrawScene() override {
    device->ClearTarget(clearColor);
    device->BeginScene();
    // A 2 x 2 world square with its lower-left corner at the origin.
    const gfx::Vertex square[] = {At(0, 0, kRed), At(2, 0, kRed), At(2, 2, kRed), At(0, 2, kRed)};
    device->DrawPrimitives(gfx::Primitive::TriangleFan, 2, square);
    device->EndScene();
    device->Present();
  }
};

TEST_P(SdlDeviceTest, AViewportDrawsTheWorldThroughItsFittedViewTransform) {
  GraphicsHost host(platform::CreateSdlGraphics);
  ASSERT_TRUE(host.Startup());
  {
    SdlViewport view;
    view.graphicsHost = &host;
    ASSERT_TRUE(view.Initialize(window.get()));
    EXPECT_EQ(view.textures.size(), 20u);
    view.SetClearColor(0, 0, 0.1f);
    view.SetExtents(-5, -5, 5, 5);  // shown as (-5, -5) … (8.33, 5) on 64 x 48
    view.BeginFrame();
    view.DrawScene();
    view.EndFrame();
    RgbaImage frame;
    ASSERT_TRUE(static_cast<SdlDevice*>(view.device.get())->ReadFrame(frame));
    // x: 5 / 13.33 * 64 = 24 … 33.6; y from the top: 3 / 10 * 48 = 14.4 … 24.
    ExpectNear(PixelOf(frame, 28, 19), RgbOf(kRed), 0, "the square");
    ExpectNear(PixelOf(frame, 28, 29), {0, 0, 25}, 0, "below the square");
    ExpectNear(PixelOf(frame, 40, 19), {0, 0, 25}, 0, "right of the square");
    ExpectNear(PixelOf(frame, 20, 19), {0, 0, 25}, 0, "left of the square");
    ExpectNear(PixelOf(frame, 28, 12), {0, 0, 25}, 0, "above the square");
  }
}

// Renderers missing on a machine are skipped in SetUp, so the list can name all four. The names
// serve as test name suffixes, which may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, SdlDeviceTest, ::testing::Values("surface", "software", "opengl", "opengles2"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
