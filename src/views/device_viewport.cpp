// Device creation, aspect fitting, the view transform and the frame protocol of a viewport.
#include "views/device_viewport.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gfx/texture.h"
#include "gfx/texture_files.h"
#include "base/inherited_texts.h"
#include "report/process_messages.h"
#include "base/matrix_math.h"

namespace {

// Sets up a device with its textures on a window and converts between world units, viewport pixels
// and the device's -1 to 1 range. Initialize attaches the window, creates the device, sets its
// states and loads the textures, in that order, since each step uses what the one before left.
// SetSize and SetExtents both finish in FitAspect, which derives visibleExtents from
// requestedExtents and the window's shape. The conversions and BeginFrame then read visibleExtents
// only, never the request.
constexpr const char* kInitializeCaption = texts::kDeviceCaption;

// Truncated towards zero, low byte kept; a value too large for an int gives 0 instead of undefined behaviour.
std::uint32_t ChannelByte(float c) {
  const double scaled = c * 255.0;
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0.
  if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
  // 0.5 gives 127.5 and so 127. Out-of-range channels wrap rather than clamp: 2.0 gives 510, whose
  // low byte is 254.
  return static_cast<std::uint32_t>(static_cast<int>(scaled)) & 0xFFu;
}

}  // namespace

DeviceViewport::~DeviceViewport() {
  // Left to themselves, members are destroyed in reverse order of declaration, which would drop
  // the textures before the device.
  device.reset();
  ReleaseTextures();
}

void DeviceViewport::ReleaseTextures() {
  // Reset one by one from the front because clear() alone promises no order of destruction.
  for (std::unique_ptr<Texture>& entry : textures) entry.reset();
  textures.clear();
}

// May be called again to start over on another window. After a false return device is null, so
// IsInitialized agrees; a picture that fails to load does not make it return false.
bool DeviceViewport::Initialize(gfx::WindowHandle w) {
  if (device != nullptr) {
    device->Reset();
    device.reset();
    // The old set belongs to the device just dropped; keeping it would leave textures bound to nothing.
    ReleaseTextures();
  }
  if (!WindowViewport::Initialize(w)) return false;
  // Without a host this passes null, which CreateDevice reports in the same way as an unreadable
  // display mode.
  if (!CreateDevice(graphicsHost != nullptr ? graphicsHost->GetGraphics() : nullptr)) return false;
  SetFixedStates();
  LoadTextures();
  return true;
}

bool DeviceViewport::CreateDevice(gfx::Graphics* graphics) {
  gfx::DisplayMode mode;
  if (graphics == nullptr || !graphics->GetDisplayMode(mode)) {
    report::ShowMessageBox(window, texts::kNoDisplayMode, kInitializeCaption, report::MessageIcon::None);
    return false;
  }
  // Starts from the defaults so that a repeated Initialize inherits nothing from the previous
  // device's parameters.
  presentParameters = gfx::PresentParameters{};
  presentParameters.windowed = true;
  presentParameters.backBufferFormat = mode.format;
  device = graphics->CreateDevice(window, presentParameters);
  if (device == nullptr) {
    report::ShowMessageBox(window, texts::kNoDevice, kInitializeCaption, report::MessageIcon::None);
    return false;
  }
  return true;
}

void DeviceViewport::SetFixedStates() {
  device->SetRenderState(gfx::Lighting{false});
  device->SetRenderState(gfx::ShadeMode::Gouraud);
  // With no depth test, what is drawn later covers what was drawn earlier, so draw order decides
  // what is in front.
  device->SetRenderState(gfx::DepthTest{false});
  device->SetRenderState(gfx::BackFaceCulling{false});
  device->SetRenderState(gfx::PointSprites{true});
  const Mat4 identity = Mat4::Identity();
  // Projection stays the identity from here on as far as this class goes; BeginFrame replaces only
  // the view transform.
  device->SetTransform(gfx::TransformSlot::Projection, identity);
  device->SetTransform(gfx::TransformSlot::View, identity);
  device->SetTransform(gfx::TransformSlot::World, identity);
}

