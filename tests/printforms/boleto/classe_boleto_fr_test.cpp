// The bank slip's print component as its templates and a reader of its output
// see it: the three datasets (their fields as the slip templates read them, the
// rows of the titles), the slip PDF read back (pdftotext, the bar code and the
// PIX code by zbarimg, the encryption by qpdf), the template's loading and the
// HTML, JPEG, stream and preview outputs.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/text.h"
#include "finance/bankslips/banks/bancos.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "printforms/boleto/classe/boleto_fr.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/fixture.h"
#include "tests/platform/report/reading.h"

namespace {

using namespace orvane;
using namespace orvane::finance::bankslips;
using namespace orvane::finance::bankslips::testing;
using orvane::printforms::EZAZiBoletoFCFR;
using orvane::printforms::TZAZiBoletoFCFR;
using orvane::testreport::pdfSubjectAndKeywords;
using orvane::testreport::pdfText;
using orvane::testreport::run;
namespace fs = std::filesystem;
using platform::db::FieldType;

// The PDF's text with the "fi" and "fl" ligatures the fonts draw read back as letters.
std::string textoDoPdf(const std::string& pdf) {
  // The ligatures U+FB01 and U+FB02 are three UTF-8 bytes each. Left in place, a search for a
  // caption such as "Beneficiário" would miss text that reads correctly on the page.
  return orvane::core::replaceAll(orvane::core::replaceAll(pdfText(pdf), "\xEF\xAC\x81", "fi"), "\xEF\xAC\x82", "fl");
}

// Reads byte for byte, so signatures such as the JPEG one can be compared. A file that cannot be
// opened gives an empty string, which makes the caller's comparison fail instead of throwing here.
std::string ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What zbarimg reads on the first page of a PDF drawn at 150 dpi.
std::string codigos(const std::string& pdf) {
  // A name without extension: pdftoppm adds ".png" itself, which is why the later steps append it.
  const std::string png = pdf + "-pagina";
  // With -singlefile the picture gets no page number in its name, so its path is known beforehand.
  // Only page 1 is drawn, so codes on later pages are not seen by the callers.
  run("pdftoppm -r 150 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'");
  // zbarimg writes one line per symbol, its type, a colon and the data, such as "QR-Code:...". The
  // tests search for whole lines of that form.
  const std::string lido = run("zbarimg -q '" + png + ".png' 2>/dev/null");
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing and hiding what was read.
  fs::remove(png + ".png", ec);
  return lido;
}

// The slip component on a bank of the fixtures, with the built-in FEBRABAN layout.
struct Slip {
  PastaTemporaria pasta;
  TZAZiBoleto boleto;
  // The boleto is given this member's address, and s.boleto.GerarPDF() reaches the component
  // through it. A Slip must therefore stay where it was built and not be copied.
  TZAZiBoletoFCFR fc;
  Slip(TZAZiTipoCobranca banco, const std::string& nome) : pasta(nome) {
    configurarBanco(boleto, banco, c400);
    boleto.setZAZiBoletoFC(&fc);
    // This is the template's text, not a path; FastReportFile takes either, as the template tests
    // show.
    fc.FastReportFile = printforms::ModeloBoletoPadrao("dsboleto");
    fc.SoftwareHouse = "Orvane Sistemas";
    fc.setDirLogo(pasta / "logos");
    // A base name without extension. The outputs complete it: boleto.pdf, boleto.html, boleto.jpg,
    // boleto-2.jpg, or boleto_88.pdf for a title printed on its own.
    fc.setNomeArquivo(pasta / "boleto");
  }
  // Prepares title i for whatever bank the slip was configured with. Tests add titles in order
  // from 0 and then find the same title at ListadeBoletos()[i].
  TZAZiTitulo& titulo(int i) { return tituloDoBanco(boleto, boleto.Banco().TipoCobranca(), i); }
  platform::db::Dataset& tabela(const char* nome) { return fc.Tabela(nome); }
  // One string per row, in table order, so comparing with a one-element vector checks the row
  // count as well as the value. The walk leaves the dataset at its end; code that reads a field
  // directly must call first() before.
  std::vector<std::string> coluna(const char* tabela, const char* campo) {
    platform::db::Dataset& ds = fc.Tabela(tabela);
    std::vector<std::string> v;
    for (ds.first(); !ds.eof(); ds.next()) v.push_back(ds.field(campo).asString());
    return v;
  }
};

// ---------------- the datasets' contracts ----------------

struct Esperado {
  const char* nome;
  FieldType tipo;
  int tamanho;  // characters of a text; 0 otherwise
};

// Compares by position, so the order of the fields is part of the contract as much as their names,
// types and sizes.
void conferir(platform::db::Dataset& ds, const std::vector<Esperado>& esperado) {
  // The loop indexes esperado by field number, so the counts must agree first. A failed ASSERT
  // leaves only this function: the calling test goes on to the next table.
  ASSERT_EQ(ds.fieldCount(), static_cast<int>(esperado.size())) << ds.name;
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const auto& f = ds.fieldDef(i);
    SCOPED_TRACE(ds.name + "." + esperado[i].nome);
    EXPECT_EQ(f.name, esperado[i].nome);
    EXPECT_EQ(f.type, esperado[i].tipo);
    // Sizes are compared for texts alone. The 0 written for integers, dates and doubles in the
    // lists below is filler and is not checked.
    if (f.type == FieldType::Text || f.type == FieldType::TextBlob) {
      EXPECT_EQ(f.size, esperado[i].tamanho);
    }
    if (f.type == FieldType::Numeric) {
      // Every numeric field must have size 18, whatever the list says, so their entries carry 0
      // too.
      EXPECT_EQ(f.size, 18);
    }
  }
}

