#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The PIX copy-and-paste payload of a dynamic charge (the central bank's BR Code,
// an EMV merchant-presented QR payload) and the title's QR-code object.
namespace orvane::finance::bankslips {

class TZAZiTitulo;

// One EMV element: ID, length and value. Setting V keeps at most its first 99 characters.
class TZAZiTLV {
 public:
  int T = 0;
  void setV(std::string_view v);
  const std::string& V() const { return v_; }
  int L() const;
  // ID as 2 digits, length as 2 digits, value.
  std::string AsString() const;

 private:
  std::string v_;
};

// Elements by ID, written in ascending ID order; an empty value removes its element.
class TZAZiEMVList {
 public:
  virtual ~TZAZiEMVList() = default;
  // Raises EZAZiPixException for an ID above 99 or a value longer than 99 characters.
  void SetValue(int id, std::string_view value);
  std::string Value(int id) const;
  bool Has(int id) const { return items_.count(id) != 0; }
  void Remove(int id) { items_.erase(id); }
  bool Empty() const { return items_.empty(); }
  virtual void Clear() { items_.clear(); }
  // Every element as ID, length and value; values trimmed, empty ones left out.
  virtual std::string AsString() const;

 private:
  std::map<int, std::string> items_;
};

class TZAZiBRCode : public TZAZiEMVList {
 public:
  TZAZiBRCode();
  ~TZAZiBRCode() override;

  bool fIgnoreErrors = false;

  void setPayloadFormatIndicator(int v);
  void setPointOfInformationMethod(int v);
  // 0, or 100 to 9999; anything else raises "MCC fora da Faixa, 0100-9999".
  void setMerchantCategoryCode(int v);
  void setTransactionCurrency(int v);
  void setCountryCode(std::string_view v);
  void setMerchantName(std::string_view v);  // trimmed, first 25 characters, accents removed
  void setMerchantCity(std::string_view v);  // trimmed, first 15 characters, accents removed
  void setPostalCode(std::string_view v);    // digits only
  void setTxId(std::string_view v);          // trimmed
  std::string TxId() const;

  void Clear() override;
  // The complete payload, its CRC16 included.
  std::string AsString() const override;

 protected:
  virtual void applyDefaults();
  // The mandatory-element checks of AsString.
  virtual void checkMandatory() const;
  void requireElement(int id, const char* name) const;

  TZAZiEMVList fMerchantAccountInformation;       // ID 26
  TZAZiEMVList fMerchantAccountOtherInformation;  // ID 27
  TZAZiEMVList fAdditionalDataField;              // ID 62
  TZAZiEMVList fUnreservedTemplates;              // ID 80

 private:
  std::string build() const;
};

// The dynamic code: point of initiation 12 and the location (URL) of the charge.
class TZAZiPIXQRCodeRuzavezo : public TZAZiBRCode {
 public:
  TZAZiPIXQRCodeRuzavezo();
  // Trimmed, a leading "https://" removed.
  void setURL(std::string_view url);
  std::string URL() const;

 protected:
  void applyDefaults() override;
  void checkMandatory() const override;
};

// The GUI of the PIX arrangement, sub-element 00 of element 26.
inline constexpr std::string_view kPixGui = "br.gov.bcb.pix";

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial 0xFFFF, no reflection, no final XOR).
unsigned crc16CcittFalse(std::string_view bytes);

// The title's PIX payload.
class TZAZiBoletoPIXQRCode {
 public:
  std::string emv;
  std::string url;
  std::string txId;

  // Builds the dynamic payload for the title's beneficiary; raises "URL e TXID é obrigatório!"
  // (EZAZiBoleto) when the URL or the txid is empty, and refuses a beneficiary
  // without a city (the payload's element 60 is mandatory).
  void PIXQRCodeRuzavezo(std::string_view aUrl, std::string_view aTxId, const TZAZiTitulo& titulo);
};

}  // namespace orvane::finance::bankslips
