/*
 * Checks rows of new medicine lots field by field and then writes them as one stock entry. Each
 * Sair method tests one field of the row at index i and throws a ValidationError that names a
 * column. Gravar runs the same checks over all rows again and only then opens the transaction that
 * takes the entry, its lots and its items.
 */
#include "finance/bank/statements/controller/lote_medicamento.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/lots/orm/itlote.h"
#include "stock/moves/orm/movto.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::finance {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {
[[noreturn]] void recusarLm(const std::string& m, const char* coluna) { throw core::ValidationError(m, coluna); }
}  // namespace

// The name is cleared first, so a refused code leaves no old name beside it. Code 0 counts as not
// filled in yet and passes here; Gravar refuses it.
void TControllerInserirLote::SairProduto(std::size_t i) {
  Linha& l = linhas.at(i);
  l.nmproduto.clear();
  if (l.cdproduto == 0) return;
  const db::Params p{{"e", session().cdempresa()}, {"p", l.cdproduto}};
  if (TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:p", p) == 0)
    recusarLm("Código do produto inexistente.", "cdproduto");
  if (core::trimBlanks(TGetSQL::getStr("select t.bomedicamento from produto p join tpproduto t on "
                                       "t.cdempresa=p.cdempresa and t.cdtpproduto=p.cdtpproduto where p.cdempresa=:e "
                                       "and p.cdproduto=:p",
                                       p)) != "S")
    recusarLm("Produto não está configurado como medicamento.", "cdproduto");
  l.nmproduto = core::trimRight(TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:p", p));
}

// An empty number passes. The same number may serve two different products but not one product
// twice, neither among these rows nor in itlote. The comparison between rows is exact, so "A1" and
// "a1" differ.
void TControllerInserirLote::SairLote(std::size_t i) {
  Linha& l = linhas.at(i);
  if (l.nulote.empty()) return;
  if (l.cdproduto == 0) {
    l.nulote.clear();
    recusarLm("Preencha o código do produto antes de preencher o número do lote.", "cdproduto");
  }
  for (std::size_t k = 0; k < linhas.size(); ++k)
    if (k != i && linhas[k].cdproduto == l.cdproduto && linhas[k].nulote == l.nulote)
      recusarLm("Lote " + l.nulote + " duplicado no produto " + core::formatInt(l.cdproduto) + ".", "nulote");
  if (TGetSQL::getInt("select count(*) from itlote where cdempresa=:e and cdproduto=:p and nulote=:n",
                      {{"e", session().cdempresa()}, {"p", l.cdproduto}, {"n", l.nulote}}) > 0)
    recusarLm("Número do Lote já existe.", "nulote");
}

void TControllerInserirLote::SairQuantidade(std::size_t i) const {
  const Linha& l = linhas.at(i);
  // The unset case has to be tested first, because the next tests dereference the value.
  if (!l.quantidade) recusarLm("Quantidade é campo obrigatório.", "quantidade");
  if (*l.quantidade == 0) recusarLm("Quantidade não pode ser igual a zero.", "quantidade");
  if (*l.quantidade < 0) recusarLm("Quantidade não pode ser negativo.", "quantidade");
}

void TControllerInserirLote::SairFabricacao(std::size_t i) const {
  const Linha& l = linhas.at(i);
  // Compares with the server's date, not the workstation's; today is accepted.
  if (!l.dtfabricacao.isEmpty() && l.dtfabricacao > core::Date(session().serverTimestamp()))
    recusarLm("Data de Fabricação não pode ser maior do que a data atual.", "dtfabricacao");
}

void TControllerInserirLote::SairValidade(std::size_t i) {
  Linha& l = linhas.at(i);
  // An empty expiry date is accepted; a filled one needs a manufacture date and may equal it. On
  // refusal the date is cleared before the throw, since nothing after the throw runs.
  if (l.dtvalidade.isEmpty()) return;
  if (l.dtfabricacao.isEmpty()) {
    l.dtvalidade = {};
    recusarLm("Preencha a data de fabricação antes de preencher a data de validade.", "dtfabricacao");
  }
  if (l.dtvalidade < l.dtfabricacao) {
    l.dtvalidade = {};
    recusarLm("Data de validade não pode ser menor do que a data de fabricação.", "dtfabricacao");
  }
}

std::size_t TControllerInserirLote::Gravar() {
  // All rows are checked before anything is written. SairProduto lets 0 through, hence the extra
  // test, and SairQuantidade makes sure that quantidade is set, which the dereferences below rely
  // on.
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (linhas[i].cdproduto == 0) recusarLm("Código do produto inexistente.", "cdproduto");
    SairProduto(i);
    SairLote(i);
    SairQuantidade(i);
    SairFabricacao(i);
    SairValidade(i);
  }
  persistence::SessionContext& s = session();
  const std::int64_t e = s.cdempresa();
  const core::Date hoje(s.serverTimestamp());
  db::Transaction tr(s.confire());
  // The stock the lots bring in is the products' stock too: one stock entry
  // of the day (type 2) carries every row, each item naming its lot at the
  // product's average cost, so the products move with their lots, the
  // average-cost replay and the lot rebuild count it, and deleting the entry
  // gives it back.
  stock::TMovto m;
  m.cdempresa = e;
  // The code is drawn inside tr and the header is inserted before the loop, since each item
  // carries m.cdmovto.
  m.cdmovto = persistence::TGerar::GerarCodigo(tr, "movto");
  m.cdtpmovto = 2;
  m.dtemissao = hoje;
  m.VerificarSepodeInserir();
  m.Insert(true);
  tr.execute(m.SQLInsert(), m.AllParams());
  for (const Linha& l : linhas) {
    stock::TItLote lote;
    lote.cdempresa = e;
    lote.cditlote = persistence::TGerar::GerarCodigo(tr, "itlote");
    lote.cdproduto = l.cdproduto;
    lote.nulote = l.nulote;
    lote.dtfabricacao = l.dtfabricacao;
    lote.dtvalidade = l.dtvalidade;
    lote.Insert(true);
    tr.execute(lote.SQLInsert(), lote.AllParams());
    // The entry item below brings the quantity into the lot's stock (the
    // database moves a move item's lot, taking it off its exits); here the lot
    // counts it as received, as a receipt's lot does.
    stock::MoverLote(tr, e, lote.cditlote, 0, *l.quantidade, *l.quantidade, hoje);

    stock::TItmovto i;
    i.cdempresa = e;
    i.cdmovto = m.cdmovto;
    i.cditmovto = persistence::TGerar::GerarCodigo(tr, "itmovto");
    i.cdproduto = l.cdproduto;
    // The item names the lot inserted just above, so the lot's code and row have to come first.
    i.cditlote = lote.cditlote;
    i.nulote = l.nulote;
    i.qtitem = *l.quantidade;
    i.vlunitario = TGetSQL::getCurr("select vlcustomedio from produto where cdempresa=:e and cdproduto=:p",
                                    {{"e", e}, {"p", l.cdproduto}});
    // Multiplied as double, then turned into money: 12 at an average cost of 3.50 gives 42.00.
    i.vltotal = core::Currency::fromDouble(i.qtitem * i.vlunitario.toDouble());
    i.Insert(true);
    tr.execute(i.SQLInsert(), i.AllParams());
  }
  // One commit covers the entry with all its lots and items, so none of them is stored without the
  // others.
  tr.commit();
  return linhas.size();
}

}  // namespace orvane::finance
