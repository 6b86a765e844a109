/*
 * Holds the company's electronic-document settings in memory and hands them to the components that
 * issue NF-e, MDF-e, ANe and NFS-e. LerConfiguracao loads the rows of the session's company and
 * must run before an AplicarConfiguracao overload copies them into a component; GravarConfiguracao
 * writes records back. The overloads share the certificate, web-service and folder rules, and link
 * the mail sender of the one session instance, which turns a component's message into an e-mail
 * request. The remaining functions translate stored codes into the components' enumerations, and
 * AvisarEmissao gives the user the reminders about certificate and environment.
 */
#include "einvoice/settings/zazi/dfe.h"

#include "core/interaction.h"

#include "dfe/common/component.h"

#include "platform/dfe/certificate.h"

#include <fstream>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/ane/component.h"
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/damdfereport.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/danfereport.h"
#include "dfe/nfse/core/cidade_local.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/settings/controller/certificado.h"
#include "messaging/email/classe/enviar_email.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "printforms/nfse/classe/danfse_fr.h"

namespace orvane::einvoice {

namespace db = platform::db;
namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
using persistence::session;

namespace {

// The reference under which the component reads the NFC-e security code.
constexpr const char* kCSC = "empresanfe.dstoken";

// Only a capital "S" is yes; an empty flag, as in a company without a row, is no.
bool sim(const std::string& flag) { return flag == "S"; }

// The web-service settings every document shares (empresawebservice).
void aplicarWebServices(const masterdata::TEmpresaWebservice& webservice, dfe::TWebServicesConf& w) {
  // The row stores the numeric state code, while the component takes the abbreviation, so it is
  // looked up in table uf.
  w.UF = persistence::TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", webservice.cduf}});
  // Only code 1 is the test environment; any other, 0 included, is production. That is why
  // LerConfiguracao puts 1 into the record of a company without a row.
  w.Ambiente = webservice.cdambiente == 1 ? dfe::TZAZiTipoAmbiente::taHomologacao : dfe::TZAZiTipoAmbiente::taProducao;
  w.Visualizar = sim(webservice.bovisualizar);
  w.TimeOut = webservice.timeout;
  w.IntervaloTentativas = webservice.nuintervalo;
  w.Tentativas = webservice.nutentativa;
  w.AguardarConsultaRet = webservice.nuaguardar;
  w.Salvar = sim(webservice.bosalvarsoap);
  w.AjustaAguardaConsultaRet = sim(webservice.boajustaraut);
  // Any SSL type gives TLS 1.2 or later.
  w.SSLType = dfe::TSSLTipo::TLSv1_2;
  // One override file of addresses serves every document (its sections name the model).
  w.ArquivoServicos = persistence::installationSetting(kSettingNFeArquivoServicos);
  w.CertificadosConfiaveis = persistence::installationSetting(kSettingNFeCertificadosConfiaveis);
}

// A folder setting that names no folder of its own: empty, the program's own
// folder (which the user may not write), or a folder relative to wherever the
// program was started (the home folder, started from a desktop).
bool semPastaPropria(const std::string& configurada) {
  // The error_code form of equivalent() does not throw for a folder that does not exist yet: it
  // gives false, so an absolute path still to be created counts as a folder of its own. The tests
  // before it settle empty and relative paths without touching the disk.
  const std::filesystem::path p = core::trimBlanks(configurada);
  std::error_code ec;
  return p.empty() || p.is_relative() || std::filesystem::equivalent(p, platform::os::executableDir(), ec);
}

// The save folder: the one set, or else the company's folder in the user's
// data folder (never the current folder nor the program's).
std::filesystem::path pastaSalvar(const std::string& configurada) {
  // For company 12, an empty setting or "notas/saida" gives the "empresas/12/nfe" folder under the
  // data folder; an absolute path other than the program's folder is kept, without its outer
  // blanks.
  if (semPastaPropria(configurada)) return TDfeZazi::PastaDaEmpresa();
  return core::trimBlanks(configurada);
}

// A folder of its own for some files, or none: without one they go under the
// save folder.
std::filesystem::path pastaPropria(const std::string& configurada) {
  if (semPastaPropria(configurada)) return {};
  return core::trimBlanks(configurada);
}

// Reloads a settings row keyed by the company; a company without one keeps the
// record as it was, its key set. True when the row exists.
template <class R>
bool recarregar(R& r, std::int64_t empresa) {
  // Read into a fresh record, so that a failed Select cannot leave `r` half overwritten. The key
  // is set in either case, which lets gravar insert the row later.
  R lido;
  const bool existe = lido.Select(empresa, empresa);
  if (existe) r = lido;
  r.cdempresa = empresa;
  return existe;
}

// Updates the company's row, or inserts it when there is none.
void gravar(persistence::TPersistentObject& r, const char* tabela, std::int64_t empresa) {
  const std::int64_t n = persistence::TGetSQL::getInt(std::string("select count(*) from ") + tabela +
                                                          " where cdempresa = :e",
                                                      {{"e", empresa}});
  if (n > 0) r.Update();
  else r.Insert();
}

// The request of one e-mail with the company's settings (see EnviarEmpresa).
messaging::TEnviarEmail pedidoEmpresa(const masterdata::TEmpresaEmail& cfg, const std::string& para,
                                      const std::string& cc, const std::string& titulo, const std::string& mensagem,
                                      const std::vector<std::string>& anexos, bool excluir, const std::string& tabela,
                                      const std::string& codigo) {
  messaging::TEnviarEmail e;
  e.dsdestinatario = para;
  e.dscc = cc;
  e.dstitulo = titulo;
  e.dsmensagem = mensagem;
  e.botexto = true;
  e.dsanexo = anexos;
  e.boexcluir_arquivo = excluir;
  // One entry for each attachment, in the order of dsanexo, so both lists must keep the same
  // length.
  e.boexcluiranexo.assign(anexos.size(), excluir ? "sim" : "não");
  // Without a user session the sender's name stays unset.
  if (auto* s = app::TSessao::instance()) e.nmremetente = s->usuario.nmusuario;
  e.nmusuario = cfg.smtpuser;
  e.dssenha = cfg.smtppass.texto();
  e.nmtabela = tabela;
  e.codigo = codigo;
  // Type 0 leaves host, port and the SSL/TLS flags untouched; every other type goes out through
  // the server in the company's settings.
  if (cfg.tpenvio == 0) {
    // "Outlook": the desktop's mail client sends it from its own account.
    e.tpenvio = "0";
  } else {
    e.letra = "Z";
    e.Host = cfg.smtphost;
    e.Port = cfg.smtpport;
    // Hotmail/Live/Outlook takes STARTTLS whatever the SSL flag says.
    e.SetSSL = cfg.tpenvio != 3 && cfg.bossl == "S";
    e.SetTLS = true;
  }
  return e;
}

// Joins with ";" between entries: "a" and "b" give "a;b", and an empty list gives an empty text.
std::string juntar(const std::vector<std::string>& enderecos) {
  std::string r;
  for (const std::string& a : enderecos) r += (r.empty() ? "" : ";") + a;
  return r;
}

}  // namespace

// Sends at once and tells whether the message was handed to the desktop's mail client. Errors of
// the sending are not caught here. With `excluir` the request asks for the attached files to be
// deleted.
bool TEmailDFe::EnviarEmpresa(const masterdata::TEmpresaEmail& cfg, const std::string& para, const std::string& cc,
                              const std::string& titulo, const std::string& mensagem,
                              const std::vector<std::string>& anexos, bool excluir, const std::string& tabela,
                              const std::string& codigo) {
  messaging::TEnviarEmail e = pedidoEmpresa(cfg, para, cc, titulo, mensagem, anexos, excluir, tabela, codigo);
  e.enviar_email();
  return e.entregueAoCliente;
}

// The sender the components call through their MAIL pointer. It needs `configuracao`, which the
// constructor of TDfeZazi sets, and owns the temporary file it writes: on failure the file is
// removed before the error goes on to the caller.
void TEmailDFe::Enviar(const dfe::TMensagemDFe& m) {
  if (!configuracao) throw core::ValidationError("Configuração de e-mail não carregada.");
  std::vector<std::string> anexos = m.Anexos;
  std::filesystem::path documento;
  if (!m.Documento.empty()) {
    // The document goes as a file of its own in the user's temporary folder.
    std::string nome;
    // Dropping the separators keeps the file inside the temporary folder: "a/b.xml" becomes
    // "ab.xml". A name that ends up empty, "." or ".." names no file and falls back to
    // "documento.xml".
    for (char c : m.NomeDocumento.empty() ? std::string("documento.xml") : m.NomeDocumento)
      if (c != '/' && c != '\\') nome += c;
    if (nome.empty() || nome == "." || nome == "..") nome = "documento.xml";
    documento = platform::os::userTempDir() / nome;
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is attached. Binary mode keeps the bytes of the document as they are, without line-end
    // conversion.
    std::ofstream(documento, std::ios::binary) << m.Documento;
    anexos.push_back(documento.string());
  }
  std::string corpo;
  for (const std::string& l : m.Mensagem) corpo += (corpo.empty() ? "" : "\r\n") + l;
  // The blind copies travel in the envelope only; replies go to the reply-to addresses.
  messaging::TEnviarEmail e = pedidoEmpresa(*configuracao, m.Para, juntar(m.CC), m.Assunto, corpo, anexos, false, {}, {});
  e.dscco = juntar(m.BCC);
  e.dsreplyto = juntar(m.ReplyTo);
  bool cliente = false;
  try {
    e.enviar_email();
    cliente = e.entregueAoCliente;
  } catch (...) {
    // The error_code form keeps a failed removal from throwing, so the rethrow below passes on the
    // sending error itself.
    std::error_code ec;
    if (!documento.empty()) std::filesystem::remove(documento, ec);
    throw;
  }
  std::error_code ec;
  // A message handed to the mail client may still be waiting there to be sent, so its attachment
  // has to stay on disk.
  if (!documento.empty() && !cliente) std::filesystem::remove(documento, ec);
}

// The mail sender points at this object's own `email` record. LerConfiguracao assigns new values
// into that record, so the pointer stays valid and sees each reload.
TDfeZazi::TDfeZazi() { ZAZiMail.configuracao = &email; }

// Created on the first call and kept until the program ends, so a component may hold a pointer to
// its ZAZiMail.
TDfeZazi& TDfeZazi::sessao() {
  static TDfeZazi instancia;
  return instancia;
}

// Loads every settings row of the session's company and fills the gaps. The defaults go into the
// records themselves, so a later GravarConfiguracao stores them: a timeout read as 0 becomes 5000
// and is written as 5000.
void TDfeZazi::LerConfiguracao() {
  const std::int64_t empresa = session().cdempresa();
  // Another company's rows are never kept: a company without a row starts empty.
  if (certificado.cdempresa != empresa) {
    certificado = {}, webservice = {}, nfe = {}, nfse = {}, cte = {}, ciot = {}, averbacao = {}, mdfe = {};
    email = {}, danfe = {};
  }
  recarregar(certificado, empresa);
  recarregar(nfe, empresa);
  recarregar(nfse, empresa);
  recarregar(cte, empresa);
  recarregar(ciot, empresa);
  recarregar(mdfe, empresa);
  // A company that never saved its web-service settings starts in the
  // authority's test environment: nothing it sends counts before it chooses
  // production.
  if (!recarregar(webservice, empresa)) webservice.cdambiente = 1;
  recarregar(averbacao, empresa);
  // A state not chosen in the web-service settings comes from the company's own record.
  if (webservice.cduf == 0)
    webservice.cduf = static_cast<std::int32_t>(
        persistence::TGetSQL::getInt("select cduf from empresa where cdempresa = :e", {{"e", empresa}}));
  if (webservice.nutentativa == 0) webservice.nutentativa = 5;
  if (webservice.timeout == 0) webservice.timeout = 5000;
  // Zero has to become 1 (normal) here, because ObterTpcnTipoEmissao turns every unknown code, 0
  // among them, into offline emission.
  if (nfe.cdformaemissaonfe == 0) nfe.cdformaemissaonfe = 1;
  recarregar(email, empresa);
  recarregar(danfe, empresa);
}

// Stamps the session's company on the records before writing them, whatever company they were
// loaded for. LerConfiguracao must therefore have run for the current company, or another
// company's values would go under its key.
void TDfeZazi::GravarConfiguracao() {
  const std::int64_t empresa = session().cdempresa();
  certificado.cdempresa = webservice.cdempresa = nfe.cdempresa = cte.cdempresa = ciot.cdempresa = mdfe.cdempresa =
      email.cdempresa = danfe.cdempresa = empresa;
  gravar(certificado, "empresacertificado", empresa);
  gravar(webservice, "empresawebservice", empresa);
  gravar(nfe, "empresanfe", empresa);
  gravar(cte, "empresacte", empresa);
  gravar(ciot, "empresaciot", empresa);
  gravar(mdfe, "empresamdfe", empresa);
  gravar(email, "empresaemail", empresa);
  gravar(danfe, "empresadanfe", empresa);
}

std::filesystem::path TDfeZazi::PastaDaEmpresa() {
  // Only builds the path and does not create the folder. It is the fallback save folder of all
  // four documents, not of the NF-e alone.
  return platform::os::dataDir() / "empresas" / std::to_string(session().cdempresa()) / "nfe";
}

// Copies the loaded NF-e settings into a component. The object itself is not changed, so the
// component has to be configured again after its settings are reloaded or edited.
void TDfeZazi::AplicarConfiguracao(nfe::TZAZiNFe& componente) const {
  // Certificate: the stored file, the file and the serial number of the certificate row.
  PaginaCertificado pagina;
  pagina.dscaminho = certificado.dscaminho;
  pagina.dssenha = certificado.dssenha.texto();
  pagina.nuserie = certificado.nuserie;
  pagina.nuserie2 = certificado.nuserie2;
  pagina.cdcomputador = certificado.cdcomputador;
  pagina.ssllib = certificado.ssllib;
  // Has to come before the secret resolver is wrapped below, so that the wrapper builds on the
  // resolver in place once the certificate is applied.
  TControllerCertificadoEmpresa::Aplicar(pagina, TControllerCertificadoEmpresa::ObterCertificado(),
                                         session().cdcomputador(), componente);
  auto& cfg = componente.Configuracoes;
  // The new resolver answers its own references and passes all others to the former one. That one
  // is captured as a copy: calling cfg.Segredos from inside the lambda would make it call itself
  // without end. The codes are copies too, so the resolver does not depend on this object's
  // lifetime.
  const platform::dfe::SecretResolver senha = cfg.Segredos;
  const std::string csc = nfe.dstoken.texto(), cscNFCe = nfe.dsidtoken.texto();
  cfg.Segredos = [senha, csc, cscNFCe](std::string_view referencia) {
    if (referencia == kCSC) return csc;
    if (referencia == kReferenciaCSCNFCe) return cscNFCe;
    return senha(referencia);
  };

  // General settings.
  auto& g = cfg.Geral;
  g.FormaEmissao = ObterTpcnTipoEmissao(nfe.cdformaemissaonfe);
  g.Salvar = sim(nfe.bosalvarnfe);
  g.ExibirErroSchema = sim(nfe.boexibirerroschema);
  g.RetirarAcentos = sim(nfe.boretiraacentos);
  // An empty format leaves the component's own alert format in place.
  if (!nfe.dsformatoalerta.empty()) g.FormatoAlerta = nfe.dsformatoalerta;
  g.SetVersaoDF(nfe::TpcnVersaoDF::ve400);
  // Codes 1 to 3 choose never, production only and test only; any other code, including the 0 of
  // an unset field, means always.
  switch (nfe.cdnfeforcargerartagrejeicao938) {
    case 1: g.ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag::fgtNunca; break;
    case 2: g.ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag::fgtSomenteProducao; break;
    case 3: g.ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag::fgtSomenteHomologacao; break;
    default: g.ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag::fgtSempre; break;
  }
  g.SetIdCSC(nfe.dsidtoken.texto());
  // Hands over the reference, not the code itself; the resolver above answers it. Without a stored
  // code the reference is empty too, so nothing points at a missing secret.
  g.SetCSC(nfe.dstoken.texto().empty() ? std::string() : kCSC);

  // Folders: an empty save folder, or the program's own folder, gives the
  // company's folder in the user's data folder (never the current folder nor
  // the program's, which the user may not write).
  auto& a = cfg.Arquivos;
  a.PathSalvar = pastaSalvar(nfe.dspathsalvar);
  a.AdicionarLiteral = sim(nfe.boaddliteral);
  a.SepararPorMes = sim(nfe.bopastamensal);
  a.SepararPorCNPJ = sim(nfe.bosepararporcnpj);
  a.SepararPorModelo = sim(nfe.bosepararpormodelo);
  a.PathSchemas = nfe.dspathschemas;
  a.Salvar = sim(nfe.bosalvar);
  a.PathNFe = nfe.dspathnfe;
  a.PathInu = nfe.dspathinu;
  a.PathEvento = nfe.dspathevento;
  a.EmissaoPathNFe = sim(nfe.boemissaopathnfe);
  a.SalvarEvento = sim(nfe.bosalvarpathevento);

  // Web services, the same for every document.
  aplicarWebServices(webservice, cfg.WebServices);

  // Mail: the session's mail component, whatever instance configures.
  componente.MAIL = &sessao().ZAZiMail;

  // Printing, when the component has its DANFE.
  if (nfe::TZAZiDFeDANFeReport* d = componente.DANFE()) d->SetTipoDANFE(ObterTpcnTipoImpressao(danfe.cdtpimpressaodanfe));
}

// The MDF-e counterpart of the NF-e overload, with the same certificate and web-service rows but
// its own general and folder settings. It adds no secret of its own, so the resolver is left
// alone.
void TDfeZazi::AplicarConfiguracao(dfe::mdfe::TZAZiMDFe& componente) const {
  // Mail: the session's mail component, whatever instance configures.
  componente.MAIL = &sessao().ZAZiMail;
  PaginaCertificado pagina;
  pagina.dscaminho = certificado.dscaminho;
  pagina.dssenha = certificado.dssenha.texto();
  pagina.nuserie = certificado.nuserie;
  pagina.nuserie2 = certificado.nuserie2;
  pagina.cdcomputador = certificado.cdcomputador;
  pagina.ssllib = certificado.ssllib;
  TControllerCertificadoEmpresa::Aplicar(pagina, TControllerCertificadoEmpresa::ObterCertificado(),
                                         session().cdcomputador(), componente);
  auto& cfg = componente.Configuracoes;

  // General settings. The emission form is the MDF-e's own code: 2 contingency,
  // anything else normal.
  auto& g = cfg.Geral;
  g.FormaEmissao = mdfe.cdformaemissaomdfe == 2 ? dfe::TZAZiTipoEmissao::teContingencia : dfe::TZAZiTipoEmissao::teNormal;
  g.Salvar = sim(mdfe.bosalvarmdfe);
  g.ExibirErroSchema = sim(mdfe.boexibirerroschema);
  g.RetirarAcentos = sim(mdfe.boretiraacentos);
  if (!mdfe.dsformatoalerta.empty()) g.FormatoAlerta = mdfe.dsformatoalerta;
  g.VersaoDF = ObterTVersaoMDFe(mdfe.cdversaodfmdfe);

  // Folders.
  auto& a = cfg.Arquivos;
  a.PathSalvar = pastaSalvar(mdfe.dspathsalvar);
  a.AdicionarLiteral = sim(mdfe.boaddliteral);
  a.SepararPorMes = sim(mdfe.bopastamensal);
  a.SepararPorCNPJ = sim(mdfe.bosepararporcnpj);
  a.PathSchemas = mdfe.dspathschemas;
  a.Salvar = sim(mdfe.bosalvar);
  a.EmissaoPathMDFe = sim(mdfe.boemissaopathmdfe);
  a.PathMDFe = mdfe.dspathmdfe;
  a.PathEvento = mdfe.dspathevento;

  aplicarWebServices(webservice, cfg.WebServices);
  // Must follow aplicarWebServices, which sets ArquivoServicos to the file shared by all
  // documents. The MDF-e's own file replaces it only when one is configured.
  if (const std::string proprio = persistence::installationSetting(kSettingMDFeArquivoServicos); !proprio.empty())
    cfg.WebServices.ArquivoServicos = proprio;

  // Printing, when the component has its DAMDFE.
  if (dfe::mdfe::TZAZiMDFeDAMDFeClass* d = componente.DAMDFE()) {
    d->TipoDAMDFe = ObterTpcnTipoImpressao(mdfe.cdtpimpressaodamfe);
    // The logo comes from the DANFE row, so one image serves both printed forms.
    d->Logo = danfe.dspathlogomarca;
  }
}

// Configures the cargo-insurance registration (ANe). The order of the steps matters more here than
// in the other overloads, because SetSeguradora depends on settings made before it.
void TDfeZazi::AplicarConfiguracao(dfe::ane::TZAZiANe& componente) const {
  componente.MAIL = &sessao().ZAZiMail;
  PaginaCertificado pagina;
  pagina.dscaminho = certificado.dscaminho;
  pagina.dssenha = certificado.dssenha.texto();
  pagina.nuserie = certificado.nuserie;
  pagina.nuserie2 = certificado.nuserie2;
  pagina.cdcomputador = certificado.cdcomputador;
  pagina.ssllib = certificado.ssllib;
  TControllerCertificadoEmpresa::Aplicar(pagina, TControllerCertificadoEmpresa::ObterCertificado(),
                                         session().cdcomputador(), componente);
  auto& cfg = componente.Configuracoes;
  const platform::dfe::SecretResolver senhaCertificado = cfg.Segredos;
  const std::string senhaATM = averbacao.dssenhaatm.texto();
  // Same wrapping as for the NF-e: the insurer's password has its own reference, and everything
  // else goes to the resolver that was in place before.
  cfg.Segredos = [senhaCertificado, senhaATM](std::string_view referencia) {
    if (referencia == kReferenciaSenhaATM) return senhaATM;
    return senhaCertificado(referencia);
  };

  // The web services before the insurer: its provider reads the service table they
  // name and the environment when it is created.
  aplicarWebServices(webservice, cfg.WebServices);

  auto& g = cfg.Geral;
  g.Salvar = sim(averbacao.bosalvar);
  g.ExibirErroSchema = sim(averbacao.boexibirerroschema);
  g.RetirarAcentos = sim(averbacao.boretiraacentos);
  if (!averbacao.dsformatoalerta.empty()) g.FormatoAlerta = averbacao.dsformatoalerta;
  g.FormaEmissao = dfe::TZAZiTipoEmissao::teNormal;
  g.VersaoDF = dfe::ane::TVersaoANe::ve200;
  g.Usuario = averbacao.nmusuarioatm;
  // The reference stands in for the password, and is given only when a password is stored.
  g.Senha = averbacao.dssenhaatm.empty() ? std::string() : kReferenciaSenhaATM;
  g.CodATM = averbacao.nucodigoatm;
  g.CNPJEmitente = persistence::TGetSQL::getStr("select nucnpj from empresa where cdempresa = :c",
                                                {{"c", session().cdempresa()}});
  // The insurer code is its position in the insurer list; another code is none.
  const std::int32_t seg = averbacao.cdseguradoraaverbacao;
  // The range check comes before the cast because a code outside the list would give an
  // enumeration value with no name: 2 is cast to the insurer at position 2, while 0 and 4 become
  // segNenhum.
  g.SetSeguradora(seg >= 1 && seg <= 3 ? static_cast<dfe::ane::TSeguradora>(seg) : dfe::ane::TSeguradora::segNenhum);

  VerificarPastasCTe();
  auto& a = cfg.Arquivos;
  a.PathSalvar = pastaSalvar(averbacao.dspathsalvar);
  a.AdicionarLiteral = sim(averbacao.boaddliteral);
  a.SepararPorMes = sim(averbacao.bopastamensal);
  a.SepararPorCNPJ = sim(averbacao.bosepararporcnpj);
  a.PathSchemas = averbacao.dspathschemas;
  a.Salvar = sim(averbacao.bosalvar);
  a.SepararPorModelo = sim(averbacao.bosepararpormodelo);
  a.EmissaoPathANe = sim(averbacao.boemissaopathane);
  a.PathANe = averbacao.dspathane;
}

// Only code 1 gives version 1.00; every other code, an unset 0 included, gives 3.00.
dfe::mdfe::TVersaoMDFe TDfeZazi::ObterTVersaoMDFe(std::int32_t codigo) {
  return codigo == 1 ? dfe::mdfe::TVersaoMDFe::ve100 : dfe::mdfe::TVersaoMDFe::ve300;
}

// Unknown codes become offline emission, not normal, so callers with a field that may be unset
// must turn 0 into 1 first.
dfe::TZAZiTipoEmissao TDfeZazi::ObterTpcnTipoEmissao(std::int32_t codigo) {
  using E = dfe::TZAZiTipoEmissao;
  switch (codigo) {
    case 1: return E::teNormal;
    case 2: return E::teContingencia;
    case 3: return E::teSCAN;
    case 4: return E::teDPEC;
    case 5: return E::teFSDA;
    case 6: return E::teSVCAN;
    case 7: return E::teSVCRS;
    case 8: return E::teSVCSP;
    default: return E::teOffLine;
  }
}

// Shared by the DANFE and the DAMDFE. Codes outside 1 to 5 give the electronic message, so an
// unset 0 does too.
dfe::TZAZiTipoImpressao TDfeZazi::ObterTpcnTipoImpressao(std::int32_t codigo) {
  using E = dfe::TZAZiTipoImpressao;
  switch (codigo) {
    case 1: return E::tiSemGeracao;
    case 2: return E::tiRetrato;
    case 3: return E::tiPaisagem;
    case 4: return E::tiSimplificado;
    case 5: return E::tiNFCe;
    default: return E::tiMsgEletronica;
  }
}

namespace {

// Returns the value of the first entry whose code equals `v` exactly, or `padrao`. Nothing is
// trimmed or padded: "0" does not match "00". The array size is deduced, so a new row needs no
// other change.
template <class E, std::size_t N>
E porTexto(const std::string& v, const std::pair<const char*, E> (&tabela)[N], E padrao) {
  for (const auto& [codigo, valor] : tabela)
    if (v == codigo) return valor;
  return padrao;
}

template <class E, std::size_t N>
E porNumero(std::int32_t v, const std::pair<int, E> (&tabela)[N], E padrao) {
  for (const auto& [codigo, valor] : tabela)
    if (v == codigo) return valor;
  return padrao;
}

}  // namespace

// "90" has no row because it is the fallback; an empty or unknown code becomes cst90 as well,
// without an error.
nfe::TCSTIcms TDfeZazi::GetICMSCST(const std::string& v) {
  using E = nfe::TCSTIcms;
  static const std::pair<const char*, E> t[] = {
      {"00", E::cst00}, {"10", E::cst10}, {"20", E::cst20}, {"30", E::cst30}, {"40", E::cst40},
      {"41", E::cst41}, {"45", E::cst45}, {"50", E::cst50}, {"51", E::cst51}, {"60", E::cst60},
      {"70", E::cst70}, {"80", E::cst80}, {"81", E::cst81}};
  return porTexto(v, t, E::cst90);
}

// Unlike the CST above, the fallback here is the empty value: "900" has its own row, and an
// unknown code does not pass for it.
nfe::TCSOSNIcms TDfeZazi::GetCSOSNIcms(const std::string& v) {
  using E = nfe::TCSOSNIcms;
  static const std::pair<const char*, E> t[] = {
      {"101", E::csosn101}, {"102", E::csosn102}, {"103", E::csosn103}, {"201", E::csosn201}, {"202", E::csosn202},
      {"203", E::csosn203}, {"300", E::csosn300}, {"400", E::csosn400}, {"500", E::csosn500}, {"900", E::csosn900}};
  return porTexto(v, t, E::csosnVazio);
}

// "99" is reached through the fallback, together with empty and unknown codes.
nfe::TpcnCstIpi TDfeZazi::GetIPICST(const std::string& v) {
  using E = nfe::TpcnCstIpi;
  static const std::pair<const char*, E> t[] = {
      {"00", E::ipi00}, {"01", E::ipi01}, {"02", E::ipi02}, {"03", E::ipi03}, {"04", E::ipi04},
      {"05", E::ipi05}, {"49", E::ipi49}, {"50", E::ipi50}, {"51", E::ipi51}, {"52", E::ipi52},
      {"53", E::ipi53}, {"54", E::ipi54}, {"55", E::ipi55}};
  return porTexto(v, t, E::ipi99);
}

namespace {
// The PIS and COFINS situation codes in the order of both enumerations (99 last).
constexpr const char* kCstPisCofins[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                         "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                         "65", "66", "67", "70", "71", "72", "73", "74", "75", "98"};
// The position in the list is the number of the enumerator: "01" gives 0 and "50" gives 10. A code
// not found gives the length of the list, 32, the place of "99". Inserting or moving an entry
// shifts the codes after it, so list and enumerations must change together.
int posicaoPisCofins(const std::string& v) {
  for (int i = 0; i < static_cast<int>(std::size(kCstPisCofins)); ++i)
    if (v == kCstPisCofins[i]) return i;
  return static_cast<int>(std::size(kCstPisCofins));  // 99
}
}  // namespace

nfe::TCSTPis TDfeZazi::GetPisCST(const std::string& v) { return static_cast<nfe::TCSTPis>(posicaoPisCofins(v)); }

nfe::TCSTCofins TDfeZazi::GetCofinsCST(const std::string& v) {
  return static_cast<nfe::TCSTCofins>(posicaoPisCofins(v));
}

// The digit is used as the number of the enumerator, so "3" becomes the one with value 3. "0"
// needs no case of its own: it shares the national origin with empty, longer and unknown texts.
nfe::TOrigemMercadoria TDfeZazi::GetOrigem(const std::string& v) {
  if (v.size() == 1 && v[0] >= '1' && v[0] <= '8') return static_cast<nfe::TOrigemMercadoria>(v[0] - '0');
  return nfe::TOrigemMercadoria::oeNacional;
}

// Code 3, the operation value, is the fallback and so has no row.
nfe::TpcnDeterminacaoBaseIcms TDfeZazi::getModBC(std::int32_t v) {
  using E = nfe::TpcnDeterminacaoBaseIcms;
  static const std::pair<int, E> t[] = {{0, E::dbiMargemValorAgregado}, {1, E::dbiPauta}, {2, E::dbiPrecoTabelado}};
  return porNumero(v, t, E::dbiValorOperacao);
}

nfe::TpcnDeterminacaoBaseIcmsST TDfeZazi::GetModBCSt(std::int32_t v) {
  using E = nfe::TpcnDeterminacaoBaseIcmsST;
  static const std::pair<int, E> t[] = {{0, E::dbisPrecoTabelado},
                                        {1, E::dbisListaNegativa},
                                        {2, E::dbisListaPositiva},
                                        {3, E::dbisListaNeutra},
                                        {4, E::dbisMargemValorAgregado},
                                        // The modality table offers the operation value as 6.
                                        {6, E::dbisValordaOperacao}};
  // Code 5 has no row and reaches dbisPauta through the fallback, as does any unknown code.
  return porNumero(v, t, E::dbisPauta);
}

// Only 1, 2 and 3 are listed; 4 and every other number, an unset 0 included, mean a return of
// goods.
nfe::TpcnFinalidadeNFe TDfeZazi::getNFEFinalidade(std::int32_t v) {
  using E = nfe::TpcnFinalidadeNFe;
  static const std::pair<int, E> t[] = {{1, E::fnNormal}, {2, E::fnComplementar}, {3, E::fnAjuste}};
  return porNumero(v, t, E::fnDevolucao);
}

nfe::TpcnPresencaComprador TDfeZazi::getIndPress(const std::string& v) {
  using E = nfe::TpcnPresencaComprador;
  static const std::pair<const char*, E> t[] = {{"0", E::pcNao},
                                                {"1", E::pcPresencial},
                                                {"2", E::pcInternet},
                                                {"3", E::pcTeleatendimento},
                                                {"4", E::pcEntregaDomicilio},
                                                {"5", E::pcPresencialForaEstabelecimento}};
  return porTexto(v, t, E::pcOutros);
}

// The one conversion here that refuses a code instead of replacing it: an empty text or "5" raises
// a ValidationError with the code in its message, so callers must be ready for the exception.
nfe::TpcnModalidadeFrete TDfeZazi::SetModFrete(const std::string& v) {
  using E = nfe::TpcnModalidadeFrete;
  static const std::pair<const char*, E> t[] = {{"0", E::mfContaEmitente},       {"1", E::mfContaDestinatario},
                                                {"2", E::mfContaTerceiros},      {"3", E::mfProprioRemetente},
                                                {"4", E::mfProprioDestinatario}, {"9", E::mfSemFrete}};
  for (const auto& [codigo, valor] : t)
    if (v == codigo) return valor;
  throw core::ValidationError("Tipo de Frete " + v + " inválido.");
}

nfe::TpcnIndEscala TDfeZazi::ObterIndEscala(std::int32_t v) {
  using E = nfe::TpcnIndEscala;
  static const std::pair<int, E> t[] = {{1, E::ieRelevante}, {2, E::ieNaoRelevante}};
  return porNumero(v, t, E::ieNenhum);
}

// The numbers have gaps, so the table is searched and not cast: 6 to 9, 23 to 89 and 99 all end as
// fpOutro.
nfe::TpcnFormaPagamento TDfeZazi::ObtertPag(std::int32_t v) {
  using E = nfe::TpcnFormaPagamento;
  static const std::pair<int, E> t[] = {
      {1, E::fpDinheiro},          {2, E::fpCheque},
      {3, E::fpCartaoCredito},     {4, E::fpCartaoDebito},
      {5, E::fpCreditoLoja},       {10, E::fpValeAlimentacao},
      {11, E::fpValeRefeicao},     {12, E::fpValePresente},
      {13, E::fpValeCombustivel},  {14, E::fpDuplicataMercantil},
      {15, E::fpBoletoBancario},   {16, E::fpDepositoBancario},
      {17, E::fpPagamentoInstantaneo}, {18, E::fpTransfBancario},
      {19, E::fpProgramaFidelidade},   {20, E::fpPagamentoInstantaneoEstatico},
      {21, E::fpCreditoEmLojaPorDevolucao}, {22, E::fpFalhaHardware},
      {90, E::fpSemPagamento},     {98, E::fpRegimeEspecial}};
  return porNumero(v, t, E::fpOutro);
}

nfe::TpcnBandeiraCartao TDfeZazi::ObtertBand(std::int32_t v) {
  using E = nfe::TpcnBandeiraCartao;
  // The card-brand table ships with the layout's own codes (1 VISA ... 27 TICKET), so a
  // stored brand goes out as itself; a code the layout lacks is "others".
  static const std::pair<int, E> t[] = {
      {1, E::bcVisa},        {2, E::bcMasterCard}, {3, E::bcAmericanExpress}, {4, E::bcSorocred},
      {5, E::bcDinersClub},  {6, E::bcElo},        {7, E::bcHipercard},       {8, E::bcAura},
      {9, E::bcCabal},       {10, E::bcAlelo},     {11, E::bcBanesCard},      {12, E::bcCalCard},
      {13, E::bcCredz},      {14, E::bcDiscover},  {15, E::bcGoodCard},       {16, E::bcGreenCard},
      {17, E::bcHiper},      {18, E::bcJcB},       {19, E::bcMais},           {20, E::bcMaxVan},
      {21, E::bcPolicard},   {22, E::bcRedeCompras}, {23, E::bcSodexo},       {24, E::bcValeCard},
      {25, E::bcVerocheque}, {26, E::bcVR},        {27, E::bcTicket}};
  return porNumero(v, t, E::bcOutros);
}

// Renames the fields of the installation's stored row into the form SobreporCidade takes. Nothing
// is checked or defaulted here; empty fields go over as empty.
dfe::nfse::TCidadeLocal TDfeZazi::CidadeLocal(const TNFSeCidade& c) {
  dfe::nfse::TCidadeLocal r;
  r.CodigoMunicipio = c.cdmunicipio;
  r.Provedor = c.nmprovedor;
  r.Versao = c.dsversao;
  r.UrlProducao = c.dsurlproducao;
  r.UrlHomologacao = c.dsurlhomologacao;
  r.NameSpaceProducao = c.dsnamespaceproducao;
  r.NameSpaceHomologacao = c.dsnamespacehomologacao;
  r.Params = c.dsparams;
  return r;
}

// Configures the NFS-e component. Besides the settings rows it reads the issuer's data from the
// company's record, and it ends by choosing the municipality, which needs everything before it in
// place.
void TDfeZazi::AplicarConfiguracao(dfe::nfse::TZAZiNFSeX& componente) const {
  // Mail: the session's mail component, whatever instance configures.
  componente.MAIL = &sessao().ZAZiMail;
  PaginaCertificado pagina;
  pagina.dscaminho = certificado.dscaminho;
  pagina.dssenha = certificado.dssenha.texto();
  pagina.nuserie = certificado.nuserie;
  pagina.nuserie2 = certificado.nuserie2;
  pagina.cdcomputador = certificado.cdcomputador;
  pagina.ssllib = certificado.ssllib;
  TControllerCertificadoEmpresa::Aplicar(pagina, TControllerCertificadoEmpresa::ObterCertificado(),
                                         session().cdcomputador(), componente);
  auto& cfg = componente.Configuracoes;
  const std::int64_t cdempresa = session().cdempresa();
  // Each call runs one query for one column. A column name cannot be bound as a parameter and is
  // joined into the SQL text, so only fixed names, as below, may be passed.
  auto empresa = [&](const char* coluna) {
    return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa = :e",
                                        {{"e", cdempresa}});
  };
  auto& g = cfg.Geral;
  // LerConfiguracao gives the default form of emission to the NF-e record only, so a 0 in the
  // NFS-e row is read as 1 (normal) here, without changing the record.
  g.FormaEmissao = ObterTpcnTipoEmissao(nfse.cdformaemissaonfe == 0 ? 1 : nfse.cdformaemissaonfe);
  g.ExibirErroSchema = true;
  g.RetirarAcentos = true;
  if (!nfse.dsformatoalerta.empty()) g.FormatoAlerta = nfse.dsformatoalerta;
  g.Salvar = sim(nfse.bogeralsalvar);
  g.ConsultaLoteAposEnvio = sim(nfse.boconsultaloteaposenvio);
  g.CNPJPrefeitura = nfse.nucnpjprefeitura;
  g.ConsultaAposCancelar = sim(nfse.boconsultaaposcancelar);
  // An empty flag counts as yes here, unlike the other flags, so a company that never set it still
  // gets the schema path built.
  g.MontarPathSchema = nfse.bomontarpathschema.empty() || sim(nfse.bomontarpathschema);
  // The layouts take the CNPJ without its mask (a security key is computed over it).
  g.Emitente.CNPJ.clear();
  // Keeps digits and capital letters: "12.345.678/0001-95" becomes "12345678000195". The field is
  // emptied first because the loop appends, and a component configured twice would otherwise hold
  // the number twice.
  for (char c : empresa("nucnpj"))
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) g.Emitente.CNPJ += c;
  g.Emitente.InscMun = empresa("nuinscmunicipal");
  g.Emitente.RazSocial = empresa("rzsocial");
  g.Emitente.WSUser = nfse.userweb;
  g.Emitente.WSSenha = nfse.senhaweb.texto();
  g.Emitente.WSFraseSecr = nfse.webfrasesecr.texto();
  g.Emitente.WSChaveAcesso = nfse.webchaveacesso.texto();
  g.Emitente.WSChaveAutoriz = nfse.webchaveautoriz.texto();

