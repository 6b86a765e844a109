/*
 * Searches outgoing invoices in three shapes: one summed row per invoice, one row per item, or the
 * items of return-type invoices with their open balance. The Preparar methods and visao set the
 * shape, painel and the declared criteria supply the conditions, and SelectBase and OrderBy read
 * that state when a search is built. When the main query opens and the item level is shown, a
 * second query reads the items under the same conditions. SoltarNota then copies an invoice's open
 * items from that second query into an in-memory list, so it depends on a search having opened it.
 */
#include "ui/search/controller/localizar_saida.h"

#include <algorithm>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The invoice's own joins (no items): the invoice view reads them once per invoice.
const char* kJuncoesNota =
    "left join transportadora on transportadora.cdtransportadora=SAIDA.cdtransportadora and "
    "transportadora.cdempresa=SAIDA.cdempresa left JOIN TPSAIDA ON TPSAIDA.CDTPSAIDA=SAIDA.CDTPSAIDA and "
    "TPSAIDA.cdempresa=SAIDA.cdempresa LEFT JOIN TPFRETE ON TPFRETE.CDTPFRETE=SAIDA.CDTPFRETE LEFT JOIN CLIENTE ON "
    "CLIENTE.CDCLIENTE=SAIDA.CDCLIENTE and SAIDA.cdempresa=CLIENTE.cdempresa left join rmatividade on "
    "rmatividade.cdempresa=cliente.cdempresa and rmatividade.cdrmatividade=cliente.cdrmatividade left join municipio "
    "on municipio.cdmunicipio=cliente.cdmunicipio LEFT JOIN UF UFC ON UFC.CDUF=CLIENTE.CDUF LEFT JOIN FORNECEDOR ON "
    "FORNECEDOR.CDFORNECEDOR=SAIDA.CDFORNECEDOR and FORNECEDOR.cdempresa=SAIDA.cdempresa LEFT JOIN UF UFF ON "
    "UFF.CDUF=FORNECEDOR.CDUF LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CDREPRESENTANTE=SAIDA.CDREPRESENTANTE and "
    "REPRESENTANTE.cdempresa=SAIDA.cdempresa LEFT JOIN CONDPAGTO ON CONDPAGTO.CDCONDPAGTO=SAIDA.CDCONDPAGTO and "
    "CONDPAGTO.cdempresa=SAIDA.cdempresa LEFT JOIN DOCFISCALICMS ON DOCFISCALICMS.nuDOCFISCALICMS=SAIDA."
    "nuDOCFISCALICMS LEFT JOIN STDOCUMENTO ON STDOCUMENTO.nuSTDOCUMENTO=SAIDA.nuSTDOCUMENTO ";

// Every invoice with its items (one without items once, its item columns empty).
const char* kFromNotaItens =
    "FROM SAIDA left join itsaida on itsaida.cdsaida=SAIDA.cdsaida and itsaida.cdempresa=SAIDA.cdempresa LEFT JOIN "
    "PRODUTO on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto ";
// The same rows when a condition on the items leaves out the invoices without
// items anyway: the items drive, so an index of theirs can serve the condition.
const char* kFromItensNota =
    "FROM ITSAIDA inner join SAIDA on SAIDA.cdsaida=itsaida.cdsaida and SAIDA.cdempresa=itsaida.cdempresa LEFT JOIN "
    "PRODUTO on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto ";

