// The CIOT requests of an operation against the local eFrete operator: the
// registrations and the main operation storing the CIOT code the operator
// issued, a second registration refused, trips added with their notes and
// payment, the cancellation with the stored code, the refused operations and
// the conversions of the record's codes; the driver's documents and the
// vehicle category's suspended axles in a Pamcard freight contract; a
// contract mailed through the company's e-mail settings; and every operation
// the operator registers on the issuing road, with the operator's faults (the
// answer lost after it took the request, HTTP 500, an empty answer, a
// time-out, the row locked by another workstation while the answer is
// recorded): each case ends with one operation, trip or payment at the
// operator and the record matching it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <memory>
#include <string>

#include "core/errors.h"
#include "dfe/ciot/component.h"
#include "platform/db/connection.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/ciot_operators.h"
#include "tests/support/sem_espera.h"
#include "tests/support/smtp_server.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"
#include "transport/ciot/controller/controller_ciot.h"
#include "transport/ciot/orm/ciotdoc.h"

namespace orvane::transporttest {
namespace {

using testkit::Fault;
using transport::TCiotDoc;
using transport::TControllerCiot;

// A fault of the operator's answer, or the row locked by another workstation while
// the answer is recorded.
struct FalhaCiot {
  const char* nome;
  Fault falha;  // None: the row locked
};
const FalhaCiot kFalhasCiot[] = {{"the answer lost", Fault::Drop},
                                 {"HTTP 500", Fault::ServerError},
                                 {"an empty answer", Fault::Empty},
                                 {"a time-out", Fault::Hang},
                                 {"the row locked while recording", Fault::None}};

class CiotOperadora : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& pki = nettest::pki();
    const auto& certs = testdfe::testCertificates();
    operadora = std::make_unique<testkit::EFreteOperator>(
        testkit::CiotOperatorFiles{pki.serverCert, pki.serverKey, certs.caPem});
    // The operator knows the company's login and integrator as the settings below keep them.
    operadora->credentials("transportadora", "senha-da-operadora", "HASH-1");
    // Per process and test: the embedded and the server runs go side by side.
    pasta = testkit::testDir() / ("ciot-" + std::to_string(::getpid()) + "-" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // The installation settings of this test only.
    platform::os::setConfigDir(pasta / "config");
    platform::os::SettingsStore loja(persistence::kInstallationScope);
    loja.setValue(persistence::kInstallationKey, einvoice::kSettingCIOTArquivoServicos,
                  operadora->writeServicesFile(pasta).string());
    loja.setValue(persistence::kInstallationKey, einvoice::kSettingNFeCertificadosConfiaveis, pki.caCert.string());
    exec("update empresa set nmempresa='TRANSPORTES TESTE', nucnpj='12.345.678/0001-95' where cdempresa=1");
    masterdata::TEmpresaCertificado c;
    c.cdempresa = 1;
    c.dscaminho = certs.issuerP12.string();
    c.dssenha.set(certs.password);
    c.Insert();
    exec("insert into empresawebservice (cdempresa, cduf, cdambiente, timeout, nutentativa, nuintervalo) "
         "values (1, 35, 1, 4000, 1, 1000)");
    masterdata::TEmpresaCIOT e;
    e.cdempresa = 1;
    e.cdciotintegradora = 2;
    e.nmusuario = "transportadora";
    e.dssenha.set("senha-da-operadora");
    e.hashintegrador.set("HASH-1");
    e.dspathsalvar = pasta.string();
    e.Insert();
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, nucnpj, "
         "nurntrc) values (1, 77, 'FRETES JOAO', 'FRETES JOAO LTDA', 'J', '11.222.333/0001-81', '12345678')");
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf, nucnh, "
         "dtnascimento) values (1, 78, 'JOAO MOTORISTA', 'F', '111.444.777-35', '12345678901', '1980-05-10')");
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc) values (1, 1, 'ABC-1D23', '12345678')");
  }
  void TearDown() override {
    platform::os::setConfigDir({});
    if (operadora && !operadora->failures().empty()) ADD_FAILURE() << operadora->failures().front();
  }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  // An operation in status 1 with one trip of two notes and one payment.
  void operacao(std::int32_t cd, std::int32_t tpviagem = 2, std::int32_t tpcarga = 6) {
    exec("insert into ciotdoc (cdempresa, cdciotdoc, dtemissao, dtinicioviagem, dtfimviagem, cdveiculo, "
         "cdtransportadora, cdmotorista, cdstciotdoc, cdtpviagemciot, cdtppagtociot, cdtpcargaciot, qtsaque, vlsaque, "
         "qttransferencia, vltransferencia, vlfrete) values (1, :c, '2026-03-10', '2026-03-12', '2026-03-15', 1, 77, "
         "78, 1, :v, 2, :t, 0, 0, 0, 0, 3000)",
         {{"c", cd}, {"v", tpviagem}, {"t", tpcarga}});
    exec("insert into ciotviagem (cdempresa, cdciotviagem, cdciotdoc, cdmunicipioorigem, cdmunicipiodestino, "
         "vlviagem) values (1, :v, :c, 3550308, 3304557, 3000)",
         {{"v", cd * 10}, {"c", cd}});
    for (int n : {1, 2})
      exec("insert into ciotnota (cdempresa, cdciotnota, cdciotviagem, nunota, nuserie, nuncmciot, dtemissao) values "
           "(1, :k, :v, :n, 1, '1001', '2026-03-10')",
           {{"k", cd * 10 + n}, {"v", cd * 10}, {"n", 500 + n}});
    exec("insert into ciotpagto (cdempresa, cdciotpagto, cdciotdoc, cdbanco, nuagencia, nuconta, vlpagto, "
         "dtliberacao, nudocumento, cdtpcategoriaciot) values (1, :p, :c, 1, '12345', '99887', 3000, '2026-03-15', "
         "'DOC-1', 1)",
         {{"p", cd * 10}, {"c", cd}});
  }
  TCiotDoc lido(std::int32_t cd) {
    TCiotDoc d;
    EXPECT_TRUE(d.Select(cd));
    return d;
  }
  std::string ultimoPedido(const std::string& operacao) const {
    std::string e;
    for (const auto& r : operadora->requests())
      if (r.operation == operacao) e = r.envelope;
    return e;
  }
  std::string mensagens() const {
    std::string t;
    for (const auto& m : s.person.messages()) t += m.text + " | ";
    return t;
  }
  std::string coluna(const std::string& tabela, std::int32_t cd, const std::string& c) {
    return persistence::TGetSQL::getStr("select " + c + " from " + tabela + " where cdempresa=1 and cd" + tabela + "=:c",
                                        {{"c", cd}});
  }
  // The requests of the operation the operator took (answered or not) that carry the text.
  int aceitos(const std::string& operacao, const std::string& trecho) const {
    int n = 0;
    for (const auto& r : operadora->requests())
      n += r.operation == operacao && r.refusal.empty() && r.envelope.find(trecho) != std::string::npos;
    return n;
  }
  int pedidos(const std::string& operacao) const {
    int n = 0;
    for (const auto& r : operadora->requests()) n += r.operation == operacao;
    return n;
  }
  // The fault on the next request of the operation; for None, another workstation
  // locks the row while the answer is on its way.
  void falhar(const FalhaCiot& f, const std::string& operacao, const std::string& tabela, std::int32_t cd) {
    exec("update empresawebservice set timeout = :t where cdempresa = 1", {{"t", f.falha == Fault::Hang ? 1500 : 4000}});
    if (f.falha != Fault::None) {
      operadora->fault(operacao, f.falha);
      return;
    }
    semEspera.emplace(s.confire());
    outra.open(testkit::settingsFor(s.file()));
    operadora->onRequest(operacao, [this, tabela, cd] {
      trava = std::make_unique<platform::db::Transaction>(outra);
      trava->execute("update " + tabela + " set cdempresa = cdempresa where cdempresa = 1 and cd" + tabela + " = :c",
                     {{"c", cd}});
    });
  }
  void soltar() {
    exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
    trava.reset();
    semEspera.reset();
    if (outra.isOpen()) outra.close();
  }

  testkit::TestSession s{"transport_ciot_operadora"};
  std::unique_ptr<testkit::EFreteOperator> operadora;
  std::filesystem::path pasta;
  platform::db::Connection outra;  // another workstation's
  std::unique_ptr<platform::db::Transaction> trava;
  // The row is held until the answer is recorded: waiting for it proves nothing more.
  std::optional<testkit::SemEsperaPorBloqueio> semEspera;
};

