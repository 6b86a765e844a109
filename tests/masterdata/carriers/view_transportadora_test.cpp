// The carrier form offscreen over a real database copy.
#include <QAction>
#include <QTest>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "session/view/formularios.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "masterdata/carriers/controller/consulta_transportadora.h"
#include "masterdata/carriers/view/novo_transportadora.h"
#include "masterdata/carriers/view/transportadora.h"
#include "masterdata/customers/view/cliente.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"
#include "tests/platform/report/reading.h"

// Named, so the unity batch does not meet the other form tests' helpers.
namespace impressao_transportadora {

// The preview as a reader sees it: the pages written to a PDF.
class Leitor : public orvane::platform::report::Previewer {
 public:
  explicit Leitor(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    ++vezes;
  }
  std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

// A file of the source tree (the shipped report definitions).
inline std::string fonte(const std::string& relativo) {
  const char* raiz = std::getenv("ORVANE_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(raiz ? raiz : ".") / relativo, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace impressao_transportadora

namespace {

using State = db::Dataset::State;
using orvane::core::Date;

class FormularioTransportadora : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora, bonovo, boalterar, boexcluir) "
         "values (1, 3, 'ATIVA', 'S', 'S', 'S')");
  }
  // The form as the main window's "Transportadora" entry creates it.
  std::unique_ptr<mv::TfrmTransportadora> doMenu() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actTransportadora");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmTransportadora*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmTransportadora>(f);
  }
  void novo(mv::TfrmTransportadora& f, const char* nome) {
    f.acao("actnovo")->trigger();
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    f.qry().field("nmtransportadora").setString(nome);
  }
};

// The age counts years of 365.25 days: the 18th birthday passes only when its
// 18 years hold five 29 Februaries; the next day always passes.
TEST(IdadeTransportadora, YearsOf365AndAQuarterDays) {
  struct Caso {
    Date nascimento, hoje;
    std::int64_t anos;
  } casos[] = {
      {Date::fromCivil(2000, 3, 1), Date::fromCivil(2018, 3, 1), 17},  // 2004..2016: four
      {Date::fromCivil(2000, 3, 1), Date::fromCivil(2018, 3, 2), 18},
      {Date::fromCivil(1996, 1, 1), Date::fromCivil(2014, 1, 1), 18},  // 1996..2012: five
      {Date::fromCivil(2008, 6, 30), Date::fromCivil(2026, 6, 30), 17},
  };
  for (const Caso& c : casos) EXPECT_EQ(mv::anosCorridos(c.nascimento, c.hoje), c.anos);
}

