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
  SetVertexFormat,
  SetTextureStageState,
  SetTexture,
  DrawPrimitiveUP,
  Clear,
  BeginScene,
  EndScene,
  Present,
  Reset,
  CreateTextureFromFile,
};

// One recorded call. Only the fields that belong to op are meaningful.
struct DeviceCall {
  DeviceOp op = DeviceOp::Reset;
  std::uint32_t a = 0;  // state, transform type, vertex format, stage, primitive type or clear flags
  std::uint32_t b = 0;  // value, stage-state type or primitive count
  std::uint32_t c = 0;  // stage-state value or stride
  Mat4 matrix{};
  std::vector<Vertex> vertices;
  const DeviceTexture* texture = nullptr;
  Color color = 0;
  std::string path;

  friend bool operator==(const DeviceCall&, const DeviceCall&) = default;
};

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
  bool SetRenderState(std::uint32_t state, std::uint32_t value) override;
  bool SetTransform(std::uint32_t type, const Mat4& matrix) override;
  bool SetVertexFormat(std::uint32_t format) override;
  bool SetTextureStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) override;
  bool SetTexture(std::uint32_t stage, DeviceTexture* texture) override;
  bool DrawPrimitiveUP(std::uint32_t type, std::uint32_t count, const Vertex* vertices,
                       std::uint32_t stride) override;
  bool Clear(std::uint32_t flags, Color color, float z, std::uint32_t stencil) override;
  bool BeginScene() override;
  bool EndScene() override;
  bool Present() override;
  bool Reset() override;
  DeviceTexture* CreateTextureFromFile(const char* path) override;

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
  bool GetAdapterDisplayMode(std::uint32_t adapter, DisplayMode& mode) override;
  bool CreateDevice(std::uint32_t adapter, std::uint32_t deviceType, WindowHandle focusWindow,
                    std::uint32_t behaviourFlags, PresentParameters& parameters, Device** device) override;

  bool failDisplayMode = false;
  bool failCreateDevice = false;
  // Handed to every device made, so a viewport's texture loads can fail from its first call.
  std::set<std::string> failingTextures;
  int devicesCreated = 0;
  PresentParameters lastParameters;
  std::uint32_t lastBehaviourFlags = 0;
  // The most recent device made (not referenced: it lives as long as its owner keeps it).
  RecordingDevice* lastDevice = nullptr;
};

}  // namespace gfx
