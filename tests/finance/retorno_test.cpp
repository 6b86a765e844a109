// The return driver and the template readers: recognition and refusal of files,
// encodings, the beneficiary check and the titles read from CNAB 400 and 240 files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/fixture.h"
#include "tests/finance/retorno999.h"

namespace orvane::finance::bankslips::testing {
namespace {

// Ends each record with `fim`, the last one included: {"a", "b"} gives "a\r\nb\r\n". A test that
// needs a last line without a break has to append that record itself.
std::string linhas(const std::vector<std::string>& l, const char* fim = "\r\n") {
  std::string out;
  for (const std::string& s : l) out += s + fim;
  return out;
}

// A CNAB 240 return of bank 999: its file header, one batch of `detalhes`, and the
// batch and file trailers with their counts.
std::vector<std::string> arquivo240(const std::vector<std::string>& detalhes, const std::string& header = header240()) {
  std::vector<std::string> l{header, std::string("99900011") + std::string(232, ' ')};
  l.insert(l.end(), detalhes.begin(), detalhes.end());
  l.push_back(std::string("99900015") + std::string(232, ' '));
  l.push_back(std::string("99999999") + std::string(232, ' '));
  return numerado(l);
}

// One temporary folder and one configured boleto per test. A test writes a file with `gravar`,
// reads it with `ler` and looks at `lista`. The boleto lives for the whole test, so a setting such
// as LeCedenteRetorno, or a changed beneficiary, stays in force for later reads until the test
// sets it back. `pasta` is declared before `b` and so outlives it.
struct Retorno : ::testing::Test {
  PastaTemporaria pasta{"retorno"};
  Boleto999 b;
  void gravar(const std::string& bytes, const std::string& nome = "retorno.ret") {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before a read opens the file. Binary mode keeps line breaks and UTF-16 bytes as given, and
    // opening for output truncates, so each call replaces an earlier file of the same name.
    std::ofstream(pasta / nome, std::ios::binary) << bytes;
    b.boleto.DirArqRetorno = pasta.caminho.string();
    b.boleto.NomeArqRetorno = nome;
  }
  // Turns the outcome of a read into text, so that a refusal can be compared with its exact
  // message and a test can go on to another file after it.
  std::string ler() {
    return mensagemDe([&] { b.boleto.LerRetorno(); });
  }
  TListadeBoletos& lista() { return b.boleto.ListadeBoletos(); }
};

TEST_F(Retorno, MalformedFilesAreRefusedWithTheirMessages) {
  // Gives the list something to lose. Without this title, the count of zero after the refusal
  // could not show that the list was emptied.
  b.titulo();
  EXPECT_EQ(ler(), "NomeArqRetorno deve ser informado.");
  EXPECT_EQ(lista().Count(), 0) << "the list is emptied first";

  b.boleto.DirArqRetorno = pasta.caminho.string();
  b.boleto.NomeArqRetorno = "nao-existe.ret";
  EXPECT_EQ(ler(), "Arquivo não encontrado:\r\n" + (pasta / "nao-existe.ret"));

  // The file has four bytes but no record: line breaks alone count as empty.
  gravar("\r\n\r\n");
  EXPECT_EQ(ler(), "O Arquivo de Retorno (" + (pasta / "retorno.ret") +
                       ")\r\nestá vazio.\r\n Não há dados para processar");

  std::string h240 = header240();
  // Strings index from 0 and record columns from 1, so index 142 is column 143.
  h240[142] = '1';  // a remittance header, not a return
  gravar(linhas({h240}));
  EXPECT_EQ(ler(), pasta / "retorno.ret" + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido.");

  std::string h400 = header400();
  // Nine characters replace nine, so the line keeps its 400 columns and is refused for its
  // content, not its width.
  h400.replace(0, 9, "01REMESSA");
  gravar(linhas({h400}));
  EXPECT_EQ(ler(), pasta / "retorno.ret" + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido.");

  // One character short of 400, so the width matches neither layout and the message cannot name
  // one.
  gravar(linhas({std::string(399, '0')}));
  EXPECT_EQ(ler(), pasta / "retorno.ret" +
                       "\r\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da linha inesperado.");

  // Larger than 999999 records of 400 characters in UTF-16 (sparse on disk): refused
  // by its size before it is read.
  gravar(linhas({header400(), trailer400(2)}));
  // 402 is a record of 400 plus CR LF, and 2 the bytes of a UTF-16 unit: 999999 * 402 * 2 =
  // 803999196. The added byte makes it the smallest size past that product, the 803999197 of the
  // message.
  std::filesystem::resize_file(pasta / "retorno.ret", 999999ull * 402 * 2 + 1);
  EXPECT_EQ(ler(), "O arquivo de retorno tem 803999197 bytes, mais do que cabe em um arquivo CNAB 240 ou CNAB 400:\r\n" +
                       (pasta / "retorno.ret"));

  // The same file is read twice. With the beneficiary configured for bank 999 it is refused for
  // its bank; once LeCedenteRetorno is on, the bank is taken from the file and the read goes on to
  // that bank's layout.
  gravar(linhas({header400("001"), trailer400(2)}));
  EXPECT_EQ(ler(), "Arquivo de retorno de banco diferente do Cedente");
  b.boleto.LeCedenteRetorno = true;
  // The outcome depends on whether a Banco do Brasil layout is registered in the program that runs
  // the test, so both outcomes are accepted here.
  EXPECT_EQ(ler(), TZAZiBanco::LayoutRegistrado(cobBancoDoBrasil)
                       ? std::string()
                       : std::string("Layout de cobrança não disponível nesta versão: cobBancoDoBrasil"));
  // LeCedenteRetorno is still on from the case above, so 777 is looked up as the file's bank
  // instead of being compared with the configured one. That is why the message differs from the
  // one for bank 001.
  gravar(linhas({header400("777"), trailer400(2)}));
  EXPECT_EQ(ler(), "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 777");
  EXPECT_EQ(lista().Count(), 0);
}

TEST_F(Retorno, Cnab400ReadsTitlesValuesDatesAndReasons) {
  // The records are built by copying: `confirmado` starts from `recusado`, and the three after it
  // start from `confirmado`. A field that is not set again keeps the value of its source, so those
  // five share document NF124, a paid value of zero and a zero credit date.
  Detalhe400 liquidado;
  // Amounts are whole cents. Interest of 345 is 3.45, and the paid 123801 is the title's 123456
  // plus that interest.
  liquidado.juros = "345";
  liquidado.pago = "123801";
  Detalhe400 recusado;
  recusado.ocorrencia = "03";
  recusado.documento = "NF124";
  recusado.seuNumero = "DUP-NF124";
  recusado.nossoNumero = "68013580";
  // Ten columns hold five codes of two digits: 08, 16, 00, 00, 00. The zeros after the real codes
  // are passed over, which leaves "08" and "16" in the title.
  recusado.motivos = "0816000000";
  recusado.pago = "0";
  // A date of zeros is no date: the title's DataCredito is expected to be empty.
  recusado.credito = "0";
  Detalhe400 confirmado = recusado;
  confirmado.ocorrencia = "02";
  confirmado.motivos = "00";
  Detalhe400 semMotivo = confirmado;
  semMotivo.ocorrencia = "09";
  Detalhe400 alegacao = confirmado;
  alegacao.ocorrencia = "19";
  alegacao.aceite = "A";
  Detalhe400 recusadoSemMotivo = confirmado;
  // Back to occurrence 03, now with the zero reason copied from `confirmado`. It is the
  // counterpart of `recusado`, which has real codes.
  recusadoSemMotivo.ocorrencia = "03";
  // The number passed to each builder is the record's place in the file. The header is 1, so the
  // six details run from 2 to 7 and the trailer is 8.
  gravar(linhas({header400(), detalhe400(liquidado, 2), detalhe400(recusado, 3), detalhe400(confirmado, 4),
                 detalhe400(semMotivo, 5), detalhe400(alegacao, 6), detalhe400(recusadoSemMotivo, 7),
                 trailer400(8)}));
  b.titulo();  // replaced by the file's titles
  ASSERT_EQ(ler(), "");
  EXPECT_EQ(b.boleto.LayoutRemessa, c400);
  EXPECT_EQ(b.boleto.NumeroArquivo, 321);
  EXPECT_EQ(b.boleto.DataArquivo, dia(16, 3, 2026));
  EXPECT_EQ(b.boleto.DataCreditoLanc, dia(17, 3, 2026));
  // An ASSERT, because the indexing below needs all six titles to exist.
  ASSERT_EQ(lista().Count(), 6);

  const TZAZiTitulo& t = lista()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.NossoNumero(), "68013579");
  EXPECT_EQ(t.NumeroDocumento, "NF123");
  EXPECT_EQ(t.SeuNumero, "DUP-NF123");
  EXPECT_EQ(t.Carteira(), "24");
  EXPECT_EQ(t.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(t.DataOcorrencia, dia(16, 3, 2026));
  EXPECT_EQ(t.DataCredito, dia(17, 3, 2026));
  // The two decimals are implied in the file: "123456" is read as 1234.56.
  EXPECT_EQ(t.ValorDocumento(), reais("1234.56"));
  EXPECT_EQ(t.ValorRecebido, reais("1238.01"));
  EXPECT_EQ(t.ValorPago, reais("1238.01"));
  // This value is checked against a plain double, so the comparison allows a few units of rounding
  // in the last place instead of asking for identical bits.
  EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 3.45);
  EXPECT_EQ(t.ValorDespesaCobranca, reais("2.50"));
  // Detalhe400 has no field for this amount, nor for the bank and branch that follow, so they come
  // from detalhe400 itself and a test cannot vary them through the struct.
  EXPECT_EQ(t.ValorOutrasDespesas, reais("1.20"));
  EXPECT_EQ(t.Liquidacao.Banco, 341);
  EXPECT_EQ(t.Liquidacao.Agencia, "0501");
  // 06 is one of the occurrences whose first reason is always kept, even zero.
  EXPECT_EQ(t.MotivoRejeicaoComando, TStringList{"00"});
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, TStringList{"00-Ocorrência aceita"});

  const TZAZiTitulo& r = lista()[1];
  EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(r.MotivoRejeicaoComando, (TStringList{"08", "16"}));
  // Codes and texts are parallel lists: the text at an index describes the code at the same index.
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando, (TStringList{"08-Nosso número inválido", "16-Data de vencimento inválida"}));
  EXPECT_TRUE(r.DataCredito.isEmpty());

