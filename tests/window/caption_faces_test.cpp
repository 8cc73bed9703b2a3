// The faces the captions are drawn with in the tests' Wine prefix. The faces the
// programs ask for are Windows' own: SimSun (the tab control), "MS Shell Dlg", which
// the prefix substitutes with SimSun (the default GUI font of every other unit, the
// message boxes), and 宋体 (the stand-in's cells and sheet tabs). None is on a Linux
// machine, and what Wine takes by itself in their place, WenQuanYi Zen Hei, draws its
// outlines unsmoothed at these sizes and loses strokes: 删 shows only 刂. The prefix
// (scripts/wine-prefix.sh) gives them the Sharp face of the same font file, whose drawn
// bitmaps keep every stroke.
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/automation/bstr_text.h"
#include "platform/window/unique_handles.h"
#include "workbench_driver.h"

namespace {

constexpr wchar_t ChosenFace[] = L"WenQuanYi Zen Hei Sharp";
constexpr wchar_t BrokenFace[] = L"WenQuanYi Zen Hei";

// A memory DC with the font selected for as long as it lives.
class DcWithFont {
  public:
    explicit DcWithFont(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
        previous_ = SelectObject(dc_.get(), font);
    }
    ~DcWithFont() { SelectObject(dc_.get(), previous_); }
    DcWithFont(const DcWithFont&) = delete;
    DcWithFont& operator=(const DcWithFont&) = delete;
    HDC get() const { return dc_.get(); }

  private:
    UniqueDc dc_;
    HGDIOBJ previous_ = nullptr;
};

// The full name the font file gives the face that draws. GetTextFace answers the name
// asked for when the prefix replaces a face, so it cannot tell the faces apart.
std::wstring DrawingFaceOf(HFONT font) {
    DcWithFont dc(font);
    const UINT size = GetOutlineTextMetricsW(dc.get(), 0, nullptr);
    if (size == 0)
        return L"(not an outline font)";
    std::vector<BYTE> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    GetOutlineTextMetricsW(dc.get(), size, metrics);
    return reinterpret_cast<const wchar_t*>(buffer.data() +
                                            reinterpret_cast<size_t>(metrics->otmpFullName));
}

// The caption drawn in black on white, row after row of 32-bit pixels.
std::vector<DWORD> PixelsOf(HFONT font, const std::wstring& caption) {
    DcWithFont dc(font);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = extent.cx + 4;
    info.bmiHeader.biHeight = -(extent.cy + 4);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        return {};
    HGDIOBJ previous = SelectObject(dc.get(), bitmap.get());
    const RECT all{0, 0, extent.cx + 4, extent.cy + 4};
    SetBkColor(dc.get(), RGB(255, 255, 255));
    SetTextColor(dc.get(), RGB(0, 0, 0));
    ExtTextOutW(dc.get(), 2, 2, ETO_OPAQUE, &all, caption.c_str(),
                static_cast<UINT>(caption.size()), nullptr);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    std::vector<DWORD> drawn(pixels, pixels + static_cast<size_t>(all.right) * all.bottom);
    SelectObject(dc.get(), previous);
    return drawn;
}

// The same font, size, weight and character set in another face.
UniqueFont SameFontIn(HFONT font, const wchar_t* face) {
    LOGFONTW logical{};
    GetObjectW(font, sizeof logical, &logical);
    lstrcpynW(logical.lfFaceName, face, LF_FACESIZE);
    return UniqueFont(CreateFontIndirectW(&logical));
}

struct CaptionFont {
    const char* what;
    HFONT font;
    std::wstring caption; // one with many strokes
};

void ExpectDrawnInTheChosenFace(const CaptionFont& use) {
    SCOPED_TRACE(use.what);
    ASSERT_NE(use.font, nullptr);
    const UniqueFont chosen = SameFontIn(use.font, ChosenFace);
    const UniqueFont broken = SameFontIn(use.font, BrokenFace);
    EXPECT_EQ(DrawingFaceOf(use.font), DrawingFaceOf(chosen.get()));
    const std::vector<DWORD> drawn = PixelsOf(use.font, use.caption);
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == PixelsOf(chosen.get(), use.caption))
        << "the caption is not drawn as the chosen face draws it";
    EXPECT_FALSE(drawn == PixelsOf(broken.get(), use.caption))
        << "the caption is drawn as the face that loses strokes draws it";
}

HFONT FontOfUnit(const WorkbenchDriver& bench, const char* unit) {
    return reinterpret_cast<HFONT>(SendMessageA(bench.Unit(unit), WM_GETFONT, 0, 0));
}

TEST(CaptionFaces, TheWindowsFontsResolveToTheChosenFaceAndKeepTheirStrokes) {
    WorkbenchDriver bench;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const UniqueFont messageFont(CreateFontIndirectW(&metrics.lfMessageFont));
    const CaptionFont uses[] = {
        {"a button (the default GUI font)", FontOfUnit(bench, "按钮_删除行"),
         WideFromText(bench.Text("按钮_删除行").c_str())},
        {"a long button caption", FontOfUnit(bench, "按钮_合并表格数据2"),
         WideFromText(bench.Text("按钮_合并表格数据2").c_str())},
        {"the tab control (SimSun)", FontOfUnit(bench, "高级选择夹1"), L"导入导出 合并工作表"},
        {"the message boxes", messageFont.get(), L"源区域 目标区域 清空行"},
    };
    for (const CaptionFont& use : uses)
        ExpectDrawnInTheChosenFace(use);
}

// The stand-in asks for 宋体 in its grid at 11 points (15 pixels) and for its sheet
// tabs at 12 pixels. (Its active tab is bold: bold is drawn from the outlines, which
// the two faces share, smoothed, and keeps its strokes in either.)
TEST(CaptionFaces, TheStandInsFaceResolvesToTheChosenFaceAndKeepsItsStrokes) {
    EXPECT_EQ(GetACP(), 936u) << "run with LC_ALL=zh_CN.UTF-8";
    const wchar_t standInFace[] = L"\u5B8B\u4F53";
    const struct {
        const char* what;
        int height;
        int weight;
    } requests[] = {
        {"a cell", -15, FW_NORMAL},
        {"a sheet tab", -12, FW_NORMAL},
    };
    for (const auto& request : requests) {
        const UniqueFont font(CreateFontW(request.height, 0, 0, 0, request.weight, FALSE, FALSE,
                                          FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                          DEFAULT_PITCH | FF_DONTCARE, standInFace));
        ExpectDrawnInTheChosenFace({request.what, font.get(), L"邮箱密码 删除行 不写重复数据"});
    }
}

} // namespace
