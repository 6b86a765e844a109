/*
 * Prints, exports and e-mails the NFS-e of service invoices, and supports their sending with
 * checks of credentials, a session token, the next number and a report of the answer. The static
 * entry points build a controller of their own, read the invoice into fsaida and load its
 * authorised text into fnfse. From there the document comes either from the municipality, asked
 * for by access key, or from the program's form in fdanfse, which points at fnfse. Loading clears
 * the notes first, because later steps work on index 0. prepararDANFSe has to run before a note is
 * printed from the form. The e-mail reuses ExportarXML and ImprimirPDF for its attachments.
 */
#include "einvoice/issue/controller/faturamento_nfse.h"

#include <fstream>
#include <sstream>

#include "core/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "session/rotina/numbermask.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/issue/zazi/nfse_gerar.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/dfe/xml.h"
#include "platform/os/system.h"
#include "printforms/nfse/classe/danfse_fr.h"

namespace orvane::einvoice {

namespace nfse = ::orvane::dfe::nfse;
namespace db = platform::db;
using persistence::session;

namespace {

// Kind of stored text read throughout this controller; printing, export and e-mail all refuse or
// skip an invoice that has nothing under it.
constexpr std::int32_t kNFSeAutorizada = 1;

// Only the first error counts, even when the answer carries several. Without errors the code is
// empty, which respostaPerguntada does not recognise, so the report is shown.
std::string codigoDoPrimeiroErro(const nfse::TNFSeWebserviceResponse& r) {
  return r.Erros.Count() > 0 ? r.Erros[0].Codigo : std::string();
}

// Answers the send and the query ask about themselves (a retry question follows) or
// that are expected; their report is not shown.
bool respostaPerguntada(const std::string& codigo) {
  // Codes are compared whole: "E4" in the list does not cover "E40", and "E405" is there in its
  // own right.
  for (const char* c : {"X999", "E232", "X203", "E10", "E405", "E178", "E89", "E4", "X202"})
    if (codigo == c) return true;
  return false;
}

// The authorised service invoices of a statement, in code order.
std::vector<std::int32_t> notasNFSe(const std::string& sql, const platform::db::Params& p) {
  // The order of the result is that of the statement, so a caller that needs one must bring its
  // own "order by". The invoice code has to be the first column.
  std::vector<std::int32_t> codigos;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  while (st.fetch()) codigos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
  tr.commit();
  return codigos;
}

}  // namespace

namespace {

// The wrappers of the query and synchronous-send answers a portal's file may carry
// around the NFS-e; a line holding only one of them is left out.
constexpr const char* kInvolucrosNFSe[] = {"<ConsultarNfseResposta", "<ListaNfse>", "</ListaNfse>",
                                           "<ListaMensagemRetorno/>", "</ConsultarNfseResposta>",
                                           "<ns2:Signature/>", "<EnviarLoteRpsSincronoResposta",
                                           "</EnviarLoteRpsSincronoResposta>"};

// Decides on one line at a time. "<ListaNfse>" alone is a wrapper and is dropped, while
// "<ListaNfse><CompNfse>" has a second "<" and is kept whole, because dropping it would lose part
// of the note.
bool linhaDeInvolucroNFSe(std::string_view linha) {
  const std::string t = core::trimControl(std::string(linha));
  // One tag alone on the line: a line that carries more than the wrapper keeps it.
  if (t.empty() || t.front() != '<' || t.back() != '>' || t.find('<', 1) != std::string::npos) return false;
  // Compares by prefix, so an opening tag listed without its ">" also matches when attributes
  // follow, as in "<ConsultarNfseResposta xmlns=...>". A closing tag begins with "</" and needs
  // its own entry.
  for (const char* m : kInvolucrosNFSe)
    if (t.rfind(m, 0) == 0) return true;
  return false;
}

// Brings a component the caller may have used before to a known state: no notes left, settings
// read again and applied. Both loaders call it before they load a text.
void configurarComponenteNFSe(nfse::TZAZiNFSeX& componente) {
  componente.NotasFiscais.Clear();
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(componente);
}

}  // namespace

// Turns every failure, in the settings as well as in the text, into false. True guarantees at
// least one note, so callers may use index 0.
bool TControllerFaturamentoNFSE::CarregarXMLNFSE(const std::string& xml, nfse::TZAZiNFSeX& componente) {
  try {
    configurarComponenteNFSe(componente);
    componente.NotasFiscais.LoadFromString(xml);
  } catch (const std::exception&) {
    // A text that fails halfway may already have added notes; they are removed so that false
    // always comes with an empty list.
    componente.NotasFiscais.Clear();
    return false;
  }
  return componente.NotasFiscais.Count() > 0;
}

// Unlike CarregarXMLNFSE it lets errors through, so the user learns why a file was refused. The
// returned text is the one loaded, without the wrapper lines, and may differ from the file's
// bytes.
std::string TControllerFaturamentoNFSE::CarregarXMLNFSEFileName(const std::filesystem::path& arquivo,
                                                               nfse::TZAZiNFSeX& componente) {
  configurarComponenteNFSe(componente);
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) throw core::ValidationError("Não foi possível abrir o arquivo " + arquivo.string());
  // Read in bounded pieces: a device, or a file still growing, shows its size only in
  // the reading, and is refused once past what the XML reader takes.
  std::string bytes;
  if (!core::lerFluxoAte(f, platform::dfe::ParseLimits{}.maxBytes, bytes))
    throw core::ValidationError("O arquivo " + arquivo.string() + " tem mais de " +
                                std::to_string(platform::dfe::ParseLimits{}.maxBytes) +
                                " bytes, mais do que um xml de NFS-e.");
  // A read error can also end the stream below the limit; without this test a truncated text would
  // go on to the XML reader.
  if (f.bad()) throw core::ValidationError("Não foi possível ler o arquivo " + arquivo.string());
  std::istringstream linhas(bytes);
  std::string texto, linha;
  bool primeira = true;
  while (std::getline(linhas, linha)) {
    if (linhaDeInvolucroNFSe(linha)) continue;
    // The flag, not an empty texto, marks the first kept line. A file that begins with a blank
    // line thus keeps its line break, and no break is added after the last line.
    if (!primeira) texto += '\n';
    texto += linha;
    primeira = false;
  }
  componente.NotasFiscais.LoadFromString(texto);
  return texto;
}

