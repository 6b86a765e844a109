/*
 * Holds the print options as plain public members that callers set directly, next to virtual
 * methods that build the printed texts, so a derived component can replace a single text. Both
 * classes extend DanfeTextBase, and the dataset loaders find out by dynamic_cast which of the two
 * they were given. Options are read again at each load, so a change takes effect at the next
 * preparation. Only values that depend on each other sit behind setters: the tax percentage with
 * its mode, and the two line layouts of the NFC-e.
 */
#pragma once
#include <set>
#include <string>

#include "core/currency.h"
#include "dfe/nfe/model/nfe.h"
#include "printforms/nfe/classe/danfe_textos.h"

// The bases of the DANFE and DANFC-e print components: the options of the printed
// NF-e and NFC-e and the texts their datasets carry (the item's additional text with
// the specific details of vehicles, medicines, weapons, fuels and traceability, the
// approximate-tax note, the referenced documents, the contingency and protocol notes,
// the SUFRAMA registration and the payments). No report engine is involved here.
namespace orvane::printforms {

using dfe::nfe::TNFe;

using dfe::nfe::TImprimirUnidQtdeValor;
using dfe::nfe::TpcnImprimeDescAcrescItem;
using dfe::nfe::TpcnInformacoesDePagamento;

enum class TDetVeiculo {
  dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor,
  dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod,
  dv_cCorDENATRAN, dv_lota, dv_tpRest
};
enum class TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum class TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum class TDetCombustivel { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };
enum class TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };
enum class TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };

class TZAZiNFeDANFEClass : public DanfeTextBase {
 public:
  TZAZiNFeDANFEClass();

  // Chooses the unit, quantity and unit price of the item row. With iuComercialETributavel both
  // sets are printed, unless the two units read the same, and then the commercial one stands
  // alone.
  TImprimirUnidQtdeValor ImprimeValor = TImprimirUnidQtdeValor::iuComercial;
  // Changes the caption that goes to the report from "VALOR" to "%".
  bool ImprimeDescPorPercentual = false;
  bool ImprimeDetalhamentoEspecifico = true;
  TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = TpcnImprimeDescAcrescItem::idaiSempre;
  // This and the layout below reach the template as the ordinal of the enumerator, so reordering
  // those enums changes what a template receives.
  dfe::TPosRecibo PosCanhoto = dfe::TPosRecibo::prCabecalho;
  dfe::TPosReciboLayout PosCanhotoLayout = dfe::TPosReciboLayout::prlPadrao;
  bool ExibeResumoCanhoto = true;
  // When not blank, replaces the summary otherwise composed from issue date, recipient and total;
  // read only while ExibeResumoCanhoto is on.
  std::string TextoResumoCanhoto;
  bool ExibeCampoFatura = true;
  bool ExibeDadosISSQN = false;
  bool ExibeDadosDocReferenciados = true;
  bool ExibeDadosInscricaoSuframa = true;
  // A std::set of a scoped enum iterates in declaration order, whatever the order written here.
  std::set<TDetVeiculo> DetVeiculos{TDetVeiculo::dv_chassi, TDetVeiculo::dv_xCor,   TDetVeiculo::dv_nSerie,
                                    TDetVeiculo::dv_tpComb, TDetVeiculo::dv_nMotor, TDetVeiculo::dv_anoMod,
                                    TDetVeiculo::dv_anoFab};
  std::set<TDetMedicamento> DetMedicamentos{TDetMedicamento::dm_nLote, TDetMedicamento::dm_qLote,
                                            TDetMedicamento::dm_dFab, TDetMedicamento::dm_dVal,
                                            TDetMedicamento::dm_vPMC};
  std::set<TDetArmamento> DetArmamentos{TDetArmamento::da_tpArma, TDetArmamento::da_nSerie, TDetArmamento::da_nCano,
                                        TDetArmamento::da_descr};
  std::set<TDetCombustivel> DetCombustiveis{TDetCombustivel::dc_cProdANP, TDetCombustivel::dc_CODIF,
                                            TDetCombustivel::dc_qTemp,    TDetCombustivel::dc_UFCons,
                                            TDetCombustivel::dc_CIDE,     TDetCombustivel::dc_qBCProd,
                                            TDetCombustivel::dc_vAliqProd, TDetCombustivel::dc_vCIDE};
  std::set<TDetRastro> DetRastros{TDetRastro::dr_nLote, TDetRastro::dr_qLote, TDetRastro::dr_dFab,
                                  TDetRastro::dr_dVal, TDetRastro::dr_cAgreg};
  bool ExpandirDadosAdicionaisAuto = false;
  // For the report component only eipQuadro fills the Pagamento table; with this default it stays
  // without rows.
  TpcnInformacoesDePagamento ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipNunca;
  bool FormularioContinuo = false;
  bool Etiqueta = false;
  bool FormatarNumeroDocumento = true;
  bool ExibeCampoDuplicata = true;
  bool LogoemCima = false;

