/*
 * Keeps the items of a quotation: maps them to their table, loads the rows that price them, and
 * works out prices, taxes and totals. Detail rows arrive either as full lists per item or as sums
 * read in one statement, and both end as a SomasDetalhes from which the markup builds a unit price
 * and then the values of the whole item. The tax methods read fields left by one another, so the
 * total comes first, then IPI, ICMS, substitution and the total with IPI. The list spreads
 * freight, surcharge and discount over the items that are not declined, and the last of these
 * takes the rounding difference.
 */
#include "sales/quotations/orm/itorcamento.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "sales/orders/orm/arredondamento.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

using namespace persistence;
using core::Currency;
namespace db = platform::db;

// Built once, on the first call, and shared by every item afterwards. Each entry ties a member to
// its column name, so a field without an entry here has no place in the mapping of the table.
const RecordMeta& TITOrcamento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TITOrcamento::cditorcamento, "cditorcamento", Pk));
    c.push_back(col(&TITOrcamento::cdorcamento, "cdorcamento", FK | AObrigatorio));
    c.push_back(col(&TITOrcamento::cdproduto, "cdproduto", FK));
    c.push_back(col(&TITOrcamento::cdtpicms, "cdtpicms", FK));
    c.push_back(col(&TITOrcamento::cdtpipi, "cdtpipi", FK));
    c.push_back(col(&TITOrcamento::cdtpgradevalor, "cdtpgradevalor", FK));
    c.push_back(col(&TITOrcamento::cdtpitorcamento, "cdtpitorcamento", FK));
    c.push_back(col(&TITOrcamento::cdperiodicidade, "cdperiodicidade", FK));
    c.push_back(col(&TITOrcamento::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TITOrcamento::cddureza, "cddureza", FK));
    c.push_back(col(&TITOrcamento::cdmaterial, "cdmaterial", FK));
    c.push_back(col(&TITOrcamento::cdunidade, "cdunidade", FK));
    c.push_back(col(&TITOrcamento::cdusuariodesconto, "cdusuariodesconto", FK));
    c.push_back(col(&TITOrcamento::cdcomputadordesconto, "cdcomputadordesconto", FK));
    c.push_back(col(&TITOrcamento::cdstitorcamento, "cdstitorcamento", FK | AObrigatorio));
    c.push_back(col(&TITOrcamento::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&TITOrcamento::qtaprovado, "qtaprovado", AObrigatorio));
    c.push_back(col(&TITOrcamento::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&TITOrcamento::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&TITOrcamento::prlucro, "prlucro", AObrigatorio));
    c.push_back(col(&TITOrcamento::cddigitado, "cddigitado"));
    c.push_back(col(&TITOrcamento::alicms, "alicms"));
    c.push_back(col(&TITOrcamento::alicmsred, "alicmsred"));
    c.push_back(col(&TITOrcamento::vlicms, "vlicms"));
    c.push_back(col(&TITOrcamento::alipi, "alipi"));
    c.push_back(col(&TITOrcamento::vlipi, "vlipi"));
    c.push_back(col(&TITOrcamento::dsdesenho, "dsdesenho"));
    c.push_back(col(&TITOrcamento::dsposicaodesenho, "dsposicaodesenho"));
    c.push_back(col(&TITOrcamento::nurevisaodesenho, "nurevisaodesenho"));
    c.push_back(col(&TITOrcamento::nudiasentrega, "nudiasentrega"));
    c.push_back(col(&TITOrcamento::vltotalcipi, "vltotalcipi"));
    c.push_back(col(&TITOrcamento::dtprventrega, "dtprventrega"));
    c.push_back(col(&TITOrcamento::qtlargura1, "qtlargura1"));
    c.push_back(col(&TITOrcamento::qtaltura1, "qtaltura1"));
    c.push_back(col(&TITOrcamento::qtcomprimento1, "qtcomprimento1"));
    c.push_back(col(&TITOrcamento::dsformula, "dsformula"));
    c.push_back(col(&TITOrcamento::almva, "almva"));
    c.push_back(col(&TITOrcamento::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&TITOrcamento::vlfrete, "vlfrete"));
    c.push_back(col(&TITOrcamento::vldesconto, "vldesconto"));
    c.push_back(col(&TITOrcamento::alicmssubtrib, "alicmssubtrib"));
    c.push_back(col(&TITOrcamento::nucotacao, "nucotacao"));
    c.push_back(col(&TITOrcamento::nuitem, "nuitem"));
    c.push_back(col(&TITOrcamento::qtpeca, "qtpeca"));
    c.push_back(col(&TITOrcamento::dsobservacao, "dsobservacao"));
    c.push_back(col(&TITOrcamento::dsdesenhoposicao, "dsdesenhoposicao"));
    c.push_back(col(&TITOrcamento::dsdesenhorevisao, "dsdesenhorevisao"));
    c.push_back(col(&TITOrcamento::alpis, "alpis"));
    c.push_back(col(&TITOrcamento::vlpis, "vlpis"));
    c.push_back(col(&TITOrcamento::alcofins, "alcofins"));
    c.push_back(col(&TITOrcamento::vlcofins, "vlcofins"));
    c.push_back(col(&TITOrcamento::alcsll, "alcsll"));
    c.push_back(col(&TITOrcamento::alcsll2, "alcsll2"));
    c.push_back(col(&TITOrcamento::vlcsll, "vlcsll"));
    c.push_back(col(&TITOrcamento::alirpj, "alirpj"));
    c.push_back(col(&TITOrcamento::alirpj2, "alirpj2"));
    c.push_back(col(&TITOrcamento::vlirpj, "vlirpj"));
    c.push_back(col(&TITOrcamento::vlproducao, "vlproducao"));
    c.push_back(col(&TITOrcamento::vlmaterial, "vlmaterial"));
    c.push_back(col(&TITOrcamento::vlcusto, "vlcusto"));
    c.push_back(col(&TITOrcamento::vlfreteitem, "vlfreteitem"));
    c.push_back(col(&TITOrcamento::vlpreparacao, "vlpreparacao"));
    c.push_back(col(&TITOrcamento::vloperacao, "vloperacao"));
    c.push_back(col(&TITOrcamento::qtoperacao, "qtoperacao"));
    c.push_back(col(&TITOrcamento::qtpreparacao, "qtpreparacao"));
    c.push_back(col(&TITOrcamento::qthora, "qthora"));
    // In the pairs that CalcularMarkup fills, the name ending in `p` holds the value per unit and
    // the name without it holds that value times the multiplier.
    c.push_back(col(&TITOrcamento::vlproducaop, "vlproducaop"));
    c.push_back(col(&TITOrcamento::vlmaterialp, "vlmaterialp"));
    c.push_back(col(&TITOrcamento::vlfreteitemp, "vlfreteitemp"));
    c.push_back(col(&TITOrcamento::vlcustop, "vlcustop"));
    c.push_back(col(&TITOrcamento::vlpreparacaop, "vlpreparacaop"));
    c.push_back(col(&TITOrcamento::vloperacaop, "vloperacaop"));
    c.push_back(col(&TITOrcamento::qtpreparacaop, "qtpreparacaop"));
    c.push_back(col(&TITOrcamento::qtoperacaop, "qtoperacaop"));
    c.push_back(col(&TITOrcamento::qthorap, "qthorap"));
    c.push_back(col(&TITOrcamento::vlpisp, "vlpisp"));
    c.push_back(col(&TITOrcamento::vlcofinsp, "vlcofinsp"));
    c.push_back(col(&TITOrcamento::vlcsllp, "vlcsllp"));
    c.push_back(col(&TITOrcamento::vlcsllp2, "vlcsllp2"));
    c.push_back(col(&TITOrcamento::vlirpjp, "vlirpjp"));
    c.push_back(col(&TITOrcamento::vlirpjp2, "vlirpjp2"));
    c.push_back(col(&TITOrcamento::vlicmsp, "vlicmsp"));
    c.push_back(col(&TITOrcamento::vlipip, "vlipip"));
    c.push_back(col(&TITOrcamento::nuprazoentrega, "nuprazoentrega"));
    c.push_back(col(&TITOrcamento::dtaprovacao, "dtaprovacao"));
    c.push_back(col(&TITOrcamento::vllucro, "vllucro"));
    c.push_back(col(&TITOrcamento::vllucrop, "vllucrop"));
    c.push_back(col(&TITOrcamento::aliss, "aliss"));
    c.push_back(col(&TITOrcamento::vlissp, "vlissp"));
    c.push_back(col(&TITOrcamento::vliss, "vliss"));
    c.push_back(col(&TITOrcamento::vlimpostop, "vlimpostop"));
    c.push_back(col(&TITOrcamento::vlimposto, "vlimposto"));
    c.push_back(col(&TITOrcamento::vlvendaliquidap, "vlvendaliquidap"));
    c.push_back(col(&TITOrcamento::vlvendaliquida, "vlvendaliquida"));
    c.push_back(col(&TITOrcamento::vllucrobrutop, "vllucrobrutop"));
    c.push_back(col(&TITOrcamento::vllucrobruto, "vllucrobruto"));
    c.push_back(col(&TITOrcamento::vldespesa, "vldespesa"));
    c.push_back(col(&TITOrcamento::vldespesap, "vldespesap"));
    c.push_back(col(&TITOrcamento::vldespesaadministrativa, "vldespesaadministrativa"));
    c.push_back(col(&TITOrcamento::vldespesaadministrativap, "vldespesaadministrativap"));
    c.push_back(col(&TITOrcamento::vldespesafretep, "vldespesafretep"));
    c.push_back(col(&TITOrcamento::vldespesafrete, "vldespesafrete"));
    c.push_back(col(&TITOrcamento::vldespesacomercialp, "vldespesacomercialp"));
    c.push_back(col(&TITOrcamento::vldespesacomercial, "vldespesacomercial"));
    c.push_back(col(&TITOrcamento::vldespesaembalagemp, "vldespesaembalagemp"));
    c.push_back(col(&TITOrcamento::vldespesaembalagem, "vldespesaembalagem"));
    c.push_back(col(&TITOrcamento::vldespesasegurop, "vldespesasegurop"));
    c.push_back(col(&TITOrcamento::vldespesaseguro, "vldespesaseguro"));
    c.push_back(col(&TITOrcamento::vllucroircsp, "vllucroircsp"));
    c.push_back(col(&TITOrcamento::vllucroircs, "vllucroircs"));
    c.push_back(col(&TITOrcamento::prdespesaadministrativa, "prdespesaadministrativa"));
    c.push_back(col(&TITOrcamento::prdespesafrete, "prdespesafrete"));
    c.push_back(col(&TITOrcamento::prdespesacomercial, "prdespesacomercial"));
    c.push_back(col(&TITOrcamento::prdespesaembalagem, "prdespesaembalagem"));
    c.push_back(col(&TITOrcamento::prdespesaseguro, "prdespesaseguro"));
    c.push_back(col(&TITOrcamento::vlircsllp, "vlircsllp"));
    c.push_back(col(&TITOrcamento::vlircsll, "vlircsll"));
    c.push_back(col(&TITOrcamento::alsimples, "alsimples"));
    c.push_back(col(&TITOrcamento::vlsimplesp, "vlsimplesp"));
    c.push_back(col(&TITOrcamento::vlsimples, "vlsimples"));
    c.push_back(col(&TITOrcamento::vlrecursop, "vlrecursop"));
    c.push_back(col(&TITOrcamento::vlrecurso, "vlrecurso"));
    c.push_back(col(&TITOrcamento::prdesconto, "prdesconto"));
    c.push_back(col(&TITOrcamento::prdescontomaximo, "prdescontomaximo"));
    c.push_back(col(&TITOrcamento::vltotalsdesconto, "vltotalsdesconto"));
    c.push_back(col(&TITOrcamento::nusequencia, "nusequencia"));
    c.push_back(col(&TITOrcamento::dsproduto, "dsproduto"));
    c.push_back(col(&TITOrcamento::bocertificado, "bocertificado"));
    c.push_back(col(&TITOrcamento::boinftecnica, "boinftecnica"));
    c.push_back(col(&TITOrcamento::vldescontoproducao, "vldescontoproducao"));
    c.push_back(col(&TITOrcamento::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&TITOrcamento::nuperiodicidade, "nuperiodicidade"));
    c.push_back(col(&TITOrcamento::vldescontoitem, "vldescontoitem"));
    c.push_back(col(&TITOrcamento::vlcustokg, "vlcustokg"));
    c.push_back(col(&TITOrcamento::vldescontoimposto, "vldescontoimposto"));
    c.push_back(col(&TITOrcamento::vlimpostoincluso, "vlimpostoincluso"));
    c.push_back(col(&TITOrcamento::vlimpostoexcluso, "vlimpostoexcluso"));
    c.push_back(col(&TITOrcamento::prlucroliquido, "prlucroliquido"));
    c.push_back(col(&TITOrcamento::vllucroliquido, "vllucroliquido"));
    c.push_back(col(&TITOrcamento::prcontribuicao, "prcontribuicao"));
    c.push_back(col(&TITOrcamento::vlcontribuicao, "vlcontribuicao"));
    c.push_back(col(&TITOrcamento::vlkg, "vlkg"));
    c.push_back(col(&TITOrcamento::qtpesop, "qtpesop"));
    c.push_back(col(&TITOrcamento::qtpeso, "qtpeso"));
    c.push_back(col(&TITOrcamento::vlprecoinicial, "vlprecoinicial"));
    c.push_back(col(&TITOrcamento::vlprecofinal, "vlprecofinal"));
    c.push_back(col(&TITOrcamento::nuclassificacaoleilao, "nuclassificacaoleilao"));
    c.push_back(col(&TITOrcamento::tsdesconto, "tsdesconto"));
    c.push_back(col(&TITOrcamento::pracrescimo, "pracrescimo"));
    c.push_back(col(&TITOrcamento::prdescontoaprovado, "prdescontoaprovado"));
    c.push_back(col(&TITOrcamento::boipibcicms, "boipibcicms"));
    c.push_back(col(&TITOrcamento::vlcustototal, "vlcustototal"));
    c.push_back(col(&TITOrcamento::vlcustoproduto, "vlcustoproduto"));
    c.push_back(col(&TITOrcamento::vlunitariokg, "vlunitariokg"));
    c.push_back(col(&TITOrcamento::pfcpst, "pfcpst"));
    c.push_back(col(&TITOrcamento::bonaplicarimpostomarckup, "bonaplicarimpostomarckup"));
    // The columns are owned by unique pointers, so the vector has to be moved. The lambda lets
    // code that knows only the metadata create an item.
    return RecordMeta("itorcamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TITOrcamento>(); });
  }();
  return meta;
}

