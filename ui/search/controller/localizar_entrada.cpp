/*
 * Builds the statements behind the goods-receipt search and fills the list of received items
 * chosen for return. SelectBase picks one of three statement shapes from visao and fcdproduto, and
 * Criterios turns the typed fields into conditions that fit them all. LocalizarItens runs a
 * separate item query under the same criteria, and SoltarEntrada then walks its rows, passing on
 * what can still be returned and reporting the rest. The join texts are shared by name, so the
 * statements link the tables in the same way.
 */
#include "ui/search/controller/localizar_entrada.h"

#include "core/currency.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

// In SQL a null joined to a text gives null, so each half falls back to an empty text. A party
// with one of the two numbers filled in shows that number.
constexpr const char* kCnpjCliente = "coalesce(CLIENTE.nucpf,'')||coalesce(CLIENTE.nucnpj,'')";
constexpr const char* kCnpjFornecedor = "coalesce(FORNECEDOR.nucpf,'')||coalesce(FORNECEDOR.nucnpj,'')";
constexpr const char* kDocFiscal =
    "coalesce(DOCFISCALICMS.NUDOCFISCALICMS,'')||' - '||coalesce(DOCFISCALICMS.NMDOCFISCALICMS,'')||' - '||"
    "coalesce(DOCFISCALICMS.DSMODELO,'')";

// The joins of the receipt statement, each named so the other statements take
// the ones they need in the same order.
const char* juncao(const std::string& t) {
  // The links carry the company as well as the code, except for DOCFISCALICMS, which is matched by
  // its number alone. TPENTRADA is an inner join, so a receipt without a matching type drops out
  // wherever it is used.
  if (t == "cntcusto")
    return "LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=ENTRADA.CDEMPRESA AND CNTCUSTO.CDCNTCUSTO=ENTRADA.CDCNTCUSTO ";
  if (t == "plconta")
    return "LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=ENTRADA.CDEMPRESA AND PLCONTA.CDPLCONTA=ENTRADA.CDPLCONTA ";
  if (t == "entradaxml")
    return "LEFT JOIN ENTRADAXML ON ENTRADAXML.CDEMPRESA=ENTRADA.CDEMPRESA AND ENTRADAXML.CDENTRADA=ENTRADA.CDENTRADA ";
  if (t == "tpentrada")
    return "INNER JOIN TPENTRADA ON TPENTRADA.CDTPENTRADA=ENTRADA.CDTPENTRADA AND TPENTRADA.cdempresa=ENTRADA.cdempresa ";
  if (t == "cliente")
    return "LEFT JOIN CLIENTE ON CLIENTE.CDCLIENTE=ENTRADA.CDCLIENTE AND CLIENTE.cdempresa=ENTRADA.cdempresa ";
  if (t == "fornecedor")
    return "LEFT JOIN FORNECEDOR ON FORNECEDOR.CDFORNECEDOR=ENTRADA.CDFORNECEDOR AND "
           "FORNECEDOR.cdempresa=ENTRADA.cdempresa ";
  if (t == "transportadora")
    return "LEFT JOIN TRANSPORTADORA ON TRANSPORTADORA.CDTRANSPORTADORA=ENTRADA.CDTRANSPORTADORA AND "
           "TRANSPORTADORA.cdempresa=ENTRADA.cdempresa ";
  if (t == "condpagto")
    return "LEFT JOIN CONDPAGTO ON CONDPAGTO.CDCONDPAGTO=ENTRADA.CDCONDPAGTO AND CONDPAGTO.cdempresa=ENTRADA.cdempresa ";
  if (t == "docfiscalicms") return "LEFT JOIN DOCFISCALICMS ON DOCFISCALICMS.nuDOCFISCALICMS=ENTRADA.nuDOCFISCALICMS ";
  if (t == "itentrada")
    return "LEFT JOIN itentrada ON itentrada.cdentrada=ENTRADA.cdentrada AND itentrada.cdempresa=ENTRADA.cdempresa ";
  if (t == "produto")
    return "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=itentrada.CDEMPRESA AND PRODUTO.CDPRODUTO=itentrada.CDPRODUTO ";
  // An unknown name adds no join and raises no error here, so the names passed to juncoes must
  // match the ones above exactly.
  return "";
}

