/*
 * Replaces the company's average cost history with an opening position read from a spreadsheet,
 * accepted only for the stock date kept in the company's record. Each row is matched against a map
 * of the company's products and its entry taken out, so what remains in the map is what the sheet
 * does not list. Reading and checking end before the write transaction opens. A bad value throws,
 * a cancelled file choice or unknown codes return false, and true means the transaction was
 * committed.
 */
#include "import/spreadsheets/importacao/inventario.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/classe/arquivo.h"
#include "core/currency.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "import/spreadsheets/importacao/planilha.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::import {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

struct Produto {
  std::string boauxiliar;
};

struct LinhaInventario {
  std::int32_t cdproduto = 0;
  double qtestoque = 0;
  // vlsaldovalor is worked out from the quantity and the average cost; the other three are read
  // from the sheet.
  Currency vlcustomedio, vlvenda, vlcusto, vlsaldovalor;
};

std::map<std::int32_t, Produto> produtos() {
  std::map<std::int32_t, Produto> r;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdproduto, boauxiliar from produto where cdempresa=:e order by cdproduto");
  st.set("e", session().cdempresa());
  st.execute();
  // A null boauxiliar becomes an empty text and surrounding blanks are cut, so the later
  // comparison with "S" needs no special case.
  while (st.fetch())
    r[static_cast<std::int32_t>(st.asInt64(0))] = {st.isNull(1) ? std::string() : core::trimBlanks(st.asString(1))};
  st.closeCursor();
  tr.commit();
  return r;
}

