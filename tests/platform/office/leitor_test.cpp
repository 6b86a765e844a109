// The workbook reader: a sheet written by the workbook writer (shared strings
// in memory mode, inline strings when streamed) read back by cell address,
// numbers and dates as their stored values, an .xls workbook made by xlwt, and
// files that are not workbooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

#include "core/datetime.h"
#include "platform/office/leitor.h"
#include "platform/office/workbook.h"
#include "tests/support/xls.h"

namespace fs = std::filesystem;
using namespace orvane;
using platform::office::OfficeError;
using platform::office::Workbook;
using platform::office::WorkbookReader;

namespace {

// The names are fixed and land in the shared temporary folder, so each test needs a name of its
// own and removes the file afterwards.
fs::path arquivo(const char* nome) { return fs::temp_directory_path() / (std::string("orvane_leitor_") + nome); }

void escrever(const fs::path& p, Workbook::Modo modo) {
  Workbook wb(p, modo);
  wb.addSheet("Cotação");
  wb.write(0, 0, std::string("Solicitação de Cotação Nº"));
  wb.write(0, 1, std::int32_t{42});
  wb.write(1, 1, 1.5);
  wb.write(2, 1, core::Date::fromCivil(2026, 3, 1));
  // Rows and columns count from 0 here: columns 0 to 25 are A to Z, 26 is AA and 27 is AB, so this
  // is cell AB4, the first test of a two-letter address.
  wb.write(3, 27, std::string("além do Z"));
  wb.write(4, 0, 150.0);
  wb.addSheet("Outra");
  // Same address, B1, as the 42 on the first sheet, so reading the wrong sheet would show up as
  // this text.
  wb.write(0, 1, std::string("não lida"));
  wb.close();
}

}  // namespace

TEST(WorkbookReader, ReadsTheFirstSheetsValuesByAddressWhateverWayTheStringsWereStored) {
  for (Workbook::Modo modo : {Workbook::Modo::Memoria, Workbook::Modo::Fluxo}) {
    SCOPED_TRACE(modo == Workbook::Modo::Memoria ? "shared strings" : "inline strings");
    const fs::path p = arquivo("valores.xlsx");
    escrever(p, modo);
    WorkbookReader r(p);
    EXPECT_EQ(r.cell("A1"), "Solicitação de Cotação Nº");
    EXPECT_EQ(r.cell("B1"), "42");
    // The lower-case letter is deliberate: addresses are accepted in either case.
    EXPECT_EQ(r.cell("b2"), "1.5");
    // A date is its day number counted from 30/12/1899.
    EXPECT_EQ(r.cell("B3"), "46082");
    EXPECT_EQ(r.cell("AB4"), "além do Z");
    // The numeric overload counts from 0, so (4, 0) is A5. The stored 150.0 comes back without a
    // decimal part.
    EXPECT_EQ(r.cell(4, 0), "150");
    // C1 lies in a row that has cells and Z999 far outside the used area. Both are empty text, not
    // errors; only a malformed address such as "12", which has no column letter, throws.
    EXPECT_EQ(r.cell("C1"), "");
    EXPECT_EQ(r.cell("Z999"), "");
    EXPECT_THROW(r.cell("12"), OfficeError);
    fs::remove(p);
  }
}

TEST(WorkbookReader, RefusesWhatIsNotAnXlsxWorkbook) {
  const fs::path texto = arquivo("texto.xlsx");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the reader opens it. The name says .xlsx but the content is plain text.
  std::ofstream(texto) << "Item;Descrição\n1;PARAFUSO\n";
  // Never created: a missing file must give the same message as one with the wrong content.
  const fs::path ausente = arquivo("ausente.xlsx");
  for (const fs::path& p : {texto, ausente}) {
    try {
      WorkbookReader r(p);
      ADD_FAILURE() << p << " was read";
    } catch (const OfficeError& e) {
      EXPECT_STREQ(e.what(), "Arquivo não é uma planilha .xlsx.");
    }
  }
  fs::remove(texto);
}