TITOrcamento::TITOrcamento() = default;
TITOrcamento::~TITOrcamento() = default;
TITOrcamento::TITOrcamento(const TITOrcamento& o) : TRegistroOrvane(o) { CopiarObjeto(o); }
// The product held belongs to the old `cdproduto`, so it is dropped and loaded again on demand.
// Assigning an item to itself changes nothing and keeps the product.
TITOrcamento& TITOrcamento::operator=(const TITOrcamento& o) {
  if (this != &o) {
    TRegistroOrvane::operator=(o);
    CopiarObjeto(o);
    produto_.reset();
  }
  return *this;
}

// Creates an empty product on the first call without reading it; produtoCarregado is the one that
// reads. The item owns the object, so the reference ends when another item is assigned to this
// one.
stock::TProduto& TITOrcamento::produto() {
  if (!produto_) produto_ = std::make_unique<stock::TProduto>();
  return *produto_;
}

// Reads the product only when the one held has another code or has no company yet, so repeated
// calls for a loaded product cost no query and a changed `cdproduto` is noticed at the next call.
stock::TProduto& TITOrcamento::produtoCarregado() {
  stock::TProduto& p = produto();
  if (p.cdproduto != cdproduto || p.cdempresa == 0) p.Select(session().cdempresa(), cdproduto);
  return p;
}

