// The distribution service against the local authority: the first query
// without NSU, the packets stored with their keys and the NSU advanced, a
// repeated NSU stored once, a key moving from "Aberto" to "Disponível" and to
// "Cancelada", the automatic awareness event, the manifestation, and the hour
// to wait after a "1 hora" refusal.
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "einvoice/distribution/controller/distribuicao.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/distribution/orm/chavedfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "dfe/common/distdfe.h"
#include "platform/db/connection.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "tests/einvoice/issue/fixture.h"

namespace orvane::einvoicetest {
namespace {

using einvoice::TControllerFaturamentoNFE;
using einvoice::TControllerManagerDistribuicaoDFE;
using einvoice::TSTDFE;

std::string resumo(const std::string& chave, int situacao) {
  return "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave +
         "</chNFe><CNPJ>11222333000181</CNPJ><xNome>FORNECEDOR DISTRIBUIDO LTDA</xNome><IE>110042490114</IE>"
         "<dhEmi>2025-06-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.00</vNF><digVal>abc=</digVal>"
         "<dhRecbto>2025-06-10T10:01:00-03:00</dhRecbto><nProt>135250000000001</nProt><cSitNFe>" +
         std::to_string(situacao) + "</cSitNFe></resNFe>";
}

std::string falhaDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// The keys the list shows under a filter.
std::vector<std::string> listadas(TSTDFE filtro) {
  std::vector<std::string> chaves;
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, TControllerManagerDistribuicaoDFE::SqlLista(filtro));
  st.execute();
  const int coluna = st.columnIndex("NUCHAVENFE");
  while (st.fetch()) chaves.push_back(st.asString(coluna));
  return chaves;
}

std::string ultimoPedido(const testkit::TaxAuthority& a, const std::string& raiz) {
  std::string m;
  for (const auto& r : a.requests())
    if (r.root == raiz) m = r.message;
  return m;
}

class Distribuicao : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    exec("delete from eventodistribuicaodfe where cdempresa = 1");
    exec("delete from distribuicaodfe where cdempresa = 1");
    exec("delete from chavedfe where cdempresa = 1");
    exec("update empresa set nunsu = 0, numaxnsu = 0, tsdfe = null, tsdfeproximaconsulta = null, hrconsultadfe = null, "
         "bodistribuicaodfencheckhora = 'N', bodfecienciaautomatico = 'N' where cdempresa = 1");
  }
  void TearDown() override {
    exec("update cliente set nucnpj = '11.222.333/0001-81' where cdempresa = 1 and cdcliente = 1");
    IssueFixture::TearDown();
  }
};

