/*
 * Builds the SQL that finds purchase orders, lists their items and gathers the items picked for
 * goods receipt. SelectBase chooses the statement by visao, and Criterios turns the typed texts
 * and declared criteria into conditions. LocalizarItens opens the item query and has to run before
 * AdicionarOrdCompra or AdicionarItemAtual, since both return false while it is closed. Abertas
 * and Atendidas read the status columns of the search result through comStatus instead of asking
 * the database again.
 */
#include "ui/search/controller/localizar_ordcompra.h"

#include <algorithm>

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

// What the order and product statements join; the order statement's columns
// are grouped (the weight is summed over the items).
constexpr const char* kJuncoes =
    " FROM ORDCOMPRA left join stordcompra on stordcompra.cdstordcompra=ordcompra.cdstordcompra left join CONDPAGTO "
    "on CONDPAGTO.CDEMPRESA=ORDCOMPRA.CDEMPRESA and CONDPAGTO.CDCONDPAGTO=ORDCOMPRA.CDCONDPAGTO left join TPFRETE on "
    "TPFRETE.CDTPFRETE=ORDCOMPRA.CDTPFRETE left join fornecedor on fornecedor.cdfornecedor=ordcompra.cdfornecedor "
    "and fornecedor.cdempresa=ordcompra.cdempresa left join fornecedor transportadora on "
    "transportadora.cdfornecedor=ordcompra.cdfornecedortransportadora and "
    "transportadora.cdempresa=ordcompra.cdempresa left join itordcompra on itordcompra.cdordcompra=ordcompra.cdordcompra "
    "and itordcompra.cdempresa=ordcompra.cdempresa left join tpordcompra on "
    "tpordcompra.cdtpordcompra=ordcompra.cdtpordcompra and tpordcompra.cdempresa=ordcompra.cdempresa ";

// A column added here also goes into kGrupoOrdem, without its alias, because the order statement
// mixes plain columns with a sum and SQL wants those columns in the GROUP BY. Both supplier joins
// have an nmfornecedor, so the carrier's is renamed nmtransportadora.
constexpr const char* kColunasOrdem =
    "ORDCOMPRA.CDORDCOMPRA,fornecedor.CDFORNECEDOR,fornecedor.nmfornecedor,transportadora.nmfornecedor "
    "nmtransportadora,stordcompra.nmstordcompra,tpordcompra.nmtpordcompra,CONDPAGTO.NMCONDPAGTO,TPFRETE.NMTPFRETE,"
    "ORDCOMPRA.DTEMISSAO,ORDCOMPRA.DTENTREGA,stordcompra.nucor,ORDCOMPRA.CDSTORDCOMPRA,stordcompra.bonovo";
constexpr const char* kGrupoOrdem =
    "ORDCOMPRA.CDORDCOMPRA,fornecedor.CDFORNECEDOR,fornecedor.nmfornecedor,transportadora.nmfornecedor,"
    "stordcompra.nmstordcompra,tpordcompra.nmtpordcompra,CONDPAGTO.NMCONDPAGTO,TPFRETE.NMTPFRETE,"
    "ORDCOMPRA.DTEMISSAO,ORDCOMPRA.DTENTREGA,stordcompra.nucor,ORDCOMPRA.CDSTORDCOMPRA,stordcompra.bonovo";

// The status of a fully received order.
constexpr std::int64_t kAtendido = 2;

}  // namespace

TLocalizarOrdCompra::TLocalizarOrdCompra(db::Connection& connection)
    : TLocalizarBase(connection, "ordcompra", "ordcompra"),
      itens_(std::make_unique<db::Query>(connection)),
      escolhidos_({db::FieldDef::of("cdordcompra", db::FieldType::Integer), db::FieldDef::text("cddigitado", 60),
                   db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                   db::FieldDef::of("qtatendida", db::FieldType::Double), db::FieldDef::numeric("vlunitario", 4),
                   db::FieldDef::numeric("vltotal", 2), db::FieldDef::of("cditordcompra", db::FieldType::Integer),
                   db::FieldDef::of("dtemissao", db::FieldType::Date)},
                  "cditordcompra", "cdordcompra") {
  TRegistro::SetQueryLocalizar(query(), true);
  // An item fully received is not offered again.
  escolhidos_.aceita = [](const db::Dataset& item) {
    // The comparison is strict: 10 ordered with 4 received is accepted, 10 with 10 is not. Both
    // quantities come from the item row, so ConsultaItens has to keep selecting them.
    return item.field("qtitem").asDouble() > item.field("qtatendida").asDouble();
  };
  DeclararLookup("tpordcompra");
  DeclararLookup("stordcompra");
  DeclararLookup("tpaplicacao");
  DeclararLookup("condpagto");
  DeclararFaixaValor("vltotal");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtentrega");
}

