/*
 * Maps quotations, their delivery address, status history and revisions to database tables, and
 * holds the rules that total, change and save a quotation. A change to items generally runs in one
 * order: read the header, type and items, alter the items, let Calcular push header amounts down
 * to them and sum them back up, then write everything in one transaction. Calcular and the status
 * rules read flags from tporcamento, so the type has to be loaded before they run. For item status
 * and rate changes, copies of the rows as read are kept so that the write can compare against
 * them. The list class at the end applies reading, status updates and inserts to many quotations.
 */
#include "sales/quotations/orm/orcamento.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/errors.h"
#include "core/interaction.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/payment/orm/condpagto.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

// The lambda runs on the first call and its result is shared by later ones; C++ makes that first
// initialization thread-safe. Each entry ties a member to a column by a text name, and the
// compiler can't check that text against the table, so a renamed column has to be changed here by
// hand.
const RecordMeta& TOrcamentoEntrega::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TOrcamentoEntrega::cdorcamento, "cdorcamento", Pk));
    c.push_back(col(&TOrcamentoEntrega::cduf, "cduf", FK));
    c.push_back(col(&TOrcamentoEntrega::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TOrcamentoEntrega::dsendereco, "dsendereco"));
    c.push_back(col(&TOrcamentoEntrega::dsnumero, "dsnumero"));
    c.push_back(col(&TOrcamentoEntrega::dscomplemento, "dscomplemento"));
    c.push_back(col(&TOrcamentoEntrega::nmbairro, "nmbairro"));
    c.push_back(col(&TOrcamentoEntrega::nucxpostal, "nucxpostal"));
    c.push_back(col(&TOrcamentoEntrega::nucep, "nucep"));
    c.push_back(col(&TOrcamentoEntrega::dsreferencia, "dsreferencia"));
    c.push_back(col(&TOrcamentoEntrega::nufax, "nufax"));
    c.push_back(col(&TOrcamentoEntrega::nufone, "nufone"));
    return RecordMeta("orcamentoentrega", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TOrcamentoEntrega>(); });
  }();
  return meta;
}

// Builds on TPersistentObject's metadata rather than TRegistroOrvane's, and lists cdempresa itself
// as the first part of the key.
const RecordMeta& THStOrcamento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&THStOrcamento::cdempresa, "cdempresa", Pk));
    c.push_back(col(&THStOrcamento::cdhstorcamento, "cdhstorcamento", Pk));
    c.push_back(col(&THStOrcamento::cdorcamento, "cdorcamento", FK | AObrigatorio));
    c.push_back(col(&THStOrcamento::cdstorcamento, "cdstorcamento", FK | AObrigatorio));
    c.push_back(col(&THStOrcamento::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&THStOrcamento::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&THStOrcamento::tshistorico, "tshistorico", AObrigatorio));
    c.push_back(col(&THStOrcamento::dsjustificativa, "dsjustificativa"));
    return RecordMeta("hstorcamento", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<THStOrcamento>(); });
  }();
  return meta;
}

// Keyed like the history record, by company plus its own code; cdorcamento is a plain reference
// here, so one quotation can have many revision rows.
const RecordMeta& TOrcamentorevisao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TOrcamentorevisao::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TOrcamentorevisao::cdorcamentorevisao, "cdorcamentorevisao", Pk));
    c.push_back(col(&TOrcamentorevisao::cdorcamento, "cdorcamento", FK | AObrigatorio));
    c.push_back(col(&TOrcamentorevisao::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&TOrcamentorevisao::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&TOrcamentorevisao::tsrevisao, "tsrevisao", AObrigatorio));
    c.push_back(col(&TOrcamentorevisao::nurevisao, "nurevisao", AObrigatorio));
    c.push_back(col(&TOrcamentorevisao::dsrevisao, "dsrevisao", AObrigatorio));
    return RecordMeta("orcamentorevisao", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TOrcamentorevisao>(); });
  }();
  return meta;
}