TEST(BoletoDatasets, TheFieldsAreThoseTheSlipTemplatesRead) {
  // A bare component with no bank, title or template: the fields have to exist before any run,
  // since templates are bound to them by name.
  TZAZiBoletoFCFR fc;
  const FieldType S = FieldType::Text, I = FieldType::Integer, D = FieldType::Timestamp, N = FieldType::Numeric,
                  F = FieldType::Double, M = FieldType::TextBlob;
  // Digito holds a single character, so a check digit of ten cannot be stored as "10"; a later
  // test shows what is written instead.
  conferir(fc.Tabela("Banco"), {{"Numero", S, 20}, {"Digito", S, 1}, {"Nome", S, 100}, {"DirLogo", S, 254},
                                {"OrientacoesBanco", S, 254}, {"CIP", S, 3}});
  conferir(fc.Tabela("Cedente"),
           {{"Nome", S, 100},      {"CodigoCedente", S, 20}, {"CodigoTransmissao", S, 20}, {"Agencia", S, 5},
            {"AgenciaDigito", S, 2}, {"Conta", S, 20},       {"ContaDigito", S, 2},         {"Modalidade", S, 20},
            {"Convenio", S, 20},   {"ResponEmissao", I, 0},  {"CNPJCPF", S, 18},            {"TipoInscricao", I, 0},
            {"Logradouro", S, 100}, {"NumeroRes", S, 10},    {"Complemento", S, 100},       {"Bairro", S, 100},
            {"Cidade", S, 100},    {"UF", S, 2},             {"CEP", S, 9},                 {"Telefone", S, 15}});
  // The payer's and guarantor's data are flattened into the title's row under the prefixes Sacado_
  // and Sacado_Avalista_, so each slip finds all it prints about them in one record.
  conferir(fc.Tabela("Titulo"),
           {{"NossoNum", S, 100},
            {"CodCedente", S, 100},
            {"CodBarras", S, 100},
            {"LinhaDigitavel", S, 100},
            {"TipoDoc", S, 10},
            {"Vencimento", D, 0},
            {"DataDocumento", D, 0},
            {"NumeroDocumento", S, 20},
            {"TotalParcelas", I, 0},
            {"Parcela", I, 0},
            {"EspecieDoc", S, 10},
            {"EspecieMod", S, 10},
            {"UsoBanco", S, 4},
            {"Aceite", S, 3},
            {"DataProcessamento", D, 0},
            {"NossoNumero", S, 20},
            {"Carteira", S, 20},
            {"ValorDocumento", N, 0},
            {"LocalPagamento", S, 100},
            {"ValorMoraJuros", N, 0},
            {"ValorDesconto", N, 0},
            {"ValorAbatimento", N, 0},
            {"DataMoraJuros", D, 0},
            {"DataDesconto", D, 0},
            {"DataAbatimento", D, 0},
            {"DataProtesto", D, 0},
            {"PercentualMulta", F, 0},
            {"Mensagem", S, 600},
            {"OcorrenciaOriginal", I, 0},
            {"Instrucao1", S, 300},
            {"Instrucao2", S, 300},
            {"Instrucao3", S, 300},
            {"TextoLivre", M, 2000},
            {"Asbace", S, 40},
            {"EMV", S, 500},
            {"ArquivoLogoEmp", S, 300},
            {"Sacado_NomeSacado", S, 100},
            {"Sacado_CNPJCPF", S, 18},
            {"Sacado_Logradouro", S, 100},
            {"Sacado_Complemento", S, 100},
            {"Sacado_Numero", S, 10},
            {"Sacado_Bairro", S, 100},
            {"Sacado_Cidade", S, 100},
            {"Sacado_UF", S, 2},
            {"Sacado_CEP", S, 9},
            {"Sacado_Fone", S, 100},
            {"Sacado_Avalista", S, 100},
            {"Sacado_Avalista_Nome", S, 100},
            {"Sacado_Avalista_CNPJCPF", S, 18},
            {"Sacado_Avalista_Logradouro", S, 100},
            {"Sacado_Avalista_Numero", S, 10},
            {"Sacado_Avalista_Complemento", S, 100},
            {"Sacado_Avalista_Bairro", S, 100},
            {"Sacado_Avalista_Cidade", S, 100},
            {"Sacado_Avalista_UF", S, 2},
            {"Sacado_Avalista_CEP", S, 9}});
}

