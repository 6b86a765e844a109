/*
 * Builds the texts and item amounts that the NF-e print forms show, from the document and the
 * print options of the component. Two conventions tie the methods together: pieces appended to an
 * item description bring their own leading separator, and the lists of additional information end
 * with the line-break marker, so callers can concatenate results without checking for empty ones.
 * An option that is off or a blank source gives an empty text, and numbers go through the masks or
 * decimals of CasasDecimais.
 */
#include "printforms/nfe/classe/danfe_textos.h"

#include <cmath>
#include <vector>

#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfe/component.h"
#include "printforms/common/rotina/formatos.h"

namespace orvane::printforms {

using namespace dfe::nfe;

namespace {

// Guards the Det[item] accesses below; the count is cast so that a negative position compares as
// negative instead of wrapping to a large unsigned number.
bool itemValido(const TNFe& n, int i) { return i >= 0 && i < static_cast<int>(n.Det.Count()); }

// casas(4) gives ",0.0000"; zero or a negative count gives ",0", with no decimal point left
// hanging.
std::string casas(int n) { return n > 0 ? ",0." + std::string(static_cast<std::size_t>(n), '0') : std::string(",0"); }

// Entries "campo: texto" joined by the marker and closed by the marker and a blank.
template <class List>
std::string entradas(const List& lista, const std::string& marcador) {
  // With the marker "|" the entries A: x and B: y become "A: x|B: y| ". An empty list returns
  // before the closing marker is added, so no lone marker is printed.
  std::vector<std::string> partes;
  for (std::size_t i = 0; i < lista.Count(); ++i) partes.push_back(lista[i].xCampo + ": " + lista[i].xTexto);
  if (partes.empty()) return {};
  return core::join(partes, marcador) + marcador + " ";
}

}  // namespace

std::string DanfeTextBase::CaractereQuebraDeLinha() const {
  if (const TZAZiNFe* n = ZAZiNFe(); n && !n->Configuracoes.WebServices.QuebradeLinha.empty())
    return n->Configuracoes.WebServices.QuebradeLinha;
  return "|";
}

std::string DanfeTextBase::SeparadorDetalhamentos() const { return QuebraLinhaEmDetalhamentos ? "\r\n" : " - "; }

std::string DanfeTextBase::ManterCodigo(const std::string& cEAN, const std::string& cProd) const {
  const std::string ean = core::trimBlanks(cEAN);
  // "SEM GTIN" is what the NF-e layout carries for goods without a bar code, so it counts as no
  // code and the product code is printed. The comparison is exact, in capitals.
  if (ImprimeCodigoEan && !ean.empty() && ean != "SEM GTIN") return ean;
  return core::trimBlanks(cProd);
}

std::string DanfeTextBase::ManterNomeImpresso(const std::string& xNome, const std::string& xFant) const {
  if (ImprimeNomeFantasia && !core::trimBlanks(xFant).empty()) return xFant;
  return xNome;
}

std::string DanfeTextBase::ManterUnidades(const std::string& uCom, const std::string& uTrib) const {
  std::string r = core::trimBlanks(uCom);
  // The second line appears when the taxable unit is not blank, whereas ManterQuantidades and
  // ManterValoresUnitarios add theirs when the taxable amount is above zero. The lines of the
  // three columns pair up when both conditions hold.
  if (!core::trimBlanks(uTrib).empty()) r += "\r\n" + core::trimBlanks(uTrib);
  return r;
}

std::string DanfeTextBase::ManterQuantidades(double qCom, double qTrib) const {
  std::string r = FormatarQuantidade(qCom);
  if (qTrib > 0) r += "\r\n" + FormatarQuantidade(qTrib);
  return r;
}

std::string DanfeTextBase::ManterValoresUnitarios(double vUnCom, double vUnTrib) const {
  std::string r = FormatarValorUnitario(vUnCom);
  if (vUnTrib > 0) r += "\r\n" + FormatarValorUnitario(vUnTrib);
  return r;
}

std::string DanfeTextBase::FormatarQuantidade(double valor, bool forcarDecimais) const {
  // Reached only when the caller passes false: 3.0 then prints without decimals, while 3.5 goes on
  // to the mask or to the configured number of decimals.
  if (!forcarDecimais && valor == std::floor(valor)) return app::formatNumber(",0", valor);
  if (CasasDecimais.Formato == dfe::TCasasDecimais::TFormato::tdetMascara)
    return app::formatNumber(CasasDecimais.MaskqCom, valor);
  return app::formatNumber(casas(CasasDecimais.qCom), valor);
}

std::string DanfeTextBase::FormatarValorUnitario(double valor) const {
  if (CasasDecimais.Formato == dfe::TCasasDecimais::TFormato::tdetMascara)
    return app::formatNumber(CasasDecimais.MaskvUnCom, valor);
  return app::formatNumber(casas(CasasDecimais.vUnCom), valor);
}

std::string DanfeTextBase::FormatarAliquota(double valor) const {
  if (CasasDecimais.Formato == dfe::TCasasDecimais::TFormato::tdetMascara)
    return app::formatNumber(CasasDecimais.MaskAliquota, valor);
  return app::formatNumber(casas(CasasDecimais.Aliquota), valor);
}

std::string DanfeTextBase::ManterInfAdFisco(const TNFe& NFe) const {
  std::string r = NFe.InfAdic.infAdFisco;
  if (core::trimBlanks(r).empty()) return {};
  const TInfAdic& a = NFe.InfAdic;
  const bool mais = !core::trimBlanks(a.infCpl).empty() || a.obsCont.Count() > 0 || a.obsFisco.Count() > 0 ||
                    a.procRef.Count() > 0;
  const std::string q = CaractereQuebraDeLinha();
  // The marker is added only when another text follows, and not twice when the text already ends
  // with it. With "|", "abc" and "abc|" both come out as "abc|"; with nothing to follow, the text
  // is returned as stored.
  if (mais && !(r.size() >= q.size() && r.compare(r.size() - q.size(), q.size(), q) == 0)) r += q;
  return r;
}

std::string DanfeTextBase::TrataDocumento(const std::string& documento) const { return FormatarCNPJouCPF(documento); }

std::string DanfeTextBase::ManterinfAdProd(const TNFe& NFe, int item) {
  if (!itemValido(NFe, item) || ExibeInforAdicProduto != TinfAdcProd::infDescricao) return {};
  const std::string texto = core::trimBlanks(NFe.Det[item].infAdProd);
  if (texto.empty()) return {};
  const std::string sep = SeparadorDetalhamentos();
  // The leading separator joins this text to the product name in ManterXProd. With " - " as
  // separator and "|" as marker, "A|B" becomes " - A - B".
  return sep + core::replaceAll(texto, CaractereQuebraDeLinha(), sep);
}

std::string DanfeTextBase::ManterXPedNItemPed(const TNFe& NFe, int item) const {
  if (!itemValido(NFe, item) || !ImprimeXPedNItemPed) return {};
  const TProd& p = NFe.Det[item].Prod;
  // One of the two being filled is enough; the other then prints as an empty value after its
  // label.
  if (core::trimBlanks(p.xPed).empty() && core::trimBlanks(p.nItemPed).empty()) return {};
  return SeparadorDetalhamentos() + "N.Pedido = " + p.xPed + "  N.Item = " + p.nItemPed;
}

std::string DanfeTextBase::ManterXProd(const TNFe& NFe, int item) {
  if (!itemValido(NFe, item)) return {};
  return NFe.Det[item].Prod.xProd + ManterinfAdProd(NFe, item) + ManterXPedNItemPed(NFe, item);
}

std::string DanfeTextBase::ManterInfCompl(const TNFe& NFe) const { return NFe.InfAdic.infCpl; }

std::string DanfeTextBase::ManterInfContr(const TNFe& NFe) const {
  if (!ImprimeInfContr) return {};
  return entradas(NFe.InfAdic.obsCont, CaractereQuebraDeLinha());
}

std::string DanfeTextBase::ManterObsFisco(const TNFe& NFe) const {
  return entradas(NFe.InfAdic.obsFisco, CaractereQuebraDeLinha());
}

std::string DanfeTextBase::ManterProcreferenciado(const TNFe& NFe) const {
  const TprocRefCollection& procs = NFe.InfAdic.procRef;
  if (procs.Count() == 0) return {};
  const std::string q = CaractereQuebraDeLinha();
  std::vector<std::string> partes;
  for (std::size_t i = 0; i < procs.Count(); ++i)
    partes.push_back("PROCESSO OU ATO CONCESSÓRIO Nº: " + procs[i].nProc + " - ORIGEM: " + indProcToStr(procs[i].indProc));
  return core::join(partes, q) + q + " ";
}

std::string DanfeTextBase::ManterVprod(core::Currency vDesc, core::Currency vProd) const {
  // With ImprimeTotalLiquido on, 100.00 less a discount of 10.00 prints as 90.00; otherwise the
  // gross 100.00 is printed.
  return FormatarValor(ImprimeTotalLiquido ? vProd - vDesc : vProd);
}

std::string DanfeTextBase::ManterCst(TpcnCRT CRT, dfe::TCSOSNIcms CSOSN, dfe::TCSTIcms CST) const {
  using dfe::TCSTIcms;
  const bool simples = CRT == TpcnCRT::crtSimplesNacional || CRT == TpcnCRT::crtMEI;
  const bool monofasico = CST == TCSTIcms::cst02 || CST == TCSTIcms::cst15 || CST == TCSTIcms::cst53 ||
                          CST == TCSTIcms::cst61;
  // Issuers under Simples Nacional, MEI included, show the CSOSN. The four single-stage codes 02,
  // 15, 53 and 61 are the exception: they exist only as CST, so for them the CST is printed
  // whatever the regime.
  if (simples && !monofasico) return dfe::CSOSNIcmsToStr(CSOSN);
  return dfe::CSTICMSToStr(CST);
}

std::string DanfeTextBase::ManterdvTotTrib(core::Currency vTotTrib) const {
  // With the option off, a zero amount goes through the same formatting instead of an empty text.
  return FormatarValor(ExibeTotalTributosItem ? vTotTrib : core::Currency());
}

core::Currency DanfeTextBase::CalcularValorDescontoItem(const TNFe& NFe, int item) const {
  if (!itemValido(NFe, item)) return {};
  const TDetCollectionItem& d = NFe.Det[item];
  core::Currency v = d.Prod.vDesc;
  if (ExibeICMSDesoneradoComoDesconto) v += d.Imposto.ICMS.vICMSDeson;
  return v;
}

core::Currency DanfeTextBase::CalcularValorLiquidoItem(const TNFe& NFe, int item) const {
  if (!itemValido(NFe, item)) return {};
  const TProd& p = NFe.Det[item].Prod;
  // Discount and, when the option asks for it, exempted ICMS come off through
  // CalcularValorDescontoItem. For example 100.00 of goods, 10.00 freight, 5.00 insurance and
  // 15.00 discount give 100.00.
  return p.vProd + p.vFrete + p.vOutro + p.vSeg - CalcularValorDescontoItem(NFe, item);
}

}  // namespace orvane::printforms
