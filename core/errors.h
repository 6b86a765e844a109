#pragma once
#include <stdexcept>
#include <string>

namespace orvane::core {

// The silent abort: stops an action without a message. It derives from nothing
// in std:: so that no catch of std::exception swallows it.
class Abort {
 public:
  Abort() = default;
};

// A refusal whose text the person reads; optionally names the field to focus.
class ValidationError : public std::runtime_error {
 public:
  explicit ValidationError(const std::string& text, std::string field = {})
      : std::runtime_error(text), field_(std::move(field)) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace orvane::core
