/*
 * Declares the accessors for the field tables of the NF-e's groups. In the definitions, a row ties
 * a field's name to a member of the group's struct, along with its kind and, where needed, other
 * names, a default and flags. The template argument binds a table to one struct, so a table cannot
 * be applied to another group by mistake. Callers get a const reference to a shared table and own
 * nothing. Nested groups and lists mostly have tables of their own, so code that walks a document
 * pairs each struct with its accessor. The using directive lets the fields_*.cpp files write
 * Table, Kind and fld unqualified.
 */
#pragma once
// The NF-e's group tables (fields_*.cpp), on the shared field-table templates.
#include "dfe/common/interchange/fields.h"
#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe::interchange {

using namespace orvane::dfe::interchange;

// ---- the group tables (fields_*.cpp) ----
const Table<TIde>& ideFields();
const Table<TgCompraGov>& compraGovFields();
const Table<TEmit>& emitFields();
const Table<TenderEmit>& enderEmitFields();
// Has the same rows as enderEmitFields, built from one template, but is a separate table because
// the member pointers belong to another struct.
const Table<TEnderDest>& enderDestFields();
const Table<TAvulsa>& avulsaFields();
const Table<TDest>& destFields();
const Table<TRetirada>& localFields();
const Table<TProd>& prodFields();
// Covers what stands beside the product in an item, and reaches into Imposto for vTotTrib; the
// product's own fields are in prodFields.
const Table<TDetCollectionItem>& detFields();
const Table<TRastroCollectionItem>& rastroFields();
const Table<TDICollectionItem>& diFields();
const Table<TAdiCollectionItem>& adiFields();
const Table<TdetExportCollectionItem>& detExportFields();
const Table<TveicProd>& veicFields();
const Table<TMedCollectionItem>& medFields();
const Table<TArmaCollectionItem>& armaFields();
const Table<TComb>& combFields();
const Table<TorigCombCollectionItem>& origCombFields();
const Table<TCIDE>& cideFields();
const Table<Tencerrante>& encerranteFields();
const Table<TICMSComb>& icmsCombFields();
const Table<TICMSInter>& icmsInterFields();
const Table<TICMSCons>& icmsConsFields();
const Table<TCredPresumidoCollectionItem>& gCredFields();
const Table<TICMS>& icmsFields();
const Table<TICMSUFDest>& icmsUFDestFields();
const Table<TIPI>& ipiFields();
const Table<TII>& iiFields();
const Table<TPIS>& pisFields();
const Table<TCOFINS>& cofinsFields();
const Table<TPISST>& pisstFields();
const Table<TCOFINSST>& cofinsstFields();
const Table<TISSQN>& issqnFields();
const Table<TgIS>& isFields();
const Table<TIBSCBS>& ibscbsFields();
const Table<TgIBSCBS>& gIBSCBSFields();
const Table<TgIBSUF>& gIBSUFFields();
const Table<TgIBSMun>& gIBSMunFields();
const Table<TgCBS>& gCBSFields();
const Table<TgTribRegular>& gTribRegularFields();
const Table<TgTribCompraGov>& gTribCompraGovFields();
const Table<TgIBSCBSMono>& gIBSCBSMonoFields();
const Table<TgMonoPadrao>& gMonoPadraoFields();
const Table<TgMonoReten>& gMonoRetenFields();
const Table<TgMonoRet>& gMonoRetFields();
const Table<TgMonoDif>& gMonoDifFields();
const Table<TgTransfCred>& gTransfCredFields();
const Table<TgAjusteCompet>& gAjusteCompetFields();
const Table<TgEstornoCred>& gEstornoCredFields();
const Table<TgCredPresOper>& gCredPresOperFields();
const Table<TgIBSCBSCredPres>& gCredPresFields();
const Table<TCredPresIBSZFM>& gCredPresIBSZFMFields();
const Table<TICMSTot>& icmsTotFields();
const Table<TTotal>& totalFields();  // vNFTot and the IS and IBS/CBS bases
const Table<TgIBSTot>& gIBSTotFields();
const Table<TgIBSUFTot>& gIBSUFTotFields();
const Table<TgIBSMunTot>& gIBSMunTotFields();
const Table<TgCBSTot>& gCBSTotFields();
const Table<TgMono>& gMonoFields();
const Table<TISSQNtot>& issqnTotFields();
const Table<TretTrib>& retTribFields();
const Table<TTransp>& transpFields();
const Table<TTransporta>& transportaFields();
const Table<TretTransp>& retTranspFields();
const Table<TveicTransp>& veicTranspFields();
// Binds the same three members as veicTranspFields, but without the different keys that table
// gives for placa and UF.
const Table<TReboqueCollectionItem>& reboqueFields();
const Table<TVolCollectionItem>& volFields();
const Table<TFat>& fatFields();
const Table<TDupCollectionItem>& dupFields();
const Table<TpagCollectionItem>& pagFields();
const Table<TinfIntermed>& infIntermedFields();
const Table<TInfAdic>& infAdicFields();
const Table<TobsContCollectionItem>& obsContFields();
// Same rows as obsContFields, from one template; a change to the layout reaches both.
const Table<TobsFiscoCollectionItem>& obsFiscoFields();
const Table<TprocRefCollectionItem>& procRefFields();
const Table<TExporta>& exportaFields();
const Table<TCompra>& compraFields();
const Table<Tcana>& canaFields();
const Table<TForDiaCollectionItem>& forDiaFields();
const Table<TDeducCollectionItem>& deducFields();
const Table<TinfNFeSupl>& infNFeSuplFields();
// Two of its rows, idCSRT and hashCSRT, are flagged to stay out of the INI.
const Table<TinfRespTec>& infRespTecFields();
const Table<TdefensivoCollectionItem>& defensivoFields();
const Table<TguiaTransito>& guiaTransitoFields();

}  // namespace orvane::dfe::nfe::interchange
