// The outgoing-invoice form offscreen over a real database copy, the person
// scripted: the life cycle (new, cancel, save, reopen, delete), what the
// invoice's status allows, the delete refusals, the checks of a save in
// their order, the numbering, the header and item rules as typed, and a
// side effect that fails inside the save.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "accounting/accounts/model/servicos.h"
#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/bank/settlements/view/baixa.h"
#include "finance/titles/instalments/view/gerar_parcelamento.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "import/accounting/exportacao/saida_alterdata_saca.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "persistence/rotina/erro_banco.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/exibircampos.h"
#include "ui/search/view/pesquisas_qt.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/localizar_ordserv.h"
#include "ui/search/view/localizar_pedido.h"
#include "ui/search/view/localizar_produto.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"
#include "tests/ui/foto.h"

namespace {

namespace db = orvane::platform::db;
using orvane::invoicing::TControllerFrmSaida;
using orvane::invoicing::view::Tfrmsaida;
using State = db::Dataset::State;

// With ORVANE_SCREENSHOT_DIR set, the form is saved there as a picture at
// the common screen size.
void foto(QWidget& w, const char* nome) { orvane::uitest::fotografar(w, nome); }

std::string buracoNosTotais(QWidget& form) {
  return orvane::uitest::buracoNaGrade(form.findChild<QWidget*>("gbxtotais"));
}

class FormularioSaida : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Series 1 (model 55) at number 100; type 1 sells to customers, 5102 in
    // the state and 6102 out of it; customer 1 in SP (the company's state),
    // customer 2 in RJ; products 1 and 2 ready for invoicing.
    script(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
        "'MERCADORIA', 'S', 'N');"
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
        "(1, 1, '55', 'SERIE 1', 100, 'S');"
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
        "(1, 2, '65', 'SERIE NFCE', 0, 'S');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
        "boicms, bopis, bocofins) values (1, 2, 'CUPOM', 2, 'S', 'C', 5102, 6102, 'S', 'S', 'S');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
        "cdcfopfuf, boicms, bopis, bocofins, boduplicata, boarredondar) values (1, 1, 'VENDA', 1, 'S', 'C', 5102, "
        "6102, 'S', 'S', 'S', 'N', 'N');"
        "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, dsnumero, nucpf, cdindiedest) "
        "values (1, 1, 'CLIENTE SP', 'F', 35, 3550308, '10', '12345678909', 9);"
        "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, dsnumero, nucpf, cdindiedest) "
        "values (1, 2, 'CLIENTE RJ', 'F', 33, 3304557, '20', '12345678909', 9);");
    // Type 3 sells on terms (receivables); type 4 withholds IRRF at 1.5.
    // Product 3 is a medicine (lots checked on saving).
    script(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bomedicamento) values (1, "
        "2, 'MEDICAMENTO', 'S', 'N', 'S');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
        "cdcfopfuf, boicms, bopis, bocofins, boduplicata, boarredondar) values (1, 3, 'VENDA A PRAZO', 1, 'S', 'C', "
        "5102, 6102, 'S', 'S', 'S', 'S', 'N');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
        "cdcfopfuf, boicms, bopis, bocofins, boduplicata, boarredondar, boirrf, alirrf) values (1, 4, 'VENDA IRRF', "
        "1, 'S', 'C', 5102, 6102, 'S', 'S', 'S', 'N', 'N', 'S', 1.5);"
        "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 1, '30/60/90', 'S');"
        "insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 30);"
        "insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 2, 1, 60);"
        "insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 3, 1, 90);");
    for (int p : {1, 2, 3})
      ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(), "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, cdgrupo, "
           "cdunidade, bosaida, nuclfiscal, nusticms, boicms, alicms, qtestoque, vlvenda) values (1, :c, :n, 'S', :t, "
           "'00', '0', 1, 1, 'S', '84713012', '00', 'S', 18, 100, 100)",
           {{"c", p}, {"n", "PRODUTO " + std::to_string(p)}, {"t", p == 3 ? 2 : 1}});
    // The opening stock as the average-cost history has it: what a saved
    // invoice's replay starts from.
    for (int p : {1, 2, 3})
      exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
           "(1, :c, '2000-01-01', 100, 0, 0)",
           {{"c", p}});
    // A company of SP in the normal ICMS regime.
    sessao->empresa.cduf = 35;
    sessao->empresa.cdtpregimetributario = "3";
    sessao->cfop.Ler("", false);
    sessao->stipi.Ler("");
    sessao->stpis.Ler("");
    sessao->stcofins.Ler("");
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::ui::servicosContabeis() = orvane::ui::ServicosContabeis();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }

  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  bool perguntou(const std::string& texto) const {
    for (const auto& m : person.messages())
      if (m.text == texto) return true;
    return false;
  }
  static QAction* acao(Tfrmsaida& f, const char* nome) { return f.findChild<QAction*>(nome); }
  void executar(Tfrmsaida& f, const char* nome) {
    QAction* a = acao(f, nome);
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  // The text a field's validation raises when `valor` is set ("" accepted).
  static std::string digitar(db::Dataset& ds, const char* campo, const std::string& valor) {
    try {
      ds.field(campo).setAsString(valor);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  // "Novo" with type `tipo` and customer `cliente` (none when 0).
  void novaNota(Tfrmsaida& f, int cliente = 1, int tipo = 1) {
    executar(f, "actnovo");
    db::Query& q = f.regras().qry();
    ASSERT_EQ(q.state(), State::Insert) << ultima();
    ASSERT_EQ(digitar(q, "cdtpsaida", std::to_string(tipo)), "");
    if (cliente != 0) {
      ASSERT_EQ(digitar(q, "cdcliente", std::to_string(cliente)), "");
    }
  }
  // An item of product `produto`: `qt` units at `unitario`, ICMS 00 at 18,
  // IPI 99, PIS and COFINS 01 at 1.65 and 7.6.
  void item(Tfrmsaida& f, int produto, double qt = 1, double unitario = 100) {
    db::Query& it = f.regras().qryitsaida();
    it.append();
    ASSERT_EQ(it.state(), State::Insert) << ultima();
    ASSERT_EQ(digitar(it, "cddigitado", std::to_string(produto)), "");
    it.field("qtitem").setDouble(qt);
    it.field("vlunitario").setDouble(unitario);
    it.field("nusticms").setString("00");
    it.field("alicms").setDouble(18);
    it.field("nustipi").setString("99");
    it.field("nustpis").setString("01");
    it.field("alpis").setDouble(1.65);
    it.field("nustcofins").setString("01");
    it.field("alcofins").setDouble(7.6);
    it.post();
  }
  // A stored invoice of type 1 and customer 1, number `nu` and status `st`,
  // with one item.
  void notaGravada(int cdsaida, int nu, const char* st, const char* modelo = "55") {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
         "nustdocumento, dtemissao, dtsaida, cdcfop, tpentsai, vltotal, vlliquido, vlproduto) values (1, :c, :n, 1, 1, "
         "1, :m, :s, current_date, current_date, 5102, 'S', 100, 100, 100)",
         {{"c", cdsaida}, {"n", nu}, {"m", std::string(modelo)}, {"s", std::string(st)}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
         "cdcfop, nusticms) values (1, :i, :c, 1, '1', 1, 100, 100, 5102, '00')",
         {{"i", cdsaida * 10}, {"c", cdsaida}});
  }
  // A new invoice of customer 1 with one item of product 1, saved; its
  // number (0 when the save did not go through).
  std::int64_t salvarNova(Tfrmsaida& f, double unitario = 100) {
    novaNota(f);
    item(f, 1, 1, unitario);
    executar(f, "actsalvar");
    db::Query& q = f.regras().qry();
    return q.editing() ? 0 : q.field("nusaida").asInt64();
  }
  // The chart: 3 revenue (synthetic) > 3.01 sales; 4.01 purchases (expense);
  // cost centre 1.01; the checks of the accounting subsystem installed.
  void contas() {
    script("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, bobloqueio) values (1, 1, '3', "
           "'RECEITAS', 1, 'S');"
           "insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta, cdnatureza) values (1, 2, 1, "
           "'3.01', 'VENDAS', 1);"
           "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 3, '4.01', "
           "'COMPRAS', 2);"
           "insert into cntcusto (cdempresa, cdcntcusto, nmcntcusto, nunivel) values (1, 11, 'ADM', '1.01');");
    orvane::accounting::instalarServicos();
  }
  std::int64_t sequencia() { return getInt("select nusequencia from serie where cdempresa=1 and cdserie=1"); }

  orvane::persistence::Tdtmmain dtm;
};

// The life cycle: a new invoice cancelled only when the person confirms; a
// new invoice with two items saved under the series' next number with its
// items; reopened by its number; deleted with its rows, its number given back.
TEST_F(FormularioSaida, ANewInvoiceIsSavedNumberedReopenedAndDeleted) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  person.clear();
  executar(form, "actcancelar");
  EXPECT_EQ(ultima(), "Tem certeza que deseja cancelar a nota?");
  EXPECT_EQ(q.state(), State::Insert) << "answered no: the invoice stays";
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  EXPECT_FALSE(q.editing());

  novaNota(form);
  item(form, 1, 2, 50);
  item(form, 2, 1, 100);
  // The buyer's presence is chosen by its name and saved as the layout's code.
  auto* presenca = form.findChild<QComboBox*>("cbxcdindpres");
  ASSERT_NE(presenca, nullptr);
  EXPECT_EQ(presenca->count(), 7);
  const int fora = presenca->findText(QString::fromUtf8("Operação presencial, fora do estabelecimento"));
  ASSERT_GE(fora, 0);
  presenca->setCurrentIndex(fora);
  emit presenca->activated(fora);
  EXPECT_EQ(getInt("select count(*) from saida"), 0) << "nothing is written before the save";
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(q.field("nusaida").asInt64(), 101);
  EXPECT_EQ(sequencia(), 101);
  const std::int64_t cd = q.field("cdsaida").asInt64();
  EXPECT_EQ(getInt("select nusaida from saida where cdempresa=1 and cdsaida=:c", {{"c", cd}}), 101);
  EXPECT_EQ(getStr("select cdindpres from saida where cdsaida=:c", {{"c", cd}}), "5");
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa=1 and cdsaida=:c", {{"c", cd}}), 2);
  EXPECT_EQ(getStr("select cast(vlproduto as varchar(20)) from saida where cdsaida=:c", {{"c", cd}}).substr(0, 6),
            "200.00");
  foto(form, "saida-gravada");

  // Reopened by its number from the code box.
  form.regras().Abrir(0);
  auto* codigo = form.findChild<QLineEdit*>("edtcodigo");
  ASSERT_NE(codigo, nullptr);
  codigo->setFocus();
  codigo->setText("101");
  QTest::keyClick(codigo, Qt::Key_Return);
  ASSERT_EQ(q.field("cdsaida").asInt64(), cd) << ultima();
  EXPECT_EQ(form.regras().qryitsaida().recordCount(), 2);
  // Its items are no medicines: no lots' grid, nor its navigator.
  EXPECT_TRUE(form.findChild<QWidget*>("grditlotesaida")->isHidden());
  EXPECT_TRUE(form.findChild<QWidget*>("grditlotesaidanav")->isHidden());

  person.clear();
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida=:c", {{"c", cd}}), 0) << ultima();
  EXPECT_EQ(getInt("select count(*) from itsaida where cdsaida=:c", {{"c", cd}}), 0);
  EXPECT_EQ(sequencia(), 100) << "the last number goes back to its series";
}

// What the status allows: "05" neither edited nor deleted, "99" not edited,
// an authorised "00" of a sent model edited with its identity locked and only
// the tag-1 item columns open.
TEST_F(FormularioSaida, TheStatusDecidesWhatMayBeEditedOrDeleted) {
  notaGravada(501, 11, "05");
  notaGravada(502, 12, "99");
  notaGravada(503, 13, "00");
  notaGravada(504, 14, "98");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(501));
  EXPECT_FALSE(acao(form, "acteditar")->isEnabled());
  EXPECT_FALSE(acao(form, "actexcluir")->isEnabled());
  ASSERT_TRUE(form.Abrir(502));
  EXPECT_FALSE(acao(form, "acteditar")->isEnabled());
  ASSERT_TRUE(form.Abrir(503));
  ASSERT_TRUE(acao(form, "acteditar")->isEnabled());
  executar(form, "acteditar");
  db::Query& q = form.regras().qry();
  ASSERT_TRUE(q.editing()) << ultima();
  EXPECT_TRUE(q.field("cdtpsaida").def().readOnly);
  EXPECT_TRUE(q.field("cdcliente").def().readOnly);
  db::Query& it = form.regras().qryitsaida();
  EXPECT_FALSE(it.field("dsinfadicional").def().readOnly) << "a tag-1 column stays open";
  EXPECT_TRUE(it.field("qtitem").def().readOnly);
  EXPECT_TRUE(it.field("vlunitario").def().readOnly);
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  EXPECT_FALSE(q.editing()) << ultima();
  // The lock goes with that edit: an invoice not yet sent edits everything.
  ASSERT_TRUE(form.Abrir(504));
  executar(form, "acteditar");
  ASSERT_TRUE(q.editing()) << ultima();
  EXPECT_FALSE(q.field("cdtpsaida").def().readOnly);
  EXPECT_FALSE(it.field("qtitem").def().readOnly);
}

// The type shows the works address and the production-order and purchase-order item
// columns by its flags; a voided number disables the export tab and shows its voiding
// protocol, a model "2D" its coupon number, the next invoice neither; the title panel
// shows the key in its display form.
TEST_F(FormularioSaida, TheTypeShowsTheWorksAddressAndOrderColumnsAndTheTitleShowsTheKey) {
  exec("update tpsaida set boobra = 'S', boordproducao = 'S', boordcompra = 'N', boinss = 'S', boibscbs = 'S', "
       "boitemunidade = 'S', boredespacho = 'S', bolucro = 'N', boirrf = 'N' where cdempresa = 1 and cdtpsaida = 1");
  notaGravada(507, 17, "05");
  notaGravada(508, 18, "00");
  const std::string chave = "35270112345678000195550010000000181000000180";
  exec("update saida set nuchavenfe = :k where cdsaida = 508", {{"k", chave}});
  Tfrmsaida form;
  form.show();
  auto visivel = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    return w && !w->isHidden();
  };
  auto coluna = [&form](const std::string& campo) {
    for (const auto& c : form.tbv()->columns())
      if (c.field == campo) return c.visible;
    ADD_FAILURE() << campo;
    return false;
  };
  auto habilitada = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    return w && w->isEnabled();
  };
  exec("update saida set nuprotocoloinutilizacao = '135270000000017' where cdsaida = 507");
  notaGravada(509, 19, "00", "2D");
  exec("update saida set nucupom = 4321 where cdsaida = 509");
  ASSERT_TRUE(form.Abrir(507)) << ultima();
  EXPECT_FALSE(habilitada("tbsexportacao"));
  EXPECT_TRUE(visivel("edtNUPROTOCOLOINUTILIZACAO") && visivel("lblnuprotocoloinutilizacao"));
  EXPECT_EQ(form.findChild<QLineEdit*>("edtNUPROTOCOLOINUTILIZACAO")->text().toStdString(), "135270000000017");
  EXPECT_FALSE(visivel("txtNUCUPOM"));
  form.resize(1366, 768);
  foto(form, "nota-inutilizada");
  ASSERT_TRUE(form.Abrir(509)) << ultima();
  EXPECT_TRUE(visivel("txtNUCUPOM") && visivel("lblnucupom"));
  EXPECT_EQ(form.findChild<QLineEdit*>("txtNUCUPOM")->text().toStdString(), "4321");
  EXPECT_FALSE(visivel("edtNUPROTOCOLOINUTILIZACAO"));
  ASSERT_TRUE(form.Abrir(508)) << ultima();
  EXPECT_TRUE(habilitada("tbsexportacao"));
  EXPECT_FALSE(visivel("txtNUCUPOM") || visivel("edtNUPROTOCOLOINUTILIZACAO"));
  // The construction site is a tab of its own, shown by the invoice type.
  auto abaVisivel = [](Tfrmsaida& f, const char* nome) {
    auto* abas = f.findChild<QTabWidget*>("pgc");
    QWidget* aba = f.findChild<QWidget*>(nome);
    return abas && aba && abas->indexOf(aba) >= 0 && abas->isTabVisible(abas->indexOf(aba)) &&
           abas->tabText(abas->indexOf(aba)) == QString::fromUtf8("Endereço Obra");
  };
  EXPECT_TRUE(abaVisivel(form, "tbsObra"));
  orvane::uitest::mostrarPaginaDe(form.findChild<QWidget*>("tbsObra"));
  foto(form, "saida-obra");
  EXPECT_TRUE(coluna("cdordproducao"));
  EXPECT_FALSE(coluna("cdordcompra"));
  // The other taxes, the retentions, the forwarding carrier and the item's
  // tax-reform and unit columns follow their settings.
  EXPECT_TRUE(visivel("pnlinss") && visivel("ckbboretencaoinss") && visivel("pnlibscbs") && visivel("pnlredespacho"));
  EXPECT_FALSE(visivel("pnllucro") || visivel("pnlirrf"));
  for (const char* c : {"vibsuf", "pcbs", "nucclasstrib", "cdunidadetributavel", "vlcomercial"}) EXPECT_TRUE(coluna(c)) << c;
  for (const auto& c : form.tbv()->columns())
    if (c.field == "cdunidadecomercial" || c.field == "nucstibscbs") {
      EXPECT_NE(c.lookup, nullptr) << c.field;
    }
  if (auto* abas = form.findChild<QTabWidget*>("pgc"))
    if (QWidget* trib = form.findChild<QWidget*>("tbstributacao")) abas->setCurrentWidget(trib);
  foto(form, "nota-tributacao");
  EXPECT_EQ(buracoNosTotais(form), "");
  // Its amounts and rates show with two decimals and grouped thousands, as the item grid does.
  {
    const QRegularExpression dinheiro(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2}$"));
    for (const char* nome : {"edtvltotal", "edtvlproduto", "edtprdesconto", "edtALICMSAJUSTE", "edtvlinss", "edtalinss",
                             "edtvbcibscbs", "edtVLII", "edtvlfrete"}) {
      auto* e = form.findChild<QLineEdit*>(nome);
      ASSERT_NE(e, nullptr) << nome;
      const QString t = e->text();
      EXPECT_TRUE(dinheiro.match(t).hasMatch() || (t.isEmpty() && std::string(nome) != "edtvltotal"))
          << nome << ": " << t.toStdString();
    }
  }
  // The taxes page with every group shown still leaves the form on a 1366x768 screen.
  // Laid out as on the screen.
  QApplication::processEvents();
  (void)form.grab();
  EXPECT_LE(form.height(), 768);
  auto* pnl = form.findChild<QLabel*>("pnl");
  ASSERT_NE(pnl, nullptr);
  EXPECT_NE(pnl->text().toStdString().find(" - Chave 3527.0112.3456.7800.0195.5500.1000.0000.1810.0000.0180"),
            std::string::npos)
      << pnl->text().toStdString();
  // In its status's colour (kept blue-green-red: 32768 is green).
  exec("update stdocumento set nucor = 32768 where nustdocumento = '00'");
  orvane::invoicing::listaStdocumento().Ler("", "", false);
  ASSERT_TRUE(form.Abrir(508)) << ultima();
  EXPECT_EQ(pnl->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  exec("update stdocumento set nucor = 0 where nustdocumento = '00'");
  orvane::invoicing::listaStdocumento().Ler("", "", false);
  exec("update tpsaida set boobra = 'N', boordproducao = 'N', boordcompra = 'S', boinss = 'N', boibscbs = 'N', "
       "boitemunidade = 'N', boredespacho = 'N' where cdempresa = 1 and cdtpsaida = 1");
  Tfrmsaida outro;
  outro.show();
  ASSERT_TRUE(outro.Abrir(508)) << ultima();
  EXPECT_FALSE(abaVisivel(outro, "tbsObra"));
  EXPECT_NE(outro.findChild<QWidget*>("gbxobra"), nullptr);
  for (const char* nome : {"pnlinss", "pnlibscbs", "pnlredespacho"}) {
    auto* w = outro.findChild<QWidget*>(nome);
    EXPECT_TRUE(w && w->isHidden()) << nome;
  }
  for (const auto& c : outro.tbv()->columns()) {
    if (c.field == "cdordproducao") {
      EXPECT_FALSE(c.visible);
    }
    if (c.field == "cdordcompra") {
      EXPECT_TRUE(c.visible);
    }
  }
}

// "Reter" ticked on the taxes tab: the saved invoice stores the retained tax
// and a net value that much lower.
TEST_F(FormularioSaida, ARetentionTickedOnTheTaxesTabLowersTheNetValue) {
  exec("update tpsaida set boinss = 'S' where cdempresa = 1 and cdtpsaida = 1");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  item(form, 1);
  db::Query& it = form.regras().qryitsaida();
  it.edit();
  it.field("alinss").setDouble(11);
  it.post();
  auto* reter = form.findChild<QCheckBox*>("ckbboretencaoinss");
  ASSERT_NE(reter, nullptr);
  EXPECT_FALSE(reter->isHidden());
  reter->click();
  EXPECT_EQ(q.field("boretencaoinss").asString(), "S");
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getStr("select coalesce(cast(vlinss as numeric(18,2)), -1) || '|' || "
                   "coalesce(cast(vlretencaoinss as numeric(18,2)), -1) || '|' || "
                   "coalesce(cast(vlliquido as numeric(18,2)), -1) || '|' || "
                   "coalesce(cast(vlretencao as numeric(18,2)), -1) from saida where cdsaida=:c",
                   {{"c", q.field("cdsaida").asInt64()}}),
            "11.00|11.00|89.00|11.00");
}

// A voided number shows neither its representative nor its titles; the next
// invoice shows again what its type shows.
TEST_F(FormularioSaida, AVoidedNumberHidesItsRepresentativeAndTitlesAndTheNextInvoiceShowsThem) {
  exec("update tpsaida set boduplicata = 'S', bocomissao = 'S' where cdempresa = 1 and cdtpsaida = 1");
  notaGravada(505, 15, "05");
  notaGravada(506, 16, "98");
  Tfrmsaida form;
  form.show();
  auto visivel = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    return w && !w->isHidden();
  };
  ASSERT_TRUE(form.Abrir(505)) << ultima();
  EXPECT_FALSE(visivel("gbxduplicata"));
  EXPECT_FALSE(visivel("cbxcdrepresentante"));
  EXPECT_FALSE(visivel("lblcdrepresentante")) << "the caption goes with its box";
  ASSERT_TRUE(form.Abrir(506)) << ultima();
  EXPECT_TRUE(visivel("gbxduplicata"));
  EXPECT_TRUE(visivel("cbxcdrepresentante"));
  EXPECT_TRUE(visivel("lblcdrepresentante"));
  form.resize(1366, 768);
  foto(form, "nota-com-representante");
  // A type without commission shows neither.
  exec("update tpsaida set bocomissao = 'N' where cdempresa = 1 and cdtpsaida = 1");
  Tfrmsaida outro;
  outro.show();
  ASSERT_TRUE(outro.Abrir(506)) << ultima();
  for (const char* c : {"cbxcdrepresentante", "lblcdrepresentante"}) {
    auto* w = outro.findChild<QWidget*>(c);
    EXPECT_TRUE(w && w->isHidden()) << c;
  }
  outro.resize(1366, 768);
  foto(outro, "nota-sem-representante");
}

