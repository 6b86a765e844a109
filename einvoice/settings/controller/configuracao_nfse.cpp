/*
 * Reads, checks and stores the NFS-e provider choice of a company's municipality, combining the
 * installation's nfsecidade row with the shipped city table. Ler fills a CidadeNFSe, and Gravar
 * runs Validar on it before writing. Validar and Credenciais try the choice on a temporary
 * component through provedorDa, so nothing has to be saved first. A municipality code of 0 means
 * there is none: Ler returns early, and Validar and Gravar do nothing.
 */
#include "einvoice/settings/controller/configuracao_nfse.h"

#include <algorithm>
#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/cidade_local.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "einvoice/settings/orm/empresa_dfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::einvoice {

namespace nfse = ::orvane::dfe::nfse;

namespace {

// Every text is trimmed, so a field holding only blanks counts as empty when Gravar compares the
// row with the shipped one. The municipality's name and state are not part of the row.
TNFSeCidade registroDe(const CidadeNFSe& c) {
  TNFSeCidade r;
  r.cdmunicipio = c.cdmunicipio;
  r.nmprovedor = core::trimControl(c.provedor);
  r.dsversao = core::trimControl(c.versao);
  r.dsurlproducao = core::trimControl(c.urlproducao);
  r.dsurlhomologacao = core::trimControl(c.urlhomologacao);
  r.dsnamespaceproducao = core::trimControl(c.nsproducao);
  r.dsnamespacehomologacao = core::trimControl(c.nshomologacao);
  r.dsparams = core::trimControl(c.params);
  return r;
}

// The shipped row's provider and version of the municipality.
std::pair<std::string, std::string> linhaDaTabela(std::int32_t municipio) {
  // A new component without the installation's row laid over it, so the answer reflects the table
  // LerCidades loads.
  nfse::TZAZiNFSeX componente;
  componente.LerCidades();
  std::string texto;
  // The table is kept as a list of lines; they are joined again so that the INI reader can parse
  // them.
  for (const std::string& l : componente.Configuracoes.Params) texto += l + "\n";
  const dfe::TIniFile ini = dfe::TIniFile::fromText(texto);
  const std::string secao = std::to_string(municipio);
  const std::string provedor = ini.ReadString(secao, "Provedor", "");
  std::string versao = ini.ReadString(secao, "Versao", "");
  // A city without its own version takes the one in its provider's section: if section 1234567 has
  // Provedor=X and no Versao, the Versao of section X is used.
  if (versao.empty() && !provedor.empty()) versao = ini.ReadString(provedor, "Versao", "");
  return {provedor, versao};
}

// The component with the municipality looked up as the row says; its provider, or
// none.
nfse::IZAZiNFSeXProvider* provedorDa(nfse::TZAZiNFSeX& componente, const CidadeNFSe& c) {
  // The order matters: the table is loaded, the choice is laid over it, and only then does setting
  // the municipality look it up.
  componente.LerCidades();
  nfse::SobreporCidade(componente.Configuracoes.Params, TDfeZazi::CidadeLocal(registroDe(c)));
  // A failed lookup is reported as no provider, which Validar turns into a field error and
  // Credenciais into an empty list.
  try {
    componente.Configuracoes.Geral.SetCodigoMunicipio(c.cdmunicipio);
  } catch (const std::exception&) {
    return nullptr;
  }
  // The pointer comes from the caller's component, which must stay alive while the pointer is
  // used.
  return componente.Provider();
}

}  // namespace

CidadeNFSe TControllerConfiguracaoNFSe::Ler(std::int64_t cdempresa) {
  CidadeNFSe c;
  c.cdmunicipio = static_cast<std::int32_t>(
      persistence::TGetSQL::getInt("select cdmunicipio from empresa where cdempresa = :e", {{"e", cdempresa}}));
  if (c.cdmunicipio == 0) return c;
  c.nmmunicipio = persistence::TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio = :c",
                                               {{"c", c.cdmunicipio}});
  c.sguf = persistence::TGetSQL::getStr(
      "select u.sguf from municipio m join uf u on u.cduf = m.cduf where m.cdmunicipio = :c", {{"c", c.cdmunicipio}});
  TNFSeCidade r;
  // An installation row counts only when it names a provider; with a blank one the shipped table
  // decides.
  if (r.Select(std::int64_t{c.cdmunicipio}) && !core::trimControl(r.nmprovedor).empty()) {
    c.provedor = r.nmprovedor;
    c.versao = r.dsversao;
    c.urlproducao = r.dsurlproducao;
    c.urlhomologacao = r.dsurlhomologacao;
    c.nsproducao = r.dsnamespaceproducao;
    c.nshomologacao = r.dsnamespacehomologacao;
    c.params = r.dsparams;
  } else {
    // Only provider and version are filled here. Addresses, namespaces and switches stay empty,
    // which is what Gravar expects of a choice equal to the shipped one.
    std::tie(c.provedor, c.versao) = linhaDaTabela(c.cdmunicipio);
  }
  return c;
}

