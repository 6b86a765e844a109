#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/orm/persistentobject.h"

namespace orvane::masterdata {

// A secret column (a password, a secret phrase): the record holds the plain text,
// the row holds it protected. A value stored in plain text by an older version is
// read as it is and written protected on the next save. A protected value that
// cannot be decoded here (another installation's key, a damaged text) is kept as
// it was stored, so writing the record back does not lose it; `legivel()` is
// then false and the plain text is empty.
class TSegredo {
 public:
  TSegredo() = default;
  explicit TSegredo(std::string plain) { set(std::move(plain)); }

  const std::string& texto() const { return plain_; }
  void set(std::string plain);
  // The stored form (protected, or empty).
  const std::string& armazenado() const { return stored_; }
  // Takes a value read from a row.
  void carregar(std::string stored);
  bool legivel() const { return legivel_; }
  bool empty() const { return plain_.empty() && stored_.empty(); }

 private:
  std::string plain_;
  std::string stored_;
  bool legivel_ = true;
};

// How secrets are protected and read back. The default is the installation's
// protection of the platform (the key every workstation of the installation
// holds); tests may install their own.
struct CodificadorSegredo {
  std::function<std::string(std::string_view)> proteger;
  std::function<std::string(std::string_view)> abrir;  // throws for a value it cannot read
  std::function<bool(std::string_view)> protegido;     // the stored text is a protected value
};
void setCodificadorSegredo(CodificadorSegredo codificador);
const CodificadorSegredo& codificadorSegredo();

// Declares a secret column: col(...) for TSegredo members.
template <class Owner>
std::unique_ptr<persistence::Column> colSegredo(TSegredo Owner::*member, std::string name,
                                                unsigned flags = persistence::NoFlags);

namespace detail {
class SegredoColumnBase : public persistence::Column {
 public:
  SegredoColumnBase(std::string name, unsigned flags)
      : persistence::Column(std::move(name), persistence::ColumnKind::String, flags) {}

 protected:
  static core::Value valueOf(const TSegredo& s) { return core::Value(s.armazenado()); }
  static void assign(TSegredo& s, const core::Value& v);
};

template <class Owner>
class SegredoColumn final : public SegredoColumnBase {
 public:
  SegredoColumn(TSegredo Owner::*member, std::string name, unsigned flags)
      : SegredoColumnBase(std::move(name), flags), member_(member) {}
  core::Value get(const persistence::TPersistentObject& r) const override {
    return valueOf(static_cast<const Owner&>(r).*member_);
  }
  void set(persistence::TPersistentObject& r, const core::Value& v) const override {
    assign(static_cast<Owner&>(r).*member_, v);
  }
  bool isZero(const persistence::TPersistentObject& r) const override {
    return (static_cast<const Owner&>(r).*member_).armazenado().empty();
  }

 private:
  TSegredo Owner::*member_;
};
}  // namespace detail

template <class Owner>
std::unique_ptr<persistence::Column> colSegredo(TSegredo Owner::*member, std::string name, unsigned flags) {
  return std::make_unique<detail::SegredoColumn<Owner>>(member, std::move(name), flags);
}

}  // namespace orvane::masterdata
