// What is done with a stored NF-e: its XML exported, its PDF written (also for a
// list of invoices, read in blocks of 1,500 codes), its DANFE printed from the
// XML store, its summary read, and a document downloaded by its key.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/pesquisa_saida.h"
#include "einvoice/issue/zazi/nfe_abr.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "platform/os/system.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/report/reading.h"
#include "ui/search/controller/localizar_saida.h"

namespace orvane::einvoicetest {
namespace {

// What the viewer stand-in wrote into the pipe `fila`, read until it closes
// it: the wait ends with the stand-in's own line. The pipe is opened without
// blocking, so a stand-in that never starts fails the test after two minutes
// instead of hanging it.
std::string linhaDoVisor(const std::filesystem::path& fila) {
  const int fd = ::open(fila.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return "pipe not opened";
  std::string lido;
  for (;;) {
    // Until the stand-in has written or closed its end (no writer yet
    // is neither).
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, 120000);
    if (n == 0) {
      lido += "[no viewer within two minutes]";
      break;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    char buf[4096];
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r > 0) {
      lido.append(buf, static_cast<std::size_t>(r));
      continue;
    }
    if (r < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    break;  // the stand-in closed its end
  }
  ::close(fd);
  return lido;
}

using einvoice::TControllerFaturamentoNFE;
using einvoice::TDfeZazi;

std::string lido(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string mensagemDeErro(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

class DocumentoGuardado : public IssueFixture {
 protected:
  std::filesystem::path pastaNova(const char* nome) {
    const auto p = pasta / ::testing::UnitTest::GetInstance()->current_test_info()->name() / nome;
    std::filesystem::create_directories(p);
    return p;
  }
};

// With no folder set, or the program's own, the NF-e files go to the company's
// folder in the user's data folder, never the current one; a folder that would
// leave it is refused as before.
TEST_F(DocumentoGuardado, WithNoFolderSetTheFilesGoToTheCompanysDataFolder) {
  const std::filesystem::path dados = pastaNova("dados");
  const char* antes = std::getenv("XDG_DATA_HOME");
  const std::string guardado = antes ? antes : "";
  ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
  const std::filesystem::path esperada = dados / "orvane" / "empresas" / "1" / "nfe";
  for (const std::string& pastaSalvar : {std::string(), platform::os::executableDir().string()}) {
    exec("update empresanfe set dspathsalvar = :p where cdempresa = 1",
         {{"p", pastaSalvar.empty() ? core::Value() : core::Value(pastaSalvar)}});
    TDfeZazi& dfe = TDfeZazi::sessao();
    dfe.LerConfiguracao();
    dfe::nfe::TZAZiNFe componente;
    dfe.AplicarConfiguracao(componente);
    auto& a = componente.Configuracoes.Arquivos;
    EXPECT_EQ(a.PathSalvar, esperada) << pastaSalvar;
    const std::filesystem::path nfe = a.GetPathNFe(s->serverTimestamp(), "12345678000195", "110042490114", 55);
    EXPECT_EQ(nfe.string().rfind(esperada.string(), 0), 0u) << nfe;
    EXPECT_NE(nfe.string().rfind(std::filesystem::current_path().string(), 0), 0u) << nfe;
    a.SepararPorModelo = true;  // the model's text names a folder
    EXPECT_NE(mensagemDeErro([&] { a.GetPathInu("12345678000195", "110042490114", "../../../fora"); })
                  .find("fica fora da pasta configurada"),
              std::string::npos);
  }
  exec("update empresanfe set dspathsalvar = :p where cdempresa = 1", {{"p", (pasta / "xml").string()}});
  TDfeZazi::sessao().LerConfiguracao();
  if (antes) ::setenv("XDG_DATA_HOME", guardado.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

// The NFS-e's folders follow the same rule: with none set (or the program's
// own, or one named relative to wherever the program was started, the home
// folder from a desktop), its RPS, notes and cancellations go to the company's
// folder in the user's data folder; a folder chosen is kept.
TEST_F(DocumentoGuardado, WithNoFolderSetTheNfseFilesGoToTheCompanysDataFolder) {
  const std::filesystem::path dados = pastaNova("dados-nfse");
  const char* antes = std::getenv("XDG_DATA_HOME");
  const std::string guardado = antes ? antes : "";
  ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
  const std::filesystem::path esperada = dados / "orvane" / "empresas" / "1" / "nfe";
  const std::filesystem::path cidades = platform::os::executableDir() / "ZAZiNFSeXServicos.ini";
  std::ofstream(cidades, std::ios::binary) << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=SigISSWeb\r\n";
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  const auto nfse = dfe.nfse;
  const std::string programa = platform::os::executableDir().string();
  const auto data = core::DateTime::fromCivil(2027, 1, 5);
  for (const std::string& salvar : {std::string(), programa, std::string("xml"), std::string(".")})
    for (const std::string& ger : {std::string(), programa, std::string("Notas"), std::string(".")}) {
      dfe.nfse.pathsalvar = salvar;
      dfe.nfse.pathger = ger;
      dfe.nfse.pathcan = ger;
      dfe::nfse::TZAZiNFSeX componente;
      dfe.AplicarConfiguracao(componente);
      const auto& a = componente.Configuracoes.Arquivos;
      for (const std::filesystem::path& p : {a.GetPathRPS(data, "12345678000195", ""), a.GetPathNFSe(data, "", ""),
                                             a.GetPathCan(data, "", ""), a.GetPathGer(data, "", "")})
        EXPECT_EQ(p.string().rfind(esperada.string(), 0), 0u) << p << " with \"" << salvar << "\", \"" << ger << "\"";
    }
  dfe.nfse.pathsalvar = (pasta / "nfse").string();
  dfe.nfse.pathger = (pasta / "nfse-ger").string();
  dfe.nfse.pathcan.clear();
  {
    dfe::nfse::TZAZiNFSeX componente;
    dfe.AplicarConfiguracao(componente);
    const auto& a = componente.Configuracoes.Arquivos;
    EXPECT_EQ(a.GetPathNFSe(data, "", "").parent_path(), pasta / "nfse-ger");
    EXPECT_EQ(a.GetPathCan(data, "", "").parent_path(), pasta / "nfse-ger");
  }
  dfe.nfse = nfse;
  std::filesystem::remove_all(pasta / "nfse");
  std::filesystem::remove_all(pasta / "nfse-ger");
  std::filesystem::remove_all(dados);
  std::filesystem::remove(cidades);
  if (antes) ::setenv("XDG_DATA_HOME", guardado.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

// The company's own authorised NF-e is read from the XML it keeps, by its key
// (a CT-e carrying it takes it so); a key it did not issue, a cancelled note
// or a key not whole give nothing, and the distribution service is asked.
TEST_F(DocumentoGuardado, TheCompanysOwnAuthorisedNfeIsReadFromItsKeptXml) {
  const std::string chave = "35270112345678000195550010000007011000007013";
  notaEmitente(701, s->serverTimestamp());
  exec("update saida set nuchavenfe = :k, nustdocumento = '00' where cdempresa = 1 and cdsaida = 701", {{"k", chave}});
  const std::string xml = "<nfeProc versao=\"4.00\"><NFe/></nfeProc>";
  einvoice::TModelSaidaXML::AdicionarEnviado(701, 1, xml, true);
  EXPECT_EQ(einvoice::TNFEZazi::XMLProprio(chave), xml);
  EXPECT_EQ(einvoice::TNFEZazi::XMLProprio("3527 0112 3456 7800 0195 5500 1000 0007 0110 0000 7013"), xml)
      << "typed with its groups";
  for (const std::string& outra : {std::string("35270112345678000195550010000007021000007029"), chave.substr(0, 43),
                                   std::string()})
    EXPECT_EQ(einvoice::TNFEZazi::XMLProprio(outra), "") << outra;
  exec("update saida set nustdocumento = '02' where cdempresa = 1 and cdsaida = 701");
  EXPECT_EQ(einvoice::TNFEZazi::XMLProprio(chave), "") << "a cancelled note";
  exec("delete from saidaxml where cdempresa = 1 and cdsaida = 701");
  exec("update saida set nuchavenfe = null, nustdocumento = '98' where cdempresa = 1 and cdsaida = 701");
  exec("delete from itsaida where cdempresa = 1 and cdsaida = 701");
  exec("delete from duplicata where cdempresa = 1 and cdsaida = 701");
  exec("delete from saida where cdempresa = 1 and cdsaida = 701");
}

TEST_F(DocumentoGuardado, TheXmlAndThePdfOfAnInvoiceGoToTheChosenFolder) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  const auto pasta = pastaNova("exportar");
  s->person.answerPath(pasta);
  TControllerFaturamentoNFE::ExportarXML(cd);
  EXPECT_EQ(lido(pasta / (chave + ".xml")), einvoice::TModelSaidaXML::dsxml(cd, 1));
  TControllerFaturamentoNFE::ExportarXMLCancel(cd);
  EXPECT_EQ(s->person.messages().back().text, "Não há nota fiscal cancelada para ser exportada.");
  // A key holding an alphanumeric CNPJ names the file with its letters.
  const std::string alfanumerica = "35251012ABC34501DE35550010000096731000096731";
  exec("update saida set nuchavenfe = '" + alfanumerica + "' where cdempresa = 1 and cdsaida = " + std::to_string(cd));
  s->person.answerPath(pasta);
  TControllerFaturamentoNFE::ExportarXML(cd);
  EXPECT_EQ(lido(pasta / (alfanumerica + ".xml")), einvoice::TModelSaidaXML::dsxml(cd, 1));
  exec("update saida set nuchavenfe = '" + chave + "' where cdempresa = 1 and cdsaida = " + std::to_string(cd));

  // The PDF written is shown: opened by the desktop's viewer (here a stand-in
  // on the PATH that notes what it was asked to open) and its place said.
  // It writes into a pipe the test reads, so the test waits for the stand-in
  // itself, however late a loaded machine starts it.
  const auto visor = pastaNova("visor");
  const std::filesystem::path aberto = visor / "aberto";
  std::filesystem::remove(aberto);
  ASSERT_EQ(::mkfifo(aberto.c_str(), 0600), 0);
  {
    std::ofstream o(visor / "xdg-open");
    o << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << aberto.string() << "'\n";
  }
  std::filesystem::permissions(visor / "xdg-open", std::filesystem::perms::owner_all);
  const std::string caminho = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  ::setenv("PATH", (visor.string() + ":" + caminho).c_str(), 1);
  s->person.answerPath(pasta);
  TControllerFaturamentoNFE::GerarPDF(cd);
  ::setenv("PATH", caminho.c_str(), 1);
  const std::filesystem::path gerado = pasta / (chave + "-nfe.pdf");
  EXPECT_EQ(s->person.messages().back().text, "Gerado PDF com sucesso.\r" + gerado.string());
  EXPECT_EQ(linhaDoVisor(aberto), gerado.string() + "\n");
  const std::string texto = testreport::pdfText(gerado);
  EXPECT_NE(texto.find(coluna(cd, "nuprotocoloautorizacao")), std::string::npos) << texto;

  // Without a DANFE of the company's own, the installation's kept in the database is used.
  exec("update empresadanfe set dspathdanfe = null where cdempresa = 1");
  exec("insert into report (cdreport, nmreport, dsscript) values (508, 'DANFE', :s)",
       {{"s", std::string("page margins=10,10,10,10\nband title T height=5\n  text Marca x=0 y=0 w=150 h=5 "
                          "value=\"DANFE DA INSTALACAO\"\n")}});
  const auto propria = pastaNova("propria");
  s->person.answerPath(propria);
  TControllerFaturamentoNFE::GerarPDF(cd);
  exec("delete from report where cdreport = 508");
  exec("update empresadanfe set dspathdanfe = :m where cdempresa = 1",
       {{"m", std::string(ORVANE_PRINTFORMS_TEMPLATES) + "/Danfe.fr3"}});
  EXPECT_NE(testreport::pdfText(propria / (chave + "-nfe.pdf")).find("DANFE DA INSTALACAO"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(platform::os::executableDir() / "DANFE.fr3")) << "nothing beside the program";

  // The folder choice starts at the folder of the NF-e files; cancelled, no file is written.
  {
    dfe::nfe::TZAZiNFe componente;
    componente.NotasFiscais.LoadFromString(einvoice::TModelSaidaXML::dsxml(cd, 1));
    componente.Configuracoes.Arquivos.PathNFe = pastaNova("notas");
    s->person.clear();
    EXPECT_EQ(einvoice::GerarPDFDocumentoNFe(0, 0, componente, "00", {}), "");
    EXPECT_EQ(s->person.folderStarts(), std::vector<std::filesystem::path>{pastaNova("notas")});
    EXPECT_TRUE(std::filesystem::is_empty(pastaNova("notas")));
  }

  // A list of 3,001 codes is read in blocks of 1,500, 1,500 and 1; the authorised ones are written.
  const std::int32_t outra = autorizada();
  std::vector<std::int64_t> codigos;
  for (std::int64_t c = 500000; c < 503001; ++c) codigos.push_back(c);
  codigos[7] = cd;
  codigos[3000] = outra;
  const auto lote = pastaNova("lote");
  std::vector<std::size_t> blocos;
  EXPECT_TRUE(TControllerFaturamentoNFE::exportarpdf(lote, codigos, &blocos));
  EXPECT_EQ(blocos, (std::vector<std::size_t>{1500, 1500, 1}));
  EXPECT_TRUE(std::filesystem::exists(lote / (chave + "-nfe.pdf")));
  EXPECT_TRUE(std::filesystem::exists(lote / (coluna(outra, "nuchavenfe") + "-nfe.pdf")));
}

// The period's PDFs: a cancelled invoice's DANFE carries the cancelled mark, another
// customer's invoices are left out; a DANFE template that is not there refuses the
// print before anything is written, naming the file it looked for.
TEST_F(DocumentoGuardado, APeriodsCancelledDanfeIsMarkedAndAMissingTemplateIsNamed) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  exec("update saida set nustdocumento = '02' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  const core::Date ontem(s->serverTimestamp().addDays(-1)), amanha(s->serverTimestamp().addDays(1));
  const auto periodo = pastaNova("periodo");
  EXPECT_TRUE(TControllerFaturamentoNFE::exportarpdfNFE(periodo, ontem, amanha, ""));
  EXPECT_NE(testreport::pdfText(periodo / (chave + "-nfe.pdf")).find("NFE CANCELADA"), std::string::npos);
  const auto outro = pastaNova("outro");
  EXPECT_TRUE(TControllerFaturamentoNFE::exportarpdfNFE(outro, ontem, amanha, "999"));
  EXPECT_TRUE(std::filesystem::is_empty(outro));

  const std::filesystem::path ausente = pasta / "sem-danfe" / "Danfe.fr3";
  exec("update empresadanfe set dspathdanfe = :m where cdempresa = 1", {{"m", ausente.string()}});
  TDfeZazi::sessao().LerConfiguracao();
  s->person.answerPath(pastaNova("sem-modelo"));
  const std::string erro = mensagemDeErro([&] { TControllerFaturamentoNFE::GerarPDF(cd); });
  exec("update empresadanfe set dspathdanfe = :m where cdempresa = 1",
       {{"m", std::string(ORVANE_PRINTFORMS_TEMPLATES) + "/Danfe.fr3"}});
  TDfeZazi::sessao().LerConfiguracao();
  EXPECT_EQ(erro, "Arquivo " + ausente.string() +
                      " não está disponível no diretório do executável.\rRestaure o arquivo para realizar a impressão.");
  EXPECT_TRUE(std::filesystem::is_empty(pastaNova("sem-modelo")));
}

// A template the report engine cannot read fails the PDF, writes nothing and
// leaves the component without the print form it lent it.
TEST_F(DocumentoGuardado, ADamagedTemplateFailsThePdfAndTheComponentKeepsNoForm) {
  const std::int32_t cd = autorizada();
  const auto modelos = pastaNova("modelo-danificado");
  const std::filesystem::path danificado = modelos / "Danfe.fr3";
  std::ofstream(danificado) << "<?xml version=\"1.0\"?><TfrxReport><Page";
  exec("update empresadanfe set dspathdanfe = :m where cdempresa = 1", {{"m", danificado.string()}});
  TDfeZazi::sessao().LerConfiguracao();
  dfe::nfe::TZAZiNFe componente;
  componente.NotasFiscais.LoadFromString(einvoice::TModelSaidaXML::dsxml(cd, 1));
  ASSERT_EQ(componente.NotasFiscais.Count(), 1);
  const auto destino = pastaNova("pdf-danificado");
  const std::string erro =
      mensagemDeErro([&] { einvoice::GerarPDFDocumentoNFe(0, 0, componente, "00", destino); });
  exec("update empresadanfe set dspathdanfe = :m where cdempresa = 1",
       {{"m", std::string(ORVANE_PRINTFORMS_TEMPLATES) + "/Danfe.fr3"}});
  TDfeZazi::sessao().LerConfiguracao();
  EXPECT_FALSE(erro.empty());
  EXPECT_EQ(componente.DANFE(), nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(destino));
}

// The PDF is named after the document's key as read from its XML: an Id with
// a separator or ".." (an imported file) still writes inside the chosen folder
// (under its letters and digits, as the component reads the key),
// and an Id without letters or digits writes nothing.
TEST_F(DocumentoGuardado, ThePdfOfADocumentWhoseIdNamesAnotherFolderStaysInTheChosenOne) {
  const std::int32_t cd = autorizada();
  const std::string xml = einvoice::TModelSaidaXML::dsxml(cd, 1);
  const std::string id = "NFe" + coluna(cd, "nuchavenfe");
  ASSERT_NE(xml.find("Id=\"" + id + "\""), std::string::npos);
  struct Caso {
    const char* id;
    const char* arquivo;  // empty: refused
  };
  for (const Caso& c : {Caso{"NFe../fora", "FORA-nfe.pdf"}, Caso{"NFe/../../", ""}}) {
    std::string alterado = xml;
    alterado.replace(alterado.find("Id=\"" + id + "\""), id.size() + 5, std::string("Id=\"") + c.id + "\"");
    dfe::nfe::TZAZiNFe componente;
    componente.NotasFiscais.LoadFromString(alterado);
    ASSERT_EQ(componente.NotasFiscais.Count(), 1) << c.id;
    const auto destino = pastaNova(std::string(c.arquivo).empty() ? "sem-chave" : "chave-com-pasta");
    const std::string erro = mensagemDeErro([&] { einvoice::GerarPDFDocumentoNFe(0, 0, componente, "00", destino); });
    if (std::string(c.arquivo).empty()) {
      EXPECT_EQ(erro, "A nota fiscal não tem chave de acesso; o PDF não foi gerado.") << c.id;
      EXPECT_TRUE(std::filesystem::is_empty(destino)) << c.id;
    } else {
      EXPECT_EQ(erro, "") << c.id;
      EXPECT_TRUE(std::filesystem::exists(destino / c.arquivo)) << c.id;
      EXPECT_FALSE(std::filesystem::exists(destino.parent_path() / c.arquivo)) << c.id;
    }
  }
}

// The invoice search's NF-e actions on its selected invoices, as the program installs them.
TEST_F(DocumentoGuardado, TheInvoiceSearchExportsPrintsAndQueriesTheSelectedInvoices) {
  einvoice::InstalarAcoesPesquisaSaida();
  const ui::AcoesNotaFiscal& acoes = ui::acoesNotaFiscal();
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::int32_t naoEnviada = nota();
  // Sent while the authority took the request and dropped it unanswered: "99" with its
  // signed text, unknown there (a send refused before it left would stay not sent).
  authority->unreachable(true);
  const std::int32_t desconhecida = nota();
  s->person.answer(core::ButtonOk);  // homologation
  s->person.answer(core::ButtonNo);  // not sent again now
  EXPECT_FALSE(TControllerFaturamentoNFE::Enviar(desconhecida, false));
  ASSERT_EQ(coluna(desconhecida, "nustdocumento"), "99");
  authority->unreachable(false);
  usarServicos(servicos(*authority, pasta / "consulta"));

  const auto xml = pastaNova("xml");
  EXPECT_TRUE(acoes.exportarXml(xml.string(), {cd, naoEnviada}));
  EXPECT_EQ(lido(xml / (chave + ".xml")), einvoice::TModelSaidaXML::dsxml(cd, 1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(xml), std::filesystem::directory_iterator()), 1)
      << "an invoice without a document writes nothing";

  const auto pdf = pastaNova("pdf");
  EXPECT_TRUE(acoes.exportarPdf(pdf.string(), {cd}));
  EXPECT_NE(testreport::pdfText(pdf / (chave + "-nfe.pdf")).find(coluna(cd, "nuprotocoloautorizacao")),
            std::string::npos);

  const std::size_t antes = previas.size();
  acoes.imprimirDanfe(cd, true, true);
  EXPECT_EQ(previas.size(), antes + 1) << "the DANFE previewed";

  std::vector<std::string> mensagens;
  acoes.consultar(desconhecida, mensagens);
  EXPECT_EQ(mensagens, std::vector<std::string>{"Nota " + coluna(desconhecida, "nusaida") +
                                                " não consta na base de dados da Sefaz."});
  EXPECT_EQ(coluna(desconhecida, "nustdocumento"), "98");
  std::filesystem::remove(platform::os::userTempDir() / (chave + "-nfe.pdf"));
}

// The DANFE of each NF-e received with a purchase of the period: an authorised
// document (or one without a recorded status) is written, a cancelled one, a
// CT-e and a purchase of another month are not.
TEST_F(DocumentoGuardado, ThePurchasesOfAPeriodWriteTheDanfeOfTheirNFe) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string xml = einvoice::TModelSaidaXML::dsxml(cd, 1);
  // One purchase a month, each month exported alone.
  struct Compra {
    int mes;
    const char* modelo;
    const char* status;  // nullptr: not recorded
    bool escrita;
  };
  for (Compra c : {Compra{1, "55", "00", true}, Compra{2, "55", nullptr, true}, Compra{3, "55", "02", false},
                   Compra{4, "57", "00", false}}) {
    SCOPED_TRACE(c.mes);
    const core::Date dia = core::Date::fromCivil(2024, c.mes, 10);
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, nudocfiscalicms, nustdocumento, dtemissao, dtsaida) "
         "values (1, :c, :c, :m, :s, :d, :d)",
         {{"c", c.mes}, {"m", std::string(c.modelo)},
          {"s", c.status ? core::Value(std::string(c.status)) : core::Value()}, {"d", dia}});
    exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, :c, :x)", {{"c", c.mes}, {"x", xml}});
    const auto dir = pastaNova(("mes" + std::to_string(c.mes)).c_str());
    EXPECT_EQ(TControllerFaturamentoNFE::exportarentradapdf(dir, core::Date::fromCivil(2024, c.mes, 1),
                                                            core::Date::fromCivil(2024, c.mes, 28)),
              c.escrita);
    EXPECT_EQ(std::filesystem::exists(dir / (chave + "-nfe.pdf")), c.escrita);
  }
  EXPECT_FALSE(TControllerFaturamentoNFE::exportarentradapdf(pastaNova("maio"), core::Date::fromCivil(2024, 5, 1),
                                                             core::Date::fromCivil(2024, 5, 31)));
}

// A received CT-e whose DACTE cannot be written stops the export with the reason,
// leaving nothing in the folder, instead of being passed over as done.
TEST_F(DocumentoGuardado, AReceivedCteWhoseDacteFailsStopsThePurchasesPdfs) {
  dfe::cte::TCTe cte;
  testcte::fillRoad(cte);
  const std::string xml = testcte::escrever(cte);
  const std::string chave = xml.substr(xml.find("Id=\"CTe") + 7, 44);
  const core::Date dia = core::Date::fromCivil(2024, 6, 10), inicio = core::Date::fromCivil(2024, 6, 1),
                   fim = core::Date::fromCivil(2024, 6, 30);
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, nudocfiscalicms, nustdocumento, dtemissao, dtsaida) "
       "values (1, 20, 20, '57', '00', :d, :d)",
       {{"d", dia}});
  exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, 20, :x)", {{"x", xml}});
  // The installation's own DACTE, damaged.
  exec("update or insert into report (cdreport, nmreport, dsscript) values (510, 'DACTE', :s) matching (cdreport)",
       {{"s", std::string("<?xml version=\"1.0\"?><TfrxReport><Page")}});
  const auto dir = pastaNova("dacte");
  const std::string erro = mensagemDeErro([&] { TControllerFaturamentoNFE::exportarentradapdf(dir, inicio, fim); });
  exec("delete from report where cdreport = 510");
  EXPECT_EQ(erro.rfind("Modelo de relatório inválido", 0), 0u) << erro;
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_TRUE(TControllerFaturamentoNFE::exportarentradapdf(dir, inicio, fim));
  EXPECT_TRUE(std::filesystem::exists(dir / (chave + "-cte.pdf")));
}

TEST_F(DocumentoGuardado, TheDanfeOfAStoredXmlAndTheSummaryOfAnNFe) {
  const std::int32_t cd = autorizada();
  const std::int64_t linha = numero(
      "select cdsaidaxml from saidaxml where cdempresa = 1 and cdsaida = :c and cdtpsaidaxml = 1", {{"c", cd}});
  pastaPrevias = pastaNova("previas-banco");
  TDfeZazi::ImprimirBanco("saidaxml", linha);
  EXPECT_EQ(previas, std::vector<int>{1});
  EXPECT_EQ(testreport::pdfText(pastaPrevias / "previa-1.pdf").find("NFE CANCELADA"), std::string::npos);
  // The stored document of an invoice cancelled since prints marked cancelled, as the
  // invoice's own print does.
  exec("update saida set nustdocumento = '02' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  TDfeZazi::ImprimirBanco("saidaxml", linha);
  ASSERT_EQ(previas.size(), 2u);
  EXPECT_NE(testreport::pdfText(pastaPrevias / "previa-2.pdf").find("NFE CANCELADA"), std::string::npos);
  exec("update saida set nustdocumento = '00' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  pastaPrevias.clear();
  EXPECT_EQ(mensagemDeErro([] { TDfeZazi::ImprimirBanco("saidaxml", 987654); }), "XML não encontrado na tabela.");

  TDfeZazi resumo;
  resumo.LoadNFEXML(einvoice::TModelSaidaXML::dsxml(cd, 1));
  EXPECT_EQ(resumo.nuchavenfe, coluna(cd, "nuchavenfe"));
  EXPECT_EQ(resumo.nuserie, 1);
  EXPECT_EQ(std::to_string(resumo.nunota), coluna(cd, "nusaida"));
  EXPECT_EQ(resumo.vltotal, core::Currency::fromUnits(100));
  EXPECT_EQ(resumo.cdtpfrete, "9");
  EXPECT_EQ(resumo.psbruto, 0.0) << "no volumes";
  EXPECT_EQ(resumo.cddestinatario, 1) << "the customer of the recipient's CNPJ";
  EXPECT_EQ(resumo.cdemitente, 0) << "the issuer is no customer and no form registers it here";
  EXPECT_EQ(resumo.rzsocialemitente, "EMPRESA TESTE LTDA");
  EXPECT_EQ(mensagemDeErro([&] { resumo.LoadNFEXML("<procEventoNFe versao=\"1.00\"/>"); }), "XML não é de uma nfe.");
  // A text cut short holds no NF-e; one whose value does not read is refused
  // with the reader's reason; a file past what the reader takes is refused
  // before it is read.
  const std::string xml = einvoice::TModelSaidaXML::dsxml(cd, 1);
  EXPECT_EQ(mensagemDeErro([&] { resumo.LoadNFEXML(xml.substr(0, xml.size() / 2)); }), "XML não é de uma nfe.");
  const std::string erro =
      mensagemDeErro([&] { resumo.LoadNFEXML(core::replaceAll(xml, "<vNF>100.00</vNF>", "<vNF>1O0,00</vNF>")); });
  EXPECT_EQ(erro.rfind("XML não é de uma nfe.\r", 0), 0u) << erro;
  EXPECT_NE(erro.find("vNF"), std::string::npos) << erro;
  const std::filesystem::path grande = pastaNova("grande") / "nfe.xml";
  {
    std::ofstream f(grande, std::ios::binary);
    f.seekp(static_cast<std::streamoff>(platform::dfe::ParseLimits{}.maxBytes));
    f.put('>');
  }
  EXPECT_EQ(mensagemDeErro([&] { resumo.LoadNFE(grande); }),
            "O arquivo " + grande.string() + " é grande demais para um XML de NF-e.");
  // So is a device, whose size shows only in the reading.
  EXPECT_EQ(mensagemDeErro([&] { resumo.LoadNFE("/dev/zero"); }),
            "O arquivo /dev/zero é grande demais para um XML de NF-e.");
  EXPECT_EQ(resumo.nuchavenfe, coluna(cd, "nuchavenfe")) << "the summary read before stays";

  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucpf) values (1, 77, 'PESSOA', "
       "'PESSOA', 'F', '123.456.789-09')");
  EXPECT_EQ(TDfeZazi::get_cdcliente("12345678909"), 77);
  EXPECT_EQ(TDfeZazi::get_cdcliente("11222333000181"), 1);
}

TEST_F(DocumentoGuardado, ADownloadByKeyThatBringsOnlyTheSummaryIsRefused) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string documento = einvoice::TModelSaidaXML::dsxml(cd, 1);
  const std::string resumo =
      "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave +
      "</chNFe><CNPJ>12345678000195</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><IE>110042490114</IE><dhEmi>"
      "2025-06-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>100.00</vNF><digVal>abc=</digVal><dhRecbto>"
      "2025-06-10T10:01:00-03:00</dhRecbto><nProt>135250000000001</nProt><cSitNFe>1</cSitNFe></resNFe>";
  authority->distribution({{"000000000000001", "resNFe_v1.01.xsd", resumo, ""}}, "000000000000001",
                          "000000000000001");
  EXPECT_EQ(mensagemDeErro([&] { einvoice::TNFEZazi::DownloadXML(chave); }), "Nota Fiscal não ainda foi manifestada.");
  std::string pedido;
  for (const auto& r : authority->requests())
    if (r.root == "distDFeInt") pedido = r.message;
  EXPECT_NE(pedido.find("<consChNFe><chNFe>" + chave + "</chNFe></consChNFe>"), std::string::npos) << pedido;

  authority->distribution({{"000000000000002", "procNFe_v4.00.xsd", documento, ""}}, "000000000000002",
                          "000000000000002");
  const std::string baixado = einvoice::TNFEZazi::DownloadXML(chave);
  EXPECT_NE(baixado.find("<nfeProc"), std::string::npos);
  EXPECT_NE(baixado.find(chave), std::string::npos);
  // A document that came but does not read is told as unreadable, not as missing.
  authority->distribution({{"000000000000003", "procNFe_v4.00.xsd", "",
                            platform::dfe::base64Encode("<nfeProc versao=\"4.00\"><NFe>")}},
                          "000000000000003", "000000000000003");
  const std::string ilegivel = mensagemDeErro([&] { einvoice::TNFEZazi::DownloadXML(chave); });
  EXPECT_EQ(ilegivel.rfind("Não foi possível ler o xml baixado: ", 0), 0u) << ilegivel;
  authority->distribution({}, "000000000000002", "000000000000002");
  EXPECT_EQ(mensagemDeErro([&] { einvoice::TNFEZazi::DownloadXML(chave); }), "Nenhum documento localizado");
}

// What the distribution brings back is kept only when it is the authorised
// NF-e of the key asked for, as its issuer signed it.
TEST_F(DocumentoGuardado, ADownloadIsRefusedUnlessAuthorisedForTheKeyAskedAndSigned) {
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string documento = einvoice::TModelSaidaXML::dsxml(cd, 1);
  auto trocado = [&](const std::string& de, const std::string& para) {
    std::string x = documento;
    const auto p = x.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) x.replace(p, de.size(), para);
    return x;
  };
  std::string outra = chave;
  outra[30] = outra[30] == '9' ? '1' : static_cast<char>(outra[30] + 1);
  const struct {
    const char* caso;
    std::string xml;
    std::string motivo;
  } casos[] = {
      {"denied", trocado("<cStat>100</cStat>", "<cStat>110</cStat>"), "A nota fiscal baixada não está autorizada (110"},
      {"another key in the protocol", trocado("<chNFe>" + chave + "</chNFe>", "<chNFe>" + outra + "</chNFe>"),
       "A chave da nota fiscal baixada (" + outra + ") não é a chave informada (" + chave + ")."},
      {"a value changed after signing", trocado("<vNF>100.00</vNF>", "<vNF>1.00</vNF>"),
       "A assinatura da nota fiscal baixada não confere"},
  };
  int nsu = 10;
  for (const auto& c : casos) {
    const std::string n = "0000000000000" + std::to_string(nsu++);
    authority->distribution({{n, "procNFe_v4.00.xsd", c.xml, ""}}, n, n);
    EXPECT_EQ(mensagemDeErro([&] { einvoice::TNFEZazi::DownloadXML(chave); }).rfind(c.motivo, 0), 0u)
        << c.caso << ": " << mensagemDeErro([&] { einvoice::TNFEZazi::ConferirXMLBaixado(c.xml, chave); });
  }
  // The document itself, asked for under another key.
  EXPECT_EQ(mensagemDeErro([&] { einvoice::TNFEZazi::ConferirXMLBaixado(documento, outra); }),
            "A chave da nota fiscal baixada (" + chave + ") não é a chave informada (" + outra + ").");
  EXPECT_EQ(mensagemDeErro([&] { einvoice::TNFEZazi::ConferirXMLBaixado(documento, chave); }), "");
}

}  // namespace
}  // namespace orvane::einvoicetest
