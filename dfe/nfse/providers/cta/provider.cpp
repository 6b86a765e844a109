/*
 * Builds the RPS batch and the cancellation request, and turns the service's answers into errors,
 * summaries and stored notes. On emission PrepararEmitir may refuse the notes first;
 * GerarMsgDadosEmitir then wraps the XML already held by the notes into one message. The transport
 * class cleans an answer into UTF-8 markup before the TratarRetorno methods read it. Both of these
 * go through LerResposta, which collects the service's messages and sets Sucesso from their count,
 * so it has to run before Sucesso is tested. The component's note list is the shared state:
 * requests are built from it and GuardarNFSe writes returned documents back into it.
 */
#include "dfe/nfse/providers/cta/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/cta/gravar_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;

// The CNPJ (or CPF) as the layout wants it: its letters and digits, without the mask.
std::string cnpjSemMascara(const std::string& t) {
  // Letters keep their case and every other byte is dropped: "12.ABC.345/0001-67" gives
  // "12ABC345000167". An empty text gives an empty text.
  std::string r;
  for (char c : t)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
  return r;
}

using CE = pd::XmlElement;

// The family's chain of steps over an XML answer, in order.
using CtaPasso = std::string (*)(const std::string&);
// Each step receives what the step before it returned, so the order of this array is the order of
// the work in TratarRetornoCTA.
const CtaPasso kCtaLimpeza[] = {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
                                tratamento::ApertarTags, tratamento::Limpar};

std::string ctaTexto(CE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// The emission date of a returned NFS-e, day or year first; a text that is no date raises
// naming the element.
core::DateTime ctaDataNfse(CE nfse) {
  // datePart() drops a time of day that the text may carry, so only the day reaches r.Data.
  return leitura::DataResposta(ctaTexto(nfse, "DataEmissaoNFSe"), "DataEmissaoNFSe").datePart();
}

// The "dd/mm/yyyy" date and the "hh:mm:ss" time of a cancellation answer, each refused
// naming its element when it does not read.
core::DateTime ctaDataCancelamento(CE no) {
  // Both texts are read before either is tested, so a malformed time raises even when the date is
  // empty.
  const core::DateTime dia = leitura::DataDiaMesAno(ctaTexto(no, "data_nfse"), "data_nfse");
  const core::DateTime hora = leitura::Hora(ctaTexto(no, "hora_nfse"), "hora_nfse");
  // An empty date is returned as it is, whatever the time says. An empty time counts as midnight;
  // "14:30:00" adds 52,200,000 ms to the start of the day.
  return dia.isEmpty() ? dia : dia.addMs(hora.isEmpty() ? 0 : hora.msOfDay());
}

// One row pairs a taxation kind with the code sent for it. Several kinds share a code, so the
// pairing cannot be undone exactly.
struct CtaTributacao {
  TTipoTributacaoRPS valor;
  const char* codigo;
};
using TT = TTipoTributacaoRPS;
// The row order matters when reading a code back, because the first match wins: "2" reads as
// ttTribnoMunIsento and "3" as ttTribnoMunSuspensa, although four kinds are written as "2" and two
// as "3".
const CtaTributacao kCtaTributacao[] = {
    {TT::ttTribnoMun, "0"},         {TT::ttTribforaMun, "1"},         {TT::ttTribnoMunIsento, "2"},
    {TT::ttTribforaMunIsento, "2"}, {TT::ttTribnoMunImune, "2"},      {TT::ttTribforaMunImune, "2"},
    {TT::ttTribnoMunSuspensa, "3"}, {TT::ttTribforaMunSuspensa, "3"}, {TT::ttSimplesNacional, "4"},
    {TT::ttRetidonoMun, "5"}};

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceCTA200::Recepcionar(const std::string&, const std::string& m) {
  // The header argument is ignored. msgOrig_ keeps the message as it was given, before Executar
  // works on it.
  msgOrig_ = m;
  return Executar("", m, {"Informacoes"}, {});
}
std::string TZAZiNFSeXWebserviceCTA200::Cancelar(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", m, {"GerarNfseResposta"}, {});
}

std::string TZAZiNFSeXWebserviceCTA200::TratarRetornoCTA(const std::string& resposta) {
  std::string t = resposta;
  // A closing tag is the test for markup, so an answer holding no "</" at all is handled as plain
  // text.
  if (t.find("</") == std::string::npos) {
    // A text without markup is the service's message.
    pd::XmlDocument d;
    // The names "a" and "mensagem" are the ones LerResposta hands to ProcessarMensagemErros.
    // Changing them here alone would keep a plain-text refusal from being found where the reader
    // looks first.
    CE m = d.createRoot("a", "").addChild("mensagem");
    m.addChild("codigo", "");
    // Text that is already valid UTF-8, plain ASCII included, is kept. Otherwise it is taken as
    // Windows-1252: the single byte E3 followed by "o" is not valid UTF-8 and becomes "ão".
    m.addChild("Mensagem", core::trimControl(core::isValidUtf8(t) ? t : core::cp1252ToUtf8(t)));
    m.addChild("Correcao", "");
    t = d.toString(false);
  } else if (!core::isValidUtf8(t)) {
    // The conversion comes before the cleaning chain, so its steps receive UTF-8 whichever way the
    // answer arrived.
    t = core::cp1252ToUtf8(t);
  }
  for (CtaPasso passo : kCtaLimpeza) t = passo(t);
  return core::trimControl(t);
}

bool TNFSeR_CTA200::LerXml() {
  // A blank text and a document without a root both raise, so a return of true means that a root
  // was found.
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // An "Nfse" the service returned is one whatever it holds; otherwise "NOTA" marks it.
  const std::string raiz = core::lowerAscii(d.root().name());
  // The "||" binds tighter than "?:", so either condition alone selects txmlNFSe. The root name is
  // compared in lower case, while "NOTA" is searched for in capitals through the whole text.
  tpXML = raiz == "nfse" || Arquivo.find("NOTA") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  if (tpXML == TtpXML::txmlNFSe) LerCampoLink();
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return true;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCTA200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderCTA200>(c);
}

void TZAZiNFSeProviderCTA200::Configuracao() {
  // The base configuration runs first because the assignments below replace some of its values.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.DetalharServico = true;
  g.ConsultaLote = g.ConsultaNFSe = false;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAcesso = true;
  // The access key is the credential this family needs: it enters the security key of both
  // messages.
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso()};
  g.ServicosDisponibilizados.EnviarLoteAssincrono = g.ServicosDisponibilizados.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigWebServices& w = ConfigWebServices();
  // The batch takes its version from VersaoAtrib and the cancellation from VersaoDados. Both write
  // it under the AtribVerLote name, giving versao="2.00" on either root, so the two values are set
  // together.
  w.VersaoDados = w.VersaoAtrib = "2.00";
  w.AtribVerLote = "versao";
  TConfigMsgDados& m = ConfigMsgDados();
  // The message roots are created with an empty namespace, and the configured namespaces are
  // cleared to agree with that.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
  // Refused, the cancellation answer brings errors; taken, it brings none.
  ConfigGeral().CancelamentoSemErrosConfirma = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderCTA200::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_CTA200>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderCTA200::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_CTA200>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderCTA200::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceCTA200>(owner_, metodo, EnderecoDoServico(metodo), "POST", "");
}

