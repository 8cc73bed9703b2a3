#include "standin_session.h"

#include <windows.h>

#include "automation/app_references.h"

// Spliced into expected call lines wherever an optional argument is left out, as in the Move call
// that AddSheet makes.
const char* const MissingArgument = "ERROR 0x80020004";

void StandinSession::SetUp() {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // The tests' string literals are GBK bytes compared as they are, so any code page other than
    // 936 stops the test here.
    ASSERT_EQ(GetACP(), 936u) << "the tests compare GBK texts";
    InitGlobals();
    // StartSpreadsheetApp must return 1; on any other value the last COM result is printed in hex
    // to show why the start failed.
    ASSERT_EQ(StartSpreadsheetApp(), 1)
        << "the stand-in did not start: " << std::hex << ComLastResult();
    SuppressAlerts(1);
    FreshWorkbook();
}

void StandinSession::TearDown() {
    // The observer is cleared first, so no observer a test installed is called for the quit and
    // release calls that follow.
    SetCallObserver(nullptr);
    QuitApp();
    ReleaseGlobals();
    // Comes last, after the application and the globals are released, to pair the CoInitialize in
    // SetUp.
    CoUninitialize();
}

void StandinSession::FreshWorkbook(int sheets) {
    // The new workbook is activated before BindAppObjects so that the bind picks it up; once it is
    // active, the local reference is no longer needed.
    ObjectCell book = ComCallObject(WorkbookCollection, "Add");
    ASSERT_FALSE(IsObjectEmpty(book));
    ComCallVoid(book, "Activate");
    ReleaseObject(book);
    BindAppObjects();
    ASSERT_FALSE(IsObjectEmpty(ActiveWorksheets));
    // The count is re-read after each addition rather than incremented. Omitting Add's first
    // argument and passing the last sheet second adds after it, so going from one sheet to sheets
    // = 3 appends Sheet2 and then Sheet3, in that order.
    for (int count = SheetCount(); count < sheets; count = SheetCount()) {
        VariantCell last = ComGetVariant(ActiveWorksheets, "Item", {arg::Int(count)});
        ObjectCell added = ComCallObject(ActiveWorksheets, "Add", {arg::Omitted(), arg::Var(last)});
        ComPutProperty(added, "Name", arg::Text("Sheet" + std::to_string(count + 1)));
        ReleaseObject(added);
        ClearVariant(last);
    }
    // This also fails when the new workbook already had more sheets than were asked for, since the
    // loop never removes any.
    ASSERT_EQ(SheetCount(), sheets);
}

void StandinSession::RunCases(const std::vector<ChainCase>& cases) {
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorkbook(c.sheets);
        // Preparation runs before the log exists, so its calls never reach the list being
        // compared.
        if (c.prepare)
            c.prepare(*this);
        std::vector<std::string> made;
        {
            // The log records only while this block lives; its lines are copied out before it is
            // destroyed.
            CallLog log;
            c.run();
            made = log.Lines();
        }
        // The check is non-fatal, so a wrong call list still lets the contents check run.
        EXPECT_EQ(made, c.calls);
        if (c.check)
            c.check(*this);
    }
}

int StandinSession::SheetCount() const {
    // Count arrives as a number and is truncated to int.
    return static_cast<int>(ComGetNumber(ActiveWorksheets, "Count"));
}

std::vector<std::string> StandinSession::SheetNames() const {
    std::vector<std::string> names;
    const int count = SheetCount();
    // Sheet indices start at 1, as Item expects.
    for (int i = 1; i <= count; ++i) {
        ObjectCell sheet = Sheet(i);
        names.push_back(ComGetText(sheet, "Name"));
        ReleaseObject(sheet);
    }
    return names;
}

ObjectCell StandinSession::Sheet(int sheet) const {
    return ComGetObject(ActiveWorksheets, "Item", {arg::Int(sheet)});
}

std::string StandinSession::CellText(int sheet, const char* address) const {
    return RangeMember(sheet, address, "Value");
}

void StandinSession::PutCell(int sheet, const char* address, const char* value) const {
    ObjectCell owner = Sheet(sheet);
    ObjectCell range = ComGetObject(owner, "Range", {arg::Text(address)});
    EXPECT_TRUE(ComPutProperty(range, "Value", arg::Text(value))) << address;
    ReleaseObject(range);
    ReleaseObject(owner);
}

// With no object, member is read from sheet.Range(address) itself; with one, member is read from
// the sub-object of that name, fetched as a property of the range.
std::string StandinSession::RangeMember(int sheet, const char* address, const char* member,
                                        const char* object) const {
    ObjectCell owner = Sheet(sheet);
    ObjectCell range = ComGetObject(owner, "Range", {arg::Text(address)});
    // An empty cell takes the place of an absent sub-object, so the same three releases at the end
    // serve both paths.
    ObjectCell target = object != nullptr ? ComGetObject(range, object) : ObjectCell();
    const std::string text = ComGetText(object != nullptr ? target : range, member);
    ReleaseObject(target);
    ReleaseObject(range);
    ReleaseObject(owner);
    return text;
}

int StandinSession::ChartObjectCount(int sheet) const {
    ObjectCell owner = Sheet(sheet);
    // ChartObjects is invoked as a method, whereas Shapes below is read as a property.
    ObjectCell charts = ComCallObject(owner, "ChartObjects");
    const int count = static_cast<int>(ComGetNumber(charts, "Count"));
    ReleaseObject(charts);
    ReleaseObject(owner);
    return count;
}

int StandinSession::ShapeCount(int sheet) const {
    ObjectCell owner = Sheet(sheet);
    ObjectCell shapes = ComGetObject(owner, "Shapes");
    const int count = static_cast<int>(ComGetNumber(shapes, "Count"));
    ReleaseObject(shapes);
    ReleaseObject(owner);
    return count;
}

bool StandinSession::SheetProtected(int sheet) const {
    ObjectCell owner = Sheet(sheet);
    // Any nonzero value counts as protected, since automation true is -1.
    const bool protectedContents = ComGetNumber(owner, "ProtectContents") != 0;
    ReleaseObject(owner);
    return protectedContents;
}

bool StandinSession::WorkbookStructureProtected() const {
    // Reads the workbook bound at the last FreshWorkbook, which need not be the one active now.
    return ComGetNumber(ActiveWorkbookRef, "ProtectStructure") != 0;
}

int StandinSession::OpenWorkbookCount() const {
    return static_cast<int>(ComGetNumber(WorkbookCollection, "Count"));
}

// GetTempPathA ends its result with a backslash, so name is appended directly. Any file already at
// the path is deleted, so the test starts without one.
std::string TemporaryFilePath(const char* name) {
    char directory[MAX_PATH];
    GetTempPathA(MAX_PATH, directory);
    const std::string path = std::string(directory) + name;
    DeleteFileA(path.c_str());
    return path;
}

// For example, RangeChainCalls(2, "Range", "A1") gives get Item(I4 2), get Cells(), get Range(BSTR
// A1).
std::vector<std::string> RangeChainCalls(int sheet, const char* rangeMember, const char* address) {
    return {"get Item(I4 " + std::to_string(sheet) + ")", "get Cells()",
            std::string("get ") + rangeMember + "(BSTR " + address + ")"};
}

// Parts are appended in the order given, and an empty part adds nothing.
std::vector<std::string> Calls(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const std::vector<std::string>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}
