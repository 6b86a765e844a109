// The invoice against the database: the checks of an item before the NF-e,
// saving the invoice with its items and receivables in one go, loading it
// back, numbering its receivables, the change, the document statuses, the
// smallest number of a list, the entry/exit flag and the DIFAL invoice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/types/orm/tpsaida.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Currency;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;

// Adds two helpers that read stored rows straight from the tables, so the tests can compare what a
// save wrote with what the object holds in memory. Both look at company 1 only.
class SaidaTest : public NotaFixture {
 protected:
  // Reads the number back from the table because AtualizarNumeroDuplicata is checked by its stored
  // result, not by the object in the list.
  static std::string nuduplicata(std::int32_t cdduplicata) {
    return orvane::persistence::TGetSQL::getStr("select nuduplicata from duplicata where cdempresa = 1 and "
                                                   "cdduplicata = :d",
                                                   {{"d", cdduplicata}});
  }
  // The table name is joined into the statement since a parameter can't stand for a table; the
  // invoice code is bound. It works only for tables that have both cdempresa and cdsaida.
  static std::int64_t contar(const std::string& tabela, std::int32_t cdsaida) {
    return num("select count(*) from " + tabela + " where cdempresa = 1 and cdsaida = :s", {{"s", cdsaida}});
  }
};

// Each refused case changes as little as possible from an item that passes, so the expected
// message tells which check spoke. An empty expected text means that ConsistirNFE accepted the
// item.
TEST_F(SaidaTest, ItemChecksBeforeTheNfeStopAtTheFirstFault) {
  produto(9301, "PARAFUSO");
  // Inserted by hand because this product needs nucnpj filled and cdenq left empty. The last case
  // of the table depends on that pair: the same tax codes pass for product 9301.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, nucnpj) values "
       "(1, 9302, 'BEBIDA', 'S', 1, '12.345.678/0001-95')");
  // Common ending of the four messages about a missing tax situation. The \r breaks belong to the
  // compared text, so a change of line break in the message makes these cases fail.
  const std::string semSituacao = "\rAltere a regra de situação tributária do produto no seu cadastro \r"
                                  "ou configure diretamente no item da nota exibindo os campos necessários do "
                                  "imposto.";
  struct Caso {
    const char* nome;
    std::int32_t cdproduto;
    // Handed to ConsistirNFE as its argument, not set on the item. In the expected messages 1 is
    // the normal regime and 2 is Simples Nacional.
    std::int32_t regime;
    std::string info;
    const char* icms;
    const char* cofins;
    const char* pis;
    const char* ipi;
    const char* vlicms;
    // The whole message, compared character by character; empty when the item must pass.
    std::string esperado;
  };
  // The limit of 500 is inclusive: the first case has exactly 500 characters and passes, while the
  // second adds one accented letter of two bytes, giving 501 characters. Under Simples, an ICMS
  // value of 1 is refused with situation 101 but accepted with 900.
  const std::vector<Caso> casos = {
      {"all filled", 9301, 1, std::string(500, 'a'), "00", "01", "01", "50", "0", ""},
      {"501 characters", 9301, 1, std::string(500, 'a') + "\xC3\xA9", "00", "01", "01", "50", "0",
       "Produto 9301 - PARAFUSO\rexcedeu o limite de 500 caracteres na informação adicional."},
      {"no ICMS situation", 9301, 1, "", "", "01", "01", "50", "0",
       "Produto 9301 - PARAFUSO\rnão está configurado a situação tributária do ICMS para o CFOP 5102" + semSituacao},
      {"normal situation under Simples", 9301, 2, "", "00", "01", "01", "50", "0",
       "Produto 9301 - PARAFUSO\restá com o tipo de regime como \"Simples Nacional\" mas a situação tributária do "
       "ICMS é do regime \"Normal\"."},
      {"Simples situation under normal", 9301, 1, "", "101", "01", "01", "50", "0",
       "Produto 9301 - PARAFUSO\restá com o tipo de regime como \"Normal\" mas a situação tributária do ICMS é do "
       "regime \"Simples Nacional\"."},
      {"Simples with ICMS", 9301, 2, "", "101", "01", "01", "50", "1",
       "O produto 9301 - PARAFUSO\restá configurado o tipo de regime ICMS como simples nacional mas está com "
       "destaque de imposto.\rAltere o tipo de regime de ICMS para tributação normal ou retire o destaque de ICMS "
       "da nota."},
      {"Simples 900 with ICMS", 9301, 2, "", "900", "01", "01", "50", "1", ""},
      {"no COFINS situation", 9301, 1, "", "00", "", "01", "50", "0",
       "O produto 9301 - PARAFUSO\rnão está configurado a situação tributária do Cofins para o CFOP 5102" +
           semSituacao},
      {"no PIS situation", 9301, 1, "", "00", "01", "", "50", "0",
       "O produto 9301 - PARAFUSO\rnão está configurado a situação tributária do PIS para o CFOP 5102" + semSituacao},
      {"no IPI situation", 9301, 1, "", "00", "01", "01", "", "0",
       "O produto 9301 - PARAFUSO\rnão está configurado a situação tributária do IPI para o CFOP 5102" + semSituacao},
      {"producer without framing code", 9302, 1, "", "00", "01", "01", "50", "0",
       "O produto 9302 - BEBIDA\rnão está configurado o código de enquadramento."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TITSaida it;
    it.cdempresa = 1;
    it.cdproduto = c.cdproduto;
    // Holds the same code as cdproduto, so these cases don't show which of the two fields the
    // message prints.
    it.cddigitado = std::to_string(c.cdproduto);
    // Two things rest on this CFOP: the item counts as having one, and its number appears in the
    // messages about a missing situation.
    it.cdcfop = 5102;
    it.dsinfadicional = c.info;
    it.nusticms = c.icms;
    it.nustcofins = c.cofins;
    it.nustpis = c.pis;
    it.nustipi = c.ipi;
    it.vlicms = C(c.vlicms);
    EXPECT_EQ(recusa([&] { it.ConsistirNFE(c.regime); }), c.esperado);
  }
  // Done after the loop because its last case needs cdenq empty. With the code filled, an item
  // with the same tax codes passes, which shows that nothing else held it back.
  exec("update produto set cdenq = '999' where cdempresa = 1 and cdproduto = 9302");
  TITSaida it;
  it.cdempresa = 1;
  it.cdproduto = 9302;
  it.cdcfop = 5102;
  it.nusticms = "00";
  it.nustcofins = it.nustpis = "01";
  it.nustipi = "50";
  EXPECT_EQ(recusa([&] { it.ConsistirNFE(1); }), "");
}

