// WorksheetFunction: the sheet functions callers compute through the application.
#include "automation/objects.h"

namespace {

// CountA of one argument: a range counts its filled cells, an array its non-empty
// elements, any other given value counts once.
double CountFilled(const VARIANT& raw) {
    const VARIANT& v = Deref(raw);
    // A missing argument counts 0, so the unused ones of the 30 slots add nothing.
    if (IsMissing(v))
        return 0;
    std::shared_ptr<Sheet> sheet;
    std::vector<Area> areas;
    // A range or sheet counts only stored cells whose HasContent is true; a worksheet object reads
    // with no areas and so counts 0 here.
    if (ReadTarget(v, sheet, areas)) {
        double count = 0;
        for (const Area& area : areas)
            sheet->ForEachStored(area, [&](const CellRef&, const Cell& cell) {
                if (cell.HasContent())
                    ++count;
            });
        return count;
    }
    if (V_VT(&v) & VT_ARRAY) {
        // An array may come by reference; the referenced pointer is read in that case.
        SAFEARRAY* array = (V_VT(&v) & VT_BYREF) ? *V_ARRAYREF(&v) : V_ARRAY(&v);
        if (!array)
            return 0;
        if ((V_VT(&v) & VT_TYPEMASK) != VT_VARIANT) {
            // A typed (not VARIANT) array counts every element as filled: the product of its
            // dimension lengths, so a 2x3 array of doubles gives 6. The bounds start at 0 and -1
            // so a failed bounds call gives a length of 0.
            double total = 1;
            for (UINT d = 1; d <= SafeArrayGetDim(array); ++d) {
                LONG low = 0, high = -1;
                SafeArrayGetLBound(array, d, &low);
                SafeArrayGetUBound(array, d, &high);
                total *= high - low + 1;
            }
            return total;
        }
        double count = 0;
        VARIANT* data = nullptr;
        if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&data))))
            return 0;
        ULONG elements = 1;
        // Element count is the product of cElements over every dimension, walked as one flat block
        // while the data is locked.
        for (UINT d = 1; d <= SafeArrayGetDim(array); ++d)
            elements *= array->rgsabound[d - 1].cElements;
        for (ULONG i = 0; i < elements; ++i)
            if (V_VT(&data[i]) != VT_EMPTY)
                ++count;
        SafeArrayUnaccessData(array);
        return count;
    }
    // Any other given value, such as a number or a string, counts once.
    return 1;
}

// Holds no state; each call counts only its own arguments.
class WorksheetFunctionObject final : public DispatchObject<ISpreadWorksheetFunction> {
  public:
    HRESULT STDMETHODCALLTYPE CountA(VARIANT a1, VARIANT a2, VARIANT a3, VARIANT a4, VARIANT a5,
                                     VARIANT a6, VARIANT a7, VARIANT a8, VARIANT a9, VARIANT a10,
                                     VARIANT a11, VARIANT a12, VARIANT a13, VARIANT a14,
                                     VARIANT a15, VARIANT a16, VARIANT a17, VARIANT a18,
                                     VARIANT a19, VARIANT a20, VARIANT a21, VARIANT a22,
                                     VARIANT a23, VARIANT a24, VARIANT a25, VARIANT a26,
                                     VARIANT a27, VARIANT a28, VARIANT a29, VARIANT a30,
                                     double* out) override {
        return Guarded([&]() -> HRESULT {
            if (!out)
                return E_POINTER;
            // Gathering the 30 arguments into one array lets one loop handle them all.
            const VARIANT* arguments[] = {&a1,  &a2,  &a3,  &a4,  &a5,  &a6,  &a7,  &a8,
                                          &a9,  &a10, &a11, &a12, &a13, &a14, &a15, &a16,
                                          &a17, &a18, &a19, &a20, &a21, &a22, &a23, &a24,
                                          &a25, &a26, &a27, &a28, &a29, &a30};
            double total = 0;
            for (const VARIANT* argument : arguments)
                total += CountFilled(*argument);
            *out = total;
            return S_OK;
        });
    }
};

} // namespace

ComPtr<ISpreadWorksheetFunction> NewWorksheetFunctionObject() {
    return MakeObject<WorksheetFunctionObject>();
}
