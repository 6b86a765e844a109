// The Equiplano family: the "rps" document and its reader, the answer cleaning and the
// status table, and the provider against a local Equiplano service over HTTPS that
// checks the SOAP action, the escaped message, its signature (xmlsec1) and the city's
// number, and answers NFS-e built from the batches it received.
#include <gtest/gtest.h>

#include <tuple>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/equiplano/gravar_xml.h"
#include "dfe/nfse/providers/equiplano/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/equiplano_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoEquiplano;

// The default city of the tests; ambienteEquiplano writes its row into the table under this code.
constexpr int kToledo = 4127700;

// The component lives behind a pointer, and c() dereferences it without a check, so it is valid
// only on an environment made by ambienteEquiplano.
struct AmbienteEquiplano {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// `params` empty: the city's row carries "CodigoCidade:136".
std::unique_ptr<AmbienteEquiplano> ambienteEquiplano(const std::string& nome, const std::string& url,
                                                     const std::string& params = "CodigoCidade:136",
                                                     int cidade = kToledo) {
  auto a = std::make_unique<AmbienteEquiplano>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The URLs stand in the family's section and the city's section just names the provider, so
    // the city takes its address from the family. The inner block closes the file before the
    // component is given its path.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[Equiplano]\r\nProRecepcionar=" << url << "\r\nProLinkURL=https://nfse.teste/esenfs.view.logic?aut=%CodVerif%\r\n"
      << "[" << cidade << "]\r\nNome=Toledo\r\nUF=PR\r\nProvedor=Equiplano\r\n";
    // An empty argument leaves the line out altogether, so the number has to come from the
    // provider's own table of cities, if it has the city.
    if (!params.empty()) o << "Params=" << params << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "PR";
  // The table gives just the production URL, so the environment has to be production.
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // The configuration stores a reference instead of the password; the callback resolves that one
  // reference and gives an empty string for any other.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12.345.678/0001-95";  // the company of the certificate that signs
  // The punctuation here and in the CNPJ above must not reach the message: the batch is expected
  // to carry 45678 and 12345678000195.
  cfg.Geral.Emitente.InscMun = "4567-8";
  // Set after IniServicos, because selecting the city needs its row in the table.
  cfg.Geral.SetCodigoMunicipio(cidade);
  return a;
}

// Fills a complete note of 1000.00 at 2%, hence an ISS of 20.00 that is not withheld. It adds no
// item, so the service has to be written from the totals. Several tests expect these very amounts,
// so a change here reaches them too.
void preencherEquiplano(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
  n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
  n.OptanteSimplesNacional = TnfseSimNao::snSim;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.Endereco = "Rua Um";
  n.Tomador.Endereco.Numero = "10";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = "4127700";
  n.Tomador.Endereco.UF = "PR";
  n.Tomador.Endereco.CEP = "85900-000";
  n.Servico.ItemListaServico = "01.07";
  n.Servico.Discriminacao = "Suporte;mensal";
  n.Servico.Valores.ValorServicos = 1000;
  n.Servico.Valores.ValorLiquidoNfse = 1000;
  n.Servico.Valores.BaseCalculo = 1000;
  n.Servico.Valores.Aliquota = 2;
  n.Servico.Valores.ValorIss = 20;
  n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
}

// Produces the XML of one RPS without sending it: a temporary note numbered "0012" gets the
// standard values, then `ajuste` changes what the test is about, and the provider writes it.
// Because `ajuste` runs last, it can also clear a standard value. `alertas` may be null when the
// caller does not need the alerts.
std::string escreverEquiplano(AmbienteEquiplano& a, const std::function<void(TNFSe&)>& ajuste = {},
                              std::string* alertas = nullptr) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherEquiplano(n.NFSe(), "0012");
  if (ajuste) ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  if (alertas) *alertas = al;
  // Leaves the list empty for the next call. The reference n must not be used after this; the XML
  // is already in a string of its own.
  a.c().NotasFiscais.Clear();
  return xml;
}

