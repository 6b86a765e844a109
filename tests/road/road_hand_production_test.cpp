// A production order by hand on the database the purchase by hand left: the
// real program started again, the login typed, and from there only key
// presses and clicks into the program's own widgets (no dataset writes, no
// SQL). The finished product is typed in the product form; the order's type
// is made where "Novo" refuses it ("Deseja cadastrar agora?"); the order for
// two units takes four of the purchased material in its material grid; its
// "Opções" issue the material from stock and enter the two products made.
// The database is read only to check what the screens wrote.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/programa.h"
#include "core/text.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/road/robo.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;

const QString kSenha = QStringLiteral("Primeiro-Dia-1");

class ProducaoAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path compra = testkit::testDir() / "primeira-compra.fdb";
    ASSERT_TRUE(fs::exists(compra)) << "the purchase by hand leaves its database for this road";
    pasta = testkit::testDir() / ("producao-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(compra, banco);
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    codigoMaterial = QString::fromStdString(core::displayText(con.scalar("select min(cdproduto) from produto")));
    nivelGrupo = QString::fromStdString(core::trimRight(core::displayText(con.scalar("select min(nunivel) from grupo"))));
    materialAntes = std::stoi(core::displayText(
        con.scalar("select cast(qtestoque as integer) from produto where cdproduto=" + codigoMaterial.toStdString())));
    con.close();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(platform::os::executableDir() / "orvane.ini", ec);
    if (!HasFailure()) fs::remove_all(pasta, ec);
  }

  void entrar() {
    robo->depois("o login", [] { return janela("Login"); }, [] {
      QWidget* d = janela("Login");
      digitar(filho<QLineEdit>(d, "edtusuario"), "ADMINISTRADOR");
      digitar(filho<QLineEdit>(d, "edtsenha"), kSenha);
      clicar(filho(d, "btnok"));
    }, 60000);
    robo->depois("a janela principal", [] { return principal() != nullptr; }, [] {}, 30000);
  }

  // Cadastro > Produto, "Novo": the finished product, of the type and group
  // the first day made, a product made here.
  void produtoAcabado() {
    robo->entao("abrir Cadastro > Produto", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Produto"})); });
    robo->depois("novo produto", [] { return formulario("frmproduto"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actnovo")); });
    robo->entao("digitar o produto acabado", [this] {
      QWidget* f = formulario("frmproduto");
      digitar(filho(f, "nmproduto"), "SUPORTE PARAFUSADO");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpproduto"), "MERCADORIA"));
      digitar(filho(f, "nunivel"), nivelGrupo);
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdunidade"), "UN"));
      digitar(filho(f, "nuclfiscal"), "73269090");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdorigem"), "Nacional"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpitem"), "Produto Acabado"));
      digitar(filho(f, "vlvenda"), "80");
    });
    robo->retrato("p01-produto-acabado");
    robo->entao("salvar o produto acabado", [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actsalvar")); });
    robo->depois("o produto acabado salvo", [] { return salvo("frmproduto"); },
                 [this] { codigoAcabado = filho<QLineEdit>(formulario("frmproduto"), "edtcodigo")->text(); });
  }

  // The options docs/manual/producao.md has a person tick on a new order
  // type, in its words: the group, the options that hold it, the option.
  static std::vector<QStringList> opcoesDoManual() {
    return {{"Abas", "Cadastro"},
            {"Abas", "Matéria-Prima"},
            {"Abas", "Matéria-Prima", "Campos", "Quantidade"},
            {"Abas", "Matéria-Prima", "Campos", "Quantidade de Estoque"},
            {"Abas", "Matéria-Prima", "Gerar Movimentação de Estoque"},
            {"Opções", "Entrada de estoque de Produto"}};
  }

  // Movimentação > Ordem Produção, "Novo": the type made from the refusal,
  // with the stock moves of its material and product; then the order for
  // two products from four units of the material.
  void ordem() {
    robo->entao("abrir Movimentação > Ordem Produção",
                [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Ordem Produção"})); });
    robo->depois("nova ordem de produção", [] { return formulario("frmordproducao"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmordproducao"), "actnovo")); });
    aceitarOferta(*robo, "cadastrar o tipo de ordem de produção", "Não há tipo de Ordem Produção cadastrado.");
    robo->depois("o tipo PRODUCAO DE PECAS", [] { return formularioEmJanela("frmtpordproducao"); }, [] {
      QWidget* t = formularioEmJanela("frmtpordproducao");
      digitar(filho(t, "nmtpordproducao"), "PRODUCAO DE PECAS");
      auto* grade = t->findChild<platform::widgets::VerticalGrid*>("vgd");
      ASSERT_NE(grade, nullptr);
      for (const QStringList& opcao : opcoesDoManual()) ASSERT_TRUE(marcarOpcao(grade, opcao)) << opcao.join(" / ").toStdString();
      for (const QStringList& opcao : opcoesDoManual()) {
        const QModelIndex i = grade->model().index(linhaPorNome(grade, opcao), 1);
        ASSERT_EQ(i.data(Qt::CheckStateRole).toInt(), Qt::Checked) << opcao.join(" / ").toStdString() << " ticked on the screen";
      }
    });
    robo->retrato("p02-tipo-ordem-producao");
    robo->entao("salvar o tipo", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpordproducao"), "actsalvar")); });
    robo->depois("nova ordem, agora com o tipo", [] { return !formularioEmJanela("frmtpordproducao") && !modal(); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmordproducao"), "actnovo")); });
    robo->depois("o produto e a matéria-prima da ordem", [] {
      auto* tipo = filho<QComboBox>(formulario("frmordproducao"), "cbxcdtpordproducao");
      return !modal() && tipo && tipo->currentText() == "PRODUCAO DE PECAS";
    }, [this] {
      QWidget* f = formulario("frmordproducao");
      digitar(filho(f, "cddigitado"), codigoAcabado);
      digitar(filho(f, "qtitem"), "2");
      ASSERT_TRUE(clicarAba(f, "Matéria-Prima"));
      auto* grade = filho<platform::widgets::DataGrid>(f, "grdmaterial");
      ASSERT_NE(grade, nullptr);
      tecla(grade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoMaterial));
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "4"));
    });
    robo->retrato("p03-ordem-producao");
    robo->entao("salvar a ordem", [] { ASSERT_TRUE(clicarAcao(formulario("frmordproducao"), "actsalvar")); });
    robo->depois("a ordem salva", [] { return salvo("frmordproducao"); },
                 [this] { codigoOrdem = filho<QLineEdit>(formulario("frmordproducao"), "edtcodigo")->text(); });
  }

  // "Opções": the material issued on the order's date, then the product
  // entered at the unit cost typed.
  void estoque() {
    auto opcao = [this](const std::string& passo, const QString& entrada) {
      robo->depois(passo, [] { return salvo("frmordproducao"); },
                   [] { ASSERT_TRUE(clicarAcao(formulario("frmordproducao"), "actopcoes")); });
      robo->depois(passo + ": Opções", [entrada] { return menuComEntrada(entrada); },
                   [entrada] { ASSERT_TRUE(clicarEntrada(entrada)); });
    };
    opcao("baixar a matéria-prima", "Gerar baixa de estoque de Matéria-Prima");
    robo->depois("a data da baixa", [] { return janela("Estoque"); },
                 [] { clicar(filho(janela("Estoque"), "btnok")); });
    robo->depois("a baixa feita", [] { return mensagem("Baixa de estoque de matéria-prima realizada."); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Baixa de estoque de matéria-prima realizada."), "OK")); });
    opcao("dar entrada no produto", "Gerar entrada de estoque do Produto");
    robo->depois("a quantidade e o custo do produto", [] { return janela("Estoque"); }, [this] {
      QWidget* d = janela("Estoque");
      auto* qt = filho<QDoubleSpinBox>(d, "edtqtitem");
      ASSERT_NE(qt, nullptr);
      EXPECT_DOUBLE_EQ(qt->value(), 2) << "what the order has still to produce";
      auto* vl = filho<QDoubleSpinBox>(d, "edtvalor");
      ASSERT_NE(vl, nullptr);
      valorProposto = vl->value();
      digitar(filho(d, "edtvalor"), "25");
    });
    robo->retrato("p04-entrada-produto");
    robo->entao("Ok na entrada", [] { clicar(filho(janela("Estoque"), "btnok")); });
    robo->depois("a entrada feita", [] { return mensagem("Entrada de Estoque de Produto realizad"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Entrada de Estoque de Produto realizad"), "OK")); });
    robo->depois("a ordem de volta", [] { return !janela("Estoque") && salvo("frmordproducao"); }, [] {});
    robo->retrato("p05-ordem-produzida");
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pasta, banco;
  QString codigoMaterial, nivelGrupo, codigoAcabado, codigoOrdem;
  int materialAntes = 0;
  double valorProposto = -1;
  std::unique_ptr<Robo> robo;
};

TEST_F(ProducaoAMao, AFinishedProductItsProductionOrderTheMaterialIssuedAndTheProductEnteredByHand) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  entrar();
  produtoAcabado();
  ordem();
  estoque();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);

  platform::db::Connection con;
  con.open(testkit::settingsFor(banco));
  auto texto = [&con](const std::string& sql) {
    const core::Value v = con.scalar(sql);
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  };
  const std::string ordem = codigoOrdem.toStdString(), acabado = codigoAcabado.toStdString(),
                    material = codigoMaterial.toStdString();
  EXPECT_EQ(texto("select p.nmproduto || '|' || p.cdtpitem from produto p where cdproduto=" + acabado),
            "SUPORTE PARAFUSADO|04");
  EXPECT_EQ(texto("select t.nmtpordproducao || '|' || t.bocadastro || t.bomaterial || t.bomaterialqtitem || "
                  "t.bomaterialqtestoque || t.bomaterialbaixarestoque || t.boentradaestoque || '|' || t.boproduto "
                  "|| '|' || o.cdproduto || '|' || cast(o.qtitem as integer) || '|' || cast(o.qtproducao as integer) "
                  "from ordproducao o join tpordproducao t on t.cdempresa=o.cdempresa and "
                  "t.cdtpordproducao=o.cdtpordproducao where o.cdordproducao=" + ordem),
            "PRODUCAO DE PECAS|SSSSSS|N|" + acabado + "|2|2")
      << "the order of the type made for it, its two products made";
  EXPECT_EQ(texto("select list(cdproduto || ':' || cast(qtitem as integer) || ':' || cast(qtconsumo as integer)) "
                  "from itordproducaomaterial where cdordproducao=" + ordem),
            material + ":4:4")
      << "the material typed, all of it issued";
  // The stock moves of the order: the material out on the order's date, the
  // product in at the cost typed.
  EXPECT_EQ(texto("select list(m.cdtpmovto || ':' || i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || "
                  "cast(i.vlunitario * 100 as integer) || ':' || iif(m.dtemissao=o.dtemissao, 'data', 'outra'), ' ') "
                  "from movto m join itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto join ordproducao o "
                  "on o.cdempresa=m.cdempresa and o.cdordproducao=m.cdordproducao where m.cdordproducao=" + ordem +
                  " and m.cdtpmovto=2"),
            "2:" + acabado + ":2:2500:data");
  EXPECT_EQ(texto("select cast(qtestoque as integer) from produto where cdproduto=" + material),
            std::to_string(materialAntes - 4));
  EXPECT_EQ(texto("select cast(qtestoque as integer) from produto where cdproduto=" + acabado), "2");
  // The entry proposed the unit cost of the material the order took (four
  // units at the material's average cost make two products), and the order,
  // all produced, left its open status.
  EXPECT_EQ(std::llround(valorProposto * 100),
            std::stoll(texto("select cast(vlcustomedio * 4 / 2 * 100 as integer) from produto where cdproduto=" +
                             material)));
  EXPECT_EQ(texto("select s.nmstordproducao || '|' || cast(coalesce(o.qtperda, 0) as integer) from ordproducao o "
                  "join stordproducao s on s.cdstordproducao=o.cdstordproducao where o.cdordproducao=" + ordem),
            "CONCLUIDA|0");
  con.close();

  // The production's database is where the roads of the rest of the month start.
  if (HasFailure()) return;
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeira-producao.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orvane::roadtest
