// The CT-e overload of the DF-e settings object.
#include <system_error>

#include "core/errors.h"
#include "dfe/cte/component.h"
#include "dfe/cte/dactereport.h"
#include "einvoice/settings/controller/certificado.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace {

// Same rule as the CIOT helper: nothing but an uppercase "S" turns an option on.
bool ligado(const std::string& flag) { return flag == "S"; }

}  // namespace

// Shared by the CT-e and CIOT settings. An empty path passes, because it means the folder is not
// configured. The error code keeps is_directory from throwing, so a path that is missing, cannot
// be examined or names a plain file ends in the same ValidationError.
void TDfeZazi::ExigirPasta(const std::string& pasta, const char* final) {
  if (pasta.empty()) return;
  std::error_code ec;
  if (!std::filesystem::is_directory(pasta, ec)) throw core::ValidationError("Diretório " + pasta + final);
}

// Only 200 and 400 are matched by number; 300, 0 and any unknown code fall through to ve300.
dfe::cte::TVersaoCTe TDfeZazi::ObterTVersaoCTe(std::int32_t codigo) {
  if (codigo == 200) return dfe::cte::TVersaoCTe::ve200;
  if (codigo == 400) return dfe::cte::TVersaoCTe::ve400;
  return dfe::cte::TVersaoCTe::ve300;
}

// Stops at the first missing folder, so the user sees one message at a time, in this order.
void TDfeZazi::VerificarPastasCTe() const {
  ExigirPasta(cte.dspathsalvar, " de salvar do CTE não existe.");
  ExigirPasta(cte.dspathcte, " do CTE não existe.");
  ExigirPasta(cte.dspathinu, " de inutilização do CTE não existe.");
  ExigirPasta(cte.dspathevento, " de evento do CTE não existe.");
  ExigirPasta(cte.dspathcancelar, " para cancelar do CTE não existe.");
}

// Fills the component from the cte, certificado, webservice and danfe rows. The certificate is
// applied first, and the folders are checked only after the general settings are written, so an
// exception there leaves the earlier values in the component.
void TDfeZazi::AplicarConfiguracao(dfe::cte::TZAZiCTe& componente) const {
  // Mail: the session's mail component.
  componente.MAIL = &sessao().ZAZiMail;

  // Certificate: the stored file, the file and the serial number of the certificate row.
  PaginaCertificado pagina;
  // The page takes the password as text, not as a reference name as in the CIOT overload. Both
  // serial numbers and the row's computer code go along unresolved; Aplicar receives the session's
  // computer code beside them.
  pagina.dscaminho = certificado.dscaminho;
  pagina.dssenha = certificado.dssenha.texto();
  pagina.nuserie = certificado.nuserie;
  pagina.nuserie2 = certificado.nuserie2;
  pagina.cdcomputador = certificado.cdcomputador;
  pagina.ssllib = certificado.ssllib;
  TControllerCertificadoEmpresa::Aplicar(pagina, TControllerCertificadoEmpresa::ObterCertificado(),
                                         persistence::session().cdcomputador(), componente);

  auto& cfg = componente.Configuracoes;
  auto& g = cfg.Geral;
  g.Salvar = ligado(cte.bosalvarcte);
  g.ExibirErroSchema = ligado(cte.boexibirerroschema);
  g.RetirarAcentos = ligado(cte.boretiraacentos);
  // An empty format keeps the one the component already has.
  if (!cte.dsformatoalerta.empty()) g.FormatoAlerta = cte.dsformatoalerta;
  g.SetModeloDF(dfe::cte::TModeloCTe::moCTe);
  g.VersaoDF = ObterTVersaoCTe(cte.cdversaodfcte);
  // Code 7, for example, gives teSVCRS. A code without a case, such as 0 or 2, changes nothing, so
  // a component configured a second time keeps the mode set by the earlier call.
  switch (cte.cdformaemissaocte) {
    case 1: g.FormaEmissao = dfe::TZAZiTipoEmissao::teNormal; break;
    case 4: g.FormaEmissao = dfe::TZAZiTipoEmissao::teDPEC; break;
    case 5: g.FormaEmissao = dfe::TZAZiTipoEmissao::teFSDA; break;
    case 7: g.FormaEmissao = dfe::TZAZiTipoEmissao::teSVCRS; break;
    case 8: g.FormaEmissao = dfe::TZAZiTipoEmissao::teSVCSP; break;
    default: break;  // the component's own value stays
  }

  // Folders: each one that is set must exist; an empty save folder, or the program's
  // own, gives the company's folder in the user's data folder.
  VerificarPastasCTe();
  auto& a = cfg.Arquivos;
  std::filesystem::path salvar = cte.dspathsalvar;
  std::error_code ec;
  // PastaDaEmpresa is used here for its parent only: if it returned /dados/nfe, the CT-e files
  // would go to /dados/cte, beside it. When the comparison with the program's folder fails, it
  // counts as different and the configured path stays.
  if (salvar.empty() || std::filesystem::equivalent(salvar, platform::os::executableDir(), ec))
    salvar = PastaDaEmpresa().parent_path() / "cte";
  a.PathSalvar = salvar;
  a.AdicionarLiteral = ligado(cte.boaddliteral);
  a.SepararPorMes = ligado(cte.bopastamensal);
  a.SepararPorCNPJ = ligado(cte.bosepararporcnpj);
  a.PathSchemas = cte.dspathschemas;
  a.Salvar = ligado(cte.bosalvar);
  a.SepararPorModelo = ligado(cte.bosepararpormodelo);
  a.EmissaoPathCTe = ligado(cte.boemissaopathcte);
  a.PathCTe = cte.dspathcte;
  a.PathInu = cte.dspathinu;
  a.PathEvento = cte.dspathevento;

  // Web services, the same for every document.
  auto& w = cfg.WebServices;
  // The row stores the state as a numeric code, while the component takes its abbreviation, hence
  // the lookup in the uf table.
  w.UF = persistence::TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", webservice.cduf}});
  // As for CIOT, anything but 1 means taProducao, so an unset code does not select the test
  // environment.
  w.Ambiente = webservice.cdambiente == 1 ? dfe::TZAZiTipoAmbiente::taHomologacao : dfe::TZAZiTipoAmbiente::taProducao;
  w.Visualizar = ligado(webservice.bovisualizar);
  w.TimeOut = webservice.timeout;
  w.IntervaloTentativas = webservice.nuintervalo;
  w.Tentativas = webservice.nutentativa;
  w.AguardarConsultaRet = webservice.nuaguardar;
  w.Salvar = ligado(webservice.bosalvarsoap);
  w.AjustaAguardaConsultaRet = ligado(webservice.boajustaraut);
  // The protocol is fixed here and does not come from the webservice row, unlike the timeout and
  // retry values above.
  w.SSLType = dfe::TSSLTipo::TLSv1_2;
  w.ArquivoServicos = persistence::installationSetting(kSettingCTeArquivoServicos);
  // The CIOT, CT-e and NFCom overloads read this same setting, so changing it affects all three,
  // whereas the service table has a separate setting for each.
  w.CertificadosConfiaveis = persistence::installationSetting(kSettingNFeCertificadosConfiaveis);

  // Printing, when a DACTE is linked.
  if (dfe::cte::TZAZiDFeDACTeReport* d = componente.DACTE()) {
    d->SetTipoDACTE(ObterTpcnTipoImpressao(danfe.cdtpimpressaodanfe));
    d->Logo = danfe.dspathlogomarca;
  }
}

}  // namespace orvane::einvoice
