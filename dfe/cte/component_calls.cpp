// The component's calls through its web services.
#include <exception>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/dactereport.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// The service objects are built on the first call and the same ones come back on every later call.
// What one request leaves in them, such as Msg, Protocolo or EventoRetorno, is therefore still
// there for the code that runs next.
TWebServices& TZAZiCTe::WebServices() {
  if (!webServices_) webServices_ = std::make_unique<TWebServices>(*this);
  return *webServices_;
}

// Sends the loaded documents as one lot: count check, signing, validation, sending, then printing
// on request. Signing must come before validation, because Conhecimento::Validar prefers the
// signed text. Errors raised by either step pass straight to the caller and nothing is sent.
bool TZAZiCTe::Enviar(std::int64_t lote, bool imprimir, bool sincrono) {
  TWebServices& ws = WebServices();
  // Cleared ahead of the count checks, so that a refused send does not leave the answer of an
  // earlier lot standing.
  ws.Enviar.Clear();
  ws.Retorno.Clear();
  std::size_t n = Conhecimentos.Count();
  // A refused send stops here, with its text in the reception's Msg, also when the log
  // handler takes it.
  auto recusar = [&](const std::string& texto) {
    ws.Enviar.Msg = texto;
    return !GerarException(texto);
  };
  if (n == 0) return recusar("ERRO: Nenhum CT-e adicionado ao Lote");
  // The limit depends on the mode: two documents are refused when sincrono is true, while without
  // it 50 pass and 51 are refused.
  if (sincrono && n > 1)
    return recusar("ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: " +
                   std::to_string(n));
  if (!sincrono && n > 50)
    return recusar("ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: " +
                   std::to_string(n));
  Conhecimentos.Assinar();
  Conhecimentos.Validar();
  // The configured model picks the service, not the documents. That is sound only because
  // Conhecimento::Assinar has refused a document whose own model differs from it. EnviaOS has no
  // synchronous choice, so sincrono is not passed on there.
  bool r = Configuracoes.Geral.ModeloDF() == TModeloCTe::moCTeOS ? ws.EnviaOS(std::to_string(lote))
                                                                  : ws.Envia(std::to_string(lote), sincrono);
  // Without an attached DACTE the printing is skipped silently and the result of the send stands.
  if (r && imprimir && DACTE()) Conhecimentos.ImprimirConfirmados();
  return r;
}

bool TZAZiCTe::Consultar(const std::string& chave, bool extrairEventos) {
  // The lambda below holds this object by reference; it belongs to the component's web services
  // and so outlives the call.
  TCTeConsulta& c = WebServices().Consulta;
  c.ExtrairEventos = extrairEventos;
  return ConsultarDocumentos(Conhecimentos, chave, "ERRO: Nenhum CT-e ou Chave Informada!", c,
                             [&c](const std::string& k) { c.SetCTeChave(k); });
}

// Cancels the loaded documents one at a time: query, build one event, send it. The first failure
// raises an exception and ends the loop, so documents handled before it stay cancelled at the
// authority. All events carry the same lote.
bool TZAZiCTe::Cancelamento(const std::string& justificativa, std::int64_t lote) {
  if (Conhecimentos.Count() == 0) return !GerarException("ERRO: Nenhum CT-e Informado!");
  TWebServices& ws = WebServices();
  for (std::size_t i = 0; i < Conhecimentos.Count(); ++i) {
    Conhecimento& doc = Conhecimentos.Items(i);
    TCTeConsulta& c = ws.Consulta;
    // The query runs first because the event below takes its key and protocol number from this
    // object. When the query fails, no event is built.
    c.SetCTeChave(doc.NumID());
    if (!c.Executar()) throw EZAZiDFeException(c.Msg);
    // EnviarEvento sends the whole list, so it is emptied on each round; otherwise the second
    // document would send the first one's cancellation again. Events the caller had added are lost
    // here.
    EventoCTe.Evento.Clear();
    TInfEvento& ev = EventoCTe.Evento.New().InfEvento;
    ev.CNPJ = doc.CTe().emit.CNPJ;
    // The issuing state's code is the first two digits of the key: a key starting with 35 gives
    // 35.
    ev.setcOrgao(std::atoi(c.CTeChave().substr(0, 2).c_str()));
    ev.dhEvento = Relogio.agora();
    ev.tpEvento = TZAZiTipoEvento::teCancelamento;
    ev.chCTe = c.CTeChave();
    ev.detEvento.nProt = c.Protocolo;
    ev.detEvento.xJust = justificativa;
    try {
      // A false result is turned into an exception so that both ways of failing go through the
      // same handler.
      if (!EnviarEvento(lote)) throw EZAZiDFeException(ws.EnvEvento.Msg);
    } catch (const std::exception& e) {
      // The authority's reason of this call is the message; what failed stays the cause.
      const std::string motivo = ws.EnvEvento.EventoRetorno ? ws.EnvEvento.EventoRetorno->xMotivo : std::string();
      std::throw_with_nested(EZAZiDFeException(motivo.empty() ? std::string(e.what()) : motivo));
    }
  }
  return true;
}

