#include "dfe/cte/component.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <system_error>

#include "core/text.h"
#include "dfe/cte/dactereport.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/certificate_source.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

namespace {

constexpr const char* kCTeNamespace = "http://www.portalfiscal.inf.br/cte";

}  // namespace

TZAZiCTe::TZAZiCTe() : Conhecimentos(*this) { RegistrarCTe(); }
TZAZiCTe::~TZAZiCTe() { SetDACTE(nullptr); }

std::string TZAZiCTe::GetNameSpaceURI() { return kCTeNamespace; }

// ---------------- certificate ----------------

void TZAZiCTe::SetCertificado(std::shared_ptr<const pd::Certificate> certificate) {
  certificate_ = std::move(certificate);
  signer_.reset();
}

std::function<std::string()> TZAZiCTe::senhaCertificado() const {
  return [this] { return Segredo(Configuracoes.Certificados.Senha, "a senha do certificado"); };
}

std::shared_ptr<const pd::Certificate> TZAZiCTe::Certificado() {
  if (!certificate_) {
    try {
      certificate_ = CertificadoDasFontes(senhaCertificado());
    } catch (const EZAZiDFeException& e) {
      throw EZAZiCTeException(e.what());
    }
  }
  return certificate_;
}

bool TZAZiCTe::TemCertificado() const {
  const TCertificadosConf& c = Configuracoes.Certificados;
  return certificate_ || !c.ArquivoPFX.empty() || !c.DadosPFX.empty() || !c.NumeroSerie.empty();
}

const pd::XmlSigner& TZAZiCTe::Assinador() {
  if (signer_) return *signer_;
  auto certificate = Certificado();
  try {
    signer_ = std::make_unique<pd::XmlSigner>(certificate);
  } catch (const pd::DfeError& e) {
    throw EZAZiCTeException(e.what());
  }
  return *signer_;
}

std::string TZAZiCTe::Segredo(const std::string& referencia, const std::string& oQue) const {
  try {
    return pd::resolveSecret(Configuracoes.Segredos, referencia, oQue);
  } catch (const pd::DfeError& e) {
    throw EZAZiCTeException(e.what());
  }
}

void TZAZiCTe::SetStatus(TStatusZAZiCTe status) {
  if (status == status_) return;
  status_ = status;
  if (OnStatusChange) OnStatusChange();
}

// ---------------- printing and mail ----------------

void TZAZiCTe::SetDACTE(TZAZiDFeDACTeReport* dacte) {
  if (dacte == dacte_) return;
  TZAZiDFeDACTeReport* anterior = dacte_;
  if (dacte && dacte->zaziCTe_) dacte->zaziCTe_->SetDACTE(nullptr);
  dacte_ = dacte;
  if (anterior && anterior->zaziCTe_ == this) anterior->zaziCTe_ = nullptr;
  if (dacte) dacte->zaziCTe_ = this;
}

TZAZiDFeDACTeReport& TZAZiCTe::DACTEOuErro() const {
  if (!dacte_) throw EZAZiCTeException("Componente DACTE não associado.");
  return *dacte_;
}

void TZAZiCTe::ImprimirEvento() { DACTEOuErro().ImprimirEVENTO(nullptr); }
void TZAZiCTe::ImprimirEventoPDF() { DACTEOuErro().ImprimirEVENTOPDF(nullptr); }
void TZAZiCTe::ImprimirInutilizacao() { DACTEOuErro().ImprimirINUTILIZACAO(nullptr); }
void TZAZiCTe::ImprimirInutilizacaoPDF() { DACTEOuErro().ImprimirINUTILIZACAOPDF(nullptr); }

bool TZAZiCTe::GravarStream(std::ostream& saida) {
  if (EventoCTe.XmlEnvio.empty()) EventoCTe.GerarXml();
  saida << EventoCTe.XmlEnvio;
  return true;
}