// One line of code and description for each error, in order, and an empty string when there is
// none, so that a test can compare the entire list at once.
std::string errosEquiplano(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Returns the bytes of the file unchanged. A file that cannot be opened gives an empty string, so
// a missing golden document shows up as a failed comparison.
std::string lerArquivoEquiplano(const std::filesystem::path& p) {
  std::ifstream i(p, std::ios::binary);
  std::stringstream ss;
  ss << i.rdbuf();
  return ss.str();
}

// The order of precedence for the city's number: a value in the table's row wins (350 over the
// built-in 136 for the same city), then the family's table, and for a city in neither the number
// stays empty. Two cities may share a number, as the two with 51 do.
TEST(NfseEquiplano, CityReachesTheProviderWithItsNumber) {
  struct Caso {
    const char* params;
    int cidade;
    const char* codigo;
  } casos[] = {{"CodigoCidade:350", kToledo, "350"},  // the city table's value first
               {"", kToledo, "136"},                  // else the family's table
               {"", 4104451, "51"},
               {"", 4120150, "51"},
               {"", 4100105, ""}};
  int i = 0;
  for (const Caso& k : casos) {
    // Nothing is sent in this test, so the address just fills the row.
    auto a = ambienteEquiplano("equiplano-fabrica-" + std::to_string(i++), "https://127.0.0.1:1/x", k.params, k.cidade);
    // The cast yields null for a provider of another class, and the ASSERT stops the test before
    // the pointer is used.
    auto* p = dynamic_cast<TZAZiNFSeProviderEquiplano*>(a->c().Provider());
    ASSERT_NE(p, nullptr) << k.cidade;
    EXPECT_EQ(p->NomeClasse(), "TZAZiNFSeProviderEquiplano");
    EXPECT_EQ(p->CodigoCidade(), k.codigo) << k.cidade;
  }
}

TEST(NfseEquiplanoEscrita, SingleServiceFromTheTotalsMatchesTheGoldenDocument) {
  auto a = ambienteEquiplano("equiplano-golden", "https://127.0.0.1:1/x");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherEquiplano(n.NFSe(), "0012");
  // One item: the single service comes from the totals, not from the item.
  TItemServicoCollectionItem& it = n.NFSe().Servico.ItemServico.New();
  // The item's code and value differ from the note's 01.07 and 1000, so a writer that took them
  // from the item would no longer match the golden document.
  it.CodServ = "14.01";
  it.ValorUnitario = 7;
  it.Descricao = "item";
  n.NFSe().Servico.Valores.ValorDeducoes = 100;
  n.NFSe().Servico.Valores.JustificativaDeducao = "Material";
  std::string xml, al;
  a->c().Provider()->GerarXml(n.NFSe(), xml, al);
  // Writing the XML also sets the identifier of the note, its number followed by its series, with
  // the leading zeros of "0012" kept.
  EXPECT_EQ(n.NFSe().InfID.ID, "0012A");
  // Just the golden file goes through trimControl; the generated document is compared exactly as
  // written.
  EXPECT_EQ(xml, core::trimControl(lerArquivoEquiplano(std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "equiplano_rps.xml")));
}

TEST(NfseEquiplanoEscrita, ServicesTakersAndOptionalGroups) {
  auto a = ambienteEquiplano("equiplano-escrita", "https://127.0.0.1:1/x");
  // With three items each one becomes a service of its own, worth 10, 20 and 30. The middle one
  // has an empty code and falls back to the note's 01.07, which is written as item 1 and subitem
  // 7, without the leading zeros.
  const std::string tres = escreverEquiplano(*a, [](TNFSe& f) {
    const char* codigos[] = {"14.01", "", "07.02"};
    for (int i = 0; i < 3; ++i) {
      TItemServicoCollectionItem& it = f.Servico.ItemServico.New();
      it.CodServ = codigos[i];
      it.ValorUnitario = 10.0 * (i + 1);
      it.Descricao = "D" + std::to_string(i);
    }
  });
  EXPECT_NE(tres.find("<servico><nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem>"
                      "<vlServico>10.00</vlServico>"),
            std::string::npos) << tres;
  // The second item has no code of its own: the note's.
  EXPECT_NE(tres.find("<servico><nrServicoItem>1</nrServicoItem><nrServicoSubItem>7</nrServicoSubItem>"
                      "<vlServico>20.00</vlServico>"),
            std::string::npos) << tres;
  EXPECT_NE(tres.find("<nrServicoItem>7</nrServicoItem><nrServicoSubItem>2</nrServicoSubItem><vlServico>30.00"),
            std::string::npos) << tres;
  EXPECT_NE(tres.find("<dsDiscriminacaoServico>D2</dsDiscriminacaoServico>"), std::string::npos);

  // A national service code takes the place of the item and subitem pair: nrServico is written,
  // followed by the NBS code, and nrServicoItem must not appear anywhere in the document.
  const std::string nacional = escreverEquiplano(*a, [](TNFSe& f) {
    f.Servico.CodigoServicoNacional = "010701";
    f.Servico.CodigoNBS = "115022000";
  });
  EXPECT_NE(nacional.find("<servico><nrServico>010701</nrServico><cdNbs>115022000</cdNbs><vlServico>"),
            std::string::npos) << nacional;
  EXPECT_EQ(nacional.find("nrServicoItem"), std::string::npos);

  struct Doc {
    const char* cpfCnpj;
    const char* estrangeiro;
    const char* esperado;
  } docs[] = {{"111.444.777-35", "", "<tpDocumento>1</tpDocumento>"},
              {"11.222.333/0001-81", "", "<tpDocumento>2</tpDocumento>"},
              {"111.444.777-35", "P123", "<tpDocumento>3</tpDocumento><dsDocumentoEstrangeiro>P123"}};
  // The type of document follows from the number, 1 for a CPF and 2 for a CNPJ, but a foreign
  // document wins: the third row still has its CPF filled in and is written as type 3.
  for (const Doc& d : docs) {
    const std::string x = escreverEquiplano(*a, [&](TNFSe& f) {
      f.Tomador.IdentificacaoTomador.CpfCnpj = d.cpfCnpj;
      f.Tomador.IdentificacaoTomador.DocEstrangeiro = d.estrangeiro;
    });
    EXPECT_NE(x.find(d.esperado), std::string::npos) << d.cpfCnpj << "\n" << x;
  }
  // A taker without a document or without a name is left out as a whole group. The unary plus
  // turns both lambdas into plain function pointers; without it they would have two different
  // types and could not stand in one braced list.
  for (auto sem : {+[](TNFSe& f) { f.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
                   +[](TNFSe& f) { f.Tomador.RazaoSocial.clear(); }})
    EXPECT_EQ(escreverEquiplano(*a, sem).find("<tomador>"), std::string::npos);

  // Setting the tax class brings in the ibsCbs group. The expected text also fixes the order at
  // the end of the document: ibsCbs, then the discount, then dsImpostos just before the closing
  // rps. finNFSe 0 and indFinal 1 appear although this test sets neither.
  const std::string ibs = escreverEquiplano(*a, [](TNFSe& f) {
    f.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
    f.IBSCBS.cIndOp = "100301";
    f.Servico.Valores.DescontoIncondicionado = 5;
    f.Servico.Valores.dsImpostos = "Tributos aprox.";
  });
  EXPECT_NE(ibs.find("<ibsCbs><finNFSe>0</finNFSe><indFinal>1</indFinal>"), std::string::npos) << ibs;
  EXPECT_NE(ibs.find("<cClassTrib>000001</cClassTrib><indOp>100301</indOp></ibsCbs><vlDesconto>5.00</vlDesconto>"
                     "<dsImpostos>Tributos aprox.</dsImpostos></rps>"),
            std::string::npos) << ibs;
}

TEST(NfseEquiplanoEscrita, ItemAndSubItemOfTheServiceCode) {
  // Item and subitem are the first two levels of the code, with or without the dot: "01.07" and
  // "0107" both give 1 and 7, and the third level of "14.01.02" is ignored. A code too short to
  // hold a subitem, or an empty one, returns false with both numbers at 0.
  struct Caso {
    const char* codigo;
    bool ok;
    int item, sub;
  } casos[] = {{"01.07", true, 1, 7}, {"14.01", true, 14, 1}, {"14.01.02", true, 14, 1}, {"0107", true, 1, 7},
               {"7", false, 0, 0},    {"", false, 0, 0}};
  for (const Caso& c : casos) {
    // Starting at -1 shows that the function writes 0 itself when it refuses a code, instead of
    // leaving the caller's values as they were.
    int item = -1, sub = -1;
    EXPECT_EQ(TNFSeW_Equiplano::ObterItemSubItem(c.codigo, item, sub), c.ok) << c.codigo;
    EXPECT_EQ(item, c.item) << c.codigo;
    EXPECT_EQ(sub, c.sub) << c.codigo;
  }
  // A code below 10 is written with its alert and refused before anything is sent.
  auto a = ambienteEquiplano("equiplano-subitem", "https://127.0.0.1:1/x");
  std::string alertas;
  // The writer alone does not stop at such a code: it produces the document and reports an alert.
  // The refusal belongs to the emission, checked next.
  escreverEquiplano(*a, [](TNFSe& f) { f.Servico.ItemListaServico = "7"; }, &alertas);
  EXPECT_NE(alertas.find("Código de serviço sem subitem [7]"), std::string::npos) << alertas;
  preencherEquiplano(a->c().NotasFiscais.New().NFSe(), "1");
  a->c().NotasFiscais[0].NFSe().Servico.ItemListaServico = "7";
  // The expected list holds the X800 error and nothing else, so no connection error joins it: the
  // check stops the emission before the address is tried.
  a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosEquiplano(a->c().WebService.Emite), "X800 Código de serviço sem item e subitem no RPS 1: [7]\n");
}

TEST(NfseEquiplanoLeitura, CodesTotalsAndDescriptions) {
  auto a = ambienteEquiplano("equiplano-leitura", "https://127.0.0.1:1/x");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // The totals in this document disagree with its items on purpose of the checks below: vlTotalRps
  // says 999.00 where the items add up to 150.00, and the net value is 0, so the reader has to
  // work both out. The taker's document stands directly under "tomador".
  n.SetXmlNfse(
      "<compNfse xmlns=\"http://www.equiplano.com.br/esnfs\"><nfse><nrNfse>77</nrNfse><cdAutenticacao>AB1</cdAutenticacao>"
      "<dtEmissaoNfs>2024-03-16T09:00:00</dtEmissaoNfs><nrRps>12</nrRps><nrEmissorRps>A</nrEmissorRps>"
      "<dtEmissaoRps>2024-03-15T10:05:07</dtEmissaoRps><tpTributacao>1</tpTributacao><isIssRetido>1</isIssRetido>"
      "<tomador><nmTomador>T</nmTomador><nrDocumento>11144477735</nrDocumento><nrCidadeIbge>4127700</nrCidadeIbge>"
      "</tomador><listaServicos><servico><nrServicoItem>7</nrServicoItem><nrServicoSubItem>2</nrServicoSubItem>"
      "<vlServico>100.00</vlServico><vlAliquota>2.00</vlAliquota><vlBaseCalculo>100.00</vlBaseCalculo>"
      "<vlIssServico>2.00</vlIssServico><dsDiscriminacaoServico>linha 1;linha 2</dsDiscriminacaoServico></servico>"
      "<servico><nrServico>1234</nrServico><vlServico>50.00</vlServico><vlAliquota>3.00</vlAliquota>"
      "<vlBaseCalculo>50.00</vlBaseCalculo><vlIssServico>1.50</vlIssServico></servico></listaServicos>"
      "<vlTotalRps>999.00</vlTotalRps><vlLiquidoRps>0</vlLiquidoRps><retencoes><vlPis>10.00</vlPis>"
      "<vlCofins>20.00</vlCofins><vlIss>2.00</vlIss></retencoes>"
      "<cancelamento><dtCancelamento>2024-03-20T08:00:00</dtCancelamento><dsCancelamento>Erro</dsCancelamento>"
      "</cancelamento></nfse></compNfse>");
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "77");
  EXPECT_EQ(d.CodigoVerificacao, "AB1");
  EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0));
  EXPECT_EQ(d.IdentificacaoRps.Numero, "12");
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");  // no "documento" group
  // The document writes 1 for withheld and the reader maps it to stRetencao, which is why the ISS
  // takes part in the net value below.
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  ASSERT_EQ(d.Servico.ItemServico.Count(), 2u);
  // The reader puts the code together again with two digits on each side, so 7 and 2 become
  // "07.02". A plain nrServico has no dot and is filled up with a zero on the left, so 1234
  // becomes "01234".
  EXPECT_EQ(d.Servico.ItemServico[0].ItemListaServico, "07.02");
  EXPECT_EQ(d.Servico.ItemServico[1].ItemListaServico, "01234");
  // A semicolon inside the description stands for a line break.
  EXPECT_EQ(d.Servico.ItemServico[0].Descricao, "linha 1\r\nlinha 2");
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 150);  // the items, not vlTotalRps
  // The items have the rates 2.00 and 3.00; the note shows the first.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.Aliquota, 2);
  // The ISS of the two items added up, 2.00 + 1.50, and not the 2.00 of the withheld group.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIss, 3.5);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 30);
  // The net value worked out from the parts: 150 for the services, less 30 of federal withholdings
  // (10 PIS and 20 COFINS), less the 2.00 of withheld ISS.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 118);
  // The cancellation group inside the NFS-e is enough to mark the note as cancelled, with its
  // reason and its date.
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(d.MotivoCancelamento, "Erro");
  EXPECT_EQ(d.NfseCancelamento.DataHora, core::DateTime::fromCivil(2024, 3, 20, 8, 0, 0));

  // An RPS: the net value derived from the totals, the RPS date only.
  TNotaFiscal& r = a->c().NotasFiscais.New();
  r.LerXML("<rps xmlns=\"http://www.equiplano.com.br/esnfs\"><nrRps>12</nrRps><nrEmissorRps>A</nrEmissorRps>"
           "<dtEmissaoRps>2024-03-15T10:05:07</dtEmissaoRps><tpTributacao>1</tpTributacao><isIssRetido>1</isIssRetido>"
           "<vlTotalRps>1000.00</vlTotalRps><vlLiquidoRps>0.00</vlLiquidoRps><retencoes><vlPis>10.00</vlPis>"
           "<vlCofins>20.00</vlCofins><vlIss>20.00</vlIss></retencoes></rps>");
  EXPECT_EQ(r.NFSe().tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(r.NFSe().DataEmissaoRps, core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7));
  // An RPS has no date of NFS-e issue, so DataEmissao keeps its default value instead of borrowing
  // the date of the RPS.
  EXPECT_EQ(r.NFSe().DataEmissao, core::DateTime());
  // 1000 less 10, 20 and 20. This document has no items, so here the total does come from
  // vlTotalRps.
  EXPECT_DOUBLE_EQ(r.NFSe().Servico.Valores.ValorLiquidoNfse, 950);
  EXPECT_DOUBLE_EQ(r.NFSe().Servico.Valores.ValorTotalNotaFiscal, 1000);
}