// The real cost leaves out only the taxes marked recoverable (the ST value
// stays); a service item of a rental takes its NBS and service-list codes
// from the rented equipment's type when its product has none.
TEST_F(SaidaTest, AnItemsRealCostAndTheServiceCodesOfARentedEquipment) {
  // Worked through: 100 + 10 freight - 5 discount + 4 IPI + 3 expenses + 2 insurance + 6
  // substitution = 120. ICMS, PIS and COFINS are not added on top.
  TITSaida it;
  it.vltotal = C("100");
  it.vlfrete = C("10");
  it.vldesconto = C("5");
  it.vlipi = C("4");
  it.vloutdespesa = C("3");
  it.vlseguro = C("2");
  it.vlicmssubtrib = C("6");
  it.vlicms = C("12");
  it.vlpis = C("1.65");
  it.vlcofins = C("7.6");
  EXPECT_EQ(it.CalcularVlCustoReal(), C("120"));
  // With the four flags on, the cost drops by 12 ICMS, 1.65 PIS, 7.60 COFINS and 4 IPI: 120 -
  // 25.25 = 94.75. The 6 of substitution remains in it.
  it.borecuperaicms = it.borecuperapis = it.borecuperacofins = it.borecuperaipi = "S";
  EXPECT_EQ(it.CalcularVlCustoReal(), C("94.75"));
  // A base of 130 is larger than the operation, so a plain subtraction would go below zero; the
  // result expected is zero, not a negative reduction.
  it.vlbaseicms = C("130");
  EXPECT_EQ(it.VL_RED_BC(), Currency()) << "a base above the operation value reduces nothing";

  produto(9310, "LOCACAO");
  // The codes are reached through a chain: rental item 92 points to equipment 81, which is of type
  // 71, the one with both codes. Item 93 leads through equipment 82 to type 72, which has neither.
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, cdnbs, cdlistaservico) values "
       "(1, 71, 'ANDAIME', 115011000, 701)");
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 72, 'BETONEIRA')");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 81, 71)");
  exec("insert into equipamento (cdempresa, cdequipamento, cdtpequipamento) values (1, 82, 72)");
  exec("insert into locacao (cdempresa, cdlocacao) values (1, 91)");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cdstitlocacao, qtitem, qtsaldo) "
       "values (1, 92, 91, 81, 1, 1, 1)");
  exec("insert into itlocacao (cdempresa, cditlocacao, cdlocacao, cdequipamento, cdstitlocacao, qtitem, qtsaldo) "
       "values (1, 93, 91, 82, 1, 1, 1)");
  struct Caso {
    const char* nome;
    std::int32_t cditlocacao;
    // Null leaves the product as it is; a value is written to the product together with
    // service-list code 305.
    const char* nbsProduto;
    std::string nbs;
    std::int32_t lista;
  };
  // The order matters: the case that gives the product its own codes must stay last, since the
  // update remains in the table and would answer for any case after it.
  for (const Caso& c : std::vector<Caso>{{"the equipment type's codes", 92, nullptr, "115011000", 701},
                                         {"an equipment type without codes", 93, nullptr, "", 0},
                                         {"no rental item", 0, nullptr, "", 0},
                                         {"the product's own codes first", 92, "114052000", "114052000", 305}}) {
    SCOPED_TRACE(c.nome);
    if (c.nbsProduto)
      exec(std::string("update produto set cdnbs = ") + c.nbsProduto + ", cdlistaservico = 305 where cdproduto = 9310");
    TITSaida s;
    s.cdempresa = 1;
    s.cdproduto = 9310;
    s.cditlocacao = c.cditlocacao;
    // An empty text and a zero are the answers for "no code"; neither method refuses the item.
    EXPECT_EQ(s.CodigoNBS(), c.nbs);
    EXPECT_EQ(s.CodigoListaServico(), c.lista);
  }
}

