// The value every item of a walk shares, or none once two of them differ: what a range
// answers for an attribute of its cells, rows or columns (Null to callers where they
// disagree).
#pragma once

#include <optional>

template <class T> class CommonValue {
  public:
    // Takes the next item's value; false once two values have differed, and the walk
    // may stop.
    bool Take(const T& value) {
        if (!value_)
            value_ = value;
        else if (!(*value_ == value))
            mixed_ = true;
        return !mixed_;
    }
    // For a walk that knows without looking further that its items disagree.
    void Mix() { mixed_ = true; }

    bool mixed() const { return mixed_; }
    // The shared value; none when the values differ, or when there were none.
    std::optional<T> value() const { return mixed_ ? std::nullopt : value_; }

  private:
    std::optional<T> value_;
    bool mixed_ = false;
};
