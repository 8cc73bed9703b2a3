/*
 * Checks that the ComInitialize and ComUninitialize pair adds to a thread's COM initialisation and
 * removes only its own share. Each test runs on a new thread that is joined before the test ends,
 * so it begins with COM not initialised and leaves no apartment behind.
 */
#include "system/com_library.h"

#include <objbase.h>

#include <thread>

#include <gtest/gtest.h>

namespace {

bool IsComInitialisedOnThisThread() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    // CoGetApartmentType fails when COM is not initialised on the calling thread, so its success
    // alone tells whether it is.
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
}

template <typename Body> void OnNewThread(Body body) {
    std::thread(body).join();
}

} // namespace

TEST(ComLibrary, APairOnAnInitialisedThreadLeavesTheOwnersInitialisationInForce) {
    OnNewThread([] {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ComInitialize();
        ComInitialize();
        ComUninitialize();
        ComUninitialize();
        EXPECT_TRUE(IsComInitialisedOnThisThread());
        CoUninitialize(); // the owner's own: only now is COM gone
        EXPECT_FALSE(IsComInitialisedOnThisThread());
    });
}

TEST(ComLibrary, InitialisesAThreadOfItsOwnAndUndoesIt) {
    OnNewThread([] {
        ComInitialize();
        EXPECT_TRUE(IsComInitialisedOnThisThread());
        ComUninitialize();
        EXPECT_FALSE(IsComInitialisedOnThisThread());
    });
}

TEST(ComLibrary, ARefusedInitialisationIsNotUndoneOnTheOwnersBehalf) {
    OnNewThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        ComInitialize(); // refused: the thread is in the multithreaded apartment
        ComUninitialize();
        EXPECT_TRUE(IsComInitialisedOnThisThread());
        CoUninitialize();
        EXPECT_FALSE(IsComInitialisedOnThisThread());
    });
}
