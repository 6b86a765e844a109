// The OFX import into an account's statement lines: the file's bank and
// account checked, the file kept, repeated lines skipped or asked about, the
// account's ignored types left out, the new lines written in one batch.
#include "finance/bank/statements/importacao/ofx.h"

#include <cstring>
#include <fstream>

#include "finance/bank/accounts/orm/conta.h"
#include "tests/finance/balances/saldos_fixture.h"
#include "tests/finance/extratos_ofx.h"

namespace orvane::finance::teste {
namespace {

// Runs the import against account 1 of company 1 in the fixture's database. A test shapes a
// statement, writes it with gravar, imports it with importar, then checks the tables with SQL.
// Account settings are changed with exec between imports.
class ImportacaoOfx : public SaldosFixture {
 protected:
  void SetUp() override {
    SaldosFixture::SetUp();
    // Bank and account match what extratoDosTestes writes (0341 is read as 341), so a test that
    // wants a refusal must break the match itself. With 'N' a repeated line leads to a question;
    // under 'S' it is skipped silently.
    exec("update conta set cdbanco=341, idcobranca='12345-6', nuagencia='0001', dtextrato='2023-12-31', "
         "boignorardocumentorepetido='N' where cdempresa=1 and cdconta=1");
    // The process id and the test name go into the file name, so tests running in parallel do not
    // overwrite each other's statement.
    arquivo = (std::filesystem::path(::testing::TempDir()) /
               ("extrato-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ofx"))
                  .string();
  }
  void TearDown() override {
    // A missing file is no error here: remove returns false for it instead of throwing.
    std::filesystem::remove(arquivo);
    SaldosFixture::TearDown();
  }
  // Read from the database on each call, so an import sees the account as the test's last update
  // left it. A TConta loaded earlier keeps the old settings.
  TConta conta() {
    TConta c;
    c.Select(1);
    return c;
  }
  // Binary mode keeps the bytes as generated, which matters for the Windows-1252 text and for the
  // comparison with the kept file. A second call replaces the first statement.
  void gravar(const ExtratoOfxFicticio& e, LayoutOfx layout = LayoutOfx::SgmlUmPorLinha) {
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << ofx(e, layout);
  }
  // Imports the file into account 1; the refusal's text, "" when it went through.
  std::string importar() {
    TConta c = conta();
    // A false return fails the test at this point, so an empty result cannot hide an import that
    // gave up without a message.
    return recusa([&] { EXPECT_TRUE(TImportacaoOFX::ImportarArquivo(c, arquivo, dti, dtf)); });
  }
  std::int64_t linhas() { return num("select count(*) from extrato where cdempresa=1 and cdconta=1"); }
  int perguntas() const {
    int n = 0;
    // The comparison adds 1 for a confirmation and 0 for other messages. The count covers
    // everything since the person's messages were last cleared, so a test with several imports
    // clears them in between.
    for (const auto& m : s->person.messages()) n += m.kind == core::MessageKind::Confirmation;
    return n;
  }

