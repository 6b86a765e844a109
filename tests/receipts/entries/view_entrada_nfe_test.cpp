// "Donwload XML" of the goods-receipt form offscreen against the local tax
// authority: the supplier's authorised NF-e of the key typed becomes the
// entry's XML and is stored with the save; a document the authority did not
// authorise, of another key or altered after signing is refused and leaves
// the XML as it was.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include <unistd.h>

#include "printforms/cte/classe/dacte_fr.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "accounting/accounts/model/servicos.h"
#include "dfe/nfe/component.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <optional>
// The CT-e model has a group named emit, Qt's keyword.
#pragma push_macro("emit")
#undef emit
#include "dfe/cte/xml/proccte.h"
#include "tests/dfe/cte/cte_fixture.h"
#pragma pop_macro("emit")
#include "einvoice/issue/zazi/nfe_abr.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "receipts/entries/model/instalar.h"
#include "receipts/entries/view/entrada.h"
#include "receipts/entries/view/registro.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "einvoice/distribution/controller/distribuicao.h"
#include "einvoice/distribution/view/managerdistribuicaodfe.h"
#include "receipts/entries/controller/form_entrada.h"
#include "receipts/entries/controller/gerar_entrada.h"
#include "receipts/xmlimport/controller/entrada_importar_xml.h"
#include "receipts/xmlimport/controller/importar_xml.h"
#include "receipts/xmlimport/view/entrada_importar_xml.h"
#include "platform/db/dataset.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridheader.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/view/localizar_entrada.h"
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <functional>
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "platform/report/engine.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/platform/report/reading.h"
#include "tests/support/tax_authority.h"
#include "tests/ui/fixture.h"
#include "tests/support/testkit.h"

namespace {

namespace fs = std::filesystem;
using orvane::receipts::view::Tfrmentrada;
using State = orvane::platform::db::Dataset::State;

// Each test runs on its own session database, a local tax authority and the shared folder of the
// run. The usual path is: the company issues a note through autorizada or notaEmitente plus
// Enviar, its stored XML is read back, and the document then returns from a supplier, either
// through distribuir and baixar or as a file whose path is queued with person.answerPath. What the
// program says is read through ultima, what it stored through getStr and getInt.
class DownloadEntrada : public orvane::uitest::SessionFixture {
 protected:
  // The folder's name carries the process id, so two runs of the tests at the same time do not
  // write into each other's files. The configuration folder is set here, once and before the first
  // SetUp, so the sessions opened later find it in place.
  static void SetUpTestSuite() {
    pasta() = orvane::testkit::testDir() / ("receipts-nfe-" + std::to_string(::getpid()));
    fs::create_directories(pasta() / "config");
    orvane::platform::os::setConfigDir(pasta() / "config");
  }
  // A static local gives the static SetUpTestSuite and the tests one and the same path. It is
  // returned by reference because SetUpTestSuite assigns to it; until then it is an empty path.
  static fs::path& pasta() {
    static fs::path p;
    return p;
  }
  // The order matters: the base class gives the session, the issuer is prepared before the company
  // is loaded from it, the lists are installed before they are loaded, and the authority exists
  // before its services are handed to the sender.
  void SetUp() override {
    SessionFixture::SetUp();
    orvane::einvoicetest::prepararEmitente(pasta());
    // A fatal failure here ends SetUp, and gtest then skips the test body but still calls
    // TearDown. TearDown copes with that, since resetting an authority that was not created does
    // nothing.
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    // The issuer of the NF-e is this entry's supplier.
    script(R"(
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cduf, nucnpj)
        VALUES (1, 500, 'EMPRESA TESTE', 'EMPRESA TESTE LTDA', 'J', 35, '12.345.678/0001-95');
      INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, boicms,
        boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf)
        VALUES (1, 1, 'COMPRA', 'COMPRA', 'F', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 1102, 2102);
    )");
    // The installs come before the loop over codeLists, so that the lists they add to the session
    // are loaded along with the others. Moved below the loop, they would leave the tests with
    // lists nobody has read.
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    orvane::receipts::instalarListasCompra(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    sessao->LerDados();
    orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
    dtm.confire.open(orvane::testkit::settingsFor(file));
    // A pointer to a member of this fixture goes into a process-wide place. gtest destroys the
    // fixture after each test, so TearDown has to take the pointer out again.
    orvane::persistence::setDtmmain(&dtm);
    authority = std::make_unique<orvane::testkit::TaxAuthority>(orvane::einvoicetest::arquivosAutoridade());
    // A folder named after the running test keeps the authority's files of one test apart from
    // those of the next, although all of them share the folder of the run.
    const fs::path f = pasta() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(f);
    orvane::einvoicetest::usarAutoridade(orvane::einvoicetest::servicosAutoridade(*authority, f));
  }
  // Undoes SetUp: the authority goes first, then the process-wide pointer and lists are emptied,
  // and the session of the base class goes last. What stayed in those globals would be seen by the
  // next test, whose database is another one.
  void TearDown() override {
    authority.reset();
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }
  // The issuer's NF-e `cd`, sent and authorised by the local authority; its key.
  std::string autorizada(std::int32_t cd) {
    orvane::einvoicetest::notaEmitente(cd, sessao->serverTimestamp());
    // The function returns a value, so it can use EXPECT but not ASSERT, which returns void. A
    // sending that failed therefore runs on, and callers that need the key check that it has 44
    // digits before they use it.
    EXPECT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(cd, true)) << ultima();
    // Messages of the sending are dropped, so that ultima in the test speaks of the action tried
    // there and not of the issue of the note.
    person.clear();
    return getStr("select nuchavenfe from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  }
  // The next distribution answer: this document.
  void distribuir(const std::string& xml) {
    // Thirteen zeros and a two-digit counter make the fifteen digits of the NSU: the first
    // document of a test is 000000000000010, the next 000000000000011. The counter rises with each
    // call, so each answer is newer than the one before.
    const std::string n = "0000000000000" + std::to_string(nsu++);
    authority->distribution({{n, "procNFe_v4.00.xsd", xml, ""}}, n, n);
  }
  // Types the key with key events and Return, so the field's own handlers run as they do for a
  // person, and then triggers the download. The field is cleared first, or a second call would
  // append to the key of the first. The ASSERT leaves just this helper: the calling test goes on.
  void baixar(Tfrmentrada& f, const std::string& chave) {
    auto* edt = f.findChild<QLineEdit*>("edtnuchavenfe");
    ASSERT_NE(edt, nullptr);
    edt->setFocus();
    edt->clear();
    QTest::keyClicks(edt, QString::fromStdString(chave));
    QTest::keyClick(edt, Qt::Key_Return);
    f.findChild<QAction*>("actdownloadxmlpelachave")->trigger();
  }
  // The newest message, or an empty text when there is none, which keeps back() from being called
  // on an empty list. An old message stays the newest until another comes; tests that need to know
  // whether one is new clear the list or compare its size.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Runs f and gives the text of the std::exception it threw, or an empty text when it ran
  // through. Tests thus read an empty result as "accepted" and compare any other with the reason
  // expected.
  template <class F>
  static std::string recusaDe(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // Reads the memo on the screen and not the table. Together with guardados, which counts the
  // stored rows, it lets a test tell a document that is merely shown from one that has been saved.
  std::string xmlNaTela(Tfrmentrada& f) const { return f.findChild<QPlainTextEdit*>("memxml")->toPlainText().toStdString(); }
  std::int64_t guardados(std::int64_t cd) {
    return getInt("select count(*) from entradaxml where cdempresa = 1 and cdentrada = :c", {{"c", cd}});
  }

  // The company as the recipient of the issuer's documents, an entry type
  // with payables and the issuer's product complete enough to be received.
  void prepararRecebimento() {
    // This CNPJ is the one the issued notes name as their recipient. The notes are issued by the
    // same company under its first CNPJ, so the tests call this function after the sending; called
    // earlier, it would change the issuer of the note.
    exec("update empresa set nucnpj='11.222.333/0001-81' where cdempresa=1");
    // SetUp inserts entry type 1 without payables ('N'). With 'S' the instalments of an imported
    // document have to become payables of the receipt.
    exec("update tpentrada set boautpagto='S' where cdempresa=1 and cdtpentrada=1");
    // Type 71 moves stock but asks neither service, lot nor medicine data, so the product can be
    // received without lots. The medicine test turns its flag on afterwards. The statement updates
    // the row if it is there and inserts it if not.
    exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bolote, "
         "bomedicamento) values (1, 71, 'MERCADORIA XML', 'S', 'N', 'N', 'N') matching (cdempresa, cdtpproduto)");
    // The coalesce calls fill origin, group and unit where they are null and keep a value already
    // set: an origin of '2' stays '2', a null one becomes '0'.
    exec("update produto set nusticms='00', cdtpitem='00', cdorigem=coalesce(cdorigem, '0'), boentrada='S', "
         "cdtpproduto=71, cdgrupo=coalesce(cdgrupo, 1), cdunidade=coalesce(cdunidade, 1) where cdempresa=1 and "
         "cdproduto=1");
  }

  orvane::persistence::Tdtmmain dtm;
  std::unique_ptr<orvane::testkit::TaxAuthority> authority;
  // Begins again at 10 in each test, because gtest builds a new fixture object for each of them.
  int nsu = 10;
};

// One entry is followed through the whole life of its XML: hidden action, edit, refusals while the
// memo is still empty, the good download, the save, and one more refusal while a text is already
// stored. The refusals come on both sides of the good download to show that they leave either
// state alone.
TEST_F(DownloadEntrada, TheAuthorisedNFeOfTheKeyTypedIsStoredWithTheSaveAndAnyOtherIsRefused) {
  const std::string chave = autorizada(801);
  ASSERT_EQ(chave.size(), 44u);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(801, 1);
  // The entry is typed by hand, without an access key, for supplier 500, who is the issuer of the
  // note. Header and single item agree, 2 × 50 = 100, so the save further down has a consistent
  // entry to write.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, nuserie, dtemissao, dtsaida, cdcfop, nustdocumento, cdtpfrete, vlproduto, vltotal, vlliquido) "
       "values (1, 41, '801', 1, 'F', 500, '55', '1', current_date, current_date, 1102, '00', '9', 100, 100, 100)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal, vlcontabil) values (1, 4101, 41, 1, '1', 1102, 2, 50, 100, 100)");
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(41));
  QAction* download = f.findChild<QAction*>("actdownloadxmlpelachave");
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->text(), "Donwload XML");
  EXPECT_FALSE(download->isVisible()) << "offered only while the entry is typed";
  QWidget* botao = f.findChild<QWidget*>("btndownloadxmlpelachave");
  ASSERT_NE(botao, nullptr);
  EXPECT_FALSE(botao->isVisible());
  f.findChild<QAction*>("acteditar")->trigger();
  // Fatal on purpose: the lines below set fields of the dataset, and that needs the edit state.
  ASSERT_EQ(f.qry().state(), State::Edit) << ultima();
  EXPECT_TRUE(download->isVisible());
  EXPECT_TRUE(download->isEnabled());
  EXPECT_TRUE(botao->isVisible());
  f.qry().field("nudocfiscalicms").setString("01");
  EXPECT_FALSE(download->isVisible()) << "a model without an access key";
  EXPECT_FALSE(botao->isVisible());
  f.qry().field("nudocfiscalicms").setString("55");
  EXPECT_TRUE(download->isVisible());

  // A short key is refused before the authority is asked.
  baixar(f, chave.substr(0, 40));
  // No distribution answer was queued for this call. The 40 digits are stopped by the check of the
  // length, so the authority is not needed.
  EXPECT_EQ(ultima(), "Tamanho do Número da Chave Eletrônica está menor que 44 dígitos.");

  // What the authority must not have handed over: each refused with its reason.
  auto trocado = [&](const std::string& de, const std::string& para) {
    std::string x = documento;
    const auto p = x.find(de);
    // Replaces the first occurrence and reports a text that is not there. Without this check a
    // changed layout would send the untouched document, and the refusal expected later would be
    // missing for no visible reason.
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) x.replace(p, de.size(), para);
    return x;
  };
  // The two cases fail at different checks. The status belongs to the protocol, outside the signed
  // part, so the first document keeps a valid signature and is refused for its 302. The value
  // belongs to the signed part, so the second has a good status and a signature that no longer
  // matches.
  const struct {
    std::string xml;
    std::string motivo;
  } recusados[] = {
      {trocado("<cStat>100</cStat>", "<cStat>302</cStat>"), "A nota fiscal baixada não está autorizada (302"},
      {trocado("<vNF>100.00</vNF>", "<vNF>10.00</vNF>"), "A assinatura da nota fiscal baixada não confere"},
  };
  for (const auto& r : recusados) {
    distribuir(r.xml);
    baixar(f, chave);
    // rfind with position 0 can match at the start of the text and nowhere else, so a result of 0
    // means "begins with". The file uses this form wherever the rest of a message varies or does
    // not matter.
    EXPECT_EQ(ultima().rfind(r.motivo, 0), 0u) << ultima();
    EXPECT_EQ(xmlNaTela(f), "");
  }

  // The authorised document: on screen at once, stored by the save.
  distribuir(documento);
  baixar(f, chave);
  // The text on the screen is kept, to be compared with what the save stores and with what remains
  // after the later refusal.
  const std::string baixado = xmlNaTela(f);
  EXPECT_NE(baixado.find("<nfeProc"), std::string::npos) << ultima();
  EXPECT_NE(baixado.find("<chNFe>" + chave + "</chNFe>"), std::string::npos);
  EXPECT_NE(baixado.find("<cStat>100</cStat>"), std::string::npos);
  EXPECT_EQ(guardados(41), 0) << "nothing written before the save";
  // The number of messages before the save. If the save fails, a message is printed only when the
  // save itself gave one; otherwise ultima would show an older and misleading text.
  const std::size_t antes = person.messages().size();
  f.findChild<QAction*>("actsalvar")->trigger();
  ASSERT_EQ(f.qry().state(), State::Browse) << (person.messages().size() > antes ? ultima() : "");
  EXPECT_EQ(guardados(41), 1);
  // The stored text has to be the one that was on the screen, byte for byte, and the key typed for
  // the download has to reach the entry with the same save.
  EXPECT_EQ(getStr("select dsxml from entradaxml where cdempresa = 1 and cdentrada = 41"), baixado);
  EXPECT_EQ(getStr("select nuchavenfe from entrada where cdempresa = 1 and cdentrada = 41"), chave);
  EXPECT_FALSE(download->isVisible());

  // A later refusal leaves the stored document as it was.
  f.findChild<QAction*>("acteditar")->trigger();
  std::string outra = chave;
  // Changes the 41st digit: a 9 becomes 1, any other goes up by one, so 3 becomes 4. The result
  // still has 44 digits and surely differs from the real key, so it is refused as another key and
  // not as a short one.
  outra[40] = outra[40] == '9' ? '1' : static_cast<char>(outra[40] + 1);
  distribuir(trocado("<chNFe>" + chave + "</chNFe>", "<chNFe>" + outra + "</chNFe>"));
  baixar(f, chave);
  EXPECT_EQ(ultima().rfind("A chave da nota fiscal baixada (" + outra + ") não é a chave informada", 0), 0u) << ultima();
  // The entry is in edit again and holds its stored text. After the refusal the memo must still
  // show that text, neither the refused document nor an empty field.
  EXPECT_EQ(xmlNaTela(f), baixado);
}

