/*
 * Deletes production orders, makes them from sales-order items, refills an order's lines from a
 * quotation item, and hands the order form the lists of its related documents. Deletion runs
 * inside the caller's transaction. Creation and refilling instead build the order and its lines in
 * memory, gather their SQL in one command list and run that list at the end, so a refusal while
 * the lines are being built comes before any order row is written. The list classes at the end
 * hold just a report code and a table name, and fetch their query text when asked.
 */
#include "production/orders/controller/ordproducao.h"

#include <variant>

#include "core/errors.h"
#include "core/value.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "production/orders/classe/codigoop.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "stock/moves/orm/movto.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

namespace {

// Shared by PodeExcluir and Excluir, so both refuse in the same words.
std::string textoApontamentos(std::int32_t) {
  return "Não pode excluir ordem de produção porque ela possui apontamento realizado.";
}

// The rows that belong to an order: its own tables by `cdordproducao`, and the
// tables under them by their parent's key (the parent listed first). The
// checklists' tables carry no company column of their own.
struct TabelaDaOrdem {
  // Joined into the SQL as it stands, since a table name cannot be a parameter; keep these entries
  // literals.
  const char* tabela;
  // Also gives the linking column: "cd" plus this name must exist in both the child and the parent
  // table.
  const char* pai;  // empty: the order's own table
  // True puts the company condition on the table itself. Where it is false, the subquery on the
  // parent is what keeps the delete within the company.
  bool empresa;
};
// Deleted from top to bottom. A table that has a parent stands before that parent, because its
// rows are found through the parent's rows: once opacabamento is emptied, the subquery for
// itopacabamento would find nothing and its rows would stay behind. A new child table must
// therefore go above its parent's own entry.
constexpr TabelaDaOrdem kTabelasDaOrdem[] = {
    {"opestruturadetalhe", "ordproducaoestrutura", true}, {"opestruturarecurso", "ordproducaoestrutura", true},
    {"itopacabamento", "opacabamento", false},           {"itopchecklist", "opchecklist", false},
    {"itopchecklistavaria", "opchecklist", false},       {"itophidraulicat", "ophidraulica", false},
    {"itophidraulicac", "ophidraulica", false},          {"itoplinhaleve", "oplinhaleve", false},
    {"itoplinhaleve1", "oplinhaleve", false},            {"itoplinhalevepiston", "oplinhaleve", false},
    {"itopmontagem", "opmontagem", false},               {"itopmontagem1", "opmontagem", false},
    {"itopinspecaoe", "opinspecaoe", false},             {"itopinspecaof", "opinspecaof", false},
    {"opinspecaofacessorio", "opinspecaof", false},      {"opinspecaofavaria", "opinspecaof", false},
    {"ordproducaoestrutura", "", true},                   {"opacabamento", "", true},
    {"opchecklist", "", true},                            {"ophidraulica", "", true},
    {"oplinhaleve", "", true},                            {"opmontagem", "", true},
    {"opinspecaoe", "", true},                            {"opinspecaof", "", true},
    {"itordproducaomaterial", "", true},                  {"itordproducaorecurso", "", true},
    {"itordproducaocusto", "", true},                     {"itordproducaofrete", "", true},
    {"itordproducaolotesaida", "", true},                 {"itordproducao", "", true},
    {"itdetalhe", "", true},                              {"apontamentotratamento", "", true},
    {"ordproducaoetapa", "", true},                       {"ordproducaoresponsavel", "", true},
    {"ordproducaocertificado", "", true},                 {"ordproducaoarquivo", "", true},
    {"certificadoordproducao", "", true},                 {"rateioordproducao", "", true},
    {"hstordproducao", "", true},
};

}  // namespace

// Counts without the deleting transaction, so an appointment may still arrive between this answer
// and the delete. Excluir repeats the count for that reason.
void TControllerOrdProducao::PodeExcluir(std::int32_t cdordproducao) {
  if (persistence::TGetSQL::getInt("select count(*) from apontamento where cdempresa=:e and cdordproducao=:o",
                                   {{"e", session().cdempresa()}, {"o", cdordproducao}}) > 0)
    throw core::ValidationError(textoApontamentos(cdordproducao));
}

