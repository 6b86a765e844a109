#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "platform/dfe/errors.h"

struct evp_pkey_st;
struct x509_st;

namespace orvane::platform::dfe {

// What a certificate says of itself, as the certificate chooser lists it.
struct CertificateSummary {
  std::string serialNumber;  // hexadecimal, upper case
  std::string holderName;    // the holder: the common name without ":CNPJ" (or ":CPF")
  std::string cnpj;          // empty when the certificate carries none
  std::string authority;     // the issuing authority: the issuer's common name
  core::DateTime notBefore;  // UTC
  core::DateTime notAfter;
};
CertificateSummary summarizeCertificate(x509_st* certificate);

// A serial number as compared: hexadecimal digits in upper case, without blanks,
// colons or leading zeros ("00 1a:2B" and "1A2B" are the same serial).
std::string normalizedSerial(std::string_view serial);

// A signing certificate with its private key, read from a PKCS#12 file (the A1
// certificate of ICP-Brasil). Files exported by older systems (RC2-40) open as well.
// The object is immutable after loading and may be shared by signers.
class Certificate {
 public:
  // Throws DfeError: missing or unreadable file, wrong password, no key or no certificate.
  static Certificate fromPkcs12File(const std::filesystem::path& file, std::string_view password);
  static Certificate fromPkcs12Data(std::string_view der, std::string_view password);
  // A certificate whose key stays on a token (see token.h): takes over `key` (the
  // token's handle of it) and `certificate`; `tokenLabel` names the token in messages.
  // Throws DfeError when the key does not belong to the certificate.
  static Certificate fromTokenKey(evp_pkey_st* key, x509_st* certificate, std::string tokenLabel);

  Certificate(Certificate&&) noexcept;
  Certificate& operator=(Certificate&&) noexcept;
  ~Certificate();

  // The subject in one line (RFC 2253 order), e.g. "CN=EMPRESA TESTE:12345678000195,O=...".
  std::string subjectName() const;
  std::string issuerName() const;
  std::string serialNumber() const;  // hexadecimal
  // Validity in UTC.
  core::DateTime notBefore() const;
  core::DateTime notAfter() const;
  // The holder's CNPJ: from the ICP-Brasil "otherName" of the subject alternative name
  // (2.16.76.1.3.3) or, failing that, from the common name "NAME:CNPJ". Empty when the
  // certificate carries none.
  std::string cnpj() const;
  // The holder's CPF of an e-CPF (2.16.76.1.3.1, or "NAME:CPF" in the common name).
  std::string cpf() const;
  CertificateSummary summary() const;
  // The token that holds the key; empty for a certificate read from a file.
  const std::string& tokenLabel() const;
  // The DER of the certificate in Base64, on one line.
  std::string certificateBase64() const;

  // Throws DfeError unless the certificate belongs to the issuer whose CNPJ or CPF is
  // given (punctuation is ignored). A CNPJ is compared by its 8-character base with the
  // certificate's CNPJ, so every branch signs with its head office's certificate; a CPF
  // is compared whole with the certificate's CPF.
  void checkHolder(std::string_view cnpjOrCpf) const;
  // Throws DfeError, naming the validity dates (dd/mm/yyyy), when the moment (UTC) lies
  // before notBefore or after notAfter; without a moment, now.
  void checkValidity(core::DateTime nowUtc) const;
  void checkValidity() const;

  // Signs `data` with the private key: RSA PKCS#1 v1.5 over SHA-1 (the QR code of
  // NFC-e version 3) or SHA-256.
  std::string signSha1(std::string_view data) const;
  std::string signSha256(std::string_view data) const;

  evp_pkey_st* nativeKey() const;
  x509_st* nativeCertificate() const;

 private:
  struct Impl;
  explicit Certificate(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::platform::dfe