// Ties the form to the component and applies the settings, so a new controller is ready to load or
// send. The static methods each construct one, which means the notice about the test environment
// appears again at each such call.
TControllerFaturamentoNFSE::TControllerFaturamentoNFSE()
    : fsaida(std::make_unique<invoicing::TSaida>()),
      fnfse(std::make_unique<nfse::TZAZiNFSeX>()),
      fdanfse(std::make_unique<printforms::TZAZiNFSeXDANFSeFR>()) {
  fdanfse->SetZAZiNFSe(fnfse.get());
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fnfse);
  if (dfe.webservice.cdambiente == 1) session().interaction().inform("Está no ambiente de homologação.");
}

TControllerFaturamentoNFSE::~TControllerFaturamentoNFSE() {
  // The form holds a plain pointer to the component. It is released here, before either member is
  // destroyed, so the form never keeps a pointer to a component already gone.
  if (fdanfse) fdanfse->SetZAZiNFSe(nullptr);
}

// Builds the report from two sources: the answer r and the notes now in fnfse. The text is always
// put together, but shown only if the caller did not ask for silence, no saved file was found and
// the first error is not one handled by a question.
void TControllerFaturamentoNFSE::mostrar(const nfse::TNFSeWebserviceResponse& r, nfse::TMetodo metodo,
                                         bool silencioso) {
  using nfse::TMetodo;
  const std::string codigo = codigoDoPrimeiroErro(r);
  const auto data = [](core::DateTime d) { return d.isEmpty() ? std::string() : core::displayDateTime(d); };
  std::string t = "Método Executado: " + (metodo == TMetodo::tmRecepcionar
                                               ? nfse::ModoEnvioToStr(nfse::TmodoEnvio::meAutomatico)
                                               : nfse::MetodoToStr(metodo));
  t += "\rParâmetros de Envio";
  if (metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmTeste || metodo == TMetodo::tmGerar ||
      metodo == TMetodo::tmRecepcionarSincrono) {
    t += "\rData de Envio : " + data(r.Data);
    t += "\rParâmetros de Retorno";
    t += "\rNumero do Prot: " + r.Protocolo + "\rNumero da Nota: " + r.NumeroNota + "\rLink          : " + r.Link;
  } else if (metodo == TMetodo::tmConsultarSituacao || metodo == TMetodo::tmConsultarLote) {
    t += "\rParâmetros de Retorno";
    t += "\rNumero do Prot: " + r.Protocolo + "\rSituação Lote : " + r.Situacao;
  } else if (metodo == TMetodo::tmGerarLote) {
    // r arrives as the base type, and only an emission answer has NomeArq. The pointer cast gives
    // null for other answers, and the path in PathNome is then used.
    const auto* lote = dynamic_cast<const nfse::TNFSeEmiteResponse*>(&r);
    t += "\rParâmetros de Retorno";
    t += "\rNome Arquivo : " + (lote && !lote->NomeArq.empty() ? lote->NomeArq : r.PathNome);
  } else if (metodo == TMetodo::tmConsultarNFSePorRps) {
    t += "\rParâmetros de Retorno";
    t += "\rNumero do Prot: " + r.Protocolo + "\rSituação      : " + r.Situacao + "\rData          : " + data(r.Data) +
         "\rDesc. Situação: " + r.DescSituacao + "\rLink          : " + r.Link;
  } else {
    // Catches all methods not named above, among them the token and the range query made in this
    // controller; their reports therefore carry the cancellation lines too.
    t += "\rNumero da NFSe: " + r.NumeroNota + "\rSérie da NFSe : " + r.SerieNota;
    t += "\rParâmetros de Retorno";
    t += "\rSituação: " + r.Situacao + "\rLink    : " + r.Link + "\rSucesso : " + (r.Sucesso ? "True" : "False");
    t += "\rRetorno do Pedido de Cancelamento:\rSituação : " + r.DescSituacao + "\rData/Hora: " + data(r.Data) +
         "\rMensagem : \rSucesso  : " + (r.SucessoCanc ? "True" : "False") + "\rLink     : " + r.Link;
  }
  t += std::string("\rSucesso       : ") + (r.Sucesso ? "True" : "False");
  t += "\rErro(s):";
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    t += "\rCódigo  : " + r.Erros[i].Codigo + "\rMensagem: " + r.Erros[i].Descricao + "\rCorreção: " + r.Erros[i].Correcao;
  t += "\rAlerta(s):";
  for (std::size_t i = 0; i < r.Alertas.Count(); ++i)
    t += "\rCódigo  : " + r.Alertas[i].Codigo + "\rMensagem: " + r.Alertas[i].Descricao + "\rCorreção: " +
         r.Alertas[i].Correcao;
  // The file of a note saved is remembered: the report then needs not be shown.
  bool arquivo = false;
  for (std::size_t i = 0; i < fnfse->NotasFiscais.Count(); ++i) {
    const nfse::TNotaFiscal& nota = fnfse->NotasFiscais[i];
    const nfse::TNFSe& n = nota.NFSe();
    t += "\rNFS-e Numero....: " + n.Numero + "\rCod. Verificacao: " + n.CodigoVerificacao +
         "\rPrestador.......: " + n.Prestador.RazaoSocial + "\rTomador.........: " + n.Tomador.RazaoSocial;
    // Only a confirmed note with a file name is reported. If saving is also switched on in the
    // settings, the whole report is suppressed, even when just one of several notes meets this.
    if (!nota.NomeArq.empty() && nota.Confirmada) {
      t += "\rNome do arquivo.: " + nota.NomeArq;
      if (fnfse->Configuracoes.Arquivos.Salvar) {
        t += "\r==> Xml da nota salvo na pasta e com o nome informado acima.";
        arquivo = true;
      } else {
        t += "\r==> Xml da nota não salvo em disco.";
      }
    }
  }
  if (arquivo || silencioso || respostaPerguntada(codigo)) return;
  session().interaction().inform(t);
}

