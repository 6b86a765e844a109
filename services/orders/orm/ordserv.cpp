/*
 * Maps the service order and its related records to their tables and works out the order's totals
 * in memory. Each Meta() builds its column table once, and registerServiceOrderRecords hands these
 * tables to the persistence layer. An order has two lists, its items and its outside services:
 * LerItens fills both, and Calcular then settles the discount and derives the order's values from
 * them. Whether an item is goods or a service decides which sum it joins, and that answer comes
 * from the item's product, loaded on demand.
 */
#include "services/orders/orm/ordserv.h"

#include <cmath>

#include "core/arredondamento.h"
#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "platform/db/connection.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::services {

using namespace persistence;

namespace {
// Shared by the record types here that build on TRegistroOrvane's own metadata. The lambda is the
// factory through which a generic reader can create an R without knowing its type. The column
// vector is moved in, so the caller's is spent afterwards.
template <class R>
RecordMeta metaOrdserv(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}

// An amount in reais to the cent, an exact half going to the even cent.
core::Currency centavoPar(long double reais) {
  // 1.125 becomes 112.5 here: the whole part 112 is even, so the result is 1.12. 1.135 becomes
  // 113.5, and the odd 113 goes up to 1.14.
  const long double centavos = reais * 100.0L;
  long double inteiro = std::floor(centavos);
  const long double resto = centavos - inteiro;
  // Binary fractions rarely hit a half exactly, so a remainder within this distance of 0.5 is
  // treated as one. Without it, noise in the last digits would decide the direction and not the
  // even-cent rule.
  constexpr long double eps = 1e-9L;
  if (resto > 0.5L + eps || (std::fabs(resto - 0.5L) <= eps && std::fmod(inteiro, 2.0L) != 0)) inteiro += 1;
  // inteiro counts cents, and the factor scales them to Currency's raw units. This needs kScale to
  // be a multiple of 100.
  return core::Currency::fromRaw(static_cast<std::int64_t>(inteiro) * (core::Currency::kScale / 100));
}
}  // namespace

// Asks the session at each call and keeps no copy, so the result follows the session's current
// company.
std::int64_t empresaOrdserv() { return session().cdempresa(); }

