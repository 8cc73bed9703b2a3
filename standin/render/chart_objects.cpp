// Worksheet.ChartObjects, ChartObject and Chart: charts that hold a pasted picture and
// write it to a file. A chart shows white until something is pasted into it.
#include "automation/objects.h"
#include "clipboard_picture.h"
#include "grid_painter.h"
#include "picture_file.h"
#include "placed_drawing_object.h"
#include "render_hooks.h"

namespace {

// The chart as a file shows it: its area, white, with the pasted picture laid over it.
Picture PictureOfChart(const PlacedDrawing& chart) {
    // Sizes in points become pixels at 4/3 per point, so a 360 × 216 pt chart gives 480 × 288 px.
    // With no picture pasted, the callback draws nothing.
    return DrawPicture(PixelsFromPoints(chart.width), PixelsFromPoints(chart.height), [&](HDC dc) {
        if (chart.picture)
            DrawPictureInto(dc, *chart.picture,
                            {0, 0, PixelsFromPoints(chart.width), PixelsFromPoints(chart.height)});
    });
}

// Each get_Chart call makes a new one of these over the same drawing, so every Chart object of one
// chart sees the same picture.
class ChartObject final : public DispatchObject<ISpreadChart>, private DrawingOnSheet {
  public:
    ChartObject(std::shared_ptr<Sheet> sheet, std::shared_ptr<PlacedDrawing> chart)
        : DrawingOnSheet(std::move(sheet), std::move(chart)) {}

    // Takes the picture on the system clipboard; a clipboard without one fails.
    HRESULT STDMETHODCALLTYPE Paste(VARIANT) override {
        return Guarded([&]() -> HRESULT {
            // The checks run in this order: a removed chart, then protection, and only then the
            // clipboard.
            if (!Alive())
                return kErrObjectGone;
            if (RefusesDrawingChanges(*sheet_))
                return kErrProtected;
            // The picture is read into a fresh object and swapped in only on success, so a failed
            // paste leaves the earlier picture in place.
            auto pasted = std::make_shared<Picture>();
            HRESULT hr = GetPictureFromClipboard(*pasted);
            if (FAILED(hr))
                return hr;
            drawing_->picture = std::move(pasted);
            // Marks the model changed only after the picture has actually been replaced.
            ModelChanged(sheet_);
            return S_OK;
        });
    }

    // The format comes from the filter name when one is given, else from the file's
    // extension; a name with neither is written as PNG.
    HRESULT STDMETHODCALLTYPE Export(BSTR filename, VARIANT filterName, VARIANT,
                                     VARIANT_BOOL* out) override {
        return Guarded([&]() -> HRESULT {
            // The result is set to false before any other check, so every failure path reports
            // false.
            if (!out)
                return E_POINTER;
            *out = VARIANT_FALSE;
            if (!Alive())
                return kErrObjectGone;
            const std::wstring path = FromBstr(filename);
            if (path.empty())
                return E_INVALIDARG;
            std::optional<PictureFileFormat> format;
            // A filter name that is given decides the format on its own. One that is not text, or
            // names no known format, fails rather than falling back to the extension.
            if (!IsMissing(filterName)) {
                std::wstring filter;
                HRESULT hr = ReadText(filterName, filter);
                if (FAILED(hr))
                    return hr;
                format = PictureFormatFromFilterName(filter);
                if (!format)
                    return E_INVALIDARG;
            } else {
                format = PictureFormatFromPath(path).value_or(PictureFileFormat::Png);
            }
            // Export only reads the chart, so a protected sheet does not stop it.
            const Picture picture = PictureOfChart(*drawing_);
            // An empty picture fails with E_INVALIDARG instead of writing a file.
            if (picture.empty())
                return E_INVALIDARG;
            HRESULT hr = WritePictureFile(path, picture, *format);
            if (FAILED(hr))
                return hr;
            *out = VARIANT_TRUE;
            return S_OK;
        });
    }
};

class ChartObjectObject final : public PlacedDrawingObject<ISpreadChartObject, double> {
  public:
    using PlacedDrawingObject::PlacedDrawingObject;

    HRESULT STDMETHODCALLTYPE get_Chart(ISpreadChart** out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            return ReturnObject(MakeObject<ChartObject>(sheet_, drawing_), out);
        });
    }

    // Both the checks and the removal are left to RemoveFromSheet. The optional out is set to true
    // only when it succeeds.
    HRESULT STDMETHODCALLTYPE Delete(VARIANT* out) override {
        return Guarded([&]() -> HRESULT {
            HRESULT hr = RemoveFromSheet();
            if (SUCCEEDED(hr) && out)
                SetBool(out, true);
            return hr;
        });
    }
};

class ChartObjectsObject final
    : public DrawingsObject<ISpreadChartObjects, ChartObjectObject, IDispatch> {
  public:
    explicit ChartObjectsObject(std::shared_ptr<Sheet> sheet)
        : DrawingsObject(std::move(sheet), DrawingKind::Chart) {}

    HRESULT STDMETHODCALLTYPE Add(double left, double top, double width, double height,
                                  ISpreadChartObject** out) override {
        return Guarded([&]() -> HRESULT {
            // Checks run in this order: removed sheet, then protection, then placement. A deleted
            // sheet therefore reports kErrObjectGone even when the arguments are also bad.
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            if (RefusesDrawingChanges(*sheet_))
                return kErrProtected;
            if (!IsAcceptablePlacement(left, top, width, height))
                return E_INVALIDARG;
            auto chart = AddDrawing(*sheet_, DrawingKind::Chart, left, top, width, height);
            // The change is recorded before the wrapper is returned, so it counts even if
            // returning the object fails.
            ModelChanged(sheet_);
            return ReturnObject(MakeObject<ChartObjectObject>(sheet_, chart), out);
        });
    }
};

} // namespace

HRESULT CreateChartObjectsObject(const std::shared_ptr<Sheet>& sheet, IDispatch** out) {
    return CreateDrawingsObject<ChartObjectsObject>(sheet, out);
}
