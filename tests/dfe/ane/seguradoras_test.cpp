// The endorsement component against the local ATM, ELT and Porto Seguro insurers.
#include <algorithm>
#include <fstream>
#include <regex>

#include "dfe/ane/component.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/crypto.h"
#include "tests/dfe/ane/ane_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/insurers.h"

namespace orvane::testane {
namespace {

using namespace dfe::ane;
using testkit::InsurerFault;

// The certificate and key are the server's own and come from the set whose CA `componente` trusts.
// The last entry is the CA of the other set, the one the component's own certificate is taken
// from. The fields are filled by position, so their order matters.
testkit::InsurerFiles arquivosSeguradora() {
  const nettest::Pki& pki = nettest::pki();
  return {pki.serverCert, pki.serverKey, testdfe::testCertificates().caPem};
}

// Each test gets its own local insurer, a folder and a component wired to both. The insurer type
// is the parameter; the tests still choose the matching provider themselves with `SetSeguradora`.
template <class Seguradora>
class SeguradoraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The insurer has to exist first, because it writes the services file that the component is
    // given below.
    insurer = std::make_unique<Seguradora>(arquivosSeguradora());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder distinct, for example "ane-ATM-FalhasViramItensDeErro",
    // so the file counts of one test are not disturbed by another.
    pasta = testdfe::scratchFolder(std::string("ane-") + info->test_suite_name() + "-" + info->name());
    comp = componente(pasta / "salvos", insurer->writeServicesFile(pasta / "config"));
    comp->OnGerarLog = [this](const std::string& t, bool&) { log.push_back(t); };
  }
  void TearDown() override {
    // The insurer notes what it finds wrong on its side. Without this step such a note would be
    // lost and the test could still pass.
    for (const std::string& f : insurer->failures()) ADD_FAILURE() << f;
  }
  // Clears the list first because a send takes one document at most. The reference lasts until the
  // next call, which removes the document it points to.
  TDocumento& documento(const std::string& xml) {
    comp->Documentos.Clear();
    TDocumento& d = comp->Documentos.New();
    d.ANe.xmlDFe = xml;
    return d;
  }
  // This is the component's live answer and not a copy: the next send overwrites what a reference
  // to it shows.
  const TANeEnviarResponse& resposta() const { return comp->WebService.Enviar; }
  // Joins the errors as "code description" lines, such as "0035 Documento ja averbado" and a line
  // break, so one comparison checks code, text and number of errors.
  std::string erros() const {
    std::string r;
    for (const auto& e : resposta().Erros) r += e.Codigo + " " + e.Descricao + "\n";
    return r;
  }

  // Declared before the component and therefore destroyed after it, so the server outlives its
  // client.
  std::unique_ptr<Seguradora> insurer;
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiANe> comp;
  std::vector<std::string> log;
};

// ---- ATM

using ATM = SeguradoraTest<testkit::AtmInsurer>;

