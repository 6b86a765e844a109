// A billing run's generation on a copy of the template database: one invoice
// per customer from the run's orders, the totals with the subtotal and
// reimbursement products, the history month, the monthly-fee due day, the
// slip numbers of the run's setting or of the customer's account, and a run
// that fails leaving invoices, receivables, counters and the run's status as
// they were; and two workstations, each a process with its own connection and
// session, billing runs of one series at the same time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <system_error>
#include <thread>

#include "session/rotina/strings.h"
#include "persistence/classe/gerar.h"
#include "invoicing/billing/controller/faturamento.h"
#include "invoicing/billing/model/envio_email.h"
#include "invoicing/billing/model/excluir_saida.h"
#include "invoicing/billing/model/faturamento.h"
#include "invoicing/billing/model/gerar_faturamento.h"
#include "tests/invoicing/fixture.h"
#include "tests/support/testkit.h"

extern char** environ;

namespace {

using namespace orvane;
namespace db = orvane::platform::db;
using orvane::invoicingtest::C;
using orvane::invoicingtest::recusa;
using services::TFaturamento;
using services::TGerarFaturamento;

// A workstation billing one run in a process of its own (this test program
// running the disabled test EstacaoFaturamento.DISABLED_GeraAoSinal): the
// session is the process's, so a second workstation needs a second process.
// It opens its session on `banco`, says "pronto" and waits for the start
// signal, generates the run and says "gerou", "nada" or "erro <message>".
class Estacao {
 public:
  Estacao(const std::filesystem::path& banco, std::int32_t cdfaturamento) {
    log_ = testkit::testDir() / ("estacao-" + std::to_string(::getpid()) + "-" + std::to_string(cdfaturamento) +
                                 ".log");
    int sinal[2], aviso[2];
    if (::pipe2(sinal, O_CLOEXEC) != 0 || ::pipe2(aviso, O_CLOEXEC) != 0)
      throw std::system_error(errno, std::generic_category(), "pipe2");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("ORVANE_ESTACAO_BANCO=" + banco.string());
    env.push_back("ORVANE_ESTACAO_FATURAMENTO=" + std::to_string(cdfaturamento));
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filtro = "--gtest_filter=EstacaoFaturamento.DISABLED_GeraAoSinal", desabilitados =
        "--gtest_also_run_disabled_tests";
    char* argv[] = {programa.data(), filtro.data(), desabilitados.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, sinal[0], 0);
    posix_spawn_file_actions_addopen(&fa, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    posix_spawn_file_actions_adddup2(&fa, aviso[1], 3);
    const int rc = ::posix_spawn(&pid_, programa.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    ::close(sinal[0]);
    ::close(aviso[1]);
    sinal_ = sinal[1];
    aviso_ = aviso[0];
    if (rc != 0) throw std::system_error(rc, std::generic_category(), "posix_spawn");
  }
  ~Estacao() {
    ::close(sinal_);
    ::close(aviso_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  // The next line the workstation says; "" once it has ended.
  std::string ouvir() {
    std::string linha;
    char c;
    while (::read(aviso_, &c, 1) == 1 && c != '\n') linha += c;
    return linha;
  }
  void iniciar() {
    if (::write(sinal_, "\n", 1) != 1) ADD_FAILURE() << "a estação não recebeu o sinal";
  }
  // The exit status once the process ended.
  int terminar() {
    int status = -1;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  // What the process printed (its test output).
  std::string registro() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
  int sinal_ = -1, aviso_ = -1;
};

// Generates the runs at the same moment, one workstation each: all are ready
// (connected, session and lists read) before any is told to start. What each
// said at the end, in the order of the runs.
std::vector<std::string> gerarAoMesmoTempo(const std::filesystem::path& banco, const std::vector<std::int32_t>& runs) {
  std::vector<std::unique_ptr<Estacao>> estacoes;
  for (std::int32_t r : runs) estacoes.push_back(std::make_unique<Estacao>(banco, r));
  bool prontas = true;
  for (auto& e : estacoes) {
    const std::string pronto = e->ouvir();
    EXPECT_EQ(pronto, "pronto") << e->registro();
    prontas = prontas && pronto == "pronto";
  }
  // A workstation that did not start is not signalled (its pipe is closed);
  // the others end at once as their signal pipes close.
  if (!prontas) return {};
  for (auto& e : estacoes) e->iniciar();
  std::vector<std::string> ditos;
  for (auto& e : estacoes) {
    ditos.push_back(e->ouvir());
    EXPECT_EQ(e->terminar(), 0) << e->registro();
  }
  return ditos;
}

class GerarFaturamento : public invoicingtest::NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    s->fixedNow = core::DateTime::fromCivil(2025, 3, 15, 10, 0, 0);
    serie(1, "55", 119);
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf) values (1, 1, 'SERVICOS', 1, 'S', 'C', 5102, 6102)");
    // Type 1 bills orders; 900 is its subtotal product, 901 its reimbursement.
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, "
         "cdprodutosubtotal, cdprodutoreembolso, dshistorico) values (1, 1, 'MENSAL', 1, 'S', 900, 901, "
         "'MENSALIDADE faturamento.dtfaturamento.mm/yyyy')");
    exec("insert into conta (cdempresa, cdconta, nmconta) values (1, 1, 'BANCO')");
    exec("insert into conta (cdempresa, cdconta, nmconta) values (1, 2, 'SEM BOLETO')");
    exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, nuboleta) values (1, 7, 1, 'B', 500)");
    cliente(501, "ALFA", 1, 0);
    cliente(502, "BETA", 2, 31);
    cliente(503, "SEM CONTA", 0, 0);
    for (int p : {10, 20, 30, 50, 900, 901}) produto(p, "PRODUTO " + std::to_string(p));
  }
  static void cliente(std::int64_t cd, const std::string& nome, int conta, int dia) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdconta, nudiamensalidade) values "
         "(1, :c, :n, 35, :k, :d)",
         {{"c", cd}, {"n", nome}, {"k", conta}, {"d", dia}});
  }
  static void run(int cd, int setboleto = 0) {
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, cdsetboleto, "
         "dtfaturamento, dtvencimento) values (1, :f, 1, 2, :s, '2025-03-15', '2025-04-10')",
         {{"f", cd}, {"s", setboleto}});
  }
  // An order of the run with items (product, total).
  static void pedido(int run, int cdpedido, std::int64_t cliente, std::vector<std::pair<int, const char*>> itens) {
    exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido) values (1, :p, :c, :f, :n)",
         {{"p", cdpedido}, {"c", cliente}, {"f", run}, {"n", std::to_string(cdpedido)}});
    int i = 0;
    for (auto [produto, total] : itens)
      exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, vlunitario, "
           "vltotal) values (1, :i, :p, :pr, :d, 1, :v, :v)",
           {{"i", cdpedido * 10 + i++}, {"p", cdpedido}, {"pr", produto}, {"d", std::to_string(produto)},
            {"v", C(total)}});
  }
  static std::int64_t contador() { return num("select nusequencia from serie where cdempresa=1 and cdserie=1"); }
  static std::int64_t boleta() { return num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=7"); }
};