TEST_F(Distribuicao, PacketsAreStoredWithTheirKeysOncePerNsuAndTheKeyMovesThroughTheFilters) {
  // A key the authority knows, so that the awareness event is linked to it: an NF-e
  // whose recipient is the company (the authority takes a recipient's event only from
  // the recipient the document names).
  exec("update cliente set nucnpj = '12.345.678/0001-95' where cdempresa = 1 and cdcliente = 1");
  const std::int32_t cd = autorizada();
  const std::string chave = coluna(cd, "nuchavenfe");
  const std::string documento = einvoice::TModelSaidaXML::dsxml(cd, 1);
  exec("update empresa set bodfecienciaautomatico = 'S' where cdempresa = 1");

  authority->distribution({{"000000000000001", "resNFe_v1.01.xsd", resumo(chave, 1), ""}}, "000000000000001",
                          "000000000000004");
  TControllerFaturamentoNFE::DistribuicaoDFE();
  EXPECT_NE(ultimoPedido(*authority, "distDFeInt").find("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"),
            std::string::npos)
      << "the first query asks from the beginning";
  EXPECT_EQ(texto("select nunsu from empresa where cdempresa = 1"), "1");
  EXPECT_EQ(texto("select numaxnsu from empresa where cdempresa = 1"), "4");
  EXPECT_TRUE([&] {
    for (const auto& m : s->person.messages())
      if (m.text == "Foram encontradas 1 notas.") return true;
    return false;
  }());
  EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1 and nuchavenfe = :k and nmemitente = "
                   "'FORNECEDOR DISTRIBUIDO LTDA' and nuserie = 1",
                   {{"k", chave}}),
            1);
  // The awareness event went to the national environment and moved the key.
  const std::string evento = ultimoPedido(*authority, "envEvento");
  EXPECT_NE(evento.find("<tpEvento>210210</tpEvento>"), std::string::npos) << evento;
  EXPECT_NE(evento.find("<cOrgao>91</cOrgao>"), std::string::npos) << evento;
  EXPECT_EQ(texto("select cdstchavedfe from chavedfe where cdempresa = 1"), "3");
  EXPECT_EQ(numero("select count(*) from eventodistribuicaodfe where cdempresa = 1 and cdtpeventodistribuicaodfe = 1"),
            1);
  EXPECT_EQ(listadas(TSTDFE::sdaberto), std::vector<std::string>{chave});
  EXPECT_TRUE(listadas(TSTDFE::sddisponivel).empty());

  // The full document after the summary, with the summary again: NSU 1 is not stored twice.
  authority->distribution({{"000000000000001", "resNFe_v1.01.xsd", resumo(chave, 1), ""},
                           {"000000000000002", "procNFe_v4.00.xsd", documento, ""}},
                          "000000000000002", "000000000000004");
  TControllerFaturamentoNFE::DistribuicaoDFE();
  EXPECT_NE(ultimoPedido(*authority, "distDFeInt").find("<ultNSU>000000000000001</ultNSU>"), std::string::npos);
  EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1"), 2);
  EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1"), 1);
  EXPECT_EQ(texto("select nunsu from empresa where cdempresa = 1"), "2");
  EXPECT_TRUE(listadas(TSTDFE::sdaberto).empty());
  EXPECT_EQ(listadas(TSTDFE::sddisponivel), std::vector<std::string>{chave});
  const std::int32_t cdchave =
      static_cast<std::int32_t>(numero("select cdchavedfe from chavedfe where cdempresa = 1"));
  EXPECT_EQ(TControllerManagerDistribuicaoDFE::QuantidadeDistribuicoes(cdchave), 2);

  // The newest packet's XML is what the export writes, under the key's name.
  const auto exportar = pasta / "exportados";
  std::filesystem::create_directories(exportar);
  TControllerManagerDistribuicaoDFE::Exportar(exportar, {cdchave});
  std::ifstream in(exportar / (chave + ".xml"), std::ios::binary);
  const std::string exportado((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(exportado.find("<nfeProc"), std::string::npos);
  // A folder the file cannot be written to is named, not reported as done.
  s->person.clear();
  const auto semPasta = pasta / "removida";
  std::string erro;
  try {
    TControllerManagerDistribuicaoDFE::Exportar(semPasta, {cdchave});
  } catch (const core::ValidationError& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro, "Não foi possível gravar o arquivo " + (semPasta / (chave + ".xml")).string() + ".");
  for (const auto& m : s->person.messages()) EXPECT_EQ(m.text.find("Exportação concluída"), std::string::npos);

  // The confirmation moves the key; a cancelled summary moves it to "Cancelada".
  TControllerManagerDistribuicaoDFE::Manifestar(3, cdchave);
  EXPECT_EQ(texto("select cdstchavedfe from chavedfe where cdempresa = 1"), "5");
  authority->distribution({{"000000000000003", "resNFe_v1.01.xsd", resumo(chave, 3), ""}}, "000000000000003",
                          "000000000000004");
  TControllerFaturamentoNFE::DistribuicaoDFE();
  EXPECT_EQ(listadas(TSTDFE::sdcancelada), std::vector<std::string>{chave});
  EXPECT_EQ(texto("select s.nmstchavedfe from chavedfe c join stchavedfe s on s.cdstchavedfe = c.cdstchavedfe "
                  "where c.cdempresa = 1"),
            "CANCELADA");

  // The month tree holds the key under its year and the month's name from the
  // month table, in capitals.
  const std::vector<einvoice::MesDFe> meses = TControllerManagerDistribuicaoDFE::Meses();
  ASSERT_EQ(meses.size(), 1u);
  EXPECT_EQ(meses[0].cdtpchavedfe, 1);
  EXPECT_EQ(meses[0].ano, 2025);
  EXPECT_EQ(meses[0].mes, 6);
  EXPECT_EQ(meses[0].nmmes, "JUNHO");
}

// The CT-e packets are numbered by an NSU sequence of their own: a CT-e stored
// under NSU 7 does not hide the NF-e packet of NSU 7, and the NF-e one is still
// stored once.
TEST_F(Distribuicao, AnNsuOfTheCTeSequenceDoesNotHideAnNFePacket) {
  exec("insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, cdtpchavedfe, cdstchavedfe, bolancado) values "
       "(1, 900, '35250611222333000181570010000000071000000071', 2, 1, 'N')");
  exec("insert into distribuicaodfe (cdempresa, cddistribuicaodfe, cdchavedfe, nusu, nuchavenfe) values "
       "(1, 900, 900, 7, '35250611222333000181570010000000071000000071')");
  const std::string chave = "35250611222333000181550010000000701102030417";
  for (int vez = 0; vez < 2; ++vez) {
    authority->distribution({{"000000000000007", "resNFe_v1.01.xsd", resumo(chave, 1), ""}}, "000000000000007",
                            "000000000000007");
    TControllerFaturamentoNFE::DistribuicaoDFE();
  }
  EXPECT_EQ(numero("select count(*) from distribuicaodfe d join chavedfe c on c.cdempresa = d.cdempresa and "
                   "c.cdchavedfe = d.cdchavedfe where d.cdempresa = 1 and d.nusu = 7 and c.nuchavenfe = :k",
                   {{"k", chave}}),
            1);
}

TEST_F(Distribuicao, AnEmptyAnswerKeepsTheKeysAndARefusedOrLostManifestationLeavesTheStatus) {
  authority->distribution({}, "000000000000000", "000000000000000");
  s->person.clear();
  TControllerFaturamentoNFE::DistribuicaoDFE();
  EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1"), 0);
  for (const auto& m : s->person.messages()) EXPECT_EQ(m.text.find("Foram encontradas"), std::string::npos);

  // An event packet (no key of its own) is skipped.
  const std::string resEvento =
      "<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>"
      "11222333000181</CNPJ><chNFe></chNFe><dhEvento>2025-06-10T10:00:00-03:00</dhEvento><tpEvento>110110"
      "</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Carta de Correcao</xEvento><dhRecbto>2025-06-10T10:01:00-03:00"
      "</dhRecbto><nProt>135250000000009</nProt></resEvento>";
  const std::string chave = "35250611222333000181550010000000701102030417";
  authority->distribution({{"000000000000005", "resEvento_v1.01.xsd", resEvento, ""},
                           {"000000000000006", "resNFe_v1.01.xsd", resumo(chave, 1), ""}},
                          "000000000000006", "000000000000006");
  TControllerFaturamentoNFE::DistribuicaoDFE();
  EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1"), 1);
  const auto cdchave = static_cast<std::int32_t>(numero("select cdchavedfe from chavedfe where cdempresa = 1"));
  authority->eventOutcomes({494});
  EXPECT_EQ(falhaDe([&] { TControllerManagerDistribuicaoDFE::Manifestar(2, cdchave); }).rfind(
                "Evento não registrado.\rcStat: 494", 0),
            0u);
  EXPECT_EQ(texto("select cdstchavedfe from chavedfe where cdempresa = 1"), "1");
  EXPECT_EQ(numero("select count(*) from eventodistribuicaodfe where cdempresa = 1"), 1) << "recorded all the same";
  EXPECT_EQ(numero("select count(*) from dfeevento where cdempresa = 1 and nmtabela = 'chavedfe'"), 0)
      << "a refusal keeps no signed event";

  // The answer lost twice (the event and the query): the signed event is kept and
  // nothing moves; the next manifestation sends the kept one again, which the
  // service holds (573), and records it without registering a second one.
  authority->fault("envEvento", testkit::Fault::Drop);
  authority->fault("envEvento", testkit::Fault::Drop);
  EXPECT_EQ(falhaDe([&] { TControllerManagerDistribuicaoDFE::Manifestar(3, cdchave); })
                .rfind("A manifestação não teve resposta da SEFAZ", 0),
            0u);
  EXPECT_EQ(texto("select cdstchavedfe from chavedfe where cdempresa = 1"), "1");
  EXPECT_EQ(numero("select count(*) from dfeevento where cdempresa = 1 and nmtabela = 'chavedfe'"), 1);
  const auto enviados = [&] {
    int n = 0;
    for (const auto& r : authority->requests()) n += r.root == "envEvento";
    return n;
  };
  const int antes = enviados();
  EXPECT_EQ(falhaDe([&] { TControllerManagerDistribuicaoDFE::Manifestar(3, cdchave); }), "");
  EXPECT_EQ(enviados(), antes + 1) << "only the kept event went again";
  EXPECT_EQ(texto("select cdstchavedfe from chavedfe where cdempresa = 1"), "5");
  EXPECT_EQ(numero("select count(*) from dfeevento where cdempresa = 1 and nmtabela = 'chavedfe'"), 0);
  EXPECT_EQ(numero("select count(*) from eventodistribuicaodfe where cdempresa = 1 and cdtpeventodistribuicaodfe = 3"),
            1);
  EXPECT_EQ(falhaDe([&] { TControllerManagerDistribuicaoDFE::Manifestar(4, cdchave, "  "); }),
            "Favor preencher a justificativa para continuar.");
}

// A summary that cannot be read whole (an impossible date, letters in the total) is
// not stored as read: the ones around it are, the person is told its NSU, and the
// company's NSU stays before it so that the next query asks for it again.
TEST_F(Distribuicao, APacketNotReadWholeIsNotStoredAndIsAskedForAgain) {
  const std::string a = "35250611222333000181550010000000711102030410",
                    b = "35250611222333000181550010000000721102030415",
                    c = "35250611222333000181550010000000731102030411";
  auto trocar = [](std::string x, const std::string& de, const std::string& para) {
    return x.replace(x.find(de), de.size(), para);
  };
  const std::pair<const char*, std::string> danificados[] = {
      {"data", trocar(resumo(b, 1), "2025-06-10T10:00:00", "2025-02-30T10:00:00")},
      {"valor", trocar(resumo(b, 1), "<vNF>150.00</vNF>", "<vNF>1S0.00</vNF>")}};
  for (const auto& [caso, danificado] : danificados) {
    SCOPED_TRACE(caso);
    exec("delete from distribuicaodfe where cdempresa = 1");
    exec("delete from chavedfe where cdempresa = 1");
    exec("update empresa set nunsu = 0, numaxnsu = 0 where cdempresa = 1");
    s->person.clear();
    authority->distribution({{"000000000000001", "resNFe_v1.01.xsd", resumo(a, 1), ""},
                             {"000000000000002", "resNFe_v1.01.xsd", danificado, ""},
                             {"000000000000003", "resNFe_v1.01.xsd", resumo(c, 1), ""}},
                            "000000000000003", "000000000000003");
    TControllerFaturamentoNFE::DistribuicaoDFE();
    EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1 and nuchavenfe in (:a, :c)", {{"a", a}, {"c", c}}),
              2);
    EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1 and nuchavenfe = :b", {{"b", b}}), 0);
    EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1 and nusu = 2"), 0);
    EXPECT_EQ(texto("select nunsu from empresa where cdempresa = 1"), "1");
    EXPECT_TRUE([&] {
      for (const auto& m : s->person.messages())
        if (m.text.find("não puderam ser lidos") != std::string::npos &&
            m.text.find("NSU 000000000000002") != std::string::npos)
          return true;
      return false;
    }());

    // Asked again from NSU 1, read whole this time: stored, and NSU 3 is not stored twice.
    authority->distribution({{"000000000000002", "resNFe_v1.01.xsd", resumo(b, 1), ""},
                             {"000000000000003", "resNFe_v1.01.xsd", resumo(c, 1), ""}},
                            "000000000000003", "000000000000003");
    TControllerFaturamentoNFE::DistribuicaoDFE();
    EXPECT_NE(ultimoPedido(*authority, "distDFeInt").find("<ultNSU>000000000000001</ultNSU>"), std::string::npos);
    EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1"), 3);
    EXPECT_EQ(numero("select count(*) from distribuicaodfe where cdempresa = 1"), 3);
    EXPECT_EQ(numero("select count(*) from chavedfe where cdempresa = 1 and nuchavenfe = :b and vltotal = 150",
                     {{"b", b}}),
              1);
    EXPECT_EQ(texto("select nunsu from empresa where cdempresa = 1"), "3");
  }
}