TEST_F(ATM, AverbaOCTeEmCDataSemSuplementoNemQuebrasEGuardaCopiasSemASenha) {
  comp->SetSeguradora(TSeguradora::segATM);
  comp->Configuracoes.Geral.Salvar = true;
  comp->Configuracoes.WebServices.Salvar = true;
  TDocumento& d = documento(cte(10));
  ASSERT_TRUE(comp->Enviar()) << erros();
  auto rq = insurer->requests();
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(rq[0].soapAction, "urn:ATMWebSvr#averbaCTe");
  // The password arrives as "senha", resolved from the reference in the settings. The CDATA
  // section starts directly with "<cteProc", so the XML declaration has been dropped from the
  // document.
  EXPECT_NE(rq[0].body.find("<urn:averbaCTeRequest><usuario>usuario</usuario><senha>senha</senha>"
                            "<codatm>00001</codatm><xmlCTe><![CDATA[<cteProc"),
            std::string::npos);
  EXPECT_EQ(rq[0].document.find("infCTeSupl"), std::string::npos);

  const TANeEnviarResponse& r = resposta();
  EXPECT_EQ(r.Protocolo, "ATM0000000001");
  EXPECT_EQ(r.Numero, "10");
  EXPECT_EQ(r.CNPJCliente, "12345678000195");
  EXPECT_EQ(r.tpDoc, "57");
  EXPECT_EQ(r.DataHora, core::DateTime::fromCivil(2026, 12, 31, 10, 20, 30));
  ASSERT_EQ(r.DadosSeguro.Count(), 1u);
  EXPECT_EQ(r.DadosSeguro[0].NomeSeguradora, "SEGURADORA TESTE");
  EXPECT_DOUBLE_EQ(r.DadosSeguro[0].ValorAverbado, 1500.50);
  ASSERT_EQ(r.Alertas.Count(), 1u);
  ASSERT_EQ(r.Info.Count(), 1u);
  EXPECT_EQ(r.Info[0].Descricao, "Averbado com sucesso");

  // The document keeps its XML as authorised; Xml holds the insurer's answer.
  EXPECT_EQ(d.ANe.xmlDFe, cte(10));
  EXPECT_NE(d.Xml.find("ATM0000000001"), std::string::npos);

  // Copies: request and envelope masked, answers kept.
  auto nomes = arquivos(pasta / "salvos");
  // Four copies for one send: request and answer, each with and without its envelope.
  ASSERT_EQ(nomes.size(), 4u) << ::testing::PrintToString(nomes);
  for (const char* s : {"-ped-ANe.xml", "-ped-ANe-soap.xml"}) {
    std::string copia = ler(achar(pasta / "salvos", s));
    EXPECT_NE(copia.find("<senha>********</senha>"), std::string::npos) << s;
    // Searches for the real password as well, since a masked element alone would not rule out a
    // second, readable one.
    EXPECT_EQ(copia.find("<senha>senha</senha>"), std::string::npos) << s;
  }
  EXPECT_NE(ler(achar(pasta / "salvos", "-res-ANe.xml")).find("ATM0000000001"), std::string::npos);
  for (const std::string& l : log) EXPECT_EQ(l.find("<senha>senha"), std::string::npos);

  // The same document again: the insurer refuses it, the send says so.
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros(), "0035 Documento ja averbado\n");
  EXPECT_TRUE(resposta().Protocolo.empty());
  EXPECT_EQ(insurer->requests()[1].document, insurer->requests()[0].document);  // not wrapped twice
}

TEST_F(ATM, OperacaoPorTipoDeDocumentoEDeclaradoVence) {
  comp->SetSeguradora(TSeguradora::segATM);
  comp->Configuracoes.Geral.TipoDoc = TTipoDoc::tdNFe;
  documento(nfe(1));
  // Makes the insurer add a declaration to its answer. The declaration's protocol (prefix "DEC")
  // and its time, 11:00:00, must win over those of the endorsement.
  insurer->declareToo();
  ASSERT_TRUE(comp->Enviar()) << erros();
  EXPECT_EQ(insurer->requests().back().soapAction, "urn:ATMWebSvr#averbaNFe");
  EXPECT_EQ(resposta().Protocolo, "DECATM0000000001");
  EXPECT_EQ(resposta().DataHora, core::DateTime::fromCivil(2026, 12, 31, 11, 0, 0));

  // `TipoDoc` is read for each send, so the operation changes without choosing the insurer again.
  comp->Configuracoes.Geral.TipoDoc = TTipoDoc::tdMDFe;
  documento(mdfe(2));
  ASSERT_TRUE(comp->Enviar()) << erros();
  EXPECT_EQ(insurer->requests().back().soapAction, "urn:ATMWebSvr#declaraMDFe");
  EXPECT_EQ(insurer->requests().back().document.find("infMDFeSupl"), std::string::npos);
  EXPECT_EQ(resposta().Protocolo, "ATM0000000002");

  // This operation sends the subject and the recipients. The CT-e given to the document must not
  // appear in the body.
  comp->Configuracoes.Geral.TipoDoc = TTipoDoc::tdAddBackMail;
  TDocumento& m = documento(cte(3));
  m.ANe.assunto = "Averbações <diárias>";
  m.ANe.destinatarios = "a@b.com";
  ASSERT_TRUE(comp->Enviar()) << erros();
  EXPECT_EQ(insurer->requests().back().soapAction, "urn:ATMWebSvr#AddBackMail");
  // "<" and ">" in the subject have to be escaped, or they would break the envelope.
  EXPECT_NE(insurer->requests().back().body.find("<assunto>Averbações &lt;diárias&gt;</assunto>"), std::string::npos);
  EXPECT_EQ(insurer->requests().back().body.find("cteProc"), std::string::npos);
}