// ---------------- the rows ----------------

TEST(BoletoDatasets, EveryTitleOrOnlyTheChosenOneBecomesARow) {
  Slip s(cobBancoDoBrasil, "linhas");
  for (int i = 0; i < 3; ++i) s.titulo(i).NumeroDocumento = "NF" + std::to_string(i + 1);
  // Preparing the report is what fills the datasets; the columns read afterwards belong to the
  // latest run.
  ASSERT_NE(s.fc.PreparedReport(), nullptr);
  EXPECT_EQ(s.coluna("Titulo", "NumeroDocumento"), (std::vector<std::string>{"NF1", "NF2", "NF3"}));
  // This prepares the same three titles again. Rows left over from the first run would show here
  // as 6 pages.
  EXPECT_EQ(s.fc.PreparedReport()->pageCount(), 3) << "one slip per page";
  // The index counts from zero, so 1 chooses the second title, NF2.
  s.fc.IndiceImprimirIndividual = 1;
  ASSERT_NE(s.fc.PreparedReport(), nullptr);
  EXPECT_EQ(s.coluna("Titulo", "NumeroDocumento"), std::vector<std::string>{"NF2"});
  // Each run starts from empty tables: one bank and one beneficiary row.
  EXPECT_EQ(s.tabela("Banco").recordCount(), 1);
  EXPECT_EQ(s.tabela("Cedente").recordCount(), 1);
  // The bank's number takes three digits; its fields come from the layout.
  EXPECT_EQ(s.coluna("Banco", "Numero"), std::vector<std::string>{"001"});
  EXPECT_EQ(s.coluna("Banco", "Digito"), std::vector<std::string>{"9"});
  // The same index as IndiceImprimirIndividual. The expected cells are built by the bank from this
  // title, so the test checks that the component passes the bank's results on unchanged.
  const TZAZiTitulo& t = s.boleto.ListadeBoletos()[1];
  const std::string barras = s.boleto.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(s.coluna("Titulo", "CodBarras"), std::vector<std::string>{barras});
  EXPECT_EQ(s.coluna("Titulo", "LinhaDigitavel"),
            std::vector<std::string>{s.boleto.Banco().MontarLinhaDigitavel(barras, t)});
  EXPECT_EQ(s.coluna("Titulo", "NossoNum"), std::vector<std::string>{s.boleto.Banco().MontarCampoNossoNumero(t)});
  // The beneficiary's row is compared with the code built from the first title, although the
  // second is the one printed: both titles give the same code.
  EXPECT_EQ(s.coluna("Cedente", "CodigoCedente"),
            std::vector<std::string>{s.boleto.Banco().MontarCampoCodigoCedente(s.boleto.ListadeBoletos()[0])});
}