namespace {

// From this many items on, their details are read by a range of their codes
// or through their quotation: the server takes longer to prepare a long IN
// list (about 15 ms for 500 codes) than to read the rows.
constexpr std::size_t kPelaCotacao = 20;

// The condition on the detail rows (alias D) of the items of a group, the same
// for every detail table: for many items, by the range of their codes when few
// others lie in it, otherwise through the quotation when they are all of one;
// for few items by their codes. Rows of items not in the group that the first
// two forms read are left out by the caller.
class OndeDetalhes {
 public:
  // One pass finds the lowest and highest code and whether the items share a quotation:
  // `orcamento` starts as the first item's and falls to 0 at the first that differs. The group
  // must have at least one item, or the IN list would hold no codes; the callers' loops ensure
  // this.
  explicit OndeDetalhes(const std::vector<TITOrcamento*>& grupo) {
    std::int32_t orcamento = grupo.empty() ? 0 : grupo.front()->cdorcamento;
    std::int32_t menor = std::numeric_limits<std::int32_t>::max(), maior = std::numeric_limits<std::int32_t>::min();
    for (TITOrcamento* i : grupo) {
      if (i->cdorcamento != orcamento) orcamento = 0;
      menor = std::min(menor, i->cditorcamento);
      maior = std::max(maior, i->cditorcamento);
    }
    const std::string empresa = std::to_string(session().cdempresa());
    if (grupo.size() >= kPelaCotacao) {
      // Counted in 64 bits, since the distance between two 32-bit codes may not fit in 32. Codes
      // 100 to 150 give 51.
      const std::int64_t faixa = static_cast<std::int64_t>(maior) - menor + 1;
      // The range may hold about twice as many codes as the group, plus 64: up to 104 for 20 items
      // and 2064 for 1000. Beyond that too many foreign rows would be read and thrown away.
      if (faixa <= 2 * static_cast<std::int64_t>(grupo.size()) + 64) {
        params_ = {{"a", menor}, {"b", maior}};
        condicao_ = " WHERE D.CDEMPRESA=" + empresa + " AND D.CDITORCAMENTO BETWEEN :a AND :b";
        return;
      }
      // 0 means the items come from different quotations, which rules out this form.
      if (orcamento != 0) {
        params_ = {{"o", orcamento}, {"a", menor}, {"b", maior}};
        condicao_ = " INNER JOIN ITORCAMENTO I ON I.CDEMPRESA=D.CDEMPRESA AND I.CDITORCAMENTO=D.CDITORCAMENTO WHERE "
                    "I.CDEMPRESA=" + empresa + " AND I.CDORCAMENTO=:o AND I.CDITORCAMENTO BETWEEN :a AND :b";
        return;
      }
    }
    // Also reached by a large group whose codes are scattered over several quotations. The codes
    // are integers written straight into the text, so `params_` stays empty here.
    std::string codigos;
    for (TITOrcamento* i : grupo) codigos += (codigos.empty() ? "" : ",") + std::to_string(i->cditorcamento);
    condicao_ = " WHERE D.CDEMPRESA=" + empresa + " AND D.CDITORCAMENTO IN (" + codigos + ")";
  }
  // " FROM <tabela> D ..." with the condition.
  std::string de(const std::string& tabela) const { return " FROM " + tabela + " D" + condicao_; }
  // Must be bound to every statement built with `de`, as the condition may name `:a`, `:b` and
  // `:o`.
  const db::Params& params() const { return params_; }

 private:
  std::string condicao_;
  db::Params params_;
};

// Reads the rows of one detail table for the items of `grupo` and hands each
// row to its item's list (emptied first).
template <class L>
void distribuir(const std::vector<TITOrcamento*>& grupo, const OndeDetalhes& onde, L TITOrcamento::*lista) {
  std::map<std::int32_t, TITOrcamento*> porCodigo;
  for (TITOrcamento* i : grupo) {
    (i->*lista).Clear();
    // If two items of the group have the same code, the later one receives the rows and the
    // earlier one's list stays empty.
    porCodigo[i->cditorcamento] = i;
  }
  using T = typename std::decay_t<decltype(*std::declval<L&>().items.front())>;
  // The row type is deduced from what the list's elements point to, so the table name comes from
  // that type's own metadata and the caller names only the list.
  L todos;
  // The statement has no ORDER BY, so rows are handed over in the order in which the server
  // returns them.
  todos.LerSql("SELECT D.*" + onde.de(core::upperAscii(T::Meta().table())), onde.params());
  for (auto& r : todos.items) {
    auto it = porCodigo.find(r->cditorcamento);
    if (it != porCodigo.end()) (it->second->*lista).items.push_back(std::move(r));
  }
}

}  // namespace

// Passes plain pointers to its own items; the list stays their owner.
void TitorcamentoList::LerDetalhes() {
  std::vector<TITOrcamento*> todos;
  for (auto& i : items) todos.push_back(i.get());
  LerDetalhes(todos);
}

// Fills only the four lists that price an item. Groups of 1000 bound the length of an IN list:
// 2500 items make groups of 1000, 1000 and 500, with four reads each, instead of four reads per
// item.
void TitorcamentoList::LerDetalhes(const std::vector<TITOrcamento*>& itens) {
  constexpr std::size_t kGrupo = 1000;
  for (std::size_t k = 0; k < itens.size(); k += kGrupo) {
    const std::vector<TITOrcamento*> grupo(itens.begin() + k, itens.begin() + std::min(itens.size(), k + kGrupo));
    const OndeDetalhes onde(grupo);
    distribuir<TitorcamentomaterialList>(grupo, onde, &TITOrcamento::itorcamentomaterial);
    distribuir<TitorcamentocustoList>(grupo, onde, &TITOrcamento::itorcamentocusto);
    distribuir<TitorcamentofreteList>(grupo, onde, &TITOrcamento::itorcamentofrete);
    distribuir<TitorcamentorecursoList>(grupo, onde, &TITOrcamento::itorcamentorecurso);
  }
}

