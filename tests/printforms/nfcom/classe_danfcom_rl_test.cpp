// The DANFCom and the NFCom event page as a reader of their PDF sees them
// (pdftotext by page, pdfinfo, zbarimg): the layout built in code, its pages,
// the authorisation area, the payment part with its bar code and PIX code, the
// events paired with their notes and the files' names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "dfe/nfcom/events/evento.h"
#include "dfe/nfcom/model/nfcom.h"
#include "platform/report/engine.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/nfcom/classe/danfcom_rl.h"
#include "tests/platform/report/reading.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
using namespace orvane::printforms;
namespace nfc = orvane::dfe::nfcom;
using orvane::testreport::run;
namespace fs = std::filesystem;
namespace tp = orvane::testprint;

// Builds a 44-digit key in which only the nine-digit number varies: 123 becomes "000000123"
// between the series 001 and the emission type 1. The last digit is the same for every number and
// is not calculated. n may have nine digits at most, as the padding length is unsigned.
std::string chaveNFCom(int n) {
  std::string num = std::to_string(n);
  num.insert(0, 9 - num.size(), '0');
  return "352306" "12345678000195" "62" "001" + num + "1" "00000001" "7";
}

// A collection slip's line of 48 digits, four blocks of 12. Without the twelfth digit of each
// block, 44 digits are left for the bar code.
const char kCodBarras[] = "846700000017435900240209024050002435842210108119";

// A communication-services invoice of `itens` items, authorised.
void preencherNFCom(nfc::TNFCom& n, int itens, int numero = 123) {
  // The number goes into both the key and nNF, so that file name, printed number and QR code
  // belong together. The other parts of the key are fixed: model, series, CNPJ and month set below
  // repeat them.
  n.infNFCom.ID = "NFCom" + chaveNFCom(numero);
  n.Ide.modelo = 62;
  n.Ide.serie = 1;
  n.Ide.nNF = numero;
  n.Ide.dhEmi = core::DateTime::fromCivil(2023, 6, 20, 10, 0, 0);
  n.Emit.CNPJ = "12345678000195";
  n.Emit.IE = "123456789110";
  n.Emit.xNome = "TELECOM EXEMPLO S.A.";
  n.Emit.EnderEmit.xLgr = "AVENIDA PAULISTA";
  // A number "0" is expected to disappear from the printed address, leaving "AVENIDA PAULISTA -
  // BELA VISTA".
  n.Emit.EnderEmit.nro = "0";
  n.Emit.EnderEmit.xBairro = "BELA VISTA";
  n.Dest.xNome = "ASSINANTE DE TESTE";
  n.Dest.CNPJCPF = "12345678909";
  n.Dest.EnderDest.xLgr = "RUA DAS ANTENAS";
  n.Dest.EnderDest.nro = "45";
  n.Dest.EnderDest.xBairro = "CENTRO";
  n.assinante.iCodAssinante = "ASS-77";
  for (int i = 1; i <= itens; ++i) {
    auto& d = n.Det.New();
    d.nItem = i;
    // The index at the end makes each item's text unique, so a test can count whether it was
    // printed exactly once.
    d.Prod.xProd = "SERVICO DE INTERNET " + std::to_string(i);
    d.Prod.uMed = nfc::TuMed::umGB;
    d.Prod.qFaturada = 1;
    d.Prod.vItem = 10;
    d.Prod.vProd = 10;
  }
  // Follows from the item value of 10: 30 items give the 300,00 that is expected as the amount to
  // pay.
  n.Total.vNF = 10.0 * itens;
  n.gFat.CompetFat = core::DateTime::fromCivil(2023, 6, 1, 0, 0, 0);
  // Printed as 10/07/2023; a test that clears it expects "CONTRA APRESENTAÇÃO" in its place.
  n.gFat.dVencFat = core::DateTime::fromCivil(2023, 7, 10, 0, 0, 0);
  n.gFat.codBarras = kCodBarras;
  n.gFat.codDebAuto = "DEB-123";
  n.gFat.gPIX.urlQRCodePIX = "pix.exemplo.test/qr/v2/cobv/123";
  n.infNFComSupl.qrCodNFCom = "https://dfe-portal.svrs.rs.gov.br/NFCom/qrcode?chNFCom=" + chaveNFCom(numero) + "&tpAmb=1";
  n.procNFCom.cStat = 100;
  n.procNFCom.nProt = "362230000012345";
  n.procNFCom.dhRecbto = core::DateTime::fromCivil(2023, 6, 20, 10, 1, 0);
}