TEST_F(GerarFaturamento, OrdersOfOneCustomerMakeOneInvoiceTotalledWithoutSubtotalAndReimbursement) {
  run(1, 7);
  // Three orders of ALFA: 10 + 20, the subtotal line 30, then 50 and a
  // reimbursement of 5; one order of BETA.
  pedido(1, 101, 501, {{10, "10"}, {20, "20"}});
  pedido(1, 102, 501, {{900, "30"}});
  pedido(1, 103, 501, {{50, "50"}, {901, "5"}});
  pedido(1, 104, 502, {{10, "40"}});
  const std::int64_t antes = contador();
  const std::size_t janelas = s->person.progresses().size();
  {
    TGerarFaturamento g(1);
    ASSERT_TRUE(g.Gerar());
  }
  // One progress window, stepped per order, invoice and receivable.
  ASSERT_EQ(s->person.progresses().size(), janelas + 1);
  const auto passos = s->person.progresses().back();
  EXPECT_TRUE(passos.closed);
  const auto vezes = [&](const std::string& t) { return std::count(passos.texts.begin(), passos.texts.end(), t); };
  EXPECT_EQ(vezes("Lendo pedidos..."), 1);
  EXPECT_EQ(vezes("Lendo item dos pedidos..."), 1);
  EXPECT_EQ(vezes("Gerar nota fiscal a partir do pedido"), 4);
  EXPECT_EQ(vezes("Verificar Nota zerada"), 4);
  EXPECT_EQ(vezes("Gerar contas a receber de notas fiscais"), 2);
  EXPECT_EQ(vezes("Aplicar dia da mensalidade no vencimento do contas a receber"), 2);
  EXPECT_EQ(vezes("Gerar boleto"), 2);
  // Then the writes, in this order.
  const auto escrita = std::find(passos.texts.begin(), passos.texts.end(), "Inserir Nota Fiscal");
  EXPECT_EQ(std::vector<std::string>(escrita, passos.texts.end()),
            (std::vector<std::string>{"Inserir Nota Fiscal", "Inserir Item da Nota Fiscal", "Inserir Contas a Receber"}));

  ASSERT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=1"), 2);
  // Customer-code order, consecutive numbers of the series.
  EXPECT_EQ(num("select nusaida from saida where cdfaturamento=1 and cdcliente=501"), antes + 1);
  EXPECT_EQ(num("select nusaida from saida where cdfaturamento=1 and cdcliente=502"), antes + 2);
  EXPECT_EQ(contador(), antes + 2);
  EXPECT_EQ(num("select cast(vltotal*100 as integer) from saida where cdfaturamento=1 and cdcliente=501"), 5000);
  EXPECT_EQ(num("select count(*) from saida where cdfaturamento=1 and nustdocumento='98'"), 2);
  // The reimbursement is no invoice line but stays in the receivable.
  EXPECT_EQ(num("select count(*) from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
                "where s.cdfaturamento=1 and s.cdcliente=501"),
            4);
  EXPECT_EQ(num("select count(*) from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
                "where s.cdfaturamento=1 and i.cdproduto=901"),
            0);
  EXPECT_EQ(num("select cast(d.vlduplicata*100 as integer) from duplicata d join saida s on s.cdempresa=d.cdempresa "
                "and s.cdsaida=d.cdsaida where s.cdfaturamento=1 and s.cdcliente=501"),
            5500);
  const std::string historico = persistence::TGetSQL::getStr(
      "select d.dshistorico from duplicata d join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida "
      "where s.cdfaturamento=1 and s.cdcliente=501");
  EXPECT_EQ(historico, "MENSALIDADE '03/2025'");
  // The run's slip setting numbers both receivables from its counter.
  EXPECT_EQ(boleta(), 502);
  EXPECT_EQ(persistence::TGetSQL::getStr("select min(nunossonumero) || '-' || max(nunossonumero) from duplicata d "
                                            "join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where "
                                            "s.cdfaturamento=1"),
            "501-502");
  // BETA's monthly-fee day 31 against the run due on 10/04.
  EXPECT_EQ(persistence::TGetSQL::getStr("select cast(d.dtvencimento as varchar(10)) from duplicata d join saida s "
                                            "on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where "
                                            "s.cdfaturamento=1 and s.cdcliente=502"),
            "2025-04-30");
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=1"), 4);
}

// An invoice type with an ISS rate: each line's tax is its total times the
// rate, rounded once to the cent with halves to even, and the invoice sums them.
TEST_F(GerarFaturamento, EachLinesIssIsRoundedOnceToTheCent) {
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
       "cdcfopfuf, aliss) values (1, 60, 'ISS', 1, 'S', 'C', 5102, 6102, 5)");
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido) values "
       "(1, 60, 'ISS', 60, 'S')");
  exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, cdsetboleto, "
       "dtfaturamento, dtvencimento) values (1, 60, 60, 2, 7, '2025-03-15', '2025-04-10')");
  // 10.10 gives 0.505 (an even half: 0.50); 0.1001 gives 0.005005 (0.01); 10.30 gives 0.515 (0.52).
  pedido(60, 6001, 501, {{10, "10.10"}, {20, "0.1001"}, {30, "10.30"}});
  ASSERT_TRUE(TGerarFaturamento::GerarFaturamento(60));
  EXPECT_EQ(persistence::TGetSQL::getStr(
                "select list(cast(i.vliss as numeric(18,2)) || '/' || cast(i.vlbaseiss as numeric(18,4)), ' ') from "
                "(select i.* from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where "
                "s.cdempresa=1 and s.cdfaturamento=60 order by i.cditsaida) i"),
            "0.50/10.1000 0.01/0.1001 0.52/10.3000");
  EXPECT_EQ(persistence::TGetSQL::getStr("select cast(vliss as numeric(18,2)) || '/' || cast(vlbaseiss as "
                                            "numeric(18,4)) from saida where cdempresa=1 and cdfaturamento=60"),
            "1.03/20.5001");
}

TEST_F(GerarFaturamento, DueDayOfTheMonthlyFee) {
  TFaturamento f;
  f.tpfaturamento.bopedido = "S";
  struct Caso {
    int dia;
    core::Date vencimento, esperado;
  } casos[] = {
      {31, core::Date::fromCivil(2025, 4, 10), core::Date::fromCivil(2025, 4, 30)},
      {5, core::Date::fromCivil(2025, 4, 10), core::Date::fromCivil(2025, 5, 5)},
      {31, core::Date::fromCivil(2025, 1, 10), core::Date::fromCivil(2025, 1, 31)},
      {30, core::Date::fromCivil(2025, 1, 31), core::Date::fromCivil(2025, 2, 28)},
      {0, core::Date::fromCivil(2025, 4, 10), core::Date::fromCivil(2025, 4, 10)},
  };
  for (const Caso& c : casos) {
    f.dtvencimento = c.vencimento;
    EXPECT_EQ(f.ObterDtvencimento(c.dia), c.esperado) << c.dia;
  }
  f.dtvencimento = core::Date::fromCivil(2025, 4, 10);
  f.tpfaturamento.bodtvencimentofixa = "S";
  EXPECT_EQ(f.ObterDtvencimento(5), f.dtvencimento);
}

