// The event service: one event of the component's event request per call.
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
using E = TZAZiTipoEvento;

namespace {

// The detail schema of an event type (schErro for a type without one).
TSchemaCTe schemaDoDetalhe(E t) {
  switch (t) {
    case E::teCCe: return TSchemaCTe::schevCCeCTe;
    case E::teCancelamento: return TSchemaCTe::schevCancCTe;
    case E::teEPEC: return TSchemaCTe::schevEPECCTe;
    case E::teMultiModal: return TSchemaCTe::schevRegMultimodal;
    case E::tePrestDesacordo: return TSchemaCTe::schevPrestDesacordo;
    case E::teGTV: return TSchemaCTe::schevGTV;
    case E::teComprEntrega: return TSchemaCTe::schevCECTe;
    case E::teCancComprEntrega: return TSchemaCTe::schevCancCECTe;
    case E::teCancPrestDesacordo: return TSchemaCTe::schevCancPrestDesacordo;
    case E::teInsucessoEntregaCTe: return TSchemaCTe::schevIECTe;
    case E::teCancInsucessoEntregaCTe: return TSchemaCTe::schevCancIECTe;
    case E::teVinculoPgto: return TSchemaCTe::schevVincPgto;
    case E::teCancVinculoPgto: return TSchemaCTe::schevCancVincPgto;
    // With schErro, DefinirDadosMsg checks such an event against the service's schema alone, and
    // DefinirURL gives it the LayCTeEventoAN layout.
    default: return TSchemaCTe::schErro;
  }
}

// EPEC has a detail schema but is left out here, so it shares the LayCTeEventoAN layout with the
// types that have none.
bool doServicoDoEstado(E t) { return t != E::teEPEC && schemaDoDetalhe(t) != TSchemaCTe::schErro; }

const ServiceProfile kEventoCTe{"TCTeEnvEvento", static_cast<int>(TStatusZAZiCTe::stCTeEvento),
                                static_cast<int>(TLayOutCTe::LayCTeEvento), "ped-eve", "eve", "CteRecepcaoEvento",
                                "/cteRecepcaoEvento", "cteRecepcaoEventoResult", "retEventoCTe", "CTe", 0};

}  // namespace

TCTeEnvEvento::TCTeEnvEvento(TZAZiCTe& owner, TEventoCTe& evento) : EventSend(owner, kEventoCTe), evento_(evento) {
  Clear();
}

void TCTeEnvEvento::Clear() {
  EventSend::Clear();
  cnpj_.clear();
  ie_.clear();
  // A fresh, empty result replaces the old one, so a caller reading EventoRetorno before an answer
  // arrives finds an object and not a null pointer.
  EventoRetorno = std::make_unique<TRetEventoCTe>();
}

void TCTeEnvEvento::DefinirURL() {
  // Indice counts from zero and picks the event to send. With an empty list even 0 is out of
  // range, and the error comes before the element is accessed below.
  if (Indice >= evento_.Evento.Count()) LevantarErro("ERRO: Nenhum Evento adicionado ao Lote");
  const TInfEvento& ev = evento_.Evento[Indice].InfEvento;
  // The taxpayer's CNPJ and IE are kept because TratarResposta needs them later for the folder of
  // the saved event.
  cnpj_ = ev.CNPJ;
  ie_ = ev.detEvento.IE;
  TpAmb = ev.tpAmb;
  std::string chave = pd::onlyDigits(ev.chCTe);
  TModeloCTe modelo = ModeloDaChave(chave);
  TZAZiTipoEmissao f = Cfg().Geral.FormaEmissao;
  // Contingency comes first, then the state in the key, then the configured state. A key starting
  // with "35" gives "SP"; one with fewer than two digits falls through to the configured UF.
  // Reducing the key to digits beforehand is what lets std::stoi read the prefix.
  std::string regiao = f == TZAZiTipoEmissao::teSVCRS   ? "SVC-RS"
                       : f == TZAZiTipoEmissao::teSVCSP ? "SVC-SP"
                       : chave.size() >= 2              ? CUFtoUF(std::stoi(chave.substr(0, 2)))
                                                        : Cfg().WebServices.UF;
  // DefinirDadosMsg picks the schema by this Layout, so it has to match the event about to be
  // sent.
  Layout = doServicoDoEstado(ev.tpEvento) ? TLayOutCTe::LayCTeEvento : TLayOutCTe::LayCTeEventoAN;
  LerServico(modelo, regiao, Cfg().WebServices.Ambiente, VersaoCTeToDbl(Cfg().Geral.VersaoDF));
}