TEST_F(ATM, DocumentoComFimDeCDataChegaInteiroELoginEscapado) {
  // The insurer expects these exact texts, so the send succeeds only if "&", "<" and ">" are
  // escaped in the envelope and arrive as the same characters.
  insurer->login("joão & cia", "s<e>nha", "00001");
  comp->Configuracoes.Geral.Usuario = "joão & cia";
  comp->Configuracoes.Segredos = [](std::string_view) { return std::string("s<e>nha"); };
  comp->SetSeguradora(TSeguradora::segATM);
  std::string xml = cte(20, false);
  // The document itself travels inside a CDATA section, and its own "]]>" would end that section
  // early. The insurer must still receive the text complete.
  xml.insert(xml.find("</obs>"), "<![CDATA[a ]]> fim");
  documento(xml);
  ASSERT_TRUE(comp->Enviar()) << erros();
  // Builds the expected document: skip the two characters of "?>", then cut the supplement out, 13
  // being the length of its closing tag. The sample was made without line breaks, so nothing else
  // should differ.
  std::string esperado = xml.substr(xml.find("?>") + 2);
  esperado = esperado.substr(0, esperado.find("<infCTeSupl>")) + esperado.substr(esperado.find("</infCTeSupl>") + 13);
  EXPECT_EQ(insurer->requests()[0].document, esperado);

  // A wrong login is the insurer's refusal, not a done endorsement.
  insurer->login("outro", "x", "1");
  // A new number, so that the refusal can come only from the login and not from an earlier
  // endorsement.
  documento(cte(21));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros(), "910 Usuario ou senha invalidos\n");
}

TEST_F(ATM, FalhasViramItensDeErro) {
  comp->SetSeguradora(TSeguradora::segATM);
  // Shortens the wait in the case where the insurer never answers.
  comp->Configuracoes.WebServices.TimeOut = 1500;
  // `partes` holds pieces of the message and not the whole, because the address in it carries a
  // port that differs between runs.
  struct Caso {
    InsurerFault falha;
    std::vector<std::string> partes;
  };
  const std::vector<Caso> casos = {
      {InsurerFault::ServerError,
       {"X999 Erro de Conexão: Erro Interno: 0\r\nErro HTTP: 500\r\nURL: https://127.0.0.1:",
        "SOAP-ENV:Server - Falha interna da seguradora"}},
      {InsurerFault::Hang, {"X999 Erro de Conexão: Erro Interno: 10060\r\nErro HTTP: 0\r\nURL: "}},
      {InsurerFault::Empty, {"X201 WebService retornou um XML vazio.\n"}},
      {InsurerFault::FaultNoText, {"X999 Erro de Conexão: SOAP-ENV:Client - Erro Desconhecido."}},
      {InsurerFault::Fault12, {"X999 Erro de Conexão: env:Receiver - Servico parado - manutencao"}},
  };
  // Each send takes a new number, 101 onwards, so a refusal for a repeated document cannot be
  // mistaken for the failure under test.
  int n = 100;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.partes.front());
    insurer->fault(k.falha);
    documento(cte(++n));
    EXPECT_FALSE(comp->Enviar());
    ASSERT_EQ(resposta().Erros.Count(), 1u) << erros();
    for (const std::string& p : k.partes) EXPECT_NE(erros().find(p), std::string::npos) << erros();
  }
  // A certificate past its expiry by the component's clock: nothing reaches the insurer.
  const core::DateTime validade = comp->Certificado()->notAfter();
  const core::CivilDateTime v = validade.civil();
  char data[16];
  std::snprintf(data, sizeof data, "%02d/%02d/%04d", v.day, v.month, v.year);
  // The component asks this clock for the time. One day after the end of validity is enough for a
  // refusal, and no expired certificate is needed.
  comp->Relogio.Agora = [validade] { return validade.addDays(1); };
  const std::size_t antes = insurer->requests().size();
  documento(cte(++n));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros(), std::string("X999 Erro de Conexão: Data de Validade do Certificado já expirou: ") + data + "\n");
  // An unchanged request count shows that the check runs before the request goes out.
  EXPECT_EQ(insurer->requests().size(), antes);
  // Takes the false clock away; otherwise the cases below would stop at the expiry check and never
  // reach their own failure.
  comp->Relogio.Agora = nullptr;
  // A refused connection.
  auto& ws = comp->Provider()->GetConfigWebServices();
  ws.Homologacao.Enviar = "https://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/20/index.soap";
  documento(cte(++n));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_NE(erros().find("X999 Erro de Conexão: Não foi possível conectar ao servidor 127.0.0.1: verifique o "
                         "endereço e a rede."),
            std::string::npos)
      << erros();
  // No address configured for the environment.
  ws.Homologacao.Enviar.clear();
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros(), "X999 Erro de Conexão: Não informado a URL de Homologação, favor entrar em contato com a "
                     "Seguradora.\n");
  // The query is not the ATM's.
  try {
    // A service that the insurer does not have is reported by an exception, not by an error item
    // as in the failed sends above.
    comp->Consultar(chave("57", 1));
    ADD_FAILURE();
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Serviço não implementado para esta seguradora.");
  }
  // The component must be idle again after errors and after the exception.
  EXPECT_EQ(comp->Status(), TStatusZAZiANe::stANeIdle);
}

