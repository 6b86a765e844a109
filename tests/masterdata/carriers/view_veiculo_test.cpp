// The vehicle form offscreen over a real database copy.
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "session/classe/abertura.h"
#include "session/classe/senha.h"
#include "session/view/formularios.h"
#include "app/view/login.h"
#include "masterdata/carriers/view/transportadora.h"
#include "masterdata/carriers/view/veiculo.h"
#include "core/errors.h"
#include "masterdata/customers/view/cliente.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_transportadora.h"
#include "ui/search/view/localizar_veiculo.h"
#include "masterdata/carriers/view/novo_transportadora.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"

// Named, so the unity batch does not meet the other form tests' helpers.
namespace janela_veiculo {

// The main window as far as opening a record needs it: every action is
// available and runs by creating its module form inside this window.
class JanelaFalsa : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  bool acaoDisponivel(std::string_view) const override { return true; }
  // Notes the requested name before looking for its form, so acoes also holds a request for which
  // no form is registered. In that case the call returns false and neither formularios nor atual
  // changes, but a test can still check what was asked for.
  bool executarAcao(std::string_view acao) override {
    acoes.emplace_back(acao);
    const auto* r = orvane::app::view::moduleForm(acao);
    if (!r) return false;
    QWidget* f = r->criar(this);
    if (!f) return false;
    f->show();
    formularios.emplace_back(f);
    // Kept in lower case, whatever the case of the object name. Tests that compare or set atual
    // must use the same spelling, as in "frmveiculo".
    atual = f->objectName().toLower().toStdString();
    return true;
  }
  std::string formularioAtual() const override { return atual; }
  std::vector<std::string> acoes;
  std::vector<QWidget*> formularios;  // owned by the window
  // Public and writable because a test may create a form directly through criar, past
  // executarAcao. Nothing sets the name then, so the test has to write it by hand.
  std::string atual;
};

}  // namespace janela_veiculo

namespace {

using State = db::Dataset::State;

// Adds one vehicle status to the shared person form fixture. Tests that meet a dialog put a
// callback in roteiro.passos before the call that opens it; the callback receives the dialog,
// works its controls and returns the dialog's result code. Messages shown to the user are read
// back afterwards through ultima().
class FormularioVeiculo : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    // Code 1 is relied on further down: in the vehicle search test, vehicle 10 carries this status
    // and the status combo is set to the entry whose data is 1.
    exec("insert into stveiculo (cdempresa, cdstveiculo, nmstveiculo, nucor, bonovo, boalterar, boexcluir, "
         "bogerarinfo) values (1, 1, 'ATIVO', 0, 'S', 'S', 'S', 'S')");
  }
  // Clears the registrations before filling them again, so the lookup by action name does not
  // depend on what an earlier test registered. The result is null when the action has no form or
  // the form is of another type, so callers assert it first. The form is created without a parent
  // and belongs to the returned pointer.
  std::unique_ptr<mv::TfrmVeiculo> doMenu() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actveiculo");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmVeiculo*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmVeiculo>(f);
  }
  // A refused save does not throw here: the text is read through ultima() and the dataset stays in
  // Insert or Edit. Callers therefore check the state after the call, and Browse means that the
  // row was saved.
  void salvar(mv::TfrmVeiculo& f) { f.acao("actsalvar")->trigger(); }
};

// From the menu: the plate is required and unique within the company (its
// own code excluded, other companies' plates free), a traction vehicle
// refuses wheel type "00", and the saved vehicle is read back.
TEST_F(FormularioVeiculo, PlateRequiredUniqueAndTheTractionWheelRule) {
  // The type and wheel tables may already hold these codes in the database copy, so they are
  // written with "update or insert"; a plain insert could collide with an existing key. The two
  // vehicles differ in company: 900 is in company 1, where the form works, and 901 is in company
  // 2.
  script("update or insert into ctetpveiculo (cdctetpveiculo, nmctetpveiculo) values ('0', 'TRACAO') matching (cdctetpveiculo);"
         "update or insert into ctetpveiculo (cdctetpveiculo, nmctetpveiculo) values ('1', 'REBOQUE') matching (cdctetpveiculo);"
         "update or insert into ctetprodado (cdctetprodado, nmctetprodado) values ('00', 'NAO APLICAVEL') matching (cdctetprodado);"
         "update or insert into ctetprodado (cdctetprodado, nmctetprodado) values ('03', 'CAVALO MECANICO') matching (cdctetprodado);"
         "insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 900, 'DUP1111');"
         "insert into veiculo (cdempresa, cdveiculo, nuplaca) values (2, 901, 'OUT2222');");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->registro(), nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  salvar(*f);
  EXPECT_EQ(ultima(), "número da placa é um campo obrigatório.");
  auto* placa = f->findChild<QLineEdit*>("nuplaca");
  ASSERT_NE(placa, nullptr);
  placa->clear();
  QTest::keyClicks(placa, "DUP-1111");
  EXPECT_EQ(placa->text().toUpper(), QStringLiteral("DUP1111")) << "the hyphen key does nothing";
  // Pasted with its hyphen, the plate is still the stored one's.
  placa->clear();
  placa->setText(QStringLiteral("DUP-1111"));
  // setText emits no textEdited signal, so the field is given the hyphenated plate as well. The
  // save then surely meets "DUP-1111", whatever the editor passes on by itself.
  q.field("nuplaca").setString("DUP-1111");
  salvar(*f);
  EXPECT_EQ(ultima(), "Placa já existe no veiculo 900.");
  // The hyphen is gone from the field itself, not only from the comparison, so a plate is stored
  // in the same form as the ones it is compared with.
  EXPECT_EQ(q.field("nuplaca").asString(), "DUP1111");
  // Plate OUT2222 exists only as vehicle 901 of company 2, so the plate check lets it through. The
  // next refusal can then come from the pair "0" and "00" set below, which the script named TRACAO
  // and NAO APLICAVEL.
  q.field("nuplaca").setString("OUT2222");  // another company's plate
  q.field("cdctetpveiculo").setString("0");
  q.field("cdctetprodado").setString("00");
  salvar(*f);
  EXPECT_EQ(ultima(), "Quando tipo de veiculo for TRACAO o tipo de rodado não pode ser NAO APLICAVEL.");
  EXPECT_EQ(q.state(), State::Insert);
  q.field("cdctetpveiculo").setString("1");  // a trailer may have "00"
  salvar(*f);
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // The vehicle's code was never typed: it is known only after the save, so the later queries are
  // built from the value read here.
  const std::int64_t cd = q.field("cdveiculo").asInt64();
  EXPECT_EQ(getStr("select nuplaca from veiculo where cdempresa=1 and cdveiculo=" + std::to_string(cd)), "OUT2222");

  // Saved again unchanged: its own plate is no repetition.
  f->acao("acteditar")->trigger();
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  q.field("nuchassi").setString("9BWZZZ377VT004251");
  salvar(*f);
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nuchassi from veiculo where cdempresa=1 and cdveiculo=" + std::to_string(cd)),
            "9BWZZZ377VT004251");

  // A cancel drops what was typed and shows the vehicle as it is stored now.
  f->acao("acteditar")->trigger();
  q.field("nurenavam").setString("111");
  // Changes the stored row behind the open edit. This tells a real read from a mere undo: putting
  // the old values back would leave nuano as it was before the edit, while reading the row again
  // gives 2021.
  exec("update veiculo set nuano=2021 where cdempresa=1 and cdveiculo=" + std::to_string(cd));
  f->acao("actcancelar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // The "111" lived only in the edit buffer and was never written, so the row read again has no
  // value there.
  EXPECT_TRUE(q.field("nurenavam").isNull());
  EXPECT_EQ(q.field("nuano").asInteger(), 2021) << "the row read again";
}

