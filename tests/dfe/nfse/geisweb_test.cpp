// The GeisWeb family: the "Rps" of versions 1.00 and 1.01, its reader, the city's service
// namespace, and the provider against a local GeisWeb service over HTTPS (client
// certificate asked) that checks each action and verifies every RPS signature.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/geisweb/provider.h"
#include "dfe/nfse/xml/reader.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/geisweb_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
namespace leitura = orvane::dfe::leitura;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoGeisWeb;

constexpr int kCidadeGeis = 3509205;

struct AmbienteGeis {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

std::unique_ptr<AmbienteGeis> ambienteGeis(const std::string& nome, const std::string& url, const std::string& versao,
                                           TZAZiTipoAmbiente amb = TZAZiTipoAmbiente::taProducao,
                                           const std::string& params = "AliasCidade:cajamar") {
  auto a = std::make_unique<AmbienteGeis>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeGeis << "]\r\nNome=Cajamar\r\nUF=SP\r\nProvedor=GeisWeb\r\n";
    if (!versao.empty()) o << "Versao=" << versao << "\r\n";
    if (!params.empty()) o << "Params=" << params << "\r\n";
    o << "ProRecepcionar=" << url << "\r\nHomRecepcionar=" << url << "\r\n";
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
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = amb;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12.345.678/0001-95";
  cfg.Geral.SetCodigoMunicipio(kCidadeGeis);
  return a;
}

void preencherGeis(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15);
  n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retSimplesNacional;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4567";
  n.Prestador.Endereco.CodigoMunicipio = "3509205";
  n.Prestador.Endereco.UF = "SP";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador & Cia";
  n.Tomador.Endereco.CodigoMunicipio = "3550308";
  n.Servico.ItemListaServico = "01.07";
  n.Servico.Discriminacao = "Suporte";
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.BaseCalculo = 100;
  n.Servico.Valores.Aliquota = 5;
  n.Servico.CodigoServicoNacional = "010701";
}

std::string escreverGeis(AmbienteGeis& a, const std::function<void(TNFSe&)>& ajuste, std::string* alertas = nullptr) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherGeis(n.NFSe(), "31");
  ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  a.c().NotasFiscais.Clear();
  if (alertas) *alertas = al;
  return xml;
}