// A field missing from this list is unknown to whatever works from the metadata. The item,
// payment, type and delivery members are not columns, which is why the assignment operator copies
// them separately.
const RecordMeta& TOrcamento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TOrcamento::cdorcamento, "cdorcamento", Pk));
    c.push_back(col(&TOrcamento::cdproduto, "cdproduto", FK));
    c.push_back(col(&TOrcamento::cdcliente, "cdcliente", FK));
    c.push_back(col(&TOrcamento::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TOrcamento::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&TOrcamento::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TOrcamento::cdfuncionariovendedor, "cdfuncionariovendedor", FK));
    c.push_back(col(&TOrcamento::cdfuncionarioorcamentista, "cdfuncionarioorcamentista", FK));
    c.push_back(col(&TOrcamento::cdclienteliberado, "cdclienteliberado", FK));
    c.push_back(col(&TOrcamento::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TOrcamento::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&TOrcamento::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TOrcamento::cditcontcliente, "cditcontcliente", FK));
    c.push_back(col(&TOrcamento::cdorcamentoatravesde, "cdorcamentoatravesde", FK));
    c.push_back(col(&TOrcamento::cdprioridade, "cdprioridade", FK));
    c.push_back(col(&TOrcamento::cdperiodicidade, "cdperiodicidade", FK));
    c.push_back(col(&TOrcamento::cditcontclienteresponsavel, "cditcontclienteresponsavel", FK));
    c.push_back(col(&TOrcamento::cdperiodicidadeatendimento, "cdperiodicidadeatendimento", FK));
    c.push_back(col(&TOrcamento::cdtpag, "cdtpag", FK));
    c.push_back(col(&TOrcamento::cdtppreco, "cdtppreco", FK));
    c.push_back(col(&TOrcamento::cdlistapreco, "cdlistapreco", FK));
    c.push_back(col(&TOrcamento::cdtpentrega, "cdtpentrega", FK));
    c.push_back(col(&TOrcamento::cdtband, "cdtband", FK));
    c.push_back(col(&TOrcamento::cdtporcamento, "cdtporcamento", FK | AObrigatorio));
    c.push_back(col(&TOrcamento::cdstorcamento, "cdstorcamento", FK | AObrigatorio));
    c.push_back(col(&TOrcamento::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TOrcamento::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&TOrcamento::vlproduto, "vlproduto", AObrigatorio));
    c.push_back(col(&TOrcamento::cddigitado, "cddigitado"));
    c.push_back(col(&TOrcamento::dtprventrega, "dtprventrega"));
    c.push_back(col(&TOrcamento::dtvalidade, "dtvalidade"));
    c.push_back(col(&TOrcamento::dtprorrogacao, "dtprorrogacao"));
    c.push_back(col(&TOrcamento::nucotacao, "nucotacao"));
    c.push_back(col(&TOrcamento::vlicms, "vlicms"));
    c.push_back(col(&TOrcamento::prdesconto, "prdesconto"));
    c.push_back(col(&TOrcamento::vldesconto, "vldesconto"));
    c.push_back(col(&TOrcamento::vltotalsdesconto, "vltotalsdesconto"));
    c.push_back(col(&TOrcamento::dsobservacao, "dsobservacao"));
    c.push_back(col(&TOrcamento::dsobsinterna, "dsobsinterna"));
    c.push_back(col(&TOrcamento::vlfrete, "vlfrete"));
    c.push_back(col(&TOrcamento::qtitem, "qtitem"));
    c.push_back(col(&TOrcamento::qtaprovado, "qtaprovado"));
    c.push_back(col(&TOrcamento::qtcancelada, "qtcancelada"));
    c.push_back(col(&TOrcamento::qtfaturada, "qtfaturada"));
    c.push_back(col(&TOrcamento::dtfechamento, "dtfechamento"));
    c.push_back(col(&TOrcamento::alicms, "alicms"));
    c.push_back(col(&TOrcamento::vlipi, "vlipi"));
    c.push_back(col(&TOrcamento::vltotalcipi, "vltotalcipi"));
    c.push_back(col(&TOrcamento::psbruto, "psbruto"));
    c.push_back(col(&TOrcamento::vlicmssubtrib, "vlicmssubtrib"));
    c.push_back(col(&TOrcamento::dtresposta, "dtresposta"));
    c.push_back(col(&TOrcamento::dtemail, "dtemail"));
    c.push_back(col(&TOrcamento::vlpis, "vlpis"));
    c.push_back(col(&TOrcamento::vlcofins, "vlcofins"));
    c.push_back(col(&TOrcamento::vlcsll, "vlcsll"));
    c.push_back(col(&TOrcamento::vlirpj, "vlirpj"));
    c.push_back(col(&TOrcamento::vlproducao, "vlproducao"));
    c.push_back(col(&TOrcamento::vlmaterial, "vlmaterial"));
    c.push_back(col(&TOrcamento::vlcusto, "vlcusto"));
    c.push_back(col(&TOrcamento::vlpreparacao, "vlpreparacao"));
    c.push_back(col(&TOrcamento::vloperacao, "vloperacao"));
    c.push_back(col(&TOrcamento::qtoperacao, "qtoperacao"));
    c.push_back(col(&TOrcamento::qtpreparacao, "qtpreparacao"));
    c.push_back(col(&TOrcamento::qthora, "qthora"));
    c.push_back(col(&TOrcamento::vllucro, "vllucro"));
    c.push_back(col(&TOrcamento::vliss, "vliss"));
    c.push_back(col(&TOrcamento::vlimposto, "vlimposto"));
    c.push_back(col(&TOrcamento::vlvendaliquida, "vlvendaliquida"));
    c.push_back(col(&TOrcamento::vllucrobruto, "vllucrobruto"));
    c.push_back(col(&TOrcamento::vldespesa, "vldespesa"));
    c.push_back(col(&TOrcamento::vldespesaadministrativa, "vldespesaadministrativa"));
    c.push_back(col(&TOrcamento::vldespesafrete, "vldespesafrete"));
    c.push_back(col(&TOrcamento::vldespesacomercial, "vldespesacomercial"));
    c.push_back(col(&TOrcamento::vldespesaembalagem, "vldespesaembalagem"));
    c.push_back(col(&TOrcamento::vldespesaseguro, "vldespesaseguro"));
    c.push_back(col(&TOrcamento::vllucroir, "vllucroir"));
    c.push_back(col(&TOrcamento::vlircsll, "vlircsll"));
    c.push_back(col(&TOrcamento::vlcpp, "vlcpp"));
    c.push_back(col(&TOrcamento::vlsimples, "vlsimples"));
    c.push_back(col(&TOrcamento::vlrecurso, "vlrecurso"));
    c.push_back(col(&TOrcamento::vlcomissao, "vlcomissao"));
    c.push_back(col(&TOrcamento::hrresposta, "hrresposta"));
    c.push_back(col(&TOrcamento::hrrespostafinal, "hrrespostafinal"));
    c.push_back(col(&TOrcamento::boitemdesconto, "boitemdesconto"));
    c.push_back(col(&TOrcamento::nmcontato, "nmcontato"));
    c.push_back(col(&TOrcamento::nucontrato, "nucontrato"));
    c.push_back(col(&TOrcamento::nuperiodicidade, "nuperiodicidade"));
    c.push_back(col(&TOrcamento::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&TOrcamento::prmulta, "prmulta"));
    c.push_back(col(&TOrcamento::prmoradiaria, "prmoradiaria"));
    c.push_back(col(&TOrcamento::nudiasrescisao, "nudiasrescisao"));
    c.push_back(col(&TOrcamento::nudias, "nudias"));
    c.push_back(col(&TOrcamento::dstag, "dstag"));
    c.push_back(col(&TOrcamento::dstag2, "dstag2"));
    c.push_back(col(&TOrcamento::dstag3, "dstag3"));
    c.push_back(col(&TOrcamento::nudiasmedicao, "nudiasmedicao"));
    c.push_back(col(&TOrcamento::dstag4, "dstag4"));
    c.push_back(col(&TOrcamento::dstag5, "dstag5"));
    c.push_back(col(&TOrcamento::boalmoco, "boalmoco"));
    c.push_back(col(&TOrcamento::hrinicio, "hrinicio"));
    c.push_back(col(&TOrcamento::hrfim, "hrfim"));
    c.push_back(col(&TOrcamento::bomanutencao, "bomanutencao"));
    c.push_back(col(&TOrcamento::nuperiodicidadeatendimento, "nuperiodicidadeatendimento"));
    c.push_back(col(&TOrcamento::vlcustokg, "vlcustokg"));
    c.push_back(col(&TOrcamento::vldescontoimposto, "vldescontoimposto"));
    c.push_back(col(&TOrcamento::nuorcamento, "nuorcamento"));
    c.push_back(col(&TOrcamento::dsorcamento, "dsorcamento"));
    c.push_back(col(&TOrcamento::vlimpostoincluso, "vlimpostoincluso"));
    c.push_back(col(&TOrcamento::vlimpostoexcluso, "vlimpostoexcluso"));
    c.push_back(col(&TOrcamento::prlucroliquido, "prlucroliquido"));
    c.push_back(col(&TOrcamento::prcontribuicao, "prcontribuicao"));
    c.push_back(col(&TOrcamento::vlcontribuicao, "vlcontribuicao"));
    c.push_back(col(&TOrcamento::vlkg, "vlkg"));
    c.push_back(col(&TOrcamento::dsreferencia, "dsreferencia"));
    c.push_back(col(&TOrcamento::dtprazo, "dtprazo"));
    c.push_back(col(&TOrcamento::hrprazo, "hrprazo"));
    c.push_back(col(&TOrcamento::pracrescimo, "pracrescimo"));
    c.push_back(col(&TOrcamento::bodescontoitem, "bodescontoitem"));
    c.push_back(col(&TOrcamento::vltroco, "vltroco"));
    c.push_back(col(&TOrcamento::nudiasentrega, "nudiasentrega"));
    c.push_back(col(&TOrcamento::nurevisao, "nurevisao"));
    c.push_back(col(&TOrcamento::bofreteitem, "bofreteitem"));
    c.push_back(col(&TOrcamento::cdorcamentomobile, "cdorcamentomobile"));
    c.push_back(col(&TOrcamento::boentregue, "boentregue"));
    c.push_back(col(&TOrcamento::nudiasgarantia, "nudiasgarantia"));
    c.push_back(col(&TOrcamento::nudiasexecucao, "nudiasexecucao"));
    return RecordMeta("orcamento", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TOrcamento>(); });
  }();
  return meta;
}

