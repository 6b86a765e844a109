/*
 * Writes the ide group that identifies the invoice: numbers, dates, type, environment, contingency
 * data and references to other documents. ide() writes the fields in layout order and calls nfRef,
 * gCompraGov and gPagAntecipado to append their own child elements. All of them read nfe_.Ide, and
 * the layout version decides which fields appear, in what format, and where the references stand.
 * Many codes and keys are checked right after being written, and a failed check raises an alert
 * beside the field.
 */
#include "core/text.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {

// Checks a year-month pair written as AAMM. The length and digit tests must come first, since the
// month is computed from positions 2 and 3: "2412" gives month 12 and passes, "2413" gives 13 and
// fails. Any two digits are accepted as the year.
bool validPeriod(std::string_view aamm) {
  if (aamm.size() != 4 || aamm.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int m = (aamm[2] - '0') * 10 + (aamm[3] - '0');
  return m >= 1 && m <= 12;
}

// Converts a reference field held as text. Empty text, any non-digit or more than 9 digits gives
// 0; the length limit also keeps std::stoll from overflowing and throwing. "000123" becomes 123,
// "2D" becomes 0.
std::int64_t refIntOf(std::string_view s) {
  std::string t = core::trimControl(s);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 9) return 0;
  return std::stoll(t);
}

}  // namespace

