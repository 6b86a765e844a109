#include "session/company/orm/segredo.h"

#include "platform/os/secret.h"

namespace orvane::masterdata {

namespace {
CodificadorSegredo& atual() {
  // Secret columns live in the shared database: every workstation of the
  // installation must read them, so they take the installation's key.
  static CodificadorSegredo c{
      [](std::string_view plain) { return platform::os::protectInstallationSecret(plain); },
      [](std::string_view stored) { return platform::os::unprotectInstallationSecret(stored); },
      [](std::string_view stored) { return platform::os::isInstallationProtected(stored); },
  };
  return c;
}
}  // namespace

void setCodificadorSegredo(CodificadorSegredo codificador) { atual() = std::move(codificador); }
const CodificadorSegredo& codificadorSegredo() { return atual(); }

void TSegredo::set(std::string plain) {
  stored_ = plain.empty() ? std::string() : atual().proteger(plain);
  plain_ = std::move(plain);
  legivel_ = true;
}

void TSegredo::carregar(std::string stored) {
  if (stored.empty()) {
    plain_.clear();
    stored_.clear();
    legivel_ = true;
    return;
  }
  try {
    plain_ = atual().abrir(stored);
    legivel_ = true;
    // A plain value of an older version is protected when the record is written.
    stored_ = atual().protegido(stored) ? std::move(stored) : atual().proteger(plain_);
  } catch (const std::exception&) {
    plain_.clear();
    stored_ = std::move(stored);
    legivel_ = false;
  }
}

namespace detail {
void SegredoColumnBase::assign(TSegredo& s, const core::Value& v) {
  std::string text;
  persistence::detail::assignValue(text, v);
  s.carregar(std::move(text));
}
}  // namespace detail

}  // namespace orvane::masterdata