// The DANFE of the stored NF-e from the XML tab: "Imprimir" previews it,
// "Exportar PDF" writes it into the folder chosen under its key.
TEST_F(DownloadEntrada, TheStoredNFePrintsItsDanfeAndExportsItsPdfIntoTheFolderChosen) {
  const std::string chave = autorizada(802);
  ASSERT_EQ(chave.size(), 44u);
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, nuserie, dtemissao, dtsaida, nuchavenfe) values (1, 42, '802', 1, 'F', 500, '55', '1', "
       "current_date, current_date, :k)",
       {{"k", chave}});
  // The XML is put into the table directly, without the download. The printing is tested on what
  // is stored, whichever way it came there.
  exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, 42, :x)",
       {{"x", orvane::einvoice::TModelSaidaXML::dsxml(802, 1)}});
  // Entry 43 has no XML row. It serves as the case with nothing to print or export, both on the
  // form and in the export by codes at the end.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, nuserie) values (1, 43, '803', 1, 'F', 500, '55', '1')");
  // Takes the place of the preview window: each document is written as a PDF and read back as
  // text. One text is added per preview, so the size of textos tells how many were opened; the
  // file itself is overwritten each time.
  struct Previas : orvane::platform::report::Previewer {
    std::vector<std::string> textos;
    fs::path arquivo;
    void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
      d.writePdf(arquivo, {});
      textos.push_back(orvane::testreport::pdfText(arquivo));
    }
  } previas;
  previas.arquivo = pasta() / "danfe-previa.pdf";
  orvane::platform::report::setPreviewer(&previas);
  // The previewer registered is a local object. The guard takes it out at each exit, including the
  // early return of an ASSERT. It is declared after previas and thus destroyed before it, so the
  // registered pointer does not outlive its object.
  struct Volta {
    ~Volta() { orvane::platform::report::setPreviewer(nullptr); }
  } volta;
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(42));
  QAction* imprimir = f.findChild<QAction*>("actimprimirnfe");
  ASSERT_NE(imprimir, nullptr);
  EXPECT_TRUE(imprimir->isVisible()) << "the entry has its XML";
  imprimir->trigger();
  ASSERT_EQ(previas.textos.size(), 1u) << ultima();
  // The DANFE prints the key in blocks of four, so the 44 digits are searched as eleven groups:
  // "35260112" becomes "3526 0112". The blank goes before each group but the first.
  auto agrupada = [](const std::string& k) {
    std::string out;
    for (std::size_t i = 0; i < k.size(); i += 4) out += (i ? " " : "") + k.substr(i, 4);
    return out;
  };
  EXPECT_NE(previas.textos[0].find("DANFE"), std::string::npos) << previas.textos[0];
  EXPECT_NE(previas.textos[0].find(agrupada(chave)), std::string::npos) << previas.textos[0];

  const fs::path destino = pasta() / "pdf-exportado";
  fs::create_directories(destino);
  // The answer is queued before the action is triggered, since the folder is asked for while the
  // trigger is still running.
  person.answerPath(destino);
  f.findChild<QAction*>("actexportarpdf")->trigger();
  EXPECT_EQ(ultima(), "Exportação concluída!");
  // The file is named after the key with "-nfe.pdf" behind it. The name alone would not prove the
  // content, so the key is searched inside the PDF too.
  ASSERT_TRUE(fs::exists(destino / (chave + "-nfe.pdf")));
  EXPECT_NE(orvane::testreport::pdfText(destino / (chave + "-nfe.pdf")).find(agrupada(chave)), std::string::npos);

  // An entry without a document: nothing to print or export.
  ASSERT_TRUE(f.Abrir(43));
  EXPECT_FALSE(imprimir->isVisible());
  f.findChild<QAction*>("actexportarpdf")->trigger();
  EXPECT_EQ(ultima(), "Não há nota fiscal para ser exportada.");

  // From the goods-receipt search: the printed form of each chosen receipt whose
  // stored document reads; a text that is no CT-e is passed over.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, nuserie) values (1, 44, '804', 1, 'F', 500, '57', '1')");
  // This text is there but holds no readable CT-e. The entry is therefore found by a search for
  // entries with XML, yet gives no PDF.
  exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, 44, '<cteProc/>')");
  orvane::receipts::view::registerForms();
  orvane::ui::view::TfrmLocalizarEntrada busca;
  busca.show();
  // The first choice of the group limits the search to entries with a stored XML.
  busca.findChild<QWidget*>("rdgdsxml")->findChildren<QRadioButton*>().value(0)->setChecked(true);
  busca.btnFindClick();
  // Two records are the entries 42 and 44; entry 43 has no XML and stays out.
  ASSERT_EQ(busca.modelo().query().recordCount(), 2) << ultima();
  busca.grd()->view()->selectAll();
  const fs::path escolhida = pasta() / "pdf-da-busca";
  fs::create_directories(escolhida);
  person.answerPath(escolhida);
  busca.findChild<QAction*>("actexportarpdf")->trigger();
  EXPECT_EQ(ultima(), "Exportação concluída!");
  EXPECT_NE(orvane::testreport::pdfText(escolhida / (chave + "-nfe.pdf")).find(agrupada(chave)), std::string::npos);
  // Counts the files in the folder. Two receipts were selected and one PDF is there, so the
  // unreadable one was passed over and left no empty file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(escolhida), fs::directory_iterator()), 1);
  std::vector<std::size_t> blocos;
  // Called with codes instead of a selection: 43 has no document and 44 an unreadable one, so
  // nothing is exported and the result is false. The vector still receives a single 2, the number
  // of codes handed over.
  EXPECT_FALSE(orvane::einvoice::TControllerFaturamentoNFE::exportarEntradapdf(escolhida, {43, 44}, &blocos))
      << "no readable document among them";
  EXPECT_EQ(blocos, std::vector<std::size_t>{2});
}

// A supplier's NF-e made into a receipt: only as the authority processed it
// and addressed to the company; its header, its issuer found as a supplier,
// its instalments as payables; a document already entered is refused.
TEST_F(DownloadEntrada, TheImportMapsAnAuthorisedNFeAddressedToTheCompanyAndRefusesAnyOther) {
  // The third argument asks for two instalments, which come back below as the two payables of
  // 33.33 and 66.67.
  orvane::einvoicetest::notaEmitente(804, sessao->serverTimestamp(), 2);
  ASSERT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(804, true));
  person.clear();
  const std::string chave = getStr("select nuchavenfe from saida where cdempresa = 1 and cdsaida = 804");
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(804, 1);
  ASSERT_FALSE(documento.empty());
  auto importar = [](const std::string& texto) {
    // The controller is returned whole, so that the receipt it prepared can be examined
    // afterwards. Reading the text fills objects in memory; no receipt is written in this test by
    // the import itself.
    auto c = std::make_unique<orvane::receipts::TControllerImportarXML>();
    c->CarregarTexto(texto);
    return c;
  };
  auto recusa = [&](const std::string& texto) {
    try {
      importar(texto);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  auto trocado = [&](const std::string& de, const std::string& para) {
    std::string x = documento;
    const auto p = x.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) x.replace(p, de.size(), para);
    return x;
  };
  // Issued by the company itself: the recipient is another CNPJ.
  EXPECT_EQ(recusa(documento), "O Destinatário do xml (11.222.333/0001-81) não é o mesmo da empresa.");
  // The company as the document's recipient; its issuer is supplier 500.
  exec("update empresa set nucnpj='11.222.333/0001-81' where cdempresa=1");
  // These positions cut the signed note out of its envelope; the 6 added below is the length of
  // "</NFe>". The search minds upper and lower case, so "<NFe" does not stop at the opening
  // "<nfeProc".
  const auto inicio = documento.find("<NFe");
  const auto fim = documento.find("</NFe>");
  ASSERT_NE(inicio, std::string::npos);
  // The document without its XML declaration, which may stand at the very beginning of a text and
  // nowhere else. Copies without it can be joined or wrapped, and the refusal then concerns the
  // number of documents and not a misplaced declaration. Where there is no declaration the text is
  // taken from position 0.
  const std::string corpo = documento.substr(documento.find("?>") == std::string::npos ? 0 : documento.find("?>") + 2);
  // The two bytes FF FE are the mark of UTF-16 with the low byte first.
  std::string utf16 = "\xFF\xFE";
  // Each byte is followed by a zero byte, which is how that encoding writes ASCII text. The pair
  // is added as a list of characters, because a zero inside a plain C string would end it.
  for (char ch : corpo) utf16 += {ch, '\0'};
  // Each text breaks one rule, and the messages are beginnings, as some go on with a line number
  // or the faulty value. The order of the checks shows in them: the item value "x" and the unknown
  // CST lie in the signed part too, yet the refusal names the field, so the content is read before
  // the signature is compared. The altered digVal lies in the protocol: the signature holds, but
  // the two digests differ.
  const struct {
    const char* caso;
    std::string texto;
    std::string mensagem;
  } recusadas[] = {
      {"signed, without its protocol", documento.substr(inicio, fim + 6 - inicio), "XML não autorizado."},
      {"changed after signing", trocado("<vNF>1", "<vNF>2"),
       "A assinatura da nota fiscal do xml não confere"},
      {"a protocol of another digest", trocado("<digVal>", "<digVal>AAAA"),
       "O protocolo de autorização não corresponde à nota fiscal do xml."},
      {"not an NF-e", "<cteProc><CTe/></cteProc>", "Arquivo xml inválido: "},
      {"neither an NF-e nor a CT-e", "<CompNfse><Nfse><InfNfse/></Nfse></CompNfse>", "XML não é um documento válido."},
      // A file that is not one document is refused before any of its documents is read.
      {"two documents side by side", documento + corpo,
       "Arquivo xml inválido: XML mal formado: linha 1: há conteúdo depois do fim do documento"},
      {"documents in a wrapper", "<lote>" + corpo + corpo + corpo + "</lote>",
       "Arquivo xml inválido: contém mais de um documento fiscal."},
      // What does not fit is refused naming the place: the line, the field and its text.
      {"cut short", documento.substr(0, documento.size() / 2), "Arquivo xml inválido: XML mal formado: linha "},
      {"an item value that is not a number", trocado("<vProd>", "<vProd>x"),
       "Arquivo xml inválido: Conteúdo inválido para um valor em vProd: \"x"},
      // A code the layout does not know is not taken as the list's default.
      {"an ICMS situation the layout does not know", trocado("<CST>00</CST>", "<CST>12</CST>"),
       "Arquivo xml inválido: código desconhecido em det[1]/imposto/ICMS/ICMS00/CST: \"12\"."},
      {"an empty file", "", "Arquivo xml inválido: "},
      {"saved as UTF-16", utf16, "Arquivo xml inválido: o texto está em UTF-16; o documento fiscal é lido em UTF-8."},
      {"saved as UTF-16 without its mark", utf16.substr(2),
       "Arquivo xml inválido: o texto está em UTF-16; o documento fiscal é lido em UTF-8."},
  };
  for (const auto& r : recusadas) EXPECT_EQ(recusa(r.texto).rfind(r.mensagem, 0), 0u) << r.caso << ": " << recusa(r.texto);
  // A folder exists but cannot be read as a file. The message has to say so, and not report an
  // empty or malformed document.
  EXPECT_EQ(recusaDe([&] { orvane::receipts::TControllerImportarXML().CarregarXML(pasta()); }),
            "Não foi possível ler o arquivo " + pasta().string() + ": é uma pasta.");

  // From here on the document is accepted. The same text was refused above while the company still
  // had its first CNPJ; what changed is the company and not the document.
  auto c = importar(documento);
  const orvane::receipts::TEntrada& e = c->fentrada;
  EXPECT_EQ(e.nuentrada, getStr("select nusaida from saida where cdsaida = 804"));
  EXPECT_EQ(e.nuserie, "1");
  EXPECT_EQ(e.nuchavenfe, chave);
  EXPECT_EQ(e.nudocfiscalicms, "55");
  EXPECT_EQ(e.vltotal, orvane::core::Currency::fromUnits(100));
  EXPECT_EQ(e.vlliquido, orvane::core::Currency::fromUnits(100));
  EXPECT_EQ(e.nustdocumento, "00");
  EXPECT_EQ(e.cdtpfrete, "9");
  EXPECT_EQ(e.cdfornecedor, 500);
  EXPECT_EQ(e.tpforncliente, "F");
  EXPECT_EQ(c->dsxml, documento) << "the text as read";
  ASSERT_EQ(e.autpagto.Count(), 2) << "one payable per instalment";
  // The total of 100.00 in two parts: 33.33 and 66.67. The values are taken as the document has
  // them, without being divided again, and nothing is paid yet, so the open balance equals the
  // value.
  EXPECT_EQ(e.autpagto.items[0]->vlautpagto, orvane::core::Currency::parse("33.33"));
  EXPECT_EQ(e.autpagto.items[1]->vlautpagto, orvane::core::Currency::parse("66.67"));
  EXPECT_EQ(e.autpagto.items[1]->vlsaldo, orvane::core::Currency::parse("66.67"));
  EXPECT_NO_THROW(c->CheckCarregarNF(true, orvane::app::TXDataHora::DtBanco()));

  // The same document entered before.
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, cdfornecedor, dtemissao) values (1, 44, :n, '1', "
       "500, :d)",
       {{"n", e.nuentrada}, {"d", e.dtemissao}});
  // The row inserted above has no access key. The duplicate is thus recognised from its other
  // data: the number, the series, the supplier and the issue date.
  EXPECT_EQ(recusaDe([&] { c->CheckCarregarNF(true, orvane::app::TXDataHora::DtBanco()); }),
            "A nota " + e.nuentrada + "\rdo fornecedor EMPRESA TESTE LTDA já existe no sistema.");
  // An entry date before the issue.
  EXPECT_EQ(recusaDe([&] {
              // One day before the issue is refused, while the database's own date passed the same
              // check before.
              c->CheckCarregarNF(true, orvane::core::Date(e.dtemissao.dateTime().addDays(-1)));
            }).rfind("Data de entrada ", 0),
            0u);

  // An issuer not registered: prepared as a supplier; refusing both
  // registrations stops the import without a message.
  exec("delete from entrada where cdentrada = 44");
  // The entry that refers to supplier 500 was deleted first, then the supplier. The issuer of the
  // document is now unknown to the company.
  exec("delete from fornecedor where cdfornecedor = 500");
  auto novo = importar(documento);
  // A code of 0 stands for "no supplier found". The data of the issuer waits in ffornecedor, ready
  // for a registration; its CEP has nine characters, the eight digits and the hyphen.
  EXPECT_EQ(novo->fentrada.cdfornecedor, 0);
  EXPECT_EQ(novo->ffornecedor.nucnpj, "12.345.678/0001-95");
  EXPECT_EQ(novo->ffornecedor.rzsocial, "EMPRESA TESTE LTDA");
  EXPECT_EQ(novo->ffornecedor.nucep.size(), 9u) << novo->ffornecedor.nucep;
  // Two answers are queued and used in the order of the questions: no to a supplier, then no to a
  // customer.
  person.answer(orvane::core::ButtonNo);
  person.answer(orvane::core::ButtonNo);
  bool parou = false;
  // Abort is the silent way out: the person has already decided, so there is no reason to show. It
  // is caught here by its own type, so that any other exception still fails the test.
  try {
    novo->CheckCarregarNF(true, orvane::app::TXDataHora::DtBanco());
  } catch (const orvane::core::Abort&) {
    parou = true;
  }
  EXPECT_TRUE(parou);
  ASSERT_GE(person.messages().size(), 2u);
  // The last two messages are the two questions. The one before the last asks about the supplier
  // and names him with his CNPJ; the last offers to register him as a customer.
  EXPECT_EQ(person.messages()[person.messages().size() - 2].text.rfind("O fornecedor EMPRESA TESTE (12.345.678/0001-95) "
                                                                       "não existe no sistema.",
                                                                       0),
            0u);
  EXPECT_EQ(ultima(), "Deseja cadastrá-lo como cliente?");
}

