// The accounting export on a seeded company: a receivable settled with
// interest and discount as Alterdata's and Mastermaq's files byte for byte
// (Windows-1252, quoted fields, CR LF), the amounts' text, a history holding
// quotes read back by a CSV reader, the Mastermaq code check, incomplete data
// reported once and no file, the company settings and the closing refused,
// and the period's edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "finance/export/impressao/movimentacao_financeira.h"
#include "core/errors.h"
#include "core/text.h"
#include "platform/db/connection.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace orvane::accountingtest {
namespace {

namespace fs = std::filesystem;
using accounting::TReport;
using core::Date;

// Both ends matter beyond the filter: the Mastermaq file is named after them, and the accounts
// must be closed up to the last day.
const Date kInicio = Date::fromCivil(2024, 3, 1);
const Date kFim = Date::fromCivil(2024, 3, 31);

// Seeds what a complete export needs, so a test removes or changes just the piece it is about.
// Account 90 is the bank side, customer 1 the receivable side, and recebimento() joins the two.
class Exportacao : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // With nucnpjalterdata null, the Alterdata file name carries the digits of nucnpj:
    // MOVCTB_12345678000195.csv. The two codes are the accounts that interest (3.1.01) and
    // discount (4.1.01) are booked on.
    exec("update empresa set nucnpj='12.345.678/0001-95', nucnpjalterdata=null, cdcreditoduplicatajuros='3.1.01', "
         "cdcreditoduplicatadesconto='4.1.01' where cdempresa=1");
    // The account type has a code of its own, 1.1.02, but the expected files show the account's
    // 1.1.01: the account's code comes before that of its type.
    exec("insert into tpconta (cdempresa, cdtpconta, nmtpconta, nucntcontabil) values (1, 90, 'BANCOS', '1.1.02')");
    exec("insert into conta (cdempresa, cdconta, cdtpconta, nmconta, nucntcontabil) values (1, 90, 90, 'CAIXA', "
         "'1.1.01')");
    // Closed exactly on the last day of the period; one day less and the export is refused.
    exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 90, '2024-03-31')");
    // The name has an accented letter and quotes, so the encoding and the quoting are exercised
    // wherever it appears in a history.
    cliente(1, "JOSÉ \"ZÉ\" LTDA", "J", "1.1.03.001");
    // Named after the session's database, whose name carries the process: the embedded and the
    // server runs of this program share one test folder.
    pasta = s->file().parent_path() / ("export-" + s->file().stem().string());
    fs::create_directories(pasta);
  }
  void TearDown() override {
    // The session is released before its export folder is deleted. The folder's path was copied in
    // SetUp, so it is still valid here.
    s.reset();
    fs::remove_all(pasta);
  }
  void exec(const std::string& sql) { s->confire().execute(sql); }
  void cliente(int cd, const std::string& rz, const std::string& tp, const std::string& conta) {
    // An empty type or account is stored as NULL, not as an empty string, which is how a test
    // makes an incomplete customer. The name serves as both nmcliente and rzsocial.
    s->confire().execute(
        "insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucntcontabil) values (1, :c, :r, "
        ":r, :t, :n)",
        {{"c", cd}, {"r", rz}, {"t", tp.empty() ? core::Value(core::Null{}) : core::Value(tp)},
         {"n", conta.empty() ? core::Value(core::Null{}) : core::Value(conta)}});
  }
  // A receivable of the customer settled on the day through account 90.
  void recebimento(int cd, int cliente, const std::string& dia, const std::string& valores) {
    // One number keys the receivable, the bank move and the settlement, so a test must not repeat
    // it; the document number is 100 times it. `valores` is pasted in as "paid, interest,
    // discount". The bank move is 1005 whatever `valores` says, yet "1000, 0, 0" is exported as
    // 1000: the posting's amount comes from the settlement.
    const std::string c = std::to_string(cd);
    testkit::comMarcaDeSaldos(
        s->confire(),
        "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata) values (1, " + c + ", '" +
            std::to_string(100 * cd) + "', " + std::to_string(cliente) + ", 1000);" +
            "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento) values "
            "(1, " + c + ", 90, 'C', '" + dia + "', 1005);" +
            "insert into baixa (cdempresa, cdbaixa, nubaixa, cdduplicata, cdmovbancario, dtbaixa, vlbaixa, vljuro, "
            "vldesconto) values (1, " + c + ", '" + c + "-1', " + c + ", " + c + ", '" + dia + "', " + valores + ")");
  }
  std::string ler(const fs::path& p) {
    // Binary mode keeps CR LF as the two bytes that were written. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::unique_ptr<testkit::TestSession> s;
  fs::path pasta;
};

