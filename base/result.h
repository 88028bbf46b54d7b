// A value or a one-line error message: how fallible operations (reading a level file,
// opening a store) report failure to their caller. Play errors are logged, not returned.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace bonbon {

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok());
        return std::get<0>(data_);
    }
    const T& value() const {
        assert(ok());
        return std::get<0>(data_);
    }
    const std::string& error() const {
        assert(!ok());
        return std::get<1>(data_).message;
    }

private:
    std::variant<T, Error> data_;
};

// Success or an error, with no value.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error.message)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace bonbon