// A value that does not read refuses the document, naming its element; the note keeps
// nothing of it.
TEST(NfseEquiplanoLeitura, ADamagedValueRefusesTheDocumentNamingItsElement) {
  auto a = ambienteEquiplano("equiplano-danificado", "https://127.0.0.1:1/x");
  // A sound document; each row below damages one place in it, so the refusal can be traced to that
  // place.
  const std::string bom =
      "<rps><nrRps>12</nrRps><dtEmissaoRps>2024-03-15T10:05:07</dtEmissaoRps><tpTributacao>1</tpTributacao>"
      "<vlTotalRps>100.00</vlTotalRps><listaServicos><servico><vlServico>100.00</vlServico></servico></listaServicos>"
      "<retencoes><vlPis>1.00</vlPis></retencoes></rps>";
  std::string demais;
  // 991 empty items added before the one already in the list give the 992 that the message has to
  // report.
  for (int i = 0; i < 991; ++i) demais += "<servico/>";
  // Each row holds the text to replace, its replacement and a fragment the error has to contain.
  // The first tuple is written with its full type because the type of the braced list is deduced
  // from it. In "41277O0" the sixth character is the letter O, not a zero.
  for (const auto& [de, para, lugar] :
       {std::tuple<std::string, std::string, std::string>{"<vlServico>100.00<", "<vlServico>1,00.0<", "vlServico"},
        {"<vlPis>1.00<", "<vlPis>um<", "vlPis"},
        {"<vlTotalRps>100.00<", "<vlTotalRps>1.0.0<", "vlTotalRps"},
        {"<dtEmissaoRps>2024-03-15T", "<dtEmissaoRps>2024-13-15T", "dtEmissaoRps"},
        {"<tpTributacao>1<", "<tpTributacao>Z<", "TnfseNaturezaOperacao: Z"},
        {"<vlTotalRps>", "<isIssRetido>9</isIssRetido><vlTotalRps>", "isIssRetido"},
        {"<vlTotalRps>", "<tomador><nrCidadeIbge>41277O0</nrCidadeIbge></tomador><vlTotalRps>", "nrCidadeIbge"},
        // A value given twice is neither of the two.
        {"<vlTotalRps>", "<tomador><nrCidadeIbge>4127700</nrCidadeIbge><nrCidadeIbge>4106902</nrCidadeIbge></tomador>"
                         "<vlTotalRps>", "A tag nrCidadeIbge de tomador aparece 2 vezes"},
        {"<vlTotalRps>100.00<", "<vlTotalRps>100.00</vlTotalRps><vlTotalRps>10.00<", "vlTotalRps de rps aparece"},
        {"<vlTotalRps>", "<tomador><nrCidadeIbge>4127700</nrCidadeIbge></tomador><tomador><nrCidadeIbge>4106902"
                         "</nrCidadeIbge></tomador><vlTotalRps>", "O grupo tomador de rps aparece mais de uma vez"},
        {"<retencoes><vlPis>1.00</vlPis></retencoes>", "<retencoes><vlPis>1.00</vlPis></retencoes><retencoes>"
                                                       "<vlPis>9.00</vlPis></retencoes>", "O grupo retencoes de rps"},
        {"<vlServico>100.00</vlServico>", "<vlServico>100.00</vlServico><deducao><vlDeducao>1.00</vlDeducao></deducao>"
                                          "<deducao><vlDeducao>90.00</vlDeducao></deducao>",
         "O grupo deducao de servico"},
        {"<retencoes><vlPis>1.00</vlPis></retencoes></rps>", "<retencoes><vlPis>1.00</vl", "XML"},
        // More items than a note holds: the list is refused, not kept item by item.
        {"<listaServicos>", "<listaServicos>" + demais, "O grupo servico de listaServicos se repete 992 vezes"}}) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    try {
      // If the text to replace were no longer in the sound document, the document would be read
      // without complaint and the ADD_FAILURE below would report it, so a row cannot go stale
      // unnoticed.
      n.LerXML(core::replaceAll(bom, de, para));
      ADD_FAILURE() << lugar << " lido";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    // nrRps is sound in these documents and stands first, so a reader that filled the note as it
    // went along would already have stored 12 by the time it met the damage.
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "") << lugar;
  }
}

