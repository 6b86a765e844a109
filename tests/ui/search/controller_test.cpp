// The searches without widgets: the generic search's statements on real
// payment terms, the search family's model, the lookup buttons of code edits,
// the per-user grid layouts in `usuariogrid`, the row colours, the document
// chooser, the quick insert and the stage change.
#include <functional>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/controller/novo_tabela.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/controller/exportar.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/filtros.h"
#include "ui/search/controller/localizar.h"
#include "ui/search/controller/localizar_base.h"
#include "ui/search/controller/localizar_negociacao.h"

namespace {

namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;
namespace core = orvane::core;
using namespace orvane::ui;
using orvane::uitest::FakeSurface;
using orvane::uitest::SessionFixture;
using widgets::ControlKind;

// Session fixture for the searches. The session belongs to company 1, so rows inserted with
// cdempresa 2 are there to prove that a search leaves them out.
class Busca : public SessionFixture {
 protected:
  // Five terms, differing in the flags that matter: 2 is for sales only, 3 for purchases only, 1
  // and 4 for both. Term 4 has an apostrophe in its name, and term 5 belongs to company 2 although
  // its flags would let it through.
  void condicoes() {
    for (const char* sql : {
             "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, boentrada) values (1, 1, 'A VISTA', 'S', 'S')",
             "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, boentrada) values (1, 2, '30 DIAS', 'S', 'N')",
             "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, boentrada) values (1, 3, 'SO COMPRA', 'N', 'S')",
             "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, boentrada) values (1, 4, 'D''AVILA 30', 'S', 'S')",
             "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, boentrada) values (2, 5, 'A VISTA OUTRA', 'S', 'S')"})
      exec(sql);
  }
  // Returns the first column in the order the rows come, so comparing the result checks the ORDER
  // BY as well as the filter. The statement must select the code first. It runs on a query of its
  // own, closed when the helper returns.
  std::vector<std::string> codigos(const std::string& sql) {
    std::vector<std::string> out;
    db::Query q(conn);
    q.open(sql);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).asString());
    return out;
  }
};

TEST_F(Busca, TheGenericSearchFromAnInvoiceListsOnlyTheCompanysTermsUsableInInvoices) {
  condicoes();
  TLocalizarGenerico busca("condpagto", "saida");
  EXPECT_EQ(busca.exibe(), "Condição de Pagamento");
  EXPECT_EQ(busca.MontarWhereBusca(), " where condpagto.cdempresa=1 and BOsaida='S' ");
  // The WHERE text already carries its own leading and trailing space, hence the double spaces.
  // The whole string is compared, so a change in spacing shows up here too.
  EXPECT_EQ(busca.MontarSQLBusca(),
            "SELECT condpagto.cdcondpagto,condpagto.nmcondpagto FROM condpagto  where condpagto.cdempresa=1 and "
            "BOsaida='S'  ORDER BY condpagto.nmcondpagto");
  // Ordered by name, not by code: '30 DIAS' (2), 'A VISTA' (1), 'D'AVILA 30' (4). Term 3 drops out
  // for bosaida 'N' and term 5 for its company.
  EXPECT_EQ(codigos(busca.MontarSQLBusca()), (std::vector<std::string>{"2", "1", "4"}));
  // Typing keeps the caller's conditions; the typed text is quoted once.
  EXPECT_EQ(codigos(busca.MontarSQLDigitado("A", false)), (std::vector<std::string>{"1"}));
  // With true the text may stand anywhere in the name: the A of 'DIAS' and of 'D'AVILA' now match
  // too. With false it must start the name, which leaves 'A VISTA' alone.
  EXPECT_EQ(codigos(busca.MontarSQLDigitado("A", true)), (std::vector<std::string>{"2", "1", "4"}));
  EXPECT_EQ(codigos(busca.MontarSQLDigitado("D'AV", false)), (std::vector<std::string>{"4"}));
  // The colon, the percent sign and the apostrophe must all stay inside the quoted text. If the
  // apostrophe ended the literal, the "or 1=1" after it would list rows; as plain text it matches
  // no name.
  EXPECT_TRUE(codigos(busca.MontarSQLDigitado("X:Y%' or 1=1 --", true)).empty());
  // From a purchase, the terms usable in purchases.
  EXPECT_EQ(codigos(TLocalizarGenerico("condpagto", "entrada").MontarSQLBusca()),
            (std::vector<std::string>{"1", "4", "3"}));
  // No calling document: every term of the company.
  EXPECT_EQ(codigos(TLocalizarGenerico("condpagto").MontarSQLBusca()).size(), 4u);
  // A table without company lists every row; "empresa" every company.
  EXPECT_EQ(TLocalizarGenerico("stcondpagto", "saida").MontarWhereBusca(), "");
  EXPECT_EQ(TLocalizarGenerico("empresa").MontarWhereBusca(), "");
}

