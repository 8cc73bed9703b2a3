// The stand-in's objects in this process, without COM between: a new object carries the
// one reference its maker hands over, and goes when that is released.
#include <gtest/gtest.h>

#include "automation/objects.h"

namespace {

TEST(StandinObjectReferences, ANewObjectHoldsOnlyTheReferenceItsMakerHandsOver) {
    ComPtr<ISpreadWorksheetFunction> object = NewWorksheetFunctionObject();
    ASSERT_TRUE(object);
    // AddRef answers the count after it: ours and this one, nothing kept aside.
    const ULONG counted = object->AddRef();
    object->Release();
    EXPECT_EQ(2u, counted);
    EXPECT_EQ(0u, object.Reset());
}

} // namespace