  EXPECT_EQ(lista()[2].MotivoRejeicaoComando, TStringList{"00"});
  EXPECT_EQ(lista()[2].DescricaoMotivoRejeicaoComando, TStringList{"00-Ocorrência aceita"});
  EXPECT_EQ(lista()[3].DescricaoMotivoRejeicaoComando, TStringList{"00-Ocorrência aceita"}) << "09 is listed too";
  // For occurrence 19 the reason comes from the acceptance column, "A", and not from the "00" of
  // the reason columns.
  EXPECT_EQ(lista()[4].MotivoRejeicaoComando, TStringList{"A"});
  EXPECT_EQ(lista()[4].DescricaoMotivoRejeicaoComando, TStringList{"A - Aceito"});
  // Any other occurrence with a zero first reason: "Sem Motivo".
  EXPECT_EQ(lista()[5].MotivoRejeicaoComando, TStringList{"00"});
  EXPECT_EQ(lista()[5].DescricaoMotivoRejeicaoComando, TStringList{"Sem Motivo"});
  EXPECT_EQ(b.boleto.Cedente().TipoInscricao, pJuridica);
}

// A file that lost its trailer may have lost more: it is refused, not read in part.
TEST_F(Retorno, Cnab400WithoutItsTrailerIsRefused) {
  Detalhe400 d;
  Detalhe400 e = d;
  e.documento = "NF200";
  gravar(linhas({header400(), detalhe400(d, 2), detalhe400(e, 3)}));
  EXPECT_EQ(ler(), "Arquivo de retorno recusado: linha 3, coluna 1 (tipo de registro): o arquivo termina sem o trailer "
                   "(tipo 9)");
  EXPECT_EQ(lista().Count(), 0);
  // The same records with a trailer are accepted, which shows that its absence alone caused the
  // refusal.
  gravar(linhas({header400(), detalhe400(d, 2), detalhe400(e, 3), trailer400(4)}));
  ASSERT_EQ(ler(), "");
  ASSERT_EQ(lista().Count(), 2);
  EXPECT_EQ(lista()[1].NumeroDocumento, "NF200");
}

// A name that exists from the current folder is that file, even when the return
// folder holds one of the same name.
TEST_F(Retorno, ANameFoundFromTheCurrentFolderIsReadFirst) {
  Detalhe400 d;
  Detalhe400 e = d;
  e.documento = "NF200";
  // The return folder's file has two titles and the one written to "aqui" below has one. The count
  // therefore tells which of them was read, although both have the same name.
  gravar(linhas({header400(), detalhe400(d, 2), detalhe400(e, 3), trailer400(4)}));
  std::filesystem::create_directories(pasta / "aqui");
  std::ofstream(pasta / "aqui/retorno.ret", std::ios::binary) << linhas({header400(), detalhe400(e, 2), trailer400(3)});
  const std::filesystem::path antes = std::filesystem::current_path();
  std::filesystem::current_path(pasta / "aqui");
  const std::string mensagem = ler();
  // The current folder belongs to the whole process. It is put back before any check, because a
  // failed ASSERT leaves the test at once and would leave later tests running inside this
  // temporary folder.
  std::filesystem::current_path(antes);
  ASSERT_EQ(mensagem, "");
  ASSERT_EQ(lista().Count(), 1) << "the file of the current folder";
  EXPECT_EQ(lista()[0].NumeroDocumento, "NF200");
  // NomeArqRetorno has not changed. Only the current folder has, and the name is no longer found
  // from it.
  ASSERT_EQ(ler(), "");
  EXPECT_EQ(lista().Count(), 2) << "elsewhere, the file of the return folder";
}

// The file stays the same while the beneficiary changes one field at a time, and each field is put
// back before the next is tried, so that every message has a single cause.
TEST_F(Retorno, Cnab400BeneficiaryMustBeTheConfiguredOne) {
  Detalhe400 d;
  gravar(linhas({header400(), detalhe400(d, 2), trailer400(3)}));
  TZAZiCedente& c = b.boleto.Cedente();

  // The account is compared as a whole number, not by its rightmost digits.
  c.setConta("99-3344556");
  EXPECT_EQ(ler(), "Agencia: 1122 \\ Conta: 3344556 do arquivo não correspondem aos dados do Cedente!");
  // Leading zeros do not count: 0003344556 and the file's 3344556 are the same number.
  c.setConta("0003344556");
  EXPECT_EQ(ler(), "");
  c.ContaDigito = "9";
  EXPECT_EQ(ler(), "Agencia: 1122 \\ Conta: 3344556-8 do arquivo não correspondem aos dados do Cedente!")
      << "only the digit differs: the message shows the file's";
  c.ContaDigito = "8";
  c.setAgencia("1123");
  EXPECT_EQ(ler(), "Agencia: 1122 \\ Conta: 3344556 do arquivo não correspondem aos dados do Cedente!");
  c.setAgencia("1122");

  c.setCNPJCPF("11.444.777/0001-61");
  EXPECT_EQ(ler(), "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!");
  // The configured document has its punctuation and the file's has bare digits. The two match in
  // the reads that succeed, so punctuation plays no part in the comparison.
  c.setCNPJCPF("11.222.333/0001-81");

  c.CodigoCedente = "6771";
  EXPECT_EQ(ler(), "Código da Empresa do arquivo inválido");
  EXPECT_EQ(lista().Count(), 0);
  c.CodigoCedente = "6770";

  // Every detail is checked, not only the first: a title of another account stops the file.
  Detalhe400 outraConta = d;
  // Header and first detail agree with the beneficiary, and the difference lies in the third
  // record. The message therefore carries a line number, which the messages above do not.
  outraConta.conta = "3344557";
  gravar(linhas({header400(), detalhe400(d, 2), detalhe400(outraConta, 3), trailer400(4)}));
  EXPECT_EQ(ler(), "Erro na linha 3 do arquivo de retorno: Agencia: 1122 \\ Conta: 3344557 do arquivo não "
                   "correspondem aos dados do Cedente!");
  EXPECT_EQ(lista().Count(), 0);
  // A blank digit column states no digit and contradicts none.
  Detalhe400 semDigito = d;
  semDigito.digito = " ";
  gravar(linhas({header400(), detalhe400(d, 2), detalhe400(semDigito, 3), trailer400(4)}));
  EXPECT_EQ(ler(), "");
  EXPECT_EQ(lista().Count(), 2);
  // Puts the file with one title back, so that the count of 1 at the end speaks of this file and
  // not of the one with two titles.
  gravar(linhas({header400(), detalhe400(d, 2), trailer400(3)}));

  // With LeCedenteRetorno the file's beneficiary is taken instead.
  b.boleto.LeCedenteRetorno = true;
  // An account that would be refused if it were still checked. After the read it must have been
  // overwritten by the file's.
  c.setConta("1");
  EXPECT_EQ(ler(), "");
  // The code arrives with the zeros that fill its 20 columns in the file. The plain "6770"
  // configured earlier matched it, so the comparison goes by number.
  EXPECT_EQ(c.CodigoCedente, "00000000000000006770");
  EXPECT_EQ(c.Conta(), "3344556");
  EXPECT_EQ(c.ContaDigito, "8");
  EXPECT_EQ(c.Nome, "METALURGICA EXEMPLO LTDA");
  EXPECT_EQ(lista().Count(), 1);
}

TEST_F(Retorno, ValidarDadosRetornoComparesWholeNumbers) {
  TZAZiCedente& c = b.boleto.Cedente();
  TZAZiBancoClass& layout = b.boleto.Banco().BancoClass();
  c.setAgencia("0042");
  c.setConta("0012345");
  EXPECT_TRUE(layout.ValidarDadosRetorno("42", "12345", "", false, "", ""));
  // 9912345 ends in 12345, so a comparison by the rightmost digits would accept it. As whole
  // numbers they differ.
  c.setConta("9912345");
  EXPECT_THROW(layout.ValidarDadosRetorno("42", "12345", "", false, "", ""), EZAZiBoleto);
  c.CodigoCedente = "00012345";
  // With the fourth argument true, the second one is matched against CodigoCedente. Conta still
  // holds 9912345, which was refused just above, yet the call passes because 00012345 equals
  // 12345.
  EXPECT_TRUE(layout.ValidarDadosRetorno("42", "12345", "", true, "", ""));
  EXPECT_TRUE(layout.ValidarDadosRetorno("", "", "00000000000000", false, "", "")) << "zeros: no document in the file";
}

TEST_F(Retorno, EncodingIsSettledBeforeLinesAreMeasured) {
  Detalhe400 d;
  // Six characters but nine bytes in UTF-8, as Ç, Ã and Ü take two each. A 400-column record with
  // this text is 403 bytes long, so measuring lines before decoding them would refuse the file for
  // its width.
  d.seuNumero = "AÇÃO-Ü";
  const std::string texto = linhas({header400(), detalhe400(d, 2), trailer400(3)});
  std::string header = header400();
  // Columns 47 to 57 of the header. Eleven characters replace eleven, but Ú adds a byte, so even
  // the first line, which decides between the two layouts, is longer than 400 bytes until it is
  // decoded.
  header.replace(47 - 1, 11, "METALÚRGICA");  // an accented letter in the first line
  const std::string comAcentoNaPrimeira = linhas({header, detalhe400(d, 2), trailer400(3)});

  std::string utf16 = "\xFF\xFE";
  // Converts the UTF-8 text to UTF-16 with the low byte first, as the mark FF FE announces. It
  // handles sequences of one and two bytes, which covers the accented letters used here; a longer
  // sequence would be misread. Ç is C3 87: (3 << 6) | 7 = C7, written as C7 00.
  for (std::size_t i = 0; i < texto.size();) {
    unsigned char c = static_cast<unsigned char>(texto[i]);
    char32_t cp = c;
    std::size_t n = 1;
    if (c >= 0xC0) {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(texto[i + 1]) & 0x3F);
      n = 2;
    }
    utf16 += static_cast<char>(cp & 0xFF);
    utf16 += static_cast<char>(cp >> 8);
    i += n;
  }

