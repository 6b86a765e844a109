// The NFCom component, its documents and its web services against the local NFCom
// authority; the service table built from the official lists.
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

#include <tuple>

#include <fstream>
#include <map>

#include "core/text.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/webservices/webservices.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/nfcom/authority_fixture.h"
#include "tests/dfe/nfcom/nfcom_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/nfcom_authority.h"

namespace orvane::testnfcom {
namespace {

namespace pd = platform::dfe;

TEST_F(NFComAuthorityTest, OneDocumentIsSentCompressedAndComesBackAuthorisedWithItsProtocol) {
  TNotaFiscal& n = adicionar(10);
  ASSERT_TRUE(comp->Enviar());
  auto rq = authority->requests();
  ASSERT_EQ(rq.size(), 1u);
  // The body decodes to exactly the signed NFCom element; the gzip header has
  // modification time 0 and operating system 255.
  const std::string& assinado = n.XMLAssinado();
  std::size_t ini = assinado.find("<NFCom");
  std::size_t fim = assinado.find("</NFCom>") + 8;
  EXPECT_EQ(rq[0].message, assinado.substr(ini, fim - ini));
  ASSERT_GE(rq[0].compressed.size(), 10u);
  EXPECT_EQ(rq[0].compressed.substr(4, 4), std::string(4, '\0'));
  EXPECT_EQ(static_cast<unsigned char>(rq[0].compressed[9]), 255);
  EXPECT_TRUE(rq[0].header.empty());
  EXPECT_EQ(rq[0].action, "http://www.portalfiscal.inf.br/nfcom/wsdl/NFComRecepcao/nfComRecepcao");
  EXPECT_EQ(n.cStat(), 100);
  EXPECT_TRUE(n.Confirmada());
  EXPECT_EQ(n.NFCom().procNFCom.nProt, authority->protocolOf(n.NumID()));
  EXPECT_NE(n.XMLOriginal().find("<nfcomProc"), std::string::npos);
  EXPECT_NE(n.XMLOriginal().find("<protNFCom"), std::string::npos);
  EXPECT_TRUE(pd::verifySignature(ElementoNFCom(n.XMLOriginal()), "infNFCom").valid);
  // The QR code names the key and the environment; a normal emission carries no signature.
  const std::string& qr = n.NFCom().infNFComSupl.qrCodNFCom;
  EXPECT_NE(qr.find("chNFCom=" + n.NumID() + "&tpAmb=2"), std::string::npos);
  EXPECT_EQ(qr.find("&sign="), std::string::npos);
}

// Whatever comes back in place of the authority's answer to a note it processed, the
// note is not taken as authorised; a query then finds the one authorisation it holds.
TEST_F(NFComAuthorityTest, ADamagedAnswerToAProcessedSendConfirmsNothing) {
  const struct {
    const char* nome;
    testkit::kit::Fault falha;
  } casos[] = {{"connection closed", testkit::kit::Fault::Drop},          {"HTTP 500", testkit::kit::Fault::ServerError},
               {"HTML of a gateway", testkit::kit::Fault::BadGateway},     {"no XML", testkit::kit::Fault::Garbage},
               {"an empty body", testkit::kit::Fault::Empty},              {"entity expansion", testkit::kit::Fault::Entities},
               {"external document type", testkit::kit::Fault::ExternalDtd}, {"17 MiB", testkit::kit::Fault::Oversized}};
  int numero = 60;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    comp->NotasFiscais.Clear();
    TNotaFiscal& n = adicionar(++numero);
    authority->fault("NFCom", c.falha);
    bool enviado = false;
    erroDe([&] { enviado = comp->Enviar(); });
    EXPECT_FALSE(enviado);
    EXPECT_FALSE(n.Confirmada());
    EXPECT_TRUE(n.NFCom().procNFCom.nProt.empty());
    const std::string chave = n.NumID();
    ASSERT_TRUE(comp->Consultar(chave));
    EXPECT_EQ(comp->WebServices().Consulta.cStat, 100);
    EXPECT_EQ(comp->WebServices().Consulta.Protocolo, authority->protocolOf(chave));
  }
}

TEST_F(NFComAuthorityTest, BatchLimitsRefuseBeforeAnythingIsSent) {
  EXPECT_EQ(erroDe([&] { comp->Enviar(); }), "ERRO: Nenhuma NFCom-e adicionada ao Lote");
  for (int i = 0; i < 51; ++i) adicionar(100 + i);
  EXPECT_EQ(erroDe([&] { comp->Enviar(); }),
            "ERRO: Conjunto de NFCom-e transmitidas (máximo de 50 NFCom-e) excedido. Quantidade atual: 51");
  comp->NotasFiscais.Clear();
  adicionar(1);
  adicionar(2);
  EXPECT_EQ(erroDe([&] { comp->Enviar(); }),
            "ERRO: Conjunto de NFCom-e transmitidos (máximo de 1 NFCom-e) excedido. Quantidade atual: 2");
  EXPECT_TRUE(authority->requests().empty());
}

TEST(NFComRecepcaoTest, AnEncodedMessageOverOneMegabyteIsRefused) {
  EXPECT_EQ(TNFComRecepcao::ExcessoDeTamanho(1048576), "");
  EXPECT_EQ(TNFComRecepcao::ExcessoDeTamanho(1048577),
            "Tamanho do XML de Dados superior a 1 Mbytes. Tamanho atual: 1024 Kbytes");
}

TEST_F(NFComAuthorityTest, ADenialKeepsItsProtocolAndARejectionItsReason) {
  authority->outcomes({110, 225});
  TNotaFiscal& negada = adicionar(20);
  std::string e = erroDe([&] { comp->Enviar(); });
  EXPECT_EQ(e, "Uso Denegado");
  EXPECT_EQ(comp->WebServices().Enviar.cStat, 110);
  EXPECT_EQ(negada.cStat(), 110);
  EXPECT_FALSE(negada.NFCom().procNFCom.nProt.empty());
  EXPECT_NE(negada.XMLOriginal().find("<nfcomProc"), std::string::npos);

  comp->NotasFiscais.Clear();
  adicionar(21);
  e = erroDe([&] { comp->Enviar(); });
  EXPECT_EQ(e, "Rejeição: Falha no Schema XML da NFCom");
  EXPECT_EQ(comp->WebServices().Enviar.cStat, 225);
}

TEST_F(NFComAuthorityTest, QueryAndCancellationFollowWhatTheAuthorityHolds) {
  TNotaFiscal& n = adicionar(30);
  ASSERT_TRUE(comp->Enviar());
  const std::string chave = n.NumID();
  TNFComConsulta& q = comp->WebServices().Consulta;
  ASSERT_TRUE(comp->Consultar(chave));
  EXPECT_EQ(q.cStat, 100);
  EXPECT_EQ(q.Protocolo, authority->protocolOf(chave));
  EXPECT_EQ(comp->NotasFiscais.Count(), 0u);
  // A key the authority does not hold.
  ASSERT_TRUE(comp->Consultar(chaveValida(999)));
  EXPECT_EQ(q.cStat, 217);
  EXPECT_EQ(erroDe([&] { comp->Consultar("3525031234567800019562001"); }),
            "Chave \"3525031234567800019562001\" inválida.");

  // The cancellation of the loaded document asks its protocol first.
  comp->NotasFiscais.Clear();
  adicionar(30);
  comp->NotasFiscais[0].Assinar();
  ASSERT_EQ(comp->NotasFiscais[0].NumID(), chave);
  ASSERT_TRUE(comp->Cancelamento("Cancelamento por erro de digitacao"));
  EXPECT_EQ(comp->WebServices().EnvEvento.cStat, 135);
  EXPECT_EQ(authority->situationOf(chave), 101);
  const TInfEventoCollectionItem& ev = comp->EventoNFCom.Evento[0];
  EXPECT_EQ(ev.InfEvento.id, "ID110111" + chave + "001");
  EXPECT_EQ(ev.RetInfEvento.cStat, 135);
  EXPECT_NE(ev.RetInfEvento.XML.find("<procEventoNFCom"), std::string::npos);
  // The same event again is refused with the authority's reason.
  EXPECT_EQ(erroDe([&] { comp->Cancelamento("Cancelamento por erro de digitacao"); }),
            "Rejeição: Duplicidade de Evento");
}

// A query answer that cannot be trusted leaves the loaded document as it was: an answer
// that is no XML, and a protocol whose digest is not the document's.
TEST_F(NFComAuthorityTest, AQueryAnswerThatDoesNotFitLeavesTheLoadedDocumentAlone) {
  TNotaFiscal& n = adicionar(32);
  ASSERT_TRUE(comp->Enviar());
  const std::string chave = n.NumID();
  comp->NotasFiscais.Clear();
  TNotaFiscal& d = adicionar(32);
  d.Assinar();
  const std::string antes = d.XMLOriginal();
  const int situacao = d.NFCom().procNFCom.cStat;
  authority->fault("consSitNFCom", testkit::kit::Fault::Garbage);
  EXPECT_FALSE(erroDe([&] { comp->Consultar({}); }).empty());
  EXPECT_EQ(d.XMLOriginal(), antes);
  EXPECT_EQ(d.NFCom().procNFCom.cStat, situacao);

  comp->Configuracoes.Geral.ValidarDigest = true;
  d.NFCom().Signature.DigestValue = pd::base64Encode(pd::sha1("outro documento"));
  EXPECT_NE(erroDe([&] { comp->Consultar({}); }).find("DigestValue do documento " + chave + " não confere."),
            std::string::npos);
  EXPECT_EQ(d.XMLOriginal(), antes);
  EXPECT_EQ(d.NFCom().procNFCom.cStat, situacao);
  EXPECT_TRUE(d.NFCom().procNFCom.nProt.empty());

  // The protocol of another NFCom, whatever its digest: refused, naming both keys.
  comp->Configuracoes.Geral.ValidarDigest = false;
  comp->NotasFiscais.Clear();
  TNotaFiscal& outra = adicionar(33);
  ASSERT_TRUE(comp->Enviar());
  const std::string chaveOutra = outra.NumID();
  comp->NotasFiscais.Clear();
  TNotaFiscal& e = adicionar(32);
  e.Assinar();
  const std::string antesE = e.XMLOriginal();
  authority->protocolOfNext(chaveOutra);
  EXPECT_NE(erroDe([&] { comp->Consultar({}); }).find("protocolo da chave " + chaveOutra + ", e a consulta foi da chave " +
                                                      chave),
            std::string::npos);
  EXPECT_EQ(e.XMLOriginal(), antesE);
  EXPECT_TRUE(e.NFCom().procNFCom.nProt.empty());
}

// The files under a folder, by name, with their texts.
std::map<std::string, std::string> arquivosDe(const std::filesystem::path& pasta) {
  std::map<std::string, std::string> r;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta, ec))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      r[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  return r;
}

