/*
 * Sends one event, such as a cancellation or a closing, and records the authority's answer on it.
 * DefinirURL comes first, because it refuses an empty batch and the later steps take the first
 * item without asking again. DefinirDadosMsg builds, signs and validates the message.
 * TratarResposta finds the result that belongs to the event and joins message and answer into one
 * procEventoMDFe text, which goes to the event item and, if the settings ask for it, to a file.
 */
#include "dfe/mdfe/webservices/webservices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/messages.h"
#include "dfe/mdfe/component.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "dfe/mdfe/webservices/apoio.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;
using namespace apoio;

// ---------------- event reception ----------------

namespace {

const ServiceProfile kEventoMDFe{"TMDFeEnvEvento", static_cast<int>(TStatusZAZiMDFe::stMDFeEvento),
                                 static_cast<int>(TLayOutMDFe::LayMDFeEvento), "ped-eve", "eve", "MDFeRecepcaoEvento",
                                 "/mdfeRecepcaoEvento", "mdfeRecepcaoEventoResult", "retEventoMDFe", "MDFe", 0};

}  // namespace

TMDFeEnvEvento::TMDFeEnvEvento(TZAZiMDFe& owner, TEventoMDFe& evento) : EventSend(owner, kEventoMDFe), evento_(evento) {
  Clear();
}

void TMDFeEnvEvento::Clear() {
  EventSend::Clear();
  cnpjCpf_.clear();
  EventoRetorno = TRetEventoMDFe();
}

void TMDFeEnvEvento::DefinirURL() {
  if (evento_.Evento.Count() == 0) throw EZAZiMDFeException("ERRO: Nenhum Evento adicionado ao Lote");
  const TInfEvento& e = evento_.Evento.Items(0).InfEvento;
  // Kept for TratarResposta, which needs it to choose the folder of the saved event.
  cnpjCpf_ = e.CNPJCPF;
  TpAmb = e.tpAmb;
  std::string chave = pd::onlyDigits(e.chMDFe);
  // The state comes from the manifest's key, so a key beginning "35" goes to the service of state
  // 35. The configured state is used only when the key has fewer than two digits.
  cUF_ = chave.size() >= 2 ? std::atoi(chave.substr(0, 2).c_str()) : mdfe_.Configuracoes.WebServices.UFCodigo();
  LerServico(CUFtoUF(cUF_), TpAmb, VersaoMDFeToDbl(mdfe_.Configuracoes.Geral.VersaoDF));
}

namespace {

// schErro marks a type without a detail schema, and DefinirDadosMsg refuses it. A new event type
// therefore needs a case here before it can be sent.
TSchemaMDFe schemaDoEvento(TZAZiTipoEvento t) {
  switch (t) {
    case TZAZiTipoEvento::teCancelamento: return TSchemaMDFe::schevCancMDFe;
    case TZAZiTipoEvento::teEncerramento: return TSchemaMDFe::schevEncMDFe;
    case TZAZiTipoEvento::teInclusaoCondutor: return TSchemaMDFe::schevIncCondutorMDFe;
    case TZAZiTipoEvento::teInclusaoDFe: return TSchemaMDFe::schevInclusaoDFeMDFe;
    case TZAZiTipoEvento::tePagamentoOperacao: return TSchemaMDFe::schevPagtoOperMDFe;
    case TZAZiTipoEvento::teConfirmaServMDFe: return TSchemaMDFe::schevConfirmaServMDFe;
    case TZAZiTipoEvento::teAlteracaoPagtoServMDFe: return TSchemaMDFe::schevAlteracaoPagtoServMDFe;
    default: return TSchemaMDFe::schErro;
  }
}

}  // namespace

