// The issuing road of a manifest record against the local MDF-e authority:
// sent and authorised, a rejection, a send left unanswered and sent again,
// the cancellation and the closing with the company's waiting days, what the
// closing sends and the closings the authority refuses, the check of manifests
// left open, the record's checks before anything is sent,
// and the import of an XML.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "einvoice/settings/orm/empresa_dfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/insurers.h"
#include "tests/support/mdfe_authority.h"
#include "tests/support/smtp_server.h"
#include "tests/transport/mdfe/emissao_fixture.h"
#include "tests/transport/mdfe/mdfe_fixture.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/controller/faturamento_mdfe.h"
#include "transport/insurance/controller/faturamento_averbacao.h"
#include "transport/mdfe/controller/mdfe_gerar_doc.h"

namespace orvane::transporttest {
namespace {

using transport::TControllerFaturamentoMDFE;
using transport::TMDFE;

void instalacao(std::string_view nome, const std::string& valor) {
  platform::os::SettingsStore(persistence::kInstallationScope).setValue(persistence::kInstallationKey, nome, valor);
}

class EmissaoMdfe : public MdfeTest {
 protected:
  void SetUp() override {
    const nettest::Pki& pki = nettest::pki();
    authority = autoridadeMdfe();
    // Per process and test: the embedded and the server runs go side by side.
    pasta = testkit::testDir() / ("mdfe-emissao-" + std::to_string(::getpid()) + "-" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // The installation settings of this test only.
    platform::os::setConfigDir(pasta / "config");
    instalacao(einvoice::kSettingNFeArquivoServicos, authority->writeServicesFile(pasta).string());
    instalacao(einvoice::kSettingNFeCertificadosConfiaveis, pki.caCert.string());
    prepararEmissorMdfe(pasta);
    empresa.cdempresa = 1;
    empresa.cduf = 35;
    transport::sessaoCte().empresa = &empresa;

    s.fixedNow = core::DateTime::fromCivil(2026, 3, 5, 9, 0, 0);
    previas.arquivo = pasta / "previa.pdf";
    platform::report::setPreviewer(&previas);
  }
  void TearDown() override {
    platform::report::setPreviewer(nullptr);
    transport::sessaoCte() = {};
    platform::os::setConfigDir({});
    if (authority && !authority->failures().empty()) ADD_FAILURE() << authority->failures().front();
    MdfeTest::TearDown();
  }
  // A manifest ready to send from SP to RJ with one CT-e, numbered `numero`.
  void pronto(std::int32_t cd, std::int32_t numero, core::Date emissao = core::Date::fromCivil(2026, 3, 5)) {
    salvarMdfeEmissao(cd, numero, emissao);
  }
  TMDFE lido(std::int32_t cd) {
    TMDFE m;
    EXPECT_TRUE(m.Select(cd));
    return m;
  }
  int enviosDeManifesto() const {
    int n = 0;
    for (const auto& r : authority->requests())
      if (r.root == "MDFe") ++n;
    return n;
  }
  void sim(const std::string& trecho) {
    s.person.onMessage(trecho, [this] { s.person.answer(core::ButtonYes); });
  }
  std::string mensagens() const {
    std::string t;
    for (const auto& m : s.person.messages()) t += m.text + " | ";
    return t;
  }

  // The DAMDFE previews, read as text.
  struct Previas : platform::report::Previewer {
    std::vector<std::string> textos;
    std::filesystem::path arquivo;
    void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
      d.writePdf(arquivo, {});
      textos.push_back(testreport::pdfText(arquivo));
    }
  } previas;
  std::unique_ptr<testkit::MDFeAuthority> authority;
  std::filesystem::path pasta;
  masterdata::TEmpresa empresa;
};

TEST_F(EmissaoMdfe, SentAuthorisedThenClosedAfterTheCompanysWaitingDays) {
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  TMDFE m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 2);
  ASSERT_EQ(m.nuchavenfe.size(), 44u);
  EXPECT_NE(m.dsxml.find("<mdfeProc"), std::string::npos);
  EXPECT_EQ(m.dsxml.find("CDATA"), std::string::npos);
  EXPECT_FALSE(m.nuprotocoloautorizacao.empty());
  EXPECT_EQ(m.nuprotocoloautorizacao, authority->protocolOf(m.nuchavenfe));
  EXPECT_GT(m.nulote, 0);
  // The authorised manifest's DAMDFE previewed with its protocol.
  ASSERT_EQ(previas.textos.size(), 1u) << mensagens();
  EXPECT_NE(previas.textos[0].find(m.nuprotocoloautorizacao), std::string::npos) << previas.textos[0];
  // The numeric code: eight digits, drawn once.
  EXPECT_GT(m.cmdf, 0);
  EXPECT_LE(m.cmdf, 99999999);
  EXPECT_EQ(m.nuchavenfe.substr(35, 8), [&] {
    std::string c = std::to_string(m.cmdf);
    return std::string(8 - c.size(), '0') + c;
  }());