// The order of the names is the order of the joins. PRODUTO is linked through itentrada, so
// itentrada has to come before produto.
std::string juncoes(std::initializer_list<const char*> tabelas) {
  std::string s = "FROM ENTRADA ";
  for (const char* t : tabelas) s += juncao(t);
  return s;
}

// The columns of the receipt statement that are not sums, in their order.
constexpr const char* kColunasCompra[] = {
    "ENTRADA.CDENTRADA", "ENTRADA.NUENTRADA", "ENTRADA.DTEMISSAO", "ENTRADA.DTSAIDA", "tpENTRADA.NMREDUZIDO",
    "ENTRADA.CDCFOP", "ENTRADA.CDFORNECEDOR", "ENTRADA.CDCLIENTE", "FORNECEDOR.RZSOCIAL", "TRANSPORTADORA.RZSOCIAL",
    "CLIENTE.RZSOCIAL", "CONDPAGTO.NMCONDPAGTO", "ENTRADA.NUPLCONTA", "PLCONTA.NMPLCONTA", "ENTRADA.NUCNTCUSTO",
    "cntcusto.NMCNTCUSTO"};
// This array runs parallel to kColunasCompra, so a column added there needs its entry at the same
// position here. Each alias starts with a space because it is glued straight onto the column; the
// three RZSOCIAL columns need one to be told apart.
constexpr const char* kAliasCompra[] = {"",           "", "", "", "", "", "", "", " NMFORNECEDOR", " NMTRANSPORTADORA",
                                        " NMCLIENTE", "", "", "", "", ""};

// Sums over the receipt's items, a null counted as 0.
constexpr const char* kSomas[] = {"vlbaseicms",       "vlicms",        "vlbaseicmsajuste", "vlicmsajuste",
                                  "vlbaseicmssubtrib", "vlicmssubtrib", "vloutdespesa",     "VLFRETE",
                                  "vlbaseipi",        "vlipi",         "VLBASEPIS",        "vlpis",
                                  "VLBASECOFINS",     "vlcofins"};

// Values other than 0 and 1 add nothing, which is how the default of 2 leaves a flag out of the
// search.
void radio(int escolha, const std::string& alias, const std::string& coluna, std::string& w) {
  if (escolha == 0) w += " and " + alias + "." + coluna + "='S'";
  else if (escolha == 1) w += " and " + alias + "." + coluna + "='N'";
}

// The code of the row of `tabela` whose level code is `nivel`; 0 when none.
std::int64_t codigoDoNivel(const std::string& tabela, const std::string& nivel) {
  // An empty level is answered with 0 without a lookup, and callers take 0 as no condition.
  return nivel.empty() ? 0 : persistence::XRegistro::StrToCode(tabela, nivel, "nunivel");
}

}  // namespace

TLocalizarEntrada::TLocalizarEntrada(db::Connection& connection)
    : TLocalizarBase(connection, "entrada", "entrada"),
      itens_(std::make_unique<db::Query>(connection)),
      escolhidos_({db::FieldDef::of("cdentrada", db::FieldType::Integer), db::FieldDef::text("cddigitado", 60),
                   db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                   db::FieldDef::of("qtsaida", db::FieldType::Double), db::FieldDef::numeric("vlunitario", 4),
                   db::FieldDef::numeric("vltotal", 2), db::FieldDef::of("cditentrada", db::FieldType::Integer),
                   db::FieldDef::of("dtemissao", db::FieldType::Date),
                   db::FieldDef::of("nuentrada", db::FieldType::Integer)},
                  "cditentrada", "cdentrada") {
  TRegistro::SetQueryLocalizar(query(), true);
  // What is left to return, at the item's price.
  escolhidos_.aceita = [](const db::Dataset& item) {
    // The comparison is strict, so an item of 10 with 10 already out is turned down, and one with
    // 9 out is taken.
    return item.field("qtitem").asDouble() > item.field("qtsaida").asDouble();
  };
  escolhidos_.ajustar = [](const db::Dataset& item, db::Dataset& linha) {
    // With 10 received, 4 already out and a unit price of 2.50, the chosen row gets a quantity of
    // 6 and a total of 15.00. The total is worked out again because the item's own one covers the
    // full quantity.
    const double resta = item.field("qtitem").asDouble() - item.field("qtsaida").asDouble();
    linha.field("qtitem").setValue(resta);
    linha.field("vltotal").setValue(core::Currency::fromDouble(item.field("vlunitario").asDouble() * resta));
  };
  DeclararLookup("tpentrada");
  // These ranges are declared without a table of their own, unlike the next group, which names
  // itentrada because its columns are read from the items.
  for (const char* c : {"vltotal", "psbruto", "vlbaseicms", "vlicms", "vlbaseicmssubtrib", "vlicmssubtrib", "vlbaseipi",
                        "vlipi", "vlbasepis", "vlpis", "vlbasecofins", "vlcofins", "vlproduto", "vlservico", "vlfrete",
                        "vlseguro", "vloutdespesa", "vldesconto", "vliss"})
    DeclararFaixaValor(c);
  for (const char* c : {"alicms", "vlbaseicmsajuste", "alicmsajuste", "vlicmsajuste", "alipi", "alpis", "alcofins"})
    DeclararFaixaValor(c, {}, "itentrada");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtsaida");
}

