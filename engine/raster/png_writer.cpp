// DIB to PNG through libpng's write interface. The converter checks every
// size it reads from the DIB against the bytes it was given: the header, the
// colour table, the rows of an uncompressed image and every run of an RLE
// image.
#include "engine/raster/png_writer.h"

#include "engine/raster/bmp_reader.h"
#include "platform/files.h"
#include "platform/window_services.h"

#include <png.h>

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char VERSION_TEXT[] = "3.0.1";

constexpr char CODE_TEXTS[10][40] = {
    "success",
    "Unknown error",
    "Incompatible library version",
    "Unable to allocate memory",
    "Invalid or unsupported image",
    "libpng reported an error",
    "Invalid BMP image",
    "Invalid PNG image",
    "Unable to read file",
    "Unable to write file",
};

i32 fail(dib_to_png* obj, i32 code, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
i32 fail(dib_to_png* obj, i32 code, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(obj->error_text, sizeof(obj->error_text), fmt, ap);
  va_end(ap);
  return code;
}

// The libpng side of one run; lives on the heap so that nothing the error
// jump needs is a register-held local.
struct png_run {
  dib_to_png* obj;
  int fd;
  i32 write_failed;
  i32 code;
};

void on_png_error(png_structp png, png_const_charp msg) {
  auto* run = static_cast<png_run*>(png_get_error_ptr(png));
  std::snprintf(run->obj->error_text, 100, "[libpng] %s", msg ? msg : "");
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void on_png_write(png_structp png, png_bytep data, png_size_t n) {
  auto* run = static_cast<png_run*>(png_get_io_ptr(png));
  if (file_write(run->fd, data, n) != 0) {
    run->write_failed = 1;
    png_error(png, "write failed");
  }
}

void on_png_flush(png_structp) {}

// Fills one output row (top row first) from the DIB rows.
void fill_row(const bmp_image& img, i32 out_row, u8* row) {
  const u8* src = bmp_row(img, out_row);
  if (img.bits <= 8) {
    std::memcpy(row, src, static_cast<size_t>((static_cast<i64>(img.width) * img.bits + 7) / 8));
  } else if (img.bits == 24) {
    std::memcpy(row, src, static_cast<size_t>(img.width) * 3);  // B, G, R; libpng swaps
  } else if (img.bits == 32) {
    for (i32 x = 0; x < img.width; ++x) std::memcpy(row + x * 3, src + x * 4, 3);
  } else {
    for (i32 x = 0; x < img.width; ++x) bmp_pixel16_to_rgb(img, src[x * 2] | src[x * 2 + 1] << 8, row + x * 3);
  }
}

i32 write_png(dib_to_png* obj, const bmp_image& img) {
  file_replace rep;
  if (file_replace_begin(&rep, obj->output_name) != 0)
    return fail(obj, DIB_ERR_WRITE, "Unable to open %s for writing", obj->output_name);

  auto* run = static_cast<png_run*>(std::calloc(1, sizeof(png_run)));
  u8* row = static_cast<u8*>(std::malloc(static_cast<size_t>(img.width) * 4 + 16));
  png_structp png = nullptr;
  png_infop info = nullptr;
  if (run && row) {
    run->obj = obj;
    run->fd = rep.fd;
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, run, on_png_error, on_png_warning);
    if (png) info = png_create_info_struct(png);
  }
  if (!info) {
    i32 code = (run && row && !png) ? DIB_ERR_VERSION : DIB_ERR_MEMORY;
    if (png) png_destroy_write_struct(&png, nullptr);
    std::free(row);
    std::free(run);
    file_replace_abort(&rep);
    return fail(obj, code, "%s", CODE_TEXTS[code]);
  }

  run->code = DIB_OK;
  if (setjmp(png_jmpbuf(png))) {
    run->code = run->write_failed ? DIB_ERR_WRITE : DIB_ERR_LIBPNG;
  } else {
    png_set_write_fn(png, run, on_png_write, on_png_flush);
    if (img.bits <= 8) {
      png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height),
                   img.bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
      png_color palette[256];
      for (i32 i = 0; i < img.palette_size; ++i) {
        palette[i].red = img.palette[i][2];
        palette[i].green = img.palette[i][1];
        palette[i].blue = img.palette[i][0];
      }
      png_set_PLTE(png, info, palette, img.palette_size);
    } else {
      png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                   PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      if (img.bits == 16) {
        png_color_8 sig{};
        sig.red = 5;
        sig.green = img.green_bits;
        sig.blue = 5;
        png_set_sBIT(png, info, &sig);
      }
    }
    if (obj->gamma_flag) png_set_gAMA(png, info, obj->file_gamma);
    if (img.x_ppm > 0 && img.y_ppm > 0)
      png_set_pHYs(png, info, static_cast<png_uint_32>(img.x_ppm), static_cast<png_uint_32>(img.y_ppm),
                   PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (img.bits == 24 || img.bits == 32) png_set_bgr(png);
    for (i32 y = 0; y < img.height; ++y) {
      fill_row(img, y, row);
      png_write_row(png, row);
    }
    png_write_end(png, info);
  }
  png_destroy_write_struct(&png, &info);
  i32 code = run->code;
  std::free(row);
  std::free(run);
  if (code != DIB_OK) {
    file_replace_abort(&rep);
    if (code == DIB_ERR_WRITE) return fail(obj, code, "Unable to write %s", obj->output_name);
    return code;  // the error handler wrote the text
  }
  if (file_replace_commit(&rep) != 0) return fail(obj, DIB_ERR_WRITE, "Unable to write %s", obj->output_name);
  return DIB_OK;
}

}  // namespace

