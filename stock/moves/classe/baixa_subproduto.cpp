/*
 * Turns invoice and receipt items into stock moves for the by-products their products carry, one
 * move with a single item per by-product. Gerar rebuilds a period: it reads the matching invoice
 * items into memory, stops if a move to be replaced is in the production book, then deletes and
 * rewrites the moves invoice item by invoice item. Entrada does the same for goods-receipt items,
 * but inside the caller's transaction. Both collect their commands in a script through
 * movtoSubproduto, so a refusal raised while collecting leaves that script unexecuted.
 */
#include "stock/moves/classe/baixa_subproduto.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/empresa_estoque.h"
#include "stock/moves/orm/movto.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

namespace {

// One by-product of one invoice item. Gerar fills it by position, so the fields must keep the
// order of the columns in its select; qtsubproduto is the quantity per unit and qtitem the
// invoiced quantity.
struct Linha {
  std::string tpentsai;
  core::Date dtemissao;
  std::int32_t cdsubproduto = 0;
  double qtsubproduto = 0;
  double qtitem = 0;
  std::int32_t cditsaida = 0;
};

// Looks a move type up by its name in the register. Code 0 means that no such type exists, so a
// caller that gets a value back has a usable code.
std::int32_t tipo(const std::string& nome) {
  const auto codigo = static_cast<std::int32_t>(XRegistro::NameToCode("tpmovto", nome));
  if (codigo == 0)
    throw core::ValidationError("Não há tipo de " + nome + " cadastrado.\rCrie um tipo de " + nome +
                                " antes de continuar.");
  return codigo;
}

// The by-product move prepared in `movto` (its type, date and document) with
// its one item of the by-product, through the period rules, into `script`.
void movtoSubproduto(TCmdSQLList& script, TMovto& movto, std::int32_t cdsubproduto, double qt) {
  movto.cdmovto = TGerar::GerarCodigo("movto");
  // The period rules run before the insert joins the script: a refused date throws here and
  // neither the move nor its item is queued.
  movto.VerificarSepodeInserir();
  script.Adicionar(comandoInsert(movto));
  TItmovto item;
  item.cdempresa = movto.cdempresa;
  item.cditmovto = TGerar::GerarCodigo("itmovto");
  item.cdmovto = movto.cdmovto;
  item.cdproduto = cdsubproduto;
  item.qtitem = qt;
  item.cddigitado = core::formatInt(cdsubproduto);
  script.Adicionar(comandoInsert(item));
}

}  // namespace

bool TGerarBaixaEstoqueSubProduto::Gerar(const std::vector<std::string>& cdproduto,
                                         const std::vector<std::string>& cdgrupo, core::Date dti, core::Date dtf) {
  const EmpresaEstoque empresa = EmpresaEstoque::ler();
  // The start must fall strictly after the recalculation date: with 31 March recorded, a start on
  // 31 March is refused and one on 1 April passes.
  if (empresa.dtrecalculosubproduto.isEmpty() || dti <= empresa.dtrecalculosubproduto)
    throw core::ValidationError(
        "Data de início de recálculo deve ser maior do que a data de recálculo de subproduto em "
        "Empresa=>Opções=>Material=>Produto");
  // Both types are resolved up front, even if the period holds only one kind of invoice, so a
  // missing type stops the run before any move is touched.
  const std::int32_t entrada = tipo("ENTRADA DE SUBPRODUTO");
  const std::int32_t baixa = tipo("BAIXA DE SUBPRODUTO");

  SessionContext& s = session();
  auto progresso = s.interaction().startProgress("Gerar baixa estoque de subproduto", 1);
  progresso->setText(0, "Lendo Registros... Aguarde");
  std::string sql =
      "select s.tpentsai, s.dtemissao, ip.cdsubproduto, ip.qtitem, i.qtitem, i.cditsaida from itsaida i "
      "join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
      "join cfop c on c.cdcfop=i.cdcfop "
      "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
      "join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
      "join itproduto ip on ip.cdempresa=i.cdempresa and ip.cdproduto=i.cdproduto "
      "where i.cdempresa=:e and s.dtemissao between :dti and :dtf and c.boestoque='S' and "
      "tp.bobaixasubprodutovenda='S'";
  // The filters are added to the end of the where clause, so sql must not have its order by yet;
  // it is joined on only when the statement is built.
  TMontarSQL::lista(cdproduto, "i", "cdproduto", sql, 0);
  TMontarSQL::lista(cdgrupo, "p", "cdgrupo", sql, 0);
  std::vector<Linha> linhas;
  {
    // The rows are copied out and this transaction ends before any script runs, so no read cursor
    // stays open while the moves are rewritten.
    db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql + " order by i.cditsaida, ip.cdsubproduto");
    st.setAll({{"e", s.cdempresa()}, {"dti", dti}, {"dtf", dtf}});
    st.execute();
    while (st.fetch())
      linhas.push_back({core::trimRight(st.asString(0)), data(st.value(1)), static_cast<std::int32_t>(st.asInt64(2)),
                        numero(st.value(3)), numero(st.value(4)), static_cast<std::int32_t>(st.asInt64(5))});
    tr.commit();
  }

  // The moves rebuilt go first: one the production book holds stops the run
  // before any is deleted, naming the move.
  {
    // Reuses the main query from its from clause on, dropping the select list, so the check covers
    // exactly the invoice items about to be rebuilt, product and group filters included. The
    // parameters are therefore the same three.
    const std::string itens = "select i.cditsaida " + sql.substr(sql.find("from itsaida i"));
    db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select first 1 m.cdmovto from movto m join itmovto im on im.cdempresa=m.cdempresa and "
                     "im.cdmovto=m.cdmovto join itlivro l on l.cdempresa=im.cdempresa and l.cditmovto=im.cditmovto "
                     "where m.cdempresa=:e and m.cditsaida in (" + itens + ") order by m.cdmovto");
    st.setAll({{"e", s.cdempresa()}, {"dti", dti}, {"dtf", dtf}});
    st.execute();
    const bool noLivro = st.fetch();
    const std::int64_t cdmovto = noLivro ? st.asInt64(0) : 0;
    st.closeCursor();
    tr.commit();
    if (noLivro)
      throw core::ValidationError("O movimento de estoque " + core::formatInt(cdmovto) +
                                  " está no livro de produção: só pode ser consultado.\r"
                                  "Para alterá-lo ou excluí-lo, exclua antes o livro.");
  }
  progresso->setMax(0, static_cast<double>(linhas.size()));
  TCmdSQLList script;
  std::int32_t fcditsaida = 0;
  for (const Linha& l : linhas) {
    progresso->step(0, {});
    // The query orders by cditsaida, so the rows of one item are adjacent. For rows 10, 10, 11 the
    // old moves of item 10 are deleted once, ahead of both its new moves, and item 11 starts a new
    // round. Without that order a later round could delete moves just written.
    if (l.cditsaida != fcditsaida) {
      // Runs what was collected for the previous item, so deletions and new moves of one item go
      // together. On the first row the script is still empty.
      script.ExecutaScript(false, true);
      fcditsaida = l.cditsaida;
      TmovtoList anteriores;
      anteriores.Ler(l.cditsaida, "cditsaida");
      for (auto& m : anteriores) m->excluir(script);
    }
    // An invoice is either an entry or an exit; a row of neither kind moves nothing.
    if (l.tpentsai != "S" && l.tpentsai != "E") continue;
    TMovto movto;
    movto.cdtpmovto = l.tpentsai == "S" ? baixa : entrada;
    movto.dtemissao = l.dtemissao;
    movto.cditsaida = l.cditsaida;
    // An invoice item of 4 units with 0.5 of the by-product per unit moves 2.
    movtoSubproduto(script, movto, l.cdsubproduto, l.qtitem * l.qtsubproduto);
  }
  // The last item has no following row to trigger its execution, so it is run here.
  script.ExecutaScript(false, true);
  return true;
}