// A layout of the test bank whose check digit is 10.
class BancoDigitoDez : public TBanco999 {
 public:
  // Set after the base constructor has run, so it replaces whatever digit the base layout chose.
  explicit BancoDigitoDez(TZAZiBanco& b) : TBanco999(b) { fpDigito = 10; }
};

TEST(BoletoDatasets, ACheckDigitOfTenIsWrittenX) {
  Boleto999 b;
  // The bank takes ownership of the layout, which is itself built on a reference to that same
  // bank.
  b.boleto.Banco().InstalarLayout(std::make_unique<BancoDigitoDez>(b.boleto.Banco()));
  TZAZiBoletoFCFR fc;
  b.boleto.setZAZiBoletoFC(&fc);
  fc.FastReportFile = printforms::ModeloBoletoPadrao("dsboleto");
  b.titulo();
  ASSERT_NE(fc.PreparedReport(), nullptr);
  platform::db::Dataset& banco = fc.Tabela("Banco");
  // Moves to the first row before the fields are read, as the run leaves the cursor's position
  // unspecified to this test.
  banco.first();
  EXPECT_EQ(banco.field("Digito").asString(), "X");
  EXPECT_EQ(banco.field("Numero").asString(), "999");
}

TEST(BoletoDatasets, TheDocumentLabelFollowsTheBeneficiarysPersonKind) {
  Slip s(cobBradesco, "tipodoc");
  s.titulo(0);
  // One slip goes through all three kinds with only the person kind changed, so a label kept from
  // the previous run would be caught.
  for (const auto& [pessoa, rotulo] : std::vector<std::pair<TZAZiPessoa, std::string>>{
           {pJuridica, "CNPJ: "}, {pFisica, "CPF: "}, {pOutras, "DOC.: "}}) {
    s.boleto.Cedente().TipoInscricao = pessoa;
    ASSERT_NE(s.fc.PreparedReport(), nullptr);
    // The label carries its colon and trailing space, ready for the template to put the number
    // right after it.
    EXPECT_EQ(s.coluna("Titulo", "TipoDoc"), std::vector<std::string>{rotulo});
    // The column stores the enumeration's integer value, not its name.
    EXPECT_EQ(s.coluna("Cedente", "TipoInscricao"), std::vector<std::string>{std::to_string(pessoa)});
  }
}

TEST(BoletoDatasets, OnlyBank21FillsTheAsbaceKey) {
  Slip banestes(cobBanestes, "asbace21");
  banestes.titulo(0);
  ASSERT_NE(banestes.fc.PreparedReport(), nullptr);
  // at(0) throws when the table has no row, so the test fails cleanly instead of reading past the
  // end.
  const std::string chave = banestes.coluna("Titulo", "Asbace").at(0);
  EXPECT_EQ(chave.size(), 25u) << chave;
  Slip bradesco(cobBradesco, "asbace237");
  bradesco.titulo(0);
  ASSERT_NE(bradesco.fc.PreparedReport(), nullptr);
  EXPECT_EQ(bradesco.coluna("Titulo", "Asbace"), std::vector<std::string>{""});
}