std::string TZAZiNFSeProviderCTA200::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const {
  // The first row with this kind gives the code. A kind outside the table gives an empty text, not
  // a default code.
  for (const CtaTributacao& c : kCtaTributacao)
    if (c.valor == t) return c.codigo;
  return {};
}
TTipoTributacaoRPS TZAZiNFSeProviderCTA200::StrToTipoTributacaoRPS(bool& ok, std::string_view s) const {
  for (const CtaTributacao& c : kCtaTributacao)
    if (core::equalsIgnoreCase(c.codigo, s)) {
      ok = true;
      return c.valor;
    }
  // The value returned with a failure is also the proper reading of "0", so a caller can tell the
  // two apart only by testing ok.
  ok = false;
  return TT::ttTribnoMun;
}

// ---------------- requests ----------------

std::string TZAZiNFSeProviderCTA200::ChaveSeguranca(const std::string& cnpj, const std::string& chave,
                                                    const std::string& dataHora, bool lote) {
  // The three parts are joined without separators, so their order is part of the key. The
  // conversion comes before the hash because the digest depends on the bytes: "ç" is two bytes in
  // UTF-8 and one in Windows-1252.
  const std::string bytes = core::utf8ToCp1252(cnpj + chave + dataHora);
  // The two forms are not interchangeable. The batch encodes the 64 hexadecimal characters of the
  // digest as text, giving 88 Base64 characters; the cancellation encodes the 20 raw bytes of
  // SHA-1, giving 28.
  return lote ? pd::base64Encode(pd::hexLower(pd::sha256(bytes))) : pd::base64Encode(pd::sha1(bytes));
}

