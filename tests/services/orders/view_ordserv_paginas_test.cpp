// The service-order form's pages and field rules offscreen over a database
// copy: what the order's accessories, defects, further equipment, general
// pages, odometer and dates keep once saved; the item lines' product, price,
// cost and markup, taxes and per-item discount; the approval date and the
// seals; the header's type, party, equipment, employee and collection-type
// rules; the order's and the stage's printed reports as a reader sees them;
// and the work queue's products and internal notes typed in place.
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "services/orders/controller/form_ordserv.h"
#include "services/orders/view/ordserv.h"
#include "services/orders/view/workbox.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/platform/report/reading.h"
#include "tests/services/orders/fixture_telas.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/novo_tabela.h"

namespace {

using namespace orvane::services;
using namespace orvane::services::view;
using namespace orvane::servicestest;
namespace widgets = orvane::platform::widgets;

std::string ultimaDe(const orvane::testkit::ScriptedInteraction& p) {
  return p.messages().empty() ? std::string() : p.messages().back().text;
}

// The refusal of an assignment, empty when the value is taken.
template <class F>
std::string recusaOs(F&& f) {
  try {
    f();
  } catch (const orvane::core::ValidationError& e) {
    return e.what();
  }
  return {};
}

// Each dialog shown gets the next step; without one it is closed.
class Roteiro : public ui::view::ExecucaoDialogo {
 public:
  std::vector<std::function<int(QDialog&)>> passos;
  std::size_t vez = 0;
  int executar(QDialog& d) override {
    d.show();
    return vez < passos.size() ? passos[vez++](d) : QDialog::Rejected;
  }
};

class PaginasOrdserv : public TelasOrdserv {
 protected:
  void SetUp() override {
    TelasOrdserv::SetUp();
    exec("update tpordserv set boentrada='N' where cdempresa=1");
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) values (1, 1, 'ANA', 1)");
    exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 2, 'BRUNO')");
    exec("insert into acessorio (cdempresa, cdacessorio, nmacessorio) values (1, 1, 'CABO DE FORCA')");
    exec("insert into defeito (cdempresa, cddefeito, nmdefeito) values (1, 1, 'NAO LIGA')");
    exec("insert into defeito (cdempresa, cddefeito, nmdefeito) values (1, 2, 'FUSIVEL QUEIMADO')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
         "'MERCADORIA', 'S', 'N')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 2, 'SERVICO', "
         "'N', 'S')");
    for (auto [p, nome, ativo, tipo] : {std::tuple{10, "ROLAMENTO", "S", 1}, {11, "ROLAMENTO VELHO", "N", 1},
                                        {12, "MAO DE OBRA", "S", 2}})
      exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo, dslocalizacao, boativar, "
           "cdtpproduto, cdtpitem, cdorigem, cdgrupo, cdunidade, vlvenda, boordserv) values (1, :p, :n, :a, "
           "'PRATELEIRA 3', :b, :t, '00', '0', 1, 1, 25, 'S')",
           {{"p", p}, {"n", nome}, {"a", "ALT" + std::to_string(p)}, {"b", ativo}, {"t", tipo}});
    orvane::stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
  }
  void TearDown() override {
    orvane::stock::listasProdutos().Clear();
    TelasOrdserv::TearDown();
  }
  void abrir(TfrmOrdServ& form, bool editar = true) {
    form.show();
    ASSERT_TRUE(form.Abrir(500));
    if (editar) {
      form.findChild<QAction*>("acteditar")->trigger();
      ASSERT_TRUE(form.qry().editing()) << ultimaDe(person);
    }
  }
  void salvar(TfrmOrdServ& form) {
    person.clear();
    form.findChild<QAction*>("actsalvar")->trigger();
    ASSERT_FALSE(form.qry().editing()) << ultimaDe(person);
  }
  void pagina(TfrmOrdServ& form, const char* titulo) {
    QTabWidget* p = form.paginas();
    for (int i = 0; i < p->count(); ++i)
      if (p->tabText(i) == QString::fromUtf8(titulo)) p->setCurrentIndex(i);
  }
};

