// Field validators on memory tables against fixture tables of the neighbouring
// modules, with a second company whose rows must never count.
#include "persistence/rotina/validacao.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace p = orvane::persistence;
using db::FieldDef;
using db::FieldType;

// Base of all the TEST_F cases here. The database session and the lookup sources are built once
// per suite, while each test gets its own in-memory row, item, on which the validators read and
// write. Members are public because the case tables pass lambdas that call set() and text() from
// outside the class. Messages derives from it and forms a suite of its own, so the suite setup
// runs once for Messages and once for ValidacaoTest.
class ValidacaoTest : public ::testing::Test {
 public:
  // The order matters: create and register tables, reload the catalogue, add display names and
  // rows, then reload both the catalogue and the sources. Every step up to the last needs the
  // session stored in s, so it is created first. A row added after the final reloads may not be
  // seen by the validators.
  static void SetUpTestSuite() {
    s = new orvane::testkit::TestSession("helpers_validacao");
    // The tables of the neighbouring modules, when the schema does not have them yet.
    fixture("municipio", "CREATE TABLE municipio (cdmunicipio INTEGER NOT NULL PRIMARY KEY, nmmunicipio VARCHAR(100), "
                         "cduf INTEGER)", 9939);
    fixture("cfop", "CREATE TABLE cfop (cdcfop INTEGER NOT NULL PRIMARY KEY, nmcfop VARCHAR(100), boativar CHAR(1), "
                    "bocte CHAR(1))", 9940);
    fixture("stordproducao", "CREATE TABLE stordproducao (cdstordproducao INTEGER NOT NULL PRIMARY KEY, "
                             "nmstordproducao VARCHAR(100), borequisicao CHAR(1), bosolicitacao CHAR(1), "
                             "bopedidomaterial CHAR(1), boordcompra CHAR(1), boentrada CHAR(1), bosaida CHAR(1), "
                             "bocorridaquimica CHAR(1))", 9941);
    fixture("ordproducao", "CREATE TABLE ordproducao (cdempresa BIGINT NOT NULL, cdordproducao INTEGER NOT NULL, "
                           "cdstordproducao INTEGER, PRIMARY KEY (cdempresa, cdordproducao))", 9930);
    fixture("storcamento", "CREATE TABLE storcamento (cdempresa BIGINT NOT NULL, cdstorcamento INTEGER NOT NULL, "
                           "nmstorcamento VARCHAR(100), bogerarinfo CHAR(1), PRIMARY KEY (cdempresa, cdstorcamento))", 9931);
    fixture("stcliente", "CREATE TABLE stcliente (cdempresa BIGINT NOT NULL, cdstcliente INTEGER NOT NULL, "
                         "nmstcliente VARCHAR(100), bogerarinfo CHAR(1), bogerarentrada CHAR(1), bogerarpedido CHAR(1), "
                         "bogerarsaida CHAR(1), PRIMARY KEY (cdempresa, cdstcliente))", 9942);
    fixture("itlote", "CREATE TABLE itlote (cdempresa BIGINT NOT NULL, cditlote INTEGER NOT NULL, cdproduto INTEGER, "
                      "nulote VARCHAR(20), qtestoque DOUBLE PRECISION, PRIMARY KEY (cdempresa, cditlote))", 9932);
    fixture("produto", "CREATE TABLE produto (cdempresa BIGINT NOT NULL, cdproduto INTEGER NOT NULL, nmproduto VARCHAR(100), "
                       "boativar CHAR(1), cdtpitem CHAR(2), cdcodfornecedor VARCHAR(20), cdalternativo VARCHAR(20), "
                       "PRIMARY KEY (cdempresa, cdproduto))", 9933);
    // fixture() leaves a table alone when the schema already has it, so an existing produto may
    // lack columns that the rows below fill. Adding the missing ones here makes both situations
    // equal before the INSERTs run.
    orvane::testkit::addMissingColumns(s->confire(), "produto",
                                       {"nmproduto VARCHAR(100)", "boativar CHAR(1)", "cdtpitem CHAR(2)",
                                        "cdcodfornecedor VARCHAR(20)", "cdalternativo VARCHAR(20)"});
    fixture("cliente", "CREATE TABLE cliente (cdempresa BIGINT NOT NULL, cdcliente BIGINT NOT NULL, nmcliente VARCHAR(100), "
                       "PRIMARY KEY (cdempresa, cdcliente))", 9934);
    fixture("fornecedor", "CREATE TABLE fornecedor (cdempresa BIGINT NOT NULL, cdfornecedor BIGINT NOT NULL, "
                          "nmfornecedor VARCHAR(100), PRIMARY KEY (cdempresa, cdfornecedor))", 9935);
    // The catalogue held in the session must see the tables just registered, or indiceNome() below
    // would answer from the earlier state when deciding which names still have to be added.
    s->reloadTables();
    // Display names of the target kinds, unless the catalogue names them already.
    for (auto [code, name, shown] : {std::tuple{9936, "requisicao", "Requisição"}, std::tuple{9937, "saida", "Saída"},
                                     std::tuple{9938, "pedido", "Pedido"}})
      if (s->tables.indiceNome(name) < 0)
        db::runScript(s->confire(), "EXECUTE PROCEDURE catalogar_tabela(" + std::to_string(code) + ", '" + name + "', '" +
                                        shown + "')");
    // Rows come in contrasting pairs so that one flag decides each result. For example, production
    // status 1 allows only borequisicao while status 2 allows everything, and CFOP 5949 is
    // inactive, 5102 is plain and 5353 has bocte set. Company 2 owns rows such as order 2, batch
    // L9, customer 16 and product 203 that company 1 must not find. UPDATE OR INSERT forces the
    // known flags onto reference rows that the schema may already hold.
    db::runScript(s->confire(), R"(
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'Segunda Empresa', '98.765.432/0001-10');
      EXECUTE PROCEDURE catalogar_campo('alrateio', 'Percentual de Rateio');
      EXECUTE PROCEDURE catalogar_campo('nucliente', 'Número do Cliente');
      EXECUTE PROCEDURE catalogar_campo('dsobrigatorio', 'Descrição');
      UPDATE OR INSERT INTO municipio (cdmunicipio, nmmunicipio, cduf) VALUES (3550308, 'SÃO PAULO', 35) MATCHING (cdmunicipio);
      UPDATE OR INSERT INTO municipio (cdmunicipio, nmmunicipio, cduf) VALUES (3304557, 'RIO DE JANEIRO', 33)
        MATCHING (cdmunicipio);
      UPDATE OR INSERT INTO cfop (cdcfop, nmcfop, boativar, bocte) VALUES (5949, 'OUTRA', 'N', 'N') MATCHING (cdcfop);
      UPDATE OR INSERT INTO cfop (cdcfop, nmcfop, boativar, bocte) VALUES (5102, 'VENDA', 'S', 'N') MATCHING (cdcfop);
      UPDATE OR INSERT INTO cfop (cdcfop, nmcfop, boativar, bocte) VALUES (5353, 'TRANSPORTE', 'S', 'S') MATCHING (cdcfop);
      UPDATE OR INSERT INTO stordproducao (cdstordproducao, nmstordproducao, borequisicao, bosolicitacao,
        bopedidomaterial, boordcompra, boentrada, bosaida, bocorridaquimica) VALUES (1, 'Aberta', 'S', 'N', 'N', 'N',
        'N', 'N', 'N') MATCHING (cdstordproducao);
      UPDATE OR INSERT INTO stordproducao (cdstordproducao, nmstordproducao, borequisicao, bosolicitacao,
        bopedidomaterial, boordcompra, boentrada, bosaida, bocorridaquimica) VALUES (2, 'Liberada', 'S', 'S', 'S', 'S',
        'S', 'S', 'S') MATCHING (cdstordproducao);
      INSERT INTO ordproducao (cdempresa, cdordproducao, cdstordproducao) VALUES (1, 1, 1);
      INSERT INTO ordproducao (cdempresa, cdordproducao, cdstordproducao) VALUES (1, 3, 2);
      INSERT INTO ordproducao (cdempresa, cdordproducao, cdstordproducao) VALUES (2, 2, 2);
      UPDATE OR INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, bogerarinfo) VALUES (1, 1, 'Em análise', 'N') MATCHING (cdempresa, cdstorcamento);
      UPDATE OR INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, bogerarinfo) VALUES (1, 2, 'Aprovado', 'S') MATCHING (cdempresa, cdstorcamento);
      UPDATE OR INSERT INTO storcamento (cdempresa, cdstorcamento, nmstorcamento, bogerarinfo) VALUES (2, 1, 'Aprovado na segunda', 'S') MATCHING (cdempresa, cdstorcamento);
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarentrada, bogerarpedido, bogerarsaida)
        VALUES (1, 1, 'Bloqueado', 'S', 'S', 'N', 'N');
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarentrada, bogerarpedido, bogerarsaida)
        VALUES (1, 2, 'Inativo', 'N', 'S', 'S', 'S');
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo, bogerarentrada, bogerarpedido, bogerarsaida)
        VALUES (2, 2, 'Ativo na segunda', 'S', 'S', 'S', 'S');
      INSERT INTO itlote (cdempresa, cditlote, cdproduto, nulote) VALUES (1, 10, 300, 'L1');
      INSERT INTO itlote (cdempresa, cditlote, cdproduto, nulote) VALUES (1, 11, 300, 'L0');
      INSERT INTO itlote (cdempresa, cditlote, cdproduto, nulote) VALUES (1, 12, 300, 'L2');
      INSERT INTO itlote (cdempresa, cditlote, cdproduto, nulote) VALUES (2, 13, 300, 'L9');
      INSERT INTO produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem) VALUES (1, 200, 'MAQUINA VELHA', 'N', '08');
      INSERT INTO produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdcodfornecedor)
        VALUES (1, 201, 'PARAFUSO', 'S', '00', 'FORN-1');
      INSERT INTO produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdalternativo)
        VALUES (1, 202, 'TORNO', 'S', '08', 'ALT-9');
      INSERT INTO produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem) VALUES (2, 203, 'DA SEGUNDA', 'S', '08');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (1, 15, 'ALFA');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente) VALUES (2, 16, 'DA SEGUNDA');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 4, 'FORNECEDOR UM');
    )");
    // The lots' stock, which only the stock writers set.
    orvane::testkit::comMarcaDeEstoque(s->confire(), "update itlote set qtestoque = 5 where cditlote = 10; update itlote set "
                                             "qtestoque = 2.5 where cditlote = 12; update itlote set qtestoque = 50 "
                                             "where cditlote = 13");
    // Second reload: the script above added the display names that shown() and the expected
    // messages rely on.
    s->reloadTables();
    // The sources object is static and outlives a single suite, so it must drop whatever it read
    // earlier and pick up the rows inserted above.
    sources.reload();
  }
  // Creates and registers a fixture table unless the schema has it already.
  static void fixture(const std::string& table, const std::string& ddl, int code) {
    if (orvane::persistence::TInterbase::ExisteTabela(table)) return;
    db::runScript(s->confire(), ddl);
    db::runScript(s->confire(), "EXECUTE PROCEDURE catalogar_tabela(" + std::to_string(code) + ", '" + table + "', '" +
                                    table + "')");
  }
  // Display name of a target kind, read from the catalogue at run time. Expected messages are
  // built with it because the schema may already name a kind differently from the names added in
  // the suite setup.
  static std::string shown(const std::string& kind) { return s->tables.nmexibe(kind); }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  // Points the validators at the shared sources and leaves item on a new blank row in insert
  // state. Messages::run calls this again before each case, so it has to work on a dataset that is
  // already defined and open, and no value from the previous case may remain on the current row.
  void SetUp() override {
    p::setFieldValidationSources(&sources);
    // Besides the validated fields, the row carries those the validators fill: for instance
    // nmclienteentrega receives the customer name when the suffix "entrega" is passed. nuchave is
    // 60 wide so that a key of 45 characters fits and reaches the length check instead of being
    // stopped by the field itself.
    item.defineFields({
        FieldDef::of("cdmunicipio", FieldType::Integer), FieldDef::text("nmmunicipio", 100),
        FieldDef::of("cduf", FieldType::Integer), FieldDef::of("cdcfop", FieldType::Integer),
        FieldDef::text("nmcfop", 100), FieldDef::of("cdcliente", FieldType::BigInt), FieldDef::text("nmcliente", 100),
        FieldDef::text("nmclienteentrega", 100), FieldDef::of("cdfornecedor", FieldType::BigInt),
        FieldDef::text("nmfornecedor", 100), FieldDef::text("cddigitado", 20), FieldDef::of("cdproduto", FieldType::Integer),
        FieldDef::text("nmproduto", 100), FieldDef::text("bolote", 1), FieldDef::text("nulote", 20),
        FieldDef::of("cditlote", FieldType::Integer), FieldDef::of("qtitem", FieldType::Double),
        FieldDef::of("alrateio", FieldType::Double), FieldDef::text("nuchave", 60), FieldDef::of("dtemissao", FieldType::Date),
        FieldDef::text("nustdocumento", 2), FieldDef::text("nudocfiscalicms", 2), FieldDef::text("nuserie", 3),
        FieldDef::of("alpis", FieldType::Double), FieldDef::of("alcofins", FieldType::Double),
        FieldDef::of("cdordproducao", FieldType::Integer), FieldDef::of("cdorcamento", FieldType::Integer),
        FieldDef::text("nucliente", 20),
    });
    item.open();
    item.append();
  }
  void TearDown() override {
    // The validators hold a plain pointer to the sources, so it is taken back after each test and
    // a later test cannot use this one by accident.
    p::setFieldValidationSources(nullptr);
    // One test switches the session to company 2. The session is shared by the suite, so without
    // this reset the following tests would look up the other company's rows.
    s->company = 1;
  }

  // The refusal of a validator: its message and the field to focus; empty when it passes.
  static std::pair<std::string, std::string> refusal(const std::function<void()>& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return {e.what(), e.field()};
    }
    return {};
  }
  // Goes through the field's normal setValue, so validate and change handlers attached to item run
  // here too and a refusal by a handler is thrown out of set().
  void set(const std::string& field, const core::Value& v) { item.field(field).setValue(v); }
  std::string text(const std::string& field) { return item.field(field).asString(); }

  static orvane::testkit::TestSession* s;
  static p::DatabaseValidationSources sources;
  // GoogleTest builds a new fixture object for each test, so handlers attached to item in one test
  // do not reach the next.
  db::Dataset item;
};

