/*
 * Loads the stored XML of one company's invoices in a date range and compares it field by field
 * with the invoice records, collecting one text line per mismatch. An invoice without XML, or with
 * XML that does not load, yields a single line and no comparisons. The display method runs the
 * check, then shows the lines or a completion message, using the invoice count to tell an empty
 * period from one without differences.
 */
#include "einvoice/xmlstore/controller/saida_validar_xml.h"

#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "invoicing/series/orm/serie_list.h"
#include "session/reference/orm/cfop.h"
#include "persistence/sessioncontext.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
using persistence::session;

namespace {

std::string moeda(core::Currency v) { return app::TXStr::FormatarMoeda(v, 0, ""); }
std::string dataBr(core::DateTime d) { return app::TXDataHora::FormatDateTime("dd/mm/yyyy", d); }

// Steps by UTF-8 lead byte: below 0x80 is one byte, 110xxxxx two, 1110xxxx three, anything else
// four. "São" cut to 2 characters gives "Sã", which is 3 bytes.
std::string primeiros(const std::string& s, std::size_t n) {
  // Whole characters: a cut never splits an accented letter.
  std::size_t bytes = 0, chars = 0;
  while (bytes < s.size() && chars < n) {
    const unsigned char c = static_cast<unsigned char>(s[bytes]);
    bytes += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    ++chars;
  }
  // A last character that is incomplete in the text can carry the count past its end; the minimum
  // brings it back to the length.
  return s.substr(0, std::min(bytes, s.size()));
}

}  // namespace

