// The Sintegra file of seeded books, written through the save dialog and read
// back from the file: every line 126 bytes, each sliced by the published
// position tables of its register (kept here apart from the writer's own), and
// the registers counted against register 90.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "core/errors.h"
#include "core/text.h"
#include "sped/sintegra/classe/sintegra.h"
#include "tests/sped/documentos_fiscais.h"
#include "tests/support/testsession.h"
#include "tests/support/conferir_sped.h"

namespace {

using orvane::sped::TSintegra;

// A field's place and what it may hold: 'N' digits only (numbers and amounts,
// zero-filled, without sign or separator), 'D' a date as yyyymmdd, 'B' blanks,
// 'X' any text.
struct Pos {
  const char* nome;
  // Positions count from 1, as in the layout, so a field occupies inicio to inicio + largura - 1.
  // The reader subtracts 1 before slicing.
  int inicio, largura;
  // A table entry without a letter falls to 'X': its place is checked but its content is left to
  // the tests.
  char tipo = 'X';
};

// The position tables of the layout, one per register type.
const std::map<std::string, std::vector<Pos>>& tabelas() {
  // Built once and shared by reference. Registers 60 and 61R need keys of three characters,
  // because their lines differ in layout although the first two digits are the same. The fields of
  // each entry must be in order, without gaps, and end at byte 126; ler() checks this whenever it
  // uses the table.
  static const std::map<std::string, std::vector<Pos>> t = {
      {"10", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"ie", 17, 14}, {"nome", 31, 35}, {"municipio", 66, 30},
              {"uf", 96, 2}, {"fax", 98, 10}, {"inicio", 108, 8}, {"fim", 116, 8}, {"convenio", 124, 1},
              {"natureza", 125, 1}, {"finalidade", 126, 1}}},
      {"11", {{"tipo", 1, 2}, {"logradouro", 3, 34}, {"numero", 37, 5}, {"complemento", 42, 22},
              {"bairro", 64, 15}, {"cep", 79, 8}, {"contato", 87, 28}, {"fone", 115, 12}}},
      {"50", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"ie", 17, 14}, {"data", 31, 8}, {"uf", 39, 2}, {"modelo", 41, 2},
              {"serie", 43, 3}, {"numero", 46, 6}, {"cfop", 52, 4}, {"emitente", 56, 1}, {"total", 57, 13},
              {"base", 70, 13}, {"icms", 83, 13}, {"isenta", 96, 13}, {"outras", 109, 13}, {"aliquota", 122, 4},
              {"situacao", 126, 1}}},
      {"51", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"ie", 17, 14}, {"data", 31, 8}, {"uf", 39, 2}, {"serie", 41, 3},
              {"numero", 44, 6}, {"cfop", 50, 4}, {"total", 54, 13}, {"ipi", 67, 13}, {"isentaipi", 80, 13},
              {"outrasipi", 93, 13}, {"brancos", 106, 20}, {"situacao", 126, 1}}},
      {"53", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"ie", 17, 14}, {"data", 31, 8}, {"uf", 39, 2}, {"modelo", 41, 2},
              {"serie", 43, 3}, {"numero", 46, 6}, {"cfop", 52, 4}, {"emitente", 56, 1}, {"basest", 57, 13},
              {"icmsst", 70, 13}, {"despesas", 83, 13}, {"situacao", 96, 1}, {"antecipacao", 97, 1},
              {"brancos", 98, 29}}},
      {"54", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"modelo", 17, 2}, {"serie", 19, 3}, {"numero", 22, 6},
              {"cfop", 28, 4}, {"cst", 32, 3}, {"item", 35, 3}, {"produto", 38, 14}, {"quantidade", 52, 11},
              {"valor", 63, 12}, {"desconto", 75, 12}, {"base", 87, 12}, {"basest", 99, 12}, {"ipi", 111, 12},
              {"aliquota", 123, 4}}},
      {"60M", {{"tipo", 1, 3}, {"data", 4, 8, 'D'}, {"serie", 12, 20}, {"ordem", 32, 3, 'N'}, {"modelo", 35, 2},
               {"cooinicial", 37, 6, 'N'}, {"coofinal", 43, 6, 'N'}, {"reducao", 49, 6, 'N'}, {"cro", 55, 3, 'N'},
               {"bruta", 58, 16, 'N'}, {"gt", 74, 16, 'N'}, {"brancos", 90, 37, 'B'}}},
      {"60A", {{"tipo", 1, 3}, {"data", 4, 8, 'D'}, {"serie", 12, 20}, {"st", 32, 4}, {"valor", 36, 12, 'N'},
               {"brancos", 48, 79, 'B'}}},
      {"60D", {{"tipo", 1, 3}, {"data", 4, 8, 'D'}, {"serie", 12, 20}, {"produto", 32, 14, 'N'},
               {"quantidade", 46, 13, 'N'}, {"valor", 59, 16, 'N'}, {"base", 75, 16, 'N'}, {"st", 91, 4},
               {"icms", 95, 13, 'N'}, {"brancos", 108, 19, 'B'}}},
      {"61", {{"tipo", 1, 2}, {"brancos", 3, 28, 'B'}, {"data", 31, 8, 'D'}, {"modelo", 39, 2, 'N'}, {"serie", 41, 3},
              {"subserie", 44, 2, 'B'}, {"primeiro", 46, 6, 'N'}, {"ultimo", 52, 6, 'N'}, {"total", 58, 13, 'N'},
              {"base", 71, 13, 'N'}, {"icms", 84, 12, 'N'}, {"isenta", 96, 13, 'N'}, {"outras", 109, 13, 'N'},
              {"aliquota", 122, 4, 'N'}, {"branco", 126, 1, 'B'}}},
      {"61R", {{"tipo", 1, 3}, {"mesano", 4, 6, 'N'}, {"produto", 10, 14, 'N'}, {"quantidade", 24, 13, 'N'},
               {"valor", 37, 16, 'N'}, {"base", 53, 16, 'N'}, {"aliquota", 69, 4, 'N'}, {"brancos", 73, 54, 'B'}}},
      {"70", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"ie", 17, 14}, {"data", 31, 8}, {"uf", 39, 2}, {"modelo", 41, 2},
              {"serie", 43, 1}, {"subserie", 44, 2}, {"numero", 46, 6}, {"cfop", 52, 4}, {"total", 56, 13},
              {"base", 69, 14}, {"icms", 83, 14}, {"isenta", 97, 14}, {"outras", 111, 14}, {"frete", 125, 1},
              {"situacao", 126, 1}}},
      {"71", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"ie", 17, 14}, {"data", 31, 8}, {"uf", 39, 2}, {"modelo", 41, 2},
              {"serie", 43, 1}, {"subserie", 44, 2}, {"numero", 46, 6}, {"ufnota", 52, 2}, {"cnpjnota", 54, 14},
              {"ienota", 68, 14}, {"datanota", 82, 8}, {"modelonota", 90, 2}, {"serienota", 92, 3},
              {"numeronota", 95, 6}, {"valornota", 101, 14}, {"brancos", 115, 12}}},
      {"74", {{"tipo", 1, 2}, {"data", 3, 8}, {"produto", 11, 14}, {"quantidade", 25, 13}, {"valor", 38, 13},
              {"posse", 51, 1}, {"cnpj", 52, 14}, {"ie", 66, 14}, {"uf", 80, 2}, {"brancos", 82, 45}}},
      {"75", {{"tipo", 1, 2}, {"inicio", 3, 8}, {"fim", 11, 8}, {"produto", 19, 14}, {"ncm", 33, 8},
              {"descricao", 41, 53}, {"unidade", 94, 6}, {"ipi", 100, 5}, {"icms", 105, 8}, {"zeros", 113, 14}}},
      {"90", {{"tipo", 1, 2}, {"cnpj", 3, 14}, {"ie", 17, 14}, {"pares", 31, 95}, {"linhas", 126, 1}}},
  };
  return t;
}

std::string tipoDe(const std::string& l) {
  const std::string t = l.substr(0, 3);
  if (t == "60M" || t == "60A" || t == "60D" || t == "61R") return t;
  return l.substr(0, 2);
}

// Precondition: s is no longer than n, since the difference is unsigned and would wrap to a huge
// count.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

using Campos = std::map<std::string, std::string>;

