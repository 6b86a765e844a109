/*
 * Recomputes invoice commissions for a period in two ways: by commission type, item by item, or by
 * one band percentage per representative. Both first list the invoice codes, then take each
 * invoice in its own transaction: items first, their sum into the header, that sum split over the
 * receivables, and each receivable's part passed to its settlements. The order matters, since each
 * level is computed from the one above it. The band run needs an extra pass beforehand, because a
 * percentage depends on the representative's whole total. Remainders go to the last receivable so
 * that the cents add up.
 */
#include "invoicing/invoices/recalculo/comissao.h"

#include <cmath>
#include <string>

#include "core/arredondamento.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "finance/titles/renegotiations/model/negociacao.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/types/orm/tpsaida.h"
#include "masterdata/representatives/model/representante.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/orm/grupo.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

// To the cent, ties to the even cent, from the amount as money (four
// decimals): 11.50 × 9 % is the tie 1.035 (1.0349999... as a double) and
// gives 1.04.
Currency centavos(double v) { return core::arredondarPar(v); }
// The codes of the session company's invoices issued in the period, in order.
std::vector<std::int32_t> notasDoPeriodo(core::Date inicio, core::Date fim, bool comRepresentante) {
  // The codes are read in full and the read-only transaction ends before the first invoice is
  // written, so the run works on a fixed list. Both dates are included.
  std::vector<std::int32_t> codigos;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, std::string("select cdsaida from saida where cdempresa = :e and dtemissao between :i and :f") +
                           (comRepresentante ? " and cdrepresentante is not null" : "") + " order by cdsaida");
  st.setAll({{"e", session().cdempresa()}, {"i", inicio}, {"f", fim}});
  st.execute();
  while (st.fetch()) codigos.push_back(static_cast<std::int32_t>(sales::inteiroDe(st.value(0))));
  return codigos;
}

// Product and group caches, read on first use.
struct Cadastros {
  // A run creates one of these, so a record is read once per run, however many items use it. A
  // null slot means not read yet.
  std::map<std::int32_t, std::unique_ptr<stock::TProduto>> produtos;
  std::map<std::int32_t, std::unique_ptr<stock::TGrupo>> grupos;
  std::map<std::int32_t, std::unique_ptr<TTpSaida>> tipos;

  stock::TProduto& produto(std::int32_t cd) {
    auto& p = produtos[cd];
    if (!p) {
      p = std::make_unique<stock::TProduto>();
      p->Select(session().cdempresa(), cd);
    }
    // The record sits behind a unique_ptr, so the reference stays good while later lookups add
    // entries to the map.
    return *p;
  }
  stock::TGrupo& grupo(std::int32_t cd) {
    auto& g = grupos[cd];
    if (!g) {
      g = std::make_unique<stock::TGrupo>();
      // Code 0 stands for no group: nothing is read and the blank record is cached, so callers can
      // test its fields without a null check.
      if (cd != 0) g->Select(session().cdempresa(), cd);
    }
    return *g;
  }
  TTpSaida& tipo(std::int32_t cd) {
    auto& t = tipos[cd];
    if (!t) {
      t = std::make_unique<TTpSaida>();
      if (cd != 0) t->Select(session().cdempresa(), cd);
    }
    return *t;
  }
};

// Writes just the four commission columns, leaving the rest of the item row alone. A commission
// type of 0 goes in as null.
void gravarItem(db::Transaction& tr, const TITSaida& it) {
  tr.execute("update itsaida set bocomissao = :b, cdtpcomissao = :t, prcomissao = :p, vlcomissao = :v where "
             "cdempresa = :e and cditsaida = :c",
             {{"b", it.bocomissao},
              {"t", it.cdtpcomissao == 0 ? core::Value() : core::Value(it.cdtpcomissao)},
              {"p", it.prcomissao},
              {"v", it.vlcomissao},
              {"e", it.cdempresa},
              {"c", it.cditsaida}});
}

void zerarItem(TITSaida& it) {
  it.bocomissao = "N";
  it.cdtpcomissao = 0;
  it.prcomissao = 0;
  it.vlcomissao = Currency();
}

