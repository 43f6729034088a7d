// PNG decoding: every colour type the art may use comes back as RGBA8; broken files fail cleanly.
#include "platform/png/png_decoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png/png_cache.h"
#include "platform/png/png_writer.h"
#include "support/released_fifo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What a fixture file holds: the IHDR fields, raw rows in the file's own layout, and optional
// palette and transparency chunks.
struct PngFixture {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colorType = PNG_COLOR_TYPE_RGBA;
  int interlace = PNG_INTERLACE_NONE;
  // One entry per picture row. libpng is given bare pointers and reads as many bytes as width,
  // depth and colour type imply, so a short row would be read past its end: 3 pixels of 4 bits
  // need 2 bytes.
  std::vector<Bytes> rows;
  std::vector<png_color> palette;
  // Alpha for the palette entries from index 0 on; entries past its end are opaque.
  Bytes paletteAlpha;
};

// libpng hands over the file in pieces; the io pointer is the Bytes that EncodeFixture passed to
// png_set_write_fn, and each piece is appended to it.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Given explicitly because libpng replaces a null flush function with one that takes the io
// pointer for a FILE.
void NoFlush(png_structp) {}

// Encodes a fixture with libpng itself, so the decoder is checked against an independent writer.
bool EncodeFixture(PngFixture& f, Bytes& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // Filled before setjmp, so a longjmp from a libpng error finds the vector unchanged and it is
  // destroyed normally on return. The pointers lead into f's rows, which must outlive the write.
  for (Bytes& row : f.rows) rows.push_back(row.data());
  // setjmp gives 0 on the way in; a libpng error later jumps back here with a nonzero value, and
  // the structs are freed on this path instead of at the end.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colorType, f.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!f.palette.empty()) png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
  if (!f.paletteAlpha.empty()) {
    png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()), nullptr);
  }
  png_write_info(png, info);
  // Takes full rows even for Adam7: libpng splits them into the passes itself.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Works on its own copy because libpng wants non-const row pointers. A failed encode is reported
// but still returns the bytes written so far.
Bytes Encode(PngFixture f) {
  Bytes out;
  EXPECT_TRUE(EncodeFixture(f, out));
  return out;
}

struct DecodeCase {
  const char* name;
  PngFixture fixture;
  int width;
  int height;
  Bytes rgba;
};

std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  cases.push_back({"rgba8",
                   {2, 2, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                    {{255, 0, 0, 255, 0, 255, 0, 128}, {0, 0, 255, 0, 10, 20, 30, 40}}, {}, {}},
                   2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}});
  cases.push_back({"rgb8 gains opaque alpha",
                   {2, 1, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, {{1, 2, 3, 4, 5, 6}}, {}, {}},
                   2, 1, {1, 2, 3, 255, 4, 5, 6, 255}});
  // The nibbles of 0x01 0x20 are indices 0, 1, 2 and one of padding. The transparency list covers
  // two entries, so index 2 comes out with alpha 255.
  cases.push_back({"palette 4-bit with transparency",
                   {3, 1, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, {{0x01, 0x20}},
                    {{9, 8, 7}, {200, 100, 50}, {0, 0, 0}}, {255, 64}},
                   3, 1, {9, 8, 7, 255, 200, 100, 50, 64, 0, 0, 0, 255}});
  // 0xA0 is 1010 0000 in bits: the first three are white, black, white, and the rest is padding.
  cases.push_back({"grey 1-bit",
                   {3, 1, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, {{0xA0}}, {}, {}},
                   3, 1, {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}});
  cases.push_back({"grey and alpha 8-bit",
                   {2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, {{77, 10, 200, 255}}, {}, {}},
                   2, 1, {77, 77, 77, 10, 200, 200, 200, 255}});
  // Samples are big-endian: 0xFFFF becomes 255, 0x8080 becomes 128 and 0x1234 becomes 0x12.
  // Dividing by 257 with rounding and taking the high byte agree on these values, so either
  // reduction passes.
  cases.push_back({"rgba 16-bit scaled to 8",
                   {1, 1, 16, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, {{0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00, 0x12, 0x34}},
                    {}, {}},
                   1, 1, {255, 128, 0, 0x12}});
  // Adam7 spreads a 9 x 3 picture over seven passes; every pixel must land back in its place.
  PngFixture interlaced{9, 3, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, {}, {}, {}};
  Bytes expected;
  for (int y = 0; y < 3; ++y) {
    Bytes row;
    for (int x = 0; x < 9; ++x) {
      // v runs from 0 to 26, so none of the three channels wraps and no two pixels are alike; the
      // last pixel is 26, 229, 78. A pixel put in the wrong place by a pass therefore shows.
      const auto v = static_cast<std::uint8_t>(y * 9 + x);
      row.insert(row.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v * 3)});
      expected.insert(expected.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v * 3), 255});
    }
    interlaced.rows.push_back(row);
  }
  cases.push_back({"interlaced rgb8", interlaced, 9, 3, expected});
  return cases;
}

