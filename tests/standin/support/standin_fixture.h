// A GoogleTest fixture over standin_session.h: one stand-in application per test suite.
#pragma once

#include <gtest/gtest.h>

#include "support/standin_session.h"

namespace standin_test {

// A fixture sharing one application across the tests of a suite (starting one costs
// seconds under Wine); each test gets a workbook of its own from NewBook().
class StandinTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session_ = new StandinSession(); }
    static void TearDownTestSuite() {
        delete session_;
        session_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(session_->Started()) << std::hex << session_->StartResult();
    }

    static IDispatch* App() { return session_->App(); }
    // A new workbook, made active, with its one sheet "Sheet1".
    static ComPtr<IDispatch> NewBook() { return session_->AddWorkbook(); }
    static ComPtr<IDispatch> FirstSheet(const ComPtr<IDispatch>& book) {
        return session_->Sheet(book, 1);
    }
    static ComPtr<IDispatch> Range(const ComPtr<IDispatch>& sheet, const wchar_t* address) {
        return StandinSession::Range(sheet, address);
    }
    static HRESULT Write(const ComPtr<IDispatch>& sheet, const wchar_t* address, const Arg& value) {
        return Put(Range(sheet, address), L"Value", value);
    }
    static std::wstring Read(const ComPtr<IDispatch>& sheet, const wchar_t* address) {
        return Get(Range(sheet, address), L"Value").Text();
    }

  private:
    static inline StandinSession* session_ = nullptr;
};

} // namespace standin_test