// A query that extracts events keeps each of the answer's processed events in a file of
// its own named by its id, with or without a loaded document; with one loaded and files
// kept, the document and its events also go together into "<key>-NFComDFe.xml".
TEST_F(NFComAuthorityTest, AQueryKeepsTheAnswersEventsAndTheDocumentWithThem) {
  TNotaFiscal& n = adicionar(31);
  ASSERT_TRUE(comp->Enviar());
  const std::string chave = n.NumID();
  ASSERT_TRUE(comp->Cancelamento("Cancelamento por erro de digitacao"));
  comp->NotasFiscais.Clear();
  const std::filesystem::path salvos = folder / "salvos";
  std::filesystem::remove_all(salvos);
  const std::string nomeDoEvento = "110111" + chave + "001-procEventoNFCom.xml";
  const std::string inicio = "<procEventoNFCom versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfcom\">";
  auto& a = comp->Configuracoes.Arquivos;
  a.Salvar = false;
  a.SalvarEvento = true;
  ASSERT_TRUE(comp->Consultar(chave, false));
  EXPECT_EQ(arquivosDe(salvos).count(nomeDoEvento), 0u) << "events kept only when extracted";
  const TNFComConsulta& consulta = comp->WebServices().Consulta;
  ASSERT_EQ(consulta.procEventoNFCom.Count(), 1u);
  EXPECT_EQ(consulta.procEventoNFCom[0].RetEventoNFCom.retInfEvento.cStat, 135);
  ASSERT_TRUE(comp->Consultar(chave, true));
  auto arquivos = arquivosDe(salvos);
  ASSERT_EQ(arquivos.count(nomeDoEvento), 1u);
  EXPECT_EQ(arquivos[nomeDoEvento].rfind(inicio, 0), 0u) << arquivos[nomeDoEvento];
  EXPECT_NE(arquivos[nomeDoEvento].find("<retEventoNFCom"), std::string::npos);

  std::filesystem::remove_all(salvos);
  a.Salvar = true;
  adicionar(31).Assinar();
  ASSERT_TRUE(comp->Consultar({}, true));
  TNFComConsulta& q = comp->WebServices().Consulta;
  EXPECT_EQ(q.RetNFComDFe.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFComDFe><nfcomProc versao=\"1.00\">", 0),
            0u)
      << q.RetNFComDFe;
  EXPECT_NE(q.RetNFComDFe.find("</nfcomProc><procEventoNFCom versao=\"1.00\"><procEventoNFCom"), std::string::npos);
  arquivos = arquivosDe(salvos);
  ASSERT_EQ(arquivos.count(chave + "-NFComDFe.xml"), 1u);
  EXPECT_EQ(arquivos[chave + "-NFComDFe.xml"], q.RetNFComDFe);
  EXPECT_EQ(arquivos.count(nomeDoEvento), 1u);
}