// The invoice columns of the invoice view, grouped by (expression, name).
const std::vector<std::pair<std::string, std::string>>& colunasNota() {
  // An empty name leaves the column under its own name: the first entry is written as
  // SAIDA.NUSAIDA, while the customer's name is written as CLIENTE.RZSOCIAL NMCLIENTE. Joined
  // texts have coalesce on each side because in SQL a null part makes the whole concatenation
  // null, and an invoice may lack either the customer or the supplier.
  static const std::vector<std::pair<std::string, std::string>> c = {
    {"SAIDA.NUSAIDA", ""},
    {"SAIDA.DTEMISSAO", ""},
    {"SAIDA.HREMISSAO", ""},
    {"SAIDA.DTSAIDA", ""},
    {"TPSAIDA.NMREDUZIDO", ""},
    {"SAIDA.CDCFOP", ""},
    {"trim(coalesce(CLIENTE.nucpf,'')||coalesce(CLIENTE.nucnpj,''))", "nucnpjCPFCLIENTE"},
    {"CLIENTE.RZSOCIAL", "NMCLIENTE"},
    {"trim(coalesce(FORNECEDOR.nucpf,'')||coalesce(FORNECEDOR.nucnpj,''))", "nucnpjCPFFORNECEDOR"},
    {"FORNECEDOR.RZSOCIAL", "NMFORNECEDOR"},
    {"trim(coalesce(UFF.SGUF,'')||coalesce(UFC.SGUF,''))", "SGUF"},
    {"SAIDA.VLLIQUIDO", ""},
    {"REPRESENTANTE.NMREPRESENTANTE", ""},
    {"TRANSPORTADORA.NMTRANSPORTADORA", ""},
    {"CONDPAGTO.NMCONDPAGTO", ""},
    {"STDOCUMENTO.NMSTDOCUMENTO", ""},
    {"SAIDA.CDSAIDA", ""},
    {"SAIDA.CDEMPRESA", ""},
    {"SAIDA.CDCLIENTE", ""},
    {"SAIDA.CDFORNECEDOR", ""},
    {"coalesce(DOCFISCALICMS.NUDOCFISCALICMS,'')||' - '||coalesce(DOCFISCALICMS.NMDOCFISCALICMS,'')||' - '||"
     "coalesce(DOCFISCALICMS.DSMODELO,'') ",
     "NMDOCFISCALICMS"},
    {"SAIDA.BORETENCAOPIS", ""},
    {"SAIDA.BORETENCAOCOFINS", ""},
    {"STDOCUMENTO.NUCOR", ""},
    {"SAIDA.BORETENCAOIRRF", ""},
    {"SAIDA.BORETENCAOCONTRIBSOCIAL", ""},
    {"SAIDA.BORETENCAOINSS", ""},
    {"SAIDA.BORETENCAOISS", ""},
    {"SAIDA.NURPS", ""},
    {"TPFRETE.NMTPFRETE", ""},
    {"SAIDA.VLFRETE", ""},
    {"SAIDA.NURECIBONFE", ""},
    {"SAIDA.NUPROTOCOLOAUTORIZACAO", ""},
    {"SAIDA.NUCHAVENFEAUXILIAR", ""},
    {"SAIDA.DSESPECIE", ""},
    {"RMATIVIDADE.NMRMATIVIDADE", ""},
    {"MUNICIPIO.NMMUNICIPIO", ""},
  };
  return c;
}

// The sums over the invoice's matching items, each with its name.
const std::vector<std::pair<std::string, std::string>>& somasNota() {
  // VLTOTAL is the item total plus its additions less the discount: 100 with 10 of vlipi, 5 of
  // vlfrete and 15 of vldesconto gives 100, while VLPRODUTO sums the bare item totals. Each term
  // has its own coalesce, since one null term would make the item's whole expression null and sum
  // would skip that item.
  static const std::vector<std::pair<std::string, std::string>> s = [] {
    std::vector<std::pair<std::string, std::string>> v = {
        {"sum(coalesce(itsaida.VLTOTAL,0)+coalesce(itsaida.vlipi,0)+coalesce(itsaida.vloutdespesa,0)+coalesce("
         "itsaida.vlseguro,0)+coalesce(itsaida.vlicmssubtrib,0)+coalesce(itsaida.vipidevol,0)-coalesce(itsaida."
         "vldesconto,0)+coalesce(itsaida.vlfrete,0))",
         "VLTOTAL"},
        {"sum(itsaida.VLtotal)", "VLPRODUTO"},
        {"sum(itsaida.qtitem)", "QTITEM"},
        {"sum(itsaida.psbruto)", "PSBRUTO"},
        {"sum(itsaida.psliquido)", "PSLIQUIDO"}};
    // These sums differ only in their column, so text and name are derived from it: vlicms gives
    // sum(coalesce(itsaida.vlicms,0)) under the name VLICMS.
    for (const char* c :
         {"vlbaseicms", "vlicms", "vlicmssubtrib", "vlbaseipi", "vlipi", "vldesconto", "vlbasepis", "vlpis",
          "vlbasecofins", "vlcofins", "vloutdespesa", "vlbaseirrf", "vlirrf", "vlbasecontribsocial", "vlcontribsocial",
          "vlbaseinss", "vlinss", "vlbaseiss", "vliss"})
      v.emplace_back(std::string("sum(coalesce(itsaida.") + c + ",0))", core::upperAscii(c));
    return v;
  }();
  return s;
}

