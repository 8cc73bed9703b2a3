// The workbench's object and variant cells, and making or finding objects.
#include "probe_fixture.h"

namespace {

TEST_F(ClientCalls, AssignObjectSharesTheReferenceAndReleaseEmptiesTheCell) {
    ObjectCell second;
    // The second cell holds the same pointer, so the probe's count rises to 2; releasing drops it
    // back to 1.
    AssignObject(second, cell);
    EXPECT_EQ(second.Unknown(), cell.Unknown());
    EXPECT_EQ(probe->References(), 2u);
    ReleaseObject(second);
    EXPECT_TRUE(IsObjectEmpty(second));
    EXPECT_EQ(probe->References(), 1u);
    ReleaseObject(second); // an empty cell stays empty
    EXPECT_TRUE(IsObjectEmpty(second));
    EXPECT_FALSE(IsObjectEmpty(cell));
}

TEST_F(ClientCalls, VariantCellsHoldCopiesAndClearToEmpty) {
    // The variant holds the probe as an object, adding one reference; the copy adds another and
    // clearing gives one back.
    VariantCell self = ComCallVariant(cell, "Give", {arg::Int(GiveItself)});
    EXPECT_EQ(probe->References(), 2u);
    VariantCell copy;
    CopyVariant(copy, self);
    EXPECT_EQ(probe->References(), 3u);
    ClearVariant(self);
    EXPECT_TRUE(IsVariantEmpty(self));
    EXPECT_EQ(probe->References(), 2u);
    // A variant holding an object goes out as that object.
    probe->arrivals.clear();
    // Putting Target from that variant sends VT_DISPATCH, so the object goes out rather than a
    // variant wrapping it.
    EXPECT_TRUE(ComPutProperty(cell, "Target", arg::Var(copy)));
    EXPECT_TRUE(probe->targetSet);
    EXPECT_EQ(OnlyArrival().types, std::vector<VARTYPE>{VT_DISPATCH});
    ClearVariant(copy);
    EXPECT_EQ(probe->References(), 1u);
}

struct AssignCase {
    Arg value;
    VARTYPE type;
    const char* text;
};

TEST(ClientVariantCells, AssignVariantTakesEachKindOfValue) {
    VariantCell number;
    ASSERT_TRUE(AssignVariant(number, arg::Int(11111111)));
    // Each target first holds "old" to show it is replaced. True becomes VT_BOOL reading -1, a Var
    // copies the held VT_I4, and Omitted leaves the cell VT_EMPTY.
    const AssignCase cases[] = {
        {arg::Int(-3), VT_I4, "-3"},          {arg::Dbl(0.5), VT_R8, "0.5"},
        {arg::Bool(true), VT_BOOL, "-1"},     {arg::Text("中文"), VT_BSTR, "中文"},
        {arg::Text(HeapText()), VT_BSTR, ""}, {arg::Var(number), VT_I4, "11111111"},
        {arg::Omitted(), VT_EMPTY, ""},
    };
    // The Chinese text is expected to round-trip under code page 936, so the test stops on any
    // other code page.
    ASSERT_EQ(GetACP(), 936u);
    for (const AssignCase& c : cases) {
        VariantCell target;
        ASSERT_TRUE(AssignVariant(target, arg::Text("old")));
        EXPECT_TRUE(AssignVariant(target, c.value)) << c.text;
        EXPECT_EQ(target.Value().vt, c.type) << c.text;
        EXPECT_EQ(VariantToText(target), c.text);
    }
}

TEST(ClientVariantCells, AssignVariantMayReadTheCellItReplaces) {
    VariantCell cell;
    ASSERT_TRUE(AssignVariant(cell, arg::Text("same")));
    // Source and target are the same cell, and the text must survive the assignment.
    EXPECT_TRUE(AssignVariant(cell, arg::Var(cell)));
    EXPECT_EQ(VariantToText(cell), "same");
}

TEST(ClientVariantCells, ATextArrayBecomesAnArrayOfStringsCountedFromOne) {
    VariantCell criteria;
    // Three texts become a one-dimensional SAFEARRAY of BSTR variants bounded 1 to 3; the empty
    // text stays an empty element.
    ASSERT_TRUE(AssignVariant(criteria, TextArray{"甲", "b", ""}));
    const VARIANT& value = criteria.Value();
    ASSERT_EQ(value.vt, VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(SafeArrayGetDim(value.parray), 1u);
    LONG low = 0, high = 0;
    SafeArrayGetLBound(value.parray, 1, &low);
    SafeArrayGetUBound(value.parray, 1, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 3);
    const wchar_t* expected[] = {L"\u7532", L"b", L""};
    for (LONG i = 1; i <= 3; ++i) {
        VARIANT element;
        VariantInit(&element);
        ASSERT_EQ(SafeArrayGetElement(value.parray, &i, &element), S_OK);
        EXPECT_EQ(element.vt, VT_BSTR);
        EXPECT_STREQ(element.bstrVal, expected[i - 1]);
        // SafeArrayGetElement hands back a copy, which is freed here.
        VariantClear(&element);
    }
    EXPECT_EQ(VariantToText(criteria), "") << "an array does not read as text";
}

TEST(ClientVariantCells, SetVariantTypeZeroLeavesItEmpty) {
    VariantCell cell;
    ASSERT_TRUE(AssignVariant(cell, arg::Dbl(1)));
    // Type 0 is VT_EMPTY, so the number is discarded.
    EXPECT_TRUE(SetVariantType(cell, 0));
    EXPECT_TRUE(IsVariantEmpty(cell));
    EXPECT_EQ(VariantToText(cell), "");
}

class ClientObjectCreation : public ClientCalls {};

TEST_F(ClientObjectCreation, AFailedCreationOrAttachKeepsTheObjectTheCellHeld) {
    // The list holds a made-up ProgID, a braced id expected to match no class, a malformed id and
    // the empty name.
    const char* unknownClasses[] = {
        "No.Such.Application",
        "{6b2ad1f3-0c4e-4f7a-9d52-3e8f1a2b4c5d}",
        "{not a class id}",
        "",
    };
    for (const char* name : unknownClasses) {
        EXPECT_FALSE(ComCreateObject(cell, name)) << name;
        EXPECT_FALSE(ComAttachActiveObject(cell, name)) << name;
        // Both failures leave the probe in the cell without adding a reference.
        EXPECT_EQ(cell.Unknown(), static_cast<IUnknown*>(static_cast<IProbe*>(probe))) << name;
    }
    EXPECT_EQ(probe->References(), 1u);
}

TEST_F(ClientObjectCreation, ASuccessfulCreationReleasesTheObjectTheCellHeld) {
    const int before = ProbeObject::Alive();
    // The creation below releases the probe, so the pointer is cleared first.
    probe = nullptr; // about to go
    ASSERT_TRUE(ComCreateObject(cell, "VBScript.RegExp"));
    EXPECT_EQ(ProbeObject::Alive(), before - 1);
    // \d+ first matches the 1 in A1, which is replaced, while 55 stays.
    EXPECT_TRUE(ComPutProperty(cell, "Pattern", arg::Text("\\d+")));
    EXPECT_EQ(ComCallText(cell, "Replace", {arg::Text("A1:B55"), arg::Text("#")}), "A#:B55")
        << "Global is off: the first match only";
}

TEST_F(ClientObjectCreation, AttachingToAClassWithNoRunningInstanceFails) {
    // Registered, but nothing is running.
    EXPECT_FALSE(ComAttachActiveObject(cell, "VBScript.RegExp"));
    // The failed attach leaves the probe in the cell.
    EXPECT_FALSE(IsObjectEmpty(cell));
}

} // namespace
