// The electronic-document, print, e-mail, export and import-declaration
// actions of the outgoing-invoice form offscreen: the menus and their
// entries, which actions the invoice shown allows (and that an invoice in a
// generated fiscal book is only viewed), the cancellation's refusals in their
// order and the cancellation of a paper invoice, the
// invoice e-mail's recipients, the exports of a stored XML and of a
// correction letter, the import-declaration dialog and the two-choice
// dialog; then, against the local tax authority, an NF-e cancelled from the
// form and a clean-up that fails after the authority accepted; and the
// imports of XML files.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>
#include <chrono>

#include <unistd.h>

#include "app/modulos.h"
#include "einvoice/issue/view/registro.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/settings/view/zazi.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/frm_saida_nfe.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/controller/itsaidaimportacao.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/invoices/view/dialogo_gerardevolucaosaida.h"
#include "invoicing/invoices/view/itsaidaimportacao.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/db/script.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "platform/report/engine.h"
#include "platform/report/pdfwriter.h"
#include "tests/ui/foto.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/finance/collection/fixture.h"
#include "tests/finance/collection/leitura.h"
#include "tests/platform/net/local_server.h"
#include "tests/platform/report/reading.h"
#include "tests/support/smtp_server.h"
#include "tests/support/tax_authority.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/localizar_saida.h"

namespace {

namespace db = orvane::platform::db;
namespace fs = std::filesystem;
using orvane::invoicing::view::Tfrmdglgerardevolucaosaida;
using orvane::invoicing::view::Tfrmdlgitsaidaimportacao;
using orvane::invoicing::view::Tfrmsaida;

// Runs the dialogs by a script of the test (closing them when there is none)
// and records the settings pages opened.
struct Dialogos : orvane::ui::view::ExecucaoDialogo {
  // One entry for each settings dialog run, holding the page it stood on. Other dialogs leave
  // nothing here.
  std::vector<std::string> paginas;
  // Receives the dialog already shown and returns its result. While it is empty, a dialog is
  // answered Rejected without being shown.
  std::function<int(QDialog&)> passos;
  // The page is noted before the script is looked at, so a settings dialog is recorded even when
  // no steps were given for it.
  int executar(QDialog& d) override {
    if (auto* z = dynamic_cast<orvane::einvoice::view::Tfrmsetzazi*>(&d)) paginas.push_back(z->paginaAtual());
    if (!passos) return QDialog::Rejected;
    d.show();
    return passos(d);
  }
};

// Reads the bytes as they stand, without translating line ends. A file that cannot be opened gives
// an empty string, so a comparison with the expected content fails without a separate check that
// the file exists.
std::string lerArquivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Invoice 701 is an NF-e in status 98 with one item, and it has no customer, no receivable, no
// access key and no stored document. Several tests depend on what it lacks: the send, for
// instance, is refused first for the customer and, once that is filled in, for the receivables.
class AcoesSaida : public orvane::uitest::SessionFixture {
 protected:
  // Rows are inserted before the lists are loaded, so the lists can find them. The data module and
  // the dialog executor are set last and are members of this object, so the program holds their
  // addresses until TearDown takes them back.
  void SetUp() override {
    SessionFixture::SetUp();
    // The issuing roads' operations of the invoice screens, as the program installs them.
    orvane::einvoice::view::registerInvoiceOperations();
    script(
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
        "(1, 1, '55', 'SERIE 1', 100, 'S');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, boduplicata) "
        "values (1, 1, 'VENDA', 1, 'S', 'C', 'S');");
    nota(701, "55", "98");
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&dialogos);
  }
  // The pointers to members go first, then the shared lists are emptied, and the base fixture
  // closes last. A list left filled would hand rows of this database copy to the next test in the
  // process.
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }
  // An invoice of type 1 in series 1 with one item (code cd) of 100.00, its
  // authorised document stored when `guardado`.
  void nota(int cd, const char* modelo, const char* st, bool guardado = false) {
    // The code also serves as the invoice's number, so the tests can name an invoice by either.
    // The customer is null, and a test that needs one updates the row. The access key is stored
    // only together with the authorised document; without guardado it stays null.
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
         "nustdocumento, dtemissao, dtsaida, cdcfop, tpentsai, vltotal, vlliquido, vlproduto, nuchavenfe) values (1, "
         ":c, :c, 1, 1, null, :m, :s, current_date, current_date, 5102, 'S', 100, 100, 100, :k)",
         {{"c", cd}, {"m", std::string(modelo)}, {"s", std::string(st)},
          {"k", guardado ? orvane::core::Value(std::string("352601123456780001955500100000") + std::to_string(cd) +
                                                   "1000000000")
                         : orvane::core::Value()}});
    // The item takes the invoice's code as its own, so item 701 belongs to invoice 701. The tests
    // use this to reach an item without looking it up.
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdcfop, qtitem, vlunitario, vltotal) values (1, :c, "
         ":c, 5102, 1, 100, 100)",
         {{"c", cd}});
    if (guardado)
      exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
           "dsxml) values (1, :c, 1, :c, 1, 1, current_timestamp, '<nfeProc/>')",
           {{"c", cd}});
  }
  // Null when the form has no action of that name; executar and ligada check for it.
  static QAction* acao(Tfrmsaida& f, const char* nome) { return f.findChild<QAction*>(nome); }
  // Offered means enabled and visible at once, because the form may either grey an action or hide
  // it. A name with no action counts as not offered.
  static bool ligada(Tfrmsaida& f, const char* nome) {
    QAction* a = acao(f, nome);
    return a && a->isEnabled() && a->isVisible();
  }
  // The assertion ends this helper and not the test, so the caller goes on to its own checks after
  // a missing action has been reported.
  void executar(Tfrmsaida& f, const char* nome) {
    QAction* a = acao(f, nome);
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  // Compares the whole text with each message recorded since the last person.clear(). Unlike
  // ultima(), it does not depend on the message being the last one.
  bool disse(const std::string& texto) const {
    for (const auto& m : person.messages())
      if (m.text == texto) return true;
    return false;
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Gives one string per entry, object name and then caption, in the menu's order and without
  // separators. A comparison therefore catches an entry that was renamed, moved, added or lost. A
  // null action, or one without a menu, gives an empty list.
  static std::vector<std::string> entradas(QAction* a) {
    std::vector<std::string> nomes;
    if (a && a->menu())
      for (QAction* e : a->menu()->actions())
        if (!e->isSeparator()) nomes.push_back(e->objectName().toStdString() + " " + e->text().toStdString());
    return nomes;
  }
  orvane::persistence::Tdtmmain dtm;
  Dialogos dialogos;
};

// The expected lists hold the entries in their order, so adding an entry to either menu also means
// adding it here at its place.
TEST_F(AcoesSaida, TheMenusHoldTheirEntriesAndConfigureOpensTheSettingsDialog) {
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));
  QAction* nfe = acao(form, "actnfemenu");
  ASSERT_NE(nfe, nullptr);
  EXPECT_TRUE(nfe->isEnabled());
  EXPECT_EQ(nfe->shortcut(), QKeySequence("Ctrl+M"));
  EXPECT_EQ(entradas(nfe),
            (std::vector<std::string>{
                "actnfeconfigurar Configurar", "actnfestatus Status Serviço", "actnfeenviar Enviar",
                "actnfeconsultar Consultar", "actnfeconsultacadastro Consulta Cadastro", "actnfeValidar Validar",
                "actnfegerarpdf Gerar PDF", "actnfeenviaremail Enviar E-mail",
                "actnfeemaildestinatario Enviar Email Destinatário", "actnfeinutilizar Inutilizar",
                "actImportarArquivoXML Importar XML do Arquivo", "actImportarDiretorioXML Importar XML do diretorio",
                "actImportarProdutoDiretorioXML Importar produto do XML do diretorio", "actnfe Gerar txt",
                "actExibirXML Exibir XML", "actexportarxml Exportar xml",
                "actexportarxmlcancelado Exportar XML Cancelado", "actcopiarchave Consultar na Receita"}));
  EXPECT_EQ(entradas(acao(form, "actnfsemenu")),
            (std::vector<std::string>{"actnfseconfigurar Configurar", "actnfseGerarEnviarSincrono Enviar",
                                      "actnfseConsultarNFSeRPS Consultar NFSe por RPS",
                                      "actnfseCancNFSe Cancelar NFSe", "actnfsegerarpdf Gerar PDF",
                                      "actexportarxmlnfse Exportar XML",
                                      "actImportarArquivoXMLNFSE Importar XML do arquivo",
                                      "actExibirXMLNFSE Exibir XML"}));
  EXPECT_EQ(acao(form, "actimprimir")->shortcut(), QKeySequence("Ctrl+I"));
  EXPECT_EQ(acao(form, "actopcoes")->shortcut(), QKeySequence("Ctrl+O"));

  // No steps are set, so both dialogs are given up unseen. Their pages were noted before that,
  // which makes two entries.
  executar(form, "actnfeconfigurar");
  executar(form, "actnfseconfigurar");
  EXPECT_EQ(dialogos.paginas.size(), 2u);
}

// On a new database no invoice exists yet: the NF-e settings are reached
// from the empty form, whose invoice entries stay off.
TEST_F(AcoesSaida, WithNoInvoiceShownTheNfeMenuStillOpensItsSettings) {
  Tfrmsaida form;
  form.show();
  QAction* nfe = acao(form, "actnfemenu");
  ASSERT_NE(nfe, nullptr);
  EXPECT_TRUE(nfe->isVisible());
  EXPECT_TRUE(nfe->isEnabled());
  EXPECT_TRUE(acao(form, "actnfeconfigurar")->isEnabled());
  // An entry may be hidden or greyed; either is enough for it to count as off.
  for (const char* a : {"actnfeenviar", "actnfeValidar", "actnfegerarpdf", "actnfeconsultar"})
    EXPECT_FALSE(acao(form, a)->isVisible() && acao(form, a)->isEnabled()) << a;
  executar(form, "actnfeconfigurar");
  EXPECT_EQ(dialogos.paginas.size(), 1u);
  // Entering a new invoice is a third state beside no invoice and a stored one: the menu goes off
  // during the entry and comes back once the entry is cancelled.
  form.acao("actnovo")->trigger();
  EXPECT_FALSE(nfe->isVisible() && nfe->isEnabled()) << "a new invoice has no document yet";
  person.answer(orvane::core::ButtonYes);  // "Tem certeza que deseja cancelar a nota?"
  form.acao("actcancelar")->trigger();
  EXPECT_TRUE(nfe->isEnabled()) << "back to no invoice";
}

// Invoice 701 has no customer, so the send stops at its checks. The form must then show 701 again,
// not an empty screen, and the stored status stays 98.
TEST_F(AcoesSaida, AFailedSendShowsItsReasonAndTheInvoiceIsOpenAgain) {
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));
  executar(form, "actnfeenviar");
  EXPECT_TRUE(disse("cliente ou fornecedor é um campo obrigatório."));
  EXPECT_EQ(form.regras().qry().field("cdsaida").asInt64(), 701);
  EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = 701"), "98");
}

// An invoice of a type that makes receivables is not sent while it has none:
// nothing is signed or sent, the person is told to fill "Cnd Pagto",
// which takes the focus.
TEST_F(AcoesSaida, AnInvoiceWithoutTheReceivablesOfItsTypeIsNotSent) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cduf) values (1, 1, 'CLIENTE', "
       "'CLIENTE SA', 'J', 35)");
  // With a customer the send gets past the refusal for a missing one and reaches the check of the
  // receivables: type 1 has boduplicata 'S' and no duplicata row exists for 701.
  exec("update saida set cdcliente=1 where cdempresa=1 and cdsaida=701");
  Tfrmsaida form;
  form.show();
  // hasFocus() is true only inside the active window, so the form is made active by hand before
  // the send moves the focus.
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(form.Abrir(701));
  executar(form, "actnfeenviar");
  EXPECT_EQ(ultima(), "A nota fiscal 701 não tem contas a receber: nada foi enviado.\rPreencha a \"Cnd Pagto\" "
                      "da nota fiscal e salve-a antes de enviar.");
  auto* condicao = form.findChild<QWidget*>("cbxcdcondpagto");
  ASSERT_NE(condicao, nullptr);
  EXPECT_TRUE(condicao->hasFocus());
  // Status and key are read as one string. "98|" means that the status is unchanged and the key is
  // null or empty, so one comparison covers both.
  EXPECT_EQ(getStr("select nustdocumento || '|' || coalesce(nuchavenfe, '') from saida where cdempresa=1 and "
                   "cdsaida=701"),
            "98|");
  EXPECT_EQ(getInt("select count(*) from saidaxml where cdempresa=1 and cdsaida=701"), 0) << "nothing signed";
}

