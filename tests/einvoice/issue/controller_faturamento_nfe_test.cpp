// The issue road against the local tax authority: what a send stores and
// records, and what each answer or failure leaves on the invoice.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "platform/os/system.h"

#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/issue_road.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "platform/db/script.h"
#include "platform/dfe/schema.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/sem_espera.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoNFE;
using einvoice::TModelSaidaXML;
using testkit::Fault;

// On return porque holds the validator's message, whether the text passed or not, so it must point
// at a real string. Callers stream it to show why a document failed.
bool valida(const std::string& esquema, const std::string& xml, std::string* porque) {
  auto r = platform::dfe::XmlSchema::load(testdfe::schemaFolder() / esquema)->validate(xml);
  *porque = r.message;
  return r.valid;
}

// The key of a stored document (its infNFe Id without "NFe").
std::string chaveDe(const std::string& xml) {
  // The text searched for is seven characters long, so the key starts at p + 7 and runs for 44
  // digits. A text without it, the empty string included, gives an empty key; tests that go on to
  // use the key check its size first where an empty one would pass unseen.
  const auto p = xml.find("Id=\"NFe");
  return p == std::string::npos ? std::string() : xml.substr(p + 7, 44);
}

// Counts by the root element of the request. A request met by a fault counts too: the hang test
// expects one enviNFe for a send that got no answer.
int pedidos(const testkit::TaxAuthority& a, const std::string& raiz) {
  int n = 0;
  for (const auto& r : a.requests()) n += r.root == raiz;
  return n;
}

// Matches part of a message, in whatever order the messages came. They pile up over several sends,
// so a test that sends again clears the person first, or an earlier message could satisfy the
// check.
bool disse(const testkit::ScriptedInteraction& p, const std::string& texto) {
  for (const auto& m : p.messages())
    if (m.text.find(texto) != std::string::npos) return true;
  return false;
}

// The two helpers are static because the table of failures further down calls them from lambdas
// that capture nothing.
class EnvioNFe : public IssueFixture {
 protected:
  // The database refuses the invoice's authorised text (kind 1): a failure
  // between the parts of the record.
  static void recusarTextoAutorizado() {
    // The condition on kind 1 lets the signed document (kind 3) still be stored, so the failure
    // strikes after the send and not before it. The exception comes first because the trigger
    // names it, and the terminator becomes ^ so that the semicolons inside the trigger body do not
    // end the statement early.
    platform::db::runScript(s->confire(),
                            "create exception e_gravacao 'Gravação recusada.';\n"
                            "set term ^;\n"
                            "create trigger t_gravacao for saidaxml before insert as begin "
                            "if (new.cdtpsaidaxml = 1) then exception e_gravacao; end^\n"
                            "set term ;^\n");
  }
  static void aceitarTextoAutorizado() {
    // The trigger goes first because it depends on the exception. Until this has run, a query that
    // tries to record the authorisation is refused in the same way.
    platform::db::runScript(s->confire(), "drop trigger t_gravacao;\ndrop exception e_gravacao;\n");
  }
};

