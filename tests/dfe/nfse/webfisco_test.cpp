// The WebFisco family and the families on its layout (Facundo, FGMaiss, PriMax, Sam):
// the "EnvNfe" documents of versions 1.00 and 1.01, the reader of the returned NFS-e
// and of the RPS, and the providers against a local WebFisco service over HTTPS (no
// client certificate asked) that checks each action, the typed fields and the login.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/webfisco/ler_xml.h"
#include "dfe/nfse/providers/webfisco/provider.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/webfisco_service.h"

namespace {

namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoWebFisco;

// Serves as the section name in the scratch cities table, as the configured municipality and, in
// text form, as the issuer's own municipality in the sample note; the "loc" checks rest on that
// match.
constexpr int kCidadeWebFisco = 3143302;

// Holds the scratch folder and the component set up on it. c() does not check comp, so the struct
// is of use only as ambienteWebFisco returns it.
struct AmbienteWebFisco {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// A city of the family with the service's scripts as its addresses.
std::unique_ptr<AmbienteWebFisco> ambienteWebFisco(const std::string& nome, const ServicoWebFisco* servico,
                                                   const std::string& provedor = "WebFisco",
                                                   const std::string& versao = "",
                                                   TZAZiTipoAmbiente amb = TZAZiTipoAmbiente::taProducao,
                                                   const std::string& extra = "") {
  auto a = std::make_unique<AmbienteWebFisco>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // Without a service the addresses point at a local port where no answer is expected. That is
    // enough for tests that only write and read documents, and a request sent by mistake fails
    // instead of reaching anyone.
    auto u = [&](const char* s) { return servico ? servico->url(s) : std::string("https://127.0.0.1:1/") + s; };
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeWebFisco << "]\r\nNome=Montes Claros\r\nUF=MG\r\nProvedor=" << provedor << "\r\n";
    // The key is left out altogether when no version is given, which selects the 1.00 provider.
    if (!versao.empty()) o << "Versao=" << versao << "\r\n";
    // Each action has its own script, and homologation has an address only for sending; queries
    // and cancellation can therefore be tested in production alone. The extra lines go last so
    // that they fall into this same section.
    o << "ProRecepcionar=*\r\nHomRecepcionar=*\r\nProGerarNFSe=" << u("wsnfeenvia.php")
      << "\r\nProConsultarNFSeRps=" << u("wsnfeconsultaxml.php") << "\r\nProConsultarNFSe="
      << u("wsnfeconsultaxml.php") << "\r\nProCancelarNFSe=" << u("wsnfecancela.php")
      << "\r\nHomGerarNFSe=" << u("wsnfe_teste_homologacao.php") << "\r\n" << extra;
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  // Requests are saved so that the service test can search the files for the password.
  cfg.Arquivos.Salvar = true;
  // Creates both folders before anything is saved into them.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "MG";
  // The environment decides which address keys are used and also changes the document: in
  // production the user and password are written, in homologation they are not.
  cfg.WebServices.Ambiente = amb;
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  cfg.Geral.Emitente.WSUser = "user01";
  cfg.Geral.Emitente.WSSenha = "pw-123";
  // Written as "prf" in production. Homologation puts a CNPJ of zeros there instead, whatever is
  // configured here.
  cfg.Geral.CNPJPrefeitura = "12345678000195";
  // Set after the table's path and the version in it, since the provider is chosen from the entry
  // of this municipality.
  cfg.Geral.SetCodigoMunicipio(kCidadeWebFisco);
  return a;
}

// Fills a sample note whose fields are kept distinguishable: the taker's city has both a name and
// a code, and the service is rendered in another municipality than the issuer's. A field taken
// from the wrong source then shows up in the checks.
void preencherWebFisco(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  // The time of day is there to be lost: the RPS carries only the date, and the reading test
  // expects midnight back.
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.Endereco.CodigoMunicipio = "3143302";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.xPais = "Brasil";
  n.Tomador.Endereco.xMunicipio = "Montes Claros";
  // Version 1.00 writes the city's name in "cid" and version 1.01 writes this code.
  n.Tomador.Endereco.CodigoMunicipio = "4305";
  n.Tomador.Endereco.UF = "MG";
  n.Servico.CodigoMunicipio = "3106200";
  n.Servico.Valores.ValorServicos = 150;
  // Agrees with the item below: 2 per cent of 150 is 3.
  n.Servico.Valores.ValorIss = 3;
  TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
  it.ItemListaServico = "0107";
  it.Descricao = "Suporte";
  it.Aliquota = 2;
  it.ValorUnitario = 150;
}

// Writes one note as XML through the provider, without sending it. The adjustment runs after the
// sample values are filled in, so it can override any of them.
std::string escreverWebFisco(AmbienteWebFisco& a, const std::function<void(TNFSe&)>& ajuste) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherWebFisco(n.NFSe(), "31");
  ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  // Empties the component's whole list, not just the note added here. A reference to a note taken
  // before calling this function must not be used afterwards.
  a.c().NotasFiscais.Clear();
  return xml;
}

// The text of a field of the flat document ("" for an empty one; "?" when absent).
std::string wfCampo(const std::string& xml, const std::string& tag) {
  // The character after the name is part of the search, so "val" does not match "val1" nor "fon"
  // match "fone". A field with a type attribute is tried first, then a plain one, then the
  // self-closed form.
  std::size_t p = xml.find("<" + tag + " ");
  if (p == std::string::npos) p = xml.find("<" + tag + ">");
  if (p == std::string::npos) return xml.find("<" + tag + "/>") != std::string::npos ? "" : "?";
  // Skips to the end of the opening tag, attributes included, and takes what lies before the
  // closing tag. The text comes back as it stands in the document, with XML entities still
  // escaped.
  const std::size_t ini = xml.find('>', p) + 1;
  return xml.substr(ini, xml.find("</" + tag + ">", ini) - ini);
}

// Gives one line per error, code and description. Messages that come from the service have no code
// here, so their lines start with "|".
std::string errosWebFisco(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseWebFiscoEscrita, Version100Fields) {
  // One component per environment, because the environment is fixed when the component is set up
  // and the two documents differ in their first fields.
  auto hom = ambienteWebFisco("webfisco-escrita-hom", nullptr, "WebFisco", "", TZAZiTipoAmbiente::taHomologacao);
  auto pro = ambienteWebFisco("webfisco-escrita-pro", nullptr);
  ASSERT_NE(hom->c().Provider(), nullptr);
  EXPECT_EQ(hom->c().Provider()->NomeClasse(), "TZAZiNFSeProviderWebFisco");
  const std::string h = escreverWebFisco(*hom, [](TNFSe&) {});
  EXPECT_NE(h.find("<EnvNfe><prf xsi:type=\"xsd:string\">00.000.000/0000-00</prf><usr xsi:type=\"xsd:string\">"
                   "11.222.333/0001-81</usr><ctr xsi:type=\"xsd:string\">31</ctr>"),
            std::string::npos)
      << h;
  // "?" means that the element is absent; an empty user field would give "" and fail, so
  // homologation must leave it out entirely.
  EXPECT_EQ(wfCampo(h, "usuario"), "?");
  EXPECT_EQ(wfCampo(h, "pass"), "?");
  const std::string p = escreverWebFisco(*pro, [](TNFSe&) {});
  // The user and password come before "prf", and the configured digits of the city hall's CNPJ
  // come out punctuated.
  EXPECT_NE(p.find("<EnvNfe><usuario xsi:type=\"xsd:string\">user01</usuario><pass xsi:type=\"xsd:string\">pw-123"
                   "</pass><prf xsi:type=\"xsd:string\">12.345.678/0001-95</prf>"),
            std::string::npos)
      << p;
  // An empty field goes without its type; the fixed empty ones stay in the document.
  EXPECT_NE(p.find("<nifinf/>"), std::string::npos);
  EXPECT_NE(p.find("<f12v/></EnvNfe>"), std::string::npos);

  // Fourteen digits are punctuated as a CNPJ and eleven as a CPF. A text already punctuated is not
  // altered, and thirteen digits, which fit neither, go through as given.
  struct CasoDoc {
    const char* doc;
    const char* usr;
  } docs[] = {{"11222333000181", "11.222.333/0001-81"},
              {"11.222.333/0001-81", "11.222.333/0001-81"},
              {"11144477735", "111.444.777-35"},
              {"1122233300018", "1122233300018"}};
  for (const CasoDoc& k : docs)
    EXPECT_EQ(wfCampo(escreverWebFisco(*hom, [&](TNFSe& n) { n.Prestador.IdentificacaoPrestador.CpfCnpj = k.doc; }),
                      "usr"),
              k.usr)
        << k.doc;

  // The country decides several fields together. "Brasil" gives BR and the city's name. A foreign
  // country gives EXTERIOR, leaves the city empty, moves the state to "epr", sets both NIF fields
  // to "0" and drops the CPF. Only a two-letter code is copied to "pais"; a full name such as
  // "ARGENTINA" is not. An empty country is NAOINFORMADO.
  struct CasoPais {
    const char* pais;
    const char* local, *paisCampo, *cid, *epr, *nifinf, *nifmotivo, *doc;
  } paises[] = {
      {"Brasil", "BR", "", "Montes Claros", "", "", "", "111.444.777-35"},
      {"PY", "EXTERIOR", "PY", "", "MG", "0", "0", ""},
      {"", "NAOINFORMADO", "", "", "", "", "", ""},
      {"ARGENTINA", "EXTERIOR", "", "", "MG", "0", "0", ""},
  };
  for (const CasoPais& k : paises) {
    const std::string x = escreverWebFisco(*hom, [&](TNFSe& n) { n.Tomador.Endereco.xPais = k.pais; });
    EXPECT_EQ(wfCampo(x, "localestab"), k.local) << k.pais;
    EXPECT_EQ(wfCampo(x, "pais"), k.paisCampo) << k.pais;
    EXPECT_EQ(wfCampo(x, "cid"), k.cid) << k.pais;
    EXPECT_EQ(wfCampo(x, "epr"), k.epr) << k.pais;
    EXPECT_EQ(wfCampo(x, "nifinf"), k.nifinf) << k.pais;
    EXPECT_EQ(wfCampo(x, "nifmotivo"), k.nifmotivo) << k.pais;
    EXPECT_EQ(wfCampo(x, "cnpjcpfnif"), k.doc) << k.pais;
  }
  EXPECT_EQ(wfCampo(escreverWebFisco(*hom,
                                     [](TNFSe& n) {
                                       n.Tomador.Endereco.xPais = "PY";
                                       // Abroad, the foreign tax number takes the place of the
                                       // CPF, which the sample note still has.
                                       n.Tomador.IdentificacaoTomador.Nif = "NIF-9";
                                     }),
                    "cnpjcpfnif"),
            "NIF-9");

  const std::string parc = escreverWebFisco(*hom, [](TNFSe& n) {
    // Two instalments, due in months 5 and 6, the second with a value of zero. Zero must be
    // written as an empty f2v, not as "0.00", and the third slot is still present but empty.
    for (int i = 1; i <= 2; ++i) {
      TParcelasCollectionItem& q = n.CondicaoPagamento.Parcelas.New();
      q.Parcela = std::to_string(i);
      q.DataVencimento = core::DateTime::fromCivil(2024, 4 + i, 10);
      q.Valor = i == 1 ? 75 : 0;
    }
  });
  EXPECT_NE(parc.find("<f1n xsi:type=\"xsd:string\">1</f1n><f1d xsi:type=\"xsd:string\">10/05/2024</f1d>"
                      "<f1v xsi:type=\"xsd:string\">75.00</f1v><f2n xsi:type=\"xsd:string\">2</f2n>"
                      "<f2d xsi:type=\"xsd:string\">10/06/2024</f2d><f2v/><f3n/>"),
            std::string::npos)
      << parc;
  // Unused slots differ by kind: a missing service code is an empty element, whereas a missing
  // rate or value is written as "0.00".
  EXPECT_NE(parc.find("<item1 xsi:type=\"xsd:string\">0107</item1><item2/><item3/><aliq1 xsi:type=\"xsd:string\">"
                      "2.00</aliq1><aliq2 xsi:type=\"xsd:string\">0.00</aliq2>"),
            std::string::npos);
  EXPECT_EQ(wfCampo(parc, "val2"), "0.00");
  // Not a Simples Nacional issuer: the approximate taxes as zero, no Simples item.
  EXPECT_EQ(wfCampo(parc, "impfederal"), "0.00");
  EXPECT_EQ(wfCampo(parc, "iteser1"), "");
  EXPECT_EQ(wfCampo(parc, "ssusr"), "NAO");
  EXPECT_EQ(wfCampo(parc, "ssdtini"), "");
  // Without a PIS/COFINS situation the code is "00" and the base stays empty. With one, as in the
  // next document, the base is written, though as zero.
  EXPECT_EQ(wfCampo(parc, "sittribpiscofins"), "00");
  EXPECT_EQ(wfCampo(parc, "bpis"), "");
  // No place of incidence is set, so "loc" falls back on the municipality of the service.
  EXPECT_EQ(wfCampo(parc, "loc"), "3106200");
  // The place of incidence takes precedence over the service's municipality. Here it equals the
  // issuer's own, and that case is written as "0000" instead of the code.
  EXPECT_EQ(wfCampo(escreverWebFisco(*hom, [](TNFSe& n) { n.Servico.MunicipioIncidencia = 3143302; }), "loc"), "0000");

  // A Simples Nacional issuer with a PIS/COFINS situation: no approximate taxes, the
  // document's service in the first Simples slot, the PIS/COFINS fields with zero bases.
  const std::string sn = escreverWebFisco(*hom, [](TNFSe& n) {
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    // The service code and rate set on the document itself, not those of the item (0107 at 2),
    // must fill the first Simples slot: iteser1 is 1401 and alqser1 is 3.00.
    n.Servico.ItemListaServico = "1401";
    n.Servico.Valores.Aliquota = 3;
    n.Prestador.ValorReceitaBruta = 120000;
    n.Prestador.Anexo = "III";
    n.Prestador.DataInicioAtividade = core::DateTime::fromCivil(2019, 2, 1);
    n.Servico.Valores.CSTPis = TCSTPis::cstPis01;
    n.Servico.Valores.AliquotaPis = 0.65;
    n.Servico.Valores.ValorPis = 1.3;
  });
  struct Campo {
    const char* tag;
    const char* valor;
  } campos[] = {{"impfederal", ""},    {"impmunicipal", ""},   {"iteser1", "1401"},  {"iteser2", ""},
                {"alqser1", "3.00"},   {"alqser2", "0.00"},    {"ssusr", "SIM"},     {"ssrecbr", "120000.00"},
                {"ssanexo", "III"},    {"ssdtini", "01/02/2019"}, {"sittribpiscofins", "01"}, {"bpis", "0.00"},
                {"apis", "0.65"},      {"pis", "1.30"},        {"bcofins", "0.00"},  {"cofins", "0.00"}};
  for (const Campo& k : campos) EXPECT_EQ(wfCampo(sn, k.tag), k.valor) << k.tag;
  // Every field is there: 201 in homologation, the user and password besides in production.
  auto contar = [](const std::string& x) {
    // Counts the elements inside EnvNfe. The 8 skips the opening tag itself, and each "<" not
    // followed by "/" starts a new element, so a pair of tags and a self-closed one both count
    // once.
    std::size_t n = 0;
    for (std::size_t q = x.find("<EnvNfe>") + 8; (q = x.find('<', q)) != std::string::npos; ++q)
      if (x[q + 1] != '/') ++n;
    return n;
  };
  EXPECT_EQ(contar(h), 201u);
  // Two more than in homologation: usuario and pass.
  EXPECT_EQ(contar(p), 203u);
}

TEST(NfseWebFiscoEscrita, Version101Fields) {
  // The version in the cities table alone selects the other provider class and layout.
  auto a = ambienteWebFisco("webfisco-escrita-101", nullptr, "WebFisco", "1.01", TZAZiTipoAmbiente::taHomologacao);
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderWebFisco101");
  const std::string x = escreverWebFisco(*a, [](TNFSe& n) {
    TtotTrib& t = n.Servico.Valores.totTrib;
    // In 1.01 these three percentages become impfederal, impestadual and impmunicipal as they are,
    // with two decimals.
    t.pTotTribFed = 3.5, t.pTotTribEst = 1, t.pTotTribMun = 2;
    n.ConstrucaoCivil.infobrasopcao = 1;
    // Written padded with zeros to eight digits: 1234 becomes "00001234". It depends on
    // infobrasopcao; the second document sets the same number without that option and both fields
    // stay empty.
    n.ConstrucaoCivil.Cib = 1234;
    // The value 2 is expected as an empty compartdpsmdic, while the 1 of the next document is
    // written as "1".
    n.Servico.comExt.mdic = 2;
  });
  EXPECT_NE(x.find("<ctr xsi:type=\"xsd:string\">31</ctr><dataemissao xsi:type=\"xsd:string\">15/03/2024</dataemissao>"
                   "<localestab xsi:type=\"xsd:string\">BR</localestab>"),
            std::string::npos)
      << x;
  EXPECT_EQ(wfCampo(x, "cid"), "4305");
  // These fields exist in 1.01 and are merely empty. The list further down has fields of 1.00 that
  // must be missing altogether, which wfCampo reports as "?".
  for (const char* vazio : {"desci", "desco", "issret", "compartdpsmdic"}) EXPECT_EQ(wfCampo(x, vazio), "") << vazio;
  EXPECT_EQ(wfCampo(x, "impfederal"), "3.50");
  EXPECT_EQ(wfCampo(x, "impestadual"), "1.00");
  EXPECT_EQ(wfCampo(x, "impmunicipal"), "2.00");
  EXPECT_EQ(wfCampo(x, "infobrasopcao"), "1");
  EXPECT_EQ(wfCampo(x, "ccib"), "00001234");
  for (const char* ausente : {"val", "f1n", "item2", "iteser1", "ssrecbr", "sslimite", "fon"})
    EXPECT_EQ(wfCampo(x, ausente), "?") << ausente;
  const std::string sem = escreverWebFisco(*a, [](TNFSe& n) {
    n.ConstrucaoCivil.Cib = 1234;
    n.Servico.comExt.mdic = 1;
    // An unknown link is written as an empty field, not as a code.
    n.Servico.comExt.vincPrest = TvincPrest::vpDesconhecido;
  });
  EXPECT_EQ(wfCampo(sem, "infobrasopcao"), "");
  EXPECT_EQ(wfCampo(sem, "ccib"), "");
  EXPECT_EQ(wfCampo(sem, "compartdpsmdic"), "1");
  EXPECT_EQ(wfCampo(sem, "infocomextvinculo"), "");

  // The PIS/COFINS bases are the document's; a service without a municipality is "0000";
  // 97 fields in homologation.
  const std::string pis = escreverWebFisco(*a, [](TNFSe& n) {
    n.Servico.Valores.CSTPis = TCSTPis::cstPis01;
    n.Servico.Valores.BaseCalculoPisCofins = 150;
    // Blanks alone count as no municipality; copied as they are, they would put spaces in "loc".
    n.Servico.CodigoMunicipio = "  ";
  });
  EXPECT_EQ(wfCampo(pis, "bpis"), "150.00");
  EXPECT_EQ(wfCampo(pis, "bcofins"), "150.00");
  EXPECT_EQ(wfCampo(pis, "loc"), "0000");
  std::size_t campos = 0;
  // The same count as contar in the 1.00 test, over the 1.01 document: the opening tag is skipped
  // and closing tags are ignored.
  for (std::size_t q = pis.find("<EnvNfe>") + 8; (q = pis.find('<', q)) != std::string::npos; ++q)
    if (pis[q + 1] != '/') ++campos;
  EXPECT_EQ(campos, 97u);
}

TEST(NfseWebFiscoLeitura, NfseAnswerAndRps) {
  auto a = ambienteWebFisco("webfisco-leitura", nullptr);
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // The answer is built around the reader's special cases: a status in mixed case, a link escaped
  // twice, a service value of zero beside a taxable one, an instalment followed by empty ones, and
  // a description with ";" in it.
  n.SetXmlNfse("<item><okk>OK</okk><nfenumero>701</nfenumero><nfedata>2024-03-15</nfedata><nfehora>10:20:30</nfehora>"
               "<nfeautenticacao>AUT701</nfeautenticacao><nfestatus>Sim</nfestatus><nfenumerorps>31</nfenumerorps>"
               "<nfelink>https://x/?a=1&amp;amp;b=2</nfelink><nfevalor>0.00</nfevalor>"
               "<nfevaltributavel>150.00</nfevaltributavel><nfevalpis>1.00</nfevalpis><nfevalinss>2.00</nfevalinss>"
               "<nfenumfatura1>1</nfenumfatura1><nfedatfatura1>2024-04-10</nfedatfatura1>"
               "<nfevalfatura1>75.00</nfevalfatura1><nfenumfatura2></nfenumfatura2><nfenumfatura3></nfenumfatura3>"
               "<nfedescricaoservicos>Linha 1;Linha 2</nfedescricaoservicos></item>");
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "701");
  // Put together from two elements, the date in nfedata and the time in nfehora.
  EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 3, 15, 10, 20, 30));
  // nfestatus says whether the note is cancelled, so "Sim" means cancelled, not valid.
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snCancelado);
  // The link arrives escaped twice. The XML parser turns "&amp;amp;" into "&amp;", and the reader
  // has to unescape it once more to get "&".
  EXPECT_EQ(d.Link, "https://x/?a=1&b=2");
  // nfevalor is 0.00 here, so the service value comes from nfevaltributavel.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 150);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 150);
  // The sum of the PIS and INSS amounts in the answer: 1.00 + 2.00.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 3);
  // The empty nfenumfatura2 ends the list, so only the first instalment is taken.
  ASSERT_EQ(d.CondicaoPagamento.Parcelas.Count(), 1u);
  EXPECT_DOUBLE_EQ(d.CondicaoPagamento.Parcelas[0].Valor, 75);
  ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
  // Each ";" of the description becomes a line break.
  EXPECT_EQ(d.Servico.ItemServico[0].Descricao, "Linha 1\r\nLinha 2");

  // A word where a date or a time belongs refuses the answer naming the element; the
  // note keeps what it had.
  struct Danificada {
    const char* campos;
    const char* elemento;
  } danificadas[] = {{"<nfedata>ontem</nfedata><nfehora>10:20:30</nfehora>", "nfedata: \"ontem\""},
                     {"<nfedata>2024-03-15</nfedata><nfehora>meio-dia</nfehora>", "nfehora: \"meio-dia\""},
                     {"<nfenumfatura1>1</nfenumfatura1><nfedatfatura1>abril</nfedatfatura1>", "nfedatfatura1: \"abril\""},
                     // An instalment past an empty number would be dropped unnoticed.
                     {"<nfenumfatura1>1</nfenumfatura1><nfedatfatura1>2024-04-10</nfedatfatura1><nfenumfatura2/>"
                      "<nfenumfatura3>3</nfenumfatura3>",
                      "nfenumfatura3 de item vem depois de nfenumfatura2 vazio"}};
  for (const Danificada& x : danificadas) {
    try {
      // The damaged answers carry number 702, so a note still showing 701 afterwards proves that
      // nothing was copied before the error was found.
      n.SetXmlNfse(std::string("<item><okk>OK</okk><nfenumero>702</nfenumero>") + x.campos + "</item>");
      ADD_FAILURE() << x.elemento;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(x.elemento), std::string::npos) << e.what();
    }
    EXPECT_EQ(n.NFSe().Numero, "701") << x.elemento;
  }

  // The writer's own RPS reads back field by field.
  const std::string rps = escreverWebFisco(*a, [](TNFSe& f) {
    // These settings produce a note with withheld ISS, so that the net value read back differs
    // from the service value.
    f.OptanteSimplesNacional = TnfseSimNao::snSim;
    f.Servico.ItemListaServico = "0107";
    f.Servico.Valores.Aliquota = 2;
    f.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    f.Servico.Valores.ValorIssRetido = 3;
  });
  // A new note is needed: escreverWebFisco emptied the list, so n and d above no longer refer to
  // anything valid.
  TNotaFiscal& r = a->c().NotasFiscais.New();
  r.LerXML(rps);
  const TNFSe& e = r.NFSe();
  EXPECT_EQ(e.tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(e.IdentificacaoRps.Numero, "31");
  // Stays punctuated: the reader keeps the document's spelling and does not return to the digits
  // the note was filled with.
  EXPECT_EQ(e.Prestador.IdentificacaoPrestador.CpfCnpj, "11.222.333/0001-81");
  EXPECT_EQ(e.Tomador.RazaoSocial, "Tomador da Silva");
  EXPECT_EQ(e.Tomador.Endereco.xMunicipio, "Montes Claros");
  EXPECT_EQ(e.DataEmissao, core::DateTime::fromCivil(2024, 3, 15));
  EXPECT_EQ(e.OptanteSimplesNacional, TnfseSimNao::snSim);
  EXPECT_EQ(e.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_DOUBLE_EQ(e.Servico.Valores.ValorServicos, 150);
  // The withheld ISS is taken off: 150 - 3 = 147.
  EXPECT_DOUBLE_EQ(e.Servico.Valores.ValorLiquidoNfse, 147);
  EXPECT_DOUBLE_EQ(e.Servico.Valores.Aliquota, 2);
  ASSERT_EQ(e.Servico.ItemServico.Count(), 1u);
  EXPECT_EQ(e.Servico.ItemServico[0].Descricao, "Suporte");
  EXPECT_DOUBLE_EQ(e.Servico.ItemServico[0].ValorUnitario, 150);
  // A service past an empty slot would be dropped unnoticed: the RPS is refused.
  ASSERT_NE(rps.find("<item2/>"), std::string::npos) << rps;
  ASSERT_NE(rps.find("<item3/>"), std::string::npos) << rps;
  try {
    // Fills the third slot while the second stays empty. Taking the list as ended at item2 would
    // lose service 0702 without a word.
    a->c().NotasFiscais.New().LerXML(core::replaceAll(rps, "<item3/>", "<item3>0702</item3>"));
    ADD_FAILURE() << "read";
  } catch (const std::exception& x) {
    EXPECT_NE(std::string(x.what()).find("item3 de "), std::string::npos) << x.what();
  }

  // A 1.01 RPS keeps its service value, telephone and the taker's municipality code.
  auto v101 = ambienteWebFisco("webfisco-leitura-101", nullptr, "WebFisco", "1.01", TZAZiTipoAmbiente::taHomologacao);
  // The telephone is set because it is one of the fields under test and the sample note has none.
  const std::string rps101 = escreverWebFisco(*v101, [](TNFSe& f) { f.Tomador.Contato.Telefone = "3833334444"; });
  TNotaFiscal& r101 = v101->c().NotasFiscais.New();
  r101.LerXML(rps101);
  const TNFSe& g = r101.NFSe();
  EXPECT_EQ(g.tpXML, TtpXML::txmlRPS);
  EXPECT_DOUBLE_EQ(g.Servico.Valores.ValorServicos, 150);
  EXPECT_EQ(g.Tomador.Contato.Telefone, "3833334444");
  EXPECT_EQ(g.Tomador.Endereco.CodigoMunicipio, "4305");
  // A 1.01 document has only the city's code in "cid", so the name stays empty. Taking the code
  // for a name, as 1.00 would, fails here.
  EXPECT_EQ(g.Tomador.Endereco.xMunicipio, "");
  ASSERT_EQ(g.Servico.ItemServico.Count(), 1u);
  EXPECT_EQ(g.Servico.ItemServico[0].ItemListaServico, "0107");
}

// The numbered lists stop at the layout's last number: one past it refuses the text,
// naming the list and its parent, and the note keeps what it had; at the limit it reads.
// A number that is none, a code past its table or a numbered element given twice refuses
// the RPS naming the element: never read as 0, as a value the table lacks, or from the
// first copy.
TEST(NfseWebFiscoLeitura, AValueThatDoesNotFitRefusesTheRps) {
  auto a = ambienteWebFisco("webfisco-valores", nullptr);
  const std::string rps = escreverWebFisco(*a, [](TNFSe&) {});
  // The element `tag` of the written RPS (empty or not) given as `novo`.
  auto trocar = [&](const std::string& tag, const std::string& novo) {
    std::smatch m;
    // Matches the element with or without attributes, self-closed or with text. After the name
    // only a blank, "/" or ">" can follow, so "val1" does not match "val10".
    const std::regex e("<" + tag + "( [^>]*)?(/>|>[^<]*</" + tag + ">)");
    EXPECT_TRUE(std::regex_search(rps, m, e)) << tag;
    // When nothing matched, the failure is already recorded and the document is returned
    // unchanged, since the parts around a match mean nothing without one.
    return m.empty() ? rps : m.prefix().str() + novo + m.suffix().str();
  };
  const struct {
    // The edited documents are owned by the table as strings, because trocar builds each one as a
    // temporary.
    std::string texto;
    const char* lugar;
  } casos[] = {
      {trocar("ccib", "<ccib>4x</ccib>"), "ccib"},
      {trocar("infocomextmodoprest", "<infocomextmodoprest>9</infocomextmodoprest>"), "infocomextmodoprest"},
      {trocar("infocomextmectomador", "<infocomextmectomador>99</infocomextmectomador>"), "infocomextmectomador"},
      {trocar("val1", "<val1>10.00</val1><val1>20.00</val1>"), "O elemento val1 de EnvNfe aparece mais de uma vez"},
      // The PIS/COFINS codes outside their tables.
      {trocar("val1", "<val1>10.00</val1><sittribpiscofins>77</sittribpiscofins>"), "sittribpiscofins"},
      {trocar("val1", "<val1>10.00</val1><tipretpiscofins>9</tipretpiscofins>"), "tipretpiscofins"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.lugar);
    TNotaFiscal& n = a->c().NotasFiscais.New();
    try {
      // The reading has to throw. A note returned with the bad field left at a default would go on
      // with a wrong value and nobody told.
      n.LerXML(k.texto);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(k.lugar), std::string::npos) << e.what();
    }
  }
}

