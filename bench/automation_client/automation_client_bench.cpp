// How much a late-bound call through the automation client costs against the
// stand-in spreadsheet application in its own process, next to the two bare ways
// of making the same property read: a repeated call, the first call on a type the
// client has not met, and a chain of four steps as an operation walks it. Round
// trips are counted by a channel hook, which sees every call that leaves this
// process (reference counting included). The ways take turns, so that the load of
// the machine falls on all of them alike.
//
//   automation_client_bench.exe [calls]     (default 200 calls for each way)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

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

// One way of making the call under measurement.
struct Way {
    const char* name;
    std::function<bool()> call;
};

// The ways take turns, a tenth of the calls each, so that a change in the load of
// the machine falls on all of them alike.
std::vector<Measurement> MeasureTogether(const std::vector<Way>& ways, int calls) {
    const int rounds = 10;
    const int perRound = calls / rounds > 0 ? calls / rounds : 1;
    std::vector<Measurement> measured(ways.size());
    std::vector<double> spent(ways.size(), 0);
    std::vector<long> trips(ways.size(), 0);
    for (const Way& way : ways)
        for (int i = 0; i < 5; ++i) // warm the proxies up
            way.call();
    for (int round = 0; round < rounds; ++round) {
        for (size_t w = 0; w < ways.size(); ++w) {
            const long tripsBefore = RoundTripCounter::Count();
            const double start = Now();
            for (int i = 0; i < perRound; ++i)
                measured[w].ok = ways[w].call() && measured[w].ok;
            spent[w] += Now() - start;
            trips[w] += RoundTripCounter::Count() - tripsBefore;
        }
    }
    for (size_t w = 0; w < ways.size(); ++w) {
        measured[w].way = ways[w].name;
        measured[w].millisecondsPerCall = spent[w] / (rounds * perRound);
        measured[w].roundTripsPerCall = static_cast<double>(trips[w]) / (rounds * perRound);
    }
    return measured;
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

// The chain an operation walks to read one cell: from the application's Workbooks,
// Item(1), ActiveSheet, Range("A1"), Value; each intermediate released after its use.
struct ChainStep {
    const wchar_t* name;
    const char* member;
    bool numberArgument; // Item(1)
    bool textArgument;   // Range("A1")
    DISPID id = DISPID_UNKNOWN;
};

ChainStep chain[] = {
    {L"Item", "Item", true, false},
    {L"ActiveSheet", "ActiveSheet", false, false},
    {L"Range", "Range", false, true},
    {L"Value", "Value", false, false},
};

// One step by hand: the DISPID looked up now, or the one `step` holds.
HRESULT StepByHand(IDispatch* on, ChainStep& step, bool lookUp, VARIANT* result) {
    if (lookUp) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(step.name)};
        const HRESULT hr = on->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &step.id);
        if (FAILED(hr))
            return hr;
    }
    VARIANT argument;
    VariantInit(&argument);
    if (step.numberArgument) {
        argument.vt = VT_I4;
        argument.lVal = 1;
    } else if (step.textArgument) {
        argument.vt = VT_BSTR;
        argument.bstrVal = SysAllocString(L"A1");
    }
    DISPPARAMS params = {};
    if (argument.vt != VT_EMPTY) {
        params.rgvarg = &argument;
        params.cArgs = 1;
    }
    UINT argumentError = 0;
    const HRESULT hr = on->Invoke(step.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                  &params, result, nullptr, &argumentError);
    VariantClear(&argument);
    return hr;
}

bool ChainByHand(IDispatch* workbooks, bool lookUp) {
    ComPtr<IDispatch> on = workbooks;
    for (ChainStep& step : chain) {
        VARIANT result;
        VariantInit(&result);
        if (FAILED(StepByHand(on.Get(), step, lookUp, &result)))
            return false;
        const bool last = &step == &chain[3];
        const bool object = result.vt == VT_DISPATCH && result.pdispVal != nullptr;
        on.Reset();
        if (!last && object)
            on = result.pdispVal;
        VariantClear(&result);
        if (!last && !object)
            return false;
    }
    return true;
}

bool ChainByClient(const ObjectCell& workbooks) {
    ObjectCell book = ComGetObject(workbooks, "Item", {arg::Int(1)});
    ObjectCell sheet = ComGetObject(book, "ActiveSheet");
    ReleaseObject(book);
    ObjectCell range = ComGetObject(sheet, "Range", {arg::Text("A1")});
    ReleaseObject(sheet);
    VariantCell value = ComGetVariant(range, "Value");
    const bool ok = SUCCEEDED(ComLastResult());
    ReleaseObject(range);
    ClearVariant(value);
    return ok;
}

void Print(const Measurement& m, double baseline) {
    std::printf("  %-46s %8.3f %7.2fx %10.2f%s\n", m.way, m.millisecondsPerCall,
                m.millisecondsPerCall / baseline, m.roundTripsPerCall, m.ok ? "" : "  (failed)");
}

// The new workbook is left unsaved.
void SuppressAlertsAndQuit(const ObjectCell& application) {
    ComPutProperty(application, "DisplayAlerts", arg::Bool(false));
    ComCallVoid(application, "Quit");
}

