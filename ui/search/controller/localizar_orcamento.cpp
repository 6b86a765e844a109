/*
 * Builds the SQL of the quotation and order-checking searches and keeps a set of quotation items
 * picked by the user. Criterios serves the quotation list, at the :criterio mark of SelectBase,
 * and the item query, which ends with MontarCriterio. LocalizarItens fills itens_, and must run
 * before the collecting methods can add anything. They copy rows from itens_ into the in-memory
 * coletados_, whose codes CodigosColetados returns and which stays filled until LimparColetados.
 */
#include "ui/search/controller/localizar_orcamento.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;
using persistence::session;

namespace {

// Returns the two answer-time columns when the company's flag is "S", otherwise an empty text. The
// trailing comma is part of the text, so it fits only between two other columns. The flag is read
// from the database on each call.
std::string horasOrcamento() {
  return persistence::TGetSQL::getStr("select boorcamentolocalizarhorario from empresa where cdempresa=:e",
                                      {{"e", session().cdempresa()}}) == "S"
             ? "o.hrresposta,o.hrrespostafinal,"
             : "";
}

}  // namespace

TLocalizarOrcamento::TLocalizarOrcamento(db::Connection& connection)
    : TLocalizarBase(connection, "orcamento", "o"),
      itens_(std::make_unique<db::Query>(connection)),
      coletados_(std::make_unique<db::Dataset>()) {
  TRegistro::SetQueryLocalizar(query(), false);
  // The item ranges carry names ending in "item" and the alias i, so that Criterios can tell them
  // from the quotation's own values.
  DeclararFaixaValor("vlicms", "vlicmsitem", "i");
  DeclararFaixaValor("alicms", "alicmsitem", "i");
  DeclararFaixaValor("vlipi", "vlipiitem", "i");
  DeclararFaixaValor("alipi", "alipiitem", "i");
  DeclararFaixaValor("vlproduto");
  DeclararFaixaValor("vltotal");
  DeclararFaixaValor("vlfrete");
  DeclararFaixaValor("vldesconto");
  DeclararLookup("representante");
  // The sales payment terms, and only the quotation types in use.
  DeclararLookup("condpagto").lista = "condpagtos";
  DeclararLookup("storcamento");
  DeclararLookup("tporcamento").listaFlag = "boativar";
  DeclararLookup("orcamentoatravesde");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtresposta");
  DeclararPeriodo("dtprventrega");
  DeclararPeriodo("dtvalidade");
  // Field names follow the columns of ConsultaItens, because coletar copies values by name.
  coletados_->defineFields({db::FieldDef::of("cdorcamento", db::FieldType::Integer), db::FieldDef::text("cddigitado", 60),
                            db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                            db::FieldDef::of("qtatendida", db::FieldType::Double),
                            db::FieldDef::of("vlunitario", db::FieldType::Numeric),
                            db::FieldDef::of("vltotal", db::FieldType::Numeric),
                            db::FieldDef::of("cditorcamento", db::FieldType::Integer),
                            db::FieldDef::of("dtemissao", db::FieldType::Date),
                            db::FieldDef::text("dsdesenhoposicao", 20)});
  coletados_->open();
}

TLocalizarOrcamento::~TLocalizarOrcamento() = default;

std::string TLocalizarOrcamento::CondicoesFixas() const {
  // Zero means no fixed representative. A code of 12 gives " and o.cdrepresentante=12", which must
  // follow an existing condition.
  return cdrepresentanteFixo != 0 ? " and o.cdrepresentante=" + std::to_string(cdrepresentanteFixo) : std::string();
}