// An item without CFOP takes the invoice type's: the pair of the company's
// state or of another one, its substitution CFOP for a substitution situation
// when the type has one; an item that has a CFOP keeps it.
TEST_F(SaidaTest, AnItemWithoutCfopTakesTheTypesForTheStateAndSubstitution) {
  // Both situations are written with their substitution flag, whether or not the rows exist, so
  // the cases don't depend on what the table held before.
  exec("update or insert into sticms (nusticms, nmsticms, boicmssubtrib) values ('10', 'COM ST', 'S') matching "
       "(nusticms)");
  exec("update or insert into sticms (nusticms, nmsticms, boicmssubtrib) values ('00', 'TRIBUTADA', 'N') matching "
       "(nusticms)");
  // The list is read again after the two rows are written; a list loaded earlier could still carry
  // other flags.
  orvane::fiscal::listasFiscais().sticms.Ler("", "", false);
  // Built in memory only. The zero in cdcfopfufsubtrib means the type has no substitution CFOP for
  // other states, which makes situation 10 fall back to 6102 there.
  TTpSaida t;
  t.cdcfopduf = 5102;
  t.cdcfopdufsubtrib = 5405;
  t.cdcfopfuf = 6102;
  t.cdcfopfufsubtrib = 0;
  struct Caso {
    const char* nome;
    // State 35 is treated as the company's own and 33 as another one.
    std::int32_t cduf, cdcfop;
    const char* nusticms;
    std::int32_t esperado;
  };
  // In the last case, state 33 with situation 10 would give 6102, but the 5949 already on the item
  // wins.
  for (const Caso& c : std::vector<Caso>{{"same state", 35, 0, "00", 5102},
                                         {"same state, substitution", 35, 0, "10", 5405},
                                         {"other state", 33, 0, "00", 6102},
                                         {"other state, substitution without its CFOP", 33, 0, "10", 6102},
                                         {"a CFOP already set", 33, 5949, "10", 5949}}) {
    SCOPED_TRACE(c.nome);
    TITSaida it;
    it.cdcfop = c.cdcfop;
    it.nusticms = c.nusticms;
    it.ConfigurarCFOPdoTpSaida(c.cduf, t);
    EXPECT_EQ(it.cdcfop, c.esperado);
  }
}

