// A company's day through its screens, offscreen, on one database copied from
// the template that orvane-dbinit creates: the company, its certificate and
// NF-e settings, a tax rule, a customer and products typed in their forms, a
// sales order typed in the order form, its invoice from the order manager's "Gerar Nota Fiscal", the NF-e
// sent from the invoice form to the local tax authority over mutual TLS, its
// DANFE, the slips of its receivables and their CNAB 240 remittance from the
// collection form, the bank's return read in the cash box, and the balance
// and statuses that follow. Each step is a test of the suite, run in order
// on the state the steps before it left; a step that cannot go on because
// one before it failed is skipped with the name of that step, and a step
// whose screen is not built says so by name.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "session/classe/erros.h"
#include "session/classe/sessao.h"
#include "app/modulos.h"
#include "session/view/formularios.h"
#include "core/currency.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
// The distribution answer has a group named emit, Qt's keyword.
#pragma push_macro("emit")
#undef emit
#include "dfe/nfe/webservices/webservices.h"
#pragma pop_macro("emit")
#include "einvoice/pdv/view/faturamento_nfce.h"
#include "einvoice/settings/view/zazi.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/balances/model/balance_check.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "finance/titles/collection/view/cobranca.h"
#include "finance/titles/collection/view/retorno_cobranca.h"
#include "finance/titles/receivables/view/duplicatacliente.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/gerar_saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/types/view/faturamento_tpsaida.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/db/webdb.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "sales/orders/controller/managerpedido.h"
#include "sales/orders/view/managerpedido.h"
#include "sales/orders/view/pedido.h"
#include "sales/orders/view/tppedido.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "fiscal/taxrules/view/regrast.h"
#include "masterdata/company/view/empresa.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/payment/view/condpagto.h"
#include "masterdata/reference/view/cfop.h"
#include "masterdata/reference/view/tabela1.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/view/manager_produto.h"
#include "stock/products/view/produto.h"
#include "stock/moves/view/movto.h"
#include "stock/products/view/tpproduto.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/colunas.h"
#include "tests/finance/collection/leitura.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/road/estrada.h"
#include "tests/support/fbserver.h"
#include "tests/support/tax_authority.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::roadtest {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace bt = finance::bankslips::testing;
using core::Currency;
using finance::cobrancateste::codigosDoPdf;
using finance::cobrancateste::saidaDoComando;
using finance::cobrancateste::textoDoPdf;

// Everything the road shares between its steps.
struct Dia {
  Dia() : dtm(std::make_unique<persistence::Tdtmmain>()), conn(dtm->confire) {}
  Previas previas;
  fs::path pasta, arquivo;
  // The server run's own Firebird server (the machine's shared one is never
  // stopped); none on the embedded database.
  std::unique_ptr<testkit::PrivateFirebirdServer> servidor;
  // The main data module; its connection is the session's, as the program
  // starts them.
  std::unique_ptr<persistence::Tdtmmain> dtm;
  db::Connection& conn;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  uitest::ScriptedPesquisas busca;
  std::unique_ptr<app::TSessao> sessao;
  std::unique_ptr<testkit::TaxAuthority> authority;
  Roteiro roteiro;
  std::int64_t cdpedido = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdsaida = 0;
  std::string chave, pdfBoletos, remessa;
  fs::path servicos;  // the local authority's addresses, typed into the NF-e settings
  Currency vltotal, primeira;
  std::int64_t cdduplicata = 0;
};

Dia* dia = nullptr;
std::string parou;  // the first step that failed