// The review dialog driven by a scripted person: `roteiro` acts on the
// dialog shown, then "OK" is clicked; the dialog's result.
struct Revisao : orvane::ui::view::ExecucaoDialogo {
  std::function<void(orvane::receipts::view::Tfrmentradaimportarxml&)> roteiro;
  // Counts the reviews and no other dialog. A test that expects a refusal before the review checks
  // for 0 here.
  int vezes = 0;
  // Other dialogs on the way (the quick registration of the issuer).
  std::function<void(QDialog&)> outro;
  // Stands in for the modal execution of a dialog, so no event loop waits for a person. The review
  // is recognised by its type; any other dialog is shown and given to outro. Without an outro its
  // result stays as it was, and a QDialog nobody accepted counts as rejected.
  int executar(QDialog& d) override {
    auto* revisao = dynamic_cast<orvane::receipts::view::Tfrmentradaimportarxml*>(&d);
    if (!revisao) {
      d.show();
      if (outro) outro(d);
      return d.result();
    }
    ++vezes;
    auto& f = *revisao;
    f.show();
    if (roteiro) roteiro(f);
    // OK is clicked for the script unless the script has already accepted the dialog. A script may
    // therefore try a refused OK first, correct the field and leave the final click to this line.
    if (d.result() != QDialog::Accepted) QTest::mouseClick(d.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    return d.result();
  }
};

// The type chosen as a person does: the list opened and the row picked.
void escolherTipo(orvane::receipts::view::Tfrmentradaimportarxml& f, int cdtpentrada) {
  // setCurrentIndex alone does not emit activated, which Qt reserves for a choice made by the
  // user, so the signal is sent by hand. A code missing from the list gives index -1, which is
  // passed on as it is.
  auto* c = f.findChild<QComboBox*>("cbxcdtpentrada");
  const int i = c->findData(QVariant::fromValue<qlonglong>(cdtpentrada));
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// The width of a column of the review's item grid, -1 when it has none.
int larguraItens(orvane::receipts::view::Tfrmentradaimportarxml& d, const std::string& campo) {
  // Reads the width from the grid's layout, where columns go by name. The result -1 cannot be
  // mistaken for a real width.
  for (const auto& c : d.findChild<orvane::platform::widgets::DataGrid*>("tbv")->layout().columns)
    if (c.name == campo) return c.width;
  return -1;
}
// A person drags the border of a column of the review's item grid.
void alargarItens(orvane::receipts::view::Tfrmentradaimportarxml& d, const std::string& campo, int largura) {
  // The position in columns() is used as the section of the header, so both have to keep the same
  // order. resizeSection makes the header announce the new width as a drag with the mouse does. A
  // field that is not in the grid changes nothing.
  auto* g = d.findChild<orvane::platform::widgets::DataGrid*>("tbv");
  const auto& cs = g->columns();
  for (std::size_t i = 0; i < cs.size(); ++i)
    if (cs[i].field == campo) g->header()->resizeSection(static_cast<int>(i), largura);
}
// The review's item-grid layouts stored for the user.
std::int64_t layoutsDaRevisao() {
  // The form is stored under its name in capitals, hence the spelling here. The count is not
  // limited to one user; 0 means that no layout of the review was kept at all.
  return orvane::persistence::TGetSQL::getInt(
      "select count(*) from usuariogrid u join form f on f.cdform = u.cdform where f.nmcomponente = "
      "'FRMENTRADAIMPORTARXML'",
      {});
}

// "Importar NFE": a supplier's authorised NF-e chosen from a file, reviewed
// (type, product and CFOP of each line) and saved as a receipt with its
// items, lots, instalments and the text as read; its downloaded key is
// marked entered. The review's field rules: a new quantity keeps the line's
// total, a CFOP against the supplier's state is refused. A failure while
// writing, and a key whose check digit does not match (after the review),
// leave nothing written.
TEST_F(DownloadEntrada, ImportarNFeSavesTheReviewedReceiptWithItsXmlAndTheReviewRulesHold) {
  orvane::einvoicetest::notaEmitente(806, sessao->serverTimestamp(), 2);
  ASSERT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(806, true));
  person.clear();
  const std::string chave = getStr("select nuchavenfe from saida where cdempresa = 1 and cdsaida = 806");
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(806, 1);
  ASSERT_FALSE(documento.empty());
  prepararRecebimento();
  // The key stands among the downloaded ones as not yet entered ('N'). The save of the receipt has
  // to turn it to 'S' and write the receipt's code beside it.
  exec("insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, bolancado) values (1, 61, :k, 'N')", {{"k", chave}});
  const fs::path arquivo = pasta() / "fornecedor-806.xml";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the import opens it. Binary mode keeps the bytes as they are, which the later comparison of
  // the stored text with documento relies on.
  std::ofstream(arquivo, std::ios::binary) << documento;

  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  // The executor registered is a local object, so the guard has to clear it even when an ASSERT
  // leaves the test early. The tests below that use a Revisao carry the same guard.
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  std::vector<std::string> recusas;
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, "
       "boicms, boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf) values (1, 2, 'DEVOLUCAO CLIENTE', "
       "'DEV', 'C', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 1202, 2202)");
  std::string tipoRecusado, tipoDuplicado;
  // The script runs twice, in the import that fails while writing and in the one that succeeds. It
  // therefore deletes the rows it inserts and ends with the same choices each time; otherwise the
  // second run would meet customer 77 already there.
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    // A type for customers while the issuer is no customer: refused.
    escolherTipo(d, 2);
    tipoRecusado = ultima();
    EXPECT_EQ(d.findChild<QComboBox*>("cbxcdtpentrada")->currentIndex(), 0) << "the type refused is not kept";
    // The issuer is also a customer whose receipt of this number stands: the
    // type is refused and the receipt stays the supplier's, so the supplier's
    // type is still taken below.
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj) values (1, 77, "
         "'EMPRESA TESTE', 'EMPRESA TESTE LTDA', 'J', '12.345.678/0001-95')");
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, nuserie, nudocfiscalicms, cdcliente, dtemissao) "
         "values (1, 77, :n, '1', '55', 77, current_date)",
         {{"n", getStr("select nusaida from saida where cdempresa = 1 and cdsaida = 806")}});
    escolherTipo(d, 2);
    tipoDuplicado = ultima();
    // The entry goes before the customer it refers to. Both have to be gone before type 1 is
    // chosen and the receipt saved, because the checks that follow count the entries.
    exec("delete from entrada where cdempresa = 1 and cdentrada = 77");
    exec("delete from cliente where cdempresa = 1 and cdcliente = 77");
    escolherTipo(d, 1);
    orvane::platform::db::Dataset& m = d.mtbdetail();
    m.first();
    const auto total = m.field("VLTOTAL").asCurrency();
    const double qt = m.field("QTITEM").asDouble();
    // Another quantity: the unit price follows, the total stays the document's.
    m.edit();
    // With 2 pieces at a total of 100, typing 4 gives a unit price of 25. Putting 2 back restores
    // 50, so the saved line is the one of the document.
    m.field("QTITEM").setDouble(qt * 2);
    EXPECT_NEAR(m.field("VLUNITARIO").asDouble(), total.toDouble() / (qt * 2), 1e-9);
    m.field("QTITEM").setDouble(qt);
    // The supplier is of the company's state: a CFOP for another state is refused.
    for (const char* cfop : {"2102", "1102"}) {
      // 2102 belongs to purchases from another state and throws; 1102 is the same operation within
      // the state and is taken. The order leaves the valid code in the field, and exactly one
      // refusal is recorded per run.
      try {
        m.field("CDCFOP").setInt64(std::stoll(cfop));
      } catch (const std::exception& e) {
        recusas.push_back(e.what());
      }
    }
    m.post();
    // Each line needs a product of the company and a CFOP before OK is accepted. The product is
    // typed as its code "1". The CFOP is filled where it is still empty, so the one set above
    // stays.
    for (m.first(); !m.eof(); m.next()) {
      m.edit();
      m.field("CDDIGITADO").setString("1");
      if (m.field("CDCFOP").isNull()) m.field("CDCFOP").setInt64(1102);
      m.post();
    }
  };

  Tfrmentrada f;
  f.show();
  // A failure while the payables are written leaves nothing of the import.
  exec("create exception e_falha_autpagto 'falha ao gravar o contas a pagar'");
  // The payables are made to fail in the database itself, after a complete review. The counts that
  // follow are all 0, which shows that entry, XML, items and the supplier's product link are
  // written in one transaction and withdrawn together.
  exec("create trigger t_falha_autpagto for autpagto before insert as begin exception e_falha_autpagto; end");
  person.answerPath(arquivo);
  f.findChild<QAction*>("actimportarnfe")->trigger();
  EXPECT_EQ(revisao.vezes, 1);
  EXPECT_NE(ultima().find("falha ao gravar o contas a pagar"), std::string::npos) << ultima();
  EXPECT_EQ(getInt("select count(*) from entrada where cdempresa = 1 and nuchavenfe = :k", {{"k", chave}}), 0);
  EXPECT_EQ(getInt("select count(*) from entradaxml"), 0);
  EXPECT_EQ(getInt("select count(*) from itentrada"), 0);
  EXPECT_EQ(getInt("select count(*) from produtofornecedor"), 0);
  // The mark of the downloaded key belongs to the same unit of work: it must not say "entered"
  // when the receipt was withdrawn.
  EXPECT_EQ(getStr("select bolancado from chavedfe where cdempresa = 1 and cdchavedfe = 61"), "N");
  // The trigger has to go before the second import. The counters are reset as well, so the checks
  // below speak of that run alone.
  exec("drop trigger t_falha_autpagto");
  revisao.vezes = 0;
  recusas.clear();

  person.answerPath(arquivo);
  f.findChild<QAction*>("actimportarnfe")->trigger();
  ASSERT_EQ(revisao.vezes, 1) << ultima();
  ASSERT_EQ(recusas.size(), 1u);
  EXPECT_EQ(tipoRecusado, "O XML é de fornecedor mas o tipo de compra é para cliente.");
  EXPECT_EQ(tipoDuplicado.rfind("Número de Nota Fiscal " +
                                    getStr("select nusaida from saida where cdempresa = 1 and cdsaida = 806") +
                                    " duplicado!\rDigite outro número para continuar.",
                                0),
            0u)
      << tipoDuplicado;
  EXPECT_EQ(recusas[0].rfind("Número de CFOP inválido!\rFornecedor é da mesma unidade federativa da Empresa.", 0), 0u)
      << recusas[0];
  const std::int64_t cd = getInt("select cdentrada from entrada where cdempresa = 1 and nuchavenfe = :k", {{"k", chave}});
  ASSERT_NE(cd, 0) << ultima();
  EXPECT_EQ(f.qry().field("cdentrada").asInt64(), cd) << "the new receipt is shown";
  EXPECT_EQ(getStr("select dsxml from entradaxml where cdempresa = 1 and cdentrada = :c", {{"c", cd}}), documento);
  // Compares the items received under product 1 and CFOP 1102 with the number of items of the
  // issued note, so no line got lost and none was left without its code.
  EXPECT_EQ(getInt("select count(*) from itentrada where cdempresa = 1 and cdentrada = :c and cdproduto = 1 and "
                   "cdcfop = 1102",
                   {{"c", cd}}),
            getInt("select count(*) from itsaida where cdempresa = 1 and cdsaida = 806"));
  EXPECT_EQ(getInt("select count(*) from autpagto where cdempresa = 1 and cdentrada = :c", {{"c", cd}}), 2);
  EXPECT_EQ(getStr("select cdfornecedor from entrada where cdempresa = 1 and cdentrada = :c", {{"c", cd}}), "500");
  EXPECT_EQ(getStr("select bolancado from chavedfe where cdempresa = 1 and cdchavedfe = 61"), "S");
  EXPECT_EQ(getInt("select cdentrada from chavedfe where cdempresa = 1 and cdchavedfe = 61"), cd);
  EXPECT_EQ(getInt("select count(*) from produtofornecedor where cdempresa = 1 and cdfornecedor = 500 and cdproduto = 1"),
            1) << "the supplier's code is linked with the save";

  // The same document again: already entered.
  revisao.vezes = 0;
  person.answerPath(arquivo);
  f.findChild<QAction*>("actimportarnfe")->trigger();
  // The duplicate is found from the document alone, so the person is not asked to review something
  // that cannot be saved.
  EXPECT_EQ(revisao.vezes, 0);
  EXPECT_NE(ultima().find("duplicado!"), std::string::npos) << ultima();

  // A key whose 44th digit does not match: refused after the review, nothing written.
  exec("delete from entrada where cdempresa = 1 and cdentrada = :c", {{"c", cd}});
  // Counted after the saved receipt was deleted. Without that deletion the import would stop at
  // the duplicate and not reach the check digit.
  const std::int64_t receitas = getInt("select count(*) from entrada");
  const std::int64_t xmls = getInt("select count(*) from entradaxml");
  orvane::receipts::TControllerEntradaImportarXML c;
  std::string errada;
  const char ultimo = chave[43];
  // The first 43 digits stay and the last one changes: 9 becomes 0, any other goes up by one. The
  // check digit computed from the 43 digits is still the original one, and both appear in the
  // message.
  const std::string trocado = chave.substr(0, 43) + (ultimo == '9' ? '0' : static_cast<char>(ultimo + 1));
  const std::string motivo = recusaDe([&] {
    // The review is handed over as a function, which lets the test step in between review and
    // save. The real review runs first, then the receipt's key is altered in memory. The document
    // itself stays intact, so no earlier check of the text stops it.
    c.Importar(documento, [&](orvane::receipts::TControllerEntradaImportarXML& r) {
      const bool ok = orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML(r);
      r.fcontroller.fentrada.nuchavenfe = trocado;
      return ok;
    });
  });
  EXPECT_EQ(motivo, "Dígito verificador da da Chave Eletrônica inválido.\rO dígito (" + std::string(1, ultimo) +
                        ") da nota não confere com a posição 44 (" + trocado.substr(43) + ").");
  EXPECT_EQ(getInt("select count(*) from entrada"), receitas);
  EXPECT_EQ(getInt("select count(*) from entradaxml"), xmls);
}

