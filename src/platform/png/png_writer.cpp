// libpng encoding. As in the decoder, the setjmp frame owns nothing with a destructor.
#include "platform/png/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

// Writes a picture as an 8-bit RGBA PNG by way of libpng, all or nothing. WritePngFile checks the
// picture, prepares the row pointers and libpng's structures, and only then opens the file.
// RunEncode does the encoding, and an error inside libpng goes through OnPngError, which keeps the
// message in the shared state and jumps back to RunEncode's setjmp. The state lives in
// WritePngFile's frame, so it survives the jump, and its destructor frees whatever had been
// acquired on any return.
struct EncodeState {
  std::FILE* file = nullptr;
  char message[256] = {};
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;

  ~EncodeState() {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (file != nullptr) std::fclose(file);
  }
};

// libpng requires that an error handler does not return, so the message is copied first and the
// jump ends the call.
void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message != nullptr ? message : "libpng error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool RunEncode(EncodeState& state, const RgbaImage& image) {
  if (setjmp(png_jmpbuf(state.png)) != 0) return false;
  png_init_io(state.png, state.file);
  png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(state.png, state.info);
  png_write_image(state.png, state.rows.data());
  png_write_end(state.png, nullptr);
  return true;
}

// The size must match exactly, as the row pointers are computed from width and height alone: a 2
// by 3 picture needs 24 bytes.
bool IsWellFormed(const RgbaImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

bool WritePngFile(const std::string& path, const RgbaImage& image, std::string& error) {
  if (!IsWellFormed(image)) {
    error = path + ": the picture is empty or its pixels do not match its size";
    return false;
  }
  EncodeState state;
  state.rows.resize(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng only reads the rows, but its signature wants them non-const.
    state.rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4);
  }
  state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (state.png != nullptr) state.info = png_create_info_struct(state.png);
  // One test covers both failures, since info stays null when png could not be created.
  if (state.info == nullptr) {
    error = path + ": out of memory";
    return false;
  }
  // Opening truncates an existing file, so it waits until the picture and the structures are known
  // to be good.
  state.file = std::fopen(path.c_str(), "wb");
  if (state.file == nullptr) {
    error = path + ": cannot open for writing";
    return false;
  }
  bool written = RunEncode(state, image);
  if (!written) error = path + ": " + state.message;
  // Buffered bytes may reach the disk only at the close, so its failure counts as a failed write.
  // An earlier encoding error keeps its own message.
  if (std::fclose(state.file) != 0 && written) {
    written = false;
    error = path + ": write failed";
  }
  // The stream is gone even if the close failed; null keeps the destructor from closing it again.
  state.file = nullptr;
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace platform