// A page's text, with the "fi" and "fl" ligatures the fonts draw read back as letters.
std::string pagina(const std::string& pdf, int p) {
  // First and last page are the same, so only page p is extracted. The final "-" sends the text to
  // standard output, from where run returns it, and -layout keeps what is printed side by side on
  // one line.
  const std::string t = run("pdftotext -layout -f " + std::to_string(p) + " -l " + std::to_string(p) + " '" + pdf + "' -");
  // The two byte sequences are the UTF-8 forms of the ligature characters; left as they are, a
  // search for "fl. 1/3" would find nothing.
  return core::replaceAll(core::replaceAll(t, "\xEF\xAC\x81", "fi"), "\xEF\xAC\x82", "fl");
}
int paginas(const std::string& pdf) {
  const std::string info = run("pdfinfo '" + pdf + "'");
  const auto i = info.find("Pages:");
  // The 6 skips "Pages:", and atoi passes over the blanks that follow. A file pdfinfo cannot read
  // has no such line and counts as 0 pages.
  return i == std::string::npos ? 0 : std::atoi(info.c_str() + i + 6);
}
// Renders the first page at 300 dpi and returns one line for each code read, with its kind in
// front. The image has a fixed name in the PDF's folder, so a later call for a PDF in the same
// folder overwrites it.
std::string codigosNFCom(const std::string& pdf) {
  const fs::path png = fs::path(pdf).parent_path() / "pagina-nfcom";
  run("pdftoppm -r 300 -f 1 -l 1 -singlefile -png '" + pdf + "' '" + png.string() + "'");
  return run("zbarimg -q '" + png.string() + ".png' 2>/dev/null");
}