std::string mensagens() {
  std::string t;
  for (const auto& m : dia->person.messages()) t += m.text + "\n";
  return t;
}
// The check digit of an access key (modulus 11 over its first 43 digits).
int digitoChave(const std::string& k43) {
  int soma = 0, peso = 2;
  for (auto i = k43.rbegin(); i != k43.rend(); ++i) {
    soma += (*i - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

// The bar codes zbarimg reads on the first page of a PDF drawn at 300 dpi
// (the DANFE's key in Code 128 is too dense for less).
std::string codigosDaPrimeiraPagina(const fs::path& pdf) {
  const std::string png = pdf.string() + "-300";
  saidaDoComando("pdftoppm -r 300 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png + "'");
  const std::string lido = saidaDoComando("zbarimg -q '" + png + ".png'");
  std::error_code ec;
  fs::remove(png + ".png", ec);
  return lido;
}

std::string soDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// A record the step saved, opened in its form for the picture.
template <class Form, class Codigo>
void retratoDoRegistro(Codigo codigo, const std::string& nome) {
  if (pastaDeRetratos().empty()) return;
  Form f;
  f.show();
  if (f.Abrir(codigo))
    retrato(f, nome);
  else
    ADD_FAILURE() << nome << ": the record " << codigo << " did not open";
}

// The tables the generic table form lists, read again once the road's forms
// have written their rows.
void tabelasDaEmpresa() { dia->sessao->Tabela.Ler("", false); }

class Estrada : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path pasta = testkit::testDir() / ("road-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    dia = new Dia;
    dia->pasta = pasta;
    dia->arquivo = testkit::freshCopy("road");
    if (testkit::useServer()) dia->servidor = std::make_unique<testkit::PrivateFirebirdServer>();
    dia->conn.open(dia->servidor ? dia->servidor->settingsFor(dia->arquivo) : testkit::settingsFor(dia->arquivo));
    dia->sessao = std::make_unique<app::TSessao>(dia->conn, dia->web, "orvane_road_test", dia->person);
    dia->sessao->Tabela.Ler("", false);
    ui::setPesquisas(&dia->busca);
    ui::view::setExecucaoDialogo(&dia->roteiro);
    platform::report::setPreviewer(&dia->previas);
    persistence::setDtmmain(dia->dtm.get());
    // The program's own registrations: forms, actions and the hooks between
    // modules (the order manager's "Gerar Nota Fiscal" among them).
    app::registerAllForms();
  }
  static void TearDownTestSuite() {
    invoicing::TControllerGerarSaida::aberturas().abrirNota = {};
    persistence::setDtmmain(nullptr);
    platform::report::setPreviewer(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    ui::setPesquisas(nullptr);
    invoicing::sessionLists() = invoicing::SessionLists();
    fiscal::listasFiscais().Clear();
    stock::listasProdutos().Clear();
    dia->authority.reset();
    dia->sessao.reset();
    dia->dtm.reset();
    dia->servidor.reset();
    std::error_code ec;
    // The database the day leaves, for the month's road (tests/road/road_month_test.cpp)
    // to go on from; none when a step failed.
    const fs::path deixado = diaDeixado();
    fs::remove(deixado, ec);
    if (parou.empty() && !::testing::UnitTest::GetInstance()->Failed())
      fs::copy_file(dia->arquivo, deixado, fs::copy_options::overwrite_existing, ec);
    fs::remove_all(dia->pasta, ec);
    fs::remove(dia->arquivo, ec);
    delete dia;
    dia = nullptr;
  }
  void SetUp() override {
    if (!parou.empty()) GTEST_SKIP() << "not walked: the road stopped at " << parou;
    dia->person.clear();
    dia->roteiro.vistos.clear();
    dia->roteiro.passos.clear();
  }
  void TearDown() override {
    if (dia->authority && !dia->authority->failures().empty())
      ADD_FAILURE() << "the authority: " << dia->authority->failures().front();
    if (HasFailure() && parou.empty()) parou = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
};

// 1. The company's settings, its certificate, a customer and products,
// typed in their forms as the person does and saved by each form's "Salvar".
// The company in the company form (Cadastro > Empresa): the issuer's data
// and the road's settings.
void empresaPeloFormulario() {
  auto f = formulario<masterdata::view::TfrmEmpresa>("actempresa");
  ASSERT_NE(f, nullptr);
  acionar(*f, "acteditar");
  ASSERT_EQ(f->qry().state(), db::Dataset::State::Edit) << mensagens();
  EXPECT_EQ(digitar(f->qry(), {{"rzsocial", "EMPRESA TESTE LTDA"},
                               {"nmempresa", "EMPRESA TESTE"},
                               {"nucnpj", "12.345.678/0001-95"},
                               {"dsendereco", "RUA DAS FLORES"},
                               {"dsnumero", "100"},
                               {"nmbairro", "CENTRO"},
                               {"nucep", "01001-000"},
                               {"cduf", "35"},
                               {"cdmunicipio", "3550308"},
                               {"nufone1", "(11) 3333-4444"},
                               {"nuinscest", "110.042.490.114"},
                               {"cdtpregimetributario", "3"},
                               {"cdtpregime", "3"},
                               {"dsmaskgrupo", "99.99"},
                               {"nucnae", "4751-2/01"},
                               {"bonupedido", "N"},
                               {"boclientecdreduzido", "S"},
                               {"tpsequencianuduplicata", "2"},
                               {"nudiasanteriormovbancario", "-1"},
                               {"nudiasposteriormovbancario", "-1"},
                               {"bocntcusto", "N"},
                               {"boplconta", "N"}}),
            "");
  acionar(*f, "actsalvar");
  EXPECT_EQ(f->qry().state(), db::Dataset::State::Browse) << mensagens();
}

// A combo box's entry of that data (or, for a text, of that text).
void escolher(QComboBox* b, const QVariant& v) {
  ASSERT_NE(b, nullptr);
  const int i = v.typeId() == QMetaType::QString ? b->findText(v.toString()) : b->findData(v);
  ASSERT_GE(i, 0) << v.toString().toStdString();
  b->setCurrentIndex(i);
}

// The A1 certificate, the authority's state and environment and the NF-e
// settings in "Configuração" from the invoice form's NF-e menu ("Configurar").
void certificadoPeloFormulario() {
  const auto& certs = testdfe::testCertificates();
  invoicing::view::Tfrmsaida form;
  form.show();
  dia->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("Certificado");
    z.edtcaminho()->setText(QString::fromStdString(certs.issuerP12.string()));
    z.edtSenha()->setText(QString::fromStdString(certs.password));
    z.mostrarPagina("WebService");
    escolher(z.controle<QComboBox>("cbxcduf"), QVariant(qlonglong{35}));
    escolher(z.controle<QComboBox>("rgcdambiente"), QVariant(QStringLiteral("Homologação")));
    z.controle<QLineEdit>("edttimeout")->setText(QStringLiteral("4000"));
    z.controle<QLineEdit>("edtnutentativa")->setText(QStringLiteral("3"));
    z.controle<QLineEdit>("edtnuintervalo")->setText(QStringLiteral("1000"));
    z.controle<QLineEdit>("edtarquivoservicos")->setText(QString::fromStdString(dia->servicos.string()));
    z.controle<QLineEdit>("edtcertificadosconfiaveis")->setText(QString::fromStdString(nettest::pki().caCert.string()));
    z.mostrarPagina("NFE");
    escolher(z.controle<QComboBox>("cbxcdformaemissaonfe"), QVariant(qlonglong{1}));
    z.controle<QLineEdit>("edtIdToken")->setText(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
    z.controle<QLineEdit>("edtToken")->setText(QStringLiteral("1"));
    z.controle<QPlainTextEdit>("memdscontingencia")->setPlainText(QStringLiteral("Sem comunicacao com a SEFAZ"));
    z.controle<QLineEdit>("edtnfedspathsalvar")->setText(QString::fromStdString((dia->pasta / "xml").string()));
    z.controle<QLineEdit>("edtdspathdanfe")->setText(QString::fromUtf8(ORVANE_PRINTFORMS_TEMPLATES "/Danfe.fr3"));
    z.controle<QLineEdit>("edtdspathdanfenfce")
        ->setText(QString::fromUtf8(ORVANE_PRINTFORMS_TEMPLATES "/DANFeNFCe.fr3"));
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(form, "actnfeconfigurar");
}

// Another certificate file typed into the "Certificado" page of "Configuração".
void certificadoDoArquivo(const fs::path& p12) {
  invoicing::view::Tfrmsaida form;
  form.show();
  dia->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("Certificado");
    z.edtcaminho()->setText(QString::fromStdString(p12.string()));
    z.edtSenha()->setText(QString::fromStdString(testdfe::testCertificates().password));
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(form, "actnfeconfigurar");
}

// Rows typed into the main window's table form of a catalogued table (the
// grid's "Gravar" after each); the first refusal shown, empty when none.
std::string linhasPelaTabela(const std::string& tabela,
                             const std::vector<std::vector<std::pair<const char*, std::string>>>& linhas) {
  const auto* fabrica = app::view::tableForm();
  if (!fabrica) return "no table form";
  QWidget painel;
  std::unique_ptr<masterdata::view::TfrmTabela1> f(
      dynamic_cast<masterdata::view::TfrmTabela1*>((*fabrica)(&painel, tabela)));
  if (!f) return "no form for " + tabela + ": " + mensagens();
  db::Dataset& ds = f->grade().modelo().dados();
  for (const auto& valores : linhas) {
    dia->person.clear();
    ds.append();
    const std::string recusa = digitar(ds, valores);
    if (!recusa.empty()) return recusa;
    f->grade().actgravar()->trigger();
    if (ds.editing()) return tabela + ": " + mensagens();
  }
  return {};
}

// The sale CFOPs in and out of the state allowed for the tax rule of sales
// orders, in the CFOP form ("Considerar para aplicar a regra de situação no
// pedido de venda").
void cfopsPeloFormulario() {
  auto f = formulario<masterdata::view::Tfrmcfop>("actCFOP");
  ASSERT_NE(f, nullptr);
  for (const std::int64_t cfop : {5102, 6102}) {
    ASSERT_TRUE(f->Abrir(cfop)) << mensagens();
    acionar(*f, "acteditar");
    f->qry().field("bopedido").setString("S");
    acionar(*f, "actsalvar");
    EXPECT_EQ(f->qry().state(), db::Dataset::State::Browse) << cfop << " " << mensagens();
  }
}

// The product type "MERCADORIA" (goods kept in stock) in the product-type
// form; its code.
std::int64_t tipoDeProdutoPeloFormulario() {
  auto f = formulario<stock::view::Tfrmtpproduto>("acttpproduto");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmtpproduto", "MERCADORIA"}, {"boestoque", "S"}, {"bomedicamento", "N"}}), "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdtpproduto").asInt64();
}

// The payment terms "30/60/90" in the payment-terms form, three instalments
// 30, 60 and 90 days after the issue; their code.
std::int64_t condicaoPeloFormulario() {
  auto f = formulario<masterdata::view::TfrmCondPagto>("actCondpagto");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmcondpagto", "30/60/90"}, {"bosaida", "S"}}), "");
  db::Dataset& d = f->qrydetail();
  for (const char* dias : {"30", "60", "90"}) {
    d.append();
    EXPECT_EQ(digitar(d, {{"nudias", dias}}), "");
    d.post();
  }
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdcondpagto").asInt64();
}

// The Banco do Brasil account with its CNAB 240 slip setting (wallet 17,
// agreement 4827) in the bank-account form, saved together; the account's code.
std::int64_t contaPeloFormulario() {
  auto f = formulario<finance::view::TfrmConta>("actConta");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmconta", "BANCO DO BRASIL"},
                               {"cdtpconta", "1"},
                               {"cdbanco", "1"},
                               {"nuagencia", "0372-8"},
                               {"nuconta", "70431-2"},
                               {"prmulta", "2"},
                               {"prjuros", "3"}}),
            "");
  // The opening balance of zero as of the first day of 2020, before every move of the road.
  f->qry().field("dtsaldo").setDate(core::Date::fromCivil(2020, 1, 1));
  fs::create_directories(dia->pasta / "remessa");
  db::Dataset& b = f->qrysetboleto();
  b.append();
  EXPECT_EQ(digitar(b, {{"nmsetboleto", "BB 17"},
                        {"boativado", "S"},
                        {"tparquivocobranca", "240"},
                        {"cdsetboletorespemissao", "1"},
                        {"cdsetboletocaractitulo", "1"},
                        {"cdtpcarteiraboleto", "1"},
                        {"nucarteira", "17"},
                        {"cdcedente", "4827"},
                        {"nuconvenio", "4827"},
                        {"dsmodalidade", "019"},
                        {"dsespecie", "DM"},
                        {"boaceite", "N"},
                        {"dsboleto", "modelo"},
                        {"dsboletocarne", "modelo"},
                        {"dsboletofatura", "modelo"},
                        {"dspathremessa", (dia->pasta / "remessa").string()}}),
            "");
  b.post();
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdconta").asInt64();
}

// An invoice type in the invoice-type form (Tabelas > Tipo > Nota Fiscal
// Saída), for customers, CFOP 5102 in the state and 6102 out of it, ICMS, PIS
// and COFINS, receivables; its code. "VENDA": an NF-e of series 1 from sales
// orders stored at once; "VENDA NFCE": an NFC-e of series 2 at the counter.
std::int64_t tipoDeNotaPeloFormulario(const char* nome = "VENDA", const char* serie = "1", bool pedido = true) {
  auto f = formulario<invoicing::view::Tfrmtpsaida>("acttpsaida");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmtpsaida", nome},
                               {"nmreduzido", nome},
                               {"cdserie", serie},
                               {"tpentsai", "S"},
                               {"tpforncliente", "C"},
                               {"cdcfopduf", "5102"},
                               {"cdcfopfuf", "6102"},
                               {"dsnaturezaoperacao", "VENDA DE MERCADORIA"},
                               {"boicms", pedido ? "S" : "N"},
                               {"bopis", "S"},
                               {"bocofins", "S"},
                               {"boduplicata", "S"},
                               {"bovlduplicatadiferentevltotal", "N"},
                               {"bovisualizarimpressao", "S"},
                               {"bopedido", pedido ? "S" : "N"},
                               {"bogerarpedidodireto", pedido ? "S" : "N"}}),
            "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdtpsaida").asInt64();
}

// The web services' time-out in the NF-e settings ("Configuração" from the
// invoice form's NF-e menu), as the fault of an authority that does not
// answer asks for a shorter one.
void tempoLimitePeloFormulario(invoicing::view::Tfrmsaida& form, int ms) {
  dia->roteiro.passos.push_back([&](QDialog& d) {
    auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
    z.mostrarPagina("WebService");
    z.controle<QLineEdit>("edttimeout")->setText(QString::number(ms));
    z.actsalvar()->trigger();
    return z.result();
  });
  acionar(form, "actnfeconfigurar");
}

// The order type "VENDA" in the order-type form (Tabelas > Tipo > Pedido
// Venda): orders with payment terms, discounts and ICMS; its code.
std::int64_t tipoDePedidoPeloFormulario() {
  auto f = formulario<sales::view::Tfrmtppedido>("actTpPedido");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmtppedido", "VENDA"},
                               {"bocondpagto", "S"},
                               {"boativar", "S"},
                               {"bodesconto", "S"},
                               {"boicms", "S"}}),
            "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdtppedido").asInt64();
}

// Tax rule "VENDA TRIBUTADA" in the tax-rule form: one line for CFOP 5102,
// ICMS 00 at 18 %, IPI 99, PIS and COFINS 01 at 1.65 % and 7.6 %; its code.
std::int64_t regraPeloFormulario() {
  auto f = formulario<fiscal::view::TfrmRegrast>("actregrast");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  f->qry().field("nmregrast").setString("VENDA TRIBUTADA");
  acionar(*f, "actitregrastinserir");
  const std::string recusa = digitar(f->qrydetail(), {{"cdcfop", "5102"},
                                                      {"nusticms", "00"},
                                                      {"alicms", "18"},
                                                      {"nustipi", "99"},
                                                      {"nustpis", "01"},
                                                      {"alpis", "1.65"},
                                                      {"nustcofins", "01"},
                                                      {"alcofins", "7.6"}});
  EXPECT_EQ(recusa, "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdregrast").asInt64();
}

