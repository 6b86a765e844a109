// The correction letter of a CT-e.
#include <filesystem>
#include <fstream>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
namespace db = platform::db;
using persistence::session;

namespace {

std::string cartaDigitos(const std::string& t) {
  std::string r;
  for (char ch : t)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) r += ch;
  return r;
}

std::int64_t cartaSequencia(std::int32_t cdcte) {
  return persistence::TGetSQL::getInt("select nseqevento from cte where cdempresa = :e and cdcte = :c",
                                      {{"e", session().cdempresa()}, {"c", cdcte}});
}

}  // namespace

TControllerFaturamentoCTe::DialogoCarta& TControllerFaturamentoCTe::dialogoCarta() {
  static DialogoCarta d;
  return d;
}

std::string TControllerFaturamentoCTe::ValorCorrecao(const std::string& valor) {
  return core::upperLatin(app::TXStr::RetiraAcentos(valor, false));
}

bool TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  if (cartaSequencia(acdcte) + 1 > 99)
    throw core::ValidationError("Excedeu o número de carta de correção para este Ct-e.");
  std::vector<TCorrecaoCte> correcoes;
  if (!dialogoCarta() || !dialogoCarta()(acdcte, w.fcte->nucte, w.fcte->nuchavenfe, correcoes) || correcoes.empty())
    return false;
  return w.enviarCarta(correcoes);
}

bool TControllerFaturamentoCTe::enviarCarta(const std::vector<TCorrecaoCte>& correcoes) {
  TCte& t = *fcte;
  core::Interaction& pessoa = session().interaction();
  const std::int64_t e = session().cdempresa();
  std::int32_t seq = 0, cdcarta = 0;
  std::string chave = t.nuchavenfe;
  try {
    seq = static_cast<std::int32_t>(cartaSequencia(t.cdcte)) + 1;
    if (seq > 99) throw core::ValidationError("Excedeu o número de carta de correção para este Ct-e.");
    cdcarta = persistence::TGerar::GerarCodigo("cartacorrecaocte");
    c::TEventoCTe& eventos = FZAZiCTe->EventoCTe;
    eventos.Evento.Clear();
    c::TInfEvento& ev = eventos.Evento.New().InfEvento;
    ev.chCTe = chave;
    ev.CNPJ = cartaDigitos(core::upperAscii(sessaoCte().Empresa().nucnpj));
    ev.dhEvento = session().serverTimestamp();
    ev.tpEvento = dfe::TZAZiTipoEvento::teCCe;
    ev.nSeqEvento = seq;
    ev.detEvento.setxCondUso({});
    for (const TCorrecaoCte& r : correcoes) {
      c::TInfCorrecaoCollectionItem& i = ev.detEvento.infCorrecao.New();
      i.grupoAlterado = persistence::TGetSQL::getStr(
          "select dscartacorrecaoctegrupo from cartacorrecaoctegrupo where cdcartacorrecaoctegrupo = :g",
          {{"g", r.cdcartacorrecaoctegrupo}});
      i.campoAlterado = persistence::TGetSQL::getStr(
          "select dscartacorrecaocteitem from cartacorrecaocteitem where cdcartacorrecaocteitem = :i",
          {{"i", r.cdcartacorrecaocteitem}});
      i.valorAlterado = ValorCorrecao(r.dsitcartacorrecaocte);
      i.nroItemAlterado = r.nuitem < 1 ? 1 : r.nuitem;
    }
    c::TCTeEnvEvento& envio = FZAZiCTe->WebServices().EnvEvento;
    try {
      FZAZiCTe->EnviarEvento(cdcarta);
    } catch (const std::exception&) {
      if (!envio.EventoRetorno) throw;
    }
    // The event's own answer decides, not that of the request.
    const c::TRetInfEvento& ri = eventos.Evento[0].RetInfEvento;
    if (ri.cStat != 135 && ri.cStat != 136) {
      const int codigo = ri.cStat != 0 ? ri.cStat : envio.cStat;
      const std::string motivo = ri.cStat != 0 ? ri.xMotivo : envio.xMotivo;
      throw core::ValidationError("Erro no envio da Carta de Correção nº " + std::to_string(codigo) + " - " + motivo);
    }
  } catch (const std::exception& erro) {
    pessoa.ask(core::MessageKind::Error, "Carta de Correção não foi enviada devido ao erro:\r\r\n" + std::string(erro.what()),
               core::ButtonOk, "Atenção");
    return false;
  }
  const c::TRetInfEvento& ri = FZAZiCTe->EventoCTe.Evento[0].RetInfEvento;
  const std::string xml = ri.XML;
  pessoa.ask(core::MessageKind::Information, "Carta de Correção enviada com sucesso.", core::ButtonOk, "Atenção");
  // The answer as a file first: the e-mail sends it, and it stays when the record fails.
  std::filesystem::path pasta = FZAZiCTe->Configuracoes.Arquivos.PathSalvar;
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  const std::filesystem::path arquivo = pasta / (chave + "-ProcEventoCTE.xml");
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << xml;
  try {
    db::Transaction tr(session().confire());
    tr.execute("update cte set nseqevento = :s where cdempresa = :e and cdcte = :c",
               {{"s", seq}, {"e", e}, {"c", t.cdcte}});
    tr.execute("insert into cartacorrecaocte (cdempresa, cdcartacorrecaocte, cdcte, nseqevento, dtemissao, tsemissao, "
               "nuprotocolo, dsxml) values (:e, :c, :t, :s, :d, :ts, :p, :x)",
               {{"e", e},
                {"c", cdcarta},
                {"t", t.cdcte},
                {"s", seq},
                {"d", core::Date(ri.dhRegEvento)},
                {"ts", ri.dhRegEvento},
                {"p", ri.nProt},
                {"x", xml}});
    for (const TCorrecaoCte& r : correcoes)
      tr.execute("insert into itcartacorrecaocte (cdempresa, cditcartacorrecaocte, cdcartacorrecaocte, "
                 "cdcartacorrecaoctegrupo, cdcartacorrecaocteitem, nuitem, dsitcartacorrecaocte) values (:e, :i, :c, "
                 ":g, :f, :n, :v)",
                 {{"e", e},
                  {"i", persistence::TGerar::GerarCodigo("itcartacorrecaocte")},
                  {"c", cdcarta},
                  {"g", r.cdcartacorrecaoctegrupo},
                  {"f", r.cdcartacorrecaocteitem},
                  {"n", r.nuitem < 1 ? 1 : r.nuitem},
                  {"v", ValorCorrecao(r.dsitcartacorrecaocte)}});
    tr.commit();
  } catch (const std::exception& erro) {
    pessoa.ask(core::MessageKind::Information,
               "Carta de Correção enviada com sucesso, PORÉM OCORREU UM ERRO AO GRAVAR NA BASE DE DADOS. ENTRE EM "
               "CONTATO COM A ORVANE PARA REGULARIZAR A GRAVAÇÃO.\rA resposta da SEFAZ foi guardada em " +
                   arquivo.string() + ".\r" + erro.what(),
               core::ButtonOk, "Atenção");
    return true;
  }
  persistence::avisarTabela("cartacorrecaocte");
  if (!pessoa.confirm("Enviar a Carta de Correção por e-mail?")) return true;
  const auto r = pessoa.askText("Enviar e-mail", "Digite o e-mail para envio da Carta de Correção", false);
  const std::string para = r ? core::trimBlanks(*r) : std::string();
  if (para.empty()) {
    pessoa.inform("E-mail não informado.");
    return false;
  }
  const masterdata::TEmpresaEmail& cfg = einvoice::TDfeZazi::sessao().email;
  try {
    enviarEmailCarta(para, xml, cfg.smtpuser, cfg.smtppass.texto());
  } catch (const std::exception& erro) {
    pessoa.ask(core::MessageKind::Error, erro.what(), core::ButtonOk);
  }
  return true;
}

