// The DSF own layout (ISSDSF, ISSCampinas, Siat): the RPS hash text and its SHA-1, the
// writer's and reader's rules, and the providers against a local DSF service over HTTPS
// with the client certificate, which rebuilds every hash, checks the heads, the CDATA or
// escaped bodies and the signatures, and answers from what it received.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/issdsf/gravar_xml.h"
#include "dfe/nfse/providers/issdsf/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/dsf_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoDsf;

// A municipality of the embedded TOM table (IBGE 4305871, TOM 6055).
constexpr int kCidadeDsf = 4305871;
// This goes both into the city's ProNameSpace and into the local service that checks the request,
// so the two sides have to stay on this one constant.
constexpr const char* kNsServicoDsf = "http://proces.wsnfe2.dsfnet.com.br";

// One test's world: its scratch folder and the component configured from it. The component is
// owned here, so references taken from c() are good only while the AmbienteDsf lives, and each
// test keeps it in a local until its end.
struct AmbienteDsf {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component whose single city is described by an ini file written on the spot, so a test
// picks provider, version and Params with plain strings. The note defaults of preencherDsf assume
// the issuer configured here: registration 1234 and CNPJ 12345678000195. Tests running side by
// side need different values of nome, since it names the folder.
std::unique_ptr<AmbienteDsf> ambienteDsf(const std::string& nome, const std::string& url, const std::string& provedor = "ISSDSF",
                                         const std::string& versao = "1.00", const std::string& params = {}) {
  auto a = std::make_unique<AmbienteDsf>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // Binary mode keeps the \r\n written below as it is, where text mode on Windows would turn it
    // into \r\r\n. The block around the stream closes and flushes the file before the component is
    // given its path.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeDsf << "]\r\nNome=Campinas\r\nUF=SP\r\nProvedor=" << provedor << "\r\nVersao=" << versao << "\r\n"
      << "ProRecepcionar=" << url << "\r\nProNameSpace=" << kNsServicoDsf << "\r\n";
    // The key is left out when there are no parameters, so the default case is a city without
    // Params and not one with a blank value.
    if (!params.empty()) o << "Params=" << params << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  // The folders are created here, before a response or an NFS-e can be saved into them.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local server's certificate comes from the test's own authority, which no system store
  // knows; without this line the HTTPS handshake would be refused.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  // Senha holds the name of a secret, not the password. The Segredos callback below turns
  // "ref.senha" into the real one and answers another name with an empty text.
  cfg.Certificados.Senha = "ref.senha";
  // The password is copied into the callback, which therefore does not depend on the local
  // reference to the certificates after this function returns.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.InscMun = "1234";
  cfg.Geral.Emitente.RazSocial = "Empresa Teste Ltda";
  // The city comes last, once the ini path, the certificate and the issuer it works with are in
  // place.
  cfg.Geral.SetCodigoMunicipio(kCidadeDsf);
  return a;
}

// The layout's worked example, with its one service item.
void preencherDsf(TNFSe& n, const std::string& numero = "7", int dia = 5) {
  // The values here are spelled out again in the expected hash text and XML of the tests below, so
  // a change to one of them moves the SHA-1, the batch totals and the net amounts. Only the number
  // and the day of March 2024 vary between notes.
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "1234";
  n.Prestador.RazaoSocial = "Empresa Teste";
  n.IdentificacaoRps.Numero = numero;
  // The RPS date and the note's date get the same instant. The hash text uses its day alone
  // (20240305), while DataEmissaoRPS carries the time as well.
  n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, dia, 9, 30, 0);
  n.Servico.Tributacao = TTributacao::ttTributavel;
  n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  n.Servico.Valores.ValorServicos = 1500;
  n.Servico.Valores.Aliquota = 2.5;
  // Seven digits here become nine in CodigoAtividade, filled with zeros on the right (620150100),
  // and ten in the hash text, with one more zero on the left (0620150100).
  n.Servico.CodigoCnae = "6201501";
  n.Servico.CodigoMunicipio = "4305871";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.RazaoSocial = "Tomador Ltda";
  // New() gives a reference into the note's collection, so the item is filled in place and needs
  // no adding afterwards.
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.Descricao = "Desenvolvimento";
  i.Quantidade = 1;
  i.ValorUnitario = 1500;
  i.ValorTotal = 1500;
}

// Flattens the errors into one line each, "code description [correction]", so a test can compare
// the full list, order and count included, in one assertion. An error without a code starts with a
// space, as in " 7 [RPS 7]".
std::string errosDsf(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + (r.Erros[i].Correcao.empty() ? "" : " [" + r.Erros[i].Correcao + "]") + "\n";
  return s;
}