TEST(NfseWebFiscoLeitura, NumberedListsPastTheLayoutAreRefused) {
  auto a = ambienteWebFisco("webfisco-limites", nullptr);
  const std::string rps = escreverWebFisco(*a, [](TNFSe&) {});
  auto numerados = [](const char* nome, const char* valor, int de, int ate) {
    std::string t;
    // Both ends are included: from 2 to 8 gives seven elements, the name followed by its number
    // with no padding.
    for (int k = de; k <= ate; ++k) {
      const std::string tag = nome + std::to_string(k);
      t += "<" + tag + ">" + valor + "</" + tag + ">";
    }
    return t;
  };
  auto resposta = [&](int n) {
    // Only the instalment numbers are given, without dates or values; that is enough for an
    // instalment to count.
    return "<item><okk>OK</okk><nfenumero>701</nfenumero>" + numerados("nfenumfatura", "1", 1, n) + "</item>";
  };
  // The slots item4 to item8 stand further on, empty: the filled ones take their place.
  auto rpsCom = [&](int n) {
    std::string t = rps;
    // The text must match the written RPS exactly, empty slots side by side. If the layout moves
    // them, the expectation below says so.
    const std::string adiante = "<item4/><item5/><item6/><item7/><item8/>";
    EXPECT_NE(t.find(adiante), std::string::npos) << t;
    // Erasing at npos would throw and hide the clearer failure recorded just above.
    if (t.find(adiante) != std::string::npos) t.erase(t.find(adiante), adiante.size());
    const std::string vazios = "<item2/><item3/>";
    // The written item1 stays, so numbers 2 to n give n services in all: 8 fills the layout and 9
    // adds one slot that it lacks.
    t.replace(t.find(vazios), vazios.size(), numerados("item", "0107", 2, n));
    return t;
  };
  struct Caso {
    const char* nome;
    std::string texto;
    std::size_t lidos;
    // Null means that the text must be read and give "lidos" entries; otherwise it is the exact
    // message expected.
    const char* recusa;
  } casos[] = {
      {"parcelas", resposta(99), 99, nullptr},
      {"parcelas", resposta(100), 0,
       "O grupo nfenumfatura de item se repete mais de 99 vezes; o leiaute admite até 99."},
      {"itens", rpsCom(8), 8, nullptr},
      {"itens", rpsCom(9), 0, "O grupo item de EnvNfe se repete mais de 8 vezes; o leiaute admite até 8."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome + std::string(c.recusa ? " recusa" : " no limite"));
    TNotaFiscal& n = a->c().NotasFiscais.New();
    // Gives the note a number first, so that after a refusal 700 shows the note was left as it
    // was.
    n.SetXmlNfse("<item><okk>OK</okk><nfenumero>700</nfenumero></item>");
    try {
      n.LerXML(c.texto);
      // Reached only when nothing was thrown, which is right only for a case without an expected
      // message. The catch makes the opposite check.
      EXPECT_EQ(c.recusa, nullptr);
    } catch (const std::exception& e) {
      ASSERT_NE(c.recusa, nullptr) << e.what();
      EXPECT_STREQ(e.what(), c.recusa);
      EXPECT_EQ(n.NFSe().Numero, "700");
      continue;
    }
    const TNFSe& d = n.NFSe();
    // The case's name decides which list is counted. It is turned into a string because comparing
    // two char pointers would compare addresses.
    EXPECT_EQ(std::string(c.nome) == "parcelas" ? d.CondicaoPagamento.Parcelas.Count() : d.Servico.ItemServico.Count(),
              c.lidos);
  }
}

