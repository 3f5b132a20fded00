// A value kept on the heap: copies copy the value, moves and swaps move the pointer. The handle
// table keeps its slots and undo records small this way, whatever the size of the objects.
#pragma once

#include <memory>
#include <utility>

namespace nql::doc {

template <class T>
class Boxed {
  public:
    explicit Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Boxed(const Boxed& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        if (this != &other) value_ = Boxed(other).value_;
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;

    // False only for a box that was moved from.
    bool holdsValue() const { return value_ != nullptr; }
    // Only on a box that holds a value.
    T& get() { return *value_; }
    const T& get() const { return *value_; }

    friend bool operator==(const Boxed& a, const Boxed& b) {
        return a.value_ && b.value_ ? *a.value_ == *b.value_ : a.value_ == b.value_;
    }

  private:
    std::unique_ptr<T> value_;
};

}  // namespace nql::doc
