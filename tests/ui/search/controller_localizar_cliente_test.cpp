// The customer and supplier searches' statements and models on real rows: the
// type-ahead in its two modes, quotes and wildcards, and each criterion of the
// criteria lists (typed texts, periods and lookups) through the family's search.
#include <gtest/gtest.h>

#include <functional>

#include "ui/search/controller/localizar_cliente.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using ui::TLocalizarCliente;
using ui::TLocalizarClienteSql;
using ui::TLocalizarFornecedor;
using ui::TLocalizarFornecedorSql;

// Customers and suppliers get the same codes and names, so that both searches can be checked
// against the same expectations. Tests that need rows differing in other columns update or add to
// these.
class LocalizarPessoa : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the inserts below run through the session it prepares.
    SessionFixture::SetUp();
    struct C {
      int empresa, cd;
      const char* nome;
      const char* rz;
    };
    // SILVA and SILVEIRA start with "SIL" while ANA SIL merely contains it, which tells the two
    // modes apart. D'AVILA brings a quote into the data. The row of company 2 also starts with
    // "SIL", so a statement that forgot the company would show it.
    for (const C& c : {C{1, 10, "SILVA", "ZETA LTDA"}, C{1, 12, "D'AVILA", "ALFA"}, C{1, 15, "SILVEIRA", "BETA"},
                       C{1, 30, "ANA SIL", "GAMA"}, C{2, 11, "SILVA OUTRA EMPRESA", "X"}}) {
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (:e, :c, :n, :r)",
           {{"e", c.empresa}, {"c", c.cd}, {"n", c.nome}, {"r", c.rz}});
      exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cdstfornecedor) values "
           "(:e, :c, :n, :r, 1)",
           {{"e", c.empresa}, {"c", c.cd}, {"n", c.nome}, {"r", c.rz}});
    }
  }
  // Runs a statement as it stands and returns one column in row order, so comparing the result
  // checks the ordering as well as the rows.
  std::vector<std::string> nomes(const std::string& sql, const char* campo = "NMCLIENTE") {
    std::vector<std::string> out;
    db::Query q(conn);
    q.open(sql);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(campo).asString());
    return out;
  }
  // The family's search of a model, its rows' `campo` in order.
  std::vector<std::string> busca(ui::TLocalizarBase& m, const char* campo) {
    m.Localizar();
    std::vector<std::string> out;
    db::Query& q = m.query();
    // The loop runs the model's own dataset to its end, and the guard looks after its position.
    // That matters to the callers: after such a walk a test expects Codigo() to give 10, the code
    // of the first row.
    db::DatasetPositionGuard guarda(q);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(campo).asString());
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(LocalizarPessoa, TypeAheadContainsAndPrefix) {
  // The last argument chooses the mode, true for contains and false for prefix. ANA SIL comes
  // first because the list is ordered by name, not by where the text was found.
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "SIL", true)), (V{"ANA SIL", "SILVA", "SILVEIRA"}));
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "SIL", false)), (V{"SILVA", "SILVEIRA"}));
  EXPECT_EQ(TLocalizarClienteSql::ConsultaSimples("nmcliente", "", false), "") << "prefix and no name: no query";
  // An empty text in contains mode matches each of the four customers of company 1.
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "", true)).size(), 4u);
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "D'AV", false)), (V{"D'AVILA"}));
  // A typed "%" keeps its meaning as a wildcard: "S%RA" followed by anything fits SILVEIRA but not
  // SILVA.
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("nmcliente", "S%RA", false)), (V{"SILVEIRA"}));
  // All four legal names contain an "A". Their order follows ANA SIL, D'AVILA, SILVA and SILVEIRA,
  // so it is not alphabetical in the column shown.
  EXPECT_EQ(nomes(TLocalizarClienteSql::ConsultaSimples("rzsocial", "A", true), "RZSOCIAL"),
            (V{"GAMA", "ALFA", "ZETA LTDA", "BETA"}))
      << "the legal names, still ordered by the trade name";
  EXPECT_EQ(nomes(TLocalizarFornecedorSql::ConsultaSimples("nmfornecedor", "SIL", true), "NMFORNECEDOR"),
            (V{"ANA SIL", "SILVA", "SILVEIRA"}));
  EXPECT_EQ(nomes(TLocalizarFornecedorSql::ConsultaSimples("nmfornecedor", "D'", false), "NMFORNECEDOR"),
            (V{"D'AVILA"}));
}

