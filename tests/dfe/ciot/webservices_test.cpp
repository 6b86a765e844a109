// The CIOT component against the local eFrete and Pamcard operators over HTTPS with
// the company's certificate.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "dfe/ciot/component.h"
#include "dfe/ciot/webservices/webservices.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/fluxo_sem_fim.h"
#include "tests/support/ciot_operators.h"

using namespace orvane::dfe;
using namespace orvane::dfe::ciot;
namespace fs = std::filesystem;

namespace {

// Drives the CIOT component end to end: a test starts a local operator, lets configurar point the
// component at it, fills one contract through contrato and sends it. The outcome is read from the
// component's last answer, from the files it saved and from what the operator recorded. For
// eFrete, configurar also logs in, and contrato puts that session's token into the later requests.
// Tests that expect a refusal use erroDe, which turns the exception into text to compare. The
// operator has to exist before configurar runs, and an answer has to be copied if it is needed
// after the next send.
std::string lerArquivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reduces a send to one string so that tables can hold refusals and successes alike: the
// exception's text, or "(enviado)" when nothing was thrown. The value Enviar returns plays no part
// in it.
std::string erroDe(TZAZiCIOT& c, const std::string& pdf = {}) {
  try {
    c.Enviar(pdf);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(enviado)";
}

// Joins two certificate sets. The server's certificate and key come from the network kit, whose CA
// preparar makes the component trust; the CA handed over last comes from the kit that also issues
// the companies' PFX files.
orvane::testkit::CiotOperatorFiles arquivosOperadora() {
  const auto& pki = orvane::nettest::pki();
  return {pki.serverCert, pki.serverKey, orvane::testdfe::testCertificates().caPem};
}

}  // namespace

// The operators are locals of each test while comp belongs to the fixture, so comp outlives the
// operator it talked to. Sends therefore belong in the test body, not in TearDown.
class CIOTEnvio : public ::testing::Test {
 protected:
  // A component on the operator with the certificate of a company (the test issuer's, or
  // another's).
  static void preparar(TZAZiCIOT& c, TCIOTIntegradora integradora, orvane::testkit::CiotOperator* op,
                       const fs::path& pasta, const fs::path& p12) {
    auto& cfg = c.Configuracoes;
    cfg.Geral.Integradora = integradora;
    cfg.Geral.Usuario = "transportadora";
    // The settings hold references and not the secrets themselves; the Segredos function set below
    // turns a reference into its value.
    cfg.Geral.Senha = "ref:senha";
    cfg.Geral.HashIntegrador = "ref:hash";
    cfg.Geral.CNPJEmitente = "12345678000195";
    // Saving is switched on for both the general and the web service settings, as the tests count
    // and read the saved copies.
    cfg.Geral.Salvar = true;
    cfg.Arquivos.PathSalvar = pasta / "salvos";
    cfg.WebServices.Salvar = true;
    cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taHomologacao;
    cfg.WebServices.TimeOut = 4000;
    cfg.WebServices.CertificadosConfiaveis = orvane::nettest::pki().caCert;
    // Without an operator no services file is named, which suits the tests that generate or load
    // contracts and send nothing.
    if (op) cfg.WebServices.ArquivoServicos = op->writeServicesFile(pasta / "config");
    const auto& certs = orvane::testdfe::testCertificates();
    cfg.Certificados.ArquivoPFX = p12;
    cfg.Certificados.Senha = "ref:certificado";
    const std::map<std::string, std::string> segredos = {
        {"ref:senha", "segredo-123"}, {"ref:hash", "HASH-INTEGRADOR"}, {"ref:certificado", certs.password}};
    // The map is captured by value because it is a local of preparar, while the component keeps
    // the function and calls it later, during a send.
    cfg.Segredos = [segredos](std::string_view ref) {
      auto it = segredos.find(std::string(ref));
      // An unknown reference throws, so a mistyped one shows up as an error instead of travelling
      // as an empty password.
      if (it == segredos.end()) throw std::runtime_error("segredo desconhecido");
      return it->second;
    };
    // A fixed clock makes names built from the time predictable: 2026-01-10 08:30:15 gives the
    // 20260110083015 that the contract file test expects.
    c.Relogio.Agora = [] { return orvane::core::DateTime::fromCivil(2026, 1, 10, 8, 30, 15); };
  }
  // Call it once, at the start of a test and after the operator is built. It leaves comp ready to
  // send and, for eFrete with an operator, already logged in, so that operator has one request on
  // record before the test's first own send.
  void configurar(TCIOTIntegradora integradora, orvane::testkit::CiotOperator* op) {
    // The process id keeps test processes running side by side apart, and the counter separates
    // the tests within one process; the first folder of a process ends in -1.
    static std::atomic<int> n{0};
    pasta = fs::temp_directory_path() / ("orvane-ciot-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    // A run that was killed may have left a folder behind under a process id that is now reused;
    // its files would upset the counts of saved copies.
    fs::remove_all(pasta);
    preparar(comp, integradora, op, pasta, orvane::testdfe::testCertificates().issuerP12);
    comp.OnGerarLog = [this](const std::string& t, bool&) { log.push_back(t); };
    // eFrete takes only the tokens its login issued: the session's, its files and log
    // lines left out of what a test looks at.
    if (integradora == TCIOTIntegradora::ieFrete && op) {
      // token is still empty here. contrato does not put one into a login anyway.
      contrato(TpOperacao::opLogin);
      comp.Enviar();
      // Copied out of the answer at once, because later sends replace the answer while the token
      // serves the whole test.
      token = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Token;
      comp.Contratos.Clear();
      // salvos returns a finished list, so files are removed after the folder walk has ended and
      // not during it.
      for (const fs::path& f : salvos()) fs::remove(f);
      log.clear();
    }
  }
  // Replaces whatever the list held with a single contract, since a send accepts one at most. A
  // reference from an earlier call must not be used after the next one. With Pamcard the token
  // stays empty, as configurar logs in to eFrete alone.
  TContrato& contrato(TpOperacao op) {
    comp.Contratos.Clear();
    TContrato& c = comp.Contratos.Add();
    c.CIOT().Integradora.Operacao = op;
    if (op != TpOperacao::opLogin) c.CIOT().Integradora.Token = token;
    return c;
  }
  // Lists the files below the test's folder at any depth, .ini files left out. The folder is
  // checked first because the directory iterator throws on a path that does not exist.
  std::vector<fs::path> salvos() const {
    std::vector<fs::path> v;
    if (fs::exists(pasta))
      for (const auto& e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file() && e.path().extension() != ".ini") v.push_back(e.path());
    return v;
  }
  // googletest runs this after a failed ASSERT too, so the folder goes away however the test
  // ended.
  void TearDown() override { fs::remove_all(pasta); }

  TZAZiCIOT comp;
  fs::path pasta;
  std::vector<std::string> log;
  std::string token;  // of the fixture's login to eFrete
};

namespace {

// Fills an eFrete operation that the operator accepts. The caller picks the client id because the
// operator tells operations apart by it: a second one with the same id is refused.
void operacaoTAC(TContrato& c, const std::string& cliente) {
  auto& a = c.CIOT().AdicionarOperacao;
  a.TipoViagem = TpTipoViagem::TAC_Agregado;
  a.TipoPagamento = TpTipoPagamento::eFRETE;
  a.MatrizCNPJ = "12345678000195";
  a.IdOperacaoCliente = cliente;
  a.DataFimViagem = orvane::core::DateTime::fromCivil(2026, 2, 10);
}

}  // namespace

// Checks a login from both ends: what reached the operator, with the real password in it, and what
// stayed on disk and in the log, with the password masked.
TEST_F(CIOTEnvio, EFreteLoginAndMaskedCopies) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  contrato(TpOperacao::opLogin);
  ASSERT_TRUE(comp.Enviar());
  auto pedidos = operadora.requests();
  ASSERT_EQ(pedidos.size(), 2u);  // the fixture's login, then this one
  // Dropping the fixture's login leaves this test's request at index 0.
  pedidos.erase(pedidos.begin());
  EXPECT_EQ(pedidos[0].path, "/Services/LogonService.asmx");
  EXPECT_EQ(pedidos[0].action, std::string(kRaizEFrete) + "/efrete/logon/Login");
  // An empty refusal means the operator found nothing wrong with the request.
  EXPECT_EQ(pedidos[0].refusal, "");
  EXPECT_NE(pedidos[0].envelope.find("<soap:Header/><soap:Body><log:Login>"), std::string::npos);
  EXPECT_NE(pedidos[0].envelope.find("<obj:Senha>segredo-123</obj:Senha>"), std::string::npos);
  auto& ret = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
  EXPECT_EQ(ret.Sucesso, "true");
  // rfind with position 0 matches at the start alone, so this asks whether the token begins with
  // the prefix.
  EXPECT_EQ(ret.Token.rfind("TOKEN-", 0), 0u);
  EXPECT_EQ(comp.Status(), TStatusZAZiCIOT::stCIOTIdle);
  EXPECT_EQ(comp.LerVersaoDeParams(TLayOutCIOT::LayeFreteLogon), "5.00");
  // The saved request, envelope and answer mask the password and the token.
  int copias = 0;
  // Goes through everything saved, not just the login's copies, so a secret in a file of another
  // name would be found as well.
  for (const auto& p : salvos()) {
    std::string nome = p.filename().string();
    if (nome.find("ped-Login") != std::string::npos || nome.find("res-Login") != std::string::npos) ++copias;
    std::string texto = lerArquivo(p);
    // The password was sent in clear inside the envelope, so its absence here shows that masking
    // works on the copies and not on the message itself.
    EXPECT_EQ(texto.find("segredo-123"), std::string::npos) << nome;
    EXPECT_EQ(texto.find("TOKEN-"), std::string::npos) << nome;
  }
  // Guards the loop above, which would pass without checking anything if no file had been saved.
  // The fixture's files were removed, so all four belong to this login.
  EXPECT_EQ(copias, 4);
  for (const auto& l : log) EXPECT_EQ(l.find("segredo-123"), std::string::npos) << l;

