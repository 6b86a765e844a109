// The NF-e print components as a reader of their output sees it: the PDF's text
// (pdftotext), its pages and page size (pdfinfo), the bar code and the QR code read
// back from a page picture (zbarimg), and the files they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "platform/report/engine.h"
#include "printforms/nfe/classe/danfe_fr.h"
#include "tests/platform/report/reading.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
using namespace orvane::printforms;
using namespace orvane::dfe::nfe;
using orvane::testreport::count;
using orvane::testreport::pdfText;
using orvane::testreport::run;
namespace tp = orvane::testprint;
namespace fs = std::filesystem;

// Gives pdfinfo's page count as text, or an empty string when its output has no such line, so an
// unreadable PDF fails the comparison with "1" and makes std::stoi throw in the hundred-item test.
std::string paginas(const std::string& pdf) {
  const std::string info = run("pdfinfo '" + pdf + "'");
  const std::size_t p = info.find("Pages:");
  // The label is six characters long, so the value starts at p + 6 and ends at the line break; the
  // trim drops the padding pdfinfo puts between them.
  return p == std::string::npos ? "" : core::trimBlanks(info.substr(p + 6, info.find('\n', p) - p - 6));
}

// Keeps the whole text after the label, such as "595 x 842 pts (A4)". The A4 test compares all of
// it, while the NFC-e test parses only the width before " x ".
std::string tamanho(const std::string& pdf) {
  const std::string info = run("pdfinfo '" + pdf + "'");
  const std::size_t p = info.find("Page size:");
  return p == std::string::npos ? "" : core::trimBlanks(info.substr(p + 10, info.find('\n', p) - p - 10));
}