// One row per item, with no grouping. The name VLPRODUTO holds the item's unit price here, whereas
// in the invoice view it is a sum of item totals, so code reading that field must know which shape
// is open. The trailing space lets the customer join be appended directly.
const char* kSelectProduto =
    "SELECT SAIDA.cdSAIDA,SAIDA.nuSAIDA,itsaida.cditsaida,SAIDA.DTEMISSAO,SAIDA.CDCLIENTE,SAIDA.CDFORNECEDOR,SAIDA."
    "CDCFOP,STDOCUMENTO.nucor,itsaida.qtentrada,produto.cdproduto,produto.nmproduto,itsaida.VLTOTAL,itsaida."
    "vlunitario VLPRODUTO,itsaida.qtitem,itsaida.vlicms,itsaida.vlicmssubtrib,itsaida.vlipi FROM SAIDA left join "
    "itsaida on itsaida.cdsaida=SAIDA.cdsaida and itsaida.cdempresa=SAIDA.cdempresa LEFT JOIN PRODUTO on "
    "produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto LEFT JOIN STDOCUMENTO ON "
    "STDOCUMENTO.nuSTDOCUMENTO=SAIDA.nuSTDOCUMENTO ";
// The customer joined as well, so the "Tipo Regime" criterion can be read in this mode.
const char* kJuncaoClienteProduto =
    "LEFT JOIN CLIENTE ON CLIENTE.CDCLIENTE=SAIDA.CDCLIENTE and SAIDA.cdempresa=CLIENTE.cdempresa ";

// The inner join on the invoice type limits the rows to types marked BODEVOLUCAO='S'. nudias is 0
// once the whole quantity has come back; otherwise it counts down from the issue date: an invoice
// issued 30 days ago gives 180 - 30 - 1 = 149, and one issued 200 days ago gives -21. qtsaldo is
// the quantity still open, with a null qtentrada taken as 0.
const char* kSelectDevolucao =
    "SELECT saida.CDsaida,saida.NUsaida,saida.DTEMISSAO,saida.DTSAIDA,IIF(itsaida.qtitem - coalesce(itsaida."
    "qtentrada, 0) = 0, 0, (saida.dtemissao + 180) - current_date -1) nudias,itsaida.CDCFOP,itsaida.cddigitado,"
    "produto.nmproduto,coalesce(CLIENTE.nucpf,'')||coalesce(CLIENTE.nucnpj,'') nucnpjCPFCLIENTE,coalesce(FORNECEDOR."
    "nucpf,'')||coalesce(FORNECEDOR.nucnpj,'') nucnpjCPFFORNECEDOR,saida.CDFORNECEDOR,FORNECEDOR.RZSOCIAL "
    "NMFORNECEDOR,saida.CDCLIENTE,CLIENTE.RZSOCIAL NMCLIENTE,itsaida.VLtotal,itsaida.vlunitario,itsaida.qtitem,"
    "itsaida.qtentrada ,itsaida.qtitem - coalesce(itsaida.qtentrada, 0) qtsaldo FROM saida INNER JOIN TPsaida ON "
    "TPsaida.CDTPsaida=saida.CDTPsaida and TPsaida.cdempresa=saida.cdempresa AND TPsaida.BODEVOLUCAO='S' LEFT JOIN "
    "CLIENTE ON CLIENTE.CDCLIENTE=saida.CDCLIENTE and CLIENTE.cdempresa=saida.cdempresa LEFT JOIN FORNECEDOR ON "
    "FORNECEDOR.CDFORNECEDOR=saida.CDFORNECEDOR and FORNECEDOR.cdempresa=saida.cdempresa left join itsaida on "
    "itsaida.cdsaida=saida.cdsaida and itsaida.cdempresa=saida.cdempresa LEFT JOIN PRODUTO ON "
    "PRODUTO.CDEMPRESA=ITsaida.CDEMPRESA AND PRODUTO.CDPRODUTO=ITsaida.CDPRODUTO ";