// RGBA bytes as the ARGB8888 texels the devices draw from.
std::vector<std::uint32_t> ArgbTexelsOf(const Bytes& rgba) {
  std::vector<std::uint32_t> texels;
  // The test i + 3 < size leaves out an incomplete last group and copes with an empty vector. The
  // bytes 10, 20, 30, 40 become 0x280A141E: alpha moves to the top and blue ends at the bottom.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    texels.push_back(std::uint32_t{rgba[i + 3]} << 24 | std::uint32_t{rgba[i]} << 16 | std::uint32_t{rgba[i + 1]} << 8 |
                     rgba[i + 2]);
  }
  return texels;
}

// The same channels either way: as RGBA bytes, and as ARGB8888 texels the devices draw from.
TEST(PngDecoderTest, ExpandsEveryColourTypeToRgba8AndToArgbTexels) {
  for (const DecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    const Bytes file = Encode(c.fixture);
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(platform::DecodePngBytes(file.data(), file.size(), image, error)) << error;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.pixels, c.rgba);
    ArgbImage texels;
    ASSERT_TRUE(platform::DecodePngBytes(file.data(), file.size(), texels, error)) << error;
    EXPECT_EQ(texels.width, c.width);
    EXPECT_EQ(texels.height, c.height);
    EXPECT_EQ(texels.texels, ArgbTexelsOf(c.rgba));
  }
}

// A small valid file to break in different ways: 4 x 4 RGBA.
Bytes ValidFile() {
  PngFixture f{4, 4, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, {}, {}, {}};
  for (int y = 0; y < 4; ++y) f.rows.push_back(Bytes(16, static_cast<std::uint8_t>(40 * y + 7)));
  return Encode(f);
}

constexpr std::size_t kIhdrData = 16;    // after the signature, IHDR's length and type
constexpr std::size_t kIhdrCrc = 29;     // 16 + 13 data bytes
// 29 plus 4 CRC bytes; a palette in ValidFile would put another chunk here and break the helpers
// that patch the pixel data.
constexpr std::size_t kFirstChunk = 33;  // the chunk after IHDR (IDAT for our writer)

// Overwrites four bytes in place, most significant first, and does not grow the file: 8193 becomes
// 00 00 20 01.
void WriteBigEndian(Bytes& file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Gives IHDR new dimensions with a correct CRC, so only the size check can refuse it.
Bytes WithHeaderSize(std::uint32_t width, std::uint32_t height) {
  Bytes file = ValidFile();
  WriteBigEndian(file, kIhdrData, width);
  WriteBigEndian(file, kIhdrData + 4, height);
  // A chunk's CRC covers its type and data but not its length, so it starts at 12, four bytes
  // before the data, and spans 4 + 13 = 17 bytes.
  WriteBigEndian(file, kIhdrCrc, static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17)));
  return file;
}