// The receivable's commission and representative; its open commission
// follows through the balance service, and the titles of a renegotiation it
// entered take the new commission.
void gravarDuplicata(finance::BalanceService& servico, const finance::TDuplicata& d, core::DateTime agora) {
  // The update runs in the balance service's own transaction, and before the two calls below, so
  // that they work from the new commission and are committed or undone together with it.
  db::Transaction& tr = servico.transacao();
  tr.execute("update duplicata set vlcomissao = :v, cdrepresentante = :r, cdusuarioa = :u, cdcomputadora = :c, "
             "tsalteracao = :t where cdempresa = :e and cdduplicata = :d",
             {{"v", d.vlcomissao},
              {"r", d.cdrepresentante == 0 ? core::Value() : core::Value(d.cdrepresentante)},
              {"u", session().cdusuario()},
              {"c", session().cdcomputador()},
              {"t", agora},
              {"e", d.cdempresa},
              {"d", std::int64_t{d.cdduplicata}}});
  servico.recalcularDuplicata(d.cdduplicata);
  finance::negociacao::RecalcularComissao(servico, d.cdduplicata);
}

// Settlements are changed through the balance service and not by a direct update, unlike items and
// receivables.
void comissaoBaixa(finance::BalanceService& servico, const finance::TBaixa& b, Currency valor) {
  servico.alterarColunasBaixa(b.cdempresa, b.cdbaixa, {{"vlcomissao", valor}});
}

// The receivable's settlements, those from customer advances last.
void lerBaixas(db::Transaction& tr, finance::TbaixaList& lista, const finance::TDuplicata& d) {
  sales::lerLista(tr, lista, "select * from baixa where cdempresa = :e and cdduplicata = :d order by cdbaixa",
                  {{"e", d.cdempresa}, {"d", std::int64_t{d.cdduplicata}}});
}

// Loads the header, the items and the receivables. The ascending receivable order carries meaning:
// callers treat the first one as the possible substitution title and give the last one the
// remainder.
void lerNota(db::Transaction& tr, TSaida& s, std::int32_t cdsaida) {
  const std::int64_t e = session().cdempresa();
  sales::lerRegistro(tr, s, "select * from saida where cdempresa = :e and cdsaida = :s", {{"e", e}, {"s", cdsaida}});
  sales::lerLista(tr, s.itsaida, "select * from itsaida where cdempresa = :e and cdsaida = :s order by cditsaida",
                  {{"e", e}, {"s", cdsaida}});
  sales::lerLista(tr, s.duplicata, "select * from duplicata where cdempresa = :e and cdsaida = :s order by cdduplicata",
                  {{"e", e}, {"s", cdsaida}});
}

}  // namespace

// ---------------------------------------------------------------- plain

bool TRecalcularComissao::Executar(core::Date inicio, core::Date fim) {
  TRecalcularComissao w;
  return w.Calcular(inicio, fim);
}

