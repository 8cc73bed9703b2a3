// Test support: a stand-in spreadsheet application (wps.exe, "ket.application") started
// for a test through COM; the calls on it are those of late_bound_calls.h.
//
//   StandinSession session;                       // CoCreateInstance by ProgID
//   auto sheet = session.Sheet(session.AddWorkbook());
//   EXPECT_EQ(S_OK, Put(session.Range(sheet, L"A1"), L"Value", L"x"));
//
// The session quits the application when it ends, and the answer to that Quit must
// come back: a server that ended before answering would cut its caller off.
// support/standin_fixture.h has a GoogleTest fixture sharing one application per suite.
#pragma once

#include <gtest/gtest.h>

#include "support/late_bound_calls.h"

namespace standin_test {

// A new application process for the test; quit and released at the end. `Started()`
// says whether it came up; its first workbook is not made (Workbooks.Add does that).
class StandinSession {
  public:
    StandinSession() {
        com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        startResult_ = CoCreateInstance(StandinClass(), nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                        reinterpret_cast<void**>(app_.GetAddressOf()));
    }
    ~StandinSession() {
        if (app_) {
            EXPECT_EQ(S_OK, Quit()) << "the answer to Quit did not arrive";
        }
        if (SUCCEEDED(com_))
            CoUninitialize();
    }
    StandinSession(const StandinSession&) = delete;
    StandinSession& operator=(const StandinSession&) = delete;

    bool Started() const { return app_ != nullptr; }
    HRESULT StartResult() const { return startResult_; }
    IDispatch* App() const { return app_.Get(); }

    // Workbooks.Add, and its first worksheet.
    ComPtr<IDispatch> AddWorkbook() {
        return Call(Get(app_.Get(), L"Workbooks").Object(), L"Add").Object();
    }
    ComPtr<IDispatch> Sheet(const ComPtr<IDispatch>& book, int index = 1) {
        return Get(Get(book, L"Worksheets").Object(), L"Item", {index}).Object();
    }
    // Range(address) of a sheet.
    static ComPtr<IDispatch> Range(const ComPtr<IDispatch>& sheet, const wchar_t* address) {
        return Get(sheet, L"Range", {address}).Object();
    }

    // Lets go of the application without quitting it.
    void Detach() { app_.Reset(); }
    // Quits the application and lets go of it: the result is the answer to Quit, which
    // comes back before the server ends.
    HRESULT Quit() {
        const HRESULT answer = Call(app_.Get(), L"Quit").hr;
        app_.Reset();
        return answer;
    }

  private:
    HRESULT com_ = E_FAIL;
    HRESULT startResult_ = E_FAIL;
    ComPtr<IDispatch> app_;
};

} // namespace standin_test