TEST_F(GerarFaturamento, CustomerAccountNumbersSlipsAndAMissingAccountStopsTheRun) {
  // BETA's account has no slip setting: a receivable without "nosso número".
  run(2);
  pedido(2, 201, 502, {{10, "15"}});
  ASSERT_TRUE(TGerarFaturamento::GerarFaturamento(2));
  EXPECT_EQ(persistence::TGetSQL::getStr("select coalesce(nunossonumero,'') from duplicata d join saida s on "
                                            "s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where "
                                            "s.cdfaturamento=2"),
            "");

  run(3);
  pedido(3, 301, 501, {{10, "15"}});
  pedido(3, 302, 503, {{10, "15"}});
  const std::int64_t serieAntes = contador(), boletaAntes = boleta();
  EXPECT_EQ(recusa([] { TGerarFaturamento::GerarFaturamento(3); }),
            "Não está definido a conta para o cliente 503 - SEM CONTA.");
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=3"), 0);
  EXPECT_EQ(contador(), serieAntes);
  EXPECT_EQ(boleta(), boletaAntes);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=3"), 2);
}

TEST_F(GerarFaturamento, ASlipNumberLongerThanTheBanksLayoutStopsTheRunBeforeAnythingIsWritten) {
  // Bank 389 holds six digits of "nosso número": the setting at 999999 has
  // none left for the run's receivable.
  exec("insert into conta (cdempresa, cdconta, nmconta, cdbanco) values (1, 3, 'MERCANTIL', 389)");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, nuboleta) values "
       "(1, 8, 3, 'M', 999999)");
  run(41, 8);
  pedido(41, 4101, 501, {{10, "15"}});
  const std::int64_t serieAntes = contador();
  EXPECT_EQ(recusa([] { TGerarFaturamento::GerarFaturamento(41); }), "Tamanho Máximo do Nosso Número é: 6");
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=41"), 0);
  EXPECT_EQ(contador(), serieAntes);
  EXPECT_EQ(num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=8"), 999999);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=41"), 2);
  // With numbers left the same run takes the next one.
  exec("update setboleto set nuboleta=999998 where cdempresa=1 and cdsetboleto=8");
  ASSERT_TRUE(TGerarFaturamento::GerarFaturamento(41));
  EXPECT_EQ(persistence::TGetSQL::getStr("select d.nunossonumero from duplicata d join saida s on "
                                            "s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where "
                                            "s.cdfaturamento=41"),
            "999999");
}

TEST_F(GerarFaturamento, AFailureAtTheReceivablesLeavesNothingWritten) {
  run(4, 7);
  pedido(4, 401, 501, {{10, "15"}});
  pedido(4, 402, 502, {{10, "25"}});
  exec("create exception e_teste_duplicata 'falha injetada'");
  exec("create trigger t_teste_duplicata for duplicata before insert as begin "
       "if (new.vlduplicata = 25) then exception e_teste_duplicata; end");
  const std::int64_t serieAntes = contador(), boletaAntes = boleta();
  const std::int64_t notas = num("select count(*) from saida"), itens = num("select count(*) from itsaida"),
                     titulos = num("select count(*) from duplicata");
  EXPECT_ANY_THROW(TGerarFaturamento::GerarFaturamento(4));
  exec("drop trigger t_teste_duplicata");
  exec("drop exception e_teste_duplicata");
  EXPECT_EQ(num("select count(*) from saida"), notas);
  EXPECT_EQ(num("select count(*) from itsaida"), itens);
  EXPECT_EQ(num("select count(*) from duplicata"), titulos);
  EXPECT_EQ(contador(), serieAntes);
  EXPECT_EQ(boleta(), boletaAntes);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=4"), 2);
  // Without the fault the same run writes, and takes the numbers left free.
  ASSERT_TRUE(TGerarFaturamento::GerarFaturamento(4));
  EXPECT_EQ(contador(), serieAntes + 2);
  EXPECT_EQ(boleta(), boletaAntes + 2);
}

TEST_F(GerarFaturamento, ChecksBeforeWriting) {
  EXPECT_EQ(recusa([] { TGerarFaturamento::GerarFaturamento(99); }), "Faturamento 99 inexistente.");
  // A run without orders writes nothing and keeps its status.
  run(5);
  EXPECT_FALSE(TGerarFaturamento::GerarFaturamento(5));
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=5"), 2);
  // A zero invoice stops the run with the customer and value.
  run(6);
  pedido(6, 601, 501, {{900, "10"}});
  EXPECT_NE(recusa([] { TGerarFaturamento::GerarFaturamento(6); })
                .find("Não é possível gerar Contas a Receber com valor menor ou igual a zero.\rCliente: 501 - ALFA"),
            std::string::npos);
  // A run billed already is not billed again, whatever its orders.
  exec("update faturamento set cdstfaturamento=4 where cdempresa=1 and cdfaturamento=6");
  EXPECT_EQ(recusa([] { TGerarFaturamento::GerarFaturamento(6); }), "Faturamento 6 já está faturado.");
}

TEST_F(GerarFaturamento, AnotherWorkstationNumberingAtOnceGetsNumbersOfItsOwn) {
  run(9, 7);
  pedido(9, 901, 501, {{10, "15"}});
  pedido(9, 902, 502, {{10, "25"}});
  const std::int64_t serieAntes = contador(), boletaAntes = boleta();
  // Another workstation takes an invoice number and a slip number and holds
  // them in its open transaction while this run starts.
  std::promise<void> tomou;
  std::int64_t nota = 0, nosso = 0;
  const std::int64_t esta = testkit::anexoDe(s->confire());
  std::thread outra([&] {
    db::Connection c;
    c.open(testkit::settingsFor(s->file()));
    db::Transaction tr(c);
    nota = std::get<std::int64_t>(tr.scalar(
        "update serie set nusequencia = nusequencia + 1 where cdempresa=1 and cdserie=1 returning nusequencia"));
    nosso = std::get<std::int32_t>(tr.scalar(
        "update setboleto set nuboleta = nuboleta + 1 where cdempresa=1 and cdsetboleto=7 returning nuboleta"));
    tomou.set_value();
    // Held until this run waits on the numbers it holds.
    EXPECT_TRUE(testkit::esperarEscritaPendente(testkit::settingsFor(s->file()), esta))
        << "the run never met the held numbers";
    tr.commit();
  });
  tomou.get_future().wait();
  const bool gerou = TGerarFaturamento::GerarFaturamento(9);
  outra.join();
  ASSERT_TRUE(gerou);
  EXPECT_EQ(nota, serieAntes + 1);
  EXPECT_EQ(nosso, boletaAntes + 1);
  EXPECT_EQ(num("select min(nusaida) from saida where cdfaturamento=9"), serieAntes + 2);
  EXPECT_EQ(num("select max(nusaida) from saida where cdfaturamento=9"), serieAntes + 3);
  EXPECT_EQ(persistence::TGetSQL::getStr("select min(d.nunossonumero) || '-' || max(d.nunossonumero) from duplicata d "
                                         "join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where "
                                         "s.cdfaturamento=9"),
            std::to_string(boletaAntes + 2) + "-" + std::to_string(boletaAntes + 3));
  EXPECT_EQ(contador(), serieAntes + 3);
  EXPECT_EQ(boleta(), boletaAntes + 3);
}