orvane::testkit::TestSession* ValidacaoTest::s = nullptr;
p::DatabaseValidationSources ValidacaoTest::sources;

// One row of a case table. arrange fills the blank row, validate calls the validator under test,
// and message and focus are compared exactly with what refusal() returns. Two empty strings mean
// that the validator must accept the row. what appears in the failure output and has no effect on
// the check.
struct CaseHelpersTestValidacao {
  const char* what;
  std::function<void(ValidacaoTest&)> arrange;
  std::function<void(db::Dataset&)> validate;
  std::string message;
  std::string focus;
};

class Messages : public ValidacaoTest {
 protected:
  // Runs the cases in order, each on a fresh row. The EXPECT macros let the loop go on after a
  // mismatch, so one run reports all the failing cases, each labelled with its what text. TearDown
  // does not run between cases, so a case that changed session state such as the company would
  // affect those after it.
  void run(const std::vector<CaseHelpersTestValidacao>& cases) {
    for (const CaseHelpersTestValidacao& c : cases) {
      SetUp();
      c.arrange(*this);
      auto [message, focus] = refusal([&] { c.validate(item); });
      EXPECT_EQ(message, c.message) << c.what;
      EXPECT_EQ(focus, c.focus) << c.what;
    }
  }
};

using V = ValidacaoTest;

