// The customer search's type-ahead on a company of 100,000 customers and the
// product search's on 40,000 products, offscreen: typing runs one requery per
// pause, off the screen thread, whose first page is shown while the window
// keeps taking keys and painting; a newer requery breaks off an older one in
// the database and the older answer is never shown; a rare text typed
// anywhere in the name answers through the words of the names.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/consulta_paralela.h"
#include "ui/search/controller/localizar_cliente.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_cliente.h"
#include "ui/search/view/localizar_produto.h"
#include "ui/search/view/localizar_transportadora.h"
#include "ui/search/view/localizar_veiculo.h"

namespace orvane::uitest {
namespace {

using ui::TConsultaParalela;
using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarcliente;
using ui::view::TfrmLocalizarProduto;

using ConduzirDigitacao = orvane::uitest::ConduzirDialogo;

// Until the parallel query runs no statement, then what its thread posted to the
// screen is handled.
void esperarFim(const TConsultaParalela& c) {
  QElapsedTimer t;
  t.start();
  while (c.Ocupada() && t.elapsed() < 120000) QTest::qWait(5);
  EXPECT_FALSE(c.Ocupada()) << "a requery still running after two minutes";
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The longest pause of the event loop while it lives: a timer that must keep
// firing every 5 ms; and how often it fired while `ocupada` said a requery was
// at work in the database.
class Batimento {
 public:
  std::function<void()> aCada;
  std::function<bool()> ocupada;
  Batimento() {
    relogio_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 g = relogio_.restart();
      if (g > maior_) { maior_ = g; onde = fase; }
      if (ocupada && ocupada()) ++duranteConsulta;
      if (aCada) aCada();
    });
    timer_.start(5);
  }
  qint64 maior() const { return maior_; }
  std::string fase, onde;  // what the test was doing, and during the longest pause
  int duranteConsulta = 0;

 private:
  QTimer timer_;
  QElapsedTimer relogio_;
  qint64 maior_ = 0;
};

// 100,000 customers of company 1 (with the words of their names), written
// once per run and copied for each test.
const std::filesystem::path& clientes100mil() {
  static const std::filesystem::path base = [] {
    const std::filesystem::path f = testkit::freshCopy("clientes100mil");
    platform::db::Connection c;
    c.open(testkit::settingsFor(f));
    c.execute("execute block as declare i integer = 1; begin while (i <= 100000) do begin "
              "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, :i, "
              "decode(mod(:i, 5), 0, 'MARIA', 1, 'JOSÉ', 2, 'ANA', 3, 'PAULO', 'MÁRCIA') || ' ' || "
              "decode(mod(:i / 5, 7), 0, 'SILVA', 1, 'SOUZA', 2, 'SANTOS', 3, 'LIMA', 4, 'COSTA', 5, 'ROCHA', "
              "'DIAS') || ' ' || :i, 'RZ ' || :i); i = i + 1; end end");
    c.close();
    return f;
  }();
  return base;
}

class Digitacao : public SessionFixture {
 protected:
  void SetUp() override {
    origem = clientes100mil();
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
  }
  void TearDown() override {
    TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  persistence::Tdtmmain dtm;
  ConduzirDigitacao conduzir;
};

TEST_F(Digitacao, FiveQuickKeysGiveOneRequeryAndTheWindowNeverFreezes) {
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarcliente&>(d);
    auto* nome = f.findChild<QLineEdit*>("edtNome");
    ASSERT_TRUE(nome);
    ASSERT_TRUE(f.findChild<QRadioButton*>("rdgopcoes1")->isChecked()) << "\"Qualquer parte\" at start";
    nome->setFocus();
    // What the list shows, answer by answer.
    std::vector<std::string> mostradas;
    int vistas = 0;
    Batimento batimento;
    batimento.ocupada = [&] { return f.consultaParalela() && f.consultaParalela()->Ocupada(); };
    batimento.aCada = [&] {
      if (f.respostasMostradas() != vistas) {
        vistas = f.respostasMostradas();
        mostradas.push_back(f.listaSimples().sql());
      }
    };
    auto esperarResposta = [&](int respostas) {
      QElapsedTimer t;
      t.start();
      while (f.respostasMostradas() < respostas && t.elapsed() < 120000) QTest::qWait(5);
    };

    // Five keys within one pause, then the pause: one requery, for the whole
    // name. The keys go in at once: a wait between them could outlast the
    // pause on a loaded machine.
    batimento.fase = "typing";
    QTest::keyClicks(nome, "silva");
    EXPECT_EQ(nome->text(), "SILVA") << "the name is typed in upper case";
    batimento.fase = "first answer";
    esperarResposta(1);
    batimento.fase = "checks";
    ASSERT_EQ(f.respostasMostradas(), 1);
    ASSERT_TRUE(f.consultaParalela());
    EXPECT_EQ(f.consultaParalela()->Executadas(), 1) << "one requery per pause";
    EXPECT_NE(f.listaSimples().sql().find("'%SILVA%'"), std::string::npos);
    EXPECT_EQ(f.listaSimples().recordCount(), 100) << "the first page, the rest on demand";
    EXPECT_TRUE(f.findChild<QPushButton*>("btnOk")->isEnabled());
    batimento.fase = "scrolling";
    for (int i = 0; i < 100; ++i) f.listaSimples().next();
    batimento.fase = "after scrolling";
    EXPECT_EQ(f.listaSimples().recordCount(), 200) << "the next page, fetched on demand";

    // A text with no word of three characters cannot be narrowed by the
    // words: the list is walked in its order, and as no name holds "QZ" every
    // row is read. While that runs a newer requery comes (the next pause):
    // from then on only the newer answer may be shown.
    batimento.fase = "typing QZ";
    QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nome, "QZ");
    QElapsedTimer t;
    t.start();
    while (f.consultaParalela()->Executadas() < 2 && t.elapsed() < 60000) QTest::qWait(1);
    batimento.fase = "walking QZ";
    const int batidas = batimento.duranteConsulta;
    while (batimento.duranteConsulta < batidas + 3 && f.consultaParalela()->Ocupada() && t.elapsed() < 60000)
      QTest::qWait(1);
    batimento.fase = "typing X";
    QTest::keyClicks(nome, "X");
    const int antes = f.respostasMostradas();
    f.requerySimples();
    batimento.fase = "answer QZX";
    esperarResposta(antes + 1);
    batimento.fase = "after";
    // A stale answer would come from the older statement: once none runs, and
    // what it posted is handled, any such answer has been shown.
    esperarFim(*f.consultaParalela());
    EXPECT_EQ(f.respostasMostradas(), antes + 1) << "only the newer answer";
    EXPECT_NE(f.listaSimples().sql().find("'%QZX%'"), std::string::npos);
    EXPECT_NE(f.listaSimples().sql().find("clientebusca"), std::string::npos) << "read through the words";
    EXPECT_NE(mostradas.back().find("'%QZX%'"), std::string::npos);
    EXPECT_TRUE(f.listaSimples().isEmpty());
    EXPECT_FALSE(f.findChild<QPushButton*>("btnOk")->isEnabled());