Bytes Flipped(std::size_t at) {
  Bytes file = ValidFile();
  // XOR with a nonzero mask changes the byte whatever it held. The CRC is not recomputed, so a
  // flip in the CRC or in the data it covers makes the two disagree.
  file[at] ^= 0x5A;
  return file;
}

Bytes Truncated(std::size_t keep) {
  Bytes file = ValidFile();
  file.resize(keep);
  return file;
}

// Garbles the compressed pixel stream but recomputes the chunk CRC, so zlib has to notice.
Bytes WithCorruptPixelStream() {
  Bytes file = ValidFile();
  const std::size_t length = (std::size_t{file[kFirstChunk]} << 24) | (std::size_t{file[kFirstChunk + 1]} << 16) |
                             (std::size_t{file[kFirstChunk + 2]} << 8) | file[kFirstChunk + 3];
  const std::size_t data = kFirstChunk + 8;
  // Starts at 2 to keep the two-byte zlib header. The next byte, 0xFF, has its low three bits set,
  // which reads as a deflate block of the reserved type 3, so inflating fails there.
  for (std::size_t i = 2; i < length; ++i) file[data + i] = 0xFF;
  WriteBigEndian(file, data + length, static_cast<std::uint32_t>(crc32(0, file.data() + kFirstChunk + 4, length + 4)));
  return file;
}