// What the pages take is kept with the order: accessories (one of each by
// default, unknown codes refused), claimed and found defects, further
// equipment, the delivery, estimate, return and commission fields of "Geral"
// with the durations worked out, the final odometer and the dates.
TEST_F(PaginasOrdserv, WhatThePagesTakeIsSavedWithTheOrder) {
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento) values (1, 3, 'BOMBA')");
  exec("insert into garantia (cdempresa, cdgarantia, nmgarantia) values (1, 1, '90 DIAS')");
  exec("update tpordserv set boacessorio='S', bodefapr='S', bodefenc='S', boequipamentoguia='S', bogeral='S', "
       "bodevolucaosemconserto='S', bokmhorimetro='S', bocomissaotecnico='S' where cdempresa=1");
  TfrmOrdServ form;
  abrir(form);
  db::Query& a = form.qryitacessorio();
  a.append();
  EXPECT_EQ(a.field("qtitem").asInt64(), 1);
  EXPECT_EQ(recusaOs([&] { a.field("cdacessorio").setInteger(9); }), "Código 9 inexistente na tabela Acessório");
  a.field("cdacessorio").setInteger(1);
  EXPECT_EQ(a.field("nmacessorio").asString(), "CABO DE FORCA");
  a.field("qtitem").setInteger(2);
  a.post();
  for (auto [d, defeito, obs] : {std::tuple{&form.qryitdefapr(), 1, "DESDE ONTEM"}, {&form.qryitdefenc(), 2, ""}}) {
    d->append();
    EXPECT_EQ(recusaOs([&] { d->field("cddefeito").setInteger(7); }), "Código 7 inexistente na tabela Defeito");
    d->field("cddefeito").setInteger(defeito);
    if (*obs) d->field("dsobservacao").setString(obs);
    d->post();
  }
  EXPECT_EQ(form.qryitdefenc().field("nmdefeito").asString(), "FUSIVEL QUEIMADO");
  form.qryitequipamento().append();
  form.qryitequipamento().field("cdequipamento").setInteger(3);
  form.qryitequipamento().post();

  db::Query& q = form.qry();
  q.field("cdfuncionarioentregue").setInteger(2);
  EXPECT_EQ(q.field("nmfuncionarioentregue").asString(), "BRUNO");
  q.field("nmentreguepara").setString("CARLOS");
  q.field("hrorcado").setValue(orvane::core::Time::fromCivil(8, 0, 0));
  q.field("hrorcadof").setValue(orvane::core::Time::fromCivil(9, 30, 0));
  EXPECT_EQ(q.field("hrorcadohora").asTime(), orvane::core::Time::fromCivil(1, 30, 0));
  q.field("hrdevolucaosemconserto").setValue(orvane::core::Time::fromCivil(10, 0, 0));
  q.field("hrdevolucaosemconsertof").setValue(orvane::core::Time::fromCivil(10, 45, 0));
  form.regras().DuracaoDevolucao();  // what leaving the return's "Fim" runs
  EXPECT_EQ(q.field("hrdevolucaosemconsertohora").asTime(), orvane::core::Time::fromCivil(0, 45, 0));
  q.field("prcomissaotecnico").setDouble(5);
  q.field("vlcomissaotecnico").setCurrency(orvane::core::Currency::parse("1234.5"));
  // The commission rates and amounts read as money, not as bare numbers.
  for (auto [campo, texto] : {std::pair{"prcomissaotecnico", "5,00"}, {"vlcomissaotecnico", "1.234,50"}})
    EXPECT_EQ(form.findChild<QLineEdit*>(campo)->text().toStdString(), texto) << campo;
  q.field("nukmfinal").setDouble(1200);
  q.field("cdgarantia").setInteger(1);
  q.field("dtenvio").setDate(orvane::core::Date::fromCivil(2027, 3, 5));
  for (const char* p : {"Acessório", "Defeito Reclamado", "Geral", "KM/Horímetro", "Datas"}) {
    pagina(form, p);
    foto(form, (std::string("ordserv-") + (p[0] == 'A' ? "acessorio" : p[0] == 'D' && p[1] == 'e' ? "defeito" : p[0] == 'G' ? "geral" : p[0] == 'K' ? "km" : "datas")).c_str());
  }
  if (auto* g = form.findChild<QTabWidget*>("pgcgeral")) {
    pagina(form, "Geral");
    for (int i = 0; i < g->count(); ++i) {
      g->setCurrentIndex(i);
      foto(form, ("ordserv-geral-" + std::to_string(i)).c_str());
    }
  }
  salvar(form);

  EXPECT_EQ(getStr("select list(a.nmacessorio || ' x' || i.qtitem, ', ') from itacessorio i join acessorio a on "
                   "a.cdempresa=i.cdempresa and a.cdacessorio=i.cdacessorio where i.cdordserv=500"),
            "CABO DE FORCA x2");
  EXPECT_EQ(getStr("select cddefeito || ' ' || coalesce(dsobservacao, '') from itdefapr where cdordserv=500"),
            "1 DESDE ONTEM");
  EXPECT_EQ(getInt("select cddefeito from itdefenc where cdordserv=500"), 2);
  EXPECT_EQ(getInt("select cdequipamento from itequipamento where cdordserv=500"), 3);
  EXPECT_EQ(getStr("select cdfuncionarioentregue || ' ' || nmentreguepara || ' ' || hrorcadohora || ' ' || "
                   "hrdevolucaosemconsertohora || ' ' || prcomissaotecnico || ' ' || nukmfinal || ' ' || cdgarantia "
                   "|| ' ' || dtenvio from ordserv where cdordserv=500"),
            "2 CARLOS 01:30:00.0000 00:45:00.0000 5.000000000000000 1200.000000000000 1 2027-03-05");
}