// InsertTudo(true) only returns the statements as text, while InsertTudo(false) runs them. The
// test uses both on the same object, then forces a save to break halfway.
TEST_F(SaidaTest, TheInvoiceAndItsItemsAreSavedTogetherOrNotAtAll) {
  produto(9311, "ARRUELA");
  TSaida n;
  notaDb(n, 9311);
  itemDb(n, 93111, 9311);
  itemDb(n, 93112, 9311);
  const std::string script = n.InsertTudo(true);
  // Searching backwards from position 0 can match only at the start, so this asserts that the
  // script begins with the invoice, ahead of its items.
  EXPECT_EQ(script.rfind("INSERT INTO saida(", 0), 0u);
  std::size_t linhas = 0;
  // Counts line breaks, stepping two characters past each one found. Three breaks for one invoice
  // and two items mean that the last statement ends in a break as well.
  for (std::size_t p = script.find("\r\n"); p != std::string::npos; p = script.find("\r\n", p + 2)) ++linhas;
  EXPECT_EQ(linhas, 3u);
  EXPECT_NE(script.find("\r\nINSERT INTO itsaida("), std::string::npos);
  EXPECT_EQ(contar("saida", 9311), 0);  // a script only

  n.InsertTudo(false);
  EXPECT_EQ(contar("saida", 9311), 1);
  EXPECT_EQ(contar("itsaida", 9311), 2);

  // The second item repeats a saved key: neither the invoice nor its first item stays.
  TSaida m;
  // Item 93121 is new and would be stored; item 93111 already belongs to invoice 9311 and
  // collides. The good item comes first so that there is something to undo.
  notaDb(m, 9312);
  itemDb(m, 93121, 9311);
  itemDb(m, 93111, 9311);
  // The answer No is prepared before the save because a question asked during it has to be
  // answered inside the call.
  s->person.answer(orvane::core::ButtonNo);
  EXPECT_THROW(m.InsertTudo(false), orvane::core::Abort);
  EXPECT_EQ(contar("saida", 9312), 0);
  // Looked up by the item's own key, so the row would be found under whatever invoice it had been
  // left.
  EXPECT_EQ(num("select count(*) from itsaida where cdempresa = 1 and cditsaida = 93121"), 0);

  TSaida lida;
  ASSERT_TRUE(lida.Select(1, 9311));
  EXPECT_EQ(lida.nusaida, 9311);
  EXPECT_EQ(lida.cdcfop, 5102);
}

// The database keeps one NF-e or NFC-e per company, series, model and number,
// whatever writes it; other models and invoices without a number may repeat.
TEST_F(SaidaTest, TheDatabaseRefusesASecondElectronicInvoiceOfOneNumber) {
  struct Caso {
    const char* modelo;
    // Kept as text and joined into the statement, which lets one case write null where a number
    // would go.
    const char* numero;  // SQL
    bool recusada;
  } casos[] = {{"55", "311", true}, {"65", "311", true}, {"01", "311", false}, {"55", "0", false},
               {"55", "null", false}};
  // Raised before every insert of the loop, so two rows never share cdsaida. A refusal can then
  // come only from the number with its series and model, not from the invoice's code.
  int cd = 9500;
  for (const Caso& c : casos) {
    auto inserir = [&] {
      exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, tpentsai) values (1, :c, " +
               std::string(c.numero) + ", 7, :m, 'S')",
           {{"c", ++cd}, {"m", std::string(c.modelo)}});
    };
    // The first insert must succeed in every case. For model 65 it runs while a model 55 invoice
    // of number 311 and series 7 is already stored, so the model is part of what must be unique.
    inserir();
    if (c.recusada) {
      try {
        inserir();
        ADD_FAILURE() << c.modelo << " " << c.numero << ": a second invoice of the number was stored";
      } catch (const orvane::platform::db::DbError& e) {
        // Other database errors would also land here; checking the kind makes sure it was the
        // uniqueness rule that refused the row.
        EXPECT_EQ(e.kind(), orvane::platform::db::DbErrorKind::UniqueViolation) << e.what();
      }
    } else {
      EXPECT_NO_THROW(inserir()) << c.modelo << " " << c.numero;
    }
  }
  // The same number in another series or of the other model is another document.
  EXPECT_NO_THROW(exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, tpentsai) values "
                       "(1, 9600, 311, 8, '55', 'S')"));
  // The two are series 7 and series 8. The refused second insert left no row, and the invoices of
  // models 65 and 01 are not counted.
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and nusaida = 311 and nudocfiscalicms = '55'"), 2);
}