// This text serves as both the select list and the group by of the item query, so it must hold
// plain columns only, without aliases or sums. SoltarNota also copies from these columns by name.
const char* kColunasItens =
    "itsaida.cdsaida,saida.cdempresa,itsaida.cddigitado,produto.nmproduto,itsaida.qtentrada,itsaida.qtitem,itsaida."
    "vlunitario,itsaida.cditsaida,itsaida.cdcfop,itsaida.vlicms,itsaida.vlipi,itsaida.vlicmssubtrib,itsaida.nusticms,"
    "saida.nusaida,saida.dtemissao,itsaida.VLTOTAL";

// Used by the invoice and product shapes: latest issue date first, and the higher invoice number
// first within a day.
const char* kOrdem = "order by SAIDA.dtemissao desc,SAIDA.nusaida desc";

// A code of a hierarchical table (cost centres, accounts) by its level number; NULL when none.
core::Value codigoNivel(const std::string& tabela, const std::string& nunivel) {
  // An empty level is answered without a query.
  if (nunivel.empty()) return {};
  // The level and company go in as parameters, but the table name becomes part of the statement
  // and of the column name, so callers must pass a fixed name: cntcusto is read through
  // cdcntcusto.
  const std::int64_t c =
      TGetSQL::getInt("select cd" + tabela + " from " + tabela + " where cdempresa=:e and nunivel=:n",
                      {{"e", session().cdempresa()}, {"n", nunivel}});
  // A result of 0 counts as no matching level and becomes a null value.
  return c == 0 ? core::Value{} : core::Value{c};
}

}  // namespace

TLocalizarSaida::TLocalizarSaida(db::Connection& connection)
    : TLocalizarBase(connection, "saida", "saida"),
      itens_(std::make_unique<db::Query>(connection)),
      escolhidos_(std::make_unique<db::Dataset>()) {
  // The field names repeat those of the item query's columns, because SoltarNota fills a row by
  // matching names; a field with no column of that name would stay unset.
  escolhidos_->defineFields(
      {db::FieldDef::of("CDSAIDA", db::FieldType::Integer), db::FieldDef::text("CDDIGITADO", 30),
       db::FieldDef::text("NMPRODUTO", 100), db::FieldDef::of("QTITEM", db::FieldType::Double),
       db::FieldDef::of("QTENTRADA", db::FieldType::Double), db::FieldDef::numeric("VLUNITARIO", 4),
       db::FieldDef::numeric("VLTOTAL", 4), db::FieldDef::of("CDITSAIDA", db::FieldType::Integer),
       db::FieldDef::of("DTEMISSAO", db::FieldType::Date), db::FieldDef::of("NUSAIDA", db::FieldType::Integer)});
  escolhidos_->open();
  // The lookups, periods and ranges of the dialog's standard controls, by name.
  for (const char* t : {"tpcobranca", "tpag", "representante", "tpsaida", "serie"}) DeclararLookup(t);
  // This lookup is a column of the customer, so every statement that takes the criteria must join
  // cliente.
  DeclararLookup("tpregime", "cdtpregime", "cdtpregime", "cliente");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtsaida");
  for (const char* c : {"vltotal", "psbruto", "vlbaseicms", "vlicms"}) DeclararFaixaValor(c);
  // Ranges on item columns name itsaida. That alias decides which method adds them: CriteriosItem
  // takes the ranges and periods on itsaida, CriteriosNota takes the rest.
  for (const char* c : {"alicms", "alicmsred", "alipi"}) DeclararFaixaValor(c, {}, "itsaida");
  for (const char* c : {"vlbaseipi", "vlipi"}) DeclararFaixaValor(c);
  DeclararFaixaValor("alpis", {}, "itsaida");
  for (const char* c : {"vlbasepis", "vlpis"}) DeclararFaixaValor(c);
  DeclararFaixaValor("alcofins", {}, "itsaida");
  for (const char* c : {"vlbasecofins", "vlcofins"}) DeclararFaixaValor(c);
  DeclararFaixaValor("aliss", {}, "itsaida");
  for (const char* c :
       {"vlbaseiss", "vliss", "vlproduto", "vlservico", "vlfrete", "vlseguro", "vloutdespesa", "vldesconto"})
    DeclararFaixaValor(c);
  // Each search that shows the item level reads the items again.
  query().afterOpen = [this](db::Dataset&) {
    // In a view without the item level the item query is left as it was, so it can still hold the
    // rows of an earlier search.
    if (!MostraItens()) return;
    // The SQL is rebuilt at each opening, so the item rows follow the criteria in force at that
    // moment.
    itens_->close();
    itens_->setSql(MontarConsultaItens());
    itens_->open();
  };
}

