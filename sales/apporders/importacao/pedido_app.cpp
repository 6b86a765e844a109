/*
 * Turns the pending orders of the mobile application into sales orders of the session company. The
 * lookups that hold for the whole run are read first; then one transaction, repeated on a
 * conflict, locks the pending rows, sorts them into accepted and refused, builds the orders in
 * memory and writes everything in batches. A refused order does not stop the others: it goes to
 * pendentes_ with its reason and stays pending. Codes are reserved only after the acceptance pass,
 * because that pass counts the orders and items they are needed for.
 */
#include "sales/apporders/importacao/pedido_app.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/errors.h"
#include "fiscal/taxrules/model/regrast.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/representatives/orm/representante.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/recordlist.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/retry.h"
#include "sales/apporders/orm/pedidoapp.h"
#include "sales/orders/model/compromisso.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

// Above this an item quantity is no quantity the application could have sold.
constexpr double kLimiteQuantidade = 1e13;

// A rate the application left out of its range (or not a number) would turn
// the order's money negative or wild.
bool taxaValida(double taxa, double maximo) { return std::isfinite(taxa) && taxa >= 0 && taxa <= maximo; }

// A cache of records by code: each missing code read once; a code the
// company does not have is remembered as missing.
template <class R, class K>
class Cache {
 public:
  // Returns null for a code the company lacks. The cache keeps ownership, and the pointer stays
  // valid while later codes are added, because the map holds the records through unique_ptr and
  // growing it does not move them.
  R* obter(K codigo) {
    auto it = itens_.find(codigo);
    if (it != itens_.end()) return it->second.get();
    auto r = std::make_unique<R>();
    R* p = r->Select(session().cdempresa(), codigo) ? r.get() : nullptr;
    itens_[codigo] = p ? std::move(r) : nullptr;
    return p;
  }
  // The records of the codes not yet known, read as obter reads them but a
  // thousand codes to a query (`chave` the code's member and column).
  void carregar(db::Transaction& tr, K R::*chave, const std::string& coluna, std::vector<K> codigos) {
    // Duplicates and codes already known, including those known as missing, are dropped first, so
    // a second call with the same codes runs no query.
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    codigos.erase(std::remove_if(codigos.begin(), codigos.end(), [this](K c) { return itens_.count(c) > 0; }),
                  codigos.end());
    // With 2500 codes left this makes three queries, of 1000, 1000 and 500 codes; with none left
    // it makes no query.
    for (std::size_t k = 0; k < codigos.size(); k += 1000) {
      std::string lista;
      for (std::size_t i = k; i < std::min(codigos.size(), k + 1000); ++i)
        lista += (lista.empty() ? "" : ",") + std::to_string(codigos[i]);
      persistence::TRecordList<R> lidos;
      lerLista(tr, lidos,
               "SELECT * FROM " + R::Meta().table() + " WHERE cdempresa=:e AND " + coluna + " IN (" + lista + ")",
               {{"e", session().cdempresa()}});
      for (auto& r : lidos.items) {
        const K c = (*r).*chave;
        itens_[c] = std::move(r);
      }
    }
    // What the queries did not return is stored as null, so obter does not ask again. try_emplace
    // leaves the records just read untouched.
    for (K c : codigos) itens_.try_emplace(c, nullptr);
  }

 private:
  std::unordered_map<K, std::unique_ptr<R>> itens_;
};

// `n` consecutive new codes: a block of the generator taken at once when no
// row holds any of them, otherwise one code at a time.
std::vector<std::int32_t> codigos(db::Transaction& tr, const std::string& tabela, std::int32_t n, bool global) {
  // The result holds exactly n codes in the order they are to be used, or none when n is zero or
  // less. `global` takes the block from the table's own generator and checks it against the rows
  // of all companies; otherwise the code counter and the check are those of the session company.
  std::vector<std::int32_t> r;
  if (n <= 0) return r;
  std::int64_t ultimo = 0;
  if (global)
    ultimo = inteiroDe(tr.scalar("select gen_id(cd" + tabela + "_gen, " + std::to_string(n) + ") from rdb$database"));
  else
    ultimo = persistence::TGerar::GerarCodigo(tr, tabela, {}, n);
  // The generator answers with the last code of the block: for n = 3 and an answer of 12 the block
  // is 10, 11 and 12.
  const std::int64_t primeiro = ultimo - n + 1;
  std::string sql = "select count(*) from " + tabela + " where cd" + tabela + " between :a and :b";
  db::Params p{{"a", primeiro}, {"b", ultimo}};
  if (!global) {
    sql += " and cdempresa=:e";
    p.add("e", session().cdempresa());
  }
  // A single row inside the block, or a block starting at zero or below, gives up the whole block.
  // The codes are then drawn one by one and need not be consecutive.
  if (primeiro > 0 && inteiroDe(tr.scalar(sql, p)) == 0) {
    for (std::int64_t c = primeiro; c <= ultimo; ++c) r.push_back(static_cast<std::int32_t>(c));
    return r;
  }
  for (std::int32_t i = 0; i < n; ++i) r.push_back(persistence::TGerar::GerarCodigo(tr, tabela));
  return r;
}