  // The operator takes only the password it knows, and from every request only the
  // integrator it registered.
  operadora.credentials("transportadora", "outra-senha", "HASH-INTEGRADOR");
  contrato(TpOperacao::opLogin);
  EXPECT_EQ(erroDe(comp), "Usuário ou senha inválidos\r\n103");
  // A refused login must not leave the previous session's token in the answer.
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Token, "");
  operadora.credentials("transportadora", "segredo-123", "OUTRO-INTEGRADOR");
  // A logout carries a token and still has its integrator checked, so the rule is not tied to the
  // login.
  contrato(TpOperacao::opLogout);
  EXPECT_EQ(erroDe(comp), "Integrador não autorizado\r\n105");
  EXPECT_TRUE(operadora.failures().empty());
}

// Sends through both operators from one component, changing the integrator in between. Each
// operator has its own envelope prefix, soapenv for Pamcard and soap for eFrete, and nothing of
// the first send may linger in the second.
TEST_F(CIOTEnvio, AnEFreteSendAfterAPamcardOneUsesItsOwnEnvelopePrefix) {
  orvane::testkit::PamcardOperator pamcard(arquivosOperadora());
  orvane::testkit::EFreteOperator efrete(arquivosOperadora());
  configurar(TCIOTIntegradora::iPamcard, &pamcard);
  // One table with both operators' addresses.
  std::string tabela = lerArquivo(efrete.writeServicesFile(pasta / "efrete"));
  const std::string p = lerArquivo(pamcard.writeServicesFile(pasta / "pamcard"));
  const auto a = p.find("Pamcard_5.00=");
  // The end of the line is included, hence the + 1, so that the inserted text forms a line of its
  // own.
  const std::string linha = p.substr(a, p.find('\n', a) - a + 1);
  // Puts the Pamcard line right under every section heading. With a heading's "]" at position s,
  // the line goes in at s + 2 and the search resumes at s + 2 plus the line's length, past the
  // text just added.
  for (auto s = tabela.find("]\n"); s != std::string::npos; s = tabela.find("]\n", s + 2 + linha.size()))
    tabela.insert(s + 2, linha);
  const fs::path arquivo = pasta / "servicos-ambos.ini";
  // The temporary stream closes at the end of the statement, so the table is complete on disk
  // before the component opens it.
  std::ofstream(arquivo) << tabela;
  // Takes the place of the Pamcard table that configurar had set, and holds for both sends below.
  comp.Configuracoes.WebServices.ArquivoServicos = arquivo;

  auto& fc = contrato(TpOperacao::opObterCodigoIOT).CIOT().ObterCodigoOperacaoTransporte;
  fc.MatrizCNPJ = "12345678000195";
  fc.CodigoIdentificacaoOperacao = "123456789012";
  // The outcome does not matter here: this operator has issued no contract, and the test looks at
  // the envelope that was posted.
  erroDe(comp);
  ASSERT_FALSE(pamcard.requests().empty());
  EXPECT_NE(pamcard.requests().back().envelope.find("<soapenv:Envelope "), std::string::npos);

  comp.Configuracoes.Geral.Integradora = TCIOTIntegradora::ieFrete;
  contrato(TpOperacao::opLogin);
  EXPECT_EQ(erroDe(comp), "(enviado)");
  // configurar was called for Pamcard, so there was no fixture login and this request is the first
  // one eFrete sees.
  ASSERT_EQ(efrete.requests().size(), 1u);
  EXPECT_NE(efrete.requests()[0].envelope.find("<soap:Envelope xmlns:soap="), std::string::npos);
  EXPECT_NE(efrete.requests()[0].envelope.find("<soap:Header/><soap:Body><log:Login>"), std::string::npos);
}

// Follows one operation through its life: issued, refused as a duplicate, cancelled and then
// looked up. The refusal in the middle checks that the operator's own message and code reach the
// caller, joined by CR LF.
TEST_F(CIOTEnvio, EFreteOperationIsIssuedOnceAndRefusalsCarryTheOperatorsText) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  operacaoTAC(contrato(TpOperacao::opAdicionar), "OP-1");
  ASSERT_TRUE(comp.Enviar());
  // The answer of a send lives until the next one.
  const auto& ret = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
  // A copy and not a reference, because the code is needed for the refusal, the cancellation and
  // the lookup that follow other sends.
  const std::string ciot = ret.CodigoIdentificacaoOperacao;
  EXPECT_EQ(ciot.size(), 12u);
  ASSERT_EQ(ret.DocumentoViagem.Count(), 1u);
  EXPECT_EQ(operadora.requests().back().action, std::string(kRaizEFrete) + "/efrete/pefV2/AdicionarOperacaoTransporte");

  // The same client id as before. The refusal quotes the code issued first, so no second operation
  // came into being.
  operacaoTAC(contrato(TpOperacao::opAdicionar), "OP-1");
  EXPECT_EQ(erroDe(comp), "Operação de transporte já cadastrada: " + ciot + "\r\n200");

  // A request that lacks a required element (a loaded text is sent as loaded) is
  // refused by the operator with its exception.
  TContrato& c = contrato(TpOperacao::opLogout);
  // The loaded text has a token and no Versao, and it goes out as it is, without the fields the
  // generator would add.
  c.LerXML("<log:Logout><obj:LogoutRequest><obj1:Token>T</obj1:Token></obj:LogoutRequest></log:Logout>");
  EXPECT_EQ(erroDe(comp), "Campo obrigatório não informado: Versao\r\n100");

  auto& cancela = contrato(TpOperacao::opCancelar).CIOT().CancelarOperacao;
  cancela.CodigoIdentificacaoOperacao = ciot;
  cancela.Motivo = "Desistencia";
  ASSERT_TRUE(comp.Enviar());
  // This lookup goes by the client's id and not by the issued code.
  contrato(TpOperacao::opObterCodigoIOT).CIOT().ObterCodigoOperacaoTransporte.IdOperacaoCliente = "OP-1";
  ASSERT_TRUE(comp.Enviar());
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.EstadoCiot, tpEstadoCIOT::ecCancelado);
  EXPECT_TRUE(operadora.failures().empty());
}

