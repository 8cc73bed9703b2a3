/*
 * Runs the workbench's own entry on a second thread of the test process and lets the test thread
 * drive it with window messages. The constructor installs a recording prompt object, starts the
 * GUI thread, waits for the visible main window and subclasses it so that work handed to Post runs
 * on the GUI thread. Progress is tracked by counters: a click expects one more finished event and
 * a post one more finished post. WaitForHandlers and WaitIdle wait until both counts are reached
 * or a prompt is open. Prompts are recorded before the real box shows, so the test thread can
 * compare what it finds on screen with what was asked.
 */
#include "workbench_driver.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/window/event_binding.h"
#include "platform/window/unit_registry.h"
#include "platform/window/window_runtime.h"
#include "prompt_windows.h"
#include "screen_capture.h"
#include "ui/program_entry.h"

namespace {

// Long enough for a slow machine under Wine; only a broken program waits this long.
constexpr auto WaitLimit = std::chrono::seconds(90);

// Checks the condition before each 10 ms sleep, so a condition already true returns at once;
// returns false only once the clock has passed WaitLimit.
template <typename Condition> bool WaitFor(Condition done) {
    const auto giveUp = std::chrono::steady_clock::now() + WaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        Sleep(10);
    }
    return true;
}

// Set before the GUI thread starts and cleared by it when RunProgram returns; the waits also stop
// once it is false, so a program that ends early does not cost the whole limit.
std::atomic<bool> programRunning{false};
// Counts posted work that has finished on the GUI thread, across every driver of the run; each
// driver starts its expectation from the present value.
std::atomic<long> finishedPosts{0};

// Work posted to the GUI thread arrives as this message at the main window, whose
// procedure the driver wraps (a window of another thread of the same process may be
// subclassed so).
constexpr UINT PostedWorkMessage = WM_APP + 0x2A1;
// The main window's procedure from before the subclassing; every message other than posted work
// goes on to it.
WNDPROC programWindowProc = nullptr;

LRESULT CALLBACK DriverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PostedWorkMessage) {
        // Takes ownership of the function allocated by Post, so it is deleted once run; the
        // counter rises only after the work returns, so work that shows a modal box counts as
        // finished only when the box is closed.
        std::unique_ptr<std::function<void()>> work(
            reinterpret_cast<std::function<void()>*>(lParam));
        (*work)();
        ++finishedPosts;
        return 0;
    }
    return CallWindowProcA(programWindowProc, window, message, wParam, lParam);
}
std::atomic<DWORD> programThread{0};

} // namespace

// Records what each prompt was asked to show, then shows the real box.
class WorkbenchDriver::RecordingPrompts final : public UserPrompts {
  public:
    int ShowMessage(const HeapText& text, int style, const HeapText& title) override {
        {
            std::lock_guard<std::mutex> hold(lock_);
            // Recorded before the real box is shown, so when the test thread finds the box on
            // screen, its text, title and style are already the last entry.
            boxes_.push_back({text, title, style});
        }
        return SystemUserPrompts().ShowMessage(text, style, title);
    }
    bool ShowOpenDialog(const OpenDialogRequest& request, HeapText& chosenPath) override {
        {
            std::lock_guard<std::mutex> hold(lock_);
            lastDialog_ = request;
        }
        return SystemUserPrompts().ShowOpenDialog(request, chosenPath);
    }
    std::vector<MessageBoxSeen> Boxes() const {
        std::lock_guard<std::mutex> hold(lock_);
        return boxes_;
    }
    const std::vector<MessageBoxSeen>& BoxesUnlocked() const { return boxes_; }
    OpenDialogRequest LastDialog() const {
        std::lock_guard<std::mutex> hold(lock_);
        return lastDialog_;
    }

  private:
    // Guards both records, which are written on the GUI thread and read on the test thread;
    // mutable so the const readers can lock it.
    mutable std::mutex lock_;
    std::vector<MessageBoxSeen> boxes_;
    OpenDialogRequest lastDialog_;
};