// From the menu: a new carrier gets the new status and type "J", its CNPJ
// digits without leading zeros as its code, and is read back from the table.
TEST_F(FormularioTransportadora, OpensFromTheMenuAndSavesWithTheCnpjCode) {
  sessao->empresa.bocodigocontabil = "N";
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->registro(), nullptr);
  // The account the setting hides leaves no hole among the other pairs.
  EXPECT_TRUE(f->findChild<QWidget*>("nucntcontabil")->isHidden());
  EXPECT_EQ(orvane::uitest::buracoNaGrade(f->findChild<QWidget*>("gbxoutros")), "");
  novo(*f, "RAPIDO SUL");
  EXPECT_EQ(f->qry().field("tppessoa").asString(), "J");
  EXPECT_EQ(f->qry().field("cdsttransportadora").asInt64(), 3);
  f->qry().field("rzsocial").setString("RAPIDO SUL TRANSPORTES LTDA");
  f->qry().field("nucnpj").setString("00.623.904/0001-73");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmtransportadora from transportadora where cdempresa=1 and cdtransportadora=623904000173"),
            "RAPIDO SUL");
  EXPECT_FALSE(getStr("select dtcadastro from transportadora where cdtransportadora=623904000173").empty());

  // With reduced codes, a carrier with a CNPJ takes the generator's code.
  sessao->empresa.botransportadoracdreduzido = "S";
  novo(*f, "OUTRA");
  f->qry().field("rzsocial").setString("OUTRA LTDA");
  f->qry().field("nucnpj").setString("11.222.333/0001-81");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_NE(f->qry().field("cdtransportadora").asInt64(), 11222333000181);

  // A carrier coded by another number may change its CNPJ and type while edited.
  const std::int64_t outra = f->qry().field("cdtransportadora").asInt64();
  f->acao("acteditar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Edit) << ultima();
  EXPECT_TRUE(f->findChild<QWidget*>("nucnpj")->isEnabled());
  EXPECT_TRUE(f->findChild<QWidget*>("rdgtppessoa")->isEnabled());
  f->acao("actcancelar")->trigger();

  // Edited and read again: the code made from its CNPJ keeps the CNPJ and the type.
  f->Abrir(623904000173);
  ASSERT_NE(outra, 623904000173);
  f->acao("acteditar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Edit) << ultima();
  EXPECT_FALSE(f->findChild<QWidget*>("nucnpj")->isEnabled());
  EXPECT_FALSE(f->findChild<QWidget*>("rdgtppessoa")->isEnabled());
  f->qry().field("nmmotorista").setString("JOAO");
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmmotorista from transportadora where cdtransportadora=623904000173"), "JOAO");
}

// The required fields refuse in their order with "botransportadoraobrigatorio"
// "S"; with "N" name, company name, status and type suffice.
TEST_F(FormularioTransportadora, RequiredFieldsInOrder) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  sessao->empresa.botransportadoraobrigatorio = "S";
  novo(*f, "MOTORISTA");
  db::Dataset& q = f->qry();
  q.field("tppessoa").setString("F");
  // Each refusal in turn, then the value that passes it.
  struct Passo {
    const char* campo;
    const char* mensagem;
    std::function<void()> preencher;
  };
  auto texto = [&q](const char* c, const char* v) { return [&q, c, v] { q.field(c).setString(v); }; };
  const Passo passos[] = {
      {"rzsocial", "Nome completo é um campo obrigatório.", texto("rzsocial", "JOSE DA SILVA")},
      {"nucep", "Cep é um campo obrigatório.", texto("nucep", "01001-000")},
      {"dsendereco", "Endereço é um campo obrigatório.", texto("dsendereco", "PRACA DA SE")},
      {"dsnumero", "Nº do endereço é um campo obrigatório.", texto("dsnumero", "1")},
      {"nmbairro", "Bairro é um campo obrigatório.", texto("nmbairro", "SE")},
      {"cdmunicipio", "Cidade é um campo obrigatório.", [&q] { q.field("cdmunicipio").setInteger(3550308); }},
      {"cdpais", "País é um campo obrigatório.", [&q] { q.field("cdpais").setInteger(1058); }},
      {"nucpf", "Nº CPF é um campo obrigatório.", texto("nucpf", "123.456.789-09")},
      {"nuidentid", "Nº Identidade é um campo obrigatório.", texto("nuidentid", "123456")},
      {"dtemissaorg", "Data de emissão da Identidade é um campo obrigatório.",
       [&q] { q.field("dtemissaorg").setDate(Date::fromCivil(2010, 5, 4)); }},
      {"dtnascimento", "Data de nascimento é um campo obrigatório.",
       [&q] { q.field("dtnascimento").setDate(Date::fromCivil(1980, 1, 2)); }},
      {"nmmae", "Nome da mãe é um campo obrigatório.", texto("nmmae", "MARIA")},
      {"nmpai", "Nome do pai é um campo obrigatório.", texto("nmpai", "PEDRO")},
  };
  for (const Passo& p : passos) {
    f->acao("actsalvar")->trigger();
    EXPECT_EQ(ultima(), p.mensagem) << p.campo;
    ASSERT_NE(q.state(), State::Browse) << p.campo;
    p.preencher();
  }
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getInt("select cdtransportadora from transportadora where nmtransportadora='MOTORISTA'"), 12345678909);
  EXPECT_EQ(getInt("select cduf from transportadora where nmtransportadora='MOTORISTA'"), 35) << "the city's state";

  sessao->empresa.botransportadoraobrigatorio = "N";
  novo(*f, "SO O NOME");
  q.field("rzsocial").setString("SO O NOME LTDA");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(q.state(), State::Browse) << ultima();
}