TLocalizarOrdCompra::~TLocalizarOrdCompra() = default;

// The product view keeps item rows separate, while the other two views share the grouped
// statement. Items are left joined, so an order without items can still give one row, with null
// item columns. The :criterio mark sits where the WHERE clause belongs, ahead of the GROUP BY.
std::string TLocalizarOrdCompra::SelectBase() const {
  // The status code and flag ride along: approval and rating pick orders by them.
  if (visao == Visao::OrdCompraProduto)
    return std::string("SELECT ") + kColunasOrdem +
           ",ORDCOMPRA.VLTOTAL,itordcompra.nucor nucoritem,itordcompra.VLTOTAL "
           "VLTOTALITEM,itordcompra.VLFRETE,itordcompra.cddigitado,produto.nmproduto,tpitordcompra.nmtpitordcompra,"
           "itordcompra.nusequencia,itordcompra.nulote,itordcompra.psbruto,itordcompra.vlunitario,itordcompra.nucr,"
           "itordcompra.qtumidadecorrigida,itordcompra.qtitem" +
           kJuncoes +
           "left join tpitordcompra on tpitordcompra.cdtpitordcompra=itordcompra.cdtpitordcompra and "
           "tpitordcompra.cdempresa=itordcompra.cdempresa left join produto on produto.cdproduto=itordcompra.cdproduto "
           "and produto.cdempresa=itordcompra.cdempresa :criterio";
  // The WHERE clause acts before the grouping, so psbruto adds up the item rows that pass the
  // criteria: an order with items of 10 and 5 shows 15, but 10 when a product criterion keeps the
  // first item alone. The order's own totals are grouped columns and do not change.
  return std::string("SELECT ") + kColunasOrdem +
         ",ORDCOMPRA.VLTOTAL,ORDCOMPRA.VLFRETE,ORDCOMPRA.QTITEM,sum(itordcompra.psbruto) psbruto" +
         kJuncoes + ":criterio group by " + kGrupoOrdem +
         ",ORDCOMPRA.VLTOTAL,ORDCOMPRA.VLFRETE,ORDCOMPRA.QTITEM";
}

void TLocalizarOrdCompra::Criterios(std::string& w) const {
  const Textos& t = textos;
  // The freight type first, right behind the company condition.
  const std::string frete = core::trimBlanks(t.cdtpfrete);
  // The freight type is compared as quoted text, so a quote inside it is doubled: a'b becomes
  // 'a''b'. Blank text adds no condition.
  if (!frete.empty()) w += "and ordcompra.cdtpfrete='" + core::replaceAll(frete, "'", "''") + "' ";
  AdicionarFiltroCodigo(core::trimBlanks(t.cdfornecedor), "ordcompra", "cdfornecedor", w, 0);
  for (const char* l : {"cdtpordcompra", "cdstordcompra", "cdtpaplicacao", "cdcondpagto"}) AdicionarCriterio(l, w);
  for (const char* c : {"vltotal", "dtemissao", "dtentrega"}) AdicionarCriterio(c, w);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdproduto), "itordcompra", "cdproduto", w, 0);
  const std::string nivel = core::trimBlanks(t.nuplconta);
  if (!nivel.empty()) {
    const std::int64_t cd = persistence::XRegistro::StrToCode("plconta", nivel, "nunivel");
    // An account level that does not exist finds nothing rather than everything.
    AdicionarFiltroValor(core::Value{cd > 0 ? cd : std::int64_t{-1}}, "itordcompra", "cdplconta", w, 0, false);
  }
  AdicionarFiltroTextoIgualSimples(core::trimBlanks(t.nucr), "itordcompra", "nucr", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdordproducao), "itordcompra", "cdordproducao", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdorcamento), "itordcompra", "cdorcamento", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdsolicitacao), "itordcompra", "cdsolicitacao", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(t.cdfuncionariocontato), "ordcompra", "cdfuncionariocontato", w, 0);
  AdicionarFiltroTextoIgualSimples(core::trimBlanks(t.nulote), "itordcompra", "nulote", w, 0);
  // A value other than 0 and 1 adds nothing, which is how 2 lists all. A null bocritico, as on an
  // order without a supplier, equals neither letter, so such orders show up just under 2.
  if (t.critico == 0) w += " and fornecedor.bocritico='S'";
  else if (t.critico == 1) w += " and fornecedor.bocritico='N'";
}