  const struct {
    const char* nome;
    std::string bytes;
  } arquivos[] = {
      {"UTF-8 sem BOM, acento na primeira linha", comAcentoNaPrimeira},
      {"UTF-8 com BOM", "\xEF\xBB\xBF" + texto},
      {"Windows-1252", core::utf8ToCp1252(texto)},
      {"UTF-16 com BOM", utf16},
      {"quebras LF", linhas({header400(), detalhe400(d, 2), trailer400(3)}, "\n")},
      {"quebras CR", linhas({header400(), detalhe400(d, 2), trailer400(3)}, "\r")},
  };
  // Whatever the encoding or line break, the same title must come out. The name of the case goes
  // with every check, because the loop would otherwise hide which file failed.
  for (const auto& a : arquivos) {
    gravar(a.bytes);
    ASSERT_EQ(ler(), "") << a.nome;
    ASSERT_EQ(lista().Count(), 1) << a.nome;
    EXPECT_EQ(lista()[0].SeuNumero, "AÇÃO-Ü") << a.nome;
    EXPECT_EQ(lista()[0].NossoNumero(), "68013579") << a.nome;
  }
}

TEST_F(Retorno, Cnab240ReadsSegmentsTAndU) {
  b.boleto.Cedente().CodigoCedente.clear();
  // A segment the template's layout does not read refuses the file.
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", "0000000000"), segmentoU(2, "123801", "345"),
                            outroSegmento240("00003Y", "999999999999999999999"),
                            segmentoT(4, "03", "68013580", "NF124", "08  16    "), segmentoU(5, "0", "0")})));
  EXPECT_EQ(ler(), "Arquivo de retorno recusado: linha 5, coluna 14 (segmento): \"Y\" não é um segmento do retorno deste "
                   "banco");
  EXPECT_EQ(lista().Count(), 0);
  // A T segment and the U after it make one title, so four segments give two. T brings the
  // identification, the due date and the reasons; U brings the amounts paid.
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", "0000000000"), segmentoU(2, "123801", "345"),
                            segmentoT(3, "03", "68013580", "NF124", "08  16    "), segmentoU(4, "0", "0")})));
  ASSERT_EQ(ler(), "");
  EXPECT_EQ(b.boleto.LayoutRemessa, c240);
  EXPECT_EQ(b.boleto.NumeroArquivo, 45);
  EXPECT_EQ(b.boleto.DataArquivo, dia(16, 3, 2026));
  ASSERT_EQ(lista().Count(), 2);
  const TZAZiTitulo& t = lista()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.NossoNumero(), "68013579");
  EXPECT_EQ(t.NumeroDocumento, "NF123");
  EXPECT_EQ(t.SeuNumero, "DUP-NF123");
  EXPECT_EQ(t.Carteira(), "24");
  EXPECT_EQ(t.CaracTitulo, tcSimples);
  EXPECT_EQ(t.Vencimento(), dia(15, 3, 2026));
  EXPECT_EQ(t.ValorDocumento(), reais("1234.56"));
  EXPECT_EQ(t.ValorRecebido, reais("1238.01"));
  EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 3.45);
  EXPECT_EQ(t.ValorDespesaCobranca, reais("2.50"));
  EXPECT_EQ(t.ValorOutrasDespesas, reais("1.20"));
  EXPECT_EQ(t.DataOcorrencia, dia(16, 3, 2026));
  EXPECT_EQ(t.DataCredito, dia(17, 3, 2026));
  // The ten reason columns are all zeros. Unlike the CNAB 400 test, where occurrence 06 keeps a
  // "00", the list stays empty here.
  EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
  const TZAZiTitulo& r = lista()[1];
  EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // "08  16    " is five codes of two columns, and the blank ones are passed over wherever they
  // stand: between the two codes as well as after them.
  EXPECT_EQ(r.MotivoRejeicaoComando, (TStringList{"08", "16"}));
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando, (TStringList{"08-Nosso número inválido", "16-Data de vencimento inválida"}));
}