// True for the national provider itself and also for another provider that uses the national
// layout. Without a provider object only the setting is consulted.
bool TControllerFaturamentoNFSE::documentoNacional() const {
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  return fnfse->Configuracoes.Geral.Provedor == nfse::TnfseProvedor::proPadraoNacional ||
         (p && p->ConfigGeral().Layout == nfse::TLayout::loPadraoNacional);
}

// Stops at the first mandatory credential that is blank and names it by its label. A value of
// blanks only counts as missing. With no provider object nothing is known to be required, so
// nothing is checked.
void TControllerFaturamentoNFSE::exigirCredenciais() {
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  if (!p) return;
  const nfse::TEmitenteConfNFSe& e = fnfse->Configuracoes.Geral.Emitente;
  for (const nfse::TCredencial& c : p->ConfigGeral().Autenticacao.Credenciais)
    if (c.Obrigatoria && core::trimControl(e.Credencial(c.Campo)).empty())
      throw core::ValidationError("O provedor " + fnfse->Configuracoes.Geral.xProvedor() + " pede \"" + c.Rotulo +
                                  "\": informe-o na página NFSE da configuração da NFS-e.");
}

bool TControllerFaturamentoNFSE::obterToken(bool silencioso) {
  // A family whose calls carry a session token gets one before its first call.
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  // True without a call in three cases: no provider, a provider that offers no token service, or a
  // token already held. The token stays in the component, so a second call on the same controller
  // does not ask for another.
  if (!p || !p->ConfigGeral().ServicosDisponibilizados.GerarToken ||
      !core::trimControl(fnfse->WebService.GerarToken.Token).empty())
    return true;
  fnfse->GerarToken();
  if (fnfse->WebService.GerarToken.Sucesso) return true;
  // The answer is reported before false is returned, so the caller has only to stop, not to
  // explain the failure.
  mostrar(fnfse->WebService.GerarToken, nfse::TMetodo::tmGerarToken, silencioso);
  return false;
}

