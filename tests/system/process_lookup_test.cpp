#include "system/process_lookup.h"

#include <windows.h>

#include <tlhelp32.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/child_process.h"
#include "platform/text/text_search.h"

namespace {

// The process ids of the snapshot in its order, for the given exact name.
std::vector<DWORD> IdsInSnapshotOrder(const std::string& name) {
    std::vector<DWORD> ids;
    KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.Get(), &entry); more;
         more = Process32Next(snapshot.Get(), &entry)) {
        if (name == entry.szExeFile)
            ids.push_back(entry.th32ProcessID);
    }
    return ids;
}

// Runs copies of the sleeper under the names the tests look for, each in a folder of
// its own (the file system would take wps.exe and WPS.EXE for one file).
class ProcessLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        // A stand-in spreadsheet left over from an earlier test of this prefix would
        // answer to "wps.exe" too; the tests need the names to themselves.
        for (unsigned long stray; (stray = FindProcessByName("wps.exe")) != 0;) {
            KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, stray));
            ASSERT_TRUE(process) << "cannot end the running wps.exe " << stray;
            TerminateProcess(process.Get(), 1);
            WaitForSingleObject(process.Get(), INFINITE);
        }
    }

    ChildProcess Start(const std::string& fileName) {
        const std::string folder = folder_.File(std::to_string(copies_++));
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string copy = folder + "\\" + fileName;
        CopyFileA(HelperPath("sleeper.exe").c_str(), copy.c_str(), FALSE);
        copies.push_back(copy);
        ChildProcess child = StartChild(copy);
        EXPECT_TRUE(child.process) << "could not start " << copy;
        return child;
    }

    void TearDown() override {
        // The children have ended (their destructors ran); the copies can go.
        for (const std::string& copy : copies) {
            DeleteFileA(copy.c_str());
            RemoveDirectoryA(copy.substr(0, copy.rfind('\\')).c_str());
        }
    }

    std::vector<std::string> copies;

  private:
    TemporaryFolder folder_;
    int copies_ = 0;
};

} // namespace

TEST_F(ProcessLookup, GivesZeroWhenNoProcessHasThatName) {
    EXPECT_EQ(FindProcessByName("wps.exe"), 0u);
    EXPECT_EQ(FindProcessByName("no-such-program.exe"), 0u);
    EXPECT_EQ(FindProcessByName(""), 0u);
}

TEST_F(ProcessLookup, FindsAProcessByItsWholeExecutableName) {
    {
        ChildProcess wps = Start("wps.exe");
        EXPECT_EQ(FindProcessByName("wps.exe"), wps.id);
        EXPECT_EQ(FindProcessByName("wps.exe", true), wps.id);
        EXPECT_EQ(FindProcessByName("wps"), 0u);
        EXPECT_EQ(FindProcessByName("ps.exe"), 0u);
    }
    // Ended (the child's destructor waited for it): no longer found.
    EXPECT_EQ(FindProcessByName("wps.exe"), 0u);
}

TEST_F(ProcessLookup, IgnoresTheCaseOfLettersUnlessAskedNotTo) {
    ChildProcess capitals = Start("WPS.EXE");
    ASSERT_EQ(IdsInSnapshotOrder("WPS.EXE"), std::vector<DWORD>{capitals.id});
    EXPECT_EQ(FindProcessByName("wps.exe"), capitals.id);
    EXPECT_EQ(FindProcessByName("Wps.Exe"), capitals.id);
    EXPECT_EQ(FindProcessByName("wps.exe", true), 0u);
    EXPECT_EQ(FindProcessByName("WPS.EXE", true), capitals.id);
}

TEST_F(ProcessLookup, DoesNotTakeALongerNameThatBeginsWithTheSoughtOne) {
    ChildProcess longer = Start("wps.exe.old");
    ASSERT_EQ(IdsInSnapshotOrder("wps.exe.old"), std::vector<DWORD>{longer.id});
    EXPECT_EQ(FindProcessByName("wps.exe"), 0u);
    EXPECT_EQ(FindProcessByName("wps.exe.old"), longer.id);
}

TEST_F(ProcessLookup, GivesTheFirstOfTwoProcessesOfTheSameNameInSnapshotOrder) {
    ChildProcess first = Start("wps.exe");
    ChildProcess second = Start("wps.exe");
    const std::vector<DWORD> order = IdsInSnapshotOrder("wps.exe");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(FindProcessByName("wps.exe"), order[0]);
    EXPECT_TRUE(order[0] == first.id || order[0] == second.id);
}

TEST_F(ProcessLookup, FindsAProcessWithAChineseName) {
    ChildProcess chinese = Start("表格Ａ.exe");
    EXPECT_EQ(FindProcessByName("表格Ａ.exe"), chinese.id);
    EXPECT_EQ(FindProcessByName("表格ａ.EXE"), chinese.id); // full-width letters fold too
    EXPECT_EQ(FindProcessByName("表格ａ.exe", true), 0u);
}

TEST_F(ProcessLookup, TerminationReallyEndsTheProcess) {
    ChildProcess wps = Start("wps.exe");
    ASSERT_EQ(WaitForSingleObject(wps.process.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_NE(TerminateProcessById(FindProcessByName("wps.exe")), 0);
    EXPECT_EQ(WaitForSingleObject(wps.process.Get(), INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(wps.WaitForExitCode(), 0u);
}

TEST_F(ProcessLookup, TerminatingAProcessThatHasEndedGivesZero) {
    DWORD ended = 0;
    {
        ChildProcess wps = Start("wps.exe");
        ended = wps.id;
        TerminateProcess(wps.process.Get(), 3);
        WaitForSingleObject(wps.process.Get(), INFINITE);
    } // its last handle is closed here: the process is gone
    EXPECT_EQ(TerminateProcessById(ended), 0);
}