// Returns true after the last invoice, also when the period has none; errors leave as exceptions,
// which skip the commit of the current invoice.
bool TRecalcularComissao::Calcular(core::Date inicio, core::Date fim) {
  const std::vector<std::int32_t> notas = notasDoPeriodo(inicio, fim, false);
  auto progresso = session().interaction().startProgress("Recalculando comissão", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  Cadastros cad;
  for (std::int32_t cdsaida : notas) {
    db::Transaction tr(session().confire());
    const core::DateTime agora = sales::agoraEm(tr);
    TSaida s;
    lerNota(tr, s, cdsaida);
    progresso->step(0, "Nota Fiscal " + core::formatInt(s.nusaida));
    TTpSaida& tipo = cad.tipo(s.cdtpsaida);

    // The total is a member, so it has to be cleared for each invoice or the previous one's
    // commission would carry over.
    vlcomissao = Currency();
    for (auto& p : s.itsaida) {
      TITSaida& it = *p;
      stock::TProduto& prod = cad.produto(it.cdproduto);
      stock::TGrupo& grupo = cad.grupo(prod.cdgrupo);
      // A product marked "N" earns nothing. Its item is still written, with zeros, to clear a
      // commission stored earlier, and it adds nothing to the total.
      if (prod.bocomissao == "N") {
        zerarItem(it);
        gravarItem(tr, it);
        continue;
      }
      // The product's own commission class wins; the group's is used when the product has 0. The
      // class and the representative together select the commission type.
      const std::int32_t classe = prod.cdtpcomissaoproduto != 0 ? prod.cdtpcomissaoproduto : grupo.cdtpcomissaoproduto;
      it.cdtpcomissao = masterdata::TModelRepresentante::ObterTpComissao(classe, s.cdrepresentante);
      double pr = 0;
      if (it.cdtpcomissao != 0)
        pr = persistence::TGetSQL::getDouble(
            "select prcomissao from tpcomissao where cdempresa = :e and cdtpcomissao = :t",
            {{"e", s.cdempresa}, {"t", it.cdtpcomissao}});
      // Zero counts as not set, so the percentage falls through from commission type to product,
      // group and finally the invoice. With type 0, product 0, group 3 and invoice 5, the item
      // gets 3. A deliberate 0 % at one level therefore cannot stop the search.
      if (pr == 0) pr = prod.prcomissao;
      if (pr == 0) pr = grupo.prcomissao;
      if (pr == 0) pr = s.prcomissao;
      Currency base = it.vltotal;
      // The invoice type decides whether the discount lowers the base: an item of 200.00 with
      // 20.00 off at 5 % gives 9.00 with the flag at "S" and 10.00 otherwise.
      if (tipo.bodescontocomissao == "S") base -= it.vldesconto;
      it.vlcomissao = centavos(base.toDouble() * pr / 100);
      it.prcomissao = pr;
      it.bocomissao = "S";
      gravarItem(tr, it);
      // The total adds amounts already rounded to the cent, so the header equals the sum of its
      // items.
      vlcomissao += it.vlcomissao;
    }
    s.vlcomissao = vlcomissao;
    tr.execute("update saida set vlcomissao = :v where cdempresa = :e and cdsaida = :s",
               {{"v", vlcomissao}, {"e", s.cdempresa}, {"s", s.cdsaida}});

    // Receivables: the substitution title takes none; the others share the
    // commission by their value, the last one taking what is left.
    finance::BalanceService servico(tr);
    vlfora = Currency();
    // What is still to be handed out; each share but the last is subtracted from it.
    Currency resto = vlcomissao;
    const std::size_t n = s.duplicata.items.size();
    for (std::size_t i = 0; i < n; ++i) {
      finance::TDuplicata& d = *s.duplicata.items[i];
      finance::TbaixaList baixas;
      lerBaixas(tr, baixas, d);
      // The substitution title can only be the first receivable, and only when the type asks for
      // it and the invoice has a substitution amount. It and its settlements get zero, and its
      // value goes to vlfora so that the later shares are taken over the rest.
      if (tipo.boduplicataicmsst == "S" && i == 0 && s.vlicmssubtrib > Currency()) {
        d.vlcomissao = Currency();
        d.cdrepresentante = s.cdrepresentante;
        gravarDuplicata(servico, d, agora);
        for (const auto& b : baixas) comissaoBaixa(servico, *b, Currency());
        vlfora += d.vlduplicata;
        continue;
      }
      // Taking the remainder absorbs the rounding: 10.00 over three receivables of 100.00 on a
      // 300.00 invoice gives 3.33, 3.33 and 3.34.
      if (i + 1 == n) {
        d.vlcomissao = resto;
      } else {
        // The divisor leaves the substitution title out: with a 330.00 invoice and a 30.00 title,
        // a receivable of 100.00 weighs 100/300. A zero divisor gives a zero share instead of a
        // division by zero.
        const Currency base = s.vltotal - vlfora;
        const Currency parte =
            base.isZero() ? Currency() : centavos(d.vlduplicata.toDouble() / base.toDouble() * vlcomissao.toDouble());
        resto -= parte;
        d.vlcomissao = parte;
      }
      d.cdrepresentante = s.cdrepresentante;
      gravarDuplicata(servico, d, agora);
      // Settlements: each its own share of the receivable's commission;
      // those from customer advances none.
      for (auto& b : baixas) {
        if (b->cdadntcliente != 0) continue;
        // The settlement gets a copy of the receivable as just changed, so its share is worked out
        // with the new commission and not the stored one.
        b->duplicata().CopiarObjeto(d);
        comissaoBaixa(servico, *b, b->ObterVlComissao());
      }
      for (const auto& b : baixas)
        if (b->cdadntcliente != 0) comissaoBaixa(servico, *b, Currency());
    }
    // Ends this invoice's unit of work: items, header, receivables and settlements become
    // permanent together.
    tr.commit();
  }
  return true;
}

// ---------------------------------------------------------------- bands

TFaixa& TFaixaList::New() {
  // The list owns the entries through pointers, so the returned reference survives later growth of
  // the vector.
  items.push_back(std::make_unique<TFaixa>());
  return *items.back();
}

TFaixa& TFaixaList::AdicionarSeNaoExistir(std::int32_t cdrepresentante) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->cdrepresentante == cdrepresentante) return **it;
  TFaixa& f = New();
  f.cdrepresentante = cdrepresentante;
  return f;
}