// An NFCom (model 62) goes to the NFCom controller: its send and validation ask
// for the customer the NFCom requires.
TEST_F(AcoesSaida, AnNFComInvoiceIsHandedToTheNFComController) {
  // This invoice has no customer either, but the text differs: an NF-e asks for "cliente ou
  // fornecedor" and an NFCom for "cliente" alone. The shorter message shows which controller took
  // the invoice.
  nota(702, "62", "98");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(702));
  executar(form, "actnfeenviar");
  EXPECT_TRUE(disse("cliente é um campo obrigatório."));
  EXPECT_EQ(form.regras().qry().field("cdsaida").asInt64(), 702);
  // Cleared, because the send left the same text; the next check must be met by the validation's
  // own message.
  person.clear();
  executar(form, "actnfeValidar");
  EXPECT_TRUE(disse("cliente é um campo obrigatório."));
  EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = 702"), "98");
}

// What the invoice's model, status and stored document allow.
// The header shows the invoice's service order to a company with service
// orders and the MDF-e that carries an NF-e to a company that issues them
// (the latest of two, the header one row); neither shows otherwise.
TEST_F(AcoesSaida, TheHeaderShowsTheServiceOrderAndTheManifestThatCarriesTheInvoice) {
  // Invoice 705 shares service order 31 with 701, but it is a model 01 invoice and no manifest
  // carries it. It shows that the two header fields are decided apart from each other.
  nota(705, "01", "00");
  exec("insert into ordserv (cdempresa, cdordserv, nuordserv) values (1, 31, 321)");
  exec("update saida set cdordserv = 31 where cdempresa = 1 and cdsaida in (701, 705)");
  // Two manifests carry invoice 701: code 5 with number 12 and code 9 with number 15. A plain join
  // would give the header two rows, which the record count of 1 rules out, and the number shown
  // must be 15.
  for (auto [cdmdfe, numdfe] : {std::pair{5, 12}, std::pair{9, 15}}) {
    exec("insert into mdfe (cdempresa, cdmdfe, numdfe) values (1, :c, :n)", {{"c", cdmdfe}, {"n", numdfe}});
    exec("insert into mdfenfe (cdempresa, cdmdfenfe, cdmdfe, cdsaida) values (1, :c, :c, 701)", {{"c", cdmdfe}});
  }
  struct Caso {
    int cd;
    const char* boordserv;
    const char* bomdfe;
    bool ordserv, mdfe;
  };
  Tfrmsaida form;
  form.show();
  // A missing field reads "(none)", so it cannot pass for a field that is there and empty, which
  // is what invoice 705 expects for the manifest.
  auto texto = [&](const char* nome) {
    auto* e = form.findChild<QLineEdit*>(nome);
    return e ? e->text().toStdString() : std::string("(none)");
  };
  // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for a
  // widget on a page that is not in front.
  auto visivel = [&](const char* nome) {
    QWidget* w = form.findChild<QWidget*>(nome);
    return w && !w->isHidden();
  };
  // The company's flags are set in the session before each opening, since the opening has to apply
  // them. In the second case both flags are off: the texts are still filled with 321 and 15, and
  // only the fields are hidden.
  for (const Caso& c : {Caso{701, "S", "S", true, true}, Caso{701, "N", "N", false, false},
                        Caso{705, "S", "S", true, false}}) {
    SCOPED_TRACE(std::to_string(c.cd) + " " + c.boordserv + c.bomdfe);
    sessao->empresa.boordserv = c.boordserv;
    sessao->empresa.bomdfe = c.bomdfe;
    ASSERT_TRUE(form.Abrir(c.cd));
    EXPECT_EQ(form.regras().qry().recordCount(), 1);
    EXPECT_EQ(texto("txtNUORDSERV"), "321");
    EXPECT_EQ(texto("txtnumdfe"), c.cd == 701 ? "15" : "");
    for (const char* n : {"lblnuordserv", "txtNUORDSERV"}) EXPECT_EQ(visivel(n), c.ordserv) << n;
    for (const char* n : {"lblnumdfe", "txtnumdfe"}) EXPECT_EQ(visivel(n), c.mdfe) << n;
  }
}

// Each case names actions that must be offered and actions that must not. An action in neither
// list is left open, so a change to it goes unnoticed for that case.
TEST_F(AcoesSaida, LoadnfeOffersWhatTheInvoicesStateAllows) {
  struct Caso {
    int cd;
    const char* modelo;
    const char* st;
    bool guardado;
    std::vector<const char*> ligadas, desligadas;
  };
  // For an NF-e, status 00 with its stored document opens PDF, e-mail, correction letter and
  // cancellation and closes sending, while 98 and 99 open sending and validation instead. The text
  // export actnfe is offered in 98 and no longer in 99. The codes are the invoices' numbers too,
  // so they must differ from each other.
  const std::vector<Caso> casos{
      {702, "55", "00", true,
       {"actnfeenviaremail", "actnfeemaildestinatario", "actnfegerarpdf", "actnfeemail", "actcartacorrecao",
        "actcancelarnota", "actnfeconsultacadastro", "actemailnfeboleto", "actemailboleto",
        "actnfseGerarEnviarSincrono"},
       {"actnfeenviar", "actnfeValidar", "actnfe", "actnfseemail", "actnfseboletoemail"}},
      {703, "55", "99", true,
       {"actnfeenviar", "actnfeValidar", "actnfeconsultacadastro", "actnfseGerarEnviarSincrono"},
       {"actcartacorrecao", "actnfeenviaremail", "actnfegerarpdf", "actcancelarnota", "actnfe", "actemailnfeboleto",
        "actemailboleto"}},
      {701, "55", "98", false,
       {"actnfeenviar", "actnfeValidar", "actnfe"},
       {"actcartacorrecao", "actnfegerarpdf", "actnfeconsultacadastro", "actcancelarnota"}},
      {705, "01", "00", false, {"actcancelarnota", "actemailnotafiscal", "actemailnotafiscalboleto"},
       {"actnfemenu", "actemailnfeboleto", "actemailboleto"}},
      {706, "55", "02", true, {}, {"actcancelarnota", "actemailnotafiscal", "actnfseGerarEnviarSincrono"}},
      // A service invoice: "Enviar" whatever its status.
      {707, "98", "02", true, {"actnfseGerarEnviarSincrono", "actnfseemail", "actnfseboletoemail"},
       {"actnfeemail", "actemailnfeboleto"}},
  };
  // Invoice 701 was stored by SetUp, so inserting it again would use its code twice.
  for (const Caso& c : casos)
    if (c.cd != 701) nota(c.cd, c.modelo, c.st, c.guardado);
  Tfrmsaida form;
  form.show();
  // One form walks through all the cases, so an action still on from the invoice before shows as a
  // failure of the next one.
  for (const Caso& c : casos) {
    ASSERT_TRUE(form.Abrir(c.cd)) << c.cd;
    for (const char* a : c.ligadas) EXPECT_TRUE(ligada(form, a)) << c.modelo << "/" << c.st << " " << a;
    for (const char* a : c.desligadas) EXPECT_FALSE(ligada(form, a)) << c.modelo << "/" << c.st << " " << a;
  }
  // Model "65": "Validar" does nothing.
  nota(704, "65", "98");
  ASSERT_TRUE(form.Abrir(704));
  // Drops whatever was said earlier, so the empty list below means that "Validar" reported neither
  // an error nor a success.
  person.clear();
  executar(form, "actnfeValidar");
  EXPECT_TRUE(person.messages().empty()) << ultima();
  EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = 704"), "98");
}

TEST_F(AcoesSaida, AUserWithoutTheRightToSeeCancelarNeverSeesIt) {
  // The rights are set before the form is built. Invoice 702 is an authorised NF-e with its
  // document, a state in which this action is offered to a user without the restriction, so the
  // rights alone account for its absence.
  direitos({{"frmsaida", "actcancelarnota", "S", "N"}});
  nota(702, "55", "00", true);
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(702));
  EXPECT_FALSE(acao(form, "actcancelarnota")->isVisible());
}

// A goods invoice and a service invoice whose month is in a generated fiscal
// book are only viewed: "Editar" and "Excluir" stay offered and tell the
// person which book holds the invoice; an edit begun before the book was
// generated is not saved under it.
TEST_F(AcoesSaida, AnInvoiceInAGeneratedBookIsOnlyViewed) {
  // The flag is written to the row and also to the session's company, which was loaded before this
  // update and does not follow it.
  exec("update empresa set bolivrofiscal = 'S' where cdempresa = 1");
  sessao->empresa.bolivrofiscal = "S";
  // Kept as text because it runs twice for each invoice: once before the opening and once in the
  // middle of an edit.
  const std::string livro =
      "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 202401, '2024-01-01', '2024-01-31')";
  const std::string recusa =
      "O documento está no livro fiscal 202401 (01/01/2024 a 31/01/2024): só pode ser consultado.\rPara alterá-lo "
      "ou excluí-lo, exclua antes o livro fiscal.";
  Tfrmsaida form;
  form.show();
  db::Query& q = form.regras().qry();
  for (const auto& [cd, modelo] : {std::pair{801, "55"}, {802, "98"}}) {
    SCOPED_TRACE(modelo);
    nota(cd, modelo, "00");
    // nota stores the current date, so both dates are moved to 15 January 2024, inside the book's
    // span of 1 to 31 January.
    exec("update saida set dtemissao = '2024-01-15', dtsaida = '2024-01-15' where cdsaida = :c", {{"c", cd}});
    exec(livro);
    ASSERT_TRUE(form.Abrir(cd));
    EXPECT_TRUE(acao(form, "acteditar")->isEnabled());
    EXPECT_TRUE(acao(form, "actexcluir")->isEnabled());
    person.clear();
    executar(form, "acteditar");
    EXPECT_FALSE(q.editing());
    EXPECT_EQ(ultima(), recusa);
    person.clear();
    // A Yes is waiting, so a delete that asked first would go through. The single message shows
    // that the refusal came without a question.
    person.answer(orvane::core::ButtonYes);
    executar(form, "actexcluir");
    ASSERT_EQ(person.messages().size(), 1u) << "refused before any question";
    EXPECT_EQ(ultima(), recusa);
    EXPECT_EQ(getInt("select count(*) from saida where cdsaida = :c", {{"c", cd}}), 1);
    // The book generated while the invoice is in edit.
    exec("delete from lp1a");
    ASSERT_TRUE(form.Abrir(cd));
    executar(form, "acteditar");
    ASSERT_TRUE(q.editing()) << ultima();
    // Gives the save something to write. The stored text being empty afterwards then proves that
    // the refusal kept the change out of the database.
    q.field("dsobservacao").setString("ALTERADA");
    exec(livro);
    person.clear();
    executar(form, "actsalvar");
    EXPECT_EQ(ultima(), recusa);
    EXPECT_EQ(getStr("select coalesce(dsobservacao, '') from saida where cdsaida = :c", {{"c", cd}}), "");
    // The refused save must not leave this edit standing when the loop opens the next invoice.
    executar(form, "actcancelar");
    // The next round inserts book 202401 again, and it also has to open its own invoice with just
    // that one book present.
    exec("delete from lp1a");
  }
}