TEST_F(Retorno, Cnab240ChecksTheBeneficiary) {
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", ""), segmentoU(2, "1", "0")},
                           header240("11444777000161"))));
  EXPECT_EQ(ler(), "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!");
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", ""), segmentoU(2, "1", "0")},
                           header240("11222333000181", "3344557"))));
  // Here the numbers are shown as the 240-column file holds them, with leading zeros: five digits
  // for the branch and twelve for the account.
  EXPECT_EQ(ler(), "Agencia: 01122 \\ Conta: 000003344557 do arquivo não correspondem aos dados do Cedente!");
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", ""), segmentoU(2, "123456", "0")})));
  ASSERT_EQ(ler(), "");
  ASSERT_EQ(lista().Count(), 1);
  EXPECT_EQ(lista()[0].ValorRecebido, reais("1234.56"));

  // With LeCedenteRetorno the file's beneficiary is taken instead of checked.
  b.boleto.LeCedenteRetorno = true;
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", ""), segmentoU(2, "1", "0")},
                           header240("11444777000161", "3344557"))));
  ASSERT_EQ(ler(), "");
  const TZAZiCedente& c = b.boleto.Cedente();
  EXPECT_EQ(c.CNPJCPF(), "11.444.777/0001-61");
  // The header says 3344557 while the T segment keeps the default 3344556, so this shows that the
  // beneficiary comes from the file header. The zeros that fill the field are gone.
  EXPECT_EQ(c.Conta(), "3344557");
  EXPECT_EQ(c.ContaDigito, "8");
  EXPECT_EQ(c.Agencia(), "1122");
  EXPECT_EQ(c.AgenciaDigito, "3");
  EXPECT_EQ(c.Convenio, "123456");
  EXPECT_EQ(c.Nome, "METALURGICA EXEMPLO LTDA");
  EXPECT_EQ(c.TipoInscricao, pJuridica);
  EXPECT_EQ(lista().Count(), 1);
}