  // Two days to wait: the day after issue is refused, issue + 2 closes.
  empresa.nudiasencerramentomdfe = 2;
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 6, 10, 0, 0);
  try {
    TControllerFaturamentoMDFE::Encerrar(1);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "MDFE só pode ser encerrado a partir da data 07-03-2026.");
  }
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 7, 10, 0, 0);
  sim("Tem certeza que deseja encerrar");
  // The company's folder for closings takes a copy of the event.
  empresa.dspathmdfeencerrar = (pasta / "encerrados").string();
  std::filesystem::create_directories(pasta / "encerrados");
  ASSERT_TRUE(TControllerFaturamentoMDFE::Encerrar(1)) << mensagens();
  m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 4);
  EXPECT_EQ(m.nuseqevento, 1);
  EXPECT_FALSE(m.nuprotocoloencerramento.empty());
  EXPECT_FALSE(m.dsxmlencerramento.empty());
  EXPECT_EQ(authority->eventsOf(m.nuchavenfe), std::vector<std::string>{"110112/1"});
  auto conteudo = [](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(conteudo(pasta / "encerrados" / ("Encerrado" + m.nuchavenfe + ".xml")), m.dsxmlencerramento);
  // The export: nothing of a cancellation it does not have; a folder it cannot
  // write into is refused, never told done.
  EXPECT_FALSE(TControllerFaturamentoMDFE::ExportarXMLCancelado(1, pasta));
  EXPECT_TRUE(TControllerFaturamentoMDFE::ExportarXMLEncerrado(1, pasta));
  EXPECT_EQ(conteudo(pasta / ("Encerrado" + m.nuchavenfe + ".xml")), m.dsxmlencerramento);
  std::ofstream(pasta / "arquivo") << "x";
  try {
    TControllerFaturamentoMDFE::ExportarXMLEncerrado(1, pasta / "arquivo");
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("Não foi possível gravar o arquivo "), std::string::npos) << e.what();
  }
}

TEST_F(EmissaoMdfe, CancelledWithItsJustificationFreesTheCte) {
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  // A justification the event does not take (under 15 or over 255 characters) is
  // refused before anything is signed.
  for (const auto& [texto, n] : {std::pair{std::string("CURTA DEMAIS"), 12}, {std::string(256, 'X'), 256}}) {
    sim("Tem certeza que deseja cancelar");
    s.person.answerText(texto);
    try {
      TControllerFaturamentoMDFE::Cancelar(1);
      ADD_FAILURE() << n;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), "A justificativa tem " + std::to_string(n) + " caracteres; a SEFAZ aceita de 15 a 255.");
    }
    EXPECT_EQ(lido(1).cdstmdfe, 2) << n;
    EXPECT_TRUE(authority->eventsOf(lido(1).nuchavenfe).empty()) << n;
  }
  sim("Tem certeza que deseja cancelar");
  s.person.answerText("MANIFESTO EMITIDO COM ERRO DE DIGITACAO");
  ASSERT_TRUE(TControllerFaturamentoMDFE::Cancelar(1)) << mensagens();
  TMDFE m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 3);
  EXPECT_EQ(m.dscancelamento, "MANIFESTO EMITIDO COM ERRO DE DIGITACAO");
  EXPECT_FALSE(m.nuprotocolocancelamento.empty());
  EXPECT_EQ(linhas("mdfecte"), 0);
  EXPECT_EQ(authority->eventsOf(m.nuchavenfe), std::vector<std::string>{"110111/1"});
  // The authority's answer is told.
  EXPECT_NE(mensagens().find("Status: 135"), std::string::npos) << mensagens();
}

// The company's folder for cancellations cannot be written: the cancellation
// stays recorded and the failed copy is told.
TEST_F(EmissaoMdfe, TheCancellationsCopyGoesToTheCompanysFolderOrIsToldNotDone) {
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  std::ofstream(pasta / "arquivo") << "x";
  empresa.dspathmdfecancelar = (pasta / "arquivo").string();
  sim("Tem certeza que deseja cancelar");
  s.person.answerText("MANIFESTO EMITIDO COM ERRO DE DIGITACAO");
  ASSERT_TRUE(TControllerFaturamentoMDFE::Cancelar(1)) << mensagens();
  const TMDFE m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 3);
  EXPECT_NE(mensagens().find("Não foi possível gravar o arquivo " + (pasta / "arquivo").string() + "/Cancelado" +
                             m.nuchavenfe + ".xml."),
            std::string::npos)
      << mensagens();
  // Into a folder it can write: the event as stored.
  std::filesystem::create_directories(pasta / "cancelados");
  ASSERT_TRUE(TControllerFaturamentoMDFE::ExportarXMLCancelado(1, pasta / "cancelados"));
  std::ifstream in(pasta / "cancelados" / ("Cancelado" + m.nuchavenfe + ".xml"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), m.dsxmlcancel);
  // The form's "Exportar XML" of the cancelled manifest writes the manifest itself,
  // named by its key; without a key, by its number.
  auto conteudo = [](const std::filesystem::path& f) {
    std::ifstream arq(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(arq), std::istreambuf_iterator<char>());
  };
  std::filesystem::create_directories(pasta / "documentos");
  ASSERT_TRUE(TControllerFaturamentoMDFE::ExportarXML(1, pasta / "documentos"));
  EXPECT_EQ(conteudo(pasta / "documentos" / (m.nuchavenfe + ".xml")), m.dsxml);
  exec("update mdfe set nuchavenfe = null where cdmdfe = 1");
  ASSERT_TRUE(TControllerFaturamentoMDFE::ExportarXML(1, pasta / "documentos"));
  EXPECT_EQ(conteudo(pasta / "documentos" / (std::to_string(m.numdfe) + ".xml")), m.dsxml);
}

TEST_F(EmissaoMdfe, ATruckPlateKeptWithADashGoesWithoutItAndIsStoredSo) {
  exec("update veiculo set nuplaca='ABC-1D23' where cdveiculo=1");
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  const TMDFE m = lido(1);
  EXPECT_NE(m.dsxml.find("<placa>ABC1D23</placa>"), std::string::npos);
  EXPECT_EQ(texto("select nuplaca from veiculo where cdveiculo=1"), "ABC1D23");
}