// The code "XX" stands for one that the list doesn't have: the cancel question gets false, the
// colour is 0 and the name is left alone.
TEST_F(SaidaTest, DocumentStatusesAnswerFromTheTable) {
  TstdocumentoList l;
  l.Ler("", "nustdocumento", false);
  EXPECT_TRUE(l.bocancelar("00"));
  EXPECT_FALSE(l.bocancelar("02"));
  EXPECT_FALSE(l.bocancelar("98"));
  EXPECT_FALSE(l.bocancelar("XX"));
  EXPECT_TRUE(l.boestoque("99"));
  EXPECT_FALSE(l.boestoque("02"));
  // Starts with a text that is no status name, so the first call visibly replaces it. The later
  // call with "XX" must leave the previous name standing, so a caller has to set its own default
  // beforehand.
  std::string nome = "sem";
  l.nome("02", nome);
  EXPECT_EQ(nome, "Documento cancelado");
  l.nome("XX", nome);
  EXPECT_EQ(nome, "Documento cancelado");
  EXPECT_EQ(l.nucor("02"), 255);
  EXPECT_EQ(l.nucor("XX"), 0);
}

// Needs no database, hence no fixture. An empty list answers 0 for both questions.
TEST(SaidaList, SmallestNumberAndItsSeries) {
  TSaidaList l;
  EXPECT_EQ(l.MenorNusaida(), 0);
  EXPECT_EQ(l.MenorNusaidaCdserie(), 0);
  // The smallest number is neither first nor unique: 9 appears in series 2 and then in series 3.
  // On a tie the series of the earlier entry is returned, here 2.
  for (auto [nu, serie] : std::vector<std::pair<std::int64_t, std::int32_t>>{{15, 1}, {9, 2}, {9, 3}}) {
    TSaida* s = l.New();
    s->nusaida = nu;
    s->cdserie = serie;
  }
  EXPECT_EQ(l.MenorNusaida(), 9);
  EXPECT_EQ(l.MenorNusaidaCdserie(), 2);
}

// The two CFOPs sit on either side of the border: 5000 already counts as an exit and 4999 still as
// an entry.
TEST_F(SaidaTest, EntryOrExitByTheCfopAndTheDifalInvoice) {
  TSaida n;
  n.cdcfop = 5000;
  n.AtribuirTpEntSai();
  EXPECT_EQ(n.tpentsai, "S");
  TSaida e;
  e.cdcfop = 4999;
  e.AtribuirTpEntSai();
  EXPECT_EQ(e.tpentsai, "E");
  // An exit CFOP on an invoice already flagged as an entry: the method fills the flag only when it
  // is unset, so changing the CFOP afterwards doesn't turn it.
  e.cdcfop = 6108;
  e.AtribuirTpEntSai();
  EXPECT_EQ(e.tpentsai, "E");  // a flag already set stays

  flagCfop(6108, "bodifal", "S");
  // CFOP 6000 is flagged as well, so when it is refused below the reason is its place outside the
  // accepted range, not a flag that is off.
  flagCfop(6000, "bodifal", "S");
  TSaida d;
  // Starts from an invoice that meets every condition. The final consumer, the client and the exit
  // flag are then spoiled one at a time and restored before the next, so each refusal has a single
  // cause.
  d.tpentsai = "S";
  d.cdcliente = 1;
  d.boconsumidorfinal = "S";
  d.cdcfop = 6108;
  EXPECT_TRUE(d.aNotaEDifal());
  d.boconsumidorfinal = "N";
  EXPECT_FALSE(d.aNotaEDifal());
  d.boconsumidorfinal = "S";
  d.cdcliente = 0;
  EXPECT_FALSE(d.aNotaEDifal());
  d.cdcliente = 1;
  d.tpentsai = "E";
  EXPECT_FALSE(d.aNotaEDifal());
  d.tpentsai = "S";
  for (std::int32_t fora : {6000, 7000, 5102}) {
    d.cdcfop = fora;
    EXPECT_FALSE(d.aNotaEDifal()) << fora;
  }
}

