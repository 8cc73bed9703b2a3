// The application references against the stand-in spreadsheet application, which
// runs in processes of its own: starting, attaching, quitting, alerts, and the
// calling rules across the process boundary.
#include "standin_session.h"

namespace {

// An object of the test's own that a reference can hold in place of one of the
// application's, so that the test sees when the reference lets go of it.
class HeldObject final : public IUnknown {
  public:
    ULONG references = 1; // the one a reference adopts

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

TEST_F(AppReferencesOnStandin, AttachWithNothingRunningReturnsZeroAndChangesNoReference) {
    EXPECT_EQ(AttachRunningApp(), 0);
    EXPECT_TRUE(IsObjectEmpty(SpreadsheetApp));
    EXPECT_TRUE(IsObjectEmpty(WorkbookCollection));
}

TEST_F(AppReferencesOnStandin, StartTakesTheWorkbooksButNothingElse) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    EXPECT_FALSE(IsObjectEmpty(SpreadsheetApp));
    EXPECT_FALSE(IsObjectEmpty(WorkbookCollection));
    EXPECT_EQ(ComGetNumber(WorkbookCollection, "Count"), 0);
    EXPECT_EQ(ComLastResult(), S_OK);
    EXPECT_TRUE(IsObjectEmpty(ActiveWorkbookRef));
    EXPECT_TRUE(IsObjectEmpty(ActiveWorksheets));
    EXPECT_TRUE(IsObjectEmpty(WorksheetFunctionRef));
    EXPECT_EQ(ComGetNumber(SpreadsheetApp, "Visible"), 0) << "a started application stays hidden";
}

TEST_F(AppReferencesOnStandin, AFailedAttachKeepsTheApplicationStartedBefore) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    IUnknown* const started = SpreadsheetApp.Unknown();
    IUnknown* const workbooks = WorkbookCollection.Unknown();
    EXPECT_FALSE(ComAttachActiveObject(SpreadsheetApp, "{2f6c1f0e-9a3b-4d7e-8c21-5b4a3e9d0f17}"));
    EXPECT_EQ(SpreadsheetApp.Unknown(), started);

    // The application ends through a reference of its own, so the application
    // references still hold it while nothing is running any more.
    ObjectCell other;
    AssignObject(other, SpreadsheetApp);
    ComCallVoid(other, "Quit");
    ReleaseObject(other);
    WaitForNoStandin();

    EXPECT_EQ(AttachRunningApp(), 0);
    EXPECT_EQ(SpreadsheetApp.Unknown(), started);
    EXPECT_EQ(WorkbookCollection.Unknown(), workbooks);
    EXPECT_EQ(ComGetNumber(WorkbookCollection, "Count"), 0);
    EXPECT_FALSE(SUCCEEDED(ComLastResult())) << "the references keep a dead application";
}

TEST_F(AppReferencesOnStandin, StartAfterAttachLeavesTheAttachedInstanceRunning) {
    StartByHand();
    ASSERT_EQ(AttachRunningApp(), 1);
    const double openBefore = ComGetNumber(WorkbookCollection, "Count");
    ObjectCell book = ComCallObject(WorkbookCollection, "Add");
    ASSERT_FALSE(IsObjectEmpty(book));
    ReleaseObject(book);
    ASSERT_EQ(ComGetNumber(WorkbookCollection, "Count"), openBefore + 1);

    ASSERT_EQ(StartSpreadsheetApp(), 1);
    EXPECT_EQ(ComGetNumber(WorkbookCollection, "Count"), 0)
        << "a new instance, not the attached one";
    EXPECT_TRUE(HandStartedIsRunning());
    ObjectCell attachedAgain;
    ASSERT_TRUE(ComAttachActiveObject(attachedAgain, SpreadsheetProgId));
    ObjectCell itsWorkbooks = ComGetObject(attachedAgain, "Workbooks");
    ComGetNumber(itsWorkbooks, "Count");
    EXPECT_EQ(ComLastResult(), S_OK) << "an instance still answers attaching";
}

TEST_F(AppReferencesOnStandin, QuitTwiceSendsTheSecondQuitNowhere) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    Recorder recorder;
    SetCallObserver(&recorder);
    QuitApp();
    EXPECT_TRUE(IsObjectEmpty(SpreadsheetApp));
    EXPECT_FALSE(IsObjectEmpty(WorkbookCollection)) << "the other references keep their objects";
    const long afterFirst = RoundTripCounter::Count();
    QuitApp();
    EXPECT_EQ(RoundTripCounter::Count(), afterFirst);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_TRUE(recorder.calls[0].reached);
    EXPECT_EQ(recorder.calls[0].hresult, S_OK);
    EXPECT_FALSE(recorder.calls[1].reached);
}

TEST_F(AppReferencesOnStandin, SuppressAlertsSwitchesTheAlertsOffAndOnAgain) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    SuppressAlerts(1);
    EXPECT_EQ(ComGetText(SpreadsheetApp, "DisplayAlerts"), "0");
    SuppressAlerts(0);
    EXPECT_EQ(ComGetText(SpreadsheetApp, "DisplayAlerts"), "-1");
    SuppressAlerts(1);
    SuppressAlerts(2);
    EXPECT_EQ(ComGetText(SpreadsheetApp, "displayalerts"), "-1");
}