TEST_F(CiotOperadora, EachRegistrationStoresTheCodeTheOperatorIssuedForIt) {
  operacao(1);
  operacao(2);
  ASSERT_TRUE(TControllerCiot::EnviarEFrete(1)) << mensagens();
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Adicionar, 2)) << mensagens();
  const TCiotDoc a = lido(1), b = lido(2);
  EXPECT_EQ(a.cdstciotdoc, 2);
  EXPECT_FALSE(a.cdretorno.empty());
  EXPECT_FALSE(a.cdprotocolo.empty());
  EXPECT_NE(a.cdretorno, b.cdretorno);
  EXPECT_NE(mensagens().find("Mensagem: CTE-1"), std::string::npos);
  // The owner, the vehicle and the driver went before the operation, each accepted.
  for (const char* op : {"Gravar", "AdicionarOperacaoTransporte"}) EXPECT_FALSE(ultimoPedido(op).empty()) << op;
  for (const auto& r : operadora->requests()) EXPECT_EQ(r.refusal, "") << r.operation;
  const std::string pedido = ultimoPedido("AdicionarOperacaoTransporte");
  EXPECT_NE(pedido.find(">501<"), std::string::npos);
  EXPECT_NE(pedido.find(">502<"), std::string::npos);

  // The record registered is not sent again.
  EXPECT_THROW(TControllerCiot::Enviar(TControllerCiot::Adicionar, 1), core::ValidationError);
  // Left typed without its code while the operator holds the operation (as an answer
  // lost used to leave it): "Consultar" asks the operator by the record's id and
  // records the operation; so does "Enviar", when the operator refuses it as held.
  const std::string ciot = a.cdretorno;
  for (bool consultar : {true, false}) {
    exec("update ciotdoc set cdstciotdoc=1, cdretorno=null, cdprotocolo=null where cdciotdoc=1");
    s.person.clear();
    EXPECT_TRUE(consultar ? TControllerCiot::Consultar(1) : TControllerCiot::Enviar(TControllerCiot::Adicionar, 1))
        << mensagens();
    EXPECT_EQ(lido(1).cdstciotdoc, 2);
    EXPECT_EQ(lido(1).cdretorno, ciot);
  }
  EXPECT_EQ(aceitos("AdicionarOperacaoTransporte", "IdOperacaoCliente>1<"), 1) << "one operation at the operator";
  // A record the operator does not know is told so and stays typed.
  operacao(3);
  s.person.clear();
  EXPECT_FALSE(TControllerCiot::Consultar(3));
  EXPECT_EQ(lido(3).cdstciotdoc, 1);
  EXPECT_NE(mensagens().find("não tem operação de transporte"), std::string::npos) << mensagens();
}