// Collects the refusals that the component makes by itself. The operator is running and reachable
// throughout, so its request count proves that none of these contracts was posted.
TEST_F(CIOTEnvio, RefusedBeforeAnythingIsPosted) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  EXPECT_EQ(erroDe(comp), "ERRO: Nenhum CIOT adicionado");
  // Two contracts are one more than a send accepts. contrato would clear the list, hence the
  // direct calls to Add.
  comp.Contratos.Add();
  comp.Contratos.Add();
  EXPECT_EQ(erroDe(comp), "ERRO: Conjunto de CIOT transmitidos (máximo de 1 CIOT) excedido. Quantidade atual: 2");
  // This operation exists for Pamcard and not for eFrete; the refusal names it.
  contrato(TpOperacao::opIncluirRota);
  EXPECT_EQ(erroDe(comp), "Opção não implementada: IncluirRota");
  // An empty required element: refused with the alerts.
  auto& m = contrato(TpOperacao::opGravarMotorista).CIOT().GravarMotorista;
  // With just the name filled the required CPF is empty. The test looks for the alert and the
  // field's name separately and so does not depend on the full wording.
  m.Nome = "Joao";
  std::string erro = erroDe(comp);
  EXPECT_NE(erro.find("Nenhum valor informado"), std::string::npos) << erro;
  EXPECT_NE(erro.find("CPF"), std::string::npos) << erro;
  // The operation is fine for eFrete, so this refusal comes from the integrator chosen.
  comp.Configuracoes.Geral.Integradora = TCIOTIntegradora::iRepom;
  contrato(TpOperacao::opLogin);
  EXPECT_EQ(erroDe(comp), "Opção não implementada: Login");
  EXPECT_EQ(operadora.requests().size(), 1u);  // the fixture's login alone

  // The built-in table names no host: no address until an installation's table does.
  comp.Configuracoes.Geral.Integradora = TCIOTIntegradora::ieFrete;
  // An empty path drops the test's table and leaves the component with its built-in one.
  comp.Configuracoes.WebServices.ArquivoServicos.clear();
  contrato(TpOperacao::opLogin);
  EXPECT_EQ(erroDe(comp), "URL não definida para: TCIOTEnviar");
  // After a row of failures the status must be back at idle, or the component would look busy to
  // its caller.
  EXPECT_EQ(comp.Status(), TStatusZAZiCIOT::stCIOTIdle);
}

// Covers answers that arrive but bring no success: a SOAP fault, an HTTP error, a damaged field
// and an unexpected success value. A good answer in the middle gives the later checks something
// that could wrongly survive.
TEST_F(CIOTEnvio, FaultsAndServerErrorsComeBackAsFailures) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  // Faults of this kind apply to the next request alone, which is why the same operation can
  // succeed a few lines further down.
  operadora.faultNext("Servidor em manutencao");
  contrato(TpOperacao::opConsultarTipoCarga);
  EXPECT_EQ(erroDe(comp), "Servidor em manutencao");
  operadora.serverErrorNext();
  contrato(TpOperacao::opConsultarTipoCarga);
  EXPECT_NE(erroDe(comp).find("HTTP 500"), std::string::npos);
  contrato(TpOperacao::opConsultarTipoCarga);
  ASSERT_TRUE(comp.Enviar());
  // One cargo type is held now; the check after the damaged answer relies on it.
  ASSERT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.TipoCarga.Count(), 1u);
  // An answer with a damaged field is refused whole, the field named: its success too.
  operadora.extraNext("<Data>2026-02-31T10:00:00</Data>");
  contrato(TpOperacao::opConsultarTipoCarga);
  const std::string danificada = erroDe(comp);
  // The date in the answer is 31 February, which has the right shape but is no real day. The
  // message must begin with the field's name; whatever follows is left open.
  EXPECT_EQ(danificada.rfind("Resposta inválida da operadora: Data: data e hora inválida", 0), 0u) << danificada;
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Sucesso, "");
  // Zero and not the one from the previous send: a refused answer leaves neither its own values
  // nor older ones.
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.TipoCarga.Count(), 0u);
  // Only "true" is success: the outcome without a message is Sucesso CR LF ProtocoloServico.
  operadora.sucesso("True");
  contrato(TpOperacao::opConsultarTipoCarga);
  std::string erro = erroDe(comp);
  // The comparison is case sensitive, so "True" counts as a refusal and appears as the first part
  // of the message.
  EXPECT_EQ(erro, "True\r\n" + comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.ProtocoloServico);
}

// Sends two PDF requests for one operation, first letting the component name the file and then
// naming it from outside.
TEST_F(CIOTEnvio, PdfIsSavedUnderTheProtocolDigits) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  // The operator serves these bytes as its PDF, and the saved file is compared with them in full.
  operadora.pdf("%PDF-1.4 teste");
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  operacaoTAC(contrato(TpOperacao::opAdicionar), "OP-PDF");
  ASSERT_TRUE(comp.Enviar());
  const std::string ciot = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.CodigoIdentificacaoOperacao;
  contrato(TpOperacao::opObterPdf).CIOT().ObterOperacaoTransportePDF.CodigoIdentificacaoOperacao = ciot;
  ASSERT_TRUE(comp.Enviar());
  auto& ret = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
  // A copy of the path, since the second request below replaces the answer that ret refers to.
  fs::path pdf = ret.PDFNomeArquivo;
  // The name keeps the protocol's digits and drops its other characters.
  EXPECT_EQ(pdf.filename().string(), digitsOf(ret.ProtocoloServico) + ".pdf");
  EXPECT_EQ(pdf.string().rfind((pasta / "salvos").string(), 0), 0u) << pdf;
  EXPECT_EQ(lerArquivo(pdf), "%PDF-1.4 teste");
  // A PDF name from the caller keeps only its file name.
  contrato(TpOperacao::opObterPdf).CIOT().ObterOperacaoTransportePDF.CodigoIdentificacaoOperacao = ciot;
  ASSERT_TRUE(comp.Enviar("../../fora"));
  fs::path outro = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.PDFNomeArquivo;
  // The two steps up in "../../fora" are dropped: the file lands beside the first PDF as fora.pdf,
  // with the extension added.
  EXPECT_EQ(outro.parent_path(), pdf.parent_path());
  EXPECT_EQ(outro.filename().string(), "fora.pdf");
}

