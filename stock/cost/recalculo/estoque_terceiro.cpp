/*
 * Rebuilds the stock history of one product with one supplier or customer from a start day on.
 * Receipts and invoices whose CFOP has boestoqueterceiro set are replayed day by day onto a
 * running balance, and the balance after the last document of a day is kept for that day. The
 * delete and the inserts are collected in a script that runs only after the whole period is
 * replayed. The balance and the map of days carry over from one chunk of the period to the next,
 * so the chunks must follow in date order.
 */
#include "stock/cost/recalculo/estoque_terceiro.h"

#include <cstdint>
#include <exception>
#include <map>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

namespace {

struct Documento {
  core::Date dia;
  double qtitem = 0;
  char tpentsai = 'E';  // a receipt adds
};

std::int64_t codigoDe(const std::string& texto) {
  try {
    return core::parseInt64(core::trimBlanks(texto));
  } catch (const std::exception&) {
    throw core::ValidationError("Código " + texto + " inválido.");
  }
}

core::Date seguinteEstoqueTerceiro(core::Date d) { return core::Date(d.dateTime().addDays(1)); }

// Takes the day before the first of the next month, so month lengths and leap years need no table:
// 10/02/2024 gives 01/03 less one day, 29/02. December moves on to January of the next year.
core::Date fimDoMes(core::Date d) {
  const auto c = d.civil();
  const core::Date primeiro = c.month == 12 ? core::Date::fromCivil(c.year + 1, 1, 1)
                                            : core::Date::fromCivil(c.year, c.month + 1, 1);
  return core::Date(primeiro.dateTime().addDays(-1));
}

std::string quantidadeEstoqueTerceiro(double q) { return core::formatDouble(quatroCasas(q), ','); }

}  // namespace