TLocalizarEntrada::~TLocalizarEntrada() = default;

std::string TLocalizarEntrada::SelectBase() const {
  // This view is tested first, so it wins even when fcdproduto is set. Days left are counted from
  // the issue date: a receipt issued 10 days ago shows 180 - 10 - 1 = 169, and an item with
  // nothing left to return shows 0. TPENTRADA is written out by hand instead of taken from juncao
  // because its join also keeps just the types with BODEVOLUCAO='S'.
  if (visao == Visao::Devolucao)
    return std::string("SELECT ENTRADA.CDENTRADA,ENTRADA.NUENTRADA,ENTRADA.DTEMISSAO,ENTRADA.DTSAIDA,") +
           "IIF(itentrada.qtitem - coalesce(itentrada.qtsaida, 0) = 0, 0, (entrada.dtemissao + 180) - current_date -1) "
           "nudias,itentrada.CDCFOP,itentrada.cddigitado,produto.nmproduto," +
           kCnpjCliente + " nucnpjCPFCLIENTE," + kCnpjFornecedor +
           " nucnpjCPFFORNECEDOR,ENTRADA.CDFORNECEDOR,FORNECEDOR.RZSOCIAL NMFORNECEDOR,ENTRADA.CDCLIENTE,"
           "CLIENTE.RZSOCIAL NMCLIENTE,ENTRADA.NUPLCONTA,PLCONTA.NMPLCONTA,ENTRADA.NUCNTCUSTO,CNTCUSTO.NMCNTCUSTO,"
           "itentrada.VLtotal,itentrada.vlunitario,itentrada.qtitem,itentrada.qtsaida,itentrada.qtitem - "
           "coalesce(itentrada.qtsaida, 0) qtsaldo " +
           juncoes({"cntcusto", "plconta", "entradaxml", "cliente", "fornecedor", "itentrada", "produto"}) +
           "INNER JOIN TPENTRADA ON TPENTRADA.CDTPENTRADA=ENTRADA.CDTPENTRADA and TPENTRADA.cdempresa=ENTRADA.cdempresa "
           "AND TPENTRADA.BODEVOLUCAO='S' :criterio";
  // Here fcdproduto only selects the statement's shape; the condition on the product is the one
  // Criterios makes from textos.cdproduto. Rows are single items, so nothing is summed and
  // VLPRODUTO is the unit price, not the sum it is in the grouped statement.
  if (fcdproduto != 0)
    return std::string("SELECT ENTRADA.CDENTRADA,ENTRADA.NUENTRADA,ENTRADA.DTEMISSAO,ENTRADA.DTSAIDA,ENTRADA.CDCFOP,") +
           "entrada.cdcliente,entrada.cdfornecedor,ENTRADA.NUPLCONTA,PLCONTA.NMPLCONTA,ENTRADA.NUCNTCUSTO,"
           "CNTCUSTO.NMCNTCUSTO,itentrada.VLTOTAL,itentrada.CDITENTRADA,itentrada.qtsaida,produto.cdproduto,"
           "produto.nmproduto," +
           kDocFiscal +
           " NMDOCFISCALICMS,itentrada.vlunitario VLPRODUTO,itentrada.qtitem,itentrada.vlicms,itentrada.vlicmsajuste,"
           "itentrada.vlicmssubtrib,itentrada.vlipi " +
           juncoes({"cntcusto", "plconta", "entradaxml", "fornecedor", "docfiscalicms", "itentrada", "produto"}) +
           ":criterio";
  std::string colunas, grupo;
  // One loop writes both lists, so a plain column cannot be selected without also being grouped.
  // The alias goes to the select list alone.
  for (std::size_t i = 0; i < std::size(kColunasCompra); ++i) {
    colunas += std::string(i ? "," : "") + kColunasCompra[i] + kAliasCompra[i];
    grupo += std::string(i ? "," : "") + kColunasCompra[i];
  }
  colunas += std::string(",") + kCnpjCliente + " nucnpjCPFCLIENTE," + kCnpjFornecedor + " nucnpjCPFFORNECEDOR," +
             kDocFiscal + " NMDOCFISCALICMS";
  // Grouping needs the source of every selected expression that is not a sum. The two number
  // expressions are repeated whole, while the fiscal document text is covered by grouping its
  // three columns.
  grupo += std::string(",") + kCnpjCliente + "," + kCnpjFornecedor +
           ",DOCFISCALICMS.NUDOCFISCALICMS,DOCFISCALICMS.NMDOCFISCALICMS,DOCFISCALICMS.DSMODELO";
  // VLTOTAL is worked out from the items: goods of 100.00 with 10.00 of IPI, 5.00 of freight and a
  // 3.00 discount give 112.00. VLPRODUTO is the sum of the item totals alone, 100.00 in that case.
  colunas +=
      ",sum(coalesce(itentrada.VLTOTAL,0)+coalesce(itentrada.vlipi,0)+coalesce(itentrada.vloutdespesa,0)+"
      "coalesce(itentrada.vlseguro,0)+coalesce(itentrada.vlicmssubtrib,0)-coalesce(itentrada.vldesconto,0)+"
      "coalesce(itentrada.vlfrete,0)) VLTOTAL,sum(itentrada.VLtotal) VLPRODUTO,sum(itentrada.qtitem) qtitem,"
      "sum(coalesce(itentrada.VLDESCONTO,0)) VLDESCONTO";
  for (const char* c : kSomas) colunas += std::string(",sum(coalesce(itentrada.") + c + ",0)) " + c;
  // The marker stands before the group by, where SQL expects conditions on rows. An item condition
  // therefore also narrows the sums: for a receipt with items of 100.00 and 50.00, searching for
  // the first product adds up that item alone.
  return "SELECT " + colunas + " " +
         juncoes({"cntcusto", "plconta", "entradaxml", "tpentrada", "cliente", "fornecedor", "transportadora",
                  "condpagto", "docfiscalicms", "itentrada", "produto"}) +
         ":criterio group by " + grupo;
}