TEST_F(EmissaoMdfe, ARejectionLeavesItNotSentAndReturnsFalse) {
  pronto(1, 100);
  authority->outcomes({462});
  EXPECT_FALSE(TControllerFaturamentoMDFE::Enviar(1));
  EXPECT_EQ(lido(1).cdstmdfe, 1);
  EXPECT_NE(mensagens().find("Código de retorno: 462"), std::string::npos) << mensagens();

  // Refused while another manifest of the truck to the same state is open: the
  // notice names that manifest's number, key and protocol, to be closed first.
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  const TMDFE aberto = lido(1);
  pronto(2, 101);
  s.person.clear();
  EXPECT_FALSE(TControllerFaturamentoMDFE::Enviar(2));
  EXPECT_EQ(lido(2).cdstmdfe, 1);
  EXPECT_NE(mensagens().find("Rejeição: Existe MDF-e não encerrado para esta placa, tipo de emitente e UF "
                             "descarregamento.\rNº MDFE: 000000100\rChave: " +
                             aberto.nuchavenfe + "\rProtoloco: " + aberto.nuprotocoloautorizacao + " | "),
            std::string::npos)
      << mensagens();
}

TEST_F(EmissaoMdfe, AnUnansweredSendStaysSentAndTheResendIsNotASecondManifest) {
  pronto(1, 100);
  authority->fault("MDFe", testkit::Fault::Hang);
  EXPECT_FALSE(TControllerFaturamentoMDFE::Enviar(1));
  EXPECT_EQ(lido(1).cdstmdfe, 99);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  TMDFE m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 2);
  EXPECT_EQ(authority->authorisations(m.nuchavenfe), 1);
  EXPECT_EQ(enviosDeManifesto(), 1);
  EXPECT_NE(m.dsxml.find("<mdfeProc"), std::string::npos);
}

TEST_F(EmissaoMdfe, ADuplicateIsSettledByTheQueryAndAnotherKeysManifestIsNeverRecordedAsThisOne) {
  pronto(1, 100);
  // Authorised while the answer was lost, then taken for not sent: 204 and the query.
  authority->fault("MDFe", testkit::Fault::Hang);
  EXPECT_FALSE(TControllerFaturamentoMDFE::Enviar(1));
  exec("update mdfe set cdstmdfe=1 where cdmdfe=1");
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  TMDFE m = lido(1);
  const std::string k1 = m.nuchavenfe;
  EXPECT_EQ(m.cdstmdfe, 2);
  EXPECT_EQ(m.nuprotocoloautorizacao, authority->protocolOf(k1));
  EXPECT_NE(mensagens().find("Duplicidade de MDF-e"), std::string::npos);

  // The same number again under another numeric code: 539 names the key the
  // authority holds. This record does not hold that document, so nothing of it is
  // recorded as authorised: its key is kept aside and the manifest is not sent.
  exec("update mdfe set cdstmdfe=1, cmdf=cmdf+1, dsxml=null, nuchavenfe=null, nuprotocoloautorizacao=null "
       "where cdmdfe=1");
  s.person.clear();
  EXPECT_FALSE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 1);
  EXPECT_EQ(m.nuchavenfeauxiliar, k1);
  EXPECT_TRUE(m.nuchavenfe.empty());
  EXPECT_TRUE(m.nuprotocoloautorizacao.empty());
  EXPECT_TRUE(m.dsxml.empty());
  EXPECT_NE(mensagens().find("diferença na Chave de Acesso"), std::string::npos) << mensagens();
  EXPECT_EQ(authority->authorisations(k1), 1);
}

// The authority holds the manifest's number under another key (216 on the
// query): the query of a record that lost its key tells the key it asked for
// and that the manifest goes again, recording nothing; a send of that other key
// whose answer was lost is settled as not held, not left sent for ever.
TEST_F(EmissaoMdfe, ANumberHeldUnderAnotherKeyIsNotThisRecordsAndItGoesAgain) {
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  const std::string k1 = lido(1).nuchavenfe;
  const char* outraChave =
      "update mdfe set cdstmdfe=1, cmdf=cmdf+1, dsxml=null, nuchavenfe=null, nuprotocoloautorizacao=null "
      "where cdmdfe=1";
  exec(outraChave);
  s.person.clear();
  EXPECT_FALSE(TControllerFaturamentoMDFE::Consultar(1)) << mensagens();
  TMDFE m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 1);
  EXPECT_TRUE(m.nuchavenfe.empty());
  EXPECT_TRUE(m.dsxml.empty());
  const std::string t = mensagens();
  EXPECT_NE(t.find("Motivo: Rejeição: Chave de Acesso difere da cadastrada\rChave da receita:  "), std::string::npos)
      << t;
  const std::string rotulo = "\rChave do Orvane: ";
  const std::size_t p = t.find(rotulo);
  ASSERT_NE(p, std::string::npos) << t;
  const std::string k2 = t.substr(p + rotulo.size(), 44);
  EXPECT_EQ(k2.find_first_not_of("0123456789"), std::string::npos) << t;
  EXPECT_NE(k2, k1);
  EXPECT_EQ(t.substr(p + rotulo.size() + 44, 31), "\rFavor enviar novamente o mdfe.") << t;

  exec(outraChave);
  authority->fault("MDFe", testkit::Fault::Hang);
  EXPECT_FALSE(TControllerFaturamentoMDFE::Enviar(1));
  ASSERT_EQ(lido(1).cdstmdfe, 99);
  s.person.clear();
  TControllerFaturamentoMDFE::Consultar(1);
  m = lido(1);
  EXPECT_EQ(m.cdstmdfe, 1) << mensagens();
  EXPECT_TRUE(m.nuchavenfe.empty());
  EXPECT_EQ(authority->authorisations(k1), 1);
}

