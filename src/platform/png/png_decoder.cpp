// libpng decoding into RgbaImage.
#include "platform/png/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/regular_file.h"

namespace platform {
namespace {
// libpng reports errors by longjmp, so the function that calls setjmp holds no C++ object of its own:
// everything with a destructor lives in the caller's frame.

// Texture files are small; a file larger than this is not one of ours.
constexpr std::size_t kMaxPngFileBytes = 64u * 1024u * 1024u;
constexpr std::size_t kSignatureBytes = 8;

struct DecodeState {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  char message[256] = {};
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;

  ~DecodeState() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message != nullptr ? message : "libpng error");
  png_longjmp(png, 1);
}

// Warnings (an ancillary chunk with a bad CRC, say) do not stop the picture.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep target, png_size_t length) {
  auto* state = static_cast<DecodeState*>(png_get_io_ptr(png));
  if (length > state->size - state->offset) png_error(png, "file is truncated");
  std::memcpy(target, state->data + state->offset, length);
  state->offset += length;
}

// Asks libpng for RGBA8 whatever the file holds.
void RequestRgba8(png_structp png, png_infop info) {
  const png_byte colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, low-depth grey to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (!hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Everything that can longjmp happens here; out and state outlive the jump.
bool RunDecode(DecodeState& state, RgbaImage& out) {
  if (setjmp(png_jmpbuf(state.png)) != 0) return false;
  png_set_read_fn(state.png, &state, ReadFromMemory);
  png_set_user_limits(state.png, kMaxPngDimension, kMaxPngDimension);
  png_read_info(state.png, state.info);
  RequestRgba8(state.png, state.info);
  const png_uint_32 width = png_get_image_width(state.png, state.info);
  const png_uint_32 height = png_get_image_height(state.png, state.info);
  if (png_get_rowbytes(state.png, state.info) != static_cast<png_size_t>(width) * 4) {
    png_error(state.png, "unexpected row layout after conversion to RGBA");
  }
  out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  state.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) state.rows[y] = out.pixels.data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(state.png, state.rows.data());
  png_read_end(state.png, nullptr);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

bool Fail(RgbaImage& out, std::string& error, std::string message) {
  out = RgbaImage{};
  error = std::move(message);
  return false;
}

}  // namespace

bool DecodePngBytes(const std::uint8_t* data, std::size_t size, RgbaImage& out, std::string& error) {
  out = RgbaImage{};
  if (data == nullptr || size == 0) return Fail(out, error, "empty file");
  if (size < kSignatureBytes || png_sig_cmp(data, 0, kSignatureBytes) != 0) {
    return Fail(out, error, "not a PNG file");
  }
  DecodeState state;
  state.data = data;
  state.size = size;
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (state.png == nullptr) return Fail(out, error, "out of memory");
  state.info = png_create_info_struct(state.png);
  if (state.info == nullptr) return Fail(out, error, "out of memory");
  if (!RunDecode(state, out)) return Fail(out, error, std::string("corrupt PNG: ") + state.message);
  return true;
}

bool DecodePngFile(const std::string& path, RgbaImage& out, std::string& error) {
  out = RgbaImage{};
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(path, kMaxPngFileBytes, bytes, error)) return false;
  if (!DecodePngBytes(bytes.data(), bytes.size(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace platform