std::string TLocalizarEntrada::OrderBy() const {
  // Both columns of the receipt order are in the group by list, as a grouped statement requires of
  // what it sorts on.
  return visao == Visao::Devolucao ? "ORDER BY ENTRADA.cdentrada" : "ORDER BY ENTRADA.DTSAIDA DESC,ENTRADA.NUENTRADA DESC";
}

void TLocalizarEntrada::Criterios(std::string& w) const {
  // The conditions below name entrada, itentrada, produto, entradaxml and fornecedor. Every
  // statement that receives them, ConsultaItens included, must join those tables under those
  // names, or the query fails once such a field is filled in.
  const Textos& t = textos;
  auto codigo = [&w](const std::string& valor, const char* alias, const char* coluna) {
    AdicionarFiltroCodigo(core::trimBlanks(valor), alias, coluna, w, 0);
  };
  auto texto = [&w](const std::string& valor, const char* alias, const char* coluna) {
    AdicionarFiltroTextoIgualSimples(core::trimBlanks(valor), alias, coluna, w, 0);
  };
  AdicionarCriterio("cdtpentrada", w);
  codigo(t.cdfornecedor, "entrada", "cdfornecedor");
  codigo(t.cdcliente, "entrada", "cdcliente");
  codigo(t.cdtransportadora, "entrada", "cdtransportadora");
  codigo(t.cdcondpagto, "entrada", "cdcondpagto");
  AdicionarCriterio("vltotal", w);
  AdicionarCriterio("psbruto", w);
  // From here on some conditions look at the items rather than the receipt, so a receipt is listed
  // when at least one of its items matches.
  codigo(t.cdordcompra, "itentrada", "cdordcompra");
  codigo(t.nusaida, "itentrada", "nusaida");
  AdicionarCriterio("dtemissao", w);
  AdicionarCriterio("dtsaida", w);
  codigo(t.cdproduto, "itentrada", "cdproduto");
  // A level code that matches no row adds no condition.
  if (const std::int64_t cd = codigoDoNivel("cntcusto", core::trimBlanks(t.nucntcusto)))
    AdicionarFiltroValor(core::Value{cd}, "itentrada", "cdcntcusto", w, 0, false);
  if (const std::int64_t cd = codigoDoNivel("plconta", core::trimBlanks(t.nuplconta)))
    AdicionarFiltroValor(core::Value{cd}, "itentrada", "cdplconta", w, 0, false);
  codigo(t.cdcfop, "itentrada", "cdcfop");
  const std::string ncm = core::trimBlanks(t.nuclfiscal);
  // The match is by prefix: typing 8471 finds every value that starts with 8471. Quotes are
  // doubled because the text goes straight into the statement.
  if (!ncm.empty()) w += " and produto.nuclfiscal like '" + core::replaceAll(ncm, "'", "''") + "%' ";
  texto(t.nustdocumento, "entrada", "nustdocumento");
  texto(t.nudocfiscalicms, "entrada", "nudocfiscalicms");
  // ENTRADAXML is left joined, so dsxml is null both when the receipt has no row there and when
  // the row holds no XML. The second choice finds both cases.
  if (t.possuiXml == 0) w += " and entradaxml.dsxml is not null ";
  else if (t.possuiXml == 1) w += " and entradaxml.dsxml is null ";
  radio(t.bonaoconferido, "entrada", "bonaoconferido", w);
  radio(t.boretorno, "entrada", "boretorno", w);
  AdicionarCriterio("vlbaseicms", w);
  AdicionarCriterio("vlicms", w);
  AdicionarCriterio("alicms", w);
  radio(t.borecuperaicms, "itentrada", "borecuperaicms", w);
  texto(t.nusticms, "itentrada", "nusticms");
  for (const char* c : {"vlbaseicmsajuste", "alicmsajuste", "vlicmsajuste"}) AdicionarCriterio(c, w);
  // The value is passed on as text, not turned into a number as the level codes above are.
  if (const std::string ajuste = core::trimBlanks(t.cdspedc197ajuste); !ajuste.empty())
    AdicionarFiltroValor(core::Value{ajuste}, "itentrada", "cdspedc197ajuste", w, 0, false);
  for (const char* c : {"vlbaseicmssubtrib", "vlicmssubtrib", "vlbaseipi", "vlipi", "alipi"}) AdicionarCriterio(c, w);
  radio(t.borecuperaipi, "itentrada", "borecuperaipi", w);
  texto(t.nustipi, "itentrada", "nustipi");
  for (const char* c : {"vlbasepis", "vlpis", "alpis"}) AdicionarCriterio(c, w);
  radio(t.borecuperapis, "itentrada", "borecuperapis", w);
  texto(t.nustpis, "itentrada", "nustpis");
  radio(t.boretencaopis, "entrada", "boretencaopis", w);
  for (const char* c : {"vlbasecofins", "vlcofins", "alcofins"}) AdicionarCriterio(c, w);
  radio(t.borecuperacofins, "itentrada", "borecuperacofins", w);
  texto(t.nustcofins, "itentrada", "nustcofins");
  radio(t.boretencaocofins, "entrada", "boretencaocofins", w);
  for (const char* c : {"vlproduto", "vlservico", "vlfrete", "vlseguro", "vloutdespesa", "vldesconto", "vliss"})
    AdicionarCriterio(c, w);
  texto(t.cdtpfornecedor, "fornecedor", "cdtpfornecedor");
  // The supplier is left joined too, so this also matches receipts that have no supplier at all.
  if (t.tpfornecedorVazio) w += " and fornecedor.cdtpfornecedor is null ";
}