TEST(BoletoDatasets, TheMessageHoldsTheTitlesLinesAndTheStandardOnes) {
  Slip s(cobBradesco, "mensagem");
  TZAZiTitulo& t = s.titulo(0);
  t.Mensagem = {"Referente à NF 1001"};
  t.PercentualMulta = 2;
  // More decimals than the field keeps: 1.23456 must round up to 1.2346, where cutting off would
  // give 1.2345.
  t.ValorMoraJuros = 1.23456;
  ASSERT_NE(s.fc.PreparedReport(), nullptr);
  const std::string m = s.coluna("Titulo", "Mensagem").at(0);
  // rfind from position 0 can match only at the start, so this is a prefix test: the title's own
  // line comes first and ends in a line break.
  EXPECT_EQ(m.rfind("Referente à NF 1001\n", 0), 0u) << m;
  // "Referente à NF 1001" has no 2 in it, so a 2 found here comes from a line added after it.
  EXPECT_NE(m.find("2"), std::string::npos) << "the fine line follows";
  platform::db::Dataset& titulo = s.tabela("Titulo");
  titulo.first();
  EXPECT_EQ(titulo.field("ValorMoraJuros").asCurrency(), core::Currency::parse("1.2346")) << "four decimals";
}

// ---------------- the PDF as a reader gets it ----------------

TEST(BoletoPdf, TheFebrabanSlipShowsItsCaptionsDigitableLineAndReadableBarCode) {
  Slip s(cobBradesco, "febraban");
  TZAZiTitulo& t = s.titulo(0);
  t.NumeroDocumento = "NF-777";
  const std::string arquivo = s.boleto.GerarPDF();
  ASSERT_TRUE(fs::exists(arquivo)) << arquivo;
  const std::string texto = textoDoPdf(arquivo);
  const std::string barras = s.boleto.Banco().MontarCodigoBarras(t);
  // A bar code of a bank slip has 44 digits. The length is asserted first because the digitable
  // line and the scan below both build on this value.
  ASSERT_EQ(barras.size(), 44u);
  EXPECT_NE(texto.find(s.boleto.Banco().MontarLinhaDigitavel(barras, t)), std::string::npos) << texto;
  // Beside the fixed captions, the list holds values from the data: 237-2 is the bank's number
  // with its check digit, and NF-777 the document number set above.
  for (const char* rotulo : {"Recibo do Pagador", "Beneficiário", "Vencimento", "Agência/Código do Beneficiário",
                             "Nosso número", "Valor do documento", "Local de pagamento", "Espécie doc.", "Aceite",
                             "Data do processamento", "Uso do banco", "Carteira", "(-) Desconto / Abatimento",
                             "(+) Mora / Multa", "(=) Valor cobrado", "Pagador", "Sacador/Avalista",
                             "Autenticação mecânica - Ficha de Compensação", "237-2", "NF-777", "CNPJ: "})
    EXPECT_NE(texto.find(rotulo), std::string::npos) << rotulo;
  // The receipt comes first, the compensation form after it.
  EXPECT_LT(texto.find("Recibo do Pagador"), texto.find("Local de pagamento"));
  const std::string lido = codigos(arquivo);
  // I2/5 is zbar's name for Interleaved 2 of 5. The line break in the search makes sure the
  // scanned number ends where the expected one does.
  EXPECT_NE(lido.find("I2/5:" + barras + "\n"), std::string::npos) << lido;
  EXPECT_EQ(lido.find("QR-Code:"), std::string::npos) << "no PIX picture without a payload";
  // pdfinfo gives the page size in points; 595 x 842 is A4 upright.
  EXPECT_NE(run("pdfinfo '" + arquivo + "'").find("595 x 842 pts (A4)"), std::string::npos);
  EXPECT_EQ(pdfSubjectAndKeywords(arquivo), "Boleto | Boleto");
}