// A service invoice shows its services' total and hides the product fields and
// the returns; an NF-e without its key is returned by neither action; the item
// links follow the focused row and the type.
TEST_F(FormularioSaida, TheModelKeyAndTypeDecideTheLayoutReturnsAndLinks) {
  exec("update tpsaida set bopedido = 'S', boentrada = 'N', boimportacao = 'S', bolocacao = 'S' where cdempresa = 1 "
       "and cdtpsaida = 1");
  sessao->empresa.bolocacao = "S";
  notaGravada(511, 21, "00", "98");
  notaGravada(512, 22, "98", "55");
  notaGravada(513, 23, "00", "55");
  exec("update saida set nuchavenfe = '35270112345678000195550010000000231000000230' where cdempresa = 1 and cdsaida = 513");
  exec("update itsaida set nupedido = '7' where cdempresa = 1 and cdsaida = 513");
  // The item of 513 bills a rental of equipment 5.
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento) values (1, 5, 'BETONEIRA')");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdstitlocacao, cdequipamento, qtitem, qtsaldo) "
       "values (1, 9, 9, 3, 5, 1, 1)");
  exec("update itsaida set cdlocacao = 9, cditlocacao = 9 where cdempresa = 1 and cdsaida = 513");
  exec("update saida set tpdevolucao = 'C', boicmsajusteitem = 'S' where cdempresa = 1 and cdsaida = 512");
  Tfrmsaida form;
  form.show();
  auto visivel = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    return w && !w->isHidden();
  };
  auto ligada = [&form](const char* nome) {
    QAction* a = acao(form, nome);
    return a && a->isEnabled();
  };
  auto ligado = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    return w && w->isEnabled();
  };
  auto colunaItem = [&form](const char* campo) {
    for (const auto& c : form.tbv()->columns())
      if (c.field == campo) return c.visible;
    ADD_FAILURE() << campo;
    return false;
  };
  auto chaveReferenciada = [&form] {
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("tbvreferenciada");
    bool visivel = false;
    if (g)
      for (const auto& c : g->columns())
        if (c.field == "nuchavenfe" || c.field == "bodigitarchave") visivel = visivel || c.visible;
    return visivel;
  };
  ASSERT_TRUE(form.Abrir(511)) << ultima();
  EXPECT_TRUE(chaveReferenciada());
  for (const char* c : {"edtvlproduto", "lblvlproduto", "edtdtsaida", "lbldtsaida", "ckbboitemdesconto", "edtvlseguro",
                        "edthremissao", "edthrsaida", "edtdsnaturezaoperacao"})
    EXPECT_FALSE(visivel(c)) << c;
  EXPECT_TRUE(visivel("edtvlservico"));
  EXPECT_TRUE(visivel("lblvlservico"));
  EXPECT_EQ(buracoNosTotais(form), "");
  EXPECT_FALSE(acao(form, "actdevolucaomenu")->isVisible());
  // On a page, as far as its own boxes go (the page need not be in front).
  auto naPagina = [&form](const char* pagina, const char* nome) {
    auto* p = form.findChild<QWidget*>(pagina);
    auto* w = form.findChild<QWidget*>(nome);
    return p && w && w->isVisibleTo(p);
  };
  EXPECT_FALSE(naPagina("tbstributacao", "ckbBOOUTDESPESAITEM"));
  ASSERT_TRUE(form.Abrir(512)) << ultima();
  // A type that carries no freight hides the carrier, not the other expenses: one
  // field for them, and its by-item mark beside it.
  EXPECT_FALSE(naPagina("tbstransporte", "edtcdtransportadora"));
  EXPECT_TRUE(naPagina("tbstributacao", "edtvloutdespesa") && naPagina("tbstributacao", "ckbBOOUTDESPESAITEM"));
  EXPECT_EQ(form.findChildren<QWidget*>("edtvloutdespesa").size(), 1);
  orvane::uitest::mostrarPaginaDe(form.findChild<QWidget*>("edtvloutdespesa"));
  foto(form, "saida-outras-despesas-sem-frete");
  for (const char* c : {"edtvlproduto", "lblvlproduto", "edtdtsaida", "ckbboitemdesconto", "edtvlseguro",
                        "edthremissao", "lblhrsaida", "edtdsnaturezaoperacao"})
    EXPECT_TRUE(visivel(c)) << c;
  EXPECT_FALSE(visivel("edtvlservico"));
  EXPECT_TRUE(acao(form, "actdevolucaomenu")->isVisible());
  EXPECT_FALSE(chaveReferenciada()) << "a fiscal coupon is referenced by its number only";
  // The ICMS adjustment typed item by item: the invoice's fields locked, the items' columns shown.
  EXPECT_TRUE(visivel("gbxicmsajuste")) << "the type computes ICMS";
  for (const char* c : {"edtVLICMSAJUSTE", "edtALICMSAJUSTE", "edtVLBASEICMSAJUSTE", "cbxCDSPEDC197AJUSTE"})
    EXPECT_FALSE(ligado(c)) << c;
  for (const char* c : {"cdspedc197ajuste", "vlbaseicmsajuste", "vlicmsajuste"}) EXPECT_TRUE(colunaItem(c)) << c;
  // Freight typed item by item (the invoice not sent yet): the box's mark locks the
  // invoice's freight and shows the items' column.
  // Other expenses the same, on a type that carries no freight too.
  struct PorItem {
    const char* marca;
    const char* campo;
    const char* caixa;
    const char* valor;
  };
  for (const PorItem& p : {PorItem{"ckbBOFRETEITEM", "bofreteitem", "edtvlfrete", "vlfrete"},
                           PorItem{"ckbBOOUTDESPESAITEM", "booutdespesaitem", "edtvloutdespesa", "vloutdespesa"}}) {
    executar(form, "acteditar");
    db::Query& q = form.regras().qry();
    ASSERT_TRUE(q.editing()) << ultima();
    ASSERT_FALSE(q.field(p.campo).def().readOnly);
    auto* marca = form.findChild<QCheckBox*>(p.marca);
    ASSERT_NE(marca, nullptr);
    marca->click();
    EXPECT_EQ(q.field(p.campo).asString(), "S") << p.campo;
    EXPECT_FALSE(ligado(p.caixa)) << p.caixa;
    EXPECT_TRUE(colunaItem(p.valor)) << p.valor;
    person.answer(orvane::core::ButtonYes);
    executar(form, "actcancelar");
    EXPECT_FALSE(q.editing()) << ultima();
  }
  // An NF-e without its key: neither return.
  EXPECT_FALSE(ligada("actGerarDevolucaoSaida"));
  EXPECT_FALSE(ligada("actGerarDevolucaoEntrada"));
  // The row has no order and the type links orders; it does not link purchases.
  EXPECT_TRUE(ligada("actvincularpedido"));
  EXPECT_FALSE(ligada("actdesvincularpedido"));
  EXPECT_FALSE(ligada("actvincularentrada"));
  EXPECT_TRUE(ligada("actdesvincularentrada"));
  ASSERT_TRUE(form.Abrir(513)) << ultima();
  EXPECT_TRUE(chaveReferenciada());
  // An import type shows the import's mark and tax; a rental type of a rental company the rental columns.
  EXPECT_TRUE(visivel("pnlimportacao"));
  for (const char* c : {"cdlocacao", "cdequipamento", "nmequipamento"}) EXPECT_TRUE(colunaItem(c)) << c;
  EXPECT_EQ(form.regras().qryitsaida().field("nmequipamento").asString(), "BETONEIRA");
  // The payables take the invoice's supplier: no column of their own.
  {
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grdautpagto");
    ASSERT_NE(g, nullptr);
    for (const auto& c : g->columns())
      if (c.field == "cdfornecedor") {
        EXPECT_FALSE(c.visible);
      }
  }
  // The type computes ICMS but no IPI and does not ask for the grid's ICMS base.
  EXPECT_TRUE(visivel("edtvlicms"));
  EXPECT_FALSE(visivel("edtvlipi"));
  EXPECT_FALSE(visivel("lblvlipi"));
  EXPECT_FALSE(colunaItem("alipi"));
  EXPECT_FALSE(colunaItem("vlbaseicms"));
  exec("update tpsaida set boipi = 'S', boexibirvlbaseicms = 'S', boautpagto = 'S', boautpagtofornecedor = 'S' "
       "where cdempresa = 1 and cdtpsaida = 1");
  {
    Tfrmsaida outro;
    outro.show();
    ASSERT_TRUE(outro.Abrir(513)) << ultima();
    auto* ipi = outro.findChild<QWidget*>("edtvlipi");
    EXPECT_TRUE(ipi && !ipi->isHidden()) << "a company of the normal regime sees the IPI its type computes";
    for (const auto& c : outro.tbv()->columns())
      if (c.field == "alipi" || c.field == "vlbaseicms") {
        EXPECT_TRUE(c.visible) << c.field;
      }
    auto* g = outro.findChild<orvane::platform::widgets::DataGrid*>("grdautpagto");
    ASSERT_NE(g, nullptr);
    for (const auto& c : g->columns())
      if (c.field == "cdfornecedor") {
        EXPECT_TRUE(c.visible) << "a type whose payables name their own supplier";
      }
    // Payables only: the box, its settlements and its generation are the payables'.
    EXPECT_EQ(acao(outro, "actbaixa")->text().toStdString(), "Contas a Pagar");
    EXPECT_EQ(acao(outro, "actbaixatodas")->text().toStdString(), "Todas as Contas a Pagar");
    EXPECT_TRUE(acao(outro, "actgerarautpagto")->isVisible());
    EXPECT_TRUE(acao(outro, "actgerarautpagto")->isEnabled());
    EXPECT_FALSE(acao(outro, "actgerarduplicata")->isVisible());
    // A settled payable: the payables are not made again.
    orvane::testkit::comMarcaDeSaldos(conn,
                                      "insert into autpagto (cdempresa, cdautpagto, cdsaida, nuautpagto, cdstautpagto, "
                                      "vlautpagto, vlbaixa, vlsaldo, dtvencimento) values (1, 5131, 513, '513', 1, 50, "
                                      "50, 0, current_date)");
    ASSERT_TRUE(outro.Abrir(513)) << ultima();
    EXPECT_FALSE(acao(outro, "actgerarautpagto")->isEnabled());
    foto(outro, "saida-contas-a-pagar");
  }
  EXPECT_TRUE(ligado("edtVLICMSAJUSTE"));
  EXPECT_FALSE(colunaItem("vlicmsajuste"));
  EXPECT_TRUE(ligada("actGerarDevolucaoSaida"));
  EXPECT_TRUE(ligada("actGerarDevolucaoEntrada"));
  EXPECT_FALSE(ligada("actvincularpedido")) << "the row already has its order";
  EXPECT_TRUE(ligada("actdesvincularpedido"));
  form.resize(1366, 768);
  foto(form, "nota-servico-produto");
}

// The cost centre and the account are on the screen (header, items, titles)
// only where both the type and the company keep them; the items' apportionment
// mark follows the account; an apportioned invoice shows none of them and no
// item apportionment.
TEST_F(FormularioSaida, AccountAndCostCentreShowByTypeAndCompanyAndHideOnAnApportionedInvoice) {
  struct Caso {
    const char *centroTipo, *contaTipo, *empresa, *rateio;
    bool centro, conta;
  };
  const Caso casos[] = {{"S", "S", "S", "N", true, true},
                        {"S", "N", "S", "N", true, false},
                        {"N", "S", "S", "N", false, true},
                        {"S", "S", "N", "N", false, false},
                        {"S", "S", "S", "S", false, false}};
  // One invoice of a type of its own for each case.
  int cd = 40;
  for (const Caso& c : casos) {
    ++cd;
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, bocntcusto, "
         "boplconta) values (1, :t, 'CONTAS', 1, 'S', 'C', :c, :p)",
         {{"t", cd}, {"c", std::string(c.centroTipo)}, {"p", std::string(c.contaTipo)}});
    notaGravada(cd, cd, "00");
    exec("update saida set cdtpsaida=:t, borateio=:r where cdsaida=:t", {{"t", cd}, {"r", std::string(c.rateio)}});
  }
  Tfrmsaida form;
  form.resize(1366, 768);
  form.show();
  auto visivel = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    return w && !w->isHidden();
  };
  auto coluna = [&form](const char* grade, const std::string& campo) {
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(grade);
    if (g)
      for (const auto& c : g->columns())
        if (c.field == campo) return c.visible;
    ADD_FAILURE() << grade << " " << campo;
    return false;
  };
  cd = 40;
  for (const Caso& c : casos) {
    ++cd;
    sessao->empresa.bocntcusto = c.empresa;
    sessao->empresa.boplconta = c.empresa;
    const std::string caso = std::string("tipo ") + c.centroTipo + c.contaTipo + " empresa " + c.empresa + " rateio " + c.rateio;
    ASSERT_TRUE(form.Abrir(cd)) << ultima();
    EXPECT_EQ(visivel("edtnucntcusto"), c.centro) << caso;
    EXPECT_EQ(visivel("lblnucntcusto"), c.centro) << caso;
    EXPECT_EQ(visivel("edtnuplconta"), c.conta) << caso;
    EXPECT_EQ(visivel("lblnuplconta"), c.conta) << caso;
    for (const char* g : {"tbv", "grdduplicata", "grdautpagto"}) {
      EXPECT_EQ(coluna(g, "nucntcusto"), c.centro) << caso << " " << g;
      EXPECT_EQ(coluna(g, "nuplconta"), c.conta) << caso << " " << g;
    }
    EXPECT_EQ(coluna("tbv", "borateio"), c.conta) << caso;
    QAction* item = acao(form, "actrateioitem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->isVisible() && item->isEnabled(), c.conta) << caso;
    // The invoice's own apportionment follows the account rule alone.
    QAction* rateio = acao(form, "actrateio");
    ASSERT_NE(rateio, nullptr);
    EXPECT_EQ(rateio->isVisible() && rateio->isEnabled(), std::string(c.contaTipo) == "S" && std::string(c.empresa) == "S")
        << caso;
    if (c.centro && c.conta) foto(form, "saida_contas");
  }
}

// The delete refusals: a settled receivable refuses before any question; an
// NF-e stored as issued in production is refused with its number.
TEST_F(FormularioSaida, ADeleteIsRefusedForASettledReceivableOrAnInvoiceSentInProduction) {
  notaGravada(601, 12, "00");
  exec("update saida set nuchavenfe='35260100000000000000550010000000121000000012' where cdsaida=601");
  exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
       "dsxml) values (1, 1, 1, 601, 1, 1, current_timestamp, "
       "'<nfeProc><NFe><infNFe><ide><tpAmb>1</tpAmb></ide></infNFe></NFe></nfeProc>')");
  notaGravada(602, 14, "");
  orvane::testkit::comMarcaDeSaldos(conn,
                                    "insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, vlduplicata, "
                                    "vlbaixa, cdstduplicata) values (1, 6021, 602, '14', 100, 100, 2)");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(601));
  person.clear();
  executar(form, "actexcluir");
  EXPECT_EQ(ultima(), "A nota 12 já foi enviada para a Sefaz.\rNáo é possível ser excluída.");
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida=601"), 1);
  ASSERT_TRUE(form.Abrir(602));
  person.clear();
  executar(form, "actexcluir");
  ASSERT_EQ(person.messages().size(), 1u) << "refused before any question";
  EXPECT_EQ(ultima(), "Nota Fiscal não pode ser excluída.\rO status da Duplicata 14 não permite a sua exclusão.");
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida=602"), 1);
  EXPECT_EQ(getInt("select count(*) from itsaida where cdsaida=602"), 1);
}

// An electronic invoice the service may hold (NFCom, NFS-e, NF-e, NFC-e sent without
// an answer, authorised, cancelled or denied, in either environment) is refused by
// "Excluir" and keeps its series' number; another road's delete is refused by the
// database with the same words. One not sent goes, its number with it.
TEST_F(FormularioSaida, AnElectronicInvoiceTheServiceMayHoldIsNeverDeletedNorItsNumberGivenBack) {
  const struct {
    const char* modelo;
    const char* st;
    const char* situacao;
    const char* servico;
  } casos[] = {{"62", "99", "enviada mas sem a chave", "a SEFAZ"}, {"62", "00", "autorizada", "a SEFAZ"},
               {"62", "02", "cancelada", "a SEFAZ"},
               {"98", "99", "enviada mas sem a chave", "o serviço da NFS-e"},
               {"98", "00", "autorizada", "o serviço da NFS-e"}, {"98", "02", "cancelada", "o serviço da NFS-e"},
               {"55", "00", "autorizada", "a SEFAZ"}, {"65", "04", "denegada", "a SEFAZ"}};
  int cd = 720;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " " + c.st);
    ++cd;
    notaGravada(cd, cd, c.st, c.modelo);
    // An NFS-e the city issued has its number (one the billing run made in "00" has none).
    if (std::string(c.modelo) == "98" && std::string(c.st) == "00")
      exec("update saida set nunfse = :c where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    exec("update serie set nusequencia = :n where cdempresa = 1 and cdserie = 1", {{"n", cd}});
    {
      Tfrmsaida form;
      form.show();
      ASSERT_TRUE(form.Abrir(cd));
      const bool pendente = std::string(c.st) == "99" || std::string(c.st) == "02";
      EXPECT_EQ(acao(form, "actexcluir")->isEnabled(), !pendente) << "\"Excluir\" is off while it is pending or cancelled";
      if (!pendente) {
        person.clear();
        person.answer(orvane::core::ButtonYes);
        executar(form, "actexcluir");
        EXPECT_EQ(ultima(), "A nota " + std::to_string(cd) + " está na situação " + c.st + " (" + c.situacao + ") e " +
                                c.servico + " pode ter o documento.\rNão é possível excluí-la nem devolver o seu "
                                "número: use \"Consultar\" para buscar " +
                                (std::string(c.modelo) == "98" ? "no serviço da NFS-e" : "na SEFAZ") +
                                " a situação da nota.");
      }
    }
    EXPECT_EQ(getInt("select count(*) from saida where cdsaida = :c", {{"c", cd}}), 1);
    EXPECT_EQ(sequencia(), cd) << "the number stays used";
    std::string recusa;
    try {
      exec("delete from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    } catch (const orvane::platform::db::DbError& e) {
      recusa = orvane::persistence::MensagemErroBanco(e);
    }
    EXPECT_EQ(recusa, "A nota " + std::to_string(cd) + " está na situação " + c.st +
                          " e o serviço fiscal pode ter o documento.\rNão é possível excluí-la nem devolver o seu "
                          "número: use \"Consultar\" para buscar a situação da nota.");
    EXPECT_EQ(getInt("select count(*) from saida where cdsaida = :c", {{"c", cd}}), 1);
  }
  ++cd;
  notaGravada(cd, cd, "98", "62");
  exec("update serie set nusequencia = :n where cdempresa = 1 and cdserie = 1", {{"n", cd}});
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(cd));
  person.clear();
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida = :c", {{"c", cd}}), 0) << ultima();
  EXPECT_EQ(sequencia(), cd - 1);
}

// Header and item rules as the values are typed; a refused value leaves the
// row in edit with the handlers attached (the next value is checked again).
TEST_F(FormularioSaida, HeaderAndItemValuesAreCheckedAsTyped) {
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  // A payment means the revenue service withdrew is refused by its name.
  exec("update tpag set boativar='N' where cdtpag=2");
  sessao->tpag.Ler("", false);
  EXPECT_EQ(digitar(q, "cdtpag", "2"),
            "Tipo de pagamento " + getStr("select nmtpag from tpag where cdtpag=2") +
                " está desativado pela receita federal.");
  it.append();
  ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
  EXPECT_EQ(it.field("cdcfop").asInteger(), 5102) << "the type's CFOP for the state";
  EXPECT_NE(digitar(it, "cdcfop", "6102").find("5 ou 7"), std::string::npos);
  EXPECT_EQ(it.state(), State::Insert);
  EXPECT_EQ(it.field("cdcfop").asInteger(), 5102);
  EXPECT_NE(digitar(it, "cdcfop", "6102").find("5 ou 7"), std::string::npos) << "checked again";
  EXPECT_EQ(digitar(it, "cdcfop", "7101"), "");
  EXPECT_EQ(digitar(it, "cdcfop", "5102"), "");
  EXPECT_NE(digitar(it, "nusticms", "101").find("não pode ter ST ICMS 101"), std::string::npos)
      << "the customer is a final consumer";
  EXPECT_EQ(digitar(it, "nusticms", "00"), "");
  EXPECT_EQ(digitar(it, "cdcfop", "5202"), "");
  EXPECT_EQ(q.field("cdnfefinalidade").asInteger(), 4) << "a return CFOP makes the invoice a return";
  it.cancel();
  // PIS and COFINS rates go in pairs.
  item(form, 1, 10, 100);
  it.edit();
  it.field("alpis").setDouble(0.65);
  EXPECT_EQ(digitar(it, "alcofins", "7,6"), "");
  std::string recusa;
  try {
    it.post();
  } catch (const std::exception& e) {
    recusa = e.what();
  }
  EXPECT_EQ(recusa, "Alíquota do COFINS está como 7,6 mas a alíquota do PIS não está como 1,65.");
  EXPECT_EQ(it.state(), State::Edit) << "the row stays in edit";
  it.field("alpis").setDouble(1.65);
  it.post();
  // The discount over the 1,000.00 of products: 10 % is 100.00; the whole
  // base is accepted, one cent more is refused.
  EXPECT_EQ(digitar(q, "prdesconto", "10"), "");
  EXPECT_EQ(q.field("vldesconto").asCurrency().toDouble(), 100);
  EXPECT_EQ(digitar(q, "vldesconto", "1000"), "");
  EXPECT_EQ(digitar(q, "vldesconto", "1000,01"), "Valor desconto não pode ser maior do o valor total da nota.");
  EXPECT_EQ(digitar(q, "vldesconto", "0"), "");
  // A percentage keeps the same limits: above 100 or below 0 is refused and the discount stays.
  EXPECT_EQ(digitar(q, "prdesconto", "150"), "Valor desconto não pode ser maior do o valor total da nota.");
  EXPECT_EQ(digitar(q, "prdesconto", "-10"), "Valor de desconto não pode ser negativo.");
  EXPECT_EQ(q.field("vldesconto").asCurrency().toDouble(), 0);
  EXPECT_EQ(digitar(q, "prdesconto", "100"), "");
  EXPECT_EQ(q.field("vldesconto").asCurrency().toDouble(), 1000);
  EXPECT_EQ(digitar(q, "vldesconto", "0"), "");
  // Issue date +3 days: every due date +3 days.
  db::Query& d = form.regras().qryduplicata();
  const orvane::core::Date emissao = q.field("dtemissao").asDate();
  for (int dias : {30, 60}) {
    d.append();
    d.field("cdempresa").setInteger(1);
    d.field("cdduplicata").setInteger(8000 + dias);
    d.field("dtemissao").setDate(emissao);
    d.field("dtvencimento").setDate(orvane::core::Date(emissao.dateTime().addDays(dias)));
    d.field("vlduplicata").setDouble(500);
    d.post();
  }
  EXPECT_EQ(digitar(q, "dtemissao", orvane::core::displayDate(orvane::core::Date(emissao.dateTime().addDays(3)))), "");
  d.first();
  EXPECT_EQ(d.field("dtvencimento").asDate(), orvane::core::Date(emissao.dateTime().addDays(33)));
  d.next();
  EXPECT_EQ(d.field("dtvencimento").asDate(), orvane::core::Date(emissao.dateTime().addDays(63)));
  // The card authorisation reaches every receivable as typed.
  EXPECT_EQ(digitar(q, "caut", "0A12"), "");
  for (d.first(); !d.eof(); d.next()) EXPECT_EQ(d.field("caut").asString(), "0A12");
  // Moved back two days: every due and extension date two days earlier.
  EXPECT_EQ(digitar(q, "dtemissao", orvane::core::displayDate(orvane::core::Date(emissao.dateTime().addDays(1)))), "");
  d.first();
  EXPECT_EQ(d.field("dtvencimento").asDate(), orvane::core::Date(emissao.dateTime().addDays(31)));
  EXPECT_EQ(d.field("dtprorrogacao").asDate(), orvane::core::Date(emissao.dateTime().addDays(31)));
  EXPECT_EQ(d.field("dtemissao").asDate(), orvane::core::Date(emissao.dateTime().addDays(1)));
  // A collection type of payment means 99 gives its name as the description.
  exec("insert into tpcobranca (cdempresa, cdtpcobranca, cdtpag, nmtpcobranca) values (1, 77, 99, 'CARTEIRA DIGITAL')");
  EXPECT_EQ(digitar(q, "cdtpcobranca", "77"), "");
  EXPECT_EQ(q.field("cdtpag").asInteger(), 99);
  EXPECT_EQ(q.field("xpag").asString(), "CARTEIRA DIGITAL");
  for (d.first(); !d.eof(); d.next()) {
    EXPECT_EQ(d.field("cdtpcobranca").asInteger(), 77);
    EXPECT_EQ(d.field("cdtpag").asInteger(), 99);
    EXPECT_EQ(d.field("xpag").asString(), "CARTEIRA DIGITAL");
  }
  // Amounts that cannot be negative.
  for (const auto& [campo, mensagem] :
       {std::pair{"vldesconto", "Valor de desconto não pode ser negativo."},
        std::pair{"vloutdespesa", "Valor de outras despesas não pode ser negativo."},
        std::pair{"alicmsajuste", "Alíquota de ICMS de Ajuste não pode ser negativo."},
        std::pair{"vlbaseicmsajuste", "Valor Base de ICMS de Ajuste não pode ser negativo."}})
    EXPECT_EQ(digitar(q, campo, "-1"), mensagem) << campo;
  // A settled receivable keeps both dates.
  orvane::testkit::comMarcaDeSaldos(conn, "insert into baixa (cdempresa, cdbaixa, cdduplicata) values (1, 9030, 8030)");
  EXPECT_EQ(digitar(q, "dtemissao", orvane::core::displayDate(emissao)),
            "Não pode alterar a data de emissão quando há contas a receber com baixa.");
  EXPECT_EQ(digitar(q, "dtsaida", orvane::core::displayDate(emissao)),
            "Não pode alterar a data de saída quando há contas a receber com baixa.");
  orvane::testkit::comMarcaDeSaldos(conn, "delete from baixa where cdempresa = 1 and cdbaixa = 9030");
  // An NFC-e type on an NF-e.
  EXPECT_EQ(digitar(q, "cdtpsaida", "2"), "Não é permitido alterar para um tipo de nota fiscal de NFCE.");
  EXPECT_EQ(q.field("cdtpsaida").asInteger(), 1);

  EXPECT_EQ(digitar(q, "nuplaca", "ABC12345"), "Preenchimento inválido da Placa.");
  EXPECT_EQ(digitar(q, "nuplaca", "ABC1234"), "");
  EXPECT_EQ(digitar(q, "cdnfefinalidade", "2"), "");
  EXPECT_EQ(q.field("nustdocumento").asString(), "06");
  EXPECT_EQ(digitar(q, "cdnfefinalidade", "1"), "");
  EXPECT_EQ(q.field("nustdocumento").asString(), "98");
  // Terms kept for purchases only are refused on an invoice.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 77, 'SO COMPRAS', 'N')");
  EXPECT_EQ(digitar(q, "cdcondpagto", "77"), "Condição de Pagamento näo está liberada para Nota Fiscal.");
  EXPECT_TRUE(q.editing());
}

