// A VARIANT that clears itself: the one owner of whatever the value refers to.
#pragma once

#include <windows.h>
#include <oleauto.h>

class ScopedVariant {
  public:
    ScopedVariant() { VariantInit(&value_); }
    ~ScopedVariant() { VariantClear(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    VARIANT* get() { return &value_; }
    const VARIANT* get() const { return &value_; }
    VARIANT& operator*() { return value_; }
    const VARIANT& operator*() const { return value_; }
    VARIANT* operator->() { return &value_; }
    const VARIANT* operator->() const { return &value_; }

    // Clears the value and hands out the empty VARIANT to be filled.
    VARIANT* Reset() {
        VariantClear(&value_);
        return &value_;
    }

    // Moves the value out into a VARIANT the caller owns (which must be clear).
    void Detach(VARIANT* target) {
        *target = value_;
        VariantInit(&value_);
    }

  private:
    VARIANT value_;
};
