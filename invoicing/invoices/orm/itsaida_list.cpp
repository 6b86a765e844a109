/*
 * Keeps the items of one outgoing invoice in memory, between their rows in itsaida and the totals
 * of the invoice. The loaders fill the list and LerProdutos attaches products to it. The spreads
 * then write each item's share of an invoice value into the item, and the sums read those same
 * fields back, so a total taken before its spread still shows the old shares. Sums, spreads and
 * questions work in memory, apart from those that look up a product or a rental period. List order
 * matters, because rounding differences go to the end of the list.
 */
#include "invoicing/invoices/orm/itsaida_list.h"

#include <map>
#include <set>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/model/difal.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/reference/orm/cfop.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/dataset.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

using core::Currency;
using namespace persistence;

namespace {
// A default-built Currency is zero; it serves as the neutral value in comparisons and as the
// answer when nothing matches.
const Currency kZeroItsaidaList;
}

// ---------------------------------------------------------------- loading and writing

bool TItsaidaList::Ler(std::int64_t codigo, const std::string& nmcampo) {
  // A column name cannot be a bound parameter, so it is joined into the text after
  // checkSqlIdentifier, while company and code are bound. The order by fixes which item is last
  // and so takes the remainders of the spreads.
  return LerSql("select * from itsaida where cdempresa = :e and " + core::checkSqlIdentifier(nmcampo) +
                    " = :c order by cditsaida",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

// With boselect true, sqlwhere is a complete statement and sqlorderby is ignored; otherwise the
// two are the clauses of a select on itsaida.
bool TItsaidaList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("itsaida", sqlwhere, sqlorderby, true));
}

// Scans the whole lot dataset again for every item, so the lots need no particular order. Returns
// false before touching lots when the items cannot be read.
bool TItsaidaList::Ler(platform::db::Dataset& itens, platform::db::Dataset& lotes) {
  if (!TRecordList::Ler(itens)) return false;
  for (auto& it : items) {
    // Cleared before the test below, so an item keeps no earlier lots even when the lot dataset is
    // closed or empty.
    it->itlotesaida.Clear();
    if (!lotes.active() || lotes.isEmpty()) continue;
    DatasetRow row(lotes);
    std::vector<int> map;
    for (lotes.first(); !lotes.eof(); lotes.next()) {
      if (lotes.field("cditsaida").asInteger() != it->cditsaida) continue;
      auto* l = it->itlotesaida.New();
      // The column positions are the same for the whole dataset, so they are looked up at the
      // item's first lot and reused.
      if (map.empty()) map = l->columnMap(row);
      l->fill(row, map);
    }
  }
  return true;
}

void TItsaidaList::LerProdutos() {
  // One query for every product the items name; each item gets its own copy.
  std::set<std::int32_t> codigos;
  // Code 0 means the item names no product. The set also removes repeats, so a product used by
  // five items is asked for once.
  for (auto& it : items)
    if (it->cdproduto != 0) codigos.insert(it->cdproduto);
  // Every item gets a fresh blank product, replacing any earlier one. An item without a code, or
  // whose product is not found, therefore still has a non-null produto.
  for (auto& it : items) {
    it->produto = std::make_unique<stock::TProduto>();
  }
  if (codigos.empty()) return;
  // A multimap, because several items may share a product and each has to receive the row.
  std::multimap<std::int32_t, TITSaida*> porProduto;
  for (auto& it : items) porProduto.emplace(it->cdproduto, it.get());
  std::vector<std::int32_t> lista(codigos.begin(), codigos.end());
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  // Keeps each IN list to 1000 codes at most, since Firebird limits its length: 2500 codes give
  // three queries, of 1000, 1000 and 500.
  for (std::size_t inicio = 0; inicio < lista.size(); inicio += 1000) {
    std::string in;
    for (std::size_t i = inicio; i < lista.size() && i < inicio + 1000; ++i) {
      if (!in.empty()) in += ",";
      in += core::formatInt(lista[i]);
    }
    platform::db::Statement st(tr, "select * from produto where cdempresa = :e and cdproduto in (" + in + ")");
    st.set("e", session().cdempresa());
    st.execute();
    StatementRow row(st);
    std::vector<int> map;
    while (st.fetch()) {
      const std::int32_t cd = static_cast<std::int32_t>(st.asInt64(st.columnIndex("CDPRODUTO")));
      auto [a, b] = porProduto.equal_range(cd);
      for (auto p = a; p != b; ++p) {
        // Looked up once per query, at its first row; the map starts empty again in the next
        // block.
        if (map.empty()) map = p->second->produto->columnMap(row);
        p->second->produto->fill(row, map);
      }
    }
  }
  tr.commit();
}

