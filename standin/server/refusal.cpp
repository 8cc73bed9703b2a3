#include "server/refusal.h"

#include <oleauto.h>
#include <wrl/client.h>

#include "server/variant_args.h"

using Microsoft::WRL::ComPtr;

namespace {

// The source callers see with every reason: the application's name.
constexpr const wchar_t* kSource = L"Spreadsheet";

void SetErrorObject(REFIID iid, const std::wstring& reason) {
    ComPtr<ICreateErrorInfo> created;
    if (FAILED(CreateErrorInfo(&created)))
        return;
    created->SetGUID(iid);
    created->SetSource(const_cast<LPOLESTR>(kSource));
    created->SetDescription(const_cast<LPOLESTR>(reason.c_str()));
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(created.As(&info)))
        SetErrorInfo(0, info.Get());
}

// The description of the error object on the thread, taken off it; empty when none.
std::wstring TakeErrorObjectReason() {
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return L"";
    BSTR description = nullptr;
    if (FAILED(info->GetDescription(&description)))
        return L"";
    std::wstring reason = FromBstr(description);
    SysFreeString(description);
    return reason;
}

BSTR AllocText(const std::wstring& text) {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

} // namespace

HRESULT Refuse(HRESULT code, const std::wstring& reason) {
    SetErrorObject(GUID_NULL, reason);
    return code;
}

void ForgetRefusal() {
    SetErrorInfo(0, nullptr);
}

void ReportRefusal(REFIID iid, EXCEPINFO& raised, EXCEPINFO* exception) {
    // The dispatch layer takes the member's error object into `raised` where it does
    // (Wine's does); otherwise the object is still on the thread.
    std::wstring reason = FromBstr(raised.bstrDescription);
    if (reason.empty())
        reason = TakeErrorObjectReason();
    if (reason.empty())
        reason = DefaultReason(raised.scode);
    SCODE code = raised.scode ? raised.scode : E_FAIL;
    SysFreeString(raised.bstrSource);
    SysFreeString(raised.bstrDescription);
    SysFreeString(raised.bstrHelpFile);
    raised = EXCEPINFO{};

    SetErrorObject(iid, reason);
    if (!exception)
        return;
    *exception = EXCEPINFO{};
    exception->scode = code;
    exception->bstrSource = AllocText(kSource);
    exception->bstrDescription = AllocText(reason);
}