TLocalizarSaida::~TLocalizarSaida() = default;

// The invoice view: the matching items summed per invoice in a sub-select
// grouped by the invoice's key alone, then each invoice's own columns read
// once by its key, so that no row of items is grouped by the wide invoice
// columns. The WHERE text goes inside (":criterio"); the sub-select joins the
// tables the conditions name (the invoice, its items and their products, the
// customer).
std::string TLocalizarSaida::SelectNota() const {
  std::string s = "SELECT ";
  // Each column is written with a comma after it, so the fixed DSHISTORICO closes the list.
  for (const auto& [expressao, nome] : colunasNota()) s += expressao + (nome.empty() ? "" : " " + nome) + ",";
  s += "SAIDA.DSHISTORICO";
  for (const auto& [expressao, nome] : somasNota()) s += ",I." + nome;
  s += " FROM (SELECT SAIDA.CDEMPRESA,SAIDA.CDSAIDA";
  // The sums are named inside the sub-select and read outside as I. plus the name. Both loops walk
  // somasNota, so a sum added there reaches both places.
  for (const auto& [expressao, nome] : somasNota()) s += "," + expressao + " " + nome;
  // The order of the pieces matters: the conditions must come after the last join and before the
  // GROUP BY. With a product code typed, for example, the items drive the join; with only a
  // customer typed, the invoice does and invoices without items stay in.
  s += std::string(" ") + (TemCriterioItem() ? kFromItensNota : kFromNotaItens) + kJuncaoClienteProduto +
       ":criterio GROUP BY SAIDA.CDEMPRESA,SAIDA.CDSAIDA) I INNER JOIN SAIDA ON SAIDA.CDEMPRESA=I.CDEMPRESA AND "
       "SAIDA.CDSAIDA=I.CDSAIDA " +
       kJuncoesNota;
  return s;
}

// The return view is tested first, so it wins even when fcdproduto is set. fcdproduto only selects
// the one-row-per-item shape; the product condition itself comes from painel.cdproduto.
std::string TLocalizarSaida::SelectBase() const {
  if (visao == Visao::Devolucao) return kSelectDevolucao;
  if (fcdproduto != 0) return std::string(kSelectProduto) + kJuncaoClienteProduto;
  return SelectNota();
}

// The return view is ordered by invoice code; the other two shapes share kOrdem.
std::string TLocalizarSaida::OrderBy() const {
  if (visao == Visao::Devolucao) return "ORDER BY saida.cdsaida";
  return kOrdem;
}

// The conditions are put in place of the marker inside the sub-select, since the items must be
// filtered before they are summed.
std::string TLocalizarSaida::MontarConsultaNota() const {
  return SubstituirParametro(SelectNota(), "criterio", MontarCriterio(), false) + " " + kOrdem;
}
// This statement has neither marker nor grouping, so the conditions follow the joins directly. The
// product shape is built whatever visao and fcdproduto hold.
std::string TLocalizarSaida::MontarConsultaProduto() const {
  return std::string(kSelectProduto) + kJuncaoClienteProduto + " " + MontarCriterio() + " " + kOrdem;
}
std::string TLocalizarSaida::MontarConsultaDevolucao() const {
  return std::string(kSelectDevolucao) + " " + MontarCriterio() + " ORDER BY saida.cdsaida";
}