int TItsaidaList::indice(std::int32_t acditsaida) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cditsaida == acditsaida) return static_cast<int>(i);
  return -1;
}

// Takes the item out of memory and issues no delete; an unknown code changes nothing.
void TItsaidaList::ExcluirItem(std::int32_t acditsaida) {
  const int i = indice(acditsaida);
  if (i >= 0) items.erase(items.begin() + i);
}

void TItsaidaList::Insert() {
  for (auto& it : items) it->Insert();
}

void TItsaidaList::update() {
  for (auto& it : items) it->Update();
}

// Queues one delete per item in the caller's list; running them is up to the caller.
void TItsaidaList::Excluir(TCmdSQLList& lista, bool boscript) {
  for (auto& it : items) lista.Adicionar(it->Delete(boscript));
}

// The product update is queued only for an item whose produto is already loaded with a nonzero
// code, so load the products before calling with boestoque.
void TItsaidaList::SQLInsert(bool boestoque, TCmdSQLList& lista, bool boscript) {
  for (auto& it : items) {
    lista.Adicionar(it->Insert(boscript));
    if (boestoque && it->produto && it->produto->cdproduto != 0) lista.Adicionar(it->produto->Update(boscript));
  }
}

// ---------------------------------------------------------------- sums

Currency TItsaidaList::soma(Currency TITSaida::*campo) const {
  // The member pointer lets one loop serve all the money sums of the header; an empty list gives
  // zero.
  Currency s;
  for (const auto& it : items) s += (*it).*campo;
  return s;
}

// Tells goods from services by the ISS base, whereas ObterValor("vlproduto") goes by product type,
// so the two can differ for the same items.
Currency TItsaidaList::vlproduto() const {
  Currency s;
  for (const auto& it : items)
    if (it->vlbaseiss.isZero()) s += it->vltotal;
  return s;
}

Currency TItsaidaList::vlicmstotal() const {
  Currency s;
  for (const auto& it : items)
    if (sessionLists().Cfop().boicmsvltotal(it->cdcfop)) s += it->vlicms;
  return s;
}

// Reads the flag that ConfigurarBoGerarFinanceiro sets from the CFOP, so that method has to run
// again after a CFOP changes.
Currency TItsaidaList::NgerarFinanceiro() const {
  Currency s;
  for (const auto& it : items)
    if (!sim(it->bogerafinanceiro)) s += it->vlcontabil;
  return s;
}

double TItsaidaList::psbruto() const {
  double s = 0;
  for (const auto& it : items) s += it->psbruto;
  return s;
}
double TItsaidaList::psliquido() const {
  double s = 0;
  for (const auto& it : items) s += it->psliquido;
  return s;
}
double TItsaidaList::qtitem() const {
  double s = 0;
  for (const auto& it : items) s += it->qtitem;
  return s;
}

// Returns the first matching item's total, not a sum: a product listed twice counts once. No match
// gives zero.
Currency TItsaidaList::VlProdutoEspecifico(std::int32_t acdproduto, std::int32_t acdsaida) const {
  for (const auto& it : items)
    if (it->cdproduto == acdproduto && it->cdsaida == acdsaida) return it->vltotal;
  return kZeroItsaidaList;
}