TEST_F(SaidaTest, ReceivablesAreSavedLoadedAndNumberedWithTheInvoice) {
  produto(9341, "PORCA");
  TSaida n;
  notaDb(n, 9341);
  n.nusaida = 1234;
  n.cdcliente = 77;
  n.vltotal = C("300");
  itemDb(n, 93411, 9341);
  // Creates one receivable for the full 300.00, due on the issue date and taking its number and
  // client from the invoice, so those fields must be filled before the call.
  n.AlimentarDuplicata();
  ASSERT_EQ(n.duplicata.Count(), 1);
  const orvane::finance::TDuplicata& unica = *n.duplicata.items[0];
  EXPECT_EQ(unica.vlduplicata, C("300"));
  EXPECT_EQ(unica.vlsaldo, C("300"));
  EXPECT_EQ(unica.dtvencimento, n.dtemissao);
  EXPECT_EQ(unica.nuduplicata, "1234");
  EXPECT_EQ(unica.cdcliente, 77);
  EXPECT_EQ(unica.cdtpag, 1);
  // Each further call appends a receivable instead of replacing the first, which brings the list
  // to the three saved below.
  n.AlimentarDuplicata();
  n.AlimentarDuplicata();

  const std::string script = n.InsertTudo(true);
  std::size_t linhas = 0;
  for (std::size_t p = script.find("\r\n"); p != std::string::npos; p = script.find("\r\n", p + 2)) ++linhas;
  EXPECT_EQ(linhas, 5u);  // the invoice, its item, three receivables
  EXPECT_NE(script.find("INSERT INTO itsaida("), std::string::npos);
  // Receivables come after the items in the script, and the invoice's row before both.
  EXPECT_GT(script.find("INSERT INTO duplicata("), script.find("INSERT INTO itsaida("));
  n.InsertTudo(false);
  EXPECT_EQ(contar("duplicata", 9341), 3);

  exec("insert into autpagto (cdempresa, cdautpagto, cdsaida, vlautpagto, vlsaldo, cdstautpagto) values "
       "(1, 93411, 9341, 10, 10, 1)");
  // The EFD 0450 lines come with the invoice: its own, not another invoice's
  // nor another company's of the same code.
  exec("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450, dscomplemento) values "
       "(1, 93411, 9341, 3, 'DOCUMENTO DE ORIGEM 55')");
  // Decoys: one line of another invoice and one of company 2 with the same invoice code. Finding
  // exactly one line after loading proves that both keys are used in the filter.
  exec("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450) values (1, 93412, 9342, 3)");
  exec("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450) values (2, 93413, 9341, 3)");
  TSaida lida;
  ASSERT_TRUE(lida.LerDados(9341));
  EXPECT_EQ(lida.duplicata.Count(), 3);
  EXPECT_EQ(lida.autpagto.Count(), 1);
  ASSERT_EQ(lida.SaidaEFD0450.Count(), 1);
  EXPECT_EQ(lida.SaidaEFD0450.items[0]->dscomplemento, "DOCUMENTO DE ORIGEM 55");
  // A list of invoices reads each one's own receivables.
  TSaidaList lista;
  ASSERT_TRUE(lista.Ler(9341, "cdsaida"));
  // Added in memory with just its code, and it has no receivables stored. A zero count for it
  // shows that rows of the first invoice don't spill over.
  lista.New()->cdsaida = 9342;
  lista.LerDuplicatas();
  EXPECT_EQ(lista.items[0]->duplicata.Count(), 3);
  EXPECT_EQ(lista.items[1]->duplicata.Count(), 0);

  // Style 4 numbers 2 of 3 as "1234/2-3"; a single receivable stays bare.
  struct Caso {
    std::int32_t estilo;
    const char* segunda;
  };
  // The second of three receivables: styles 1 and 2 give its position as a letter or a number, and
  // 3 and 4 add the total in the same form, so 3 yields B-C. Style 0 adds nothing.
  for (const Caso& c : {Caso{1, "1234/B"}, Caso{2, "1234/2"}, Caso{3, "1234/B-C"}, Caso{4, "1234/2-3"}, Caso{0, "1234"}}) {
    // The style is read from the company's settings when the numbers are made, so it is set before
    // the call. AtualizarNumeroDuplicata also rewrites rows already saved.
    l->empresa.tpsequencianuduplicata = c.estilo;
    lida.AtualizarNumeroDuplicata();
    EXPECT_EQ(nuduplicata(lida.duplicata.items[1]->cdduplicata), c.segunda) << c.estilo;
  }
  l->empresa.tpsequencianuduplicata = 4;
  // Shortens only the list in memory; the three rows stay in the table. The bare number that
  // follows shows that the total comes from the list.
  lida.duplicata.items.resize(1);
  lida.AtualizarNumeroDuplicata();
  EXPECT_EQ(nuduplicata(lida.duplicata.items[0]->cdduplicata), "1234");
  l->empresa.tpsequencianuduplicata = 0;
}