std::string errosGeis(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseGeisWebEscrita, Versions100And101) {
  auto v100 = ambienteGeis("geisweb-escrita-100", "https://127.0.0.1:1/x", "");
  auto v101 = ambienteGeis("geisweb-escrita-101", "https://127.0.0.1:1/x", "1.01");
  ASSERT_NE(v100->c().Provider(), nullptr);
  EXPECT_EQ(v100->c().Provider()->NomeClasse(), "TZAZiNFSeProviderGeisWeb");
  auto reforma = [](TNFSe& n) {
    n.Tomador.IdentificacaoTomador.Nif = "N1";
    n.Tomador.IdentificacaoTomador.cNaoNIF = TNaoNIF::tnnDispensado;
    n.Servico.CodigoNCM = "1234";
    n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  };
  const std::string a = escreverGeis(*v100, reforma);
  EXPECT_NE(a.find("<Rps xmlns=\"http://www.geisweb.net.br/xsd/envio_lote_rps.xsd\"><IdentificacaoRps><NumeroRps>31"),
            std::string::npos)
      << a;
  for (const char* ausente : {"NIF", "NaoNIF", "Pais", "ProvReg", "NCM", "NBS", "CodigoNacional", "IBSCBS"})
    EXPECT_EQ(a.find(std::string("<") + ausente + ">"), std::string::npos) << ausente;
  EXPECT_NE(a.find("<Aliquota>5.00</Aliquota></Valores><CodigoServico>0107</CodigoServico>"), std::string::npos);
  EXPECT_NE(a.find("<Regime>1</Regime>"), std::string::npos);
  EXPECT_NE(a.find("</OutrosImpostos></Rps>"), std::string::npos);
  const std::string b = escreverGeis(*v101, reforma);
  EXPECT_NE(b.find("<NIF>N1</NIF><NaoNIF>1</NaoNIF>"), std::string::npos) << b;
  EXPECT_NE(b.find("<ProvReg>.</ProvReg>"), std::string::npos);
  EXPECT_NE(b.find("<CodigoNacional>010701</CodigoNacional><IBSCBS><valores><trib><gIBSCBS><cClassTrib>000001"
                   "</cClassTrib><Ibs>0.00</Ibs><Cbs>0.00</Cbs><gTribRegular><cClassTribReg/></gTribRegular>"),
            std::string::npos)
      << b;
  const std::string sem = escreverGeis(*v101, [](TNFSe& n) { n.Servico.Valores.Aliquota = 0.05; });
  EXPECT_NE(sem.find("<CodigoNacional>010701</CodigoNacional></Rps>"), std::string::npos) << sem;
  EXPECT_NE(sem.find("<Aliquota>0.05</Aliquota>"), std::string::npos);
  EXPECT_EQ(sem.find("<NaoNIF>"), std::string::npos) << sem;
  // The taker's phone and e-mail sit in its address; a code of six digits is written whole
  // and reported as too long.
  std::string alertas;
  const std::string longo = escreverGeis(
      *v101,
      [](TNFSe& n) {
        n.Servico.ItemListaServico = "14.01.01";
        n.Tomador.Endereco.CEP = "01001000";
        n.Tomador.Contato.Telefone = "1133334444";
        n.Tomador.Contato.Email = "t@x.test";
      },
      &alertas);
  EXPECT_NE(longo.find("<CodigoServico>140101</CodigoServico>"), std::string::npos) << longo;
  EXPECT_NE(alertas.find("CodigoServico"), std::string::npos) << alertas;
  EXPECT_NE(alertas.find("Tamanho maior que o máximo permitido"), std::string::npos) << alertas;
  // An RPS number with letters is not sent as its digits; one past eight digits is reported.
  for (auto [numero, alerta] : std::vector<std::pair<const char*, const char*>>{
           {"12A3", "Conteúdo inválido [12A3]"}, {"123456789", "Tamanho maior que o máximo permitido"}}) {
    std::string a;
    const std::string x = escreverGeis(*v101, [n = numero](TNFSe& s) { s.IdentificacaoRps.Numero = n; }, &a);
    EXPECT_NE(a.find("NumeroRps"), std::string::npos) << numero << ": " << a;
    EXPECT_NE(a.find(alerta), std::string::npos) << numero << ": " << a;
    EXPECT_EQ(x.find("<NumeroRps>123</NumeroRps>"), std::string::npos) << x;
  }
  EXPECT_NE(longo.find("<Cep>01001000</Cep><ProvReg>.</ProvReg><Telefone>1133334444</Telefone>"
                       "<Email>t@x.test</Email></Endereco>"),
            std::string::npos)
      << longo;
}

TEST(NfseGeisWeb, RegimeTable) {
  auto a = ambienteGeis("geisweb-regimes", "https://127.0.0.1:1/x", "1.01");
  IZAZiNFSeXProvider& p = *a->c().Provider();
  using R = TnfseRegimeEspecialTributacao;
  struct Caso {
    R valor;
    const char* codigo;
    const char* descricao;
  } casos[] = {{R::retSimplesNacional, "1", "1 - Simples Nacional"},
               {R::retMicroempresarioIndividual, "2", "2 - Microempresário Individual (MEI)"},
               {R::retImune, "4", "4 - Imune"},
               {R::retOutros, "6", "6 - Outros/Sem Vinculo"},
               {R::retCooperativa, "", ""}};
  for (const Caso& c : casos) {
    EXPECT_EQ(p.RegimeEspecialTributacaoToStr(c.valor), c.codigo);
    EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(c.valor), c.descricao);
    if (!*c.codigo) continue;
    bool ok = false;
    EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, c.codigo), c.valor);
    EXPECT_TRUE(ok) << c.codigo;
  }
  // A code outside the table is the first regime, not found.
  bool ok = true;
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "3"), R::retSimplesNacional);
  EXPECT_FALSE(ok);
}

