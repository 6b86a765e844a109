/*
 * Carries the effect of saving or deleting an invoice to the records it is linked with: sales and
 * purchase orders, quotations, stock, lots, goods receipts and returned invoices. The new and the
 * stored version are added up with opposite signs in one set of sums per record, and three steps
 * then write the sums that are not zero: orders, stock, returns. They run in that order inside the
 * caller's transaction. New invoices written together share the same steps in groups, and a full
 * deletion undoes the effects before it removes the rows. The rest are checks that refuse a save
 * or a deletion by raising, and lookups.
 */
#include "invoicing/invoices/controller/saida.h"

#include <map>
#include <set>
#include <tuple>

#include "core/errors.h"
#include "platform/db/arraywrite.h"
#include "platform/db/errors.h"
#include "core/text.h"
#include "session/classe/reserva_envio.h"
#include "fiscal/taxrules/model/regrast.h"
#include "invoicing/invoices/controller/saidastatuslocacao.h"
#include "invoicing/invoices/controller/saidastatusordproducao.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/reference/orm/cfop.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/orm/transacao.h"
#include "sales/quotations/orm/orcamento.h"
#include "stock/moves/orm/saldo_documento.h"

namespace orvane::invoicing {

namespace db = platform::db;

namespace {

// Quantities under this are taken as no change (floating remainders).
constexpr double kQuaseZero = 1e-9;
bool mudou(double d) { return d > kQuaseZero || d < -kQuaseZero; }

// A numeric column may arrive as a double, a currency or an integer; what is neither of the first
// two goes through the integer conversion.
double numero(const core::Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
  return static_cast<double>(sales::inteiroDe(v));
}
// A value that is not text, null included, becomes empty, so comparing the result with "S" is
// simply false.
std::string texto(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// Either one is enough: the CFOP of the item or the document status of the whole invoice. Stock
// and lots both ask here, so they agree on which items move.
bool movimentaEstoque(const TITSaida& it, const TSaida& nota) {
  return sessionLists().Cfop().boestoque(it.cdcfop) || listaStdocumento().boestoque(nota.nustdocumento);
}

// What the two versions of an invoice put on each linked record: the saved
// version counts with +1, the stored version with -1, so each sum is the
// change the save brings (and a delete, with only the stored version, takes
// everything back).
struct Variacao {
  double qt = 0;
  double peca = 0;
};
using Chave = std::pair<std::int64_t, std::int32_t>;  // company, record code

// The sums of one or more invoice versions, keyed by company and record. Ordered maps bring
// several items of the same record together, so each record is written once with its net change.
struct Diferencas {
  std::map<Chave, Variacao> itpedido;
  std::map<Chave, double> pedido;
  std::map<Chave, double> qtpedido;  // product: quantity served to orders
  std::map<Chave, std::int32_t> pedidoDoItem;
  std::map<Chave, double> itordcompra;
  stock::SaldoDocumentoEstoque estoque;  // product and day: stock (signed by direction)
  // Product and day: the items' cost the average-cost replay reads, signed.
  std::map<std::pair<std::int32_t, std::int64_t>, core::Currency> custo;
  std::map<Chave, double> itentrada;
  // The receipt of each receipt item where the invoice item names it; sincronizarRetornos looks up
  // the others.
  std::map<Chave, std::int32_t> entradaDoItem;
  std::map<Chave, double> devolvido;  // returned invoice item: qtentrada
  // Lot and day: the quantity taken (an exit takes, an entry gives back; only
  // where the item moves its product's stock, so the lots follow it).
  std::map<std::pair<Chave, std::int64_t>, double> lote;

  // Adds one version with its sign. An order item with 12 on the new version and 10 on the stored
  // one ends at 12 - 10 = +2; an item removed from the invoice ends at -10, and one left unchanged
  // at 0.
  void somar(const TSaida& nota, double sinal) {
    const bool saida = nota.tpentsai == "S";
    for (const auto& p : nota.itsaida) {
      const TITSaida& it = *p;
      const std::int64_t e = it.cdempresa;
      const double q = sinal * it.qtitem;
      // The order's total and the product's ordered quantity move only through an order item; an
      // item that has just the order's code changes none of them.
      if (it.cditpedido != 0) {
        Variacao& v = itpedido[{e, it.cditpedido}];
        v.qt += q;
        v.peca += sinal * it.qtpeca;
        pedidoDoItem[{e, it.cditpedido}] = it.cdpedido;
        if (it.cdpedido != 0) pedido[{e, it.cdpedido}] += q;
        if (it.cdproduto != 0) qtpedido[{e, it.cdproduto}] += q;
      }
      if (it.cditordcompra != 0) itordcompra[{e, it.cditordcompra}] += q;
      if (it.cdproduto != 0 && movimentaEstoque(it, nota)) {
        // Exits lower the stock. With 12 new and 10 stored on the same day the sum is -12 + 10 =
        // -2; when the date changed, the old day gets +10 and the new day -12.
        estoque.somar(it.cdproduto, nota.dtemissao, saida ? -q : q, core::Currency());
        // The sign follows the version and not the direction of the invoice, because the sum
        // serves to detect a change: the same cost on the same day cancels out, while a new date
        // leaves a remainder on both days.
        custo[{it.cdproduto, nota.dtemissao.dateTime().ms()}] +=
            sinal > 0 ? it.vlcustoreal : -it.vlcustoreal;
      }
      if (it.cditentrada != 0) {
        itentrada[{e, it.cditentrada}] += q;
        // A missing receipt code does not overwrite one already found by the other version.
        if (it.cdentrada != 0) entradaDoItem[{e, it.cditentrada}] = it.cdentrada;
      }
      if (it.cditsaidadevolucao != 0) devolvido[{e, it.cditsaidadevolucao}] += q;
      // An item without a product still moves its lots; one with a product does so only when it
      // moves stock.
      if (it.cdproduto == 0 || movimentaEstoque(it, nota)) {
        const std::int64_t dia = nota.dtemissao.dateTime().ms();
        const double direcao = saida ? 1 : -1;
        if (it.cditlote != 0) lote[{{e, it.cditlote}, dia}] += direcao * q;
        // Each allocated lot moves by its own quantity, not by the item's, in addition to the
        // single lot above.
        for (const auto& l : it.itlotesaida) lote[{{e, l->cditlote}, dia}] += direcao * sinal * l->qtitem;
      }
    }
  }
};

// Parameters for the lookups by company and code; `nome` is the name the statement gives to the
// code.
db::Params chave(const Chave& k, const char* nome) { return {{"e", k.first}, {nome, k.second}}; }

// One counter statement run for many records with an array write: a round
// trip carries many rows over a server. Each row is given by name.
class Lote {
 public:
  // Keeps a reference to the transaction, so the object must not outlive it. Rows wait in memory
  // until executar; rows added and not executed are never written.
  Lote(db::Transaction& tr, std::string sql) : tr_(tr), sql_(std::move(sql)) {}
  void add(const db::Params& p) { linhas_.push_back(p); }
  void executar() {
    // Without rows no statement is prepared, which is the usual case for links an invoice does not
    // have.
    if (linhas_.empty()) return;
    db::ArrayWriter w(tr_, sql_);
    std::vector<std::vector<core::Value>> linhas;
    linhas.reserve(linhas_.size());
    for (const db::Params& p : linhas_) {
      std::vector<core::Value> v;
      // The writer takes values by position, so each row is put in the order of the statement's
      // own parameter names. The caller may name them in any order but must give them all: a name
      // left out would move the later values one place forward.
      for (const std::string& nome : w.paramNames())
        for (const auto& [n, valor] : p.items())
          if (n == nome) {
            v.push_back(valor);
            break;
          }
      linhas.push_back(std::move(v));
    }
    w.execute(linhas);
    // Emptied so that a second executar does not add the same quantities again.
    linhas_.clear();
  }

 private:
  db::Transaction& tr_;
  std::string sql_;
  std::vector<db::Params> linhas_;
};

// The receipt's return control from its items, as the invoice's is computed
// from its own: the items whose CFOP expects a return, in order.
std::string boretornoEntrada(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdentrada) {
  // The first item expecting a return decides. With 3 received and 1 issued back it gives "N";
  // with 5 of 5 it gives "S", whatever the following items hold. No such item gives an empty text.
  db::Statement st(tr,
                   "select cdcfop, qtitem, qtsaida from itentrada where cdempresa = :e and cdentrada = :c "
                   "order by cditentrada");
  st.setAll({{"e", cdempresa}, {"c", cdentrada}});
  st.execute();
  bool algum = false, devolvido = false;
  std::string r;
  while (st.fetch()) {
    const std::int32_t cfop = static_cast<std::int32_t>(sales::inteiroDe(st.value(0)));
    // Items whose CFOP expects no return have no part in the result.
    if (!sessionLists().Cfop().boretorno(cfop)) continue;
    algum = true;
    const double qt = numero(st.value(1));
    const double qs = numero(st.value(2));
    if (qt > qs) {
      r = devolvido ? "S" : "N";
      break;
    }
    devolvido = true;
  }
  st.closeCursor();
  if (!r.empty()) return r;
  return algum ? "S" : "";
}

void atualizarBoretornoEntrada(db::Transaction& tr, std::int64_t e, std::int32_t cdentrada) {
  // Reads the quantities through the same transaction, so it must run after `qtsaida` was updated.
  // An empty result is stored as null.
  const std::string b = boretornoEntrada(tr, e, cdentrada);
  tr.execute("update entrada set boretorno = :b where cdempresa = :e and cdentrada = :c",
             {{"b", b.empty() ? core::Value() : core::Value(b)}, {"e", e}, {"c", cdentrada}});
}

void atualizarBoretornoSaida(db::Transaction& tr, std::int64_t e, std::int32_t cdsaida) {
  TItsaidaList itens;
  // The items are read again from the database to take in the `qtentrada` just written; the list's
  // own rule then gives the control.
  sales::lerLista(tr, itens, "select * from itsaida where cdempresa = :e and cdsaida = :c order by cditsaida",
                  {{"e", e}, {"c", cdsaida}});
  const std::string b = itens.boretorno();
  tr.execute("update saida set boretorno = :b where cdempresa = :e and cdsaida = :c",
             {{"b", b.empty() ? core::Value() : core::Value(b)}, {"e", e}, {"c", cdsaida}});
}

// What a save moves, in three parts the new invoices of one write share.
void sincronizarPedidos(db::Transaction& tr, Diferencas& d, const TSaida* antiga, bool exclusao);
void sincronizarEstoque(db::Transaction& tr, Diferencas& d, const TSaida& ref, bool exclusao);
void sincronizarRetornos(db::Transaction& tr, Diferencas& d);

}  // namespace

// ---------------------------------------------------------------- save, delete

void TControllerSaida::salvar(db::Transaction& tr) { salvarVersoes(tr, tela, dado); }

void TControllerSaida::excluir(db::Transaction& tr, bool locacaoEOrdens) { excluirVersao(tr, tela, locacaoEOrdens); }

// Both status steps compare the two versions themselves, before the sums are written. For a new
// invoice `antiga` is an empty one, so everything counts as added.
void TControllerSaida::salvarVersoes(db::Transaction& tr, const TSaida& nova, const TSaida& antiga) {
  TControllerSaidaStatusLocacao::Processar(tr, &nova, antiga);
  TControllerSaidaStatusOrdProducao::Processar(tr, nova, antiga);
  sincronizar(tr, &nova, &antiga, false);
}

// The deleted version goes in as the stored one with no new version beside it, so each quantity is
// taken back. With `locacaoEOrdens` false the rental and production order statuses are left as
// they are.
void TControllerSaida::excluirVersao(db::Transaction& tr, const TSaida& nota, bool locacaoEOrdens) {
  if (locacaoEOrdens) TControllerSaidaStatusOrdProducao::ProcessarExclusao(tr, nota);
  sincronizar(tr, nullptr, &nota, true);
  // Every rental item of the deleted invoice leaves it.
  if (locacaoEOrdens) TControllerSaidaStatusLocacao::Processar(tr, nullptr, nota);
}

void TControllerSaida::gravarNovas(db::Transaction& tr, const TSaidaList& notas,
                                   const std::function<void(const std::string&)>& passo) {
  // These pointers are borrowed from `notas`, whose lists must not change until the inserts are
  // done.
  std::vector<const TITSaida*> itens;
  std::vector<const finance::TDuplicata*> duplicatas;
  for (const auto& n : notas.items) {
    for (const auto& it : n->itsaida.items) itens.push_back(it.get());
    for (const auto& d : n->duplicata.items) duplicatas.push_back(d.get());
  }
  if (passo) passo("Inserir Nota Fiscal");
  // Invoices go in before the items and receivables that refer to them.
  inserirEmLote(tr, notas);
  if (passo) passo("Inserir Item da Nota Fiscal");
  inserirEmLote(tr, itens);
  if (passo) passo("Inserir Contas a Receber");
  inserirEmLote(tr, duplicatas);
  // What the new invoices move on orders and returns is written for many of
  // them at once, as the same sums the saves one by one would add. An order
  // served by two of them is taken by the second after the first's status is
  // written, as one save after the other.
  const TSaida nenhuma;
  // Each turn handles the invoices from `de` up to, not including, `ate`, a run in which no order
  // is shared by two invoices. With orders {1}, {2} and {1, 3}, the first two invoices form one
  // group and the third starts the next.
  std::size_t de = 0;
  while (de < notas.items.size()) {
    std::set<Chave> pedidos;
    std::size_t ate = de;
    for (; ate < notas.items.size(); ++ate) {
      // The invoice's orders are gathered apart first, so that several items of the same order
      // within one invoice do not end the group.
      std::set<Chave> daNota;
      for (const auto& it : notas.items[ate]->itsaida)
        if (it->cdpedido != 0) daNota.insert({it->cdempresa, it->cdpedido});
      bool repete = false;
      for (const Chave& k : daNota) repete = repete || pedidos.count(k) > 0;
      // The first invoice of a group is taken in any case, so each turn of the outer loop moves
      // forward.
      if (repete && ate > de) break;
      pedidos.insert(daNota.begin(), daNota.end());
    }
    Diferencas juntas;
    for (std::size_t k = de; k < ate; ++k) {
      const TSaida& n = *notas.items[k];
      TControllerSaidaStatusLocacao::Processar(tr, &n, nenhuma);
      TControllerSaidaStatusOrdProducao::Processar(tr, n, nenhuma);
      // Added after this invoice's own status steps; the order and return quantities of the whole
      // group are written from `juntas`.
      juntas.somar(n, +1);
    }
    sincronizarPedidos(tr, juntas, nullptr, false);
    // Stock goes invoice by invoice with sums of its own, so that the text of the operation
    // carries the number of the invoice that moved it.
    for (std::size_t k = de; k < ate; ++k) {
      Diferencas d;
      d.somar(*notas.items[k], +1);
      sincronizarEstoque(tr, d, *notas.items[k], false);
    }
    // The returns come from the group's sums: a receipt touched by several of its invoices has its
    // control computed once.
    sincronizarRetornos(tr, juntas);
    de = ate;
  }
}

// Checks the sending mark of this invoice for the session's company and computer; the text is the
// refusal shown when another station is sending it.
void TControllerSaida::tomarEnvio(db::Transaction& tr, std::int32_t cdsaida) {
  einvoice::TReservaEnvio::Conferir(
      tr, persistence::session().cdempresa(),
      einvoice::MarcaEnvio{"saida", cdsaida,
                           "Nota fiscal sendo enviada por outra estação.\rNão é possível excluí-la: aguarde o fim do "
                           "envio e use \"Consultar\" para ver a situação da nota."},
      persistence::session().cdcomputador());
}

// Removes what hangs on the invoice, but not the invoice row. The subqueries find the rows through
// `itsaida`, so the items must stay until everything that is located by them is gone.
void TControllerSaida::excluirDetalhes(db::Transaction& tr, std::int32_t cdsaida) {
  const db::Params p{{"e", persistence::session().cdempresa()}, {"c", std::int64_t{cdsaida}}};
  const std::string itens = "(select i.cditsaida from itsaida i where i.cdempresa=:e and i.cdsaida=:c)";
  tr.execute("delete from itlotesaida where cdempresa=:e and cditsaida in " + itens, p);
  // The stock moves made for its items (by-products, service entries) go
  // with them: the database takes back what they moved.
  const std::string movtos = "(select m.cdmovto from movto m where m.cdempresa=:e and m.cditsaida in " + itens + ")";
  // The movement's items go first, because they are found through the `movto` rows deleted next.
  tr.execute("delete from itmovto where cdempresa=:e and cdmovto in " + movtos, p);
  tr.execute("delete from movto where cdempresa=:e and cditsaida in " + itens, p);
  tr.execute("delete from origcomb where cdempresa=:e and cditsaida in " + itens, p);
  // Must come before `saidaefd0450` is emptied below, since its rows are reached through that
  // table.
  tr.execute("delete from saidac111 where cdempresa=:e and cdsaidaefd0450 in (select x.cdsaidaefd0450 from "
             "saidaefd0450 x where x.cdempresa=:e and x.cdsaida=:c)",
             p);
  // `itsaida` stands last in the list for the reason above; the other tables carry the invoice's
  // code themselves.
  for (const char* t : {"saidaefd0450", "saidatpcomissao", "saidareferenciada", "duplicata", "autpagto", "itsaida"})
    tr.execute(std::string("delete from ") + t + " where cdempresa=:e and cdsaida=:c", p);
}

// Gives a description only for the four models and the six statuses listed; nullptr means that the
// pair has no entry here. The texts are literals, so the caller has nothing to free.
const char* TControllerSaida::situacaoNoServico(const std::string& modelo, const std::string& st) {
  if (modelo != "55" && modelo != "65" && modelo != "62" && modelo != "98") return nullptr;
  if (st == "99") return "enviada mas sem a chave";
  if (st == "96") return "enviada em offline";
  if (st == "97") return "enviada com chave diferente da SEFAZ";
  if (st == "00") return "autorizada";
  if (st == "02") return "cancelada";
  if (st == "04") return "denegada";
  return nullptr;
}

// Only builds the message; whether to refuse is decided by the caller. Model 98 is worded for the
// NFS-e service and the others for SEFAZ. A status without a description leaves the parentheses
// empty.
std::string TControllerSaida::recusaNoServico(const std::string& numero, const std::string& modelo,
                                              const std::string& st) {
  const char* situacao = situacaoNoServico(modelo, st);
  return "A nota " + numero + " está na situação " + st + " (" + (situacao ? situacao : "") + ") e " +
         (modelo == "98" ? "o serviço da NFS-e" : "a SEFAZ") +
         " pode ter o documento.\rNão é possível excluí-la nem devolver o seu número: use \"Consultar\" para buscar " +
         (modelo == "98" ? "no serviço da NFS-e" : "na SEFAZ") + " a situação da nota.";
}

// The order matters: the sending mark is checked before anything is undone, the linked records are
// corrected next, and the details go before the invoice row. All of it shares `tr`, so a rollback
// restores the whole.
void TControllerSaida::excluirNota(db::Transaction& tr, const TSaida& nota) {
  tomarEnvio(tr, nota.cdsaida);
  excluirVersao(tr, nota, true);
  excluirDetalhes(tr, nota.cdsaida);
  tr.execute("delete from saida where cdempresa=:e and cdsaida=:c",
             {{"e", persistence::session().cdempresa()}, {"c", std::int64_t{nota.cdsaida}}});
}

namespace {

// What the invoices' items move on purchase orders, sales orders (items,
// orders, products' ordered quantity, statuses) and quotations. `antiga` is
// the deleted version when `exclusao`.
void sincronizarPedidos(db::Transaction& tr, Diferencas& d, const TSaida* antiga, bool exclusao) {
  // Purchase-order items: what the invoices have served.
  {
    // The statements add a difference instead of storing a total, so what other invoices have
    // served is kept. A null counts as 0: null with +5 becomes 5.
    Lote l(tr,
           "update itordcompra set qtatendida = coalesce(qtatendida, 0) + :q where cdempresa = :e and "
           "cditordcompra = :c");
    for (const auto& [k, q] : d.itordcompra)
      if (mudou(q)) l.add({{"q", q}, {"e", k.first}, {"c", k.second}});
    l.executar();
  }

  // Sales orders: the items' and orders' served quantities and the products'
  // ordered quantity, then the statuses of the orders touched.
  std::set<Chave> pedidos;
  {
    Lote l(tr,
           "update itpedido set qtatendida = coalesce(qtatendida, 0) + :q, qtpecaatendida = "
           "coalesce(qtpecaatendida, 0) + :p where cdempresa = :e and cditpedido = :c");
    for (const auto& [k, v] : d.itpedido) {
      // Pieces may change while the quantity stays the same, so a row is skipped only when neither
      // moved.
      if (!mudou(v.qt) && !mudou(v.peca)) continue;
      l.add({{"q", v.qt}, {"p", v.peca}, {"e", k.first}, {"c", k.second}});
      const std::int32_t cdpedido = d.pedidoDoItem[k];
      // Collected as a set: an order with several changed items has its status worked out once.
      if (cdpedido != 0) pedidos.insert({k.first, cdpedido});
    }
    l.executar();
  }
  // Quotations whose order items the invoice serves: the invoiced quantity,
  // then the status after invoicing (2 while quantity remains, 99 when all is
  // invoiced), in this transaction.
  {
    std::map<Chave, double> orcamentos;
    // The quotation of each served order item, by one statement prepared once.
    db::Statement st(tr,
                     "select io.cdorcamento from itpedido ip join itorcamento io on io.cdempresa = ip.cdempresa and "
                     "io.cditorcamento = ip.cditorcamento where ip.cdempresa = :e and ip.cditpedido = :c");
    for (const auto& [k, v] : d.itpedido) {
      // Quotations count quantity only, so a change of pieces alone does not reach them.
      if (!mudou(v.qt)) continue;
      st.setAll({{"e", k.first}, {"c", k.second}});
      st.execute();
      // An order item that came from no quotation finds no row, gives 0 and is passed over.
      const std::int64_t cdorcamento = st.fetch() ? sales::inteiroDe(st.value(0)) : 0;
      // The same statement runs again for the next item, so its cursor is closed first.
      st.closeCursor();
      // Order items of one quotation are added together: +3 and -3 cancel out and leave the
      // quotation untouched.
      if (cdorcamento != 0) orcamentos[{k.first, static_cast<std::int32_t>(cdorcamento)}] += v.qt;
    }
    Lote l(tr, "update orcamento set qtfaturada = coalesce(qtfaturada, 0) + :q where cdempresa = :e and cdorcamento = :c");
    for (const auto& [k, q] : orcamentos)
      if (mudou(q)) l.add({{"q", q}, {"e", k.first}, {"c", k.second}});
    l.executar();
    sales::TorcamentoList faturados;
    // A code just added is the last of the list, and there it receives its company; a code already
    // present keeps its entry.
    for (const auto& [k, q] : orcamentos)
      if (mudou(q) && !faturados.AdicionarCodigoSenaoExistir(k.second)) faturados.items.back()->cdempresa = k.first;
    faturados.AtualizarStatus(tr);
  }
  {
    Lote l(tr, "update pedido set qtatendida = coalesce(qtatendida, 0) + :q where cdempresa = :e and cdpedido = :c");
    for (const auto& [k, q] : d.pedido)
      if (mudou(q)) l.add({{"q", q}, {"e", k.first}, {"c", k.second}});
    l.executar();
  }
  {
    // What the products hold for orders, and what is available with it.
    Lote l(tr, "execute procedure estoque_compromisso (:e, :c, :q, 0)");
    // The sign is turned around because serving an order frees what the product held for it: 5
    // served lowers the commitment by 5, and deleting that invoice raises it by 5 again.
    for (const auto& [k, q] : d.qtpedido)
      if (mudou(q)) l.add({{"q", -q}, {"e", k.first}, {"c", k.second}});
    l.executar();
  }
  // Runs before the order statuses are updated at the end, so the status read here is still the
  // one the order had with the invoice in place.
  if (exclusao && antiga) {
    // A deleted invoice gives its goods back to the shipping reserve of the
    // orders whose status holds stock for shipping.
    for (const auto& p : antiga->itsaida) {
      const TITSaida& it = *p;
      if (it.cdpedido == 0 || it.cdproduto == 0) continue;
      // The flag of status 3 is the first condition: unless it is "S" in the item's company, no
      // order gets goods back in the reserve.
      if (texto(tr.scalar("select boestoquedisponivel from stpedido where cdempresa = :e and cdstpedido = 3",
                          {{"e", it.cdempresa}})) != "S")
        continue;
      // The left join keeps an order whose status has no row in `stpedido`; its flag is then null
      // and counts as not marked.
      db::Statement st(tr,
                       "select p.cdstpedido, s.boestoquedisponivel from pedido p left join stpedido s on "
                       "s.cdempresa = p.cdempresa and s.cdstpedido = p.cdstpedido where p.cdempresa = :e and "
                       "p.cdpedido = :c");
      st.setAll({{"e", it.cdempresa}, {"c", it.cdpedido}});
      st.execute();
      if (!st.fetch()) continue;
      const std::int64_t status = sales::inteiroDe(st.value(0));
      const bool marcado = texto(st.value(1)) == "S";
      st.closeCursor();
      // Status 2 needs its own flag as well, while for status 3 the flag was already tested above.
      // The whole quantity of the item goes back, as nothing of the invoice remains.
      if ((status == 2 && marcado) || status == 3)
        stock::MoverCompromisso(tr, it.cdempresa, it.cdproduto, 0, it.qtitem);
    }
  }
  // The statuses of the orders touched, all of them at once.
  std::vector<std::int32_t> codigos;
  // Comes last, after the served quantities and the reserve have been written.
  for (const Chave& k : pedidos) codigos.push_back(k.second);
  sales::TModelPedidoUpdateStatus::Executar(tr, std::move(codigos));
}

// `ref` supplies the company and the invoice number for the operation's text; the quantities come
// from `d`. An invoice without a company takes the session's.
void sincronizarEstoque(db::Transaction& tr, Diferencas& d, const TSaida& ref, bool exclusao) {
  // Product stock, through the stock module: each day the two versions
  // touch moves by its difference (a date moved alone marks both days for the
  // average-cost replay, and so does a cost changed alone); after a save the
  // available quantities follow the new stock and what the orders hold.
  {
    const std::int64_t e = ref.cdempresa != 0 ? ref.cdempresa : persistence::session().cdempresa();
    // A cost raised from 50 to 60 with the same quantity leaves a stock difference of 0 and a cost
    // difference of 10; without this mark the day would show no change. Marks must be set before
    // gravar.
    for (const auto& [k, v] : d.custo)
      if (v != core::Currency()) d.estoque.marcar(k.first, core::Date(core::DateTime::fromMs(k.second)));
    d.estoque.gravar(tr, e,
                     std::string("Operação de ") + (exclusao ? "exclusão" : "gravação") + " da nota fiscal " +
                         std::to_string(ref.nusaida) + "\r");
    // A deletion leaves this adjustment out.
    if (!exclusao)
      for (std::int32_t p : d.estoque.produtos()) stock::AjustarDisponivel(tr, e, p);
  }
}

// Writes the quantities first and the return controls after them, since the controls are computed
// from the stored quantities.
void sincronizarRetornos(db::Transaction& tr, Diferencas& d) {
  // Goods-receipt items: the quantity issued back, then the receipts' return control.
  std::set<Chave> entradas;
  for (const auto& [k, q] : d.itentrada) {
    if (!mudou(q)) continue;
    tr.execute("update itentrada set qtsaida = coalesce(qtsaida, 0) + :q where cdempresa = :e and cditentrada = :c",
               {{"q", q}, {"e", k.first}, {"c", k.second}});
    // Gives 0 when no version named the receipt; the receipt item's own row then tells which one
    // it is.
    std::int32_t cdentrada = d.entradaDoItem[k];
    if (cdentrada == 0)
      cdentrada = static_cast<std::int32_t>(sales::inteiroDe(
          tr.scalar("select cdentrada from itentrada where cdempresa = :e and cditentrada = :c", chave(k, "c"))));
    if (cdentrada != 0) entradas.insert({k.first, cdentrada});
  }
  // Done after the loop, so that a receipt with several changed items is computed once and from
  // all its new quantities.
  for (const Chave& k : entradas) atualizarBoretornoEntrada(tr, k.first, k.second);

  // Returned invoice items: their returned quantity, then the returned invoices' return control.
  std::set<Chave> devolvidas;
  // The key is the item of the earlier invoice being returned, not the item of this one. Returning
  // 4 adds 4 to its `qtentrada`, and deleting the return takes them off.
  for (const auto& [k, q] : d.devolvido) {
    if (!mudou(q)) continue;
    tr.execute("update itsaida set qtentrada = coalesce(qtentrada, 0) + :q where cdempresa = :e and cditsaida = :c",
               {{"q", q}, {"e", k.first}, {"c", k.second}});
    // The sums hold just the returned item, so its invoice is looked up here; 0 means there is no
    // invoice to update.
    const std::int64_t cdsaida =
        sales::inteiroDe(tr.scalar("select cdsaida from itsaida where cdempresa = :e and cditsaida = :c", chave(k, "c")));
    if (cdsaida != 0) devolvidas.insert({k.first, static_cast<std::int32_t>(cdsaida)});
  }
  for (const Chave& k : devolvidas) atualizarBoretornoSaida(tr, k.first, k.second);

  // Lots, single and allocated: stock and issued quantity, through the lots' one writer.
  for (const auto& [k, q] : d.lote)
    if (mudou(q))
      stock::MoverLote(tr, k.first.first, k.first.second, -q, 0, q, core::Date(core::DateTime::fromMs(k.second)));
}

}  // namespace

// At least one version must be given, because the stock step takes its company and number from the
// new one or, without it, from the stored one. Two equal versions sum to zero and change no
// quantity.
void TControllerSaida::sincronizar(db::Transaction& tr, const TSaida* nova, const TSaida* antiga, bool exclusao) {
  Diferencas d;
  if (nova) d.somar(*nova, +1);
  if (antiga) d.somar(*antiga, -1);
  sincronizarPedidos(tr, d, antiga, exclusao);
  sincronizarEstoque(tr, d, nova ? *nova : *antiga, exclusao);
  sincronizarRetornos(tr, d);
}

// ---------------------------------------------------------------- tax rules

void TControllerSaida::setRegistroRegraST(fiscal::TRegistroRegraST& r, TSaida& saida) {
  // Has to run before the copy, which takes the record as the invoice has just filled it. The
  // CFOPs and the direction are then set from the invoice type.
  saida.ConfigurarRegistro();
  r = saida.registro;
  r.cdcfopeuf = saida.tpsaida.cdcfopeuf;
  r.cdcfopeufsubtrib = saida.tpsaida.cdcfopeufsubtrib;
  r.tpentsai = saida.tpsaida.tpentsai;
}

// Goes through the four taxes with a pointer to the item's field for each. The code depends on the
// product and the CFOP, so both must be set on the item before the call.
void TControllerSaida::setst(TITSaida& item) {
  struct Imposto {
    const char* nome;
    std::string TITSaida::*campo;
  };
  for (const Imposto& i : {Imposto{"icms", &TITSaida::nusticms}, Imposto{"ipi", &TITSaida::nustipi},
                           Imposto{"pis", &TITSaida::nustpis}, Imposto{"cofins", &TITSaida::nustcofins}}) {
    const std::string st = fiscal::TModelRegraSt::GetST("saida", item.cdproduto, item.cdcfop, i.nome);
    // Without a rule the item keeps the code it already has.
    if (!st.empty()) item.*i.campo = st;
  }
}

// ---------------------------------------------------------------- checks

void TControllerSaida::CheckCDUFPlaca(const std::string& nuplaca, std::int32_t cdufplaca) {
  // Together with CheckNuPlaca this asks for both plate and state or neither; an invoice without a
  // vehicle passes both checks.
  if (!nuplaca.empty() && cdufplaca == 0)
    throw core::ValidationError("Unidade Federativa da Placa é um campo obrigatório.", "cduf");
}

void TControllerSaida::CheckNuPlaca(const std::string& nuplaca, std::int32_t cdufplaca) {
  if (nuplaca.empty() && cdufplaca != 0) throw core::ValidationError("Placa é um campo obrigatório.", "nuplaca");
}

void TControllerSaida::CheckTpFrete(const std::string& tpfrete, const std::string& nudocfiscalicms) {
  // Only model 55 requires the freight type; any other model may leave it empty.
  if (tpfrete.empty() && nudocfiscalicms == "55")
    throw core::ValidationError("Tipo de Frete é um campo obrigatório.", "cdtpfrete");
}

// Checks just what the save adds, because the receipt's `qtsaida` already includes the stored
// version. With 10 received, 8 issued and 3 of those from this item, changing it to 5 adds 2 and
// reaches 10, which passes; changing it to 6 reaches 11 and is refused.
void TControllerSaida::consistirqtditentrada() {
  for (const auto& p : tela.itsaida) {
    const TITSaida& it = *p;
    if (it.cditentrada == 0) continue;
    double acrescimo = it.qtitem;
    // Both codes must match: an item moved to another receipt item has nothing counted there yet,
    // so its whole quantity is the increase.
    for (const auto& q : dado.itsaida)
      if (q->cditsaida == it.cditsaida && q->cditentrada == it.cditentrada) {
        acrescimo = it.qtitem - q->qtitem;
        break;
      }
    // A smaller or equal quantity cannot exceed the receipt, so the database is not asked.
    if (acrescimo <= 0) continue;
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select i.qtitem, i.qtsaida, e.nuentrada from itentrada i left join entrada e on e.cdempresa "
                     "= i.cdempresa and e.cdentrada = i.cdentrada where i.cdempresa = :e and i.cditentrada = :c");
    st.setAll({{"e", it.cdempresa}, {"c", it.cditentrada}});
    st.execute();
    if (!st.fetch()) continue;
    const double qtitem = numero(st.value(0));
    const double qtsaida = numero(st.value(1));
    const std::string nuentrada = texto(st.value(2));
    st.closeCursor();
    // The small tolerance keeps a floating remainder from refusing a quantity that matches
    // exactly.
    if (qtsaida + acrescimo > qtitem + kQuaseZero)
      throw core::ValidationError("Compra " + nuentrada + " - Produto " + it.cddigitado +
                                  " excedeu a quantidade do item (" + core::formatDouble(qtitem, ',') + ").");
  }
}

// Any value of `boexcluir` other than "S" refuses the deletion, and the first such receivable is
// the one named. An empty list passes.
void TControllerSaida::verificarPosssibilidadeExclusaoDeAcordoComStatusDuplicata(
    const finance::TduplicataList& duplicatas) {
  for (const auto& d : duplicatas) {
    const std::string boexcluir = persistence::TGetSQL::getStr(
        "select boexcluir from stduplicata where cdstduplicata = :c", {{"c", d->cdstduplicata}});
    if (boexcluir != "S")
      throw core::ValidationError(std::string("Nota Fiscal não pode ser excluída.") + "\r" + "O status da Duplicata " +
                                  d->nuduplicata + " " + "não permite a sua exclusão.");
  }
}

// A single settlement is enough to refuse. AchouBaixa puts the same question but answers true or
// false instead of raising.
void TControllerSaida::verificarExistenciaBaixaMovbancario(const finance::TduplicataList& duplicatas) {
  for (const auto& d : duplicatas) {
    const std::int64_t n = persistence::TGetSQL::getInt(
        "select count(*) from baixa where cdempresa = :e and cdduplicata = :c",
        {{"e", d->cdempresa}, {"c", std::int64_t{d->cdduplicata}}});
    if (n > 0)
      throw core::ValidationError(std::string("Nota Fiscal não pode ser excluída.") + "\r" + "A duplicata " +
                                  d->nuduplicata + " " + "possui baixa no movimento bancário.");
  }
}

// Looks for the invoice's rentals in invoices of the same series with a higher number and returns
// the code of the first rental found there, or an empty text. It works on the stored version
// `dado`, and a rental in status 9 raises from here.
std::string TControllerSaida::getLocacaoPosterior() {
  const std::int64_t e = dado.cdempresa != 0 ? dado.cdempresa : persistence::session().cdempresa();
  for (const auto& it : dado.itsaida) {
    if (it->cdlocacao == 0) continue;
    if (persistence::TGetSQL::getInt("select cdstlocacao from locacao where cdempresa = :e and cdlocacao = :l",
                                     {{"e", e}, {"l", it->cdlocacao}}) == 9)
      throw core::ValidationError("Não pode excluir a nota fiscal da locacao " + std::to_string(it->cdlocacao) + "\r" +
                                  "porque ela está no status de Renovada.");
    const std::int64_t posterior = persistence::TGetSQL::getInt(
        "select first 1 i.cdlocacao from itsaida i join saida s on s.cdempresa = i.cdempresa and s.cdsaida = "
        "i.cdsaida where s.cdempresa = :e and s.cdserie = :s and s.nusaida > :n and i.cdlocacao = :l",
        {{"e", e}, {"s", dado.cdserie}, {"n", dado.nusaida}, {"l", it->cdlocacao}});
    if (posterior != 0) return std::to_string(posterior);
  }
  return {};
}

// Applies only to invoice types marked for rentals; an invoice without a type passes at once.
void TControllerSaida::verificarLocacaoPosterior() {
  if (dado.cdtpsaida == 0) return;
  const std::int64_t e = dado.cdempresa != 0 ? dado.cdempresa : persistence::session().cdempresa();
  // The type loaded with the invoice is used only when its code is the invoice's own; otherwise
  // the flag is read from the database.
  const std::string bolocacao =
      dado.tpsaida.cdtpsaida == dado.cdtpsaida
          ? dado.tpsaida.bolocacao
          : persistence::TGetSQL::getStr("select bolocacao from tpsaida where cdempresa = :e and cdtpsaida = :t",
                                         {{"e", e}, {"t", dado.cdtpsaida}});
  if (bolocacao != "S") return;
  // An invoice that does not carry its model takes the one of its series.
  const std::string modelo =
      !dado.nudocfiscalicms.empty()
          ? dado.nudocfiscalicms
          : persistence::TGetSQL::getStr("select nudocfiscalicms from serie where cdempresa = :e and cdserie = :s",
                                         {{"e", e}, {"s", dado.cdserie}});
  // Called before the model is tested, so a renewed rental refuses the deletion for model 55 too;
  // that model is exempt only from the later-invoice refusal.
  const std::string posterior = getLocacaoPosterior();
  if (modelo != "55" && !posterior.empty())
    throw core::ValidationError("A locação " + posterior + " está inserido em uma nota posterior.");
}

// Starts from the invoice's code and reaches the settlements through its receivables in one query,
// so no list has to be loaded.
bool TControllerSaida::ExistebaixaDuplicata(const std::string& cdsaida) {
  return persistence::TGetSQL::getInt(
             "select count(*) from baixa b join duplicata d on d.cdempresa = b.cdempresa and d.cdduplicata = "
             "b.cdduplicata where d.cdempresa = :e and d.cdsaida = :s",
             {{"e", persistence::session().cdempresa()}, {"s", core::parseInt64(cdsaida)}}) > 0;
}

bool TControllerSaida::AchouBaixa(const finance::TduplicataList& duplicatas) {
  for (const auto& d : duplicatas)
    if (persistence::TGetSQL::getInt("select count(*) from baixa where cdempresa = :e and cdduplicata = :c",
                                     {{"e", d->cdempresa}, {"c", std::int64_t{d->cdduplicata}}}) > 0)
      return true;
  return false;
}

std::int32_t TControllerSaida::CodigoNotaFiscal(std::int64_t nusaida, std::int32_t cdserie) {
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select cdsaida from saida where cdempresa = :e and cdserie = :s and nusaida = :n",
      {{"e", persistence::session().cdempresa()}, {"s", cdserie}, {"n", nusaida}}));
}

// Reads inside `tr`, so it also finds an invoice this transaction has written and not yet
// committed.
std::int32_t TControllerSaida::CodigoNotaFiscal(db::Transaction& tr, std::int64_t nusaida, std::int32_t cdserie) {
  return static_cast<std::int32_t>(
      sales::inteiroDe(tr.scalar("select cdsaida from saida where cdempresa = :e and cdserie = :s and nusaida = :n",
                                 {{"e", persistence::session().cdempresa()}, {"s", cdserie}, {"n", nusaida}})));
}

}  // namespace orvane::invoicing