// The statements the lists run (written so that Firebird reads a prefix
// through the name indexes) give the rows, in the order, of the plain texts
// of the searches: prefixes and substrings of both name columns, case and
// accents folded as the trade name's collation folds them, a quote, a "%".
TEST_F(LocalizarPessoa, TypeAheadStatementsGiveThePlainTextsRowsInOrder) {
  struct P {
    int cd;
    const char* nome;
    const char* rz;
  };
  // The legal names carry no accents, so a search in that column does not depend on folding them.
  // The one of ZÉ DA ESQUINA starts with "JOSE", which makes a legal-name search find a row whose
  // trade name does not match. Column names are built from the table name, and the supplier also
  // needs its status.
  for (const P& p : {P{40, "JOÃO DA SILVA", "JOAO SILVA ME"}, P{41, "joana silveira", "JOANA LTDA"},
                     P{42, "ÁGUA BOA", "AGUA BOA EIRELI"}, P{43, "O'HARA", "O'HARA COM"},
                     P{44, "ZÉ DA ESQUINA", "JOSE 50% DESCONTOS"}})
    for (const char* t : {"cliente", "fornecedor"})
      exec(std::string("insert into ") + t + " (cdempresa, cd" + t + ", nm" + t + ", rzsocial" +
               (std::string(t) == "fornecedor" ? ", cdstfornecedor) values (1, :c, :n, :r, 1)" : ") values (1, :c, :n, :r)"),
           {{"c", p.cd}, {"n", std::string(p.nome)}, {"r", std::string(p.rz)}});
  // Reads codes rather than names, so two statements agree only when they give the same records in
  // the same order.
  auto codigos = [&](const std::string& sql, const char* campo) {
    std::vector<std::string> out;
    db::Query q(conn);
    q.open(sql);
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(campo).asString());
    return out;
  };
  // Puts a condition in place of the marker in the plain statement. The marker is a parameter
  // because the customer text uses "%S" and the supplier text "%s". It must be present, since
  // replace throws when find returns npos.
  auto plano = [](std::string sql, const std::string& marca, const std::string& condicao) {
    return sql.replace(sql.find(marca), marca.size(), condicao);
  };
  // Builds the expected condition independently of the supplier search, doubling quotes by hand:
  // "O'H" in contains mode gives " like '%O''H%'".
  auto like = [](const std::string& nome, bool contem) {
    std::string q;
    for (char ch : nome) q += ch == '\'' ? std::string("''") : std::string(1, ch);
    return std::string(contem ? " like '%" : " like '") + q + "%'";
  };
  for (const char* texto : {"JOA", "joa", "AGUA", "SIL", "O'H", "S%RA", "ze da", "Z", "50%", "JO", ""})
    for (bool contem : {false, true})
      for (const std::string coluna : {"nmcliente", "rzsocial"}) {
        // Prefix mode without a text gives an empty statement, which has nothing to open. The
        // empty text is still compared in contains mode.
        if (!contem && !*texto) continue;
        SCOPED_TRACE(coluna + (contem ? " contains " : " starts with ") + texto);
        EXPECT_EQ(codigos(TLocalizarClienteSql::ConsultaSimples(coluna, texto, contem), "CDCLIENTE"),
                  codigos(plano(TLocalizarClienteSql::MontarConsultaSimples(), "%S",
                                TLocalizarClienteSql::CondicaoSimples(coluna, texto, contem)),
                          "CDCLIENTE"));
        // The legal name column is called the same in both tables; the trade name column is not.
        const std::string cf = coluna == "rzsocial" ? "rzsocial" : "nmfornecedor";
        EXPECT_EQ(codigos(TLocalizarFornecedorSql::ConsultaSimples(cf, texto, contem), "CDFORNECEDOR"),
                  codigos(plano(TLocalizarFornecedorSql::MontarConsultaSimples(), "%s",
                                "where cdempresa=1 and " + cf + like(texto, contem)),
                          "CDFORNECEDOR"));
      }
  // Folded, the names are JOANA and JOAO, which first differ at the fourth letter, so 41 comes
  // before 40.
  EXPECT_EQ(codigos(TLocalizarClienteSql::ConsultaSimples("nmcliente", "joa", false), "CDCLIENTE"),
            (V{"41", "40"})) << "case and accents folded, ordered by the folded name";
  EXPECT_EQ(codigos(TLocalizarClienteSql::ConsultaSimples("rzsocial", "JO", false), "NMCLIENTE"),
            (V{"joana silveira", "JOÃO DA SILVA", "ZÉ DA ESQUINA"})) << "legal names found, trade names' order";
}

