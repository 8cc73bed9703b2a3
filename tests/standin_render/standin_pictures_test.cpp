// The stand-in application's pictures, charts and window, driven across processes as a
// client drives them.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "clipboard_picture.h"
#include "late_bound.h"
#include "picture_file.h"

namespace {

// The tests expect ColorOfPixel to report colours in this same byte order, so a red cell compares
// equal to kRed cast to an unsigned 32-bit value.
constexpr long kRed = 0x0000FF; // 0x00BBGGRR
constexpr long kGreen = 0x00FF00;
constexpr long kBlue = 0xFF0000;

// Enters a single-threaded COM apartment when built and leaves it when destroyed, so it has to
// outlive every COM object the test holds.
class ComApartment {
  public:
    ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { CoUninitialize(); }
};

// The process id prefix keeps test processes that run side by side in one temporary folder from
// writing the same file; the name is appended as given, so it may carry any extension or non-ASCII
// text.
std::wstring TempPath(const std::wstring& name) {
    wchar_t directory[MAX_PATH];
    GetTempPathW(MAX_PATH, directory);
    return std::wstring(directory) + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

// True for anything whose attributes can be read, a folder as well as a file; false when the path
// does not exist or cannot be queried.
bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class StandInPictures : public testing::Test {
  protected:
    // Each test starts from a new workbook added to the running application and works on its first
    // worksheet; an ASSERT failure here ends the test before its body runs.
    void SetUp() override {
        ASSERT_EQ(application.started(), S_OK) << "the stand-in application did not start";
        book = Call(Get(application.get(), L"Workbooks").Object(), L"Add");
        ASSERT_NE(book.Object(), nullptr);
        sheet = Get(Get(book.Object(), L"Worksheets").Object(), L"Item", {Value::Long(1)});
        ASSERT_NE(sheet.Object(), nullptr);
    }

    // Resolves the address through the fixture sheet's Cells object, so every range belongs to
    // that sheet; members are found by name at run time.
    Value RangeOf(const wchar_t* address) {
        return Get(Get(sheet.Object(), L"Cells").Object(), L"RANGE", {Value::Text(address)});
    }
    void Fill(const wchar_t* address, long color) {
        Put(Get(RangeOf(address).Object(), L"Interior").Object(), L"Color", Value::Long(color));
    }
    // ChartObjects called with no argument gives the whole collection, whose Count is read.
    long ChartCount() {
        return Get(Call(sheet.Object(), L"ChartObjects").Object(), L"Count").AsLong();
    }

    // A1 "姓名", B2 filled red: the range A1:C3 is 3 columns of 64 pixels by 3 rows of 18.
    void WriteSmallTable() {
        Put(RangeOf(L"A1").Object(), L"Value", Value::Text(L"\u59D3\u540D"));
        Fill(L"B2", kRed);
    }

    // The chain a client runs to write a range's picture: the picture on the clipboard,
    // a chart object over the range that takes it, the chart exported, the chart deleted.
    void ExportRangeAsPicture(const wchar_t* address, const std::wstring& path) {
        // The clipboard picture comes first, so that the Paste further down has something to take.
        Value range = RangeOf(address);
        Call(range.Object(), L"CopyPicture", {Value::Long(1), Value::Long(2)});
        Value charts = Call(sheet.Object(), L"ChartObjects");
        // The chart is placed at the range's own position and size in points, so the picture it
        // exports has the range's pixel size; A1:C3 is 144 by 40.5 points and exports as 192 by 54
        // pixels.
        const double left = Get(range.Object(), L"Left").AsDouble();
        const double top = Get(range.Object(), L"Top").AsDouble();
        const double width = Get(range.Object(), L"Width").AsDouble();
        const double height = Get(range.Object(), L"Height").AsDouble();
        Value chartObject = Call(
            charts.Object(), L"Add",
            {Value::Double(left), Value::Double(top), Value::Double(width), Value::Double(height)});
        // Chart is fetched anew for each call; the first test checks that Paste leaves the copied
        // picture on the clipboard.
        Call(Get(chartObject.Object(), L"Chart").Object(), L"Paste");
        Call(Get(chartObject.Object(), L"Chart").Object(), L"Export", {Value::Text(path)});
        // Deleting the chart object brings the sheet's chart count back to its value before the
        // chain, which the caller checks.
        Call(chartObject.Object(), L"Delete");
    }

    // Declared before application, so COM is set up before the application object is built and
    // torn down only after it is destroyed, since members are destroyed in reverse order.
    ComApartment com;
    StandInApplication application;
    Value book;
    Value sheet;
};

TEST_F(StandInPictures, ExportedRangePictureHasTheRangesSizeAndItsFilledCellsColour) {
    WriteSmallTable();
    const long chartsBefore = ChartCount();
    // The name mixes non-ASCII characters with an upper-case extension, so the export is exercised
    // with a wide path and an extension in capitals.
    const std::wstring path = TempPath(L"2026\u5E7412\u670815\u65E520\u65F61\u52065\u79D2.PNG");
    ExportRangeAsPicture(L"A1:C3", path);

    EXPECT_EQ(ChartCount(), chartsBefore);
    Picture exported;
    ASSERT_EQ(ReadPictureFile(path, exported), S_OK);
    DeleteFileW(path.c_str());
    // Three columns of 64 pixels and three rows of 18 give 192 by 54.
    EXPECT_EQ(exported.width, 192);
    EXPECT_EQ(exported.height, 54);
    // Point (96, 27) is the middle of B2, which spans x 64 to 128 and y 18 to 36; (30, 45) lies in
    // A3, which has no fill and shows white.
    EXPECT_EQ(ColorOfPixel(exported.At(96, 27)), static_cast<std::uint32_t>(kRed));
    EXPECT_EQ(ColorOfPixel(exported.At(30, 45)), 0xFFFFFFu);

    // The range's picture stays on the clipboard.
    Picture copied;
    // The export chain leaves the clipboard alone, so the picture copied from the range is still
    // there and must match the exported one pixel for pixel.
    ASSERT_EQ(GetPictureFromClipboard(copied), S_OK);
    EXPECT_EQ(copied.width, 192);
    EXPECT_EQ(copied.pixels, exported.pixels);
}

TEST_F(StandInPictures, RangePositionsAndSizesAreInPoints) {
    Value range = RangeOf(L"B2:C4");
    // Each value is three quarters of its pixel count: B2 starts one 64-pixel column and one
    // 18-pixel row in, giving 48 and 13.5, and B2:C4 spans 128 by 54 pixels, giving 96 and 40.5.
    EXPECT_DOUBLE_EQ(Get(range.Object(), L"Left").AsDouble(), 48);
    EXPECT_DOUBLE_EQ(Get(range.Object(), L"Top").AsDouble(), 13.5);
    EXPECT_DOUBLE_EQ(Get(range.Object(), L"Width").AsDouble(), 96);
    EXPECT_DOUBLE_EQ(Get(range.Object(), L"Height").AsDouble(), 40.5);
}

TEST_F(StandInPictures, ChartObjectsCountGoesBackAfterAddAndDelete) {
    Value charts = Call(sheet.Object(), L"ChartObjects");
    // A new workbook's sheet starts with no chart objects.
    EXPECT_EQ(Get(charts.Object(), L"Count").AsLong(), 0);
    Value first = Call(charts.Object(), L"Add",
                       {Value::Double(0), Value::Double(0), Value::Double(100), Value::Double(50)});
    Value second =
        Call(charts.Object(), L"Add",
             {Value::Double(10), Value::Double(20), Value::Double(30), Value::Double(40)});
    EXPECT_EQ(Get(charts.Object(), L"Count").AsLong(), 2);
    EXPECT_EQ(ChartCount(), 2);
    // ChartObjects with an index returns a single chart object; index 2 is the second one added,
    // and its Top of 20 identifies it.
    Value item = Call(sheet.Object(), L"ChartObjects", {Value::Long(2)});
    EXPECT_DOUBLE_EQ(Get(item.Object(), L"Top").AsDouble(), 20);
    Value missing;
    // Only two exist, so index 3 must fail rather than return an empty value.
    EXPECT_TRUE(
        FAILED(Invoke(charts.Object(), L"Item", DISPATCH_METHOD, {Value::Long(3)}, &missing)));

    Call(first.Object(), L"Delete");
    Call(second.Object(), L"Delete");
    EXPECT_EQ(Get(charts.Object(), L"Count").AsLong(), 0);
    // A deleted chart object fails what is asked of it.
    Value gone;
    EXPECT_TRUE(FAILED(Invoke(first.Object(), L"Chart", DISPATCH_PROPERTYGET, {}, &gone)));
    EXPECT_TRUE(FAILED(Invoke(first.Object(), L"Delete", DISPATCH_METHOD, {}, &gone)));
}

TEST_F(StandInPictures, ChartsRefuseWhatTheyCannotDo) {
    Value charts = Call(sheet.Object(), L"ChartObjects");
    Value refused;
    // A negative width is refused.
    EXPECT_TRUE(FAILED(Invoke(
        charts.Object(), L"Add", DISPATCH_METHOD,
        {Value::Double(0), Value::Double(0), Value::Double(-5), Value::Double(10)}, &refused)));
    Value chartObject =
        Call(charts.Object(), L"Add",
             {Value::Double(0), Value::Double(0), Value::Double(60), Value::Double(30)});
    Value chart = Get(chartObject.Object(), L"Chart");

    // The clipboard is emptied first, so Paste has nothing to take and must fail.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_TRUE(FAILED(Invoke(chart.Object(), L"Paste", DISPATCH_METHOD, {}, &refused)));

    const std::wstring unknownFilter = TempPath(L"chart.png");
    // An unknown filter name fails and must leave no file behind.
    EXPECT_TRUE(FAILED(Invoke(chart.Object(), L"Export", DISPATCH_METHOD,
                              {Value::Text(unknownFilter), Value::Text(L"TIFF")}, &refused)));
    EXPECT_FALSE(FileExists(unknownFilter));
    // A path whose folder does not exist fails as well.
    EXPECT_TRUE(FAILED(Invoke(chart.Object(), L"Export", DISPATCH_METHOD,
                              {Value::Text(L"Z:\\no\\such\\folder\\chart.png")}, &refused)));

    // An empty chart exports as its white area, in the format the filter names.
    const std::wstring asJpeg = TempPath(L"chart.picture");
    // The extension names no known format, so the filter argument decides it; Export reports
    // success as a VARIANT boolean that is true.
    Value written = Call(chart.Object(), L"Export", {Value::Text(asJpeg), Value::Text(L"JPG")});
    EXPECT_EQ(V_VT(&written.raw()), VT_BOOL);
    EXPECT_EQ(V_BOOL(&written.raw()), VARIANT_TRUE);
    Picture exported;
    ASSERT_EQ(ReadPictureFile(asJpeg, exported), S_OK);
    DeleteFileW(asJpeg.c_str());
    // The 60 by 30 point chart is 80 by 40 pixels, each pixel being three quarters of a point.
    EXPECT_EQ(exported.width, 80);
    EXPECT_EQ(exported.height, 40);
    Call(chartObject.Object(), L"Delete");
}

TEST_F(StandInPictures, PictureInsertedWithMinusOneTakesItsOwnSize) {
    const std::wstring path = TempPath(L"1.png");
    // A solid 30 by 20 pixel green picture is written to disk so that AddPicture has a real file
    // to load.
    ASSERT_EQ(WritePictureFile(path, SolidPicture(30, 20, kGreen), PictureFileFormat::Png), S_OK);
    Value shapes = Get(sheet.Object(), L"Shapes");
    EXPECT_EQ(Get(shapes.Object(), L"Count").AsLong(), 0);
    // A width and height of -1 keep the picture's own size, so 30 by 20 pixels become 22.5 by 15
    // points at three quarters of a point each.
    Value own = Call(shapes.Object(), L"AddPicture",
                     {Value::Text(path), Value::Long(-1), Value::Long(0), Value::Long(0),
                      Value::Long(0), Value::Long(-1), Value::Long(-1)});
    EXPECT_DOUBLE_EQ(Get(own.Object(), L"Width").AsDouble(), 22.5); // 30 pixels
    EXPECT_DOUBLE_EQ(Get(own.Object(), L"Height").AsDouble(), 15);  // 20 pixels
    EXPECT_DOUBLE_EQ(Get(own.Object(), L"Left").AsDouble(), 0);
    // Only the width is given here; the height of -1 keeps the picture's own 15 points rather than
    // scaling with the new width of 100.
    Value sized = Call(shapes.Object(), L"AddPicture",
                       {Value::Text(path), Value::Long(0), Value::Long(-1), Value::Long(50),
                        Value::Long(60), Value::Long(100), Value::Long(-1)});
    EXPECT_DOUBLE_EQ(Get(sized.Object(), L"Width").AsDouble(), 100);
    EXPECT_DOUBLE_EQ(Get(sized.Object(), L"Height").AsDouble(), 15);
    EXPECT_DOUBLE_EQ(Get(sized.Object(), L"Top").AsDouble(), 60);
    EXPECT_EQ(Get(shapes.Object(), L"Count").AsLong(), 2);
    // Each inserted picture gets a name of its own.
    EXPECT_NE(Get(own.Object(), L"Name").AsText(), Get(sized.Object(), L"Name").AsText());
    // Both pictures are already on the sheet, so removing the file does not affect the range
    // picture taken below.
    DeleteFileW(path.c_str());

    // The picture lies over the grid: the range's picture shows it.
    Call(RangeOf(L"A1:B2").Object(), L"CopyPicture", {Value::Long(1), Value::Long(2)});
    Picture copied;
    ASSERT_EQ(GetPictureFromClipboard(copied), S_OK);
    // The first picture sits at 0, 0 and covers 30 by 20 pixels, so pixel (15, 10) of the A1:B2
    // picture is green rather than the white grid.
    EXPECT_EQ(ColorOfPixel(copied.At(15, 10)), static_cast<std::uint32_t>(kGreen));

    Call(own.Object(), L"Delete");
    EXPECT_EQ(Get(shapes.Object(), L"Count").AsLong(), 1);
}

TEST_F(StandInPictures, MissingOrUnreadablePictureFilesFailAndInsertNothing) {
    Value shapes = Get(sheet.Object(), L"Shapes");
    const std::wstring garbage = TempPath(L"not_a_picture.png");
    {
        // The stream closes at the end of the block, so the bytes are on disk before AddPicture
        // reads the file.
        std::ofstream out(garbage.c_str(), std::ios::binary);
        out << "this is no picture";
    }
    // An absent file, a file whose bytes are not a picture and an empty path must each make the
    // call fail.
    for (const std::wstring& path : {TempPath(L"missing.png"), garbage, std::wstring()}) {
        Value refused;
        EXPECT_TRUE(
            FAILED(Invoke(shapes.Object(), L"AddPicture", DISPATCH_METHOD,
                          {Value::Text(path), Value::Long(-1), Value::Long(0), Value::Long(0),
                           Value::Long(0), Value::Long(-1), Value::Long(-1)},
                          &refused)));
    }
    DeleteFileW(garbage.c_str());
    // No failed call may leave a partly inserted shape behind.
    EXPECT_EQ(Get(shapes.Object(), L"Count").AsLong(), 0);
}

TEST_F(StandInPictures, CopyPictureRefusesUnknownAppearanceOrFormat) {
    Value range = RangeOf(L"A1:B2");
    Value refused;
    // An unknown first argument and an unknown second argument are each refused on their own.
    EXPECT_TRUE(FAILED(Invoke(range.Object(), L"CopyPicture", DISPATCH_METHOD,
                              {Value::Long(3), Value::Long(2)}, &refused)));
    EXPECT_TRUE(FAILED(Invoke(range.Object(), L"CopyPicture", DISPATCH_METHOD,
                              {Value::Long(1), Value::Long(7)}, &refused)));
    // An accepted pair of arguments yields the range's pixel size: two 64-pixel columns by two
    // 18-pixel rows give 128 by 36.
    Call(range.Object(), L"CopyPicture", {Value::Long(2), Value::Long(-4147)});
    Picture copied;
    ASSERT_EQ(GetPictureFromClipboard(copied), S_OK);
    EXPECT_EQ(copied.width, 128);
    EXPECT_EQ(copied.height, 36);
}

} // namespace
