#include "import/spreadsheets/importacao/excel.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "session/classe/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "import/spreadsheets/importacao/excel_update_produto.h"
#include "import/spreadsheets/importacao/planilha.h"
#include "masterdata/reference/model/tabelas.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/rotina/retornasql.h"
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
  // The whole sheet is read and checked first: a bad cell, a code out of range,
  // repeated or already registered refuses the file before any unit or product
  // is written.
  struct Linha {
    std::int32_t cdproduto;
    std::string nmproduto, unidade, nuclfiscal, nusticms;
  };
  std::vector<Linha> lidas;
  std::set<std::int64_t> codigos;
  linhas(planilha, [&](int linha) {
    const std::int64_t codigo = planilha.inteiro("A", linha);
    const std::string celula = "Célula A" + std::to_string(linha);
    if (codigo <= 0 || codigo > std::numeric_limits<std::int32_t>::max())
      throw core::ValidationError(celula + " não contém um código de produto válido: " + planilha.texto("A", linha) +
                                  ".");
    if (!codigos.insert(codigo).second)
      throw core::ValidationError(celula + ": o produto " + std::to_string(codigo) + " se repete na planilha.");
    if (persistence::TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:c",
                                     {{"e", session().cdempresa()}, {"c", codigo}}) > 0)
      throw core::ValidationError(celula + ": o produto " + std::to_string(codigo) + " já está cadastrado.");
    lidas.push_back({static_cast<std::int32_t>(codigo), planilha.texto("B", linha), planilha.texto("C", linha),
                     planilha.texto("D", linha), planilha.texto("F", linha)});
  });
  if (lidas.empty()) return;
  stock::TProdutoList fproduto;
  for (const Linha& l : lidas) {
    stock::TProduto* p = fproduto.New();
    p->cdproduto = l.cdproduto;
    p->nmproduto = l.nmproduto;
    if (!l.unidade.empty()) p->cdunidade = masterdata::TModelUnidade::InserirUnidadeSeNaoExistir(l.unidade);
    p->nuclfiscal = l.nuclfiscal;
    p->nusticms = l.nusticms;
  }
  if (!fproduto.Inserir()) return;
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
    if (tem("F")) {
      // A supplier the company does not have is refused here, before any product is written.
      const std::int64_t fornecedor = planilha.inteiro("F", linha);
      if (fornecedor != 0 &&
          persistence::TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                       {{"e", session().cdempresa()}, {"f", fornecedor}}) == 0)
        throw core::ValidationError("Célula F" + std::to_string(linha) + ": o fornecedor " +
                                    std::to_string(fornecedor) + " não está cadastrado.");
      p->cdfornecedor = fornecedor;
    }
    if (tem("G")) p->psbruto = planilha.numero("G", linha);
    if (tem("H")) p->psliquido = planilha.numero("H", linha);
  });
  fproduto.update();
  if (fproduto.Count() > 0) persistence::avisarTabela("produto");
  session().interaction().inform("Importação concluída!");
}

}  // namespace orvane::import
