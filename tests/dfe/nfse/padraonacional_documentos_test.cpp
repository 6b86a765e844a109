// The national standard's documents: the DPS identifier and the access key, the DPS
// of each shape against its golden text and the official schemas, read back; the
// authorised NFS-e written and read with the values the reader derives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/dfe/nfse/nacional_fixture.h"

namespace {

namespace tn = orvane::testnfse;
namespace pd = orvane::platform::dfe;
using namespace orvane::dfe::nfse;

std::filesystem::path golden(const std::string& nome) {
  return std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "padraonacional" / (nome + ".xml");
}

std::string lerArquivoDoc(const std::filesystem::path& p) {
  std::ifstream i(p, std::ios::binary);
  std::stringstream s;
  s << i.rdbuf();
  return s.str();
}

pd::SchemaCheck validar(const std::string& xml, const std::string& schema) {
  return pd::XmlSchema::load(tn::pastaSchemasNacionais() / "PadraoNacional" / "1.01" / schema)->validate(xml);
}

TEST(NfseNacionalIds, DpsIdentifierAndAccessKey) {
  EXPECT_EQ("DPS" + TNFSeW_PadraoNacional::GerarIdDPS("3550308", "11.222.333/0001-81", "123", "1"),
            "DPS355030821122233300018100001000000000000123");
  // An 11-digit CPF: kind "1" at position 8 of the 42 digits, padded to 14.
  const std::string cpf = TNFSeW_PadraoNacional::GerarIdDPS("3550308", "111.444.777-35", "123", "1");
  ASSERT_EQ(cpf.size(), 42u);
  EXPECT_EQ(cpf.substr(7, 1), "1");
  EXPECT_EQ(cpf.substr(8, 14), "00011144477735");

  const std::string k = TNFSeW_PadraoNacional::GerarIdNFSe("3550308", "1", "123", "2403", "11222333000181", "123");
  EXPECT_EQ(k, "35503081211222333000181000000000012324030000001234");
  EXPECT_EQ("NFS" + k, "NFS35503081211222333000181000000000012324030000001234");
  // Sums whose remainder is 0 (nDFSe 13) or 1 (nDFSe 5) give the digit 0.
  for (const char* n : {"13", "5"}) {
    const std::string z = TNFSeW_PadraoNacional::GerarIdNFSe("3550308", "1", "123", "2403", "11222333000181", n);
    EXPECT_EQ(z.back(), '0') << n;
  }
}

// One DPS shape a case: what it changes on the base note.
struct Caso {
  const char* nome;
  void (*ajustar)(TNFSe&);
};

const Caso kCasos[] = {
    {"tomador", [](TNFSe&) {}},
    {"sem_tomador", [](TNFSe& n) { n.Tomador.RazaoSocial.clear(); }},
    {"tomador_sem_nome", [](TNFSe& n) { n.Tomador.RazaoSocial.clear(); n.Tomador.Contato.Email = "x@y.test"; }},
    {"estrangeiro",
     [](TNFSe& n) {
       TDadosTomador& t = n.Tomador;
       t.IdentificacaoTomador.CpfCnpj.clear();
       t.IdentificacaoTomador.Nif = "PT501234567";
       t.Endereco = TEndereco();
       t.Endereco.CodigoPais = 6076;  // Portugal
       t.Endereco.CEP = "1000-001";
       t.Endereco.xMunicipio = "Lisboa";
       t.Endereco.UF = "Lisboa";
       t.Endereco.Endereco = "Rua Augusta";
       t.Endereco.Numero = "10";
       t.Endereco.Bairro = "Baixa";
     }},
    {"obra",
     [](TNFSe& n) {
       n.Servico.ItemListaServico = "070201";
       n.ConstrucaoCivil.CodigoObra = "OBRA-77";
       n.ConstrucaoCivil.Cib = 1234;
       n.ConstrucaoCivil.inscImobFisc = "123.456";
     }},
    {"evento",
     [](TNFSe& n) {
       n.Servico.ItemListaServico = "120101";
       n.Servico.Evento.xNome = "Feira de Tecnologia";
       n.Servico.Evento.dtIni = orvane::core::DateTime::fromCivil(2024, 3, 20);
       n.Servico.Evento.dtFim = orvane::core::DateTime::fromCivil(2024, 3, 22);
       n.Servico.Evento.Endereco.CEP = "04094050";
       n.Servico.Evento.Endereco.Endereco = "Av. Pedro Alvares Cabral";
       n.Servico.Evento.Endereco.Numero = "s/n";
       n.Servico.Evento.Endereco.Bairro = "Ibirapuera";
     }},
    {"deducoes_percentual",
     [](TNFSe& n) {
       n.Servico.Valores.AliquotaDeducoes = 10;
       n.Servico.Valores.ValorDeducoes = 15;
     }},
    {"deducoes_documentos",
     [](TNFSe& n) {
       TDocDeducaoCollectionItem& a = n.Servico.Valores.DocDeducao.New();
       a.chNFSe = std::string(50, '3');
       a.chNFe = std::string(44, '4');
       a.tpDedRed = TtpDedRed::drMateriais;
       a.dtEmiDoc = orvane::core::DateTime::fromCivil(2024, 3, 1);
       a.vDedutivelRedutivel = 40;
       a.vDeducaoReducao = 30;
       TDocDeducaoCollectionItem& b = n.Servico.Valores.DocDeducao.New();
       b.nDoc = "NF 991";
       b.tpDedRed = TtpDedRed::drOutrasDeducoes;
       b.xDescOutDed = "Locacao de andaimes";
       b.dtEmiDoc = orvane::core::DateTime::fromCivil(2024, 3, 2);
       b.vDedutivelRedutivel = 20;
       b.vDeducaoReducao = 20;
       b.fornec.Identificacao.CpfCnpj = "11444777000161";
       b.fornec.RazaoSocial = "Andaimes Ltda";
     }},
    {"piscofins_08",
     [](TNFSe& n) {
       n.Servico.Valores.tribFed.CST = TCST::cst08;
       n.Servico.Valores.tribFed.vBCPisCofins = 100;
     }},
    {"piscofins_retido",
     [](TNFSe& n) {
       TtribFed& f = n.Servico.Valores.tribFed;
       f.CST = TCST::cst01;
       f.vBCPisCofins = 100;
       f.pAliqPis = 0.65;
       f.pAliqCofins = 3;
       f.vPis = 0.65;
       f.vCofins = 3;
       f.tpRetPisCofins = TtpRetPisCofins::trpcRetido;
       f.vRetIRRF = 1.5;
     }},
    {"tottrib_percentual",
     [](TNFSe& n) {
       n.Servico.Valores.totTrib.pTotTribFed = 4.5;
       n.Servico.Valores.totTrib.pTotTribEst = 0;
       n.Servico.Valores.totTrib.pTotTribMun = 2;
     }},
    {"simples_me_epp",
     [](TNFSe& n) {
       n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
       n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
       n.Servico.Valores.totTrib.pTotTribSN = 6;
     }},
    {"mei",
     [](TNFSe& n) {
       n.OptanteSN = TOptanteSN::osnOptanteMEI;
       n.Servico.Valores.totTrib.indTotTrib = TindTotTrib::indNao;
       n.Servico.Valores.tribFed.vRetIRRF = 5;  // an MEI writes no federal group
     }},
    {"iss_retido_substituicao",
     [](TNFSe& n) {
       n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trRetidoPeloTomador;
       n.subst.chSubstda = "35503081211222333000181000000000012324030000001234";
       n.subst.cMotivo = TcMotivo::cmOutros;
       n.subst.xMotivo = "Valor do servico errado";
       n.Servico.Discriminacao = "Linha um\\nLinha dois";
     }},
};

TEST(NfseNacionalDps, GoldenShapesValidateAndReadBack) {
  auto a = tn::novoAmbienteNacional("nacional-golden", "https://127.0.0.1:1");
  const bool regravar = std::getenv("ORVANE_REGRAVAR_GOLDEN") != nullptr;
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nome);
    a->comp->NotasFiscais.Clear();
    TNotaFiscal& n = a->comp->NotasFiscais.New();
    tn::preencherNota(n.NFSe(), 123);
    c.ajustar(n.NFSe());
    const std::string xml = n.GerarXML();
    if (regravar) {
      std::ofstream(golden(c.nome), std::ios::binary) << xml << "\n";
    }
    EXPECT_EQ(xml + "\n", lerArquivoDoc(golden(c.nome)));
    const pd::SchemaCheck v = validar(xml, "DPS_v1.01.xsd");
    EXPECT_TRUE(v.valid) << v.message << "\n" << xml;