// Opens the answer handlers to the tests, which set ArquivoRetorno themselves and so can try
// answers that the local service does not give.
struct WebFiscoExposto : TZAZiNFSeProviderWebFisco {
  using TZAZiNFSeProviderWebFisco::TZAZiNFSeProviderWebFisco;
  using TZAZiNFSeProviderWebFisco::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderWebFisco::TratarRetornoConsultaNFSeporRps;
  using TZAZiNFSeProviderWebFisco::TratarRetornoEmitir;
};

// The answers read directly: only "OK" is a success, in that letter case; a cancelled
// note's "sim" in any case; a cancellation link only with its prefix as written; answers
// without "okk", truncated or empty are never a success.
TEST(NfseWebFisco, AnswersOkLetterCaseCancelledFlagAndLinkPrefixes) {
  auto a = ambienteWebFisco("webfisco-respostas", nullptr);
  WebFiscoExposto p(a->c());
  // Only the exact "OK" succeeds. The truncated and the empty text must be handled like the
  // others: no exception leaves the handler, and the answer is marked as failed.
  const struct {
    const char* resposta;
    bool sucesso;
  } emissoes[] = {{"<item><okk>OK</okk></item>", true},   {"<item><okk>ok</okk></item>", false},
                  {"<item><okk>RPS invalido</okk></item>", false}, {"<item/>", false},
                  {"<item><okk>OK</ok", false},            {"", false}};
  for (const auto& k : emissoes) {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    EXPECT_EQ(r.Sucesso, k.sucesso) << k.resposta;
    // Success and errors must exclude each other: an answer that is no success always leaves at
    // least one error for the caller to show.
    EXPECT_EQ(r.Erros.Count() == 0, k.sucesso) << k.resposta << errosWebFisco(r);
  }
  // An "OK" beside a refusal is neither: the answer is refused naming the tag.
  {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = "<item><okk>OK</okk><okk>RPS invalido</okk></item>";
    // The refusal may come as a recorded error or as an exception. Either way its text ends up
    // here, so the checks that follow do not depend on which it is.
    std::string motivo;
    try {
      p.TratarRetornoEmitir(r);
      motivo = errosWebFisco(r);
    } catch (const std::exception& e) {
      motivo = e.what();
    }
    EXPECT_FALSE(r.Sucesso);
    EXPECT_NE(motivo.find("A tag okk de item aparece 2 vezes"), std::string::npos) << motivo;
  }

  TNFSeConsultaNFSeporRpsResponse q;
  q.ArquivoRetorno = "<item><okk>OK</okk><nfenumerorps>31</nfenumerorps><nfenumero>701</nfenumero>"
                     "<nfedata>2024-03-15</nfedata><nfehora>10:20:30</nfehora><nfestatus>sim</nfestatus>"
                     "<nfelink>https://x/?a=1&amp;amp;b=2</nfelink></item>";
  p.TratarRetornoConsultaNFSeporRps(q);
  EXPECT_TRUE(q.Sucesso) << errosWebFisco(q);
  // The status is "sim" in small letters here and "Sim" in the reading test; both have to count as
  // cancelled.
  EXPECT_EQ(q.DescSituacao, "NFSe Cancelada");
  EXPECT_EQ(q.Link, "https://x/?a=1&b=2");

  // A successful cancellation answers with a link in "okk", so the text's beginning is the only
  // sign of success. The accepted ones start with https, http or www in small letters; the same
  // address in capitals is taken for a message.
  const struct {
    const char* okk;
    const char* sim;
  } cancelamentos[] = {{"https://x/c?n=1", "SIM"}, {"http://x/c", "SIM"}, {"www.x.com/c", "SIM"},
                       {"HTTP://X/C", "NÃO"},      {"Nota ja cancelada", "NÃO"}};
  for (const auto& k : cancelamentos) {
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = std::string("<item><okk>") + k.okk + "</okk></item>";
    p.TratarRetornoCancelaNFSe(r);
    EXPECT_EQ(r.RetCancelamento.Sucesso, k.sim) << k.okk;
    // The general success flag must agree with the cancellation's own "SIM" or "NÃO".
    EXPECT_EQ(r.Sucesso, std::string(k.sim) == "SIM") << k.okk;
  }
}

