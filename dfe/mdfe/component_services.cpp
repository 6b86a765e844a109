// The component's calls through the web services: sending the manifest, querying it,
// its events (cancellation, closing, others) and the manifests not yet closed.
#include <cstdlib>
#include <exception>

#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/damdfereport.h"
#include "dfe/mdfe/webservices/webservices.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;

bool TZAZiMDFe::Enviar(std::int64_t lote, bool imprimir, bool sincrono) {
  return Enviar(std::to_string(lote), imprimir, sincrono);
}

bool TZAZiMDFe::Enviar(const std::string& lote, bool imprimir, bool sincrono) {
  TWebServices& ws = WebServices();
  // Both are cleared ahead of the count checks, so a call refused for its number of manifests does
  // not leave the previous send's answer to be taken for its own.
  ws.Enviar.Clear();
  ws.Retorno.Clear();
  // GerarException either raises or returns. The negation turns its true into this method's false,
  // so a caller whose error went to a log handler still sees the failure.
  if (Manifestos.Count() == 0) return !GerarException("ERRO: Nenhum MDF-e adicionado ao Lote");
  if (Manifestos.Count() > 1)
    return !GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                           std::to_string(Manifestos.Count()));
  // Signed first, so that the validation runs on the manifest as it will be sent, signature
  // included.
  Manifestos.Assinar();
  Manifestos.Validar();
  if (!ws.Envia(lote, sincrono)) return false;
  if (damdfe_ && imprimir) Manifestos.ImprimirConfirmados();
  return true;
}

bool TZAZiMDFe::Consultar(const std::string& chave, bool extrairEventos) {
  TMDFeConsulta& c = WebServices().Consulta;
  // Consulta is shared with EnviarEvento and Cancelamento, so the flag is written on each call;
  // the default false also undoes an earlier true.
  c.ExtrairEventos = extrairEventos;
  return ConsultarDocumentos(Manifestos, chave, "ERRO: Nenhum MDF-e ou Chave Informada!", c,
                             [&c](const std::string& k) { c.SetMDFeChave(k); });
}

bool TZAZiMDFe::EnviarEvento(std::int64_t idLote) {
  std::size_t n = EventoMDFe.Evento.Count();
  if (n == 0) return !GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  if (n > 1)
    return !GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: " +
                           std::to_string(n));
  TWebServices& ws = WebServices();
  ws.EnvEvento.idLote = idLote;
  TInfEvento& ev = EventoMDFe.Evento.Items(0).InfEvento;
  // A sequence number of 0 counts as not given and becomes 1. The environment below is different:
  // it comes from the settings whatever the event held.
  if (ev.nSeqEvento == 0) ev.nSeqEvento = 1;
  ev.tpAmb = Configuracoes.WebServices.Ambiente;
  // With no manifest loaded the event goes out as the caller filled it. Otherwise its blanks are
  // completed from the manifest DoEvento finds, and an issuer, key or protocol already given is
  // kept.
  if (Manifestos.Count() > 0) {
    std::string chave = pd::onlyDigits(ev.chMDFe);
    TManifesto* m = Manifestos.DoEvento(chave);
    if (!m) return !GerarException("Não existe MDFe com a chave [" + chave + "] carregado");
    if (core::trimControl(ev.CNPJCPF).empty()) ev.CNPJCPF = m->MDFe().emit.CNPJCPF;
    if (chave.empty()) ev.chMDFe = m->NumID();
    bool precisaProtocolo =
        ev.tpEvento == TZAZiTipoEvento::teCancelamento || ev.tpEvento == TZAZiTipoEvento::teEncerramento;
    // The protocol is looked for in the event, then in the loaded manifest's procMDFe, and last by
    // a query to the authority, made only when the first two are blank.
    if (precisaProtocolo && core::trimControl(ev.detEvento.nProt).empty()) {
      ev.detEvento.nProt = m->MDFe().procMDFe.nProt;
      if (core::trimControl(ev.detEvento.nProt).empty()) {
        TMDFeConsulta& c = ws.Consulta;
        c.SetMDFeChave(ev.chMDFe);
        if (!c.Executar()) return !GerarException(c.Msg);
        ev.detEvento.nProt = c.Protocolo;
      }
    }
  }
  if (!ws.EnvEvento.Executar()) return !GerarException(ws.EnvEvento.Msg);
  return true;
}