// Thirty customers billed by two runs of series 1 with slip setting 7 at the
// same time, each run on a workstation of its own: the runs' numbers are one
// block each (taken in the run's transaction, never interleaved), together
// consecutive from the counters, and each receivable carries its invoice's
// number.
class GerarFaturamentoEstacoes : public GerarFaturamento {
 protected:
  void SetUp() override {
    if (!testkit::useServer())
      GTEST_SKIP() << "Duas estações ao mesmo tempo precisam do servidor Firebird: o motor embutido abre o banco "
                      "para um processo só (variante _server).";
  }
  static constexpr int kClientes = 30;
  static void clientes() {
    if (num("select count(*) from cliente where cdempresa=1 and cdcliente=520") != 0) return;
    for (int i = 0; i < kClientes; ++i) cliente(520 + i, "CLIENTE " + std::to_string(520 + i), 1, 0);
  }
  // A run of type 1 with slip setting 7, an order of 10.00 for each customer
  // (`valorUltimo` for the last one).
  static void runDosClientes(int cd, const char* valorUltimo = "10") {
    run(cd, 7);
    for (int i = 0; i < kClientes; ++i)
      pedido(cd, cd * 1000 + i, 520 + i, {{10, i + 1 == kClientes ? valorUltimo : "10"}});
  }
  // Numbers of a run: "count:min-max" of its invoices and of its slips.
  static std::string numerosNotas(int cd) {
    return persistence::TGetSQL::getStr(
        "select count(distinct nusaida) || ':' || min(nusaida) || '-' || max(nusaida) from saida where cdempresa=1 "
        "and cdfaturamento=:f",
        {{"f", cd}});
  }
  static std::string numerosBoletos(int cd) {
    return persistence::TGetSQL::getStr(
        "select count(distinct cast(d.nunossonumero as integer)) || ':' || min(cast(d.nunossonumero as integer)) "
        "|| '-' || max(cast(d.nunossonumero as integer)) from duplicata d join saida s on s.cdempresa=d.cdempresa "
        "and s.cdsaida=d.cdsaida where s.cdempresa=1 and s.cdfaturamento=:f",
        {{"f", cd}});
  }
  static std::string bloco(std::int64_t primeiro) {
    return std::to_string(kClientes) + ":" + std::to_string(primeiro) + "-" + std::to_string(primeiro + kClientes - 1);
  }
  // The invoices, items and receivables of a run, and its status.
  static std::string gravado(int cd) {
    return persistence::TGetSQL::getStr(
        "select (select count(*) from saida where cdempresa=1 and cdfaturamento=:f) || '/' || (select count(*) from "
        "itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where s.cdempresa=1 and "
        "s.cdfaturamento=:f) || '/' || (select count(*) from duplicata d join saida s on s.cdempresa=d.cdempresa "
        "and s.cdsaida=d.cdsaida where s.cdempresa=1 and s.cdfaturamento=:f and d.nuduplicata = "
        "cast(s.nusaida as varchar(20))) || ' st ' || cdstfaturamento from faturamento where cdempresa=1 and "
        "cdfaturamento=:f",
        {{"f", cd}});
  }
};

TEST_F(GerarFaturamentoEstacoes, TwoRunsOfOneSeriesAtOnceGetDistinctConsecutiveNumbers) {
  clientes();
  runDosClientes(60);
  runDosClientes(61);
  const std::int64_t serieAntes = contador(), boletaAntes = boleta();
  const std::vector<std::string> ditos = gerarAoMesmoTempo(s->file(), {60, 61});
  ASSERT_EQ(ditos, (std::vector<std::string>{"gerou", "gerou"}));

  const std::string completo = std::to_string(kClientes) + "/" + std::to_string(kClientes) + "/" +
                               std::to_string(kClientes) + " st 4";
  EXPECT_EQ(gravado(60), completo);
  EXPECT_EQ(gravado(61), completo);
  // Whichever run took the series first has the first block.
  const bool primeiro60 = num("select min(nusaida) from saida where cdempresa=1 and cdfaturamento=60") == serieAntes + 1;
  EXPECT_EQ(numerosNotas(primeiro60 ? 60 : 61), bloco(serieAntes + 1));
  EXPECT_EQ(numerosNotas(primeiro60 ? 61 : 60), bloco(serieAntes + 1 + kClientes));
  EXPECT_EQ(numerosBoletos(primeiro60 ? 60 : 61), bloco(boletaAntes + 1));
  EXPECT_EQ(numerosBoletos(primeiro60 ? 61 : 60), bloco(boletaAntes + 1 + kClientes));
  EXPECT_EQ(contador(), serieAntes + 2 * kClientes);
  EXPECT_EQ(boleta(), boletaAntes + 2 * kClientes);
}

// One of the two runs fails at its last receivable: it writes nothing, and
// the other run, waiting on the series meanwhile or done before it, ends with
// the numbers from the counters on, none skipped.
TEST_F(GerarFaturamentoEstacoes, ARunFailingWhileAnotherBillsAtOnceLeavesNoGap) {
  clientes();
  runDosClientes(62);
  runDosClientes(63, "77.70");
  exec("create exception e_teste_estacao 'falha injetada'");
  exec("create trigger t_teste_estacao for duplicata before insert as begin "
       "if (new.vlduplicata = 77.70) then exception e_teste_estacao; end");
  const std::int64_t serieAntes = contador(), boletaAntes = boleta();
  const std::int64_t notas = num("select count(*) from saida"), itens = num("select count(*) from itsaida"),
                     titulos = num("select count(*) from duplicata");
  const std::vector<std::string> ditos = gerarAoMesmoTempo(s->file(), {62, 63});
  exec("drop trigger t_teste_estacao");
  exec("drop exception e_teste_estacao");
  ASSERT_EQ(ditos.size(), 2u);
  EXPECT_EQ(ditos[0], "gerou");
  EXPECT_EQ(ditos[1].rfind("erro ", 0), 0u) << ditos[1];
  EXPECT_NE(ditos[1].find("falha injetada"), std::string::npos) << ditos[1];

  EXPECT_EQ(gravado(62), std::to_string(kClientes) + "/" + std::to_string(kClientes) + "/" +
                             std::to_string(kClientes) + " st 4");
  EXPECT_EQ(gravado(63), "0/0/0 st 2");
  EXPECT_EQ(num("select count(*) from saida"), notas + kClientes);
  EXPECT_EQ(num("select count(*) from itsaida"), itens + kClientes);
  EXPECT_EQ(num("select count(*) from duplicata"), titulos + kClientes);
  EXPECT_EQ(numerosNotas(62), bloco(serieAntes + 1));
  EXPECT_EQ(numerosBoletos(62), bloco(boletaAntes + 1));
  EXPECT_EQ(contador(), serieAntes + kClientes);
  EXPECT_EQ(boleta(), boletaAntes + kClientes);
}