  std::string arquivo;
  // Set by the import to the first and last transaction dates of the file; kept as members so that
  // a test can read them after importar returns.
  core::Date dti, dtf;
};

TEST_F(ImportacaoOfx, ArquivoDeOutroBancoOuContaOuVazioNaoGravaNada) {
  // conta holds an SQL statement that changes the account, not an account number; banco and acctid
  // are what the file will claim.
  struct Caso {
    const char* conta;
    std::string banco, acctid;
    bool vazio;
    const char* mensagem;
  };
  // The second case shows that the hyphen counts: 12345-6 and 123456 are different accounts. In
  // the third, a bank that is no number is reported as bank 0, and its update merely repeats the
  // reset. The fourth matches on bank and account, so the lack of transactions is what refuses it.
  const Caso casos[] = {
      {"update conta set cdbanco=1 where cdconta=1", "0341", "12345-6", false,
       "Arquivo de conciliação pertence a um banco (341)\rdiferente do banco (1) da conta utilizada."},
      {"update conta set idcobranca='123456' where cdconta=1", "341", "12345-6", false,
       "Arquivo de conciliação pertence a uma conta (12345-6)\rdiferente da conta (123456) utilizada."},
      {"update conta set cdbanco=341 where cdconta=1", "XYZ", "12345-6", false,
       "Arquivo de conciliação pertence a um banco (0)\rdiferente do banco (341) da conta utilizada."},
      {"update conta set cdbanco=341 where cdconta=1", "0341", "12345-6", true,
       "Arquivo de conciliação não possue movimentação."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // Undoes the previous case before applying this one. Otherwise bank 1 from the first case
    // would remain, and the second would be refused for its bank instead of its account.
    exec("update conta set cdbanco=341, idcobranca='12345-6' where cdconta=1");
    exec(c.conta);
    ExtratoOfxFicticio e = extratoDosTestes();
    e.banco = c.banco;
    e.conta = c.acctid;
    if (c.vazio) e.transacoes.clear();
    gravar(e);
    EXPECT_EQ(importar(), c.mensagem);
    // The refusal has to come before the file is stored, not just before the lines are.
    EXPECT_EQ(num("select count(*) from extratofile"), 0);
    EXPECT_EQ(linhas(), 0);
  }
}

TEST_F(ImportacaoOfx, LinhasGravadasEArquivoGuardado) {
  ExtratoOfxFicticio e = extratoDosTestes();
  // A third transaction of 0.00, dated after the other two; being neither payment nor deposit, it
  // tests both the amount columns and the end of the period.
  TransacaoOfx zero;
  zero.tipo = "CREDIT";
  zero.data = "20240110";
  zero.valor = "0.00";
  zero.fitid = "Z";
  zero.memo = "ESTORNO TARIFA";
  e.transacoes.push_back(zero);
  gravar(e, LayoutOfx::SgmlVariosPorLinha);
  ASSERT_EQ(importar(), "");
  EXPECT_EQ(dti, dia(3, 1, 2024));
  // The 10th is the date of the 0.00 transaction, so a line without value still extends the
  // period.
  EXPECT_EQ(dtf, dia(10, 1, 2024));
  // One text per line, in insertion order. Nullable columns go through coalesce because a NULL
  // would turn the whole concatenation into NULL. The debit shows the conventions: payment 50
  // without sign, vlextrato -50 with it, and document 000123 stored as 123. vlsaldo repeats the
  // line's own amount rather than a running total. The memo becomes the category and the payee's
  // name the observation.
  EXPECT_EQ(texto("select list(x, ';') from (select e.cdnatureza || ' ' || coalesce(cast(e.vlpagamento as varchar(30)), "
                  "'NULL') || ' ' || coalesce(cast(e.vldeposito as varchar(30)), 'NULL') || ' ' || e.vlextrato || ' ' || e.vlsaldo || ' ' || "
                  "coalesce(e.nuextrato, '') || ' ' || e.boconciliado || ' ' || t.nmtpextrato || ' ' || "
                  "c.nmcatextrato || ' ' || c.boativar || ' ' || coalesce(e.dsobservacao, '') || ' ' || "
                  "coalesce(e.cdmovbancario, 0) x from extrato e join tpextrato t on t.cdempresa=e.cdempresa and "
                  "t.cdtpextrato=e.cdtpextrato join catextrato c on c.cdempresa=e.cdempresa and "
                  "c.cdcatextrato=e.cdcatextrato where e.cdconta=1 order by e.cdextrato)"),
            "C NULL 200.0000 200.0000 200.0000  N CREDIT DEPÓSITO EM ESPÉCIE S JOÃO & FILHOS 0;"
            "D 50.0000 NULL -50.0000 -50.0000 123 N DEBIT CHEQUE COMPENSADO S  0;"
            "C NULL NULL 0.0000 0.0000  N CREDIT ESTORNO TARIFA S  0")
      << "a credit of 0.00 keeps both amounts NULL";
  // Equal insertion and change stamps show that the lines were written once and not updated
  // afterwards.
  EXPECT_EQ(num("select count(*) from extrato where cdusuarioi=1 and cdcomputadori=1 and tsinclusao=tsalteracao"), 3);
  std::ifstream in(arquivo, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The expected side loses its trailing white space, so the file's final line break is not part
  // of the comparison.
  EXPECT_EQ(texto("select dsfile from extratofile"), core::trimRight(bytes)) << "the file kept whole";
  EXPECT_EQ(texto("select filename from extratofile"), arquivo);

  // Through the file dialog: cancelled changes nothing.
  TConta c = conta();
  // No path has been queued for the dialog yet, which stands for the user cancelling it; the next
  // call gets the path queued by answerPath.
  EXPECT_FALSE(TImportacaoOFX::Importar(c, dti, dtf));
  s->person.answerPath(arquivo);
  exec("update conta set boignorardocumentorepetido='S' where cdconta=1");
  // Loaded again because c still carries the 'N' read before the update.
  c = conta();
  EXPECT_TRUE(TImportacaoOFX::Importar(c, dti, dtf));
  EXPECT_EQ(linhas(), 3) << "a second import under 'S' adds nothing";
  EXPECT_EQ(perguntas(), 0);
  // The file is kept a second time even though none of its lines was new; the cancelled dialog
  // stored nothing.
  EXPECT_EQ(num("select count(*) from extratofile"), 2);
}

TEST_F(ImportacaoOfx, RepetidasSeguemAsRespostas) {
  gravar(extratoDosTestes());
  ASSERT_EQ(importar(), "");
  ASSERT_EQ(linhas(), 2);
  // respostas are the buttons pressed in order, perguntas the questions expected, novas the lines
  // the import should add.
  struct Caso {
    std::vector<core::Button> respostas;
    int perguntas;
    std::int64_t novas;
  };
  // Both lines of the file are already stored. No then Yes asks twice and adds the second; an
  // answer "to all" ends the questions, so YesToAll asks once and adds 2, and NoToAll asks once
  // and adds 0. Yes then NoToAll adds the first and drops the second.
  const Caso casos[] = {
      {{core::ButtonNo, core::ButtonYes}, 2, 1},
      {{core::ButtonYesToAll}, 1, 2},
      {{core::ButtonNoToAll}, 1, 0},
      {{core::ButtonYes, core::ButtonNoToAll}, 2, 1},
  };
  for (const Caso& c : casos) {
    // Without this, perguntas would also count the questions of the earlier cases.
    s->person.clear();
    for (core::Button b : c.respostas) s->person.answer(b);
    // Lines pile up over the cases (2, 3, 5, 5, 6), hence the difference. A line stored several
    // times by then still raises a single question.
    const std::int64_t antes = linhas();
    ASSERT_EQ(importar(), "");
    EXPECT_EQ(perguntas(), c.perguntas);
    EXPECT_EQ(linhas() - antes, c.novas);
  }
  // The first question of the last case, about the credit of 3 January. An empty document is shown
  // as '' and the amount without decimals.
  const auto& m = s->person.messages().front();
  EXPECT_EQ(m.text,
            "Já existe um extrato com as seguintes informações:\rData: 03/01/2024\rDocumento: ''\rTipo: CREDIT\r"
            "Categoria: DEPÓSITO EM ESPÉCIE\rValor: 200\rDeseja importar assim mesmo?");
  EXPECT_EQ(m.buttons, core::ButtonYes | core::ButtonNo | core::ButtonNoToAll | core::ButtonYesToAll);
}

TEST_F(ImportacaoOfx, IguaisNoMesmoArquivoEntramETipoIgnoradoSoCriaCadastros) {
  ExtratoOfxFicticio e = extratoDosTestes();
  // An exact copy, FITID included. Repeats are sought among the lines stored before the import, so
  // twins within one file both go in without a question.
  e.transacoes.push_back(e.transacoes[1]);
  TransacaoOfx tarifa;
  tarifa.tipo = "FEE";
  tarifa.valor = "-3.50";
  tarifa.fitid = "T";
  tarifa.memo = "TARIFA PACOTE";
  e.transacoes.push_back(tarifa);
  // The type is registered beforehand as 90 and then linked to account 1 in contatpextrato, which
  // is what makes the import leave its lines out for that account.
  exec("insert into tpextrato (cdempresa, cdtpextrato, nmtpextrato) values (1, 90, 'FEE')");
  exec("insert into contatpextrato (cdempresa, cdconta, cdtpextrato) values (1, 1, 90)");
  gravar(e, LayoutOfx::Xml2UmaLinha);
  ASSERT_EQ(importar(), "");
  EXPECT_EQ(num("select count(*) from extrato where nuextrato='123'"), 2) << "both identical lines";
  EXPECT_EQ(num("select count(*) from extrato where cdtpextrato=90"), 0);
  // The category is created although the line that brought it is dropped.
  EXPECT_EQ(num("select count(*) from catextrato where nmcatextrato='TARIFA PACOTE'"), 1);
  EXPECT_EQ(num("select count(*) from tpextrato where nmtpextrato='FEE'"), 1) << "the type found, not made again";
  EXPECT_EQ(perguntas(), 0);
}

// Two statements of bank 341 in one file, written by hand in both grammars.
std::string doisExtratosOfx(bool xml) {
  struct Conta {
    const char* acctid;
    const char* fitid;
    const char* valor;
  };
  // The FITID doubles as the memo, and the memo becomes the category, so the category name tells
  // which statement a stored line came from.
  const Conta contas[] = {{"12345-6", "A1", "-50.00"}, {"99999-0", "B1", "30.00"}};
  std::string corpo;
  for (const Conta& c : contas) {
    const std::string v = c.valor;
    // Both branches build the same statement: in XML the leaves are closed, in SGML a leaf ends
    // where the next tag starts. The std::string around acctid is needed because two character
    // pointers cannot be added.
    corpo += xml ? "<STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>0341</BANKID><ACCTID>" + std::string(c.acctid) +
                       "</ACCTID></BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>OTHER</TRNTYPE><DTPOSTED>20240105"
                       "</DTPOSTED><TRNAMT>" + v + "</TRNAMT><FITID>" + c.fitid + "</FITID><MEMO>" + c.fitid +
                       "</MEMO></STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
                 : "<STMTTRNRS><STMTRS><BANKACCTFROM><BANKID>0341<ACCTID>" + std::string(c.acctid) +
                       "</BANKACCTFROM>\n<BANKTRANLIST><STMTTRN><TRNTYPE>OTHER<DTPOSTED>20240105<TRNAMT>" + v +
                       "<FITID>" + c.fitid + "<MEMO>" + c.fitid + "</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>\n";
  }
  return xml ? "<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\" VERSION=\"211\"?><OFX><BANKMSGSRSV1>" + corpo +
                   "</BANKMSGSRSV1></OFX>"
             : "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1>\n" + corpo + "</BANKMSGSRSV1>\n</OFX>\n";
}

TEST_F(ImportacaoOfx, DeVariosExtratosSoODaContaEscolhida) {
  for (bool xml : {false, true}) {
    SCOPED_TRACE(xml ? "2.x" : "1.x");
    // Both grammars run in one test on one database, so the second round must not see the first
    // one's lines or file.
    exec("delete from extrato");
    exec("delete from extratofile");
    // Picks the second statement on purpose: an import that took the reader's default, the first,
    // would store A1 instead of B1.
    exec("update conta set idcobranca='99999-0' where cdconta=1");
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << doisExtratosOfx(xml);
    ASSERT_EQ(importar(), "");
    EXPECT_EQ(texto("select list(c.nmcatextrato || ' ' || e.vlextrato, ';') from extrato e join catextrato c on "
                    "c.cdempresa=e.cdempresa and c.cdcatextrato=e.cdcatextrato"),
              "B1 30.0000");
    // An account the file does not hold: refused, naming the ones it holds.
    exec("delete from extrato");
    exec("delete from extratofile");
    exec("update conta set idcobranca='55555-5' where cdconta=1");
    EXPECT_EQ(importar(),
              "O arquivo OFX traz os extratos das contas 12345-6 (banco 341) e 99999-0 (banco 341),\r"
              "nenhum da conta 55555-5 (banco 341) utilizada.");
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(num("select count(*) from extratofile"), 0);
  }
}

TEST_F(ImportacaoOfx, ArquivoQueNaoEhOfxEhRecusado) {
  // The refusal names the file without its folder.
  const std::string nome = std::filesystem::path(arquivo).filename().string();
  // A real statement saved as UTF-16, with and without its byte-order mark.
  std::string utf16;
  // Widens each byte to a little-endian UTF-16 unit. The braced list appends the zero byte too,
  // which a C string would end at.
  for (char c : ofx(extratoDosTestes(), LayoutOfx::SgmlUmPorLinha)) utf16 += {c, '\0'};
  // In order: a CSV, an OFX header with no body, XML of another kind, and HTML that holds a
  // transaction tag but no OFX element, so such a tag alone is not enough. The two UTF-16 texts
  // come last.
  for (const std::string& texto :
       {std::string("Data;Historico;Valor\n05/01/2024;TARIFA;-7,00\n"),
        std::string("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n"),
        std::string("<?xml version=\"1.0\"?><extrato><lancamento valor=\"-7.00\"/></extrato>"),
        std::string("<html><body><STMTTRN><TRNAMT>1</STMTTRN></body></html>"), "\xFF\xFE" + utf16, utf16}) {
    SCOPED_TRACE(texto);
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << texto;
    EXPECT_EQ(importar(), "O arquivo " + nome + " não é um arquivo OFX.");
    EXPECT_EQ(num("select count(*) from extratofile"), 0);
    EXPECT_EQ(linhas(), 0);
  }
}

// A statement damaged inside its transactions (cut short, an amount that is
// no number, a date that does not exist, an amount or a text wider than its
// column) is refused naming its line before anything is written: no kept
// file, no statement type or category, no line.
TEST_F(ImportacaoOfx, ArquivoDanificadoEhRecusadoAntesDeGravar) {
  const std::string inteiro = ofx(extratoDosTestes(), LayoutOfx::SgmlUmPorLinha);
  const std::size_t valor = inteiro.find("<TRNAMT>");
  ASSERT_NE(valor, std::string::npos);
  std::string trocado = inteiro;
  // The tag is 8 characters long, so this overwrites the first character of the first
  // transaction's amount.
  trocado.replace(valor + 8, 1, "X");
  // A posting date of month 13 on the second transaction: the first one, sound,
  // must not be written either.
  std::string data = inteiro;
  const std::size_t dia = data.find("20240105");
  ASSERT_NE(dia, std::string::npos);
  // The replacement has the same length, leaving the rest of the file in place.
  data.replace(dia, 8, "20241305");
  // Texts wider than the statement's columns, on the second transaction: the
  // first, which fits, is not written either. Accented letters count once.
  auto maisLongo = [&](const char* marca, const std::string& acrescimo) {
    std::string t = inteiro;
    // The search starts at the first transaction's end tag, so the tag found belongs to the
    // second. The added text goes in front of the existing value.
    const std::size_t p = t.find(marca, t.find("</STMTTRN>"));
    EXPECT_NE(p, std::string::npos) << marca;
    // A lambda that returns a value cannot use ASSERT, so a missing tag is recorded as a failure
    // and the text comes back unchanged.
    return p == std::string::npos ? t : t.insert(p + std::strlen(marca), acrescimo);
  };
  // The file is in Windows-1252: each "\xC9" is one letter, two bytes once read.
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << maisLongo("<MEMO>", std::string(233, '\xC9'));
  EXPECT_EQ(importar(), "") << "a memo of 250 letters fits, however many bytes they take";
  EXPECT_EQ(linhas(), 2);
  // Removes what the accepted import wrote, types and categories included, since the refusals
  // below are checked against empty tables.
  exec("delete from extrato");
  exec("delete from extratofile");
  exec("delete from catextrato");
  exec("delete from tpextrato");
  // The first text stops three characters into the first end tag. The document has 19 added digits
  // plus the 6 of 000123, 25 in all; the memo has 234 plus 17, 251, one over the limit. The
  // amount's digits go in after the minus sign, so it stays a valid number that is merely too
  // large.
  for (const auto& [texto, esperada] : std::initializer_list<std::pair<std::string, std::string>>{
           {inteiro.substr(0, inteiro.find("</STMTTRN>") + 3), "(linha "},
           {trocado, "(linha "},
           {data, "(linha "},
           {maisLongo("<CHECKNUM>", "1234567890123456789"),
            "Arquivo OFX recusado: o documento (CHECKNUM) da transação da linha 47 tem 25 caracteres, mais que os 20 do "
            "extrato."},
           {maisLongo("<MEMO>", std::string(234, 'A')), "o histórico (MEMO) da transação da linha 47 tem 251 caracteres"},
           {maisLongo("<TRNAMT>-", "1000000000000"), "o valor (TRNAMT) da transação da linha 47 passa do maior valor"},
       }) {
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << texto;
    const std::string recusa = importar();
    // Looks for a part of the message, as most cases give just a fragment; for the first three it
    // is enough that a line is named.
    EXPECT_NE(recusa.find(esperada), std::string::npos) << recusa;
    EXPECT_EQ(num("select count(*) from extratofile"), 0);
    EXPECT_EQ(num("select count(*) from tpextrato") + num("select count(*) from catextrato"), 0);
    EXPECT_EQ(linhas(), 0);
  }
}

}  // namespace
}  // namespace orvane::finance::teste