// Covers lookups by code: a missing row, a row that belongs to company 2, and a row whose flags
// forbid it. The asset cases expect a message with no focus field. FORN-1 is the supplier code of
// product 201; getting the item type message rather than the "inexistente" one proves that the
// lookup by that code found the product. Product 200 has the accepted item type 08, so its
// inactive flag alone causes the refusal.
TEST_F(Messages, CodesOfOtherTables) {
  run({
      {"unknown municipality", [](V& t) { t.set("cdmunicipio", 1234567); }, [](db::Dataset& d) { p::ValidarCodigoMunicipio(d, "cdmunicipio", "cduf", "nmmunicipio"); },
       "Registro inexistente.", "cdmunicipio"},
      {"municipality of ValidarMunicipio", [](V& t) { t.set("cdmunicipio", 1); }, [](db::Dataset& d) { p::ValidarMunicipio(d, "cdmunicipio", "nmmunicipio"); },
       "Registro inexistente.", "cdmunicipio"},
      {"unknown CFOP", [](V& t) { t.set("cdcfop", 9999); }, [](db::Dataset& d) { p::ValidarCFOP(d, "cdcfop", true); },
       "CFOP 9999 inexistente.", "cdcfop"},
      {"inactive CFOP", [](V& t) { t.set("cdcfop", 5949); }, [](db::Dataset& d) { p::ValidarCFOP(d, "cdcfop", false); },
       "CFOP está desativado.", "cdcfop"},
      {"invoice: unknown CFOP", [](V& t) { t.set("cdcfop", 1); }, [](db::Dataset& d) { p::ValidarCFOPNota(d, "cdcfop"); },
       "CFOP 1 inexistente.", "cdcfop"},
      {"invoice: inactive CFOP", [](V& t) { t.set("cdcfop", 5949); }, [](db::Dataset& d) { p::ValidarCFOPNota(d, "cdcfop"); },
       "CFOP está desativado.\rSelecione outro para poder continuar.", "cdcfop"},
      {"invoice: CFOP of CT-e", [](V& t) { t.set("cdcfop", 5353); }, [](db::Dataset& d) { p::ValidarCFOPNota(d, "cdcfop"); },
       "CFOP 5353 está configurado para emissão de CTE.", "cdcfop"},
      {"invoice: good CFOP", [](V& t) { t.set("cdcfop", 5102); }, [](db::Dataset& d) { p::ValidarCFOPNota(d, "cdcfop"); }, "", ""},
      {"unknown customer", [](V& t) { t.set("cdcliente", std::int64_t{99}); }, [](db::Dataset& d) { p::ValidarCliente(d, "cdcliente"); },
       "Código 99 inexistente na tabela Cliente", "cdcliente"},
      {"the other company's customer", [](V& t) { t.set("cdcliente", std::int64_t{16}); },
       [](db::Dataset& d) { p::ValidarCliente(d, "cdcliente", "entrega"); }, "Código 16 inexistente na tabela Cliente", "cdcliente"},
      {"unknown supplier", [](V& t) { t.set("cdfornecedor", std::int64_t{5}); }, [](db::Dataset& d) { p::ValidarFornecedor(d, "cdfornecedor"); },
       "Código 5 inexistente na tabela Fornecedor", "cdfornecedor"},
      {"asset: unknown typed code", [](V& t) { t.set("cddigitado", std::string("999")); },
       [](db::Dataset& d) { p::ValidarProdutoImobilizado(d, "cddigitado"); }, "Código 999 inexistente na tabela Produto", ""},
      {"asset: other company's product", [](V& t) { t.set("cddigitado", std::string("203")); },
       [](db::Dataset& d) { p::ValidarProdutoImobilizado(d, "cddigitado"); }, "Código 203 inexistente na tabela Produto", ""},
      {"asset: inactive", [](V& t) { t.set("cddigitado", std::string("200")); },
       [](db::Dataset& d) { p::ValidarProdutoImobilizado(d, "cddigitado"); }, "Produto 200 - MAQUINA VELHA\restá desativado.", ""},
      {"asset: not a fixed asset (by supplier code)", [](V& t) { t.set("cddigitado", std::string("FORN-1")); },
       [](db::Dataset& d) { p::ValidarProdutoImobilizado(d, "cddigitado"); }, "O tipo do item do produto deve ser ATIVO IMOBILIARIO.", ""},
  });
}

