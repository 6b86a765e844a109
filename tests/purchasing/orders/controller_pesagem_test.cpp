// The weighing of a container: the checks and the question of an unusual net
// weight, the open order a weighing joins or starts with the type's next lot,
// and the container numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "platform/db/script.h"
#include "purchasing/orders/controller/ordcompra_pesagem.h"
#include "reports/print/classe/print.h"
#include "tests/platform/report/reading.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using orvane::purchasing::TOrdcompraPesagem;

// Drives TOrdcompraPesagem::Confirmar against a session seeded with one supplier, one carrier and
// one order type, and reads the outcome back with SQL. The tests build weighings with pesagem(),
// confirm them, and compare the object's fields with the rows of ordcompra and itordcompra. The
// seeded type holds lot 202500041, so the first order a test starts gets 202500042 and later lots
// count on from there. Answers to the person's questions are scripted, so they have to be queued
// before the Confirmar that asks.
class Pesagem : public ::testing::Test {
 protected:
  orvane::testkit::TestSession s{"ordcompra_pesagem"};

  void SetUp() override {
    db::runScript(s.confire(), R"(
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 500, 'APICULTOR');
      INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora) VALUES (1, 700, 'TRANSPORTES');
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, cdcondpagto, nulote)
        VALUES (1, 1, 'MEL', 3, 202500041);
    )");
  }
  // Reads null as 0 and takes either integer width. A column of another type makes std::get throw,
  // which is why the quantity below is cast to integer in the SQL.
  std::int64_t valor(const std::string& sql) {
    const core::Value v = s.confire().scalar(sql);
    if (core::isNull(v)) return 0;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    return std::get<std::int32_t>(v);
  }
  TOrdcompraPesagem pesagem(double bruto, double tara, int dia = 10) {
    TOrdcompraPesagem p;
    p.cdtpordcompra = 1;
    p.cdfornecedor = 500;
    p.cdtransportadorafornecedor = 700;
    p.cdproduto = 7;
    p.cdtpitordcompra = 2;
    p.dtemissao = core::Date::fromCivil(2025, 6, dia);
    p.setPsbruto(bruto);
    p.setPstara(tara);
    return p;
  }
  // Catches ValidationError alone, so another exception escapes and fails the test. An empty
  // result means nothing was refused.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
};

// The accepted net weight runs from 270 to 330, both ends included: 300-30=270 and 360-30=330 pass
// unasked, while 299.9-30=269.9 and 360.1-30=330.1 bring the question.
TEST_F(Pesagem, AnUnusualNetWeightIsAskedAndTheTareIsChecked) {
  struct Caso {
    double bruto, tara;
    bool pergunta;
  } casos[] = {{300, 30, false}, {360, 30, false}, {299.9, 30, true}, {360.1, 30, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bruto);
    s.person.clear();
    // The cases without a question leave their items behind, so the count is compared with the one
    // taken just before.
    const std::int64_t antes = valor("select count(*) from itordcompra");
    // Answering No makes Confirmar return false and leaves no item written.
    if (c.pergunta) s.person.answer(core::ButtonNo);
    TOrdcompraPesagem p = pesagem(c.bruto, c.tara);
    EXPECT_EQ(p.Confirmar(), !c.pergunta);
    ASSERT_EQ(s.person.messages().size(), c.pergunta ? 1u : 0u);
    if (c.pergunta) {
      EXPECT_EQ(s.person.messages()[0].text, "Confirma a pesagem?");
    }
    EXPECT_EQ(valor("select count(*) from itordcompra"), antes + (c.pergunta ? 0 : 1));
  }
  EXPECT_EQ(recusa([&] { pesagem(300, 0).Confirmar(); }), "Peso Tara não pode ser zero.");
  EXPECT_EQ(recusa([&] { pesagem(300, 310).Confirmar(); }), "Peso Tara não pode ser maior do que o Peso Bruto.");
  // The setter refuses a negative tare on its own, before any Confirmar, and with its own wording.
  EXPECT_EQ(recusa([&] { pesagem(0, 0).setPstara(-1); }), "Peso tara não pode ser negativo.");
  // The weights typed in the dialog are checked in the dialog's order, before
  // they are taken: a missing product first, then the tare and the gross.
  TOrdcompraPesagem semProduto = pesagem(0, 0);
  semProduto.cdproduto = 0;
  EXPECT_EQ(recusa([&] { semProduto.Confirmar(300, -1); }), "Código do produto é um campo obrigatório.");
  EXPECT_EQ(recusa([&] { pesagem(0, 0).Confirmar(300, -1); }), "Peso Tara não pode ser negativo.");
  // Gross and tare are both negative here; the tare is the one named.
  EXPECT_EQ(recusa([&] { pesagem(0, 0).Confirmar(-5, -10); }), "Peso Tara não pode ser negativo.");
  TOrdcompraPesagem tomada = pesagem(0, 0);
  EXPECT_TRUE(tomada.Confirmar(330, 30));
  // The weights passed to Confirmar end up in the object, and the item quantity is the net:
  // 330-30=300.
  EXPECT_EQ(tomada.psbruto(), 330);
  EXPECT_EQ(tomada.qtitem, 300);
}