std::vector<std::string> TControllerFaturamentoSaidaValidarXML::Verificar(core::Date adti, core::Date adtf, int* notas) {
  std::vector<std::string> linhas;
  invoicing::TSaidaList saidas;
  // Both end dates are included, and the order by cdsaida fixes the order of the resulting lines.
  saidas.LerSql("select * from saida where cdempresa = :e and dtemissao between :i and :f order by cdsaida",
                {{"e", session().cdempresa()}, {"i", adti}, {"f", adtf}});
  // Counted before the cancelled, denied and voided invoices are skipped, so a period holding only
  // those still counts as having invoices.
  if (notas) *notas = saidas.Count();
  if (saidas.empty()) return linhas;
  masterdata::TcfopList cfop;
  invoicing::TserieList series;
  auto progresso = session().interaction().startProgress("Validando XML", 1);
  progresso->setMax(0, saidas.Count());
  for (const auto& s : saidas) {
    // The step comes before the skip below, so the progress reaches the maximum set from the full
    // count.
    progresso->step(0, "Nota " + core::formatInt(s->nusaida));
    if (s->CanceladoDenegadoInutilizado()) continue;
    std::string nomeSerie;
    series.Nome(s->cdserie, nomeSerie);
    const std::string prefixo = "Nota " + core::formatInt(s->nusaida) + " Série " + nomeSerie;
    const std::string xml = TModelSaidaXML::dsxml(s->cdsaida, 1);
    if (xml.empty()) {
      linhas.push_back(prefixo + " sem xml.");
      continue;
    }
    // A new component for each invoice, so that Items(0) below belongs to this invoice and not to
    // an earlier one.
    nfe::TZAZiNFe componente;
    try {
      componente.NotasFiscais.LoadFromString(xml);
    } catch (const std::exception&) {
      // Emptying the list sends a failed load down the same path as a text that loads without any
      // note: the count is 0 and the line says the XML is invalid.
      componente.NotasFiscais.Clear();
    }
    if (componente.NotasFiscais.Count() == 0) {
      linhas.push_back(prefixo + " xml inválido.");
      continue;
    }
    const nfe::TNFe& n = componente.NotasFiscais.Items(0).NFe();
    auto linha = [&](const std::string& texto) { linhas.push_back(prefixo + texto); };
    const bool final = n.Ide.indFinal == nfe::TpcnConsumidorFinal::cfConsumidorFinal;
    // Anything but "S" in the invoice counts as not final consumer, so an empty flag agrees with
    // an XML that is not marked final.
    if (s->boconsumidorfinal == "S" && !final) linha(" consumidor final definido na nota mas não definido no xml.");
    if (s->boconsumidorfinal != "S" && final) linha(" consumidor final definido no xml mas não definido na nota.");
    // The dates are compared as dd/mm/yyyy texts, which leaves the time of day out of the
    // comparison. Other document models skip this check.
    if (s->nudocfiscalicms == "65" && dataBr(s->dtemissao.dateTime()) != dataBr(n.Ide.dEmi))
      linha(" emissão " + dataBr(s->dtemissao.dateTime()) + ", xml " + dataBr(n.Ide.dEmi) + ".");
    if (s->nusaida != n.Ide.nNF) linha(" número " + core::formatInt(s->nusaida) + ", xml " + core::formatInt(n.Ide.nNF) + ".");
    // The operation name is cut to 60 characters before comparing, so a longer name matches an XML
    // that carries just its first 60.
    const std::string natureza = primeiros(cfop.Nome(s->cdcfop), 60);
    if (n.Ide.natOp != natureza) linha(" natureza operação " + natureza + ", xml " + n.Ide.natOp + ".");
    if (s->tpentsai == "E" && n.Ide.tpNF != nfe::TTipoNFe::tnEntrada) linha(" definido como entrada, xml saída.");
    if (s->tpentsai == "S" && n.Ide.tpNF != nfe::TTipoNFe::tnSaida) linha(" definido como saída, xml entrada.");
    // A document model that is not a number stays 0 and is then reported as different from any
    // non-zero model in the XML.
    std::int64_t modelo = 0;
    try {
      modelo = core::parseInt64(core::trimBlanks(s->nudocfiscalicms));
    } catch (const std::exception&) {
    }
    if (modelo != n.Ide.modelo)
      linha(" documento fiscal icms diferente " + s->nudocfiscalicms + ", xml " + core::formatInt(n.Ide.modelo) + ".");
    std::string nuserie;
    series.NuSerie(s->cdserie, nuserie);
    // Compared as text with the blanks around the stored number removed, so " 1 " matches an XML
    // series of 1.
    if (core::formatInt(n.Ide.serie) != core::trimBlanks(nuserie))
      linha(" número de série diferente " + nuserie + ", xml " + core::formatInt(n.Ide.serie) + ".");
    std::string chave = n.procNFe.chNFe;
    if (chave != s->nuchavenfe) linha(" número de chave nfe " + s->nuchavenfe + ", xml " + chave + ".");

    const nfe::TICMSTot& t = n.Total.ICMSTot;
    // Pairs each invoice amount with its XML total and the wording of the line. The loop below
    // compares them exactly, with no tolerance: 10.00 against 10.01 gives a line. A new total
    // needs just one more row here.
    const struct {
      core::Currency nota, xml;
      const char* texto;
    } totais[] = {
        {s->vlbaseicms, t.vBC, " valor base icms diferente "},
        {s->vlicms, t.vICMS, " valor icms diferente "},
        {s->vlbaseicmssubtrib, t.vBCST, " valor base icms ST diferente "},
        {s->vlicmssubtrib, t.vST, " valor icms st diferente "},
        {s->vlproduto, t.vProd, " valor produto diferente "},
        {s->vlfrete, t.vFrete, " valor frete diferente "},
        {s->vlseguro, t.vSeg, " valor seguro diferente "},
        {s->vldesconto, t.vDesc, " valor desconto diferente "},
        {s->vlii, t.vII, " valor imposto de importação diferente "},
        {s->vlipi, t.vIPI, " valor ipi diferente "},
        {s->vipidevol, t.vIPIDevol, " valor ipi devolução diferente "},
        {s->vlpis, t.vPIS, " valor pi diferente "},
        {s->vlcofins, t.vCOFINS, " valor cofins diferente "},
        {s->vloutdespesa, t.vOutro, " valor outro diferente "},
        {s->vltotal, t.vNF, " valor nota diferente "},
        {s->vltotaltributo, t.vTotTrib, " valor total tributação diferente "},
        {s->vfcpufdest, t.vFCPUFDest, " valor fundo combate a pobreza diferente "},
        {s->vicmsufdest, t.vICMSUFDest, " valor icms uf destino diferente "},
        {s->vicmsufremet, t.vICMSUFRemet, " valor icms uf remetente diferente "},
    };
    for (const auto& v : totais)
      if (v.nota != v.xml) linha(v.texto + moeda(v.nota) + ", xml " + moeda(v.xml) + ".");
  }
  return linhas;
}

void TControllerFaturamentoSaidaValidarXML::Executar(core::Date adti, core::Date adtf) {
  int notas = 0;
  const std::vector<std::string> linhas = Verificar(adti, adtf, &notas);
  if (notas == 0) return;
  core::Interaction& pessoa = session().interaction();
  if (linhas.empty()) {
    pessoa.inform("Validação concluída.");
    return;
  }
  std::string texto;
  for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
  pessoa.showText(texto, "Validação do XML");
}

}  // namespace orvane::einvoice