std::string TLocalizarEntrada::ConsultaItens() const {
  // The group by repeats every selected column and nothing is summed, so it works as a distinct:
  // an item doubled by a join comes out once. A column added to one list must be added to the
  // other. Unlike in SelectBase, the criteria are written in directly through MontarCriterio.
  return "select itentrada.cdentrada,entrada.cdempresa,itentrada.cddigitado,produto.nmproduto,itentrada.qtsaida,"
         "itentrada.qtitem,itentrada.vlunitario,itentrada.cditentrada,itentrada.cdcfop,itentrada.vlicms,itentrada.vlipi,"
         "itentrada.vlicmssubtrib,itentrada.nusticms,entrada.nuentrada,entrada.dtemissao,itentrada.VLTOTAL from entrada "
         "LEFT JOIN CLIENTE ON CLIENTE.CDCLIENTE=ENTRADA.CDCLIENTE AND CLIENTE.cdempresa=ENTRADA.cdempresa LEFT JOIN "
         "fornecedor ON fornecedor.CDFORNECEDOR=ENTRADA.CDFORNECEDOR AND fornecedor.cdempresa=ENTRADA.cdempresa LEFT "
         "JOIN CONDPAGTO ON CONDPAGTO.CDCONDPAGTO=ENTRADA.CDCONDPAGTO AND CONDPAGTO.cdempresa=ENTRADA.cdempresa " +
         std::string(juncao("entradaxml")) +
         "INNER JOIN itentrada ON itentrada.cdentrada=ENTRADA.cdentrada AND itentrada.cdempresa=ENTRADA.cdempresa "
         "INNER JOIN produto ON produto.cdproduto=itentrada.cdproduto AND produto.cdempresa=itentrada.cdempresa " +
         MontarCriterio() +
         " group by itentrada.cdentrada,entrada.cdempresa,itentrada.cddigitado,produto.nmproduto,itentrada.qtsaida,"
         "itentrada.qtitem,itentrada.vlunitario,itentrada.cditentrada,itentrada.cdcfop,itentrada.vlicms,itentrada.vlipi,"
         "itentrada.vlicmssubtrib,itentrada.nusticms,entrada.nuentrada,entrada.dtemissao,itentrada.VLTOTAL";
}