void TZAZiCTe::EnviarEmail(const TMensagemDFe& mensagem) {
  if (!MAIL) throw EZAZiCTeException("Componente ZAZiMail não associado");
  SetStatus(TStatusZAZiCTe::stCTeEmail);
  try {
    MAIL->Enviar(mensagem);
  } catch (...) {
    SetStatus(TStatusZAZiCTe::stCTeIdle);
    throw;
  }
  SetStatus(TStatusZAZiCTe::stCTeIdle);
}

void TZAZiCTe::EnviarEmailEvento(const std::string& para, const std::string& assunto,
                                 const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                                 const std::vector<std::string>& anexos, const std::vector<std::string>& replyTo) {
  TMensagemDFe m;
  m.Para = para;
  m.Assunto = assunto;
  m.Mensagem = mensagem;
  m.CC = cc;
  m.ReplyTo = replyTo;
  m.Anexos = anexos;
  std::ostringstream xml;
  GravarStream(xml);
  m.Documento = xml.str();
  TZAZiDFeDACTeReport& d = DACTEOuErro();
  d.ImprimirEVENTOPDF(nullptr);
  m.Anexos.push_back(d.ArquivoPDF());
  std::string id = EventoCTe.Evento.Count() > 0 ? pd::onlyDigits(EventoCTe.Evento[0].InfEvento.Id) : std::string();
  m.NomeDocumento = id + "-procEventoCTe.xml";
  EnviarEmail(m);
}

// ---------------- schemas ----------------

TSchemaCTe TZAZiCTe::IdentificaSchema(const std::string& xml) const {
  TSchemaCTe padrao;
  switch (Configuracoes.Geral.ModeloDF()) {
    case TModeloCTe::moGTVe: padrao = TSchemaCTe::schGTVe; break;
    case TModeloCTe::moCTeOS: padrao = TSchemaCTe::schCTeOS; break;
    case TModeloCTe::moCTeSimp: padrao = TSchemaCTe::schCTeSimp; break;
    default: padrao = TSchemaCTe::schCTe;
  }
  if (xml.find("<infCte") != std::string::npos) return padrao;
  if (xml.find("<infInut") != std::string::npos) return TSchemaCTe::schInutCTe;
  if (xml.find("<infEvento") == std::string::npos) return TSchemaCTe::schErro;
  bool ok = false;
  TZAZiTipoEvento t = StrToTpEventoCTe(ok, core::trimControl(pd::textBetween(xml, "<tpEvento>", "</tpEvento>")));
  using E = TZAZiTipoEvento;
  switch (t) {
    case E::teCCe: case E::teCancelamento: case E::teEPEC: case E::teMultiModal: case E::tePrestDesacordo:
    case E::teGTV: case E::teComprEntrega: case E::teCancComprEntrega: case E::teCancPrestDesacordo:
      return ok ? TSchemaCTe::schEventoCTe : TSchemaCTe::schErro;
    default: return TSchemaCTe::schErro;
  }
}

TSchemaCTe TZAZiCTe::IdentificaSchemaModal(const std::string& xml) {
  std::string m = core::trimControl(pd::textBetween(xml, "<infModal", "</infModal>"));
  static const std::pair<const char*, TSchemaCTe> kModais[] = {
      {"<rodo>", TSchemaCTe::schcteModalRodoviario},   {"<rodoOS>", TSchemaCTe::schcteModalRodoviarioOS},
      {"<aereo>", TSchemaCTe::schcteModalAereo},       {"<aquav>", TSchemaCTe::schcteModalAquaviario},
      {"<duto>", TSchemaCTe::schcteModalDutoviario},   {"<ferrov>", TSchemaCTe::schcteModalFerroviario},
      {"<multimodal>", TSchemaCTe::schcteMultiModal}};
  for (const auto& [tag, s] : kModais)
    if (m.find(tag) != std::string::npos) return s;
  return TSchemaCTe::schErro;
}

