// The automatic-debit file as the bank reads it (150-character records in
// Windows-1252 with CR LF), its refusals, its return, and the remittance a
// collection of automatic-debit kind becomes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/debito_automatico_remessa.h"
#include "finance/bankslips/core/errors.h"
#include "finance/titles/collection/model/debito_automatico.h"
#include "finance/titles/collection/orm/cobranca.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/collection/fixture.h"

namespace orvane::finance::cobrancateste {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs and Windows-1252 bytes as written, so offsets in the
// assertions are byte offsets. A file that cannot be opened reads as an empty string, which then
// shows up as a wrong record count.
std::string bytesDe(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Named after the running test, so two tests do not share a folder. Leftovers of an interrupted
// run are removed first, because some tests assert that the folder is empty.
struct Pasta {
  fs::path p;
  explicit Pasta(const std::string& nome) : p(testkit::testDir() / ("debito-" + nome)) {
    fs::remove_all(p);
    fs::create_directories(p);
  }
  ~Pasta() {
    // The error_code overload does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(p, ec);
  }
};

// Works only while a test is running: outside one, current_test_info() is null. Test bodies and
// SetUp may call it, static initialisers may not.
const char* nomeDoTeste() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A component with a header and a clock fixed at 20/03/2026 08:09:10.
TZAZiDebitoAutomatico componente(const fs::path& pasta) {
  TZAZiDebitoAutomatico d;
  // The clock names the file when NomeArqRemessa is left empty; the date inside the header comes
  // from Geracao, set separately below.
  d.setRelogio([] { return core::DateTime::fromCivil(2026, 3, 20, 8, 9, 10); });
  d.DirArqRemessa = pasta.string();
  d.RegistroA.CodigoConvenio = "CONV123";
  // Deliberately longer than the 20-character field and accented within its first 20 characters,
  // so cutting by UTF-8 bytes instead of characters would give a different result.
  d.RegistroA.NomeEmpresa = "Metalúrgica Exemplo Indústria e Comércio";
  d.RegistroA.CodigoBanco = 237;
  d.RegistroA.NomeBanco = "BRADESCO";
  d.RegistroA.Geracao = core::DateTime::fromCivil(2026, 3, 20);
  d.RegistroA.NSA = 12;
  return d;
}

// Adds a valid debit to the component and returns the stored record itself, so a test can change
// one field on the same line, as in debito(d, 1).AgenciaDebito = "12345".
TRegistroE& debito(TZAZiDebitoAutomatico& d, double valor) {
  TRegistroE& e = d.RegistrosE.New();
  e.IdentificacaoClienteEmpresa = "10";
  // Three digits for a four-digit field, so the writer has to pad it.
  e.AgenciaDebito = "123";
  e.IdentificacaoClienteBanco = "98765";
  e.Vencimento = dia(10, 4);
  e.Valor = reais(valor);
  e.UsoEmpresaXY = ueX;
  e.TipoIdentificacao = cCPF;
  e.CPFCNPJ = "123.456.789-09";
  return e;
}

TEST(DebitoAutomatico, RecordsAreWrittenByTheirLayouts) {
  Pasta pasta(nomeDoTeste());
  TZAZiDebitoAutomatico d = componente(pasta.p);
  // Layout 05 has to be asked for: a component whose LayoutVersao is not set writes 04, as the
  // next test shows.
  d.RegistroA.LayoutVersao = lv5;
  d.NomeArqRemessa = "debito";
  debito(d, 2468.10);
  debito(d, 10.5).DebitoMoeda = mUFIR;
  // This 1.00 serves to show that a K record adds to the trailer's record count but not to its
  // total.
  d.RegistrosK.New().Valor = reais(1);
  const std::string nome = d.GerarRemessa();
  EXPECT_EQ(fs::path(nome), pasta.p / "debito.rem");
  EXPECT_EQ(d.RegistrosE.Count(), 0) << "records emptied after writing";
  const auto r = bankslips::testing::registrosDoArquivo(bytesDe(nome));
  // One A, two E, one K and one Z.
  ASSERT_EQ(r.size(), 5u);
  for (const std::string& l : r) EXPECT_EQ(l.size(), 150u);
  // Offsets given to substr start at zero, while the component's messages count columns from one:
  // substr(52, 15) is columns 53 to 67.
  const std::string& a = r[0];
  EXPECT_EQ(a.substr(0, 2), "A1");
  EXPECT_EQ(a.substr(2, 20), "CONV123             ");
  // Cut to 20 characters, one byte each in Windows-1252.
  EXPECT_EQ(a.substr(22, 20), core::utf8ToCp1252("Metalúrgica Exemplo "));
  EXPECT_EQ(a.substr(42, 3), "237");
  EXPECT_EQ(a.substr(65, 8), "20260320");
  EXPECT_EQ(a.substr(73, 6), "000012");
  EXPECT_EQ(a.substr(79, 19), "05DEBITO AUTOMATICO");
  EXPECT_EQ(r[1].substr(0, 1), "E");
  EXPECT_EQ(r[1].substr(26, 4), "0123") << "agency zero-filled";
  EXPECT_EQ(r[1].substr(44, 8), "20260410");
  // Reais are written in cents without a separator: 2468.10 becomes 246810, zero-filled to 15
  // digits.
  EXPECT_EQ(r[1].substr(52, 15), "000000000246810");
  EXPECT_EQ(r[1].substr(67, 2), "03");
  EXPECT_EQ(r[1].substr(128, 1), "X");
  EXPECT_EQ(r[1].substr(129, 16), "2000012345678909") << "a CPF of kind 2, padded to 15";
  EXPECT_EQ(r[2].substr(52, 15), "000000001050000") << "UFIR with five decimals";
  EXPECT_EQ(r[2].substr(67, 2), "01");
  EXPECT_EQ(r[3].substr(0, 1), "K") << "layout 05 writes K";
  // The count includes the header and the trailer themselves.
  EXPECT_EQ(r[4].substr(0, 7), "Z000005");
  // The total has two decimals whatever the currency of the debit: 2468.10 + 10.50 = 2478.60,
  // written 247860, even though the UFIR record carries the same 10.5 as 1050000.
  EXPECT_EQ(r[4].substr(7, 17), "00000000000247860");
}

TEST(DebitoAutomatico, Layout04WritesNoKAndAmountsInReais) {
  Pasta pasta(nomeDoTeste());
  TZAZiDebitoAutomatico d = componente(pasta.p);
  debito(d, 10.5).UsoEmpresaValorTotalTributos = reais(12.34);
  // Added although the layout has no place for it: the writer must drop it silently rather than
  // refuse the file.
  d.RegistrosK.New();
  // An extension already there is recognised in capitals too and kept as typed. Another extension
  // is not replaced but added to, so lote.txt below becomes lote.txt.rem.
  d.NomeArqRemessa = "DEBITO.REM";
  const std::string nome = d.GerarRemessa();
  EXPECT_EQ(fs::path(nome).filename(), "DEBITO.REM");
  const auto r = bankslips::testing::registrosDoArquivo(bytesDe(nome));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].substr(79, 2), "04");
  EXPECT_EQ(r[1].substr(52, 15), "000000000001050");
  // Unlike the debit amount, this field is left-aligned and filled with blanks: 12.34 gives 1234
  // and six spaces.
  EXPECT_EQ(r[1].substr(118, 10), "1234      ");
  EXPECT_EQ(r[2].substr(0, 7), "Z000003") << "K neither written nor counted";