TEST_F(Busca, HierarchicalAndSpecialTablesListTheirOwnColumns) {
  TLocalizarGenerico m("municipio");
  // For municipalities the search shows a third column beside code and name, with its own caption
  // and width, because the same city name can occur in more than one state.
  EXPECT_EQ(m.campoExtra(), "sguf");
  EXPECT_EQ(m.captionExtra(), "UF");
  EXPECT_EQ(m.larguraExtra(), 70);
  db::Query q(conn);
  q.open(m.MontarSQLDigitado("SÃO PAULO", false));
  ASSERT_FALSE(q.isEmpty());
  EXPECT_EQ(q.field("sguf").asString(), "SP");
  TLocalizarGenerico g("grupo");
  // Groups are listed by nunivel, which takes the place of the code column and also sets the
  // order, so parents and children come out in the order of the hierarchy.
  EXPECT_EQ(g.busca().cdfield, "nunivel");
  EXPECT_EQ(g.busca().nmorderby, "nunivel");
  EXPECT_EQ(g.busca().nmfield, "nmgrupo");
  TLocalizarGenerico s("stdocumento");
  EXPECT_EQ(s.busca().cdfield, "nustdocumento");
  // The table name becomes part of the SQL text and cannot be a parameter, so the constructor
  // refuses a name that is not a plain table before a statement can be built from it.
  EXPECT_THROW(TLocalizarGenerico("cliente; drop table x"), std::invalid_argument);
  // The caller's own statement is used as it is.
  TLocalizarGenerico propria("condpagto", "", 0, "select 1, 'X' from rdb$database");
  EXPECT_TRUE(propria.consultaPropria());
  EXPECT_EQ(propria.MontarSQLBusca(), "select 1, 'X' from rdb$database");
}

// A member of the search family over customers: a code and a name criterion.
class ModeloCliente : public TLocalizarBase {
 public:
  // The alias given here must be the one SelectBase uses: the base writes the company condition
  // with it, as "c.cdempresa=1" in the statement checked below.
  explicit ModeloCliente(db::Connection& c) : TLocalizarBase(c, "cliente", "c") {}
  // The base replaces :criterio with the WHERE clause, so the marker has to follow the joins. The
  // left join keeps customers that have no status; their nucor is NULL.
  std::string SelectBase() const override {
    return "select c.cdcliente, c.nmcliente, s.nucor from cliente c "
           "left join stcliente s on s.cdempresa=c.cdempresa and s.cdstcliente=c.cdstcliente :criterio";
  }
  std::string OrderBy() const override { return "order by c.nmcliente"; }
  // Each call appends its condition to the text, or nothing when its criterion is empty: with only
  // nmcliente set, the statement has no condition on cdcliente. The final true puts the wildcard
  // on both sides, so "A" becomes like '%A%'.
  void Criterios(std::string& where) const override {
    AdicionarFiltroCodigo(cdcliente, "c", "cdcliente", where, 0);
    AdicionarFiltroLike(nmcliente, "c", "nmcliente", where, 0, true);
  }
  // Criteria are kept as text, as typed, so an empty string means that the criterion is not in
  // use.
  std::string cdcliente, nmcliente;
};