TEST_F(EmissaoMdfe, TheRecordsChecksComeBeforeAnythingIsSent) {
  pronto(1, 100);
  const struct {
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"update veiculo set nurntrc='123456789' where cdveiculo=1",
       "O número RNTRC do veículo ABC1D23 está maior do 8 caracteres."},
      {"update mdfe set cdciot='12345678901' where cdmdfe=1", "CIOT deve ter o tamanho de 12 números."},
      {"delete from mdfeaverbacao", "Número da averbação na aba Seguradora é obrigatório."},
      {"update mdfe set cduffim=29 where cdmdfe=1", "UF´S do percurso obrigatório de acordo com a UF de início e fim."},
      // A listed CT-e that is gone is named, not left out of the document.
      {"update mdfecte set cdcte=99 where cdmdfe=1", "CTE 501 do MDF-e inexistente."},
  };
  for (const auto& c : casos) {
    s.confire().execute("update veiculo set nurntrc='87654321' where cdveiculo=1");
    s.confire().execute("update mdfe set cdciot=null, cduffim=33 where cdmdfe=1");
    s.confire().execute("update mdfecte set cdcte=10 where cdmdfe=1");
    if (linhas("mdfeaverbacao") == 0)
      s.confire().execute("insert into mdfeaverbacao (cdempresa, cdmdfeaverbacao, cdmdfe, naver) values (1, 1, 1, 'A')");
    exec(c.sql);
    try {
      TControllerFaturamentoMDFE::Enviar(1);
      ADD_FAILURE() << c.mensagem;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
  }
  EXPECT_EQ(enviosDeManifesto(), 0);
  EXPECT_EQ(lido(1).cdstmdfe, 1);
  // Eight characters of RNTRC pass; two fills give one numeric code.
  s.confire().execute("update veiculo set nurntrc='12345678' where cdveiculo=1");
  s.confire().execute("update mdfe set cdciot=null, cduffim=33 where cdmdfe=1");
  s.confire().execute("update mdfecte set cdcte=10 where cdmdfe=1");
  dfe::mdfe::TZAZiMDFe comp;
  transport::TMDFEGerar::Gerar(1, comp);
  const int primeiro = comp.Manifestos.Items(0).MDFe().Ide.cMDF;
  transport::TMDFEGerar::Gerar(1, comp);
  EXPECT_EQ(comp.Manifestos.Items(0).MDFe().Ide.cMDF, primeiro);
  EXPECT_NE(primeiro, 100);
  // The software house goes where the company's state asks for it.
  EXPECT_TRUE(comp.Manifestos.Items(0).MDFe().infRespTec.CNPJ.empty());
  exec("update uf set boinfresptec='S' where cduf=35");
  instalacao(einvoice::kSettingRespTecCNPJ, "11.444.777/0001-61");
  instalacao(einvoice::kSettingRespTecContato, "SUPORTE");
  transport::TMDFEGerar::Gerar(1, comp);
  EXPECT_EQ(comp.Manifestos.Items(0).MDFe().infRespTec.CNPJ, "11444777000161");
  EXPECT_EQ(comp.Manifestos.Items(0).MDFe().infRespTec.xContato, "SUPORTE");
  // The fixed authorised reader heads the list, the company's readers follow.
  exec("insert into empresamdfeautxml (cdempresa, cdempresamdfeautxml, nucnpj) values (1, 1, '11.222.333/0001-81')");
  transport::TMDFEGerar::Gerar(1, comp);
  {
    const auto& aut = comp.Manifestos.Items(0).MDFe().autXML;
    ASSERT_EQ(aut.Count(), 2u);
    EXPECT_EQ(aut.Items(0).CNPJCPF, "04898488000177");
    EXPECT_EQ(aut.Items(1).CNPJCPF, "11222333000181");
  }
  // No toll rows: no contractor group.
  EXPECT_EQ(comp.Manifestos.Items(0).MDFe().rodo.infANTT.infContratante.Count(), 0u);
  // The insurer's name goes as its first 30 characters, an accented one whole.
  exec("update fornecedor set rzsocial='SEGURADORA DE CARGAS DO NORTEÇÃO LTDA' where cdfornecedor=900");
  transport::TMDFEGerar::Gerar(1, comp);
  EXPECT_EQ(comp.Manifestos.Items(0).MDFe().seg.Items(0).xSeg, "SEGURADORA DE CARGAS DO NORTEÇ");
  // An NF-e of the unloading municipality goes only with issuer type 2, with its count;
  // a toll row makes the company the contractor.
  exec("insert into mdfenfe (cdempresa, cdmdfenfe, cdmdfe, cdmunicipio, nuchavenfe, indreentrega) values (1, 901, 1, "
       "3304557, '35260311444777000161550010000009011000009011', 'S')");
  exec("update mdfe set qtnfe=1 where cdmdfe=1");
  transport::TMDFEGerar::Gerar(1, comp);
  EXPECT_EQ(comp.Manifestos.Items(0).MDFe().infDoc.infMunDescarga.Items(0).infNFe.Count(), 0u);
  EXPECT_EQ(comp.Manifestos.Items(0).MDFe().tot.qNFe, 0);
  exec("update mdfe set cdmdfetpemitente=2 where cdmdfe=1");
  exec("insert into mdfepedagio (cdempresa, cdmdfepedagio, cdmdfe, cdtpvaleped, nucomprovante, vvaleped) values "
       "(1, 901, 1, 3, 'C-1', 12.5)");
  transport::TMDFEGerar::Gerar(1, comp);
  const auto& tipo2 = comp.Manifestos.Items(0).MDFe();
  ASSERT_EQ(tipo2.infDoc.infMunDescarga.Items(0).infNFe.Count(), 1u);
  EXPECT_EQ(tipo2.infDoc.infMunDescarga.Items(0).infNFe.Items(0).chNFe, "35260311444777000161550010000009011000009011");
  EXPECT_EQ(tipo2.infDoc.infMunDescarga.Items(0).infNFe.Items(0).indReentrega, "1");
  EXPECT_GT(tipo2.tot.qNFe, 0);
  ASSERT_EQ(tipo2.rodo.infANTT.infContratante.Count(), 1u);
  EXPECT_EQ(tipo2.rodo.infANTT.infContratante.Items(0).CNPJCPF, tipo2.emit.CNPJCPF);
  ASSERT_EQ(tipo2.rodo.infANTT.valePed.disp.Count(), 1u);
  EXPECT_EQ(tipo2.rodo.infANTT.valePed.disp.Items(0).nCompra, "C-1");
}

