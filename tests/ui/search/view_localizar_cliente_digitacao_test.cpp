// The customer search's type-ahead on a company of 100,000 customers,
// offscreen: typing runs one requery per pause, off the screen thread, whose
// first page is shown while the window keeps taking keys and painting; a newer
// requery breaks off an older one in the database and the older answer is
// never shown.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/consulta_paralela.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_cliente.h"

namespace orvane::uitest {
namespace {

using ui::TConsultaParalela;
using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarcliente;

class ConduzirDigitacao : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    if (passo) passo(d);
    d.hide();
    return d.result();
  }
};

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

class Digitacao : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    exec("execute block as declare i integer = 1; begin while (i <= 100000) do begin "
         "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, :i, "
         "decode(mod(:i, 5), 0, 'MARIA', 1, 'JOSÉ', 2, 'ANA', 3, 'PAULO', 'MÁRCIA') || ' ' || "
         "decode(mod(:i / 5, 7), 0, 'SILVA', 1, 'SOUZA', 2, 'SANTOS', 3, 'LIMA', 4, 'COSTA', 5, 'ROCHA', 'DIAS') "
         "|| ' ' || :i, 'RZ ' || :i); i = i + 1; end end");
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
      while (f.respostasMostradas() < respostas && t.elapsed() < 30000) QTest::qWait(5);
    };

    // Five keys 60 ms apart, then the pause: one requery, for the whole name.
    batimento.fase = "typing";
    for (const char* k : {"s", "i", "l", "v", "a"}) {
      QTest::keyClicks(nome, k);
      QTest::qWait(60);
    }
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
    batimento.fase = "typing QQ";  // scrolling past the first page
    EXPECT_EQ(f.listaSimples().recordCount(), 200) << "the next page, fetched on demand";

    // A requery that meets no name reads every row; while it may still run a
    // newer one comes (the next pause): from then on only the newer answer
    // may be shown.
    QTest::keyClicks(nome, "QQ");
    QElapsedTimer t;
    t.start();
    while (f.consultaParalela()->Executadas() < 2 && t.elapsed() < 5000) QTest::qWait(1);
    batimento.fase = "typing Z";
    QTest::keyClicks(nome, "Z");
    const int antes = f.respostasMostradas();
    f.requerySimples();
    batimento.fase = "answer Z";
    esperarResposta(antes + 1);
    batimento.fase = "after";
    QTest::qWait(300);  // time for a stale answer to show up, would it
    EXPECT_EQ(f.respostasMostradas(), antes + 1) << "only the newer answer";
    EXPECT_NE(f.listaSimples().sql().find("'%SILVAQQZ%'"), std::string::npos);
    EXPECT_NE(mostradas.back().find("'%SILVAQQZ%'"), std::string::npos);
    EXPECT_TRUE(f.listaSimples().isEmpty());
    EXPECT_FALSE(f.findChild<QPushButton*>("btnOk")->isEnabled());

    // The window never froze. The loop kept turning while the database
    // worked on a requery (a requery run on this thread lets no beat through
    // while it runs), and no pause of the loop came near what the last
    // requery, a scan of every row, costs when run here on this thread, as
    // measured now: a freeze lasts at least that long, while a loaded machine
    // holding the thread back for a while (CI: two cores shared by parallel
    // tests) stays well below it, since the scan slows down with it.
    EXPECT_GT(batimento.duranteConsulta, 0) << "no beat while the database worked on a requery";
    platform::db::Query aqui(conn);
    aqui.setSql(f.listaSimples().sql());
    QElapsedTimer relogio;
    relogio.start();
    aqui.open();
    const qint64 congelaria = relogio.elapsed();
    aqui.close();
    EXPECT_LT(batimento.maior(), congelaria / 2)
        << "the event loop stood still for " << batimento.maior() << " ms (" << batimento.onde
        << "); the requery takes " << congelaria << " ms on this thread";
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
  while (c.Executadas() < 1 && t.elapsed() < 10000) QTest::qWait(5);
  QTest::qWait(200);  // it runs now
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

}  // namespace
}  // namespace orvane::uitest
