/*
 * Judges fiscal documents and events the way a receiving authority would, and keeps what it holds
 * in a small text ledger. A document or event passes through schema, signer certificate,
 * signature, environment, company and key checks in a fixed order, and the first failure sets the
 * code and reason in the returned verdict. The judge only reads the ledger: the caller looks for
 * duplicates, records the outcome and saves it. Small text helpers build and take apart the fields
 * and keys used throughout, and a separate path makes broken HTTP answers for a requested fault.
 */
#include "tests/support/authority_kit.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "core/datetime.h"
#include "core/text.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/timezone.h"
#include "tests/platform/net/local_server.h"
#include "platform/dfe/xml.h"

namespace orvane::testkit::kit {

namespace pd = platform::dfe;

// Only the value is escaped; the tag is written as given, so it must already be a valid name. The
// value "x<y" under tag "a" gives "<a>x&lt;y</a>".
std::string el(const std::string& tag, const std::string& value) {
  return "<" + tag + ">" + pd::escapeXml(value) + "</" + tag + ">";
}
// A number already wider than the width is returned whole, never cut: 42 at width 5 gives "00042",
// 123456 at width 5 stays "123456".
std::string padded(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}
std::string nowText() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // The UTC clock is moved back three hours (10,800,000 ms) before formatting, so the local time
  // agrees with the fixed "-03:00" suffix whatever the time zone of the host.
  core::DateTime local = core::DateTime::fromCivil(1970, 1, 1).addMs(ms - 3 * 3600000);
  return pd::formatDateTimeT(local) + "-03:00";
}
std::string digits(const std::string& t) {
  std::string d;
  for (char c : t)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
// Punctuation is dropped before the width is measured: "12.345-6" at width 8 becomes "123456" and
// then "00123456".
std::string leftPadded(const std::string& v, std::size_t width) {
  std::string d = digits(v);
  if (d.size() < width) d.insert(0, width - d.size(), '0');
  return d;
}
std::int64_t toInt(const std::string& t) {
  const std::string d = digits(t);
  // Eighteen digits always fit in 64 bits, while nineteen may not, so longer text gives 0 instead
  // of an exception. Text without digits also gives 0, so a caller cannot tell either case from a
  // real zero.
  return d.empty() || d.size() > 18 ? 0 : std::stoll(d);
}
// Modulo 11 with weights 2 to 9 repeating from the rightmost character. For "12" the sum is 2*2 +
// 1*3 = 7, the rest is 7 and the digit is 11 - 7 = 4.
char checkDigit(const std::string& d43) {
  int sum = 0, weight = 2;
  for (std::size_t i = d43.size(); i-- > 0;) {
    sum += (d43[i] - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  // A rest of 0 or 1 would give 11 or 10, which is not one digit, so both become 0.
  return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}
// Empty, unparseable or unsummarizable input gives an empty string, so callers handle a missing
// CNPJ and a bad certificate in the same way.
std::string cnpjDoCertificado(const std::string& der) {
  if (der.empty()) return {};
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  X509* x = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
  if (!x) return {};
  std::string cnpj;
  // The exception stops here so that the certificate below is freed on this path too.
  try {
    cnpj = pd::summarizeCertificate(x).cnpj;
  } catch (const std::exception&) {
  }
  X509_free(x);
  return cnpj;
}

// Empty parts are kept and there is always at least one: "a,,b" gives three parts and "" gives one
// empty part. The ledger reader relies on this to index the first field and to keep columns in
// place.
std::vector<std::string> splitTab(const std::string& line, char sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = line.find(sep, from);
    parts.push_back(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}
std::string actionOf(const std::string& contentType) {
  std::size_t p = contentType.find("action=\"");
  if (p == std::string::npos) return {};
  p += 8;
  // The 8 skipped above is the length of the text searched for. Without a closing quote the count
  // becomes huge and the rest of the string is returned.
  return contentType.substr(p, contentType.find('"', p) - p);
}
std::string b64(const std::string& v) { return pd::base64Encode(v); }
std::string unb64(const std::string& v) { return v.empty() ? std::string() : pd::base64Decode(v); }

// ---- The judge ----

namespace {

std::string textOf(const pd::XmlElement& e, const char* tag) {
  return e ? core::trimControl(e.child(tag).text()) : std::string();
}

// Zeros before a field's text up to the width its part of the key takes.
std::string keyPart(const std::string& v, std::size_t width) {
  // Unlike leftPadded, this keeps characters that are not digits. An overlong value is not cut, so
  // the composed key gets the wrong length and fails the comparison instead of matching by
  // accident.
  return v.size() >= width ? v : std::string(width - v.size(), '0') + v;
}

// Whether a CNPJ's base (its first eight characters) is not the issuer's.
bool otherBase(const std::string& issuer, const std::string& cnpj) {
  // The comparison applies only to a 14-character issuer, so one identified by a CPF is not
  // compared here. For such an issuer an empty or short CNPJ counts as another company;
  // 11222333000181 and 11222333000262 share the base 11222333.
  return issuer.size() == 14 && (cnpj.size() != 14 || cnpj.compare(0, 8, issuer, 0, 8) != 0);
}

struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Returns a null pointer for empty or unparseable bytes, which the caller must test. The parser
// advances the pointer it is given, hence the local copy.
X509Ptr fromDer(const std::string& der) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
  return X509Ptr(der.empty() ? nullptr : d2i_X509(nullptr, &p, static_cast<long>(der.size())));
}

// The CPF of a certificate whose holder is a person ("NAME:CPF"), empty otherwise.
std::string cpfOf(X509* x) {
  char cn[256] = {};
  if (X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_commonName, cn, sizeof cn) < 0) return {};
  const std::string name = cn;
  // The last colon is used, so a name may contain others. "NAME:123.456.789-01" gives 12345678901,
  // while a tail with 14 digits is a CNPJ and gives an empty string.
  const std::size_t colon = name.rfind(':');
  const std::string tail = colon == std::string::npos ? std::string() : digits(name.substr(colon + 1));
  return tail.size() == 11 ? tail : std::string();
}

// The code of the chain's fault: none, a root that is not the authority's (a
// certificate that signed itself) or a chain that does not reach one.
int chainFault(X509* leaf, const std::vector<X509Ptr>& others, const std::filesystem::path& root, const Codes& c) {
  X509_STORE* store = X509_STORE_new();
  STACK_OF(X509)* untrusted = sk_X509_new_null();
  // The stack only borrows these certificates; the vector keeps ownership. That is why
  // sk_X509_free, which releases the stack and not its elements, is used at the end.
  for (const X509Ptr& o : others) sk_X509_push(untrusted, o.get());
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  // The starting value covers a root file that does not load, a failed setup and every
  // verification error not singled out below.
  int fault = c.signerChain;
  if (store && ctx && X509_STORE_load_file(store, root.string().c_str()) == 1 &&
      X509_STORE_CTX_init(ctx, store, leaf, untrusted) == 1) {
    if (X509_verify_cert(ctx) == 1) {
      fault = 0;
    } else {
      const int e = X509_STORE_CTX_get_error(ctx);
      // The first error is a leaf that signed itself; the second is a chain ending in a
      // self-signed certificate that is not in the store.
      if (e == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT || e == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN)
        fault = c.signerRoot;
      else if (e == X509_V_ERR_CERT_HAS_EXPIRED || e == X509_V_ERR_CERT_NOT_YET_VALID)
        fault = c.signerExpired;
    }
  }
  X509_STORE_CTX_free(ctx);
  sk_X509_free(untrusted);
  X509_STORE_free(store);
  return fault;
}

}  // namespace

Schemas::Schemas(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

// One schema may exist in several folders, and passing any copy is enough. When all fail, the
// reason reported comes from the first copy with a message, in folder order.
bool Schemas::valid(const std::string& file, const pd::XmlElement& element, std::string* why) const {
  std::string first;
  bool found = false;
  std::error_code ec;
  for (const auto& f : folders_) {
    // The overload with an error code does not throw, so a folder that cannot be examined is
    // passed over like one without the file.
    if (!std::filesystem::exists(f / file, ec)) continue;
    found = true;
    const pd::SchemaCheck check = pd::XmlSchema::load(f / file)->validate(element);
    if (check.valid) return true;
    if (first.empty()) first = check.message;
  }
  // A schema found nowhere is a setup mistake in the test, not an invalid document, so it throws
  // instead of returning false.
  if (!found) throw std::logic_error("no schema " + file + " in the authority's packages");
  if (why) *why = first;
  return false;
}

// The result points into the layout's own list, so it is usable only while that layout lives
// unchanged. Null means the event type is not accepted.
const EventType* EventLayout::type(const std::string& tpEvento) const {
  for (const EventType& t : types)
    if (t.tpEvento == tpEvento) return &t;
  return nullptr;
}

bool Held::hasEvent(const std::string& tpEvento, const std::string& seq) const {
  // The sequence is reduced to its number, so "01" and "1" give the same key. Whoever records an
  // event must write its key in this same form, type, slash and plain number.
  const std::string k = tpEvento + "/" + std::to_string(toInt(seq));
  for (const std::string& e : eventKeys)
    if (e == k) return true;
  return false;
}

// An empty path means a ledger held in memory only. A file that does not exist yet leaves the
// stream failed, so the loop below reads nothing and the ledger starts empty.
Ledger::Ledger(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  auto list = [](const std::string& f) {
    std::vector<std::string> v;
    // Without this test an empty column would load as a list with one empty entry, because the
    // splitter always returns at least one part.
    if (!f.empty())
      for (const std::string& e : splitTab(f, ',')) v.push_back(unb64(e));
    return v;
  };
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = splitTab(line);
    // The letter and the number of columns must both match; any other line is skipped. A change to
    // the columns has to be made here and in save together.
    if (f[0] == "C" && f.size() == 2) {
      counter_ = std::stoll(f[1]);
    } else if (f[0] == "K" && f.size() == 11) {
      Held h;
      h.key = unb64(f[1]);
      h.cnpj = unb64(f[2]);
      h.nProt = unb64(f[3]);
      h.when = unb64(f[4]);
      h.digVal = unb64(f[5]);
      h.protXml = unb64(f[6]);
      h.document = unb64(f[7]);
      h.cStat = std::stoi(f[8]);
      h.events = list(f[9]);
      h.eventKeys = list(f[10]);
      held_[h.key] = std::move(h);
    }
  }
}

Held* Ledger::find(const std::string& key) {
  auto it = held_.find(key);
  return it == held_.end() ? nullptr : &it->second;
}

const Held* Ledger::find(const std::string& key) const {
  auto it = held_.find(key);
  return it == held_.end() ? nullptr : &it->second;
}

// Creates the entry when the key is new and sets its key field; the caller fills in the rest. An
// entry whose cStat is 0 can carry events, but the duplicate and event checks do not count it as a
// held document.
Held& Ledger::hold(const std::string& key) {
  Held& h = held_[key];
  h.key = key;
  return h;
}

const Held* Ledger::sameNumber(const std::string& key) const {
  if (key.size() != 44) return nullptr;
  // Characters 6 to 33 are the issuer (14), model (2), series (3) and number (9), 28 in total. The
  // state, year and month before them and the emission type, code and check digit after them may
  // differ, so this finds the same number issued under another key.
  for (const auto& [k, h] : held_)
    if (h.cStat != 0 && k != key && k.size() == 44 && k.compare(6, 28, key, 6, 28) == 0) return &h;
  return nullptr;
}

void Ledger::save() const {
  if (file_.empty()) return;
  std::filesystem::create_directories(file_.parent_path());
  // Base64 has no tab, comma or line break, so encoded values cannot be mistaken for the
  // separators of the file.
  auto list = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += (s.empty() ? "" : ",") + b64(e);
    return s;
  };
  {
    // The new content goes to a sibling file that replaces the old one by a rename, so a stop
    // halfway through writing leaves the previous ledger in place. The enclosing block closes and
    // flushes the stream before the rename.
    std::ofstream out(file_.string() + ".novo", std::ios::binary | std::ios::trunc);
    out << "C\t" << counter_ << "\n";
    for (const auto& [k, h] : held_)
      out << "K\t" << b64(h.key) << "\t" << b64(h.cnpj) << "\t" << b64(h.nProt) << "\t" << b64(h.when) << "\t"
          << b64(h.digVal) << "\t" << b64(h.protXml) << "\t" << b64(h.document) << "\t" << h.cStat << "\t"
          << list(h.events) << "\t" << list(h.eventKeys) << "\n";
  }
  std::filesystem::rename(file_.string() + ".novo", file_);
}

// The Id must be "ID", the type, the key and then the sequence. The sequence is compared as a
// number, so its padding is free: an ending of "001" matches a nSeqEvento of 1, but an ending with
// any other character does not.
bool eventIdMatches(const pd::XmlElement& inf, const std::string& keyTag) {
  const std::string id = inf.attribute("Id");
  const std::string head = "ID" + textOf(inf, "tpEvento") + textOf(inf, keyTag.c_str());
  const std::string seq = id.rfind(head, 0) == 0 ? id.substr(head.size()) : std::string();
  return !seq.empty() && digits(seq) == seq && toInt(seq) == toInt(textOf(inf, "nSeqEvento"));
}

// The document's name is put into the texts that mention it, so one table serves several document
// kinds. A code without its own text still gets a generic one.
std::string reason(int cStat, const std::string& document) {
  switch (cStat) {
    case 204: return "Rejeição: Duplicidade de " + document;
    case 213: return "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital";
    case 215: return "Rejeição: Falha no schema XML";
    case 217: return "Rejeição: " + document + " não consta na base de dados da SEFAZ";
    case 222: return "Rejeição: Protocolo de Autorização de Uso difere do cadastrado";
    case 252: return "Rejeição: Ambiente informado diverge do Ambiente de recebimento";
    case 253: return "Rejeição: Digito Verificador da chave de acesso composta inválida";
    case 290: return "Rejeição: Certificado Assinatura inválido";
    case 291: return "Rejeição: Certificado Assinatura Data Validade";
    case 292: return "Rejeição: Certificado Assinatura sem CNPJ";
    case 293: return "Rejeição: Certificado Assinatura - erro Cadeia de Certificação";
    case 295: return "Rejeição: Certificado Assinatura difere ICP-Brasil";
    case 297: return "Rejeição: Assinatura difere do calculado";
    case 502:
      return "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes";
    case 539: return "Rejeição: Duplicidade de " + document + ", com diferença na Chave de Acesso";
    case 628:
      return "Rejeição: Erro Atributo ID do evento não corresponde a concatenação dos campos (\"ID\" + tpEvento + "
             "chave de acesso + nSeqEvento)";
    case 630: return "Rejeição: Falha no Schema XML específico para o evento";
    case 631: return "Rejeição: Duplicidade de evento";
    case 632: return "Rejeição: O autor do evento diverge do emissor do " + document;
    default: return "Rejeição: código " + std::to_string(cStat);
  }
}

std::string keyOfFields(const pd::XmlElement& inf, const DocumentLayout& layout) {
  const pd::XmlElement ide = inf.child("ide");
  const pd::XmlElement emit = inf.child("emit");
  const std::string dh = textOf(ide, "dhEmi");
  // Takes the two-digit year and the month from a date starting YYYY-MM, and stays empty when the
  // text is too short, which makes the key too short to match.
  const std::string aamm = dh.size() >= 7 ? dh.substr(2, 2) + dh.substr(5, 2) : std::string();
  const std::string doc = emit.child("CNPJ") ? textOf(emit, "CNPJ") : textOf(emit, "CPF");
  // The parts must stay in this order. Without the code they take 2+4+14+2+3+9+1+1 = 36
  // characters, so a 44-character key needs a code of 8, or of 7 when the layout adds a
  // one-character site field. An 11-digit CPF gets three zeros in front.
  return keyPart(textOf(ide, "cUF"), 2) + aamm + keyPart(doc, 14) + keyPart(textOf(ide, "mod"), 2) +
         keyPart(textOf(ide, "serie"), 3) + keyPart(textOf(ide, layout.numberTag.c_str()), 9) + textOf(ide, "tpEmis") +
         (layout.siteTag.empty() ? std::string() : textOf(ide, layout.siteTag.c_str())) +
         keyPart(textOf(ide, layout.codeTag.c_str()), layout.codeWidth) + textOf(ide, "cDV");
}

Judge::Judge(std::filesystem::path icpRoot, Schemas schemas, Codes codes)
    : icpRoot_(std::move(icpRoot)), schemas_(std::move(schemas)), codes_(codes) {}

// The certificate is judged before the signature, so a bad certificate is reported even when the
// signature is broken too. A cStat of 0 means the signer was accepted, which is how the callers
// read it.
Verdict Judge::signer(const pd::XmlElement& signedDoc, const std::string& infElement) const {
  Verdict v;
  const pd::XmlElement sig = signedDoc.child("Signature");
  v.digest = core::trimControl(sig.child("SignedInfo").child("Reference").child("DigestValue").text());
  std::vector<X509Ptr> certs;
  try {
    // The first certificate is taken as the signer's and the rest only help to build the chain, so
    // the order in the document matters.
    for (const pd::XmlElement& c : sig.child("KeyInfo").child("X509Data").children("X509Certificate"))
      certs.push_back(fromDer(pd::base64Decode(core::trimControl(c.text()))));
  } catch (const std::exception&) {
    // One undecodable entry discards the whole list, which the check below then refuses as an
    // invalid signer certificate.
    certs.clear();
  }
  // Fills in the shared verdict and returns a copy, so a refusal still carries whatever was read
  // before it, such as the digest.
  auto refuse = [&](int code, std::string why) {
    v.cStat = code;
    v.why = std::move(why);
    return v;
  };
  if (certs.empty() || !certs.front()) return refuse(codes_.signerInvalid, "no readable signer certificate");
  X509* leaf = certs.front().get();
  const std::uint32_t flags = X509_get_extension_flags(leaf);
  // A certificate authority may not sign documents. The digital signature usage is required only
  // when the certificate has the key usage extension at all.
  if ((flags & EXFLAG_CA) || ((flags & EXFLAG_KUSAGE) && !(X509_get_key_usage(leaf) & KU_DIGITAL_SIGNATURE)))
    return refuse(codes_.signerInvalid, "the signer certificate is not one for signing");
  if (X509_cmp_current_time(X509_get0_notBefore(leaf)) > 0 || X509_cmp_current_time(X509_get0_notAfter(leaf)) < 0)
    return refuse(codes_.signerExpired, "the signer certificate is outside its validity");
  {
    // With a null pointer the encoder allocates the buffer itself, so it must be released with
    // OPENSSL_free. A negative length is an encoding failure and is treated as empty.
    unsigned char* der = nullptr;
    const int len = i2d_X509(leaf, &der);
    v.signerCnpj = cnpjDoCertificado(std::string(reinterpret_cast<char*>(der), len > 0 ? len : 0));
    OPENSSL_free(der);
  }
  // A person's certificate is accepted without a CNPJ as long as its name ends in a CPF.
  if (v.signerCnpj.empty() && cpfOf(leaf).empty())
    return refuse(codes_.signerNoCnpj, "the signer certificate has no CNPJ");
  // Only the certificates after the first are moved out, so the leaf pointer taken earlier remains
  // owned by the original list.
  const std::vector<X509Ptr> others(std::make_move_iterator(certs.begin() + 1), std::make_move_iterator(certs.end()));
  if (const int fault = chainFault(leaf, others, icpRoot_, codes_))
    return refuse(fault, "the signer certificate does not chain to the authority's root");
  const pd::SignatureCheck check = pd::verifySignature(signedDoc.standaloneXml(), infElement);
  if (!check.valid) return refuse(codes_.signature, check.message);
  return v;
}

// The schema comes first so that the later checks can read fields from a document of known shape,
// and the key is recomputed only after the signature is accepted. Duplicates are not looked for
// here; that is a separate call with the ledger.
Verdict Judge::document(const pd::XmlElement& doc, const DocumentLayout& layout, const std::string& tpAmb,
                        const std::string& clientCnpj) const {
  Verdict v;
  const pd::XmlElement inf = doc.child(layout.infElement);
  const std::string id = inf ? inf.attribute("Id") : std::string();
  // An Id without the expected prefix is kept whole, so the verdict can still show it.
  v.key = id.rfind(layout.idPrefix, 0) == 0 ? id.substr(layout.idPrefix.size()) : id;
  const pd::XmlElement emit = inf.child("emit");
  v.issuer = emit.child("CNPJ") ? textOf(emit, "CNPJ") : textOf(emit, "CPF");
  v.digest =
      core::trimControl(doc.child("Signature").child("SignedInfo").child("Reference").child("DigestValue").text());
  auto refuse = [&](int code, std::string why) {
    v.cStat = code;
    v.why = std::move(why);
    return v;
  };
  std::string why;
  if (!layout.schema.empty() && !schemas_.valid(layout.schema, doc, &why)) return refuse(codes_.documentSchema, why);
  // The mode's group, which the document's schema leaves unchecked, against the schema
  // of the mode its ide names.
  if (const pd::XmlElement infModal = layout.modalTag.empty() ? pd::XmlElement() : inf.find("infModal")) {
    const std::string code = textOf(inf.child("ide"), layout.modalTag.c_str());
    const ModalRule* rule = nullptr;
    for (const ModalRule& m : layout.modals)
      if (m.code == code) rule = &m;
    const pd::XmlElement group = infModal.firstChild();
    // Exactly one child is allowed, and its name must be the one listed for the mode. An unknown
    // mode is refused as a schema error as well.
    if (!rule || !group || group.name() != rule->element || group.nextSibling())
      return refuse(codes_.documentSchema, "infModal does not hold the group of mode " + code);
    if (!schemas_.valid(rule->schema, group, &why)) return refuse(codes_.documentSchema, why);
  }
  const Verdict s = signer(doc, layout.infElement);
  // Copied before the refusal test so that a refused verdict also says who signed.
  v.signerCnpj = s.signerCnpj;
  if (s.cStat) return refuse(s.cStat, s.why);
  if (textOf(inf.child("ide"), "tpAmb") != tpAmb) return refuse(codes_.environment, "another environment");
  // Two certificates are compared with the issuer, the one that signed the document and the one
  // presented by the client. Branches of one company pass because only the base counts.
  if (otherBase(v.issuer, s.signerCnpj) || otherBase(v.issuer, clientCnpj))
    return refuse(codes_.issuerBase, "the issuer is not the certificates' company");
  // The recomputed key includes the digit written in the document, so a match shows only that the
  // Id and the fields agree. Whether that digit is arithmetically right is the next check.
  if (v.key.size() != 44 || keyOfFields(inf, layout) != v.key)
    return refuse(codes_.keyFields, "the key is not the document's fields");
  if (checkDigit(v.key.substr(0, 43)) != v.key[43]) return refuse(codes_.keyDigit, "the key's check digit is wrong");
  return v;
}

// The exact key is tried before the same number under another key, since the two have different
// codes. Returns 0 when neither is held, and only a duplicate sets the optional output pointer,
// which refers to the ledger's own entry.
int Judge::duplicate(const std::string& key, const Ledger& ledger, const Held** other) const {
  if (const Held* h = ledger.find(key); h && h->cStat != 0) {
    if (other) *other = h;
    return codes_.duplicate;
  }
  if (const Held* h = ledger.sameNumber(key)) {
    if (other) *other = h;
    return codes_.duplicateNumber;
  }
  return 0;
}

Verdict Judge::event(const pd::XmlElement& evento, const EventLayout& layout, const std::string& tpAmb,
                     const std::string& clientCnpj, const Ledger& ledger) const {
  Verdict v;
  const pd::XmlElement inf = evento.child("infEvento");
  v.key = textOf(inf, layout.keyTag.c_str());
  v.tpEvento = textOf(inf, "tpEvento");
  v.nSeqEvento = textOf(inf, "nSeqEvento");
  v.issuer = inf.child("CNPJ") ? textOf(inf, "CNPJ") : textOf(inf, "CPF");
  auto refuse = [&](int code, std::string why) {
    v.cStat = code;
    v.why = std::move(why);
    return v;
  };
  std::string why;
  if (!layout.schema.empty() && !schemas_.valid(layout.schema, evento, &why)) return refuse(codes_.eventSchema, why);
  const EventType* type = layout.type(v.tpEvento);
  // Some layouts keep the event's fields directly in detEvento, while others wrap them in an
  // element of their own inside it. The name and schema checks below apply to whichever one is
  // chosen.
  const pd::XmlElement det =
      layout.detailIsDetEvento ? inf.child("detEvento") : inf.child("detEvento").firstChild();
  if (!type || !det || (!type->detail.empty() && det.name() != type->detail))
    return refuse(codes_.eventDetail, "no detail of event " + v.tpEvento);
  if (!type->schema.empty() && !schemas_.valid(type->schema, det, &why)) return refuse(codes_.eventDetail, why);
  const Verdict s = signer(evento, "infEvento");
  v.signerCnpj = s.signerCnpj;
  v.digest = s.digest;
  if (s.cStat) return refuse(s.cStat, s.why);
  if (textOf(inf, "tpAmb") != tpAmb) return refuse(codes_.environment, "another environment");
  if (layout.authorIsCertificate && (otherBase(v.issuer, s.signerCnpj) || otherBase(v.issuer, clientCnpj)))
    return refuse(codes_.issuerBase, "the author is not the certificates' company");
  if (!eventIdMatches(inf, layout.keyTag))
    return refuse(codes_.eventId, "the Id is not the event's type, key and sequence");
  // Two views of the same key: entry is any record, held only one with an authorized or otherwise
  // nonzero status. The checks about the document use held, while the duplicate check uses entry,
  // so a repeated event is caught even for a key whose document was never received.
  const Held* entry = ledger.find(v.key);
  const Held* held = entry && entry->cStat != 0 ? entry : nullptr;
  if (type->needsDocument && !held) return refuse(codes_.eventKeyUnknown, "a key the authority does not hold");
  // Author and protocol can be compared only with a held document. An event type that does not
  // need one skips both comparisons when the key is unknown.
  if (type->byIssuer && held && v.issuer != held->cnpj)
    return refuse(codes_.eventAuthor, "the author is not the issuer");
  if (entry && entry->hasEvent(v.tpEvento, v.nSeqEvento)) return refuse(codes_.eventDuplicate, "a sequence registered");
  if (type->namesProtocol && held && textOf(det, "nProt") != held->nProt)
    return refuse(codes_.eventProtocol, "a protocol that is not the key's");
  return v;
}

// One step is kept for each root name, so adding another for the same name replaces the one still
// waiting.
void Steps::add(const std::string& root, std::function<void()> step) {
  std::lock_guard lock(mutex_);
  steps_[root] = std::move(step);
}

// A step is handed out once. It is moved out under the lock but run by the caller after the lock
// is released, and an empty function comes back when none waits, so it must be tested before it is
// called.
std::function<void()> Steps::take(const std::string& root) {
  std::lock_guard lock(mutex_);
  auto it = steps_.find(root);
  if (it == steps_.end()) return {};
  std::function<void()> step = std::move(it->second);
  steps_.erase(it);
  return step;
}

// Returns true when the fault has an answer made here. Otherwise it returns false and leaves the
// output untouched, so the caller can go on to its normal reply.
bool faultReply(Fault f, const std::string& result, nettest::Reply& out) {
  static const char* const kSoap = "http://www.w3.org/2003/05/soap-envelope";
  const nettest::Headers soap = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
  auto envelope = [&](const std::string& body) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + kSoap +
           "\"><soap:Body>" + body + "</soap:Body></soap:Envelope>";
  };
  switch (f) {
    case Fault::Hang: out = nettest::Reply{"", false, false, true}; return true;
    case Fault::Drop: out = nettest::Reply{"", true, true, false}; return true;
    case Fault::Empty: out = nettest::respond(200, "", soap); return true;
    case Fault::ServerError:
      out = nettest::respond(500,
                             envelope("<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                                      "<soap:Reason><soap:Text xml:lang=\"pt-BR\">Erro interno do servidor</soap:Text>"
                                      "</soap:Reason></soap:Fault>"),
                             soap);
      return true;
    case Fault::BadGateway:
    case Fault::GatewayTimeout: {
      const bool tempo = f == Fault::GatewayTimeout;
      const std::string titulo = tempo ? "504 Gateway Time-out" : "502 Bad Gateway";
      out = nettest::respond(tempo ? 504 : 502,
                             "<html><head><title>" + titulo + "</title></head><body><center><h1>" + titulo +
                                 "</h1></center><hr><center>nginx</center></body></html>",
                             {{"Content-Type", "text/html"}});
      return true;
    }
    // The envelope around it is sound and the status is 200, so the failure shows up only when the
    // XML is parsed.
    case Fault::Garbage: out = nettest::respond(200, envelope("<" + result + ">\x01\x02<<&&</" + result + ">"), soap); return true;
    case Fault::Entities:
      // Nested entities grow tenfold at each level: 10 characters, then 100, then 1000 for the
      // single reference in the body. A reader that refuses a DOCTYPE never expands them.
      out = nettest::respond(
          200,
          "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><soap:Envelope xmlns:soap=\"" +
              std::string(kSoap) + "\"><soap:Body><" + result + ">&c;</" + result + "></soap:Body></soap:Envelope>",
          soap);
      return true;
    case Fault::ExternalDtd:
      // The DTD address is on the local machine, so a parser that tries to load it makes no
      // request to an outside host.
      out = nettest::respond(200,
                             "<?xml version=\"1.0\"?><!DOCTYPE soap:Envelope SYSTEM \"http://127.0.0.1:1/x.dtd\">"
                             "<soap:Envelope xmlns:soap=\"" +
                                 std::string(kSoap) + "\"><soap:Body/></soap:Envelope>",
                             soap);
      return true;
    // 17 shifted left by 20 is 17,825,792 bytes, or 17 MiB of spaces, meant for exercising a limit
    // on the size of an answer.
    case Fault::Oversized: out = nettest::respond(200, std::string(17u << 20, ' '), soap); return true;
    default: return false;
  }
}

}  // namespace orvane::testkit::kit