// A carrier saved without a status while the company has none yet: the
// refusal offers to make one ("Não" keeps the carrier as typed); with a
// status to choose it stays a plain refusal.
TEST_F(FormularioTransportadora, WithoutAnyStatusTheRefusalOffersToMakeOne) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  exec("delete from sttransportadora");
  novo(*f, "JOAO MOTORISTA");
  db::Dataset& q = f->qry();
  q.field("rzsocial").setString("JOAO MOTORISTA LTDA");
  q.field("cdsttransportadora").setNull();
  person.clear();
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Status é um campo obrigatório.\rAinda não há cadastro de Status da "
                                       "Transportadora.\rDeseja cadastrar agora?");
  EXPECT_EQ(person.messages()[0].buttons, orvane::core::ButtonYes | orvane::core::ButtonNo);
  EXPECT_EQ(q.state(), State::Insert);
  EXPECT_EQ(q.field("rzsocial").asString(), "JOAO MOTORISTA LTDA");

  exec("insert into sttransportadora (cdempresa, cdsttransportadora, nmsttransportadora) values (1, 4, 'ATIVA')");
  person.clear();
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Status é um campo obrigatório.");
  EXPECT_EQ(q.state(), State::Insert);
}

// Age, documents required by the company, a foreign carrier and the PIS.
TEST_F(FormularioTransportadora, AgeDocumentsAndPis) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  db::Dataset& q = f->qry();
  const Date hoje(sessao->serverTimestamp());
  const auto h = hoje.civil();
  novo(*f, "JOVEM");
  q.field("rzsocial").setString("JOVEM LTDA");
  q.field("dtnascimento").setDate(Date::fromCivil(h.year - 17, 1, 1));
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "Transportadora deve ter mais que 18 anos.");
  EXPECT_EQ(q.state(), State::Insert);

  q.field("dtnascimento").setNull();
  sessao->empresa.bofornecedorcnpjobrigatorio = "S";
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "cnpj é um campo obrigatório.");
  q.field("nucnpj").setString("11.222.333/0001-81");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "inscrição estadual é um campo obrigatório.");
  q.field("nucnpj").setNull();
  q.field("cdpais").setInteger(1600);  // abroad: neither is asked
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(q.state(), State::Browse) << ultima();

  novo(*f, "PESSOA");
  q.field("tppessoa").setString("F");
  q.field("rzsocial").setString("PESSOA FISICA");
  sessao->empresa.bofornecedorcpfobrigatorio = "S";
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(ultima(), "cpf é um campo obrigatório.") << "refused, not only focused";
  // The PIS is checked as it is typed.
  for (auto [pis, texto] : {std::pair{"1234", "Número do PIS deve ter 11 dígitos."},
                            std::pair{"12345678901", "Número PIS inválido."}}) {
    std::string erro;
    try {
      q.field("nupis").setString(pis);
    } catch (const orvane::core::ValidationError& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, texto) << pis;
  }
  f->acao("actcancelar")->trigger();
  EXPECT_EQ(getInt("select count(*) from transportadora where nmtransportadora='PESSOA'"), 0);
}