Currency TItsaidaList::ObterValor(const std::string& nmcampo) {
  if (nmcampo == "vltotal") return soma(&TITSaida::vltotal);
  if (nmcampo == "vfcpufdest") return soma(&TITSaida::vfcpufdest);
  if (nmcampo == "vicmsufdest") return soma(&TITSaida::vicmsufdest);
  if (nmcampo == "vicmsufremet") return soma(&TITSaida::vicmsufremet);
  // Unknown names leave here, before the loop below makes any item look up its product.
  if (nmcampo != "vlproduto" && nmcampo != "vlservico") return kZeroItsaidaList;
  const bool servico = nmcampo == "vlservico";
  Currency s;
  for (auto& it : items)
    if (stock::listasProdutos().tpproduto.boservico(it->Lerproduto().cdtpproduto) == servico) s += it->vltotal;
  return s;
}

// ---------------------------------------------------------------- spreads

void TItsaidaList::DistribuicaoDescontoItem(Currency vlservico, Currency vlproduto, Currency vltotal,
                                            Currency vldesconto) {
  // Shares follow vltotal over goods plus services. With no total or no positive base they stay
  // zero, and the whole discount goes out as the remainder.
  const Currency base = vlproduto + vlservico;
  Currency dado;
  for (std::size_t i = 0; i < items.size(); ++i) {
    TITSaida& it = *items[i];
    Currency parte;
    if (!vltotal.isZero() && base > kZeroItsaidaList)
      parte = arredondarB(moeda(vldesconto.toDouble() / base.toDouble() * it.vltotal.toDouble()));
    // Stops the shares from passing the discount: with base 100, discount 10 and two items of 80,
    // the first gets 8 and the second 2 instead of 8.
    if (dado + parte > vldesconto) parte = vldesconto - dado;
    it.vldesconto = parte;
    if (i + 1 == items.size()) {
      const Currency u = dado + parte;
      // A last item worth nothing passes the remainder to the one before it. With base 300,
      // discount 30 and items of 100, 100 and 0, the shares are 10, 10 and 0, and the missing 10
      // raises the second to 20.
      TITSaida& recebe = it.vltotal.isZero() && items.size() > 1 ? *items[i - 1] : it;
      recebe.vldesconto += vldesconto - u;
    }
    dado += parte;
  }
}

void TItsaidaList::DistribuicaoFreteItem(const std::string& boarredondar, Currency vlfrete, Currency vlproduto) {
  if (items.empty()) return;
  Currency dado;
  for (auto& it : items) {
    // The share follows quantity times unit price. A zero product value gives zero shares here,
    // which avoids the division and leaves the whole freight to the last item.
    it->vlfrete = vlproduto.isZero()
                      ? kZeroItsaidaList
                      : arredondar(moeda(it->qtitem * it->vlunitario / vlproduto.toDouble() * vlfrete.toDouble()),
                                   boarredondar);
    dado += it->vlfrete;
  }
  items.back()->vlfrete += vlfrete - dado;
  // The shares are taken over the product value but given to every item, so
  // with service items they may add up to more than the freight. What the
  // last item cannot give back without going below zero (a negative item
  // freight, refused in the NF-e and lowering its ICMS base) comes off the
  // items before it, from the end.
  Currency falta;
  // With freight 100, product value 100 and items worth 70, 60 and 10, the shares add up to 140
  // and the last becomes -30. It is set to 0, the second drops from 60 to 30 and the first keeps
  // 70, which makes 100 again.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    (*it)->vlfrete -= falta;
    falta = kZeroItsaidaList;
    if ((*it)->vlfrete < kZeroItsaidaList) {
      falta = kZeroItsaidaList - (*it)->vlfrete;
      (*it)->vlfrete = kZeroItsaidaList;
    }
  }
}

// Shared by other expenses and insurance; campo picks the field written. When the base is not
// positive, the last item receives the full value.
void TItsaidaList::distribuirPorValor(Currency TITSaida::*campo, const std::string& boarredondar, Currency valor,
                                      Currency vlservico, Currency vlproduto, Currency vltotal) {
  if (items.empty()) return;
  const Currency base = vlproduto + vlservico;
  Currency dado;
  for (auto& it : items) {
    Currency parte;
    if (!vltotal.isZero() && base > kZeroItsaidaList)
      parte = arredondar(moeda(it->qtitem * it->vlunitario / base.toDouble() * valor.toDouble()), boarredondar);
    (*it).*campo = parte;
    dado += parte;
  }
  (*items.back()).*campo += valor - dado;
}