// Defined in this source, which includes the TCliente and TCondpagto headers, because destroying
// the pointers that hold them needs the complete types.
TOrcamento::TOrcamento() = default;
TOrcamento::~TOrcamento() = default;
// The members start out default-constructed and the assignment operator then fills them, so the
// rules for copying live in one place.
TOrcamento::TOrcamento(const TOrcamento& o) : TRegistroOrvane(o) { *this = o; }
TOrcamento& TOrcamento::operator=(const TOrcamento& o) {
  // Without this guard a self-assignment would clear the item list and then copy from the list it
  // had just emptied.
  if (this != &o) {
    TRegistroOrvane::operator=(o);
    CopiarObjeto(o);
    // The snapshot describes the row this object had read before. Kept, it would make
    // GravarCabecalho compare the new contents with a different row.
    cabecalhoLido_.reset();
    storcamento = o.storcamento;
    tporcamento = o.tporcamento;
    orcamentoentrega = o.orcamentoentrega;
    // Each item is copied into a fresh object, so the two quotations share no items. The cached
    // cliente_ and condpagto_ are left out of the copy, and the target keeps whatever it had.
    itorcamento.Clear();
    for (const auto& i : o.itorcamento.items) *itorcamento.New() = *i;
    orcamentotpag.Clear();
    for (const auto& t : o.orcamentotpag.items) *orcamentotpag.New() = *t;
  }
  return *this;
}

// Creates an empty customer on first use and does not read it from the database; the caller has to
// Select it, as ObterEmail does.
masterdata::TCliente& TOrcamento::cliente() {
  if (!cliente_) cliente_ = std::make_unique<masterdata::TCliente>();
  return *cliente_;
}
masterdata::TCondpagto& TOrcamento::condpagto() {
  if (!condpagto_) condpagto_ = std::make_unique<masterdata::TCondpagto>();
  return *condpagto_;
}

// Looks the type up by the current cdtporcamento, so the header has to be read, or that field set,
// beforehand.
bool TOrcamento::LerTipo() { return tporcamento.Select(session().cdempresa(), cdtporcamento); }
bool TOrcamento::LerTipo(db::Transaction& tr) { return tporcamento.Select(tr, session().cdempresa(), cdtporcamento); }

// When the header is not found the item and payment lists keep their previous contents. The type
// is not read here, so call LerTipo before Calcular.
bool TOrcamento::Ler(std::int32_t codigo) {
  if (!Select(session().cdempresa(), codigo)) return false;
  itorcamento.Ler(cdorcamento);
  orcamentotpag.Ler(cdorcamento);
  return true;
}

