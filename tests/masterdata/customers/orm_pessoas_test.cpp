// Person records: every column of every record survives a write and a read,
// detail rows load with their master within the session's company, and the
// rules of the records raise their texts in their order.
#include <gtest/gtest.h>

#include <map>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/orm/pessoas.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "masterdata/representatives/model/representante.h"
#include "masterdata/representatives/orm/representante.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/orm/persistentobject.h"
#include "platform/db/script.h"
#include "tests/masterdata/pessoas_fixture.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
namespace md = orvane::masterdata;
namespace ps = orvane::persistence;
using orvane::pessoastest::referencias;

::testing::Environment* const kConfig = ::testing::AddGlobalTestEnvironment(new orvane::pessoastest::ConfigDir);

// GoogleTest builds a new object of this fixture for every TEST_F, so the session `s` is opened
// anew for each test and closed after it. Several tests count a whole table without a filter
// (marca, itbancot), so they depend on finding no foreign rows there.
class PessoasTest : public ::testing::Test {
 protected:
  // Runs before the test body. The bodies expect city and state names such as "SAO PAULO" and "SP"
  // without inserting them, so that data has to be in place before the first lookup.
  void SetUp() override { referencias(s); }
  // Goes straight to the database, past the record classes: no Insert rule, default or change
  // stamp of a record applies to rows written here. The tests use it to plant rows of another
  // company and values a record would not write itself.
  void sql(const std::string& text) { db::runScript(s.confire(), text); }
  // std::get demands that the scalar holds a 64-bit integer, as count(*) yields in this database.
  // A query of another type throws instead of being converted, so pass counts here and nothing
  // else.
  std::int64_t count(const std::string& text) { return std::get<std::int64_t>(s.confire().scalar(text)); }
  // The text of the ValidationError `f` raises ("" when it raises none).
  template <class F>
  static std::string recusa(F&& f) {
    // Only ValidationError is caught. A database error or any other exception leaves this function
    // and fails the test, so it cannot be mistaken for a refusal or for a passed check.
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
  // Messages pile up in the order they were shown until s.person.clear() is called. Tests compare
  // the whole list, so a message left over from an earlier step would make a later comparison
  // fail.
  std::vector<std::string> mensagens() const {
    std::vector<std::string> out;
    for (const auto& m : s.person.messages()) out.push_back(m.text);
    return out;
  }

  // Records and lists are built without being handed this object, yet the tests steer them through
  // it: confire() is the connection they share, person collects the messages shown, and fixedNow
  // sets the time that date rules see.
  orvane::testkit::TestSession s{"pessoas"};
};

// ---------------------------------------------------------------- every column of every record

// A value for a column that depends on its name only, so that a key column and
// the same column of its detail tables hold the same value and different
// columns hold different values; texts are cut to the column's width.
core::Value valorDe(const ps::Column& c, int largura) {
  // FNV-1a hash over the bytes of the name. Unsigned arithmetic wraps by definition, so the result
  // is the same on each run, and the cast to unsigned char keeps a negative char from flipping the
  // high bits.
  unsigned h = 2166136261u;
  for (char ch : c.name()) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  // The range is 1 to 20000: a key is never 0, and the number fits even a 16-bit column. Two names
  // may still land on the same number, in which case a swap of those two columns would go
  // unnoticed.
  int n = static_cast<int>(h % 20000) + 1;
  // Pinned before the kind is looked at, because the hash would give a company other than 1, the
  // one the session works in.
  if (c.name() == "cdempresa") return std::int64_t{1};
  switch (c.kind()) {
    case ps::ColumnKind::Integer: return std::int32_t{n};
    case ps::ColumnKind::Int64: return std::int64_t{n} + 100000;
    // A half has an exact binary form, so the value read back can be compared for equality without
    // a tolerance.
    case ps::ColumnKind::Double: return n + 0.5;
    case ps::ColumnKind::Currency: return core::Currency::fromRaw(std::int64_t{n} * 10000 + 2500);
    // The day stays between 1 and 28 and is therefore valid in February too: n = 28 gives day 1, n
    // = 27 gives day 28.
    case ps::ColumnKind::Date: return core::Date::fromCivil(2020, 1, 1 + n % 28);
    // Whole seconds from 0 to 59, so no fraction of a second can be lost between the write and the
    // read.
    case ps::ColumnKind::DateTime: return core::DateTime::fromCivil(2021, 2, 3, 4, 5, n % 60);
    case ps::ColumnKind::Time: return core::Time::fromCivil(1, 2, 3);
    case ps::ColumnKind::String: {
      std::string t = c.name();
      // A width of 0 means the catalog gave no character length, and the name is then used whole.
      // With a width of 1, "tppessoa" becomes "t"; without the cut the insert would overflow the
      // column.
      if (largura > 0 && static_cast<int>(t.size()) > largura) t.resize(static_cast<std::size_t>(largura));
      return t;
    }
  }
  // Reached only by a kind the switch does not name; a new column kind would be tested with null
  // until it gets a case above.
  return core::Null{};
}

TEST_F(PessoasTest, EveryPersonRecordWritesAndReadsBackEveryColumn) {
  // The registry has to be filled before it is walked below.
  md::registerPessoasRecords();
  // Guards against a vacuous pass: with an empty or half-filled registry the loop would check
  // little or nothing and still succeed.
  ASSERT_GE(ps::registeredRecords().size(), 40u);
  for (const ps::RecordMeta* m : ps::registeredRecords()) {
    // Adds the table name to each failure inside this pass, since the checks below print only the
    // column.
    SCOPED_TRACE(m->table());
    std::map<std::string, int> larguras;
    {
      // The block ends the catalog query and its read-only transaction before the record is
      // inserted, so the write does not run beside an open reader.
      db::Transaction tr(s.confire(), db::Transaction::Mode::ReadOnly);
      // Firebird pads catalog names with blanks, hence the trim. The length sits on the field
      // definition that rdb$field_source points to, and is null for types without characters,
      // which coalesce turns into the 0 that valorDe reads as "do not cut".
      db::Statement st(tr,
                       "select trim(rf.rdb$field_name), coalesce(f.rdb$character_length, 0) from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = :t");
      // Names created without quotes are kept in upper case in the catalog, so the table name is
      // raised for the search and the column names found are lowered again to match c->name().
      st.set("t", core::upperAscii(m->table()));
      st.execute();
      while (st.fetch()) larguras[core::lowerAscii(st.asString(0))] = static_cast<int>(st.asInt64(1));
      tr.commit();
    }
    std::unique_ptr<ps::TPersistentObject> escrito = m->create();
    // Columns flagged Ignore are left unset. A column the catalog does not list gets width 0 from
    // the map's operator[], so its text is not cut.
    for (const ps::Column* c : m->columns())
      if (!c->has(ps::Ignore)) c->set(*escrito, valorDe(*c, larguras[c->name()]));
    // The qualified name switches off virtual dispatch, so the base Insert runs even where a
    // record overrides it. An override such as the supplier's, which refuses blank names and fills
    // a status and a date, would reject or change the generated values.
    escrito->ps::TPersistentObject::Insert();
    std::unique_ptr<ps::TPersistentObject> lido = m->create();
    // Just the key columns go into the second object. Any other value it holds after Select must
    // have come from the database, which is what makes the comparison meaningful.
    for (const ps::Column* c : m->columns())
      if (c->has(ps::Pk)) c->set(*lido, c->get(*escrito));
    ASSERT_TRUE(lido->Select());
    // EXPECT rather than ASSERT, so one run reports each column that differs and not just the
    // first.
    for (const ps::Column* c : m->columns()) {
      if (c->has(ps::Ignore)) continue;
      EXPECT_EQ(c->get(*lido), c->get(*escrito)) << c->name();
    }
  }
}

// ---------------------------------------------------------------- customers and their details

md::TCliente* novoCliente(md::TclienteList& l, std::int64_t codigo, const std::string& nome) {
  // The record is made inside the list, so `l` must outlive the returned pointer, and callers do
  // not delete it. Nothing reaches the database until the caller calls Insert.
  md::TCliente* c = l.New();
  c->cdcliente = codigo;
  c->nmcliente = nome;
  c->rzsocial = nome + " LTDA";
  c->tppessoa = "J";
  c->nucnpj = "11.222.333/0001-81";
  // In the hint texts expected further down, this pair of codes appears as "SP" and "SAO PAULO".
  c->cduf = 35;
  c->cdmunicipio = 3550308;
  // The code treated as the home country: a customer with state 99 and this country is told that
  // the foreign country is missing.
  c->cdpais = 1058;
  return c;
}

// The same customer code is stored under companies 1 and 2, so a lookup that forgot the company
// would find two rows and give itself away by the name or the number of e-mails.
TEST_F(PessoasTest, CustomerDetailRowsLoadWithTheirCustomerInTheSessionCompanyOnly) {
  md::TclienteList gravar;
  md::TCliente* c = novoCliente(gravar, 11222333000181, "ALFA");
  c->setSenhaAtm("segredo do seguro");
  c->Insert();
  md::TCliente* outra = novoCliente(gravar, 11222333000181, "ALFA DA OUTRA EMPRESA");
  // Set after New and before Insert. The code equals that of the first customer, so both rows can
  // exist only because the company is part of the key.
  outra->cdempresa = 2;
  outra->nucnpj = "99.888.777/0001-00";
  outra->Insert();
  int k = 1;
  // The first element names std::tuple and thereby fixes the type of the braced ones after it. The
  // flags are spread so that each list has a distinct answer: "a" is for invoices, "b" for both,
  // "c" for bank slips, and the fourth row would show up only if the company were ignored.
  for (auto [empresa, email, nfe, boleto] : {std::tuple{1, "a@alfa.com.br", "S", "N"}, {1, "b@alfa.com.br", "S", "S"},
                                             {1, "c@alfa.com.br", "N", "S"}, {2, "outra@empresa.com.br", "S", "S"}}) {
    md::TItClienteEmail e;
    e.cdempresa = empresa;
    e.cditclienteemail = k++;
    e.cdcliente = 11222333000181;
    e.email = email;
    e.bonfe = nfe;
    e.boboleto = boleto;
    e.Insert();
  }
  md::TClienteCTE cte;
  cte.cdcliente = 11222333000181;
  cte.nuapolice = "AP-1";
  cte.Insert();

  md::TCliente lido;
  ASSERT_TRUE(lido.Select(11222333000181));
  EXPECT_EQ(lido.nmcliente, "ALFA");
  // armazenado() gives the text as the column holds it, while senhaAtm() gives it decoded; the two
  // expectations together show that the password is protected and can still be recovered.
  EXPECT_NE(lido.dssenhaatm.armazenado(), "segredo do seguro") << "the password is stored protected";
  EXPECT_EQ(lido.senhaAtm(), "segredo do seguro");
  // A password an earlier version kept in plain text is read as it is and
  // written back protected by the next save of the record.
  sql("UPDATE cliente SET dssenhaatm='senha antiga' WHERE cdempresa=1 AND cdcliente=11222333000181");
  // The object still holds the password from the first read, so it must be loaded again to see the
  // text written by the script.
  ASSERT_TRUE(lido.Select(11222333000181));
  EXPECT_EQ(lido.senhaAtm(), "senha antiga");
  lido.Update();
  // Reads the column by plain SQL on purpose: going through the record would decode the value and
  // hide whether it was really stored protected.
  EXPECT_TRUE(md::codificadorSegredo().protegido(
      core::displayText(s.confire().scalar("select dssenhaatm from cliente where cdempresa=1 and cdcliente=11222333000181"))));
  ASSERT_TRUE(lido.Select(11222333000181));
  EXPECT_EQ(lido.senhaAtm(), "senha antiga");
  // Loads the detail rows whose cdcliente equals the given code. The count of 3 out of the 4 rows
  // stored for that code shows that company 2 was left out.
  EXPECT_TRUE(lido.itclienteemail.LerMestre("cdcliente", lido.cdcliente));
  EXPECT_EQ(lido.itclienteemail.Count(), 3);
  // Rows "a" and "b" carry bonfe = "S". The addresses are separated by a carriage return with none
  // after the last one.
  EXPECT_EQ(lido.itclienteemail.ListaEmailNFE(), "a@alfa.com.br\rb@alfa.com.br");
  EXPECT_EQ(lido.itclienteemail.ListaEmailBoleto(true), "b@alfa.com.br\rc@alfa.com.br");
  // Unlike the list methods above, this static one needs no loaded list and separates with a
  // semicolon; the rows chosen are the same "b" and "c".
  EXPECT_EQ(md::TitclienteemailList::listaemailboletos(lido.cdcliente), "b@alfa.com.br;c@alfa.com.br");
  ASSERT_TRUE(lido.clientecte.Select(lido.cdcliente));
  EXPECT_EQ(lido.clientecte.nuapolice, "AP-1");

  md::TclienteList l;
  // These methods answer the position in the list, or -1 when the database has no such customer in
  // the company. A miss leaves the list as it was, which the Count checks confirm.
  EXPECT_EQ(l.AdicionarSeNaoExistirCNPJ("99.888.777/0001-00"), -1) << "another company's customer";
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.AdicionarSeNaoExistir(424242), -1);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.AdicionarSeNaoExistir(11222333000181), 0);
  // The two-argument form takes the company first. The code is already at position 0 for company
  // 1, yet a second entry is added at 1, so entries are told apart by company and code together.
  EXPECT_EQ(l.AdicionarSeNaoExistir(2, 11222333000181), 1);
  EXPECT_EQ(l[1].nmcliente, "ALFA DA OUTRA EMPRESA");
  // Both entries now carry this code; the answer is the name of the first one, which is the
  // session company's.
  EXPECT_EQ(l.nomedocodigo(11222333000181), "ALFA");
  EXPECT_EQ(l.nomedocodigo(5), "");
  // Already in the list, so its position is returned. Had it been added again, the answer would be
  // 2.
  EXPECT_EQ(l.AdicionarSeNaoExistirCNPJ("11.222.333/0001-81"), 0);
  EXPECT_EQ(l.adicionarsenaoexistirzsocial("ALFA LTDA"), 0);
  EXPECT_FALSE(l.clientesemuf(11222333000181));
  // The second argument names the column the text is compared with. The same text searched in
  // nmcliente matches nothing and gives 0, not the -1 of the position methods.
  EXPECT_EQ(l.CodigodoString("11.222.333/0001-81", "nucnpj"), 11222333000181);
  EXPECT_EQ(l.CodigodoString("11.222.333/0001-81", "nmcliente"), 0);
}