TEST(NfseEquiplanoLeitura, ListedNfseIsReadFromItsNfsElement) {
  auto a = ambienteEquiplano("equiplano-lista", "https://127.0.0.1:1/x");
  // In the first document the list holds two NFS-e and the note takes the first, 81. In the second
  // the name of the list occurs just as text, so the document has to be read as a single NFS-e.
  struct Caso {
    const char* xml;
    const char* numero;
  } casos[] = {
      {"<listaNfs><nfs><nfse><nrNfse>81</nrNfse><cdAutenticacao>C81</cdAutenticacao><nrRps>12</nrRps>"
       "</nfse></nfs><nfs><nfse><nrNfse>82</nrNfse></nfse></nfs></listaNfs>",
       "81"},
      // The word inside a text does not make the document a list.
      {"<compNfse><nfse><nrNfse>83</nrNfse><nrRps>12</nrRps><dsImpostos>ver listaNfs</dsImpostos></nfse></compNfse>",
       "83"},
  };
  for (const Caso& k : casos) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    n.SetXmlNfse(k.xml);
    EXPECT_EQ(n.NFSe().tpXML, TtpXML::txmlNFSe) << k.xml;
    EXPECT_EQ(n.NFSe().Numero, k.numero) << k.xml;
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "12") << k.xml;
  }
  TNotaFiscal& vazia = a->c().NotasFiscais.New();
  try {
    // The list does contain an nfse, but under another element. The reader must not go looking for
    // it and has to report an empty document instead.
    vazia.SetXmlNfse("<listaNfs><outro><nfse/></outro></listaNfs>");
    ADD_FAILURE() << "a list without its nfs element is an empty document";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Arquivo xml vazio."), std::string::npos) << e.what();
  }
}

