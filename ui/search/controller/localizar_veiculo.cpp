/*
 * Supplies the vehicle search with its SELECT over veiculo and its conditions; running the query
 * is left to the base class. The alias "V" given to the constructor must match the one in the
 * SELECT, because Criterios builds its conditions on it.
 */
#include "ui/search/controller/localizar_veiculo.h"

#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarVeiculo::TLocalizarVeiculo(platform::db::Connection& connection)
    : TLocalizarBase(connection, "veiculo", "V") {
  for (const char* t : {"tpveiculo", "stveiculo", "cor", "marca", "uf", "municipio"}) DeclararLookup(t);
}

TLocalizarVeiculo::~TLocalizarVeiculo() = default;

// The left joins keep a vehicle that lacks an owner, make, colour or any other looked-up value.
// Joins on uf and municipio use the code alone, the others add the company.
std::string TLocalizarVeiculo::SelectBase() const {
  return "SELECT V.cdveiculo,t.nmtransportadora,nmstveiculo,nmtpveiculo,t.rzsocial,v.nuplaca,nmmarca,nmcor,"
         "v.nuchassi,sguf,nmmunicipio from veiculo v left join stveiculo s on s.cdstveiculo=v.cdstveiculo and "
         "s.cdempresa=v.cdempresa left join tpveiculo p on p.cdtpveiculo=v.cdtpveiculo and p.cdempresa=v.cdempresa "
         "LEFT JOIN COR C ON C.CDCOR=v.cdcor and c.cdempresa=v.cdempresa left join marca ma on ma.cdmarca=v.cdmarca "
         "and ma.cdempresa=v.cdempresa left join transportadora t on t.cdtransportadora=v.cdtransportadora and "
         "t.cdempresa=v.cdempresa left join uf u on u.cduf=v.cduf left join municipio m on "
         "m.cdmunicipio=v.cdmunicipio ";
}

void TLocalizarVeiculo::Criterios(std::string& w) const {
  const std::string a = alias();
  AdicionarFiltroCodigo(textos.cdtransportadora, a, "cdtransportadora", w, 0);
  // An empty key means that no type was chosen, so no condition is added.
  if (!textos.cdctetprodado.empty()) AdicionarFiltroTextoIgualSimples(textos.cdctetprodado, a, "cdctetprodado", w, 0);
  for (const char* n : {"cdtpveiculo", "cdstveiculo", "cdcor", "cdmarca", "cduf", "cdmunicipio"})
    AdicionarCriterio(n, w);
  AdicionarFiltroLike(textos.nuplaca, a, "nuplaca", w, 0, true);
  AdicionarFiltroLike(textos.nuchassi, a, "nuchassi", w, 0, true);
}

}  // namespace orvane::ui
