#include "production/appointments/controller/apontamento.h"

#include <memory>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/retry.h"
#include "production/appointments/orm/apontamento.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

namespace {

bool nuloApontamento(const core::Value& v) { return core::isNull(v); }

}  // namespace

bool TControllerApontamento::ativarProximaEtapa(db::Transaction& tr, const TApontamento& a) {
  const std::int64_t e = a.cdempresa != 0 ? a.cdempresa : session().cdempresa();
  const core::Value seq = tr.scalar(
      "select nusequencia from itordproducaorecurso where cdempresa = :e and cditordproducaorecurso = :r",
      {{"e", e}, {"r", std::int64_t{a.cditordproducaorecurso}}});
  if (nuloApontamento(seq) || a.cdordproducao == 0) return false;
  const std::int64_t s = codigoDoValor(seq);
  const db::Params ordem{{"e", e}, {"o", std::int64_t{a.cdordproducao}}, {"s", s}};
  if (codigoDoValor(tr.scalar("select count(*) from itordproducaorecurso where cdempresa = :e and cdordproducao = :o and "
                        "nusequencia <= :s and coalesce(cdstitordproducaorecurso, 0) <> 4",
                        ordem)) > 0)
    return false;
  // Nothing left open at all: the order is done.
  if (codigoDoValor(tr.scalar("select count(*) from itordproducaorecurso where cdempresa = :e and cdordproducao = "
                                   ":o and coalesce(cdstitordproducaorecurso, 0) <> 4",
                                   {{"e", e}, {"o", std::int64_t{a.cdordproducao}}})) == 0)
    return TModelOrdProducao::Concluir(tr, e, a.cdordproducao);
  const core::Value proxima = tr.scalar(
      "select min(nusequencia) from itordproducaorecurso where cdempresa = :e and cdordproducao = :o and "
      "nusequencia > :s and coalesce(cdstitordproducaorecurso, 0) <> 4",
      ordem);
  if (nuloApontamento(proxima)) return false;
  tr.execute("update itordproducaorecurso set cdstitordproducaorecurso = 2 where cdempresa = :e and cdordproducao = "
             ":o and nusequencia = :n and coalesce(cdstitordproducaorecurso, 0) <> 4",
             {{"e", e}, {"o", std::int64_t{a.cdordproducao}}, {"n", codigoDoValor(proxima)}});
  return true;
}

bool TControllerApontamento::ConcluirEtapa(const TApontamento& a) {
  if (a.cditordproducaorecurso == 0) return false;
  const std::int64_t e = a.cdempresa != 0 ? a.cdempresa : session().cdempresa();
  db::retryOnConflict([&] {
    db::Transaction tr(session().confire());
    tr.execute("update itordproducaorecurso set cdstitordproducaorecurso = 4, dtinicio = :d, dttermino = :d, "
               "hrinicio = :hi, hrtermino = :hf, tsalteracao = current_timestamp where cdempresa = :e and "
               "cditordproducaorecurso = :r",
               {{"d", a.dtemissao.isEmpty() ? core::Value() : core::Value(a.dtemissao)},
                {"hi", a.hrinicio},
                {"hf", a.hrfim},
                {"e", e},
                {"r", std::int64_t{a.cditordproducaorecurso}}});
    ativarProximaEtapa(tr, a);
    tr.commit();
    return 0;
  });
  return true;
}

bool TControllerApontamento::AjustarValorApontamento(core::Date inicio, core::Date fim) {
  const std::int64_t e = session().cdempresa();
  bool algum = false;
  db::retryOnConflict([&] {
    algum = false;
    db::Transaction tr(session().confire());
    struct Valor {
      std::int64_t cdapontamento;
      double qtduracao, prhoraextra;
      core::Currency vloperacao;
    };
    std::vector<Valor> valores;
    {
      db::Statement st(tr,
                       "select a.cdapontamento, a.qtduracao, h.prhoraextra, t.vloperacao from apontamento a join "
                       "tphoraextra h on h.cdempresa = a.cdempresa and h.cdtphoraextra = a.cdtphoraextra join "
                       "equipamento q on q.cdempresa = a.cdempresa and q.cdequipamento = a.cdequipamento join "
                       "tpequipamento t on t.cdempresa = q.cdempresa and t.cdtpequipamento = q.cdtpequipamento where "
                       "a.cdempresa = :e and a.dtemissao between :i and :f order by a.cdapontamento");
      st.setAll({{"e", e}, {"i", inicio}, {"f", fim}});
      st.execute();
      while (st.fetch()) {
        const core::Value vl = st.value(3);
        const core::Currency* c = std::get_if<core::Currency>(&vl);
        valores.push_back({codigoDoValor(st.value(0)), st.isNull(1) ? 0 : st.asDouble(1), st.isNull(2) ? 0 : st.asDouble(2),
                           c ? *c : core::Currency()});
      }
      st.closeCursor();
    }
    for (const Valor& v : valores) {
      const core::Currency unitario = v.vloperacao.times((100 + v.prhoraextra) / 100);
      tr.execute("update apontamento set vlunitario = :u, vltotal = :t where cdempresa = :e and cdapontamento = :a",
                 {{"u", unitario}, {"t", unitario.times(v.qtduracao)}, {"e", e}, {"a", v.cdapontamento}});
      algum = true;
    }
    tr.commit();
    return 0;
  });
  return algum;
}