// The recipient, representative, terms and carrier typed on the header are
// refused by what their records lack or by statuses that keep them off an
// invoice; a carrier's status only warns.
TEST_F(FormularioSaida, TheHeaderPartiesAreRefusedByTheirRecordsAndStatuses) {
  script("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarsaida) values (1, 91, "
         "'BLOQUEADO', 'S', 'N');"
         "insert into stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo, bogerarsaida) values (1, 91, "
         "'BLOQUEADO', 'N', 'S');"
         "insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 91, 'BLOQUEADO', 0, 'S', "
         "'S', 'S', 'S', 'S', 'S', 'N');"
         "insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bogerarsaida) values (1, 91, "
         "'BLOQUEADA', 'N');"
         "insert into stcondpagto (cdstcondpagto, nmstcondpagto, bogerarsaida) values (91, 'BLOQUEADA', 'N');"
         "insert into cliente (cdempresa, cdcliente, nmcliente, cduf, cdmunicipio, dsnumero) values (1, 81, 'SEM TIPO', "
         "35, 3550308, '1');"
         "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, dsnumero, nucep) values (1, "
         "82, 'SEM CPF', 'F', 35, 3550308, '1', '01001000');"
         "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, dsnumero, nucnpj, nucep, "
         "cdindiedest) values (1, 83, 'CNPJ SO PONTOS', 'J', 35, 3550308, '1', '../-', '01001000', 1);"
         "insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, dsnumero, nucpf, "
         "cdstcliente) values (1, 84, 'BLOQUEADO', 'F', 35, 3550308, '1', '12345678909', 91);"
         "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cduf, cdmunicipio, dsnumero) values (1, 81, "
         "'SEM TIPO', 35, 3550308, '1');"
         "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, cduf, cdmunicipio, dsnumero) values "
         "(1, 82, 'SEM CPF', 'F', 35, 3550308, '1');"
         "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, nucpf, cduf, cdmunicipio, dsnumero, "
         "cdstfornecedor) values (1, 83, 'BLOQUEADO', 'F', '12345678909', 35, 3550308, '1', 91);"
         "insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) values (1, 81, "
         "'BLOQUEADO', 91);"
         "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, cdstcondpagto) values (1, 81, "
         "'BLOQUEADA', 'S', 91);"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, cdmunicipio, dsnumero, "
         "cdsttransportadora) values (1, 81, 'BLOQUEADA', 'TRANSPORTES BLOQUEADA', 3550308, '1', 91);");
  const std::string nfe = "\rAltere o cadastro do cliente para continuar.\r";
  struct Caso {
    const char* campo;
    const char* valor;
    std::string recusa;
  };
  const std::vector<Caso> nfeCasos = {
      {"cdcliente", "81", "Tipo de pessoa não preenchido no cadastro do cliente."},
      {"cdcliente", "82", "Cliente não possui CPF preenchido." + nfe + "CPF é um campo obrigatório para nota fiscal eletrônica."},
      {"cdcliente", "83",
       "Cliente não possui CNPJ preenchido." + nfe + "CNPJ é um campo obrigatório para nota fiscal eletrônica."},
      {"cdcliente", "84", "Cliente está no status BLOQUEADO\rque não permite ser inserido na Nota Fiscal."},
      {"cdfornecedor", "81", "Tipo de pessoa não preenchido no cadastro do fornecedor."},
      {"cdfornecedor", "82",
       "Fornecedor não possui CPF preenchido.\rAltere o cadastro do fornecedor para continuar.\rCPF é um campo "
       "obrigatório para nota fiscal eletrônica."},
      {"cdfornecedor", "83", "Fornecedor está no status BLOQUEADO\rque não permite ser inserido na Nota Fiscal."},
      {"cdrepresentante", "81", "Representante está no status BLOQUEADO\rque não permite ser inserido na Nota Fiscal."},
      {"cdcondpagto", "81", "Condição de Pagamento está no status BLOQUEADA\rque não permite ser inserido no Nota Fiscal."},
  };
  {
    Tfrmsaida form;
    form.show();
    novaNota(form);
    db::Query& q = form.regras().qry();
    for (const Caso& c : nfeCasos) {
      EXPECT_EQ(digitar(q, c.campo, c.valor), c.recusa) << c.campo << " " << c.valor;
      EXPECT_TRUE(q.editing());
    }
    person.clear();
    EXPECT_EQ(digitar(q, "cdtransportadora", "81"), "") << "a carrier's status warns only";
    EXPECT_EQ(ultima(), "Transportadora está no status BLOQUEADA\rque não permite ser inserido no Nota Fiscal.");
    EXPECT_EQ(q.field("rzsocialt").asString(), "TRANSPORTES BLOQUEADA");
  }
  // An NFC-e asks the customer's postal code and CPF and no state registration.
  {
    Tfrmsaida form;
    form.show();
    novaNota(form, 0, 2);
    db::Query& q = form.regras().qry();
    exec("update cliente set nucep=null where cdempresa=1 and cdcliente=82");
    EXPECT_EQ(digitar(q, "cdcliente", "82"), "Nº CEP não preenchido no cadastro do cliente.");
    exec("update cliente set nucep='01001000' where cdempresa=1 and cdcliente=82");
    EXPECT_EQ(digitar(q, "cdcliente", "82"), "Nº CPF não preenchido no cadastro do cliente.");
    EXPECT_EQ(digitar(q, "cdcliente", "83"), "Não é permitido nfce para quem possui inscrição estadual.");
  }
  // A type that warns of overdue titles tells the customer's overdue amount.
  exec("update tpsaida set boclienteatraso='S' where cdempresa=1 and cdtpsaida=3");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, dtemissao, dtvencimento, dtprorrogacao, "
       "vlduplicata, vlsaldo, cdstduplicata) values (1, 9810, '981/1', 1, current_date - 60, current_date - 30, "
       "current_date - 30, 1234.5, 1234.5, 1)");
  Tfrmsaida form;
  form.show();
  novaNota(form, 0, 3);
  person.clear();
  EXPECT_EQ(digitar(form.regras().qry(), "cdcliente", "1"), "");
  EXPECT_EQ(ultima(), "Cliente possui 1.234,50 em atraso!");
}

// The row's links as typed: the sales-order number (missing, settled, of
// another customer, then taken), the products of that order only, and the
// quotation and goods-receipt links.
// A product of a commission class takes the commission type that class has
// for the invoice's representative, with that type's rate; the class is no
// commission type of its own (type 3 here is another pair's, at 50 %).
TEST_F(FormularioSaida, AnItemsCommissionTypeIsTheOneOfTheProductsClassForTheRepresentative) {
  script("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
         "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 1, 'ATIVO', 0, 'S', 'S', "
         "'S', 'S', 'S', 'S', 'S');"
         "insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante, "
         "cdtpcomissaorepresentante, prcomissao) values (1, 7, 'REPRESENTANTE', 1, 4, 2);"
         "insert into tpcomissao (cdempresa, cdtpcomissao, nmtpcomissao, prcomissao, cdtpcomissaoproduto, "
         "cdtpcomissaorepresentante) values (1, 9, 'CLASSE 3 REP 4', 7.5, 3, 4);"
         "insert into tpcomissao (cdempresa, cdtpcomissao, nmtpcomissao, prcomissao, cdtpcomissaoproduto, "
         "cdtpcomissaorepresentante) values (1, 3, 'CLASSE 1 REP 1', 50, 1, 1);"
         "update produto set bocomissao='S', cdtpcomissaoproduto=3 where cdempresa=1 and cdproduto=1;");
  struct Caso {
    const char* representante;
    std::int64_t tipo;  // 0: none
    double taxa;
  };
  for (const Caso& c : {Caso{"7", 9, 7.5}, Caso{"", 0, 0}}) {
    SCOPED_TRACE(c.representante);
    Tfrmsaida form;
    form.show();
    novaNota(form);
    db::Query& q = form.regras().qry();
    if (*c.representante) {
      ASSERT_EQ(digitar(q, "cdrepresentante", c.representante), "");
    }
    db::Query& it = form.regras().qryitsaida();
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
    EXPECT_EQ(it.field("cdtpcomissao").isNull() ? 0 : it.field("cdtpcomissao").asInt64(), c.tipo);
    EXPECT_DOUBLE_EQ(it.field("prcomissao").asDouble(), c.taxa);
  }
}

// On a type that works with sales orders, the items brought from an order
// keep the invoice with the order's customer; a customer comes with its own
// retentions.
TEST_F(FormularioSaida, ANewCustomerKeepsTheItemsOrdersAndBringsItsRetentions) {
  exec("update tpsaida set bopedido='S' where cdempresa=1 and cdtpsaida=1");
  script("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido) values (1, 1, 'P1', 1, 1);"
         "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdstitpedido) values (1, 11, 1, 1, 1);"
         "insert into clienteretencao (cdempresa, cdcliente, boiss, bopis, bocofins, bocsll) values (1, 2, 'N', 'S', "
         "'S', 'S');");
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  EXPECT_NE(q.field("boretencaopis").asString(), "S") << "customer 1 withholds nothing";
  item(form, 1);
  it.edit();
  ASSERT_EQ(digitar(it, "nupedido", "P1"), "");
  it.post();
  EXPECT_EQ(digitar(q, "cdcliente", "2"), "O pedido P1 não pertence ao cliente 2.");
  it.edit();
  ASSERT_EQ(digitar(it, "nupedido", ""), "");
  it.post();
  EXPECT_EQ(digitar(q, "cdcliente", "2"), "");
  EXPECT_EQ(q.field("boretencaoiss").asString(), "N");
  for (const char* c : {"boretencaopis", "boretencaocofins", "boretencaocontribsocial"})
    EXPECT_EQ(q.field(c).asString(), "S") << c;
  // An NF-e customer without the municipality of its address stops after the check says so.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, dsnumero, nucpf, cdindiedest) values "
       "(1, 3, 'SEM MUNICIPIO', 'F', 35, '1', '12345678909', 9)");
  person.clear();
  EXPECT_THROW(q.field("cdcliente").setAsString("3"), orvane::core::Abort);
  EXPECT_EQ(ultima(), "cliente não está preenchido o Município.");
  EXPECT_NE(q.field("nmcliente").asString(), "SEM MUNICIPIO");
}

// A supplier brings its observation, cost centre and account where the type
// takes them from the supplier; the cost centre reaches the items.
TEST_F(FormularioSaida, ASupplierBringsItsObservationAndCostCentre) {
  contas();
  script("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
         "boicms, bopis, bocofins, bocntcusto, bocntcustofornecedor, boobservacaofornecedor) values (1, 61, 'DEVOLUCAO', "
         "1, 'S', 'F', 5102, 6102, 'S', 'S', 'S', 'S', 'S', 'S');"
         "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, "
         "dsnumero, cdindiedest, dsobservacao, cdcntcusto, nucntcusto) values (1, 7, 'FORNECEDOR', 'FORNECEDOR LTDA', "
         "'J', '11222333000181', 35, 3550308, '5', 1, 'ENTREGA NO CD', 11, '1.01');");
  sessao->empresa.bocntcusto = "S";
  Tfrmsaida form;
  form.show();
  novaNota(form, 0, 61);
  db::Query& q = form.regras().qry();
  ASSERT_EQ(digitar(q, "cdfornecedor", "7"), "") << ultima();
  item(form, 1);
  ASSERT_EQ(digitar(q, "nucntcusto", ""), "");
  ASSERT_EQ(digitar(q, "cdfornecedor", "7"), "") << "typed again over an item";
  EXPECT_NE(q.field("dsobservacao").asString().find("ENTREGA NO CD"), std::string::npos);
  EXPECT_EQ(q.field("nucntcusto").asString(), "1.01");
  db::Query& it = form.regras().qryitsaida();
  it.first();
  EXPECT_EQ(it.field("cdcntcusto").asInteger(), 11);
}

TEST_F(FormularioSaida, TheRowsOrderLinkIsCheckedAndLimitsItsProducts) {
  script("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido) values (1, 1, 'P1', 1, 1);"
         "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido) values (1, 2, 'P2', 1, 2);"
         "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido) values (1, 3, 'P3', 2, 1);"
         "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cdstitpedido) values (1, 11, 1, 1, 1);");
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& it = form.regras().qryitsaida();
  it.append();
  const struct {
    const char* nupedido;
    std::string recusa;
  } casos[] = {
      {"P9", "Código P9 inexistente na tabela PEDIDO"},
      {"P2", "Pedido P2 não pode ser utilizado na Nota Fiscal.\rPedido se encontra no status LIQUIDADO.\rDigite "
             "outro número de pedido."},
      {"P3", "Pedido P3 não pertence ao cliente da nota fiscal.\rDigite outro número de pedido."},
      {"P1", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(digitar(it, "nupedido", c.nupedido), c.recusa) << c.nupedido;
  EXPECT_EQ(it.field("cdpedido").asInteger(), 1);
  EXPECT_EQ(digitar(it, "cddigitado", "2"), "Codigo 2 inexistente no pedido 1!");
  // Without an order item the row takes the order's item of that product.
  EXPECT_EQ(digitar(it, "cddigitado", "1"), "");
  EXPECT_EQ(it.field("cditpedido").asInteger(), 11);
  EXPECT_EQ(digitar(it, "nupedido", ""), "");
  EXPECT_TRUE(it.field("cdpedido").isNull());
  EXPECT_TRUE(it.field("cditpedido").isNull());

  EXPECT_EQ(digitar(it, "cdorcamento", "77"), "Código 77 inexistente na tabela ORCAMENTO");
  it.field("cdentrada").setInteger(5);
  it.field("cditentrada").setInteger(50);
  EXPECT_EQ(digitar(it, "nuentrada", ""), "");
  EXPECT_TRUE(it.field("cdentrada").isNull());
  EXPECT_TRUE(it.field("cditentrada").isNull());
  it.cancel();

  // A product the order has not: the row is refused on posting; one it has
  // takes the order's item.
  for (const int produto : {2, 1}) {
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", std::to_string(produto)), "");
    ASSERT_EQ(digitar(it, "nupedido", "P1"), "");
    it.field("qtitem").setDouble(1);
    it.field("vlunitario").setDouble(100);
    it.field("nusticms").setString("00");
    it.field("alicms").setDouble(18);
    it.field("nustipi").setString("99");
    it.field("nustpis").setString("01");
    it.field("alpis").setDouble(1.65);
    it.field("nustcofins").setString("01");
    it.field("alcofins").setDouble(7.6);
    std::string recusa;
    try {
      it.post();
    } catch (const std::exception& e) {
      recusa = e.what();
    }
    if (produto == 2) {
      EXPECT_EQ(recusa, "Produto 2 - PRODUTO 2\rnão existe no pedido P1.");
      it.cancel();
    } else {
      EXPECT_EQ(recusa, "");
      EXPECT_EQ(it.field("cditpedido").asInteger(), 11);
    }
  }
}

// The destination state's ICMS rate (DIFAL) as typed: it needs a CFOP, one
// that has DIFAL, and is never below the origin's rate.
TEST_F(FormularioSaida, TheDestinationRateNeedsADifalCfopAndNoLowerThanTheOrigin) {
  Tfrmsaida form;
  form.show();
  novaNota(form, 2);
  db::Query& it = form.regras().qryitsaida();
  it.append();
  ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
  it.field("cdcfop").setNull();
  EXPECT_EQ(digitar(it, "picmsufdest", "18"),
            "Cfop é um campo obrigatório antes de informar a Alíquota do ICMS de Destino.");
  ASSERT_EQ(digitar(it, "cdcfop", "6102"), "");
  EXPECT_EQ(digitar(it, "picmsufdest", "18"), "Não está definido DIFAL para o CFOP 6102.");
  ASSERT_EQ(digitar(it, "cdcfop", "6108"), "");
  ASSERT_EQ(digitar(it, "alicms", "12"), "");
  EXPECT_EQ(digitar(it, "picmsufdest", "7"),
            "Alíquota do ICMS de Destino (7) não pode ser menor do a Alíquota de Origem (12).");
  EXPECT_EQ(digitar(it, "picmsufdest", "18"), "");
  EXPECT_EQ(digitar(it, "alicms", "20"),
            "Alíquota do ICMS de Destino (18) não pode ser menor do a Alíquota de Origem (20).");
  it.cancel();
}

// A typed CFOP takes the rule line of that CFOP; the line of the header's CFOP
// comes first only for a type that sets its two normal CFOPs and nothing else.
TEST_F(FormularioSaida, ATypedCfopTakesItsRuleLineUnlessTheTypeHasOnlyItsNormalCfops) {
  script(
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
      "cdcfopdufsubtrib, cdcfopfufsubtrib, boicms, bopis, bocofins, boduplicata, boarredondar) values (1, 5, "
      "'VENDA ST', 1, 'S', 'C', 5102, 6102, 5405, 6404, 'S', 'S', 'S', 'N', 'N');"
      "insert into regrast (cdempresa, cdregrast, nmregrast) values (1, 90, 'REGRA');"
      "insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, cdtpregimeitregrast, nusticms, alicms) "
      "values (1, 9001, 90, 5102, 0, '20', 7);"
      "insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, cdtpregimeitregrast, nusticms, alicms) "
      "values (1, 9002, 90, 5101, 0, '00', 12);");
  ::orvane::testkit::comMarcaDeEstoque(::orvane::persistence::session().confire(),
      "insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem, cdgrupo, "
      "cdunidade, bosaida, nuclfiscal, nusticms, boicms, alicms, qtestoque, vlvenda, cdregrast) values (1, 4, "
      "'PRODUTO 4', 'S', 1, '00', '0', 1, 1, 'S', '84713012', '00', 'S', 18, 100, 100, 90)",
      {});
  struct Caso {
    int tipo;
    std::int32_t cfop;
    const char* icms;
    double alicms;
  } casos[] = {{5, 5101, "00", 12}, {1, 5102, "20", 7}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    Tfrmsaida form;
    form.show();
    novaNota(form, 1, c.tipo);
    db::Query& q = form.regras().qry();
    ASSERT_EQ(q.field("cdcfop").asInteger(), 5102) << "the header's CFOP";
    db::Query& it = form.regras().qryitsaida();
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", "4"), "");
    ASSERT_EQ(digitar(it, "cdcfop", "5101"), "");
    EXPECT_EQ(it.field("cdcfop").asInteger(), c.cfop);
    EXPECT_EQ(it.field("nusticms").asString(), c.icms);
    EXPECT_DOUBLE_EQ(it.field("alicms").asDouble(), c.alicms);
    it.cancel();
  }
}

// A PIS, COFINS or ICMS rate typed on an item is one of the rates the system
// accepts (the lists of the fiscal code tables), 0 always passing; an import's
// 2.1/9.65 is one of them.
TEST_F(FormularioSaida, TypedRatesAreTheAcceptedOnes) {
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& it = form.regras().qryitsaida();
  it.append();
  ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
  const struct {
    const char* campo;
    const char* valor;
    const char* recusa;
  } casos[] = {{"alpis", "2,5", "Alíquota PIS inválida."},
               {"alpis", "0", ""},
               {"alpis", "2,1", ""},
               {"alcofins", "7", "Alíquota COFINS inválida."},
               {"alcofins", "3", ""},
               {"alcofins", "9,65", ""},
               {"alicms", "19", "Alíquota de ICMS não está no ICMS 2019."},
               {"alicms", "17", ""}};
  for (const auto& c : casos) EXPECT_EQ(digitar(it, c.campo, c.valor), c.recusa) << c.campo << " " << c.valor;
  // The rates are the session's lists, read at login: one added meanwhile is
  // accepted after the next login.
  exec("insert into sysalpis (cdsysalpis, alpis) values (99, 2.5)");
  EXPECT_EQ(digitar(it, "alpis", "2,5"), "Alíquota PIS inválida.");
  it.cancel();
}

// The item's CFOP follows the recipient's state and the product's substitution
// situation; the PIS situation follows the invoice's direction; the asset
// ICMS credit is never recovered on an exit CFOP.
TEST_F(FormularioSaida, AnItemsCfopSituationAndCreditFollowTheRecipientAndTheDirection) {
  const std::string mesmaUf = "Número de CFOP inválido!\rCliente é da mesma unidade federativa da Empresa.\r"
                              "Digite um número que comece com 5 ou 7 para continuar.";
  const struct {
    int cliente;
    const char* campo;
    const char* valor;
    std::string recusa;
  } casos[] = {
      {1, "cdcfop", "6102", mesmaUf},
      {1, "cdcfop", "7101", ""},
      {1, "cdcfop", "5405",
       "Produto não está configurado como Substituição Tributária\rmas está sendo lançado no CFOP (5405)\rque é "
       "Substituição Tributária."},
      {2, "cdcfop", "5102",
       "Número de CFOP inválido!\rCliente é de uma unidade federativa (RJ) diferente da Empresa (SP).\rDigite um "
       "número que comece com 6 ou 7 para continuar."},
      {2, "cdcfop", "6102", ""},
      {1, "nustpis", "50", "Situação Tributária do PIS 50 não pode ser usada porque é de operação de saída."},
      {1, "nustpis", "99", ""},
      {1, "borecuperaajusteicms", "S", "Não é possível Recuperar ICMS CIAPI em nota fiscal de operação de saída."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
    Tfrmsaida form;
    form.show();
    novaNota(form, c.cliente);
    db::Query& it = form.regras().qryitsaida();
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
    EXPECT_EQ(digitar(it, c.campo, c.valor), c.recusa);
    it.cancel();
    executar(form, "actcancelar");
  }
}

// PIS and COFINS values that the situation, an empty rate or the type do not
// allow are cleared on posting the row, the person told why.
TEST_F(FormularioSaida, PisAndCofinsValuesTheRowCannotHaveAreClearedOnPosting) {
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
       "boicms, bopis, bocofins, boduplicata, boarredondar) values (1, 5, 'SEM COFINS', 1, 'S', 'C', 5102, 6102, 'S', "
       "'S', 'N', 'N', 'N')");
  // PIS and COFINS keep one situation; these take no rate.
  const struct {
    int tipo;
    const char *st, *campo;
    std::string aviso;
  } casos[] = {
      {1, "08", "vlbasepis", "Informações do PIS serão zeradas por causa da Situação Tributária do PIS 08."},
      {1, "06", "vlpis", "Informações do PIS serão zeradas por causa da alíquota zerada."},
      {1, "04", "vlbasecofins", "Informações do cofins serão zeradas por causa da alíquota zerada."},
      {5, "07", "vlcofins", "Informações do cofins serão zeradas porque cofins está desativado no tipo de nota fiscal."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.aviso);
    Tfrmsaida form;
    form.show();
    novaNota(form, 1, c.tipo);
    db::Query& it = form.regras().qryitsaida();
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
    it.field("qtitem").setDouble(1);
    it.field("vlunitario").setDouble(100);
    it.field("nusticms").setString("00");
    it.field("alicms").setDouble(18);
    it.field("nustipi").setString("99");
    it.field("nustpis").setString(c.st);
    it.field("nustcofins").setString(c.st);
    it.field(c.campo).setDouble(5);
    person.clear();
    try {
      it.post();
    } catch (const orvane::core::Abort&) {
      ADD_FAILURE() << "post stopped: " << ultima();
    }
    EXPECT_TRUE(perguntou(c.aviso)) << ultima();
    EXPECT_EQ(it.field(c.campo).asDouble(), 0);
    executar(form, "actcancelar");
  }
}

// Posting a row: the fiscal-book ICMS adjustment needs its base and, without
// a rate, its value, and is the rate on the base; a row without an adjustment
// code keeps nothing of it. INSS values without a rate are cleared with the
// person told.
TEST_F(FormularioSaida, PostingARowComputesItsIcmsAdjustmentAndClearsWhatItCannotHave) {
  exec("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, nuspedc197ajuste, nmspedc197ajuste) values (1, 7, "
       "'SP10090718', 'AJUSTE')");
  exec("update tpsaida set boinss = 'S' where cdempresa = 1 and cdtpsaida = 1");
  const struct {
    int codigo;
    double aliquota, base, valor;
    std::string recusa;
    double esperado;
  } casos[] = {
      {7, 12, 0, 0, "Base do ICMS de Ajuste é um campo obrigatório.", 0},
      {7, 0, 100, 0, "Valor do ICMS de Ajuste é um campo obrigatório.", 0},
      {7, 12, 100.05, 0, "", 12.01},
      {7, 0, 100, 3.5, "", 3.5},
      {0, 12, 100, 12, "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.recusa + " " + std::to_string(c.base));
    Tfrmsaida form;
    form.show();
    novaNota(form);
    form.regras().qry().field("boicmsajusteitem").setString("S");
    db::Query& it = form.regras().qryitsaida();
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
    it.field("qtitem").setDouble(1);
    it.field("vlunitario").setDouble(100);
    it.field("nusticms").setString("00");
    it.field("alicms").setDouble(18);
    it.field("nustipi").setString("99");
    it.field("nustpis").setString("01");
    it.field("alpis").setDouble(1.65);
    it.field("nustcofins").setString("01");
    it.field("alcofins").setDouble(7.6);
    if (c.codigo != 0) it.field("cdspedc197ajuste").setInteger(c.codigo);
    it.field("alicmsajuste").setDouble(c.aliquota);
    it.field("vlbaseicmsajuste").setDouble(c.base);
    it.field("vlicmsajuste").setDouble(c.valor);
    it.field("vlinss").setDouble(4);
    person.clear();
    std::string recusa;
    try {
      it.post();
    } catch (const std::exception& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, c.recusa);
    if (c.recusa.empty()) {
      EXPECT_DOUBLE_EQ(it.field("vlicmsajuste").asDouble(), c.esperado);
      EXPECT_TRUE(perguntou("Informações do inss serão zeradas porque alíquota do inss está zerada.")) << ultima();
      EXPECT_EQ(it.field("vlinss").asDouble(), 0);
    }
    if (it.editing()) it.cancel();
    person.answer(orvane::core::ButtonYes);
    executar(form, "actcancelar");
  }
}

// Posting a row refuses the ICMS it lacks: situation 20 without its reduction,
// an ST rate without the base modality.
TEST_F(FormularioSaida, PostingARowRefusesTheIcmsReductionAndStModalityItLacks) {
  exec("update tpsaida set boicmssubst = 'S' where cdempresa = 1 and cdtpsaida = 1");
  const struct {
    const char* nusticms;
    double alicmssubtrib;
    std::string recusa;
  } casos[] = {
      {"20", 0, "% de Redução da Base de Cálculo de icms é um campo obrigatório quando a Situação Tributária do ICMS "
                "é 20."},
      {"00", 5, "Modalidde da base de cálculo do ICMS ST é um campo obrigatório quando preenchido a % do ICMS ST."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nusticms);
    Tfrmsaida form;
    form.show();
    novaNota(form);
    db::Query& it = form.regras().qryitsaida();
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
    it.field("qtitem").setDouble(1);
    it.field("vlunitario").setDouble(100);
    it.field("nusticms").setString(c.nusticms);
    it.field("alicms").setDouble(18);
    it.field("alicmsred").setDouble(0);
    it.field("alicmssubtrib").setDouble(c.alicmssubtrib);
    it.field("cdmodbcsticms").setNull();
    it.field("nustipi").setString("99");
    it.field("nustpis").setString("01");
    it.field("alpis").setDouble(1.65);
    it.field("nustcofins").setString("01");
    it.field("alcofins").setDouble(7.6);
    std::string recusa;
    try {
      it.post();
    } catch (const std::exception& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, c.recusa);
    if (it.editing()) it.cancel();
    person.answer(orvane::core::ButtonYes);
    executar(form, "actcancelar");
  }
}

// A purchase for industrialisation (CFOP 1201) recovers the ICMS and IPI it
// carries; a sale recovers nothing.
TEST_F(FormularioSaida, ARowOfCfop1201RecoversItsIcmsAndIpi) {
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf, "
       "boicms, boipi, bopis, bocofins, boduplicata, boarredondar) values (1, 6, 'DEVOLUCAO', 1, 'E', 'C', 1201, 2201, "
       "'S', 'S', 'S', 'S', 'N', 'N')");
  for (const int tipo : {6, 1}) {
    SCOPED_TRACE(tipo);
    Tfrmsaida form;
    form.show();
    novaNota(form, 1, tipo);
    db::Query& it = form.regras().qryitsaida();
    it.append();
    ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
    ASSERT_EQ(digitar(it, "cdcfop", tipo == 6 ? "1201" : "5102"), "");
    it.field("qtitem").setDouble(1);
    it.field("vlunitario").setDouble(100);
    it.field("nusticms").setString("00");
    it.field("alicms").setDouble(18);
    it.field("nustipi").setString("99");
    it.field("alipi").setDouble(10);
    it.field("nustpis").setString(tipo == 6 ? "50" : "01");
    it.field("alpis").setDouble(1.65);
    it.field("nustcofins").setString(tipo == 6 ? "50" : "01");
    it.field("alcofins").setDouble(7.6);
    it.field("borecuperaicms").setString("N");
    it.field("borecuperaipi").setString("N");
    person.clear();
    try {
      it.post();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    ASSERT_GT(it.field("vlicms").asDouble(), 0) << ultima();
    if (tipo == 6) {
      ASSERT_GT(it.field("vlipi").asDouble(), 0) << ultima();
    }
    const std::string recupera = tipo == 6 ? "S" : "N";
    EXPECT_EQ(it.field("borecuperaicms").asString(), recupera);
    EXPECT_EQ(it.field("borecuperaipi").asString(), recupera);
    if (it.editing()) it.cancel();
    person.answer(orvane::core::ButtonYes);
    executar(form, "actcancelar");
  }
}

// "Importar Ordem Serviço": offered only to a company with service orders; the
// service order chosen in the service-order search gives one typed row per item.
TEST_F(FormularioSaida, AServiceOrderIsImportedAsTypedRowsByACompanyWithServiceOrders) {
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv, dsobservacao) values (1, 40, 40, 'REVISAO')");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario) values "
       "(1, 1, 40, 1, '1', 2.123456, 30)");
  exec("insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario) values "
       "(1, 2, 40, 2, '2', 1, 45.5)");
  orvane::uitest::ConduzirDialogo busca;
  orvane::ui::view::setExecucaoDialogo(&busca);
  struct Volta {
    ~Volta() {
      orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
      orvane::ui::view::setExecucaoDialogo(nullptr);
    }
  } volta;
  int mostrados = 0;
  busca.passo = [&mostrados](QDialog& d) {
    ++mostrados;
    auto* f = dynamic_cast<orvane::ui::view::TfrmLocalizarOrdserv*>(&d);
    ASSERT_NE(f, nullptr) << "the service-order search";
    f->findChild<QLineEdit*>("edtdsobservacao")->setText("revisao");
    f->btnFindClick();
    ASSERT_EQ(f->modelo().query().recordCount(), 1);
    f->accept();
  };
  for (const char* boordserv : {"N", "S"}) {
    sessao->empresa.boordserv = boordserv;
    Tfrmsaida form;
    form.show();
    novaNota(form);
    QAction* importar = acao(form, "actordservimportar");
    ASSERT_NE(importar, nullptr);
    EXPECT_EQ(importar->isVisible(), std::string(boordserv) == "S") << boordserv;
    if (!importar->isVisible()) continue;
    importar->trigger();
    EXPECT_EQ(mostrados, 1);
    db::Query& it = form.regras().qryitsaida();
    std::vector<std::string> linhas;
    for (it.first(); !it.eof(); it.next())
      linhas.push_back(it.field("cddigitado").asString() + " " + it.field("nmproduto").asString() + " " +
                       orvane::core::formatDouble(it.field("qtitem").asDouble()) + " x " +
                       orvane::core::formatDouble(it.field("vlunitario").asDouble()));
    EXPECT_EQ(linhas, (std::vector<std::string>{"1 PRODUTO 1 2.1235 x 30", "2 PRODUTO 2 1 x 45.5"})) << ultima();
    executar(form, "actcancelar");
  }
}

// The captions of the referenced-documents and fuel-origin grids.
TEST_F(FormularioSaida, TheReferencedAndFuelOriginGridsNameTheirColumns) {
  Tfrmsaida form;
  form.show();
  auto titulos = [&](const char* nome) {
    std::vector<std::string> t;
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(nome);
    if (!g) return t;
    for (int i = 0; i < g->model().columnCount(); ++i)
      t.push_back(g->model().headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return t;
  };
  EXPECT_EQ(titulos("grdorigcomb"), (std::vector<std::string>{"UF Origem do Combustível", "% Origem do Combustível"}));
  EXPECT_EQ(titulos("tbvreferenciada"), (std::vector<std::string>{"Documento", "Chave NFE", "Digitar a Chave"}));
}

// The checks of a save: an invoice without items; the customer's credit
// limit of 1,000.00 with 900.00 used refuses 100.01 and takes 100.00.
TEST_F(FormularioSaida, ASaveChecksTheItemsAndTheCreditLimit) {
  exec("update cliente set vllimite=1000 where cdempresa=1 and cdcliente=1");
  // 900.00 open on an earlier invoice of the customer.
  exec("insert into duplicata (cdempresa, cdduplicata, cdcliente, cdsaida, nuduplicata, vlduplicata, vlsaldo, "
       "cdstduplicata) values (1, 7001, 1, 7000, '7001', 900, 900, 1)");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "É obrigatório a inserção de ítens na nota fiscal.");
  EXPECT_TRUE(q.editing());
  item(form, 1, 1, 100.01);
  ASSERT_EQ(q.field("vlliquido").asCurrency().toDouble(), 100.01);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(),
            "Valor excede o límite de crédito do cliente disponível.\rLímite de crédito do cliente R$ 1.000,00.\r"
            "Límite usado R$ 900,00 + valor da nota 100,01 = 1.000,01.");
  EXPECT_TRUE(q.editing());
  EXPECT_EQ(getInt("select count(*) from saida"), 0);
  db::Query& it = form.regras().qryitsaida();
  it.edit();
  it.field("vlunitario").setDouble(100);
  it.post();
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida"), 1);
}