TEST_F(Busca, TheSearchFamilyRefusesAnEmptySearchAndFollowsTheCurrentRow) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ALFA:1%')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'BETA')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 3, 'GAMA')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 4, 'ALFA OUTRA')");
  ModeloCliente m(conn);
  try {
    // The refusal has to come before the query is opened. The checks after the catch confirm it:
    // the query is still inactive and Ok stays disabled.
    m.Localizar();
    ADD_FAILURE() << "searched without criteria";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
  }
  EXPECT_FALSE(m.query().active());
  EXPECT_FALSE(m.OkHabilitado());

  m.nmcliente = "A";
  EXPECT_EQ(m.MontarConsulta(),
            "select c.cdcliente, c.nmcliente, s.nucor from cliente c left join stcliente s on "
            "s.cdempresa=c.cdempresa and s.cdstcliente=c.cdstcliente where c.cdempresa=1  and c.nmcliente like "
            "'%A%'  order by c.nmcliente");
  m.Localizar();
  EXPECT_TRUE(m.OkHabilitado());
  EXPECT_EQ(m.query().recordCount(), 3);  // the other company's ALFA is not listed
  // Codigo reads the current row, which after a search is the first one by name, ALFA.
  EXPECT_EQ(m.Codigo(), 1);
  // Key 40 moves to the next row and 38 to the previous one, and Codigo follows. Any other key
  // must return false so that the caller can let it through, as 39 does here.
  EXPECT_TRUE(m.Seta(40));
  EXPECT_EQ(m.Codigo(), 2);
  EXPECT_TRUE(m.Seta(38));
  EXPECT_EQ(m.Codigo(), 1);
  EXPECT_FALSE(m.Seta(39));

  // A criterion holding ":" and "%" reaches the statement inside its literal only.
  m.nmcliente = "ALFA:1%";
  m.Localizar();
  EXPECT_EQ(m.query().recordCount(), 1);
  EXPECT_EQ(m.Codigo(), 1);

  // A search that finds nothing disables Ok again.
  m.nmcliente = "ZZZ";
  m.Localizar();
  EXPECT_FALSE(m.OkHabilitado());
  // Zero means that there is no current row to choose; the code of the previous search must not
  // linger.
  EXPECT_EQ(m.Codigo(), 0);
  // Criteria and results stay between calls; the chosen code follows the current row.
  m.nmcliente = "";
  // The name has just been emptied because criteria add up: "ZZZ" left in place would still
  // exclude customer 3.
  m.cdcliente = "3";
  m.Localizar();
  // Entering the search again keeps both the criteria and the open result, so the row found before
  // can still be chosen.
  m.NovaEntrada();
  EXPECT_EQ(m.Codigo(), 3);

  // Enter counting: the first Enter searches, the second chooses; another key resets.
  EXPECT_EQ(m.ContarEnter(13), TLocalizarBase::AcaoEnter::Localizar);
  EXPECT_EQ(m.ContarEnter(13), TLocalizarBase::AcaoEnter::Ok);
  // Choosing closes the pair: the third Enter starts counting afresh and searches again instead of
  // choosing a second time.
  EXPECT_EQ(m.ContarEnter(13), TLocalizarBase::AcaoEnter::Localizar);
  // The previous Enter had already searched, so without the reset by this key the next Enter would
  // choose.
  EXPECT_EQ(m.ContarEnter(65), TLocalizarBase::AcaoEnter::Nenhuma);
  EXPECT_EQ(m.ContarEnter(13), TLocalizarBase::AcaoEnter::Localizar);

  // "Todos os registros" is offered only to companies that page their searches.
  sessao->empresa.boallrecords = "S";
  // The function is static and reads the session's company at the moment of the call, so a changed
  // setting takes effect at once, with no model to rebuild.
  EXPECT_FALSE(TLocalizarBase::MostrarTodosRegistros());
  sessao->empresa.boallrecords = "N";
  EXPECT_TRUE(TLocalizarBase::MostrarTodosRegistros());
}

