#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dfe/certificate.h"
#include "platform/dfe/token.h"

namespace orvane::platform::dfe {

// Where a company's certificate lies.
enum class CertificateOrigin { Stored, File, Token };

// One certificate a source holds, as the certificate chooser lists it.
struct SourcedCertificate {
  CertificateSummary certificate;
  CertificateOrigin origin;
  std::string location;  // "banco de dados", the file's path, or the token's label
};

// One place the company's certificate may come from: the certificate file kept in
// the database, a certificate file on disk, or the tokens plugged into the
// workstation. A component asks its sources in order (see openCertificate).
class CertificateSource {
 public:
  virtual ~CertificateSource() = default;

  virtual CertificateOrigin origin() const = 0;
  // The certificates the source holds. Throws DfeError when it cannot be read.
  virtual std::vector<SourcedCertificate> certificates() const = 0;
  // The certificate with that serial number (compared as normalizedSerial does),
  // ready to sign; nullptr when the source holds none with that number. Throws
  // DfeError when it holds it and cannot open it (a token that refuses its PIN).
  virtual std::shared_ptr<const Certificate> open(std::string_view serialNumber) const = 0;
  // The certificate the source gives when no serial number names one: a file's
  // only certificate; nullptr for a source whose certificates must be named (the
  // tokens). Throws DfeError when it cannot be opened (a wrong password).
  virtual std::shared_ptr<const Certificate> openUnnamed() const = 0;
  // The source in messages ("O certificado do arquivo /x/empresa.pfx").
  virtual std::string description() const = 0;
  // Why a serial number that no source holds was not found, told of this source.
  virtual std::string notFound(std::string_view serialNumber) const;
};

using CertificateSources = std::vector<std::shared_ptr<const CertificateSource>>;

// Gives the password of a certificate file when it is opened (from the secret
// store, never kept by the source).
using PasswordProvider = std::function<std::string()>;

// A PKCS#12 file kept as bytes (the company's certificate file stored in the
// database), and one on disk. A file that does not open with its password holds
// no certificate a serial number names; unnamed, it raises why it did not open.
std::shared_ptr<const CertificateSource> storedPkcs12Source(std::string data, PasswordProvider password);
std::shared_ptr<const CertificateSource> pkcs12FileSource(std::filesystem::path file, PasswordProvider password);
// The certificates of every token of the modules p11-kit registers and `modules`
// (empty paths left out), their keys kept on the token, logged in as `login` says.
std::shared_ptr<const CertificateSource> tokenSource(std::vector<std::filesystem::path> modules, TokenLogin login);

// The certificate of the sources, asked in order: the first that holds the serial
// number, or, without a serial number, the first that gives one unnamed. Throws
// DfeError when none does: the last source's notFound for a serial number,
// "Nenhum certificado digital configurado." without one.
std::shared_ptr<const Certificate> openCertificate(const CertificateSources& sources, std::string_view serialNumber);

// The certificates of the sources in order, each serial number once. A source of
// files that cannot be read is told in `failures` (when given) and the others go
// on; a token module that cannot be loaded throws DfeError.
std::vector<SourcedCertificate> listCertificates(const CertificateSources& sources,
                                                 std::vector<std::string>* failures = nullptr);

}  // namespace orvane::platform::dfe