TEST(BoletoPdf, APixPayloadPrintsAsAQrCodeThatReadsBack) {
  Slip s(cobBradesco, "pix");
  TZAZiTitulo& t = s.titulo(0);
  t.QrCode.PIXQRCodeRuzavezo("https://qr.banco.example/cobv/1", "TX1", t);
  // Were there no payload, the search below would look for a bare "QR-Code:" line and prove
  // nothing about its content.
  ASSERT_FALSE(t.QrCode.emv.empty());
  const std::string lido = codigos(s.boleto.GerarPDF());
  EXPECT_NE(lido.find("QR-Code:" + t.QrCode.emv + "\n"), std::string::npos) << lido;
}

TEST(BoletoPdf, TheBankLogoComesFromTheLogoFolderInPlaceOfTheBanksName) {
  Slip s(cobBradesco, "logo");
  s.titulo(0);
  // The slip was only told the folder's path; the folder itself has to be made before the logo is
  // saved into it.
  fs::create_directories(s.pasta / "logos");
  QImage logo(120, 30, QImage::Format_RGB32);
  logo.fill(QColor(200, 0, 0));
  // The file is named after the bank's three-digit number. If saving failed, both PDFs would lack
  // the logo and the comparison would mean nothing, hence the ASSERT.
  ASSERT_TRUE(logo.save(QString::fromStdString(s.pasta / "logos/237.png")));
  const std::string arquivo = s.boleto.GerarPDF();
  const std::string imagens = run("pdfimages -list '" + arquivo + "'");
  EXPECT_GE(std::count(imagens.begin(), imagens.end(), '\n'), 4) << imagens;  // two headings + two pictures
  // The count with the logo is not assumed to be zero, since the name may print elsewhere. Only
  // the difference of 2, one for each part, is checked. It is taken now because the next GerarPDF
  // writes to the same path.
  const std::size_t comLogo = orvane::testreport::count(pdfText(arquivo), s.boleto.Banco().Nome());
  // Without a logo file the bank's name prints at the head of both parts.
  fs::remove(s.pasta / "logos/237.png");
  EXPECT_EQ(orvane::testreport::count(pdfText(s.boleto.GerarPDF()), s.boleto.Banco().Nome()), comLogo + 2);
}

TEST(BoletoPdf, APasswordOpensTheFileAndPrintingIsItsOnlyPermission) {
  Slip s(cobBradesco, "senha");
  s.titulo(0);
  // The accented letters check that the password's encoding survives the trip: the same text typed
  // to qpdf must open the file.
  s.fc.PdfSenha = "s3nh@ção";
  s.fc.PdfSenhaProprietario = "dono-do-arquivo";
  const std::string arquivo = s.boleto.GerarPDF();
  // qpdf reports on the error stream, so 2>&1 is needed to get its message into the text searched.
  EXPECT_NE(run("qpdf --check '" + arquivo + "' 2>&1").find("invalid password"), std::string::npos);
  const std::string aberto = run("qpdf --check --password='s3nh@ção' '" + arquivo + "' 2>&1");
  EXPECT_NE(aberto.find("No syntax or stream encoding errors"), std::string::npos) << aberto;
  const std::string permissoes = run("qpdf --show-encryption --password='s3nh@ção' '" + arquivo + "' 2>&1");
  EXPECT_NE(permissoes.find("print high resolution: allowed"), std::string::npos) << permissoes;
  // One check per right, so the failure message names the right that was granted by mistake.
  for (const char* negado : {"extract for any purpose: not allowed", "modify document assembly: not allowed",
                             "modify forms: not allowed", "modify annotations: not allowed",
                             "modify other: not allowed"})
    EXPECT_NE(permissoes.find(negado), std::string::npos) << negado << "\n" << permissoes;
  // The owner's password is its own.
  EXPECT_NE(run("qpdf --show-encryption --password=dono-do-arquivo '" + arquivo + "' 2>&1").find("owner password"),
            std::string::npos);
  // Without a password the file is plain.
  s.fc.PdfSenha.clear();
  // The owner's password is still set at this point, so it is PdfSenha alone that decides whether
  // the file is encrypted.
  EXPECT_NE(run("qpdf --show-encryption '" + s.boleto.GerarPDF() + "' 2>&1").find("File is not encrypted"),
            std::string::npos);
}