// Gives the sums CalcularMarkup needs without loading any row into the items' lists. It runs in
// the caller's transaction and neither commits nor ends it.
std::map<std::int32_t, SomasDetalhes> TitorcamentoList::LerSomasDetalhes(db::Transaction& tr,
                                                                        const std::vector<TITOrcamento*>& itens) {
  std::map<std::int32_t, SomasDetalhes> somas;
  // Creates a zeroed entry for each item, so one without detail rows is still in the result. The
  // same keys later tell which rows to keep.
  for (TITOrcamento* i : itens) somas[i->cditorcamento];
  // A NULL counts as zero. It is what SUM gives when an item has no value for that column, for
  // example the cost and material sums of an item that has only freight rows.
  auto moedaDe = [](db::Statement& st, int c) {
    const core::Value v = st.value(c);
    const auto* m = std::get_if<Currency>(&v);
    return m ? *m : Currency();
  };
  constexpr std::size_t kGrupo = 1000;
  for (std::size_t k = 0; k < itens.size(); k += kGrupo) {
    const std::vector<TITOrcamento*> grupo(itens.begin() + k, itens.begin() + std::min(itens.size(), k + kGrupo));
    // One statement: the resource rows one by one (their hours, floating
    // point, are summed here in the order the rows come, as their lists sum
    // them), then one row per item with the amounts of the other tables,
    // summed exactly by the server.
    const OndeDetalhes onde(grupo);
    // The first column tells the two kinds of row apart: 0 for a resource row, 1 for an item's
    // sums. The inner union puts cost in A, freight in B and material in M, so cost rows of 10 and
    // 5 and a freight row of 7 come back as one row with 15, 7 and NULL. UNION ALL matters, as a
    // plain UNION would merge two equal rows and lose an amount. The casts give the NULL columns a
    // numeric type.
    const std::string sql =
        "SELECT 0, D.CDITORCAMENTO, D.VLTOTALOPERACAO, D.VLTOTALPREPARACAO, D.QTOPERACAO, D.QTPREPARACAO, "
        "CAST(NULL AS NUMERIC(18,4))" + onde.de("ITORCAMENTORECURSO") +
        " UNION ALL SELECT 1, U.C, SUM(U.A), SUM(U.B), NULL, NULL, SUM(U.M) FROM (SELECT D.CDITORCAMENTO C, D.VLTOTAL A, "
        "CAST(NULL AS NUMERIC(18,4)) B, CAST(NULL AS NUMERIC(18,4)) M" + onde.de("ITORCAMENTOCUSTO") +
        " UNION ALL SELECT D.CDITORCAMENTO, NULL, D.VLTOTAL, NULL" + onde.de("ITORCAMENTOFRETE") +
        " UNION ALL SELECT D.CDITORCAMENTO, NULL, NULL, D.VLFINAL" + onde.de("ITORCAMENTOMATERIAL") + ") U GROUP BY U.C";
    db::Statement st(tr, sql);
    st.setAll(onde.params());
    st.execute();
    while (st.fetch()) {
      auto it = somas.find(static_cast<std::int32_t>(st.asInt64(1)));
      // The range form can bring rows of items that were not asked for.
      if (it == somas.end()) continue;
      SomasDetalhes& s = it->second;
      // Resource rows are added up one at a time.
      if (st.asInt64(0) == 0) {
        s.vltotaloperacao += moedaDe(st, 2);
        s.vltotalpreparacao += moedaDe(st, 3);
        s.qtoperacao += st.isNull(4) ? 0.0 : st.asDouble(4);
        s.qtpreparacao += st.isNull(5) ? 0.0 : st.asDouble(5);
      } else {
        // Assigned rather than added, since the GROUP BY gives one such row per item in a
        // statement.
        s.vlcusto = moedaDe(st, 2);
        s.vlfrete = moedaDe(st, 3);
        s.vlmaterial = moedaDe(st, 6);
      }
    }
    // The statement is done before the next group opens its own in the same transaction.
    st.closeCursor();
  }
  return somas;
}

// Four queries for this one item; for many items the list's LerDetalhes reads them in groups.
// Needed before somasDetalhes, which works from these lists.
void TITOrcamento::LerDetalhes() {
  itorcamentomaterial.LerItem(cditorcamento);
  itorcamentocusto.LerItem(cditorcamento);
  itorcamentofrete.LerItem(cditorcamento);
  itorcamentorecurso.LerItem(cditorcamento);
}

namespace {

// Widens before multiplying, so that an expression is worked out in long double and rounded only
// when it becomes money.
long double L(double v) { return static_cast<long double>(v); }

// The ICMS base less its reduction, the reduction cut at the third decimal.
long double reduzir(long double base, double alicmsred) {
  // A base of 1000 with a reduction of 20 loses 200 and becomes 800.
  if (alicmsred != 0) base -= ld(terceiroDigito(base * L(alicmsred) / 100.0L, false));
  return base;
}

}  // namespace

// Works out the item from quantity and unit price. With 10 pieces at 100, freight 50, discount 50,
// IPI 10 %, ICMS 18 %, an `almva` of 40 and a substitution rate of 18: total 1000, IPI 105 on
// 1050, ICMS 180 on 1000, and substitution (1000 + 105) × 1.4 × 18 % − 180 = 98.46.
void TITOrcamento::Calcular() {
  // Cleared before the test below, so that a declined item ends with zeros and not with the values
  // it had before it was declined.
  vltotal = vlunitariokg = vlipi = vliss = vlicms = vlicmssubtrib = Currency();
  if (declinado()) return;
  vltotal = moeda(L(qtitem) * ld(vlunitario));
  // An item without weight has no price per kilo; the test also avoids dividing by zero.
  vlunitariokg = qtpeso > 0 ? moeda(ld(vltotal) / L(qtpeso)) : Currency();
  vlipi = centavo((ld(vltotal) + ld(vlfrete)) * L(alipi) / 100.0L);
  vliss = centavo(ld(vltotal) * L(aliss) / 100.0L);
  // The ICMS base takes freight in and the discount out. IPI stays out of it here and enters only
  // the substitution base.
  const long double b = reduzir(ld(vltotal) + ld(vlfrete) - ld(vldesconto), alicmsred);
  vlicms = centavo(b * L(alicms) / 100.0L);
  // Without an added-value margin there is no substitution, and the zero set at the start stands.
  if (almva > 0)
    vlicmssubtrib =
        centavo((b + ld(vlipi)) * (1.0L + L(almva) / 100.0L) * L(alicmssubtrib) / 100.0L - ld(vlicms));
}

namespace {

// Reads `vltotal`, `vlfrete`, `vldesconto` and, when `boipibcicms` is "S", `vlipi`, so these must
// be current before ICMS or substitution is calculated. The reduction then applies to the IPI
// included as well.
long double baseIcms(const TITOrcamento& i) {
  long double b = ld(i.vltotal) + ld(i.vlfrete) - ld(i.vldesconto);
  if (i.boipibcicms == "S") b += ld(i.vlipi);
  return reduzir(b, i.alicmsred);
}

}  // namespace

// Zero for a declined item and under Simples Nacional.
void TITOrcamento::CalcularICMS(bool simplesNacional) {
  vlicms = Currency();
  if (!declinado() && !simplesNacional) vlicms = centavo(baseIcms(*this) * L(alicms) / 100.0L);
}

