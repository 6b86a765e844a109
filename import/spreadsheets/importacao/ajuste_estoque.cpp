#include "import/spreadsheets/importacao/ajuste_estoque.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/classe/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "import/spreadsheets/importacao/planilha.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/moves/model/movto.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace {

struct ProdutoEstoque {
  std::int32_t cdproduto = 0;
  double qtestoque = 0;
};

// The company's product by code or by alternative code.
std::optional<ProdutoEstoque> produto(const std::string& coluna, const core::Value& valor) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdproduto, qtestoque from produto where cdempresa=:e and " + coluna + "=:v");
  st.set("e", session().cdempresa());
  st.set("v", valor);
  st.execute();
  std::optional<ProdutoEstoque> p;
  if (st.fetch()) p = ProdutoEstoque{static_cast<std::int32_t>(st.asInt64(0)), st.isNull(1) ? 0 : st.asDouble(1)};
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
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("", 1);
  std::vector<std::string> rejeitados;
  for (int linha = 2;; ++linha) {
    const std::string a = planilha.texto("A", linha), b = planilha.texto("B", linha);
    if (a.empty() && b.empty()) break;
    progresso->step(0, a + " " + b);
    const double contado = planilha.numero("C", linha);
    const std::optional<ProdutoEstoque> p =
        !a.empty() ? produto("cdproduto", planilha.inteiro("A", linha)) : produto("cdalternativo", b);
    if (!p) {
      rejeitados.push_back("Código " + (a.empty() ? b : a) + " inexistente na tabela Produto");
      continue;
    }
    const double diferenca = p->qtestoque - contado;
    if (diferenca < 0) stock::TModelMovto::AdicionarEstoque(p->cdproduto, contado - p->qtestoque);
    else if (diferenca > 0) stock::TModelMovto::BaixarEstoque(p->cdproduto, p->qtestoque - contado);
  }
  progresso.reset();
  if (!rejeitados.empty()) {
    session().interaction().showText(core::join(rejeitados, "\n"), "Importação");
    return false;
  }
  return true;
}

}  // namespace orvane::import