// The reason codes of a detail record by the layout's rule: which codes are passed
// over, and whether the text comes from the code's number or from the code as read.
class Banco999Motivos : public TBanco999 {
 public:
  using TBanco999::TBanco999;
  using TZAZiBancoClass::LerMotivosRetorno;
  // Returns a text that no table of reasons would give, so a case can tell whether the text came
  // from this method, which gets the code as read, or was found by the code's number.
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia, const std::string& codigo) override {
    return "texto " + codigo;
  }
};

TEST(MotivosRetorno, EachRulePassesOverItsCodes) {
  TZAZiBoleto boleto;
  auto banco = std::make_unique<Banco999Motivos>(boleto.Banco());
  // The reference is taken before ownership moves to the bank below. The move hands over the
  // pointer and leaves the object where it is, so `layout` stays valid while that layout is
  // installed.
  Banco999Motivos& layout = *banco;
  boleto.Banco().InstalarLayout(std::move(banco));
  // Read two by two, the columns give "08", blank, "00", " A" and "16". Read three by three, they
  // begin with "08 " and " 00".
  const CnabLine linha(std::string(9, 'x') + "08  00 A16");  // codes from column 10
  // A rule gives the first column, how many codes, their width (two where omitted), which codes to
  // pass over, and whether the text is asked for by the code as read. By default only blanks are
  // dropped. BrancosOuZeros also drops "00", and SemNumero drops " A" as well. Where " A" is kept,
  // its text is that of number 0.
  const struct {
    RegraMotivos regra;
    std::vector<std::string> codigos, textos;
  } casos[] = {
      {{10, 5}, {"08", "00", " A", "16"}, {"08-Nosso número inválido", "00-Ocorrência aceita", "00-Ocorrência aceita",
                                          "16-Data de vencimento inválida"}},
      {{10, 5, 2, MotivoIgnorado::BrancosOuZeros}, {"08", " A", "16"},
       {"08-Nosso número inválido", "00-Ocorrência aceita", "16-Data de vencimento inválida"}},
      {{10, 5, 2, MotivoIgnorado::SemNumero}, {"08", "16"}, {"08-Nosso número inválido", "16-Data de vencimento inválida"}},
      {{10, 2, 2, MotivoIgnorado::Brancos, true}, {"08"}, {"texto 08"}},
      {{10, 2, 3}, {"08 ", " 00"}, {"08-Nosso número inválido", "00-Ocorrência aceita"}},
  };
  for (const auto& c : casos) {
    // A new title for each case, so the reasons of one rule do not pile up on those of another.
    TZAZiTitulo& t = boleto.CriarTituloNaLista();
    t.OcorrenciaOriginal.Tipo = toRetornoRegistroRecusado;
    layout.LerMotivosRetorno(linha, t, c.regra);
    EXPECT_EQ(t.MotivoRejeicaoComando, c.codigos) << c.regra.coluna << "/" << int(c.regra.quantos);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, c.textos);
  }
}