// Declared ahead because the test below uses it and its definition follows after that test.
std::string producao(std::string xml);

// The supplier's document as it stands, not as the receipt's calculation
// would make it: 2 boxes of 12 sheets at 50,00, their ICMS desonerated and
// deducted (18,00), so the total is 82,00; the IBS/CBS of the document on
// its own base. The receipt stores 82,00, pays two instalments of 41,00,
// takes 24 sheets into stock at a real cost of 82,00 and keeps the
// document's IBS/CBS. An instalment without its due date is due on the issue
// date of a document paid in cash and refused otherwise, naming it;
// instalments that do not add up to the total are refused; both before
// anything is written.
TEST_F(DownloadEntrada, ImportarNFeStoresTheDocumentsTotalUnitsAndTaxesAndRefusesInstalmentsThatDoNotFit) {
  orvane::einvoicetest::notaEmitente(807, sessao->serverTimestamp(), 2);
  ASSERT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(807, true));
  person.clear();
  const std::string emitido = orvane::einvoice::TModelSaidaXML::dsxml(807, 1);
  ASSERT_FALSE(emitido.empty());
  prepararRecebimento();
  // The product is kept in sheets (unit 901) and bought in boxes (unit 902) of 12. Its stock
  // starts at zero, so the quantity and the value found at the end come from this receipt alone.
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN')");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 902, 'CX')");
  exec(::orvane::testkit::comEstoque("update produto set cdunidade=901, cdunidade2=902, prunidade=12, bodividir='S', qtestoque=0, vlsaldovalor=0 "
       "where cdempresa=1 and cdproduto=1"));
  // Takes the text by value and gives back a changed copy, so replacements can be chained and the
  // original remains for the next case. The first occurrence is replaced, and a missing one is
  // reported.
  auto trocar = [](std::string x, const std::string& de, const std::string& para) {
    const auto p = x.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) x.replace(p, de.size(), para);
    return x;
  };
  // The replacements keep the document consistent with itself. The value of 100.00 less 18.00 of
  // ICMS gives 82.00, paid in two parts of 41.00. On the base of 82.00 an IBS of 0.1 % is 0.08,
  // and a CBS of 0.9 % is 0.738, rounded to 0.74. The check that fails further down is then the
  // one its case is about.
  std::string base = emitido;
  for (const auto& [de, para] : std::vector<std::pair<std::string, std::string>>{
           {"<uCom>UN</uCom>", "<uCom>CX</uCom>"},
           {"<ICMS00><orig>0</orig><CST>00</CST><modBC>0</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMS>18.00"
            "</vICMS></ICMS00>",
            "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>18.00</vICMSDeson><motDesICMS>9</motDesICMS>"
            "<indDeduzDeson>1</indDeduzDeson></ICMS40>"},
           {"<gIBSCBS><vBC>0.00</vBC><gIBSUF><pIBSUF>0.0000</pIBSUF><vIBSUF>0.00</vIBSUF></gIBSUF>",
            "<gIBSCBS><vBC>82.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF><vIBSUF>0.08</vIBSUF></gIBSUF>"},
           {"<gCBS><pCBS>0.0000</pCBS><vCBS>0.00</vCBS>", "<gCBS><pCBS>0.9000</pCBS><vCBS>0.74</vCBS>"},
           {"<vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>0.00</vICMSDeson>",
            "<vBC>0.00</vBC><vICMS>0.00</vICMSDeson><vICMSDeson>18.00</vICMSDeson>"},
           {"<vNF>100.00</vNF>", "<vNF>82.00</vNF>"},
           {"<vOrig>100.00</vOrig>", "<vOrig>82.00</vOrig>"},
           {"<vLiq>100.00</vLiq>", "<vLiq>82.00</vLiq>"},
           {"<vDup>33.33</vDup>", "<vDup>41.00</vDup>"},
           {"<vDup>66.67</vDup>", "<vDup>41.00</vDup>"}})
    base = trocar(base, de, para);
  base = trocar(base, "<vICMS>0.00</vICMSDeson>", "<vICMS>0.00</vICMS>");

  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  double qtNaRevisao = 0;
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    escolherTipo(d, 1);
    orvane::platform::db::Dataset& m = d.mtbdetail();
    m.first();
    m.edit();
    m.field("CDDIGITADO").setString("1");
    if (m.field("CDCFOP").isNull()) m.field("CDCFOP").setInt64(1102);
    m.post();
    // Read after the line is posted and kept in a variable outside, as the dialog is gone when the
    // test looks at it.
    qtNaRevisao = m.field("QTITEM").asDouble();
  };
  // producao signs the changed text again. Otherwise each of these documents would be refused for
  // its signature before its instalments were looked at. The controller is new for each call, and
  // an empty result means that the import went through.
  auto importar = [&](const std::string& texto) {
    return recusaDe([&] {
      orvane::receipts::TControllerEntradaImportarXML c;
      c.Importar(producao(texto), [](orvane::receipts::TControllerEntradaImportarXML& r) {
        return orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML(r);
      });
    });
  };
  // The second instalment without its due date.
  std::string sem = base;
  {
    // Looks for the due date from the second instalment onwards, so the first one keeps its own.
    // The 8 is the length of "</dVenc>", which goes away with the rest of the element.
    const auto d = sem.find("<dVenc>", sem.find("<nDup>002</nDup>"));
    ASSERT_NE(d, std::string::npos);
    sem.erase(d, sem.find("</dVenc>", d) + 8 - d);
  }
  // The second case changes the last instalment, recognised by the closing tags behind it: 41.00 +
  // 40.00 = 81.00 against the 82.00 of the invoice.
  const struct {
    const char* caso;
    std::string texto;
    std::string recusa;
  } recusadas[] = {
      {"an instalment without its due date, paid on time", sem,
       "A parcela 002 do xml não possui data de vencimento.\rInforme o vencimento no documento do fornecedor para "
       "continuar."},
      {"instalments short of the total", trocar(base, "<vDup>41.00</vDup></dup></cobr>", "<vDup>40.00</vDup></dup></cobr>"),
       "A soma das parcelas do xml (81,00) difere do valor líquido da fatura (82,00)."},
  };
  for (const auto& r : recusadas) {
    EXPECT_EQ(importar(r.texto), r.recusa) << r.caso;
    EXPECT_EQ(revisao.vezes, 0) << r.caso << ": refused before the review";
    EXPECT_EQ(getInt("select count(*) from entrada"), 0) << r.caso;
  }

  // Paid in cash: the instalment without its date is due on the issue date.
  std::string vista = sem;
  // Each "paid later" mark becomes "paid at once". The 18 is the length of the text searched; the
  // replacement no longer matches, so the loop comes to an end.
  for (auto p = vista.find("<indPag>1</indPag>"); p != std::string::npos; p = vista.find("<indPag>1</indPag>"))
    vista.replace(p, 18, "<indPag>0</indPag>");
  ASSERT_EQ(importar(vista), "");
  ASSERT_EQ(revisao.vezes, 1);
  EXPECT_DOUBLE_EQ(qtNaRevisao, 24) << "2 boxes of 12 in the product's unit";
  // The refused cases left the table empty, so the highest code is that of the receipt just made.
  const std::int64_t cd = getInt("select max(cdentrada) from entrada");
  const orvane::platform::db::Params k{{"c", cd}};
  // The header follows the document: total and net are 82.00, and base, IBS and CBS are the
  // figures written into the XML, not new ones computed from the entry's 100.00 of goods.
  EXPECT_EQ(getStr("select vltotal || ' ' || vlliquido || ' ' || vbcibscbs || ' ' || vibsuf || ' ' || vcbs from entrada "
                   "where cdentrada=:c",
                   k),
            "82.0000 82.0000 82.0000 0.0800 0.7400");
  // The line keeps its gross 100.00 with the 18.00 of deducted ICMS beside it. Its real cost is
  // the difference, 82.00. The quantity is already 24 sheets and no longer 2 boxes.
  EXPECT_EQ(getStr("select cast(qtitem as integer) || ' ' || vltotal || ' ' || vicmsdeson || bodeduzdeson || ' ' || "
                   "vlcustoreal || ' ' || nucstibscbs || ' ' || nucclasstrib || ' ' || vbcibscbs || ' ' || vibsuf || "
                   "' ' || vcbs from itentrada where cdentrada=:c",
                   k),
            "24 100.0000 18.0000S 82.0000 000 000001 82.0000 0.0800 0.7400");
  // Each payable is written as value and days after the issue. Both fall on day 0, the second one
  // although its due date was taken out of the document.
  EXPECT_EQ(getStr("select list(p, ' ') from (select vlautpagto || ':' || (dtvencimento - e.dtemissao) as p from "
                   "autpagto a join entrada e on e.cdempresa=a.cdempresa and e.cdentrada=a.cdentrada where "
                   "a.cdentrada=:c order by a.nuautpagto)",
                   k),
            "41.0000:0 41.0000:0");
  // The stock began at zero: 24 sheets came in, worth the real cost of 82.00 and not the gross
  // value of 100.00.
  EXPECT_EQ(getStr("select cast(qtestoque as integer) || ' ' || vlsaldovalor from produto where cdempresa=1 and "
                   "cdproduto=1"),
            "24 82.0000");
}

// The authority's document as one of the production environment: signed
// again with the issuer's test certificate, the protocol holding its digest.
std::string producao(std::string xml) {
  // Changes the environment mark wherever it stands, in the note as in the protocol. It has to
  // happen before the signing, because the mark is part of the signed content. The 16 is the
  // length of the text replaced.
  for (auto p = xml.find("<tpAmb>2</tpAmb>"); p != std::string::npos; p = xml.find("<tpAmb>2</tpAmb>"))
    xml.replace(p, 16, "<tpAmb>1</tpAmb>");
  namespace pd = orvane::platform::dfe;
  const auto certificado = std::make_shared<const pd::Certificate>(pd::Certificate::fromPkcs12File(
      orvane::testdfe::testCertificates().issuerP12, orvane::testdfe::testCertificates().password));
  // Receives the digest that the signing computes. The protocol needs the same value, or the
  // document would be refused for a protocol that belongs to another note.
  pd::SignatureValues v;
  xml = pd::XmlSigner(certificado).signText(xml, "NFe", "infNFe", &v);
  // The 8 skips "<digVal>" itself, so just the value between the tags is exchanged for the new
  // digest.
  const auto i = xml.find("<digVal>") + 8;
  xml.replace(i, xml.find("</digVal>") - i, v.digestValue);
  return xml;
}

// "Importar XML do diretorio": every file of the folder is read; the three
// authorised NF-e are attached to the receipts of their keys, the PDF is
// reported by name, and a second run leaves the same texts. A document
// changed after signing does not replace the stored one; one of the test
// environment stops the run.
TEST_F(DownloadEntrada, ImportarXmlDoDiretorioAttachesEachAuthorisedDocumentToTheReceiptOfItsKey) {
  const fs::path pastaXml = pasta() / "diretorio-xml";
  fs::create_directories(pastaXml);
  std::vector<std::pair<std::int64_t, std::string>> documentos;
  // The note's number less 700 is the code of its entry: 811 goes to entry 111, 812 to 112 and 813
  // to 113. Each entry has the key but no XML yet, so the folder run has something to attach.
  for (std::int32_t cd : {811, 812, 813}) {
    const std::string chave = autorizada(cd);
    ASSERT_EQ(chave.size(), 44u);
    const std::string xml = producao(orvane::einvoice::TModelSaidaXML::dsxml(cd, 1));
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, tpforncliente, cdfornecedor, "
         "nudocfiscalicms, nuserie, dtemissao, dtsaida, nuchavenfe) values (1, :c, :n, 1, 'F', 500, '55', '1', "
         "current_date, current_date, :k)",
         {{"c", cd - 700}, {"n", std::to_string(cd)}, {"k", chave}});
    std::ofstream(pastaXml / ("nfe-" + std::to_string(cd) + ".xml"), std::ios::binary) << xml;
    documentos.emplace_back(cd - 700, xml);
  }
  std::ofstream(pastaXml / "danfe.pdf", std::ios::binary) << "%PDF-1.4\n%%EOF\n";
  // A file larger than any document is reported without being read.
  std::ofstream(pastaXml / "grande.xml", std::ios::binary) << "<";
  // One byte more than the parser accepts. The file is merely stretched to that size, so it is
  // cheap to make.
  fs::resize_file(pastaXml / "grande.xml", orvane::platform::dfe::ParseLimits{}.maxBytes + 1);
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(111));
  QAction* importar = f.findChild<QAction*>("actImportarDiretorioXML");
  ASSERT_NE(importar, nullptr);
  // The second round meets entries that already have their document. One row per entry with the
  // same text shows that the run can be repeated without adding anything.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    person.clear();
    person.answerPath(pastaXml);
    // The folder holds five files and four are parsed: the three notes and the PDF. The oversized
    // one is turned away by its size. Taking the difference leaves out whatever was parsed before
    // the run.
    const std::size_t lidos = orvane::platform::dfe::XmlDocument::parseCount();
    importar->trigger();
    EXPECT_EQ(orvane::platform::dfe::XmlDocument::parseCount() - lidos, 4u) << "each of the four files parsed once";
    EXPECT_EQ(ultima(), "XML´s Importado.");
    bool pdf = false, grande = false;
    // The order in which a folder lists its files is not fixed, so both reports are looked for
    // among all the messages and not at a given place.
    for (const auto& m : person.messages()) {
      pdf = pdf || m.text == "XML inválido do arquivo \rdanfe.pdf";
      grande = grande || m.text == "XML inválido do arquivo \rgrande.xml";
    }
    EXPECT_TRUE(pdf);
    EXPECT_TRUE(grande);
    for (const auto& [cd, xml] : documentos) {
      EXPECT_EQ(guardados(cd), 1);
      EXPECT_EQ(getStr("select dsxml from entradaxml where cdempresa = 1 and cdentrada = :c", {{"c", cd}}), xml);
    }
  }

  // Another document under a stored key is reported and skipped.
  const fs::path outra = pasta() / "diretorio-alterado";
  fs::create_directories(outra);
  std::string alterado = documentos[0].second;
  // A 9 is put in front of the note's value, inside the signed part. The key stays the same, so
  // the file still points to entry 111 but its signature no longer matches.
  alterado.replace(alterado.find("<vNF>"), 5, "<vNF>9");
  std::ofstream(outra / "alterada.xml", std::ios::binary) << alterado;
  person.clear();
  person.answerPath(outra);
  importar->trigger();
  // At least two messages: the refused file does not end the run, which goes on to its closing
  // message.
  ASSERT_GE(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[0].text.rfind("Nota 811 do arquivo alterada.xml não foi anexada:\r", 0), 0u)
      << person.messages()[0].text;
  EXPECT_EQ(getStr("select dsxml from entradaxml where cdempresa = 1 and cdentrada = 111"), documentos[0].second);

  // A document of the test environment stops the run.
  const fs::path homologacao = pasta() / "diretorio-homologacao";
  fs::create_directories(homologacao);
  // The text as the local authority left it, still marked as of the test environment, since it did
  // not go through producao.
  std::ofstream(homologacao / "teste.xml", std::ios::binary) << orvane::einvoice::TModelSaidaXML::dsxml(812, 1);
  // A good document read before it is not kept either: the run stores nothing.
  exec("delete from entradaxml where cdempresa = 1 and cdentrada = 113");
  // Named to sort before teste.xml. Its entry lost the stored text just above, so a row found
  // afterwards could come from this run and from nowhere else.
  std::ofstream(homologacao / "a-boa.xml", std::ios::binary) << documentos[2].second;
  person.clear();
  person.answerPath(homologacao);
  importar->trigger();
  EXPECT_EQ(ultima(), "Nota 812 enviada no ambiente de homologação.");
  EXPECT_EQ(guardados(113), 0);

  // An item CFOP the table does not hold, or one that is no number, stops the
  // run naming it; the stored text stays.
  const std::string cfop = documentos[1].second.substr(documentos[1].second.find("<CFOP>") + 6, 4);
  // The first code is a number missing from the table, the second no number at all; both end in
  // the same message. The file is not signed again after the change, so the refusal shows that the
  // CFOP is checked before the signature.
  for (const std::string trocado : {"9999", "51X2"}) {
    SCOPED_TRACE(trocado);
    const fs::path p = pasta() / ("diretorio-cfop-" + trocado);
    fs::create_directories(p);
    std::string xml = documentos[1].second;
    // The 10 covers "<CFOP>" and its four digits. The first item of the note is the one changed.
    xml.replace(xml.find("<CFOP>" + cfop), 10, "<CFOP>" + trocado);
    std::ofstream(p / "cfop.xml", std::ios::binary) << xml;
    person.clear();
    person.answerPath(p);
    importar->trigger();
    EXPECT_EQ(ultima(), "Cfop " + trocado + " inexistente na nota 812");
    EXPECT_EQ(getStr("select dsxml from entradaxml where cdempresa = 1 and cdentrada = 112"), documentos[1].second);
  }
}

