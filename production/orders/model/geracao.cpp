// The documents a production order makes of itself from its form's
// "Opções": the quotation of its raw material, the cut of its product into
// its output items, and the lines copied from another order. Each one runs
// in a single transaction, so a failure leaves the order as it was. Also the
// issue again of what was bought for the orders delivered in a period.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/retry.h"
#include "production/orders/model/ordproducao.h"

#include <algorithm>
#include "production/orders/orm/ordproducao.h"
#include "purchasing/quotations/controller/pedidomaterial_aviso.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "purchasing/quotations/orm/pedidomaterial.h"
#include "stock/moves/model/movto.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::production {

namespace {

namespace db = platform::db;
using persistence::TCmdSQLList;
using persistence::TGerar;
using persistence::TGetSQL;

// Turns null into 0, so callers can test a missing code and a zero code alike.
std::int32_t inteiro(const core::Value& v) {
  return core::isNull(v) ? 0 : static_cast<std::int32_t>(codigoDoValor(v));
}

// Takes the database's clock, not the workstation's. std::get throws if the value is not a
// DateTime.
core::DateTime agora(db::Transaction& tr) {
  return std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
}

std::int32_t funcionarioDoUsuario(db::Transaction& tr, std::int64_t e) {
  return inteiro(tr.scalar("select first 1 cdfuncionario from funcionario where cdempresa = :e and cdusuario = :u",
                           {{"e", e}, {"u", std::int64_t{persistence::session().cdusuario()}}}));
}

// Four decimals, the rest cut off.
double quatroCasas(double v) { return std::trunc(v * 10000.0 + (v >= 0 ? 1e-7 : -1e-7)) / 10000.0; }

}  // namespace

// Gives 0 when no material line is left to ask for.
std::int32_t TModelOrdProducao::GerarCotacao(std::int32_t cdordproducao) {
  const std::int64_t e = persistence::session().cdempresa();
  const std::int32_t status =
      static_cast<std::int32_t>(persistence::XRegistro::CodigoStatusNovo("pedidomaterial", "bonovo"));
  std::int32_t codigo = 0;
  // The whole body may run again after a conflict, so what it builds is declared inside and codigo
  // is reset at the start. Each attempt reads the lines afresh and draws new codes.
  db::retryOnConflict([&] {
    codigo = 0;
    db::Transaction tr(persistence::session().confire());
    TitordproducaomaterialList materiais;
    {
      db::Statement st(tr,
                       "select * from itordproducaomaterial l where l.cdempresa = :e and l.cdordproducao = :o "
                       "order by l.nusequencia, l.cditordproducaomaterial");
      st.setAll({{"e", e}, {"o", std::int64_t{cdordproducao}}});
      st.execute();
      persistence::StatementRow row(st);
      std::vector<int> mapa;
      while (st.fetch()) {
        auto* m = materiais.New();
        // The column map is worked out on the first row and reused, since the columns do not
        // change within one result.
        if (mapa.empty()) mapa = m->columnMap(row);
        m->fill(row, mapa);
      }
    }
    // A line a material-order item already names is not asked again.
    materiais.items.erase(std::remove_if(materiais.items.begin(), materiais.items.end(),
                                         [&tr](const auto& m) { return m->ExisteCotacao(&tr); }),
                          materiais.items.end());
    if (materiais.items.empty()) return 0;
    // The remaining lines are all checked before the first insert.
    for (const auto& m : materiais) ConferirQuantidadeLinha(m->qtitem, m->cddigitado);
    const core::DateTime ts = agora(tr);
    purchasing::TPedidoMaterial cotacao;
    cotacao.cdempresa = e;
    cotacao.cdpedidomaterial = TGerar::GerarCodigo("pedidomaterial");
    cotacao.dtemissao = core::Date(ts);
    // The needed-by date is the day after the issue date.
    cotacao.dtemprego = core::Date(ts.addDays(1));
    cotacao.cdstpedidomaterial = status;
    cotacao.cdtppedidomaterial = 1;
    cotacao.vltotal = core::Currency();
    // A user with no employee leaves the requester unset instead of storing 0.
    if (const std::int32_t f = funcionarioDoUsuario(tr, e); f > 0) cotacao.cdfuncionariosolicitante = f;
    cotacao.tsinclusao = cotacao.tsalteracao = ts;
    cotacao.Insert(true);
    // The header is inserted before the items that carry its code.
    tr.execute(cotacao.SQLInsert(), cotacao.AllParams());
    purchasing::TitpedidomaterialList itens;
    for (const auto& m : materiais) {
      purchasing::TItPedidoMaterial* i = itens.New();
      i->cdempresa = e;
      i->cditpedidomaterial = TGerar::GerarCodigo("itpedidomaterial");
      i->cdpedidomaterial = cotacao.cdpedidomaterial;
      i->cdproduto = m->cdproduto;
      // This link is what marks the material line as already asked for, so a second run takes up
      // just the lines added since.
      i->cditordproducaomaterial = m->cditordproducaomaterial;
      i->cdordproducao = cdordproducao;
      i->cddigitado = m->cddigitado;
      i->qtsolicitada = m->qtitem;
      i->qtpeca = m->qtpeca;
      i->qtpesounitario = m->qtpesounitario;
      i->dsformula = m->dsformula;
      i->dsobservacao = m->dsobservacao;
      i->vlultimacotacao = purchasing::TModelItPedidoMaterial::VlUltimaCotacao(m->cdproduto, e);
    }
    itens.Inserir(tr, ts);
    for (const auto& i : itens)
      purchasing::TModelItpedidoMaterialUltimaCompra::Inserir(tr, i->cditpedidomaterial, i->cdproduto, e);
    // The approvers hear of the new quotation with it.
    purchasing::TControllerpedidomaterialAvisoMensagem::Executar(tr, cotacao.cdpedidomaterial);
    // Done in the same transaction, so the order's status and the quotation are saved together.
    AtualizarStatusPedidoMaterial(tr, cdordproducao);
    tr.commit();
    // Set after the commit, so a code is not reported for a quotation that was rolled back.
    codigo = cotacao.cdpedidomaterial;
    return 0;
  });
  return codigo;
}

