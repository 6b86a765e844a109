/*
 * Finds or creates measurement units by name and copies licence types from another company into
 * the session's. Both take new codes from TGerar before writing. A unit is inserted at once, while
 * licence types are gathered in a list and written together at the end.
 */
#include "masterdata/reference/model/tabelas.h"

#include "core/text.h"
#include "session/reference/orm/tabelas.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using namespace persistence;

namespace {
// Relies on 0 standing for "no such unit", which unidade tests for.
std::int32_t codigoUnidade(const std::string& nome) {
  return static_cast<std::int32_t>(
      TGetSQL::getInt("SELECT CDUNIDADE FROM UNIDADE WHERE CDEMPRESA=:cdempresa AND NMUNIDADE=:nome",
                      {{"cdempresa", session().cdempresa()}, {"nome", nome}}));
}

std::int32_t unidade(const std::string& nome) {
  // Search and insert use the same upper-cased name, so "kg" is stored as "KG" and a later "Kg"
  // finds it.
  const std::string n = core::upperAscii(nome);
  std::int32_t codigo = codigoUnidade(n);
  if (codigo != 0) return codigo;
  TUnidade u;
  u.cdunidade = TGerar::GerarCodigo("unidade", "", 1, "saida", "");
  u.nmunidade = n;
  u.Insert();
  return u.cdunidade;
}
}  // namespace

std::int32_t TModelUnidade::CodigodoNome(const std::string& nome) { return unidade(nome); }
std::int32_t TModelUnidade::InserirUnidadeSeNaoExistir(const std::string& nome) { return unidade(nome); }

void TModelTpCnh::ImportarOutroCNPJ(std::int64_t acdempresa) {
  // Whoever calls, the rows of a company the user may not work in are not read.
  ConferirEmpresas(std::vector<std::int64_t>{acdempresa});
  TtpcnhList origem;
  origem.LerSql("SELECT * FROM TPCNH WHERE CDEMPRESA=:cdempresa", {{"cdempresa", acdempresa}});
  auto progress = session().interaction().startProgress("Importando tipos de CNH", 1);
  progress->setMax(0, origem.Count());
  TtpcnhList novos;
  for (const auto& r : origem) {
    progress->step(0, {});
    // Names are compared within the session's company, not the source one.
    if (TGetSQL::getInt("SELECT COUNT(*) FROM TPCNH WHERE CDEMPRESA=:cdempresa AND NMTPCNH=:nome",
                        {{"cdempresa", session().cdempresa()}, {"nome", r->nmtpcnh}}) > 0)
      continue;
    TTpCnh* n = novos.New();
    n->CopiarObjeto(*r);
    // Set after the copy, so the new code is the one that stands.
    n->cdtpcnh = TGerar::GerarCodigo("tpcnh", "", 1, "saida", "");
    n->AtribuirInsercao();
  }
  TModelFiredacArrayDML::Insert(novos);
}

}  // namespace orvane::masterdata
