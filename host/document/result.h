// Results of document operations: every failure is a value the caller tests, never an exception
// and never a crash. The suites map an Error to a host result code.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

namespace nql::doc {

enum class Error : uint8_t {
    invalidHandle = 1,  // null, stale (freed or taken back), detached, or naming another kind
    outOfRange,         // an index past the end of a list
    invalidValue,       // a value the operation does not take (non-finite real, mode > 15, ...)
    notFound,           // the object is not where the operation looks for it
    nameInUse,          // another named style has the name and unique naming was not asked for
    notNamed,           // releasing a style that has no name
    noTransaction,      // take-back or close while no transaction is open
    transactionOpen,    // opening a second transaction, or undo/redo while one is open
    nothingToUndo,
    nothingToRedo,
    outOfHandles,  // every slot of the handle table is in use or retired
};

// A short English description, for messages and test output.
std::string_view describe(Error error);

// Success, or the error of an operation that gives nothing back.
class [[nodiscard]] Status {
  public:
    Status() = default;
    Status(Error error) : code_(static_cast<uint8_t>(error)) {}

    bool ok() const { return code_ == 0; }
    explicit operator bool() const { return ok(); }
    // Meaningful only when !ok().
    Error error() const { return static_cast<Error>(code_); }

    friend bool operator==(Status, Status) = default;

  private:
    uint8_t code_ = 0;
};

// A value, or the error that prevented it.
template <class T, class E = Error>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok(): reading the value of a failed result is a programming error.
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }
    // Only when !ok().
    const E& error() const { return std::get<1>(state_); }
    Status status() const requires std::same_as<E, Error> {
        return ok() ? Status() : Status(error());
    }

  private:
    std::variant<T, E> state_;
};

}  // namespace nql::doc