// Provider and version together choose the class. Version 2.00 of ISSDSF has none, and the
// component then answers with a null provider, which callers have to check before use.
TEST(NfseDsf, CitiesReachTheirProviders) {
  struct Caso {
    const char* provedor;
    const char* versao;
    const char* classe;
  } casos[] = {{"ISSDSF", "1.00", "TZAZiNFSeProviderISSDSF"},
               {"ISSCampinas", "1.00", "TZAZiNFSeProviderISSCampinas"},
               {"Siat", "1.00", "TZAZiNFSeProviderSiat"},
               {"ISSDSF", "2.00", ""}};
  int k = 0;
  for (const Caso& c : casos) {
    // Nothing is sent in this test, so the address only has to be well formed. The counter gives
    // each case a folder of its own, because two cases share the provider name.
    auto a = ambienteDsf("dsf-fabrica-" + std::to_string(k++), "https://127.0.0.1:1/ws", c.provedor, c.versao);
    IZAZiNFSeXProvider* p = a->c().Provider();
    // An empty class name in the table marks the case where no provider is expected.
    if (!*c.classe) {
      EXPECT_EQ(p, nullptr) << c.provedor << " " << c.versao;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.provedor;
    EXPECT_EQ(p->NomeClasse(), c.classe);
  }
}

// Checks the writer against literal fragments, then feeds its output to the reader. The expected
// hash text is built by hand and not by the writer, so a shared mistake in padding or order cannot
// cancel itself out.
TEST(NfseDsfEscrita, HashTextAndTheRpsElements) {
  auto a = ambienteDsf("dsf-escrita", "https://127.0.0.1:1/ws");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherDsf(n.NFSe());
  n.NFSe().Prestador.Contato.Telefone = "(19) 98765-4321";
  n.NFSe().Tomador.Contato.Telefone = "1932104321";
  // One amount with a fraction and one without: 150.5 is written 150.50, but 150 stays 150. The
  // rate follows another rule and keeps four decimals, 2.5000.
  n.NFSe().Servico.Valores.ValorPis = 150.5;
  n.NFSe().Servico.Valores.ValorCofins = 150;
  std::string xml, al;
  a->c().Provider()->GerarXml(n.NFSe(), xml, al);
  // Fixed-width fields, with nothing between them: 11 + 5 + 12 + 8 + 2 + 1 + 1 + 15 + 15 + 10 + 14
  // = 94 characters. Numbers are filled with zeros on the left and texts with blanks on the right;
  // the two 15-digit fields are amounts in cents, so 1500.00 is 150000.
  const std::string texto = std::string("00000001234") + "     " + "000000000007" + "20240305" + "T " + "N" + "N" +
                            "000000000150000" + "000000000000000" + "0620150100" + "11222333000181";
  // Checked first because a hash cannot tell what differs: a missing blank in the text above shows
  // up here as a wrong length instead of as an unexplained SHA-1.
  ASSERT_EQ(texto.size(), 94u);
  EXPECT_EQ(TNFSeW_ISSDSF::HashAssinatura(texto), "010a872104a35806ce6aaa6af0eb0b2d460e62de");
  // Each fragment joins neighbouring elements, so the search fixes their order and adjacency as
  // well as their values.
  for (const char* esperado :
       {"<RPS Id=\"Rps_7\"><Assinatura>010a872104a35806ce6aaa6af0eb0b2d460e62de</Assinatura>",
        "<TipoRPS>RPS</TipoRPS><SerieRPS>NF</SerieRPS><NumeroRPS>7</NumeroRPS>"
        "<DataEmissaoRPS>2024-03-05T09:30:00</DataEmissaoRPS><SituacaoRPS>N</SituacaoRPS><SeriePrestacao>99</SeriePrestacao>",
        "<CodigoAtividade>620150100</CodigoAtividade><AliquotaAtividade>2.5000</AliquotaAtividade>"
        "<TipoRecolhimento>A</TipoRecolhimento><MunicipioPrestacao>6055</MunicipioPrestacao>",
        "<ValorPIS>150.50</ValorPIS><ValorCOFINS>150</ValorCOFINS>",
        "<DDDPrestador>199</DDDPrestador><TelefonePrestador>87654321</TelefonePrestador>"
        "<DDDTomador>19</DDDTomador><TelefoneTomador>32104321</TelefoneTomador>",
        "<Itens><Item><DiscriminacaoServico>Desenvolvimento</DiscriminacaoServico><Quantidade>1</Quantidade>"})
    EXPECT_NE(xml.find(esperado), std::string::npos) << esperado << "\n" << xml;
  // This RPS replaces no other, and the element must then be absent, not empty.
  EXPECT_EQ(xml.find("SerieRPSSubstituido"), std::string::npos);

  struct Fone {
    const char* telefone;
    const char* ddd;
    const char* numero;
  } fones[] = {{"(19) 98765-4321", "199", "87654321"}, {"19 3210-4321", "19", "32104321"}, {"3210-4321", "", "32104321"}};
  // The last eight digits are the number and whatever precedes them is the area code. 19987654321
  // has eleven digits, so three are left over (199); 1932104321 leaves 19; a bare 32104321 leaves
  // nothing and the area code is empty.
  for (const Fone& f : fones) {
    std::string ddd, numero;
    TNFSeW_ISSDSF::DividirTelefone(f.telefone, ddd, numero);
    EXPECT_EQ(ddd, f.ddd) << f.telefone;
    EXPECT_EQ(numero, f.numero) << f.telefone;
  }

  // Eleven deductions are all written, with one alert; ISSCampinas names them its way.
  TNotaFiscal& m = a->c().NotasFiscais.New();
  preencherDsf(m.NFSe(), "8");
  // One more than the ten the alert speaks of. The excess is reported but not cut off: the XML
  // still holds eleven.
  for (int i = 0; i < 11; ++i) {
    TDeducaoCollectionItem& d = m.NFSe().Servico.Deducao.New();
    d.TipoDeducao = TTipoDeducao::tdSubEmpreitada;
    d.ValorDeduzir = 1;
  }
  std::string xd, ad;
  a->c().Provider()->GerarXml(m.NFSe(), xd, ad);
  std::size_t quantas = 0;
  // Moving p one past each hit keeps find from returning the same element again; without it the
  // loop would not end.
  for (std::size_t p = 0; (p = xd.find("<Deducao>", p)) != std::string::npos; ++p) ++quantas;
  EXPECT_EQ(quantas, 11u);
  EXPECT_NE(ad.find("Máximo 10"), std::string::npos) << ad;
  // The first and last occurrence being the same place means the alert came once. The line before
  // has to hold too, since two failed searches would also compare equal.
  EXPECT_EQ(ad.find("Máximo 10"), ad.rfind("Máximo 10"));
  EXPECT_NE(xd.find("<TipoDeducao>Despesas com Subempreitada</TipoDeducao>"), std::string::npos);

  // The reader takes the writer's own texts back.
  TNotaFiscal& lida = a->c().NotasFiscais.New();
  // The situation is taken out of the text to show that an RPS without it is read as normal. If
  // the writer stopped producing the element, erase would throw on the missing position and the
  // test would fail here.
  std::string semSituacao = xd;
  const std::size_t s = semSituacao.find("<SituacaoRPS>N</SituacaoRPS>");
  semSituacao.erase(s, std::string("<SituacaoRPS>N</SituacaoRPS>").size());
  const std::size_t q = semSituacao.find("<Quantidade>1</Quantidade>");
  // A quantity with four decimals shows that the reader does not round it to cents as it does
  // money.
  semSituacao.replace(q, std::string("<Quantidade>1</Quantidade>").size(), "<Quantidade>1.2345</Quantidade>");
  ASSERT_TRUE(lida.LerXML(semSituacao));
  const TNFSe& r = lida.NFSe();
  EXPECT_EQ(r.StatusRps, TStatusRPS::srNormal);
  ASSERT_EQ(r.Servico.Deducao.Count(), 11u);
  EXPECT_EQ(r.Servico.Deducao[0].TipoDeducao, TTipoDeducao::tdSubEmpreitada);
  // The note was filled without a total of deductions; the 11 is the sum of eleven entries of 1.
  EXPECT_DOUBLE_EQ(r.Servico.Valores.ValorDeducoes, 11);
  EXPECT_DOUBLE_EQ(r.Servico.ItemServico[0].Quantidade, 1.2345);
  // The XML carries the TOM code 6055, and the reader turns it back into the IBGE code the note
  // was filled with.
  EXPECT_EQ(r.Servico.CodigoMunicipio, "4305871");

  // A situation the layout does not know ("N" and "C" only) refuses the RPS, named.
  TNotaFiscal& situacaoX = a->c().NotasFiscais.New();
  try {
    // LerXML reports a value outside the layout by throwing, not by returning false. ADD_FAILURE
    // records the failure without throwing, so the handler below does not swallow it.
    situacaoX.LerXML(core::replaceAll(xd, "<SituacaoRPS>N</SituacaoRPS>", "<SituacaoRPS>X</SituacaoRPS>"));
    ADD_FAILURE() << "read an RPS of situation X";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("SituacaoRPS"), std::string::npos) << e.what();
  }
}