// The table is a function-local static: it is built on the first call, and later calls return the
// same object, so references and pointers to it stay valid. An entry ties a member to the column
// of the given name, so renaming a database column means changing the string here.
const RecordMeta& TTPOrdserv::Meta() {
  static const RecordMeta m = [] {
    using R = TTPOrdserv;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpordserv, "cdtpordserv", Pk));
    c.push_back(col(&R::nmtpordserv, "nmtpordserv"));
    c.push_back(col(&R::cdetapa, "cdetapa", FK));
    c.push_back(col(&R::cdstordserventrega, "cdstordserventrega", FK));
    c.push_back(col(&R::cdfuncaoatendente, "cdfuncaoatendente", FK));
    c.push_back(col(&R::cdfuncaotecnico, "cdfuncaotecnico", FK));
    c.push_back(col(&R::cdfuncaovendedor, "cdfuncaovendedor", FK));
    c.push_back(col(&R::nugerarcodigo, "nugerarcodigo"));
    c.push_back(col(&R::qtitem, "qtitem"));
    // DescricaoPessoa reads this as "C" for a customer and "F" for a supplier; another value gives
    // an empty description.
    c.push_back(col(&R::tpforncliente, "tpforncliente"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dsobsimpressao, "dsobsimpressao"));
    c.push_back(col(&R::dslayoutequipamento, "dslayoutequipamento"));
    // The flag is text, not a boolean. ExibirGuias takes exactly "S" as on, so an empty value
    // counts as off.
    c.push_back(col(&R::boproduto, "boproduto"));
    c.push_back(col(&R::bodefapr, "bodefapr"));
    c.push_back(col(&R::bodefenc, "bodefenc"));
    c.push_back(col(&R::boobservacao, "boobservacao"));
    c.push_back(col(&R::bosolucao, "bosolucao"));
    c.push_back(col(&R::boobsinterna, "boobsinterna"));
    c.push_back(col(&R::bosolinterna, "bosolinterna"));
    c.push_back(col(&R::boosanterior, "boosanterior"));
    c.push_back(col(&R::boservico, "boservico"));
    c.push_back(col(&R::bopeca, "bopeca"));
    c.push_back(col(&R::bofoto, "bofoto"));
    c.push_back(col(&R::boacessorio, "boacessorio"));
    c.push_back(col(&R::bodesenho, "bodesenho"));
    c.push_back(col(&R::bogeral, "bogeral"));
    c.push_back(col(&R::bopintura, "bopintura"));
    c.push_back(col(&R::boteste, "boteste"));
    c.push_back(col(&R::boservicoexterno, "boservicoexterno"));
    c.push_back(col(&R::bodevolucaosemconserto, "bodevolucaosemconserto"));
    c.push_back(col(&R::bogarantia, "bogarantia"));
    c.push_back(col(&R::boequipamentoguia, "boequipamentoguia"));
    c.push_back(col(&R::bodefeito, "bodefeito"));
    c.push_back(col(&R::boavaliacaotecnica, "boavaliacaotecnica"));
    c.push_back(col(&R::bokmhorimetro, "bokmhorimetro"));
    c.push_back(col(&R::bodtpreventrega, "bodtpreventrega"));
    c.push_back(col(&R::bohrpreventrega, "bohrpreventrega"));
    c.push_back(col(&R::bopreventregaobrigatorio, "bopreventregaobrigatorio"));
    c.push_back(col(&R::bodtprevorcamento, "bodtprevorcamento"));
    c.push_back(col(&R::bohrprevorcamento, "bohrprevorcamento"));
    c.push_back(col(&R::boprevorcamentoobrigatorio, "boprevorcamentoobrigatorio"));
    c.push_back(col(&R::bodtaprovacao, "bodtaprovacao"));
    c.push_back(col(&R::bohraprovacao, "bohraprovacao"));
    c.push_back(col(&R::bopessoa, "bopessoa"));
    c.push_back(col(&R::boatendente, "boatendente"));
    c.push_back(col(&R::botecnico, "botecnico"));
    c.push_back(col(&R::bovendedor, "bovendedor"));
    c.push_back(col(&R::borepresentante, "borepresentante"));
    c.push_back(col(&R::boatendenteobrigatorio, "boatendenteobrigatorio"));
    c.push_back(col(&R::botecnicoobrigatorio, "botecnicoobrigatorio"));
    c.push_back(col(&R::bovendedorobrigatorio, "bovendedorobrigatorio"));
    c.push_back(col(&R::bolocalservico, "bolocalservico"));
    c.push_back(col(&R::bocontato, "bocontato"));
    c.push_back(col(&R::bocontatoobrigatorio, "bocontatoobrigatorio"));
    c.push_back(col(&R::bofornecedorobrigatorio, "bofornecedorobrigatorio"));
    c.push_back(col(&R::boclienteobrigatorio, "boclienteobrigatorio"));
    c.push_back(col(&R::bocondpagtoobrigatorio, "bocondpagtoobrigatorio"));
    c.push_back(col(&R::botpcobrancaobrigatorio, "botpcobrancaobrigatorio"));
    c.push_back(col(&R::botpfrete, "botpfrete"));
    c.push_back(col(&R::bocomissaoatendente, "bocomissaoatendente"));
    c.push_back(col(&R::bocomissaotecnico, "bocomissaotecnico"));
    c.push_back(col(&R::bocomissaovendedor, "bocomissaovendedor"));
    c.push_back(col(&R::bocomissaoorcado, "bocomissaoorcado"));
    c.push_back(col(&R::bocomissaoatendenteproduto, "bocomissaoatendenteproduto"));
    c.push_back(col(&R::bocomissaotecnicoproduto, "bocomissaotecnicoproduto"));
    c.push_back(col(&R::bocomissaovendedorproduto, "bocomissaovendedorproduto"));
    c.push_back(col(&R::bocomissaoorcadoproduto, "bocomissaoorcadoproduto"));
    c.push_back(col(&R::bocomissaoatendenteservico, "bocomissaoatendenteservico"));
    c.push_back(col(&R::bocomissaotecnicoservico, "bocomissaotecnicoservico"));
    c.push_back(col(&R::bocomissaovendedorservico, "bocomissaovendedorservico"));
    c.push_back(col(&R::bocomissaoorcadoservico, "bocomissaoorcadoservico"));
    c.push_back(col(&R::boidentificadorcomissaoproduto, "boidentificadorcomissaoproduto"));
    c.push_back(col(&R::bodtentradadigitar, "bodtentradadigitar"));
    c.push_back(col(&R::bohrentradadigitar, "bohrentradadigitar"));
    c.push_back(col(&R::bodtsaidadigitar, "bodtsaidadigitar"));
    c.push_back(col(&R::boobservacaoanterior, "boobservacaoanterior"));
    c.push_back(col(&R::boobservacaotpordserv, "boobservacaotpordserv"));
    c.push_back(col(&R::boacessoriolista, "boacessoriolista"));
    c.push_back(col(&R::borevisao, "borevisao"));
    c.push_back(col(&R::bonurevisao, "bonurevisao"));
    c.push_back(col(&R::boassinaturadesconto, "boassinaturadesconto"));
    c.push_back(col(&R::boobservacaosaida, "boobservacaosaida"));
    c.push_back(col(&R::boativar, "boativar"));
    c.push_back(col(&R::botpgrade, "botpgrade"));
    c.push_back(col(&R::bogradeprodutolocalizacao, "bogradeprodutolocalizacao"));
    c.push_back(col(&R::boprodutoobrigatorio, "boprodutoobrigatorio"));
    c.push_back(col(&R::boprodutoinsercaoobrigatorio, "boprodutoinsercaoobrigatorio"));
    c.push_back(col(&R::boprodutoinsercao, "boprodutoinsercao"));
    c.push_back(col(&R::boalterarvalor, "boalterarvalor"));
    c.push_back(col(&R::bodigitarproduto, "bodigitarproduto"));
    c.push_back(col(&R::boprodutoexibircdalternativo, "boprodutoexibircdalternativo"));
    c.push_back(col(&R::boicms, "boicms"));
    c.push_back(col(&R::boipi, "boipi"));
    c.push_back(col(&R::bovlcusto, "bovlcusto"));
    c.push_back(col(&R::boprlucro, "boprlucro"));
    c.push_back(col(&R::boequipamento, "boequipamento"));
    c.push_back(col(&R::boqtdequipamento, "boqtdequipamento"));
    c.push_back(col(&R::boequipamentolocal, "boequipamentolocal"));
    c.push_back(col(&R::boequipamentoobrigatorio, "boequipamentoobrigatorio"));
    c.push_back(col(&R::bonupatrimonio, "bonupatrimonio"));
    c.push_back(col(&R::boentrada, "boentrada"));
    c.push_back(col(&R::bosaida, "bosaida"));
    c.push_back(col(&R::botpvoltagem, "botpvoltagem"));
    c.push_back(col(&R::botpvoltagemobrigatorio, "botpvoltagemobrigatorio"));
    c.push_back(col(&R::bonukm, "bonukm"));
    c.push_back(col(&R::bonukmobrigatorio, "bonukmobrigatorio"));
    c.push_back(col(&R::bocor, "bocor"));
    c.push_back(col(&R::bonuano, "bonuano"));
    c.push_back(col(&R::boselobalanca, "boselobalanca"));
    c.push_back(col(&R::bolacrebalanca, "bolacrebalanca"));
    c.push_back(col(&R::bonuserie, "bonuserie"));
    c.push_back(col(&R::bonuserieobrigatorio, "bonuserieobrigatorio"));
    c.push_back(col(&R::bonupatrimonioobrigatorio, "bonupatrimonioobrigatorio"));
    c.push_back(col(&R::bobuscarequipamentocliente, "bobuscarequipamentocliente"));
    c.push_back(col(&R::boreportordserv, "boreportordserv"));
    c.push_back(col(&R::boreportabertura, "boreportabertura"));
    c.push_back(col(&R::boreportentrega, "boreportentrega"));
    c.push_back(col(&R::boreportacompanhamento, "boreportacompanhamento"));
    c.push_back(col(&R::boreportorcamentocontrato, "boreportorcamentocontrato"));
    c.push_back(col(&R::boreportorcamentoavulso, "boreportorcamentoavulso"));
    c.push_back(col(&R::boreportorcamento, "boreportorcamento"));
    c.push_back(col(&R::boreportentregasemcomprovante, "boreportentregasemcomprovante"));
    c.push_back(col(&R::boreportordservdtaprovacao, "boreportordservdtaprovacao"));
    c.push_back(col(&R::boreportaberturasalvar, "boreportaberturasalvar"));
    c.push_back(col(&R::boetapa, "boetapa"));
    c.push_back(col(&R::boexterno, "boexterno"));
    c.push_back(col(&R::bonubateria, "bonubateria"));
    c.push_back(col(&R::bopreencheratendente, "bopreencheratendente"));
    c.push_back(col(&R::boprioridade, "boprioridade"));
    c.push_back(col(&R::boqtdequipamentoobrigatorio, "boqtdequipamentoobrigatorio"));
    return metaOrdserv<R>("tpordserv", std::move(c));
  }();
  return m;
}