// The DF-e manager's "Importar": the last document received for a key goes
// through the XML import and review, and the receipt is saved and shown.
TEST_F(DownloadEntrada, TheDfeManagersImportarMakesTheReceiptOfTheLastDocumentReceived) {
  orvane::einvoicetest::notaEmitente(821, sessao->serverTimestamp(), 2);
  ASSERT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(821, true)) << ultima();
  person.clear();
  const std::string chave = getStr("select nuchavenfe from saida where cdempresa = 1 and cdsaida = 821");
  ASSERT_EQ(chave.size(), 44u);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(821, 1);
  prepararRecebimento();
  // The key as the manager lists it: not yet entered, with the issuer, number and total shown in
  // its row.
  exec("insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, cdtpchavedfe, cdstchavedfe, bolancado, nmemitente, "
       "dtemissao, nuserie, nudocumento, vltotal) values (1, 81, :k, 1, 1, 'N', 'EMPRESA TESTE', current_date, 1, 821, "
       "100)",
       {{"k", chave}});
  // The first document received for the key is a mere summary, which no receipt could be made
  // from. The full document follows under a higher number, so taking the first one would fail the
  // test.
  exec("insert into distribuicaodfe (cdempresa, cddistribuicaodfe, cdchavedfe, nusu, nuchavenfe, dsxml) values "
       "(1, 1, 81, 1, :k, '<resNFe/>')",
       {{"k", chave}});
  exec("insert into distribuicaodfe (cdempresa, cddistribuicaodfe, cdchavedfe, nusu, nuchavenfe, dsxml) values "
       "(1, 2, 81, 2, :k, :x)",
       {{"k", chave}, {"x", documento}});
  orvane::receipts::view::registerForms();
  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    // Besides the dialog executor, the guard empties the hook through which the manager reaches
    // the import. The hook outlives this test, so it must not stay set for the next one.
    ~Volta() {
      orvane::ui::view::setExecucaoDialogo(nullptr);
      orvane::einvoice::TControllerManagerDistribuicaoDFE::importarEntrada() = nullptr;
    }
  } volta;
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    escolherTipo(d, 1);
    orvane::platform::db::Dataset& m = d.mtbdetail();
    for (m.first(); !m.eof(); m.next()) {
      m.edit();
      m.field("CDDIGITADO").setString("1");
      m.field("CDCFOP").setInt64(1102);
      m.post();
    }
  };
  // The goods-receipt form is open before the manager is used. At the end it must have moved to
  // the new receipt by itself.
  Tfrmentrada entrada;
  entrada.show();
  orvane::einvoice::view::TfrmmanagerDistribuicaoDFE f(nullptr);
  f.show();
  auto& q = f.qry();
  // Walks the list until the row of key 81 is the current one, since the action works on the
  // current row. The body is empty because the loop header does the moving; reaching the end is
  // caught right after.
  for (q.first(); !q.eof() && q.field("CDCHAVEDFE").asInt64() != 81; q.next()) {
  }
  ASSERT_FALSE(q.eof());
  QAction* importar = f.findChild<QAction*>("actImportar");
  ASSERT_NE(importar, nullptr);
  EXPECT_TRUE(importar->isEnabled()) << "the document itself was received";
  importar->trigger();
  EXPECT_EQ(revisao.vezes, 1) << ultima();
  const std::int64_t cd = getInt("select cdentrada from entrada where cdempresa = 1 and nuchavenfe = :k", {{"k", chave}});
  ASSERT_NE(cd, 0) << ultima();
  EXPECT_EQ(getStr("select dsxml from entradaxml where cdempresa = 1 and cdentrada = :c", {{"c", cd}}), documento);
  EXPECT_EQ(getStr("select bolancado from chavedfe where cdempresa = 1 and cdchavedfe = 81"), "S");
  EXPECT_EQ(entrada.qry().field("cdentrada").asInt64(), cd) << "the receipt is shown";
}

// The items the review put into the receipt, completed from the document:
// a line whose value is a cent above quantity × price keeps the document's
// value with the adjustment flag, one that matches keeps the computed value;
// the document's ICMS and the product's rules (origin, situation) are taken.
TEST_F(DownloadEntrada, AjustarItEntradaKeepsTheDocumentsLineValueAndTakesItsTaxesAndTheProductsRules) {
  const std::string chave = autorizada(831);
  ASSERT_EQ(chave.size(), 44u);
  prepararRecebimento();
  // A gross weight of 1.5 for 2 pieces gives 3. The net weight of 0 counts as missing, and the
  // quantity, 2, takes its place. The origin '2' differs from the one prepararRecebimento would
  // fill in, so the result shows where it came from.
  exec("update produto set cdorigem='2', psbruto=1.5, psliquido=0 where cdempresa=1 and cdproduto=1");
  const struct {
    const char* caso;
    double vlunitario;
    const char* boajustetotal;
  } casos[] = {{"a cent below the document", 49.995, "S"}, {"as the document", 50, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    orvane::receipts::TControllerImportarXML x;
    x.CarregarTexto(orvane::einvoice::TModelSaidaXML::dsxml(831, 1));
    x.fentrada.cdtpentrada = 1;
    // The item is built by hand with what a review would have put into it: product, CFOP, quantity
    // and price. Everything checked below has to come from AjustarItEntrada.
    orvane::receipts::TITentrada& it = *x.fentrada.itentrada.New();
    it.cdproduto = 1;
    it.cddigitado = "1";
    it.cdcfop = 1102;
    it.qtitem = 2;
    it.vlunitario = c.vlunitario;
    x.AjustarItEntrada();
    // In the first case 2 × 49.995 is 99.99, a cent short of the document, so the 100.00 is kept
    // and flagged 'S'. In the second 2 × 50 is exactly 100.00 and the flag stays empty.
    EXPECT_EQ(it.vltotal, orvane::core::Currency::fromUnits(100));
    EXPECT_EQ(it.boajustetotal, c.boajustetotal);
    EXPECT_EQ(it.vlicms, orvane::core::Currency::fromUnits(18));
    EXPECT_DOUBLE_EQ(it.alicms, 18);
    EXPECT_EQ(it.cdorigem, "2") << "the product's origin";
    EXPECT_EQ(it.nusticms, "00");
    EXPECT_DOUBLE_EQ(it.psbruto, 3) << "quantity times the product's gross weight";
    EXPECT_DOUBLE_EQ(it.psliquido, 2) << "without a net weight, the quantity";
  }
}

// The tax rule of an imported item is chosen by the supplier's state and by
// its regime as the rule lines name it (a company of the normal regime is 1),
// not by the code of its registration.
TEST_F(DownloadEntrada, TheItemsTaxRuleFollowsTheSuppliersStateAndRegime) {
  exec("update empresa set cduf=35 where cdempresa=1");
  // The session holds the company in memory, so it is loaded again after the update; otherwise the
  // comparison of the states would still use the old one.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cduf, cdtpregime) values "
       "(1, 907, 'ACME', 'ACME LTDA', 'J', 35, 3)");
  exec("insert into regrast (cdempresa, cdregrast, nmregrast) values (1, 91, 'COMPRA')");
  // This line carries a 3, the same number as the supplier's registration code. A search that used
  // that code unchanged would pick this line and give situation 90. The line for regime 1,
  // inserted next, gives the expected 00.
  exec("insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, cdtpregimeitregrast) values "
       "(1, 91, 91, 1102, '90', 3)");
  exec("insert into itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, cdtpregimeitregrast) values "
       "(1, 92, 91, 1102, '00', 1)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdregrast) values (1, 90, 'PARAFUSO', 91)");
  orvane::receipts::TControllerImportarXML x;
  x.fentrada.cdfornecedor = 907;
  x.fentrada.tpforncliente = "F";
  orvane::receipts::TITentrada it;
  it.cdproduto = 90;
  it.cdcfop = 1102;
  // Nothing is loaded from a document here. The supplier, the kind of partner, the product and the
  // CFOP are all the method gets to choose the rule.
  x.set_dados_fiscais(it);
  EXPECT_EQ(it.nusticms, "00") << "the line of the normal regime";
  EXPECT_EQ(x.fRegraSTRecord.cduf, 35) << "the supplier's state, the company's own";
  EXPECT_EQ(x.fRegraSTRecord.tpregime, 1);
}

// An issuer not registered: "Sim" opens the quick new-supplier form prepared
// from the document, and the receipt is made for the supplier it saved.
TEST_F(DownloadEntrada, AnIssuerNotRegisteredIsRegisteredThroughTheQuickSupplierFormAndTheReceiptIsHis) {
  orvane::einvoicetest::notaEmitente(841, sessao->serverTimestamp(), 2);
  ASSERT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(841, true)) << ultima();
  person.clear();
  const std::string chave = getStr("select nuchavenfe from saida where cdempresa = 1 and cdsaida = 841");
  prepararRecebimento();
  exec("delete from fornecedor where cdfornecedor = 500");
  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  std::string rzsocial;
  // Called for the quick registration, the other dialog on the way. The cast to a reference throws
  // if a different dialog turns up, so the test cannot save the wrong form unnoticed. The name is
  // read before the save, as the proof that the form was filled from the document.
  revisao.outro = [&](QDialog& d) {
    auto& n = dynamic_cast<orvane::masterdata::view::TfrmNovoPessoa&>(d);
    rzsocial = n.qry().field("rzsocial").asString();
    orvane::ui::view::acao(&d, [&] { n.salvar(); });
  };
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    escolherTipo(d, 1);
    orvane::platform::db::Dataset& m = d.mtbdetail();
    for (m.first(); !m.eof(); m.next()) {
      m.edit();
      m.field("CDDIGITADO").setString("1");
      m.field("CDCFOP").setInt64(1102);
      m.post();
    }
  };
  // A single yes is queued: the first question, about the supplier, is answered with it, and the
  // one about a customer is not reached.
  person.answer(orvane::core::ButtonYes);
  orvane::receipts::TControllerEntradaImportarXML c;
  const std::int32_t cd = c.Importar(orvane::einvoice::TModelSaidaXML::dsxml(841, 1),
                                     &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
  EXPECT_EQ(rzsocial, "EMPRESA TESTE LTDA") << "prepared from the issuer";
  ASSERT_NE(cd, 0) << ultima();
  // The code is read from the table, since the new supplier gets whichever code the registration
  // gave him. The receipt has to carry that same code.
  const std::int64_t fornecedor = getInt("select cdfornecedor from fornecedor where cdempresa = 1 and nucnpj = "
                                         "'12.345.678/0001-95'");
  ASSERT_NE(fornecedor, 0);
  EXPECT_EQ(getInt("select cdfornecedor from entrada where cdempresa = 1 and cdentrada = :c", {{"c", cd}}), fornecedor);
  EXPECT_EQ(getStr("select nuchavenfe from entrada where cdempresa = 1 and cdentrada = :c", {{"c", cd}}), chave);
}