TEST(DanfcomPdf, ThirtyItemsRunOverThreePagesWithHeaderAndPaymentOnEach) {
  nfc::TNFCom n;
  preencherNFCom(n, 30);
  TZAZiNFComDANFComRL d;
  d.PathPDF = tp::pastaNova("danfcom-30").string();
  d.Usuario = "operador";
  // Replaces the clock, so the printing time on the page is a known text and does not depend on
  // when the test runs.
  d.Relogio = [] { return core::DateTime::fromCivil(2023, 6, 21, 8, 0, 0); };
  d.ImprimirDANFComPDF(&n);
  const std::string arquivo = d.ArquivoPDF();
  EXPECT_EQ(fs::path(arquivo).filename().string(), chaveNFCom(123) + "-NFCom.pdf");
  // Asserted, because the loop reads pages 1 to 3 by number.
  ASSERT_EQ(paginas(arquivo), 3);
  EXPECT_NE(run("pdfinfo '" + arquivo + "'").find("595 x 842 pts (A4)"), std::string::npos);
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const std::string t = pagina(arquivo, p);
    for (const char* bloco : {"DOCUMENTO AUXILIAR DA NOTA FISCAL FATURA DE SERVIÇOS DE COMUNICAÇÃO ELETRÔNICA",
                              "TELECOM EXEMPLO S.A.", "ASSINANTE DE TESTE", "CÓDIGO CLIENTE: ASS-77",
                              "IDENTIFICADOR DE DÉBITO AUTOMÁTICO", "TOTAL A PAGAR", "R$ 300,00",
                              "DATA / HORA DA IMPRESSÃO: 21/06/2023 08:00:00 - operador"})
      EXPECT_NE(t.find(bloco), std::string::npos) << bloco << "\n" << t;
    // Page number and total, as in "fl. 2/3".
    EXPECT_NE(t.find("fl. " + std::to_string(p) + "/3"), std::string::npos) << t;
    EXPECT_EQ(orvane::testreport::count(t, "TELECOM EXEMPLO S.A."), 1u) << "the issuer once per page";
  }
  const std::string todo = orvane::testreport::pdfText(arquivo);
  // The line break after the number keeps "INTERNET 1" from also matching "INTERNET 10" to
  // "INTERNET 19", which would spoil the count of one.
  for (int i = 1; i <= 30; ++i)
    EXPECT_EQ(orvane::testreport::count(todo, "SERVICO DE INTERNET " + std::to_string(i) + "\n"), 1u) << i;
  // The number "0" leaves the street without it; the header's blocks and the totals.
  const std::string p1 = pagina(arquivo, 1);
  EXPECT_NE(p1.find("AVENIDA PAULISTA - BELA VISTA"), std::string::npos) << p1;
  EXPECT_EQ(p1.find("PAULISTA, 0"), std::string::npos);
  EXPECT_LT(p1.find("NOTA FISCAL FATURA No."), p1.find("000.000.123"));
  // Needed beside the order check above: a missing number gives npos, which is greater than any
  // position, and the comparison alone would pass.
  EXPECT_NE(p1.find("000.000.123"), std::string::npos);
  EXPECT_NE(p1.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos);
  EXPECT_NE(p1.find("362230000012345 20/06/2023 10:01:00"), std::string::npos);
  EXPECT_NE(p1.find("06/2023"), std::string::npos);
  EXPECT_NE(p1.find("10/07/2023"), std::string::npos);
  // Looked for on page 3, where the items end.
  EXPECT_NE(pagina(arquivo, 3).find("VALOR TOTAL NFF"), std::string::npos) << "the totals after the last item";
  // The digitable line in four groups of 12; the bar code, the note's and the PIX QR codes read back.
  EXPECT_NE(p1.find("846700000017 435900240209 024050002435 842210108119"), std::string::npos) << p1;
  const std::string lido = codigosNFCom(arquivo);
  // The 48 digits of the line come back as 44, each block of 12 having lost its last digit.
  EXPECT_NE(lido.find("I2/5:84670000001435900240200240500024384221010811"), std::string::npos) << lido;
  EXPECT_NE(lido.find("QR-Code:" + n.infNFComSupl.qrCodNFCom), std::string::npos) << lido;
  EXPECT_NE(lido.find("pix.exemplo.test/qr/v2/cobv/123"), std::string::npos) << lido;
}