// Both item joins are inner, so an invoice without items gives no row here, although the invoice
// view can list it. The customer is joined because the conditions may name it.
std::string TLocalizarSaida::MontarConsultaItens() const {
  std::string sql = std::string("select ") + kColunasItens +
                    " from saida left join cliente on cliente.cdcliente=saida.cdcliente and "
                    "cliente.cdempresa=saida.cdempresa left join fornecedor on "
                    "fornecedor.cdfornecedor=saida.cdfornecedor and fornecedor.cdempresa=saida.cdempresa left join "
                    "condpagto on condpagto.cdcondpagto=saida.cdcondpagto and condpagto.cdempresa=saida.cdempresa "
                    "inner join itsaida on itsaida.cdsaida=saida.cdsaida and itsaida.cdempresa=saida.cdempresa "
                    "inner join produto on produto.cdproduto=itsaida.cdproduto and "
                    "produto.cdempresa=itsaida.cdempresa :where group by " +
                    kColunasItens;
  return SubstituirParametro(sql, "where", MontarCriterio(), false);
}

// The split matters beyond order: TemCriterioItem runs the second half alone to choose the driving
// table.
void TLocalizarSaida::Criterios(std::string& w) const {
  CriteriosNota(w);
  CriteriosItem(w);
}

bool TLocalizarSaida::TemCriterioItem() const {
  std::string w;
  // The item conditions are written to a scratch text, and any text at all means the items may
  // drive the join. A condition that an invoice without items could meet must therefore stay out
  // of CriteriosItem, or such invoices would vanish from the invoice view. A typed cost centre or
  // account is also looked up in the database on this call, and again when the real conditions are
  // built.
  CriteriosItem(w);
  return !w.empty();
}

// The conditions on the invoice and its parties.
void TLocalizarSaida::CriteriosNota(std::string& w) const {
  const Painel& p = painel;
  AdicionarFiltroCodigo(p.cdcliente, "saida", "cdcliente", w, 0);
  AdicionarFiltroCodigo(p.cdfornecedor, "saida", "cdfornecedor", w, 0);
  AdicionarFiltroCodigo(p.cdtransportadora, "saida", "cdtransportadora", w, 0);
  if (!p.dsobservacao.empty()) AdicionarFiltroLike(p.dsobservacao, "saida", "dsobservacao", w, 0, true);
  AdicionarFiltroSimNao(p.boretencaoiss, "saida", "boretencaoiss", w);
  AdicionarFiltroSimNao(p.boretorno, "saida", "boretorno", w);
  // The pairs hold pointers to the panel's texts, so the loop reads them without copying.
  for (const auto& [valor, coluna] :
       {std::pair{&p.nudocfiscalicms, "nudocfiscalicms"}, std::pair{&p.nustdocumento, "nustdocumento"}})
    if (!valor->empty()) AdicionarFiltroTextoIgualSimples(*valor, "saida", coluna, w, 0);
  // Lookups are added by name, one line each, because the loop further down skips them; a new
  // lookup declared in the constructor needs its own line here.
  AdicionarCriterio("cdtpcobranca", w);
  AdicionarCriterio("cdtpag", w);
  AdicionarCriterio("cdrepresentante", w);
  AdicionarFiltroCodigo(p.cdcondpagto, "saida", "cdcondpagto", w, 0);
  AdicionarCriterio("cdtpsaida", w);
  AdicionarCriterio("cdtpregime", w);
  AdicionarCriterio("cdserie", w);
  // The periods and value ranges not on the items. CriteriosItem runs the same loop with the
  // opposite alias test, so between them each one is added once.
  for (const CriterioLocalizar& c : criterios())
    if (c.tipo != CriterioLocalizar::Tipo::Lookup && c.alias != "itsaida") c.Adicionar(w);
  if (!p.dsespecie.empty()) AdicionarFiltroLike(p.dsespecie, "saida", "dsespecie", w, 0, true);
  // 0 selects 'S' and 1 selects 'E'; any other value adds no condition.
  if (p.tpentsai == 0 || p.tpentsai == 1)
    w += std::string(" and saida.tpentsai=") + (p.tpentsai == 0 ? "'S'" : "'E'") + " ";
  // The same scheme, but here 1 stands for 'N'.
  if (p.boconsumidorfinal == 0 || p.boconsumidorfinal == 1)
    w += std::string(" and saida.boconsumidorfinal=") + (p.boconsumidorfinal == 0 ? "'S'" : "'N'") + " ";
  // The letters are counted in a sub-select rather than joined: a join would repeat the item rows
  // for an invoice with two letters and double its sums.
  if (p.bocartacorrecao)
    w += " and ((select count(*) from cartacorrecao where cartacorrecao.cdempresa=saida.cdempresa and "
         "cartacorrecao.cdsaida=saida.cdsaida) >0) ";
}