bool TControllerFaturamentoNFSE::obterProximoNumero(bool silencioso) {
  // Prescon writes no RPS without the NFS-e number the municipality hands out next:
  // it is asked for right before the send.
  if (fnfse->Configuracoes.Geral.Provedor != nfse::TnfseProvedor::proPrescon || fnfse->NotasFiscais.Count() == 0)
    return true;
  // A provider that does not offer the range query passes as true; the send then goes on with the
  // number the note already has.
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  if (!p || !p->ConfigGeral().ServicosDisponibilizados.ConsultarFaixaNfse) return true;
  fnfse->ConsultarNFSePorFaixa("", "");
  const nfse::TNFSeConsultaNFSeResponse& r = fnfse->WebService.ConsultaNFSe;
  if (r.Sucesso && !core::trimControl(r.NumeroNota).empty()) {
    // The number goes into the first note only, so this step fits a send of one note; with more
    // loaded, the others would keep theirs.
    fnfse->NotasFiscais[0].NFSe().Numero = core::trimControl(r.NumeroNota);
    return true;
  }
  // Reached also when the call succeeded but gave a blank number, since an RPS cannot be written
  // without one.
  mostrar(r, nfse::TMetodo::tmConsultarNFSePorFaixa, silencioso);
  return false;
}

// Leaves the form and the component ready for Imprimir or ImprimirPDF. It checks the form file
// first, then sets the options, loads the stored text and finally overwrites the provider's data.
// It throws if the form file or the text is missing.
void TControllerFaturamentoNFSE::prepararDANFSe(const std::filesystem::path& pastaPdf) {
  invoicing::TSaida& s = *fsaida;
  const std::string arquivo = fdanfse->FastFile;
  std::error_code ec;
  // The overload with an error code answers false where a path cannot be examined, so that case
  // ends in the same message instead of a filesystem exception.
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw core::ValidationError("Arquivo " + arquivo + " não está disponível no diretório do executável.\r" +
                                "Restaure o arquivo para realizar a impressão.");
  // An empty folder leaves PathPDF as it was; callers that print on paper pass one.
  if (!pastaPdf.empty()) fdanfse->PathPDF = pastaPdf.string();
  fdanfse->Sistema = persistence::installationSetting(kSettingRespTecSite);
  fdanfse->MostraPreview = true;
  fdanfse->MostraSetup = true;
  fdanfse->Cancelada = s.nustdocumento == "02";
  // The text is adjusted by TratarDataEmissaoNFSEXML on its way to the component. The adjusted
  // text is used for this print only and is not written back here.
  const std::string xml = invoicing::TModelSaida::TratarDataEmissaoNFSEXML(TModelSaidaXML::dsxml(s.cdsaida, kNFSeAutorizada));
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  fnfse->NotasFiscais.Clear();
  fnfse->NotasFiscais.LoadFromString(xml);
  // The provider data printed is the company's current one.
  const masterdata::TEmpresa& e = invoicing::sessionLists().Empresa();
  nfse::TDadosPrestador& p = fnfse->NotasFiscais[0].NFSe().Prestador;
  // Only the loaded note changes; the stored XML keeps what was authorised. After a change of
  // address, a reprint of an old note shows the new address, while ExportarXML still gives the old
  // one.
  p.RazaoSocial = e.rzsocial;
  p.NomeFantasia = e.nmempresa;
  p.Endereco.Endereco = e.dsendereco;
  p.Endereco.Numero = e.dsnumero;
  p.Endereco.Complemento = e.dscomplemento;
  p.Endereco.Bairro = e.nmbairro;
  p.Endereco.CodigoMunicipio = std::to_string(e.cdmunicipio);
  // The company row holds only codes for city and state, so their names are looked up. The country
  // name comes from a fixed code, not from the company.
  p.Endereco.xMunicipio = persistence::TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio = :c",
                                                       {{"c", e.cdmunicipio}});
  p.Endereco.UF = persistence::TGetSQL::getStr("select sguf from uf where cduf = :c", {{"c", e.cduf}});
  p.Endereco.CEP = e.nucep;
  p.Endereco.xPais = persistence::TGetSQL::getStr("select nmpais from pais where cdpais = 1058");
  p.Contato.Telefone = e.nufone1;
  p.Contato.Email = e.email;
}