void TItsaidaList::distribuicaooutdespesaitem(const std::string& boarredondar, Currency vloutdespesa,
                                              Currency vlservico, Currency vlproduto, Currency vltotal) {
  distribuirPorValor(&TITSaida::vloutdespesa, boarredondar, vloutdespesa, vlservico, vlproduto, vltotal);
}

void TItsaidaList::distribuicaoSeguroitem(const std::string& boarredondar, Currency vlseguro, Currency vlservico,
                                          Currency vlproduto, Currency vltotal) {
  distribuirPorValor(&TITSaida::vlseguro, boarredondar, vlseguro, vlservico, vlproduto, vltotal);
}

void TItsaidaList::distribuirPeso(double TITSaida::*campo, double peso) {
  // Weights are split by quantity without rounding: 10 over quantities 1 and 3 gives 2.5 and 7.5.
  // The last item takes what is left instead of its own product, so floating-point error stays out
  // of the total.
  const double total = qtitem();
  // Without quantities there is nothing to weigh the items by.
  if (peso <= 0 || items.empty() || total <= 0) return;
  double dado = 0;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    (*items[i]).*campo = peso / total * items[i]->qtitem;
    dado += (*items[i]).*campo;
  }
  (*items.back()).*campo = peso - dado;
}

void TItsaidaList::DistribuicaoPSBruto(double psbruto) { distribuirPeso(&TITSaida::psbruto, psbruto); }
void TItsaidaList::DistribuicaoPsLiquido(double psliquido) { distribuirPeso(&TITSaida::psliquido, psliquido); }

// ---------------------------------------------------------------- computations and questions

void TItsaidaList::CalcularBaseICMS(const std::string& boicms, const std::string& boicmsoutdespesareembolso,
                                    std::int32_t regime, const std::string& boarredondar) {
  // Run it after the freight spread, because an item's freight enters its ICMS base.
  for (auto& it : items) it->CalcularICMS(boicms, boicmsoutdespesareembolso, regime, boarredondar);
}

// Changes the items in memory without saving; TSaida::ReCalcularCustoReal is the one that also
// updates the rows.
void TItsaidaList::CalcularCustoReal() {
  for (auto& it : items) it->vlcustoreal = it->CalcularVlCustoReal();
}

// Any regime other than 1 returns true with the items untouched.
bool TItsaidaList::ProcessarDifal(std::int32_t regime, std::int32_t acduf, core::Date dtemissao) {
  if (regime != 1) return true;
  std::vector<std::string> notas;
  for (auto& it : items) {
    if (!sessionLists().Cfop().bodifal(it->cdcfop)) continue;
    // A missing rate is noted and the loop goes on, so the user gets all such products in one
    // message.
    if (it->pICMSUFDest == 0) {
      if (notas.empty()) notas.push_back("Não foi preenchido % de ICMS do Destino no(s) produto(s)");
      notas.push_back(it->cddigitado + " - " + it->Lerproduto().nmproduto);
    }
    it->picmsinterpart = fiscal::TDifal::AlPartilhaICMS(dtemissao.dateTime());
    it->calculardifal(acduf);
  }
  // Thrown after the loop, so by then the items have already been given their new values.
  if (!notas.empty()) throw core::ValidationError(core::join(notas, "\r"));
  return true;
}

void TItsaidaList::LimparDifal() {
  for (auto& it : items) it->Limpardifal();
}

void TItsaidaList::atualizarDifal(platform::db::Dataset& itens) const {
  for (const auto& it : items) {
    // Items without a row in the dataset are skipped, and no row is added. locate moves the
    // cursor, so the caller's position is not kept.
    if (!itens.locate("cditsaida", core::Value(it->cditsaida))) continue;
    itens.edit();
    itens.field("vldifal").setCurrency(it->vldifal);
    itens.field("vlbasedifal").setCurrency(it->vlbasedifal);
    itens.field("picmsinterpart").setDouble(it->picmsinterpart);
    itens.field("vfcpufdest").setCurrency(it->vfcpufdest);
    itens.field("vicmsufdest").setCurrency(it->vicmsufdest);
    itens.field("vicmsufremet").setCurrency(it->vicmsufremet);
    itens.post();
  }
}

