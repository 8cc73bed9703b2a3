#include "picture.h"

#include <algorithm>

bool IsAcceptablePictureSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::uint32_t ColorOfPixel(std::uint32_t bgra) {
    const std::uint32_t blue = bgra & 0xFF, green = (bgra >> 8) & 0xFF, red = (bgra >> 16) & 0xFF;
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

void DrawPictureInto(HDC dc, const Picture& picture, const RECT& target) {
    if (picture.empty())
        return;
    // Composite over white: GDI's blit would show transparent pixels as black.
    std::vector<std::uint32_t> opaque(picture.pixels);
    for (auto& pixel : opaque) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 255)
            continue;
        auto blend = [alpha](std::uint32_t channel) {
            return (channel * alpha + 255 * (255 - alpha)) / 255;
        };
        pixel = 0xFF000000u | (blend((pixel >> 16) & 0xFF) << 16) |
                (blend((pixel >> 8) & 0xFF) << 8) | blend(pixel & 0xFF);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int previousMode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, target.left, target.top, target.right - target.left,
                  target.bottom - target.top, 0, 0, picture.width, picture.height, opaque.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
}

Picture PictureFromBitmap(HBITMAP bitmap) {
    Picture picture;
    BITMAP description{};
    if (!bitmap || !GetObject(bitmap, sizeof(description), &description))
        return picture;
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
    const int lines = GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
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
