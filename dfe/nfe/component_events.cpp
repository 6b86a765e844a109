// The component's calls that send events, cancel, manage the CSC, read the
// distribution service and the taxpayer register.
#include <cstdlib>
#include <exception>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

// Copies each correction letter held in CartaCorrecao into a new event of EventoNFe and leaves
// checks, defaults and sending to EnviarEvento. Events already waiting in EventoNFe are dropped
// first. With no letter the list stays empty and EnviarEvento reports the empty batch.
bool TZAZiNFe::EnviarCartaCorrecao(std::int64_t idLote) {
  EventoNFe.Evento.Clear();
  for (const auto& origem : CartaCorrecao.CCe.Evento) {
    const TInfEvento& o = origem.InfEvento;
    TInfEvento& e = EventoNFe.Evento.New().InfEvento;
    e.id = o.id;
    e.setcOrgao(o.cOrgao());
    e.tpAmb = o.tpAmb;
    e.CNPJ = o.CNPJ;
    e.chNFe = o.chNFe;
    e.dhEvento = o.dhEvento;
    e.dhEventoOffset = o.dhEventoOffset;
    // Fixed here, not copied: whatever type the source carries, the event goes out as a correction
    // letter.
    e.tpEvento = TZAZiTipoEvento::teCCe;
    e.nSeqEvento = o.nSeqEvento;
    e.versaoEvento = o.versaoEvento;
    e.detEvento.versao = o.detEvento.versao;
    e.detEvento.descEvento = o.detEvento.descEvento;
    e.detEvento.setxCondUso(o.detEvento.xCondUso());
    e.detEvento.xCorrecao = o.detEvento.xCorrecao;
  }
  return EnviarEvento(idLote);
}

// Checks the batch size, fills blank fields in place from the loaded invoices, then sends.
// GerarException decides how a failure ends: on true the method returns false; on false it returns
// true, or the loop goes on with the next event.
bool TZAZiNFe::EnviarEvento(std::int64_t idLote) {
  std::size_t n = EventoNFe.Evento.Count();
  if (n == 0) return !GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  // A batch of 20 passes; one of 21 is refused before any event is changed.
  if (n > 20)
    return !GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                           std::to_string(n));
  TWebServices& ws = WebServices();
  ws.EnvEvento.idLote = idLote;
  for (auto& item : EventoNFe.Evento) {
    TInfEvento& ev = item.InfEvento;
    if (ev.nSeqEvento == 0) ev.nSeqEvento = 1;
    ev.tpAmb = Configuracoes.WebServices.Ambiente;
    // With no invoice loaded there is nothing to fill from, so the event keeps the issuer, key and
    // protocol the caller gave.
    if (NotasFiscais.Count() == 0) continue;
    std::string chave = pd::onlyDigits(ev.chNFe);
    NotaFiscal* nota = nullptr;
    // An event without a key is tied to the first loaded invoice, whatever its own position in the
    // batch.
    if (chave.empty()) {
      nota = &NotasFiscais.Items(0);
    } else {
      for (std::size_t i = 0; i < NotasFiscais.Count() && !nota; ++i)
        if (NotasFiscais.Items(i).NumID() == chave) nota = &NotasFiscais.Items(i);
      if (!nota) {
        if (GerarException("Não existe NFe com a chave [" + chave + "] carregada")) return false;
        continue;
      }
    }
    if (core::trimControl(ev.CNPJ).empty()) ev.CNPJ = nota->NFe().Emit.CNPJCPF;
    if (chave.empty()) ev.chNFe = nota->NumID();
    bool cancelamento =
        ev.tpEvento == TZAZiTipoEvento::teCancelamento || ev.tpEvento == TZAZiTipoEvento::teCancSubst;
    // The caller's protocol wins, then the invoice's own; only when both are blank is the
    // consultation service asked. That query uses ev.chNFe, so the key has to be filled in before
    // this point.
    if (cancelamento && core::trimControl(ev.detEvento.nProt).empty()) {
      ev.detEvento.nProt = nota->NFe().procNFe.nProt;
      if (core::trimControl(ev.detEvento.nProt).empty()) {
        TNFeConsulta& c = ws.Consulta;
        c.SetNFeChave(ev.chNFe);
        if (!c.Executar()) {
          if (GerarException(c.Msg)) return false;
          continue;
        }
        ev.detEvento.nProt = c.Protocolo;
      }
    }
  }
  if (!ws.EnvEvento.Executar()) return !GerarException(ws.EnvEvento.Msg);
  return true;
}