// Tax on the base raised by the margin, less the item's own ICMS. A base of 1000 with `almva` 40,
// a substitution rate of 18 and ICMS of 12 gives 1400 × 18 % − 120 = 132.
void TITOrcamento::CalcularICMSSubTrib(bool simplesNacional) {
  vlicmssubtrib = Currency();
  if (almva == 0) return;
  const long double bi = baseIcms(*this);
  // Taken again from the rate and not from `vlicms`, which CalcularICMS leaves at zero under
  // Simples Nacional.
  long double proprio = ld(centavo(bi * L(alicms) / 100.0L));
  // An item under Simples Nacional with no ICMS rate deducts the substitution rate on the plain
  // base instead: in the example above, 252 − 180 = 72.
  if (simplesNacional && alicms == 0) proprio = bi * L(alicmssubtrib) / 100.0L;
  const long double s = ld(terceiroDigito(bi * (1.0L + L(almva) / 100.0L), false));
  vlicmssubtrib = terceiroDigito(s * L(alicmssubtrib) / 100.0L - proprio, false);
}

// Freight is part of the IPI base, and the discount is not taken off it.
void TITOrcamento::CalcularIPI(bool simplesNacional) {
  vlipi = Currency();
  if (!declinado() && !simplesNacional) vlipi = centavo((ld(vltotal) + ld(vlfrete)) * L(alipi) / 100.0L);
}

// Run it last: it only adds up what the other methods and the apportionments left in the fields.
// CalcularMarkup writes `vltotalcipi` too, from the total and the IPI rate alone, so the later of
// the two calls decides the value.
void TITOrcamento::CalcularTotalCIPI(bool simplesNacional) {
  vltotalcipi = Currency();
  if (!declinado() && !simplesNacional)
    vltotalcipi = vltotal + vlipi + vlfrete - vldesconto + vlicmssubtrib + vlacrescimo;
}

// Gathers the separate arguments into the options and adds the one setting that comes from the
// company's record.
void TITOrcamento::CalcularMarkup(bool boservico, bool bocalculo, bool bocaldeiraria, std::int32_t cdtpregime,
                                  const std::string& cdtpregimetributario, const std::string& anmsender,
                                  const std::string& boircsnabaterlucro) {
  MarkupOpcoes o;
  o.boservico = boservico;
  o.bocalculo = bocalculo;
  o.bocaldeiraria = bocaldeiraria;
  o.cdtpregime = cdtpregime;
  o.cdtpregimetributario = cdtpregimetributario;
  o.anmsender = anmsender;
  o.boircsnabaterlucro = boircsnabaterlucro;
  // Read only when the calculation will take place, which spares a query for a call that does
  // nothing.
  if (bocalculo)
    o.bobasesemicms = TGetSQL::getStr("select bobasesemicms from empresa where cdempresa=:e",
                                         {{"e", session().cdempresa()}}) == "S";
  CalcularMarkup(o);
}

// Sums the lists held in memory, so they must have been loaded. It fills the same fields as
// LerSomasDetalhes, and material counts by its final value in both.
SomasDetalhes TITOrcamento::somasDetalhes() const {
  SomasDetalhes d;
  d.vltotaloperacao = itorcamentorecurso.vltotaloperacao();
  d.vltotalpreparacao = itorcamentorecurso.vltotalpreparacao();
  d.qtoperacao = itorcamentorecurso.qtoperacao();
  d.qtpreparacao = itorcamentorecurso.qtpreparacao();
  d.vlcusto = itorcamentocusto.VlTotal();
  d.vlfrete = itorcamentofrete.VlTotal();
  d.vlmaterial = itorcamentomaterial.vlfinal();
  return d;
}

// Leaves before adding up the lists when there is nothing to calculate.
void TITOrcamento::CalcularMarkup(const MarkupOpcoes& o) {
  if (!o.bocalculo) return;
  CalcularMarkup(o, somasDetalhes());
}