// What the document's checks refuse is named by the tab and field where it is
// typed, never by the document's tag path; nothing is sent.
TEST_F(EmissaoMdfe, TheDocumentsRefusalsNameTheTabAndFieldInPortuguese) {
  pronto(1, 100);
  exec("update transportadora set nucpf='123' where cdtransportadora=77");
  try {
    TControllerFaturamentoMDFE::Enviar(1);
    ADD_FAILURE() << mensagens();
  } catch (const core::ValidationError& e) {
    const std::string t = e.what();
    EXPECT_EQ(t.rfind("O MDF-e não pode ser enviado: corrija o que segue.\r- ", 0), 0u) << t;
    EXPECT_NE(t.find("- Aba \"Condutor\", coluna \"CPF\": "), std::string::npos) << t;
    EXPECT_NE(t.find("- Cadastro do veículo, CPF do proprietário: Conteúdo inválido."), std::string::npos) << t;
    for (const char* cru : {"TAG:", "ID:", "|", "condutor"}) EXPECT_EQ(t.find(cru), std::string::npos) << cru << "\n" << t;
  }
  EXPECT_EQ(enviosDeManifesto(), 0);
  EXPECT_EQ(lido(1).cdstmdfe, 1);
}

TEST_F(EmissaoMdfe, ManifestsLeftOpenFromThirtyDaysOn) {
  const core::Date hoje = core::Date::fromCivil(2026, 6, 30);
  s.fixedNow = hoje.dateTime();
  for (auto [cd, dias] : {std::pair{1, 30}, {2, 29}, {3, 180}}) {
    pronto(cd, 100 + cd, core::Date(hoje.dateTime().addDays(-dias)));
    exec("update mdfe set cdstmdfe=2 where cdmdfe=:c", {{"c", cd}});
  }
  TControllerFaturamentoMDFE::VerificarMDFENaoEncerradoMais30Dias();
  ASSERT_GE(s.person.messages().size(), 2u);
  EXPECT_EQ(s.person.messages()[0].text, "O MDF-e 101 Emitido: 31/05/2026\r\n sem encerrar.");
  EXPECT_EQ(s.person.messages()[1].text, "Encerrar automaticamente?");
}

TEST_F(EmissaoMdfe, ImportingAnotherIssuersOrAnUnauthorisedXmlChangesNothing) {
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  const std::string autorizado = lido(1).dsxml;
  pronto(2, 101);
  const struct {
    std::string xml;
    const char* mensagem;
  } casos[] = {
      {autorizado, "XML tem o número de mdfe (100) diferente do sistema (101)."},
      {core::replaceAll(autorizado, "<CNPJ>12345678000195</CNPJ>", "<CNPJ>11222333000181</CNPJ>"),
       "XML não pertence ao emitente."},
      {autorizado.substr(0, autorizado.find("<protMDFe")) + "</mdfeProc>", "XML não está autorizado."},
      // A protocol that refused the document, and one of another key, authorise nothing.
      {core::replaceAll(autorizado, "<cStat>100</cStat>", "<cStat>204</cStat>"), "XML não está autorizado."},
      {autorizado.substr(0, autorizado.find("<chMDFe>") + 8) + "9" +
           autorizado.substr(autorizado.find("<chMDFe>") + 9),
       "XML não está autorizado."},
  };
  for (const auto& c : casos) {
    try {
      TControllerFaturamentoMDFE::ImportarXML(2, c.xml);
      ADD_FAILURE() << c.mensagem;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
    EXPECT_EQ(lido(2).cdstmdfe, 1);
    EXPECT_TRUE(lido(2).dsxml.empty());
  }
  // A cut file is refused by the reader, naming where it breaks, and writes nothing.
  try {
    TControllerFaturamentoMDFE::ImportarXML(2, autorizado.substr(0, autorizado.size() / 2));
    ADD_FAILURE() << "truncated XML imported";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("XML do MDF-e inválido"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lido(2).cdstmdfe, 1);
  EXPECT_TRUE(lido(2).dsxml.empty());

  // Through the file dialog: a file larger than any manifest is refused unread, a
  // missing one is named as unreadable, and nothing is written.
  const std::filesystem::path grande = pasta / "grande.xml";
  { std::ofstream(grande) << ""; }
  std::filesystem::resize_file(grande, 1ull << 30);
  const struct {
    std::filesystem::path arquivo;
    const char* mensagem;
  } arquivos[] = {{grande, "O arquivo tem 1073741824 bytes, mais do que um MDF-e."},
                  {pasta / "nao-existe.xml", "Não foi possível carregar o arquivo xml."}};
  for (const auto& a : arquivos) {
    s.person.answerPath(a.arquivo);
    try {
      TControllerFaturamentoMDFE::ImportarXML(2);
      ADD_FAILURE() << a.mensagem;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), a.mensagem);
    }
    EXPECT_EQ(lido(2).cdstmdfe, 1);
  }
  std::filesystem::remove(grande);
  // The manifest's own authorised file is taken whole.
  const std::filesystem::path proprio = pasta / "proprio.xml";
  { std::ofstream(proprio, std::ios::binary) << autorizado; }
  exec("update mdfe set cdstmdfe=1, dsxml=null, nuchavenfe=null where cdmdfe=1");
  // Edited after it was signed, the same document is refused: its signature no longer holds.
  const std::string mudado = core::replaceAll(autorizado, "<xMunCarrega>", "<xMunCarrega>X");
  ASSERT_NE(mudado, autorizado);
  try {
    TControllerFaturamentoMDFE::ImportarXML(1, mudado);
    ADD_FAILURE() << "an edited document was imported";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("A assinatura do MDF-e do arquivo não confere.", 0), 0u) << e.what();
  }
  EXPECT_TRUE(lido(1).dsxml.empty());
  s.person.answerPath(proprio);
  EXPECT_TRUE(TControllerFaturamentoMDFE::ImportarXML(1));
  EXPECT_EQ(lido(1).cdstmdfe, 2);
  EXPECT_FALSE(lido(1).nuchavenfe.empty());
  // Cancelled or closed, it keeps its state: the authorised XML is not taken again.
  for (const auto& [st, texto] : {std::pair{3, "O MDF-e 100 está cancelado: o XML não foi importado."},
                                  {4, "O MDF-e 100 está encerrado: o XML não foi importado."}}) {
    exec("update mdfe set cdstmdfe=:s where cdmdfe=1", {{"s", st}});
    try {
      TControllerFaturamentoMDFE::ImportarXML(1, autorizado);
      ADD_FAILURE() << texto;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), texto);
    }
    EXPECT_EQ(lido(1).cdstmdfe, st);
  }
}

