// The consistency check of the stored NF-e XML against the invoices of a
// period, on documents the local authority authorised: its exact lines for an
// edited total, a missing or unreadable document and an NFC-e's date, nothing
// for a cancelled invoice or an NF-e's date, and what it shows.
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/xmlstore/controller/saida_validar_xml.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "tests/einvoice/issue/fixture.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoSaidaValidarXML;

class ValidarXml : public IssueFixture {
 protected:
  static void naData(std::int32_t cd, core::Date data) {
    exec("update saida set dtemissao = :d where cdempresa = 1 and cdsaida = :c", {{"d", data}, {"c", cd}});
  }
};

TEST_F(ValidarXml, TheLinesOfEachDifferenceAreExact) {
  const core::Date inicio = core::Date::fromCivil(2024, 3, 1), fim = core::Date::fromCivil(2024, 3, 31);
  // Moved into a period of their own; an NF-e's date is not compared.
  const std::int32_t igual = autorizada();
  const std::int32_t editada = autorizada();
  exec("update saida set vltotal = 90, vlpis = vlpis + 1.5 where cdempresa = 1 and cdsaida = :c", {{"c", editada}});
  const std::int32_t semXml = nota();
  exec("update saida set nustdocumento = '00' where cdempresa = 1 and cdsaida = :c", {{"c", semXml}});
  const std::int32_t cancelada = nota();
  exec("update saida set nustdocumento = '02' where cdempresa = 1 and cdsaida = :c", {{"c", cancelada}});
  const std::int32_t invalida = nota();
  exec("update saida set nustdocumento = '00' where cdempresa = 1 and cdsaida = :c", {{"c", invalida}});
  einvoice::TModelSaidaXML::AdicionarEnviado(invalida, 1, "<retConsSitNFe/>", false);
  // A text cut in the middle of the document is the same invalid XML, not a failed run.
  const std::int32_t cortada = nota();
  exec("update saida set nustdocumento = '00' where cdempresa = 1 and cdsaida = :c", {{"c", cortada}});
  einvoice::TModelSaidaXML::AdicionarEnviado(cortada, 1, "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe35", false);
  const std::int32_t nfce = IssueFixture::nfce(s->serverTimestamp());
  ASSERT_TRUE(einvoice::TControllerFaturamentoNFE::Enviar(nfce, true));
  for (const std::int32_t cd : {igual, editada, semXml, cancelada, invalida, cortada}) naData(cd, core::Date::fromCivil(2024, 3, 4));
  naData(nfce, core::Date::fromCivil(2024, 3, 5));

  auto prefixo = [](std::int32_t cd, const char* serie) { return "Nota " + coluna(cd, "nusaida") + " Série " + serie; };
  // The invoices' natures are not their CFOP's name: each document says so.
  const std::string cfop5102 = texto("select nmcfop from cfop where cdcfop = 5102");
  auto natureza = [&](std::int32_t cd, const char* serie, const char* natOp) {
    return prefixo(cd, serie) + " natureza operação " + cfop5102.substr(0, 60) + ", xml " + natOp + ".";
  };
  const std::string hoje = [&] {
    const core::CivilDateTime c = s->serverTimestamp().civil();
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
    return std::string(b);
  }();
  std::vector<std::string> esperadas = {
      natureza(igual, "NFE", "VENDA DE MERCADORIA"),
      natureza(editada, "NFE", "VENDA DE MERCADORIA"),
      prefixo(editada, "NFE") + " valor pi diferente 3,15, xml 1,65.",
      prefixo(editada, "NFE") + " valor nota diferente 90,00, xml 100,00.",
      prefixo(semXml, "NFE") + " sem xml.",
      prefixo(invalida, "NFE") + " xml inválido.",
      prefixo(cortada, "NFE") + " xml inválido.",
      prefixo(nfce, "NFCE") + " emissão 05/03/2024, xml " + hoje + ".",
      natureza(nfce, "NFCE", "VENDA"),
  };
  int notas = 0;
  EXPECT_EQ(TControllerFaturamentoSaidaValidarXML::Verificar(inicio, fim, &notas), esperadas);
  EXPECT_EQ(notas, 7);

  s->person.clear();
  TControllerFaturamentoSaidaValidarXML::Executar(inicio, fim);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_NE(s->person.shownTexts()[0].find(" valor nota diferente 90,00, xml 100,00."), std::string::npos);
  // A period without invoices shows nothing.
  TControllerFaturamentoSaidaValidarXML::Executar(core::Date::fromCivil(2001, 1, 1), core::Date::fromCivil(2001, 1, 2));
  EXPECT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_TRUE(s->person.messages().empty());
}

}  // namespace
}  // namespace orvane::einvoicetest
