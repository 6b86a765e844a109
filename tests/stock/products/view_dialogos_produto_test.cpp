// The small product forms offscreen: the group dialog's checks, hidden rows
// and write, the product type form's refusal of stock with service, the
// fuel and equipment dialogs' one row, and the grade form's ranges saved with
// their grade.
#include <QPushButton>

#include <algorithm>

#include "platform/widgets/verticalgrid.h"
#include "stock/products/controller/frm_grupo.h"
#include "stock/products/view/dialogos_produto.h"
#include "stock/products/view/grupo.h"
#include "stock/products/view/tpproduto.h"
#include "tests/stock/products/view_produto_fixture.h"
#include "tests/ui/foto.h"

namespace orvane::stock::teste {
namespace {

// Fixture for modal forms. A test puts callbacks into passos.passos before it calls an Exibir
// method, and each callback gets the dialog while it is open, so every callback has to end in OK
// or reject() for the call to return.
class DialogosProduto : public TelaProduto {
 protected:
  // One showing of the group dialog: `valores` typed, then "&OK" (the
  // dialog stays open on a refusal and is cancelled).
  std::function<void(QDialog&)> grupoOk(std::vector<std::pair<const char*, std::string>> valores) {
    // valores is captured by copy because the callback runs after grupoOk has returned and its
    // argument is gone; this is captured so that the callback can fill recusada.
    return [this, valores](QDialog& d) {
      auto& g = dynamic_cast<view::TfrmGrupo&>(d);
      for (const auto& [c, v] : valores) g.qry().field(c).setAsString(v);
      g.btnok()->click();
      // After a refused OK the result is not Accepted. The message is kept first, then the dialog
      // is rejected, or Exibir_Grupo would go on waiting.
      if (d.result() != QDialog::Accepted) {
        recusada = ultima();
        d.reject();
      }
    };
  }
  // Message of the last refused OK. An accepted dialog does not write it, so each case clears it
  // beforehand.
  std::string recusada;
};

TEST_F(DialogosProduto, TheGroupDialogChecksCestAndNcmAndStoresEmptyRatesAsNull) {
  struct Caso {
    const char* campo;
    const char* valor;
    std::string mensagem;
  };
  // An empty mensagem means the case is accepted. Seven zeros have the right length for nucest and
  // are still refused, while an empty nucest passes, and "00" passes for nuclfiscal although seven
  // digits are too few.
  const Caso casos[] = {
      {"nucest", "0000000", "Código cest inválido."},
      {"nucest", "123456", "Código cest está com menos de 7 caracteres."},
      {"nucest", "", ""},
      {"nuclfiscal", "00", ""},
      {"nuclfiscal", "8471301", "NCM deve ter 8 caracteres."},
      {"nustpis", "01", "Situação tributária do PIS 01 de saída não permitido."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + "=" + c.valor);
    recusada.clear();
    // The tested field is typed together with the same three values in each case, so the accepted
    // cases are the ones that leave them in the group's row for the checks after the loop.
    passos.passos = {grupoOk({{c.campo, c.valor}, {"alicms", "0"}, {"alipi", "5"}, {"cditem", "12"}})};
    const int r = view::TfrmGrupo::Exibir_Grupo(1);
    EXPECT_EQ(recusada, c.mensagem);
    EXPECT_EQ(r, c.mensagem.empty() ? 1 : 0);
  }
  // The typed rate 0 is read back as null and 5 stays 5. Without the coalesce a null alicms would
  // make the whole concatenated string null.
  EXPECT_EQ(str("select coalesce(cast(alicms as varchar(10)), 'vazio') || ':' || cast(alipi as integer) from grupo "
                "where cdempresa=1 and cdgrupo=1"),
            "vazio:5");
  EXPECT_EQ(num("select cditem from grupo where cdempresa=1 and cdgrupo=1"), 12);
  // Cancelled, nothing is written.
  passos.passos = {[](QDialog& d) {
    dynamic_cast<view::TfrmGrupo&>(d).qry().field("nmgrupo").setAsString("OUTRO");
    d.reject();
  }};
  EXPECT_EQ(view::TfrmGrupo::Exibir_Grupo(1), 0);
  EXPECT_EQ(str("select nmgrupo from grupo where cdempresa=1 and cdgrupo=1"), "GERAL");
}

TEST_F(DialogosProduto, InTheSimplesNacionalTheGroupDialogShowsNoCreditRows) {
  for (int regime : {1, 3}) {
    sessao->empresa.cdtpregime = regime;
    sessao->empresa.bolivroproducao = "N";
    std::vector<bool> vistos;
    passos.passos = {[&](QDialog& d) {
      auto& g = dynamic_cast<view::TfrmGrupo&>(d);
      // A negative rowOf means that the grid has no such row. The three credit fields are expected
      // only for regime 3, bogerarlivroproducao is missing in both rounds with bolivroproducao at
      // "N", and alicmsred and cditem are there in both.
      for (const char* c : {"alpis", "alcofins", "cdbccalculocredito", "alicmsred", "bogerarlivroproducao", "cditem"})
        vistos.push_back(g.grade().model().rowOf(c) >= 0);
      if (regime == 3) uitest::fotografar(d, "grupo", false);
      d.reject();
    }};
    view::TfrmGrupo::Exibir_Grupo(1);
    const bool fora = regime != 1;
    EXPECT_EQ(vistos, (std::vector<bool>{fora, fora, fora, true, false, true})) << regime;
  }
}

TEST_F(DialogosProduto, AProductTypeCannotKeepStockAndBeAService) {
  view::Tfrmtpproduto f;
  f.show();
  f.acao("actnovo")->trigger();
  f.qry().field("nmtpproduto").setAsString("MISTO");
  f.qry().field("boestoque").setAsString("S");
  f.qry().field("boservico").setAsString("S");
  uitest::fotografar(f, "tpproduto");
  // Earlier messages are dropped so that ultima() can only return what this save says.
  person.clear();
  f.acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Não é permitido marcar Controlar Estoque e Serviço no mesmo tipo de produto.");
  EXPECT_EQ(num("select count(*) from tpproduto where cdempresa=1 and nmtpproduto='MISTO'"), 0);
  // The refused record is still being edited in the form, so changing one field and saving again
  // is enough to store it, once.
  f.qry().field("boservico").setAsString("N");
  f.acao("actsalvar")->trigger();
  EXPECT_EQ(num("select count(*) from tpproduto where cdempresa=1 and nmtpproduto='MISTO'"), 1);
  EXPECT_EQ(f.grade().model().rowOf("botpcliente") >= 0, true);
}

// A copy of a product type takes the new code after the name; a name that
// fills its column gives way.
TEST_F(DialogosProduto, AProductTypeCopyEndsItsNameWithItsCode) {
  for (const std::string& nome : {std::string("REVENDA"), std::string(100, 'R')}) {
    // The second round inserts code 77 again, so the row of the first round has to go or the key
    // would collide.
    exec("delete from tpproduto where cdempresa=1 and cdtpproduto=77");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto) values (1, 77, :n)", {{"n", nome}});
    const std::int32_t copia = TControllerFrmTpProduto::Copiar(77);
    ASSERT_GT(copia, 0) << nome;
    const std::string sufixo = std::to_string(copia);
    // The expected name is cut to leave room for the code within 100 characters. With a copy coded
    // 78, "REVENDA" gives "REVENDA78", and a hundred R's give 98 of them followed by "78".
    EXPECT_EQ(num("select count(*) from tpproduto where cdempresa=1 and cdtpproduto=:c and nmtpproduto=:n",
                  {{"c", copia}, {"n", nome.substr(0, std::min<std::size_t>(nome.size(), 100 - sufixo.size())) + sufixo}}),
              1)
        << nome;
  }
}

TEST_F(DialogosProduto, TheFuelAndEquipmentDialogsKeepOneRowStoredOnlyOnOk) {
  produto(11, "GASOLINA");
  passos.passos = {[](QDialog& d) {
    dynamic_cast<view::TfrmProdutoCombustivel&>(d).qry().field("cdanp").setAsString("320102001");
    d.reject();
  }};
  view::TfrmProdutoCombustivel::Exibir(11);
  EXPECT_EQ(num("select count(*) from produtocombustivel where cdempresa=1"), 0) << "cancelled";
  // OK with nothing typed still stores the row: cdanp stays null, read as "vazio", and cdusuarioi
  // holds user 1.
  passos.passos = {[](QDialog& d) { dynamic_cast<view::TfrmProdutoCombustivel&>(d).btnok()->click(); }};
  view::TfrmProdutoCombustivel::Exibir(11);
  EXPECT_EQ(str("select coalesce(cdanp, 'vazio') || ':' || cdusuarioi from produtocombustivel where cdempresa=1 and "
                "cdproduto=11"),
            "vazio:1");
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<view::TfrmProdutoCombustivel&>(d);
    // The dialog has to open on the row stored by the previous OK. An insert here would end in a
    // second row or a key error, which the count of 1 below rules out.
    EXPECT_EQ(f.qry().state(), db::Dataset::State::Edit) << "the stored row";
    f.qry().field("cdanp").setAsString("320102001");
    uitest::fotografar(d, "produto-combustivel", false);
    f.btnok()->click();
  }};
  view::TfrmProdutoCombustivel::Exibir(11);
  EXPECT_EQ(str("select count(*) || ':' || max(cdanp) from produtocombustivel where cdempresa=1"), "1:320102001");

  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<view::TfrmProdutoEquipamento&>(d);
    EXPECT_EQ(d.windowTitle(), "Configuiração do Equipamento");
    f.qry().field("dspartnumber").setAsString("PN-7");
    uitest::fotografar(d, "produto-equipamento", false);
    f.btnok()->click();
  }};
  view::TfrmProdutoEquipamento::Exibir(11);
  EXPECT_EQ(str("select dspartnumber from produtoequipamento where cdempresa=1 and cdproduto=11"), "PN-7");
}