TEST(NfseEquiplanoMensagens, CleaningErrorListsAndStatusTable) {
  // The answer escaped inside "return", with its declaration and "ns2:" prefixes.
  const std::string corpo =
      "<ns1:esConsultarSituacaoLoteRpsResponse xmlns:ns1=\"http://services.enfsws.es\"><return>"
      "&lt;?xml version=\"1.0\" encoding=\"UTF-8\"?&gt;\n&lt;ns2:esConsultarSituacaoLoteRpsResposta "
      "xmlns:ns2=\"http://www.equiplano.com.br/esnfs\"&gt; &lt;ns2:nrLoteRps&gt;7&lt;/ns2:nrLoteRps&gt;"
      "&lt;ns2:mensagemRetorno&gt;&lt;ns2:erro&gt;&lt;ns2:cdMensagem&gt;E9&lt;/ns2:cdMensagem&gt;"
      "&lt;ns2:dsMensagem&gt;A &amp;amp; B&lt;/ns2:dsMensagem&gt;&lt;/ns2:erro&gt;&lt;/ns2:mensagemRetorno&gt;"
      "&lt;/ns2:esConsultarSituacaoLoteRpsResposta&gt;</return></ns1:esConsultarSituacaoLoteRpsResponse>";
  // The cleaning unescapes the content of "return" and drops the XML declaration and the prefixes,
  // so the result can be parsed with the requested element as its root and its children found by
  // their plain names.
  const std::string r = TZAZiNFSeXWebserviceEquiplano::TratarRetornoEquiplano(corpo, "esConsultarSituacaoLoteRpsResposta");
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r);
  ASSERT_EQ(d.root().name(), "esConsultarSituacaoLoteRpsResposta") << r;
  EXPECT_EQ(d.root().child("nrLoteRps").text(), "7");
  EXPECT_EQ(r.find("ns2:"), std::string::npos) << r;
  // "erro" directly under "mensagemRetorno" and under "listaErros" alike.
  TNFSeConsultaSituacaoResponse resp;
  // Called twice on the same response to show that errors are appended: the second call adds E1
  // after E9 and does not replace it.
  TZAZiNFSeProviderEquiplano::ProcessarMensagemErros(d.root().child("mensagemRetorno"), resp);
  pd::XmlDocument l = pd::XmlDocument::parseUntrusted(
      "<m><listaErros><erro><cdMensagem>E1</cdMensagem><dsMensagem>Um</dsMensagem></erro></listaErros></m>");
  TZAZiNFSeProviderEquiplano::ProcessarMensagemErros(l.root(), resp);
  // The ampersand was escaped twice. "&amp;amp;" becomes "&amp;" when the answer is unescaped and
  // "&" when the XML is parsed.
  EXPECT_EQ(errosEquiplano(resp), "E9 A & B\nE1 Um\n");
  // A second list could hold the error the first does not: the answer is refused.
  pd::XmlDocument duas = pd::XmlDocument::parseUntrusted(
      "<m><listaErros/><listaErros><erro><cdMensagem>E2</cdMensagem></erro></listaErros></m>");
  EXPECT_THROW(TZAZiNFSeProviderEquiplano::ProcessarMensagemErros(duas.root(), resp), std::exception);
  // An answer without the element asked for is not taken for the service's reply.
  EXPECT_THROW(TZAZiNFSeXWebserviceEquiplano::TratarRetornoEquiplano("<x><return>&lt;y/&gt;</return></x>",
                                                                     "esEnviarLoteRpsResposta"),
               EZAZiNFSeRespostaIlegivel);

  auto a = ambienteEquiplano("equiplano-tabela", "https://127.0.0.1:1/x");
  IZAZiNFSeXProvider& p = *a->c().Provider();
  struct Caso {
    const char* codigo;
    bool ok;
    const char* descricao;
  } casos[] = {{"1", true, "Lote Não Processado"},      {"2", true, "Lote Processado com Erro"},
               {"3", true, "Lote Processado com Aviso"}, {"4", true, "Lote Processado com Sucesso"},
               {"9", false, ""},                         {"", false, ""}};
  for (const Caso& c : casos) {
    // Starts as the opposite of the expected result, so a conversion that forgot to set the flag
    // would fail in both directions.
    bool ok = !c.ok;
    const TSituacaoLoteRps s = p.StrToSituacaoLoteRps(ok, c.codigo);
    EXPECT_EQ(ok, c.ok) << c.codigo;
    // For a known code, the description and the code are both obtained back from the value, so the
    // three tables have to agree. For an unknown code the value returned is not examined.
    if (c.ok) {
      EXPECT_EQ(p.SituacaoLoteRpsToDescr(s), c.descricao);
      EXPECT_EQ(p.SituacaoLoteRpsToStr(s), c.codigo);
    }
  }
  EXPECT_EQ(p.SituacaoLoteRpsToStr(TSituacaoLoteRps::sLoteProcessadoAviso), "3");
}

