// libpng decoding into RgbaImage or ArgbImage.
#include "platform/png/png_decoder.h"

#include <png.h>

#include <bit>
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

// The two forms: RGBA bytes, or texels whose bytes in memory are B, G, R, A on a little-endian
// machine and A, R, G, B on a big-endian one, so that each reads as one ARGB8888 value.
void RequestOrder(png_structp, const RgbaImage&) {}
void RequestOrder(png_structp png, const ArgbImage&) {
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
  } else {
    png_set_swap_alpha(png);
  }
}
void Allocate(RgbaImage& out, png_uint_32 width, png_uint_32 height) {
  out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
}
void Allocate(ArgbImage& out, png_uint_32 width, png_uint_32 height) {
  out.texels.resize(static_cast<std::size_t>(width) * height);
}
png_bytep RowOf(RgbaImage& out, png_uint_32 width, png_uint_32 y) {
  return out.pixels.data() + static_cast<std::size_t>(y) * width * 4;
}
png_bytep RowOf(ArgbImage& out, png_uint_32 width, png_uint_32 y) {
  return reinterpret_cast<png_bytep>(out.texels.data() + static_cast<std::size_t>(y) * width);
}

// Asks libpng for RGBA8 whatever the file holds, in the order out keeps its channels.
template <typename Image>
void RequestRgba8(png_structp png, png_infop info, const Image& out) {
  const png_byte colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, low-depth grey to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (!hasAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  RequestOrder(png, out);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Everything that can longjmp happens here; out and state outlive the jump.
template <typename Image>
bool RunDecode(DecodeState& state, Image& out) {
  if (setjmp(png_jmpbuf(state.png)) != 0) return false;
  png_set_read_fn(state.png, &state, ReadFromMemory);
  png_set_user_limits(state.png, kMaxPngDimension, kMaxPngDimension);
  png_read_info(state.png, state.info);
  RequestRgba8(state.png, state.info, out);
  const png_uint_32 width = png_get_image_width(state.png, state.info);
  const png_uint_32 height = png_get_image_height(state.png, state.info);
  if (png_get_rowbytes(state.png, state.info) != static_cast<png_size_t>(width) * 4) {
    png_error(state.png, "unexpected row layout after conversion to RGBA");
  }
  Allocate(out, width, height);
  state.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) state.rows[y] = RowOf(out, width, y);
  png_read_image(state.png, state.rows.data());
  png_read_end(state.png, nullptr);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

template <typename Image>
bool Fail(Image& out, std::string& error, std::string message) {
  out = Image{};
  error = std::move(message);
  return false;
}

template <typename Image>
bool DecodeBytes(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  out = Image{};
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

template <typename Image>
bool DecodeFile(const std::string& path, Image& out, std::string& error) {
  out = Image{};
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(path, kMaxPngFileBytes, bytes, error)) return false;
  if (!DecodeBytes(bytes.data(), bytes.size(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

bool DecodePngBytes(const std::uint8_t* data, std::size_t size, RgbaImage& out, std::string& error) {
  return DecodeBytes(data, size, out, error);
}

bool DecodePngBytes(const std::uint8_t* data, std::size_t size, ArgbImage& out, std::string& error) {
  return DecodeBytes(data, size, out, error);
}

bool DecodePngFile(const std::string& path, RgbaImage& out, std::string& error) { return DecodeFile(path, out, error); }

bool DecodePngFile(const std::string& path, ArgbImage& out, std::string& error) { return DecodeFile(path, out, error); }

}  // namespace platform