// The fields of one line as a CSV reader reads them: quoted, "" inside.
std::vector<std::string> campos(const std::string& linha, char sep) {
  std::vector<std::string> r;
  std::size_t i = 0;
  // At the top of each turn `i` stands on a field's opening quote. A wrong character is reported
  // by the EXPECT but does not stop the reading; `i` still advances, so the loop ends on malformed
  // lines too.
  while (i < linha.size()) {
    EXPECT_EQ(linha[i], '"') << linha;
    std::string f;
    for (++i; i < linha.size(); ++i) {
      // A doubled quote is one quote of the text and must be tested before the closing quote. From
      // "ZÉ ""A""" the field is ZÉ "A". A separator inside the quotes is plain text.
      if (linha[i] == '"' && i + 1 < linha.size() && linha[i + 1] == '"') {
        f += '"';
        ++i;
      } else if (linha[i] == '"') {
        // Steps past the closing quote, leaving `i` on the separator or at the end of the line.
        ++i;
        break;
      } else {
        f += linha[i];
      }
    }
    r.push_back(f);
    if (i < linha.size()) {
      EXPECT_EQ(linha[i], sep) << linha;
      ++i;
    }
  }
  return r;
}

// One posting as the accounting software imports it.
struct Lancamento {
  // Both readers fill this by position, so the order of the fields is part of their contract:
  // debit, credit, date, history, document, then the amount.
  std::string debito, credito, data, historico, documento;
  // Whole cents, so sums and comparisons are exact.
  long long centavos = 0;
  // Compares all the fields, which lets a test state that two files in different layouts carry the
  // same postings.
  bool operator==(const Lancamento&) const = default;
};

// An amount of the files in cents: digits, then "," and the decimals without a
// trailing zero; anything else (a point, a thousands separator, "1,50") is refused.
long long centavosDoTexto(const std::string& v) {
  const std::size_t virgula = v.find(',');
  // Without a comma `virgula` is npos, and substr then takes the whole text.
  const std::string inteiro = v.substr(0, virgula);
  const std::string fracao = virgula == std::string::npos ? "" : v.substr(virgula + 1);
  auto digitos = [](const std::string& t) {
    // An empty part is refused, so "10," and ",5" both fail.
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  };
  // A leading zero is accepted only when it is the whole integer part: "0" and "0,05" pass, "05"
  // does not. The decimals are one or two digits and do not end in zero.
  if (!digitos(inteiro) || (inteiro.size() > 1 && inteiro[0] == '0') ||
      (virgula != std::string::npos && (!digitos(fracao) || fracao.size() > 2 || fracao.back() == '0')))
    throw std::runtime_error("valor fora do leiaute: " + v);
  // The added zero turns tenths into cents: "1234,5" gives 123400 + 50 = 123450. With two decimals
  // it is cut off again: "0,05" becomes "050", then "05", so 5.
  return std::stoll(inteiro) * 100 + (fracao.empty() ? 0 : std::stoll((fracao + "0").substr(0, 2)));
}

bool dataDoLeiaute(const std::string& d) {
  // The length is tested first, so the fixed positions read here and below exist.
  if (d.size() != 10 || d[2] != '/' || d[5] != '/') return false;
  // The digits are checked before std::stoi, which would otherwise throw on letters. Only the
  // shape and the ranges are checked, not the calendar: 31/02/2024 passes.
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  const int dia = std::stoi(d.substr(0, 2)), mes = std::stoi(d.substr(3, 2));
  return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12;
}

// The file's lines: Windows-1252 text, every line ended by CR LF.
std::vector<std::string> linhasDoArquivo(const std::string& bytes) {
  std::vector<std::string> r;
  std::size_t i = 0;
  // An empty file gives no lines and no error, which is what a period without postings produces.
  while (i < bytes.size()) {
    const std::size_t fim = bytes.find("\r\n", i);
    if (fim == std::string::npos) throw std::runtime_error("linha sem CR LF no fim do arquivo");
    const std::string l = bytes.substr(i, fim - i);
    // A CR or LF on its own means a text broke its line, so it is an error and not a second line.
    if (l.find_first_of("\r\n") != std::string::npos) throw std::runtime_error("quebra de linha solta: " + l);
    // Converted after the split, so the callers compare UTF-8 with the literals of this source.
    r.push_back(core::cp1252ToUtf8(l));
    i = fim + 2;
  }
  return r;
}

