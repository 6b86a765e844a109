/*
 * Creates or updates products from a spreadsheet the user picks. Both runs go through one row
 * loop, which hands each row number to a lambda; the lambda throws on a bad cell, and as the
 * writing comes after the loop, the throw ends the run before it. Creation refuses a code that is
 * already registered, while the update passes over a code it cannot load. The limits for text
 * cells are asked of the database catalogue, so they follow the schema.
 */
#include "import/spreadsheets/importacao/excel.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "session/classe/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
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
  // Held by a unique_ptr, so the progress is also released when `f` throws out of the loop.
  const std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Lendo planilha", 1);
  for (int linha = 2;; ++linha) {
    const std::string codigo = planilha.texto("A", linha);
    if (codigo.empty()) break;
    progresso->step(0, codigo);
    f(linha);
  }
}

// The width in characters of a text column of the product register.
std::size_t largura(const char* tabela, const char* coluna) {
  // Firebird keeps the length with the field definition that rdb$field_source names, hence the
  // join. Unquoted names are stored in upper case there, so the arguments are raised before the
  // comparison.
  return static_cast<std::size_t>(persistence::TGetSQL::getInt(
      "select f.rdb$character_length from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = "
      "rf.rdb$field_source where rf.rdb$relation_name = :t and rf.rdb$field_name = :c",
      {{"t", core::upperAscii(tabela)}, {"c", core::upperAscii(coluna)}}));
}

// A text cell that fits its column, refused naming the cell when it does not.
std::string texto(const Planilha& planilha, const char* celula, int linha, std::size_t maximo) {
  const std::string t = planilha.texto(celula, linha);
  // Counted in characters, the unit largura() returns: "ação" is 4, though it takes 6 bytes in
  // UTF-8.
  const std::size_t n = core::utf8Length(t);
  // A maximum of 0 turns the check off. Otherwise the limit itself still passes: with 40, a text
  // of 40 is accepted and one of 41 refused.
  if (maximo > 0 && n > maximo)
    throw core::ValidationError("Célula " + std::string(celula) + std::to_string(linha) + " tem " + std::to_string(n) +
                                " caracteres; o máximo é " + std::to_string(maximo) + ".");
  return t;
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
  const std::size_t nome = largura("produto", "nmproduto"), unidade = largura("unidade", "nmunidade"),
                    clfiscal = largura("produto", "nuclfiscal"), sticms = largura("produto", "nusticms");
  linhas(planilha, [&](int linha) {
    const std::int64_t codigo = planilha.inteiro("A", linha);
    const std::string celula = "Célula A" + std::to_string(linha);
    // Tested while still 64 bits wide, because the cast below narrows to 32: 2147483647 passes,
    // 2147483648 is refused.
    if (codigo <= 0 || codigo > std::numeric_limits<std::int32_t>::max())
      throw core::ValidationError(celula + " não contém um código de produto válido: " + planilha.texto("A", linha) +
                                  ".");
    // insert() reports false for a code already in the set, so with 10 in rows 2 and 5 it is row 5
    // that is named.
    if (!codigos.insert(codigo).second)
      throw core::ValidationError(celula + ": o produto " + std::to_string(codigo) + " se repete na planilha.");
    // Looked up within the session's company only; the same code in another company does not block
    // the row.
    if (persistence::TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:c",
                                     {{"e", session().cdempresa()}, {"c", codigo}}) > 0)
      throw core::ValidationError(celula + ": o produto " + std::to_string(codigo) + " já está cadastrado.");
    lidas.push_back({static_cast<std::int32_t>(codigo), texto(planilha, "B", linha, nome),
                     texto(planilha, "C", linha, unidade), texto(planilha, "D", linha, clfiscal),
                     texto(planilha, "F", linha, sticms)});
  });
  // A sheet with headings alone ends here, with no message.
  if (lidas.empty()) return;
  stock::TProdutoList fproduto;
  for (const Linha& l : lidas) {
    stock::TProduto* p = fproduto.New();
    p->cdproduto = l.cdproduto;
    p->nmproduto = l.nmproduto;
    // The unit comes before the insert because the product stores its code. An empty cell leaves
    // cdunidade as New() set it.
    if (!l.unidade.empty()) p->cdunidade = masterdata::TModelUnidade::InserirUnidadeSeNaoExistir(l.unidade);
    p->nuclfiscal = l.nuclfiscal;
    p->nusticms = l.nusticms;
  }
  // When Inserir() returns false, neither the table notice nor the closing message is given.
  if (!fproduto.Inserir()) return;
  persistence::avisarTabela("produto");
  session().interaction().inform("Importação concluída!");
}

void TImportacaoExcelUpdateProduto::Importar() {
  const std::string arquivo = app::TArquivo::AbrirArquivo("", "");
  if (arquivo.empty()) return;
  const Planilha planilha(arquivo);
  stock::TProdutoList fproduto;
  const std::size_t nome = largura("produto", "nmproduto");
  linhas(planilha, [&](int linha) {
    stock::TProduto* p = fproduto.New();
    // The entry is added first and loaded in place. When no product is found, that entry is the
    // last one, so Count() - 1 takes it out and update() never meets it; `p` must not be used
    // after that.
    if (!p->Select(session().cdempresa(), planilha.inteiro("A", linha))) {
      fproduto.Remover(fproduto.Count() - 1);
      return;
    }
    // Tests the cell's text, not its value: a cell holding 0 overwrites the column, an empty one
    // keeps what Select loaded.
    auto tem = [&](const char* c) { return !planilha.texto(c, linha).empty(); };
    // A price, a cost, a packing multiple or a weight is never below zero:
    // such a cell is a damaged sheet, not the product's value.
    auto recusarNegativo = [&](const char* c, bool negativo, const char* oque) {
      if (negativo)
        throw core::ValidationError("Célula " + std::string(c) + std::to_string(linha) + " contém " + oque + ": " +
                                    planilha.texto(c, linha) + ".");
    };
    auto moeda = [&](const char* c) {
      const core::Currency v = planilha.moeda(c, linha);
      recusarNegativo(c, v.raw() < 0, "um valor negativo");
      return v;
    };
    auto numero = [&](const char* c) {
      const double v = planilha.numero(c, linha);
      recusarNegativo(c, v < 0, "um número negativo");
      return v;
    };
    if (tem("B")) p->nmproduto = texto(planilha, "B", linha, nome);
    if (tem("C")) p->vlvenda = moeda("C");
    if (tem("D")) p->vlcusto = moeda("D");
    if (tem("E")) p->qtmultiplo = numero("E");
    if (tem("F")) {
      // A supplier the company does not have is refused here, before any product is written.
      const std::int64_t fornecedor = planilha.inteiro("F", linha);
      // Code 0 skips the lookup and is stored as it is.
      if (fornecedor != 0 &&
          persistence::TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                       {{"e", session().cdempresa()}, {"f", fornecedor}}) == 0)
        throw core::ValidationError("Célula F" + std::to_string(linha) + ": o fornecedor " +
                                    std::to_string(fornecedor) + " não está cadastrado.");
      p->cdfornecedor = fornecedor;
    }
    if (tem("G")) p->psbruto = numero("G");
    if (tem("H")) p->psliquido = numero("H");
  });
  fproduto.update();
  // The notice needs at least one matched row; the closing message appears even when none matched.
  if (fproduto.Count() > 0) persistence::avisarTabela("produto");
  session().interaction().inform("Importação concluída!");
}

}  // namespace orvane::import