// Writes contract files without an operator. The password must be masked in the file even though
// the generated login holds the real one.
TEST_F(CIOTEnvio, ContractFileWithThePasswordMasked) {
  configurar(TCIOTIntegradora::ieFrete, nullptr);
  comp.Configuracoes.Arquivos.PathCIOT = pasta / "contratos";
  TContrato& c = contrato(TpOperacao::opLogin);
  ASSERT_TRUE(c.GravarXML());
  fs::path arquivo = c.NomeArq();
  // The name comes from the fixed clock: year to second without separators, then -CIOT.xml.
  EXPECT_EQ(arquivo.filename().string(), "20260110083015-CIOT.xml");
  std::string texto = lerArquivo(arquivo);
  EXPECT_NE(texto.find("<obj:Senha>********</obj:Senha>"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("segredo-123"), std::string::npos);
  // A list writes one file per contract.
  comp.Contratos.Add().CIOT().Integradora.Operacao = TpOperacao::opLogout;
  ASSERT_TRUE(comp.Contratos.GravarXML((pasta / "lista" / "lote.xml").string()));
  // The first contract gets the given name unchanged and the second gets -2 before the extension.
  // The lista folder did not exist and is created on the way.
  EXPECT_TRUE(fs::exists(pasta / "lista" / "lote.xml"));
  EXPECT_TRUE(fs::exists(pasta / "lista" / "lote-2.xml"));
  EXPECT_NE(lerArquivo(pasta / "lista" / "lote-2.xml").find("log:Logout"), std::string::npos);
}

// A stream is read whole from its start, one contract per "</CIOT>", whatever
// was read of it before; text after the last one is left out.
TEST_F(CIOTEnvio, ContractsFromAStreamReadFromItsStart) {
  configurar(TCIOTIntegradora::ieFrete, nullptr);
  // Line break, spaces and trailing text lie outside the contracts, so the split has to go by the
  // closing tags and not by lines.
  std::stringstream in("<CIOT><a>1</a></CIOT>\n  <CIOT><b>2</b></CIOT> resto");
  std::string lido;
  in >> lido;
  // The extraction above stopped at the first white space and so consumed the whole first
  // contract. Reading on from there would yield one contract instead of two.
  ASSERT_TRUE(comp.Contratos.LoadFromStream(in));
  ASSERT_EQ(comp.Contratos.Count(), 2u);
  EXPECT_NE(comp.Contratos.Items(0).XMLOriginal().find("<CIOT><a>1</a></CIOT>"), std::string::npos);
  EXPECT_NE(comp.Contratos.Items(1).XMLOriginal().find("<CIOT><b>2</b></CIOT>"), std::string::npos);
  EXPECT_EQ(comp.Contratos.Items(1).XMLOriginal().find("resto"), std::string::npos);
  // A text without a single contract end is no error: the call returns true and leaves the list as
  // it was.
  std::stringstream vazio("sem contrato");
  EXPECT_TRUE(comp.Contratos.LoadFromStream(vazio)) << "the two read before stay";
  EXPECT_EQ(comp.Contratos.Count(), 2u);
}

// The request text carries the UTF-8 declaration only in its sent form; a contract file
// lands in the CIOT folder unless its name has a folder of its own; a loaded text is
// replaced by the generated one when asked, and a file's contracts keep its name.
TEST_F(CIOTEnvio, ContractTextsAndTheirFiles) {
  // No operator is needed here, since the test generates, saves and loads texts and sends nothing.
  configurar(TCIOTIntegradora::ieFrete, nullptr);
  comp.Configuracoes.Arquivos.PathCIOT = pasta / "contratos";
  TContrato& c = contrato(TpOperacao::opLogin);
  c.Assinar();
  const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  ASSERT_EQ(c.XMLAssinado().rfind(declaracao, 0), 0u) << c.XMLAssinado();
  // Both forms are the same request; the sent one has the declaration in front and nothing else
  // changed.
  EXPECT_EQ(c.XMLOriginal(), c.XMLAssinado().substr(declaracao.size()));
  EXPECT_NE(c.XMLOriginal().find("Login"), std::string::npos) << c.XMLOriginal();

  // A bare name has no folder of its own and so goes below PathCIOT, in the folder
  // CalcularPathArquivo gives.
  ASSERT_TRUE(c.GravarXML("solto.xml"));
  EXPECT_EQ(fs::path(c.NomeArq()), c.CalcularPathArquivo() / "solto.xml");
  EXPECT_EQ(c.CalcularPathArquivo().string().rfind((pasta / "contratos").string(), 0), 0u) << c.CalcularPathArquivo();
  EXPECT_TRUE(fs::exists(c.NomeArq()));
  const fs::path exato = pasta / "outra" / "exato.xml";
  // The name already carries a folder, so it wins over the folder passed as second argument, which
  // is not even created.
  ASSERT_TRUE(c.GravarXML(exato.string(), (pasta / "ignorada").string()));
  EXPECT_EQ(fs::path(c.NomeArq()), exato);
  EXPECT_TRUE(fs::exists(exato));
  EXPECT_FALSE(fs::exists(pasta / "ignorada"));

  comp.Contratos.Clear();
  // An 8-bit text without its declaration is taken as such.
  ASSERT_TRUE(comp.Contratos.LoadFromString("<CIOT><a>1</a></CIOT><CIOT><b>Jo\xE3o</b></CIOT>", true));
  ASSERT_EQ(comp.Contratos.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string& x = comp.Contratos.Items(i).XMLOriginal();
    // The loaded tags are gone and a generated login stands in their place, for both contracts.
    EXPECT_EQ(x.find("<CIOT>"), std::string::npos) << x;
    EXPECT_NE(x.find("Login"), std::string::npos) << x;
  }

  comp.Contratos.Clear();
  const fs::path arquivo = pasta / "lote.xml";
  {
    // The inner block closes the stream, so its buffer is written out before LoadFromFile reads
    // the file.
    std::ofstream out(arquivo, std::ios::binary);
    // Each document with its declaration, one per line as a file holds them.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CIOT><a>1</a></CIOT>\r\n"
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CIOT><b>2</b></CIOT>\r\n";
  }
  ASSERT_TRUE(comp.Contratos.LoadFromFile(arquivo));
  ASSERT_EQ(comp.Contratos.Count(), 2u);
  // Both contracts came from one file and both report its path.
  EXPECT_EQ(comp.Contratos.Items(0).NomeArq(), arquivo.string());
  EXPECT_EQ(comp.Contratos.Items(1).NomeArq(), arquivo.string());
  EXPECT_NE(comp.Contratos.Items(1).XMLOriginal().find("<b>2</b>"), std::string::npos);

  // Damaged texts are refused whole: the list keeps what it had.
  struct Ruim {
    // Each row holds a load that must throw and the beginning its message must have. The two
    // contracts from the file above stay in the list as the state that no row may change.
    std::function<void()> carregar;
    const char* inicio;
  } ruins[] = {
      {[&] { comp.Contratos.LoadFromString("<CIOT><a>1</a></CIOT><CIOT><b>2</CIOT>"); },
       "XML do CIOT inválido (contrato 2 do texto): "},
      {[&] { comp.Contratos.LoadFromIni("[infCIOT]\r\nOperacao=5\r\n[Adicionar]\r\nDataFimViagem=31/02/2026\r\n"); }, ""},
      {[&] { comp.Contratos.LoadFromFile(pasta / "nao-existe.xml"); }, "Arquivo: "},
      // Many contract ends: refused at the first one past the list's room, in one pass.
      {[&] {
         // Two million ends of seven bytes make 14,000,000 bytes, below the limit of 16,777,216,
         // so this text fails on the number of contracts and not on its size.
         std::string muitos;
         for (int i = 0; i < 2'000'000; ++i) muitos += "</CIOT>";
         comp.Contratos.LoadFromString(muitos);
       },
       "XML do CIOT inválido: o texto tem mais de 999 contratos."},
      {[&] { comp.Contratos.LoadFromString(std::string(16u * 1024u * 1024u + 1u, ' ')); },
       "XML do CIOT inválido: o texto tem 16777217 bytes"},
      {[&] {
         // A stream without an end can be refused only if reading stops by itself. The message
         // speaks of 16777217 bytes, one more than the limit.
         orvane::testsupport::FluxoSemFim semFim;
         comp.Contratos.LoadFromStream(semFim);
       },
       "XML do CIOT inválido: o texto tem 16777217 bytes"},
      {[&] {
         const fs::path enorme = pasta / "enorme.xml";
         std::ofstream(enorme, std::ios::binary) << "<CIOT></CIOT>";
         // The file is stretched to 64 MiB, 67,108,864 bytes, yet the message gives the same
         // 16777217: the load stops one byte past the limit instead of taking in the whole file.
         fs::resize_file(enorme, 64u << 20);
         comp.Contratos.LoadFromFile(enorme);
       },
       "XML do CIOT inválido: o texto tem 16777217 bytes"},
  };
  for (const auto& r : ruins) {
    try {
      r.carregar();
      // Reached when a load came back without throwing, which is a failure for each of these rows.
      ADD_FAILURE() << r.inicio;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()).rfind(r.inicio, 0), 0u) << e.what();
    }
    // In the first row the first contract is well formed, so a count of three would mean that it
    // was kept although the second one failed.
    EXPECT_EQ(comp.Contratos.Count(), 2u) << r.inicio;
  }
}