// Reads an Alterdata file as the importer does: nine quoted fields, the first,
// the cost centre and the history code empty.
std::vector<Lancamento> lerAlterdata(const std::string& bytes) {
  std::vector<Lancamento> r;
  for (const std::string& l : linhasDoArquivo(bytes)) {
    const std::vector<std::string> f = campos(l, ',');
    // The count comes first because the tests after it index the fields. History and document may
    // be empty; the two accounts may not.
    if (f.size() != 9 || !f[0].empty() || !f[5].empty() || !f[6].empty() || f[1].empty() || f[2].empty() ||
        !dataDoLeiaute(f[3]))
      throw std::runtime_error("linha fora do leiaute Alterdata: " + l);
    // The file has the amount fifth and the history and document last; this puts them in the order
    // of Lancamento.
    r.push_back({f[1], f[2], f[3], f[7], f[8], centavosDoTexto(f[4])});
  }
  return r;
}

// Reads a Mastermaq file: nineteen quoted fields, a debit line and then the
// credit line of the same posting, the postings numbered 1, 2, 3 ...
std::vector<Lancamento> lerMastermaq(const std::string& bytes, const std::string& cnpj) {
  const std::vector<std::string> linhas = linhasDoArquivo(bytes);
  // Two lines make a posting, so an odd count means one side is missing. It also keeps linhas[i +
  // 1] in range below.
  if (linhas.size() % 2 != 0) throw std::runtime_error("lançamento sem a linha de crédito");
  std::vector<Lancamento> r;
  for (std::size_t i = 0; i < linhas.size(); i += 2) {
    const std::vector<std::string> d = campos(linhas[i], ';'), c = campos(linhas[i + 1], ';');
    const std::string numero = std::to_string(i / 2 + 1);
    for (const auto* f : {&d, &c}) {
      // The side is known by which vector the pointer names; it decides the letter in field 6 and
      // the last field, "1" for debit and "2" for credit.
      const bool debito = f == &d;
      const std::vector<std::string>& x = *f;
      // Besides its fixed fields, a line must repeat its amount (7 equal to 2) and carry the
      // company's CNPJ in field 8.
      if (x.size() != 19 || x[0] != numero || !dataDoLeiaute(x[1]) || x[3] != "1" || !x[4].empty() ||
          x[5].empty() || x[6] != (debito ? "D" : "C") || x[7] != x[2] || x[8] != cnpj || !x[9].empty() ||
          x[12] != "N" || x[13] != "D" || !x[14].empty() || !x[15].empty() || !x[16].empty() || !x[17].empty() ||
          x[18] != (debito ? "1" : "2"))
        throw std::runtime_error("linha fora do leiaute Mastermaq: " + linhas[i + (debito ? 0 : 1)]);
    }
    // Date, amount, document and history must be equal on both sides; the account in field 5 is
    // what tells them apart.
    for (int k : {1, 2, 10, 11})
      if (d[k] != c[k]) throw std::runtime_error("débito e crédito diferem: " + linhas[i]);
    // Each line gives its own account, debit first. The rest is taken from the debit line, having
    // just been found equal, with history (11) before document (10) as Lancamento wants.
    r.push_back({d[5], c[5], d[1], d[11], d[10], centavosDoTexto(d[2])});
  }
  return r;
}

// What the postings leave on an account: credits less debits, in cents.
long long saldoCredor(const std::vector<Lancamento>& l, const std::string& conta) {
  long long s = 0;
  // A posting that names the account on both sides adds nothing.
  for (const Lancamento& x : l) s += (x.credito == conta ? x.centavos : 0) - (x.debito == conta ? x.centavos : 0);
  return s;
}