// What the type and the header ask of a save, one rule at a time: each is
// refused with its text and writes nothing until it is met.
TEST_F(FormularioSaida, TheTypesRequiredFieldsAndTheCarriersWeightsStopTheSave) {
  exec("update tpsaida set bodshistoricoobrigatorio='S', borepresentanteobrigatorio='S' where cdtpsaida=1");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, cdmunicipio, dsnumero) values (1, 1, "
       "'TRANSP', 3550308, '1')");
  exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
       "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) values (1, 1, 'ATIVO', 0, 'S', 'S', "
       "'S', 'S', 'S', 'S', 'S')");
  exec("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) values (1, 1, "
       "'REPR', 1)");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  item(form, 1);
  q.field("cdtransportadora").setInteger(1);
  struct Caso {
    const char* texto;
    std::function<void()> corrigir;
  };
  db::Query& it = form.regras().qryitsaida();
  const Caso casos[] = {
      {"Histórico é um campo obrigatório!", [&] { q.field("dshistorico").setString("VENDA"); }},
      {"Quando a nota possui transportadora é obrigatório o preenchimento de peso nos ítens.\r"
       "Altere a nota para poder salvar.",
       [&] {
         it.edit();
         it.field("psbruto").setDouble(2);
         it.post();
       }},
      {"representante é um campo obrigatório.", [&] { q.field("cdrepresentante").setInteger(1); }},
  };
  for (const Caso& c : casos) {
    person.clear();
    executar(form, "actsalvar");
    EXPECT_EQ(ultima(), c.texto);
    EXPECT_TRUE(q.editing());
    EXPECT_EQ(getInt("select count(*) from saida"), 0);
    c.corrigir();
  }
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getStr("select dshistorico from saida"), "VENDA");
}

// With the box "sem DIFAL" ticked the save clears every item's DIFAL values
// and the header's totals of them.
TEST_F(FormularioSaida, TheNoDifalBoxClearsTheItemsDifalOnSave) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  item(form, 1);
  db::Query& it = form.regras().qryitsaida();
  it.edit();
  it.field("vicmsufdest").setDouble(5);
  it.field("vfcpufdest").setDouble(1);
  it.field("vicmsufremet").setDouble(2);
  it.post();
  q.field("bondifal").setString("S");
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getStr("select cast(coalesce(vicmsufdest,0)+coalesce(vfcpufdest,0)+coalesce(vicmsufremet,0) as "
                   "varchar(20)) from itsaida"),
            "0.0000");
  EXPECT_EQ(getStr("select cast(coalesce(vicmsufdest,0)+coalesce(vfcpufdest,0)+coalesce(vicmsufremet,0) as "
                   "varchar(20)) from saida"),
            "0.0000");
}

// The save computes the interstate difference only for a sale to a final
// consumer of another state under a DIFAL CFOP: a contributor's invoice with
// a DIFAL item is neither charged nor refused for a missing destination rate.
TEST_F(FormularioSaida, OnlyASaleToAFinalConsumerOfAnotherStateTakesTheDifal) {
  struct Caso {
    const char* nome;
    const char* consumidor;
    const char* cfopNota;
    const char* aliquotaDestino;
    std::string recusa;
    const char* difal;
  };
  const std::vector<Caso> casos = {
      {"contributor", "N", nullptr, nullptr, "", "0.0000"},
      {"final consumer without the destination rate", "S", "6108", nullptr,
       "Não foi preenchido % de ICMS do Destino no(s) produto(s)\r1 - PRODUTO 1", nullptr},
      {"final consumer", "S", "6108", "18", "", "6.0000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec("delete from itsaida");
    exec("delete from saida");
    Tfrmsaida form;
    form.show();
    db::Query& q = form.regras().qry();
    novaNota(form, 2);
    q.field("boconsumidorfinal").setString(c.consumidor);
    if (c.cfopNota) {
      ASSERT_EQ(digitar(q, "cdcfop", c.cfopNota), "");
    }
    item(form, 1);
    db::Query& it = form.regras().qryitsaida();
    it.edit();
    ASSERT_EQ(digitar(it, "cdcfop", "6108"), "");
    ASSERT_EQ(digitar(it, "alicms", "12"), "");
    if (c.aliquotaDestino) {
      ASSERT_EQ(digitar(it, "picmsufdest", c.aliquotaDestino), "");
    }
    it.post();
    person.clear();
    executar(form, "actsalvar");
    if (!c.recusa.empty()) {
      EXPECT_EQ(ultima(), c.recusa);
      EXPECT_TRUE(q.editing());
      continue;
    }
    ASSERT_FALSE(q.editing()) << ultima();
    EXPECT_EQ(getStr("select cast(coalesce(vicmsufdest, 0) as varchar(20)) from itsaida"), c.difal);
  }
}

// An NF-e to customers needs the customer while it is to be sent ("98"), not
// once it has no status.
TEST_F(FormularioSaida, AnNfeToBeSentNeedsItsCustomer) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  item(form, 1);
  ASSERT_EQ(q.field("nustdocumento").asString(), "98");
  q.field("cdcliente").setNull();
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Cliente é um campo obrigatório.");
  EXPECT_TRUE(q.editing());
  q.field("nustdocumento").setNull();
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida where cdcliente is null"), 1);
}

// The observation within the model's limit: 10 characters pass, 11 do not.
TEST_F(FormularioSaida, TheObservationKeepsToTheModelsLimit) {
  exec("update docfiscalicms set nulimiteobservacao = 10 where nudocfiscalicms = '55'");
  orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
  sessao->empresa.bosaidaobservacao = "S";
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  item(form, 1);
  q.field("dsobservacao").setString("12345678901");
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Quantidade máxima de caracteres da observação excedido.\rPermitido somente 10 caracteres.");
  EXPECT_TRUE(q.editing());
  q.field("dsobservacao").setString("1234567890");
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(q.editing()) << ultima();

  // As typed: told once each time the text goes past the limit.
  executar(form, "acteditar");
  ASSERT_TRUE(q.editing()) << ultima();
  auto* memo = form.findChild<QPlainTextEdit*>("memdsobservacao");
  ASSERT_NE(memo, nullptr);
  person.clear();
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, "AB");
  EXPECT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(ultima(), "Quantidade máxima de caracteres da observação excedido.\rPermitido somente 10 caracteres.");
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClicks(memo, "C");
  EXPECT_EQ(person.messages().size(), 2u) << "past the limit again";
}

// The numbering with sequence 100 and numbers 103 to 105 issued yesterday:
// reusing a free number takes two yeses (101, then 102); a no moves the
// sequence past the highest (106). Issued a year ago, nobody is asked.
TEST_F(FormularioSaida, FreeNumbersOfTheSeriesAreReusedOnlyWhenThePersonSaysSo) {
  for (int n : {103, 104, 105})
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, dtemissao, tpentsai) values (1, :c, :n, "
         "1, 1, dateadd(-1 day to current_date), 'S')",
         {{"c", 9000 + n}, {"n", n}});
  Tfrmsaida form;
  form.show();
  const std::string pergunta = "A última nota emitida (105) é maior do que a sequência (100) da série.\rReaproveitar "
                               "número da série?";
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonYes);
  EXPECT_EQ(salvarNova(form), 101) << ultima();
  EXPECT_TRUE(perguntou(pergunta));
  EXPECT_NE(person.messages().at(1).text.find("Tem ==>>1<<== DIA(S) de diferença."), std::string::npos)
      << person.messages().at(1).text;
  // From now on "Novo" tells of the invoices not sent yet; the person does
  // not look at them.
  person.clear();
  person.answer(orvane::core::ButtonNo);
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonYes);
  EXPECT_EQ(salvarNova(form), 102) << ultima();
  EXPECT_EQ(person.messages().front().text, "Existe(m) 1 nota(s) não enviada.\rDeseja visualizar?");
  // Looked at, they show in the document-selection list, only to be seen.
  {
    orvane::uitest::ConduzirDialogo lista;
    orvane::ui::view::setExecucaoDialogo(&lista);
    orvane::ui::view::PesquisasQt buscas;
    orvane::ui::setPesquisas(&buscas);
    std::string titulo;
    int linhas = -1;
    bool cancelar = true;
    lista.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<orvane::ui::view::TfrmSelecionarEntrada&>(d);
      titulo = d.windowTitle().toStdString();
      linhas = f.query().recordCount();
      cancelar = f.btnCancelar()->isVisibleTo(&d);
      f.btnOk()->click();
    };
    person.clear();
    person.answer(orvane::core::ButtonYes);
    executar(form, "actnovo");
    orvane::ui::setPesquisas(nullptr);
    orvane::ui::view::setExecucaoDialogo(nullptr);
    EXPECT_EQ(titulo, "Existe(m) 2 nota(s) não enviada.") << ultima();
    EXPECT_EQ(linhas, 2);
    EXPECT_FALSE(cancelar);
    executar(form, "actcancelar");
  }
  person.clear();
  EXPECT_EQ(salvarNova(form), 106) << ultima();
  EXPECT_TRUE(perguntou("A última nota emitida (105) é maior do que a sequência (102) da série.\rReaproveitar "
                        "número da série?"));
  EXPECT_EQ(sequencia(), 106);

  exec("update saida set dtemissao = dateadd(-365 day to current_date)");
  exec("update serie set nusequencia = 110 where cdempresa=1 and cdserie=1");
  exec("update saida set nusaida = 120 where nusaida = 106");
  person.clear();
  EXPECT_EQ(salvarNova(form), 111) << ultima();
  for (const auto& m : person.messages())
    EXPECT_EQ(m.text.find("Reaproveitar"), std::string::npos) << "a year old: nobody is asked";

  // An authorised NFS-e takes the city's number (5001) and keeps its RPS
  // (121): the series' highest is the RPS, so nobody is asked and the next
  // invoice takes 122.
  exec("update saida set dtemissao = current_date, nusaida = 5001, nurps = 121 where nusaida = 120");
  exec("update serie set nusequencia = 121 where cdempresa=1 and cdserie=1");
  person.clear();
  EXPECT_EQ(salvarNova(form), 122) << ultima();
  for (const auto& m : person.messages())
    EXPECT_EQ(m.text.find("Reaproveitar"), std::string::npos) << m.text;
}

// Two workstations (two forms): a number given back by a delete, or a sequence
// moved up by the "Não" of the question, never goes to a second invoice.
TEST_F(FormularioSaida, TheNumberOfASeriesNeverGoesToTwoInvoices) {
  auto bloquearGravacao = [this] {
    script("CREATE EXCEPTION e_estoque 'Estoque bloqueado.'");
    script("SET TERM ^ ;\nCREATE TRIGGER produto_bloqueio FOR produto BEFORE UPDATE AS "
           "BEGIN IF (NEW.qtestoque <> OLD.qtestoque) THEN EXCEPTION e_estoque; END^\nSET TERM ; ^");
  };
  auto liberarGravacao = [this] { script("DROP TRIGGER produto_bloqueio;\nDROP EXCEPTION e_estoque;"); };
  auto repetidos = [this] {
    return getInt("select count(*) from (select nusaida from saida where cdempresa = 1 and cdserie = 1 group by "
                  "nusaida having count(*) > 1)");
  };
  // A save of B that fails inside its transaction: B keeps the number it took.
  auto reservar = [&](Tfrmsaida& b) {
    bloquearGravacao();
    novaNota(b);
    item(b, 1);
    executar(b, "actsalvar");
    liberarGravacao();
    EXPECT_TRUE(b.regras().qry().editing()) << ultima();
    return b.regras().qry().field("nusaida").asInt64();
  };

  // A deletes 110 while B holds 111.
  exec("update serie set nusequencia = 109 where cdempresa = 1 and cdserie = 1");
  {
    Tfrmsaida a, b;
    a.show();
    b.show();
    ASSERT_EQ(salvarNova(a), 110) << ultima();
    const std::int64_t cd110 = a.regras().qry().field("cdsaida").asInt64();
    EXPECT_EQ(reservar(b), 111);
    ASSERT_TRUE(a.Abrir(static_cast<std::int32_t>(cd110)));
    person.answer(orvane::core::ButtonYes);
    executar(a, "actexcluir");
    ASSERT_EQ(getInt("select count(*) from saida where cdsaida = :c", {{"c", cd110}}), 0) << ultima();
    EXPECT_EQ(sequencia(), 111) << "111 is B's: the series stays above it";
    EXPECT_EQ(salvarNova(a), 112) << ultima();
    executar(b, "actsalvar");
    EXPECT_FALSE(b.regras().qry().editing()) << ultima();
    EXPECT_EQ(b.regras().qry().field("nusaida").asInt64(), 111);
    EXPECT_EQ(repetidos(), 0);

    // The number B holds stored meanwhile by another road: B's save takes the
    // series' next number instead.
    EXPECT_EQ(reservar(b), 113);
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms, dtemissao, tpentsai) "
         "values (1, 9113, 113, 1, 1, '55', current_date, 'S')");
    person.clear();
    executar(b, "actsalvar");
    EXPECT_TRUE(perguntou("O número 113 da série já é de outra nota fiscal, gravada por outra estação.\rA nota toma "
                          "o próximo número da série."));
    EXPECT_FALSE(b.regras().qry().editing()) << ultima();
    EXPECT_EQ(b.regras().qry().field("nusaida").asInt64(), 114);
    EXPECT_EQ(repetidos(), 0);
  }

  // While B reads "Reaproveitar número da série?", A answers "Não" and takes
  // 106; B's "Não" then leaves the series where A left it.
  exec("delete from itsaida");
  exec("delete from saida");
  exec("update serie set nusequencia = 100 where cdempresa = 1 and cdserie = 1");
  for (int n : {103, 104, 105})
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, dtemissao, tpentsai) values (1, :c, :n, "
         "1, 1, dateadd(-1 day to current_date), 'S')",
         {{"c", 9000 + n}, {"n", n}});
  {
    Tfrmsaida a, b;
    a.show();
    b.show();
    std::int64_t deA = 0;
    person.clear();
    person.onMessage("Reaproveitar número da série?", [&] { deA = reservar(a); });
    novaNota(b);
    item(b, 1);
    executar(b, "actsalvar");
    EXPECT_EQ(deA, 106);
    EXPECT_FALSE(b.regras().qry().editing()) << ultima();
    EXPECT_EQ(b.regras().qry().field("nusaida").asInt64(), 107);
    executar(a, "actsalvar");
    EXPECT_FALSE(a.regras().qry().editing()) << ultima();
    EXPECT_EQ(a.regras().qry().field("nusaida").asInt64(), 106);
    EXPECT_EQ(repetidos(), 0);
  }
}

// The stock rule of a row (stock 5) counts the invoice's other rows of the
// product, and gives a stored row back the quantity it already took.
TEST_F(FormularioSaida, ARowsStockCountsTheOtherRowsAndItsOwnStoredQuantity) {
  exec("update cfop set boestoque='S' where cdcfop=5102");
  exec("update stdocumento set boestoque='S'");
  sessao->cfop.Ler("", false);
  orvane::invoicing::listaStdocumento().Ler("", "", false);
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=5 where cdempresa=1 and cdproduto=1"));
  exec("update hcustomedio set qtestoque=5 where cdempresa=1 and cdproduto=1");
  Tfrmsaida form;
  form.show();
  novaNota(form);
  item(form, 1, 3, 10);
  db::Query& it = form.regras().qryitsaida();
  it.append();
  ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
  EXPECT_NE(digitar(it, "qtitem", "3").find("está com a quantidade em estoque 2,0000 insuficiente para esta venda (3)"),
            std::string::npos);
  EXPECT_EQ(digitar(it, "qtitem", "2"), "");
  it.cancel();
  executar(form, "actsalvar");
  db::Query& q = form.regras().qry();
  ASSERT_FALSE(q.editing()) << ultima();
  ASSERT_EQ(getInt("select cast(qtestoque as integer) from produto where cdempresa=1 and cdproduto=1"), 2);
  executar(form, "acteditar");
  ASSERT_TRUE(q.editing()) << ultima();
  it.first();
  it.edit();
  EXPECT_EQ(digitar(it, "qtitem", "5"), "") << "its own 3 and the 2 left";
  EXPECT_NE(digitar(it, "qtitem", "6").find("insuficiente"), std::string::npos);
  it.cancel();
}

// A failure inside the save's transaction (a counter the save moves refused
// by the database) leaves no invoice and no counter changed; the number taken
// stays reserved while the invoice is on screen and goes back to the series
// when the person abandons it.
TEST_F(FormularioSaida, AFailureInsideTheSaveLeavesNothingAndAbandoningGivesTheNumberBack) {
  script("CREATE EXCEPTION e_estoque 'Estoque bloqueado.'");
  script("SET TERM ^ ;\nCREATE TRIGGER produto_bloqueio FOR produto BEFORE UPDATE AS "
         "BEGIN IF (NEW.qtestoque <> OLD.qtestoque) THEN EXCEPTION e_estoque; END^\nSET TERM ; ^");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  item(form, 1, 2, 50);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_NE(ultima().find("Estoque bloqueado."), std::string::npos) << ultima();
  EXPECT_TRUE(q.editing());
  EXPECT_EQ(getInt("select count(*) from saida"), 0);
  EXPECT_EQ(getInt("select count(*) from itsaida"), 0);
  EXPECT_EQ(getInt("select cast(qtestoque as integer) from produto where cdempresa=1 and cdproduto=1"), 100);
  EXPECT_EQ(sequencia(), 101) << "the number stays reserved for this invoice";
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  EXPECT_FALSE(q.editing());
  EXPECT_EQ(sequencia(), 100) << "the number goes back";
}

// A delete that fails inside its transaction changes nothing.
TEST_F(FormularioSaida, AFailedDeleteChangesNothing) {
  notaGravada(701, 21, "");
  script("CREATE EXCEPTION e_saida 'Nota presa.'");
  script("SET TERM ^ ;\nCREATE TRIGGER saida_presa FOR saida BEFORE DELETE AS BEGIN EXCEPTION e_saida; END^\n"
         "SET TERM ; ^");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  EXPECT_NE(ultima().find("Nota presa."), std::string::npos) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida=701"), 1);
  EXPECT_EQ(getInt("select count(*) from itsaida where cdsaida=701"), 1);
  EXPECT_EQ(form.regras().qry().field("cdsaida").asInt64(), 701) << "the invoice stays on screen";
  EXPECT_EQ(form.regras().qryitsaida().recordCount(), 1);
}

// The save's checks in their order on one NF-e: the plate without its state,
// the state without its plate, a complementary invoice without a reference,
// then with a purchase as reference, then the observation over the model's
// limit; each refusal keeps the invoice in edit and the next check is reached
// once the earlier one is satisfied.
TEST_F(FormularioSaida, TheSaveChecksPlateComplementaryAndObservationInOrder) {
  exec("update docfiscalicms set nulimiteobservacao = 10 where nudocfiscalicms = '55'");
  orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
  sessao->empresa.bosaidaobservacao = "S";
  // Purchase 77 and invoice 12 of customer 1, authorised.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal) values (1, 770, '77', current_date, "
       "10)");
  notaGravada(120, 12, "00");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& r = form.regras().qrysaidareferenciada();
  novaNota(form);
  item(form, 1);
  ASSERT_EQ(digitar(q, "nuplaca", "ABC1234"), "");
  ASSERT_EQ(digitar(q, "cdnfefinalidade", "2"), "");
  q.field("dsobservacao").setString("12345678901");
  auto salvar = [&] {
    person.clear();
    executar(form, "actsalvar");
    EXPECT_TRUE(q.editing());
    return ultima();
  };
  EXPECT_EQ(salvar(), "Unidade Federativa da Placa é um campo obrigatório.");
  q.field("nuplaca").setNull();
  q.field("cduf").setInteger(35);
  EXPECT_EQ(salvar(), "Placa é um campo obrigatório.");
  ASSERT_EQ(digitar(q, "nuplaca", "ABC1234"), "");
  EXPECT_EQ(salvar(), "Nota Fiscal referenciada é obrigatório para nota fiscal complementar.");
  ASSERT_EQ(digitar(q, "tpdevolucao", "E"), "");
  r.append();
  ASSERT_EQ(digitar(r, "nudocumento", "77"), "");
  ASSERT_EQ(r.field("cdentradaorigem").asInteger(), 770);
  r.post();
  EXPECT_EQ(salvar(), "Nota fiscal referenciada não pode ser de terceiro.");
  // An invoice of the company as reference instead (the origin kind
  // changed clears the references typed).
  ASSERT_EQ(digitar(q, "tpdevolucao", "S"), "");
  EXPECT_EQ(r.recordCount(), 0);
  r.append();
  ASSERT_EQ(digitar(r, "nudocumento", "12"), "");
  ASSERT_EQ(r.field("cdsaidaorigem").asInteger(), 120);
  r.post();
  EXPECT_EQ(salvar(), "Quantidade máxima de caracteres da observação excedido.\rPermitido somente 10 caracteres.");
  EXPECT_EQ(getInt("select count(*) from saida"), 1) << "nothing written yet";
  q.field("dsobservacao").setString("1234567890");
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  const std::int64_t cd = q.field("cdsaida").asInt64();
  EXPECT_EQ(getInt("select cdsaidaorigem from saidareferenciada where cdsaida=:c", {{"c", cd}}), 120);
  EXPECT_EQ(getStr("select nuplaca from saida where cdsaida=:c", {{"c", cd}}), "ABC1234");
}