// The quick new-carrier form: Cancel returns 0 and writes nothing; the
// refusals in order, then "Salvar" returns the new code (the CNPJ digits, the
// generator's with reduced codes).
TEST_F(FormularioTransportadora, TheQuickFormReturnsTheNewCode) {
  roteiro.passos = [](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    novo.qry().field("nmtransportadora").setString("CANCELADA");
    novo.cancelar();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoTransportadora::Novo(), 0);
  EXPECT_EQ(getInt("select count(*) from transportadora"), 0);

  std::vector<std::string> recusas;
  std::int64_t status = -1;
  std::string rz;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    db::Dataset& q = novo.qry();
    EXPECT_EQ(d.windowTitle().toStdString(), "Novo Transportadora");
    EXPECT_EQ(q.field("tppessoa").asString(), "J");
    status = q.field("cdsttransportadora").asInt64();
    auto tentar = [&] {
      try {
        novo.salvar();
      } catch (const orvane::core::ValidationError& e) {
        recusas.push_back(e.what());
      }
    };
    q.field("nmtransportadora").setString("RAPIDA");
    rz = q.field("rzsocial").asString();
    tentar();
    q.field("nucnpj").setString("00.623.904/0001-73");
    tentar();
    q.field("cduf").setInteger(35);
    q.field("cdmunicipio").setInteger(3550308);
    tentar();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoTransportadora::Novo(), 623904000173);
  EXPECT_EQ(status, 3) << "the status marked as new";
  EXPECT_EQ(rz, "RAPIDA") << "the name copied into the empty company name";
  EXPECT_EQ(recusas, (std::vector<std::string>{"cnpj é um campo obrigatório.", "município é um campo obrigatório."}));
  EXPECT_EQ(getStr("select nmtransportadora from transportadora where cdempresa=1 and cdtransportadora=623904000173"),
            "RAPIDA");
  EXPECT_FALSE(getStr("select dtcadastro from transportadora where cdtransportadora=623904000173").empty());

  // The same CNPJ again is refused without question; with reduced codes a
  // physical person takes the generator's code.
  sessao->empresa.botransportadoracdreduzido = "S";
  recusas.clear();
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    db::Dataset& q = novo.qry();
    auto tentar = [&] {
      try {
        novo.salvar();
      } catch (const orvane::core::ValidationError& e) {
        recusas.push_back(e.what());
      }
    };
    q.field("nmtransportadora").setString("REPETIDA");
    q.field("nucnpj").setString("00.623.904/0001-73");
    q.field("cduf").setInteger(35);
    q.field("cdmunicipio").setInteger(3550308);
    tentar();
    q.field("tppessoa").setString("F");
    tentar();  // the repetition check comes first: still refused
    q.field("nucnpj").setString("");
    tentar();
    return novo.result();
  };
  const std::int64_t codigo = mv::TfrmNovoTransportadora::Novo();
  ASSERT_EQ(recusas.size(), 2u) << recusas.back();
  EXPECT_NE(recusas[0].find("repetido"), std::string::npos) << recusas[0];
  EXPECT_EQ(recusas[1], recusas[0]);
  EXPECT_GT(codigo, 0);
  EXPECT_NE(codigo, 623904000173);
  EXPECT_EQ(getStr("select tppessoa from transportadora where cdtransportadora=" + std::to_string(codigo)), "F");
  EXPECT_EQ(getStr("select coalesce(nucnpj, '') from transportadora where cdtransportadora=" + std::to_string(codigo)),
            "");

  // A CNPJ whose digits another carrier already holds as its code (its own
  // document is another): the new carrier takes the generator's code.
  sessao->empresa.botransportadoracdreduzido = "N";
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, "
       "cdsttransportadora) values (1, 11444777000161, 'ANTIGA', 'ANTIGA LTDA', 'J', 3)");
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    db::Dataset& q = novo.qry();
    q.field("nmtransportadora").setString("NOVA");
    q.field("nucnpj").setString("11.444.777/0001-61");
    q.field("cduf").setInteger(35);
    q.field("cdmunicipio").setInteger(3550308);
    try {
      novo.salvar();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    return novo.result();
  };
  const std::int64_t nova = mv::TfrmNovoTransportadora::Novo();
  EXPECT_GT(nova, 0);
  EXPECT_NE(nova, 11444777000161);
  EXPECT_EQ(getStr("select nmtransportadora from transportadora where cdtransportadora=11444777000161"), "ANTIGA");
}