TEST(Leitor, RefusesWhatIsOutOfTheLayout) {
  // Each line departs from the layout in one point, so a refusal can be traced to that point.
  const char* const fora[] = {
      "\"\",\"1.1\",\"2.1\",\"10/03/2024\",\"1.005\",\"\",\"\",\"H\",\"1\"\r\n",   // point in the amount
      "\"\",\"1.1\",\"2.1\",\"10/03/2024\",\"10,50\",\"\",\"\",\"H\",\"1\"\r\n",   // trailing zero
      "\"\",\"1.1\",\"2.1\",\"2024-03-10\",\"10\",\"\",\"\",\"H\",\"1\"\r\n",      // date
      "\"\",\"1.1\",\"2.1\",\"10/03/2024\",\"10\",\"\",\"\",\"H\",\"1\"\n",        // bare LF
      "\"\",\"1.1\",\"2.1\",\"10/03/2024\",\"10\",\"\",\"\",\"H\"\r\n",           // eight fields
  };
  for (const char* l : fora) EXPECT_ANY_THROW(lerAlterdata(l)) << l;
  // The counterpart of the refusals: a correct line with the amount "10,5" is read as 1050 cents.
  EXPECT_EQ(lerAlterdata("\"\",\"1.1\",\"2.1\",\"10/03/2024\",\"10,5\",\"\",\"\",\"H\",\"1\"\r\n")[0].centavos, 1050);
}

TEST(Leitor, AControlCharacterInATextNeverSplitsThePosting) {
  // Filled by hand, without a session: only the writing of the line is under test.
  orvane::accounting::TContabil c;
  c.contadebito = "1.1";
  c.contacredito = "2.1";
  c.dtlancamento = kInicio;
  c.vllancamento = core::Currency::fromDouble(10);
  c.dshistorico = "RECEBIMENTO JOSE\r\nDA\tSILVA";
  c.nudocumento = "7";
  // The generated line is UTF-8 and has no line end, so the test adds CR LF and encodes it as the
  // file would be.
  const std::vector<Lancamento> a = lerAlterdata(core::utf8ToCp1252(c.GerarAlterdata() + "\r\n"));
  ASSERT_EQ(a.size(), 1u);
  // Each control character becomes one space: CR and LF leave two after JOSE, the tab leaves one
  // after DA.
  EXPECT_EQ(a[0].historico, "RECEBIMENTO JOSE  DA SILVA");
  const std::vector<Lancamento> m = lerMastermaq(
      core::utf8ToCp1252(c.GerarContaDebito(1, "1") + "\r\n" + c.GerarContaCredito(1, "1") + "\r\n"), "1");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].historico, a[0].historico);
}

TEST(Valores, AmountsAreDecimalsWithACommaAndNoTrailingZeros) {
  // The cases cover whole amounts, one and two decimals, zero, and a third decimal that is kept.
  // None gets a thousands separator.
  const std::pair<double, const char*> casos[] = {
      {1500.00, "1500"}, {1234.50, "1234,5"}, {0.05, "0,05"}, {1005, "1005"}, {0, "0"}, {1234567.891, "1234567,891"}};
  for (const auto& [v, texto] : casos) EXPECT_EQ(TReport::Valor(core::Currency::fromDouble(v)), texto) << v;
}