// "Importar" of the XML tab: the supplier's NF-e for an entry typed by hand.
// A document that differs from the header is refused with its reason and
// leaves nothing stored; the one that agrees gives the entry its key and is
// stored as read with the save. One changed after signing is refused.
TEST_F(DownloadEntrada, ImportarOfTheXmlTabAttachesTheDocumentThatAgreesWithTheTypedEntry) {
  const std::string chave = autorizada(831);
  ASSERT_EQ(chave.size(), 44u);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(831, 1);
  exec("update empresa set nucnpj='11.222.333/0001-81' where cdempresa=1");
  // The document is read through the program's own component, and its values fill the entry. The
  // entry then agrees with the XML in all the fields compared, and each refusal below comes from
  // the one thing changed for it.
  orvane::einvoice::TNFEZazi zazi;
  ASSERT_TRUE(zazi.Loadnfe(documento));
  // References into the component of zazi, valid as long as zazi lives.
  const auto& n = zazi.componente().NotasFiscais.Items(0).NFe();
  const auto& t = n.Total.ICMSTot;
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, tpforncliente, cdfornecedor, "
       "nudocfiscalicms, nuserie, dtemissao, dtsaida, vlproduto, vltotal, vlicms, vlbaseicms, vlipi, vlfrete, "
       "vlseguro, vldesconto, vloutdespesa, vlicmssubtrib, vlbaseicmssubtrib, cdcfop, nustdocumento) values (1, 131, "
       ":n, 2, 'F', 500, '55', :s, :d, :d, :p, :t, :icms, :bc, :ipi, :fr, :seg, :desc, :out, :st, :bcst, 1102, '00')",
       {{"n", std::to_string(n.Ide.nNF)}, {"s", std::to_string(n.Ide.serie)},
        {"d", orvane::core::Date(n.Ide.dEmi)}, {"p", t.vProd}, {"t", t.vNF}, {"icms", t.vICMS}, {"bc", t.vBC},
        {"ipi", t.vIPI}, {"fr", t.vFrete}, {"seg", t.vSeg}, {"desc", t.vDesc}, {"out", t.vOutro}, {"st", t.vST},
        {"bcst", t.vBCST}});
  // The items are copied from the issued note under codes shifted by 1300 and with an incoming
  // CFOP, so the lines agree with the document as the header does.
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
       "vltotal) select 1, 1300 + cditsaida, 131, cdproduto, cddigitado, 1102, qtitem, vlunitario, vltotal from itsaida "
       "where cdempresa = 1 and cdsaida = 831");
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, "
       "boicms, boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf) values (1, 2, 'COMPRA MANUAL', 'MANUAL', "
       "'F', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 1102, 2102)");
  const fs::path arquivo = pasta() / "anexo-831.xml";
  std::ofstream(arquivo, std::ios::binary) << documento;
  Tfrmentrada f;
  f.show();
  ASSERT_TRUE(f.Abrir(131)) << ultima();
  QAction* importar = f.findChild<QAction*>("actimportarxml");
  ASSERT_NE(importar, nullptr);
  EXPECT_TRUE(importar->isEnabled()) << "offered on an entry shown";

  // Another total typed: refused, nothing stored.
  exec("update entrada set vltotal = vltotal + 1 where cdentrada = 131");
  // Opened again so that the form works on the changed total. Below, it is restored and opened
  // once more for the same reason.
  ASSERT_TRUE(f.Abrir(131));
  person.answerPath(arquivo);
  importar->trigger();
  EXPECT_EQ(ultima(), "O valor da nota do xml não é o mesmo do documento.\rImportação não concluída.");
  EXPECT_EQ(guardados(131), 0);
  exec("update entrada set vltotal = vltotal - 1 where cdentrada = 131");
  ASSERT_TRUE(f.Abrir(131));

  // Changed after signing: refused.
  std::string alterado = documento;
  // An X is put in front of the first name in the document. It is part of the signed content but
  // of none of the header values, so the signature is what refuses it.
  alterado.replace(alterado.find("<xNome>"), 7, "<xNome>X");
  const fs::path outro = pasta() / "anexo-831-alterado.xml";
  std::ofstream(outro, std::ios::binary) << alterado;
  person.answerPath(outro);
  importar->trigger();
  EXPECT_EQ(ultima().rfind("A assinatura da nota fiscal do xml não confere", 0), 0u) << ultima();
  EXPECT_EQ(guardados(131), 0);

  // A damaged file is refused naming the place, and the entry is left as it was.
  std::string semNumero = documento;
  semNumero.replace(semNumero.find("<vProd>"), 7, "<vProd>x");
  std::string semPagamento = documento;
  // The 6 skips the tag itself, and the two digits of the payment kind are exchanged for 77.
  semPagamento.replace(semPagamento.find("<tPag>") + 6, 2, "77");
  // Cases of damage in the file itself. The messages are compared by their beginning; for two
  // documents in a wrapper, just the common opening is required.
  const struct {
    const char* caso;
    std::string texto;
    std::string mensagem;
  } danificados[] = {
      {"cut short", documento.substr(0, documento.size() / 2), "Arquivo xml inválido: XML mal formado: linha "},
      {"a value that is not a number", semNumero, "Arquivo xml inválido: Conteúdo inválido para um valor em vProd: \"x"},
      {"a payment kind the layout does not know", semPagamento,
       "Arquivo xml inválido: código desconhecido em pag/detPag/tPag: \"77\"."},
      {"two documents", "<lote>" + documento.substr(documento.find("<NFe")) + documento.substr(documento.find("<NFe")) +
                            "</lote>",
       "Arquivo xml inválido: "},
      {"no fiscal document", "<CompNfse><Nfse><InfNfse/></Nfse></CompNfse>", "XML não é um documento válido."},
  };
  const std::string totalAntes = getStr("select vltotal from entrada where cdentrada = 131");
  for (const auto& d : danificados) {
    const fs::path danificado = pasta() / "anexo-831-danificado.xml";
    // The same file is written anew for each case. Truncating it keeps the rest of a longer text
    // before it from staying behind.
    std::ofstream(danificado, std::ios::binary | std::ios::trunc) << d.texto;
    person.answerPath(danificado);
    importar->trigger();
    EXPECT_EQ(ultima().rfind(d.mensagem, 0), 0u) << d.caso << ": " << ultima();
    EXPECT_EQ(guardados(131), 0) << d.caso;
    // The refusal has to come before the form goes into edit. Otherwise the person would be left
    // in an open edit that he did not ask for.
    EXPECT_NE(f.qry().state(), State::Edit) << d.caso << ": the entry is not taken into edit";
  }
  EXPECT_EQ(getStr("select vltotal from entrada where cdentrada = 131"), totalAntes);

  person.clear();
  // The same form and the same entry after seven refusals: the good file is still accepted. No
  // save is triggered here; the import stores the XML and the key itself and ends in browse.
  person.answerPath(arquivo);
  importar->trigger();
  EXPECT_EQ(guardados(131), 1) << ultima();
  EXPECT_EQ(getStr("select dsxml from entradaxml where cdempresa = 1 and cdentrada = 131"), documento);
  EXPECT_EQ(getStr("select nuchavenfe from entrada where cdentrada = 131"), chave);
  EXPECT_EQ(f.qry().state(), State::Browse) << "saved";
}

// "Gerar Compra" with the supplier's XML file: the document fills the
// number, series, issue date and key; a document of another supplier than
// the order's is refused naming both.
TEST_F(DownloadEntrada, GerarCompraTakesTheDocumentDataFromTheSuppliersXmlOfTheOrdersSupplier) {
  autorizada(841);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(841, 1);
  exec("update empresa set nucnpj='11.222.333/0001-81' where cdempresa=1");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cduf, nucnpj) values "
       "(1, 501, 'OUTRO', 'OUTRO LTDA', 'J', 35, '11.444.777/0001-61')");
  // Two orders that differ in their supplier: 71 belongs to the issuer of the note, 72 to supplier
  // 501.
  for (auto [cd, fornecedor] : {std::pair{71, 500}, {72, 501}})
    exec("insert into ordcompra (cdempresa, cdordcompra, cdfornecedor, dtemissao, cdstordcompra) values (1, :c, :f, "
         "current_date, 1)",
         {{"c", cd}, {"f", fornecedor}});
  const fs::path arquivo = pasta() / "gerar-841.xml";
  std::ofstream(arquivo, std::ios::binary) << documento;
  orvane::receipts::TControllerGerarEntrada g;
  ASSERT_TRUE(g.CarregarOrdCompra(71));
  // A type of 0 means that none has been chosen. It is refused before the file matters, as this
  // file is a good one.
  EXPECT_EQ(recusaDe([&] { g.CarregarArquivo(0, arquivo); }), "Selecione o tipo de compra antes de continuar.");
  {
    // A file cut short is refused whole, naming where it breaks, and the
    // dialog keeps no document of it.
    const fs::path cortado = pasta() / "gerar-841-cortado.xml";
    std::ofstream(cortado, std::ios::binary) << documento.substr(0, documento.size() / 2);
    const std::int64_t fornecedores = getInt("select count(*) from fornecedor");
    EXPECT_EQ(recusaDe([&] { g.CarregarArquivo(1, cortado); }).rfind("Arquivo xml inválido: ", 0), 0u);
    // No half-read document remains in the controller. The number of suppliers is compared too, so
    // the broken file has not registered its issuer either.
    EXPECT_EQ(g.importacao(), nullptr);
    EXPECT_EQ(getInt("select count(*) from fornecedor"), fornecedores);
  }
  ASSERT_EQ(g.CarregarArquivo(1, arquivo), 1) << ultima();
  ASSERT_NE(g.importacao(), nullptr);
  EXPECT_EQ(g.importacao()->fentrada.nuentrada, "841");
  EXPECT_EQ(g.importacao()->fentrada.nuchavenfe.size(), 44u);
  EXPECT_EQ(g.dsxml(), documento);
  // A second controller, so nothing loaded for order 71 can play a part. The file that order 71
  // accepted is refused here because of the supplier.
  orvane::receipts::TControllerGerarEntrada h;
  ASSERT_TRUE(h.CarregarOrdCompra(72));
  EXPECT_EQ(recusaDe([&] { h.CarregarArquivo(1, arquivo); }),
            "Fornecedor do XML (500 - EMPRESA TESTE)\rdiferente da ordem de compra (501 - OUTRO).");
  EXPECT_EQ(h.importacao(), nullptr);
}

// A CT-e of the test issuer (the supplier 500) taken by the company (its
// sender), written by the CT-e writer, signed with the issuer's certificate
// and wrapped with the authority's protocol.
std::string cteAutorizado(std::string* chave = nullptr) {
  namespace c = orvane::dfe::cte;
  c::TCTe cte;
  orvane::testcte::fillRoad(cte);
  // The issue date is set to the database's date, so that an entry date of the same day is not
  // before it.
  cte.ide.dhEmi = orvane::app::TXDataHora::DtBanco().dateTime();
  const std::string escrito = orvane::testcte::escrever(cte);
  orvane::platform::dfe::SignatureValues v;
  const std::string assinado = orvane::testcte::assinador().signText(escrito, "CTe", "infCte", &v);
  // The key follows the seven characters of Id="CTe and is 44 digits long. It is taken from the
  // signed text because the protocol below must name exactly this document.
  const auto id = assinado.find("Id=\"CTe") + 7;
  const std::string k = assinado.substr(id, 44);
  if (chave) *chave = k;
  c::TProcCTe p;
  p.Versao = "4.00";
  p.XML_CTe = assinado;
  // The protocol carries the key and the digest of the signature just made. The import compares
  // both, so a fixed digest here would have the document refused.
  p.XML_prot = "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chCTe>" + k +
               "</chCTe><dhRecbto>2026-01-01T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>" +
               v.digestValue + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>"
               "</protCTe>";
  EXPECT_TRUE(p.GerarXML());
  return p.Gerador.ArquivoFormatoXML;
}

