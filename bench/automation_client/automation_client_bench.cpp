// How much a late-bound call through the automation client costs against the
// stand-in spreadsheet application in its own process, next to the two bare ways
// of making the same property read. Round trips are counted by a channel hook,
// which sees every call that leaves this process (reference counting included).
//
//   automation_client_bench.exe [calls]     (default 200 calls for each way)
#include <cstdio>
#include <cstdlib>

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include "platform/automation/automation_client.h"
#include "round_trip_counter.h"

using Microsoft::WRL::ComPtr;

namespace {

struct Measurement {
    const char* way;
    double millisecondsPerCall = 0;
    double roundTripsPerCall = 0;
    bool ok = true;
};

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Call> Measurement Measure(const char* way, int calls, Call call) {
    for (int i = 0; i < 5; ++i) // warm the proxies up
        call();
    Measurement m;
    m.way = way;
    const long tripsBefore = RoundTripCounter::Count();
    const double start = Now();
    for (int i = 0; i < calls; ++i)
        m.ok = call() && m.ok;
    m.millisecondsPerCall = (Now() - start) / calls;
    m.roundTripsPerCall = static_cast<double>(RoundTripCounter::Count() - tripsBefore) / calls;
    return m;
}

HRESULT InvokeGet(IDispatch* dispatch, DISPID id, VARIANT* result) {
    DISPPARAMS none = {};
    return dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result,
                            nullptr, nullptr);
}

bool ReadByName(IDispatch* dispatch, const wchar_t* member) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(member)};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return false;
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = InvokeGet(dispatch, id, &result);
    VariantClear(&result);
    return SUCCEEDED(hr);
}

void Print(const Measurement& m, double baseline) {
    std::printf("  %-46s %8.3f %7.2fx %10.2f%s\n", m.way, m.millisecondsPerCall,
                m.millisecondsPerCall / baseline, m.roundTripsPerCall, m.ok ? "" : "  (failed)");
}

int Run(int calls) {
    RoundTripCounter::Install();
    ObjectCell application;
    if (!ComCreateObject(application, "ket.application")) {
        std::printf("The spreadsheet application could not be started (0x%08lX).\n",
                    static_cast<unsigned long>(ComLastResult()));
        return 1;
    }
    ObjectCell workbooks = ComGetObject(application, "Workbooks");
    ComPtr<IDispatch> dispatch;
    if (IsObjectEmpty(workbooks) ||
        FAILED(workbooks.Unknown()->QueryInterface(IID_PPV_ARGS(&dispatch)))) {
        std::printf("The application gave no Workbooks.\n");
        ComCallVoid(application, "Quit");
        return 1;
    }

    const Measurement client = Measure("client: ComGetNumber(Workbooks, \"Count\")", calls, [&] {
        ComGetNumber(workbooks, "Count");
        return SUCCEEDED(ComLastResult());
    });
    LPOLESTR countName[] = {const_cast<LPOLESTR>(L"Count")};
    DISPID countId = DISPID_UNKNOWN;
    dispatch->GetIDsOfNames(IID_NULL, countName, 1, LOCALE_USER_DEFAULT, &countId);
    const Measurement bare = Measure("bare Invoke, DISPID looked up once", calls, [&] {
        VARIANT result;
        VariantInit(&result);
        const HRESULT hr = InvokeGet(dispatch.Get(), countId, &result);
        VariantClear(&result);
        return SUCCEEDED(hr);
    });
    const Measurement byName = Measure("GetIDsOfNames + Invoke on every call", calls,
                                       [&] { return ReadByName(dispatch.Get(), L"Count"); });
    // The application itself is held as the IUnknown its creation gave, so each
    // call on it first asks the proxy for IDispatch again.
    const Measurement onApplication =
        Measure("client: ComGetNumber(Application, \"Visible\")", calls, [&] {
            ComGetNumber(application, "Visible");
            return SUCCEEDED(ComLastResult());
        });

    std::printf("Property read Workbooks.Count on the stand-in, %d calls each way\n", calls);
    std::printf("  %-46s %8s %8s %10s\n", "way", "ms/call", "ratio", "trips/call");
    Print(bare, bare.millisecondsPerCall);
    Print(byName, bare.millisecondsPerCall);
    Print(client, bare.millisecondsPerCall);
    std::printf("For comparison, a read on the application cell (held as IUnknown):\n");
    Print(onApplication, bare.millisecondsPerCall);

    dispatch.Reset();
    ReleaseObject(workbooks);
    ComCallVoid(application, "Quit");
    ReleaseObject(application);
    return client.ok && bare.ok && byName.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int calls = argc > 1 ? std::atoi(argv[1]) : 200;
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    const int result = Run(calls > 0 ? calls : 200);
    CoUninitialize();
    return result;
}