TEST_F(NFComAuthorityTest, EventLimitsAndKeysAreCheckedBeforeSending) {
  EXPECT_EQ(erroDe([&] { comp->EnviarEvento(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
  for (int i = 0; i < 21; ++i) comp->EventoNFCom.Evento.New().InfEvento.chNFCom = chaveValida(i + 1);
  EXPECT_EQ(erroDe([&] { comp->EnviarEvento(1); }),
            "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
  comp->EventoNFCom.Evento.Clear();
  adicionar(40).Assinar();
  TInfEvento& ev = comp->EventoNFCom.Evento.New().InfEvento;
  ev.chNFCom = chaveValida(41);
  ev.tpEvento = TZAZiTipoEvento::teCancelamento;
  EXPECT_EQ(erroDe([&] { comp->EnviarEvento(1); }),
            "Não existe NFCom com a chave [" + chaveValida(41) + "] carregada");
  // An event the NFCom layout does not have (a correction letter, a manifestation).
  ev.chNFCom = chaveValida(40);
  for (auto [tipo, codigo] : {std::pair{TZAZiTipoEvento::teCCe, "O evento 110110 "},
                              std::pair{TZAZiTipoEvento::teManifDestCiencia, "O evento 210210 "},
                              std::pair{TZAZiTipoEvento::teNaoMapeado, "O evento "}}) {
    ev.tpEvento = tipo;
    EXPECT_EQ(erroDe([&] { comp->EnviarEvento(1); }),
              std::string(codigo) + "não existe na NFCom: o leiaute da NFCom só tem o cancelamento (110111), a "
              "vinculação do pagamento (110300) e o cancelamento da vinculação do pagamento (110301). Nada foi "
              "enviado à SEFAZ.");
  }
  EXPECT_TRUE(authority->requests().empty());
}

// A batch of events goes out one message per event (the layout takes one), each
// answered on its own; a refusal stops the batch and the events before it keep theirs.
TEST_F(NFComAuthorityTest, EveryEventOfABatchIsSentInItsOwnMessage) {
  std::vector<std::string> chaves;
  std::string cnpj;
  for (int n : {60, 61}) {
    comp->NotasFiscais.Clear();
    TNotaFiscal& d = adicionar(n);
    ASSERT_TRUE(comp->Enviar());
    chaves.push_back(d.NumID());
    cnpj = d.NFCom().Emit.CNPJ;
  }
  comp->NotasFiscais.Clear();
  auto cancelar = [&](const std::string& chave) {
    TInfEvento& e = comp->EventoNFCom.Evento.New().InfEvento;
    e.chNFCom = chave;
    e.CNPJ = cnpj;
    e.dhEvento = comp->Relogio.agora();
    e.tpEvento = TZAZiTipoEvento::teCancelamento;
    e.detEvento.nProt = authority->protocolOf(chave);
    e.detEvento.xJust = "Cancelamento por erro de digitacao";
  };
  for (const std::string& c : chaves) cancelar(c);
  const std::size_t antes = authority->requests().size();
  ASSERT_TRUE(comp->EnviarEvento(7));
  EXPECT_EQ(authority->requests().size(), antes + 2);
  for (std::size_t i = 0; i < chaves.size(); ++i) {
    const TInfEventoCollectionItem& ev = comp->EventoNFCom.Evento[i];
    EXPECT_EQ(authority->situationOf(chaves[i]), 101) << i;
    EXPECT_EQ(ev.InfEvento.id, "ID110111" + chaves[i] + "001");
    EXPECT_EQ(ev.RetInfEvento.cStat, 135) << i;
    EXPECT_NE(ev.RetInfEvento.XML.find(chaves[i]), std::string::npos) << i;
  }
  // The second event refused: the batch stops with its reason, the first keeps its result.
  comp->EventoNFCom.Evento.Clear();
  comp->NotasFiscais.Clear();
  TNotaFiscal& d = adicionar(62);
  ASSERT_TRUE(comp->Enviar());
  const std::string nova = d.NumID();
  comp->NotasFiscais.Clear();
  cancelar(nova);
  cancelar(chaves[0]);
  EXPECT_EQ(erroDe([&] { comp->EnviarEvento(8); }), "Rejeição: Duplicidade de Evento");
  EXPECT_EQ(authority->situationOf(nova), 101);
  EXPECT_EQ(comp->EventoNFCom.Evento[0].RetInfEvento.cStat, 135);
  EXPECT_EQ(comp->EventoNFCom.Evento[1].RetInfEvento.cStat, 0);

  // An answer registering another event of the key is no answer to this one.
  comp->EventoNFCom.Evento.Clear();
  comp->NotasFiscais.Clear();
  TNotaFiscal& t = adicionar(63);
  ASSERT_TRUE(comp->Enviar());
  const std::string terceira = t.NumID();
  authority->fault("eventoNFCom", testkit::kit::Fault::OtherEvent);
  EXPECT_EQ(erroDe([&] { comp->Cancelamento("Cancelamento por erro de digitacao"); }),
            "Resposta do webservice não corresponde ao evento enviado (tipo 110111, sequência 1, chave " + terceira +
                ").");
  EXPECT_EQ(authority->situationOf(terceira), 100);
  EXPECT_EQ(comp->EventoNFCom.Evento[0].RetInfEvento.nProt, "");
}

// The issuer's CNPJ is checked against the certificate before anything is signed.
TEST_F(NFComAuthorityTest, TheIssuersCnpjMustBeSoundAndTheCertificatesCompany) {
  TNotaFiscal& n = adicionar(70);
  const std::string proprio = n.NFCom().Emit.CNPJ;
  std::string errado = proprio;
  errado.back() = errado.back() == '9' ? '0' : static_cast<char>(errado.back() + 1);
  const struct {
    std::string cnpj;
    std::string texto;
  } casos[] = {{errado, "Erro CNPJ Documento: dígitos verificadores inválidos (" + errado + ")"},
               {"11222333000181", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"}};
  for (const auto& c : casos) {
    n.NFCom().Emit.CNPJ = c.cnpj;
    EXPECT_EQ(erroDe([&] { n.Assinar(); }), c.texto) << c.cnpj;
    EXPECT_EQ(n.NFCom().Signature.SignatureValue, "") << c.cnpj;
  }
  n.NFCom().Emit.CNPJ = proprio;
  n.Assinar();
  EXPECT_NE(n.XMLAssinado().find("<SignatureValue>"), std::string::npos);
}

TEST_F(NFComAuthorityTest, StatusAndTheOfflineQRCode) {
  TNFComStatusServico& st = comp->WebServices().StatusServico;
  // An answer read only in part is refused, naming it; never half taken.
  authority->fault("consStatServNFCom", testkit::kit::Fault::BadNumber);
  EXPECT_NE(erroDe([&] { st.Executar(); }).find("(retConsStatServNFCom): "), std::string::npos);
  EXPECT_EQ(st.cStat, 0);
  ASSERT_TRUE(st.Executar());
  EXPECT_EQ(st.cStat, 107);
  EXPECT_EQ(st.Msg, "Serviço em Operação\r\n");
  TNotaFiscal& n = adicionar(50);
  n.NFCom().Ide.tpEmis = TZAZiTipoEmissao::teOffLine;
  n.GerarXML();
  std::string qr = comp->GetURLQRCode(n.NFCom());
  std::size_t p = qr.find("&sign=");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(qr.substr(p + 6), pd::base64Encode(comp->Assinador().certificate().signSha1(n.NumID())));
}

// The generic sender takes the caller's message, address and action; it goes only to a
// host of the service table, over HTTPS, and reads the body without the namespace.
TEST_F(NFComAuthorityTest, TheGenericSenderGoesOnlyToTheTablesHostsOverHttps) {
  TNFComEnvioWebService& g = comp->WebServices().EnvioWebService;
  g.XMLEnvio = "<consStatServNFCom xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><tpAmb>2</tpAmb>"
               "<xServ>STATUS</xServ></consStatServNFCom>";
  g.URLEnvio = authority->url("/WS/NFComStatusServico");
  g.SoapActionEnvio = "http://www.portalfiscal.inf.br/nfcom/wsdl/NFComStatusServico/nfcomStatusServicoNF";
  ASSERT_TRUE(g.Executar()) << g.Msg;
  EXPECT_NE(g.RetWS.find("<cStat>107</cStat>"), std::string::npos) << g.RetWS;
  EXPECT_EQ(g.RetWS.find("xmlns=\"http://www.portalfiscal.inf.br/nfcom\""), std::string::npos) << g.RetWS;
  EXPECT_EQ(g.Versao(), "1.00");
  const std::size_t antes = authority->requests().size();
  for (const std::string& url : {std::string("https://outro.exemplo.invalid/WS/NFComStatusServico"),
                                 core::replaceAll(g.URLEnvio, "https://", "http://")}) {
    SCOPED_TRACE(url);
    g.URLEnvio = url;
    EXPECT_THROW(g.Executar(), EZAZiDFeException);
  }
  g.URLEnvio = authority->url("/WS/NFComStatusServico");
  g.XMLEnvio = "<consStatServNFCom versao=\"1.00\"><tpAmb>2</tpAmb>";
  EXPECT_NE(erroDe([&] { g.Executar(); }).find("XML de envio inválido"), std::string::npos);
  EXPECT_EQ(authority->requests().size(), antes);
}

// The service's version follows the schema folder: the newest schema of the message not
// above the table's version; a folder without any schema is refused before sending.
TEST_F(NFComAuthorityTest, TheServiceVersionFollowsTheSchemaFolder) {
  TNFComStatusServico& st = comp->WebServices().StatusServico;
  const std::filesystem::path vazia = folder / "sem-schemas", antiga = folder / "schemas-antigas";
  std::filesystem::create_directories(vazia);
  std::filesystem::create_directories(antiga);
  comp->Configuracoes.Arquivos.PathSchemas = vazia;
  EXPECT_EQ(erroDe([&] { st.Executar(); }), "Nenhum arquivo de Schema encontrado na pasta: \n" + vazia.string());
  EXPECT_TRUE(authority->requests().empty());
  for (const char* f : {"consStatServNFCom_v0.90.xsd", "consStatServNFCom_v0.50.xsd", "consStatServNFCom_v1.10.xsd"})
    std::ofstream(antiga / f) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>";
  comp->Configuracoes.Arquivos.PathSchemas = antiga;
  erroDe([&] { st.Executar(); });
  EXPECT_EQ(st.VersaoServico, "0.90");
}

// The shared authority's receipt time, over 50 whole minutes off the local clock in a
// state without daylight saving time, is taken back an hour; 40 minutes off it stays.
TEST_F(NFComAuthorityTest, TheSharedAuthoritysReceiptTimeIsTakenBackAnHourWhenItIsOff) {
  TNFComStatusServico& st = comp->WebServices().StatusServico;
  // The installation's clock in the authority's zone (-03:00), whatever zone the machine
  // runs in, so the first answer is taken as it came.
  comp->Relogio.Agora = [] {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return core::DateTime::fromCivil(1970, 1, 1).addMs(ms - 3 * 3600000);
  };
  ASSERT_TRUE(st.Executar());
  const core::DateTime dela = st.dhRecbto;
  ASSERT_FALSE(dela.isEmpty());
  const auto perto = [](core::DateTime a, core::DateTime b) { return std::llabs(a.ms() - b.ms()) < 5 * 60000; };
  for (const auto& [atraso, corrigido] : {std::pair{70, true}, std::pair{40, false}}) {
    const core::DateTime relogio = dela.addMs(-static_cast<std::int64_t>(atraso) * 60000);
    comp->Relogio.Agora = [relogio] { return relogio; };
    ASSERT_TRUE(st.Executar()) << atraso;
    EXPECT_TRUE(perto(st.dhRecbto, corrigido ? dela.addMs(-60 * 60000) : dela))
        << atraso << " minutes: " << st.dhRecbto.ms() - dela.ms();
  }
}

TEST_F(NFComAuthorityTest, TheEmissionTimeMayLieAtMostFiveMinutesAhead) {
  const core::DateTime agora = core::DateTime::fromCivil(2025, 3, 1, 10, 0, 0);
  comp->Relogio.Agora = [agora] { return agora; };
  TNotaFiscal& n = adicionar(60);
  n.NFCom().Ide.dhEmi = agora.addMs(299 * 1000);
  EXPECT_TRUE(n.ValidarRegrasdeNegocios());
  EXPECT_EQ(n.ErroRegrasdeNegocios(), "");
  n.NFCom().Ide.dhEmi = agora.addMs(301 * 1000);
  EXPECT_FALSE(n.ValidarRegrasdeNegocios());
  EXPECT_EQ(n.ErroRegrasdeNegocios(), "Erro(s) nas Regras de negócios da nota: 60\n"
                                      "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento\n");
}

TEST_F(NFComAuthorityTest, LoadingSplitsDocumentsAtTheirEnds) {
  TNotaFiscal& a = adicionar(70);
  a.Assinar();
  std::string texto = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ElementoNFCom(a.XMLAssinado()) +
                      ElementoNFCom(a.XMLAssinado());
  TZAZiNFCom outro;
  ASSERT_TRUE(outro.NotasFiscais.LoadFromString(texto));
  EXPECT_EQ(outro.NotasFiscais.Count(), 2u);
  EXPECT_EQ(outro.NotasFiscais[1].NumID(), a.NumID());
  // Two saved files one after the other, each with its own declaration.
  const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  TZAZiNFCom arquivos;
  ASSERT_TRUE(arquivos.NotasFiscais.LoadFromString(declaracao + ElementoNFCom(a.XMLAssinado()) + "\r\n" + declaracao +
                                                   ElementoNFCom(a.XMLAssinado()) + "\r\n"));
  EXPECT_EQ(arquivos.NotasFiscais.Count(), 2u);
  // A text that is no XML adds nothing and is raised; a processed form without its NFCom
  // is no document.
  EXPECT_THROW(outro.NotasFiscais.LoadFromString(ElementoNFCom(a.XMLAssinado()) + "<NFCom><infNFCom"),
               EZAZiNFComException);
  EXPECT_EQ(outro.NotasFiscais.Count(), 2u);
  TZAZiNFCom sem;
  EXPECT_FALSE(sem.NotasFiscais.LoadFromString("<nfcomProc/>"));
  std::string erros;
  TZAZiNFCom vazio;
  EXPECT_FALSE(vazio.NotasFiscais.VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhuma NFCom carregada");
  EXPECT_TRUE(vazio.NotasFiscais.ValidarRegrasdeNegocios(erros));
}

// The list's INI entries: the first document as INI text, and a text read into a new
// document with the component's settings as its defaults, whose XML is generated.
TEST_F(NFComAuthorityTest, TheListReadsAndWritesTheIniForm) {
  TZAZiNFCom vazio;
  EXPECT_EQ(vazio.NotasFiscais.GerarIni(), "");
  TNotaFiscal& a = adicionar(90);
  a.GerarXML();
  const std::string ini = comp->NotasFiscais.GerarIni();
  ASSERT_NE(ini.find("[infNFCom]\r\nID=NFCom" + a.NumID()), std::string::npos) << ini.substr(0, 80);
  TZAZiNFCom outro;
  outro.Configuracoes.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  std::string semAmbiente = ini;
  semAmbiente.erase(semAmbiente.find("tpAmb=2\r\n"), 9);
  ASSERT_TRUE(outro.NotasFiscais.LoadFromIni(semAmbiente));
  ASSERT_EQ(outro.NotasFiscais.Count(), 1u);
  EXPECT_EQ(outro.NotasFiscais[0].NFCom().Ide.tpAmb, TZAZiTipoAmbiente::taProducao);
  EXPECT_NE(outro.NotasFiscais[0].XMLOriginal().find("<nNF>90</nNF>"), std::string::npos);
  // A text the reader refuses adds nothing.
  std::string ruim = ini;
  ruim.replace(ruim.find("tpAmb=2"), 7, "tpAmb=7");
  EXPECT_THROW(outro.NotasFiscais.LoadFromIni(ruim), std::exception);
  EXPECT_EQ(outro.NotasFiscais.Count(), 1u);
}

TEST(NFComComponentTest, SchemasOfEventsAndThePrintLink) {
  TZAZiNFCom c;
  EXPECT_EQ(c.IdentificaSchema("<infEvento><tpEvento> 110111 </tpEvento></infEvento>"), TSchemaNFCom::schevCancNFCom);
  EXPECT_EQ(c.IdentificaSchema("<infEvento><tpEvento>110112</tpEvento></infEvento>"), TSchemaNFCom::schNFCom);
  EXPECT_EQ(c.IdentificaSchema("<infNFCom/>"), TSchemaNFCom::schNFCom);
  EXPECT_TRUE(c.GerarNomeArqSchemaEvento(TSchemaNFCom::schevCancNFCom, 0).empty());
  EXPECT_EQ(c.GerarNomeArqSchemaEvento(TSchemaNFCom::schevCancNFCom, 1.00).filename(), "evCancNFCom_v1.00.xsd");
  // Without a printed form every print says so; a send that asks to print prints nothing.
  for (const auto& imprimir : std::vector<std::function<void()>>{
           [&] { c.ImprimirEvento(); }, [&] { c.NotasFiscais.Imprimir(); }, [&] { c.NotasFiscais.ImprimirPDF(); }}) {
    try {
      imprimir();
      ADD_FAILURE() << "printed without a DANFCom";
    } catch (const EZAZiNFComException& e) {
      EXPECT_STREQ(e.what(), "Componente DANFCom não associado.");
    }
  }
}

// ---- the service table of the official lists

class NFComServiceTableTest : public ::testing::Test {
 protected:
  std::string erroDe(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  TZAZiNFCom comp;
};

TEST_F(NFComServiceTableTest, StatesGoToTheSharedAuthorityOrSayTheyAreNotConfigured) {
  using A = TZAZiTipoAmbiente;
  EXPECT_EQ(comp.URLDoServico("AC", A::taHomologacao, "NFComStatusServico", 1.00),
            "https://nfcom-homologacao.svrs.rs.gov.br/WS/NFComStatusServico/NFComStatusServico.asmx");
  EXPECT_EQ(comp.URLDoServico("SP", A::taProducao, "NFComRecepcao", 1.00),
            "https://nfcom.svrs.rs.gov.br/WS/NFComRecepcao/NFComRecepcao.asmx");
  EXPECT_EQ(comp.URLDoServico("SP", A::taProducao, "URL-QRCode", 1.00),
            "http://dfe-portal.svrs.rs.gov.br/NFCom/QRCode");
  // No published address could be found for MG and MT, nor for MS in homologation;
  // MS in production names no service at all. Each refusal says what to do.
  const std::string faca = " Peça ao administrador do sistema que informe, no ajuste da instalação "
                           "\"NFComArquivoServicos\", um arquivo de serviços da NFCom com a chave ";
  EXPECT_EQ(erroDe([&] { comp.URLDoServico("MS", A::taProducao, "NFComStatusServico", 1.00); }),
            "URL para o serviço \"NFComStatusServico\" não encontrada na sessão \"NFCom_MS_P\" no arquivo "
            "\"ZAZiNFComServicos\". Serviço não configurado para MS, ambiente de produção." +
                faca + "\"NFComStatusServico_1.00\" da sessão \"NFCom_MS_P\" preenchida com o endereço publicado "
                "pela SEFAZ de MS.");
  for (auto [uf, amb, servico] : {std::tuple{"MG", A::taProducao, "NFComRecepcao"},
                                  std::tuple{"MG", A::taHomologacao, "NFComRecepcaoEvento"},
                                  std::tuple{"MT", A::taProducao, "URL-QRCode"},
                                  std::tuple{"MT", A::taHomologacao, "NFComConsulta"},
                                  std::tuple{"MS", A::taHomologacao, "NFComStatusServico"}}) {
    const std::string secao = std::string("NFCom_") + uf + (amb == A::taProducao ? "_P" : "_H");
    EXPECT_EQ(erroDe([&] { comp.URLDoServico(uf, amb, servico, 1.00); }),
              std::string("Serviço ") + servico + " da NFCom não configurado para " + uf + ", ambiente de " +
                  (amb == A::taProducao ? "produção" : "homologação") +
                  ": a tabela de serviços não tem endereço publicado (sessão \"" + secao + "\")." + faca + "\"" +
                  servico + "_1.00\" da sessão \"" + secao + "\" preenchida com o endereço publicado pela SEFAZ de " +
                  uf + ".");
  }
  // Doing so: a table of services given to the component serves the state.
  std::filesystem::path f = testdfe::scratchFolder("nfcom-mg") / "servicos.ini";
  std::ofstream(f) << "[NFCom_MG_P]\nNFComRecepcao_1.00=https://nfcom.mg.example/nfcom/services/NFComRecepcao\n";
  TZAZiNFCom mg;
  mg.Configuracoes.WebServices.ArquivoServicos = f;
  EXPECT_EQ(mg.URLDoServico("MG", A::taProducao, "NFComRecepcao", 1.00),
            "https://nfcom.mg.example/nfcom/services/NFComRecepcao");
  EXPECT_EQ(erroDe([&] { comp.URLDoServico("SVC-AN", A::taProducao, "NFComRecepcao", 1.00); }),
            "Sessão \"NFCom_SVC-AN_P\", não encontrada no arquivo \"ZAZiNFComServicos\"");
}

TEST_F(NFComServiceTableTest, AKeyOfAnOlderVersionOrOfTheServiceAloneServesThroughUsar) {
  std::filesystem::path f = testdfe::scratchFolder("nfcom-versoes") / "servicos.ini";
  std::ofstream(f) << "[NFCom_SP_H]\nUsar=NFCom_XX_H\n"
                      "[NFCom_XX_H]\nNFComRecepcao_0.90=https://a.example/090\nNFComRecepcao_1.00=https://a.example/100\n"
                      "NFComRecepcao_1.20=https://a.example/120\nNFComConsulta=https://a.example/consulta\n"
                      "NFComStatusServico_1.50=https://a.example/150\n";
  comp.Configuracoes.WebServices.ArquivoServicos = f;
  const auto H = TZAZiTipoAmbiente::taHomologacao;
  struct Caso {
    const char* servico;
    double pedida;
    std::string url;
    double achada;
  };
  for (const Caso& k : {Caso{"NFComRecepcao", 1.00, "https://a.example/100", 1.00},
                        Caso{"NFComRecepcao", 1.10, "https://a.example/100", 1.00},
                        Caso{"NFComRecepcao", 2.00, "https://a.example/120", 1.20},
                        Caso{"NFComConsulta", 1.00, "https://a.example/consulta", 1.00}}) {
    SCOPED_TRACE(std::string(k.servico) + " " + std::to_string(k.pedida));
    double achada = -1;
    EXPECT_EQ(comp.URLDoServico("SP", H, k.servico, k.pedida, &achada), k.url);
    EXPECT_DOUBLE_EQ(achada, k.achada);
  }
  // Only a newer version than the one asked for: the section ending the road is named.
  EXPECT_EQ(erroDe([&] { comp.URLDoServico("SP", H, "NFComStatusServico", 1.00); }),
            "URL para o serviço \"NFComStatusServico\" não encontrada na sessão \"NFCom_XX_H\" no arquivo "
            "\"ZAZiNFComServicos\"");
}

// A table of services given to the program that sends a web service in clear is
// refused, naming the service and the section; the public pages may be http.
TEST_F(NFComServiceTableTest, AWebServiceAddressThatIsNoHttpsIsRefused) {
  std::filesystem::path f = testdfe::scratchFolder("nfcom-http") / "servicos.ini";
  std::ofstream(f) << "[NFCom_SP_P]\nUsar=NFCom_XX_P\n"
                      "[NFCom_XX_P]\nNFComRecepcao_1.00=http://a.example/recepcao\n"
                      "NFComConsulta_1.00=ftp://a.example/consulta\nURL-QRCode_1.00=http://a.example/qrcode\n";
  comp.Configuracoes.WebServices.ArquivoServicos = f;
  const auto P = TZAZiTipoAmbiente::taProducao;
  EXPECT_EQ(erroDe([&] { comp.URLDoServico("SP", P, "NFComRecepcao", 1.00); }),
            "O endereço do serviço \"NFComRecepcao\" na sessão \"NFCom_XX_P\" do arquivo \"ZAZiNFComServicos\" não é "
            "um endereço https: http://a.example/recepcao");
  EXPECT_NE(erroDe([&] { comp.URLDoServico("SP", P, "NFComConsulta", 1.00); }).find("ftp://a.example/consulta"),
            std::string::npos);
  EXPECT_EQ(comp.URLDoServico("SP", P, "URL-QRCode", 1.00), "http://a.example/qrcode");
}

TEST_F(NFComServiceTableTest, ACircularRedirectionIsRefused) {
  std::filesystem::path f = testdfe::scratchFolder("nfcom-circular") / "servicos.ini";
  std::ofstream(f) << "[NFCom_SP_H]\nUsar=NFCom_RS_H\n[NFCom_RS_H]\nUsar=NFCom_SP_H\n";
  comp.Configuracoes.WebServices.ArquivoServicos = f;
  EXPECT_EQ(erroDe([&] { comp.URLDoServico("SP", TZAZiTipoAmbiente::taHomologacao, "NFComConsulta", 1.00); }),
            "Redirecionamento circular detectado: Sessão \"NFCom_SP_H\" no arquivo \"ZAZiNFComServicos\"");
}

}  // namespace
}  // namespace orvane::testnfcom