    // Read back into a new note.
    a->comp->NotasFiscais.Clear();
    ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(xml));
    const TNFSe& r = a->comp->NotasFiscais[0].NFSe();
    EXPECT_EQ(r.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(r.InfID.ID, "355030821122233300018100001000000000000123");
    EXPECT_EQ(r.IdentificacaoRps.Numero, "123");
    EXPECT_EQ(r.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
    EXPECT_DOUBLE_EQ(r.Servico.Valores.ValorServicos, 100);
    EXPECT_EQ(r.Servico.ItemListaServico, std::string(c.nome) == "obra" ? "070201"
                                          : std::string(c.nome) == "evento" ? "120101" : "010101");
    // Everything the DPS said is read back: the note read writes the same DPS again (a
    // line break included), but for the name the component gives a note read without a
    // taker.
    TNotaFiscal& copia = a->comp->NotasFiscais.New();
    copia.NFSe() = r;
    if (r.Tomador.RazaoSocial == "Tomador Não Identificado") copia.NFSe().Tomador.RazaoSocial.clear();
    EXPECT_EQ(copia.GerarXML(), xml);
  }
}

TEST(NfseNacionalDps, ShapesTheEdgeCasesAsked) {
  auto a = tn::novoAmbienteNacional("nacional-formas", "https://127.0.0.1:1");
  auto escrever = [&](void (*ajustar)(TNFSe&)) {
    a->comp->NotasFiscais.Clear();
    TNotaFiscal& n = a->comp->NotasFiscais.New();
    tn::preencherNota(n.NFSe(), 123);
    ajustar(n.NFSe());
    return n.GerarXML();
  };
  std::string x = escrever([](TNFSe& n) { n.Tomador.RazaoSocial.clear(); });
  EXPECT_EQ(x.find("<toma>"), std::string::npos);
  x = escrever([](TNFSe& n) { n.Servico.Valores.AliquotaDeducoes = 10; n.Servico.Valores.ValorDeducoes = 15; });
  EXPECT_NE(x.find("<vDedRed><pDR>10.00</pDR></vDedRed>"), std::string::npos) << x;
  x = escrever(kCasos[7].ajustar);
  EXPECT_NE(x.find("<docDedRed><chNFSe>"), std::string::npos);
  EXPECT_EQ(x.find("<chNFe>"), std::string::npos);
  x = escrever(kCasos[8].ajustar);
  EXPECT_NE(x.find("<piscofins><CST>08</CST></piscofins>"), std::string::npos) << x;
  x = escrever([](TNFSe&) {});
  EXPECT_EQ(x.find("<tribFed>"), std::string::npos);
  EXPECT_NE(x.find("<vTotTrib><vTotTribFed>0.00</vTotTribFed><vTotTribEst>0.00</vTotTribEst><vTotTribMun>0.00"
                   "</vTotTribMun></vTotTrib>"),
            std::string::npos)
      << x;
  x = escrever(kCasos[12].ajustar);
  EXPECT_EQ(x.find("<tribFed>"), std::string::npos);
  EXPECT_NE(x.find("<totTrib><indTotTrib>0</indTotTrib></totTrib>"), std::string::npos) << x;
  // The offset of the provider's state follows the emission time.
  EXPECT_NE(x.find("<dhEmi>2024-03-15T10:00:00-03:00</dhEmi>"), std::string::npos);
}

