// Texts of the workbench: GBK bytes, owned by whoever holds them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A zero-terminated GBK text. The runtime the workbench was written on could hand
// out "no text at all"; every reader treats that as the empty text, so one
// std::string serves both.
using HeapText = std::string;

// Ends the program the way the window runtime does on a fatal error: a message
// box whose text begins "运行时出错!", then exit code -1.
[[noreturn]] void FatalRuntimeError(const char* what);

// A one-dimensional array of texts with 1-based indexes. An index outside it is
// the runtime's fatal error, not undefined behaviour.
//     TextArray fields;
//     SplitTextNonEmpty(line, "----", 3, fields);
//     for (int i = 1; i <= fields.Count(); ++i) use(fields[i]);
//     for (const HeapText& field : fields) use(field);   // the same, in order
class TextArray {
public:
    TextArray() = default;
    TextArray(std::initializer_list<HeapText> items) : items_(items) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }

    const HeapText& operator[](int index) const { return items_[Checked(index)]; }
    HeapText& operator[](int index) { return items_[Checked(index)]; }

    void Append(HeapText text) { items_.push_back(std::move(text)); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    size_t Checked(int index) const {
        if (index < 1 || index > Count())
            FatalRuntimeError("数组成员访问越界");
        return static_cast<size_t>(index - 1);
    }

    std::vector<HeapText> items_;
};
