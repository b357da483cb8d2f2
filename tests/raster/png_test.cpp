/*
 * Tests conversion of BMP files to PNG and JPEG with real files in a temporary folder made for
 * each test. Inputs are built byte by byte with bmp_file or written by write_bmp24, then converted
 * by path, and the PNG is decoded again so that its pixels can be compared. Failures are judged by
 * return code, by the messages that the recording services captured, and by which files remain in
 * the folder.
 */
#include "engine/raster/bmp_reader.h"
#include "engine/raster/jpeg_writer.h"
#include "engine/raster/png_writer.h"
#include "platform/files.h"
#include "tests/support/png_reader.h"
#include "tests/support/recording_services.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Stores the low 16 bits of v, low byte first as BMP fields need. The vector must already reach at
// + 1, since nothing here grows it.
void put16(std::vector<u8>& b, size_t at, u32 v) {
  b[at] = static_cast<u8>(v);
  b[at + 1] = static_cast<u8>(v >> 8);
}
void put32(std::vector<u8>& b, size_t at, u32 v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// A BMP file: file header, an information header of `header` bytes, a colour
// table and the pixel bytes.
std::vector<u8> bmp_file(u32 header, i32 width, i32 height, u16 bits, u32 compression,
                         const std::vector<u8>& table, const std::vector<u8>& pixels) {
  // The depth field ends at byte 30, so `header` must be at least 16 for the writes below to fit.
  std::vector<u8> f(14 + header + table.size(), 0);
  f[0] = 'B', f[1] = 'M';
  // The pixels are not appended yet, so the current size is their offset: 14 + 40 + 1024 = 1078
  // with a 40-byte header and 256 colours.
  put32(f, 10, static_cast<u32>(f.size()));
  put32(f, 14, header);
  put32(f, 18, static_cast<u32>(width));
  put32(f, 22, static_cast<u32>(height));
  put16(f, 26, 1);
  put16(f, 28, bits);
  if (header >= 40) put32(f, 30, compression);
  std::copy(table.begin(), table.end(), f.begin() + 14 + header);
  f.insert(f.end(), pixels.begin(), pixels.end());
  // The total size can be stored only after the pixels are in.
  put32(f, 2, static_cast<u32>(f.size()));
  return f;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    install_recording_services();
    // mkdtemp replaces the X's in place, so this must be a writable array and not a literal.
    char d[] = "/tmp/kemra_pngXXXXXX";
    ASSERT_NE(mkdtemp(d), nullptr);
    dir = d;
  }
  void TearDown() override {
    std::string cmd = "rm -rf " + dir;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    uninstall_recording_services();
  }
  std::string path(const char* name) const { return dir + "/" + name; }
  // A failed ASSERT here returns from write alone; the calling test goes on.
  void write(const char* name, const std::vector<u8>& bytes) const {
    ASSERT_EQ(file_write_whole(path(name).c_str(), bytes.data(), bytes.size()), 0);
  }
  // Files in the folder, to see that nothing was left behind.
  int files() const {
    std::string cmd = "ls -A " + dir + " | wc -l";
    FILE* p = popen(cmd.c_str(), "r");
    // -1 stands for a failed count, so it can't match an expected number of files.
    int n = -1;
    if (p && std::fscanf(p, "%d", &n) != 1) n = -1;
    if (p) pclose(p);
    return n;
  }
  std::string dir;
};

}  // namespace