// Without the company's certificate the insurer takes nothing: the send fails and the
// document stays unendorsed, so that it can be sent again.
TEST_F(ATM, SemOCertificadoDaEmpresaNadaEAverbado) {
  comp->SetSeguradora(TSeguradora::segATM);
  comp->SetCertificado(nullptr);
  documento(cte(7));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_FALSE(resposta().Sucesso);
  // Only the prefix is checked, as the rest of the message depends on how the connection fails.
  EXPECT_EQ(erros().rfind("X999 Erro de Conexão: ", 0), 0u) << erros();
  // Asks the insurer's own record, so the result does not rest on what the component reports.
  EXPECT_FALSE(insurer->endorsed(chave("57", 7)));
  const auto& certs = testdfe::testCertificates();
  comp->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  // The same key as before: it would be refused as a repetition if the failed send had left a
  // trace at the insurer.
  documento(cte(7));
  EXPECT_TRUE(comp->Enviar() && resposta().Sucesso) << erros();
  EXPECT_TRUE(insurer->endorsed(chave("57", 7)));
}

TEST_F(ATM, ValidacaoPorSchemaEServicoSemSchema) {
  comp->SetSeguradora(TSeguradora::segATM);
  // The schema knows a single root element, "averbacao", so the request of a CT-e cannot match it
  // and the validation has to fail.
  std::ofstream(pasta / "ANe.xsd") << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                      "<xs:element name=\"averbacao\" type=\"xs:string\"/></xs:schema>";
  comp->Configuracoes.Arquivos.PathSchemas = pasta;
  auto& s = comp->Provider()->GetConfigSchemas();
  s.Validar = true;
  documento(cte(30));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros().rfind("X800 Erro de Validação: ", 0), 0u) << erros();
  // The validation comes before the transmission: an invalid request never reaches the insurer.
  EXPECT_TRUE(insurer->requests().empty());
  // "***" in place of a schema name marks the service as absent. The request is still invalid, yet
  // X001 is the one error, so this check comes before the validation.
  s.Enviar = "***";
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros(), "X001 Serviço não implementado pela Seguradora.\n");
}

// ---- ELT

using ELT = SeguradoraTest<testkit::EltInsurer>;