void TControllerConfiguracaoNFSe::Validar(const CidadeNFSe& c) {
  if (c.cdmunicipio == 0) return;
  TNFSeCidade r = registroDe(c);
  if (r.nmprovedor.empty()) throw core::ValidationError("Escolha o provedor da NFS-e do município.", "cbxnfseprovedor");
  const nfse::TnfseProvedor p = nfse::StrToProvedor(r.nmprovedor);
  const std::vector<std::string> provedores = Provedores();
  // A name the enum knows is not enough; the provider must also be among those the manager lists.
  if (p == nfse::TnfseProvedor::proNenhum ||
      std::find(provedores.begin(), provedores.end(), nfse::ProvedorToStr(p)) == provedores.end())
    throw core::ValidationError("O provedor \"" + r.nmprovedor + "\" não é um provedor de NFS-e que o programa emite.",
                                "cbxnfseprovedor");
  // The provider's standard spelling replaces the typed one, for the trial below and its message.
  r.nmprovedor = nfse::ProvedorToStr(p);
  if (!r.dsurlproducao.empty() && core::lowerAscii(r.dsurlproducao).rfind("https://", 0) != 0)
    throw core::ValidationError("O endereço de produção da NFS-e deve começar por https://.", "edtnfseurlproducao");
  {
    nfse::TZAZiNFSeX componente;
    // A copy, because the argument is const and the trial needs the standard spelling of the
    // provider.
    CidadeNFSe escolhida = c;
    escolhida.provedor = r.nmprovedor;
    if (!provedorDa(componente, escolhida))
      throw core::ValidationError("O provedor " + r.nmprovedor + " não emite na versão " +
                                      (r.dsversao.empty() ? std::string("da tabela") : r.dsversao) + ".",
                                  "cbxnfseversao");
  }
}

void TControllerConfiguracaoNFSe::Gravar(const CidadeNFSe& c) {
  if (c.cdmunicipio == 0) return;
  // Runs before any write, so a refused choice leaves the stored row as it was.
  Validar(c);
  TNFSeCidade r = registroDe(c);
  // Validar normalised only its own copy, so the name is normalised again before it is compared
  // and stored.
  r.nmprovedor = nfse::ProvedorToStr(nfse::StrToProvedor(r.nmprovedor));
  const auto [provedor, versao] = linhaDaTabela(c.cdmunicipio);
  // With a shipped row of provider X, version 1.00, a choice of X with an empty version or 1.00
  // and nothing else filled is the same as the table; a single address, namespace or switch makes
  // it differ.
  const bool comoATabela = core::equalsIgnoreCase(provedor, r.nmprovedor) &&
                           (r.dsversao.empty() || r.dsversao == versao) && r.dsurlproducao.empty() &&
                           r.dsurlhomologacao.empty() && r.dsnamespaceproducao.empty() &&
                           r.dsnamespacehomologacao.empty() && r.dsparams.empty();
  const bool existe = persistence::TGetSQL::getInt("select count(*) from nfsecidade where cdmunicipio = :c",
                                                   {{"c", c.cdmunicipio}}) > 0;
  if (comoATabela) {
    // Without its own row the municipality follows the shipped table again, including later
    // changes to it.
    if (existe) r.Delete();
  } else if (existe) {
    r.Update();
  } else {
    r.Insert();
  }
}

std::vector<std::string> TControllerConfiguracaoNFSe::Provedores() {
  std::vector<std::string> r;
  // Uses the same spelling Validar searches for, so each name offered here is found there.
  for (nfse::TnfseProvedor p : nfse::TZAZiNFSeXProviderManager::Provedores()) r.push_back(nfse::ProvedorToStr(p));
  return r;
}

std::vector<std::string> TControllerConfiguracaoNFSe::Versoes(const std::string& provedor) {
  const nfse::TnfseProvedor p = nfse::StrToProvedor(core::trimControl(provedor));
  // An unknown or empty provider has no versions to offer.
  if (p == nfse::TnfseProvedor::proNenhum) return {};
  return nfse::TZAZiNFSeXProviderManager::Versoes(p);
}

std::vector<nfse::TCredencial> TControllerConfiguracaoNFSe::Credenciais(const CidadeNFSe& c) {
  nfse::TZAZiNFSeX componente;
  nfse::IZAZiNFSeXProvider* p = provedorDa(componente, c);
  // The list is returned by value, so it outlives the local component that owns the provider's
  // settings.
  return p ? p->ConfigGeral().Autenticacao.Credenciais : std::vector<nfse::TCredencial>{};
}

}  // namespace orvane::einvoice