// An item line takes its product's data and grade price (an inactive product
// refused); cost and markup both given make the unit value, also after the
// quantity changes; a service takes no ICMS or IPI; the type shows the cost,
// markup, location and alternative-code columns; with "Desconto por item" the
// lines' discounts show (none above the line's total) and the order's are
// closed.
TEST_F(PaginasOrdserv, TheItemLinesFollowTheirProductCostTaxesAndDiscounts) {
  exec("update tpordserv set bovlcusto='S', boprlucro='S', bogradeprodutolocalizacao='S', "
       "boprodutoexibircdalternativo='S', boicms='S', boipi='S', boalterarvalor='S' where cdempresa=1");
  TfrmOrdServ form;
  abrir(form);
  const auto visivel = [&](const char* campo) {
    for (const auto& c : form.grdItens().columns())
      if (c.field == campo) return c.visible;
    return false;
  };
  for (const char* c : {"vlcusto", "prlucro", "dslocalizacao", "cdalternativo"}) EXPECT_TRUE(visivel(c)) << c;
  db::Query& it = form.qryitordserv();
  it.append();
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 1);
  EXPECT_EQ(recusaOs([&] { it.field("cddigitado").setString("11"); }), "Produto 11 - ROLAMENTO VELHO\restá desativado.");
  it.field("cddigitado").setString("10");
  EXPECT_EQ(it.field("nmproduto").asString() + "|" + it.field("cdalternativo").asString() + "|" +
                it.field("dslocalizacao").asString(),
            "ROLAMENTO|ALT10|PRATELEIRA 3");
  EXPECT_EQ(it.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(25));
  it.field("vlcusto").setCurrency(orvane::core::Currency::fromDouble(10));
  it.field("prlucro").setDouble(50);
  EXPECT_EQ(it.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(15));
  it.field("qtitem").setDouble(2);
  EXPECT_EQ(it.field("vlunitario").asCurrency(), orvane::core::Currency::fromDouble(15)) << "cost and markup, not the grade";
  it.field("alicms").setDouble(18);
  it.post();
  EXPECT_EQ(it.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(30));
  EXPECT_EQ(it.field("vlicms").asCurrency(), orvane::core::Currency::fromDouble(5.4));
  {
    // The item's rates read as money ("18,00", "50,00"), not as bare numbers.
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grditordserv");
    ASSERT_NE(g, nullptr);
    for (auto [campo, texto] : {std::pair{"alicms", "18,00"}, {"prlucro", "50,00"}})
      EXPECT_EQ(g->rows().index(0, g->model().columnOf(campo)).data(Qt::DisplayRole).toString().toStdString(), texto)
          << campo;
  }
  it.append();
  it.field("cddigitado").setString("12");
  EXPECT_EQ(recusaOs([&] { it.field("alicms").setDouble(5); }), "Serviço não pode ter ICMS.");
  EXPECT_EQ(recusaOs([&] { it.field("alipi").setDouble(5); }), "Serviço não pode ter IPI.");
  it.post();

  // One discount for the order until the lines take their own.
  EXPECT_FALSE(visivel("vldesconto"));
  EXPECT_TRUE(form.findChild<QWidget*>("vldesconto")->isEnabled());
  form.qry().field("boitemdesconto").setString("S");
  EXPECT_TRUE(visivel("vldesconto"));
  EXPECT_TRUE(visivel("prdesconto"));
  EXPECT_FALSE(form.findChild<QWidget*>("vldesconto")->isEnabled());
  it.first();
  it.edit();
  EXPECT_EQ(recusaOs([&] { it.field("vldesconto").setCurrency(orvane::core::Currency::fromDouble(31)); }),
            "Valor do desconto não pode ser maior do que o valor total do item.\rAltere o valor para poder continuar.");
  it.field("vldesconto").setCurrency(orvane::core::Currency::fromDouble(3));
  EXPECT_DOUBLE_EQ(it.field("prdesconto").asDouble(), 10);
  it.post();
  pagina(form, "Produto");
  foto(form, "ordserv-produto");
  salvar(form);
  EXPECT_EQ(getStr("select vlproduto || ' ' || vlservico || ' ' || vldesconto || ' ' || vltotal from ordserv where "
                   "cdordserv=500"),
            "30.0000 25.0000 3.0000 52.0000");
}