// Each refusal in its order, with its text, before any question; the
// question answered No changes nothing.
TEST_F(AcoesSaida, CancellationRefusalsComeInTheirOrder) {
  // All five obstacles are in place from the start, and each round removes only the one just
  // reported. The next message therefore shows which check follows, so the sequence of passos is
  // the sequence of the checks.
  nota(710, "55", "00", true);
  exec("update empresa set bolivrofiscal = 'S' where cdempresa = 1");
  sessao->empresa.bolivrofiscal = "S";
  exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, dtemissao, dtvencimento, vlduplicata, "
       "vlsaldo, cdstduplicata) values (1, 7101, 710, '710/1', current_date, current_date, 100, 100, 1)");
  // The settlement is entered and later removed through the balance service, which works on the
  // receivable's balance as well. incluirBaixa takes b by reference, and its cdbaixa is used for
  // the removal, so b has to live until passos has run.
  orvane::finance::TBaixa b;
  b.cdduplicata = 7101;
  b.vlbaixa = b.vlliquido = orvane::core::Currency::fromUnits(10);
  b.dtbaixa = orvane::core::Date(sessao->serverTimestamp());
  orvane::finance::BalanceService::emTransacao([&](orvane::finance::BalanceService& sv) { sv.incluirBaixa(b); });
  // Book row 1 names the invoice's item directly, while row 2 names movement item 7101, whose
  // movement belongs to the same item. The two lead to different refusals, and row 1 is the one
  // reported first.
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cditsaida) values (1, 1, 1, 710)");
  exec("insert into movto (cdempresa, cdmovto, cditsaida) values (1, 7101, 710)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, qtitem) values (1, 7101, 7101, 1)");
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cditmovto) values (1, 2, 1, 7101)");
  // From yesterday to tomorrow, so the invoice dated today lies inside the book, even if the day
  // changes during the run.
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 1, current_date - 1, current_date + 1)");
  exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata) values (1, 1, 5, 7101)");
  // Each pair holds the refusal expected and the step that removes its cause. The step runs after
  // the refusal was checked and before the next opening.
  const std::vector<std::pair<std::string, std::function<void()>>> passos{
      {"Não é possível cancelar a nota.\rExiste baixa no contas a receber.\rExclua a baixa para poder continuar.",
       [&] {
         orvane::finance::BalanceService::emTransacao(
             [&](orvane::finance::BalanceService& sv) { sv.excluirBaixa(1, b.cdbaixa); });
       }},
      {"Não é possível cancelar a nota porque ela faz parte de um livro de produção.",
       [&] { exec("delete from itlivro where cditlivro = 1"); }},
      {"Não é possível cancelar a nota porque a sua entrada de estoque faz parte de um livro de produção.",
       [&] { exec("delete from itlivro where cditlivro = 2"); }},
      {"Não é permitido cancelar uma nota fiscal\rquando já existe um livro fiscal na data de emissão do "
       "documento.\rExclua o livro fiscal para continuar.",
       [&] { exec("delete from lp1a"); }},
      {"A cobrancça 5 está vinculada ao contas a receber 710/1.", [&] { exec("delete from itcobranca"); }},
  };
  Tfrmsaida form;
  form.show();
  for (const auto& [texto, remover] : passos) {
    // Opened anew in each round, because the step before changed the database behind the form.
    ASSERT_TRUE(form.Abrir(710));
    person.clear();
    executar(form, "actcancelarnota");
    ASSERT_EQ(person.messages().size(), 1u) << "refused before any question: " << ultima();
    EXPECT_EQ(ultima(), texto);
    remover();
  }
  // With nothing left in the way the question is finally asked. No answer was queued, which counts
  // as No, so status and item must be untouched.
  ASSERT_TRUE(form.Abrir(710));
  person.clear();
  executar(form, "actcancelarnota");  // answered No
  EXPECT_EQ(ultima(), "Tem certeza que deseja cancelar a nota 710?");
  EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = 710"), "00");
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa = 1 and cdsaida = 710"), 1);
}

// The statuses of a document the authority has not answered (an NFC-e and an
// NFCom as an NF-e), a coupon and a cancelled invoice, refused at execution with their
// texts.
TEST_F(AcoesSaida, UnansweredDocumentsAreRefusedWithTheirTexts) {
  struct Caso {
    int cd;
    const char* modelo;
    const char* st;
    const char* texto;
  };
  // Two texts cover three models. An unsent NF-e or NFCom is in status 98, and an NFC-e in status
  // 96 is refused with the same text; status 99 gives the second text for all three.
  const char* naoEnviada = "Não pode cancelar uma nota fiscal eletrônica que ainda não foi enviada.";
  const char* semRetorno = "Não pode cancelar uma nota fiscal eletrônica que ainda não teve o retorno da SEFAZ.";
  Tfrmsaida form;
  for (const Caso& c : {Caso{721, "55", "98", naoEnviada}, Caso{722, "55", "99", semRetorno},
                        Caso{723, "65", "96", naoEnviada}, Caso{724, "65", "99", semRetorno},
                        Caso{727, "62", "98", naoEnviada}, Caso{728, "62", "99", semRetorno},
                        Caso{725, "2D", "00", "Cupom fiscal não pode ser cancelado."},
                        Caso{726, "55", "02", "Nota já está cancelada."}}) {
    nota(c.cd, c.modelo, c.st);
    ASSERT_TRUE(form.Abrir(c.cd));
    person.clear();
    std::string erro;
    try {
      // Called on the controller, past the form's action: for an NF-e in 98, 99 or 02 the form
      // does not offer the cancellation, and the controller has to refuse by itself. The refusal
      // arrives as an exception, so its text is taken from what() and no message is expected.
      form.regras().nfe().actcancelarnotaExecute();
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, c.texto) << c.modelo << "/" << c.st;
    EXPECT_TRUE(person.messages().empty()) << "no question: " << ultima();
    EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = :c", {{"c", c.cd}}), c.st);
  }
}

// The same invoice is cancelled twice. The first time the question gets a Yes but no justification
// is queued, which counts as giving it up; the second time both are queued.
TEST_F(AcoesSaida, APaperInvoiceAsksAJustificationAndItsCancelWritesNothing) {
  // The type also bills rentals, which the last part builds on with invoice 731 and rental 7.
  script("update tpsaida set bolocacao = 'S' where cdempresa = 1 and cdtpsaida = 1;");
  nota(730, "01", "00");
  exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, dtemissao, dtvencimento, vlduplicata, "
       "vlsaldo, cdstduplicata) values (1, 7301, 730, '730/1', current_date, current_date, 100, 100, 1)");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(730));
  // The justification given up: nothing written.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelarnota");
  EXPECT_TRUE(disse("Tem certeza que deseja cancelar a nota 730?"));
  EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = 730"), "00");
  EXPECT_EQ(getStr("select coalesce(dscancelamento, '') from saida where cdempresa = 1 and cdsaida = 730"), "");
  EXPECT_EQ(getInt("select count(*) from duplicata where cdempresa = 1 and cdsaida = 730"), 1);

  // Given: cancelled, the justification kept, items and titles gone.
  person.answer(orvane::core::ButtonYes);
  // The text is taken by the justification prompt, which comes after the question, so the Yes and
  // the text are queued in that order.
  person.answerText("Nota emitida em duplicidade por engano");
  executar(form, "actcancelarnota");
  EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = 730"), "02");
  EXPECT_EQ(getStr("select dscancelamento from saida where cdempresa = 1 and cdsaida = 730"),
            "Nota emitida em duplicidade por engano");
  EXPECT_EQ(getInt("select count(*) from itsaida where cdempresa = 1 and cdsaida = 730"), 0);
  EXPECT_EQ(getInt("select count(*) from duplicata where cdempresa = 1 and cdsaida = 730"), 0);
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "02") << "the invoice shown again";
  EXPECT_FALSE(ligada(form, "actcancelarnota"));

  // A rental renewed after this invoice refuses with the rental's code.
  nota(731, "01", "00");
  // The item bills period 1 of rental item 70, and the next insert adds period 2 of the same
  // rental item: that later period is the renewal. The message names rental 7, not item 70.
  exec("update itsaida set cdlocacao = 7, cditlocacao = 70, cdlocacaoperiodo = 1 where cdempresa = 1 and "
       "cditsaida = 731");
  exec("insert into locacaoperiodo (cdempresa, cdlocacaoperiodo, cditlocacao) values (1, 2, 70)");
  ASSERT_TRUE(form.Abrir(731));
  person.clear();
  executar(form, "actcancelarnota");
  EXPECT_EQ(ultima(), "Não pode cancelar porque a locação 7 tem uma renovação após esta fatura.");
}

// The invoice report e-mailed to the invoice's parties: the type's copy
// address once, after the parties' addresses.
TEST_F(AcoesSaida, TheInvoiceEmailCopiesTheTypesAddressOnceAfterTheParties) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, email) values (1, 1, 'CLIENTE', 'F', "
       "'cliente@exemplo.test')");
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email, bonfe) values (1, 1, 1, "
       "'compras@exemplo.test', 'S')");
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email, bonfe) values (1, 2, 1, "
       "'fiscal@exemplo.test', 'S')");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, email) values (1, 1, "
       "'TRANSPORTES', 'frete@exemplo.test')");
  exec("update tpsaida set emailcopia = 'Fiscal@Exemplo.test', dstituloemail = 'Nota <NUSAIDA>', "
       "dsassuntoemail = 'Segue a nota' where cdempresa = 1 and cdtpsaida = 1");
  exec("update saida set cdcliente = 1, cdtransportadora = 1 where cdempresa = 1 and cdsaida = 701");
  std::vector<orvane::messaging::TPFormatarEmail> pedidos;
  // Takes the place of the composer window and keeps each request, answering true as a composer
  // that did its work. It refers to the local pedidos, so it is taken out again before the
  // function ends.
  orvane::messaging::instalarComposerEmail([&pedidos](const orvane::messaging::TPFormatarEmail& p) {
    pedidos.push_back(p);
    return true;
  });
  {
    // The form ends with this block, so the file check below also shows that the report outlives
    // the form that made it.
    Tfrmsaida form;
    form.show();
    ASSERT_TRUE(form.Abrir(701));
    executar(form, "actemailnotafiscal");
  }
  orvane::messaging::instalarComposerEmail(nullptr);
  ASSERT_EQ(pedidos.size(), 1u) << ultima();
  EXPECT_EQ(pedidos[0].email, "compras@exemplo.test");
  EXPECT_EQ(pedidos[0].listaemail, "fiscal@exemplo.test; frete@exemplo.test");
  // The placeholder reaches the composer as it was typed. The e-mail that also carries the slips,
  // checked in BoletosDaNota, arrives with its placeholder already replaced.
  EXPECT_EQ(pedidos[0].dstitulo, "Nota <NUSAIDA>");
  EXPECT_EQ(pedidos[0].dsassunto, "Segue a nota");
  ASSERT_FALSE(pedidos[0].listfile.empty());
  EXPECT_TRUE(fs::exists(pedidos[0].listfile));

  exec("update tpsaida set emailcopia = 'copia@exemplo.test' where cdempresa = 1 and cdtpsaida = 1");
  // Read again after the update, with company 1 and type 1 selected, so the list is built from the
  // new copy address. It matches none of the others this time and goes to the end.
  orvane::invoicing::TSaida s;
  ASSERT_TRUE(s.LerDados(701));
  s.tpsaida.Select(1, 1);
  std::string email, lista;
  orvane::invoicing::TModelSaida::set_lista_cco(s, email, lista);
  EXPECT_EQ(lista, "fiscal@exemplo.test; frete@exemplo.test; copia@exemplo.test");
}

// "Imprimir > Nota Fiscal" of an invoice without an electronic document: the
// invoice's bill, read back from the preview's PDF.
TEST_F(AcoesSaida, AnInvoiceWithoutADocumentPrintsTheInvoiceReport) {
  nota(705, "01", "00");
  // Takes the place of the preview window: the document is written to a PDF whose text can be read
  // back. A run that previews nothing leaves no file, which the existence check reports.
  struct Previa : orvane::platform::report::Previewer {
    fs::path pdf;
    void preview(const orvane::platform::report::Document& d,
                 const orvane::platform::report::PreviewOptions&) override {
      d.writePdf(pdf, {});
    }
  } previa;
  previa.pdf = orvane::testkit::testDir() / ("nota-" + std::to_string(::getpid()) + ".pdf");
  // previa is a local object, so the previewer is set back to null once the form is done.
  orvane::platform::report::setPreviewer(&previa);
  {
    Tfrmsaida form;
    form.show();
    ASSERT_TRUE(form.Abrir(705));
    executar(form, "actimprimirsaida");
  }
  orvane::platform::report::setPreviewer(nullptr);
  ASSERT_TRUE(fs::exists(previa.pdf)) << ultima();
  const std::string texto = orvane::testreport::pdfText(previa.pdf);
  EXPECT_NE(texto.find("Fatura"), std::string::npos) << texto;
  EXPECT_NE(texto.find("705"), std::string::npos) << texto;
  // An invoice of another company's code prints nothing.
  EXPECT_FALSE(orvane::invoicing::TControllerSaidaServicos::Imprimir(999999));

  // "325 - Fatura" of the invoice search: one bill per selected invoice.
  orvane::invoicing::view::registerForms();
  nota(706, "01", "00");
  std::vector<std::string> paginas;
  struct Previas : orvane::platform::report::Previewer {
    std::vector<std::string>* textos = nullptr;
    fs::path pdf;
    void preview(const orvane::platform::report::Document& d,
                 const orvane::platform::report::PreviewOptions&) override {
      // The same file is overwritten by each preview, so its text is read at once. paginas ends up
      // with one entry per document, in the order they were printed.
      d.writePdf(pdf, {});
      textos->push_back(orvane::testreport::pdfText(pdf));
    }
  } previas;
  previas.textos = &paginas;
  previas.pdf = previa.pdf;
  orvane::platform::report::setPreviewer(&previas);
  // Invoices 705 and 706 are passed in one call. Two previews must come out, each with its own
  // number, and the first without 706, so a joint document or a repeated invoice would fail.
  orvane::ui::acoesNotaFiscal().imprimir(325, {705, 706}, true);
  orvane::platform::report::setPreviewer(nullptr);
  ASSERT_EQ(paginas.size(), 2u) << ultima();
  EXPECT_NE(paginas[0].find("705"), std::string::npos) << paginas[0];
  EXPECT_EQ(paginas[0].find("706"), std::string::npos) << paginas[0];
  EXPECT_NE(paginas[1].find("706"), std::string::npos) << paginas[1];
}

