#include "platform/dfe/certificate.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/arquivo.h"
#include "core/text.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/init.h"

namespace orvane::platform::dfe {

struct Certificate::Impl {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  std::string tokenLabel;
  ~Impl() {
    EVP_PKEY_free(key);
    X509_free(cert);
  }
};

namespace {

std::string digitsOf(std::string_view s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

std::string lettersAndDigits(std::string_view s) {
  std::string d;
  for (char c : s) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) d += c;
    else if (c >= 'a' && c <= 'z') d += static_cast<char>(c - 32);
  }
  return d;
}

std::string opensslError() {
  unsigned long e = ERR_get_error();
  ERR_clear_error();
  if (!e) return {};
  char buf[256];
  ERR_error_string_n(e, buf, sizeof buf);
  return buf;
}

std::string nameLine(X509_NAME* name) {
  BIO* bio = BIO_new(BIO_s_mem());
  X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char* data = nullptr;
  long len = BIO_get_mem_data(bio, &data);
  std::string s(data, static_cast<std::size_t>(len));
  BIO_free(bio);
  return s;
}

std::string asn1Text(const ASN1_STRING* s) {
  if (!s) return {};
  unsigned char* out = nullptr;
  int len = ASN1_STRING_to_UTF8(&out, s);
  if (len < 0) return {};
  std::string r(reinterpret_cast<char*>(out), static_cast<std::size_t>(len));
  OPENSSL_free(out);
  return r;
}

std::string commonNameOf(X509_NAME* name) {
  int i = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (i < 0) return {};
  return asn1Text(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i)));
}

std::string commonName(X509* cert) { return commonNameOf(X509_get_subject_name(cert)); }

// The value of an ICP-Brasil "otherName" of the subject alternative name.
std::string otherName(X509* cert, const char* oid) {
  std::string result;
  auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
  if (!names) return result;
  ASN1_OBJECT* wanted = OBJ_txt2obj(oid, 1);
  for (int i = 0; i < sk_GENERAL_NAME_num(names) && result.empty(); ++i) {
    GENERAL_NAME* gn = sk_GENERAL_NAME_value(names, i);
    if (gn->type != GEN_OTHERNAME || OBJ_cmp(gn->d.otherName->type_id, wanted) != 0) continue;
    ASN1_TYPE* v = gn->d.otherName->value;
    if (!v) continue;
    switch (v->type) {
      case V_ASN1_OCTET_STRING:
      case V_ASN1_PRINTABLESTRING:
      case V_ASN1_UTF8STRING:
      case V_ASN1_IA5STRING:
      case V_ASN1_VISIBLESTRING:
        result = std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(v->value.asn1_string)),
                             static_cast<std::size_t>(ASN1_STRING_length(v->value.asn1_string)));
        break;
      default:
        break;
    }
  }
  ASN1_OBJECT_free(wanted);
  GENERAL_NAMES_free(names);
  return result;
}

// A time the certificate cannot give, or one before the calendar's first year
// (GeneralizedTime allows the year 0000), reads as no time: the earliest, so an
// end of validity there has passed.
core::DateTime fromAsn1(const ASN1_TIME* t) {
  std::tm tm{};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
  try {
    return core::DateTime::fromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  } catch (const std::invalid_argument&) {
    return {};
  }
}

std::string serialOf(X509* cert) {
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
  char* hex = BN_bn2hex(bn);
  std::string s = hex ? hex : "";
  OPENSSL_free(hex);
  BN_free(bn);
  return s;
}

std::string cnpjOf(X509* cert) {
  std::string v = lettersAndDigits(otherName(cert, "2.16.76.1.3.3"));
  if (v.size() >= 14) return v.substr(0, 14);
  std::string cn = commonName(cert);
  std::size_t colon = cn.rfind(':');
  if (colon != std::string::npos) {
    std::string tail = lettersAndDigits(cn.substr(colon + 1));
    if (tail.size() == 14) return tail;
  }
  return {};
}

std::string sign(EVP_PKEY* key, const EVP_MD* md, std::string_view data, const std::string& tokenLabel) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::string sig;
  std::size_t len = 0;
  bool ok = EVP_DigestSignInit(ctx, nullptr, md, nullptr, key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
  if (ok) {
    sig.resize(len);
    ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                        reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    sig.resize(len);
  }
  EVP_MD_CTX_free(ctx);
  if (!ok && !tokenLabel.empty())
    throw DfeError("O token \"" + tokenLabel + "\" não assinou: foi retirado, bloqueado ou não responde (" +
                   opensslError() + "). Nada foi assinado.");
  if (!ok) throw DfeError("Falha ao assinar com a chave do certificado: " + opensslError());
  return sig;
}

}  // namespace