// The calculation itself, in numbered steps that depend on their order: percentages, factor, cost,
// price, taxes, profit, then the values of the whole item. It also rewrites some of the item's own
// rates to suit the regime, so the item changes even where only a price was wanted. Without
// `bocalculo` nothing is touched.
void TITOrcamento::CalcularMarkup(const MarkupOpcoes& o, const SomasDetalhes& detalhes) {
  if (!o.bocalculo) return;
  const long double m = L(multiplicador(o.bocaldeiraria));
  const bool simples = o.cdtpregime == 1 || o.cdtpregime == 2;
  // The rate that amounts to the same as reducing the base: 18 with a reduction of 20 gives 14.4.
  // It reads the fields when called, so it gives 0 once step 1 has cleared `alicms`.
  auto icmsReduzido = [this] { return alicmsred == 0 ? L(alicms) : L(alicms) * (1.0L - L(alicmsred) / 100.0L); };

  // 1. The tax percentage.
  long double t = 0;
  if (simples) {
    // Only a company with code "1" keeps the ICMS rates under Simples; for the others they are
    // cleared before icmsReduzido reads them.
    if (o.cdtpregimetributario != "1") {
      alicms = 0;
      vlicms = Currency();
      alicmsred = 0;
    }
    // The single `alsimples` rate stands in for these taxes, so their rates must not count in the
    // percentage as well.
    alipi = 0;
    vlipi = vlipip = Currency();
    alpis = alcofins = alirpj = alcsll = 0;
    vlpis = vlcofins = vlirpj = vlcsll = Currency();
    // Profit goes in with the taxes, so `prlucro` is a share of the sale price and not of the
    // cost.
    const long double x = L(alsimples) + L(prlucro);
    if (o.boservico) {
      t = x + L(aliss);
    } else {
      aliss = 0;
      t = x + icmsReduzido();
    }
  } else {
    // Outside Simples the single rate is cleared and each tax counts by its own rate.
    alsimples = 0;
    vlsimples = Currency();
    long double x = L(alpis) + L(alcofins) + L(alcsll) + L(alirpj) + L(prlucro);
    // A service pays ISS and no ICMS or IPI; goods are the reverse. The rate that does not apply
    // is cleared so that later steps find zero.
    if (o.boservico) {
      alicms = 0;
      alipi = 0;
      t = x + L(aliss);
    } else {
      aliss = 0;
      // ICMS counts only with `cdtpicms` 2, and IPI only with `cdtpipi` 1. Steps 9 and 11 test the
      // same codes; change them together, or the price would cover taxes other than those deducted
      // from it.
      if (cdtpicms == 2) x += icmsReduzido();
      t = x + (cdtpipi == 1 ? L(alipi) : 0.0L);
    }
  }

  // 2. The markup factor; a sum of 100 would divide by zero and is refused as above 100.
  const long double p = t + L(prdespesaadministrativa) + L(prdespesafrete) + L(prdespesacomercial) +
                        L(prdespesaembalagem) + L(prdespesaseguro);
  // Step 1 has already written its rates when this throws, while prices and totals still hold
  // their earlier values.
  if (p >= 100.0L)
    throw core::ValidationError(
        "Porcentagem do markup não pode ser maior do que 100.\rFavor revisar as porcentagens do item do orçamento.");
  // Dividing by what is left of 100 makes each percentage a share of the price. With `p` at 20 the
  // factor is 1.25: a cost of 80 sells for 100, and the 20 added are 20 % of 100.
  const long double f = 100.0L / (100.0L - p);

  // 3. The discount typed on the production or per unit.
  if (o.anmsender == "vldescontoproducao") vldescontoitem = moeda(ld(vldescontoproducao) / m);
  else if (o.anmsender == "vldescontoitem") vldescontoproducao = moeda(ld(vldescontoitem) * m);

  // 4. Resources.
  vloperacaop = detalhes.vltotaloperacao;
  vlpreparacaop = detalhes.vltotalpreparacao;
  vlrecursop = vloperacaop + vlpreparacaop;
  qtoperacaop = detalhes.qtoperacao;
  qtpreparacaop = detalhes.qtpreparacao;
  qthorap = qtoperacaop + qtpreparacaop;
  // From the sums per unit to the whole item. Each part is converted to money on its own and
  // `vlrecurso` adds the converted parts, so the three values shown agree.
  vloperacao = moeda(ld(vloperacaop) * m);
  vlpreparacao = moeda(ld(vlpreparacaop) * m);
  vlrecurso = vloperacao + vlpreparacao;
  qtoperacao = qtoperacaop * static_cast<double>(m);
  qtpreparacao = qtpreparacaop * static_cast<double>(m);
  qthora = qtoperacao + qtpreparacao;

  // 5. Other costs, freight costs, materials.
  vlcustop = detalhes.vlcusto;
  vlcusto = moeda(m * ld(vlcustop));
  vlfreteitemp = detalhes.vlfrete;
  vlfreteitem = moeda(m * ld(vlfreteitemp));
  vlmaterialp = detalhes.vlmaterial;
  vlmaterial = moeda(m * ld(vlmaterialp));

  // 6. Production cost.
  vlproducaop = vlcustop + vlfreteitemp + vloperacaop + vlpreparacaop + vlmaterialp;
  // Multiplied from the cost per unit and not added from the parts above, so it is rounded once.
  vlproducao = moeda(m * ld(vlproducaop));

  // 7. The unit sale price.
  const Currency u = moeda(ld(vlproducaop) * f - ld(vldescontoitem));
  // The taxes below start from this value, already converted to money. The discount comes off
  // after the factor is applied, so it lowers the price by its exact amount: a cost of 80, a
  // factor of 1.25 and a discount of 5 give 95.
  const long double U = ld(u);
  auto pct = [U](double al) { return moeda(U * L(al) / 100.0L); };

  // 8, 9. Taxes per unit.
  vlissp = pct(aliss);
  // Reduces the base in the same way as `reduzir`, but on the unit price alone, without freight or
  // discount.
  auto icmsPorUnidade = [&] {
    long double base = U;
    if (alicmsred != 0) base -= ld(terceiroDigito(U * L(alicmsred) / 100.0L, false));
    return moeda(base * L(alicms) / 100.0L);
  };
  if (simples) {
    vlsimplesp = pct(alsimples);
    // Without the company's code "1" the item has no ICMS rate, so no ICMS per unit either.
    vlicmsp = o.cdtpregimetributario == "1" ? icmsPorUnidade() : Currency();
  } else {
    vlsimplesp = Currency();
    if (cdtpicms == 2) vlicmsp = icmsPorUnidade();
    // IPI outside the price is cleared per unit and for the item; step 15 then carries the zero
    // on.
    if (cdtpipi == 1) {
      vlipip = pct(alipi);
    } else {
      vlipip = Currency();
      vlipi = Currency();
    }
    // The PIS and COFINS base may leave ICMS out, which is why `vlicmsp` is worked out first. On a
    // price of 100 with ICMS of 18, a PIS rate of 1.65 gives 1.353 instead of 1.65.
    if (o.bobasesemicms) {
      vlpisp = moeda((U - ld(vlicmsp)) * L(alpis) / 100.0L);
      vlcofinsp = moeda((U - ld(vlicmsp)) * L(alcofins) / 100.0L);
    } else {
      vlpisp = pct(alpis);
      vlcofinsp = pct(alcofins);
    }
  }

  // 10, 11. Taxes in the price.
  vlimpostop = vlpisp + vlcofinsp + vlissp + vlsimplesp;
  // The same codes as in step 1 decide whether ICMS and IPI are part of the price.
  if (cdtpicms == 2) vlimpostop += vlicmsp;
  if (cdtpipi == 1) vlimpostop += vlipip;
  vlcsllp = pct(alcsll);
  vlcsllp2 = pct(alcsll2);
  vlirpjp = pct(alirpj);
  vlirpjp2 = pct(alirpj2);
  // CSLL and IRPJ count as taxes on the price only in regimes 3 and 4. With `boircsnabaterlucro`
  // "S" they stay out, because step 14 takes them off the profit in regime 4 and they would
  // otherwise be deducted twice.
  if ((o.cdtpregime == 3 || o.cdtpregime == 4) && o.boircsnabaterlucro != "S") vlimpostop += vlcsllp + vlirpjp;

  // 12. Price, net sale and gross profit per unit.
  vlunitario = centavo(U);
  // Starts from the unit price in cents, while the taxes came from the price before that rounding,
  // so the difference ends up in the profit.
  vlvendaliquidap = vlunitario - vlimpostop;
  // A price of 100 with taxes of 10 and a cost of 80 leaves a gross profit of 10.
  vllucrobrutop = vlvendaliquidap - vlproducaop;

  // 13. Expenses per unit.
  auto despesa = [this](double pr) { return moeda(ld(vlunitario) * L(pr) / 100.0L); };
  // The expenses are percentages of the sale price, as the factor in step 2 assumed.
  vldespesaadministrativap = despesa(prdespesaadministrativa);
  vldespesafretep = despesa(prdespesafrete);
  vldespesacomercialp = despesa(prdespesacomercial);
  vldespesaembalagemp = despesa(prdespesaembalagem);
  vldespesasegurop = despesa(prdespesaseguro);
  vldespesap =
      vldespesaadministrativap + vldespesafretep + vldespesacomercialp + vldespesaembalagemp + vldespesasegurop;
  vllucroircsp = vllucrobrutop - vldespesap;
  // The profit stands at this value unless step 14 deducts IRPJ and CSLL.
  vllucrop = vllucroircsp;

  // 14. IRPJ and CSLL on profit.
  if (o.cdtpregime == 4) {
    vlircsllp = vlirpjp + vlcsllp;
    if (o.boircsnabaterlucro == "S") {
      // Replaces the values step 11 took from the price with ones taken from the profit. A profit
      // of 10 with rates of 9 and 15 pays 0.90 and 1.50, which leaves 7.60.
      vlcsllp2 = moeda(ld(vllucroircsp) * L(alcsll2) / 100.0L);
      vlirpjp2 = moeda(ld(vllucroircsp) * L(alirpj2) / 100.0L);
      vlircsllp = vlirpjp2 + vlcsllp2;
      vllucrop = vllucroircsp - vlircsllp;
    }
  }

  // 15. Values of the whole item.
  auto total = [m](Currency porUnidade) { return moeda(ld(porUnidade) * m); };
  // Relies on the per-unit values being final, so this block has to follow step 14, which can
  // still change `vllucrop`.
  vlimposto = total(vlimpostop);
  vlicms = total(vlicmsp);
  vlipi = total(vlipip);
  vliss = total(vlissp);
  vlsimples = total(vlsimplesp);
  vlirpj = total(vlirpjp);
  vlcsll = total(vlcsllp);
  vlpis = total(vlpisp);
  vlcofins = total(vlcofinsp);
  vlvendaliquida = total(vlvendaliquidap);
  vllucrobruto = total(vllucrobrutop);
  vldespesa = total(vldespesap);
  vldespesaadministrativa = total(vldespesaadministrativap);
  vldespesafrete = total(vldespesafretep);
  vldespesacomercial = total(vldespesacomercialp);
  vldespesaembalagem = total(vldespesaembalagemp);
  vldespesaseguro = total(vldespesasegurop);
  vllucro = total(vllucrop);

  // 16, 17. The item's total.
  vltotal = centavo(m * ld(vlunitario));
  // Here the price so far belongs to the multiplier's unit; dividing the total by the quantity
  // gives the price of a piece, so 1000 for 4 pieces is 250 each. Steps 12 and 13 have already
  // used the earlier price. A quantity of zero leaves it as it is.
  if (o.bocaldeiraria && qtitem != 0) vlunitario = centavo(ld(vltotal) / L(qtitem));
  vltotalcipi = moeda(ld(vltotal) * L(alipi) / 100.0L + ld(vltotal));
}