// Goes to the database on each call; inside a loop, read it once and pass the value on.
std::int32_t TOrcamento::regimeEmpresa() {
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select cdtpregime from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
}
std::string TOrcamento::regimeTributarioEmpresa() {
  return TGetSQL::getStr("select cdtpregimetributario from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

// For callers without a transaction of their own. It opens one per call, so code that handles many
// items does better with the overload below.
MarkupOpcoes opcoesMarkup(const TTPOrcamento& tipo, std::int32_t cdproduto) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  MarkupOpcoes o = opcoesMarkup(tr, tipo, cdproduto);
  tr.commit();
  return o;
}

// Apart from boservico, the options depend on the company and the type but not on the product.
// RecalcularAlicms relies on this when it reads them once and swaps in boservico for each item.
MarkupOpcoes opcoesMarkup(db::Transaction& tr, const TTPOrcamento& tipo, std::int32_t cdproduto) {
  MarkupOpcoes o;
  std::int32_t regime = 0;
  {
    // The company's settings and the product's service flag in one query.
    db::Statement st(tr,
                     "select e.cdtpregime, e.cdtpregimetributario, e.bobasesemicms, (select tpproduto.boservico from "
                     "produto inner join tpproduto on tpproduto.cdempresa=produto.cdempresa and "
                     "tpproduto.cdtpproduto=produto.cdtpproduto where produto.cdempresa=e.cdempresa and "
                     "produto.cdproduto=:p) from empresa e where e.cdempresa=:e");
    st.set("e", session().cdempresa());
    st.set("p", cdproduto);
    st.execute();
    // Without a company row, regime stays 0 and the fields read here keep their defaults. An
    // unknown product makes the subquery null, which counts as not being a service.
    if (st.fetch()) {
      regime = st.isNull(0) ? 0 : static_cast<std::int32_t>(st.asInt64(0));
      o.cdtpregimetributario = st.isNull(1) ? std::string() : st.asString(1);
      o.bobasesemicms = !st.isNull(2) && st.asString(2) == "S";
      o.boservico = !st.isNull(3) && st.asString(3) == "S";
    }
    st.closeCursor();
  }
  o.bocalculo = tipo.bocalculo == "S";
  o.bocaldeiraria = tipo.bocaldeiraria == "S";
  // The type receives the company's regime and gives back the one to use, so its answer, not the
  // company column, is what the markup sees.
  o.cdtpregime = tipo.obterTpRegime(regime);
  o.boircsnabaterlucro = tipo.boircsnabaterlucro;
  return o;
}

// ------------------------------------------------------------------ totals

void TOrcamento::Calcular() {
  // Regimes 1 and 2 select the simples calculation, any other value the normal one. The overload
  // below skips this query when the caller already knows the answer.
  const std::int32_t r = regimeEmpresa();
  Calcular(r == 1 || r == 2);
}

// Amounts move in two directions: header values such as freight and discount are shared out to the
// items, then the items' sums are read back into the header. Items, payments and the type must be
// in memory first. Nothing is written to the database.
void TOrcamento::Calcular(bool simples) {
  TitorcamentoList& it = itorcamento;
  // With bofreteitem other than "S" the header's freight is shared among the items; with "S" the
  // items' own freight is summed into the header further down. A zero product total is skipped
  // because there would be no base for the shares.
  if (bofreteitem != "S" && it.vltotal() > Currency()) it.RatearFrete(vlfrete, it.vltotal());
  it.CalcularIPI(simples);
  vlproduto = it.vltotal();
  vlipi = it.vlipi();
  psbruto = it.qtitem();
  // With every item declined nothing can take a share of the discount, and
  // the discount becomes zero below.
  if (bodescontoitem != "S" && !it.todosDeclinado()) it.RatearPRDesconto(vldesconto, prdesconto, bodescontoitem);
  // Read back from the items after the sharing, so the header agrees with what the items really
  // hold.
  vldesconto = it.vldesconto();
  // As with freight, the type decides the direction: the surcharge is either the sum of the items'
  // values or a header value shared among them.
  if (tporcamento.boitemacrescimo == "S") vlacrescimo = it.vlacrescimo();
  else it.RatearAcrescimo(vlacrescimo, tporcamento.boitemacrescimo);
  // The tax steps come after freight, discount and surcharge have been placed on the items; moving
  // them up would run them on the previous shares.
  it.CalcularICMS(simples);
  it.calcularicmssubtrib(simples);
  it.CalcularTotalCIPI(simples);
  if (bofreteitem == "S") vlfrete = it.vlfrete();
  vlicmssubtrib = it.vlicmssubtrib();
  vlicms = it.vlicms();
  // For example, products 1000, discount 50, freight 30, substitution tax 20 and surcharge 0 give
  // 1000. With bofretentotal "S" the freight comes out again, leaving 970. With an IPI of 100,
  // vltotalcipi is then 1070, as IPI is kept out of vltotal itself.
  vltotal = vlproduto - vldesconto + vlfrete + vlicmssubtrib + vlacrescimo;
  if (tporcamento.bofretentotal == "S") vltotal -= vlfrete;
  if (vlproduto.isZero()) {
    prdesconto = 0;
    vldesconto = Currency();
  }
  // The change depends on the final vltotal, so this must follow every adjustment to it. CheckTpag
  // later relies on the value.
  vltroco = orcamentotpag.f_vltroco(vltotal);
  vltotalcipi = vltotal + vlipi;
  qtitem = it.qtitem();
  qtaprovado = it.QtAprovado();
  qtcancelada = it.QtCancelada();
}

// ------------------------------------------------------------------ writes

namespace {

// Runs f inside one transaction and commits after it returns. An exception from f skips the commit
// and passes on to the caller.
template <class F>
void emTransacao(F&& f) {
  db::Transaction tr(session().confire());
  f(tr);
  tr.commit();
}

// The caller supplies the time so that all rows of one save carry the same stamp. A session
// without a user (0) leaves the item's previous user in place, while the computer is overwritten
// regardless.
void carimbar(TitorcamentoList& l, core::DateTime agora) {
  for (auto& i : l.items) {
    if (session().cdusuario() != 0) i->cdusuarioa = session().cdusuario();
    i->cdcomputadora = session().cdcomputador();
    i->tsalteracao = agora;
    if (i->cdempresa == 0) i->cdempresa = session().cdempresa();
  }
}

// The header and its items reloaded, the given items in place of the stored
// ones; `lidos` gets the items as read. Items the quotation already holds (all
// of its own, as its Ler leaves them) are taken as read: reading 500 wide rows
// again cost as much as writing them.
void recarregar(db::Transaction& tr, TOrcamento& o, const TitorcamentoList& alterados, TitorcamentoList& lidos) {
  // Select overwrites the header fields in memory, so callers must change the header after this
  // call, not before.
  o.Select(tr, session().cdempresa(), o.cdorcamento);
  // Must come between the read and the first change; a later snapshot would already contain the
  // changes and hide them from the comparison.
  o.GuardarCabecalhoLido();
  // A single item that belongs to another quotation, or has no code yet, makes the whole list be
  // read again; so does an empty list.
  const bool carregados =
      !o.itorcamento.items.empty() &&
      std::all_of(o.itorcamento.items.begin(), o.itorcamento.items.end(),
                  [&](const auto& i) { return i->cdorcamento == o.cdorcamento && i->cditorcamento != 0; });
  if (!carregados) o.itorcamento.Ler(o.cdorcamento);
  // The copies are taken before the changed items replace the stored ones, so they keep the old
  // values. For this to work, `alterados` has to be a different list from the quotation's own.
  lidos.Clear();
  for (const auto& i : o.itorcamento.items) lidos.items.push_back(std::make_unique<TITOrcamento>(*i));
  for (const auto& a : alterados.items) {
    // A changed item that the quotation does not hold is passed over here; GravarAlteracoes writes
    // it separately.
    const int k = o.itorcamento.indice(a->cditorcamento);
    if (k >= 0) o.itorcamento[k] = *a;
  }
  o.orcamentotpag.Ler(tr, o.cdorcamento);
}

void recarregar(TOrcamento& o, const TitorcamentoList& alterados, TitorcamentoList& lidos) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  recarregar(tr, o, alterados, lidos);
  tr.commit();
}

}  // namespace

