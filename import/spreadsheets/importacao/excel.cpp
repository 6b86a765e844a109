#include "import/spreadsheets/importacao/excel.h"

#include <memory>
#include <string>

#include "session/classe/arquivo.h"
#include "core/interaction.h"
#include "import/spreadsheets/importacao/excel_update_produto.h"
#include "import/spreadsheets/importacao/planilha.h"
#include "masterdata/reference/model/tabelas.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/sessioncontext.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::import {

using persistence::session;

namespace {

// The rows of the sheet from row 2 to the first empty A, each handed to `f`.
template <class F>
void linhas(const Planilha& planilha, F&& f) {
  const std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Lendo planilha", 1);
  for (int linha = 2;; ++linha) {
    const std::string codigo = planilha.texto("A", linha);
    if (codigo.empty()) break;
    progresso->step(0, codigo);
    f(linha);
  }
}

}  // namespace

void TImportacaoExcelProduto::Importar() {
  const std::string arquivo = app::TArquivo::AbrirArquivo("", "");
  if (arquivo.empty()) return;
  const Planilha planilha(arquivo);
  stock::TProdutoList fproduto;
  linhas(planilha, [&](int linha) {
    stock::TProduto* p = fproduto.New();
    p->cdproduto = static_cast<std::int32_t>(planilha.inteiro("A", linha));
    p->nmproduto = planilha.texto("B", linha);
    const std::string unidade = planilha.texto("C", linha);
    if (!unidade.empty()) p->cdunidade = masterdata::TModelUnidade::InserirUnidadeSeNaoExistir(unidade);
    p->nuclfiscal = planilha.texto("D", linha);
    p->nusticms = planilha.texto("F", linha);
  });
  if (fproduto.Count() == 0 || !fproduto.Inserir()) return;
  persistence::avisarTabela("produto");
  session().interaction().inform("Importação concluída!");
}

void TImportacaoExcelUpdateProduto::Importar() {
  const std::string arquivo = app::TArquivo::AbrirArquivo("", "");
  if (arquivo.empty()) return;
  const Planilha planilha(arquivo);
  stock::TProdutoList fproduto;
  linhas(planilha, [&](int linha) {
    stock::TProduto* p = fproduto.New();
    if (!p->Select(session().cdempresa(), planilha.inteiro("A", linha))) {
      fproduto.Remover(fproduto.Count() - 1);
      return;
    }
    auto tem = [&](const char* c) { return !planilha.texto(c, linha).empty(); };
    if (tem("B")) p->nmproduto = planilha.texto("B", linha);
    if (tem("C")) p->vlvenda = core::Currency::fromDouble(planilha.numero("C", linha));
    if (tem("D")) p->vlcusto = core::Currency::fromDouble(planilha.numero("D", linha));
    if (tem("E")) p->qtmultiplo = planilha.numero("E", linha);
    if (tem("F")) p->cdfornecedor = planilha.inteiro("F", linha);
    if (tem("G")) p->psbruto = planilha.numero("G", linha);
    if (tem("H")) p->psliquido = planilha.numero("H", linha);
  });
  fproduto.update();
  if (fproduto.Count() > 0) persistence::avisarTabela("produto");
  session().interaction().inform("Importação concluída!");
}

}  // namespace orvane::import