// One service and one component go through the whole life of a batch, and the steps build on each
// other: the three RPS become NFS-e 501 to 503, 502 is cancelled, and the later queries expect to
// find it cancelled. Moving a block changes what the service holds when the next one runs.
TEST(NfseEquiplano, SignedBatchQueriesAndCancellationAgainstTheLocalService) {
  ServicoEquiplano servico(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteEquiplano("equiplano-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  for (const char* numero : {"12", "13", "14"}) preencherEquiplano(c.NotasFiscais.New().NFSe(), numero);
  // Text that needs escaping. The service reads the taker back out of the message and must arrive
  // at the same characters.
  c.NotasFiscais[0].NFSe().Tomador.RazaoSocial = "A & B <c>";
  // The notes differ on this point, yet the batch header checked below carries a single answer, 1,
  // which is that of the first note.
  c.NotasFiscais[1].NFSe().OptanteSimplesNacional = TnfseSimNao::snNao;
  // Two items that add up to the totals already in the note: 600 + 400 = 1000, with ISS 12 + 8 =
  // 20. The checks after the batch query therefore expect the same amounts for all three notes.
  for (double valor : {600.0, 400.0}) {
    TItemServicoCollectionItem& it = c.NotasFiscais[2].NFSe().Servico.ItemServico.New();
    it.Descricao = "Parte";
    it.Quantidade = 1;
    it.ValorUnitario = it.BaseCalculo = valor;
    it.Aliquota = 2;
    it.ValorISS = valor * 0.02;
  }
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosEquiplano(e) << "\n" << e.ArquivoRetorno << "\n" << e.ArquivoEnvio;
  // The service forms the protocol from the batch number, so batch 7 gives "PR7", the key used by
  // the queries below.
  EXPECT_EQ(e.Protocolo, "PR7");
  // The family connects with the issuer's certificate.
  EXPECT_GT(servico.certificadosRecebidos(), 0);
  EXPECT_EQ(e.Data, core::DateTime::fromCivil(2024, 3, 15, 10, 6, 0));
  const std::string lote = servico.mensagens().at(0);
  // The header of the batch: the count of RPS, the issuer's CNPJ and registration without
  // punctuation, and as idEntidade the 136 that came from CodigoCidade in the city's row.
  EXPECT_NE(lote.find("<lote><nrLote>7</nrLote><qtRps>3</qtRps><nrVersaoXml>1</nrVersaoXml><prestador>"
                      "<nrCnpj>12345678000195</nrCnpj><nrInscricaoMunicipal>45678</nrInscricaoMunicipal>"
                      "<isOptanteSimplesNacional>1</isOptanteSimplesNacional><idEntidade>136</idEntidade>"
                      "</prestador><listaRps><rps><nrRps>12</nrRps>"),
            std::string::npos) << lote;
  EXPECT_EQ(servico.tomadores().at(0), "A & B <c>");

  // The batch number is taken once.
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  // The notes are still in the list, so the second Emitir sends them again under the same batch
  // number, and the service's refusal reaches the caller with its own code and text.
  EXPECT_EQ(errosEquiplano(c.WebService.Emite), "L802 Lote 7 ja recebido\n");
  // An answer with neither a protocol nor an error is no sending: its outcome is unknown.
  servico.lotesSemProtocolo(true);
  c.Emitir("8", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u);
  // The code matters to the caller: X201 is the component's own error, not one sent by the
  // service.
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X201");
  // The switch stays on until it is turned off, so it is reset before the next step.
  servico.lotesSemProtocolo(false);

  // Given both keys, the query sends just the protocol. The batch number goes out when the
  // protocol is empty, as in the loop below.
  c.ConsultarSituacao("PR7", "7");
  EXPECT_TRUE(c.WebService.ConsultaSituacao.Sucesso) << errosEquiplano(c.WebService.ConsultaSituacao);
  EXPECT_NE(servico.mensagens().back().find("</prestador><nrProtocolo>PR7</nrProtocolo>"), std::string::npos);
  EXPECT_EQ(servico.mensagens().back().find("nrLoteRps"), std::string::npos);
  // Known codes bring their description and no alert. The unknown "9" is not turned into an error:
  // the code is kept as received, with a fixed description and one alert.
  for (auto [st, desc] : {std::pair{"3", "Lote Processado com Aviso"}, {"4", "Lote Processado com Sucesso"},
                          {"9", "Situação do lote desconhecida"}}) {
    servico.situacaoLote = st;
    c.ConsultarSituacao("", "7");
    const TNFSeConsultaSituacaoResponse& s = c.WebService.ConsultaSituacao;
    EXPECT_EQ(s.Situacao, st);
    EXPECT_EQ(s.DescSituacao, desc);
    // st is a pointer to characters, so it is made into a string to compare the text and not the
    // address.
    EXPECT_EQ(s.Alertas.Count(), std::string(st) == "9" ? 1u : 0u) << st;
  }
  EXPECT_NE(servico.mensagens().back().find("<nrLoteRps>7</nrLoteRps>"), std::string::npos);

  // A word where the last NFS-e's date belongs refuses the whole answer, naming the
  // element, before any note is stored.
  std::vector<std::string> antes;
  // The stored XML of the notes before the query, to show afterwards that the refused answer
  // altered none of them.
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) antes.push_back(c.NotasFiscais[i].XmlNfse);
  // The damage is in the last of the three, so the answer has to be checked to its end before the
  // first two notes are touched.
  servico.rpsComDataDanificada = "14";
  c.ConsultarLoteRps("PR7");
  EXPECT_FALSE(c.WebService.ConsultaLoteRps.Sucesso);
  EXPECT_NE(errosEquiplano(c.WebService.ConsultaLoteRps).find("dtEmissaoNfs: \"ontem\""), std::string::npos)
      << errosEquiplano(c.WebService.ConsultaLoteRps);
  ASSERT_EQ(c.NotasFiscais.Count(), antes.size());
  for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(c.NotasFiscais[i].XmlNfse, antes[i]) << i;
  // Cleared so that the same query can now succeed.
  servico.rpsComDataDanificada.clear();

  c.ConsultarLoteRps("PR7");
  const TNFSeConsultaLoteRpsResponse& q = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << errosEquiplano(q);
  ASSERT_EQ(q.Resumos.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The service numbers the notes in the order of the batch, so the index gives both the number
    // and the verification code: index 0 is 501 and "AUT501".
    const std::string numero = std::to_string(501 + i);
    EXPECT_EQ(q.Resumos[i].NumeroNota, numero);
    // Each note keeps its own NFS-e with the RPS it sent: the answer names only the
    // NFS-e and its RPS, and the values and items of the note stay as they were issued.
    const TNFSe& d = c.NotasFiscais[i].NFSe();
    EXPECT_EQ(d.Numero, numero);
    EXPECT_EQ(d.CodigoVerificacao, "AUT" + numero);
    EXPECT_EQ(c.NotasFiscais[i].XmlNfse.rfind("<compNfse", 0), 0u) << c.NotasFiscais[i].XmlNfse;
    EXPECT_NE(c.NotasFiscais[i].XmlNfse.find("<nfse><nrNfse>" + numero + "</nrNfse>"), std::string::npos);
    // The amount of the RPS that was sent, found inside the stored NFS-e.
    EXPECT_NE(c.NotasFiscais[i].XmlNfse.find("<vlTotalRps>1000.00</vlTotalRps>"), std::string::npos);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 1000) << i;
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIss, 20) << i;
    // The first two notes were issued without items, so the one they have now is the single
    // service written from the totals. The third keeps its own two.
    EXPECT_EQ(d.Servico.ItemServico.Count(), i == 2 ? 2u : 1u) << i;
  }
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "A & B <c>");
  // Built from ProLinkURL in the city table, with %CodVerif% replaced by the verification code.
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Link, "https://nfse.teste/esenfs.view.logic?aut=AUT501");

  TInfCancelamento inf;
  inf.NumeroNFSe = "502";
  // Counts the cancellations that reached the service. The actions are first copied into a local
  // vector, so that begin and end belong to the same one.
  auto cancelamentos = [&] {
    const std::vector<std::string> v = servico.acoes();
    return std::count_if(v.begin(), v.end(), [](const std::string& x) { return x.find("esCancelarNfse") != x.npos; });
  };
  // The number is given and the reason is not, so the component refuses by itself with X110.
  c.CancelarNFSe(inf);
  EXPECT_EQ(errosEquiplano(c.WebService.CancelaNFSe), "X110 Motivo do Cancelamento não informado.\n");
  inf.NumeroNFSe.clear();
  // Now both are missing and only the number is reported, so the number is checked before the
  // reason.
  c.CancelarNFSe(inf);
  EXPECT_EQ(errosEquiplano(c.WebService.CancelaNFSe), "X108 Número da NFSe não informado.\n");
  // Neither refused cancellation was sent.
  EXPECT_EQ(cancelamentos(), 0);
  inf.NumeroNFSe = "502";
  inf.MotCancelamento = "Erro de emissao";
  // An answer that does not confirm the cancellation is no success.
  servico.naoConfirmarCancelamentos(true);
  c.CancelarNFSe(inf);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  EXPECT_EQ(errosEquiplano(c.WebService.CancelaNFSe), "X204 Confirmação do Cancelamento não encontrada.\n");
  servico.naoConfirmarCancelamentos(false);
  // The same request again, now confirmed: the attempt left without a confirmation does not keep
  // the caller from repeating it.
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosEquiplano(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "true");

  TNFSeConsultaNFSeporRpsResponse& pr = c.WebService.ConsultaNFSeporRps;
  // The keys share the object with the previous answer, so the object is cleared before they are
  // set.
  pr.Clear();
  pr.NumeroRps = "13";
  pr.SerieRps = "A";  // the RPS's issuer, its key with the number
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_TRUE(pr.Sucesso) << errosEquiplano(pr);
  EXPECT_NE(servico.mensagens().back().find("<rps><nrRps>13</nrRps><nrEmissorRps>A</nrEmissorRps></rps>"),
            std::string::npos)
      << servico.mensagens().back();
  EXPECT_EQ(pr.NumeroNota, "502");
  // This query runs after the cancellation, so it brings back the reason given then, and the note
  // at index 1, RPS 13, is marked as cancelled.
  EXPECT_EQ(pr.Cancelamento.Motivo, "Erro de emissao");
  EXPECT_EQ(c.NotasFiscais[1].NFSe().SituacaoNfse, TStatusNFSe::snCancelado);

  // A note known only by its RPS (as the invoicing asks again later) gets the NFS-e as
  // received.
  c.NotasFiscais.Clear();
  // Only the key of the RPS, without values or items, so there is no issued document to combine
  // with the answer.
  TNFSe& soRps = c.NotasFiscais.New().NFSe();
  soRps.IdentificacaoRps.Numero = "13";
  soRps.IdentificacaoRps.Serie = "A";
  pr.Clear();
  pr.NumeroRps = "13";
  pr.SerieRps = "A";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_TRUE(pr.Sucesso) << errosEquiplano(pr);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "502");
  // Starts with "<nfse", the element as the service sent it, where the notes that kept their RPS
  // started with "<compNfse".
  EXPECT_EQ(c.NotasFiscais[0].XmlNfse.rfind("<nfse", 0), 0u) << c.NotasFiscais[0].XmlNfse;

  // By number: a note the list does not hold is added from the answer.
  c.NotasFiscais.Clear();
  c.ConsultarNFSePorNumero("503");
  EXPECT_TRUE(c.WebService.ConsultaNFSe.Sucesso) << errosEquiplano(c.WebService.ConsultaNFSe);
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "503");
  // NFS-e 503 belongs to the third RPS of the batch, so the added note has to carry the number 14.
  EXPECT_EQ(c.NotasFiscais[0].NFSe().IdentificacaoRps.Numero, "14");

  // Every call went to its action, each message signed (the service verified them all).
  const std::vector<std::string> acoes = servico.acoes();
  // The action may arrive in quotation marks, so they are removed before the comparison. The loop
  // asks that each action was called at least once, not in which order.
  for (const char* acao : {"urn:esRecepcionarLoteRps", "urn:esConsultarSituacaoLoteRps", "urn:esConsultarLoteRps",
                           "urn:esCancelarNfse", "urn:esConsultarNfsePorRps", "urn:esConsultarNfse"})
    EXPECT_NE(std::find_if(acoes.begin(), acoes.end(),
                           [&](const std::string& x) { return core::replaceAll(x, "\"", "") == acao; }),
              acoes.end())
        << acao;
  // The one refusal fits the second sending of batch 7, the one call above that the service
  // answered with an error. A second entry would mean that it also objected to a message believed
  // to be good.
  EXPECT_TRUE(servico.recusas().size() == 1u) << servico.recusas().size();
  for (const std::string& m : servico.mensagens()) EXPECT_NE(m.find("<Signature"), std::string::npos) << m;
}

