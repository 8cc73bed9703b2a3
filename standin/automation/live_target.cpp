/*
 * Turns objects passed back in as arguments into their sheet and areas. Also passes a change from
 * a sheet on to its workbook and to the application.
 */
#include "automation/objects.h"

// {4D168D2F-A68B-4F31-93C2-86DA5009F9CD}
const IID IID_ILiveTarget = {
    0x4d168d2f, 0xa68b, 0x4f31, {0x93, 0xc2, 0x86, 0xda, 0x50, 0x09, 0xf9, 0xcd}};

bool ReadTarget(const VARIANT& raw, std::shared_ptr<Sheet>& sheet, std::vector<Area>& areas) {
    // By-reference arguments are followed first; only dispatch and unknown pointers are tried, and
    // anything else gives false.
    const VARIANT& v = Deref(raw);
    IUnknown* unknown = nullptr;
    if (V_VT(&v) == VT_DISPATCH)
        unknown = V_DISPATCH(&v);
    else if (V_VT(&v) == VT_UNKNOWN)
        unknown = V_UNKNOWN(&v);
    if (!unknown)
        return false;
    ComPtr<ILiveTarget> target;
    // An object that does not answer ILiveTarget, such as another process's proxy, reads as not a
    // target.
    if (FAILED(unknown->QueryInterface(IID_ILiveTarget,
                                       reinterpret_cast<void**>(target.GetAddressOf()))))
        return false;
    sheet = target->TargetSheet();
    areas = target->TargetAreas();
    // A target whose sheet has gone is refused even though the query succeeded; the out parameters
    // are filled either way.
    return sheet && sheet->IsAlive();
}

void ModelChanged(const std::shared_ptr<Workbook>& book) {
    if (book)
        book->MarkChanged();
    TheApplication().NotifyChanged();
}

void ModelChanged(const std::shared_ptr<Sheet>& sheet) {
    // When the workbook has gone the weak owner yields null, so only the application is told.
    ModelChanged(sheet ? sheet->owner.lock() : nullptr);
}