// Queries each loaded invoice, then sends its cancellation as a batch of one event, all under the
// same lote. When a failure ends the loop, cancellations sent for earlier invoices stand.
bool TZAZiNFe::Cancelamento(const std::string& justificativa, std::int64_t lote) {
  if (NotasFiscais.Count() == 0) return !GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
  TWebServices& ws = WebServices();
  for (std::size_t i = 0; i < NotasFiscais.Count(); ++i) {
    NotaFiscal& nota = NotasFiscais.Items(i);
    TNFeConsulta& c = ws.Consulta;
    c.SetNFeChave(nota.NumID());
    if (!c.Executar()) {
      if (GerarException(c.Msg)) return false;
      continue;
    }
    EventoNFe.Evento.Clear();
    TInfEvento& ev = EventoNFe.Evento.New().InfEvento;
    ev.CNPJ = nota.NFe().Emit.CNPJCPF;
    // The access key starts with the state's code: a key beginning with 35 gives 35.
    ev.setcOrgao(std::atoi(c.NFeChave().substr(0, 2).c_str()));
    ev.dhEvento = Relogio.agora();
    ev.tpEvento = TZAZiTipoEvento::teCancelamento;
    ev.chNFe = c.NFeChave();
    ev.detEvento.nProt = c.Protocolo;
    ev.detEvento.xJust = justificativa;
    try {
      // EnviarEvento still sets the environment, and the sequence number when it is 0.
      if (!EnviarEvento(lote)) return false;
    } catch (const std::exception& e) {
      // The authority's reason is the message; what failed stays as the cause.
      const std::string& motivo = ws.EnvEvento.EventoRetorno().xMotivo;
      std::throw_with_nested(EZAZiDFeException(motivo.empty() ? std::string(e.what()) : motivo));
    }
  }
  return true;
}

bool TZAZiNFe::AdministrarCSC(const std::string& raizCNPJ, TpcnIndOperacao indOP, int idCsc,
                              const std::string& codigoCsc) {
  TAdministrarCSCNFCe& ws = WebServices().AdministrarCSCNFCe;
  ws.RaizCNPJ = raizCNPJ;
  ws.indOP = indOP;
  ws.idCsc = idCsc;
  ws.codigoCsc = codigoCsc;
  if (!ws.Executar()) return !GerarException(ws.Msg);
  return true;
}

// Writes all five fields on each call, blanks included, so no NSU or key of an earlier query stays
// in the shared service object. The three wrappers below each pass one search criterion and leave
// the other two empty.
bool TZAZiNFe::DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                               const std::string& nsu, const std::string& chNFe) {
  TDistribuicaoDFe& ws = WebServices().DistribuicaoDFe;
  ws.cUFAutor = cUFAutor;
  ws.CNPJCPF = cnpjCpf;
  ws.ultNSU = ultNSU;
  ws.NSU = nsu;
  ws.chNFe = chNFe;
  if (!ws.Executar()) return !GerarException(ws.Msg);
  return true;
}

bool TZAZiNFe::DistribuicaoDFePorUltNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, ultNSU, "", "");
}
bool TZAZiNFe::DistribuicaoDFePorNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& nsu) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, "", nsu, "");
}
bool TZAZiNFe::DistribuicaoDFePorChaveNFe(int cUFAutor, const std::string& cnpjCpf, const std::string& chNFe) {
  return DistribuicaoDFe(cUFAutor, cnpjCpf, "", "", chNFe);
}

}  // namespace orvane::dfe::nfe