TEST_F(EnvioNFe, ASendStoresTheSignedDocumentAndRecordsKeyProtocolTimeAndTheAuthorisedText) {
  const std::int32_t cd = nota();
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_TRUE(disse(s->person, "Está no ambiente de homologação."));

  // Kind 3 is the signed document that was sent; kind 1, read further down, is the authorised text
  // built around it.
  const std::string enviado = TModelSaidaXML::dsxml(cd, 3);
  std::string porque;
  ASSERT_TRUE(valida("nfe_v4.00.xsd", enviado, &porque)) << porque;
  const auto arquivo = pasta / "enviado.xml";
  // Binary mode keeps the stored bytes as they are. The stream is a temporary, closed at the end
  // of this statement, so the file is complete when the command reads it.
  std::ofstream(arquivo, std::ios::binary) << enviado;
  std::string saida;
  EXPECT_TRUE(testdfe::xmlsecCommandVerifies(arquivo, "infNFe", &saida)) << saida;

  const std::string chave = coluna(cd, "nuchavenfe");
  EXPECT_EQ(chave, chaveDe(enviado));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuprotocoloautorizacao"), authority->protocolOf(chave));
  EXPECT_FALSE(coluna(cd, "tsprotocoloautorizacao").empty());
  const std::string autorizado = TModelSaidaXML::dsxml(cd, 1);
  EXPECT_TRUE(valida("procNFe_v4.00.xsd", autorizado, &porque)) << porque;
  // The authorised text is held twice, on the invoice itself and in saidaxml as kind 1, and the
  // two must be identical.
  EXPECT_EQ(coluna(cd, "dsxml"), autorizado);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

// The return of purchases received on paper (model 01) and from a rural
// producer (model 04): each referenced receipt is named by its state, month,
// issuer, model, series and number, and the authority's schema takes it.
TEST_F(EnvioNFe, AReturnOfPaperAndRuralProducerPurchasesReferencesEachReceipt) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, cduf) values (1, 7, 'SITIO BOA VISTA', 35)");
  exec("insert into entrada (cdempresa, cdentrada, cdfornecedor, nudocfiscalicms, nuserie, dtemissao) "
       "values (1, 901, 7, '01', '2', '2026-02-10')");
  exec("insert into entrada (cdempresa, cdentrada, cdfornecedor, nudocfiscalicms, nuserie, dtemissao) "
       "values (1, 902, 7, '04', '3', '2026-01-20')");
  const std::int32_t cd = nota();
  // Purpose 4 makes the invoice a return of goods, the case in which the receipts below are
  // referenced.
  exec("update saida set cdnfefinalidade = 4 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // The reference gives the receipt its number, 1234, and points at entrada 901, which gives
  // model, series and issue month. The id cd * 10 + 1, with + 2 for the second row, keeps the two
  // references of one invoice apart.
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdentradaorigem, nudocumento) "
       "values (1, :r, :c, 901, 1234)",
       {{"r", cd * 10 + 1}, {"c", cd}});
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdentradaorigem, nudocumento) "
       "values (1, :r, :c, 902, 56)",
       {{"r", cd * 10 + 2}, {"c", cd}});
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true))
      << (s->person.messages().empty() ? "" : s->person.messages().back().text);
  const std::string enviado = TModelSaidaXML::dsxml(cd, 3);
  std::string porque;
  EXPECT_TRUE(valida("nfe_v4.00.xsd", enviado, &porque)) << porque;
  // An empty NFref would be a reference that was opened without a receipt group inside it.
  EXPECT_EQ(enviado.find("<NFref/>"), std::string::npos) << enviado;
  // The model picks the group: 01 goes into refNF, while 04 goes into refNFP, which also carries
  // the producer's state registration (IE). The month is written as year and month in two digits
  // each, here 2602.
  EXPECT_NE(enviado.find("<NFref><refNF><cUF>35</cUF><AAMM>2602</AAMM><CNPJ>11222333000181</CNPJ><mod>01</mod>"
                         "<serie>2</serie><nNF>1234</nNF></refNF></NFref>"),
            std::string::npos)
      << enviado;
  EXPECT_NE(enviado.find("<NFref><refNFP><cUF>35</cUF><AAMM>2601</AAMM><CNPJ>11222333000181</CNPJ>"
                         "<IE>987654321000</IE><mod>04</mod><serie>3</serie><nNF>56</nNF></refNFP></NFref>"),
            std::string::npos)
      << enviado;
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

