// The CT-e issuing road against the local CT-e authority: what a send stores,
// what each refusal or failure leaves on the CT-e, and how a send whose outcome
// is not known is resolved without issuing the document twice.
#include <fstream>
#include <tuple>

#include "core/errors.h"
#include "dfe/cte/component.h"
#include "dfe/cte/conhecimento.h"
#include "dfe/cte/model/cte.h"
#include "platform/dfe/schema.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/dfe/checks.h"
#include "platform/os/settings.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/platform/report/reading.h"
#include "tests/support/smtp_server.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/cte_gerar.h"
#include "transport/cte/controller/faturamento_cte.h"

namespace orvane::transporttest {
namespace {

using transport::TControllerFaturamentoCTe;
namespace c = ::orvane::dfe::cte;
namespace d = ::orvane::dfe;

std::string emissaoErro(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

using EmissaoCte = EmissaoCteFixture;

TEST_F(EmissaoCte, SendStoresTheAuthorisedCteProcWithKeyAndProtocol) {
  const std::int32_t cd = cte(101);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd)) << (s->person.messages().empty() ? "" : s->person.messages().back().text);
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().front().text, "Está no ambiente de homologação.");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  const std::string chave = coluna(cd, "nuchavenfe");
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(coluna(cd, "nuprotocolo"), authority->protocolOf(chave));
  EXPECT_EQ(authority->authorisations(chave), 1);
  // The key carries the numeric code drawn for the CT-e and stored with it.
  EXPECT_EQ(std::stoi(chave.substr(35, 8)), numero("select cct from cte where cdempresa = 1 and cdcte = :c", {{"c", cd}}));

  const std::string xml = coluna(cd, "dsxml");
  EXPECT_NE(xml.find("<cteProc"), std::string::npos);
  EXPECT_EQ(xml.find("CDATA"), std::string::npos);
  auto check = platform::dfe::XmlSchema::load(std::filesystem::path(ORVANE_TEST_SOURCE_DIR) / "dfe/cte/schemas" /
                                              "PL_CTe_400_RTC_NT2026.002" / "procCTe_v4.00.xsd")
                   ->validate(xml);
  EXPECT_TRUE(check.valid) << check.message;
  const std::filesystem::path arquivo = testdfe::scratchFolder("cte-emissao-xmlsec") / (chave + "-cte.xml");
  std::ofstream(arquivo, std::ios::binary) << xml;
  std::string saida;
  EXPECT_TRUE(testdfe::xmlsecCommandVerifies(arquivo, "infCte", &saida)) << saida;
  // Then the DACTE is shown, with the key and the protocol.
  ASSERT_EQ(previas.textos.size(), 1u) << "the authorised CT-e previewed";
  EXPECT_NE(previas.textos[0].find("DACTE"), std::string::npos) << previas.textos[0];
  EXPECT_NE(previas.textos[0].find(coluna(cd, "nuprotocolo")), std::string::npos) << previas.textos[0];
  // Its QR code reads as the stored document's address, its bar code as the key.
  const std::size_t qi = xml.find("<qrCodCTe>") + 10;
  std::string qr = xml.substr(qi, xml.find("</qrCodCTe>") - qi);
  for (std::size_t p; (p = qr.find("&amp;")) != std::string::npos;) qr.replace(p, 5, "&");
  const std::filesystem::path png = previas.arquivo.parent_path() / "dacte-pagina";
  testreport::run("pdftoppm -r 300 -f 1 -l 1 -singlefile -png '" + previas.arquivo.string() + "' '" + png.string() + "'");
  const std::string lido = testreport::run("zbarimg -q '" + png.string() + ".png' 2>/dev/null");
  EXPECT_NE(lido.find("QR-Code:" + qr), std::string::npos) << lido << "\n" << qr;
  EXPECT_NE(lido.find("CODE-128:" + chave), std::string::npos) << lido;

  // Sent once: a second send is refused before anything goes out.
  s->person.clear();
  const int antes = pedidos("CTe");
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::Enviar(cd); }), "Conhecimento já foi enviad0.");
  EXPECT_EQ(pedidos("CTe"), antes);
}

