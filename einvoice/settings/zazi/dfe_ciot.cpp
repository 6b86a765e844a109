// The CIOT overload of the settings object.
#include <filesystem>

#include "dfe/ciot/component.h"
#include "einvoice/settings/controller/certificado.h"
#include "einvoice/settings/zazi/dfe.h"
#include "platform/dfe/errors.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace {

using persistence::session;
namespace ciot = ::orvane::dfe::ciot;

// Just the exact text "S" counts as on; an empty flag, "N" or a lowercase "s" all read as off, so
// a column that was never filled in switches its option off.
bool simCiot(const std::string& flag) { return flag == "S"; }

// The references under which the component reads its secrets.
constexpr const char* kSenhaCIOT = "empresaciot.dssenha";
// These constants are lookup names, not secret values: the settings carry the name, and the
// Segredos function set in AplicarConfiguracao turns it back into the value. A name added here
// also needs a branch in that function, or its lookup throws.
constexpr const char* kHashCIOT = "empresaciot.hashintegrador";
constexpr const char* kSenhaCertificado = "empresacertificado.dssenha";


}  // namespace

// Codes 2, 3 and 4 select an integrator; any other code, 0 and 1 included, gives iNone instead of
// an error.
ciot::TCIOTIntegradora TDfeZazi::ObterIntegradoraCIOT(std::int32_t codigo) {
  switch (codigo) {
    case 2: return ciot::TCIOTIntegradora::ieFrete;
    case 3: return ciot::TCIOTIntegradora::iRepom;
    case 4: return ciot::TCIOTIntegradora::iPamcard;
    default: return ciot::TCIOTIntegradora::iNone;
  }
}