TEST_F(Busca, LookupButtonsWriteCodeAndNameOnlyWhenARowIsChosen) {
  // A fourteen-digit code does not fit in 32 bits. It checks that codes stay 64-bit all the way
  // from the dialog to the edit's text.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 12345678000195, 'ALFA')");
  FakeSurface f;
  f.add("edtcdcliente", ControlKind::Editor);
  f.add("lblnmcliente", ControlKind::Label, 2);
  f.add("edtcdcondpagto", ControlKind::Editor);
  f.add("lblnmcondpagto", ControlKind::Label, 2);
  f.add("lblfixo", ControlKind::Label, 1).text = "FIXO";
  f.setText("edtcdcliente", "7");
  f.setText("lblnmcliente", "ANTES");
  registrarPesquisaTabela("cliente", [this] { return busca.Localizar("cliente", false, ""); });
  // The answers are used up in order, one per search opened: 0 for a search closed without a
  // choice, then the customer's code.
  busca.codigos = {0, 12345678000195};
  TLocalizar::edtcdclientePropertiesButtonClick(f, "edtcdcliente", "lblnmcliente");
  // A result of 0 must leave both the code and the name as they were, so that giving up a search
  // does not erase what was filled in.
  EXPECT_EQ(f.text("edtcdcliente"), "7");
  EXPECT_EQ(f.text("lblnmcliente"), "ANTES");
  TLocalizar::edtcdclientePropertiesButtonClick(f, "edtcdcliente", "lblnmcliente");
  EXPECT_EQ(f.text("edtcdcliente"), "12345678000195");
  EXPECT_EQ(f.text("lblnmcliente"), "ALFA");
  // The registered function captures this test object and the registry outlives it, so the entry
  // must be removed before the test ends.
  removerPesquisaTabela("cliente");

  // The customer, supplier and carrier lookups open their searches without the
  // new-record buttons where that variant is installed, the plain one otherwise.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 31, 'FORN')");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 41, 'TRANSP')");
  f.add("edtcdfornecedor", ControlKind::Editor);
  f.add("lblnmfornecedor", ControlKind::Label, 2);
  f.add("edtcdtransportadora", ControlKind::Editor);
  f.add("lblnmtransportadora", ControlKind::Label, 2);
  // One row per lookup: the table, the code its search without new records returns, the click to
  // simulate, and the edit that must receive the code.
  struct Variante {
    const char* tabela;
    std::int64_t semNovo;
    std::function<void()> clicar;
    const char* edit;
  };
  const std::vector<Variante> variantes{
      {"cliente", 12345678000195, [&] { TLocalizar::edtcdclientePropertiesButtonClick(f, "edtcdcliente", "lblnmcliente"); },
       "edtcdcliente"},
      {"fornecedor", 31, [&] { TLocalizar::edtcdfornecedorPropertiesButtonClick(f, "edtcdfornecedor", "lblnmfornecedor"); },
       "edtcdfornecedor"},
      {"transportadora", 41,
       [&] { TLocalizar::edtcdtransportadoraPropertiesButtonClick(f, "edtcdtransportadora", "lblnmtransportadora"); },
       "edtcdtransportadora"},
  };
  for (const Variante& v : variantes) {
    // A local copy lets the lambda below hold the value itself instead of depending on the loop's
    // reference.
    const std::int64_t semNovo = v.semNovo;
    // Three different results tell which search ran: 777 is the plain one, 888 the variant with
    // new records, and the row's own code the variant without them.
    registrarPesquisaTabela(v.tabela, [] { return std::int64_t{777}; });
    registrarPesquisaTabelaNovo(v.tabela, true, [] { return std::int64_t{888}; });
    registrarPesquisaTabelaNovo(v.tabela, false, [semNovo] { return semNovo; });
    v.clicar();
    EXPECT_EQ(f.text(v.edit), std::to_string(v.semNovo)) << v.tabela;
    // F11 on a criteria code edit opens the same search, without new records.
    f.setText(v.edit, "");
    // The edit was emptied just before, otherwise the code written by the click would pass for the
    // result of this search.
    ASSERT_TRUE(TLocalizar::PesquisarEdit(f, v.edit)) << v.tabela;
    EXPECT_EQ(f.text(v.edit), std::to_string(v.semNovo)) << v.tabela;
    EXPECT_EQ(PesquisarTabelaNovo(v.tabela, true), 888) << v.tabela;
    // This removes the variants together with the plain search: with only the plain one registered
    // again, the search without new records falls back to 777 and not to the row's code.
    removerPesquisaTabela(v.tabela);
    registrarPesquisaTabela(v.tabela, [] { return std::int64_t{777}; });
    EXPECT_EQ(PesquisarTabelaSemNovo(v.tabela), 777) << v.tabela << ": the plain search when no variant is installed";
    removerPesquisaTabela(v.tabela);
  }

  // A table without a dialog of its own: the generic search.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 9, 'NOVE')");
  busca.codigos = {9};
  ASSERT_TRUE(TLocalizar::PesquisarEdit(f, "edtcdcondpagto"));
  // No search was registered for this table, so the call reaches the generic dialog with the
  // table's name.
  EXPECT_EQ(busca.chamadas.back(), "Localizar condpagto ");
  EXPECT_EQ(f.text("lblnmcondpagto"), "NOVE");

  // Leaving a criteria edit: the name of the typed code, or the refusal.
  f.setText("edtcdcondpagto", "0");
  // A code of 0 counts as no code: the name is cleared and the result is false, but nothing is
  // thrown, so the user can leave the field.
  EXPECT_FALSE(TLocalizar::EditLocalizarExit(f, "condpagto", "", "cd"));
  EXPECT_EQ(f.text("lblnmcondpagto"), "");
  f.setText("edtcdcondpagto", "9");
  EXPECT_TRUE(TLocalizar::EditLocalizarExit(f, "condpagto", "", "cd"));
  EXPECT_EQ(f.text("lblnmcondpagto"), "NOVE");
  f.setText("edtcdcondpagto", "99");
  try {
    TLocalizar::EditLocalizarExit(f, "condpagto", "", "cd");
    ADD_FAILURE() << "accepted a code without a row";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código 99 inexistente na tabela Condição de Pagamento");
    // The focus goes back to the edit before the exception leaves, so the user is returned to the
    // code that was refused.
    EXPECT_EQ(f.focused, "edtcdcondpagto");
  }

  TLocalizar::LimparCriterio(f);
  EXPECT_EQ(f.text("edtcdcliente"), "");
  EXPECT_EQ(f.text("lblnmcliente"), "");
  // Clearing touches the edits and the name labels beside them; a fixed caption must survive, or
  // the form would lose its own text.
  EXPECT_EQ(f.text("lblfixo"), "FIXO");

  char32_t k = U'a';
  TLocalizar::KeyPressControl(k);
  // The key is passed by reference and set to 0 when refused, which tells the caller to swallow
  // it.
  EXPECT_EQ(k, 0u);
  // Digits pass, and so do the control characters 8, 13 and 22; filtering them out as non-digits
  // would stop editing keys from working in a code field.
  for (char32_t ok : {U'0', U'9', char32_t{8}, char32_t{13}, char32_t{22}}) {
    k = ok;
    TLocalizar::KeyPressControl(k);
    EXPECT_EQ(k, ok);
  }
}

