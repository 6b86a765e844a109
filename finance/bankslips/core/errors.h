#pragma once
#include <stdexcept>
#include <string>

namespace orvane::finance::bankslips {

// Every refusal of the component, the titles, the bank layouts and the file
// drivers; the message is the text the person reads.
class EZAZiBoleto : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value that does not fit its fixed-width field of a CNAB record (a number
// longer than its field, or letters in a numeric field). Numbers are never cut.
class CnabFieldError : public EZAZiBoleto {
 public:
  CnabFieldError(std::string field, int from, int to, std::string value, std::string reason);
  const std::string& field() const { return field_; }
  int from() const { return from_; }
  int to() const { return to_; }
  const std::string& value() const { return value_; }

 private:
  std::string field_;
  int from_, to_;
  std::string value_;
};

// Refusals of the PIX payload writer.
class EZAZiPixException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::finance::bankslips