// The optional groups of the parties, the service and the taxes: each case the
// elements it must carry, those it must not, and the alert it must record.
TEST(NfseNacionalDps, OptionalGroupsFollowTheirConditions) {
  auto a = tn::novoAmbienteNacional("nacional-grupos", "https://127.0.0.1:1");
  IZAZiNFSeXProvider* p = a->comp->Provider();
  ASSERT_NE(p, nullptr);
  struct Caso {
    const char* nome;
    TVersaoNFSe versao;
    void (*ajustar)(TNFSe&);
    std::vector<std::string> com, sem;
    std::string alerta;
    // Read back, the note writes the same DPS (not where the DPS does not say all the
    // model held: a provider's address without its municipality).
    bool mesmoDps = true;
    // The published schema takes a CNPJ of digits only.
    bool validaNoEsquema = true;
  };
  const Caso casos[] = {
      {"CPF sem os zeros à esquerda", TVersaoNFSe::ve101,
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "1.444.777-00"; },
       {"<toma><CPF>00144477700</CPF>"}, {}, ""},
      // Letters are kept: without them the rest would be taken for another's CPF.
      {"CNPJ com letras", TVersaoNFSe::ve101,
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "12.ABC.345/01DE-35"; },
       {"<toma><CNPJ>12ABC34501DE35</CNPJ>"}, {"<toma><CPF>"}, "", true, false},
      {"emitido pelo tomador", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.tpEmit = TtpEmit::teTomador;
         n.Prestador.Endereco.CEP.clear();
       },
       {"<xNome>Prestadora Teste Ltda</xNome><email>", "<tpEmit>2</tpEmit>"},
       {"<endNac><cMun>3550308</cMun><CEP>01009000", "<xLgr>Rua Libero Badaro</xLgr>"}, "", false},
      {"tomador no exterior", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Tomador.Endereco.CodigoMunicipio.clear();
         n.Tomador.Endereco.CodigoPais = 6076;
         n.Tomador.Endereco.CEP = "1000-001";
         n.Tomador.Endereco.xMunicipio = "Lisboa";
         n.Tomador.Endereco.UF = "Lisboa";
       },
       {"<xNome>Tomador da Silva</xNome><end><endExt><cPais>PT</cPais><cEndPost>1000-001</cEndPost>"
        "<xCidade>Lisboa</xCidade><xEstProvReg>Lisboa</xEstProvReg></endExt>"},
       {"<endNac>"}, ""},
      {"prestação no exterior sem país", TVersaoNFSe::ve101,
       [](TNFSe& n) { n.Servico.CodigoMunicipio.clear(); },
       {"<locPrest><cPaisPrestacao/></locPrest>"}, {"cLocPrestacao"}, "cPaisPrestacao(País da prestação) - Nenhum valor"},
      {"moeda zero", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.comExt.vServMoeda = 10;
         n.Servico.comExt.nDI = "DI1";
       },
       {}, {"<comExt>"}, ""},
      {"comércio exterior", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.comExt.tpMoeda = 20;
         n.Servico.comExt.vServMoeda = 10;
       },
       {"<tpMoeda>020</tpMoeda><vServMoeda>10.00</vServMoeda>"}, {}, ""},
      {"locação na versão 1.00", TVersaoNFSe::ve100,
       [](TNFSe& n) {
         n.Servico.Locacao.extensao = "12";
         n.Servico.Locacao.nPostes = 3;
       },
       {"<lsadppu><categ>1</categ><objeto>1</objeto><extensao>12</extensao><nPostes>3</nPostes></lsadppu>"}, {}, ""},
      {"locação na versão 1.01", TVersaoNFSe::ve101, [](TNFSe& n) { n.Servico.Locacao.extensao = "12"; }, {},
       {"<lsadppu>"}, ""},
      {"obra só com CEP", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.ConstrucaoCivil.Endereco.CEP = "01001-000";
         n.ConstrucaoCivil.Endereco.CodigoPais = 1058;
         n.ConstrucaoCivil.Endereco.Endereco = "Rua A";
       },
       {"<obra><end><CEP>01001000</CEP><xLgr>Rua A</xLgr>"}, {"<cObra>", "<cCIB>"}, ""},
      // The works abroad is rendered abroad: read back, the site keeps its foreign
      // address (the country of rendering being the site's) and is written as it was.
      {"obra no exterior", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.CodigoMunicipio.clear();
         n.Servico.CodigoPais = 6076;
         n.ConstrucaoCivil.Endereco.CEP = "1000-001";
         n.ConstrucaoCivil.Endereco.CodigoPais = 6076;
         n.ConstrucaoCivil.Endereco.xMunicipio = "Lisboa";
         n.ConstrucaoCivil.Endereco.UF = "Lisboa";
       },
       {"<locPrest><cPaisPrestacao>PT</cPaisPrestacao>",
        "<obra><end><endExt><cEndPost>1000-001</cEndPost><xCidade>Lisboa</xCidade>"},
       {"<obra><end><endExt><cPais>", "<obra><end><CEP>"}, ""},
      // An event in Brazil with its state written goes with its CEP; one abroad, by its
      // country or by a state that is none of Brazil's, with endExt.
      {"evento com estado", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.Evento.xNome = "Feira";
         n.Servico.Evento.Endereco.UF = "SP";
         n.Servico.Evento.Endereco.CEP = "04094050";
       },
       {"<dtFim/><end><CEP>04094050</CEP>"}, {"<endExt>"}, ""},
      {"evento no exterior", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.Evento.xNome = "Feira";
         n.Servico.Evento.Endereco.UF = "Lisboa";
         n.Servico.Evento.Endereco.CEP = "1000-001";
       },
       {"<dtFim/><end><endExt><cEndPost>1000-001</cEndPost>"}, {"<dtFim/><end><CEP>"}, ""},
      {"evento em país estrangeiro", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.Evento.xNome = "Feira";
         n.Servico.Evento.Endereco.CodigoPais = 6076;
         n.Servico.Evento.Endereco.CEP = "1000-001";
       },
       {"<dtFim/><end><endExt><cEndPost>1000-001</cEndPost>"}, {"<dtFim/><end><CEP>"}, "", false},
      // The person's lines, by the marker or by real breaks, reach the interface as its
      // own break and come back as CR LF: read back, the note writes the same DPS.
      {"quebras de linha", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.Discriminacao = "Linha um\r\nLinha dois\nLinha tres;Linha quatro";
         n.Servico.infoCompl.xInfComp = "Obs um\rObs dois";
       },
       {"<xDescServ>Linha um\\nLinha dois\\nLinha tres\\nLinha quatro</xDescServ>",
        "<xInfComp>Obs um\\nObs dois</xInfComp>"},
       {";Linha"}, ""},
      {"cem itens do pedido", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         for (int i = 0; i < 100; ++i) n.Servico.infoCompl.gItemPed.New().xItemPed = "item " + std::to_string(i);
       },
       {"<xItemPed>item 99</xItemPed></gItemPed>"}, {}, "xItemPed(Item do pedido) - Número de ocorrências maior que o máximo permitido - Máximo 99"},
      {"benefício sem redução", TVersaoNFSe::ve101,
       [](TNFSe& n) { n.Servico.Valores.tribMun.nBM = "12345678901234"; },
       {"<BM><nBM>12345678901234</nBM></BM>"}, {}, ""},
      {"percentual e valor de dedução", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.Valores.AliquotaDeducoes = 5;
         n.Servico.Valores.ValorDeducoes = 3;
       },
       {"<vDedRed><pDR>5.00</pDR></vDedRed>"}, {"<vDR>"}, ""},
      {"intermediário", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Intermediario.RazaoSocial = "Intermediaria Ltda";
         n.Intermediario.Identificacao.CpfCnpj = "11444777000161";
         n.Intermediario.Endereco.CodigoMunicipio = "3550308";
         n.Intermediario.Endereco.CEP = "01310100";
         n.Intermediario.Endereco.Endereco = "Av. Paulista";
         n.Intermediario.Endereco.Numero = "1000";
         n.Intermediario.Endereco.Bairro = "Bela Vista";
       },
       {"<interm><CNPJ>11444777000161</CNPJ><xNome>Intermediaria Ltda</xNome><end><endNac><cMun>3550308</cMun>"
        "<CEP>01310100</CEP></endNac>"},
       {}, ""},
      {"substituição", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.subst.chSubstda = "35503082211222333000181000000000000124031234567890";
         n.subst.cMotivo = TcMotivo::cmOutros;
         n.subst.xMotivo = "Valor do servico informado errado";
       },
       {"<subst><chSubstda>35503082211222333000181000000000000124031234567890</chSubstda><cMotivo>99</cMotivo>"},
       {}, ""},
      {"evento pelo identificador", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         n.Servico.ItemListaServico = "120101";
         n.Servico.Evento.xNome = "Feira de Tecnologia";
         n.Servico.Evento.dtIni = orvane::core::DateTime::fromCivil(2024, 3, 20);
         n.Servico.Evento.dtFim = orvane::core::DateTime::fromCivil(2024, 3, 22);
         n.Servico.Evento.idAtvEvt = "EVT-2024-77";
       },
       {"<dtFim>2024-03-22</dtFim><idAtvEvt>EVT-2024-77</idAtvEvt></atvEvento>"}, {}, ""},
      {"deduções por NFS-e municipal e nota de serviço", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         TDocDeducaoCollectionItem& a = n.Servico.Valores.DocDeducao.New();
         a.NFSeMun = {"3304557", "991", "AB12CD"};
         a.tpDedRed = TtpDedRed::drMateriais;
         a.dtEmiDoc = orvane::core::DateTime::fromCivil(2024, 3, 1);
         a.vDedutivelRedutivel = 40;
         a.vDeducaoReducao = 30;
         TDocDeducaoCollectionItem& b = n.Servico.Valores.DocDeducao.New();
         b.NFNFS = {"1234", "1", "A"};
         b.tpDedRed = TtpDedRed::drSubEmpreitada;
         b.dtEmiDoc = orvane::core::DateTime::fromCivil(2024, 3, 2);
         b.vDedutivelRedutivel = 20;
         b.vDeducaoReducao = 20;
       },
       // The numbers go in the layout's count of digits, zeros in front.
       {"<docDedRed><NFSeMun><cMunNFSeMun>3304557</cMunNFSeMun><nNFSeMun>000000000000991</nNFSeMun>",
        "<docDedRed><NFNFS><nNFS>0001234</nNFS><modNFS>000000000000001</modNFS><serieNFS>A</serieNFS></NFNFS>"},
       {}, ""},
      {"exportação, suspensão e benefício", TVersaoNFSe::ve101,
       [](TNFSe& n) {
         TtribMun& t = n.Servico.Valores.tribMun;
         t.tribISSQN = TtribISSQN::tiExportacao;
         t.cPaisResult = 6076;
         t.tpSusp = TtpSusp::tsDecisaoJudicial;
         t.nProcesso = "000000000000000012345620248260";
         t.nBM = "35503080100001";
         t.vRedBCBM = 10;
       },
       {"<tribISSQN>3</tribISSQN><cPaisResult>PT</cPaisResult>",
        "<exigSusp><tpSusp>1</tpSusp><nProcesso>000000000000000012345620248260</nProcesso></exigSusp>",
        "<BM><nBM>35503080100001</nBM><vRedBCBM>10.00</vRedBCBM></BM>"},
       {"<pRedBCBM>"}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe n;
    tn::preencherNota(n, 123);
    c.ajustar(n);
    auto w = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, n);
    w->CodMunEmit = tn::kCidadeNacional;
    w->VersaoNFSe = c.versao;
    w->GerarXml();
    const std::string x = w->Xml();
    for (const std::string& t : c.com) EXPECT_NE(x.find(t), std::string::npos) << t << "\n" << x;
    for (const std::string& t : c.sem) EXPECT_EQ(x.find(t), std::string::npos) << t << "\n" << x;
    if (!c.alerta.empty()) {
      EXPECT_NE(w->Alertas().find(c.alerta), std::string::npos) << w->Alertas();
    }
    // A shape written without an alert is one the authority accepts.
    if (c.validaNoEsquema && c.versao == TVersaoNFSe::ve101 && w->Alertas().empty()) {
      const pd::SchemaCheck v = validar(x, "DPS_v1.01.xsd");
      EXPECT_TRUE(v.valid) << v.message << "\n" << x;
    }
    if (!c.mesmoDps) continue;
    a->comp->NotasFiscais.Clear();
    ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(x));
    TNFSe lida = a->comp->NotasFiscais[0].NFSe();
    if (lida.Tomador.RazaoSocial == "Tomador Não Identificado") lida.Tomador.RazaoSocial.clear();
    auto w2 = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, lida);
    w2->CodMunEmit = tn::kCidadeNacional;
    w2->VersaoNFSe = c.versao;
    w2->GerarXml();
    EXPECT_EQ(w2->Xml(), x);
  }
  // The DPS embedded in an NFS-e may go without its identifier; the document's own never does.
  TNFSe n;
  tn::preencherNota(n, 123);
  auto w = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, n);
  w->CodMunEmit = tn::kCidadeNacional;
  w->IDDPSVazio = true;
  w->GerarXml();
  EXPECT_NE(w->Xml().find("<infDPS Id=\"DPS3550308"), std::string::npos) << w->Xml();
  EXPECT_EQ(w->GerarDPS().child("infDPS").attribute("Id"), "");
  // Issued by the provider itself: its name and address are the registry's, never written.
  const std::string x = w->Xml();
  const std::string prest = x.substr(x.find("<prest>"), x.find("</prest>") - x.find("<prest>"));
  EXPECT_EQ(prest.find("<xNome>"), std::string::npos) << prest;
  EXPECT_EQ(prest.find("<end>"), std::string::npos) << prest;
}