// Outside services alone make the order's total: the header follows them at
// the save like it follows the product lines.
TEST_F(PaginasOrdserv, AnOrderOfOutsideServicesOnlyIsWorthThem) {
  TfrmOrdServ form;
  abrir(form);
  db::Query& ex = form.qryitordservexterno();
  ex.append();
  ex.field("cddigitado").setString("12");
  ex.field("qtitem").setDouble(2);
  ex.post();
  EXPECT_EQ(ex.field("vltotal").asCurrency(), orvane::core::Currency::fromDouble(50));
  salvar(form);
  EXPECT_EQ(getStr("select vlproduto || ' ' || vlservicoterceiro || ' ' || vltotal from ordserv where cdordserv=500"),
            "0.0000 50.0000 50.0000");

  // Its last line taken out, the order is worth nothing, not the line it lost.
  TfrmOrdServ outra;
  abrir(outra);
  db::Query& de = outra.qryitordservexterno();
  ASSERT_EQ(de.recordCount(), 1);
  de.deleteRecord();
  salvar(outra);
  EXPECT_EQ(getStr("select vlproduto || ' ' || vlservicoterceiro || ' ' || vltotal from ordserv where cdordserv=500"),
            "0.0000 0.0000 0.0000");
}

// The approval date is held against the delivery forecast only where the
// type shows it: none without a forecast, and none after it (the same day
// passes). The seals put on and taken off the scale are kept under the
// order, each applied seal one of the company's unused ones.
TEST_F(PaginasOrdserv, TheApprovalDateAndTheSealsOfTheOrder) {
  struct Caso {
    const char* mostra;
    int aprovacao, previsao;  // days of March 2027; 0 none
    const char* recusa;
  } casos[] = {
      {"S", 10, 0,
       "Para preenchimento da data de aprovação\ré obrigatório o preenchimento da Data de Previsão de Entrega.\rFavor "
       "preencher a Data de Previsão de Entrega para continuar."},
      {"S", 11, 10, "Data aprovação não pode ser maior do que a data de Previsão de Entrega.\rAltere a data de "
                    "aprovação para continuar."},
      {"S", 10, 10, ""},
      {"N", 11, 10, ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.mostra) + std::to_string(k.aprovacao));
    exec("update tpordserv set bodtaprovacao=:s, bodtpreventrega='S' where cdempresa=1", {{"s", k.mostra}});
    exec("update ordserv set dtaprovacao=null, dtpreventrega=null where cdordserv=500");
    TfrmOrdServ form;
    abrir(form);
    form.qry().field("dtaprovacao").setDate(orvane::core::Date::fromCivil(2027, 3, k.aprovacao));
    if (k.previsao) form.qry().field("dtpreventrega").setDate(orvane::core::Date::fromCivil(2027, 3, k.previsao));
    person.clear();
    form.findChild<QAction*>("actsalvar")->trigger();
    EXPECT_EQ(form.qry().editing() ? ultimaDe(person) : std::string(), k.recusa);
  }

  exec("update tpordserv set bolacrebalanca='S', boselobalanca='S' where cdempresa=1");
  for (const char* l : {"101", "102"})
    exec("insert into lacrebalanca (cdempresa, cdlacrebalanca, cdstlacrebalanca) values (1, :l, :s)",
         {{"l", l}, {"s", std::string(l) == "101" ? 1 : 2}});
  Roteiro roteiro;
  std::vector<std::string> recusas;
  roteiro.passos = {[&](QDialog& d) {
    auto& t = dynamic_cast<ui::view::Tfrmdlttabela&>(d);
    db::Dataset& ds = *t.grade().grd()->dataset();
    for (const char* lacre : {"999", "102", "101"}) {
      if (!ds.editing()) ds.append();
      recusas.push_back(recusaOs([&] { ds.field("cdlacrebalanca").setString(lacre); }));
    }
    ds.post();
    return QDialog::Accepted;
  }};
  ui::view::setExecucaoDialogo(&roteiro);
  TfrmOrdServ form;
  abrir(form, false);
  QStringList opcoes;
  for (QMenu* m : form.findChildren<QMenu*>())
    if (m->objectName() == "pmopcoes")
      for (QAction* a : m->actions()) opcoes << a->text();
  EXPECT_EQ(opcoes.join("|").toStdString(), "Arquivo(s)|Check List Entrada|Check List Saída|Lacre Aplicado|Lacre "
                                            "Retirado|Revisão|Selo Aplicado|Selo Retirado");
  for (const char* a : {"actlacreaplicado", "actlacreretirado", "actseloaplicado", "actseloretirado"})
    EXPECT_TRUE(form.findChild<QAction*>(a)->isVisible()) << a;
  form.findChild<QAction*>("actlacreaplicado")->trigger();
  ui::view::setExecucaoDialogo(&fechar);
  EXPECT_EQ(recusas, (std::vector<std::string>{"Lacre 999 inexistente.", "Lacre 102 está no status USADO.", ""}));
  EXPECT_EQ(getStr("select list(cdordserv || ':' || cdlacrebalanca) from itlacrebalanca"), "500:101");
}