std::string TZAZiNFSeProviderCTA200::DataHoraMensagem() const {
  const core::CivilDateTime c = owner_.Relogio.agora().civil();
  // The text takes 19 characters plus the terminator, so 24 bytes hold it. It carries no time
  // zone.
  char b[24];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return b;
}

std::string TZAZiNFSeProviderCTA200::Producao() const {
  // Here "2" means production and "1" anything else, the reverse of the "ambiente" codes in the
  // CTAConsult header. The const_cast is there to call ConfigGeral() from a const method; the
  // setting is only read.
  return const_cast<TZAZiNFSeProviderCTA200*>(this)->ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao ? "2"
                                                                                                              : "1";
}

std::string TZAZiNFSeProviderCTA200::PrepararRpsParaLote(const std::string& rps) {
  return "<Rps>" + ExtrairConteudoTag(rps, "Rps", false, true) + "</Rps>";
}

void TZAZiNFSeProviderCTA200::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The layout has five service lines of whole quantities: a note with more is refused,
  // not cut, and a fraction is refused, not rounded.
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The loop goes on after a refused note, so the user gets an X800 for each note over the limit
  // in a single attempt. Five items pass and six are refused.
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const std::size_t n = notas[i].NFSe().Servico.ItemServico.Count();
    // The error text spells out the 5 itself, so a change to kLinhas has to be carried into the
    // message as well.
    if (n > static_cast<std::size_t>(TNFSeW_CTA200::kLinhas))
      AdicionarErro(r, "X800",
                    "Erro de Validação: o RPS " + notas[i].NFSe().IdentificacaoRps.Numero + " tem " + std::to_string(n) +
                        " itens de serviço; o layout admite no máximo 5.");
  }
  // This check adds its errors to the same list, and the count is tested only afterwards, so both
  // kinds of refusal are reported together before the base class does its part.
  comum::ConferirQuantidadesInteiras(notas, r);
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

std::string TZAZiNFSeProviderCTA200::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

std::string TZAZiNFSeProviderCTA200::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string&) {
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The date-time is taken once and used in both the key and "DataEmissao". Asking the clock twice
  // could cross a second, and the key would no longer match the date sent beside it.
  const std::string dh = DataHoraMensagem();
  pd::XmlDocument d;
  CE raiz = d.createRoot("RpsNfse", "");
  raiz.setAttribute(ConfigWebServices().AtribVerLote, ConfigWebServices().VersaoAtrib);
  // The batch number travels as an attribute only when the configuration names one for it.
  if (!ConfigGeral().Identificador.empty()) raiz.setAttribute(ConfigGeral().Identificador, r.NumeroLote);
  raiz.addChild("ChaveSeguranca", ChaveSeguranca(cnpjSemMascara(em.CNPJ), em.WSChaveAcesso, dh, true));
  raiz.addChild("Producao", Producao());
  CE p = raiz.addChild("Prestador");
  // The batch must hold at least one note. The state registration and the two yes/no flags below
  // are read from the first note and stand for the whole batch, while the CNPJ and municipal
  // registration come from the configured issuer.
  const TNFSe& primeira = notas[0].NFSe();
  p.addChild("DataEmissao", dh);
  p.addChild("Cnpj", cnpjSemMascara(em.CNPJ));
  p.addChild("InscricaoEstadual", primeira.Prestador.IdentificacaoPrestador.InscricaoEstadual);
  p.addChild("InscricaoMunicipal", em.InscMun);
  p.addChild("OptanteSimplesNacional", SimNaoToStr(primeira.OptanteSimplesNacional));
  p.addChild("IncentivoFiscalImunidade", SimNaoToStr(primeira.IncentivadorCultural));
  // This empty element only marks the place where the notes go once the document has become text.
  raiz.addChild("ListaRps");
  std::string lista;
  // The notes keep the order of the component's list.
  for (std::size_t i = 0; i < notas.Count(); ++i) lista += PrepararRpsParaLote(notas[i].XmlRps);
  std::string t = d.toString(true);
  // The notes are already serialized XML, so they are spliced in as text; adding them as an
  // element's value would escape their tags. The replacement relies on the empty element being
  // written exactly as "<ListaRps/>", which is 11 characters long.
  const std::size_t marca = t.find("<ListaRps/>");
  if (marca != std::string::npos) t.replace(marca, 11, "<ListaRps>" + lista + "</ListaRps>");
  return t;
}