// ---------------- the template ----------------

TEST(BoletoModelo, APathMustExistATextIsTheTemplateAndBlankIsRefused) {
  Slip s(cobBradesco, "modelo");
  s.titulo(0);
  // This file is never created, so the value can only be refused as a path; the message must quote
  // it in full.
  const std::string ausente = s.pasta / "nao-existe.FR3";
  s.fc.FastReportFile = ausente;
  EXPECT_EQ(mensagemDe([&] { s.boleto.GerarPDF(); }),
            "Caminho do arquivo de impressão do boleto \"" + ausente + "\" inválido.");
  s.fc.FastReportFile = "   ";
  EXPECT_EQ(mensagemDe([&] { s.boleto.GerarPDF(); }), "Caminho ou o arquivo de impressão do boleto não assinalado.");
  // Checked before any good run in this folder, so it proves that neither refused run left a PDF
  // behind.
  EXPECT_FALSE(fs::exists(s.pasta / "boleto.pdf"));
  // The template text itself, and the same text from its file.
  s.fc.FastReportFile = printforms::ModeloBoletoPadrao("dsboletocarne");
  // The result tells where the template came from: false when the property holds the text itself,
  // true further down when it was read from a file.
  EXPECT_FALSE(s.fc.CarregaFastReportFile());
  const std::string arquivo = s.pasta / "carne.fr3";
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // the component loads it.
  std::ofstream(arquivo) << printforms::ModeloBoletoPadrao("dsboletocarne");
  s.fc.FastReportFile = arquivo;
  EXPECT_TRUE(s.fc.CarregaFastReportFile());
  // Installment 2 of 5 must print as "Parcela 2/5" on the booklet's receipt.
  s.boleto.ListadeBoletos()[0].setParcela(2);
  s.boleto.ListadeBoletos()[0].setTotalParcelas(5);
  EXPECT_NE(pdfText(s.boleto.GerarPDF()).find("Parcela 2/5 - Recibo do Pagador"), std::string::npos);
  // What is a template of ours and what is not.
  EXPECT_TRUE(printforms::EhModeloRelatorio("# comment\n\nreport name=\"X\"\n"));
  EXPECT_FALSE(printforms::EhModeloRelatorio("645"));
  // An XML report is refused even though it is a report of another kind; the accepted form above
  // starts with a "report" line, with comment and blank lines allowed before it.
  EXPECT_FALSE(printforms::EhModeloRelatorio("<?xml version=\"1.0\"?><TfrxReport>"));
  EXPECT_EQ(printforms::ModeloBoletoPadrao("dsboletofr"), "");
}