std::string TItsaidaList::boretorno() const {
  // The visit stops at the first return item not wholly returned: "S" when an
  // earlier one was, "N" when none was; "S" when every one was.
  bool algum = false;
  bool devolvido = false;
  for (const auto& it : items) {
    if (!sessionLists().Cfop().boretorno(it->cdcfop)) continue;
    algum = true;
    // With quantities 10 of 10 returned and then 3 of 5, the answer is "S"; with the two items
    // swapped it is "N".
    if (it->qtitem > it->qtentrada) return devolvido ? "S" : "N";
    devolvido = true;
  }
  return algum ? "S" : "";
}

void TItsaidaList::ConfigurarBoGerarFinanceiro() {
  for (auto& it : items) it->bogerafinanceiro = sessionLists().Cfop().bogerafinanceiro(it->cdcfop);
}

// True for an empty list as well, since no item carries the CFOP.
bool TItsaidaList::CfopCabecalhoInexistenteNosItens(std::int32_t acdcfop) const {
  for (const auto& it : items)
    if (it->cdcfop == acdcfop) return false;
  return true;
}

// An empty list counts as filled in; the invoice's own weight check relies on this answer.
bool TItsaidaList::PesoPreenchido() const {
  for (const auto& it : items)
    if (it->SeAlgumPesoZerado()) return false;
  return true;
}

// Gives the rental of the first item that has a period with a higher code than its own, or 0. Each
// item with a period costs one query until one is found.
std::int32_t TItsaidaList::cdlocacaocomperiodoposterior() const {
  for (const auto& it : items) {
    if (it->cdlocacaoperiodo == 0) continue;
    const std::int64_t n = TGetSQL::getInt(
        "select count(*) from locacaoperiodo where cdempresa = :e and cdlocacaoperiodo > :p and cditlocacao = :i",
        {{"e", it->cdempresa}, {"p", it->cdlocacaoperiodo}, {"i", it->cditlocacao}});
    if (n != 0) return it->cdlocacao;
  }
  return 0;
}

namespace {
// The first `n` characters of a UTF-8 text.
std::string primeiros(const std::string& s, std::size_t n) {
  std::size_t chars = 0, i = 0;
  while (i < s.size() && chars < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the character's length: below 0x80 one byte, 110xxxxx two, 1110xxxx
    // three, otherwise four. Cutting "ção" to two characters keeps four bytes and splits none.
    i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    ++chars;
  }
  return s.substr(0, std::min(i, s.size()));
}
// Pads by characters, not bytes; otherwise each accented letter in a product name would shift the
// columns after it.
std::string coluna(const std::string& s, std::size_t n, bool esquerda) {
  std::string t = primeiros(s, n);
  const std::size_t falta = n - core::utf8Length(t);
  return esquerda ? std::string(falta, ' ') + t : t + std::string(falta, ' ');
}
// A figure padded on the left to its column; one wider than the column keeps
// every digit (a cut "1.234.567," would state another quantity or value).
std::string numero(Currency v, std::size_t n) {
  const std::string t = app::TXStr::getmoeda(arredondarB(v));
  return t.size() >= n ? t : std::string(n - t.size(), ' ') + t;
}
}  // namespace

std::string TItsaidaList::gerarTextoLivre() {
  // The widths 10, 60, 10 and 15 plus three spaces make 98, the length of the dashed line. The
  // total line matches it with 71 spaces, 12 characters of label and 15 of figure.
  std::string out = "Quantidade Descrição do Serviço                                          Vlr Unit.       Vlr Total\r\n";
  Currency total;
  for (auto& it : items) {
    out += numero(moeda(it->qtitem), 10) + " " + coluna(it->Lerproduto().nmproduto, 60, false) + " " +
           numero(moeda(it->vlunitario), 10) + " " + numero(it->vltotal, 15) + "\r\n";
    total += it->vltotal;
  }
  out += std::string(98, '-') + "\r\n";
  out += std::string(71, ' ') + "Valor Total " + numero(total, 15) + "\r\n";
  return out;
}

}  // namespace orvane::invoicing