// Linear search over the types already loaded; it does not query the database. Returns -1 when the
// code is not in the list.
int TtpordservList::Indice(std::int32_t cdtpordserv) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[static_cast<std::size_t>(i)].cdtpordserv == cdtpordserv) return i;
  return -1;
}

// Like Indice, but a type not yet listed is appended and loaded from the session's company. New
// puts the record at the end, which is why the last index is the answer. A second call with a code
// that loaded finds it in the list and does not query again.
int TtpordservList::IndiceNew(std::int32_t cdtpordserv) {
  const int i = Indice(cdtpordserv);
  if (i >= 0) return i;
  TTPOrdserv* t = New();
  t->Select(empresaOrdserv(), cdtpordserv);
  return Count() - 1;
}

// The comparison is exact, including case and spaces. With two types of the same name the one
// earlier in the list is returned, and -1 means no match.
std::int32_t TtpordservList::codigodonome(const std::string& nome) const {
  for (const auto& t : items)
    if (t->nmtpordserv == nome) return t->cdtpordserv;
  return -1;
}

// Goes from the cheapest source to the dearest: the list in memory, then the table, then an
// insert. The lookup and the insert share the caller's transaction, so the second read sees the
// row just added, and the caller decides whether it is committed. Returns the type's code, not its
// index.
std::int32_t TtpordservList::AdicionarBancoSeNaoExistir(platform::db::Transaction& tr, const std::string& nome) {
  if (const std::int32_t cd = codigodonome(nome); cd != -1) return cd;
  TtpordservList lido;
  // Sorting by code makes the choice repeatable: when the name is stored more than once, the
  // lowest code is taken.
  lido.LerSql(tr, "select * from tpordserv where cdempresa=:e and nmtpordserv=:n order by cdtpordserv",
              {{"e", empresaOrdserv()}, {"n", nome}});
  if (lido.empty()) {
    TModeltpordserv::Adicionar(tr, nome);
    // Reads the new row back so that the listed record holds what the table holds, including
    // columns that Adicionar did not set itself.
    lido.LerSql(tr, "select * from tpordserv where cdempresa=:e and nmtpordserv=:n order by cdtpordserv",
                {{"e", empresaOrdserv()}, {"n", nome}});
  }
  if (lido.empty()) return -1;
  // Ownership passes from the temporary list to this one. The emptied slot left in lido is not
  // touched again before lido is destroyed.
  items.push_back(std::move(lido.items.front()));
  return items.back()->cdtpordserv;
}

// The code is generated in the same transaction as the insert, and the insertion stamp is assigned
// before the SQL and its parameters are built, so that both include it. Nothing is committed here,
// and a name that already exists is not checked for: AdicionarBancoSeNaoExistir does that first.
std::int32_t TModeltpordserv::Adicionar(platform::db::Transaction& tr, const std::string& nome) {
  TTPOrdserv t;
  t.cdtpordserv = persistence::TGerar::GerarCodigo(tr, "tpordserv");
  t.nmtpordserv = nome;
  t.AtribuirInsercao(session().serverTimestamp());
  tr.execute(t.SQLInsert(), t.AllParams());
  return t.cdtpordserv;
}

std::string TTPOrdserv::DescricaoPessoa() const {
  if (tpforncliente == "C") return "Cliente";
  if (tpforncliente == "F") return "Fornecedor";
  return {};
}

// True as soon as one of the ten listed flags is "S". Flags outside the list, such as bofoto, do
// not count, so a new tab's flag has to be added here to have a say. The list holds pointers to
// spare copying ten strings.
bool TTPOrdserv::ExibirGuias() const {
  for (const std::string* f : {&boequipamentoguia, &boproduto, &boacessorio, &bodefapr, &bodefenc, &boobservacao, &bosolucao, &boobsinterna, &bosolinterna, &boosanterior})
    if (*f == "S") return true;
  return false;
}