// A returned NFS-e's nature of operation comes from its operation and taxation: taxed
// in the provider's municipality (1) or outside it (2), exempt (3), immune (4); any
// other operation keeps what the taxation letter gave ("K" is 5) or what was there.
TEST(NfseDsfLeitura, NatureOfOperationFromTheOperation) {
  auto a = ambienteDsf("dsf-natureza", "https://127.0.0.1:1/ws");
  using N = TnfseNaturezaOperacao;
  // Operations A and B look at the place of service, C looks at the taxation letter, and the
  // others leave the nature alone. The row "B", "K", "7107" shows the order: K alone would give 5,
  // but B with a place outside the provider's city gives 2.
  struct Caso {
    const char* operacao;
    const char* tributacao;
    const char* municipioPrestacao;  // TOM code
    N esperada;
  } casos[] = {
      {"A", "T", "6055", N::no1},  // taxed where the provider is (4305871)
      {"B", "T", "6055", N::no1},
      {"A", "T", "7107", N::no2},  // São Paulo: outside
      {"B", "K", "7107", N::no2},  // the operation decides over "K"
      {"C", "C", "6055", N::no3},
      {"C", "F", "6055", N::no4},
      {"C", "T", "6055", N::no7},  // exempt or immune operation, other taxation: kept
      {"D", "K", "6055", N::no5},
      {"J", "T", "6055", N::no7},
  };
  for (const Caso& k : casos) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    // The provider's city has to be on the note before reading, because the text below does not
    // bring it and the reader compares the place of service with it: 6055 is 4305871, hence
    // inside.
    n.NFSe().Prestador.Endereco.CodigoMunicipio = "4305871";
    // A starting value that no rule of the table produces, so finding 7 after the reading means
    // the field was left as it was.
    n.NFSe().NaturezaOperacao = N::no7;
    const std::string xml = std::string("<Nota><NumeroNota>9</NumeroNota><CodigoAtividade>620150100</CodigoAtividade>") +
                            "<MunicipioPrestacao>" + k.municipioPrestacao + "</MunicipioPrestacao><Operacao>" +
                            k.operacao + "</Operacao><Tributacao>" + k.tributacao + "</Tributacao></Nota>";
    ASSERT_TRUE(n.LerXML(xml)) << xml;
    EXPECT_EQ(n.NFSe().NaturezaOperacao, k.esperada) << k.operacao << " " << k.tributacao << " " << k.municipioPrestacao;
  }
  // A letter outside the layout's tables is no operation or taxation: refused, named.
  for (const auto& [operacao, tributacao, lugar] :
       {std::tuple{"Q", "T", "Operacao"}, std::tuple{"A", "Z", "Tributacao"}}) {
    // One letter of each pair is valid, so the element named in the message shows which of the two
    // was refused.
    TNotaFiscal& n = a->c().NotasFiscais.New();
    try {
      n.LerXML(std::string("<Nota><NumeroNota>9</NumeroNota><CodigoAtividade>620150100</CodigoAtividade><Operacao>") +
               operacao + "</Operacao><Tributacao>" +
               tributacao + "</Tributacao></Nota>");
      ADD_FAILURE() << "read " << operacao << tributacao;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
  }
}