TEST_F(LocalizarPessoa, CriteriaListWithoutCriteriaOrByRangeAndName) {
  TLocalizarCliente m(conn);
  EXPECT_EQ(busca(m, "NMCLIENTE").size(), 4u) << "no criterion: every customer";
  // The OK state follows the result of the last search: on while there are rows, off after the
  // empty supplier search at the end of this test.
  EXPECT_TRUE(m.OkHabilitado());
  m.textos.cdclientei = 10;
  m.textos.cdclientef = 15;
  // Both ends belong to the range. The rows come in code order 10, 12, 15; by name D'AVILA would
  // be first.
  EXPECT_EQ(busca(m, "NMCLIENTE"), (V{"SILVA", "D'AVILA", "SILVEIRA"}));
  EXPECT_EQ(m.Codigo(), 10) << "the chosen code follows the current row";
  // A zero second code counts as not filled, so the range shrinks to the first code and does not
  // become 10 to 0.
  m.textos.cdclientef = 0;
  EXPECT_EQ(busca(m, "NMCLIENTE"), (V{"SILVA"})) << "the first code alone";
  // Criteria add up between searches of one model, so the codes have to be cleared before the name
  // is tried by itself.
  m.textos = {};
  m.textos.nmcliente = "SIL";
  m.textos.nmclienteContem = false;
  EXPECT_EQ(busca(m, "NMCLIENTE"), (V{"SILVA", "SILVEIRA"}));
  TLocalizarFornecedor f(conn);
  f.textos.nmfornecedor = "SIL";
  // No mode is set for the supplier's name, and ANA SIL is missing from the result: this search
  // matches by prefix.
  EXPECT_EQ(busca(f, "NMFORNECEDOR"), (V{"SILVA", "SILVEIRA"}));
  // The name stays filled and now joins with the critical criterion, where 0 asks for the critical
  // suppliers. Neither of the two was marked so.
  f.textos.critico = 0;
  EXPECT_TRUE(busca(f, "NMFORNECEDOR").empty());
  EXPECT_FALSE(f.OkHabilitado());

}