// The local authority only answers by the layout, so a damaged answer is
// read here from its text: the check that runs before anything of an answer
// is stored refuses it, naming the element.
TEST_F(Distribuicao, AnAnswerWhoseNsuIsNoNsuIsRefusedNamingTheElement) {
  auto resposta = [](const std::string& ult, const std::string& max, const std::string& nsuItem) {
    dfe::TRetDistDFeInt r("NFe");
    r.XmlRetorno = "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
                   "<verAplic>1</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
                   "<dhResp>2025-06-10T10:00:00-03:00</dhResp><ultNSU>" + ult + "</ultNSU><maxNSU>" + max +
                   "</maxNSU><loteDistDFeInt><docZip NSU=\"" + nsuItem + "\" schema=\"resNFe_v1.01.xsd\">" +
                   platform::dfe::base64Encode(platform::dfe::gzipCompress(
                       resumo("35250611222333000181550010000000741102030410", 1))) +
                   "</docZip></loteDistDFeInt></retDistDFeInt>";
    r.LerXml();
    return r;
  };
  struct Caso {
    const char* onde;
    std::string ult, max, nsuItem;
  };
  const Caso casos[] = {{"", "000000000000001", "000000000000001", "000000000000001"},
                        {"ultNSU \"00000000000001X\"", "00000000000001X", "000000000000001", "000000000000001"},
                        {"maxNSU \"\"", "000000000000001", "", "000000000000001"},
                        {"o NSU do documento 1 (docZip) \"1-2\"", "000000000000001", "000000000000001", "1-2"},
                        {"o NSU do documento 1 (docZip) \"0000000000000001\"", "000000000000001", "000000000000001",
                         "0000000000000001"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.onde);
    const dfe::TRetDistDFeInt r = resposta(c.ult, c.max, c.nsuItem);
    ASSERT_EQ(r.docZip.Count(), 1u);
    const std::string falha = falhaDe([&] { einvoice::TControllerFaturamentoNFEDistribuicao::ConferirNSUs(r); });
    if (std::string(c.onde).empty())
      EXPECT_EQ(falha, "");
    else
      EXPECT_EQ(falha, std::string("Resposta da distribuição DF-e recusada: ") + c.onde +
                           " não é um NSU (até 15 dígitos). Nada foi gravado.");
  }
}