TEST_F(AcoesSaida, StoredXmlAndCorrectionLettersExportUnderTheirNames) {
  nota(702, "55", "00", true);
  // The row's own code, 1234, becomes the name of the exported file: 1234.xml.
  exec("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, tsinclusao, "
       "dsxml) values (1, 1234, 2, 703, 1, 1, current_timestamp, '<procEventoNFe>1234</procEventoNFe>')");
  exec("insert into cartacorrecao (cdempresa, cdcartacorrecao, cdsaida, nseqevento, dsxml) values (1, 1, 702, 2, "
       "'<procEventoNFe>carta</procEventoNFe>')");
  nota(703, "55", "02");
  // Leaves row 1234 as the one document of invoice 703, so there is no doubt which one the export
  // takes.
  exec("delete from saidaxml where cdsaida = 703 and cdsaidaxml <> 1234");
  // The process number in the name keeps runs that go on at the same time out of each other's
  // folder.
  const fs::path pasta = orvane::testkit::testDir() / ("exportar-" + std::to_string(::getpid()));
  fs::remove_all(pasta);
  fs::create_directories(pasta);
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(703));
  person.answerPath(pasta);
  executar(form, "actexportarsaidaxml");
  EXPECT_EQ(lerArquivo(pasta / "1234.xml"), "<procEventoNFe>1234</procEventoNFe>");
  EXPECT_EQ(ultima(), "Exportação concluída!");
  // The folder dialog cancelled: nothing written, nothing said.
  person.clear();
  // No path is queued, which stands for the folder dialog being cancelled.
  executar(form, "actexportarsaidaxml");
  EXPECT_TRUE(person.messages().empty());
  // A folder the file cannot be written to: the failure is told, never the
  // success, and nothing is left behind.
  person.clear();
  person.answerPath(pasta / "sumiu");
  executar(form, "actexportarsaidaxml");
  EXPECT_EQ(ultima(), "Não foi possível gravar o arquivo " + (pasta / "sumiu" / "1234.xml").string() + ".");
  EXPECT_FALSE(fs::exists(pasta / "sumiu"));

  ASSERT_TRUE(form.Abrir(702));
  // The letters' grid shows their number, protocol, time and text under their headings.
  auto* cartas = form.findChild<orvane::platform::widgets::DataGrid*>("tbvcartacorrecao");
  ASSERT_NE(cartas, nullptr);
  std::vector<std::string> titulos;
  // Captions are compared in column order, so a column that moved fails as well as one that was
  // renamed.
  for (const auto& c : cartas->columns()) titulos.push_back(c.caption);
  EXPECT_EQ(titulos, (std::vector<std::string>{"Nº Evento", "Nº Protocolo", "Emissão", "Carta Correção"}));
  // A letter with its protocol, time and text, as the person reads it.
  exec("update cartacorrecao set nuprotocolo = '135260000012345', tsemissao = '2026-01-15 10:42:07', "
       "dscartacorrecao = 'Onde se le volume 2 leia-se volume 3, conforme o romaneio da carga' where cdsaida = 702");
  ASSERT_TRUE(form.Abrir(702));
  // The page with the grid has to be in front before the photograph and the measurements, since
  // the form holds the grid on a tab.
  orvane::uitest::mostrarPaginaDe(cartas);
  orvane::uitest::fotografar(form, "saida-cartacorrecao");
  // At the common screen size the tab's actions stand on one toolbar line, in order.
  form.resize(1366, 768);
  // Lets the new size be laid out before the positions of the buttons are read.
  QApplication::processEvents();
  const auto barras = form.findChild<QWidget*>("tbscartacorrecao")->findChildren<QToolBar*>();
  ASSERT_EQ(barras.size(), 1);
  std::vector<std::string> acoes;
  // A button that did not fit would be moved out of sight by the toolbar, so each one must be
  // visible. Its y must equal the first button's, which puts them all on one line.
  for (QAction* a : barras[0]->actions()) {
    acoes.push_back(a->objectName().toStdString());
    const QWidget* botao = barras[0]->widgetForAction(a);
    ASSERT_NE(botao, nullptr) << acoes.back();
    EXPECT_TRUE(botao->isVisible()) << acoes.back();
    EXPECT_EQ(botao->y(), barras[0]->widgetForAction(barras[0]->actions().front())->y()) << acoes.back();
  }
  EXPECT_EQ(acoes, (std::vector<std::string>{"actcartacorrecao", "actenviaremailcartacorrecao",
                                             "actimprimircartacorrecao", "actpdfcartacorrecao",
                                             "actexportarXMLCartaCorrecao", "actimportarXMLCartaCorrecao"}));
  for (const char* campo : {"nuprotocolo", "tsemissao", "dscartacorrecao"}) {
    // The column's name is the grid's name followed by the field's, for example
    // tbvcartacorrecaonuprotocolo.
    const int c = cartas->model().columnOf(std::string("tbvcartacorrecao") + campo);
    const QString texto = cartas->rows().index(0, c).data().toString();
    // The column must hold its text at the font in use plus 6 pixels, so no value is shown cut.
    EXPECT_GE(cartas->view()->columnWidth(c), cartas->view()->fontMetrics().horizontalAdvance(texto) + 6)
        << campo << " cut: " << texto.toStdString();
  }
  person.answerPath(pasta);
  executar(form, "actexportarXMLCartaCorrecao");
  // The file is named by the access key followed by the event number, 2 here, with no extension.
  const std::string chave = getStr("select nuchavenfe from saida where cdempresa = 1 and cdsaida = 702");
  EXPECT_EQ(lerArquivo(pasta / (chave + "2")), "<procEventoNFe>carta</procEventoNFe>");
  EXPECT_EQ(ultima(), "XML exportado com sucesso.");
  // A key that came in with an imported file names the letter by its digits,
  // inside the chosen folder.
  exec("update saida set nuchavenfe = '../../35x' where cdempresa = 1 and cdsaida = 702");
  ASSERT_TRUE(form.Abrir(702));
  // Two levels below pasta, because the key stored above climbs two levels: used as it stands, it
  // would lead from a/b to pasta/35x2, which is checked not to exist.
  const fs::path dentro = pasta / "a" / "b";
  fs::create_directories(dentro);
  person.answerPath(dentro);
  executar(form, "actexportarXMLCartaCorrecao");
  // Of "../../35x" the digits 3 and 5 remain, and the event number 2 follows them, which gives
  // 352.
  EXPECT_EQ(lerArquivo(dentro / "352"), "<procEventoNFe>carta</procEventoNFe>");
  EXPECT_FALSE(fs::exists(pasta / "35x2"));
  fs::remove_all(pasta);
}

// ---------------------------------------------------------------- slips of the receivables

// Invoice 740 (paper, customer 10) with receivables 7401 to 7403 of 100.00
// each, the company's slip setting 1 on account 1 (bank 237), the slips'
// previews kept as PDFs, and a desktop opener that records the files it is
// asked to show.
class BoletosDaNota : public AcoesSaida {
 protected:
  // The base SetUp comes first, because everything here adds to its database and session. The
  // invoice is stored before its receivables, which name it.
  void SetUp() override {
    AcoesSaida::SetUp();
    // The slips print through the printed form the program installs.
    orvane::app::registerSlipPrinting();
    script(orvane::finance::cobrancateste::kDadosCobranca);
    exec("update conta set nuagencia = '0372-1', nuconta = '70431-6' where cdempresa = 1 and cdconta = 1");
    exec("update setboleto set nucarteira = '09', cdcedente = '4827316', nuconvenio = '4827316' where cdempresa = 1 "
         "and cdsetboleto = 1");
    // Read again after the rows above were written, so the session's company matches the database.
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    nota(740, "01", "00");
    exec("update saida set cdcliente = 10 where cdempresa = 1 and cdsaida = 740");
    // Gives receivables 7401, 7402 and 7403, numbered 740/1 to 740/3.
    for (int i = 1; i <= 3; ++i) duplicata(740, 7400 + i, "740/" + std::to_string(i));
    pasta = orvane::testkit::testDir() / ("boletos-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "bin");
    {
      // A small shell script under the desktop opener's name: it appends its first argument as a
      // line to abertos.txt. With its folder at the head of PATH, a file opened by that name is
      // recorded and no viewer starts.
      std::ofstream o(pasta / "bin" / "xdg-open");
      o << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (pasta / "abertos.txt").string() << "'\n";
    }
    // Without the right to execute, the search through PATH would pass over this script and go on
    // to the system's own opener.
    fs::permissions(pasta / "bin" / "xdg-open", fs::perms::owner_all);
    // Kept so that TearDown can put it back; the fallback serves an environment without PATH.
    caminho = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", ((pasta / "bin").string() + ":" + caminho).c_str(), 1);
    previas = std::make_unique<orvane::finance::cobrancateste::PreviasDeBoletos>(pasta / "previas");
  }
  // The previews end while their folder still exists, and PATH is restored before the folder it
  // points to is deleted. remove_all gets an error code, so a file that cannot be removed does not
  // throw and the base TearDown still runs.
  void TearDown() override {
    previas.reset();
    orvane::messaging::instalarComposerEmail(nullptr);
    ::setenv("PATH", caminho.c_str(), 1);
    std::error_code ec;
    fs::remove_all(pasta, ec);
    AcoesSaida::TearDown();
  }
  // Each receivable belongs to customer 10, is worth 100 with its whole balance open and is due in
  // 30 days; the rest is left to the caller. Status 1 is the open state.
  void duplicata(int cdsaida, int cd, const std::string& numero, int status = 1) {
    exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, cdstduplicata, cdtpduplicata, "
         "cdcliente, dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo) values (1, :c, :s, :n, :st, 1, 10, "
         "current_date, current_date + 30, current_date + 30, 100, 100)",
         {{"c", cd}, {"s", cdsaida}, {"n", numero}, {"st", status}});
  }
  // The files the opener was asked to show (waiting up to 120 s for `minimo`).
  std::vector<std::string> abertos(std::size_t minimo) {
    // Reads the whole file again every 50 ms until it has minimo lines, because the opener runs as
    // a process of its own and may write late. When the time is over it returns what is there, and
    // the caller's check fails. With minimo 0 it returns after the first reading, without waiting.
    std::vector<std::string> l;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
      l.clear();
      std::ifstream in(pasta / "abertos.txt");
      for (std::string linha; std::getline(in, linha);)
        if (!linha.empty()) l.push_back(linha);
      if (l.size() >= minimo || std::chrono::steady_clock::now() > limite) return l;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // Another company's invoice under the same code, with a title of its own:
  // the bill of the session's company never shows them.
  void outraEmpresa() {
    // Company 2 reuses invoice code 740 with number 98740 and a title NORTE/1 of 55. None of these
    // values occurs in company 1's data, so a query that joins by the invoice's code and leaves
    // out the company shows itself in the printed text.
    exec("insert into empresa (cdempresa, nmempresa, nucnpj) values (2, 'FILIAL NORTE', '98.765.432/0001-10')");
    exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, tpentsai, vltotal) values (2, 740, 98740, "
         "current_date, 'S', 55)");
    exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, dtemissao, dtvencimento, vlduplicata, "
         "vlsaldo) values (2, 7409, 740, 'NORTE/1', current_date, current_date + 10, 55, 55)");
  }
  // The bill of invoice 740 as a reader sees it: the issuer, the customer, the
  // three instalments of 100,00 and their total, nothing of the other company.
  static void conferirFatura(const std::string& pagina) {
    // Text read from a PDF may hold several spaces where the layout leaves a gap, so each run is
    // reduced to one before the search. The total expected is 3 x 100,00 = 300,00; a row of
    // company 2 let in would change both the count and the sum.
    std::string t;
    for (char c : pagina)
      if (c != ' ' || t.empty() || t.back() != ' ') t += c;
    for (const char* visto : {"Fatura", "METALURGICA EXEMPLO LTDA", "COMERCIO ACAO LTDA", "740/1", "740/2", "740/3",
                              "Total da fatura (3 parcelas) 300,00", "Trezentos Reais"})
      EXPECT_NE(t.find(visto), std::string::npos) << visto << "\n" << t;
    for (const char* nunca : {"NORTE/1", "98740", "55,00"}) EXPECT_EQ(t.find(nunca), std::string::npos) << nunca << "\n" << t;
  }
  // The attachments come as one string with a carriage return between the paths. Empty pieces are
  // dropped, so "a.pdf\rb.pdf\r" gives two paths and not three.
  static std::vector<std::string> anexos(const std::string& lista) {
    std::vector<std::string> l;
    std::stringstream in(lista);
    for (std::string a; std::getline(in, a, '\r');)
      if (!a.empty()) l.push_back(a);
    return l;
  }
  fs::path pasta;
  std::string caminho;
  std::unique_ptr<orvane::finance::cobrancateste::PreviasDeBoletos> previas;
};

