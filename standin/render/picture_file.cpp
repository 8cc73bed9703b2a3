/*
 * Moves pictures to and from image files through WIC. A write checks the picture, opens a WIC
 * stream on the path and hands it to EncodeInto, which builds an encoder for the chosen container,
 * lets the frame settle its pixel format, and has SourceInFormat wrap the pixels and convert them
 * to that format before writing and committing. If the write fails after the file was opened, the
 * file is deleted. A read decodes the first frame, checks its size, converts it to 32-bit BGRA and
 * replaces the caller's picture only once every step has worked.
 */
#include "picture_file.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cwctype>

using Microsoft::WRL::ComPtr;

namespace {

// Lowercases each character with towlower so that format names compare without regard to case,
// e.g. "JPEG" becomes "jpeg".
std::wstring Lower(std::wstring_view text) {
    std::wstring lower(text);
    for (auto& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    return lower;
}

struct FormatName {
    const wchar_t* name;
    PictureFileFormat format;
};

// JPEG has three spellings here, so each of "jpg", "jpeg" and "jpe" maps to the same format.
const FormatName kFormatNames[] = {
    {L"png", PictureFileFormat::Png},  {L"bmp", PictureFileFormat::Bmp},
    {L"jpg", PictureFileFormat::Jpeg}, {L"jpeg", PictureFileFormat::Jpeg},
    {L"jpe", PictureFileFormat::Jpeg}, {L"gif", PictureFileFormat::Gif},
};

// The default branch serves Png and any value outside the enum, both of which get the PNG
// container.
const GUID& ContainerOf(PictureFileFormat format) {
    switch (format) {
    case PictureFileFormat::Bmp:
        return GUID_ContainerFormatBmp;
    case PictureFileFormat::Jpeg:
        return GUID_ContainerFormatJpeg;
    case PictureFileFormat::Gif:
        return GUID_ContainerFormatGif;
    default:
        return GUID_ContainerFormatPng;
    }
}

HRESULT CreateFactory(ComPtr<IWICImagingFactory>& factory) {
    return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                            IID_PPV_ARGS(&factory));
}

// The picture as a WIC source in the pixel format the encoder settled on: encoders of
// JPEG take 24-bit colour, those of GIF a palette.
HRESULT SourceInFormat(IWICImagingFactory* factory, const Picture& picture,
                       const WICPixelFormatGUID& wanted, ComPtr<IWICBitmapSource>& source) {
    ComPtr<IWICBitmap> bitmap;
    // Four bytes a pixel with no padding between rows: a picture 100 wide has a stride of 400 and
    // a buffer of 400 × height bytes.
    const UINT stride = static_cast<UINT>(picture.width) * 4;
    HRESULT hr = factory->CreateBitmapFromMemory(
        picture.width, picture.height, GUID_WICPixelFormat32bppBGRA, stride,
        stride * picture.height,
        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.pixels.data())), &bitmap);
    if (FAILED(hr))
        return hr;
    // If the encoder accepts BGRA as it is, the bitmap is the source and no converter is made.
    if (IsEqualGUID(wanted, GUID_WICPixelFormat32bppBGRA)) {
        source = bitmap;
        return S_OK;
    }
    ComPtr<IWICFormatConverter> converter;
    hr = factory->CreateFormatConverter(&converter);
    if (FAILED(hr))
        return hr;
    // An indexed target needs a palette for the converter. It is the same fixed web palette that
    // EncodeInto sets on the frame, so the indices written match the frame's colours. For any
    // other format the palette stays null.
    ComPtr<IWICPalette> palette;
    WICBitmapPaletteType paletteType = WICBitmapPaletteTypeCustom;
    if (IsEqualGUID(wanted, GUID_WICPixelFormat8bppIndexed)) {
        hr = factory->CreatePalette(&palette);
        if (SUCCEEDED(hr))
            hr = palette->InitializePredefined(WICBitmapPaletteTypeFixedWebPalette, FALSE);
        if (FAILED(hr))
            return hr;
        paletteType = WICBitmapPaletteTypeFixedWebPalette;
    }
    hr = converter->Initialize(bitmap.Get(), wanted, WICBitmapDitherTypeNone, palette.Get(), 0.0,
                               paletteType);
    if (FAILED(hr))
        return hr;
    source = converter;
    return S_OK;
}