// The target kind selects which flag of the status row is read. Order 1 has status 1, where
// borequisicao is S and bosaida is N, so "requisicao" passes and "saida" is refused. For customers
// bogerarinfo must also be S: status 2 allows receipts, orders and invoices by their own flags but
// is refused because bogerarinfo is N. A missing status row refuses too, with an empty status name
// in the text.
TEST_F(Messages, Statuses) {
  // The expected texts below are built with shown(). If the catalogue lacked the name and gave
  // back the raw kind, a validator that skipped the display name would still match them, so this
  // rules that out first.
  EXPECT_NE(shown("saida"), "saida");  // the catalogue names the target kinds
  // The status validators receive the status as an argument, and the document number on the row
  // serves the message: quotation 7 has no row in these fixtures. The kind "outra" is refused even
  // for status 2, whose flags are all S, and appears in the message as it was typed.
  run({
      {"unknown production order", [](V& t) { t.set("cdordproducao", 999); },
       [](db::Dataset& d) { p::ValidarOrdProducao(d, "cdordproducao", "requisicao"); },
       "Código 999 inexistente na tabela Ordem Produção", "cdordproducao"},
      {"the other company's production order", [](V& t) { t.set("cdordproducao", 2); },
       [](db::Dataset& d) { p::ValidarOrdProducao(d, "cdordproducao", "requisicao"); },
       "Código 2 inexistente na tabela Ordem Produção", "cdordproducao"},
      {"production order allowed", [](V& t) { t.set("cdordproducao", 1); },
       [](db::Dataset& d) { p::ValidarOrdProducao(d, "cdordproducao", "requisicao"); }, "", ""},
      {"production order refused for the kind", [](V& t) { t.set("cdordproducao", 1); },
       [](db::Dataset& d) { p::ValidarOrdProducao(d, "cdordproducao", "saida"); },
       "Ordem de Produção 1 está no status Aberta.\rNão permite ser inserido em " + shown("saida") + ".", "cdordproducao"},
      {"an unknown kind is refused", [](V& t) { t.set("cdordproducao", 3); },
       [](db::Dataset& d) { p::ValidarStatusOrdProducao(d, "cdordproducao", 2, "outra"); },
       "Ordem de Produção 3 está no status Liberada.\rNão permite ser inserido em outra.", "cdordproducao"},
      {"quotation status without documents", [](V& t) { t.set("cdorcamento", 7); },
       [](db::Dataset& d) { p::ValidarStatusOrcamento(d, "cdorcamento", 1, "pedido"); },
       "Orçamento 7 está no status Em análise.\rNão permite ser inserido em " + shown("pedido") + ".", "cdorcamento"},
      {"quotation status that allows documents", [](V& t) { t.set("cdorcamento", 7); },
       [](db::Dataset& d) { p::ValidarStatusOrcamento(d, "cdorcamento", 2, "pedido"); }, "", ""},
      {"customer status refusing invoices", [](V& t) { t.set("cdcliente", std::int64_t{15}); },
       [](db::Dataset& d) { p::ValidarStatusCliente(d, "cdcliente", "Nota Fiscal", "saida", 1); },
       "Cliente está no status Bloqueado\rque não permite ser inserido na Nota Fiscal.", "cdcliente"},
      {"customer status allowing receipts", [](V& t) { t.set("cdcliente", std::int64_t{15}); },
       [](db::Dataset& d) { p::ValidarStatusCliente(d, "cdcliente", "Entrada", "entrada", 1); }, "", ""},
      {"customer status without documents", [](V& t) { t.set("cdcliente", std::int64_t{15}); },
       [](db::Dataset& d) { p::ValidarStatusCliente(d, "cdcliente", "Entrada", "entrada", 2); },
       "Cliente está no status Inativo\rque não permite ser inserido na Entrada.", "cdcliente"},
      {"customer whose status row is missing", [](V& t) { t.set("cdcliente", std::int64_t{15}); },
       [](db::Dataset& d) { p::ValidarStatusCliente(d, "cdcliente", "Entrada", "pedido", 99); },
       "Cliente está no status \rque não permite ser inserido na Entrada.", "cdcliente"},
  });
}