void TCTeEnvEvento::DefinirServicoEAction() {
  DefinirServicoPadrao(Cfg().Geral.VersaoDF == TVersaoCTe::ve400 ? "CTeRecepcaoEventoV4" : "CteRecepcaoEvento",
                       "/cteRecepcaoEvento");
}

// Builds a separate request holding a copy of the selected event, so the component's list can
// contain several events while each call sends one. The list's own item receives only the
// generated Id here.
void TCTeEnvEvento::DefinirDadosMsg() {
  TInfEventoCollectionItem& item = evento_.Evento[Indice];
  TEventoCTe um;
  um.idLote = idLote;
  um.Versao = VersaoServico;
  const TGeralConfCTe& g = Cfg().Geral;
  um.Opcoes.FormatoAlerta = g.FormatoAlerta;
  um.Opcoes.RetirarAcentos = g.RetirarAcentos;
  um.Opcoes.RetirarEspacos = g.RetirarEspacos;
  um.Opcoes.IdentarXML = g.IdentarXML;
  um.Opcoes.QuebraLinha = Cfg().WebServices.QuebradeLinha;
  um.TimeZone = Cfg().WebServices.TimeZoneConf;
  TInfEventoCollectionItem& novo = um.Evento.New();
  novo.InfEvento = item.InfEvento;
  // The copy takes the environment of the call, which DefinirURL read from the event itself.
  novo.InfEvento.tpAmb = TpAmb;
  // The XML must exist before Assinar, since the signature covers the generated content.
  um.GerarXml();
  try {
    um.Assinar(cte_.Assinador());
  } catch (const std::exception& e) {
    LevantarErro(std::string("Falha ao assinar o Envio de Evento \r\n") + e.what());
  }
  DadosMsg = um.XmlEnvio;
  // The Id arises while the XML is generated; TratarResposta takes the file name from it.
  item.InfEvento.Id = um.Evento[0].InfEvento.Id;

  // The request against the service's schema, its detail against the detail's.
  Msg.clear();
  double versao = core::parseDouble(VersaoServico);
  TSchemaCTe detalhe = schemaDoDetalhe(item.InfEvento.tpEvento);
  std::string erro = ConferirEvento(DadosMsg, cte_.GerarNomeArqSchema(Layout, versao), detalhe != TSchemaCTe::schErro,
                                    cte_.GerarNomeArqSchemaEvento(detalhe, versao));
  if (!erro.empty()) {
    // The reason is also left in Msg, where it can still be read after the exception has been
    // caught.
    Msg = erro;
    throw EZAZiCTeException("Falha na validação dos dados do Evento: " + erro);
  }
}

void TCTeEnvEvento::MontarEnvelope() {
  // State code 51 gets the prefix "soap" and the others "soap12".
  std::string p = Cfg().WebServices.UFCodigo() == 51 ? "soap" : "soap12";
  std::string atributos = SoapEnvelopeAtributtes;
  if (p == "soap") {
    // The prefix declaration is renamed to match the tags; without this the "soap" prefix would be
    // undeclared. 13 is the length of "xmlns:soap12=", so the namespace after it stays as it was.
    std::size_t at = atributos.find("xmlns:soap12=");
    if (at != std::string::npos) atributos.replace(at, 13, "xmlns:soap=");
  }
  EnvelopeSoap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + p + ":Envelope " + atributos + "><" + p +
                 ":Body><cteDadosMsg xmlns=\"" + Servico + "\">" + DadosMsg + "</cteDadosMsg></" + p + ":Body></" + p +
                 ":Envelope>";
}