// "Municipio" lists the chosen state's municipalities only, and a change of
// state empties a municipality of another one.
TEST_F(FormularioVeiculo, TheMunicipalityListFollowsTheState) {
  // Only Rio de Janeiro and its state are written here. Sao Paulo, municipality 3550308 of state
  // 35, has to be in the database copy already, or the first case below fails.
  script("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (33, 'RIO DE JANEIRO', 'RJ', 18, 0) "
         "MATCHING (cduf);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3304557, 33, 'RIO DE JANEIRO') "
         "MATCHING (cdmunicipio);");
  // Declared before the form and so destroyed after it: the shared lists stay alive for as long as
  // a form whose combos show them.
  ListasPrincipais listas(file);
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  auto* cidade = f->findChild<QComboBox*>("cdmunicipio");
  ASSERT_NE(cidade, nullptr);
  struct Caso {
    int uf;
    bool saoPaulo, rio;
  };
  // The order of the two cases matters. State 35 comes first and leaves Sao Paulo chosen; the
  // change to 33 then has a municipality of another state to empty, which is what the check after
  // the loop looks for.
  for (const Caso& c : {Caso{35, true, false}, Caso{33, false, true}}) {
    q.field("cduf").setInteger(c.uf);
    // findText gives -1 for a text that is not in the combo, so an index of 0 or more means that
    // the municipality is offered.
    EXPECT_EQ(cidade->findText("SAO PAULO") >= 0, c.saoPaulo) << c.uf;
    EXPECT_EQ(cidade->findText("RIO DE JANEIRO") >= 0, c.rio) << c.uf;
    if (c.uf == 35) q.field("cdmunicipio").setInteger(3550308);
  }
  EXPECT_TRUE(q.field("cdmunicipio").isNull()) << "Sao Paulo is not of the new state";
  f->acao("actcancelar")->trigger();
}

// The CIOT category is chosen by its name from the category list, keyed by its number.
TEST_F(FormularioVeiculo, TheCiotCategoryIsChosenByName) {
  // The key is text with a leading zero. It is set below through setString as "07", because a
  // number would lose the zero and no longer equal the key.
  exec("update or insert into tpcategoriaveiculo (nutpcategoriaveiculo, nmtpcategoriaveiculo) values ('07', "
       "'CAMINHAO TRES EIXOS') matching (nutpcategoriaveiculo)");
  ListasPrincipais listas(file);
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  auto* categoria = f->findChild<QComboBox*>("nutpcategoriaveiculo");
  ASSERT_NE(categoria, nullptr);
  // Checked before the field is set, so that a failure of the next check points to the link
  // between key and name and not to a name absent from the list.
  EXPECT_GE(categoria->findText("CAMINHAO TRES EIXOS"), 0);
  q.field("nutpcategoriaveiculo").setString("07");
  EXPECT_EQ(categoria->currentText().toStdString(), "CAMINHAO TRES EIXOS");
  f->acao("actcancelar")->trigger();
}

// The owner carrier's RNTRC fills an empty one and never a typed one; an
// unknown carrier is refused; a filled RNTRC has eight characters.
TEST_F(FormularioVeiculo, TheOwnersRntrcFillsOnlyAnEmptyOne) {
  // Carrier 55 has an RNTRC of exactly eight characters, the length that is accepted, so the
  // vehicle that takes it over can be saved. No carrier 77 is inserted here, and the unknown owner
  // case below depends on that.
  script("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora) values (1, 1, 'ATIVA');"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, cdsttransportadora, tppessoa, "
         "nurntrc) values (1, 55, 'DONA', 1, 'J', '12345678');");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  q.field("nuplaca").setString("AAA1A11");
  q.field("cdtransportadora").setInteger(55);
  // The name and the RNTRC are there as soon as the owner's code is set, before anything is saved.
  EXPECT_EQ(f->findChild<QLineEdit*>("nmtransportadora")->text(), QStringLiteral("DONA"));
  EXPECT_EQ(q.field("nurntrc").asString(), "12345678");
  salvar(*f);
  ASSERT_EQ(q.state(), State::Browse) << ultima();

  f->acao("actnovo")->trigger();
  q.field("nuplaca").setString("BBB2B22");
  // The number has to be typed before the owner is set. The other way round the field would be
  // filled from carrier 55 first, and the check would no longer show that a typed number is kept.
  q.field("nurntrc").setString("87654321");
  q.field("cdtransportadora").setInteger(55);
  EXPECT_EQ(q.field("nurntrc").asString(), "87654321");
  // The empty text marks the second pair, whose message is written out in the comparison below.
  // The first message quotes the plate set above and the four characters of "1234".
  for (auto [valor, texto] : {std::pair{"1234", "Veiculo BBB2B22 está com o número RNTC (1234 abaixo de 8 caracteres."},
                              std::pair{"77", ""}}) {
    std::string erro;
    try {
      // The value decides which field is set: "77" goes to the owner's code, anything else to the
      // RNTRC. Both setters throw at once, without a save. Were nothing thrown, erro would stay
      // empty and the comparison would fail.
      if (std::string(valor) == "77")
        q.field("cdtransportadora").setInteger(77);
      else
        q.field("nurntrc").setString(valor);
    } catch (const orvane::core::ValidationError& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, *texto ? std::string(texto) : "Código 77 inexistente na tabela Transportadora");
  }
  f->acao("actcancelar")->trigger();
}

