#include "transport/cte/controller/inutilizacao_cte.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace db = platform::db;
using persistence::session;

namespace {

std::int64_t inutilizacaoContar(std::int32_t cdserie, const std::string& condicao, const db::Params& extra) {
  db::Params p{{"e", session().cdempresa()}, {"s", cdserie}};
  for (const auto& [n, v] : extra.items()) p.add(n, v);
  return persistence::TGetSQL::getInt("select count(*) from cte where cdempresa = :e and cdserie = :s" + condicao, p);
}

void inutilizacaoInicio(std::int32_t inicio) {
  if (inicio == 0) throw core::ValidationError("Sequência tem que ser maior que zero.", "edtnuctei");
}

void inutilizacaoSemNumero(std::int32_t cdserie, std::int32_t numero, const char* campo) {
  if (inutilizacaoContar(cdserie, " and nucte = :n", {{"n", numero}}) > 0)
    throw core::ValidationError("Já existe cte com o número " + std::to_string(numero) + " lançada no sistema.",
                                campo);
}

void inutilizacaoSemFaixa(std::int32_t cdserie, std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (inutilizacaoContar(cdserie, " and nucte between :i and :f", {{"i", inicio}, {"f", termino}}) > 0)
    throw core::ValidationError("Já existe cte lançada no sistema na faixa preenchida.", campo);
}

void inutilizacaoSequencia(std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (inicio > termino) throw core::ValidationError("Numeração tem que estar em sequência.", campo);
}

}  // namespace

TControllerInutilizacaoCte::Dialogo& TControllerInutilizacaoCte::dialogo() {
  static Dialogo d;
  return d;
}

void TControllerInutilizacaoCte::SairInicio(TInutilizarCte& p) {
  inutilizacaoInicio(p.nuinicio);
  inutilizacaoSemNumero(p.cdserie, p.nuinicio, "edtnuctei");
  if (inutilizacaoContar(p.cdserie, " and nucte > :i", {{"i", p.nuinicio}}) == 0)
    throw core::ValidationError("Inutilização deve ser usada somente para pulo de número de cte.\rNão existe cte acima "
                                "do número " +
                                    std::to_string(p.nuinicio) + ".",
                                "edtnuctei");
  if (p.nutermino != 0) inutilizacaoSemFaixa(p.cdserie, p.nuinicio, p.nutermino, "edtnuctei");
  if (p.nutermino == 0) p.nutermino = p.nuinicio;
  inutilizacaoSequencia(p.nuinicio, p.nutermino, "edtnuctei");
  const core::Value v = persistence::TGetSQL::scalar(
      "select first 1 dtemissao from cte where cdserie = :s and cdempresa = :e and nucte > :i order by nucte",
      {{"s", p.cdserie}, {"e", session().cdempresa()}, {"i", p.nuinicio}});
  if (const auto* d = std::get_if<core::Date>(&v)) p.dtemissao = *d;
}

void TControllerInutilizacaoCte::SairTermino(const TInutilizarCte& p) {
  if (p.nutermino == 0) return;
  inutilizacaoInicio(p.nuinicio);
  inutilizacaoSemNumero(p.cdserie, p.nutermino, "edtnuctef");
  inutilizacaoSemFaixa(p.cdserie, p.nuinicio, p.nutermino, "edtnuctef");
  inutilizacaoSequencia(p.nuinicio, p.nutermino, "edtnuctef");
}

void TControllerInutilizacaoCte::Confirmar(const TInutilizarCte& p) {
  inutilizacaoInicio(p.nuinicio);
  if (p.dtemissao.isEmpty()) throw core::ValidationError("data de emissão é um campo obrigatório.", "edtdtemissao");
  if (core::trimBlanks(p.dsjustificativa).empty())
    throw core::ValidationError("justificativa é um campo obrigatório.", "memdsjustificativa");
}

bool TControllerInutilizacaoCte::Executar() {
  TInutilizarCte p;
  if (!dialogo() || !dialogo()(p)) return false;
  return Inutilizar(p);
}

