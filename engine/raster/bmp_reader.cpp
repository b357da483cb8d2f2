/*
 * Turns the bytes of a BMP into a description of its pixels, and writes 24-bit BMP files. For a
 * whole file, bmp_file_bits locates the pixel bytes; bmp_parse checks the header, masks and
 * palette, then either points the image at the caller's bytes or expands RLE data into a buffer
 * the image owns. bmp_row and bmp_pixel16_to_rgb read from the parsed image, so the caller's bytes
 * must outlive an image that was not expanded. Parsing failures come back as a code with a message
 * in err.
 */
#include "engine/raster/bmp_reader.h"

#include "engine/raster/dib_codes.h"
#include "platform/files.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr i64 DIMENSION_MAX = 1000000;
constexpr i64 EXPANDED_MAX = i64{1} << 28;  // bytes an RLE image may expand to

// Built byte by byte, so the address needs no alignment and the host's byte order does not matter.
u32 le16(const u8* p) { return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8; }
u32 le32(const u8* p) { return le16(p) | le16(p + 2) << 16; }

// Returns the code it was given, so a check can report and leave in one statement. The attribute
// lets the compiler check the arguments against the format.
i32 fail(char* err, size_t cap, i32 code, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
i32 fail(char* err, size_t cap, i32 code, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(err, cap, fmt, ap);
  va_end(ap);
  return code;
}

// Pixels outside the image are dropped, because RLE runs and moves may pass its edges. With 4 bits
// the even x is the high half of the byte: x = 5 goes to the low half of byte 2.
inline void set_index(bmp_image* img, u8* buf, i64 x, i64 y, u32 v) {
  if (x < 0 || y < 0 || x >= img->width || y >= img->height) return;
  u8* row = buf + y * img->row_bytes;
  if (img->bits == 8) {
    row[x] = static_cast<u8>(v);
  } else {
    u8& b = row[x / 2];
    b = (x & 1) ? static_cast<u8>((b & 0xF0) | (v & 0x0F)) : static_cast<u8>((b & 0x0F) | (v & 0x0F) << 4);
  }
}

// Expands RLE8 or RLE4 data (bottom-up) into img->expanded. Every byte read
// is checked against the data's size.
i32 expand_rle(bmp_image* img, const u8* data, size_t size, char* err, size_t cap) {
  i64 bytes = img->row_bytes * img->height;
  if (bytes > EXPANDED_MAX) return fail(err, cap, DIB_ERR_MEMORY, "RLE image too large to expand");
  // Zeroed, so pixels that the data skips with a move or an early end of line keep index 0.
  img->expanded = static_cast<u8*>(std::calloc(1, static_cast<size_t>(bytes)));
  if (!img->expanded) return fail(err, cap, DIB_ERR_MEMORY, "Unable to allocate memory");
  bool rle4 = img->bits == 4;
  size_t pos = 0;
  i64 x = 0, y = 0;
  for (;;) {
    // Data that stops without an end-of-bitmap code is an error unless y has already reached the
    // height.
    if (pos + 2 > size) return fail(err, cap, DIB_ERR_BAD_BMP, "RLE data is truncated");
    u32 count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {  // a run of one value (RLE4: two alternating indices)
      // A run never wraps to the next row; x just grows past the edge. In RLE4, count 5 with value
      // 0x3A gives the indices 3, A, 3, A, 3.
      for (u32 i = 0; i < count; ++i, ++x)
        set_index(img, img->expanded, x, y, rle4 ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return DIB_OK;
    } else if (value == 2) {  // move right and up
      if (pos + 2 > size) return fail(err, cap, DIB_ERR_BAD_BMP, "RLE data is truncated");
      x += data[pos];
      y += data[pos + 1];
      pos += 2;
    } else {  // `value` literal indices, padded to a 16-bit boundary
      // Five RLE4 indices take 3 bytes and are padded to 4; three RLE8 indices take 3 and are also
      // padded to 4.
      size_t n = rle4 ? (value + 1) / 2 : value;
      size_t padded = (n + 1) & ~static_cast<size_t>(1);
      if (pos + padded > size) return fail(err, cap, DIB_ERR_BAD_BMP, "RLE data is truncated");
      for (u32 i = 0; i < value; ++i, ++x) {
        u32 b = data[pos + (rle4 ? i / 2 : i)];
        set_index(img, img->expanded, x, y, rle4 ? ((i & 1) ? b & 0x0F : b >> 4) : b);
      }
      pos += padded;
    }
    if (y >= img->height) return DIB_OK;  // nothing further can land in the image
  }
}

}  // namespace

i32 bmp_parse(const u8* dib, size_t dib_size, const u8* bits, size_t bits_size, bmp_image* img, char* err,
              size_t cap) {
  // Clearing first leaves expanded null, so bmp_release may follow any failure, and makes palette
  // entries absent from the data black.
  std::memset(img, 0, sizeof(*img));
  if (dib_size < 4) return fail(err, cap, DIB_ERR_BAD_BMP, "BMP header is truncated");
  u32 header = le32(dib);
  i64 width, height;
  u32 compression = 0, colours_used = 0;
  size_t entry_bytes;
  // The 12-byte header has unsigned 16-bit dimensions, 3-byte palette entries and no compression
  // field; the longer ones have signed 32-bit dimensions and 4-byte entries.
  if (header == 12) {
    if (dib_size < 12) return fail(err, cap, DIB_ERR_BAD_BMP, "BMP header is truncated");
    width = le16(dib + 4);
    height = le16(dib + 6);
    img->bits = static_cast<i32>(le16(dib + 10));
    entry_bytes = 3;
  } else if (header >= 40) {
    if (dib_size < header) return fail(err, cap, DIB_ERR_BAD_BMP, "BMP header is truncated");
    width = static_cast<i32>(le32(dib + 4));
    height = static_cast<i32>(le32(dib + 8));
    img->bits = static_cast<i32>(le16(dib + 14));
    compression = le32(dib + 16);
    img->x_ppm = static_cast<i32>(le32(dib + 24));
    img->y_ppm = static_cast<i32>(le32(dib + 28));
    if (img->x_ppm < 0 || img->y_ppm < 0) img->x_ppm = img->y_ppm = 0;
    colours_used = le32(dib + 32);
    entry_bytes = 4;
  } else {
    return fail(err, cap, DIB_ERR_UNSUPPORTED, "Unexpected BMP header size (%d)", static_cast<int>(header));
  }
  // A negative height marks rows stored from the top. It is held in 64 bits, so negating even the
  // lowest 32-bit value cannot overflow.
  if (height < 0) {
    img->top_down = true;
    height = -height;
  }
  if (width < 1 || width > DIMENSION_MAX || height < 1 || height > DIMENSION_MAX)
    return fail(err, cap, DIB_ERR_BAD_BMP, "Unreasonable image dimensions (%lldx%lld)", static_cast<long long>(width),
                static_cast<long long>(height));
  img->width = static_cast<i32>(width);
  img->height = static_cast<i32>(height);

  i32 b = img->bits;
  bool depth_ok = b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
  if (!depth_ok) return fail(err, cap, DIB_ERR_UNSUPPORTED, "Unsupported bit depth (%d)", static_cast<int>(b));
  bool scheme_ok = compression == 0 || (compression == 1 && b == 8) || (compression == 2 && b == 4) ||
                   (compression == 3 && (b == 16 || b == 32));
  if (!scheme_ok) return fail(err, cap, DIB_ERR_UNSUPPORTED, "Unsupported compression scheme");

  // Colour masks: inside the header from version 2 on, else right after it.
  size_t table = header;
  img->green_bits = 5;
  if (compression == 3) {
    // A 40-byte header has its masks at 40 and its colour table at 52. A 108-byte header also has
    // them at 40, but its table starts at 108.
    size_t at = header >= 52 ? 40 : header;
    if (header < 52) table += 12;
    if (dib_size < at + 12) return fail(err, cap, DIB_ERR_BAD_BMP, "BMP colour masks are truncated");
    u32 r = le32(dib + at), g = le32(dib + at + 4), bl = le32(dib + at + 8);
    // Only the two usual 16-bit layouts and the 32-bit one stored as B, G, R bytes are taken, so
    // green_bits is all that later code needs to decode a pixel.
    if (b == 16 && r == 0x7C00 && g == 0x03E0 && bl == 0x001F) img->green_bits = 5;
    else if (b == 16 && r == 0xF800 && g == 0x07E0 && bl == 0x001F) img->green_bits = 6;
    else if (!(b == 32 && r == 0xFF0000 && g == 0xFF00 && bl == 0xFF))
      return fail(err, cap, DIB_ERR_UNSUPPORTED, "Unsupported colour masks");
  }

  if (b <= 8) {
    u32 full = 1u << b;
    // A count of 0 means a full table, and a larger count is cut to what the palette can hold: 20
    // entries at 4 bits become 16.
    u32 n = colours_used == 0 || colours_used > full ? full : colours_used;
    if (table + n * entry_bytes > dib_size) return fail(err, cap, DIB_ERR_BAD_BMP, "BMP colour table is truncated");
    for (u32 i = 0; i < n; ++i) std::memcpy(img->palette[i], dib + table + i * entry_bytes, 3);
    // The full size is reported even for a shorter table, so every index a pixel can hold has an
    // entry.
    img->palette_size = static_cast<i32>(full);
    table += n * entry_bytes;
  } else if (colours_used <= 256 && table + colours_used * entry_bytes <= dib_size) {
    table += colours_used * entry_bytes;  // an optional table the writers do not use
  }

  // Where the pixels are, and how many bytes of them there are.
  if (!bits) {
    if (table > dib_size) return fail(err, cap, DIB_ERR_BAD_BMP, "BMP pixel data is missing");
    bits = dib + table;
    bits_size = dib_size - table;
  } else if (bits_size == 0) {
    if (bits < dib || bits > dib + dib_size) return fail(err, cap, DIB_ERR_BAD_BMP, "BMP pixel data size unknown");
    bits_size = static_cast<size_t>(dib + dib_size - bits);
  }
  if (bits >= dib && bits < dib + table)
    return fail(err, cap, DIB_ERR_BAD_BMP, "BMP pixel data overlaps its header");

  // Rows are padded to 4 bytes. Five pixels of 24 bits are 120 bits: (120 + 31) / 32 * 4 = 16
  // bytes. expand_rle needs this value set before it runs.
  img->row_bytes = (width * b + 31) / 32 * 4;
  if (compression == 1 || compression == 2) {
    // expand_rle stores its first row as the bottom one, which bmp_row undoes only for an image
    // that is not top-down.
    if (img->top_down) return fail(err, cap, DIB_ERR_BAD_BMP, "Top-down RLE image");
    i32 code = expand_rle(img, bits, bits_size, err, cap);
    if (code != DIB_OK) {
      bmp_release(img);
      return code;
    }
    img->pixels = img->expanded;
    return DIB_OK;
  }
  // RLE data skips this test since its length does not follow from the dimensions; expand_rle
  // checks it while reading.
  if (static_cast<u64>(img->row_bytes) * static_cast<u64>(height) > bits_size)
    return fail(err, cap, DIB_ERR_BAD_BMP, "BMP pixel data is truncated");
  img->pixels = bits;
  return DIB_OK;
}

void bmp_release(bmp_image* img) {
  std::free(img->expanded);
  img->expanded = nullptr;
}

const u8* bmp_row(const bmp_image& img, i32 row) {
  // In a bottom-up image of height 10, row 0 is stored row 9. The row is not checked and must lie
  // in 0 to height - 1.
  i64 stored = img.top_down ? row : img.height - 1 - row;
  return img.pixels + stored * img.row_bytes;
}

void bmp_pixel16_to_rgb(const bmp_image& img, u32 v, u8* rgb) {
  // The top bits of each channel are repeated in its low bits, so full intensity stays full: 31
  // gives 248 + 7 = 255, and 63 gives 252 + 3 = 255.
  u32 r, g, b = v & 31;
  if (img.green_bits == 6) {
    r = (v >> 11) & 31;
    g = (v >> 5) & 63;
    rgb[1] = static_cast<u8>(g * 4 + g / 16);
  } else {
    r = (v >> 10) & 31;
    g = (v >> 5) & 31;
    rgb[1] = static_cast<u8>(g * 8 + g / 4);
  }
  rgb[0] = static_cast<u8>(r * 8 + r / 4);
  rgb[2] = static_cast<u8>(b * 8 + b / 4);
}

i32 bmp_file_bits(const u8* file, size_t size, const u8** bits, char* err, size_t cap) {
  if (size < BMP_FILE_HEADER + 12 || file[0] != 'B' || file[1] != 'M')
    return fail(err, cap, DIB_ERR_BAD_BMP, "Not a BMP file");
  u32 offset = le32(file + 10);
  u32 header = le32(file + BMP_FILE_HEADER);
  // The pixels may not start inside either header. A header length beyond the file skips the last
  // test here; bmp_parse turns it down as truncated.
  if (offset > size || offset < BMP_FILE_HEADER + 12 || (header <= size && offset < BMP_FILE_HEADER + header))
    return fail(err, cap, DIB_ERR_BAD_BMP, "BMP pixel offset %u is out of place", static_cast<unsigned>(offset));
  *bits = file + offset;
  return DIB_OK;
}

i32 write_bmp24(const char* name, const u8* pixels, i32 width, i32 height, i32 row_pixels) {
  if (width < 1 || height < 1 || width > DIMENSION_MAX || height > DIMENSION_MAX) return -1;
  // Rounded up to 4 bytes: a width of 5 gives 15 bytes of pixels in a row of 16.
  u32 row_bytes = (static_cast<u32>(width) * 3 + 3) & ~3u;
  u8 header[54] = {'B', 'M'};
  auto put32 = [&](int at, u32 v) {
    for (int k = 0; k < 4; ++k) header[at + k] = static_cast<u8>(v >> (8 * k));
  };
  put32(2, 54 + row_bytes * static_cast<u32>(height));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<u32>(width));
  put32(22, static_cast<u32>(height));
  header[26] = 1;
  header[28] = 24;
  // Zeroed once; the copies below touch only the pixel bytes, so the padding at the end of each
  // row stays zero.
  u8* row = static_cast<u8*>(std::calloc(1, row_bytes));
  file_replace rep;
  // The buffer is tested first, so when it is missing no replacement has been begun that would
  // need an abort.
  if (!row || file_replace_begin(&rep, name) != 0) {
    std::free(row);
    return -1;
  }
  bool ok = file_write(rep.fd, header, sizeof(header)) == 0;
  // The positive height in the header means bottom-up, so the last row goes out first.
  for (i32 y = height - 1; ok && y >= 0; --y) {
    std::memcpy(row, pixels + static_cast<i64>(y) * row_pixels * 3, static_cast<size_t>(width) * 3);
    ok = file_write(rep.fd, row, row_bytes) == 0;
  }
  std::free(row);
  // A failed write ends in an abort; only a completely written file reaches the commit.
  if (!ok) {
    file_replace_abort(&rep);
    return -1;
  }
  return file_replace_commit(&rep) == 0 ? 0 : -1;
}