TEST_F(Messages, Batches) {
  // Fills a row that would pass apart from the batch and quantity under test. No produto row 300
  // is inserted by the fixtures, so the "P300 - CHAPA" in the messages comes from cddigitado and
  // nmproduto on this row.
  auto product = [](V& t, const char* batch, double qty) {
    t.set("cdproduto", 300);
    t.set("cddigitado", std::string("P300"));
    t.set("nmproduto", std::string("CHAPA"));
    t.set("bolote", std::string("S"));
    t.set("qtitem", qty);
    t.set("nulote", std::string(batch));
  };
  // Stock by batch: L1 has 5, L2 has 2.5, L0 was never given any, and L9 has 50 but belongs to
  // company 2. The quantity may equal the stock: 5 of L1 passes and 6 is refused. Asking 3 of L2
  // is refused with the stock written as 2,5, with a decimal comma. For ValidarLoteQuantidade a
  // product of 0 means no product, and ValidarSaldoLote accepts a cditlote that matches no batch,
  // such as 77.
  run({
      {"batch before the product", [](V& t) { t.set("nulote", std::string("L1")); },
       [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); }, "Informe o produto antes de informar o número do lote.", ""},
      {"product without batches", [&](V& t) { product(t, "L1", 1); t.set("bolote", std::string("N")); },
       [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); },
       "Não é permitido o preenchimento do nº lote\rquando o produto não está configurado como lote.", "nulote"},
      {"unknown batch", [&](V& t) { product(t, "LX", 1); }, [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); },
       "Nº Lote inexistente para o produto\rP300 - CHAPA.", "nulote"},
      {"the other company's batch", [&](V& t) { product(t, "L9", 1); }, [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); },
       "Nº Lote inexistente para o produto\rP300 - CHAPA.", "nulote"},
      {"batch without stock", [&](V& t) { product(t, "L0", 1); }, [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); },
       "Nº Lote não possui estoque disponível.", "nulote"},
      {"stock equal to the quantity", [&](V& t) { product(t, "L1", 5); }, [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); },
       "", ""},
      {"one unit more than the stock", [&](V& t) { product(t, "L1", 6); }, [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); },
       "A quantidade do Lote (5) é insuficiente.", "nulote"},
      {"fractional stock", [&](V& t) { product(t, "L2", 3); }, [](db::Dataset& d) { p::ValidarNumeroLote(d, "nulote"); },
       "A quantidade do Lote (2,5) é insuficiente.", "nulote"},
      {"quantity check without product", [&](V& t) { t.set("nulote", std::string("L1")); },
       [](db::Dataset& d) { p::ValidarLoteQuantidade(d, "nulote", 0); }, "Informe o produto antes de informar o número do lote.", ""},
      {"quantity check, unknown batch", [&](V& t) { t.set("nulote", std::string("LX")); },
       [](db::Dataset& d) { p::ValidarLoteQuantidade(d, "nulote", 300); }, "Nº Lote inexistente para o produto 300.", "nulote"},
      {"balance of the chosen batch", [&](V& t) { t.set("cditlote", 10); t.set("qtitem", 7.0); },
       [](db::Dataset& d) { p::ValidarSaldoLote(d, "qtitem"); }, "A quantidade do Lote (5) é insuficiente.", "qtitem"},
      {"balance of a batch that does not exist", [&](V& t) { t.set("cditlote", 77); t.set("qtitem", 7.0); },
       [](db::Dataset& d) { p::ValidarSaldoLote(d, "qtitem"); }, "", ""},
  });
}