TEST_F(EnvioNFe, AfterTheAuthorisationTheDanfeIsWrittenAsKeyNfePdfAndPreviewedAndAPrintFailureKeepsTheRecord) {
  const std::int32_t cd = nota();
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, false));
  const std::string chave = coluna(cd, "nuchavenfe");
  // The file is written to the user's temporary folder and not to the test's own, so the test
  // removes it itself once it has been read.
  const auto pdf = platform::os::userTempDir() / (chave + "-nfe.pdf");
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf;
  std::ifstream in(pdf, std::ios::binary);
  // Filled with zero bytes beforehand, so a file shorter than five bytes fails the comparison
  // below.
  std::string inicio(5, '\0');
  in.read(inicio.data(), 5);
  EXPECT_EQ(inicio, "%PDF-");
  std::filesystem::remove(pdf);
  EXPECT_EQ(previas, std::vector<int>{1});

  // A report file that cannot be read stops the printing, not the record.
  exec("update empresadanfe set dspathdanfe = :m where cdempresa = 1", {{"m", (pasta / "nenhum.fr3").string()}});
  const std::int32_t outra = nota();
  // Cleared so that the message naming nenhum.fr3 can come only from this send.
  s->person.clear();
  // The send still returns true, since the authorisation was recorded before printing failed. This
  // is an EXPECT and not an ASSERT so that the report path is put back by the next statement even
  // when the check fails.
  EXPECT_TRUE(TControllerFaturamentoNFE::Enviar(outra, false));
  exec("update empresadanfe set dspathdanfe = :m where cdempresa = 1",
       {{"m", std::string(ORVANE_PRINTFORMS_TEMPLATES) + "/Danfe.fr3"}});
  EXPECT_EQ(coluna(outra, "nustdocumento"), "00");
  EXPECT_TRUE(disse(s->person, "nenhum.fr3"));

  // A type that prints without its preview, on a machine without a printer:
  // the DANFE is previewed all the same, and nothing is said of a printer.
  ASSERT_FALSE(platform::report::printerInstalled()) << "the road without a printer needs a machine without one";
  exec("update tpsaida set bovisualizarimpressao = 'N' where cdtpsaida = 1");
  const std::int32_t semImpressora = nota();
  s->person.clear();
  // Emptied so that the single entry expected below is the preview of this send and not the one
  // from the first invoice.
  previas.clear();
  EXPECT_TRUE(TControllerFaturamentoNFE::Enviar(semImpressora, false));
  exec("update tpsaida set bovisualizarimpressao = 'S' where cdtpsaida = 1");
  EXPECT_EQ(coluna(semImpressora, "nustdocumento"), "00");
  EXPECT_EQ(previas, std::vector<int>{1});
  EXPECT_FALSE(disse(s->person, "impressora"));
}

TEST_F(EnvioNFe, AHangAfterTheAuthorisationLeaves99AndTheNextSendAsksTheAuthorityInsteadOfIssuingAgain) {
  // A lower limit than the 4000 put back afterwards, so the wait for the hanging answer ends
  // sooner.
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  const std::int32_t cd = nota();
  authority->fault("enviNFe", Fault::Hang);
  // Answers are given in the order they are queued, so they must follow the order of the
  // questions: first the notice of the homologation environment, then the offer to send again.
  s->person.answer(core::ButtonOk);  // homologation
  s->person.answer(core::ButtonNo);  // not sent again now
  EXPECT_FALSE(TControllerFaturamentoNFE::Enviar(cd, false));
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  // In situation 99 the invoice row carries no key yet. The key is known only from the stored
  // signed document, which is why it is read from kind 3 below.
  EXPECT_TRUE(coluna(cd, "nuchavenfe").empty());
  bool perguntou = false;
  for (const auto& m : s->person.messages())
    perguntou |= m.caption == "Envio" && m.text.find("\rEnviar novamente?") != std::string::npos;
  EXPECT_TRUE(perguntou);
  const std::string chave = chaveDe(TModelSaidaXML::dsxml(cd, 3));
  ASSERT_EQ(authority->authorisations(chave), 1) << "the authority did authorise it";

  // A later send finds the authorisation and records it; nothing is sent again.
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(coluna(cd, "nuprotocoloautorizacao"), authority->protocolOf(chave));
  // Still the one batch of the first send: the second Enviar made just the consSitNFe query,
  // although it too returned true.
  EXPECT_EQ(pedidos(*authority, "enviNFe"), 1);
  EXPECT_EQ(pedidos(*authority, "consSitNFe"), 1);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

TEST_F(EnvioNFe, ADroppedConnectionConfirmedForAResendQueriesFirstAndRecordsTheAuthorisation) {
  const std::int32_t cd = nota();
  // The connection drops after the authority has authorised the document, so sending it again
  // would run into the first authorisation. The counts below show that the Yes leads to a query,
  // and that its answer is recorded within the same call.
  authority->fault("enviNFe", Fault::Drop);
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // send again
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, false));
  const std::string chave = coluna(cd, "nuchavenfe");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(pedidos(*authority, "enviNFe"), 1);
  EXPECT_EQ(pedidos(*authority, "consSitNFe"), 1);
  EXPECT_EQ(authority->authorisations(chave), 1);
  EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 1).empty());
}