TEST_F(Retorno, ALineOfAnotherWidthStopsTheFileNamingIt) {
  Detalhe400 d;
  const std::string arquivo = pasta / "retorno.ret";
  const struct {
    const char* caso;
    std::vector<std::string> linhas;
    std::string mensagem;
  } casos[] = {
      {"400: a detail of 401", {header400(), detalhe400(d, 2) + " ", trailer400(3)},
       "A linha 2 do arquivo de retorno tem 401 caracteres; um arquivo CNAB 400 tem linhas de 400 caracteres:\r\n" +
           arquivo},
      {"400: a trailer of 300", {header400(), detalhe400(d, 2), trailer400(3).substr(0, 300)},
       "A linha 3 do arquivo de retorno tem 300 caracteres; um arquivo CNAB 400 tem linhas de 400 caracteres:\r\n" +
           arquivo},
      {"240: a segment of 300",
       {header240(), segmentoT(1, "06", "68013579", "NF123", "") + std::string(60, ' '), segmentoU(2, "1", "0")},
       "A linha 2 do arquivo de retorno tem 300 caracteres; um arquivo CNAB 240 tem linhas de 240 caracteres:\r\n" +
           arquivo},
  };
  for (const auto& c : casos) {
    gravar(linhas(c.linhas));
    EXPECT_EQ(ler(), c.mensagem) << c.caso;
    EXPECT_EQ(lista().Count(), 0) << c.caso;
  }

  // Empty lines and the end-of-file mark after the last record are no records.
  gravar(linhas({header400(), detalhe400(d, 2), trailer400(3)}) + "\r\n\r\n");
  EXPECT_EQ(ler(), "");
  EXPECT_EQ(lista().Count(), 1);
  gravar(linhas({header400(), detalhe400(d, 2)}) + trailer400(3) + "\x1A");
  EXPECT_EQ(ler(), "");
  EXPECT_EQ(lista().Count(), 1);
}

