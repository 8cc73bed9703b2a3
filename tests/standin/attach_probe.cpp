// A second client process for the stand-in's tests: attaches to the running application
// with GetActiveObject, prints the active sheet's A1 as text and writes "probe" to B1.
// Exit code 0 when all of that worked, 2 when no application runs, 3 when a call failed.
//
// With the argument "hold" it prints "attached" once it holds the application, waits
// for a line on its standard input, and only then makes its calls and lets go: the test
// lets go of its own reference meanwhile.
//
// With the argument "quit" it only calls Quit on the application it attached to, prints
// "quit answered" with the result and lets go; exit code 0 when the answer was S_OK.
#include <cstdio>
#include <cstring>

#include "support/late_bound_calls.h"

using namespace standin_test;

int main(int argc, char** argv) {
    const bool hold = argc > 1 && std::strcmp(argv[1], "hold") == 0;
    const bool quit = argc > 1 && std::strcmp(argv[1], "quit") == 0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = 0;
    {
        HRESULT hr;
        ComPtr<IDispatch> app = AttachRunning(&hr);
        if (!app) {
            std::printf("no application: 0x%08lx\n", static_cast<unsigned long>(hr));
            code = 2;
        } else if (quit) {
            const HRESULT answer = Call(app, L"Quit").hr;
            std::printf("quit answered 0x%08lx\n", static_cast<unsigned long>(answer));
            code = answer == S_OK ? 0 : 3;
        } else {
            if (hold) {
                std::printf("attached\n");
                std::fflush(stdout);
                char line[16];
                std::fgets(line, sizeof line, stdin);
            }
            auto sheet = Get(app, L"ActiveSheet").Object();
            auto a1 = Get(sheet, L"Range", {L"A1"}).Object();
            Value value = Get(a1, L"Value");
            auto b1 = Get(sheet, L"Range", {L"B1"}).Object();
            HRESULT put = Put(b1, L"Value", L"probe");
            std::printf("A1=%ls\n", value.Text().c_str());
            code = value.ok() && SUCCEEDED(put) ? 0 : 3;
        }
    }
    CoUninitialize();
    return code;
}