// An operation read from its INI text is generated and sent like a filled one.
TEST_F(CIOTEnvio, EFreteOperationFromIni) {
  // The operator checks this request as it checks the filled ones, so an issued code shows that
  // the INI fields arrived where they belong.
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  // The end date is written day first, 10/02/2026, the same day that operacaoTAC sets for 10
  // February.
  ASSERT_TRUE(comp.Contratos.LoadFromIni(
      "[infCIOT]\r\nOperacao=5\r\n[Adicionar]\r\nTipoViagem=2\r\nTipoPagamento=2\r\n"
      "MatrizCNPJ=12345678000195\r\nIdOperacaoCliente=OP-INI\r\nDataFimViagem=10/02/2026\r\n"));
  // The INI text holds no token, so the session's is put in by hand after loading; contrato, which
  // normally does this, would have cleared the loaded contract.
  comp.Contratos.Items(0).CIOT().Integradora.Token = token;
  // Writes the loaded contract back as INI and finds the client id again, so the round trip keeps
  // the field.
  EXPECT_NE(comp.Contratos.GerarIni().find("IdOperacaoCliente=OP-INI"), std::string::npos);
  ASSERT_TRUE(comp.Enviar());
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.CodigoIdentificacaoOperacao.size(), 12u);
}

namespace {

// Appends a complete eFrete payment to any payment list, an operation's or a trip's. The caller
// picks the id, because the operator recognises a repeated payment by it. The reference points
// into the list.
TPagamentoCollectionItem& pagamento(TPagamentoCollection& lista, const std::string& id) {
  TPagamentoCollectionItem& p = lista.New();
  p.IdPagamentoCliente = id;
  p.DataDeLiberacao = orvane::core::DateTime::fromCivil(2026, 1, 20);
  p.Valor = 150;
  p.IndicadorPagamento = "1";
  p.CpfCnpjCreditado = "11144477735";
  return p;
}

}  // namespace

// Trips, payments and closings name an operation the operator issued and still in trip;
// a payment it already took is refused, each with the operator's own exception.
TEST_F(CIOTEnvio, EFreteRefusesWhatNamesNoOperationOfItsOwnAndAPaymentTwice) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  operacaoTAC(contrato(TpOperacao::opAdicionar), "OP-PG");
  ASSERT_TRUE(comp.Enviar());
  const std::string ciot = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.CodigoIdentificacaoOperacao;
  // A code that the operator did not issue in this test, used wherever a row needs an unknown
  // operation.
  const std::string outro = "900000000999";
  // A payment of that id added to the operation.
  auto pagar = [&](const std::string& operacao, const char* id) {
    auto& a = contrato(TpOperacao::opAdicionarPagamento).CIOT().AdicionarPagamento;
    a.CodigoIdentificacaoOperacao = operacao;
    pagamento(a.Pagamentos, id);
  };
  // The rows run in order and build on each other: P1 must be taken before it can be refused, and
  // the operation must be closed before P2 is refused for that reason. Moving a row changes the
  // outcome of others.
  const struct {
    const char* caso;
    std::function<void()> preencher;
    std::string resultado;
  } casos[] = {
      {"viagem de operação desconhecida",
       [&] { contrato(TpOperacao::opAdicionarViagem).CIOT().AdicionarViagem.CodigoIdentificacaoOperacao = outro; },
       "Operação não encontrada\r\n201"},
      {"pagamento de operação desconhecida",
       [&] { pagar(outro, "P1"); }, "Operação não encontrada\r\n201"},
      {"encerramento de operação desconhecida",
       [&] { contrato(TpOperacao::opEncerrar).CIOT().EncerrarOperacao.CodigoIdentificacaoOperacao = outro; },
       "Operação não encontrada\r\n201"},
      {"primeiro pagamento",
       [&] { pagar(ciot, "P1"); }, "(enviado)"},
      {"o mesmo pagamento de novo",
       [&] { pagar(ciot, "P1"); }, "Pagamento já cadastrado na operação: P1\r\n203"},
      {"o mesmo pagamento numa viagem",
       [&] {
         auto& v = contrato(TpOperacao::opAdicionarViagem).CIOT().AdicionarViagem;
         v.CodigoIdentificacaoOperacao = ciot;
         // The same id inside a trip is still a repeat: payment ids are unique within the
         // operation, whichever request brings them.
         pagamento(v.Pagamentos, "P1");
       },
       "Pagamento já cadastrado na operação: P1\r\n203"},
      {"cancelamento de pagamento nunca feito",
       [&] {
         auto& c = contrato(TpOperacao::opCancelarPagamento).CIOT().CancelarPagamento;
         c.CodigoIdentificacaoOperacao = ciot;
         // P9 was not paid in any earlier row, so there is nothing to cancel.
         c.IdPagamentoCliente = "P9";
       },
       "Pagamento não encontrado: P9\r\n204"},
      {"encerramento",
       [&] { contrato(TpOperacao::opEncerrar).CIOT().EncerrarOperacao.CodigoIdentificacaoOperacao = ciot; },
       "(enviado)"},
      {"pagamento depois do encerramento",
       [&] { pagar(ciot, "P2"); }, "Operação já encerrada\r\n202"},
  };
  // Filling and sending happen inside the loop, one row after the other, so each row meets the
  // state the previous one left at the operator.
  for (const auto& k : casos) {
    k.preencher();
    EXPECT_EQ(erroDe(comp), k.resultado) << k.caso;
  }
  // The refusals above are expected answers; this list is for trouble on the operator's own side
  // and has to stay empty.
  EXPECT_TRUE(operadora.failures().empty());
}

