/*
 * Checks the grid painter and picture files on small SheetSnapshots. Tests cover an area's pixel
 * size at 96 DPI; where fills, grid lines, text and a merged title land; hidden rows; and placed
 * pictures with transparency. Others cover PNG, BMP, JPEG and GIF round trips and their failures.
 * Pixel positions follow from default cells of 64 by 18 pixels, which are 48 by 13.5 points. The
 * last tests check format lookup by filter name and path, and sheet geometry in points.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "grid_painter.h"
#include "picture_file.h"
#include "sheet_snapshot.h"

namespace {

// Colours compare as 0x00BBGGRR, so red is the lowest byte; kGrid is the colour grid lines are
// expected to have.
constexpr std::uint32_t kRed = 0x0000FF; // 0x00BBGGRR
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrid = 0xD4D4D4;

// Each SheetPicture test body runs inside a single-threaded COM apartment opened by this fixture
// member.
class ComApartment {
  public:
    ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { CoUninitialize(); }
};

// The process id keeps concurrent runs apart: "area.png" in process 1234 becomes
// standin_render_1234_area.png in the temp directory.
std::wstring TempPath(const wchar_t* name) {
    wchar_t directory[MAX_PATH];
    GetTempPathW(MAX_PATH, directory);
    return std::wstring(directory) + L"standin_render_" + std::to_wstring(GetCurrentProcessId()) +
           L"_" + name;
}

SnapshotCell TextCell(const wchar_t* text) {
    SnapshotCell cell;
    cell.display.text = text;
    cell.kind = CellValueKind::Text;
    return cell;
}

// A1 "姓名", B2 filled red, A3:C3 merged with a centred title.
SheetSnapshot SmallSheet() {
    SheetSnapshot sheet;
    // Keys are {row, column}: {3, 1} is A3, and the merge {3, 1, 3, 3} spans row 3 across columns
    // 1 to 3.
    sheet.cells[{1, 1}] = TextCell(L"\u59D3\u540D");
    SnapshotCell filled = TextCell(L"");
    filled.look.fillColor = kRed;
    sheet.cells[{2, 2}] = filled;
    SnapshotCell title = TextCell(L"Title");
    title.look.horizontalAlignment = kAlignmentCenter;
    title.look.bold = true;
    sheet.cells[{3, 1}] = title;
    sheet.merges.push_back({3, 1, 3, 3});
    return sheet;
}

// Bounds are half-open. Any pixel that is not pure white counts as ink, so a box must stay clear
// of grid lines.
bool HasInkIn(const Picture& picture, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (ColorOfPixel(picture.At(x, y)) != kWhite)
                return true;
    return false;
}

class SheetPicture : public testing::Test {
  protected:
    ComApartment com;
};

TEST_F(SheetPicture, AreaPictureHasTheRangesPixelSizeAt96Dpi) {
    SheetSnapshot sheet = SmallSheet();
    // At 96 DPI a point is 4/3 pixel, so 72 points give 96 pixels and 30 points give 40; the other
    // columns and rows keep 64 and 18.
    sheet.columnWidths[2] = 72; // 96 pixels
    sheet.rowHeights[2] = 30;   // 40 pixels
    const Picture picture = PictureOfArea(sheet, {1, 1, 3, 3});
    EXPECT_EQ(picture.width, 64 + 96 + 64);
    EXPECT_EQ(picture.height, 18 + 40 + 18);
}

TEST_F(SheetPicture, FilledCellGridTextAndMergeAreDrawn) {
    // Three default columns of 64 and three rows of 18 give 192 by 54.
    const Picture picture = PictureOfArea(SmallSheet(), {1, 1, 3, 3});
    ASSERT_EQ(picture.width, 192);
    ASSERT_EQ(picture.height, 54);
    EXPECT_EQ(ColorOfPixel(picture.At(96, 27)), kRed);   // the middle of B2
    EXPECT_EQ(ColorOfPixel(picture.At(65, 19)), kRed);   // just inside B2's grid lines
    // Each cell's grid line lies on its left and top edges; the area's right and bottom lines are
    // closed on its last pixels, 191 and 53.
    EXPECT_EQ(ColorOfPixel(picture.At(64, 27)), kGrid);  // B2's left grid line
    EXPECT_EQ(ColorOfPixel(picture.At(191, 10)), kGrid); // the closing right line
    EXPECT_EQ(ColorOfPixel(picture.At(150, 53)), kGrid); // the closing bottom line
    EXPECT_TRUE(HasInkIn(picture, 1, 1, 64, 18));        // A1's text
    // x 64 in row 3 would be the line between A3 and B3, and the merge removes it.
    EXPECT_EQ(ColorOfPixel(picture.At(64, 38)), kWhite); // no grid line inside the merge
    EXPECT_TRUE(HasInkIn(picture, 70, 37, 122, 53));     // the centred title
    EXPECT_FALSE(HasInkIn(picture, 1, 37, 40, 53));      // ... which leaves the left side
}

TEST_F(SheetPicture, HiddenRowsTakeNoSpace) {
    SheetSnapshot sheet = SmallSheet();
    // Row 2's 18 pixels disappear, leaving 54 - 18 = 36.
    sheet.hiddenRows.insert(2);
    const Picture picture = PictureOfArea(sheet, {1, 1, 3, 3});
    EXPECT_EQ(picture.height, 36);
    // Once row 2 is gone, y 27 lies in row 3, so red there would mean B2 was still drawn.
    EXPECT_FALSE(HasInkIn(picture, 65, 19, 127, 35) && ColorOfPixel(picture.At(96, 27)) == kRed);
}

TEST_F(SheetPicture, PicturesLieOverTheGridAtTheirPointPosition) {
    SheetSnapshot sheet = SmallSheet();
    SnapshotPicture placed;
    // 48 points is 64 pixels, where column B begins. 24 by 13.5 points scales the 10 by 10 picture
    // to 32 by 18 pixels, so x 80 is inside it and x 104 is past it, over empty B1.
    placed.left = 48; // column B
    placed.top = 0;
    placed.width = 24;
    placed.height = 13.5;
    placed.picture = std::make_shared<Picture>(SolidPicture(10, 10, kGreen));
    sheet.pictures.push_back(placed);
    const Picture picture = PictureOfArea(sheet, {1, 1, 3, 3});
    EXPECT_EQ(ColorOfPixel(picture.At(64 + 16, 9)), kGreen);
    EXPECT_EQ(ColorOfPixel(picture.At(64 + 40, 9)), kWhite);
}

TEST_F(SheetPicture, TransparentPartsOfAPictureShowTheCellsBelow) {
    SheetSnapshot sheet = SmallSheet();
    Picture halfClear = SolidPicture(20, 10, kGreen);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            halfClear.pixels[y * 20 + x] &= 0x00FFFFFF; // the right half fully transparent
    SnapshotPicture placed;
    placed.left = 48; // B2's corner
    placed.top = 13.5;
    // The 20-pixel source stretches to 48, so its opaque half covers x 64 to 87 and the clear half
    // covers 88 to 111. Top 13.5 points is y 18, so y 27 is in B2.
    placed.width = 36; // 48 pixels: the transparent half covers B2's middle
    placed.height = 13.5;
    placed.picture = std::make_shared<Picture>(halfClear);
    sheet.pictures.push_back(placed);
    const Picture picture = PictureOfArea(sheet, {1, 1, 3, 3});
    EXPECT_EQ(ColorOfPixel(picture.At(64 + 10, 27)), kGreen);
    EXPECT_EQ(ColorOfPixel(picture.At(64 + 40, 27)), kRed);
}

TEST_F(SheetPicture, PngOfADrawnAreaDecodesToTheSameSizeAndColours) {
    const Picture drawn = PictureOfArea(SmallSheet(), {1, 1, 3, 3});
    const std::wstring path = TempPath(L"area.png");
    ASSERT_EQ(WritePictureFile(path, drawn, PictureFileFormat::Png), S_OK);
    Picture decoded;
    ASSERT_EQ(ReadPictureFile(path, decoded), S_OK);
    DeleteFileW(path.c_str());
    EXPECT_EQ(decoded.width, 192);
    EXPECT_EQ(decoded.height, 54);
    EXPECT_EQ(ColorOfPixel(decoded.At(96, 27)), kRed);
    // PNG is lossless, so the pixels must match exactly, not only in size.
    EXPECT_EQ(decoded.pixels, drawn.pixels);
}

TEST_F(SheetPicture, EveryFileFormatKeepsSizeAndColour) {
    for (PictureFileFormat format : {PictureFileFormat::Png, PictureFileFormat::Bmp,
                                     PictureFileFormat::Jpeg, PictureFileFormat::Gif}) {
        // Each format reuses the same path, written and deleted in the same pass.
        const std::wstring path = TempPath(L"solid.pic");
        ASSERT_EQ(WritePictureFile(path, SolidPicture(40, 30, kRed), format), S_OK)
            << static_cast<int>(format);
        Picture decoded;
        ASSERT_EQ(ReadPictureFile(path, decoded), S_OK) << static_cast<int>(format);
        DeleteFileW(path.c_str());
        EXPECT_EQ(decoded.width, 40);
        EXPECT_EQ(decoded.height, 30);
        const std::uint32_t centre = ColorOfPixel(decoded.At(20, 15));
        // JPEG and GIF may shift colour, so only near-red is required: red byte at least 0xF0,
        // green and blue at most 0x10.
        EXPECT_GE(centre & 0xFF, 0xF0u) << static_cast<int>(format);
        EXPECT_LE((centre >> 8) & 0xFF, 0x10u) << static_cast<int>(format);
        EXPECT_LE((centre >> 16) & 0xFF, 0x10u) << static_cast<int>(format);
    }
}

TEST_F(SheetPicture, MissingOrUnreadableFilesFailAndGiveNoPicture) {
    Picture picture = SolidPicture(2, 2, kRed);
    EXPECT_TRUE(FAILED(ReadPictureFile(TempPath(L"does_not_exist.png"), picture)));
    EXPECT_TRUE(picture.empty());

    const std::wstring garbage = TempPath(L"garbage.png");
    {
        std::ofstream out(garbage.c_str(), std::ios::binary);
        // The file starts with the PNG signature, but the bytes after it are not an image, so the
        // failure has to come from decoding.
        out << "\x89PNG\r\n\x1a\n this is not really a picture";
    }
    picture = SolidPicture(2, 2, kRed);
    EXPECT_TRUE(FAILED(ReadPictureFile(garbage, picture)));
    EXPECT_TRUE(picture.empty());
    DeleteFileW(garbage.c_str());
}

TEST_F(SheetPicture, FailedWriteLeavesNoFile) {
    const std::wstring path = TempPath(L"empty.png");
    // Writing an empty picture must fail before any file appears. The second write needs a
    // directory that cannot be created.
    EXPECT_TRUE(FAILED(WritePictureFile(path, Picture{}, PictureFileFormat::Png)));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(FAILED(WritePictureFile(L"Z:\\no\\such\\directory\\x.png", SolidPicture(4, 4, kRed),
                                        PictureFileFormat::Png)));
}

TEST(PictureFileFormatNames, FilterNamesAndExtensionsPickTheFormat) {
    struct Case {
        const wchar_t* name;
        std::optional<PictureFileFormat> format;
    } const filters[] = {{L"PNG", PictureFileFormat::Png},  {L"png", PictureFileFormat::Png},
                         {L"JPG", PictureFileFormat::Jpeg}, {L"jpeg", PictureFileFormat::Jpeg},
                         {L"GIF", PictureFileFormat::Gif},  {L"bmp", PictureFileFormat::Bmp},
                         {L"TIFF", std::nullopt},           {L"", std::nullopt}};
    // Filter names match case-insensitively; an unknown name, or an empty one, gives no format.
    for (const auto& c : filters)
        EXPECT_EQ(PictureFormatFromFilterName(c.name), c.format) << c.name;
    const Case paths[] = {{L"C:\\pictures\\2024\u5E743\u670814\u65E5.PNG", PictureFileFormat::Png},
                          {L"a.b\\chart.jpg", PictureFileFormat::Jpeg},
                          {L"x.GIF", PictureFileFormat::Gif},
                          {L"dir.png\\noextension", std::nullopt},
                          {L"picture.", std::nullopt}};
    // Only the last path component's extension counts, so "dir.png\noextension" and a trailing dot
    // give nothing, while non-ASCII names still match by ".PNG".
    for (const auto& c : paths)
        EXPECT_EQ(PictureFormatFromPath(c.name), c.format) << c.name;
}

TEST(SheetGeometry, PositionsInPointsFollowWidthsHeightsAndHiddenRows) {
    SheetSnapshot sheet;
    sheet.columnWidths[2] = 100;
    sheet.rowHeights[3] = 30;
    sheet.hiddenRows.insert(2);
    // Default columns are 48 points and rows 13.5. Column 2 at 100 puts column 3 at 148 and column
    // 4 at 196. Hidden row 2 counts 0, so row 4 starts at 13.5 + 30 = 43.5.
    EXPECT_DOUBLE_EQ(sheet.ColumnLeft(1), 0);
    EXPECT_DOUBLE_EQ(sheet.ColumnLeft(3), 148);
    EXPECT_DOUBLE_EQ(sheet.ColumnLeft(4), 196);
    EXPECT_DOUBLE_EQ(sheet.RowTop(3), 13.5);
    EXPECT_DOUBLE_EQ(sheet.RowTop(4), 43.5);
    EXPECT_DOUBLE_EQ(sheet.RowHeight(2), 0);
    EXPECT_DOUBLE_EQ(ColumnWidthPointsFromCharacters(8.43), 48);
    // Headings are letters counted from 1 with no zero digit: 27 is AA, and 16384 is XFD.
    EXPECT_EQ(ColumnHeading(1), L"A");
    EXPECT_EQ(ColumnHeading(27), L"AA");
    EXPECT_EQ(ColumnHeading(16384), L"XFD");
}

} // namespace