TEST_F(Messages, ValuesRequiredFieldsAccessKeysAndRates) {
  // Built from the segments that ValidarChaveDocumento compares, 44 digits in total: 2403 at
  // positions 3 to 6 is the year and month, 7 to 20 the issuer's CNPJ, 21 and 22 the model, 23 to
  // 25 the series. Changing a segment here means changing document, cnpj and the expected messages
  // as well.
  const std::string key = "35" "2403" "12345678000195" "55" "001" "000001234" "1" "00001234" "5";
  // Puts a document on the row that agrees with the key in each compared segment. The mismatch
  // cases call this first and then change a single field, so the message can come from that field
  // alone. The series is stored as "1" and must be padded to 001 before it is compared.
  auto document = [key](V& t) {
    t.set("nuchave", key);
    t.set("dtemissao", core::Date::fromCivil(2024, 3, 15));
    t.set("nudocfiscalicms", std::string("55"));
    t.set("nuserie", std::string("1"));
  };
  // Returns an arrange function that holds its own copies of the two rates; the parameters no
  // longer exist by the time the case runs.
  auto rates = [](double pis, double cofins) {
    return [pis, cofins](V& t) {
      t.set("alpis", pis);
      t.set("alcofins", cofins);
    };
  };
  auto pisCofins = [](db::Dataset& d) { p::ValidarAliquotaPisCofins(d); };
  const std::string invalid = "Número da Chave Eletrônica inválido.\r";
  // Same issuer as in the key but with punctuation, so the agreeing cases also prove that the
  // validator compares digits only.
  const std::string cnpj = "12.345.678/0001-95";
  // In the zero case the innermost call, ValidarDiferenteZero, is evaluated first and throws, so
  // the other two never run; they chain because each returns the field it checked. A key of just
  // "35" has nothing at positions 3 to 6, so the month check refuses it first, with an empty value
  // in the message. For the rates, PIS 1.65 and COFINS 7.6 require each other: 0 with 7.6 points
  // to alpis, 1.65 with 0 points to alcofins, and pairs with neither value, such as 1 with 10.8,
  // pass.
  run({
      {"zero percentage", [](V& t) { t.set("alrateio", 0.0); },
       [](db::Dataset& d) { p::ValidarMaximo100(d, p::ValidarNaoNegativo(d, p::ValidarDiferenteZero(d, "alrateio").name()).name()); },
       "Percentual de Rateio não pode ser igual a zero.", "alrateio"},
      {"negative percentage", [](V& t) { t.set("alrateio", -1.0); }, [](db::Dataset& d) { p::ValidarNaoNegativo(d, "alrateio"); },
       "Percentual de Rateio não pode ser negativo.", "alrateio"},
      {"percentage above 100", [](V& t) { t.set("alrateio", 100.5); }, [](db::Dataset& d) { p::ValidarMaximo100(d, "alrateio"); },
       "Percentual de Rateio não pode ser maior do que 100.", "alrateio"},
      {"percentage of 100", [](V& t) { t.set("alrateio", 100.0); }, [](db::Dataset& d) { p::ValidarMaximo100(d, "alrateio"); }, "", ""},
      {"empty key", [](V&) {}, [](db::Dataset& d) { p::ValidarChaveObrigatoria(d, "nuchave"); },
       "número da chave eletrônica é um campo obrigatório.", "nuchave"},
      {"empty key passes the length check", [](V&) {}, [](db::Dataset& d) { p::ValidarTamanhoChave(d, "nuchave"); }, "", ""},
      {"key of 43", [key](V& t) { t.set("nuchave", key.substr(1)); }, [](db::Dataset& d) { p::ValidarTamanhoChave(d, "nuchave"); },
       "Tamanho do Número da Chave Eletrônica está menor que 44 dígitos.", "nuchave"},
      {"key of 45", [key](V& t) { t.set("nuchave", key + "1"); }, [](db::Dataset& d) { p::ValidarTamanhoChave(d, "nuchave"); },
       "Tamanho do Número da Chave Eletrônica está maior que 44 dígitos.", "nuchave"},
      {"44 accented characters count as 44", [](V& t) {
         // In UTF-8 this letter takes two bytes, so the string is 88 bytes long but 44 characters.
         // A check that counted bytes would report it as longer than 44.
         std::string k;
         for (int i = 0; i < 44; ++i) k += "ã";
         t.set("nuchave", k);
       },
       [](db::Dataset& d) { p::ValidarTamanhoChave(d, "nuchave"); }, "", ""},
      {"key agrees (series 1 is 001)", document, [cnpj](db::Dataset& d) { p::ValidarChaveDocumento(d, "nuchave", cnpj); }, "", ""},
      {"issue month", [&](V& t) { document(t); t.set("dtemissao", core::Date::fromCivil(2024, 4, 1)); },
       [cnpj](db::Dataset& d) { p::ValidarChaveDocumento(d, "nuchave", cnpj); },
       invalid + "O ano e mês da data de emissão (2404) da nota não confere com a posição 3 até a 6 (2403).", "nuchave"},
      {"issuer", document, [](db::Dataset& d) { p::ValidarChaveDocumento(d, "nuchave", "98.765.432/0001-10"); },
       invalid + "O CNPJ (98765432000110) do emitente da nota não confere com a posição 7 até a 20 (12345678000195).",
       "nuchave"},
      {"status 08 skips the issuer", [&](V& t) { document(t); t.set("nustdocumento", std::string("08")); },
       [](db::Dataset& d) { p::ValidarChaveDocumento(d, "nuchave", "98.765.432/0001-10"); }, "", ""},
      {"model", [&](V& t) { document(t); t.set("nudocfiscalicms", std::string("65")); },
       [cnpj](db::Dataset& d) { p::ValidarChaveDocumento(d, "nuchave", cnpj); },
       invalid + "O modelo (65) da nota não confere com a posição 21 e 22 (55).", "nuchave"},
      {"series", [&](V& t) { document(t); t.set("nuserie", std::string("2")); },
       [cnpj](db::Dataset& d) { p::ValidarChaveDocumento(d, "nuchave", cnpj); },
       invalid + "A série (002) da nota não confere com a posição 23 até a 25 (001).", "nuchave"},
      {"short key", [&](V& t) { document(t); t.set("nuchave", std::string("35")); },
       [cnpj](db::Dataset& d) { p::ValidarChaveDocumento(d, "nuchave", cnpj); },
       invalid + "O ano e mês da data de emissão (2403) da nota não confere com a posição 3 até a 6 ().", "nuchave"},
      {"rates 0 and 0", rates(0, 0), pisCofins, "", ""},
      {"rates 1,65 and 7,6", rates(1.65, 7.6), pisCofins, "", ""},
      {"rates 2,3 and 10,8", rates(2.3, 10.8), pisCofins, "", ""},
      {"rates 0,65 and 3,0", rates(0.65, 3.0), pisCofins, "", ""},
      {"COFINS 10,8 with PIS 1", rates(1, 10.8), pisCofins, "", ""},
      {"PIS 2,3 with COFINS 3", rates(2.3, 3), pisCofins, "", ""},
      {"PIS 0 with COFINS 7,6", rates(0, 7.6), pisCofins,
       "Alíquota do COFINS está como 7,6 mas a alíquota do PIS não está como 1,65.", "alpis"},
      {"PIS 1,65 with COFINS 0", rates(1.65, 0), pisCofins,
       "Alíquota do PIS está como 1,65 mas a alíquota do COFINS não está como 7,6.", "alcofins"},
      {"PIS 1,65 with COFINS 3,0", rates(1.65, 3.0), pisCofins,
       "Alíquota do PIS está como 1,65 mas a alíquota do COFINS não está como 7,6.", "alcofins"},
      {"PIS 2,3 with COFINS 7,6", rates(2.3, 7.6), pisCofins,
       "Alíquota do COFINS está como 7,6 mas a alíquota do PIS não está como 1,65.", "alpis"},
      {"rates compared at four decimals", rates(1.650000001, 7.60000004), pisCofins, "", ""},
  });
}