// A national document is left to the program's own form even when the provider offers its DANFSE.
// Without a provider object the answer is false and the own form is used as well.
bool TControllerFaturamentoNFSE::danfseDaPrefeitura() const {
  nfse::IZAZiNFSeXProvider* p = fnfse->Provider();
  return p && p->ConfigGeral().ServicosDisponibilizados.ObterDANFSE && !documentoNacional();
}

// Loads the stored note into fnfse as a side effect. A missing text throws, but a note without an
// access key gives an empty string, which callers take as the sign to print from the own form.
std::string TControllerFaturamentoNFSE::chaveDANFSEPrefeitura() {
  const std::string xml = TModelSaidaXML::dsxml(fsaida->cdsaida, kNFSeAutorizada);
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  fnfse->NotasFiscais.Clear();
  fnfse->NotasFiscais.LoadFromString(xml);
  return fnfse->NotasFiscais.Count() > 0 ? core::trimControl(fnfse->NotasFiscais[0].NFSe().ChaveAcesso) : "";
}

std::string TControllerFaturamentoNFSE::obterDANFSEPrefeitura(const std::string& chave) {
  fnfse->ObterDANFSE(chave);
  const nfse::TNFSeObterDANFSEResponse& r = fnfse->WebService.ObterDANFSE;
  // Success alone is not enough: an answer with errors or without a file path is treated as a
  // failure, because the callers open or copy the file at once.
  if (r.Sucesso && r.Erros.Count() == 0 && !r.PathNome.empty()) return r.PathNome;
  std::string t = "Não foi possível obter o DANFSE da prefeitura.";
  // Each error is added on a line of its own as "code - description", so the user sees the
  // municipality's reasons under the general message.
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) t += "\r" + r.Erros[i].Codigo + " - " + r.Erros[i].Descricao;
  throw core::ValidationError(t);
}