TEST_F(PessoasTest, CustomerListsAnswerTheirLookups) {
  md::TclienteList matriz;
  novoCliente(matriz, 7, "MATRIZ")->Insert();
  for (std::int64_t f : {15, 22}) {
    md::TClienteFilial r;
    r.cdclientefilial = f;
    r.cdcliente = 7;
    r.Insert();
  }
  // The leading comma is part of the result, so the text can follow a first code directly: "7"
  // plus ",15,22" reads "7,15,22". Without branches the text is empty and no stray comma remains.
  EXPECT_EQ(md::TclientefilialList::Lista(7), ",15,22");
  EXPECT_EQ(md::TclientefilialList::Lista(8), "");

  // Filled in memory and never inserted, so these answers come from the entries alone.
  md::TstclienteList st;
  for (auto [cd, nm] : {std::pair{1, "ATIVO"}, {2, "BLOQUEADO"}, {3, "ATIVO"}}) {
    md::TStCliente* r = st.New();
    r->cdstcliente = cd;
    r->nmstcliente = nm;
    r->nucor = cd * 10;
  }
  // Codes 1 and 3 share the name and the later entry wins. A missing name gives -1, while nucor
  // gives 0 for a missing code, so the two misses must be tested differently.
  EXPECT_EQ(st.Codigo("ATIVO"), 3);
  EXPECT_EQ(st.Codigo("INATIVO"), -1);
  EXPECT_EQ(st.nucor(2), 20);
  EXPECT_EQ(st.nucor(9), 0);

  // An empty list allows any code; the first row turns it into a whitelist, after which 3 passes
  // and 4 does not. The representative and order type lists below follow the same rule when empty.
  md::TclientecondpagtoList cond;
  EXPECT_TRUE(cond.ExisteCondpagto(99)) << "no rows: no restriction";
  cond.New()->cdcondpagto = 3;
  EXPECT_TRUE(cond.ExisteCondpagto(3));
  EXPECT_FALSE(cond.ExisteCondpagto(4));
  md::TclienterepresentanteList rep;
  EXPECT_TRUE(rep.Existerepresentante(1));
  md::TclientetppedidoList tp;
  EXPECT_TRUE(tp.Existetppedido(1));

  md::TtpclienteList tipos;
  // Empty text for an empty list: a caller that puts the result inside SQL "in (...)" has to
  // handle this case, since empty parentheses are not valid there.
  EXPECT_EQ(tipos.CodigoIn(), "");
  tipos.New()->cdtpcliente = 4;
  tipos.New()->cdtpcliente = 9;
  EXPECT_EQ(tipos.CodigoIn(), "4,9");

  sql("INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarsaida) VALUES (1, 5, 'PARADO', 'S', 'N')");
  EXPECT_EQ(recusa([] { md::TStCliente::VerificarGerarNota(5); }),
            "Cliente está no status PARADO\rque não permite gerar nota fiscal.");
  // No status has code 0, and the check refuses all the same, with a blank where the name would
  // be. An unknown status therefore blocks the invoice instead of letting it through.
  EXPECT_EQ(recusa([] { md::TStCliente::VerificarGerarNota(0); }),
            "Cliente está no status \rque não permite gerar nota fiscal.");
}

