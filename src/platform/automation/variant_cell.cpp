// The workbench's automation value and its operations.
#include "platform/automation/automation_client.h"

#include <windows.h>
#include <oleauto.h>

#include "platform/automation/argument_value.h"
#include "platform/automation/bstr_text.h"
#include "platform/automation/scoped_variant.h"

VariantCell::VariantCell() {
    VariantInit(&value_);
}

VariantCell::~VariantCell() {
    VariantClear(&value_);
}

VariantCell::VariantCell(VariantCell&& other) noexcept : value_(other.value_) {
    VariantInit(&other.value_);
}

VariantCell& VariantCell::operator=(VariantCell&& other) noexcept {
    if (this != &other) {
        VariantClear(&value_);
        value_ = other.value_;
        VariantInit(&other.value_);
    }
    return *this;
}

void ClearVariant(VariantCell& variant) {
    VariantClear(&variant.Value());
}

void CopyVariant(VariantCell& target, const VariantCell& source) {
    if (&target == &source)
        return;
    VariantClear(&target.Value());
    if (FAILED(VariantCopy(&target.Value(), const_cast<VARIANT*>(&source.Value()))))
        VariantInit(&target.Value());
}

bool AssignVariant(VariantCell& variant, const Arg& value) {
    // The value may be read from this very cell: build it aside first.
    ScopedVariant made;
    const HRESULT hr = MakeArgumentValue(value, made.get());
    VariantClear(&variant.Value());
    if (FAILED(hr))
        return false;
    made.Detach(&variant.Value());
    return true;
}

// An array of texts goes out as VARIANTs holding strings, counted from 1: the form
// a spreadsheet's filter criteria and most automation members take for a list.
bool AssignVariant(VariantCell& variant, const TextArray& array) {
    VariantClear(&variant.Value());
    SAFEARRAYBOUND bound;
    bound.lLbound = 1;
    bound.cElements = static_cast<ULONG>(array.Count());
    SAFEARRAY* values = SafeArrayCreate(VT_VARIANT, 1, &bound);
    if (values == nullptr)
        return false;
    LONG index = 1;
    for (const HeapText& text : array) {
        VARIANT element;
        VariantInit(&element);
        element.vt = VT_BSTR;
        element.bstrVal = BstrFromText(text);
        // SafeArrayPutElement copies the element, so ours is cleared either way.
        const HRESULT hr = element.bstrVal == nullptr
                               ? E_OUTOFMEMORY
                               : SafeArrayPutElement(values, &index, &element);
        VariantClear(&element);
        if (FAILED(hr)) {
            SafeArrayDestroy(values);
            return false;
        }
        ++index;
    }
    variant.Value().vt = VT_ARRAY | VT_VARIANT;
    variant.Value().parray = values;
    return true;
}

bool SetVariantType(VariantCell& variant, int typeIndex) {
    VariantClear(&variant.Value());
    return typeIndex == 0;
}

HeapText VariantToText(const VariantCell& variant) {
    ScopedVariant text;
    if (FAILED(VariantChangeType(text.get(), const_cast<VARIANT*>(&variant.Value()), 0, VT_BSTR)))
        return HeapText();
    return TextFromBstr(text->bstrVal);
}

bool IsVariantEmpty(const VariantCell& variant) {
    return variant.Value().vt == VT_EMPTY;
}