// The issue date follows the server's day (the receivables' with it) and is
// not written on the day itself; a batch number is given once, with status 99.
TEST_F(SaidaTest, TheIssueDateMovesToTheServersDayAndTheBatchNumberIsGivenOnce) {
  produto(9351, "ARRUELA");
  TSaida n;
  notaDb(n, 9351);
  n.nustdocumento = "98";
  n.AlimentarDuplicata();
  // The invoice and its receivable have to be stored first, because the date check is then
  // verified in their rows as well as in the object.
  n.InsertTudo(false);
  // Today is taken from the database server, the same clock as current_date in the queries below,
  // not from the machine running the test.
  const orvane::core::Date hoje(orvane::persistence::session().serverTimestamp());
  n.VerificarDataEmissao();
  EXPECT_EQ(n.dtemissao, hoje);
  EXPECT_EQ(n.dtsaida, hoje);
  EXPECT_EQ(num("select count(*) from saida where cdempresa = 1 and cdsaida = 9351 and dtemissao = current_date and "
                "dtsaida = current_date"),
            1);
  EXPECT_EQ(num("select count(*) from duplicata where cdempresa = 1 and cdsaida = 9351 and dtemissao = current_date"), 1);
  // On the server's day nothing is written: a stored change stays as it is.
  exec("update saida set dsobservacao = 'OUTRA ESTACAO' where cdempresa = 1 and cdsaida = 9351");
  n.VerificarDataEmissao();
  EXPECT_EQ(orvane::persistence::TGetSQL::getStr("select dsobservacao from saida where cdempresa = 1 and cdsaida = 9351"),
            "OUTRA ESTACAO");

  n.GerarNumeroLote();
  const std::int32_t lote = n.nulote;
  EXPECT_GT(lote, 0);
  EXPECT_EQ(n.nustdocumento, "99");
  EXPECT_EQ(num("select nulote from saida where cdempresa = 1 and cdsaida = 9351"), lote);
  exec("update saida set nustdocumento = '00' where cdempresa = 1 and cdsaida = 9351");
  // A second object for the same invoice, which has not seen the batch number. It must pick up the
  // stored number and the stored status 00 instead of drawing a new number and going back to 99.
  TSaida outra;
  notaDb(outra, 9351);
  outra.GerarNumeroLote();
  EXPECT_EQ(outra.nulote, lote);
  EXPECT_EQ(outra.nustdocumento, "00");
}

