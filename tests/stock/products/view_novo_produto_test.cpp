// "Novo Produto" offscreen: opened by the product search's "&Novo" with the
// typed name, saved, and the new code handed back to the search's caller; the
// factory code unique when the company says so; the required fields.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/classe/sessao.h"
#include "stock/products/view/novo_produto.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::teste {
namespace {

using ui::view::TfrmLocalizarProduto;
using view::TfrmNovoProduto;
using Texto = ui::TLocalizarProduto::Texto;

class NovoProduto : public TelaEstoque {
 protected:
  void SetUp() override {
    TelaEstoque::SetUp();
    exec("update grupo set boproduto='S' where cdempresa=1 and cdgrupo=1");
    produto(11, "PARAFUSO ANTIGO");
    exec("update produto set cdcodfornecedor='F-1' where cdempresa=1 and cdproduto=11");
    TfrmNovoProduto::Instalar();
  }
  void TearDown() override {
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::instalarNovoProdutoRapido({});
    TelaEstoque::TearDown();
  }
  static void preencher(TfrmNovoProduto& f, const std::map<std::string, std::string>& valores) {
    f.edit("nunivel")->setText("1");
    f.grupoSaiu();
    f.edit("cdtpitem")->setText("00");
    f.edit("cdtpproduto")->setText("1");
    f.edit("cdorigem")->setText("0");
    f.edit("cdunidade")->setText("1");
    f.edit("nuclfiscal")->setText("84713012");
    for (const auto& [coluna, v] : valores) f.edit(coluna)->setText(QString::fromStdString(v));
  }
  // One showing of the form: filled, saved; a refused save is cancelled.
  std::function<void(QDialog&)> salvar(std::map<std::string, std::string> valores) {
    return [valores](QDialog& d) {
      auto& f = dynamic_cast<TfrmNovoProduto&>(d);
      preencher(f, valores);
      f.btnsalvar()->click();
      if (d.isVisible() && d.result() != QDialog::Accepted) f.btncancelar()->click();
    };
  }
  std::int64_t produtos() { return num("select count(*) from produto where cdempresa=1"); }
};

TEST_F(NovoProduto, PelaPesquisaSalvaEDevolveONovoCodigo) {
  passos.passos = {[](QDialog& d) {
                     auto& f = dynamic_cast<TfrmLocalizarProduto&>(d);
                     ASSERT_TRUE(f.btnNovo()->isEnabled());
                     f.edit(Texto::nmproduto)->setText("porca nova");
                     f.btnNovo()->click();
                   },
                   [this](QDialog& d) {
                     auto& f = dynamic_cast<TfrmNovoProduto&>(d);
                     EXPECT_EQ(d.windowTitle(), "Novo Produto");
                     EXPECT_EQ(f.edit("nmproduto")->text(), "PORCA NOVA");
                     EXPECT_FALSE(f.ckbcontinuar()->isVisible());
                     salvar({})(d);
                     EXPECT_EQ(f.lblnmgrupo()->text(), "GERAL");
                   }};
  const std::string codigo = ui::view::LocalizarProdutosMultiplos("bomovto", true);
  ASSERT_FALSE(codigo.empty());
  ASSERT_NE(codigo, "0");
  EXPECT_EQ(persistence::TGetSQL::getStr(
                "select nmproduto || '|' || cdgrupo || '|' || nunivel || '|' || boativar || '|' || nusticms || '|' || "
                "cast(psbruto as integer) from produto where cdempresa=1 and cdproduto=:c",
                {{"c", std::stoll(codigo)}}),
            "PORCA NOVA|1|1|S|90|1");
}

TEST_F(NovoProduto, ServicoSemNcmNemPesoEForaDoEstoque) {
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bopsbrutozerado) "
       "values (1, 2, 'SERVICO', 'N', 'S', 'S')");
  passos.passos = {[](QDialog& d) {
    auto& f = dynamic_cast<TfrmNovoProduto&>(d);
    preencher(f, {{"nmproduto", "MONTAGEM"}, {"cdtpproduto", "2"}});
    f.tipoEscolhido();
    EXPECT_EQ(f.edit("cdtpitem")->text(), "09");
    EXPECT_EQ(f.edit("psbruto")->text(), "0,00");
    EXPECT_EQ(f.edit("psliquido")->text(), "1,00");
    EXPECT_FALSE(f.edit("nuclfiscal")->isVisible());
    f.btnsalvar()->click();
  }};
  std::int32_t codigo = 0;
  ASSERT_TRUE(TfrmNovoProduto::NovoProduto({}, codigo, false));
  EXPECT_EQ(persistence::TGetSQL::getStr("select cdtpitem || '|' || coalesce(nuclfiscal, '') || '|' || nusticms || '|' "
                                         "|| bomovto from produto where cdempresa=1 and cdproduto=:c",
                                         {{"c", codigo}}),
            "09||90|N");
}

TEST_F(NovoProduto, CodigoDeFabricaRepetidoSoComUnico) {
  struct Caso {
    const char* unico;
    bool grava;
  };
  for (const Caso& c : {Caso{"S", false}, Caso{"N", true}}) {
    SCOPED_TRACE(c.unico);
    exec("delete from produto where cdempresa=1 and cdproduto<>11");
    app::TSessao::instance()->empresa.boprodutocodfornecedorunico = c.unico;
    person.clear();
    passos.passos = {salvar({{"nmproduto", "ARRUELA NOVA"}, {"cdcodfornecedor", "F-1"}})};
    std::int32_t codigo = -1;
    EXPECT_EQ(TfrmNovoProduto::NovoProduto({}, codigo, false), c.grava);
    EXPECT_EQ(produtos(), c.grava ? 2 : 1);
    if (c.grava) {
      EXPECT_GT(codigo, 0);
    } else {
      EXPECT_EQ(codigo, 0);
      EXPECT_EQ(ultima(),
                "Código do fornecedor duplicado com o produto 11.\nDigite outro código de fornecedor para continuar.");
    }
  }
}

TEST_F(NovoProduto, CamposObrigatoriosRecusados) {
  struct Caso {
    std::map<std::string, std::string> valores;
    const char* msg;
  };
  const Caso casos[] = {
      {{{"nmproduto", ""}}, "nome do produto é um campo obrigatório."},
      {{{"nmproduto", "X1"}, {"cdorigem", ""}}, "origem é um campo obrigatório."},
      {{{"nmproduto", "X2"}, {"cdunidade", ""}}, "unidade é um campo obrigatório."},
      {{{"nmproduto", "X3"}, {"nuclfiscal", "1234"}}, "NCM deve ter 8 caracteres."},
      {{{"nmproduto", "PARAFUSO ANTIGO"}},
       "Produto PARAFUSO ANTIGO já existe no cadastro.\nAltere o nome para poder continuar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.msg);
    person.clear();
    passos.passos = {salvar(c.valores)};
    std::int32_t codigo = -1;
    EXPECT_FALSE(TfrmNovoProduto::NovoProduto({}, codigo, false));
    EXPECT_EQ(ultima(), c.msg);
    EXPECT_EQ(produtos(), 1);
  }
}

}  // namespace
}  // namespace orvane::stock::teste