// "Boleto" and "Carne": only the open receivables (statuses 1 and 4) become
// slips, previewed for the person to print; an open advance of the customer is
// asked first; a receivable of an electronic invoice not sent is refused.
TEST_F(BoletosDaNota, TheOpenReceivablesPrintAsSlipsOrACarnet) {
  using orvane::finance::cobrancateste::paginasDoPdf;
  using orvane::finance::cobrancateste::textoDoPdf;
  // Statuses as settlements would leave them, under the balance service's mark.
  orvane::testkit::comMarcaDeSaldos(conn, "update duplicata set cdstduplicata = 2 where cdduplicata = 7402;"
                                          "update duplicata set cdstduplicata = 4 where cdduplicata = 7403");
  // The open advance of 50 is what brings up the question. It is deleted again further down, so
  // that invoice 741 meets its refusal with no question before it.
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, vladntcliente, vlsaldo, dtemissao) values (1, "
       "1, 10, 50, 50, current_date)");
  const char* adiantamento = "Cliente possui adiantamento.\rDeseja realmente imprimir a boleta?";
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(740));
  person.answer(orvane::core::ButtonNo);
  executar(form, "actimprimirboleto");
  EXPECT_EQ(ultima(), adiantamento);
  // The setting's counter still stands at 0: a print given up at the question uses no slip number.
  EXPECT_EQ(getInt("select nuboleta from setboleto where cdempresa = 1 and cdsetboleto = 1"), 0) << "nothing numbered";

  person.clear();
  person.answer(orvane::core::ButtonYes);
  executar(form, "actimprimirboleto");
  // A reference, so it follows the list as previews are added: one after the slips, two after the
  // carnet, and still two after the refusal at the end.
  const auto& l = previas->arquivos;
  ASSERT_EQ(l.size(), 1u) << ultima();
  // Receivable 7401 in status 1 and 7403 in status 4 make the two pages; 7402 in status 2 is left
  // out.
  ASSERT_EQ(paginasDoPdf(l[0]), 2);
  const std::string texto = textoDoPdf(l[0]);
  EXPECT_NE(texto.find("740/1"), std::string::npos);
  EXPECT_NE(texto.find("740/3"), std::string::npos);
  EXPECT_EQ(texto.find("740/2"), std::string::npos);

  person.answer(orvane::core::ButtonYes);
  executar(form, "actimprimircarne");
  ASSERT_EQ(l.size(), 2u) << ultima();
  ASSERT_EQ(paginasDoPdf(l[1]), 2);
  // The carnet counts the slips it prints and not the invoice's instalments, so its second page
  // reads 2/2 although the receivable is number 3.
  EXPECT_NE(textoDoPdf(l[1], 2).find("Parcela 2/2"), std::string::npos);

  // An NF-e not sent: refused before anything is printed.
  nota(741, "55", "98");
  exec("update saida set cdcliente = 10 where cdempresa = 1 and cdsaida = 741");
  duplicata(741, 7411, "741/1");
  exec("delete from adntcliente");
  ASSERT_TRUE(form.Abrir(741));
  person.clear();
  executar(form, "actimprimirboleto");
  EXPECT_EQ(ultima(),
            "Não é possível emitir boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a "
            "nota para depois imprimir o boleto.");
  EXPECT_EQ(l.size(), 2u);
  // Asks for no lines, so it does not wait. The slips went through the previewer, and the recorded
  // list must be empty.
  EXPECT_TRUE(abertos(0).empty()) << "nothing goes to the desktop's viewer";
}

// The receivables' numbered reports: 331 and 88 of the focused receivable,
// 517 and 548 of the invoice, the session company's rows only; without a
// focused receivable the receivable's reports print nothing.
TEST_F(BoletosDaNota, TheNumberedReportsPrintTheFocusedReceivableOrTheInvoice) {
  // The other company's rows exist before the form is opened, so each report below has the chance
  // to pick them up by mistake.
  outraEmpresa();
  struct Previas : orvane::platform::report::Previewer {
    std::vector<std::string> textos;
    fs::path pdf;
    void preview(const orvane::platform::report::Document& d,
                 const orvane::platform::report::PreviewOptions&) override {
      d.writePdf(pdf, {});
      textos.push_back(orvane::testreport::pdfText(pdf));
    }
  } previas;
  previas.pdf = pasta / "relatorio.pdf";
  orvane::platform::report::setPreviewer(&previas);
  // Takes the previewer out even when an ASSERT leaves the test early. It is declared after
  // previas and so is destroyed before it, which means the program never holds the address of a
  // dead object.
  struct Volta {
    ~Volta() { orvane::platform::report::setPreviewer(nullptr); }
  } volta;
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(740));
  // The focused receivable is the current record of this query. 7402 is the middle one of three,
  // so a report that took the first or the last would print 740/1 or 740/3 and fail.
  ASSERT_TRUE(form.regras().qryduplicata().locate("cdduplicata", orvane::core::Value(std::int64_t{7402})));
  // The first two actions follow the focused receivable, the last two the whole invoice. That is
  // why 740/1 is forbidden in the first pair and expected in the third case.
  struct Caso {
    const char* acao;
    std::vector<const char*> visto, nunca;
  } casos[] = {
      {"actimprimirduplicataduplicata", {"DUPLICATA", "740/2", "Cem Reais"}, {"740/1", "740/3", "NORTE/1"}},
      {"actimprimirreciboduplicata", {"Recibo do Contas a Receber", "título 740/2"}, {"740/1", "NORTE/1"}},
      {"actimprimirduplicatanota", {"Nota Fiscal - Duplicata", "740/1", "740/2", "740/3"}, {"NORTE/1", "55,00"}},
      {"actimprimirrecibo", {"Recibo da nota", "nº 740"}, {"98740", "NORTE/1"}},
  };
  for (const Caso& c : casos) {
    // Emptied in each round, so a count of one means that this action made exactly one document.
    previas.textos.clear();
    executar(form, c.acao);
    ASSERT_EQ(previas.textos.size(), 1u) << c.acao << " " << ultima();
    for (const char* v : c.visto) EXPECT_NE(previas.textos[0].find(v), std::string::npos) << c.acao << ": " << v;
    for (const char* n : c.nunca) EXPECT_EQ(previas.textos[0].find(n), std::string::npos) << c.acao << ": " << n;
  }
  // An invoice without receivables: the receivable's reports print nothing.
  nota(741, "01", "00");
  ASSERT_TRUE(form.Abrir(741));
  previas.textos.clear();
  for (const char* a : {"actimprimirduplicataduplicata", "actimprimirreciboduplicata"}) executar(form, a);
  EXPECT_TRUE(previas.textos.empty());
}

// "Nota Fiscal + Boleto(s)" attaches the invoice report first and one slip
// per receivable; "Boleto" of the receivables' e-mail menu the slips alone.
TEST_F(BoletosDaNota, TheEmailsCarryTheInvoiceReportFirstAndOneSlipPerReceivable) {
  outraEmpresa();
  exec("update cliente set email = 'cliente@exemplo.test' where cdempresa = 1 and cdcliente = 10");
  exec("update tpsaida set emailcopia = 'copia@exemplo.test', dstituloemail = 'Nota <NUSAIDA>', "
       "dsassuntoemail = 'Segue a nota <NUSAIDA>' where cdempresa = 1 and cdtpsaida = 1");
  // The requests add up over the whole test: the first holds the bill with its slips, the second
  // the slips alone.
  std::vector<orvane::messaging::TPFormatarEmail> pedidos;
  orvane::messaging::instalarComposerEmail([&pedidos](const orvane::messaging::TPFormatarEmail& p) {
    pedidos.push_back(p);
    return true;
  });
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(740));
  ASSERT_TRUE(ligada(form, "actemailnotafiscalboleto"));
  executar(form, "actemailnotafiscalboleto");
  ASSERT_EQ(pedidos.size(), 1u) << ultima();
  // This customer gets the e-mail at the address of its own row, since no separate invoice address
  // was added here.
  EXPECT_EQ(pedidos[0].email, "cliente@exemplo.test");
  EXPECT_EQ(pedidos[0].listaemail, "copia@exemplo.test");
  EXPECT_EQ(pedidos[0].dstitulo, "Nota 740");
  EXPECT_EQ(pedidos[0].dsassunto, "Segue a nota 740");
  auto a = anexos(pedidos[0].listfile);
  // The bill and three slips make four files. The bill is at index 0, so slip i stands at index i
  // and must name 740/i.
  ASSERT_EQ(a.size(), 4u) << pedidos[0].listfile;
  conferirFatura(orvane::testreport::pdfText(a[0]));
  for (int i = 1; i <= 3; ++i)
    EXPECT_NE(orvane::finance::cobrancateste::textoDoPdf(a[static_cast<std::size_t>(i)]).find("740/" +
                                                                                              std::to_string(i)),
              std::string::npos)
        << a[static_cast<std::size_t>(i)];

  // The slips alone go with an authorised NF-e; an invoice with an access
  // key offers neither invoice e-mail.
  nota(742, "55", "00", true);
  // nota leaves the customer null, and the slips need the one their receivables name, so it is
  // filled in before the opening.
  exec("update saida set cdcliente = 10 where cdempresa = 1 and cdsaida = 742");
  duplicata(742, 7421, "742/1");
  duplicata(742, 7422, "742/2");
  ASSERT_TRUE(form.Abrir(742));
  EXPECT_FALSE(ligada(form, "actemailnotafiscalboleto"));
  EXPECT_FALSE(ligada(form, "actemailnotafiscal"));
  executar(form, "actemailboleto");
  ASSERT_EQ(pedidos.size(), 2u) << ultima();
  a = anexos(pedidos[1].listfile);
  // Two receivables give two files, with no bill in front, so index 1 is already the second slip,
  // 742/2.
  ASSERT_EQ(a.size(), 2u) << pedidos[1].listfile;
  EXPECT_NE(orvane::finance::cobrancateste::textoDoPdf(a[1]).find("742/2"), std::string::npos) << a[1];
  // Sent alone, the slips leave recipient and title empty in the composer, and the request does
  // not ask for its files to be deleted.
  EXPECT_TRUE(pedidos[1].email.empty());
  EXPECT_TRUE(pedidos[1].dstitulo.empty());
  EXPECT_FALSE(pedidos[1].bodeletefile);
}