bool TCTeEnvEvento::TratarResposta() {
  evento_.idLote = idLote;
  LerResposta({"cteRecepcaoEventoResult"}, "retEventoCTe");
  // Replaced before reading, so results of an earlier event cannot mix with this answer.
  EventoRetorno = std::make_unique<TRetEventoCTe>();
  EventoRetorno->XmlRetorno = RetWS;
  if (!EventoRetorno->LerXml()) {
    // Nothing of a refused answer is handed on: the entries read before the
    // damaged one go with it.
    const std::string motivo = EventoRetorno->erro;
    EventoRetorno = std::make_unique<TRetEventoCTe>();
    throw EZAZiCTeException("Resposta do webservice recusada: retorno ilegível (" + motivo + ").");
  }
  cStat = EventoRetorno->cStat;
  xMotivo = EventoRetorno->xMotivo;
  Msg = xMotivo;
  TpAmb = EventoRetorno->tpAmb;
  // The status of the answer as a whole is judged first. Unless it is 134, 135 or 136, the item in
  // the list keeps its former result.
  if (cStat != 134 && cStat != 135 && cStat != 136) return false;

  TInfEventoCollectionItem& item = evento_.Evento[Indice];
  TInfEvento& ev = item.InfEvento;
  // A sequence left at 0 is taken as 1, so an answer carrying sequence 1 matches an event whose
  // number was never set.
  int seq = ev.nSeqEvento == 0 ? 1 : ev.nSeqEvento;
  TRetInfEvento* ret = nullptr;
  for (std::size_t j = 0; j < EventoRetorno->retEvento.Count() && !ret; ++j) {
    TRetInfEvento& r = EventoRetorno->retEvento[j].RetInfEvento;
    // Type, sequence and key must all agree, with both keys reduced to digits so punctuation does
    // not matter. The loop stops at the first match.
    if (r.tpEvento == ev.tpEvento && r.nSeqEvento == seq && pd::onlyDigits(r.chCTe) == pd::onlyDigits(ev.chCTe))
      ret = &r;
  }
  // An answer for another event (type, sequence or key) is no answer to this one.
  if (!ret) {
    Msg = "Resposta do webservice não corresponde ao evento enviado (tipo " + ev.TipoEvento() + ", sequência " +
          std::to_string(seq) + ", chave " + ev.chCTe + ").";
    return false;
  }
  TRetInfEvento& ri = item.RetInfEvento;
  ri.tpAmb = ret->tpAmb;
  ri.nProt = ret->nProt;
  ri.dhRegEvento = ret->dhRegEvento;
  ri.cStat = ret->cStat;
  ri.xMotivo = ret->xMotivo;
  ri.chCTe = ret->chCTe;
  ri.tpEvento = ret->tpEvento;
  ri.nSeqEvento = ret->nSeqEvento;
  ri.Id = ret->Id;
  // A matching result with another status still counts as an answer: the item holds the status and
  // reason, but no procEventoCTe is built or saved. Callers have to look at the item's cStat and
  // not only at the return value.
  if (ret->cStat != 134 && ret->cStat != 135 && ret->cStat != 136) return true;

  pd::XmlDocument pedido = pd::XmlDocument::parseUntrusted(DadosMsg);
  pd::XmlDocument resposta = pd::XmlDocument::parseUntrusted(RetWS);
  std::string versaoEvento = cte_.LerVersaoDeParams(TLayOutCTe::LayCTeEvento);
  // The signed request and the service's answer are placed in that order under one procEventoCTe
  // element.
  std::string proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoCTe versao=\"" + versaoEvento +
                     "\" xmlns=\"" + TZAZiCTe::GetNameSpaceURI() + "\">" + pedido.root().standaloneXml() +
                     resposta.root().standaloneXml() + "</procEventoCTe>";
  std::string id = pd::onlyDigits(ev.Id);
  // Without digits in the Id the file would be called just "-procEventoCTe.xml", and events would
  // overwrite one another.
  if (Cfg().Arquivos.SalvarEvento && !id.empty()) {
    // The folder follows the current time, not the date of the event.
    std::filesystem::path folder = Cfg().Arquivos.GetPathEvento(ev.tpEvento, cnpj_, ie_, cte_.Relogio.agora());
    std::string nome = id + "-procEventoCTe.xml";
    cte_.Gravar(nome, proc, folder);
    ri.NomeArquivo = ret->NomeArquivo = (folder / nome).string();
  }
  // ret points into EventoRetorno, so the returned result and the item in the list end up with the
  // same text.
  ret->XML = proc;
  ri.XML = proc;
  return true;
}

std::string TCTeEnvEvento::TextoDeLog() {
  const TRetEventoCTe* r = EventoRetorno.get();
  // The time logged is that of the first returned event, or an empty date when there is none.
  return LogDoEvento(r ? r->versao : std::string(), TpAmb, r ? r->verAplic : std::string(), cStat, xMotivo,
                     r && r->retEvento.Count() > 0 ? r->retEvento[0].RetInfEvento.dhRegEvento : core::DateTime());
}

}  // namespace orvane::dfe::cte
