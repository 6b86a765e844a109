/*
 * Builds the text of a PIX BR Code as a chain of EMV elements, each a two-digit id, a two-digit
 * length and a value. Setters normalise values into lists keyed by id, some of them nested as the
 * value of a top-level element. The build step joins a copy of these lists and appends a checksum
 * over everything before it. For a bank slip, the last method fills such a code from the
 * beneficiary and keeps the finished text with its URL and identifier.
 */
#include "finance/bankslips/pix/pix.h"

#include <cstdio>

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/core/titulo.h"
#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance::bankslips {
namespace {

std::string doisDigitos(int v) { return zeroFillCut(core::formatInt(v), 2); }

// The first `n` characters of UTF-8 text.
std::string primeiros(std::string_view v, std::size_t n) {
  std::size_t i = 0, chars = 0;
  while (i < v.size()) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. Stopping only at the
    // start of the next character never splits one: 3 characters of "São Paulo" give "São", 4
    // bytes.
    if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80) {
      if (chars == n) break;
      ++chars;
    }
    ++i;
  }
  return std::string(v.substr(0, i));
}

constexpr int kPayloadFormat = 0, kPointOfInitiation = 1, kMerchantAccount = 26, kMerchantAccountOther = 27,
              kMerchantCategory = 52, kCurrency = 53, kCountry = 58, kName = 59, kCity = 60, kPostalCode = 61,
              kAdditionalData = 62, kCrc = 63, kUnreserved = 80;
// These ids count inside a nested value, 5 in the additional data and 0 and 25 in the merchant
// account, so 0 does not clash with the top-level 0.
constexpr int kTxIdSub = 5, kGuiSub = 0, kUrlSub = 25;

}  // namespace

// Cuts at 99 characters so that the length fits its two digits; SetValue raises instead.
void TZAZiTLV::setV(std::string_view v) { v_ = primeiros(v, 99); }
int TZAZiTLV::L() const { return static_cast<int>(core::utf8Length(v_)); }
// The length counts characters, not bytes: id 59 with "LOJA" gives "5904LOJA", and "São" has
// length 03.
std::string TZAZiTLV::AsString() const { return doisDigitos(T) + doisDigitos(L()) + v_; }

void TZAZiEMVList::SetValue(int id, std::string_view value) {
  if (id < 0 || id > 99) throw EZAZiPixException("O ID máximo para EMV é 99");
  // Storing an empty value removes the element, which is how setters and build drop optional ones.
  // The id is checked first, so a bad id raises even then.
  if (value.empty()) {
    items_.erase(id);
    return;
  }
  // Also limits nested templates, whose joined text is stored as one value.
  if (core::utf8Length(value) > 99) throw EZAZiPixException("O tamanho máximo para conteúdo EMV é 99");
  items_[id] = std::string(value);
}

std::string TZAZiEMVList::Value(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? std::string() : it->second;
}

std::string TZAZiEMVList::AsString() const {
  std::string out;
  for (const auto& [id, valor] : items_) {
    // The length is taken from the trimmed text, and a value of blanks only writes nothing,
    // although it is still stored.
    const std::string v = core::trimBlanks(valor);
    if (v.empty()) continue;
    TZAZiTLV tlv;
    tlv.T = id;
    tlv.setV(v);
    out += tlv.AsString();
  }
  return out;
}

TZAZiBRCode::TZAZiBRCode() { applyDefaults(); }
TZAZiBRCode::~TZAZiBRCode() = default;

void TZAZiBRCode::applyDefaults() {
  setPayloadFormatIndicator(1);
  setMerchantCategoryCode(0);
  setTransactionCurrency(986);
  setCountryCode("BR");
  setTxId("***");
}

// The defaults come last because the identifier among them lives in the nested additional data,
// which has just been emptied.
void TZAZiBRCode::Clear() {
  TZAZiEMVList::Clear();
  fMerchantAccountInformation.Clear();
  fMerchantAccountOtherInformation.Clear();
  fAdditionalDataField.Clear();
  fUnreservedTemplates.Clear();
  applyDefaults();
}