void TZAZiNFSeProviderCTA200::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // A blank number or reason stops here, before r.ArquivoEnvio is filled. Only the first missing
  // field is reported.
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.MotCancelamento).empty()) return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  const std::string dh = DataHoraMensagem();
  pd::XmlDocument d;
  CE raiz = d.createRoot("CancelaNfse", "");
  raiz.setAttribute(ConfigWebServices().AtribVerLote, ConfigWebServices().VersaoDados);
  raiz.setAttribute("Id", i.NumeroNFSe);
  // The false selects the SHA-1 form of the key. It uses the same dh that goes into "DataEmissao"
  // below.
  raiz.addChild("ChaveSeguranca", ChaveSeguranca(cnpjSemMascara(em.CNPJ), em.WSChaveAcesso, dh, false));
  raiz.addChild("Producao", Producao());
  CE p = raiz.addChild("Prestador");
  p.addChild("DataEmissao", dh);
  p.addChild("Cnpj", cnpjSemMascara(em.CNPJ));
  CE id = raiz.addChild("Nfse").addChild("IdentificacaoNfse");
  id.addChild("Numero", i.NumeroNFSe);
  id.addChild("Justificativa", i.MotCancelamento);
  r.ArquivoEnvio = d.toString(false);
}

// ---------------- answers ----------------

void TZAZiNFSeProviderCTA200::ProcessarMensagemErros(CE raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                                                     const std::string& mensagem) {
  if (!raiz) return;
  // One list: a second could hold the error the first does not.
  CE no = comum::FilhoUnico(raiz, lista);
  // The search widens step by step: the named list, then "Rps", then the root itself, so messages
  // placed directly under the root are still found.
  if (!no) no = comum::FilhoUnico(raiz, "Rps");
  if (!no) no = raiz;
  std::vector<CE> ms = no.children(mensagem);
  // "ListadeErros" is tried only when the chosen element has no child with the expected message
  // name.
  if (ms.empty()) ms = no.children("ListadeErros");
  for (CE m : ms) {
    const std::string t = core::trimControl(m.text());
    // An empty message element is not an error. Counting it would make LerResposta mark a good
    // answer as failed.
    if (t.empty()) continue;
    r.Erros.New().Descricao = t;
  }
}

bool TZAZiNFSeProviderCTA200::LerResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  // On false the callers return at once and leave the document alone.
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::ErroVazio)) return false;
  ProcessarMensagemErros(d.root(), r, "a", "mensagem");
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

void TZAZiNFSeProviderCTA200::GuardarNFSe(CE nfse, const std::string& numeroRps, const std::string& numeroNota) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // With an RPS number the search is by that number alone; the NFS-e number is used only when
  // there is no RPS number. An RPS number that matches no note therefore leads to a new note
  // below.
  TNotaFiscal* n = !numeroRps.empty() ? notas.FindByRps(numeroRps) : notas.FindByNFSe(numeroNota);
  const std::string xml = nfse.standaloneXml();
  if (n) {
    n->SetXmlNfse(xml);
  } else {
    notas.LoadFromString(xml);
    // The note just loaded is taken from the end of the list; an empty list gives null and nothing
    // is stored.
    n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
  }
  if (!n) return;
  // The family's reader takes only the link from a returned NFS-e, so the number is set here,
  // before the file is saved.
  if (!numeroNota.empty()) n->NFSe().Numero = numeroNota;
  SalvarXmlNfse(*n);
}

