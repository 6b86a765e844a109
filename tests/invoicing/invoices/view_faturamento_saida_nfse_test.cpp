// The "NFSE" menu of the outgoing-invoice form offscreen against the local national
// interface: a service invoice of São Paulo (national standard) sent from the form,
// stored authorised with the interface's key and printed, its DANFSe written as PDF,
// its XML exported into the folder picked and the note cancelled and printed again; a
// SigCorp city's DANFSE fetched from its local service.
// In a Prescon city, against the local Prescon service, the note the send numbered is
// fetched by the authentication code of its answer and recorded.
// A billing run's "NFS-e + Fatura" e-mails the authorised NFS-e with its invoice and
// slip, read back from the local SMTP server.
#include <QAction>
#include <QDialog>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include "app/modulos.h"
#include "einvoice/issue/view/registro.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "session/company/orm/segredo.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/view/dialogo_richedit.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/view/cobranca.h"
#include "persistence/model/instalacao.h"
#include "persistence/model/main.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "invoicing/billing/view/envio_email.h"
#include "invoicing/billing/view/faturamento.h"
#include "invoicing/billing/view/registro.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/platform/report/reading.h"
#include "tests/support/national_interface.h"
#include "tests/support/prescon_service.h"
#include "tests/support/sigcorp_service.h"
#include "tests/support/smtp_server.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"

namespace {

namespace fs = std::filesystem;
using orvane::invoicing::view::Tfrmsaida;

std::string lerArquivoForm(const fs::path& p) {
  std::ifstream i(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
}

class NFSeNoFormulario : public orvane::uitest::SessionFixture {
 protected:
  struct Previa : orvane::platform::report::Previewer {
    std::vector<int> paginas;
    void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
      paginas.push_back(d.pageCount());
    }
  };
  static fs::path& pasta() {
    static fs::path p;
    return p;
  }
  static void SetUpTestSuite() {
    pasta() = orvane::testkit::testDir() / ("invoicing-nfse-" + std::to_string(::getpid()));
    fs::create_directories(pasta() / "config");
    orvane::platform::os::setConfigDir(pasta() / "config");
  }
  void SetUp() override {
    SessionFixture::SetUp();
    // The slips print through the printed form the program installs.
    orvane::app::registerSlipPrinting();
    // The issuing roads' operations of the invoice screens, as the program installs them.
    orvane::einvoice::view::registerInvoiceOperations();
    orvane::einvoicetest::prepararEmitente(pasta());
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::platform::report::setPreviewer(&previa);
    servidor = std::make_unique<orvane::testkit::NationalInterface>(orvane::testkit::NationalInterfaceConfig{
        fs::path(ORVANE_NFSE_SCHEMAS_DIR) / "PadraoNacional" / "1.01", orvane::testdfe::testCertificates().caPem});
    orvane::einvoicetest::usarAutoridade(pasta() / "sem-servicos.ini");
    std::ofstream(orvane::platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[PadraoNacional]\r\nVersao=1.01\r\nHomRecepcionar=" << servidor->url("/SefinNacional") << "\r\n"
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=PadraoNacional\r\nVersao=1.01\r\n";
    salvar = pasta() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(salvar);
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, pathschemas, "
         "boarquivosalvar, bomontarpathschema, pathpdf, patharquivodanfse) values (1, 1, 'Prefeitura de São Paulo', "
         ":p, :s, 'S', 'S', :f, :d)",
         {{"p", salvar.string()},
          {"s", std::string(ORVANE_NFSE_SCHEMAS_DIR)},
          {"f", (salvar / "pdf").string()},
          {"d", std::string(ORVANE_TEST_SOURCE_DIR) + "/printforms/nfse/modelos/DANFSEPadrao.fr3"}});
    exec("update empresa set nuinscmunicipal = '12345' where cdempresa = 1");
    exec("update cliente set email = 'cliente@teste.test' where cdcliente = 1");
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 9, '98', 'NFSE', '1', 0)");
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata, bovlduplicatadiferentevltotal, "
         "cdlistaservico, cdnbs, dstituloemail, dsassuntoemail) values (1, 9, 'SERVICO', 'N', 'N', 101, 115011000, "
         "'NFS-e <NUSAIDA>', 'Total <VLTOTAL>')");
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
         "nustdocumento, tpentsai, dtemissao, hremissao, dtsaida, cdtpregimeicms, cdnfsetribnac, vlservico, vltotal, "
         "vlliquido, vliss) values (1, 901, 901, 9, 9, 1, '98', '98', 'S', current_date, current_time, current_date, "
         "1, 10101, 100, 100, 100, 2)");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, qtitem, vlunitario, vltotal, "
         "aliss, vliss) values (1, 901, 901, 1, 'P1', 1, 100, 100, 2, 2)");
  }
  void TearDown() override {
    servidor.reset();
    fs::remove(orvane::platform::os::executableDir() / "ZAZiNFSeXServicos.ini");
    orvane::platform::report::setPreviewer(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }
  void executar(Tfrmsaida& f, const char* nome) {
    QAction* a = f.findChild<QAction*>(nome);
    ASSERT_NE(a, nullptr) << nome;
    a->trigger();
  }
  std::string coluna(const char* nome) {
    return getStr(std::string("select ") + nome + " from saida where cdempresa = 1 and cdsaida = 901");
  }
  std::string mensagens() const {
    std::string t;
    for (const auto& m : person.messages()) t += m.text + "\n";
    return t;
  }
  orvane::persistence::Tdtmmain dtm;
  Previa previa;
  std::unique_ptr<orvane::testkit::NationalInterface> servidor;
  fs::path salvar;
};