TEST_F(EmissaoMdfe, AValidatedManifestShowsItsKeyAndPrintsWithoutFiscalValue) {
  pronto(1, 100);
  // In production too: a document without protocol carries the homologation mark.
  exec("update empresawebservice set cdambiente=2 where cdempresa=1");
  sim("Visualizar DAMFE validado?");
  TControllerFaturamentoMDFE::Validar(1);
  EXPECT_EQ(enviosDeManifesto(), 0);
  EXPECT_EQ(lido(1).cdstmdfe, 1);
  bool chave = false;
  for (const auto& m : s.person.messages())
    if (m.caption == "MDF-e 100 Validada") {
      chave = true;
      ASSERT_EQ(m.text.size(), std::string("Chave\r").size() + 44) << m.text;
      EXPECT_EQ(m.text.substr(6, 2), "35");
    }
  EXPECT_TRUE(chave) << mensagens();
  ASSERT_EQ(previas.textos.size(), 1u) << mensagens();
  EXPECT_NE(previas.textos[0].find("SEM VALOR FISCAL"), std::string::npos) << previas.textos[0];
  // Declined: nothing previewed.
  TControllerFaturamentoMDFE::Validar(1);
  EXPECT_EQ(previas.textos.size(), 1u);
}

TEST_F(EmissaoMdfe, TheAuthorisedManifestAsPdfAndByMail) {
  pronto(1, 100);
  // Neither a PDF nor a mail without the stored document.
  for (auto passo : {+[] { TControllerFaturamentoMDFE::GerarPDF(1, "/nao/usada"); },
                     +[] { TControllerFaturamentoMDFE::EnviarEmail(1, "a@b.test"); }}) {
    try {
      passo();
      ADD_FAILURE();
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("MDF-e inexistente.\r", 0), 0u) << e.what();
    }
  }
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  const TMDFE m = lido(1);
  ASSERT_TRUE(TControllerFaturamentoMDFE::GerarPDF(1, pasta / "pdf"));
  const auto pdf = pasta / "pdf" / (m.nuchavenfe + "-mdfe.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(testreport::pdfText(pdf).find(m.nuprotocoloautorizacao), std::string::npos);
  // No folder chosen: nothing written.
  EXPECT_FALSE(TControllerFaturamentoMDFE::GerarPDF(1));

  testkit::SmtpServerOptions o;
  o.mode = testkit::SmtpServerOptions::Mode::ImplicitTls;
  o.cert = nettest::pki().serverCert;
  o.key = nettest::pki().serverKey;
  testkit::SmtpServer smtp(o);
  instalacao("EmailCertificadosConfiaveis", nettest::pki().caCert.string());
  masterdata::TEmpresaEmail e;
  e.cdempresa = 1;
  e.tpenvio = 4;
  e.smtphost = "127.0.0.1";
  e.smtpport = std::to_string(smtp.port());
  e.smtpuser = o.user;
  e.smtppass.set(o.password);
  e.dsassunto = "MDF-e da TESTE";
  e.dsmsg = "Segue o manifesto.\r\nAtenciosamente";
  e.bopdf = "S";
  e.bossl = "S";
  e.Insert();
  // Three lines: the first receives, the others are copied.
  TControllerFaturamentoMDFE::EnviarEmail(1, "motorista@frota.test\r\nfiscal@frota.test\r\ncliente@carga.test");
  // Typed: nothing typed sends nothing.
  s.person.answerText("");
  TControllerFaturamentoMDFE::EnviarEmail(1);
  EXPECT_EQ(s.person.messages().back().text, "E-mail não informado.");
  // Without PDFs in the company's settings only the XML goes.
  exec("update empresaemail set bopdf='N' where cdempresa=1");
  s.person.answerText("outro@frota.test");
  TControllerFaturamentoMDFE::EnviarEmail(1);
  const auto mails = smtp.received();
  ASSERT_EQ(mails.size(), 2u) << mensagens();
  EXPECT_EQ(mails[0].to, std::vector<std::string>{"motorista@frota.test"});
  EXPECT_EQ(mails[0].cc, (std::vector<std::string>{"fiscal@frota.test", "cliente@carga.test"}));
  EXPECT_EQ(mails[0].rcptTo.size(), 3u);
  EXPECT_EQ(mails[0].subject, "MDF-e da TESTE");
  ASSERT_EQ(mails[0].attachments.size(), 2u);
  EXPECT_EQ(mails[0].attachments[0].filename, m.nuchavenfe + "-mdfe.pdf");
  EXPECT_EQ(mails[0].attachments[0].bytes.rfind("%PDF", 0), 0u);
  EXPECT_EQ(mails[0].attachments[1].filename, m.nuchavenfe + "-mdfe.xml");
  EXPECT_NE(mails[0].attachments[1].bytes.find("<protMDFe"), std::string::npos);
  EXPECT_EQ(mails[1].to, std::vector<std::string>{"outro@frota.test"});
  ASSERT_EQ(mails[1].attachments.size(), 1u);
  EXPECT_EQ(mails[1].attachments[0].filename, m.nuchavenfe + "-mdfe.xml");
}