// Answers false, with the lines untouched, when the order is not found, has no product, or its
// product's method gives no material.
bool TModelOrdProducao::GerarMaterialMetodoProcesso(std::int32_t cdordproducao) {
  const std::int64_t e = persistence::session().cdempresa();
  bool feito = false;
  db::retryOnConflict([&] {
    feito = false;
    db::Transaction tr(persistence::session().confire());
    TOrdProducao o;
    if (!LerOrdem(tr, e, cdordproducao, o) || o.cdproduto == 0) return 0;
    // A bare order with just the company, code and quantity: the generator fills its empty list,
    // and the order that was read stays as it is.
    TOrdProducao alvo;
    alvo.cdempresa = e;
    alvo.cdordproducao = o.cdordproducao;
    alvo.qtitem = o.qtitem;
    // The new lines are built before the old ones are deleted, so a product without materials does
    // not empty the order.
    if (!GerarMaterialProduto(alvo, o.cdproduto) || alvo.ItOrdProducaoMaterial.items.empty()) return 0;
    tr.execute("delete from itordproducaomaterial where cdempresa = :e and cdordproducao = :o",
               {{"e", e}, {"o", std::int64_t{cdordproducao}}});
    const core::DateTime ts = agora(tr);
    int sequencia = 0;
    for (auto& m : alvo.ItOrdProducaoMaterial) {
      m->cdempresa = e;
      m->nusequencia = ++sequencia;
      const persistence::SqlCommand c = persistence::ComandoInsercao(*m, ts);
      tr.execute(c.sql, c.params);
    }
    tr.commit();
    feito = true;
    return 0;
  });
  return feito;
}

