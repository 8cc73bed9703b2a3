// How one late-bound call meets its member: lookup, arguments, results, failure.
#include "probe_fixture.h"

#include <string>

namespace {

// These are the dispatch ids the probe gives its members; the tests compare arrivals against them,
// so they must match the probe's numbering.
const DISPID describeId = 1, sinkId = 2, numberId = 3, threeId = 4, byReferenceId = 5, joinId = 6,
             failId = 8, targetId = 9;

TEST_F(ClientCalls, MemberNamesAreFoundWhateverTheirCase) {
    for (const char* name : {"Describe", "DESCRIBE", "describe", "dEsCrIbE"}) {
        // Cleared for each name, so OnlyArrival looks at this name's call alone.
        probe->arrivals.clear();
        EXPECT_EQ(ComGetText(cell, name), "probe") << name;
        EXPECT_EQ(OnlyArrival().id, describeId) << name;
    }
}

TEST_F(ClientCalls, AnUnknownNameFailsWithoutReachingTheObject) {
    // A misspelt name gives empty text and DISP_E_MEMBERNOTFOUND; the observer still logs one
    // call, marked as not reaching the probe.
    EXPECT_EQ(ComGetText(cell, "Describes"), "");
    EXPECT_EQ(ComLastResult(), DISP_E_MEMBERNOTFOUND);
    EXPECT_TRUE(probe->arrivals.empty());
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_FALSE(recorder.calls[0].reached);
}

// Which kind of member each kind of call lands on, and how it is invoked.
struct KindCase {
    const char* what;
    CallKind kind;
    const char* member;
    DISPID id;
    // This is the flag the probe must see, which can differ from the kind of call: reading the
    // method Describe arrives as DISPATCH_METHOD.
    WORD flags;
};

// Rows pair a call kind with a member and the one flag it must arrive with. Calling the put-only
// Sink arrives as a property put, and writing the method Three arrives as a method call.
const KindCase kindCases[] = {
    {"a method read as a property", CallKind::Get, "Describe", describeId, DISPATCH_METHOD},
    {"a property read", CallKind::Get, "Number", numberId, DISPATCH_PROPERTYGET},
    {"a property called as a method", CallKind::Call, "Number", numberId, DISPATCH_PROPERTYGET},
    {"a method called", CallKind::Call, "Describe", describeId, DISPATCH_METHOD},
    {"a put-only property called", CallKind::Call, "Sink", sinkId, DISPATCH_PROPERTYPUT},
    {"a property written", CallKind::Put, "Number", numberId, DISPATCH_PROPERTYPUT},
    {"a put-only property written", CallKind::Put, "Sink", sinkId, DISPATCH_PROPERTYPUT},
    {"a by-reference property written", CallKind::Put, "Target", targetId, DISPATCH_PROPERTYPUTREF},
    {"a method written", CallKind::Put, "Three", threeId, DISPATCH_METHOD},
};

TEST_F(ClientCalls, EachCallKindLandsOnTheKindsOfMemberInItsOrder) {
    for (const KindCase& c : kindCases) {
        // A fresh reference to the probe is taken each round as the value for the by-reference
        // Target; the arrival of this Give call is cleared right after.
        VariantCell self = ComCallVariant(cell, "Give", {arg::Int(GiveItself)});
        probe->arrivals.clear();
        const Arg value = std::string(c.member) == "Target" ? arg::Var(self) : arg::Text("7");
        switch (c.kind) {
        case CallKind::Get:
            ComGetText(cell, c.member);
            break;
        case CallKind::Call:
            // Only put-only members called as methods get the value as an argument; the others are
            // called with none.
            if (c.flags == DISPATCH_PROPERTYPUT)
                ComCallVoid(cell, c.member, {value});
            else
                ComCallVoid(cell, c.member);
            break;
        case CallKind::Put:
            EXPECT_TRUE(ComPutProperty(cell, c.member, value)) << c.what;
            break;
        }
        ASSERT_EQ(probe->arrivals.size(), 1u) << c.what;
        EXPECT_EQ(probe->arrivals[0].id, c.id) << c.what;
        EXPECT_EQ(probe->arrivals[0].flags, c.flags) << c.what;
    }
}

TEST_F(ClientCalls, APutOnlyPropertyCannotBeRead) {
    // Reading a put-only property fails and never reaches the probe.
    EXPECT_EQ(ComGetText(cell, "Sink"), "");
    EXPECT_FALSE(SUCCEEDED(ComLastResult()));
    EXPECT_TRUE(probe->arrivals.empty());
}

TEST_F(ClientCalls, AWriteNamesItsValueAndGoesOutUnderTheUserLocaleWithoutExceptionInfo) {
    // The lowercase name still resolves. A put carries one named argument, DISPID_PROPERTYPUT, one
    // BSTR and the user default locale, with no exception-info pointer.
    EXPECT_TRUE(ComPutProperty(cell, "sink", arg::Text("中文")));
    EXPECT_EQ(probe->sink, L"\u4e2d\u6587");
    const Arrival& arrival = OnlyArrival();
    ASSERT_EQ(arrival.named.size(), 1u);
    EXPECT_EQ(arrival.named[0], DISPID_PROPERTYPUT);
    EXPECT_EQ(arrival.types, std::vector<VARTYPE>{VT_BSTR});
    EXPECT_EQ(arrival.lcid, LOCALE_USER_DEFAULT);
    EXPECT_FALSE(arrival.hadExceptionInfo);
}

TEST_F(ClientCalls, AWrittenNumberReadsBack) {
    EXPECT_TRUE(ComPutProperty(cell, "Number", arg::Dbl(2.25)));
    // 2.25 is exact in binary, so comparing doubles for equality is sound here; the read uses
    // another casing.
    EXPECT_EQ(ComGetNumber(cell, "NUMBER"), 2.25);
}

TEST_F(ClientCalls, ArgumentsGoOutAsTheAutomationValueOfTheirKind) {
    VariantCell held;
    ASSERT_TRUE(AssignVariant(held, arg::Text("held")));
    // Int, Dbl and Bool go as VT_I4, VT_R8 and VT_BOOL; true reads as -1 because VARIANT_TRUE is
    // -1.
    ComCallVoid(cell, "Three", {arg::Int(-7), arg::Dbl(2.5), arg::Bool(true)});
    ComCallVoid(cell, "Three", {arg::Bool(false), arg::Text("中文"), arg::Var(held)});
    // The text from HeapText must arrive as one empty BSTR.
    ComCallVoid(cell, "Three", {arg::Text(HeapText())});
    ASSERT_EQ(probe->arrivals.size(), 3u);
    EXPECT_EQ(probe->arrivals[0].types, (std::vector<VARTYPE>{VT_I4, VT_R8, VT_BOOL}));
    EXPECT_EQ(probe->arrivals[0].texts, (std::vector<std::wstring>{L"-7", L"2.5", L"-1"}));
    EXPECT_EQ(probe->arrivals[1].types, (std::vector<VARTYPE>{VT_BOOL, VT_BSTR, VT_BSTR}));
    EXPECT_EQ(probe->arrivals[1].texts,
              (std::vector<std::wstring>{L"0", L"\u4e2d\u6587", L"held"}));
    EXPECT_EQ(probe->arrivals[2].types, std::vector<VARTYPE>{VT_BSTR});
    EXPECT_EQ(probe->arrivals[2].texts, std::vector<std::wstring>{L""});
}

TEST_F(ClientCalls, AVariantArgumentIsSentAsTheValueItRefersTo) {
    LONG referred = 42;
    VariantCell reference;
    // This variant refers to a local LONG. The call must send the referred value, so the probe
    // sees a plain VT_I4 of 42.
    reference.Value().vt = VT_BYREF | VT_I4;
    reference.Value().plVal = &referred;
    ComCallVoid(cell, "Three", {arg::Var(reference)});
    EXPECT_EQ(OnlyArrival().types, std::vector<VARTYPE>{VT_I4});
    EXPECT_EQ(OnlyArrival().texts, std::vector<std::wstring>{L"42"});
    reference.Value().vt = VT_EMPTY; // it never owned the number
}

// Omitted and empty arguments: what goes out for each list.
struct OmissionCase {
    const char* what;
    std::vector<Arg> args;
    // These are the types the probe must see, in order; a trimmed trailing argument leaves no
    // entry.
    std::vector<VARTYPE> sent;
};

TEST_F(ClientCalls, OmittedTrailingArgumentsAreNotSentAndOthersGoAsMissing) {
    VariantCell empty;
    const SCODE missing = DISP_E_PARAMNOTFOUND;
    // {1, omitted, omitted} goes out as one VT_I4, while {omitted, 2} keeps its hole as VT_ERROR.
    // An empty variant also goes as VT_ERROR but is not trimmed from the end: in the last row only
    // the trailing Omitted is cut.
    const OmissionCase cases[] = {
        {"nothing", {}, {}},
        {"the only argument omitted", {arg::Omitted()}, {}},
        {"the last two omitted", {arg::Int(1), arg::Omitted(), arg::Omitted()}, {VT_I4}},
        {"the first omitted", {arg::Omitted(), arg::Int(2)}, {VT_ERROR, VT_I4}},
        {"the middle omitted",
         {arg::Int(1), arg::Omitted(), arg::Int(3)},
         {VT_I4, VT_ERROR, VT_I4}},
        {"an empty variant", {arg::Var(empty)}, {VT_ERROR}},
        {"an empty variant before an omitted end", {arg::Var(empty), arg::Omitted()}, {VT_ERROR}},
    };
    for (const OmissionCase& c : cases) {
        probe->arrivals.clear();
        // Give the list as the operations do, through an initializer list.
        switch (c.args.size()) {
        case 0:
            ComCallVoid(cell, "Three");
            break;
        case 1:
            ComCallVoid(cell, "Three", {c.args[0]});
            break;
        case 2:
            ComCallVoid(cell, "Three", {c.args[0], c.args[1]});
            break;
        default:
            ComCallVoid(cell, "Three", {c.args[0], c.args[1], c.args[2]});
            break;
        }
        EXPECT_TRUE(SUCCEEDED(ComLastResult())) << c.what;
        ASSERT_EQ(probe->arrivals.size(), 1u) << c.what;
        const Arrival& arrival = probe->arrivals[0];
        EXPECT_EQ(arrival.types, c.sent) << c.what;
        // Each hole must carry DISP_E_PARAMNOTFOUND, the code for an omitted optional argument.
        for (size_t i = 0; i < arrival.types.size(); ++i) {
            if (arrival.types[i] == VT_ERROR) {
                EXPECT_EQ(arrival.errors[i], missing) << c.what;
            }
        }
    }
}

TEST_F(ClientCalls, MoreArgumentsThanDeclaredAreRefusedBeforeTheCall) {
    // Three takes three arguments and Describe takes none. Each over-long call is refused with
    // DISP_E_BADPARAMCOUNT before reaching the probe, and the put's value counts as one argument
    // too many.
    ComCallVoid(cell, "Three", {arg::Int(1), arg::Int(2), arg::Int(3), arg::Int(4)});
    EXPECT_EQ(ComLastResult(), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(ComGetText(cell, "Describe", {arg::Int(1)}), "");
    EXPECT_EQ(ComLastResult(), DISP_E_BADPARAMCOUNT);
    EXPECT_FALSE(ComPutProperty(cell, "Describe", arg::Int(1)));
    EXPECT_TRUE(probe->arrivals.empty()) << "a refused call must never arrive";
    ASSERT_EQ(recorder.calls.size(), 3u);
    for (const CallRecord& call : recorder.calls)
        EXPECT_FALSE(call.reached);
    // Omitted arguments at the end do not count.
    ComCallVoid(cell, "Describe", {arg::Omitted(), arg::Omitted()});
    // The two trailing omissions are trimmed to zero arguments, which Describe accepts, so this
    // call arrives.
    EXPECT_EQ(ComLastResult(), S_OK);
    EXPECT_EQ(probe->arrivals.size(), 1u);
}

TEST_F(ClientCalls, AVariableArgumentListTakesAnyNumberOfArguments) {
    // Join takes a separator and then any number of values, joining them as text: 2 becomes "2"
    // and 4.5 becomes "4.5".
    EXPECT_EQ(
        ComCallText(cell, "Join",
                    {arg::Text("-"), arg::Text("a"), arg::Int(2), arg::Text("c"), arg::Dbl(4.5)}),
        "a-2-c-4.5");
    // A separator alone yields empty text and still succeeds.
    EXPECT_EQ(ComCallText(cell, "Join", {arg::Text("-")}), "");
    EXPECT_EQ(ComLastResult(), S_OK);
    ASSERT_EQ(probe->arrivals.size(), 2u);
    // All five arguments arrive, the separator included.
    EXPECT_EQ(probe->arrivals[0].types.size(), 5u);
    EXPECT_EQ(probe->arrivals[0].id, joinId);
}

// What each argument of ByReference(any, whole, text, list) arrives as.
struct ReferenceCase {
    const char* what;
    // These are the types the four ByReference parameters must arrive as, in declaration order.
    VARTYPE any, whole, text, list;
};

TEST_F(ClientCalls, ParametersDeclaredByReferenceReceiveReferencesOfTheirType) {
    VariantCell array;
    ASSERT_TRUE(AssignVariant(array, TextArray{"x", "y"}));
    VariantCell empty;

    ComCallVoid(cell, "ByReference", {arg::Int(5), arg::Text("12"), arg::Int(34), arg::Var(array)});
    ComCallVoid(cell, "ByReference",
                {arg::Text("any"), arg::Text("twelve"), arg::Text("t"), arg::Int(3)});
    ComCallVoid(cell, "ByReference",
                {arg::Omitted(), arg::Var(empty), arg::Omitted(), arg::Int(0)});

    // A declared type gets a reference only when the value converts: "12" as a whole becomes
    // VT_BYREF|VT_I4, but "twelve" stays a plain BSTR. The list gets an array reference only for
    // an array. The Variant parameter gets VT_BYREF|VT_VARIANT, and omitted or empty values go as
    // VT_ERROR.
    const ReferenceCase cases[] = {
        {"values that convert", VT_BYREF | VT_VARIANT, VT_BYREF | VT_I4, VT_BYREF | VT_BSTR,
         VT_BYREF | VT_ARRAY | VT_VARIANT},
        {"values that do not convert", VT_BYREF | VT_VARIANT, VT_BSTR, VT_BYREF | VT_BSTR, VT_I4},
        {"missing values", VT_ERROR, VT_ERROR, VT_ERROR, VT_I4},
    };
    ASSERT_EQ(probe->arrivals.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const ReferenceCase& c = cases[i];
        const Arrival& arrival = probe->arrivals[i];
        EXPECT_EQ(arrival.id, byReferenceId);
        EXPECT_EQ(arrival.types, (std::vector<VARTYPE>{c.any, c.whole, c.text, c.list})) << c.what;
    }
    // The converted copies keep their values: 12 as the whole number and 34 as the text.
    EXPECT_EQ(probe->arrivals[0].texts[1], L"12");
    EXPECT_EQ(probe->arrivals[0].texts[2], L"34");
}

// Give(which) read as each kind of result.
struct ResultCase {
    GiveKind which;
    bool textOk;
    const char* text;
    // The Ok flags say whether the read must succeed; a failed read gives empty text or 0.
    bool numberOk;
    double number;
};

// True reads as -1 both ways. Letters and Chinese text read as text but not as numbers. Null and
// arrays convert to neither. An empty result reads as "" and 0 and succeeds.
const ResultCase resultCases[] = {
    {GiveEightOnes, true, "11111111", true, 11111111},
    {GiveNull, false, "", false, 0},
    {GiveArray, false, "", false, 0},
    {GiveEmpty, true, "", true, 0},
    {GiveTwoAndAHalf, true, "2.5", true, 2.5},
    {GiveChineseText, true, "中文", false, 0},
    {GiveLetters, true, "abc", false, 0},
    {GiveTrue, true, "-1", true, -1},
    {GiveDecimalText, true, "12.5", true, 12.5},
};

TEST_F(ClientCalls, ResultsConvertToTheKindAskedForOrFail) {
    for (const ResultCase& c : resultCases) {
        EXPECT_EQ(ComCallText(cell, "Give", {arg::Int(c.which)}), c.text) << c.which;
        EXPECT_EQ(SUCCEEDED(ComLastResult()), c.textOk) << c.which;
        EXPECT_EQ(ComGetNumber(cell, "Give", {arg::Int(c.which)}), c.number) << c.which;
        EXPECT_EQ(SUCCEEDED(ComLastResult()), c.numberOk) << c.which;
    }
}

TEST_F(ClientCalls, ObjectResultsHoldTheirObjectOrStayEmpty) {
    ObjectCell itself = ComCallObject(cell, "Give", {arg::Int(GiveItself)});
    // The result is the probe itself, so its count goes from 1 to 2 while this cell holds it.
    EXPECT_EQ(itself.Unknown(), static_cast<IUnknown*>(static_cast<IProbe*>(probe)));
    EXPECT_EQ(probe->References(), 2u);
    ReleaseObject(itself);
    EXPECT_EQ(probe->References(), 1u);

    // No object leaves the cell empty and succeeds; a number result also leaves it empty but
    // fails.
    ObjectCell none = ComCallObject(cell, "Give", {arg::Int(GiveNoObject)});
    EXPECT_TRUE(IsObjectEmpty(none));
    EXPECT_EQ(ComLastResult(), S_OK);

    ObjectCell number = ComCallObject(cell, "Give", {arg::Int(GiveEightOnes)});
    EXPECT_TRUE(IsObjectEmpty(number));
    EXPECT_FALSE(SUCCEEDED(ComLastResult()));
}

TEST_F(ClientCalls, VariantResultsAreCopies) {
    // The variant keeps the raw type: VT_I4 for the number and an array of variants for GiveArray,
    // which reads as empty text.
    VariantCell number = ComCallVariant(cell, "Give", {arg::Int(GiveEightOnes)});
    EXPECT_EQ(number.Value().vt, VT_I4);
    EXPECT_EQ(VariantToText(number), "11111111");
    VariantCell array = ComCallVariant(cell, "Give", {arg::Int(GiveArray)});
    EXPECT_EQ(array.Value().vt, VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(VariantToText(array), "");
}

TEST_F(ClientCalls, AMemberThatFailsGivesTheEmptyValue) {
    // The failing member does arrive, but the caller gets empty text and a failed result.
    EXPECT_EQ(ComCallText(cell, "Fail"), "");
    EXPECT_FALSE(SUCCEEDED(ComLastResult()));
    EXPECT_EQ(OnlyArrival().id, failId);
}

TEST_F(ClientCalls, CallsOnAnEmptyCellFailAtOnceAndAChainStaysEmpty) {
    ObjectCell nothing;
    // Every call on an empty cell returns at once with an empty result, so the chain stays empty.
    // The six records show that none reached the probe and none listed arguments, and the last
    // result is OLE_E_BLANK.
    ObjectCell child = ComGetObject(nothing, "Child", {arg::Int(1)});
    EXPECT_TRUE(IsObjectEmpty(child));
    EXPECT_EQ(ComGetText(child, "Describe"), "");
    EXPECT_EQ(ComGetNumber(child, "Number"), 0);
    EXPECT_TRUE(IsVariantEmpty(ComGetVariant(child, "Number")));
    EXPECT_FALSE(ComPutProperty(child, "Number", arg::Int(1)));
    ComCallVoid(child, "Fail");
    EXPECT_EQ(ComLastResult(), OLE_E_BLANK);
    ASSERT_EQ(recorder.calls.size(), 6u);
    for (const CallRecord& call : recorder.calls) {
        EXPECT_FALSE(call.reached) << call.member;
        EXPECT_TRUE(call.args.empty()) << call.member;
    }
    EXPECT_TRUE(probe->arrivals.empty());
}

TEST_F(ClientCalls, TheObserverSeesEachCallAsItWentOut) {
    // The record keeps the name as written, the resolved id and flag, and the two arguments left
    // after trimming. It also keeps the result as text: joining only 1 with + gives "1".
    ComCallText(cell, "JOIN", {arg::Text("+"), arg::Int(1), arg::Omitted()});
    ASSERT_EQ(recorder.calls.size(), 1u);
    const CallRecord& call = recorder.calls[0];
    EXPECT_EQ(call.member, "JOIN");
    EXPECT_EQ(call.kind, CallKind::Call);
    EXPECT_EQ(call.memberId, joinId);
    EXPECT_EQ(call.invokeFlags, DISPATCH_METHOD);
    ASSERT_EQ(call.args.size(), 2u);
    EXPECT_EQ(call.args[0].type, VT_BSTR);
    EXPECT_EQ(call.args[0].value, "+");
    EXPECT_EQ(call.args[1].type, VT_I4);
    EXPECT_EQ(call.args[1].value, "1");
    EXPECT_TRUE(call.reached);
    EXPECT_EQ(call.hresult, S_OK);
    EXPECT_EQ(call.result, "1");
}

TEST_F(ClientCalls, IntermediateObjectsOfAChainAreReleased) {
    // Alive counts live probe objects; each Child read makes one, and releasing its cell frees it.
    const int before = ProbeObject::Alive();
    {
        ObjectCell child = ComGetObject(cell, "Child", {arg::Int(1)});
        EXPECT_EQ(ProbeObject::Alive(), before + 1);
        ObjectCell grandChild = ComGetObject(child, "child", {arg::Int(2)});
        EXPECT_EQ(ProbeObject::Alive(), before + 2);
        // Releasing the parent first shows the grandchild still works on its own.
        ReleaseObject(child);
        EXPECT_EQ(ProbeObject::Alive(), before + 1);
        EXPECT_EQ(ComGetText(grandChild, "Describe"), "probe");
        ReleaseObject(grandChild);
        EXPECT_TRUE(IsObjectEmpty(grandChild));
    }
    EXPECT_EQ(ProbeObject::Alive(), before);
    // Only the fixture's reference to the root probe remains once the chain is gone.
    EXPECT_EQ(probe->References(), 1u);
}

TEST(ClientWithoutTypeInfo, IsCalledByNameThroughItsDispatchInterface) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    {
        // Without type information, calls go by name through IDispatch. Casing, puts, reads and
        // results still work, and an unknown name still fails. The inner block ends the cell
        // before CoUninitialize.
        ProbeObject* bare = ProbeObject::Create(Described::Not);
        ObjectCell cell;
        cell.Adopt(static_cast<IProbe*>(bare));
        EXPECT_EQ(ComGetText(cell, "DESCRIBE"), "probe");
        EXPECT_TRUE(ComPutProperty(cell, "Number", arg::Int(3)));
        EXPECT_EQ(ComGetNumber(cell, "number"), 3);
        EXPECT_EQ(ComCallText(cell, "Give", {arg::Int(GiveEightOnes)}), "11111111");
        EXPECT_EQ(ComGetText(cell, "Nothing"), "");
        EXPECT_FALSE(SUCCEEDED(ComLastResult()));
    }
    CoUninitialize();
}

// The same rules hold when the object describes itself by its dispatch interface.
TEST(ClientOnDispatchDescription, FollowsTheSameRules) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    {
        ProbeObject* probe = ProbeObject::Create(Described::AsDispatch);
        ObjectCell cell;
        cell.Adopt(static_cast<IProbe*>(probe));
        EXPECT_EQ(ComGetText(cell, "DESCRIBE"), "probe");
        // Reading Describe as a property still arrives as a method call.
        EXPECT_EQ(probe->arrivals.back().flags, DISPATCH_METHOD);
        EXPECT_TRUE(ComPutProperty(cell, "sink", arg::Text("s")));
        EXPECT_EQ(probe->sink, L"s");
        EXPECT_EQ(ComGetText(cell, "Sink"), "");
        // Two arguments for Child are refused before the call.
        EXPECT_EQ(ComGetText(cell, "Child", {arg::Int(1), arg::Int(2)}), "");
        EXPECT_EQ(ComLastResult(), DISP_E_BADPARAMCOUNT);
        EXPECT_EQ(ComCallText(cell, "Join", {arg::Text("."), arg::Int(1), arg::Int(2)}), "1.2");
        ComCallVoid(cell, "ByReference", {arg::Int(5), arg::Text("12"), arg::Int(34)});
        EXPECT_EQ(
            probe->arrivals.back().types,
            (std::vector<VARTYPE>{VT_BYREF | VT_VARIANT, VT_BYREF | VT_I4, VT_BYREF | VT_BSTR}));
        // Four calls arrive: Describe, the Sink put, Join and ByReference.
        EXPECT_EQ(probe->arrivals.size(), 4u)
            << "the unreadable and the refused calls never arrive";
    }
    CoUninitialize();
}

} // namespace
