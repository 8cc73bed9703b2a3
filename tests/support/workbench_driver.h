// Drives the workbench's real main window from a test, in the test's own process.
//
// The program runs on a GUI thread of its own, through the same sequence as the
// program itself (RunProgram(ProgramEntry): OLE, the hidden owner window, the
// application references, the modal main window, the exit routine). The test thread
// acts on the window the way a user does, through window messages, so a test reads
// like a session at the keyboard. In the test's process because that lets the driver
// read list views and see every message box's style and title through the runtime's
// prompt interface, while the boxes themselves are still the real Win32 ones, found
// and answered on the screen. The program's directory is then the test's bin folder:
// the ini file 路径.ini is read and written there.
//
//   WorkbenchDriver bench;                       // window open, page 3 selected
//   bench.Type("编辑框_工作表索引", "2");
//   bench.Click("按钮_取工作表数量");              // returns when handled or a box shows
//   MessageBoxSeen box = bench.AnswerMessageBox(); // text, title, style; presses OK
//   EXPECT_EQ(box.title, "工作表数");
//   bench.WaitIdle();                            // the handler has returned
//   bench.PressEscape("编辑框_路径");              // closes the window
//   bench.WaitUntilEnded();                      // exit routine and OLE end have run
//
// Waiting never measures time: each wait polls for its condition and gives up with a
// test failure only after a generous limit, so that a broken program fails instead of
// hanging the run. Tests that use it are SERIAL (the screen, the stand-in processes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "platform/text/heap_text.h"
#include "platform/window/user_prompts.h"

struct MessageBoxSeen {
    HeapText text;
    HeapText title;
    int style = 0; // as the workbench passed it (64 information, 16 error)
};

class WorkbenchDriver {
  public:
    // Starts the program and waits until its main window is visible.
    WorkbenchDriver();
    // As above, running `beforeStart` first on the program's GUI thread (to hook what
    // that thread's windows receive from their first message on).
    explicit WorkbenchDriver(std::function<void()> beforeStart);
    // Closes the window if it is still open and waits for the program's end.
    ~WorkbenchDriver();
    WorkbenchDriver(const WorkbenchDriver&) = delete;
    WorkbenchDriver& operator=(const WorkbenchDriver&) = delete;

    HWND MainWindow() const { return mainWindow_; }
    HWND Unit(const char* unit) const; // fails the test when there is none
    DWORD GuiThreadId() const { return guiThreadId_; }

    // Edit boxes: replaces the whole content, as selecting all and typing does.
    void Type(const char* unit, const HeapText& text);
    // The text of an edit box, label, button, check box or group box.
    HeapText Text(const char* unit) const;
    bool Checked(const char* unit) const;

    // Clicks a button or the check box (BM_CLICK) and waits until the handler has
    // returned or has shown a message box or a file dialog.
    void Click(const char* unit);
    // Waits until every clicked handler has returned and the GUI thread is idle.
    // Fails the test when a message box or file dialog is still open meanwhile.
    void WaitIdle();

    // Clicks the title of a page (from 1) of the tab control.
    void SelectPage(int page);
    int SelectedPage() const;

    // Waits for the message box of the running handler, reads it and presses a button.
    MessageBoxSeen AnswerMessageBox(int button = IDOK);
    // Message boxes shown since the start, in order (also those answered).
    const std::vector<MessageBoxSeen>& MessageBoxes() const;
    // What the last file-dialog showing was asked to show.
    OpenDialogRequest LastFileDialogRequest() const;
    // Waits for the file-open dialog and chooses the path in it, or cancels it.
    void AnswerFileDialog(const HeapText& path);
    void CancelFileDialog();

    int ListItemCount(const char* unit) const;
    HeapText ListItemText(const char* unit, int item, int column) const;

    // Runs work on the GUI thread between two messages, as a handler runs, and returns
    // at once (the work may show a box); WaitIdle waits for it like for a click.
    void Post(std::function<void()> work);

    // Esc pressed while the unit has the focus.
    void PressEscape(const char* unit);
    // The close button's command.
    void Close();
    // Waits until the program has ended (window destroyed, exit routines run).
    void WaitUntilEnded();
    bool Ended() const;

    // Saves a picture of the whole screen as a PNG file.
    void SaveScreenshot(const std::string& pngPath) const;

  private:
    class RecordingPrompts;

    HWND WaitForPrompt(int kind);
    void WaitForHandlers();

    std::unique_ptr<RecordingPrompts> prompts_;
    std::thread gui_;
    DWORD guiThreadId_ = 0;
    HWND mainWindow_ = nullptr;
    long expectedFinished_ = 0;
    long expectedPosted_ = 0;
    bool ended_ = false;
};

// The directory of the running test program, without a trailing backslash.
std::string TestProgramDirectory();

// Whether the window or a visible child of it, of any process, waits to be painted.
bool NeedsPainting(HWND topLevel);