// Requests the client would send, made by a caller it is not: a token the operator
// never issued, one that a logout ended or that another company's certificate holds,
// and another company's certificate acting on an operation; each refused with the
// operator's code, and the operation left as it was.
TEST_F(CIOTEnvio, EFreteComparesTheTokenAndBindsAnOperationToItsCertificate) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  operacaoTAC(contrato(TpOperacao::opAdicionar), "OP-DONO");
  ASSERT_TRUE(comp.Enviar());
  // Copied, as comp logs in again below and the answer holding the code is replaced.
  const std::string ciot = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.CodigoIdentificacaoOperacao;
  TZAZiCIOT outra;
  // The second company uses the same operator with another certificate and saves into a folder
  // inside the fixture's, so TearDown removes its files as well.
  preparar(outra, TCIOTIntegradora::ieFrete, &operadora, pasta / "outra", orvane::testdfe::testCertificates().otherP12);
  // Logs in on any component and returns the token by value. The fixture's contrato does not fit
  // here, as it works on comp and its token alone.
  auto entrar = [](TZAZiCIOT& c) {
    c.Contratos.Clear();
    c.Contratos.Add().CIOT().Integradora.Operacao = TpOperacao::opLogin;
    c.Enviar();
    return c.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Token;
  };
  const std::string daOutra = entrar(outra);
  // A second session for the first company, ended right away. The fixture's own token stays valid,
  // and the last row uses it to close the operation.
  const std::string encerrado = entrar(comp);
  contrato(TpOperacao::opLogout).CIOT().Integradora.Token = encerrado;
  ASSERT_EQ(erroDe(comp), "(enviado)");
  // The request of `op` on the operation, with the token, by the company's or the other's
  // certificate.
  auto pedido = [&](TZAZiCIOT& c, TpOperacao op, const std::string& tk) {
    // Builds each request from scratch with exactly the token given, so a row can pair one
    // company's component with the other's token.
    c.Contratos.Clear();
    TCIOT& d = c.Contratos.Add().CIOT();
    d.Integradora.Operacao = op;
    d.Integradora.Token = tk;
    if (op == TpOperacao::opEncerrar) d.EncerrarOperacao.CodigoIdentificacaoOperacao = ciot;
    if (op == TpOperacao::opCancelar) {
      d.CancelarOperacao.CodigoIdentificacaoOperacao = ciot;
      d.CancelarOperacao.Motivo = "Desistencia";
    }
    if (op == TpOperacao::opAdicionarPagamento) {
      d.AdicionarPagamento.CodigoIdentificacaoOperacao = ciot;
      // The payment is complete, so a refusal cannot come from a missing field.
      pagamento(d.AdicionarPagamento.Pagamentos, "P1");
    }
    // Looks the operation up by its client id, with no code given, and the other company is
    // refused all the same.
    if (op == TpOperacao::opObterCodigoIOT) d.ObterCodigoOperacaoTransporte.IdOperacaoCliente = "OP-DONO";
  };
  const struct {
    const char* caso;
    std::function<void()> preencher;
    // The component that sends, and with it the certificate used. It has to be the one the row's
    // function has filled.
    TZAZiCIOT* quem;
    std::string resultado;
  } casos[] = {
      {"um token que o login nunca deu", [&] { pedido(comp, TpOperacao::opEncerrar, "TOKEN-1"); }, &comp,
       "Token inválido ou expirado\r\n104"},
      {"o token de uma sessão encerrada", [&] { pedido(comp, TpOperacao::opEncerrar, encerrado); }, &comp,
       "Token inválido ou expirado\r\n104"},
      {"o token da outra empresa no certificado da empresa",
       [&] { pedido(comp, TpOperacao::opEncerrar, daOutra); }, &comp, "Token inválido ou expirado\r\n104"},
      {"o token da empresa no certificado da outra", [&] { pedido(outra, TpOperacao::opEncerrar, token); }, &outra,
       "Token inválido ou expirado\r\n104"},
      {"a outra empresa paga a operação", [&] { pedido(outra, TpOperacao::opAdicionarPagamento, daOutra); }, &outra,
       "Operação de transporte de outro contratante\r\n206"},
      {"a outra empresa cancela a operação", [&] { pedido(outra, TpOperacao::opCancelar, daOutra); }, &outra,
       "Operação de transporte de outro contratante\r\n206"},
      {"a outra empresa encerra a operação", [&] { pedido(outra, TpOperacao::opEncerrar, daOutra); }, &outra,
       "Operação de transporte de outro contratante\r\n206"},
      {"a outra empresa pede o código da operação", [&] { pedido(outra, TpOperacao::opObterCodigoIOT, daOutra); },
       &outra, "Operação de transporte de outro contratante\r\n206"},
      {"a empresa encerra a sua", [&] { pedido(comp, TpOperacao::opEncerrar, token); }, &comp, "(enviado)"},
  };
  for (const auto& k : casos) {
    k.preencher();
    EXPECT_EQ(erroDe(*k.quem), k.resultado) << k.caso;
    // The operation must still be under way after each refusal. The last row is the success that
    // closes it, so it is left out of this check.
    if (k.resultado != "(enviado)") {
      EXPECT_EQ(operadora.stateOf(ciot), "EmViagem") << k.caso;
    }
  }
  EXPECT_EQ(operadora.stateOf(ciot), "Encerrado");
  // The other company's payment was refused, and this confirms that it was not recorded either.
  EXPECT_FALSE(operadora.paymentTaken(ciot, "P1"));
  EXPECT_TRUE(operadora.failures().empty());
}

// Pamcard binds a contract to the certificate that inserted it: another company's
// certificate may not pay, find, cancel or close it.
TEST_F(CIOTEnvio, PamcardBindsAContractToTheCertificateThatInsertedIt) {
  orvane::testkit::PamcardOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::iPamcard, &operadora);
  // The reference is used until the send below and not after it, because pedido clears the list.
  auto& a = contrato(TpOperacao::opAdicionar).CIOT().AdicionarOperacao;
  a.MatrizCNPJ = "12345678000195";
  a.IdOperacaoCliente = "000078";
  a.DataInicioViagem = orvane::core::DateTime::fromCivil(2026, 1, 10);
  a.DataFimViagem = orvane::core::DateTime::fromCivil(2026, 1, 12);
  a.VeiculoCategoria = "7";
  a.Veiculos.New().setPlaca("ABC-1D23");
  a.CodigoNCMNaturezaCarga = 901;
  a.PesoCarga = 10;
  a.Frete.ValorBruto = 100;
  ASSERT_TRUE(comp.Enviar());
  // Kept as a copy: later sends on comp bring answers of their own.
  const std::string ciot = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.CodigoIdentificacaoOperacao;
  TZAZiCIOT outra;
  preparar(outra, TCIOTIntegradora::iPamcard, &operadora, pasta / "outra", orvane::testdfe::testCertificates().otherP12);
  // Fills the same request for either company, so the certificate of the component is the one
  // thing that differs between a refusal and a success.
  auto pedido = [&](TZAZiCIOT& c, TpOperacao op) {
    c.Contratos.Clear();
    TCIOT& d = c.Contratos.Add().CIOT();
    d.Integradora.Operacao = op;
    if (op == TpOperacao::opAdicionarPagamento) {
      // The payer's number is that of the company that owns the contract, even when the other one
      // sends, so the operator has to go by the certificate to refuse.
      d.AdicionarPagamento.MatrizCNPJ = "12345678000195";
      d.AdicionarPagamento.CodigoIdentificacaoOperacao = ciot;
      d.AdicionarPagamento.Pagamentos.New().IdPagamentoCliente = "P1";
    }
    if (op == TpOperacao::opEncerrar) {
      d.EncerrarOperacao.MatrizCNPJ = "12345678000195";
      d.EncerrarOperacao.CodigoIdentificacaoOperacao = ciot;
    }
    if (op == TpOperacao::opCancelar) {
      d.CancelarOperacao.MatrizCNPJ = "12345678000195";
      d.CancelarOperacao.CodigoIdentificacaoOperacao = ciot;
      d.CancelarOperacao.Motivo = "Desistencia";
    }
  };
  // None of these may take effect; a cancellation or closing that did would give the next request
  // another answer.
  for (TpOperacao op : {TpOperacao::opAdicionarPagamento, TpOperacao::opCancelar, TpOperacao::opEncerrar}) {
    pedido(outra, op);
    EXPECT_EQ(erroDe(outra), "6 - Contrato de frete de outro contratante") << TpOperacaoToStr(op);
  }
  EXPECT_EQ(operadora.stateOf(ciot), "EmViagem");
  EXPECT_FALSE(operadora.paymentTaken(ciot, "P1"));
  // The owner's identical request goes through, which shows that the earlier refusals were not due
  // to the contract's state or to a missing field.
  pedido(comp, TpOperacao::opEncerrar);
  EXPECT_EQ(erroDe(comp), "(enviado)");
  EXPECT_EQ(operadora.stateOf(ciot), "Encerrado");
  EXPECT_TRUE(operadora.failures().empty());
}