// Checks what the validators write to the row, beyond accepting or refusing it. The steps share
// one row and build on each other, so moving a block can change the values that a later block
// starts from.
TEST_F(ValidacaoTest, FillsDependentFields) {
  set("cdmunicipio", 3550308);
  set("nmmunicipio", std::string("ANTIGO"));
  // The name that does not belong to the code is replaced, and the state code is filled from the
  // same municipality row.
  p::ValidarCodigoMunicipio(item, "cdmunicipio", "cduf", "nmmunicipio");
  EXPECT_EQ(text("nmmunicipio"), "SÃO PAULO");
  EXPECT_EQ(item.field("cduf").asInt64(), 35);

  set("cdmunicipio", 1234567);
  EXPECT_THROW(p::ValidarCodigoMunicipio(item, "cdmunicipio", "cduf", "nmmunicipio"), core::ValidationError);
  EXPECT_EQ(text("nmmunicipio"), "SÃO PAULO");  // left as it was

  item.field("cdmunicipio").setNull();
  // An empty code is accepted, and the name that depended on it is cleared so that it cannot stay
  // beside a missing code.
  p::ValidarMunicipio(item, "cdmunicipio", "nmmunicipio");
  EXPECT_TRUE(item.field("nmmunicipio").isNull());

  set("nmcfop", std::string("X"));
  item.field("cdcfop").setNull();
  // With no code there is no position to return, so the result is -1, and the CFOP name is cleared
  // as well.
  EXPECT_EQ(p::ValidarCFOP(item, "cdcfop", true), -1);
  EXPECT_TRUE(item.field("nmcfop").isNull());
  set("cdcfop", 5353);
  // The schema may bring its own CFOP rows, so the expected index is counted instead of fixed. In
  // a zero-based list ordered by code, a row's index equals the number of smaller codes: with just
  // 5102, 5353 and 5949 it would be 1.
  const auto before = std::get<std::int64_t>(s->confire().scalar("select count(*) from cfop where cdcfop<5353"));
  EXPECT_EQ(p::ValidarCFOP(item, "cdcfop", true), before);  // its place in the list ordered by code
  set("nmcfop", std::string("X"));
  set("cdcfop", 5949);
  EXPECT_THROW(p::ValidarCFOP(item, "cdcfop", true), core::ValidationError);
  // Unlike the municipality check, which keeps the old name when it refuses, the CFOP check has
  // already cleared the name by the time it throws.
  EXPECT_TRUE(item.field("nmcfop").isNull());

  set("cdcliente", std::int64_t{15});
  p::ValidarCliente(item, "cdcliente", "entrega");
  // The third argument is a suffix to the name field: "entrega" makes the validator fill
  // nmclienteentrega instead of nmcliente.
  EXPECT_EQ(text("nmclienteentrega"), "ALFA");
  set("cdfornecedor", std::int64_t{4});
  p::ValidarFornecedor(item, "cdfornecedor");
  EXPECT_EQ(text("nmfornecedor"), "FORNECEDOR UM");

  set("cdproduto", 300);
  set("bolote", std::string("S"));
  set("qtitem", 2.0);
  set("nulote", std::string("L1"));
  p::ValidarNumeroLote(item, "nulote");
  // Accepting the batch number also stores the batch's own code, 10 for L1 of product 300.
  // Clearing the number below must clear that code too, or the row would still point to a batch
  // the user removed.
  EXPECT_EQ(item.field("cditlote").asInt64(), 10);
  item.field("nulote").setNull();
  p::ValidarNumeroLote(item, "nulote");
  EXPECT_TRUE(item.field("cditlote").isNull());

  // The asset product typed by its alternative code: its code is written before
  // the asset-account check, which belongs to the products module.
  set("cddigitado", std::string("ALT-9"));
  EXPECT_THROW(p::ValidarProdutoImobilizado(item, "cddigitado"), std::logic_error);
  // The row held product 300 until now, so 202 can only have been written by the call that ended
  // in the exception.
  EXPECT_EQ(item.field("cdproduto").asInt64(), 202);
  item.field("cddigitado").setNull();
  // An empty typed code ends in Abort and not in ValidationError, so callers must be ready for a
  // second kind of exception from this validator.
  EXPECT_THROW(p::ValidarProdutoImobilizado(item, "cddigitado"), core::Abort);
}

TEST_F(ValidacaoTest, AValidatorInAFieldHandlerRefusesTheValue) {
  // The validator reads cdmunicipio from item, not from the handler's argument, so this also
  // proves that the field already shows the new value while its validate handler runs.
  item.onValidate("cdmunicipio", [this](db::Field&) { p::ValidarCodigoMunicipio(item, "cdmunicipio", "cduf", "nmmunicipio"); });
  set("cdmunicipio", 3304557);
  EXPECT_EQ(text("nmmunicipio"), "RIO DE JANEIRO");
  EXPECT_EQ(item.field("cduf").asInt64(), 33);
  EXPECT_THROW(set("cdmunicipio", 1234), core::ValidationError);
  // When the handler throws, the field goes back to the last accepted value, so 1234 does not stay
  // on the row.
  EXPECT_EQ(item.field("cdmunicipio").asInt64(), 3304557);
}

TEST_F(ValidacaoTest, RequiredFields) {
  db::Dataset ds;
  // The last argument marks the field as required. dsobrigatorio has a display name in the
  // catalogue, while nmsemdisplay has none and gets one derived from its field name, "Nome
  // Semdisplay".
  FieldDef a = FieldDef::text("dsobrigatorio", 10, true), b2 = FieldDef::text("nmsemdisplay", 10, true);
  ds.defineFields({FieldDef::text("dslivre", 10), a, b2});
  ds.open();
  ds.append();
  // ValidarObrigatorio looks at the required mark: dslivre is just as empty as the others but
  // passes because it was defined without it.
  EXPECT_EQ(refusal([&] { p::ValidarObrigatorio(ds, "dslivre"); }).first, "");
  EXPECT_EQ(refusal([&] { p::ValidarObrigatorio(ds, "nmsemdisplay"); }),
            (std::pair<std::string, std::string>{"Nome Semdisplay é um campo obrigatório.", ""}));
  // The check over the whole row stops at the first empty required field in definition order. Once
  // dsobrigatorio is filled, the next call reports nmsemdisplay.
  EXPECT_EQ(refusal([&] { p::ValidarCamposObrigatorios(ds); }).first, "Descrição é um campo obrigatório.");
  ds.field("dsobrigatorio").setString("x");
  EXPECT_EQ(refusal([&] { p::ValidarCamposObrigatorios(ds); }).first, "Nome Semdisplay é um campo obrigatório.");
}