// The work queue's list joins this table for the name and nucor, which it returns as
// nucorprioridade.
const RecordMeta& TPrioridade::Meta() {
  static const RecordMeta m = [] {
    using R = TPrioridade;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdprioridade, "cdprioridade", Pk));
    c.push_back(col(&R::nmprioridade, "nmprioridade", AObrigatorio));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::nucor, "nucor"));
    c.push_back(col(&R::pracrescimo, "pracrescimo"));
    return metaOrdserv<R>("prioridade", std::move(c));
  }();
  return m;
}

// Constructor and destructor are defined here, where the include of produto.h makes
// stock::TProduto a complete type. Destroying the product owned through produto_ requires that.
TItOrdserv::TItOrdserv() = default;
TItOrdserv::~TItOrdserv() = default;

// Column table of an order's item. The discount and total columns below are the ones
// RatearPRDesconto and Calcular work with.
const RecordMeta& TItOrdserv::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdserv;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordserv, "cditordserv", Pk));
    c.push_back(col(&R::cdordserv, "cdordserv", FK));
    // 0 means an item without a product; servico() then answers false without loading anything, so
    // the item counts as goods.
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdunidade, "cdunidade", FK));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&R::cdgarantia, "cdgarantia", FK));
    c.push_back(col(&R::cditetapa, "cditetapa", FK));
    c.push_back(col(&R::cdtpgradevalor, "cdtpgradevalor", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::nmitordserv, "nmitordserv"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    // Rewritten by RatearPRDesconto unless the order's boitemdesconto is "S", in which case the
    // item's own value stands and Calcular just adds it up.
    c.push_back(col(&R::vldesconto, "vldesconto"));
    // Amount before IPI and before the discount: the order's sums add vlipi to it, and Calcular
    // subtracts the discounts once, from the order's total.
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::alicms, "alicms"));
    c.push_back(col(&R::vlicms, "vlicms"));
    c.push_back(col(&R::alipi, "alipi"));
    c.push_back(col(&R::vlipi, "vlipi"));
    return metaOrdserv<R>("itordserv", std::move(c));
  }();
  return m;
}

// Keeps the product between calls and replaces it when cdproduto has changed since. The summing
// methods ask for every item's kind, several times per Calcular, so without the cache each pass
// would read each product again. The returned reference is good until a later call replaces the
// product.
stock::TProduto& TItOrdserv::Lerproduto() {
  if (!produto_ || produto_->cdproduto != cdproduto) {
    produto_ = std::make_unique<stock::TProduto>();
    // An item that has no company yet looks its product up in the session's company. With
    // cdproduto 0 no query is made and the caller gets a fresh, blank product.
    if (cdproduto != 0) produto_->Select(cdempresa != 0 ? cdempresa : session().cdempresa(), cdproduto);
  }
  return *produto_;
}

// Can load the product, which is why this method and the sums built on it are not const. The kind
// is looked up from the product's type in the shared product lists, not stored on the item.
bool TItOrdserv::servico() {
  if (cdproduto == 0) return false;
  return stock::listasProdutos().tpproduto.boservico(Lerproduto().cdtpproduto);
}

// The sort by cditordserv matters beyond display: RatearPRDesconto puts a discount difference on
// the last items first, so the order of this list decides which items receive it.
bool TitordservList::Ler(std::int32_t cdordserv) {
  return LerSql("select * from itordserv where cdempresa=:e and cdordserv=:o order by cditordserv",
                {{"e", session().cdempresa()}, {"o", cdordserv}});
}

// An item is identified by product and grade value together, so the same product in two grades
// gives two positions. The first match wins, and -1 means none.
int TitordservList::Indice(std::int32_t cdproduto, std::int32_t cdtpgradevalor) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdproduto == cdproduto && items[i]->cdtpgradevalor == cdtpgradevalor) return static_cast<int>(i);
  return -1;
}

// Plain sum of the items' totals, goods and services alike, without IPI. vlproduto() plus
// vlservico() is therefore larger than this by the items' vlipi. An empty list gives zero.
core::Currency TitordservList::VlTotal() const {
  core::Currency s;
  for (const auto& it : items) s += it->vltotal;
  return s;
}

// Covers goods and services. Calcular stores the result as the order's discount, so the order and
// its items agree to the cent.
core::Currency TitordservList::vldesconto() const {
  core::Currency s;
  for (const auto& it : items) s += it->vldesconto;
  return s;
}

// Goods with their IPI. An item is counted here or in vlservico(), not in both, because the two
// test the same servico() answer in opposite ways. For example, goods of 100.00 with 5.00 IPI and
// a service of 50.00 give 105.00 here and 50.00 there.
core::Currency TitordservList::vlproduto() {
  core::Currency s;
  for (auto& it : items)
    if (!it->servico()) s += it->vltotal + it->vlipi;
  return s;
}

core::Currency TitordservList::vlservico() {
  core::Currency s;
  for (auto& it : items)
    if (it->servico()) s += it->vltotal + it->vlipi;
  return s;
}

// Counts goods only, so an order made up of services has quantity 0. Salvar of the work queue
// computes the same figure in SQL, and the two rules have to change together.
double TitordservList::qtitem() {
  double s = 0;
  for (auto& it : items)
    if (!it->servico()) s += it->qtitem;
  return s;
}

