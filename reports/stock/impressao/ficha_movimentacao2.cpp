/*
 * Builds the movement card of products from purchases, invoices and stock moves. Ficha checks the
 * request, then montar reads the products with their opening stock and gathers the rows of the
 * sources per product in movimentos_. Afterwards it sorts each product's movements by day and
 * source, carries the quantity forward from the opening and fills in the totals. The link maps
 * loaded by ordens must be ready before the sources that look things up in them. MontarFicha
 * returns the lines, LerFontesFicha stops after the reading and returns a row count, and Executar
 * copies the lines into the form's memory table.
 */
#include "reports/stock/impressao/ficha_movimentacao2.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// The first `n` characters of `s` (UTF-8), filled with blanks on the right to `n`.
std::string cortar(const std::string& s, std::size_t n) {
  std::string r;
  std::size_t k = 0;
  for (std::size_t i = 0; i < s.size() && k < n; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes the character takes, so a cut never falls inside an
    // accented letter. "Pão" cut to 5 is four bytes but three characters, and gets two blanks.
    const std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    r.append(s, i, len);
    i += len;
  }
  return r + std::string(n - k, ' ');
}

// Splits the text into trimmed codes, one per line. The line feed added at the end closes the last
// code, and blank lines are dropped, so a carriage return followed by a line feed does no harm:
// "10\r\n20" gives "10" and "20". An empty text gives an empty list.
std::vector<std::string> codigos(const std::string& texto) {
  std::vector<std::string> r;
  std::string atual;
  for (char c : texto + "\n") {
    if (c == '\r' || c == '\n') {
      if (!core::trimBlanks(atual).empty()) r.push_back(core::trimBlanks(atual));
      atual.clear();
    } else {
      atual += c;
    }
  }
  return r;
}

// Rounds to four decimals so that binary residue does not build up in the running quantity.
// Without it 0.3 - 0.1 - 0.2 ends slightly below zero and would mark the product as negative;
// rounded after each step it ends at zero.
double quatroCasas(double v) { return std::round(v * 10000) / 10000; }

// The sources of a day, in the order the card processes them.
enum Fonte { Compra = 0, NotaEntrada, MovtoEntrada, NotaSaida, MovtoSaida };

// A movement waiting to be sorted: `dia`, `fonte` and `ordem` form the sort key, and `linha` is
// completed only once the product's turn comes. A `cdordproducao` of 0 means that there is no
// production order to note.
struct Movimento {
  core::Date dia;
  int fonte = 0;
  std::size_t ordem = 0;  // the row's place in its query
  LinhaFicha linha;
  std::int32_t cdordproducao = 0;
};

