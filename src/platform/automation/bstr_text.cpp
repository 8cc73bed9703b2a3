/*
 * Converts between ANSI-code-page bytes and UTF-16 strings. Each direction first asks the
 * conversion for the needed length, then allocates exactly that much and converts into it.
 */
#include "platform/automation/bstr_text.h"

BSTR BstrFromText(const HeapText& text) {
    // The empty text is handled apart, because MultiByteToWideChar fails on a zero length.
    if (text.empty())
        return SysAllocStringLen(L"", 0);
    const int length = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (wide <= 0)
        return nullptr;
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (result == nullptr)
        return nullptr;
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, result, wide);
    return result;
}

HeapText TextFromBstr(BSTR value) {
    // SysStringLen gives 0 for a null BSTR, so a null value also takes the empty path.
    const int length = static_cast<int>(SysStringLen(value));
    if (length == 0)
        return HeapText();
    const int narrow = WideCharToMultiByte(CP_ACP, 0, value, length, nullptr, 0, nullptr, nullptr);
    if (narrow <= 0)
        return HeapText();
    HeapText result(static_cast<size_t>(narrow), '\0');
    WideCharToMultiByte(CP_ACP, 0, value, length, &result[0], narrow, nullptr, nullptr);
    return result;
}

std::wstring WideFromText(const char* text) {
    if (text == nullptr || *text == '\0')
        return std::wstring();
    // With -1 the count includes the terminator: "ab" gives 3, and the resize below trims it back
    // to 2.
    const int wide = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (wide <= 0)
        return std::wstring();
    std::wstring result(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &result[0], wide);
    result.resize(static_cast<size_t>(wide - 1));
    return result;
}