TEST_F(NFSeNoFormulario, SentFromTheFormStoredPrintedExportedAndCancelled) {
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(901));
  QAction* menu = form.findChild<QAction*>("actnfsemenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isEnabled());
  // "NFSE" drops down the record bar's button.
  auto* botao = form.findChild<QToolButton*>("btnnfse");
  ASSERT_NE(botao, nullptr);
  EXPECT_EQ(botao->defaultAction(), menu);
  EXPECT_EQ(botao->popupMode(), QToolButton::InstantPopup);
  executar(form, "actnfseGerarEnviarSincrono");
  ASSERT_EQ(servidor->notas().size(), 1u) << mensagens() << ::testing::PrintToString(servidor->recusas());
  const orvane::testkit::NationalInterface::Nota nota = servidor->notas().begin()->second;
  EXPECT_EQ(coluna("nustdocumento"), "00");
  EXPECT_EQ(coluna("nuchavenfse"), nota.chave);
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(901, 1), nota.nfse);
  // The NFS-e file, named by the 50 digits of the key the interface returned.
  bool arquivo = false;
  for (const auto& e : fs::recursive_directory_iterator(salvar))
    if (e.path().filename() == nota.chave + "-nfse.xml") arquivo = lerArquivoForm(e.path()) == nota.nfse;
  EXPECT_TRUE(arquivo) << mensagens();
  // Printed as it was authorised (the preview stands for the printer).
  ASSERT_EQ(previa.paginas.size(), 1u);
  EXPECT_GE(previa.paginas[0], 1);
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "00");

  person.answerPath(salvar);
  executar(form, "actnfsegerarpdf");
  bool temPdf = false;
  for (const auto& m : person.messages())
    if (m.text.rfind("PDF gerado em ", 0) == 0) {
      const fs::path f = m.text.substr(14);
      temPdf = fs::exists(f) && f.filename().string() == nota.chave + "-nfse.pdf";
      if (temPdf) {
        EXPECT_NE(orvane::testreport::pdfText(f).find("0000.00000005001"), std::string::npos);
      }
    }
  EXPECT_TRUE(temPdf) << mensagens();

  // "Exportar XML" into the folder the person picks.
  person.answerPath(salvar / "exportado");
  executar(form, "actexportarxmlnfse");
  EXPECT_NE(mensagens().find("Exportação concluída!"), std::string::npos) << mensagens();
  // The XML is named by the note's long key (state, month, CNPJ, model 56, number).
  const std::string chaveLonga = coluna("nuchavenfe");
  EXPECT_EQ(chaveLonga.size(), 37u) << chaveLonga;
  EXPECT_EQ(lerArquivoForm(salvar / "exportado" / (chaveLonga + "-nfse.xml")), nota.nfse);

  // The e-mail of the NFS-e: the XML and the DANFSe attached, the type's texts filled.
  std::vector<orvane::messaging::TPFormatarEmail> pedidos;
  orvane::messaging::instalarComposerEmail([&pedidos](const orvane::messaging::TPFormatarEmail& p) {
    pedidos.push_back(p);
    return true;
  });
  QAction* email = form.findChild<QAction*>("actnfseemail");
  ASSERT_NE(email, nullptr);
  EXPECT_TRUE(email->isEnabled());
  executar(form, "actnfseemail");
  orvane::messaging::instalarComposerEmail(nullptr);
  ASSERT_EQ(pedidos.size(), 1u) << mensagens();
  EXPECT_EQ(pedidos[0].dstitulo, "NFS-e 5001");
  EXPECT_NE(pedidos[0].listfile.find(chaveLonga + "-nfse.xml"), std::string::npos) << pedidos[0].listfile;
  EXPECT_NE(pedidos[0].listfile.find(nota.chave + "-nfse.pdf"), std::string::npos) << pedidos[0].listfile;

  // Asked for by its RPS, the note found is the one recorded: nothing issued again,
  // the stored document kept, and printed.
  executar(form, "actnfseConsultarNFSeRPS");
  EXPECT_EQ(servidor->notas().size(), 1u);
  EXPECT_EQ(coluna("nustdocumento"), "00") << mensagens();
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(901, 1), nota.nfse);
  EXPECT_EQ(coluna("nurps"), "901");
  EXPECT_EQ(coluna("nusaida"), "5001");
  EXPECT_EQ(previa.paginas.size(), 2u);
  // Sent again, the interface's NFS-e of that RPS is found: none issued twice.
  executar(form, "actnfseGerarEnviarSincrono");
  EXPECT_EQ(servidor->notas().size(), 1u) << mensagens();
  EXPECT_EQ(coluna("nustdocumento"), "00");
  EXPECT_EQ(coluna("nurps"), "901");
  const std::size_t impressas = previa.paginas.size();

  // Cancelled, the invoice is opened again and its DANFSe printed.
  executar(form, "actnfseCancNFSe");
  EXPECT_EQ(coluna("nustdocumento"), "02") << mensagens();
  EXPECT_EQ(servidor->notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "02");
  EXPECT_EQ(previa.paginas.size(), impressas + 1);
  // A later query leaves it cancelled.
  executar(form, "actnfseConsultarNFSeRPS");
  EXPECT_EQ(coluna("nustdocumento"), "02") << mensagens();
}