// A representative without an accumulator gets zero. The search runs from the end, as in
// AdicionarSeNaoExistir, so both find the same entry.
Currency TFaixaList::prcomissao(std::int32_t cdrepresentante) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->cdrepresentante == cdrepresentante) return (*it)->prcomissao;
  return {};
}

bool TRecalcularComissaoFaixa::Executar(core::Date inicio, core::Date fim) {
  TRecalcularComissaoFaixa w;
  return w.Calcular(inicio, fim);
}

// Works in two passes: the first totals every invoice by representative and fixes the percentages,
// the second applies them. An invoice cannot be written earlier, since a later one may move its
// representative to another band. Only invoices with a representative take part.
bool TRecalcularComissaoFaixa::Calcular(core::Date inicio, core::Date fim) {
  const std::int64_t e = session().cdempresa();
  const std::vector<std::int32_t> notas = notasDoPeriodo(inicio, fim, true);
  // Totals by representative, then each total's band.
  faixas.items.clear();
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    for (std::int32_t cd : notas) {
      TSaida s;
      sales::lerRegistro(tr, s, "select * from saida where cdempresa = :e and cdsaida = :s", {{"e", e}, {"s", cd}});
      // The band is chosen on the total net of IPI, ICMS and ISS: an invoice of 1,000.00 with
      // 50.00 of IPI and 180.00 of ICMS adds 770.00.
      faixas.AdicionarSeNaoExistir(s.cdrepresentante).vltotal += s.vltotal - s.vlipi - s.vlicms - s.vliss;
    }
    std::vector<std::pair<Currency, double>> bandas;
    // The ascending limit order is required: the search below stops at the first limit that
    // reaches the total.
    db::Statement st(tr, "select vltotal, prcomissao from tpcomissaofaixa where cdempresa = :e order by vltotal");
    st.setAll({{"e", e}});
    st.execute();
    while (st.fetch()) {
      const core::Value v = st.value(0);
      const core::Value p = st.value(1);
      // A column that does not hold the expected type, such as a null, counts as zero.
      bandas.emplace_back(std::get_if<Currency>(&v) ? *std::get_if<Currency>(&v) : Currency(),
                          std::get_if<double>(&p) ? *std::get_if<double>(&p) : 0);
    }
    for (auto& f : faixas.items) {
      // Limits are inclusive. With bands 1,000.00 at 2 % and 5,000.00 at 3 %, a total of 1,000.00
      // takes 2 % and 1,000.01 takes 3 %. Above the last limit no band matches and the percentage
      // stays zero.
      f->prcomissao = Currency();
      for (const auto& [limite, pr] : bandas)
        if (limite >= f->vltotal) {
          f->prcomissao = moeda(pr);
          break;
        }
    }
  }

  auto progresso = session().interaction().startProgress("Recalculando comissão por faixa", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  Cadastros cad;
  for (std::int32_t cdsaida : notas) {
    db::Transaction tr(session().confire());
    const core::DateTime agora = sales::agoraEm(tr);
    TSaida s;
    lerNota(tr, s, cdsaida);
    progresso->step(0, "Nota Fiscal " + core::formatInt(s.nusaida));
    // The band percentage replaces the one stored on the invoice and is saved with the header
    // below.
    s.prcomissao = faixas.prcomissao(s.cdrepresentante).toDouble();
    Currency soma;
    for (auto& p : s.itsaida) {
      TITSaida& it = *p;
      if (cad.produto(it.cdproduto).bocomissao == "N") {
        zerarItem(it);
      } else {
        it.bocomissao = "S";
        // Here IPI is added and the discount is taken off whatever the invoice type says: 100.00
        // plus 10.00 of IPI less 5.00 at 2 % gives 2.10. This base differs from the one that chose
        // the band.
        it.vlcomissao = centavos((it.vltotal + it.vlipi - it.vldesconto).toDouble() * s.prcomissao / 100);
        it.prcomissao = s.prcomissao;
      }
      gravarItem(tr, it);
      soma += it.vlcomissao;
    }
    s.vlcomissao = soma;
    tr.execute("update saida set vlcomissao = :v, prcomissao = :p where cdempresa = :e and cdsaida = :s",
               {{"v", soma}, {"p", s.prcomissao}, {"e", s.cdempresa}, {"s", s.cdsaida}});

    finance::BalanceService servico(tr);
    Currency resto = s.vlcomissao;
    const std::size_t n = s.duplicata.items.size();
    for (std::size_t i = 0; i < n; ++i) {
      finance::TDuplicata& d = *s.duplicata.items[i];
      if (i + 1 == n) {
        d.vlcomissao = resto;
      } else {
        // Shares are taken over the full invoice total, as this run sets no substitution title
        // apart.
        const Currency parte = s.vltotal.isZero()
                                   ? Currency()
                                   : centavos(d.vlduplicata.toDouble() / s.vltotal.toDouble() * s.vlcomissao.toDouble());
        resto -= parte;
        d.vlcomissao = parte;
      }
      d.cdrepresentante = s.cdrepresentante;
      gravarDuplicata(servico, d, agora);
      // Settlements: the last of two or more takes what is left of C.
      finance::TbaixaList baixas;
      lerBaixas(tr, baixas, d);
      // Settlements from advances are separated first, so that the last position below means the
      // last one that earns commission.
      std::vector<finance::TBaixa*> proprias;
      for (auto& b : baixas)
        if (b->cdadntcliente == 0) proprias.push_back(b.get());
      Currency restoC = d.vlcomissao;
      for (std::size_t k = 0; k < proprias.size(); ++k) {
        finance::TBaixa& b = *proprias[k];
        // Stays zero when the receivable has no value and the remainder rule does not apply.
        Currency parte;
        // A lone settlement gets only its proportion, as it may be a part payment: 100.00 of a
        // 300.00 receivable with 9.00 of commission earns 3.00. With a second settlement, the
        // first keeps 3.00 and the second takes the remaining 6.00, whatever it paid.
        if (proprias.size() >= 2 && k + 1 == proprias.size()) {
          parte = restoC;
        } else if (!d.vlduplicata.isZero()) {
          // Interest earns no commission: a settlement of 103.00 that includes 3.00 of interest
          // counts as 100.00.
          parte = moeda((b.vlliquido - b.vljuro).toDouble() / d.vlduplicata.toDouble() * d.vlcomissao.toDouble());
          restoC -= parte;
        }
        comissaoBaixa(servico, b, parte);
      }
      for (const auto& b : baixas)
        if (b->cdadntcliente != 0) comissaoBaixa(servico, *b, Currency());
    }
    tr.commit();
  }
  return true;
}

}  // namespace orvane::invoicing
