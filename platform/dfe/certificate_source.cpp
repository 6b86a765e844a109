/*
 * Puts a PKCS#12 file held as bytes, one on disk, and the connected tokens behind the same
 * CertificateSource interface, then searches or lists a sequence of them. The factory functions
 * build the two concrete classes, which stay hidden in this unit. In the search a nullptr means
 * "ask the next source", while an exception ends it, so what a source catches decides whether
 * later ones are reached. The order of the sources is therefore their priority, both for opening
 * and for listing.
 */
#include "platform/dfe/certificate_source.h"

#include <utility>

#include "platform/dfe/errors.h"

namespace orvane::platform::dfe {

// The default wording makes a singular sentence out of description(); TokenSource replaces it
// because its description is plural.
std::string CertificateSource::notFound(std::string_view serialNumber) const {
  return description() + " não é o de número de série " + std::string(serialNumber) + ".";
}

namespace {

// A PKCS#12 file, as bytes or on disk, opened with its password each time it is
// asked (the password is not kept).
class Pkcs12Source final : public CertificateSource {
 public:
  // One class serves both kinds of file: `origin` selects whether `data` or `file` is read, and
  // the factories leave the other one empty.
  Pkcs12Source(CertificateOrigin origin, std::string data, std::filesystem::path file, PasswordProvider password)
      : origin_(origin), data_(std::move(data)), file_(std::move(file)), password_(std::move(password)) {}

  CertificateOrigin origin() const override { return origin_; }

  // Opens the whole file just to summarise it, so a wrong password throws here; listCertificates
  // turns that into a failure message.
  std::vector<SourcedCertificate> certificates() const override {
    return {{load().summary(), origin_, origin_ == CertificateOrigin::Stored ? "banco de dados" : file_.string()}};
  }

  // Failures of the password provider are swallowed too when they derive from std::exception,
  // which lets openCertificate go on to the next source.
  std::shared_ptr<const Certificate> open(std::string_view serialNumber) const override {
    std::shared_ptr<const Certificate> certificate;
    try {
      certificate = std::make_shared<const Certificate>(load());
    } catch (const std::exception&) {
      // A file that does not open is not the certificate the number names.
      return nullptr;
    }
    if (normalizedSerial(certificate->serialNumber()) != normalizedSerial(serialNumber)) return nullptr;
    return certificate;
  }

  // Nothing is caught here, unlike in open: without a serial number the caller needs the reason
  // the file did not open.
  std::shared_ptr<const Certificate> openUnnamed() const override { return std::make_shared<const Certificate>(load()); }

  std::string description() const override {
    return origin_ == CertificateOrigin::Stored ? std::string("O certificado guardado no banco de dados")
                                                : "O certificado do arquivo " + file_.string();
  }

 private:
  Certificate load() const {
    // Calling an empty std::function would throw, so a missing provider stands for an empty
    // password. The password lives in this local until the load ends.
    const std::string password = password_ ? password_() : std::string();
    return origin_ == CertificateOrigin::Stored ? Certificate::fromPkcs12Data(data_, password)
                                                : Certificate::fromPkcs12File(file_, password);
  }

  CertificateOrigin origin_;
  std::string data_;
  std::filesystem::path file_;
  PasswordProvider password_;
};

// Adapts TokenStore to the source interface. The login is handed over when a certificate is
// opened; listing asks the store without it.
class TokenSource final : public CertificateSource {
 public:
  TokenSource(std::vector<std::filesystem::path> modules, TokenLogin login)
      : store_(std::move(modules)), login_(login) {}

  CertificateOrigin origin() const override { return CertificateOrigin::Token; }

  std::vector<SourcedCertificate> certificates() const override {
    std::vector<SourcedCertificate> list;
    for (const TokenCertificate& t : store_.certificates())
      list.push_back({t.certificate, CertificateOrigin::Token, t.tokenLabel});
    return list;
  }

  // Exceptions from the store pass through, so a token that fails here stops openCertificate
  // before it reaches later sources.
  std::shared_ptr<const Certificate> open(std::string_view serialNumber) const override {
    return store_.find(serialNumber, login_);
  }

  std::shared_ptr<const Certificate> openUnnamed() const override { return nullptr; }

  std::string description() const override { return "Os tokens conectados"; }

  std::string notFound(std::string_view serialNumber) const override {
    return "Nenhum token conectado tem o certificado de número de série " + std::string(serialNumber) +
           ": conecte o token e tente de novo.";
  }

 private:
  TokenStore store_;
  TokenLogin login_;
};

// Keeps the order of the remaining paths. The parameter is taken by value, so moving its elements
// out does not touch a list the caller copied in.
std::vector<std::filesystem::path> semVazios(std::vector<std::filesystem::path> modules) {
  std::vector<std::filesystem::path> out;
  for (auto& m : modules)
    if (!m.empty()) out.push_back(std::move(m));
  return out;
}

}  // namespace

std::shared_ptr<const CertificateSource> storedPkcs12Source(std::string data, PasswordProvider password) {
  return std::make_shared<const Pkcs12Source>(CertificateOrigin::Stored, std::move(data), std::filesystem::path(),
                                              std::move(password));
}

std::shared_ptr<const CertificateSource> pkcs12FileSource(std::filesystem::path file, PasswordProvider password) {
  return std::make_shared<const Pkcs12Source>(CertificateOrigin::File, std::string(), std::move(file),
                                              std::move(password));
}

std::shared_ptr<const CertificateSource> tokenSource(std::vector<std::filesystem::path> modules, TokenLogin login) {
  return std::make_shared<const TokenSource>(semVazios(std::move(modules)), login);
}

std::shared_ptr<const Certificate> openCertificate(const CertificateSources& sources, std::string_view serialNumber) {
  // Tests the normalized form, so a serial number made of blanks or colons alone counts as none
  // given.
  if (normalizedSerial(serialNumber).empty()) {
    for (const auto& s : sources)
      if (auto certificate = s->openUnnamed()) return certificate;
    throw DfeError("Nenhum certificado digital configurado.");
  }
  for (const auto& s : sources)
    if (auto certificate = s->open(serialNumber)) return certificate;
  // Must come before the next line, since back() on an empty vector is undefined.
  if (sources.empty()) throw DfeError("Nenhum certificado digital configurado.");
  throw DfeError(sources.back()->notFound(serialNumber));
}

std::vector<SourcedCertificate> listCertificates(const CertificateSources& sources, std::vector<std::string>* failures) {
  std::vector<SourcedCertificate> list;
  for (const auto& s : sources) {
    std::vector<SourcedCertificate> held;
    // Tokens are read outside the try block, so their errors reach the caller and abandon the
    // list, whereas an unreadable file costs just its own entry.
    if (s->origin() == CertificateOrigin::Token) {
      held = s->certificates();
    } else {
      try {
        held = s->certificates();
      } catch (const std::exception& e) {
        if (failures) failures->push_back(s->description() + " não pôde ser lido: " + e.what());
        continue;
      }
    }
    for (SourcedCertificate& c : held) {
      const std::string serial = normalizedSerial(c.certificate.serialNumber);
      bool seen = false;
      // Compares with what was already accepted, so the earliest source keeps a duplicate: a
      // certificate both on disk and on a token shows the location of whichever source comes
      // first.
      for (const SourcedCertificate& d : list) seen = seen || normalizedSerial(d.certificate.serialNumber) == serial;
      if (!seen) list.push_back(std::move(c));
    }
  }
  return list;
}

}  // namespace orvane::platform::dfe