// ------------------------------------------------------------------ the list

namespace {

// Held inside a function so that it exists before its first use, whatever the order in which the
// program's globals are set up.
AprovadorDescontoOrcamento& aprovador() {
  static AprovadorDescontoOrcamento a;
  return a;
}

}  // namespace

// One approver serves the whole program, and setting another replaces it. RatearPRDesconto skips
// the question when none is set.
void setAprovadorDescontoOrcamento(AprovadorDescontoOrcamento a) { aprovador() = std::move(a); }

// The order matters beyond display: ultimoAtivo goes by it, and so it settles which item takes the
// rounding difference of an apportionment.
bool TitorcamentoList::Ler(std::int32_t cdorcamento) {
  // Put in code order here: the server would sort the wide rows whole.
  const bool lidos = LerSql(stock::lista::sqlCampo("itorcamento", "cdorcamento", ""), {{"CODIGO", cdorcamento}});
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->cditorcamento < b->cditorcamento; });
  return lidos;
}

// Takes the item out of the list only; its row in the database stays. False when the code is not
// in the list.
bool TitorcamentoList::excluir(std::int32_t cditorcamento) {
  const int i = indice(cditorcamento);
  if (i < 0) return false;
  Remover(i);
  return true;
}

// The row is deleted first, since after Remover the index no longer stands for this item.
bool TitorcamentoList::excluirBanco(std::int32_t cditorcamento) {
  const int i = indice(cditorcamento);
  if (i < 0) return false;
  items[i]->Delete();
  Remover(i);
  return true;
}

void TitorcamentoList::update() {
  for (auto& i : items) i->Update();
}

// The result is true for an empty list too.
bool TitorcamentoList::InserirDireto() {
  for (auto& i : items) i->Insert();
  return true;
}

// Refreshes the item that has the code of the dataset's current row, or loads the row into a new
// item when the list has none with that code.
void TitorcamentoList::AtualizarItem(platform::db::Dataset& ds) {
  const int i = indice(static_cast<std::int32_t>(ds.field("cditorcamento").asInt64()));
  TITOrcamento* item = i >= 0 ? items[static_cast<std::size_t>(i)].get() : New();
  item->Select(ds);
}

// Looks at the product code alone, so a declined item counts as well.
bool TitorcamentoList::ExisteProduto(std::int32_t cdproduto) const {
  return indiceDe(&TITOrcamento::cdproduto, cdproduto) >= 0;
}

namespace {

// Every money total of the list goes through here, which keeps declined items out of all of them.
// An empty list gives zero.
template <class F>
Currency somaMoeda(const TitorcamentoList& l, F f) {
  Currency s;
  for (const auto& i : l.items)
    if (!i->declinado()) s += f(*i);
  return s;
}

}  // namespace

double TitorcamentoList::qtitem() const {
  double s = 0;
  for (const auto& i : items)
    if (!i->declinado()) s += i->qtitem;
  return s;
}
double TitorcamentoList::QtAprovado() const {
  double s = 0;
  for (const auto& i : items)
    if (!i->declinado()) s += i->qtaprovado;
  return s;
}
// The counterpart of qtitem(): it adds only the declined items, so the two together make the full
// quantity quoted.
double TitorcamentoList::QtCancelada() const {
  double s = 0;
  for (const auto& i : items)
    if (i->declinado()) s += i->qtitem;
  return s;
}
Currency TitorcamentoList::vlacrescimo() const { return somaMoeda(*this, [](const TITOrcamento& i) { return i.vlacrescimo; }); }
Currency TitorcamentoList::vldesconto() const { return somaMoeda(*this, [](const TITOrcamento& i) { return i.vldesconto; }); }
Currency TitorcamentoList::vlfrete() const { return somaMoeda(*this, [](const TITOrcamento& i) { return i.vlfrete; }); }
Currency TitorcamentoList::vlicmssubtrib() const {
  return somaMoeda(*this, [](const TITOrcamento& i) { return i.vlicmssubtrib; });
}
Currency TitorcamentoList::vlicms() const { return somaMoeda(*this, [](const TITOrcamento& i) { return i.vlicms; }); }
Currency TitorcamentoList::vlipi() const { return somaMoeda(*this, [](const TITOrcamento& i) { return i.vlipi; }); }
Currency TitorcamentoList::vltotal() const { return somaMoeda(*this, [](const TITOrcamento& i) { return i.vltotal; }); }
Currency TitorcamentoList::vltotalcipi() const {
  return somaMoeda(*this, [](const TITOrcamento& i) { return i.vltotalcipi; });
}

// For the whole list call this before the ICMS and substitution methods, whose base may include
// IPI, and CalcularTotalCIPI after them.
void TitorcamentoList::CalcularIPI(bool s) {
  for (auto& i : items) i->CalcularIPI(s);
}
void TitorcamentoList::CalcularICMS(bool s) {
  for (auto& i : items) i->CalcularICMS(s);
}
void TitorcamentoList::calcularicmssubtrib(bool s) {
  for (auto& i : items) i->CalcularICMSSubTrib(s);
}
void TitorcamentoList::CalcularTotalCIPI(bool s) {
  for (auto& i : items) i->CalcularTotalCIPI(s);
}

// The last in the list's present order, or null when the list is empty or wholly declined. The
// apportionments give it what rounding left over.
TITOrcamento* TitorcamentoList::ultimoAtivo() {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (!(*it)->declinado()) return it->get();
  return nullptr;
}

// Shares the freight by each item's part of `vltotal`, which should be the total of the items not
// declined. Freight of 10 over three items of 100 gives 3.333 each, 9.999 together, and the last
// becomes 3.334. Previous freight is cleared first, on declined items too.
void TitorcamentoList::RatearFrete(Currency vlfrete, Currency vltotal) {
  for (auto& i : items) i->vlfrete = Currency();
  Currency soma;
  for (auto& i : items) {
    if (i->declinado()) continue;
    if (!vltotal.isZero())
      i->vlfrete = terceiroDigito(static_cast<long double>(i->qtitem) * ld(i->vlunitario) / ld(vltotal) * ld(vlfrete),
                                  false);
    soma += i->vlfrete;
  }
  // With a total of zero no share was given, so the last active item takes the whole freight. With
  // no active item the freight goes nowhere.
  if (TITOrcamento* u = ultimoAtivo()) u->vlfrete += vlfrete - soma;
}

