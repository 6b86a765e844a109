/*
 * Builds the SQL of the equipment search and lets other code open the multi-select search without
 * depending on the dialog. The constructor declares the lookup and range criteria, and Criterios
 * later refers to them by column name, so the two lists have to agree. SelectBase and Criterios
 * read the public fields at the moment they are called, so those must be filled before the
 * statement is built. PesquisarEquipamentos runs whichever function was installed last, and
 * DaEmpresa asks the database which traits a company's equipment types use.
 */
#include "ui/search/controller/localizar_equipamento.h"

#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "platform/db/query.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {
PesquisaEquipamentosMultiplos& pesquisaEquipamentosInstalada() {
  // A function-local static is built on first use, so installing works even while other static
  // objects are still being set up. Until something is installed it holds an empty std::function,
  // which tests as false.
  static PesquisaEquipamentosMultiplos f;
  return f;
}
}  // namespace
void instalarPesquisaEquipamentosMultiplos(PesquisaEquipamentosMultiplos f) {
  pesquisaEquipamentosInstalada() = std::move(f);
}
std::string PesquisarEquipamentos() {
  if (!pesquisaEquipamentosInstalada())
    throw core::ValidationError("A pesquisa de Equipamento ainda não está disponível.");
  return pesquisaEquipamentosInstalada()();
}

TiposEquipamento TiposEquipamento::DaEmpresa(db::Connection& connection, std::int64_t cdempresa) {
  TiposEquipamento t;
  // The flag is joined into the text as a column name, so it has to be one of the literals below;
  // the company code travels as a parameter. Three types with bocor='S' give a count of 3 and
  // true, none gives 0 and false. One call of DaEmpresa runs seven such statements.
  auto usa = [&](const char* flag) {
    db::Query q(connection);
    q.setSql(std::string("select count(*) from tpequipamento where cdempresa=:cd and ") + flag + "='S'");
    q.setParam("cd", cdempresa);
    q.open();
    return q.field(0).asInt64() > 0;
  };
  t.serie = usa("bonuserie");
  t.patrimonio = usa("bonupatrimonio");
  t.cor = usa("bocor");
  t.pertenceEmpresa = usa("bopertenceempresa");
  t.marca = usa("bomarca");
  t.modelo = usa("bomodelo");
  t.cliente = usa("bocliente");
  return t;
}

TLocalizarEquipamento::TLocalizarEquipamento(db::Connection& connection)
    : TLocalizarBase(connection, "equipamento", "E") {
  for (const char* t : {"tpequipamento", "marca", "modelo", "cor", "stequipamento"}) DeclararLookup(t);
  DeclararFaixaValor("qtitem");
  DeclararFaixaValor("qtsaldo");
}

std::string TLocalizarEquipamento::SelectBase() const {
  // With locacao false the qtsaldolocacao column does not exist in the result, so readers must
  // check the flag before asking for it. When present, it is null rather than 0 for equipment
  // without rental items.
  return std::string("SELECT E.CDEQUIPAMENTO,E.NUSERIE,E.VLEQUIPAMENTO,CLIENTE.NMCLIENTE,E.NUPATRIMONIO,"
                     "T.NMTPEQUIPAMENTO,MC.NMMARCA,M.NMMODELO,e.nmequipamento,E.QTSALDO") +
         (locacao ? ",(select sum(qtsaldo) from itlocacao where itlocacao.cdempresa=e.cdempresa and "
                    "itlocacao.cdequipamento=e.cdequipamento) qtsaldolocacao"
                  : "") +
         ",E.QTITEM,e.bopertenceempresa,S.NUCOR,C.NMCLIENTE,S.NMSTEQUIPAMENTO FROM EQUIPAMENTO e LEFT JOIN CLIENTE ON "
         "CLIENTE.CDEMPRESA=E.CDEMPRESA AND CLIENTE.CDCLIENTE=E.CDCLIENTE LEFT JOIN TPEQUIPAMENTO t ON "
         "T.CDTPEQUIPAMENTO=E.CDTPEQUIPAMENTO and e.cdempresa=t.cdempresa LEFT JOIN MARCA mc ON Mc.CDMARCA=E.CDMARCA and "
         "e.cdempresa=mc.cdempresa LEFT JOIN MODELO m ON M.CDMODELO=E.CDMODELO and e.cdempresa=m.cdempresa LEFT JOIN "
         "CLIENTE c ON C.CDCLIENTE=E.CDCLIENTE and e.cdempresa=c.cdempresa LEFT JOIN STEQUIPAMENTO s ON "
         "S.CDSTEQUIPAMENTO=E.CDSTEQUIPAMENTO and e.cdempresa=s.cdempresa ";
}

void TLocalizarEquipamento::Criterios(std::string& w) const {
  AdicionarFiltroCodigo(core::trimBlanks(cdcliente), "E", "cdcliente", w, 0);
  AdicionarFiltroLike(nuserie, "E", "nuserie", w, 0, true);
  AdicionarFiltroLike(nmequipamento, "E", "nmequipamento", w, 0, true);
  AdicionarFiltroLike(nupatrimonio, "E", "nupatrimonio", w, 0, true);
  // A lookup declared by table name, such as marca, is addressed here by its code column, cdmarca;
  // the ranges keep their declared name.
  for (const char* c : {"cdtpequipamento", "cdmarca", "cdmodelo", "cdcor", "cdstequipamento", "qtitem", "qtsaldo"})
    AdicionarCriterio(c, w);
  // False adds no condition at all; it does not narrow the list to equipment of others.
  if (pertenceEmpresa) w += " and e.bopertenceempresa='S' ";
}

}  // namespace orvane::ui