// The registration's faults: the record ends "sent" (99) with its request kept
// without the credentials; the next "Consultar" or "Enviar" (one and the other in
// turn) asks the operator by the record's id and records the operation it holds,
// its code and the trips and payments it carried. A query that fails changes nothing.
TEST_F(CiotOperadora, EveryRegistrationFaultEndsWithTheOneOperationTheOperatorHolds) {
  std::int32_t cd = 100;
  int vez = 0;
  for (const FalhaCiot& f : kFalhasCiot) {
    SCOPED_TRACE(f.nome);
    operacao(++cd);
    falhar(f, "AdicionarOperacaoTransporte", "ciotdoc", cd);
    s.person.clear();
    EXPECT_FALSE(TControllerCiot::Enviar(TControllerCiot::Adicionar, cd));
    soltar();
    const std::string ciot = operadora->ciotOf(std::to_string(cd));
    ASSERT_FALSE(ciot.empty()) << "the operator took it";
    EXPECT_EQ(lido(cd).cdstciotdoc, 99) << mensagens();
    const std::string pedido = coluna("ciotdoc", cd, "dsxmlenvio");
    EXPECT_NE(pedido.find("IdOperacaoCliente>" + std::to_string(cd) + "<"), std::string::npos) << pedido.substr(0, 300);
    for (const char* segredo : {"TOKEN-", "HASH-1"}) EXPECT_EQ(pedido.find(segredo), std::string::npos) << segredo;
    // Another query that fails leaves it as it was and sends nothing.
    operadora->fault("ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoCliente", Fault::ServerError);
    EXPECT_FALSE(TControllerCiot::Consultar(cd));
    EXPECT_EQ(lido(cd).cdstciotdoc, 99);
    EXPECT_EQ(coluna("ciotdoc", cd, "dsxmlenvio"), pedido);
    s.person.clear();
    EXPECT_TRUE(vez++ % 2 ? TControllerCiot::Consultar(cd) : TControllerCiot::Enviar(TControllerCiot::Adicionar, cd))
        << mensagens();
    const TCiotDoc d = lido(cd);
    EXPECT_EQ(d.cdstciotdoc, 2);
    EXPECT_EQ(d.cdretorno, ciot);
    EXPECT_EQ(aceitos("AdicionarOperacaoTransporte", "IdOperacaoCliente>" + std::to_string(cd) + "<"), 1)
        << "sent once";
    EXPECT_EQ(coluna("ciotpagto", cd * 10, "nustenvio"), "00") << "the payment went with it";
    EXPECT_EQ(coluna("ciotviagem", cd * 10, "nustenvio"), "00");
  }
}