// Takes the lists as recarregar left them and writes the items, header and payments in one
// transaction with one time.
void TOrcamento::GravarAlteracoes(const TitorcamentoList& alterados, const TitorcamentoList& lidos) {
  emTransacao([&](db::Transaction& tr) {
    const core::DateTime agora = agoraEm(tr);
    // The stamps are written into the caller's own items in spite of the const parameter, so a
    // list that was itself declared const must not be passed.
    auto& dados = const_cast<TitorcamentoList&>(alterados);
    carimbar(dados, agora);
    // A given item the quotation's list holds is written with the list, as
    // it stands after the header's calculation; the others as given.
    TitorcamentoList fora;
    for (const auto& a : dados.items)
      if (itorcamento.indice(a->cditorcamento) < 0) fora.items.push_back(std::make_unique<TITOrcamento>(*a));
    TModelFiredacArrayDML::Update(tr, fora);
    GravarCabecalho(tr, agora);
    carimbar(itorcamento, agora);
    TModelFiredacArrayDML::UpdateChanged(tr, itorcamento, lidos);
    for (auto& p : orcamentotpag.items) atualizarEm(tr, *p, agora);
  });
}

// Copies the mapped fields alone through CopiarObjeto; the assignment operator would also
// duplicate the items and payments.
void TOrcamento::GuardarCabecalhoLido() {
  if (!cabecalhoLido_) cabecalhoLido_ = std::make_unique<TOrcamento>();
  cabecalhoLido_->CopiarObjeto(*this);
}

// With a snapshot the write is given both the current and the read record; without one it falls
// back to a full update.
void TOrcamento::GravarCabecalho(db::Transaction& tr, core::DateTime agora) {
  // Moving the snapshot out makes it good for one write. A second save, or a retry after a
  // failure, does a full update unless the header is read again.
  const std::unique_ptr<TOrcamento> lido = std::move(cabecalhoLido_);
  if (!lido) {
    atualizarEm(tr, *this, agora);
    return;
  }
  // This path does not go through atualizarEm, so the company and the update stamp have to be set
  // by hand.
  if (cdempresa == 0) cdempresa = session().cdempresa();
  stampUpdate(agora);
  TModelFiredacArrayDML::updateChanged(tr, TModelFiredacArrayDML::record(*this), TModelFiredacArrayDML::record(*lido),
                                       batchOptionsFor(BatchOperation::Update, "orcamento"));
}