TEST_F(AppReferencesOnStandin, SetAppVisibleShowsAndHidesTheApplication) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    SetAppVisible(true);
    EXPECT_EQ(ComGetNumber(SpreadsheetApp, "Visible"), -1);
    SetAppVisible(false);
    EXPECT_EQ(ComGetNumber(SpreadsheetApp, "Visible"), 0);
}

TEST_F(AppReferencesOnStandin, BindAppObjectsTakesWhatTheApplicationHas) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    ObjectCell book = ComCallObject(WorkbookCollection, "Add");
    ReleaseObject(book);
    BindAppObjects();
    EXPECT_FALSE(IsObjectEmpty(ActiveWorkbookRef));
    EXPECT_FALSE(IsObjectEmpty(ActiveWorksheets));
    EXPECT_FALSE(IsObjectEmpty(WorksheetFunctionRef));
    EXPECT_GE(ComGetNumber(ActiveWorksheets, "Count"), 1);
}

TEST_F(AppReferencesOnStandin,
       RangeNamesReachOneMemberWhateverTheirCaseAndNumbersReadBackAsDigits) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    ObjectCell book = ComCallObject(WorkbookCollection, "Add");
    ReleaseObject(book);
    BindAppObjects();
    ObjectCell sheet = ComGetObject(ActiveWorksheets, "Item", {arg::Int(1)});
    ASSERT_FALSE(IsObjectEmpty(sheet));

    Recorder recorder;
    SetCallObserver(&recorder);
    ObjectCell upper = ComGetObject(sheet, "RANGE", {arg::Text("A1")});
    ObjectCell lower = ComGetObject(sheet, "Range", {arg::Text("A1")});
    SetCallObserver(nullptr);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].memberId, recorder.calls[1].memberId);
    EXPECT_EQ(recorder.calls[0].hresult, S_OK);
    EXPECT_EQ(recorder.calls[1].hresult, S_OK);

    EXPECT_TRUE(ComPutProperty(upper, "VALUE", arg::Int(11111111)));
    EXPECT_EQ(ComGetText(lower, "Value"), "11111111");
    EXPECT_EQ(ComGetNumber(lower, "value"), 11111111);
    ReleaseObject(upper);
    ReleaseObject(lower);
    ReleaseObject(sheet);
}

// The stand-in's type library is registered with it, so a type met before binds
// against a local copy: the call asks for the type information and invokes.
TEST_F(AppReferencesOnStandin, ACallOnATypeMetBeforeCostsTwoRoundTrips) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    ComGetNumber(WorkbookCollection, "Count");
    for (const char* member : {"Count", "COUNT"}) {
        const long before = RoundTripCounter::Count();
        EXPECT_EQ(ComGetNumber(WorkbookCollection, member), 0);
        EXPECT_EQ(ComLastResult(), S_OK);
        EXPECT_EQ(RoundTripCounter::Count() - before, 2) << member;
    }
    // A name the type does not know is refused after the type information alone.
    const long before = RoundTripCounter::Count();
    ComGetNumber(WorkbookCollection, "Counts");
    EXPECT_EQ(ComLastResult(), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(RoundTripCounter::Count() - before, 1);
}

TEST_F(AppReferencesOnStandin, ReleaseGlobalsLetsGoWithoutQuitting) {
    StartByHand();
    ASSERT_EQ(AttachRunningApp(), 1);
    BindAppObjects();
    ReleaseGlobals();
    for (const ObjectCell* reference : {&SpreadsheetApp, &WorkbookCollection, &ActiveWorkbookRef,
                                        &ActiveWorksheets, &WorksheetFunctionRef})
        EXPECT_TRUE(IsObjectEmpty(*reference));
    EXPECT_TRUE(HandStartedIsRunning());
    ObjectCell again;
    EXPECT_TRUE(ComAttachActiveObject(again, SpreadsheetProgId));
}

// With no workbook open the application answers Worksheets with an error and
// ActiveWorkbook with nothing: each of those references ends empty, and every old
// object, also the one whose read succeeded, has been let go.
TEST_F(AppReferencesOnStandin, AReadThatFailsEmptiesItsReferenceAndReleasesTheOldObject) {
    ASSERT_EQ(StartSpreadsheetApp(), 1);
    HeldObject oldBook, oldSheets, oldFunction;
    ActiveWorkbookRef.Adopt(&oldBook);
    ActiveWorksheets.Adopt(&oldSheets);
    WorksheetFunctionRef.Adopt(&oldFunction);

    Recorder recorder;
    SetCallObserver(&recorder);
    BindAppObjects();
    SetCallObserver(nullptr);

    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[1].member, "Worksheets");
    EXPECT_TRUE(recorder.calls[1].reached);
    EXPECT_FALSE(SUCCEEDED(recorder.calls[1].hresult)) << "the read itself failed";
    EXPECT_TRUE(IsObjectEmpty(ActiveWorksheets));
    EXPECT_EQ(oldSheets.references, 0u);
    EXPECT_TRUE(IsObjectEmpty(ActiveWorkbookRef));
    EXPECT_EQ(oldBook.references, 0u);
    EXPECT_FALSE(IsObjectEmpty(WorksheetFunctionRef));
    EXPECT_EQ(oldFunction.references, 0u);
    // Nothing may point at the test's objects once they go.
    for (ObjectCell* reference : {&ActiveWorkbookRef, &ActiveWorksheets, &WorksheetFunctionRef})
        ReleaseObject(*reference);
}

} // namespace