// "Importar NFE" with a CT-e: the company's transport type and its freight
// product, the number, dates, service value, municipalities and one payable
// of the service value due on the entry date; a type without freight
// product is refused in the review; a document of another taker, or changed
// after signing, is refused before it.
TEST_F(DownloadEntrada, ImportarNfeTakesACteAsTheFreightReceiptWithItsPayable) {
  std::string chave;
  const std::string documento = cteAutorizado(&chave);
  ASSERT_EQ(chave.size(), 44u) << documento.substr(0, 300);
  exec("update empresa set nucnpj='11.222.333/0001-81' where cdempresa=1");
  script(R"(
    UPDATE OR INSERT INTO tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, bolote, bomedicamento)
      VALUES (1, 72, 'FRETE', 'N', 'N', 'N', 'N') MATCHING (cdempresa, cdtpproduto);
    INSERT INTO produto (cdempresa, cdproduto, cdalternativo, nmproduto, boativar, cdtpproduto, cdtpitem, cdorigem,
      nuclfiscal, boentrada, cdgrupo, cdunidade, nusticms)
      VALUES (1, 90, '90', 'FRETE SOBRE COMPRAS', 'S', 72, '07', '0', '00000000', 'S', 1, 1, '00');
    INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, boicms,
      boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf, nudocfiscalicms, cdproduto)
      VALUES (1, 3, 'FRETE', 'FRETE', 'F', 'S', 'N', 'S', 'N', 'N', 'N', 'N', 1353, 2353, '57', 90);
    INSERT INTO tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, tpforncliente, boautpagto, bofrete, boicms,
      boipi, bopis, bocofins, boretencaoiss, cdcfopduf, cdcfopfuf, nudocfiscalicms)
      VALUES (1, 4, 'FRETE SEM PRODUTO', 'FRETE2', 'F', 'S', 'N', 'S', 'N', 'N', 'N', 'N', 1353, 2353, '57');
  )");
  // Another taker: refused before the review.
  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  // With another CNPJ the company is no longer the sender that takes the service, though the
  // document itself is good. The right one is put back right after the refusal.
  exec("update empresa set nucnpj='99.888.777/0001-66' where cdempresa=1");
  EXPECT_EQ(recusaDe([&] {
              orvane::receipts::TControllerEntradaImportarXML::Executar(
                  documento, &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
            }),
            "O tomador de serviço (CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL)\rnão é o mesmo da "
            "empresa.")
      << "the sender, as a test-environment document names it";
  exec("update empresa set nucnpj='11.222.333/0001-81' where cdempresa=1");
  std::string alterado = documento;
  // A 9 goes in front of the value to receive, which lies in the signed part of the CT-e.
  alterado.replace(alterado.find("<vRec>"), 6, "<vRec>9");
  EXPECT_EQ(recusaDe([&] {
              orvane::receipts::TControllerEntradaImportarXML::Executar(
                  alterado, &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
            }).rfind("A assinatura do conhecimento de transporte do xml não confere", 0),
            0u);
  // Signed but never authorised: no key the fiscal books could carry.
  const std::string semProtocolo =
      documento.substr(documento.find("<CTe"), documento.find("</CTe>") + 6 - documento.find("<CTe"));
  EXPECT_EQ(recusaDe([&] {
              orvane::receipts::TControllerEntradaImportarXML::Executar(
                  semProtocolo, &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
            }),
            "XML não autorizado.");
  // One count for the three refusals above: another taker, a changed text and a missing protocol.
  // None of them opened the review.
  EXPECT_EQ(revisao.vezes, 0);

  std::string semProduto, produto, cfop;
  int linhas = 0;
  // Reads what the review offers before anything is touched: one line with the product and the
  // CFOP of the transport type. Then type 4, which has no freight product, is tried and refused,
  // and the list has to go back to type 3. The script chooses nothing else, so the saved receipt
  // rests on those proposals.
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    orvane::platform::db::Dataset& m = d.mtbdetail();
    linhas = m.recordCount();
    m.first();
    produto = m.field("CDDIGITADO").asString();
    cfop = m.field("CDCFOP").isNull() ? "" : m.field("CDCFOP").asString();
    EXPECT_EQ(d.findChild<QComboBox*>("cbxcdtpentrada")->currentData().toLongLong(), 3) << "the transport type";
    // The CT-e's shorter grid is not kept as the user's layout.
    alargarItens(d, "VLTOTAL", 333);
    escolherTipo(d, 4);
    semProduto = ultima();
    EXPECT_EQ(d.findChild<QComboBox*>("cbxcdtpentrada")->currentData().toLongLong(), 3) << "the type refused goes";
  };
  Tfrmentrada f;
  f.show();
  const fs::path arquivo = pasta() / "cte.xml";
  std::ofstream(arquivo, std::ios::binary) << documento;
  person.answerPath(arquivo);
  f.findChild<QAction*>("actimportarnfe")->trigger();
  ASSERT_EQ(revisao.vezes, 1) << ultima();
  EXPECT_EQ(layoutsDaRevisao(), 0);
  EXPECT_EQ(linhas, 1);
  EXPECT_EQ(produto, "90") << "the type's freight product";
  EXPECT_EQ(cfop, "1353");
  EXPECT_EQ(semProduto, "Não está definido o produto para frete no tipo de compra.");
  const std::int64_t cd = getInt("select cdentrada from entrada where cdempresa = 1 and nuchavenfe = :k", {{"k", chave}});
  ASSERT_NE(cd, 0) << ultima();
  const orvane::platform::db::Params e{{"c", cd}};
  // The whole header in one text: number, series, model 57, situation, supplier, type, value, the
  // two municipalities and the purpose of the issue. A difference in any of them shows the
  // complete line.
  EXPECT_EQ(getStr("select nuentrada || ' ' || nuserie || ' ' || nudocfiscalicms || ' ' || nustdocumento || ' ' || "
                   "cdfornecedor || ' ' || cdtpentrada || ' ' || vltotal || ' ' || cdmunicipioinicio || ' ' || "
                   "cdmunicipiotermino || ' ' || cdctefinalidadeemissao from entrada where cdentrada = :c", e),
            "1234 1 57 00 500 3 1500.0000 3550308 3304557 0");
  EXPECT_EQ(getStr("select cdproduto || ' ' || cast(qtitem as integer) || ' ' || vltotal || ' ' || cdcfop from "
                   "itentrada where cdentrada = :c", e),
            "90 1 1500.0000 1353");
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada = :c", e), 1);
  EXPECT_EQ(getStr("select vlautpagto from autpagto where cdentrada = :c", e), "1500");
  // Due date and entry date are both read from the database, so the check does not depend on the
  // day it runs.
  EXPECT_EQ(getStr("select dtvencimento from autpagto where cdentrada = :c", e), getStr("select dtsaida from entrada "
                                                                                         "where cdentrada = :c", e))
      << "due on the entry date";
  EXPECT_EQ(getStr("select dsxml from entradaxml where cdentrada = :c", e), documento);

  // The stored CT-e prints its DACTE from the XML tab, from the review, and goes
  // into the PDFs of the period's purchases.
  struct Previas : orvane::platform::report::Previewer {
    std::vector<std::string> textos;
    fs::path arquivo;
    void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
      d.writePdf(arquivo, {});
      textos.push_back(orvane::testreport::pdfText(arquivo));
    }
  } previas;
  previas.arquivo = pasta() / "dacte-previa.pdf";
  orvane::platform::report::setPreviewer(&previas);
  struct VoltaPrevia {
    ~VoltaPrevia() { orvane::platform::report::setPreviewer(nullptr); }
  } voltaPrevia;
  ASSERT_TRUE(f.Abrir(cd));
  f.findChild<QAction*>("actimprimirnfe")->trigger();
  ASSERT_EQ(previas.textos.size(), 1u) << ultima();
  EXPECT_NE(previas.textos[0].find("DACTE"), std::string::npos) << previas.textos[0];
  EXPECT_NE(previas.textos[0].find("135260000000001"), std::string::npos) << previas.textos[0];
  // The installation's own DACTE (report 510) prints a carrier's CT-e as it prints the company's.
  {
    // The form file that comes with the program is read and its title changed. It is then stored
    // as report 510, and the changed title in the preview proves that the stored form was used and
    // not the file.
    std::ifstream in(orvane::printforms::ModeloDACTE(), std::ios::binary);
    std::string forma((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string titulo = "value=\"DACTE\"";
    ASSERT_NE(forma.find(titulo), std::string::npos);
    forma.replace(forma.find(titulo), titulo.size(), "value=\"DACTE PRÓPRIO\"");
    exec("update or insert into report (cdreport, nmreport, dsscript) values (510, 'DACTE', :s) matching (cdreport)",
         {{"s", forma}});
    f.findChild<QAction*>("actimprimirnfe")->trigger();
    exec("delete from report where cdreport = 510");
    ASSERT_EQ(previas.textos.size(), 2u) << ultima();
    EXPECT_NE(previas.textos[1].find("DACTE PRÓPRIO"), std::string::npos) << previas.textos[1];
    // The extra preview is taken out of the list again, so the next print, from the review, is
    // once more the second one.
    previas.textos.pop_back();
  }
  orvane::receipts::TControllerEntradaImportarXML c;
  c.fcontroller.CarregarTexto(documento);
  // The dialog is built directly on a controller that has read the text, without being shown.
  // Printing needs the document and no choice in the review.
  orvane::receipts::view::Tfrmentradaimportarxml d(c);
  d.btnimprimirClick();
  EXPECT_EQ(previas.textos.size(), 2u) << ultima();
  const fs::path pdfs = pasta() / "pdfs-compras";
  fs::create_directories(pdfs);
  // A period of 400 days to each side of the server's time surely holds the entry just made.
  const orvane::core::DateTime agora = orvane::persistence::session().serverTimestamp();
  EXPECT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::exportarentradapdf(
      pdfs, orvane::core::Date(agora.addDays(-400)), orvane::core::Date(agora.addDays(400))));
  EXPECT_TRUE(fs::exists(pdfs / (chave + "-cte.pdf")));
}

// The review's CFOP of a line against the supplier's state: a supplier of the
// company's state takes a CFOP beginning with 1 or 3 (an import), not 2; a
// CFOP that ignores the state (boufdiferente) passes either way.
TEST_F(DownloadEntrada, TheReviewsCfopFollowsTheSuppliersStateUnlessTheCfopIgnoresIt) {
  autorizada(851);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(851, 1);
  prepararRecebimento();
  // 2949 begins with 2 like 2102 but is marked as ignoring the state, while the other two are
  // marked as not ignoring it. The same first digit with a different flag shows which of the two
  // decides.
  exec("update cfop set boufdiferente='S' where cdcfop=2949");
  exec("update cfop set boufdiferente='N' where cdcfop in (2102, 3102)");
  // Without this the review would check against the flags read in SetUp.
  sessao->LerDados();  // the session's CFOP list, read again
  orvane::receipts::TControllerEntradaImportarXML c;
  c.fcontroller.CarregarTexto(documento);
  orvane::receipts::view::Tfrmentradaimportarxml d(c);
  // Fills the review from the document without showing it, as the rule belongs to the field and
  // not to a window on the screen.
  d.preencher();
  orvane::platform::db::Dataset& m = d.mtbdetail();
  m.first();
  m.edit();
  struct Caso {
    std::int64_t cfop;
    bool aceito;
  };
  // 2102 is refused for its first digit. 3102 passes as an import, 2949 because of its flag and
  // 1102 as a purchase within the state. An empty reason means that the field took the value.
  for (const Caso& k : {Caso{2102, false}, Caso{3102, true}, Caso{2949, true}, Caso{1102, true}}) {
    const std::string motivo = recusaDe([&] { m.field("CDCFOP").setInt64(k.cfop); });
    if (k.aceito) EXPECT_EQ(motivo, "") << k.cfop;
    else
      EXPECT_EQ(motivo.rfind("Número de CFOP inválido!\rFornecedor é da mesma unidade federativa da Empresa.", 0), 0u)
          << k.cfop << ": " << motivo;
  }
  m.cancel();
}

// Payment terms named "SEM PAGTO" give no instalments: the receipt of a type
// with payables is saved without any.
TEST_F(DownloadEntrada, SemPagtoTermsSaveTheReceiptWithoutPayables) {
  const std::string chave = autorizada(852);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(852, 1);
  prepararRecebimento();
  // The terms have no instalment lines, and their name is what the import goes by.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 9, 'SEM PAGTO', 1)");
  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    escolherTipo(d, 1);
    auto* cond = d.findChild<QComboBox*>("cbxcdcondpagto");
    EXPECT_TRUE(cond->isVisibleTo(&d)) << "a type with payables asks the terms";
    // As with the type, the index is set first and activated is sent by hand, since Qt does not
    // emit it for a change made by code.
    const int i = cond->findData(QVariant::fromValue<qlonglong>(9));
    cond->setCurrentIndex(i);
    emit cond->activated(i);
    orvane::platform::db::Dataset& m = d.mtbdetail();
    for (m.first(); !m.eof(); m.next()) {
      m.edit();
      m.field("CDDIGITADO").setString("1");
      if (m.field("CDCFOP").isNull()) m.field("CDCFOP").setInt64(1102);
      m.post();
    }
  };
  const std::int32_t cd =
      orvane::receipts::TControllerEntradaImportarXML::Executar(documento, &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
  ASSERT_NE(cd, 0) << ultima();
  EXPECT_EQ(getStr("select nuchavenfe from entrada where cdentrada = :c", {{"c", cd}}), chave);
  // The receipt keeps the terms chosen, so the missing payables are a decision that can be read
  // from it and not a gap.
  EXPECT_EQ(getInt("select cdcondpagto from entrada where cdentrada = :c", {{"c", cd}}), 9);
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada = :c", {{"c", cd}}), 0);
}

// A medicine whose document brings no lots (no "rastro" adding up to its
// quantity) is refused as the form refuses it, before anything is written.
TEST_F(DownloadEntrada, AMedicineWhoseLotsDoNotAddUpToItsQuantityIsRefusedBeforeAnythingIsWritten) {
  const std::string chave = autorizada(854);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(854, 1);
  prepararRecebimento();
  // Has to follow prepararRecebimento, which sets this flag to 'N'.
  exec("update tpproduto set bomedicamento='S' where cdempresa=1 and cdtpproduto=71");
  // Terms without payables leave the instalments out of the matter, so the refusal can come from
  // the lots.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 9, 'SEM PAGTO', 1)");
  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    escolherTipo(d, 1);
    auto* cond = d.findChild<QComboBox*>("cbxcdcondpagto");
    const int i = cond->findData(QVariant::fromValue<qlonglong>(9));
    cond->setCurrentIndex(i);
    emit cond->activated(i);
    orvane::platform::db::Dataset& m = d.mtbdetail();
    for (m.first(); !m.eof(); m.next()) {
      m.edit();
      m.field("CDDIGITADO").setString("1");
      if (m.field("CDCFOP").isNull()) m.field("CDCFOP").setInt64(1102);
      m.post();
    }
  };
  const std::int64_t entradas = getInt("select count(*) from entrada");
  const std::string motivo = recusaDe([&] {
    orvane::receipts::TControllerEntradaImportarXML::Executar(documento,
                                                             &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
  });
  // The message names the product and sets its quantity against a lot total of 0, because the
  // document brings no lot at all.
  EXPECT_EQ(motivo.rfind("O produto 1 - ", 0), 0u) << motivo;
  EXPECT_NE(motivo.find("divergente do lote (0)."), std::string::npos) << motivo;
  EXPECT_EQ(getInt("select count(*) from entrada"), entradas);
  EXPECT_EQ(getInt("select count(*) from entrada where nuchavenfe = :k", {{"k", chave}}), 0);
}

// The review's carrier is a registered one, named beside its code; a code
// of none (or no number) is refused when left and again at OK, before the
// receipt takes anything. A type that fills the history gives it to the
// receipt and to each of its payables. The item grid shows the document's
// CEST and origin and the product's sale price.
TEST_F(DownloadEntrada, TheReviewsCarrierIsARegisteredOneAndTheTypesHistoryGoesToThePayables) {
  orvane::einvoicetest::notaEmitente(853, sessao->serverTimestamp(), 2);
  ASSERT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(853, true));
  person.clear();
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(853, 1);
  prepararRecebimento();
  // The type has to fill the history, and its short name is set to a text of its own, so that the
  // list of types can be recognised by "CPR - " at the start.
  exec("update tpentrada set bodshistoriconf='S', nmreduzido='CPR' where cdempresa=1 and cdtpentrada=1");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucnpj, cdmunicipio, "
       "dsnumero) values (1, 700, 'TRANSPORTES', 'J', '11.555.999/0001-01', 3550308, '1')");
  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  std::vector<std::string> recusas, colunas;
  std::string nome, recusaOk;
  bool aceitoComErro = true;
  // A layout the user left: its width comes back; a column dragged wider is
  // kept for the next review.
  {
    // The layout is saved before the import, under the user, the form and the grid; the dialog
    // must find it by the same three names. 123 is a width unlikely to come from anywhere else.
    orvane::platform::widgets::GridLayout l;
    l.columns.push_back({"NUCEST", 123, 11, true});
    orvane::ui::TControllerCxGrid().save({orvane::persistence::session().cdusuario(), "frmentradaimportarxml", "tbv"}, l);
  }
  int larguraGuardada = 0;
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    larguraGuardada = larguraItens(d, "NUCEST");
    alargarItens(d, "DSPRODUTO", 321);
    for (const auto& c : d.findChild<orvane::platform::widgets::DataGrid*>("tbv")->columns())
      colunas.push_back(c.caption);
    // The types show their short name first; entering a list box reads it again.
    auto* tipos = d.findChild<QComboBox*>("cbxcdtpentrada");
    EXPECT_TRUE(tipos->itemText(tipos->findData(QVariant::fromValue<qlonglong>(1))).startsWith("CPR - "))
        << tipos->itemText(tipos->findData(QVariant::fromValue<qlonglong>(1))).toStdString();
    // Inserted while the review is already open, so the list cannot hold it yet. The check before
    // the focus event proves that it is the event that brings it.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 93, 'NOVENTA E TRES')");
    auto* condicoes = d.findChild<QComboBox*>("cbxcdcondpagto");
    EXPECT_EQ(condicoes->findText("NOVENTA E TRES"), -1) << "not entered yet";
    // The event is sent straight to the box, which does not depend on whether the offscreen window
    // really has the focus.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(condicoes, &entrada);
    EXPECT_NE(condicoes->findText("NOVENTA E TRES"), -1);
    escolherTipo(d, 1);
    auto* edt = d.findChild<QLineEdit*>("edtcdtransportadora");
    EXPECT_TRUE(edt->isVisibleTo(&d)) << "a type with freight asks the carrier";
    // Three ways to name no carrier: letters, a code nobody has, and twenty digits, more than a
    // 64-bit number can hold. All of them end in the same message with the text as it was typed,
    // so the long one is neither cut nor turned into another code.
    for (const char* codigo : {"ABC", "77", "99999999999999999999"}) {
      edt->setText(codigo);
      // Setting the text does not count as leaving the field, so the exit handler is called
      // directly.
      recusas.push_back(recusaDe([&] { d.edtcdtransportadoraExit(); }));
    }
    edt->setText("700");
    d.edtcdtransportadoraExit();
    nome = d.findChild<QLabel*>("lblnmtransportadora")->text().toStdString();
    EXPECT_EQ(d.findChild<QLabel*>("lblnmfornecedor")->text().toStdString(), "EMPRESA TESTE");
    // With ORVANE_SCREENSHOT_DIR set, the review as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      d.resize(1366, 768);
      QApplication::processEvents();
      d.grab().save(QString::fromUtf8(dir) + "/importar-xml.png");
    }
    // The boxes of the right column are not squeezed behind their captions.
    d.resize(1366, 768);
    QApplication::processEvents();
    EXPECT_GT(condicoes->width(), d.findChild<QComboBox*>("cbxcdtpag")->width() / 2);
    // Both grids show their sums below them, money as money.
    for (auto [grade, coluna, soma] : {std::tuple{"tbv", "VLTOTAL", "R$ 100,00"}, std::tuple{"tbv", "QTITEM", "2,000"},
                                       std::tuple{"tbvautpagto", "VLAUTPAGTO", "R$ 100,00"}}) {
      auto* g = d.findChild<orvane::platform::widgets::DataGrid*>(grade);
      ASSERT_NE(g, nullptr) << grade;
      EXPECT_TRUE(g->footer() && g->footer()->isVisible()) << grade;
      EXPECT_EQ(g->footerText(coluna).toStdString(), soma) << grade << " " << coluna;
    }
    orvane::platform::db::Dataset& m = d.mtbdetail();
    for (m.first(); !m.eof(); m.next()) {
      m.edit();
      m.field("CDDIGITADO").setString("1");
      if (m.field("CDCFOP").isNull()) m.field("CDCFOP").setInt64(1102);
      m.post();
    }
    // The invalid code is put back after a valid one was accepted, to show that OK checks the
    // field again and does not rely on the check made on leaving it. The dialog must not be
    // accepted then. With 700 restored, the click of the executor can close it.
    edt->setText("77");
    recusaOk = recusaDe([&] { d.btnOKClick(); });
    aceitoComErro = d.result() == QDialog::Accepted;
    EXPECT_EQ(revisao.vezes, 1);
    edt->setText("700");
  };
  const std::int32_t cd = orvane::receipts::TControllerEntradaImportarXML::Executar(
      documento, &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
  ASSERT_NE(cd, 0) << ultima();
  EXPECT_EQ(larguraGuardada, 123);
  // Read with the key it was saved under. The column widened during the review must be there,
  // although the layout saved before did not mention it.
  const auto guardado = orvane::ui::TControllerCxGrid().load({orvane::persistence::session().cdusuario(), "frmentradaimportarxml", "tbv"});
  ASSERT_TRUE(guardado.has_value());
  int larguraDescricao = 0;
  for (const auto& c : guardado->columns)
    if (c.name == "DSPRODUTO") larguraDescricao = c.width;
  EXPECT_EQ(larguraDescricao, 321);
  // The captions are compared as one run from "NCM" on, so the columns before it are free to
  // change.
  const std::vector<std::string> esperadas{"NCM", "CEST", "Origem", "Un", "Qtd", "Valor", "Total", "Vl Venda"};
  const auto ncm = std::find(colunas.begin(), colunas.end(), "NCM");
  ASSERT_NE(ncm, colunas.end());
  // The length is limited to what is left after "NCM". With fewer columns the comparison fails and
  // shows them, instead of reading past the end of the list.
  EXPECT_EQ(std::vector<std::string>(ncm, ncm + static_cast<std::ptrdiff_t>(
                                               std::min<std::size_t>(esperadas.size(), colunas.end() - ncm))),
            esperadas);
  ASSERT_EQ(recusas.size(), 3u);
  EXPECT_EQ(recusas[0], "Código ABC inexistente na tabela Transportadora");
  EXPECT_EQ(recusas[1], "Código 77 inexistente na tabela Transportadora");
  EXPECT_EQ(recusas[2], "Código 99999999999999999999 inexistente na tabela Transportadora");
  EXPECT_EQ(nome, "TRANSPORTES");
  EXPECT_EQ(recusaOk, "Código 77 inexistente na tabela Transportadora");
  EXPECT_FALSE(aceitoComErro);
  EXPECT_EQ(getInt("select cdtransportadora from entrada where cdentrada = :c", {{"c", cd}}), 700);
  // The history is composed from the number the receipt really got and the supplier's short name.
  // The same text has to be on the entry and on both of its payables.
  const std::string historico =
      "NF " + getStr("select nuentrada from entrada where cdentrada = :c", {{"c", cd}}) + " - EMPRESA TESTE";
  EXPECT_EQ(getStr("select dshistorico from entrada where cdentrada = :c", {{"c", cd}}), historico);
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada = :c", {{"c", cd}}), 2);
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada = :c and dshistorico = :h",
                   {{"c", cd}, {"h", historico}}),
            2);
}

