/*
 * Asks the authority what became of a batch, by its receipt, and reads the retConsReciNFe answer.
 * ReceiptQuery builds the request and fills the fields through lerResposta; its two descendants
 * differ in what they do next. TNFeRetRecepcao repeats the query while the batch is in processing,
 * then applies the protocols to the invoices and saves the processed ones. TNFeRecibo asks once
 * and leaves the invoices alone. Both keep the answer in retorno_, which is never null once
 * constructed.
 */
#include "dfe/nfe/webservices/retrecepcao.h"

#include <algorithm>

#include "core/text.h"
#include "dfe/common/messages.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/protocolo.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

// The answer object must exist before any descendant's constructor runs, because
// TNFeRetRecepcao::Clear walks its protocols.
ReceiptQuery::ReceiptQuery(TZAZiNFe& owner, TNotasFiscais& notas)
    : TNFeWebService(owner), notas_(notas), retorno_(std::make_unique<TRetConsReciDFe>("NFe")) {}
ReceiptQuery::~ReceiptQuery() = default;

// Recibo is the caller's input and is kept. The stored answer is replaced by an empty one, so its
// protocols can no longer be reached afterwards.
void ReceiptQuery::limpar() {
  TNFeWebService::Clear();
  ArqEnv = "ped-rec";
  ArqResp = "pro-rec";
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  cMsg = 0;
  xMsg.clear();
  TpAmb = Cfg().WebServices.Ambiente;
  cUF = Cfg().WebServices.UFCodigo();
  retorno_ = std::make_unique<TRetConsReciDFe>("NFe");
}

void ReceiptQuery::PrepararServico() {
  versaoDF_ = VersaoDoLote(notas_);
  TNFeWebService::PrepararServico();
  // Overrides the base class's choice, made by the configured version, with that of the batch
  // being queried.
  HeaderElement = versaoDF_ < TpcnVersaoDF::ve400 ? HeaderSalvo() : std::string();
}

void ReceiptQuery::DefinirURL() {
  // Uses the same rule as the sending, with the matching pair of layouts, so a receipt is asked of
  // the same kind of service that issued it.
  LerServicoDoLote(notas_, versaoDF_, TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeRetRecepcao);
  TpAmb = TpAmb_;
}

void ReceiptQuery::DefinirServicoEAction() {
  if (Layout == TLayOut::LayNfeRetRecepcao) {
    Servico = UrlBaseWsdl() + "NfeRetRecepcao2";
    SoapAction = Servico;
  } else if (versaoDF_ != TpcnVersaoDF::ve400) {
    Servico = UrlBaseWsdl() + "NfeRetAutorizacao";
    SoapAction = Servico;
  } else {
    DefinirServicoPadrao("NFeRetAutorizacao4", "nfeRetAutorizacaoLote");
  }
}

void ReceiptQuery::DefinirDadosMsg() {
  TConsReciDFe m(VersaoServico, "NFe", "xmlns=\"" + TZAZiNFe::GetNameSpaceURI() + "\"");
  // The environment is the one DefinirURL put in TpAmb, so the URL must be settled before the
  // message is built.
  m.tpAmb = TpAmb;
  m.nRec = core::trimControl(Recibo);
  m.GerarXML();
  DadosMsg = m.Xml();
}