// Builds the missing item, the new sheet products and the stock moves as commands in one list,
// which runs at the end. Answers false when the order is not found; quantities that do not fit
// raise an error instead.
bool TModelOrdProducao::GerarCorte(std::int32_t cdordproducao) {
  const std::int64_t e = persistence::session().cdempresa();
  bool feito = false;
  db::retryOnConflict([&] {
    feito = false;
    db::Transaction tr(persistence::session().confire());
    TOrdProducao o;
    if (!LerOrdem(tr, e, cdordproducao, o)) return 0;
    TitordproducaoList itens;
    {
      db::Statement st(tr, "select * from itordproducao where cdempresa = :e and cdordproducao = :o "
                           "order by cditordproducao");
      st.setAll({{"e", e}, {"o", std::int64_t{cdordproducao}}});
      st.execute();
      persistence::StatementRow row(st);
      std::vector<int> mapa;
      while (st.fetch()) {
        auto* i = itens.New();
        if (mapa.empty()) mapa = i->columnMap(row);
        i->fill(row, mapa);
      }
    }
    // Both sides are cut to four decimals, after a nudge of 1e-7 that keeps a product such as
    // 29999.99999999 from dropping to 29999. Items adding up to 3.00004 count as 3 and fit an
    // order of 3.
    const double soma = quatroCasas(itens.SumQtitem()), total = quatroCasas(o.qtitem);
    if (soma > total)
      throw core::ValidationError("A quantidade dos itens não pode ser maior do que a quantidade da Ordem de Produção.");
    TCmdSQLList sql;
    const core::DateTime ts = agora(tr);
    const core::Date hoje(ts);
    // What the items leave of the order's quantity: an item of the type's
    // cut product.
    if (soma < total) {
      const std::int32_t corte =
          inteiro(tr.scalar("select cdprodutocorte from tpordproducao where cdempresa = :e and cdtpordproducao = :t",
                            {{"e", e}, {"t", std::int64_t{o.cdtpordproducao}}}));
      // Required only when something is left over; items that use up the whole quantity need no
      // cut product.
      if (corte == 0)
        throw core::ValidationError("O tipo da ordem de produção não tem o produto do corte.");
      // Appended to the same list as the stored items, so the stock loop below covers it too.
      TItOrdproducao* resto = itens.New();
      resto->cdempresa = e;
      resto->cditordproducao = TGerar::GerarCodigo("itordproducao");
      resto->cdordproducao = cdordproducao;
      resto->cdproduto = corte;
      // A filled typed code also keeps this item out of the sheet loop below.
      resto->cddigitado = std::to_string(corte);
      // An order of 10 with items adding up to 7.5 gets an item of 2.5.
      resto->qtitem = resto->qtproducao = total - soma;
      resto->cdstitordproducao = 1;
      resto->AtribuirInsercao(ts);
      sql.Adicionar(stock::comandoInsert(*resto));
    }
    // An item without typed code becomes a sheet of its own dimensions.
    for (const auto& i : itens) {
      // The code given below is stored with the item, so an item turned into a sheet is skipped
      // from then on.
      if (!i->cddigitado.empty()) continue;
      stock::TProduto placa;
      stock::TModelProduto::copiarPlaca(placa, o.cdproduto, i->qtespessura, i->qtlargura, i->qtcomprimento);
      // Queued ahead of the item's update, so the product exists by the time the item names it.
      sql.Adicionar(stock::comandoInsert(placa));
      i->cdproduto = placa.cdproduto;
      i->cddigitado = placa.cdalternativo.empty() ? std::to_string(placa.cdproduto) : placa.cdalternativo;
      i->qtproducao = i->qtitem;
      sql.Adicionar(stock::comandoUpdate(*i));
    }
    // Each item enters stock with what it produces.
    for (const auto& i : itens) {
      // An item whose product is its own raw material gets no stock entry.
      if (i->cdproduto == i->cdprodutomateriaprima) continue;
      stock::TMovto m;
      m.cdempresa = e;
      m.cdmovto = TGerar::GerarCodigo("movto");
      m.cdtpmovto = 2;
      m.cdordproducao = cdordproducao;
      m.cditordproducao = i->cditordproducao;
      m.dtemissao = hoje;
      // Checked before the move is queued; the list has not run yet, so a refusal leaves stock and
      // items as they were.
      m.VerificarSepodeInserir();
      stock::TItmovto it;
      it.cdempresa = e;
      it.cdmovto = m.cdmovto;
      it.cditmovto = TGerar::GerarCodigo("itmovto");
      it.cdproduto = i->cdproduto;
      it.cddigitado = i->cddigitado.empty() ? std::to_string(i->cdproduto) : i->cddigitado;
      // Uses the produced quantity, not the ordered one, so the two may differ for items that came
      // with a typed code.
      it.qtitem = i->qtproducao;
      sql.Adicionar(stock::comandoInsert(m));
      sql.Adicionar(stock::comandoInsert(it));
    }
    // The order's product leaves stock for the whole quantity.
    stock::TModelMovto::GerarMovtoProdutoOP(sql, cdordproducao, o.cdproduto, o.cddigitado, o.qtitem);
    // First write of the method apart from drawing codes; the queued commands run in the order
    // they were added.
    sql.Executar(tr);
    tr.commit();
    feito = true;
    return 0;
  });
  return feito;
}