// Both workstations had the same run on screen with invoices still to
// generate: the second to reach it waits for the first and is refused, so the
// run's orders are billed once.
TEST_F(GerarFaturamentoEstacoes, OneRunGeneratedByTwoWorkstationsAtOnceIsBilledOnce) {
  clientes();
  runDosClientes(64);
  const std::int64_t serieAntes = contador(), boletaAntes = boleta();
  std::vector<std::string> ditos = gerarAoMesmoTempo(s->file(), {64, 64});
  ASSERT_EQ(ditos.size(), 2u);
  std::sort(ditos.begin(), ditos.end());
  EXPECT_EQ(ditos, (std::vector<std::string>{"erro Faturamento 64 já está faturado.", "gerou"}));
  EXPECT_EQ(gravado(64), std::to_string(kClientes) + "/" + std::to_string(kClientes) + "/" +
                             std::to_string(kClientes) + " st 4");
  EXPECT_EQ(numerosNotas(64), bloco(serieAntes + 1));
  EXPECT_EQ(contador(), serieAntes + kClientes);
  EXPECT_EQ(boleta(), boletaAntes + kClientes);
}

TEST_F(GerarFaturamento, DeletingTheRunsInvoicesGivesTheSeriesNumbersBackOnlyWhenTheyAreItsLast) {
  serie(2, "55", 129);
  run(7);
  run(8);
  // Invoices 120 to 129 of run 7 in series 2, each with an item and a receivable.
  for (int n = 120; n <= 129; ++n) {
    exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, cdcliente, cdfaturamento, nustdocumento, tpentsai) "
         "values (1, :c, 2, :n, 501, 7, '98', 'S')",
         {{"c", 7000 + n}, {"n", n}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto) values (1, :i, :c, 10)",
         {{"i", 7000 + n}, {"c", 7000 + n}});
    exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, vlduplicata, vlsaldo) values "
         "(1, :d, :c, 501, 10, 10)",
         {{"d", 7000 + n}, {"c", 7000 + n}});
  }
  exec("update faturamento set cdstfaturamento=4 where cdempresa=1 and cdfaturamento=7");
  EXPECT_EQ(services::excluirsaida(7).excluidas, 10);
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=7"), 0);
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa=1 and cdsaida between 7120 and 7129"), 0);
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa=1 and cdsaida between 7120 and 7129"), 0);
  EXPECT_EQ(num("select nusequencia from serie where cdempresa=1 and cdserie=2"), 119);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=7"), 2);
  EXPECT_EQ(persistence::TGerar::GerarCodigo("serie", "2"), 120);

  // Run 8: one invoice authorised ("00"), one with a settled receivable, one
  // deletable whose number is not the series' last (another invoice follows it).
  exec("update serie set nusequencia=203 where cdempresa=1 and cdserie=2");
  const int dados[][3] = {{8200, 200, 0}, {8201, 201, 1}, {8202, 202, 2}};
  for (const auto& d : dados) {
    exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, cdcliente, cdfaturamento, nustdocumento, tpentsai, "
         "nudocfiscalicms) values (1, :c, 2, :n, 501, :f, :st, 'S', '55')",
         {{"c", d[0]}, {"n", d[1]}, {"f", 8}, {"st", std::string(d[2] == 0 ? "00" : "98")}});
    exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, vlduplicata, vlsaldo) values "
         "(1, :d, :c, 501, 10, 10)",
         {{"d", d[0]}, {"c", d[0]}});
  }
  // The settlement row as the balance service writes it.
  exec("execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
       "insert into baixa (cdempresa, cdbaixa, cdduplicata, vlbaixa) values (1, 1, 8201, 10); end");
  exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, cdcliente, nustdocumento, tpentsai) "
       "values (1, 8203, 2, 203, 501, '98', 'S')");
  exec("update faturamento set cdstfaturamento=4 where cdempresa=1 and cdfaturamento=8");
  const services::ExclusaoSaidas r8 = services::excluirsaida(8);
  EXPECT_EQ(r8.excluidas, 1);
  EXPECT_EQ(r8.enviadas, std::vector<std::int64_t>{200});
  EXPECT_EQ(r8.comBaixa, std::vector<std::int64_t>{201});
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=8"), 2);
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdsaida=8202"), 0);
  EXPECT_EQ(num("select nusequencia from serie where cdempresa=1 and cdserie=2"), 203);
  // Invoices remain: the run stays billed.
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=8"), 4);
}

// A receivable whose status forbids its deletion (returned) keeps the run's
// invoices, as the invoice form's delete does: nothing of the run goes.
TEST_F(GerarFaturamento, AReceivableWhoseStatusForbidsDeletionKeepsTheRunsInvoices) {
  run(93);
  for (const int c : {9930, 9931})
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, cdfaturamento, nustdocumento, tpentsai) values "
         "(1, :c, :c, 501, 93, '98', 'S')",
         {{"c", c}});
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdsaida, cdcliente, vlduplicata, vlsaldo) values "
       "(1, 9930, '9930/1', 9930, 501, 10, 10)");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdsaida, cdcliente, vlduplicata, vlsaldo, "
       "cdstduplicata) values (1, 9931, '9931/1', 9931, 501, 10, 10, 3)");
  try {
    services::excluirsaida(93);
    ADD_FAILURE() << "deleted";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Nota Fiscal não pode ser excluída.\rO status da Duplicata 9931/1 não permite a sua exclusão.");
  }
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=93"), 2);
  // The status as the balance service writes it.
  exec("execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
       "update duplicata set cdstduplicata=1 where cdempresa=1 and cdduplicata=9931; end");
  EXPECT_EQ(services::excluirsaida(93).excluidas, 2);
}