// Shares the surcharge by the list's own total, so `vltotal` of the items must be current. With
// `boitemacrescimo` "S" the items keep the surcharge they have. 10 over three equal items gives
// 3.33 each, and the last becomes 3.34.
void TitorcamentoList::RatearAcrescimo(Currency vlacrescimo, const std::string& boitemacrescimo) {
  const Currency a = vltotal();
  if (boitemacrescimo == "S" || a.isZero()) return;
  Currency soma;
  for (auto& i : items) {
    if (i->declinado()) continue;
    i->vlacrescimo = centavo(static_cast<long double>(i->qtitem) * ld(i->vlunitario) / ld(a) * ld(vlacrescimo));
    soma += i->vlacrescimo;
  }
  if (TITOrcamento* u = ultimoAtivo()) u->vlacrescimo += vlacrescimo - soma;
}

// Gives the items the same percentage and then corrects the last one so that the sum is
// `vldesconto`. Substitution must already be calculated, as it is part of the base. ICMS deducts
// the discount from its own base, so figures worked out before this call do not reflect the new
// one.
void TitorcamentoList::RatearPRDesconto(Currency vldesconto, double prdesconto, const std::string& bodescontoitem) {
  if (bodescontoitem == "S" || items.empty()) return;
  std::vector<TITOrcamento*> aprovados;
  AprovacaoDesconto aprovacao;
  bool perguntado = false;
  for (auto& ip : items) {
    TITOrcamento& i = *ip;
    // Clears what an earlier discount left on items that get none now.
    if (i.declinado() || prdesconto == 0 || i.vltotal.isZero()) {
      i.vldesconto = Currency();
      i.prdesconto = 0;
      continue;
    }
    i.prdesconto = prdesconto;
    i.vldesconto = centavo((ld(i.vltotal) + ld(i.vlicmssubtrib)) * static_cast<long double>(prdesconto) / 100.0L);
    // Approval is needed when the item has a limit, the percentage passes it, and no equal or
    // higher percentage was approved before. With a limit of 5, a discount of 8 asks for approval,
    // but not if 10 was already approved.
    const bool precisa = i.prdescontomaximo > 0 && i.prdesconto > i.prdescontomaximo && i.prdesconto > i.prdescontoaprovado;
    if (!precisa) continue;
    // The question is put once, for the first item that needs it, and the answer holds for the
    // rest of the list.
    if (!perguntado) {
      perguntado = true;
      if (aprovador()) aprovacao = aprovador()(i, prdesconto);
    }
    if (!aprovacao.aprovado) {
      // The approver's own reason, if it gave one, takes the place of the general message.
      if (!aprovacao.recusa.empty()) throw core::ValidationError(aprovacao.recusa);
      throw core::ValidationError(
          "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (" +
          app::TXStr::FormatarDecimal(moeda(static_cast<long double>(i.prdescontomaximo)), 0, "") + " %).");
    }
    aprovados.push_back(&i);
  }
  // The approval is recorded only after the whole list has passed, so a refusal leaves no item
  // marked as approved. One reading of the server's clock gives them all the same time.
  if (!aprovados.empty()) {
    const core::DateTime agora = session().serverTimestamp();
    for (TITOrcamento* i : aprovados) {
      i->cdusuariodesconto = aprovacao.cdusuario;
      i->cdcomputadordesconto = session().cdcomputador();
      i->tsdesconto = agora;
      // Lets a later run with the same or a smaller percentage pass without asking again.
      i->prdescontoaprovado = i->prdesconto;
    }
  }
  // `this->` is needed because the parameter hides the method of the same name.
  const Currency soma = this->vldesconto();
  // An amount was asked for but no item received any, for example when the percentage is zero.
  if (soma < vldesconto && soma.isZero()) throw core::ValidationError("Não foi possível ratear o desconto.");
  TITOrcamento* ultimo = ultimoAtivo();
  if (!ultimo) return;
  // Items of 33.33, 33.33 and 33.34 at 10 % get 3.33 each, 9.99 together; for a discount of 10.00
  // the last one goes to 3.34.
  if (soma < vldesconto) ultimo->vldesconto += vldesconto - soma;
  if (soma > vldesconto) ultimo->vldesconto -= soma - vldesconto;
}

// True when one item is approved in part, such as 4 of 10, or when some items are approved in full
// and others not at all. Declined items do not count.
bool TitorcamentoList::StatusParcial() const {
  bool cheio = false, vazio = false;
  for (const auto& i : items) {
    if (i->declinado()) continue;
    if (i->qtaprovado > 0 && i->qtaprovado < i->qtitem) return true;
    if (i->qtaprovado >= i->qtitem) cheio = true;
    if (i->qtaprovado == 0) vazio = true;
  }
  return cheio && vazio;
}

// True also for a list that is empty or wholly declined, since no item is left waiting.
bool TitorcamentoList::todosatendido() const {
  for (const auto& i : items)
    if (!i->declinado() && i->qtaprovado < i->qtitem) return false;
  return true;
}

// An empty list counts as wholly declined; a caller for whom that matters has to test for it.
bool TitorcamentoList::todosDeclinado() const {
  for (const auto& i : items)
    if (!i->declinado()) return false;
  return true;
}

// Throws when an order was made from any of the items, naming all such orders at once. Each item
// has its own short read-only transaction.
void TitorcamentoList::checkExistePedido() const {
  std::vector<std::string> numeros;
  std::set<std::string> vistos;
  for (const auto& i : items) {
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr,
                               "select nupedido from pedido inner join itpedido on itpedido.cdempresa=pedido.cdempresa "
                               "and itpedido.cdpedido=pedido.cdpedido where itpedido.cdempresa=:e and cditorcamento=:i");
    // An item that has no company yet is looked up in that of the session.
    st.set("e", i->cdempresa != 0 ? i->cdempresa : session().cdempresa());
    st.set("i", i->cditorcamento);
    st.execute();
    while (st.fetch()) {
      // An order without a number still counts and prevents the deletion; it appears as a blank
      // line.
      const std::string n = st.isNull(0) ? std::string() : core::trimBlanks(st.asString(0));
      // The set drops repeated numbers, as when two items went into the same order, while the
      // vector keeps the order in which they were found.
      if (vistos.insert(n).second) numeros.push_back(n);
    }
    tr.commit();
  }
  if (numeros.empty()) return;
  std::string msg = "Não é possível excluir o orçamento.\rExiste(m) o(s) pedidos(s)\r";
  for (std::size_t k = 0; k < numeros.size(); ++k) msg += (k ? "\r" : "") + numeros[k];
  throw core::ValidationError(msg);
}

// Stops at the first item whose typed code is empty or blank. The product is read only then, to
// put its name in the message.
void TitorcamentoList::checkCddigitadoEmpty() {
  for (auto& i : items)
    if (core::trimBlanks(i->cddigitado).empty())
      throw core::ValidationError("Código do produto não digitado no produto \r" + i->produtoCarregado().nmproduto);
}

// A stable sort, so items with equal numbers keep the order they had, which is code order after
// Ler. It changes which item ultimoAtivo returns.
void TitorcamentoList::ClassificarNusequencia() {
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->nusequencia < b->nusequencia; });
}

}  // namespace orvane::sales
