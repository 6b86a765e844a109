#include "einvoice/issue/controller/faturamento_nfe_estrada.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/events/retevento.h"
#include "dfe/nfe/webservices/webservices.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/zazi/nfe_gerar.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace db = platform::db;
using persistence::session;
using Estrada = TControllerFaturamentoNFE::Estrada;

namespace {

constexpr int kEnviadoEstrada = 3;
constexpr int kAntesDaContingencia = 4;

bool estradaDenegacao(int cStat) { return cStat == 110 || (cStat >= 301 && cStat <= 303); }
// The codes that say nothing of the document itself: the batch received, processed
// or still in process, not found, or the document authorised (a failure after an
// authorisation is no rejection).
bool estradaSemDesfecho(int cStat) {
  return cStat == 0 || cStat == 100 || cStat == 150 || (cStat >= 103 && cStat <= 106);
}

bool estradaSim(const std::string& texto) {
  return session().interaction().ask(core::MessageKind::Confirmation, texto, core::ButtonYes | core::ButtonNo) ==
         core::ButtonYes;
}

// The 44 digits of a key read from an answer ("NFe3525..." or the digits).
std::string chaveLidaNFe(const std::string& chave) {
  return core::lowerAscii(chave).rfind("nfe", 0) == 0 ? chave.substr(3) : chave;
}

}  // namespace

Estrada::Estrada(TControllerFaturamentoNFE& w, bool automatico)
    : EstradaSaida(*w.fsaida, [&w] { w.recarregar(); }, w.fexibe), w_(w), automatico_(automatico) {
  // An authorised text stored earlier (an import) stays.
  substituirAutorizado_ = false;
}

nfe::NotaFiscal& Estrada::nota() { return w_.fZAZiNFe->NotasFiscais.Items(0); }

std::string Estrada::build() {
  preparar();
  return w_.fZAZiNFe->NotasFiscais.Count() == 0 ? std::string() : nota().XMLAssinado();
}

void Estrada::carregarCopia(const std::string& xml) {
  if (carregada_ == xml && w_.fZAZiNFe->NotasFiscais.Count() > 0) return;
  TNFEGerar::CarregarEnviado(saida().nudocfiscalicms, *w_.fZAZiNFe, xml);
  carregada_ = xml;
}

ServiceAnswer Estrada::protocolo(ServiceAnswer a, Outcome o, const dfe::nfe::TProcNFe* lido) {
  nfe::NotaFiscal& n = nota();
  const nfe::TProcNFe& p = lido && !lido->chNFe.empty() ? *lido : n.NFe().procNFe;
  a.outcome = o;
  a.key = chaveLidaNFe(p.chNFe);
  a.digest = p.digVal;
  a.protocol = p.nProt;
  a.received = p.dhRecbto;
  if (p.cStat != 0) a.cStat = p.cStat;
  if (!n.NFe().procNFe.nProt.empty()) a.processed = n.XMLOriginal();
  return a;
}

ServiceAnswer Estrada::send(const SignedCopy& copy) {
  carregarCopia(copy.xml);
  nfe::TWebServices& ws = w_.fZAZiNFe->WebServices();
  bool ok = false;
  ServiceAnswer a = callService([&] { ok = ws.Envia(saida().nulote, true, false); },
                                [&] { return ws.Enviar.cStat == 103 ? ws.Retorno.InternalErrorCode : ws.Enviar.InternalErrorCode; });
  // The authority's answer about the document: that of the send, or of the
  // receipt once the batch was received (103).
  const bool recebido = ws.Enviar.cStat == 103;
  a.cStat = recebido ? ws.Retorno.cStat : ws.Enviar.cStat;
  a.reason = recebido ? ws.Retorno.xMotivo : ws.Enviar.xMotivo;
  if (nota().Confirmada()) return protocolo(a, Outcome::Authorised);
  if (a.failure.empty() && !ok) a.failure = ws.Retorno.Msg.empty() ? ws.Enviar.Msg : ws.Retorno.Msg;
  if (estradaSemDesfecho(a.cStat)) {
    if (a.failure.empty()) a.failure = a.reason.empty() ? std::string("Sem resposta da SEFAZ.") : a.reason;
    return a;
  }
  if (estradaDenegacao(a.cStat)) return protocolo(a, Outcome::Denied);
  if (a.cStat == 204) {
    a.outcome = Outcome::Held;
  } else if (a.cStat == 539) {
    a.outcome = Outcome::OtherKey;
    a.otherKey = ChaveDoMotivo(a.reason);
  } else {
    a.outcome = Outcome::Rejected;
  }
  return a;
}