bool TControllerApontamento::AjustarDuracao() {
  const std::int64_t e = session().cdempresa();
  bool algum = false;
  std::vector<std::string> semEquipamento;
  db::retryOnConflict([&] {
    algum = false;
    semEquipamento.clear();
    db::Transaction tr(session().confire());
    TApontamentoList lista;
    {
      db::Statement st(tr,
                       "select * from apontamento where cdempresa = :e and (qtduracao = 0 or qtduracao is null) and "
                       "hrfim <> hrinicio and hrduracao > '00:00:59' order by cdapontamento");
      st.setAll({{"e", e}});
      st.execute();
      while (st.fetch()) {
        persistence::StatementRow row(st);
        TApontamento* a = lista.New();
        a->fill(row, a->columnMap(row));
      }
      st.closeCursor();
    }
    for (const auto& a : lista) {
      a->CalcularDuracao();
      if (a->cditordproducaorecurso != 0 && a->cdequipamento == 0)
        semEquipamento.push_back(std::to_string(a->cdapontamento));
      tr.execute("update apontamento set tsinicio = :i, tsfim = :f, hrduracao = :h, qtduracao = :q where cdempresa = "
                 ":e and cdapontamento = :a",
                 {{"i", a->tsinicio},
                  {"f", a->tsfim},
                  {"h", a->hrduracao},
                  {"q", a->qtduracao},
                  {"e", e},
                  {"a", std::int64_t{a->cdapontamento}}});
      algum = true;
    }
    tr.commit();
    return 0;
  });
  if (!semEquipamento.empty())
    session().interaction().inform("Apontamento(s) sem equipamento: " + core::join(semEquipamento, ", ") + ".");
  return algum;
}

void TControllerApontamento::CorrigirRecurso3(core::Date adti, core::Date adtf) {
  const std::int64_t e = session().cdempresa();
  int corrigidos = 0;
  db::retryOnConflict([&] {
    corrigidos = 0;
    db::Transaction tr(session().confire());
    struct Errado {
      std::int64_t cdapontamento, cdordproducao, cdtpequipamento;
    };
    std::vector<Errado> errados;
    {
      db::Statement st(tr,
                       "select a.cdapontamento, a.cdordproducao, q.cdtpequipamento from apontamento a join "
                       "itordproducaorecurso r on r.cdempresa = a.cdempresa and r.cditordproducaorecurso = "
                       "a.cditordproducaorecurso left join equipamento q on q.cdempresa = a.cdempresa and "
                       "q.cdequipamento = a.cdequipamento where a.cdempresa = :e and a.dtemissao between :i and :f "
                       "and r.cdordproducao is distinct from a.cdordproducao order by a.cdapontamento");
      st.setAll({{"e", e}, {"i", adti}, {"f", adtf}});
      st.execute();
      while (st.fetch())
        errados.push_back({codigoDoValor(st.value(0)), codigoDoValor(st.value(1)),
                           codigoDoValor(st.value(2))});
      st.closeCursor();
    }
    std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Corrigir apontamento", 1);
    progresso->setMax(0, static_cast<double>(errados.size()));
    for (const Errado& x : errados) {
      progresso->setPosition(0, ++corrigidos);
      progresso->setText(0, "Ordem de Produção " + std::to_string(x.cdordproducao));
      const core::Value recurso = tr.scalar(
          "select first 1 cditordproducaorecurso from itordproducaorecurso where cdempresa = :e and cdordproducao = "
          ":o and cdtpequipamento = :t order by nusequencia, cditordproducaorecurso",
          {{"e", e}, {"o", x.cdordproducao}, {"t", x.cdtpequipamento}});
      tr.execute("update apontamento set cditordproducaorecurso = :r where cdempresa = :e and cdapontamento = :a",
                 {{"r", recurso}, {"e", e}, {"a", x.cdapontamento}});
    }
    tr.commit();
    return 0;
  });
  session().interaction().inform(corrigidos == 0 ? std::string("Não foram encontrados apontamentos para serem corrigidos.")
                                                 : "Foram corrigido(s) " + std::to_string(corrigidos) +
                                                       " apontamento(s).");
}

void TControllerApontamento::checkFuncionarioApontamento(const std::string& codigo) {
  const std::string c = core::trimBlanks(codigo);
  const bool pode = !c.empty() && c.find_first_not_of("0123456789") == std::string::npos && c.size() < 10 &&
                    persistence::TGetSQL::getStr(
                        "select f.boapontamento from funcionario p join funcao f on f.cdempresa = p.cdempresa and "
                        "f.cdfuncao = p.cdfuncao where p.cdempresa = :e and p.cdfuncionario = :c",
                        {{"e", session().cdempresa()}, {"c", static_cast<std::int64_t>(std::stoll(c))}}) == "S";
  if (!pode) throw core::ValidationError("Funcionário " + codigo + " não pode apontar.");
}

}  // namespace orvane::production