void TMDFeEnvEvento::DefinirDadosMsg() {
  const TConfiguracoesMDFe& c = mdfe_.Configuracoes;
  evento_.idLote = idLote;
  evento_.Versao = VersaoServico;
  evento_.Opcoes.FormatoAlerta = c.Geral.FormatoAlerta;
  evento_.Opcoes.RetirarAcentos = c.Geral.RetirarAcentos;
  evento_.Opcoes.RetirarEspacos = c.Geral.RetirarEspacos;
  evento_.TimeZone = c.WebServices.TimeZoneConf;
  TInfEventoCollectionItem& item = evento_.Evento.Items(0);
  // The event is generated unsigned and signed afterwards, so a signature left from an earlier
  // sending must not reach the new text.
  item.signature = TSignature{};
  evento_.GerarXml();
  // Signing has to precede the schema check below, because the layout requires the signature to be
  // present in the event.
  AssinarMensagem(evento_.XmlEnvio, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");
  const double versao = core::parseDouble(VersaoServico);
  TSchemaMDFe detalhe = schemaDoEvento(item.InfEvento.tpEvento);
  std::string erro = ConferirEvento(DadosMsg, mdfe_.GerarNomeArqSchema(TLayOutMDFe::LayMDFeEvento, versao),
                                    detalhe != TSchemaMDFe::schErro, mdfe_.GerarNomeArqSchemaEvento(detalhe, versao));
  // An unknown type is named only when the check found nothing else, so it does not hide an
  // earlier error.
  if (erro.empty() && detalhe == TSchemaMDFe::schErro) erro = "evento sem detalhe conhecido";
  if (!erro.empty()) throw EZAZiMDFeException("Falha na validação dos dados do Evento: " + erro);
}

bool TMDFeEnvEvento::TratarResposta() {
  LerResposta({"mdfeRecepcaoEventoResult"}, "retEventoMDFe");
  EventoRetorno = TRetEventoMDFe();
  EventoRetorno.XmlRetorno = RetWS;
  if (!EventoRetorno.LerXml()) throw EZAZiMDFeException("Resposta do webservice recusada: retEventoMDFe ilegível");
  // The answer object was rebuilt just above, so the batch number of this sending is put back.
  EventoRetorno.idLote = idLote;
  cStat = EventoRetorno.cStat;
  xMotivo = EventoRetorno.xMotivo;
  TpAmb = EventoRetorno.tpAmb;
  Msg = xMotivo;
  // Only a registered event goes on. For any other status the code and reason are already in the
  // members, and the event item is left as it was.
  if (cStat != 135 && cStat != 136) return false;

  TInfEventoCollectionItem& item = evento_.Evento.Items(0);
  const TInfEvento& e = item.InfEvento;
  // The result of this event: its key, type and sequence.
  TRetInfEvento* res = nullptr;
  // The first match wins. A sequence of 0 in the result counts as not given: an event sent with
  // sequence 2 accepts 0 or 2 but not 1.
  for (TRetInfEvento& r : EventoRetorno.retEvento)
    if (!res && pd::onlyDigits(r.chMDFe) == pd::onlyDigits(e.chMDFe) && r.tpEvento == e.tpEvento &&
        (r.nSeqEvento == 0 || r.nSeqEvento == e.nSeqEvento))
      res = &r;
  if (!res) throw EZAZiMDFeException("Resposta do webservice recusada: o resultado não é do evento enviado");
  std::string versao = VersaoServico.empty() ? "3.00" : VersaoServico;
  // The message and the answer are joined as text, because rebuilding the signed event could alter
  // its bytes and invalidate the signature.
  std::string proc = "<procEventoMDFe versao=\"" + versao + "\" " + nsAttr() + ">" + DadosMsg + RetWS +
                     "</procEventoMDFe>";
  // Both halves as one document: refused when it is not.
  pd::XmlDocument::parseUntrusted(proc);
  const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
  if (a.SalvarEvento) {
    std::string nome = pd::onlyDigits(e.Id) + "-procEventoMDFe.xml";
    std::filesystem::path pasta;
    try {
      // The folder date is the clock's present time, whereas the query by key files events under
      // the event's own time.
      pasta = a.GetPathEvento(e.tpEvento, cnpjCpf_, "", mdfe_.Relogio.agora());
    } catch (const EZAZiException& x) {
      throw EZAZiMDFeException(x.what());
    }
    mdfe_.Gravar(nome, proc, pasta);
    res->NomeArquivo = (pasta / nome).string();
  }
  res->XML = proc;
  // The copy comes after NomeArquivo and XML are set through res; made earlier, the event item
  // would lack both.
  item.RetInfEvento = *res;
  item.XML = proc;
  return true;
}

std::string TMDFeEnvEvento::TextoDeLog() {
  const TRetEventoMDFe& r = EventoRetorno;
  // With no result in the answer, a default date is logged, because Items(0) would have nothing to
  // return.
  return LogDoEvento(r.versao, TpAmb, r.verAplic, cStat, xMotivo,
                     r.retEvento.Count() > 0 ? r.retEvento.Items(0).dhRegEvento : core::DateTime());
}

}  // namespace orvane::dfe::mdfe
