// The stand-in driven by a late-bound client from outside the project: Wine's cscript
// runs scripts/late_bound_client.vbs against the registered application, many times
// over, and every run must give the same answers. The script opens a damaged file and
// the sample, reads sheets by Item and through the default member, writes and finds
// values, is refused a bad address, a value out of range and a protected sheet (each
// with its reason), and goes on calling the sheet after the refusals.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "../platform/child_process.h"

namespace {

// A fault that shows in one run of six needs this many runs in a row to stand out;
// each run starts and quits its own stand-in, about two seconds under Wine.
constexpr int kRuns = 25;

// One line of the script's report: Err.Number (hex), Err.Description, Err.Source and
// the value the step read.
struct StepOutcome {
    std::wstring number, description, source, value;
};
using Report = std::map<std::wstring, StepOutcome>;

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? end : end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

// The report: UTF-16 with a byte order mark, one step a line.
Report ReadReport(const std::string& path) {
    Report report;
    KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return report;
    std::wstring text;
    wchar_t chunk[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0)
        text.append(chunk, read / sizeof(wchar_t));
    if (!text.empty() && text[0] == 0xFEFF)
        text.erase(0, 1);
    for (std::wstring line : Split(text, L'\n')) {
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        std::vector<std::wstring> fields = Split(line, L'\t');
        if (fields.size() == 5)
            report[fields[0]] = {fields[1], fields[2], fields[3], fields[4]};
    }
    return report;
}

std::string Narrow(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end()); // the paths here are ASCII
}

// What each step must give: its number, and a description and value to match (a
// description ending in "..." matches as a beginning; the source of every refusal the
// stand-in explains is its own).
struct Expected {
    const wchar_t* step;
    const wchar_t* number;
    std::wstring description;
    std::wstring value;
};

std::vector<std::string> Differences(const Report& report, const std::vector<Expected>& table) {
    std::vector<std::string> found;
    for (const Expected& expected : table) {
        auto line = report.find(expected.step);
        if (line == report.end()) {
            found.push_back(Narrow(expected.step) + ": no report");
            continue;
        }
        const StepOutcome& got = line->second;
        std::wstring want = expected.description;
        bool prefix = want.size() > 3 && want.compare(want.size() - 3, 3, L"...") == 0;
        if (prefix)
            want.resize(want.size() - 3);
        bool descriptionMatches =
            expected.description.empty() ||
            (prefix ? got.description.compare(0, want.size(), want) == 0 : got.description == want);
        bool sourceMatches = expected.description.empty() || got.source == L"Spreadsheet";
        if (got.number != expected.number || !descriptionMatches || !sourceMatches ||
            got.value != expected.value)
            found.push_back(Narrow(expected.step) + ": " + Narrow(got.number) + " [" +
                            Narrow(got.description) + "] [" + Narrow(got.source) + "] [" +
                            Narrow(got.value) + "]");
    }
    return found;
}

std::string ReadWholeFile(const std::string& path) {
    KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    while (file.Get() != INVALID_HANDLE_VALUE &&
           ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0)
        text.append(chunk, read);
    return text;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST(StandinScriptClient, GivesTheSameAnswersRunAfterRunWithReasonsAndDefaultMembers) {
    // The script spells its Chinese search text in code page 936 (see the script).
    ASSERT_EQ(936u, GetACP());
    char system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
    const std::string cscript = std::string(system) + "\\cscript.exe";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(cscript.c_str())) << cscript;
    const std::string script = HelperPath("late_bound_client.vbs");
    const std::string sample = HelperPath("standin_sample.xlsx");

    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string damaged = folder.File("damaged.xlsx");
    {
        KernelHandle file(
            CreateFileA(damaged.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        const char bytes[] = "PK\3\4 not a workbook";
        DWORD written = 0;
        WriteFile(file.Get(), bytes, sizeof bytes - 1, &written, nullptr);
    }
    const std::string saved = folder.File("saved.xlsx");
    const std::string reportPath = folder.File("report.txt");
    const std::string outputPath = folder.File("cscript.txt");

    const std::vector<Expected> table = {
        {L"create", L"0", L"", L""},
        {L"open damaged", L"80040208", L"Cannot open " + Wide(damaged) + L": ...", L""},
        {L"open", L"0", L"", L""},
        {L"worksheets item", L"0", L"", L"一月"},
        {L"worksheets default", L"0", L"", L"一月"},
        {L"worksheets too many", L"1C2", L"", L""}, // VBScript's "wrong number of arguments"
        {L"range value", L"0", L"", L"42.5"},
        {L"cells default", L"0", L"", L"42.5"},
        {L"find", L"0", L"", L"$A$4"},
        {L"bad address", L"80070057", L"'1A!!' is not a valid range address.", L""},
        {L"value out of range", L"80070057", L"The value must be a number from 1 to 409.", L""},
        {L"protected sheet", L"80040202", L"The cells are on a protected sheet...", L""},
        {L"font color", L"0", L"", L"255"},
        {L"sheet after refusals", L"0", L"", L"一月 张三 王五"},
        {L"save as", L"0", L"", L""},
        {L"close", L"0", L"", L""},
        {L"quit", L"0", L"", L""},
    };
    const std::string arguments = "//nologo " + Quoted(script) + " " + Quoted(sample) + " " +
                                  Quoted(damaged) + " " + Quoted(saved) + " " + Quoted(reportPath);
    int passedInARow = 0;
    for (int run = 1; run <= kRuns; ++run) {
        DeleteFileA(reportPath.c_str());
        DeleteFileA(saved.c_str());
        DWORD exitCode;
        {
            SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
            KernelHandle output(CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            &inheritable, CREATE_ALWAYS, 0, nullptr));
            ChildProcess child = StartChild(cscript, output.Get(), arguments);
            ASSERT_TRUE(child.process) << "cscript did not start";
            exitCode = child.WaitForExitCode();
        }
        std::vector<std::string> differences = Differences(ReadReport(reportPath), table);
        if (GetFileAttributesA(saved.c_str()) == INVALID_FILE_ATTRIBUTES)
            differences.push_back("no saved workbook");
        if (!differences.empty() || exitCode != 0) {
            std::string all;
            for (const std::string& difference : differences)
                all += "\n  " + difference;
            ADD_FAILURE() << "run " << run << " after " << passedInARow << " in a row: exit code "
                          << exitCode << all << "\ncscript said: " << ReadWholeFile(outputPath);
            break;
        }
        ++passedInARow;
    }
    EXPECT_EQ(kRuns, passedInARow);
}

} // namespace
