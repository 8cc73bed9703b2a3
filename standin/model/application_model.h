// The whole state of one running application: its open workbooks, which one is active,
// the application's clipboard and the settings of the last Find. One per process
// (TheApplication()); everything runs on the one GUI thread.
//
// For the window: AddChangeListener registers a callback run after every change made
// through automation (values, formats, sheets, workbooks, visibility); read the model
// from there or schedule a repaint.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/workbook.h"

// What Copy or Cut without a destination left for PasteSpecial: the cells of the source
// block, taken when copied, one block per area stacked downwards.
struct ClipboardBlock {
    int rows = 0;
    int columns = 0;
    std::vector<Cell> cells; // rows * columns, row by row
};

struct ApplicationClipboard {
    bool holdsCells = false;
    ClipboardBlock block;
    // A cut moves: the source is emptied when it is pasted.
    bool cut = false;
    std::weak_ptr<Sheet> cutSheet;
    std::vector<Area> cutAreas;
};

// LookAt, SearchOrder and MatchCase left out of a Find take the last Find's values.
struct FindSettings {
    std::wstring what;
    int lookIn = -4163;     // xlValues
    bool wholeCell = false; // xlPart
    bool byColumns = false; // xlByRows
    bool matchCase = false;
    bool hasSearched = false;
};

class ApplicationModel {
  public:
    std::vector<std::shared_ptr<Workbook>> workbooks;
    std::shared_ptr<Workbook> active;
    bool visible = false;
    bool displayAlerts = true;
    bool quitting = false;
    ApplicationClipboard clipboard;
    FindSettings lastFind;

    // A new workbook "BookN" with one sheet "Sheet1", made active.
    std::shared_ptr<Workbook> AddWorkbook();
    // Closes a workbook: it leaves the list and its sheets die to automation.
    void CloseWorkbook(const std::shared_ptr<Workbook>& book);
    std::shared_ptr<Workbook> WorkbookNamed(const std::wstring& name) const;  // ignores case
    std::shared_ptr<Workbook> WorkbookAtPath(const std::wstring& path) const; // ignores case

    using Listener = std::function<void()>;
    void AddChangeListener(Listener listener);
    void NotifyChanged();

  private:
    int booksMade_ = 0;
    std::vector<Listener> listeners_;
};

ApplicationModel& TheApplication();