TEST_F(EnvioNFe, ARejectionGoesBackTo98WithItsCodeAndTheCorrectedInvoiceIsSignedAnew) {
  const std::int32_t cd = nota();
  authority->outcomes({225});
  EXPECT_FALSE(TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_TRUE(disse(s->person, "Código de retorno: 225\rMotivo: Rejeição: Falha no Schema XML do lote de NFe"));
  // A rejection removes the signed document, unlike a failure that leaves 99, where it is kept.
  // With it gone, the next send has to generate a new one, and so picks up the corrected text.
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 3).empty());

  // Corrected, it is generated and signed again, and authorised.
  exec("update saida set dsnaturezaoperacao = 'VENDA CORRIGIDA' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_NE(TModelSaidaXML::dsxml(cd, 3).find("VENDA CORRIGIDA"), std::string::npos);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

// An NF-e with neither customer nor supplier is refused before anything is
// numbered, signed, stored or sent.
TEST_F(EnvioNFe, AnNFeForNeitherCustomerNorSupplierIsRefusedBeforeAnythingIsGenerated) {
  const std::int32_t cd = nota();
  exec("update saida set cdcliente = null, cdfornecedor = null where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // Counted before the send and compared afterwards, so the check does not depend on how many
  // requests the authority had already seen.
  const std::size_t antes = authority->requests().size();
  try {
    TControllerFaturamentoNFE::Enviar(cd, true);
    ADD_FAILURE() << "sent without a recipient";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "cliente ou fornecedor é um campo obrigatório.");
  }
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  // An empty batch number shows that the refusal came before the invoice was given one.
  EXPECT_TRUE(coluna(cd, "nulote").empty());
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 3).empty());
  EXPECT_EQ(authority->requests().size(), antes);
}

TEST_F(EnvioNFe, ADenialIsRecordedAs04AndCancelsTheInvoice) {
  const std::int32_t cd = nota();
  authority->outcomes({301});
  // False, although the outcome is final and recorded. Unlike a rejection, a denial keeps the key
  // and a kind 1 text on the invoice; the cancelling shows in its items, which are gone.
  EXPECT_FALSE(TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "04");
  EXPECT_EQ(coluna(cd, "nuchavenfe").size(), 44u);
  EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 1).empty());
  EXPECT_EQ(numero("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 0);
}

TEST_F(EnvioNFe, ADuplicateAnswerOffersTheQueryWhichRecordsTheAuthorisation) {
  // The authority holds the document, but the invoice lost track of it (back to "98", nothing stored).
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  const std::int32_t cd = nota();
  authority->fault("enviNFe", Fault::Hang);
  EXPECT_FALSE(TControllerFaturamentoNFE::Enviar(cd, true));
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
  // Read before ExcluirEnviado below deletes the document, the one place on the invoice's side
  // where the key is found.
  const std::string chave = chaveDe(TModelSaidaXML::dsxml(cd, 3));
  exec("update saida set nustdocumento = '98' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // With situation 98 and no stored document, the next send generates the invoice again. It comes
  // out with the same key, which the authority already holds, and that brings the duplicate
  // answer.
  TModelSaidaXML::ExcluirEnviado(cd, 3);

  s->person.clear();
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // query the key
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, false));
  EXPECT_TRUE(disse(s->person, "Nota não foi enviada porque já foi emitida na sefaz.\rConsultar a nota com a chave " +
                                   chave + " gerada?"));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

TEST_F(EnvioNFe, AnNFCeGoesOfflineAtTheSeriesTriesWithTheDocumentItPrintsAndALaterSendSendsIt) {
  const std::int32_t cd = nfce(s->serverTimestamp());
  const std::filesystem::path f = pasta / "offline";
  std::filesystem::create_directories(f);
  std::filesystem::path morto;
  {
    // An authority that cannot be reached: its addresses point at a server that is gone.
    testkit::TaxAuthority fora(arquivos());
    // The services file is written while this authority is alive, to get a real address; the end
    // of the block destroys the authority, so connections to that address then fail.
    morto = servicos(fora, f);
  }
  const std::filesystem::path vivo = servicos(*authority, pasta / "online");
  usarServicos(morto);
  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // send again (1)
  // Two resends are accepted after the first try. With the connection still failing, the send then
  // goes offline and returns true, though nothing has reached an authority.
  s->person.answer(core::ButtonYes);  // send again (2)
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, false));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "96");
  const std::string offline = TModelSaidaXML::dsxml(cd, 3);
  EXPECT_NE(offline.find("<tpEmis>9</tpEmis>"), std::string::npos);
  const std::string chave = chaveDe(offline);
  // Must hold before the lines below: chave[34] would lie outside a shorter key, and an empty one
  // would make find and rfind differ without any QR code.
  ASSERT_EQ(chave.size(), 44u);
  // In the access key the state takes 2 digits, year and month 4, CNPJ 14, model 2, series 3 and
  // number 9, which makes 34. Index 34 is therefore the emission type, 9 for offline.
  EXPECT_EQ(chave[34], '9') << "the emission type is part of the key";
  // The first and last positions differ only when the key occurs at least twice: once in the Id
  // and again further on.
  EXPECT_NE(offline.find(chave), offline.rfind(chave)) << "the QR code carries the key";
  const auto pdf = platform::os::userTempDir() / (chave + "-nfe.pdf");
  EXPECT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf;
  std::filesystem::remove(pdf);
  EXPECT_EQ(previas.size(), 1u);
  EXPECT_EQ(authority->requestCount(), 0u);

  // Back online, the next send sends the very document that was printed.
  usarServicos(vivo);
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  // The same key as on the printed document. One generated anew for normal emission would carry
  // another emission type and so another key.
  EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
  EXPECT_EQ(authority->authorisations(chave), 1);
}