// The fields of a line by its register's table; every line is 126 bytes.
Campos ler(const std::string& l) {
  // Slices the line by its table and checks each field's content on the way. The failures are
  // non-fatal because GoogleTest's ASSERT macros need a function returning void, and this one
  // returns the fields.
  Campos r;
  EXPECT_EQ(l.size(), 126u) << l;
  const auto it = tabelas().find(tipoDe(l));
  // A register without a table is reported and gives an empty map, so a later at() on it throws.
  if (it == tabelas().end()) {
    ADD_FAILURE() << "unknown register: " << l;
    return r;
  }
  int proxima = 1;
  for (const Pos& p : it->second) {
    // Checks the table itself: each field must start where the one before it ended. The tipo of 1
    // to 2, for example, must be followed by a field at 3.
    EXPECT_EQ(p.inicio, proxima) << it->first << " " << p.nome;
    proxima = p.inicio + p.largura;
    // A line that is too short already failed the length check; its missing fields are left out of
    // the map, so that no truncated value is compared.
    if (l.size() < static_cast<std::size_t>(p.inicio - 1 + p.largura)) continue;
    const std::string v = l.substr(p.inicio - 1, p.largura);
    r[p.nome] = v;
    auto todos = [&v](auto f) { return std::all_of(v.begin(), v.end(), f); };
    const bool digitos = todos([](char c) { return c >= '0' && c <= '9'; });
    if (p.tipo == 'N') {
      EXPECT_TRUE(digitos) << it->first << " " << p.nome << ": [" << v << "]";
    }
    if (p.tipo == 'B') {
      EXPECT_TRUE(todos([](char c) { return c == ' '; })) << it->first << " " << p.nome << ": [" << v << "]";
    }
    if (p.tipo == 'D') {
      // The parts are converted only when the whole field is digits, because stoi throws on text.
      // Otherwise month and day stay 0 and fail the range check. In 20240310 the month is 03 and
      // the day 10.
      const int mes = digitos ? std::stoi(v.substr(4, 2)) : 0, dia = digitos ? std::stoi(v.substr(6, 2)) : 0;
      EXPECT_TRUE(digitos && mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31) << it->first << " " << p.nome << ": " << v;
    }
  }
  // After the last field the next free byte must be 127, which proves that the table covers the
  // whole line.
  EXPECT_EQ(proxima, 127) << it->first;
  return r;
}

