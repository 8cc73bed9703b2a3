// A picture in memory: what the clipboard, picture files, shapes and charts exchange.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi_handles.h"

// 32 bits a pixel, bytes blue, green, red, alpha (not premultiplied), rows top-down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Pictures beyond this are refused wherever one comes from outside (a file, the
// clipboard, a size asked through automation), so nobody can make the server allocate
// without bound.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;
bool IsAcceptablePictureSize(long long width, long long height);

// An opaque picture of one colour (0x00BBGGRR, as the object model gives colours).
Picture SolidPicture(int width, int height, std::uint32_t color);

// 0x00BBGGRR of the pixel, alpha dropped.
std::uint32_t ColorOfPixel(std::uint32_t bgra);

// A top-down 32 bpp DIB section of the given size and the address of its pixels.
UniqueBitmap CreatePictureSection(int width, int height, std::uint32_t** bits);

// Draws `draw(dc)` into a fresh white memory bitmap and gives the result as a
// picture; GDI leaves alpha undefined, so every pixel comes back opaque.
template <typename Draw> Picture DrawPicture(int width, int height, Draw draw);

// Draws the picture stretched into `target`; where it is transparent, what the target
// held shows through.
void DrawPictureInto(HDC dc, const Picture& picture, const RECT& target);

// Reads any bitmap handle as a picture (empty on failure).
Picture PictureFromBitmap(HBITMAP bitmap);

template <typename Draw> Picture DrawPicture(int width, int height, Draw draw) {
    Picture result;
    if (!IsAcceptablePictureSize(width, height))
        return result;
    std::uint32_t* bits = nullptr;
    UniqueBitmap section = CreatePictureSection(width, height, &bits);
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!section || !dc)
        return result;
    {
        ScopedSelection selected(dc.get(), section.get());
        RECT all{0, 0, width, height};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        draw(dc.get());
        GdiFlush();
    }
    result.width = width;
    result.height = height;
    result.pixels.assign(bits, bits + static_cast<size_t>(width) * height);
    for (auto& pixel : result.pixels)
        pixel |= 0xFF000000u;
    return result;
}