// The vehicle search, as the table's search: the plate anywhere in
// the text, the company's vehicles only; reopening runs the search again
// (a vehicle added since shows), also after "Limpar Critério" (then refused
// for want of a criterion, the dialog still opens); Cancel gives 0.
TEST_F(FormularioVeiculo, TheVehicleSearchRerunsOnReopening) {
  ListasPrincipais listas(file);
  mv::registerForms();
  // Only vehicle 10 should answer a search for "abc": 11 has another plate, and 12 has a matching
  // one but belongs to company 2.
  script("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 5, 'DONO');"
         "insert into veiculo (cdempresa, cdveiculo, nuplaca, cdtransportadora, cdstveiculo) values (1, 10, 'ABC1234', 5, 1);"
         "insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 11, 'XYZ9876');"
         "insert into veiculo (cdempresa, cdveiculo, nuplaca) values (2, 12, 'ABC5555');");
  std::vector<std::string> sqls;
  std::vector<int> linhas;
  // The search dialog is one instance kept between openings, so f is the same object that the
  // calls below open, with its criteria and rows still in it. The reference is valid until
  // DescartarInstancias at the end of the test.
  auto& f = orvane::ui::view::TfrmLocalizarBase::Instancia<orvane::ui::view::TfrmLocalizarVeiculo>();
  roteiro.passos = [&](QDialog& d) -> int {
    EXPECT_EQ(d.windowTitle().toStdString(), "Localizar Veículo");
    auto& s = static_cast<orvane::ui::view::TfrmLocalizarVeiculo&>(d);
    auto& q = s.modeloVeiculo().query();
    // Notes the row count at the moment of opening, with -1 for a query not yet run. The first
    // opening gives -1 and, after the search, 1. On reopening the query is already active, so a
    // single count is added.
    linhas.push_back(q.active() ? q.recordCount() : -1);
    if (!q.active()) {
      // Typed in lower case, yet the statement is expected to look for '%ABC%': the criterion is
      // turned to upper case before it is sent.
      s.findChild<QLineEdit*>("edtnuplaca")->setText("abc");
      s.btnFindClick();
      linhas.push_back(q.recordCount());
      sqls.push_back(q.sql());
      EXPECT_EQ(q.field("nmtransportadora").asString(), "DONO");
    }
    return int(s.btnOk()->isEnabled() ? QDialog::Accepted : QDialog::Rejected);
  };
  EXPECT_EQ(orvane::ui::PesquisarTabela("veiculo"), 10);
  ASSERT_EQ(linhas, (std::vector<int>{-1, 1}));
  EXPECT_NE(sqls[0].find("V.nuplaca like '%ABC%'"), std::string::npos) << sqls[0];

  // A second plate with "ABC" in company 1. Nobody presses the search button again, so the count
  // of 2 (vehicles 10 and 13) can only come from a search run by the opening itself.
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 13, 'ABC0001')");
  linhas.clear();
  EXPECT_NE(orvane::ui::view::LocalizarVeiculo(), 0);
  EXPECT_EQ(linhas, (std::vector<int>{2})) << "run again on reopening";

  // The criteria cleared: the search again is refused, the dialog opens all the same.
  f.LimparCriterio();
  linhas.clear();
  roteiro.passos = [&](QDialog& d) -> int {
    linhas.push_back(1);
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(orvane::ui::view::LocalizarVeiculo(), 0);
  EXPECT_EQ(linhas.size(), 1u);

  // The status lookup narrows the search.
  auto* st = f.findChild<QComboBox*>("cbxcdstveiculo");
  ASSERT_NE(st, nullptr);
  // The entry is looked up by its data, and the code is wrapped as the 64-bit type used for the
  // combo's keys. With the plate cleared before, the status is the one criterion left: vehicle 10
  // carries status 1, while 11 and 13 were inserted without any.
  st->setCurrentIndex(st->findData(QVariant::fromValue<qlonglong>(1)));
  f.btnFindClick();
  EXPECT_EQ(f.modeloVeiculo().query().recordCount(), 1) << f.modeloVeiculo().query().sql();

  // Leaving "UF" with a state narrows the shared municipality list to it; an
  // empty "UF" leaves the list as it is; closing switches the filter off.
  script("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (33, 'RIO DE JANEIRO', 'RJ', 18, 0) "
         "MATCHING (cduf);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3304557, 33, 'RIO DE JANEIRO') "
         "MATCHING (cdmunicipio);");
  ASSERT_NE(f.listaMunicipios(), nullptr);
  std::vector<bool> filtrada;
  std::vector<int> municipios;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& s = static_cast<orvane::ui::view::TfrmLocalizarVeiculo&>(d);
    auto* uf = s.findChild<QComboBox*>("cbxcduf");
    // The event is sent straight to the combo, so the test does not depend on real window focus.
    // sendEvent delivers it before returning and does not take ownership, so one event on the
    // stack serves both cases and the filter can be read on the next line.
    QFocusEvent saida(QEvent::FocusOut);
    uf->setCurrentIndex(0);
    QApplication::sendEvent(uf, &saida);
    filtrada.push_back(s.listaMunicipios()->filtered());
    uf->setCurrentIndex(uf->findData(QVariant::fromValue<qlonglong>(33)));
    QApplication::sendEvent(uf, &saida);
    filtrada.push_back(s.listaMunicipios()->filtered());
    municipios.push_back(s.findChild<QComboBox*>("cbxcdmunicipio")->findText("SAO PAULO"));
    municipios.push_back(s.findChild<QComboBox*>("cbxcdmunicipio")->findText("RIO DE JANEIRO"));
    return int(QDialog::Rejected);
  };
  orvane::ui::view::LocalizarVeiculo();
  EXPECT_EQ(filtrada, (std::vector<bool>{false, true}));
  ASSERT_EQ(municipios.size(), 2u);
  EXPECT_EQ(municipios[0], -1) << "another state's municipality is not offered";
  EXPECT_GE(municipios[1], 0);
  EXPECT_FALSE(f.listaMunicipios()->filtered()) << "the filter is off after closing";
  // Destroys the kept dialog that f refers to, so every check on f has to stand above this line.
  orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
  orvane::ui::removerPesquisaTabela("veiculo");
}