// Pays parcels on a contract the operator issued and on one it did not. Each case checks two
// texts: the message of the whole answer and the message of the parcel inside it.
TEST_F(CIOTEnvio, PamcardPaysTheParcelsOfItsOwnContractsOnce) {
  orvane::testkit::PamcardOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::iPamcard, &operadora);
  auto& a = contrato(TpOperacao::opAdicionar).CIOT().AdicionarOperacao;
  a.MatrizCNPJ = "12345678000195";
  a.IdOperacaoCliente = "000077";
  a.DataInicioViagem = orvane::core::DateTime::fromCivil(2026, 1, 10);
  a.DataFimViagem = orvane::core::DateTime::fromCivil(2026, 1, 12);
  a.VeiculoCategoria = "7";
  a.Veiculos.New().setPlaca("ABC-1D23");
  a.CodigoNCMNaturezaCarga = 901;
  a.PesoCarga = 10;
  a.Frete.ValorBruto = 100;
  ASSERT_TRUE(comp.Enviar());
  const std::string ciot = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.CodigoIdentificacaoOperacao;
  // Pamcard takes a parcel with its id alone, so the fuller pagamento helper is not needed.
  auto pagar = [&](const std::string& numero, const std::string& parcela) {
    auto& pg = contrato(TpOperacao::opAdicionarPagamento).CIOT().AdicionarPagamento;
    pg.MatrizCNPJ = "12345678000195";
    pg.CodigoIdentificacaoOperacao = numero;
    pg.Pagamentos.New().IdPagamentoCliente = parcela;
  };
  // Each parcel's own message is read whatever the answer's code.
  const struct {
    const char* caso;
    std::function<void()> preencher;
    // resultado is what the send reports; parcela is the first payment document's message, empty
    // when the answer holds no such document.
    std::string resultado, parcela;
  } casos[] = {
      {"parcela de contrato desconhecido", [&] { pagar("100000999999", "P1"); }, "3 - Contrato de frete não encontrado", ""},
      {"primeira parcela", [&] { pagar(ciot, "P1"); }, "(enviado)", "1 - ok"},
      {"a mesma parcela de novo", [&] { pagar(ciot, "P1"); }, "5 - Parcela já paga", "5 - Parcela P1 já paga"},
      {"encerramento de contrato desconhecido",
       [&] {
         auto& e = contrato(TpOperacao::opEncerrar).CIOT().EncerrarOperacao;
         e.MatrizCNPJ = "12345678000195";
         e.CodigoIdentificacaoOperacao = "100000999999";
       },
       "3 - Contrato de frete não encontrado", ""},
  };
  // The order matters: P1 is paid in the second row so that the third can be refused as a repeat.
  for (const auto& k : casos) {
    k.preencher();
    EXPECT_EQ(erroDe(comp), k.resultado) << k.caso;
    const auto& docs = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.DocumentoPagamento;
    // The count is tested before the first document is taken, as an answer about an unknown
    // contract has none.
    EXPECT_EQ(docs.Count() ? docs[0].Mensagem : std::string(), k.parcela) << k.caso;
  }
  EXPECT_TRUE(operadora.failures().empty());
}

// A route the operator includes comes back with the id it gave; an answer with
// the code of success but without that id is not a success, and says why.
TEST_F(CIOTEnvio, PamcardRouteIsASuccessOnlyWithTheIdTheOperatorGaveIt) {
  orvane::testkit::PamcardOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::iPamcard, &operadora);
  // Routes differ by name alone here, with the same two cities, so a refusal as already registered
  // depends on the name.
  auto rota = [&](const std::string& nome) {
    auto& ir = contrato(TpOperacao::opIncluirRota).CIOT().IncluirRota;
    ir.MatrizCNPJ = "12345678000195";
    ir.Rota.Nome = nome;
    ir.Rota.OrigemCidadeIbge = 3550308;
    ir.Rota.DestinoCidadeIbge = 4106902;
  };
  rota("SP-CURITIBA");
  ASSERT_TRUE(comp.Enviar()) << comp.WebServices().CIOTEnviar.Msg;
  // The answer keeps the id as a number and the operator as text, hence the conversion before
  // comparing.
  EXPECT_EQ(std::to_string(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Rota.Id),
            operadora.routeIdOf("SP-CURITIBA"));
  rota("SP-CURITIBA");
  // The refusal quotes the id given the first time, so the repeat did not create a second route.
  EXPECT_EQ(erroDe(comp), "2 - Rota já cadastrada: " + operadora.routeIdOf("SP-CURITIBA"));
  operadora.routeWithoutIdNext();
  rota("SP-LONDRINA");
  const std::string erro = erroDe(comp);
  // The answer's own message, with its success code 0, comes first and the reason for rejecting it
  // follows on the next line. Any text after the missing key's name is not compared.
  EXPECT_EQ(erro.rfind("0 - Rota incluida\r\nResposta incompleta da operadora: viagem.rota.id", 0), 0u) << erro;
  // Zero shows that the id of the earlier route was not carried over into this answer.
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Rota.Id, 0);
  EXPECT_TRUE(operadora.failures().empty());
}

// Takes one freight contract from insertion to cancellation and checks the request, the labels of
// the saved files and the answers on the way.
TEST_F(CIOTEnvio, PamcardFreightContract) {
  orvane::testkit::PamcardOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::iPamcard, &operadora);
  // A function because it runs twice: the second run sends the identical contract to provoke the
  // refusal as a duplicate.
  auto preencher = [&] {
    auto& a = contrato(TpOperacao::opAdicionar).CIOT().AdicionarOperacao;
    a.MatrizCNPJ = "12345678000195";
    a.IdOperacaoCliente = "000042";
    a.DataInicioViagem = orvane::core::DateTime::fromCivil(2026, 1, 10);
    a.DataFimViagem = orvane::core::DateTime::fromCivil(2026, 1, 12);
    a.VeiculoCategoria = "7";
    // The plate is given with a hyphen and the code 901 without its leading zero; the request
    // carries ABC1D23 and 0901.
    a.Veiculos.New().setPlaca("ABC-1D23");
    a.CodigoNCMNaturezaCarga = 901;
    a.PesoCarga = 10;
    a.Frete.ValorBruto = 100;
  };
  preencher();
  ASSERT_TRUE(comp.Enviar());
  auto pedido = operadora.requests().back();
  EXPECT_EQ(pedido.path, "/sistemapamcard/services/WSTransacional");
  EXPECT_EQ(pedido.action, std::string(kRaizPamcard) + "/WSTransacional/executeRequest");
  EXPECT_NE(pedido.envelope.find("<soapenv:Body><web:execute><arg0><context>InsertFreightContract</context>"),
            std::string::npos);
  // The client's id keeps its leading zeros on the way.
  EXPECT_NE(pedido.envelope.find("<key>viagem.id.cliente</key><value>000042</value>"), std::string::npos);
  auto& ret = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
  const std::string ciot = ret.CodigoIdentificacaoOperacao;
  EXPECT_EQ(ciot.size(), 12u);
  // The code and the text of the answer are joined by " - ", on success as on refusal.
  EXPECT_EQ(comp.WebServices().CIOTEnviar.Msg, "0 - Contrato de frete inserido");
  int rotulos = 0;
  for (const auto& p : salvos()) {
    std::string nome = p.filename().string();
    // A file adds one when either label is in its name. Pamcard has no fixture login, so the four
    // files found are those of this single send.
    rotulos += nome.find("-ped-InserirContratoFrete") != std::string::npos ||
               nome.find("-res-InserirContratoFrete") != std::string::npos;
  }
  EXPECT_EQ(rotulos, 4);

  preencher();
  EXPECT_EQ(erroDe(comp), "2 - Contrato de frete já cadastrado: " + ciot);

  // A key the operator requires, missing from a loaded request.
  TContrato& c = contrato(TpOperacao::opCancelar);
  // The loaded request has the payer's number and lacks the reason for cancelling. It names no
  // contract, so the one inserted above is not affected.
  c.LerXML("<arg0><context>CancelTrip</context><fields><key>viagem.contratante.documento.numero</key>"
           "<value>12345678000195</value></fields></arg0>");
  EXPECT_EQ(erroDe(comp), "1 - Campo obrigatório não informado: viagem.antt.cancelamento.motivo");

  auto& pg = contrato(TpOperacao::opAdicionarPagamento).CIOT().AdicionarPagamento;
  pg.MatrizCNPJ = "12345678000195";
  pg.CodigoIdentificacaoOperacao = ciot;
  pg.Pagamentos.New().IdPagamentoCliente = "P1";
  ASSERT_TRUE(comp.Enviar());
  ASSERT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.DocumentoPagamento.Count(), 1u);
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.DocumentoPagamento[0].Mensagem, "1 - ok");

  // The same operation again, this time filled through the fields and complete, on the contract
  // that already has a paid parcel.
  auto& ca = contrato(TpOperacao::opCancelar).CIOT().CancelarOperacao;
  ca.MatrizCNPJ = "12345678000195";
  ca.CodigoIdentificacaoOperacao = ciot;
  ca.Motivo = "Desistencia";
  ASSERT_TRUE(comp.Enviar());
  auto& fc = contrato(TpOperacao::opObterCodigoIOT).CIOT().ObterCodigoOperacaoTransporte;
  fc.MatrizCNPJ = "12345678000195";
  fc.CodigoIdentificacaoOperacao = ciot;
  ASSERT_TRUE(comp.Enviar());
  // The state is asked of the operator in a separate request and not taken from the answer to the
  // cancellation.
  EXPECT_EQ(comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.EstadoCiot, tpEstadoCIOT::ecCancelado);
  EXPECT_TRUE(operadora.failures().empty());
}