  TZAZiDebitoAutomatico semNome = componente(pasta.p);
  semNome.NomeArqRemessa = "lote.txt";
  EXPECT_EQ(fs::path(semNome.GerarRemessa()).filename(), "lote.txt.rem");
  // With no file name set, the name is the clock's date and time, 20/03/2026 08:09:10, run
  // together.
  TZAZiDebitoAutomatico porHora = componente(pasta.p);
  EXPECT_EQ(fs::path(porHora.GerarRemessa()).filename(), "20260320080910.rem");
}

TEST(DebitoAutomatico, AValueThatDoesNotFitRaisesAndLeavesNoFile) {
  Pasta pasta(nomeDoTeste());
  TZAZiDebitoAutomatico d = componente(pasta.p);
  d.NomeArqRemessa = "cheio";
  // Five digits for a field of four. A short agency is padded, but a long one raises, since
  // cutting it would point to another branch.
  debito(d, 1).AgenciaDebito = "12345";
  try {
    d.GerarRemessa();
    FAIL() << "accepted";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Campo AgenciaDebito do registro E excede 4 posições.");
  }
  // The records are emptied on failure as well as on success, so a caller that wants to try again
  // has to add them anew.
  EXPECT_EQ(d.RegistrosE.Count(), 0);
  EXPECT_TRUE(fs::is_empty(pasta.p)) << "no file, not even a partial one";
  // A cut identification would name another customer.
  TZAZiDebitoAutomatico longa = componente(pasta.p);
  longa.NomeArqRemessa = "longa";
  // 26 characters, the last one different: cut to 25 it would be a plausible identification made
  // only of sevens.
  debito(longa, 1).IdentificacaoClienteEmpresa = std::string(25, '7') + "1";
  try {
    longa.GerarRemessa();
    FAIL() << "accepted";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Campo IdentificacaoClienteEmpresa do registro E excede 25 posições.");
  }
  EXPECT_TRUE(fs::is_empty(pasta.p));
  TZAZiDebitoAutomatico grande = componente(pasta.p);
  grande.NomeArqRemessa = "grande";
  // 1e13 reais are 1e15 cents, a number of 16 digits, one more than the amount field holds.
  debito(grande, 1e13);
  EXPECT_THROW(grande.GerarRemessa(), core::ValidationError);
  EXPECT_TRUE(fs::is_empty(pasta.p));
  // A folder that cannot be made.
  TZAZiDebitoAutomatico semPasta = componente(pasta.p / "arquivo" / "x");
  // A plain file now takes the name of the parent folder, so the folder x cannot be created below
  // it. The temporary stream closes at the end of this statement, before the component runs.
  std::ofstream(pasta.p / "arquivo") << "x";
  try {
    semPasta.GerarRemessa();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Diretório inválido: \"" + (pasta.p / "arquivo" / "x").string() + "\".");
  }
}