// Sets the status of the given items, then derives the header's status and totals and saves. The
// caller's list is edited in place and loses the items that may not be declined. False means that
// no item changed and nothing was written. The type must be loaded already.
bool TOrcamento::AlterarStatusItem(TitorcamentoList& itens, std::int32_t st) {
  // An item that went into an order (some quantity approved, or served) is
  // not declined: it would leave the quotation's totals while its order
  // stands. The stored values decide, whatever the list brought.
  if (st == 4) {
    // Codes of the quotation's items that the database says went into an order; gathered in a
    // short read transaction that ends before any write begins.
    std::set<std::int64_t> pedidos;
    {
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement q(tr,
                      "select cditorcamento from itorcamento where cdempresa=:e and cdorcamento=:o and "
                      "(qtaprovado>0 or cdstitorcamento=2)");
      q.set("e", session().cdempresa());
      q.set("o", cdorcamento);
      q.execute();
      while (q.fetch()) pedidos.insert(q.asInt64(0));
      tr.commit();
    }
    // Either source is enough to keep an item from being declined: the values in the given list or
    // the stored ones.
    std::erase_if(itens.items, [&](const auto& i) {
      return i->qtaprovado > 0 || i->cdstitorcamento == 2 || pedidos.count(i->cditorcamento) > 0;
    });
  }
  bool mudou = false;
  // Items that already have the status do not count as changed, so repeating the same request
  // writes nothing.
  for (auto& i : itens.items)
    if (i->cdstitorcamento != st) {
      i->cdstitorcamento = st;
      mudou = true;
    }
  if (!mudou) return false;
  TitorcamentoList lidos;
  // Has to stand between the item changes, which it carries into the quotation's list, and the
  // header status below, which its read would overwrite.
  recarregar(*this, itens, lidos);
  TitorcamentoList& it = itorcamento;
  // The order of the tests matters, since the first one that holds decides. If none holds, or all
  // items are declined and the type has bondeclinarautomaticamente "S", the header keeps the
  // status just read.
  if (st == 4) {
    if (it.todosDeclinado()) {
      if (tporcamento.bondeclinarautomaticamente != "S") cdstorcamento = 4;
    } else if (it.StatusParcial()) {
      cdstorcamento = 3;
    } else if (it.todosatendido()) {
      cdstorcamento = 2;
    }
  } else {
    // Reopening gives 3 while the items are in a partial state and 1 otherwise, whatever the
    // header's status was before.
    cdstorcamento = it.StatusParcial() ? 3 : 1;
  }
  // A changed status can move an item in or out of the totals, so they are worked out again before
  // the save.
  Calcular();
  GravarAlteracoes(itens, lidos);
  return true;
}

bool TOrcamento::DeclinarItem(TitorcamentoList& itens) { return AlterarStatusItem(itens, 4); }
bool TOrcamento::ReabrirItem(TitorcamentoList& itens) { return AlterarStatusItem(itens, 1); }

// Calculation and saving are separate steps: RecalcularAlicms finishes its read transaction before
// the write transaction opens, and can be called alone to see the result without storing it.
bool TOrcamento::AlterarAlicms(TitorcamentoList& itens, double aliquota) {
  TitorcamentoList lidos;
  if (!RecalcularAlicms(itens, aliquota, lidos)) return false;
  GravarAlteracoes(itens, lidos);
  return true;
}

// On true, the quotation holds the new totals and `lidos` the items as read, ready for
// GravarAlteracoes. On false, neither the quotation's items nor its totals were recalculated,
// though items in `itens` may already carry the new rate.
bool TOrcamento::RecalcularAlicms(TitorcamentoList& itens, double aliquota, TitorcamentoList& lidos) {
  // Every read of the step in one read-only transaction: the type; the sums
  // of the changed items' detail rows that the markup takes (a rate change
  // leaves the rows as they are), the type's and company's markup options
  // once and whether each product is a service; then the header and its
  // payment rows as stored.
  db::Transaction leitura(session().confire(), db::Transaction::Mode::ReadOnly);
  LerTipo(leitura);
  // These pointers refer to objects owned by `itens`, so no item may be removed from that list
  // until the recalculation is over.
  std::vector<TITOrcamento*> alterados;
  for (auto& i : itens.items) {
    if (i->alicms == aliquota) continue;
    i->alicms = aliquota;
    if (tporcamento.boitemcusto == "S") alterados.push_back(i.get());
  }
  if (alterados.empty()) {
    leitura.commit();
    return false;
  }
  const std::map<std::int32_t, SomasDetalhes> detalhes = TitorcamentoList::LerSomasDetalhes(leitura, alterados);
  // The list is not empty at this point, so front() is valid. Its product supplies the first
  // service flag along with the shared options.
  const MarkupOpcoes base = opcoesMarkup(leitura, tporcamento, alterados.front()->cdproduto);
  std::map<std::int32_t, bool> servico{{alterados.front()->cdproduto, base.boservico}};
  {
    std::string codigos;
    for (TITOrcamento* i : alterados)
      if (!servico.count(i->cdproduto)) {
        // Entering false first has two effects: a repeated product is queried once, and a product
        // the query does not return counts as not being a service. With products 10, 12, 12 and
        // 15, product 10 is already known and the query asks for "12,15".
        servico[i->cdproduto] = false;
        codigos += (codigos.empty() ? "" : ",") + std::to_string(i->cdproduto);
      }
    if (!codigos.empty()) {
      db::Statement st(leitura,
                       "select produto.cdproduto, tpproduto.boservico from produto inner join tpproduto on "
                       "tpproduto.cdempresa=produto.cdempresa and tpproduto.cdtpproduto=produto.cdtpproduto where "
                       "produto.cdempresa=:e and produto.cdproduto in (" + codigos + ")");
      st.set("e", session().cdempresa());
      st.execute();
      while (st.fetch()) servico[static_cast<std::int32_t>(st.asInt64(0))] = !st.isNull(1) && st.asString(1) == "S";
      st.closeCursor();
    }
  }
  for (TITOrcamento* i : alterados) {
    MarkupOpcoes o = base;
    o.boservico = servico[i->cdproduto];
    // at() throws if an item has no entry, so LerSomasDetalhes must return one for each item
    // passed to it, even an item without detail rows.
    i->CalcularMarkup(o, detalhes.at(i->cditorcamento));
    i->Calcular();
  }
  // Placed after the item calculation because it copies the finished items into the quotation's
  // list, which Calcular then sums.
  recarregar(leitura, *this, itens, lidos);
  leitura.commit();
  Calcular();
  return true;
}