void DeviceViewport::LoadTextures() {
  std::vector<std::string> failed;
  for (int i = 0; TextureFiles[i] != nullptr; ++i) {
    // Entry i matches TextureFiles[i] only if the list was empty at the start, which is why
    // Initialize releases the old set first. Keeping failed entries preserves the same match.
    textures.push_back(std::unique_ptr<Texture>(new (std::nothrow) Texture(device.get(), TextureFiles[i])));
    if (textures.back() == nullptr || !textures.back()->IsLoaded()) failed.emplace_back(TextureFiles[i]);
  }
  if (graphicsHost != nullptr) graphicsHost->NameMissingPictures(failed);
}

void DeviceViewport::SetSize(int w, int h) {
  // The base call comes first because FitAspect reads width and height.
  WindowViewport::SetSize(w, h);
  FitAspect();
}

void DeviceViewport::FitAspect() {
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  float rw = requestedExtents.right - requestedExtents.left;
  float rh = requestedExtents.top - requestedExtents.bottom;
  visibleExtents.left = requestedExtents.left;
  visibleExtents.bottom = requestedExtents.bottom;
  // Only one side grows, and neither shrinks. In a 200 x 100 window the aspect is 0.5: a 40 x 10
  // request has ratio 0.25 and becomes 40 x 20, while a 10 x 10 request has ratio 1 and becomes 20
  // x 10.
  if (rh / rw < aspect) {
    rh = aspect * rw;
  } else {
    rw = rh / aspect;
  }
  visibleExtents.right = visibleExtents.left + rw;
  visibleExtents.top = visibleExtents.bottom + rh;
}

void DeviceViewport::SetExtents(float left, float bottom, float right, float top) {
  requestedExtents = RequestedExtents{left, right, bottom, top};
  FitAspect();
}

void DeviceViewport::SetClearColor(float r, float g, float b) {
  // Red takes bits 16 to 23, green 8 to 15 and blue 0 to 7: (1, 0.5, 0) gives 0xFF7F00.
  clearColor = (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
}

// The centre of what is shown, which differs from the requested centre once FitAspect has grown
// the rectangle up or to the right.
void DeviceViewport::GetViewCentre(float& x, float& y) const {
  x = (visibleExtents.right - visibleExtents.left) * 0.5f + visibleExtents.left;
  y = (visibleExtents.top - visibleExtents.bottom) * 0.5f + visibleExtents.bottom;
}

void DeviceViewport::GetVisibleSize(float& w, float& h) const {
  w = visibleExtents.right - visibleExtents.left;
  h = visibleExtents.top - visibleExtents.bottom;
}

void DeviceViewport::PixelToWorld(int vx, int vy, float& wx, float& wy) const {
  // With 0 to 40 visible across 200 pixels, pixel 50 gives 40 * 50 / 200 = 10. The casts keep the
  // division from truncating.
  wx = (visibleExtents.right - visibleExtents.left) * static_cast<float>(vx) / static_cast<float>(width) +
       visibleExtents.left;
  wy = (visibleExtents.top - visibleExtents.bottom) * static_cast<float>(vy) / static_cast<float>(height) +
       visibleExtents.bottom;
}

void DeviceViewport::BeginFrame() {
  const WorldRect& v = visibleExtents;
  const Mat4 toOrigin = TranslationMatrix(-v.left, -v.bottom, 0.0f);
  const Mat4 scale = ScalingMatrix(2.0f / (v.right - v.left), 2.0f / (v.top - v.bottom), 1.0f);
  const Mat4 toCorner = TranslationMatrix(-1.0f, -1.0f, 0.0f);
  // The corner must reach the origin before scaling, and the shift by -1 must follow it. For x
  // from 10 to 50, x = 30 becomes 20, then 1, then 0, the middle of the device's range.
  const Mat4 view = Multiply(Multiply(toOrigin, scale), toCorner);
  if (device != nullptr) device->SetTransform(gfx::TransformSlot::View, view);
}