void TZAZiBRCode::setPayloadFormatIndicator(int v) { SetValue(kPayloadFormat, doisDigitos(v)); }
void TZAZiBRCode::setPointOfInformationMethod(int v) { SetValue(kPointOfInitiation, doisDigitos(v)); }
void TZAZiBRCode::setMerchantCategoryCode(int v) {
  // 0 is accepted and written as "0000", while 1 to 99 raise; 742 becomes "0742".
  if (v != 0 && (v < 100 || v > 9999)) throw EZAZiPixException("MCC fora da Faixa, 0100-9999");
  SetValue(kMerchantCategory, zeroFillCut(core::formatInt(v), 4));
}
void TZAZiBRCode::setTransactionCurrency(int v) { SetValue(kCurrency, zeroFillCut(core::formatInt(v), 3)); }
void TZAZiBRCode::setCountryCode(std::string_view v) { SetValue(kCountry, primeiros(core::upperAscii(v), 2)); }
void TZAZiBRCode::setMerchantName(std::string_view v) {
  // A long name is cut to 25 characters, not refused; one that ends up empty removes the element.
  SetValue(kName, primeiros(removeAccents(core::trimBlanks(v)), 25));
}
void TZAZiBRCode::setMerchantCity(std::string_view v) {
  SetValue(kCity, primeiros(removeAccents(core::trimBlanks(v)), 15));
}
// A postcode without digits removes the element.
void TZAZiBRCode::setPostalCode(std::string_view v) { SetValue(kPostalCode, digitsOnly(v)); }
void TZAZiBRCode::setTxId(std::string_view v) { fAdditionalDataField.SetValue(kTxIdSub, core::trimBlanks(v)); }
std::string TZAZiBRCode::TxId() const { return fAdditionalDataField.Value(kTxIdSub); }

void TZAZiBRCode::requireElement(int id, const char* nome) const {
  if (fIgnoreErrors) return;
  const std::string v = core::trimBlanks(Value(id));
  // Zero counts as missing for the payload format and the currency only; the default category
  // "0000" is a valid value.
  if (v.empty() || (isZeroNumber(v) && (id == kPayloadFormat || id == kCurrency)))
    throw EZAZiPixException(core::replaceAll("Campo obrigatório, não informado: %s", "%s", nome));
}

void TZAZiBRCode::checkMandatory() const {
  requireElement(kPayloadFormat, "PayloadFormatIndicator");
  requireElement(kMerchantCategory, "MerchantCategoryCode");
  requireElement(kCurrency, "TransactionCurrency");
  requireElement(kCountry, "CountryCode");
  requireElement(kName, "MerchantName");
  requireElement(kCity, "MerchantCity");
}

std::string TZAZiBRCode::build() const {
  // Works on a copy as a plain list, so building leaves the object's own elements untouched.
  TZAZiEMVList top(static_cast<const TZAZiEMVList&>(*this));
  if (fMerchantAccountInformation.Empty()) {
    top.Remove(kMerchantAccount);
  } else {
    TZAZiEMVList conta(fMerchantAccountInformation);
    // Written last, so it replaces whatever the caller stored under sub-id 0.
    conta.SetValue(kGuiSub, kPixGui);
    top.SetValue(kMerchantAccount, conta.AsString());
  }
  top.Remove(kMerchantAccountOther);
  top.SetValue(kAdditionalData, fAdditionalDataField.AsString());
  top.Remove(kUnreserved);
  // A checksum stored by hand is dropped, since the computed one is appended below.
  top.Remove(kCrc);
  // The checksum covers its own id and length, 63 and 04, so they are added before it is computed.
  std::string texto = top.TZAZiEMVList::AsString() + "6304";
  char crc[5];
  // The sum runs over Windows-1252 bytes, one per accented letter, while the returned text stays
  // UTF-8; for ASCII both are the same. Leading zeros are kept: 0x1D is written "001D", and the
  // fifth char holds the terminator.
  std::snprintf(crc, sizeof crc, "%04X", crc16CcittFalse(core::utf8ToCp1252(texto)));
  return texto + crc;
}