// The printed CT-e takes the company's logo and the margins of its CT-e settings,
// and the installation's own form stored as report 510 over the shipped one.
TEST_F(EmissaoCte, TheDacteTakesTheCompanysLogoMarginsAndStoredForm) {
  const std::int32_t cd = cte(190);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  ASSERT_EQ(previas.textos.size(), 1u);
  auto imagens = [&] {
    const std::string l = testreport::run("pdfimages -list '" + previas.arquivo.string() + "' 2>/dev/null");
    return std::count(l.begin(), l.end(), '\n') - 2;  // two header lines
  };
  // Where a word first starts on the page, in points from the left.
  auto xDe = [&](const std::string& palavra) {
    const std::string b = testreport::run("pdftotext -bbox '" + previas.arquivo.string() + "' - 2>/dev/null");
    const std::size_t w = b.find(">" + palavra + "</word>");
    if (w == std::string::npos) return -1.0;
    const std::size_t x = b.rfind("xMin=\"", w) + 6;
    return std::stod(b.substr(x, b.find('"', x) - x));
  };
  const auto semLogo = imagens();
  const double antes = xDe("MODELO");  // the label of the model's box, at the form's left
  ASSERT_GT(antes, 0);

  const std::filesystem::path logo = pasta / "logo-empresa.png";
  testreport::run("convert -size 60x40 xc:'#1f6fb2' '" + logo.string() + "'");
  ASSERT_TRUE(std::filesystem::exists(logo));
  exec("update empresadanfe set dspathlogomarca = :l where cdempresa = 1", {{"l", logo.string()}});
  if (numero("select count(*) from empresadanfe where cdempresa = 1") == 0)
    exec("insert into empresadanfe (cdempresa, dspathlogomarca) values (1, :l)", {{"l", logo.string()}});
  exec("update empresacte set qtmargemesquerda = 26 where cdempresa = 1");
  std::ifstream in(printforms::ModeloDACTE(), std::ios::binary);
  std::string forma((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string titulo = "value=\"DACTE\"";
  ASSERT_NE(forma.find(titulo), std::string::npos);
  forma.replace(forma.find(titulo), titulo.size(), "value=\"DACTE PRÓPRIO\"");
  exec("update or insert into report (cdreport, nmreport, dsscript) values (510, 'DACTE', :s) matching (cdreport)",
       {{"s", forma}});

  TControllerFaturamentoCTe::ImprimirCte(cd);
  ASSERT_EQ(previas.textos.size(), 2u);
  EXPECT_NE(previas.textos[1].find("DACTE PRÓPRIO"), std::string::npos) << previas.textos[1];
  EXPECT_NE(previas.textos[1].find(coluna(cd, "nuprotocolo")), std::string::npos);
  EXPECT_EQ(imagens(), semLogo + 1) << "the company's logo";
  // The left margin of 26 mm instead of the form's 6 mm moves the page's content
  // 20 mm (56.7 points) to the right.
  EXPECT_NEAR(xDe("MODELO") - antes, 56.7, 1.5);

  exec("delete from report where cdreport = 510");
  exec("update empresacte set qtmargemesquerda = 0 where cdempresa = 1");
  exec("update empresadanfe set dspathlogomarca = null where cdempresa = 1");
}

TEST_F(EmissaoCte, TheSameCteKeepsItsKeyAcrossGenerations) {
  const std::int32_t cd = cte(102);
  auto chave = [](const std::string& xml) { return xml.substr(xml.find("Id=\"CTe") + 7, 44); };
  const std::string primeira = chave(TControllerFaturamentoCTe::ExibirXML(cd));
  const std::string segunda = chave(TControllerFaturamentoCTe::ExibirXML(cd));
  EXPECT_EQ(primeira, segunda);
  // Another CT-e of the same company gets another code.
  const std::int32_t outro = cte(103);
  EXPECT_NE(chave(TControllerFaturamentoCTe::ExibirXML(outro)).substr(35, 8), primeira.substr(35, 8));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
}

TEST_F(EmissaoCte, ARefusalOfTheDocumentTakesItBackTo98WithTheReason) {
  // The authority holds the CT-e's number under another key (the CT-e taken back
  // by hand and given another code): the resend is refused (539).
  const std::int32_t cd = cte(104, 500);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string autorizada = coluna(cd, "nuchavenfe");
  exec("update cte set nustdocumento = '98', nuchavenfe = null, nuprotocolo = null, dsxml = null, cct = cct + 1 "
       "where cdempresa = 1 and cdcte = :c",
       {{"c", cd}});
  s->person.clear();
  const std::string erro = emissaoErro([&] { TControllerFaturamentoCTe::Enviar(cd); });
  EXPECT_EQ(erro.rfind("Código de retorno: 539\rMotivo: Rejeição: Duplicidade de CT-e, com diferença na Chave de Acesso", 0),
            0u)
      << erro;
  EXPECT_NE(erro.find(autorizada), std::string::npos) << erro;
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  for (const char* c : {"nuchavenfe", "nuprotocolo", "dsxml"}) EXPECT_EQ(coluna(cd, c), "") << c;
}

TEST_F(EmissaoCte, AHangAfterTheAuthorisationIsResolvedByTheNextSendWithoutIssuingTwice) {
  const std::int32_t cd = cte(106);
  authority->fault("CTe", testkit::Fault::Hang);
  EXPECT_FALSE(TControllerFaturamentoCTe::Enviar(cd));
  EXPECT_TRUE(disse("situação 99"));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), "");
  const std::string assinado = coluna(cd, "dsxml");
  ASSERT_NE(assinado.find("<Signature"), std::string::npos);
  const std::string chave = assinado.substr(assinado.find("Id=\"CTe") + 7, 44);
  EXPECT_EQ(authority->authorisations(chave), 1);

  // The resend asks for the key first and records what the authority holds.
  s->person.clear();
  EXPECT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  EXPECT_EQ(pedidos("CTe"), 1);
  EXPECT_EQ(pedidos("consSitCTe"), 1);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(coluna(cd, "nuprotocolo"), authority->protocolOf(chave));
  EXPECT_NE(coluna(cd, "dsxml").find("<protCTe"), std::string::npos);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

// Whatever comes back in place of the authority's answer to a send it
// processed, the CT-e is never taken as refused and sent back to "98", nor
// taken as authorised without the authority's word: it is recorded from a
// consult at once, or left in "99" for the next send, which records it;
// either way it is issued once.
TEST_F(EmissaoCte, EveryDamagedAnswerToAProcessedSendIsSettledWithoutIssuingTwice) {
  const struct {
    const char* nome;
    testkit::Fault falha;
  } casos[] = {{"connection closed", testkit::Fault::Drop},          {"HTTP 500", testkit::Fault::ServerError},
               {"HTML of a gateway", testkit::Fault::BadGateway},     {"gateway time-out", testkit::Fault::GatewayTimeout},
               {"no XML", testkit::Fault::Garbage},                   {"entity expansion", testkit::Fault::Entities},
               {"external document type", testkit::Fault::ExternalDtd}, {"17 MiB", testkit::Fault::Oversized}};
  std::int32_t cd = 360;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cte(++cd);
    authority->fault("CTe", c.falha);
    s->person.clear();
    const bool registrado = TControllerFaturamentoCTe::Enviar(cd);
    authority->fault("CTe", testkit::Fault::None);
    const std::string assinado = coluna(cd, "dsxml");
    const std::size_t id = assinado.find("Id=\"CTe");
    ASSERT_NE(id, std::string::npos);
    const std::string chave = assinado.substr(id + 7, 44);
    if (!registrado) {
      EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
      EXPECT_EQ(coluna(cd, "nuchavenfe"), "");
      s->person.clear();
      EXPECT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
    }
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
    EXPECT_EQ(coluna(cd, "nuprotocolo"), authority->protocolOf(chave));
    EXPECT_EQ(authority->authorisations(chave), 1);
  }
}

