// A device and graphics object that draw nothing and keep every call, for tests and headless runs.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gfx/device.h"
#include "gfx/graphics.h"

namespace gfx {

enum class DeviceOp {
  SetRenderState,
  SetTransform,
  SetVertexLayout,
  SetTextureOp,
  SetTexture,
  DrawPrimitives,
  ClearTarget,
  BeginScene,
  EndScene,
  Present,
  Reset,
  CreateTextureFromFile,
};

// One recorded call. Only the fields that belong to op are meaningful.
struct DeviceCall {
  DeviceOp op = DeviceOp::Reset;
  RenderState state;
  TransformSlot slot = TransformSlot::World;
  VertexLayout layout = VertexLayout::PositionColourTwoTexCoords;
  std::uint32_t stage = 0;  // of a texture operation or a texture
  TextureChannel channel = TextureChannel::Colour;
  TextureOp textureOp = TextureOp::Modulate;
  Primitive primitive = Primitive::PointList;
  std::uint32_t count = 0;  // primitives drawn
  Mat4 matrix{};
  std::vector<Vertex> vertices;
  const DeviceTexture* texture = nullptr;
  Color color = 0;
  std::string path;

  friend bool operator==(const DeviceCall&, const DeviceCall&) = default;
};

// One short line for a call, e.g. "STATE blend on", "TEXOP 0 colour select", "TEX 0 tex5",
// "DRAW fan 100", "XFORM world".
std::string Describe(const DeviceCall& call);

class RecordingTexture : public DeviceTexture {
 public:
  explicit RecordingTexture(std::string path) : path_(std::move(path)) {}
  int Width() const override { return 1; }
  int Height() const override { return 1; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class RecordingDevice : public Device {
 public:
  bool SetRenderState(const RenderState& state) override;
  bool SetTransform(TransformSlot slot, const Mat4& matrix) override;
  bool SetVertexLayout(VertexLayout layout) override;
  bool SetTextureOp(std::uint32_t stage, TextureChannel channel, TextureOp op) override;
  bool SetTexture(std::uint32_t stage, DeviceTexture* texture) override;
  bool DrawPrimitives(Primitive kind, std::uint32_t count, const Vertex* vertices) override;
  bool ClearTarget(Color color) override;
  bool BeginScene() override;
  bool EndScene() override;
  bool Present() override;
  bool Reset() override;
  Ref<DeviceTexture> CreateTextureFromFile(const char* path) override;

  // Texture files whose load should fail.
  std::set<std::string> failingTextures;
  std::vector<DeviceCall> calls;

  // The calls of one kind, in order.
  std::vector<DeviceCall> CallsOf(DeviceOp op) const;
  void ClearCalls() { calls.clear(); }

 private:
  DeviceCall& Record(DeviceOp op);
};

class RecordingGraphics : public Graphics {
 public:
  bool GetDisplayMode(DisplayMode& mode) override;
  Ref<Device> CreateDevice(WindowHandle window, PresentParameters& parameters) override;

  bool failDisplayMode = false;
  bool failCreateDevice = false;
  // Handed to every device made, so a viewport's texture loads can fail from its first call.
  std::set<std::string> failingTextures;
  int devicesCreated = 0;
  PresentParameters lastParameters;
  // The most recent device made (not held: it lives as long as its owner keeps it).
  RecordingDevice* lastDevice = nullptr;
};

}  // namespace gfx