// The statement is rebuilt from the criteria as they stand at the call, so after a change of
// criteria the items stay as they were until this runs again.
void TLocalizarEntrada::LocalizarItens() {
  itens_->close();
  itens_->setSql(ConsultaItens());
  itens_->open();
}

std::string TLocalizarEntrada::SoltarEntrada(std::int64_t cdentrada) {
  // LocalizarItens has to run first; with no open item query nothing is added and the text is
  // empty, the same answer as when no item was already returned whole.
  if (!itens_->active()) return {};
  std::string devolvidos;
  // The loop moves the cursor of the very dataset that itens() hands out, hence the guard around
  // the walk.
  db::DatasetPositionGuard guarda(*itens_);
  for (itens_->first(); !itens_->eof(); itens_->next()) {
    if (itens_->field("cdentrada").asInt64() != cdentrada) continue;
    // This is the same test as in escolhidos_.aceita and should change together with it. Made here
    // as well, it sends an item with nothing left to the message instead of having it turned down
    // without a word.
    if (itens_->field("qtitem").asDouble() > itens_->field("qtsaida").asDouble()) {
      escolhidos_.Adicionar(*itens_);
    } else {
      devolvidos += "A quantidade de devolução já foi realizada para o produto \r" +
                    itens_->field("cddigitado").asString() + " - " + itens_->field("nmproduto").asString() + "\n";
    }
  }
  return devolvidos;
}

}  // namespace orvane::ui
