// A test against the stand-in spreadsheet application in its own process: started
// the way the workbench starts it, one fresh workbook made active and bound as the
// application references, and a few ways of looking into that workbook that go
// straight to the application's objects rather than through the operations.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <functional>

#include "call_log.h"
#include "platform/automation/automation_client.h"

class StandinSession;

// One operation run on a fresh workbook: the data put in first (not observed), the
// operation itself, the calls it must make in their order, and what the workbook
// must hold afterwards.
struct ChainCase {
    const char* what;
    int sheets;
    std::function<void(StandinSession&)> prepare;
    std::function<void()> run;
    std::vector<std::string> calls;
    std::function<void(StandinSession&)> check;
};

class StandinSession : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // Runs each case on a workbook of its own and checks calls and contents.
    void RunCases(const std::vector<ChainCase>& cases);

    // Adds a workbook of `sheets` sheets ("Sheet1", ...) and binds the references to it.
    void FreshWorkbook(int sheets = 1);

    // What the active workbook of the last bind holds.
    std::vector<std::string> SheetNames() const;
    ObjectCell Sheet(int sheet) const;
    std::string CellText(int sheet, const char* address) const; // Value read as text
    void PutCell(int sheet, const char* address, const char* value) const;
    // A member of sheet.Range(address) read as text, or of one of its sub-objects.
    std::string RangeMember(int sheet, const char* address, const char* member,
                            const char* object = nullptr) const;
    int ChartObjectCount(int sheet) const;
    int ShapeCount(int sheet) const;
    bool SheetProtected(int sheet) const;
    bool WorkbookStructureProtected() const;
    int OpenWorkbookCount() const;
    int SheetCount() const;
};

// The chain every sheet operation begins with, as the observer sees it.
std::vector<std::string> RangeChainCalls(int sheet, const char* rangeMember, const char* address);
// Joins lists of expected calls.
std::vector<std::string> Calls(std::initializer_list<std::vector<std::string>> parts);

// A path in the temporary directory with no file at it (yet).
std::string TemporaryFilePath(const char* name);

// A missing argument as the observer shows it.
extern const char* const MissingArgument;