// The tax-rule answer for a product in a state and regime, asked once.
struct RegraItem {
  double alicmssubtrib = 0, almva = 0, pfcpst = 0;
};

}  // namespace

// The summary is shown even when nothing was imported, and then starts with "Foram importados 0
// pedidos.". An exception from the run passes through before any message.
int TImportacaoPedidoApp::Executar() {
  TImportacaoPedidoApp imp;
  int n = imp.executar();
  session().interaction().ask(core::MessageKind::Information, Resumo(n, imp.pendentes()), core::ButtonOk);
  return n;
}

// One line per refused order follows the count, each led by a carriage return: with 2 imported and
// order 17 refused for its freight, the second line reads "Pedido do app 17 não importado: frete
// inválido."
std::string TImportacaoPedidoApp::Resumo(int n, const std::vector<Pendente>& pendentes) {
  std::string s = "Foram importados " + std::to_string(n) + " pedidos.";
  for (const Pendente& p : pendentes)
    s += "\rPedido do app " + std::to_string(p.cdpedidoapp) + " não importado: " + p.motivo;
  return s;
}

// Returns the number of orders created; the refused ones are left in pendentes_ for the caller.
// Without a status marked for the application the run ends here, before any order is read or
// locked.
int TImportacaoPedidoApp::executar() {
  pendentes_.clear();
  const std::int64_t e = session().cdempresa();
  const std::int32_t status = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select first 1 cdstpedido from stpedido where cdempresa=:e and boinsercaoapp='S' order by cdstpedido",
      {{"e", e}}));
  if (status == 0)
    throw core::ValidationError("Não está definido o status do pedido para importação do pedido do app para o Orvane.");

  // The main product of each auxiliary product, with the auxiliary's unit.
  std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>> auxiliares;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select produto.cdproduto,produto.cdunidade,produtoprincipal.cdproduto cdprodutoprincipal from "
                     "produto inner join produto produtoprincipal on produto.cdempresa=produtoprincipal.cdempresa and "
                     "produto.cdproduto=produtoprincipal.cdprodutoauxiliar where produto.cdempresa=:e");
    st.set("e", e);
    st.execute();
    // Keyed by the auxiliary's code, the pair holds the main product and then the auxiliary's
    // unit, with 0 for a null unit.
    while (st.fetch())
      auxiliares[static_cast<std::int32_t>(st.asInt64(0))] = {static_cast<std::int32_t>(st.asInt64(2)),
                                                            st.isNull(1) ? 0 : static_cast<std::int32_t>(st.asInt64(1))};
    tr.commit();
  }
  // The billing type of each payment means (the company's first).
  const bool comCobranca = session().tabelas().indiceNome("tpcobranca") >= 0;
  std::unordered_map<std::int32_t, std::int32_t> cobrancas;
  // Each payment means is asked once, and an answer of 0 is remembered like any other. Without the
  // tpcobranca table the answer is 0 and no query runs.
  auto cobranca = [&](std::int32_t cdtpag) -> std::int32_t {
    if (!comCobranca) return 0;
    auto it = cobrancas.find(cdtpag);
    if (it != cobrancas.end()) return it->second;
    return cobrancas[cdtpag] = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
               "select first 1 cdtpcobranca from tpcobranca where cdempresa=:e and cdtpag=:t order by cdtpcobranca",
               {{"e", e}, {"t", cdtpag}}));
  };
  const std::int64_t regime = persistence::TGetSQL::getInt("select cdtpregime from empresa where cdempresa=:e", {{"e", e}});
  const bool simples = regime == 1 || regime == 2;
  // A company without ST rule lines has no rule for any product: none is
  // looked up.
  const bool comRegrasST =
      persistence::TGetSQL::getInt("select count(*) from (select first 1 1 x from itregrast where cdempresa=:e)",
                                   {{"e", e}}) > 0;

  // These caches and the tax rules live outside the retried block, so a repeated attempt reuses
  // what was read, including codes remembered as missing.
  Cache<masterdata::TCliente, std::int64_t> clientes;
  Cache<masterdata::TRepresentante, std::int32_t> representantes;
  Cache<TTPPedido, std::int32_t> tipos;
  Cache<stock::TProduto, std::int32_t> produtos;
  std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, RegraItem> regras;

  return db::retryOnConflict([&] {
    // A repeated attempt judges every order again, so the reasons gathered by the one before must
    // go or they would be reported twice.
    pendentes_.clear();
    db::Transaction tr(session().confire());
    const core::DateTime agora = agoraEm(tr);
    const db::Params pe{{"e", e}};
    // The pending orders, locked against an import running elsewhere.
    TpedidoappList apps;
    lerLista(tr, apps,
             "select * from pedidoapp where cdempresa=:e and (boimportado is null or boimportado<>'S') "
             "order by cdpedidoapp with lock",
             pe);
    if (apps.empty()) {
      tr.commit();
      return 0;
    }
    // Their items. When the pending orders fill most of the range of their
    // codes, the rows of that range (through its index, with no join to read)
    // that belong to one of them; otherwise (few pending orders among many
    // imported ones) the join. In order either way.
    TitpedidoappList itensApp;
    {
      std::unordered_set<std::int32_t> pendentes;
      std::int32_t menor = apps.items.front()->cdpedidoapp, maior = menor;
      for (auto& a : apps.items) {
        pendentes.insert(a->cdpedidoapp);
        menor = std::min(menor, a->cdpedidoapp);
        maior = std::max(maior, a->cdpedidoapp);
      }
      const std::int64_t faixa = std::int64_t{maior} - menor + 1;
      // Orders 10, 12 and 15 span 6 codes, not more than twice their 3 orders, so the range is
      // read. Orders 10, 12 and 200 span 191 codes and take the join.
      if (faixa <= 2 * static_cast<std::int64_t>(pendentes.size()))
        lerLista(tr, itensApp, "select * from itpedidoapp where cdempresa=:e and cdpedidoapp between :a and :b",
                 {{"e", e}, {"a", menor}, {"b", maior}});
      else
        lerLista(tr, itensApp,
                 "select i.* from itpedidoapp i inner join pedidoapp p on p.cdempresa=i.cdempresa and "
                 "p.cdpedidoapp=i.cdpedidoapp where i.cdempresa=:e and (p.boimportado is null or "
                 "p.boimportado<>'S')",
                 pe);
      auto& v = itensApp.items;
      // The range read also brings the items of orders that lie between the pending ones but are
      // not pending themselves, such as 11 in a range from 10 to 15.
      v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& i) { return !pendentes.count(i->cdpedidoapp); }),
              v.end());
      // The order of the item codes matters later: new item codes are handed out in it, and the
      // test for a run without gaps looks only at the first and last item.
      std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return a->cdpedidoapp != b->cdpedidoapp ? a->cdpedidoapp < b->cdpedidoapp : a->cditpedidoapp < b->cditpedidoapp;
      });
    }
    // The pointers refer to records owned by itensApp, so that list must not be changed from here
    // on.
    std::unordered_map<std::int32_t, std::vector<Titpedidoapp*>> itensDe;
    for (auto& i : itensApp.items) itensDe[i->cdpedidoapp].push_back(i.get());
    // The customers and products the orders name (auxiliary products with
    // their main products), a query for many instead of one each.
    {
      std::vector<std::int64_t> cs;
      for (auto& a : apps.items) cs.push_back(a->cdcliente);
      clientes.carregar(tr, &masterdata::TCliente::cdcliente, "cdcliente", std::move(cs));
      std::vector<std::int32_t> ps;
      for (auto& i : itensApp.items) {
        ps.push_back(i->cdproduto);
        if (auto aux = auxiliares.find(i->cdproduto); aux != auxiliares.end()) ps.push_back(aux->second.first);
      }
      // The auxiliary and its main product are both loaded: the acceptance pass looks up the code
      // the application sent, the build below the main product.
      produtos.carregar(tr, &stock::TProduto::cdproduto, "cdproduto", std::move(ps));
    }

    // Which orders can be imported.
    std::vector<TPedidoApp*> aceitos;
    std::size_t nitens = 0;
    for (auto& a : apps.items) {
      std::string motivo;
      // Only the first reason found is kept, for the order as for its items. The lookups through
      // obter also fill the caches that the build below relies on.
      if (!clientes.obter(a->cdcliente))
        motivo = "cliente " + std::to_string(a->cdcliente) + " inexistente.";
      else if (a->dtemissao.isEmpty())
        motivo = "data de emissão inválida.";
      else if (!taxaValida(a->prdesconto, 100) || a->vldesconto < core::Currency())
        motivo = "desconto inválido.";
      else if (a->vlfrete < core::Currency())
        motivo = "frete inválido.";
      else if (a->vltotal < core::Currency())
        motivo = "total inválido.";
      else if (a->cdrepresentante != 0 && !representantes.obter(a->cdrepresentante))
        motivo = "representante " + std::to_string(a->cdrepresentante) + " inexistente.";
      else if (!tipos.obter(a->cdtppedido))
        motivo = "tipo de pedido " + std::to_string(a->cdtppedido) + " inexistente.";
      else
        for (Titpedidoapp* i : itensDe[a->cdpedidoapp]) {
          // A quantity or price the application left damaged would move the
          // products' ordered quantities and the order's money: the order waits.
          const std::string lugar = "item " + std::to_string(i->cditpedidoapp) + ": ";
          // The test for a finite number has to stand here: a NaN quantity compares false with
          // both limits and would pass them.
          if (!std::isfinite(i->qtitem) || i->qtitem <= 0 || i->qtitem > kLimiteQuantidade)
            motivo = lugar + "quantidade inválida.";
          else if (i->vlunitario < core::Currency() || i->vltotal < core::Currency())
            motivo = lugar + "preço inválido.";
          else if (!taxaValida(i->prdesconto, 100))
            motivo = lugar + "desconto inválido.";
          else if (!taxaValida(i->pracrescimo, kLimiteQuantidade))
            motivo = lugar + "acréscimo inválido.";
          else if (i->vlfrete < core::Currency())
            motivo = lugar + "frete inválido.";
          else if (!produtos.obter(i->cdproduto))
            motivo = "produto " + std::to_string(i->cdproduto) + " inexistente.";
          if (!motivo.empty()) break;
        }
      if (!motivo.empty()) {
        pendentes_.push_back({a->cdpedidoapp, motivo});
        continue;
      }
      aceitos.push_back(a.get());
      // An order without items gets an empty list here and adds 0. The sum must cover exactly the
      // accepted orders, since cditens is sized by it.
      nitens += itensDe[a->cdpedidoapp].size();
    }
    // The commit ends the transaction and its row locks; pendentes_ keeps the reasons for the
    // summary.
    if (aceitos.empty()) {
      tr.commit();
      return 0;
    }

    // Code k belongs to accepted order k, while the item codes are used up in sequence across all
    // orders by proximoItem.
    const std::vector<std::int32_t> cdpedidos = codigos(tr, "pedido", static_cast<std::int32_t>(aceitos.size()), true);
    const std::vector<std::int32_t> cditens = codigos(tr, "itpedido", static_cast<std::int32_t>(nitens), false);
    const bool reserva = statusReservesShipping(tr, status);
    TPedidoList pedidos;
    TITPedidoList itens;
    // The keys of the staging rows imported.
    std::vector<std::vector<core::Value>> appsLidos;
    Commitments retido;
    std::size_t proximoItem = 0;
    auto carimbar = [&](persistence::TRegistroOrvane& r) {
      r.cdusuarioi = r.cdusuarioa = session().cdusuario();
      r.cdcomputadori = r.cdcomputadora = session().cdcomputador();
      r.tsinclusao = r.tsalteracao = agora;
    };

    for (std::size_t k = 0; k < aceitos.size(); ++k) {
      TPedidoApp& a = *aceitos[k];
      // Neither lookup gives null, because the acceptance pass refused the orders whose customer
      // or order type was not found in these same caches.
      masterdata::TCliente& cliente = *clientes.obter(a.cdcliente);
      TTPPedido& tipo = *tipos.obter(a.cdtppedido);
      TPedido* p = pedidos.New();
      carimbar(*p);
      p->cdstpedido = status;
      p->cdempresa = a.cdempresa;
      p->cdpedido = cdpedidos[k];
      p->cdcliente = a.cdcliente;
      p->cdrepresentante = a.cdrepresentante;
      p->prcomissao = a.cdrepresentante != 0 ? representantes.obter(a.cdrepresentante)->prcomissao : 0;
      p->cdcondpagto = a.cdcondpagto;
      p->cdtppedido = a.cdtppedido;
      p->cdlistapreco = a.cdlistapreco;
      p->nupedido = a.nupedido;
      p->nucotacao = a.nucotacao;
      p->nuimei = a.nuimei;
      p->dsobsinterna = a.dsobsinterna;
      p->dsobservacao = a.dsobservacao;
      p->cdtpcobranca = cobranca(a.cdtpag);
      // The new order keeps the application's cdpedidonuvem here, not the code of the staging row;
      // that one goes into appsLidos to set the flag.
      p->cdpedidoapp = a.cdpedidonuvem;
      if (tipo.bodsobservacaocliente == "S" && !cliente.dsobservacao.empty())
        p->dsobservacao += "\r" + cliente.dsobservacao;
      p->vltotal = a.vltotal;
      p->vlfrete = a.vlfrete;
      p->vldesconto = a.vldesconto;
      p->qtitem = a.qtitem;
      p->prdesconto = a.prdesconto;
      p->dtemissao = a.dtemissao;
      p->dtprventrega = a.dtprventrega;
      p->prjurosdescontocondpagto = a.prjurosdescontocondpagto;
      p->boconsumidorfinal = "S";
      p->cdtpfrete = "9";
      // The values stand in the order of the parameters of the update below: company first, then
      // code.
      appsLidos.push_back({a.cdempresa, std::int64_t{a.cdpedidoapp}});

      const std::int32_t tpregime = cliente.obtertpregime();
      for (Titpedidoapp* ia : itensDe[a.cdpedidoapp]) {
        TITPedido* i = p->itpedido.New();
        carimbar(*i);
        i->cdstitpedido = 1;
        i->cdempresa = ia->cdempresa;
        i->cditpedido = cditens[proximoItem++];
        i->cdpedido = p->cdpedido;
        i->cdproduto = ia->cdproduto;
        i->cddigitado = ia->cddigitado;
        auto aux = auxiliares.find(ia->cdproduto);
        // An auxiliary product is sold as its main product in the auxiliary's unit. If 501 with
        // unit 7 is the auxiliary of 500, the item gets product 500, typed code "500" and unit 7,
        // with the quantity and price as they came.
        if (aux != auxiliares.end()) {
          i->cdproduto = aux->second.first;
          i->cddigitado = std::to_string(aux->second.first);
          i->cdunidade = aux->second.second;
        }
        i->vlunitario = ia->vlunitario;
        i->qtitem = ia->qtitem;
        i->vltotal = ia->vltotal;
        i->prdesconto = ia->prdesconto;
        i->pracrescimo = ia->pracrescimo;
        i->vlfrete = ia->vlfrete;
        i->dsobservacao = ia->dsobservacao;
        i->vlbasecomissao = i->vltotal;
        i->nucotacao = p->nucotacao;
        i->cditpedidoapp = ia->cditpedidonuvem;
        // Looked up after the exchange, so commission, accounts, weights and tax rule are those of
        // the main product. A missing one raises an error before the commit and ends the run,
        // unlike the refusals above.
        stock::TProduto* prod = produtos.obter(i->cdproduto);
        if (!prod) throw core::ValidationError("Produto " + std::to_string(i->cdproduto) + " inexistente.");
        if (prod->bocomissao == "S") {
          // The product's own rate wins when it is above zero, otherwise the representative's rate
          // on the order applies. An item of 200.00 with a product rate of 0 and an order rate of
          // 5 gives 10.00.
          i->prcomissao = prod->prcomissao > 0 ? prod->prcomissao : p->prcomissao;
          i->vlcomissao = centavo(ld(i->vltotal) * static_cast<long double>(i->prcomissao) / 100.0L);
          i->bocomissao = "S";
        }
        if (prod->cdplcontasaida > 0) {
          i->cdplconta = prod->cdplcontasaida;
          i->nuplconta = prod->nuplcontasaida;
        }
        if (prod->cdcntcustosaida > 0) {
          i->cdcntcusto = prod->cdcntcustosaida;
          i->nucntcusto = prod->nucntcustosaida;
        }
        i->psbruto = i->qtitem * prod->psbruto;
        i->psliquido = i->qtitem * prod->psliquido;
        // The rule depends on the product, the customer's state and the customer's regime, so
        // items that agree in all three share one answer across orders.
        auto chave = std::make_tuple(i->cdproduto, cliente.cduf, tpregime);
        auto r = regras.find(chave);
        if (r == regras.end()) {
          fiscal::TaxItem t;
          t.cdproduto = i->cdproduto;
          // When the company has no ST rule lines the call is left out, and the values of a fresh
          // TaxItem are stored as the answer.
          if (comRegrasST) fiscal::TModelRegraSt::GetRegraSTPedidoOrcamento(t, cliente.cduf, tpregime);
          r = regras.emplace(chave, RegraItem{t.alicmssubtrib, t.almva, t.pfcpst.toDouble()}).first;
        }
        i->alicmssubtrib = r->second.alicmssubtrib;
        i->almva = r->second.almva;
        i->pfcpst = r->second.pfcpst;
        // The calculations come after the rates, total and commission base have been set on the
        // item, and before the order adds up its items.
        i->CalcularICMS(simples);
        i->CalcularComissao(tipo.bodescontocomissao);
      }
      p->vlcomissao = p->itpedido.VlComissao();
      p->vlicms = p->itpedido.Vlicms();
      // Adds up what all orders hold per product, so the stock is moved once for the run: ordered
      // quantities of 3 and 5 of one product become 8.
      for (const auto& [produto, c] : commitmentsOf(p->itpedido, reserva)) {
        retido[produto].ordered += c.ordered;
        retido[produto].shipping += c.shipping;
      }
      // The items go into the list written in one batch (the order's own
      // columns are written without them).
      for (auto& i : p->itpedido.items) itens.items.push_back(std::move(i));
      // The moved items leave empty slots behind. The order's totals were taken before this, as
      // the list can no longer give them.
      p->itpedido.items.clear();
    }

    using persistence::TModelFiredacArrayDML;
    // The staging rows change only their flag: one narrow batch update each.
    // The items of an order whose codes run without a gap are flagged by that
    // range, one row of the batch for all of them: the codes are the table's
    // key, so no other row holds one of the range; the others one by one.
    std::vector<std::vector<core::Value>> faixas, itensLidos;
    for (TPedidoApp* a : aceitos) {
      const std::vector<Titpedidoapp*>& its = itensDe[a->cdpedidoapp];  // in code order
      // Items 40 to 43 give 43 - 40 + 1 = 4, their count, and become one range. Items 40, 41 and
      // 43 give 4 against a count of 3 and are flagged singly, as is a lone item.
      if (its.size() > 1 && its.back()->cditpedidoapp - its.front()->cditpedidoapp + 1 ==
                                static_cast<std::int64_t>(its.size()))
        faixas.push_back({a->cdempresa, std::int64_t{a->cdpedidoapp}, std::int64_t{its.front()->cditpedidoapp},
                          std::int64_t{its.back()->cditpedidoapp}});
      else
        for (Titpedidoapp* ia : its) itensLidos.push_back({ia->cdempresa, std::int64_t{ia->cditpedidoapp}});
    }
    db::ArrayWriter(tr, "update pedidoapp set boimportado='S' where cdempresa=:e and cdpedidoapp=:c")
        .execute(appsLidos);
    db::ArrayWriter(tr,
                    "update itpedidoapp set boimportado='S' where cdempresa=:e and cdpedidoapp=:p and "
                    "cditpedidoapp between :a and :b")
        .execute(faixas);
    db::ArrayWriter(tr, "update itpedidoapp set boimportado='S' where cdempresa=:e and cditpedidoapp=:c")
        .execute(itensLidos);
    // The first set is empty because new orders replace no earlier commitment.
    moveCommitments(tr, {}, retido);
    // The orders are inserted before the items that carry their cdpedido.
    TModelFiredacArrayDML::Insert(tr, pedidos);
    TModelFiredacArrayDML::Insert(tr, itens);
    tr.commit();
    return static_cast<int>(pedidos.Count());
  });
}

}  // namespace orvane::sales
