#pragma once

#include <optional>
#include <string>
#include <utility>

// The outcome of an operation that can fail on its input or on I/O: a value,
// or one line of text for the user saying what went wrong. Ignoring it is a
// compile warning.
template <typename T = void>
class [[nodiscard]] TResult
{
public:
    TResult(T value) : value_(std::move(value)) {}
    static TResult Failure(std::string error) { return TResult(std::nullopt, std::move(error)); }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }
    T& Value() { return *value_; }
    const T& Value() const { return *value_; }

private:
    TResult(std::nullopt_t, std::string error) : error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] TResult<void>
{
public:
    TResult() = default;
    static TResult Failure(std::string error)
    {
        TResult result;
        result.error_ = error.empty() ? std::string("failed") : std::move(error);
        return result;
    }

    bool Ok() const { return error_.empty(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

private:
    std::string error_;
};