TEST(DebitoAutomatico, AReturnIsReadAndBadOnesAreRefusedWithTheirTexts) {
  Pasta pasta(nomeDoTeste());
  // Writes the lines with CR LF and returns the full path. Binary mode stops the platform from
  // translating the line ends, and the stream is closed by the time the caller has the path.
  auto escrever = [&](const std::string& nome, const std::vector<std::string>& linhas) {
    std::ofstream out(pasta.p / nome, std::ios::binary);
    for (const std::string& l : linhas) out << l << "\r\n";
    return (pasta.p / nome).string();
  };
  // Pads with blanks to n characters. The text must not be longer than n: the subtraction is
  // unsigned and would wrap to a huge count.
  auto campo = [](std::string s, std::size_t n) { return s.append(n - s.size(), ' '); };
  // The 2 after the A marks a return. The digits after the bank name are the date 20260325, the
  // sequence number 000013 and, in the next literal, layout 05.
  const std::string a = campo("A2CONV123             METALURGICA EXEMPLO 237BRADESCO            20260325000013"
                              "05DEBITO AUTOMATICO",
                              150);
  // Padding to 129 places the kind digit at column 130, the 15-digit CNPJ at 131 to 145 and the
  // closing 0 at column 150.
  const std::string f = campo("F10" + std::string(23, ' ') + "0123" + std::string(9, '0') + "98765" + "20260410" +
                                  "000000000010000" + "01",
                              129) +
                        "1011444777000161    0";
  // Three records counting A and Z, and a 17-digit total of 10000 cents, the 100.00 of the single
  // F record.
  const std::string z = campo("Z000003" + std::string(12, '0') + "10000", 150);
  // Reading needs only the file name; the header fields are filled from the file.
  TZAZiDebitoAutomatico d;
  d.NomeArqRetorno = escrever("retorno.ret", {a, f, z});
  d.LerRetorno();
  EXPECT_EQ(d.RegistroA.CodigoRemessa, taRetorno);
  EXPECT_EQ(d.RegistroA.NSA, 13);
  EXPECT_EQ(d.RegistroA.LayoutVersao, lv5);
  ASSERT_EQ(d.RegistrosF.Count(), 1);
  EXPECT_EQ(d.RegistrosF[0].Valor, reais(100));
  EXPECT_EQ(d.RegistrosF[0].CodigoRetorno, rDebitoNaoEfetuadoInsuficienciaFundos);
  EXPECT_EQ(d.RegistrosF[0].Vencimento, dia(10, 4));
  EXPECT_EQ(d.RegistroZ.Total, 3);

  // Gives the message of the refusal, or an empty string when the file is accepted, so an accepted
  // file fails the comparison with its expected text.
  auto recusa = [&](TZAZiDebitoAutomatico& x) -> std::string {
    try {
      x.LerRetorno();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  };
  struct Caso {
    std::string nome, mensagem;
  };
  // The valid header with its 2 turned into 1. The file also lacks a trailer, but the refusal for
  // not being a return comes first.
  const std::string remessa = escrever("remessa.ret", {"A1" + a.substr(2)});
  const std::string vazio = escrever("vazio.ret", {});
  const std::string g = escrever("g.ret", {a, campo("G", 150)});
  const std::string falta = (pasta.p / "falta.ret").string();
  // A file larger than any return can be (999999 records of 150 characters and
  // their line ends, in UTF-16) is refused before it is read; sparse, so cheap.
  const std::string grande = escrever("grande.ret", {a});
  // 999999 × 152 × 2 is 303999696, so this is the smallest size over the limit, one byte more.
  // Growing the file fills it with zeros.
  fs::resize_file(grande, 999999ull * 152 * 2 + 1);
  const std::vector<Caso> casos = {
      {"", "\"NomeArqRetorno\" deve ser informado."},
      {falta, "Arquivo \"" + falta + "\" não encontrado."},
      {vazio, "O arquivo de retorno \"" + vazio + "\" está vazio. Não há dados para processar."},
      {remessa, "\"" + remessa + "\" não é um arquivo de retorno válido."},
      {g, "Arquivo de retorno recusado: linha 2, coluna 1 (código do registro): Registro \"G\" não identificado."},
      {grande, "O arquivo de retorno \"" + grande +
                   "\" tem 303999697 bytes, mais do que cabe em um arquivo de débito automático."},
  };
  // A new component for each case, so nothing read or refused earlier can influence the next
  // message.
  for (const Caso& c : casos) {
    TZAZiDebitoAutomatico x;
    x.NomeArqRetorno = c.nome;
    EXPECT_EQ(recusa(x), c.mensagem) << c.nome;
  }
  // Codes outside their tables name the code.
  EXPECT_THROW(TZAZiDebitoAutomatico::SetRetorno("77"), core::ValidationError);
  EXPECT_EQ(TZAZiDebitoAutomatico::GetRetorno(rCancelamentoCanceladoConformeSolicitacao), "99");
  // An unknown letter here falls back to the empty value, whereas an unknown return code raises.
  EXPECT_EQ(TZAZiDebitoAutomatico::SetUsoEmpresaXY("Q"), ueVazio);
}

// A return of layout 05 with one debit not made for lack of funds.
std::string preenchido(std::string s, std::size_t n) { return s.append(n - s.size(), ' '); }
const std::string kHeaderRetorno = preenchido(
    "A2CONV123             METALURGICA EXEMPLO 237BRADESCO            2026032500001305DEBITO AUTOMATICO", 150);
// Column positions matter here, since the cases below damage this record by column: due date 45 to
// 52, amount 53 to 67, return code 68 to 69, CPF/CNPJ 131 to 145.
const std::string kDebitoRetorno =
    preenchido("F10" + std::string(23, ' ') + "0123" + std::string(9, '0') + "98765" + "20260410" +
                   "000000000010000" + "01",
               129) +
    "1011444777000161    0";
// The count of 3 fits only a file made of this header, one debit and this trailer; a case with
// another number of records must change it or expect an earlier refusal.
const std::string kTrailerRetorno = preenchido("Z000003" + std::string(12, '0') + "10000", 150);

// A return whose record does not fit its layout is refused whole, with its
// line, columns and field, and the component keeps what it had read before.
TEST(DebitoAutomatico, ADamagedReturnIsRefusedWholeNamingThePlace) {
  Pasta pasta(nomeDoTeste());
  // Overwrites the same file for each case; trunc drops the previous content, so no lines of a
  // longer file remain.
  auto escrever = [&](const std::vector<std::string>& linhas) {
    const fs::path p = pasta.p / "retorno.ret";
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    for (const std::string& l : linhas) out << l << "\r\n";
    return p.string();
  };
  // Replaces characters from a column counted from one, as in the messages. The length stays at
  // 150, so the refusal is about the field and not the record size. For example, column 67 is the
  // last digit of the amount, giving 00000000001000O.
  auto trocar = [](std::string l, std::size_t coluna, const std::string& por) { return l.replace(coluna - 1, por.size(), por); };
  const std::string &a = kHeaderRetorno, &f = kDebitoRetorno, &z = kTrailerRetorno;
  const std::string recusado = "Arquivo de retorno recusado: ";
  // Some cases break more than one rule and so fix which one is reported: with a second header the
  // trailer also miscounts, 3 against 4 records, yet the repeated header is named, being met
  // first.
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
    std::string mensagem;
  } casos[] = {
      {"amount with a letter", {a, trocar(f, 67, "O"), z},
       recusado + "linha 2, colunas 53 a 67 (Valor): \"00000000001000O\" não é um número"},
      {"due date that does not exist", {a, trocar(f, 45, "20260431"), z},
       recusado + "linha 2, colunas 45 a 52 (Vencimento): \"20260431\" não é uma data que existe"},
      {"return code outside the table", {a, trocar(f, 68, "77"), z},
       recusado + "linha 2, colunas 68 a 69 (CodigoRetorno): Código de Retorno \"77\" não implementado."},
      {"CPF/CNPJ with a letter", {a, trocar(f, 140, "X"), z},
       recusado + "linha 2, colunas 131 a 145 (CPFCNPJ): \"011444777X00161\" não é um número"},
      {"sequence number with a blank", {trocar(a, 76, " "), f, z},
       recusado + "linha 1, colunas 74 a 79 (NSA): \"00 013\" não é um número"},
      {"record cut short", {a, f.substr(0, 149), z},
       recusado + "linha 2, colunas 1 a 150 (registro): o registro tem 149 caracteres, e não 150"},
      {"no trailer", {a, f},
       recusado + "linha 2, coluna 1 (código do registro): o arquivo termina sem o trailer (registro Z)"},
      {"trailer counting another file", {a, f, trocar(z, 2, "000004")},
       recusado + "linha 3, colunas 2 a 7 (Total): o trailer conta 4 registros e o arquivo tem 3"},
      {"record after the trailer", {a, z, f},
       recusado + "linha 3, coluna 1 (código do registro): há registros depois do trailer (registro Z)"},
      {"second header", {a, a, f, z}, recusado + "linha 2, coluna 1 (código do registro): header (registro A) repetido"},
  };
  // One component serves all the cases, after a good read, because the test also checks that a
  // refusal leaves its earlier records untouched.
  TZAZiDebitoAutomatico d;
  d.NomeArqRetorno = escrever({a, f, z});
  d.LerRetorno();
  ASSERT_EQ(d.RegistrosF.Count(), 1);
  for (const auto& c : casos) {
    d.NomeArqRetorno = escrever(c.linhas);
    try {
      d.LerRetorno();
      ADD_FAILURE() << c.caso << ": accepted";
    } catch (const bankslips::CnabRetornoError& e) {
      // Only CnabRetornoError is caught, so a refusal of an unrelated type escapes and fails the
      // test.
      EXPECT_EQ(std::string(e.what()), c.mensagem) << c.caso;
    }
    // One record means the failed read neither cleared the list nor added debits parsed before the
    // damaged place.
    EXPECT_EQ(d.RegistrosF.Count(), 1) << c.caso << ": the records read before are kept";
    EXPECT_EQ(d.RegistroA.NSA, 13) << c.caso;
  }
}

