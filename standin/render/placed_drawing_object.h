// What the automation objects over a sheet's drawings share. One drawing (ChartObject,
// Chart, Shape): the sheet and the drawing it stands for, whether both are still there,
// deleting it, its position and size in points. A collection (ChartObjects, Shapes):
// Count and Item.
#pragma once

#include <memory>
#include <optional>
#include <vector>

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

// A sheet's drawings, or those of one kind, as a collection whose Item hands each out
// as an `ItemObject` through `ItemInterface`.
template <class Interface, class ItemObject, class ItemInterface>
class DrawingsObject : public DispatchObject<Interface> {
  public:
    DrawingsObject(std::shared_ptr<Sheet> sheet, std::optional<DrawingKind> kind)
        : sheet_(std::move(sheet)), kind_(kind) {}

    HRESULT STDMETHODCALLTYPE get_Count(long* out) override {
        if (!out)
            return E_POINTER;
        if (!sheet_->IsAlive())
            return kErrObjectGone;
        *out = static_cast<long>(Drawings().size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Item(VARIANT index, ItemInterface** out) override {
        return Guarded([&]() -> HRESULT {
            if (!sheet_->IsAlive())
                return kErrObjectGone;
            std::shared_ptr<PlacedDrawing> drawing;
            HRESULT hr = FindDrawing(Drawings(), index, drawing);
            if (FAILED(hr))
                return hr;
            return ReturnObject(MakeObject<ItemObject>(sheet_, drawing), out);
        });
    }

  protected:
    std::shared_ptr<Sheet> sheet_;

  private:
    std::vector<std::shared_ptr<PlacedDrawing>> Drawings() const {
        return kind_ ? DrawingsOf(*sheet_, *kind_) : DrawingsOf(*sheet_);
    }

    std::optional<DrawingKind> kind_;
};

// The render hooks' constructor of a collection over `sheet`.
template <class Collection, class Interface>
HRESULT CreateDrawingsObject(const std::shared_ptr<Sheet>& sheet, Interface** out) {
    if (out)
        *out = nullptr;
    if (!sheet)
        return E_INVALIDARG;
    return Guarded([&] { return ReturnObject(MakeObject<Collection>(sheet), out); });
}