// The kind of document the PDF's metadata gives as its subject and keywords.
std::string tipoDeclarado(const std::string& pdf) {
  // The regular expressions run over the raw bytes of the PDF, so they find the metadata only
  // while it is stored uncompressed.
  std::ifstream in(pdf, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex assunto("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">([^<]*)</rdf:li>");
  const std::regex chaves("<pdf:Keywords>([^<]*)</pdf:Keywords>");
  std::smatch a, k;
  // One missing entry is enough for an empty result, which matches none of the titles the tests
  // expect.
  if (!std::regex_search(b, a, assunto) || !std::regex_search(b, k, chaves)) return {};
  // Equal entries come back once and different ones joined by " | ", so comparing with a single
  // title checks the subject and the keywords together.
  return a[1] == k[1] ? a[1].str() : a[1].str() + " | " + k[1].str();
}

// What zbarimg reads on the first page drawn at 300 dpi.
std::string codigos(const std::string& pdf, const std::string& nome) {
  // The name has no extension: pdftoppm adds ".png", and -singlefile keeps it from adding a page
  // number, which lets the zbarimg command name the file.
  const fs::path png = fs::path(pdf).parent_path() / nome;
  run("pdftoppm -r 300 -f 1 -l 1 -singlefile -png '" + pdf + "' '" + png.string() + "'");
  // With --raw the output is the bare content of each code, without its type in front, and ends in
  // a line break; callers therefore search in it instead of comparing the whole.
  return run("zbarimg -q --raw '" + png.string() + ".png' 2>/dev/null");
}

TEST(DanfePdf, DezItensMostramOsBlocosDoDanfeEmA4Retrato) {
  TNFe n;
  tp::preencher(n, 10);
  TZAZiNFeDANFEFR danfe;
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  danfe.PathPDF = tp::pastaNova("dez").string();
  danfe.ImprimirDANFEPDF(&n);
  const std::string arquivo = danfe.ArquivoPDF();
  EXPECT_EQ(fs::path(arquivo).filename().string(), tp::chave(n) + "-nfe.pdf");
  const std::string texto = pdfText(arquivo);
  EXPECT_NE(texto.find("DANFE"), std::string::npos);
  // The 44 digits of the key print as eleven groups of four; the file name and the bar code carry
  // the same key unbroken.
  EXPECT_NE(texto.find("3525 0612 3456 7800 0195 5500 1000 0012 3411 0203 0401"), std::string::npos) << texto;
  EXPECT_NE(texto.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos);
  EXPECT_NE(texto.find("135250000012345 10/06/2025 10:31:05"), std::string::npos);
  for (const char* bloco : {"DESTINATÁRIO / REMETENTE", "CÁLCULO DO IMPOSTO", "TRANSPORTADOR / VOLUMES TRANSPORTADOS",
                            "DADOS DOS PRODUTOS / SERVIÇOS", "CÁLCULO DO ISSQN", "DADOS ADICIONAIS", "RECEBEMOS DE",
                            "NATUREZA DA OPERAÇÃO", "FOLHA 1/1"})
    EXPECT_NE(texto.find(bloco), std::string::npos) << bloco;
  // The blank after the number matters: without it "PRODUTO DE TESTE 1" would also match product
  // 10 and the count would be 2.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(count(texto, "PRODUTO DE TESTE " + std::to_string(i) + " "), 1u) << i;
  EXPECT_EQ(paginas(arquivo), "1");
  // A4 is 210 x 297 mm, and 210 / 25.4 * 72 gives 595 points, 297 / 25.4 * 72 gives 842; width
  // before height shows the portrait position.
  EXPECT_EQ(tamanho(arquivo), "595 x 842 pts (A4)");
  EXPECT_NE(codigos(arquivo, "barras").find(tp::chave(n)), std::string::npos);
  // The credit line is the installation's own, and nobody's without one.
  EXPECT_EQ(texto.find("ZAZi"), std::string::npos) << texto;
  // Set after a first print, so the same component has to take up the new text on its next one.
  danfe.Sistema = "Orvane ERP - suporte 0800";
  danfe.ImprimirDANFEPDF(&n);
  EXPECT_NE(pdfText(danfe.ArquivoPDF()).find("Orvane ERP - suporte 0800"), std::string::npos);
}

// "CÁLCULO DO IMPOSTO" prints every total of the document: each one given a
// value of its own is read back beside its caption.
TEST(DanfePdf, OCalculoDoImpostoImprimeCadaTotalDoDocumento) {
  TNFe n;
  tp::preencher(n, 1);
  // The table below holds pointers into this note's totals, so writing through them changes the
  // very document that is printed.
  TICMSTot& t = n.Total.ICMSTot;
  struct Total {
    const char* rotulo;
    core::Currency* valor;
    const char* impresso;
  } totais[] = {
      {"BASE DE CÁLC. ICMS", &t.vBC, "1.101,01"},       {"VALOR DO ICMS", &t.vICMS, "1.102,02"},
      {"BASE CÁLC. ICMS ST", &t.vBCST, "1.103,03"},      {"VALOR DO ICMS ST", &t.vST, "1.104,04"},
      {"V. IMP. IMPORTAÇÃO", &t.vII, "1.105,05"},        {"V. ICMS UF REMET.", &t.vICMSUFRemet, "1.106,06"},
      {"V. FCP UF DEST.", &t.vFCPUFDest, "1.107,07"},    {"VALOR DO FCP", &t.vFCP, "1.108,08"},
      {"VALOR DO FCP ST", &t.vFCPST, "1.109,09"},        {"VALOR DO PIS", &t.vPIS, "1.110,10"},
      {"V. TOTAL PRODUTOS", &t.vProd, "1.111,11"},       {"VALOR DO FRETE", &t.vFrete, "1.112,12"},
      {"VALOR DO SEGURO", &t.vSeg, "1.113,13"},          {"DESCONTO", &t.vDesc, "1.114,14"},
      {"OUTRAS DESPESAS", &t.vOutro, "1.115,15"},        {"VALOR TOTAL IPI", &t.vIPI, "1.116,16"},
      {"V. IPI DEVOLVIDO", &t.vIPIDevol, "1.117,17"},    {"V. ICMS UF DEST.", &t.vICMSUFDest, "1.118,18"},
      {"V. ICMS DESON.", &t.vICMSDeson, "1.119,19"},     {"V. TOT. TRIBUTOS", &t.vTotTrib, "1.120,20"},
      {"VALOR DA COFINS", &t.vCOFINS, "1.121,21"},       {"V. TOTAL DA NOTA", &t.vNF, "1.122,22"},
  };
  // Each step of 101 adds one real and one centavo: 110101 is 1.101,01, then 110202 is 1.102,02,
  // up to 112222 for the last row. The printed texts follow the order of the rows, so a row moved
  // or inserted needs the texts from there on changed.
  int centavos = 110101;
  for (Total& k : totais) {
    // One-digit centavos need the leading zero: 110101 % 100 is "1", and "1101.1" would be read as
    // ten centavos instead of one.
    const std::string c = std::to_string(centavos % 100);
    *k.valor = core::Currency::parse(std::to_string(centavos / 100) + "." + (c.size() < 2 ? "0" + c : c));
    centavos += 101;
  }
  TZAZiNFeDANFEFR danfe;
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  danfe.PathPDF = tp::pastaNova("impostos").string();
  danfe.ImprimirDANFEPDF(&n);
  const std::string texto = pdfText(danfe.ArquivoPDF());
  const std::size_t bloco = texto.find("CÁLCULO DO IMPOSTO");
  // The search starts at the block's title. When that title is missing, bloco is npos and this
  // search fails too, so the one assertion below covers both titles.
  const std::size_t fim = texto.find("TRANSPORTADOR / VOLUMES TRANSPORTADOS", bloco);
  ASSERT_NE(fim, std::string::npos) << texto;
  // Only the text between the two titles is examined, so an amount printed in the item rows or
  // another block neither satisfies the check nor doubles a count.
  const std::string impostos = texto.substr(bloco, fim - bloco);
  for (const Total& k : totais) {
    EXPECT_NE(impostos.find(k.rotulo), std::string::npos) << k.rotulo << "\n" << impostos;
    // The amounts all differ, so a total printed under two captions counts 2 and one left out
    // counts 0.
    EXPECT_EQ(count(impostos, k.impresso), 1u) << k.rotulo << " " << k.impresso << "\n" << impostos;
  }
}

TEST(DanfePdf, CemItensEmVariasFolhasComOsCabecalhosRepetidos) {
  TNFe n;
  tp::preencher(n, 100);
  TZAZiNFeDANFEFR danfe;
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  danfe.PathPDF = tp::pastaNova("cem").string();
  danfe.ImprimirDANFEPDF(&n);
  const std::string texto = pdfText(danfe.ArquivoPDF());
  const int folhas = std::stoi(paginas(danfe.ArquivoPDF()));
  // With a single sheet the counts below would say nothing about repeated headings, so the test
  // stops there.
  ASSERT_GE(folhas, 2);
  // Equality with the number of sheets rules out both a sheet without the heading and a sheet with
  // it twice.
  EXPECT_EQ(count(texto, "DADOS DOS PRODUTOS / SERVIÇOS"), static_cast<std::size_t>(folhas));
  EXPECT_EQ(count(texto, "DESCRIÇÃO DO PRODUTO / SERVIÇO"), static_cast<std::size_t>(folhas));
  EXPECT_EQ(count(texto, "NATUREZA DA OPERAÇÃO"), static_cast<std::size_t>(folhas));
  EXPECT_EQ(count(texto, "RECEBEMOS DE"), 1u);  // the stub on the first sheet only
  // Each sheet shows its own number and the final total, for example "FOLHA 1/3" to "FOLHA 3/3"
  // for three sheets.
  for (int f = 1; f <= folhas; ++f)
    EXPECT_NE(texto.find("FOLHA " + std::to_string(f) + "/" + std::to_string(folhas)), std::string::npos) << f;
  // No item may be lost or repeated where a sheet ends. Without the trailing blank, product 1
  // would also be found in 10 to 19 and in 100, twelve hits instead of one.
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(count(texto, "PRODUTO DE TESTE " + std::to_string(i) + " "), 1u) << i;
  // The items follow one another across the sheets.
  EXPECT_LT(texto.find("PRODUTO DE TESTE 99 "), texto.find("PRODUTO DE TESTE 100 "));
}

TEST(DanfcePdf, OitentaMilimetrosComOQRCodeDoDocumento) {
  TNFe n;
  // The third argument is the document model; 65 is the NFC-e, 55 the NF-e.
  tp::preencher(n, 3, 65);
  // The test sets the QR code's text itself, so that the picture has to give back exactly this
  // string, separators included.
  n.infNFeSupl.qrCode = "https://127.0.0.1/sp/h/qrcode?p=" + tp::chave(n) + "|2|2|1|ABCDEF0123456789";
  n.infNFeSupl.urlChave = "https://127.0.0.1/sp/h/consulta";
  // The change must be above zero for the "Troco R$" line looked for below: a sale without change
  // prints no such line.
  n.pag.vTroco = core::Currency::fromUnits(5);
  TZAZiNFeDANFCEFR danfce;
  danfce.FastFile() = tp::modelo("DANFeNFCe.fr3").string();
  danfce.PathPDF = tp::pastaNova("nfce").string();
  danfce.MargemEsquerda = danfce.MargemDireita = 4;
  danfce.ImprimirDANFEPDF(&n);
  const std::string arquivo = danfce.ArquivoPDF();
  EXPECT_EQ(fs::path(arquivo).filename().string(), tp::chave(n) + "-nfe.pdf");
  const std::string medidas = tamanho(arquivo);
  // Only the width is compared: 80 mm is 226.8 points, with half a point allowed for rounding.
  EXPECT_NEAR(std::stod(medidas.substr(0, medidas.find(" x "))), 80 / 25.4 * 72, 0.5) << medidas;
  const std::string texto = pdfText(arquivo);
  for (const char* t : {"Documento Auxiliar da Nota Fiscal", "CONSUMIDOR NÃO IDENTIFICADO",
                        "Troco R$", "https://127.0.0.1/sp/h/consulta", "PRODUTO DE TESTE 3", "Via Estabelecimento"})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  EXPECT_NE(codigos(arquivo, "qr").find(n.infNFeSupl.qrCode), std::string::npos);
  // Every word within the 68 mm the form's objects take from the left margin:
  // a line wider than its box is cut at both ends on the roll.
  const std::string caixas = run("pdftotext -bbox '" + arquivo + "' -");
  // The groups are the word's left edge, its right edge and its text, the edges in points from the
  // page's left side.
  const std::regex palavra(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  // The left margin of 4 mm is 11.3 points; the right limit is 4 + 68 = 72 mm, 204.1 points. Both
  // depend on the MargemEsquerda set above.
  const double esquerda = 4 / 25.4 * 72, direita = 72 / 25.4 * 72;
  std::string fora;
  int palavras = 0;
  for (auto it = std::sregex_iterator(caixas.begin(), caixas.end(), palavra); it != std::sregex_iterator(); ++it) {
    ++palavras;
    // Offending words are gathered instead of failing one by one, so a failure names them all;
    // half a point of overrun is tolerated.
    if (std::stod((*it)[1]) < esquerda - 0.5 || std::stod((*it)[2]) > direita + 0.5) fora += (*it)[3].str() + " ";
  }
  // Without words in the output the list of offenders would be empty as well and the next check
  // would pass, hence this lower limit.
  EXPECT_GT(palavras, 50);
  EXPECT_EQ(fora, "") << "words out of the form's width";
}

// Names and addresses as long as the document allows print whole inside their
// boxes, in a smaller size where they need it.
TEST(DanfePdf, NomesLongosDentroDasCaixas) {
  // Sixty characters. The position of the short last word tells whether the whole name was printed
  // and where it ended.
  const std::string longo = "TRANSPORTADORA E DISTRIBUIDORA DE MERCADORIAS RODOVIARIAS LT";
  TNFe n;
  tp::preencher(n, 1, 55);
  n.Transp.Transporta.xNome = longo;
  n.Dest.EnderDest.xLgr = "AVENIDA DOS BANDEIRANTES DO PLANALTO CENTRAL DO LITORAL SUL";
  TZAZiNFeDANFEFR danfe;
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  danfe.PathPDF = tp::pastaNova("longos").string();
  danfe.ImprimirDANFEPDF(&n);
  const std::string caixas = run("pdftotext -bbox '" + danfe.ArquivoPDF() + "' -");
  struct Caso {
    const char* ultima;  // the last word of the text
    double direita;      // the box's right edge, in mm from the page's left edge
  };
  // The edges are 67.3 mm (190.8 points) for the carrier's name and 95.3 mm (270.1 points) for the
  // address. The comma of "SUL," is not in xLgr: the form puts it after the street.
  for (const Caso& c : {Caso{"LT", 6 + 0.7 + 60.6}, Caso{"SUL,", 6 + 0.7 + 88.6}}) {
    SCOPED_TRACE(c.ultima);
    // The pattern ties xMax to the word that closes the same tag, because [^>]* cannot run past
    // the tag's end.
    const std::regex palavra(std::string(R"re(xMax="([0-9.]+)"[^>]*>)re") + c.ultima + "</word>");
    std::smatch m;
    // A text cut before its end lacks its last word and stops the test here, before the empty
    // match is converted to a number.
    ASSERT_TRUE(std::regex_search(caixas, m, palavra));
    EXPECT_LE(std::stod(m[1]), c.direita / 25.4 * 72);
  }
  // Both units, the commercial over the taxable one: the item's row grows for
  // the second line, above the next item.
  TNFe u;
  tp::preencher(u, 2, 55);
  // The taxable unit and quantity are made different from the commercial ones so that the second
  // line can be told apart by the word "KG".
  u.Det[0].Prod.uTrib = "KG";
  u.Det[0].Prod.qTrib = core::Currency::fromUnits(1500);
  danfe.ImprimeValor = TImprimirUnidQtdeValor::iuComercialETributavel;
  danfe.ImprimirDANFEPDF(&u);
  const std::string itens = run("pdftotext -bbox '" + danfe.ArquivoPDF() + "' -");
  // Gives the edge named by borda, yMin for the top or yMax for the bottom, of the first word
  // equal to w, and -1 when there is none. These values grow down the page, so a larger one lies
  // lower.
  auto topo = [&itens](const std::string& w, const char* borda) {
    std::smatch m;
    const std::regex r(std::string(borda) + R"re(="([0-9.]+)"[^>]*>)re" + w + "</word>");
    return std::regex_search(itens, m, r) ? std::stod(m[1]) : -1.0;
  };
  // Needed before the comparisons: a missing "KG" would give -1, and any position found for "P2"
  // would pass against that.
  ASSERT_GT(topo("KG", "yMax"), 0) << itens;
  // The next item's top must not lie above the bottom of the second unit line, with 0.2 points of
  // tolerance; a row that kept its one-line height would fail here.
  EXPECT_GE(topo("P2", "yMin") + 0.2, topo("KG", "yMax"));
  // The taxable unit has to stand on a line below the item's first one, not beside it.
  EXPECT_GE(topo("KG", "yMin") + 0.2, topo("P1", "yMax"));
}

// The lines of a PDF's text with their runs of blanks made one blank.
std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> out;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    std::string limpa;
    // A blank is kept only after another character, so leading blanks vanish and "Troco    R$
    // 37,50" becomes "Troco R$ 37,50"; the trim then takes the one blank that may remain at the
    // end.
    for (char c : l)
      if (c != ' ' || (!limpa.empty() && limpa.back() != ' ')) limpa += c;
    out.push_back(core::trimBlanks(limpa));
  }
  return out;
}

// The totals of a sale of 62,50 as the consumer reads them on the DANFC-e: the
// amount to pay, the cash paid and, when the cash passed the amount, the change
// on a line of its own after the payments; no amount printed negative.
TEST(DanfcePdf, ValorAPagarPagamentosETroco) {
  struct Caso {
    const char* pago;
    const char* troco;
    std::vector<std::string> linhas;  // in this order, each a whole line
  };
  // Paying 100,00 for 62,50 leaves 37,50 of change; paying the exact 62,50 leaves none, and the
  // list then ends at the payment.
  const Caso casos[] = {
      {"100.00", "37.50", {"Valor a Pagar R$ 62,50", "FORMA DE PAGAMENTO VALOR PAGO R$", "Dinheiro 100,00",
                           "Troco R$ 37,50"}},
      {"62.50", "0", {"Valor a Pagar R$ 62,50", "FORMA DE PAGAMENTO VALOR PAGO R$", "Dinheiro 62,50"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.troco);
    TNFe n;
    tp::preencher(n, 1, 65);
    // The sample note comes with values of its own, so quantity, unit price, item total and both
    // document totals are replaced together to agree: 1 x 62,50.
    TProd& p = n.Det[0].Prod;
    p.qCom = p.qTrib = core::Currency::fromUnits(1);
    p.vUnCom = p.vUnTrib = 62.5;
    p.vProd = n.Total.ICMSTot.vProd = n.Total.ICMSTot.vNF = core::Currency::parse("62.50");
    n.pag[0].vPag = core::Currency::parse(c.pago);
    n.pag.vTroco = core::Currency::parse(c.troco);
    TZAZiNFeDANFCEFR danfce;
    danfce.FastFile() = tp::modelo("DANFeNFCe.fr3").string();
    danfce.PathPDF = tp::pastaNova(std::string("troco-") + c.troco).string();
    danfce.ImprimirDANFEPDF(&n);
    const std::string texto = pdfText(danfce.ArquivoPDF());
    const std::vector<std::string> l = linhas(texto);
    auto k = l.begin();
    for (const std::string& e : c.linhas) {
      // Each search starts at the line found before it, so the expected lines must come in this
      // order, though others may stand between them; std::find compares whole lines.
      k = std::find(k, l.end(), e);
      ASSERT_NE(k, l.end()) << e << "\n" << texto;
    }
    // The expected count follows from the note: 1 for a change of 37,50 and 0 for the exact
    // payment, so a "Troco" line with a zero amount fails.
    EXPECT_EQ(count(texto, "Troco"), n.pag.vTroco.isZero() ? 0u : 1u) << texto;
    // Matches a minus sign before an amount with two decimals, with or without blanks between,
    // such as "-37,50" or "- 37,50".
    EXPECT_FALSE(std::regex_search(texto, std::regex("-\\s*[0-9.]+,[0-9]{2}"))) << texto;
  }
}

TEST(DanfePdf, TresDocumentosCarregadosTresArquivosNaPastaCriada) {
  TZAZiNFe nfe;
  // The numbers 101 to 103 give each note a key of its own, and so a file of its own, since the
  // key names the file.
  for (int i = 1; i <= 3; ++i) tp::preencher(nfe.NotasFiscais.Add().NFe(), 2, 55, 100 + i);
  TZAZiNFeDANFEFR danfe;
  nfe.SetDANFE(&danfe);
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  // None of the last three folders exists yet, so the print has to create the whole path.
  const fs::path pasta = tp::pastaNova("tres") / "ainda" / "nao" / "existe";
  danfe.PathPDF = pasta.string();
  nfe.NotasFiscais.ImprimirPDF();  // the NF-e component's print call
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(fs::is_regular_file(pasta / (tp::chave(nfe.NotasFiscais.Items(i).NFe()) + "-nfe.pdf"))) << i;
  // After a run over several notes ArquivoPDF holds the last file written, here that of index 2,
  // number 103.
  EXPECT_EQ(danfe.ArquivoPDF(), (pasta / (tp::chave(nfe.NotasFiscais.Items(2).NFe()) + "-nfe.pdf")).string());
  EXPECT_NE(pdfText(danfe.ArquivoPDF()).find("Nº 000.000.103"), std::string::npos);
  EXPECT_EQ(tipoDeclarado(danfe.ArquivoPDF()), "Nota Fiscal Eletrônica");
  // A document name of the caller replaces the key's.
  danfe.NomeDocumento = "segunda via";
  // A note passed directly is printed alone, and ".pdf" is added to the chosen name.
  danfe.ImprimirDANFEPDF(&nfe.NotasFiscais.Items(0).NFe());
  EXPECT_EQ(danfe.ArquivoPDF(), (pasta / "segunda via.pdf").string());
}

TEST(DanfePdf, ModeloPorArquivoOuPorTextoEOsErrosDeCaminho) {
  TNFe n;
  tp::preencher(n, 1);
  TZAZiNFeDANFEFR danfe;
  danfe.PathPDF = tp::pastaNova("modelos").string();
  // Runs a call and gives the message of its EZAZiNFeDANFEFR, or "(nada)" when nothing is thrown.
  // An exception of an unrelated type is not caught and fails the test, so the type is checked
  // along with the text.
  auto mensagem = [&](auto&& f) {
    try {
      f();
    } catch (const EZAZiNFeDANFEFR& e) {
      return std::string(e.what());
    }
    return std::string("(nada)");
  };
  EXPECT_EQ(mensagem([&] { danfe.ImprimirDANFEPDF(&n); }), "Caminho do arquivo de impressão do DANFE não assinalado.");
  // The ending ".fr3" makes this text a path, so the refusal speaks of the file instead of trying
  // the text as a template.
  danfe.FastFile() = "/nao/existe/Danfe.fr3";
  EXPECT_EQ(mensagem([&] { danfe.ImprimirDANFEPDF(&n); }),
            "Caminho do arquivo de impressão do DANFE \"/nao/existe/Danfe.fr3\" inválido.");
  // ".FR3" in capitals is a file too.
  const fs::path maiusculas = fs::path(danfe.PathPDF) / "DANFE.FR3";
  fs::copy_file(tp::modelo("Danfe.fr3"), maiusculas);
  danfe.FastFile() = maiusculas.string();
  EXPECT_EQ(mensagem([&] { danfe.ImprimirDANFEPDF(&n); }), "(nada)");
  // Any other text is the template itself, even the name of an existing file.
  danfe.FastFile() = "band title T height=5\n  text Nome x=0 y=0 w=100 h=5 value=\"NOTA [Identificacao.NNF]\"\n";
  // The bracketed field is replaced by the note's value, the number 1234 printed as 000.001.234.
  danfe.ImprimirDANFEPDF(&n);
  EXPECT_NE(pdfText(danfe.ArquivoPDF()).find("NOTA 000.001.234"), std::string::npos);
  // With ".txt" at the end the path is taken as template text, and a bare path is not a valid
  // template.
  danfe.FastFile() = tp::modelo("Danfe.fr3").string() + ".txt";
  EXPECT_ANY_THROW(danfe.ImprimirDANFEPDF(&n));
  // A damaged template file is refused naming the file and its line, and no PDF is written.
  const fs::path quebrado = fs::path(danfe.PathPDF) / "quebrado.fr3";
  std::ofstream(quebrado) << "band title T height=5\n  text Nome x=0 y=0 w=100 h=5 value=\"NOTA\n";
  danfe.FastFile() = quebrado.string();
  const std::string pastaPdf = danfe.PathPDF;
  // A folder that does not exist yet: finding it still absent afterwards shows that the template
  // was refused before anything was created for the output.
  danfe.PathPDF = (fs::path(pastaPdf) / "sem_pdf").string();
  try {
    danfe.ImprimirDANFEPDF(&n);
    // Reached only when nothing was thrown; without it a print that succeeds would pass unnoticed,
    // as the check sits in the catch block.
    ADD_FAILURE() << "a damaged template printed";
  } catch (const orvane::platform::report::ReportError& e) {
    EXPECT_NE(std::string(e.what()).find(quebrado.string() + ", linha 2"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(danfe.PathPDF));
  danfe.PathPDF = pastaPdf;
  // Without a document, the NF-e component is needed.
  danfe.FastFile() = tp::modelo("Danfe.fr3").string();
  // A null note asks for those of the linked component, and none is linked until SetDANFE below;
  // this check and the event one must stay before that call.
  EXPECT_EQ(mensagem([&] { danfe.ImprimirDANFEPDF(nullptr); }), "Propriedade ZAZiNFe não assinalada.");
  // Both templates are given valid paths so that the refusals below come from the missing
  // component, event or number range and not from the template.
  danfe.FastFileEvento() = tp::modelo("eventos.fr3").string();
  danfe.FastFileInutilizacao() = tp::modelo("Inutilizacao.fr3").string();
  EXPECT_EQ(mensagem([&] { danfe.ImprimirEVENTOPDF(nullptr); }), "Propriedade ZAZiNFe não assinalada.");
  TZAZiNFe nfe;
  nfe.SetDANFE(&danfe);
  // The component is now linked but holds no event, so the refusal changes from the missing
  // component to the missing event.
  EXPECT_EQ(mensagem([&] { danfe.ImprimirEVENTOPDF(nullptr); }), "Evento não foi assinalado.");
  EXPECT_EQ(mensagem([&] { danfe.ImprimirINUTILIZACAOPDF(nullptr); }), "INUTILIZAÇÃO não foi assinalada.");
  try {
    danfe.ImprimirDANFECancelado(&n);
    ADD_FAILURE();
  } catch (const EZAZiNFeException& e) {
    EXPECT_STREQ(e.what(), "ImprimirDANFECancelado não implementado em: TZAZiNFeDANFEFR");
  }
  try {
    // The constructor itself must refuse a null owner, so the object never comes into being.
    TZAZiNFeFRClass semDono(nullptr);
    ADD_FAILURE();
  } catch (const EZAZiNFeException& e) {
    EXPECT_STREQ(e.what(), "AOwner deve ser do tipo TZAZiDFeDANFeReport");
  }
}

// The left edge, in points, of the first word of the PDF (pdftotext -bbox).
double margemDoTexto(const std::string& pdf) {
  const std::string b = run("pdftotext -bbox '" + pdf + "' -");
  // The searched text is twelve characters long, so the number starts at p + 12, and std::stod
  // stops at the closing quote. The -1 for a PDF without words is far from both expected margins.
  const std::size_t p = b.find("<word xMin=\"");
  return p == std::string::npos ? -1 : std::stod(b.substr(p + 12));
}

TEST(DanfePdf, MargensDoComponenteOuDoModelo) {
  TNFe n;
  tp::preencher(n, 1, 65);
  TZAZiNFeDANFCEFR c;
  c.PathPDF = tp::pastaNova("margens").string();
  // No QR-code object in this template: the NFC-e prints without one.
  c.FastFile() = "page margins=30,30,10,10\nband title T height=5\n  text Nome x=0 y=0 w=100 h=5 value=\"NFC-e\"\n";
  c.ImprimirDANFEPDF(&n);
  // The text stands at x=0, so its left edge is the page margin. The component's default of 6 mm,
  // 17 points, prevails over the 30 mm in the template.
  EXPECT_NEAR(margemDoTexto(c.ArquivoPDF()), 6 / 25.4 * 72, 1.5);
  // Zero in the component leaves the margin to the template: the same text now starts at 30 mm, 85
  // points.
  c.MargemEsquerda = c.MargemDireita = c.MargemSuperior = c.MargemInferior = 0;
  c.ImprimirDANFEPDF(&n);
  EXPECT_NEAR(margemDoTexto(c.ArquivoPDF()), 30 / 25.4 * 72, 1.5);
}

// What the DANFC-e shows as the document asks: the logo's band only with a logo,
// the approximate taxes only when there are some, the contingency bands only
// outside the normal emission; objects the template lacks are simply absent.
TEST(DanfcePdf, LogoTributosEContingenciaConformeODocumento) {
  // Three phrases sit in ReportTitle1, ValorTributos and ChildContingenciaIdentificacao, the
  // objects expected to come and go; the text in Sempre depends on none of the conditions.
  const std::string modelo =
      "band title ReportTitle1 height=5\n  text Marca x=0 y=0 w=100 h=5 value=\"FAIXA DO LOGO\"\n"
      "band pageheader Corpo height=12\n"
      "  text ValorTributos x=0 y=0 w=100 h=5 value=\"TRIBUTOS APROXIMADOS\"\n"
      "  text Sempre x=0 y=6 w=100 h=5 value=\"NOTA [Identificacao.NNF]\"\n"
      "band summary ChildContingenciaIdentificacao height=5\n  text Aviso x=0 y=0 w=100 h=5 value=\"EMITIDA EM CONTINGENCIA\"\n";
  struct Caso {
    const char* logo;
    double tributos;
    dfe::TZAZiTipoEmissao emissao;
    bool faixa, valor, contingencia;
  };
  const fs::path pasta = tp::pastaNova("visiveis");
  // The first case has none of the three conditions and the second has all. The logo's path leads
  // to no picture, since the band depends on a logo being set and not on its file.
  for (const Caso& c : {Caso{"", 0, dfe::TZAZiTipoEmissao::teNormal, false, false, false},
                        Caso{"/sem/arquivo/logo.png", 12.5, dfe::TZAZiTipoEmissao::teOffLine, true, true, true}}) {
    TNFe n;
    tp::preencher(n, 1, 65);
    n.Total.ICMSTot.vTotTrib = core::Currency::fromDouble(c.tributos);
    n.Ide.tpEmis = c.emissao;
    TZAZiNFeDANFCEFR danfce;
    danfce.FastFile() = modelo;
    danfce.Logo = c.logo;
    danfce.PathPDF = pasta.string();
    danfce.ImprimirDANFEPDF(&n);
    const std::string texto = pdfText(danfce.ArquivoPDF());
    // This line must print in both cases; it shows that a phrase absent below was hidden and not
    // lost with an empty page.
    EXPECT_NE(texto.find("NOTA 000.001.234"), std::string::npos) << texto;
    // Comparing two truth values checks presence and absence with one statement, as the case
    // demands.
    EXPECT_EQ(texto.find("FAIXA DO LOGO") != std::string::npos, c.faixa) << c.logo << "\n" << texto;
    EXPECT_EQ(texto.find("TRIBUTOS APROXIMADOS") != std::string::npos, c.valor) << c.tributos << "\n" << texto;
    EXPECT_EQ(texto.find("EMITIDA EM CONTINGENCIA") != std::string::npos, c.contingencia) << texto;
  }
}

TEST(EventoPdf, EventoDaSegundaNotaCarregadaAchaONumeroDaNota) {
  TZAZiNFe nfe;
  for (int i = 1; i <= 3; ++i) tp::preencher(nfe.NotasFiscais.Add().NFe(), 1, 55, 200 + i);
  // Only the second note gets this name, so finding it in the output proves that the event was
  // matched by key and not given the first or last note.
  nfe.NotasFiscais.Items(1).NFe().Dest.xNome = "DESTINATARIO DA SEGUNDA";
  const std::string chave = tp::chave(nfe.NotasFiscais.Items(1).NFe());
  TInfEventoCollectionItem& ev = nfe.EventoNFe.Evento.New();
  // The identifier is "ID", the event code 110110, the note's key and the two-digit sequence; the
  // file name checked below is the same without "ID".
  ev.InfEvento.id = "ID110110" + chave + "01";
  ev.InfEvento.chNFe = chave;
  ev.InfEvento.tpEvento = dfe::TZAZiTipoEvento::teCCe;
  ev.InfEvento.nSeqEvento = 1;
  ev.InfEvento.versaoEvento = "1.00";
  ev.InfEvento.dhEvento = core::DateTime::fromCivil(2025, 6, 12, 9, 0, 0);
  ev.InfEvento.detEvento.xCorrecao = "ONDE SE LE CAIXA|LEIA-SE PACOTE";
  ev.InfEvento.detEvento.setxCondUso("");
  ev.RetInfEvento.cStat = 135;
  ev.RetInfEvento.xMotivo = "Evento registrado e vinculado a NF-e";
  ev.RetInfEvento.nProt = "135250000077777";
  TZAZiNFeDANFEFR danfe;
  nfe.SetDANFE(&danfe);
  danfe.FastFileEvento() = tp::modelo("eventos.fr3").string();
  danfe.PathPDF = tp::pastaNova("evento").string();
  nfe.ImprimirEventoPDF();
  // The note's position is counted from 1, so list index 1 gives 2, while the event's position
  // counts from 0.
  EXPECT_EQ(danfe.FIndexImpressaoIndividual, 2);
  EXPECT_EQ(danfe.FIndexImpressaoEventosIndividual, 0);
  EXPECT_EQ(fs::path(danfe.ArquivoPDF()).filename().string(), "110110" + chave + "01-procEventoNFe.pdf");
  EXPECT_EQ(tipoDeclarado(danfe.ArquivoPDF()), "Eventos Nota Fiscal Eletrônica");
  const std::string texto = pdfText(danfe.ArquivoPDF());
  for (const std::string& t : {std::string("CARTA DE CORREÇÃO ELETRÔNICA"), std::string("LEIA-SE PACOTE"),
                              std::string("DESTINATARIO DA SEGUNDA"), std::string("135250000077777"),
                              std::string("CONDIÇÕES DE USO")})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  EXPECT_EQ(danfe.Dados().Tabela("Destinatario").field("XNome").asString(), "DESTINATARIO DA SEGUNDA");

  // An event of a document not loaded prints without a document.
  ev.InfEvento.chNFe = "35250699999999000191550010000009991000009990";
  ev.InfEvento.id = "ID110110" + ev.InfEvento.chNFe + "01";
  // Reset so that the -1 below, the mark for no matching note, can only come from the next print.
  danfe.FIndexImpressaoIndividual = 0;
  danfe.ImprimirEVENTOPDF(nullptr);
  EXPECT_EQ(danfe.FIndexImpressaoIndividual, -1);
  const std::string sem = pdfText(danfe.ArquivoPDF());
  EXPECT_EQ(sem.find("DESTINATARIO DA SEGUNDA"), std::string::npos);
  EXPECT_NE(sem.find("LEIA-SE PACOTE"), std::string::npos);
  // The table still holds the earlier recipient although the page shows none, so the table alone
  // does not tell what was printed.
  EXPECT_EQ(danfe.Dados().Tabela("Destinatario").field("XNome").asString(), "DESTINATARIO DA SEGUNDA");
}

// The events of the batch go to the person once, each on its own pages: the
// second event's preview or print does not bring the first again, whether or
// not the events' notes are loaded.
TEST(EventoPdf, OsEventosDoLoteNumaSoImpressao) {
  // Stands in for the preview window and notes the page count of each document it is handed, one
  // entry per preview.
  struct Previa : platform::report::Previewer {
    std::vector<int> paginas;
    void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
      paginas.push_back(d.pageCount());
    }
  } previa;
  for (const bool carregadas : {false, true}) {
    SCOPED_TRACE(carregadas ? "notas carregadas" : "sem as notas");
    TZAZiNFe nfe;
    for (int i = 1; i <= 3; ++i) {
      // The note is filled in both turns because the event needs its key; only in the second turn
      // is a copy put into the component's list.
      TNFe n;
      tp::preencher(n, 1, 55, 300 + i);
      if (carregadas) nfe.NotasFiscais.Add().NFe() = n;
      TInfEventoCollectionItem& ev = nfe.EventoNFe.Evento.New();
      ev.InfEvento.chNFe = tp::chave(n);
      ev.InfEvento.id = "ID110110" + ev.InfEvento.chNFe + "01";
      ev.InfEvento.tpEvento = dfe::TZAZiTipoEvento::teCCe;
      ev.InfEvento.nSeqEvento = 1;
      ev.InfEvento.detEvento.xCorrecao = "CORRECAO " + std::to_string(i);
      ev.RetInfEvento.cStat = 135;
    }
    TZAZiNFeDANFEFR danfe;
    nfe.SetDANFE(&danfe);
    danfe.FastFileEvento() = tp::modelo("eventos.fr3").string();
    danfe.MostraPreview = true;
    // The recorder outlives the loop's turns, so the first turn's entry has to go before the
    // second is counted.
    previa.paginas.clear();
    platform::report::setPreviewer(&previa);
    danfe.ImprimirEVENTO(nullptr);
    // The previewer is held by pointer outside this test, and previa is a local object, so it is
    // unregistered as soon as the print returns.
    platform::report::setPreviewer(nullptr);
    // One entry means one preview for the whole batch; a preview for each event would give three.
    ASSERT_EQ(previa.paginas.size(), 1u) << ::testing::PrintToString(previa.paginas);
    // Three events on one page each give 3; repeating earlier events as each new one is added
    // would give 1 + 2 + 3 = 6.
    EXPECT_EQ(previa.paginas[0], 3) << "one page per event";
  }
}

TEST(InutilizacaoPdf, FormularioDaInutilizacaoEPdfEmFluxo) {
  TZAZiNFe nfe;
  // After "ID" come state 35, year 25, the CNPJ, model 55, series 001 and the range 000000010 to
  // 000000020, the same values the fields below receive. The file name uses these digits without
  // "ID".
  nfe.InutNFe.ID = "ID35251234567800019555001000000010000000020";
  TRetInutNFe& r = nfe.InutNFe.RetInutNFe;
  r.Id = nfe.InutNFe.ID;
  r.CNPJ = "12345678000195";
  r.cUF = 35;
  r.ano = 25;
  r.Modelo = 55;
  r.Serie = 1;
  r.nNFIni = 10;
  r.nNFFin = 20;
  r.xJust = "FALHA NA NUMERACAO DO SISTEMA";
  r.cStat = 102;
  r.xMotivo = "Inutilizacao de numero homologado";
  r.nProt = "135250000088888";
  TZAZiNFeDANFEFR danfe;
  nfe.SetDANFE(&danfe);
  danfe.FastFileInutilizacao() = tp::modelo("Inutilizacao.fr3").string();
  danfe.PathPDF = tp::pastaNova("inut").string();
  nfe.ImprimirInutilizacaoPDF();
  EXPECT_EQ(fs::path(danfe.ArquivoPDF()).filename().string(),
            "35251234567800019555001000000010000000020-procInutNFe.pdf");
  EXPECT_EQ(tipoDeclarado(danfe.ArquivoPDF()), "Inutilização de Numeração");
  const std::string texto = pdfText(danfe.ArquivoPDF());
  // The form shows values worked out from the fields: the CNPJ with its punctuation, and the state
  // code 35 as "SP".
  for (const char* t : {"INUTILIZAÇÃO DE NUMERAÇÃO", "12.345.678/0001-95", "FALHA NA NUMERACAO DO SISTEMA",
                        "135250000088888", "SP"})
    EXPECT_NE(texto.find(t), std::string::npos) << t;
  std::ostringstream fluxo;
  const std::string antes = danfe.ArquivoPDF();
  // This overload writes the PDF into the stream, which must start with the PDF signature, and
  // leaves ArquivoPDF at the last file written. The null argument again means the component's own
  // data.
  danfe.ImprimirINUTILIZACAOPDF(fluxo, nullptr);
  EXPECT_EQ(fluxo.str().substr(0, 5), "%PDF-");
  EXPECT_EQ(danfe.ArquivoPDF(), antes);
}

}  // namespace