TEST_F(ELT, UploadComTamanhoEmBytesEBase64) {
  comp->SetSeguradora(TSeguradora::segELT);
  std::string xml = nfe(1);
  // Pads the document to exactly 1000 bytes; the 7 stands for "<x>" and "</x>". In Base64 that is
  // 334 groups of 4 characters, 1336 in all, so a length taken from the encoded text would show up
  // as 1336 in the header.
  xml.insert(xml.find("</ide>"), "<x>" + std::string(1000 - xml.size() - 7, 'a') + "</x>");
  ASSERT_EQ(xml.size(), 1000u);
  TDocumento& d = documento(xml);
  d.ANe.CNPJ = "12345678000195";
  comp->Configuracoes.Geral.TipoDoc = TTipoDoc::tdNFe;
  ASSERT_TRUE(comp->Enviar()) << erros();
  auto rq = insurer->requests().at(0);
  EXPECT_EQ(rq.soapAction, "http://tempuri.org/IELTAverbaService/FileUpload");
  // The length is that of the XML before encoding. The file name is sent as an empty element when
  // the document has none.
  EXPECT_EQ(rq.header, "<tem:Length>1000</tem:Length><tem:FileName></tem:FileName><tem:CNPJ>12345678000195</tem:CNPJ>");
  EXPECT_EQ(platform::dfe::base64Encode(xml).size(), 1336u);
  EXPECT_NE(rq.body.find("<tem:FileByteStream>" + platform::dfe::base64Encode(xml) + "</tem:FileByteStream>"),
            std::string::npos);
  EXPECT_EQ(resposta().Protocolo, "ELT0000000001");
  EXPECT_EQ(resposta().CTe, chave("55", 1));
  EXPECT_EQ(resposta().Status, "AVERBADO");

  // Accented text: the length counts its UTF-8 bytes, which go as they are.
  TDocumento& a = documento(cte(2));
  a.ANe.xmlDFe.insert(a.ANe.xmlDFe.find("</obs>"), " ação");
  a.ANe.NomeArq = "cte<2>.xml";
  comp->Configuracoes.Geral.TipoDoc = TTipoDoc::tdCTe;
  ASSERT_TRUE(comp->Enviar()) << erros();
  // Unlike the ATM send, the file goes out untouched, with its declaration, line breaks and
  // supplement.
  EXPECT_EQ(insurer->requests().back().document, a.ANe.xmlDFe);
  EXPECT_NE(insurer->requests().back().header.find("<tem:FileName>cte&lt;2&gt;.xml</tem:FileName>"), std::string::npos);
}

TEST_F(ELT, CodigosDoResultado) {
  comp->SetSeguradora(TSeguradora::segELT);
  struct Caso {
    int codigo;
    bool sucesso;
    std::size_t erros, alertas;
  };
  int n = 0;
  // Codes 1 and 2 are successes, the first with an alert; 3 and 7 are refusals with one error that
  // carries the same code.
  for (Caso k : {Caso{1, true, 0, 1}, Caso{2, true, 0, 0}, Caso{3, false, 1, 0}, Caso{7, false, 1, 0}}) {
    SCOPED_TRACE(k.codigo);
    insurer->nextCode(k.codigo);
    documento(cte(++n));
    EXPECT_EQ(comp->Enviar(), k.sucesso);
    EXPECT_EQ(resposta().Erros.Count(), k.erros);
    EXPECT_EQ(resposta().Alertas.Count(), k.alertas);
    if (k.erros) {
      EXPECT_EQ(resposta().Erros[0].Codigo, std::to_string(k.codigo));
    }
  }
  // A document it already endorsed.
  documento(cte(1));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros(), "7 Documento ja averbado\n");
  // An answer naming another document's key is no endorsement of the one sent: nothing
  // of it is kept.
  insurer->fault(InsurerFault::OtherKey);
  documento(cte(21));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros().rfind("X204 A resposta é do documento ", 0), 0u) << erros();
  EXPECT_TRUE(resposta().Protocolo.empty());
  EXPECT_TRUE(resposta().CTe.empty());
  // A plain address is refused before anything leaves.
  comp->Provider()->GetConfigWebServices().Homologacao.Enviar = "http://127.0.0.1:1/ELTAverbaService.svc";
  documento(cte(9));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_NE(erros().find("O serviço da seguradora exige HTTPS."), std::string::npos) << erros();
  // Only the send exists.
  try {
    comp->Consultar(chave("57", 1));
    ADD_FAILURE();
  } catch (const dfe::EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Serviço não implementado para esta seguradora.");
  }
}