TEST_F(Busca, ALayoutRoundTripsThroughUsuariogridPerUserFormAndView) {
  // The form is stored in capitals while the layout key uses mixed case. The cdform 77 read back
  // below shows that the two are matched regardless of case.
  exec("insert into form (cdform, nmform, nmcomponente) values (77, 'Localizar Cliente', 'FRMLOCALIZARCLIENTE')");
  exec("insert into usuario (cdusuario, usulogin, nmusuario) values (2, 'OUTRO', 'OUTRO')");
  TControllerCxGrid store;
  const widgets::LayoutKey chave{1, "frmLocalizarCliente", "tbv"};
  // No row yet gives an empty result, which a caller can tell apart from a saved layout.
  EXPECT_FALSE(store.load(chave));
  widgets::GridLayout layout;
  // The values of a column are its name, width, position and whether it is visible.
  layout.columns = {{"colNome", 250, 0, true}, {"colCodigo", 80, 1, true}, {"colNucor", 40, 2, false}};
  store.save(chave, layout);
  EXPECT_EQ(getStr("select nmgrid from usuariogrid where cdusuario=1"), "TBV");
  // One row holds the whole layout in parallel lists separated by carriage returns. Entry n of
  // each list describes the same column, so the lists must be written in the same order and with
  // the same length.
  EXPECT_EQ(getStr("select dsnome from usuariogrid where cdusuario=1"), "colNome\rcolCodigo\rcolNucor");
  EXPECT_EQ(getStr("select dstamanho from usuariogrid where cdusuario=1"), "250\r80\r40");
  EXPECT_EQ(getStr("select dsindice from usuariogrid where cdusuario=1"), "0\r1\r2");
  EXPECT_EQ(getInt("select cdform from usuariogrid where cdusuario=1"), 77);

  auto lido = store.load(chave);
  ASSERT_TRUE(lido);
  ASSERT_EQ(lido->columns.size(), 3u);
  EXPECT_EQ(lido->columns[0].name, "colNome");
  EXPECT_EQ(lido->columns[0].width, 250);
  EXPECT_EQ(lido->columns[1].position, 1);
  // A hidden column is saved along with the others, so showing it again finds its width and place.
  EXPECT_FALSE(lido->columns[2].visible);

  // A second save updates the same row; another user and another view keep their own.
  layout.columns[0].width = 300;
  store.save(chave, layout);
  store.save({2, "frmLocalizarCliente", "tbv"}, {{{"colCodigo", 10, 0, true}}});
  store.save({1, "frmLocalizarCliente", "tbvitem"}, {{{"colItem", 20, 0, true}}});
  // Four saves leave three rows, because the second save under the first key updated its row.
  // User, form and view together identify a layout.
  EXPECT_EQ(getInt("select count(*) from usuariogrid"), 3);
  EXPECT_EQ(store.load(chave)->columns[0].width, 300);
  EXPECT_EQ(store.load({2, "frmLocalizarCliente", "tbv"})->columns[0].name, "colCodigo");

  // A form not registered yet has no saved layout; saving one registers the
  // form in the session's list, as the usage log does.
  EXPECT_FALSE(store.load({1, "frmNaoExiste", "tbv"}));
  store.save({1, "frmNaoExiste", "tbv"}, layout);
  // The count of one also shows that saving registers the form just once, and the load that
  // follows finds the layout through it.
  EXPECT_EQ(getInt("select count(*) from form where nmcomponente='FRMNAOEXISTE'"), 1);
  EXPECT_EQ(store.load({1, "frmNaoExiste", "tbv"})->columns[0].width, 300);

  // A stored width that no screen could show, or that is no whole number of
  // the grid's range, leaves the column its own width (0); the others of the
  // row still apply.
  struct Largura {
    const char* guardada;
    int lida;
  };
  // The two long numbers would look valid if cut to 32 bits: 4294967396 is 2^32 + 100 and would
  // become 100, and -4294967046 is -2^32 + 250 and would become 250. The range must therefore be
  // checked before narrowing.
  for (const Largura& c : {Largura{"250", 250}, Largura{"99999999", 0}, Largura{"4294967396", 0},
                           Largura{"-4294967046", 0}, Largura{"-5", 0}, Largura{"abc", 0}}) {
    SCOPED_TRACE(c.guardada);
    // Only the first entry changes; the second must still be read as 80, so a bad width may not
    // shift or discard the rest of the list.
    exec("update usuariogrid set dstamanho=:t where cdusuario=1 and nmgrid='TBV'",
         {{"t", std::string(c.guardada) + "\r80\r40"}});
    auto l = store.load(chave);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->columns[0].width, c.lida);
    EXPECT_EQ(l->columns[1].width, 80);
  }
}