TEST_F(Exportacao, AlterdataWritesOneQuotedLinePerPostingInWindows1252) {
  // Paid 1000, interest 10, discount 5: the bank receives 1005.
  recebimento(1, 1, "2024-03-10", "1000, 10, 5");
  // The folder is answered in advance, since the export asks for it while it runs.
  s->person.answerPath(pasta);
  ASSERT_TRUE(TReport::imp_movimentacao_financeira("alterdata", {}, {}, {}, kInicio, kFim));
  const std::string bytes = ler(pasta / "MOVCTB_12345678000195.csv");
  // Written as in the file, with the quotes of the name doubled.
  const std::string h = "DOC/NF/RECIBO 100 JOSÉ \"\"ZÉ\"\" LTDA";
  // One settlement makes three postings: 1005 from the customer to the bank, 10 of interest
  // charged to the customer, 5 of discount credited back. The literal fixes their order too.
  const std::string esperado = "\"\",\"1.1.01\",\"1.1.03.001\",\"10/03/2024\",\"1005\",\"\",\"\",\"RECEBIMENTO " + h +
                               "\",\"100\"\r\n"
                               "\"\",\"1.1.03.001\",\"3.1.01\",\"10/03/2024\",\"10\",\"\",\"\",\"RECEBIMENTO JUROS " +
                               h +
                               "\",\"100\"\r\n"
                               "\"\",\"4.1.01\",\"1.1.03.001\",\"10/03/2024\",\"5\",\"\",\"\",\"DESCONTO CONCEDIDO " +
                               h + "\",\"100\"\r\n";
  EXPECT_EQ(bytes, core::utf8ToCp1252(esperado));
  // É is the single byte C9 in Windows-1252 and two bytes in UTF-8.
  EXPECT_NE(bytes.find("JOS\xC9"), std::string::npos) << "one byte per accented letter";
  // A CSV reader gets the nine fields back, the history with its quotes.
  const std::string texto = core::cp1252ToUtf8(bytes);
  const std::vector<std::string> f = campos(texto.substr(0, texto.find("\r\n")), ',');
  ASSERT_EQ(f.size(), 9u);
  EXPECT_EQ(f[7], "RECEBIMENTO DOC/NF/RECIBO 100 JOSÉ \"ZÉ\" LTDA");
  EXPECT_EQ(f[4], "1005");
  // Read as the accounting software reads it: the settlement leaves exactly its 1000 on the customer.
  const std::vector<Lancamento> l = lerAlterdata(bytes);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], (Lancamento{"1.1.01", "1.1.03.001", "10/03/2024", "RECEBIMENTO DOC/NF/RECIBO 100 JOSÉ \"ZÉ\" LTDA",
                              "100", 100500}));
  // In cents: 100500 credited, 1000 debited for the interest, 500 credited for the discount, so
  // 100000.
  EXPECT_EQ(saldoCredor(l, "1.1.03.001"), 100000);
  EXPECT_EQ(saldoCredor(l, "1.1.01"), -100500) << "the bank gets what came in";
  // Interest is a credit of 1000 cents and discount a debit of 500, so 500 remain.
  EXPECT_EQ(saldoCredor(l, "3.1.01") + saldoCredor(l, "4.1.01"), 500) << "interest 10 less discount 5";
}

TEST_F(Exportacao, MastermaqWritesADebitAndACreditLinePerPostingNumberedInTurn) {
  // A name without quotes or accents, so the expected lines need no escaping or conversion.
  exec("update cliente set rzsocial='CLIENTE A' where cdcliente=1");
  recebimento(1, 1, "2024-03-10", "1000, 0, 0");
  recebimento(2, 1, "2024-03-10", "500, 0, 0");
  s->person.answerPath(pasta);
  ASSERT_TRUE(TReport::imp_movimentacao_financeira("mastermaq", {}, {}, {}, kInicio, kFim));
  const std::string bytes = ler(pasta / "movimentacao financeira de 01-03-2024 ate 31-03-2024.txt");
  // Builds one expected line. The amount appears twice, `dc` is the side, and `fim` the last field
  // that goes with it.
  auto linha = [](int n, const char* valor, const char* conta, const char* dc, const char* doc, const char* fim) {
    return std::string("\"") + std::to_string(n) + "\";\"10/03/2024\";\"" + valor + "\";\"1\";\"\";\"" + conta +
           "\";\"" + dc + "\";\"" + valor + "\";\"12345678000195\";\"\";\"" + doc +
           "\";\"RECEBIMENTO DOC/NF/RECIBO " + doc + " CLIENTE A\";\"N\";\"D\";\"\";\"\";\"\";\"\";\"" + fim +
           "\"\r\n";
  };
  // Interest and discount of zero write nothing: each settlement has just its debit and credit
  // line. The numbering goes by posting, not by line.
  EXPECT_EQ(bytes, linha(1, "1000", "1.1.01", "D", "100", "1") + linha(1, "1000", "1.1.03.001", "C", "100", "2") +
                       linha(2, "500", "1.1.01", "D", "200", "1") + linha(2, "500", "1.1.03.001", "C", "200", "2"));
  const std::vector<Lancamento> l = lerMastermaq(bytes, "12345678000195");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1], (Lancamento{"1.1.01", "1.1.03.001", "10/03/2024", "RECEBIMENTO DOC/NF/RECIBO 200 CLIENTE A", "200",
                              50000}));
  // Both receivables belong to the same customer: 1000 + 500, in cents.
  EXPECT_EQ(saldoCredor(l, "1.1.03.001"), 150000);
}

