// The bank-slip glue: the layout and beneficiary a setting and its account
// give, the slip title a receivable becomes (numbered once), the template
// check, and the checks of a return file against the setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "finance/titles/payables/orm/valores.h"
#include "platform/os/system.h"
#include "tests/finance/collection/fixture.h"
#include "tests/finance/collection/leitura.h"
#include "printforms/boleto/classe/boleto_fr.h"

namespace orvane::finance::cobrancateste {
namespace {

namespace bs = bankslips;
namespace fs = std::filesystem;

// Layouts pad agency and account numbers to their own widths, so the tests compare without leading
// zeros: "0045678" becomes "45678". Text that is empty or made only of zeros becomes an empty
// string.
std::string semZeros(const std::string& s) {
  const auto i = s.find_first_not_of('0');
  return i == std::string::npos ? std::string() : s.substr(i);
}

// The tests work on company 1 and its slip setting 1, which the base fixture provides. They change
// columns of that setting with plain SQL before a TBoletoZazi loads it, because Carregar is the
// step that reads them.
class Glue : public CobrancaFixture {
 protected:
  // The result is a snapshot: an update made in the database afterwards does not show in it. One
  // test below relies on this to hand over a stale copy.
  TDuplicata ler(std::int32_t cd) {
    TDuplicata d;
    carregarRegistro(d, "select * from duplicata where cdduplicata=:d", {{"d", cd}});
    return d;
  }
  // The slip title of receivable `cd` with setting 1, the layout first.
  bs::TZAZiTitulo& titulo(TBoletoZazi& g, std::int32_t cd) {
    // The order matters: the setting is loaded, then the bank layout is chosen, then the
    // beneficiary is filled in, and only then can a title be added. The returned reference points
    // into the list held by `g`, so `g` must outlive it.
    g.Carregar(1);
    g.Configurarbanco();
    g.ConfigurarCedente();
    TDuplicata d = ler(cd);
    g.AdicionarTitulo(1, d, 1, 1);
    // Taking the last entry rather than the first lets a test call this helper again on a `g` that
    // already holds slips and still get the one just added.
    return g.ZAZiBoleto().ListadeBoletos()[g.ZAZiBoleto().ListadeBoletos().Count() - 1];
  }
};

TEST_F(Glue, AgencyAndAccountAreSplitIntoNumberAndDigit) {
  struct Caso {
    std::int32_t banco;
    const char *agenciaConta, *conta, *agencia, *agenciaDigito, *numero, *digito;
  };
  // The hyphen separates the number from its digit and the dots are dropped: "45.678-9" gives
  // 45678 and 9. The digit may have two characters, as in "0123-45". Without a hyphen the agency
  // is taken whole with an empty digit, while the account "456789" leaves both its number and its
  // digit empty.
  const Caso casos[] = {
      {237, "0123-4", "45.678-9", "0123", "4", "45678", "9"},
      {748, "0123-45", "45.678-9", "0123", "45", "45678", "9"},
      {341, "0123", "456789", "0123", "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.agenciaConta);
    banco(c.banco, c.agenciaConta, c.conta, "09", "1234567");
    // A new object for each case keeps the layout and beneficiary of one bank from reaching the
    // next.
    TBoletoZazi g;
    g.Carregar(1);
    g.Configurarbanco();
    g.ConfigurarCedente();
    const bs::TZAZiCedente& ced = g.ZAZiBoleto().Cedente();
    EXPECT_EQ(ced.Agencia(), c.agencia);
    EXPECT_EQ(ced.AgenciaDigito, c.agenciaDigito);
    EXPECT_EQ(semZeros(ced.Conta()), c.numero);
    EXPECT_EQ(ced.ContaDigito, c.digito);
  }
  // An agency or account wider than the bank layout's field is refused before the
  // slip's setters cut it to its leftmost digits (another agency or account).
  const struct {
    // The widths count digits only, after the dots and the check digit are gone: "45.678.901-9" is
    // 45678901, eight digits against the seven that bank 237 takes. The messages say "conta
    // BRADESCO" for the other banks too, because that is the name stored on the account and not
    // one derived from the bank number.
    std::int32_t banco;
    const char *agenciaConta, *conta, *mensagem;
  } largos[] = {
      {237, "0123-4", "45.678.901-9",
       "O número da conta 45678901 (conta BRADESCO) tem 8 dígitos; o layout de cobrança do banco aceita até 7."},
      {237, "12345-6", "45.678-9", "A agência 12345 (conta BRADESCO) tem 5 dígitos; o layout de cobrança do banco aceita até 4."},
      {341, "0123", "123456-7", "O número da conta 123456 (conta BRADESCO) tem 6 dígitos; o layout de cobrança do banco aceita até 5."},
      {422, "123456-7", "45.678-9", "A agência 123456 (conta BRADESCO) tem 6 dígitos; o layout de cobrança do banco aceita até 5."},
  };
  for (const auto& c : largos) {
    SCOPED_TRACE(c.conta);
    banco(c.banco, c.agenciaConta, c.conta, "09", "1234567");
    TBoletoZazi g;
    g.Carregar(1);
    // `recusa` gives the text of the refusal, or an empty string when the call goes through. For
    // bank 237 the beneficiary is also tried before the layout is chosen; whichever call refuses,
    // the person must read the same message.
    EXPECT_EQ(recusa([&] {
                if (c.banco == 237) g.ConfigurarCedente();
                g.Configurarbanco();
                g.ConfigurarCedente();
              }),
              std::string(c.mensagem) + "\rCorrija o cadastro da conta.");
  }
  banco(237, "0123-4", "0045.678-9", "09", "1234567");  // leading zeros are no digits of the number
  {
    TBoletoZazi g;
    g.Carregar(1);
    // Here the beneficiary comes before the layout, the reverse of the first loop. The account
    // number has to survive the layout being chosen afterwards.
    g.ConfigurarCedente();
    g.Configurarbanco();
    EXPECT_EQ(semZeros(g.ZAZiBoleto().Cedente().Conta()), "45678");
  }
  banco(341, "0123", "456789", "09", "1234567");
  // Without an account digit the component's mandatory-data check refuses.
  TBoletoZazi g;
  // These three calls stand outside `recusa` on purpose: an account without a digit must still
  // load and configure, and the refusal comes only with the check of the mandatory data. Since the
  // wording belongs to the component, the test asks only that there is one.
  g.Carregar(1);
  g.Configurarbanco();
  g.ConfigurarCedente();
  EXPECT_NE(recusa([&] { g.ZAZiBoleto().ChecarDadosObrigatorios(); }), "");
}

TEST_F(Glue, RemittanceLayoutIs400OnlyForThatText) {
  // Only the exact text "400" selects the 400 layout. An empty column and an unknown text such as
  // "ABC" both fall back to 240 instead of being refused.
  for (const auto& [texto, layout] : std::vector<std::pair<std::string, bs::TZAZiLayoutRemessa>>{
           {"400", bs::c400}, {"240", bs::c240}, {"", bs::c240}, {"ABC", bs::c240}}) {
    exec("update setboleto set tparquivocobranca=:t where cdempresa=1 and cdsetboleto=1", {{"t", texto}});
    TBoletoZazi g;
    g.Carregar(1);
    g.Configurarbanco();
    // The quotes in the failure text make the case with the empty column recognisable.
    EXPECT_EQ(g.ZAZiBoleto().LayoutRemessa, layout) << "\"" << texto << "\"";
    EXPECT_EQ(g.ZAZiBoleto().Banco().Numero(), 237);
  }
}

TEST_F(Glue, ABankOutsideTheFifteenIsRefusedByName) {
  banco(999, "0123-4", "45.678-9", "09", "1234567");
  // Loading a setting whose account has an unsupported bank must still work; the refusal belongs
  // to Configurarbanco, which is why Carregar stays outside `recusa`.
  TBoletoZazi g;
  g.Carregar(1);
  EXPECT_EQ(recusa([&] { g.Configurarbanco(); }),
            "O banco 999 da conta BRADESCO não tem layout de cobrança por boleto.\rEscolha na conta um dos bancos de "
            "cobrança.");
  // The static lookup needs no loaded setting. This list guards against a bank being dropped from
  // the mapping; a bank added to the mapping has to be added here by hand.
  for (std::int32_t b : {1, 4, 21, 33, 41, 70, 85, 104, 237, 341, 389, 399, 422, 748, 756})
    EXPECT_NE(TBoletoZazi::LayoutDoBanco(b), bs::cobNenhum) << b;
}

TEST_F(Glue, AReceivableWithoutNumberTakesTheNextOneWithTheSettingAndTheAccountRates) {
  // No slip number and no setting are given, so both must come from the slip being made. The
  // document number defaults to "1/1", which the checks below expect.
  duplicata(1, 500);
  TBoletoZazi g;
  bs::TZAZiTitulo& t = titulo(g, 1);
  // The setting's counter starts at 0, so the first slip takes 1. The number must agree in three
  // places: the slip, the receivable and the counter. Otherwise the next receivable could be given
  // the same number.
  EXPECT_EQ(semZeros(t.NossoNumero()), "1");
  EXPECT_EQ(texto("select nunossonumero from duplicata where cdduplicata=1"), "1");
  EXPECT_EQ(num("select cdsetboleto from duplicata where cdduplicata=1"), 1);
  EXPECT_EQ(num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=1"), 1);
  // The rates are copied onto the receivable itself, so its row shows which penalty and interest
  // the slip was made with.
  EXPECT_DOUBLE_EQ(persistence::TGetSQL::getDouble("select prmulta from duplicata where cdduplicata=1"), 2);
  EXPECT_DOUBLE_EQ(persistence::TGetSQL::getDouble("select prmoradiaria from duplicata where cdduplicata=1"), 3);
  EXPECT_EQ(t.ValorDocumento(), reais(500));
  EXPECT_EQ(t.Vencimento(), dia(10, 4));
  EXPECT_EQ(t.Instrucao1, "09") << "instruction 9 goes as two digits";
  EXPECT_EQ(t.Instrucao2, "02");
  EXPECT_EQ(t.SeuNumero, "1/1");
  EXPECT_EQ(t.NumeroDocumento, "1/1");
  EXPECT_EQ(t.Sacado.Pessoa, bs::pJuridica);
  EXPECT_EQ(t.Sacado.CNPJCPF, "11444777000161");
  EXPECT_EQ(t.Sacado.Cidade, "SAO PAULO");
  EXPECT_EQ(t.Sacado.UF, "SP");
  // Monthly 3 % over 30 days on 500,00: 0,50 a day, from the bank's day after the due date.
  EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 0.5);
  EXPECT_EQ(t.DataMoraJuros, dia(11, 4));

  // A receivable that already holds "1234-5" keeps it; no number is taken.
  duplicata(2, 100, "2/1", 1, "1234-5");
  bs::TZAZiTitulo& t2 = titulo(g, 2);
  // Only the part before the hyphen goes to the slip, while the stored text keeps its digit. The
  // counter still stands at 1 from the first receivable.
  EXPECT_EQ(semZeros(t2.NossoNumero()), "1234");
  EXPECT_EQ(num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=1"), 1);
  EXPECT_EQ(texto("select nunossonumero from duplicata where cdduplicata=2"), "1234-5");

  // A copy read before the title was edited elsewhere gets the stored value and dates.
  duplicata(3, 300);
  // The copy holds 300 and a due date of 10 April, while the row is then changed to 250 with an
  // extension to 20 April. AdicionarTitulo is called directly because `titulo` would read the row
  // afresh and hide the difference.
  TDuplicata copia = ler(3);
  exec("update duplicata set vlduplicata=250, dtprorrogacao=dtvencimento+10 where cdduplicata=3");
  g.AdicionarTitulo(1, copia, 1, 1);
  const bs::TZAZiTitulo& t3 = g.ZAZiBoleto().ListadeBoletos()[g.ZAZiBoleto().ListadeBoletos().Count() - 1];
  EXPECT_EQ(t3.ValorDocumento(), reais(250));
  // The extended date takes precedence over the original due date: 10 April plus 10 days is 20
  // April.
  EXPECT_EQ(t3.Vencimento(), dia(20, 4));
}

TEST_F(Glue, SantanderSendsItsOwnNumberPaddedAndTheSecondInstructionAsStored) {
  banco(33, "0301-7", "13000123-4", "101", "4473021", "400", "", "101");
  // A one-character instruction shows the difference between the two fields: the second goes out
  // as "7", whereas the first instruction of the earlier test was widened from 9 to "09".
  exec("update setboleto set dsinstrucao2='7' where cdempresa=1 and cdsetboleto=1");
  // Both company flags are switched on here because the last two checks depend on them:
  // SacadoAvalista is of kind pNenhum, and a payment limit is set 360 days after the due date.
  exec("update empresa set bosemavalistaboleto='S', bolimitepagtoboleto='S' where cdempresa=1");
  duplicata(1, 100, "123/1");
  TBoletoZazi g;
  bs::TZAZiTitulo& t = titulo(g, 1);
  // "123/1" is filled with zeros on the left to ten characters, giving "00000123/1". Only
  // SeuNumero is padded; the document number printed for the payer stays as it was entered.
  EXPECT_EQ(t.SeuNumero, "00000123/1");
  EXPECT_EQ(t.NumeroDocumento, "123/1");
  EXPECT_EQ(t.Instrucao2, "7");
  EXPECT_EQ(t.Sacado.SacadoAvalista.Pessoa, bs::pNenhum);
  EXPECT_EQ(t.DataLimitePagto, core::Date(dia(10, 4).dateTime().addDays(360)));
}

TEST_F(Glue, APayerWithTwelveDigitsIsOfAnotherKindAndTheProtestDateFollowsTheSetting) {
  // Without its dots the text has twelve digits, which is neither the 11 of a CPF nor the 14 of a
  // CNPJ, so the payer cannot be classed as a person or a company.
  exec("update cliente set nucnpj='1234.5678.9012' where cdcliente=10");
  exec("update setboleto set nudiasprotesto=5 where cdempresa=1 and cdsetboleto=1");
  duplicata(1, 100);
  TBoletoZazi g;
  bs::TZAZiTitulo& t = titulo(g, 1);
  EXPECT_EQ(t.Sacado.Pessoa, bs::pOutras);
  // The protest date counts from the due date: 10 April plus 5 days is 15 April.
  EXPECT_EQ(t.DataProtesto(), dia(15, 4));
  exec("update setboleto set nudiasprotesto=0 where cdempresa=1 and cdsetboleto=1");
  // Zero days means no protest, so the date must be empty and not equal to the due date. A new
  // object is loaded because the setting has just changed.
  TBoletoZazi g2;
  EXPECT_TRUE(titulo(g2, 1).DataProtesto().isEmpty());
}

TEST_F(Glue, ACustomerWithoutTheSlipDataIsRefusedBeforeANumberIsTaken) {
  exec("update cliente set dsendereco=null where cdcliente=10");
  duplicata(1, 100);
  TBoletoZazi g;
  EXPECT_EQ(recusa([&] { titulo(g, 1); }), "Endereço não preenchido no cliente 10.");
  // The payer's data must be checked before the counter moves, or each failed attempt would leave
  // a gap in the slip numbers. The slip list stays empty too, so no half-filled title can reach a
  // later print or remittance.
  EXPECT_EQ(num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=1"), 0);
  EXPECT_EQ(g.ZAZiBoleto().ListadeBoletos().Count(), 0);
}

TEST_F(Glue, AnEmptyTemplateIsRefusedAndNoTemplateIsWrittenBesideTheProgram) {
  exec("update setboleto set dsboletocarne=null where cdempresa=1 and cdsetboleto=1");
  TBoletoZazi g;
  g.Carregar(1);
  // The argument names the column of the setting that holds the template. A null column is
  // refused, while "dsboleto", which the fixture fills, passes with an empty result.
  EXPECT_EQ(recusa([&] { g.ConfigurarImpressao("dsboletocarne"); }), "Não está configurado a impressão do boleto.");
  EXPECT_EQ(recusa([&] { g.ConfigurarImpressao("dsboleto"); }), "");
  // With an error code the existence test reports a failure as false instead of throwing, so the
  // check cannot end the test by exception.
  std::error_code ec;
  EXPECT_FALSE(fs::exists(platform::os::executableDir() / "dsboleto.fr3", ec));
}

// A setting's column that holds no template of ours prints the FEBRABAN slip;
// one that holds a template of ours prints with it. The template lies in the
// user's temporary folder while the job lasts.
TEST_F(Glue, TheSlipPrintsWithTheSettingsTemplateOrTheFebrabanLayout) {
  duplicata(1, 1234.56, "NF1");
  TDuplicata d = ler(1);
  std::string modelo;
  {
    // The inner block ends the object's life before the temporary template is looked for again;
    // its removal is tied to that moment. The template path is kept in `modelo`, outside the
    // block, for that reason.
    TBoletoZazi g;
    const std::string pdf = g.GerarPDFBoleto(1, d, "dsboleto");
    // Searching backwards from position 0 is a prefix test. The rest of the file name is not
    // fixed, so only its beginning is compared.
    EXPECT_EQ(fs::path(pdf).filename().string().rfind("boleto NF1", 0), 0u) << pdf;
    modelo = g.ZAZiBoletoFC().FastReportFile;
    EXPECT_EQ(fs::path(modelo).parent_path(), platform::os::userTempDir());
    EXPECT_TRUE(fs::exists(modelo));
    // This local hides the fixture's `texto` query helper until the block ends.
    const std::string texto = textoDoPdf(pdf);
    for (const char* rotulo : {"Recibo do Pagador", "Local de pagamento", "Nosso número", "Data do processamento",
                               "(=) Valor do documento", "Autenticação mecânica - Ficha de Compensação",
                               "COMERCIO ACAO LTDA", "237-2", "1.234,56"})
      EXPECT_NE(texto.find(rotulo), std::string::npos) << rotulo << "\n" << texto;
    bs::TZAZiTitulo& t = g.ZAZiBoleto().ListadeBoletos()[0];
    // The expected bar code is rebuilt from the very title that was printed. The newline after it
    // makes the comparison cover the whole code, since a longer code starting with the same digits
    // would not match.
    const std::string codigo = g.ZAZiBoleto().Banco().MontarCodigoBarras(t);
    EXPECT_NE(codigosDoPdf(pdf).find("I2/5:" + codigo + "\n"), std::string::npos);
  }
  std::error_code ec;
  EXPECT_FALSE(fs::exists(modelo, ec)) << "removed with the job";
  // The setting's own template.
  exec("update setboleto set dsboleto=:m where cdempresa=1 and cdsetboleto=1",
       {{"m", std::string("# our own slip\nreport name=\"Proprio\"\nband master B data=Titulo height=20\n"
                          "  text T x=0 y=0 w=150 h=6 value=\"BOLETO PROPRIO [Titulo.NumeroDocumento]\"\n")}});
  // The stored text opens with a comment line before its report line and must still be recognised
  // as a template. Its field reference is replaced by the document number, so "BOLETO PROPRIO NF1"
  // proves that both the template and the data were used.
  TBoletoZazi g;
  EXPECT_NE(textoDoPdf(g.GerarPDFBoleto(1, d, "dsboleto")).find("BOLETO PROPRIO NF1"), std::string::npos);
  // The invoice-with-slip layout names its file as a slip as well.
  EXPECT_EQ(fs::path(TBoletoZazi().GerarPDFBoleto(1, d, "dsboletofatura")).filename().string().rfind("boleto NF1", 0),
            0u);
  // A template of ours that names an unknown field says which.
  exec("update setboleto set dsboleto=:m where cdempresa=1 and cdsetboleto=1",
       {{"m", std::string("report name=\"Errado\"\nband master B data=Titulo height=20\n"
                          "  text T x=0 y=0 w=150 h=6 value=\"[Titulo.NAOEXISTE]\"\n")}});
  TBoletoZazi errado;
  // The message must contain the name of the field, because whoever edits the template has nothing
  // else to find the mistake with.
  EXPECT_NE(recusa([&] { errado.GerarPDFBoleto(1, d, "dsboleto"); }).find("NAOEXISTE"), std::string::npos);
}

TEST_F(Glue, ReturnFilesAreCheckedAgainstTheSetting) {
  // The folder carries the name of the running test, which keeps it apart from the folders of
  // other tests under the same root.
  const fs::path pasta = testkit::testDir() / ("retornos-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::create_directories(pasta);
  // An empty first line writes no line end either, which gives a file of zero bytes. Binary mode
  // keeps "\r\n" as two bytes on every platform, so the record widths stay as intended.
  auto arquivo = [&](const std::string& nome, const std::string& primeira) {
    const std::string p = (pasta / nome).string();
    std::ofstream(p, std::ios::binary) << primeira << (primeira.empty() ? "" : "\r\n");
    return p;
  };
  std::string l240(240, '0');
  // Index 142 is position 143 of the record, where CNAB 240 tells a remittance (1) from a return
  // (2). The two records differ in this character alone.
  l240[142] = '2';
  std::string l240Remessa(240, '0');
  l240Remessa[142] = '1';
  // Nine characters of text and 391 blanks make exactly 400, the width by which the layout is
  // recognised.
  const std::string l400 = "02RETORNO" + std::string(391, ' ');
  const std::string l400Outro = "01REMESSA" + std::string(391, ' ');
  const std::string falta = (pasta / "nenhum.ret").string();
  // A gigabyte with no line end (sparse on disk): judged on its first blocks.
  const std::string semFim = arquivo("semfim.ret", "");
  // Growing an empty file gives a billion zero bytes without writing them. Reading up to a line
  // end would pull the whole gigabyte into memory.
  fs::resize_file(semFim, 1ull << 30);
  struct Caso {
    std::string arquivo, layout, mensagem;
  };
  const std::string outraConf = "\rFavor alterar na configuração do boleto na conta.";
  // The files are written while this list is being built, before the loop starts. The cases cover
  // a missing file, an empty one, a right width with the wrong kind, a width that differs from the
  // setting, and a width of neither layout. The last two are accepted and so expect an empty text.
  const std::vector<Caso> casos = {
      {falta, "400", "Arquivo não encontrado:\r" + falta},
      {arquivo("vazio.ret", ""), "400",
       "O Arquivo de Retorno:\r" + (pasta / "vazio.ret").string() + "\restá vazio.\rNão há dados para processar"},
      {arquivo("r240.ret", l240Remessa), "240",
       (pasta / "r240.ret").string() + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240"},
      {arquivo("c240.ret", l240), "400", "Está configurado o layout como 400 mas o arquivo é de 240." + outraConf},
      {arquivo("r400.ret", l400Outro), "400",
       (pasta / "r400.ret").string() + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400"},
      {arquivo("c400.ret", l400), "240", "Está configurado o layout como 240 mas o arquivo é de 400." + outraConf},
      {arquivo("r239.ret", std::string(239, '0')), "400",
       (pasta / "r239.ret").string() + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
      {semFim, "400", semFim + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
      {arquivo("ok400.ret", l400), "400", ""},
      {arquivo("ok240.ret", l240), "240", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo + " " + c.layout);
    // The layout must be stored before Carregar, since ValidarArquivo compares the file with the
    // setting that was loaded.
    exec("update setboleto set tparquivocobranca=:t where cdempresa=1 and cdsetboleto=1", {{"t", c.layout}});
    TBoletoZazi g;
    g.Carregar(1);
    EXPECT_EQ(recusa([&] { g.ValidarArquivo(c.arquivo); }), c.mensagem);
  }
  fs::remove_all(pasta);
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
