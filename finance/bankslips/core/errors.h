#pragma once
#include <cstddef>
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

// A field of a return file that does not fit its picture (letters in a number, a
// date that does not exist), a record the layout does not know or a count that does
// not add up: the whole file is refused, and the message names the line, the
// columns and the field. `linha` 0 stands for a line not taken from a file.
class CnabRetornoError : public EZAZiBoleto {
 public:
  CnabRetornoError(std::size_t linha, std::size_t de, std::size_t ate, std::string campo, std::string problema);
  std::size_t linha() const { return linha_; }
  std::size_t de() const { return de_; }
  const std::string& campo() const { return campo_; }

 private:
  std::size_t linha_, de_;
  std::string campo_;
};

// Refusals of the PIX payload writer.
class EZAZiPixException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvane::finance::bankslips