// Each deleted number goes back while it is the series' last, from the highest
// down: a number another workstation took and has not stored yet (no invoice
// holds it) stops the series above it.
TEST_F(GerarFaturamento, DeletingTheRunsInvoicesNeverGivesBackANumberAnotherWorkstationHolds) {
  struct Caso {
    const char* nome;
    std::vector<int> daCorrida;  // the run's invoice numbers
    int contador;                // the series' counter when they are deleted
    int depois;
  } casos[] = {
      {"the run's numbers are the last", {140, 141, 142}, 142, 139},
      {"143 held by another workstation", {140, 141, 142}, 143, 143},
      {"144 held between the run's numbers", {140, 141, 142, 143, 145}, 145, 144},
  };
  serie(4, "55", 0);
  int corrida = 60;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++corrida;
    run(corrida);
    exec("update serie set nusequencia=:n where cdempresa=1 and cdserie=4", {{"n", c.contador}});
    for (int n : c.daCorrida)
      exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, cdcliente, cdfaturamento, nustdocumento, "
           "tpentsai) values (1, :c, 4, :n, 501, :f, '98', 'S')",
           {{"c", corrida * 1000 + n}, {"n", n}, {"f", corrida}});
    EXPECT_EQ(services::excluirsaida(corrida).excluidas, static_cast<int>(c.daCorrida.size()));
    EXPECT_EQ(num("select nusequencia from serie where cdempresa=1 and cdserie=4"), c.depois);
  }
}

// Goods billed by a run leave stock as an invoice saved in its form does, and
// come back when the run's invoices are deleted: 3 units of a product with 10
// in stock leave 7 in stock and available, the stock date goes back to the
// billing day, the order item is served 3 and the ordered quantity (the run's
// orders hold none) stays 0; deleting gives back 10, 10 and 0.
TEST_F(GerarFaturamento, TheRunsGoodsLeaveStockAndComeBackWhenItsInvoicesAreDeleted) {
  produto(70, "CAIXA DE PAPEL");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=10, qtdisponivel=10, dtestoque='2025-03-20' where cdempresa=1 and cdproduto=70"));
  run(70, 7);
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido) values (1, 7001, 501, 70, '7001')");
  exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, vlunitario, vltotal) "
       "values (1, 70011, 7001, 70, '70', 3, 10, 30)");
  const auto estoque = [] {
    return persistence::TGetSQL::getStr(
        "select cast(p.qtestoque as integer) || ' ' || cast(p.qtdisponivel as integer) || ' ' || "
        "cast(coalesce(p.qtpedido, 0) as integer) || ' ' || p.dtestoque || ' ' || "
        "cast(coalesce(i.qtatendida, 0) as integer) from produto p, itpedido i where p.cdempresa=1 and p.cdproduto=70 "
        "and i.cdempresa=1 and i.cditpedido=70011");
  };
  ASSERT_TRUE(TGerarFaturamento::GerarFaturamento(70));
  EXPECT_EQ(estoque(), "7 7 0 2025-03-15 3");
  EXPECT_EQ(services::excluirsaida(70).excluidas, 1);
  EXPECT_EQ(estoque(), "10 10 0 2025-03-15 0");
}

// "Excluir Nota Fiscal" takes every invoice of the run that was never sent,
// whatever its model (an NFS-e that got "00" on generation included), and
// keeps the sent ones and those with a settlement, naming them: sent means
// out of "not sent", an authorised electronic model, a key, an NFS-e number
// or a stored document.
TEST_F(GerarFaturamento, DeletingTheRunsInvoicesTakesTheUnsentOfEveryModelAndNamesTheOthers) {
  run(80);
  struct Nota {
    int cd, nu;
    const char *modelo, *situacao, *extra;
  } notas[] = {{8001, 801, "98", "00", ""},
               {8002, 802, "55", "98", ""},
               {8003, 803, "55", "00", "nuchavenfe='35250312345678000195550010000008031000080031'"},
               {8004, 804, "98", "00", "nunfse=77"},
               {8005, 805, "55", "98", ""},
               {8006, 806, "01", "00", ""},
               {8007, 807, "62", "99", ""}};
  for (const Nota& n : notas) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, cdfaturamento, nustdocumento, nudocfiscalicms, "
         "tpentsai) values (1, :c, :n, 501, 80, :st, :m, 'S')",
         {{"c", n.cd}, {"n", n.nu}, {"st", std::string(n.situacao)}, {"m", std::string(n.modelo)}});
    if (*n.extra) exec(std::string("update saida set ") + n.extra + " where cdempresa=1 and cdsaida=:c", {{"c", n.cd}});
    exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, vlduplicata, vlsaldo) values "
         "(1, :d, :c, 501, 10, 10)",
         {{"d", n.cd}, {"c", n.cd}});
  }
  // 805's signed document kept before its send; 806 settled.
  exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
       "dsxml) values (1, 80, 3, 8005, 1, 1, '2025-03-15 10:00', '<NFe/>')");
  exec("execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', 'S'); "
       "insert into baixa (cdempresa, cdbaixa, cdduplicata, vlbaixa) values (1, 80, 8006, 10); end");
  exec("update faturamento set cdstfaturamento=4 where cdempresa=1 and cdfaturamento=80");
  const services::ExclusaoSaidas r = services::excluirsaida(80);
  EXPECT_EQ(r.mensagem(),
            "Notas fiscais excluídas: 2.\rNão foram excluídas as notas fiscais já enviadas: 803, 804, 805, 807.\r"
            "Não foram excluídas as notas fiscais com baixa de contas a receber: 806.");
  EXPECT_EQ(persistence::TGetSQL::getStr("select list(nusaida, ' ') from (select nusaida from saida where cdempresa=1 "
                                         "and cdfaturamento=80 order by nusaida)"),
            "803 804 805 806 807");
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa=1 and cdduplicata in (8001, 8002)"), 0);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=80"), 4);
  EXPECT_EQ(services::excluirsaida(80).mensagem(),
            "Nenhuma nota fiscal foi excluída.\rNão foram excluídas as notas fiscais já enviadas: 803, 804, 805, "
            "807.\rNão foram excluídas as notas fiscais com baixa de contas a receber: 806.");
}

TEST_F(GerarFaturamento, ACustomerWhoseOrdersSumToZeroIsListedAndTheRunStops) {
  run(10);
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido, vltotal) values "
       "(1, 1001, 501, 10, '1001', 100)");
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido, vltotal) values "
       "(1, 1002, 501, 10, '1002', -100)");
  exec("insert into pedido (cdempresa, cdpedido, cdcliente, cdfaturamento, nupedido, vltotal) values "
       "(1, 1003, 502, 10, '1003', 30)");
  s->person.clear();
  EXPECT_TRUE(services::TModelFaturamento::ExisteSaldoNegativoPedido(10));
  ASSERT_FALSE(s->person.messages().empty());
  const std::string lista = s->person.messages().back().text;
  EXPECT_EQ(lista, "Os seguintes clientes estão com saldo negativo de pedido\rCliente       Nome" + std::string(57, ' ') +
                       "Saldo\r501      - ALFA" + std::string(36, ' ') + " - " +
                       app::TXStr::FormatarMoeda(C("0"), 20, "E") + "\rFavor corrigir antes de prosseguir.");
  EXPECT_NE(lista.find("0,00"), std::string::npos);
  // A run whose customers all owe something passes.
  exec("update pedido set vltotal=0.01 where cdempresa=1 and cdpedido=1002");
  EXPECT_FALSE(services::TModelFaturamento::ExisteSaldoNegativoPedido(10));
}