TEST(NfseNacionalDps, WhatCannotBeWrittenWholeIsRefusedNotCut) {
  auto a = tn::novoAmbienteNacional("nacional-recusas", "https://127.0.0.1:1");
  struct {
    const char* nome;
    void (*ajustar)(TNFSe&);
    const char* tag;
  } casos[] = {
      {"série com letra", [](TNFSe& n) { n.IdentificacaoRps.Serie = "A1"; }, "serie"},
      {"série de seis dígitos", [](TNFSe& n) { n.IdentificacaoRps.Serie = "123456"; }, "serie"},
      {"número de 16 dígitos", [](TNFSe& n) { n.IdentificacaoRps.Numero = "1234567890123456"; }, "nDPS"},
      {"inscrição de 15 dígitos", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "112223330001811"; }, "CNPJ"},
      {"e-mail longo", [](TNFSe& n) { n.Tomador.Contato.Email = std::string(81, 'a'); }, "email"},
      // The IBS/CBS group of a recipient without its taxation would carry an empty CST.
      {"IBS/CBS sem situação",
       [](TNFSe& n) {
         n.IBSCBS.dest.xNome = "Destinatario";
         n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
       },
       "CST"},
      {"IBS/CBS sem classificação", [](TNFSe& n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000; },
       "cClassTrib"},
  };
  IZAZiNFSeXProvider* p = a->comp->Provider();
  ASSERT_NE(p, nullptr);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe n;
    tn::preencherNota(n, 123);
    c.ajustar(n);
    auto w = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, n);
    w->CodMunEmit = tn::kCidadeNacional;
    w->GerarXml();
    ASSERT_FALSE(w->Recusas.empty());
    EXPECT_EQ(w->Recusas.front().rfind(std::string(c.tag) + ": ", 0), 0u) << w->Recusas.front();
  }
  TNFSe n;
  tn::preencherNota(n, 123);
  n.IdentificacaoRps.Serie = "00001";
  auto w = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, n);
  w->GerarXml();
  EXPECT_TRUE(w->Recusas.empty());
}

