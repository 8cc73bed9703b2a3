/*
 * Splits a call with surplus arguments in two. It first reads the property with empty DISPPARAMS,
 * then invokes DISPID_VALUE on the returned object with the caller's own flags, arguments and out
 * parameters.
 */
#include "server/default_member.h"

#include "server/variant_args.h"

HRESULT InvokeDefaultMemberOfResult(IDispatch* object, DISPID id, LCID lcid, WORD flags,
                                    DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                    UINT* argumentError) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ScopedVariant property;
    HRESULT hr = object->Invoke(id, IID_NULL, lcid, DISPATCH_PROPERTYGET, &none, &property,
                                exception, argumentError);
    if (FAILED(hr))
        return hr;
    // Nothing (no active sheet, say) has no default member to take the arguments.
    if (V_VT(&property.get()) != VT_DISPATCH || !V_DISPATCH(&property.get()))
        return DISP_E_BADPARAMCOUNT;
    hr =
        V_DISPATCH(&property.get())
            ->Invoke(DISPID_VALUE, IID_NULL, lcid, flags, params, result, exception, argumentError);
    // A result without a default member fails as a wrong argument count, as the first call would
    // have failed.
    return hr == DISP_E_MEMBERNOTFOUND ? DISP_E_BADPARAMCOUNT : hr;
}