TEST_F(EmissaoCte, APendingSendTheAuthorityDoesNotKnowGoesAgainAsTheSameDocument) {
  const std::int32_t cd = cte(107);
  // The document reached nobody: the connection dropped before the authority
  // processed it.
  authority->fault("CTe", testkit::Fault::Empty);
  EXPECT_FALSE(TControllerFaturamentoCTe::Enviar(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  const std::string assinado = coluna(cd, "dsxml");
  const std::string chave = assinado.substr(assinado.find("Id=\"CTe") + 7, 44);
  s->person.clear();
  EXPECT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

TEST_F(EmissaoCte, ADuplicateAtTheAuthorityAsksForTheKeyAndConsultarRecordsIt) {
  const std::int32_t cd = cte(108);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  // The answer was lost and the CT-e taken back to "98" by hand.
  exec("update cte set nustdocumento = '98', nuchavenfe = null, nuprotocolo = null, dsxml = null where cdempresa = 1 "
       "and cdcte = :c",
       {{"c", cd}});
  s->person.clear();
  // 204: the box offers the key; cancelling it leaves "99".
  EXPECT_FALSE(TControllerFaturamentoCTe::Enviar(cd));
  ASSERT_FALSE(s->person.prompts().empty());
  EXPECT_EQ(s->person.prompts().back(), "Chave: " + chave);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");

  // "Consultar" with the key offered records the authorisation.
  s->person.clear();
  s->person.answerText("");
  EXPECT_TRUE(TControllerFaturamentoCTe::Consultar(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(coluna(cd, "nuprotocolo"), authority->protocolOf(chave));
  EXPECT_EQ(authority->authorisations(chave), 1);

  // Consulting it again only shows the answer.
  s->person.clear();
  s->person.answerText("");
  EXPECT_FALSE(TControllerFaturamentoCTe::Consultar(cd));
  ASSERT_FALSE(s->person.shownTexts().empty());
  EXPECT_NE(s->person.shownTexts().back().find("<retConsSitCTe"), std::string::npos);
}

TEST_F(EmissaoCte, AnAuthorisationThatCannotBeStoredIsShownAndConsultarRecoversIt) {
  const std::int32_t cd = cte(109);
  exec("create exception ex_cte_emissao_teste 'gravação recusada'");
  exec("create trigger cte_emissao_teste for cte active before update position 99 as begin "
       "if (new.nustdocumento = '00' and old.nustdocumento = '99') then exception ex_cte_emissao_teste; end");
  EXPECT_FALSE(TControllerFaturamentoCTe::Enviar(cd));
  exec("drop trigger cte_emissao_teste");
  exec("drop exception ex_cte_emissao_teste");
  EXPECT_TRUE(disse("A autorização não foi gravada"));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  const std::string assinado = coluna(cd, "dsxml");
  const std::string chave = assinado.substr(assinado.find("Id=\"CTe") + 7, 44);
  EXPECT_EQ(authority->authorisations(chave), 1);

  s->person.clear();
  s->person.answerText("");
  EXPECT_TRUE(TControllerFaturamentoCTe::Consultar(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

TEST_F(EmissaoCte, StatusServicoShowsTheAuthoritysReason) {
  TControllerFaturamentoCTe::StatusServico();
  ASSERT_GE(s->person.messages().size(), 2u);
  EXPECT_EQ(s->person.messages().front().text, "Está no ambiente de homologação.");
  EXPECT_EQ(s->person.messages().back().text, "Serviço em Operação");
}

// ---------------------------------------------------------------- the filling

TEST_F(EmissaoCte, TheDocumentIsFilledFromTheRecordAndItsSettings) {
  const std::int32_t cd = cte(200);
  exec("update cte set nurntrc = '00123', vlpedagio = 30, vlseguro = 0, vloutro = -5, dsobservacao = :o where "
       "cdempresa = 1 and cdcte = :c",
       {{"o", std::string("Primeira linha\r\nSegunda linha\n123\r456\r")}, {"c", cd}});
  exec("delete from empresacteautxml where cdempresa = 1");
  exec("insert into empresacteautxml (cdempresa, cdempresacteautxml, nucnpj) values (1, 1, '12.345.678/0001-95')");
  exec("insert into empresacteautxml (cdempresa, cdempresacteautxml, nucnpj) values (1, 2, '11.444.777/0001-61')");
  // The sender takes its observation on one line.
  exec("update or insert into clientecte (cdempresa, cdcliente, botraco) values (1, 1, 'S') matching (cdempresa, "
       "cdcliente)");
  const std::string xml = TControllerFaturamentoCTe::ExibirXML(cd);
  exec("delete from clientecte where cdempresa = 1 and cdcliente = 1");
  exec("delete from empresacteautxml where cdempresa = 1");
  struct Caso {
    const char* trecho;
  } casos[] = {
      {"<RNTRC>00000123</RNTRC>"},
      // Lines end at CR LF, LF or a lone CR (the form's added note numbers).
      {"<xObs>Primeira linha - Segunda linha - 123 - 456</xObs>"},
      {"<Comp><xNome>FRETE</xNome><vComp>1500.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>30.00</vComp></Comp>"},
      // The company's own CNPJ is skipped; the public authority's always goes last.
      {"<autXML><CNPJ>11444777000161</CNPJ></autXML><autXML><CNPJ>04898488000177</CNPJ></autXML>"},
      {"<ICMS00><CST>00</CST><vBC>1500.00</vBC><pICMS>12.00</pICMS><vICMS>180.00</vICMS></ICMS00>"},
      // The CFOP's name cut to 60 characters.
      {"<natOp>Prestação de serviço de transporte a estabelecimento comerci</natOp>"},
      {"<CRT>3</CRT>"},
  };
  for (const Caso& c : casos) EXPECT_NE(xml.find(c.trecho), std::string::npos) << c.trecho << "\n" << xml;
  EXPECT_EQ(xml.find("<xNome>SEGURO</xNome>"), std::string::npos);
  EXPECT_EQ(xml.find("<xNome>OUTRO</xNome>"), std::string::npos);
  EXPECT_EQ(xml.find("12345678000195</CNPJ></autXML>"), std::string::npos);

  // Refusals of the filling, each with its message; the record keeps "98".
  struct Recusa {
    const char* sql;
    const char* mensagem;
  } recusas[] = {
      {"update cte set nurntrc = '123456789' where cdempresa = 1 and cdcte = :c",
       "O número RNTRC está maior do 8 caracteres."},
      {"update cte set indglobalizado = 'S', obsglobalizado = 'curta' where cdempresa = 1 and cdcte = :c",
       "Observação Globalizado deve ter no mínimo 14 caracteres."},
      {"update cte set dsobservacao = 'Entrega \xE2\x80\x93 urgente' where cdempresa = 1 and cdcte = :c",
       "Caracter (–) inválido na observação."},
  };
  for (const Recusa& r : recusas) {
    exec("update cte set nurntrc = '12345678', indglobalizado = 'N', obsglobalizado = null, dsobservacao = null "
         "where cdempresa = 1 and cdcte = :c",
         {{"c", cd}});
    exec(r.sql, {{"c", cd}});
    EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::ExibirXML(cd); }), r.mensagem);
  }
  exec("update cliente set nufone1 = '1122223333' where cdempresa = 1 and cdcliente = 1");
  exec("update cte set nurntrc = '12345678', indglobalizado = 'N', dsobservacao = null where cdempresa = 1 and cdcte = :c",
       {{"c", cd}});
  // A telephone stored without its mask has its ten digits: it passes.
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::ExibirXML(cd); }), "");
  exec("update cliente set nufone1 = '2222-3333' where cdempresa = 1 and cdcliente = 1");
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::ExibirXML(cd); }),
            "Número do telefone do Remetente preenchido incorretamente.");
  exec("update cliente set nufone1 = '(11) 2222-3333' where cdempresa = 1 and cdcliente = 1");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
}