TEST_F(Pictures, BmpToPngRoundTripKeepsEveryPixel) {
  // BMP rows are padded to four bytes, and these widths each need one pad byte: rows of 111, 1515
  // and 3 bytes.
  for (auto [w, h] : {std::pair{37, 23}, std::pair{505, 505}, std::pair{1, 1}}) {
    std::vector<u8> bgr(static_cast<size_t>(w) * h * 3);
    std::mt19937 rng(static_cast<u32>(w));
    for (auto& b : bgr) b = static_cast<u8>(rng());
    ASSERT_EQ(write_bmp24(path("a.bmp").c_str(), bgr.data(), w, h, w), 0);
    ASSERT_EQ(bmp_file_to_png(path("a.bmp").c_str(), path("a.png").c_str()), 0);
    png_read r = read_png(path("a.png"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.width, static_cast<u32>(w));
    EXPECT_EQ(r.height, static_cast<u32>(h));
    EXPECT_EQ(r.bit_depth, 8);
    EXPECT_EQ(r.colour_type, PNG_COLOR_TYPE_RGB);
    EXPECT_NEAR(r.gamma, 0.45455, 1e-5);
    // The source is blue first and the PNG red first, so bytes 0 and 2 of a pixel trade places.
    // The failure message gives the pixel index.
    for (size_t i = 0; i < bgr.size(); i += 3)
      ASSERT_TRUE(r.rgb[i] == bgr[i + 2] && r.rgb[i + 1] == bgr[i + 1] && r.rgb[i + 2] == bgr[i]) << i / 3;
  }
  EXPECT_EQ(files(), 2);  // the BMP and the PNG, no scratch files
}

TEST_F(Pictures, HeaderChecks) {
  std::vector<u8> px(4 * 2 * 3, 0x40);  // 2 x 2, 24-bit, rows of 8 bytes
  // Two rows of 8 bytes. The 2 x 3 case needs 24, so these 16 make it truncated.
  px.resize(16);
  struct {
    const char* what;
    std::vector<u8> file;
    i32 code;
    const char* message;
  } cases[] = {
      {"64-byte header", bmp_file(64, 2, 2, 24, 0, {}, px), DIB_OK, ""},
      {"20-byte header", bmp_file(20, 2, 2, 24, 0, {}, px), DIB_ERR_UNSUPPORTED, "Unexpected BMP header size (20)"},
      {"too wide", bmp_file(40, 2000000, 1, 24, 0, {}, px), DIB_ERR_BAD_BMP,
       "Unreasonable image dimensions (2000000x1)"},
      {"no width", bmp_file(40, 0, 2, 24, 0, {}, px), DIB_ERR_BAD_BMP, "Unreasonable image dimensions (0x2)"},
      {"depth 2", bmp_file(40, 2, 2, 2, 0, {}, px), DIB_ERR_UNSUPPORTED, "Unsupported bit depth (2)"},
      {"RLE8 at 24 bits", bmp_file(40, 2, 2, 24, 1, {}, px), DIB_ERR_UNSUPPORTED, "Unsupported compression scheme"},
      {"rows missing", bmp_file(40, 2, 3, 24, 0, {}, px), DIB_ERR_BAD_BMP, "BMP pixel data is truncated"},
      {"colour table missing", bmp_file(40, 2, 2, 8, 0, {}, {}), DIB_ERR_BAD_BMP, "BMP colour table is truncated"},
  };
  for (const auto& c : cases) {
    bmp_image img;
    char err[200] = "";
    const u8* bits = nullptr;
    // Even the cases with a bad header must pass this step; the expected error has to come from
    // bmp_parse.
    ASSERT_EQ(bmp_file_bits(c.file.data(), c.file.size(), &bits, err, sizeof(err)), DIB_OK) << c.what;
    i32 code = bmp_parse(c.file.data() + 14, c.file.size() - 14, bits, 0, &img, err, sizeof(err));
    // Released whether or not the parse succeeded, so a failed parse must also leave img fit for
    // release.
    bmp_release(&img);
    EXPECT_EQ(code, c.code) << c.what;
    if (code != DIB_OK) {
      EXPECT_STREQ(err, c.message) << c.what;
    }
  }
}

TEST_F(Pictures, BadFilesFailAndLeaveNoPicture) {
  std::vector<u8> good = bmp_file(40, 2, 2, 24, 0, {}, std::vector<u8>(16, 0x80));
  std::vector<u8> bad_offset = good;
  // Far past the end of a 70-byte file.
  put32(bad_offset, 10, 5000);
  std::vector<u8> short_rows = good;
  // Cuts the last stored row's two pad bytes and one colour byte.
  short_rows.resize(short_rows.size() - 3);
  // RLE8: a run that asks for an absolute block longer than the data.
  std::vector<u8> table(256 * 4, 0);
  std::vector<u8> rle = bmp_file(40, 4, 2, 8, 1, table, {0, 9, 1, 2});
  for (const auto& f : {bad_offset, short_rows, rle, std::vector<u8>{'B', 'M', 0}}) {
    write("b.bmp", f);
    // An existing target shows that a failed conversion doesn't replace or empty it.
    write("b.png", {'o', 'l', 'd'});
    // Without this, messages from the previous bad file would add to the count of one.
    clear_recorded_calls();
    EXPECT_EQ(bmp_file_to_png(path("b.bmp").c_str(), path("b.png").c_str()), 1);
    EXPECT_EQ(logged_with_style(3).size(), 1u);
    u8 old[8];
    EXPECT_EQ(file_read_whole(path("b.png").c_str(), old, sizeof(old)), 3);  // the old picture is whole
  }
  EXPECT_EQ(files(), 2);
  EXPECT_EQ(bmp_file_to_png(path("none.bmp").c_str(), path("c.png").c_str()), 1);
  EXPECT_TRUE(logged("can't read BMP from file\n"));
  write("g.bmp", good);
  // The input is good here, so the failure comes from the output folder that doesn't exist.
  EXPECT_EQ(bmp_file_to_png(path("g.bmp").c_str(), path("no/such/dir.png").c_str()), 1);
  EXPECT_TRUE(logged("(9)"));
}

TEST_F(Pictures, PaletteSixteenBitAndRleImages) {
  // 16-bit 5-5-5: 0x7FFF is white, 0x7C00 full red.
  std::vector<u8> px16 = {0xFF, 0x7F, 0x00, 0x7C};
  write("s.bmp", bmp_file(40, 2, 1, 16, 0, {}, px16));
  ASSERT_EQ(bmp_file_to_png(path("s.bmp").c_str(), path("s.png").c_str()), 0);
  png_read r = read_png(path("s.png"));
  ASSERT_TRUE(r.ok);
  // The five-bit maximum 31 must widen to 255; a plain shift by three would give 248.
  EXPECT_EQ(r.rgb, (std::vector<u8>{255, 255, 255, 255, 0, 0}));

  // RLE8, 4 x 2, bottom-up: bottom row a run of three 1s then a literal 2;
  // top row a delta-free run of four 0s.
  std::vector<u8> table(256 * 4, 0);
  // Table entries are four bytes in the order blue, green, red, unused, so index 1 starts at 4 and
  // its red is at 6.
  table[4 + 2] = 200;  // index 1: red 200
  table[8 + 1] = 100;  // index 2: green 100
  // Pairs are count and index: (3,1), (1,2), then (0,0) ends the row, (4,0) fills the next and
  // (0,1) ends the picture.
  std::vector<u8> data = {3, 1, 1, 2, 0, 0, 4, 0, 0, 1};
  write("r.bmp", bmp_file(40, 4, 2, 8, 1, table, data));
  ASSERT_EQ(bmp_file_to_png(path("r.bmp").c_str(), path("r.png").c_str()), 0);
  r = read_png(path("r.png"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.colour_type, PNG_COLOR_TYPE_PALETTE);
  // The decoded rows run top-down, so the row stored second comes first.
  std::vector<u8> want = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          200, 0, 0, 200, 0, 0, 200, 0, 0, 0, 100, 0};
  EXPECT_EQ(r.rgb, want);
}

TEST_F(Pictures, ConverterObject) {
  EXPECT_EQ(dib_to_png_create(3, DIB_TO_PNG_VERSION), nullptr);
  EXPECT_EQ(dib_to_png_create(1, 20000), nullptr);
  EXPECT_STREQ(dib_to_png_version_text(), "3.0.1");
  dib_to_png* obj = dib_to_png_create(1, dib_to_png_version());
  ASSERT_NE(obj, nullptr);
  // With neither path nor picture set, the output is reported first; once it is set, the same
  // object reports the missing input.
  EXPECT_EQ(dib_to_png_run(obj), DIB_ERR_UNKNOWN);
  EXPECT_STREQ(dib_to_png_error_text(obj), "Output filename not set");
  EXPECT_EQ(dib_to_png_set_output(obj, path("x.png").c_str()), 1);
  EXPECT_EQ(dib_to_png_run(obj), DIB_ERR_UNKNOWN);
  EXPECT_STREQ(dib_to_png_error_text(obj), "Input DIB not set");
  EXPECT_EQ(dib_to_png_destroy(obj), 1);
  EXPECT_EQ(dib_to_png_destroy(nullptr), 0);
}

TEST_F(Pictures, JpegWriter) {
  std::vector<u8> bgr(16 * 8 * 3, 0x7F);
  ASSERT_EQ(write_bmp24(path("j.bmp").c_str(), bgr.data(), 16, 8, 16), 0);
  EXPECT_EQ(bmp_to_jpeg(path("j.bmp").c_str(), path("j.jpg").c_str(), 90), 0);
  u8 head[4];
  FILE* fp = std::fopen(path("j.jpg").c_str(), "rb");
  ASSERT_NE(fp, nullptr);
  ASSERT_EQ(std::fread(head, 1, 2, fp), 2u);
  std::fclose(fp);
  // FF D8 is the marker that starts a JPEG stream.
  EXPECT_EQ(head[0], 0xFF);
  EXPECT_EQ(head[1], 0xD8);
  write("bad.bmp", {'B', 'M', 1, 2, 3});
  EXPECT_EQ(bmp_to_jpeg(path("bad.bmp").c_str(), path("bad.jpg").c_str(), 90), -1);
  EXPECT_FALSE(file_exists(path("bad.jpg").c_str()));
  // The two BMP files and the one good JPEG.
  EXPECT_EQ(files(), 3);
}