// Rows filled by code after the validators are taken off: the change
// handlers (the dependent fields) still run.
TEST_F(ValidacaoTest, RemovedValidatorsLetRowsBeFilledByCode) {
  db::Dataset ds;
  ds.defineFields({FieldDef::of("alrateio", FieldType::Double), FieldDef::text("dslivre", 10)});
  ds.open();
  ds.onValidate("alrateio", [&](db::Field&) { p::ValidarMaximo100(ds, "alrateio"); });
  int changes = 0;
  ds.onChange("alrateio", [&](db::Field&) { ++changes; });
  ds.append();
  EXPECT_THROW(ds.field("alrateio").setDouble(150), core::ValidationError);
  // The validate handler runs before the change handler, so a refused value must not trigger
  // dependent updates.
  EXPECT_EQ(changes, 0);
  p::RemoverValidacaoCampos(ds);
  ds.field("alrateio").setDouble(150);
  ds.post();
  EXPECT_DOUBLE_EQ(ds.field("alrateio").asDouble(), 150);
  // One change for the one accepted assignment: the refused 150 did not count and post() added
  // none.
  EXPECT_EQ(changes, 1);
}

TEST_F(ValidacaoTest, DuplicatesAmongTheStoredRows) {
  // The validators take the dataset with the current row and the dataset to search. Passing rows
  // for both is the hard case, because the row being typed and the stored rows live in the same
  // dataset and must not be confused.
  db::Dataset rows;
  rows.defineFields({FieldDef::text("nucliente", 20), FieldDef::of("cdproduto", FieldType::Integer),
                     FieldDef::text("nulote", 20)});
  rows.open();
  rows.appendValues({std::string("A"), 300, std::string("L1")});
  rows.appendValues({std::string("B"), 301, std::string("L2")});

  // A new row repeating a stored value.
  rows.append();
  rows.field("nucliente").setString("A");
  rows.field("cdproduto").setInteger(300);
  rows.field("nulote").setString("L1");
  EXPECT_EQ(refusal([&] { p::ValidarValorDuplicado(rows, "nucliente", rows); }),
            (std::pair<std::string, std::string>{"Número do Cliente duplicado.", "nucliente"}));
  EXPECT_EQ(refusal([&] { p::ValidarLoteDuplicado(rows, "nulote", rows); }).first, "Lote L1 duplicado no produto 300.");
  // A batch number repeats only together with its product: L1 is stored for product 300, so L1
  // with 302 is accepted.
  rows.field("cdproduto").setInteger(302);
  EXPECT_EQ(refusal([&] { p::ValidarLoteDuplicado(rows, "nulote", rows); }).first, "");
  rows.cancel();

  // The row being edited does not match its own stored value.
  rows.first();
  // Editing the first row, which stores A. Typing A again must pass because the only match is the
  // row itself, while B is held by the second row and is refused. An empty value never counts as a
  // duplicate.
  rows.edit();
  rows.field("nucliente").setString("A");
  EXPECT_EQ(refusal([&] { p::ValidarValorDuplicado(rows, "nucliente", rows); }).first, "");
  EXPECT_EQ(refusal([&] { p::ValidarLoteDuplicado(rows, "nulote", rows); }).first, "");
  rows.field("nucliente").setString("B");
  EXPECT_EQ(refusal([&] { p::ValidarValorDuplicado(rows, "nucliente", rows); }).first, "Número do Cliente duplicado.");
  rows.field("nucliente").setNull();
  EXPECT_EQ(refusal([&] { p::ValidarValorDuplicado(rows, "nucliente", rows); }).first, "");
  rows.cancel();
}

TEST_F(ValidacaoTest, TheSessionCompanyDecidesTheCachedLists) {
  set("cdorcamento", 7);
  EXPECT_FALSE(refusal([&] { p::ValidarStatusOrcamento(item, "cdorcamento", 1, "pedido"); }).first.empty());
  // Only the company changes here, with no reload of the sources, so their lists must follow the
  // session. Quotation status 1 has bogerarinfo N in company 1 and S in company 2, and customer
  // status 2 differs in the same way, so both checks turn from refusal to acceptance.
  s->company = 2;
  EXPECT_EQ(refusal([&] { p::ValidarStatusOrcamento(item, "cdorcamento", 1, "pedido"); }).first, "");
  EXPECT_EQ(refusal([&] { p::ValidarStatusCliente(item, "cdcliente", "Entrada", "entrada", 2); }).first, "");
}

// A new database: the municipality and CFOP checks read its reference data,
// and the production and quotation statuses stand with the rows it gets.
TEST(ValidacaoNovoBanco, TheMunicipalityAndCfopChecksNeedNoStatusTablesOfModulesNotBuilt) {
  // Uses a session and sources of its own and none of the fixture tables above. The sources are
  // never told to reload, so the first lookup has to fetch the data by itself.
  orvane::testkit::TestSession novo("helpers_validacao_novo");
  p::DatabaseValidationSources fontes;
  // ASSERT ends the test here when the row is absent, because the next line reads through the
  // optional.
  ASSERT_TRUE(fontes.municipio(3550308).has_value());
  EXPECT_EQ(fontes.municipio(3550308)->cduf, 35);
  ASSERT_TRUE(fontes.cfop(5102).has_value());
  // The upper-case names differ from the "Aberta" and "Em análise" written by the suite fixtures,
  // which shows that these rows come from the new database itself.
  EXPECT_EQ(fontes.stordproducao(1).nome, "ABERTA");
  EXPECT_EQ(fontes.storcamento(1).nome, "ABERTO");
}

}  // namespace
