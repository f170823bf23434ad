/*
 * Saves RGBA8 images with libpng's row writer and loads them with its simplified reader. ReadPng
 * fetches the bytes and hands them to DecodePng, which checks the size before it allocates.
 * Failures come back as false or an empty image, with a message if the caller passed a string.
 */
#include "app/desktop/Png.h"

#include <png.h>

#include <cstdio>

#include "engine/core/Assets.h"
#include <memory>

namespace desktop {

namespace {
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write \"" + path + "\": " + why;
        return false;
    };
    // The encoder reads width * 4 bytes per row, so a 2 x 3 image must hold exactly 24; a shorter
    // buffer would be read past its end.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return fail("the image is empty");
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return fail("the file cannot be opened");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return fail("out of memory");
    }
    // libpng reports errors by jumping back here, so this stands before the first call that can
    // fail. Keep objects with destructors out of the code below, as the jump would skip them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return fail("the encoder failed (disk full?)");
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.Pixel(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The closer ignores fclose's result, so buffered data that cannot be written has to be
    // noticed here.
    if (std::fflush(f.get()) != 0) return fail("the data did not reach the disk");
    return true;
}

Image ReadPng(const std::string& path, std::string* error) {
    std::string bytes, why;
    // A full-screen capture at the largest side compresses far below this.
    if (!lb::ReadSmallFile(path, 64u << 20, bytes, why)) {
        if (error) *error = "cannot read \"" + path + "\": it " + why;
        return {};
    }
    return DecodePng(bytes, path, error);
}

Image DecodePng(std::string_view bytes, const std::string& path, std::string* error) {
    Image out;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        if (error) *error = "cannot read \"" + path + "\": " + img.message;
        return out;
    }
    // Both limits are needed: 8192 x 8192 passes the side test but has four times the allowed
    // pixels, while 8192 x 2048 just fits.
    if (img.width > kMaxPngSide || img.height > kMaxPngSide || uint64_t{img.width} * img.height > kMaxPngPixels) {
        if (error)
            *error = "cannot read \"" + path + "\": " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                     " pixels is larger than any image of the game";
        png_image_free(&img);
        return out;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on it; grey or palette files
    // are converted to four bytes per pixel.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        if (error) *error = "cannot decode \"" + path + "\": " + img.message;
        png_image_free(&img);
        return out;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba = std::move(pixels);
    return out;
}

}  // namespace desktop