// The review's cost centre and chart account, in use for the type and the
// company: the header's edits refuse what does not exist, a synthetic one
// and an account that is no expense, and give the one taken to every item
// and payable row, which the receipt keeps; F11 in an item's column opens
// its search.
TEST_F(DownloadEntrada, TheReviewsHeaderCostCentreAndAccountGoToEveryRowAndStayWithTheReceipt) {
  autorizada(861);
  const std::string documento = orvane::einvoice::TModelSaidaXML::dsxml(861, 1);
  prepararRecebimento();
  orvane::accounting::instalarServicos();
  // The data is chosen for its refusals: account 1.01 is revenue (nature 1) and 2.01 expense
  // (nature 2), and cost centre 02 is blocked while 01 can be used. The terms have a single line
  // of 30 days, so one payable is expected. Both the company and the type have to use accounts and
  // cost centres for the fields to appear.
  script(R"(
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 21, '2.01', 'COMPRAS', 2, 'S');
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza, boativar) VALUES (1, 11, '1.01', 'VENDAS', 1, 'S');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar) VALUES (1, 3, '01', 'OBRAS', 'S');
    INSERT INTO cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, boativar, bobloqueio) VALUES (1, 4, '02', 'GERAL', 'S', 'S');
    INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) VALUES (1, 1, '30 DIAS', 1);
    INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 1, 1, 30);
    UPDATE empresa SET boplconta='S', bocntcusto='S' WHERE cdempresa=1;
    UPDATE tpentrada SET boplconta='S', bocntcusto='S' WHERE cdempresa=1 AND cdtpentrada=1;
    UPDATE produto SET cdplconta=21, cdcntcusto=3 WHERE cdempresa=1 AND cdproduto=1;
  )");
  // The supplier's codes already linked to product 1: its account and cost
  // centre come with the rows before any is typed.
  exec("insert into produtofornecedor (cdempresa, cdprodutofornecedor, cdproduto, cdfornecedor, "
       "cdprodutofornecedorinterno) select first 1 1, 1, 1, 500, cddigitado from itsaida where cdempresa=1 and "
       "cdsaida=861");
  Revisao revisao;
  orvane::ui::view::setExecucaoDialogo(&revisao);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  std::vector<std::string> recusas;
  std::string pesquisado;
  // Replaces the search windows. Pesquisar notes each request as table and nature and answers with
  // a valid level; the other searches answer as if nothing had been chosen.
  struct Niveis : orvane::ui::Pesquisas {
    std::int64_t Localizar(const std::string&, bool, const std::string&) override { return 0; }
    std::string LocalizarString(const std::string&, bool, const std::string&) override { return {}; }
    std::string LocalizarMultiSelect(const std::string&, bool, const std::string&) override { return {}; }
    std::string Pesquisar(const std::string& tabela, int natureza) override {
      pedidos.push_back(tabela + ":" + std::to_string(natureza));
      return tabela == "plconta" ? "2.01" : "01";
    }
    std::string PesquisarSql(const std::string&, const std::string&) override { return {}; }
    std::optional<std::int64_t> EscolherDocumento(const std::string&, const std::string&, const std::string&,
                                                  const std::string&) override {
      return std::nullopt;
    }
    std::vector<std::string> pedidos;
  } niveis;
  orvane::ui::setPesquisas(&niveis);
  // The previous search object is put back, not a null one, because the fixture's own searches
  // have to stand again after this test.
  struct VoltaPesquisas {
    orvane::ui::Pesquisas* antes;
    ~VoltaPesquisas() { orvane::ui::setPesquisas(antes); }
  } voltaPesquisas{&busca};
  revisao.roteiro = [&](orvane::receipts::view::Tfrmentradaimportarxml& d) {
    {
      // Checked before the type is chosen or anything is typed: the link of the supplier's code to
      // product 1 brings the product, and the product brings its account and cost centre.
      orvane::platform::db::Dataset& m = d.mtbdetail();
      m.first();
      EXPECT_EQ(m.field("CDPRODUTO").asInt64(), 1);
      EXPECT_EQ(m.field("CDPLCONTA").asInt64(), 21);
      EXPECT_EQ(m.field("NUPLCONTA").asString(), "2.01");
      EXPECT_EQ(m.field("NMPLCONTA").asString(), "COMPRAS");
      EXPECT_EQ(m.field("CDCNTCUSTO").asInt64(), 3);
      EXPECT_EQ(m.field("NUCNTCUSTO").asString(), "01");
    }
    escolherTipo(d, 1);
    auto* cond = d.findChild<QComboBox*>("cbxcdcondpagto");
    const int i = cond->findData(QVariant::fromValue<qlonglong>(1));
    cond->setCurrentIndex(i);
    emit cond->activated(i);
    auto* cnt = d.findChild<QLineEdit*>("edtnucntcusto");
    auto* pl = d.findChild<QLineEdit*>("edtnuplconta");
    EXPECT_TRUE(cnt->isVisibleTo(&d) && pl->isVisibleTo(&d)) << "in use for the type and the company";
    // Types into the field and sends editingFinished by hand, so the check runs without a change
    // of focus. The number of messages before it tells a new refusal from an old one, and an
    // accepted value is noted as an empty text. There is thus one result per call, in the order of
    // the calls.
    auto digitar = [&](QLineEdit* e, const char* texto) {
      e->setFocus();
      e->clear();
      QTest::keyClicks(e, QString::fromUtf8(texto));
      const std::size_t antes = person.messages().size();
      emit e->editingFinished();
      recusas.push_back(person.messages().size() > antes ? ultima() : "");
    };
    // For each field the refused values come first and the good one last, so the fields end with
    // 01 and 2.01, the values the rows are checked for.
    digitar(cnt, "99");
    digitar(cnt, "02");
    digitar(cnt, "01");
    digitar(pl, "1.01");
    digitar(pl, "2.01");
    // F11 in the header's account: its search, of expense accounts.
    pl->setFocus();
    QTest::keyClick(pl, Qt::Key_F11);
    // The 2 is the nature: the search offers expense accounts alone, the same rule that refused
    // 1.01 when it was typed.
    EXPECT_EQ(niveis.pedidos.empty() ? "" : niveis.pedidos.back(), "plconta:2");
    EXPECT_EQ(d.findChild<QLabel*>("lblnmplconta")->text().toStdString(), "COMPRAS");
    EXPECT_EQ(d.findChild<QLabel*>("lblnmcntcusto")->text().toStdString(), "OBRAS");
    orvane::platform::db::Dataset& m = d.mtbdetail();
    for (m.first(); !m.eof(); m.next()) {
      EXPECT_EQ(m.field("NUCNTCUSTO").asString(), "01");
      EXPECT_EQ(m.field("NMPLCONTA").asString(), "COMPRAS");
      m.edit();
      m.field("CDDIGITADO").setString("1");
      if (m.field("CDCFOP").isNull()) m.field("CDCFOP").setInt64(1102);
      m.post();
    }
    ASSERT_FALSE(d.mtbautpagto().isEmpty());
    // The header's account has to reach the payables as well as the items; the list has one row,
    // from the single line of the terms.
    EXPECT_EQ(d.mtbautpagto().field("NUPLCONTA").asString(), "2.01");
    // F11 on the item's cost-centre column: its search.
    auto* grade = d.findChild<orvane::platform::widgets::DataGrid*>("tbv");
    const auto& colunas = grade->columns();
    // The column is found by its field and not by a fixed place, and -1 is caught before it is
    // used as an index.
    int coluna = -1;
    for (std::size_t c = 0; c < colunas.size(); ++c)
      if (colunas[c].field == "NUCNTCUSTO") coluna = static_cast<int>(c);
    ASSERT_GE(coluna, 0);
    m.first();
    // The search acts on the current cell, so the cell of the first row is made current before the
    // request is sent.
    grade->view()->setCurrentIndex(grade->view()->model()->index(0, coluna));
    emit grade->searchRequested();
    pesquisado = niveis.pedidos.empty() ? "" : niveis.pedidos.back();
  };
  const std::int32_t cd = orvane::receipts::TControllerEntradaImportarXML::Executar(
      documento, &orvane::receipts::view::Tfrmentradaimportarxml::ImportarXML);
  ASSERT_EQ(recusas.size(), 5u);
  EXPECT_EQ(recusas[0], "Centro de custo inexistente.");
  EXPECT_EQ(recusas[1], "Não é possível usar o centro de custo 02 - GERAL.\rÉ uma centro de custo sintético porque "
                        "possui subitens.");
  EXPECT_EQ(recusas[2], "");
  EXPECT_EQ(recusas[3], "Plano de contas 1.01-VENDAS\r não é de despesa.");
  EXPECT_EQ(recusas[4], "");
  // A cost centre has no nature, so the request carries a 0 where the account had a 2.
  EXPECT_EQ(pesquisado, "cntcusto:0");
  ASSERT_NE(cd, 0) << ultima();
  const orvane::platform::db::Params e{{"c", cd}};
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada = :c and nucntcusto <> '01'", e), 0);
  EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada = :c and cdplconta = 21", e),
            getInt("select count(*) from itentrada where cdentrada = :c", e));
  // One payable for the one line of the terms, with both codes from the header. The receipt thus
  // kept what the review showed, down to its payables.
  EXPECT_EQ(getInt("select count(*) from autpagto where cdentrada = :c and cdplconta = 21 and cdcntcusto = 3", e), 1);
}

}  // namespace