// Works wholly in the caller's transaction and does not commit. The row in ordproducao is not
// touched here, and after an exception the caller must let the transaction roll back.
void TControllerOrdProducao::Excluir(db::Transaction& tr, std::int32_t cdordproducao) {
  const std::int64_t e = session().cdempresa();
  // One parameter set serves all the statements below, so each of them has to name both :e and :o.
  const db::Params p{{"e", e}, {"o", cdordproducao}};
  // Counted through tr, before the first delete, so the check and the deletions belong to the same
  // transaction.
  if (codigoDoValor(tr.scalar("select count(*) from apontamento where cdempresa=:e and cdordproducao=:o", p)) > 0)
    throw core::ValidationError(textoApontamentos(cdordproducao));
  // The stock moves first, while the lines they undo stand.
  persistence::TCmdSQLList sql;
  stock::TmovtoList movtos;
  movtos.LerSql(tr, "select * from movto where cdempresa=:e and cdordproducao=:o order by cdmovto", p);
  // The loop checks each move and queues its undoing in sql, which runs after the last one. If the
  // third move is refused, the commands queued for the first two have not been run.
  for (auto& m : movtos) {
    m->VerificarSepodeExcluir();
    m->excluir(sql);
  }
  sql.Executar(tr);
  for (const TabelaDaOrdem& t : kTabelasDaOrdem) {
    const std::string empresa = t.empresa ? "cdempresa=:e and " : "";
    // Tests the first character, so an empty parent name takes the direct delete. For
    // itopacabamento the other branch gives: delete from itopacabamento where cdopacabamento in
    // (select cdopacabamento from opacabamento where cdempresa=:e and cdordproducao=:o).
    if (*t.pai)
      tr.execute(std::string("delete from ") + t.tabela + " where " + empresa + "cd" + t.pai + " in (select cd" +
                     t.pai + " from " + t.pai + " where cdempresa=:e and cdordproducao=:o)",
                 p);
    else
      tr.execute(std::string("delete from ") + t.tabela + " where " + empresa + "cdordproducao=:o", p);
  }
  // The purchase-order items its lots out took are given back by the database
  // as those rows go (trigger itordproducaolotesaida_lote); the other items
  // that name the order (its purchases) keep their status.
}

// The condition is passed as text; the code is an integer, so it needs no quoting.
bool TControllerOrdProducao::existeRequisicao(std::int32_t cdordproducao) {
  return persistence::XRegistro::RegistroExiste("itrequisicao", "cdordproducao=" + std::to_string(cdordproducao));
}

bool TControllerOrdProducao::JaExisteOrdproducao(const std::string& tabela, std::int32_t codigo) {
  // The caller's table name never reaches the SQL; it just picks one of two fixed columns.
  // "pedido" with code 15 counts the orders where cditpedido is 15, while an unknown name answers
  // false without a query.
  const std::string coluna = tabela == "pedido" ? "cditpedido" : tabela == "requisicaoproducao" ? "cditrequisicaoproducao" : "";
  if (coluna.empty()) return false;
  return persistence::TGetSQL::getInt("select count(*) from ordproducao where cdempresa=:e and " + coluna + "=:c",
                                      {{"e", session().cdempresa()}, {"c", codigo}}) > 0;
}

std::int32_t TControllerOrdProducao::GerarOrdProducaoPedido(std::int32_t cdproduto, std::int32_t cditpedido,
                                                            std::int32_t cdtpordproducao, double quantidade) {
  // One quantity in gives exactly one code back, so front() has an element to return.
  return GerarOrdensProducaoPedido(cdproduto, cditpedido, cdtpordproducao, {quantidade}).front();
}