// Copies this object's ciot, certificado and webservice rows into the component, adding values
// from the session, the installation settings and two queries. The folder checks come after the
// certificate and general settings are written, so a missing folder throws with the component
// already partly configured.
void TDfeZazi::AplicarConfiguracao(ciot::TZAZiCIOT& componente) const {
  // The component gets a pointer to the session's own mail object, so it must not be used after
  // that session object is gone.
  componente.MAIL = &sessao().ZAZiMail;
  auto& cfg = componente.Configuracoes;

  // Certificate: the stored file, the file and the serial number of the certificate row.
  auto& c = cfg.Certificados;
  c.ArquivoPFX = certificado.dscaminho;
  c.DadosPFX = TControllerCertificadoEmpresa::ObterCertificado();
  c.Senha = certificado.dssenha.texto().empty() ? std::string() : kSenhaCertificado;
  c.NumeroSerie = certificado.nuserie;
  // The second serial number applies on one computer only. With cdcomputador 7, a session on
  // computer 7 takes nuserie2, while one on computer 8 keeps nuserie. The test against 0 stops a
  // row without a computer from matching a session whose code is also 0.
  if (!certificado.nuserie2.empty() && certificado.cdcomputador != 0 &&
      certificado.cdcomputador == session().cdcomputador())
    c.NumeroSerie = certificado.nuserie2;
  // The setting replaces the component's module only when it is filled in; an empty one leaves the
  // existing value alone.
  if (std::string m = persistence::installationSetting(kSettingModuloPKCS11); !m.empty()) c.ModuloPKCS11 = m;

  // The secrets stay in the protected columns; the settings carry their references.
  const std::string senha = ciot.dssenha.texto(), hash = ciot.hashintegrador.texto(),
                    senhaCertificado = certificado.dssenha.texto();
  // The lambda captures copies of the three texts, so it still works after this settings object
  // changes or is destroyed. An unknown name throws, which keeps a mistyped reference from passing
  // as an empty password.
  cfg.Segredos = [senha, hash, senhaCertificado](std::string_view referencia) -> std::string {
    if (referencia == kSenhaCIOT) return senha;
    if (referencia == kHashCIOT) return hash;
    if (referencia == kSenhaCertificado) return senhaCertificado;
    throw platform::dfe::DfeError("Segredo desconhecido: " + std::string(referencia) + ".");
  };

  auto& g = cfg.Geral;
  g.Salvar = simCiot(ciot.bosalvarciot);
  g.ExibirErroSchema = simCiot(ciot.boexibirerroschema);
  g.RetirarAcentos = simCiot(ciot.boretiraacentos);
  if (!ciot.dsformatoalerta.empty()) g.FormatoAlerta = ciot.dsformatoalerta;
  // Code 0 means not set and leaves the component's emission mode as it was.
  if (ciot.cdformaemissaociot != 0) g.FormaEmissao = ObterTpcnTipoEmissao(ciot.cdformaemissaociot);
  // Before "::" the name ciot resolves to the namespace alias, while in "ciot.cdciotintegradora"
  // it is the member row; the two uses do not clash.
  g.VersaoDF = ciot::TVersaoCIOT::ve500;
  g.Integradora = ObterIntegradoraCIOT(ciot.cdciotintegradora);
  g.Usuario = ciot.nmusuario;
  // The reference is set only when there is a secret behind it, so an empty field tells a missing
  // password from a stored one.
  g.Senha = senha.empty() ? std::string() : kSenhaCIOT;
  g.HashIntegrador = hash.empty() ? std::string() : kHashCIOT;
  g.CNPJEmitente = persistence::TGetSQL::getStr("select nucnpj from empresa where cdempresa = :c",
                                                {{"c", session().cdempresa()}});

  // The second argument completes the sentence begun in ExigirPasta: a missing /x gives "Diretório
  // /x de salvar do CIOT não existe."
  ExigirPasta(ciot.dspathsalvar, " de salvar do CIOT não existe.");
  ExigirPasta(ciot.dspath, " do CIOT não existe.");
  ExigirPasta(ciot.dspathcancelar, " para cancelar do CIOT não existe.");
  ExigirPasta(ciot.dspathschemas, " do CIOT não existe.");
  auto& a = cfg.Arquivos;
  std::filesystem::path salvar = ciot.dspathsalvar;
  std::error_code ec;
  // equivalent compares the folders themselves, not their spelling, so a link to the program's
  // folder also matches. With the error code it returns false on failure instead of throwing.
  if (salvar.empty() || std::filesystem::equivalent(salvar, platform::os::executableDir(), ec))
    salvar = PastaDaEmpresa();
  a.PathSalvar = salvar;
  a.AdicionarLiteral = simCiot(ciot.boaddliteral);
  a.SepararPorMes = simCiot(ciot.bopastamensal);
  a.SepararPorCNPJ = simCiot(ciot.bosepararporcnpj);
  a.PathSchemas = ciot.dspathschemas;
  a.Salvar = simCiot(ciot.bosalvar);
  a.SepararPorModelo = simCiot(ciot.bosepararpormodelo);
  a.EmissaoPathCIOT = simCiot(ciot.boemissaopath);
  a.PathCIOT = ciot.dspath;

  auto& w = cfg.WebServices;
  w.UF = persistence::TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", webservice.cduf}});
  // Only code 1 selects taHomologacao; every other value, an unset 0 included, selects taProducao.
  w.Ambiente = webservice.cdambiente == 1 ? dfe::TZAZiTipoAmbiente::taHomologacao : dfe::TZAZiTipoAmbiente::taProducao;
  w.Visualizar = simCiot(webservice.bovisualizar);
  w.TimeOut = webservice.timeout;
  w.IntervaloTentativas = webservice.nuintervalo;
  w.Tentativas = webservice.nutentativa;
  w.AguardarConsultaRet = webservice.nuaguardar;
  w.Salvar = simCiot(webservice.bosalvarsoap);
  w.AjustaAguardaConsultaRet = simCiot(webservice.boajustaraut);
  w.SSLType = dfe::TSSLTipo::TLSv1_2;
  // The operators' addresses: the installation's CIOT service table.
  w.ArquivoServicos = persistence::installationSetting(kSettingCIOTArquivoServicos);
  w.CertificadosConfiaveis = persistence::installationSetting(kSettingNFeCertificadosConfiaveis);
}

}  // namespace orvane::einvoice