TEST_F(GerarFaturamento, TheNFSeSendingTakesOnlyTheRunsInvoicesWaitingForIt) {
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, bonfse, "
       "bonfsenenviarsedebito) values (1, 2, 'SERVICOS', 1, 'S', 'S', 'S')");
  cliente(504, "SEM NFSE", 1, 0);
  cliente(505, "DEVEDOR", 1, 0);
  exec("update cliente set bongerarnfse='S' where cdempresa=1 and cdcliente=504");
  // DEVEDOR owes a receivable due before today.
  exec("insert into duplicata (cdempresa, cdduplicata, cdcliente, vlduplicata, vlsaldo, cdstduplicata, dtprorrogacao) "
       "values (1, 2099, 505, 10, 10, 1, '2025-01-10')");
  exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
       "dtvencimento) values (1, 20, 2, 4, '2025-03-15', '2025-04-10')");
  const std::pair<int, const char*> notas[] = {{2001, "00"}, {2002, "99"}, {2003, "98"}, {2004, "98"}, {2005, "98"}};
  const std::int64_t clientes[] = {501, 501, 504, 505, 501};
  for (int i = 0; i < 5; ++i)
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, cdfaturamento, nustdocumento, tpentsai) values "
         "(1, :c, :c, :cl, 20, :st, 'S')",
         {{"c", notas[i].first}, {"cl", clientes[i]}, {"st", std::string(notas[i].second)}});
  // 2002 has its authorised document stored already.
  exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
       "dsxml) values (1, 1, 1, 2002, 1, 1, '2025-03-15 10:00', '<CompNfse/>')");
  using services::TControllerFaturamento;
  EXPECT_EQ(TControllerFaturamento::NotasEnviarNFSE(20), std::vector<std::int32_t>{2005});
  exec("update tpfaturamento set bonfsenenviarsedebito='N' where cdempresa=1 and cdtpfaturamento=2");
  EXPECT_EQ(TControllerFaturamento::NotasEnviarNFSE(20), (std::vector<std::int32_t>{2004, 2005}));
  EXPECT_TRUE(TControllerFaturamento::NotasEnviarNFSE(99).empty());
  // Without the NFS-e module nothing is sent.
  ASSERT_FALSE(TControllerFaturamento::EnvioNFSEDisponivel());
  EXPECT_EQ(recusa([] { TControllerFaturamento::EnviarNFSE(20); }),
            "O envio de NFS-e não está disponível nesta instalação.");
}

// The run's product list billed without orders: to the customers listed on
// the run, or to every customer of type 3. A row with a contract percentage
// takes that share of the customer's own share of the latest minimum wage.
TEST_F(GerarFaturamento, TheProductListBillsTheListedCustomersOrThoseOfTypeThree) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boservico) values (1, 77, 'SERVICO', 'S')");
  produto(60, "CONSULTA", 77);
  exec("insert into salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) values "
       "(1, 1, '2024-01-01', 1320)");
  exec("insert into salariominimo (cdempresa, cdsalariominimo, dtemissao, vlsalariominimo) values "
       "(1, 2, '2025-01-01', 1412)");
  exec("insert into tpcliente (cdempresa, cdtpcliente, nmtpcliente) values (1, 3, 'ASSOCIADO')");
  // 5: listed customers; 6: customers of type 3.
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, boproduto, "
       "bocliente) values (1, 5, 'AVULSO', 1, 'N', 'S', 'S')");
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, boproduto, "
       "bocliente) values (1, 6, 'SOCIOS', 1, 'N', 'S', 'N')");
  for (auto [run, tipo] : {std::pair{30, 5}, std::pair{31, 6}}) {
    exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, cdsetboleto, "
         "dtfaturamento, dtvencimento) values (1, :f, :t, 2, 7, '2025-03-15', '2025-04-10')",
         {{"f", run}, {"t", tipo}});
    // Two units of 10 at 5.00; one consultation at 50 % of the customer's contract.
    exec("insert into itfatproduto (cdempresa, cditfatproduto, cdfaturamento, cdproduto, cddigitado, qtitem, "
         "vlunitario, vltotal, prcontrato) values (1, :a, :f, 10, '10', 2, 5, 10, 0)",
         {{"a", run * 10}, {"f", run}});
    exec("insert into itfatproduto (cdempresa, cditfatproduto, cdfaturamento, cdproduto, cddigitado, qtitem, "
         "vlunitario, vltotal, prcontrato) values (1, :a, :f, 60, '60', 1, 0, 0, 50)",
         {{"a", run * 10 + 1}, {"f", run}});
  }
  exec("insert into itfatcliente (cdempresa, cditfatcliente, cdfaturamento, cdcliente) values (1, 1, 30, 502)");
  exec("insert into itfatcliente (cdempresa, cditfatcliente, cdfaturamento, cdcliente) values (1, 2, 30, 501)");
  const std::int64_t serieAntes = contador();
  // BETA has no contract percentage: nothing is written.
  EXPECT_EQ(recusa([] { TGerarFaturamento::GerarFaturamento(30); }),
            "Cliente 502 - BETA\rNão está configurado a % do contrato.");
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=30"), 0);
  EXPECT_EQ(contador(), serieAntes);

  // 10 % of 1,412.00 is 141.20; half of it 70.60, plus 10.00.
  exec("update cliente set prcontrato=10 where cdempresa=1 and cdcliente in (501, 502)");
  ASSERT_TRUE(TGerarFaturamento::GerarFaturamento(30));
  EXPECT_EQ(persistence::TGetSQL::getStr(
                "select list(s.cdcliente || ':' || s.nusaida || ':' || cast(s.vltotal as numeric(18,2)) || ':' || "
                "cast(d.vlduplicata as numeric(18,2)), ' ') from (select * from saida where cdempresa=1 and "
                "cdfaturamento=30 order by cdsaida) s join duplicata d on d.cdempresa=s.cdempresa and "
                "d.cdsaida=s.cdsaida"),
            "502:" + std::to_string(serieAntes + 1) + ":80.60:80.60 501:" + std::to_string(serieAntes + 2) +
                ":80.60:80.60");
  EXPECT_EQ(persistence::TGetSQL::getStr(
                "select list(i.cdproduto || ':' || cast(i.vlunitario as numeric(18,2)) || ':' || "
                "cast(i.vltotal as numeric(18,2)), ' ') from (select i.* from itsaida i join saida s on "
                "s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where s.cdempresa=1 and s.cdfaturamento=30 and "
                "s.cdcliente=501 order by i.cditsaida) i"),
            "10:5.00:10.00 60:70.60:70.60");
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=30"), 4);

  // Run 31 bills the customers of type 3 (only 503 here), with the products
  // and services apart.
  // Three consultations at 33.33 % of 282.40 (20 % of the wage): the unit
  // 94.1239 is not cut to the cent before it is multiplied, so the row is
  // 282.37, not 3 x 94.12.
  exec("insert into itfatproduto (cdempresa, cditfatproduto, cdfaturamento, cdproduto, cddigitado, qtitem, "
       "vlunitario, vltotal, prcontrato) values (1, 312, 31, 60, '60', 3, 0, 0, 33.33)");
  exec("update cliente set cdtpcliente=3, prcontrato=20 where cdempresa=1 and cdcliente=503");
  ASSERT_TRUE(TGerarFaturamento::GerarFaturamento(31));
  EXPECT_EQ(persistence::TGetSQL::getStr(
                "select list(cast(i.vlunitario as numeric(18,4)) || ':' || cast(i.vltotal as numeric(18,2)), ' ') "
                "from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where "
                "s.cdempresa=1 and s.cdfaturamento=31 and i.qtitem=3"),
            "94.1239:282.37");
  EXPECT_EQ(persistence::TGetSQL::getStr(
                "select list(cdcliente || ':' || cast(vltotal as numeric(18,2)) || ':' || "
                "cast(vlproduto as numeric(18,2)) || ':' || cast(vlservico as numeric(18,2)), ' ') from saida "
                "where cdempresa=1 and cdfaturamento=31"),
            "503:433.57:10.00:423.57");
  EXPECT_EQ(num("select count(*) from duplicata d join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida "
                "where s.cdfaturamento=31 and d.cdsetboleto=7"),
            1);
}