TEST(NfseGeisWebLeitura, NfseValuesAndKind) {
  auto a = ambienteGeis("geisweb-leitura", "https://127.0.0.1:1/x", "1.01");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  n.SetXmlNfse("<Nfse><IdentificacaoNfse><Numero></Numero><NumeroNfse>123</NumeroNfse><NumeroRps>31</NumeroRps>"
               "</IdentificacaoNfse><Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>5.00</IssRetido>"
               "</Valores><TipoLancamento>C</TipoLancamento></Servico><TomadorServico><Endereco><Cidade>3550 - SP"
               "</Cidade></Endereco></TomadorServico><OutrosImpostos><Inss>11.00</Inss></OutrosImpostos>"
               "<LinkConsulta>https://x/?a=1&amp;amp;b=2</LinkConsulta><IBSCBS><finNFSe>9</finNFSe><valores>"
               "<gReeRepRes><documentos><docOutro><nDoc>77</nDoc></docOutro><vlrReeRepRes>12.50</vlrReeRepRes>"
               "</documentos></gReeRepRes><trib><gIBSCBS><CST>200</CST><cClassTrib>200001</cClassTrib>"
               "<gTribRegular><CSTReg>000</CSTReg><cClassTribReg>000001</cClassTribReg></gTribRegular>"
               "<gDif><pDifUF>10.00</pDifUF></gDif></gIBSCBS></trib></valores></IBSCBS></Nfse>");
  const TNFSe& d = n.NFSe();
  // Of the reform's group only its values are read, refunds and taxation both.
  const Tvalorestrib& ib = d.IBSCBS.valores;
  ASSERT_EQ(ib.gReeRepRes.documentos.Count(), 1u);
  EXPECT_EQ(ib.gReeRepRes.documentos[0].docOutro.nDoc, "77");
  EXPECT_DOUBLE_EQ(ib.gReeRepRes.documentos[0].vlrReeRepRes, 12.5);
  EXPECT_EQ(ib.trib.gIBSCBS.CST, TCSTIBSCBS::cst200);
  EXPECT_EQ(ib.trib.gIBSCBS.cClassTrib, "200001");
  EXPECT_EQ(ib.trib.gIBSCBS.gTribRegular.CSTReg, TCSTIBSCBS::cst000);
  EXPECT_EQ(ib.trib.gIBSCBS.gTribRegular.cClassTribReg, "000001");
  EXPECT_DOUBLE_EQ(ib.trib.gIBSCBS.gDif.pDifUF, 10);
  EXPECT_EQ(d.IBSCBS.finNFSe, TfinNFSe::fnfsRegular);
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "123");
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 84);
  EXPECT_EQ(d.Tomador.Endereco.xMunicipio, "3550");
  EXPECT_EQ(d.Link, "https://x/?a=1&b=2");
  // An RPS whose discrimination names "Nfse" is still an RPS.
  const std::string rps = escreverGeis(*a, [](TNFSe& f) { f.Servico.Discriminacao = "Ver Nfse anterior"; });
  TNotaFiscal& r = a->c().NotasFiscais.New();
  r.LerXML(rps);
  EXPECT_EQ(r.NFSe().tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(r.NFSe().IdentificacaoRps.Numero, "31");
  EXPECT_EQ(r.NFSe().Servico.Discriminacao, "Ver Nfse anterior");

  // An entry type or a regime outside its table refuses the note, naming the element:
  // neither is taken for a normal note of the Simples Nacional.
  for (const auto& [grupo, lugar] : std::vector<std::pair<std::string, std::string>>{
           {"<Servico><TipoLancamento>X</TipoLancamento></Servico>", "TipoLancamento"},
           {"<Regime>9</Regime>", "Regime"},
           // So does a group given twice.
           {"<TomadorServico/><TomadorServico/>", "O grupo TomadorServico de Nfse aparece mais de uma vez"}}) {
    TNotaFiscal& x = a->c().NotasFiscais.New();
    try {
      x.SetXmlNfse("<Nfse><IdentificacaoNfse><NumeroNfse>124</NumeroNfse></IdentificacaoNfse>" + grupo + "</Nfse>");
      ADD_FAILURE() << grupo << " was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
  }
}

TEST(NfseGeisWebLeitura, DayFirstDatesReadOrAreRefusedNamingTheElement) {
  const struct {
    const char* texto;
    core::DateTime data;
    const char* erro;
  } casos[] = {
      {"15/03/2024", core::DateTime::fromCivil(2024, 3, 15), ""},
      {"15/03/2024 10:20:30", core::DateTime::fromCivil(2024, 3, 15, 10, 20, 30), ""},
      {"15/03/2024T10:20", core::DateTime::fromCivil(2024, 3, 15, 10, 20, 0), ""},
      {"  /  /    ", core::DateTime(), ""},
      {"00/00/0000", core::DateTime(), ""},
      // A word is no blank date.
      {"ontem", core::DateTime(), "Conteúdo inválido para data em DataEmissao: \"ontem\""},
      {"31/02/2024", core::DateTime(), "Conteúdo inválido para data em DataEmissao: \"31/02/2024\""},
      {"15/03/24", core::DateTime(), "Conteúdo inválido para data em DataEmissao: \"15/03/24\""},
      {"15/03/2024 ontem", core::DateTime(), "Conteúdo inválido para data em DataEmissao: \"15/03/2024 ontem\""},
      {"15/03/2024 25:00", core::DateTime(), "Conteúdo inválido para data em DataEmissao: \"15/03/2024 25:00\""},
      {"2024-03-15", core::DateTime(), "Conteúdo inválido para data em DataEmissao: \"2024-03-15\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    if (*c.erro == 0) {
      EXPECT_EQ(TNFSeRClass::DataDiaMesAno(c.texto, "DataEmissao"), c.data);
      continue;
    }
    try {
      TNFSeRClass::DataDiaMesAno(c.texto, "DataEmissao");
      ADD_FAILURE() << "read as a date";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.erro);
    }
  }
  // The answers' dates written either way: year first with its time, or day first.
  const struct {
    const char* texto;
    core::DateTime data;
    bool recusada;
  } respostas[] = {
      {"2024-03-15T10:20:30-03:00", core::DateTime::fromCivil(2024, 3, 15, 10, 20, 30), false},
      {"2024-03-15", core::DateTime::fromCivil(2024, 3, 15), false},
      {"15/03/2024 10:20", core::DateTime::fromCivil(2024, 3, 15, 10, 20, 0), false},
      {"0000-00-00", core::DateTime(), false},
      {"", core::DateTime(), false},
      {"2024-02-30", core::DateTime(), true},
      {"2024-03-15T25:00:00", core::DateTime(), true},
      {"sem data", core::DateTime(), true},
  };
  for (const auto& c : respostas) {
    SCOPED_TRACE(c.texto);
    if (c.recusada) {
      EXPECT_ANY_THROW(leitura::DataResposta(c.texto, "DataRecebimento"));
    } else {
      EXPECT_EQ(leitura::DataResposta(c.texto, "DataRecebimento"), c.data);
    }
  }
  // A note whose issue date is damaged is not read as a note without one.
  auto a = ambienteGeis("geisweb-data", "https://127.0.0.1:1/x", "1.01");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  EXPECT_ANY_THROW(n.SetXmlNfse("<Nfse><IdentificacaoNfse><NumeroNfse>123</NumeroNfse></IdentificacaoNfse>"
                                "<DataEmissao>31/02/2024</DataEmissao></Nfse>"));
}