// Prescon answers the send with the NFS-e number and its authentication code only: the
// form's "Enviar" fetches the NFS-e page by that code and records the invoice with it.
TEST_F(NFSeNoFormulario, PresconSentFromTheFormRecordedByTheCodeOfItsAnswer) {
  orvane::testkit::ServicoPrescon prescon(orvane::testdfe::testCertificates().caPem);
  prescon.im = "12345";
  prescon.senha = "segredo";
  std::ofstream(orvane::platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=Prescon\r\nVersao=1.00\r\nHomRecepcionar="
      << prescon.url() << "\r\nProRecepcionar=" << prescon.url() << "\r\n";
  exec("update empresanfse set userweb = '12345', senhaweb = :s where cdempresa = 1",
       {{"s", orvane::masterdata::TSegredo("segredo").armazenado()}});
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(901));
  executar(form, "actnfseGerarEnviarSincrono");
  std::vector<std::string> chamadas;
  for (const auto& c : prescon.chamadas()) chamadas.push_back(c.operacao.empty() ? c.method + " " + c.target : c.operacao);
  EXPECT_EQ(chamadas, (std::vector<std::string>{"getToken", "getNextInvoice", "setInvoice",
                                                "GET /prescon/ws.php?codigo=AB123&nome=xml"}))
      << mensagens();
  EXPECT_EQ(coluna("nustdocumento"), "00") << mensagens();
  EXPECT_EQ(coluna("nunfse"), "123");
  EXPECT_EQ(coluna("nurps"), "901");
  const std::string xml = orvane::einvoice::TModelSaidaXML::dsxml(901, 1);
  EXPECT_NE(xml.find("<codigoAutenticacao>AB123</codigoAutenticacao>"), std::string::npos) << xml;
  // The invoice shown again, with the NFS-e's number.
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "00");
  EXPECT_EQ(form.regras().qry().field("nusaida").asInt64(), 123);
}