// The customer is never inserted: the hint is put together from the object's own fields, plus
// names looked up by code for city, state and customer type.
TEST_F(PessoasTest, CustomerHintAndDocumentsFollowPersonTypeAndState) {
  sql("INSERT INTO tpcliente (cdempresa, cdtpcliente, nmtpcliente) VALUES (1, 2, 'ATACADO')");
  md::TclienteList l;
  md::TCliente* c = novoCliente(l, 5, "ALFA");
  c->nuinscest = "110.042.490.114";
  c->dsendereco = "RUA A";
  c->dsnumero = "10";
  c->nufone1 = "(11)3333-4444";
  c->nmbairro = "CENTRO";
  c->nucep = "01001-000";
  c->cdtpregime = 1;
  c->cdtpcliente = 2;
  EXPECT_EQ(c->hint_rzsocial(),
            "CNPJ: 11.222.333/0001-81 Inscrição Estadual: 110.042.490.114\rEndereço: RUA A, 10 Fone: (11)3333-4444\r"
            "Bairro: CENTRO Cidade: SAO PAULO UF: SP CEP: 01001-000\rTipo Regime:SIMPLES NACIONAL\r"
            "Tipo cliente: ATACADO");
  // Without a person type the text falls back to the CPF, drops the state registration although it
  // is filled, and shows a message. The message list holds one entry, so the first hint, with type
  // "J", showed none.
  c->tppessoa.clear();
  c->nucpf = "529.982.247-25";
  c->cdtpregime = 0;
  c->cdtpcliente = 0;
  EXPECT_TRUE(core::startsWith(c->hint_rzsocial(), "CPF: 529.982.247-25\rEndereço: RUA A, 10"));
  EXPECT_EQ(mensagens(), std::vector<std::string>{"Não está definido o tipo de pessoa no cadastro do cliente."});

  c->tppessoa = "J";
  EXPECT_EQ(c->cnpjcpf(), "11.222.333/0001-81");
  // State 99 stands for abroad: cnpjcpf() then answers empty although the CNPJ is filled, while
  // nucnpjcpfSemCaracter() pays no attention to the state.
  c->cduf = 99;
  EXPECT_EQ(c->cnpjcpf(), "");
  EXPECT_EQ(c->nucnpjcpfSemCaracter(), "11222333000181");
  // Punctuation is dropped and lower-case letters are raised, so "12.abc.345/01de-35" becomes the
  // 14 characters "12ABC34501DE35".
  c->nucnpj = "12.abc.345/01de-35";
  EXPECT_EQ(c->nucnpjcpfSemCaracter(), "12ABC34501DE35") << "an alphanumeric CNPJ keeps its letters";
  c->nucnpj = "11.222.333/0001-81";
  // The result is a mapped code and not the stored regime: cdtpclientecompra = 1 with regime 0
  // gives 4, and cdtpclientecompra = 0 with regime 3 gives 1.
  c->cdtpclientecompra = 1;
  EXPECT_EQ(c->obtertpregime(), 4);
  c->cdtpclientecompra = 0;
  c->cdtpregime = 3;
  EXPECT_EQ(c->obtertpregime(), 1);
}

// Starts with a customer that breaks all the rules at once and repairs one fault after each
// refusal. The texts collected in `vistas` therefore show the order in which the rules are
// checked, not merely that they exist.
TEST_F(PessoasTest, CustomerChecksRaiseTheirTextsInOrder) {
  md::TclienteList l;
  md::TCliente& c = *novoCliente(l, 31, "GAMA & CIA");
  c.nucnpj.clear();
  c.tppessoa.clear();
  c.rzsocial = "GAMA & CIA";
  c.email = std::string(81, 'x');
  std::vector<std::string> vistas;
  // The bound keeps a rule that no repair satisfies from looping forever. Six refusals are
  // expected, and the seventh call raises nothing and leaves through the break.
  for (int i = 0; i < 10; ++i) {
    std::string m = recusa([&] { c.CheckTomadorNFSE(); });
    if (m.empty()) break;
    vistas.push_back(m);
    // The branches stand in the same order as the expected refusals and repair a single fault per
    // pass. The e-mail takes three steps: 81 characters is too long, the next text is malformed,
    // and three blanks are accepted as no e-mail.
    if (c.tppessoa.empty()) c.tppessoa = "J";
    else if (c.nucnpj.empty()) c.nucnpj = "11.222.333/0001-81";
    else if (c.email.size() == 81) c.email = "endereco invalido";
    else if (c.email == "endereco invalido") c.email = "   ";
    else if (c.rzsocial.find('&') != std::string::npos) c.rzsocial = "GAMA E CIA";
    else c.dsnumero = "1";
  }
  EXPECT_EQ(vistas, (std::vector<std::string>{
                        "Tipo de pessoa não está identificado no cliente GAMA & CIA.",
                        "CNPJ não está preenchido no cliente GAMA & CIA.",
                        "Email (81) do Cliente não pode ser acima de 80 caracteres.",
                        "email do cliente \rendereco invalido\rinválido.",
                        "Razão social do cliente não pode ter o caracter especial \"&\".",
                        "Número do endereço não pode ser um campo vazio."}));

  // A filled billing address stands in for an empty business address.
  md::TCliente b;
  // CEP, number and state are filled in the billing fields alone, street and district in the
  // business fields alone. The first refusal is about the city, so the two addresses complete each
  // other field by field. Once the city is set, type "F" makes the CPF the next thing missing.
  b.cdcliente = 40;
  b.rzsocial = "BETA";
  b.tppessoa = "F";
  b.nucepcbrnc = "01001-000";
  b.dsendereco = "RUA B";
  b.dsnumcbrnc = "5";
  b.nmbairro = "CENTRO";
  b.cdufcbrnc = 35;
  EXPECT_EQ(recusa([&] { b.ConsistirDadosparaBoleto(); }), "Município não preenchido no cliente 40.");
  b.cdmunicipio = 3550308;
  EXPECT_EQ(recusa([&] { b.ConsistirDadosparaBoleto(); }), "CPF não preenchido no cliente 40.");

  // A sales order's customer: phone of ten digits only, then the state registration.
  md::TCliente& p = *novoCliente(l, 41, "DELTA");
  p.nucep = "01001-000";
  p.dsendereco = "RUA D";
  p.dsnumero = "7";
  p.nuinscest = "110.042.490.115";
  // Eleven digits are refused. The number with ten digits and blanks further down is accepted, so
  // digits are counted and separators are not.
  p.nufone1 = "(11)93333-4444";
  EXPECT_EQ(recusa([&] { p.Consistir_dados_nfe(); }),
            "Número do Telefone do destinatário não está preenchido completamente.");
  p.nufone1 = "11 3333 4444";
  EXPECT_EQ(recusa([&] { p.Consistir_dados_nfe(); }),
            "Número da Inscrição Estadual inválida do destinatário.\rAltere o cadastro antes de continuar.");
  p.nuinscest = "110.042.490.114";
  EXPECT_EQ(recusa([&] { p.Consistir_dados_nfe(); }), "");
  // A natural person passes with a CPF and no state registration, the same empty field a company
  // is not tested with here.
  p.tppessoa = "F";
  p.nuinscest.clear();
  p.nucpf = "529.982.247-25";
  EXPECT_EQ(recusa([&] { p.Consistir_dados_nfe(); }), "");

  // Transport documents: the indicator decides before the validator.
  p.tppessoa = "J";
  p.nuinscest = "123";
  // With indicator 2 the registration "123" is not examined and the answer is true; with 1 the
  // same "123" is validated and refused.
  p.cdindiedest = 2;
  EXPECT_TRUE(p.ValidarNuinscestParaDocumentoEletronico());
  p.cdindiedest = 1;
  EXPECT_EQ(recusa([&] { p.ValidarNuinscestParaDocumentoEletronico(); }),
            "Número da Inscrição Estadual inválida do 41 - DELTA.");
}