// The header's rules: an inactive type is refused and the one before stays;
// an employee of any role shows the name beside the code, an unknown code is
// refused; a party in a status that takes no order is refused and emptied; an
// equipment brings its data, and its customer only when the type asks; a
// collection type brings its payment means.
TEST_F(PaginasOrdserv, TheHeaderFieldsTakeOnlyWhatTheOrderMayHold) {
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, cdetapa, boativar, dsobservacao) values (1, 2, "
       "'INATIVO', 1, 'N', '')");
  exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, cdetapa, boativar, dsobservacao, "
       "bobuscarequipamentocliente) values (1, 3, 'CAMPO', 1, 'S', 'LEVAR FERRAMENTAS', 'S')");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 9, 'BLOQUEADO', 'N')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 8, 'DEVEDOR', 9)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 6, 'DONO DA BOMBA')");
  exec("insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) values (1, 9, 'SUSPENSO', 'N')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor) values (1, 40, 'OFICINA X', 9)");
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, nuserie, nupatrimonio, cdcliente) values "
       "(1, 3, 'BOMBA', 'SN-9', 'P-1', 6)");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca, cdtpag) values (1, 4, 'BOLETO', 15)");
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, nmtpcobranca) values (1, 6, 'CARTEIRA')");
  TfrmOrdServ form;
  abrir(form);
  db::Query& q = form.qry();
  EXPECT_EQ(recusaOs([&] { q.field("cdtpordserv").setInteger(2); }),
            "Código do tipo de ordem de serviço está inativo.\rEscolha outro tipo de ordem de serviço para continuar!");
  EXPECT_EQ(q.field("cdtpordserv").asInt64(), 1);

  for (const char* papel : {"atendente", "tecnico", "vendedor", "conserto", "entregue", "orcado", "devolvidoconserto"}) {
    SCOPED_TRACE(papel);
    const std::string cd = std::string("cdfuncionario") + papel, nm = std::string("nmfuncionario") + papel;
    EXPECT_EQ(recusaOs([&] { q.field(cd).setInteger(99); }), "Código 99 inexistente na tabela funcionário");
    q.field(cd).setInteger(2);
    EXPECT_EQ(q.field(nm).asString(), "BRUNO");
    q.field(cd).setNull();
    EXPECT_TRUE(q.field(nm).isNull());
  }

  EXPECT_EQ(recusaOs([&] { q.field("cdcliente").setInt64(8); }),
            "Cliente está no status BLOQUEADO\rque não permite ser inserido na Ordem de Serviço.");
  EXPECT_TRUE(q.field("cdcliente").isNull());
  EXPECT_TRUE(q.field("nmcliente").isNull());
  EXPECT_EQ(recusaOs([&] { q.field("cdfornecedor").setInt64(40); }),
            "fornecedor está no status SUSPENSO\rque não permite ser inserido na Ordem de Serviço.");
  EXPECT_TRUE(q.field("cdfornecedor").isNull());

  // Type 1 leaves the equipment's customer alone; type 3 brings it, and its remark.
  q.field("cdcliente").setInt64(7);
  EXPECT_EQ(recusaOs([&] { q.field("cdequipamento").setInteger(77); }), "Código 77 inexistente na tabela Equipamento");
  q.field("cdequipamento").setInteger(3);
  EXPECT_EQ(q.field("nmequipamento").asString() + "|" + q.field("nuserie").asString() + "|" +
                q.field("nupatrimonio").asString(),
            "BOMBA|SN-9|P-1");
  EXPECT_EQ(q.field("cdcliente").asInt64(), 7);
  q.field("cdtpordserv").setInteger(3);
  EXPECT_EQ(q.field("dsobservacao").asString(), "LEVAR FERRAMENTAS");
  q.field("cdequipamento").setNull();
  EXPECT_TRUE(q.field("nuserie").isNull());
  q.field("cdequipamento").setInteger(3);
  EXPECT_EQ(q.field("cdcliente").asInt64(), 6);

  q.field("cdtpag").setInteger(5);
  q.field("cdtpcobranca").setInteger(6);
  EXPECT_EQ(q.field("cdtpag").asInt64(), 5) << "no payment means: kept";
  q.field("cdtpcobranca").setInteger(4);
  EXPECT_EQ(q.field("cdtpag").asInt64(), 15);
}