dib_to_png* dib_to_png_create(i32 kind, i32 version) {
  if (kind != DIB_KIND_TO_PNG && kind != DIB_KIND_FROM_PNG) return nullptr;
  if (version != DIB_TO_PNG_VERSION) return nullptr;
  auto* obj = static_cast<dib_to_png*>(std::calloc(1, sizeof(dib_to_png)));
  if (!obj) return nullptr;
  obj->kind = kind;
  obj->gamma_flag = 1;
  obj->file_gamma = 0.45455;
  return obj;
}

i32 dib_to_png_set_input(dib_to_png* obj, const void* header, size_t size, const void* bits, size_t bits_size) {
  if (!obj || obj->kind != DIB_KIND_TO_PNG) return 0;
  obj->dib = static_cast<const u8*>(header);
  obj->dib_size = size;
  obj->bits = static_cast<const u8*>(bits);
  obj->bits_size = bits_size;
  return 1;
}

i32 dib_to_png_set_output(dib_to_png* obj, const char* file_name) {
  if (!obj || !file_name) return 0;
  size_t n = std::strlen(file_name) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (!copy) return 0;
  std::memcpy(copy, file_name, n);
  std::free(obj->output_name);
  obj->output_name = copy;
  return 1;
}

void dib_to_png_set_gamma(dib_to_png* obj, i32 flag, double file_gamma) {
  if (!obj) return;
  obj->gamma_flag = flag;
  obj->file_gamma = file_gamma;
}

i32 dib_to_png_run(dib_to_png* obj) {
  if (!obj) return DIB_ERR_UNKNOWN;
  obj->error_text[0] = 0;
  if (!obj->output_name) return fail(obj, DIB_ERR_UNKNOWN, "Output filename not set");
  if (!obj->dib || obj->kind != DIB_KIND_TO_PNG) return fail(obj, DIB_ERR_UNKNOWN, "Input DIB not set");

  bmp_image img;
  i32 code = bmp_parse(obj->dib, obj->dib_size, obj->bits, obj->bits_size, &img, obj->error_text,
                       sizeof(obj->error_text));
  if (code == DIB_OK) code = write_png(obj, img);
  bmp_release(&img);
  if (code != DIB_OK && !obj->error_text[0]) fail(obj, code, "%s", CODE_TEXTS[code]);
  return code;
}

const char* dib_to_png_error_text(const dib_to_png* obj) { return obj ? obj->error_text : ""; }

i32 dib_to_png_destroy(dib_to_png* obj) {
  if (!obj) return 0;
  std::free(obj->output_name);
  std::free(obj);
  return 1;
}

const char* dib_to_png_version_text() { return VERSION_TEXT; }
i32 dib_to_png_version() { return DIB_TO_PNG_VERSION; }

i32 read_whole_file(const char* name, u8** out, size_t* size) {
  *out = nullptr;
  *size = 0;
  int fd = file_open_read(name);
  if (fd < 0) return 1;
  i64 n = file_size(fd);
  u8* buf = n > 0 ? static_cast<u8*>(std::malloc(static_cast<size_t>(n))) : nullptr;
  if (!buf || file_read(fd, buf, static_cast<size_t>(n)) != 0) {
    std::free(buf);
    file_close(fd);
    return 1;
  }
  file_close(fd);
  *out = buf;
  *size = static_cast<size_t>(n);
  return 0;
}

i32 bmp_file_to_png(const char* bmp_name, const char* png_name) {
  u8* file;
  size_t size;
  if (read_whole_file(bmp_name, &file, &size) != 0) {
    log_msg("can't read BMP from file\n", LOG_FAULT);
    return 1;
  }
  const u8* bits = nullptr;
  char why[sizeof(dib_to_png::error_text)];
  i32 code = bmp_file_bits(file, size, &bits, why, sizeof(why));
  if (code == DIB_OK) {
    dib_to_png* obj = dib_to_png_create(DIB_KIND_TO_PNG, DIB_TO_PNG_VERSION);
    if (!obj || !dib_to_png_set_output(obj, png_name)) {
      code = DIB_ERR_MEMORY;
      std::snprintf(why, sizeof(why), "%s", CODE_TEXTS[code]);
    } else {
      dib_to_png_set_input(obj, file + BMP_FILE_HEADER, size - BMP_FILE_HEADER, bits, 0);
      dib_to_png_set_gamma(obj, 1, 0.45455);
      code = dib_to_png_run(obj);
      std::snprintf(why, sizeof(why), "%s", dib_to_png_error_text(obj));
    }
    dib_to_png_destroy(obj);
  }
  std::free(file);
  if (code != DIB_OK) {
    log_printf(LOG_FAULT, "Error: %s (%d)\n", why, static_cast<int>(code));
    return 1;
  }
  return 0;
}

i32 save_picture_png(const char* png_name, const u8* pixels, i32 width, i32 height, i32 row_pixels) {
  char bmp_name[4096];
  if (std::snprintf(bmp_name, sizeof(bmp_name), "%s.bmp", png_name) >= static_cast<int>(sizeof(bmp_name))) return 1;
  if (write_bmp24(bmp_name, pixels, width, height, row_pixels) != 0) {
    log_printf(LOG_FAULT, "save_picture_png:can't write %s\n", bmp_name);
    return 1;
  }
  i32 failed = bmp_file_to_png(bmp_name, png_name);
  file_remove(bmp_name);
  return failed;
}