// A renegotiation is found once by a title it took in or by one it gave out,
// by the whole number only; an instalment plan of payables the same way.
TEST_F(Busca, ARenegotiationIsFoundOnceByEitherSideOfItsTitles) {
  exec("insert into negociacao (cdempresa, cdnegociacao, cdcliente, cdstnegociacao, dtemissao, vlentrada, vlsaida, "
       "vldesconto, vljuros, vlacrescimo, vlcomissao, vltotal) values (1, 1, 1, 1, '2026-05-01', 30, 30, 0, 0, 0, 0, 30)");
  // Two titles went in and one came out. A search for outgoing title 20 that joined both sides
  // would list the renegotiation twice, once per incoming title.
  for (auto [i, nu] : {std::pair{1, "10"}, std::pair{2, "11"}})
    exec("insert into negociacaoentrada (cdempresa, cdnegociacaoentrada, cdduplicata, cdnegociacao, vlduplicata, "
         "vljuros, nuduplicata, vltotal, vlcomissao) values (1, :i, :i, 1, 15, 0, :n, 15, 0)",
         {{"i", i}, {"n", std::string(nu)}});
  exec("insert into negociacaosaida (cdempresa, cdnegociacaosaida, cdnegociacao, vlduplicata, dtvencimento, "
       "prmoradiaria, vlcomissao, nuduplicata) values (1, 1, 1, 30, '2026-06-01', 0, 0, '20')");
  exec("insert into parcelamento (cdempresa, cdparcelamento, cdfornecedor, cdstparcelamento, dtemissao, vlentrada, "
       "vlsaida, vldesconto, vljuros, vlacrescimo, vltotal) values (1, 5, 1, 1, '2026-05-01', 30, 30, 0, 0, 0, 30)");
  TLocalizarNegociacao n(conn, "negociacao");
  EXPECT_THROW(n.Localizar(), core::ValidationError);
  struct Caso {
    std::string entrada, saida;
    int linhas;
  };
  // Title 20 was given out, so looking for it among the incoming ones finds nothing, and "1" must
  // not match "10" or "11". The apostrophe in the last case must be quoted as part of the number,
  // giving no row and no SQL error.
  for (const Caso& c : {Caso{"10", "", 1}, Caso{"", "20", 1}, Caso{"20", "", 0}, Caso{"1", "", 0},
                        Caso{"1'0", "", 0}}) {
    SCOPED_TRACE(c.entrada + "/" + c.saida);
    // Both texts are assigned on every pass, or the number from the previous case would go on
    // filtering.
    n.textos.entrada = c.entrada;
    n.textos.saida = c.saida;
    n.Localizar();
    EXPECT_EQ(n.query().recordCount(), c.linhas);
    if (c.linhas == 1) {
      EXPECT_EQ(n.Codigo(), 1);
    }
  }
  // The table name selects the variant: here cdpessoa is compared with the supplier, where a
  // renegotiation has a customer. The plan has no titles inserted, so it must be found without
  // them.
  TLocalizarNegociacao p(conn, "parcelamento");
  p.textos.cdpessoa = "1";
  p.Localizar();
  ASSERT_EQ(p.query().recordCount(), 1);
  EXPECT_EQ(p.Codigo(), 5);
}

TEST(Nucor, StatusColoursPaintBoldAndRedIsStruckOut) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("nucor", db::FieldType::Integer)});
  ds.open();
  // The red component is in the lowest byte, so 255 is pure red and 0xFF0000 is not red at all.
  // Zero stands for no colour.
  for (std::int32_t v : {255, 0xFF0000, 0}) {
    ds.append();
    ds.field("nucor").setInteger(v);
    ds.post();
  }
  ds.append();
  ds.post();  // NULL
  ds.first();
  widgets::RowStyle s = TControllerCxGrid::AplicarNucor(ds);
  EXPECT_EQ(s.color, 255u);
  EXPECT_TRUE(s.bold);
  EXPECT_TRUE(s.strikeOut);
  ds.next();
  s = TControllerCxGrid::AplicarNucor(ds);
  EXPECT_EQ(s.color, 0xFF0000u);
  EXPECT_TRUE(s.bold);
  EXPECT_FALSE(s.strikeOut);
  // The third row holds 0 and the fourth NULL; both must give an unstyled row, so that a status
  // without a colour is not painted black.
  for (int i = 0; i < 2; ++i) {
    ds.next();
    s = TControllerCxGrid::AplicarNucor(ds);
    EXPECT_FALSE(s.color);
    EXPECT_FALSE(s.bold);
  }
}