void TitordservList::RatearPRDesconto(const std::string& boitemdesconto, double prdesconto,
                                      core::Currency vldesconto) {
  // With "S" the items carry discounts of their own, which must not be overwritten. An empty list
  // has nothing to take a share.
  if (boitemdesconto == "S" || items.empty()) return;
  bool descontado = false;
  for (auto& it : items) {
    // With no percentage, or for an item worth nothing, a discount left from an earlier
    // calculation is cleared. This applies to services too.
    if (prdesconto == 0 || it->vltotal.isZero()) {
      it->vldesconto = {};
      it->prdesconto = 0;
    } else if (!it->servico()) {
      it->prdesconto = prdesconto;
      // The raw amount is brought to reais in long double before the percentage is applied, which
      // keeps the intermediate value precise enough for centavoPar to recognise an exact half.
      it->vldesconto =
          centavoPar(static_cast<long double>(it->vltotal.raw()) / core::Currency::kScale * prdesconto / 100.0L);
      descontado = true;
    }
  }
  // this-> is required: the parameter vldesconto hides the method of the same name.
  const core::Currency soma = this->vldesconto();
  // The order asks for a discount and no item took any. A vldesconto of 5.00 with prdesconto 0
  // ends here, because the loop has just cleared the items.
  if (soma < vldesconto && soma.isZero()) throw core::ValidationError("Não foi possível ratear o desconto.");
  // When no goods received the percentage there is no difference to spread, and the items keep
  // what they have. Calcular then takes their sum as the order's discount.
  if (!descontado || soma == vldesconto) return;
  // The difference goes from the last item up, whatever its kind, each discount
  // within its item's total: the order's value need not be its percentage of the
  // products (typed apart, or the items changed since), and all of it on the last
  // item could leave that one below nothing or above its total. A value the items
  // cannot take is refused.
  std::vector<core::Parcela> parcelas;
  // Each entry pairs a pointer to the item's discount with the item's total as its ceiling, so the
  // spreading writes straight into the items. The item list must not change while these pointers
  // are in use.
  for (auto& it : items) parcelas.push_back({&it->vldesconto, it->vltotal});
  // The difference is negative when the percentage gave more than the order's value. What the call
  // returns is the part that found no place, and anything but zero is refused.
  if (!core::espalharDoUltimo(parcelas, vldesconto - soma).isZero())
    throw core::ValidationError("Não foi possível ratear o desconto.");
}

// Column table of the outside services. They are kept apart from the items and carry neither IPI
// nor discount columns.
const RecordMeta& TItordservexterno::Meta() {
  static const RecordMeta m = [] {
    using R = TItordservexterno;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordservexterno, "cditordservexterno", Pk));
    c.push_back(col(&R::cdordserv, "cdordserv"));
    c.push_back(col(&R::cdunidade, "cdunidade"));
    c.push_back(col(&R::cdproduto, "cdproduto"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vltotal, "vltotal"));
    return metaOrdserv<R>("itordservexterno", std::move(c));
  }();
  return m;
}

// Reads the outside services of one order in the session's company, in the order they were
// numbered.
bool TitordservExternoList::Ler(std::int32_t cdordserv) {
  return LerSql("select * from itordservexterno where cdempresa=:e and cdordserv=:o order by cditordservexterno",
                {{"e", session().cdempresa()}, {"o", cdordserv}});
}

// Becomes the order's vlservicoterceiro in Calcular. Salvar of the work queue takes the same sum
// from the table.
core::Currency TitordservExternoList::VlTotal() const {
  core::Currency s;
  for (const auto& it : items) s += it->vltotal;
  return s;
}