bool TControllerInutilizacaoCte::Inutilizar(const TInutilizarCte& p) {
  TControllerFaturamentoCTe w;
  core::Interaction& pessoa = session().interaction();
  const std::int64_t e = session().cdempresa();
  const std::int32_t termino = p.nutermino == 0 ? p.nuinicio : p.nutermino;
  if (inutilizacaoContar(p.cdserie,
                         " and nucte between :i and :f and ((nustdocumento = '98' or nustdocumento = '02' or "
                         "nustdocumento = '00') or (nustdocumento = '05' and dsxml is not null))",
                         {{"i", p.nuinicio}, {"f", termino}}) != 0) {
    pessoa.inform("Existe(m) número(s) da faixa que não podem ser inutilizados.\rAltere a faixa para poder continuar.");
    return false;
  }
  for (std::int32_t n = p.nuinicio; n <= termino; ++n)
    if (inutilizacaoContar(p.cdserie, " and nucte = :n", {{"n", n}}) > 0)
      throw core::ValidationError("Já existe o cte " + std::to_string(n) + " que não pode ser inutilizado.");
  const std::string nuserie =
      persistence::TGetSQL::getStr("select nuserie from serie where cdempresa = :e and cdserie = :s",
                                   {{"e", e}, {"s", p.cdserie}});
  const std::string modelo =
      persistence::TGetSQL::getStr("select nudocfiscalicms from serie where cdempresa = :e and cdserie = :s",
                                   {{"e", e}, {"s", p.cdserie}});
  const int ano = session().serverTimestamp().civil().year;
  const std::string justificativa = core::trimBlanks(p.dsjustificativa);
  w.FZAZiCTe->Inutilizar(sessaoCte().Empresa().nucnpj, justificativa, ano, std::atoi(nuserie.c_str()), p.nuinicio,
                         termino);
  dfe::cte::TCTeInutilizacao& inu = w.FZAZiCTe->WebServices().Inutilizacao;

  // The authority's answer first, in its own row: whatever happens next, the
  // voiding it registered is kept.
  const std::int32_t cdinutilizacao = persistence::TGerar::GerarCodigo("cteinutilizacao");
  session().confire().execute(
      "insert into cteinutilizacao (cdempresa, cdcteinutilizacao, dtemissao, dsjustificativa, dsxml, nuprotocolo) "
      "values (:e, :c, :d, :j, :x, :p)",
      {{"e", e}, {"c", cdinutilizacao}, {"d", p.dtemissao}, {"j", justificativa}, {"x", inu.RetWS},
       {"p", inu.Protocolo}});
  try {
    const std::int64_t cdtpcte = persistence::TGetSQL::getInt(
        "select first 1 cdtpcte from tpcte where cdempresa = :e and cdserie = :s order by cdtpcte",
        {{"e", e}, {"s", p.cdserie}});
    db::Transaction tr(session().confire());
    std::int32_t primeiro = 0, ultimo = 0;
    for (std::int32_t n = p.nuinicio; n <= termino; ++n) {
      const std::int32_t cd = persistence::TGerar::GerarCodigo("cte");
      if (primeiro == 0) primeiro = cd;
      ultimo = cd;
      tr.execute("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, cdtpcte, cdctefinalidadeemissao, "
                 "dtemissao, nustdocumento, cdtpfrete, boremetente, dsjustificativa, dsxml) values (:e, :c, :n, :s, "
                 ":m, :t, '0', :d, '05', '9', 'N', :j, :x)",
                 {{"e", e},
                  {"c", cd},
                  {"n", n},
                  {"s", p.cdserie},
                  {"m", modelo},
                  {"t", cdtpcte == 0 ? core::Value() : core::Value(cdtpcte)},
                  {"d", p.dtemissao},
                  {"j", justificativa},
                  {"x", inu.XML_procInutCTe}});
    }
    tr.execute("update cteinutilizacao set cdcteinicial = :i, cdctefinal = :f where cdempresa = :e and "
               "cdcteinutilizacao = :c",
               {{"i", primeiro}, {"f", ultimo}, {"e", e}, {"c", cdinutilizacao}});
    tr.commit();
  } catch (const std::exception& erro) {
    pessoa.ask(core::MessageKind::Error,
               "A inutilização foi registrada na SEFAZ (protocolo " + inu.Protocolo +
                   ") e guardada, mas os números não foram gravados:\r" + erro.what(),
               core::ButtonOk);
    return false;
  }
  persistence::avisarTabela("cte");
  pessoa.inform("Inutilização enviada com sucesso!");
  return true;
}

}  // namespace orvane::transport