std::filesystem::path TZAZiCTe::PastaSchemas() const {
  return Configuracoes.Arquivos.PathSchemas.empty() ? defaultSchemaFolder() : Configuracoes.Arquivos.PathSchemas;
}

std::filesystem::path TZAZiCTe::GerarNomeArqSchema(TLayOutCTe layout, double versaoServico) {
  std::string name = SchemaCTeToStr(LayOutCTeToSchema(layout));
  if (name.empty() || name == "Erro") return {};
  std::filesystem::path folder = PastaSchemas();
  if (folder != schemaFolderListed_ || schemaFiles_.empty()) {
    schemaFiles_.clear();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
      if (e.is_regular_file() && core::lowerAscii(e.path().extension().string()) == ".xsd")
        schemaFiles_.push_back(e.path());
    if (schemaFiles_.empty())
      throw EZAZiCTeException("Nenhum arquivo de Schema encontrado na pasta: \n" + folder.string());
    schemaFolderListed_ = folder;
  }
  std::string prefix = core::lowerAscii(name) + "_v";
  std::string wanted = prefix + decimalFixo(versaoServico, 2) + ".xsd";
  std::filesystem::path best;
  double bestVersion = 0;
  for (const auto& f : schemaFiles_) {
    std::string fn = core::lowerAscii(f.filename().string());
    if (fn == wanted) return f;
    if (fn.rfind(prefix, 0) != 0 || fn.size() < prefix.size() + 4) continue;
    double v = 0;
    try {
      v = core::parseDouble(fn.substr(prefix.size(), fn.size() - prefix.size() - 4));
    } catch (const std::exception&) {
      continue;
    }
    if (v > 0 && v <= versaoServico + 1e-9 && v > bestVersion) {
      bestVersion = v;
      best = f;
    }
  }
  return best;
}

std::filesystem::path TZAZiCTe::GerarNomeArqSchemaModal(const std::string& xml, double versaoServico) const {
  if (versaoServico == 0) return {};
  return PastaSchemas() / (SchemaCTeToStr(IdentificaSchemaModal(xml)) + "_v" + decimalFixo(versaoServico, 2) + ".xsd");
}

std::filesystem::path TZAZiCTe::GerarNomeArqSchemaEvento(TSchemaCTe schema, double versaoServico) const {
  if (versaoServico == 0) return {};
  return PastaSchemas() / (SchemaCTeToStr(schema) + "_v" + decimalFixo(versaoServico, 2) + ".xsd");
}

std::shared_ptr<const pd::XmlSchema> TZAZiCTe::Schema(const std::filesystem::path& file) {
  try {
    return pd::XmlSchema::load(file);
  } catch (const pd::DfeError& e) {
    throw EZAZiCTeException(e.what());
  }
}

// ---------------- QR code and contingency key ----------------

std::string TZAZiCTe::GetURLQRCode(const TCTe& cte) {
  std::string uf = CUFtoUF(cte.ide.cUF);
  TModeloCTe modelo = cte.ide.modelo == 64 ? TModeloCTe::moGTVe : cte.ide.modelo == 67 ? TModeloCTe::moCTeOS
                                                                                       : TModeloCTe::moCTe;
  ServiceAddress a = ServicoDaTabela(modelo, uf, cte.ide.tpAmb, TLayOutCTe::LayCTeURLQRCode, 99);
  if (a.url.empty())
    throw EZAZiCTeException("Endereço do QR-Code do CT-e não encontrado na tabela de serviços para UF " + uf +
                            ": informe-o no arquivo de serviços das configurações.");
  std::string key = pd::onlyDigits(cte.infCTe.Id);
  std::string url = a.url + (a.url.find('?') == std::string::npos ? "?" : "&") + "chCTe=" + key +
                    "&tpAmb=" + tpAmbToStr(cte.ide.tpAmb);
  if (cte.ide.tpEmis == TZAZiTipoEmissao::teDPEC || cte.ide.tpEmis == TZAZiTipoEmissao::teFSDA)
    url += "&sign=" + pd::base64Encode(Assinador().certificate().signSha1(key));
  return url;
}

