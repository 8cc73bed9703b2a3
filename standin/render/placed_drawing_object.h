// What the automation objects over one drawing share (ChartObject, Chart, Shape): the
// sheet and the drawing they stand for, whether both are still there, deleting it, and
// its position and size in points.
#pragma once

#include <memory>

#include "automation/objects.h"
#include "drawing_index.h"
#include "placed_drawing.h"

class DrawingOnSheet {
  protected:
    DrawingOnSheet(std::shared_ptr<Sheet> sheet, std::shared_ptr<PlacedDrawing> drawing)
        : sheet_(std::move(sheet)), drawing_(std::move(drawing)) {}

    // A deleted drawing, or one whose sheet has gone, fails every call made on it.
    bool Alive() const { return sheet_->IsAlive() && HoldsDrawing(*sheet_, drawing_.get()); }

    HRESULT RemoveFromSheet() {
        if (!Alive())
            return kErrObjectGone;
        if (RefusesDrawingChanges(*sheet_))
            return kErrProtected;
        RemoveDrawing(*sheet_, drawing_.get());
        ModelChanged(sheet_);
        return S_OK;
    }

    std::shared_ptr<Sheet> sheet_;
    std::shared_ptr<PlacedDrawing> drawing_;
};

// An object whose interface reads Left, Top, Width and Height; the interface types them
// as `Number` (double for a chart object, float for a shape).
template <class Interface, class Number>
class PlacedDrawingObject : public DispatchObject<Interface>, protected DrawingOnSheet {
  public:
    PlacedDrawingObject(std::shared_ptr<Sheet> sheet, std::shared_ptr<PlacedDrawing> drawing)
        : DrawingOnSheet(std::move(sheet), std::move(drawing)) {}

    HRESULT STDMETHODCALLTYPE get_Left(Number* out) override {
        return Read(&PlacedDrawing::left, out);
    }
    HRESULT STDMETHODCALLTYPE get_Top(Number* out) override {
        return Read(&PlacedDrawing::top, out);
    }
    HRESULT STDMETHODCALLTYPE get_Width(Number* out) override {
        return Read(&PlacedDrawing::width, out);
    }
    HRESULT STDMETHODCALLTYPE get_Height(Number* out) override {
        return Read(&PlacedDrawing::height, out);
    }

  private:
    HRESULT Read(double PlacedDrawing::*field, Number* out) const {
        if (!out)
            return E_POINTER;
        if (!Alive())
            return kErrObjectGone;
        *out = static_cast<Number>((*drawing_).*field);
        return S_OK;
    }
};