namespace {

// String 0 is a plain text. String 1 is rich text whose two runs join to "Peça"; the phonetic run
// (rPh) with "x" is not part of the value and must be left out.
const char* const kSst =
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>PARAFUSO</t></si>"
    "<si><r><t>Pe</t></r><r><t>ça</t></r><rPh><t>x</t></rPh></si></sst>";

// A workbook as another program writes it: every kind of cell, a row and cells
// without their address, a blank cell in mid-row, the strings of both kinds. A
// damaged copy takes another shared strings part.
std::string pacote(const std::string& sharedStrings = kSst) {
  // The sheet is found only by following the relationship: rId7 in the workbook leads to
  // worksheets/dados.xml, a name that can't be guessed from a sheet number. The last row has no
  // addresses, so its cells take theirs from position: row 3, columns A to D.
  const std::pair<const char*, std::string> partes[] = {
      {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<sheets><sheet name=\"Dados\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId7\" Type=\"ws\" Target=\"worksheets/dados.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", sharedStrings},
      {"xl/worksheets/dados.xml",
       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"/><c r=\"C1\" t=\"s\"><v>1</v></c>"
       "<c r=\"AC1\" t=\"inlineStr\"><is><t>coluna AC</t></is></c></row>"
       "<row r=\"2\"><c r=\"A2\" s=\"3\"><v>45356</v></c><c r=\"B2\" t=\"b\"><v>1</v></c>"
       "<c r=\"C2\" t=\"b\"><v>0</v></c><c r=\"D2\" t=\"d\"><v>2024-03-05T00:00:00</v></c>"
       "<c r=\"E2\" t=\"e\"><v>#N/A</v></c><c r=\"F2\"><v>2.5E+1</v></c>"
       "<c r=\"G2\" t=\"str\"><f>A1</f><v>PARAFUSO</v></c></row>"
       "<row><c><v>7</v></c><c t=\"inlineStr\"><is><t>  10,5 </t></is></c><c t=\"inlineStr\"><is><t>05/03/2024</t></is></c>"
       "<c t=\"inlineStr\"><is><t>dez</t></is></c></row>"
       "</sheetData></worksheet>"}};
  const fs::path p = arquivo("pacote.xlsx");
  fs::remove(p);
  int erro = 0;
  zip_t* z = zip_open(p.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  for (const auto& [nome, xml] : partes) {
    // With a last argument of 0 libzip neither copies nor frees the buffer, and it reads it only
    // in zip_close(). The strings in partes must therefore stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(z, xml.data(), xml.size(), 0);
    zip_file_add(z, nome, src, ZIP_FL_OVERWRITE);
  }
  zip_close(z);
  std::ifstream in(p, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(p);
  return bytes;
}

}  // namespace

TEST(WorkbookReader, ReadsEveryKindOfCellAsItsValueWhereverItSits) {
  const std::string bytes = pacote();
  const WorkbookReader r = WorkbookReader::fromBytes(bytes);
  // AB1 falls in the gap between C1 and AC1 and AD1 past the row's end; both read as empty. The
  // ISO date in D2 becomes the same day number as A2, and 2.5E+1 is written out as 25.
  const std::pair<const char*, const char*> casos[] = {
      {"A1", "PARAFUSO"}, {"B1", ""},      {"C1", "Peça"},  {"AC1", "coluna AC"}, {"A2", "45356"},
      {"B2", "1"},        {"C2", "0"},     {"D2", "45356"}, {"E2", "#N/A"},       {"F2", "25"},
      {"G2", "PARAFUSO"}, {"A3", "7"},     {"B3", "  10,5 "}, {"AB1", ""},        {"AD1", ""}};
  for (const auto& [endereco, valor] : casos) EXPECT_EQ(r.cell(endereco), valor) << endereco;

  // 5 March 2024 as a day number, an ISO date cell and a typed text alike.
  for (const char* a : {"A2", "D2", "C3"}) EXPECT_EQ(r.date(a), core::Date::fromCivil(2024, 3, 5)) << a;
  EXPECT_EQ(r.date("B1"), std::nullopt);
  // The cell's text keeps its blanks, as the table above shows, while number() ignores them and
  // takes the comma as the decimal sign.
  EXPECT_DOUBLE_EQ(r.number("B3"), 10.5);
  // A blank cell is 0 as a number and nullopt as a date, whereas a text that can't be converted
  // throws, as D3 and A1 do below.
  EXPECT_DOUBLE_EQ(r.number("B1"), 0);
  EXPECT_DOUBLE_EQ(r.number("F2"), 25);
  try {
    r.number("D3");
    ADD_FAILURE() << "a text was read as a number";
  } catch (const OfficeError& e) {
    EXPECT_STREQ(e.what(), "Célula D3 não contém um número: dez");
  }
  EXPECT_THROW(r.date("A1"), OfficeError);
}

// The 1900 system counts a 29 February 1900 that never existed, as day 60. From 61 on, the date is
// 30/12/1899 plus the serial; below 60 one more day is needed, since 1 has to give 1 January and
// not 31 December. The fraction in 45356.75 is the time of day and is dropped. Zero, negative and
// huge values give no date, so the range must be checked before any conversion to an integer.
TEST(WorkbookReader, CountsDaysAsThe1900SystemDoes) {
  const std::pair<double, std::optional<core::Date>> casos[] = {
      {1, core::Date::fromCivil(1900, 1, 1)},   {59, core::Date::fromCivil(1900, 2, 28)},
      {60, std::nullopt},                       {61, core::Date::fromCivil(1900, 3, 1)},
      {45356.75, core::Date::fromCivil(2024, 3, 5)}, {0, std::nullopt},
      {-3, std::nullopt},                       {1e300, std::nullopt}};
  for (const auto& [serial, data] : casos) EXPECT_EQ(WorkbookReader::dateFromSerial(serial), data) << serial;
}

TEST(WorkbookReader, RefusesBytesThatAreNoWorkbook) {
  // Nothing at all, a ZIP signature followed by junk, and a real package cut at 200 bytes. A ZIP's
  // directory sits at its end, so the cut copy has lost it.
  for (const std::string& b : {std::string(), std::string("PK\x03\x04lixo"), pacote().substr(0, 200)})
    EXPECT_THROW(WorkbookReader::fromBytes(b), OfficeError);
}

TEST(WorkbookReader, ReadsTheFirstSheetOfAnXlsWorkbookAsTheXlsxOnes) {
  const fs::path p = fs::temp_directory_path() / "orvane_leitor_valores.xls";
  std::string quarta = "[";
  // Twenty-seven empty cells fill columns A to AA and put the text in AB, the same place as in the
  // .xlsx sheet.
  for (int c = 0; c < 27; ++c) quarta += "None, ";
  quarta += "\"além do Z\"]";
  testkit::escreverXls(p, R"([["Solicitação de Cotação Nº", 42], [None, 1.5], [None, ("date", 2026, 3, 1)], )" + quarta +
                              ", [150.0]]",
                       R"([[None, "não lida"]])");
  WorkbookReader r(p);
  EXPECT_EQ(r.cell("A1"), "Solicitação de Cotação Nº");
  EXPECT_EQ(r.cell("B1"), "42");
  EXPECT_EQ(r.cell("B2"), "1.5");
  // A date is its day number, as in an .xlsx.
  EXPECT_EQ(r.cell("B3"), "46082");
  // 46082 is 726 days after 45356, which is 5 March 2024.
  EXPECT_EQ(r.date("B3"), core::Date::fromCivil(2026, 3, 1));
  EXPECT_EQ(r.cell("AB4"), "além do Z");
  EXPECT_EQ(r.cell(4, 0), "150");
  EXPECT_EQ(r.cell("B5"), "");
  EXPECT_EQ(r.cell("Z999"), "");
  fs::remove(p);
  // A compound document that holds no workbook.
  const fs::path falso = fs::temp_directory_path() / "orvane_leitor_falso.xls";
  // 608 bytes, more than the 512 of a compound file's header, so the refusal can't rest on the
  // file being too short for one.
  std::ofstream(falso, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)
                                         << std::string(600, '\0');
  try {
    WorkbookReader x(falso);
    ADD_FAILURE() << "read";
  } catch (const OfficeError& e) {
    EXPECT_STREQ(e.what(), "Arquivo não é uma planilha .xls.");
  }
  fs::remove(falso);
}

// Damaged copies of the tests' own workbooks: each is read or refused with the
// reader's text, and never takes the program down, hangs or grows without bound.
TEST(WorkbookReader, RefusesAnXlsxPartWithADocumentType) {
  // The root element alone, since a document type has to stand before it.
  const std::string corpo = std::string(kSst).substr(std::string(kSst).find("<sst"));
  std::string risos = "<!DOCTYPE sst [<!ENTITY a0 \"aaaaaaaaaaaaaaaa\">";
  // Each entity repeats the one before it 16 times. With a0 at 16 bytes, a1 is 256 and a11 is 16
  // to the 12th power, about 281 TB, so the refusal has to come before anything is expanded.
  for (int i = 1; i < 12; ++i) {
    risos += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int k = 0; k < 16; ++k) risos += "&a" + std::to_string(i - 1) + ";";
    risos += "\">";
  }
  risos += "]>";
  // The first case puts &a11; in place of PARAFUSO, whose length is the 8 skipped. The second
  // declares its entity without using it: the declaration is enough for a refusal.
  const std::pair<const char*, std::string> casos[] = {
      {"nested internal entities", risos + corpo.substr(0, corpo.find("PARAFUSO")) + "&a11;" +
                                       corpo.substr(corpo.find("PARAFUSO") + 8)},
      {"an external entity", "<!DOCTYPE sst [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>" + corpo},
      {"a bare document type", "<!DOCTYPE sst>" + corpo},
      {"after the declaration", "<?xml version=\"1.0\"?><!DOCTYPE sst SYSTEM \"http://127.0.0.1:1/x.dtd\">" + corpo}};
  for (const auto& [caso, sst] : casos) {
    try {
      WorkbookReader::fromBytes(pacote(sst));
      ADD_FAILURE() << caso << " was read";
    } catch (const OfficeError& e) {
      EXPECT_STREQ(e.what(), "Arquivo não é uma planilha .xlsx.") << caso;
    }
  }
  // The same package with its normal strings is read, so it was the document type that caused the
  // refusals.
  EXPECT_EQ(WorkbookReader::fromBytes(pacote()).cell("A1"), "PARAFUSO");
}

TEST(WorkbookReader, ADamagedXlsWorkbookIsRefusedEvenWhereTheXlsLibraryFaults) {
  const fs::path p = arquivo("danificada.xls");
  testkit::escreverXls(p, R"([["Solicitação", 42], [None, 1.5], [None, ("date", 2026, 3, 1)], [150.0, "x"]])");
  std::string bom;
  {
    std::ifstream in(p, std::ios::binary);
    bom.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Truncates on each call, so no bytes of a longer earlier copy remain, and closes the file
  // before the reader opens it.
  auto gravar = [&](const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; };
  // The page setup's VCENTER record (type 0x84, 2 bytes) made 89 bytes long: the
  // .xls library reads past its buffer and faults on it.
  const std::size_t vcenter = bom.find(std::string("\x84\x00\x02\x00", 4));
  // If the record were not found, the offset below would wrap around and change an unrelated byte
  // near the start.
  ASSERT_NE(vcenter, std::string::npos);
  std::string falha = bom;
  // The length follows the two-byte type with its low byte first, so this turns 2 into 0x59, which
  // is 89.
  falha[vcenter + 2] = 0x59;
  std::vector<std::pair<std::string, std::string>> casos = {{"record length the library faults on", falha},
                                                            {"cut in half", bom.substr(0, bom.size() / 2)},
                                                            {"header only", bom.substr(0, 512)}};
  // Every bit of the first ROW record's length.
  const std::size_t row = bom.find(std::string("\x08\x02\x10\x00", 4));
  ASSERT_NE(row, std::string::npos);
  for (int bit = 0; bit < 16; ++bit) {
    std::string b = bom;
    // Bits 0 to 7 are in the low byte and 8 to 15 in the next. The length is 16: flipping bit 4
    // makes it 0, and flipping bit 9 changes the second byte by 2 and makes it 528.
    b[row + 2 + bit / 8] = static_cast<char>(b[row + 2 + bit / 8] ^ (1 << (bit % 8)));
    casos.emplace_back("ROW length bit " + std::to_string(bit), b);
  }
  for (const auto& [caso, bytes] : casos) {
    gravar(bytes);
    try {
      WorkbookReader r(p);
      // A damaged copy may still be readable, and that is accepted for all but the first case. One
      // that is refused must give the reader's own message.
      EXPECT_NE(caso, casos.front().first) << "read what the library faults on";
    } catch (const OfficeError& e) {
      EXPECT_STREQ(e.what(), "Arquivo não é uma planilha .xls.") << caso;
    }
  }
  // The reading in its own process leaves the reader as it was.
  gravar(bom);
  WorkbookReader r(p);
  EXPECT_EQ(r.cell("A1"), "Solicitação");
  EXPECT_EQ(r.cell("A4"), "150");
  fs::remove(p);
}

TEST(WorkbookReader, ANumberThatIsNotFiniteIsNoNumberAndTheCellIsNamed) {
  const fs::path p = arquivo("infinito.xlsx");
  {
    Workbook wb(p, Workbook::Modo::Memoria);
    wb.addSheet("Estoque");
    // Common number parsers accept the first five: as not-a-number, as infinity, by overflow
    // (1e400 exceeds a double) or as hexadecimal. The last is the valid one that shows ordinary
    // text is still converted. They go to C1 to C6.
    const char* textos[] = {"NaN", "inf", "-Infinity", "1e400", "0x1A", "12,5"};
    for (int i = 0; i < 6; ++i) wb.write(i, 2, std::string(textos[i]));
    wb.close();
  }
  WorkbookReader r(p);
  const std::pair<const char*, const char*> recusados[] = {
      {"C1", "Célula C1 não contém um número: NaN"},   {"C2", "Célula C2 não contém um número: inf"},
      {"C3", "Célula C3 não contém um número: -Infinity"}, {"C4", "Célula C4 não contém um número: 1e400"},
      {"C5", "Célula C5 não contém um número: 0x1A"}};
  for (const auto& [celula, texto] : recusados) {
    try {
      (void)r.number(celula);
      ADD_FAILURE() << celula << " was read as a number";
    } catch (const OfficeError& e) {
      EXPECT_STREQ(e.what(), texto);
    }
  }
  EXPECT_DOUBLE_EQ(r.number("C6"), 12.5);
  fs::remove(p);
}
