#pragma once
// The one description of the CT-e's INI sections that the writer and the reader walk:
// per group, its keys in the layout's order with their forms, defaults and the names
// the reader also accepts.
#include <string>
#include <string_view>

#include "dfe/common/interchange/fields.h"
#include "dfe/cte/model/cte.h"

namespace orvane::dfe::cte::interchange {

using namespace orvane::dfe::interchange;

// A code whose unknown text is refused with "Valor string inválido para <type>: <text>",
// on top of a list conversion that only reports it.
template <class T, class E>
Member<T> strictList(E T::*m, std::string (*toStr)(E), E (*fromStr)(bool&, std::string_view), const char* type) {
  Member<T> r;
  r.kind = Kind::Code;
  r.getCode = [m, toStr](const T& t) { return toStr(t.*m); };
  r.setCode = [m, fromStr, type](T& t, std::string_view s) {
    bool ok = false;
    E v = fromStr(ok, s);
    if (!ok) throw EZAZiException("Valor string inválido para " + std::string(type) + ": " + std::string(s));
    t.*m = v;
    return true;
  };
  return r;
}

const Table<TIde>& ideFields();              // section ide, up to cUF
const Table<TIde>& ideGtveFields();          // the GTV-e's departure and arrival
const Table<TgCompraGovReduzido>& compraGovFields();
const Table<TToma4>& toma4Fields();
const Table<TCompl>& complFields();      // up to xRota
const Table<TCompl>& complTailFields();  // after the delivery keys
const Table<TObsContCollectionItem>& obsFields();
const Table<TEmit>& emitFields();
const Table<TRem>& remFields();
const Table<TLocColeta>& locColetaFields();
const Table<TExped>& expedFields();
const Table<TReceb>& recebFields();
const Table<TDest>& destFields();
const Table<TVPrest>& vPrestFields();
const Table<TCompCollectionItem>& compFields();
const Table<TImp>& impFields();
const Table<TCST00>& icms00Fields();
const Table<TCST20>& icms20Fields();
const Table<TCST45>& icms45Fields();
const Table<TCST60>& icms60Fields();
const Table<TCST90>& icms90Fields();
const Table<TICMSOutraUF>& icmsOutraUFFields();
const Table<TICMSUFFim>& icmsUFFimFields();
const Table<TinfTribFed>& infTribFedFields();
const Table<TInfCarga>& infCargaFields();
const Table<TInfQCollectionItem>& infQFields();
const Table<TInfNFCollectionItem>& infNFFields();
const Table<TInfNFeCollectionItem>& infNFeFields();
const Table<TInfOutrosCollectionItem>& infOutrosFields();
const Table<TInfDCeCollectionItem>& infDCeFields();
const Table<TVeicNovosCollectionItem>& veicNovosFields();
const Table<TFat>& fatFields();
const Table<TinfRespTec>& infRespTecFields();
const Table<TDupCollectionItem>& dupFields();
const Table<TinfUnidTranspCollectionItem>& unidTranspFields();
const Table<TinfUnidCargaCollectionItem>& unidCargaFields();
const Table<TLacreCollectionItem>& lacreFields();
const Table<TRodo>& rodoFields();
const Table<TOccCollectionItem>& occFields();
const Table<TValePedCollectionItem>& valePedFields();
const Table<TVeicCollectionItem>& veicFields();
const Table<TMotoCollectionItem>& motoFields();

}  // namespace orvane::dfe::cte::interchange