// The conditions on the items and their products: none holds for an invoice
// without items.
void TLocalizarSaida::CriteriosItem(std::string& w) const {
  const Painel& p = painel;
  AdicionarFiltroCodigo(p.cdproduto, "itsaida", "cdproduto", w, 0);
  AdicionarFiltroSimNao(p.borecuperaicms, "itsaida", "borecuperaicms", w);
  AdicionarFiltroSimNao(p.borecuperaipi, "itsaida", "borecuperaipi", w);
  AdicionarFiltroSimNao(p.borecuperapis, "itsaida", "borecuperapis", w);
  AdicionarFiltroSimNao(p.borecuperacofins, "itsaida", "borecuperacofins", w);
  for (const auto& [valor, coluna] :
       {std::pair{&p.nusticms, "nusticms"}, std::pair{&p.nustipi, "nustipi"}, std::pair{&p.nustpis, "nustpis"},
        std::pair{&p.nustcofins, "nustcofins"}, std::pair{&p.nupedido, "nupedido"}, std::pair{&p.nuentrada, "nuentrada"}})
    if (!valor->empty()) AdicionarFiltroTextoIgualSimples(*valor, "itsaida", coluna, w, 0);
  // The panel holds the level number, while the item stores the code, so the level is translated
  // first.
  if (!p.nucntcusto.empty())
    AdicionarFiltroValor(codigoNivel("cntcusto", p.nucntcusto), "itsaida", "cdcntcusto", w, 0, false);
  if (!p.nuplconta.empty())
    AdicionarFiltroValor(codigoNivel("plconta", p.nuplconta), "itsaida", "cdplconta", w, 0, false);
  AdicionarFiltroCodigo(p.cdcfop, "itsaida", "cdcfop", w, 0);
  for (const CriterioLocalizar& c : criterios())
    if (c.tipo != CriterioLocalizar::Tipo::Lookup && c.alias == "itsaida") c.Adicionar(w);
  // A prefix match: typing 39 gives like '39%', which also finds longer codes beginning with 39.
  // The percent sign is added before quoting so that it ends up inside the literal.
  if (!p.nuclfiscal.empty()) w += " and produto.nuclfiscal like " + core::quoteSql(p.nuclfiscal + "%") + " ";
}

// Only the panel goes back to its defaults; fcdproduto, padraoItens and the chosen items keep
// their values.
void TLocalizarSaida::LimparCriterio() { painel = Painel(); }

void TLocalizarSaida::LimparEscolhidos() { escolhidos_->emptyDataset(); }