// Every criterion of the customer's "Normal" page on rows that differ in it.
TEST_F(LocalizarPessoa, EachCustomerCriterionNarrowsTheList) {
  // The values overlap on purpose. Customers 10 and 12 share the phone prefix in different columns
  // and the word CENTRO in the district, while their status and person type differ. Customer 30 is
  // left unchanged and appears just where no criterion is in force.
  script("UPDATE cliente SET dsendereco='RUA DAS FLORES', nmbairro='CENTRO', nufone1='(11)3333-4444', cduf=35, "
         "cdmunicipio=3550308, nuinscest='123', tppessoa='F', nucpf='123.456.789-09', dtcadastro='2026-03-10', "
         "cdstcliente=1 WHERE cdempresa=1 AND cdcliente=10;"
         "UPDATE cliente SET nmbairro='CENTRO NORTE', nufone2='(11)3333-9999', tppessoa='J', "
         "nucnpj='11.222.333/0001-81', dtnascimento='1980-05-01', cdstcliente=2 WHERE cdempresa=1 AND cdcliente=12;"
         "UPDATE cliente SET dtcadastro='2026-04-01', cdtpcliente=3 WHERE cdempresa=1 AND cdcliente=15;");
  using C = TLocalizarCliente;
  struct Caso {
    const char* nome;
    std::function<void(C&)> preencher;
    V codigos;
  };
  // The expected codes are in list order. A case that expects all four customers, such as the
  // untouched phone mask, shows that the criterion was ignored.
  const Caso casos[] = {
      {"address, contains", [](C& c) { c.textos.dsendereco = "FLORES"; }, {"10"}},
      {"district, contains", [](C& c) { c.textos.nmbairro = "CENTRO"; }, {"10", "12"}},
      {"phone prefix over the three phones", [](C& c) { c.textos.fone = "(11)3333-    "; }, {"10", "12"}},
      {"untouched phone mask", [](C& c) { c.textos.fone = "(  )    -    "; }, {"10", "12", "15", "30"}},
      {"state registration, equal", [](C& c) { c.textos.nuinscest = "123"; }, {"10"}},
      {"state", [](C& c) { c.criterio("cduf")->codigo = 35; }, {"10"}},
      {"municipality", [](C& c) { c.criterio("cdmunicipio")->codigo = 3550308; }, {"10"}},
      {"status", [](C& c) { c.criterio("cdstcliente")->codigo = 2; }, {"12"}},
      {"customer type", [](C& c) { c.criterio("cdtpcliente")->codigo = 3; }, {"15"}},
      {"CPF typed so far",
       [](C& c) {
         // The person type decides which document column is searched, here nucpf. The blank rest
         // of the mask is cut, so the prefix is "123.456.", which 123.456.789-09 starts with.
         c.textos.tppessoa = "Física";
         c.textos.documento = "123.456.   -  ";
       },
       {"10"}},
      {"CNPJ typed so far",
       [](C& c) {
         // With the other person type the same field searches nucnpj, here by the prefix
         // "11.222.".
         c.textos.tppessoa = "Jurídica";
         c.textos.documento = "11.222.   /    -  ";
       },
       {"12"}},
      {"registration period",
       [](C& c) {
         // Dates are typed day first: this is 1 to 31 March, which holds the 10 March of customer
         // 10 and not the 1 April of customer 15.
         c.criterio("dtcadastro")->dataInicio = "01/03/2026";
         c.criterio("dtcadastro")->dataFim = "31/03/2026";
       },
       {"10"}},
      {"registration day", [](C& c) { c.criterio("dtcadastro")->dataInicio = "01/04/2026"; }, {"15"}},
      {"birth period",
       [](C& c) {
         c.criterio("dtnascimento")->dataInicio = "01/01/1980";
         c.criterio("dtnascimento")->dataFim = "31/12/1980";
       },
       {"12"}},
      {"legal name, prefix",
       [](C& c) {
         c.textos.rzsocial = "ALF";
         c.textos.rzsocialContem = false;
       },
       {"12"}},
      {"legal name with a quote finds nothing else", [](C& c) { c.textos.rzsocial = "O'BRIEN"; }, {}},
      {"code range",
       [](C& c) {
         c.textos.cdclientei = 12;
         c.textos.cdclientef = 15;
       },
       {"12", "15"}},
      {"a range upside down is not reordered",
       [](C& c) {
         // Here the ends stay as typed, unlike in AdicionarFiltroFaixaInteiro, which turns 9 and 3
         // into between 3 and 9. Swapped, 10 to 20 would list customers 10, 12 and 15.
         c.textos.cdclientei = 20;
         c.textos.cdclientef = 10;
       },
       {}},
      {"criteria together",
       [](C& c) {
         // The district alone gives 10 and 12, and the status removes 12, so the criteria are
         // joined with "and".
         c.textos.nmbairro = "CENTRO";
         c.criterio("cdstcliente")->codigo = 1;
       },
       {"10"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // A new model for each case keeps one case's criteria from narrowing the next.
    C c(conn);
    k.preencher(c);
    EXPECT_EQ(busca(c, "CDCLIENTE"), k.codigos);
  }
}

TEST_F(LocalizarPessoa, EachSupplierCriterionNarrowsTheList) {
  // Suppliers 15 and 30 get no value in bocritico, and neither choice of the critical criterion
  // lists them. The district of supplier 12 has CENTRO at its end, which separates this prefix
  // search from the customer's contains search.
  script("UPDATE fornecedor SET bocritico='S', dsendereco='RUA A', nmbairro='CENTRO', cdclfornecedor=2, "
         "dtcadastro='2026-03-10', tppessoa='J', nucnpj='11.222.333/0001-81', nufone3='(11)4444-5555' "
         "WHERE cdempresa=1 AND cdfornecedor=10;"
         "UPDATE fornecedor SET bocritico='N', nmbairro='BELA VISTA CENTRO' WHERE cdempresa=1 AND cdfornecedor=12;");
  using F = TLocalizarFornecedor;
  struct Caso {
    const char* nome;
    std::function<void(F&)> preencher;
    V codigos;
  };
  const Caso casos[] = {
      {"nothing: every supplier of the company", [](F&) {}, {"10", "12", "15", "30"}},
      {"legal name, prefix", [](F& f) { f.textos.rzsocial = "ZE"; }, {"10"}},
      {"district, prefix only", [](F& f) { f.textos.nmbairro = "CENTRO"; }, {"10"}},
      {"critical", [](F& f) { f.textos.critico = 0; }, {"10"}},
      {"not critical", [](F& f) { f.textos.critico = 1; }, {"12"}},
      {"class", [](F& f) { f.criterio("cdclfornecedor")->codigo = 2; }, {"10"}},
      {"registration day", [](F& f) { f.criterio("dtcadastro")->dataInicio = "10/03/2026"; }, {"10"}},
      {"CNPJ typed so far",
       [](F& f) {
         // The blanks fall inside a group of digits, so the text has to be cut at the first one,
         // leaving "11.2". Merely removing blanks would give "11.2.", which does not begin
         // 11.222.333/0001-81.
         f.textos.tppessoa = "Jurídica";
         f.textos.documento = "11.2  .   /    -  ";
       },
       {"10"}},
      {"third phone", [](F& f) { f.textos.fone = "(11)4444-5555"; }, {"10"}},
      // This database has no supply types yet: the choice cannot break the statement.
      {"supply type without its table", [](F& f) { f.criterio("cdtpfornecimento")->codigo = 1; }, {"10", "12", "15", "30"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    F f(conn);
    k.preencher(f);
    EXPECT_EQ(busca(f, "CDFORNECEDOR"), k.codigos);
  }
}

}  // namespace