// ---- Porto Seguro

using PortoSeguro = SeguradoraTest<testkit::PortoSeguroInsurer>;

TEST_F(PortoSeguro, EnvioEConsultaPelaChave) {
  comp->SetSeguradora(TSeguradora::segPortoSeguro);
  documento(cte(4));
  ASSERT_TRUE(comp->Enviar()) << erros();
  EXPECT_EQ(resposta().Protocolo, "ELT0000000001");
  EXPECT_EQ(insurer->requests().at(0).method, "POST");

  // Turned on only after the send, so that the folder holds the copies of the query alone.
  comp->Configuracoes.Geral.Salvar = true;
  comp->Configuracoes.WebServices.Salvar = true;
  ASSERT_TRUE(comp->Consultar(chave("57", 4)));
  const auto& q = comp->WebService.Consultar;
  // The query's copies, named by a time stamp of 14 digits.
  std::vector<std::string> tipos;
  for (const std::string& n : arquivos(pasta / "salvos")) {
    ASSERT_TRUE(std::regex_match(n, std::regex("[0-9]{14}-.*"))) << n;
    // 15 skips the 14 digits and the hyphen, leaving the part of the name that does not change.
    tipos.push_back(n.substr(15));
  }
  std::sort(tipos.begin(), tipos.end());  // each copy takes its own time stamp
  EXPECT_EQ(tipos, (std::vector<std::string>{"con-sit-soap.xml", "con-sit.xml", "sit-soap.xml", "sit.xml"}));
  // A GET has no body, so the request copy holds the query string.
  EXPECT_EQ(ler(achar(pasta / "salvos", "-con-sit.xml")), "?out=json&download=1&chave[]=" + chave("57", 4));
  auto rq = insurer->requests().back();
  EXPECT_EQ(rq.method, "GET");
  EXPECT_EQ(rq.target, "/php/conn.php?out=json&download=1&chave[]=" + chave("57", 4));
  EXPECT_EQ(q.ArquivoRetorno, "[{\"chave\":\"" + chave("57", 4) + "\",\"status\":\"AVERBADO\"}]");
  // The answer is plain JSON without an envelope, so both fields hold the same text.
  EXPECT_EQ(q.EnvelopeRetorno, q.ArquivoRetorno);
  EXPECT_TRUE(q.Sucesso);

  // A send after the query goes back to the send address and POST.
  documento(cte(4));
  // The send itself fails because key 4 is already endorsed. What matters is that the query's
  // method and parameters do not stick to the provider.
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(insurer->requests().back().method, "POST");
  EXPECT_EQ(insurer->requests().back().target, "/php/conn.php");
  EXPECT_EQ(erros(), "3 Documento ja averbado\n");

  // Keys: none, or not 44 digits, never leave.
  std::size_t antes = insurer->requests().size();
  EXPECT_FALSE(comp->Consultar(""));
  EXPECT_EQ(comp->WebService.Consultar.Erros[0].Descricao, "Chave do DFe não informada.");
  EXPECT_EQ(comp->WebService.Consultar.Erros[0].Codigo, "X126");
  // Put into the address unchecked, this text would add a parameter of its own to the query. It is
  // refused with the same code as an empty key.
  EXPECT_FALSE(comp->Consultar("123&x=1"));
  EXPECT_EQ(comp->WebService.Consultar.Erros[0].Codigo, "X126");
  EXPECT_EQ(insurer->requests().size(), antes);

  // An answer naming another document's key is no endorsement of the one sent: nothing
  // of it is kept.
  insurer->fault(InsurerFault::OtherKey);
  documento(cte(21));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros().rfind("X204 A resposta é do documento ", 0), 0u) << erros();
  EXPECT_TRUE(resposta().Protocolo.empty());
  EXPECT_TRUE(resposta().CTe.empty());
  // An answer that is no XML reaches the reader and fails there.
  insurer->fault(InsurerFault::NotXml);
  documento(cte(5));
  EXPECT_FALSE(comp->Enviar());
  EXPECT_EQ(erros().rfind("X999 Erro de Conexão: ", 0), 0u) << erros();
}

}  // namespace
}  // namespace orvane::testane