TEST_F(SaidaTest, ChangeChecksAndPaidReceivables) {
  TSaida n;
  notaDb(n, 9351);
  // Keeps the typed total of 100.00; this invoice has no items from which Calcular could build
  // one.
  n.bodigitarvltotal = "S";
  n.vltotal = C("100");
  EXPECT_FALSE(n.DuplicatasPagas());
  orvane::finance::TDuplicata* dinheiro = n.duplicata.New();
  dinheiro->cdtpag = 1;
  dinheiro->vlduplicata = C("120");
  n.Calcular();
  EXPECT_EQ(n.vltroco, C("20"));  // 120.00 in cash against a total of 100.00
  // Only payment type 1 gives change here. Moving the same 120.00 to type 3 and calculating again
  // must clear the 20.00 left from before.
  dinheiro->cdtpag = 3;
  n.Calcular();
  EXPECT_EQ(n.vltroco, Currency());

  EXPECT_FALSE(n.DuplicatasPagas());
  // Of the states tried, only 2 counts as paid: 4 and the initial one do not. An empty list isn't
  // paid either, as the first check shows.
  dinheiro->cdstduplicata = 4;
  EXPECT_FALSE(n.DuplicatasPagas());
  dinheiro->cdstduplicata = 2;
  EXPECT_TRUE(n.DuplicatasPagas());

  EXPECT_EQ(recusa([&] { n.checkPreenchimentoDuplicata(); }),
            "O tipo de nota fiscal não está definido contas a receber mas tem contas a receber preenchido na nota "
            "fiscal");
  n.tpsaida.boduplicata = "S";
  EXPECT_EQ(recusa([&] { n.checkPreenchimentoDuplicata(); }), "");
  EXPECT_EQ(recusa([&] { n.checkPreenchimentoAutpagto(); }), "");
  // A blank entry is enough to be refused, since the check looks at whether the list has entries
  // and not at their values.
  n.autpagto.New();
  EXPECT_EQ(recusa([&] { n.checkPreenchimentoAutpagto(); }),
            "O tipo de nota fiscal não está definido contas a pagar mas tem contas a pagar preenchido na nota fiscal");
}

// The retention's responsible party follows whether the service tax is
// retained, and a return needs a referenced document.
TEST(SaidaChecks, TheRetentionResponsibleAndTheReturnsReference) {
  struct Caso {
    const char* retencao;
    std::int32_t responsavel;
    const char* esperado;
  };
  // Going by the messages, 2 is the service provider and 0 is empty, the two accepted without
  // retention. With retention 1 and 3 pass, and leaving it empty is refused.
  const Caso casos[] = {
      {"N", 0, ""},
      {"N", 2, ""},
      {"N", 1, "Quando não há retenção o responsável da retenção deve ser Prestador ou vazio."},
      {"S", 1, ""},
      {"S", 3, ""},
      {"S", 2, "Quando há retenção o responsável da retenção deve ser o tomador ou intermediário."},
      {"S", 0, "Quando há retenção o responsável da retenção deve ser o tomador ou intermediário."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.retencao) + " " + std::to_string(c.responsavel));
    TSaida n;
    n.boretencaoiss = c.retencao;
    n.cdresponsavelretencao = c.responsavel;
    EXPECT_EQ(recusa([&] { n.ConsistirReponsavelRetencao(); }), c.esperado);
  }
  // An invoice with nothing filled in, not even marked as a return, is already refused. The method
  // doesn't ask whether it is one, so the caller must call it only for returns.
  TSaida devolucao;
  EXPECT_EQ(recusa([&] { devolucao.VerificarPreenchimentoRefenciada(); }),
            "Para nota fiscal de devolução é necessário pelo menos alguma nota fiscal referenciada.\rFavor preencher "
            "na aba \"Referenciada\".");
  devolucao.SaidaReferenciada.New();
  EXPECT_EQ(recusa([&] { devolucao.VerificarPreenchimentoRefenciada(); }), "");
}

}  // namespace