// Adds to the shared database an output folder, an agreement code, a second customer and an empty
// collection of kind 2; the tests then fill in the items they need.
class RemessaDebito : public CobrancaFixture {
 protected:
  void SetUp() override {
    // The base class must run first: it opens the session that exec and script work through.
    CobrancaFixture::SetUp();
    pasta = testkit::testDir() / ("debito-remessa-" + std::string(nomeDoTeste()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    exec("update setboleto set dspathremessa=:p, nuconvenio='CONV123' where cdempresa=1 and cdsetboleto=1",
         {{"p", pasta.string()}});
    // Customer 10 is a company with a debit account, agency 372 and account 4455. Customer 11 is a
    // person with a CPF and no such account, which gives the tests both document kinds.
    script(R"(
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucpf, cdmunicipio, cduf)
        VALUES (1, 11, 'JOSE', 'JOSE DA CONCEICAO', 'F', '123.456.789-09', 3550308, 35);
      INSERT INTO clientedebitoautomatico (cdempresa, cdclientedebitoautomatico, cdcliente, cdbanco, nuagencia, nuconta)
        VALUES (1, 1, 10, 237, '372', '4455');
      INSERT INTO tpitcobrancaexclusao (cdtpitcobrancaexclusao, nmtpitcobrancaexclusao) VALUES (1, 'PEDIDO DO CLIENTE');
      INSERT INTO tpitcobrancaidentificacao (cdtpitcobrancaidentificacao, nmtpitcobrancaidentificacao)
        VALUES (1, 'NOVO CODIGO');
      INSERT INTO cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa, dtemissao) VALUES (1, 1, 1, 2, '2026-03-20');
    )");
  }
  void TearDown() override {
    fs::remove_all(pasta);
    CobrancaFixture::TearDown();
  }
  // Puts a receivable into collection 1; "S" in the last argument asks for its debit to be
  // cancelled at the bank.
  void item(std::int32_t cd, std::int32_t duplicata, const char* cancelar = "N") {
    exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata, bocancelamento) "
         "values (1, :c, 1, :d, '', :b)",
         {{"c", cd}, {"d", duplicata}, {"b", std::string(cancelar)}});
  }
  fs::path pasta;
};