TEST_F(EnvioNFe, AnNFCeIssuedSixMinutesAgoIsCorrectedInAutomaticModeAndOneOfFourMinutesIsNot) {
  const core::DateTime agora = s->serverTimestamp();
  struct Caso {
    int minutos;
    bool corrigida;
  };
  for (const Caso c : {Caso{6, true}, Caso{4, false}}) {
    // The offset is in milliseconds: six minutes give 360000 before the server's time. The 64-bit
    // type is set before the multiplication, so the product is computed in that width.
    const core::DateTime emissao = agora.addMs(-std::int64_t{c.minutos} * 60000);
    const std::int32_t cd = nfce(emissao);
    const std::string antes = coluna(cd, "hremissao");
    ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true)) << c.minutos;
    // True when the time was changed by the send, and this must agree with what the case expects,
    // so one line covers both the corrected and the untouched invoice.
    EXPECT_EQ(coluna(cd, "hremissao") != antes, c.corrigida) << c.minutos;
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  }
}

// The authority refuses payments that do not add up to the total with the
// change declared; what was tendered in cash is declared with its change.
TEST_F(EnvioNFe, TheAuthorityChecksThePaymentsAgainstTheTotalAndTheChange) {
  // The invoice total is 100. A title of 110 with no change exceeds it, giving 866. A title of 100
  // with 5 of change under payment type 2 leaves 95, giving 869. Under type 1, cash, the change is
  // added to what was tendered: 105 less 5 is 100, and it is authorised.
  struct Caso {
    const char* nome;
    const char* titulo;  // value of the one title
    int cdtpag;
    const char* troco;
    bool autorizada;
    const char* motivo;
  } casos[] = {
      {"paid above the total without change", "110", 1, "0", false,
       "Código de retorno: 866\rMotivo: Rejeição: Ausência de troco quando o valor dos pagamentos informados for "
       "maior que o total da nota"},
      {"change not matching", "100", 2, "5", false, "Código de retorno: 869\rMotivo: Rejeição: Valor do troco incorreto"},
      {"cash title of what stayed, with its change", "100", 1, "5", true, ""},
  };
  for (const Caso& c : casos) {
    s->person.clear();
    const std::int32_t cd = nfce(s->serverTimestamp());
    exec("update duplicata set vlduplicata = " + std::string(c.titulo) + ", cdtpag = " + std::to_string(c.cdtpag) +
             " where cdempresa = 1 and cdsaida = :c",
         {{"c", cd}});
    exec("update saida set vltroco = " + std::string(c.troco) + " where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    // Not automatic: the titles are not adjusted to the total unasked.
    EXPECT_EQ(TControllerFaturamentoNFE::Enviar(cd, false), c.autorizada) << c.nome;
    EXPECT_EQ(coluna(cd, "nustdocumento"), c.autorizada ? "00" : "98") << c.nome;
    if (!c.autorizada) {
      EXPECT_TRUE(disse(s->person, c.motivo)) << c.nome;
    }
  }
  // The authorised one declared 105 tendered and 5 of change on a total of 100.
  const std::string enviado = authority->requests().back().message;
  // The last request belongs to the authorised case because that case stands last in the table; a
  // new case has to be added before it.
  EXPECT_EQ(testdfe::tagIn(enviado, "pag", "vPag"), "105.00");
  EXPECT_EQ(testdfe::tagIn(enviado, "pag", "vTroco"), "5.00");
}

// Once the batch may have reached the authority, a failure is no rejection: the
// invoice stays "99" with the signed document it sent, the person is told, and
// the next query records what the authority holds.
TEST_F(EnvioNFe, AFailureOnceTheAuthorityMayHoldTheDocumentLeaves99WithItAndTheQuerySettlesIt) {
  // Declared before the transaction that uses it. Locals are destroyed in reverse order, so if the
  // test leaves early the transaction still ends before its connection.
  platform::db::Connection outra;  // another workstation's connection
  std::unique_ptr<platform::db::Transaction> trava;
  std::unique_ptr<testkit::SemEsperaPorBloqueio> espera;
  // Each case sets up its failure just before the send and undoes it right after, so that the
  // query which follows meets a working authority and database.
  struct Caso {
    const char* nome;
    std::function<void(std::int32_t)> falha;
    std::function<void()> desfazer;
  };
  const Caso casos[] = {
      {"a dropped receipt query",
       [&](std::int32_t) {
         // Answering asynchronously, the authority returns a receipt for the batch and the result
         // has to be fetched with consReciNFe. The fault hits that second request, when the
         // document has already been taken in.
         authority->answerAsync(true);
         authority->fault("consReciNFe", Fault::Drop);
       },
       [&] { authority->answerAsync(false); }},
      {"a receipt query answered 500",
       [&](std::int32_t) {
         authority->answerAsync(true);
         authority->fault("consReciNFe", Fault::ServerError);
       },
       [&] { authority->answerAsync(false); }},
      {"an empty receipt answer",
       [&](std::int32_t) {
         authority->answerAsync(true);
         authority->fault("consReciNFe", Fault::Empty);
       },
       [&] { authority->answerAsync(false); }},
      {"an answer of another digest", [&](std::int32_t) { authority->wrongDigestNext(); }, [] {}},
      {"the invoice locked by another workstation while recording",
       [&](std::int32_t cd) {
         // The lock is released only in desfazer, after Enviar has returned, so a send that waited
         // for it would never come back.
         espera = std::make_unique<testkit::SemEsperaPorBloqueio>(s->confire());
         outra.open(testkit::settingsFor(s->file()));
         // The lock is taken while the batch is being received: the signed document is already
         // stored, and what remains is the recording. The handler runs after this lambda has
         // returned, so cd is captured by value. Setting the column to itself locks the row
         // without changing it.
         authority->onRequest("enviNFe", [&, cd] {
           trava = std::make_unique<platform::db::Transaction>(outra);
           trava->execute("update saida set dsobservacao = dsobservacao where cdempresa = 1 and cdsaida = :c",
                          {{"c", cd}});
         });
       },
       [&] {
         // Ending the transaction releases the row, and it has to happen before its connection is
         // closed.
         trava.reset();
         outra.close();
         espera.reset();
       }},
      {"the authorised text refused by the database", [](std::int32_t) { recusarTextoAutorizado(); },
       [] { aceitarTextoAutorizado(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::int32_t cd = nota();
    s->person.clear();
    c.falha(cd);
    // Starts as true so that a send that throws, and so assigns nothing, also fails the check for
    // false below.
    bool enviada = true;
    EXPECT_NO_THROW(enviada = TControllerFaturamentoNFE::Enviar(cd, true));
    c.desfazer();
    EXPECT_FALSE(enviada);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
    const std::string chave = chaveDe(TModelSaidaXML::dsxml(cd, 3));
    ASSERT_EQ(chave.size(), 44u) << "the signed document kept";
    EXPECT_EQ(authority->authorisations(chave), 1) << "the authority did authorise it";
    EXPECT_TRUE(coluna(cd, "nuchavenfe").empty());
    EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 1).empty());
    EXPECT_TRUE(disse(s->person, "fica na situação 99")) << "the person is told";

    std::vector<std::string> avisos;
    // The failure has been undone by now, so the query can complete what the send could not: key,
    // protocol and authorised text all come from the authority's answer and the kept document.
    TControllerFaturamentoNFE::Consulta(cd, &avisos, false);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(coluna(cd, "nuchavenfe"), chave);
    EXPECT_EQ(coluna(cd, "nuprotocoloautorizacao"), authority->protocolOf(chave));
    EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find("<nfeProc"), std::string::npos);
    EXPECT_EQ(authority->authorisations(chave), 1);
  }
  // One batch for each of the six cases in the table, the queries having settled them without
  // another. Adding a case changes this number.
  EXPECT_EQ(pedidos(*authority, "enviNFe"), 6) << "nothing was sent twice";
}

// The denial is written in one transaction: refused by the database, the
// invoice stays "99" with its items, and the query records the denial whole.
TEST_F(EnvioNFe, ADenialRefusedByTheDatabaseLeavesTheInvoiceAsItWasUntilTheQueryRecordsIt) {
  const std::int32_t cd = nota();
  authority->outcomes({301});
  recusarTextoAutorizado();
  bool enviada = true;
  EXPECT_NO_THROW(enviada = TControllerFaturamentoNFE::Enviar(cd, true));
  // Lifted before the checks, because the query further down must be able to store the kind 1 text
  // that was refused here.
  aceitarTextoAutorizado();
  EXPECT_FALSE(enviada);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
  EXPECT_TRUE(coluna(cd, "nuchavenfe").empty());
  // The item is still there: the refused insert took the removal of the items back with it.
  EXPECT_EQ(numero("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 1)
      << "nothing cancelled";
  ASSERT_FALSE(TModelSaidaXML::dsxml(cd, 3).empty());

  s->person.answer(core::ButtonOk);   // homologation
  s->person.answer(core::ButtonYes);  // "Processar no sistema?"
  std::vector<std::string> avisos;
  TControllerFaturamentoNFE::Consulta(cd, &avisos, false);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "04");
  EXPECT_EQ(coluna(cd, "nuchavenfe").size(), 44u);
  EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 1).empty());
  EXPECT_EQ(numero("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 0);
}

// Another workstation sending the invoice: this one is told and changes nothing,
// neither by a send nor by a query; once the other is done, it sends.
TEST_F(EnvioNFe, TwoWorkstationsNeverSendOneInvoiceAtOnce) {
  const std::int32_t cd = nota();
  platform::db::Connection outra;
  outra.open(testkit::settingsFor(s->file()));
  {
    // Company 1 and this invoice are reserved through the second connection. The reservation lasts
    // until the end of the block, which must come before that connection is closed.
    einvoice::TReservaEnvio estacaoB(outra, 1, cd, 2);
    const std::string recusa =
        "Nota fiscal sendo enviada por outra estação.\rAguarde o fim do envio e use \"Consultar\" para ver a "
        "situação da nota.";
    // With no list to write to, the query throws the same text as the send. Given a list, as
    // below, it adds the text there and returns normally, so a run over many invoices is not cut
    // short by one.
    for (const std::function<void()>& f : std::vector<std::function<void()>>{
             [&] { TControllerFaturamentoNFE::Enviar(cd, true); },
             [&] { TControllerFaturamentoNFE::Consulta(cd, nullptr, false); }}) {
      try {
        f();
        ADD_FAILURE() << "went on beside the other workstation";
      } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), recusa);
      }
    }
    // A query of a list of invoices (the invoice search) tells it among its notices.
    std::vector<std::string> avisos;
    TControllerFaturamentoNFE::Consulta(cd, &avisos, false);
    EXPECT_EQ(avisos, std::vector<std::string>{recusa});
    EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
    EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 3).empty());
    // Neither the send nor the two queries got as far as the authority.
    EXPECT_EQ(authority->requestCount(), 0u);
  }
  outra.close();
  ASSERT_TRUE(TControllerFaturamentoNFE::Enviar(cd, true));
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
}

// The failures after which the send offers a resend: the connection texts
// anywhere in the message, and "Lote em processamento" only as the whole text.
TEST(FalhaDeConexaoNFe, TheConnectionTextsOfferAResendAndBatchInProcessOnlyAsTheWholeText) {
  // The near misses mark the limits: 12029 shows that the code number counts and not just the
  // words before it, and the batch text is refused with a prefix or even with one full stop added.
  const std::pair<const char*, bool> casos[] = {
      {"TimeOut de Requisição", true},
      {"Falha: Erro Interno: 10091 ao conectar", true},
      {"Erro Interno: 12030", true},
      {"Erro Interno: 11001", true},
      {"Erro Interno: 12031", true},
      {"Lote em processamento", true},
      {"Rejeição: Lote em processamento", false},
      {"Lote em processamento.", false},
      {"Erro Interno: 12029", false},
      {"Rejeição: Falha no Schema XML", false},
  };
  for (const auto& [texto, conexao] : casos)
    EXPECT_EQ(einvoice::FalhaDeConexao(std::runtime_error(texto)), conexao) << texto;
}

}  // namespace
}  // namespace orvane::einvoicetest
