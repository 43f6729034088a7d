// Recording device: every call becomes a DeviceCall, nothing is drawn.
#include "gfx/recording_device.h"

namespace gfx {

// The returned reference points into calls, and the next push_back may move the elements, so a
// caller must fill in its fields before anything else is recorded.
DeviceCall& RecordingDevice::Record(DeviceOp op) {
  DeviceCall call;
  call.op = op;
  calls.push_back(std::move(call));
  return calls.back();
}

bool RecordingDevice::SetRenderState(std::uint32_t state, std::uint32_t value) {
  DeviceCall& call = Record(DeviceOp::SetRenderState);
  call.a = state;
  call.b = value;
  return true;
}

bool RecordingDevice::SetTransform(std::uint32_t type, const Mat4& matrix) {
  DeviceCall& call = Record(DeviceOp::SetTransform);
  call.a = type;
  call.matrix = matrix;
  return true;
}

bool RecordingDevice::SetVertexFormat(std::uint32_t format) {
  Record(DeviceOp::SetVertexFormat).a = format;
  return true;
}

bool RecordingDevice::SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) {
  DeviceCall& call = Record(DeviceOp::SetTextureStageState);
  call.a = stage;
  call.b = type;
  call.c = value;
  return true;
}

// Keeps the bare pointer and takes no reference, so the record does not keep the texture alive;
// null is recorded as it is.
bool RecordingDevice::SetTexture(std::uint32_t stage, DeviceTexture* texture) {
  DeviceCall& call = Record(DeviceOp::SetTexture);
  call.a = stage;
  call.texture = texture;
  return true;
}

bool RecordingDevice::DrawPrimitiveUP(std::uint32_t type, std::uint32_t count, const Vertex* vertices,
                                      std::uint32_t stride) {
  DeviceCall& call = Record(DeviceOp::DrawPrimitiveUP);
  call.a = type;
  call.b = count;
  call.c = stride;
  // Strips and fans share vertices between neighbours, so n triangles need n + 2: a quad drawn as
  // 2 triangles copies 4. A type not listed here is still recorded, but with no vertices.
  std::uint32_t vertexCount = 0;
  switch (type) {
    case kPointList: vertexCount = count; break;
    case kTriangleStrip:
    case kTriangleFan: vertexCount = count + 2; break;
    default: break;
  }
  // The vertices are copied because the caller's memory need not outlast the call. The copy steps
  // by whole Vertex records; stride is recorded but not used for it.
  call.vertices.assign(vertices, vertices + vertexCount);
  return true;
}

// The depth and stencil values are dropped, so two clears that differ only in those compare equal.
bool RecordingDevice::Clear(std::uint32_t flags, Color color, float, std::uint32_t) {
  DeviceCall& call = Record(DeviceOp::Clear);
  call.a = flags;
  call.color = color;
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

bool RecordingDevice::Reset() {
  Record(DeviceOp::Reset);
  return true;
}

// The call is recorded before the failure test, so failed loads show up in calls too. A path fails
// only if it matches an entry of failingTextures exactly.
DeviceTexture* RecordingDevice::CreateTextureFromFile(const char* path) {
  Record(DeviceOp::CreateTextureFromFile).path = path;
  if (failingTextures.count(path) != 0) return nullptr;
  return new RecordingTexture(path);
}

// Returns copies, which stay usable after ClearCalls or further recording.
std::vector<DeviceCall> RecordingDevice::CallsOf(DeviceOp op) const {
  std::vector<DeviceCall> out;
  for (const DeviceCall& call : calls) {
    if (call.op == op) out.push_back(call);
  }
  return out;
}

// On failure mode is left untouched.
bool RecordingGraphics::GetAdapterDisplayMode(std::uint32_t, DisplayMode& mode) {
  if (failDisplayMode) return false;
  mode = DisplayMode{1024, 768, 22};
  return true;
}

bool RecordingGraphics::CreateDevice(std::uint32_t, std::uint32_t, WindowHandle, std::uint32_t behaviourFlags,
                                     PresentParameters& parameters, Device** device) {
  // Stored before the failure test, so a refused attempt can be inspected as well. devicesCreated
  // and lastDevice change only on success.
  lastParameters = parameters;
  lastBehaviourFlags = behaviourFlags;
  if (failCreateDevice) {
    *device = nullptr;
    return false;
  }
  lastDevice = new RecordingDevice();
  // The device gets its own copy of the set; later changes to the graphics object's set do not
  // reach it.
  lastDevice->failingTextures = failingTextures;
  *device = lastDevice;
  ++devicesCreated;
  return true;
}

}  // namespace gfx
