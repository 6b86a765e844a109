// The city table, the Params switches, the provider factory and the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/cidade_local.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "platform/os/secret.h"
#include "tests/dfe/nfse/familia_teste.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe::nfse;
using orvane::dfe::TIniFile;
namespace tn = orvane::testnfse;

namespace {

// Builds the named test environment with a loopback service address.
// ProviderReadsCityThenProviderSwitchesAndAddresses finds that same address again as the
// provider's test reception address. The caller owns the result, so the component in comp must not
// be used after the pointer goes out of scope.
std::unique_ptr<tn::Ambiente> ambiente(const std::string& nome) {
  return tn::novoAmbiente(nome, "https://127.0.0.1:1/nfse");
}

// Turns the outcome of a city lookup into a string: the exception's message when the lookup fails,
// an empty string when it succeeds. Only EZAZiNFSeException is caught, so an exception of another
// type escapes and fails the calling test.
std::string erroDe(TZAZiNFSeX& c, int codigo) {
  try {
    c.Configuracoes.Geral.SetCodigoMunicipio(codigo);
  } catch (const EZAZiNFSeException& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(NfseCidades, LookupGivesProviderVersionAndAPIPropria) {
  // antes is the version in force before the lookup. It matters only where the table leaves the
  // version alone: the two 3550308 rows differ just in antes, and each gets its own value back. In
  // the other rows versao comes from the lookup, as with 3500204, which starts at 2.04 and ends at
  // 1.00.
  struct Caso {
    int codigo;
    TVersaoNFSe antes;
    TnfseProvedor provedor;
    TVersaoNFSe versao;
    bool api;
  };
  const Caso casos[] = {
      // "***" keeps the version set before the lookup.
      {3550308, TVersaoNFSe::ve203, TnfseProvedor::proISSSaoPaulo, TVersaoNFSe::ve203, false},
      {3550308, TVersaoNFSe::ve100, TnfseProvedor::proISSSaoPaulo, TVersaoNFSe::ve100, false},
      // "*" keeps the provider's "APIPropria:" out; a blank-padded name still reads.
      {2304400, TVersaoNFSe::ve100, TnfseProvedor::proSpeedGov, TVersaoNFSe::ve100, false},
      {2304401, TVersaoNFSe::ve100, TnfseProvedor::proSpeedGov, TVersaoNFSe::ve101, true},
      // Version 2.00 clears APIPropria although the text carries it.
      {3500105, TVersaoNFSe::ve100, TnfseProvedor::proFiorilli, TVersaoNFSe::ve200, false},
      {3500204, TVersaoNFSe::ve204, TnfseProvedor::proFiorilli, TVersaoNFSe::ve100, true},
      {4100103, TVersaoNFSe::ve100, TnfseProvedor::proISSNet, TVersaoNFSe::ve204, false},
      // A provider section without Versao gives 1.00.
      {4101408, TVersaoNFSe::ve204, TnfseProvedor::proEquiplano, TVersaoNFSe::ve100, false},
  };
  auto a = ambiente("cidades-lookup");
  TGeralConfNFSe& g = a->comp->Configuracoes.Geral;
  for (const Caso& c : casos) {
    g.SetVersao(c.antes);
    // The cases share one component, so the provider left by the previous row is removed first.
    // Without this a lookup that did nothing could pass on the earlier row's result, for instance
    // where two SpeedGov or two Fiorilli rows follow each other.
    a->comp->SetProvedor(TnfseProvedor::proNenhum, c.antes);
    g.SetCodigoMunicipio(c.codigo);
    EXPECT_EQ(g.Provedor, c.provedor) << c.codigo;
    EXPECT_EQ(g.Versao(), c.versao) << c.codigo;
    EXPECT_EQ(g.APIPropria(), c.api) << c.codigo;
  }
  // The component still holds the last row of the table, 4101408, so name and state are checked
  // for that city only. A row added at the end of casos changes what these two lines must expect.
  EXPECT_EQ(g.xMunicipio(), "Cidade Equiplano");
  EXPECT_EQ(g.xUF(), "PR");
}

TEST(NfseCidades, FailedLookupsLeaveNoProvider) {
  auto a = ambiente("cidades-falhas");
  TZAZiNFSeX& c = *a->comp;
  // The environment starts with a working provider. This has to hold first, or the null check
  // after the failing lookup would prove nothing about the provider being dropped.
  ASSERT_NE(c.Provider(), nullptr);
  // The city is in the table, since the message carries its name, but its row leads to no
  // provider. That is a different failure from a code the table does not hold, which is tested
  // below with 1234567.
  EXPECT_EQ(erroDe(c, 5300108), "CodIBGE/Município: [5300108/Brasilia] não está associado a nenhum Provedor.");
  EXPECT_EQ(c.Provider(), nullptr);
  EXPECT_THROW(c.Emitir("1"), EZAZiNFSeException);
  // A good city is selected again so that the next failure also has a provider to remove. It shows
  // too that a component recovers from a failed lookup by a later successful one.
  c.Configuracoes.Geral.SetCodigoMunicipio(tn::kCidadeTeste);
  ASSERT_NE(c.Provider(), nullptr);
  EXPECT_EQ(erroDe(c, 1234567), "Código do Município [1234567] não Encontrado.");
  EXPECT_EQ(c.Provider(), nullptr);
  // The code is stored even though its lookup failed. CodigoMunicipio therefore tells which city
  // was asked for, not which one was found, and Provider() is the value to test before using a
  // service.
  EXPECT_EQ(c.Configuracoes.Geral.CodigoMunicipio(), 1234567);
  try {
    c.ConsultarSituacao("1");
    ADD_FAILURE() << "a service ran without a provider";
  } catch (const EZAZiNFSeException& e) {
    EXPECT_STREQ(e.what(), "Nenhum provedor selecionado");
  }
  // A version the family's row names no class for (SmarAPD has 1.00, 2.03 and 2.04)
  // gives no provider either.
  c.Configuracoes.Geral.SetCodigoMunicipio(4205407);
  EXPECT_EQ(c.Provider(), nullptr);

  // The national layout forced: no error, the national provider.
  c.Configuracoes.Geral.LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv101;
  EXPECT_EQ(erroDe(c, 5300108), "");
  EXPECT_EQ(c.Configuracoes.Geral.Provedor, TnfseProvedor::proPadraoNacional);
  EXPECT_EQ(c.Configuracoes.Geral.Versao(), TVersaoNFSe::ve101);
}

TEST(NfseCidades, WithoutTableNothingIsLookedUp) {
  TZAZiNFSeX c;
  // The environment is a temporary that ends with this statement. The slash operator builds a new
  // path object, so the stored file name does not depend on the environment staying alive.
  c.Configuracoes.Arquivos.IniServicos = tn::novoAmbiente("cidades-sem", "x")->pasta / "nao-existe.ini";
  try {
    c.Configuracoes.Geral.SetCodigoMunicipio(3550308);
    ADD_FAILURE();
  } catch (const EZAZiNFSeException& e) {
    EXPECT_NE(std::string(e.what()).find("Tabela de cidades não encontrada"), std::string::npos) << e.what();
  }
  EXPECT_EQ(c.Provider(), nullptr);
  EXPECT_THROW(c.Emitir("1"), EZAZiNFSeException);

  // A file far larger than any city table is refused unread, and a device once past the
  // same size.
  const auto amb = tn::novoAmbiente("cidades-enorme", "x");
  const auto enorme = amb->pasta / "enorme.ini";
  // The stream is a temporary, so it is flushed and closed at the end of this statement. The
  // resize on the next line needs that: text still buffered would otherwise reach the file after
  // its size was set.
  std::ofstream(enorme) << "[3550308]\nNome=Sao Paulo\n";
  // 64u << 20 is 67,108,864 bytes, or 64 MiB, and the added one makes the file a single byte
  // longer. The valid section at its start would satisfy the lookup if the file were read, so the
  // refusal must come from the size.
  std::filesystem::resize_file(enorme, (64u << 20) + 1);  // sparse: nothing is written
  // The device /dev/zero supplies bytes without end and has no useful file size, so a check of the
  // size beforehand cannot stop it. The loader has to count while it reads, or the lookup would
  // not return.
  for (const std::filesystem::path& tabela : {enorme, std::filesystem::path("/dev/zero")}) {
    TZAZiNFSeX g;
    g.Configuracoes.Arquivos.IniServicos = tabela;
    try {
      g.Configuracoes.Geral.SetCodigoMunicipio(3550308);
      ADD_FAILURE() << tabela;
    } catch (const EZAZiNFSeException& e) {
      EXPECT_NE(std::string(e.what()).find("mais do que uma tabela de cidades"), std::string::npos) << e.what();
    }
    EXPECT_EQ(g.Provider(), nullptr);
  }

  // A copy cut inside a section name, or holding a line of another layout, is refused
  // whole, naming the file and the line; nothing of it is kept for the next lookup.
  const std::pair<const char*, const char*> danificadas[] = {
      {"[3550308]\r\nNome=Sao Paulo\r\nProvedor=ISSSaoPaulo\r\n[35503", "Linha 4 do INI"},
      {"[3550308]\r\nNome=Sao Paulo\r\nProvedor ISSSaoPaulo\r\n", "Linha 3 do INI"},
  };
  for (const auto& [texto, linha] : danificadas) {
    const auto arquivo = amb->pasta / "danificada.ini";
    // Binary mode keeps the written line ends exactly as given in the text, and trunc empties the
    // file that the previous case left under the same name.
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << texto;
    TZAZiNFSeX g;
    g.Configuracoes.Arquivos.IniServicos = arquivo;
    // The second round catches a table that was half loaded. If the first failure left lines in
    // Params, the next lookup could take them for a loaded table and give another result; both
    // rounds must fail with the same file and line.
    for (int vez = 0; vez < 2; ++vez) {
      try {
        g.Configuracoes.Geral.SetCodigoMunicipio(3550308);
        ADD_FAILURE() << texto;
      } catch (const EZAZiNFSeException& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find(arquivo.string()), std::string::npos) << m;
        EXPECT_NE(m.find(linha), std::string::npos) << m;
      }
    }
    EXPECT_TRUE(g.Configuracoes.Params.empty());
    EXPECT_EQ(g.Provider(), nullptr);
  }
}

TEST(NfseCidades, ParamsSyntax) {
  // tem and valor are the expected answers of two separate methods, TemParametro and
  // ValorParametro. They are kept apart because an empty value does not mean an absent switch:
  // "Dividir100:" is present with no value, while "Dividir100" without the colon is not a switch
  // at all.
  struct Caso {
    const char* texto;
    const char* chave;
    bool tem;
    const char* valor;
  };
  const Caso casos[] = {
      {"Dividir100:", "Dividir100", true, ""},
      {"Dividir100", "Dividir100", false, ""},
      {"CodigoCidade:51", "CodigoCidade", true, "51"},
      {"codigocidade:51|Dividir100:", " CodigoCidade ", true, ""},  // TemParametro trims, ValorParametro does not
      {"A:1|B:2,3", "b", true, "2,3"},
      {"A:1 B:2", "B", false, ""},  // only "|" separates
  };
  for (const Caso& c : casos) {
    // A new object is needed for each row, because SetAsString adds to the items already held, as
    // the checks after the loop show. With a shared object, the switches of earlier rows would
    // answer for later ones.
    TZAZiNFSeXConfigParams p;
    p.SetAsString(c.texto);
    EXPECT_EQ(p.TemParametro(c.chave), c.tem) << c.texto;
    EXPECT_EQ(p.ValorParametro(c.chave), c.valor) << c.texto;
  }
  TZAZiNFSeXConfigParams p;
  p.SetAsString("Assinar:AssRpsGerarNFSe");
  // The match ignores case and accepts part of the value: "assrps" is found at the start of
  // "AssRpsGerarNFSe". "AssLoteRps" occurs nowhere in it, so the next check is false.
  EXPECT_TRUE(p.ParamTemValor("Assinar", "assrps"));
  EXPECT_FALSE(p.ParamTemValor("Assinar", "AssLoteRps"));
  // Setting the same text again leaves one item, so repeated items are not added twice. The
  // following call has the same key with a different value, which counts as a second item, and a
  // search by key still returns the first.
  p.SetAsString("Assinar:AssRpsGerarNFSe");
  EXPECT_EQ(p.Itens().size(), 1u);
  p.SetAsString("Assinar:NaoAssinar");
  EXPECT_EQ(p.ValorParametro("Assinar"), "AssRpsGerarNFSe");  // the first text's item comes first
  EXPECT_EQ(p.Itens().size(), 2u);
}

TEST(NfseCidades, ProviderReadsCityThenProviderSwitchesAndAddresses) {
  auto a = ambiente("cidades-enderecos");
  IZAZiNFSeXProvider* p = a->comp->Provider();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->NomeClasse(), "TZAZiNFSeProviderXTRTecnologia");
  EXPECT_EQ(p->ConfigGeral().Params.ValorParametro("Enquadramento"), "Soap11");
  EXPECT_EQ(p->ConfigWebServices().Homologacao.Recepcionar, "https://127.0.0.1:1/nfse");
  // Every other service defaults to the batch reception's address.
  EXPECT_EQ(p->ConfigWebServices().Homologacao.ConsultarSituacao, "https://127.0.0.1:1/nfse");
  EXPECT_EQ(a->comp->Configuracoes.Geral.Layout(), TLayout::loProprio);
  EXPECT_TRUE(a->comp->Configuracoes.Geral.ServicosDisponibilizados.EnviarLoteAssincrono);
}

TEST(NfseCidades, NationalLayoutAddressesByServiceName) {
  const TIniFile ini = TIniFile::fromText(
      "[PadraoNacional]\r\n"
      "ProConsultarNFSeRps=https://pro/rps\r\n"
      "HomConsultarNFSeRps=https://hom/rps\r\n"
      "ProObterDANFSE=https://pro/danfse\r\n");
  TConfigWebServices w;
  // The field is given a value first so that the later check can tell an overwrite with an empty
  // string from a field that was not touched.
  w.Homologacao.ObterDANFSE = "anterior";
  // The service name is spelled with RPS at the end, while the key in the file and the field end
  // in Rps. The argument is compared exactly, so "ConsultarNFSeRps" is among the refused names
  // below. The prefix Pro or Hom in the key follows from the method called.
  w.LoadUrlProducaoAPIPadraoNacional(ini, "ConsultarNFSeRPS");
  w.LoadUrlHomologacaoAPIPadraoNacional(ini, "ConsultarNFSeRPS");
  w.LoadUrlProducaoAPIPadraoNacional(ini, "ObterDANFSE");
  w.LoadUrlHomologacaoAPIPadraoNacional(ini, "ObterDANFSE");
  EXPECT_EQ(w.Producao.ConsultarNFSeRps, "https://pro/rps");
  EXPECT_EQ(w.Homologacao.ConsultarNFSeRps, "https://hom/rps");
  EXPECT_EQ(w.Producao.ObterDANFSE, "https://pro/danfse");
  EXPECT_EQ(w.Homologacao.ObterDANFSE, "");  // absent key: empty, over what was there
  for (const char* fora : {"ConsultarNFSeRps", "Recepcionar", ""}) {
    try {
      w.LoadUrlProducaoAPIPadraoNacional(ini, fora);
      ADD_FAILURE() << fora;
    } catch (const orvane::dfe::EZAZiException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Valor string inválido para TServicoAPIPadraoNacional: ") + fora);
    }
  }
  // The address read earlier is still there, so a refused service name leaves the loaded addresses
  // as they were.
  EXPECT_EQ(w.Producao.ConsultarNFSeRps, "https://pro/rps");
}

TEST(NfseFabrica, DecisionTable) {
  using V = TVersaoNFSe;
  using P = TnfseProvedor;
  struct Caso {
    P provedor;
    V versao;
    bool api;
    const char* classe;
  };
  // An empty class means that the combination has no provider. The API switch can change which
  // versions count: Fiorilli without it gives the same class for 1.00 and 3.02, but with it 2.00
  // gives none. For Tinus the version decides, so 2.03 with the switch gives Tinus203 and 2.04
  // gives nothing.
  const Caso casos[] = {
      {P::proTinus, V::ve100, false, "TZAZiNFSeProviderTinus"},
      {P::proTinus, V::ve101, false, "TZAZiNFSeProviderTinus"},
      {P::proTinus, V::ve102, false, "TZAZiNFSeProviderTinus102"},
      {P::proTinus, V::ve203, true, "TZAZiNFSeProviderTinus203"},
      {P::proTinus, V::ve204, false, ""},
      {P::proFiorilli, V::ve200, true, ""},
      {P::proFiorilli, V::ve100, true, "TZAZiNFSeProviderFiorilliAPIPropria"},
      {P::proFiorilli, V::ve101, true, "TZAZiNFSeProviderFiorilliAPIPropria101"},
      {P::proFiorilli, V::ve100, false, "TZAZiNFSeProviderFiorilli200"},
      {P::proFiorilli, V::ve302, false, "TZAZiNFSeProviderFiorilli200"},
      {P::proBetha, V::ve204, false, ""},
      {P::proBetha, V::ve204, true, "TZAZiNFSeProviderBethaAPIPropria"},
      {P::proBetha, V::ve100, false, "TZAZiNFSeProviderBetha"},
      {P::proBetha, V::ve202, false, "TZAZiNFSeProviderBetha202"},
      {P::proActcon, V::ve100, false, ""},
      {P::proActcon, V::ve201, true, "TZAZiNFSeProviderActcon201"},
      {P::proNenhum, V::ve100, false, ""},
      {P::proPadraoNacional, V::ve101, true, "TZAZiNFSeProviderPadraoNacional"},
      {P::proABase, V::ve302, false, "TZAZiNFSeProviderABase201"},
      {P::proABase, V::ve100, true, "TZAZiNFSeProviderABaseAPIPropria"},
      {P::proSpeedGov, V::ve101, true, "TZAZiNFSeProviderSpeedGovAPIPropria"},
      {P::proSpeedGov, V::ve100, false, "TZAZiNFSeProviderSpeedGov"},
      {P::proISSSaoPaulo, V::ve204, true, "TZAZiNFSeProviderISSSaoPaulo"},
      {P::proSistemas4R, V::ve200, false, "TZAZiNFSeProvider4R200"},
      {P::proInfisc, V::ve203, false, "TZAZiNFSeProviderInfisc203"},
      {P::proInfisc, V::ve202, false, ""},
      {P::proSudoeste, V::ve302, false, "TZAZiNFSeProviderSudoeste302"},
      {P::proVersaTecnologia, V::ve203, false, ""},
      {P::proXTRTecnologia, V::ve204, false, "TZAZiNFSeProviderXTRTecnologia"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TZAZiNFSeXProviderManager::ClasseDoProvedor(c.provedor, c.versao, c.api), c.classe)
        << static_cast<int>(c.provedor) << " " << static_cast<int>(c.versao) << " " << c.api;

  // Every provider value after proNenhum has an entry, and the table names its 206
  // distinct classes.
  std::set<std::string> classes;
  // The loops cast plain numbers to the enumerations, so the values must run without gaps, with
  // proNenhum at 0 and proXTRTecnologia last. A provider added after it would be skipped here
  // until this bound is moved.
  for (int v = 1; v <= static_cast<int>(P::proXTRTecnologia); ++v) {
    bool algum = false;
    for (int ver = 0; ver <= static_cast<int>(V::ve302); ++ver)
      for (bool api : {false, true}) {
        std::string k = TZAZiNFSeXProviderManager::ClasseDoProvedor(static_cast<P>(v), static_cast<V>(ver), api);
        if (k.empty()) continue;
        algum = true;
        classes.insert(k);
      }
    EXPECT_TRUE(algum) << v;
  }
  // The set keeps one entry per name, so a class reached through several versions or both API
  // values counts once. Adding or removing a class in the decision table requires a new number
  // here.
  EXPECT_EQ(classes.size(), 206u);
}

// The decision table written out provider by provider (data/fabrica.txt): every
// provider, every version and both APIPropria values give the class it names or none.
TEST(NfseFabrica, EveryProviderVersionAndVariant) {
  using V = TVersaoNFSe;
  std::ifstream in(std::string(ORVANE_NFSE_TEST_DATA) + "/fabrica.txt");
  ASSERT_TRUE(in) << "fabrica.txt";
  auto aparar = [](std::string t) { return orvane::core::trimControl(t); };
  // Splits text at a separator of any length and keeps empty pieces. For "a; b" and "; " it finds
  // the separator at 1, stores "a", goes on from 3 and stores "b". Text without the separator
  // comes back as one piece, so the result has at least one element.
  auto partes = [](const std::string& t, const std::string& sep) {
    std::vector<std::string> r;
    for (std::size_t i = 0;;) {
      std::size_t f = t.find(sep, i);
      r.push_back(t.substr(i, f == std::string::npos ? std::string::npos : f - i));
      if (f == std::string::npos) return r;
      i = f + sep.size();
    }
  };
  // A branch: one class for every version, or classes per listed version.
  auto classe = [&](const std::string& ramo, V versao) -> std::string {
    if (ramo.find("other versions none") == std::string::npos) return aparar(ramo);
    for (const std::string& p : partes(ramo, "; ")) {
      std::istringstream ws(p);
      std::vector<std::string> palavras{std::istream_iterator<std::string>(ws), {}};
      if (palavras.empty() || palavras[0] == "other") continue;
      // The bound stops before the last word, because that one is the class name and not a
      // version.
      for (std::size_t i = 0; i + 1 < palavras.size(); ++i)
        if (palavras[i] == VersaoNFSeToStr(versao)) return palavras.back();
    }
    return {};
  };
  std::set<TnfseProvedor> vistos;
  std::string linha;
  while (std::getline(in, linha)) {
    if (linha.empty() || linha[0] == '#') continue;
    // The first colon and space end the provider's name. Taking the first matters, since the entry
    // itself may hold another one in "with APIPropria: ".
    const std::size_t dp = linha.find(": ");
    const std::string nome = linha.substr(0, dp), entrada = linha.substr(dp + 2);
    // Three leading characters are dropped before the conversion, so a name such as "proTinus" is
    // looked up as "Tinus". A name that is not recognised gives proNenhum, and the next line stops
    // the test there.
    const TnfseProvedor p = StrToProvedor(nome.substr(3));
    ASSERT_NE(p, TnfseProvedor::proNenhum) << nome;
    vistos.insert(p);
    // Both branches start as the whole entry, so a line that does not mention APIPropria expects
    // the same classes with and without it.
    std::string com = entrada, sem = entrada;
    if (entrada.rfind("with APIPropria: ", 0) == 0) {
      // 17 is the length of "with APIPropria: ". The longer separator "; without: " is needed
      // because a branch may contain "; " between its own version groups; splitting at the short
      // one would cut the branch apart.
      const std::vector<std::string> dois = partes(entrada.substr(17), "; without: ");
      ASSERT_EQ(dois.size(), 2u) << linha;
      com = dois[0];
      sem = dois[1];
    }
    for (int v = 0; v <= static_cast<int>(V::ve302); ++v)
      for (bool api : {false, true})
        EXPECT_EQ(TZAZiNFSeXProviderManager::ClasseDoProvedor(p, static_cast<V>(v), api),
                  classe(api ? com : sem, static_cast<V>(v)))
            << nome << " " << VersaoNFSeToStr(static_cast<V>(v)) << " " << api;
  }
  // The set ignores a provider listed twice, so the sizes agree only when the file covers each
  // value from 1 to proXTRTecnologia. A provider left out of the file fails here, although no line
  // of the loop would notice it.
  EXPECT_EQ(vistos.size(), static_cast<std::size_t>(TnfseProvedor::proXTRTecnologia));
}

TEST(NfseFabrica, EachCallMakesItsOwnProvider) {
  auto a = ambiente("fabrica-nova");
  auto p1 = TZAZiNFSeXProviderManager::GetProvider(*a->comp);
  auto p2 = TZAZiNFSeXProviderManager::GetProvider(*a->comp);
  ASSERT_TRUE(p1 && p2);
  EXPECT_NE(p1.get(), p2.get());
}

TEST(NfseConfiguracoes, DefaultsAndFolders) {
  TZAZiNFSeX c;
  const TGeralConfNFSe& g = c.Configuracoes.Geral;
  EXPECT_TRUE(g.ConsultaLoteAposEnvio);
  EXPECT_TRUE(g.ConsultaAposCancelar);
  EXPECT_TRUE(g.MontarPathSchema);
  EXPECT_EQ(g.Provedor, TnfseProvedor::proNenhum);
  EXPECT_EQ(g.Versao(), TVersaoNFSe::ve100);
  EXPECT_FALSE(g.ServicosDisponibilizados.CancelarNfse);
  EXPECT_FALSE(g.Autenticacao.RequerCertificado);
  EXPECT_EQ(c.Configuracoes.WebServices.ResourceName, "ZAZiNFSeXServicos");
  EXPECT_EQ(c.Configuracoes.SessaoIni, "NFSe");
  EXPECT_EQ(c.Configuracoes.Arquivos.IniTabServicos().filename(), "TabServicos.ini");

  const auto pasta = orvane::testdfe::scratchFolder("nfse-pastas");
  TArquivosConfNFSe& a = c.Configuracoes.Arquivos;
  a.PathGer = pasta / "ger";
  const auto data = orvane::core::DateTime::fromCivil(2024, 3, 15);
  // The four paths are requested while the array is being filled, and the folders must exist once
  // that is done. PathGer therefore has to be set before this point.
  const std::pair<std::filesystem::path, const char*> pastas[] = {
      {a.GetPathRPS(data, "", ""), "Recibos"},
      {a.GetPathNFSe(data, "", ""), "Notas"},
      {a.GetPathCan(data, "", ""), "Can"},
      {a.GetPathEvento(data, "", ""), "Eventos"},
  };
  for (const auto& [p, literal] : pastas) {
    EXPECT_EQ(p.filename(), literal);
    // The parent is the base folder itself: with default settings and empty text arguments, the
    // date of March 2024 adds no level of its own.
    EXPECT_EQ(p.parent_path(), pasta / "ger") << p;
    EXPECT_TRUE(std::filesystem::is_directory(p)) << p;
  }
  a.PathNFSe = pasta / "notas";
  // Events share the NFS-e folder when it is set.
  EXPECT_EQ(a.GetPathEvento(data, "", ""), pasta / "notas");
}

TEST(NfseConfiguracoes, SectionRoundTripsWithProtectedCredentials) {
  auto a = ambiente("config-ini");
  TConfiguracoesNFSe& c = a->comp->Configuracoes;
  TEmitenteConfNFSe& e = c.Geral.Emitente;
  e.InscMun = "12345";
  e.WSUser = "usuario";
  e.WSSenha = "s3nh@-do-ws";
  e.WSFraseSecr = "frase secreta";
  e.WSChaveAcesso = "chave-acesso";
  e.WSChaveAutoriz = "Bearer abc";
  e.DadosEmitente.Email = "nfse@empresa.test";
  c.Geral.ConsultaAposCancelar = false;
  c.Geral.Assinaturas = TAssinaturas::taAssinar;
  c.Arquivos.NomeLongoNFSe = true;
  c.Arquivos.PathRPS = "/tmp/rps";
  TIniFile ini;
  c.GravarIni(ini);
  const std::string texto = ini.toText();
  // The whole text is searched, not just the four keys, so a credential written in clear under
  // some other key would also be found.
  for (const char* segredo : {"s3nh@-do-ws", "frase secreta", "chave-acesso", "Bearer abc"})
    EXPECT_EQ(texto.find(segredo), std::string::npos) << segredo;
  for (const char* chave : {"Emitente.WSSenha", "Emitente.WSFraseSecr", "Emitente.WSChaveAcesso", "Emitente.WSChaveAutoriz"})
    EXPECT_EQ(ini.ReadString("NFSe", chave, "").rfind("ENC1:", 0), 0u) << chave;
  EXPECT_EQ(ini.ReadString("NFSe", "Emitente.WSUser", ""), "usuario");
  EXPECT_EQ(ini.ReadInteger("NFSe", "CodigoMunicipio", 0), tn::kCidadeTeste);

  auto b = ambiente("config-ini-b");
  TConfiguracoesNFSe& d = b->comp->Configuracoes;
  // Another city is selected first. Both environments start with the test city, so without this
  // step the check on CodigoMunicipio would pass even if LerIni ignored the key.
  d.Geral.SetCodigoMunicipio(3550308);
  d.LerIni(TIniFile::fromText(texto));
  EXPECT_EQ(d.Geral.CodigoMunicipio(), tn::kCidadeTeste);
  EXPECT_NE(b->comp->Provider(), nullptr);
  EXPECT_EQ(d.Geral.Emitente.WSSenha, "s3nh@-do-ws");
  EXPECT_EQ(d.Geral.Emitente.WSFraseSecr, "frase secreta");
  EXPECT_EQ(d.Geral.Emitente.WSChaveAcesso, "chave-acesso");
  EXPECT_EQ(d.Geral.Emitente.WSChaveAutoriz, "Bearer abc");
  EXPECT_EQ(d.Geral.Emitente.InscMun, "12345");
  EXPECT_EQ(d.Geral.Emitente.DadosEmitente.Email, "nfse@empresa.test");
  EXPECT_FALSE(d.Geral.ConsultaAposCancelar);
  EXPECT_EQ(d.Geral.Assinaturas, TAssinaturas::taAssinar);
  EXPECT_TRUE(d.Arquivos.NomeLongoNFSe);
  EXPECT_EQ(d.Arquivos.PathRPS, "/tmp/rps");
  // A plain value of an older file is still read.
  d.LerIni(TIniFile::fromText("[NFSe]\nEmitente.WSSenha=antiga\n"));
  EXPECT_EQ(d.Geral.Emitente.WSSenha, "antiga");
}

// A settings file with one value that does not fit is refused whole, naming the key,
// before any setting changes or the city lookup runs.
TEST(NfseConfiguracoes, DamagedSectionIsRefusedWhole) {
  auto a = ambiente("config-ini-danificado");
  TConfiguracoesNFSe& c = a->comp->Configuracoes;
  // The address of the provider is kept, not its class name. Comparing it after each refusal shows
  // that the provider was not replaced, even by an equal one.
  const IZAZiNFSeXProvider* antes = a->comp->Provider();
  const int codigo = c.Geral.CodigoMunicipio();
  // The values cover several ways of not fitting: text or a trailing letter in a number, negative
  // numbers, a number outside an enumeration, an empty value, words that are not accepted as
  // switches, and a protected value that cannot be decoded.
  const std::pair<const char*, const char*> casos[] = {
      {"CodigoMunicipio", "35x0308"}, {"CodigoMunicipio", "-1"}, {"LayoutNFSe", "3"},
      {"Assinaturas", ""},            {"FormatoDiscriminacao", "9"}, {"APIPropria", "sim"},
      {"TabServicosExt", "2"},        {"Emitente.WSSenha", "ENC1:danificada"}, {"Tentativas", "cinco"},
      {"TimeOut", "-5"},              {"Ambiente", "2"},            {"Salvar", "talvez"},
      {"SepararPorMes", "s"},         {"NivelSegurancaTLS", "alto"}};
  for (const auto& [chave, valor] : casos) {
    // Three good settings stand before the damaged one. If values were applied while being read,
    // the path, the CNPJ or the city would already have changed when the bad key was met. For the
    // CodigoMunicipio cases the key appears twice, and the damaged second value still has to cause
    // the refusal.
    const std::string texto = std::string("[NFSe]\nPathRps=/tmp/outra\nCNPJPrefeitura=99\nCodigoMunicipio=3550308\n") +
                              chave + "=" + valor + "\n";
    try {
      c.LerIni(TIniFile::fromText(texto));
      ADD_FAILURE() << chave << "=" << valor;
    } catch (const EZAZiNFSeException& e) {
      EXPECT_NE(std::string(e.what()).find(chave), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.Geral.CodigoMunicipio(), codigo) << chave;
    EXPECT_EQ(a->comp->Provider(), antes) << chave;
    EXPECT_EQ(c.Arquivos.PathRPS, "") << chave;
    EXPECT_EQ(c.Geral.CNPJPrefeitura, "") << chave;
  }
}

// Copying the settings runs the city lookup again for the copied municipality, so
// APIPropria ends as the lookup computes it whatever the source held; with municipality
// 0 nothing is looked up and the copied values stay.
TEST(NfseConfiguracoes, AssignRunsTheCityLookupAgain) {
  auto a = ambiente("config-assign-de");
  auto b = ambiente("config-assign-para");
  TConfiguracoesNFSe& de = a->comp->Configuracoes;
  de.LerIni(TIniFile::fromText("[NFSe]\nCodigoMunicipio=2304400\nAPIPropria=1\nCNPJPrefeitura=11222333000181\n"));
  // The table gives this city no APIPropria, so source and lookup now disagree. The test depends
  // on that: with equal values the check after Assign could not tell a copied switch from a
  // computed one.
  ASSERT_TRUE(de.Geral.APIPropria());  // the file's value replaced the lookup's
  TConfiguracoesNFSe& para = b->comp->Configuracoes;
  para.Assign(de);
  EXPECT_EQ(para.Geral.CodigoMunicipio(), 2304400);
  EXPECT_EQ(para.Geral.Provedor, TnfseProvedor::proSpeedGov);
  EXPECT_EQ(para.Geral.Versao(), TVersaoNFSe::ve100);
  EXPECT_FALSE(para.Geral.APIPropria());
  EXPECT_EQ(para.Geral.CNPJPrefeitura, "11222333000181");
  EXPECT_EQ(para.Geral.xMunicipio(), "Cidade Speed A");
  ASSERT_NE(b->comp->Provider(), nullptr);
  // The provider has its own view of the general settings, so it is checked as well as the
  // component's; services would work from the former.
  EXPECT_EQ(b->comp->Provider()->ConfigGeral().Provedor, TnfseProvedor::proSpeedGov);

  TZAZiNFSeX semCidade, copia;
  semCidade.Configuracoes.LerIni(TIniFile::fromText("[NFSe]\nAPIPropria=1\nCNPJPrefeitura=99\n"));
  copia.Configuracoes.Assign(semCidade.Configuracoes);
  EXPECT_EQ(copia.Configuracoes.Geral.CodigoMunicipio(), 0);
  EXPECT_TRUE(copia.Configuracoes.Geral.APIPropria());
  EXPECT_EQ(copia.Configuracoes.Geral.CNPJPrefeitura, "99");
  EXPECT_EQ(copia.Provider(), nullptr);
}

TEST(NfseCidades, UnknownOrUnservedVersionsAreRefused) {
  auto a = ambiente("cidades-versoes");
  TZAZiNFSeX& c = *a->comp;
  EXPECT_EQ(erroDe(c, 3550100), "Versão \"9.99\" do município [3550100] não é uma versão conhecida.");
  EXPECT_EQ(c.Provider(), nullptr);

  // A provider whose classes go by version: the table decides what it serves.
  TZAZiNFSeXProviderManager::Registrar("TZAZiNFSeProviderTinus102", tn::criarFamiliaTeste);
  c.SetProvedor(TnfseProvedor::proTinus, TVersaoNFSe::ve204);
  // SetProvedor reports an unserved version by leaving no provider, without an exception.
  // SetVersao on a component that has a provider raises one instead, as the next block shows.
  EXPECT_EQ(c.Provider(), nullptr);  // no class for Tinus 2.04
  c.SetProvedor(TnfseProvedor::proTinus, TVersaoNFSe::ve102);
  ASSERT_NE(c.Provider(), nullptr);
  try {
    c.Configuracoes.Geral.SetVersao(TVersaoNFSe::ve204);
    ADD_FAILURE() << "a version the provider does not serve was taken";
  } catch (const EZAZiNFSeException& e) {
    EXPECT_NE(std::string(e.what()).find("Versão 2.04 não suportada"), std::string::npos) << e.what();
  }
  // The refusal comes before the change, so the version still matches the provider in use.
  EXPECT_EQ(c.Configuracoes.Geral.Versao(), TVersaoNFSe::ve102);
  c.Configuracoes.Geral.SetVersao(TVersaoNFSe::ve101);  // the table names a Tinus class for 1.01
  EXPECT_EQ(c.Configuracoes.Geral.Versao(), TVersaoNFSe::ve101);
  // The provider's own settings must follow the new version; otherwise it would go on working as
  // 1.02 while the component reported 1.01.
  EXPECT_EQ(c.Provider()->ConfigGeral().Versao, TVersaoNFSe::ve101);
}

// The installation's own row of a municipality over the shipped table (every city on
// the national standard), read by the lookup and the provider's addresses as any row.
TEST(NfseCidades, TheInstallationsRowOverTheShippedTable) {
  const std::vector<std::string> tabela = {
      "; tabela",
      "[PadraoNacional]",
      "Versao=1.01",
      "ProRecepcionar=https://sefin.nfse.gov.br/SefinNacional",
      "ProObterDANFSE=https://adn.nfse.gov.br",
      "HomRecepcionar=https://sefin.producaorestrita.nfse.gov.br/SefinNacional",
      "HomConsultarDFe=https://adn.producaorestrita.nfse.gov.br/contribuintes",
      "HomObterDANFSE=https://adn.producaorestrita.nfse.gov.br",
      "HomLinkURL=https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=%ChaveAcesso%",
      "",
      "[3550308]",
      "Nome=SAO PAULO",
      "UF=SP",
      "Provedor=PadraoNacional",
      "",
      "[3304557]",
      "Nome=RIO DE JANEIRO",
      "UF=RJ",
      "Provedor=PadraoNacional"};
  struct Caso {
    const char* nome;
    TCidadeLocal linha;
    int codigo;
    TnfseProvedor provedor;
    TVersaoNFSe versao;
    std::string nomeCidade, homRecepcionar, homDanfse, proDanfse, homNameSpace;
  };
  const std::string local = "https://127.0.0.1:8443/SefinNacional";
  // In the first case one address answers for both test services, and production stays empty
  // because the row gives none. In the second the empty version is filled from the PadraoNacional
  // section, giving 1.01. A city new to the table has no name to show. Without a provider the row
  // is dropped whole, its 2.02 and its address included.
  const Caso casos[] = {
      {"a municipal family, its name and state kept",
       {3550308, "Asten", "2.02", "", "https://127.0.0.1:9/asten", "", "http://tempuri.org/", ""}, 3550308,
       TnfseProvedor::proAsten, TVersaoNFSe::ve202, "SAO PAULO", "https://127.0.0.1:9/asten",
       "https://127.0.0.1:9/asten", "", "http://tempuri.org/"},
      {"the national standard's test services at one address, production kept",
       {3550308, "PadraoNacional", "", "", local}, 3550308, TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve101, "SAO PAULO", local, local,
       "https://adn.nfse.gov.br", ""},
      {"the other municipalities keep the table's row", {3550308, "Asten", "2.02", "", "https://127.0.0.1:9/asten"},
       3304557, TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve101, "RIO DE JANEIRO",
       "https://sefin.producaorestrita.nfse.gov.br/SefinNacional", "https://adn.producaorestrita.nfse.gov.br",
       "https://adn.nfse.gov.br", ""},
      {"a municipality the table lacks", {9999998, "Asten", "2.02", "", "https://127.0.0.1:9/asten"}, 9999998,
       TnfseProvedor::proAsten, TVersaoNFSe::ve202, "", "https://127.0.0.1:9/asten", "https://127.0.0.1:9/asten",
       "", ""},
      {"a row without a provider changes nothing", {3550308, "", "2.02", "", "https://127.0.0.1:9/asten"}, 3550308,
       TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve101, "SAO PAULO",
       "https://sefin.producaorestrita.nfse.gov.br/SefinNacional", "https://adn.producaorestrita.nfse.gov.br",
       "https://adn.nfse.gov.br", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TZAZiNFSeX c;
    c.Configuracoes.Params = tabela;
    // The row must be laid over the table before the code is set, since the lookup reads Params at
    // that moment. The lines were put in Params directly, so this test needs no table file.
    SobreporCidade(c.Configuracoes.Params, k.linha);
    c.Configuracoes.Geral.SetCodigoMunicipio(k.codigo);
    ASSERT_NE(c.Provider(), nullptr);
    EXPECT_EQ(c.Configuracoes.Geral.Provedor, k.provedor);
    EXPECT_EQ(c.Configuracoes.Geral.Versao(), k.versao);
    EXPECT_EQ(c.Configuracoes.Geral.xMunicipio(), k.nomeCidade);
    const TConfigWebServices& w = c.Provider()->ConfigWebServices();
    EXPECT_EQ(w.Homologacao.Endereco(TMetodo::tmRecepcionar), k.homRecepcionar);
    EXPECT_EQ(w.Homologacao.Endereco(TMetodo::tmObterDANFSE), k.homDanfse);
    EXPECT_EQ(w.Producao.Endereco(TMetodo::tmObterDANFSE), k.proDanfse);
    EXPECT_EQ(w.Homologacao.NameSpace, k.homNameSpace);
    // Applied again (the settings read twice), the table is the same.
    std::vector<std::string> duas = c.Configuracoes.Params;
    // Applying the same row to a table that already holds it must add no second section and no
    // repeated keys, or the table would grow each time the settings are read.
    SobreporCidade(duas, k.linha);
    EXPECT_EQ(duas, c.Configuracoes.Params);
  }
}

// The city table the program ships: the Agili municipalities reach the family with their
// parameters (no address: the person types the city's), the others the national standard.
TEST(NfseCidades, TheShippedTableNamesTheAgiliMunicipalitiesAndTheirParameters) {
  struct Caso {
    int ibge;
    const char* classe;
    const char* atividade;  // NomeTagAtividadeEconomica
    const char* naoGerar;   // NaoGerarTag
    const char* chave;      // a switch the city has ("" none)
  } casos[] = {
      {1100296, "TZAZiNFSeProviderAgili", "", "", ""},
      {1505031, "TZAZiNFSeProviderAgili", "ItemLei116AtividadeEconomica", "ItemLei116,CodigoCnae", ""},
      {5101407, "TZAZiNFSeProviderAgili", "ItemLei116AtividadeEconomica", "ItemLei116", "FormatarItemServicoNaoSeAplica"},
      {5103361, "TZAZiNFSeProviderAgili", "ItemLei116AtividadeEconomica", "", ""},
      {5105903, "TZAZiNFSeProviderAgili", "ItemLei116AtividadeEconomica", "ItemLei116,CodigoCnae",
       "NaoFormatarItemServicoSemZeroEsquerda"},
      {5107354, "TZAZiNFSeProviderAgili", "CodigoCnaeAtividadeEconomica", "CodigoCnae", ""},
      {5107602, "TZAZiNFSeProviderAgili", "ItemLei116AtividadeEconomica", "ItemLei116,CodigoCnae",
       "FormatarItemServicoSemZeroEsquerda"},
      {5107925, "TZAZiNFSeProviderAgili", "ItemLei116AtividadeEconomica", "ItemLei116", "FormatarItemServicoSemZeroEsquerda"},
      {5101837, "TZAZiNFSeProviderAgili", "ItemLei116AtividadeEconomica", "ItemLei116", ""},  // not in the IBGE list
      {5103403, "TZAZiNFSeProviderPadraoNacional", "", "", ""},  // Cuiabá
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.ibge);
    TZAZiNFSeX c;
    c.Configuracoes.Arquivos.IniServicos = ORVANE_NFSE_CIDADES_INSTALADA;
    c.Configuracoes.Geral.SetCodigoMunicipio(k.ibge);
    ASSERT_NE(c.Provider(), nullptr);
    EXPECT_EQ(c.Provider()->NomeClasse(), k.classe);
    const TZAZiNFSeXConfigParams& p = c.Provider()->ConfigGeral().Params;
    EXPECT_EQ(p.ValorParametro("NomeTagAtividadeEconomica"), k.atividade);
    EXPECT_EQ(p.ValorParametro("NaoGerarTag"), k.naoGerar);
    // All three names are tried for each city, so the switch listed must be present and the other
    // two absent. This also requires a match on the full name:
    // "NaoFormatarItemServicoSemZeroEsquerda" of 5105903 contains the third name, which must still
    // be reported as missing.
    for (const char* chave : {"FormatarItemServicoNaoSeAplica", "NaoFormatarItemServicoSemZeroEsquerda",
                              "FormatarItemServicoSemZeroEsquerda"})
      EXPECT_EQ(p.TemParametro(chave), std::string(chave) == k.chave) << chave;
    if (std::string(k.classe) == "TZAZiNFSeProviderAgili") {
      EXPECT_EQ(c.Provider()->ConfigWebServices().Producao.Recepcionar, "");
    }
  }
}

// The Equiplano municipalities reach the family with their number in its system (two of
// them share one), the AssessorPublico ones with no parameter; neither with an address.
TEST(NfseCidades, TheShippedTableNamesTheEquiplanoAndAssessorPublicoMunicipalities) {
  // codigoCidade is kept as text because a parameter's value is text, and an empty string can then
  // stand for a city without the parameter. Two cities with the value 51 show that it does not
  // identify a municipality by itself.
  struct Caso {
    int ibge;
    const char* classe;
    const char* codigoCidade;
  } casos[] = {
      {4100806, "TZAZiNFSeProviderEquiplano", "350"},        // Alvorada do Sul, the first
      {4104451, "TZAZiNFSeProviderEquiplano", "51"},         // Cantagalo
      {4120150, "TZAZiNFSeProviderEquiplano", "51"},         // Porto Barreiro, the same number
      {4125209, "TZAZiNFSeProviderEquiplano", "163"},        // São Jorge d'Oeste
      {4128658, "TZAZiNFSeProviderEquiplano", "77"},         // Virmond, the last
      {3304110, "TZAZiNFSeProviderAssessorPublico", ""},     // Porto Real (RJ)
      {3509106, "TZAZiNFSeProviderAssessorPublico", ""},     // Caiuá (SP)
      {3546306, "TZAZiNFSeProviderAssessorPublico", ""},     // Santa Cruz das Palmeiras (SP)
      {5104203, "TZAZiNFSeProviderAssessorPublico", ""},     // Guiratinga (MT)
      {4106902, "TZAZiNFSeProviderPadraoNacional", ""},      // Curitiba, of the same state
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.ibge);
    TZAZiNFSeX c;
    c.Configuracoes.Arquivos.IniServicos = ORVANE_NFSE_CIDADES_INSTALADA;
    c.Configuracoes.Geral.SetCodigoMunicipio(k.ibge);
    ASSERT_NE(c.Provider(), nullptr);
    EXPECT_EQ(c.Provider()->NomeClasse(), k.classe);
    EXPECT_EQ(c.Provider()->ConfigGeral().Params.ValorParametro("CodigoCidade"), k.codigoCidade);
    // The address check covers the two municipal families and leaves out the national standard.
    // For the families, production and test must both be empty, so an address entered for only one
    // environment is also noticed.
    if (std::string(k.classe) != "TZAZiNFSeProviderPadraoNacional") {
      EXPECT_EQ(c.Provider()->ConfigWebServices().Producao.Recepcionar, "");
      EXPECT_EQ(c.Provider()->ConfigWebServices().Homologacao.Recepcionar, "");
    }
  }
}