// The carrier search: "Simples" sends one statement per change of the name,
// with the name bound (an apostrophe found literally); an empty prefix search
// sends none; "&Novo" returns the new carrier, a cancelled quick form leaves
// the search open; the shared municipality list is unfiltered after closing.
TEST_F(FormularioVeiculo, TheCarrierSearchSimplesNovoAndTheMunicipalityList) {
  namespace uv = orvane::ui::view;
  ListasPrincipais listas(file);
  mv::registerForms();
  // In name order company 1 has BRAVO (3), D'AVILA (2) and DALVA (1), the apostrophe sorting
  // before the letters. Carrier 4 also contains "D'A" but is of company 2 and must never be
  // listed. The company names are crossed on purpose: ALFA belongs to carrier 2, ZETA to carrier
  // 1.
  script("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial) values (1, 1, 'DALVA', 'ZETA');"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial) values (1, 2, 'D''AVILA', 'ALFA');"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 3, 'BRAVO');"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (2, 4, 'D''AVILA OUTRA');");
  std::vector<int> consultas, linhas;
  std::vector<std::int64_t> codigos;
  // Starts as true, so the false expected after the search proves that the callback ran and looked
  // at both buttons.
  bool novoVisivel = true;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& f = dynamic_cast<uv::TfrmLocalizarTransportadora&>(d);
    auto& m = f.modeloTransportadora();
    db::Query& q = m.simples();
    novoVisivel = !f.btnNovo()->isHidden() || !f.btnNovot()->isHidden();
    // Filters the shared list by state 35 while the dialog is open. Without this the check after
    // closing would pass even if the dialog never removed a filter.
    if (auto* l = f.listaMunicipios()) orvane::persistence::Tdtmmain::Municipio_Filtro_(35, *l);
    // Each keystroke asks the requeries' thread; the list shows the newest answer.
    auto executadas = [&f] { return f.consultaSimples() ? f.consultaSimples()->Executadas() : 0; };
    QTest::keyClicks(f.edtNome(), "d'a");
    // The answer comes from another thread, so the rows may be read only after this wait; before
    // it the query could still hold the previous result.
    f.AguardarSimples();
    // Gives 1 only when the thread ran at least one statement and the model counted none of its
    // own, that is, when the search did not run on the screen thread.
    consultas.push_back(executadas() > 0 && m.consultasSimples() == 0 ? 1 : 0);
    linhas.push_back(q.recordCount());
    codigos.push_back(q.field("cdtransportadora").asInt64());
    EXPECT_NE(q.sql().find("'%D''A%'"), std::string::npos) << "the quote doubled in the pattern: " << q.sql();
    f.edtNome()->clear();  // anywhere, empty: every carrier of the company in name order
    f.AguardarSimples();
    linhas.push_back(q.recordCount());
    codigos.push_back(q.field("cdtransportadora").asInt64());
    // The count is taken before the switch to prefix search, so the difference noted below is what
    // the switch alone sent: 0. The three rows of the previous search stay listed.
    const int semPrefixo = executadas();
    f.findChild<QRadioButton*>("rdgopcoes0")->click();  // prefix, empty: nothing sent, the rows stay
    f.AguardarSimples();
    consultas.push_back(executadas() - semPrefixo);
    linhas.push_back(q.recordCount());
    auto* razao = f.findChild<QRadioButton*>("rdgnmpesquisa1");
    EXPECT_EQ(razao->text().toStdString(), "Razao Social");
    razao->click();
    // The search is still by prefix here. "AL" begins the company name ALFA, so carrier 2 is the
    // single row; DALVA has those letters only inside its name, and that column is not the one
    // searched.
    QTest::keyClicks(f.edtNome(), "al");  // the company name, still in name order
    f.AguardarSimples();
    linhas.push_back(q.recordCount());
    codigos.push_back(q.field("cdtransportadora").asInt64());
    for (const auto& c : f.grdSimples()->columns())
      if (c.field == "RZSOCIAL") {
        EXPECT_EQ(c.caption, "Razao Social");
      }
    return int(f.btnOkSimples()->isEnabled() ? QDialog::Accepted : QDialog::Rejected);
  };
  EXPECT_EQ(orvane::ui::PesquisarTabela("transportadora"), 2);
  EXPECT_FALSE(novoVisivel) << "the table's search shows no \"&Novo\"";
  EXPECT_EQ(consultas, (std::vector<int>{1, 0})) << "off the screen thread; nothing sent for an empty prefix";
  EXPECT_EQ(linhas, (std::vector<int>{1, 3, 3, 1}));
  EXPECT_EQ(codigos, (std::vector<std::int64_t>{2, 3, 2}));
  auto* f = uv::TfrmLocalizarBase::InstanciaAtual<uv::TfrmLocalizarTransportadora>();
  ASSERT_NE(f, nullptr);
  if (auto* l = f->listaMunicipios()) {
    EXPECT_FALSE(l->filtered()) << "the municipality list unfiltered on close";
  }

  // "&Novo": cancelled first (the search stays open), then saved.
  int novos = 0;
  // Starts at -1, which is neither Accepted nor Rejected, so the later comparison cannot pass
  // unless the callback stored a result.
  int resultadoAposCancelar = -1;
  roteiro.passos = [&](QDialog& d) -> int {
    // One callback serves two dialogs, because the quick form opens from inside the search and
    // comes through here too. The cast tells them apart, and novos counts the quick forms: the
    // first is cancelled, the second saved.
    if (auto* novo = dynamic_cast<mv::TfrmNovoPessoa*>(&d)) {
      if (novos++ == 0) {
        novo->cancelar();
        return novo->result();
      }
      db::Dataset& q = novo->qry();
      q.field("nmtransportadora").setString("RAPIDA");
      // The digits are 00623904000173; without the leading zeros they make the new carrier's code,
      // 623904000173, which the search has to return.
      q.field("nucnpj").setString("00.623.904/0001-73");
      q.field("cduf").setInteger(35);
      q.field("cdmunicipio").setInteger(3550308);
      novo->salvar();
      return novo->result();
    }
    auto& s = dynamic_cast<uv::TfrmLocalizarTransportadora&>(d);
    novoVisivel = !s.btnNovo()->isHidden() && !s.btnNovot()->isHidden();
    // Set by hand before the quick form is cancelled, so a search that closed itself as accepted
    // would show in the result read after novo().
    s.setResult(QDialog::Rejected);
    s.novo();
    resultadoAposCancelar = s.result();
    s.novo();
    return s.result();
  };
  // The argument true asks for the "&Novo" buttons. The search through PesquisarTabela above
  // opened the same dialog without them, so their visibility has to be set again at each opening.
  EXPECT_EQ(uv::LocalizarTransportadora(true), 623904000173);
  EXPECT_TRUE(novoVisivel);
  EXPECT_EQ(resultadoAposCancelar, int(QDialog::Rejected));
  uv::TfrmLocalizarBase::DescartarInstancias();
  orvane::ui::removerPesquisaTabela("transportadora");
  orvane::ui::removerPesquisaTabela("transportadoravale");
}

