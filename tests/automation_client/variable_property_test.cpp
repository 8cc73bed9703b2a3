// Properties that the type information describes as variables (a dispatch
// interface's properties), next to the methods of the same interface.
#include "probe_fixture.h"

#include <string>

namespace {

const DISPID threeId = 4;

class FieldCalls : public ClientCalls {
  protected:
    Described Description() const override { return Described::WithFields; }
};

// A written value goes out as its own kind, named as the property-put value,
// whatever type the variable declares; the object converts it.
struct WriteCase {
    const char* what;
    Arg value;
    VARTYPE sent;
    const wchar_t* text;
    double level;
};

TEST_F(FieldCalls, AVariableIsWrittenWithItsValueAsThePropertyPutValue) {
    const WriteCase cases[] = {
        {"a double", arg::Dbl(2.5), VT_R8, L"2.5", 2.5},
        {"an integer", arg::Int(7), VT_I4, L"7", 7},
        {"a text of digits", arg::Text("12.5"), VT_BSTR, L"12.5", 12.5},
    };
    for (const WriteCase& c : cases) {
        probe->arrivals.clear();
        EXPECT_TRUE(ComPutProperty(cell, "level", c.value)) << c.what;
        EXPECT_EQ(probe->level, c.level) << c.what;
        const Arrival& arrival = OnlyArrival();
        EXPECT_EQ(arrival.id, ProbeObject::levelId) << c.what;
        EXPECT_EQ(arrival.flags, DISPATCH_PROPERTYPUT) << c.what;
        EXPECT_EQ(arrival.types, std::vector<VARTYPE>{c.sent}) << c.what;
        EXPECT_EQ(arrival.texts, std::vector<std::wstring>{c.text}) << c.what;
        EXPECT_EQ(arrival.named, std::vector<DISPID>{DISPID_PROPERTYPUT}) << c.what;
    }
}

TEST_F(FieldCalls, AVariableReadsBackAsAPropertyWithoutArguments) {
    probe->level = 4.75;
    EXPECT_EQ(ComGetNumber(cell, "LEVEL"), 4.75);
    EXPECT_EQ(ComCallText(cell, "Level"), "4.75") << "a call lands on the property-get";
    ASSERT_EQ(probe->arrivals.size(), 2u);
    for (const Arrival& arrival : probe->arrivals) {
        EXPECT_EQ(arrival.id, ProbeObject::levelId);
        EXPECT_EQ(arrival.flags, DISPATCH_PROPERTYGET);
        EXPECT_TRUE(arrival.types.empty());
        EXPECT_TRUE(arrival.named.empty());
    }
    EXPECT_EQ(ComGetText(cell, "label"), "probe label");
}

// A method takes the value as its argument: it has no property-put value to name.
TEST_F(FieldCalls, AWriteThatFallsBackToAMethodSendsTheValueAsItsArgument) {
    EXPECT_TRUE(ComPutProperty(cell, "three", arg::Int(9)));
    const Arrival& arrival = OnlyArrival();
    EXPECT_EQ(arrival.id, threeId);
    EXPECT_EQ(arrival.flags, DISPATCH_METHOD);
    EXPECT_EQ(arrival.types, std::vector<VARTYPE>{VT_I4});
    EXPECT_EQ(arrival.texts, std::vector<std::wstring>{L"9"});
    EXPECT_TRUE(arrival.named.empty());
    EXPECT_EQ(probe->level, 0) << "the variable is not touched";
}

TEST_F(FieldCalls, WhatAVariableDoesNotTakeIsRefusedBeforeTheCall) {
    EXPECT_EQ(ComGetNumber(cell, "Level", {arg::Int(1)}), 0);
    EXPECT_EQ(ComLastResult(), DISP_E_BADPARAMCOUNT);
    EXPECT_FALSE(ComPutProperty(cell, "Label", arg::Text("new")));
    EXPECT_EQ(ComLastResult(), DISP_E_MEMBERNOTFOUND) << "a read-only variable has no put";
    EXPECT_TRUE(probe->arrivals.empty());
    ASSERT_EQ(recorder.calls.size(), 2u);
    for (const CallRecord& call : recorder.calls)
        EXPECT_FALSE(call.reached);
}

} // namespace