// Status 2 means something is still to be billed, 99 that nothing is. With 10 items and 2
// cancelled, 5 billed gives 8 > 5 and so 2, while 8 billed gives 99. The counters are used as they
// stand in the object, so they must be up to date.
void TOrcamento::AtualizarStatus() {
  cdstorcamento = (qtitem - qtcancelada > qtfaturada) ? 2 : 99;
  Update();
}

// Same rule, but the update joins the caller's transaction and takes effect with its commit.
void TOrcamento::AtualizarStatus(db::Transaction& tr) {
  cdstorcamento = (qtitem - qtcancelada > qtfaturada) ? 2 : 99;
  atualizarEm(tr, *this, agoraEm(tr));
}

// Needs the type loaded, and waits for the user's answer, so it should not be called while a
// transaction is open. False means the type does not number revisions or the user declined; the
// number is then unchanged.
bool TOrcamento::GerarNumeroRevisao() {
  if (tporcamento.bonurevisao != "S") return false;
  if (session().interaction().ask(core::MessageKind::Confirmation, "Gerar número de revisão?",
                                  core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    return false;
  ++nurevisao;
  Update();
  return true;
}

// The contact's address takes precedence, and the customer's is used when there is no contact or
// the contact has no address. The result can be empty.
void TOrcamento::ObterEmail(std::string& email) {
  email.clear();
  const std::int64_t e = session().cdempresa();
  if (cditcontcliente != 0)
    email = TGetSQL::getStr("select email from itcontcliente where cdempresa=:e and cditcontcliente=:c",
                            {{"e", e}, {"c", cditcontcliente}});
  if (email.empty() && cdcliente != 0) {
    // The cached customer is read again when its code differs from the quotation's, which also
    // covers the empty object made on first use.
    if (cliente().cdcliente != cdcliente) cliente().Select(e, cdcliente);
    email = cliente().email;
  }
}

// Payments must cover the total and may exceed it by no more than the change. With a total of 100
// and change of 20, sums from 100 to 120 pass, and 99 or 121 fail. A zero sum passes, so a
// quotation without payments is accepted. Run Calcular first, since vltotal and vltroco must be
// current.
bool TOrcamento::CheckTpag() {
  if (tporcamento.botpag != "S") return true;
  const Currency soma = orcamentotpag.vlorcamentotpag();
  if (soma.isZero()) return true;
  if (soma < vltotal) return false;
  if (soma > vltotal + vltroco) return false;
  return true;
}

// True signals the problem case: a delivery forecast earlier than the issue date. An empty
// forecast or one on the same day gives false.
bool TOrcamento::consistirDataPrevisao() const {
  return !dtprventrega.isEmpty() && dtprventrega < dtemissao;
}

// ------------------------------------------------------------------ class operations

namespace {

// The type is read after the header because its code comes from there. Shared by the operations
// below that start from a code alone.
bool carregar(TOrcamento& o, std::int32_t cdorcamento) {
  if (!o.Select(session().cdempresa(), cdorcamento)) return false;
  o.LerTipo();
  o.itorcamento.Ler(cdorcamento);
  return true;
}

}  // namespace

// If the quotation exists but the item does not, there is nothing to delete, yet the totals are
// still recalculated and the header saved.
void TOrcamento::ItemExcluir(std::int32_t cdorcamento, std::int32_t cditorcamento) {
  TOrcamento o;
  if (!carregar(o, cdorcamento)) return;
  const int k = o.itorcamento.indice(cditorcamento);
  std::unique_ptr<TITOrcamento> excluido;
  if (k >= 0) {
    // Ownership is taken before the slot is removed, because the item's key is still needed for
    // the DELETE. Calcular then runs on the remaining items.
    excluido = std::move(o.itorcamento.items[k]);
    o.itorcamento.Remover(k);
  }
  o.Calcular();
  emTransacao([&](db::Transaction& tr) {
    const core::DateTime agora = agoraEm(tr);
    if (excluido) tr.execute(excluido->SQLDelete(), excluido->KeyParams());
    atualizarEm(tr, o, agora);
  });
}

void TOrcamento::Recalcular(std::int32_t cdorcamento) {
  TOrcamento o;
  if (!carregar(o, cdorcamento)) return;
  o.Calcular();
  emTransacao([&](db::Transaction& tr) { atualizarEm(tr, o, agoraEm(tr)); });
}

// Rebuilds the prices from the detail rows upwards: resources and materials, then each item's
// markup, then the header. A missing quotation also returns true, so the result does not tell
// whether anything was done.
bool TOrcamento::RecalcularDetalhamento(std::int32_t cdorcamento) {
  TOrcamento o;
  const std::int64_t e = session().cdempresa();
  if (!o.Select(e, cdorcamento)) return true;
  const std::string bonaceitaret =
      TGetSQL::getStr("select bonaceitaret from cliente where cdempresa=:e and cdcliente=:c", {{"e", e}, {"c", o.cdcliente}});
  o.LerTipo();
  const std::int32_t regime = o.tporcamento.obterTpRegime(regimeEmpresa());
  o.itorcamento.Ler(cdorcamento);
  // Points into the resource lists owned by `o`, so those lists must not be changed before the
  // write below.
  std::vector<TItorcamentoRecurso*> recursos;
  for (auto& ip : o.itorcamento.items) {
    TITOrcamento& i = *ip;
    // The detail rows are not part of the item list's read, and the resource and material steps
    // that follow need them in memory.
    i.LerDetalhes();
    i.itorcamentorecurso.AtualizarPreco(&recursos);
    // A type with its own regime imposes its tax rates on the items; with 0 the items keep the
    // rates they were stored with. The ICMS rate is asked for item by item because it depends on
    // the product as well as on the customer.
    if (o.tporcamento.cdtpregime != 0) {
      i.alpis = o.tporcamento.alpis;
      i.alcofins = o.tporcamento.alcofins;
      i.alipi = o.tporcamento.alipi;
      i.alcsll = o.tporcamento.alcsll;
      i.alirpj = o.tporcamento.alirpj;
      i.alicms = o.tporcamento.ObterAlicms(i.produtoCarregado().nuclfiscal, bonaceitaret);
      for (auto& m : i.itorcamentomaterial.items) m->setvalorfinal(regime);
    }
    // The markup has to come after the new rates and material values, and the item's own totals
    // after the markup.
    i.CalcularMarkup(opcoesMarkup(o.tporcamento, i.cdproduto));
    i.Calcular();
  }
  o.Calcular();
  emTransacao([&](db::Transaction& tr) {
    const core::DateTime agora = agoraEm(tr);
    for (TItorcamentoRecurso* r : recursos) atualizarEm(tr, *r, agora);
    for (auto& ip : o.itorcamento.items) {
      // Same condition as the one guarding setvalorfinal above; the two must change together, or
      // recalculated materials would not be saved.
      if (o.tporcamento.cdtpregime != 0)
        for (auto& m : ip->itorcamentomaterial.items) atualizarEm(tr, *m, agora);
      atualizarEm(tr, *ip, agora);
    }
    atualizarEm(tr, o, agora);
  });
  return true;
}

// ------------------------------------------------------------------ the list of quotations

bool TorcamentoList::LerItems(const std::string& sql) {
  // One query fetches the items of all the quotations, instead of one query for each. They are
  // then dealt out by cdorcamento, so the SQL has to return that column.
  TitorcamentoList todos;
  todos.LerSql(sql);
  for (auto& o : items) {
    // The previous items are dropped first, so a quotation with no matching rows ends up empty.
    // Rows for a quotation outside this list are ignored.
    o->itorcamento.Clear();
    for (const auto& i : todos.items)
      if (i->cdorcamento == o->cdorcamento) *o->itorcamento.New() = *i;
  }
  return true;
}

// True means the code was already in the list, false that it has just been added. The new entry
// carries its code and is not read from the database.
bool TorcamentoList::AdicionarCodigoSenaoExistir(std::int32_t cdorcamento) {
  if (Indice(cdorcamento) >= 0) return true;
  New()->cdorcamento = cdorcamento;
  return false;
}

// Returns the position in the list, or -1 for code 0 or a quotation that does not exist.
int TorcamentoList::AdicionarSeNaoExistir(std::int32_t cdorcamento) {
  if (cdorcamento == 0) return -1;
  const int i = Indice(cdorcamento);
  if (i >= 0) return i;
  TOrcamento* o = New();
  if (!o->Select(session().cdempresa(), cdorcamento)) {
    // The entry was appended before the read, so a failed read has to take it off again or an
    // empty quotation would stay in the list.
    items.pop_back();
    return -1;
  }
  return Count() - 1;
}

void TorcamentoList::AtualizarStatus() {
  for (auto& o : items) {
    // Reads the row again so that the status comes from the stored counters, not from those in the
    // list. A quotation that no longer exists is skipped, and each of the others is saved by its
    // own Update.
    if (!o->Select(session().cdempresa(), o->cdorcamento)) continue;
    o->AtualizarStatus();
  }
}

void TorcamentoList::AtualizarStatus(db::Transaction& tr) {
  for (auto& o : items) {
    // An entry's own company takes precedence over the session's, so the list may hold quotations
    // of several companies. Reading through tr lets the status take account of counters written
    // earlier in the same transaction.
    const std::int64_t e = o->cdempresa != 0 ? o->cdempresa : session().cdempresa();
    if (!o->Select(tr, e, o->cdorcamento)) continue;
    o->AtualizarStatus(tr);
  }
}

bool TorcamentoList::Existeorcamento(std::int64_t cdcliente, std::int32_t cdtporcamento) const {
  for (const auto& o : items)
    if (o->cdcliente == cdcliente && o->cdtporcamento == cdtporcamento) return true;
  return false;
}

// Looks at the items in memory, so they must have been loaded, for example by LerItems.
bool TorcamentoList::ExisteClienteProduto(std::int64_t cdcliente, std::int32_t cdproduto) const {
  for (const auto& o : items)
    if (o->cdcliente == cdcliente && o->itorcamento.ExisteProduto(cdproduto)) return true;
  return false;
}

bool TorcamentoList::InserirRegistro() {
  // All of them or none: a refused row leaves no part of the list written.
  emTransacao([&](db::Transaction& tr) { InserirRegistro(tr, agoraEm(tr)); });
  return true;
}

// Leaves the commit to the caller and gives all the rows the same time.
bool TorcamentoList::InserirRegistro(db::Transaction& tr, core::DateTime agora) {
  for (auto& o : items) inserirEm(tr, *o, agora);
  return true;
}

void TorcamentoList::GerarSQLInsert(TCmdSQLList& script) {
  // Each header's command goes in ahead of those of its items, so a script run in order creates
  // the quotation before the rows that refer to it.
  for (auto& o : items) {
    std::string t = o->Insert(true);
    script.Adicionar(SqlCommand{t, o->SQLInsert(), o->AllParams()});
    for (auto& i : o->itorcamento.items) {
      t = i->Insert(true);
      script.Adicionar(SqlCommand{t, i->SQLInsert(), i->AllParams()});
    }
  }
}

}  // namespace orvane::sales