// The grouped list gives one row per quotation and receipt number: 3 items taken into 2 receipts
// with different numbers give two rows, each with quantidade 3. A quotation without items still
// appears, with quantidade 0.
std::string TLocalizarOrcamento::SelectBase() const {
  // The columns shared by both lists. The internal note is cast to varchar so that the grouped
  // list can group by its text.
  const std::string cabecalho =
      "o.DTEMISSAO,o.CDCLIENTE,c.NMCLIENTE,o.cddigitado,produto.nmproduto,municipio.nmmunicipio,r.NMREPRESENTANTE,"
      "cp.NMCONDPAGTO,s.NMSTorcamento,s.nucor,o.DTPRVENTREGA,O.DTRESPOSTA,cast(O.DSOBSINTERNA as varchar(4000)) "
      "DSOBSINTERNA";
  const std::string horas = horasOrcamento();
  // This list has one row per item and no grouping, so quantidade is a constant 1. The item's own
  // code and product come out as cddigitado1 and nmproduto1, since the shared columns already use
  // the plain names. The left join keeps a quotation without items, with its item columns null.
  if (fvinculo)
    return "select " + cabecalho +
           ",i.cditorcamento,i.cddigitado cddigitado1,p1.nmproduto nmproduto1,1 quantidade,i.VLICMS,i.VLDESCONTO,"
           "i.VLFRETE,i.VLIPI,i.VLICMSSUBTRIB,i.qtaprovado,i.qtitem,o.nucotacao,o.vltotal," +
           horas +
           "O.CDEMPRESA,o.cdorcamento from orcamento o left join produto on produto.cdempresa=o.cdempresa and "
           "produto.cdproduto=o.cdproduto left join itorcamento i on i.cdempresa=o.cdempresa and "
           "i.cdorcamento=o.cdorcamento left join produto p1 on p1.cdempresa=i.cdempresa and p1.cdproduto=i.cdproduto "
           "left join cliente C on c.cdempresa=o.cdempresa and c.cdcliente=o.cdcliente left join municipio on "
           "municipio.cdmunicipio=c.cdmunicipio left join representante R on r.cdempresa=o.cdempresa and "
           "r.cdrepresentante=o.cdrepresentante left join condpagto CP on cp.cdempresa=o.cdempresa and "
           "cp.cdcondpagto=o.cdcondpagto left join storcamento S on s.cdempresa=o.cdempresa and "
           "s.cdstorcamento=o.cdstorcamento :criterio ";
  // Takes the justification from the history row with the highest code; it is null when the
  // quotation has no history.
  const std::string justificativa =
      "(select first 1 h.dsjustificativa from hstorcamento h where h.cdempresa=o.cdempresa and "
      "h.cdorcamento=o.cdorcamento order by h.cdhstorcamento desc)";
  // A group by takes the expression without its alias, so the alias is cut from the shared
  // columns. The searched text must match the one in cabecalho exactly, or the alias stays and the
  // SQL is invalid.
  const std::string grupo = core::replaceAll(cabecalho, "cast(O.DSOBSINTERNA as varchar(4000)) DSOBSINTERNA",
                                             "cast(O.DSOBSINTERNA as varchar(4000))") +
                            ",o.nucotacao,o.vltotal," + horas +
                            "O.CDEMPRESA,entrada.nuentrada,cast(o.dsobservacao as varchar(4000)),"
                            "itcontcliente.nmitcontcliente,tporcamento.nmtporcamento,cast(" +
                            justificativa + " as varchar(4000)),o.cdorcamento";
  // The receipts are joined once per receipt (not once per receipt item), so
  // each row's item count and sums take every item of the quotation once.
  return "select " + cabecalho +
         ",count(i.cditorcamento) quantidade,sum(i.VLICMS) VLICMS,sum(i.VLDESCONTO) VLDESCONTO,sum(i.VLFRETE) VLFRETE,"
         "sum(i.VLIPI) VLIPI,sum(i.VLICMSSUBTRIB) VLICMSSUBTRIB,sum(i.qtaprovado) qtaprovado,sum(i.qtitem) qtitem,"
         "o.nucotacao,o.vltotal," +
         horas +
         "O.CDEMPRESA,entrada.nuentrada,cast(o.dsobservacao as varchar(4000)) dsobservacao,"
         "itcontcliente.nmitcontcliente,tporcamento.nmtporcamento,cast(" +
         justificativa +
         " as varchar(4000)) dsjustificativa,o.cdorcamento from orcamento o left join itcontcliente on "
         "itcontcliente.cdempresa=o.cdempresa and itcontcliente.cditcontcliente=o.cditcontcliente left join tporcamento "
         "on tporcamento.cdempresa=o.cdempresa and tporcamento.cdtporcamento=o.cdtporcamento left join produto on "
         "produto.cdempresa=o.cdempresa and produto.cdproduto=o.cdproduto left join itorcamento i on "
         "i.cdempresa=o.cdempresa and i.cdorcamento=o.cdorcamento left join (select distinct cdempresa,cdorcamento,"
         "cdentrada from itentrada) itentrada on itentrada.cdempresa=i.cdempresa and "
         "itentrada.cdorcamento=i.cdorcamento left join entrada on "
         "entrada.cdempresa=itentrada.cdempresa and entrada.cdentrada=itentrada.cdentrada left join cliente C on "
         "c.cdempresa=o.cdempresa and c.cdcliente=o.cdcliente left join municipio on municipio.cdmunicipio=c.cdmunicipio "
         "left join representante R on r.cdempresa=o.cdempresa and r.cdrepresentante=o.cdrepresentante left join "
         "condpagto CP on cp.cdempresa=o.cdempresa and cp.cdcondpagto=o.cdcondpagto left join storcamento S on "
         "s.cdempresa=o.cdempresa and s.cdstorcamento=o.cdstorcamento :criterio group by " +
         grupo;
}

