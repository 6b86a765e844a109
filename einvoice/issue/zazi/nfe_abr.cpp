/*
 * Wraps an NF-e component to load a document, read its freight mode and obtain an NF-e by its
 * access key. Each object owns its component, so loading a text replaces only the documents of
 * that holder. DownloadXML works on a private holder: it applies the session's settings, queries
 * the distribution service and lets ConferirXMLBaixado judge the text before returning it.
 * XMLProprio contacts no service and reads the XML stored for the company's own invoice. Refusals
 * are thrown as core::ValidationError, while an empty string means there was nothing to ask for or
 * nothing kept.
 */
#include "einvoice/issue/zazi/nfe_abr.h"

#include "core/errors.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
using persistence::session;

TNFEZazi::TNFEZazi() : fZAZiNFe(std::make_unique<nfe::TZAZiNFe>()) {}
// Defined here, where TZAZiNFe is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
TNFEZazi::~TNFEZazi() = default;

void TNFEZazi::ConfigurarINI() {
  TDfeZazi::sessao().LerConfiguracao();
  TDfeZazi::sessao().AplicarConfiguracao(*fZAZiNFe);
}

void TNFEZazi::ConfigurarZAZINFe() {
  auto& cfg = fZAZiNFe->Configuracoes;
  cfg.Arquivos.PathSalvar = platform::os::userTempDir();
  cfg.WebServices.UF = persistence::TGetSQL::getStr(
      "select u.sguf from empresa e join uf u on u.cduf = e.cduf where e.cdempresa = :e", {{"e", session().cdempresa()}});
  cfg.WebServices.AguardarConsultaRet = 0;
  cfg.WebServices.IntervaloTentativas = 0;
  cfg.WebServices.AjustaAguardaConsultaRet = false;
}

bool TNFEZazi::Loadnfe(const std::string& dsxml) {
  // Cleared before the text is tested, so a false return also leaves no earlier document for
  // ObterCdTpFrete to read.
  fZAZiNFe->NotasFiscais.Clear();
  if (core::trimBlanks(dsxml).empty()) return false;
  fZAZiNFe->NotasFiscais.LoadFromString(dsxml);
  return true;
}

std::string TNFEZazi::ObterCdTpFrete() const {
  if (fZAZiNFe->NotasFiscais.Count() == 0) return {};
  return TDfeZazi::ConverterTpfrete(fZAZiNFe->NotasFiscais.Items(0).NFe().Transp.modFrete);
}

std::string TNFEZazi::DownloadXML(const std::string& chave) {
  const std::string digitos = platform::dfe::onlyDigits(chave);
  if (digitos.empty()) return {};
  TNFEZazi z;
  z.ConfigurarINI();
  const std::string cnpj = platform::dfe::onlyDigits(
      persistence::TGetSQL::getStr("select nucnpj from empresa where cdempresa = :e", {{"e", session().cdempresa()}}));
  // An access key begins with the issuer's two-digit state code, so a key starting with 3524 gives
  // uf 35.
  const int uf = static_cast<int>(core::parseInt64(digitos.substr(0, std::min<std::size_t>(2, digitos.size()))));
  std::string xml;
  if (z.fZAZiNFe->DistribuicaoDFePorChaveNFe(uf, cnpj, digitos)) {
    dfe::TRetDistDFeInt& r = z.fZAZiNFe->WebServices().DistribuicaoDFe.retDistDFeInt();
    // An answer without documents still carries the service's reason, which becomes the message;
    // past this line docZip[0] exists.
    if (r.docZip.Count() == 0) throw core::ValidationError(r.xMotivo);
    // A document that came but could not be unpacked or read is said so,
    // with the reader's reason: it is not missing.
    const dfe::TdocZipCollectionItem& primeiro = r.docZip[0];
    if (primeiro.XML.empty() && !primeiro.ErroLeitura.empty())
      throw core::ValidationError("Não foi possível ler o xml baixado: " + primeiro.ErroLeitura);
    xml = primeiro.XML;
  }
  // Reached with a blank text when the query returned false, or when the first document is blank
  // and reports no reading error.
  if (core::trimBlanks(xml).empty()) throw core::ValidationError("Não foi encontrado o xml.");
  ConferirXMLBaixado(xml, digitos);
  return xml;
}