// The contributor's notes of the first freight row: its vehicles' axles
// (not the CT-e's total over every row), the subcontracted owner with driver,
// plate and freight, and the plate of its last trailer.
TEST_F(EmissaoCte, TheFirstFreightRowGivesTheAxlesTheSubcontractedOwnerAndTheLastTrailer) {
  const std::int32_t cd = cte(210);
  exec("update cte set qteixos = 9 where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  for (auto [t, nome, pessoa, doc] : {std::tuple{71, "JOAO MOTORISTA", "F", "123.456.789-09"},
                                      std::tuple{72, "FROTA NORTE", "J", "11.444.777/0001-61"}})
    exec(std::string("update or insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, "
                     "tppessoa, ") +
             (std::string(pessoa) == "F" ? "nucpf" : "nucnpj") +
             ", nudependentes) values (1, :t, :n, :n, :p, :d, 0) matching (cdempresa, cdtransportadora)",
         {{"t", t}, {"n", nome}, {"p", pessoa}, {"d", doc}});
  exec("update transportadora set nuinscest = '123456789' where cdempresa = 1 and cdtransportadora = 72");
  for (auto [v, placa, eixos] : {std::tuple{801, "ABC1D23", 3}, std::tuple{802, "CAR0001", 2},
                                 std::tuple{803, "CAR0002", 0}, std::tuple{804, "OUT9Z99", 4}})
    exec("update or insert into veiculo (cdempresa, cdveiculo, nuplaca, nueixos) values (1, :v, :p, :e) matching "
         "(cdempresa, cdveiculo)",
         {{"v", v}, {"p", placa}, {"e", eixos}});
  exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdproprietario, cdveiculo, "
       "cdveiculocarreta, cdveiculocarreta2, nuplaca, vlfrete) values (1, :c, 71, 72, 801, 802, 803, 'ABC1D23', "
       "1234.5)",
       {{"c", cd}});
  exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdproprietario, cdveiculo, vlfrete) "
       "values (1, :c, 72, 72, 804, 100)",
       {{"c", cd}});
  exec("update empresa set boctemensagemcontratada = 'S', boctemensagemveiculo = 'S' where cdempresa = 1");
  empresa->CarregarEmpresa(1);
  const std::string xml = TControllerFaturamentoCTe::ExibirXML(cd);
  exec("update empresa set boctemensagemcontratada = 'N', boctemensagemveiculo = 'N' where cdempresa = 1");
  empresa->CarregarEmpresa(1);
  for (const char* trecho :
       {"<ObsCont xCampo=\"Quantidade_Eixos\"><xTexto>5</xTexto></ObsCont>",
        "<ObsCont xCampo=\"SubContratada\"><xTexto>CNPJ: 11.444.777/0001-61 Inscrição Estadual: 123456789 Motorista "
        "JOAO MOTORISTA / Placa ABC1D23 com frete 1.234,50</xTexto></ObsCont>",
        "<ObsCont xCampo=\"PLACAFINAL\"><xTexto>CAR0002</xTexto></ObsCont>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
}

// Each vehicle of the freight rows goes with its kinds coded as the layout
// codes them: a wheel or owner code outside the table is "other" (never a
// refused document), the vehicle kind only for a vehicle with a type.
TEST_F(EmissaoCte, TheVehiclesKindsAreTheLayoutsCodesAndAnUnknownCodeIsOther) {
  const std::int32_t cd = cte(220);
  exec("update or insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, "
       "nucnpj, nudependentes) values (1, 75, 'FROTA SUL', 'FROTA SUL', 'J', '11.444.777/0001-61', 0) matching "
       "(cdempresa, cdtransportadora)");
  struct Caso {
    int veiculo;
    const char* rodado;
    int proprietario;
    int tipo;  // 0: no vehicle type
    const char* kind;
    c::TpcteTipoVeiculo tpVeic;
    d::TTipoRodado tpRod;
    d::TtpProp tpProp;
  } casos[] = {
      {821, "07", 3, 1, "", c::TpcteTipoVeiculo::tvReboque, d::TTipoRodado::trOutros, d::TtpProp::tpOutros},
      {822, "03", 1, 1, "0", c::TpcteTipoVeiculo::tvTracao, d::TTipoRodado::trCavaloMecanico,
       d::TtpProp::tpTACIndependente},
      {823, "00", 0, 0, "1", c::TpcteTipoVeiculo::tvTracao, d::TTipoRodado::trNaoAplicavel,
       d::TtpProp::tpTACAgregado},
  };
  for (const Caso& k : casos)
    exec("update or insert into veiculo (cdempresa, cdveiculo, nuplaca, cdtransportadora, cdctetprodado, "
         "cdctetpproprietario, cdtpveiculo, cdctetpveiculo) values (1, :v, :p, 75, :r, :o, :t, :k) matching "
         "(cdempresa, cdveiculo)",
         {{"v", k.veiculo}, {"p", "VEI" + std::to_string(k.veiculo)}, {"r", std::string(k.rodado)},
          {"o", k.proprietario}, {"t", k.tipo == 0 ? core::Value() : core::Value(k.tipo)},
          {"k", std::string(k.kind)}});
  exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdproprietario, cdveiculo, "
       "cdveiculocarreta, cdveiculocarreta2, vlfrete) values (1, :c, 75, 75, 821, 822, 823, 10)",
       {{"c", cd}});
  c::TZAZiCTe componente;
  ASSERT_TRUE(transport::TCTEGerar::Gerar(componente, cd));
  const auto& veic = componente.Conhecimentos.Items(0).CTe().infCTeNorm.rodo.veic;
  ASSERT_EQ(veic.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(casos[i].veiculo);
    EXPECT_EQ(veic[i].tpVeic, casos[i].tpVeic);
    EXPECT_EQ(veic[i].tpRod, casos[i].tpRod);
    EXPECT_EQ(veic[i].tpProp, c::TpcteTipoPropriedade::tpTerceiro);
    EXPECT_EQ(veic[i].Prop.tpProp, casos[i].tpProp);
  }
}

// What the document's checks refuse though the customer's record took it (a
// neighbourhood of one letter, below the layout's two) is named by the tab and
// field where it is typed, never by the document's tag path; nothing is sent.
TEST_F(EmissaoCte, TheDocumentsRefusalsNameTheTabAndFieldInPortuguese) {
  const std::int32_t cd = cte(171);
  exec("update cliente set nmbairro = 'X' where cdempresa = 1 and cdcliente = 1");
  const int antes = pedidos("CTe");
  const std::string t = emissaoErro([&] { TControllerFaturamentoCTe::Enviar(cd); });
  exec("update cliente set nmbairro = 'JARDIM' where cdempresa = 1 and cdcliente = 1");
  EXPECT_EQ(t.rfind("O CT-e não pode ser enviado: corrija o que segue.\r- ", 0), 0u) << t;
  EXPECT_NE(t.find("- Aba \"Dados\", bairro no cadastro do \"Remetente\": Conteúdo inválido."), std::string::npos)
      << t;
  for (const char* cru : {"Element", "xBairro", "enderReme", "linha ", "&"}) EXPECT_EQ(t.find(cru), std::string::npos) << cru << "\n" << t;
  EXPECT_EQ(pedidos("CTe"), antes);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
}

// ---------------------------------------------------------------- cancellation

TEST_F(EmissaoCte, CancellationRegisteredAtTheAuthorityCancelsTheCteWithTheAnswer) {
  const std::int32_t cd = cte(120);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  // A CT-e with a correction letter is refused before anything is asked.
  exec("insert into cartacorrecaocte (cdempresa, cdcartacorrecaocte, cdcte, nseqevento) values (1, 120, :c, 1)",
       {{"c", cd}});
  s->person.clear();
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::CancelarCte(cd); }),
            "Não é possível cancelar porque existe Carta de Correção.");
  EXPECT_FALSE(disse("Tem certeza"));
  exec("delete from cartacorrecaocte where cdempresa = 1 and cdcartacorrecaocte = 120");
  // A justification past the event's 255 characters is refused before anything is signed.
  s->person.clear();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // "Tem certeza ..."
  s->person.answerText(std::string(256, 'x'));
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::CancelarCte(cd); }),
            "O texto do evento tem 256 caracteres; a SEFAZ aceita no máximo 255.");
  EXPECT_TRUE(authority->eventsOf(chave).empty());
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  s->person.clear();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // "Tem certeza ..."
  s->person.answerText("Servico nao sera mais prestado");
  EXPECT_TRUE(TControllerFaturamentoCTe::CancelarCte(cd));
  EXPECT_TRUE(disse("Tem certeza que deseja cancelar o CTE 120?"));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_NE(coluna(cd, "dsxmlcancel").find("<cStat>135</cStat>"), std::string::npos);
  const auto eventos = authority->eventsOf(chave);
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0], "110111/1");
}

TEST_F(EmissaoCte, ACancellationAlreadyRegisteredIsSettledByTheQueryAndRecordedWithItsEvent) {
  const std::int32_t cd = cte(121);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonYes);
  s->person.answerText("Servico nao sera mais prestado");
  ASSERT_TRUE(TControllerFaturamentoCTe::CancelarCte(cd));
  // The cancellation lost here: the CT-e back to "00" by hand.
  exec("update cte set nustdocumento = '00', dsxmlcancel = null where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  s->person.clear();
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonYes);
  s->person.answerText("Servico nao sera mais prestado");
  // The authority answers 631: what it holds is asked for and recorded, the event
  // it registered the first time with it.
  EXPECT_TRUE(TControllerFaturamentoCTe::CancelarCte(cd));
  EXPECT_TRUE(disse("Cancelamento já foi registrado na Receita Federal.\rO sistema vai processar a consulta do CTE."));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_NE(coluna(cd, "dsxmlcancel").find("<procEventoCTe"), std::string::npos);
  EXPECT_EQ(authority->eventsOf(chave).size(), 1u);
}