// Holds the state of one card. An object serves a single call of montar: the movements are added
// to movimentos_, which is not emptied, so a second call would count each of them twice.
class Ficha {
 public:
  Ficha(const PedidoFicha& p, bool processar) : p_(p), processar_(processar) {
    if (p.dti.isEmpty()) throw core::ValidationError("Data inicial é um campo obrigatório.");
    if (p.dtf.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
    try {
      // The code filters are written on the alias "p", so a query that appends listas_ has to join
      // produto under that alias. A code that the list builder rejects as an invalid argument
      // reaches the caller as a validation error.
      persistence::TMontarSQL::lista(codigos(p.cdproduto), "p", "cdproduto", listas_, 0);
      persistence::TMontarSQL::listaGrupo(codigos(p.cdgrupo), "p", "cdgrupo", listas_, 0);
    } catch (const std::invalid_argument& e) {
      throw core::ValidationError(persistence::MensagemErro(e));
    }
  }

  std::vector<LinhaFicha> montar() {
    auto progresso = persistence::session().interaction().startProgress("Ficha de Movimentação", 1);
    progresso->setMax(0, 6);
    // Picks the latest history row strictly before the first day, so the opening leaves out that
    // day's own movements, which the card adds itself. The three subselects share this text so
    // that quantity, cost and balance come from the same choice of row.
    const std::string historico =
        "from hcustomedio h where h.cdempresa=p.cdempresa and h.cdproduto=p.cdproduto and h.dthistorico<:i "
        "order by h.dthistorico desc";
    progresso->step(0, "Abrir Tabela de Produtos");
    db::Query produtos(persistence::session().confire());
    abrir(produtos,
          "select p.cdproduto, p.cdgrupo, p.cdalternativo, p.nmproduto, u.nmunidade, p.nunivel, "
          "(select first 1 h.qtestoque " + historico + ") as qtestoque, "
          "(select first 1 h.vlcustomedio " + historico + ") as vlcustomedio, "
          "(select first 1 h.vlsaldovalor " + historico + ") as vlsaldovalor "
          "from produto p left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade "
          "join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
          "where p.cdempresa=:e and tp.boservico='N'" + listas_ + " order by " + (p_.bogrupo ? "p.nunivel, " : "") +
              "p.cdproduto",
          false);
    // Has to run before movtos and notas: movtos reads faturaDaOrdem_ and notas reads ordemDoItem_
    // while they build their lines. Run later, the lines would simply lack their order and invoice
    // notes.
    ordens();
    progresso->step(0, "Abrir Tabela de Compra");
    compras();
    progresso->step(0, "Abrir Tabela de Movimentação de Estoque - Saída");
    movtos("S");
    progresso->step(0, "Abrir Tabela de Movimentação de Estoque - Entrada");
    movtos("E");
    progresso->step(0, "Abrir Tabela de Nota Fiscal - Saída");
    notas("S");
    progresso->step(0, "Abrir Tabela de Nota Fiscal - Entrada");
    notas("E");
    // When only the sources are read, the products are counted here and the work ends before any
    // line is built.
    if (!processar_) {
      lidas(produtos);
      return {};
    }

    // The products by level number and code, as the card visits them.
    struct Produto {
      std::string nunivel;
      std::int32_t cd;
      std::string nome, unidade;
      double qt;
      core::Currency custo, saldo;
    };
    std::vector<Produto> lista;
    for (produtos.first(); !produtos.eof(); produtos.next())
      lista.push_back({produtos.field("nunivel").asString(), produtos.field("cdproduto").asInteger(),
                       produtos.field("nmproduto").asString(), produtos.field("nmunidade").asString(),
                       produtos.field("qtestoque").asDouble(), produtos.field("vlcustomedio").asCurrency(),
                       produtos.field("vlsaldovalor").asCurrency()});
    // This sort, not the order of the query, settles the sequence of products on the card: the
    // level number compared as text, then the product code.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Produto& a, const Produto& b) { return std::tie(a.nunivel, a.cd) < std::tie(b.nunivel, b.cd); });
    progresso->setMax(0, static_cast<double>(lista.size()));
    std::vector<LinhaFicha> r;
    for (const Produto& pr : lista) {
      progresso->step(0, "Produto: " + std::to_string(pr.cd) + " - " + pr.nome);
      auto it = movimentos_.find(pr.cd);
      // A product without movements in the range gives no line, even if it has opening stock.
      if (it == movimentos_.end() || it->second.empty()) continue;
      std::vector<Movimento>& mv = it->second;
      // Entries sort before exits within a day, since the entry sources have the lower numbers in
      // Fonte. With an opening of 0, a receipt of 5 and an invoice of 5 on one day give 5 and then
      // 0; the other way round the quantity would pass through -5 and count as negative.
      std::stable_sort(mv.begin(), mv.end(), [](const Movimento& a, const Movimento& b) {
        return std::tie(a.dia, a.fonte, a.ordem) < std::tie(b.dia, b.fonte, b.ordem);
      });
      // Marks where this product's lines begin, so they can be taken back or completed once all
      // its movements are known.
      const std::size_t primeira = r.size();
      double saldo = pr.qt, entradas = 0, saidas = 0;
      bool negativo = false;
      for (Movimento& m : mv) {
        LinhaFicha& l = m.linha;
        l.cdproduto = pr.cd;
        l.nmproduto = cortar(pr.nome, 35);
        l.nmunidade = cortar(pr.unidade, 7);
        l.vlcustomedioanterior = pr.qt != 0 ? pr.custo : core::Currency();
        l.qtaberturaestoque = pr.qt;
        l.vlaberturasaldo = pr.saldo;
        observacao(m, pr.cd);
        // Exits carry a negative qtitem, so one addition serves both directions. An opening of 10
        // with an exit of 4 and an entry of 2.5 runs 6, then 8.5, and leaves entradas at 2.5 and
        // saidas at -4. The total is chosen by comparing with "Entrada" alone, so both spellings
        // of the exit land in saidas.
        saldo = quatroCasas(saldo + l.qtitem);
        l.qtestoque = saldo;
        if (saldo < 0) negativo = true;
        (l.tpentsai == "Entrada" ? entradas : saidas) += l.qtitem;
        r.push_back(l);
      }
      // The flag looks at the quantity after each line, not at the opening itself: an opening of
      // -3 that a first entry of 5 lifts to 2 does not keep the product.
      if (p_.bonegativo && !negativo) {
        r.resize(primeira);
        continue;
      }
      // The totals are known only after the last movement, so a second pass writes them to each
      // line of the product.
      for (std::size_t i = primeira; i < r.size(); ++i) {
        r[i].qtentrada = entradas;
        r[i].qtsaida = saidas;
      }
    }
    return r;
  }

 private:
  // Opens a source with the company and the first day bound, so the SQL must contain :e and :i.
  // Pass `periodo` as false when the text has no :f, as with the products, which need only the
  // first day.
  void abrir(db::Query& q, const std::string& sql, bool periodo = true) {
    q.close();
    q.setSql(sql);
    q.setParam("e", persistence::session().cdempresa());
    q.setParam("i", p_.dti);
    if (periodo) q.setParam("f", p_.dtf);
    q.open();
  }

  void adicionar(Fonte fonte, std::int32_t cdproduto, core::Date dia, LinhaFicha l, std::int32_t op) {
    std::vector<Movimento>& v = movimentos_[cdproduto];
    // `ordem` is the place in the product's own list. Each source is appended in the order of its
    // query, so the number keeps that order among rows of the same day and source.
    v.push_back({dia, fonte, v.size(), std::move(l), op});
    v.back().linha.dtemissao = dia;
  }

  static std::string cfop(db::Query& q) { return q.field("cdcfop").isNull() ? std::string() : q.field("cdcfop").asString(); }

  void compras() {
    db::Query q(persistence::session().confire());
    abrir(q,
          "select i.cdproduto, e.dtsaida as dia, e.nuentrada, c.nmcliente, f.nmfornecedor, i.qtitem, i.cdordproducao, "
          "i.vltotal, i.vlfrete, i.vldesconto, i.vlipi, i.vloutdespesa, i.vlseguro, i.vlicmssubtrib, i.vlicms, "
          "i.vlcofins, i.vlpis, i.borecuperaicms, i.borecuperacofins, i.borecuperapis, i.borecuperaipi, "
          "i.vlcustomedio, i.vlsaldovalor, i.cdcfop "
          "from entrada e join itentrada i on i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada "
          "join cfop cf on cf.cdcfop=i.cdcfop "
          "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
          "join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
          "left join cliente c on c.cdempresa=e.cdempresa and c.cdcliente=e.cdcliente "
          "left join fornecedor f on f.cdempresa=e.cdempresa and f.cdfornecedor=e.cdfornecedor "
          "where e.cdempresa=:e and tp.boservico='N' and cf.boestoque='S' and e.dtsaida between :i and :f" +
              listas_ + " order by i.cdproduto, e.dtsaida, e.nuentrada, i.cditentrada");
    if (!lidas(q)) return;
    auto vl = [&](const char* c) { return q.field(c).asCurrency(); };
    auto sim = [&](const char* c) { return core::trimBlanks(q.field(c).asString()) == "S"; };
    for (q.first(); !q.eof(); q.next()) {
      LinhaFicha l;
      l.tpentsai = "Entrada";
      l.tipo = "COMPRA";
      l.nudocumento = q.field("nuentrada").asInt64();
      // The partner is either the customer or the supplier; joining both texts spares a choice
      // between them, as the absent one adds nothing.
      l.nmpessoa = q.field("nmcliente").asString() + q.field("nmfornecedor").asString();
      l.qtitem = q.field("qtitem").asDouble();
      // The value is what the goods cost after recoverable taxes. A total of 100 with freight 10,
      // discount 5 and IPI 8 gives 113; a recoverable ICMS of 18 brings it to 95, and a
      // recoverable IPI takes its 8 out again, leaving 87.
      core::Currency v = vl("vltotal") + vl("vlfrete") - vl("vldesconto") + vl("vlipi") + vl("vloutdespesa") +
                         vl("vlseguro") + vl("vlicmssubtrib");
      if (sim("borecuperaicms")) v -= vl("vlicms");
      if (sim("borecuperacofins")) v -= vl("vlcofins");
      if (sim("borecuperapis")) v -= vl("vlpis");
      if (sim("borecuperaipi")) v -= vl("vlipi");
      l.vltotal = v;
      l.vlcustomedio = vl("vlcustomedio");
      l.vlsaldovalor = vl("vlsaldovalor");
      l.dsobservacao = "CFOP " + cfop(q);
      adicionar(Compra, q.field("cdproduto").asInteger(), q.field("dia").asDate(), std::move(l),
                q.field("cdordproducao").isNull() ? 0 : q.field("cdordproducao").asInteger());
    }
  }

  // Reads the invoices of one direction, "S" for exits and "E" for entries. The argument goes
  // straight into the SQL text, so it must remain one of these fixed literals.
  void notas(const char* tpentsai) {
    const bool saida = std::string(tpentsai) == "S";
    db::Query q(persistence::session().confire());
    abrir(q,
          std::string("select i.cdproduto, s.dtemissao as dia, s.nusaida, c.nmcliente, f.nmfornecedor, i.qtitem, "
                      "i.vlcustomedio, i.vlsaldovalor, i.cdcfop, i.cditpedido "
                      "from saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida "
                      "join cfop cf on cf.cdcfop=i.cdcfop "
                      "join stdocumento sd on sd.nustdocumento=s.nustdocumento "
                      "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
                      "join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
                      "left join cliente c on c.cdempresa=s.cdempresa and c.cdcliente=s.cdcliente "
                      "left join fornecedor f on f.cdempresa=s.cdempresa and f.cdfornecedor=s.cdfornecedor "
                      "where s.cdempresa=:e and s.tpentsai='") +
              tpentsai +
              "' and tp.boservico='N' and cf.boestoque='S' and sd.boestoque='S'" +
              (saida ? " and coalesce(s.cdnfefinalidade, 0)<>2" : "") + " and s.dtemissao between :i and :f" + listas_ +
              " order by i.cdproduto, s.dtemissao, s.nusaida, i.cditsaida");
    if (!lidas(q)) return;
    for (q.first(); !q.eof(); q.next()) {
      LinhaFicha l;
      l.tpentsai = saida ? "Saída" : "Entrada";
      l.tipo = "NF";
      l.nudocumento = q.field("nusaida").asInt64();
      l.nmpessoa = q.field("nmcliente").asString() + q.field("nmfornecedor").asString();
      const double qt = q.field("qtitem").asDouble();
      l.qtitem = saida ? -qt : qt;
      l.vlcustomedio = q.field("vlcustomedio").asCurrency();
      // The total is the average cost times the unsigned quantity, not the invoice price, so it
      // stays positive for an exit while qtitem turns negative.
      l.vltotal = l.vlcustomedio.times(qt);
      l.vlsaldovalor = q.field("vlsaldovalor").asCurrency();
      l.dsobservacao = "CFOP " + cfop(q);
      std::int32_t op = 0;
      // Only an outgoing invoice is tied to a production order, through the sales order item it
      // delivers. Without an item or an order `op` stays 0 and observacao adds nothing.
      if (saida && !q.field("cditpedido").isNull()) {
        auto it = ordemDoItem_.find(q.field("cditpedido").asInteger());
        if (it != ordemDoItem_.end()) op = it->second;
      }
      adicionar(saida ? NotaSaida : NotaEntrada, q.field("cdproduto").asInteger(), q.field("dia").asDate(),
                std::move(l), op);
    }
  }

  void movtos(const char* tpmovto) {
    const bool entrada = std::string(tpmovto) == "E";
    db::Query q(persistence::session().confire());
    abrir(q,
          std::string("select i.cdproduto, m.dtemissao as dia, m.cdmovto, i.qtitem, m.cdordproducao, i.vlunitario, "
                      "i.vltotal, i.vlsaldovalor, i.vlcustomedio ")+
          "from movto m join itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto "
          "join tpmovto t on t.cdempresa=m.cdempresa and t.cdtpmovto=m.cdtpmovto "
          "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
          "where m.cdempresa=:e and t.tpmovto='" + tpmovto + "' and m.dtemissao between :i and :f" + listas_ +
              " order by i.cdproduto, m.dtemissao, t.tpmovto, m.cdmovto, i.cditmovto");
    if (!lidas(q)) return;
    for (q.first(); !q.eof(); q.next()) {
      LinhaFicha l;
      l.tpentsai = entrada ? "Entrada" : "Saida";
      l.tipo = "MOVTO";
      l.nudocumento = q.field("cdmovto").asInt64();
      const double qt = q.field("qtitem").asDouble();
      l.qtitem = entrada ? qt : -qt;
      l.vltotal = q.field("vltotal").asCurrency();
      l.vlsaldovalor = q.field("vlsaldovalor").asCurrency();
      const core::Currency unitario = q.field("vlunitario").asCurrency();
      const core::Currency guardado = q.field("vlcustomedio").asCurrency();
      // The cost stays zero unless the value balance is positive. Otherwise it is the unit value,
      // except on the older card, where an entry prefers the stored average if there is one: with
      // 12.50 stored and a unit value of 13.00, an entry shows 12.50 and an exit 13.00.
      if (l.vlsaldovalor > core::Currency())
        l.vlcustomedio = p_.anterior && entrada && !guardado.isZero() ? guardado : unitario;
      if (!q.field("cdordproducao").isNull()) {
        l.dsobservacao = "OP " + q.field("cdordproducao").asString();
        // The order's first invoice is added to the note, with its CFOP for entries only: order 7
        // invoiced by 120 reads "OP 7 NF Fatura 120" on an exit.
        auto it = faturaDaOrdem_.find(q.field("cdordproducao").asInteger());
        if (it != faturaDaOrdem_.end()) {
          l.dsobservacao += " NF Fatura " + std::to_string(it->second.first);
          if (entrada) l.dsobservacao += " CFOP " + it->second.second;
        }
      }
      // The order is passed as 0 because the note already names it.
      adicionar(entrada ? MovtoEntrada : MovtoSaida, q.field("cdproduto").asInteger(), q.field("dia").asDate(),
                std::move(l), 0);
    }
  }

  // The production orders' links, each read once: the order of a sales
  // order item, the first invoice of an order's item, and the first stock
  // move out and in of each order and product, for the lines' notes.
  void ordens() {
    {
      db::Query q(persistence::session().confire());
      // Several orders may serve the same item; the lowest order number stands for them.
      q.setSql("select o.cditpedido, min(o.cdordproducao) as cdordproducao from ordproducao o where o.cdempresa=:e "
               "and o.cditpedido is not null group by o.cditpedido");
      q.setParam("e", persistence::session().cdempresa());
      q.open();
      if (lidas(q))
        for (; !q.eof(); q.next()) ordemDoItem_[q.field("cditpedido").asInteger()] = q.field("cdordproducao").asInteger();
      q.close();
      // The sort by date and number matters: emplace leaves an existing key alone, so the first
      // row of each order, its earliest invoice, is the one kept.
      q.setSql("select o.cdordproducao, sf.nusaida, si.cdcfop from ordproducao o "
               "join itsaida si on si.cdempresa=o.cdempresa and si.cditpedido=o.cditpedido "
               "join saida sf on sf.cdempresa=si.cdempresa and sf.cdsaida=si.cdsaida "
               "where o.cdempresa=:e order by o.cdordproducao, sf.dtemissao, sf.nusaida, si.cditsaida");
      q.setParam("e", persistence::session().cdempresa());
      q.open();
      if (lidas(q))
        for (; !q.eof(); q.next())
          faturaDaOrdem_.emplace(q.field("cdordproducao").asInteger(),
                                 std::pair{q.field("nusaida").asInt64(), cfop(q)});
    }
    db::Query q(persistence::session().confire());
    // Takes the lowest move number per order, product and direction. The product filter applies
    // but the range does not, so a note can cite a move made outside the card's days.
    q.setSql("select m.cdordproducao, i.cdproduto, t.tpmovto, min(m.cdmovto) as cdmovto "
             "from movto m join itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto "
             "join tpmovto t on t.cdempresa=m.cdempresa and t.cdtpmovto=m.cdtpmovto "
             "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
             "where m.cdempresa=:e and m.cdordproducao is not null" + listas_ +
             " group by m.cdordproducao, i.cdproduto, t.tpmovto");
    q.setParam("e", persistence::session().cdempresa());
    q.open();
    if (!lidas(q)) return;
    for (; !q.eof(); q.next())
      movtoOrdem_[{q.field("cdordproducao").asInteger(), q.field("cdproduto").asInteger(),
                   core::trimBlanks(q.field("tpmovto").asString())}] = q.field("cdmovto").asInt64();
  }

  // Adds the order and its opposite stock move to a purchase or an outgoing invoice: a purchase
  // looks for the move out, an invoice for the move in. A purchase for order 7 whose material left
  // in move 31 gains " OP 7 Baixa 31"; without such a move only the order is added.
  void observacao(Movimento& m, std::int32_t cdproduto) {
    if (m.cdordproducao == 0 || (m.fonte != Compra && m.fonte != NotaSaida)) return;
    m.linha.dsobservacao += " OP " + std::to_string(m.cdordproducao);
    const bool compra = m.fonte == Compra;
    auto it = movtoOrdem_.find({m.cdordproducao, cdproduto, compra ? "S" : "E"});
    if (it != movtoOrdem_.end())
      m.linha.dsobservacao += (compra ? " Baixa " : " Entrada ") + std::to_string(it->second);
  }

  // Counts the rows a source returned; false when only the sources are read.
  bool lidas(db::Query& q) {
    linhasLidas_ += static_cast<std::size_t>(q.recordCount());
    return processar_;
  }

 public:
  // Complete only when `processar_` is false, since the full card does not count the products.
  std::size_t linhasLidas_ = 0;

 private:
  // Held by reference, so the request must outlive the object.
  const PedidoFicha& p_;
  const bool processar_;
  std::string listas_;
  std::map<std::int32_t, std::vector<Movimento>> movimentos_;
  std::map<std::tuple<std::int32_t, std::int32_t, std::string>, std::int64_t> movtoOrdem_;
  std::map<std::int32_t, std::int32_t> ordemDoItem_;
  std::map<std::int32_t, std::pair<std::int64_t, std::string>> faturaDaOrdem_;
};

}  // namespace

