// The generic spreadsheet import over customers and products, the product
// sheets of the import menu and the phone helper: what a row becomes (dates
// whatever their format, codes from a CPF, the state registration, phones,
// units made once), where the sheet ends, definitions refused by the table
// catalogue before any row, and a failing row that leaves nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/spreadsheets/controller/importacao.h"
#include "import/spreadsheets/controller/importar_excel.h"
#include "import/spreadsheets/importacao/excel.h"
#include "import/spreadsheets/importacao/excel_update_produto.h"
#include "import/spreadsheets/orm/importacao.h"
#include "tests/import/spreadsheets/planilha_fixture.h"
#include "tests/stock/moves/estoque_fixture.h"

namespace orvane::importtest {
namespace {

namespace fs = std::filesystem;
using core::Date;
using import::TImportacao;
using import::TImportarExcel;

// The grouping decides, not the length: "11-3456-7890" and "11-345-67890" both have 12 characters,
// but only the first is rewritten, since its dashes leave two digits, then four or five, then
// four. Blanks and tabs at the ends are dropped before the comparison. A number already in
// brackets, one without dashes, and one grouped otherwise come back as they were.
TEST(TratarFone, PutsTheAreaCodeInBracketsOnlyForTheDashedForms) {
  const std::pair<const char*, const char*> casos[] = {{"11-3456-7890", "(11)3456-7890"},
                                                       {"11-93456-7890", "(11)93456-7890"},
                                                       {" 11-93456-7890\t", "(11)93456-7890"},
                                                       {"(11)3456-7890", "(11)3456-7890"},
                                                       {"1134567890", "1134567890"},
                                                       {"11-345-67890", "11-345-67890"}};
  for (const auto& [de, para] : casos) EXPECT_EQ(import::TControllerImportacao::TratarFone(de), para) << de;
}

// Builds definitions in memory, writes a workbook for them and runs the import on the fixture's
// database. A test compares counts taken before and after, or reads back rows by codes it chose
// itself, so rows already in the database do not disturb it.
class Importacao : public stock::teste::EstoqueFixture {
 protected:
  void SetUp() override {
    EstoqueFixture::SetUp();
    // The running test's name is part of the file name, so two tests running at once in separate
    // processes do not overwrite each other's workbook.
    arquivo = fs::temp_directory_path() /
              (std::string("orvane_importacao_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               ".xlsx");
  }
  void TearDown() override {
    // remove() returns false for a file that is not there instead of throwing, so a test that
    // writes no workbook, such as the one for BuscarCampos, ends here without an error.
    fs::remove(arquivo);
    EstoqueFixture::TearDown();
  }
  // A definition of the table with items (column, cell, fixed value, auxiliary table, its column).
  static TImportacao definicao(const std::string& tabela, std::vector<import::TItImportacao> itens) {
    // The definition is never saved by this helper: Importar and BuscarCampos take the object as
    // it stands, so a test can describe a table or column that the database would not have.
    TImportacao d;
    d.cdimportacao = 1;
    d.nmtabela = tabela;
    d.itimportacao.lista = std::move(itens);
    return d;
  }
  // One item for each source a value can have: cduf is the fixed "35" with no cell, most columns
  // read a cell, and cdmunicipio reads a name in G and looks it up in municipio by nmmunicipio.
  // dscomplemento sits in AC so that a two-letter column address is read too. vllimite has neither
  // cell nor value and is expected as 0 in the stored row.
  static TImportacao clientes() {
    return definicao("CLIENTE", {{0, 1, "cduf", "", "35", "", ""},
                                 {0, 1, "rzsocial", "A", "", "", ""},
                                 {0, 1, "nucpf", "B", "", "", ""},
                                 {0, 1, "nuinscest", "C", "", "", ""},
                                 {0, 1, "dtcadastro", "D", "", "", ""},
                                 {0, 1, "nufone1", "E", "", "", ""},
                                 {0, 1, "nucnpj", "F", "", "", ""},
                                 {0, 1, "dscomplemento", "AC", "", "", ""},
                                 {0, 1, "cdmunicipio", "G", "", "municipio", "nmmunicipio"},
                                 {0, 1, "vllimite", "", "", "", ""}});
  }
  // The workbook is written anew and closed before the import opens it, so a test may call this
  // several times on the same path. A refusal passes through to the caller, where recusa picks up
  // its text.
  void importar(const TImportacao& d, const std::vector<Celula>& celulas) {
    gravarPlanilha(arquivo, celulas);
    TImportarExcel::Importar(d, arquivo);
  }
  fs::path arquivo;
};

// The first row takes its customer code from the CPF without punctuation, 123.456.789-09 becoming
// 12345678909 with person type F. The second has no CPF, so its code is the CNPJ, 12345678000195,
// with type J. Accents are dropped but case is kept ("além do Z" gives "alem do Z"), and the
// apostrophe in the name must arrive intact.
TEST_F(Importacao, ACustomerRowIsCompletedAndStoredWithItsValuesBound) {
  // UPDATE OR INSERT leaves the state and the city with these names whether or not the database
  // already holds them. The city must be found from "São Paulo" in the sheet although it is stored
  // as "SAO PAULO".
  exec("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf) VALUES (35, 'SAO PAULO', 'SP') MATCHING (cduf)");
  exec("UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3550308, 35, 'SAO PAULO') "
       "MATCHING (cdmunicipio)");
  // The three rows give one date in three ways: a date cell, the day number 45356, which is 5
  // March 2024, and the text 05/03/2024. All of them must be stored as the same day.
  importar(clientes(),
           {{"A1", std::string("JOSÉ D'ÁVILA")}, {"B1", std::string("123.456.789-09")}, {"C1", std::string("isento")},
            {"D1", Date::fromCivil(2024, 3, 5)}, {"E1", std::string("11-93456-7890")},
            {"AC1", std::string("além do Z")}, {"G1", std::string("São Paulo")},
            // A blank mid-row (B), a date as a day number under another format, a CNPJ only.
            {"A2", std::string("LOJA SA")}, {"C2", std::string("110.042.490.114")}, {"D2", 45356.0, "yyyy-mm-dd"},
            {"F2", std::string("12.345.678/0001-95")},
            // A date typed as text.
            {"A3", std::string("TERCEIRO")}, {"B3", std::string("98765432100")}, {"D3", std::string("05/03/2024")}});
  // Columns follow the order of the select. cdindiedest is 3 for "isento" and also for the third
  // row, which has no registration, and 1 for the row with a number. nmcliente is in no item and
  // is expected to equal rzsocial. Columns for which a row has no cell show as 0 in this text.
  EXPECT_EQ(linhas("select cdcliente, tppessoa, rzsocial, nmcliente, cdindiedest, dtcadastro, nufone1, "
                   "dscomplemento, cdmunicipio, cdmunicipiocbrnc, cdstcliente, vllimite from cliente where "
                   "cdempresa=1 and rzsocial in ('JOSE D''AVILA', 'LOJA SA', 'TERCEIRO') order by rzsocial",
                   {}, "\n"),
            "12345678909:F:JOSE D'AVILA:JOSE D'AVILA:3:05/03:(11)93456-7890:alem do Z:3550308:3550308:1:0\n"
            "12345678000195:J:LOJA SA:LOJA SA:1:05/03:0:0:0:0:1:0\n"
            "98765432100:F:TERCEIRO:TERCEIRO:3:05/03:0:0:0:0:1:0");
  // The text above shows dates as day and month only, so a date stored in a wrong year would pass
  // it. This count catches that, and needs the company to have no other customer registered in
  // 2024.
  EXPECT_EQ(num("select count(*) from cliente where cdempresa=1 and extract(year from dtcadastro)=2024"), 3);
}

TEST_F(Importacao, TheSheetEndsAtTheFirstEmptyA) {
  std::vector<Celula> c;
  for (int i = 1; i <= 10; ++i) c.push_back({"A" + std::to_string(i), std::string("CLIENTE ") + std::to_string(i)});
  // The last digit runs from 1 to 9 and then 0, which gives ten different codes of 11 digits. No
  // row can be refused as a repeat, so the count depends only on where reading stops.
  for (int i = 1; i <= 10; ++i) c.push_back({"B" + std::to_string(i), std::string("1234567890") + std::to_string(i % 10)});
  // Row 11 is left empty and row 12 is complete with a code of its own. Reading past the gap would
  // store it and make the difference 11 instead of 10.
  c.push_back({"A12", std::string("DEPOIS DO FIM")});
  c.push_back({"B12", std::string("99999999999")});
  const std::int64_t antes = num("select count(*) from cliente");
  importar(clientes(), c);
  EXPECT_EQ(num("select count(*) from cliente") - antes, 10);
  // A1 empty: nothing.
  importar(clientes(), {{"A2", std::string("NADA")}, {"B2", std::string("11111111111")}});
  // The sheet ends at row 1 here, so the complete row 2 is not reached and the difference stays at
  // the ten of the first import.
  EXPECT_EQ(num("select count(*) from cliente") - antes, 10);
}

// The rows of a sheet stand or fall together: when a later row is refused, the earlier ones, good
// in themselves, must not remain in the table.
TEST_F(Importacao, AFailingRowNamesItsNumberAndLeavesNothingWritten) {
  const std::int64_t antes = num("select count(*) from cliente");
  const std::string repetido = recusa([&] {
    // Rows 1 and 3 share a code that differs from row 2's. The clash exists only between rows of
    // this sheet, so it can be noticed no sooner than row 3, with two good rows already dealt
    // with.
    importar(clientes(), {{"A1", std::string("UM")}, {"B1", std::string("11111111111")}, {"A2", std::string("DOIS")},
                          {"B2", std::string("22222222222")}, {"A3", std::string("REPETIDO")},
                          {"B3", std::string("11111111111")}});
  });
  // The repeated value in the system's words, never the engine's.
  EXPECT_EQ(repetido.rfind("Linha 3: Já existe um registro de ", 0), 0u) << repetido;
  EXPECT_EQ(repetido.find("duplicate"), std::string::npos) << repetido;
  EXPECT_EQ(num("select count(*) from cliente") - antes, 0) << "nothing written";
  const std::string erro = recusa([&] {
    // Row 2 has two things wrong, no CPF or CNPJ and a date that reads "ontem". The check below
    // therefore looks at the prefix with the row number and leaves open which of the two is
    // reported.
    importar(clientes(), {{"A1", std::string("UM")}, {"B1", std::string("11111111111")}, {"A2", std::string("SEM")},
                          {"D2", std::string("ontem")}});
  });
  EXPECT_EQ(erro.rfind("Linha 2: ", 0), 0u) << erro;
  EXPECT_EQ(num("select count(*) from cliente") - antes, 0);
  // A file cut short, or one that is no spreadsheet, is refused before any row.
  gravarPlanilha(arquivo, {{"A1", std::string("UM")}, {"B1", std::string("11111111111")}});
  const auto tamanho = fs::file_size(arquivo);
  // An .xlsx is a ZIP archive whose directory stands at its end, so half the file still begins
  // like a workbook but can no longer be opened as one.
  fs::resize_file(arquivo, tamanho / 2);
  // Importar is called directly because the importar helper would first write a whole workbook
  // over the damaged file.
  EXPECT_EQ(recusa([&] { TImportarExcel::Importar(clientes(), arquivo); }), "Arquivo não é uma planilha .xlsx.");
  {
    // The block closes the stream, so the text is on disk before the import opens the file. The
    // name still ends in .xlsx, which means the refusal has to come from the content.
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out << "rzsocial;nucpf\nUM;11111111111\n";
  }
  EXPECT_EQ(recusa([&] { TImportarExcel::Importar(clientes(), arquivo); }), "Arquivo não é uma planilha .xlsx.");
  EXPECT_EQ(num("select count(*) from cliente") - antes, 0);
}

// Four refusals in the order a definition can fail: a table unknown to the catalogue, a table
// known but not released for import, a column the table lacks, and a column the auxiliary table
// lacks.
TEST_F(Importacao, DefinitionsAreCheckedAgainstTheCatalogueBeforeAnyRow) {
  const std::vector<Celula> sheet = {{"A1", std::string("X")}, {"B1", std::string("11111111111")}};
  struct Caso {
    TImportacao d;
    std::string erro;
  };
  // The first name is looked up as a whole, with what follows the semicolon, and so is no table of
  // the catalogue. In the third case the good column rzsocial comes first, which shows that
  // checking goes on past the first item. In the fourth, cdstcliente itself exists and the fault
  // lies in the lookup column alone.
  const Caso casos[] = {
      {definicao("CLIENTE; DELETE FROM CLIENTE", {{0, 1, "rzsocial", "A", "", "", ""}}),
       "A tabela CLIENTE; DELETE FROM CLIENTE não está no catálogo de tabelas."},
      {definicao("USUARIO", {{0, 1, "nmusuario", "A", "", "", ""}}),
       "A tabela USUARIO não está liberada para importação."},
      {definicao("CLIENTE", {{0, 1, "rzsocial", "A", "", "", ""}, {0, 1, "nmcolunaquenaoha", "B", "", "", ""}}),
       "A tabela CLIENTE não tem a coluna nmcolunaquenaoha."},
      {definicao("CLIENTE", {{0, 1, "cdstcliente", "A", "", "stcliente", "nmcoisa"}}),
       "A tabela auxiliar stcliente não tem a coluna nmcoisa."}};
  const std::int64_t antes = num("select count(*) from cliente");
  for (const Caso& c : casos) {
    EXPECT_EQ(recusa([&] { importar(c.d, sheet); }), c.erro);
    // The overload without a path gets its file through person, so an answer is put ready. The
    // message must still be the one about the definition, the same as when the path is passed in.
    person.answerPath(arquivo);
    EXPECT_EQ(recusa([&] { TImportarExcel::Importar(c.d); }), c.erro) << "before the file is asked for";
  }
  EXPECT_EQ(num("select count(*) from cliente"), antes);
}

TEST_F(Importacao, AnUnknownUnitIsCreatedOnceAndAnAdministratorMayOpenATable) {
  // PRODUTO has to be released in the catalogue first; otherwise the definition would be refused
  // before any row, as USUARIO is in the test above.
  exec("update tabela set boimportavel='S' where nmtabela='PRODUTO'");
  const TImportacao d = definicao("PRODUTO", {{0, 1, "cdproduto", "A", "", "", ""},
                                             {0, 1, "nmproduto", "B", "", "", ""},
                                             {0, 1, "cdunidade", "C", "", "unidade", "nmunidade"},
                                             {0, 1, "cdtpproduto", "", "1", "", ""},
                                             {0, 1, "cdgrupo", "", "1", "", ""}});
  const std::int64_t unidades = num("select count(*) from unidade where cdempresa=1");
  // Units are matched without regard to case: "barrica" is created as BARRICA, "BARRICA" in the
  // next row finds it, and "kg" finds the KG already there. Three rows therefore add one unit, not
  // two or three.
  importar(d, {{"A1", std::int32_t{501}}, {"B1", std::string("CAIXA A")}, {"C1", std::string("barrica")},
               {"A2", std::int32_t{502}}, {"B2", std::string("CAIXA B")}, {"C2", std::string("BARRICA")},
               {"A3", std::int32_t{503}}, {"B3", std::string("QUILO")}, {"C3", std::string("kg")}});
  EXPECT_EQ(num("select count(*) from unidade where cdempresa=1") - unidades, 1);
  // The range above 500 must hold no other product of company 1, since the text lists whatever is
  // found there.
  EXPECT_EQ(linhas("select p.cdproduto, u.nmunidade from produto p join unidade u on u.cdempresa=p.cdempresa and "
                   "u.cdunidade=p.cdunidade where p.cdempresa=1 and p.cdproduto>500 order by 1"),
            "501:BARRICA 502:BARRICA 503:KG");
}

// A number too large for its column, or no whole number, is refused naming the
// row and the column, never wrapped into another code; nothing is written.
TEST_F(Importacao, ANumberOutsideItsColumnsRangeIsRefused) {
  exec("update tabela set boimportavel='S' where nmtabela='PRODUTO'");
  const TImportacao d = definicao("PRODUTO", {{0, 1, "cdproduto", "A", "", "", ""},
                                             {0, 1, "nmproduto", "B", "", "", ""},
                                             {0, 1, "cdtpproduto", "", "1", "", ""},
                                             {0, 1, "cdgrupo", "", "1", "", ""}});
  const std::int64_t antes = num("select count(*) from produto");
  // Cut to 32 bits, 4294967297 (2^32 + 1) would become product 1 and -3000000000 would become
  // 1294967296, both plausible codes. 1e30 is beyond 64 bits as well and comes as text, and 7.5
  // would lose its fraction.
  const std::pair<Celula, const char*> casos[] = {
      {{"A2", 4294967297.0}, "Linha 2: Valor 4294967297 inválido para a coluna cdproduto."},
      {{"A2", std::string("1e30")}, "Linha 2: Valor 1e30 inválido para a coluna cdproduto."},
      {{"A2", std::string("-3000000000")}, "Linha 2: Valor -3000000000 inválido para a coluna cdproduto."},
      {{"A2", 7.5}, "Linha 2: Valor 7.5 inválido para a coluna cdproduto."},
  };
  for (const auto& [celula, erro] : casos) {
    // The bad cell is put in row 2 behind a good row 1. The unchanged count afterwards thus shows
    // that product 801 was taken back, not merely that the bad row was left out.
    EXPECT_EQ(recusa([&] {
                importar(d, {{"A1", std::int32_t{801}}, {"B1", std::string("PRIMEIRO")}, celula,
                             {"B2", std::string("SEGUNDO")}});
              }),
              erro);
    EXPECT_EQ(num("select count(*) from produto"), antes) << erro;
  }
}

TEST_F(Importacao, BuscarCamposMakesOneItemPerColumnInTheTablesOrder) {
  // TPIMPORTACAO has just two columns, so the whole result can be checked by position.
  TImportacao d = definicao("TPIMPORTACAO", {});
  ASSERT_TRUE(d.BuscarCampos());
  ASSERT_EQ(d.itimportacao.lista.size(), 2u);
  EXPECT_EQ(d.itimportacao.lista[0].nmcampo, "cdtpimportacao");
  EXPECT_EQ(d.itimportacao.lista[1].nmcampo, "nmtpimportacao");
  // The new items must be told apart by their code before any of them is saved.
  EXPECT_NE(d.itimportacao.lista[0].cditimportacao, d.itimportacao.lista[1].cditimportacao);
  // An unknown table is answered with false here, where Importar refuses it with a message.
  EXPECT_FALSE(definicao("NAOHA", {}).BuscarCampos());
}

TEST_F(Importacao, TheProductSheetCreatesProductsAndTheUpdateSheetKeepsEmptyCells) {
  const std::int64_t unidades = num("select count(*) from unidade where cdempresa=1");
  // Row 1 holds headings and is not imported. The code is in A, as a number or as text ("602"),
  // the name in B, the unit in C, nuclfiscal in D and nusticms in F; what stands in E is not used.
  gravarPlanilha(arquivo, {{"A1", std::string("Código")}, {"A2", std::int32_t{601}}, {"B2", std::string("PARAFUSO")},
                           {"C2", std::string("kg")}, {"D2", std::string("73181500")}, {"E2", std::string("ignorado")},
                           {"F2", std::string("00")}, {"A3", std::string("602")}, {"B3", std::string("PORCA")},
                           {"C3", std::string("bisnaga")}, {"A4", std::string("603")}, {"B4", std::string("ARRUELA")},
                           {"C4", std::string("BISNAGA")}});
  person.answerPath(arquivo);
  import::TImportacaoExcel::Produto();
  EXPECT_EQ(person.messages().back().text, "Importação concluída!");
  // The "00" in F2 must stay two characters; a column read as a number would lose one. The rows
  // without D and F show 0.
  EXPECT_EQ(linhas("select p.cdproduto, p.nmproduto, u.nmunidade, p.nuclfiscal, p.nusticms from produto p join "
                   "unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where p.cdempresa=1 and "
                   "p.cdproduto>600 order by 1"),
            "601:PARAFUSO:KG:73181500:00 602:PORCA:BISNAGA:0:0 603:ARRUELA:BISNAGA:0:0");
  EXPECT_EQ(num("select count(*) from unidade where cdempresa=1") - unidades, 1) << "BISNAGA made once, KG found";

  // Product 700 exists in company 2 alone, while the import runs for company 1. Its row in the
  // update sheet must neither change the other company's product nor stop the run.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, vlvenda) values (2, 700, 'DA OUTRA', 1)");
  // These are the values to be kept or replaced: C2 turns the price 10 into 12.5, while the empty
  // B2, D2 and G2 leave the name, the cost 6 and the weight 2.
  exec("update produto set vlvenda=10, vlcusto=6, psbruto=2 where cdempresa=1 and cdproduto=601");
  // In this sheet C is the price, D the cost, E the multiple, F the supplier and G the gross
  // weight. The 0 in F2 is accepted although an unknown supplier is refused in the next test.
  gravarPlanilha(arquivo, {{"A2", std::int32_t{601}}, {"C2", 12.5}, {"E2", 6.0}, {"F2", std::int32_t{0}},
                           {"A3", std::int32_t{700}}, {"B3", std::string("NAO")}, {"C3", 99.0}});
  person.answerPath(arquivo);
  import::TImportacaoExcelUpdateProduto::Importar();
  EXPECT_EQ(person.messages().back().text, "Importação concluída!");
  EXPECT_EQ(linhas("select nmproduto, vlvenda, vlcusto, qtmultiplo, psbruto from produto where cdempresa=1 and "
                   "cdproduto=601"),
            "PARAFUSO:12.5:6:6:2")
      << "empty cells keep their values";
  EXPECT_EQ(linhas("select nmproduto, vlvenda from produto where cdempresa=2"), "DA OUTRA:1")
      << "another company's product is skipped";
}

// A damaged product sheet (a letter where a number goes, a code registered,
// repeated or out of range, a price or weight below zero, a text longer than
// its column, an unknown supplier, a file that is no workbook, an empty file) is
// refused naming the cell and writes nothing, not even the units of earlier rows.
TEST_F(Importacao, ADamagedProductSheetNamesTheCellAndWritesNothing) {
  // The price 4 serves as a marker: the update cases first set product 611 to 5 in a good row 2
  // and then fail in row 3, so a 4 at the end shows that the good row was undone.
  exec("update or insert into produto (cdempresa, cdproduto, nmproduto, vlvenda) values (1, 611, 'PINO', 4) matching "
       "(cdempresa, cdproduto)");
  const std::int64_t produtos = num("select count(*) from produto");
  const std::int64_t unidades = num("select count(*) from unidade");
  // A case with cells is written as a workbook, one without them as raw bytes. An empty recusa
  // means that some refusal is required but its wording is left open.
  struct Caso {
    const char* nome;
    bool atualizar;
    std::vector<Celula> celulas;  // none: the file's bytes are `bytes`
    std::string bytes;
    std::string recusa;
  };
  // "caixote" is a new unit in row 2 of several creation cases, so a unit kept after the failure
  // would raise the count. Lengths are tried just past the limit, 121 characters against 120 for a
  // name and 101 against 100 for a unit. 5000000000 is above the 32-bit maximum of 2147483647.
  const Caso casos[] = {
      {"letra no codigo", false,
       {{"A2", std::int32_t{612}}, {"B2", std::string("A")}, {"C2", std::string("caixote")},
        {"A3", std::string("61x")}, {"B3", std::string("B")}},
       "", "Célula A3 não contém um número: 61x."},
      {"codigo cadastrado", false,
       {{"A2", std::int32_t{612}}, {"C2", std::string("caixote")}, {"A3", std::int32_t{611}}}, "",
       "Célula A3: o produto 611 já está cadastrado."},
      {"codigo repetido", false, {{"A2", std::int32_t{612}}, {"A3", std::int32_t{612}}}, "",
       "Célula A3: o produto 612 se repete na planilha."},
      {"codigo grande", false, {{"A2", 5000000000.0}}, "", "Célula A2 não contém um código de produto válido: 5000000000."},
      {"letra no preco", true,
       {{"A2", std::int32_t{611}}, {"C2", 5.0}, {"A3", std::int32_t{611}}, {"C3", std::string("1,5o")}}, "",
       "Célula C3 não contém um número: 1,5o."},
      {"preco fora do intervalo", true,
       {{"A2", std::int32_t{611}}, {"C2", 5.0}, {"A3", std::int32_t{611}}, {"C3", 1e20}}, "",
       "Célula C3 contém um valor fora do intervalo: 100000000000000000000."},
      {"custo fora do intervalo", true,
       {{"A2", std::int32_t{611}}, {"C2", 5.0}, {"A3", std::int32_t{611}}, {"D3", -1e20}}, "",
       "Célula D3 contém um valor fora do intervalo: -100000000000000000000."},
      {"preco negativo", true,
       {{"A2", std::int32_t{611}}, {"C2", 5.0}, {"A3", std::int32_t{611}}, {"C3", -5.0}}, "",
       "Célula C3 contém um valor negativo: -5."},
      {"peso negativo", true,
       {{"A2", std::int32_t{611}}, {"C2", 5.0}, {"A3", std::int32_t{611}}, {"G3", -0.5}}, "",
       "Célula G3 contém um número negativo: -0.5."},
      {"fornecedor desconhecido", true,
       {{"A2", std::int32_t{611}}, {"C2", 5.0}, {"A3", std::int32_t{611}}, {"F3", std::int32_t{987654}}}, "",
       "Célula F3: o fornecedor 987654 não está cadastrado."},
      {"nome longo", false,
       {{"A2", std::int32_t{612}}, {"C2", std::string("caixote")}, {"A3", std::int32_t{613}},
        {"B3", std::string(121, 'X')}},
       "", "Célula B3 tem 121 caracteres; o máximo é 120."},
      {"unidade longa", false, {{"A2", std::int32_t{612}}, {"C2", std::string(101, 'U')}}, "",
       "Célula C2 tem 101 caracteres; o máximo é 100."},
      {"nome longo na atualizacao", true,
       {{"A2", std::int32_t{611}}, {"C2", 5.0}, {"A3", std::int32_t{611}}, {"B3", std::string(400, 'X')}}, "",
       "Célula B3 tem 400 caracteres; o máximo é 120."},
      {"texto", false, {}, "A;B\r\n612;PINO\r\n", ""},
      {"vazio", true, {}, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.celulas.empty()) {
      // The temporary stream is closed at the end of the statement, before the import opens the
      // file. For the case "vazio" this leaves a file of zero bytes.
      std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << c.bytes;
    } else {
      gravarPlanilha(arquivo, c.celulas);
    }
    person.answerPath(arquivo);
    const std::string erro = recusa([&] {
      if (c.atualizar) import::TImportacaoExcelUpdateProduto::Importar();
      else import::TImportacaoExcelProduto::Importar();
    });
    EXPECT_FALSE(erro.empty());
    if (!c.recusa.empty()) {
      EXPECT_EQ(erro, c.recusa);
    }
    // Checked after each case, as all of them share one database: something left behind by one
    // would also falsify the cases after it.
    EXPECT_EQ(num("select count(*) from produto"), produtos);
    EXPECT_EQ(num("select count(*) from unidade"), unidades) << "no unit of an earlier row is left behind";
    EXPECT_EQ(linhas("select vlvenda from produto where cdempresa=1 and cdproduto=611"), "4");
  }
}

}  // namespace
}  // namespace orvane::importtest