// The customer in the customer form (Cadastro > Cliente); its code.
std::int64_t clientePeloFormulario() {
  auto f = formulario<masterdata::view::TfrmCliente>("actCliente");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"tppessoa", "J"},
                               {"nmcliente", "CLIENTE TESTE"},
                               {"rzsocial", "CLIENTE TESTE SA"},
                               {"nucnpj", "11.222.333/0001-81"},
                               {"dsendereco", "AVENIDA BRASIL"},
                               {"dsnumero", "2000"},
                               {"nmbairro", "JARDIM"},
                               {"cduf", "35"},
                               {"cdmunicipio", "3550308"},
                               {"cdpais", "1058"},
                               {"nucep", "01310-100"},
                               {"nuinscest", "987654326001"},
                               {"cdindiedest", "1"},
                               {"vllimite", "0"}}),
            "");
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdcliente").asInt64();
}

// The products' group made in the product manager ("Novo" on the tree's
// root, its name typed by the person); its level ("" when not made).
std::string grupoPeloGerenciador() {
  auto f = formulario<stock::view::TfrmManagerproduto>("actManagerproduto");
  if (!f) return {};
  f->selecionar(0);
  dia->person.answerText("Mercadorias");
  acionar(*f, "actnovo");
  return texto("select nunivel from grupo where cdempresa=1 and nmgrupo='MERCADORIAS' and cdgrupopai is null and "
               "boproduto='S'");
}

// A product in the product form (Cadastro > Produto) of group level `nivel`
// under tax rule `regra`; its code.
std::int64_t produtoPeloFormulario(const char* nome, const char* alternativo, const char* preco, std::int64_t regra,
                                   const std::string& nivel) {
  auto f = formulario<stock::view::TfrmProduto>("actProduto");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmproduto", nome},
                               {"cdalternativo", alternativo},
                               {"cdtpproduto", "1"},
                               {"nunivel", nivel},
                               {"cdunidade", "1"},
                               {"cdorigem", "0"},
                               {"cdtpitem", "00"},
                               {"nuclfiscal", "84713012"},
                               {"vlvenda", preco},
                               {"nusticms", "00"},
                               {"boicms", "S"},
                               {"alicms", "18"},
                               {"cdregrast", std::to_string(regra)},
                               {"bopedido", "S"},
                               {"bosaida", "S"}}),
            "")
      << nome;
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdproduto").asInt64();
}

// The opening stock of the three products, 100 of each at 10.00, by an
// entry (move type 2) in the stock-move form (Movimentação > Estoque).
void estoquePeloFormulario() {
  auto f = formulario<stock::view::Tfrmmovto>("actMovto");
  ASSERT_NE(f, nullptr);
  acionar(*f, "actnovo");
  ASSERT_EQ(f->qry().state(), db::Dataset::State::Insert) << mensagens();
  f->qry().field("cdtpmovto").setInteger(2);
  for (const char* produto : {"1", "2", "3"}) {
    f->NovoItem();
    EXPECT_EQ(digitar(f->qrydetail(), {{"cddigitado", produto}, {"qtitem", "100"}, {"vlunitario", "10"}}), "")
        << produto;
    f->qrydetail().post();
  }
  acionar(*f, "actsalvar");
  EXPECT_FALSE(f->qry().editing()) << mensagens();
}

TEST_F(Estrada, Step1_SettingsCertificateCustomerAndProducts) {
  tabelasDaEmpresa();
  ASSERT_TRUE(dia->sessao->empresa.CarregarEmpresa(1));
  ASSERT_TRUE(dia->sessao->usuario.Select(std::int64_t{1}));
  dia->sessao->cdcomputadorValue = 1;
  dia->sessao->cfop.Ler("", false);
  dia->sessao->stipi.Ler("");
  dia->sessao->stpis.Ler("");
  dia->sessao->stcofins.Ler("");
  app::registerAllCodeLists(*dia->sessao);
  for (const auto& c : dia->sessao->codeLists()) c.load();
  invoicing::sessionLists().cfop = &dia->sessao->cfop;
  dia->authority = std::make_unique<testkit::TaxAuthority>(einvoicetest::arquivosAutoridade());
  fs::create_directories(dia->pasta / "servicos");
  dia->servicos = einvoicetest::servicosAutoridade(*dia->authority, dia->pasta / "servicos");

  empresaPeloFormulario();
  ASSERT_FALSE(HasFailure()) << mensagens();
  EXPECT_EQ(soDigitos(texto("select nucnpj from empresa where cdempresa=1")), "12345678000195");
  EXPECT_EQ(texto("select nmempresa || '|' || cduf || '|' || cdmunicipio || '|' || boclientecdreduzido from empresa "
                  "where cdempresa=1"),
            "EMPRESA TESTE|35|3550308|S");
  ASSERT_TRUE(dia->sessao->empresa.CarregarEmpresa(1));

  certificadoPeloFormulario();
  ASSERT_EQ(dia->roteiro.vistos.size(), 1u) << "the settings dialog";
  const auto& certs = testdfe::testCertificates();
  EXPECT_EQ(texto("select dscaminho from empresacertificado where cdempresa=1"), certs.issuerP12.string());
  const std::string senha = texto("select dssenha from empresacertificado where cdempresa=1");
  EXPECT_FALSE(senha.empty());
  EXPECT_EQ(senha.find(certs.password), std::string::npos) << "the password never in clear";
  EXPECT_EQ(texto("select cduf || '|' || cdambiente || '|' || timeout from empresawebservice where cdempresa=1"),
            "35|1|4000");
  EXPECT_EQ(numero("select cdformaemissaonfe from empresanfe where cdempresa=1"), 1);
  EXPECT_EQ(texto("select dspathdanfe from empresadanfe where cdempresa=1"),
            std::string(ORVANE_PRINTFORMS_TEMPLATES) + "/Danfe.fr3");
  // The certificate of the settings is the issuer's own.
  std::string assunto;
  testdfe::runCommand("openssl pkcs12 -in '" + certs.issuerP12.string() + "' -passin pass:" + certs.password +
                          " -nokeys -clcerts 2>/dev/null | openssl x509 -noout -subject",
                      &assunto);
  EXPECT_NE(assunto.find("12345678000195"), std::string::npos) << assunto;

  cfopsPeloFormulario();
  EXPECT_EQ(numero("select count(*) from cfop where cdcfop in (5102, 6102) and bopedido='S'"), 2);
  dia->sessao->cfop.Ler("", false);

  // The NF-e series 1 and the NFC-e series 2 (two tries before going offline),
  // and the customer status of new customers, in their table forms.
  EXPECT_EQ(linhasPelaTabela("serie", {{{"nmserie", "NFE"},
                                        {"nuserie", "1"},
                                        {"nudocfiscalicms", "55"},
                                        {"nusequencia", "0"},
                                        {"boativar", "S"}},
                                       {{"nmserie", "NFCE"},
                                        {"nuserie", "2"},
                                        {"nudocfiscalicms", "65"},
                                        {"nusequencia", "0"},
                                        {"nutentativaoffline", "2"},
                                        {"boativar", "S"}}}),
            "");
  EXPECT_EQ(texto("select list(cdserie || ':' || nudocfiscalicms, ',') from (select cdserie, nudocfiscalicms from "
                  "serie where cdempresa=1 order by cdserie)"),
            "1:55,2:65");
  EXPECT_EQ(linhasPelaTabela("stcliente", {{{"nmstcliente", "ATIVO"},
                                            {"bonovo", "S"},
                                            {"boalterar", "S"},
                                            {"boexcluir", "S"},
                                            {"bogerarinfo", "S"},
                                            {"bogerarpedido", "S"},
                                            {"bogerarsaida", "S"},
                                            {"bogerarcomissao", "S"}}}),
            "");
  EXPECT_EQ(numero("select count(*) from stcliente where cdempresa=1 and bonovo='S' and bogerarpedido='S'"), 1);
  // The IPI framework code 999 of CFOP 5102 with IPI situation 99.
  EXPECT_EQ(linhasPelaTabela("cfopstipi", {{{"cdcfop", "5102"}, {"nustipi", "99"}, {"cdenquadramento", "999"}}}), "");
  EXPECT_EQ(numero("select count(*) from cfopstipi where cdcfop=5102 and nustipi='99' and cdenquadramento='999'"), 1);
  ASSERT_FALSE(HasFailure());

  ASSERT_EQ(tipoDeProdutoPeloFormulario(), 1) << mensagens();
  EXPECT_EQ(texto("select boestoque from tpproduto where cdempresa=1 and cdtpproduto=1"), "S");
  stock::listasProdutos().tpproduto.Ler("", "cdtpproduto", false);
  ASSERT_EQ(condicaoPeloFormulario(), 1) << mensagens();
  EXPECT_EQ(texto("select list(nudias, ',') from (select nudias from itcondpagto where cdempresa=1 and "
                  "cdcondpagto=1 order by nudias)"),
            "30,60,90");
  ASSERT_EQ(contaPeloFormulario(), 1) << mensagens();
  EXPECT_EQ(texto("select c.cdbanco || '|' || c.nuagencia || '|' || c.nuconta || '|' || s.nucarteira || '|' || "
                  "s.nuconvenio || '|' || s.tparquivocobranca from conta c join setboleto s on s.cdempresa=c.cdempresa "
                  "and s.cdconta=c.cdconta where c.cdempresa=1 and c.cdconta=1"),
            "1|0372-8|70431-2|17|4827|240");
  EXPECT_EQ(texto("select dtsaldo from conta where cdempresa=1 and cdconta=1"), "01/01/2020");
  ASSERT_EQ(tipoDeNotaPeloFormulario(), 1) << mensagens();
  EXPECT_EQ(texto("select cdserie || '|' || cdcfopduf || '|' || cdcfopfuf || '|' || bopis || bocofins || "
                  "bogerarpedidodireto from tpsaida where cdempresa=1 and cdtpsaida=1"),
            "1|5102|6102|SSS");
  ASSERT_EQ(tipoDePedidoPeloFormulario(), 1) << mensagens();
  EXPECT_EQ(texto("select boicms || bocondpagto from tppedido where cdempresa=1 and cdtppedido=1"), "SS");

  const std::int64_t regra = regraPeloFormulario();
  ASSERT_GT(regra, 0) << mensagens();
  EXPECT_EQ(texto("select i.cdcfop || '|' || i.nusticms || '|' || i.nustpis || '|' || i.nustcofins from itregrast i "
                  "where i.cdempresa=1 and i.cdregrast=:r",
                  {{"r", regra}}),
            "5102|00|01|01");

  dia->cdcliente = clientePeloFormulario();
  ASSERT_GT(dia->cdcliente, 0) << mensagens();
  EXPECT_EQ(texto("select nucnpj || '|' || cduf || '|' || cdmunicipio from cliente where cdempresa=1 and "
                  "cdcliente=:c",
                  {{"c", dia->cdcliente}}),
            "11.222.333/0001-81|35|3550308");

  const struct {
    const char* nome;
    const char* preco;
  } produtos[] = {{"PRODUTO DE TESTE", "50"}, {"TECLADO", "120"}, {"MOUSE", "35.5"}};
  const std::string nivel = grupoPeloGerenciador();
  ASSERT_FALSE(nivel.empty()) << "the products' group was not made in the product manager\n" << mensagens();
  std::int64_t esperado = 0;
  for (const auto& p : produtos) {
    const std::string alternativo = std::to_string(++esperado);
    const std::int64_t cd = produtoPeloFormulario(p.nome, alternativo.c_str(), p.preco, regra, nivel);
    ASSERT_EQ(cd, esperado) << p.nome << " " << mensagens();
  }
  EXPECT_EQ(nivel, "01");
  EXPECT_EQ(numero("select count(*) from produto p join grupo g on g.cdempresa=p.cdempresa and g.cdgrupo=p.cdgrupo "
                   "where p.cdempresa=1 and p.cdregrast=:r and p.nusticms='00' and g.nunivel=:n",
                   {{"r", regra}, {"n", nivel}}),
            3);
  // The opening stock: 100 of each product by an entry in the stock-move form.
  estoquePeloFormulario();
  EXPECT_EQ(numero("select count(*) from produto where cdempresa=1 and qtestoque=100 and qtdisponivel=100"), 3)
      << texto("select list(cdproduto || ':' || qtestoque || '/' || qtdisponivel) from produto");
  tabelasDaEmpresa();
  retratoDoRegistro<stock::view::TfrmProduto>(std::int64_t{1}, "01-produto");
}

