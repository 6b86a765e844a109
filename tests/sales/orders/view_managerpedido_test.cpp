// The sales-order manager offscreen: the emission pair the screen opens with,
// nothing listed until a list is chosen, a quotation without items listed
// once, an open-ended period, the items of the current order and the
// records a double-click opens.
#include "tests/sales/orders/view_pedido_fixture.h"

#include <QLineEdit>

#include <map>
#include <utility>

#include "app/rotina/datahora.h"
#include "sales/orders/controller/managerpedido.h"
#include "sales/orders/view/managerpedido.h"

namespace {

using orvane::pedidotest::FormularioPedido;
using orvane::sales::ListaManagerPedido;
using orvane::sales::view::Tfrmmanagerpedido;

class ManagerPedido : public FormularioPedido {
 protected:
  void SetUp() override {
    FormularioPedido::SetUp();
    exec("insert into tporcamento (cdempresa, cdtporcamento, nmtporcamento, boativar) values (1, 1, 'COMERCIAL', 'S')");
    exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
         "vlproduto) values (1, 1, 1, 1, 1, current_date, 0, 0)");
    exec("insert into orcamento (cdempresa, cdorcamento, cdtporcamento, cdstorcamento, cdcliente, dtemissao, vltotal, "
         "vlproduto, dtprventrega) values (1, 2, 1, 1, 1, current_date, 30, 30, current_date + 10)");
    for (int i : {1, 2})
      exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, cdproduto, cddigitado, qtitem, qtaprovado, "
           "vlunitario, vltotal, cdstitorcamento) values (1, :i, 2, 1, '1', 2, 1, 7.5, 15, 1)",
           {{"i", i}});
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
         "values (1, 7, '70', 1, 1, 1, current_date, 15)");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, "
         "cdstitpedido, cditorcamento, vltotal) values (1, 1, 7, 1, '1', 2, 0, 1, 1, 15)");
    exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao, vltotal) "
         "values (1, 8, '80', 1, 1, 1, current_date - 200, 9)");
  }
};

TEST_F(ManagerPedido, OpensWithTheLastNinetyDaysAndListsNothingUntilAListIsChosen) {
  Tfrmmanagerpedido form;
  form.show();
  const orvane::core::Date hoje = orvane::app::TXDataHora::DtBanco();
  const orvane::sales::PeriodoManagerPedido p = form.periodo();
  EXPECT_EQ(p.emissaoFim, hoje);
  EXPECT_EQ(p.emissaoInicio, orvane::core::Date(hoje.dateTime().addDays(-90)));
  EXPECT_TRUE(p.previsaoInicio.isEmpty());
  EXPECT_FALSE(form.lista().active());

  executar(form, "actorcamento");
  ASSERT_EQ(form.lista().recordCount(), 2) << "the quotation without items is listed once";
  form.lista().first();
  std::map<std::int64_t, double> quantidade;
  for (form.lista().first(); !form.lista().eof(); form.lista().next())
    quantidade[form.lista().field("cdorcamento").asInt64()] =
        form.lista().field("qtitem").isNull() ? -1 : form.lista().field("qtitem").asDouble();
  EXPECT_EQ(quantidade[1], -1) << "no items: an empty sum";
  EXPECT_EQ(quantidade[2], 4);

  // An open-ended forecast period: from its start on.
  form.edtdtprventregai()->setText("01/01/2000");
  executar(form, "actorcamento");
  EXPECT_EQ(form.lista().recordCount(), 1) << "rows without a forecast date are not listed";

  // Without dates every order of the company is listed, with its items.
  for (QLineEdit* e : {form.edtdtemissaoi(), form.edtdtemissaof(), form.edtdtprventregai()}) e->clear();
  executar(form, "actpedido");
  ASSERT_EQ(form.lista().recordCount(), 2);
  ASSERT_TRUE(form.lista().locate("cdpedido", std::int64_t{7}));
  EXPECT_EQ(form.itens().recordCount(), 1);
  EXPECT_EQ(form.lista().field("cdorcamento").asInt64(), 2) << "the order's quotation";
  EXPECT_EQ(form.abrirEm("nupedido", false), (std::pair<std::string, std::int64_t>{"pedido", 7}));
  EXPECT_EQ(form.abrirEm("cdorcamento", true), (std::pair<std::string, std::int64_t>{"orcamento", 2}));
  EXPECT_EQ(form.abrirEm("nmcliente", false).first, "");
  ASSERT_TRUE(form.lista().locate("cdpedido", std::int64_t{8}));
  EXPECT_EQ(form.abrirEm("cddigitado", false).first, "") << "no quotation behind the order: nothing opens";

  executar(form, "actordproducao");
  EXPECT_FALSE(form.gradeItens().isVisible());
  executar(form, "actrecurso");
  EXPECT_TRUE(form.lista().active());
}

TEST_F(ManagerPedido, TheDateConditionsPerPeriod) {
  struct Caso {
    orvane::core::Date ei, ef, pi, pf;
    const char* esperado;
  };
  using orvane::core::Date;
  const Date a = Date::fromCivil(2026, 1, 2), b = Date::fromCivil(2026, 3, 4);
  for (const Caso& c : {Caso{Date(), Date(), Date(), Date(), ""},
                        Caso{a, b, Date(), Date(), " and t.dtemissao between '01/02/2026' and '03/04/2026'"},
                        Caso{a, Date(), Date(), Date(), " and t.dtemissao>='01/02/2026'"},
                        Caso{Date(), Date(), a, b, " and t.dtprventrega between '01/02/2026' and '03/04/2026'"}}) {
    orvane::sales::PeriodoManagerPedido p{c.ei, c.ef, c.pi, c.pf};
    EXPECT_EQ(orvane::sales::TControllerManagerPedido::Condicao("t", p),
              std::string(" where t.cdempresa=1") + c.esperado);
  }
}

}  // namespace