// Grids with bank-account colours: the account's colour, bold, when the row
// has one; the status colour rule otherwise, and for grids without the column.
TEST(Nucor, TheAccountColourComesBeforeTheStatusColour) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("nucorconta", db::FieldType::Integer), db::FieldDef::of("nucor", db::FieldType::Integer)});
  ds.open();
  struct Caso {
    // The first case has a red status that would be struck out, yet expects no strike: an account
    // colour replaces the whole status style, not just its colour. The second has no account
    // colour and falls back to the status rule; the third has neither.
    core::Value conta, status;
    std::optional<unsigned> cor;
    bool negrito, riscada;
  } casos[] = {
      {core::Value{std::int32_t{32768}}, core::Value{std::int32_t{255}}, 32768u, true, false},
      {core::Value{}, core::Value{std::int32_t{255}}, 255u, true, true},
      {core::Value{}, core::Value{std::int32_t{0}}, std::nullopt, false, false},
  };
  for (const Caso& c : casos) {
    ds.append();
    ds.field("nucorconta").setValue(c.conta);
    ds.field("nucor").setValue(c.status);
    ds.post();
    // The style is taken from the current row, which after the post is the one just appended.
    const widgets::RowStyle s = TControllerLocalizar::tbvCustomDrawCell(ds);
    EXPECT_EQ(s.color, c.cor);
    EXPECT_EQ(s.bold, c.negrito);
    EXPECT_EQ(s.strikeOut, c.riscada);
  }
  // This dataset lacks the account column altogether, so the rule must check that the field exists
  // before reading it.
  db::Dataset semConta;
  semConta.defineFields({db::FieldDef::of("nucor", db::FieldType::Integer)});
  semConta.open();
  semConta.append();
  semConta.field("nucor").setInteger(0xFF0000);
  semConta.post();
  EXPECT_EQ(TControllerLocalizar::tbvCustomDrawCell(semConta).color, 0xFF0000u);
}

TEST_F(Busca, ExportsGoToTheCompanysFolderUnderATemporaryName) {
  const std::filesystem::path pasta = orvane::testkit::testDir() / "exportar-nome";
  std::filesystem::create_directories(pasta);
  // The folder comes from the company's own row, so the test points it at a directory it has just
  // created.
  exec("update empresa set dspathexportarexcel=:p where cdempresa=1", {{"p", pasta.string()}});
  const std::filesystem::path a = NomeArquivoExportacao();
  EXPECT_EQ(a.parent_path(), pasta);
  EXPECT_EQ(a.extension(), ".xlsx");
  const std::string nome = a.stem().string();
  // At least ten characters means TMP followed by seven or more digits; the last check starts at
  // position 3 to skip the prefix.
  ASSERT_GE(nome.size(), 10u);
  EXPECT_EQ(nome.substr(0, 3), "TMP");
  EXPECT_EQ(nome.find_first_not_of("0123456789", 3), std::string::npos);
}

TEST_F(Busca, ANumberSharedByDocumentsIsChosenInAListAndCancellingGivesMinusOne) {
  script(R"(
    CREATE TABLE notafix (cdempresa BIGINT NOT NULL, cdnotafix INTEGER NOT NULL, nunotafix INTEGER,
      dtemissao DATE, PRIMARY KEY (cdempresa, cdnotafix));
    EXECUTE PROCEDURE catalogar_tabela(9992, 'notafix', 'Nota Fixa');
    INSERT INTO notafix VALUES (1, 1, 100, '2024-01-01');
    INSERT INTO notafix VALUES (1, 2, 200, '2024-01-01');
    INSERT INTO notafix VALUES (1, 3, 200, '2024-02-01');
    INSERT INTO notafix VALUES (2, 4, 300, '2024-02-01');
  )");
  // The first arguments name the table, the number column and the code column to return. The
  // statement passed in is the list to show when several documents share the number, newest first.
  auto porNumero = [](const std::string& n) {
    return TfrmSelecionarEntrada::PorNumero("notafix", "nunotafix", "cdnotafix", n, "", "Selecionar Nota",
                                            "select nunotafix, dtemissao, cdnotafix from notafix where cdempresa=1 "
                                            "and nunotafix=" + n + " order by dtemissao desc",
                                            "saida");
  };
  // A single match is returned directly. The empty list of calls checked below proves that no
  // dialog was opened for it, nor for the two numbers not found.
  EXPECT_EQ(porNumero("100"), 1);
  EXPECT_EQ(porNumero("300"), 0);  // another company's
  EXPECT_EQ(porNumero("999"), 0);
  EXPECT_TRUE(busca.chamadas.empty());
  // Number 200 belongs to two notes, so each call opens the list: the first answer picks note 3,
  // the second cancels.
  busca.codigos = {3, -1};
  EXPECT_EQ(porNumero("200"), 3);
  EXPECT_EQ(busca.chamadas.back(), "EscolherDocumento Selecionar Nota");
  // Cancelling must differ from the 0 of a number not found, so that a caller does not report a
  // missing document to a user who merely gave up.
  EXPECT_EQ(porNumero("200"), -1);
}