TEST_F(EmissaoCte, ConsultarFollowsTheCancellationTheAuthorityHolds) {
  const std::int32_t cd = cte(123);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonYes);
  s->person.answerText("Servico nao sera mais prestado");
  ASSERT_TRUE(TControllerFaturamentoCTe::CancelarCte(cd));
  // Cancelled here and at the authority: only told.
  s->person.clear();
  s->person.answerText("");
  EXPECT_FALSE(TControllerFaturamentoCTe::Consultar(cd));
  EXPECT_TRUE(disse("CT-e está cancelado na SEFAZ e também está cancelado no sistema."));
  // A pending "99" whose copy the authority holds cancelled is settled as cancelled,
  // with the event it registered.
  exec("update cte set nustdocumento = '99', dsxmlcancel = null where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  s->person.clear();
  EXPECT_TRUE(TControllerFaturamentoCTe::Consultar(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
  EXPECT_NE(coluna(cd, "dsxmlcancel").find("<procEventoCTe"), std::string::npos);
}

TEST_F(EmissaoCte, TheKeyMustMatchTheIssueMonthAndTheNumberBeforeCancelling) {
  const std::int32_t cd = cte(122);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  struct Caso {
    std::string sql, mensagem;
  } casos[] = {
      {"update cte set dtemissao = dateadd(-2 month to dtemissao) where cdempresa = 1 and cdcte = :c",
       "O ano e mês da data de emissão ("},
      {"update cte set nucte = 999122 where cdempresa = 1 and cdcte = :c",
       "O número (000999122) do cte não confere com a posição 26 até a 34 (" + chave.substr(25, 9) + ")."},
  };
  for (const Caso& c : casos) {
    exec("update cte set dtemissao = current_date, nucte = 122 where cdempresa = 1 and cdcte = :c", {{"c", cd}});
    exec(c.sql, {{"c", cd}});
    s->person.clear();
    s->person.forgetAnswers();
    s->person.answer(core::ButtonOk);
    s->person.answer(core::ButtonYes);
    const std::string erro = emissaoErro([&] { TControllerFaturamentoCTe::CancelarCte(cd); });
    EXPECT_NE(erro.find("Número da Chave Eletrônica inválido."), std::string::npos) << erro;
    EXPECT_NE(erro.find(c.mensagem), std::string::npos) << erro;
  }
  // The month message names both values.
  exec("update cte set dtemissao = dateadd(-2 month to current_date), nucte = 122 where cdempresa = 1 and cdcte = :c",
       {{"c", cd}});
  s->person.forgetAnswers();
  s->person.answer(core::ButtonOk);
  s->person.answer(core::ButtonYes);
  const std::string erro = emissaoErro([&] { TControllerFaturamentoCTe::CancelarCte(cd); });
  EXPECT_NE(erro.find("não confere com a posição 3 até a 6 (" + chave.substr(2, 4) + ")."), std::string::npos) << erro;
  EXPECT_EQ(authority->eventsOf(chave).size(), 0u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

// ---------------------------------------------------------------- XML import

TEST_F(EmissaoCte, ImportXmlTakesOnlyTheCompanysAuthorisedCteOfThisNumber) {
  const std::int32_t cd = cte(130);
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string proc = coluna(cd, "dsxml");
  const std::filesystem::path pasta = testdfe::scratchFolder("cte-emissao-importar");
  auto arquivo = [&](const std::string& nome, const std::string& texto) {
    std::ofstream(pasta / nome, std::ios::binary) << texto;
    return pasta / nome;
  };
  // The answer lost: the CT-e back to "98".
  exec("update cte set nustdocumento = '98', nuchavenfe = null, nuprotocolo = null, dsxml = null where cdempresa = 1 "
       "and cdcte = :c",
       {{"c", cd}});
  std::string adulterado = proc;
  adulterado.replace(adulterado.find("<vTPrest>"), 9, "<vTPrest>9");
  // A signed document without protocol: the one a pending send keeps.
  const std::int32_t pendente = cte(131);
  authority->fault("CTe", testkit::Fault::Empty);
  EXPECT_FALSE(TControllerFaturamentoCTe::Enviar(pendente));
  const std::string semProtocolo = coluna(pendente, "dsxml");
  struct Caso {
    std::int32_t cdcte;
    std::string nome, texto, mensagem;
  } casos[] = {
      {cd, "sem-protocolo.xml", semProtocolo, "O arquivo não é um CT-e autorizado (cteProc)."},
      {cd, "adulterado.xml", adulterado, "A assinatura do CT-e do arquivo não confere."},
      {pendente, "outro-numero.xml", proc, "O CT-e do arquivo (número 130, série 1) não é o CT-e 131 da série 1."},
  };
  for (const Caso& c : casos) {
    s->person.forgetAnswers();
    s->person.answerPath(arquivo(c.nome, c.texto));
    const std::string erro = emissaoErro([&] { TControllerFaturamentoCTe::ImportarXML(c.cdcte); });
    EXPECT_EQ(erro.rfind(c.mensagem, 0), 0u) << c.nome << ": " << erro;
  }
  // A file larger than any CT-e is refused before it is read.
  const std::filesystem::path grande = arquivo("grande.xml", "");
  std::filesystem::resize_file(grande, 1ull << 30);
  s->person.forgetAnswers();
  s->person.answerPath(grande);
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::ImportarXML(cd); }),
            "O arquivo tem 1073741824 bytes, mais do que um CT-e.");
  std::filesystem::remove(grande);
  // A device chosen as the file shows no size: it is refused once it passes the same.
  s->person.forgetAnswers();
  s->person.answerPath("/dev/zero");
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::ImportarXML(cd); }),
            "O arquivo tem mais de 16777216 bytes, mais do que um CT-e.");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_EQ(coluna(pendente, "nuchavenfe"), "");

  // The CT-e's own authorised document is attached with its key and protocol.
  s->person.answerPath(arquivo("autorizado.xml", proc));
  EXPECT_TRUE(TControllerFaturamentoCTe::ImportarXML(cd));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(coluna(cd, "nuprotocolo"), authority->protocolOf(chave));
  EXPECT_NE(coluna(cd, "dsxml").find("<protCTe"), std::string::npos);
  // The file dialog cancelled.
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::ImportarXML(pendente); }),
            "Não foi possível realizar a leitura do arquivo.");
}

// ---------------------------------------------------------------- e-mail