// Some checks repair the record and save it on the way. That change stays in the database even
// when a later rule of the same call raises, so callers cannot count on a refused check having
// left the row alone.
TEST_F(PessoasTest, CustomerRepairsStoreTheirChangeBeforeTheNextRule) {
  md::TclienteList l;
  md::TCliente& c = *novoCliente(l, 51, "EPSILON");
  c.cdpais = 0;
  // The row must exist first, since the repair of the country from 0 to 1058 is saved to it.
  c.Insert();
  EXPECT_EQ(recusa([&] { c.ConsistirNFE(); }), "CEP do destinatário não está preenchido.");
  // A separate object read from the table proves that the repair was stored and not just made in
  // memory.
  md::TCliente lido;
  lido.Select(51);
  EXPECT_EQ(lido.cdpais, 1058) << "the country is stored even though a later rule refuses";

  lido.nucep = "01001-000";
  lido.dsnumero = "1";
  lido.dsendereco = "RUA E";
  EXPECT_EQ(recusa([&] { lido.ConsistirNFE(); }), "Indicador de inscrição estadual não preenchido no cliente.");
  // The previous refusal was about the missing indicator, which is still missing. State 99 alone
  // lifts both that rule and the need for a CNPJ.
  lido.cduf = 99;
  lido.nucnpj.clear();
  EXPECT_EQ(recusa([&] { lido.ConsistirNFE(); }), "") << "abroad: no document needed";

  lido.tppessoa.clear();
  lido.nucnpj = "11.222.333/0001-81";
  lido.nucpf = "529.982.247-25";
  // The type is derived from whichever document is filled and is saved at once. With both filled,
  // "F" is what remains in the row; with neither, there is nothing to derive from and the call
  // raises.
  lido.CorrigirTpPessoa();
  md::TCliente depois;
  depois.Select(51);
  EXPECT_EQ(depois.tppessoa, "F") << "with both documents the last save wins";
  depois.tppessoa.clear();
  depois.nucnpj.clear();
  depois.nucpf.clear();
  EXPECT_EQ(recusa([&] { depois.CorrigirTpPessoa(); }), "Tipo de pessoa não está identificado no cliente.");
}

// These checks return true when something is missing and show a message instead of raising, so a
// caller must read true as "stop". Their argument names the role that opens the text.
TEST_F(PessoasTest, PersonChecksShowOneInformationAndAnswerTrue) {
  md::TCliente c;
  EXPECT_TRUE(c.ConsistirMunicipioPais("Destinatário"));
  EXPECT_EQ(mensagens(), std::vector<std::string>{"Destinatário não está preenchido o Município."});
  s.person.clear();
  // State 99 with the home country 1058 contradict each other and bring the country message. With
  // country 249 the same customer passes: the answer is false and no message is added, as the
  // two-entry list further down confirms.
  c.cdmunicipio = 9999999;
  c.cduf = 99;
  c.cdpais = 1058;
  EXPECT_TRUE(c.ConsistirMunicipioPais("Remetente"));
  EXPECT_EQ(mensagens(), std::vector<std::string>{"Remetente não está preenchido país do exterior."});
  s.person.clear();
  c.cdpais = 249;
  EXPECT_FALSE(c.ConsistirMunicipioPais("Remetente"));
  EXPECT_TRUE(c.ConsistirNumero("Tomador"));
  EXPECT_TRUE(c.ConsistirTPPessoa("Tomador"));
  EXPECT_EQ(mensagens(), (std::vector<std::string>{"Tomador não está preenchido o Número do Endereço.",
                                                   "Tomador não está preenchido o tipo de pessoa."}));
  // The person type is still empty, so the filled documents decide: the CPF alone gives its
  // digits, and once the CNPJ is filled too it takes precedence, letters included.
  c.nucpf = "529.982.247-25";
  EXPECT_EQ(c.get_participante(), "52998224725");
  c.nucnpj = "12.ABC.345/01DE-35";
  EXPECT_EQ(c.get_participante(), "12ABC34501DE35");
}

// ---------------------------------------------------------------- suppliers

