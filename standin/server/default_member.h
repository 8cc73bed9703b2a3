// Arguments after a property that takes none: `sheet.Cells(3, 4)` reads Cells and hands
// (3, 4) to the default member (DISPID_VALUE) of the range it gives, as late-bound
// callers of spreadsheet object models expect. The dispatch layer (dispatch_object.h)
// sends such calls here instead of refusing their argument count.
#pragma once

#include <windows.h>
#include <oaidl.h>

// Reads property `id` of `object` without arguments, then invokes the result's default
// member with `flags` and `params`. A result without a default member that takes them
// refuses the call as DISP_E_BADPARAMCOUNT, as the property itself would have.
HRESULT InvokeDefaultMemberOfResult(IDispatch* object, DISPID id, LCID lcid, WORD flags,
                                    DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                    UINT* argumentError);
