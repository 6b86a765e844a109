#pragma once
// The base of the document writers: the document being built, the alert list and the
// field routines every group applies (one element rule for every value, its formats,
// its omission rule and its alert texts).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe {

// The options every writer reads; a family's options add their own.
struct ZERUdOveRuzizeOptions {
  char DecimalChar = '.';
  bool SomenteValidar = false;
  bool RetirarEspacos = true;
  bool RetirarAcentos = true;
  bool IdentarXML = false;
  bool SuprimirDecimais = false;
  // A decimal value with more places than its kind writes is reported (it is still
  // written rounded to the kind's places).
  bool AlertarCasasDecimais = false;
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  std::string QuebraLinha = ";";
  bool AjustarTagNro = false;
  bool NormatizarMunicipios = false;
  TZAZiTagAssinatura GerarTagAssinatura = TZAZiTagAssinatura::taSomenteSeAssinada;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;
};

// A simple value handed to the field routine.
struct Val {
  enum Kind { Str, Int, Dbl, Cur, Dt } kind;
  std::string_view s;
  std::int64_t i = 0;
  double d = 0;
  core::Currency c;
  core::DateTime t;
  Val(std::string_view v) : kind(Str), s(v) {}
  Val(const std::string& v) : kind(Str), s(v) {}
  Val(const char* v) : kind(Str), s(v) {}
  Val(int v) : kind(Int), i(v) {}
  Val(std::int64_t v) : kind(Int), i(v) {}
  Val(double v) : kind(Dbl), d(v) {}
  Val(core::Currency v) : kind(Cur), c(v) {}
  Val(core::DateTime v) : kind(Dt), t(v) {}
};

class ZERUdOveRuzize {
 public:
  using XmlElement = platform::dfe::XmlElement;
  using K = TZAZiTipoCampo;

  ZERUdOveRuzize() = default;
  virtual ~ZERUdOveRuzize() = default;
  ZERUdOveRuzize(const ZERUdOveRuzize&) = delete;
  ZERUdOveRuzize& operator=(const ZERUdOveRuzize&) = delete;

  platform::dfe::XmlDocument& Document() { return document_; }
  const platform::dfe::XmlDocument& Document() const { return document_; }
  const std::vector<std::string>& ListaDeAlertas() const { return alerts_; }
  // The alerts, one a line.
  std::string Alertas() const;

  // ---- field routines ----
  // Adds the element of one value to `parent` (or only checks it with SomenteValidar);
  // returns the element, or no element when nothing was written.
  XmlElement campo(XmlElement parent, K kind, std::string_view id, std::string_view tag, int min, int max, int occ,
                   const Val& value, std::string_view desc = {}, bool processText = true, std::string_view attr = {});
  // CNPJ (14) or CPF (11) by the number of characters; a missing one is reported.
  void cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf, std::string_view value, int occ,
               bool zeroFill);
  // A CNPJ of the country 1058; an empty element for another country.
  void cnpj(XmlElement parent, std::string_view id, std::string_view value, bool required, int cPais);
  // One alert line in the form of FormatoAlerta; nothing when the message is
  // blank. %GRUPO% names the element the last field was written in (the group
  // the alert is about: "emit", "infBanc"...).
  void alerta(std::string_view id, std::string_view tag, std::string_view desc, std::string_view msg);
  // The alert of a repeated group over its limit.
  void limite(std::string_view id, std::string_view tag, std::string_view desc, std::size_t count, std::size_t max);
  void limite(std::string_view id, std::string_view tag, std::string_view desc, std::size_t count, std::size_t max,
              std::string_view maxText);
  // A text cleaned as the options say (accents, runs of blanks, line breaks).
  std::string processText(std::string_view text) const;
  void clearAlerts() { alerts_.clear(); }

 protected:
  // The options the field routines read; a family's writer hands its own.
  void usarOpcoes(const ZERUdOveRuzizeOptions* o) { opcoes_ = o; }

  platform::dfe::XmlDocument document_;
  std::vector<std::string> alerts_;

 private:
  const ZERUdOveRuzizeOptions* opcoes_ = nullptr;
  std::string grupoAlerta_;
};

// The values of an enveloped xmldsig block; each family keeps them in its own record.
struct AssinaturaXml {
  std::string_view uri, digest, valor, certificado;
};
template <class Signature>
AssinaturaXml assinaturaDe(const Signature& s) {
  return {s.URI, s.DigestValue, s.SignatureValue, s.X509Certificate};
}
// Whether the signature block is written, as the option says, from what the document holds.
bool escreverAssinatura(TZAZiTagAssinatura opcao, const AssinaturaXml& a);
// The block under `parent`: canonical XML 1.0, RSA-SHA1, the enveloped transform.
void blocoAssinatura(platform::dfe::XmlElement parent, const AssinaturaXml& a);

// The digits of a text.
std::string digitsOf(std::string_view s);
// A number with `places` decimals and a point ("4.00"), rounded half away from zero.
std::string decimalFixo(double v, int places);

}  // namespace orvane::dfe