TEST_F(PessoasTest, SupplierInsertAndRules) {
  // Code 1 is the lowest of all but belongs to company 2, and 7 is inserted before 3. Only a
  // search for the minimum within company 1 arrives at 3.
  sql(R"(INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bonovo) VALUES (1, 7, 'NOVO', 'S');
         INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bonovo) VALUES (1, 3, 'INICIAL', 'S');
         INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bonovo) VALUES (2, 1, 'OUTRA', 'S');)");
  md::TFornecedor f;
  f.cdfornecedor = 1234567000195;
  // Blanks count as an empty name.
  f.nmfornecedor = "   ";
  EXPECT_EQ(recusa([&] { f.Insert(); }), "Nome do Fornecedor é um campo obrigatório.");
  EXPECT_EQ(f.cdstfornecedor, 0) << "nothing is filled before the refusal";
  f.nmfornecedor = "FORNECEDOR";
  EXPECT_EQ(recusa([&] { f.Insert(); }), "Razão Social é um campo obrigatório.");
  f.rzsocial = "FORNECEDOR SA";
  f.tppessoa = "J";
  f.nucnpj = "01.234.567/0001-95";
  // The clock is fixed before Insert because the registration date is taken from it there.
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 9, 10, 0, 0);
  f.Insert();
  md::TFornecedor lido;
  ASSERT_TRUE(lido.Select(1234567000195));
  EXPECT_EQ(lido.cdstfornecedor, 3) << "the lowest new status of the session company";
  EXPECT_EQ(lido.dtcadastro, core::Date::fromCivil(2026, 3, 9));
  // The CNPJ begins with 0 but this text does not: the participant code has 13 characters here.
  // With the alphanumeric CNPJ further down it has all 14.
  EXPECT_EQ(lido.codigoparticipante(), "1234567000195");

  md::TfornecedorList l;
  EXPECT_EQ(l.AdicionarSeNaoExistir(0), -1);
  EXPECT_EQ(l.AdicionarSeNaoExistirCNPJ("01.234.567/0001-95"), 0);
  EXPECT_EQ(l.AdicionarSeNaoExistirCNPJ("01234567000195"), -1) << "the stored text is compared unchanged";
  md::TFornecedor pelaOutraForma;
  // The filter carries its condition and its bound values together, and both must be passed on. It
  // finds the supplier although the text-for-text search above missed the unmasked form.
  md::FiltroSql w = lido.wherecnpjcpf();
  EXPECT_TRUE(md::selecionar(pelaOutraForma, w.where, w.params));
  // An alphanumeric CNPJ stored without its mask is found by the masked form,
  // letters and all; its participant code keeps them.
  sql("UPDATE fornecedor SET nucnpj='12ABC34501DE35' WHERE cdfornecedor=1234567000195");
  // Never saved; it serves only to build the filter for a masked CNPJ while the table holds the
  // bare one.
  md::TFornecedor alfanumerico;
  alfanumerico.cdempresa = 1;
  alfanumerico.tppessoa = "J";
  alfanumerico.nucnpj = "12.ABC.345/01DE-35";
  w = alfanumerico.wherecnpjcpf();
  md::TFornecedor achado;
  ASSERT_TRUE(md::selecionar(achado, w.where, w.params));
  EXPECT_EQ(achado.cdfornecedor, 1234567000195);
  EXPECT_EQ(achado.codigoparticipante(), "12ABC34501DE35");
  sql("UPDATE fornecedor SET nucnpj='01.234.567/0001-95' WHERE cdfornecedor=1234567000195");

  // Two separate refusals: a supplier that is not critical may not be evaluated even with a class,
  // and a critical one needs a class other than 0.
  lido.bocritico = "N";
  lido.cdclfornecedor = 2;
  EXPECT_TRUE(core::startsWith(recusa([&] { lido.CheckIQF(); }), "Avaliação de IQF é permitido somente"));
  lido.bocritico = "S";
  lido.cdclfornecedor = 0;
  EXPECT_EQ(recusa([&] { lido.CheckIQF(); }), "A classificação de IQF é um campo obrigatório para avaliar um fornecedor.");

  // The rates depend on person type and regime together. "F" and "J" with "S" get 1.2375 and 5.7,
  // which is 75 percent of the 1.65 and 7.6 of "J" with "P". If either part is unknown the rate is
  // 0, as the last two rows show.
  struct {
    const char *tp, *regime;
    double pis, cofins;
  } aliquotas[] = {{"F", "R", 1.2375, 5.7}, {"J", "S", 1.2375, 5.7}, {"J", "P", 1.65, 7.6}, {"J", "", 0, 0}, {"", "S", 0, 0}};
  for (const auto& a : aliquotas) {
    lido.tppessoa = a.tp;
    lido.tpregime = a.regime;
    EXPECT_DOUBLE_EQ(lido.AlPisF100(), a.pis) << a.tp << a.regime;
    EXPECT_DOUBLE_EQ(lido.AlCofinsF100(), a.cofins) << a.tp << a.regime;
  }
  lido.tppessoa = "J";
  lido.cduf = 99;
  EXPECT_EQ(lido.CNPJCPF(), "");
  lido.cduf = 1;
  EXPECT_FALSE(lido.fornecedordoBrasil());
  // The CPF is returned even though the type is "J" and the CNPJ is filled, so GetDocumento
  // prefers the CPF whenever there is one.
  lido.nucpf = "529.982.247-25";
  EXPECT_EQ(lido.GetDocumento(), "529.982.247-25");
}

// ---------------------------------------------------------------- carriers and vehicles

// The carrier's document texts by person type and state, its hint and the
// look-ups of its list.
TEST_F(PessoasTest, CarrierDocumentsHintAndListLookUps) {
  md::TTransportadora t;
  t.cdtransportadora = 7;
  t.nucnpj = "11.222.333/0001-81";
  t.nucpf = "529.982.247-25";
  t.nuinscest = "110.042.490.114";
  t.dsendereco = "RUA A";
  t.dsnumero = "10";
  t.nufone1 = "(11)3333-4444";
  t.nmbairro = "CENTRO";
  t.nucep = "01001-000";
  t.cdmunicipio = 3550308;
  t.cduf = 35;
  struct Caso {
    const char* tppessoa;
    const char* codigo;     // GetCodigoCNPJCPF
    const char* semMascara; // f_CNPJCPF and nucnpjcpfSemCaracter
    const char* comMascara; // nucnpjcpf and cnpjcpf
  };
  // The third case is the odd one: without a person type GetCodigoCNPJCPF gives nothing, while the
  // other four methods fall back to the CPF.
  for (const Caso& c : {Caso{"J", "11222333000181", "11222333000181", "11.222.333/0001-81"},
                        Caso{"F", "52998224725", "52998224725", "529.982.247-25"},
                        Caso{"", "", "52998224725", "529.982.247-25"}}) {
    SCOPED_TRACE(c.tppessoa);
    t.tppessoa = c.tppessoa;
    s.person.clear();
    EXPECT_EQ(t.GetCodigoCNPJCPF(), c.codigo);
    EXPECT_EQ(t.f_CNPJCPF(), c.semMascara);
    EXPECT_EQ(t.nucnpjcpfSemCaracter(), c.semMascara);
    EXPECT_EQ(t.nucnpjcpf(), c.comMascara);
    EXPECT_EQ(t.cnpjcpf(), c.comMascara);
    // Five methods were called since the clear, yet a missing type brings exactly one message, so
    // the other four stay silent about it.
    EXPECT_EQ(mensagens().size(), std::string(c.tppessoa).empty() ? 1u : 0u);
  }
  t.tppessoa = "J";
  t.nucnpj = "12.ABC.345/01DE-35";
  EXPECT_EQ(t.f_CNPJCPF(), "12ABC34501DE35") << "an alphanumeric CNPJ keeps its letters";
  EXPECT_EQ(t.nucnpjcpfSemCaracter(), "12ABC34501DE35");
  t.nucnpj = "11.222.333/0001-81";
  EXPECT_EQ(t.hintRzsocial(),
            "CNPJ: 11.222.333/0001-81 Inscrição Estadual: 110.042.490.114\rEndereço: RUA A, 10 Fone: (11)3333-4444\r"
            "Bairro: CENTRO Cidade: SAO PAULO UF: SP CEP: 01001-000");
  EXPECT_EQ(t.Endereco(), "RUA A, 10 CENTRO SAO PAULO - SP");
  t.cduf = 99;
  EXPECT_EQ(t.cnpjcpf(), "") << "abroad";
  s.person.clear();
  t.tppessoa.clear();
  // rfind with start position 0 can match only at the very beginning, which makes this a prefix
  // test that ignores the rest of the hint.
  EXPECT_EQ(t.hint_rzsocial().rfind("CPF: 529.982.247-25\rEndereço: RUA A, 10", 0), 0u);
  EXPECT_EQ(mensagens(), std::vector<std::string>{"Não está definido o tipo de pessoa no cadastro do transportadora."});

  md::TtransportadoraList l;
  for (auto [cd, nome] : {std::pair{3, "IGUAL"}, std::pair{4, "OUTRA"}, std::pair{5, "IGUAL"}}) {
    md::TTransportadora* n = l.New();
    n->cdtransportadora = cd;
    n->nmtransportadora = nome;
  }
  // Entries 3 and 5 share the name and the later one wins. indice answers a position, so code 4
  // gives 1.
  EXPECT_EQ(l.Codigo("IGUAL"), 5);
  EXPECT_EQ(l.Codigo("NENHUMA"), -1);
  EXPECT_EQ(l.indice(4), 1);
  EXPECT_EQ(l.indice(9), -1);
  EXPECT_EQ(l.Nome(4), "OUTRA");
  EXPECT_EQ(l.Nome(9), "");
}