// A payment added to a registered operation, with each fault: kept "99" with its
// request, taken once by the operator, recorded "00" with the answer by the next
// "Adicionar Pagamento"; a payment the operator took (alone or with the
// registration) is refused before anything goes. A trip with its payment the same.
TEST_F(CiotOperadora, EveryPaymentAndTripFaultEndsWithOnePaymentAtTheOperator) {
  operacao(1);
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Adicionar, 1)) << mensagens();
  const std::string ciot = lido(1).cdretorno;
  const std::size_t antes = operadora->requests().size();
  EXPECT_THROW(TControllerCiot::Enviar(TControllerCiot::AdicionarPagamento, 1, 0, 10), core::ValidationError);
  EXPECT_EQ(operadora->requests().size(), antes) << "the registration's payment is not sent again";
  std::int32_t pg = 20;
  for (const FalhaCiot& f : kFalhasCiot) {
    SCOPED_TRACE(f.nome);
    ++pg;
    exec("insert into ciotpagto (cdempresa, cdciotpagto, cdciotdoc, cdbanco, nuagencia, nuconta, vlpagto, dtliberacao, "
         "cdtpcategoriaciot) values (1, :p, 1, 1, '12345', '99887', 150, '2026-03-16', 3)",
         {{"p", pg}});
    falhar(f, "AdicionarPagamento", "ciotpagto", pg);
    s.person.clear();
    EXPECT_FALSE(TControllerCiot::Enviar(TControllerCiot::AdicionarPagamento, 1, 0, pg));
    soltar();
    EXPECT_TRUE(operadora->paymentTaken(ciot, std::to_string(pg)));
    EXPECT_EQ(coluna("ciotpagto", pg, "nustenvio"), "99") << mensagens();
    EXPECT_FALSE(coluna("ciotpagto", pg, "dsxmlenvio").empty());
    s.person.clear();
    EXPECT_TRUE(TControllerCiot::Enviar(TControllerCiot::AdicionarPagamento, 1, 0, pg)) << mensagens();
    EXPECT_EQ(coluna("ciotpagto", pg, "nustenvio"), "00");
    EXPECT_FALSE(coluna("ciotpagto", pg, "dsxmlretorno").empty());
    EXPECT_EQ(aceitos("AdicionarPagamento", "IdPagamentoCliente>" + std::to_string(pg) + "<"), 1) << "taken once";
    const std::size_t feitos = operadora->requests().size();
    EXPECT_THROW(TControllerCiot::Enviar(TControllerCiot::AdicionarPagamento, 1, 0, pg), core::ValidationError);
    EXPECT_EQ(operadora->requests().size(), feitos) << "refused before it goes";
  }
  // A trip with its payment: both kept and recorded together.
  exec("insert into ciotviagem (cdempresa, cdciotviagem, cdciotdoc, cdmunicipioorigem, vlviagem) values (1, 31, 1, "
       "3550308, 500)");
  exec("insert into ciotpagto (cdempresa, cdciotpagto, cdciotdoc, cdbanco, nuagencia, nuconta, vlpagto, dtliberacao) "
       "values (1, 32, 1, 1, '12345', '99887', 500, '2026-03-16')");
  operadora->fault("AdicionarViagem", Fault::Drop);
  EXPECT_FALSE(TControllerCiot::Enviar(TControllerCiot::AdicionarViagem, 1, 31, 32));
  EXPECT_EQ(coluna("ciotviagem", 31, "nustenvio"), "99");
  EXPECT_EQ(coluna("ciotpagto", 32, "nustenvio"), "99");
  EXPECT_THROW(TControllerCiot::Enviar(TControllerCiot::AdicionarPagamento, 1, 0, 32), core::ValidationError)
      << "its payment goes with the trip's request";
  EXPECT_TRUE(TControllerCiot::Enviar(TControllerCiot::AdicionarViagem, 1, 31, 32)) << mensagens();
  EXPECT_EQ(coluna("ciotviagem", 31, "nustenvio"), "00");
  EXPECT_EQ(coluna("ciotpagto", 32, "nustenvio"), "00");
  EXPECT_EQ(aceitos("AdicionarViagem", "IdPagamentoCliente>32<"), 1);
  EXPECT_TRUE(operadora->paymentTaken(ciot, "32"));
}