// The authorised NFS-e as the writer builds it, read back with the derived values.
TEST(NfseNacionalNfse, WrittenAndReadWithDerivedValues) {
  auto a = tn::novoAmbienteNacional("nacional-nfse", "https://127.0.0.1:1");
  IZAZiNFSeXProvider* p = a->comp->Provider();
  TNFSe n;
  tn::preencherNota(n, 123);
  n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trRetidoPeloTomador;
  n.Servico.Valores.ValorIss = 4;
  n.Servico.Valores.BaseCalculo = 100;
  n.infNFSe.valores.vTotalRet = 10;
  n.infNFSe.nDFSe = "123";
  n.DataEmissaoRps = orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
  n.subst.chSubstda = "35503081211222333000181000000000012324030000001234";
  n.subst.cMotivo = TcMotivo::cmOutros;
  auto w = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, n);
  w->CodMunEmit = tn::kCidadeNacional;
  w->CNPJEmitente = "11222333000181";
  w->VersaoNFSe = TVersaoNFSe::ve101;
  w->IniParams = &a->comp->Configuracoes.Geral.PIniParams();
  const std::string xml = w->XmlNfse();
  EXPECT_NE(xml.find("Id=\"NFS35503081211222333000181000000000012324030000001234\""), std::string::npos) << xml;
  // The interface signs the NFS-e; signed here with the test company's certificate.
  const auto& certs = orvane::testdfe::testCertificates();
  pd::XmlSigner assinador(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  const pd::SchemaCheck v = validar(assinador.signText(xml, "NFSe", "infNFSe"), "NFSe_v1.01.xsd");
  EXPECT_TRUE(v.valid) << v.message << "\n" << xml;

  a->comp->NotasFiscais.Clear();
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(xml));
  TNotaFiscal& nota = a->comp->NotasFiscais[0];
  const TNFSe& r = nota.NFSe();
  EXPECT_EQ(r.tpXML, TtpXML::txmlNFSe);
  EXPECT_FALSE(nota.XmlNfse.empty());
  EXPECT_EQ(r.Numero, "123");
  EXPECT_EQ(r.infNFSe.ID, "35503081211222333000181000000000012324030000001234");
  EXPECT_EQ(r.NfseSubstituida, "0000000000123");
  // vTotalRet 10.00 with 4.00 of ISS retained: 6.00 of federal withholdings.
  EXPECT_DOUBLE_EQ(r.Servico.Valores.ValorIssRetido, 4);
  EXPECT_DOUBLE_EQ(r.Servico.Valores.RetencoesFederais, 6);
  // The emission date is the DPS's, not the processing time.
  EXPECT_EQ(r.DataEmissao, orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0));

  // A sum of federal taxes (no vTotalRet) is not reduced by the retained ISS.
  TNFSe s;
  tn::preencherNota(s, 124);
  s.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trRetidoPeloTomador;
  s.Servico.Valores.ValorIss = 4;
  s.Servico.Valores.tribFed.vRetIRRF = 1.5;
  auto w2 = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, s);
  w2->CodMunEmit = tn::kCidadeNacional;
  const std::string x2 = w2->XmlNfse();
  a->comp->NotasFiscais.Clear();
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(x2));
  const TNFSe& r2 = a->comp->NotasFiscais[0].NFSe();
  EXPECT_DOUBLE_EQ(r2.Servico.Valores.RetencoesFederais, 1.5);
  // Worked in money: 0,30 withheld less 0,10 of retained ISS is 0,20, not 0.1999…
  TNFSe q;
  tn::preencherNota(q, 127);
  q.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trRetidoPeloTomador;
  q.Servico.Valores.ValorIss = 0.1;
  q.infNFSe.valores.vTotalRet = 0.3;
  auto wq = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, q);
  wq->CodMunEmit = tn::kCidadeNacional;
  const std::string xq = wq->XmlNfse();
  a->comp->NotasFiscais.Clear();
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(xq));
  EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().Servico.Valores.RetencoesFederais, 0.2);
  // tpRetISSQN "1": not retained, whatever the NFS-e values say.
  TNFSe t;
  tn::preencherNota(t, 125);
  t.Servico.Valores.ValorIss = 2;
  t.Servico.Valores.ValorIssRetido = 2;
  auto w3 = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, t);
  w3->NrOcorrnNFSe = -1;
  const std::string x3 = w3->XmlNfse();
  EXPECT_NE(x3.find("<nNFSe>0</nNFSe>"), std::string::npos);
  a->comp->NotasFiscais.Clear();
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(x3));
  EXPECT_DOUBLE_EQ(a->comp->NotasFiscais[0].NFSe().Servico.Valores.ValorIssRetido, 0);
  // A municipality text too long for a code names no municipality: no raw
  // conversion error.
  TNFSe u;
  tn::preencherNota(u, 126);
  u.Prestador.Endereco.CodigoMunicipio = "123456789012";
  u.cLocEmi = "123456789012";
  auto w4 = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, u);
  w4->CodMunEmit = tn::kCidadeNacional;
  EXPECT_NO_THROW(w4->XmlNfse());
}