// An "okk", a number or a link the answer gives twice is no answer (PriMax and Sam read
// these answers too): refused naming the element, with no success and no number taken.
TEST(NfseWebFisco, AValueGivenTwiceRefusesTheAnswer) {
  auto a = ambienteWebFisco("webfisco-repetido", nullptr);
  WebFiscoExposto p(a->c());
  // Runs the given handler and demands an exception that names the element. If the handler
  // returns, the failure is recorded without throwing, so the catch does not take it for a
  // refusal.
  const auto recusada = [](auto&& tratar, const char* elemento) {
    try {
      tratar();
      ADD_FAILURE() << elemento << " given twice was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
  };
  TNFSeEmiteResponse e;
  // The refusal comes first and the "OK" second, the reverse of the order in the test before, so
  // neither taking the first nor taking the last copy could pass both.
  e.ArquivoRetorno = "<item><okk>RPS invalido</okk><okk>OK</okk></item>";
  recusada([&] { p.TratarRetornoEmitir(e); }, "okk");
  EXPECT_FALSE(e.Sucesso);
  TNFSeConsultaNFSeporRpsResponse q;
  q.ArquivoRetorno = "<item><okk>OK</okk><nfenumerorps>31</nfenumerorps><nfenumero>701</nfenumero>"
                     "<nfenumero>702</nfenumero></item>";
  recusada([&] { p.TratarRetornoConsultaNFSeporRps(q); }, "nfenumero");
  // Neither 701 nor 702 may be kept: choosing one would tie the RPS to a note that may not be its
  // own.
  EXPECT_TRUE(q.NumeroNota.empty());
  TNFSeCancelaNFSeResponse c;
  // The second copy would pass for a successful cancellation by itself, so the repeat has to be
  // noticed before the text is judged.
  c.ArquivoRetorno = "<item><okk>Nota ja cancelada</okk><okk>https://x/c?n=1</okk></item>";
  recusada([&] { p.TratarRetornoCancelaNFSe(c); }, "okk");
  EXPECT_NE(c.RetCancelamento.Sucesso, "SIM");
  // A second message list could hold the error the first does not.
  orvane::platform::dfe::XmlDocument duas = orvane::platform::dfe::XmlDocument::parseUntrusted(
      "<r><L/><L><M><Codigo>E1</Codigo></M></L></r>");
  TNFSeEmiteResponse m;
  // The first list is empty and the second holds an error. Reading only the first would report no
  // error at all, which is why the repeated list is refused.
  recusada([&] { TZAZiNFSeProviderWebFisco::ProcessarMensagemErros(duas.root(), m, "L", "M"); }, "A tag L de r");
}

// Follows one note through the service: sent as RPS 31, found as number 701, cancelled, then
// refused when cancelled again. The service remembers what it received, so the steps depend on
// their order.
TEST(NfseWebFisco, EmissionQueriesAndCancellationAgainstTheLocalService) {
  ServicoWebFisco servico;
  auto a = ambienteWebFisco("webfisco-servicos", &servico);
  TZAZiNFSeX& c = a->c();
  preencherWebFisco(c.NotasFiscais.New().NFSe(), "31");
  // Has the characters that XML reserves, to check that the message carries them escaped once,
  // neither raw nor twice.
  c.NotasFiscais[0].NFSe().Tomador.RazaoSocial = "A & B <c>";
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // Refers to the component's own response, which the next Emitir fills again; every check of the
  // first send must come before the second.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosWebFisco(e) << e.ArquivoRetorno;
  EXPECT_EQ(e.Situacao, "OK");
  ASSERT_EQ(servico.acoes().size(), 1u);
  // The action is the base address, the script and the operation name joined. The service checks
  // it, and the same pattern holds for queries and cancellation.
  EXPECT_EQ(servico.acoes()[0], servico.base + "wsnfeenvia.php/EnvNfe");
  EXPECT_NE(servico.mensagens()[0].find("A &amp; B &lt;c&gt;"), std::string::npos) << servico.mensagens()[0];
  // The component has no certificate configured, and the service must not have been shown one.
  EXPECT_EQ(servico.certificadosRecebidos(), 0);

  // The same RPS again: refused in "okk", one error and no success.
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  EXPECT_EQ(errosWebFisco(c.WebService.Emite), "|L801 - RPS 31 ja enviado\n");

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  // The response object also carries the question: it is cleared, given the RPS number, and then
  // the provider is called directly. Without the clearing, errors and values of an earlier query
  // could remain.
  q.Clear();
  q.NumeroRps = "31";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosWebFisco(q);
  EXPECT_EQ(q.NumeroNota, "701");
  EXPECT_EQ(q.CodigoVerificacao, "AUT701");
  EXPECT_EQ(q.Link, "https://nfe.local/ver.php?n=701&c=AUT701");
  EXPECT_EQ(q.Data, core::DateTime::fromCivil(2024, 3, 15, 10, 20, 30));
  // A query by RPS goes with tipo 2 and one by note number with tipo 1; both use the same script
  // and put their number in "ctr".
  EXPECT_NE(servico.mensagens().back().find("<tipo xsi:type=\"xsd:string\">2</tipo>"), std::string::npos);
  // The answer was read into the note already in the list. A second entry would mean that RPS 31
  // had not been matched with the note sent.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "701");
  EXPECT_DOUBLE_EQ(c.NotasFiscais[0].NFSe().Servico.Valores.ValorServicos, 150);

  // An unknown RPS: the service's message as the error, no note stored.
  q.Clear();
  q.NumeroRps = "99";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosWebFisco(q), "|L803 - Nota nao encontrada\n");
  EXPECT_EQ(c.NotasFiscais.Count(), 1u);

  // A password of blanks is no password: nothing is sent.
  const std::size_t enviadas = servico.mensagens().size();
  // Spaces instead of an empty text, so that a check for emptiness alone would let the request
  // through.
  c.Configuracoes.Geral.Emitente.WSSenha = "   ";
  q.Clear();
  q.NumeroRps = "31";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosWebFisco(q), "X120|Emitente.WSSenha não informada.\n");
  EXPECT_EQ(servico.mensagens().size(), enviadas);
  // Put back for the steps that follow, which need to log in again.
  c.Configuracoes.Geral.Emitente.WSSenha = "pw-123";

  c.ConsultarNFSePorNumero("701");
  const TNFSeConsultaNFSeResponse& qn = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(qn.Sucesso) << errosWebFisco(qn);
  EXPECT_EQ(qn.NumeroNota, "701");
  EXPECT_EQ(servico.acoes().back(), servico.base + "wsnfeconsultaxml.php/ConsultaNfe");
  EXPECT_NE(servico.mensagens().back().find("<ctr xsi:type=\"xsd:string\">701</ctr><tipo xsi:type=\"xsd:string\">1"),
            std::string::npos);

  TInfCancelamento inf;
  inf.NumeroNFSe = "701";
  // The cancellation goes out with the RPS number and tipo 2, as the message checked below shows,
  // not with note number 701.
  inf.NumeroRps = 31;
  c.CancelarNFSe(inf);
  // The reason is still missing, so the first attempt must stop at X110. The same data with a
  // reason then succeeds, which shows that the refused attempt cancelled nothing.
  EXPECT_EQ(errosWebFisco(c.WebService.CancelaNFSe), "X110|Motivo do Cancelamento não informado.\n");
  inf.MotCancelamento = "Erro de digitacao";
  c.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << errosWebFisco(k);
  EXPECT_EQ(k.RetCancelamento.Sucesso, "SIM");
  EXPECT_EQ(k.RetCancelamento.Link, "https://nfe.local/ver.php?n=701&c=AUT701");
  // The cancelled note is queried again afterwards, as the component does.
  const std::vector<std::string> acoes = servico.acoes(), msgs = servico.mensagens();
  // Guards the subtraction below, which would wrap around on a shorter list. The last request is
  // the follow-up query, so the cancellation is the one before it.
  ASSERT_GE(acoes.size(), 2u);
  EXPECT_EQ(acoes[acoes.size() - 2], servico.base + "wsnfecancela.php/CancelaNfe");
  EXPECT_NE(msgs[msgs.size() - 2].find("<ctr xsi:type=\"xsd:string\">31</ctr><tipo xsi:type=\"xsd:string\">2"),
            std::string::npos);
  // A second cancellation is refused with a message, not a link: an error, not a success.
  c.CancelarNFSe(inf);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  // The response is reused from the successful cancellation, so "NÃO" also shows that the earlier
  // "SIM" did not survive.
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Sucesso, "NÃO");
  EXPECT_EQ(errosWebFisco(c.WebService.CancelaNFSe), "|L805 - Nota ja cancelada\n");
  EXPECT_EQ(servico.certificadosRecebidos(), 0);
  // The saved requests never hold the password.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
    // Folders turn up in the walk as well, and only regular files can be read. The walk covers the
    // whole scratch folder, not just the folder of saved requests.
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(t.find("pw-123"), std::string::npos) << f.path();
  }
}