// Each source's postings in the day's order: a payable settled with interest
// and discount, a deposit and a payment by movement type, a customer advance
// and a receivable settled by that advance; a chosen movement type keeps only
// its bank moves and leaves the settlements by advance out.
TEST_F(Exportacao, EverySourceBooksItsPostingsDayByDay) {
  // The accounts the payable's interest and discount and the customer advance are booked on; the
  // expected lines below use each of them.
  exec("update empresa set cddebitoautpagtojuros='4.2.01', cddebitoautpagtodesconto='3.2.01', "
       "cddebitoadntcliente='2.1.05' where cdempresa=1");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucntcontabil) values "
       "(1, 1, 'FORN', 'FORN', 'J', '2.1.01')");
  exec("insert into movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao, nucntcontabil) values "
       "(1, 300, 6, 'VENDA BALCAO', '3.1.02')");
  exec("insert into movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao, nucntcontabil) values "
       "(1, 301, 5, 'ENERGIA', '4.1.02')");
  // Four days of movement. The bank pays 503 for the payable: 500 plus interest 5 less discount 2.
  // The last settlement has an advance in place of a bank move, so no bank account is linked to
  // it.
  testkit::comMarcaDeSaldos(
      s->confire(),
      "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, vlautpagto) values (1, 1, 'P1', 1, 500);"
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento) values "
      "(1, 10, 90, 'D', '2024-03-10', 503);"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdautpagto, cdmovbancario, dtbaixa, vlbaixa, vljuro, "
      "vldesconto) values (1, 10, '10-1', 1, 10, '2024-03-10', 500, 5, 2);"
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
      "vllancamento) values (1, 20, 90, 300, 'C', '2024-03-12', 50);"
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
      "vllancamento) values (1, 21, 90, 301, 'D', '2024-03-12', 30);"
      "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
      "vllancamento, dshistorico) values (1, 30, 90, 13, 'C', '2024-03-13', 200, 'ADTO');"
      "insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdmovbancario, vladntcliente, dtemissao) values "
      "(1, 1, 1, 30, 200, '2024-03-13');"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdadntcliente, cdmovbancario, dtbaixa, vlbaixa) values "
      "(1, 30, '30-1', 1, 30, '2024-03-13', 200);"
      "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata) values (1, 2, '200', 1, 80);"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdduplicata, cdadntcliente, dtbaixa, vlbaixa) values "
      "(1, 40, '40-1', 2, 1, '2024-03-14', 80)");
  TReport todos({}, {}, {}, kInicio, kFim);
  const std::string z = "JOSÉ \"\"ZÉ\"\" LTDA";
  // Seven postings: three for the payable, with the sides reversed against a receivable, two by
  // movement type, the advance, and the receivable it settles. The last debits 2.1.05, the account
  // the advance was credited on, and not the bank.
  EXPECT_EQ(todos.Gerar("alterdata"),
            (std::vector<std::string>{
                "\"\",\"2.1.01\",\"1.1.01\",\"10/03/2024\",\"503\",\"\",\"\",\"PAGAMENTO DOC/NF/RECIBO P1 FORN\",\"P1\"",
                "\"\",\"4.2.01\",\"2.1.01\",\"10/03/2024\",\"5\",\"\",\"\",\"PAGAMENTO JUROS DOC/NF/RECIBO P1 FORN\","
                "\"P1\"",
                "\"\",\"2.1.01\",\"3.2.01\",\"10/03/2024\",\"2\",\"\",\"\",\"DESCONTO OBTIDO DOC/NF/RECIBO P1 FORN\","
                "\"P1\"",
                "\"\",\"1.1.01\",\"3.1.02\",\"12/03/2024\",\"50\",\"\",\"\",\"RECEBIMENTO DE VENDA BALCAO\",\"\"",
                "\"\",\"4.1.02\",\"1.1.01\",\"12/03/2024\",\"30\",\"\",\"\",\"PAGAMENTO DE ENERGIA\",\"\"",
                "\"\",\"1.1.01\",\"2.1.05\",\"13/03/2024\",\"200\",\"\",\"\",\"RECEBIMENTO ADIANTAMENTO (ADTO) " + z +
                    "\",\"\"",
                "\"\",\"2.1.05\",\"1.1.03.001\",\"14/03/2024\",\"80\",\"\",\"\",\"RECEBIMENTO DOC/NF/RECIBO 200 " + z +
                    "\",\"200\""}));
  // The message is evaluated only if the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(todos.erros().empty()) << todos.erros().front();
  // Both layouts carry the same postings, each read back by its own reader.
  auto arquivo = [](const std::vector<std::string>& linhas) {
    // Puts the generated lines together as file bytes, for the readers that expect CR LF and
    // Windows-1252.
    std::string t;
    for (const std::string& x : linhas) t += x + "\r\n";
    return core::utf8ToCp1252(t);
  };
  TReport alterdata({}, {}, {}, kInicio, kFim), mastermaq({}, {}, {}, kInicio, kFim);
  const std::vector<Lancamento> a = lerAlterdata(arquivo(alterdata.Gerar("alterdata")));
  // Compares every posting field by field and in order, although one layout spends two lines on
  // what the other writes in one.
  EXPECT_EQ(lerMastermaq(arquivo(mastermaq.Gerar("mastermaq")), "12345678000195"), a);
  EXPECT_TRUE(mastermaq.erros().empty()) << mastermaq.erros().front();
  // In cents: 50300 debited, 500 credited for the interest, 200 debited for the discount, so 50000
  // on the debit side.
  EXPECT_EQ(saldoCredor(a, "2.1.01"), -50000) << "the payable's 500 leaves the supplier";
  EXPECT_EQ(saldoCredor(a, "1.1.03.001"), 8000) << "the receivable's 80 settled by the advance";
  TReport deposito({}, {}, {"300"}, kInicio, kFim);
  // Filtering by movement type 300 keeps the deposit alone; the payment of type 301 on the same
  // day drops out as well.
  EXPECT_EQ(deposito.Gerar("alterdata"),
            (std::vector<std::string>{
                "\"\",\"1.1.01\",\"3.1.02\",\"12/03/2024\",\"50\",\"\",\"\",\"RECEBIMENTO DE VENDA BALCAO\",\"\""}));
  // An account kept out of the export is not read unless chosen.
  exec("update conta set bonaoexportacaofinanceira='S' where cdconta=90");
  TReport semConta({}, {}, {}, kInicio, kFim);
  // Six of the seven postings come from moves of account 90 and disappear with it.
  EXPECT_EQ(semConta.Gerar("alterdata").size(), 1u) << "the settlement by advance names no account";
  TReport comConta({}, {"90"}, {}, kInicio, kFim);
  // Choosing account 90 overrides its exclusion and brings back those six; the settlement by
  // advance, which has no account, is now the one left out.
  EXPECT_EQ(comConta.Gerar("alterdata").size(), 6u);
  // A code that is not a plain number is refused while the report is being constructed, before
  // Gerar is called.
  EXPECT_THROW(TReport({}, {"90; drop table conta"}, {}, kInicio, kFim), core::ValidationError);
}

