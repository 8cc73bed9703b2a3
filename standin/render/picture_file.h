// Picture files through the Windows Imaging Component: PNG, BMP, JPEG and GIF written
// from a picture, any format WIC reads turned into one. The calling thread must have
// COM initialised.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "picture.h"

enum class PictureFileFormat { Png, Bmp, Jpeg, Gif };

// By a filter name as charts take it ("PNG", "jpg", "JPEG", "GIF", "BMP"; any case).
std::optional<PictureFileFormat> PictureFormatFromFilterName(std::wstring_view filterName);
// By the extension of a file name (".png", ".jpg", ".jpeg", ".gif", ".bmp").
std::optional<PictureFileFormat> PictureFormatFromPath(std::wstring_view path);

// Writes the picture. A failed write removes what it began, so no half-written file is
// left behind.
HRESULT WritePictureFile(const std::wstring& path, const Picture& picture,
                         PictureFileFormat format);

// Reads the first frame of a picture file. A missing file, one WIC cannot read, or a
// picture beyond the size limit fails with the picture left empty.
HRESULT ReadPictureFile(const std::wstring& path, Picture& picture);
