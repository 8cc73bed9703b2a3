// Looks into the stand-in spreadsheet application from the test thread, through the
// workbench's own automation client, to check what a click did to the workbook. It
// attaches to the running application and reads its active workbook, the one the
// program bound; it never changes anything unless a test asks it to set a starting
// state (SetFontSize, SetCell).
#pragma once

#include <string>
#include <vector>

#include "platform/automation/automation_client.h"

class WorkbookProbe {
  public:
    WorkbookProbe(); // attaches to the running application; fails the test if none
    ~WorkbookProbe();
    WorkbookProbe(const WorkbookProbe&) = delete;
    WorkbookProbe& operator=(const WorkbookProbe&) = delete;

    std::vector<HeapText> SheetNames();
    // A cell's value as text, the sheet given by name; empty when the sheet or cell
    // does not exist.
    HeapText Cell(const HeapText& sheet, const HeapText& address);
    HeapText Formula(const HeapText& sheet, const HeapText& address);
    // The rows 1 .. used-row count of a sheet, columns A .. `columns`.
    std::vector<std::vector<HeapText>> Rows(const HeapText& sheet, int columns);
    int UsedRowCount(const HeapText& sheet);
    // Numbers of a range: font colour, font size, interior colour ...
    double FontNumber(const HeapText& sheet, const HeapText& address, const char* member);
    double InteriorColor(const HeapText& sheet, const HeapText& address);
    HeapText NumberFormat(const HeapText& sheet, const HeapText& address);
    int ShapeCount(const HeapText& sheet);
    // A member of a range, or of its Font or Interior when `object` names one, as text.
    HeapText RangeMember(const HeapText& sheet, const HeapText& address, const char* member,
                         const char* object = nullptr);
    // A member of a sheet as text ("ProtectContents").
    HeapText SheetMember(const HeapText& sheet, const char* member);
    // A member of the active workbook as text ("ProtectWindows", "Saved").
    HeapText WorkbookMember(const char* member);
    void SetFontSize(const HeapText& sheet, const HeapText& address, double size);
    void SetCell(const HeapText& sheet, const HeapText& address, const HeapText& value);

  private:
    ObjectCell Sheet(const HeapText& sheet);
    ObjectCell Range(const HeapText& sheet, const HeapText& address);

    struct ComScope {
        ComScope();
        ~ComScope();
    } com_; // first in, last out: every cell below is released inside it
    ObjectCell app_;
};