// 2. A sales order of three items typed in the order form and saved, its
// quantities committed in the products' stock counters.
// An order of customer 1 typed in the order form and saved, of the items
// (product code, quantity); its code (0 when the save refused it).
std::int64_t pedidoPeloFormulario(const std::vector<std::pair<const char*, double>>& itens) {
  sales::view::TfrmPedido f;
  f.show();
  acionar(f, "actnovo");
  if (f.qry().state() != db::Dataset::State::Insert) return 0;
  const core::Date hoje(dia->sessao->serverTimestamp());
  f.qry().field("dtemissao").setDate(hoje);
  f.qry().field("dtprventrega").setDate(hoje);
  f.qry().field("cdcliente").setInt64(dia->cdcliente);
  f.qry().field("cdcondpagto").setInt64(1);
  f.qry().field("cdtpfrete").setString("9");  // no freight
  for (const auto& [produto, qt] : itens) {
    db::Query& it = f.qryitpedido();
    it.append();
    it.field("cddigitado").setString(produto);
    it.field("qtitem").setDouble(qt);
    it.post();
  }
  acionar(f, "actsalvar");
  if (f.qry().state() != db::Dataset::State::Browse) return 0;
  return numero("select max(cdpedido) from pedido where cdempresa=1");
}

// The order's invoice by "Gerar Nota Fiscal" of the order manager, type 1
// chosen in the generate-invoice dialog; the invoice's code (0 when none).
std::int32_t notaDoPedido(std::int64_t cdpedido) {
  std::int32_t aberta = 0;
  invoicing::TControllerGerarSaida::aberturas().abrirNota = [&](std::int32_t cd) { aberta = cd; };
  sales::view::Tfrmmanagerpedido m;
  m.show();
  for (QLineEdit* e : {m.edtdtemissaoi(), m.edtdtemissaof()}) e->clear();
  acionar(m, "actpedido");
  if (!m.lista().locate("cdpedido", core::Value(cdpedido))) return 0;
  dia->roteiro.passos.push_back([](QDialog& d) {
    auto& g = dynamic_cast<invoicing::view::TfrmdlgGerarSaida&>(d);
    g.escolherTipo(1);
    g.btnOkClick();
    return d.result();
  });
  acionar(m, "actgerarsaida");
  invoicing::TControllerGerarSaida::aberturas().abrirNota = {};
  return aberta;
}

TEST_F(Estrada, Step2_ASalesOrderOfThreeItemsSavedWithStockCommitted) {
  dia->cdpedido = pedidoPeloFormulario({{"1", 2}, {"2", 1}, {"3", 4}});
  ASSERT_GT(dia->cdpedido, 0) << mensagens();
  EXPECT_EQ(numero("select count(*) from itpedido where cdempresa=1 and cdpedido=:p", {{"p", dia->cdpedido}}), 3);
  // 2 x 50.00 + 1 x 120.00 + 4 x 35.50
  EXPECT_EQ(valor("select vltotal from pedido where cdempresa=1 and cdpedido=:p", {{"p", dia->cdpedido}}),
            Currency::parse("362.00"));
  for (const auto& [cd, qt] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 4}}) {
    EXPECT_EQ(numero("select cast(qtpedido as integer) from produto where cdempresa=1 and cdproduto=:c", {{"c", cd}}), qt)
        << "product " << cd;
    EXPECT_EQ(numero("select cast(qtdisponivel as integer) from produto where cdempresa=1 and cdproduto=:c", {{"c", cd}}),
              100 - qt)
        << "product " << cd;
  }
  retratoDoRegistro<sales::view::TfrmPedido>(dia->cdpedido, "02-pedido");
}

// 3. The order's invoice from the order manager's "Gerar Nota Fiscal", its
// taxes and totals computed by the engine and its three receivables.
TEST_F(Estrada, Step3_TheInvoiceGeneratedFromTheOrderWithItsTaxesAndTotals) {
  const std::int32_t aberta = notaDoPedido(dia->cdpedido);
  ASSERT_EQ(dia->roteiro.vistos, std::vector<std::string>{"Gerar Nota Fiscal"});
  ASSERT_GT(aberta, 0) << mensagens();
  dia->cdsaida = aberta;
  const db::Params c{{"c", dia->cdsaida}};
  EXPECT_EQ(numero("select count(*) from itsaida where cdempresa=1 and cdsaida=:c and cdcfop=5102", c), 3);
  dia->vltotal = valor("select vltotal from saida where cdempresa=1 and cdsaida=:c", c);
  EXPECT_EQ(dia->vltotal, Currency::parse("362.00"));
  EXPECT_EQ(valor("select vlproduto from saida where cdempresa=1 and cdsaida=:c", c), Currency::parse("362.00"));
  EXPECT_EQ(valor("select vlliquido from saida where cdempresa=1 and cdsaida=:c", c), Currency::parse("362.00"));
  EXPECT_EQ(numero("select cdnfefinalidade from saida where cdempresa=1 and cdsaida=:c", c), 1);
  EXPECT_EQ(numero("select count(*) from duplicata where cdempresa=1 and cdsaida=:c", c), 3);
  EXPECT_EQ(valor("select sum(vlduplicata) from duplicata where cdempresa=1 and cdsaida=:c", c), dia->vltotal);
  EXPECT_EQ(texto("select nustdocumento from saida where cdempresa=1 and cdsaida=:c", c), "98");
  EXPECT_EQ(numero("select count(*) from itsaida where cdsaida=:c and nusticms='00' and nustpis='01' and nustcofins='01'",
                   c),
            3)
      << "the situations of the products' tax rule";
  retratoDoRegistro<invoicing::view::Tfrmsaida>(dia->cdsaida, "03-nota");
}

