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

TMDFeEnvEvento::TMDFeEnvEvento(TZAZiMDFe& owner, TEventoMDFe& evento) : TMDFeWebService(owner), evento_(evento) {
  Clear();
}

void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  Status = TStatusZAZiMDFe::stMDFeEvento;
  Layout = TLayOutMDFe::LayMDFeEvento;
  ArqEnv = "ped-eve";
  ArqResp = "eve";
  cStat = 0;
  xMotivo.clear();
  cnpjCpf_.clear();
  TpAmb = mdfe_.Configuracoes.WebServices.Ambiente;
  EventoRetorno = TRetEventoMDFe();
}

void TMDFeEnvEvento::DefinirURL() {
  if (evento_.Evento.Count() == 0) throw EZAZiMDFeException("ERRO: Nenhum Evento adicionado ao Lote");
  const TInfEvento& e = evento_.Evento.Items(0).InfEvento;
  cnpjCpf_ = e.CNPJCPF;
  TpAmb = e.tpAmb;
  std::string chave = pd::onlyDigits(e.chMDFe);
  cUF_ = chave.size() >= 2 ? std::atoi(chave.substr(0, 2).c_str()) : mdfe_.Configuracoes.WebServices.UFCodigo();
  LerServico(CUFtoUF(cUF_), TpAmb, VersaoMDFeToDbl(mdfe_.Configuracoes.Geral.VersaoDF));
}

void TMDFeEnvEvento::DefinirServicoEAction() { DefinirServicoPadrao("MDFeRecepcaoEvento", "/mdfeRecepcaoEvento"); }

namespace {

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
  item.signature = TSignature{};
  evento_.GerarXml();
  AssinarMensagem(evento_.XmlEnvio, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");
  const double versao = core::parseDouble(VersaoServico);
  auto falha = [](const std::string& m) { throw EZAZiMDFeException("Falha na validação dos dados do Evento: " + m); };
  std::filesystem::path arquivo = mdfe_.GerarNomeArqSchema(TLayOutMDFe::LayMDFeEvento, versao);
  if (arquivo.empty()) falha("schema do evento não encontrado");
  pd::SchemaCheck check = mdfe_.Schema(arquivo)->validate(DadosMsg);
  if (!check.valid) falha(check.message);
  TSchemaMDFe detalhe = schemaDoEvento(item.InfEvento.tpEvento);
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(DadosMsg);
  pd::XmlElement det = doc.root().find("detEvento");
  pd::XmlElement grupo = det ? det.firstChild() : pd::XmlElement();
  if (detalhe == TSchemaMDFe::schErro || !grupo) falha("evento sem detalhe conhecido");
  check = mdfe_.Schema(mdfe_.GerarNomeArqSchemaEvento(detalhe, versao))->validate(grupo.standaloneXml());
  if (!check.valid) falha(check.message);
}

bool TMDFeEnvEvento::TratarResposta() {
  LerResposta({"mdfeRecepcaoEventoResult"}, "retEventoMDFe");
  EventoRetorno = TRetEventoMDFe();
  EventoRetorno.XmlRetorno = RetWS;
  if (!EventoRetorno.LerXml()) throw EZAZiMDFeException("Resposta do webservice recusada: retEventoMDFe ilegível");
  EventoRetorno.idLote = idLote;
  cStat = EventoRetorno.cStat;
  xMotivo = EventoRetorno.xMotivo;
  TpAmb = EventoRetorno.tpAmb;
  Msg = xMotivo;
  if (cStat != 135 && cStat != 136) return false;

  TInfEventoCollectionItem& item = evento_.Evento.Items(0);
  const TInfEvento& e = item.InfEvento;
  // The result of this event: its key, type and sequence.
  TRetInfEvento* res = nullptr;
  for (TRetInfEvento& r : EventoRetorno.retEvento)
    if (!res && pd::onlyDigits(r.chMDFe) == pd::onlyDigits(e.chMDFe) && r.tpEvento == e.tpEvento &&
        (r.nSeqEvento == 0 || r.nSeqEvento == e.nSeqEvento))
      res = &r;
  if (!res) throw EZAZiMDFeException("Resposta do webservice recusada: o resultado não é do evento enviado");
  std::string versao = VersaoServico.empty() ? "3.00" : VersaoServico;
  std::string proc = "<procEventoMDFe versao=\"" + versao + "\" " + nsAttr() + ">" + DadosMsg + RetWS +
                     "</procEventoMDFe>";
  // Both halves as one document: refused when it is not.
  pd::XmlDocument::parseUntrusted(proc);
  const TArquivosConfMDFe& a = mdfe_.Configuracoes.Arquivos;
  if (a.SalvarEvento) {
    std::string nome = pd::onlyDigits(e.Id) + "-procEventoMDFe.xml";
    std::filesystem::path pasta;
    try {
      pasta = a.GetPathEvento(e.tpEvento, cnpjCpf_, "", mdfe_.Relogio.agora());
    } catch (const EZAZiException& x) {
      throw EZAZiMDFeException(x.what());
    }
    mdfe_.Gravar(nome, proc, pasta);
    res->NomeArquivo = (pasta / nome).string();
  }
  res->XML = proc;
  item.RetInfEvento = *res;
  item.XML = proc;
  return true;
}

std::string TMDFeEnvEvento::TextoDeLog() {
  std::string t = "Versão Layout: " + EventoRetorno.versao + " \r\nAmbiente: " + tpAmbToStr(TpAmb) +
                  " \r\nVersão Aplicativo: " + EventoRetorno.verAplic + " \r\nStatus Código: " +
                  std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\n";
  if (EventoRetorno.retEvento.Count() > 0)
    t += "Recebimento: " + DataHoraLog(EventoRetorno.retEvento.Items(0).dhRegEvento) + " \r\n";
  return t;
}

std::string TMDFeEnvEvento::TextoDeFalha(const std::exception&) {
  return "WebService Evento:\r\n- Inativo ou Inoperante tente novamente.";
}

std::string TMDFeEnvEvento::PrefixoArquivo() { return std::to_string(idLote); }

}  // namespace orvane::dfe::mdfe