TEST_F(EmissaoMdfe, TheSendersOfTheCarriedCteGetTheManifestEachOnce) {
  pronto(1, 100);
  // Two CT-e of one sender, a third of another; only the NF-e addresses count.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa) values (1, 601, 'REMETENTE A', 'J')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa) values (1, 602, 'REMETENTE B', 'J')");
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email, bonfe) values "
       "(1, 1, 601, 'nfe@remetente-a.test', 'S')");
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email, bonfe) values "
       "(1, 2, 601, 'boleto@remetente-a.test', 'N')");
  exec("insert into itclienteemail (cdempresa, cditclienteemail, cdcliente, email, bonfe) values "
       "(1, 3, 602, 'nfe@remetente-b.test', 'S')");
  exec("update cte set cdremetente=601 where cdcte=10");
  for (int cd : {11, 12})
    exec("insert into cte (cdempresa, cdcte, nucte, nustdocumento, cdremetente) values (1, :c, :n, '00', :r)",
         {{"c", cd}, {"n", 500 + cd}, {"r", cd == 11 ? 601 : 602}});
  exec("insert into mdfedescarregamento (cdempresa, cdmdfe, cdmunicipio, qtcte, qtnfe) values (1, 1, 3303302, 2, 0)");
  exec("insert into mdfecte (cdempresa, cdmdfecte, cdmdfe, cdmunicipio, cdcte, nucte, numdfe) values "
       "(1, 11, 1, 3303302, 11, 511, 100)");
  exec("insert into mdfecte (cdempresa, cdmdfecte, cdmdfe, cdmunicipio, cdcte, nucte, numdfe) values "
       "(1, 12, 1, 3303302, 12, 512, 100)");
  EXPECT_EQ(lido(1).ListaEmailRemetenteCTE(),
            (std::vector<std::string>{"nfe@remetente-a.test", "nfe@remetente-b.test"}));
  // A sender with no NF-e address is reached at its main address.
  exec("delete from itclienteemail where cdcliente=602");
  exec("update cliente set email='geral@remetente-b.test' where cdcliente=602");
  EXPECT_EQ(lido(1).ListaEmailRemetenteCTE(),
            (std::vector<std::string>{"nfe@remetente-a.test", "geral@remetente-b.test"}));
}

TEST_F(EmissaoMdfe, AClosingRefusedForTheRecordsProtocolGoesAgainWithTheDocumentsOne) {
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  const std::string chave = lido(1).nuchavenfe, protocolo = lido(1).nuprotocoloautorizacao;
  ASSERT_EQ(TControllerFaturamentoMDFE::NuprotocoloAautorizacaoFromXML(1), protocolo);
  exec("update mdfe set nuprotocoloautorizacao='999999999999999' where cdmdfe=1");
  sim("Tem certeza que deseja encerrar");
  ASSERT_TRUE(TControllerFaturamentoMDFE::Encerrar(1)) << mensagens();
  EXPECT_EQ(lido(1).cdstmdfe, 4);
  int eventos = 0;
  for (const auto& r : authority->requests())
    if (r.root == "eventoMDFe") ++eventos;
  EXPECT_EQ(eventos, 2);
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"110112/1"});
}

// What the closing puts in front of the authority: the sending clock's date as the
// closing date (the clock times go out at the issuer's state's offset), the
// municipality where the authorised document unloads and that municipality's own
// state, as the program's municipality table has it.
TEST_F(EmissaoMdfe, TheClosingNamesTodayAndTheAuthorisedUnloadingMunicipalityWithItsOwnState) {
  pronto(1, 100);
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  // The record's unloading state is no longer the document's (edited afterwards, or
  // an imported document): the closing follows the document the authority holds.
  exec("update mdfe set cduffim=35 where cdmdfe=1");
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 7, 23, 30, 0);
  sim("Tem certeza que deseja encerrar");
  ASSERT_TRUE(TControllerFaturamentoMDFE::Encerrar(1)) << mensagens();
  std::string evento;
  for (const auto& r : authority->requests())
    if (r.root == "eventoMDFe") evento = r.message;
  const platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(evento);
  const platform::dfe::XmlElement det = d.root().find("evEncMDFe");
  ASSERT_TRUE(det) << evento;
  auto campo = [&det](const char* tag) { return core::trimControl(det.child(tag).text()); };
  EXPECT_EQ(campo("dtEnc"), "2026-03-07");
  EXPECT_EQ(core::trimControl(d.root().find("dhEvento").text()), "2026-03-07T23:30:00-03:00");
  EXPECT_EQ(campo("cMun"), "3304557");
  EXPECT_EQ(campo("cUF"), "33");
  EXPECT_EQ(texto("select cduf from municipio where cdmunicipio=" + campo("cMun")), campo("cUF"));
  EXPECT_EQ(campo("nProt"), lido(1).nuprotocoloautorizacao);
  EXPECT_EQ(lido(1).cdstmdfe, 4);
}

