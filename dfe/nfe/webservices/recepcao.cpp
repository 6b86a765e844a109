/*
 * Sends a collection of signed invoices as one enviNFe batch and reads the authority's answer. The
 * batch's own version, taken in PrepararServico, decides endpoint, header and wsdl names;
 * DefinirURL must come before DefinirServicoEAction and DefinirDadosMsg, which use the Layout and
 * VersaoServico it settles. An asynchronous answer ends with a receipt in Recibo. A synchronous
 * one goes through lerSincrono, which finds the invoice of the protocol, checks its digest and
 * only then changes and saves it.
 */
#include "dfe/nfe/webservices/recepcao.h"

#include "core/text.h"
#include "dfe/common/messages.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/messages/conssit.h"
#include "dfe/nfe/webservices/protocolo.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {
// Inclusive limits: 50 NF-e pass and 51 are refused. kMaxDados is in bytes (500 * 1024) and is
// compared with the finished message.
constexpr std::size_t kMaxNFe = 50;
constexpr std::size_t kMaxNFCe = 1;
constexpr std::size_t kMaxDados = 512000;

// Every occurrence of `from`, in any letter case, replaced by `to`.
std::string replaceIgnoringCase(std::string text, const std::string& from, const std::string& to) {
  // Matches are found in the lowered copy and cut from the original, so both must keep the same
  // length. An empty `from` must not be passed, as `pos` would never advance. With "<retEnviNFe>"
  // the match is at 1, `pos` becomes 11 and the final ">" is added by the return.
  std::string lower = core::lowerAscii(text), key = core::lowerAscii(from);
  std::string out;
  std::size_t pos = 0;
  for (std::size_t p = lower.find(key); p != std::string::npos; p = lower.find(key, pos)) {
    out += text.substr(pos, p - pos) + to;
    pos = p + key.size();
  }
  return out + text.substr(pos);
}
}  // namespace

TNFeRecepcao::TNFeRecepcao(TZAZiNFe& owner, TNotasFiscais& notas) : TNFeWebService(owner), notas_(notas) { Clear(); }
TNFeRecepcao::~TNFeRecepcao() = default;

// The refusal is returned as text, not raised, so a caller can ask before sending. Any model other
// than NFC-e falls under the NF-e limit.
std::string TNFeRecepcao::ExcessoDeNotas(TpcnModeloDF modelo, std::size_t n) {
  if (modelo == TpcnModeloDF::moNFCe && n > kMaxNFCe)
    return "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: " + std::to_string(n);
  if (modelo != TpcnModeloDF::moNFCe && n > kMaxNFe)
    return "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " + std::to_string(n);
  return {};
}

// Lote, Sincrono and Zipado are the caller's choices and keep their values. ArqResp must be set
// again here because PrefixoArquivo changes it.
void TNFeRecepcao::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stNFeRecepcao;
  Layout = TLayOut::LayNfeRecepcao;
  ArqEnv = "env-lot";
  ArqResp = "rec";
  versao.clear();
  TMed = 0;
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  Recibo.clear();
  dhRecbto = {};
  Protocolo.clear();
  chave_.clear();
  TpAmb = Cfg().WebServices.Ambiente;
  cUF = Cfg().WebServices.UFCodigo();
}

void TNFeRecepcao::PrepararServico() {
  TpcnModeloDF modelo = Cfg().Geral.ModeloDF();
  if (modelo == TpcnModeloDF::moNFCe) Sincrono = true;
  // Checked before the base class saves settings and changes the component's status, so a refused
  // batch has nothing to restore.
  if (std::string excesso = ExcessoDeNotas(modelo, notas_.Count()); !excesso.empty()) LevantarErro(excesso);
  versaoDF_ = VersaoDoLote(notas_);
  TNFeWebService::PrepararServico();
  // The base class has just decided the header by the configured version; the batch's version
  // decides here instead. A 3.10 batch under a 4.00 configuration gets back the header that was
  // cleared.
  HeaderElement = versaoDF_ < TpcnVersaoDF::ve400 ? HeaderSalvo() : std::string();
}

void TNFeRecepcao::DefinirURL() {
  LerServicoDoLote(notas_, versaoDF_, TLayOut::LayNfeAutorizacao, TLayOut::LayNfeRecepcao);
  TpAmb = TpAmb_;
  // The state becomes that of the first invoice, which may differ from the configured one set by
  // Clear.
  cUF = cUFLote_;
}

