/*
 * Moves pictures between their stored form and GDI. Pixels are 32-bit values kept top-down, with
 * blue in the low byte, red in bits 16 to 23 and alpha in the top byte. Sizes pass
 * IsAcceptablePictureSize before any memory is taken. DrawPictureInto paints fully opaque pictures
 * with StretchDIBits and sends any with transparency through a premultiplied AlphaBlend.
 * PictureFromBitmap reads a bitmap handle back as opaque pixels.
 */
#include "picture.h"

#include <algorithm>

bool IsAcceptablePictureSize(long long width, long long height) {
    // The long long parameters keep width * height from overflowing; a zero or negative side
    // fails.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::uint32_t ColorOfPixel(std::uint32_t bgra) {
    const std::uint32_t blue = bgra & 0xFF, green = (bgra >> 8) & 0xFF, red = (bgra >> 16) & 0xFF;
    // Swaps red and blue and drops alpha, giving the red-in-low-byte layout of a GDI COLORREF:
    // 0xFF102030 becomes 0x302010.
    return red | (green << 8) | (blue << 16);
}

Picture SolidPicture(int width, int height, std::uint32_t color) {
    Picture picture;
    if (!IsAcceptablePictureSize(width, height))
        return picture;
    const std::uint32_t red = color & 0xFF, green = (color >> 8) & 0xFF,
                        blue = (color >> 16) & 0xFF;
    picture.width = width;
    picture.height = height;
    // The reverse swap, always opaque: color 0x0000FF, pure red, fills with 0xFFFF0000.
    picture.pixels.assign(static_cast<size_t>(width) * height,
                          0xFF000000u | (red << 16) | (green << 8) | blue);
    return picture;
}

UniqueBitmap CreatePictureSection(int width, int height, std::uint32_t** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as Picture keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    UniqueBitmap section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
    *bits = section ? static_cast<std::uint32_t*>(memory) : nullptr;
    return section;
}

namespace {

// Transparent parts let what lies below show: the picture goes over the target through
// AlphaBlend, which wants premultiplied pixels in a selected bitmap.
void BlendPictureInto(HDC dc, const Picture& picture, const RECT& target) {
    std::uint32_t* bits = nullptr;
    UniqueBitmap section = CreatePictureSection(picture.width, picture.height, &bits);
    UniqueMemoryDc source(CreateCompatibleDC(dc));
    if (!section || !source)
        return;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t pixel = picture.pixels[i], alpha = pixel >> 24;
        // Integer premultiplication: white at alpha 128 becomes 128 in each channel.
        auto premultiply = [alpha](std::uint32_t channel) { return channel * alpha / 255; };
        bits[i] = (alpha << 24) | (premultiply((pixel >> 16) & 0xFF) << 16) |
                  (premultiply((pixel >> 8) & 0xFF) << 8) | premultiply(pixel & 0xFF);
    }
    // Declared after section and source, so it is destroyed before them; AlphaBlend reads from the
    // bitmap selected into source.
    ScopedSelection selected(source.get(), section.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               source.get(), 0, 0, picture.width, picture.height, blend);
}

} // namespace

void DrawPictureInto(HDC dc, const Picture& picture, const RECT& target) {
    if (picture.empty())
        return;
    // A single pixel below full alpha sends the whole picture through BlendPictureInto.
    const bool opaque = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                    [](std::uint32_t pixel) { return (pixel >> 24) == 255; });
    if (!opaque) {
        BlendPictureInto(dc, picture, target);
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int previousMode = SetStretchBltMode(dc, HALFTONE);
    // HALFTONE stretching needs the brush origin set after the mode changes, or the halftone
    // pattern can come out misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, target.left, target.top, target.right - target.left,
                  target.bottom - target.top, 0, 0, picture.width, picture.height,
                  picture.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // The previous mode is put back; the brush origin stays at 0,0.
    SetStretchBltMode(dc, previousMode);
}

Picture PictureFromBitmap(HBITMAP bitmap) {
    Picture picture;
    BITMAP description{};
    if (!bitmap || !GetObject(bitmap, sizeof(description), &description))
        return picture;
    // std::abs takes the row count whichever sign the bitmap's height carries.
    const int width = description.bmWidth, height = std::abs(description.bmHeight);
    if (!IsAcceptablePictureSize(width, height))
        return picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    // GetDIBits converts the bitmap into the 32-bit top-down form that info asks for, using the
    // screen's device context.
    const int lines = GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read counts as failure and yields an empty picture.
    if (lines != height)
        return picture;
    // A bitmap handle carries no alpha the clipboard's readers agree on.
    for (auto& pixel : pixels)
        pixel |= 0xFF000000u;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return picture;
}