void TGerarBaixaEstoqueSubProduto::Entrada(db::Transaction& tr, const std::vector<std::int32_t>& refeitos,
                                           const std::vector<ItemEntrada>& itens) {
  if (refeitos.empty() && itens.empty()) return;
  SessionContext& s = session();
  const std::int64_t e = s.cdempresa();
  TCmdSQLList script;
  // Looked up directly and not through tipo, because a missing type is no error at this point: no
  // earlier issue can carry it, and the deletion is skipped.
  const auto baixa = static_cast<std::int32_t>(XRegistro::NameToCode("tpmovto", "BAIXA DE SUBPRODUTO"));
  if (baixa != 0)
    for (std::int32_t cditentrada : refeitos) {
      TmovtoList anteriores;
      // The filter on the type leaves other moves of the same receipt item alone. Reading through
      // tr also sees what the caller has already changed in this transaction.
      anteriores.LerSql(tr, "select * from movto where cdempresa=:e and cditentrada=:i and cdtpmovto=:t order by cdmovto",
                        {{"e", e}, {"i", cditentrada}, {"t", baixa}});
      for (auto& m : anteriores) {
        m->VerificarSepodeExcluir();
        m->excluir(script);
      }
    }
  for (const ItemEntrada& i : itens) {
    std::vector<std::pair<std::int32_t, double>> subprodutos;
    {
      // The by-products are read completely and the cursor closed before the moves are prepared. A
      // product whose type does not issue at production gives an empty list and so no move.
      db::Statement st(tr,
                       "select ip.cdsubproduto, ip.qtitem from itproduto ip join produto p on p.cdempresa=ip.cdempresa "
                       "and p.cdproduto=ip.cdproduto join tpproduto tp on tp.cdempresa=p.cdempresa and "
                       "tp.cdtpproduto=p.cdtpproduto where ip.cdempresa=:e and ip.cdproduto=:p and "
                       "tp.bobaixasubprodutoproducao='S' order by ip.cdsubproduto");
      st.setAll({{"e", e}, {"p", i.cdproduto}});
      st.execute();
      while (st.fetch()) subprodutos.emplace_back(static_cast<std::int32_t>(st.asInt64(0)), numero(st.value(1)));
      st.closeCursor();
    }
    for (const auto& [cdsubproduto, qtporunidade] : subprodutos) {
      TMovto movto;
      movto.cdempresa = e;
      // Resolved inside the loop, so a company without this type is refused only when there really
      // is a by-product to issue.
      movto.cdtpmovto = tipo("BAIXA DE SUBPRODUTO");
      movto.dtemissao = i.data;
      movto.cditentrada = i.cditentrada;
      movtoSubproduto(script, movto, cdsubproduto, i.qtitem * qtporunidade);
    }
  }
  // Deletions and new issues reach the database only here, in the order they were collected;
  // committing is left to the caller.
  script.Executar(tr);
}

}  // namespace orvane::stock