// The amounts an NFS-e brings are summed in money: items and deductions of cents give
// cents, the ISS from the rate and the net value are not binary remainders.
TEST(NfseDsfLeitura, TotalsOfItemsAndDeductionsStayInCents) {
  // The amounts are chosen because they go wrong in binary: 0.10 + 0.20 added as doubles gives
  // 0.30000000000000004, and with 0.30 more, 0.6000000000000001.
  auto a = ambienteDsf("dsf-totais", "https://127.0.0.1:1/ws");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  ASSERT_TRUE(n.LerXML(
      "<Nota><NumeroNota>9</NumeroNota><CodigoAtividade>620150100</CodigoAtividade><AliquotaAtividade>3</AliquotaAtividade>"
      "<ValorPIS>0.10</ValorPIS><ValorCOFINS>0.20</ValorCOFINS><AliquotaPIS>0.65</AliquotaPIS>"
      "<AliquotaCOFINS>3</AliquotaCOFINS><AliquotaINSS>11</AliquotaINSS><AliquotaIR>1.5</AliquotaIR>"
      "<AliquotaCSLL>1</AliquotaCSLL><TipoRecolhimento>A</TipoRecolhimento>"
      "<Deducoes><Deducao><ValorDeduzir>0.10</ValorDeduzir></Deducao><Deducao><ValorDeduzir>0.20</ValorDeduzir></Deducao>"
      "</Deducoes><Itens><Item><ValorTotal>0.10</ValorTotal></Item><Item><ValorTotal>0.20</ValorTotal></Item>"
      "<Item><ValorTotal>0.30</ValorTotal></Item></Itens></Nota>"));
  const TValores& v = n.NFSe().Servico.Valores;
  // EXPECT_EQ on doubles is deliberate. EXPECT_DOUBLE_EQ accepts a few units in the last place and
  // would let 0.6000000000000001 pass for 0.6.
  EXPECT_EQ(v.ValorServicos, 0.6);
  EXPECT_EQ(v.ValorDeducoes, 0.3);
  // PIS 0.10 plus COFINS 0.20, the two federal amounts the text brings. The rates of INSS, IR and
  // CSLL come without amounts and add nothing.
  EXPECT_EQ(v.RetencoesFederais, 0.3);
  // 3% of the 0.60 of services is 0.018: the ISS is compared with its third decimal, not rounded
  // to a cent.
  EXPECT_EQ(v.ValorIss, 0.018);
  // 0.60 of services less 0.30 of deductions less 0.30 of federal retentions leaves exactly zero,
  // where binary sums would leave a tiny remainder. The ISS is not subtracted here.
  EXPECT_EQ(v.ValorLiquidoNfse, 0.0);
  EXPECT_EQ(v.BaseCalculo, 0.3);
  EXPECT_EQ(v.ValorTotalNotaFiscal, 0.6);
  // The five federal rates come back with their values.
  EXPECT_EQ(std::make_tuple(v.AliquotaPis, v.AliquotaCofins, v.AliquotaInss, v.AliquotaIr, v.AliquotaCsll),
            std::make_tuple(0.65, 3.0, 11.0, 1.5, 1.0));
  // A deduction basis outside the table is no basis: the text is refused naming it.
  try {
    a->c().NotasFiscais.New().LerXML("<Nota><NumeroNota>11</NumeroNota><Deducoes><Deducao><DeducaoPor>Porcentagem"
                                     "</DeducaoPor><ValorDeduzir>0.10</ValorDeduzir></Deducao></Deducoes></Nota>");
    ADD_FAILURE() << "a basis outside the table was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("DeducaoPor"), std::string::npos) << e.what();
  }
  // A list of items or of deductions longer than a note holds refuses the text, naming
  // the group, before any entry is taken.
  for (const char* grupo : {"Item", "Deducao"}) {
    // The list element is named after its group, and the message has to quote both, as in "O grupo
    // Item de Itens".
    const std::string lista = std::string(grupo) == "Item" ? "Itens" : "Deducoes";
    std::string xml = "<Nota><NumeroNota>10</NumeroNota><" + lista + ">";
    // Empty entries are enough, since the refusal is about how many there are and not about what
    // they hold.
    for (int i = 0; i < 991; ++i) xml += std::string("<") + grupo + "/>";
    xml += "</" + lista + "></Nota>";
    TNotaFiscal& m = a->c().NotasFiscais.New();
    try {
      m.LerXML(xml);
      ADD_FAILURE() << grupo << ": 991 entries taken";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("O grupo ") + grupo + " de " + lista + " se repete 991 vezes"),
                std::string::npos)
          << e.what();
    }
    // The note is new for each group, so a sum of zero proves that neither collection received an
    // entry before the refusal.
    EXPECT_EQ(m.NFSe().Servico.ItemServico.Count() + m.NFSe().Servico.Deducao.Count(), 0u) << grupo;
  }
}