TEST_F(EmissaoCte, AfterTheAuthorisationTheSenderAndTheOtherTakerGetTheCte) {
  testkit::SmtpServerOptions o;
  o.mode = testkit::SmtpServerOptions::Mode::ImplicitTls;
  o.cert = nettest::pki().serverCert;
  o.key = nettest::pki().serverKey;
  testkit::SmtpServer smtp(o);
  platform::os::SettingsStore(persistence::kInstallationScope)
      .setValue(persistence::kInstallationKey, "EmailCertificadosConfiaveis", nettest::pki().caCert.string());
  exec("delete from empresaemail where cdempresa = 1");
  masterdata::TEmpresaEmail e;
  e.cdempresa = 1;
  e.tpenvio = 4;
  e.smtphost = "127.0.0.1";
  e.smtpport = std::to_string(smtp.port());
  e.smtpuser = o.user;
  e.smtppass.set(o.password);
  e.dsassunto = "CT-e da EMPRESA TESTE";
  e.dsmsg = "Segue em anexo o CT-e.";
  e.bopdf = "S";
  e.bossl = "S";
  e.Insert();
  exec("update cliente set email = 'remetente@cliente.test' where cdempresa = 1 and cdcliente = 1");
  exec("update or insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, dsendereco, "
       "dsnumero, nmbairro, cdmunicipio, cduf, cdpais, nucep, nuinscest, nufone1, cdindiedest, email) values (1, 3, "
       "'TOMADOR', 'TOMADOR SERVICOS LTDA', 'J', '11.222.333/0001-81', 'RUA C', '30', 'CENTRO', 3550308, 35, 1058, "
       "'01310-100', '110042490114', '(11) 4444-5555', 1, 'tomador@cliente.test') matching (cdempresa, cdcliente)");
  // The taker is another party (5): the second e-mail goes to it, not to the recipient.
  const std::int32_t cd = cte(140);
  exec("update cte set cdctetptomador = 5, cdtomador = 3 where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // "Enviar email remetente?"
  s->person.answer(core::ButtonYes);  // "Enviar email destinatário?"
  ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
  exec("delete from empresaemail where cdempresa = 1");
  EXPECT_TRUE(disse("Enviar email remetente?"));
  EXPECT_TRUE(disse("Enviar email destinatário?"));
  const std::string chave = coluna(cd, "nuchavenfe");
  // The document names the other taker.
  EXPECT_NE(coluna(cd, "dsxml").find("<toma4><toma>4</toma>"), std::string::npos);
  const auto mails = smtp.received();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0].rcptTo, (std::vector<std::string>{"remetente@cliente.test"}));
  EXPECT_EQ(mails[1].rcptTo, (std::vector<std::string>{"tomador@cliente.test"}));
  for (const auto& m : mails) {
    EXPECT_EQ(m.subject, "CT-e da EMPRESA TESTE");
    ASSERT_EQ(m.attachments.size(), 2u);
    // The company sends the DACTE with the XML.
    EXPECT_EQ(m.attachments[0].filename, chave + "-cte.pdf");
    EXPECT_EQ(m.attachments[0].bytes.rfind("%PDF", 0), 0u);
    EXPECT_EQ(m.attachments[1].filename, chave + "-cte.xml");
    EXPECT_NE(m.attachments[1].bytes.find("<protCTe"), std::string::npos);
  }
}

// After the authorisation the first carrier line's owner gets its payable,
// once: a line that has one and an owner that is not a carrier record get none,
// and no "Contas a Pagar gerado!".
TEST_F(EmissaoCte, AfterTheAuthorisationTheFirstCarrierLineGetsItsPayableOnce) {
  exec("update or insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, "
       "nucnpj, nudependentes) values (1, 70, 'FRETES SUL', 'FRETES SUL LTDA', 'J', '11.444.777/0001-61', 0) "
       "matching (cdempresa, cdtransportadora)");
  auto linha = [&](std::int32_t cd, std::int64_t dono, const char* cdautpagto) {
    exec(std::string("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdproprietario, vlfrete, "
                     "vlpedagio, vlsaldo, cdautpagto) values (1, :c, 70, :d, 600, 20, 620, ") +
             cdautpagto + ")",
         {{"c", cd}, {"d", dono}});
  };
  struct Caso {
    std::int32_t cd;
    std::int64_t dono;
    const char* cdautpagto;
    bool gera;
  };
  for (const Caso& k : {Caso{160, 70, "null", true}, Caso{161, 70, "987654", false}, Caso{162, 99999, "null", false}}) {
    SCOPED_TRACE(k.cd);
    const std::int32_t cd = cte(k.cd);
    linha(cd, k.dono, k.cdautpagto);
    const std::int64_t antes = numero("select count(*) from autpagto where cdempresa = 1");
    s->person.clear();
    ASSERT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(disse("Contas a Pagar gerado!"), k.gera);
    EXPECT_EQ(numero("select count(*) from autpagto where cdempresa = 1"), antes + (k.gera ? 1 : 0));
    if (!k.gera) continue;
    EXPECT_EQ(persistence::TGetSQL::getStr(
                  "select a.nuautpagto || '|' || a.dshistorico || '|' || a.vlautpagto || '|' || a.cdstautpagto from "
                  "autpagto a join ctetransportadora t on t.cdempresa = a.cdempresa and t.cdautpagto = a.cdautpagto "
                  "where t.cdempresa = 1 and t.cdcte = :c",
                  {{"c", cd}}),
              "160/RPA|PAGTO DE FRETE DO CTE 160|620.0000|1");
  }
}

// ---------------------------------------------------------------- disagreement

TEST_F(EmissaoCte, TheDisagreementOfAnotherStatesCteGoesToThatStatesAuthority) {
  const std::string chave = platform::dfe::montarChaveAcesso(51, 26, 12, "11222333000181", 57, 1, 55, 1, 12345678);
  authority->holdOthersCte(chave, "12345678000195");
  exec("insert into ctedesacordo (cdempresa, cdctedesacordo, cduf, dsobservacao, nuchavenfe) values (1, 1, 51, "
       "'  Servico prestado em desacordo com o contratado  ', :k)",
       {{"k", chave}});
  // A statement past the event's 255 characters is refused before anything is signed.
  exec("insert into ctedesacordo (cdempresa, cdctedesacordo, cduf, dsobservacao, nuchavenfe) values (1, 9, 51, :o, :k)",
       {{"o", std::string(256, 'x')}, {"k", chave}});
  EXPECT_EQ(emissaoErro([&] { TControllerFaturamentoCTe::Desacordo(9); }),
            "O texto do evento tem 256 caracteres; a SEFAZ aceita no máximo 255.");
  EXPECT_TRUE(authority->eventsOf(chave).empty());
  EXPECT_TRUE(TControllerFaturamentoCTe::Desacordo(1));
  std::string caminho, mensagem;
  for (const auto& r : authority->requests())
    if (r.root == "eventoCTe") caminho = r.path, mensagem = r.message;
  EXPECT_EQ(caminho, "/MT/RecepcaoEvento");
  EXPECT_NE(mensagem.find("<tpEvento>610110</tpEvento>"), std::string::npos) << mensagem;
  EXPECT_NE(mensagem.find("<xObs>Servico prestado em desacordo com o contratado</xObs>"), std::string::npos) << mensagem;
  EXPECT_FALSE(persistence::TGetSQL::getStr("select tsevento from ctedesacordo where cdempresa = 1 and cdctedesacordo = 1")
                   .empty());
  // The company's own state afterwards.
  TControllerFaturamentoCTe::StatusServico();
  EXPECT_EQ(authority->requests().back().path, "/SP/CTeStatusServico");
}

// Another carrier's CT-e the authority holds, the answer to the disagreement and the
// query after it lost: the kept event goes again as it was signed, and the held one
// (631) is recorded. The
// dialog records each confirmation as a request of its own: the second request settles
// the first's kept event instead of sending another disagreement.
TEST_F(EmissaoCte, ADisagreementWhoseAnswerWasLostIsAtTheAuthorityOnceAndRecordedOnTheNextRequest) {
  const std::string chave = platform::dfe::montarChaveAcesso(51, 26, 12, "11222333000181", 57, 1, 56, 1, 12345678);
  authority->holdOthersCte(chave, "12345678000195");
  for (int cd : {2, 3})
    exec("insert into ctedesacordo (cdempresa, cdctedesacordo, cduf, dsobservacao, nuchavenfe) values (1, :c, 51, "
         "'Servico prestado em desacordo com o contratado', :k)",
         {{"c", cd}, {"k", chave}});
  // Registered, the answer lost, and the query that follows unanswered.
  authority->fault("eventoCTe", testkit::Fault::Drop);
  authority->fault("consSitCTe", testkit::Fault::Drop);
  EXPECT_FALSE(TControllerFaturamentoCTe::Desacordo(2));
  ASSERT_EQ(authority->eventsOf(chave).size(), 1u) << "registered, the answer lost";
  EXPECT_TRUE(TControllerFaturamentoCTe::Desacordo(3));
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"610110/1"});
  auto coluna = [](int cd, const char* c) {
    return persistence::TGetSQL::getStr(std::string("select ") + c + " from ctedesacordo where cdempresa = 1 and "
                                        "cdctedesacordo = :c",
                                        {{"c", cd}});
  };
  EXPECT_TRUE(coluna(2, "tsevento").empty());
  EXPECT_FALSE(coluna(3, "tsevento").empty());
  EXPECT_NE(coluna(3, "dsxml").find("<tpEvento>610110</tpEvento>"), std::string::npos);
  EXPECT_EQ(persistence::TGetSQL::getStr("select count(*) from dfeevento where cdempresa = 1"), "0");
}

