// Recording device: every call becomes a DeviceCall, nothing is drawn.
#include "gfx/recording_device.h"

#include <sstream>

namespace gfx {
namespace {

const char* OnOff(bool on) { return on ? "on" : "off"; }
// Only SourceAlpha is tested, so any other factor reads as inv-src-alpha.
const char* NameOf(BlendFactor f) { return f == BlendFactor::SourceAlpha ? "src-alpha" : "inv-src-alpha"; }

// Overloads for std::visit: one per render state.
struct StateName {
  std::string operator()(Lighting s) const { return std::string("lighting ") + OnOff(s.on); }
  std::string operator()(ShadeMode m) const { return m == ShadeMode::Flat ? "shade flat" : "shade gouraud"; }
  std::string operator()(DepthTest s) const { return std::string("depth ") + OnOff(s.on); }
  std::string operator()(BackFaceCulling s) const { return std::string("cull ") + OnOff(s.on); }
  std::string operator()(PointSprites s) const { return std::string("sprites ") + OnOff(s.on); }
  std::string operator()(FillMode m) const {
    return m == FillMode::Point ? "fill point" : m == FillMode::Wireframe ? "fill wireframe" : "fill solid";
  }
  std::string operator()(AlphaBlend s) const { return std::string("blend ") + OnOff(s.on); }
  std::string operator()(SourceBlend s) const { return std::string("src ") + NameOf(s.factor); }
  std::string operator()(DestinationBlend s) const { return std::string("dest ") + NameOf(s.factor); }
  // The stream's default format drops trailing zeros: a floating value of 4.0 prints as 4, where
  // std::to_string would give 4.000000.
  std::string operator()(PointSize s) const {
    std::ostringstream out;
    out << "point size " << s.pixels;
    return out.str();
  }
};

// In the order of the enumerators.
constexpr const char* kSlotNames[] = {"world", "view", "projection"};
constexpr const char* kPrimitiveNames[] = {"points", "strip", "fan"};

// The enumerator is used as an unchecked index, so a new slot or primitive needs its name added to
// the table at the same position.
const char* NameOf(TransformSlot slot) { return kSlotNames[static_cast<int>(slot)]; }
const char* NameOf(Primitive kind) { return kPrimitiveNames[static_cast<int>(kind)]; }

}  // namespace

// Matrices, vertices and the layout are left out of the line, so calls that differ only there read
// alike; operator== tells them apart. Colours print in decimal: 0xFF000000 gives "CLEAR
// 4278190080".
std::string Describe(const DeviceCall& c) {
  const std::string stage = std::to_string(c.stage);
  switch (c.op) {
    case DeviceOp::SetRenderState: return "STATE " + std::visit(StateName{}, c.state);
    case DeviceOp::SetTransform: return std::string("XFORM ") + NameOf(c.slot);
    case DeviceOp::SetVertexLayout: return "LAYOUT";
    case DeviceOp::SetTextureOp:
      return "TEXOP " + stage + (c.channel == TextureChannel::Colour ? " colour " : " alpha ") +
             (c.textureOp == TextureOp::SelectTexture ? "select" : "modulate");
    case DeviceOp::SetTexture: {
      // The cast gives null for an empty stage and for a texture of another class, so both read
      // "none". The call holds a bare pointer, so a texture must still be alive when its line is
      // made.
      const auto* t = dynamic_cast<const RecordingTexture*>(c.texture);
      return "TEX " + stage + " " + (t != nullptr ? t->Path() : std::string("none"));
    }
    case DeviceOp::DrawPrimitives: return std::string("DRAW ") + NameOf(c.primitive) + " " + std::to_string(c.count);
    case DeviceOp::ClearTarget: return "CLEAR " + std::to_string(c.color);
    case DeviceOp::BeginScene: return "BEGIN";
    case DeviceOp::EndScene: return "END";
    case DeviceOp::Present: return "PRESENT";
    case DeviceOp::Reset: return "RESET";
    case DeviceOp::CreateTextureFromFile: return "LOAD " + c.path;
  }
  // Every enumerator returns above; this is reached only by a value outside the enum.
  return "?";
}

// The reference points into calls, so it holds only until the next call is recorded or the list is
// cleared; callers fill it at once. Fields they leave alone keep their defaults, which keeps
// comparisons between calls exact.
DeviceCall& RecordingDevice::Record(DeviceOp op) {
  DeviceCall call;
  call.op = op;
  calls.push_back(std::move(call));
  return calls.back();
}

// Like the device's other bool calls, this always reports success.
bool RecordingDevice::SetRenderState(const RenderState& state) {
  Record(DeviceOp::SetRenderState).state = state;
  return true;
}

bool RecordingDevice::SetTransform(TransformSlot slot, const Mat4& matrix) {
  DeviceCall& call = Record(DeviceOp::SetTransform);
  call.slot = slot;
  call.matrix = matrix;
  return true;
}

bool RecordingDevice::SetVertexLayout(VertexLayout layout) {
  Record(DeviceOp::SetVertexLayout).layout = layout;
  return true;
}

bool RecordingDevice::SetTextureOp(std::uint32_t stage, TextureChannel channel, TextureOp op) {
  DeviceCall& call = Record(DeviceOp::SetTextureOp);
  call.stage = stage;
  call.channel = channel;
  call.textureOp = op;
  return true;
}

bool RecordingDevice::SetTexture(std::uint32_t stage, DeviceTexture* texture) {
  DeviceCall& call = Record(DeviceOp::SetTexture);
  call.stage = stage;
  call.texture = texture;
  return true;
}

bool RecordingDevice::DrawPrimitives(Primitive kind, std::uint32_t count, const Vertex* vertices) {
  DeviceCall& call = Record(DeviceOp::DrawPrimitives);
  call.primitive = kind;
  call.count = count;
  // The vertices are copied because the caller may reuse its memory after the draw. A fan of 100
  // copies 102 vertices, 100 points copy 100, and a count of 0 copies none.
  if (vertices != nullptr) call.vertices.assign(vertices, vertices + VertexCountOf(kind, count));
  return true;
}

bool RecordingDevice::ClearTarget(Color color) {
  Record(DeviceOp::ClearTarget).color = color;
  return true;
}

bool RecordingDevice::BeginScene() {
  Record(DeviceOp::BeginScene);
  return true;
}

bool RecordingDevice::EndScene() {
  Record(DeviceOp::EndScene);
  return true;
}

bool RecordingDevice::Present() {
  Record(DeviceOp::Present);
  return true;
}

// Only the call is logged: earlier calls and the failing set stay as they were.
bool RecordingDevice::Reset() {
  Record(DeviceOp::Reset);
  return true;
}

// The load is recorded before the failure test, so a failed load shows in calls too. No file is
// opened: a path succeeds unless it matches an entry of failingTextures exactly. The path must not
// be null, since it becomes a string.
Ref<DeviceTexture> RecordingDevice::CreateTextureFromFile(const char* path) {
  Record(DeviceOp::CreateTextureFromFile).path = path;
  if (failingTextures.count(path) != 0) return nullptr;
  return MakeRef<RecordingTexture>(path);
}

// The result holds copies, so it outlasts ClearCalls.
std::vector<DeviceCall> RecordingDevice::CallsOf(DeviceOp op) const {
  std::vector<DeviceCall> out;
  for (const DeviceCall& call : calls) {
    if (call.op == op) out.push_back(call);
  }
  return out;
}

bool RecordingGraphics::GetDisplayMode(DisplayMode& mode) {
  // On failure mode is left untouched.
  if (failDisplayMode) return false;
  mode = DisplayMode{1024, 768, 22};
  return true;
}

Ref<Device> RecordingGraphics::CreateDevice(WindowHandle, PresentParameters& parameters) {
  // Saved before the failure test, so a refused request can still be inspected; lastDevice and
  // devicesCreated then keep their old values.
  lastParameters = parameters;
  if (failCreateDevice) return nullptr;
  Ref<RecordingDevice> device = MakeRef<RecordingDevice>();
  // The set is copied, so later changes to it on the graphics object do not reach devices already
  // made.
  device->failingTextures = failingTextures;
  lastDevice = device.get();
  ++devicesCreated;
  return device;
}

}  // namespace gfx