  auto& a = cfg.Arquivos;
  a.PathSalvar = pastaSalvar(nfse.pathsalvar);
  a.AdicionarLiteral = sim(nfse.boadicionarliteral);
  a.SepararPorMes = sim(nfse.bosepararpormes);
  a.SepararPorCNPJ = sim(nfse.bosepararporcnpj);
  // An empty schemas folder: the national and municipal schemas beside the program.
  a.PathSchemas = nfse.pathschemas.empty() ? platform::os::executableDir() / "schemas" / "nfse"
                                          : std::filesystem::path(nfse.pathschemas);
  a.Salvar = sim(nfse.boarquivosalvar);
  a.PathCan = pastaPropria(nfse.pathcan);
  a.PathGer = pastaPropria(nfse.pathger);
  a.EmissaoPathNFSe = sim(nfse.boemissaopathnfse);
  a.NomeLongoNFSe = sim(nfse.bonomelongonfse);

  aplicarWebServices(webservice, cfg.WebServices);

  // The printed form linked to the component.
  if (auto* d = dynamic_cast<printforms::TZAZiNFSeXDANFSeFR*>(componente.DANFSE())) {
    d->TipoDANFSE = dfe::nfse::TTipoDANFSE::tpGeral;
    d->Logo = danfe.dspathlogomarca;
    d->Prefeitura = nfse.nmprefeitura;
    d->PathPDF = nfse.pathpdf;
    d->Prestador.Logo = nfse.pathprestlogo;
    d->MargemDireita = d->MargemEsquerda = d->MargemSuperior = d->MargemInferior = 5;
    d->FastFile = nfse.patharquivodanfse.empty() ? (platform::os::executableDir() / "DANFSEPadrao.fr3").string()
                                                 : nfse.patharquivodanfse;
  }