// The conditions run in three selects, so they may use only aliases that all of them join, such as
// o, i and c. An item condition acts before the grouping: if 2 of 5 items match a drawing, the
// list's count and sums cover those 2. The production-order code is written straight into the SQL,
// so it counts only when it trims to digits other than "0"; "12a" adds no condition.
void TLocalizarOrcamento::Criterios(std::string& where) const {
  const auto t = [](const std::string& s) { return core::trimBlanks(s); };
  AdicionarFiltroLike(nucontrato, "O", "nucontrato", where, 0, true);
  AdicionarFiltroLike(dsdesenho, "I", "dsdesenho", where, 0, true);
  AdicionarFiltroLike(dsobservacaoitem, "I", "dsobservacao", where, 0, true);
  AdicionarFiltroTextoIgual(dsdesenhoposicao, "I", "dsdesenhoposicao", where, 0);
  AdicionarFiltroTextoIgual(nuitem, "I", "nuitem", where, 0);
  // The price-request number exists on the quotation and on its items, so both aliases are given.
  AdicionarFiltroLikeDuplo(nucotacao, "O", "I", "nucotacao", where, 0, true);
  AdicionarFiltroCodigo(t(cdproduto), "I", "cdproduto", where, 0);
  // No list joins the order items (an item taken into two order items would
  // be listed twice): the production order, made from an order item, goes
  // through a sub-select on the order items taken from the quotation item.
  if (!t(cdordproducao).empty() && t(cdordproducao) != "0" &&
      t(cdordproducao).find_first_not_of("0123456789") == std::string::npos)
    where = ConectorFiltro(0, where) + "exists (select 1 from ordproducao opo inner join itpedido ipo on "
             "ipo.cdempresa=opo.cdempresa and ipo.cditpedido=opo.cditpedido where opo.cdempresa=i.cdempresa and "
             "opo.cdordproducao=" + t(cdordproducao) + " and ipo.cditorcamento=i.cditorcamento)";
  AdicionarFiltroCodigo(t(cdcliente), "O", "cdcliente", where, 0);
  AdicionarFiltroCodigo(t(cdfuncionario), "O", "cdfuncionario", where, 0);
  // This is the product on the quotation itself; cdproduto above is matched on the items.
  AdicionarFiltroCodigo(t(cdprodutoprincipal), "O", "cdproduto", where, 0);
  AdicionarFiltroCodigo(t(cditcontcliente), "O", "cditcontcliente", where, 0);
  // The municipality is the customer's, so the condition needs the join to cliente.
  AdicionarFiltroCodigo(t(cdmunicipio), "C", "cdmunicipio", where, 0);
  // These names must match those declared in the constructor, where the item ranges were renamed.
  for (const char* c : {"vlicmsitem", "alicmsitem", "vlipiitem", "alipiitem", "vlproduto", "vltotal", "vlfrete",
                        "vldesconto", "cdrepresentante", "cdcondpagto", "cdstorcamento", "cdtporcamento",
                        "cdorcamentoatravesde", "dtemissao", "dtresposta", "dtprventrega", "dtvalidade"})
    AdicionarCriterio(c, where);
}

// Lists the items under the same criteria as the quotation list. The inner joins leave out
// quotations without items and items whose product is not found. The columns feed coletar by name,
// so renaming one here stops its value from being copied.
std::string TLocalizarOrcamento::ConsultaItens() const {
  return "select i.cdorcamento,i.cddigitado,i.cditorcamento,pr.nmproduto,i.qtaprovado,i.qtitem,I.DTPRVENTREGA,"
         "i.vlunitario,i.vldesconto,i.vlfrete,i.vlicms,i.vlicmssubtrib,i.vlipi,I.DSDESENHOPOSICAO,I.DSDESENHOREVISAO,"
         "i.VLTOTAL from orcamento o left join cliente C on c.cdempresa=o.cdempresa and c.cdcliente=o.cdcliente left "
         "join representante R on r.cdempresa=o.cdempresa and r.cdrepresentante=o.cdrepresentante left join condpagto "
         "CP on cp.cdempresa=o.cdempresa and cp.cdcondpagto=o.cdcondpagto left join storcamento S on "
         "s.cdempresa=o.cdempresa and s.cdstorcamento=o.cdstorcamento inner join itorcamento I on "
         "i.cdempresa=o.cdempresa and i.cdorcamento=o.cdorcamento inner join produto pr on pr.cdempresa=i.cdempresa and "
         "pr.cdproduto=i.cdproduto " +
         MontarCriterio();
}

void TLocalizarOrcamento::LocalizarItens() {
  // The SQL is rebuilt from the criteria of the moment; later changes to them do not reach itens_
  // until this runs again.
  itens_->close();
  itens_->setSql(ConsultaItens());
  itens_->open();
}

