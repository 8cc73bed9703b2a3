// Every spreadsheet operation once, with ordinary arguments, so that a test can run
// them all in one situation (no application, a sheet that does not exist) and check
// what each answers. Results are turned into text: a number as its digits, a variant
// or object as "<empty>" or "<held>".
#pragma once

#include <functional>
#include <string>
#include <vector>

struct OperationCase {
    const char* name;
    bool takesSheet;                     // false: works on the workbook or collection
    std::function<std::string(int)> run; // the sheet index to use
    std::string failureValue;            // what it answers when every step fails
};

const std::vector<OperationCase>& AllOperations();