// A code text as a product code; 0 when it is none.
std::int32_t codigo(const std::string& texto) {
  try {
    const std::int64_t c = core::parseInt64(texto);
    // Tested before the cast to 32 bits: 2147483647 is kept, while 2147483648, 0 and -5 all give
    // 0. Text that does not parse reaches the same 0 through the catch.
    return c > 0 && c <= 2147483647 ? static_cast<std::int32_t>(c) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

bool TImportarInventario::Processar(core::Date data) {
  const core::Value dt =
      persistence::TGetSQL::scalar("select dtestoque from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  core::Date dtestoque;
  // When the value is not a date, as with a null column, get_if gives a null pointer and dtestoque
  // stays empty, which the next test refuses.
  if (const auto* d = std::get_if<core::Date>(&dt)) dtestoque = *d;
  if (dtestoque.isEmpty())
    throw core::ValidationError(
        "Para importar o inventário de estoque a data de estoque deve estar preenchida no Cadastro=>Empresa.\rFavor "
        "alterar preencher a data para continuar.");
  // The history lines are stamped with `data`, so it must be the very day in the company's record;
  // one day earlier or later is refused.
  if (dtestoque != data)
    throw core::ValidationError("Não pode importar inventário de estoque com a data diferente a data do estoque (" +
                                core::displayDate(dtestoque) + ") no Cadastro=>Empresa.\rFavor alterar a data.");

  session().interaction().inform(
      "Esta importação de estoque é usado no momento da implantação do sistema.\rSerá excluído todo histório de "
      "estoque e custo médio, sendo necessário recalcular o custo médio com a data posterior a " +
      core::displayDate(data) +
      ".\rPara importação do estoque a planilha deve estar da seguinte forma:\rA primeira linha deve conter o nome das "
      "colunas.\rColuna A: Código reduzido do produto\rColuna B: Quantidade em Estoque\rColuna C: Valor do Custo "
      "Médio\rColuna D: Preço de Venda (opcional)\rColuna E: Valor de Custo (opcional)");
  const std::string arquivo = app::TArquivo::AbrirArquivo("", "");
  if (arquivo.empty()) return false;
  const Planilha planilha(arquivo);

  // Every row is read and checked first.
  std::map<std::int32_t, Produto> pendentes = produtos();
  std::vector<LinhaInventario> linhas;
  std::vector<std::string> mensagens;
  {
    const std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Lendo planilha de inventário", 1);
    for (int fi = 2;; ++fi) {
      const std::string fcodigo = planilha.texto("A", fi);
      if (fcodigo.empty()) break;
      progresso->step(0, "Produto: " + fcodigo + " - Registro " + std::to_string(fi));
      const std::int32_t cd = codigo(fcodigo);
      auto it = pendentes.find(cd);
      // A code listed twice is found only the first time, since its entry is erased below; the
      // second row joins the messages. Reading goes on after a miss, so all such rows are shown
      // together.
      if (it == pendentes.end()) {
        mensagens.push_back("Código " + fcodigo + " inexistente na tabela Produto");
        continue;
      }
      // Unlike an unknown code, an auxiliary product ends the run at once.
      if (it->second.boauxiliar == "S")
        throw core::ValidationError("Produto " + std::to_string(cd) + " " + "está configurado como auxiliar.");
      // From here on the product counts as listed and gets no zero line at the end.
      pendentes.erase(it);
      LinhaInventario l;
      l.cdproduto = cd;
      l.qtestoque = planilha.numero("B", fi);
      // A stock, a cost or a price is never below zero: such a cell is a
      // damaged sheet, not the opening stock.
      if (l.qtestoque < 0)
        throw core::ValidationError("Célula B" + std::to_string(fi) + " contém uma quantidade negativa: " +
                                    planilha.texto("B", fi) + ".");
      l.vlcustomedio = planilha.moeda("C", fi);
      l.vlvenda = planilha.moeda("D", fi);
      l.vlcusto = planilha.moeda("E", fi);
      for (const auto& [coluna, valor] : {std::pair{"C", l.vlcustomedio}, {"D", l.vlvenda}, {"E", l.vlcusto}})
        if (valor.raw() < 0)
          throw core::ValidationError("Célula " + std::string(coluna) + std::to_string(fi) +
                                      " contém um valor negativo: " + planilha.texto(coluna, fi) + ".");
      // The stock's value is the row's too: a quantity and a cost whose
      // product no amount holds refuse the row before anything is written.
      try {
        // 10 units at an average cost of 2.50 give a stock value of 25.00.
        l.vlsaldovalor = Currency::fromDouble(l.qtestoque * l.vlcustomedio.toDouble());
      } catch (const std::overflow_error&) {
        throw core::ValidationError("Linha " + std::to_string(fi) + ": o valor do estoque (quantidade " +
                                    planilha.texto("B", fi) + " vezes o custo médio " + planilha.texto("C", fi) +
                                    ") está fora do intervalo.");
      }
      linhas.push_back(l);
    }
  }
  // Still ahead of the write transaction, so one unmatched row is enough to leave prices and
  // history as they were.
  if (!mensagens.empty()) {
    session().interaction().showText(core::join(mensagens, "\n"), "Importação");
    return false;
  }

  // Prices, the deletion of the history and its rebuild, all or nothing.
  const std::int64_t e = session().cdempresa();
  // Opened only now, so no write transaction stays open while the user picks the file and the
  // sheet is read.
  db::Transaction tr(session().confire());
  {
    db::Statement venda(tr, "update produto set vlvenda=:v where cdempresa=:e and cdproduto=:p");
    db::Statement custo(tr, "update produto set vlcusto=:v where cdempresa=:e and cdproduto=:p");
    for (const LinhaInventario& l : linhas) {
      // A zero leaves the registered price alone, so the sheet cannot set a price to zero; the
      // same holds for the cost below.
      if (!l.vlvenda.isZero()) {
        venda.setAll({{"v", l.vlvenda}, {"e", e}, {"p", l.cdproduto}});
        venda.execute();
      }
      if (!l.vlcusto.isZero()) {
        custo.setAll({{"v", l.vlcusto}, {"e", e}, {"p", l.cdproduto}});
        custo.execute();
      }
    }
  }
  // Takes the history of every date, not just of `data`. It must run before the inserts, or it
  // would remove the new lines too.
  tr.execute("delete from hcustomedio where cdempresa=:e", {{"e", e}});
  {
    db::Statement ins(tr,
                      "insert into hcustomedio (cdempresa, cdproduto, dthistorico, vlcustomedio, qtestoque, "
                      "vlsaldovalor) values (:e, :p, :d, :c, :q, :s)");
    const std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Gravando inventário", 1);
    // Both loops below step this bar: with 100 products and 30 of them listed, 30 + 70 make 100
    // steps.
    progresso->setMax(0, static_cast<double>(linhas.size() + pendentes.size()));
    for (const LinhaInventario& l : linhas) {
      progresso->step(0, "");
      ins.setAll({{"e", e},
                  {"p", l.cdproduto},
                  {"d", data},
                  {"c", l.vlcustomedio},
                  {"q", l.qtestoque},
                  {"s", l.vlsaldovalor}});
      ins.execute();
    }
    // Products the sheet leaves out get a line with zero quantity, cost and value, so each product
    // read at the start has an opening line on `data`.
    for (const auto& [cd, _] : pendentes) {
      progresso->step(0, "");
      ins.setAll({{"e", e}, {"p", cd}, {"d", data}, {"c", Currency()}, {"q", 0.0}, {"s", Currency()}});
      ins.execute();
    }
  }
  tr.commit();
  // Comes after the commit, so a run that fails announces no change.
  persistence::avisarTabela("produto");
  return true;
}

}  // namespace orvane::import