TEST_F(Exportacao, MastermaqRefusesACodeOfDigitsOnly) {
  // An empty `erro` stands for a code that must pass without a message.
  struct Caso {
    const char* conta;
    std::string erro;
  };
  const Caso casos[] = {
      {"1.1.101", ""},
      {"11101",
       "Conta de crédito 11101 em cliente inválido (falta ponto (.) entre os números) para o contas A receber 100 de "
       "valor 1000, data 10/03/2024, histórico RECEBIMENTO DOC/NF/RECIBO 100 JOSÉ \"ZÉ\" LTDA."}};
  recebimento(1, 1, "2024-03-10", "1000, 0, 0");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.conta);
    // No where clause is needed: customer 1 is the only one this test has.
    exec(std::string("update cliente set nucntcontabil='") + c.conta + "'");
    // A new report for each case, so the errors of one cannot show up in the next.
    TReport r({}, {}, {}, kInicio, kFim);
    // The lines are returned even for the refused code; the refusal is found in erros(), which a
    // caller of Gerar must consult.
    EXPECT_EQ(r.Gerar("mastermaq").size(), 2u);
    EXPECT_EQ(r.erros(), c.erro.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.erro});
  }
  // The same code in the other layout goes without a check.
  TReport r({}, {}, {}, kInicio, kFim);
  r.Gerar("alterdata");
  EXPECT_TRUE(r.erros().empty());
}

