/*
 * Holds the list of open workbooks and the active one, and runs change listeners. AddWorkbook and
 * CloseWorkbook keep active pointing at a listed workbook or at null. Lookups compare names and
 * paths without regard to case, and TheApplication returns the single function-local instance.
 */
#include "model/application_model.h"

#include <algorithm>
#include <cwchar>

std::shared_ptr<Workbook> ApplicationModel::AddWorkbook() {
    auto book = std::make_shared<Workbook>();
    // booksMade_ only grows, so a name is not reused after a close: after Book1 and Book2, closing
    // Book2 and adding again gives Book3.
    book->name = L"Book" + std::to_wstring(++booksMade_);
    book->fullName = book->name;
    book->InsertSheet(0, book->NextSheetName());
    workbooks.push_back(book);
    active = book;
    return book;
}

void ApplicationModel::CloseWorkbook(const std::shared_ptr<Workbook>& book) {
    auto it = std::find(workbooks.begin(), workbooks.end(), book);
    if (it == workbooks.end())
        return;
    std::size_t index = static_cast<std::size_t>(it - workbooks.begin());
    workbooks.erase(it);
    book->closed = true;
    // Clearing each sheet's owner detaches the sheets from the closed workbook.
    for (auto& sheet : book->sheets)
        sheet->owner.reset();
    // The workbook that moves into the closed one's index becomes active, or the last one if the
    // closed one was at the end. Closing the second of three activates the former third.
    if (active == book)
        active = workbooks.empty() ? nullptr : workbooks[std::min(index, workbooks.size() - 1)];
}

std::shared_ptr<Workbook> ApplicationModel::WorkbookNamed(const std::wstring& name) const {
    for (const auto& book : workbooks)
        if (_wcsicmp(book->name.c_str(), name.c_str()) == 0)
            return book;
    return nullptr;
}

std::shared_ptr<Workbook> ApplicationModel::WorkbookAtPath(const std::wstring& path) const {
    for (const auto& book : workbooks)
        if (_wcsicmp(book->fullName.c_str(), path.c_str()) == 0)
            return book;
    return nullptr;
}

void ApplicationModel::AddChangeListener(Listener listener) {
    listeners_.push_back(std::move(listener));
}

void ApplicationModel::NotifyChanged() {
    // Listeners run in the order they were added.
    for (auto& listener : listeners_)
        listener();
}

ApplicationModel& TheApplication() {
    static ApplicationModel application;
    return application;
}
