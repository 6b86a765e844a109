#pragma once
#include <stdexcept>
#include <string>

namespace orvane::platform::dfe {

// A failure of the electronic-document infrastructure: a certificate that cannot be
// read, a document that cannot be parsed, signed or verified, a schema that cannot
// be compiled. The message is meant for the person.
class DfeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Outside XML that was refused before or while parsing (malformed, too large, with a
// document type declaration or entities).
class XmlParseError : public DfeError {
 public:
  using DfeError::DfeError;
};

}  // namespace orvane::platform::dfe