// Each step runs only if every step before it succeeded, and the first failing HRESULT is the one
// returned.
HRESULT EncodeInto(IWICImagingFactory* factory, IWICStream* stream, const Picture& picture,
                   PictureFileFormat format) {
    ComPtr<IWICBitmapEncoder> encoder;
    HRESULT hr = factory->CreateEncoder(ContainerOf(format), nullptr, &encoder);
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream, WICBitmapEncoderNoCache);
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(&frame, &options);
    if (SUCCEEDED(hr))
        hr = frame->Initialize(options.Get());
    if (SUCCEEDED(hr))
        hr = frame->SetSize(picture.width, picture.height);
    // SetPixelFormat is in and out. It may replace this request with the closest format the
    // encoder supports, and every later step uses the replaced value.
    WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat32bppBGRA;
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&pixelFormat);
    // An indexed frame gets its palette here, before WriteSource sends it pixels.
    if (SUCCEEDED(hr) && IsEqualGUID(pixelFormat, GUID_WICPixelFormat8bppIndexed)) {
        ComPtr<IWICPalette> palette;
        hr = factory->CreatePalette(&palette);
        if (SUCCEEDED(hr))
            hr = palette->InitializePredefined(WICBitmapPaletteTypeFixedWebPalette, FALSE);
        if (SUCCEEDED(hr))
            hr = frame->SetPalette(palette.Get());
    }
    ComPtr<IWICBitmapSource> source;
    if (SUCCEEDED(hr))
        hr = SourceInFormat(factory, picture, pixelFormat, source);
    if (SUCCEEDED(hr)) {
        WICRect all{0, 0, picture.width, picture.height};
        hr = frame->WriteSource(source.Get(), &all);
    }
    // The frame is committed before the encoder, which then finishes the container.
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    return hr;
}

} // namespace

// The whole lowercased name must equal a known name. Unknown or empty names give nullopt.
std::optional<PictureFileFormat> PictureFormatFromFilterName(std::wstring_view filterName) {
    const std::wstring name = Lower(filterName);
    for (const auto& known : kFormatNames)
        if (name == known.name)
            return known.format;
    return std::nullopt;
}

// The extension counts only if the last dot comes after the last path separator. "pic.PNG" gives
// Png; "C:\\a.b\\pic" and "pic." give nullopt.
std::optional<PictureFileFormat> PictureFormatFromPath(std::wstring_view path) {
    const size_t dot = path.find_last_of(L'.');
    const size_t slash = path.find_last_of(L"\\/");
    if (dot == std::wstring_view::npos || (slash != std::wstring_view::npos && slash > dot))
        return std::nullopt;
    return PictureFormatFromFilterName(path.substr(dot + 1));
}

HRESULT WritePictureFile(const std::wstring& path, const Picture& picture,
                         PictureFileFormat format) {
    // The pixel count must equal width × height, or the encoder would read past the buffer.
    if (picture.empty() || !IsAcceptablePictureSize(picture.width, picture.height) ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        return E_INVALIDARG;
    ComPtr<IWICImagingFactory> factory;
    HRESULT hr = CreateFactory(factory);
    if (FAILED(hr))
        return hr;
    // Records whether the file was opened, so that a failure to open leaves the path untouched.
    bool created = false;
    {
        ComPtr<IWICStream> stream;
        hr = factory->CreateStream(&stream);
        if (SUCCEEDED(hr))
            hr = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE);
        created = SUCCEEDED(hr);
        if (SUCCEEDED(hr))
            hr = EncodeInto(factory.Get(), stream.Get(), picture, format);
    } // the stream closes the file here
    // The delete runs after the block, once the stream has been released.
    if (FAILED(hr) && created)
        DeleteFileW(path.c_str());
    return hr;
}

HRESULT ReadPictureFile(const std::wstring& path, Picture& picture) {
    // The picture is cleared first, so every early return leaves it empty.
    picture = Picture{};
    ComPtr<IWICImagingFactory> factory;
    HRESULT hr = CreateFactory(factory);
    if (FAILED(hr))
        return hr;
    ComPtr<IWICBitmapDecoder> decoder;
    hr = factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                            WICDecodeMetadataCacheOnDemand, &decoder);
    if (FAILED(hr))
        return hr;
    ComPtr<IWICBitmapFrameDecode> frame;
    // Only frame 0 is read; for an animated file that is its first frame.
    hr = decoder->GetFrame(0, &frame);
    if (FAILED(hr))
        return hr;
    UINT width = 0, height = 0;
    hr = frame->GetSize(&width, &height);
    if (FAILED(hr))
        return hr;
    // The size is checked before anything is allocated for the pixels.
    if (!IsAcceptablePictureSize(width, height))
        return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
    ComPtr<IWICFormatConverter> converter;
    hr = factory->CreateFormatConverter(&converter);
    // Whatever the file's pixel format, the converter hands out 32-bit BGRA.
    if (SUCCEEDED(hr))
        hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom);
    if (FAILED(hr))
        return hr;
    Picture decoded;
    decoded.width = static_cast<int>(width);
    decoded.height = static_cast<int>(height);
    decoded.pixels.resize(static_cast<size_t>(width) * height);
    hr = converter->CopyPixels(nullptr, width * 4, width * height * 4,
                               reinterpret_cast<BYTE*>(decoded.pixels.data()));
    if (FAILED(hr))
        return hr;
    // The caller's picture is replaced only after the copy has succeeded.
    picture = std::move(decoded);
    return S_OK;
}