// The carrier and its detail rows are all stored under 900 before the copy, and the results are
// counted in the tables instead of being read from the object.
TEST_F(PessoasTest, CarrierCopyTakesItsDetailRowsWithFreshCodes) {
  md::TTransportadora t;
  t.cdtransportadora = 900;
  t.nmtransportadora = "TRANSPORTES";
  t.rzsocial = "TRANSPORTES LTDA";
  t.tppessoa = "J";
  t.nucnpj = "11.222.333/0001-81";
  t.Insert();
  int k = 1;
  for (int i = 0; i < 2; ++i) {
    md::TItbancoT b;
    b.cditbancot = k++;
    b.cdtransportadora = 900;
    b.cdbanco = 1;
    b.nuagencia = "0001";
    b.nucntcorrente = "123" + std::to_string(i);
    b.Insert();
  }
  md::TItconttransportadora contato;
  contato.cditconttransportadora = 1;
  contato.cdtransportadora = 900;
  contato.nmitconttransportadora = "JOAO";
  contato.Insert();
  for (int i = 0; i < 3; ++i) {
    md::TITTransportadoraEmail e;
    e.cdittransportadoraemail = 10 + i;
    e.cdtransportadora = 900;
    e.email = "t" + std::to_string(i) + "@transp.com.br";
    e.Insert();
  }
  t.copiar(901);
  EXPECT_EQ(count("select count(*) from transportadora where cdtransportadora=901"), 1);
  EXPECT_EQ(count("select count(*) from itbancot where cdtransportadora=901"), 2);
  EXPECT_EQ(count("select count(*) from itconttransportadora where cdtransportadora=901"), 1);
  EXPECT_EQ(count("select count(*) from ittransportadoraemail where cdtransportadora=901"), 3);
  // Two source rows plus two copies make four codes. If the copy reused the codes 1 and 2, the
  // distinct count would stay at 2.
  EXPECT_EQ(count("select count(distinct cditbancot) from itbancot"), 4) << "every copy has a code of its own";
  EXPECT_EQ(count("select count(*) from itbancot where cdtransportadora=900"), 2) << "the source stays";
  // A carriage return follows each address, the last one included, unlike the customer's e-mail
  // lists, which put it only between addresses.
  EXPECT_EQ(md::TTransportadora::Listaemail(901), "t0@transp.com.br\rt1@transp.com.br\rt2@transp.com.br\r");
}

TEST_F(PessoasTest, CarrierAsSupplierDriverLicenceAndVehicleOwner) {
  md::TTransportadora t;
  t.cdtransportadora = 5;
  t.nmtransportadora = "JOSE";
  t.rzsocial = "JOSE DA SILVA";
  t.tppessoa = "F";
  t.nucpf = "529.982.247-25";
  t.dtvencimentocnh = core::Date::fromCivil(2026, 3, 9);
  // Late on the expiry day the check still passes and on the next morning it refuses, so dates are
  // compared and the hour plays no part.
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 9, 23, 0, 0);
  EXPECT_EQ(recusa([&] { t.ConsistirDtVencimentoCNH(); }), "") << "the expiry day itself still passes";
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 10, 8, 0, 0);
  EXPECT_EQ(recusa([&] { t.ConsistirDtVencimentoCNH(); }), "Data de vencimento (09/03/2026) já venceu do motorista.");

  // The digits of the CPF become the supplier code. 52998224725 does not fit 32 bits, so the code
  // has to stay a 64-bit integer all the way.
  EXPECT_EQ(t.GerarFornecedor_(), 52998224725);
  md::TFornecedor f;
  ASSERT_TRUE(f.Select(52998224725));
  EXPECT_EQ(f.nmfornecedor, "JOSE");
  EXPECT_EQ(f.nucpf, "529.982.247-25");
  // The same CPF without its mask leads to the same code. The supplier found there is left as it
  // is, so the carrier's new name does not replace "JOSE".
  t.nucpf = "52998224725";
  t.nmtransportadora = "OUTRO NOME";
  EXPECT_EQ(t.GerarFornecedor_(), 52998224725) << "an existing supplier of that code is kept";
  ASSERT_TRUE(f.Select(52998224725));
  EXPECT_EQ(f.nmfornecedor, "JOSE");
  t.nucpf = "529.982.247-25";
  EXPECT_EQ(t.codigo_transportadora_como_fornecedor(), 52998224725);
  t.nucpf.clear();
  EXPECT_EQ(recusa([&] { t.GerarFornecedor_(); }), "CNPJ ou CPF está vazio no cadastro da Transportadora.");
  {
    // The digits of a CNPJ with letters (123450135) are the code of another supplier.
    md::TFornecedor alheio;
    alheio.cdfornecedor = 123450135;
    alheio.nmfornecedor = alheio.rzsocial = "ALHEIO";
    alheio.tppessoa = "J";
    alheio.Insert();
    md::TTransportadora a;
    a.cdtransportadora = 6;
    a.nmtransportadora = a.rzsocial = "ALFA CARGAS";
    a.tppessoa = "J";
    a.nucnpj = "12.ABC.345/01DE-35";
    // The code derived from the digits is taken by a different document, so another code is
    // chosen. The test does not fix which one, only that it is free of the other supplier and can
    // be found again through the CNPJ.
    const std::int64_t codigo = a.GerarFornecedor_();
    EXPECT_NE(codigo, 123450135);
    ASSERT_TRUE(f.Select(codigo));
    EXPECT_EQ(f.nucnpj, "12.ABC.345/01DE-35");
    EXPECT_EQ(f.nmfornecedor, "ALFA CARGAS");
    EXPECT_EQ(a.codigo_transportadora_como_fornecedor(), codigo) << "found again by its document";
    ASSERT_TRUE(f.Select(123450135));
    EXPECT_EQ(f.nmfornecedor, "ALHEIO");
  }

  // Until here the carrier existed only in memory. The static methods that follow take a code and
  // read the row, so each change to `t` or `v` has to be saved before they can see it.
  t.Insert();
  EXPECT_EQ(recusa([] { md::TTransportadora::PossuiVeiculoeProprietario(5); }),
            "Não está definido o veículo no cadastro do motorista.");
  md::TVeiculo v;
  v.cdveiculo = 3;
  v.nuplaca = "ABC1D23";
  v.Insert();
  t.cdveiculo = 3;
  t.Update();
  EXPECT_EQ(recusa([] { md::TTransportadora::PossuiVeiculoeProprietario(5); }),
            "Não está definido o proprietário no cadastro do veículo do motorista.");
  EXPECT_EQ(md::TTransportadora::ObterCdTransportadoraPelaPlaca("ABC1D23"), 5);
  // The apostrophe is treated as part of the plate: no row matches and the answer is 0, where text
  // pasted into the SQL would break the statement.
  EXPECT_EQ(md::TTransportadora::ObterCdTransportadoraPelaPlaca("ABC1D2'"), 0);

  t.dsendereco = "RUA A";
  t.dsnumero = "10";
  t.nmbairro = "CENTRO";
  t.cduf = 35;
  t.cdmunicipio = 3509502;
  t.nurntrc = "12345678";
  t.nucpf = "529.982.247-25";
  t.Update();
  // The text starts with a blank so that it can be appended to another text. City 3509502 and
  // state 35 come out as "CAMPINAS - SP".
  EXPECT_EQ(md::TTransportadora::DadosProprietario(5),
            " JOSE DA SILVA (RNTRC 12345678), CPF/CNPJ 529.982.247-25, Endereço RUA A, 10 CENTRO CAMPINAS - SP");
  EXPECT_EQ(md::TTransportadora::DadosMotorista(5),
            " Motorista JOSE DA SILVA CPF 529.982.247-25 Endereço RUA A, 10 CENTRO CAMPINAS - SP");
  // Carrier 6 was used above without being inserted, so there is no row for it and the text is
  // empty.
  EXPECT_EQ(md::TTransportadora::DadosMotorista(6), "");

  // The company's carrier account reaches every carrier of the company only.
  sql("UPDATE empresa SET nucntcontabiltransportadora='2.1.1.05' WHERE cdempresa=1;"
      "INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora) VALUES (2, 5, 'OUTRA')");
  md::TTransportadora::AplicarCodigoContabildaEmpresa();
  // Company 2 has a carrier with the same code 5. The count of 1 shows that the account reached
  // the session company's row and not that one.
  EXPECT_EQ(count("select count(*) from transportadora where nucntcontabil='2.1.1.05'"), 1);
  EXPECT_EQ(mensagens().back(), "Aplicado código contábil.");

  // A document with an apostrophe reaches the database as a bound value.
  md::TTransportadora procura;
  procura.tppessoa = "J";
  procura.nucnpj = "11.222'333";
  md::TtransportadoraList l;
  // No carrier has this document, yet the answer is position 0 and not -1: an entry with code 0 is
  // added. Callers have to look at the code to tell a hit from a miss.
  EXPECT_EQ(l.AdicionarSeNaoExistirPessoa(procura), 0);
  EXPECT_EQ(l[0].cdtransportadora, 0) << "nothing of that document";
}