// "Nota Fiscal" sent from the composer through the company's server: the bill
// of the invoice reaches the customer as a PDF, with the session company's
// instalments only. ("Nota Fiscal + Boleto(s)" goes by the road of the
// company's e-mail account, whose server port is fixed; the test above reads
// its attachment from the composer.)
TEST_F(BoletosDaNota, TheInvoiceEmailCarriesTheBillThroughTheCompanysServer) {
  outraEmpresa();
  // The local server presents a certificate issued by the fixtures' own authority. That
  // authority's file is named in the installation's settings, so the client can check the
  // certificate during the StartTls handshake.
  orvane::platform::os::SettingsStore(orvane::persistence::kInstallationScope)
      .setValue(orvane::persistence::kInstallationKey, "EmailCertificadosConfiaveis",
                orvane::nettest::pki().caCert.string());
  sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
  sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
  orvane::testkit::SmtpServerOptions o;
  o.mode = orvane::testkit::SmtpServerOptions::Mode::StartTls;
  o.cert = orvane::nettest::pki().serverCert;
  o.key = orvane::nettest::pki().serverKey;
  // Started before the company's row is updated, because its port is known only once it runs.
  orvane::testkit::SmtpServer smtp(o);
  // The company is pointed at the local server, with TLS on and SSL off to agree with the server's
  // StartTls mode.
  exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', boemailtls='S' "
       "where cdempresa=1",
       {{"p", smtp.port()}});
  exec("update cliente set email = 'cliente@exemplo.test' where cdempresa = 1 and cdcliente = 10");
  exec("update tpsaida set dstituloemail = 'Nota <NUSAIDA>', dsassuntoemail = 'Segue a nota <NUSAIDA>' "
       "where cdempresa = 1 and cdtpsaida = 1");
  // No replacement for the composer is set here: the registered forms supply the real window,
  // which the steps below play.
  orvane::messaging::view::registerForms();
  // A dialog other than the composer is given up. In the composer the send action is triggered and
  // the result it left is returned. Both returns are written as int because a lambda without a
  // declared type needs them to agree.
  dialogos.passos = [](QDialog& d) {
    auto* c = dynamic_cast<orvane::messaging::view::Tfrmdlgrichedit*>(&d);
    if (!c) return int(QDialog::Rejected);
    c->actEnviar()->trigger();
    return c->result();
  };
  {
    Tfrmsaida form;
    form.show();
    ASSERT_TRUE(form.Abrir(740));
    executar(form, "actemailnotafiscal");
  }
  dialogos.passos = nullptr;
  const auto recebidos = smtp.received();
  // Exactly one message: the type has no copy address here, so the customer is the sole recipient.
  ASSERT_EQ(recebidos.size(), 1u) << ultima();
  EXPECT_EQ(recebidos[0].to, std::vector<std::string>{"cliente@exemplo.test"});
  ASSERT_EQ(recebidos[0].attachments.size(), 1u);
  const orvane::testkit::ReceivedAttachment& a = recebidos[0].attachments[0];
  EXPECT_EQ(a.contentType, "application/pdf");
  const fs::path f = pasta / ("recebido-" + a.filename);
  // The temporary stream is closed at the end of this statement, so the file is complete when the
  // next line reads it.
  std::ofstream(f, std::ios::binary) << a.bytes;
  conferirFatura(orvane::testreport::pdfText(f));
}

// ---------------------------------------------------------------- import declaration

class DeclaracaoImportacao : public AcoesSaida {
 protected:
  void SetUp() override {
    AcoesSaida::SetUp();
    // Today is taken from the database server's clock, so the limits in days do not depend on the
    // workstation's date.
    hoje = orvane::core::Date(sessao->serverTimestamp());
  }
  // The date n days before today; 365 gives the oldest one still accepted and 366 the first one
  // refused.
  orvane::core::Date dias(int n) const { return orvane::core::Date(hoje.dateTime().addDays(-n)); }
  // Types a declaration of today with import tax 5.00, AFRMM 2.00 and one
  // addition into the dialog.
  void preencher(QDialog& d) const {
    // A cast to a reference: any other dialog throws instead of being filled in wrongly.
    auto& dlg = dynamic_cast<Tfrmdlgitsaidaimportacao&>(d);
    db::Query& q = dlg.controlador().qry();
    // Only a browsing query is put into edit. One that is already being edited or inserted stays
    // as it is.
    if (q.state() == db::Dataset::State::Browse) q.edit();
    q.field("dtdocimportacao").setDate(hoje);
    q.field("dtdesembaraco").setDate(hoje);
    q.field("vlii").setCurrency(orvane::core::Currency::fromUnits(5));
    q.field("vafrmm").setCurrency(orvane::core::Currency::fromUnits(2));
    db::Query& a = dlg.controlador().qrydetail();
    // The addition is posted, so it is a complete row of the detail by the time OK counts the
    // additions.
    a.append();
    a.field("nuadicao").setInteger(1);
    a.post();
  }
  // The click runs the button's handler before it returns, so the result can be read straight
  // after. A refused OK leaves the dialog open and the result is not Accepted.
  static int ok(QDialog& d) {
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  }
  orvane::core::Date hoje;
};

TEST_F(DeclaracaoImportacao, OkChecksTheDatesWithinAYearAndAtLeastOneAddition) {
  struct Caso {
    int documento, desembaraco;  // days before today; -1 empty
    bool adicao;
    const char* erro;
  };
  const char* doc = "Data do documento não pode ser menor que um ano.";
  const char* des = "Data do desembaraço não pode ser menor que um ano.";
  // 365 days passes and 366 does not, for both dates, and an empty document date gets the same
  // text as an old one. The last case has its clearance date on the permitted limit, so the
  // missing addition is the one thing left to refuse.
  for (const Caso& c : {Caso{365, 0, true, ""}, Caso{366, 0, true, doc}, Caso{-1, 0, true, doc},
                        Caso{0, 366, true, des}, Caso{0, 365, false,
                                                      "Tem que ser informado pelo menos um registro de adição de "
                                                      "importação."}}) {
    // A new controller for each case, used without its dialog. Nothing is applied to the database,
    // so each case starts from an empty declaration.
    orvane::invoicing::TControllerItsaidaImportacao d(701, 1);
    d.Abrir();
    db::Query& q = d.qry();
    q.edit();
    if (c.documento >= 0) q.field("dtdocimportacao").setDate(dias(c.documento));
    q.field("dtdesembaraco").setDate(dias(c.desembaraco));
    if (c.adicao) {
      // Left unposted on purpose of the case: an addition still being typed already counts for the
      // check.
      d.qrydetail().append();
      d.qrydetail().field("nuadicao").setInteger(1);
    }
    std::string erro;
    try {
      d.Consistir(hoje);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, c.erro) << c.documento << "/" << c.desembaraco;
  }
  EXPECT_EQ(getInt("select count(*) from itsaidaimportacao"), 0) << "no apply, nothing written";
}

TEST_F(DeclaracaoImportacao, TheDialogWritesOnOkKeepsFailuresOpenAndCancelWritesNothing) {
  // Cancel writes nothing.
  dialogos.passos = [&](QDialog& d) {
    preencher(d);
    orvane::uitest::fotografar(d, "declaracao-importacao", false);
    // Its amounts show as money, as the additions' grid does.
    for (const auto& [nome, texto] : {std::pair<const char*, const char*>{"edtvlii", "5,00"}, {"edtvafrmm", "2,00"}}) {
      auto* e = d.findChild<QLineEdit*>(nome);
      EXPECT_EQ(e ? e->text().toStdString() : std::string(), texto) << nome;
    }
    return static_cast<int>(QDialog::Rejected);
  };
  // The second argument opens the declaration for editing; with false, as further down, it is
  // opened for viewing.
  EXPECT_FALSE(Tfrmdlgitsaidaimportacao::Executar(701, true, 1));
  EXPECT_EQ(getInt("select count(*) from itsaidaimportacao"), 0);
  EXPECT_EQ(getInt("select count(*) from adicaoimportacao"), 0);
  // Browsing: OK disabled.
  bool okLigado = true;
  // okLigado starts as true, so the check after the call also fails when the dialog was not run at
  // all.
  dialogos.passos = [&](QDialog& d) {
    okLigado = d.findChild<QPushButton*>("btnok")->isEnabled();
    return static_cast<int>(QDialog::Rejected);
  };
  EXPECT_FALSE(Tfrmdlgitsaidaimportacao::Executar(701, false, 1));
  EXPECT_FALSE(okLigado);
  // A write the database refuses keeps the dialog open with the error; the
  // next OK writes both rows.
  orvane::platform::db::runScript(conn,
                                  "create exception e_adicao 'adicao recusada';\n"
                                  "set term ^;\n"
                                  "create trigger t_adicao for adicaoimportacao before insert as begin "
                                  "exception e_adicao; end^\n"
                                  "set term ;^\n");
  // Counts an Accepted from the first OK, the one the trigger refuses, so it has to stay 0.
  int resultados = 0;
  bool aberto = false;
  // Two clicks in one dialog. The first meets the trigger and must leave the dialog open; the
  // trigger is then dropped, and the second OK has to write the same entries without anything
  // being typed again.
  dialogos.passos = [&](QDialog& d) {
    preencher(d);
    const int r = ok(d);
    aberto = d.isVisible() && r != QDialog::Accepted;
    resultados += r == QDialog::Accepted;
    exec("drop trigger t_adicao");
    return ok(d);
  };
  person.clear();
  EXPECT_TRUE(Tfrmdlgitsaidaimportacao::Executar(701, true, 1));
  EXPECT_TRUE(aberto);
  EXPECT_EQ(resultados, 0);
  EXPECT_NE(ultima().find("adicao recusada"), std::string::npos) << ultima();
  // One row and not two: the refused attempt left no declaration behind, although the trigger
  // stops only the addition, which is stored in the other table.
  EXPECT_EQ(getInt("select count(*) from itsaidaimportacao where cdempresa = 1 and cditsaida = 701"), 1);
  EXPECT_EQ(getInt("select count(*) from adicaoimportacao a join itsaidaimportacao i on i.cdempresa = a.cdempresa "
                   "and i.cditsaidaimportacao = a.cditsaidaimportacao where i.cditsaida = 701 and a.nuadicao = 1"),
            1);
}

TEST_F(DeclaracaoImportacao, AfterOkTheHeaderTakesTheSumsOfTheItemsDeclarations) {
  // The type must be one for imports, or the declaration action would not be there to run. Item
  // 7011 already has a declaration of 10 and 1, while item 701 has none yet.
  exec("update tpsaida set boimportacao = 'S' where cdempresa = 1 and cdtpsaida = 1");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdcfop, qtitem, vlunitario, vltotal) values (1, 7011, 701, "
       "5102, 1, 50, 50)");
  exec("insert into itsaidaimportacao (cdempresa, cditsaidaimportacao, cditsaida, vlii, vafrmm) values (1, 900, 7011, "
       "10, 1)");
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));
  EXPECT_TRUE(ligada(form, "actImportacao"));
  // The header has to be in edit, since the sums are put into its fields and not straight into the
  // database.
  executar(form, "acteditar");
  ASSERT_TRUE(form.regras().qry().editing()) << ultima();
  db::Query& it = form.regras().qryitsaida();
  // The declaration belongs to the focused item. Without this step it might be opened for item
  // 7011, which already has one, and the sums would differ.
  ASSERT_TRUE(it.locate("cditsaida", std::int64_t{701}));
  dialogos.passos = [this](QDialog& d) {
    preencher(d);
    return ok(d);
  };
  executar(form, "actImportacao");
  // Import tax: 5 typed for item 701 plus 10 stored for 7011 gives 15. AFRMM: 2 plus 1 gives 3. A
  // header that took the last declaration alone would show 5 and 2.
  EXPECT_EQ(form.regras().qry().field("vlii").asCurrency(), orvane::core::Currency::fromUnits(15)) << ultima();
  EXPECT_EQ(form.regras().qry().field("vafrmm").asCurrency(), orvane::core::Currency::fromUnits(3));
}

