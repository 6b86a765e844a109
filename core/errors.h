#pragma once
#include <cstdint>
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

// A refusal because something the action needs has not been made yet (a type,
// a status, a series, an account, the company's group mask). Its text says
// what is missing; `cadastro` is the table whose form makes it. The action
// wrapper asks "Deseja cadastrar agora?" and on Yes opens that form over the
// current one: in "Novo", or on row `registro` in edit when it is not 0 (the
// company of the session for its group mask), going to its field
// `campoCadastro` when one is named. What the person typed stays as it was.
class MissingSetting : public ValidationError {
 public:
  MissingSetting(const std::string& text, std::string cadastro, std::string field = {}, std::int64_t registro = 0,
                 std::string campoCadastro = {})
      : ValidationError(text, std::move(field)),
        cadastro_(std::move(cadastro)),
        campoCadastro_(std::move(campoCadastro)),
        registro_(registro) {}
  const std::string& cadastro() const { return cadastro_; }
  const std::string& campoCadastro() const { return campoCadastro_; }
  std::int64_t registro() const { return registro_; }

 private:
  std::string cadastro_;
  std::string campoCadastro_;
  std::int64_t registro_;
};

}  // namespace orvane::core