    // A rare text of words answers through them: the same rows as the plain
    // statement, the first page at once.
    batimento.fase = "typing SOUZA 1234";
    QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nome, "SOUZA 1234");
    esperarResposta(antes + 2);
    batimento.fase = "checks 2";
    const std::string plana = ui::TLocalizarClienteSql::ConsultaSimples("nmcliente", "SOUZA 1234", true);
    EXPECT_NE(f.listaSimples().sql(), plana) << "read through the words";
    platform::db::Query referencia(conn);
    referencia.open(plana);
    std::vector<std::int64_t> esperados, vistos;
    for (referencia.first(); !referencia.eof(); referencia.next())
      esperados.push_back(referencia.field("CDCLIENTE").asInt64());
    for (f.listaSimples().first(); !f.listaSimples().eof(); f.listaSimples().next())
      vistos.push_back(f.listaSimples().field("CDCLIENTE").asInt64());
    EXPECT_FALSE(esperados.empty());
    EXPECT_EQ(vistos, esperados);

    // The window never froze. The loop kept turning while the database
    // worked on a requery (a requery run on this thread lets no beat through
    // while it runs), and no pause of the loop came near what the walk of
    // every row costs when run here on this thread, as measured now: a freeze
    // lasts at least that long, while a loaded machine holding the thread
    // back for a while (CI: two cores shared by parallel tests) stays well
    // below it, since the walk slows down with it.
    EXPECT_GT(batimento.duranteConsulta, batidas) << "no beat while the database worked on a requery";
    platform::db::Query aqui(conn);
    aqui.setSql(ui::TLocalizarClienteSql::ConsultaSimples("nmcliente", "QZ", true));
    QElapsedTimer relogio;
    relogio.start();
    aqui.open();
    const qint64 congelaria = relogio.elapsed();
    aqui.close();
    EXPECT_LT(batimento.maior(), congelaria / 2)
        << "the event loop stood still for " << batimento.maior() << " ms (" << batimento.onde
        << "); the walk takes " << congelaria << " ms on this thread";
    std::printf("longest pause of the event loop: %lld ms (%s); the walk on this thread: %lld ms\n",
                static_cast<long long>(batimento.maior()), batimento.onde.c_str(), static_cast<long long>(congelaria));
  };
  EXPECT_EQ(ui::view::LocalizarCliente(false), 0);
}