// The other information of an NFS-e by the layout's version, and the values a reader
// derives from an NFS-e that gives no net value.
TEST(NfseNacionalNfse, OtherInformationByVersionAndTheDerivedNetValue) {
  auto a = tn::novoAmbienteNacional("nacional-outras", "https://127.0.0.1:1");
  IZAZiNFSeXProvider* p = a->comp->Provider();
  ASSERT_NE(p, nullptr);
  for (const auto& [versao, lugar] : {std::pair<TVersaoNFSe, std::string>{TVersaoNFSe::ve100, "</vLiq><xOutInf>"},
                                      {TVersaoNFSe::ve101, "</valores><xOutInf>"}}) {
    TNFSe n;
    tn::preencherNota(n, 123);
    n.OutrasInformacoes = "Pedido 77";
    auto w = TNFSeWClass::Criar<TNFSeW_PadraoNacional>(*p, n);
    w->CodMunEmit = tn::kCidadeNacional;
    w->VersaoNFSe = versao;
    const std::string x = w->XmlNfse();
    EXPECT_NE(x.find(lugar + "Pedido 77</xOutInf>"), std::string::npos) << x;
    EXPECT_EQ(x.find("<xOutInf>"), x.rfind("<xOutInf>")) << x;  // one element
  }

  const std::string nfse =
      "<NFSe versao=\"1.01\"><infNFSe Id=\"NFS1\"><xLocEmi>Sao Paulo</xLocEmi><nNFSe>5</nNFSe><emit><CNPJ>11222333000181"
      "</CNPJ><enderNac><cMun>3550308</cMun></enderNac></emit><valores><vBC>100.00</vBC></valores><DPS><infDPS>"
      "<nDPS>5</nDPS><valores><vServPrest><vServ>100.00</vServ></vServPrest><vDescCondIncond><vDescIncond>5.00"
      "</vDescIncond><vDescCond>3.00</vDescCond></vDescCondIncond></valores></infDPS></DPS></infNFSe></NFSe>";
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(nfse));
  const TNFSe& r = a->comp->NotasFiscais[0].NFSe();
  EXPECT_DOUBLE_EQ(r.Servico.Valores.ValorLiquidoNfse, 92);
  EXPECT_DOUBLE_EQ(r.Servico.Valores.ValorTotalNotaFiscal, 92);
  EXPECT_DOUBLE_EQ(r.Servico.Valores.BaseCalculo, 100);
  // The issuer's municipality, named as the place of emission, gives its state.
  EXPECT_EQ(r.infNFSe.UFLocEmi, "SP");
}

TEST(NfseNacionalNfse, KindComesFromTheRootName) {
  auto a = tn::novoAmbienteNacional("nacional-raiz", "https://127.0.0.1:1");
  // An NFSe root without attributes is an NFS-e; a DPS whose text says "NFSe " is a DPS.
  const std::string nfse =
      "<NFSe><infNFSe><nNFSe>77</nNFSe><DPS><infDPS><nDPS>5</nDPS></infDPS></DPS></infNFSe></NFSe>";
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(nfse));
  EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().Numero, "77");
  const std::string dps = "<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><serv><cServ><xDescServ>NFSe emitida</xDescServ>"
                          "</cServ></serv></infDPS></DPS>";
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(dps));
  EXPECT_EQ(a->comp->NotasFiscais[1].NFSe().tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(a->comp->NotasFiscais[1].NFSe().IdentificacaoRps.Numero, "5");
}