void PrintHeader(const char* title) {
    std::printf("%s\n  %-46s %8s %8s %10s\n", title, "way", "ms/call", "ratio", "trips/call");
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
    ComCallVoid(workbooks, "Add");
    ComPtr<IDispatch> dispatch;
    if (IsObjectEmpty(workbooks) || FAILED(ComLastResult()) ||
        FAILED(workbooks.Unknown()->QueryInterface(IID_PPV_ARGS(&dispatch)))) {
        std::printf("The application gave no Workbooks, or no new workbook.\n");
        ComCallVoid(application, "Quit");
        return 1;
    }

    // The first call on a type, with nothing kept of it: what the client keeps is let
    // go of before each call, outside the time taken (that release crosses too).
    Measurement first;
    first.way = "client, first call on a type";
    {
        double spent = 0;
        long trips = 0;
        for (int i = 0; i < calls; ++i) {
            ReleaseKnownTypes();
            const long tripsBefore = RoundTripCounter::Count();
            const double start = Now();
            ComGetNumber(workbooks, "Count");
            spent += Now() - start;
            trips += RoundTripCounter::Count() - tripsBefore;
            first.ok = SUCCEEDED(ComLastResult()) && first.ok;
        }
        first.millisecondsPerCall = spent / calls;
        first.roundTripsPerCall = static_cast<double>(trips) / calls;
    }

    LPOLESTR countName[] = {const_cast<LPOLESTR>(L"Count")};
    DISPID countId = DISPID_UNKNOWN;
    dispatch->GetIDsOfNames(IID_NULL, countName, 1, LOCALE_USER_DEFAULT, &countId);
    const std::vector<Way> reads = {
        {"bare Invoke, DISPID looked up once",
         [&] {
             VARIANT result;
             VariantInit(&result);
             const HRESULT hr = InvokeGet(dispatch.Get(), countId, &result);
             VariantClear(&result);
             return SUCCEEDED(hr);
         }},
        {"GetIDsOfNames + Invoke on every call",
         [&] { return ReadByName(dispatch.Get(), L"Count"); }},
        {"client: ComGetNumber(Workbooks, \"Count\")",
         [&] {
             ComGetNumber(workbooks, "Count");
             return SUCCEEDED(ComLastResult());
         }},
        // The two round trips a repeated client call makes, by hand: what is left
        // above them is the client's own work.
        {"GetTypeInfo + Invoke, DISPID looked up once",
         [&] {
             ComPtr<ITypeInfo> typeInfo;
             if (FAILED(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo)))
                 return false;
             VARIANT result;
             VariantInit(&result);
             const HRESULT hr = InvokeGet(dispatch.Get(), countId, &result);
             VariantClear(&result);
             return SUCCEEDED(hr);
         }},
        // The application itself is held as the IUnknown its creation gave, so each
        // call on it first asks the proxy for IDispatch again.
        {"client: ComGetNumber(Application, \"Visible\")",
         [&] {
             ComGetNumber(application, "Visible");
             return SUCCEEDED(ComLastResult());
         }},
    };
    const std::vector<Measurement> read = MeasureTogether(reads, calls);
    const Measurement& bare = read[0];
    const Measurement& byName = read[1];
    const Measurement& client = read[2];
    const Measurement& typeInfoAndInvoke = read[3];
    const Measurement& onApplication = read[4];

    const int chains = calls / 4 > 0 ? calls / 4 : 1;
    ChainByHand(dispatch.Get(), true); // the DISPIDs of the bare way
    const std::vector<Way> chainWays = {
        {"bare Invoke, DISPIDs looked up once", [&] { return ChainByHand(dispatch.Get(), false); }},
        {"GetIDsOfNames + Invoke on every step", [&] { return ChainByHand(dispatch.Get(), true); }},
        {"client", [&] { return ChainByClient(workbooks); }},
    };
    const std::vector<Measurement> walked = MeasureTogether(chainWays, chains);
    const Measurement& chainBare = walked[0];
    const Measurement& chainByName = walked[1];
    const Measurement& chainClient = walked[2];

    PrintHeader("Property read Workbooks.Count on the stand-in (ratio to bare Invoke)");
    std::printf("  %d calls each way\n", calls);
    Print(bare, bare.millisecondsPerCall);
    Print(byName, bare.millisecondsPerCall);
    Print(client, bare.millisecondsPerCall);
    Print(first, bare.millisecondsPerCall);
    Print(typeInfoAndInvoke, bare.millisecondsPerCall);
    std::printf("  client / GetIDsOfNames + Invoke: %.2fx; first call / GetIDsOfNames + Invoke: "
                "%.2fx\n",
                client.millisecondsPerCall / byName.millisecondsPerCall,
                first.millisecondsPerCall / byName.millisecondsPerCall);
    std::printf("For comparison, a read on the application cell (held as IUnknown):\n");
    Print(onApplication, bare.millisecondsPerCall);
    PrintHeader("A chain of four steps from Workbooks: Item(1), ActiveSheet, Range(\"A1\"), Value"
                " (per chain)");
    std::printf("  %d chains each way\n", chains);
    Print(chainBare, chainBare.millisecondsPerCall);
    Print(chainByName, chainBare.millisecondsPerCall);
    Print(chainClient, chainBare.millisecondsPerCall);
    std::printf("  client / GetIDsOfNames + Invoke: %.2fx\n",
                chainClient.millisecondsPerCall / chainByName.millisecondsPerCall);

    dispatch.Reset();
    ReleaseObject(workbooks);
    SuppressAlertsAndQuit(application);
    ReleaseObject(application);
    ReleaseKnownTypes();
    return client.ok && bare.ok && byName.ok && first.ok && typeInfoAndInvoke.ok &&
                   chainClient.ok && chainBare.ok && chainByName.ok
               ? 0
               : 1;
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