// The cancellation's and the closing's faults: settled by the operator's state of the
// operation, at once or by the next "Cancelar"/"Encerrar" when the record could not be
// written; one cancellation (or closing) at the operator, recorded with its answer.
TEST_F(CiotOperadora, EveryCancellationAndClosingFaultEndsWithTheOperatorsState) {
  std::int32_t cd = 200;
  for (bool cancelar : {true, false})
    for (const FalhaCiot& f : kFalhasCiot) {
      SCOPED_TRACE(std::string(cancelar ? "Cancelar: " : "Encerrar: ") + f.nome);
      operacao(++cd);
      ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Adicionar, cd)) << mensagens();
      const std::string ciot = lido(cd).cdretorno;
      const int op = cancelar ? TControllerCiot::Cancelar : TControllerCiot::Encerrar;
      const char* pedido = cancelar ? "CancelarOperacaoTransporte" : "EncerrarOperacaoTransporte";
      falhar(f, pedido, "ciotdoc", cd);
      s.person.clear();
      TControllerCiot::Enviar(op, cd, 0, 0, "FRETE DESISTIDO");
      soltar();
      EXPECT_EQ(operadora->stateOf(ciot), cancelar ? "Cancelado" : "Encerrado");
      if (f.falha == Fault::None) {
        EXPECT_EQ(lido(cd).cdstciotdoc, 2) << mensagens();
        s.person.clear();
        EXPECT_TRUE(TControllerCiot::Enviar(op, cd, 0, 0, "FRETE DESISTIDO")) << mensagens();
      }
      EXPECT_EQ(lido(cd).cdstciotdoc, cancelar ? 3 : 4) << mensagens();
      EXPECT_FALSE(coluna("ciotdoc", cd, cancelar ? "dsxmlcancelamento" : "dsxmlencerramento").empty());
      EXPECT_EQ(aceitos(pedido, ">" + ciot + "<"), 1) << "one at the operator";
    }
}

TEST_F(CiotOperadora, TripsPaymentsCancellationAndClosingUseTheStoredCode) {
  operacao(1);
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Adicionar, 1)) << mensagens();
  const std::string ciot = lido(1).cdretorno;
  // A trip added later goes with its notes and the payment chosen for it.
  exec("insert into ciotviagem (cdempresa, cdciotviagem, cdciotdoc, cdmunicipioorigem, vlviagem) values (1, 11, 1, "
       "3550308, 500)");
  exec("insert into ciotnota (cdempresa, cdciotnota, cdciotviagem, nunota, nuncmciot, dtemissao) values (1, 19, 11, "
       "777, '1001', '2026-03-10')");
  exec("insert into ciotpagto (cdempresa, cdciotpagto, cdciotdoc, cdbanco, nuagencia, nuconta, vlpagto, dtliberacao) "
       "values (1, 12, 1, 1, '12345', '99887', 500, '2026-03-16')");
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::AdicionarViagem, 1, 11, 12)) << mensagens();
  const std::string viagem = ultimoPedido("AdicionarViagem");
  EXPECT_NE(viagem.find(">777<"), std::string::npos);
  EXPECT_NE(viagem.find(ciot), std::string::npos);
  EXPECT_THROW(TControllerCiot::Enviar(TControllerCiot::AdicionarViagem, 1, 99, 10), core::ValidationError);

  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Cancelar, 1, 0, 0, "FRETE DESISTIDO")) << mensagens();
  EXPECT_EQ(lido(1).cdstciotdoc, 3);
  const std::string cancel = ultimoPedido("CancelarOperacaoTransporte");
  EXPECT_NE(cancel.find(">" + ciot + "<"), std::string::npos);
  EXPECT_NE(cancel.find("FRETE DESISTIDO"), std::string::npos);
  // A cancelled operation is not closed.
  EXPECT_THROW(TControllerCiot::Enviar(TControllerCiot::Encerrar, 1), core::ValidationError);
}