std::vector<LinhaFicha> MontarFicha(const PedidoFicha& p) { return Ficha(p, true).montar(); }

std::size_t LerFontesFicha(const PedidoFicha& p) {
  Ficha f(p, false);
  f.montar();
  return f.linhasLidas_;
}

void TImpressaoFichaMovimentacao2::Executar(persistence::TDataClient& qt, const std::string& cdproduto,
                                            bool bonegativo, bool bogrupo, core::Date dtf, core::Date dti,
                                            const std::string& cdgrupo) {
  db::Dataset& m = qt.m;
  // appendValues below fills the fields by position, so this list and the values must change
  // together.
  estoque::definir(
      m, {FieldDef::of("cdproduto", FieldType::Integer), FieldDef::of("nudocumento", FieldType::Integer),
          FieldDef::text("nmproduto", 100), FieldDef::text("nmunidade", 100), FieldDef::text("tpentsai", 10),
          FieldDef::text("tipo", 100), FieldDef::text("nmpessoa", 100), FieldDef::text("dsobservacao", 255),
          FieldDef::numeric("vlcustomedioanterior", 4), FieldDef::of("dtemissao", FieldType::Date),
          FieldDef::of("qtsaldoanterior", FieldType::Double), FieldDef::of("qtsaldo", FieldType::Double),
          FieldDef::of("qtitem", FieldType::Double), FieldDef::of("qtestoque", FieldType::Double),
          FieldDef::of("qtentrada", FieldType::Double), FieldDef::of("qtsaida", FieldType::Double),
          FieldDef::numeric("vltotal", 4), FieldDef::numeric("vlsaldovalor", 4), FieldDef::numeric("vlcustomedio", 4)});
  // The request takes the first day before the last, while the parameters arrive the other way
  // round. Both are dates, so a swap would compile unnoticed.
  PedidoFicha p{cdproduto, cdgrupo, bonegativo, bogrupo, dti, dtf, false};
  // Two fields hold something other than their names suggest: qtsaldoanterior receives the running
  // quantity after the line, and qtsaldo the value balance as a double.
  for (const LinhaFicha& l : MontarFicha(p))
    m.appendValues({l.cdproduto, static_cast<std::int32_t>(l.nudocumento), l.nmproduto, l.nmunidade, l.tpentsai,
                    l.tipo, l.nmpessoa, l.dsobservacao, l.vlcustomedioanterior, l.dtemissao, l.qtestoque,
                    l.vlsaldovalor.toDouble(), l.qtitem, l.qtestoque, l.qtentrada, l.qtsaida, l.vltotal,
                    l.vlsaldovalor, l.vlcustomedio});
  m.first();
}

}  // namespace orvane::reports
