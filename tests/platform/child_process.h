// Test support: starting helper programs and reading what they print.
#pragma once

#include <windows.h>

#include <string>

#include "platform/text/kernel_handle.h"
#include "platform/text/program_directory.h"

// A started child process; ends it (if still running) when it goes, so a failed
// assertion leaves no helper behind in the prefix.
struct ChildProcess {
    KernelHandle process;
    DWORD id = 0;

    ChildProcess() = default;
    ChildProcess(ChildProcess&&) = default;
    ChildProcess& operator=(ChildProcess&&) = default;
    ~ChildProcess() {
        if (process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process.Get(), 1);
            WaitForSingleObject(process.Get(), INFINITE);
        }
    }

    // Waits for the end and gives the exit code.
    DWORD WaitForExitCode() const {
        WaitForSingleObject(process.Get(), INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.Get(), &code);
        return code;
    }
};

// The full path of a helper program built next to the test executable.
inline std::string HelperPath(const std::string& fileName) {
    return GetProgramDirectory() + "\\" + fileName;
}

// Starts `program` (any file name, whatever its extension) with `arguments` (none by
// default). `output`, when given, receives an inheritable handle (the write end of a
// pipe, a file) as standard output and error.
inline ChildProcess StartChild(const std::string& program, HANDLE output = nullptr,
                               const std::string& arguments = "") {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (output != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    PROCESS_INFORMATION info = {};
    ChildProcess child;
    if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, output != nullptr, 0,
                       nullptr, nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        child.process = KernelHandle(info.hProcess);
        child.id = info.dwProcessId;
    }
    return child;
}

// Runs `program` to its end and gives everything it printed.
inline std::string RunAndReadOutput(const std::string& program) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return {};
    KernelHandle reader(readEnd);
    KernelHandle writer(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    ChildProcess child = StartChild(program, writeEnd);
    writer = KernelHandle(); // only the child holds the write end now
    std::string output;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(reader.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0)
        output.append(chunk, read);
    child.WaitForExitCode();
    return output;
}

// A fresh folder under the temporary folder, removed with its files when it goes.
class TemporaryFolder {
  public:
    // Under the test program's own folder: the prefix's temporary folder need not
    // exist, and the build folder is ours alone.
    TemporaryFolder() {
        const std::string base = GetProgramDirectory() + "\\wbtest";
        for (unsigned n = GetCurrentProcessId(), tries = 0; tries < 1000; ++n, ++tries) {
            path_ = base + std::to_string(n);
            if (CreateDirectoryA(path_.c_str(), nullptr))
                return;
        }
        path_.clear();
    }
    ~TemporaryFolder() {
        if (path_.empty())
            return;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name != "." && name != "..")
                    DeleteFileA((path_ + "\\" + name).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(path_.c_str());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

  private:
    std::string path_;
};