// Adds the item unless its cditorcamento is already collected, so picking an item and then its
// whole quotation does not double it.
void TLocalizarOrcamento::coletar(const db::Dataset& item) {
  const std::int64_t cd = item.field("cditorcamento").asInt64();
  {
    // The scan moves the cursor of coletados_, hence the guard. Its block closes before the
    // append, so the new row is not added under it.
    db::DatasetPositionGuard g(*coletados_);
    for (coletados_->first(); !coletados_->eof(); coletados_->next())
      if (coletados_->field("cditorcamento").asInt64() == cd) return;
  }
  coletados_->append();
  for (int k = 0; k < coletados_->fieldCount(); ++k) {
    const std::string n = coletados_->fieldDef(k).name;
    // A collected field that the source row lacks is left unset.
    if (item.hasField(n)) coletados_->field(n).setValue(item.field(n).value());
  }
  coletados_->post();
}

// Collects only the quotation's items present in itens_, that is, those that met the criteria.
// With 3 such items, one of them already collected, it adds 2.
void TLocalizarOrcamento::ColetarOrcamento(std::int64_t cdorcamento) {
  if (!itens_->active()) return;
  // The loop runs to the end of the list shown, so the guard covers the position of itens_.
  db::DatasetPositionGuard g(*itens_);
  for (itens_->first(); !itens_->eof(); itens_->next())
    if (itens_->field("cdorcamento").asInt64() == cdorcamento) coletar(*itens_);
}

void TLocalizarOrcamento::ColetarItemAtual() {
  // An open result with no rows has no current item to copy.
  if (itens_->active() && !itens_->isEmpty()) coletar(*itens_);
}

std::vector<std::int64_t> TLocalizarOrcamento::CodigosColetados() const {
  std::vector<std::int64_t> v;
  // Codes come in the order of the rows in coletados_, and the list is empty when nothing was
  // collected.
  for (coletados_->first(); !coletados_->eof(); coletados_->next())
    v.push_back(coletados_->field("cditorcamento").asInt64());
  return v;
}

void TLocalizarOrcamento::LimparColetados() {
  // Deletes the first row until none is left. The dataset stays open with its fields, so
  // collecting can start again at once.
  while (!coletados_->isEmpty()) {
    coletados_->first();
    coletados_->deleteRecord();
  }
}

std::string TLocalizarOrcamento::WhereTodos(const std::vector<std::int64_t>& codigos) {
  // No codes give an empty text, since "in ()" is not valid SQL. That is no condition at all, not
  // one that matches nothing, so the caller must handle it.
  if (codigos.empty()) return {};
  std::string lista;
  // Codes 5 and 9 become "5,9". The condition names the table orcamento in full, so it does not
  // fit a select that uses the alias o.
  for (std::int64_t c : codigos) lista += (lista.empty() ? "" : ",") + std::to_string(c);
  // The session company's condition holds for every code.
  return "where orcamento.cdempresa=" + std::to_string(session().cdempresa()) + " and orcamento.cdorcamento in (" +
         lista + ")";
}

// ---------------------------------------------------------------- order checking

TLocalizarConferenciaPedido::TLocalizarConferenciaPedido(db::Connection& connection)
    : TLocalizarBase(connection, "conferenciapedido", "c") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("stconferenciapedido");
  DeclararPeriodo("dtemissao");
}

std::string TLocalizarConferenciaPedido::SelectBase() const {
  // The items are joined only for the product criterion. A check with 4 items joins to 4 rows,
  // which the group by folds into one.
  return "select C.CDCONFERENCIAPEDIDO,s.nmstconferenciapedido,f.nmfuncionario,c.DTEMISSAO,c.nupedido from "
         "conferenciapedido C left join stconferenciapedido s on s.cdempresa=c.cdempresa and "
         "s.cdstconferenciapedido=c.cdstconferenciapedido left join funcionario f on f.cdempresa=c.cdempresa and "
         "f.cdfuncionario=c.cdfuncionario left join itconferenciapedido i on i.cdempresa=c.cdempresa and "
         "i.cdconferenciapedido=c.cdconferenciapedido :criterio group by C.CDCONFERENCIAPEDIDO,"
         "s.nmstconferenciapedido,f.nmfuncionario,c.DTEMISSAO,c.nupedido";
}

void TLocalizarConferenciaPedido::Criterios(std::string& where) const {
  AdicionarCriterio("cdstconferenciapedido", where);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "C", "cdfuncionario", where, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdproduto), "I", "cdproduto", where, 0);
  AdicionarCriterio("dtemissao", where);
  const std::string nu = core::trimBlanks(nupedido);
  // The order number is text and is compared whole, with each quote doubled so that it stays
  // inside the literal: A'1 becomes 'A''1'.
  if (!nu.empty()) where += " and c.nupedido='" + core::replaceAll(nu, "'", "''") + "' ";
}

}  // namespace orvane::ui