// Brings the reading steps of the provider to public access and inherits its constructors, so a
// test can put an answer in ArquivoRetorno and have it read without a service or a connection.
struct EquiplanoExposto : TZAZiNFSeProviderEquiplano {
  using TZAZiNFSeProviderEquiplano::TZAZiNFSeProviderEquiplano;
  using TZAZiNFSeProviderEquiplano::Configuracao;
  using TZAZiNFSeProviderEquiplano::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderEquiplano::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderEquiplano::TratarRetornoEmitir;
  using TZAZiNFSeProviderEquiplano::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProviderEquiplano::TratarRetornoConsultaNFSeporRps;
};

// A query answered with neither its NFS-e nor a refusal returned nothing: never a
// success with no note (the service step sets success from the error list).
TEST(NfseEquiplano, AQueryAnswerWithNothingInItIsNoSuccess) {
  auto a = ambienteEquiplano("equiplano-vazia", "https://127.0.0.1:1/x");
  // A second provider beside the component's own, but built on the same component, so the notes it
  // reads go into that component's list.
  EquiplanoExposto p(a->c());
  p.Configuracao();
  // Starts with a blank so that it can be added straight after the name of an element.
  const std::string ns = " xmlns=\"http://www.equiplano.com.br/esnfs\"";
  const std::string recusa = "<mensagemRetorno><listaErros><erro><cdMensagem>E1</cdMensagem><dsMensagem>Recusado"
                             "</dsMensagem></erro></listaErros></mensagemRetorno>";
  // Just the codes, each followed by a semicolon, so the comparison does not depend on the
  // descriptions.
  const auto erros = [](const TNFSeWebserviceResponse& r) {
    std::string t;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) t += r.Erros[i].Codigo + ";";
    return t;
  };
  // Both bodies go through the three queries, each in the element of its own answer. An empty body
  // gives X203, while a refusal gives its E1 alone: "nothing returned" must not be added to an
  // error that already explains the answer.
  for (const auto& [corpo, esperado] : {std::pair<std::string, std::string>{"", "X203;"}, {recusa, "E1;"}}) {
    SCOPED_TRACE(corpo);
    TNFSeConsultaLoteRpsResponse l;
    // The text is placed where a call would have left it; the reading step takes its input from
    // this field.
    l.ArquivoRetorno = "<esConsultarLoteRpsResposta" + ns + ">" + corpo + "</esConsultarLoteRpsResposta>";
    p.TratarRetornoConsultaLoteRps(l);
    EXPECT_EQ(erros(l), esperado);
    TNFSeConsultaNFSeporRpsResponse rps;
    rps.ArquivoRetorno = "<esConsultarNfsePorRpsResposta" + ns + ">" + corpo + "</esConsultarNfsePorRpsResposta>";
    p.TratarRetornoConsultaNFSeporRps(rps);
    EXPECT_EQ(erros(rps), esperado);
    TNFSeConsultaNFSeResponse num;
    num.ArquivoRetorno = "<esConsultarNfseResposta" + ns + ">" + corpo + "</esConsultarNfseResposta>";
    p.TratarRetornoConsultaNFSe(num);
    EXPECT_EQ(erros(num), esperado);
  }
}

