// The stand-in application's window under the test display: shown by Visible, showing
// the active sheet as a grid that follows every change, saved as a screenshot.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "late_bound.h"
#include "picture_file.h"

namespace {

constexpr long kRed = 0x0000FF; // 0x00BBGGRR
constexpr long kBlue = 0xFF0000;
// Where the grid starts in the window's client area: row numbers to the left, column
// letters above.
constexpr int kGridLeft = 46;
constexpr int kGridTop = 20;

class ComApartment {
  public:
    ComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { CoUninitialize(); }
};

struct WindowSearch {
    std::wstring titlePart;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    wchar_t title[512] = {};
    GetWindowTextW(window, title, 512);
    if (IsWindowVisible(window) &&
        std::wstring(title).find(search->titlePart) != std::wstring::npos) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleWindowTitled(const std::wstring& titlePart) {
    WindowSearch search{titlePart};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the screen shows, as a picture.
Picture Screenshot() {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    return DrawPicture(width, height, [&](HDC dc) {
        HDC screen = GetDC(nullptr);
        BitBlt(dc, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

// The screen's colour at a point of the window's client area, once the window has
// painted: the window paints from its own message loop, so the test waits until the
// colour it expects shows, or gives up after a generous while and reports what it saw.
std::uint32_t ClientColourOnceShown(HWND window, POINT client, std::uint32_t expected) {
    ClientToScreen(window, &client);
    std::uint32_t seen = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        UpdateWindow(window);
        HDC screen = GetDC(nullptr);
        const COLORREF pixel = GetPixel(screen, client.x, client.y);
        ReleaseDC(nullptr, screen);
        seen = static_cast<std::uint32_t>(pixel);
        if (seen == expected)
            break;
        Sleep(50);
    }
    return seen;
}

std::wstring TempPicturePath() {
    wchar_t directory[MAX_PATH];
    GetTempPathW(MAX_PATH, directory);
    return std::wstring(directory) + std::to_wstring(GetCurrentProcessId()) + L"_window.png";
}

Picture Gradient(int width, int height) {
    Picture picture = SolidPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[y * width + x] =
                0xFF000000u | ((x * 255 / width) << 16) | ((y * 255 / height) << 8) | 0xC0;
    return picture;
}

HWND WaitForVisibleWindowTitled(const std::wstring& titlePart) {
    HWND window = nullptr;
    for (int attempt = 0; attempt < 100 && !window; ++attempt) {
        window = VisibleWindowTitled(titlePart);
        if (!window)
            Sleep(50);
    }
    return window;
}

TEST(StandInWindow, VisibleShowsTheActiveSheetAndFollowsChanges) {
    ComApartment com;
    StandInApplication application;
    ASSERT_EQ(application.started(), S_OK);
    IDispatch* app = application.get();
    Value book = Call(Get(app, L"Workbooks").Object(), L"Add");
    const std::wstring bookName = Get(book.Object(), L"Name").AsText();
    Value sheets = Get(book.Object(), L"Worksheets");
    Value sheet = Get(sheets.Object(), L"Item", {Value::Long(1)});
    Put(sheet.Object(), L"Name", Value::Text(L"\u8D26\u53F7")); // 账号
    Call(sheets.Object(), L"Add", {Value(), Value(sheet)});

    auto range = [&](const wchar_t* address) {
        return Get(Get(sheet.Object(), L"Cells").Object(), L"Range", {Value::Text(address)});
    };
    auto put = [&](const wchar_t* address, const wchar_t* member, const Value& value) {
        Put(range(address).Object(), member, value);
    };
    auto font = [&](const wchar_t* address, const wchar_t* member, const Value& value) {
        Put(Get(range(address).Object(), L"Font").Object(), member, value);
    };
    Call(sheet.Object(), L"Activate");
    put(L"A1", L"Value", Value::Text(L"\u59D3\u540D")); // 姓名
    put(L"B1", L"Value", Value::Text(L"\u6027\u522B")); // 性别
    put(L"C1", L"Value", Value::Text(L"\u4E2A\u6570")); // 个数
    font(L"A1:C1", L"Bold", Value::Bool(true));
    put(L"A2", L"Value", Value::Text(L"\u5F20\u4E09"));
    put(L"B2", L"Value", Value::Text(L"\u7537"));
    put(L"C2", L"Value", Value::Long(6666666));
    put(L"A3", L"Value", Value::Text(L"\u674E\u56DB"));
    put(L"B3", L"Value", Value::Text(L"\u5973"));
    put(L"C3", L"Value", Value::Double(1234.5));
    put(L"C3", L"NumberFormat", Value::Text(L"\uFFE5#,##0.00"));
    put(L"D2", L"Value", Value::Double(45365));
    put(L"D2", L"NumberFormat", Value::Text(L"m/d/yyyy"));
    put(L"D3", L"Value", Value::Double(0.1234));
    put(L"D3", L"NumberFormat", Value::Text(L"0.00%"));
    put(L"A5", L"Value", Value::Text(L"Merged and centred"));
    Call(range(L"A5:D5").Object(), L"Merge");
    put(L"A5", L"HorizontalAlignment", Value::Long(-4108));
    font(L"A5", L"Color", Value::Long(kBlue));
    font(L"A5", L"Size", Value::Double(14));
    put(L"A6", L"Value", Value::Text(L"A long text that runs on over the empty cells"));
    Put(Get(range(L"B4").Object(), L"Interior").Object(), L"Color", Value::Long(kRed));
    Put(range(L"C:D").Object(), L"ColumnWidth", Value::Double(14));
    put(L"E3", L"Value", Value::Double(123456789));
    put(L"E3", L"NumberFormat", Value::Text(L"0.00")); // too wide for its cell: ####

    // A picture over F2, at its own size.
    const std::wstring picturePath = TempPicturePath();
    ASSERT_EQ(WritePictureFile(picturePath, Gradient(90, 60), PictureFileFormat::Png), S_OK);
    Value f2 = range(L"F2");
    Call(Get(sheet.Object(), L"Shapes").Object(), L"AddPicture",
         {Value::Text(picturePath), Value::Long(-1), Value::Long(0),
          Value::Long(Get(f2.Object(), L"Left").AsLong()),
          Value::Long(Get(f2.Object(), L"Top").AsLong()), Value::Long(-1), Value::Long(-1)});
    DeleteFileW(picturePath.c_str());

    Put(app, L"Visible", Value::Bool(true));
    HWND window = WaitForVisibleWindowTitled(bookName);
    ASSERT_NE(window, nullptr) << "no visible window titled with the workbook's name";
    SetWindowPos(window, HWND_TOP, 0, 0, 800, 420, SWP_SHOWWINDOW);

    // B4: column B from 64 pixels, row 4 from 54; its middle.
    const POINT b4{kGridLeft + 64 + 32, kGridTop + 54 + 9};
    EXPECT_EQ(ClientColourOnceShown(window, b4, kRed), static_cast<std::uint32_t>(kRed));
    const Picture shot = Screenshot();
    EXPECT_EQ(WritePictureFile(L"standin_window.png", shot, PictureFileFormat::Png), S_OK);

    // A change through automation shows without anything else asked of the window.
    Put(Get(range(L"B4").Object(), L"Interior").Object(), L"Color", Value::Long(kBlue));
    EXPECT_EQ(ClientColourOnceShown(window, b4, kBlue), static_cast<std::uint32_t>(kBlue));

    Put(app, L"Visible", Value::Bool(false));
    for (int attempt = 0; attempt < 100 && IsWindowVisible(window); ++attempt)
        Sleep(50);
    EXPECT_FALSE(IsWindowVisible(window));
}

// The sample workbook that ships with the application, shown as it opens.
TEST(StandInWindow, ShowsTheSampleWorkbook) {
    ComApartment com;
    StandInApplication application;
    ASSERT_EQ(application.started(), S_OK);
    std::wstring path = L"Z:" WORKBENCH_SAMPLE_WORKBOOK;
    for (auto& c : path)
        if (c == L'/')
            c = L'\\';
    Value book = Call(Get(application.get(), L"Workbooks").Object(), L"Open", {Value::Text(path)});
    ASSERT_NE(book.Object(), nullptr);
    Put(application.get(), L"Visible", Value::Bool(true));
    HWND window = WaitForVisibleWindowTitled(Get(book.Object(), L"Name").AsText());
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, HWND_TOP, 0, 0, 800, 420, SWP_SHOWWINDOW);
    // The grid's top-left header corner shows once the window has painted.
    EXPECT_EQ(ClientColourOnceShown(window, POINT{5, 5}, RGB(240, 240, 240)), RGB(240, 240, 240));
    EXPECT_EQ(WritePictureFile(L"standin_sample_window.png", Screenshot(), PictureFileFormat::Png),
              S_OK);
}

} // namespace