void NFeWriterImpl::ide(XmlElement inf) {
  const TIde& d = nfe_.Ide;
  XmlElement g = inf.addChild("ide");
  campo(g, K::tcInt, "B02", "cUF", 2, 2, 1, d.cUF, "Código IBGE da UF");
  if (!pd::validarCodigoUF(d.cUF)) alerta("B02", "cUF", "Código IBGE da UF", "Conteúdo inválido");
  // A negative code (kept so that the key does not change) goes out as 00000000.
  campo(g, K::tcInt, "B03", "cNF", 8, 8, 1, d.cNF < 0 ? 0 : d.cNF, "Código do Documento Fiscal");
  campo(g, K::tcStr, "B04", "natOp", 1, 60, 1, d.natOp, "Descrição da Natureza da Operação");
  if (!ver(4.00))
    campo(g, K::tcStr, "B05", "indPag", 1, 1, 1, IndicadorPagamentoToStr(d.indPag), "Indicador da forma de pagamento");
  campo(g, K::tcInt, "B06", "mod", 2, 2, 1, d.modelo, "Modelo do Documento Fiscal");
  campo(g, K::tcInt, "B07", "serie", 1, 3, 1, d.serie, "Série do Documento Fiscal");
  campo(g, K::tcInt, "B08", "nNF", 1, 9, 1, d.nNF, "Numero do Documento Fiscal");
  // From 3.00 on, date, time and zone form one text of 25 characters, as in
  // 2024-01-31T10:20:30-03:00. Earlier layouts carry a plain date of 10 characters and put the
  // exit time in hSaiEnt.
  if (ver(3.00)) {
    campo(g, K::tcStr, "B09", "dhEmi", 25, 25, 1, dataHoraZona(d.dEmi, d.dhEmiOffset), "Data de emissão");
    // The exit date is written just for model 55; for other models it is dropped even when filled.
    if (d.modelo == 55 && !d.dSaiEnt.isEmpty())
      campo(g, K::tcStr, "B10", "dhSaiEnt", 25, 25, 0, dataHoraZona(d.dSaiEnt, d.dhSaiEntOffset),
            "Data de saída ou entrada da mercadoria/produto");
  } else {
    campo(g, K::tcDat, "B09", "dEmi", 10, 10, 1, d.dEmi, "Data de emissão");
    campo(g, K::tcDat, "B10", "dSaiEnt", 10, 10, 0, d.dSaiEnt, "Data de saída ou entrada da mercadoria/produto");
    if (!d.dSaiEnt.isEmpty())
      campo(g, K::tcHor, "B10a", "hSaiEnt", 8, 8, 0, d.hSaiEnt, "Hora de saída ou entrada da mercadoria/produto");
  }
  campo(g, K::tcDat, "B09", "dPrevEntrega", 10, 10, 0, d.dPrevEntrega, "Data de previsão de entrega");
  campo(g, K::tcStr, "B11", "tpNF", 1, 1, 1, TipoNFToStr(d.tpNF), "Tipo do Documento Fiscal");
  if (ver(3.00)) campo(g, K::tcStr, "B11a", "idDest", 1, 1, 1, idDestToStr(d.idDest), "Destino da Operação");
  campo(g, K::tcInt, "B12", "cMunFG", 7, 7, 1, d.cMunFG, "Código do Município FG");
  if (!pd::validarCodigoMunicipio(d.cMunFG)) alerta("B12", "cMunFG", "Código do Município FG", "Conteúdo inválido");
  // Zero means no separate municipality for IBS / CBS, so both the field and its check are
  // skipped.
  if (d.cMunFGIBS > 0) {
    campo(g, K::tcInt, "B12a", "cMunFGIBS", 7, 7, 0, d.cMunFGIBS,
          "Código do Município de consumo, fato gerador do IBS / CBS");
    if (!pd::validarCodigoMunicipio(d.cMunFGIBS))
      alerta("B12a", "cMunFGIBS", "Código do Município de consumo, fato gerador do IBS / CBS", "Conteúdo inválido");
  }
  // The references change place with the layout: before 3.00 they come ahead of tpImp, from 3.00
  // on they follow the contingency fields. The two calls have opposite conditions, so exactly one
  // runs per document.
  if (!ver(3.00)) nfRef(g);
  campo(g, K::tcStr, "B21", "tpImp", 1, 1, 1, TipoImpressaoToStr(d.tpImp), "Formato de Impressão do Documento Auxiliar");
  campo(g, K::tcStr, "B22", "tpEmis", 1, 1, 1, tpEmisToStr(d.tpEmis), "Tipo de Emissão");
  campo(g, K::tcInt, "B23", "cDV", 1, 1, 1, d.cDV, "Digito Verificador");
  campo(g, K::tcStr, "B24", "tpAmb", 1, 1, 1, tpAmbToStr(d.tpAmb), "Identificação do Ambiente");
  campo(g, K::tcStr, "B25", "finNFe", 1, 1, 1, finNFeToStr(d.finNFe), "Finalidade de emissão da NFe");
  // finNFe holds one purpose, so at most one of tpNFDebito and tpNFCredito is written.
  if (ver(4.00) && d.finNFe == TpcnFinalidadeNFe::fnDebito)
    campo(g, K::tcStr, "B25a", "tpNFDebito", 2, 2, 0, TipoNFDebitoToStr(d.tpNFDebito), "Tipo de Nota de Débito");
  if (ver(4.00) && d.finNFe == TpcnFinalidadeNFe::fnCredito)
    campo(g, K::tcStr, "B25b", "tpNFCredito", 2, 2, 0, TipoNFCreditoToStr(d.tpNFCredito), "Tipo de Nota de Crédito");
  if (ver(3.00)) {
    campo(g, K::tcStr, "B25a", "indFinal", 1, 1, 1, indFinalToStr(d.indFinal),
          "Indicador de Operação com Consumidor Final");
    campo(g, K::tcStr, "B25b", "indPres", 1, 1, 1, indPresToStr(d.indPres), "Indicador de Presença do Consumidor Final");
  }
  if (ver(4.00))
    campo(g, K::tcStr, "B25b", "indIntermed", 1, 1, 0, indIntermedToStr(d.indIntermed),
          "Indicador de Intermediador/marketplace");
  campo(g, K::tcStr, "B26", "procEmi", 1, 1, 1, ProcessoEmissaoToStr(d.procEmi), "Processo de emissão do DF-e");
  campo(g, K::tcStr, "B27", "verProc", 1, 20, 1, d.verProc, "Versão do processo de emissão");
  // Either value is enough to open the contingency pair, and both fields are then passed as
  // required. A justification without a date thus still sends dhCont to campo, where a missing
  // half can show up.
  if (!d.dhCont.isEmpty() || !d.xJust.empty()) {
    // The length tells the two formats apart: 25 characters with the zone, 19 without it (10 for
    // the date, 1 for the T, 8 for the time).
    if (ver(3.00))
      campo(g, K::tcStr, "B28", "dhCont", 25, 25, 1, dataHoraZona(d.dhCont, d.dhContOffset), "Data e Hora da entrada em contingência");
    else
      campo(g, K::tcStr, "B28", "dhCont", 19, 19, 1, platform::dfe::formatDateTimeT(d.dhCont),
            "Data e Hora da entrada em contingência");
    campo(g, K::tcStr, "B29", "xJust", 1, 256, 1, d.xJust, "Justificativa da entrada em contingência");
  }
  if (ver(3.00)) nfRef(g);
  // These two calls carry no version test; each group is left out when its own data is not filled.
  gCompraGov(g);
  gPagAntecipado(g);
}

