/*
 * Builds the text blocks that the DANFE and DANFC-e layouts print from a note. Each Manter method
 * that returns text gives back an empty string when its data or its print option is absent, so
 * callers join the results without testing them. ManterinfAdProd gathers the blocks of one item
 * and ManterInformacoesDadosAdicionais those of the whole note, turning line-break markers into
 * real line breaks as its last step. The numeric helpers work out discount and tax percentages
 * from the same option fields. The DANFC-e part keeps its two line-layout options exclusive and
 * describes one payment.
 */
#include "printforms/nfe/classe/danfe_class.h"

#include <map>
#include <vector>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfe/codes/conversions.h"
#include "printforms/common/rotina/formatos.h"

namespace orvane::printforms {

using namespace dfe::nfe;
using dfe::TZAZiTipoEmissao;

namespace {

// Item indexes are zero-based. The item methods call this before touching Det[inItem], so a
// negative index or one past the end yields empty text instead of an invalid access.
bool itemExiste(const TNFe& n, int i) { return i >= 0 && i < static_cast<int>(n.Det.Count()); }

std::string inteiro(long long v) { return std::to_string(v); }

}  // namespace

// ---------------- DANFE ----------------

TZAZiNFeDANFEClass::TZAZiNFeDANFEClass() = default;

// Leaving ptPersonalizado clears the custom percentage, so a stale value can't come back when that
// mode is chosen again later.
void TZAZiNFeDANFEClass::SetTributosPercentual(TpcnPercentualTributos v) {
  tributosPercentual_ = v;
  if (v != TpcnPercentualTributos::ptPersonalizado) tributosPercentualPersonalizado_ = 0;
}

// The value is kept only while the mode is already ptPersonalizado, so the mode must be set first:
// passing 12.5 under ptValorNF stores 0, and switching to ptPersonalizado afterwards still leaves
// 0.
void TZAZiNFeDANFEClass::SetTributosPercentualPersonalizado(double v) {
  tributosPercentualPersonalizado_ = tributosPercentual_ == TpcnPercentualTributos::ptPersonalizado ? v : 0;
}

// Starts from the base class text and appends the approximate tax, then the product-specific
// groups. ImprimeDetalhamentoEspecifico switches off only those groups; the tax text has its own
// option, ExibeTotalTributosItem. The appended blocks bring their own leading separator, so none
// is added here.
std::string TZAZiNFeDANFEClass::ManterinfAdProd(const TNFe& aNFE, int inItem) {
  if (!itemExiste(aNFE, inItem)) return {};
  std::string r = DanfeTextBase::ManterinfAdProd(aNFE, inItem) + ManterValAprox(aNFE, inItem);
  if (ImprimeDetalhamentoEspecifico)
    r += ManterVeiculos(aNFE, inItem) + ManterMedicamentos(aNFE, inItem) + ManterRastro(aNFE, inItem) +
         ManterArma(aNFE, inItem) + ManterCombustivel(aNFE, inItem);
  return r;
}

// Gives the item's approximate tax as an amount, followed by its percentage of a base. With tax 30
// on products worth 200 the percentage is 15.
std::string TZAZiNFeDANFEClass::ManterValAprox(const TNFe& aNFE, int inItem) {
  if (!itemExiste(aNFE, inItem) || !ExibeTotalTributosItem) return {};
  const TDetCollectionItem& det = aNFE.Det[inItem];
  const double trib = det.Imposto.vTotTrib.toDouble();
  if (trib == 0) return {};
  std::string r = SeparadorDetalhamentos() + "Val Aprox Tributos: " + FormatarValor(det.Imposto.vTotTrib);
  const TProd& p = det.Prod;
  double base = p.vProd.toDouble();
  // Under ptValorNF the base grows to the item's share of the note total. With products 200,
  // freight 10 and IPI 30 it becomes 240, so a tax of 30 shows as 12.5%. The other modes, the
  // custom one included, keep the product value.
  if (TributosPercentual() == TpcnPercentualTributos::ptValorNF)
    base = (p.vProd + p.vFrete + p.vOutro + p.vSeg + det.Imposto.IPI.vIPI + det.Imposto.ICMS.vICMSST).toDouble();
  // A zero base leaves the amount without a percentage, which also avoids dividing by zero.
  if (base != 0) r += " (" + FormatarValor(trib * 100 / base) + "%)";
  return r;
}

std::string TZAZiNFeDANFEClass::ManterVeiculos(const TNFe& aNFE, int inItem) {
  if (!itemExiste(aNFE, inItem)) return {};
  const TveicProd& v = aNFE.Det[inItem].Prod.veicProd;
  // The chassis number decides whether the item counts as a vehicle; when it is blank the other
  // vehicle fields are not looked at.
  if (core::trimBlanks(v.chassi).empty()) return {};
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  // Adds a caption, its value and a closing separator only for fields selected in DetVeiculos. An
  // empty value still prints its caption.
  auto add = [&](TDetVeiculo m, const char* caption, const std::string& valor) {
    if (DetVeiculos.count(m)) r += caption + valor + sep;
  };
  // The order of these calls is the order on paper. Coded fields pass through a description
  // function, while free-text fields are printed as they are.
  add(TDetVeiculo::dv_tpOp, "TIPO DA OPERAÇÃO: ", VeiculosTipoOperStr(v.tpOP));
  add(TDetVeiculo::dv_chassi, "CHASSI: ", v.chassi);
  add(TDetVeiculo::dv_cCor, "CÓDIGO DA COR: ", v.cCor);
  add(TDetVeiculo::dv_xCor, "NOME DA COR: ", v.xCor);
  add(TDetVeiculo::dv_pot, "POTÊNCIA DO MOTOR: ", v.pot);
  add(TDetVeiculo::dv_cilin, "CILINDRADAS: ", v.Cilin);
  add(TDetVeiculo::dv_pesoL, "PESO LÍQUIDO: ", v.pesoL);
  add(TDetVeiculo::dv_pesoB, "PESO BRUTO: ", v.pesoB);
  add(TDetVeiculo::dv_nSerie, "NÚMERO DE SÉRIE: ", v.nSerie);
  add(TDetVeiculo::dv_tpComb, "COMBUSTÍVEL: ", VeiculosCombustivelStr(v.tpComb));
  add(TDetVeiculo::dv_nMotor, "NÚMERO DO MOTOR: ", v.nMotor);
  add(TDetVeiculo::dv_CMT, "CAP. MÁX. TRAÇÃO: ", v.CMT);
  add(TDetVeiculo::dv_dist, "DISTÂNCIA ENTRE EIXOS: ", v.dist);
  add(TDetVeiculo::dv_anoMod, "ANO DO MODELO: ", inteiro(v.anoMod));
  add(TDetVeiculo::dv_anoFab, "ANO DE FABRICAÇÃO: ", inteiro(v.anoFab));
  add(TDetVeiculo::dv_tpPint, "TIPO DE PINTURA: ", v.tpPint);
  add(TDetVeiculo::dv_tpVeic, "TIPO DE VEÍCULO: ", VeiculosTipoStr(v.tpVeic));
  add(TDetVeiculo::dv_espVeic, "ESPÉCIE DO VEÍCULO: ", VeiculosEspecieStr(v.espVeic));
  add(TDetVeiculo::dv_VIN, "VIN (CHASSI): ", VeiculosVinStr(v.VIN));
  add(TDetVeiculo::dv_condVeic, "CONDIÇÃO DO VEÍCULO: ", VeiculosCondicaoStr(v.condVeic));
  add(TDetVeiculo::dv_cMod, "CÓDIGO MARCA MODELO: ", v.cMod);
  add(TDetVeiculo::dv_cCorDENATRAN, "CÓDIGO COR DENATRAN: ", VeiculosCorDENATRANStr(v.cCorDENATRAN));
  add(TDetVeiculo::dv_lota, "CAPACIDADE MÁXIMA DE LOTAÇÃO: ", inteiro(v.lota));
  add(TDetVeiculo::dv_tpRest, "RESTRIÇÃO: ", VeiculosRestricaoStr(v.tpRest));
  return r;
}

std::string TZAZiNFeDANFEClass::ManterMedicamentos(const TNFe& aNFE, int inItem) {
  if (!itemExiste(aNFE, inItem)) return {};
  const TMedCollection& med = aNFE.Det[inItem].Prod.med;
  if (med.Count() == 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  // Versao is a floating-point number, so the small tolerance keeps a 4.00 stored a hair below 4
  // on the new-layout side, while 3.10 stays on the old one.
  const bool v400 = aNFE.infNFe.Versao >= 4.0 - 1e-9;
  std::string r = sep;
  for (std::size_t i = 0; i < med.Count(); ++i) {
    const TMedCollectionItem& m = med[i];
    // From layout 4.00 on, the medicine group prints its ANVISA registration whatever
    // DetMedicamentos holds. Lot, quantity and dates are read from this group only for earlier
    // layouts; ManterRastro prints those of the tracking group.
    if (v400) {
      r += "Registro ANVISA " + m.cProdANVISA + sep;
    } else {
      if (DetMedicamentos.count(TDetMedicamento::dm_nLote)) r += "LOTE: " + m.nLote + sep;
      if (DetMedicamentos.count(TDetMedicamento::dm_qLote)) r += "QTD: " + FormatarValor(m.qLote, 3) + sep;
      if (DetMedicamentos.count(TDetMedicamento::dm_dFab)) r += "FAB: " + FormatarData(m.dFab) + sep;
      if (DetMedicamentos.count(TDetMedicamento::dm_dVal)) r += "VAL: " + FormatarData(m.dVal) + sep;
    }
    // The maximum consumer price sits outside the version test, so it applies to both layouts, but
    // only when it is above zero.
    if (DetMedicamentos.count(TDetMedicamento::dm_vPMC) && m.vPMC.raw() > 0)
      r += "PMC: R$" + FormatarValor(m.vPMC) + sep;
  }
  return r;
}

std::string TZAZiNFeDANFEClass::ManterArma(const TNFe& aNFE, int inItem) {
  if (!itemExiste(aNFE, inItem)) return {};
  const TArmaCollection& armas = aNFE.Det[inItem].Prod.arma;
  if (armas.Count() == 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  // An item may carry several weapons. Their selected fields follow one another in list order,
  // with the same separator between fields and between weapons.
  for (std::size_t i = 0; i < armas.Count(); ++i) {
    const TArmaCollectionItem& a = armas[i];
    if (DetArmamentos.count(TDetArmamento::da_tpArma)) r += "TIPO DE ARMA: " + ArmaTipoStr(a.tpArma) + sep;
    if (DetArmamentos.count(TDetArmamento::da_nSerie)) r += "No. SÉRIE ARMA: " + a.nSerie + sep;
    if (DetArmamentos.count(TDetArmamento::da_nCano)) r += "No. SÉRIE CANO: " + a.nCano + sep;
    if (DetArmamentos.count(TDetArmamento::da_descr)) r += "DESCRIÇÃO ARMA: " + a.descr + sep;
  }
  return r;
}

std::string TZAZiNFeDANFEClass::ManterCombustivel(const TNFe& aNFE, int inItem) {
  if (!itemExiste(aNFE, inItem)) return {};
  const TComb& c = aNFE.Det[inItem].Prod.comb;
  // A product code of zero or less means the item has no fuel data, and nothing of the group is
  // printed, not even the pump readings.
  if (c.cProdANP <= 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  auto tem = [&](TDetCombustivel m) { return DetCombustiveis.count(m) != 0; };
  std::string r = sep;
  if (tem(TDetCombustivel::dc_cProdANP)) r += "CÓD. PRODUTO ANP: " + inteiro(c.cProdANP) + sep;
  if (tem(TDetCombustivel::dc_CODIF) && !core::trimBlanks(c.CODIF).empty()) r += "AUTORIZAÇÃO/CODIF: " + c.CODIF + sep;
  if (tem(TDetCombustivel::dc_qTemp) && c.qTemp.raw() > 0)
    r += "QTD. FATURADA TEMP. AMBIENTE: " + FormatarValor(c.qTemp, 4) + sep;
  if (tem(TDetCombustivel::dc_UFCons)) r += "UF DE CONSUMO: " + c.UFcons + sep;
  // A positive CIDE base quantity opens the three CIDE lines together; each one then still depends
  // on its own option.
  if (c.CIDE.qBCProd.raw() > 0) {
    if (tem(TDetCombustivel::dc_qBCProd)) r += "BASE DE CÁLCULO CIDE: " + FormatarValor(c.CIDE.qBCProd, 4) + sep;
    if (tem(TDetCombustivel::dc_vAliqProd)) r += "ALÍQUOTA CIDE: " + FormatarValor(c.CIDE.vAliqProd, 4) + sep;
    if (tem(TDetCombustivel::dc_vCIDE)) r += "VALOR CIDE: " + FormatarValor(c.CIDE.vCIDE) + sep;
  }
  const Tencerrante& e = c.encerrante;
  // The pump readings don't depend on DetCombustiveis: a nozzle number above zero is enough to
  // print them. The pump number is left out when it isn't positive, whereas the tank and both
  // readings are always shown once the block opens.
  if (e.nBico > 0) {
    r += "ENCERRANTE" + sep;
    r += "BICO: " + inteiro(e.nBico) + sep;
    if (e.nBomba > 0) r += "BOMBA: " + inteiro(e.nBomba) + sep;
    r += "TANQUE: " + inteiro(e.nTanque) + sep;
    r += "NO INÍCIO: " + FormatarValor(e.vEncIni, 3) + sep;
    r += "NO FINAL: " + FormatarValor(e.vEncFin, 3) + sep;
  }
  return r;
}

std::string TZAZiNFeDANFEClass::ManterRastro(const TNFe& aNFE, int inItem) {
  // An empty selection returns here, before the leading separator is written, so no stray
  // separator reaches the item text.
  if (!itemExiste(aNFE, inItem) || DetRastros.empty()) return {};
  const TRastroCollection& rastros = aNFE.Det[inItem].Prod.rastro;
  if (rastros.Count() == 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  std::string r = sep;
  for (std::size_t i = 0; i < rastros.Count(); ++i) {
    const TRastroCollectionItem& x = rastros[i];
    if (DetRastros.count(TDetRastro::dr_nLote)) r += "LOTE: " + x.nLote + sep;
    if (DetRastros.count(TDetRastro::dr_qLote)) r += "QTD: " + FormatarValor(x.qLote, 3) + sep;
    if (DetRastros.count(TDetRastro::dr_dFab)) r += "FAB: " + FormatarData(x.dFab) + sep;
    if (DetRastros.count(TDetRastro::dr_dVal)) r += "VAL: " + FormatarData(x.dVal) + sep;
    if (DetRastros.count(TDetRastro::dr_cAgreg) && !core::trimBlanks(x.cAgreg).empty())
      r += "C.AGREGAÇÃO: " + x.cAgreg + sep;
  }
  return r;
}

double TZAZiNFeDANFEClass::ManterVDesc(double dQCom, double dVUnCom, core::Currency dvDesc) {
  const double desc = dvDesc.toDouble();
  if (!ImprimeDescPorPercentual) return desc;
  if (desc > 0 && dVUnCom > 0 && dQCom > 0) return desc * 100 / (dVUnCom * dQCom);
  return 0;
}

// Takes the note's totals and returns the tax percentage for the chosen mode: tax 30 gives 15 on
// products of 200 and 12 on a note of 250. The custom mode ignores all three arguments and returns
// the stored percentage. A base that isn't positive gives 0.
double TZAZiNFeDANFEClass::ManterVTribPerc(double dVNF, double dVProd, double dVTotTrib) {
  switch (TributosPercentual()) {
    case TpcnPercentualTributos::ptValorProdutos: return dVProd > 0 ? dVTotTrib * 100 / dVProd : 0;
    case TpcnPercentualTributos::ptValorNF: return dVNF > 0 ? dVTotTrib * 100 / dVNF : 0;
    case TpcnPercentualTributos::ptPersonalizado: return TributosPercentualPersonalizado();
  }
  return 0;
}

// Value matters only under idaiComValor, where zero or less hides the column.
bool TZAZiNFeDANFEClass::ManterColunaDesconto(double Value) const {
  switch (ImprimeDescAcrescItem) {
    case TpcnImprimeDescAcrescItem::idaiSempre: return true;
    case TpcnImprimeDescAcrescItem::idaiNunca: return false;
    case TpcnImprimeDescAcrescItem::idaiComValor: return Value > 0;
  }
  return false;
}

std::string TZAZiNFeDANFEClass::ManterDocreferenciados(const TNFe& aNFE) {
  if (!ExibeDadosDocReferenciados || aNFE.Ide.NFref.Count() == 0) return {};
  std::string r;
  auto add = [&r](const std::string& caption, const std::string& valor) {
    if (r.find(caption) != std::string::npos) {
      r += ", (" + valor + ")";
      return;
    }
    if (!r.empty()) r += ", ";
    r += caption + "(" + valor + ")";
  };
  for (std::size_t i = 0; i < aNFE.Ide.NFref.Count(); ++i) {
    const TNFrefCollectionItem& ref = aNFE.Ide.NFref[i];
    if (!core::trimBlanks(ref.refNFe).empty()) {
      // Characters 21 and 22 of an access key hold the document model, so substr starts at 20. The
      // length test matters because substr throws when its start lies past the end of the text. A
      // key too short to carry the model gets the NFe caption, as does any model other than 59 and
      // 65.
      const std::string modelo = ref.refNFe.size() >= 22 ? ref.refNFe.substr(20, 2) : std::string();
      add(modelo == "59" ? "CFe-SAT Ref.:" : modelo == "65" ? "NFCe Ref.:" : "NFe Ref.:", FormatarChaveAcesso(ref.refNFe));
    }
    // These tests are independent rather than alternatives, so one entry with several kinds of
    // reference filled in contributes a text for each.
    if (!core::trimBlanks(ref.refCTe).empty()) add("CTe Ref.:", FormatarChaveAcesso(ref.refCTe));
    if (ref.RefECF.modelo != TpcnECFModRef::ECFModRefVazio)
      add("ECF Ref.:", "modelo: " + ECFModRefToStr(ref.RefECF.modelo) + " ECF: " + ref.RefECF.nECF +
                           " COO: " + ref.RefECF.nCOO);
    if (!core::trimBlanks(ref.RefNF.CNPJ).empty())
      add("NF Ref.:", "série: " + inteiro(ref.RefNF.serie) + " número: " + inteiro(ref.RefNF.nNF) +
                          " emit: " + FormatarCNPJouCPF(ref.RefNF.CNPJ) + " modelo: " + inteiro(ref.RefNF.modelo));
    if (ref.RefNFP.nNF > 0)
      add("NFP Ref.:", "série: " + inteiro(ref.RefNFP.serie) + " número: " + inteiro(ref.RefNFP.nNF) +
                           " modelo: " + ref.RefNFP.modelo + " emit: " + FormatarCNPJouCPF(ref.RefNFP.CNPJCPF) +
                           " IE: " + ref.RefNFP.IE + " UF: " + dfe::CUFtoUF(ref.RefNFP.cUF));
  }
  if (!r.empty()) r += SeparadorDetalhamentos();
  return r;
}

// Only the DPEC text shows the start time and the reason; a missing one prints as a single space
// after its caption. The other contingency types share one fixed sentence, and normal emission
// gives no text. Lines end with the configured marker, which ManterInformacoesDadosAdicionais
// later converts.
std::string TZAZiNFeDANFEClass::ManterContingencia(const TNFe& aNFE) {
  const std::string q = CaractereQuebraDeLinha();
  switch (aNFE.Ide.tpEmis) {
    case TZAZiTipoEmissao::teDPEC: {
      const std::string inicio = aNFE.Ide.dhCont.isEmpty() ? std::string(" ") : FormatarDataHora(aNFE.Ide.dhCont);
      const std::string motivo = core::trimBlanks(aNFE.Ide.xJust).empty() ? std::string(" ") : aNFE.Ide.xJust;
      return "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL" + q +
             "DATA/HORA INÍCIO: " + inicio + q + "MOTIVO CONTINGÊNCIA: " + motivo + q;
    }
    case TZAZiTipoEmissao::teContingencia:
    case TZAZiTipoEmissao::teSCAN:
    case TZAZiTipoEmissao::teFSDA:
    case TZAZiTipoEmissao::teSVCAN:
    case TZAZiTipoEmissao::teSVCRS:
    case TZAZiTipoEmissao::teSVCSP:
    case TZAZiTipoEmissao::teOffLine:
      return "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS" + q;
    case TZAZiTipoEmissao::teNormal: break;
  }
  return {};
}

// The authorisation protocol goes into the additional data only for the teContingencia and teFSDA
// emission types, and only once the note's status is 100, authorised for use.
std::string TZAZiNFeDANFEClass::ManterProtocolo(const TNFe& aNFE) {
  const auto e = aNFE.Ide.tpEmis;
  if ((e == TZAZiTipoEmissao::teContingencia || e == TZAZiTipoEmissao::teFSDA) && aNFE.procNFe.cStat == 100)
    return "PROTOCOLO DE AUTORIZAÇÃO DE USO: " + aNFE.procNFe.nProt + " " + FormatarDataHora(aNFE.procNFe.dhRecbto) +
           CaractereQuebraDeLinha();
  return {};
}

std::string TZAZiNFeDANFEClass::ManterSuframa(const TNFe& aNFE) {
  if (core::trimBlanks(aNFE.Dest.ISUF).empty() || !ExibeDadosInscricaoSuframa) return {};
  return "INSCRIÇÃO SUFRAMA: " + aNFE.Dest.ISUF + CaractereQuebraDeLinha();
}

// Lists payments here only when the option places them in the additional data. Two payments come
// out in one pair of brackets, separated by a comma.
std::string TZAZiNFeDANFEClass::ManterPagamentos(const TNFe& aNFE) {
  if (ExibeCampoDePagamento != TpcnInformacoesDePagamento::eipAdicionais || aNFE.pag.Count() == 0) return {};
  std::vector<std::string> partes;
  for (std::size_t i = 0; i < aNFE.pag.Count(); ++i) {
    const TpagCollectionItem& p = aNFE.pag[i];
    partes.push_back(tPagToDescricao(p.tPag, p.xPag) + " R$" + FormatarValor(p.vPag));
  }
  return "Pagamento(s): (" + core::join(partes, ", ") + ")" + SeparadorDetalhamentos();
}

// The concatenation order is the printed order, with the contingency notice last.
std::string TZAZiNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe& aNFE) {
  const std::string t = ManterProtocolo(aNFE) + ManterSuframa(aNFE) + ManterPagamentos(aNFE) +
                        ManterDocreferenciados(aNFE) + ManterInfAdFisco(aNFE) + ManterObsFisco(aNFE) +
                        ManterProcreferenciado(aNFE) + ManterInfContr(aNFE) + ManterInfCompl(aNFE) +
                        ManterContingencia(aNFE);
  // Replacing the marker after joining covers every block at once, including texts typed into the
  // note. New blocks should therefore end their lines with CaractereQuebraDeLinha() so that they
  // follow the configured marker.
  return core::replaceAll(t, CaractereQuebraDeLinha(), "\r\n");
}

// ---------------- DANFC-e ----------------

TZAZiNFeDANFCEClass::TZAZiNFeDANFCEClass() = default;

// Turning this option on turns the two-line one off, and the reverse holds in the other setter.
// Turning either off leaves its counterpart alone, so both may be off but never both on.
void TZAZiNFeDANFCEClass::SetImprimeEmUmaLinha(bool v) {
  emUmaLinha_ = v;
  if (v) emDuasLinhas_ = false;
}

void TZAZiNFeDANFCEClass::SetImprimeEmDuasLinhas(bool v) {
  emDuasLinhas_ = v;
  if (v) emUmaLinha_ = false;
}

// Joins the parts selected in DescricaoPagamentos in a fixed order: type, card brand,
// authorisation. The type text is computed before the try block so that the handler can still
// return it.
std::string TZAZiNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& aPagto) {
  const std::string descricao = tPagToDescricao(aPagto.tPag, aPagto.xPag) + " ";
  try {
    // The brand is looked up even when it isn't selected for printing, so a failure here leads to
    // the fallback in either case.
    const std::string bandeira = tBandToDescricao(aPagto.tBand);
    const std::string autorizacao = core::trimBlanks(aPagto.cAut).empty() ? std::string() : "- Aut: " + aPagto.cAut;
    std::string r;
    if (DescricaoPagamentos.count(TDescricaoPagamento::icaTipo)) r += descricao;
    if (DescricaoPagamentos.count(TDescricaoPagamento::icaBandeira)) r += bandeira + " ";
    if (DescricaoPagamentos.count(TDescricaoPagamento::icaAutorizacao)) r += autorizacao;
    return r;
  } catch (...) {
    // If building the text throws, the payment is still identified by its type, whatever parts
    // were selected.
    return descricao;
  }
}

}  // namespace orvane::printforms