void TControllerFaturamentoNFSE::abrirDANFSEPrefeitura(const std::string& chave) {
  const std::string arquivo = obterDANFSEPrefeitura(chave);
  // When the desktop cannot open the file, it exists all the same, and the user is told where to
  // find it.
  if (!platform::os::openFile(arquivo)) session().interaction().inform("O DANFSE foi gravado em\r" + arquivo);
}

void TControllerFaturamentoNFSE::imprimirDaPrefeitura() {
  // The NFS-e is recorded already: a DANFSE the municipality does not give yet is
  // told, and printed later from the invoice. An NFS-e without the key the
  // municipality's DANFSE is asked by prints from the program's own form.
  try {
    const std::string chave = chaveDANFSEPrefeitura();
    if (chave.empty()) {
      prepararDANFSe({});
      fnfse->NotasFiscais[0].Imprimir();
      return;
    }
    abrirDANFSEPrefeitura(chave);
  } catch (const core::ValidationError& e) {
    // Only validation errors become a message here. Other exceptions, such as one from the
    // database, pass on to the caller.
    session().interaction().inform(e.what());
  }
}

// An invoice that cannot be read ends without a message. Unlike imprimirDaPrefeitura, errors are
// not caught, so a DANFSE the municipality refuses reaches the caller as an exception and is not
// replaced by the own form.
void TControllerFaturamentoNFSE::Imprimir(std::int32_t cdsaida) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return;
  if (c.danfseDaPrefeitura())
    if (const std::string chave = c.chaveDANFSEPrefeitura(); !chave.empty()) {
      c.abrirDANFSEPrefeitura(chave);
      return;
    }
  c.prepararDANFSe({});
  c.fnfse->NotasFiscais[0].Imprimir();
}

// Returns the path of the PDF, or empty when the invoice cannot be read; the exports count on that
// to tell whether something was written. With no folder given, the file goes to the user's
// temporary one.
std::string TControllerFaturamentoNFSE::ImprimirPDF(std::int32_t cdsaida, const std::filesystem::path& pasta) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return {};
  const std::filesystem::path destino = pasta.empty() ? platform::os::userTempDir() : pasta;
  // The key is looked up only if the municipality prints the document. An empty key, from either
  // side of the choice, leads to the own form below.
  if (const std::string chave = c.danfseDaPrefeitura() ? c.chaveDANFSEPrefeitura() : std::string(); !chave.empty()) {
    const std::filesystem::path obtido = c.obterDANFSEPrefeitura(chave);
    std::filesystem::create_directories(destino);
    const std::filesystem::path arquivo = destino / obtido.filename();
    std::error_code ec;
    // The obtained file may already be in the destination folder, and copying a file onto itself
    // is an error. If the target does not exist yet, equivalent does not answer true and the copy
    // is made; an older file of that name is replaced.
    if (!std::filesystem::equivalent(obtido, arquivo, ec))
      std::filesystem::copy_file(obtido, arquivo, std::filesystem::copy_options::overwrite_existing);
    return arquivo.string();
  }
  c.prepararDANFSe(destino);
  c.fnfse->NotasFiscais[0].ImprimirPDF();
  return c.fdanfse->ArquivoPDF();
}