// The database breaks off a statement that would run for hours when a newer
// request comes; the newer answer comes at once and the older never.
TEST_F(Digitacao, ANewerRequestCancelsTheRunningStatement) {
  TConsultaParalela c(conn.settings(), [](std::function<void()> t) {
    QMetaObject::invokeMethod(qApp, std::move(t), Qt::QueuedConnection);
  });
  int lentas = 0, falhas = 0;
  std::vector<std::int64_t> rapida;
  c.Consultar("select count(*) from cliente a, cliente b where a.cdempresa = 1", 1,
              [&](TConsultaParalela::Rows) { ++lentas; }, [&](std::exception_ptr) { ++falhas; });
  QElapsedTimer t;
  t.start();
  while (c.Executadas() < 1 && t.elapsed() < 120000) QTest::qWait(5);
  // Until the database is running it (a cancel before it starts breaks nothing off).
  platform::db::Connection vigia;
  vigia.open(conn.settings());
  auto rodando = [&] {
    return std::get<std::int64_t>(vigia.scalar("select count(*) from mon$statements where mon$state = 1 and "
                                               "mon$attachment_id <> current_connection and "
                                               "mon$sql_text containing 'cliente a, cliente b'")) > 0;
  };
  t.restart();
  while (!rodando() && t.elapsed() < 60000) QTest::qWait(5);
  ASSERT_TRUE(rodando()) << "the slow statement never started";
  ASSERT_TRUE(c.Ocupada());
  t.restart();
  c.Consultar("select cdcliente from cliente where cdempresa = 1 and cdcliente between 7 and 9 order by cdcliente", -1,
              [&](TConsultaParalela::Rows r) {
                for (r->first(); !r->eof(); r->next()) rapida.push_back(r->field(0).asInt64());
                c.Descartar(std::move(r));
              },
              [&](std::exception_ptr) { ++falhas; });
  while (rapida.empty() && falhas == 0 && t.elapsed() < 60000) QTest::qWait(5);
  // Seconds on a loaded machine, against the hours the older would run.
  EXPECT_LT(t.elapsed(), 20000) << "the older statement was broken off";
  EXPECT_EQ(rapida, (std::vector<std::int64_t>{7, 8, 9}));
  EXPECT_EQ(lentas, 0);
  EXPECT_EQ(falhas, 0) << "a broken-off statement is no error for the person";
  EXPECT_EQ(c.Executadas(), 2);
  EXPECT_FALSE(c.Ocupada());
}


// 40,000 products of company 1, written once per run and copied for each test.
const std::filesystem::path& produtos40mil() {
  static const std::filesystem::path base = [] {
    const std::filesystem::path f = testkit::freshCopy("produtos40mil");
    platform::db::Connection c;
    c.open(testkit::settingsFor(f));
    c.execute("execute block as declare i integer = 1; begin while (i <= 40000) do begin "
              "insert into produto (cdempresa, cdproduto, nmproduto, boativar) values (1, :i, "
              "decode(mod(:i, 5), 0, 'PARAFUSO', 1, 'PORCA', 2, 'ARRUELA', 3, 'BUCHA', 'PREGO') || ' ' || "
              "decode(mod(:i / 5, 4), 0, 'AÇO', 1, 'INOX', 2, 'ZINCADO', 'LATÃO') || ' ' || :i, 'S'); "
              "i = i + 1; end end");
    c.close();
    return f;
  }();
  return base;
}

