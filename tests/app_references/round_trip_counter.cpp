/*
 * Counts outgoing COM calls with a channel hook that is registered once per process. The runtime
 * asks each client hook for its data size before a call leaves, so counting in ClientGetSize gives
 * one count per call. Reporting zero sizes adds nothing to the message.
 */
#include "round_trip_counter.h"

#include <atomic>

namespace {

// An extension identifier of our own: the hook adds no data to any call.
const GUID countingExtension = {
    0x5b0f7d62, 0x1c3a, 0x4e9b, {0x8a, 0x14, 0x6d, 0x2e, 0x90, 0x3b, 0x7c, 0x51}};

// Atomic because calls may leave from more than one thread at once.
std::atomic<long> roundTrips{0};

class CountingHook : public IChannelHook {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IChannelHook) {
            *out = static_cast<IChannelHook*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The hook lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    void STDMETHODCALLTYPE ClientGetSize(REFGUID, REFIID, ULONG* size) override {
        ++roundTrips;
        *size = 0;
    }
    void STDMETHODCALLTYPE ClientFillBuffer(REFGUID, REFIID, ULONG* size, void*) override {
        *size = 0;
    }
    void STDMETHODCALLTYPE ClientNotify(REFGUID, REFIID, ULONG, void*, DWORD, HRESULT) override {}
    void STDMETHODCALLTYPE ServerNotify(REFGUID, REFIID, ULONG, void*, DWORD) override {}
    void STDMETHODCALLTYPE ServerGetSize(REFGUID, REFIID, HRESULT, ULONG* size) override {
        *size = 0;
    }
    void STDMETHODCALLTYPE ServerFillBuffer(REFGUID, REFIID, ULONG* size, void*, HRESULT) override {
        *size = 0;
    }
};

CountingHook hook;

} // namespace

void RoundTripCounter::Install() {
    // A function-local static, so registration runs only once, even when Install is called again
    // or from several threads.
    static const bool installed = SUCCEEDED(CoRegisterChannelHook(countingExtension, &hook));
    (void)installed;
}

long RoundTripCounter::Count() {
    return roundTrips.load();
}