void ReceiptQuery::lerResposta() {
  LerResultado({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
  ExigirResposta();
  // A new reader for each answer: repeated queries of the same receipt must not add up their
  // protocols.
  retorno_ = std::make_unique<TRetConsReciDFe>("NFe");
  retorno_->Leitor.Arquivo = RetWS;
  // A batch answer read only in part would apply some protocols and lose others.
  if (!retorno_->LerXML()) {
    const std::string erro = retorno_->Erro;
    // The half-read answer is dropped before raising, so neither NFeRetorno nor a later Clear
    // works on some of its protocols. The text of the error is copied first because it belongs to
    // the object being replaced.
    retorno_ = std::make_unique<TRetConsReciDFe>("NFe");
    throw EZAZiDFeException("Não foi possível ler a resposta do recibo (retConsReciNFe): " + erro);
  }
  versao = retorno_->versao;
  TpAmb = retorno_->tpAmb;
  verAplic = retorno_->verAplic;
  cStat = retorno_->cStat;
  cUF = retorno_->cUF;
  xMotivo = retorno_->xMotivo;
  cMsg = retorno_->cMsg;
  xMsg = retorno_->xMsg;
  Msg = xMotivo;
}

// ---------------- TNFeRetRecepcao ----------------

TNFeRetRecepcao::TNFeRetRecepcao(TZAZiNFe& owner, TNotasFiscais& notas) : ReceiptQuery(owner, notas) { Clear(); }

// This must run before limpar, which discards the list of protocols that tells which invoices to
// reset. Keys that match no invoice are passed over.
void TNFeRetRecepcao::Clear() {
  // The protocols of the last answer leave the invoices they were applied to.
  for (const auto& p : retorno_->ProtDFe)
    if (NotaFiscal* n = NotaDaChave(notas_, p.chDFe)) {
      TProcNFe& d = n->NFe().procNFe;
      d.verAplic.clear();
      d.chNFe.clear();
      d.dhRecbto = {};
      d.nProt.clear();
      d.digVal.clear();
      d.xMotivo.clear();
      d.xMsg.clear();
      d.cStat = 0;
      d.cMsg = 0;
    }
  limpar();
  Status = TStatusZAZiNFe::stNFeRetRecepcao;
  Layout = TLayOut::LayNfeRetRecepcao;
}

bool TNFeRetRecepcao::Executar() {
  const TWebServicesConf& w = Cfg().WebServices;
  nfe_.SetStatus(TStatusZAZiNFe::stNFeRetRecepcao);
  try {
    nfe_.Relogio.aguardar(w.AguardarConsultaRet);
    bool emProcessamento = TNFeWebService::Executar();
    // The first query stands outside the count: with Tentativas at 5, up to 6 queries are made.
    // With 0 there is no repetition.
    for (int repeticoes = 0; emProcessamento && repeticoes < w.Tentativas; ++repeticoes) {
      // The floor keeps a small or zero setting from flooding the service: 300 waits 1000 ms, 5000
      // waits 5000 ms.
      nfe_.Relogio.aguardar(std::max(w.IntervaloTentativas, 1000));
      emProcessamento = TNFeWebService::Executar();
    }
  } catch (...) {
    // The status is set to idle here too, since EncerrarServico deliberately leaves it alone
    // between queries.
    nfe_.SetStatus(TStatusZAZiNFe::stIdle);
    throw;
  }
  nfe_.SetStatus(TStatusZAZiNFe::stIdle);
  // The 104 test must come first: AplicarProtocolos overwrites cStat with the first protocol's
  // code. If the attempts run out at 105, no invoice is touched.
  return cStat == 104 && AplicarProtocolos();
}

// Only the TLS version and the header: the status stays until the loop ends.
void TNFeRetRecepcao::EncerrarServico() { Restaurar(); }

bool TNFeRetRecepcao::TratarResposta() {
  lerResposta();
  // True means "ask again", not success; the loop in Executar depends on this.
  return cStat == 105;
}

bool TNFeRetRecepcao::AplicarProtocolos() {
  const TProtDFeCollection& prots = retorno_->ProtDFe;
  // One protocol per document: an answer that gives a key two (authorised and denied)
  // would leave the document's processed file and its situation disagreeing. It is
  // refused before any protocol is applied.
  for (std::size_t i = 0; i < prots.Count(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (const std::string ch = pd::onlyDigits(prots[i].chDFe); !ch.empty() && ch == pd::onlyDigits(prots[j].chDFe))
        throw EZAZiDFeException("A resposta do lote (retConsReciNFe) traz mais de um protocolo para a chave " + ch +
                                "; nenhum foi aplicado.");
  // From here the message is the first invoice's verdict rather than the batch's; it may still be
  // replaced by the list of unconfirmed invoices.
  if (prots.Count() > 0) Msg = xMotivo = prots[0].xMotivo;
  for (const auto& p : prots) {
    NotaFiscal* nota = NotaDaChave(notas_, p.chDFe);
    // A protocol for an invoice that is not in the collection is skipped, whereas the synchronous
    // sending raises for it.
    if (!nota) continue;
    ConferirDigest(nfe_, *nota, p.digVal);
    CopiarProtocolo(*nota, ProtocoloNFe{p.tpAmb, p.verAplic, p.chDFe, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo,
                                        p.cMSg, p.xMsg, p.XMLprotDFe});
    // A rejection is also copied to its invoice, so its code and reason can be read there, but
    // only a processed one gets an nfeProc and a file.
    if (TZAZiNFe::CstatProcessado(p.cStat)) {
      GerarNFeProc(nfe_, *nota, p.XMLprotDFe, VersaoServico);
      SalvarNFeProcessada(nfe_, *nota);
    }
  }
  // Done when some invoice of the collection is authorised, by this answer or before it.
  bool confirmada = false;
  std::string pendentes;
  for (std::size_t i = 0; i < notas_.Count(); ++i) {
    NotaFiscal& n = notas_.Items(i);
    if (n.Confirmada()) {
      confirmada = true;
      continue;
    }
    // One line for each unconfirmed invoice, as number->code-message: invoice 12 with code 204
    // starts "12->204-".
    pendentes += std::to_string(n.NFe().Ide.nNF) + "->" + std::to_string(n.cStat()) + "-" + n.Msg() + "\r\n";
  }
  if (!pendentes.empty()) Msg = "Nota(s) não confirmadas:\r\n" + pendentes;
  if (prots.Count() > 0) {
    ChaveNFe = prots[0].chDFe;
    Protocolo = prots[0].nProt;
    // Left to the end because the caller has already used the batch's 104; afterwards cStat speaks
    // of the first protocol.
    cStat = prots[0].cStat;
  }
  // One confirmed invoice is enough for true, so a caller who needs all of them must also look at
  // Msg or at each invoice.
  return confirmada;
}

std::string TNFeRetRecepcao::PrefixoArquivo() {
  // The receipt is the authority's: only its digits name a file.
  std::string recibo = pd::onlyDigits(Recibo);
  // Without digits in the receipt, a time stamp keeps the file name from being empty.
  return recibo.empty() ? CarimboDeTempo() : recibo;
}

std::string TNFeRetRecepcao::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nRecibo: " + retorno_->nRec + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\ncMsg: " + std::to_string(cMsg) +
         " \r\nxMsg: " + xMsg + " \r\n";
}

// ---------------- TNFeRecibo ----------------

TNFeRecibo::TNFeRecibo(TZAZiNFe& owner, TNotasFiscais& notas) : ReceiptQuery(owner, notas) { Clear(); }

// Unlike TNFeRetRecepcao::Clear, this takes nothing back from the invoices, as this query never
// applies protocols to them.
void TNFeRecibo::Clear() {
  limpar();
  Status = TStatusZAZiNFe::stNFeRecibo;
  Layout = TLayOut::LayNfeRetRecepcao;
}

bool TNFeRecibo::TratarResposta() {
  lerResposta();
  // Here true means that the batch was processed; a batch still at 105 gives false and is not
  // asked for again.
  return cStat == 104;
}

std::string TNFeRecibo::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
         " \r\nRecibo: " + retorno_->nRec + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + CUFtoUF(cUF) + " \r\n";
}

}  // namespace orvane::dfe::nfe