// "Consulta": "Compra" and "Nota Fiscal" toggle and exclude each other; the
// grid shows the carrier's purchases or invoices of its company with their
// items under each row, re-read for each carrier; "Novo" hides the page,
// "Cancelar" shows it again. "Imprimir › Cadastro" prints 382 for the carrier
// shown.
TEST_F(FormularioTransportadora, TheConsultationPageAndThePrint) {
  script("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, "
         "cdsttransportadora) values (1, 5, 'RODO', 'RODO LTDA', 'J', 3);"
         "insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa, "
         "cdsttransportadora) values (1, 6, 'OUTRA', 'OUTRA LTDA', 'J', 3);"
         "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 7, 'A VISTA');"
         "insert into saida (cdempresa, cdsaida, nusaida, cdtransportadora, cdcondpagto, vltotal, vliss) "
         "values (1, 50, 1050, 5, 7, 100, 2);"
         "insert into saida (cdempresa, cdsaida, nusaida, cdtransportadora, vltotal) values (1, 51, 1051, 5, 40);"
         "insert into saida (cdempresa, cdsaida, nusaida, cdtransportadora, vltotal) values (1, 52, 1052, 6, 9);"
         "insert into saida (cdempresa, cdsaida, nusaida, cdtransportadora, vltotal) values (2, 53, 1053, 5, 9);"
         "insert into itsaida (cdempresa, cditsaida, cdsaida, cddigitado, qtitem, vliss) values (1, 1, 50, 'A', 1, 1);"
         "insert into itsaida (cdempresa, cditsaida, cdsaida, cddigitado, qtitem, vliss) values (1, 2, 50, 'B', 2, 1);"
         "insert into itsaida (cdempresa, cditsaida, cdsaida, cddigitado, qtitem) values (1, 3, 51, 'C', 3);");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Abrir(5)) << ultima();
  auto* compra = f->findChild<QToolButton*>("btncompra");
  auto* nota = f->findChild<QToolButton*>("btnnotafiscal");
  ASSERT_NE(compra, nullptr);
  ASSERT_NE(nota, nullptr);
  db::Query& c = f->qryconsulta();
  db::Query& i = f->qryitconsulta();

  // No purchase names carrier 5 yet: an empty history.
  compra->click();
  EXPECT_TRUE(compra->isChecked());
  ASSERT_TRUE(c.active()) << ultima();
  EXPECT_EQ(c.recordCount(), 0);

  nota->click();
  EXPECT_TRUE(nota->isChecked());
  EXPECT_FALSE(compra->isChecked()) << "the buttons exclude each other";
  ASSERT_TRUE(c.active()) << ultima();
  EXPECT_EQ(c.recordCount(), 2) << c.sql();
  EXPECT_NE(c.sql().find("WHERE S.CDEMPRESA=1 AND S.CDTRANSPORTADORA=5"), std::string::npos) << c.sql();
  orvane::platform::widgets::DataGrid& g = f->grdconsulta();
  EXPECT_GE(g.model().columnOf("VLISS"), 0);
  std::map<std::int64_t, int> itens;  // the items under each invoice
  for (int r = 0; r < g.model().rowCount(); ++r) {
    g.setExpanded(r, true);
    orvane::platform::widgets::DataGrid* d = g.detailGrid(r);
    ASSERT_NE(d, nullptr);
    c.gotoBookmark(g.model().bookmarkAt(r));
    itens[c.field("cdentrada").asInt64()] = d->model().rowCount();
  }
  EXPECT_EQ(itens, (std::map<std::int64_t, int>{{50, 2}, {51, 1}}));
  EXPECT_EQ(i.recordCount(), 3);

  ASSERT_TRUE(f->Abrir(6)) << ultima();
  ASSERT_TRUE(c.active());
  EXPECT_EQ(c.recordCount(), 1) << "re-read for the carrier shown";
  EXPECT_EQ(c.field("nuentrada").asInt64(), 1052);
  nota->click();
  EXPECT_FALSE(nota->isChecked());
  EXPECT_FALSE(c.active()) << "none down: no history";
  EXPECT_TRUE(f->consultaAtiva().empty());

  // The purchases that name the carrier, with their items, under "Compra".
  script("insert into entrada (cdempresa, cdentrada, nuentrada, cdtransportadora, cdcondpagto, vltotal) "
         "values (1, 70, '770', 6, 7, 30);"
         "insert into entrada (cdempresa, cdentrada, nuentrada, cdtransportadora) values (1, 71, '771', 5);"
         "insert into itentrada (cdempresa, cditentrada, cdentrada, cddigitado, qtitem) values (1, 1, 70, 'X', 4);");
  compra->click();
  ASSERT_TRUE(c.active()) << ultima();
  EXPECT_EQ(c.recordCount(), 1);
  EXPECT_EQ(c.field("nuentrada").asString(), "770");
  EXPECT_EQ(c.field("nmcondpagto").asString(), "A VISTA");
  g.setExpanded(0, true);
  ASSERT_NE(g.detailGrid(0), nullptr);
  EXPECT_EQ(g.detailGrid(0)->model().rowCount(), 1);

  // "Novo" hides the page, "Cancelar" shows it again.
  auto* pgc = f->findChild<QTabWidget*>();
  ASSERT_NE(pgc, nullptr);
  QWidget* pagina = f->findChild<QWidget*>("tbsconsulta");
  ASSERT_NE(pagina, nullptr);
  const int indice = pgc->indexOf(pagina);
  EXPECT_TRUE(pgc->isTabVisible(indice));
  f->acao("actnovo")->trigger();
  ASSERT_EQ(f->qry().state(), State::Insert) << ultima();
  EXPECT_FALSE(pgc->isTabVisible(indice));
  f->acao("actcancelar")->trigger();
  EXPECT_TRUE(pgc->isTabVisible(indice));

  // "Imprimir" is one button that drops its menu down, as on the other person
  // forms, not a button with a second arrow beside it.
  QToolButton* botao = nullptr;
  for (QToolButton* b : f->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == "actimprimir") botao = b;
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->popupMode(), QToolButton::InstantPopup);

  // "Cadastro" prints 382: without its definition the print form says so;
  // with ours the reader sees the carrier shown only.
  ASSERT_TRUE(f->Abrir(6)) << ultima();
  // Without its definition the print form says so; a new database has ours.
  exec("delete from report where cdreport=382");
  person.clear();
  f->findChild<QAction*>("actimprimircadastro")->trigger();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_NE(person.messages().back().text.find("(Código 382)"), std::string::npos) << person.messages().back().text;
  EXPECT_EQ(orvane::masterdata::TControllerTransportadoraConsulta::WhereImpressao(1, 6),
            "WHERE T.CDEMPRESA=1 and t.cdtransportadora=6");
  restaurarDefinicao(382);
  const std::filesystem::path pdf =
      std::filesystem::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR") : "/tmp") /
      ("transportadora-382-" + std::to_string(::getpid()) + ".pdf");
  impressao_transportadora::Leitor leitor(pdf);
  orvane::platform::report::setPreviewer(&leitor);
  f->findChild<QAction*>("actimprimircadastro")->trigger();
  orvane::platform::report::setPreviewer(nullptr);
  EXPECT_EQ(leitor.vezes, 1) << ultima();
  const std::string texto = leitor.texto();
  EXPECT_NE(texto.find("Transportadora 6 - OUTRA"), std::string::npos) << texto;
  EXPECT_NE(texto.find("OUTRA LTDA"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("RODO"), std::string::npos) << texto;
  std::error_code ec;
  std::filesystem::remove(pdf, ec);
}