namespace {

// Child-window callback: stops the enumeration at the first visible child whose update region is
// not empty, after setting the flag that found points to.
BOOL CALLBACK FindUnpainted(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool NeedsPainting(HWND topLevel) {
    // The children are enumerated only when the top-level window itself has nothing to paint.
    bool found = GetUpdateRect(topLevel, nullptr, FALSE) != FALSE;
    if (!found)
        EnumChildWindows(topLevel, FindUnpainted, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string TestProgramDirectory() {
    char path[MAX_PATH] = {};
    // Without a module handle this is the running test executable's path; cutting at the last
    // backslash turns C:\run\bin\tests.exe into C:\run\bin.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory = path;
    return directory.substr(0, directory.find_last_of('\\'));
}

WorkbenchDriver::WorkbenchDriver() : WorkbenchDriver(nullptr) {}

WorkbenchDriver::WorkbenchDriver(std::function<void()> beforeStart)
    : prompts_(std::make_unique<RecordingPrompts>()) {
    EXPECT_EQ(GetACP(), 936u) << "the workbench's texts are GBK: run with LC_ALL=zh_CN.UTF-8";
    // Installed before the GUI thread exists, so even the program's first prompt goes through the
    // recorder.
    SetUserPrompts(prompts_.get());
    // Set here rather than on the new thread, so the wait below cannot see false before the thread
    // has begun.
    programRunning = true;
    gui_ = std::thread([beforeStart] {
        programThread = GetCurrentThreadId();
        if (beforeStart)
            beforeStart();
        RunProgram(ProgramEntry);
        programRunning = false;
    });
    const bool open = WaitFor([this] {
        mainWindow_ = FindLoadedWindowHandle("MainWindow");
        return (mainWindow_ && IsWindowVisible(mainWindow_)) || !programRunning;
    });
    guiThreadId_ = programThread;
    if (!open || !mainWindow_) {
        ADD_FAILURE() << "the main window did not open";
        return;
    }
    // The returned old procedure is kept so DriverWindowProc can forward every other message to
    // it.
    programWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(mainWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DriverWindowProc)));
    // finishedPosts keeps counting across drivers, so this driver's expectation starts from the
    // present count.
    expectedPosted_ = finishedPosts;
}

WorkbenchDriver::~WorkbenchDriver() {
    // Skipped once WaitUntilEnded has run or the program has ended by itself; each prompt kind,
    // cast from 0 and 1, is cancelled until none of that kind is left, and only then is the window
    // asked to close.
    if (!ended_ && programRunning) {
        // Boxes left open would keep the program from ending.
        for (int kind : {0, 1})
            while (HWND box = FindPromptWindow(guiThreadId_, static_cast<PromptKind>(kind)))
                PressPromptButton(box, IDCANCEL), Sleep(10);
        if (IsWindow(mainWindow_))
            PostMessageA(mainWindow_, WM_CLOSE, 0, 0);
    }
    // SetUserPrompts(nullptr) follows the join, so the GUI thread can no longer reach the recorder
    // when the recorder is destroyed with the driver.
    if (gui_.joinable())
        gui_.join();
    SetUserPrompts(nullptr);
}

HWND WorkbenchDriver::Unit(const char* unit) const {
    HWND window = FindUnitWindow(unit);
    if (!window)
        ADD_FAILURE() << "no unit " << unit;
    return window;
}

void WorkbenchDriver::Type(const char* unit, const HeapText& text) {
    SendMessageA(Unit(unit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HeapText WorkbenchDriver::Text(const char* unit) const {
    HWND window = Unit(unit);
    const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // The buffer gets one more char for the terminator and is cut to the count WM_GETTEXT returns:
    // a length of 5 gives a buffer of 6 and a result of 5 chars.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

bool WorkbenchDriver::Checked(const char* unit) const {
    return SendMessageA(Unit(unit), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void WorkbenchDriver::Click(const char* unit) {
    // The expectation is set before the post, so the counted handler is the one this click starts.
    expectedFinished_ = FinishedEventCount() + 1;
    // Posted, so the test thread is not held while the handler shows a modal box.
    PostMessageA(Unit(unit), BM_CLICK, 0, 0);
    const bool settled = WaitFor([this] {
        return FinishedEventCount() >= expectedFinished_ ||
               FindPromptWindow(guiThreadId_, PromptKind::MessageBox) ||
               FindPromptWindow(guiThreadId_, PromptKind::FileDialog) || !programRunning;
    });
    if (!settled)
        ADD_FAILURE() << "the click of " << unit << " was not handled";
}

void WorkbenchDriver::WaitForHandlers() {
    const bool done = WaitFor([this] {
        // An open prompt ends the wait at once, because the handler cannot return until the test
        // answers it; WaitIdle then reports the prompt.
        if (FindPromptWindow(guiThreadId_, PromptKind::MessageBox) ||
            FindPromptWindow(guiThreadId_, PromptKind::FileDialog))
            return true;
        return (FinishedEventCount() >= expectedFinished_ && finishedPosts >= expectedPosted_) ||
               !programRunning;
    });
    if (!done)
        ADD_FAILURE() << "the handler did not return";
}

void WorkbenchDriver::WaitIdle() {
    WaitForHandlers();
    EXPECT_EQ(FindPromptWindow(guiThreadId_, PromptKind::MessageBox), nullptr)
        << "a message box is open: " << prompts_->Boxes().back().text;
    EXPECT_EQ(FindPromptWindow(guiThreadId_, PromptKind::FileDialog), nullptr)
        << "a file dialog is open";
    // A sent message is taken only when the thread reads its queue: then it is idle.
    // Painting comes after every other message, so wait for it too.
    WaitFor([this] {
        if (!programRunning || !IsWindow(mainWindow_))
            return true;
        DWORD_PTR ignored = 0;
        // Returns once the GUI thread has taken the sent message, or after 90 s; its result is
        // ignored, and the painting check decides.
        SendMessageTimeoutA(mainWindow_, WM_NULL, 0, 0, SMTO_NORMAL, 90000, &ignored);
        return !NeedsPainting(mainWindow_);
    });
}

void WorkbenchDriver::SelectPage(int page) {
    HWND tab = Unit("高级选择夹1");
    RECT title{};
    // Tab items count from 0, so page 3 asks for item 2; the rectangle comes back through a
    // pointer, which the tab control in this same process can fill.
    SendMessageA(tab, TCM_GETITEMRECT, page - 1, reinterpret_cast<LPARAM>(&title));
    const LPARAM point = MAKELPARAM((title.left + title.right) / 2, (title.top + title.bottom) / 2);
    SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(tab, WM_LBUTTONUP, 0, point);
    EXPECT_EQ(SelectedPage(), page);
}

int WorkbenchDriver::SelectedPage() const {
    // TCM_GETCURSEL counts from 0 and gives -1 when nothing is selected, which reads here as page
    // 0.
    return static_cast<int>(SendMessageA(Unit("高级选择夹1"), TCM_GETCURSEL, 0, 0)) + 1;
}

HWND WorkbenchDriver::WaitForPrompt(int kind) {
    HWND found = nullptr;
    // The wait's own result is not used: found stays null when the wait timed out or the program
    // ended, and callers test for that.
    WaitFor([&] {
        found = FindPromptWindow(guiThreadId_, static_cast<PromptKind>(kind));
        return found != nullptr || !programRunning;
    });
    return found;
}

MessageBoxSeen WorkbenchDriver::AnswerMessageBox(int button) {
    HWND box = WaitForPrompt(static_cast<int>(PromptKind::MessageBox));
    if (!box) {
        ADD_FAILURE() << "no message box appeared";
        return {};
    }
    MessageBoxSeen seen = prompts_->Boxes().back();
    // What the screen shows must be what the program asked for.
    EXPECT_EQ(MessageBoxText(box), seen.text);
    EXPECT_EQ(WindowTextOf(box), seen.title);
    PressPromptButton(box, button);
    // Waiting until the box is destroyed keeps the next prompt search from finding it again.
    WaitFor([&] { return !IsWindow(box); });
    return seen;
}

const std::vector<MessageBoxSeen>& WorkbenchDriver::MessageBoxes() const {
    return prompts_->BoxesUnlocked();
}

OpenDialogRequest WorkbenchDriver::LastFileDialogRequest() const {
    return prompts_->LastDialog();
}

void WorkbenchDriver::AnswerFileDialog(const HeapText& path) {
    HWND dialog = WaitForPrompt(static_cast<int>(PromptKind::FileDialog));
    if (!dialog) {
        ADD_FAILURE() << "no file dialog appeared";
        return;
    }
    ConfirmFileDialog(dialog, path);
    if (!WaitFor([&] { return !IsWindow(dialog); }))
        ADD_FAILURE() << "the file dialog did not take " << path;
}

void WorkbenchDriver::CancelFileDialog() {
    HWND dialog = WaitForPrompt(static_cast<int>(PromptKind::FileDialog));
    if (!dialog) {
        ADD_FAILURE() << "no file dialog appeared";
        return;
    }
    PressPromptButton(dialog, IDCANCEL);
    WaitFor([&] { return !IsWindow(dialog); });
}

int WorkbenchDriver::ListItemCount(const char* unit) const {
    return static_cast<int>(SendMessageA(Unit(unit), LVM_GETITEMCOUNT, 0, 0));
}

HeapText WorkbenchDriver::ListItemText(const char* unit, int item, int column) const {
    // Zeroed, so a call that copies nothing reads as empty; a longer text comes back cut to 8191
    // chars plus the terminator.
    char text[8192] = {};
    LVITEMA subItem{};
    subItem.iSubItem = column;
    subItem.pszText = text;
    subItem.cchTextMax = sizeof text;
    SendMessageA(Unit(unit), LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&subItem));
    return text;
}

void WorkbenchDriver::Post(std::function<void()> work) {
    // Counted before posting, so a WaitIdle started right after this call already waits for the
    // work.
    ++expectedPosted_;
    auto* posted = new std::function<void()>(std::move(work));
    // On success the heap function belongs to DriverWindowProc; on failure nobody will run it, so
    // it is freed and the count taken back.
    if (!PostMessageA(mainWindow_, PostedWorkMessage, 0, reinterpret_cast<LPARAM>(posted))) {
        delete posted;
        --expectedPosted_;
        ADD_FAILURE() << "the main window takes no more work";
    }
}

void WorkbenchDriver::PressEscape(const char* unit) {
    HWND window = Unit(unit);
    // A click gives the unit the focus on its own thread, as the mouse would.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // Repeat count 1 in the low word and the key's scan code from bit 16; the key-up adds bits 30
    // and 31, previous state down and released.
    const LPARAM escapeScanCode = 0x00010001 | (MapVirtualKeyA(VK_ESCAPE, 0) << 16);
    // Posted, so the keys go through the GUI thread's own loop and this call does not wait for
    // what Escape does.
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, escapeScanCode);
    PostMessageA(window, WM_KEYUP, VK_ESCAPE, escapeScanCode | 0xC0000000);
}

void WorkbenchDriver::Close() {
    PostMessageA(mainWindow_, WM_CLOSE, 0, 0);
}

void WorkbenchDriver::WaitUntilEnded() {
    if (!WaitFor([] { return !programRunning; }))
        ADD_FAILURE() << "the program did not end";
    if (gui_.joinable())
        gui_.join();
    // Tells the destructor that the window no longer needs closing.
    ended_ = true;
}

bool WorkbenchDriver::Ended() const {
    return !programRunning;
}

void WorkbenchDriver::SaveScreenshot(const std::string& pngPath) const {
    SaveScreenshotOfScreen(pngPath);
}