// The payment bar code is what a slip reader takes: the 44 digits of the
// slip in interleaved 2 of 5, made from the bill's line. A bank slip's line
// 00190.00009 01234.567004 00000.000174 6 10000000010000 gives bank and
// currency 0019, the general check digit 6, factor and value 1000 0000010000,
// then the free fields 00000, 0123456700 and 0000000017 without their check
// digits; a collection's four blocks of 12 lose their twelfth digits; a line
// of any other length prints no bar code.
TEST(DanfcomPdf, ThePaymentBarCodeIsTheSlips44DigitsInInterleaved2Of5) {
  // `linha` goes into the bill as it is, and `lido` is the complete line zbarimg should give; an
  // empty `lido` means that no payment code may be read.
  struct Caso {
    const char* linha;
    const char* lido;
  } casos[] = {
      {"00190000090123456700400000000174610000000010000", "I2/5:00196100000000100000000001234567000000000017"},
      {kCodBarras, "I2/5:84670000001435900240200240500024384221010811"},
      {"1234567890", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    nfc::TNFCom n;
    preencherNFCom(n, 1);
    n.gFat.codBarras = c.linha;
    // Removes the PIX QR code, which leaves the note's own QR code as the only other code on the
    // page.
    n.gFat.gPIX.urlQRCodePIX.clear();
    TZAZiNFComDANFComRL d;
    // Each case starts with an emptied folder, so neither a PDF nor a page image of the previous
    // case can be read by mistake.
    d.PathPDF = tp::pastaNova("danfcom-barras").string();
    d.ImprimirDANFComPDF(&n);
    // The bar codes read, the note's own QR code aside.
    std::vector<std::string> lidos;
    std::istringstream linhas(codigosNFCom(d.ArquivoPDF()));
    // Searching backwards from position 0 can match only at the start of the line, so this tests
    // for a prefix.
    for (std::string l; std::getline(linhas, l);)
      if (l.rfind("QR-Code:", 0) != 0) lidos.push_back(l);
    // Comparing whole lists also fails on a surplus code, and for the line of ten digits it
    // requires that nothing at all was read.
    EXPECT_EQ(lidos, *c.lido ? std::vector<std::string>{c.lido} : std::vector<std::string>{});
  }
}

TEST(DanfcomPdf, DueDateStatusAndRecipientVariants) {
  // One variation of the authorised note per case: `presentes` must be in the text and `ausentes`
  // must not. `nome` serves only to identify the case in a failure message.
  struct Caso {
    const char* nome;
    int cStat;
    bool cancelada, semVencimento, estrangeiro;
    std::vector<const char*> presentes, ausentes;
  };
  // Status 135 alone and the Cancelada flag on a note of status 100 both have to give the
  // cancelled mark, so either is enough. Status 0 stands for a note that was never sent.
  const std::vector<Caso> casos = {
      {"135", 135, false, false, false, {"NFCom CANCELADA", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"}, {}},
      {"cancelada", 100, true, false, false, {"NFCom CANCELADA"}, {"PROTOCOLO DE AUTORIZAÇÃO DE USO"}},
      {"contra apresentação", 100, false, true, false, {"CONTRA APRESENTAÇÃO"}, {"10/07/2023"}},
      {"não enviada", 0, false, false, false, {"NFCom NÃO ENVIADA PARA SEFAZ", "NFCom NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL"}, {}},
      {"estrangeiro", 100, false, false, true, {"idOutros: EXT-9"}, {"CNPJ/CPF: "}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    nfc::TNFCom n;
    preencherNFCom(n, 2);
    n.procNFCom.cStat = c.cStat;
    // A default DateTime counts as no due date.
    if (c.semVencimento) n.gFat.dVencFat = core::DateTime();
    // The CPF set by preencherNFCom stays in place, so this also shows that the foreign identifier
    // takes precedence over it and that the "CNPJ/CPF: " label goes.
    if (c.estrangeiro) n.Dest.idOutros = "EXT-9";
    TZAZiNFComDANFComRL d;
    d.Cancelada = c.cancelada;
    d.PathPDF = tp::pastaNova("danfcom-casos").string();
    d.ImprimirDANFComPDF(&n);
    const std::string t = orvane::testreport::pdfText(d.ArquivoPDF());
    for (const char* s : c.presentes) EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    for (const char* s : c.ausentes) EXPECT_EQ(t.find(s), std::string::npos) << s;
    if (c.semVencimento) {
      // Within its box of the payment part, which ends 137 mm from the page's edge.
      const std::string caixas = run("pdftotext -bbox '" + d.ArquivoPDF() + "' -");
      // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
      // string, hence the delimiter "re". [^>]* keeps the match inside the tag of a single word.
      const std::regex fim(R"re(xMax="([0-9.]+)"[^>]*>APRESENTAÇÃO</word>)re");
      // Without this flag the test would pass when the word is not found, as the loop would then
      // compare nothing.
      bool achou = false;
      for (auto it = std::sregex_iterator(caixas.begin(), caixas.end(), fim); it != std::sregex_iterator(); ++it) {
        achou = true;
        // 137 mm are 137 / 25.4 * 72 = 388.3 points.
        EXPECT_LE(std::stod((*it)[1]), 137 / 25.4 * 72);
      }
      EXPECT_TRUE(achou);
    }
  }
}

TEST(DanfcomPdf, FileNamesOfSeveralNotesAndTheStream) {
  nfc::TNFCom a, b;
  preencherNFCom(a, 1, 1);
  preencherNFCom(b, 1, 2);
  TZAZiNFComDANFComRL d;
  // The list holds plain pointers to the local notes, which have to outlive the prints.
  d.Notas = {&a, &b};
  d.PathPDF = tp::pastaNova("danfcom-nomes").string();
  // A null note means that the notes in the list are printed, one file each and in the list's
  // order; entry 1 of ArquivosPDF therefore belongs to `b`.
  d.ImprimirDANFComPDF(nullptr);
  ASSERT_EQ(d.ArquivosPDF().size(), 2u);
  EXPECT_EQ(fs::path(d.ArquivosPDF()[1]).filename().string(), chaveNFCom(2) + "-NFCom.pdf");
  // Each file's keywords name its note's number, issue date and recipient.
  {
    std::ifstream in(d.ArquivosPDF()[1], std::ios::binary);
    // Searches the raw bytes, so the keywords have to be stored uncompressed in the file's
    // metadata.
    const std::string pdf((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(pdf.find("<pdf:Keywords>Número:000.000.002; Data de emissão: " + FormatarData(b.Ide.dhEmi) +
                       "; Destinatário: " + b.Dest.xNome + "; CNPJ: " + b.Dest.CNPJCPF + "</pdf:Keywords>"),
              std::string::npos);
  }
  // A set name replaces the key in the file name. As two notes would then share one file, the
  // second is expected with "-2".
  d.NomeDocumento = "faturas";
  d.ImprimirDANFComPDF(nullptr);
  EXPECT_EQ(fs::path(d.ArquivosPDF()[0]).filename().string(), "faturas.pdf");
  EXPECT_EQ(fs::path(d.ArquivosPDF()[1]).filename().string(), "faturas-2.pdf");
  // Both notes into one stream, as one document.
  std::ostringstream fluxo;
  // This overload writes to the stream, and one item per note makes one page each: two pages show
  // that both notes are in it.
  d.ImprimirDANFComPDF(fluxo, nullptr);
  // The unnamed ofstream below is destroyed at the end of its statement, so the file is written
  // and closed before pdfinfo opens it.
  const fs::path junto = fs::path(d.PathPDF) / "junto.pdf";
  { std::ofstream(junto, std::ios::binary) << fluxo.str(); }
  EXPECT_EQ(paginas(junto.string()), 2);
  // Both in one preview, titled as the first note's file is, not by its bare key.
  struct Previa : platform::report::Previewer {
    std::vector<std::string> titulos;
    void preview(const platform::report::Document&, const platform::report::PreviewOptions& o) override {
      // Collects a title per call, so comparing with a list of one also proves that there was a
      // single preview for the two notes.
      titulos.push_back(o.title);
    }
  } previa;
  platform::report::setPreviewer(&previa);
  d.MostraPreview = true;
  d.ImprimirDANFCom(nullptr);
  platform::report::setPreviewer(nullptr);
  EXPECT_EQ(previa.titulos, std::vector<std::string>{"DANFCom - Nota Fiscal nº 000.000.001"});
  // The cancelled and summary variants are not printed by this component.
  try {
    // Has to throw: ADD_FAILURE marks the test as failed if the call returns. The message names
    // both the method and the class.
    d.ImprimirDANFComResumido(&a);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "ImprimirDANFComResumido não implementado em: TZAZiNFComDANFComRL");
  }
}

TEST(DanfcomEventos, EachEventOnItsPageWithTheNoteItConcerns) {
  nfc::TNFCom a, b;
  preencherNFCom(a, 1, 1);
  preencherNFCom(b, 1, 2);
  nfc::TEventoNFCom lote;
  // Adds an authorised event to the batch and returns a reference to it, so that the caller can
  // fill in what is special to it. The identifier carries 110111 whatever the type, which leaves
  // the key to tell the file names apart.
  auto evento = [&](const std::string& chave, dfe::TZAZiTipoEvento tipo, dfe::TZAZiTipoAmbiente amb) -> auto& {
    auto& e = lote.Evento.New();
    e.InfEvento.id = "ID110111" + chave + "001";
    e.InfEvento.chNFCom = chave;
    e.InfEvento.tpEvento = tipo;
    e.InfEvento.tpAmb = amb;
    e.InfEvento.nSeqEvento = 1;
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = "Evento registrado";
    return e;
  };
  // The first event concerns note 2 and the second note 1, the reverse of the order in Notas.
  // Pairing by position would put the wrong number on the pages; only pairing by key gives the
  // expected ones.
  auto& canc = evento(chaveNFCom(2), dfe::TZAZiTipoEvento::teCancelamento, dfe::TZAZiTipoAmbiente::taProducao);
  // Filled before the next event is added, so nothing depends on the reference staying valid while
  // the batch grows.
  canc.InfEvento.detEvento.nProt = "362230000012345";
  canc.InfEvento.detEvento.xJust = "SERVICO NAO PRESTADO";
  evento(chaveNFCom(1), dfe::TZAZiTipoEvento::teVinculoPgto, dfe::TZAZiTipoAmbiente::taProducao);
  // Key 9 belongs to neither note, which makes this the event printed without one. With authority
  // 0 the state has to come from the key's first two digits, 35.
  evento(chaveNFCom(9), dfe::TZAZiTipoEvento::teVinculoPgto, dfe::TZAZiTipoAmbiente::taHomologacao).InfEvento.cOrgao = 0;
  TZAZiNFComDANFComRL d;
  d.Notas = {&a, &b};
  d.EventoNFCom = &lote;
  d.PathPDF = tp::pastaNova("danfcom-eventos").string();
  d.ImprimirEVENTOPDF(nullptr);
  ASSERT_EQ(d.ArquivosPDF().size(), 3u);
  // With several files ArquivoPDF joins all paths with line breaks, so a single file has to be
  // taken from ArquivosPDF.
  EXPECT_EQ(d.ArquivoPDF(), d.ArquivosPDF()[0] + "\r\n" + d.ArquivosPDF()[1] + "\r\n" + d.ArquivosPDF()[2]);
  EXPECT_EQ(fs::path(d.ArquivosPDF()[0]).filename().string(), "110111" + chaveNFCom(2) + "001-procEventoNFCom.pdf");
  const std::string primeiro = orvane::testreport::pdfText(d.ArquivosPDF()[0]);
  for (const char* s : {"CANCELAMENTO", "NOTA FISCAL DE COMUNICAÇÃO/TELECOMUNICAÇÃO", "000.000.002", "DESTINATÁRIO",
                        "Protocolo do NFCom Cancelado: 362230000012345", "SERVICO NAO PRESTADO"})
    EXPECT_NE(primeiro.find(s), std::string::npos) << s << "\n" << primeiro;
  const std::string segundo = orvane::testreport::pdfText(d.ArquivosPDF()[1]);
  EXPECT_NE(segundo.find("000.000.001"), std::string::npos);
  // The third event has the same type but the other environment, and there the band is expected;
  // the environment makes the difference.
  EXPECT_EQ(segundo.find("CONDICÕES DE USO"), std::string::npos) << "no conditions band for a production payment link";
  const std::string terceiro = orvane::testreport::pdfText(d.ArquivosPDF()[2]);
  // No loaded note matches this event, so the blocks describing the note and its issuer have to be
  // left out.
  EXPECT_EQ(terceiro.find("NOTA FISCAL DE COMUNICAÇÃO/TELECOMUNICAÇÃO"), std::string::npos) << terceiro;
  EXPECT_EQ(terceiro.find("EMITENTE"), std::string::npos);
  EXPECT_NE(terceiro.find("CONDICÕES DE USO"), std::string::npos);
  EXPECT_NE(terceiro.find("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), std::string::npos);
  // Authority 0: the state of the key.
  EXPECT_NE(terceiro.find("\n35 "), std::string::npos) << terceiro;
  // The document title: the note's number, or the event's sequence without a note.
  auto titulo = [](const std::string& pdf) { return orvane::testreport::run("pdfinfo '" + pdf + "'"); };
  EXPECT_NE(titulo(d.ArquivosPDF()[0]).find("DANFCom - Conhecimento nº 000.000.002"), std::string::npos);
  // Sequence 1, padded and dotted like a note number, takes the place of the missing number.
  EXPECT_NE(titulo(d.ArquivosPDF()[2]).find("Evento: 000.000.001"), std::string::npos);
  // The keywords name the note's number, issue date and recipient.
  auto bytes = [](const std::string& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(bytes(d.ArquivosPDF()[0]).find("<pdf:Keywords>Número:000.000.002; Data de emissão: " +
                                           FormatarData(b.Ide.dhEmi) + "; Destinatário: " + b.Dest.xNome +
                                           "; CNPJ: " + b.Dest.CNPJCPF + "</pdf:Keywords>"),
            std::string::npos);
  EXPECT_EQ(bytes(d.ArquivosPDF()[2]).find("<pdf:Keywords>"), std::string::npos) << "no note, no keywords";
  // Three events in one print: three jobs.
  struct Previa : platform::report::Previewer {
    // Counts the calls: each event is previewed as a job of its own, unlike several notes, which
    // share one.
    int vezes = 0;
    void preview(const platform::report::Document&, const platform::report::PreviewOptions&) override { ++vezes; }
  } previa;
  platform::report::setPreviewer(&previa);
  d.MostraPreview = true;
  d.ImprimirEVENTO(nullptr);
  platform::report::setPreviewer(nullptr);
  EXPECT_EQ(previa.vezes, 3);

  // Into a stream: with a note only its own event; with no note and no loaded
  // notes only the first event of the batch.
  auto fluxo = [&](const nfc::TNFCom* nota, const char* nome) {
    std::ostringstream o;
    d.ImprimirEVENTOPDF(o, nota);
    const fs::path p = fs::path(d.PathPDF) / nome;
    { std::ofstream(p, std::ios::binary) << o.str(); }
    return p.string();
  };
  // Has to come before both calls: with the list empty, the argument is the only note available,
  // and a null argument leaves none.
  d.Notas.clear();
  const std::string soDaNota = fluxo(&a, "da-nota.pdf");
  // The batch still holds three events; one page means that the two with other keys were passed
  // over.
  EXPECT_EQ(paginas(soDaNota), 1);
  const std::string t = orvane::testreport::pdfText(soDaNota);
  EXPECT_NE(t.find("000.000.001"), std::string::npos) << t;
  EXPECT_EQ(t.find("CANCELAMENTO"), std::string::npos) << "the other note's cancellation is not printed under it";
  EXPECT_NE(titulo(soDaNota).find("Evento - Nota fiscal nº 000.000.001"), std::string::npos);
  // No note at all: of the three events only the first is printed, which is the cancellation.
  const std::string primeiroSo = fluxo(nullptr, "primeiro.pdf");
  EXPECT_EQ(paginas(primeiroSo), 1);
  EXPECT_NE(orvane::testreport::pdfText(primeiroSo).find("CANCELAMENTO"), std::string::npos);
}

}  // namespace