// Column table of the order itself. Calcular works out a handful of the value columns; the others
// are mapped here and left alone by this file's calculations.
const RecordMeta& TOrdServ::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdServ;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordserv, "cdordserv", Pk));
    c.push_back(col(&R::nuordserv, "nuordserv"));
    c.push_back(col(&R::cdtpordserv, "cdtpordserv", FK));
    // The stage the order is in. The work queue counts and lists a stage by this column, while
    // itetapa holds the entries with their holders and dates.
    c.push_back(col(&R::cdetapa, "cdetapa", FK));
    c.push_back(col(&R::cdstordserv, "cdstordserv", FK));
    c.push_back(col(&R::cdprioridade, "cdprioridade", FK));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdclientecobranca, "cdclientecobranca", FK));
    c.push_back(col(&R::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&R::cditcontcliente, "cditcontcliente", FK));
    c.push_back(col(&R::cditcontfornecedor, "cditcontfornecedor", FK));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&R::cdmarca, "cdmarca", FK));
    c.push_back(col(&R::cdmodelo, "cdmodelo", FK));
    c.push_back(col(&R::cdcor, "cdcor", FK));
    c.push_back(col(&R::cdtpvoltagem, "cdtpvoltagem", FK));
    c.push_back(col(&R::cdfuncionarioatendente, "cdfuncionarioatendente", FK));
    // The technician is a different role from the holder of a stage entry: the work queue's stage
    // lists filter on this column, its personal boxes on itetapa.cdfuncionario.
    c.push_back(col(&R::cdfuncionariotecnico, "cdfuncionariotecnico", FK));
    c.push_back(col(&R::cdfuncionariovendedor, "cdfuncionariovendedor", FK));
    c.push_back(col(&R::cdfuncionarioorcado, "cdfuncionarioorcado", FK));
    c.push_back(col(&R::cdfuncionarioconserto, "cdfuncionarioconserto", FK));
    c.push_back(col(&R::cdfuncionariodevolvidoconserto, "cdfuncionariodevolvidoconserto", FK));
    c.push_back(col(&R::cdfuncionarioentregue, "cdfuncionarioentregue", FK));
    c.push_back(col(&R::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&R::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&R::cdcondentrega, "cdcondentrega", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&R::cdsaida, "cdsaida", FK));
    c.push_back(col(&R::cditentrada, "cditentrada", FK));
    c.push_back(col(&R::cditordproducao, "cditordproducao", FK));
    c.push_back(col(&R::cdordservanterior, "cdordservanterior", FK));
    c.push_back(col(&R::cdgarantia, "cdgarantia", FK));
    c.push_back(col(&R::cdlocalservico, "cdlocalservico", FK));
    c.push_back(col(&R::cdusuariol, "cdusuariol"));
    c.push_back(col(&R::cdcomputadorl, "cdcomputadorl"));
    c.push_back(col(&R::tsliberado, "tsliberado"));
    c.push_back(col(&R::dtentrada, "dtentrada"));
    c.push_back(col(&R::hrentrada, "hrentrada"));
    c.push_back(col(&R::dtsaida, "dtsaida"));
    c.push_back(col(&R::hrsaida, "hrsaida"));
    c.push_back(col(&R::dtenvio, "dtenvio"));
    c.push_back(col(&R::hrenvio, "hrenvio"));
    c.push_back(col(&R::dtcomunicacao, "dtcomunicacao"));
    c.push_back(col(&R::dtpedido, "dtpedido"));
    c.push_back(col(&R::dtfatura, "dtfatura"));
    c.push_back(col(&R::dtnf, "dtnf"));
    c.push_back(col(&R::dtdevolucao, "dtdevolucao"));
    c.push_back(col(&R::dtgarantia, "dtgarantia"));
    c.push_back(col(&R::dtretornoorcamento, "dtretornoorcamento"));
    c.push_back(col(&R::dtpreventrega, "dtpreventrega"));
    c.push_back(col(&R::hrpreventrega, "hrpreventrega"));
    c.push_back(col(&R::nudiaspreventrega, "nudiaspreventrega"));
    c.push_back(col(&R::dtpreventregaorcamento, "dtpreventregaorcamento"));
    c.push_back(col(&R::dtprevorcamento, "dtprevorcamento"));
    c.push_back(col(&R::hrprevorcamento, "hrprevorcamento"));
    c.push_back(col(&R::nudiasvalidadeorcamento, "nudiasvalidadeorcamento"));
    c.push_back(col(&R::nudiasexecucao, "nudiasexecucao"));
    c.push_back(col(&R::dtpronta, "dtpronta"));
    c.push_back(col(&R::hrpronta, "hrpronta"));
    c.push_back(col(&R::dtaprovacao, "dtaprovacao"));
    c.push_back(col(&R::hraprovacao, "hraprovacao"));
    c.push_back(col(&R::nmorcamentoaprovadopor, "nmorcamentoaprovadopor"));
    c.push_back(col(&R::dtorcado, "dtorcado"));
    c.push_back(col(&R::hrorcado, "hrorcado"));
    c.push_back(col(&R::hrorcadof, "hrorcadof"));
    c.push_back(col(&R::hrorcadohora, "hrorcadohora"));
    c.push_back(col(&R::dslocalizacaoorcado, "dslocalizacaoorcado"));
    c.push_back(col(&R::dtconserto, "dtconserto"));
    c.push_back(col(&R::hrconserto, "hrconserto"));
    c.push_back(col(&R::hrconsertof, "hrconsertof"));
    c.push_back(col(&R::hrconsertohora, "hrconsertohora"));
    c.push_back(col(&R::dslocalizacaoconserto, "dslocalizacaoconserto"));
    c.push_back(col(&R::dtdevolucaosemconserto, "dtdevolucaosemconserto"));
    c.push_back(col(&R::hrdevolucaosemconserto, "hrdevolucaosemconserto"));
    c.push_back(col(&R::hrdevolucaosemconsertof, "hrdevolucaosemconsertof"));
    c.push_back(col(&R::hrdevolucaosemconsertohora, "hrdevolucaosemconsertohora"));
    c.push_back(col(&R::dslocalizacaodevolvidoconserto, "dslocalizacaodevolvidoconserto"));
    c.push_back(col(&R::dsdevolucaosemconserto, "dsdevolucaosemconserto"));
    c.push_back(col(&R::dtentregue, "dtentregue"));
    c.push_back(col(&R::hrentregue, "hrentregue"));
    c.push_back(col(&R::nmentreguepara, "nmentreguepara"));
    c.push_back(col(&R::nuentreguedocumento, "nuentreguedocumento"));
    c.push_back(col(&R::hratendimento, "hratendimento"));
    c.push_back(col(&R::hrresolucao, "hrresolucao"));
    c.push_back(col(&R::nucoleta, "nucoleta"));
    c.push_back(col(&R::nuproposta, "nuproposta"));
    c.push_back(col(&R::nupedido, "nupedido"));
    c.push_back(col(&R::nuoscliente, "nuoscliente"));
    c.push_back(col(&R::nucontroleinterno, "nucontroleinterno"));
    c.push_back(col(&R::nunffatura, "nunffatura"));
    c.push_back(col(&R::nunfdevolucao, "nunfdevolucao"));
    c.push_back(col(&R::nunf, "nunf"));
    c.push_back(col(&R::nuimpfechamento, "nuimpfechamento"));
    c.push_back(col(&R::nuserie, "nuserie"));
    c.push_back(col(&R::nupatrimonio, "nupatrimonio"));
    c.push_back(col(&R::nuseqequipamento, "nuseqequipamento"));
    c.push_back(col(&R::nuano, "nuano"));
    c.push_back(col(&R::nubateria, "nubateria"));
    c.push_back(col(&R::dslocalizacao, "dslocalizacao"));
    c.push_back(col(&R::nucomprimento, "nucomprimento"));
    c.push_back(col(&R::nukm, "nukm"));
    c.push_back(col(&R::nukmfinal, "nukmfinal"));
    c.push_back(col(&R::nuhorimetrofinal, "nuhorimetrofinal"));
    c.push_back(col(&R::nukmrevisao, "nukmrevisao"));
    c.push_back(col(&R::nuhorimetrorevisao, "nuhorimetrorevisao"));
    c.push_back(col(&R::nmcontato, "nmcontato"));
    c.push_back(col(&R::nufone, "nufone"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dssolucao, "dssolucao"));
    c.push_back(col(&R::dsdefenc, "dsdefenc"));
    c.push_back(col(&R::dsdefrec, "dsdefrec"));
    c.push_back(col(&R::dsdefeito, "dsdefeito"));
    c.push_back(col(&R::dsavaliacaotecnica, "dsavaliacaotecnica"));
    c.push_back(col(&R::dsteste, "dsteste"));
    c.push_back(col(&R::dsjustificativa, "dsjustificativa"));
    c.push_back(col(&R::dsobsinterna, "dsobsinterna"));
    c.push_back(col(&R::dssolinterna, "dssolinterna"));
    c.push_back(col(&R::bocontrato, "bocontrato"));
    c.push_back(col(&R::boentrada, "boentrada"));
    c.push_back(col(&R::bosaida, "bosaida"));
    c.push_back(col(&R::boservicoentregue, "boservicoentregue"));
    c.push_back(col(&R::boservicointerno, "boservicointerno"));
    c.push_back(col(&R::bomedicao, "bomedicao"));
    // "S" means the items' discounts are the source and the order's are derived from them.
    // Otherwise the order's percentage and value are the source and are spread over the items.
    c.push_back(col(&R::boitemdesconto, "boitemdesconto"));
    c.push_back(col(&R::tppreco, "tppreco"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlproduto, "vlproduto"));
    c.push_back(col(&R::vlservico, "vlservico"));
    c.push_back(col(&R::vlservicoterceiro, "vlservicoterceiro"));
    c.push_back(col(&R::vlpeca, "vlpeca"));
    c.push_back(col(&R::vlmaoobra, "vlmaoobra"));
    c.push_back(col(&R::vlfita, "vlfita"));
    c.push_back(col(&R::vlfabricar, "vlfabricar"));
    c.push_back(col(&R::vlacrescservico, "vlacrescservico"));
    c.push_back(col(&R::pracrescservico, "pracrescservico"));
    c.push_back(col(&R::prcustoreparo, "prcustoreparo"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    // Result of Calcular: goods and services with IPI, plus outside services, less the discount.
    // Salvar of the work queue writes it by the same formula.
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vlliquido, "vlliquido"));
    c.push_back(col(&R::vlprodutocomissao, "vlprodutocomissao"));
    c.push_back(col(&R::vlservicocomissao, "vlservicocomissao"));
    c.push_back(col(&R::vlcomissao, "vlcomissao"));
    c.push_back(col(&R::vlcomissaoproduto, "vlcomissaoproduto"));
    c.push_back(col(&R::vlcomissaoservico, "vlcomissaoservico"));
    c.push_back(col(&R::prcomissaovendedor, "prcomissaovendedor"));
    c.push_back(col(&R::vlcomissaovendedor, "vlcomissaovendedor"));
    c.push_back(col(&R::prcomissaovendedorproduto, "prcomissaovendedorproduto"));
    c.push_back(col(&R::vlcomissaovendedorproduto, "vlcomissaovendedorproduto"));
    c.push_back(col(&R::prcomissaovendedorservico, "prcomissaovendedorservico"));
    c.push_back(col(&R::vlcomissaovendedorservico, "vlcomissaovendedorservico"));
    c.push_back(col(&R::prcomissaotecnico, "prcomissaotecnico"));
    c.push_back(col(&R::vlcomissaotecnico, "vlcomissaotecnico"));
    c.push_back(col(&R::prcomissaotecnicoproduto, "prcomissaotecnicoproduto"));
    c.push_back(col(&R::vlcomissaotecnicoproduto, "vlcomissaotecnicoproduto"));
    c.push_back(col(&R::prcomissaotecnicoservico, "prcomissaotecnicoservico"));
    c.push_back(col(&R::vlcomissaotecnicoservico, "vlcomissaotecnicoservico"));
    c.push_back(col(&R::prcomissaoatendente, "prcomissaoatendente"));
    c.push_back(col(&R::vlcomissaoatendente, "vlcomissaoatendente"));
    c.push_back(col(&R::prcomissaoatendenteproduto, "prcomissaoatendenteproduto"));
    c.push_back(col(&R::vlcomissaoatendenteproduto, "vlcomissaoatendenteproduto"));
    c.push_back(col(&R::prcomissaoatendenteservico, "prcomissaoatendenteservico"));
    c.push_back(col(&R::vlcomissaoatendenteservico, "vlcomissaoatendenteservico"));
    c.push_back(col(&R::prcomissaoorcado, "prcomissaoorcado"));
    c.push_back(col(&R::vlcomissaoorcado, "vlcomissaoorcado"));
    c.push_back(col(&R::prcomissaoorcadoproduto, "prcomissaoorcadoproduto"));
    c.push_back(col(&R::vlcomissaoorcadoproduto, "vlcomissaoorcadoproduto"));
    c.push_back(col(&R::prcomissaoorcadoservico, "prcomissaoorcadoservico"));
    c.push_back(col(&R::vlcomissaoorcadoservico, "vlcomissaoorcadoservico"));
    c.push_back(col(&R::prcomissaoprodutoorcado, "prcomissaoprodutoorcado"));
    c.push_back(col(&R::vlcomissaoprodutoorcado, "vlcomissaoprodutoorcado"));
    c.push_back(col(&R::prcomissaoservicoorcado, "prcomissaoservicoorcado"));
    c.push_back(col(&R::vlcomissaoservicoorcado, "vlcomissaoservicoorcado"));
    c.push_back(col(&R::prcomissaoprodutoconserto, "prcomissaoprodutoconserto"));
    c.push_back(col(&R::vlcomissaoprodutoconserto, "vlcomissaoprodutoconserto"));
    c.push_back(col(&R::prcomissaoservicoconserto, "prcomissaoservicoconserto"));
    c.push_back(col(&R::vlcomissaoservicoconserto, "vlcomissaoservicoconserto"));
    c.push_back(col(&R::nurevisao, "nurevisao"));
    return metaOrdserv<R>("ordserv", std::move(c));
  }();
  return m;
}