void TNFeRecepcao::DefinirServicoEAction() {
  bool v400 = versaoDF_ == TpcnVersaoDF::ve400;
  // Layout was chosen in DefinirURL between the older reception service and the authorisation
  // service, so it is tested before the version.
  if (Layout == TLayOut::LayNfeRecepcao) {
    Servico = UrlBaseWsdl() + "NfeRecepcao2";
    SoapAction = Servico;
  } else if (!v400) {
    Servico = UrlBaseWsdl() + "NfeAutorizacao";
    SoapAction = Servico;
  } else {
    DefinirServicoPadrao("NFeAutorizacao4", "nfeAutorizacaoLote");
  }
  if (Zipado) {
    // The suffix goes on whatever action was set above: the action ending in "NfeAutorizacao" ends
    // in "NfeAutorizacaoLoteZip", while in 4.00 "nfeAutorizacaoLote" becomes
    // "nfeAutorizacaoLoteZIP".
    SoapAction += v400 ? "ZIP" : "LoteZip";
    BodyElement = "nfeDadosMsgZip";
  } else {
    BodyElement = "nfeDadosMsg";
  }
}

void TNFeRecepcao::DefinirDadosMsg() {
  std::string indSinc;
  if (Layout == TLayOut::LayNfeAutorizacao || Cfg().Geral.ModeloDF() == TpcnModeloDF::moNFCe ||
      versaoDF_ >= TpcnVersaoDF::ve310)
    indSinc = std::string("<indSinc>") + (Sincrono ? "1" : "0") + "</indSinc>";
  std::string documentos;
  for (std::size_t i = 0; i < notas_.Count(); ++i) {
    const std::string& xml = notas_.Items(i).XMLAssinado();
    // Only the NFe element is taken, without an XML declaration or an enclosing nfeProc. Its text
    // is copied unchanged because the signature covers it; the 6 is the length of "</NFe>".
    std::size_t a = xml.find("<NFe");
    std::size_t b = a == std::string::npos ? std::string::npos : xml.find("</NFe>", a);
    if (b == std::string::npos) LevantarErro("NF-e " + std::to_string(i + 1) + " do lote sem o elemento NFe assinado.");
    documentos += xml.substr(a, b + 6 - a);
  }
  DadosMsg = "<enviNFe xmlns=\"" + TZAZiNFe::GetNameSpaceURI() + "\" versao=\"" + VersaoServico + "\"><idLote>" +
             pd::escapeXml(core::trimControl(Lote)) + "</idLote>" + indSinc + documentos + "</enviNFe>";
  if (Zipado)
    DadosMsg = pd::base64Encode(pd::gzipCompress("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + DadosMsg));
  // Measured after compression and base64 when Zipado is on, so a batch too large as plain text
  // may still go zipped. A message of 600000 bytes is reported as 585 Kbytes.
  if (DadosMsg.size() > kMaxDados)
    LevantarErro("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
                 std::to_string(DadosMsg.size() / 1024) + " Kbytes");
  // A receipt left by an earlier send would otherwise name this batch's files in PrefixoArquivo.
  Recibo.clear();
}

// Besides giving the prefix, this sets ArqResp for a synchronous batch: "pro-rec" once there is a
// receipt, "pro-lot" while the batch number names the file.
std::string TNFeRecepcao::PrefixoArquivo() {
  if (!Sincrono) return core::trimControl(Lote);
  // The receipt comes from the answer: only its digits name a file.
  if (std::string recibo = pd::onlyDigits(Recibo); !recibo.empty()) {
    ArqResp = "pro-rec";
    return recibo;
  }
  ArqResp = "pro-lot";
  return core::trimControl(Lote);
}

bool TNFeRecepcao::TratarResposta() {
  LerResultado({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
  ExigirResposta();
  // An NF-e batch below 3.10 is read as asynchronous even with Sincrono on. There, success means
  // that the batch was received (103); no invoice is changed yet.
  if (!Sincrono || (Cfg().Geral.ModeloDF() == TpcnModeloDF::moNFe && versaoDF_ < TpcnVersaoDF::ve310)) {
    TretEnvDFe r;
    r.XmlRetorno = RetWS;
    // A receipt answer read in part could hand on a batch "received" without its receipt.
    if (!r.LerXml()) throw EZAZiDFeException("Não foi possível ler a resposta do lote (retEnviNFe): " + r.Erro);
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    dhRecbto = r.infRec.dhRecbto;
    TMed = r.infRec.tMed;
    cUF = r.cUF;
    Msg = xMotivo;
    Recibo = core::trimControl(r.infRec.nRec);
    return cStat == 103;
  }
  return lerSincrono();
}

bool TNFeRecepcao::lerSincrono() {
  // The batch answer is renamed to a situation answer so that one reader, TRetConsSitNFe, serves
  // both. RetWS itself stays as received, because the receipt may have to be read from it below.
  std::string text = RetWS;
  if (core::lowerAscii(text).find("retenvinfe") != std::string::npos)
    text = replaceIgnoringCase(text, "retEnviNFe", "retConsSitNFe");
  else if (core::lowerAscii(text).find("retconsrecinfe") != std::string::npos)
    text = replaceIgnoringCase(text, "retConsReciNFe", "retConsSitNFe");
  TRetConsSitNFe r(VersaoServico);
  r.XmlRetorno = text;
  // Half an answer could turn an authorised invoice into a rejected one, or record it
  // without all of its protocol: nothing of it is taken.
  if (!r.LerXml()) throw EZAZiDFeException("Não foi possível ler a resposta do lote (retEnviNFe): " + r.Erro);
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  dhRecbto = r.dhRecbto;
  cUF = r.cUF;
  Recibo = core::trimControl(r.nRec);
  if (Recibo.empty()) {
    // The authority may take a synchronous batch for later: its receipt is in infRec.
    TretEnvDFe e;
    e.XmlRetorno = RetWS;
    if (e.LerXml()) Recibo = core::trimControl(e.infRec.nRec);
  }
  const TProcDFe& p = r.protNFe;
  // The protocol's verdict on the invoice wins over the batch's: batch 104 with protocol 100 gives
  // 100, while a batch refused without a protocol keeps its own code.
  cStat = p.cStat > 0 ? p.cStat : r.cStat;
  xMotivo = !p.xMotivo.empty() ? p.xMotivo : r.xMotivo;
  Msg = xMotivo;
  chave_ = p.chDFe;
  // Tests the two codes as read, since the field cStat may already hold the protocol's. A
  // rejection ends here with cStat and Msg filled and the invoice untouched.
  if (r.cStat != 104 || !TZAZiNFe::CstatProcessado(p.cStat)) return false;
  Protocolo = p.nProt;

  // An authorisation must be of a document of this batch.
  NotaFiscal* nota = NotaDaChave(notas_, p.chDFe);
  if (!nota)
    throw EZAZiNFeException("O protocolo " + p.nProt + " autoriza a chave " + p.chDFe +
                            ", que não é de nenhuma NF-e do lote.");
  // The order matters: a digest mismatch raises before the invoice is changed, and saving comes
  // last because it writes the nfeProc built just before it.
  ConferirDigest(nfe_, *nota, p.digVal);
  ProtocoloNFe prot{p.tpAmb, r.verAplic, p.chDFe, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo, p.cMsg, p.xMsg,
                    r.XMLprotNFe};
  prot.tpAmb = r.tpAmb;
  CopiarProtocolo(*nota, prot);
  GerarNFeProc(nfe_, *nota, r.XMLprotNFe, VersaoServico);
  SalvarNFeProcessada(nfe_, *nota);
  return true;
}

std::string TNFeRecepcao::TextoDeLog() {
  // The synchronous log names the invoice's key; the asynchronous one gives the receipt and
  // average time, which are what the later query needs.
  if (Sincrono)
    return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
           " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
           CUFtoUF(cUF) + " \r\ndhRecbto: " + DataHoraLog(dhRecbto) + " \r\nchNFe: " + chave_ + " \r\n";
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " +
         CUFtoUF(cUF) + " \r\nRecibo: " + Recibo + " \r\nRecebimento: " + DataHoraLog(dhRecbto) +
         " \r\nTempo Médio: " + std::to_string(TMed) + " \r\n";
}

}  // namespace orvane::dfe::nfe