// The quick inserts of the equipment type, brand and model and "Inserir" of
// a contact are there only while the order is typed; what they insert becomes
// the order's, a contact only once the order has its customer.
TEST_F(PaginasOrdserv, TheQuickInsertsServeOnlyTheOrderBeingTyped) {
  exec("update tpordserv set bocontato='S' where cdempresa=1");
  TfrmOrdServ form;
  abrir(form, false);
  const auto estado = [&] {
    std::string s;
    for (const char* b : {"btnnovotpequipamento", "btnnovomarca", "btnnovomodelo"})
      s += form.findChild<QWidget*>(b)->isVisibleTo(&form) ? "V" : "-";
    return s + (form.findChild<QWidget*>("btninserircontato")->isEnabled() ? "E" : "-");
  };
  EXPECT_EQ(estado(), "----");
  form.findChild<QAction*>("acteditar")->trigger();
  EXPECT_EQ(estado(), "VVVE");

  Roteiro roteiro;
  const auto nome = [](const char* n, const char* email = nullptr) {
    return [n, email](QDialog& d) {
      auto& dlg = dynamic_cast<ui::view::TfrmNovoTabela&>(d);
      dlg.edtNome()->setText(QString::fromUtf8(n));
      dlg.edtNome()->setModified(true);
      if (email) {
        dlg.edtemail()->setText(QString::fromUtf8(email));
        dlg.edtemail()->setModified(true);
      }
      dlg.actSalvar1Execute();
      return d.result();
    };
  };
  roteiro.passos = {nome("MARCA NOVA"), nome("JOANA", "joana@oficina.test")};
  ui::view::setExecucaoDialogo(&roteiro);
  form.findChild<QPushButton*>("btnnovomarca")->click();
  EXPECT_EQ(form.qry().field("cdmarca").asInt64(), getInt("select cdmarca from marca where nmmarca='MARCA NOVA'"))
      << ultimaDe(person);
  form.qry().field("cdcliente").setNull();
  person.clear();
  form.findChild<QPushButton*>("btninserircontato")->click();
  EXPECT_EQ(ultimaDe(person), "Preencha o cliente antes de inserir um contato.");
  form.qry().field("cdcliente").setInt64(7);
  form.findChild<QPushButton*>("btninserircontato")->click();
  ui::view::setExecucaoDialogo(&fechar);
  const std::int64_t contato = getInt("select cditcontcliente from itcontcliente where nmitcontcliente='JOANA'");
  ASSERT_GT(contato, 0) << ultimaDe(person);
  EXPECT_EQ(form.qry().field("cditcontcliente").asInt64(), contato);
  salvar(form);
  EXPECT_EQ(estado(), "----");
}

