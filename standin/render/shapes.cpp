// Worksheet.Shapes and Shape: pictures read from files and laid over the grid. Every
// drawing of the sheet is a shape, its charts included.
#include <cmath>

#include "automation/objects.h"
#include "picture_file.h"
#include "placed_drawing_object.h"
#include "render_hooks.h"

namespace {

// -1 asks for the picture's own size in that direction.
constexpr float kOwnSize = -1.0f;

class ShapeObject final : public PlacedDrawingObject<ISpreadShape, float> {
  public:
    using PlacedDrawingObject::PlacedDrawingObject;

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
        return Guarded([&]() -> HRESULT {
            if (!Alive())
                return kErrObjectGone;
            return ReturnText(drawing_->Name(), out);
        });
    }

    HRESULT STDMETHODCALLTYPE Delete() override {
        return Guarded([&] { return RemoveFromSheet(); });
    }
};

class ShapesObject final : public DrawingsObject<ISpreadShapes, ShapeObject, ISpreadShape> {
  public:
    explicit ShapesObject(std::shared_ptr<Sheet> sheet)
        : DrawingsObject(std::move(sheet), std::nullopt) {}

    // The picture is read now and kept in memory whether linked or saved with the
    // document; a missing or unreadable file fails the call and adds nothing.
    HRESULT STDMETHODCALLTYPE AddPicture(BSTR filename, long, long, float left, float top,
                                         float width, float height, ISpreadShape** out) override {
        return Guarded([&]() -> HRESULT {
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            if (RefusesDrawingChanges(*sheet_))
                return kErrProtected;
            const std::wstring path = FromBstr(filename);
            if (path.empty())
                return E_INVALIDARG;
            auto picture = std::make_shared<Picture>();
            HRESULT hr = ReadPictureFile(path, *picture);
            if (FAILED(hr))
                return hr;
            // The picture's own size at 96 pixels an inch.
            const double shownWidth = width == kOwnSize ? picture->width * 0.75 : width;
            const double shownHeight = height == kOwnSize ? picture->height * 0.75 : height;
            if (!IsAcceptablePlacement(left, top, shownWidth, shownHeight))
                return E_INVALIDARG;
            auto drawing =
                AddDrawing(*sheet_, DrawingKind::Picture, left, top, shownWidth, shownHeight);
            drawing->picture = std::move(picture);
            ModelChanged(sheet_);
            return ReturnObject(MakeObject<ShapeObject>(sheet_, drawing), out);
        });
    }
};

} // namespace

HRESULT CreateShapesObject(const std::shared_ptr<Sheet>& sheet, ISpreadShapes** out) {
    return CreateDrawingsObject<ShapesObject>(sheet, out);
}