// A word where the second NFS-e's date belongs refuses the whole answer, naming the
// element, before any note takes an NFS-e.
TEST(NfseGeisWeb, ADamagedDateRefusesTheWholeAnswer) {
  ServicoGeisWeb servico(orvane::testdfe::testCertificates().caPem, "producao/cajamar",
                         "http://www.geisweb.net.br/xsd/envio_lote_rps_reforma.xsd");
  auto a = ambienteGeis("geisweb-data", servico.url(), "1.01", TZAZiTipoAmbiente::taProducao);
  TZAZiNFSeX& c = a->c();
  preencherGeis(c.NotasFiscais.New().NFSe(), "31");
  preencherGeis(c.NotasFiscais.New().NFSe(), "32");
  servico.rpsComDataDanificada = "32";
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  EXPECT_NE(errosGeis(c.WebService.Emite).find("DataLancamento: \"ontem\""), std::string::npos)
      << errosGeis(c.WebService.Emite);
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) {
    EXPECT_TRUE(c.NotasFiscais[i].XmlNfse.empty()) << i;
    EXPECT_TRUE(c.NotasFiscais[i].NFSe().Numero.empty()) << i;
  }
}

TEST(NfseGeisWeb, CityPathsAndServicesAgainstTheLocalService) {
  struct Caminho {
    const char* versao;
    TZAZiTipoAmbiente amb;
    const char* caminho;
  } caminhos[] = {{"1.01", TZAZiTipoAmbiente::taProducao, "producao/cajamar"},
                  {"", TZAZiTipoAmbiente::taProducao, "producao/reforma/cajamar"},
                  {"1.01", TZAZiTipoAmbiente::taHomologacao, "homologacao/modelo"},
                  {"", TZAZiTipoAmbiente::taHomologacao, "homologacao/reforma/modelo"}};
  const auto& certs = orvane::testdfe::testCertificates();
  for (const Caminho& k : caminhos) {
    const std::string schema = std::string("http://www.geisweb.net.br/xsd/") +
                               (std::string(k.versao) == "1.01" ? "envio_lote_rps_reforma.xsd" : "envio_lote_rps.xsd");
    ServicoGeisWeb servico(certs.caPem, k.caminho, schema);
    auto a = ambienteGeis(std::string("geisweb-servicos-") + k.versao + (k.amb == TZAZiTipoAmbiente::taProducao ? "p" : "h"),
                          servico.url(), k.versao, k.amb);
    TZAZiNFSeX& c = a->c();
    preencherGeis(c.NotasFiscais.New().NFSe(), "31");
    c.Emitir("7", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    ASSERT_TRUE(e.Sucesso) << k.caminho << " " << errosGeis(e) << e.ArquivoRetorno;
    EXPECT_EQ(e.NumeroNota, "101");
    EXPECT_EQ(e.Link, "https://geis.local/nfse?n=101&c=CV101");
    EXPECT_EQ(servico.assinaturasVerificadas(), 1);
    if (k.amb != TZAZiTipoAmbiente::taProducao || std::string(k.versao) != "1.01") continue;

    // Two RPS, one already issued: one "Msg" and one "Nfse" give one error and a stored NFS-e.
    c.NotasFiscais.Clear();
    preencherGeis(c.NotasFiscais.New().NFSe(), "32");
    preencherGeis(c.NotasFiscais.New().NFSe(), "31");
    c.Emitir("8", TmodoEnvio::meAutomatico, false);
    EXPECT_FALSE(c.WebService.Emite.Sucesso);
    EXPECT_EQ(errosGeis(c.WebService.Emite), "L801|RPS 31 ja convertido\n");
    EXPECT_EQ(servico.assinaturasVerificadas(), 3);
    TNotaFiscal* guardada = c.NotasFiscais.FindByRps("32");
    ASSERT_NE(guardada, nullptr);
    EXPECT_EQ(guardada->NFSe().Numero, "102");

    // The batch query: each RPS returned with its NFS-e's identification keeps its note an
    // NFS-e with its number; a batch the city does not know brings no RPS.
    c.ConsultarLoteRps("", "8");
    const TNFSeConsultaLoteRpsResponse& lq = c.WebService.ConsultaLoteRps;
    ASSERT_TRUE(lq.Sucesso) << errosGeis(lq) << lq.ArquivoRetorno;
    guardada = c.NotasFiscais.FindByRps("32");
    ASSERT_NE(guardada, nullptr);
    EXPECT_EQ(guardada->NFSe().tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(guardada->NFSe().Numero, "102");
    EXPECT_EQ(guardada->NFSe().CodigoVerificacao, "CV102");
    c.ConsultarLoteRps("", "99");
    EXPECT_FALSE(lq.Sucesso);
    EXPECT_NE(errosGeis(lq).find("X208|Não foi retornado nenhum Rps.\n"), std::string::npos) << errosGeis(lq);

    c.ConsultarNFSePorFaixa("102", "102");
    const TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
    ASSERT_TRUE(q.Sucesso) << errosGeis(q);
    EXPECT_TRUE(q.InfConsultaNFSe.NumeroFinNFSe.empty());
    EXPECT_NE(servico.mensagens().back().find("<NumeroNfse>102</NumeroNfse>"), std::string::npos)
        << servico.mensagens().back();

    TNFSeConsultaLinkNFSeResponse& l = c.WebService.ConsultaLinkNFSe;
    l.Clear();
    l.InfConsultaLinkNFSe.NumeroNFSe = "102";
    c.Provider()->ConsultaLinkNFSe();
    EXPECT_EQ(errosGeis(l), "X127|CNPJ do Tomador não informado.\n");
    l.Clear();
    l.InfConsultaLinkNFSe.NumeroNFSe = "102";
    l.InfConsultaLinkNFSe.CnpjCpfToma = "11144477735";
    c.Provider()->ConsultaLinkNFSe();
    ASSERT_TRUE(l.Sucesso) << errosGeis(l);
    EXPECT_EQ(l.Link, "https://geis.local/pdf?n=102");
    // The provider is named by its digits, though configured with its punctuation.
    EXPECT_NE(servico.mensagens().back().find("<CnpjCpf>12345678000195</CnpjCpf><Baixa>"), std::string::npos)
        << servico.mensagens().back();

    TInfCancelamento inf;
    inf.NumeroNFSe = "102";
    c.CancelarNFSe(inf);
    ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosGeis(c.WebService.CancelaNFSe);
    EXPECT_EQ(c.WebService.CancelaNFSe.NumeroLote, "8");
    bool cancelada = false;
    for (const std::string& m : servico.mensagens())
      cancelada = cancelada || m.find("<Cancela><CnpjCpfPrestador>12345678000195</CnpjCpfPrestador><NumeroNfse>102"
                                      "</NumeroNfse></Cancela>") != std::string::npos;
    EXPECT_TRUE(cancelada);
  }
}

}  // namespace