// Adds the invoice's items that still have an open quantity to the chosen list and returns how
// many were added. The rows come from the item query as last opened, so items left out by the
// search's conditions are not added. A closed item query gives 0.
int TLocalizarSaida::SoltarNota(std::int64_t cdsaida) {
  if (!itens_->active()) return 0;
  db::Dataset& d = *escolhidos_;
  if (!d.active()) d.open();
  int n = 0;
  // The filter narrows the shared item query to this invoice for the length of the loop, so each
  // way out below has to remove it.
  itens_->setFilterPredicate([cdsaida](const db::Dataset& r) { return r.field("cdsaida").asInt64() == cdsaida; });
  itens_->setFiltered(true);
  try {
    for (itens_->first(); !itens_->eof(); itens_->next()) {
      const double qt = itens_->field("qtitem").asDouble();
      const double qtentrada = itens_->field("qtentrada").asDouble();
      // An item with 10 sold and 10 returned is reported and skipped; with 10 and 4 it goes on.
      if (!(qt > qtentrada)) {
        session().interaction().inform("A quantidade de devolução já foi realizada para o produto \r" +
                                       itens_->field("cddigitado").asString() + " - " +
                                       itens_->field("nmproduto").asString());
        continue;
      }
      const std::int64_t item = itens_->field("cditsaida").asInt64();
      // An item already in the list is passed over without a message, is not counted, and its
      // existing row stays as it is.
      if (d.locate("CDITSAIDA", core::Value{item})) continue;
      d.append();
      // Values are copied by field name, and a null source leaves the new row's field unset.
      for (int i = 0; i < d.fieldCount(); ++i) {
        const std::string& nome = d.fieldDef(i).name;
        if (itens_->hasField(nome) && !itens_->field(nome).isNull()) d.field(i).setValue(itens_->field(nome).value());
      }
      // This must follow the copy, as it replaces the item's full quantity and total with the open
      // part: 10 sold and 4 returned at 2.50 each leaves QTITEM 6 and VLTOTAL 15.00, while
      // QTENTRADA keeps 4.
      const double resta = qt - qtentrada;
      d.field("QTITEM").setDouble(resta);
      d.field("VLTOTAL").setCurrency(core::Currency::fromDouble(d.field("VLUNITARIO").asCurrency().toDouble() * resta));
      d.post();
      ++n;
    }
  } catch (...) {
    // Without this, a failure inside the loop would leave the item query showing one invoice only.
    itens_->setFiltered(false);
    itens_->setFilterPredicate(nullptr);
    throw;
  }
  itens_->setFiltered(false);
  itens_->setFilterPredicate(nullptr);
  return n;
}

// The walk uses a cloned cursor so that the list's own current row does not move. A closed list
// gives an empty result.
std::vector<std::int64_t> TLocalizarSaida::codigosEscolhidos() const {
  std::vector<std::int64_t> c;
  db::Dataset& d = *escolhidos_;
  if (!d.active()) return c;
  auto cursor = d.cloneCursor();
  for (cursor->first(); !cursor->eof(); cursor->next()) c.push_back(cursor->field("CDITSAIDA").asInt64());
  return c;
}

// Returns to the invoice shape, without the item level as default; the chosen items are kept.
void TLocalizarSaida::PrepararLocalizar() {
  fcdproduto = 0;
  padraoItens = false;
}

// Sets the same invoice shape, but with the item level as default.
void TLocalizarSaida::PrepararItSaida() {
  fcdproduto = 0;
  padraoItens = true;
  // Every entry starts with an empty list of chosen items.
  LimparEscolhidos();
}

// A nonzero product makes SelectBase return one row per item; 0 goes back to the invoice shape.
// padraoItens is not touched.
void TLocalizarSaida::PrepararFornecedorCliente(std::int64_t cdproduto) { fcdproduto = cdproduto; }

// Closes a result that belongs to another customer or supplier, so rows of the previous party are
// not kept. All three shapes select cdcliente and cdfornecedor, which the test reads.
void TLocalizarSaida::FecharSeOutraPessoa(std::int64_t cdfornecedor, std::int64_t cdcliente) {
  db::Query& q = query();
  if (!q.active() || q.isEmpty()) return;
  // Only the current row is compared, and one difference is enough: a row of customer 12 closes
  // the query when 15 is passed, even if the supplier matches.
  if (q.field("cdcliente").asInt64() != cdcliente || q.field("cdfornecedor").asInt64() != cdfornecedor) q.close();
}

// Gives the current row's item code, or 0 when there is none. Of the three shapes only the product
// one selects cditsaida, so the field test makes the invoice and return shapes answer 0 instead of
// reading a field they lack. The cast is needed because query() is not const; the row is only
// read.
std::int64_t TLocalizarSaida::CodigoItem() const {
  db::Query& q = const_cast<TLocalizarSaida*>(this)->query();
  if (!q.active() || q.isEmpty() || !q.hasField("cditsaida")) return 0;
  return q.field("cditsaida").asInt64();
}

// One instance shared by the whole program, created at the first call; what is set through the
// returned reference is seen by every later caller.
AcoesNotaFiscal& acoesNotaFiscal() {
  static AcoesNotaFiscal a;
  return a;
}

}  // namespace orvane::ui