TEST_F(Busca, TheQuickInsertChecksItsFieldsAndAContactIsNotItsOwnDuplicate) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 10, 'ALFA')");
  TNovoTabela contato(conn, "itcontcliente", "Contato do Cliente", false);
  contato.Novo("10");
  // The new row receives its code and its parent customer at once, before anything is saved.
  EXPECT_GT(contato.query().field("cditcontcliente").asInt64(), 0);
  EXPECT_EQ(contato.query().field("cdcliente").asInt64(), 10);
  try {
    contato.Salvar();
    ADD_FAILURE() << "saved without a name";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "nome é um campo obrigatório.");
  }
  contato.query().field("nmitcontcliente").setString("JOANA D'ARC");
  sessao->empresa.boitcontclientefoneobrigatorio = "S";
  // This is the phone mask with no digits typed. It is not an empty string, but it must count as a
  // missing phone.
  contato.query().field("nufone1").setString("(  )    -    ");
  try {
    contato.Salvar();
    ADD_FAILURE() << "saved without the phone the company asks for";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "fone é um campo obrigatório.");
  }
  contato.query().field("nufone1").setString("(11)3333-4444");
  contato.Salvar();
  const std::string codigo = contato.codigo();
  EXPECT_EQ(getStr("select nmitcontcliente from itcontcliente where cditcontcliente=" + codigo), "JOANA D'ARC");

  // Editing it without a change is no duplicate of itself.
  TNovoTabela edicao(conn, "itcontcliente", "Contato do Cliente", false);
  // The row being edited has to be left out of the duplicate check, or no contact could ever be
  // saved again after its first insert.
  ASSERT_TRUE(edicao.Editar(core::parseInt64(codigo)));
  EXPECT_NO_THROW(edicao.Salvar());
  // A second contact with the same name and phone is.
  TNovoTabela outro(conn, "itcontcliente", "Contato do Cliente", false);
  outro.Novo("10");
  outro.query().field("nmitcontcliente").setString("JOANA D'ARC");
  outro.query().field("nufone1").setString("(11)3333-4444");
  try {
    outro.Salvar();
    ADD_FAILURE() << "saved a repeated contact";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Contato do cliente repetido");
  }
  // The e-mail is part of the comparison: with the same name and phone, a different address is
  // enough to make another contact.
  outro.query().field("email").setString("joana@exemplo.com.br");
  EXPECT_NO_THROW(outro.Salvar());
  // Two rows, one per accepted contact: the refused attempts left nothing behind.
  EXPECT_EQ(getInt("select count(*) from itcontcliente"), 2);

  // The phone is no longer required, so the refusal at the end can come from the e-mail alone.
  sessao->empresa.boitcontclientefoneobrigatorio = "N";
  // A cancelled insert gives its code back while no one took a later one.
  TNovoTabela desistido(conn, "itcontcliente", "Contato do Cliente", false);
  desistido.Novo("10");
  const std::int64_t tomado = desistido.query().field("cditcontcliente").asInt64();
  desistido.Cancelar();
  // The last argument makes the e-mail mandatory; the contacts above passed false and the first
  // was saved without one.
  TNovoTabela seguinte(conn, "itcontcliente", "Contato do Cliente", true);
  seguinte.Novo("10");
  // Codes are taken when the insert starts, so cancelling must return the number; here the next
  // insert gets the same one.
  EXPECT_EQ(seguinte.query().field("cditcontcliente").asInt64(), tomado);
  seguinte.query().field("nmitcontcliente").setString("SEM EMAIL");
  try {
    seguinte.Salvar();
    ADD_FAILURE() << "saved without the e-mail asked for";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "email é um campo obrigatório.");
  }
}

TEST_F(Busca, TheStageChangeListsTheOtherStagesAndAsksForAJustificationWhereTheTableDoes) {
  TParametroMudardePara p;
  p.tabela = "stcondpagto";
  p.codigo = 1;
  TMudarEtapa m(p);
  EXPECT_FALSE(m.pedeJustificativa());
  EXPECT_TRUE(m.mostraAtual());
  EXPECT_EQ(m.nomeAtual(), "ATIVO");
  // The current stage is left out of the destinations, since changing to it would do nothing.
  EXPECT_EQ(m.destinos(), (std::vector<std::string>{"INATIVO"}));
  // Ok needs both a destination and a text: either one missing keeps it disabled.
  EXPECT_FALSE(m.okHabilitado("", "motivo"));
  EXPECT_FALSE(m.okHabilitado("INATIVO", ""));
  EXPECT_TRUE(m.okHabilitado("INATIVO", "motivo"));
  // The list shows names, so the chosen name has to be turned back into the stage's code.
  EXPECT_EQ(m.codigoDe("INATIVO"), 2);
}

}  // namespace
