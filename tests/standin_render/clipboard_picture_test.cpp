/*
 * Checks that a picture drawn from a sheet snapshot survives the Windows clipboard, read back both
 * by the project's own call and as the plain CF_BITMAP bitmap another program would take. It also
 * checks that an empty clipboard, or an empty picture to put, makes the calls fail.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "clipboard_picture.h"
#include "grid_painter.h"

namespace {

constexpr std::uint32_t kBlue = 0xFF0000; // 0x00BBGGRR

TEST(ClipboardPicture, APicturePutOnTheClipboardComesBackPixelForPixel) {
    SheetSnapshot sheet;
    SnapshotCell filled;
    filled.look.fillColor = kBlue;
    // Keys are {row, column}, so this fills B1.
    sheet.cells[{1, 2}] = filled;
    const Picture drawn = PictureOfArea(sheet, {1, 1, 2, 2});
    ASSERT_EQ(PutPictureOnClipboard(nullptr, drawn), S_OK);
    EXPECT_TRUE(ClipboardHasPicture());
    Picture back;
    ASSERT_EQ(GetPictureFromClipboard(back), S_OK);
    EXPECT_EQ(back.width, drawn.width);
    EXPECT_EQ(back.height, drawn.height);
    // With default cells of 64 by 18 pixels, B1 spans x 64 to 127 and y 0 to 17, so (96, 9) is its
    // middle and must carry the fill.
    EXPECT_EQ(ColorOfPixel(back.At(96, 9)), kBlue);
    EXPECT_EQ(back.pixels, drawn.pixels);
}

TEST(ClipboardPicture, AnotherProgramReadingTheBitmapFormatSeesTheSamePicture) {
    ASSERT_EQ(PutPictureOnClipboard(nullptr, SolidPicture(30, 20, kBlue)), S_OK);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    const Picture picture = PictureFromBitmap(bitmap);
    CloseClipboard();
    EXPECT_EQ(picture.width, 30);
    EXPECT_EQ(picture.height, 20);
    EXPECT_EQ(ColorOfPixel(picture.At(15, 10)), kBlue);
}

TEST(ClipboardPicture, AClipboardWithoutAPictureFails) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(ClipboardHasPicture());
    // Starting non-empty lets the check below prove that a failed read clears the picture it was
    // given.
    Picture picture = SolidPicture(2, 2, kBlue);
    EXPECT_TRUE(FAILED(GetPictureFromClipboard(picture)));
    EXPECT_TRUE(picture.empty());
    EXPECT_TRUE(FAILED(PutPictureOnClipboard(nullptr, Picture{})));
}

} // namespace