CertificateSummary summarizeCertificate(x509_st* cert) {
  CertificateSummary s;
  s.serialNumber = serialOf(cert);
  std::string cn = commonName(cert);
  std::size_t colon = cn.rfind(':');
  s.holderName = colon == std::string::npos ? cn : cn.substr(0, colon);
  s.cnpj = cnpjOf(cert);
  s.authority = commonNameOf(X509_get_issuer_name(cert));
  s.notBefore = fromAsn1(X509_get0_notBefore(cert));
  s.notAfter = fromAsn1(X509_get0_notAfter(cert));
  return s;
}

std::string normalizedSerial(std::string_view serial) {
  std::string s;
  bool zero = false;
  for (char c : serial) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
      if (s.empty() && c == '0') {
        zero = true;
        continue;
      }
      s += c;
    }
  }
  return s.empty() && zero ? std::string("0") : s;
}

namespace {
// The fiscal documents are signed with RSA (the signature's algorithm is written in
// every document): a certificate of another kind of key (EC, DSA) cannot sign them.
void exigirRsa(EVP_PKEY* key) {
  if (EVP_PKEY_base_id(key) != EVP_PKEY_RSA)
    throw DfeError("O certificado não tem chave RSA e não pode assinar documentos fiscais; use um certificado "
                   "ICP-Brasil com chave RSA.");
}
}  // namespace

Certificate::Certificate(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Certificate::Certificate(Certificate&&) noexcept = default;
Certificate& Certificate::operator=(Certificate&&) noexcept = default;
Certificate::~Certificate() = default;

Certificate Certificate::fromPkcs12File(const std::filesystem::path& file, std::string_view password) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    throw DfeError("O caminho do certificado é uma pasta, não um arquivo: " + file.string());
  // A PFX holds a key and a few certificates: a file of megabytes is no certificate.
  const std::uintmax_t tamanho = std::filesystem::file_size(file, ec);
  if (!ec && tamanho > 1024 * 1024) throw DfeError("O arquivo não é um certificado PKCS#12 (PFX) válido.");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DfeError("Arquivo do certificado não encontrado ou ilegível: " + file.string());
  // Nor is a device that never ends, whose size shows only in the reading.
  std::string data;
  if (!core::lerFluxoAte(in, 1024 * 1024, data)) throw DfeError("O arquivo não é um certificado PKCS#12 (PFX) válido.");
  return fromPkcs12Data(data, password);
}

Certificate Certificate::fromPkcs12Data(std::string_view der, std::string_view password) {
  initialize();
  ERR_clear_error();
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(der.size()));
  if (!p12) throw DfeError("O arquivo não é um certificado PKCS#12 (PFX) válido.");
  std::string pass(password);
  // An empty password may have been encoded either as no password or as an empty one.
  const char* passArg = pass.c_str();
  if (!PKCS12_verify_mac(p12, passArg, -1)) {
    if (pass.empty() && PKCS12_verify_mac(p12, nullptr, 0)) {
      passArg = nullptr;
    } else {
      PKCS12_free(p12);
      ERR_clear_error();
      throw DfeError("Senha do certificado incorreta.");
    }
  }
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  int ok = PKCS12_parse(p12, passArg, &key, &cert, &ca);
  PKCS12_free(p12);
  sk_X509_pop_free(ca, X509_free);
  if (!ok) {
    std::string e = opensslError();
    EVP_PKEY_free(key);
    X509_free(cert);
    if (e.find("unsupported") != std::string::npos)
      throw DfeError("O certificado usa uma cifra não suportada por esta instalação: " + e);
    throw DfeError("Não foi possível ler o certificado PKCS#12: " + e);
  }
  auto impl = std::make_unique<Impl>();
  impl->key = key;
  impl->cert = cert;
  if (!key) throw DfeError("O arquivo PKCS#12 não contém a chave privada.");
  if (!cert) throw DfeError("O arquivo PKCS#12 não contém o certificado.");
  if (X509_check_private_key(cert, key) != 1) {
    ERR_clear_error();
    throw DfeError("A chave privada do arquivo PKCS#12 não corresponde ao certificado.");
  }
  exigirRsa(key);
  return Certificate(std::move(impl));
}