TEST_F(DeclaracaoImportacao, TheTwoChoiceDialogRequiresBothBoxes) {
  exec("insert into profissao (cdempresa, cdprofissao, nmprofissao) values (1, 4, 'SOLDADOR')");
  exec("insert into setor (cdempresa, cdsetor, nmsetor) values (1, 6, 'MANUTENCAO')");
  // Values that no row has, so the codes 4 and 6 read afterwards can come only from the dialog.
  std::string profissao = "x", setor = "y";
  std::string focada;
  dialogos.passos = [&](QDialog& d) {
    auto* p = d.findChild<QComboBox*>("cbxcdprofissao");
    auto* s = d.findChild<QComboBox*>("cbxcdsetor");
    // findText gives -1 for a text that is not listed, which leaves the box empty, so a missing
    // row shows up as a refusal.
    p->setCurrentIndex(p->findText("SOLDADOR"));
    d.findChild<QPushButton*>("btnok")->click();
    if (QWidget* w = QApplication::focusWidget()) focada = w->objectName().toStdString();
    // The first OK has the sector still empty. A dialog accepted at this point returns at once,
    // and the check for the sector's message then fails.
    if (d.result() == QDialog::Accepted) return d.result();
    s->setCurrentIndex(s->findText("MANUTENCAO"));
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_TRUE(Tfrmdglgerardevolucaosaida::Executar(profissao, setor));
  EXPECT_TRUE(disse("Setor é um campo obrigatório."));
  EXPECT_EQ(profissao, "4");
  EXPECT_EQ(setor, "6");
  // Cancel leaves both as they were.
  dialogos.passos = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  EXPECT_FALSE(Tfrmdglgerardevolucaosaida::Executar(profissao, setor));
  EXPECT_EQ(profissao, "4");
}

// ---------------------------------------------------------------- against the local authority

class CancelamentoNaSefaz : public orvane::uitest::SessionFixture {
 protected:
  // Runs once, before the first session of this group is opened, so the settings the program reads
  // and writes stay in a folder of this process.
  static void SetUpTestSuite() {
    pasta() = orvane::testkit::testDir() / ("invoicing-nfe-" + std::to_string(::getpid()));
    fs::create_directories(pasta() / "config");
    orvane::platform::os::setConfigDir(pasta() / "config");
  }
  // The path lives in a function, so it is created at its first use and both the static set-up and
  // the tests reach the same one.
  static fs::path& pasta() {
    static fs::path p;
    return p;
  }
  void SetUp() override {
    SessionFixture::SetUp();
    // The issuing roads' operations of the invoice screens, as the program installs them.
    orvane::einvoice::view::registerInvoiceOperations();
    // The issuer's rows are written first and the company is loaded into the session after them,
    // so the session works with the issuer's data.
    orvane::einvoicetest::prepararEmitente(pasta());
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // A new authority for each test, so the authorised keys, the planned faults and the request
    // count start from nothing.
    authority = std::make_unique<orvane::testkit::TaxAuthority>(orvane::einvoicetest::arquivosAutoridade());
    const fs::path f = pasta() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(f);
    orvane::einvoicetest::usarAutoridade(orvane::einvoicetest::servicosAutoridade(*authority, f));
  }
  // What the authority itself found wrong becomes a failure of the test, even when its own
  // expectations passed. The pointer is checked because a failed assertion in SetUp leaves it
  // empty.
  void TearDown() override {
    if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
    authority.reset();
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }
  // A saved NF-e sent and authorised by the local authority, with a stock
  // move of its item.
  std::int32_t autorizada(std::int32_t cd) {
    // Uses EXPECT and not ASSERT, because ASSERT needs a function returning void and this one
    // hands the code back. A failed send therefore does not stop the caller.
    orvane::einvoicetest::notaEmitente(cd, sessao->serverTimestamp());
    EXPECT_TRUE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(cd, true));
    EXPECT_EQ(status(cd), "00");
    // The movement is added after the send. With the issuer's item and receivable it makes three
    // linked rows, one of each kind counted by restantes.
    exec("insert into movto (cdempresa, cdmovto, cditsaida) values (1, :c, :c)", {{"c", cd}});
    person.clear();
    return cd;
  }
  std::string status(std::int32_t cd) {
    return getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  }
  // Adds up three kinds of linked rows: items, receivables and stock movements. It gives 3 for an
  // invoice from autorizada and 0 after a complete clean-up. The movement is found by the
  // invoice's code because the item has the same one.
  std::int64_t restantes(std::int32_t cd) {
    return getInt("select count(*) from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}) +
           getInt("select count(*) from duplicata where cdempresa = 1 and cdsaida = :c", {{"c", cd}}) +
           getInt("select count(*) from movto where cdempresa = 1 and cditsaida = :c", {{"c", cd}});
  }
  // The Yes answers the question and the text is the justification the cancellation asks for next.
  // Both are queued before the trigger, since the whole exchange takes place inside it.
  void cancelar(Tfrmsaida& form, std::int32_t cd) {
    ASSERT_TRUE(form.Abrir(cd));
    person.answer(orvane::core::ButtonYes);
    person.answerText("Desistencia do cliente apos a emissao");
    form.findChild<QAction*>("actcancelarnota")->trigger();
  }
  // All the messages joined, each followed by a line feed. An exact comparison with a single
  // message therefore has to end in a line feed too.
  std::string ultimaMensagem() const {
    std::string t;
    for (const auto& m : person.messages()) t += m.text + "\n";
    return t;
  }
  orvane::persistence::Tdtmmain dtm;
  std::unique_ptr<orvane::testkit::TaxAuthority> authority;
};

TEST_F(CancelamentoNaSefaz, AnAcceptedCancellationLeavesTheInvoiceCancelledWithNothingLinked) {
  const std::int32_t cd = autorizada(801);
  Tfrmsaida form;
  form.show();
  cancelar(form, cd);
  EXPECT_EQ(status(cd), "02");
  // Type 2 holds the cancellation's event, stored beside the authorised document, and there must
  // be just one of them.
  EXPECT_EQ(getInt("select count(*) from saidaxml where cdempresa = 1 and cdsaida = :c and cdtpsaidaxml = 2",
                   {{"c", cd}}),
            1);
  EXPECT_FALSE(getStr("select nuprotocolocancelamento from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}})
                   .empty());
  // The cancelled invoice keeps its former total here, although its items and receivables are
  // gone.
  EXPECT_EQ(getStr("select vlcancelamento from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), "100");
  EXPECT_EQ(restantes(cd), 0);
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "02");
}

// An invoice the authority may hold ("99" after a send that got no answer)
// is not deleted and keeps its number: "Excluir" is off, and a screen that
// still shows it as before the send is refused by the controller.
TEST_F(CancelamentoNaSefaz, AnInvoiceTheAuthorityMayHoldIsNotDeletedAndKeepsItsNumber) {
  // The send further down gets no answer and waits until this time runs out, so it is kept short.
  exec("update empresawebservice set timeout = 2000 where cdempresa = 1");
  const std::int32_t cd = 811;
  orvane::einvoicetest::notaEmitente(cd, sessao->serverTimestamp());
  // Nothing else stands in the way of a delete: an open receivable, the last number of its series.
  exec("update duplicata set cdstduplicata = 1 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  // With the series standing at this invoice's number, a delete could hand the number back; the
  // check at the end is that it does not.
  exec("update serie set nusequencia = :n where cdempresa = 1 and cdserie = 1", {{"n", cd}});
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(cd));
  ASSERT_TRUE(form.findChild<QAction*>("actexcluir")->isEnabled()) << "not sent yet";
  {
    // Nor while another workstation sends it.
    orvane::platform::db::Connection outra;
    outra.open(orvane::testkit::settingsFor(file));
    orvane::einvoice::TReservaEnvio envio(outra, 1, cd, 2);
    person.clear();
    person.answer(orvane::core::ButtonYes);
    form.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_NE(ultimaMensagem().find("Nota fiscal sendo enviada por outra estação."), std::string::npos)
        << ultimaMensagem();
    EXPECT_EQ(getInt("select count(*) from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 1);
  }
  ASSERT_TRUE(form.Abrir(cd));
  // The form was opened before this send and is not opened again, so it goes on showing the
  // invoice as not sent. The "Excluir" triggered below is thus decided by the controller against
  // the status stored in the meantime.
  authority->fault("enviNFe", orvane::testkit::Fault::Hang);
  EXPECT_FALSE(orvane::einvoice::TControllerFaturamentoNFE::Enviar(cd, true));
  ASSERT_EQ(status(cd), "99");

  person.clear();
  person.answer(orvane::core::ButtonYes);
  form.findChild<QAction*>("actexcluir")->trigger();
  EXPECT_EQ(ultimaMensagem(), "A nota " + std::to_string(cd) +
                                  " está na situação 99 (enviada mas sem a chave) e a SEFAZ pode ter o documento.\r"
                                  "Não é possível excluí-la nem devolver o seu número: use \"Consultar\" para buscar "
                                  "na SEFAZ a situação da nota.\n");
  EXPECT_EQ(getInt("select count(*) from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), 1);
  // The series still stands at this number, so it was not given back for another invoice.
  EXPECT_EQ(getInt("select nusequencia from serie where cdempresa = 1 and cdserie = 1"), cd);
  // Opening again makes the form see status 99, and from then on the action is off as well.
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_FALSE(form.findChild<QAction*>("actexcluir")->isEnabled());
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
}

// Every state of an NF-e invoice through every action on it: the authority
// never holds two authorised documents of one number, the database never two
// invoices of one number, and a document the authority authorised is never
// forgotten by its invoice.
TEST_F(CancelamentoNaSefaz, EveryStateThroughEveryActionKeepsOneDocumentAndOneInvoicePerNumber) {
  // Each invoice brought to status 99 has to wait this time out, and there is one for every
  // action, so it is kept short.
  exec("update empresawebservice set timeout = 1000 where cdempresa = 1");
  Tfrmsaida form;
  form.show();
  using TControllerFaturamentoNFE = orvane::einvoice::TControllerFaturamentoNFE;
  // An invoice in the state asked for, by the road that leads there.
  auto emEstado = [&](const std::string& st, std::int32_t cd) {
    // The other states start from an NF-e of the issuer. 98 is that invoice unsent, 99 a send left
    // without an answer, 04 a send answered with the planned outcome, and 00 a normal send. 02 is
    // the normal send followed by a cancellation from the form. 96 has its own branch because it
    // needs an NFC-e.
    if (st == "96") {
      // An NFC-e (series 2, without customer) issued offline by the company's settings.
      exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms, nustdocumento, "
           "tpentsai, dtemissao, hremissao, dtsaida, hrsaida, cdnfefinalidade, cdtpfrete, dsnaturezaoperacao, cdcfop, "
           "cdtpregimeicms, boconsumidorfinal, cdindpres, cdindintermed, verproc, cnf, cdtpag, vlproduto, vltotal, "
           "vlliquido, vlbaseicms, vlicms, vlpis, vlcofins) values (1, :c, :c, 2, 1, '65', '98', 'S', current_date, "
           "current_time, current_date, current_time, 1, '9', 'VENDA', 5102, 1, 'S', '1', '0', 'Orvane 1.0', :n, 1, "
           "100, 100, 100, 100, 18, 1.65, 7.6)",
           {{"c", cd}, {"n", 20000000 + cd}});
      exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdcfop, qtitem, vlunitario, "
           "vltotal, nusticms, alicms, vlbaseicms, vlicms, nustipi, nustpis, vlbasepis, alpis, vlpis, nustcofins, "
           "vlbasecofins, alcofins, vlcofins) values (1, :c, :c, 1, 'P1', 5102, 2, 50, 100, '00', 18, 100, 18, '99', "
           "'01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6)",
           {{"c", cd}});
      exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, dtemissao, dtvencimento, vlduplicata, cdtpag) "
           "values (1, :d, :c, current_date, current_date, 100, 1)",
           {{"d", cd * 10}, {"c", cd}});
      // The offline form of issue is set for this one send and put back after it, so the action
      // under test meets the company in its normal form.
      exec("update empresanfe set cdformaemissaonfce = 9 where cdempresa = 1");
      TControllerFaturamentoNFE::Enviar(cd, true);
      exec("update empresanfe set cdformaemissaonfce = 1 where cdempresa = 1");
      return;
    }
    orvane::einvoicetest::notaEmitente(cd, sessao->serverTimestamp());
    exec("update duplicata set cdstduplicata = 1 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    if (st == "98") return;
    // The fault is planned just before the send it is meant for, so the action that follows finds
    // the authority answering again.
    if (st == "99") authority->fault("enviNFe", orvane::testkit::Fault::Hang);
    if (st == "04") authority->outcomes({301});
    TControllerFaturamentoNFE::Enviar(cd, true);
    if (st == "02") cancelar(form, cd);
  };
  // Groups keys by what identifies a document. The first 6 digits, state and month, are skipped,
  // and the next 28 are taken: 14 of the CNPJ, 2 of the model, 3 of the series and 9 of the
  // number. The random code and the check digit are left out, so two documents of one number fall
  // together even though their keys differ.
  auto porNumero = [](const std::vector<std::string>& chaves) {
    std::map<std::string, int> n;
    for (const std::string& k : chaves) ++n[k.substr(6, 28)];
    return n;
  };
  // fazer may throw when the program refuses; the loop catches that and then looks at what was
  // left behind.
  struct Acao {
    const char* nome;
    std::function<void(std::int32_t)> fazer;
  };
  // "Excluir" and "Cancelar" go through the form and need answers, while "Enviar" and "Consultar"
  // call the controller directly.
  const Acao acoes[] = {
      {"Excluir",
       [&](std::int32_t cd) {
         if (!form.Abrir(cd)) return;
         person.answer(orvane::core::ButtonYes);
         form.findChild<QAction*>("actexcluir")->trigger();
       }},
      {"Enviar", [](std::int32_t cd) { TControllerFaturamentoNFE::Enviar(cd, true); }},
      {"Consultar",
       [](std::int32_t cd) {
         std::vector<std::string> avisos;
         TControllerFaturamentoNFE::Consulta(cd, &avisos, false);
       }},
      {"Cancelar", [&](std::int32_t cd) { cancelar(form, cd); }},
  };
  // Raised before use: six states by four actions give invoices 901 to 924. They share one
  // database and one authority, so the checks for duplicates also cover every invoice of the
  // rounds before.
  std::int32_t cd = 900;
  for (const std::string st : {"98", "99", "00", "02", "04", "96"}) {
    for (const Acao& a : acoes) {
      SCOPED_TRACE(st + " " + a.nome);
      const std::int32_t nota = ++cd;
      // Bringing an invoice to its state may leave answers unused, and so may the action before.
      // They are dropped both times, so that no later question takes them.
      person.forgetAnswers();
      emEstado(st, nota);
      ASSERT_EQ(status(nota), st) << ultimaMensagem();
      person.forgetAnswers();
      person.clear();
      try {
        a.fazer(nota);
      } catch (const std::exception&) {
        // a refusal: what it left is checked below
      }
      // Looks at all the keys authorised so far, so a second document made for an earlier invoice
      // is found as well.
      for (const auto& [numero, n] : porNumero(authority->authorisedKeys()))
        EXPECT_EQ(n, 1) << "two documents authorised for " << numero;
      EXPECT_EQ(getInt("select count(*) from (select cdserie, nudocfiscalicms, nusaida from saida where cdempresa = 1 "
                       "and nudocfiscalicms in ('55', '65') and nusaida > 0 group by cdserie, nudocfiscalicms, nusaida "
                       "having count(*) > 1)"),
                0);
      // A document the authority holds authorised is known to its invoice, unless
      // the invoice of a homologation document was deleted.
      const std::string chave = getStr("select nuchavenfe from saida where cdempresa = 1 and cdsaida = :c",
                                       {{"c", nota}});
      const bool existe = getInt("select count(*) from saida where cdempresa = 1 and cdsaida = :c", {{"c", nota}}) > 0;
      // Finds this invoice's document among the authorised keys: the 9 digits from position 25 are
      // the number, which equals the invoice's code, and the 2 from position 20 are the model.
      // State 96 is an NFC-e and so model 65, the others are 55.
      for (const std::string& k : authority->authorisedKeys())
        if (std::stoll(k.substr(25, 9)) == nota && k.substr(20, 2) == (st == "96" ? "65" : "55")) {
          // After a send without an answer the authority may have authorised the document while
          // the invoice has not learnt it. The key is then looked for in the stored XML of type 3
          // and not in the invoice's row.
          if (existe && status(nota) == "99") {
            // Not known yet, but kept: the signed document the next query settles.
            EXPECT_NE(orvane::einvoice::TModelSaidaXML::dsxml(nota, 3).find("Id=\"NFe" + k + "\""),
                      std::string::npos);
          } else if (existe) {
            EXPECT_EQ(chave, k);
            EXPECT_TRUE(status(nota) == "00" || status(nota) == "02") << status(nota);
          } else {
            EXPECT_EQ(std::string(a.nome), "Excluir");
          }
        }
      // What may and may not go: an invoice the authority may hold is never deleted.
      if (std::string(a.nome) == "Excluir" && (st == "99" || st == "96" || st == "02")) {
        EXPECT_TRUE(existe);
      }
    }
  }
  exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
}

TEST_F(CancelamentoNaSefaz, ALocalFailureAfterAcceptanceLeavesTheAuthoritysStatusAndCancelFinishesIt) {
  // The trigger created next refuses the deletion of items. It strikes after the authority has
  // accepted the cancellation, when the program removes what is linked to the invoice.
  const std::int32_t cd = autorizada(802);
  orvane::platform::db::runScript(conn,
                                  "create exception e_limpeza 'limpeza recusada';\n"
                                  "set term ^;\n"
                                  "create trigger t_limpeza for itsaida before delete as begin "
                                  "exception e_limpeza; end^\n"
                                  "set term ;^\n");
  Tfrmsaida form;
  form.show();
  cancelar(form, cd);
  EXPECT_EQ(status(cd), "02") << "as the authority has it";
  EXPECT_FALSE(getStr("select nuprotocolocancelamento from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}})
                   .empty());
  // Item, receivable and movement are all still there: 1 + 1 + 1 = 3. A clean-up that kept part of
  // its work would give a lower number and leave the invoice half cleared.
  EXPECT_EQ(restantes(cd), 3) << "the clean-up rolled back whole";
  bool avisou = false;
  for (const auto& m : person.messages()) avisou |= m.text.find("limpeza recusada") != std::string::npos;
  EXPECT_TRUE(avisou) << ultimaMensagem();
  // "Cancelar" stays offered and finishes the clean-up alone.
  exec("drop trigger t_limpeza");
  ASSERT_TRUE(form.Abrir(cd));
  EXPECT_TRUE(form.findChild<QAction*>("actcancelarnota")->isEnabled());
  // The count is taken before the second "Cancelar", and an equal count afterwards shows that the
  // clean-up needed no new request.
  const std::size_t eventos = authority->requestCount();
  // Only the Yes is queued. No justification is needed the second time, since the cancellation
  // itself is already registered.
  person.answer(orvane::core::ButtonYes);
  form.findChild<QAction*>("actcancelarnota")->trigger();
  EXPECT_EQ(authority->requestCount(), eventos) << "nothing sent to the authority again";
  EXPECT_EQ(status(cd), "02");
  EXPECT_EQ(restantes(cd), 0) << ultimaMensagem();
}

namespace fs = std::filesystem;

// An authorised NF-e of the company (CNPJ 12.345.678/0001-95) numbered `numero`
// with one item of product `produto`, written to `arquivo`; its access key.
std::string escreverNFe(const fs::path& arquivo, int numero, const std::string& produto) {
  namespace nfe = orvane::dfe::nfe;
  // The component builds the XML and the access key from the fields, so the file's content and its
  // key agree with each other.
  nfe::TZAZiNFe componente;
  nfe::NotaFiscal& nota = componente.NotasFiscais.Add();
  nfe::TNFe& n = nota.NFe();
  orvane::testdfe::fillBase(n, 55);
  n.Ide.tpAmb = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  n.Ide.nNF = numero;
  // Derived from the number, 901 giving 40000901, so each file has a code of its own.
  n.Ide.cNF = 40000000 + numero;
  n.Det[0].Prod.cProd = produto;
  std::string xml = nota.GerarXML();
  // The document is put inside nfeProc below, and an XML declaration may stand only at the very
  // start of a file, so the inner one is cut off.
  if (xml.rfind("<?xml", 0) == 0) xml = xml.substr(xml.find("?>") + 2);
  // The identifier is "NFe" followed by the key, so the first three characters are skipped.
  const std::string chave = n.infNFe.ID.substr(3);
  fs::create_directories(arquivo.parent_path());
  // The authorisation is written round the document by hand: a protocol with the same key and an
  // authorised status, which makes the file look like one the authority returned. The temporary
  // stream is closed at the end of the statement, before anyone reads the file.
  std::ofstream(arquivo, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      << xml << "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" << chave
      << "</chNFe><dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto><nProt>135250000000" << numero
      << "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
  return chave;
}

TEST_F(AcoesSaida, TheImportEntriesImportTheirFilesAndTellIt) {
  // Prepares what the imported files refer to: the company has the issuer's CNPJ, the series and
  // the type exist with their operation codes, product 1 is known, and there is a status for new
  // customers. "update or insert" lets the rows exist already or not.
  script(
      "update empresa set nucnpj = '12.345.678/0001-95', cduf = 35 where cdempresa = 1;"
      "update serie set nuserie = '1' where cdempresa = 1 and cdserie = 1;"
      "update tpsaida set cdcfopduf = 5102, cdcfopfuf = 6102 where cdempresa = 1 and cdtpsaida = 1;"
      "update or insert into produto (cdempresa, cdproduto, nmproduto, boativar, nuclfiscal, cdunidade, cdorigem) "
      "values (1, 1, 'PRODUTO DE TESTE', 'S', '84713012', 1, '0') matching (cdempresa, cdproduto);"
      "update or insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo) values (1, 9, 'NOVO', 'S') "
      "matching (cdempresa, cdstcliente);");
  // The session still holds the company as it was before the script, so it is loaded again before
  // the first import.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  const fs::path dir = orvane::testkit::testDir() / ("saida-importar-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto disse = [this](const std::string& texto) {
    for (const auto& m : person.messages())
      if (m.text == texto) return true;
    return false;
  };
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));

  // One file: the new invoice is opened.
  const std::string chave = escreverNFe(dir / "um" / "901.xml", 901, "1");
  person.answerPath(dir / "um" / "901.xml");
  form.findChild<QAction*>("actImportarArquivoXML")->trigger();
  EXPECT_TRUE(disse("XML Importado."));
  // The form was showing 701, so number 901 here means that the import itself moved it to the new
  // invoice.
  EXPECT_EQ(form.regras().qry().field("nusaida").asInt64(), 901);
  EXPECT_EQ(getStr("select nuchavenfe from saida where cdempresa = 1 and nusaida = 901"), chave);

  // A folder of invoices, and a folder whose items name a product not yet known.
  escreverNFe(dir / "pasta" / "902.XML", 902, "1");
  // The file name ends in capitals, 902.XML, so the folder import must accept the extension in
  // either case.
  person.answerPath(dir / "pasta");
  form.findChild<QAction*>("actImportarDiretorioXML")->trigger();
  EXPECT_TRUE(disse("XML´s Importado."));
  EXPECT_EQ(getStr("select count(*) from saida where cdempresa = 1 and nusaida = 902"), "1");
  // Product 77 is not in the database, unlike product 1 of the other files. The product import has
  // to create it under the code the file gives.
  escreverNFe(dir / "produtos" / "903.xml", 903, "77");
  person.answerPath(dir / "produtos");
  form.findChild<QAction*>("actImportarProdutoDiretorioXML")->trigger();
  EXPECT_TRUE(disse("Produtos Importados."));
  EXPECT_EQ(getStr("select count(*) from produto where cdempresa = 1 and cdproduto = 77"), "1");

  // The correction letter of the open invoice, from its event file.
  person.clear();
  form.Abrir(static_cast<std::int32_t>(
      std::stoll(getStr("select cdsaida from saida where cdempresa = 1 and nusaida = 901"))));
  // The event names the same key as invoice 901. Its identifier is put together from "ID", the
  // event type 110110, the key and the two-digit sequence 01, in agreement with the fields inside.
  std::ofstream(dir / "cce.xml", std::ios::binary)
      << "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
         "<infEvento Id=\"ID110110" << chave << "01\"><chNFe>" << chave
      << "</chNFe><dhEvento>2024-05-10T14:30:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1"
         "</nSeqEvento><detEvento versao=\"1.00\"><xCorrecao>Peso bruto: 12 kg</xCorrecao></detEvento></infEvento>"
         "</evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat><chNFe>" << chave
      << "</chNFe><tpEvento>110110</tpEvento><nProt>135240000000001</nProt></infEvento></retEvento></procEventoNFe>";
  person.answerPath(dir / "cce.xml");
  form.findChild<QAction*>("actimportarXMLCartaCorrecao")->trigger();
  EXPECT_TRUE(disse("XML Importado."));
  EXPECT_EQ(getStr("select dscartacorrecao from cartacorrecao c inner join saida s on s.cdsaida = c.cdsaida "
                   "where s.nusaida = 901"),
            "Peso bruto: 12 kg");
  // The letter is in the form's own query as well, so the import has refreshed the screen and not
  // just written the row.
  EXPECT_EQ(form.regras().qrycartacorrecao().recordCount(), 1);
  fs::remove_all(dir);
}

}  // namespace