// The rows' colours of the carrier search: the status colour; red also bold
// and struck out, blue bold, any other colour in the plain style.
TEST(EstiloTransportadora, RedIsStruckOutBlueIsBoldOthersPlain) {
  db::Dataset q;  // one row per case
  q.defineFields({db::FieldDef::text("NUCOR", 10)});
  q.open();
  // The colours are numbers kept as text, with red in the lowest byte: 255 is the red case and
  // 16711680 = 255 × 65536 the blue one. 32768 stands for the other colours and keeps the plain
  // style, and an empty status colour gives no colour at all.
  struct Caso {
    const char* nucor;
    bool cor, negrito, riscado;
  } casos[] = {{"255", true, true, true}, {"16711680", true, true, false}, {"32768", true, false, false},
               {"", false, false, false}};
  for (const Caso& c : casos) {
    // Emptied before each case, so the row just added is the single and current one, from which
    // EstiloLinha takes its colour.
    q.emptyDataset();
    q.appendValues({std::string(c.nucor)});
    const auto e = orvane::ui::view::TfrmLocalizarTransportadora::EstiloLinha(q);
    EXPECT_EQ(e.color.has_value(), c.cor) << c.nucor;
    EXPECT_EQ(e.bold, c.negrito) << c.nucor;
    EXPECT_EQ(e.strikeOut, c.riscado) << c.nucor;
  }
}

// "Simples" has its own bar over its grid, and the arrows move its list.
TEST_F(FormularioVeiculo, TheCarrierSearchSimplesBarAndArrows) {
  namespace uv = orvane::ui::view;
  mv::registerForms();
  script("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 1, 'ALFA');"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 2, 'BETA');"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 3, 'GAMA');");
  std::vector<std::int64_t> codigos;
  std::vector<std::string> barra;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& f = dynamic_cast<uv::TfrmLocalizarTransportadora&>(d);
    for (QAction* a : f.barraSimples()->actions()) barra.push_back(a->text().toStdString());
    f.LocalizarSimples();  // anywhere, empty: the three in name order
    db::Query& q = f.modeloTransportadora().simples();
    codigos.push_back(q.field("cdtransportadora").asInt64());
    // The arrows are sent to the name edit and not to the grid, so the user can move the list
    // without leaving the text. From carrier 1, two steps down reach 3 and one step up returns to
    // 2.
    QTest::keyClick(f.edtNome(), Qt::Key_Down);
    QTest::keyClick(f.edtNome(), Qt::Key_Down);
    codigos.push_back(q.field("cdtransportadora").asInt64());
    QTest::keyClick(f.edtNome(), Qt::Key_Up);
    codigos.push_back(q.field("cdtransportadora").asInt64());
    // Triggered after the moves: the current row must survive it, since the search is still
    // expected to return carrier 2.
    f.findChild<QAction*>("actfiltrosimples")->trigger();
    return int(QDialog::Accepted);
  };
  EXPECT_EQ(orvane::ui::PesquisarTabela("transportadora"), 2) << "the row the arrows left current";
  EXPECT_EQ(barra, (std::vector<std::string>{"Filtro", "Agrupar", "Excel"}));
  EXPECT_EQ(codigos, (std::vector<std::int64_t>{1, 3, 2}));
  uv::TfrmLocalizarBase::DescartarInstancias();
  orvane::ui::removerPesquisaTabela("transportadora");
  orvane::ui::removerPesquisaTabela("transportadoravale");
}