void TZAZiNFSeProviderCTA200::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    CE raiz = d.root();
    const std::vector<CE> nfses = raiz.children("Nfse");
    // An answer without NFS-e gets X203 only if it brought no message; otherwise the service's own
    // errors already explain it.
    if (nfses.empty() && r.Sucesso) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every NFS-e is read whole before any note is stored: a damaged one (a date that is
    // none, a number given twice, a document the reader refuses) refuses the whole answer.
    struct Lida {
      CE no;
      std::string rps, numero, link, verificacao;
      core::DateTime data;
    };
    std::vector<Lida> lidas;
    std::vector<std::string> xmls;
    for (CE n : nfses) {
      // An "&amp;" still present in the link after parsing is undone here: "?a=1&amp;b=2" becomes
      // "?a=1&b=2".
      lidas.push_back({n, ctaTexto(comum::FilhoUnico(n, "IdentificacaoRps"), "Numero"), ctaTexto(n, "NumeroNFSe"),
                       core::replaceAll(ctaTexto(n, "LinkNFSe"), "&amp;", "&"), ctaTexto(n, "CodigoVerificacao"),
                       ctaDataNfse(n)});
      xmls.push_back(n.standaloneXml());
    }
    // This trial reading of every document has to stay ahead of the loop below, which changes the
    // notes.
    comum::LerNotasAntes(*this, xmls);
    for (const Lida& l : lidas) {
      // The fields of r are overwritten on each pass and end with the last NFS-e of the answer;
      // r.Resumos keeps one entry for each.
      r.NumeroNota = l.numero;
      r.Data = l.data;
      r.Link = l.link;
      r.CodigoVerificacao = l.verificacao;
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroNota = r.NumeroNota;
      s.Data = r.Data;
      s.Link = r.Link;
      s.CodigoVerificacao = r.CodigoVerificacao;
      s.NumeroRps = l.rps;
      GuardarNFSe(l.no, l.rps, r.NumeroNota);
    }
    // The RPS number and state are read only from a failed answer, where they tell which RPS was
    // refused.
    if (!r.Sucesso)
      if (CE rp = raiz.child("Rps")) {
        r.NumeroRps = ctaTexto(rp, "NumeroRPS");
        r.DescSituacao = ctaTexto(rp, "EstadoDoRPS");
        TNFSeResumoCollectionItem& s = r.Resumos.New();
        s.NumeroRps = r.NumeroRps;
        s.DescSituacao = r.DescSituacao;
      }
  } catch (const std::exception& e) {
    // Reading failures, such as a text that is no date, arrive here too and are reported under the
    // same X999 prefix.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderCTA200::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  // The exact lower-case tag, without attributes, separates the two answer shapes: without it the
  // fields sit directly in the root, with it they sit in "nf" under each "nfse".
  const bool comNfse = r.ArquivoRetorno.find("<nfse>") != std::string::npos;
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    CE raiz = d.root();
    // Fills r from one element and copies the values into a new summary. Everything is read before
    // Resumos.New(), so a date that raises leaves no half-filled summary behind.
    auto campos = [&](CE no) -> TNFSeResumoCollectionItem& {
      r.NumeroNota = ctaTexto(no, "numero_nfse");
      r.SerieNota = ctaTexto(no, "serie_nfse");
      r.Data = ctaDataCancelamento(no);
      r.Link = core::replaceAll(ctaTexto(no, "link_nfse"), "&amp;", "&");
      r.Protocolo = ctaTexto(no, "cod_verificador_autenticidade");
      r.Situacao = ctaTexto(no, "situacao_codigo_nfse");
      r.DescSituacao = ctaTexto(no, "situacao_descricao_nfse");
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroNota = r.NumeroNota;
      s.SerieNota = r.SerieNota;
      s.Data = r.Data;
      s.Link = r.Link;
      s.Protocolo = r.Protocolo;
      s.Situacao = r.Situacao;
      s.DescSituacao = r.DescSituacao;
      return s;
    };
    if (!comNfse) {
      campos(raiz);
      // Neither the cancelled NFS-e nor a message: the cancellation is not confirmed.
      if (r.Erros.Count() == 0 && r.NumeroNota.empty()) {
        // The call to campos has just added a blank summary, which must not remain in an answer
        // that names no note.
        r.Resumos.Clear();
        AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
      }
      ConferirNumeroCancelado(r);
      return;
    }
    const std::vector<CE> nfses = raiz.children("nfse");
    if (nfses.empty() && r.Sucesso) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Each entry's NFS-e and RPS come once: a second copy refuses the answer before any
    // note takes one, rather than the first being read as the cancelled note.
    for (CE n : nfses) {
      // The result is discarded on purpose: the call matters for raising on a second "rps". The
      // date of each "nf" is likewise read here only to raise early.
      comum::FilhoUnico(n, "rps");
      if (CE nf = comum::FilhoUnico(n, "nf")) ctaDataCancelamento(nf);
    }
    for (CE n : nfses) {
      // An entry without its "nf" names no NFS-e: it belongs to no note.
      CE nf = n.child("nf");
      if (!nf) continue;
      campos(nf);
      // r.NumeroNota was set by campos just above, so the two calls must stay in this order for
      // the document to reach its own note.
      GuardarNFSe(n, ctaTexto(n.child("rps"), "nro_recibo_provisorio"), r.NumeroNota);
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  ConferirNumeroCancelado(r);
}

// An answer about another NFS-e than the one asked confirms nothing of ours.
void TZAZiNFSeProviderCTA200::ConferirNumeroCancelado(TNFSeCancelaNFSeResponse& r) {
  // The numbers are compared only when there are no errors, so an answer that has already failed
  // is not also reported as being about another note.
  if (r.Erros.Count() == 0 && CancelamentoDeOutraNFSe(r, r.InfCancelamento.NumeroNFSe, r.NumeroNota, "respondido"))
    r.Sucesso = false;
}

}  // namespace orvane::dfe::nfse