void NFeWriterImpl::nfRef(XmlElement ide) {
  const TNFrefCollection& refs = nfe_.Ide.NFref;
  for (const TNFrefCollectionItem& r : refs) {
    XmlElement g = ide.addChild("NFref");
    // An item's kind is told by which of its fields are filled, not by a type code: a key, a
    // number above zero or a COO text. When both keys are present, refNFe wins and refNFeSig is
    // not written.
    if (!r.refNFe.empty() || !r.refNFeSig.empty()) {
      if (!r.refNFe.empty()) {
        campo(g, K::tcEsp, "B13", "refNFe", 44, 44, 1, digitsOf(r.refNFe), "Chave de acesso das NF-e referenciadas");
        if (!pd::validarChaveAcesso(r.refNFe))
          alerta("B13", "refNFe", "Chave de acesso das NF-e referenciadas", "Conteúdo inválido");
      } else {
        campo(g, K::tcEsp, "B13", "refNFeSig", 44, 44, 1, digitsOf(r.refNFeSig),
              "Chave de acesso das NF-e referenciadas");
      }
    }
    if (r.RefNF.nNF > 0) {
      XmlElement n = g.addChild("refNF");
      campo(n, K::tcInt, "B15", "cUF", 2, 2, 1, r.RefNF.cUF, "Código IBGE da UF");
      if (!pd::validarCodigoUF(r.RefNF.cUF)) alerta("B15", "cUF", "Código IBGE da UF", "Conteúdo inválido");
      campo(n, K::tcEsp, "B16", "AAMM", 4, 4, 1, r.RefNF.AAMM, "Ano e Mês");
      if (!validPeriod(r.RefNF.AAMM)) alerta("B16", "AAMM", "Ano e Mês", "Periodo inválido");
      cnpj(n, "B17", r.RefNF.CNPJ, true, 1058);
      campo(n, K::tcInt, "B18", "mod", 2, 2, 1, r.RefNF.modelo, "Modelo do Documento Fiscal");
      // Model 1 is accepted in every layout, model 2 from 4.00 on. Model 2 in a 3.10 document
      // raises the alert, though the field has already been handed to campo.
      bool okModel = r.RefNF.modelo == 1 || (ver(4.00) && r.RefNF.modelo == 2);
      if (!okModel) alerta("B18", "mod", "Modelo do Documento Fiscal", "Modelo de documento inválido");
      campo(n, K::tcInt, "B19", "serie", 1, 3, 1, r.RefNF.serie, "Série do Documento Fiscal");
      campo(n, K::tcInt, "B20", "nNF", 1, 9, 1, r.RefNF.nNF, "Numero do Documento Fiscal");
    }
    if (r.RefNFP.nNF > 0) {
      XmlElement n = g.addChild("refNFP");
      campo(n, K::tcInt, "B20b", "cUF", 2, 2, 1, r.RefNFP.cUF, "Código IBGE da UF");
      if (!pd::validarCodigoUF(r.RefNFP.cUF)) alerta("B20b", "cUF", "Código IBGE da UF", "Conteúdo inválido");
      campo(n, K::tcEsp, "B20c", "AAMM", 4, 4, 1, r.RefNFP.AAMM, "Ano e Mês");
      if (!validPeriod(r.RefNFP.AAMM)) alerta("B20c", "AAMM", "Ano e Mês", "Periodo inválido");
      cnpjCpf(n, "B20d", "B20e", r.RefNFP.CNPJCPF, 1, true);
      campo(n, K::tcStr, "B20f", "IE", 1, 14, 1, r.RefNFP.IE, "Inscrição Estadual");
      // The model is text in this structure, unlike in RefNF, so it goes through refIntOf: "04"
      // becomes 4, and text with a letter becomes 0.
      campo(n, K::tcInt, "B20f", "mod", 2, 2, 1, refIntOf(r.RefNFP.modelo), "Modelo do Documento Fiscal");
      campo(n, K::tcInt, "B20g", "serie", 1, 3, 1, r.RefNFP.serie, "Série do Documento Fiscal");
      campo(n, K::tcInt, "B20h", "nNF", 1, 9, 1, r.RefNFP.nNF, "Numero do Documento Fiscal");
    }
    if (!r.refCTe.empty()) {
      campo(g, K::tcEsp, "B20i", "refCTe", 44, 44, 1, digitsOf(r.refCTe), "Chave de acesso do CT-e referenciado");
      if (!pd::validarChaveAcesso(r.refCTe))
        alerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado", "Conteúdo inválido");
    }
    // The test is on text, not on a number: a COO of "0" opens the group, an empty one does not.
    if (!r.RefECF.nCOO.empty()) {
      XmlElement n = g.addChild("refECF");
      campo(n, K::tcStr, "B20k", "mod", 2, 2, 1, ECFModRefToStr(r.RefECF.modelo), "Modelo do Documento Fiscal");
      campo(n, K::tcInt, "B20l", "nECF", 3, 3, 1, refIntOf(r.RefECF.nECF), "Número de ordem seqüencial do ECF");
      campo(n, K::tcInt, "B20m", "nCOO", 6, 6, 1, refIntOf(r.RefECF.nCOO), "Número do Contador de Ordem de Operação - COO");
    }
  }
  // Checks the total after the loop, so every reference has been written by then, and it also runs
  // for an empty list.
  limite("B12a", "NFref", "Quantidade de Documento Fiscal", refs.Count(), 999);
}