ServiceAnswer Estrada::query(const SignedCopy& copy) {
  carregarCopia(copy.xml);
  nfe::TNFeConsulta& q = w_.fZAZiNFe->WebServices().Consulta;
  ServiceAnswer a = callService([&] { q.SetNFeChave(copy.key); q.Executar(); }, [&] { return q.InternalErrorCode; });
  if (!a.failure.empty()) return a;
  a.cStat = q.cStat;
  a.reason = q.XMotivo.empty() ? q.Msg : q.XMotivo;
  if (interativo() && q.cStat != 217 && q.cStat != 562) ExibirXMLEmArvore("Consulta NFe na SEFAZ", q.RetWS);
  if (q.cStat == 101) {
    // Cancelled: the cancellation event the answer carries, with its protocol.
    a = protocolo(a, Outcome::Cancelled, &q.protNFe());
    if (a.key.empty()) a.key = copy.key;
    for (std::size_t i = 0; i < q.procEventoNFe().Count(); ++i) {
      const nfe::TRetEventoNFe& e = q.procEventoNFe()[i].RetEventoNFe;
      if (e.InfEvento.tpEvento != dfe::TZAZiTipoEvento::teCancelamento) continue;
      a.event = e.XML;
      if (e.retEvento.Count() > 0) a.eventProtocol = e.retEvento[0].RetInfEvento.nProt;
    }
    return a;
  }
  if (nota().Confirmada()) return protocolo(a, Outcome::Authorised, &q.protNFe());
  if (estradaDenegacao(q.cStat)) return protocolo(a, Outcome::Denied, &q.protNFe());
  if (q.cStat == 217) {
    a.outcome = Outcome::NotFound;
  } else if (q.cStat == 562) {
    a.outcome = Outcome::OtherKey;
    a.otherKey = ChaveDoMotivo(q.XMotivo);
  } else {
    a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.Msg;
  }
  return a;
}

void Estrada::preparar() {
  if (preparado_) return;
  preparado_ = true;
  invoicing::TSaida& n = saida();
  const bool nfce = n.nudocfiscalicms == "65";
  // An NFC-e emission form never set (0) means normal.
  if (nfce) {
    const std::int32_t forma = TDfeZazi::sessao().nfe.cdformaemissaonfce;
    w_.fZAZiNFe->Configuracoes.Geral.FormaEmissao = TDfeZazi::ObterTpcnTipoEmissao(forma == 0 ? 1 : forma);
  }
  w_.preparar(automatico_, false, true);
  if (w_.fZAZiNFe->NotasFiscais.Count() == 0) return;
  // An NFC-e issued too long ago gets the server's date and time.
  if (nfce && n.nustdocumento == "98") {
    const core::DateTime emissao = n.dtemissao.dateTime().addMs(n.hremissao.msOfDay());
    const core::DateTime agora = session().serverTimestamp();
    if ((agora.ms() - emissao.ms()) > 300000 &&
        (automatico_ || estradaSim("NFC-e com Data-Hora de emissão atrasada.\rCorrigir?"))) {
      n.AtualizarDataHoraEmissao();
      w_.preparar(automatico_, false, true);
    }
  }
}

bool Estrada::offline(int reenvios) {
  invoicing::TSaida& n = *w_.fsaida;
  if (n.nudocfiscalicms != "65") return false;
  // NFC-e offline contingency: after the series' number of confirmed resends, or
  // when the settings issue offline, the document is signed again with emission
  // type 9 (a new key), kept as the document to send and printed; nothing is sent.
  // A copy signed first and sent without an answer is kept (kind 4) for the query
  // that precedes the offline copy's send.
  const bool pelaSerie = n.nustdocumento != "96" && n.serie.nutentativaoffline != 0 &&
                         reenvios == n.serie.nutentativaoffline;
  if (!pelaSerie && n.nustdocumento != "98") return false;
  const std::string copia = n.nustdocumento == "99" ? storedCopy() : std::string();
  if (!copia.empty()) carregarCopia(copia);
  else preparar();
  if (w_.fZAZiNFe->NotasFiscais.Count() == 0) return false;
  const bool pelaForma = n.nustdocumento == "98" && nota().NFe().Ide.tpEmis == dfe::TZAZiTipoEmissao::teOffLine;
  if (!pelaSerie && !pelaForma) return false;
  nfe::TIde& ide = nota().NFe().Ide;
  ide.tpEmis = dfe::TZAZiTipoEmissao::teOffLine;
  ide.dhCont = session().serverTimestamp();
  ide.xJust = TDfeZazi::sessao().nfe.dscontingencia;
  nota().Assinar();
  nota().Validar();
  carregada_.clear();
  // In one transaction: "96", the contingency copy as the one to send and, when a
  // send of the copy signed first had no answer, that copy kept beside it: the
  // authority may hold it, and the send back online asks for it first.
  {
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '96', nulote = coalesce(nullif(nulote, 0), gen_id(numlote, 1)), "
               "nuchavenfe = null, nuprotocoloautorizacao = null, nurecibonfe = null "
               "where cdempresa = :e and cdsaida = :s",
               {{"e", n.cdempresa}, {"s", n.cdsaida}});
    if (!copia.empty()) TModelSaidaXML::AdicionarEnviado(tr, n.cdsaida, kAntesDaContingencia, copia, true);
    TModelSaidaXML::AdicionarEnviado(tr, n.cdsaida, kEnviadoEstrada, nota().XMLAssinado(), true);
    tr.commit();
  }
  w_.recarregar();
  if (!automatico_) {
    try {
      w_.imprimir();
    } catch (const std::exception& e) {
      session().interaction().ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
    }
  }
  return true;
}

}  // namespace orvane::einvoice
