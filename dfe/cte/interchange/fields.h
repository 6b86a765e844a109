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

const Table<TEmiDocAntCollectionItem>& emiDocAntFields();
const Table<TIdDocAntPapCollectionItem>& idDocAntPapFields();
const Table<TAereo>& aereoFields();
const Table<TPeriCollectionItem>& periFields();     // a dangerous good of the air mode
const Table<TPeriCollectionItem>& infTotAPFields(); // its total quantity
const Table<TAquav>& aquavFields();
const Table<TBalsaCollectionItem>& balsaFields();
// The waterway containers: the container, its seals and the documents it carries.
const Table<TdetContCollectionItem>& detContFields();
const Table<TInfNFAquavCollectionItem>& detContNFFields();
const Table<TInfNFeAquavCollectionItem>& detContNFeFields();
// The multimodal mode: the operator's certificate and the cargo insurance.
const Table<TMultimodal>& multimodalFields();
const Table<TFerrov>& ferrovFields();
const Table<TFerroEnvCollectionItem>& ferroEnvFields();
const Table<TDetVagCollectionItem>& detVagFields();
const Table<TDuto>& dutoFields();
const Table<TInfCteSub>& infCteSubFields();
const Table<TTomaICMS>& tomaICMSFields();
const Table<TIBSCBS>& ibscbsFields();
const Table<TgIBSCBS>& gIBSCBSFields();
const Table<TgIBSUFValores>& gIBSUFFields();
const Table<TgIBSUFValores>& gIBSMunFields();
const Table<TgCBSValores>& gCBSFields();
const Table<TgTribRegular>& gTribRegularFields();
const Table<TgTribCompraGov>& gTribCompraGovFields();
const Table<TgEstornoCred>& gEstornoCredFields();
const Table<TpgtoCollectionItem>& pgtoFields();
const Table<TProcCTe>& procCTeFields();
const Table<TToma>& tomaFields();  // the taker of the simplified CT-e and the CT-e OS
const Table<TdetCollectionItem>& detFields();
const Table<TinfDocAntCollectionItem>& infDocAntFields();
const Table<Ttotal>& totalFields();
const Table<TInfServico>& infServicoFields();
const Table<TinfDocRefCollectionItem>& infDocRefFields();
const Table<TSegCollectionItem>& segFields();
const Table<TVeicOS>& veicOSFields();
const Table<TPropOS>& propOSFields();
const Table<TinfFretamento>& infFretamentoFields();
const Table<TinfGTVeCompCollectionItem>& infGTVeCompFields();
const Table<TEnderEmit>& enderGtveFields();  // origem and destino of the GTV-e
const Table<TinfEspecieCollectionItem>& infEspecieFields();
const Table<TinfVeiculoCollectionItem>& infVeiculoFields();

}  // namespace orvane::dfe::cte::interchange