// The order's reports and the stage's, as a reader sees them: the opening
// with its accessories and claimed defects (also on half a sheet), the
// delivery with its items, the estimate with its totals and terms; the
// stage's orders alone and by customer, none of another company.
TEST_F(PaginasOrdserv, TheOrdersAndTheStagesReportsPrint) {
  exec("update ordserv set hrentrada='09:15:00', dtentregue='2027-03-09', nmentreguepara='CARLOS', "
       "nudiasvalidadeorcamento=15, vlproduto=50, vldesconto=5, vltotal=45, dsdefeito='NAO LIGA NA TOMADA' where "
       "cdordserv=500");
  exec("insert into acessorio (cdempresa, cdacessorio, nmacessorio) values (1, 2, 'CONTROLE')");
  exec("insert into itacessorio (cdempresa, cditacessorio, cdordserv, cdacessorio, qtitem) values (1, 1, 500, 2, 1)");
  exec("insert into itdefapr (cdempresa, cditdefapr, cdordserv, cddefeito) values (1, 1, 500, 1)");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario, "
       "vltotal) values (1, 1, 500, 10, '10', 2, 25, 50)");
  exec("update tpordserv set boreportabertura='S', boreportentrega='S', boreportorcamento='S' where cdempresa=1");
  LeitorOrdserv leitor;
  TfrmOrdServ form;
  abrir(form, false);
  struct Caso {
    const char* acao;
    std::vector<std::string> vistos;
  } casos[] = {
      {"actabertura",
       {"Abertura da Ordem de Serviço", "Ordem de Serviço Nº 20", "Entrada: 01/03/2027 09:15:00",
        "Cliente: 7 - OFICINA BETA", "1 - CONTROLE", "Defeito reclamado: NAO LIGA", "Assinatura do cliente"}},
      {"actaberturaa5", {"OS Nº 20 - Entrada: 01/03/2027", "1 - CONTROLE"}},
      {"actentrega",
       {"Entrega da Ordem de Serviço", "Entregue em 09/03/2027", "Para: CARLOS", "ROLAMENTO 2 25,00 50,00",
        "Total da Ordem: 45,00"}},
      {"actorcamento",
       {"Orçamento da Ordem de Serviço Nº 20", "Defeito: NAO LIGA NA TOMADA", "10 ROLAMENTO 2 25,00 50,00",
        "Desconto: 5,00", "Total: 45,00", "Validade do orçamento: 15 dias"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.acao);
    person.clear();
    const int antes = leitor.vezes;
    form.findChild<QAction*>(k.acao)->trigger();
    ASSERT_EQ(leitor.vezes, antes + 1) << ultimaDe(person);
    for (const std::string& v : k.vistos) EXPECT_NE(leitor.texto.find(v), std::string::npos) << v << "\n" << leitor.texto;
  }

  // The stage node's two prints, from the work queue.
  exec("update empresa set boworkboxordserv='S' where cdempresa=1");
  exec("update funcionario set boworkboxordserv='S' where cdfuncionario=1");
  exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 1, 1, 1)");
  exec("insert into itetapa (cdempresa, cditetapa, cdordserv, cdetapa, cdstitetapa, dtinicio) values (1, 1, 500, 1, 1, "
       "'2027-03-01')");
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  exec("insert into etapa (cdempresa, cdetapa, nmetapa, nuordem) values (2, 1, 'ABERTA', 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 7, 'CLIENTE DA OUTRA')");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdcliente, dtentrada) values (2, "
       "500, 99, 1, 1, 7, '2027-03-01')");
  TfrmWorkBox wb;
  wb.show();
  wb.findChild<QAction*>("actatualizar")->trigger();
  wb.arvore().setCurrentItem(wb.arvore().topLevelItem(0)->child(0)->child(0));
  for (auto [acao, vistos] :
       {std::pair{"actimprimirordserv", std::vector<std::string>{"Ordens de Serviço da Etapa ABERTA", "20 01/03/2027",
                                                                "OFICINA BETA", "Ordens na etapa: 1"}},
        {"actimprimirordservcliente", {"por Cliente", "7 - OFICINA BETA", "OS 20", "Ordens do cliente: 1"}}}) {
    SCOPED_TRACE(acao);
    person.clear();
    const int antes = leitor.vezes;
    wb.findChild<QAction*>(acao)->trigger();
    ASSERT_EQ(leitor.vezes, antes + 1) << ultimaDe(person);
    for (const std::string& v : vistos) EXPECT_NE(leitor.texto.find(v), std::string::npos) << v << "\n" << leitor.texto;
    EXPECT_EQ(leitor.texto.find("CLIENTE DA OUTRA"), std::string::npos) << "another company's order";
  }
}