  // The mode has to become ptPersonalizado before the percentage is given: 12.5 set under
  // ptValorProdutos is stored as 0.
  dfe::nfe::TpcnPercentualTributos TributosPercentual() const { return tributosPercentual_; }
  // Anything but ptPersonalizado resets the fixed percentage to 0.
  void SetTributosPercentual(dfe::nfe::TpcnPercentualTributos v);
  double TributosPercentualPersonalizado() const { return tributosPercentualPersonalizado_; }
  // Kept only while TributosPercentual is ptPersonalizado, else 0.
  void SetTributosPercentualPersonalizado(double v);

  // Texts of one item (`inItem` counts from 0; empty outside the document's items).
  std::string ManterinfAdProd(const TNFe& aNFE, int inItem) override;
  virtual std::string ManterVeiculos(const TNFe& aNFE, int inItem);
  virtual std::string ManterMedicamentos(const TNFe& aNFE, int inItem);
  virtual std::string ManterArma(const TNFe& aNFE, int inItem);
  virtual std::string ManterCombustivel(const TNFe& aNFE, int inItem);
  virtual std::string ManterRastro(const TNFe& aNFE, int inItem);
  // The loader formats the result into the item's vDesc column; without a DANFE component the
  // item's own discount is printed.
  virtual double ManterVDesc(double dQCom, double dVUnCom, core::Currency dvDesc);
  virtual std::string ManterDocreferenciados(const TNFe& aNFE);
  virtual std::string ManterContingencia(const TNFe& aNFE);
  virtual double ManterVTribPerc(double dVNF, double dVProd, double dVTotTrib);
  virtual std::string ManterValAprox(const TNFe& aNFE, int inItem);

  bool ManterColunaDesconto(double Value) const;
  std::string ManterProtocolo(const TNFe& aNFE);
  std::string ManterSuframa(const TNFe& aNFE);
  std::string ManterPagamentos(const TNFe& aNFE);
  std::string ManterInformacoesDadosAdicionais(const TNFe& aNFE);

 private:
  dfe::nfe::TpcnPercentualTributos tributosPercentual_ = dfe::nfe::TpcnPercentualTributos::ptValorProdutos;
  double tributosPercentualPersonalizado_ = 0;
};

class TZAZiNFeDANFCEClass : public DanfeTextBase {
 public:
  TZAZiNFeDANFCEClass();

  int LarguraBobina = 302;
  bool ImprimeDescAcrescItem = true;
  bool ImprimeItens = true;
  bool ImprimeQRCodeLateral = false;
  bool ImprimeLogoLateral = false;
  int EspacoFinal = 38;
  // The authorisation is not in the default choice; add icaAutorizacao to ask for it.
  std::set<TDescricaoPagamento> DescricaoPagamentos{TDescricaoPagamento::icaTipo, TDescricaoPagamento::icaBandeira};
  bool FormularioContinuo = false;
  bool FormatarNumeroDocumento = true;
  // Fallback for the change: used only when the document's own vTroco is zero.
  core::Currency vTroco;
  // Picks the copy's caption, "Via Consumidor" or "Via Estabelecimento".
  bool ViaConsumidor = false;

  // Both flags start false, so neither layout is forced until a setter is called, and the two
  // setters keep them from being true together.
  bool ImprimeEmUmaLinha() const { return emUmaLinha_; }
  bool ImprimeEmDuasLinhas() const { return emDuasLinhas_; }
  // Setting one of the two on turns the other off.
  void SetImprimeEmUmaLinha(bool v);
  void SetImprimeEmDuasLinhas(bool v);

  // The payment's description: type, card brand and authorisation as chosen.
  virtual std::string ManterDescricaoPagamentos(const dfe::nfe::TpagCollectionItem& aPagto);

 private:
  bool emUmaLinha_ = false;
  bool emDuasLinhas_ = false;
};

}  // namespace orvane::printforms