// Adds the source's lines to those the target already has; nothing is deleted from the target.
// Costs, resources and materials are copied, while freight and output items are not.
void TModelOrdProducao::copiarde(std::int32_t origem, std::int32_t destino) {
  const std::int64_t e = persistence::session().cdempresa();
  const std::int64_t usuario = persistence::session().cdusuario();
  const std::int64_t computador = persistence::session().cdcomputador();
  db::retryOnConflict([&] {
    db::Transaction tr(persistence::session().confire());
    const core::DateTime ts = agora(tr);
    // Table names are this function's own; the column names are the table's
    // as the database reports them.
    for (const std::string tabela : {"itordproducaocusto", "itordproducaorecurso", "itordproducaomaterial"}) {
      // The key column is "cd" plus the table name, as in cditordproducaocusto.
      const std::string chave = "cd" + tabela;
      struct Linha {
        std::vector<std::string> colunas;
        std::vector<core::Value> valores;
      };
      // The rows are read in full before the first insert, so the query does not meet the rows
      // being added even when source and target are the same order.
      std::vector<Linha> linhas;
      {
        db::Statement st(tr, "select * from " + tabela + " where cdempresa = :e and cdordproducao = :o order by " +
                                 chave);
        st.setAll({{"e", e}, {"o", std::int64_t{origem}}});
        st.execute();
        while (st.fetch()) {
          Linha l;
          for (std::size_t c = 0; c < st.columns().size(); ++c) {
            // Lower-cased so that the comparisons with the column names below match.
            l.colunas.push_back(core::lowerAscii(st.columns()[c].name));
            l.valores.push_back(st.value(static_cast<int>(c)));
          }
          linhas.push_back(std::move(l));
        }
      }
      for (Linha& l : linhas) {
        std::string nomes, marcas;
        db::Params p;
        for (std::size_t c = 0; c < l.colunas.size(); ++c) {
          const std::string& n = l.colunas[c];
          core::Value v = l.valores[c];
          // Replaces the order, the key and the audit values; any other column, the company
          // included, keeps the source's value.
          if (n == "cdordproducao") v = std::int64_t{destino};
          else if (n == chave) v = std::int64_t{TGerar::GerarCodigo(tabela)};
          else if (n == "cdusuarioi" || n == "cdusuarioa") v = usuario;
          else if (n == "cdcomputadori" || n == "cdcomputadora") v = computador;
          else if (n == "tsinclusao" || n == "tsalteracao") v = ts;
          // Markers go by position, so columns cdempresa and cdordproducao give ":p0, :p1" beside
          // their two names.
          const std::string marca = "p" + std::to_string(c);
          nomes += (c ? ", " : "") + n;
          marcas += (c ? ", :" : ":") + marca;
          p.add(marca, v);
        }
        tr.execute("insert into " + tabela + " (" + nomes + ") values (" + marcas + ")", p);
      }
    }
    tr.commit();
    return 0;
  });
}

// Takes the end of the period first and its start second. Both days are included, and orders
// without a delivery date are left out.
bool TModelOrdProducao::GerarBaixaEstoqueOrdCompra(core::Date fim, core::Date inicio) {
  const std::int64_t empresa = persistence::session().cdempresa();
  // Reads the codes into memory and ends its transaction before returning, so no cursor stays open
  // while the stock calls run.
  auto codigos = [empresa](const std::string& sql, const platform::db::Params& p) {
    std::vector<std::int32_t> v;
    platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, sql);
    st.setAll(p);
    st.execute();
    while (st.fetch()) v.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    st.closeCursor();
    tr.commit();
    return v;
  };
  const std::vector<std::int32_t> ordens =
      codigos("select cdordproducao from ordproducao where cdempresa=:e and dtentrega between :i and :f "
              "order by cdordproducao",
              {{"e", empresa}, {"i", inicio}, {"f", fim}});
  std::unique_ptr<core::Progress> progresso =
      persistence::session().interaction().startProgress("Gerar baixa de estoque da ordem de compra", 1);
  // The bar's length is the number of orders, and the loop takes one step for each.
  progresso->setMax(0, static_cast<double>(ordens.size()));
  // No transaction is opened around this loop and none is handed to the stock calls, so the period
  // is not treated as one unit here.
  for (std::int32_t cd : ordens) {
    progresso->step(0, "Ordem de produção " + std::to_string(cd));
    const platform::db::Params p{{"e", empresa}, {"o", cd}};
    // The moves of the order's material lines are removed before new ones are issued, so running
    // the same period again does not count them twice.
    for (std::int32_t linha : codigos("select cditordproducaomaterial from itordproducaomaterial where cdempresa=:e "
                                      "and cdordproducao=:o order by cditordproducaomaterial",
                                      p))
      stock::TModelMovto::ExcluirMovto(linha);
    // The new issues are dated with the order's own delivery date, not with today.
    const core::Date entrega(
        TGetSQL::getTimeStamp("select dtentrega from ordproducao where cdempresa=:e and cdordproducao=:o", p));
    // Goes through the purchase-order items that name this order, each issued on its own.
    for (std::int32_t item : codigos(
             "select cditordcompra from itordcompra where cdempresa=:e and cdordproducao=:o order by cditordcompra", p))
      stock::TModelMovto::GerarBaixa(cd, item, entrega);
  }
  // Also the answer when no order was delivered in the period.
  return true;
}

}  // namespace orvane::production