// "Importar XML do arquivo": in a city of an ABRASF 1.00 family, the NFS-e saved from
// the portal attaches to the invoice shown, which is opened again; a file of another
// value shows its refusal and changes nothing.
TEST_F(NFSeNoFormulario, ThePortalsNFSeFileImportedIntoTheInvoiceShown) {
  std::ofstream(orvane::platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=GovBr\r\nVersao=1.00\r\n"
         "HomRecepcionar=https://127.0.0.1:9/GovBr\r\nHomNameSpace=http://tempuri.org\r\n";
  const auto portal = [this](const std::string& valor) {
    const fs::path f = salvar / ("portal-" + valor + ".xml");
    std::ofstream(f, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
           "<Nfse><InfNfse><Numero>740</Numero><CodigoVerificacao>XZ9</CodigoVerificacao><DataEmissao>"
           "2024-06-03T09:00:00</DataEmissao><IdentificacaoRps><Numero>901</Numero><Serie>1</Serie><Tipo>1</Tipo>"
           "</IdentificacaoRps><Servico><Valores><ValorServicos>" << valor << "</ValorServicos></Valores>"
           "<ItemListaServico>1.01</ItemListaServico><Discriminacao>Suporte</Discriminacao></Servico>"
           "<PrestadorServico><IdentificacaoPrestador><Cnpj>12345678000195</Cnpj></IdentificacaoPrestador>"
           "</PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>11222333000181</Cnpj>"
           "</CpfCnpj></IdentificacaoTomador></TomadorServico></InfNfse></Nfse></CompNfse>";
    return f;
  };
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(901));
  person.answerPath(portal("120.00"));
  executar(form, "actImportarArquivoXMLNFSE");
  EXPECT_NE(mensagens().find("Valor do Serviço do XML (120,00) diferente da nota (100,00)."), std::string::npos)
      << mensagens();
  EXPECT_EQ(coluna("nustdocumento"), "98");
  EXPECT_TRUE(orvane::einvoice::TModelSaidaXML::dsxml(901, 1).empty());

  person.answerPath(portal("100.00"));
  executar(form, "actImportarArquivoXMLNFSE");
  EXPECT_NE(mensagens().find("XML Importado."), std::string::npos) << mensagens();
  EXPECT_EQ(form.regras().qry().field("nusaida").asInt64(), 740);
  EXPECT_EQ(form.regras().qry().field("nustdocumento").asString(), "00");
  EXPECT_NE(orvane::einvoice::TModelSaidaXML::dsxml(901, 1).find("<CodigoVerificacao>XZ9</CodigoVerificacao>"),
            std::string::npos);
}

// A SigCorp city: the NFS-e sent from the form to the local SigCorp service, then its
// DANFSE, printed after the send and from the form and made PDF, fetched from the municipality by the
// NFS-e's key (no template printed); a refusal of the municipality is the person's
// error in Portuguese and no file.
TEST_F(NFSeNoFormulario, ASigCorpCitysDanfseIsTheMunicipalitysFetchedByTheKey) {
  namespace sc = orvane::testkit::sigcorpservico;
  orvane::testkit::ServicoSigCorp sigcorp(orvane::testdfe::testCertificates().caPem, false);
  std::ofstream(orvane::platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
      << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=SigCorp\r\nVersao=2.04\r\nHomRecepcionar=" << sigcorp.url()
      << "\r\nHomNameSpace=" << sc::kNsSigCorp << "\r\n";
  // The desktop's viewer: a recording opener first on PATH.
  const fs::path bin = salvar / "bin", abertos = salvar / "abertos.txt";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << abertos.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string caminho = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  ::setenv("PATH", (bin.string() + ":" + caminho).c_str(), 1);
  struct RestauraPath {
    std::string p;
    ~RestauraPath() { ::setenv("PATH", p.c_str(), 1); }
  } restaura{caminho};
  const auto aberto = [&abertos](std::size_t minimo) {
    std::vector<std::string> l;
    for (int i = 0; i < 2400; ++i) {
      l.clear();
      std::ifstream in(abertos);
      for (std::string linha; std::getline(in, linha);)
        if (!linha.empty()) l.push_back(linha);
      if (l.size() >= minimo) break;
      ::usleep(50000);
    }
    return l;
  };
  const auto danfses = [&sigcorp] {
    std::vector<std::string> l;
    for (const auto& c : sigcorp.chamadas())
      if (c.method == "GET") l.push_back(c.target);
    return l;
  };

  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(901));
  const std::size_t impressas = previa.paginas.size();
  executar(form, "actnfseGerarEnviarSincrono");
  ASSERT_EQ(coluna("nustdocumento"), "00") << mensagens() << ::testing::PrintToString(sigcorp.recusas());
  // The access key the municipality gave the NFS-e, beside its InfNfse.
  const std::string chave = std::string(43, '4') + "1";
  ASSERT_NE(orvane::einvoice::TModelSaidaXML::dsxml(901, 1).find("<ChaveAcesso>" + chave + "</ChaveAcesso>"),
            std::string::npos);
  // The print after the send is the municipality's PDF too, opened in the viewer.
  ASSERT_EQ(danfses(), std::vector<std::string>{"/sigcorp/ws/danfse/" + chave}) << mensagens();
  ASSERT_EQ(aberto(1).size(), 1u) << mensagens();
  EXPECT_EQ(previa.paginas.size(), impressas);

  // "Imprimir > Nota Fiscal": the municipality's PDF, opened in the viewer.
  executar(form, "actimprimirsaida");
  ASSERT_EQ(danfses().size(), 2u) << mensagens();
  const std::vector<std::string> l = aberto(2);
  ASSERT_EQ(l.size(), 2u) << mensagens();
  EXPECT_EQ(fs::path(l[1]).filename().string(), chave + "-nfse.pdf");
  EXPECT_EQ(lerArquivoForm(l[1]).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(previa.paginas.size(), impressas);

  // "NFSE > Gerar PDF": the same PDF, written into the folder the person
  // chooses (nothing without a choice), and the person told the file.
  const fs::path escolhida = salvar / "danfse";
  fs::create_directories(escolhida);
  executar(form, "actnfsegerarpdf");
  for (const auto& m : person.messages()) EXPECT_NE(m.text.rfind("PDF gerado em ", 0), 0u) << "no folder, no file";
  person.answerPath(escolhida);
  executar(form, "actnfsegerarpdf");
  fs::path pdf;
  for (const auto& m : person.messages())
    if (m.text.rfind("PDF gerado em ", 0) == 0) pdf = m.text.substr(14);
  ASSERT_FALSE(pdf.empty()) << mensagens();
  EXPECT_EQ(pdf, escolhida / (chave + "-nfse.pdf"));
  EXPECT_EQ(lerArquivoForm(pdf).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(danfses().size(), 3u);

  // Refused by the municipality: the person is told why and no file is left.
  fs::remove(pdf);
  fs::remove(l[1]);
  sigcorp.erroDanfse = R"({"erros":[{"codigo":"E1","descricao":"Nota em processamento"}]})";
  const std::size_t antes = person.messages().size();
  executar(form, "actimprimirsaida");
  EXPECT_EQ(danfses().size(), 4u);
  ASSERT_GT(person.messages().size(), antes);
  EXPECT_NE(person.messages().back().text.find("Não foi possível obter o DANFSE da prefeitura.\rE1 - Nota em processamento"),
            std::string::npos)
      << mensagens();
  EXPECT_FALSE(fs::exists(l[1]));
  executar(form, "actnfsegerarpdf");
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(aberto(2).size(), 2u);
}

// The billing run's invoice tab: "Enviar" sends the selected invoices not
// sent yet, each answer recorded; "Consultar NFSE" asks for those sent and
// waiting by their RPS; each refuses when no selected invoice has its status.
TEST_F(NFSeNoFormulario, TheBillingRunsInvoiceTabSendsAndAsksForTheSelectedInvoices) {
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, bonfse) values "
       "(1, 1, 'SERVICOS', 9, 'S', 'S')");
  exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
       "dtvencimento) values (1, 20, 1, 4, current_date, current_date)");
  exec("update saida set cdfaturamento = 20 where cdempresa = 1 and cdsaida = 901");
  orvane::services::view::registerBillingForms();
  orvane::services::view::TfrmFaturamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(20)) << mensagens();
  ASSERT_EQ(form.qrysaida().recordCount(), 1);
  const auto acionar = [&](const char* nome) {
    QAction* a = form.findChild<QAction*>(nome);
    ASSERT_NE(a, nullptr) << nome;
    EXPECT_TRUE(a->isVisible() && a->isEnabled()) << nome;
    person.clear();
    a->trigger();
  };
  const auto ultimaMensagem = [&] { return person.messages().empty() ? "" : person.messages().back().text; };
  acionar("actsaidaconsultarnfse");
  EXPECT_EQ(ultimaMensagem(), "Não existem notas com o status \"Enviado\".");
  EXPECT_TRUE(servidor->notas().empty());

  acionar("actenviarnfsegrade");
  ASSERT_EQ(servidor->notas().size(), 1u) << mensagens() << ::testing::PrintToString(servidor->recusas());
  EXPECT_EQ(coluna("nustdocumento"), "00");
  EXPECT_EQ(orvane::einvoice::TModelSaidaXML::dsxml(901, 1), servidor->notas().begin()->second.nfse);
  EXPECT_EQ(form.qrysaida().field("nustdocumento").asString(), "00") << "the grid shows it again";
  EXPECT_TRUE(previa.paginas.empty()) << "sent silently";
  acionar("actenviarnfsegrade");
  EXPECT_EQ(ultimaMensagem(), "Não existem notas com o status \"Não Enviado\".");

  // Sent and waiting for its NFS-e: found by its RPS and recorded, none issued again.
  exec("update saida set nustdocumento = '99' where cdempresa = 1 and cdsaida = 901");
  ASSERT_TRUE(form.Abrir(20));
  acionar("actsaidaconsultarnfse");
  EXPECT_EQ(coluna("nustdocumento"), "00") << mensagens();
  EXPECT_EQ(servidor->notas().size(), 1u);
}

