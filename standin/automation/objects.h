// Constructors of the server's automation objects. Each object is a thin view on the live
// model (model/*.h) made anew for each call that hands one out, so callers holding an
// object see the model as it is when they use it; an object whose sheet or workbook has
// gone fails every call.
#pragma once

#include <memory>
#include <vector>

#include "server/dispatch_object.h"
#include "server/variant_args.h"
#include "model/application_model.h"

enum class RangeMode {
    Cells,   // Count counts cells, Item(n) walks cells row by row
    Rows,    // Count counts rows, Item(n) is the n-th row
    Columns, // Count counts columns, Item(n) is the n-th column
};

ComPtr<ISpreadWorkbooks> NewWorkbooksObject();
ComPtr<ISpreadWorkbook> NewWorkbookObject(std::shared_ptr<Workbook> book);
ComPtr<ISpreadSheets> NewSheetsObject(std::shared_ptr<Workbook> book);
ComPtr<ISpreadWorksheet> NewWorksheetObject(std::shared_ptr<Sheet> sheet);
ComPtr<ISpreadRange> NewRangeObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas,
                                    RangeMode mode = RangeMode::Cells);
ComPtr<ISpreadAreas> NewAreasObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas);
ComPtr<ISpreadFont> NewFontObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas);
ComPtr<ISpreadInterior> NewInteriorObject(std::shared_ptr<Sheet> sheet, std::vector<Area> areas);
ComPtr<ISpreadWorksheetFunction> NewWorksheetFunctionObject();

// The application object of this process (created on first use).
ISpreadApplication* TheApplicationObject();

// What a sheet or range object passed back in as an argument refers to. Only objects of
// this process answer it; a proxy of another process's object does not.
struct ILiveTarget : public IUnknown {
    virtual std::shared_ptr<Sheet> TargetSheet() = 0;
    virtual std::vector<Area> TargetAreas() = 0; // empty for a worksheet
};
extern const IID IID_ILiveTarget;

// The base of the objects that can be passed back in (Worksheet, Range): IUnknown through
// the automation interface, and ILiveTarget answered besides.
template <class Interface>
class LiveTargetObject : public DispatchObject<Interface>, public ILiveTarget {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return DispatchObject<Interface>::QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return DispatchObject<Interface>::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return DispatchObject<Interface>::Release(); }

  protected:
    bool QueryOther(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, IID_ILiveTarget))
            return false;
        *out = static_cast<ILiveTarget*>(this);
        return true;
    }
};

// Reads an object argument: a worksheet or range of this application.
bool ReadTarget(const VARIANT& v, std::shared_ptr<Sheet>& sheet, std::vector<Area>& areas);

// Errors of the application, beyond the dispatch layer's.
constexpr HRESULT kErrObjectGone = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x201);
constexpr HRESULT kErrProtected = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x202);
constexpr HRESULT kErrBadName = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x203);
constexpr HRESULT kErrNoCells = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x204);
constexpr HRESULT kErrWrongPassword = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x205);
constexpr HRESULT kErrNoWorkbook = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x206);
constexpr HRESULT kErrMergeConflict = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x207);
constexpr HRESULT kErrFile = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x208);
constexpr HRESULT kErrTooLarge = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x209);
constexpr HRESULT kErrLastSheet = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x20A);

// Refusals the objects share, each with its reason (server/refusal.h).
HRESULT RefuseProtectedSheet();
HRESULT RefuseProtectedStructure();

// After a change through automation: marks the workbook unsaved and tells the window.
void ModelChanged(const std::shared_ptr<Sheet>& sheet);
void ModelChanged(const std::shared_ptr<Workbook>& book);