bool TRecalculoEstoqueTerceiro::Processar(const std::string& tp, const std::string& codigo,
                                          const std::string& cdproduto, core::Date di, core::Date df,
                                          bool mesames) {
  if (tp != "fornecedor" && tp != "cliente")
    throw core::ValidationError("Tipo de terceiro " + tp + " inválido.");
  // These names go into the SQL as text, which is why the check above admits two words only:
  // cliente gives hestoquecliente and cdcliente.
  const std::string tabela = "hestoque" + tp, coluna = "cd" + tp;
  SessionContext& s = session();
  const std::int64_t e = s.cdempresa(), parte = codigoDe(codigo), produto = codigoDe(cdproduto);
  core::Interaction& pessoa = s.interaction();
  auto progresso = pessoa.startProgress("Recalcular Estoque Terceiro (" + tp + ")", 1);

  // The product and its party's last history row before the start.
  bool existe = false;
  double qtestoque = 0;
  {
    db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
    db::Statement p(tr, "select count(*) from produto where cdempresa=:e and cdproduto=:p");
    p.setAll({{"e", e}, {"p", produto}});
    p.execute();
    existe = p.fetch() && p.asInt64(0) > 0;
    db::Statement h(tr, "select first 1 dthistorico, qtestoque from " + tabela + " where cdempresa=:e and " +
                            coluna + "=:c and cdproduto=:p and dthistorico<:di order by dthistorico desc");
    h.setAll({{"e", e}, {"c", parte}, {"p", produto}, {"di", di}});
    h.execute();
    // The third party's last row gives the day and the figure to compare; the balance carried on
    // is the one hcustomedio has for that day, or 0 if it has no row. Without an earlier row the
    // replay starts at 0.
    if (existe && h.fetch()) {
      const core::Date dia = data(h.value(0));
      const double qtterceiro = numero(h.value(1));
      h.closeCursor();
      db::Statement c(tr, "select qtestoque from hcustomedio where cdempresa=:e and cdproduto=:p and dthistorico=:d");
      c.setAll({{"e", e}, {"p", produto}, {"d", dia}});
      c.execute();
      qtestoque = c.fetch() ? numero(c.value(0)) : 0;
      // Compared at four decimals, so tiny differences between doubles raise no message. A real
      // difference is only reported and the run goes on.
      if (quatroCasas(qtestoque) != quatroCasas(qtterceiro))
        pessoa.inform("Produto: " + cdproduto + "\rqtestoque: " + quantidadeEstoqueTerceiro(qtterceiro) +
                      "\rhistorico: " + quantidadeEstoqueTerceiro(qtestoque));
    }
    tr.commit();
  }

  TCmdSQLList script;
  // Queued ahead of the inserts so that it cannot remove them. The statement is given twice, with
  // literals and with bound parameters, so a change to one text has to be made in the other.
  script.Adicionar({"delete from " + tabela + " where cdempresa=" + core::formatInt(e) + " and " + coluna + "=" +
                        core::formatInt(parte) + " and cdproduto=" + core::formatInt(produto) +
                        " and dthistorico>=" + TPersistentObject::Literal(di),
                    "delete from " + tabela + " where cdempresa=:e and " + coluna +
                        "=:c and cdproduto=:p and dthistorico>=:di",
                    {{"e", e}, {"c", parte}, {"p", produto}, {"di", di}}});

  const std::string recebimentos =
      "select e.dtsaida, i.qtitem from itentrada i join entrada e on e.cdempresa=i.cdempresa and "
      "e.cdentrada=i.cdentrada join tpentrada te on te.cdempresa=e.cdempresa and te.cdtpentrada=e.cdtpentrada "
      "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join tpproduto tp on "
      "tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto join cfop c on c.cdcfop=i.cdcfop where "
      "i.cdempresa=:e and e.dtsaida between :dti and :dtf and i.cdproduto=:p and e." +
      coluna + "=:c and c.boestoqueterceiro='S' order by e.dtsaida, i.cditentrada";
  // The null test keeps invoices without a nustdocumento, which the inequality alone would drop.
  // The order by date lets the day loop walk the list with a single index.
  const std::string notas =
      "select s.dtemissao, i.qtitem, t.tpentsai from itsaida i join saida s on s.cdempresa=i.cdempresa and "
      "s.cdsaida=i.cdsaida join tpsaida t on t.cdempresa=s.cdempresa and t.cdtpsaida=s.cdtpsaida join produto p on "
      "p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto join tpproduto tp on tp.cdempresa=p.cdempresa and "
      "tp.cdtpproduto=p.cdtpproduto join cfop c on c.cdcfop=i.cdcfop where i.cdempresa=:e "
      "and s.dtemissao between :dti and :dtf and (s.nustdocumento is null or s.nustdocumento<>'02') and "
      "c.boestoqueterceiro='S' and i.cdproduto=:p and s." +
      coluna + "=:c order by s.dtemissao, i.cditsaida";

  std::map<core::Date, double> historico;
  // Declared outside the chunks, so the negative-stock message appears at most once in a run.
  bool avisado = false;
  // With mesames the period is read a month at a time: 15/01 to 10/03 gives 15/01 to 31/01, all of
  // February, and 01/03 to 10/03. Without it there is one chunk up to df. If the product was not
  // found the loop is skipped and the script holds only the delete.
  for (core::Date inicio = di; existe && !(df < inicio);) {
    const core::Date fim = mesames && fimDoMes(inicio) < df ? fimDoMes(inicio) : df;
    std::vector<Documento> entradas, saidas;
    {
      db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
      const db::Params params{{"e", e}, {"dti", inicio}, {"dtf", fim}, {"p", produto}, {"c", parte}};
      db::Statement r(tr, recebimentos);
      r.setAll(params);
      r.execute();
      while (r.fetch()) entradas.push_back({data(r.value(0)), numero(r.value(1))});
      db::Statement n(tr, notas);
      n.setAll(params);
      n.execute();
      while (n.fetch()) {
        const std::string t = core::trimRight(n.asString(2));
        // An empty type becomes a blank, which neither test below matches: such an invoice leaves
        // the balance alone but still records its day.
        saidas.push_back({data(n.value(0)), numero(n.value(1)), t.empty() ? ' ' : t.front()});
      }
      tr.commit();
    }
    progresso->setMax(0, static_cast<double>((fim.dateTime().dayNumber() - inicio.dateTime().dayNumber()) + 1));
    progresso->setPosition(0, 0);
    std::size_t ie = 0, is = 0;
    for (core::Date dia = inicio; !(fim < dia); dia = seguinteEstoqueTerceiro(dia)) {
      progresso->step(0, core::displayDate(dia));
      // A day's receipts are applied before its invoices, and each document overwrites the day's
      // entry, so the last balance stays: from 10, a receipt of 5 and an 'S' invoice of 8 pass
      // through 15 and store 7.
      for (; ie < entradas.size() && !(dia < entradas[ie].dia); ++ie) {
        qtestoque += entradas[ie].qtitem;
        historico[entradas[ie].dia] = qtestoque;
      }
      for (; is < saidas.size() && !(dia < saidas[is].dia); ++is) {
        const Documento& d = saidas[is];
        if (d.tpentsai == 'S') qtestoque -= d.qtitem;
        if (d.tpentsai == 'E') qtestoque += d.qtitem;
        historico[d.dia] = qtestoque;
        if (d.tpentsai == 'E' && quatroCasas(qtestoque) < 0 && !avisado) {
          avisado = true;
          pessoa.inform("O produto " + cdproduto + " está negativo.\rVerifique a data das notas de entrada e saída.");
        }
      }
    }
    inicio = seguinteEstoqueTerceiro(fim);
  }

  for (const auto& [dia, q] : historico) {
    // The stored figure is rounded only here; the running balance stays unrounded, so rounding
    // errors do not build up from day to day.
    const double qt = quatroCasas(q);
    script.Adicionar({"insert into " + tabela + " (cdempresa, " + coluna + ", cdproduto, dthistorico, qtestoque) "
                                                                          "values (" +
                          core::formatInt(e) + ", " + core::formatInt(parte) + ", " + core::formatInt(produto) +
                          ", " + TPersistentObject::Literal(dia) + ", " + core::formatDouble(qt) + ")",
                      "insert into " + tabela + " (cdempresa, " + coluna +
                          ", cdproduto, dthistorico, qtestoque) values (:e, :c, :p, :d, :q)",
                      {{"e", e}, {"c", parte}, {"p", produto}, {"d", dia}, {"q", qt}}});
  }
  progresso.reset();
  return script.ExecutaScript();
}

}  // namespace orvane::stock