// A commission rate typed for a commission type sets the rate and the commission of
// every item of that type when the row is new; editing the row later changes no
// item. An EFD note code that does not exist is refused naming the note table.
TEST_F(FormularioSaida, ACommissionRatePerTypeSetsItsItemsAndAnUnknownEfdNoteIsRefused) {
  Tfrmsaida form;
  form.show();
  novaNota(form);
  item(form, 1, 1, 200);
  item(form, 1, 1, 100);
  db::Query& it = form.regras().qryitsaida();
  it.first();
  it.edit();
  it.field("cdtpcomissao").setInt64(7);
  it.post();
  db::Query& c = form.regras().qrysaidatpcomissao();
  c.append();
  c.field("cdtpcomissao").setInt64(7);
  EXPECT_EQ(digitar(c, "prcomissao", "3"), "");
  c.post();
  auto comissoes = [&it] {
    std::vector<std::string> v;
    for (it.first(); !it.eof(); it.next())
      v.push_back(it.field("prcomissao").asString() + "|" + it.field("vlcomissao").asCurrency().toString());
    return v;
  };
  const std::vector<std::string> depois = comissoes();
  ASSERT_EQ(depois.size(), 2u);
  EXPECT_EQ(depois[0], "3|6");
  EXPECT_NE(depois[1].substr(0, 2), "3|") << depois[1];
  c.edit();
  EXPECT_EQ(digitar(c, "prcomissao", "5"), "");
  c.post();
  EXPECT_EQ(comissoes(), depois) << "an edited rate changes no item";

  db::Query& n = form.regras().qrysaidaefd0450();
  n.append();
  EXPECT_EQ(digitar(n, "cdefd0450", "99"), "Código 99 inexistente na tabela 0450 INFORMAÇÃO COMPLEMENTAR");
  n.cancel();
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
}

// Changing the header's commission rate on a stored invoice gives that rate to
// every item that pays commission, over the product's own rate; the header
// keeps the items' sum. A new invoice keeps what the totals gave it.
TEST_F(FormularioSaida, ACommissionRateChangedOnAStoredInvoiceGoesToItsCommissionItems) {
  exec("update tpsaida set bocomissao = 'S' where cdempresa = 1 and cdtpsaida = 1");
  exec("update produto set prcomissao = 2 where cdempresa = 1 and cdproduto = 1");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  item(form, 1, 1, 100);
  item(form, 2, 1, 300);
  db::Query& it = form.regras().qryitsaida();
  it.first();
  it.edit();
  it.field("bocomissao").setString("S");
  it.post();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  const std::int64_t cd = q.field("cdsaida").asInt64();
  auto comissoes = [&] {
    return getStr("select list(cast(vlcomissao as numeric(18,2)), '|') from (select vlcomissao from itsaida where "
                  "cdempresa = 1 and cdsaida = :c order by cditsaida)",
                  {{"c", cd}}) +
           " / " +
           getStr("select list(cast(vlcomissao as numeric(18,2)), '|') from saida where cdempresa = 1 and "
                  "cdsaida = :c",
                  {{"c", cd}});
  };
  EXPECT_EQ(comissoes(), "2.00|0.00 / 2.00") << "the product's rate first";

  executar(form, "acteditar");
  ASSERT_TRUE(q.editing()) << ultima();
  ASSERT_EQ(digitar(q, "prcomissao", "5"), "");
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(comissoes(), "5.00|0.00 / 5.00");
}

// A referenced document is checked when its number is typed (status, model
// by the origin kind, the party), and the document named brings its access
// key, a purchase's as an invoice's; a document already named stays while its
// number is the one typed, without a second choice among equal numbers.
TEST_F(FormularioSaida, AReferenceIsCheckedAndBringsTheKeyOfItsDocument) {
  const std::string chaveCompra = "35240112345678000190550010000000781000000781";
  const std::string chaveNota = "35240112345678000190550010000000221000000221";
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal, nuchavenfe) values (1, 780, '78', "
       "current_date, 10, :k)",
       {{"k", chaveCompra}});
  notaGravada(121, 21, "02");
  notaGravada(122, 22, "08");
  exec("update saida set nuchavenfe = :k where cdsaida = 122", {{"k", chaveNota}});
  notaGravada(123, 23, "00", "01");
  notaGravada(124, 24, "00");
  exec("update saida set cdcliente = 2 where cdsaida = 124");
  orvane::uitest::ScriptedPesquisas busca;
  orvane::ui::setPesquisas(&busca);
  struct Volta {
    ~Volta() { orvane::ui::setPesquisas(nullptr); }
  } volta;
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& r = form.regras().qrysaidareferenciada();
  novaNota(form);
  struct Caso {
    const char* origem;
    const char* numero;
    std::string erro;
    const char* coluna;
    std::int64_t codigo;
    std::string chave;
  } casos[] = {
      {"", "22", "origem da nota é um campo obrigatório.", nullptr, 0, ""},
      {"S", "21", "Nota Fiscal 21 não pode ser utilizado como referência por causa do status.", nullptr, 0, ""},
      {"S", "23", "Documento 23 não é nota fiscal eletrônica", nullptr, 0, ""},
      {"C", "22", "Documento 22 não é cupom fiscal.", nullptr, 0, ""},
      {"S", "24", "Nota (24) refenciada é de cliente diferente do destinatário.", nullptr, 0, ""},
      {"S", "99", "Código 99 inexistente na tabela NOTA FISCAL", nullptr, 0, ""},
      {"S", "22", "", "cdsaidaorigem", 122, chaveNota},
      {"E", "78", "", "cdentradaorigem", 780, chaveCompra},
  };
  for (const Caso& c : casos) {
    if (q.field("tpdevolucao").asString() != c.origem) {
      ASSERT_EQ(digitar(q, "tpdevolucao", c.origem), "") << c.numero;
    }
    r.append();
    EXPECT_EQ(digitar(r, "nudocumento", c.numero), c.erro) << c.origem << c.numero;
    if (c.coluna) {
      EXPECT_EQ(r.field(c.coluna).asInt64(), c.codigo) << c.numero;
      EXPECT_EQ(r.field("nuchavenfe").asString(), c.chave) << c.numero;
    }
    r.cancel();
  }
  // A row is kept only with its number, or with its key when the key is typed.
  auto gravar = [&r]() -> std::string {
    try {
      r.post();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  };
  r.append();
  EXPECT_EQ(gravar(), "Nº do documento é um campo obrigatório.");
  ASSERT_EQ(digitar(r, "bodigitarchave", "S"), "");
  EXPECT_EQ(gravar(), "Nº da chave é um campo obrigatório.");
  r.field("nuchavenfe").setString(chaveNota);
  EXPECT_EQ(gravar(), "");
  r.edit();
  r.field("nuchavenfe").setString("");
  ASSERT_EQ(digitar(r, "bodigitarchave", "N"), "");
  EXPECT_EQ(gravar(), "Nº do documento é um campo obrigatório.");
  r.cancel();
  r.deleteRecord();
  // Two invoices numbered 22: the one named (as the search names it) stays,
  // with no choice asked; typed alone, the choice is asked.
  notaGravada(125, 25, "00");
  exec("update saida set cdserie = 2, nusaida = 22 where cdsaida = 125");  // another series' 22
  ASSERT_EQ(digitar(q, "tpdevolucao", "S"), "");
  r.append();
  r.field("cdsaidaorigem").setInt64(125);
  busca.chamadas.clear();
  EXPECT_EQ(digitar(r, "nudocumento", "22"), "");
  EXPECT_EQ(r.field("cdsaidaorigem").asInt64(), 125);
  EXPECT_TRUE(busca.chamadas.empty());
  r.cancel();
  r.append();
  busca.codigos = {122};
  EXPECT_EQ(digitar(r, "nudocumento", "22"), "");
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"EscolherDocumento Selecionar Nota fiscal"}));
  EXPECT_EQ(r.field("cdsaidaorigem").asInt64(), 122);
  EXPECT_EQ(r.field("nuchavenfe").asString(), chaveNota);
  r.cancel();
}

// A double click on a reference's number opens the document it names: the
// invoice, or the purchase.
TEST_F(FormularioSaida, ADoubleClickOnAReferenceOpensItsDocument) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal) values (1, 790, '79', current_date, "
       "10)");
  notaGravada(126, 26, "00");
  notaGravada(127, 27, "00");
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdsaidaorigem, nudocumento, "
       "bodigitarchave) values (1, 1, 127, 126, 26, 'N')");
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdentradaorigem, nudocumento, "
       "bodigitarchave) values (1, 2, 127, 790, 79, 'N')");
  const std::string chave = "35270112345678000195550010000001261000001261";
  exec("update saidareferenciada set nuchavenfe = :k where cdempresa = 1 and cdsaidareferenciada = 1", {{"k", chave}});
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  janela.show();
  std::vector<std::string> abertos;
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  std::map<std::string, orvane::app::ActionCatalogue::Opener> guardados;
  for (const char* t : {"saida", "entrada"}) {
    if (const auto* o = catalogo.opener(t)) guardados[t] = *o;
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.push_back(std::string(t) + " " + std::to_string(c)); });
  }
  struct Volta {
    std::map<std::string, orvane::app::ActionCatalogue::Opener>& g;
    ~Volta() {
      for (const char* t : {"saida", "entrada"})
        orvane::app::registerOpener(t, g.count(t) ? g[t] : orvane::app::ActionCatalogue::Opener{});
    }
  } volta{guardados};
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(127));
  auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("tbvreferenciada");
  ASSERT_NE(grade, nullptr);
  QWidget* pagina = form.findChild<QWidget*>("tbsreferenciada");
  ASSERT_NE(pagina, nullptr);
  // The origin of the references under its caption.
  auto* origem = pagina->findChild<QLabel*>("lbltpdevolucao");
  ASSERT_NE(origem, nullptr);
  EXPECT_EQ(origem->text(), QString::fromUtf8("Origem da Nota"));
  qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget())->setCurrentWidget(pagina);
  QApplication::processEvents();
  QTableView* v = grade->view();
  ASSERT_EQ(v->model()->rowCount(), 2);
  foto(form, "saida-referenciada");
  // The referenced key is shown whole, not cut to the grid's usual text width.
  {
    int coluna = -1;
    for (int c = 0; c < v->model()->columnCount(); ++c)
      if (v->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Chave NFE")) coluna = c;
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(v->model()->index(0, coluna).data().toString().toStdString(), chave);
    EXPECT_GE(v->columnWidth(coluna), v->fontMetrics().horizontalAdvance(QString::fromStdString(chave)));
  }
  v->setFocus();
  for (int linha : {0, 1}) {
    const QModelIndex i = v->model()->index(linha, 0);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
  }
  EXPECT_EQ(abertos, (std::vector<std::string>{"saida 126", "entrada 790"}));
  executar(form, "acteditar");
  ASSERT_TRUE(form.regras().qry().editing()) << ultima();
  const QModelIndex i = v->model()->index(0, 0);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
  EXPECT_EQ(abertos.size(), 2u) << "nothing opens while editing";
}

// A double click on an item's product, an item's order, a receivable's
// number or a header caption opens that record in its own form; while the
// invoice is edited, nothing opens.
TEST_F(FormularioSaida, ADoubleClickOnAnItemOrATitleOpensItsRecord) {
  notaGravada(128, 28, "00");
  exec("insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido) values (1, 5, 'P5', 1, 1)");
  exec("update itsaida set cdpedido = 5, nupedido = 'P5' where cdempresa = 1 and cdsaida = 128");
  exec("update tpsaida set bopedido = 'S' where cdempresa = 1 and cdtpsaida = 1");
  exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, cdcliente, dtemissao, dtvencimento, "
       "vlduplicata, vlsaldo, cdstduplicata) values (1, 9128, 128, '28/1', 1, current_date, current_date, 100, 100, 1)");
  struct Janela : QWidget, orvane::app::JanelaPrincipal {
    bool acaoDisponivel(std::string_view) const override { return true; }
    bool executarAcao(std::string_view) override { return true; }
    std::string formularioAtual() const override { return {}; }
  } janela;
  janela.show();
  std::vector<std::string> abertos;
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  const std::vector<const char*> tabelas{"produto", "pedido", "duplicata", "cliente", "tpsaida"};
  std::map<std::string, orvane::app::ActionCatalogue::Opener> guardados;
  for (const char* t : tabelas) {
    if (const auto* o = catalogo.opener(t)) guardados[t] = *o;
    orvane::app::registerOpener(t, [&abertos, t](std::int64_t c) { abertos.push_back(std::string(t) + " " + std::to_string(c)); });
  }
  struct Volta {
    std::map<std::string, orvane::app::ActionCatalogue::Opener>& g;
    const std::vector<const char*>& t;
    ~Volta() {
      for (const char* n : t) orvane::app::registerOpener(n, g.count(n) ? g[n] : orvane::app::ActionCatalogue::Opener{});
    }
  } volta{guardados, tabelas};
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(128));
  auto clicar = [&](const char* grade, const char* pagina, const char* coluna) {
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(grade);
    ASSERT_NE(g, nullptr) << grade;
    if (QWidget* p = pagina ? form.findChild<QWidget*>(pagina) : nullptr)
      qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())->setCurrentWidget(p);
    QApplication::processEvents();
    QTableView* v = g->view();
    ASSERT_GT(v->model()->rowCount(), 0) << grade;
    const QModelIndex i = v->model()->index(0, g->model().columnOf(std::string(grade) + coluna));
    ASSERT_TRUE(i.isValid()) << coluna;
    v->setFocus();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
  };
  clicar("tbv", "tbsproduto", "cddigitado");
  clicar("tbv", "tbsproduto", "nupedido");
  clicar("grdduplicata", nullptr, "nuduplicata");
  // The header's captions: the recipient's and the recipient's name open the
  // customer, the type's the type.
  for (const char* rotulo : {"lbldestinatario", "txtrzsocialc", "lblcdtpsaida"}) {
    auto* l = form.findChild<QWidget*>(rotulo);
    ASSERT_NE(l, nullptr) << rotulo;
    QTest::mouseDClick(l, Qt::LeftButton);
  }
  EXPECT_EQ(abertos, (std::vector<std::string>{"produto 1", "pedido 5", "duplicata 9128", "cliente 1", "cliente 1",
                                               "tpsaida 1"}));
  ASSERT_NE(form.findChild<QLabel*>("lblcdcondpagto"), nullptr);
  EXPECT_EQ(form.findChild<QLabel*>("lblcdcondpagto")->text().toStdString(), "Cnd Pagto");
  // Its hint: the customer's registration.
  QEvent entrar(QEvent::Enter);
  QApplication::sendEvent(form.findChild<QLabel*>("lbldestinatario"), &entrar);
  EXPECT_TRUE(form.findChild<QLabel*>("lbldestinatario")->toolTip().startsWith("CPF: 12345678909"))
      << form.findChild<QLabel*>("lbldestinatario")->toolTip().toStdString();
  executar(form, "acteditar");
  ASSERT_TRUE(form.regras().qry().editing()) << ultima();
  clicar("grdduplicata", nullptr, "nuduplicata");
  QTest::mouseDClick(form.findChild<QLabel*>("lbldestinatario"), Qt::LeftButton);
  EXPECT_EQ(abertos.size(), 6u) << "nothing opens while editing";
}

// "Ajustar Qtd Devolução" recounts each item's returned quantity from the
// purchases that return it and shows the invoice as stored.
TEST_F(FormularioSaida, AjustarQtdDevolucaoRecountsTheReturnedQuantities) {
  notaGravada(129, 29, "00");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal) values (1, 791, '791', "
       "current_date, 10)");
  for (const int i : {1, 2})
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cditsaida) values "
         "(1, :c, 791, 1, '1', 0.5, 1290)",
         {{"c", 7910 + i}});
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(129));
  QAction* a = acao(form, "actajustarqtentrada");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->isEnabled()) << "browsing a stored invoice";
  executar(form, "actajustarqtentrada");
  EXPECT_DOUBLE_EQ(form.regras().qryitsaida().field("qtentrada").asDouble(), 1) << ultima();
  EXPECT_EQ(getInt("select cast(qtentrada * 10 as integer) from itsaida where cdempresa = 1 and cditsaida = 1290"), 10);
}

// "Informações Adicionais" and "Exportação" hold the document's further
// data: what is set shows in its box and is saved with the invoice; an
// authorised NF-e in edit keeps both tabs locked.
TEST_F(FormularioSaida, TheFurtherDataTabsAreSavedAndLockedOnAnAuthorisedInvoice) {
  Tfrmsaida form;
  form.resize(1366, 768);
  form.show();
  novaNota(form);
  item(form, 1);
  db::Query& q = form.regras().qry();
  q.field("nproc").setString("PROC-7");
  q.field("nuindproc").setString("1");
  q.field("cdindintermed").setString("0");
  q.field("cdufembarque").setInteger(35);
  q.field("dslocalembarque").setString("PORTO DE SANTOS");
  QApplication::processEvents();
  auto* origem = form.findChild<QComboBox*>("cbxNUINDPROC");
  ASSERT_NE(origem, nullptr);
  EXPECT_EQ(origem->currentText(), QString::fromUtf8("Justiça Federal"));
  ASSERT_NE(form.findChild<QWidget*>("edtdslocalembarque"), nullptr);
  QWidget* pagina = form.findChild<QWidget*>("tbsinformacoesadicionais");
  ASSERT_NE(pagina, nullptr);
  qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget())->setCurrentWidget(pagina);
  auto* indop = form.findChild<QLineEdit*>("edtCDNFSEINDOP");
  ASSERT_NE(indop, nullptr);
  indop->setFocus();
  QTest::keyClicks(indop, "20a101");
  foto(form, "saida-informacoes-adicionais");
  QTest::keyClick(indop, Qt::Key_Tab);
  EXPECT_EQ(q.field("cdnfseindop").asInt64(), 20101) << "digits only, into the invoice";
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  const std::int64_t cd = q.field("cdsaida").asInt64();
  EXPECT_EQ(getStr("select nproc || '/' || nuindproc || '/' || cdindintermed || '/' || dslocalembarque || '/' || "
                   "cdnfseindop from saida where cdempresa = 1 and cdsaida = :c",
                   {{"c", cd}}),
            "PROC-7/1/0/PORTO DE SANTOS/20101");

  notaGravada(130, 30, "00");
  ASSERT_TRUE(form.Abrir(130));
  executar(form, "acteditar");
  ASSERT_TRUE(q.editing()) << ultima();
  for (const char* t : {"tbsinformacoesadicionais", "tbsexportacao"})
    EXPECT_FALSE(form.findChild<QWidget*>(t)->isEnabled()) << t;
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
}

// The issue date may be as late as the last day of the current month (by the
// server's date); the day after is refused with the month text.
TEST_F(FormularioSaida, TheIssueDateKeepsToTheCurrentMonth) {
  const std::string fim = getStr(
      "select cast(dateadd(-1 day to dateadd(1 month to dateadd(1 - extract(day from current_date) day to "
      "current_date))) as varchar(10)) from rdb$database");  // yyyy-mm-dd
  const orvane::core::Date ultimo = orvane::core::Date::fromCivil(std::stoi(fim.substr(0, 4)),
                                                                  std::stoi(fim.substr(5, 2)), std::stoi(fim.substr(8, 2)));
  const orvane::core::Date seguinte(ultimo.dateTime().addDays(1));
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  for (const orvane::core::Date& d : {seguinte, ultimo}) {
    if (!q.editing()) {
      person.answer(orvane::core::ButtonNo);  // the invoices not sent yet: not looked at
      novaNota(form);
      item(form, 1);
    }
    ASSERT_EQ(digitar(q, "dtemissao", orvane::core::displayDate(d)), "");
    ASSERT_EQ(digitar(q, "dtsaida", orvane::core::displayDate(d)), "");
    person.clear();
    executar(form, "actsalvar");
    if (d == seguinte) {
      EXPECT_EQ(ultima(), "Data de Emissão inválida!\rDigite uma nota dentro do mês corrente para continuar!");
      EXPECT_TRUE(q.editing());
      EXPECT_EQ(getInt("select count(*) from saida where dtemissao > :d", {{"d", ultimo}}), 0);
    } else {
      EXPECT_FALSE(q.editing()) << ultima();
      EXPECT_EQ(getInt("select count(*) from saida where dtemissao = :d", {{"d", ultimo}}), 1);
    }
  }
}

// An NFC-e in person goes without transport (freight type 9); one delivered
// home must name its freight.
TEST_F(FormularioSaida, AnNfceTiesTheFreightTypeToThePresence) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form, 0, 2);
  ASSERT_EQ(q.field("nudocfiscalicms").asString(), "65");
  EXPECT_EQ(q.field("cdindpres").asString(), "1") << "an NFC-e is in person";
  item(form, 1);
  // The freight types by the names of their table, in the box and in the
  // messages.
  const std::string sem = "Sem Ocorrência de Transporte";
  const std::string cif = "Contratação do Frete por conta do Remetente (CIF)";
  auto* tipoFrete = form.findChild<QComboBox*>("cbxcdtpfrete");
  ASSERT_NE(tipoFrete, nullptr);
  EXPECT_EQ(tipoFrete->currentText().toStdString(), sem) << "a new invoice goes without transport";
  q.field("cdtpfrete").setString("0");
  EXPECT_EQ(tipoFrete->currentText().toStdString(), cif);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "O tipo de frete tem que ser \"" + sem + "\" para NFCE com operação presencial.\rAtualmente está como " +
                          cif + ".");
  EXPECT_TRUE(q.editing());
  q.field("cdindpres").setString("4");
  q.field("cdtpfrete").setString("9");
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "O tipo de frete não pode ser \"" + sem + "\" para NFCE com operação presencial com entrega a domicílio.");
  EXPECT_TRUE(q.editing());
  EXPECT_EQ(getInt("select count(*) from saida"), 0);
  q.field("cdtpfrete").setString("0");
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida where nudocfiscalicms='65' and cdindpres='4'"), 1);
}

// A medicine's lots must add up to its quantity: 9 in lots for 10 sold stops
// the save with an information box; 10 saves the lots with the item.
TEST_F(FormularioSaida, AMedicinesLotsMustMatchItsQuantity) {
  exec(::orvane::testkit::comEstoque("insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 31, 3, 'L31', 50)"));
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& lotes = form.regras().qryitlotesaida();
  novaNota(form);
  item(form, 3, 10);
  ASSERT_EQ(form.regras().qryitsaida().field("bomedicamento").asString(), "S");
  // The lots' grid and its navigator show for a medicine; the fuel origins' grid of a
  // type without them is hidden with its navigator.
  EXPECT_FALSE(form.findChild<QWidget*>("grditlotesaida")->isHidden());
  EXPECT_FALSE(form.findChild<QWidget*>("grditlotesaidanav")->isHidden());
  EXPECT_TRUE(form.findChild<QWidget*>("grdorigcomb")->isHidden());
  EXPECT_TRUE(form.findChild<QWidget*>("grdorigcombnav")->isHidden());
  form.regras().qryitsaida().edit();
  lotes.append();
  lotes.field("cditlote").setInteger(31);
  lotes.field("nulote").setString("L31");
  lotes.field("qtitem").setDouble(9);
  lotes.post();
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().kind, orvane::core::MessageKind::Information);
  EXPECT_EQ(ultima(), "O produto 3 - PRODUTO 3\restá com a quantidade (10) divergente do lote (9).");
  EXPECT_TRUE(q.editing());
  EXPECT_EQ(getInt("select count(*) from saida"), 0);
  lotes.edit();
  lotes.field("qtitem").setDouble(10);
  lotes.post();
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select cast(sum(l.qtitem) as integer) from itlotesaida l join itsaida i on i.cdempresa=l.cdempresa "
                   "and i.cditsaida=l.cditsaida where i.cdsaida=:c",
                   {{"c", q.field("cdsaida").asInt64()}}),
            10);
}

// A lot of the item is its product's, with stock, named once per item: a
// number of another product's lot, a quantity above the lot's stock and a
// repeated number are refused; a row without a lot takes any quantity.
TEST_F(FormularioSaida, AnItemsLotIsItsProductsWithStockAndNamedOnce) {
  exec(::orvane::testkit::comEstoque(
      "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 32, 3, 'L32', 5)"));
  exec(::orvane::testkit::comEstoque(
      "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque) values (1, 33, 1, 'L33', 50)"));
  Tfrmsaida form;
  form.show();
  db::Query& lotes = form.regras().qryitlotesaida();
  novaNota(form);
  item(form, 3, 10);
  form.regras().qryitsaida().edit();
  lotes.append();
  lotes.field("qtitem").setDouble(3);
  EXPECT_EQ(digitar(lotes, "nulote", "L33"), "Nº Lote inexistente para o produto 3.");
  EXPECT_EQ(digitar(lotes, "nulote", "L32"), "");
  EXPECT_EQ(lotes.field("cditlote").asInteger(), 32);
  EXPECT_EQ(digitar(lotes, "qtitem", "6"), "A quantidade do Lote (5) é insuficiente.");
  lotes.post();
  lotes.append();
  EXPECT_NE(digitar(lotes, "nulote", "L32").find(" duplicado."), std::string::npos);
  lotes.cancel();
  lotes.append();
  EXPECT_EQ(digitar(lotes, "qtitem", "600"), "") << "no lot named yet";
  lotes.cancel();
}