TEST(NfseWebFisco, FamiliesOnTheLayoutReachTheirProvidersAndActionBases) {
  // Each row gives a table entry and environment, and the provider class and action base expected
  // from them. The fourth row sets its own base through ProSoapAction and must get it. The last
  // row sets HomSoapAction and must still get the built-in base. The fifth row spells the fourth
  // row's provider name in another letter case and must find the same family.
  struct Caso {
    const char* provedor;
    const char* versao;
    TZAZiTipoAmbiente amb;
    const char* extra;
    const char* classe;
    const char* base;
  } casos[] = {
      {"WebFisco", "", TZAZiTipoAmbiente::taHomologacao, "", "TZAZiNFSeProviderWebFisco",
       "https://www.webfiscotecnologia.com.br/issqn/wservice/"},
      {"Facundo", "1.01", TZAZiTipoAmbiente::taProducao, "", "TZAZiNFSeProviderFacundo101",
       "https://www.facundo.com.br/issqn/wservice/"},
      {"FGMaiss", "", TZAZiTipoAmbiente::taHomologacao, "", "TZAZiNFSeProviderFGMaiss",
       "https://www.fgmaiss.com.br:443/issqn/wservice/"},
      {"PriMax", "1.01", TZAZiTipoAmbiente::taProducao, "ProSoapAction=https://nfse.cidade.local/issqn/wservice/\r\n",
       "TZAZiNFSeProviderPriMax101", "https://nfse.cidade.local/issqn/wservice/"},
      {"Primax", "", TZAZiTipoAmbiente::taProducao, "", "TZAZiNFSeProviderPriMax",
       "https://www.primax.com.br/issqn/wservice/"},
      {"Sam", "", TZAZiTipoAmbiente::taHomologacao, "HomSoapAction=https://outro.local/\r\n", "TZAZiNFSeProviderSam",
       "https://www.sam.com.br/issqn/wservice/"},
  };
  for (const Caso& k : casos) {
    ServicoWebFisco servico;
    // Set before the send, because the service checks the action it receives against this base.
    servico.base = k.base;
    // The provider and version are part of the folder's name, so that the cases do not share a
    // cities table or saved files.
    auto a = ambienteWebFisco(std::string("webfisco-familia-") + k.provedor + k.versao, &servico, k.provedor, k.versao,
                              k.amb, k.extra);
    TZAZiNFSeX& c = a->c();
    ASSERT_NE(c.Provider(), nullptr) << k.provedor;
    EXPECT_EQ(c.Provider()->NomeClasse(), k.classe);
    preencherWebFisco(c.NotasFiscais.New().NFSe(), "31");
    c.Emitir("1", TmodoEnvio::meAutomatico, false);
    EXPECT_TRUE(c.WebService.Emite.Sucesso) << k.classe << " " << errosWebFisco(c.WebService.Emite);
    const bool homologacao = k.amb == TZAZiTipoAmbiente::taHomologacao;
    ASSERT_EQ(servico.acoes().size(), 1u) << k.classe;
    // Homologation sends to a different script, but the base and the operation name after it stay
    // the same.
    EXPECT_EQ(servico.acoes()[0],
              std::string(k.base) + (homologacao ? "wsnfe_teste_homologacao.php/EnvNfe" : "wsnfeenvia.php/EnvNfe"));
    // The 1.01 document has "fone", the 1.00 one "fon".
    const bool v101 = std::string(k.versao) == "1.01";
    EXPECT_EQ(servico.mensagens()[0].find("<fone") != std::string::npos, v101) << k.classe;
  }
  // A version the family does not have must give no provider at all, rather than fall back on 1.00
  // and send a document of the wrong layout.
  for (const auto& [provedor, versao] : {std::pair{"WebFisco", "1.02"}, {"PriMax", "2.00"}, {"Sam", "2.00"}}) {
    auto a = ambienteWebFisco(std::string("webfisco-sem-") + provedor, nullptr, provedor, versao);
    EXPECT_EQ(a->c().Provider(), nullptr) << provedor << " " << versao;
  }
}

}  // namespace