std::string TZAZiBRCode::AsString() const {
  checkMandatory();
  return build();
}

// A base constructor never dispatches to a derived class, so this class has to apply its own
// defaults here.
TZAZiPIXQRCodeRuzavezo::TZAZiPIXQRCodeRuzavezo() { applyDefaults(); }

void TZAZiPIXQRCodeRuzavezo::applyDefaults() {
  TZAZiBRCode::applyDefaults();
  setPointOfInformationMethod(12);
}

void TZAZiPIXQRCodeRuzavezo::setURL(std::string_view url) {
  std::string u = core::trimBlanks(url);
  // The scheme's 8 characters are not part of the stored value, so URL() returns the address
  // without them.
  if (core::startsWith(u, "https://")) u.erase(0, 8);
  fMerchantAccountInformation.SetValue(kUrlSub, u);
}

std::string TZAZiPIXQRCodeRuzavezo::URL() const { return fMerchantAccountInformation.Value(kUrlSub); }

void TZAZiPIXQRCodeRuzavezo::checkMandatory() const {
  if (!fIgnoreErrors && core::trimBlanks(URL()).empty())
    throw EZAZiPixException(core::replaceAll("Campo obrigatório, não informado: %s", "%s", "URL"));
  TZAZiBRCode::checkMandatory();
}

// Takes each byte from its highest bit. Empty input gives 0xFFFF, and the usual test text
// "123456789" gives 0x29B1.
unsigned crc16CcittFalse(std::string_view bytes) {
  unsigned crc = 0xFFFF;
  for (unsigned char c : bytes) {
    crc ^= static_cast<unsigned>(c) << 8;
    // `unsigned` is wider than 16 bits, so the mask discards the bit shifted out on the left.
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
  }
  return crc;
}

void TZAZiBoletoPIXQRCode::PIXQRCodeRuzavezo(std::string_view aUrl, std::string_view aTxId,
                                             const TZAZiTitulo& titulo) {
  if (aUrl.empty() || aTxId.empty()) throw EZAZiBoleto("URL e TXID é obrigatório!");
  const TZAZiCedente& cedente = titulo.ZAZiBoleto().Cedente();
  TZAZiPIXQRCodeRuzavezo codigo;
  // Switches off the general mandatory checks; name and city are tested below with messages of
  // their own. The limits in SetValue still raise.
  codigo.fIgnoreErrors = true;
  codigo.setMerchantName(cedente.Nome);
  codigo.setMerchantCity(cedente.Cidade);
  // The BR Code requires the receiver's name and city (elements 59 and 60) and the
  // payers' banks check them: a payload without one would be refused at payment. What
  // counts is what is left once accents and other signs are removed.
  if (core::trimBlanks(codigo.Value(kName)).empty())
    throw EZAZiBoleto("Nome do beneficiário (Cedente) não informado: o código PIX exige o nome do recebedor.");
  if (core::trimBlanks(codigo.Value(kCity)).empty())
    throw EZAZiBoleto("Cidade do beneficiário (Cedente) não informada: o código PIX exige a cidade do recebedor.");
  // The postcode's digits, zero-filled to 8 (its hyphen is not one of them).
  const std::string cep = digitsOnly(cedente.CEP);
  // "1234-567" becomes "01234567". An empty postcode stays empty, since zero-filling would turn it
  // into eight zeros instead of leaving the element out.
  codigo.setPostalCode(cep.empty() ? std::string() : zeroFillCut(cep, 8));
  codigo.setURL(aUrl);
  // The payload is complete before any member changes, so an error up to here leaves the previous
  // url, txId and emv in place. `aTxId` is only kept beside it: the payload carries the default
  // "***".
  std::string payload = codigo.AsString();
  url = aUrl;
  txId = aTxId;
  emv = std::move(payload);
}

}  // namespace orvane::finance::bankslips