// The receivables of the payment terms (three, the company numbering them
// n/A, n/B, n/C) take the invoice's number on saving; titles that no longer
// add up to the net value are adjusted when the person says so.
TEST_F(FormularioSaida, TheTitlesAreNumberedAndAdjustedToTheNetValue) {
  sessao->empresa.tpsequencianuduplicata = 1;
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& d = form.regras().qryduplicata();
  novaNota(form, 1, 3);
  item(form, 1);
  ASSERT_EQ(digitar(q, "cdcondpagto", "1"), "");
  ASSERT_EQ(d.recordCount(), 3);
  d.last();
  d.edit();
  d.field("vlduplicata").setCurrency(d.field("vlduplicata").asCurrency() - orvane::core::Currency::fromDouble(0.01));
  d.post();
  const std::string pergunta =
      "O valor líquido da nota (100,00) difere do valor total das duplicatas (99,99)\rO sistema vai ajustar o valor "
      "das duplicatas de acordo com o valor da nota.\rAjustar?";
  person.clear();
  person.answer(orvane::core::ButtonYes);
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_TRUE(perguntou(pergunta));
  const std::int64_t cd = q.field("cdsaida").asInt64();
  const db::Params p{{"c", cd}};
  EXPECT_EQ(getStr("select cast(sum(vlduplicata) as varchar(20)) from duplicata where cdsaida=:c", p).substr(0, 6),
            "100.00");
  const std::int64_t nu = q.field("nusaida").asInt64();
  int i = 0;
  for (const char* letra : {"A", "B", "C"}) {
    ++i;
    EXPECT_EQ(getInt("select count(*) from duplicata where cdsaida=:c and nuduplicata=:n and dsparcela=:p",
                     {{"c", cd}, {"n", std::to_string(nu) + "/" + letra}, {"p", std::to_string(i) + "/3"}}),
              1)
        << letra;
  }
  // Edited again to 99.99 and answered No: the titles stay as typed.
  executar(form, "acteditar");
  ASSERT_TRUE(q.editing()) << ultima();
  d.first();
  d.edit();
  d.field("vlduplicata").setCurrency(d.field("vlduplicata").asCurrency() - orvane::core::Currency::fromDouble(0.01));
  d.post();
  person.clear();
  person.answer(orvane::core::ButtonNo);
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_TRUE(perguntou(pergunta));
  EXPECT_EQ(getStr("select cast(sum(vlduplicata) as varchar(20)) from duplicata where cdsaida=:c", p).substr(0, 5),
            "99.99");
  // A title given a bank slip in the grid is not generated again from another
  // payment term.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 2, '30', 'S')");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 4, 2, 30)");
  executar(form, "acteditar");
  ASSERT_TRUE(q.editing()) << ultima();
  d.first();
  d.next();
  d.edit();
  d.field("cdsetboleto").setInt64(1);
  d.post();
  EXPECT_EQ(digitar(q, "cdcondpagto", "2"), "Contas a receber " + std::to_string(nu) + "/B já foi gerado o boleto.");
  EXPECT_EQ(d.recordCount(), 3) << "the titles stay";
  // Nor from a new discount, typed as a value or a rate: the slip's title, its
  // value and the header's discount stay as they were.
  d.first();
  d.next();
  const orvane::core::Currency valorComBoleto = d.field("vlduplicata").asCurrency();
  const orvane::core::Currency descontoAntes = q.field("vldesconto").asCurrency();
  for (const char* campo : {"vldesconto", "prdesconto"}) {
    EXPECT_EQ(digitar(q, campo, "5"), "Contas a receber " + std::to_string(nu) + "/B já foi gerado o boleto.") << campo;
    EXPECT_EQ(d.recordCount(), 3) << campo;
    EXPECT_EQ(q.field("vldesconto").asCurrency(), descontoAntes) << campo;
    bool achou = false;
    for (d.first(); !d.eof(); d.next())
      if (d.field("cdsetboleto").asInt64() == 1) {
        achou = true;
        EXPECT_EQ(d.field("vlduplicata").asCurrency(), valorComBoleto) << campo;
      }
    EXPECT_TRUE(achou) << campo;
  }
  // Nor does a new issue date move the slip's due date with the others.
  d.first();
  d.next();
  const std::string vencimento = d.field("dtvencimento").asString();
  const std::string emissao = q.field("dtemissao").asString();
  EXPECT_EQ(digitar(q, "dtemissao",
                    orvane::core::displayDate(orvane::core::Date(q.field("dtemissao").asDate().dateTime().addDays(3)))),
            "Não é possível alterar a data de vencimento do contas a receber " + std::to_string(nu) +
                "/B que já foi impresso boleto.");
  EXPECT_EQ(q.field("dtemissao").asString(), emissao);
  d.first();
  d.next();
  EXPECT_EQ(d.field("dtvencimento").asString(), vencimento);
  // Nor does a type without receivables take it away.
  EXPECT_EQ(digitar(q, "cdtpsaida", "1"), "Contas a receber " + std::to_string(nu) + "/B já foi gerado o boleto.");
  EXPECT_EQ(q.field("cdtpsaida").asInt64(), 3);
  EXPECT_EQ(d.recordCount(), 3);
  // "Gerar Contas a Pagar" of a type with both kinds of titles deletes the
  // receivables: not while one has its printed slip.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  ASSERT_FALSE(q.editing());
  exec("update tpsaida set boautpagto = 'S', tpforncliente = 'C' where cdempresa = 1 and cdtpsaida = 3");
  exec("update duplicata set cdsetboleto = 1 where cdsaida = :c and nuduplicata = :n",
       {{"c", cd}, {"n", std::to_string(nu) + "/B"}});
  Tfrmsaida outro;
  outro.show();
  ASSERT_TRUE(outro.Abrir(static_cast<std::int32_t>(cd))) << ultima();
  person.clear();
  ASSERT_TRUE(acao(outro, "actgerarautpagto")->isEnabled());
  executar(outro, "actgerarautpagto");
  EXPECT_EQ(ultima(), "Contas a receber " + std::to_string(nu) + "/B já foi gerado o boleto.");
  EXPECT_EQ(getInt("select count(*) from duplicata where cdsaida=:c", p), 3);
}

// The receivable grid's rules: a due date before the issue date or on a
// printed bank slip is refused, the prorogation date and the balance of a
// title not stored yet follow the due date and the value (a stored title's
// balance stays the balance service's), and a new row takes its code and
// zeroed amounts.
TEST_F(FormularioSaida, TheReceivableRowsKeepToTheIssueDateTheirBankSlipAndTheirBalance) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& d = form.regras().qryduplicata();
  novaNota(form, 1, 3);
  item(form, 1);
  ASSERT_EQ(digitar(q, "cdcondpagto", "1"), "");
  ASSERT_GE(d.recordCount(), 2);
  const orvane::core::Date emissao = q.field("dtemissao").asDate();
  const auto dia = [&](int n) { return orvane::core::displayDate(orvane::core::Date(emissao.dateTime().addDays(n))); };
  d.first();
  d.edit();
  const std::string antes = d.field("dtvencimento").asString();
  EXPECT_EQ(digitar(d, "dtvencimento", dia(-1)),
            "Data de vencimento não pode ser menor do que a data de emissão da nota fiscal.\rAltere a data de "
            "vencimento para continuar.");
  EXPECT_EQ(d.field("dtvencimento").asString(), antes);
  ASSERT_EQ(digitar(d, "dtvencimento", dia(10)), "");
  EXPECT_EQ(d.field("dtprorrogacao").asString(), dia(10));
  ASSERT_EQ(digitar(d, "vlduplicata", "80"), "");
  EXPECT_EQ(d.field("vlsaldo").asString(), d.field("vlduplicata").asString());
  d.post();
  // A printed bank slip keeps the title's due date and value.
  d.first();
  d.edit();
  d.field("cdsetboleto").setInt64(1);
  const std::string nu = d.field("nuduplicata").asString();
  EXPECT_EQ(digitar(d, "dtvencimento", dia(20)),
            "Não é possível alterar a data de vencimento do contas a receber " + nu + " que já foi impresso boleto.");
  EXPECT_EQ(digitar(d, "vlduplicata", "60"),
            "Não é possível alterar o valor do contas a receber " + nu + " que já foi impresso boleto.");
  d.cancel();
  d.append();
  EXPECT_GT(d.field("cdduplicata").asInt64(), 0);
  EXPECT_EQ(d.field("cdtpduplicata").asInt64(), 1);
  EXPECT_TRUE(d.field("vlsaldo").asCurrency().isZero());
  EXPECT_FALSE(d.field("vlsaldo").isNull());
  d.cancel();
  // A payable row: its own status and zeroes, an unknown supplier and a due
  // date before the issue date refused.
  db::Query& a = form.regras().qryautpagto();
  a.append();
  EXPECT_GT(a.field("cdautpagto").asInt64(), 0);
  EXPECT_EQ(a.field("cdstautpagto").asInt64(), 1);
  EXPECT_FALSE(a.field("vlsaldo").isNull());
  EXPECT_EQ(digitar(a, "cdfornecedor", "99"), "Código 99 inexistente na tabela Fornecedor");
  EXPECT_EQ(digitar(a, "dtvencimento", dia(-1)),
            "Data de vencimento não pode ser menor do que a data de emissão da nota fiscal.\rAltere a data de "
            "vencimento para continuar.");
  ASSERT_EQ(digitar(a, "dtvencimento", dia(5)), "");
  EXPECT_EQ(a.field("dtprorrogacao").asString(), dia(5));
  a.cancel();
}

// Changing the type re-applies the taxes to every item: the IRRF rate of the
// new type reaches both rows.
TEST_F(FormularioSaida, ChangingTheTypeReTaxesEveryItem) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  novaNota(form);
  item(form, 1, 2, 50);
  item(form, 2, 1, 300);
  for (it.first(); !it.eof(); it.next()) ASSERT_EQ(it.field("alirrf").asDouble(), 0);
  ASSERT_EQ(digitar(q, "cdtpsaida", "4"), "");
  ASSERT_EQ(it.recordCount(), 2);
  for (it.first(); !it.eof(); it.next()) {
    EXPECT_EQ(it.field("alirrf").asDouble(), 1.5) << it.field("cddigitado").asString();
    EXPECT_EQ(it.state(), State::Browse);
  }
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  const std::int64_t cd = q.field("cdsaida").asInt64();
  EXPECT_EQ(getInt("select count(*) from itsaida where cdsaida=:c and alirrf=1.5", {{"c", cd}}), 2);
  EXPECT_EQ(getStr("select cast(vlirrf as varchar(20)) from saida where cdsaida=:c", {{"c", cd}}).substr(0, 4), "6.00")
      << "1.5 % of 400.00";
}

// The invoice shown made again as a new, unsaved invoice of another type and
// number: its customer and items with their quantities, prices and
// ICMS rate; a PIS or COFINS rate stays only where the new row's situation
// takes one.
TEST_F(FormularioSaida, TheInvoiceShownIsMadeAgainUnderAnotherTypeAndNumber) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  novaNota(form);
  item(form, 1, 2, 50);
  item(form, 2, 1, 300);
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  person.clear();
  ASSERT_TRUE(form.Novo("3", "5102", "555")) << ultima();
  EXPECT_TRUE(q.editing());
  EXPECT_EQ(q.field("cdtpsaida").asInt64(), 3);
  EXPECT_EQ(q.field("nusaida").asInt64(), 555);
  EXPECT_EQ(q.field("cdcliente").asInt64(), 1);
  ASSERT_EQ(it.recordCount(), 2);
  it.first();
  EXPECT_EQ(it.field("cddigitado").asString(), "1");
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 2);
  EXPECT_DOUBLE_EQ(it.field("vlunitario").asDouble(), 50);
  EXPECT_DOUBLE_EQ(it.field("alicms").asDouble(), 18);
  EXPECT_EQ(it.field("cdcfop").asInt64(), 5102);
  EXPECT_TRUE(it.field("nustpis").isNull() || it.field("nustpis").asString() != "01");
  EXPECT_EQ(it.field("alpis").asDouble(), 0) << "no situation taking a rate on the new row";
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa=1"), 1) << "the new invoice is not saved";
}

// The computation walks every item at each change, reading again only the rows
// that changed since its last walk: a freight spread over three items is
// rewritten on each of them every time the freight or an item changes.
TEST_F(FormularioSaida, EveryItemFollowsTheFreightAsItAndTheItemsChange) {
  exec("update tpsaida set bofrete='S' where cdempresa=1 and cdtpsaida=1");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  novaNota(form);
  for (int p : {1, 2, 1}) item(form, p, 1, 100);
  ASSERT_EQ(it.recordCount(), 3);
  auto fretes = [&it] {
    std::vector<std::string> v;
    for (it.first(); !it.eof(); it.next()) v.push_back(it.field("vlfrete").asString());
    return v;
  };
  q.field("vlfrete").setDouble(10);
  EXPECT_EQ(fretes(), (std::vector<std::string>{"3,33", "3,33", "3,34"}));
  q.field("vlfrete").setDouble(20);
  EXPECT_EQ(fretes(), (std::vector<std::string>{"6,67", "6,67", "6,66"}));
  // The second item doubles: the shares follow the values (100, 200, 100).
  it.first();
  it.next();
  it.edit();
  it.field("qtitem").setDouble(2);
  it.post();
  EXPECT_EQ(fretes(), (std::vector<std::string>{"5", "10", "5"}));
  EXPECT_EQ(q.field("vltotal").asCurrency(), orvane::core::Currency::fromUnits(420));
  // Taken off the first item, the freight goes to the other two.
  it.first();
  it.deleteRecord();
  EXPECT_EQ(fretes(), (std::vector<std::string>{"13,33", "6,67"}));

  // Freight on items without their weights is refused at the save, naming the
  // freight type; weighed, the invoice is saved.
  person.clear();
  executar(form, "actsalvar");
  EXPECT_TRUE(q.editing());
  EXPECT_EQ(ultima().rfind("Peso não foi preenchido nos itens para o tipo de frete ", 0), 0u) << ultima();
  EXPECT_NE(ultima().find(".\rFavor preencher antes de continuar."), std::string::npos) << ultima();
  for (it.first(); !it.eof(); it.next()) {
    it.edit();
    it.field("psliquido").setDouble(1.5);
    it.field("psbruto").setDouble(1.7);
    it.post();
  }
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(q.editing()) << ultima();
}

// Runs a dialog without a modal loop: the test's steps play the person.
class Roteiro : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// Settling the titles: the actions follow the status of the title in focus;
// settling all of them waits for the NF-e to be sent, then opens the
// settlement form on every open title of the invoice.
TEST_F(FormularioSaida, SettlingAllTitlesWaitsForTheNfeToBeSent) {
  notaGravada(801, 31, "98");
  exec("update saida set cdtpsaida=3 where cdsaida=801");
  for (int i : {1, 2, 3})
    orvane::testkit::comMarcaDeSaldos(conn,
         "insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, nuduplicata, cdstduplicata, cdtpduplicata, "
         "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa) values (1, :d, 801, 1, :n, :s, 1, "
         "current_date, current_date + 30, current_date + 30, 50, :v, :b)",
         {{"d", 8010 + i}, {"n", "31/" + std::to_string(i)}, {"s", i == 3 ? 2 : 1}, {"v", i == 3 ? 0 : 50},
          {"b", i == 3 ? 50 : 0}});
  Roteiro roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  orvane::finance::view::registerBankForms();
  struct Limpar {
    ~Limpar() {
      orvane::ui::view::setExecucaoDialogo(nullptr);
      orvane::finance::entradasBaixa() = {};
    }
  } limpar;
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(801));
  db::Query& d = form.regras().qryduplicata();
  ASSERT_EQ(d.recordCount(), 3);
  EXPECT_TRUE(acao(form, "actbaixatodas")->isEnabled()) << "an open title in focus";
  d.last();
  EXPECT_FALSE(acao(form, "actbaixa")->isEnabled()) << "a settled title in focus";
  EXPECT_FALSE(acao(form, "actbaixatodas")->isEnabled());
  d.first();
  ASSERT_TRUE(acao(form, "actbaixatodas")->isEnabled());
  bool aberto = false;
  roteiro.passos = [&](QDialog&) {
    aberto = true;
    return static_cast<int>(QDialog::Rejected);
  };
  person.clear();
  executar(form, "actbaixatodas");
  EXPECT_EQ(ultima(), "Não é possível baixar contas a receber de uma nota fiscal eletrônica que não tenha sido "
                      "enviada.\rFavor enviar a nota antes de baixar o contas a receber.");
  EXPECT_FALSE(aberto);
  // Sent: the settlement form takes the invoice's open titles as a list.
  exec("update saida set nustdocumento='00', nuchavenfe='35260100000000000000550010000000311000000031' where "
       "cdsaida=801");
  ASSERT_TRUE(form.Abrir(801));
  ASSERT_TRUE(acao(form, "actbaixatodas")->isEnabled()) << form.regras().qryduplicata().field("cdstduplicata").asInteger();
  std::size_t titulos = 0;
  roteiro.passos = [&](QDialog& dlg) {
    aberto = true;
    auto& b = dynamic_cast<orvane::finance::view::Tfrmbaixa&>(dlg);
    EXPECT_EQ(b.controlador().modo(), orvane::finance::TControllerBaixa::Modo::Lista);
    titulos = b.controlador().lista.size();
    return static_cast<int>(QDialog::Rejected);
  };
  person.clear();
  executar(form, "actbaixatodas");
  EXPECT_TRUE(aberto) << ultima();
  EXPECT_EQ(titulos, 2u) << "the two open titles";
  EXPECT_EQ(getInt("select count(*) from baixa"), 0) << "cancelled: nothing settled";
  // One title: the settlement form on the title in focus.
  aberto = false;
  roteiro.passos = [&](QDialog& dlg) {
    aberto = true;
    auto& b = dynamic_cast<orvane::finance::view::Tfrmbaixa&>(dlg);
    EXPECT_EQ(b.controlador().modo(), orvane::finance::TControllerBaixa::Modo::Titulo);
    return static_cast<int>(QDialog::Rejected);
  };
  executar(form, "actbaixa");
  EXPECT_TRUE(aberto) << ultima();
}

// A type and company that keep cost centres and accounts: the first item
// without a cost centre stops the save with the cursor on it, unless it is
// apportioned; then an invoice without an account stops it while an item has
// none.
TEST_F(FormularioSaida, CostCentreAndAccountAreRequiredWhenTheTypeKeepsThem) {
  exec("update tpsaida set bocntcusto='S', boplconta='S' where cdtpsaida=1");
  sessao->empresa.bocntcusto = "S";
  sessao->empresa.boplconta = "S";
  contas();
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  novaNota(form);
  item(form, 1);
  item(form, 2);
  it.first();
  it.edit();
  it.field("nucntcusto").setString("1.01");
  it.post();
  it.first();
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Centro de Custo é um campo obrigatório.");
  EXPECT_EQ(it.recNo(), 2) << "the item without one";
  EXPECT_TRUE(q.editing());
  // Apportioned, the second item passes; the account is asked next.
  exec("insert into rateio (cdempresa, cdrateio, cditsaida) values (1, 1, :i)", {{"i", it.field("cditsaida").asInt64()}});
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Plano de contas é um campo obrigatório.");
  EXPECT_TRUE(q.editing());
  for (it.first(); !it.eof(); it.next()) {
    it.edit();
    it.field("nuplconta").setString("3.01");
    it.post();
  }
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida"), 1);
  EXPECT_EQ(getInt("select count(*) from itsaida where cdplconta=2 and nuplconta='3.01'"), 2);
}

// A product typed on a sale brings the account and cost centre of its sales
// (the header's when it has none), its location after its additional
// information, the order item's price and rates on a row of an order, and,
// as a fuel on a type that declares fuel origins, one unit posted with the
// product's origins under it.
TEST_F(FormularioSaida, ATypedProductBringsItsSalesAccountLocationOrderPriceAndFuelOrigins) {
  exec("update tpsaida set bocntcusto='S', boplconta='S', boitemdsinfadicional='S', "
       "boitemdsinfadicionallocalizacao='S' where cdtpsaida=1");
  contas();
  script("update produto set cdplcontasaida=2, nuplcontasaida='3.01', cdcntcustosaida=11, nucntcustosaida='1.01', "
         "dsinfadicional='LOTE A;', dslocalizacao='PRATELEIRA 3' where cdempresa=1 and cdproduto=1;"
         "insert into produtoorigcomb (cdempresa, cdprodutoorigcomb, cdproduto, cduf, porig) values (1, 1, 2, 35, 60);"
         "insert into produtoorigcomb (cdempresa, cdprodutoorigcomb, cdproduto, cduf, porig) values (1, 2, 2, 33, 40);"
         "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido) values (1, 1, 'P1', 1, 1);"
         "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, vlunitario, alicms, "
         "alipi) values (1, 11, 1, 2, '2', 5, 150, 12, 5);");
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& it = form.regras().qryitsaida();
  it.append();
  ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
  EXPECT_EQ(it.field("cdplconta").asInteger(), 2);
  EXPECT_EQ(it.field("nuplconta").asString(), "3.01");
  EXPECT_EQ(it.field("cdcntcusto").asInteger(), 11);
  EXPECT_EQ(it.field("nucntcusto").asString(), "1.01");
  EXPECT_EQ(it.field("dsinfadicional").asString(), "LOTE A;PRATELEIRA 3");
  it.cancel();
  // Product 2 has no account of its own: the row keeps the header's (none).
  it.append();
  ASSERT_EQ(digitar(it, "nupedido", "P1"), "");
  ASSERT_EQ(digitar(it, "cddigitado", "2"), "");
  EXPECT_TRUE(it.field("nuplconta").isNull() || it.field("nuplconta").asString().empty());
  EXPECT_EQ(it.field("cditpedido").asInteger(), 11);
  EXPECT_DOUBLE_EQ(it.field("vlunitario").asDouble(), 150) << "the order item's price, not the product's";
  EXPECT_DOUBLE_EQ(it.field("alicms").asDouble(), 12);
  EXPECT_DOUBLE_EQ(it.field("alipi").asDouble(), 5);
  it.cancel();

  exec("update tpsaida set boorigcomb='S' where cdtpsaida=1");
  Tfrmsaida combustivel;
  combustivel.show();
  novaNota(combustivel);
  db::Query& ic = combustivel.regras().qryitsaida();
  db::Query& origem = combustivel.regras().qryorigcomb();
  ic.append();
  ASSERT_EQ(digitar(ic, "cddigitado", "2"), "");
  EXPECT_FALSE(ic.editing()) << "posted";
  EXPECT_DOUBLE_EQ(ic.field("qtitem").asDouble(), 1);
  ASSERT_EQ(origem.recordCount(), 2);
  double soma = 0;
  for (origem.first(); !origem.eof(); origem.next()) {
    EXPECT_EQ(origem.field("cditsaida").asInt64(), ic.field("cditsaida").asInt64());
    soma += origem.field("porig").asDouble();
  }
  EXPECT_DOUBLE_EQ(soma, 100);
}

// The codes typed are checked: an item's expense account is refused on a
// sale; the header's account, once checked, goes into every item and
// receivable, its cost centre likewise.
TEST_F(FormularioSaida, TheAccountAndCostCentreTypedAreCheckedAndCopiedToTheRows) {
  contas();
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  db::Query& d = form.regras().qryduplicata();
  novaNota(form, 1, 3);
  item(form, 1);
  item(form, 2);
  ASSERT_EQ(digitar(q, "cdcondpagto", "1"), "");
  ASSERT_EQ(d.recordCount(), 3);
  it.edit();
  EXPECT_EQ(digitar(it, "nuplconta", "4.01"),
            "O plano de contas de despesa 4.01 - COMPRAS\rnão permitido para este lançamento.\rDigite um plano de contas "
            "de receita.");
  it.cancel();
  EXPECT_NE(digitar(q, "nuplconta", "3"), "") << "a synthetic account";
  EXPECT_EQ(digitar(q, "nuplconta", "3.01"), "");
  EXPECT_EQ(q.field("cdplconta").asInteger(), 2);
  EXPECT_EQ(digitar(q, "nucntcusto", "1.01"), "");
  for (db::Query* rows : {&it, &d})
    for (rows->first(); !rows->eof(); rows->next()) {
      EXPECT_EQ(rows->field("cdplconta").asInteger(), 2) << rows->name;
      EXPECT_EQ(rows->field("nuplconta").asString(), "3.01") << rows->name;
      EXPECT_EQ(rows->field("cdcntcusto").asInteger(), 11) << rows->name;
    }
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from duplicata where cdplconta=2 and cdcntcusto=11"), 3);
}

// "Exibir" shows and hides item columns by its ticks, kept per user: "ICMS
// (Todos)" unticked hides every ICMS column, even one shown on its own;
// ticking one column afterwards shows that column alone; the same action
// ticked and unticked keeps one line in the user's row; a new form shows the
// columns of the ticks the user left.
TEST_F(FormularioSaida, TheExibirMenuShowsItemColumnsAndRemembersItsTicks) {
  exec("insert into form (cdform, nmform, nmcomponente) values (900, 'Nota Fiscal', 'FRMSAIDA')");
  auto visivel = [](Tfrmsaida& f, const std::string& campo) {
    for (const auto& c : f.tbv()->columns())
      if (c.field == campo) return c.visible;
    ADD_FAILURE() << campo;
    return false;
  };
  {
    Tfrmsaida form;
    form.show();
    EXPECT_FALSE(visivel(form, "cdmodbcicms"));
    executar(form, "actexibircdmodbcicms");
    EXPECT_TRUE(visivel(form, "cdmodbcicms")) << ultima();
    QAction* todos = acao(form, "actexibiricms");
    ASSERT_NE(todos, nullptr);
    todos->trigger();  // ticked: the ten shown
    todos->trigger();  // unticked: the ten hidden
    for (const char* c : {"nusticms", "vlicms", "vlbaseicms", "alicms", "bobaseicmsajuste", "borecuperaicms",
                          "alicmsred", "boicmsajuste", "cdmodbcicms", "borecuperaajusteicms"})
      EXPECT_FALSE(visivel(form, c)) << c;
    executar(form, "actexibiralicms");
    EXPECT_TRUE(visivel(form, "alicms"));
    EXPECT_FALSE(visivel(form, "vlicms"));
    const std::string nomes = getStr("select nmcomponente from usuarioaction where cdform=900");
    std::size_t linhas = 0;
    for (std::size_t p = nomes.find("ACTEXIBIRICMS"); p != std::string::npos; p = nomes.find("ACTEXIBIRICMS", p + 1))
      if ((p + 13 == nomes.size() || nomes[p + 13] == '\r' || nomes[p + 13] == '\n')) ++linhas;
    EXPECT_EQ(linhas, 1u) << nomes;
    // "IRRF (todos)" takes the header's IRRF with the item columns.
    QWidget* irrf = form.findChild<QWidget*>("pnlirrf");
    ASSERT_NE(irrf, nullptr);
    for (bool marcado : {true, false}) {
      executar(form, "actexibirirrf");
      EXPECT_EQ(visivel(form, "vlirrf"), marcado);
      EXPECT_EQ(irrf->isHidden(), !marcado);
      if (!marcado) continue;
      // The page of the box, as the person sees it shown.
      for (QWidget* w = irrf; w && w->parentWidget(); w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
            abas && abas->indexOf(w) >= 0)
          abas->setCurrentWidget(w);
      for (QWidget* w = irrf; w; w = w->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(w)) rolagem->ensureWidgetVisible(irrf);
      foto(form, "nota-irrf");
    }
  }
  Tfrmsaida outro;
  outro.show();
  EXPECT_TRUE(visivel(outro, "alicms"));
  EXPECT_TRUE(visivel(outro, "cdmodbcicms")) << "its own tick is still on";
  EXPECT_FALSE(visivel(outro, "vlicms"));
}