// An NFS-e or DPS with a value that does not read as its kind is refused whole, the
// element named, and no note is added to the list.
TEST(NfseNacionalNfse, DamagedValueRefusesTheWholeDocument) {
  auto a = tn::novoAmbienteNacional("nacional-danificada", "https://127.0.0.1:1");
  const auto nfse = [](const std::string& valores, const std::string& dhProc, const std::string& servico) {
    return "<NFSe versao=\"1.01\"><infNFSe Id=\"NFS1\"><nNFSe>5</nNFSe><cLocIncid>3550308</cLocIncid><dhProc>" +
           dhProc + "</dhProc><valores>" + valores + "</valores><DPS><infDPS><nDPS>5</nDPS><valores><vServPrest>"
           "<vServ>" + servico + "</vServ></vServPrest></valores></infDPS></DPS></infNFSe></NFSe>";
  };
  const std::string bom = "<vBC>100.00</vBC><vLiq>100.00</vLiq>";
  const std::string hora = "2024-03-15T10:00:00-03:00";
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(nfse(bom, hora, "100.00")));
  const auto vezes = [](int n, const std::string& grupo) {
    std::string t;
    for (int i = 0; i < n; ++i) t += grupo;
    return t;
  };
  struct Caso {
    std::string xml, lugar;
  } casos[] = {
      // A list past what a text of documents may hold is refused, the group named (one
      // past the layout's count is read back: the writer writes it, with its alert).
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><serv><infoCompl><gItemPed>" + vezes(20001, "<xItemPed>i</xItemPed>") +
           "</gItemPed></infoCompl></serv></infDPS></DPS>",
       "xItemPed de gItemPed se repete 20001 vezes"},
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><valores><vDedRed><documentos>" + vezes(20001, "<docDedRed/>") +
           "</documentos></vDedRed></valores></infDPS></DPS>",
       "docDedRed de documentos se repete 20001 vezes"},
      {nfse("<vBC>1OO.00</vBC>", hora, "100.00"), "vBC"},
      {nfse(bom, "2024-13-15T10:00:00", "100.00"), "dhProc"},
      {nfse(bom, hora, "100,00x"), "vServ"},
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><dCompet>15/03/2024</dCompet></infDPS></DPS>", "dCompet"},
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><serv><lsadppu><nPostes>1e3</nPostes></lsadppu></serv>"
       "</infDPS></DPS>", "nPostes"},
      // Codes outside their tables are refused, never read as the first of the list.
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><tpEmit>9</tpEmit></infDPS></DPS>", "tpEmit: \"9\""},
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><valores><trib><tribMun><tribISSQN>8</tribISSQN></tribMun>"
       "</trib></valores></infDPS></DPS>", "tribISSQN: \"8\""},
      {"<NFSe versao=\"1.01\"><infNFSe Id=\"NFS1\"><nNFSe>5</nNFSe><ambGer>7</ambGer></infNFSe></NFSe>",
       "ambGer: \"7\""},
      // A value given twice is refused: which of the two stands cannot be told.
      {nfse(bom, hora, "100.00</vServ><vServ>900.00"), "elemento vServ de vServPrest aparece mais de uma vez"},
      {"<NFSe versao=\"1.01\"><infNFSe Id=\"NFS1\"><nNFSe>5</nNFSe><nNFSe>6</nNFSe></infNFSe></NFSe>",
       "elemento nNFSe de infNFSe aparece mais de uma vez"},
      // So is a group: two values groups of the note, two takers, two addresses of one.
      {nfse(bom + "</valores><valores>" + bom, hora, "100.00"), "grupo valores de infNFSe aparece mais de uma vez"},
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><toma><CNPJ>11222333000181</CNPJ></toma><toma><CPF>11144477735"
       "</CPF></toma></infDPS></DPS>",
       "grupo toma de infDPS aparece mais de uma vez"},
      {"<DPS versao=\"1.01\"><infDPS><nDPS>5</nDPS><toma><CNPJ>11222333000181</CNPJ><end><endNac><cMun>3550308"
       "</cMun></endNac></end><end><endNac><cMun>3304557</cMun></endNac></end></toma></infDPS></DPS>",
       "grupo end de toma aparece mais de uma vez"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugar);
    std::string erro;
    try {
      a->comp->NotasFiscais.LoadFromString(c.xml);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find(c.lugar), std::string::npos) << erro;
    EXPECT_EQ(a->comp->NotasFiscais.Count(), 1u);
  }
}

TEST(NfseNacionalIni, DpsAndNfseInterchange) {
  auto a = tn::novoAmbienteNacional("nacional-ini", "https://127.0.0.1:1");
  TNotasFiscais& notas = a->comp->NotasFiscais;
  const std::string dps =
      "[IdentificacaoNFSe]\nTipoXML=nfse\n"
      "[IdentificacaoRps]\nNumero=321\nSerie=2\nDataEmissao=15/03/2024 10:00:00\nCompetencia=15/03/2024\n"
      "[Prestador]\nCNPJ=11222333000181\nInscricaoMunicipal=12345\nRegime=3\nopSimpNac=1\nCodigoMunicipio=3550308\nUF=SP\n"
      "[Tomador]\nCNPJCPF=11144477735\nRazaoSocial=Tomador da Silva\nCodigoMunicipio=3550308\nCEP=01001000\n"
      "Logradouro=Praca da Se\nNumero=100\nBairro=Se\n"
      "[Servico]\nCodigoMunicipio=3550308\nItemListaServico=010101\nDiscriminacao=Linha um\\nLinha dois\n"
      "[InformacoesComplementares]\nxPed=PED-1\n[gItemPed01]\nxItemPed=Item 1\n"
      "[Valores]\nValorServicos=250,00\n[tribMun]\ntribISSQN=1\ntpRetISSQN=1\npAliq=2\n[totTrib]\nindTotTrib=1\n";
  ASSERT_TRUE(notas.LoadFromIni(dps));
  const TNFSe& d = notas[0].NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlRPS);  // "nfse" in lower case is a DPS
  EXPECT_EQ(d.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(d.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retMicroempresaMunicipal);
  EXPECT_EQ(d.Servico.infoCompl.gItemPed.Count(), 1u);
  EXPECT_EQ(d.Servico.Discriminacao, "Linha um\r\nLinha dois");
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 250);
  // What it read writes a DPS the official schema takes.
  const std::string xml = notas[0].GerarXML();
  const pd::SchemaCheck v = validar(xml, "DPS_v1.01.xsd");
  EXPECT_TRUE(v.valid) << v.message << "\n" << xml;
  EXPECT_NE(xml.find("<regEspTrib>3</regEspTrib>"), std::string::npos);

  // CNPJCPF wins over CNPJ; an NFS-e INI without values derives its base.
  const std::string nfse =
      "[IdentificacaoNFSe]\nTipoXML=NFSE\nId=NFS35503081211222333000181000000000012324030000001234\nnNFSe=123\n"
      "[Emitente]\nCNPJ=00000000000191\nCNPJCPF=11222333000181\nRazaoSocial=Prestadora\nCodigoMunicipio=3550308\n"
      "[IdentificacaoRps]\nNumero=123\nSerie=1\n"
      "[Valores]\nValorServicos=100\nValorDeducoes=10\nDescontoIncondicionado=5\n[tribFederal]\nvRetIRRF=1,50\n";
  notas.Clear();
  ASSERT_TRUE(notas.LoadFromIni(nfse));
  const TNFSe& n = notas[0].NFSe();
  EXPECT_EQ(n.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(n.Numero, "123");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Prestador.Endereco.xMunicipio, "Sao Paulo");
  EXPECT_DOUBLE_EQ(n.Servico.Valores.BaseCalculo, 85);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorTotalNotaFiscal, 95);
  // The INI does not copy the federal group into the values: nothing withheld.
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 95);
  // The derived base is worked in money: 0,30 less 0,10 and 0,10 is 0,10.
  notas.Clear();
  ASSERT_TRUE(notas.LoadFromIni("[IdentificacaoNFSe]\nTipoXML=NFSE\nnNFSe=124\n[IdentificacaoRps]\nNumero=124\n"
                                "[Valores]\nValorServicos=0,30\nValorDeducoes=0,10\nDescontoIncondicionado=0,10\n"));
  EXPECT_EQ(notas[0].NFSe().Servico.Valores.BaseCalculo, 0.1);

  // An order item or a deduction numbered past a missing section would be lost
  // unnoticed: the text is refused, naming both, and no note is added.
  for (const auto& [secoes, lugar] : {std::pair<std::string, std::string>{
                                          "[gItemPed01]\nxItemPed=Item 1\n[gItemPed03]\nxItemPed=Item 3\n",
                                          "[gItemPed03] vem depois da falta de [gItemPed02]"},
                                      {"[DocumentosDeducoes001]\nnDoc=1\n[DocumentosDeducoes004]\nnDoc=4\n",
                                       "[DocumentosDeducoes004] vem depois da falta de [DocumentosDeducoes002]"}}) {
    notas.Clear();
    std::string erro;
    try {
      notas.LoadFromIni("[IdentificacaoRps]\nNumero=125\n" + secoes);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find(lugar), std::string::npos) << erro;
    EXPECT_EQ(notas.Count(), 0u);
  }
}

