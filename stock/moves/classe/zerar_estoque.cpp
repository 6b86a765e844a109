/*
 * Builds one move that takes out the stock each chosen product had before a given day. The
 * balances are read first in their own transaction, the move and its items are then assembled in
 * memory, and only a move with items gets a code, passes the period rules and is written.
 */
#include "stock/moves/classe/zerar_estoque.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/movto.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

void TZerarEstoque::Executar(const std::vector<std::string>& acdproduto, core::Date adtfinal) {
  // The move is dated; without a date there is no stock to zero.
  if (adtfinal.isEmpty()) throw core::ValidationError("Data é um campo obrigatório.");
  SessionContext& s = session();
  // The comparison is strict: with history on days 8 and 10 and day 10 chosen, the balance of day
  // 8 counts.
  std::string sql =
      "select p.cdproduto, (select first 1 h.qtestoque from hcustomedio h where h.cdempresa=p.cdempresa and "
      "h.cdproduto=p.cdproduto and h.dthistorico<:d order by h.dthistorico desc) from produto p where "
      "p.cdempresa=:e";
  TMontarSQL::lista(acdproduto, "p", "cdproduto", sql, 0);
  struct Saldo {
    std::int32_t cdproduto;
    double qtestoque;
  };
  std::vector<Saldo> produtos;
  {
    db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql + " order by p.cdproduto");
    st.setAll({{"d", adtfinal}, {"e", s.cdempresa()}});
    st.execute();
    while (st.fetch()) produtos.push_back({static_cast<std::int32_t>(st.asInt64(0)), numero(st.value(1))});
    tr.commit();
  }
  if (produtos.empty()) return;

  TMovto movto;
  movto.cdempresa = s.cdempresa();
  movto.cdtpmovto = 1;
  movto.dtemissao = adtfinal;
  // One server time is taken for the move and its items, so they all carry the same insertion
  // stamp.
  const core::DateTime agora = s.serverTimestamp();
  movto.AtribuirInsercao(agora);
  {
    auto progresso = s.interaction().startProgress("Zerar Estoque", 1);
    progresso->setMax(0, static_cast<double>(produtos.size()));
    for (const Saldo& p : produtos) {
      progresso->step(0, "Produto " + core::formatInt(p.cdproduto));
      // Skipped after the progress step, so the bar still counts every product read.
      if (p.qtestoque <= 0) continue;
      TItmovto* item = movto.ItMovto.New();
      item->AtribuirInsercao(agora);
      item->cdproduto = p.cdproduto;
      item->cddigitado = core::formatInt(p.cdproduto);
      item->qtitem = p.qtestoque;
    }
  }
  // Tested before a code is generated, so a run with nothing to zero uses up no move number.
  if (movto.ItMovto.empty()) return;
  movto.cdmovto = TGerar::GerarCodigo("movto");
  movto.VerificarSepodeInserir();

  db::Transaction tr(s.confire());
  for (auto& item : movto.ItMovto) {
    // The items were created before the move had its code, so the link is filled in here, ahead of
    // both inserts.
    item->cdmovto = movto.cdmovto;
    item->cditmovto = TGerar::GerarCodigo(tr, "itmovto");
  }
  // The move goes in before the items that point to it.
  tr.execute(movto.SQLInsert(), movto.AllParams());
  TModelFiredacArrayDML::Insert(tr, movto.ItMovto);
  tr.commit();
  s.interaction().inform("Estoque Zerado com sucesso.");
}

}  // namespace orvane::stock