// Dialogs shown without a modal loop while it lives; each step plays the
// person in the next one.
class PassosDialogo : public orvane::ui::view::ExecucaoDialogo {
 public:
  PassosDialogo() { orvane::ui::view::setExecucaoDialogo(this); }
  ~PassosDialogo() override { orvane::ui::view::setExecucaoDialogo(nullptr); }
  std::vector<std::function<void(QDialog&)>> passos;
  int mostrados = 0;
  int executar(QDialog& d) override {
    d.show();
    if (static_cast<std::size_t>(mostrados) < passos.size()) passos[static_cast<std::size_t>(mostrados)](d);
    ++mostrados;
    d.hide();
    return d.result();
  }
};

// F11 in the item grid opens the search of the focused column: the product
// search writes the chosen product into the row; a column without a search
// shows nothing. The link columns take digits only.
TEST_F(FormularioSaida, F11SearchesTheFocusedItemColumnAndLinkCellsTakeDigitsOnly) {
  PassosDialogo passos;
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& it = form.regras().qryitsaida();
  it.append();
  auto* g = form.tbv();
  g->view()->setCurrentIndex(g->rows().index(g->rows().rowCount() - 1, g->model().columnOf("tbvcddigitado")));
  passos.passos = {[](QDialog& d) {
    auto& l = dynamic_cast<orvane::ui::view::TfrmLocalizarProduto&>(d);
    l.edit(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto)->setText("PRODUTO 2");
    l.disparar(orvane::ui::view::TfrmLocalizarProduto::Texto::nmproduto);
    l.btnOk()->click();
  }};
  QTest::keyClick(g->view(), Qt::Key_F11);
  EXPECT_EQ(passos.mostrados, 1);
  EXPECT_EQ(it.field("cdproduto").asInt64(), 2) << ultima();
  EXPECT_EQ(it.field("nmproduto").asString(), "PRODUTO 2");

  g->view()->setCurrentIndex(g->rows().index(g->rows().rowCount() - 1, g->model().columnOf("tbvvlunitario")));
  QTest::keyClick(g->view(), Qt::Key_F11);
  EXPECT_EQ(passos.mostrados, 1) << "no search behind the unit value";

  // The account of the item (nature 1 on an outgoing invoice) and of the
  // header, chosen by level code.
  contas();
  busca.textos = {"3.01", "3.01"};
  g->view()->setCurrentIndex(g->rows().index(g->rows().rowCount() - 1, g->model().columnOf("tbvnuplconta")));
  QTest::keyClick(g->view(), Qt::Key_F11);
  EXPECT_EQ(it.field("nuplconta").asString(), "3.01") << ultima();
  auto* conta = form.findChild<QLineEdit*>("edtnuplconta");
  ASSERT_NE(conta, nullptr);
  QTest::keyClick(conta, Qt::Key_F11);
  EXPECT_EQ(form.regras().qry().field("nuplconta").asString(), "3.01") << ultima();
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 1", "Pesquisar plconta 1"}));

  for (const char* coluna : {"tbvnuentrada", "tbvnupedido"}) {
    const QModelIndex celula = g->rows().index(g->rows().rowCount() - 1, g->model().columnOf(coluna));
    g->view()->setCurrentIndex(celula);
    g->view()->edit(celula);
    auto* editor = g->view()->findChild<QLineEdit*>(QString("digits_") + coluna);
    ASSERT_NE(editor, nullptr) << coluna;
    QTest::keyClicks(editor, "1a2");
    EXPECT_EQ(editor->text(), "12") << coluna;
    editor->setText("");
    editor->insert("4x");
    EXPECT_EQ(editor->text(), "") << "a pasted text with a letter is refused";
  }
}

// The "Compra" column's button: the received items chosen in the receipt
// search for the invoice's customer come in as new rows with what is left of
// each and its share of the discount; without the type's party it names the
// party and stops.
TEST_F(FormularioSaida, TheCompraColumnsButtonBringsTheChosenReceivedItemsAsNewRows) {
  script(
      "insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, bodevolucao) values (1, 7, "
      "'DEVOLUCAO', 'DEV', 'S');"
      "insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, cdcliente, dtemissao, dtsaida) values (1, "
      "70, 7070, 7, 1, current_date, current_date);"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, qtsaida, vlunitario, "
      "vltotal, vldesconto, alicms) values (1, 701, 70, 2, '2', 5, 2, 10, 50, 5, 12);"
      "update tpsaida set boentrada = 'S' where cdempresa = 1 and cdtpsaida = 1;");
  PassosDialogo passos;
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& it = form.regras().qryitsaida();
  auto* g = form.tbv();
  auto celula = [&] {
    g->view()->setCurrentIndex(
        g->rows().index(std::max(0, g->rows().rowCount() - 1), g->model().columnOf("tbvnuentrada")));
  };
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarEntrada&>(d);
    EXPECT_FALSE(d.findChild<QLineEdit*>("edtcdcliente")->isEnabled()) << "the invoice's customer";
    d.findChild<QLineEdit*>("edtcdproduto")->setText("2");
    f.btnFindClick();
    ASSERT_EQ(f.modelo().query().recordCount(), 1) << ultima();
    f.SoltarEntrada();
    f.accept();
  }};
  form.regras().qry().field("boitemdesconto").setString("S");  // the items keep their own discounts
  const int antes = it.recordCount();
  it.append();
  celula();
  QTest::keyClick(g->view(), Qt::Key_F11);
  ASSERT_EQ(passos.mostrados, 1);
  ASSERT_EQ(it.recordCount(), antes + 1) << ultima();
  EXPECT_EQ(it.field("cditentrada").asInt64(), 701);
  EXPECT_EQ(it.field("nuentrada").asInt64(), 7070);
  EXPECT_EQ(it.field("cdproduto").asInt64(), 2);
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 3) << "what is left to return";
  EXPECT_DOUBLE_EQ(it.field("vlunitario").asDouble(), 10);
  EXPECT_DOUBLE_EQ(it.field("vldesconto").asDouble(), 3);
  EXPECT_DOUBLE_EQ(it.field("alicms").asDouble(), 12);

  form.regras().qry().field("cdcliente").setNull();
  celula();
  QTest::keyClick(g->view(), Qt::Key_F11);
  EXPECT_EQ(ultima(), "Selecione um cliente antes de selecionar a compra.");
  EXPECT_EQ(passos.mostrados, 1) << "no search without the party";
}

// The "Ord Serviço" column's button: the service-order items dragged in the
// service-order search for the invoice's customer come in as new rows, each
// once, with its share of the discount; an order chosen without items gives
// the row its number; without a customer it names the customer and stops.
TEST_F(FormularioSaida, TheOrdServicoColumnsButtonBringsTheChosenServiceOrderItemsAsNewRows) {
  script(
      "insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, tpforncliente, bopessoa) values (1, 1, 'OFICINA', "
      "'C', 'S');"
      "insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdcliente, dtentrada) values (1, 80, 8080, "
      "1, 1, current_date);"
      "insert into itordserv (cdempresa, cditordserv, cdordserv, cdproduto, cddigitado, qtitem, vlunitario, "
      "vltotal, vldesconto) values (1, 801, 80, 2, '2', 4, 25, 100, 8);"
      "update tpsaida set boordserv = 'S' where cdempresa = 1 and cdtpsaida = 1;");
  PassosDialogo passos;
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& it = form.regras().qryitsaida();
  auto* g = form.tbv();
  bool visivel = false;
  for (const auto& c : g->columns())
    if (c.field == "nuordserv") visivel = c.visible;
  EXPECT_TRUE(visivel) << "the type shows the column";
  auto celula = [&] {
    g->view()->setCurrentIndex(
        g->rows().index(std::max(0, g->rows().rowCount() - 1), g->model().columnOf("tbvnuordserv")));
  };
  passos.passos = {[&](QDialog& d) {
                     auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarOrdserv&>(d);
                     EXPECT_FALSE(d.findChild<QLineEdit*>("edtcdcliente")->isEnabled()) << "the invoice's customer";
                     f.btnFindClick();
                     ASSERT_EQ(f.modelo().query().recordCount(), 1) << ultima();
                     f.SoltarOrdserv();
                     f.SoltarOrdserv();
                     f.accept();
                   },
                   [&](QDialog& d) { dynamic_cast<orvane::ui::view::TfrmLocalizarOrdserv&>(d).accept(); }};
  form.regras().qry().field("boitemdesconto").setString("S");  // the items keep their own discounts
  const int antes = it.recordCount();
  it.append();
  celula();
  QTest::keyClick(g->view(), Qt::Key_F11);
  ASSERT_EQ(passos.mostrados, 1);
  ASSERT_EQ(it.recordCount(), antes + 1) << ultima();
  EXPECT_EQ(it.field("cditordserv").asInt64(), 801);
  EXPECT_EQ(it.field("cdordserv").asInt64(), 80);
  EXPECT_EQ(it.field("nuordserv").asInt64(), 8080);
  EXPECT_EQ(it.field("cdproduto").asInt64(), 2);
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 4);
  EXPECT_DOUBLE_EQ(it.field("vlunitario").asDouble(), 25);
  EXPECT_DOUBLE_EQ(it.field("vldesconto").asDouble(), 8);

  // The order chosen with no item dragged: the row being typed takes its number.
  it.append();
  celula();
  QTest::keyClick(g->view(), Qt::Key_F11);
  ASSERT_EQ(passos.mostrados, 2);
  EXPECT_EQ(it.field("nuordserv").asInt64(), 8080) << ultima();
  it.cancel();

  form.regras().qry().field("cdcliente").setNull();
  celula();
  QTest::keyClick(g->view(), Qt::Key_F11);
  EXPECT_EQ(ultima(), "Selecione um cliente antes de selecionar um ordserv.");
  EXPECT_EQ(passos.mostrados, 2) << "no search without the customer";
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// The "Pedido" column's button: the order items dragged in the order search
// come in as new rows with their open quantity, their share of the discount
// and the additional information the order's type asks for; an item with a
// discount rate turns the invoice to discounts by item; an item whose
// production order still waits for its material requisition is named and
// left out. "Ordem Compra" needs the supplier first.
TEST_F(FormularioSaida, ThePedidoColumnsButtonBringsTheDraggedOrderItemsAsNewRows) {
  script(
      "insert into tppedido (cdempresa, cdtppedido, nmtppedido, boinfadicionalordcompra, boinfadicionalmadeira, "
      "borequisicaobaixada) values (1, 9, 'VENDA', 'S', 'S', 'S');"
      "insert into pedido (cdempresa, cdpedido, nupedido, cdcliente, cdstpedido, cdtppedido, dtemissao) values (1, "
      "90, 'P90', 1, 1, 9, current_date);"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, vlunitario, "
      "vldesconto, prdesconto, nucotacao, nuitem, qtpeca, alicms) values (1, 901, 90, 1, '1', 10, 4, 20, 30, 5, 'C1', "
      "'2', 3, 18);"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, cddigitado, qtitem, qtatendida, vlunitario) "
      "values (1, 902, 90, 2, '2', 1, 0, 50);"
      "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto) values (1, 95, 902, 2);"
      "insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao) values (1, 96, 1);"
      "insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cdordproducao) values (1, 961, "
      "96, 2, 95);"
      "update tpsaida set bopedido = 'S' where cdempresa = 1 and cdtpsaida = 1;");
  PassosDialogo passos;
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& q = form.regras().qry();
  db::Query& it = form.regras().qryitsaida();
  auto* g = form.tbv();
  auto celula = [&](const char* coluna) {
    g->view()->setCurrentIndex(
        g->rows().index(std::max(0, g->rows().rowCount() - 1), g->model().columnOf(coluna)));
  };
  passos.passos = {[&](QDialog& d) {
    auto& f = dynamic_cast<orvane::ui::view::TfrmLocalizarPedido&>(d);
    f.btnFindClick();
    db::Query& itens = f.modeloPedido().itens();
    ASSERT_EQ(itens.recordCount(), 2) << ultima();
    std::vector<db::Bookmark> linhas;
    for (const std::int64_t cd : {901, 902})
      for (itens.first(); !itens.eof(); itens.next())
        if (itens.field("cditpedido").asInt64() == cd) linhas.push_back(itens.bookmark());
    orvane::platform::widgets::RowsMimeData m;
    m.source = &f.grditens()->model();
    m.bookmarks = linhas;
    emit f.grdcoletados()->rowsDropped(&m);
    d.accept();
  }};
  q.field("boitemdesconto").setString("N");
  const int antes = it.recordCount();
  it.append();
  celula("tbvnupedido");
  QTest::keyClick(g->view(), Qt::Key_F11);
  ASSERT_EQ(passos.mostrados, 1);
  ASSERT_EQ(it.recordCount(), antes + 1) << ultima();
  EXPECT_EQ(ultima(), "O produto 2 possui requisição não baixada.");
  EXPECT_EQ(q.field("boitemdesconto").asString(), "S");
  EXPECT_EQ(it.field("cditpedido").asInt64(), 901);
  EXPECT_EQ(it.field("nupedido").asString(), "P90");
  EXPECT_DOUBLE_EQ(it.field("qtitem").asDouble(), 6) << "the open quantity";
  EXPECT_DOUBLE_EQ(it.field("vldesconto").asDouble(), 18);
  EXPECT_EQ(it.field("dsinfadicional").asString(), "O.C. C1 - 2\r3 Peça(s)");

  // An order whose status no longer allows invoicing gives no row.
  exec("update pedido set cdstpedido = 2 where cdempresa = 1 and cdpedido = 90");
  exec("delete from itrequisicao where cditrequisicao = 961");
  passos.passos.push_back(passos.passos.front());
  const int depois = it.recordCount();
  it.append();
  celula("tbvnupedido");
  QTest::keyClick(g->view(), Qt::Key_F11);
  ASSERT_EQ(passos.mostrados, 2);
  EXPECT_EQ(ultima(), "Pedido P90 não pode ser utilizado na Nota Fiscal.\rPedido se encontra no status LIQUIDADO.\r"
                      "Digite outro número de pedido.");
  it.cancel();
  EXPECT_EQ(it.recordCount(), depois);

  it.edit();
  celula("tbvcdordcompra");
  q.field("cdfornecedor").setNull();
  QTest::keyClick(g->view(), Qt::Key_F11);
  EXPECT_EQ(ultima(), "Selecione um fornecedor antes de selecionar uma ordem de compra.");
  EXPECT_EQ(passos.mostrados, 2) << "no search";
  it.cancel();
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
}

// "Exibir Campos (F8)": the chooser lists every item column with the visible
// ones ticked; OK shows exactly the ticked ones, Cancel changes nothing.
// "Altura automática" follows its button.
TEST_F(FormularioSaida, ExibirCamposShowsExactlyTheTickedColumnsAndAlturaFollowsItsButton) {
  PassosDialogo passos;
  Tfrmsaida form;
  form.show();
  auto visivel = [&form](const std::string& campo) {
    for (const auto& c : form.tbv()->columns())
      if (c.field == campo) return c.visible;
    ADD_FAILURE() << campo;
    return false;
  };
  auto marcar = [](QListWidget* l, const QString& titulo, bool on) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == titulo) l->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  };
  QAction* campos = acao(form, "actexibircampos");
  ASSERT_NE(campos, nullptr);
  EXPECT_EQ(campos->shortcut(), QKeySequence(Qt::Key_F8));
  std::vector<QString> titulos;
  passos.passos = {[&](QDialog& d) {
                     auto& c = dynamic_cast<orvane::ui::view::Tfrmexibircampos&>(d);
                     for (int i = 0; i < c.lista()->count(); ++i) titulos.push_back(c.lista()->item(i)->text());
                     marcar(c.lista(), "Produto", false);
                     marcar(c.lista(), "Mod BC ICMS", true);
                     c.btnok()->click();
                   },
                   [&](QDialog& d) {
                     auto& c = dynamic_cast<orvane::ui::view::Tfrmexibircampos&>(d);
                     marcar(c.lista(), "Código", false);
                     c.btncancel()->click();
                   }};
  campos->trigger();
  EXPECT_TRUE(std::is_sorted(titulos.begin(), titulos.end())) << "captions in ascending order";
  EXPECT_EQ(titulos.size(), form.tbv()->columns().size());
  EXPECT_FALSE(visivel("nmproduto"));
  EXPECT_TRUE(visivel("cdmodbcicms"));
  EXPECT_TRUE(visivel("cddigitado"));
  campos->trigger();
  EXPECT_EQ(passos.mostrados, 2);
  EXPECT_TRUE(visivel("cddigitado")) << "Cancel changes nothing";

  QAction* altura = acao(form, "actalturaautomatica");
  ASSERT_NE(altura, nullptr);
  altura->trigger();
  EXPECT_TRUE(form.tbv()->autoRowHeight());
  altura->trigger();
  EXPECT_FALSE(form.tbv()->autoRowHeight());
}

// Cells the person adjusted by hand are purple bold; the returned quantity is
// blue once it reaches the quantity, green below it, plain at zero.
TEST_F(FormularioSaida, AdjustedValuesAndReturnedQuantitiesAreColoured) {
  notaGravada(41, 41, "98");
  exec("update itsaida set boajustetotal = 'S', bobaseicmsajuste = 'N', qtitem = 3, qtentrada = 3 where cditsaida = 410");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(41)) << ultima();
  auto* g = form.tbv();
  auto estilo = [g](const char* coluna) { return g->model().cellStyle(0, g->model().columnOf(coluna)); };
  EXPECT_EQ(estilo("tbvvltotal").color, 0x800080u);
  EXPECT_TRUE(estilo("tbvvltotal").bold);
  EXPECT_FALSE(estilo("tbvvlicms").color.has_value()) << "its flags are off";
  EXPECT_EQ(estilo("tbvqtentrada").color, 0xFF0000u);
  exec("update itsaida set qtentrada = 1 where cditsaida = 410");
  ASSERT_TRUE(form.Abrir(41));
  EXPECT_EQ(estilo("tbvqtentrada").color, 0x008000u);
  exec("update itsaida set qtentrada = 0 where cditsaida = 410");
  ASSERT_TRUE(form.Abrir(41));
  EXPECT_FALSE(estilo("tbvqtentrada").color.has_value());
}

// The unit price shows the decimal places of the invoice's type, in the
// positive and the negative section alike; a type without them shows cents.
TEST_F(FormularioSaida, TheUnitPriceShowsTheTypesDecimalPlaces) {
  notaGravada(42, 42, "98");
  exec("update itsaida set vlunitario = 2.5 where cditsaida = 420");
  exec("update tpsaida set nucasadecimalvlunitario = 3 where cdempresa = 1 and cdtpsaida = 1");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(42)) << ultima();
  auto* g = form.tbv();
  const int c = g->model().columnOf("tbvvlunitario");
  ASSERT_GE(c, 0);
  EXPECT_EQ(g->model().column(c).mask, "R$ ,0.000;-R$ ,0.000");
  EXPECT_EQ(g->model().index(0, c).data(Qt::DisplayRole).toString(), QStringLiteral("R$ 2,500"));
  // Another invoice, of a type without decimal places.
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai) values (1, 42, 'OUTRO', 1, 'S')");
  notaGravada(43, 43, "98");
  exec("update saida set cdtpsaida = 42 where cdsaida = 43");
  exec("update itsaida set vlunitario = 2.5 where cditsaida = 430");
  ASSERT_TRUE(form.Abrir(43));
  EXPECT_EQ(g->model().column(c).mask, "");
  EXPECT_EQ(g->model().index(0, c).data(Qt::DisplayRole).toString(), QStringLiteral("2,50"));
}

// A value kept when typed takes no focus unless its adjustment flag is on; a settled
// receivable keeps its value and due date out of reach; a receivable is drawn
// in its account's colour (plain) before its status colour (red: struck out).
TEST_F(FormularioSaida, FocusAndColourRulesOfTheItemAndReceivableGrids) {
  notaGravada(42, 42, "98");
  script("update or insert into stduplicata (cdstduplicata, nmstduplicata, nucor) values (9, 'VERMELHA', 255) "
         "matching (cdstduplicata);"
         "insert into conta (cdempresa, cdconta, nmconta, nucor) values (1, 7, 'BANCO VERDE', 32768);");
  orvane::testkit::comMarcaDeSaldos(conn,
         "insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, cdstduplicata, vlduplicata, vlbaixa, "
         "dtvencimento) values (1, 421, 42, '42/1', 9, 50, 10, current_date);"
         "insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, cdstduplicata, cdconta, vlduplicata, "
         "dtvencimento) values (1, 422, 42, '42/2', 9, 7, 50, current_date);");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(42)) << ultima();
  auto* g = form.tbv();
  auto toma = [](orvane::platform::widgets::DataGrid* grade, const char* coluna) {
    return grade->view()->cellFocusRule(grade->model().columnOf(coluna));
  };
  // Each value the computation keeps when typed, with its adjustment flag.
  const std::vector<std::pair<const char*, const char*>> ajustaveis{
      {"tbvvltotal", "boajustetotal"},           {"tbvvlbaseicms", "bobaseicmsajuste"},
      {"tbvvlicms", "boicmsajuste"},             {"tbvvlbaseicmssubtrib", "bobaseicmssubtribajuste"},
      {"tbvvlicmssubtrib", "boicmssubtribajuste"}, {"tbvvlbaseipi", "bobaseipiajuste"},
      {"tbvvlbasepis", "bobasepisajuste"},       {"tbvvlbasecofins", "bobasecofinsajuste"}};
  for (const auto& [coluna, flag] : ajustaveis) {
    ASSERT_GE(g->model().columnOf(coluna), 0) << coluna;
    EXPECT_FALSE(toma(g, coluna)) << coluna;
  }
  EXPECT_TRUE(toma(g, "tbvvlunitario"));
  for (const auto& [coluna, flag] : ajustaveis)
    exec(std::string("update itsaida set ") + flag + " = 'S' where cditsaida = 420");
  ASSERT_TRUE(form.Abrir(42));
  for (const auto& [coluna, flag] : ajustaveis) EXPECT_TRUE(toma(g, coluna)) << coluna;

  auto* d = form.findChild<orvane::platform::widgets::DataGrid*>("grdduplicata");
  ASSERT_NE(d, nullptr);
  db::Query& dup = form.regras().qryduplicata();
  ASSERT_EQ(dup.recordCount(), 2);
  dup.first();
  EXPECT_FALSE(toma(d, "grdduplicatavlduplicata")) << "settled";
  EXPECT_FALSE(toma(d, "grdduplicatadtvencimento"));
  EXPECT_TRUE(toma(d, "grdduplicatadsparcela"));
  EXPECT_FALSE(toma(d, "grdduplicatacdtpag")) << "the payment means of a settled title";
  // Both titles' grids under their headings.
  auto titulos = [](orvane::platform::widgets::DataGrid* grade) {
    std::vector<std::string> t;
    for (const auto& c : grade->columns()) t.push_back(c.caption);
    return t;
  };
  EXPECT_EQ(titulos(d), (std::vector<std::string>{"Contas Receber", "Parcela", "Vencimento", "Valor", "Saldo",
                                                   "Tipo Cobrança", "Tipo de Pagamento", "Plano de Contas",
                                                   "Centro Custo"}));
  EXPECT_EQ(titulos(form.findChild<orvane::platform::widgets::DataGrid*>("grdautpagto")),
            (std::vector<std::string>{"Contas a Pagar", "Parcela", "Dt Vencimento", "Valor", "Saldo", "Tipo Cobrança",
                                      "Cód Fornecedor", "Plano de Contas", "Centro Custo"}));
  const auto r = d->model().cellStyle(0, d->model().columnOf("grdduplicatavlduplicata"));
  EXPECT_EQ(r.color, 255u);
  EXPECT_TRUE(r.strikeOut && r.bold);
  const auto v = d->model().cellStyle(1, d->model().columnOf("grdduplicatavlduplicata"));
  EXPECT_EQ(v.color, 32768u);
  EXPECT_FALSE(v.strikeOut || v.bold) << "the account's colour, without the status styles";
  dup.next();
  EXPECT_TRUE(toma(d, "grdduplicatavlduplicata")) << "nothing settled";

  // F11 in the account column of a receivable, while the invoice is edited.
  contas();
  busca.textos = {"3.01"};
  d->view()->setCurrentIndex(d->rows().index(1, d->model().columnOf("grdduplicatanuplconta")));
  QTest::keyClick(d->view(), Qt::Key_F11);
  EXPECT_TRUE(busca.chamadas.empty()) << "browsing: no search";
  executar(form, "acteditar");
  ASSERT_TRUE(form.regras().qry().editing()) << ultima();
  d->view()->setCurrentIndex(d->rows().index(1, d->model().columnOf("grdduplicatanuplconta")));
  QTest::keyClick(d->view(), Qt::Key_F11);
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 0"}));
  EXPECT_EQ(dup.field("nuplconta").asString(), "3.01") << ultima() << " row " << dup.recNo() << " state " << int(dup.state());
}