TEST_F(CiotOperadora, OperationsWithoutTheRecordsDataAreRefusedBeforeSending) {
  operacao(1);
  for (int op : {8, 9, 11, 15, 16, 17}) EXPECT_THROW(TControllerCiot::Enviar(op, 1), core::ValidationError) << op;
  EXPECT_TRUE(operadora->requests().empty());
  // A missing driver stops the request naming it; no login takes its place.
  exec("update ciotdoc set cdmotorista=0 where cdciotdoc=1");
  try {
    TControllerCiot::Enviar(TControllerCiot::GravarMotorista, 1);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Motorista não está preenchido no CIOT.");
  }
  EXPECT_TRUE(operadora->requests().empty());
}

// Every call keeps the certificate's expiry date when the company has none, reminds
// of a near expiry and, in homologation, says so.
TEST_F(CiotOperadora, EachCallKeepsTheCertificatesExpiryAndWarnsOfItAndOfHomologation) {
  EXPECT_TRUE(TControllerCiot::Enviar(TControllerCiot::Login, 0));
  EXPECT_FALSE(persistence::TGetSQL::getStr("select dtvencimento from empresacertificado where cdempresa=1").empty());
  EXPECT_NE(mensagens().find("Está no ambiente de homologação."), std::string::npos) << mensagens();
  exec("update empresacertificado set dtvencimento = current_date + 10, bo30 = 'N', bo15 = 'N', bo07 = 'N', "
       "bo03 = 'N', bo02 = 'N', bo01 = 'N' where cdempresa = 1");
  s.person.clear();
  EXPECT_TRUE(TControllerCiot::Enviar(TControllerCiot::Login, 0));
  EXPECT_NE(mensagens().find("Certificado vence dia "), std::string::npos) << mensagens();
}

TEST_F(CiotOperadora, TheRecordsCodesBecomeTheOperatorsValues) {
  // Trip type 5 (beyond the table) and 0 are undefined; cargo type 6 is general cargo.
  for (auto [cd, tp] : {std::pair{1, 5}, {2, 0}}) {
    operacao(cd, tp, 6);
    ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Adicionar, cd)) << mensagens();
    const std::string p = ultimoPedido("AdicionarOperacaoTransporte");
    EXPECT_NE(p.find(">Indefinido<"), std::string::npos) << p.substr(0, 400);
  }
  EXPECT_TRUE(transport::SucessoCiot("TRUE"));
  EXPECT_TRUE(transport::SucessoCiot("true"));
  EXPECT_FALSE(transport::SucessoCiot("False"));
  EXPECT_FALSE(transport::SucessoCiot(""));
  // The owner registration: a legal person.
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::GravarProprietario, 1)) << mensagens();
  EXPECT_NE(ultimoPedido("Gravar").find("Juridica"), std::string::npos);
  // Its phones typed with the country code or the trunk prefix go as area code and
  // number; a text too long for a phone stops the request unsent, naming it.
  exec("update transportadora set nufone1 = '+5511987654321', nufone2 = '0(21)3456-7890' "
       "where cdempresa = 1 and cdtransportadora = 77");
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::GravarProprietario, 1)) << mensagens();
  const std::string fones = ultimoPedido("Gravar");
  for (const char* parte : {"DDD>11<", "Numero>987654321<", "DDD>21<", "Numero>34567890<"})
    EXPECT_NE(fones.find(parte), std::string::npos) << parte << "\n" << fones.substr(fones.find("Telefones"), 600);
  exec("update transportadora set nufone1 = '11987654321999' where cdempresa = 1 and cdtransportadora = 77");
  const std::size_t pedidos = operadora->requests().size();
  try {
    TControllerCiot::Enviar(TControllerCiot::GravarProprietario, 1);
    ADD_FAILURE() << "a phone of fourteen digits was sent";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Telefone \"11987654321999\" não é um número de telefone válido.");
  }
  EXPECT_EQ(operadora->requests().size(), pedidos);
}