// Reads the order item and its quotation item once into a model, then builds one order per
// quantity from it. The product comes from the caller's cdproduto; it is not read from the item.
std::vector<std::int32_t> TControllerOrdProducao::GerarOrdensProducaoPedido(std::int32_t cdproduto,
                                                                          std::int32_t cditpedido,
                                                                          std::int32_t cdtpordproducao,
                                                                          const std::vector<double>& quantidades) {
  const std::int64_t empresa = session().cdempresa();
  TOrdProducao modelo;
  std::int32_t cditorcamento = 0;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The customer is left-joined so that an order without a customer row still yields its item;
    // qtdias is then null and becomes 0. The reads below go by column position, so a change to
    // this list must be carried into them.
    db::Statement st(tr,
                     "select i.dtprventrega, i.dsdesenho, i.qtpeca, i.qtpeso, i.cddigitado, i.dsformula, "
                     "i.cdtpgradevalor, p.dtemissao, p.cdtransportadora, c.qtdias, i.cditorcamento, p.cdcliente from "
                     "itpedido i join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido "
                     "left join cliente c on c.cdempresa=p.cdempresa and c.cdcliente=p.cdcliente "
                     "where i.cdempresa=:e and i.cditpedido=:i");
    st.setAll({{"e", empresa}, {"i", cditpedido}});
    st.execute();
    // Stops here, before order codes are reserved or lines built.
    if (!st.fetch()) throw core::ValidationError("Item " + std::to_string(cditpedido) + " do pedido inexistente.");
    // Gives the default date for a null or for a value that is not a plain date, instead of
    // letting std::get throw.
    auto data = [&](int c) {
      const core::Value v = st.value(c);
      const core::Date* d = std::get_if<core::Date>(&v);
      return d ? *d : core::Date();
    };
    TOrdProducao& o = modelo;
    o.dtprventrega = data(0);
    o.dsdesenho = st.isNull(1) ? "" : st.asString(1);
    o.qtpeca = st.isNull(2) ? 0 : st.asDouble(2);
    o.qtpeso = st.isNull(3) ? 0 : st.asDouble(3);
    o.cddigitado = st.isNull(4) ? "" : st.asString(4);
    o.dsformula = st.isNull(5) ? "" : st.asString(5);
    const std::int64_t grade = st.isNull(6) ? 0 : st.asInt64(6);
    // A null or zero grid leaves the field at its default instead of storing 0.
    if (grade > 0) o.cdtpgradevalor = static_cast<std::int32_t>(grade);
    o.dtemissao = data(7);
    o.cdtransportadora = st.isNull(8) ? 0 : st.asInt64(8);
    o.qtdiascliente = st.isNull(9) ? 0 : static_cast<std::int32_t>(st.asInt64(9));
    // Zero means the item came from no quotation. This value decides below where the order's lines
    // are taken from.
    cditorcamento = st.isNull(10) ? 0 : static_cast<std::int32_t>(st.asInt64(10));
    o.cdcliente = st.isNull(11) ? 0 : st.asInt64(11);
    st.closeCursor();
    tr.commit();
  }
  // The quotation item gives the drawing's position and revision and the remark.
  struct {
    // Keeps these empty values when there is no quotation item or its row is not found.
    std::int32_t cdorcamento = 0;
    std::string dsdesenhoposicao, dsdesenhorevisao, dsobservacao;
  } orcamento;
  if (cditorcamento > 0) {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select cdorcamento, dsdesenhoposicao, dsdesenhorevisao, dsobservacao from itorcamento "
                     "where cdempresa=:e and cditorcamento=:i");
    st.setAll({{"e", empresa}, {"i", cditorcamento}});
    st.execute();
    // A missing quotation row is tolerated, unlike a missing order item.
    if (st.fetch()) {
      orcamento.cdorcamento = st.isNull(0) ? 0 : static_cast<std::int32_t>(st.asInt64(0));
      orcamento.dsdesenhoposicao = st.isNull(1) ? "" : st.asString(1);
      orcamento.dsdesenhorevisao = st.isNull(2) ? "" : st.asString(2);
      orcamento.dsobservacao = st.isNull(3) ? "" : st.asString(3);
    }
    st.closeCursor();
    tr.commit();
  }
  TTpOrdproducao tipo;
  tipo.Select(empresa, cdtpordproducao);
  const std::int32_t status = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("ordproducao"));

  TCodigoOP codigos;
  // Reserves as many codes as there are quantities, and the loop takes one per pass; the two
  // counts must stay equal.
  codigos.reservar("ordproducao", static_cast<std::int32_t>(quantidades.size()));
  std::vector<std::int32_t> feitas;
  // Read once, so the orders and lines of one call carry the same insertion time.
  const core::DateTime agora = session().serverTimestamp();
  persistence::TCmdSQLList script;
  // Holds the file rows of the order being built and is emptied on each pass, whereas copias keeps
  // growing until the files are copied after the script.
  std::vector<TordproducaoArquivo> arquivos;
  std::vector<TModelOrdProducao::CopiaArquivo> copias;
  for (double quantidade : quantidades) {
    // A fresh object on each pass starts with empty line lists. The shared header values are
    // copied field by field, so a new column has to be added both to the read above and here.
    TOrdProducao o;
    o.cdempresa = empresa;
    o.dtprventrega = modelo.dtprventrega;
    o.dsdesenho = modelo.dsdesenho;
    o.qtpeca = modelo.qtpeca;
    o.qtpeso = modelo.qtpeso;
    o.cddigitado = modelo.cddigitado;
    o.dsformula = modelo.dsformula;
    o.cdtpgradevalor = modelo.cdtpgradevalor;
    o.dtemissao = modelo.dtemissao;
    o.cdtransportadora = modelo.cdtransportadora;
    o.qtdiascliente = modelo.qtdiascliente;
    o.cdcliente = modelo.cdcliente;
    o.cdordproducao = codigos.cdordproducao();
    o.bodtinicio = "S";
    o.qtitem = quantidade;
    o.cditpedido = cditpedido;
    o.cdtpordproducao = cdtpordproducao;
    o.cdstordproducao = status;
    o.cdproduto = cdproduto;
    o.qtquociente = 1;
    o.cdfuncionario = tipo.cdfuncionarioresponsavel;

    // The lines of the quotation item the order item came from, with the
    // order's figures; when that has none, the product's process method.
    if (cditorcamento > 0) {
      // Set before the line generators run, since they receive the order itself.
      o.cdorcamento = orcamento.cdorcamento;
      o.dsdesenhoposicao = orcamento.dsdesenhoposicao;
      o.dsdesenhorevisao = orcamento.dsdesenhorevisao;
      o.dsobservacao = orcamento.dsobservacao;
      TModelOrdProducao::GerarRecursodoItorcamento(o, cditorcamento);
      TModelOrdProducao::GerarMaterialItorcamento(o, cditorcamento);
      TModelOrdProducao::GerarCustodoItorcamento(o, cditorcamento);
      TModelOrdProducao::GerarFretedoItorcamento(o, cditorcamento);
      TModelOrdProducao::GerarArquivoItorcamento(o, cditorcamento, arquivos, copias);
      o.Calcular();
    }
    // True when there was no quotation item, and also when it gave no resource, material or cost
    // line. Freight is not tested: a quotation item with freight alone keeps that freight and
    // takes the other lines from the product.
    if (o.ItOrdProducaoRecurso.items.empty() && o.ItOrdProducaoMaterial.items.empty() &&
        o.ItOrdProducaoCusto.items.empty()) {
      TModelOrdProducao::GerarRecursoProduto(o, cdproduto);
      TModelOrdProducao::GerarMaterialProduto(o, cdproduto);
      TModelOrdProducao::GerarCustodoProduto(o, cdproduto);
    }
    // The order goes in ahead of its lines, which refer to its code.
    script.Adicionar(persistence::ComandoInsercao(o, agora));
    for (auto& r : o.ItOrdProducaoRecurso) script.Adicionar(persistence::ComandoInsercao(*r, agora));
    for (auto& m : o.ItOrdProducaoMaterial) script.Adicionar(persistence::ComandoInsercao(*m, agora));
    for (auto& c : o.ItOrdProducaoCusto) script.Adicionar(persistence::ComandoInsercao(*c, agora));
    for (auto& f : o.ItOrdProducaofrete) script.Adicionar(persistence::ComandoInsercao(*f, agora));
    for (auto& a : arquivos) script.Adicionar(persistence::ComandoInsercao(a, agora));
    // Without this the second order would insert the first one's file rows again.
    arquivos.clear();
    // Follows the order of the quantities, so the caller can pair result n with quantity n.
    feitas.push_back(o.cdordproducao);
  }
  script.ExecutaScript(false, true);
  // The files once their rows stand.
  TModelOrdProducao::CopiarArquivos(copias);
  return feitas;
}