// The voucher search: the first Enter searches, the second returns the current
// voucher; another key in between starts the count again. A carrier given
// fixes the carrier edit.
TEST_F(FormularioVeiculo, TheVoucherSearchCountsEnter) {
  namespace uv = orvane::ui::view;
  mv::registerForms();
  // All three vouchers contain "FRETE", so only the carrier tells them apart: 1 and 2 are carrier
  // 5's, with 100 and 50, and 3 is carrier 6's, with 70. The footer must show 150 for value and
  // balance alike; 220 would mean that carrier 6's voucher slipped in.
  script("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 5, 'DONO');"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 6, 'OUTRO');"
         "insert into tptransportadoravale (cdempresa, cdtptransportadoravale, nmtptransportadoravale) values (1, 1, 'ADIANT');"
         "insert into sttransportadoravale (cdsttransportadoravale, nmsttransportadoravale) values (1, 'ABERTO');"
         "insert into transportadoravale (cdempresa, cdtransportadoravale, cdtransportadora, cdtptransportadoravale, "
         "cdsttransportadoravale, vlvalor, vlsaldo, dtemissao, nmtransportadoravale) values (1, 1, 5, 1, 1, 100, 100, '2026-01-10', 'FRETE A');"
         "insert into transportadoravale (cdempresa, cdtransportadoravale, cdtransportadora, cdtptransportadoravale, "
         "cdsttransportadoravale, vlvalor, vlsaldo, dtemissao, nmtransportadoravale) values (1, 2, 5, 1, 1, 50, 50, '2026-02-10', 'FRETE B');"
         "insert into transportadoravale (cdempresa, cdtransportadoravale, cdtransportadora, cdtptransportadoravale, "
         "cdsttransportadoravale, vlvalor, vlsaldo, dtemissao, nmtransportadoravale) values (1, 3, 6, 1, 1, 70, 70, '2026-03-10', 'FRETE C');");
  std::vector<int> linhas;
  std::vector<bool> aceito;
  std::vector<std::string> rodape;
  bool fixo = false;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& f = dynamic_cast<uv::TfrmLocalizarTransportadoraVale&>(d);
    EXPECT_EQ(d.windowTitle().toStdString(), "Localizar Vale para Transportadora");
    EXPECT_EQ(f.findChild<QAction*>("actlimparcriterio")->toolTip().toStdString(), "Limpar Critério");
    auto* cd = f.findChild<QLineEdit*>("edtcdtransportadora");
    fixo = cd->text() == "5" && !cd->isEnabled();
    auto* h = f.findChild<QLineEdit*>("edtdshistorico");
    h->setFocus();
    QTest::keyClicks(h, "frete");
    QTest::keyClick(h, Qt::Key_Return);  // searches
    auto& q = f.modeloVale().query();
    linhas.push_back(q.active() ? q.recordCount() : -1);
    // The footer sums value and balance of the rows listed.
    rodape = {f.grd()->footerText("VLVALOR").toStdString(), f.grd()->footerText("VLSALDO").toStdString()};
    aceito.push_back(f.result() == QDialog::Accepted);
    QTest::keyClick(h, Qt::Key_Return);
    aceito.push_back(f.result() == QDialog::Accepted);
    // Puts the result back, so an Accepted seen later comes from the new round of keys and not
    // from the one just finished.
    f.setResult(QDialog::Rejected);
    QTest::keyClick(h, Qt::Key_Return);  // first again
    QTest::keyClick(h, Qt::Key_S);       // another key: the count starts again
    // Takes the "s" out again, so the text is "frete" as before. What is left of the detour is
    // that another key was pressed, and the next Enter counts as a first one again.
    QTest::keyClick(h, Qt::Key_Backspace);
    QTest::keyClick(h, Qt::Key_Return);
    aceito.push_back(f.result() == QDialog::Accepted);
    QTest::keyClick(h, Qt::Key_Return);
    aceito.push_back(f.result() == QDialog::Accepted);
    return f.result();
  };
  EXPECT_EQ(uv::LocalizarTransportadoraVale("5", ""), 2) << "the newest voucher of carrier 5";
  EXPECT_TRUE(fixo);
  EXPECT_EQ(linhas, (std::vector<int>{2}));
  EXPECT_EQ(rodape, (std::vector<std::string>{"R$ 150,00", "R$ 150,00"}));
  EXPECT_EQ(aceito, (std::vector<bool>{false, true, false, true}));
  // From the table's search: the carrier edit enabled again, a cancel gives 0.
  roteiro.passos = [&](QDialog& d) -> int {
    fixo = !d.findChild<QLineEdit*>("edtcdtransportadora")->isEnabled();
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(orvane::ui::PesquisarTabela("transportadoravale"), 0);
  EXPECT_FALSE(fixo);
  // The carrier form of another carrier: what was found for carrier 5 is put
  // away, so "&Ok" cannot give carrier 5's voucher.
  bool aberta = true;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& f = dynamic_cast<uv::TfrmLocalizarTransportadoraVale&>(d);
    f.btnFindClick();
    // Both parts are needed: the query must be open with carrier 5's two vouchers, or finding it
    // closed for carrier 6 afterwards would prove nothing.
    aberta = f.modeloVale().query().active() && f.modeloVale().query().recordCount() == 2;
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(uv::LocalizarTransportadoraVale("5", ""), 0);
  ASSERT_TRUE(aberta);
  roteiro.passos = [&](QDialog& d) -> int {
    aberta = dynamic_cast<uv::TfrmLocalizarTransportadoraVale&>(d).modeloVale().query().active();
    // Accepts on purpose although no rows are listed: the result has to be 0, not the voucher that
    // was current for carrier 5.
    return int(QDialog::Accepted);
  };
  EXPECT_EQ(uv::LocalizarTransportadoraVale("6", ""), 0);
  EXPECT_FALSE(aberta);
  uv::TfrmLocalizarBase::DescartarInstancias();
  orvane::ui::removerPesquisaTabela("transportadora");
  orvane::ui::removerPesquisaTabela("transportadoravale");
  orvane::ui::removerPesquisaTabela("veiculo");
}