TEST_F(Distribuicao, AOneHourRefusalDelaysTheNextQueryAndTheWaitingRuleHoldsItBack) {
  exec("update empresa set hrconsultadfe = '00:10:00' where cdempresa = 1");
  authority->distributionRefusal(656, "Rejeição: Consumo Indevido (Deve ser aguardado 1 hora para efetuar nova "
                                      "solicitação caso não existam mais documentos a serem pesquisados.)");
  const std::string erro = falhaDe([] { TControllerManagerDistribuicaoDFE::ConsultarDFe(); });
  EXPECT_EQ(erro.rfind(" =>  Ocorreu um Erro ao Consultar.\r", 0), 0u) << erro;
  EXPECT_NE(erro.find("1 hora"), std::string::npos);
  EXPECT_EQ(numero("select count(*) from empresa where cdempresa = 1 and tsdfeproximaconsulta = dateadd(1 hour to "
                   "tsdfe)"),
            1);
  EXPECT_EQ(texto("select nunsu from empresa where cdempresa = 1"), "0") << "a refused answer moves no cursor";

  const std::size_t antes = authority->requestCount();
  const std::string espera = falhaDe([] { TControllerManagerDistribuicaoDFE::ConsultarDFe(); });
  EXPECT_EQ(espera.rfind("Aguarde até a hora da liberação da próxima consulta ", 0), 0u) << espera;
  EXPECT_EQ(authority->requestCount(), antes);

  // The company that turned the rule off asks at once.
  exec("update empresa set bodistribuicaodfencheckhora = 'S' where cdempresa = 1");
  TControllerManagerDistribuicaoDFE::ConsultarDFe();
  EXPECT_EQ(authority->requestCount(), antes + 1);
  EXPECT_EQ(numero("select count(*) from empresa where cdempresa = 1 and tsdfeproximaconsulta = dateadd(10 minute to "
                   "tsdfe)"),
            1);
}

}  // namespace
}  // namespace orvane::einvoicetest