// The observations go only with a principal operation; the last payment gives the
// contracted party its bank data, and without an agency it stops the request unsent.
TEST_F(CiotOperadora, ObservationsNeedAPrincipalOperationAndTheLastPaymentNeedsItsAgency) {
  operacao(3);
  operacao(4);
  exec("update ciotdoc set dsobservacoesaotransportador='LEVAR LONA' where cdciotdoc in (3, 4)");
  exec("update ciotdoc set nuciotoperacaoprincipal='1234567890' where cdciotdoc=4");
  exec("insert into ciotpagto (cdempresa, cdciotpagto, cdciotdoc, cdbanco, nuagencia, nuconta, vlpagto, dtliberacao, "
       "nudocumento, cdtpcategoriaciot) values (1, 31, 3, 1, '7777', '55443', 10, '2026-03-15', 'DOC-2', 1)");
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Adicionar, 3)) << mensagens();
  const std::string sem = ultimoPedido("AdicionarOperacaoTransporte");
  EXPECT_EQ(sem.find("LEVAR LONA"), std::string::npos);
  ASSERT_TRUE(TControllerCiot::Enviar(TControllerCiot::Adicionar, 4)) << mensagens();
  EXPECT_NE(ultimoPedido("AdicionarOperacaoTransporte").find("LEVAR LONA"), std::string::npos);

  operacao(5);
  exec("insert into ciotpagto (cdempresa, cdciotpagto, cdciotdoc, cdbanco, nuconta, vlpagto, dtliberacao, nudocumento, "
       "cdtpcategoriaciot) values (1, 51, 5, 1, '1', 10, '2026-03-15', 'DOC-3', 1)");
  const std::size_t antes = operadora->requests().size();
  try {
    TControllerCiot::Enviar(TControllerCiot::Adicionar, 5);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Número da agência não está preenchido no pagamento.");
  }
  EXPECT_EQ(operadora->requests().size(), antes);
  EXPECT_EQ(lido(5).cdstciotdoc, 1);

  // A note's NCM empty or not a whole number stops the request unsent, naming the note.
  operacao(6);
  for (const char* ncm : {"", "10A1"}) {
    exec("update ciotnota set nuncmciot=:n where cdciotnota=62", {{"n", std::string(ncm)}});
    try {
      TControllerCiot::Enviar(TControllerCiot::Adicionar, 6);
      ADD_FAILURE() << ncm;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), "NCM da nota 502: '" + std::string(ncm) + "' não é um número inteiro válido.");
    }
    EXPECT_EQ(operadora->requests().size(), antes);
    EXPECT_EQ(lido(6).cdstciotdoc, 1);
  }
}

TEST_F(CiotOperadora, APamcardContractCarriesTheDriversDocumentsAndTheCategorysSuspendedAxles) {
  const auto& pki = nettest::pki();
  testkit::PamcardOperator pamcard(
      testkit::CiotOperatorFiles{pki.serverCert, pki.serverKey, testdfe::testCertificates().caPem});
  platform::os::SettingsStore loja(persistence::kInstallationScope);
  loja.setValue(persistence::kInstallationKey, einvoice::kSettingCIOTArquivoServicos,
                pamcard.writeServicesFile(pasta).string());
  exec("update empresaciot set cdciotintegradora=4 where cdempresa=1");
  exec("update transportadora set nuidentid='12.345.678-9', cdufrg=35, dtemissaorg='2000-01-20', "
       "cdmunicipionaturalidade=3550308, nudependentes=2, nupis='12345678901' where cdtransportadora=78");
  exec("insert into tpcategoriaveiculo (nutpcategoriaveiculo, nmtpcategoriaveiculo, nueixo) values "
       "('07', 'CAMINHAO 4 EIXOS', '1')");
  exec("update veiculo set nutpcategoriaveiculo='07' where cdveiculo=1");
  // The operator asks the address of every party it pays.
  exec("update transportadora set dsendereco='RUA DAS CARGAS', dsnumero='10', nmbairro='CENTRO', dscomplemento='SALA 1', "
       "nucep='01001-000', cdmunicipio=3550308 where cdtransportadora in (77, 78)");
  operacao(1);
  TControllerCiot::Enviar(TControllerCiot::Adicionar, 1);
  std::string pedido;
  for (const auto& r : pamcard.requests())
    if (r.operation == "InsertFreightContract") pedido = r.envelope;
  ASSERT_FALSE(pedido.empty()) << mensagens();
  auto valor = [&pedido](const std::string& chave) {
    const std::string k = "<key>" + chave + "</key><value>";
    const auto i = pedido.find(k);
    return i == std::string::npos ? std::string("(ausente)")
                                  : pedido.substr(i + k.size(), pedido.find('<', i + k.size()) - i - k.size());
  };
  // The driver is the third party paid: a person, with RG, its state, PIS, birthplace and dependants.
  for (auto [chave, esperado] : {std::pair{"viagem.favorecido2.documento3.numero", "123456789"},
                                 {"viagem.favorecido2.documento3.uf", "SP"},
                                 {"viagem.favorecido2.documento4.numero", "12345678901"},
                                 {"viagem.favorecido2.naturalidade.ibge", "3550308"},
                                 {"viagem.favorecido2.numDependentes", "2"},
                                 {"viagem.favorecido2.data.nascimento", "10/05/1980"},
                                 {"viagem.veiculo.categoria", "07"},
                                 {"viagem.veiculo.categoria.eixo.suspenso", "1"}})
    EXPECT_EQ(valor(chave), esperado) << chave;
  for (const auto& f : pamcard.failures()) ADD_FAILURE() << f;
}