// The item and product joins are inner, so an order without items gives no row here. The supplier
// is joined though none of its columns is selected, because the critical-supplier condition names
// it.
std::string TLocalizarOrdCompra::ConsultaItens() const {
  return "select itordcompra.cdordcompra,itordcompra.cddigitado,produto.nmproduto,itordcompra.qtatendida,"
         "itordcompra.qtitem,itordcompra.vlunitario,itordcompra.cditordcompra,itordcompra.nucr,ordcompra.dtemissao,"
         "itordcompra.VLTOTAL from ordcompra left join fornecedor on fornecedor.cdfornecedor=ordcompra.cdfornecedor and "
         "fornecedor.cdempresa=ordcompra.cdempresa left join CONDPAGTO on CONDPAGTO.CDEMPRESA=ORDCOMPRA.CDEMPRESA and "
         "CONDPAGTO.CDCONDPAGTO=ORDCOMPRA.CDCONDPAGTO left join STordcompra on "
         "STordcompra.cdstordcompra=ordcompra.cdstordcompra inner join itordcompra on "
         "itordcompra.cdordcompra=ordcompra.cdordcompra and itordcompra.cdempresa=ordcompra.cdempresa inner join produto "
         "on produto.cdproduto=itordcompra.cdproduto and produto.cdempresa=itordcompra.cdempresa " +
         MontarCriterio();
}

void TLocalizarOrdCompra::LocalizarItens() {
  itens_->close();
  itens_->setSql(ConsultaItens());
  itens_->open();
}

// Gives the issue date when the result's current row is the order asked for, and null otherwise;
// it does not search the other rows. With the cursor on order 15, asking for 12 gives null.
core::Value TLocalizarOrdCompra::emissaoDe(std::int64_t cd) {
  db::Query& q = query();
  if (q.active() && !q.isEmpty() && q.field("cdordcompra").asInt64() == cd) return q.field("dtemissao").value();
  return core::Null{};
}

bool TLocalizarOrdCompra::AdicionarOrdCompra(std::int64_t cd) {
  if (!itens_->active()) return false;
  escolhidos_.AdicionarDoMestre(*itens_, cd, emissaoDe(cd));
  return true;
}

bool TLocalizarOrdCompra::AdicionarItemAtual() {
  if (!itens_->active() || itens_->isEmpty()) return false;
  escolhidos_.Adicionar(*itens_, emissaoDe(itens_->field("cdordcompra").asInt64()));
  return true;
}

// Returns codes in the order of the result rows, each once, and leaves out codes that are not in
// the result. Given 5, 9 and 7 over rows 7, 7, 5 that pass the status test, it returns 7, 5. The
// repeat check serves the product view, where an order has a row per item.
std::vector<std::int64_t> TLocalizarOrdCompra::comStatus(const std::vector<std::int64_t>& cds,
                                                         const std::function<bool(const db::Dataset&)>& status) const {
  std::vector<std::int64_t> v;
  db::Query& q = const_cast<TLocalizarOrdCompra*>(this)->query();
  if (!q.active()) return v;
  // The loop walks the very query that holds the search result, so the guard is taken before
  // first() moves the cursor; emissaoDe depends on the current row too.
  db::DatasetPositionGuard guarda(q);
  for (q.first(); !q.eof(); q.next()) {
    const std::int64_t cd = q.field("cdordcompra").asInt64();
    if (status(q) && std::find(cds.begin(), cds.end(), cd) != cds.end() &&
        std::find(v.begin(), v.end(), cd) == v.end())
      v.push_back(cd);
  }
  return v;
}

std::vector<std::int64_t> TLocalizarOrdCompra::Abertas(const std::vector<std::int64_t>& cds) const {
  return comStatus(cds, [](const db::Dataset& q) { return q.field("bonovo").asString() == "S"; });
}

std::vector<std::int64_t> TLocalizarOrdCompra::Atendidas(const std::vector<std::int64_t>& cds) const {
  return comStatus(cds, [](const db::Dataset& q) { return q.field("cdstordcompra").asInt64() == kAtendido; });
}

}  // namespace orvane::ui