// Recomputes the totals from the two lists in memory, so both must be filled first, for example by
// LerItens; with empty lists the sums come out as zero. The discount is settled before the total
// that subtracts it. It changes this object and its items but stores nothing.
void TOrdServ::Calcular() {
  if (boitemdesconto != "S") {
    itordserv.RatearPRDesconto(boitemdesconto, prdesconto, vldesconto);
    // Read back from the items, so the order holds exactly what they carry. An order without items
    // ends with a discount of zero here.
    vldesconto = itordserv.vldesconto();
  } else {
    vldesconto = itordserv.vldesconto();
    // Guards the division below. A zero discount on zero goods is a valid state with percentage 0,
    // but a discount with no goods value has no percentage and is refused.
    if (vlproduto.isZero()) {
      if (!vldesconto.isZero())
        throw core::ValidationError("Não é possível calcular o percentual de desconto sem valor de produtos.\r"
                                    "Informe os produtos antes do desconto.");
      prdesconto = 0;
    } else {
      // The percentage follows from the values: a discount of 5.00 on 200.00 gives 2.5.
      prdesconto = vldesconto.toDouble() / vlproduto.toDouble() * 100;
    }
  }
  vlproduto = itordserv.vlproduto();
  qtitem = itordserv.qtitem();
  vlservico = itordserv.vlservico();
  vlservicoterceiro = itordservexterno.VlTotal();
  // Goods of 105.00 with IPI, services of 50.00, outside services of 20.00 and a discount of 10.00
  // give 165.00.
  vltotal = vlproduto + vlservico + vlservicoterceiro - vldesconto;
}

