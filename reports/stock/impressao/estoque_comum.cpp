/*
 * Gives the stock reports their SQL and criteria: it loads the commands of a stored report
 * definition, picks the one that suits a position date and turns a stock situation into a
 * condition. comandoInventario checks the date before it asks comandos for anything, so a
 * malformed date is refused before the definition is read. Refusals leave as
 * core::ValidationError.
 */
#include "reports/stock/impressao/estoque_comum.h"

#include <cctype>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "reports/definitions/orm/report.h"
#include "reports/runner/classe/imp_repor.h"

namespace orvane::reports::estoque {

namespace db = platform::db;

std::vector<std::string> comandos(std::int32_t cdreport, std::size_t minimo) {
  std::string texto;
  {
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select dsrelatorio from report where cdreport=:c");
    st.set("c", cdreport);
    st.execute();
    // A missing row or a null column leaves the text empty instead of failing here; the count
    // below decides on the refusal.
    if (st.fetch() && std::holds_alternative<std::string>(st.value(0))) texto = std::get<std::string>(st.value(0));
  }
  std::vector<std::string> lista;
  persistence::XRegistro::getsqlcommandText(core::upperLatin(texto), lista);
  if (lista.size() < minimo)
    throw core::ValidationError("O relatório " + std::to_string(cdreport) + " precisa de " + std::to_string(minimo) +
                                " comando(s) SQL na sua definição.");
  return lista;
}

void definir(db::Dataset& m, std::vector<db::FieldDef> campos) {
  m.close();
  m.setSort({});
  m.defineFields(std::move(campos));
  m.open();
}

void abrir(db::Query& q, const std::string& sql) { TImp_repor::abrirConsulta(q, sql); }

CriterioInventario criterioInventario(const std::string& sqlwhere) {
  std::vector<std::string> linhas;
  std::string atual;
  for (char c : sqlwhere) {
    if (c == '\r' || c == '\n') {
      linhas.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  linhas.push_back(atual);
  // Lines that were not given become empty strings, so the three indexes below exist even for an
  // empty text.
  linhas.resize(std::max<std::size_t>(linhas.size(), 3));
  return {linhas[0], core::trimBlanks(linhas[1]), core::trimBlanks(linhas[2])};
}

std::string condicaoSituacao(const std::string& situacao, const std::string& tabela) {
  // The condition opens with " and ", so it must follow an existing WHERE condition. "Mínimo" and
  // "Gatilho" also read produto, whatever `tabela` is, and leave out products whose limit is zero.
  const std::string c = " and " + tabela + ".qtestoque";
  if (situacao == "Completo") return {};
  if (situacao == "Estoque") return c + ">0";
  if (situacao == "Zerado") return c + "=0";
  if (situacao == "Negativo") return c + "<0";
  if (situacao == "Mínimo") return c + "<=produto.qtestmin and produto.qtestmin>0";
  if (situacao == "Gatilho") return c + "<=produto.qtestmax and produto.qtestmax>0";
  throw core::ValidationError("Situação de estoque desconhecida: " + situacao);
}

namespace {

// Tests the shape only: ten characters, slashes at positions 2 and 5, digits elsewhere.
bool dataValida(const std::string& d) {
  if (d.size() != 10 || d[2] != '/' || d[5] != '/') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
  return true;
}

}  // namespace

ComandoInventario comandoInventario(std::int32_t cdreport, const std::string& data) {
  const std::string d = core::trimBlanks(data);
  if (!dataValida(d)) throw core::ValidationError("Data é um campo obrigatório.");
  if (d == app::TXDataHora::DtBancos()) return {comandos(cdreport, 1)[0], "produto"};
  const std::vector<std::string> c = comandos(cdreport, 2);
  // The parameter name is in capitals because comandos upper-cases the whole definition.
  return {TReport::SubstituiParametrosSQL(c[1], ":WHERE2", core::quoteSql(d)), "hcustomedio"};
}

}  // namespace orvane::reports::estoque