// Tests open a book with livro(), describe documents with saida(), entrada() and item(), and call
// arquivo(), which saves the documents, runs the writer and returns the lines. registro() then
// picks one register as field maps, and conferir90() compares the totals with the lines counted.
// Documents are held in docs until gravar(), so raw SQL on their rows must come after it.
class Sintegra : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture types its documents in after the books it makes: the company
    // does not lock the months of its books (bolivrofiscal), which the files
    // do not read.
    x("update empresa set bolivrofiscal='N' where cdempresa=1");
    // The values carry punctuation, accents and a slash on purpose: the tests expect bare digits,
    // one byte per letter and a usable file name from them. The 61 registers start switched off.
    x("update empresa set rzsocial='ORVANE INDÚSTRIA LTDA', nmempresa='Orvane/SP', nucnpj='12.345.678/0001-95', "
      "nuinscest='110.042.490.114', cduf=35, cdmunicipio=3550308, nufax='(11) 3333-5555', dsendereco='RUA DA "
      "ESTAÇÃO', dsnumero='120', dscomplemento='SALA 2', nmbairro='CENTRO', nucep='01001-000', "
      "nmcontador='JOÃO CONTADOR', nufone1='(11) 3333-4444', bolivrofiscalsintegraecfitem='N' where cdempresa=1");
    // The matching form updates the row if the database already has it and inserts it if not.
    // Units and product types come before the products that refer to them.
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 1, 'UN') matching (cdempresa, "
      "cdunidade)");
    x("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
      "'MERCADORIA', 'S', 'N') matching (cdempresa, cdtpproduto)");
    x("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 2, "
      "'SERVICO', 'N', 'S') matching (cdempresa, cdtpproduto)");
    // The four products have different rates, so that register 75 and the grouping by rate can
    // tell them apart. Product 40 is of the service type and has no place in register 75.
    produto(10, "PARAFUSO SEXTAVADO", 1, 1, 18, 5);
    produto(20, "PORCA", 1, 1, 7, 0);
    produto(30, "ARRUELA", 1, 1, 12.5, 0);
    produto(40, "MONTAGEM", 1, 2, 0, 0);
    // Series 1 is of model 55, series 2 of model 65 and series 3 of model 2D. The documents below
    // choose their treatment through these codes.
    x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 1, '55', "
      "'1', 0, 'N')");
    x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 2, '65', "
      "'1', 0, 'N')");
    x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 3, '2D', "
      "'1', 0, 'N')");
    // Each party stands for one case: 1 a company of MG, 2 a person with a CPF, 3 an invalid
    // person type, 4 a CNPJ with letters and 5 a company of DF. Parties 3 and 4 are refused by the
    // run, so only the test of refused lines uses them.
    pessoa("cliente", 1, "J", "11.222.333/0001-81", "", "62.307.904/0081", "MG");
    pessoa("cliente", 2, "F", "", "123.456.789-09", "", "SP");
    pessoa("cliente", 3, "X", "22.333.444/0001-90", "", "110.042.490.114", "SP");
    pessoa("cliente", 4, "J", "AB.CDE.FGH/0001-12", "", "110.042.490.114", "SP");
    pessoa("cliente", 5, "J", "33.444.555/0001-00", "", "07.123.456/001-09", "DF");
    pessoa("fornecedor", 1, "J", "44.555.666/0001-77", "", "110.042.490.114", "SP");
  }
  void TearDown() override { std::filesystem::remove(caminho()); }
  void x(const std::string& sql) { s.confire().execute(sql); }
  // An empty text becomes SQL null and not an empty string, so a missing document or registration
  // is really absent from the row.
  static std::string q(const std::string& v) { return v.empty() ? "null" : "'" + v + "'"; }
  // Also remembers the code: arquivo() generates the book opened last, which lets one test go from
  // February to March by calling this again.
  void livro(int cd, const char* i, const char* f) {
    x("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdfinalidadesintegra) values (1, " +
      std::to_string(cd) + ", '" + i + "', '" + f + "', 1)");
    cdlp1a = cd;
  }
  // A unit of 0 is stored as null. The NCM is the same for all products and punctuated, and
  // register 75 must show it as 73181500.
  void produto(int cd, const char* nm, int un, int tipo, double alicms, double alipi) {
    x("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdunidade, cdtpitem, nuclfiscal, "
      "cdorigem, alicms, alipi) values (1, " +
      std::to_string(cd) + ", '" + nm + "', 'S', " + std::to_string(tipo) + ", " + (un ? std::to_string(un) : "null") +
      ", '00', '7318.15.00', '0', " + std::to_string(alicms) + ", " + std::to_string(alipi) + ")");
  }
  // The table name also builds the column names, so cliente gives cdcliente and nmcliente. The
  // state is given by its letters and its code is looked up in uf.
  void pessoa(const std::string& t, int cd, const char* tp, const std::string& cnpj, const std::string& cpf,
              const std::string& ie, const char* uf) {
    x("insert into " + t + " (cdempresa, cd" + t + ", nm" + t + ", rzsocial, tppessoa, nucnpj, nucpf, nuinscest, cduf) "
      "values (1, " + std::to_string(cd) + ", 'P" + std::to_string(cd) + "', 'P" + std::to_string(cd) + "', '" + tp +
      "', " + q(cnpj) + ", " + q(cpf) + ", " + q(ie) + ", (select cduf from uf where sguf='" + uf + "'))");
  }
  // An invoice: code, number, series, date, status, customer (0: none), supplier (0: none), CFOP.
  void saida(int cd, long long nu, int serie, const char* data, const char* st, int cliente, int fornecedor = 0,
             int cfop = 5102, const char* modelo = "55", int tpsaida = 0) {
    // Names and values go as two parallel lists, so their order must match. A zero customer,
    // supplier or tpsaida is written as null, which is how a sale without a party is made.
    orvane::sped::teste::definirDoc(
        docs.nota(cd),
        "cdempresa, cdsaida, nusaida, cdserie, dtemissao, nustdocumento, nudocfiscalicms, cdcliente, cdfornecedor, "
        "cdcfop, cdtpsaida",
        "1, " + std::to_string(cd) + ", " + std::to_string(nu) + ", " + std::to_string(serie) + ", '" + data + "', '" +
            st + "', '" + modelo + "', " + (cliente ? std::to_string(cliente) : "null") + ", " +
            (fornecedor ? std::to_string(fornecedor) : "null") + ", " + std::to_string(cfop) + ", " +
            (tpsaida ? std::to_string(tpsaida) : "null"));
  }
  // A receipt: code, number, supplier, series, issue and entry dates, model, CFOP.
  void entrada(int cd, const char* nu, int fornecedor, const char* serie, const char* emissao, const char* data,
               const char* modelo, int cfop) {
    // The issue date goes to dtemissao and the entry date to dtsaida. The number is text, so it
    // can be longer than the six digits a register holds.
    orvane::sped::teste::definirDoc(docs.compra(cd),
                                    "cdempresa, cdentrada, nuentrada, cdfornecedor, nuserie, dtemissao, dtsaida, "
                                    "nudocfiscalicms, cdcfop",
                                    "1, " + std::to_string(cd) + ", '" + nu + "', " + std::to_string(fornecedor) +
                                        ", '" + serie + "', '" + emissao + "', '" + data + "', '" + modelo + "', " +
                                        std::to_string(cfop));
  }
  // An item of an invoice or receipt with its own columns ("col=value" pairs, comma separated).
  void item(const std::string& tabela, int cdit, int doc, int produto, const std::string& colunas) {
    // Turns pairs into the two lists definirDoc takes: "cdcfop=5102, alicms=18" gives ", cdcfop,
    // alicms" and ", 5102, 18". The split is at every comma, so no value may contain one, and
    // decimals are written with a point. Text values bring their own quotes.
    std::string nomes, valores;
    for (const std::string& par : orvane::core::split(colunas, ',')) {
      const auto k = par.find('=');
      nomes += ", " + orvane::core::trimBlanks(par.substr(0, k));
      valores += ", " + par.substr(k + 1);
    }
    // The table name decides both the parent document and the key column. The cast gives the two
    // branches one common base type, so that the reference can bind to either.
    const bool nota = tabela == "itsaida";
    orvane::persistence::TPersistentObject& r =
        nota ? static_cast<orvane::persistence::TPersistentObject&>(docs.itemNota(doc)) : docs.itemCompra(doc);
    orvane::sped::teste::definirDoc(r, "cdempresa, cd" + tabela + ", " + (nota ? "cdsaida" : "cdentrada") +
                                           ", cdproduto" + nomes,
                                    "1, " + std::to_string(cdit) + ", " + std::to_string(doc) + ", " +
                                        std::to_string(produto) + valores);
  }
  // What the CT-e form needs to save a CT-e: the company's RNTRC, a type of
  // its series, payment terms, the parties' addresses and lines of business.
  void configurarCte() {
    // Call it after the customers of the test exist: its last statement completes the rows present
    // at that moment, and a customer added later would stay without address data.
    x("update empresa set nurntrc='12345678' where cdempresa=1");
    x("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nuserie, nusequencia, boativar) values (1, 9, "
      "'CTE', '57', '1', 0, 'S')");
    x("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 1, 'NORMAL', 9)");
    x("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30 DIAS')");
    x("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 30)");
    x("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
    // Customers without a registration get indicator 9 and the others 1. Each takes the lowest
    // municipality code of its own state, so that city and state agree.
    x("update cliente set cdpais=1058, dsnumero='1', cdrmatividade=1, cdindiedest=case when nuinscest is null then 9 "
      "else 1 end, cdmunicipio=(select first 1 m.cdmunicipio from municipio m where m.cduf=cliente.cduf order by "
      "m.cdmunicipio)");
  }
  // The file of this process: the embedded and the server runs of these
  // tests share their folder and run at once.
  std::filesystem::path caminho() const {
    return s.file().parent_path() / ("sintegra_teste_" + std::to_string(::getpid()) + ".txt");
  }
  // The run through the save dialog, `ver` the answer to viewing an error
  // list; the file's lines (bytes, without CR LF).
  std::vector<std::string> arquivo(orvane::core::Button ver = orvane::core::ButtonNo) {
    // The documents are saved first, since the run reads the database. The old file is removed so
    // that what is read back can come from this run alone.
    docs.gravar();
    std::filesystem::remove(caminho());
    // A test may generate several times; messages and unused answers of the run before must not
    // mix with this one.
    s.person.clear();
    s.person.forgetAnswers();
    // The path answers the save dialog. The second answer is used if the run has a list and asks
    // whether to view it.
    s.person.answerPath(caminho());
    s.person.answer(ver);
    // The run returns the path it wrote to, which must be the one chosen.
    EXPECT_EQ(TSintegra::Gerar_Sintegra(s.person, cdlp1a), std::optional<std::filesystem::path>(caminho()));
    std::ifstream in(caminho(), std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    std::string t = b.str();
    std::vector<std::string> r;
    std::size_t i = 0;
    // Cuts strictly at CR LF. A tail without it is reported and ends the loop, because continuing
    // from npos would never advance properly.
    while (i < t.size()) {
      const std::size_t k = t.find("\r\n", i);
      EXPECT_NE(k, std::string::npos) << "every line ends with CR LF";
      if (k == std::string::npos) break;
      r.push_back(t.substr(i, k - i));
      i = k + 2;
    }
    return r;
  }
  // Selects by tipoDe(), so asking for 61 does not bring the 61R lines, and 60M, 60A and 60D are
  // asked for separately.
  static std::vector<Campos> registro(const std::vector<std::string>& l, const std::string& tipo) {
    std::vector<Campos> r;
    for (const std::string& x : l)
      if (tipoDe(x) == tipo) r.push_back(ler(x));
    return r;
  }
  // Register 90's pairs against a count of the file's lines per type; the
  // reader of the layout finds only the `falhas` the run's error list named.
  static std::map<std::string, int> conferir90(const std::vector<std::string>& l,
                                               const std::vector<std::string>& falhas = {}) {
    EXPECT_EQ(orvane::testkit::sped::conferirSintegra(l), falhas);
    std::map<std::string, int> contagem, declarado;
    int n90 = 0;
    for (const std::string& x : l) {
      // Called for its checks alone: every line of the file goes through the table of its
      // register, even those the test does not look at.
      ler(x);
      // Totals use two characters, so 60M, 60A and 60D are added under 60, and 61R is added to 61.
      const std::string t = x.substr(0, 2);
      if (t == "90") ++n90;
      ++contagem[t];
    }
    for (const Campos& c : registro(l, "90")) {
      EXPECT_EQ(c.at("linhas"), std::to_string(n90));
      const std::string p = orvane::core::trimBlanks(c.at("pares"));
      // A pair has ten characters, two for the type and eight for the count: 5000000010 means ten
      // lines of register 50. Trailing blanks are trimmed first.
      EXPECT_EQ(p.size() % 10, 0u) << p;
      for (std::size_t k = 0; k + 10 <= p.size(); k += 10) declarado[p.substr(k, 2)] = std::stoi(p.substr(k + 2, 8));
    }
    EXPECT_EQ(declarado["99"], static_cast<int>(l.size()));
    for (const auto& [t, n] : contagem)
      if (t != "10" && t != "11" && t != "90") {
        EXPECT_EQ(declarado[t], n) << t;
      }
    return declarado;
  }
  orvane::testkit::TestSession s{"sintegra"};
  // Built from s, so it must stay declared after it: members are constructed in the order of their
  // declaration.
  orvane::sped::teste::DocumentosFiscais docs{s};
  // Set by livro(); a test must open a book before it calls arquivo().
  int cdlp1a = 0;
};

// With no document the file still has records 10, 11 and 90, which makes this the place to check
// the company data field by field.
TEST_F(Sintegra, AnEmptyBookGivesTheCompanyAndTheTotals) {
  livro(202403, "2024-03-01", "2024-03-31");
  const auto l = arquivo();
  // The slash of Orvane/SP becomes an underscore in the proposed name, followed by the code of the
  // book.
  EXPECT_EQ(s.person.suggestedNames(), std::vector<std::string>{"sintegra Orvane_SP 202403.txt"});
  ASSERT_EQ(l.size(), 3u);
  const Campos r10 = ler(l[0]);
  EXPECT_EQ(r10.at("tipo"), "10");
  EXPECT_EQ(r10.at("cnpj"), "12345678000195");
  // The registration has twelve digits and is filled with blanks on the right to fourteen.
  EXPECT_EQ(r10.at("ie"), "110042490114  ");
  EXPECT_EQ(r10.at("nome"), pad("ORVANE IND\xDASTRIA LTDA", 35)) << "one byte per accented letter";
  EXPECT_EQ(r10.at("uf"), "SP");
  EXPECT_EQ(r10.at("fax"), "1133335555");
  EXPECT_EQ(r10.at("inicio") + r10.at("fim"), "2024030120240331");
  EXPECT_EQ(r10.at("convenio") + r10.at("natureza") + r10.at("finalidade"), "331");
  const Campos r11 = ler(l[1]);
  EXPECT_EQ(r11.at("logradouro"), pad("RUA DA ESTA\xC7\xC3O", 34));
  // Number 120 is a numeric field of five, so zeros go on the left; text fields are filled with
  // blanks on the right.
  EXPECT_EQ(r11.at("numero"), "00120");
  EXPECT_EQ(r11.at("cep"), "01001000");
  EXPECT_EQ(r11.at("contato"), pad("JO\xC3O CONTADOR", 28));
  EXPECT_EQ(r11.at("fone"), "001133334444");
  // Registers 50, 51, 53, 54, 70 and 75 are declared even with a count of 0, while 60, 61, 71 and
  // 74 do not appear here. The 99 pair gives the three lines.
  EXPECT_EQ(ler(l[2]).at("pares"),
            pad("5000000000510000000053000000005400000000700000000075000000009900000003", 95));
  conferir90(l);
  EXPECT_TRUE(s.person.shownTexts().empty());
  EXPECT_TRUE(s.person.messages().empty()) << "no list, no question";
  // A cancelled dialog writes nothing.
  std::filesystem::remove(caminho());
  // No path is queued after clearing, so the save dialog is cancelled and the run returns no path.
  s.person.clear();
  EXPECT_FALSE(TSintegra::Gerar_Sintegra(s.person, cdlp1a));
  EXPECT_FALSE(std::filesystem::exists(caminho()));
}

// Mixes own invoices, a receipt, cancelled forms and documents to leave out, so that order,
// grouping and amounts are all checked in one file.
TEST_F(Sintegra, DocumentsGiveTheirGroupsItemsAndParties) {
  livro(202403, "2024-03-01", "2024-03-31");
  // Invoice 123 to an MG company: two CFOP/rate groups, freight on an item, a CST 40 item.
  saida(1, 123, 1, "2024-03-05", "00", 1);
  // Items 1 and 3 share CFOP 5102 and rate 18 and so form one group, although item 3 has CST 40
  // and no base. Item 2 stands alone under 6102 at 7.
  item("itsaida", 1, 1, 10,
       "cdcfop=5102, alicms=18, qtitem=2, vltotal=100, vlbaseicms=100, vlicms=18, vlbaseipi=100, vlipi=5, "
       "alipi=5, nusticms='00', vlfrete=10");
  item("itsaida", 2, 1, 20, "cdcfop=6102, alicms=7, qtitem=1.5, vltotal=50, vlbaseicms=50, vlicms=3.5, nusticms='00'");
  item("itsaida", 3, 1, 30, "cdcfop=5102, alicms=18, qtitem=1, vltotal=30, vlbaseicms=0, vlicms=0, nusticms='40'");
  // A receipt of the same day from a supplier, number of eight digits, not recovering ICMS nor IPI.
  entrada(1, "12345678", 1, "1", "2024-03-04", "2024-03-05", "55", 1102);
  item("itentrada", 1, 1, 10,
       "cdcfop=1102, alicms=18, qtitem=4, vltotal=200, vlbaseicms=200, vlicms=36, borecuperaicms='N', "
       "vlbaseipi=200, vlipi=10, alipi=5, borecuperaipi='N', nusticms='00'");
  // Cancelled, denied and extemporaneous-cancelled invoices.
  saida(2, 124, 1, "2024-03-06", "02", 1);
  saida(3, 125, 1, "2024-03-06", "05", 1);
  saida(4, 126, 1, "2024-03-06", "03", 1);
  // A person-type F customer and a DF company (the parties the layout
  // refuses are the test below's).
  saida(5, 127, 1, "2024-03-07", "00", 2);
  item("itsaida", 5, 5, 20, "cdcfop=5102, alicms=0, qtitem=1, vltotal=10, nusticms='41'");
  saida(8, 130, 1, "2024-03-07", "00", 5);
  item("itsaida", 8, 8, 20, "cdcfop=5102, alicms=0, qtitem=1, vltotal=10, nusticms='41'");
  // One CFOP at two rates: two groups.
  saida(12, 134, 1, "2024-03-08", "00", 1);
  item("itsaida", 12, 12, 10, "cdcfop=5102, alicms=12, qtitem=1, vltotal=20, vlbaseicms=20, vlicms=2.4, nusticms='00'");
  item("itsaida", 13, 12, 20, "cdcfop=5102, alicms=18, qtitem=1, vltotal=30, vlbaseicms=30, vlicms=5.4, nusticms='00'");
  // A service-only invoice and one of a model-2D series are not written.
  saida(10, 132, 1, "2024-03-07", "00", 1);
  item("itsaida", 10, 10, 40, "cdcfop=5933, alicms=0, qtitem=1, vltotal=99");
  saida(11, 133, 3, "2024-03-07", "00", 1, 0, 5102, "2D");
  item("itsaida", 11, 11, 20, "cdcfop=5102, alicms=0, qtitem=1, vltotal=99");
  // A name typed on two lines is one line of the file.
  x("update produto set nmproduto='ARRUELA' || ascii_char(13) || ascii_char(10) || 'LISA' where cdproduto=30");

  const auto l = arquivo();
  const auto d = conferir90(l);
  EXPECT_TRUE(s.person.messages().empty()) << "no list";
  const auto r50 = registro(l, "50");
  // Two lines for invoice 123, one for the receipt, three for the cancelled forms, one each for
  // 127 and 130 and two for 134. Invoices 132 and 133 add nothing.
  ASSERT_EQ(r50.size(), 10u);
  // Invoice first, its groups by rate descending, then CFOP.
  const Campos& a = r50[0];
  // The twelve digits 623079040081 take a zero in front to reach thirteen, and a blank then fills
  // the field of fourteen.
  EXPECT_EQ(a.at("cnpj") + a.at("ie") + a.at("uf"), "112223330001810623079040081 MG") << "MG registration to 13";
  // The emitente is P for the company's own invoice and T for the supplier's receipt further
  // below.
  EXPECT_EQ(a.at("data") + a.at("modelo") + a.at("serie") + a.at("numero") + a.at("cfop") + a.at("emitente"),
            "20240305551  0001235102P");
  // Goods of 100 + 30, freight of 10 and IPI of 5 make 145. The freight is also what appears under
  // outras.
  EXPECT_EQ(a.at("total"), "0000000014500") << "freight and IPI in the total";
  EXPECT_EQ(a.at("base") + a.at("icms"), "00000000100000000000001800");
  EXPECT_EQ(a.at("isenta"), "0000000003000") << "CST 40: total less base";
  EXPECT_EQ(a.at("outras"), "0000000001000");
  EXPECT_EQ(a.at("aliquota") + a.at("situacao"), "1800N");
  EXPECT_EQ(r50[1].at("cfop") + r50[1].at("total") + r50[1].at("base") + r50[1].at("aliquota"),
            "6102" "0000000005000" "0000000005000" "0700");
  const Campos& e = r50[2];
  // The receipt's number 12345678 is cut from the left to 345678 because the field has six digits.
  EXPECT_EQ(e.at("cnpj") + e.at("numero") + e.at("emitente"), "44555666000177345678T") << "the last six digits";
  // The total is 200 of goods plus 10 of IPI. As the ICMS is not recovered, the whole 210 goes to
  // outras.
  EXPECT_EQ(e.at("total") + e.at("base") + e.at("icms") + e.at("outras"),
            "0000000021000000000000000000000000000000000000021000")
      << "a receipt not recovering ICMS has base and ICMS 0";
  // Cancelled forms: zeros and the situation.
  for (int k : {3, 4, 5}) {
    // Cancelled forms keep their place and number but lose party, state, CFOP and amounts. The
    // zeros fill even the registration, where an existing party without one gets ISENTO.
    EXPECT_EQ(r50[k].at("cnpj") + r50[k].at("ie"), std::string(28, '0'));
    EXPECT_EQ(r50[k].at("uf") + r50[k].at("cfop") + r50[k].at("total") + r50[k].at("aliquota"),
              "  0000" + std::string(13, '0') + "0000");
  }
  // Status 02 is written as S, 05 as 4 and 03 as X, in the order of the invoices 124 to 126.
  EXPECT_EQ(r50[3].at("situacao") + r50[4].at("situacao") + r50[5].at("situacao"), "S4X");
  // The eleven digits of the CPF are filled with zeros to fourteen, and a party without
  // registration is written as ISENTO.
  EXPECT_EQ(r50[6].at("cnpj") + r50[6].at("ie"), "00012345678909ISENTO        ") << "person type F";
  EXPECT_EQ(r50[6].at("isenta"), "0000000001000");
  EXPECT_EQ(r50[7].at("ie") + r50[7].at("uf"), "ISENTO        DF");
  // Invoice 134 has one CFOP at two rates: the group at 18 comes before the one at 12, although
  // its item was entered second.
  EXPECT_EQ(r50[8].at("cfop") + r50[8].at("total") + r50[8].at("aliquota"), "5102" "0000000003000" "1800");
  EXPECT_EQ(r50[9].at("cfop") + r50[9].at("total") + r50[9].at("aliquota"), "5102" "0000000002000" "1200");
  // 51 of the first group: IPI and the IPI other amount.
  const auto r51 = registro(l, "51");
  // The ten lines of register 50 less the three cancelled forms, so index 2 is still the receipt.
  ASSERT_EQ(r51.size(), 7u);
  EXPECT_EQ(r51[0].at("serie") + r51[0].at("numero") + r51[0].at("cfop"), "1  0001235102");
  // Of the 145, the IPI base is 100 and the IPI is 5; the remaining 40 is the other amount.
  EXPECT_EQ(r51[0].at("total") + r51[0].at("ipi") + r51[0].at("isentaipi") + r51[0].at("outrasipi"),
            "0000000014500000000000050000000000000000000000004000");
  EXPECT_EQ(r51[0].at("brancos") + r51[0].at("situacao"), std::string(20, ' ') + "N");
  EXPECT_EQ(r51[2].at("ipi") + r51[2].at("outrasipi"), "00000000000000000000021000") << "IPI not recovered";
  // 54: the items in selection order, then the freight item 991.
  const auto r54 = registro(l, "54");
  ASSERT_GE(r54.size(), 4u);
  // The CST is the product's origin 0 followed by 00. Items are numbered again from 001 in the
  // order written, so product 30, entered third, is item 002.
  EXPECT_EQ(r54[0].at("cfop") + r54[0].at("cst") + r54[0].at("item") + r54[0].at("produto"),
            "5102000001" + std::string("00000000000010"))
      << "origin before a two-character CST";
  // Quantity has three decimals and amounts have two: 2 becomes 2000 at the end of its field, and
  // 100 becomes 10000.
  EXPECT_EQ(r54[0].at("quantidade") + r54[0].at("valor") + r54[0].at("base") + r54[0].at("ipi") + r54[0].at("aliquota"),
            "00000002000000000010000000000010000000000000500" "1800");
  EXPECT_EQ(r54[1].at("item") + r54[1].at("produto"), "00200000000000030");
  EXPECT_EQ(r54[2].at("item") + r54[2].at("quantidade") + r54[2].at("aliquota"), "003000000015000700");
  // The freight line has no product and no CST, both blank. It carries the CFOP of the item line
  // before it, and its quantity is zero while its value is the freight of 10.
  EXPECT_EQ(r54[3].at("cfop") + r54[3].at("cst") + r54[3].at("item") + r54[3].at("produto"),
            "6102   991" + std::string(14, ' '));
  EXPECT_EQ(r54[3].at("quantidade") + r54[3].at("valor"), "00000000000000000001000");
  // 75: the period's products with their rates; the service product has none.
  const auto r75 = registro(l, "75");
  // Products 10, 20 and 30 are listed once each, however many documents sold them; 40 is a
  // service.
  ASSERT_EQ(r75.size(), 3u);
  EXPECT_EQ(r75[0].at("produto") + r75[0].at("ncm") + r75[0].at("unidade"), "0000000000001073181500UN    ");
  EXPECT_EQ(r75[0].at("descricao"), pad("PARAFUSO SEXTAVADO", 53));
  EXPECT_EQ(r75[0].at("ipi") + r75[0].at("icms"), "0050018000000") << "IPI 5 as 00500";
  // The ICMS field opens with the rate in four digits, 0700 for 7 and 1250 for 12.5, and zeros
  // follow.
  EXPECT_EQ(r75[1].at("ipi") + r75[1].at("icms"), "0000007000000");
  EXPECT_EQ(r75[2].at("icms"), "12500000");
  // The CR LF put into the name becomes one blank, because a line break inside a field would cut
  // the record in two.
  EXPECT_EQ(r75[2].at("descricao"), pad("ARRUELA LISA", 53));
  EXPECT_EQ(d.at("50"), 10);
}

// Unlike the refused lines of the next test, which are collected in a list, an invoice without
// items ends the run at once with an exception.
TEST_F(Sintegra, AnInvoiceWithoutItemsStopsTheRun) {
  livro(202403, "2024-03-01", "2024-03-31");
  // An invoice before it has its registers written already when the run stops.
  saida(2, 122, 1, "2024-03-04", "00", 1);
  item("itsaida", 1, 2, 10, "cdcfop=5102, alicms=18, qtitem=1, vltotal=10, vlbaseicms=10, vlicms=1.8, nusticms='00'");
  saida(1, 123, 1, "2024-03-05", "00", 1);
  // This test calls the writer directly and not through arquivo(), so it has to save the documents
  // itself.
  docs.gravar();
  s.person.answerPath(caminho());
  try {
    TSintegra::Gerar_Sintegra(s.person, cdlp1a);
    // Reached only if no exception came; without it a run that succeeds would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Documento Nota Fiscal 000123 está sem os itens.\rFavor verificar.");
  }
  // Neither the file nor any part of it is left beside it.
  for (const auto& f : std::filesystem::directory_iterator(caminho().parent_path()))
    EXPECT_NE(f.path().filename().string().rfind(caminho().filename().string(), 0), 0u) << f.path();
  EXPECT_FALSE(std::filesystem::exists(caminho()));
}

// A line the validator refuses the file for (record 11 without the company's
// address or contact, a party it cannot name, a product whose 75 cannot be
// written, a CT-e without its taker) keeps the file from being written,
// whatever the answer to viewing the list: the file there before stays as it
// was and nothing is left beside it.
TEST_F(Sintegra, ALineTheValidatorRefusesKeepsTheFileAsItWas) {
  livro(202403, "2024-03-01", "2024-03-31");
  pessoa("cliente", 6, "F", "", "987.654.321-00", "", "RJ");
  saida(6, 128, 1, "2024-03-07", "00", 1);
  item("itsaida", 6, 6, 20, "cdcfop=5102, alicms=0, qtitem=1, vltotal=10, nusticms='41'");
  // The documents must be in the database before the loop, since the cases change them with plain
  // SQL updates.
  docs.gravar();
  // falta breaks the data and volta restores it, so each case starts from a file that could be
  // written. The run checks one reason at a time, named by linha.
  const struct {
    std::vector<std::string> falta, volta;
    const char* linha;  // the first line the list names
  } casos[] = {
      {{"update empresa set dsendereco=null, dsnumero='', nmcontador=null where cdempresa=1"},
       {"update empresa set dsendereco='RUA DA ESTAÇÃO', dsnumero='120', nmcontador='JOÃO CONTADOR' where "
        "cdempresa=1"},
       "Endereço da empresa não está preenchido."},
      {{"update saida set cdcliente=3 where cdsaida=6"}, {"update saida set cdcliente=1 where cdsaida=6"},
       "Documento Nota Fiscal 000128 com participante de tipo de pessoa inválido."},
      {{"update saida set cdcliente=4 where cdsaida=6"}, {"update saida set cdcliente=1 where cdsaida=6"},
       "Documento Nota Fiscal 000128 com CNPJ/CPF do participante com letras: ABCDEFGH000112."},
      {{"update saida set cdcliente=null where cdsaida=6"}, {"update saida set cdcliente=1 where cdsaida=6"},
       "Documento Nota Fiscal 000128 está sem participante."},
      {{"update produto set cdunidade=null where cdproduto=20"}, {"update produto set cdunidade=1 where cdproduto=20"},
       "Unidade não preenchida no produto 20 - PORCA."},
      // A CT-e whose taker type the form does not offer reaches the file only as a row.
      {{"insert into cte (cdempresa, cdcte, nucte, dtemissao, cdctetptomador, cdremetente, cddestinatario, "
        "cdrecebedor, cdcfop, vlreceber, vlbaseicms, vlicms, cdcteformapagamento, nustdocumento, nusticms) values (1, "
        "4, 58, '2024-03-10', 9, 1, 5, 6, 5353, 300, 300, 36, 3, '00', '00')",
        "insert into cteinfdocnfe (cdempresa, cdcteinfdocnfe, cdcte, nuserie, nunota, dtemissao, vltotal) values (1, "
        "99, 4, '1', '906', '2024-03-09', 1000)"},
       {"delete from cteinfdocnfe where cdcte=4", "update cte set nustdocumento='98' where cdcte=4", "delete from cte where cdcte=4"},
       "CT-e 000058 com tipo de tomador inválido."},
  };
  for (const auto& c : casos)
    for (const orvane::core::Button ver : {orvane::core::ButtonYes, orvane::core::ButtonNo}) {
      // The loop repeats the same checks for twelve runs; the trace names the case and the answer
      // in a failure message.
      SCOPED_TRACE(std::string(c.linha) + (ver == orvane::core::ButtonYes ? ", the list viewed" : ", not viewed"));
      for (const std::string& f : c.falta) x(f);
      {
        // The inner block closes the stream, so the old content is on disk before the run starts.
        std::ofstream antigo(caminho(), std::ios::binary | std::ios::trunc);
        antigo << "ANTIGO\r\n";
      }
      s.person.clear();
      s.person.forgetAnswers();
      s.person.answerPath(caminho());
      s.person.answer(ver);
      // An empty result tells the caller that nothing was written, the same result as for a
      // cancelled dialog.
      EXPECT_FALSE(TSintegra::Gerar_Sintegra(s.person, cdlp1a));
      std::ifstream in(caminho(), std::ios::binary);
      std::stringstream b;
      b << in.rdbuf();
      EXPECT_EQ(b.str(), "ANTIGO\r\n");
      // Anything whose name begins with the target's name would be a partial file of the run. The
      // target itself is skipped, since the old file must still be there.
      for (const auto& f : std::filesystem::directory_iterator(caminho().parent_path())) {
        if (f.path() == caminho()) continue;
        EXPECT_NE(f.path().filename().string().rfind(caminho().filename().string(), 0), 0u) << f.path();
      }
      if (ver == orvane::core::ButtonYes) {
        ASSERT_EQ(s.person.shownTexts().size(), 1u);
        // The list opens with the heading for errors, and the first error after it must be the one
        // this case provoked.
        const std::string& t = s.person.shownTexts()[0];
        EXPECT_EQ(t.rfind(std::string("Erros (o arquivo não é gerado enquanto houver um deles):\r\n") + c.linha, 0),
                  0u)
            << t;
      } else {
        EXPECT_TRUE(s.person.shownTexts().empty());
        // Whoever declines the list still learns the reason, because the last message carries the
        // first error itself.
        const std::string& m = s.person.messages().back().text;
        EXPECT_EQ(m.rfind("O arquivo não foi gerado: ", 0), 0u) << m;
        EXPECT_NE(m.find(c.linha), std::string::npos) << m;
      }
      for (const std::string& v : c.volta) x(v);
    }
  // The data mended: the file is written over the one there.
  EXPECT_EQ(registro(arquivo(), "50").size(), 1u);
}

// Three CT-e cover an exempt one, a cancelled one and one whose CFOP moves the value to outras.
// Customer 1 is the sender in all, 5 the recipient and 6 the receiver.
TEST_F(Sintegra, TheCompanysCteGiveRegisters70And71) {
  livro(202403, "2024-03-01", "2024-03-31");
  pessoa("cliente", 6, "F", "", "987.654.321-00", "", "RJ");
  configurarCte();
  // The CT-e typed as the form takes them: parties, taker, value, situation
  // and rate, payment; the CFOP as chosen; the notes it carries.
  auto cte = [&](int cd, int nu, int tomador, int cfop, const char* cst, std::vector<const char*> notas) {
    // The CT-e gets its parties first, then its notes, and last the values typed in the form. The
    // rate is 12 for CST 00 and 0 for other situations.
    auto& c = docs.cte("cdcte, nucte, dtemissao, cdremetente, cddestinatario, cdrecebedor, cdctetptomador",
                       std::to_string(cd) + ", " + std::to_string(nu) + ", '2024-03-10', 1, 5, 6, " +
                           std::to_string(tomador));
    for (const char* n : notas)
      c.nfe("nuserie, nunota, dtemissao, vltotal", std::string("'1', '") + n + "', '2024-03-09', 1000");
    c.digitar("vlfrete, nusticms, alicms, cdcfop, cdcteformapagamento, cdcondpagto",
              std::string("300, '") + cst + "', " + (std::string(cst) == "00" ? "12" : "0") + ", " +
                  std::to_string(cfop) + ", 3, 1");
  };
  cte(1, 55, 3, 5353, "40", {"901", "902", "903"});  // taker: the receiver, with a CPF only
  cte(2, 56, 3, 5353, "00", {"904"});                // cancelled
  cte(3, 57, 1, 6932, "00", {"905"});                // taker: the sender; the other party is the recipient
  docs.gravar();
  // The answers are given after the CT-e are saved: status 00 for the first and third, 02 for the
  // second, which cancels it.
  for (int cd : {1, 3}) docs.resposta(cd, "00", "");
  docs.resposta(2, "02", "");
  const auto l = arquivo();
  conferir90(l);
  const auto r70 = registro(l, "70");
  ASSERT_EQ(r70.size(), 3u);
  // The party of register 70 is the taker, here customer 6, whose CPF is filled with zeros to
  // fourteen digits.
  EXPECT_EQ(r70[0].at("cnpj") + r70[0].at("ie") + r70[0].at("uf"), "00098765432100ISENTO        RJ")
      << "a taker without registration";
  EXPECT_EQ(r70[0].at("modelo") + r70[0].at("serie") + r70[0].at("subserie") + r70[0].at("numero") + r70[0].at("cfop"),
            "571  0000555353");
  // The total has thirteen digits here, while base, icms, isenta and outras have fourteen, so the
  // same 300 appears in two widths.
  EXPECT_EQ(r70[0].at("total") + r70[0].at("isenta") + r70[0].at("outras"),
            "0000000030000" "00000000030000" "00000000000000")
      << "CST 40: the amount to receive is exempt";
  EXPECT_EQ(r70[0].at("frete") + r70[0].at("situacao"), "1N") << "payment 3 written as 1";
  // The cancelled CT-e keeps its number but has zeros for party, total and freight, as the
  // cancelled invoices have in register 50.
  EXPECT_EQ(r70[1].at("cnpj") + r70[1].at("numero") + r70[1].at("total") + r70[1].at("frete") + r70[1].at("situacao"),
            std::string(14, '0') + "000056" + std::string(13, '0') + "0S");
  EXPECT_EQ(r70[2].at("cnpj") + r70[2].at("outras"), "11222333000181" "00000000030000") << "CFOP 6932: other";
  const auto r71 = registro(l, "71");
  ASSERT_EQ(r71.size(), 4u) << "three of the first CT-e, none of the cancelled one";
  for (int k = 0; k < 3; ++k) {
    // Each carried note gives one line: the first fields repeat the taker and the CT-e, the others
    // describe the note.
    EXPECT_EQ(r71[k].at("cnpj") + r71[k].at("numero"), "00098765432100000055");
    // The party of the note is the sender, because the taker is the receiver.
    EXPECT_EQ(r71[k].at("ufnota") + r71[k].at("cnpjnota") + r71[k].at("ienota"), "MG11222333000181" "0623079040081 ")
        << "the registration's digits, whole";
    EXPECT_EQ(r71[k].at("datanota") + r71[k].at("modelonota") + r71[k].at("serienota"), "20240309551  ")
        << "the series an alphanumeric field";
    EXPECT_EQ(r71[k].at("valornota") + r71[k].at("brancos"), "00000000100000" + std::string(12, ' '));
  }
  // The notes follow in the order they were added, 901 to 903, each with its number in six digits.
  EXPECT_EQ(r71[0].at("numeronota") + r71[2].at("numeronota"), "000901000903");
  // When the sender is the taker, the other party is customer 5, so the state changes to DF.
  EXPECT_EQ(r71[3].at("ufnota") + r71[3].at("cnpjnota"), "DF33444555000100") << "the recipient";
  EXPECT_TRUE(s.person.messages().empty()) << "no list";
}

// Product 50 has stock but no sale, product 10 has both, and product 20 has a history with zero
// stock.
TEST_F(Sintegra, AFebruaryBookCarriesTheStockOfTheYearsEnd) {
  produto(50, "CHAPA", 1, 1, 18, 0);
  auto historico = [&](int p, const char* d, double qt, double vl) {
    x("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values (1, " +
      std::to_string(p) + ", '" + d + "', " + std::to_string(qt) + ", 1, " + std::to_string(vl) + ")");
  };
  // Of these dates for product 50 the middle one must win: November is older, and January is after
  // the year's end. Its quantity 4 and balance 12.5 are the figures expected below.
  historico(50, "2023-11-30", 9, 90);
  historico(50, "2023-12-20", 4, 12.5);
  historico(50, "2024-01-10", 7, 70);
  historico(10, "2023-12-31", 2, 6);
  historico(20, "2023-12-31", 0, 0);
  livro(202402, "2024-02-01", "2024-02-29");
  saida(1, 1, 1, "2024-02-10", "00", 1);
  item("itsaida", 1, 1, 10, "cdcfop=5102, alicms=18, qtitem=1, vltotal=10, vlbaseicms=10, vlicms=1.8, nusticms='00'");
  const auto l = arquivo();
  conferir90(l);
  const auto r74 = registro(l, "74");
  ASSERT_EQ(r74.size(), 2u) << "no stock, no line";
  EXPECT_EQ(r74[0].at("data") + r74[0].at("produto"), "2023123100000000000010");
  // The quantity 4 has three decimals and the balance 12.50 two, both in thirteen digits.
  EXPECT_EQ(r74[1].at("produto") + r74[1].at("quantidade") + r74[1].at("valor"),
            "00000000000050" "0000000004000" "0000000001250")
      << "the latest history on or before 31 December";
  // The stock belongs to the company, so its own CNPJ is written, while registration and state,
  // fourteen and two characters, stay blank.
  EXPECT_EQ(r74[1].at("posse") + r74[1].at("cnpj") + r74[1].at("ie") + r74[1].at("uf"),
            "112345678000195" + std::string(16, ' '));
  const auto r75 = registro(l, "75");
  // Product 50 was not sold in February, but a product named in register 74 needs its line in 75
  // as well.
  ASSERT_EQ(r75.size(), 2u);
  EXPECT_EQ(r75[0].at("produto"), "00000000000010");
  EXPECT_EQ(r75[1].at("produto") + r75[1].at("unidade"), "00000000000050UN    ") << "after the period's products";
  // A March book has no register 74.
  livro(202403, "2024-03-01", "2024-03-31");
  EXPECT_TRUE(registro(arquivo(), "74").empty());
}

// One day of two printers is followed by forty consumer invoices, so that registers 60 and 61 are
// checked together with the order of their subtypes.
TEST_F(Sintegra, PrintersAndConsumerInvoices) {
  livro(202401, "2024-01-01", "2024-01-31");
  x("update empresa set bolivrofiscalsintegraecfitem='S' where cdempresa=1");
  x("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nuserie) values (1, 1, 'ECF A', 'SER-A')");
  x("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nuserie) values (1, 2, 'ECF B', 'SER-B')");
  // Adds one 60M and one 60A row for a printer's day; the 60D lines come from the sales of that
  // printer.
  auto dia = [&](const char* serie, const char* ini, int ordem) {
    x(std::string("insert into reg60m (cdempresa, dtemissao, nuserie, nuordseq, mddocfiscal, cooinicial, coofinal, "
                  "nureducaoz, nucro, vlbruta, vlequipamento) values (1, '2024-01-10', '") +
      serie + "', " + std::to_string(ordem) + ", '2D', '" + ini + "', '150', '12', '1', 1234.56, 99999.99)");
    x(std::string("insert into reg60a (cdempresa, dtemissao, nuserie, staliquota, vltotalparcial) values (1, "
                  "'2024-01-10', '") +
      serie + "', '1800', 100)");
  };
  // SER-B is inserted first on purpose, so the order expected below cannot come from the order of
  // insertion. The 0 given to SER-A as its first counter causes the warning.
  dia("SER-B", "100", 2);
  dia("SER-A", "0", 1);
  // The last argument is the tpsaida that has the serial SER-A, which ties this sale to that
  // printer. No sale is tied to SER-B, so it has no 60D.
  saida(1, 1, 3, "2024-01-10", "00", 0, 0, 5102, "2D", 1);
  item("itsaida", 1, 1, 10, "alicms=18, nusticms='00', qtitem=2, vltotal=100, vldesconto=10, vlbaseicms=90, vlicms=16.2");
  item("itsaida", 2, 1, 20, "alicms=0, nusticms='102', qtitem=1, vltotal=5, vlbaseicms=0, vlicms=0");
  item("itsaida", 4, 1, 21, "alicms=0, nusticms='160', qtitem=1, vltotal=5, vlbaseicms=0, vlicms=0");
  item("itsaida", 5, 1, 22, "alicms=0, nusticms='40', qtitem=1, vltotal=5, vlbaseicms=0, vlicms=0");
  item("itsaida", 6, 1, 23, "alicms=0, nusticms='500', qtitem=1, vltotal=5, vlbaseicms=0, vlicms=0");
  item("itsaida", 7, 1, 24, "alicms=7, nusticms='00', qtitem=1, vltotal=5, vlbaseicms=5, vlicms=0.35");
  // Product 20 is sold again, now at 12.5: the same product at another rate must give a second 60D
  // line.
  item("itsaida", 3, 1, 20, "alicms=12.5, nusticms='00', qtitem=1, vltotal=8, vlbaseicms=8, vlicms=1");
  // Forty sales of 10 with ICMS of 1.25 share day, series and rate, and so fall into a single line
  // of register 61.
  for (int n = 101; n <= 140; ++n) {
    saida(1000 + n, n, 2, "2024-01-15", "00", 0, 0, 5102, "65");
    item("itsaida", 1000 + n, 1000 + n, 30, "alicms=12.5, qtitem=1, vltotal=10, vlbaseicms=10, vlicms=1.25");
  }
  // Cancelled sales sold nothing: neither in 61 and 61R nor in 60D.
  saida(1141, 141, 2, "2024-01-15", "02", 0, 0, 5102, "65");
  item("itsaida", 1141, 1141, 30, "alicms=12.5, qtitem=100, vltotal=1000, vlbaseicms=1000, vlicms=125");
  saida(6, 6, 3, "2024-01-10", "02", 0, 0, 5102, "2D", 1);
  item("itsaida", 8, 6, 25, "alicms=18, nusticms='00', qtitem=1, vltotal=500, vlbaseicms=500, vlicms=90");
  // A product sold without ICMS base on one of them.
  item("itsaida", 2000, 1101, 40, "alicms=12.5, qtitem=3, vltotal=6, vlbaseicms=0, vlicms=0");
  // The list holds a warning: the file is written whatever the answer to viewing it.
  auto l = arquivo();
  EXPECT_EQ(s.person.messages().back().text, "Foram encontrados erros ao gerar o arquivo.\rDeseja visualizá-los?");
  EXPECT_TRUE(s.person.shownTexts().empty());
  // The second run views the list and must give exactly the same lines: a warning does not change
  // the file.
  EXPECT_EQ(arquivo(orvane::core::ButtonYes), l);
  conferir90(l);
  std::vector<std::string> sessenta;
  // Reduces each line to its subtype and the printer's serial, which starts at byte 12 and is 20
  // wide, so the order can be compared as a whole.
  for (const std::string& x : l)
    if (x.rfind("60", 0) == 0) sessenta.push_back(x.substr(0, 3) + orvane::core::trimBlanks(x.substr(11, 20)));
  EXPECT_EQ(sessenta, (std::vector<std::string>{"60MSER-A", "60ASER-A", "60DSER-A", "60DSER-A", "60DSER-A", "60DSER-A",
                                                 "60DSER-A", "60DSER-A", "60DSER-A", "60MSER-B", "60ASER-B"}))
      << "each printer's day with its own 60A and 60D, in serial order";
  const auto m = registro(l, "60M");
  EXPECT_EQ(m[0].at("cooinicial") + m[0].at("coofinal") + m[0].at("ordem") + m[0].at("cro"), "000000000150001001");
  EXPECT_EQ(m[0].at("bruta") + m[0].at("gt"), "0000000000123456" "0000000009999999");
  EXPECT_EQ(registro(l, "60A")[0].at("st") + registro(l, "60A")[0].at("valor"), "1800000000010000");
  const auto dd = registro(l, "60D");
  ASSERT_EQ(dd.size(), 7u);
  // The value is net of the discount: 100 less 10 is 90, and the quantity 2 has three decimals.
  EXPECT_EQ(dd[0].at("produto") + dd[0].at("quantidade") + dd[0].at("valor"),
            "00000000000010" "0000000002000" "0000000000009000");
  EXPECT_EQ(dd[0].at("base") + dd[0].at("icms"), "0000000000009000" "0000000001620");
  // The rate with two decimals, or the printer's code of an untaxed situation.
  std::vector<std::string> st;
  // The last two digits identify the product, since the field holds fourteen and the codes here
  // have two.
  for (const auto& d : dd) st.push_back(d.at("produto").substr(12) + ":" + d.at("st"));
  // A taxed item shows its rate. Among the untaxed ones, CST 102 gives N, 160 and 500 give F, and
  // 40 gives I; the origin digit in front does not change the letter.
  EXPECT_EQ(st, (std::vector<std::string>{"10:1800", "20:1250", "20:N   ", "21:F   ", "22:I   ", "23:F   ", "24:0700"}));
  // arquivo() clears the texts before each run, so this one belongs to the second run, where the
  // answer was yes.
  ASSERT_EQ(s.person.shownTexts().size(), 1u);
  EXPECT_EQ(s.person.shownTexts()[0],
            "Avisos (o arquivo é gerado com eles):\r\nRegistro 60M está com o COO inicial igual a 0 no dia 10/01/2024.");
  const auto r61 = registro(l, "61");
  ASSERT_EQ(r61.size(), 1u);
  EXPECT_EQ(r61[0].at("data") + r61[0].at("modelo") + r61[0].at("serie") + r61[0].at("primeiro") + r61[0].at("ultimo"),
            "2024011565   000101000140");
  // The total is 40 times 10 plus 6, the base is 400 and the ICMS is 40 times 1.25, or 50.
  EXPECT_EQ(r61[0].at("total") + r61[0].at("base") + r61[0].at("icms"), "0000000040600" "0000000040000" "000000005000");
  EXPECT_EQ(r61[0].at("isenta") + r61[0].at("outras") + r61[0].at("aliquota"),
            "0000000000000" "0000000000600" "1250")
      << "other is what the base leaves of the total";
  const auto r61r = registro(l, "61R");
  // Register 61 adds up by day and rate, 61R by month and product, so the two products that shared
  // one line are now apart.
  ASSERT_EQ(r61r.size(), 2u);
  EXPECT_EQ(r61r[0].at("mesano") + r61r[0].at("produto") + r61r[0].at("quantidade") + r61r[0].at("aliquota"),
            "012024" "00000000000030" "0000000040000" "1250");
  EXPECT_EQ(r61r[0].at("valor") + r61r[0].at("base"), "0000000000040000" "0000000000040000");
  EXPECT_EQ(r61r[1].at("produto") + r61r[1].at("valor") + r61r[1].at("base") + r61r[1].at("aliquota"),
            "00000000000040" "0000000000000600" "0000000000000600" "1250")
      << "without a base, the value";
  // The printer's products get their 75 first.
  const auto r75 = registro(l, "75");
  ASSERT_GE(r75.size(), 3u);
  EXPECT_EQ(r75[0].at("produto") + r75[1].at("produto") + r75[2].at("produto"),
            "00000000000010" "00000000000020" "00000000000030");
  // Without the setting: no 61, 61R nor "61" pair.
  x("update empresa set bolivrofiscalsintegraecfitem='N' where cdempresa=1");
  l = arquivo();
  EXPECT_TRUE(registro(l, "61").empty());
  EXPECT_TRUE(registro(l, "61R").empty());
  // With the setting off, the type is missing from the totals altogether and is not declared with
  // 0.
  EXPECT_EQ(conferir90(l).count("61"), 0u);
}

TEST_F(Sintegra, NineTypesTakeTwoTotalLines) {
  livro(202402, "2024-02-01", "2024-02-29");
  x("update empresa set bolivrofiscalsintegraecfitem='S' where cdempresa=1");
  saida(1, 1, 1, "2024-02-10", "00", 1);
  // The tax substitution amounts are what brings register 53 into the file.
  item("itsaida", 1, 1, 10,
       "cdcfop=5401, alicms=18, qtitem=1, vltotal=10, vlbaseicms=10, vlicms=1.8, vlbaseicmssubtrib=12, "
       "vlicmssubtrib=0.36, nusticms='10'");
  x("insert into reg60m (cdempresa, dtemissao, nuserie, cooinicial, coofinal) values (1, '2024-02-11', 'X', '1', "
    "'2')");
  saida(2, 2, 2, "2024-02-12", "00", 0, 0, 5102, "65");
  item("itsaida", 2, 2, 20, "alicms=7, qtitem=1, vltotal=10, vlbaseicms=10, vlicms=0.7");
  configurarCte();
  auto& c = docs.cte("cdcte, nucte, dtemissao, cdremetente, cdctetptomador", "1, 1, '2024-02-13', 1, 1");
  c.nfe("nuserie, nunota, dtemissao, vltotal", "'1', '5', '2024-02-13', 10");
  c.digitar("vlfrete, nusticms, alicms, cdcfop, cdcondpagto", "10, '00', 12, 5353, 1");
  docs.gravar();
  docs.resposta(1, "00", "");
  x("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values (1, "
    "30, '2023-12-31', 1, 1, 1)");
  const auto l = arquivo();
  const auto d = conferir90(l);
  const auto r90 = registro(l, "90");
  ASSERT_EQ(r90.size(), 2u);
  // The 95 bytes hold nine whole pairs, 90 characters, and five blanks remain. The tenth pair, 75,
  // therefore opens a second line.
  EXPECT_EQ(r90[0].at("pares").substr(0, 90),
            "500000000151000000015300000001540000000160000000016100000002700000000171000000017400000001");
  EXPECT_EQ(r90[0].at("pares").substr(90) + r90[0].at("linhas"), "     2");
  // Six zeros in front of the total complete its eight digits as long as the file has between 10
  // and 99 lines.
  EXPECT_EQ(orvane::core::trimBlanks(r90[1].at("pares")), "7500000003" "99" + std::string("000000") +
                                                               std::to_string(l.size()));
  // The thirteen are one each of 50, 51, 53, 54, 60, 70, 71 and 74, two of 61 counting 61R, and
  // three of 75.
  EXPECT_EQ(d.at("99"), 17) << "10, 11, both 90 lines and thirteen register lines";
}

// The items are read for the whole month beside the documents: a cancelled
// invoice's items, those of a series left out under the same number and a
// receipt of the same number and day stay with their own documents.
TEST_F(Sintegra, EachDocumentTakesOnlyItsOwnItems) {
  livro(202403, "2024-03-01", "2024-03-31");
  saida(1, 200, 1, "2024-03-05", "02", 1);
  item("itsaida", 1, 1, 30, "cdcfop=5102, alicms=12.5, qtitem=9, vltotal=900, vlbaseicms=900, vlicms=112.5");
  saida(2, 201, 3, "2024-03-05", "00", 1, 0, 5102, "2D");
  item("itsaida", 2, 2, 30, "cdcfop=5102, alicms=12.5, qtitem=8, vltotal=800");
  saida(3, 201, 1, "2024-03-05", "00", 1);
  item("itsaida", 3, 3, 10, "cdcfop=5102, alicms=18, qtitem=1, vltotal=20, vlbaseicms=20, vlicms=3.6, nusticms='00'");
  saida(4, 202, 1, "2024-03-05", "00", 2);
  item("itsaida", 4, 4, 20, "cdcfop=5102, alicms=7, qtitem=2, vltotal=30, vlbaseicms=30, vlicms=2.1, nusticms='00'");
  entrada(1, "201", 1, "1", "2024-03-04", "2024-03-05", "55", 1102);
  item("itentrada", 5, 1, 20, "cdcfop=1102, alicms=7, qtitem=3, vltotal=40, nusticms='00'");
  const auto l = arquivo();
  conferir90(l);
  const auto r50 = registro(l, "50");
  ASSERT_EQ(r50.size(), 4u);
  // Joins the chosen fields with bars, so one comparison covers several of them and a failure
  // still shows where each ends.
  auto campos = [](const Campos& c, std::initializer_list<const char*> nomes) {
    std::string r;
    for (const char* n : nomes) r += c.at(n) + "|";
    return r;
  };
  // The cancelled invoice has an item of 900, yet its total must be zero.
  EXPECT_EQ(r50[0].at("situacao") + r50[0].at("total"), "S" + std::string(13, '0'));
  // The 20 is the item of series 1; the 800 sold under the same number in the 2D series must not
  // be added.
  EXPECT_EQ(campos(r50[1], {"numero", "emitente", "total", "aliquota"}), "000201|P|0000000002000|1800|");
  EXPECT_EQ(campos(r50[2], {"numero", "emitente", "total", "aliquota"}), "000202|P|0000000003000|0700|");
  EXPECT_EQ(campos(r50[3], {"numero", "emitente", "total", "aliquota"}), "000201|T|0000000004000|0700|");
  const auto r54 = registro(l, "54");
  ASSERT_EQ(r54.size(), 3u);
  // Numbering restarts at 001 for each document, and the quantities 1, 2 and 3 tell the three
  // apart.
  EXPECT_EQ(campos(r54[0], {"item", "produto", "quantidade"}), "001|00000000000010|00000001000|");
  EXPECT_EQ(campos(r54[1], {"item", "produto", "quantidade"}), "001|00000000000020|00000002000|");
  EXPECT_EQ(campos(r54[2], {"item", "produto", "quantidade"}), "001|00000000000020|00000003000|");
}


// Register 75 lists the goods of the period's documents, those the pass of
// registers 50 to 54 leaves out among them (consumer invoices, a goods item
// under a service series, a cancelled invoice, a consumer invoice after the
// pass's last document), but not those of model 2D, of situation 03, under
// CFOP 5206, of the receipts of models 06 and 29, nor service products.
TEST_F(Sintegra, RegisterSeventyFiveTakesTheGoodsOfEveryDocumentButTheExcludedOnes) {
  livro(202403, "2024-03-01", "2024-03-31");
  for (int cd : {50, 60, 70, 80, 90, 100}) produto(cd, ("PRODUTO " + std::to_string(cd)).c_str(), 1, 1, 18, 0);
  // A service series with a goods item: its document stays out of registers 50 to 54, but product
  // 100 must still be listed.
  x("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 4, '99', "
    "'1', 0, 'S')");
  struct Doc {
    int cd, serie;
    const char* data;
    const char* situacao;
    const char* modelo;
    int produto, cfop;
  };
  for (const Doc& d : {Doc{1, 2, "2024-03-31", "00", "65", 10, 5102}, Doc{2, 3, "2024-03-02", "00", "2D", 20, 5102},
                       Doc{3, 1, "2024-03-03", "03", "55", 30, 5102}, Doc{4, 1, "2024-03-03", "02", "55", 50, 5102},
                       Doc{5, 1, "2024-03-04", "00", "55", 60, 5206}, Doc{6, 4, "2024-03-06", "00", "99", 100, 5102},
                       Doc{7, 1, "2024-03-06", "00", "55", 40, 5102}}) {
    // The numbers run from 301 to 307, following the code, which is how the last check recognises
    // the invoices.
    saida(d.cd, 300 + d.cd, d.serie, d.data, d.situacao, 1, 0, d.cfop, d.modelo);
    item("itsaida", d.cd, d.cd, d.produto,
         "cdcfop=" + std::to_string(d.cfop) + ", alicms=18, qtitem=1, vltotal=10, vlbaseicms=10, vlicms=1.8, "
         "nusticms='00'");
  }
  // A second item on invoice 5 under CFOP 5102: product 70 is listed and product 60 is not, so the
  // exclusion of 5206 works by item and not by invoice.
  item("itsaida", 8, 5, 70, "cdcfop=5102, alicms=18, qtitem=1, vltotal=10, vlbaseicms=10, vlicms=1.8, nusticms='00'");
  entrada(1, "401", 1, "1", "2024-03-04", "2024-03-05", "06", 1253);
  item("itentrada", 9, 1, 80, "cdcfop=1253, alicms=18, qtitem=1, vltotal=10, nusticms='00'");
  entrada(2, "402", 1, "1", "2024-03-04", "2024-03-05", "29", 1102);
  item("itentrada", 10, 2, 90, "cdcfop=1102, alicms=18, qtitem=1, vltotal=10, nusticms='00'");
  const auto l = arquivo();
  conferir90(l);
  std::string produtos;
  for (const Campos& c : registro(l, "75")) produtos += c.at("produto").substr(10) + " ";
  // The last four digits of each product: 10 from the consumer invoice, 50 from the cancelled one,
  // 70 from invoice 5 and 100 from the service series.
  EXPECT_EQ(produtos, "0010 0050 0070 0100 ");
  // The pass: the cancelled invoices, invoice 5 and the model 06 receipt; the
  // invoice of services only is not in it.
  std::string notas;
  for (const Campos& c : registro(l, "50")) notas += c.at("numero") + c.at("situacao") + " ";
  EXPECT_EQ(notas, "000303X 000304S 000305N 000305N 000401N ") << "invoice 5 by its two CFOPs";
}

}  // namespace