// The road a person takes (tests/masterdata/carrier_screenshots.sh shows it
// under Xvfb): log in, create a carrier on its form, then a vehicle whose
// owner is made in place, from F11 on the owner's code and the search's
// "&Novo"; the vehicle is saved with the new carrier as its owner.
TEST_F(FormularioVeiculo, ALoginACarrierAndAVehicleWhoseOwnerComesFromF11Novo) {
  namespace uv = orvane::ui::view;
  // The stored password goes through the application's own encriptarsenha, so the plain text typed
  // into the login form below can match it. It is passed as a parameter and not built into the
  // statement.
  exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
       "(5, 'JOSE', :s, 'A', 'José', current_date)",
       {{"s", orvane::app::TSenha::encriptarsenha("certa")}});
  exec("insert into aplusu (cdusuario, cdaplicacao) values (5, 1)");
  exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bonovo, boalterar, boexcluir) "
       "values (1, 3, 'ATIVA', 'S', 'S', 'S')");
  sessao->LerParametro();
  {
    // The login stands in a block of its own and is destroyed before the other forms are created.
    // It works on the fixture's session, which those forms then use.
    orvane::app::view::TfrmLogin login(*sessao, person);
    login.abrir();
    login.show();
    login.findChild<QLineEdit*>("edtusuario")->setText("JOSE");
    login.findChild<QLineEdit*>("edtsenha")->setText("certa");
    foto(login, "01-login");
    login.findChild<QPushButton*>("btnok")->click();
    ASSERT_EQ(login.result(), QDialog::Accepted) << ultima();
    EXPECT_EQ(login.controller().cdempresa(), 1);
  }

  ListasPrincipais listas(file);
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  {
    const auto* r = orvane::app::view::moduleForm("actTransportadora");
    ASSERT_NE(r, nullptr);
    std::unique_ptr<mv::TfrmTransportadora> t(dynamic_cast<mv::TfrmTransportadora*>(r->criar(nullptr)));
    ASSERT_NE(t, nullptr);
    t->show();
    t->acao("actnovo")->trigger();
    ASSERT_EQ(t->qry().state(), State::Insert) << ultima();
    t->qry().field("nmtransportadora").setString("RAPIDO SUL");
    t->qry().field("rzsocial").setString("RAPIDO SUL TRANSPORTES LTDA");
    // Gives the code 11222333000181. The owner made later has another CNPJ, so the two carriers do
    // not collide and the vehicle's owner can be told from this one.
    t->qry().field("nucnpj").setString("11.222.333/0001-81");
    foto(*t, "02-transportadora");
    orvane::uitest::fotografar(*t, "transportadora-1366");
    t->acao("actsalvar")->trigger();
    ASSERT_EQ(t->qry().state(), State::Browse) << ultima();
    EXPECT_EQ(getStr("select nmtransportadora from transportadora where cdempresa=1 and cdtransportadora=11222333000181"),
              "RAPIDO SUL");
  }

  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("nuplaca").setString("ABC1D23");
  bool novoVisivel = false;
  // Called twice, one call inside the other: F11 opens the search, whose novo() opens the quick
  // form, and that comes back here for the first branch. Once the quick form is saved, the search
  // passes its own result on.
  roteiro.passos = [&](QDialog& d) -> int {
    if (auto* novo = dynamic_cast<mv::TfrmNovoPessoa*>(&d)) {
      db::Dataset& n = novo->qry();
      n.field("nmtransportadora").setString("DONO NOVO");
      n.field("nucnpj").setString("00.623.904/0001-73");
      n.field("cduf").setInteger(35);
      n.field("cdmunicipio").setInteger(3550308);
      foto(d, "04-novo-transportadora");
      novo->salvar();
      return novo->result();
    }
    auto& s = dynamic_cast<uv::TfrmLocalizarTransportadora&>(d);
    novoVisivel = !s.btnNovo()->isHidden();
    foto(d, "03-localizar-transportadora");
    s.novo();
    return s.result();
  };
  auto* dono = f->findChild<QLineEdit*>("cdtransportadora");
  ASSERT_NE(dono, nullptr);
  dono->setFocus();
  // The key event is handled before keyClick returns, and so are both dialogs. The owner's code
  // can therefore be checked directly afterwards.
  QTest::keyClick(dono, Qt::Key_F11);
  EXPECT_TRUE(novoVisivel) << "the owner's search offers \"&Novo\"";
  EXPECT_EQ(q.field("cdtransportadora").asInt64(), 623904000173) << ultima();
  EXPECT_EQ(f->findChild<QLineEdit*>("nmtransportadora")->text(), QStringLiteral("DONO NOVO"));
  foto(*f, "05-veiculo");
  orvane::uitest::fotografar(*f, "veiculo-1366");
  salvar(*f);
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select cdtransportadora from veiculo where cdempresa=1 and nuplaca='ABC1D23'"), 623904000173);
  uv::TfrmLocalizarBase::DescartarInstancias();
}

// A double click on a plate of the carrier form opens the vehicle form on that
// vehicle; one on the vehicle's owner name opens the carrier form on it.
TEST_F(FormularioVeiculo, DoubleClicksOpenTheVehicleAndTheOwner) {
  exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bonovo, boalterar, boexcluir) "
       "values (1, 3, 'ATIVA', 'S', 'S', 'S')");
  // Carrier 5 has two plates, 30 in cdveiculo and 31 in cdveiculocarreta. Only vehicle 30 names
  // the carrier as its owner, so the way back to the owner has to start from that one.
  script("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, cdsttransportadora, "
         "cdveiculo, cdveiculocarreta) values (1, 5, 'RODO', 'J', 3, 30, 31);"
         "insert into veiculo (cdempresa, cdveiculo, nuplaca, cdtransportadora) values (1, 30, 'TRA0001', 5);"
         "insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 31, 'CAR0001');");
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  janela_veiculo::JanelaFalsa janela;
  janela.show();
  auto* t = dynamic_cast<mv::TfrmTransportadora*>(orvane::app::view::moduleForm("actTransportadora")->criar(&janela));
  ASSERT_NE(t, nullptr);
  t->show();
  // The form was created directly and not through executarAcao, so the window has to be told by
  // hand which form is current.
  janela.atual = "frmtransportadora";
  ASSERT_TRUE(t->Abrir(5)) << ultima();
  auto* carreta = t->findChild<QLabel*>("lblplacacdveiculocarreta");
  ASSERT_NE(carreta, nullptr);
  EXPECT_EQ(carreta->text(), QStringLiteral("CAR0001"));
  QTest::mouseDClick(carreta, Qt::LeftButton);
  ASSERT_EQ(janela.acoes, (std::vector<std::string>{"actveiculo"})) << ultima();
  mv::TfrmVeiculo* v = mv::TfrmVeiculo::ativo();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->qry().field("cdveiculo").asInt64(), 31);
  // The same pointer v is checked again, so the second plate must load into the form already open.
  // This click also has to come before the owner check, because vehicle 31 has no owner whose name
  // could be clicked.
  QTest::mouseDClick(t->findChild<QLabel*>("lblplacacdveiculo"), Qt::LeftButton);
  EXPECT_EQ(v->qry().field("cdveiculo").asInt64(), 30) << "the open vehicle form shows the tractor";
  auto* dono = v->findChild<QLineEdit*>("nmtransportadora");
  ASSERT_NE(dono, nullptr);
  EXPECT_EQ(dono->text(), QStringLiteral("RODO"));
  janela.atual = "frmveiculo";
  // Counted from here because the click on the second plate may have added a request of its own;
  // only what the owner's name asks for is measured.
  const std::size_t antes = janela.acoes.size();
  QTest::mouseDClick(dono, Qt::LeftButton);
  ASSERT_EQ(janela.acoes.size(), antes + 1) << ultima();
  EXPECT_EQ(janela.acoes.back(), "actTransportadora");
  ASSERT_NE(mv::TfrmTransportadora::ativo(), nullptr);
  EXPECT_EQ(mv::TfrmTransportadora::ativo()->qry().field("cdtransportadora").asInt64(), 5);
  // Qt takes a deleted child off its parent's list, so the window does not delete the form a
  // second time when it goes out of scope.
  delete t;
}