void TControllerFaturamentoCTe::enviarEmailCarta(const std::string& para, const std::string& xml,
                                                 const std::string& usuario, const std::string& senha) {
  const TCte& t = *fcte;
  std::filesystem::path pasta = FZAZiCTe->Configuracoes.Arquivos.PathSalvar;
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  const std::filesystem::path arquivo = pasta / (t.nuchavenfe + "-ProcEventoCTE.xml");
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << xml;
  masterdata::TEmpresaEmail cfg = einvoice::TDfeZazi::sessao().email;
  cfg.smtpuser = usuario;
  cfg.smtppass.set(senha);
  einvoice::TEmailDFe::EnviarEmpresa(cfg, para, "",
                                     "Carta de Correção do CTE " + std::to_string(t.nucte) + " da Empresa " +
                                         sessaoCte().Empresa().nmempresa,
                                     "Segue em anexo a carta de correção.", {arquivo.string()}, true, "cte",
                                     std::to_string(t.cdcte));
}

void TControllerFaturamentoCTe::EnviarEmailCartaCorrecao(std::int32_t acdcte, std::int32_t acdcartacorrecaocte,
                                                         const std::string& aemail) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  const std::string xml = persistence::TGetSQL::getStr(
      "select dsxml from cartacorrecaocte where cdempresa = :e and cdcartacorrecaocte = :c",
      {{"e", session().cdempresa()}, {"c", acdcartacorrecaocte}});
  const masterdata::TEmpresaEmail& cfg = einvoice::TDfeZazi::sessao().email;
  w.enviarEmailCarta(aemail, xml, cfg.smtpuser, cfg.smtppass.texto());
}

}  // namespace orvane::transport