int TordservList::indice(std::int32_t cdordserv) const { return indice(cdordserv, empresaOrdserv()); }

// Compares the company as well as the code, so a list holding orders of several companies does not
// confuse two that share a code. The one-argument form supplies the session's company.
int TordservList::indice(std::int32_t cdordserv, std::int64_t cdempresa) const {
  for (int i = 0; i < Count(); ++i) {
    const TOrdServ& o = (*this)[static_cast<std::size_t>(i)];
    if (o.cdordserv == cdordserv && o.cdempresa == cdempresa) return i;
  }
  return -1;
}

// Returns the order's index, loading it when it is not listed yet, or -1 when it is not stored.
int TordservList::AdicionarSeNaoExistir(std::int32_t cdordserv) {
  if (const int i = indice(cdordserv); i >= 0) return i;
  TOrdServ* o = New();
  if (!o->Select(empresaOrdserv(), cdordserv)) {
    // An order that is not stored is not listed.
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

// Uses the order's own cdordserv, so that has to be set beforehand. Ler looks in the session's
// company, not in the cdempresa of this record.
void TOrdServ::LerItens() {
  itordserv.Ler(cdordserv);
  itordservexterno.Ler(cdordserv);
}

// Unlike the other tables here, this one builds directly on TPersistentObject. It therefore lists
// cdempresa itself, as part of a two-column key, and spells out its factory instead of going
// through metaOrdserv.
const RecordMeta& Tordservrevisao::Meta() {
  static const RecordMeta m = [] {
    using R = Tordservrevisao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::cdordservrevisao, "cdordservrevisao", Pk));
    c.push_back(col(&R::cdordserv, "cdordserv", FK | AObrigatorio));
    c.push_back(col(&R::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&R::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&R::tsrevisao, "tsrevisao", AObrigatorio));
    c.push_back(col(&R::nurevisao, "nurevisao", AObrigatorio));
    c.push_back(col(&R::dsrevisao, "dsrevisao", AObrigatorio));
    return RecordMeta("ordservrevisao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

// Column table of an order's passage through a stage. The work queue's personal boxes are read
// from these rows.
const RecordMeta& TItEtapa::Meta() {
  static const RecordMeta m = [] {
    using R = TItEtapa;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditetapa, "cditetapa", Pk));
    c.push_back(col(&R::cdordserv, "cdordserv", FK | AObrigatorio));
    c.push_back(col(&R::cdetapa, "cdetapa", FK));
    c.push_back(col(&R::cdstitetapa, "cdstitetapa", FK));
    // Null while nobody holds the entry. CaixaPessoal relies on that null to let one person take
    // it.
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::hrinicio, "hrinicio"));
    // Null marks the entry as open. The queue's counts and lists and the take into a personal box
    // all test for it.
    c.push_back(col(&R::dtfinal, "dtfinal"));
    c.push_back(col(&R::hrfinal, "hrfinal"));
    // Start of the holder's share of the stage, apart from dtinicio. CaixaPessoal writes it with
    // hriniciofunc when the entry is taken.
    c.push_back(col(&R::dtiniciofunc, "dtiniciofunc"));
    c.push_back(col(&R::hriniciofunc, "hriniciofunc"));
    c.push_back(col(&R::dtfinalfunc, "dtfinalfunc"));
    c.push_back(col(&R::hrfinalfunc, "hrfinalfunc"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dssolucao, "dssolucao"));
    return metaOrdserv<R>("itetapa", std::move(c));
  }();
  return m;
}

// Calling each Meta() here also builds its table. Passing pointers to them is sound because they
// are statics that live until the program ends. A new record type of this file has to be added to
// the list to be registered.
void registerServiceOrderRecords() {
  for (const RecordMeta* m : {&TOrdServ::Meta(), &TItOrdserv::Meta(), &TTPOrdserv::Meta(), &TPrioridade::Meta(),
                              &TItordservexterno::Meta(), &Tordservrevisao::Meta(), &TItEtapa::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::services