// "Redefinir" (options) re-splits the receivables of a type with receivables
// while browsing and none is settled; the invoice is opened again with them.
TEST_F(FormularioSaida, RedefinirSplitsTheReceivablesAgainUntilOneIsSettled) {
  PassosDialogo passos;
  notaGravada(43, 43, "98");
  script("update saida set cdtpsaida = 3 where cdsaida = 43;"
         "insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, nuduplicata, cdstduplicata, vlduplicata, "
         "vlsaldo, dtemissao, dtvencimento) values (1, 431, 43, 1, '43/A', 1, 60, 60, current_date, current_date + 30);"
         "insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, nuduplicata, cdstduplicata, vlduplicata, "
         "vlsaldo, dtemissao, dtvencimento) values (1, 432, 43, 1, '43/B', 1, 40, 40, current_date, current_date + 60);");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(43)) << ultima();
  foto(form, "saida-contas-a-receber");
  QAction* redefinir = acao(form, "actredefinir");
  ASSERT_NE(redefinir, nullptr);
  EXPECT_TRUE(redefinir->isEnabled());
  passos.passos = {[](QDialog& d) {
    auto& g = dynamic_cast<orvane::finance::view::TfrmdlgGerarParcelamentoDuplicata&>(d);
    EXPECT_EQ(g.controller().mtb().recordCount(), 2) << "the invoice's receivables shown";
    g.controller().EscolherCondPagto(1);
    g.mostrarTela();
    g.btnOkClick();
  }};
  redefinir->trigger();
  EXPECT_EQ(passos.mostrados, 1);
  EXPECT_EQ(getInt("select count(*) from duplicata where cdsaida = 43"), 3) << ultima();
  EXPECT_EQ(form.regras().qryduplicata().recordCount(), 3) << "reopened with the new titles";
  orvane::testkit::comMarcaDeSaldos(
      conn, "update duplicata set vlbaixa = 10 where cdduplicata = (select min(cdduplicata) from duplicata where cdsaida = 43)");
  ASSERT_TRUE(form.Abrir(43));
  EXPECT_FALSE(redefinir->isEnabled()) << "a settled receivable";
}

// Entering the payment-terms box posts the item row being typed.
TEST_F(FormularioSaida, EnteringThePaymentTermsPostsTheItemBeingTyped) {
  Tfrmsaida form;
  form.show();
  novaNota(form);
  db::Query& it = form.regras().qryitsaida();
  it.append();
  ASSERT_EQ(digitar(it, "cddigitado", "1"), "");
  it.field("qtitem").setDouble(2);
  it.field("vlunitario").setDouble(10);
  auto* condicao = form.findChild<QWidget*>("cbxcdcondpagto");
  ASSERT_NE(condicao, nullptr);
  QFocusEvent entrada(QEvent::FocusIn);
  QApplication::sendEvent(condicao, &entrada);
  EXPECT_EQ(it.state(), State::Browse) << ultima();
  EXPECT_EQ(it.recordCount(), 1);
}

// "Alterar Nº Nota Fiscal": only a service invoice of model "01"; a number the
// series holds is refused; the new number goes in with its receivables.
TEST_F(FormularioSaida, AlterarNumeroRenumbersAServiceInvoiceWithItsReceivables) {
  PassosDialogo passos;
  script("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar, boservico) values "
         "(1, 5, '01', 'SERVICO', 0, 'S', 'S');"
         "update tpsaida set cdserie = 5 where cdempresa = 1 and cdtpsaida = 3;");
  notaGravada(44, 44, "00", "01");
  notaGravada(45, 46, "00", "01");
  script("update saida set cdserie = 5, cdtpsaida = 3, cdcondpagto = 1 where cdsaida in (44, 45);"
         "insert into duplicata (cdempresa, cdduplicata, cdsaida, cdcliente, nuduplicata, cdstduplicata, vlduplicata, "
         "vlsaldo, dtemissao, dtvencimento) values (1, 441, 44, 1, '44', 1, 100, 100, current_date, current_date + 30);");
  Tfrmsaida form;
  form.show();
  auto numero = [&passos](const char* texto) {
    passos.passos.push_back([texto](QDialog& d) {
      auto& n = dynamic_cast<orvane::ui::view::TfrmdlginfNumIntervencao&>(d);
      n.edtcdintervencao()->setText(texto);
      n.btnokClick();
    });
  };
  ASSERT_TRUE(form.Abrir(44)) << ultima();
  // A number with a letter changes nothing and says nothing.
  numero("12a");
  person.clear();
  executar(form, "actalterarnusaida");
  EXPECT_TRUE(person.messages().empty()) << ultima();
  EXPECT_EQ(getInt("select nusaida from saida where cdsaida = 44"), 44);
  numero("46");
  executar(form, "actalterarnusaida");
  EXPECT_EQ(ultima(), "Número de nota fiscal (46 já existe.");
  numero("47");
  executar(form, "actalterarnusaida");
  EXPECT_EQ(ultima(), "Contas a Receber Geradas!");
  EXPECT_EQ(getInt("select nusaida from saida where cdsaida = 44"), 47);
  EXPECT_EQ(getInt("select count(*) from duplicata where cdsaida = 44 and nuduplicata starting with '47'"), 3)
      << "the receivables of the terms carry the new number";
  EXPECT_EQ(getInt("select count(*) from duplicata where cdsaida = 44 and nuduplicata starting with '44'"), 0);
  EXPECT_EQ(form.regras().qry().field("nusaida").asInt64(), 47) << "reopened";
  // Another model is refused before anything is asked.
  notaGravada(48, 48, "00");
  ASSERT_TRUE(form.Abrir(48));
  executar(form, "actalterarnusaida");
  EXPECT_EQ(ultima(), "Nota não é de serviço do modelo 01.");
  EXPECT_EQ(passos.mostrados, 3);
}

// "Copiar" asks first: No leaves the invoice shown and writes nothing; Yes makes the
// copy (its items, a new code, not yet numbered or sent) and opens it.
TEST_F(FormularioSaida, CopyingAsksFirstAndOpensTheCopy) {
  notaGravada(61, 61, "00");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  ASSERT_TRUE(form.Abrir(61)) << ultima();
  person.clear();
  executar(form, "actcopiar");
  EXPECT_EQ(ultima(), "Copiar a nota 61?");
  EXPECT_EQ(getInt("select count(*) from saida"), 1);
  EXPECT_EQ(q.field("cdsaida").asInt64(), 61);
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcopiar");
  const std::int64_t copia = getInt("select max(cdsaida) from saida");
  ASSERT_NE(copia, 61) << ultima();
  EXPECT_EQ(q.field("cdsaida").asInt64(), copia) << "the copy is opened";
  EXPECT_EQ(getInt("select count(*) from itsaida where cdsaida = :c", {{"c", copia}}), 1);
  EXPECT_EQ(getStr("select coalesce(nustdocumento, '') from saida where cdsaida = :c", {{"c", copia}}), "98");
}


// A model "02" invoice dated before the last invoice of its series asks before it is
// saved: No writes nothing and keeps it typed; Yes saves it. An exit time without
// an exit date, and a type with receivables on an invoice of total zero, are refused.
TEST_F(FormularioSaida, AModel02DatedBeforeItsSeriesLastAsksAndTheDateAndTotalChecksRefuse) {
  script("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
         "(1, 3, '02', 'SERIE D', 40, 'S');"
         "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf, boicms, bopis, bocofins, boduplicata, boarredondar) values (1, 5, 'VENDA CONSUMIDOR', 3, 'S', "
         "'C', 5102, 6102, 'S', 'S', 'S', 'N', 'N');");
  notaGravada(701, 500, "", "02");
  exec("update saida set cdserie = 3, cdtpsaida = 5 where cdsaida = 701");
  const std::string pergunta =
      "Data de emissão não pode ser anterior a data de emissão do último documento de série.\rDeseja continuar "
      "assim mesmo?";
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form, 1, 5);
  item(form, 1, 1, 100);
  const orvane::core::Date ontem(q.field("dtemissao").asDate().dateTime().addDays(-1));
  q.field("dtemissao").setDate(ontem);
  q.field("dtsaida").setDate(ontem);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_TRUE(perguntou(pergunta)) << ultima();
  EXPECT_TRUE(q.editing()) << "answered no: the invoice stays typed";
  EXPECT_EQ(getInt("select count(*) from saida"), 1);
  person.clear();
  person.answer(orvane::core::ButtonYes);
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida"), 2);

  // Model 55: no question for an earlier date; the exit time needs an exit date; a
  // type with receivables needs a total.
  novaNota(form);
  item(form, 1, 1, 100);
  q.field("dtemissao").setDate(ontem);
  q.field("dtsaida").setNull();
  person.clear();
  executar(form, "actsalvar");
  EXPECT_FALSE(perguntou(pergunta));
  EXPECT_EQ(ultima(), "Hora de saida não pode estar preenchido se a data de saída não estiver.");
  EXPECT_TRUE(q.editing());
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  novaNota(form, 1, 3);
  item(form, 1, 1, 0);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "É obrigatório valor total para Nota Fiscal que possui contas a receber.\rAltere a nota para poder "
                      "salvar.");
  EXPECT_TRUE(q.editing());
  EXPECT_EQ(getInt("select count(*) from saida"), 2);
}

// The number box of a new invoice: leaving it with a number another invoice
// of the same series holds is refused, the focus back in the box (the same
// number of another series passes); a model "02" invoice takes the number
// typed, also when it is saved without leaving the box, and its series'
// sequence stays as it was; a pasted text with a letter puts the box back.
TEST_F(FormularioSaida, TheNumberBoxOfANewInvoiceRefusesADuplicateAndNumbersAModel02) {
  script("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
         "(1, 3, '02', 'SERIE D', 40, 'S');"
         "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf, boicms, bopis, bocofins, boduplicata, boarredondar) values (1, 5, 'VENDA CONSUMIDOR', 3, 'S', "
         "'C', 5102, 6102, 'S', 'S', 'S', 'N', 'N');");
  notaGravada(701, 500, "", "02");
  exec("update saida set cdserie = 3, cdtpsaida = 5 where cdsaida = 701");
  notaGravada(702, 600, "");
  Tfrmsaida form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  db::Query& q = form.regras().qry();
  novaNota(form, 1, 5);
  auto* codigo = form.findChild<QLineEdit*>("edtcodigo");
  auto* emissao = form.findChild<QWidget*>("edtdtemissao");
  ASSERT_NE(codigo, nullptr);
  ASSERT_NE(emissao, nullptr);
  EXPECT_TRUE(codigo->isEnabled()) << "a new model 02 invoice takes its number in the box";
  const std::string duplicado = "Número de Nota Fiscal duplicado!\rDigite outro número para continuar.";
  struct Caso {
    const char* digitado;
    std::string mensagem;
    std::int64_t nusaida;
    const char* caixa;
  };
  for (const Caso& c : {Caso{"500", duplicado, 0, "500"}, Caso{"12a", "", 0, ""}, Caso{"600", "", 600, "600"}}) {
    codigo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), codigo);
    codigo->setText(c.digitado);
    person.clear();
    emissao->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ultima(), c.mensagem) << c.digitado;
    EXPECT_EQ(q.field("nusaida").asInt64(), c.nusaida) << c.digitado;
    EXPECT_EQ(codigo->text().toStdString(), c.caixa) << c.digitado;
    EXPECT_EQ(QApplication::focusWidget() == codigo, !c.mensagem.empty()) << c.digitado;
  }
  // Enter while the invoice is typed leaves the box: nothing else is opened.
  codigo->setFocus();
  codigo->setText("620");
  person.clear();
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_TRUE(person.messages().empty()) << ultima();
  EXPECT_EQ(q.state(), State::Insert);
  EXPECT_EQ(q.field("nusaida").asInt64(), 620);
  EXPECT_NE(QApplication::focusWidget(), codigo);
  item(form, 1);
  // Typed and saved straight away: a duplicate stops the save, a free number
  // is the one stored.
  codigo->setText("500");
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), duplicado);
  ASSERT_TRUE(q.editing());
  codigo->setText("610");
  person.clear();
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida where cdserie = 3 and nusaida = 610"), 1);
  EXPECT_EQ(getInt("select nusequencia from serie where cdempresa = 1 and cdserie = 3"), 40)
      << "the series gave no number";
  EXPECT_EQ(sequencia(), 100);
}


// The header's national taxation code (NFS-e): copied from the invoice type,
// checked against its table and named beside its box as typed; F11 in the
// box searches the table, only while the invoice is edited; saved with the
// invoice and named again when it is shown.
TEST_F(FormularioSaida, TheNationalTaxationCodeComesFromTheTypeIsCheckedAndSearched) {
  // The national codes ship with a new database.
  script("update tpsaida set cdnfsetribnac = '10101' where cdempresa = 1 and cdtpsaida = 1;");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  auto* caixa = form.findChild<QLineEdit*>("edtCDNFSETRIBNAC");
  ASSERT_NE(caixa, nullptr);
  QTest::keyClick(caixa, Qt::Key_F11);
  EXPECT_TRUE(busca.chamadas.empty()) << "no search while nothing is edited";
  novaNota(form);
  EXPECT_EQ(q.field("cdnfsetribnac").asInt64(), 10101) << "the type's code";
  EXPECT_EQ(q.field("nmnfsetribnac").asString(), "Análise e desenvolvimento de sistemas.");
  struct Caso {
    const char* digitado;
    std::string erro;
    std::string nome;
  };
  for (const Caso& c : {Caso{"99", "Código 99 inexistente.", "Análise e desenvolvimento de sistemas."}, Caso{"10201", "", "Programação."},
                        Caso{"", "", ""}}) {
    EXPECT_EQ(digitar(q, "cdnfsetribnac", c.digitado), c.erro) << c.digitado;
    EXPECT_EQ(q.field("nmnfsetribnac").asString(), c.nome) << c.digitado;
    EXPECT_TRUE(q.editing());
  }
  busca.codigos = {10101};
  QTest::keyClick(caixa, Qt::Key_F11);
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Localizar nfsetribnac "}));
  EXPECT_EQ(q.field("cdnfsetribnac").asInt64(), 10101) << ultima();
  EXPECT_EQ(q.field("nmnfsetribnac").asString(), "Análise e desenvolvimento de sistemas.");
  item(form, 1);
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  const std::int64_t cd = q.field("cdsaida").asInt64();
  EXPECT_EQ(getInt("select cdnfsetribnac from saida where cdsaida = :c", {{"c", cd}}), 10101);
  ASSERT_TRUE(form.Abrir(static_cast<std::int32_t>(cd)));
  auto* nome = form.findChild<QLineEdit*>("txtNMNFSETRIBNAC");
  ASSERT_NE(nome, nullptr);
  EXPECT_EQ(nome->text().toStdString(), "Análise e desenvolvimento de sistemas.");
}


// The service's municipality is checked as typed and its name shown; emptied,
// the name goes too. The destination of the operation keeps the recipient's
// label.
TEST_F(FormularioSaida, TheMunicipalityIsCheckedAndNamedAsTyped) {
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form);
  struct Caso {
    const char* digitado;
    std::string erro;
    std::string nome;
  };
  for (const Caso& c : {Caso{"4314902", "", "PORTO ALEGRE"}, Caso{"1234567", "Registro inexistente.", "PORTO ALEGRE"},
                        Caso{"", "", ""}}) {
    EXPECT_EQ(digitar(q, "cdmunicipio", c.digitado), c.erro) << c.digitado;
    EXPECT_EQ(q.field("nmmunicipio").asString(), c.nome) << c.digitado;
    EXPECT_TRUE(q.editing());
  }
  auto* rotulo = form.findChild<QLabel*>("lbldestinatario");
  ASSERT_NE(rotulo, nullptr);
  q.field("tpforncliente").setString("F");
  rotulo->setText("x");
  EXPECT_EQ(digitar(q, "cddestinooperacao", "1"), "");
  EXPECT_EQ(rotulo->text().toStdString(), "&Fornecedor");
}

// The related documents ("Consulta"): "Compra" lists the purchase items that
// point to the invoice shown, "Nota Fiscal" the items of the invoices that
// return it, each kind in its own grid; read again as another invoice is
// shown. Each grid keeps the widths the user gave its columns for the next
// form.
TEST_F(FormularioSaida, TheRelatedDocumentsListPurchasesAndReturnsAndKeepTheirWidths) {
  notaGravada(801, 81, "");
  notaGravada(802, 82, "");
  script("update itsaida set cdsaidadevolucao = 801 where cdsaida = 802;"
         "insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada) values (1, 1, 'COMPRA');"
         "insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, nuserie, dtemissao) values (1, 71, "
         "'7001', 1, '3', current_date);"
         "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, vlunitario, "
         "vltotal, cdsaida) values (1, 711, 71, 2, '2', 3, 10, 30, 801);");
  const int largura = 237;
  struct Caso {
    const char* acao;
    const char* mostrada;
    const char* oculta;
    const char* numero;
    std::string valor;
    const char* codigo;
    std::int64_t cd;
  };
  {
    Tfrmsaida form;
    form.show();
    ASSERT_TRUE(form.Abrir(801));
    db::Query& c = form.regras().qryconsulta();
    for (const Caso& k : {Caso{"actconsultaentrada", "tbvconsultaentrada", "tbvconsultasaida", "nuentrada", "7001",
                               "cdentrada", 71},
                          Caso{"actconsultasaida", "tbvconsultasaida", "tbvconsultaentrada", "nusaida", "82", "cdsaida",
                               802}}) {
      executar(form, k.acao);
      ASSERT_TRUE(c.active()) << k.acao << ultima();
      EXPECT_FALSE(form.findChild<QWidget*>(k.mostrada)->isHidden()) << k.acao;
      EXPECT_TRUE(form.findChild<QWidget*>(k.oculta)->isHidden()) << k.acao;
      ASSERT_EQ(c.recordCount(), 1) << k.acao;
      EXPECT_EQ(c.field(k.numero).asString(), k.valor);
      EXPECT_EQ(c.field(k.codigo).asInt64(), k.cd);
      EXPECT_EQ(c.field("nmproduto").asString(), k.cd == 71 ? "PRODUTO 2" : "PRODUTO 1");
    }
    EXPECT_EQ(c.field("nmtpsaida").asString(), "VENDA");
    ASSERT_TRUE(form.Abrir(802));
    EXPECT_TRUE(c.active());
    EXPECT_EQ(c.recordCount(), 0) << "nothing returns the invoice now shown";
    ASSERT_TRUE(form.Abrir(801));
    EXPECT_EQ(c.recordCount(), 1);
    executar(form, "actnovo");
    EXPECT_TRUE(!c.active() || c.isEmpty()) << "a new invoice has no related documents";
    person.answer(orvane::core::ButtonYes);
    executar(form, "actcancelar");
    EXPECT_EQ(c.recordCount(), 1) << "the invoice shown again, its related documents with it";
    auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("grdconsultasaida");
    ASSERT_NE(grade, nullptr);
    const int col = grade->model().columnOf("tbvconsultasaidanmproduto");
    ASSERT_GE(col, 0);
    grade->view()->horizontalHeader()->resizeSection(col, largura);
  }
  EXPECT_EQ(getInt("select count(*) from usuariogrid where cdusuario = 1 and nmgrid = 'TBVCONSULTASAIDA'"), 1);
  Tfrmsaida form;
  form.show();
  auto* grade = form.findChild<orvane::platform::widgets::DataGrid*>("grdconsultasaida");
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->view()->horizontalHeader()->sectionSize(grade->model().columnOf("tbvconsultasaidanmproduto")),
            largura);
  auto* outra = form.findChild<orvane::platform::widgets::DataGrid*>("grdconsultaentrada");
  EXPECT_NE(outra->view()->horizontalHeader()->sectionSize(outra->model().columnOf("tbvconsultaentradanmproduto")),
            largura)
      << "each grid keeps its own layout";
}

// Closing the form while its number box has the focus: the focus leaving the
// box of a form half destroyed runs none of the form's code.
TEST_F(FormularioSaida, ClosingTheFormWithTheFocusInItsNumberBoxRunsNothingOfIt) {
  // Inside a window, as the main window holds it: the window keeps the focus.
  QWidget janela;
  auto* form = new Tfrmsaida;
  form->setParent(&janela);
  janela.show();
  QApplication::setActiveWindow(&janela);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  auto* codigo = form->findChild<QLineEdit*>("edtcodigo");
  ASSERT_NE(codigo, nullptr);
  codigo->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(codigo->hasFocus());
  QTest::keyClicks(codigo, "123");
  delete form;
  QApplication::processEvents();
  EXPECT_EQ(getInt("select count(*) from saida"), 0);
}

// A série D invoice saved here, as the accountant's file shows it: the file
// read back by the positions of the accounting software's layout (header of
// 896, blank line of 250, values line of 866, one line of 418 per item).
TEST_F(FormularioSaida, ASerieDInvoiceSavedHereReadsBackInTheAccountantsFile) {
  script(
      "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) values "
      "(1, 3, '02', 'SERIE D', 'D', 40, 'S');"
      "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, "
      "cdcfopfuf, boicms, bopis, bocofins, boduplicata, boarredondar) values (1, 5, 'SERIE D', 3, 'S', 'C', 5102, "
      "6102, 'S', 'S', 'S', 'N', 'N');"
      "update empresa set cdalterdata='42' where cdempresa=1;"
      "update cliente set nmcliente='JOSÉ DA CONCEIÇÃO', nucep='01234-567' where cdempresa=1 and cdcliente=1;");
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  novaNota(form, 1, 5);
  item(form, 1, 2.5, 10);
  item(form, 2, 1, 3.25);
  executar(form, "actsalvar");
  ASSERT_FALSE(q.editing()) << ultima();
  const std::int64_t cd = q.field("cdsaida").asInt64();
  ASSERT_EQ(q.field("nusaida").asInt64(), 41);
  const orvane::core::Date emissao = q.field("dtemissao").asDate();

  const auto arquivo = orvane::testkit::testDir() / "serie_d_salva.txt";
  person.answerPath(arquivo);
  ASSERT_TRUE(orvane::import::ExportarSaidaPeriodo(emissao, emissao)) << ultima();
  std::ifstream in(arquivo, std::ios::binary);
  std::vector<std::string> l;
  for (std::string x; std::getline(in, x);) l.push_back(x.empty() || x.back() != '\r' ? x : x.substr(0, x.size() - 1));
  in.close();
  std::filesystem::remove(arquivo);
  ASSERT_EQ(l.size(), 5u) << "header, blank, values and two items";
  const std::vector<std::size_t> larguras = {896, 250, 866, 418, 418};
  for (std::size_t k = 0; k < l.size(); ++k) EXPECT_EQ(l[k].size(), larguras[k]) << "line " << k + 1;
  // Positions from 1, both ends included, as the layout counts them.
  auto em = [&](std::size_t linha, int de, int ate) {
    return l[linha].substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
  };
  const auto c = emissao.civil();
  auto dois = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  const std::string data = dois(c.day) + dois(c.month) + dois(c.year % 100);
  EXPECT_EQ(em(0, 1, 5), "00042");
  EXPECT_EQ(em(0, 6, 10), "NF   ");
  EXPECT_EQ(em(0, 11, 15), "D    ");
  EXPECT_EQ(em(0, 16, 28), "41           ");
  EXPECT_EQ(em(0, 32, 37), data);
  EXPECT_EQ(em(0, 59, 74), "0000000000000001");
  EXPECT_EQ(em(0, 75, 114), "JOSE DA CONCEICAO" + std::string(23, ' ')) << "plain letters";
  EXPECT_EQ(em(0, 185, 192), "01234567");
  EXPECT_EQ(em(0, 245, 245), "S");
  EXPECT_EQ(em(0, 246, 251), std::string(6 - std::to_string(cd).size(), '0') + std::to_string(cd));
  EXPECT_EQ(em(0, 253, 256), "5102");
  EXPECT_EQ(em(0, 474, 480), "3550308");
  EXPECT_EQ(l[1], std::string(250, ' '));
  // The total the form saved, in cents: 2.5 x 10 + 3.25.
  EXPECT_EQ(em(2, 1, 12), "000000002825");
  EXPECT_EQ(em(2, 25, 36), "000000002825");
  EXPECT_EQ(em(2, 89, 100), "000000002825");
  EXPECT_EQ(em(2, 202, 203), "02");
  // The items in the order typed: classification, unit, thousandths, total,
  // ICMS situation, name, code and unit price.
  EXPECT_EQ(em(3, 1, 20), "84713012" + std::string(12, ' '));
  EXPECT_EQ(em(3, 24, 33), "0000002500");
  EXPECT_EQ(em(3, 34, 45), "000000002500");
  EXPECT_EQ(em(3, 56, 58), "000");
  EXPECT_EQ(em(3, 103, 137), "PRODUTO 1" + std::string(26, ' '));
  EXPECT_EQ(em(3, 384, 392), "        1");
  EXPECT_EQ(em(3, 407, 418), "000000001000");
  EXPECT_EQ(em(4, 24, 33), "0000001000");
  EXPECT_EQ(em(4, 34, 45), "000000000325");
  EXPECT_EQ(em(4, 384, 392), "        2");
  EXPECT_EQ(em(4, 407, 418), "000000000325");
}

}  // namespace

namespace {

// Every page the form may show (an empty form shows them all) has its caption
// whole on one line of a 1366x768 screen, none behind the scroll arrows.
TEST_F(FormularioSaida, EveryPageCaptionFitsOnTheScreen) {
  Tfrmsaida form;
  form.show();
  form.resize(1366, 768);
  QApplication::processEvents();
  foto(form, "nota-vazia");
  ASSERT_EQ(form.width(), 1366);
  auto* abas = form.findChild<QTabWidget*>("pgc");
  ASSERT_NE(abas, nullptr);
  QTabBar* barra = abas->tabBar();
  int ultima = -1, visiveis = 0;
  for (int i = 0; i < abas->count(); ++i)
    if (abas->isTabVisible(i)) {
      ultima = i;
      ++visiveis;
    }
  ASSERT_GE(visiveis, 13);
  EXPECT_GE(barra->tabRect(0).left(), 0);
  EXPECT_LE(barra->tabRect(ultima).right(), barra->width()) << abas->tabText(ultima).toStdString();
}

}  // namespace