// The taxes of the invoice from the order by the products' tax rule (line of
// CFOP 5102: ICMS 18 %, PIS 1.65 %, COFINS 7.6 %, the invoice type computing
// PIS and COFINS): the order form gave each order item the rule's ICMS rate,
// the invoice takes it from the order item and the PIS and COFINS rates from
// the rule. Each item's base is its total; the values worked out by hand.
TEST_F(Estrada, Step3_TheIcmsOfTheOrdersInvoiceByTheTaxRule) {
  EXPECT_EQ(numero("select count(*) from itpedido where cdempresa=1 and cdpedido=:p and alicms=18",
                   {{"p", dia->cdpedido}}),
            3)
      << "the order items' ICMS rate by the tax rule";
  struct Item {
    int produto;
    const char *base, *icms, *pis, *cofins;
  };
  const Item itens[] = {
      {1, "100.00", "18.00", "1.65", "7.60"},   // 2 x 50.00
      {2, "120.00", "21.60", "1.98", "9.12"},   // 1 x 120.00
      {3, "142.00", "25.56", "2.34", "10.79"},  // 4 x 35.50: PIS 2.343, COFINS 10.792
  };
  for (const Item& i : itens) {
    const db::Params p{{"c", dia->cdsaida}, {"p", i.produto}};
    auto item = [&](const std::string& coluna) {
      return valor("select " + coluna + " from itsaida where cdempresa=1 and cdsaida=:c and cdproduto=:p", p)
          .toString();
    };
    const std::string onde = "product " + std::to_string(i.produto);
    EXPECT_EQ(item("alicms"), Currency::parse("18").toString()) << onde;
    EXPECT_EQ(item("vlbaseicms"), Currency::parse(i.base).toString()) << onde;
    EXPECT_EQ(item("vlicms"), Currency::parse(i.icms).toString()) << onde;
    EXPECT_EQ(item("alpis"), Currency::parse("1.65").toString()) << onde;
    EXPECT_EQ(item("vlbasepis"), Currency::parse(i.base).toString()) << onde;
    EXPECT_EQ(item("vlpis"), Currency::parse(i.pis).toString()) << onde;
    EXPECT_EQ(item("alcofins"), Currency::parse("7.6").toString()) << onde;
    EXPECT_EQ(item("vlbasecofins"), Currency::parse(i.base).toString()) << onde;
    EXPECT_EQ(item("vlcofins"), Currency::parse(i.cofins).toString()) << onde;
  }
  const db::Params c{{"c", dia->cdsaida}};
  auto nota = [&](const std::string& coluna) {
    return valor("select " + coluna + " from saida where cdempresa=1 and cdsaida=:c", c).toString();
  };
  EXPECT_EQ(nota("vlbaseicms"), Currency::parse("362.00").toString());
  EXPECT_EQ(nota("vlicms"), Currency::parse("65.16").toString());
  EXPECT_EQ(nota("vlbasepis"), Currency::parse("362.00").toString());
  EXPECT_EQ(nota("vlpis"), Currency::parse("5.97").toString());
  EXPECT_EQ(nota("vlbasecofins"), Currency::parse("362.00").toString());
  EXPECT_EQ(nota("vlcofins"), Currency::parse("27.51").toString());
  EXPECT_EQ(nota("vltotal"), Currency::parse("362.00").toString()) << "ICMS, PIS and COFINS are inside the price";
}

// 4. The NF-e sent from the invoice form to the local authority and
// authorised; its nfeProc stored, valid against the schemas and signed.
TEST_F(Estrada, Step4_TheNFeSentOverMutualTlsAndAuthorised) {
  const db::Params c{{"c", dia->cdsaida}};
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(dia->cdsaida)) << mensagens();
  EXPECT_EQ(numero("select count(*) from saidaxml where cdempresa=1 and cdsaida=:c", c), 0);
  acionar(form, "actnfeenviar");
  ASSERT_EQ(texto("select nustdocumento from saida where cdempresa=1 and cdsaida=:c", c), "00") << mensagens();
  dia->chave = texto("select nuchavenfe from saida where cdempresa=1 and cdsaida=:c", c);
  ASSERT_EQ(dia->chave.size(), 44u);
  EXPECT_EQ(dia->chave.back() - '0', digitoChave(dia->chave.substr(0, 43)));
  EXPECT_EQ(dia->chave.substr(0, 2), "35");
  EXPECT_EQ(dia->chave.substr(6, 14), "12345678000195");
  EXPECT_EQ(dia->chave.substr(20, 2), "55");
  EXPECT_FALSE(texto("select nuprotocoloautorizacao from saida where cdempresa=1 and cdsaida=:c", c).empty());
  // The authority saw a client certificate of the issuer's CNPJ.
  bool autorizacao = false;
  for (const auto& r : dia->authority->requests())
    if (r.root == "enviNFe") {
      autorizacao = true;
      EXPECT_EQ(r.clientCnpj, "12345678000195") << "the client certificate of the send";
    }
  EXPECT_TRUE(autorizacao);

  const std::string xml = einvoice::TModelSaidaXML::dsxml(dia->cdsaida, 1);
  ASSERT_NE(xml.find("<nfeProc"), std::string::npos) << xml.substr(0, 200);
  EXPECT_NE(xml.find("<cStat>100</cStat>"), std::string::npos);
  EXPECT_NE(xml.find("Id=\"NFe" + dia->chave + "\""), std::string::npos);
  const fs::path proc = dia->pasta / "nfeProc.xml";
  std::ofstream(proc, std::ios::binary) << xml;
  std::string saida;
  EXPECT_TRUE(testdfe::xmlsecCommandVerifies(proc, "infNFe", &saida)) << saida;
  // The NFe element alone against the NF-e schema.
  const auto de = xml.find("<NFe"), ate = xml.find("</NFe>");
  ASSERT_TRUE(de != std::string::npos && ate != std::string::npos);
  std::string nfe = xml.substr(de, ate + 6 - de);
  if (nfe.find("xmlns=") == std::string::npos || nfe.find("xmlns=") > nfe.find('>'))
    nfe.insert(4, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
  const fs::path soNFe = dia->pasta / "NFe.xml";
  std::ofstream(soNFe, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << nfe;
  const fs::path xsd = testdfe::schemaFolder() / "nfe_v4.00.xsd";
  EXPECT_EQ(testdfe::runCommand("xmllint --noout --schema '" + xsd.string() + "' '" + soNFe.string() + "' 2>&1", &saida),
            0)
      << saida;
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "00") << "the form shows the authorised invoice";
  EXPECT_EQ(dia->previas.paginas, std::vector<int>{1}) << "the DANFE's preview after the authorisation";
  retrato(form, "04-nfe-autorizada");
}

// The Firebird server ends (killed) and starts again between the send and
// the DANFE, the authorised invoice open in its form: the form's next action
// meets the lost connection, the person answers "Sim" to the question, the
// connection is made again and the action, done again, works; the invoice is
// as the send left it, and the road goes on from step 5 on the new connection.
TEST_F(Estrada, Fault_TheFirebirdServerRestartsBetweenTheSendAndTheDanfe) {
  if (!dia->servidor) GTEST_SKIP() << "not walked on the embedded database: walked by the server run";
  const db::Params c{{"c", dia->cdsaida}};
  const std::string nota = "select nustdocumento || '|' || nuchavenfe || '|' || nuprotocoloautorizacao || '|' || "
                           "vltotal || '|' || (select count(*) from saidaxml x where x.cdsaida=s.cdsaida) || '|' || "
                           "(select count(*) from duplicata d where d.cdsaida=s.cdsaida) from saida s where cdsaida=:c";
  const std::string antes = texto(nota, c);
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(dia->cdsaida));
  dia->servidor->stop();
  dia->servidor->start();
  ASSERT_FALSE(dia->conn.alive());
  dia->person.answer(core::ButtonYes);  // "Conexão com o banco de dados perdida." -> CONECTAR NOVAMENTE
  acionar(form, "actnfegerarpdf");
  std::vector<std::string> ditas;
  for (const auto& m : dia->person.messages()) ditas.push_back(m.text);
  EXPECT_EQ(ditas, (std::vector<std::string>{std::string(persistence::kTextoConexaoPerdida),
                                             std::string(app::kAvisoConexaoRestabelecida)}));
  ASSERT_TRUE(dia->conn.alive()) << mensagens();
  EXPECT_EQ(texto(nota, c), antes) << "nothing of the invoice changed";
  // The action done again prints the DANFE.
  const fs::path pasta = dia->pasta / "danfe-reconexao";
  fs::create_directories(pasta);
  dia->person.clear();
  dia->person.answerPath(pasta);
  acionar(form, "actnfegerarpdf");
  const fs::path pdf = pasta / (dia->chave + "-nfe.pdf");
  ASSERT_TRUE(fs::exists(pdf)) << mensagens();
  EXPECT_NE(soDigitos(textoDoPdf(pdf.string())).find(dia->chave), std::string::npos);
  EXPECT_EQ(texto(nota, c), antes);
}

// 5. The DANFE written to PDF from the invoice form: the key, the parties
// and the total as a reader sees them, the key's bar code decoded.
TEST_F(Estrada, Step5_TheDanfePrintedToPdf) {
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(dia->cdsaida));
  const fs::path pasta = dia->pasta / "danfe";
  fs::create_directories(pasta);
  dia->person.answerPath(pasta);
  acionar(form, "actnfegerarpdf");
  const fs::path pdf = pasta / (dia->chave + "-nfe.pdf");
  ASSERT_TRUE(fs::exists(pdf)) << mensagens();
  const std::string t = textoDoPdf(pdf.string());
  EXPECT_NE(soDigitos(t).find(dia->chave), std::string::npos) << t;
  EXPECT_NE(t.find("EMPRESA TESTE LTDA"), std::string::npos);
  // In homologation the recipient's name is the authority's fixed text; its CNPJ is the customer's.
  EXPECT_NE(t.find("SEM VALOR FISCAL"), std::string::npos) << t;
  EXPECT_NE(t.find("11.222.333/0001-81"), std::string::npos) << t;
  EXPECT_NE(t.find("362,00"), std::string::npos);
  const std::string codigos = codigosDaPrimeiraPagina(pdf);
  EXPECT_NE(codigos.find("CODE-128:" + dia->chave), std::string::npos) << "the key's bar code: " << codigos;
  retratoDoPdf(pdf, "05-danfe");
}