// "NFS-e + Fatura" of a run of service invoices: refused while no invoice has its NFS-e;
// once authorised, the sending form sends the invoice's XML, its DANFSe and the
// invoice with its slip to the customer's slip address, with the invoice type's texts.
TEST_F(NFSeNoFormulario, TheBillingRunsNFSeGoesWithTheInvoiceAndItsSlip) {
  orvane::platform::os::SettingsStore(orvane::persistence::kInstallationScope)
      .setValue(orvane::persistence::kInstallationKey, "EmailCertificadosConfiaveis",
                orvane::nettest::pki().caCert.string());
  sessao->usuario.email_.SmtpUser = "vendas@orvane.test";
  sessao->usuario.email_.SmtpPass = "Senha-SMTP-7";
  orvane::testkit::SmtpServerOptions o;
  o.cert = orvane::nettest::pki().serverCert;
  o.key = orvane::nettest::pki().serverKey;
  orvane::testkit::SmtpServer smtp(o);
  exec("update empresa set tpenvioemail='Z', emailsmtp='127.0.0.1', emailporta=:p, boemailssl='N', boemailtls='S' "
       "where cdempresa=1",
       {{"p", smtp.port()}});
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo, "
       "vlsaldoinicial, vlsaldo) values (1, 1, 1, 1, 237, 'BRADESCO', '1234-5', '45.678-9', current_date, 0, 0)");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa, "
       "tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira, cdcedente, "
       "dsespecie, boaceite, dsboleto, dsboletocarne, dsboletofatura) values (1, 1, 1, 'BRADESCO 09', 'S', 0, 0, "
       "'400', 1, 1, 1, '09', '1234567', 'DM', 'N', '645', '646', '647')");
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email, boboleto) values "
       "(1, 1, 1, 'boleto@cliente.test', 'S')");
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdsaida, cdcliente, "
       "dtemissao, dtvencimento, vlduplicata, vlsaldo, cdsetboleto) values (1, 9011, '901/1', 1, 1, 901, 1, "
       "current_date, current_date + 30, 100, 100, 1)");
  exec("insert into eventoemail (cdempresa, cdeventoemail, nmeventoemail, dstitulo, dsassunto) values "
       "(1, 7, 'FATURAS', 'Fatura <NUDUPLICATA>', 'Segue a fatura.')");
  exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, cdtpsaida, bopedido, bonfse, "
       "cdeventoemail) values (1, 1, 'SERVICOS', 9, 'S', 'S', 7)");
  exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
       "dtvencimento) values (1, 20, 1, 4, current_date, current_date)");
  exec("update saida set cdfaturamento = 20 where cdempresa = 1 and cdsaida = 901");
  orvane::messaging::view::registerForms();
  orvane::finance::view::registerCollectionForms();
  orvane::services::view::registerBillingForms();
  orvane::uitest::RoteiroDialogo roteiro;
  orvane::ui::view::setExecucaoDialogo(&roteiro);
  orvane::services::view::Tfrmfaturamentoenvioemail::setEspera([](std::int64_t) {});
  struct Limpar {
    ~Limpar() {
      orvane::ui::view::setExecucaoDialogo(nullptr);
      orvane::services::view::Tfrmfaturamentoenvioemail::setEspera(nullptr);
      orvane::messaging::instalarComposerEmail(nullptr);
      orvane::finance::entradasCobranca() = {};
    }
  } limpar;
  roteiro.passos = [](QDialog& d) {
    auto& e = dynamic_cast<orvane::services::view::Tfrmfaturamentoenvioemail&>(d);
    EXPECT_EQ(e.envio().mtb().recordCount(), 1);
    e.actEnviarTodosExecute();
    return int(QDialog::Accepted);
  };
  orvane::services::view::TfrmFaturamento form;
  form.show();
  ASSERT_TRUE(form.Abrir(20)) << mensagens();
  const auto acionar = [&](const char* nome) {
    QAction* a = form.findChild<QAction*>(nome);
    ASSERT_NE(a, nullptr) << nome;
    EXPECT_TRUE(a->isVisible() && a->isEnabled()) << nome;
    person.clear();
    a->trigger();
  };
  acionar("actemailnfsefatura");
  EXPECT_EQ(person.messages().back().text, "Nenhum cliente está configurado o boleto.");
  EXPECT_EQ(roteiro.mostrados, 0);

  acionar("actenviarnfsegrade");
  ASSERT_EQ(servidor->notas().size(), 1u) << mensagens();
  const orvane::testkit::NationalInterface::Nota nota = servidor->notas().begin()->second;
  ASSERT_TRUE(form.Abrir(20));
  acionar("actemailnfsefatura");
  ASSERT_EQ(roteiro.mostrados, 1) << mensagens();
  const auto recebidos = smtp.received();
  ASSERT_EQ(recebidos.size(), 1u) << mensagens();
  const orvane::testkit::ReceivedMail& m = recebidos[0];
  EXPECT_EQ(m.to, std::vector<std::string>{"boleto@cliente.test"});
  EXPECT_EQ(m.subject, "NFS-e 5001");
  ASSERT_EQ(m.attachments.size(), 3u);
  EXPECT_EQ(m.attachments[0].filename,
            getStr("select nuchavenfe from saida where cdempresa = 1 and nunfse = 5001") + "-nfse.xml");
  EXPECT_EQ(m.attachments[0].bytes, nota.nfse);
  EXPECT_EQ(m.attachments[1].filename, nota.chave + "-nfse.pdf");
  auto ler = [&](const orvane::testkit::ReceivedAttachment& a) {
    const fs::path f = salvar / ("lido-" + a.filename);
    std::ofstream(f, std::ios::binary) << a.bytes;
    return orvane::testreport::pdfText(f);
  };
  EXPECT_NE(ler(m.attachments[1]).find("0000.00000005001"), std::string::npos);
  EXPECT_EQ(m.attachments[2].filename.rfind("boleto ", 0), 0u) << m.attachments[2].filename;
  const std::string fatura = ler(m.attachments[2]);
  const std::string numero = getStr("select nuduplicata from duplicata where cdduplicata = 9011");
  for (const std::string& visto : {std::string("FATURA"), "Nº " + numero, std::string("CLIENTE TESTE SA"),
                                   std::string("R$ 100,00")})
    EXPECT_NE(fatura.find(visto), std::string::npos) << visto << "\n" << fatura;
  EXPECT_TRUE(std::regex_search(fatura, std::regex(R"(2379\d\.\d{5} \d{5}\.\d{6} \d{5}\.\d{6} \d \d{14})")))
      << fatura;
  EXPECT_EQ(getStr("select boemailenviado from saida where cdempresa = 1 and cdsaida = 901"), "S");
}

}  // namespace