// Changes the caller's object as well as the database: the generators fill ordem's lists and the
// script then writes them.
bool TControllerOrdProducao::gerarMetodoProcessoItOrcamento(TOrdProducao& ordem, std::int32_t cditorcamento) {
  const std::int64_t empresa = session().cdempresa();
  persistence::TCmdSQLList script;
  // The deletes are queued first, so the old lines are gone when the inserts of the same script
  // run. Freight and file rows are not replaced.
  for (const char* tabela : {"itordproducaorecurso", "itordproducaomaterial", "itordproducaocusto"}) {
    const std::string sql = std::string("delete from ") + tabela + " where cdempresa=:e and cdordproducao=:o";
    // Each command carries the statement twice: once with its values written out and once with
    // parameters plus their values. Both forms have to say the same.
    script.Adicionar(persistence::SqlCommand{
        std::string("delete from ") + tabela + " where cdempresa=" + std::to_string(empresa) +
            " and cdordproducao=" + std::to_string(ordem.cdordproducao),
        sql,
        {{"e", empresa}, {"o", std::int64_t{ordem.cdordproducao}}}});
  }
  TModelOrdProducao::GerarRecursodoItorcamento(ordem, cditorcamento);
  TModelOrdProducao::GerarMaterialItorcamento(ordem, cditorcamento);
  TModelOrdProducao::GerarCustodoItorcamento(ordem, cditorcamento);
  const core::DateTime agora = session().serverTimestamp();
  for (auto& r : ordem.ItOrdProducaoRecurso) script.Adicionar(persistence::ComandoInsercao(*r, agora));
  for (auto& m : ordem.ItOrdProducaoMaterial) script.Adicionar(persistence::ComandoInsercao(*m, agora));
  for (auto& c : ordem.ItOrdProducaoCusto) script.Adicionar(persistence::ComandoInsercao(*c, agora));
  // Comes after the generators, so the update takes what they changed on the order. The update
  // text is also built before AllParams reads the values.
  std::string texto = ordem.Update(true, agora);
  script.Adicionar(persistence::SqlCommand{std::move(texto), ordem.SQLUpdate(), ordem.AllParams()});
  script.ExecutaScript(false, true);
  return true;
}

}  // namespace orvane::production

