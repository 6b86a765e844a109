#include "ui/search/controller/localizar_ordserv.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"
#include "ui/record/classe/registro.h"

namespace orvane::ui {

TLocalizarOrdserv::TLocalizarOrdserv(platform::db::Connection& connection)
    : TLocalizarBase(connection, "ordserv", "ordserv") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tpordserv");
  DeclararLookup("etapa");
  DeclararLookup("stordserv");
  DeclararPeriodo("dtentrada");
}

std::string TLocalizarOrdserv::SelectBase() const {
  return "SELECT ordserv.cdordserv,ordserv.nuordserv,ordserv.dtentrada,cliente.nmcliente,tpordserv.nmtpordserv,"
         "etapa.nmetapa,stordserv.nmstordserv,ordserv.nuserie,ordserv.vltotal FROM ordserv "
         "left join cliente on cliente.cdempresa=ordserv.cdempresa and cliente.cdcliente=ordserv.cdcliente "
         "left join tpordserv on tpordserv.cdempresa=ordserv.cdempresa and tpordserv.cdtpordserv=ordserv.cdtpordserv "
         "left join etapa on etapa.cdempresa=ordserv.cdempresa and etapa.cdetapa=ordserv.cdetapa "
         "left join stordserv on stordserv.cdempresa=ordserv.cdempresa and stordserv.cdstordserv=ordserv.cdstordserv ";
}

void TLocalizarOrdserv::Criterios(std::string& where) const {
  AdicionarCriterios(where);
  AdicionarFiltroCodigo(core::trimBlanks(cdcliente), "ordserv", "cdcliente", where, 0);
}

}  // namespace orvane::ui
