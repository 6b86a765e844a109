#include "import/spreadsheets/importacao/ajuste_estoque.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/classe/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "import/spreadsheets/importacao/planilha.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/moves/model/movto.h"
#include "stock/products/orm/produto.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace {

// The company's product by code or by alternative code.
std::optional<std::int32_t> produto(const std::string& coluna, const core::Value& valor) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdproduto from produto where cdempresa=:e and " + coluna + "=:v");
  st.set("e", session().cdempresa());
  st.set("v", valor);
  st.execute();
  std::optional<std::int32_t> p;
  if (st.fetch()) p = static_cast<std::int32_t>(st.asInt64(0));
  st.closeCursor();
  tr.commit();
  return p;
}

}  // namespace

bool TImportarAjusteEstoque::Processar() {
  session().interaction().inform(
      "Para ajuste do estoque a planilha deve estar na seguinte forma:\rA primeira linha deve conter o nome das "
      "colunas.\rColuna A: Código reduzido do produto\rColuna B: Código Alternativo do produto\rColuna C: "
      "Quantidade em Estoque");
  const std::string arquivo = app::TArquivo::AbrirArquivo("", "");
  if (arquivo.empty()) return false;
  const Planilha planilha(arquivo);
  // Every row is read and checked before anything is written, and the moves
  // go in one transaction: a cell that is not what it should be, a product
  // the stock moves refuse, a code of no product or a refusal of the period
  // leaves every product as it was. The stock each count is set against is
  // read in the transaction that writes the moves, so a move made elsewhere
  // while the sheet was being read is counted too.
  struct Contagem {
    std::int32_t cdproduto;
    double contado;
  };
  std::vector<Contagem> contagens;
  std::vector<std::string> rejeitados;
  {
    std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Lendo planilha de ajuste de estoque", 1);
    for (int linha = 2;; ++linha) {
      const std::string a = planilha.texto("A", linha), b = planilha.texto("B", linha);
      if (a.empty() && b.empty()) break;
      progresso->step(0, a + " " + b);
      const double contado = planilha.numero("C", linha);
      // A count is never below zero: such a cell is a damaged sheet, not a stock.
      if (contado < 0)
        throw core::ValidationError("Célula C" + std::to_string(linha) + " contém uma quantidade negativa: " +
                                    planilha.texto("C", linha) + ".");
      // A code past the range of product codes is no product of the company.
      const std::int64_t codigo = a.empty() ? 0 : planilha.inteiro("A", linha);
      const bool codigoValido = codigo >= std::numeric_limits<std::int32_t>::min() &&
                                codigo <= std::numeric_limits<std::int32_t>::max();
      const std::optional<std::int32_t> p = !a.empty() ? (codigoValido ? produto("cdproduto", codigo) : std::nullopt)
                                                       : produto("cdalternativo", b);
      if (!p) {
        rejeitados.push_back("Código " + (a.empty() ? b : a) + " inexistente na tabela Produto");
        continue;
      }
      stock::TProduto regras;
      regras.Select(session().cdempresa(), *p);
      regras.CheckMovto();
      contagens.push_back({*p, contado});
    }
  }
  if (!rejeitados.empty()) {
    session().interaction().showText(core::join(rejeitados, "\n"), "Importação");
    return false;
  }
  db::Transaction tr(session().confire());
  std::map<std::int32_t, double> estoque;  // as the earlier rows of the sheet leave it
  persistence::TCmdSQLList sql;
  for (const Contagem& c : contagens) {
    auto it = estoque.find(c.cdproduto);
    if (it == estoque.end()) {
      // Locked, so no move of another workstation lands between this read and the adjustment.
      db::Statement st(tr, "select qtestoque from produto where cdempresa=:e and cdproduto=:p with lock");
      st.setAll({{"e", session().cdempresa()}, {"p", c.cdproduto}});
      st.execute();
      const double atual = st.fetch() && !st.isNull(0) ? st.asDouble(0) : 0;
      st.closeCursor();
      it = estoque.emplace(c.cdproduto, atual).first;
    }
    if (it->second < c.contado) stock::TModelMovto::AdicionarEstoque(sql, c.cdproduto, c.contado - it->second);
    if (it->second > c.contado) stock::TModelMovto::BaixarEstoque(sql, c.cdproduto, it->second - c.contado);
    it->second = c.contado;
  }
  sql.Executar(tr);
  tr.commit();
  return true;
}

}  // namespace orvane::import