TEST_F(PessoasTest, VehicleChecksOfTheTransportDocuments) {
  md::TVeiculo v;
  v.nuplaca = "ABC1D23";
  v.cduf = 35;
  v.nurntrc = "12345678";
  v.cdctetpveiculo = "0";
  v.cdctetprodado = "03";
  EXPECT_EQ(recusa([&] { v.ConsistirCTe(); }), "");
  // Wheel type "00" is refused for vehicle type "0" and accepted for "1", so the rule looks at
  // both fields and neither value is wrong by itself.
  v.cdctetprodado = "00";
  EXPECT_EQ(recusa([&] { v.ConsistirCTe(); }),
            "Quando tipo de veiculo for Tração o tipo de rodado não pode ser Não aplicável.");
  v.cdctetpveiculo = "1";
  EXPECT_EQ(recusa([&] { v.ConsistirCTe(); }), "") << "a trailer may have wheel type 00";
  // Each row has one bad value among otherwise accepted ones, so its message can come from that
  // field alone. The loop sets all four fields every time, which keeps one row's fault from
  // leaking into the next.
  struct {
    const char *rodado, *veiculo;
    int proprietario;
    const char* rntrc;
    const char* mensagem;
  } casos[] = {
      {"07", "1", 0, "12345678", "Tipo de Rodado não está definido no cadastro do veículo ABC1D23."},
      {"", "1", 0, "12345678", "Tipo de Rodado não está definido no cadastro do veículo ABC1D23."},
      {"01", "2", 0, "12345678", "Tipo de Veículo não definido no cadastro do veículo ABC1D23."},
      {"01", "1", 3, "12345678", "Tipo de Proprietario não está definido no cadastro do veículo ABC1D23."},
      {"01", "1", -1, "12345678", "Tipo de Proprietario não está definido no cadastro do veículo ABC1D23."},
      {"01", "1", 0, "123456789", "O número RNTRC do veículo ABC1D23 está maior do 8 caracteres."},
  };
  for (const auto& c : casos) {
    v.cdctetprodado = c.rodado;
    v.cdctetpveiculo = c.veiculo;
    v.cdctetpproprietario = c.proprietario;
    v.nurntrc = c.rntrc;
    EXPECT_EQ(recusa([&] { v.ConsistirCTe(); }), c.mensagem);
  }
  // The getters answer for values that ConsistirCTe refuses in the table above: "07" gives 6 and 3
  // gives 2.
  v.cdctetprodado = "07";
  EXPECT_EQ(v.gettprodado(), 6);
  v.cdctetpproprietario = 3;
  EXPECT_EQ(v.gettpproprietario(), 2);
  v.cduf = 0;
  EXPECT_EQ(recusa([&] { v.check_uf_veiculo(); }), "A UF não está definida no cadastro do veículo ABC1D23.");

  v.nurntrc = "1234567";
  // Seven characters pass this length check but are reported by ConsistirNURNTRC, which returns
  // its text instead of raising. Its argument matters once the number is empty: 1 reports it and 2
  // does not.
  EXPECT_EQ(recusa([&] { v.check_rntrc_tamanho(); }), "");
  EXPECT_EQ(v.ConsistirNURNTRC(0), "Veiculo ABC1D23 está com o número RNTC (1234567 abaixo de 8 caracteres.");
  v.nurntrc.clear();
  EXPECT_EQ(v.ConsistirNURNTRC(2), "");
  EXPECT_EQ(v.ConsistirNURNTRC(1), "Veiculo ABC1D23 não esta com o número RNTC preenchido.");

  sql("INSERT INTO marca (cdempresa, cdmarca, nmmarca) VALUES (1, 2, 'VOLVO')");
  v.cdveiculo = 6;
  v.cdmarca = 2;
  v.cduf = 35;
  v.nurenavam = "00123456789";
  // The static methods below read the vehicle by its code, so it must be stored first. The
  // trailing comma and blank of MarcaPlacaRenavam let more text follow, and an unknown vehicle
  // gives empty text.
  v.Insert();
  EXPECT_EQ(md::TVeiculo::MarcaPlacaRenavam(6), "Marca VOLVO, Placa ABC1D23, Renavam 00123456789, ");
  EXPECT_EQ(md::TVeiculo::PlacaUf(6, "do Cavalo"), "Placa do Cavalo: ABC1D23 UF: SP");
  EXPECT_EQ(md::TVeiculo::PlacaUf(7, "do Cavalo"), "");

  md::TveiculoList l;
  for (int cd : {4, 8}) {
    md::TVeiculo* r = l.New();
    r->cdveiculo = cd;
    r->nuplaca = "XYZ9A99";
  }
  EXPECT_EQ(l.Codigo("XYZ9A99"), 8);
  EXPECT_EQ(l.NuPlaca(5), "");
}

// ---------------------------------------------------------------- representatives, brands

TEST_F(PessoasTest, RepresentativeListsAndCommissionType) {
  // The price list rows are 12 and then 7, so the joined text shows whether row order or numeric
  // order is used. The old time stamp is planted to reveal whether the two updates below touch it.
  sql(R"(INSERT INTO representante (cdempresa, cdrepresentante, cdstrepresentante, nmrepresentante,
           cdtpcomissaorepresentante, prcomissao, dsgrupo, tsalteracao)
         VALUES (1, 3, 1, 'REP', 2, 4.5, 'antigo', '2020-01-01 10:00:00');
         INSERT INTO representantelistapreco (cdempresa, cdrepresentantelistapreco, cdrepresentante, cdlistapreco)
         VALUES (1, 1, 3, 12);
         INSERT INTO representantelistapreco (cdempresa, cdrepresentantelistapreco, cdrepresentante, cdlistapreco)
         VALUES (1, 2, 3, 7);
         INSERT INTO tpcomissao (cdempresa, cdtpcomissao, cdtpcomissaoproduto, cdtpcomissaorepresentante)
         VALUES (1, 9, 5, 2);)");
  md::TModelRepresentante::AtualizarListaPreco(3);
  md::TModelRepresentante::AtualizarGrupo(3);
  md::TRepresentante r;
  ASSERT_TRUE(r.Select(3));
  EXPECT_EQ(r.dslistapreco, "12,7");
  EXPECT_EQ(r.dsgrupo, "antigo") << "no group rows: the column keeps its value";
  EXPECT_EQ(r.tsalteracao, core::DateTime::fromCivil(2020, 1, 1, 10, 0, 0)) << "written without the change stamp";
  // The representative's own type 2 is read first and then paired with the given product type 5,
  // which leads to row 9. A product type of 0, or one without a row such as 6, gives 0.
  EXPECT_EQ(md::TModelRepresentante::ObterTpComissao(5, 3), 9);
  EXPECT_EQ(md::TModelRepresentante::ObterTpComissao(0, 3), 0);
  EXPECT_EQ(md::TModelRepresentante::ObterTpComissao(6, 3), 0);
  // The price lists the representative may sell by: its own rows, every list
  // for a representative without rows.
  EXPECT_TRUE(md::TrepresentantelistaprecoList::Permite(3, 7));
  EXPECT_FALSE(md::TrepresentantelistaprecoList::Permite(3, 8));
  EXPECT_TRUE(md::TrepresentantelistaprecoList::Permite(4, 8));

  md::TrepresentanteList l;
  EXPECT_DOUBLE_EQ(l.prcomissao(3), 4.5);
  EXPECT_DOUBLE_EQ(l.prcomissao(77), 0);
  // Asking for a commission loads the representative into the list. The unknown code 77 also
  // leaves an entry, at position 1 with a commission of 0, so a lookup here changes the list.
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.indice(77), 1);
  md::TrepresentantegrupoList grupos;
  EXPECT_TRUE(grupos.ExisteGrupo(5));
  grupos.New()->cdgrupo = 1;
  EXPECT_FALSE(grupos.ExisteGrupo(5));
}