TEST_F(Retorno, Cnab240EverySegmentTIsTheBeneficiarysAccount) {
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", ""), segmentoU(2, "1", "0"),
                            segmentoT(3, "06", "68013580", "NF124", "", "1", "3344557"), segmentoU(4, "1", "0")})));
  EXPECT_EQ(ler(), "Erro na linha 5 do arquivo de retorno: Agencia: 01122 \\ Conta: 000003344557 do arquivo não "
                   "correspondem aos dados do Cedente!");
  // The first title is good and is read before the bad segment, yet it is not left in the list
  // either.
  EXPECT_EQ(lista().Count(), 0) << "no title of the file is handed on";
  // The same account written with more leading zeros is the same whole number.
  b.boleto.Cedente().setConta("03344557");
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013580", "NF124", "", "1", "3344557"), segmentoU(2, "1", "0")},
                           header240("11222333000181", "3344557"))));
  EXPECT_EQ(ler(), "");
  EXPECT_EQ(lista().Count(), 1);
  // With LeCedenteRetorno the file's beneficiary is read, not checked.
  b.boleto.LeCedenteRetorno = true;
  // The segment's account, 9999999, differs from the header's 3344556 and still does not stop the
  // file, so the check of each T segment is switched off too.
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", "", "1", "9999999"), segmentoU(2, "1", "0")})));
  EXPECT_EQ(ler(), "");
}