class ProdutoDigitacao : public SessionFixture {
 protected:
  void SetUp() override {
    origem = produtos40mil();
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  persistence::Tdtmmain dtm;
};

// The product name typed quickly is one requery after the pause, its first
// page shown; a requery reading every product (no word narrows "QZ") runs
// while the window keeps beating, and the next one breaks it off.
TEST_F(ProdutoDigitacao, QuickKeysGiveOneRequeryOffTheScreenThread) {
  TfrmLocalizarProduto f;
  f.show();
  QLineEdit* nome = f.edit(TfrmLocalizarProduto::Texto::nmproduto);
  nome->setFocus();
  Batimento batimento;
  batimento.ocupada = [&] { return f.consultaParalela() && f.consultaParalela()->Ocupada(); };
  auto esperarResposta = [&](int respostas) {
    QElapsedTimer t;
    t.start();
    while (f.respostasMostradas() < respostas && t.elapsed() < 120000) QTest::qWait(5);
  };
  // The keys go in at once: a wait between them could outlast the pause on a
  // loaded machine.
  QTest::keyClicks(nome, "paraf");
  esperarResposta(1);
  ASSERT_EQ(f.respostasMostradas(), 1);
  EXPECT_EQ(f.consultas(), 1) << "one requery per pause";
  EXPECT_EQ(f.consultaParalela()->Executadas(), 1);
  platform::db::Query& q = f.modeloProduto().query();
  EXPECT_EQ(q.recordCount(), 100) << "the first page, the rest on demand";
  for (q.first(); !q.eof() && q.recNo() <= 100; q.next())
    EXPECT_NE(q.field("nmproduto").asString().find("PARAF"), std::string::npos);
  EXPECT_TRUE(f.btnOk()->isEnabled());
  fotografar(f, "localizar-produto");

  QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(nome, "QZ");
  QElapsedTimer t;
  t.start();
  while (f.consultaParalela()->Executadas() < 2 && t.elapsed() < 60000) QTest::qWait(1);
  const int batidas = batimento.duranteConsulta;
  while (batimento.duranteConsulta < batidas + 3 && f.consultaParalela()->Ocupada() && t.elapsed() < 60000)
    QTest::qWait(1);
  EXPECT_GT(batimento.duranteConsulta, batidas) << "no beat while the database worked on a requery";
  QTest::keyClicks(nome, "X");
  f.disparar(TfrmLocalizarProduto::Texto::nmproduto, false);
  esperarResposta(2);
  // A stale answer would come from the older statement: once none runs, and what
  // it posted is handled, any such answer has been shown.
  esperarFim(*f.consultaParalela());
  EXPECT_EQ(f.respostasMostradas(), 2) << "only the newer answer";
  EXPECT_NE(q.sql().find("'%QZX%'"), std::string::npos);
  EXPECT_NE(q.sql().find("produtobusca"), std::string::npos) << "read through the words";
  EXPECT_TRUE(q.isEmpty());
  EXPECT_FALSE(f.btnOk()->isEnabled());
}

}  // namespace
}  // namespace orvane::uitest

namespace orvane::uitest {
namespace {

// The carrier search's "Simples" list, the voucher's history and the
// vehicle's plate answer as they are typed, off the screen thread: quick
// keys leave the list with the newest answer only, and the screen's own
// statement for the list is never sent.
TEST_F(Digitacao, TheCarrierVoucherAndVehicleSearchesAnswerOffTheScreenThread) {
  for (auto [cd, nm] : {std::pair{1, "ALFA CARGAS"}, {2, "ALFREDO FRETES"}, {3, "BETA LOGISTICA"}})
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial) values (1, :c, :n, :n)",
         {{"c", std::int64_t{cd}}, {"n", std::string(nm)}});
  exec("insert into veiculo (cdempresa, cdveiculo, cdtransportadora, nuplaca) values (1, 7, 1, 'ABC1D23')");
  exec("insert into veiculo (cdempresa, cdveiculo, cdtransportadora, nuplaca) values (1, 8, 2, 'XYZ9K88')");
  std::vector<std::int64_t> transportadoras, veiculos;
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarTransportadora&>(d);
    f.edtNome()->setFocus();
    QTest::keyClicks(f.edtNome(), "alfr");
    EXPECT_EQ(f.modeloTransportadora().consultasSimples(), 0) << "the list queried on the screen thread";
    ASSERT_TRUE(f.consultaSimples());
    QElapsedTimer t;
    t.start();
    while ((f.consultaSimples()->Ocupada() || f.respostasSimples() == 0) && t.elapsed() < 120000) QTest::qWait(5);
    QTest::qWait(20);
    platform::db::Query& q = f.modeloTransportadora().simples();
    for (q.first(); !q.eof(); q.next()) transportadoras.push_back(q.field("cdtransportadora").asInt64());
    EXPECT_TRUE(f.btnOkSimples()->isEnabled());
  };
  EXPECT_EQ(ui::view::LocalizarTransportadora(false), 0);
  EXPECT_EQ(transportadoras, std::vector<std::int64_t>{2}) << "the newest answer, \"ALFR\" anywhere";

  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarVeiculo&>(d);
    auto* placa = f.findChild<QLineEdit*>("edtnuplaca");
    placa->setFocus();
    QTest::keyClicks(placa, "XYZ");
    f.AguardarLocalizar();
    ASSERT_TRUE(f.consultaParalela());
    platform::db::Query& q = f.modelo().query();
    for (q.first(); q.active() && !q.eof(); q.next()) veiculos.push_back(q.field("cdveiculo").asInt64());
  };
  EXPECT_EQ(ui::view::LocalizarVeiculo(), 0);
  EXPECT_EQ(veiculos, std::vector<std::int64_t>{8});
}

}  // namespace
}  // namespace orvane::uitest