TEST_F(PessoasTest, BrandsAreFoundByNameOrCreated) {
  md::TmarcaList l;
  std::int32_t ford = l.AdicionarBancoSeNaoExistir("D'ARCY");
  EXPECT_GT(ford, 0);
  EXPECT_EQ(count("select count(*) from marca where nmmarca='D''ARCY'"), 1);
  // A new, empty list, so the code can be found only in the table. The name also has to survive
  // its apostrophe in both the search and the insert.
  md::TmarcaList outra;
  EXPECT_EQ(outra.AdicionarBancoSeNaoExistir("D'ARCY"), ford) << "found in the table";
  EXPECT_EQ(count("select count(*) from marca"), 1);

  // A blank name gives code 0; no brand is made for it.
  EXPECT_EQ(l.InserirSeNaoExistirRetornaCodigo("   "), 0);
  std::int32_t minusculo = l.InserirSeNaoExistirRetornaCodigo("volvo");
  EXPECT_EQ(l.InserirSeNaoExistirRetornaCodigo("volvo"), minusculo) << "found again, not made twice";
  // Upper and lower case are treated as equal in the search, but the first spelling is what stays
  // stored. The SCANIA pair below checks the opposite direction.
  EXPECT_EQ(l.InserirSeNaoExistirRetornaCodigo("Volvo"), minusculo);
  EXPECT_EQ(count("select count(*) from marca where upper(nmmarca)='VOLVO'"), 1);
  std::int32_t maiusculo = l.InserirSeNaoExistirRetornaCodigo("SCANIA");
  EXPECT_EQ(l.InserirSeNaoExistirRetornaCodigo("scania"), maiusculo);
  EXPECT_EQ(l.Nome(minusculo), "volvo") << "stored as given";
  EXPECT_EQ(l.codigodonome("volvo"), minusculo);
  // Added to the list in memory only, to create two entries of one name without a second row in
  // the table.
  l.New()->cdmarca = 999;
  l.items.back()->nmmarca = "volvo";
  EXPECT_EQ(l.Codigo("volvo"), 999) << "the last of two of the same name";

  // Another company's brands: only the names the session company lacks are copied.
  sql(R"(INSERT INTO marca (cdempresa, cdmarca, nmmarca) VALUES (2, 1, 'SCANIA');
         INSERT INTO marca (cdempresa, cdmarca, nmmarca) VALUES (2, 2, 'IVECO');)");
  // The session company already has SCANIA, so of the two brands of company 2 only IVECO is
  // copied, and SCANIA must still count 1 afterwards.
  md::TModelMarca::ImportarOutroCNPJ(2);
  EXPECT_EQ(count("select count(*) from marca where cdempresa=1 and nmmarca='IVECO'"), 1);
  EXPECT_EQ(count("select count(*) from marca where cdempresa=1 and nmmarca='SCANIA'"), 1);
  EXPECT_EQ(s.person.progressWindows(), 1);

  md::TtpequipamentoList tipos;
  sql("INSERT INTO tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, vlpreparacao) VALUES (1, 4, 'PRENSA', 12.5)");
  EXPECT_EQ(tipos.vlpreparacao(4), core::Currency::parse("12.5"));
  EXPECT_EQ(tipos.vlpreparacao(5), core::Currency());
  const std::int32_t torno = tipos.AdicionarBancoSeNaoExistir("TORNO");
  EXPECT_EQ(count("select count(*) from tpequipamento where nmtpequipamento='TORNO'"), 1);
  EXPECT_EQ(md::TtpequipamentoList().AdicionarBancoSeNaoExistir("TORNO"), torno) << "found in the table";
  EXPECT_EQ(tipos.codigodonome("PRENSA"), 4);
  // Any of the measurement flags makes the type show its measurement data.
  md::Ttpequipamento t;
  EXPECT_FALSE(t.get_visualizar_dados());
  // Pointers to members let one loop try each flag by itself on a fresh record, so a flag left out
  // of the condition would fail here. boqtitem, tested after the loop, does not count as a
  // measurement.
  for (std::string md::Ttpequipamento::*f : {&md::Ttpequipamento::botemperatura, &md::Ttpequipamento::bovibracao,
                                             &md::Ttpequipamento::bopsmistura, &md::Ttpequipamento::boqtrefugo,
                                             &md::Ttpequipamento::boqtproducao, &md::Ttpequipamento::boqtpeca,
                                             &md::Ttpequipamento::boqtmistura}) {
    md::Ttpequipamento u;
    u.*f = "S";
    EXPECT_TRUE(u.get_visualizar_dados());
  }
  t.boqtitem = "S";
  EXPECT_FALSE(t.get_visualizar_dados());
}

TEST_F(PessoasTest, ModelsAndEquipmentAreFoundByNamePlateAndSerial) {
  md::TmodeloList modelos;
  const std::int32_t fh = modelos.AdicionarBancoSeNaoExistir("FH 540");
  EXPECT_EQ(md::TmodeloList().AdicionarBancoSeNaoExistir("FH 540"), fh);
  EXPECT_EQ(modelos.Nome(fh), "FH 540");
  EXPECT_EQ(modelos.AdicionarSeNaoExistir(0), -1);
  sql(R"(INSERT INTO modelo (cdempresa, cdmodelo, nmmodelo) VALUES (2, 1, 'R 450');
         INSERT INTO modelo (cdempresa, cdmodelo, nmmodelo) VALUES (2, 2, 'FH 540');)");
  md::TModelmodelo::ImportarOutroCNPJ(2);
  // FH 540 from the first step plus R 450 from company 2; copying by code instead of by name would
  // have missed or doubled one of them.
  EXPECT_EQ(count("select count(*) from modelo where cdempresa=1"), 2) << "FH 540 is there already";

  sql(R"(INSERT INTO equipamento (cdempresa, cdequipamento, nuplaca, nuserie) VALUES (1, 7, 'ABC1D23', 'S-1');
         INSERT INTO equipamento (cdempresa, cdequipamento, nuplaca, nuserie) VALUES (1, 8, 'XYZ9K88', 'S-1');)");
  md::TequipamentoList e;
  // The order matters: both rows share the serial "S-1", and 7 is the expected answer below only
  // because it is loaded first.
  e.LerSql("select * from equipamento where cdempresa=1 order by cdequipamento");
  EXPECT_EQ(e.codigodaplaca("XYZ9K88"), 8);
  EXPECT_EQ(e.codigodaplaca("xyz9k88"), 0) << "exactly the plate";
  EXPECT_EQ(e.codigodoNuSerie("S-1"), 7) << "the first of the serial";
  EXPECT_EQ(e.codigodoNuSerie("S-2"), 0);
  EXPECT_EQ(e.Indice(8), 1);
  // The list holds positions 0 and 1, so the entry made for the absent code 9 takes position 2.
  // Use Indice when the list must not grow.
  EXPECT_EQ(e.IndiceNew(9), 2) << "an absent code gets an entry";
}

}  // namespace