TEST_F(Retorno, AReaderThatFailsNamesTheLineAndKeepsTheCause) {
  gravar(linhas(arquivo240({segmentoT(1, "06", "68013579", "NF123", ""), segmentoU(2, "1", "0"),
                            segmentoT(3, "06", "68013580", "NF124", "", "X"), segmentoU(4, "1", "0")})));
  // Caught by hand instead of through `ler`, because the exception object is needed to reach the
  // cause nested in it.
  try {
    b.boleto.LerRetorno();
    FAIL() << "no error";
  } catch (const EZAZiBoleto& e) {
    EXPECT_EQ(std::string(e.what()),
              "Erro na linha 5 do arquivo de retorno: característica do título (coluna 58) não é um dígito: \"X\"");
    try {
      // Throws the nested exception if there is one and otherwise simply returns, so the FAIL
      // after it runs when the cause was lost. The cause has the reader's own message, without the
      // line number added around it.
      std::rethrow_if_nested(e);
      FAIL() << "the cause was not kept";
    } catch (const EZAZiBoleto& causa) {
      EXPECT_EQ(std::string(causa.what()), "característica do título (coluna 58) não é um dígito: \"X\"");
    }
  }
  EXPECT_EQ(lista().Count(), 0) << "no title of a file that could not be read is handed on";
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing
