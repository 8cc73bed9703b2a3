/*
 * Moves pictures between the program and the system clipboard. Writing offers two forms: a packed
 * top-to-bottom-reversed DIB built by hand, and a screen-compatible bitmap. Reading prefers the
 * DIB, which is parsed directly with size checks, and falls back to CF_BITMAP through GDI. Opening
 * retries briefly, and writing needs a window owner, so callers without one borrow a hidden
 * message-only window made once per thread. Global memory, locks and the clipboard are each held
 * by small owners that release them on every return path.
 */
#include "clipboard_picture.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// Another program may hold the clipboard for a moment; give it a few tries.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND owner) {
        // Up to 20 tries 10 ms apart, so a busy clipboard is waited on for about 200 ms before
        // giving up.
        for (int attempt = 0; attempt < 20 && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_)
                Sleep(10);
        }
    }
    ~OpenedClipboard() {
        if (open_)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return open_; }

  private:
    bool open_ = false;
};

// Frees a global block that is still ours. Once the clipboard accepts a block, release() keeps
// this from running.
struct GlobalDeleter {
    void operator()(void* memory) const {
        if (memory)
            GlobalFree(memory);
    }
};
using UniqueGlobal = std::unique_ptr<void, GlobalDeleter>;

class LockedGlobal {
  public:
    // The destructor unlocks only when GlobalLock succeeded, so a failed lock shows as a null
    // Data() and is never unlocked.
    explicit LockedGlobal(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    ~LockedGlobal() {
        if (data_)
            GlobalUnlock(memory_);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    void* Data() const { return data_; }

  private:
    HGLOBAL memory_;
    void* data_;
};

// A packed bottom-up 32 bpp DIB, the form every reader of CF_DIB knows.
UniqueGlobal PackedDib(const Picture& picture) {
    // Four bytes per pixel makes every row a multiple of 4 bytes, so DIB rows need no padding
    // here.
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    const size_t size = sizeof(BITMAPINFOHEADER) + rowBytes * picture.height;
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!memory)
        return memory;
    LockedGlobal lock(memory.get());
    auto* header = static_cast<BITMAPINFOHEADER*>(lock.Data());
    if (!header)
        return UniqueGlobal();
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = picture.width;
    // A positive height means bottom-up rows: picture row 0 is copied to the last DIB row, and row
    // y goes to height - 1 - y.
    header->biHeight = picture.height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(rowBytes * picture.height);
    auto* rows = reinterpret_cast<BYTE*>(header + 1);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(rows + rowBytes * (picture.height - 1 - y),
                    picture.pixels.data() + static_cast<size_t>(y) * picture.width, rowBytes);
    return memory;
}

UniqueBitmap DeviceBitmap(const Picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    // A negative height makes this DIB top-down, so the picture's pixels can be passed in their
    // own row order.
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    // CBM_INIT fills the new bitmap from the pixels. It is made compatible with the screen DC,
    // which is released straight after.
    UniqueBitmap bitmap(CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, picture.pixels.data(),
                                       &info, DIB_RGB_COLORS));
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Reads a packed DIB of 24 or 32 bits with no compression; other kinds go through GDI.
Picture PictureFromPackedDib(HGLOBAL memory) {
    Picture picture;
    // The block's real size is taken first, and every offset below is checked against it rather
    // than trusted from the header.
    const SIZE_T available = GlobalSize(memory);
    LockedGlobal lock(memory);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(lock.Data());
    // A header smaller than BITMAPINFOHEADER, or a block too small to hold one, gives an empty
    // picture.
    if (!header || available < sizeof(BITMAPINFOHEADER) ||
        header->biSize < sizeof(BITMAPINFOHEADER))
        return picture;
    const long long width = header->biWidth;
    const long long height =
        header->biHeight < 0 ? -static_cast<long long>(header->biHeight) : header->biHeight;
    if (!IsAcceptablePictureSize(width, height) || header->biPlanes != 1)
        return picture;
    const int bits = header->biBitCount;
    size_t offset = header->biSize;
    // With a plain BITMAPINFOHEADER, BI_BITFIELDS puts three DWORD masks after it. Larger headers
    // hold the masks inside biSize. The masks are not read: channels are taken as blue, green, red
    // bytes.
    if (header->biCompression == BI_BITFIELDS && header->biSize == sizeof(BITMAPINFOHEADER))
        offset += 3 * sizeof(DWORD);
    else if (header->biCompression != BI_RGB)
        return picture;
    if (bits != 24 && bits != 32)
        return picture;
    // Skips any colour table before the pixel rows.
    offset += static_cast<size_t>(header->biClrUsed) * sizeof(RGBQUAD);
    // Rows are padded to 4 bytes. A 3-pixel row at 24 bits is 72 bits, which rounds up to 3 words,
    // giving 12 bytes: 9 of pixels and 3 of padding.
    const size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // The test subtracts instead of adding, so a huge offset or row count cannot wrap around and
    // pass.
    if (offset > available || rowBytes * height > available - offset)
        return picture;
    const auto* rows = reinterpret_cast<const BYTE*>(header) + offset;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<size_t>(width) * height);
    const bool bottomUp = header->biHeight > 0;
    for (long long y = 0; y < height; ++y) {
        const BYTE* row = rows + rowBytes * (bottomUp ? height - 1 - y : y);
        for (long long x = 0; x < width; ++x) {
            const BYTE* pixel = row + x * (bits / 8);
            // Bytes are stored blue, green, red, so pixel[2] is red. Alpha is always forced
            // opaque, and the fourth byte of a 32-bit pixel is ignored.
            picture.pixels[y * width + x] =
                0xFF000000u | (pixel[2] << 16) | (pixel[1] << 8) | pixel[0];
        }
    }
    return picture;
}

// Windows gives data only to an owned clipboard: one opened without a window is emptied
// to no owner, and SetClipboardData then fails. Callers without a window of their own
// get this hidden message-only window, one per thread.
struct WindowDeleter {
    void operator()(HWND window) const {
        if (window)
            DestroyWindow(window);
    }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

// The window class is registered once per process; a class left registered by an earlier attempt
// also counts. Each thread then gets its own window, destroyed when the thread ends.
HWND FallbackClipboardOwner() {
    static const wchar_t* const kClass = L"PictureClipboardOwner";
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    thread_local UniqueWindow owner(registered ? CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0,
                                                                 HWND_MESSAGE, nullptr,
                                                                 GetModuleHandleW(nullptr), nullptr)
                                               : nullptr);
    return owner.get();
}

} // namespace

HRESULT PutPictureOnClipboard(HWND owner, const Picture& picture) {
    // Empty and oversized pictures are rejected before any memory is taken or the clipboard is
    // touched.
    if (picture.empty() || !IsAcceptablePictureSize(picture.width, picture.height))
        return E_INVALIDARG;
    UniqueGlobal dib = PackedDib(picture);
    // Both forms are built before the clipboard is opened, so it is held only for the swap itself.
    UniqueBitmap bitmap = DeviceBitmap(picture);
    if (!dib || !bitmap)
        return E_OUTOFMEMORY;
    OpenedClipboard clipboard(owner ? owner : FallbackClipboardOwner());
    // EmptyClipboard makes the opening window the owner, which SetClipboardData needs.
    if (!clipboard.IsOpen() || !EmptyClipboard())
        return CLIPBRD_E_CANT_OPEN;
    // The clipboard owns what it accepted; what it refused stays ours to free.
    if (SetClipboardData(CF_DIB, dib.get()))
        dib.release();
    else
        return CLIPBRD_E_CANT_SET;
    // CF_BITMAP is optional. If it is refused, the result is still S_OK and UniqueBitmap deletes
    // the bitmap.
    if (SetClipboardData(CF_BITMAP, bitmap.get()))
        bitmap.release();
    return S_OK;
}

HRESULT GetPictureFromClipboard(Picture& picture) {
    // Reset first, so every failure leaves an empty picture.
    picture = Picture{};
    // Reading needs no owner window, unlike PutPictureOnClipboard.
    OpenedClipboard clipboard(nullptr);
    if (!clipboard.IsOpen())
        return CLIPBRD_E_CANT_OPEN;
    if (IsClipboardFormatAvailable(CF_DIB))
        if (HANDLE memory = GetClipboardData(CF_DIB))
            picture = PictureFromPackedDib(static_cast<HGLOBAL>(memory));
    // CF_BITMAP is tried when there is no DIB or its DIB could not be parsed.
    if (picture.empty() && IsClipboardFormatAvailable(CF_BITMAP))
        if (HANDLE bitmap = GetClipboardData(CF_BITMAP))
            picture = PictureFromBitmap(static_cast<HBITMAP>(bitmap));
    return picture.empty() ? DV_E_FORMATETC : S_OK;
}

// Checks the available formats without opening the clipboard, and does not test whether the data
// would actually parse.
bool ClipboardHasPicture() {
    return IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP);
}