namespace orvane::production {

// Looks the text up on each call, so a changed report definition is picked up at the next refresh.
std::string TAbaConsultaRelatorio::Makesql() const {
  return persistence::XRegistro::StrdoCodigo("report", "dsrelatorio", cdreport_);
}

// Matches the exact lower-case name and goes through the virtual methods, so a derived factory
// decides which list is made. Callers must expect null.
std::shared_ptr<iAbaConsultaTabela> iAbaConsulta::DaTabela(const std::string& tabela) const {
  if (tabela == "saida") return Saida();
  if (tabela == "movto") return Movto();
  if (tabela == "ordcompra") return OrdCompra();
  if (tabela == "requisicao") return Requisicao();
  if (tabela == "solicitacao") return Solicitacao();
  if (tabela == "entrada") return Entrada();
  if (tabela == "hstordproducao") return Hstordproducao();
  return nullptr;
}

// Returned as the interface. Each list method below makes a new object per call, so the lists
// share no state.
std::shared_ptr<iAbaConsulta> TAbaConsulta::New() { return std::make_shared<TAbaConsulta>(); }
std::shared_ptr<iAbaConsultaTabela> TAbaConsulta::Saida() const { return TAbaConsultaSaida::New(); }
std::shared_ptr<iAbaConsultaTabela> TAbaConsulta::Movto() const { return TAbaConsultaMovto::New(); }
std::shared_ptr<iAbaConsultaTabela> TAbaConsulta::OrdCompra() const { return TAbaConsultaOrdCompra::New(); }
std::shared_ptr<iAbaConsultaTabela> TAbaConsulta::Requisicao() const { return TAbaConsultaRequisicao::New(); }
std::shared_ptr<iAbaConsultaTabela> TAbaConsulta::Solicitacao() const { return TAbaConsultaSolicitacao::New(); }
std::shared_ptr<iAbaConsultaTabela> TAbaConsulta::Entrada() const { return TAbaConsultaEntrada::New(); }
std::shared_ptr<iAbaConsultaTabela> TAbaConsulta::Hstordproducao() const { return TAbaConsultaHstordproducao::New(); }

}  // namespace orvane::production
