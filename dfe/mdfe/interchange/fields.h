#pragma once
// The one description of the MDF-e's INI sections that the writer and the reader walk:
// per group, its keys in the layout's order with their forms and reading defaults.
#include <string>
#include <string_view>

#include "dfe/common/interchange/fields.h"
#include "dfe/mdfe/model/mdfe.h"

namespace orvane::dfe::mdfe::interchange {

using namespace orvane::dfe::interchange;

TIndicador readFlag(std::string_view s);

// A yes/no flag of a list conversion: "S" and "1" read yes, "N", "0" and an empty
// value no, any other text is refused with "Valor string inválido para TIndicador".
template <class T>
Member<T> flag(TIndicador T::*m) {
  Member<T> r;
  r.kind = Kind::Code;
  r.getCode = [m](const T& t) { return IndicadorListaToStr(t.*m); };
  r.setCode = [m](T& t, std::string_view s) {
    t.*m = readFlag(s);
    return true;
  };
  return r;
}

const Table<TIde>& ideFields();  // without cUF, which is read after the issuer
const Table<TinfMunCarregaCollectionItem>& carrFields();
const Table<Temit>& emitFields();
const Table<TinfCIOTCollectionItem>& ciotFields();
const Table<TdispCollectionItem>& dispFields();
const Table<TinfContratanteCollectionItem>& contratanteFields();
const Table<TinfPagCollectionItem>& pagFields();
const Table<TCompCollectionItem>& compFields();
const Table<TInfPrazoCollectionItem>& prazoFields();
const Table<TinfBanc>& bancFields();
const Table<TveicTracao>& tracaoFields();         // the vehicle's own keys
const Table<TveicReboqueCollectionItem>& reboqueFields();
const Table<Tprop>& propFields();                 // the owner, in the vehicle's section
const Table<TcondutorCollectionItem>& motoFields();
const Table<Taereo>& aereoFields();
const Table<Taquav>& aquavFields();
const Table<TinfTermCarregCollectionItem>& termCarregFields();
const Table<TinfTermDescarregCollectionItem>& termDescarregFields();
const Table<TinfEmbCombCollectionItem>& embCombFields();
const Table<TinfUnidCargaVaziaCollectionItem>& cargaVaziaFields();
const Table<TinfUnidTranspVaziaCollectionItem>& transpVaziaFields();
const Table<Tferrov>& ferrovFields();
const Table<TvagCollectionItem>& vagFields();
const Table<TinfMunDescargaCollectionItem>& descFields();
const Table<TinfCTeCollectionItem>& infCTeFields();
const Table<TinfCTCollectionItem>& infCTFields();
const Table<TinfNFeCollectionItem>& infNFeFields();
const Table<TinfNFCollectionItem>& infNFFields();
const Table<TinfMDFeTranspCollectionItem>& infMDFeTranspFields();
const Table<TPeriCollectionItem>& periFields();
const Table<TinfEntregaParcial>& entregaParcialFields();
const Table<TinfUnidTranspCollectionItem>& unidTranspFields();
const Table<TinfUnidCargaCollectionItem>& unidCargaFields();
const Table<TSegCollectionItem>& segFields();
const Table<TprodPred>& prodPredFields();
const Table<TinfLocal>& localFields();
const Table<Ttot>& totFields();
const Table<TinfAdic>& infAdicFields();
const Table<TinfRespTec>& infRespTecFields();
const Table<TProcDFe>& procFields();

}  // namespace orvane::dfe::mdfe::interchange
