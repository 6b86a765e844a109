// The correction letter of a CT-e against the local CT-e authority: the rows of
// the letter form go as one event, the letter and its items are recorded with
// the CT-e's sequence, at most 99 letters.
#include <fstream>
#include <iterator>

#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transporttest {
namespace {

using transport::TControllerFaturamentoCTe;
using transport::TCorrecaoCte;

class CartaCte : public EmissaoCteFixture {
 protected:
  void TearDown() override {
    TControllerFaturamentoCTe::dialogoCarta() = {};
    EmissaoCteFixture::TearDown();
  }
  // The letter form answered with these rows; how many times it opened.
  void formulario(std::vector<TCorrecaoCte> linhas) {
    TControllerFaturamentoCTe::dialogoCarta() = [this, linhas](std::int32_t, std::int32_t, const std::string& chave,
                                                               std::vector<TCorrecaoCte>& correcoes) {
      ++aberturas;
      chaveDoFormulario = chave;
      correcoes = linhas;
      return true;
    };
  }
  int aberturas = 0;
  std::string chaveDoFormulario;
};

TEST_F(CartaCte, TheRowsGoAsOneEventAndTheLetterIsRecordedWithItsItems) {
  const std::int32_t cd = cte(150);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  // Two rows of one field (items 1 and 2) and one with accents.
  const std::int32_t obs = static_cast<std::int32_t>(
      numero("select cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = 'xObs'"));
  const std::int32_t compl_ = static_cast<std::int32_t>(
      numero("select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'compl'"));
  const std::int32_t campo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = 'xCampo'"));
  const std::int32_t obsCont = static_cast<std::int32_t>(
      numero("select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'ObsCont'"));
  formulario({{obsCont, campo, 1, "Pedido"}, {obsCont, campo, 2, "Nota"}, {compl_, obs, 1, "Entrega às 14h em São Paulo"}});
  s->person.clear();
  EXPECT_TRUE(TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd));
  EXPECT_EQ(chaveDoFormulario, chave);
  EXPECT_TRUE(disse("Carta de Correção enviada com sucesso."));
  // The e-mail offer answered No.
  EXPECT_TRUE(disse("Enviar a Carta de Correção por e-mail?"));
  EXPECT_EQ(authority->eventsOf(chave), (std::vector<std::string>{"110110/1"}));
  std::string evento;
  for (const auto& r : authority->requests())
    if (r.root == "eventoCTe") evento = r.message;
  std::size_t n = 0;
  for (std::size_t p = evento.find("<infCorrecao>"); p != std::string::npos; p = evento.find("<infCorrecao>", p + 1)) ++n;
  EXPECT_EQ(n, 3u);
  EXPECT_NE(evento.find("<grupoAlterado>ObsCont</grupoAlterado><campoAlterado>xCampo</campoAlterado>"
                        "<valorAlterado>PEDIDO</valorAlterado><nroItemAlterado>01</nroItemAlterado>"),
            std::string::npos)
      << evento;
  EXPECT_NE(evento.find("<valorAlterado>NOTA</valorAlterado><nroItemAlterado>02</nroItemAlterado>"), std::string::npos);
  EXPECT_NE(evento.find("<valorAlterado>ENTREGA AS 14H EM SAO PAULO</valorAlterado>"), std::string::npos) << evento;

  EXPECT_EQ(coluna(cd, "nseqevento"), "1");
  EXPECT_EQ(numero("select count(*) from cartacorrecaocte where cdempresa = 1 and cdcte = :c and nseqevento = 1 and "
                   "nuprotocolo is not null and dsxml containing 'procEventoCTe'",
                   {{"c", cd}}),
            1);
  EXPECT_EQ(numero("select count(*) from itcartacorrecaocte i join cartacorrecaocte c on c.cdempresa = i.cdempresa "
                   "and c.cdcartacorrecaocte = i.cdcartacorrecaocte where c.cdcte = :c",
                   {{"c", cd}}),
            3);
  std::ifstream arquivo(pasta / "xml" / (chave + "-ProcEventoCTE.xml"), std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
  EXPECT_NE(xml.find("<retEventoCTe"), std::string::npos);
}

TEST_F(CartaCte, AtMost99LettersAndOnlyAnEventTheAuthorityRegisteredCounts) {
  const std::int32_t cd = cte(151);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::int32_t grupo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'compl'"));
  const std::int32_t campo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = 'xObs'"));
  formulario({{grupo, campo, 1, "Nova observacao"}});
  // A refusal of the event itself records nothing.
  authority->eventOutcomes({573});
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd));
  EXPECT_TRUE(disse("Carta de Correção não foi enviada devido ao erro:\r\r\nErro no envio da Carta de Correção nº 573"));
  EXPECT_EQ(numero("select count(*) from cartacorrecaocte where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 0);
  EXPECT_EQ(numero("select coalesce(nseqevento, 0) from cte where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 0);

  // Sequence 98: one more letter goes as 99.
  exec("update cte set nseqevento = 98 where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  EXPECT_TRUE(TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd));
  EXPECT_EQ(coluna(cd, "nseqevento"), "99");
  EXPECT_EQ(authority->eventsOf(chave), (std::vector<std::string>{"110110/99"}));
  // At 99 the next is refused before the form opens.
  const int antes = aberturas;
  try {
    TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Excedeu o número de carta de correção para este Ct-e.");
  }
  EXPECT_EQ(aberturas, antes);
}

TEST(CartaCteTexto, AValueLosesItsAccentsAndGoesUpperCase) {
  EXPECT_EQ(TControllerFaturamentoCTe::ValorCorrecao("Ação às três horas, açúcar"), "ACAO AS TRES HORAS, ACUCAR");
}

}  // namespace
}  // namespace orvane::transporttest