TEST_F(Pesagem, WeighingsOfADayJoinOneOrderWithOneLotAndContainerNumbersAreNeverGivenTwice) {
  TOrdcompraPesagem a = pesagem(330, 30), b = pesagem(330, 30);
  ASSERT_TRUE(a.Confirmar());
  ASSERT_TRUE(b.Confirmar());
  EXPECT_EQ(a.ordcompra.cdordcompra, b.ordcompra.cdordcompra);
  EXPECT_EQ(a.nusequencia, 1);
  EXPECT_EQ(b.nusequencia, 2);
  EXPECT_EQ(a.nulote, "202500042");
  EXPECT_EQ(b.nulote, "202500042");
  EXPECT_EQ(valor("select count(*) from ordcompra"), 1);
  EXPECT_EQ(valor("select cast(qtitem as integer) from itordcompra where cditordcompra=" +
                  std::to_string(a.cditordcompra)),
            300);

  // Container 2 deleted: the next one is 3.
  s.confire().execute("delete from itordcompra where cditordcompra=" + std::to_string(b.cditordcompra));
  TOrdcompraPesagem c = pesagem(330, 30);
  ASSERT_TRUE(c.Confirmar());
  // Only container 1 is still stored, so a number taken from the count or the highest remaining
  // row would be 2 again.
  EXPECT_EQ(c.nusequencia, 3);

  // The next day starts another order with the next lot; an order no longer open is not reused.
  TOrdcompraPesagem d = pesagem(330, 30, 11);
  ASSERT_TRUE(d.Confirmar());
  EXPECT_NE(d.ordcompra.cdordcompra, a.ordcompra.cdordcompra);
  EXPECT_EQ(d.nulote, "202500043");
  EXPECT_EQ(d.nusequencia, 1);
  // This moves both orders away from open, so the weighing of day 11 cannot join the order of d
  // and takes a third lot.
  s.confire().execute("update ordcompra set cdstordcompra=5");
  TOrdcompraPesagem e = pesagem(330, 30, 11);
  ASSERT_TRUE(e.Confirmar());
  EXPECT_EQ(e.nulote, "202500044");
  EXPECT_EQ(valor("select count(*) from ordcompra"), 3);
}

TEST_F(Pesagem, TheLabelOfAWeighingShowsItsLotAndContainer) {
  s.confire().execute(
      "insert into reportuser (cdempresa, cdreportuser, cdstreport, nmreportuser, dsrelatorio, dsscript) values "
      "(1, 77, 1, 'ETIQUETA', 'select itordcompra.nulote, itordcompra.nusequencia from itordcompra :where', :s)",
      {{"s", std::string("band master M data=frxDBDataset1 height=8\n"
                         "text L w=120 h=8 value=\"Lote [frxDBDataset1.NULOTE] Tambor [frxDBDataset1.NUSEQUENCIA]\"\n")}});
  // The label layout is found through the order type, so the type has to point at report 77 before
  // Etiqueta is called.
  s.confire().execute("update tpordcompra set cdreportuserpesagem=77 where cdtpordcompra=1");
  TOrdcompraPesagem a = pesagem(330, 30), b = pesagem(331, 30);
  ASSERT_TRUE(a.Confirmar());
  ASSERT_TRUE(b.Confirmar());
  orvane::reports::TParamReport p = b.Etiqueta();
  EXPECT_EQ(p.cdreport, 77);
  // The process id in the folder name keeps test processes running at the same time from sharing
  // output.
  const std::filesystem::path pasta = std::filesystem::temp_directory_path() / ("etiqueta-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  // Folder, code and output kind together give the file read below, etiqueta.pdf.
  p.dssaida = "pdf";
  p.dspath = pasta.string();
  p.nucodigo = "etiqueta";
  ASSERT_TRUE(orvane::reports::TfrmPrint::print(p));
  const std::string texto = orvane::testreport::pdfText(pasta / "etiqueta.pdf");
  EXPECT_NE(texto.find("Lote 202500042 Tambor 2"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("Tambor 1"), std::string::npos) << "only the container just weighed";
  std::filesystem::remove_all(pasta);
}

}  // namespace