void NFeWriterImpl::gCompraGov(XmlElement ide) {
  const TgCompraGov& g = nfe_.Ide.gCompraGov;
  // Both codes must be set; with one of them at "nenhum" the whole group is left out, pRedutor
  // included.
  if (g.tpEnteGov == TtpEnteGov::tcgNenhum || g.tpOperGov == TtpOperGov::togNenhum) return;
  XmlElement e = ide.addChild("gCompraGov");
  campo(e, K::tcStr, "B32", "tpEnteGov", 1, 1, 1, TipoEnteGovToStr(g.tpEnteGov), "Tipo de Ente governamental");
  campo(e, K::tcDe4, "B33", "pRedutor", 1, 7, 1, g.pRedutor, "Percentual de redução de aliquota em compra governamental");
  campo(e, K::tcStr, "B34", "tpOperGov", 1, 1, 1, TipoOperGovToStr(g.tpOperGov),
        "Tipo de Operação com o ente governamental");
}

void NFeWriterImpl::gPagAntecipado(XmlElement ide) {
  const auto& list = nfe_.Ide.gPagAntecipado;
  // The count is checked before the return for an empty list, so limite sees zero as well.
  limite("BB02", "refNFe", "Chave de acesso das NF-e referenciadas", list.Count(), 99);
  if (list.empty()) return;
  // One parent holds all the keys as repeated refNFe fields, whereas nfRef opens a new NFref for
  // each item. The early return above keeps an empty parent out of the document.
  XmlElement e = ide.addChild("gPagAntecipado");
  for (const auto& item : list)
    campo(e, K::tcStr, "BB02", "refNFe", 44, 44, 1, item.refNFe, "Chave de acesso das NF-e referenciadas");
}

}  // namespace orvane::dfe::nfe