TEST_F(Exportacao, IncompleteDataIsReportedOnceAndNoFileIsWritten) {
  // Customer 2 has neither a person type nor an accounting code, yet the expected text names the
  // type alone.
  cliente(2, "SEM TIPO", "", "");
  recebimento(1, 2, "2024-03-10", "1000, 0, 0");
  // A second settlement of the same customer, so that a message repeated per posting would be
  // noticed.
  recebimento(2, 2, "2024-03-11", "500, 0, 0");
  // The code of CAIXA is removed from both places that hold one, the account here and its type on
  // the next line.
  exec("update conta set nucntcontabil=null where cdconta=90");
  exec("update tpconta set nucntcontabil=null where cdtpconta=90");
  exec("insert into movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) values (1, 300, 6, "
       "'VENDA BALCAO')");
  testkit::comMarcaDeSaldos(s->confire(),
                            "insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, "
                            "dtemissao, vllancamento) values (1, 20, 90, 300, 'C', '2024-03-12', 50)");
  s->person.answerPath(pasta);
  // Abort comes after the text was shown to the user, so the test checks the exception here and
  // the wording through `person`.
  EXPECT_THROW(TReport::imp_movimentacao_financeira("alterdata", {}, {}, {}, kInicio, kFim), core::Abort);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  // One text with a line for each incomplete record, although customer 2 and account 90 are each
  // used by more than one row.
  EXPECT_EQ(s->person.shownTexts()[0],
            "Cliente SEM TIPO está sem tipo de pessoa.\nConta CAIXA está sem conta contábil.\n"
            "Movimentacao VENDA BALCAO está sem conta contábil.");
  // The folder was created by SetUp and holds nothing, not even a partly written file.
  EXPECT_TRUE(fs::is_empty(pasta));
}

TEST_F(Exportacao, AMissingSettingOrAnAccountNotClosedStopsTheExport) {
  // The interest of 10 is there so that the account for interest is really needed.
  recebimento(1, 1, "2024-03-10", "1000, 10, 0");
  exec("update empresa set cdcreditoduplicatajuros=null where cdempresa=1");
  // Returns the refusal's message, or an empty string when the report goes through; exceptions of
  // another type leave the lambda and fail the test.
  auto recusa = [&] {
    try {
      TReport({}, {}, {}, kInicio, kFim).Gerar("alterdata");
    } catch (const core::ValidationError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(recusa(), "Código do crédito do juros do contas a receber não está definido no Cadastro=>Empresa.");
  exec("update empresa set cdcreditoduplicatajuros='3.1.01' where cdempresa=1");
  exec("delete from contafechada");
  // One day short of the end of the period, with the setting restored so that the closing is the
  // only obstacle.
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 90, '2024-03-30')");
  EXPECT_EQ(recusa(), "Conta CAIXA não está fechada na data 31/03/2024.");
}

TEST_F(Exportacao, AnEmptyPeriodWritesAnEmptyFileAndAReversedOneIsRefused) {
  // Settled in February, so the company has data but the period has none.
  recebimento(1, 1, "2024-02-10", "1000, 0, 0");
  std::ofstream(pasta / "MOVCTB_12345678000195.csv") << "ANTERIOR\r\n";
  s->person.answerPath(pasta);
  ASSERT_TRUE(TReport::imp_movimentacao_financeira("alterdata", {}, {}, {}, kInicio, kFim));
  // ler() also gives "" for a file it cannot open; the count of one entry below is what shows that
  // the file is there.
  EXPECT_EQ(ler(pasta / "MOVCTB_12345678000195.csv"), "") << "the previous file is replaced";
  EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1) << "nothing left beside it";
  // A file that cannot take its place is reported, and nothing is left behind.
  fs::remove(pasta / "MOVCTB_12345678000195.csv");
  // A folder with something in it takes the file's name, so the export cannot put its file there.
  fs::create_directories(pasta / "MOVCTB_12345678000195.csv" / "ocupado");
  s->person.answerPath(pasta);
  EXPECT_THROW(TReport::imp_movimentacao_financeira("alterdata", {}, {}, {}, kInicio, kFim), core::ValidationError);
  // The one entry is that folder; no leftover of the failed export stands beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(pasta), fs::directory_iterator()), 1);
  fs::remove_all(pasta / "MOVCTB_12345678000195.csv");
  s->person.answerPath(pasta);
  try {
    // The dates are swapped, and the message must quote them in the order given. The line after
    // this call is reached only if nothing was thrown.
    TReport::imp_movimentacao_financeira("alterdata", {}, {}, {}, kFim, kInicio);
    ADD_FAILURE() << "a reversed range was exported";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "A data de início 31/03/2024 é posterior à data final 01/03/2024.");
  }
  // No folder: nothing.
  s->person.forgetAnswers();
  // With no folder answered the export returns false instead of throwing, so a caller can tell
  // giving up from failing.
  EXPECT_FALSE(TReport::imp_movimentacao_financeira("alterdata", {}, {}, {}, kInicio, kFim));
}

}  // namespace
}  // namespace orvane::accountingtest