std::string TZAZiCTe::GetURLConsulta(int cUF, TZAZiTipoAmbiente ambiente) {
  return ServicoDaTabela(TModeloCTe::moCTe, CUFtoUF(cUF), ambiente, TLayOutCTe::LayURLConsultaCTe, 99).url;
}

std::string TZAZiCTe::GerarChaveContingencia(const TCTe& cte) const {
  // The service taker and its address.
  std::string doc, uf;
  int cMun = 0;
  bool known = true;
  if (cte.ide.modelo == 67) {
    doc = cte.toma.CNPJCPF;
    uf = cte.toma.enderToma.UF;
    cMun = cte.toma.enderToma.cMun;
  } else if (!cte.ide.toma4.CNPJCPF.empty()) {
    doc = cte.ide.toma4.CNPJCPF;
    uf = cte.ide.toma4.enderToma.UF;
    cMun = cte.ide.toma4.enderToma.cMun;
  } else {
    switch (cte.ide.toma03.Toma) {
      case TpcteTomador::tmRemetente: doc = cte.rem.CNPJCPF; uf = cte.rem.enderReme.UF; cMun = cte.rem.enderReme.cMun; break;
      case TpcteTomador::tmExpedidor: doc = cte.exped.CNPJCPF; uf = cte.exped.enderExped.UF; cMun = cte.exped.enderExped.cMun; break;
      case TpcteTomador::tmRecebedor: doc = cte.receb.CNPJCPF; uf = cte.receb.enderReceb.UF; cMun = cte.receb.enderReceb.cMun; break;
      case TpcteTomador::tmDestinatario: doc = cte.dest.CNPJCPF; uf = cte.dest.enderDest.UF; cMun = cte.dest.enderDest.cMun; break;
      default: known = false;
    }
  }
  std::string k;
  bool abroad = known && uf == "EX";
  if (known) {
    if (abroad) {
      k = "99";
    } else {
      std::string m = std::to_string(cMun);
      k = m.size() >= 2 ? m.substr(0, 2) : std::string(2 - m.size(), '0') + m;
    }
  }
  using TE = TZAZiTipoEmissao;
  k += cte.ide.tpEmis == TE::teContingencia || cte.ide.tpEmis == TE::teDPEC ? "2"
       : cte.ide.tpEmis == TE::teFSDA                                        ? "5"
                                                                             : "0";
  if (known) {
    if (abroad) {
      k += std::string(14, '0');
    } else {
      std::string d = pd::onlyDigits(doc);
      if (d.size() > 14) d = d.substr(0, 14);
      k += std::string(14 - d.size(), '0') + d;
    }
  }
  std::string value = pd::onlyDigits(decimalFixo(cte.vPrest.vTPrest.toDouble(), 2));
  k += std::string(value.size() < 14 ? 14 - value.size() : 0, '0') + value;
  k += cte.imp.ICMS.ICMS00.vICMS.isZero() ? "2" : "1";
  k += cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF.isZero() ? "2" : "1";
  int day = cte.ide.dhEmi.civil().day;
  k += (day < 10 ? "0" : "") + std::to_string(day);
  // The check digit needs all 35 digits: a key with fewer (a taker without a
  // document, a document with letters) has no digit that checks it.
  std::string digits = pd::onlyDigits(k);
  if (digits.size() != 35 || digits != k)
    throw EZAZiCTeException("Chave de contingência inválida: são necessários 35 dígitos antes do dígito verificador.");
  static constexpr std::string_view weights = "43298765432987654329876543298765432";
  int sum = 0;
  for (std::size_t i = 0; i < 35; ++i) sum += (digits[i] - '0') * (weights[i] - '0');
  int rest = sum % 11;
  return k + std::to_string(rest < 2 ? 0 : 11 - rest);
}

}  // namespace orvane::dfe::cte