// A closing the authority refuses, through the program's own closing: the answer
// is shown (or raised) and the record keeps what it was, except a closing the
// authority holds already under the same sequence, which the query records.
TEST_F(EmissaoMdfe, AClosingTheAuthorityRefusesChangesNothingButWhatItHolds) {
  auto encerrado = [this](std::int32_t cd) {
    sim("Tem certeza que deseja encerrar");
    ASSERT_TRUE(TControllerFaturamentoMDFE::Encerrar(cd)) << mensagens();
  };
  struct Caso {
    const char* nome;
    std::function<void(std::int32_t)> antes;
    const char* resultado;  // "false", "erro" (a message raised) or "abortado"
    const char* mensagem;   // shown or raised
    std::int32_t status;    // of the record afterwards
    std::vector<std::string> eventos;
  };
  // The manifest left authorised comes last: another of the same truck and
  // unloading state would be refused while it is open.
  const std::vector<Caso> casos = {
      {"já encerrado", encerrado, "false",
       "Status: 609 - Rejeição: MDF-e já está encerrado na base de dados da SEFAZ", 4, {"110112/1"}},
      {"cancelado",
       [this](std::int32_t cd) {
         sim("Tem certeza que deseja cancelar");
         s.person.answerText("MANIFESTO EMITIDO COM ERRO DE DIGITACAO");
         ASSERT_TRUE(TControllerFaturamentoMDFE::Cancelar(cd)) << mensagens();
       },
       "false", "Status: 218 - Rejeição: MDF-e já está cancelado na base de dados da SEFAZ", 3, {"110111/1"}},
      {"encerrado por outra estação (sequência registrada)",
       [&, this](std::int32_t cd) {
         encerrado(cd);
         exec("update mdfe set cdstmdfe=2, nuseqevento=0, nuprotocoloencerramento=null, dsxmlencerramento=null, "
              "dtencerramento=null where cdmdfe=" + std::to_string(cd));
       },
       "abortado", "Mdfe encontra-se encerrado na receita.O sistema vai alterar para o status ENCERRADO.", 4,
       {"110112/1"}},
      {"protocolo que não é o da autorização",
       [this](std::int32_t cd) {
         const std::string p = lido(cd).nuprotocoloautorizacao, outro = "943260000009999";
         exec("update mdfe set nuprotocoloautorizacao='" + outro + "', dsxml=replace(dsxml, '<nProt>" + p +
              "</nProt>', '<nProt>" + outro + "</nProt>') where cdmdfe=" + std::to_string(cd));
         ASSERT_EQ(TControllerFaturamentoMDFE::NuprotocoloAautorizacaoFromXML(cd), outro);
       },
       "erro", "222\rRejeição: Protocolo de Autorização de Uso difere do cadastrado", 2, {}},
  };
  std::int32_t cd = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++cd;
    pronto(cd, 100 + cd);
    ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(cd)) << mensagens();
    c.antes(cd);
    const TMDFE antes = lido(cd);
    s.person.clear();
    sim("Tem certeza que deseja encerrar");
    std::string resultado, erro;
    try {
      resultado = TControllerFaturamentoMDFE::Encerrar(cd) ? "true" : "false";
    } catch (const core::Abort&) {
      resultado = "abortado";
    } catch (const core::ValidationError& e) {
      resultado = "erro";
      erro = e.what();
    }
    EXPECT_EQ(resultado, c.resultado) << mensagens();
    if (resultado == "erro")
      EXPECT_EQ(erro, c.mensagem);
    else
      EXPECT_NE(mensagens().find(c.mensagem), std::string::npos) << mensagens();
    const TMDFE depois = lido(cd);
    EXPECT_EQ(depois.cdstmdfe, c.status);
    EXPECT_EQ(authority->eventsOf(depois.nuchavenfe), c.eventos);
    if (c.status == antes.cdstmdfe) {
      EXPECT_EQ(depois.nuseqevento, antes.nuseqevento);
      EXPECT_EQ(depois.nuprotocoloencerramento, antes.nuprotocoloencerramento);
    } else {
      // Recorded from the query: the closing the authority registered.
      EXPECT_FALSE(depois.nuprotocoloencerramento.empty());
      EXPECT_NE(depois.dsxmlencerramento.find("<procEventoMDFe"), std::string::npos);
    }
  }
}

TEST_F(EmissaoMdfe, TheAuthorisedManifestIsDeclaredToTheInsurer) {
  pronto(1, 100);
  try {
    transport::TControllerFaturamentoAverbacao::EnviarMDFE(1);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "O MDF-e 100 não está autorizado: não há o que averbar.");
  }
  ASSERT_TRUE(TControllerFaturamentoMDFE::Enviar(1)) << mensagens();
  const std::string chave = lido(1).nuchavenfe;
  const nettest::Pki& pki = nettest::pki();
  testkit::AtmInsurer atm(testkit::InsurerFiles{pki.serverCert, pki.serverKey, testdfe::testCertificates().caPem});
  instalacao(einvoice::kSettingNFeArquivoServicos, atm.writeServicesFile(pasta / "seguradora").string());
  einvoice::TEmpresaAverbacao a;
  a.cdempresa = 1;
  a.cdseguradoraaverbacao = 1;
  a.nmusuarioatm = "usuario";
  a.dssenhaatm.set("senha");
  a.nucodigoatm = "00001";
  a.Insert();
  const bool averbado = transport::TControllerFaturamentoAverbacao::EnviarMDFE(1);
  for (const auto& f : atm.failures()) ADD_FAILURE() << f;
  ASSERT_TRUE(averbado) << mensagens() << (atm.requests().empty() ? "" : atm.requests().back().document.substr(0, 400));
  EXPECT_TRUE(atm.endorsed(chave));
  EXPECT_EQ(texto("select numdfe from averbacao where cdmdfe=1"), "100");
  EXPECT_EQ(texto("select nustdocumento from averbacao where cdmdfe=1"), "00");
  EXPECT_FALSE(texto("select dtchancela from averbacao where cdmdfe=1").empty());
  EXPECT_EQ(texto("select dtaverbado from averbacao where cdmdfe=1"), "");
  EXPECT_EQ(texto("select count(*) from averbacao where cdcte is not null"), "0");
}


}  // namespace
}  // namespace orvane::transporttest