TEST(BoletoModelo, RunsWithoutAUserLoadATemplateFileOnce) {
  Slip s(cobBradesco, "modothread");
  s.titulo(0);
  const std::string arquivo = s.pasta / "proprio.fr3";
  // Rewrites the one template file with a different mark, keeping its path. The bracketed field is
  // replaced by its value, so the mark SEGUNDO with document NF-88 prints "SEGUNDO NF-88". The
  // mark in the PDF thus tells which version of the file was used.
  auto modelo = [&](const std::string& marca) {
    std::ofstream(arquivo, std::ios::trunc) << "report name=\"P\"\nband master B data=Titulo height=10\n"
                                               "  text T x=0 y=0 w=150 h=6 value=\"" + marca + " [Titulo.NumeroDocumento]\"\n";
  };
  modelo("PRIMEIRO");
  s.fc.FastReportFile = arquivo;
  s.fc.ModoThread = true;
  EXPECT_NE(pdfText(s.boleto.GerarPDF()).find("PRIMEIRO"), std::string::npos);
  // The file changes on disk while the property keeps the same path, so only a fresh read can
  // bring the new mark.
  modelo("SEGUNDO");
  EXPECT_NE(pdfText(s.boleto.GerarPDF()).find("PRIMEIRO"), std::string::npos) << "the file read once is kept";
  s.fc.ModoThread = false;
  EXPECT_NE(pdfText(s.boleto.GerarPDF()).find("SEGUNDO"), std::string::npos) << "read on every run";
  // One title on its own: its file is named after its document's digits.
  s.titulo(1).NumeroDocumento = "NF-88";
  s.fc.IndiceImprimirIndividual = 1;
  // From "NF-88" only the digits go into the name, after the base name and an underscore:
  // boleto_88.pdf.
  const std::string individual = s.boleto.GerarPDF();
  EXPECT_EQ(fs::path(individual).filename().string(), "boleto_88.pdf");
  EXPECT_NE(pdfText(individual).find("SEGUNDO NF-88"), std::string::npos);
}

// ---------------- the other outputs ----------------

struct PreviaGravada : platform::report::Previewer {
  // No document has -1 pages, so a preview that was never called cannot pass for one that was.
  int paginas = -1;
  std::string titulo;
  // Stands in for the preview window: it records what it was handed and returns at once, so the
  // test never waits for a user.
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions& o) override {
    paginas = d.pageCount();
    titulo = o.title;
  }
};

TEST(BoletoSaidas, StreamHtmlJpegAndPreview) {
  Slip s(cobBradesco, "saidas");
  s.titulo(0);
  s.titulo(1);
  // The PDF into a stream, the filter restored afterwards.
  std::ostringstream fluxo;
  // The PDF is written to the stream; its first five bytes are enough to recognise the format.
  s.boleto.ZAZiBoletoFC()->GerarPDF(fluxo);
  EXPECT_EQ(fluxo.str().substr(0, 5), "%PDF-");
  EXPECT_EQ(s.fc.Filtro, fiNenhum);
  // HTML: the pages as pictures in one file.
  s.fc.GerarHTML();
  const std::string html = ler(s.pasta / "boleto.html");
  // Two titles give two pages, and each page is embedded as one base64 PNG.
  EXPECT_EQ(orvane::testreport::count(html, "data:image/png;base64,"), 2u);
  // JPEG: one file per page.
  s.fc.GerarJPG();
  // FF D8 FF opens a JPEG file. The first page takes the plain name and the second gets "-2".
  EXPECT_EQ(ler(s.pasta / "boleto.jpg").substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(ler(s.pasta / "boleto-2.jpg").substr(0, 3), "\xFF\xD8\xFF");
  // The preview shows the prepared pages under the preview title.
  PreviaGravada previa;
  // The component is given the address of a local object, which has to stay alive for both
  // Imprimir calls below.
  s.fc.CustomPreview = &previa;
  s.fc.TituloPreview = "Boletos de março";
  // Set outright so that Imprimir does not depend on what the HTML and JPEG outputs left in the
  // filter.
  s.fc.Filtro = fiNenhum;
  s.fc.MostrarPreview = true;
  s.boleto.Imprimir();
  EXPECT_EQ(previa.paginas, 2);
  EXPECT_EQ(previa.titulo, "Boletos de março");
  // Printed straight on a machine without a printer: previewed, not refused.
  ASSERT_FALSE(orvane::platform::report::printerInstalled()) << "this case needs a machine without a printer";
  // Reset so the 2 from the first preview cannot satisfy the check after the second print.
  previa.paginas = -1;
  s.fc.MostrarPreview = false;
  s.boleto.Imprimir();
  EXPECT_EQ(previa.paginas, 2);
}

}  // namespace