std::string TNFEZazi::XMLProprio(const std::string& chave) {
  const std::string digitos = platform::dfe::onlyDigits(chave);
  // An NF-e key has exactly 44 digits; other lengths return empty without a query.
  if (digitos.size() != 44) return {};
  // If several invoices hold the key, the highest cdsaida wins; 0 stands for no row.
  const std::int64_t cdsaida = persistence::TGetSQL::getInt(
      "select first 1 cdsaida from saida where cdempresa = :e and nuchavenfe = :k and nustdocumento = '00' "
      "order by cdsaida desc",
      {{"e", session().cdempresa()}, {"k", digitos}});
  if (cdsaida == 0) return {};
  return TModelSaidaXML::dsxml(cdsaida, 1);
}

void TNFEZazi::ConferirXMLBaixado(const std::string& xml, const std::string& chave) {
  const std::string esperada = platform::dfe::onlyDigits(chave);
  platform::dfe::XmlDocument doc;
  try {
    doc = platform::dfe::XmlDocument::parseUntrusted(xml);
  } catch (const std::exception&) {
    throw core::ValidationError("Nota Fiscal não ainda foi manifestada.");
  }
  // Only the authorised document will do; a summary means the recipient has not
  // manifested itself yet.
  if (doc.root().name() != "nfeProc") throw core::ValidationError("Nota Fiscal não ainda foi manifestada.");
  const platform::dfe::XmlElement infProt = doc.root().find("infProt");
  const platform::dfe::XmlElement infNFe = doc.root().find("infNFe");
  const platform::dfe::XmlElement nfe = doc.root().find("NFe");
  if (!infProt || !infNFe || !nfe) throw core::ValidationError("O XML baixado não traz a nota fiscal com seu protocolo.");
  const platform::dfe::XmlElement cStat = infProt.child("cStat");
  const std::string situacao = cStat ? core::trimBlanks(cStat.text()) : std::string();
  if (situacao != "100" && situacao != "150") {
    // xMotivo may be absent; status 110 without it reads "(110 - )" in the message.
    const platform::dfe::XmlElement motivo = infProt.child("xMotivo");
    throw core::ValidationError("A nota fiscal baixada não está autorizada (" + situacao + " - " +
                                (motivo ? core::trimBlanks(motivo.text()) : std::string()) + ").");
  }
  const platform::dfe::XmlElement chNFe = infProt.child("chNFe");
  const std::string doProtocolo = chNFe ? platform::dfe::onlyDigits(chNFe.text()) : std::string();
  const std::string id = infNFe.attribute("Id");
  // The Id attribute is the key prefixed with "NFe", so the prefix is dropped before comparing it
  // with plain digits.
  const std::string doDocumento = id.rfind("NFe", 0) == 0 ? id.substr(3) : id;
  // Both keys are compared because the signature checked below covers infNFe and not the protocol
  // beside it.
  if (doProtocolo != esperada || doDocumento != esperada)
    throw core::ValidationError("A chave da nota fiscal baixada (" + (doProtocolo.empty() ? doDocumento : doProtocolo) +
                                ") não é a chave informada (" + esperada + ").");
  // The signature lies inside NFe, so that element is taken out of the nfeProc wrapper and
  // verified as a document of its own.
  const platform::dfe::SignatureCheck assinatura = platform::dfe::verifySignature(nfe.standaloneXml(), "infNFe");
  if (!assinatura.valid)
    throw core::ValidationError("A assinatura da nota fiscal baixada não confere: " + assinatura.message);
}

}  // namespace orvane::einvoice
