// The NFCom overload of the DF-e settings object: NFCom shares the company's NF-e row.
#include <system_error>

#include "dfe/nfcom/component.h"
#include "dfe/nfcom/danfcomreport.h"
#include "einvoice/settings/controller/certificado.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace {

bool ligadoNFCom(const std::string& flag) { return flag == "S"; }

}  // namespace

void TDfeZazi::AplicarConfiguracao(dfe::nfcom::TZAZiNFCom& componente) const {
  // Mail: the session's mail component.
  componente.MAIL = &sessao().ZAZiMail;

  // Certificate: the stored file, the file and the serial number of the certificate row.
  PaginaCertificado pagina;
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
  g.FormaEmissao = ObterTpcnTipoEmissao(nfe.cdformaemissaonfe);
  g.Salvar = ligadoNFCom(nfe.bosalvarnfe);
  g.ExibirErroSchema = ligadoNFCom(nfe.boexibirerroschema);
  g.RetirarAcentos = ligadoNFCom(nfe.boretiraacentos);
  if (!nfe.dsformatoalerta.empty()) g.FormatoAlerta = nfe.dsformatoalerta;
  g.SetVersaoDF(dfe::nfcom::TVersaoNFCom::ve100);
  g.SetIdCSC(nfe.dsidtoken.texto());

  // Folders: an empty save folder, or the program's own folder, gives the company's
  // folder in the user's data folder; the schemas lie beside the NF-e ones, named by
  // the NF-e folder followed by "NFCom".
  auto& a = cfg.Arquivos;
  std::filesystem::path salvar = nfe.dspathsalvar;
  std::error_code ec;
  if (salvar.empty() || std::filesystem::equivalent(salvar, platform::os::executableDir(), ec))
    salvar = PastaDaEmpresa().parent_path() / "nfcom";
  a.PathSalvar = salvar;
  a.AdicionarLiteral = ligadoNFCom(nfe.boaddliteral);
  a.SepararPorMes = ligadoNFCom(nfe.bopastamensal);
  a.SepararPorCNPJ = ligadoNFCom(nfe.bosepararporcnpj);
  a.SepararPorModelo = ligadoNFCom(nfe.bosepararpormodelo);
  a.PathSchemas = nfe.dspathschemas.empty() ? std::filesystem::path() : std::filesystem::path(nfe.dspathschemas + "NFCom");
  a.Salvar = ligadoNFCom(nfe.bosalvar);
  a.EmissaoPathNFCom = ligadoNFCom(nfe.boemissaopathnfe);
  a.SalvarEvento = ligadoNFCom(nfe.bosalvarpathevento);
  a.PathNFCom = nfe.dspathnfe;
  a.PathEvento = nfe.dspathevento;

  // Web services, the same for every document.
  auto& w = cfg.WebServices;
  w.UF = persistence::TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", webservice.cduf}});
  w.Ambiente = webservice.cdambiente == 1 ? dfe::TZAZiTipoAmbiente::taHomologacao : dfe::TZAZiTipoAmbiente::taProducao;
  w.Visualizar = ligadoNFCom(webservice.bovisualizar);
  w.TimeOut = webservice.timeout;
  w.IntervaloTentativas = webservice.nuintervalo;
  w.Tentativas = webservice.nutentativa;
  w.AguardarConsultaRet = webservice.nuaguardar;
  w.Salvar = ligadoNFCom(webservice.bosalvarsoap);
  w.AjustaAguardaConsultaRet = ligadoNFCom(webservice.boajustaraut);
  w.SSLType = dfe::TSSLTipo::TLSv1_2;
  w.ArquivoServicos = persistence::installationSetting(kSettingNFComArquivoServicos);
  w.CertificadosConfiaveis = persistence::installationSetting(kSettingNFeCertificadosConfiaveis);

  // Printing, when a DANFCom is linked.
  if (dfe::nfcom::TZAZiNFComDANFComClass* d = componente.DANFCom()) {
    d->SetTipoDANFCom(ObterTpcnTipoImpressao(danfe.cdtpimpressaodanfe));
    d->Logo = danfe.dspathlogomarca;
  }
}

}  // namespace orvane::einvoice