TEST_F(CiotOperadora, AContractIsMailedAsItsCopyWithTheCredentialsMaskedAndTheMailStatusMeanwhile) {
  const auto& pki = nettest::pki();
  testkit::SmtpServerOptions o;
  o.mode = testkit::SmtpServerOptions::Mode::ImplicitTls;
  o.cert = pki.serverCert;
  o.key = pki.serverKey;
  testkit::SmtpServer smtp(o);
  platform::os::SettingsStore loja(persistence::kInstallationScope);
  loja.setValue(persistence::kInstallationKey, "EmailCertificadosConfiaveis", pki.caCert.string());
  masterdata::TEmpresaEmail e;
  e.cdempresa = 1;
  e.tpenvio = 4;
  e.smtphost = "127.0.0.1";
  e.smtpport = std::to_string(smtp.port());
  e.smtpuser = o.user;
  e.smtppass.set(o.password);
  e.bossl = "S";
  e.Insert();

  dfe::ciot::TZAZiCIOT comp;
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(comp);
  comp.Relogio.Agora = [] { return core::DateTime::fromCivil(2026, 3, 10, 9, 5, 30); };
  dfe::ciot::TContrato& c = comp.Contratos.Add();
  c.CIOT().Integradora.Operacao = dfe::ciot::TpOperacao::opLogin;
  std::vector<dfe::ciot::TStatusZAZiCIOT> estados;
  comp.OnStatusChange = [&] { estados.push_back(comp.Status()); };
  c.EnviarEmail("financeiro@cliente.com.br", "Contrato CIOT", {"Segue o contrato."});
  const auto recebidos = smtp.received();
  ASSERT_EQ(recebidos.size(), 1u);
  EXPECT_EQ(recebidos[0].subject, "Contrato CIOT");
  EXPECT_EQ(recebidos[0].rcptTo, std::vector<std::string>{"financeiro@cliente.com.br"});
  ASSERT_EQ(recebidos[0].attachments.size(), 1u);
  EXPECT_EQ(recebidos[0].attachments[0].filename, "20260310090530-CIOT.xml");
  const std::string& xml = recebidos[0].attachments[0].bytes;
  EXPECT_NE(xml.find("********"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("senha-da-operadora"), std::string::npos);
  EXPECT_EQ(estados, (std::vector<dfe::ciot::TStatusZAZiCIOT>{dfe::ciot::TStatusZAZiCIOT::stCIOTEmail,
                                                              dfe::ciot::TStatusZAZiCIOT::stCIOTIdle}));
  // Without the mail link nothing goes.
  comp.MAIL = nullptr;
  try {
    c.EnviarEmail("financeiro@cliente.com.br", "Contrato CIOT", {"Segue o contrato."});
    ADD_FAILURE();
  } catch (const dfe::ciot::EZAZiCIOTException& x) {
    EXPECT_STREQ(x.what(), "Componente ZAZiMail não associado");
  }
  EXPECT_EQ(smtp.received().size(), 1u);
}

}  // namespace
}  // namespace orvane::transporttest