TEST_F(RemessaDebito, ACollectionBecomesTheDebitsAndTheCustomerRowsInOrder) {
  duplicata(1, 100);
  duplicata(2, 50.25);
  duplicata(3, 70);
  exec("update duplicata set cdcliente=11 where cdduplicata=2");
  // An extended title is sent with its extended date, a partly paid one with what is open.
  exec("update duplicata set dtprorrogacao='2026-04-20' where cdduplicata=3");
  // Leaves 60.00 open of the 70.00, the amount expected in the third debit.
  receberTitulo(3, 10);
  duplicata(4, 80);
  // Without an amount the whole 80.00 is settled, so title 4 is no longer open although it is
  // still an item of the collection.
  receberTitulo(4);
  item(1, 1);
  item(2, 2, "S");
  item(3, 3);
  item(4, 4);
  script(R"(
    INSERT INTO itcobrancaexclusao (cdempresa, cditcobrancaexclusao, cdcobranca, cdcliente, cdtpitcobrancaexclusao,
      dsjustificativa) VALUES (1, 1, 1, 11, 1, 'MUDOU DE BANCO');
    INSERT INTO itcobrancaidentificacao (cdempresa, cditcobrancaidentificacao, cdtpitcobrancaidentificacao, cdcobranca,
      cdcliente, cdclienteantigo) VALUES (1, 1, 1, 1, 10, 'A-10');
    INSERT INTO itcobrancaidentificacao (cdempresa, cditcobrancaidentificacao, cdtpitcobrancaidentificacao, cdcobranca,
      cdcliente, cdclienteantigo) VALUES (1, 2, 1, 1, 11, NULL);
    INSERT INTO itcobrancaadesao (cdempresa, cditcobrancaadesao, cdcobranca, cdcliente) VALUES (1, 1, 1, 11);
  )");
  // The collection is read only after its items and customer rows are in the database.
  TCobranca c;
  c.Ler(1);
  const std::string nome = TBoletoZazi().GerarArquivoRemessa(c);
  ASSERT_FALSE(nome.empty());
  EXPECT_EQ(fs::path(nome).extension(), ".rem");
  const auto r = bankslips::testing::registrosDoArquivo(bytesDe(nome));
  // The first letters give the order of the file: header, exclusion, two changes of
  // identification, three debits, enrolment, trailer. Four items give three E records because the
  // settled title is left out.
  std::string letras;
  for (const std::string& l : r) letras += l[0];
  EXPECT_EQ(letras, "ACDDEEEIZ");
  EXPECT_EQ(r[0].substr(2, 7), "CONV123");
  // The bank's own name fills the field to 20 characters, not the account's nmconta, which is just
  // BRADESCO.
  EXPECT_EQ(r[0].substr(42, 23), "237BANCO BRADESCO S.A. ");
  EXPECT_EQ(r[0].substr(73, 6), "000001") << "the setting's remittance counter";
  EXPECT_EQ(r[1].substr(44, 17), "PEDIDO DO CLIENTE");
  EXPECT_EQ(r[1].substr(84, 14), "MUDOU DE BANCO");
  EXPECT_EQ(r[1].substr(149, 1), "1");
  EXPECT_EQ(r[2].substr(1, 4), "A-10");
  // Agency 372 is padded to four digits and account 4455 to fourteen.
  EXPECT_EQ(r[2].substr(26, 18), "037200000000004455");
  EXPECT_EQ(r[2].substr(149, 1), "0");
  EXPECT_EQ(r[3].substr(149, 1), "1") << "no former identification: exclusion";
  EXPECT_EQ(r[4].substr(52, 15), "000000000010000");
  EXPECT_EQ(r[4].substr(129, 1), "1");
  EXPECT_EQ(r[4].substr(130, 15), "011444777000161");
  EXPECT_EQ(r[5].substr(52, 15), "000000000005025");
  EXPECT_EQ(r[5].substr(129, 16), "2000012345678909");
  EXPECT_EQ(r[5].substr(149, 1), "1") << "cancellation asked";
  EXPECT_EQ(r[6].substr(44, 8), "20260420");
  // What is still open, 70.00 - 10.00 = 60.00, and not the face value.
  EXPECT_EQ(r[6].substr(52, 15), "000000000006000");
  EXPECT_EQ(r[7].substr(41, 17), "JOSE DA CONCEICAO");
  EXPECT_EQ(r[7].substr(81, 9), "SAO PAULO");
  EXPECT_EQ(r[7].substr(111, 2), "SP");
  EXPECT_EQ(r[8].substr(1, 6), "000009");
  // 100.00 + 50.25 + 60.00 = 210.25. The debit being cancelled counts towards the total; the
  // settled title does not.
  EXPECT_EQ(r[8].substr(7, 17), "00000000000021025");
  // A settled title does not stop the remittance: the file is written without it and the user is
  // told which one was skipped.
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_NE(s->person.messages().back().text.find("Contas a receber 4/1 não está em aberto."), std::string::npos);
  // Generating also leaves its trace in the database: the collection takes the remittance number
  // used in the header, and one file row is stored under it.
  EXPECT_EQ(num("select nuremessa from cobranca where cdcobranca=1"), 1);
  EXPECT_EQ(num("select count(*) from cobrancaarquivo where cdcobranca=1 and nuremessa=1"), 1);
}

TEST_F(RemessaDebito, AnEmptyCollectionWritesHeaderAndTrailerOnly) {
  TCobranca c;
  c.Ler(1);
  // Calls the generator directly with the collection's code, where the test above goes through
  // TBoletoZazi. SetUp gives this collection no items.
  const std::string nome = TZaziDebitoAutomaticoRemessa().Gerar(1);
  const auto r = bankslips::testing::registrosDoArquivo(bytesDe(nome));
  ASSERT_EQ(r.size(), 2u);
  // Two records, the header and the trailer, with a total of seventeen zeros: an empty collection
  // is not refused.
  EXPECT_EQ(r[1].substr(0, 24), "Z000002" + std::string(17, '0'));
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