// The work queue types the order's products in place (code, product and
// price from the order form's rules, an inactive product refused) and its
// accessories (an unknown code refused, F11 searching them), and adds
// annotations to its internal notes with "Novo" while editing; "Salvar"
// writes them with the order's total (its products less its discount),
// "Cancelar" drops them.
TEST_F(PaginasOrdserv, TheWorkQueueTypesProductsAndAnnotatesTheNotes) {
  exec("update empresa set boworkboxordserv='S' where cdempresa=1");
  exec("update funcionario set boworkboxordserv='S' where cdfuncionario=1");
  exec("update tpordserv set boobsinterna='S', boacessorio='S' where cdempresa=1");
  exec("update ordserv set vldesconto=4 where cdordserv=500");
  exec("insert into etapausuario (cdempresa, cdetapausuario, cdetapa, cdusuario) values (1, 1, 1, 1)");
  exec("insert into itetapa (cdempresa, cditetapa, cdordserv, cdetapa, cdstitetapa, dtinicio) values (1, 1, 500, 1, 1, "
       "'2027-03-01')");
  Roteiro roteiro;
  const auto anotar = [](const char* texto) {
    return [texto](QDialog& d) {
      d.findChild<QComboBox*>("cbxtipo")->setCurrentText("Anotação");
      d.findChild<QPlainTextEdit*>("memanotacao")->setPlainText(texto);
      return QDialog::Accepted;
    };
  };
  roteiro.passos = {anotar("PECA ENCOMENDADA"), anotar("NAO VAI")};
  ui::view::setExecucaoDialogo(&roteiro);
  TfrmWorkBox wb;
  wb.show();
  wb.findChild<QAction*>("actatualizar")->trigger();
  wb.arvore().setCurrentItem(wb.arvore().topLevelItem(0)->child(0)->child(0));
  ASSERT_EQ(wb.lista().recordCount(), 1);
  auto* grade = wb.findChild<widgets::DataGrid*>("grdprodutos");
  auto* novo = wb.findChild<QPushButton*>("btnnovodsobsinterna");
  ASSERT_NE(novo, nullptr);
  EXPECT_FALSE(novo->isEnabled()) << "only while editing";

  for (bool gravar : {false, true}) {
    SCOPED_TRACE(gravar);
    wb.findChild<QAction*>("acteditar")->trigger();
    EXPECT_TRUE(novo->isEnabled());
    db::Dataset& p = *grade->dataset();
    p.append();
    EXPECT_DOUBLE_EQ(p.field("qtitem").asDouble(), 1);
    EXPECT_EQ(recusaOs([&] { p.field("cddigitado").setString("11"); }), "Produto 11 - ROLAMENTO VELHO\restá desativado.");
    p.field("cddigitado").setString("10");
    EXPECT_EQ(p.field("nmproduto").asString(), "ROLAMENTO");
    p.field("qtitem").setDouble(2);
    p.post();
    auto* acessorios = wb.findChild<widgets::DataGrid*>("grditacessorio");
    db::Dataset& a = *acessorios->dataset();
    a.append();
    EXPECT_EQ(a.field("qtitem").asInt64(), 1);
    EXPECT_EQ(recusaOs([&] { a.field("cdacessorio").setInteger(9); }), "Código 9 inexistente na tabela Acessório");
    // F11 in the code column searches the accessories.
    acessorios->view()->setCurrentIndex(acessorios->view()->model()->index(0, 0));
    busca.codigos = {1};
    emit acessorios->searchRequested();
    EXPECT_EQ(a.field("nmacessorio").asString(), "CABO DE FORCA") << ultimaDe(person);
    ASSERT_FALSE(busca.chamadas.empty());
    EXPECT_EQ(busca.chamadas.back(), "Localizar acessorio ");
    a.post();
    novo->click();
    EXPECT_NE(wb.findChild<QPlainTextEdit*>("memdsobsinterna")->toPlainText().toStdString().find(
                  gravar ? "NAO VAI" : "PECA ENCOMENDADA"),
              std::string::npos);
    wb.findChild<QAction*>(gravar ? "actsalvar" : "actcancelar")->trigger();
    EXPECT_EQ(getInt("select count(*) from itordserv where cdordserv=500"), gravar ? 1 : 0) << ultimaDe(person);
    EXPECT_EQ(getInt("select count(*) from itacessorio where cdordserv=500 and cdacessorio=1"), gravar ? 1 : 0);
  }
  EXPECT_EQ(getStr("select vltotal from ordserv where cdordserv=500"), "46");
  EXPECT_EQ(getStr("select qtitem || ' ' || vlunitario || ' ' || vltotal from itordserv where cdordserv=500"),
            "2.000000000000000 25.0000 50.0000");
  const std::string nota = getStr("select dsobsinterna from ordserv where cdordserv=500");
  EXPECT_NE(nota.find("NAO VAI"), std::string::npos);
  EXPECT_EQ(nota.find("PECA ENCOMENDADA"), std::string::npos) << "the cancelled annotation";
  ui::view::setExecucaoDialogo(&fechar);
}

}  // namespace