// An answer giving twice what its layout gives once (the protocol of a batch, the
// cancellation's "sucesso") is refused naming the tag: a "true" beside a "false" is
// no cancellation, two protocols no batch received.
TEST(NfseEquiplano, AnAnswerGivingItsStatusTwiceIsRefused) {
  auto a = ambienteEquiplano("equiplano-repetida", "https://127.0.0.1:1/x");
  EquiplanoExposto p(a->c());
  p.Configuracao();
  const std::string ns = " xmlns=\"http://www.equiplano.com.br/esnfs\"";
  {
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = "<esCancelarNfseResposta" + ns + "><sucesso>true</sucesso><sucesso>false</sucesso>"
                       "<dtCancelamento>2024-03-15T10:00:00</dtCancelamento></esCancelarNfseResposta>";
    try {
      p.TratarRetornoCancelaNFSe(r);
      // Reached when the repeated tag was accepted; the message shows which of the two values was
      // taken.
      ADD_FAILURE() << "cancelamento aceito: " << r.RetCancelamento.Situacao;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("sucesso"), std::string::npos) << e.what();
    }
  }
  {
    TNFSeEmiteResponse r;
    // Here the repetition is inside a single receipt group; the next block repeats the group
    // itself.
    r.ArquivoRetorno = "<esRecepcionarLoteRpsResposta" + ns + "><protocolo><nrProtocolo>1</nrProtocolo>"
                       "<nrProtocolo>2</nrProtocolo><dtRecebimento>2024-03-15T10:00:00</dtRecebimento></protocolo>"
                       "</esRecepcionarLoteRpsResposta>";
    EXPECT_THROW(p.TratarRetornoEmitir(r), std::exception);
    // The refusal comes before anything is stored, so neither 1 nor 2 is left behind as a
    // protocol.
    EXPECT_EQ(r.Protocolo, "");
  }
  {
    // Two receipt groups: neither is the batch's.
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = "<esRecepcionarLoteRpsResposta" + ns + "><protocolo><nrProtocolo>1</nrProtocolo></protocolo>"
                       "<protocolo><nrProtocolo>2</nrProtocolo></protocolo></esRecepcionarLoteRpsResposta>";
    try {
      p.TratarRetornoEmitir(r);
      ADD_FAILURE() << "read: " << r.Protocolo;
    } catch (const std::exception& e) {
      // The message names the tag, the element it stands in and how often it was found.
      EXPECT_NE(std::string(e.what()).find("A tag protocolo de esRecepcionarLoteRpsResposta aparece 2 vezes"),
                std::string::npos) << e.what();
    }
    EXPECT_EQ(r.Protocolo, "");
  }
}

// A listed NFS-e that does not read refuses the list: the sound one before it is not
// taken either, and no note is added.
TEST(NfseEquiplano, AListWithOneDamagedNfseAddsNoNote) {
  auto a = ambienteEquiplano("equiplano-lista-danificada", "https://127.0.0.1:1/x");
  EquiplanoExposto p(a->c());
  p.Configuracao();
  // Builds one listed NFS-e, an nfse inside an nfse as the list has them. The RPS number is the
  // NFS-e number with a 2 in front, so 601 comes from RPS 2601, and the city is left to the caller
  // as the value to damage.
  const auto nfse = [](const std::string& numero, const std::string& cidade) {
    return "<nfse><nfse><nrNfse>" + numero + "</nrNfse><cdAutenticacao>AUT" + numero +
           "</cdAutenticacao><dtEmissaoNfs>2024-03-15T10:05:07</dtEmissaoNfs><nrRps>2" + numero +
           "</nrRps><nrEmissorRps>A</nrEmissorRps><tomador><nrCidadeIbge>" + cidade +
           "</nrCidadeIbge></tomador></nfse></nfse>";
  };
  const auto resposta = [](const std::string& lista) {
    return "<esConsultarNfseResposta xmlns=\"http://www.equiplano.com.br/esnfs\"><listaNfse>" + lista +
           "</listaNfse></esConsultarNfseResposta>";
  };
  TNFSeConsultaNFSeResponse r;
  // The sound NFS-e comes first and the damaged one, with a letter O in the city, second. A reader
  // that added notes one by one would already have stored 601.
  r.ArquivoRetorno = resposta(nfse("601", "4127700") + nfse("602", "41277O0"));
  p.TratarRetornoConsultaNFSe(r);
  ASSERT_EQ(r.Erros.Count(), 1u);
  // For this query the failed reading does not leave the method as an exception: it ends up in the
  // error list as X999, with the name of the element in the description.
  EXPECT_EQ(r.Erros[0].Codigo, "X999");
  EXPECT_NE(r.Erros[0].Descricao.find("nrCidadeIbge"), std::string::npos) << r.Erros[0].Descricao;
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);
  // The counterpart: the same 601 alone, read into a new response, is accepted and added, so the
  // refusal above was due to 602 and not to the shape of the list.
  TNFSeConsultaNFSeResponse ok;
  ok.ArquivoRetorno = resposta(nfse("601", "4127700"));
  p.TratarRetornoConsultaNFSe(ok);
  EXPECT_EQ(ok.Erros.Count(), 0u) << errosEquiplano(ok);
  ASSERT_EQ(a->c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(a->c().NotasFiscais[0].NFSe().Numero, "601");
}

TEST(NfseEquiplano, CityWithoutItsNumberIsRefusedBeforeSending) {
  ServicoEquiplano servico(orvane::testdfe::testCertificates().caPem);
  // Neither source of the number is available: the row has no Params, and the provider's table has
  // no entry for this city.
  auto a = ambienteEquiplano("equiplano-sem-codigo", servico.url(), "", 4100105);
  preencherEquiplano(a->c().NotasFiscais.New().NFSe(), "1");
  a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosEquiplano(a->c().WebService.Emite),
            "X131 Código da cidade no Equiplano (CodigoCidade) não informado na tabela de cidades.\n");
  // The service is running and would have recorded a call, so the empty list shows that the check
  // comes before the sending.
  EXPECT_TRUE(servico.acoes().empty());
}

// The city issues an RPS (issuer and number) once.
TEST(NfseEquiplano, TheSameRpsInAnotherBatchIsRefused) {
  ServicoEquiplano servico(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteEquiplano("equiplano-repetido", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherEquiplano(c.NotasFiscais.New().NFSe(), "22");
  c.Emitir("8", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosEquiplano(c.WebService.Emite);
  // The first note is replaced by a new one with the same series and number, so nothing kept in
  // the old note can influence the second emission.
  c.NotasFiscais.Clear();
  preencherEquiplano(c.NotasFiscais.New().NFSe(), "22");
  // A batch number not used before, so the refusal cannot come from the rule that takes each batch
  // number once, which answers L802. L801 is the refusal of the RPS itself.
  c.Emitir("9", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosEquiplano(c.WebService.Emite).find("L801"), std::string::npos) << errosEquiplano(c.WebService.Emite);
}

}  // namespace