namespace {

// An event of the manifest for its own key and issuer.
TInfEvento& novoEvento(TZAZiMDFe& c, const TManifesto& m, const std::string& chave, TZAZiTipoEvento tipo) {
  // EnviarEvento accepts exactly one event, so the list is emptied before the new one is added.
  // The returned reference points into that list and must be filled before the next call here,
  // which clears it.
  c.EventoMDFe.Evento.Clear();
  TInfEvento& ev = c.EventoMDFe.Evento.New().InfEvento;
  ev.CNPJCPF = m.MDFe().emit.CNPJCPF;
  // A key beginning with "35" gives 35. For an empty key atoi gives 0, which TInfEvento::Orgao
  // treats as not set.
  ev.cOrgao = std::atoi(chave.substr(0, 2).c_str());
  ev.dhEvento = c.Relogio.agora();
  ev.tpEvento = tipo;
  ev.chMDFe = chave;
  return ev;
}

// Sends the event; a failure is raised with the authority's reason when it gave one,
// the failure itself kept as the nested cause.
bool enviarComMotivo(TZAZiMDFe& c, std::int64_t lote) {
  try {
    return c.EnviarEvento(lote);
  } catch (const std::exception& e) {
    const TRetEventoMDFe& r = c.WebServices().EnvEvento.EventoRetorno;
    // The event's own answer comes first, the batch's reason only when there is no event answer,
    // and the caught text when the chosen reason is empty. throw_with_nested has to run inside
    // this handler, since it captures the exception being handled.
    std::string motivo = r.retEvento.Count() > 0 ? r.retEvento.Items(0).xMotivo : r.xMotivo;
    std::throw_with_nested(EZAZiMDFeException(motivo.empty() ? std::string(e.what()) : motivo));
  }
}

}  // namespace

bool TZAZiMDFe::Cancelamento(const std::string& justificativa, std::int64_t lote) {
  if (Manifestos.Count() == 0) return !GerarException("ERRO: Nenhum MDF-e Informado!");
  TWebServices& ws = WebServices();
  for (std::size_t i = 0; i < Manifestos.Count(); ++i) {
    TManifesto& m = Manifestos.Items(i);
    TMDFeConsulta& c = ws.Consulta;
    // The query comes before the event because the event takes its key and protocol from the
    // query's result. Manifests are handled one by one: if the third fails, the events of the
    // first two have already gone out.
    c.SetMDFeChave(m.NumID());
    if (!c.Executar()) {
      if (GerarException(c.Msg)) return false;
      continue;
    }
    TInfEvento& ev = novoEvento(*this, m, c.MDFeChave(), TZAZiTipoEvento::teCancelamento);
    ev.detEvento.nProt = c.Protocolo;
    ev.detEvento.xJust = justificativa;
    if (!enviarComMotivo(*this, lote)) return false;
  }
  return true;
}

bool TZAZiMDFe::Encerramento(int cUF, int cMun, core::DateTime dtEnc, std::int64_t lote) {
  if (Manifestos.Count() == 0) return !GerarException("ERRO: Nenhum MDF-e Informado!");
  for (std::size_t i = 0; i < Manifestos.Count(); ++i) {
    TManifesto& m = Manifestos.Items(i);
    TInfEvento& ev = novoEvento(*this, m, m.NumID(), TZAZiTipoEvento::teEncerramento);
    // Taken from the loaded manifest without a query; when it is blank, EnviarEvento looks it up.
    ev.detEvento.nProt = m.MDFe().procMDFe.nProt;
    ev.detEvento.dtEnc = dtEnc;
    ev.detEvento.cUF = cUF;
    ev.detEvento.cMun = cMun;
    if (!enviarComMotivo(*this, lote)) return false;
  }
  return true;
}

namespace {

bool distribuicao(TZAZiMDFe& c, const std::string& cnpjCpf, const std::string& ultNSU, const std::string& nsu) {
  TDistribuicaoDFe& d = c.WebServices().DistribuicaoDFe;
  // All four criteria are set on each call because the object is kept between calls: one left from
  // an earlier search would otherwise join this one.
  d.CNPJCPF = cnpjCpf;
  d.ultNSU = ultNSU;
  d.NSU = nsu;
  d.chMDFe.clear();
  if (!d.Executar()) return !c.GerarException(d.Msg);
  return true;
}

}  // namespace

bool TZAZiMDFe::DistribuicaoDFePorUltNSU(const std::string& cnpjCpf, const std::string& ultNSU) {
  return distribuicao(*this, cnpjCpf, ultNSU, "");
}

bool TZAZiMDFe::DistribuicaoDFePorNSU(const std::string& cnpjCpf, const std::string& nsu) {
  return distribuicao(*this, cnpjCpf, "", nsu);
}

bool TZAZiMDFe::DistribuicaoDFePorChaveMDFe(const std::string&, const std::string&) {
  return !GerarException("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
}

bool TZAZiMDFe::ConsultarMDFeNaoEnc(const std::string& cnpjCpf) { return WebServices().ConsultaMDFeNaoEnc(cnpjCpf); }

}  // namespace orvane::dfe::mdfe
