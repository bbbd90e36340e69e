// The one way an operation of the engine or the app says it failed. `Status` is success or a
// failure with one message for the user or the log (naming what is wrong: file, field, value);
// `Result<T>` is a value or such a failure. Neither throws; a caller that wants the message
// reads `message()`, a caller that only cares tests `ok()` or the status itself:
//
//     Status s = log.attachFile(path);
//     if (!s) return Status::failure("analytics: " + s.message());
//
//     Result<Config> config = Config::fromJson(text);
//     if (!config) return config.status();
//     use(*config);
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Status {
  public:
    Status() = default;  // success
    static Status success() { return {}; }
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty on success.
    const std::string& message() const { return message_; }

  private:
    explicit Status(std::string message) : ok_(false), message_(std::move(message)) {}
    bool ok_ = true;
    std::string message_;
};

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to its result
    // A failed status; a successful one has no value to carry and must not be given.
    Result(Status failure)  // NOLINT: so is a failure
        : status_(failure.ok() ? Status::failure("no value was given") : std::move(failure)) {}
    static Result failure(std::string message) { return Status::failure(std::move(message)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return status_.message(); }
    // Success when the value is there; the failure to pass on otherwise.
    const Status& status() const { return status_; }

    // Only on success.
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

  private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace engine