std::string Certificate::subjectName() const { return nameLine(X509_get_subject_name(impl_->cert)); }
std::string Certificate::issuerName() const { return nameLine(X509_get_issuer_name(impl_->cert)); }

Certificate Certificate::fromTokenKey(evp_pkey_st* key, x509_st* certificate, std::string tokenLabel) {
  auto impl = std::make_unique<Impl>();
  impl->key = key;
  impl->cert = certificate;
  impl->tokenLabel = std::move(tokenLabel);
  if (!key || !certificate) throw DfeError("O token não entregou a chave ou o certificado.");
  if (X509_check_private_key(certificate, key) != 1) {
    ERR_clear_error();
    throw DfeError("A chave do token \"" + impl->tokenLabel + "\" não corresponde ao certificado.");
  }
  exigirRsa(key);
  return Certificate(std::move(impl));
}

std::string Certificate::serialNumber() const { return serialOf(impl_->cert); }
CertificateSummary Certificate::summary() const { return summarizeCertificate(impl_->cert); }
const std::string& Certificate::tokenLabel() const { return impl_->tokenLabel; }

core::DateTime Certificate::notBefore() const { return fromAsn1(X509_get0_notBefore(impl_->cert)); }
core::DateTime Certificate::notAfter() const { return fromAsn1(X509_get0_notAfter(impl_->cert)); }

std::string Certificate::cnpj() const { return cnpjOf(impl_->cert); }

std::string Certificate::cpf() const {
  std::string v = digitsOf(otherName(impl_->cert, "2.16.76.1.3.1"));
  if (v.size() >= 19) return v.substr(8, 11);
  std::string cn = commonName(impl_->cert);
  std::size_t colon = cn.rfind(':');
  if (colon != std::string::npos) {
    std::string tail = digitsOf(cn.substr(colon + 1));
    if (tail.size() == 11) return tail;
  }
  return {};
}

std::string Certificate::certificateBase64() const {
  unsigned char* der = nullptr;
  int len = i2d_X509(impl_->cert, &der);
  if (len <= 0) throw DfeError("Falha ao codificar o certificado.");
  std::string s = base64Encode(std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(len)));
  OPENSSL_free(der);
  return s;
}

void Certificate::checkHolder(std::string_view cnpjOrCpf) const {
  std::string id = lettersAndDigits(cnpjOrCpf);
  if (id.size() == 11) {
    std::string c = cpf();
    if (c != id)
      throw DfeError("O CPF do emitente (" + id + ") é diferente do CPF do certificado (" +
                     (c.empty() ? std::string("nenhum") : c) + ").");
    return;
  }
  std::string c = cnpj();
  // The first 8 characters name the company; the rest, its branch and check digits.
  if (id.size() != 14 || c.size() != 14 || id.compare(0, 8, c, 0, 8) != 0)
    throw DfeError("O CNPJ do emitente (" + id + ") não pertence à empresa do certificado (CNPJ " +
                   (c.empty() ? std::string("nenhum") : c) + "): a raiz de 8 dígitos é diferente.");
}

void Certificate::checkValidity(core::DateTime nowUtc) const {
  core::DateTime from = notBefore(), to = notAfter();
  std::string period = "válido de " + core::displayDate(core::Date(from)) + " a " + core::displayDate(core::Date(to));
  if (nowUtc > to)
    throw DfeError("O certificado digital venceu em " + core::displayDate(core::Date(to)) + " (" + period +
                   "): renove-o para assinar.");
  if (nowUtc < from)
    throw DfeError("O certificado digital ainda não é válido: vale a partir de " +
                   core::displayDate(core::Date(from)) + " (" + period + ").");
}

void Certificate::checkValidity() const {
  using namespace std::chrono;
  std::int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  std::int64_t days = ms / core::DateTime::kMsPerDay;  // after 1970: no negative division
  int y = 0, m = 0, d = 0;
  core::civilFromDays(days, y, m, d);
  checkValidity(core::DateTime::fromCivil(y, m, d).addMs(ms - days * core::DateTime::kMsPerDay));
}

std::string Certificate::signSha1(std::string_view data) const {
  return sign(impl_->key, EVP_sha1(), data, impl_->tokenLabel);
}
std::string Certificate::signSha256(std::string_view data) const {
  return sign(impl_->key, EVP_sha256(), data, impl_->tokenLabel);
}

evp_pkey_st* Certificate::nativeKey() const { return impl_->key; }
x509_st* Certificate::nativeCertificate() const { return impl_->cert; }

}  // namespace orvane::platform::dfe