// The quick form's UF rule: a state narrows the municipality list while the
// row is typed and chooses the phone masks by its nine digits; Enter moves to
// the next control and from "Fax" to the CNPJ; the list leaves without filter.
TEST_F(FormularioTransportadora, TheQuickFormsStateRuleAndEnter) {
  script("update uf set bodigito9='S' where cduf=35;"
         "UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi, bodigito9) VALUES (41, 'PARANA', 'PR', 12, 0, 'N') "
         "MATCHING (cduf);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (4106902, 41, 'CURITIBA') "
         "MATCHING (cdmunicipio);");
  ListasPrincipais listas(file);
  QString antes, sp, pr;
  int municipiosSP = -1, municipiosPR = -1;
  bool seguiu = false, fax = false;
  db::Dataset* lista = nullptr;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    db::Dataset& q = novo.qry();
    auto* fone = novo.findChild<QLineEdit*>("nufone1");
    lista = novo.municipios();
    if (!fone || !lista) return QDialog::Rejected;
    antes = fone->placeholderText();
    q.field("cduf").setInteger(35);
    sp = fone->placeholderText();
    municipiosSP = lista->recordCount();
    q.field("cduf").setInteger(41);
    pr = fone->placeholderText();
    municipiosPR = lista->recordCount();
    d.activateWindow();
    (void)QTest::qWaitForWindowActive(&d, 1000);
    auto* nome = novo.findChild<QLineEdit*>("nmtransportadora");
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_Return);
    seguiu = d.focusWidget() && d.focusWidget() != nome;
    auto* nufax = novo.findChild<QLineEdit*>("nufax");
    nufax->setFocus();
    QTest::keyClick(nufax, Qt::Key_Return);
    fax = d.focusWidget() == novo.findChild<QWidget*>("nucnpj");
    novo.cancelar();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoTransportadora::Novo(), 0);
  ASSERT_NE(lista, nullptr) << "the municipality list of the main data module";
  EXPECT_EQ(antes, QStringLiteral("(99)9999-9999"));
  EXPECT_EQ(sp, QStringLiteral("(99)99999-9999")) << "nine digits in SP";
  EXPECT_EQ(pr, QStringLiteral("(99)9999-9999"));
  EXPECT_EQ(municipiosSP, static_cast<int>(getInt("select count(*) from municipio where cduf=35")));
  EXPECT_EQ(municipiosPR, static_cast<int>(getInt("select count(*) from municipio where cduf=41")));
  EXPECT_TRUE(seguiu) << "Enter moves on";
  EXPECT_TRUE(fax) << "Enter in Fax goes to the CNPJ of a legal person";
  EXPECT_FALSE(lista->filtered()) << "the list leaves without its state filter";
}