TEST_F(DialogosProduto, AGradeIsSavedWithItsRanges) {
  exec("insert into tpgradevalor (cdempresa, cdtpgradevalor, nmtpgradevalor) values (1, 1, 'ATACADO')");
  view::Tfrmgrade f;
  f.show();
  f.acao("actnovo")->trigger();
  f.qry().field("nmgrade").setAsString("CHAPAS");
  db::Dataset& it = f.qrydetail();
  // Two ranges that do not overlap: 0 to 10 at 5, and 10.01 to 100 at 4.5.
  for (auto [i, fim, v] : {std::tuple{0.0, 10.0, "5"}, std::tuple{10.01, 100.0, "4.5"}}) {
    // The test posts no detail row and sets no cdgrade on it, so the save has to store the pending
    // last row and give both rows the code of their grade.
    it.append();
    it.field("cdtpgradevalor").setInteger(1);
    it.field("nufaixainicial").setDouble(i);
    it.field("nufaixafinal").setDouble(fim);
    it.field("vlgradevalor").setAsString(v);
  }
  f.acao("actsalvar")->trigger();
  // A refused save would leave the form editing. The test stops here in that case, since cdgrade
  // would not be that of a stored grade.
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  const std::int64_t cd = f.qry().field("cdgrade").asInt64();
  EXPECT_EQ(num("select count(*) from itgrade where cdempresa=1 and cdgrade=:g", {{"g", cd}}), 2);
  EXPECT_EQ(f.findChild<QLabel*>("pnl")->text().toStdString(), "Grade " + std::to_string(cd) + " - CHAPAS");
  uitest::fotografar(f, "grade");
}

}  // namespace
}  // namespace orvane::stock::teste