namespace {

// Runs the generic sender; the error's text, or "(true)"/"(false)" with its outcome.
std::string envioGenerico(TCIOTEnvioWebService& g) {
  try {
    // Msg is read after Executar has returned false, so it is the message of this very send.
    return g.Executar() ? "(true)" : "(false) " + g.Msg;
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

// The generic sender posts a text the caller supplies, with an address and a SOAP action of the
// caller's choice. The test first shows which combinations it refuses and then sends a login
// written by hand.
TEST_F(CIOTEnvio, GenericSenderPostsTheGivenTextToAHostOfTheTable) {
  orvane::testkit::EFreteOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::ieFrete, &operadora);
  const std::string E = kRaizEFrete;
  const std::string login = "<log:Login xmlns:log=\"" + E + "/efrete/logon\" xmlns:obj=\"" + E +
                            "/efrete/logon/objects\"><obj:LoginRequest versao=\"1\"><obj:Integrador>HASH-INTEGRADOR"
                            "</obj:Integrador><obj:Versao>1</obj:Versao><obj:Usuario>transportadora</obj:Usuario>"
                            "<obj:Senha>segredo-123</obj:Senha></obj:LoginRequest></log:Login>";
  std::vector<TStatusZAZiCIOT> estados;
  // Records the status at each change and not just at the end, so the order of states can be
  // compared below.
  comp.OnStatusChange = [&] { estados.push_back(comp.Status()); };
  TCIOTEnvioWebService& g = comp.WebServices().EnvioWebService;
  // Already counts the fixture's login, so the check after the refusals compares with this number
  // and not with zero.
  const std::size_t antes = operadora.requests().size();

  // Refused before anything is posted: an address that is not https on a host of the
  // table, no SOAP action, a text that is no XML.
  struct Caso {
    std::string url, acao, xml, erro;
  } recusas[] = {
      {"http" + operadora.url("/Services/LogonService.asmx").substr(5), E + "/efrete/logon/Login", login,
       "Endereço de envio recusado"},
      {"https://127.0.0.2/Services/LogonService.asmx", E + "/efrete/logon/Login", login, "Endereço de envio recusado"},
      {"https://x@" + operadora.url("/").substr(8), E + "/efrete/logon/Login", login, "Endereço de envio recusado"},
      {operadora.url("/Services/LogonService.asmx"), " ", login, "Servico não definido para: TCIOTEnvioWebService"},
      {operadora.url("/Services/LogonService.asmx"), E + "/efrete/logon/Login", "<log:Login>", "XML de envio inválido"},
  };
  for (const Caso& c : recusas) {
    // All three fields are set for every row, so nothing remains from the row before.
    g.URLEnvio = c.url, g.SoapActionEnvio = c.acao, g.XMLEnvio = c.xml;
    EXPECT_NE(envioGenerico(g).find(c.erro), std::string::npos) << c.url << " " << c.acao;
  }
  EXPECT_EQ(operadora.requests().size(), antes);

  g.URLEnvio = operadora.url("/Services/LogonService.asmx");
  g.SoapActionEnvio = E + "/efrete/logon/Login";
  g.XMLEnvio = login;
  // Forgets what the refused attempts may have reported, so that the comparison below sees this
  // send alone.
  estados.clear();
  ASSERT_EQ(envioGenerico(g), "(true)");
  const auto pedido = operadora.requests().back();
  EXPECT_EQ(pedido.action, E + "/efrete/logon/Login");
  EXPECT_EQ(pedido.refusal, "");
  EXPECT_NE(g.RetWS.find("<Token>TOKEN-"), std::string::npos) << g.RetWS;
  // The same version that the login text above declares in its versao attribute.
  EXPECT_EQ(g.Versao(), "1");
  // Exactly two changes in this order: the sender's own state while it works, then idle.
  EXPECT_EQ(estados, (std::vector<TStatusZAZiCIOT>{TStatusZAZiCIOT::stCIOTEnvioWebService, TStatusZAZiCIOT::stCIOTIdle}));

  // The operator's fault is no success.
  operadora.faultNext("Servico em manutencao");
  // A fault comes back as false with its text in Msg, whereas the refusals above were thrown
  // before posting.
  EXPECT_EQ(envioGenerico(g), "(false) Servico em manutencao");
  EXPECT_TRUE(operadora.failures().empty());
}

// Takes a request that the component generated and posts it through the generic sender. The text
// is the bare request, so the envelope has to come from the sender.
TEST_F(CIOTEnvio, GenericSenderWrapsAPamcardTextInItsEnvelope) {
  orvane::testkit::PamcardOperator operadora(arquivosOperadora());
  configurar(TCIOTIntegradora::iPamcard, &operadora);
  auto& ir = contrato(TpOperacao::opIncluirRota).CIOT().IncluirRota;
  ir.MatrizCNPJ = "12345678000195";
  ir.Rota.Nome = "SP-SANTOS";
  ir.Rota.OrigemCidadeIbge = 3550308;
  ir.Rota.DestinoCidadeIbge = 3548500;
  TCIOTEnvioWebService& g = comp.WebServices().EnvioWebService;
  // The text is copied before the list is cleared on the next line, after which the contract no
  // longer exists.
  g.XMLEnvio = comp.Contratos.Items(0).XMLAssinado();
  // With the list empty, what arrives at the operator can come from XMLEnvio alone.
  comp.Contratos.Clear();
  g.URLEnvio = operadora.url("/sistemapamcard/services/WSTransacional");
  g.SoapActionEnvio = std::string(kRaizPamcard) + "/WSTransacional/executeRequest";
  ASSERT_EQ(envioGenerico(g), "(true)");
  EXPECT_EQ(operadora.requests().back().refusal, "");
  // The operator now knows the route, so the wrapped request was carried out and not merely
  // answered.
  EXPECT_FALSE(operadora.routeIdOf("SP-SANTOS").empty());
  EXPECT_NE(g.RetWS.find("executeResponse"), std::string::npos) << g.RetWS;
  EXPECT_TRUE(operadora.failures().empty());
}