// A date that does not read refuses the whole INI, naming the key; no note is kept and
// no date falls back to the current one.
// A code of the INI outside its table refuses the INI, naming the section and key; a
// section without the key still takes the default.
TEST(NfseNacionalIni, UnknownCodeRefusesTheIni) {
  auto a = tn::novoAmbienteNacional("nacional-ini-codigo", "https://127.0.0.1:1");
  TNotasFiscais& notas = a->comp->NotasFiscais;
  for (const std::string& lugar : {std::string("[IdentificacaoRps] tpEmit: \"9\""),
                                   std::string("[Prestador] opSimpNac: \"9\""),
                                   std::string("[tribMun] tribISSQN: \"8\""),
                                   std::string("[ComercioExterior] movTempBens: \"7\"")}) {
    const std::size_t fim = lugar.find(']');
    const std::string secao = lugar.substr(1, fim - 1);
    const std::string chave = lugar.substr(fim + 2, lugar.find(':') - fim - 2);
    const std::string valor = lugar.substr(lugar.find('"') + 1, lugar.size() - lugar.find('"') - 2);
    notas.Clear();
    try {
      // The key in its own section (a section given twice would be refused for that).
      notas.LoadFromIni("[IdentificacaoRps]\nNumero=1\n" +
                        (secao == "IdentificacaoRps" ? std::string() : "[" + secao + "]\n") + chave + "=" + valor + "\n");
      ADD_FAILURE() << lugar << " was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    EXPECT_EQ(notas.Count(), 0u) << lugar;
  }
  notas.Clear();
  ASSERT_TRUE(notas.LoadFromIni("[IdentificacaoRps]\nNumero=1\n[ComercioExterior]\ntpMoeda=220\n[tribMun]\npAliq=2\n"));
  EXPECT_EQ(notas[0].NFSe().Servico.comExt.tpMoeda, 220);
  EXPECT_EQ(notas[0].NFSe().Servico.Valores.tribMun.tribISSQN, TtribISSQN::tiOperacaoTributavel);
}

TEST(NfseNacionalIni, DamagedDateRefusesTheIni) {
  auto a = tn::novoAmbienteNacional("nacional-ini-data", "https://127.0.0.1:1");
  TNotasFiscais& notas = a->comp->NotasFiscais;
  struct Caso {
    std::string secoes, lugar;
  };
  for (const Caso& c : {
           Caso{"[IdentificacaoRps]\nNumero=1\nDataEmissao=31/02/2024\n", "[IdentificacaoRps] DataEmissao"},
           Caso{"[IdentificacaoRps]\nNumero=1\nNumero=2\n", "chave \"Numero\" da seção [IdentificacaoRps] aparece mais de uma vez"},
           Caso{"[IdentificacaoRps]\nNumero=1\nDataEmissaoRPS=ontem\n", "[IdentificacaoRps] DataEmissaoRPS"},
           Caso{"[IdentificacaoRps]\nNumero=1\nCompetencia=2024-13-01\n", "[IdentificacaoRps] Competencia"},
           Caso{"[Evento]\nxNome=Feira\ndtIni=15/03/2024 25:00\n", "[Evento] dtIni"},
           Caso{"[Evento]\nxNome=Feira\ndtFim=15.03\n", "[Evento] dtFim"},
           Caso{"[Valores]\nValorServicos=10\n[DocumentosDeducoes001]\nnDoc=9\ndtEmiDoc=1O/03/2024\n",
                "[DocumentosDeducoes001] dtEmiDoc"},
           Caso{"[IdentificacaoNFSe]\nTipoXML=NFSE\nnNFSe=5\ndhProc=2024-03-15X10:00:00\n",
                "[IdentificacaoNFSe] dhProc"},
       }) {
    notas.Clear();
    try {
      notas.LoadFromIni(c.secoes);
      ADD_FAILURE() << c.lugar << " was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.lugar), std::string::npos) << e.what();
    }
    EXPECT_EQ(notas.Count(), 0u) << c.lugar;
  }
  // The forms the INI writer and older texts write still read.
  notas.Clear();
  ASSERT_TRUE(notas.LoadFromIni("[IdentificacaoRps]\nNumero=1\nDataEmissao=2024-03-15T10:20:30\nCompetencia=0\n"
                                "[Evento]\nxNome=Feira\ndtIni=15-03-2024\ndtFim=16/03/2024 18:00\n"));
  const TNFSe& d = notas[0].NFSe();
  EXPECT_EQ(d.DataEmissao, orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 20, 30));
  EXPECT_EQ(d.Servico.Evento.dtIni, orvane::core::DateTime::fromCivil(2024, 3, 15));
  EXPECT_EQ(d.Servico.Evento.dtFim, orvane::core::DateTime::fromCivil(2024, 3, 16, 18, 0, 0));
}

}  // namespace