// 6. The invoice's receivables, their Banco do Brasil slips from the invoice
// form and the CNAB 240 remittance of the collection form.
TEST_F(Estrada, Step6_TheReceivablesTheirBancoDoBrasilSlipAndTheCnab240Remittance) {
  const db::Params c{{"c", dia->cdsaida}};
  dia->cdduplicata = numero("select first 1 cdduplicata from duplicata where cdempresa=1 and cdsaida=:c order by "
                            "dtvencimento, cdduplicata",
                            c);
  dia->primeira = valor("select vlduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  // The slips are previewed, from which the person prints: the preview is read.
  dia->previas.pasta = dia->pasta;
  const std::size_t antes = dia->previas.arquivos.size();
  {
    invoicing::view::Tfrmsaida form;
    form.show();
    ASSERT_TRUE(form.Abrir(dia->cdsaida));
    acionar(form, "actimprimirboleto");
  }
  dia->previas.pasta.clear();
  ASSERT_EQ(dia->previas.arquivos.size(), antes + 1) << mensagens();
  dia->pdfBoletos = dia->previas.arquivos.back();
  EXPECT_EQ(numero("select count(*) from duplicata where cdsaida=:c and cdsetboleto=1 and nunossonumero is not null", c),
            3)
      << mensagens();
  // The first slip: its bar code read from the page, of bank 001, with the value.
  const std::string codigos = codigosDoPdf(dia->pdfBoletos);
  const auto i = codigos.find("I2/5:");
  ASSERT_NE(i, std::string::npos) << codigos;
  const std::string barras = codigos.substr(i + 5, 44);
  EXPECT_EQ(barras.substr(0, 4), "0019") << barras;
  EXPECT_EQ(std::stoll(barras.substr(9, 10)), dia->primeira.raw() / 100) << barras;
  const std::string t = textoDoPdf(dia->pdfBoletos, 1);
  // The digitable line: the bar code's fields with their digits, as printed.
  EXPECT_NE(soDigitos(t).find(barras.substr(0, 4) + barras.substr(19, 5)), std::string::npos) << t;
  EXPECT_NE(t.find("CLIENTE TESTE"), std::string::npos);

  // The remittance: a new collection of the setting lists the three slips.
  finance::view::TfrmCobranca f;
  f.show();
  acionar(f, "actnovo");
  ASSERT_EQ(f.qry().state(), db::Dataset::State::Insert) << mensagens();
  f.qry().field("cdsetboleto").setInt64(1);
  acionar(f, "actsalvar");
  ASSERT_FALSE(f.qry().editing()) << mensagens();
  const std::int64_t cob = numero("select max(cdcobranca) from cobranca");
  EXPECT_EQ(numero("select count(*) from itcobranca where cdcobranca=:c", {{"c", cob}}), 3);
  acionar(f, "actgerarremessa");
  dia->remessa = texto("select filename from cobrancaarquivo where cdcobranca=:c", {{"c", cob}});
  ASSERT_TRUE(fs::exists(dia->remessa)) << mensagens();
  std::ifstream in(dia->remessa, std::ios::binary);
  const std::vector<std::string> linhas =
      bt::registrosDoArquivo(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  // Header of file and lot, a segment P (with its Q and R) per title, trailers of lot and file.
  ASSERT_GE(linhas.size(), 2u + 3u * 2u + 2u);
  int segmentosP = 0;
  for (const std::string& l : linhas) segmentosP += l.size() > 13 && l[7] == '3' && l[13] == 'P';
  EXPECT_EQ(segmentosP, 3);
  for (const std::string& l : linhas) EXPECT_EQ(l.size(), 240u) << l;
  EXPECT_EQ(linhas.front().substr(0, 3), "001");
  EXPECT_EQ(linhas.front()[7], '0');
  EXPECT_EQ(linhas.back()[7], '9');
  EXPECT_EQ(std::stoi(linhas.back().substr(23, 6)), static_cast<int>(linhas.size())) << "the file's record count";
  EXPECT_EQ(std::stoi(linhas[linhas.size() - 2].substr(17, 6)), static_cast<int>(linhas.size()) - 2)
      << "the lot's record count";
  retratoDoPdf(dia->pdfBoletos, "06-boleto");
  retrato(f, "06-remessa");
}

// 7. The bank's return reporting the first slip paid, read in the cash box's
// "Retorno Cobrança", settles the title; read again it settles nothing.
TEST_F(Estrada, Step7_TheReturnFileSettlesTheFirstTitle) {
  bt::DadosRetorno t;
  t.nossoNumero = texto("select nunossonumero from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  t.documento = t.seuNumero = texto("select nuduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  t.valor = t.pago = t.recebido = dia->primeira.toString();
  t.tarifa = "0";
  const std::string ret = (dia->pasta / "retorno.ret").string();
  // The bank's file of the fixtures' beneficiary, addressed to this company's CNPJ.
  std::vector<std::string> linhas = bt::retornoDoBanco(finance::bankslips::cobBancoDoBrasil, finance::bankslips::c240, {t});
  for (std::string& l : linhas) l = core::replaceAll(l, "11222333000181", "12345678000195");
  std::ofstream(ret, std::ios::binary) << bt::arquivoRetorno(linhas);
  auto ler = [&] {
    finance::view::Tfrmcaixafinanceiro tela;
    tela.show();
    tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
    dia->person.answerPath(ret);
    dia->person.answer(core::ButtonOk);
    dia->person.answer(core::ButtonYes);  // "Recalcular saldo da conta?"
    dia->roteiro.passos.push_back([](QDialog& x) {
      retrato(x, "07-retorno");
      dynamic_cast<finance::view::TfrmdialogoRetornoCobranca&>(x).btnOk()->click();
      return x.result();
    });
    acionar(tela, "actretorno");
  };
  ler();
  EXPECT_EQ(numero("select cdstduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}}), 2)
      << mensagens();
  EXPECT_EQ(valor("select vlsaldo from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}}), Currency());
  EXPECT_EQ(numero("select count(*) from movbancario where cdconta=1"), 1);
  EXPECT_EQ(numero("select count(*) from movbancarioarquivoretorno"), 1);
  EXPECT_EQ(numero("select count(*) from duplicata where cdsaida=:c and cdstduplicata=1", {{"c", dia->cdsaida}}), 2);
  // The same file once more: nothing is settled twice.
  dia->person.clear();
  ler();
  EXPECT_EQ(numero("select count(*) from movbancario where cdconta=1"), 1) << mensagens();
  dia->roteiro.passos.clear();  // the return's dialog, when the second reading does not open it
  EXPECT_EQ(valor("select sum(vlbaixa) from baixa where cdduplicata=:d", {{"d", dia->cdduplicata}}), dia->primeira);
}

// 8. The account's balance and the title's status as the screens show them.
TEST_F(Estrada, Step8_TheAccountsBalanceAndTheTitlesStatus) {
  EXPECT_EQ(valor("select vlsaldo from conta where cdempresa=1 and cdconta=1"), dia->primeira);
  std::string diferencas;
  for (const finance::DiferencaSaldo& d : finance::BalanceCheck::Verificar(1))
    diferencas += d.tabela + " " + d.chave + " " + d.coluna + " " + d.gravado + " -> " + d.recalculado + "\n";
  EXPECT_EQ(diferencas, "");
  finance::view::Tfrmcaixafinanceiro tela;
  tela.show();
  ASSERT_TRUE(tela.Abrir(static_cast<std::int32_t>(numero("select max(cdmovbancario) from movbancario"))));
  EXPECT_EQ(tela.qry().field("VLDEPOSITO").asCurrency(), dia->primeira);
  retrato(tela, "08-caixa");
  EXPECT_EQ(texto("select s.nmstduplicata from duplicata d join stduplicata s on s.cdstduplicata=d.cdstduplicata "
                  "where d.cdduplicata=:d",
                  {{"d", dia->cdduplicata}}),
            "QUITADA");
  // The customer's receivables as "Contas a Receber" of the order manager shows them.
  const std::string numeroTitulo =
      texto("select nuduplicata from duplicata where cdduplicata=:d", {{"d", dia->cdduplicata}});
  std::string status, saldo;
  int linhas = 0;
  dia->roteiro.passos.push_back([&](QDialog& d) {
    auto& r = dynamic_cast<finance::view::Tfrmdlgduplicatacliente&>(d);
    retrato(d, "08-contas-a-receber");
    linhas = r.qry().recordCount();
    for (r.qry().first(); !r.qry().eof(); r.qry().next())
      if (core::trimRight(r.qry().field("nuduplicata").asString()) == numeroTitulo) {
        status = core::trimRight(r.qry().field("nmstduplicata").asString());
        saldo = r.qry().field("vlsaldo").asCurrency().toString();
      }
    return static_cast<int>(QDialog::Accepted);
  });
  sales::view::Tfrmmanagerpedido m;
  m.show();
  for (QLineEdit* e : {m.edtdtemissaoi(), m.edtdtemissaof()}) e->clear();
  acionar(m, "actpedido");
  ASSERT_TRUE(m.lista().locate("cdpedido", core::Value(dia->cdpedido)));
  acionar(m, "actduplicata");
  EXPECT_EQ(linhas, 3) << "the invoice's three titles";
  EXPECT_EQ(status, "QUITADA") << texto("select list(nuduplicata || '|' || cdstduplicata) from duplicata");
  EXPECT_EQ(saldo, "0");
}

// 9. The same road at the counter. Its NFC-e invoice type (series 2, two
// resends before going offline) in the invoice-type form, the cash account
// "CAIXA" in the bank-account form, the movement "RECEBIMENTO PDV" of the
// receivables and the collection type of cash that names both in their table
// forms; an NFC-e for a consumer sold on the counter screen and paid in cash
// with change; its document, title, cash and stock, and its DANFC-e.
// The cash account in the bank-account form (account type 2, cash), its
// opening balance of zero as of the first day of 2020; its code.
std::int64_t caixaPeloFormulario() {
  auto f = formulario<finance::view::TfrmConta>("actConta");
  if (!f) return 0;
  acionar(*f, "actnovo");
  if (f->qry().state() != db::Dataset::State::Insert) return 0;
  EXPECT_EQ(digitar(f->qry(), {{"nmconta", "CAIXA"}, {"cdtpconta", "2"}}), "");
  f->qry().field("dtsaldo").setDate(core::Date::fromCivil(2020, 1, 1));
  acionar(*f, "actsalvar");
  if (f->qry().state() != db::Dataset::State::Browse) return 0;
  return f->qry().field("cdconta").asInt64();
}

// A counter sale on the PDV screen: the products typed (their codes), paid in
// cash with `dinheiro`, then F7; the invoice's code (0 when none was made).
struct Balcao {
  einvoice::view::Tfrmnfce f;
  Balcao() {
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  void acao(const char* nome) {
    QAction* a = f.acao(nome);
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome << " " << mensagens();
    a->trigger();
  }
  void vender(const std::vector<const char*>& produtos, const char* dinheiro) {
    acao("actAbrirVenda");
    for (const char* p : produtos) {
      f.edProduto()->setFocus();
      QTest::keyClicks(f.edProduto(), p);
      QTest::keyClick(f.edProduto(), Qt::Key_Return);
    }
    acao("actpagamento");
    acao("actdinheiro");
    f.edtvalor()->setText(QString::fromUtf8(dinheiro));
    QTest::keyClick(f.edtvalor(), Qt::Key_Return);
  }
  std::int32_t emitir() {
    QTest::keyClick(&f, Qt::Key_F7);
    return static_cast<std::int32_t>(numero("select max(cdsaida) from saida where cdempresa=1 and nudocfiscalicms='65'"));
  }
};

std::string semCdata(std::string t) {
  if (t.rfind("<![CDATA[", 0) == 0) t = t.substr(9, t.size() - 12);
  return t;
}

TEST_F(Estrada, Step9_AnNFCeAtTheCounterPaidInCashIntoTheCashAccount) {
  ASSERT_EQ(tipoDeNotaPeloFormulario("VENDA NFCE", "2", false), 2) << mensagens();
  const std::int64_t caixa = caixaPeloFormulario();
  ASSERT_GT(caixa, 0) << mensagens();
  EXPECT_EQ(texto("select cdtpconta || '|' || nmconta from conta where cdempresa=1 and cdconta=:c", {{"c", caixa}}),
            "2|CAIXA");
  EXPECT_EQ(linhasPelaTabela("movimentacao", {{{"nmmovimentacao", "RECEBIMENTO PDV"}, {"cdtpmodulo", "3"}}}), "");
  const std::int64_t movimento =
      numero("select cdmovimentacao from movimentacao where cdempresa=1 and nmmovimentacao='RECEBIMENTO PDV'");
  ASSERT_GT(movimento, 0);
  EXPECT_EQ(linhasPelaTabela("tpcobranca", {{{"nmtpcobranca", "DINHEIRO"},
                                             {"cdtpag", "1"},
                                             {"cdconta", std::to_string(caixa)},
                                             {"cdmovimentacao", std::to_string(movimento)},
                                             {"boavista", "S"},
                                             {"bobaixarpdv", "S"}}}),
            "");
  EXPECT_EQ(texto("select cdtpag || '|' || cdconta || '|' || cdmovimentacao from tpcobranca where cdempresa=1"),
            "1|" + std::to_string(caixa) + "|" + std::to_string(movimento));

  const std::size_t antes = dia->authority->requestCount();
  const std::int64_t estoque = numero("select cast(qtestoque as integer) from produto where cdproduto=3");
  const Currency saldo = valor("select vlsaldo from conta where cdempresa=1 and cdconta=:c", {{"c", caixa}});
  std::int64_t cd = 0;
  {
    Balcao b;
    b.vender({"3"}, "50,00");  // MOUSE, 35.50
    EXPECT_EQ(b.f.rotulo("lbltroco")->text().toStdString(), "14,50");
    retrato(b.f, "09-pdv");
    cd = b.emitir();
    EXPECT_EQ(b.f.lbMensagem()->text().toStdString(), "CAIXA LIVRE") << mensagens();
  }
  ASSERT_GT(cd, 0) << mensagens();
  EXPECT_EQ(mensagens().find("baixa automática"), std::string::npos) << mensagens();
  const db::Params c{{"c", cd}};
  EXPECT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "00") << mensagens();
  EXPECT_EQ(valor("select vltotal from saida where cdsaida=:c", c), Currency::parse("35.50"));
  EXPECT_EQ(valor("select vltroco from saida where cdsaida=:c", c), Currency::parse("14.50"));
  EXPECT_GT(dia->authority->requestCount(), antes);
  const std::string chave = texto("select nuchavenfe from saida where cdsaida=:c", c);
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave.substr(20, 2), "65");
  EXPECT_EQ(chave.back() - '0', digitoChave(chave.substr(0, 43)));
  EXPECT_EQ(dia->authority->authorisations(chave), 1);

  // The authorised nfeProc: signed, its NFe element valid against the schema,
  // what was tendered less the change is the document's total.
  const std::string xml = einvoice::TModelSaidaXML::dsxml(static_cast<std::int32_t>(cd), 1);
  ASSERT_NE(xml.find("<nfeProc"), std::string::npos) << xml.substr(0, 200);
  const fs::path proc = dia->pasta / "nfceProc.xml";
  std::ofstream(proc, std::ios::binary) << xml;
  std::string saida;
  EXPECT_TRUE(testdfe::xmlsecCommandVerifies(proc, "infNFe", &saida)) << saida;
  const auto de = xml.find("<NFe"), ate = xml.find("</NFe>");
  ASSERT_TRUE(de != std::string::npos && ate != std::string::npos);
  std::string nfe = xml.substr(de, ate + 6 - de);
  if (nfe.find("xmlns=") == std::string::npos || nfe.find("xmlns=") > nfe.find('>'))
    nfe.insert(4, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
  const fs::path soNFe = dia->pasta / "NFCe.xml";
  std::ofstream(soNFe, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" << nfe;
  const fs::path xsd = testdfe::schemaFolder() / "nfe_v4.00.xsd";
  EXPECT_EQ(testdfe::runCommand("xmllint --noout --schema '" + xsd.string() + "' '" + soNFe.string() + "' 2>&1", &saida),
            0)
      << saida;
  const Currency vPag = Currency::parse(testdfe::tagIn(xml, "pag", "vPag"));
  const Currency vTroco = Currency::parse(testdfe::tagIn(xml, "pag", "vTroco"));
  const Currency vNF = Currency::parse(testdfe::tagIn(xml, "ICMSTot", "vNF"));
  EXPECT_EQ(vPag, Currency::parse("50.00"));
  EXPECT_EQ(vPag - vTroco, vNF);
  EXPECT_EQ(vNF, Currency::parse("35.50"));

  // The cash title settled into the cash account on the collection type's movement.
  EXPECT_EQ(texto("select d.cdtpag || '|' || cast(d.vlduplicata as numeric(15,2)) || '|' || cast(d.vlsaldo as "
                  "numeric(15,2)) || '|' || d.cdstduplicata from duplicata d where d.cdsaida=:c",
                  c),
            "1|35.50|0.00|2");
  EXPECT_EQ(numero("select count(*) from baixa b join duplicata d on d.cdempresa=b.cdempresa and "
                   "d.cdduplicata=b.cdduplicata join movbancario m on m.cdempresa=b.cdempresa and "
                   "m.cdmovbancario=b.cdmovbancario where d.cdsaida=:c and m.cdconta=:k and m.cdmovimentacao=:m and "
                   "m.vldeposito=35.50 and b.vlbaixa=35.50",
                   {{"c", cd}, {"k", caixa}, {"m", movimento}}),
            1);
  EXPECT_EQ(valor("select vlsaldo from conta where cdempresa=1 and cdconta=:c", {{"c", caixa}}),
            saldo + Currency::parse("35.50"));
  EXPECT_EQ(numero("select cast(qtestoque as integer) from produto where cdproduto=3"), estoque - 1);

  // The DANFC-e written to PDF from the invoice form: items, totals, key and
  // the consultation address as a reader sees them, its QR code the
  // document's own address with the hash of its fields and the CSC.
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(static_cast<std::int32_t>(cd)));
  const fs::path pasta = dia->pasta / "danfce";
  fs::create_directories(pasta);
  dia->person.answerPath(pasta);
  acionar(form, "actnfegerarpdf");
  const fs::path pdf = pasta / (chave + "-nfce.pdf");
  ASSERT_TRUE(fs::exists(pdf)) << mensagens();
  const std::string t = textoDoPdf(pdf.string());
  // In homologation the first item's description is the authority's fixed text; its code and amounts are the sale's.
  EXPECT_NE(t.find("SEM VALOR FISCAL"), std::string::npos) << t;
  EXPECT_NE(t.find("1,000 UN x 35,50 = 35,50"), std::string::npos) << t;
  for (const char* v : {"35,50", "50,00", "14,50"}) EXPECT_NE(t.find(v), std::string::npos) << v << "\n" << t;
  EXPECT_NE(soDigitos(t).find(chave), std::string::npos) << t;
  const std::string consulta = semCdata(testdfe::tagIn(xml, "infNFeSupl", "urlChave"));
  EXPECT_EQ(consulta, "https://127.0.0.1/nfce/consulta");
  EXPECT_NE(t.find(consulta), std::string::npos) << t;
  const std::string qr = semCdata(testdfe::tagIn(xml, "infNFeSupl", "qrCode"));
  const std::string parametros = chave + "|2|2|1";
  ASSERT_EQ(qr.substr(0, qr.rfind('|') + 1), "https://127.0.0.1/nfce/qrcode?p=" + parametros + "|") << qr;
  std::string hash;
  testdfe::runCommand("printf '%s' '" + parametros + "0123456789ABCDEF0123456789ABCDEF0123' | openssl sha1 -r", &hash);
  EXPECT_EQ(qr.substr(qr.rfind('|') + 1), core::upperAscii(hash.substr(0, 40))) << qr;
  const std::string codigos = codigosDaPrimeiraPagina(pdf);
  EXPECT_NE(codigos.find("QR-Code:" + qr), std::string::npos) << "the QR code: " << codigos;
  retratoDoPdf(pdf, "09-danfce");
}

// The second counter sale with the authority out of reach: the send fails,
// the person sends it again twice and the series' rule issues it offline
// ("96", a key of emission type 9), its DANFC-e printed and nothing reaching
// the authority; the next sale, the authority answering again, is authorised
// and the offline NFC-e sent and authorised with it, its title settled.
TEST_F(Estrada, Step9_TheNextCounterSaleOfflineWhileTheAuthorityIsOutOfReachAndSentWhenItAnswers) {
  const std::int64_t caixa = numero("select cdconta from conta where cdempresa=1 and nmconta='CAIXA'");
  const Currency saldo = valor("select vlsaldo from conta where cdempresa=1 and cdconta=:c", {{"c", caixa}});
  const std::int64_t estoque = numero("select cast(qtestoque as integer) from produto where cdproduto=2");
  const std::size_t antes = dia->authority->requests().size();
  const std::size_t previas = dia->previas.paginas.size();
  Balcao b;
  dia->authority->unreachable(true);
  b.vender({"2"}, "120,00");  // TECLADO, 120.00
  dia->person.answer(core::ButtonOk);   // homologation
  dia->person.answer(core::ButtonYes);  // "Enviar novamente?"
  dia->person.answer(core::ButtonYes);  // and again: offline
  const std::int32_t offline = b.emitir();
  dia->authority->unreachable(false);
  EXPECT_EQ(b.f.lbMensagem()->text().toStdString(), "CAIXA LIVRE") << mensagens();
  const db::Params c{{"c", offline}};
  ASSERT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "96") << mensagens();
  EXPECT_EQ(dia->authority->requests().size(), antes) << "nothing reached the authority";
  EXPECT_EQ(dia->previas.paginas.size(), previas + 1) << "the offline DANFC-e";
  EXPECT_EQ(numero("select cast(qtestoque as integer) from produto where cdproduto=2"), estoque - 1);
  EXPECT_EQ(valor("select vlsaldo from duplicata where cdsaida=:c", c), Currency::parse("120.00")) << "not yet settled";
  const std::string assinado = einvoice::TModelSaidaXML::dsxml(offline, 3);
  EXPECT_EQ(testdfe::tagIn(assinado, "ide", "tpEmis"), "9");
  EXPECT_FALSE(testdfe::tagIn(assinado, "ide", "xJust").empty());

  dia->person.clear();
  b.vender({"1"}, "50,00");  // PRODUTO DE TESTE, 50.00
  const std::int32_t seguinte = b.emitir();
  EXPECT_EQ(b.f.lbMensagem()->text().toStdString(), "CAIXA LIVRE") << mensagens();
  EXPECT_GT(seguinte, offline);
  EXPECT_EQ(texto("select nustdocumento from saida where cdsaida=:c", {{"c", seguinte}}), "00") << mensagens();
  ASSERT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "00") << mensagens();
  const std::string chave = texto("select nuchavenfe from saida where cdsaida=:c", c);
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave[34], '9') << "the offline key";
  EXPECT_EQ(dia->authority->authorisations(chave), 1);
  EXPECT_EQ(valor("select vlsaldo from duplicata where cdsaida=:c", c), Currency()) << "settled once authorised";
  EXPECT_EQ(valor("select vlsaldo from conta where cdempresa=1 and cdconta=:c", {{"c", caixa}}),
            saldo + Currency::parse("170.00"));
}

// Faults on the road; the bank's return read twice is walked in step 7 and
// the Firebird server's restart between steps 4 and 5.
// A second order's NF-e whose send the authority takes but never answers:
// the invoice waits in "99"; the next "Enviar" asks the authority first and
// takes its authorisation, and the document is authorised once.
TEST_F(Estrada, Fault_TheAuthorityDoesNotAnswerTheSend) {
  const std::int64_t pedido = pedidoPeloFormulario({{"1", 1}});
  ASSERT_GT(pedido, 0) << mensagens();
  const std::int32_t cd = notaDoPedido(pedido);
  ASSERT_GT(cd, 0) << mensagens();
  const db::Params c{{"c", cd}};
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(cd));
  tempoLimitePeloFormulario(form, 2000);
  dia->authority->fault("enviNFe", testkit::Fault::Hang);
  dia->person.answer(core::ButtonOk);  // homologation
  dia->person.answer(core::ButtonNo);  // not sent again now
  acionar(form, "actnfeenviar");
  tempoLimitePeloFormulario(form, 4000);
  ASSERT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "99") << mensagens();
  EXPECT_EQ(numero("select count(*) from duplicata where cdsaida=:c", c), 3) << "nothing of the invoice lost";
  const std::size_t envios = [] {
    std::size_t n = 0;
    for (const auto& r : dia->authority->requests()) n += r.root == "enviNFe";
    return n;
  }();
  dia->person.clear();
  ASSERT_TRUE(form.Abrir(cd));
  acionar(form, "actnfeenviar");
  ASSERT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "00") << mensagens();
  const std::string chave = texto("select nuchavenfe from saida where cdsaida=:c", c);
  EXPECT_EQ(dia->authority->authorisations(chave), 1);
  EXPECT_EQ(texto("select nuprotocoloautorizacao from saida where cdsaida=:c", c), dia->authority->protocolOf(chave));
  std::size_t depois = 0;
  bool consultou = false;
  for (const auto& r : dia->authority->requests()) {
    depois += r.root == "enviNFe";
    consultou |= r.root == "consSitNFe" && r.message.find(chave) != std::string::npos;
  }
  EXPECT_EQ(depois, envios) << "not sent again";
  EXPECT_TRUE(consultou) << "the authority was asked first";
  EXPECT_NE(einvoice::TModelSaidaXML::dsxml(cd, 1).find("<nfeProc"), std::string::npos);
}

// Another company's certificate picked in "Configuração": the invoice's NF-e is
// refused before anything goes; the authority itself refuses the company's
// document sent over that certificate (213) and sees its CNPJ; with the
// issuer's certificate back the invoice is authorised.
TEST_F(Estrada, Fault_AnotherCompanysCertificateIsRefused) {
  const auto& certs = testdfe::testCertificates();
  const std::int64_t pedido = pedidoPeloFormulario({{"2", 1}});
  ASSERT_GT(pedido, 0) << mensagens();
  const std::int32_t cd = notaDoPedido(pedido);
  ASSERT_GT(cd, 0) << mensagens();
  const db::Params c{{"c", cd}};
  certificadoDoArquivo(certs.otherP12);
  ASSERT_EQ(texto("select dscaminho from empresacertificado where cdempresa=1"), certs.otherP12.string());
  invoicing::view::Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(cd));
  const std::size_t antes = dia->authority->requestCount();
  dia->person.clear();
  acionar(form, "actnfeenviar");
  EXPECT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "98");
  EXPECT_EQ(dia->authority->requestCount(), antes) << "nothing went to the authority";
  EXPECT_NE(mensagens().find("não pertence à empresa do certificado"), std::string::npos) << mensagens();

  // The program's component with that certificate, the company's signed document of step 4.
  dfe::nfe::TZAZiNFe componente;
  einvoice::TDfeZazi& config = einvoice::TDfeZazi::sessao();
  config.LerConfiguracao();
  config.AplicarConfiguracao(componente);
  const std::string assinado = einvoice::TModelSaidaXML::dsxml(dia->cdsaida, 3);
  ASSERT_FALSE(assinado.empty());
  componente.NotasFiscais.LoadFromString(assinado);
  ASSERT_EQ(componente.NotasFiscais.Count(), 1u);
  componente.NotasFiscais.Items(0).SetXMLAssinado(assinado);
  dfe::nfe::TNFeRecepcao& envio = componente.WebServices().Enviar;
  envio.Lote = "1";
  envio.Sincrono = true;
  envio.Executar();
  EXPECT_EQ(envio.cStat, 213);
  EXPECT_EQ(envio.Msg, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital");
  EXPECT_EQ(dia->authority->requests().back().clientCnpj, "11222333000181");
  EXPECT_EQ(dia->authority->authorisations(dia->chave), 1) << "the authorised document stays as it was";

  certificadoDoArquivo(certs.issuerP12);
  dia->person.clear();
  ASSERT_TRUE(form.Abrir(cd));
  acionar(form, "actnfeenviar");
  EXPECT_EQ(texto("select nustdocumento from saida where cdsaida=:c", c), "00") << mensagens();
  EXPECT_EQ(dia->authority->requests().back().clientCnpj, "12345678000195");
}

// At the end of the day every stored balance is what its rows make of it:
// the books' check finds nothing to repair.
TEST_F(Estrada, Step10_TheBalanceCheckFindsNothingToRepair) {
  std::string diferencas;
  for (const finance::DiferencaSaldo& d : finance::BalanceCheck::Verificar(1))
    diferencas += d.tabela + " " + d.chave + " " + d.coluna + " " + d.gravado + " -> " + d.recalculado + "\n";
  EXPECT_EQ(diferencas, "");
  EXPECT_GT(numero("select count(*) from baixa"), 0) << "the day settled titles";
}

}  // namespace
}  // namespace orvane::roadtest