// Beside make, model and colour stand the quick inserts: hidden and disabled
// until the user's rights grant them; a make typed there is written and
// chosen for the vehicle being edited, and the list shows it.
TEST_F(FormularioVeiculo, TheQuickInsertOfAMakeBesideItsCombo) {
  {
    auto f = doMenu();
    ASSERT_NE(f, nullptr);
    for (const char* a : {"actnovomarca", "actnovomodelo", "actnovocor"}) {
      QAction* acao = f->acao(a);
      ASSERT_NE(acao, nullptr) << a;
      EXPECT_FALSE(acao->isEnabled()) << a;
      EXPECT_FALSE(acao->isVisible()) << a;
    }
  }
  // Granted before the second form is created, and for the make alone. The colour action has to
  // stay hidden on the same form, which shows that the right counts for the single action.
  direitos({{"frmveiculo", "actnovomarca", "S", "S"}});
  ListasPrincipais listas(file);
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  QAction* novaMarca = f->acao("actnovomarca");
  ASSERT_TRUE(novaMarca->isEnabled());
  ASSERT_TRUE(novaMarca->isVisible());
  EXPECT_FALSE(f->acao("actnovocor")->isVisible());
  db::Dataset& q = f->qry();
  f->acao("actnovo")->trigger();
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  int dialogos = 0;
  roteiro.passos = [&](QDialog& d) -> int {
    auto* n = dynamic_cast<orvane::ui::view::TfrmNovoTabela*>(&d);
    // Any other dialog is turned away without being counted, so the count of 1 means that the
    // quick insert opened exactly once.
    if (!n) return QDialog::Rejected;
    ++dialogos;
    n->edtNome()->setFocus();
    QTest::keyClicks(n->edtNome(), "VOLVO");
    n->actSalvar1Execute();
    return n->result();
  };
  novaMarca->trigger();
  // The callback refers to local variables of this test, so it is taken away once the dialog is
  // done and no later dialog can run it.
  roteiro.passos = nullptr;
  EXPECT_EQ(dialogos, 1);
  // The new code is looked up in the table by name and then compared with the vehicle's field,
  // which ties together the row written and the make chosen.
  const std::int64_t cd = getInt("select cdmarca from marca where cdempresa=1 and nmmarca='VOLVO'");
  ASSERT_GT(cd, 0) << ultima();
  ASSERT_FALSE(q.field("cdmarca").isNull()) << ultima();
  EXPECT_EQ(q.field("cdmarca").asInt64(), cd);
  auto* combo = f->findChild<QComboBox*>("cdmarca");
  ASSERT_NE(combo, nullptr);
  EXPECT_NE(combo->findText(QStringLiteral("VOLVO")), -1) << "the make list read again";
  f->acao("actcancelar")->trigger();
}

// On the carrier form a double click on an invoice of the history opens the
// invoice form on it; "Opções › Vale" lists the carrier's vouchers.
TEST_F(FormularioVeiculo, TheCarriersHistoryRowAndItsVouchers) {
  namespace uv = orvane::ui::view;
  exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bonovo, boalterar, boexcluir) "
       "values (1, 3, 'ATIVA', 'S', 'S', 'S')");
  script("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, cdsttransportadora) "
         "values (1, 5, 'RODO', 'J', 3);"
         "insert into saida (cdempresa, cdsaida, nusaida, cdtransportadora) values (1, 50, 1050, 5);");
  orvane::app::view::clearFormRegistrations();
  mv::registerForms();
  janela_veiculo::JanelaFalsa janela;
  janela.show();
  auto* t = dynamic_cast<mv::TfrmTransportadora*>(orvane::app::view::moduleForm("actTransportadora")->criar(&janela));
  ASSERT_NE(t, nullptr);
  t->show();
  janela.atual = "frmtransportadora";
  ASSERT_TRUE(t->Abrir(5)) << ultima();
  t->findChild<QToolButton*>("btnnotafiscal")->click();
  db::Query& c = t->qryconsulta();
  ASSERT_TRUE(c.active()) << ultima();
  ASSERT_EQ(c.recordCount(), 1);
  // Sends the grid's signal with the bookmark of the current invoice, in place of a real double
  // click, so the test needs no position of a row on the screen.
  emit t->grdconsulta().rowActivated(c.bookmark());
  // Checks the request alone. The window notes the name before it looks for a form, so this holds
  // whether or not an invoice form is registered.
  EXPECT_EQ(janela.acoes, (std::vector<std::string>{"actsaida"})) << "the invoice form asked for";

  QAction* vale = t->acao("actvale");
  ASSERT_NE(vale, nullptr);
  ASSERT_TRUE(vale->isEnabled());
  std::string carrier;
  bool fixo = false;
  roteiro.passos = [&](QDialog& d) -> int {
    auto* e = d.findChild<QLineEdit*>("edtcdtransportadora");
    // A dialog without the carrier edit leaves carrier empty, and the comparison with "5" below
    // then fails; the wrong dialog cannot pass unnoticed.
    if (!e) return QDialog::Rejected;
    carrier = e->text().toStdString();
    fixo = !e->isEnabled();
    return QDialog::Rejected;
  };
  vale->trigger();
  roteiro.passos = nullptr;
  EXPECT_EQ(carrier, "5");
  EXPECT_TRUE(fixo);
  delete t;
}

}  // namespace
