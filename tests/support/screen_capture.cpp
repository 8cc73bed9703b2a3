/*
 * Captures the whole screen and saves it as a PNG. CaptureScreen copies the screen with GDI into a
 * memory bitmap, reads it out as top-down 32-bit BGRA rows and forces every alpha byte to opaque.
 * EncodePng hands those rows to a WIC PNG encoder writing to the given path.
 * SaveScreenshotOfScreen starts COM on the calling thread for the encoder and undoes that only
 * when its own start succeeded; any failed step makes the result false.
 */
#include "screen_capture.h"

#include <vector>

#include <windows.h>

#include <wincodec.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bgra; // top-down rows
};

ScreenPixels CaptureScreen() {
    ScreenPixels pixels;
    pixels.width = GetSystemMetrics(SM_CXSCREEN);
    pixels.height = GetSystemMetrics(SM_CYSCREEN);
    // Four bytes per pixel: blue, green, red, then alpha.
    pixels.bgra.resize(static_cast<size_t>(pixels.width) * pixels.height * 4);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The screen is copied into the memory bitmap, which is then deselected, because GetDIBits
    // must not read a bitmap still selected into a device context.
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, previous);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    // A negative height asks GetDIBits for the rows top-down, as the PNG encoder expects them.
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(pixels.height), pixels.bgra.data(), &info,
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // The alpha byte that GDI leaves in each pixel carries no meaning, so each one is set to 0xFF;
    // otherwise the BGRA PNG could come out transparent.
    for (size_t i = 3; i < pixels.bgra.size(); i += 4)
        pixels.bgra[i] = 0xFF;
    return pixels;
}

std::wstring Wide(const std::string& text) {
    // One byte of ANSI text gives at most one wide character, so size plus one leaves room for the
    // terminator; the count returned includes that terminator, hence the minus one.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(),
                                                        static_cast<int>(wide.size()))) -
                1);
    return wide;
}

bool EncodePng(const ScreenPixels& pixels, const std::string& pngPath) {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))))
        return false;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromFilename(Wide(pngPath).c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(pixels.width), static_cast<UINT>(pixels.height))))
        return false;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    // SetPixelFormat may swap in the nearest format the encoder supports; anything other than BGRA
    // would misread the buffer, so that case fails.
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat32bppBGRA)
        return false;
    const UINT stride = static_cast<UINT>(pixels.width) * 4;
    if (FAILED(frame->WritePixels(static_cast<UINT>(pixels.height), stride,
                                  static_cast<UINT>(pixels.bgra.size()),
                                  const_cast<BYTE*>(pixels.bgra.data()))))
        return false;
    // The frame has to be committed before the encoder, which finishes the file.
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace

bool SaveScreenshotOfScreen(const std::string& pngPath) {
    // S_FALSE (COM already started in this mode) counts as success and must be balanced; if
    // another thread mode is already in place the call fails, nothing is undone, and the existing
    // apartment is used.
    const bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    const bool saved = EncodePng(CaptureScreen(), pngPath);
    if (comStarted)
        CoUninitialize();
    return saved;
}
