// The correction letter of a CT-e against the local CT-e authority: the rows of
// the letter form go as one event, the letter and its items are recorded with
// the CT-e's sequence, at most 99 letters.
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/db/query.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/report/reading.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transporttest {
namespace {

using transport::TControllerFaturamentoCTe;
using transport::TCorrecaoCte;

// Letters run end to end here: a test issues a CT-e with Enviar, plants rows in the letter form
// through formulario, calls GerarCartaCorrecaoCTE and then compares what the authority registered,
// what the database and the xml folder hold and what the user was told. The form is a callback in
// dialogoCarta, state that outlives the test object, so it has to be planted before the call and
// emptied in TearDown. The printing test reuses the stored letter with altered CT-e XML.
class CartaCte : public EmissaoCteFixture {
 protected:
  // The planted callback captures this, so the hook is emptied before the fixture goes; a later
  // caller would otherwise run it on a destroyed object.
  void TearDown() override {
    TControllerFaturamentoCTe::dialogoCarta() = {};
    EmissaoCteFixture::TearDown();
  }
  // The letter form answered with these rows; how many times it opened.
  void formulario(std::vector<TCorrecaoCte> linhas) {
    // linhas is captured by value, so one call to formulario answers repeated openings with the
    // same rows. They replace whatever correcoes held, and the key is kept so a test can compare
    // it with the CT-e's.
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
  // The trailing underscore is needed: compl is an operator word in C++ (the same as ~) and can't
  // name a variable.
  const std::int32_t compl_ = static_cast<std::int32_t>(
      numero("select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'compl'"));
  const std::int32_t campo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = 'xCampo'"));
  const std::int32_t obsCont = static_cast<std::int32_t>(
      numero("select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'ObsCont'"));
  // Each row is group, field, item number, value. The two xCampo rows differ only in item and
  // value, so the event has to keep them apart by item number.
  formulario({{obsCont, campo, 1, "Pedido"}, {obsCont, campo, 2, "Nota"}, {compl_, obs, 1, "Entrega às 14h em São Paulo"}});
  s->person.clear();
  EXPECT_TRUE(TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd));
  EXPECT_EQ(chaveDoFormulario, chave);
  EXPECT_TRUE(disse("Carta de Correção enviada com sucesso."));
  // The e-mail offer answered No.
  EXPECT_TRUE(disse("Enviar a Carta de Correção por e-mail?"));
  EXPECT_EQ(authority->eventsOf(chave), (std::vector<std::string>{"110110/1"}));
  std::string evento;
  // Each match overwrites the last, so evento ends as the latest eventoCTe request. With none sent
  // it stays empty and the count below gives 0 instead of 3.
  for (const auto& r : authority->requests())
    if (r.root == "eventoCTe") evento = r.message;
  std::size_t n = 0;
  for (std::size_t p = evento.find("<infCorrecao>"); p != std::string::npos; p = evento.find("<infCorrecao>", p + 1)) ++n;
  EXPECT_EQ(n, 3u);
  // One unbroken string checks the order of the elements as well as their content. Item 1 is
  // written as 01, and Pedido arrives as PEDIDO. On failure the whole event is printed.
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
  // Items hang on their letter by company and letter code, so the CT-e is reached through the
  // join. Three are expected: the two xCampo rows are not merged.
  EXPECT_EQ(numero("select count(*) from itcartacorrecaocte i join cartacorrecaocte c on c.cdempresa = i.cdempresa "
                   "and c.cdcartacorrecaocte = i.cdcartacorrecaocte where c.cdcte = :c",
                   {{"c", cd}}),
            3);
  std::ifstream arquivo(pasta / "xml" / (chave + "-ProcEventoCTE.xml"), std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
  EXPECT_NE(xml.find("<retEventoCTe"), std::string::npos);
}

// The steps share one CT-e and run in order: a value too long, an event refused, an answer about
// another event, then letter 99 and the refusal after it. Each failure must leave the sequence and
// the letter table as they were, or the later counts would be wrong.
TEST_F(CartaCte, AtMost99LettersAndOnlyAnEventTheAuthorityRegisteredCounts) {
  const std::int32_t cd = cte(151);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::int32_t grupo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'compl'"));
  const std::int32_t campo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = 'xObs'"));
  // A value past the event's 500 characters is refused by its field before anything is signed.
  formulario({{grupo, campo, 1, std::string(501, 'x')}});
  try {
    TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd);
    ADD_FAILURE() << "a 501-character correction was sent";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "A correção do campo xObs tem 501 caracteres; a SEFAZ aceita no máximo 500.");
  }
  EXPECT_TRUE(authority->eventsOf(chave).empty());
  formulario({{grupo, campo, 1, "Nova observacao"}});
  // A refusal of the event itself records nothing.
  authority->eventOutcomes({573});
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd));
  EXPECT_TRUE(disse("Carta de Correção não foi enviada devido ao erro:\r\r\nErro no envio da Carta de Correção nº 573"));
  EXPECT_EQ(numero("select count(*) from cartacorrecaocte where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 0);
  EXPECT_EQ(numero("select coalesce(nseqevento, 0) from cte where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 0);

  // An answer registering another event of the key confirms nothing: the query decides,
  // and as the authority holds no letter, nothing is recorded and no success is told.
  authority->fault("eventoCTe", testkit::Fault::OtherEvent);
  // Needed here above all: the refusal just tested left a message with the same opening, which
  // would satisfy the check below even if this call said nothing.
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd));
  EXPECT_FALSE(disse("Carta de Correção enviada com sucesso."));
  EXPECT_TRUE(disse("Carta de Correção não foi enviada devido ao erro:")) << s->person.messages().back().text;
  EXPECT_EQ(numero("select count(*) from cartacorrecaocte where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 0);
  authority->fault("eventoCTe", testkit::Fault::None);

  // Sequence 98: one more letter goes as 99.
  exec("update cte set nseqevento = 98 where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  // The form still holds the row planted before the 573 refusal, and sequence 98 + 1 gives 99.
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
  // The limit is tested before the form opens, so nobody fills in a letter that can't be sent.
  EXPECT_EQ(aberturas, antes);
}

// The letter prints with its CT-e (the PDF too: the CT-e's issuer on it), and the
// letter of a CT-e without an authorisation protocol carries the test mark, even
// where CT-e and letter say production; without its form file nothing prints.
TEST_F(CartaCte, TheLetterPrintsWithItsCteAndWithoutAProtocolAsHomologation) {
  const std::int32_t cd = cte(152);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::int32_t grupo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'compl'"));
  const std::int32_t campo = static_cast<std::int32_t>(
      numero("select cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = 'xObs'"));
  formulario({{grupo, campo, 1, "Nova observacao"}});
  s->person.clear();
  ASSERT_TRUE(TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd));
  platform::db::Query q(s->confire());
  q.setSql("select dsxml from cartacorrecaocte where cdempresa = 1 and cdcte = :c");
  q.setParam("c", cd);
  q.open();
  // Works on a copy. 16 is the length of the tpAmb element with its two tags (7 + 1 + 8), and
  // since the replacement no longer matches, the search from the start ends once no 2 is left.
  auto producao = [](std::string x) {
    for (std::size_t p; (p = x.find("<tpAmb>2</tpAmb>")) != std::string::npos;) x.replace(p, 16, "<tpAmb>1</tpAmb>");
    return x;
  };
  const std::string carta = producao(q.field("dsxml").asString());
  const std::string autorizado = producao(coluna(cd, "dsxml"));
  const std::size_t ini = autorizado.find("<protCTe"), fim = autorizado.find("</protCTe>");
  ASSERT_TRUE(ini != std::string::npos && fim != std::string::npos);
  // fim points at the closing tag of protCTe, which is 10 characters long, so both tags and
  // everything between them go.
  const std::string semProtocolo = autorizado.substr(0, ini) + autorizado.substr(fim + 10);
  // Takes the first xNome in the document, 7 being the length of its opening tag; the text up to
  // the closing tag is the issuer's name looked for in the PDF.
  const std::size_t n = autorizado.find("<xNome>") + 7;
  const std::string emitente = autorizado.substr(n, autorizado.find("</xNome>") - n);
  const char* marca = "EVENTO EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
  // Both variants were switched to tpAmb 1, so the mark can come only from the missing protocol.
  // xml is a reference; the strings it names live to the end of the test.
  const struct {
    const char* nome;
    const std::string& xml;
    bool marcada;
  } casos[] = {{"authorised", autorizado, false}, {"no protocol", semProtocolo, true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    exec("update cte set dsxml = :x where cdempresa = 1 and cdcte = :c", {{"x", k.xml}, {"c", cd}});
    previas.textos.clear();
    TControllerFaturamentoCTe::ImprimirCartaCorrecao(cd, carta);
    ASSERT_EQ(previas.textos.size(), 1u);
    EXPECT_EQ(previas.textos[0].find(marca) != std::string::npos, k.marcada) << previas.textos[0];
    const std::filesystem::path destino = testdfe::scratchFolder("carta-cte-pdf");
    s->person.answerPath(destino);
    TControllerFaturamentoCTe::ExportarCartaCorrecaoPDF(cd, carta);
    std::string texto;
    for (const auto& f : std::filesystem::directory_iterator(destino))
      if (f.path().extension() == ".pdf") texto += testreport::pdfText(f.path());
    EXPECT_NE(texto.find(emitente), std::string::npos) << emitente << "\n" << texto;
    EXPECT_EQ(texto.find(marca) != std::string::npos, k.marcada) << texto;
    std::filesystem::remove_all(destino);
  }

  // A stored letter that is not a CT-e event (cut short, empty, another
  // document) is refused naming the CT-e, and nothing is printed or written.
  const std::string nucte = coluna(cd, "nucte");
  // Half a letter is broken XML, the empty string is no XML, and the CT-e itself is well-formed
  // but of another kind, so a check for well-formedness alone would not pass here.
  for (const std::string& ruim : {carta.substr(0, carta.size() / 2), std::string(), autorizado}) {
    previas.textos.clear();
    for (bool pdf : {false, true}) {
      const std::filesystem::path destino = testdfe::scratchFolder("carta-cte-ruim");
      s->person.answerPath(destino);
      try {
        if (pdf) TControllerFaturamentoCTe::ExportarCartaCorrecaoPDF(cd, ruim);
        else TControllerFaturamentoCTe::ImprimirCartaCorrecao(cd, ruim);
        ADD_FAILURE() << ruim.size();
      } catch (const core::ValidationError& e) {
        EXPECT_EQ(std::string(e.what()), "A carta de correção gravada do CTE " + nucte +
                                             " não é um XML de evento válido.\rA carta não pode ser impressa.");
      }
      EXPECT_TRUE(std::filesystem::is_empty(destino));
      std::filesystem::remove_all(destino);
    }
    EXPECT_TRUE(previas.textos.empty());
  }

  // A form file missing beside the program stops the print, naming it; the
  // document's form stored in the database (report 510) stands in for its file.
  const auto recusa = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const auto falta = [](const char* arquivo) {
    return std::string("Arquivo ") + arquivo +
           " não está disponível no diretório do executável.\rRestaure o arquivo para realizar a impressão.";
  };
  const std::filesystem::path eventos = printforms::ModeloDACTEEventos(), documento = printforms::ModeloDACTE();
  const struct {
    std::filesystem::path arquivo;
    std::function<void()> imprimir;
    std::string esperado;
  } faltas[] = {
      {eventos, [&] { TControllerFaturamentoCTe::ImprimirCartaCorrecao(cd, carta); }, falta("DACTE_EVENTOS.fr3")},
      {eventos, [&] { TControllerFaturamentoCTe::ExportarCartaCorrecaoPDF(cd, carta); }, falta("DACTE_EVENTOS.fr3")},
      {documento, [&] { TControllerFaturamentoCTe::ImprimirCte(cd); }, falta("DACTE.fr3")},
  };
  for (const auto& f : faltas) {
    SCOPED_TRACE(f.esperado);
    // Read while the file is still in place: the contents go into the database further down, after
    // the rename.
    std::ifstream in(f.arquivo, std::ios::binary);
    const std::string forma((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::rename(f.arquivo, f.arquivo.string() + ".fora");
    // Its destructor runs when each pass of the loop ends, also on an exception, so other prints
    // find the form again. The error_code overload keeps rename from throwing out of a destructor.
    struct Devolver {  // the file back, whatever fails below
      const std::filesystem::path& a;
      ~Devolver() {
        std::error_code ec;
        std::filesystem::rename(a.string() + ".fora", a, ec);
      }
    } devolver{f.arquivo};
    previas.textos.clear();
    EXPECT_EQ(recusa(f.imprimir), f.esperado);
    EXPECT_TRUE(previas.textos.empty());
    if (f.arquivo == documento) {
      exec("update or insert into report (cdreport, nmreport, dsscript) values (510, 'DACTE', :s) matching (cdreport)",
           {{"s", forma}});
      EXPECT_EQ(recusa(f.imprimir), "");
      EXPECT_EQ(previas.textos.size(), 1u);
      exec("delete from report where cdreport = 510");
    }
  }
}

// No fixture is needed, since the conversion is a static method on text. Spaces and the comma pass
// unchanged; ç becomes C just as ã becomes A.
TEST(CartaCteTexto, AValueLosesItsAccentsAndGoesUpperCase) {
  EXPECT_EQ(TControllerFaturamentoCTe::ValorCorrecao("Ação às três horas, açúcar"), "ACAO AS TRES HORAS, ACUCAR");
}

}  // namespace
}  // namespace orvane::transporttest