TEST(PngDecoderTest, BrokenFilesFailWithAReasonAndNoPicture) {
  const std::size_t fullSize = ValidFile().size();
  // The cut sizes follow the chunk layout: 8 is the bare signature, 20 ends after IHDR's width,
  // kFirstChunk + 12 leaves 4 bytes of pixel data after the 8-byte chunk head, and fullSize - 12
  // drops IEND, which is length, type and CRC with no data.
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"zero bytes", {}},
      {"signature only", Truncated(8)},
      {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"cut inside the header", Truncated(20)},
      {"cut inside the pixels", Truncated(kFirstChunk + 12)},
      {"missing its end chunk", Truncated(fullSize - 12)},
      {"bad header CRC", Flipped(kIhdrCrc)},
      {"bad pixel CRC", Flipped(kFirstChunk + 10)},
      {"corrupt pixel stream", WithCorruptPixelStream()},
      {"width over the cap", WithHeaderSize(8193, 4)},
      {"height over the cap", WithHeaderSize(4, 8193)},
      {"absurd header", WithHeaderSize(0x7FFFFFFF, 0x7FFFFFFF)},
      {"zero width", WithHeaderSize(0, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RgbaImage image;
    image.width = 99;  // must be reset
    std::string error;
    EXPECT_FALSE(platform::DecodePngBytes(c.file.data(), c.file.size(), image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
  }
}

// A real, complete picture one pixel wider than the cap is refused; at the cap it decodes.
TEST(PngDecoderTest, CapsWidthAndHeightAt8192) {
  for (const bool wide : {true, false}) {
    for (const int side : {platform::kMaxPngDimension, platform::kMaxPngDimension + 1}) {
      SCOPED_TRACE(std::to_string(side) + (wide ? " wide" : " high"));
      PngFixture f{wide ? side : 1, wide ? 1 : side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, {}, {}, {}};
      // One bit per pixel keeps these pictures small: a row of 8192 takes 1024 bytes and one of
      // 8193 takes 1025, since adding 7 rounds the division up. A tall picture needs a single byte
      // per row.
      f.rows.assign(wide ? 1 : static_cast<std::size_t>(side), Bytes(wide ? static_cast<std::size_t>(side + 7) / 8 : 1));
      const Bytes file = Encode(f);
      RgbaImage image;
      std::string error;
      EXPECT_EQ(platform::DecodePngBytes(file.data(), file.size(), image, error), side <= platform::kMaxPngDimension)
          << error;
    }
  }
}

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests of this fixture out of each other's files when they
    // run in parallel.
    dir_ = std::filesystem::temp_directory_path() /
           ("gb_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string PathOf(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(PngFileTest, WrittenPictureReadsBackExactly) {
  RgbaImage picture;
  picture.width = 3;
  picture.height = 2;
  for (int i = 0; i < 24; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(i * 11));
  std::string error;
  ASSERT_TRUE(platform::WritePngFile(PathOf("out.png"), picture, error)) << error;
  RgbaImage back;
  ASSERT_TRUE(platform::DecodePngFile(PathOf("out.png"), back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, picture.pixels);
}

TEST_F(PngFileTest, UnreadableFilesFailWithTheirName) {
  std::ofstream(PathOf("empty.png"), std::ios::binary).close();
  for (const char* name : {"missing.png", "empty.png", ""}) {
    SCOPED_TRACE(name);
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(platform::DecodePngFile(PathOf(name), image, error));  // "" names the folder itself
    EXPECT_NE(error.find(PathOf(name)), std::string::npos) << error;
  }
}

RgbaImage Picture(int width, int height, std::uint8_t seed) {
  RgbaImage picture;
  picture.width = width;
  picture.height = height;
  // Values wrap at 256. Steps of 7 repeat only after 256 bytes, and seed shifts the start, so
  // pictures of different seeds differ from their first byte.
  for (int i = 0; i < width * height * 4; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(seed + i * 7));
  return picture;
}

// Prefetched or not, the shared cache gives what the decoder gives: the same picture, or the same
// error for a broken or missing file.
TEST_F(PngFileTest, SharedPicturesAreWhatTheDecoderGivesWithOrWithoutPrefetch) {
  std::string error;
  ASSERT_TRUE(platform::WritePngFile(PathOf("good.png"), Picture(5, 3, 1), error)) << error;
  // The signature is valid, so the decode gets past that check and fails on what follows.
  std::ofstream(PathOf("broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n but nothing after";
  for (const bool prefetch : {false, true}) {
    SCOPED_TRACE(prefetch ? "prefetched" : "decoded when asked for");
    const std::string prefix = prefetch ? "p-" : "d-";
    // Both rounds work on copies under their own names, so a picture cached in the first round
    // cannot answer for the prefetched one.
    for (const char* name : {"good.png", "broken.png"}) std::filesystem::copy_file(PathOf(name), PathOf((prefix + name).c_str()));
    const std::string names[] = {prefix + "good.png", prefix + "broken.png", prefix + "missing.png"};
    if (prefetch) {
      const std::string paths[] = {PathOf(names[0].c_str()), PathOf(names[1].c_str()), PathOf(names[2].c_str())};
      const char* files[] = {paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), nullptr};
      platform::PrefetchPngFiles(files);
    }
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      ArgbImage direct;
      std::string directError;
      const bool decodes = platform::DecodePngFile(PathOf(name.c_str()), direct, directError);
      std::string sharedError;
      const std::shared_ptr<const platform::CpuPicture> shared =
          platform::DecodePngFileShared(PathOf(name.c_str()), sharedError);
      ASSERT_EQ(shared != nullptr, decodes);
      if (decodes) {
        EXPECT_EQ(shared->Width(), direct.width);
        EXPECT_EQ(shared->Texels(), direct.texels);
        // Comparing the pointers shows that the second request got the same picture object, not an
        // equal one decoded again.
        EXPECT_EQ(platform::DecodePngFileShared(PathOf(name.c_str()), sharedError), shared) << "decoded once";
      } else {
        EXPECT_EQ(sharedError, directError);
      }
    }
  }
}

// A file that changes or goes after it was decoded, or while its prefetch runs, is taken as it is now.
TEST_F(PngFileTest, PicturesChangedOrGoneSinceTheirDecodeAreTakenAsTheyAreNow) {
  std::string error;
  const std::string changes = PathOf("changes.png");
  const std::string goes = PathOf("goes.png");
  const std::string early = PathOf("early.png");
  const RgbaImage before = Picture(2, 2, 10);
  for (const std::string& path : {changes, goes, early}) ASSERT_TRUE(platform::WritePngFile(path, before, error)) << error;
  const char* files[] = {changes.c_str(), goes.c_str(), early.c_str(), nullptr};
  platform::PrefetchPngFiles(files);
  // Asking for this one settles that it was decoded before the change. The other two are left to
  // the prefetch, which may still be running when their files change or go.
  const std::shared_ptr<const platform::CpuPicture> first = platform::DecodePngFileShared(changes, error);
  ASSERT_NE(first, nullptr) << error;
  ASSERT_EQ(first->Texels(), ArgbTexelsOf(before.pixels));

  const RgbaImage now = Picture(3, 1, 30);  // another size, so another file size whatever the clock
  for (const std::string& path : {changes, early}) ASSERT_TRUE(platform::WritePngFile(path, now, error)) << error;
  std::filesystem::remove(goes);
  for (const std::string& path : {changes, early}) {
    SCOPED_TRACE(path);
    const std::shared_ptr<const platform::CpuPicture> changed = platform::DecodePngFileShared(path, error);
    ASSERT_NE(changed, nullptr) << error;
    EXPECT_EQ(changed->Texels(), ArgbTexelsOf(now.pixels));
  }
  EXPECT_EQ(platform::DecodePngFileShared(goes, error), nullptr);
  EXPECT_NE(error.find(goes), std::string::npos) << error;
}

// A FIFO or a device named as a picture is refused at once, read directly or prefetched, and the
// good picture beside it still decodes; the refusal says what the file is.
TEST_F(PngFileTest, PicturesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  const ReleasedFifo fifo(PathOf("fifo.png"));
  ASSERT_TRUE(fifo.Made());
  // /dev/zero has no end, so a reader that waited for one would not return; the link also shows
  // that the file type is taken from the target, not the name.
  std::filesystem::create_symlink("/dev/zero", PathOf("zero.png"));
  std::string error;
  ASSERT_TRUE(platform::WritePngFile(PathOf("good.png"), Picture(2, 2, 5), error)) << error;
  const std::string paths[] = {fifo.Path(), PathOf("zero.png"), PathOf("good.png")};
  for (const bool prefetch : {false, true}) {
    SCOPED_TRACE(prefetch ? "prefetched" : "decoded when asked for");
    // A load that opened the FIFO for reading would wait for a writer, so the whole sequence runs
    // under a 10-second limit.
    const bool ended = fifo.EndsWithin(std::chrono::seconds(10), [&] {
      const char* files[] = {paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), nullptr};
      if (prefetch) platform::PrefetchPngFiles(files);
      for (const std::string& path : {paths[0], paths[1]}) {
        RgbaImage direct;
        std::string directError;
        EXPECT_FALSE(platform::DecodePngFile(path, direct, directError));
        // The path is the one asked for, so the symlink is named rather than /dev/zero.
        EXPECT_EQ(directError, path + ": not a regular file (a FIFO, socket or device is never read)");
        std::string sharedError;
        EXPECT_EQ(platform::DecodePngFileShared(path, sharedError), nullptr);
        EXPECT_EQ(sharedError, directError);
      }
      std::string goodError;
      EXPECT_NE(platform::DecodePngFileShared(paths[2], goodError), nullptr) << goodError;
    });
    EXPECT_TRUE(ended) << "a load waited on the FIFO";
  }
}

TEST_F(PngFileTest, WriterRefusesMalformedPicturesAndUnwritablePaths) {
  RgbaImage mismatched;
  mismatched.width = 2;
  mismatched.height = 2;
  // 2 x 2 pixels need 16 bytes; 15 is one short.
  mismatched.pixels.resize(15);
  RgbaImage good;
  good.width = 1;
  good.height = 1;
  good.pixels = {1, 2, 3, 4};
  std::string error;
  EXPECT_FALSE(platform::WritePngFile(PathOf("bad.png"), mismatched, error));
  EXPECT_FALSE(std::filesystem::exists(PathOf("bad.png")));
  EXPECT_FALSE(platform::WritePngFile(PathOf("no/such/folder.png"), good, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