  // The municipality chooses the provider from the city table (the program's
  // "ZAZiNFSeXServicos.ini" unless the component names another), the installation's
  // own row of the municipality over it.
  componente.LerCidades();
  const std::int32_t municipio = static_cast<std::int32_t>(
      persistence::TGetSQL::getInt("select cdmunicipio from empresa where cdempresa = :e", {{"e", cdempresa}}));
  TNFSeCidade propria;
  // The overlay goes in after LerCidades has read the table and before SetCodigoMunicipio picks
  // the entry; in another order the stored row would not count. Without a municipality, or without
  // a row for it, the table stands as read.
  if (municipio != 0 && propria.Select(std::int64_t{municipio}))
    dfe::nfse::SobreporCidade(cfg.Params, CidadeLocal(propria));
  g.SetCodigoMunicipio(municipio);
}

// Shows the reminders before a document is issued. With `comSerie` the certificate is opened only
// if a serial number is configured; without it the reading is tried in any case.
void TDfeZazi::AvisarEmissao(dfe::TZAZiDFe& componente, bool comSerie) {
  masterdata::TEmpresaCertificado& c = certificado;
  // A known expiry date is not read again, so the certificate is opened only while the date is
  // empty.
  if (c.dtvencimento.isEmpty() && (!comSerie || !c.nuserie.empty())) {
    try {
      if (auto cert = componente.Certificado()) {
        // The date is set in the record before Update, so the warning below can use it even if
        // writing the row fails. A certificate that cannot be opened ends in the catch, and
        // issuing goes on without the reminder.
        c.dtvencimento = core::Date(cert->summary().notAfter);
        c.Update();
      }
    } catch (const std::exception&) {
      // the expiry date is only a reminder
    }
  }
  if (!c.dtvencimento.isEmpty()) c.AvisoVencimento();
  // Follows the same rule as aplicarWebServices, where 1 is the test environment, and appears on
  // every call, whatever the certificate's state.
  if (webservice.cdambiente == 1) persistence::session().interaction().inform("Está no ambiente de homologação.");
}

}  // namespace orvane::einvoice