// Writes the stored text unchanged and returns the file's path. Empty means the invoice could not
// be read, while an invoice without an authorised text throws.
std::string TControllerFaturamentoNFSE::ExportarXML(std::int32_t cdsaida, const std::filesystem::path& pasta) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return {};
  const std::string xml = TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada);
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  const std::filesystem::path destino = pasta.empty() ? platform::os::userTempDir() : pasta;
  std::filesystem::create_directories(destino);
  // Named by the note's long key: the company's state and CNPJ, model 56,
  // the invoice's issue month and its NFS-e number.
  const masterdata::TEmpresa& e = invoicing::sessionLists().Empresa();
  std::string cnpj;
  // Keeps the digits only: "12.345.678/0001-90" becomes "12345678000190", the bare form used to
  // build the name.
  for (char ch : e.nucnpj)
    if (ch >= '0' && ch <= '9') cnpj += ch;
  std::string chave;
  try {
    chave = nfse::GerarNomeNFSe(e.cduf, c.fsaida->dtemissao.dateTime(), cnpj, 56, c.fsaida->nunfse);
  } catch (const std::exception&) {
    // Company data that gives no key: the note's stored key, else its number.
    for (char ch : c.fsaida->nuchavenfse)
      if (ch >= '0' && ch <= '9') chave += ch;
    // Last resort, so that the file always has a name: an invoice with NFS-e number 123 and no
    // digits in its stored key becomes "123-nfse.xml".
    if (chave.empty()) chave = std::to_string(c.fsaida->nunfse);
  }
  const std::filesystem::path arquivo = destino / (chave + "-nfse.xml");
  // Binary mode keeps the line ends as stored. A file already there under the same name is
  // overwritten.
  std::ofstream(arquivo, std::ios::binary) << xml;
  return arquivo.string();
}

// Exports the authorised service invoices of a period, both end dates included, one PDF each. True
// needs at least one file. An exception from one invoice is not caught here: it ends the run and
// leaves the files written so far.
bool TControllerFaturamentoNFSE::exportarpdfnfse(const std::filesystem::path& pasta, const std::string& cdcliente,
                                                 core::Date dti, core::Date dtf) {
  std::string sql =
      "select saida.cdsaida from saida where saida.cdempresa = :e and saida.nudocfiscalicms = '98' "
      "and saida.nustdocumento = '00' and saida.dtemissao between :i and :f";
  platform::db::Params p{{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}};
  // Blank means no filter by customer; other text has to be a number or parseInt64 throws. The
  // sort is appended only afterwards, since a condition cannot follow "order by".
  if (!core::trimBlanks(cdcliente).empty()) {
    sql += " and saida.cdcliente = :c";
    p.add("c", core::parseInt64(core::trimBlanks(cdcliente)));
  }
  const std::vector<std::int32_t> codigos = notasNFSe(sql + " order by saida.cdsaida", p);
  auto progresso = session().interaction().startProgress("Exportando", 1);
  progresso->setMax(0, static_cast<double>(codigos.size()));
  bool algum = false;
  for (std::int32_t cd : codigos) {
    progresso->step(0, "Exportando");
    if (!ImprimirPDF(cd, pasta).empty()) algum = true;
  }
  return algum;
}

// The query serves as a filter: a code of another company, model or status gives an empty list, so
// the result is false and no PDF is made. The NF-e controller's list export relies on this form
// for its model 98 rows.
bool TControllerFaturamentoNFSE::exportarpdfnfse(const std::filesystem::path& pasta, std::int32_t cdsaida) {
  bool algum = false;
  for (std::int32_t cd : notasNFSe("select saida.cdsaida from saida where saida.cdempresa = :e and "
                                   "saida.nudocfiscalicms = '98' and saida.nustdocumento = '00' and saida.cdsaida = :c",
                                   {{"e", session().cdempresa()}, {"c", cdsaida}}))
    if (!ImprimirPDF(cd, pasta).empty()) algum = true;
  return algum;
}