// The quick form's natural-person group holds sex, spouse, marital status and
// birth date; "Novo" (Ctrl+N) waits while the new row is typed, as the record
// controller has it; Ctrl+Z cancels and nothing is written.
TEST_F(FormularioTransportadora, TheQuickFormsPersonFieldsNewAndCancel) {
  std::vector<std::string> faltando;
  bool novoEspera = false;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    auto* fisica = novo.findChild<QWidget*>("gbxfisica");
    for (const char* c : {"nucpf", "nmmae", "nmpai", "cdsexo", "nmconjuge", "nuidentid", "cdestcivil", "dtnascimento"})
      if (!fisica || !fisica->findChild<QWidget*>(c)) faltando.push_back(c);
    EXPECT_EQ(d.focusWidget(), d.findChild<QWidget*>("nmtransportadora")) << "a new carrier is typed from its name";
    // The company name only for a legal person.
    EXPECT_FALSE(d.findChild<QWidget*>("rzsocial")->isHidden());
    novo.qry().field("tppessoa").setString("F");
    EXPECT_TRUE(d.findChild<QWidget*>("rzsocial")->isHidden());
    EXPECT_TRUE(d.findChild<QWidget*>("lblrzsocial")->isHidden());
    EXPECT_TRUE(d.findChild<QWidget*>("gbxjuridica")->isHidden());
    novo.qry().field("tppessoa").setString("J");
    EXPECT_FALSE(d.findChild<QWidget*>("rzsocial")->isHidden());
    novo.qry().field("nmtransportadora").setString("DIGITADA");
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      novo.qry().field("tppessoa").setString("F");
      d.adjustSize();
      d.grab().save(QString::fromUtf8(dir) + "/4-novo-transportadora-fisica.png");
      novo.qry().field("tppessoa").setString("J");
    }
    auto* n = novo.findChild<QAction*>("actnovo");
    auto* c = novo.findChild<QAction*>("actcancelar");
    if (!n || !c) return QDialog::Accepted;
    novoEspera = n->shortcut() == QKeySequence(QStringLiteral("Ctrl+N")) && !n->isEnabled();
    EXPECT_EQ(c->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    c->trigger();
    return novo.result();
  };
  EXPECT_EQ(mv::TfrmNovoTransportadora::Novo(), 0);
  EXPECT_TRUE(faltando.empty()) << faltando.front();
  EXPECT_TRUE(novoEspera);
  EXPECT_EQ(getInt("select count(*) from transportadora"), 0);
}

}  // namespace