// Deleting invoices: the selected ones only, and none while a receivable of
// the invoice stands in a bank collection (the message names the invoice).
TEST_F(GerarFaturamento, DeletingSelectedInvoicesStopsAtAReceivableInABankCollection) {
  run(40);
  serie(3, "55", 302);
  for (int n : {300, 301, 302}) {
    exec("insert into saida (cdempresa, cdsaida, cdserie, nusaida, cdcliente, cdfaturamento, nustdocumento, tpentsai) "
         "values (1, :c, 3, :n, 501, 40, '98', 'S')",
         {{"c", 40000 + n}, {"n", n}});
    exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, vlduplicata, vlsaldo) values "
         "(1, :d, :c, 501, 10, 10)",
         {{"d", 40000 + n}, {"c", 40000 + n}});
  }
  exec("update faturamento set cdstfaturamento=4 where cdempresa=1 and cdfaturamento=40");
  exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto) values (1, 88, 7)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata) values (1, 1, 88, 40301)");
  const std::string mensagem =
      "Não é possível excluir a nota fiscal 301 porque suas contas a receber estão na cobrança 88.\r"
      "Retire-as da cobrança antes de excluir a nota.";
  EXPECT_EQ(recusa([] { services::excluirsaida(40); }), mensagem);
  const std::vector<std::int64_t> com301 = {40301, 40302};
  EXPECT_EQ(recusa([&] { services::excluirsaida(40, &com301); }), mensagem);
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=40"), 3);

  // The last one alone goes, and gives its number back.
  const std::vector<std::int64_t> ultima = {40302};
  EXPECT_EQ(services::excluirsaida(40, &ultima).excluidas, 1);
  EXPECT_EQ(num("select count(*) from saida where cdempresa=1 and cdfaturamento=40 and nusaida in (300, 301)"), 2);
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa=1 and cdduplicata=40302"), 0);
  EXPECT_EQ(num("select nusequencia from serie where cdempresa=1 and cdserie=3"), 301);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=40"), 4);
  // Out of the collection, the rest go and the run returns to its orders.
  exec("delete from itcobranca where cdempresa=1 and cdcobranca=88");
  EXPECT_EQ(services::excluirsaida(40).excluidas, 2);
  EXPECT_EQ(num("select cdstfaturamento from faturamento where cdempresa=1 and cdfaturamento=40"), 2);
}

// The filter report 643 receives: the run, the chosen receivables, the
// route's stops first; anything but codes in the list filters out everything.
TEST_F(GerarFaturamento, TheSlipReportsFilterByRunReceivablesAndRoute) {
  struct Caso {
    int run;
    const char* duplicatas;
    int rota;
    const char* where;
  } casos[] = {
      {12, "", 0, "where i.cdempresa=1 and i.cdfaturamento=12 order by d.cdcliente,itsaida.cditsaida"},
      {12, "5, 9", 0,
       "where i.cdempresa=1 and i.cdfaturamento=12 and d.cdduplicata in (5, 9) order by d.cdcliente,itsaida.cditsaida"},
      {12, "", 3, "where i.cdempresa=1 and i.cdfaturamento=12 order by ITROTA.nusequencia,d.cdcliente,itsaida.cditsaida"},
      {12, "5) or (1=1", 0, "where i.cdempresa=1 and i.cdfaturamento=12 and 1=0 "},
  };
  for (const Caso& c : casos) EXPECT_EQ(services::WhereBoleto(c.run, c.duplicatas, c.rota), c.where) << c.duplicatas;
  // The grid's sorted column leads, the route not; a name outside the grid's is not taken.
  EXPECT_EQ(services::WhereBoleto(12, "", 3, "DTVENCIMENTO", false),
            "where i.cdempresa=1 and i.cdfaturamento=12  order by DTVENCIMENTO desc,d.cdcliente,itsaida.cditsaida");
  EXPECT_EQ(services::WhereBoleto(12, "", 0, "1; drop table x", true),
            "where i.cdempresa=1 and i.cdfaturamento=12 order by d.cdcliente,itsaida.cditsaida");
}

// The workstation of GerarFaturamentoEstacoes, run by it in a process of its
// own (see Estacao); disabled so that it runs only when asked for.
TEST(EstacaoFaturamento, DISABLED_GeraAoSinal) {
  const char* banco = std::getenv("ORVANE_ESTACAO_BANCO");
  const char* run = std::getenv("ORVANE_ESTACAO_FATURAMENTO");
  ASSERT_TRUE(banco && run) << "só como estação de GerarFaturamentoEstacoes";
  auto dizer = [](std::string linha) {
    for (char& c : linha)
      if (c == '\n') c = ' ';
    linha += '\n';
    if (::write(3, linha.data(), linha.size()) < 0) ADD_FAILURE() << "sem canal para o teste";
  };
  std::string dito;
  {
    testkit::TestSession sessao(std::filesystem::path(banco), true);
    invoicingtest::Listas listas;
    listas.empresa.cdempresa = 1;
    listas.empresa.cduf = 35;
    listas.ler();
    dizer("pronto");
    char c;
    ASSERT_EQ(::read(0, &c, 1), 1);
    try {
      dito = TGerarFaturamento::GerarFaturamento(std::atoi(run)) ? "gerou" : "nada";
    } catch (const std::exception& e) {
      dito = std::string("erro ") + e.what();
    }
    invoicingtest::Listas::limpar();
  }
  dizer(dito);
}

}  // namespace