// One conversation with a single service, and the order matters: batch 31 issues RPS 7, 8 and 9 as
// notes 701, 702 and 703, and the queries, the cancellation and the last RPS number below depend
// on what that batch left in the service.
TEST(NfseDsf, BatchQueriesCancellationAndSequenceAgainstTheLocalService) {
  ServicoDsf servico(orvane::testdfe::testCertificates().caPem, kNsServicoDsf, false);
  auto a = ambienteDsf("dsf-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  // RPS 10 to 60, one above the limit of 50. The refusal is made before sending, which the empty
  // list of calls confirms, so none of these numbers is used up.
  for (int i = 0; i < 51; ++i) preencherDsf(c.NotasFiscais.New().NFSe(), std::to_string(10 + i));
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosDsf(c.WebService.Emite),
            "X003 Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51\n");
  EXPECT_TRUE(servico.chamadas().empty());

  c.NotasFiscais.Clear();
  // The days 5, 3 and 4 are out of order on purpose: the header's period must run from the
  // earliest date to the latest, 03-03 to 03-05, and not from the first note to the last. The
  // total is three times 1500, 4500.
  preencherDsf(c.NotasFiscais.New().NFSe(), "7", 5);
  preencherDsf(c.NotasFiscais.New().NFSe(), "8", 3);
  preencherDsf(c.NotasFiscais.New().NFSe(), "9", 4);
  c.Emitir("31", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosDsf(e) << e.ArquivoRetorno;
  EXPECT_EQ(e.Protocolo, "31");
  // A copy, because e refers to the component's own response and the second Emitir below
  // overwrites it before the protocol is used.
  const std::string protocolo = e.Protocolo;
  // For a batch of several notes, the response's own number is that of the first, RPS 7.
  EXPECT_EQ(e.NumeroNota, "701");
  ASSERT_EQ(servico.textos().size(), 3u);
  // This is the text the service rebuilt from the XML it received, so the hash is checked from the
  // receiving side and not only against the writer.
  EXPECT_EQ(servico.textos()[0], std::string("00000001234") + "     " + "000000000007" + "20240305" + "T NN" +
                                      "000000000150000" + "000000000000000" + "0620150100" + "11222333000181");
  const auto ch = servico.chamadas();
  ASSERT_EQ(ch.size(), 1u);
  // The automatic mode chooses the synchronous operation for this provider; Siat, further down,
  // gets another.
  EXPECT_EQ(ch[0].operacao, "enviarSincrono");
  for (const char* esperado :
       {"<ns1:ReqEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\"",
        "<Cabecalho><CodCidade>6055</CodCidade><CPFCNPJRemetente>12345678000195</CPFCNPJRemetente>"
        "<RazaoSocialRemetente>Empresa Teste Ltda</RazaoSocialRemetente><transacao>true</transacao>"
        "<dtInicio>2024-03-03</dtInicio><dtFim>2024-03-05</dtFim><QtdRPS>3</QtdRPS>"
        "<ValorTotalServicos>4500</ValorTotalServicos><ValorTotalDeducoes>0</ValorTotalDeducoes>"
        "<Versao>1</Versao><MetodoEnvio>WS</MetodoEnvio></Cabecalho><Lote Id=\"Lote_31\">"})
    EXPECT_NE(ch[0].mensagem.find(esperado), std::string::npos) << esperado << "\n" << ch[0].mensagem.substr(0, 900);

  // The same batch number again is refused by the city.
  c.Emitir("31", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosDsf(c.WebService.Emite), "802 Lote Lote_31 ja recebido ou sem Id\n");

  // The batch query sends the protocol of the emission.
  TNFSeConsultaLoteRpsResponse& l = c.WebService.ConsultaLoteRps;
  servico.linkCru = true;  // a bare ampersand of the city's document is read as text
  c.ConsultarLoteRps(protocolo);
  // Switched back at once so that the answers to the later queries are well-formed again.
  servico.linkCru = false;
  ASSERT_TRUE(l.Sucesso) << errosDsf(l) << l.ArquivoRetorno;
  EXPECT_NE(servico.chamadas().back().mensagem.find("<NumeroLote>31</NumeroLote>"), std::string::npos);
  ASSERT_EQ(l.Resumos.Count(), 3u);
  // The ampersand before c= survives in the link, so the tolerant reading neither drops nor cuts
  // the text there.
  EXPECT_EQ(l.Resumos[0].Link, "https://nfse.teste/nota?n=701&c=CV701");
  EXPECT_EQ(l.Data, core::DateTime::fromCivil(2024, 3, 5, 10, 20, 30)) << "the batch's sending time";

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  // The response object also carries the query's input. Clear comes first, as after the
  // assignments it would wipe the key, and the provider is then called directly.
  q.Clear();
  q.NumeroRps = "8";
  q.SerieRps = "99";  // the RPS's service series, its key with the number
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosDsf(q) << q.ArquivoRetorno;
  EXPECT_EQ(q.NumeroNota, "702");

  TInfCancelamento inf;
  inf.NumeroNFSe = "702";
  inf.CodVerificacao = "CV702";
  // The ampersand and angle brackets have to travel as entities; unescaped, they would break the
  // request or add an element to it.
  inf.MotCancelamento = "Erro de valor & <prazo>";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosDsf(c.WebService.CancelaNFSe);
  EXPECT_NE(servico.chamadas().back().mensagem.find("Erro de valor &amp; &lt;prazo&gt;"), std::string::npos);
  c.CancelarNFSe(inf);
  // Two errors from one refusal: 805 is the city's, and X203 is added because the answer brought
  // no NFS-e.
  EXPECT_EQ(errosDsf(c.WebService.CancelaNFSe), "805 NFS-e 702 já está cancelada.\nX203 Não foi retornado nenhuma NFSe.\n");

  // The NFS-e query by number goes as a period query, signed whole.
  TNFSeConsultaNFSeResponse& nq = c.WebService.ConsultaNFSe;
  // A query by number without dates is stopped with X115, since the layout's request is a period.
  // The second attempt gives the dates and no number, and it is accepted.
  nq.Clear();
  nq.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  nq.InfConsultaNFSe.NumeroIniNFSe = "703";
  c.Provider()->ConsultaNFSe();
  EXPECT_EQ(errosDsf(nq), "X115 Data Inicial não informada.\n");
  nq.Clear();
  nq.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  nq.InfConsultaNFSe.DataInicial = core::DateTime::fromCivil(2024, 3, 1);
  nq.InfConsultaNFSe.DataFinal = core::DateTime::fromCivil(2024, 3, 31);
  c.Provider()->ConsultaNFSe();
  ASSERT_TRUE(nq.Sucesso) << errosDsf(nq) << nq.ArquivoRetorno;
  EXPECT_NE(servico.chamadas().back().mensagem.find("<dtInicio>2024-03-01</dtInicio><dtFim>2024-03-31</dtFim>"),
            std::string::npos);
  // Checked for null before the next line dereferences it. The period's answer has to be matched
  // to notes by RPS number, and RPS 9 is note 703.
  ASSERT_NE(c.NotasFiscais.FindByRps("9"), nullptr);
  EXPECT_EQ(c.NotasFiscais.FindByRps("9")->NFSe().Numero, "703");

  TNFSeConsultarSeqRpsResponse& s = c.WebService.ConsultarSeqRps;
  // No input is set after Clear: the registration 1234 in the answer comes from the configured
  // issuer. The last number is 9, the highest RPS of batch 31, because batch 1 was never sent.
  s.Clear();
  c.Provider()->ConsultarSeqRps();
  ASSERT_TRUE(s.Sucesso) << errosDsf(s) << s.ArquivoRetorno;
  EXPECT_EQ(s.NroUltimoRps, 9);
  EXPECT_EQ(s.IMPrestador, "1234");

  // An error item with only its RPS key: its text and the key.
  servico.erroBruto = "<Erro><ChaveRPS><NumeroRPS>7</NumeroRPS></ChaveRPS></Erro>";
  c.NotasFiscais.Clear();
  preencherDsf(c.NotasFiscais.New().NFSe(), "10", 5);
  c.Emitir("32", TmodoEnvio::meAutomatico, false);
  // No code and no description came, so the line starts with a space and the error's text is the 7
  // of its key. The RPS sent was 10: the key shown is the one in the answer, not that of the note
  // on hand.
  EXPECT_EQ(errosDsf(c.WebService.Emite), " 7 [RPS 7]\n");
}

TEST(NfseDsf, CampinasIssuesWithItsOwnDeductionTexts) {
  ServicoDsf servico(orvane::testdfe::testCertificates().caPem, kNsServicoDsf, false);
  auto a = ambienteDsf("dsf-campinas", servico.url(), "ISSCampinas");
  TZAZiNFSeX& c = a->c();
  TNFSe& n = c.NotasFiscais.New().NFSe();
  preencherDsf(n, "7", 5);
  TDeducaoCollectionItem& d = n.Servico.Deducao.New();
  // ISSCampinas has its own wording for the kinds of deduction, and this kind is written "Deducao
  // de Valor".
  d.TipoDeducao = TTipoDeducao::tdValor;
  d.ValorDeduzir = 100;
  // The total is set along with the single deduction of 100, so the note's own sum and its list
  // agree.
  n.Servico.Valores.ValorDeducoes = 100;
  c.Emitir("51", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosDsf(c.WebService.Emite) << c.WebService.Emite.ArquivoRetorno;
  EXPECT_NE(servico.chamadas().at(0).mensagem.find("<TipoDeducao>Deducao de Valor</TipoDeducao>"), std::string::npos);
  // Position 40 is where the amounts start, after 11 + 5 + 12 + 8 + 2 + 1 + 1 characters. The
  // first is net of deductions, 1500 - 100 = 1400.00, written 140000 in cents, and the second is
  // the deduction, 10000.
  EXPECT_EQ(servico.textos().at(0).substr(40, 30), std::string("000000000140000") + "000000000010000");
}

// The customer's city and the place of service go by their TOM codes: one in
// Porteirão (GO), which has none, stops the batch before it is built, naming
// the municipality, in each provider of the layout.
TEST(NfseDsf, AMunicipalityWithoutTomCodeStopsTheBatchNamingIt) {
  for (const char* provedor : {"ISSDSF", "ISSCampinas", "Siat"}) {
    SCOPED_TRACE(provedor);
    // No request is expected to arrive, so the same form of service does for Siat too.
    ServicoDsf servico(orvane::testdfe::testCertificates().caPem, kNsServicoDsf, false);
    auto a = ambienteDsf(std::string("dsf-sem-tom-") + provedor, servico.url(), provedor);
    TZAZiNFSeX& c = a->c();
    TNFSe& n = c.NotasFiscais.New().NFSe();
    preencherDsf(n);
    // The place of service alone is replaced, so the single error expected below can be traced to
    // it.
    n.Servico.CodigoMunicipio = "5218052";
    c.Emitir("52", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& r = c.WebService.Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.Count(), 1u) << errosDsf(r);
    EXPECT_EQ(r.Erros[0].Codigo, "X020");
    // rfind with position 0 tests a prefix: the message goes on with the provider's name, which
    // differs from case to case.
    EXPECT_EQ(r.Erros[0].Descricao.rfind("O município 5218052 não tem código TOM, e o provedor ", 0), 0u)
        << r.Erros[0].Descricao;
    EXPECT_TRUE(servico.chamadas().empty());
  }
}

// Siat shares the layout but has one sending operation, so the automatic mode falls back to
// "enviar", while asking outright for a synchronous batch is an error and not a silent change of
// mode.
TEST(NfseDsf, SiatSendsEscapedAndHasNoSynchronousSending) {
  ServicoDsf servico(orvane::testdfe::testCertificates().caPem, kNsServicoDsf, true);
  auto a = ambienteDsf("dsf-siat", servico.url(), "Siat");
  TZAZiNFSeX& c = a->c();
  preencherDsf(c.NotasFiscais.New().NFSe(), "7", 5);
  c.Emitir("41", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosDsf(c.WebService.Emite) << c.WebService.Emite.ArquivoRetorno;
  EXPECT_EQ(servico.chamadas().at(0).operacao, "enviar");
  EXPECT_EQ(c.WebService.Emite.Protocolo, "41");
  // The refusal comes back as an X999 entry in the response's errors; the exception, if there is
  // one, does not reach the caller of Emitir.
  c.Emitir("42", TmodoEnvio::meLoteSincrono, false);
  EXPECT_EQ(errosDsf(c.WebService.Emite),
            "X999 Erro de Conexão: Serviço Recepcionar Síncrono não implementado para este provedor.\n");
}

// Version 2.03 of the same provider names leads to other classes, with ABRASF requests. The table
// varies body form, rate decimals and class; both the Aliquota2Casas parameter and ISSCampinas
// write the rate 2.5 with two decimals instead of four.
TEST(NfseDsf203, AbrasfVariantsAgainstTheLocalServices) {
  struct Caso {
    const char* provedor;
    const char* params;
    bool escapado;
    const char* classe;
    const char* aliquota;
  } casos[] = {{"ISSDSF", "", false, "TZAZiNFSeProviderISSDSF203", "<Aliquota>2.5000</Aliquota>"},
               {"ISSDSF", "Aliquota2Casas:", true, "TZAZiNFSeProviderISSDSF203", "<Aliquota>2.50</Aliquota>"},
               {"ISSCampinas", "", true, "TZAZiNFSeProviderISSCampinas203", "<Aliquota>2.50</Aliquota>"}};
  int k = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.provedor) + " " + caso.params);
    // A new service for each case, so that batch 1 has not been used yet when the case begins.
    orvane::testkit::ServicoDsf203 servico(orvane::testdfe::testCertificates().caPem, caso.escapado);
    auto a = ambienteDsf("dsf203-" + std::to_string(k++), servico.url(), caso.provedor, "2.03", caso.params);
    TZAZiNFSeX& c = a->c();
    ASSERT_NE(c.Provider(), nullptr);
    EXPECT_EQ(c.Provider()->NomeClasse(), caso.classe);
    // Only Campo Grande signs the NFS-e query.
    EXPECT_EQ(c.Provider()->ConfigAssinar().ConsultarNFSe, std::string(caso.provedor) == "ISSDSF");
    TNFSe& n = c.NotasFiscais.New().NFSe();
    preencherDsf(n);
    // The layout requires the series and the competence.
    n.IdentificacaoRps.Serie = "A";
    // The competence takes the note's own date, which preencherDsf has set by now.
    n.Competencia = n.DataEmissao;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
    n.Servico.ItemListaServico = "01.07";
    n.Servico.Discriminacao = "Desenvolvimento";
    n.Servico.CodigoTributacaoMunicipio = "0107";
    n.Servico.CodigoNBS = "115022000";
    c.Emitir("1", TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    ASSERT_TRUE(e.Sucesso) << errosDsf(e) << e.ArquivoRetorno << servico.mensagens().at(0);
    EXPECT_EQ(e.Protocolo, "P1");
    const std::string m = servico.mensagens().at(0);
    // The root element closes right after its name, so the message opens without a namespace or
    // attribute there.
    EXPECT_EQ(m.rfind("<EnviarLoteRpsEnvio>", 0), 0u) << m.substr(0, 200);
    EXPECT_NE(m.find("versao=\"2.03\""), std::string::npos) << m.substr(0, 300);
    EXPECT_NE(m.find(caso.aliquota), std::string::npos) << m.substr(0, 900);
    // The service's codes end with the NBS, then the description and the municipality.
    const std::size_t nbs = m.find("<CodigoNbs>"), disc = m.find("<Discriminacao>");
    // These comparisons check the sequence of the elements by their positions in the text.
    EXPECT_LT(m.find("<CodigoTributacaoMunicipio>"), nbs) << m.substr(0, 1200);
    EXPECT_LT(nbs, disc) << m.substr(0, 1200);
    EXPECT_LT(disc, m.find("<CodigoMunicipio>")) << m.substr(0, 1200);
    if (std::string(caso.provedor) == "ISSCampinas") {
      EXPECT_EQ(m.find("abrasf.org.br"), std::string::npos);
    }
    // Every signature is verified: the batch replayed (a new number) with its description
    // changed after signing is refused, nothing issued.
    namespace mk = orvane::testkit::municipal;
    const auto& certs = orvane::testdfe::testCertificates();
    // The request is copied as it was received, signatures included, because the forged one has to
    // differ from a really signed message in the chosen texts alone.
    const orvane::nettest::ReceivedRequest envio = servico.pedidos().at(0);
    // Number 1 is already taken in this service. Under 9, the refusal cannot be the one for a
    // repeated batch and has to come from the digest.
    std::string forjado = mk::trocar(envio.body, "<NumeroLote>1</NumeroLote>", "<NumeroLote>9</NumeroLote>");
    // Cutting the address before /WsNFe2 leaves scheme, host and port. The refusal expected is an
    // ordinary answer with status 200 that carries the text about the digest.
    mk::conferirForjados(servico.url().substr(0, servico.url().find("/WsNFe2")), envio,
                         {{"descrição alterada", mk::trocar(forjado, ">Desenvolvimento<", ">Desenvolvimentos<"), 200,
                           "data and digest do not match"}},
                         certs.issuerP12, certs.password);

    // The city's texts arrive as written: an escaped ampersand and a "<" stay text; ISSDSF's
    // bare ampersand is read too.
    servico.ecomercialCru = std::string(caso.provedor) == "ISSDSF" && !caso.escapado;
    // Batch 1 again, which the service accepted above, so the city's E179 is certain and its
    // correction, printed in brackets, brings the special characters to be compared.
    c.Emitir("1", TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(errosDsf(c.WebService.Emite),
              "E179 O número do lote 1 já foi utilizado por este prestador. [Consulte o que já foi enviado & corrija "
              "(número < próximo)]\n");
  }

  // Unit mode: the RPS inside the envelope element, no batch.
  orvane::testkit::ServicoDsf203 servico(orvane::testdfe::testCertificates().caPem, false);
  auto a = ambienteDsf("dsf203-unitario", servico.url(), "ISSDSF", "2.03");
  TNFSe& n = a->c().NotasFiscais.New().NFSe();
  preencherDsf(n);
  n.IdentificacaoRps.Serie = "A";
  n.Competencia = n.DataEmissao;
  n.Servico.ItemListaServico = "01.07";
  // Here it is the request's shape that is tested, so the message received is examined and not the
  // response.
  a->c().Emitir("2", TmodoEnvio::meUnitario, false);
  const std::string m = servico.mensagens().at(0);
  // The RPS follows the envelope element directly, with no batch wrapper between them.
  EXPECT_EQ(m.rfind("<GerarNfseEnvio><Rps>", 0), 0u) << m.substr(0, 200);
  EXPECT_EQ(m.find("LoteRps"), std::string::npos);

  // The cancellation: its request and the order carry no namespace of the layout, the
  // order its Id.
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodVerificacao = "CV1";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = "Erro de valor";
  a->c().CancelarNFSe(inf);
  std::string cancelamento;
  // The service has kept the earlier sending too, so the cancellation is picked out by its root.
  // If none arrived, the text stays empty and the prefix check below fails.
  for (const std::string& x : servico.mensagens())
    if (x.rfind("<CancelarNfseEnvio", 0) == 0) cancelamento = x;
  EXPECT_EQ(cancelamento.rfind("<CancelarNfseEnvio><Pedido><InfPedidoCancelamento Id=\"", 0), 0u)
      << cancelamento.substr(0, 200);
  EXPECT_EQ(cancelamento.find("abrasf.org.br"), std::string::npos) << cancelamento.substr(0, 400);
}

// The city issues an RPS (series and number) once: sent again, it is refused (the kit's 801).
TEST(NfseDsf, TheSameRpsInAnotherBatchIsRefused) {
  // The two sends use different batch numbers, 41 and 42, so the refusal cannot be 802, the one
  // for a repeated batch, and must be about the RPS itself.
  ServicoDsf servico(orvane::testdfe::testCertificates().caPem, kNsServicoDsf, false);
  auto a = ambienteDsf("dsf-repetido", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherDsf(c.NotasFiscais.New().NFSe(), "21");
  c.Emitir("41", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosDsf(c.WebService.Emite);
  // The issued note is dropped and the same RPS is filled anew, so the component has no trace of
  // the first issue and the refusal comes from the city.
  c.NotasFiscais.Clear();
  preencherDsf(c.NotasFiscais.New().NFSe(), "21");
  c.Emitir("42", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosDsf(c.WebService.Emite), "801 RPS ja convertido em NFS-e [RPS 21]\n");
}

// The last RPS number the city gives decides the next one: a damaged number is refused, naming it.
struct DsfExposto : TZAZiNFSeProviderISSDSF {
  using TZAZiNFSeProviderISSDSF::TZAZiNFSeProviderISSDSF;
  using TZAZiNFSeProviderISSDSF::TratarRetornoConsultaNFSeporRps;
  using TZAZiNFSeProviderISSDSF::TratarRetornoConsultarSeqRps;
  using TZAZiNFSeProviderISSDSF::TratarRetornoEmitir;
};

// A returned NFS-e that cannot be read refuses the whole answer, naming its element,
// before any note takes the NFS-e read before it.
TEST(NfseDsf, ADamagedNoteRefusesTheWholeAnswer) {
  auto a = ambienteDsf("dsf-nota-danificada", "https://127.0.0.1:1/ws");
  // A second provider over the same component: it is called directly, without a service, and what
  // it reads would still land in this component's notes.
  DsfExposto p(a->c());
  TNFSeConsultaNFSeporRpsResponse r;
  // The first note is sound and the second has a day that does not exist, 30 February. That order
  // matters: a reader that stored notes as it went would have kept 701 by the time it failed.
  r.ArquivoRetorno =
      "<RetornoConsultaNFSeRPS><NotasConsultadas>"
      "<Nota><NumeroNota>701</NumeroNota><NumeroRPS>21</NumeroRPS><DataEmissaoRPS>2024-03-05</DataEmissaoRPS></Nota>"
      "<Nota><NumeroNota>702</NumeroNota><NumeroRPS>22</NumeroRPS><DataEmissaoRPS>2024-02-30</DataEmissaoRPS></Nota>"
      "</NotasConsultadas></RetornoConsultaNFSeRPS>";
  try {
    // The handlers take the answer from ArquivoRetorno, so filling that field stands in for the
    // whole exchange with the city.
    p.TratarRetornoConsultaNFSeporRps(r);
    ADD_FAILURE() << "a damaged NFS-e was kept";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("DataEmissaoRPS"), std::string::npos) << e.what();
  }
  // Zero, not one: the sound note 701 was not kept either.
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);
}

// Every copy of the error and alert lists is read: a refusal in a second one is never
// passed over.
TEST(NfseDsf, EveryCopyOfAMessageListIsRead) {
  auto a = ambienteDsf("dsf-listas", "https://127.0.0.1:1/ws");
  DsfExposto p(a->c());
  // The first copy of each list is empty and the second holds the message, so a reader that stops
  // at the first would report an answer without errors.
  orvane::platform::dfe::XmlDocument d = orvane::platform::dfe::XmlDocument::parseUntrusted(
      "<r><Erros/><Erros><Erro><Codigo>E1</Codigo><Descricao>Recusado</Descricao></Erro></Erros><Alertas/>"
      "<Alertas><Alerta><Codigo>A1</Codigo><Descricao>Aviso</Descricao></Alerta></Alertas></r>");
  TNFSeEmiteResponse r;
  p.ProcessarMensagemErros(d.root(), r);
  // Asserted before indexing, and the count also shows that the empty copies add no blank entry.
  ASSERT_EQ(r.Erros.Count(), 1u);
  EXPECT_EQ(r.Erros[0].Descricao, "Recusado");
  ASSERT_EQ(r.Alertas.Count(), 1u);
  EXPECT_EQ(r.Alertas[0].Descricao, "Aviso");
}

TEST(NfseDsf, ADamagedLastRpsNumberIsRefused) {
  auto a = ambienteDsf("dsf-seq-danificado", "https://127.0.0.1:1/ws");
  DsfExposto p(a->c());
  // A lenient conversion would read these as 12, -3 and 1 and the numbering would go on from
  // there; each must be refused whole.
  for (const char* numero : {"12a", "-3", "1.5"}) {
    TNFSeConsultarSeqRpsResponse r;
    r.ArquivoRetorno = std::string("<RetornoConsultaSeqRps><Cabecalho><CodCid>6291</CodCid><NroUltimoRps>") + numero +
                       "</NroUltimoRps></Cabecalho></RetornoConsultaSeqRps>";
    try {
      p.TratarRetornoConsultarSeqRps(r);
      ADD_FAILURE() << numero << " read as " << r.NroUltimoRps;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("NroUltimoRps"), std::string::npos) << e.what();
    }
  }
  // The counterpart with a sound number: it shows that the refusals above are due to the number
  // and not to the shape of the answer, and that the header may come without CodCid.
  TNFSeConsultarSeqRpsResponse r;
  r.ArquivoRetorno = "<RetornoConsultaSeqRps><Cabecalho><NroUltimoRps>41</NroUltimoRps></Cabecalho></RetornoConsultaSeqRps>";
  p.TratarRetornoConsultarSeqRps(r);
  EXPECT_EQ(r.NroUltimoRps, 41);
}

// A last RPS number the answer gives twice is no number: the next RPS is never numbered
// from whichever copy came first.
TEST(NfseDsf, ALastRpsNumberGivenTwiceIsRefused) {
  auto a = ambienteDsf("dsf-seq-repetido", "https://127.0.0.1:1/ws");
  DsfExposto p(a->c());
  TNFSeConsultarSeqRpsResponse r;
  // The two copies differ, 41 and 12, so choosing either would number the next RPS from a guess.
  r.ArquivoRetorno = "<RetornoConsultaSeqRps><Cabecalho><NroUltimoRps>41</NroUltimoRps><NroUltimoRps>12</NroUltimoRps>"
                     "</Cabecalho></RetornoConsultaSeqRps>";
  try {
    p.TratarRetornoConsultarSeqRps(r);
    ADD_FAILURE() << "read as " << r.NroUltimoRps;
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("NroUltimoRps"), std::string::npos) << e.what();
  }
  // A send answer with two headers, or a key with two NFS-e, tells no batch and no note.
  const std::string cab = "<Cabecalho><Sucesso>true</Sucesso><NumeroLote>5</NumeroLote></Cabecalho>";
  // Each pair is an answer and the element its refusal must name. The first repeats the whole
  // header, even with equal contents; the second has one sound header and two ChaveNFe, numbers 7
  // and 8, inside a single key.
  for (const auto& [resposta, elemento] :
       {std::pair<std::string, const char*>{"<RetornoEnvioLoteRPS>" + cab + cab + "</RetornoEnvioLoteRPS>", "Cabecalho"},
        {"<RetornoEnvioLoteRPS>" + cab +
             "<ChavesNFSeRPS><ChaveNFSeRPS><ChaveNFe><NumeroNFe>7</NumeroNFe></ChaveNFe><ChaveNFe><NumeroNFe>8"
             "</NumeroNFe></ChaveNFe></ChaveNFSeRPS></ChavesNFSeRPS></RetornoEnvioLoteRPS>",
         "ChaveNFe"}}) {
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = resposta;
    try {
      p.TratarRetornoEmitir(e);
      ADD_FAILURE() << elemento << " given twice was read";
    } catch (const std::exception& x) {
      EXPECT_NE(std::string(x.what()).find(elemento), std::string::npos) << x.what();
    }
    // Checked after the exception: the response must not be left with note 7 or 8 from the copy
    // that was read first.
    EXPECT_TRUE(e.NumeroNota.empty()) << resposta;
  }
}

}  // namespace