// The null pointer is what tells email to attach no payment slips and to report a missing NFS-e
// with a message instead of an exception.
bool TControllerFaturamentoNFSE::EnviarEmailNFSE(std::int32_t cdsaida, const platform::db::Dataset& qry) {
  return email(cdsaida, qry, nullptr);
}

bool TControllerFaturamentoNFSE::EnviarEmailNFSEBoleto(std::int32_t cdsaida, const platform::db::Dataset& qry) {
  // The default values matter less than the pointer being set: it makes email attach the slips.
  // With no addresses filled in, those of the invoice stay in use.
  const EmailBoletos boletos;
  return email(cdsaida, qry, &boletos);
}

bool TControllerFaturamentoNFSE::EnviarEmailNFSEBoleto(const std::string& enderecos, std::int32_t cdsaida, bool direto,
                                                       std::int32_t cdsetboleto, const std::string& layout) {
  EmailBoletos boletos;
  boletos.enderecos = enderecos;
  boletos.direto = direto;
  boletos.cdsetboleto = cdsetboleto;
  boletos.layout = layout;
  // This variant gets no dataset from its caller, so it reads the invoice row itself; email needs
  // it to fill in the title and subject templates.
  platform::db::Query qry(session().confire());
  qry.setSql("select * from saida where cdsaida=:s and cdempresa=:e");
  qry.setParam("s", cdsaida);
  qry.setParam("e", session().cdempresa());
  qry.open();
  return email(cdsaida, qry, &boletos);
}

// Common path of the three public variants. It checks the invoice, its authorised text and the
// mail settings before any file is produced, then collects the attachments and hands the request
// over.
bool TControllerFaturamentoNFSE::email(std::int32_t cdsaida, const platform::db::Dataset& qry,
                                       const EmailBoletos* boletos) {
  invoicing::TSaida s;
  if (!s.LerDados(cdsaida)) return false;
  if (TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada).empty()) {
    const char* texto = "Nota Fiscal eletrônica de serviço inexistente.\rNão é possível enviar e-mail.";
    // With slips requested the caller gets an exception; without them the user sees a message and
    // the result is false.
    if (boletos) throw core::ValidationError(texto);
    session().interaction().inform(texto);
    return false;
  }
  s.tpsaida.verificarConfiguracaoEmail();
  messaging::TPFormatarEmail pedido;
  pedido.inicializarNota();
  invoicing::TModelSaida::set_lista_cco(s, pedido.email, pedido.listaemail);
  // Typed addresses replace the main recipients just taken from the invoice. The list in
  // listaemail is left as set_lista_cco filled it.
  if (boletos && !core::trimBlanks(boletos->enderecos).empty()) pedido.email = boletos->enderecos;
  if (boletos) pedido.bodireto = boletos->direto;
  pedido.dstitulo = messaging::TModelEventoEmail::TratarTitulo(s.tpsaida.dstituloemail, qry);
  pedido.dsassunto = messaging::TModelEventoEmail::TratarAssunto(s.tpsaida.dsassuntoemail, qry);
  const std::filesystem::path temp = platform::os::userTempDir();
  // Each path is closed by "\r", also the last one, so the slips' list can be appended directly:
  // "a-nfse.xml\rb.pdf\r" followed by the further files.
  pedido.listfile = ExportarXML(cdsaida, temp) + "\r" + ImprimirPDF(cdsaida, temp) + "\r";
  if (boletos) {
    finance::TduplicataList duplicatas;
    // Reads all receivables of this invoice, in code order, and limits them by company as well,
    // like the other queries here.
    duplicatas.LerSql("select * from duplicata where cdempresa=:e and cdsaida=:s order by cdduplicata",
                      {{"e", session().cdempresa()}, {"s", s.cdsaida}});
    pedido.listfile +=
        finance::TBoletoDuplicatas::GerarListaPDFBoleto(duplicatas, boletos->cdsetboleto, boletos->layout);
  }
  messaging::Formatar_Email(pedido);
  // True says that the request was handed to Formatar_Email; whether a message was sent is not
  // known at this point.
  return true;
}

}  // namespace orvane::einvoice