// Works in two passes: the first completes all events, the second sends them. An event that cannot
// be completed thus stops the call before any request for an event goes out. A failure in the
// second pass leaves the earlier events sent.
bool TZAZiCTe::EnviarEvento(std::int64_t idLote) {
  std::size_t n = EventoCTe.Evento.Count();
  if (n == 0) return !GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  if (n > 20)
    return !GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                           std::to_string(n));
  TWebServices& ws = WebServices();
  for (std::size_t i = 0; i < n; ++i) {
    TInfEvento& ev = EventoCTe.Evento[i].InfEvento;
    // Zero counts as not filled in; a sequence number set by the caller is kept.
    if (ev.nSeqEvento == 0) ev.nSeqEvento = 1;
    ev.tpAmb = Configuracoes.WebServices.Ambiente;
    // With no documents loaded there is nothing to complete from, so the event goes out with the
    // key, CNPJ and protocol the caller gave.
    if (Conhecimentos.Count() == 0) continue;
    std::string digits = pd::onlyDigits(ev.chCTe);
    Conhecimento* doc = Conhecimentos.DoEvento(digits);
    if (!doc) return !GerarException("Não existe CTe com a chave [" + digits + "] carregado");
    if (core::trimControl(ev.CNPJ).empty()) ev.CNPJ = doc->CTe().emit.CNPJ;
    // This must precede the protocol lookup below, which queries by chCTe.
    if (digits.empty()) ev.chCTe = doc->NumID();
    if (ev.tpEvento == TZAZiTipoEvento::teCancelamento && core::trimControl(ev.detEvento.nProt).empty()) {
      // The protocol is taken from the event itself, then from the loaded document, and only when
      // both are blank from a query to the authority.
      ev.detEvento.nProt = doc->CTe().procCTe.nProt;
      if (core::trimControl(ev.detEvento.nProt).empty()) {
        TCTeConsulta& c = ws.Consulta;
        c.SetCTeChave(ev.chCTe);
        if (!c.Executar()) return !GerarException(c.Msg);
        ev.detEvento.nProt = c.Protocolo;
      }
    }
  }
  // One event per request: each answer belongs to the event it was sent for.
  ws.EnvEvento.idLote = idLote;
  for (std::size_t i = 0; i < n; ++i) {
    // Indice selects the event to send. The one EnvEvento object serves all rounds, so after the
    // loop it holds the state of the last event.
    ws.EnvEvento.Indice = i;
    if (!ws.EnvEvento.Executar()) return !GerarException(ws.EnvEvento.Msg);
  }
  return true;
}

bool TZAZiCTe::Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie,
                          int numeroInicial, int numeroFinal) {
  return WebServices().Inutiliza(cnpj, justificativa, ano, Configuracoes.Geral.ModeloDFCodigo(), serie, numeroInicial,
                                 numeroFinal);
}

bool TZAZiCTe::DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                               const std::string& nsu, const std::string& chCTe) {
  // A lookup by key is refused before the request object is touched; a key of blanks only counts
  // as none.
  if (!core::trimControl(chCTe).empty())
    return !GerarException("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e.");
  TDistribuicaoDFe& d = WebServices().DistribuicaoDFe;
  d.cUFAutor = cUFAutor;
  d.CNPJCPF = cnpjCpf;
  d.ultNSU = ultNSU;
  d.NSU = nsu;
  // The request object is reused between calls, so the unused key is emptied explicitly. The two
  // wrappers below likewise pass an empty text for whichever of ultNSU and nsu they do not use.
  d.chCTe.clear();
  if (!d.Executar()) return !GerarException(d.Msg);
  return true;
}

bool TZAZiCTe::DistribuicaoDFePorUltNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, ultNSU, "", "");
}

bool TZAZiCTe::DistribuicaoDFePorNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& nsu) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, "", nsu, "");
}

bool TZAZiCTe::DistribuicaoDFePorChaveCTe(int, const std::string&, const std::string&) {
  return !GerarException("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
}

}  // namespace orvane::dfe::cte