// Each ICMS situation, taker, purpose, service type and emission form the
// filling chooses gives a CT-e the authority's schema accepts, with the group
// that situation calls for.
TEST_F(EmissaoCte, EachSituationTheFillingChoosesGivesADocumentTheSchemaAccepts) {
  const std::string chaveRef = platform::dfe::montarChaveAcesso(35, 24, 5, "12345678000195", 57, 1, 77, 1, 10000077);
  exec("update or insert into ctetpdocumentoanterior (nuctetpdocumentoanterior, nmctetpdocumentoanterior, boativar) "
       "values ('13', 'BL', 'S') matching (nuctetpdocumentoanterior)");
  auto schema = platform::dfe::XmlSchema::load(std::filesystem::path(ORVANE_TEST_SOURCE_DIR) / "dfe/cte/schemas" /
                                               "PL_CTe_400_RTC_NT2026.002" / "cte_v4.00.xsd");
  struct Caso {
    const char* nome;
    std::vector<std::string> sql;  // :c is the CT-e
    std::vector<std::string> trechos;
  } casos[] = {
      {"ICMS 20", {"update cte set nusticms = '20', alredicms = 10 where cdempresa = 1 and cdcte = :c"},
       {"<ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>1500.00</vBC><pICMS>12.00</pICMS><vICMS>180.00</vICMS>"}},
      {"ICMS 40", {"update cte set nusticms = '40' where cdempresa = 1 and cdcte = :c"}, {"<ICMS45><CST>40</CST></ICMS45>"}},
      {"ICMS 41", {"update cte set nusticms = '41' where cdempresa = 1 and cdcte = :c"}, {"<ICMS45><CST>41</CST></ICMS45>"}},
      {"ICMS 51", {"update cte set nusticms = '51' where cdempresa = 1 and cdcte = :c"}, {"<ICMS45><CST>51</CST></ICMS45>"}},
      {"ICMS 60", {"update cte set nusticms = '60', vlcreditooutogardo = 5 where cdempresa = 1 and cdcte = :c"},
       {"<ICMS60><CST>60</CST><vBCSTRet>1500.00</vBCSTRet>", "<vCred>5.00</vCred></ICMS60>"}},
      {"ICMS O90", {"update cte set nusticms = 'O90' where cdempresa = 1 and cdcte = :c"},
       {"<ICMSOutraUF><CST>90</CST>", "<vBCOutraUF>1500.00</vBCOutraUF>"}},
      {"ICMS 90", {"update cte set nusticms = '90', vlcreditooutogardo = 0 where cdempresa = 1 and cdcte = :c"},
       {"<ICMS90><CST>90</CST>"}},
      {"Simples", {"update cte set nusticms = 'SS' where cdempresa = 1 and cdcte = :c"},
       {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"}},
      // The recipient takes the service: interstate to a non-contributor.
      {"interstate share", {"update cte set cdctetptomador = 4 where cdempresa = 1 and cdcte = :c"},
       {"<toma3><toma>3</toma></toma3>", "<ICMS00><CST>00</CST>", "<ICMSUFFim><vBCUFFim>1500.00</vBCUFFim>"}},
      {"dispatcher and receiver",
       {"update cte set cdctetptomador = 2, cdexpedidor = 2, cdrecebedor = 1 where cdempresa = 1 and cdcte = :c"},
       {"<toma3><toma>1</toma></toma3>", "<exped><CNPJ>11444777000161</CNPJ>", "<receb><CNPJ>11222333000181</CNPJ>"}},
      {"other taker", {"update cte set cdctetptomador = 5, cdtomador = 2 where cdempresa = 1 and cdcte = :c"},
       {"<toma4><toma>4</toma><CNPJ>11444777000161</CNPJ>"}},
      {"complement", {"update cte set cdctefinalidadeemissao = '1', nuchavenfereferenciado = :k where cdempresa = 1 and cdcte = :c"},
       {"<tpCTe>1</tpCTe>", "<infCteComp><chCTe>" + chaveRef + "</chCTe></infCteComp>"}},
      {"substitute",
       {"update cte set cdctefinalidadeemissao = '3', nuchavenfereferenciado = :k, boindalteratoma = 'S' "
        "where cdempresa = 1 and cdcte = :c"},
       {"<tpCTe>3</tpCTe>", "<infCteSub><chCte>" + chaveRef + "</chCte><indAlteraToma>1</indAlteraToma></infCteSub>"}},
      {"subcontracting",
       {"update cte set cdctetpservico = 2 where cdempresa = 1 and cdcte = :c",
        "insert into ctedocumentoanterior (cdempresa, cdctedocumentoanterior, cdcte, cdcliente) values (1, :c, :c, 2)",
        "insert into itctedocumentoanterior (cdempresa, cditctedocumentoanterior, cdctedocumentoanterior, nuchave) "
        "values (1, :c, :c, :k)",
        "insert into itctedocumentoanterior (cdempresa, cditctedocumentoanterior, cdctedocumentoanterior, "
        "nuctetpdocumentoanterior, nuserie, nusubserie, dtemissao, nudocumento) values (1, :c + 1000, :c, '13', '1', "
        "'2', current_date, 4321)"},
       // An issuer without registration names no state; its electronic and paper
       // documents go in a group each.
       {"<tpServ>1</tpServ>", "<docAnt><emiDocAnt><CNPJ>11444777000161</CNPJ><xNome>",
        "<idDocAnt><idDocAntEle><chCTe>" + chaveRef + "</chCTe></idDocAntEle></idDocAnt>",
        "<idDocAnt><idDocAntPap><tpDoc>13</tpDoc>"}},
      {"FS-DA",
       {"update cte set cdcteformaemissao = 5, tscontingencia = current_timestamp, dscontingencia = "
        "'Falha de comunicacao com a autoridade' where cdempresa = 1 and cdcte = :c"},
       {"<tpEmis>5</tpEmis>", "<xJust>Falha de comunicacao com a autoridade</xJust>"}},
      {"delivery in a period and an interval",
       {"update cte set cdctetpprevisaoentrega = 5, dtprevisaoi = current_date, dtprevisaof = current_date + 2, "
        "cdctetpprevisaoentregah = 5, hrprevisaoi = '08:00:00', hrprevisaof = '17:30:00' where cdempresa = 1 and cdcte = :c"},
       {"<noPeriodo><tpPer>4</tpPer>", "<noInter><tpHor>4</tpHor><hIni>08:00:00</hIni><hFim>17:30:00</hFim></noInter>"}},
      // Layout 4.00 of the ordinary CT-e has no insurance group: the lines stay out.
      {"insurance",
       {"insert into cteinformacaoseguro (cdempresa, cdcteinformacaoseguro, cdcte, cdtpcteresponsavelseguro, nuapolice, "
        "nuaverbacao, vlcarga) values (1, :c, :c, '4', 'AP-1', ' 123 ', 25000)"},
       {"<vCarga>25000.00</vCarga>"}},
  };
  std::int32_t cd = 300;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cte(++cd);
    for (const std::string& sql : c.sql) {
      platform::db::Params p{{"c", cd}};
      if (sql.find(":k") != std::string::npos) p.add("k", chaveRef);
      exec(sql, p);
    }
    std::string xml;
    EXPECT_EQ(emissaoErro([&] { xml = TControllerFaturamentoCTe::ExibirXML(cd); }), "");
    if (xml.empty()) continue;
    const auto check = schema->validate(xml);
    EXPECT_TRUE(check.valid) << check.message << "\n" << xml;
    for (const std::string& t : c.trechos) EXPECT_NE(xml.find(t), std::string::npos) << t << "\n" << xml;
  }

  // A situation the CT-e has no group for is refused by name, not sent with an
  // empty ICMS.
  for (const char* st : {"10", "", "70"}) {
    SCOPED_TRACE(st);
    cte(++cd);
    exec("update cte set nusticms = :s where cdempresa = 1 and cdcte = :c", {{"s", st}, {"c", cd}});
    std::string xml;
    EXPECT_EQ(emissaoErro([&] { xml = TControllerFaturamentoCTe::ExibirXML(cd); }),
              *st ? std::string("A Situação Tributária ") + st + " do ICMS não é admitida no CT-e."
                  : std::string("Situação Tributária do ICMS é um campo obrigatório."));
    EXPECT_EQ(xml, "");
  }
  // So is a normal CT-e whose cargo has no quantity.
  cte(++cd);
  exec("delete from cteqtdcarga where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  std::string semQuantidade;
  EXPECT_EQ(emissaoErro([&] { semQuantidade = TControllerFaturamentoCTe::ExibirXML(cd); }),
            "Quantidade da carga não preenchida na aba \"Informação/Carga\".");
  EXPECT_EQ(semQuantidade, "");
}

// The CT-e OS of passenger and valuables services: its own taker, service and
// road group, no parties of the cargo, accepted by its schema.
TEST_F(EmissaoCte, TheCteOsCarriesItsTakerServiceAndRoadGroupAsItsSchemaAsks) {
  const std::int32_t cd = cte(340);
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) values (1, 67, '67', "
       "'CTE OS', '1', 0)");
  exec("update or insert into veiculo (cdempresa, cdveiculo, nuplaca, nurenavam, cduf) values (1, 67, 'ABC1D23', "
       "'123456789', 35) matching (cdempresa, cdveiculo)");
  exec("update cte set nudocfiscalicms = '67', cdserie = 67, cdctetpservico = 6, cdctetptomador = 1, cdtomador = 2, "
       "xdescserv = 'TRANSPORTE DE PASSAGEIROS', qcarga = 40, taf = '123456789012', nroregestadual = '', "
       "cdveiculo = 67, cdctetpfretamento = 1, tsviagem = current_timestamp where cdempresa = 1 and cdcte = :c",
       {{"c", cd}});
  exec("delete from cteinfdocnfe where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  exec("delete from cteqtdcarga where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  std::string xml;
  ASSERT_EQ(emissaoErro([&] { xml = TControllerFaturamentoCTe::ExibirXML(cd); }), "");
  const auto check = platform::dfe::XmlSchema::load(std::filesystem::path(ORVANE_TEST_SOURCE_DIR) / "dfe/cte/schemas" /
                                                    "PL_CTe_400_RTC_NT2026.002" / "cteOS_v4.00.xsd")
                         ->validate(xml);
  EXPECT_TRUE(check.valid) << check.message << "\n" << xml;
  for (const char* t : {"<mod>67</mod>", "<toma><CNPJ>11444777000161</CNPJ>",
                        "<infServico><xDescServ>TRANSPORTE DE PASSAGEIROS</xDescServ>", "<TAF>123456789012</TAF>",
                        "<placa>ABC1D23</placa>", "<tpFretamento>1</tpFretamento>",
                        // Passengers for a company taker: the INSS is written even at 0.
                        "<infTribFed><vINSS>0.00</vINSS></infTribFed>"})
    EXPECT_NE(xml.find(t), std::string::npos) << t << "\n" << xml;
  for (const char* t : {"<rem>", "<dest>", "<infDoc>"}) EXPECT_EQ(xml.find(t), std::string::npos) << t;

  // Its schema has no group for ICMS retained by substitution: situation 60 is
  // refused by name before any document is made.
  exec("update cte set nusticms = '60' where cdempresa = 1 and cdcte = :c", {{"c", cd}});
  xml.clear();
  EXPECT_EQ(emissaoErro([&] { xml = TControllerFaturamentoCTe::ExibirXML(cd); }),
            "A Situação Tributária 60 do ICMS não é admitida no CT-e OS.");
  EXPECT_EQ(xml, "");
}

TEST(EmissaoCteTextos, TheKeyOfADuplicateTextIsTheFirstRunOfKeyCharacters) {
  const std::string numerica = "35240512345678000195570010000005001123456780";
  const std::string alfanumerica = "352405AB345678CD019557001000000500112345678" "1";
  struct Caso {
    std::string texto, chave;
  } casos[] = {
      {"Rejeicao: Duplicidade de CT-e, com diferenca na Chave de Acesso [chCTe: " + numerica + "][nRec:351]", numerica},
      {"Rejeicao: Duplicidade de CT-e, com diferenca na Chave de Acesso [chCTe:" + alfanumerica + "]", alfanumerica},
      // Letters outside the CNPJ positions make no key.
      {"[chCTe: 35240512345678000195570010000005001123456X80]", ""},
      {"sem chave 123", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(TControllerFaturamentoCTe::ChaveDoTexto(c.texto), c.chave) << c.texto;
}

TEST(EmissaoCteTextos, TheQrCodeLosesItsWrapperAndStaysWellFormed) {
  EXPECT_EQ(TControllerFaturamentoCTe::TratarXML(
                "<infCTeSupl><qrCodCTe><![CDATA[https://h/qr?chCTe=1&tpAmb=2]]></qrCodCTe></infCTeSupl>"),
            "<infCTeSupl><qrCodCTe>https://h/qr?chCTe=1&amp;tpAmb=2</qrCodCTe></infCTeSupl>");
  EXPECT_EQ(TControllerFaturamentoCTe::TratarXML("<qrCodMDFe><![CDATA[a&amp;b<c]]></qrCodMDFe>"),
            "<qrCodMDFe>a&amp;b&lt;c</qrCodMDFe>");
  EXPECT_EQ(TControllerFaturamentoCTe::TratarXML("<qrCodCTe>x</qrCodCTe>"), "<qrCodCTe>x</qrCodCTe>");
}

TEST(EmissaoCteTextos, ATelephoneIsCheckedByItsDigits) {
  for (const char* bom : {"", "(11) 3333-4444", "1133334444", "11 93333 4444"})
    EXPECT_TRUE(transport::TCTEGerar::TelefoneValido(bom)) << bom;
  for (const char* ruim : {"3333-4444", "(11) 3333-44", "123"})
    EXPECT_FALSE(transport::TCTEGerar::TelefoneValido(ruim)) << ruim;
}

}  // namespace
}  // namespace orvane::transporttest
