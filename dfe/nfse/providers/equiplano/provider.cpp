/*
 * Connects the NFS-e component to the Equiplano service, from configuration and message building
 * to signing, SOAP transport and the reading of answers. The provider builds a message, has it
 * signed as a whole and later parses the answer through LerResposta; the web service class wraps
 * the message in the SOAP operation of its method and unwraps what comes back. The configured
 * element names are shared by message building and signing, so both must agree on them. Notes
 * found in an answer are matched to the loaded ones by LocalizarNfse and stored by ArmazenarNfses,
 * after the whole answer has been read.
 */
#include "dfe/nfse/providers/equiplano/provider.h"

#include <cstdlib>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/equiplano/gravar_xml.h"
#include "dfe/nfse/providers/equiplano/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using EE = pd::XmlElement;

// The message namespace of every Equiplano document and the namespace of its services.
constexpr const char* kEquiplanoMensagens = "http://www.equiplano.com.br/esnfs";
// Used by CriarServiceClient when the web service configuration names no namespace.
constexpr const char* kEquiplanoServicos = "http://services.enfsws.es";

// One SOAP operation of the family: the service, its body element, action and the
// answer element inside "return".
struct EquiplanoOperacao {
  TMetodo metodo;
  // Carries the "ser" prefix, which chamar declares together with the service namespace when it
  // sends the message.
  const char* elemento;
  const char* acao;
  // Written without a prefix; TratarRetornoEquiplano walks to it through "return".
  const char* resposta;
};
// chamar looks its method up here, and a method without a row ends in NaoImplementado.
const EquiplanoOperacao kEquiplanoOperacoes[] = {
    {TMetodo::tmRecepcionar, "ser:esRecepcionarLoteRps", "urn:esRecepcionarLoteRps", "esEnviarLoteRpsResposta"},
    {TMetodo::tmConsultarSituacao, "ser:esConsultarSituacaoLoteRps", "urn:esConsultarSituacaoLoteRps",
     "esConsultarSituacaoLoteRpsResposta"},
    {TMetodo::tmConsultarLote, "ser:esConsultarLoteRps", "urn:esConsultarLoteRps", "esConsultarLoteRpsResposta"},
    {TMetodo::tmConsultarNFSePorRps, "ser:esConsultarNfsePorRps", "urn:esConsultarNfsePorRps",
     "esConsultarNfsePorRpsResposta"},
    {TMetodo::tmConsultarNFSe, "ser:esConsultarNfse", "urn:esConsultarNfse", "esConsultarNfseResposta"},
    {TMetodo::tmCancelarNFSe, "ser:esCancelarNfse", "urn:esCancelarNfse", "esCancelarNfseResposta"},
};

// The batch status codes of the family, their values and descriptions.
struct EquiplanoSituacao {
  // Compared as text after trimming, so "1" is known but "01" is not.
  const char* codigo;
  TSituacaoLoteRps valor;
  const char* descricao;
};
// The first row also supplies the value StrToSituacaoLoteRps returns for an unknown code, so
// reordering the rows changes that value.
const EquiplanoSituacao kEquiplanoSituacoes[] = {
    {"1", TSituacaoLoteRps::sLoteNaoProcessado, "Lote Não Processado"},
    {"2", TSituacaoLoteRps::sLoteProcessadoErro, "Lote Processado com Erro"},
    {"3", TSituacaoLoteRps::sLoteProcessadoAviso, "Lote Processado com Aviso"},
    {"4", TSituacaoLoteRps::sLoteProcessadoSucesso, "Lote Processado com Sucesso"},
};

// The municipalities of the family and their numbers in the Equiplano system, for a
// city table whose entry lacks "CodigoCidade".
struct EquiplanoCidade {
  int ibge;
  const char* nome;
  const char* codigo;
};
// Searched by the IBGE number: 4127700 gives "136". The codes are kept as text because they go
// into idEntidade as they stand.
const EquiplanoCidade kEquiplanoCidades[] = {
    {4100806, "Alvorada do Sul", "350"},   {4103453, "Cafelandia", "57"},
    {4104428, "Candoi", "7"},              {4104451, "Cantagalo", "51"},
    {4104501, "Capanema", "50"},           {4107009, "Curiuva", "189"},
    {4107207, "Dois Vizinhos", "68"},      {4107736, "Fernandes Pinheiro", "140"},
    {4108403, "Francisco Beltrao", "35"},  {4110201, "Inacio Martins", "88"},
    {4111258, "Itaperucu", "79"},          {4113304, "Laranjeiras do Sul", "53"},
    {4119806, "Planalto", "30"},           {4120150, "Porto Barreiro", "51"},
    {4120606, "Prudentopolis", "28"},      {4121406, "Realeza", "49"},
    {4121703, "Reserva", "39"},            {4122008, "Rio Azul", "19"},
    {4122156, "Rio Bonito do Iguacu", "85"}, {4124400, "Santo Antonio do Sudoeste", "58"},
    {4124806, "Sao Joao", "48"},           {4125209, "Sao Jorge D Oeste", "163"},
    {4126306, "Senges", "61"},             {4127700, "Toledo", "136"},
    {4127965, "Turvo", "69"},              {4128658, "Virmond", "77"},
};

// The family's chain over the SOAP body, before the walk to the answer element; the
// prefixes go after it, from the answer element found.
using EquiplanoPasso = std::string (*)(const std::string&);
// The order counts: a declaration inside escaped text becomes a tag only after the entities are
// decoded, so it can be removed only then.
const EquiplanoPasso kEquiplanoLimpeza[] = {tratamento::Limpar, tratamento::DecodificarEntidades,
                                            tratamento::RemoverDeclaracao, tratamento::ApertarTags};
const EquiplanoPasso kEquiplanoAposCaminho[] = {tratamento::RemoverPrefixos};

std::string eqTexto(EE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// A date of an answer element, year or day first; a text that is no date raises naming
// the element (the answer is then not taken).
core::DateTime eqDataHora(EE no, const char* tag, bool comHora = true) {
  const core::DateTime dt = leitura::DataResposta(eqTexto(no, tag), tag);
  // Without the time only the day is kept, so an emission at 14:30 is returned as that day alone.
  return comHora ? dt : dt.datePart();
}

// Brings RPS numbers to one form for comparison: "007" gives "7", "000" gives "0", and a text
// without digits gives an empty text rather than a zero.
std::string eqSemZeros(const std::string& s) {
  const std::string d = digitsOf(s);
  const std::size_t p = d.find_first_not_of('0');
  return p == std::string::npos ? (d.empty() ? d : "0") : d.substr(p);
}

// A message root in the prefix "es" bound to the family's namespace; its children are
// unprefixed, as the layout writes them.
EE eqRaiz(pd::XmlDocument& d, const std::string& nome) {
  EE r = d.createRoot("es:" + nome, "");
  // The prefix is bound here by hand because the root is created with the prefix already in its
  // name and an empty namespace.
  r.setAttribute("xmlns:es", kEquiplanoMensagens);
  return r;
}

}  // namespace

// ---------------- transport ----------------

TZAZiNFSeXWebserviceEquiplano::TZAZiNFSeXWebserviceEquiplano(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                             std::string servicoNs)
    : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), servicoNs_(std::move(servicoNs)) {}

std::string TZAZiNFSeXWebserviceEquiplano::Corpo(const std::string& elemento, const std::string& cabecalho,
                                                 const std::string& msg) {
  // The header and the message travel as text inside ser:nrVersaoXml and ser:xml, so their markup
  // must be escaped or it would become part of the SOAP body itself. The element name comes from
  // the operation table and is written as it is.
  return "<" + elemento + "><ser:nrVersaoXml>" + Escapar(cabecalho) + "</ser:nrVersaoXml><ser:xml>" + Escapar(msg) +
         "</ser:xml></" + elemento + ">";
}

// Reduces the SOAP body to the answer element. The cleaning steps run first so that the walk finds
// real tags, and the prefixes go last, which lets the provider look up names such as protocolo or
// listaNfse unprefixed.
std::string TZAZiNFSeXWebserviceEquiplano::TratarRetornoEquiplano(const std::string& corpo,
                                                                  const std::string& elementoResposta) {
  std::string t = corpo;
  for (EquiplanoPasso p : kEquiplanoLimpeza) t = p(t);
  t = CaminharResposta(core::trimControl(t), {"return", elementoResposta});
  for (EquiplanoPasso p : kEquiplanoAposCaminho) t = p(t);
  return t;
}

// The shared path of every operation: find the table row, send the wrapped message, check for a
// fault and unwrap the answer.
std::string TZAZiNFSeXWebserviceEquiplano::chamar(TMetodo m, const std::string& cabecalho, const std::string& msg) {
  const EquiplanoOperacao* op = nullptr;
  // The loop does not stop at a match, so a second row for the same method would win over the
  // first; the table has one row per method.
  for (const EquiplanoOperacao& o : kEquiplanoOperacoes)
    if (o.metodo == m) op = &o;
  if (!op) NaoImplementado("solicitado");
  msgOrig_ = msg;
  // The body of the SOAP answer, unwalked; the family's steps find the answer in it.
  const std::string corpo = Executar(op->acao, Corpo(op->elemento, cabecalho, msg), {},
                                     {"xmlns:ser=\"" + Escapar(servicoNs_) + "\""});
  // Checked before the walk, because a fault holds no answer element to walk to.
  VerificarFalhaSoap(Retorno());
  return TratarRetornoEquiplano(corpo, op->resposta);
}

// This operation and the five after it differ only in the method they pass, which selects the
// element, the action and the answer name from the table.
std::string TZAZiNFSeXWebserviceEquiplano::Recepcionar(const std::string& c, const std::string& m) {
  return chamar(TMetodo::tmRecepcionar, c, m);
}
std::string TZAZiNFSeXWebserviceEquiplano::ConsultarSituacao(const std::string& c, const std::string& m) {
  return chamar(TMetodo::tmConsultarSituacao, c, m);
}
std::string TZAZiNFSeXWebserviceEquiplano::ConsultarLote(const std::string& c, const std::string& m) {
  return chamar(TMetodo::tmConsultarLote, c, m);
}
std::string TZAZiNFSeXWebserviceEquiplano::ConsultarNFSePorRps(const std::string& c, const std::string& m) {
  return chamar(TMetodo::tmConsultarNFSePorRps, c, m);
}
std::string TZAZiNFSeXWebserviceEquiplano::ConsultarNFSe(const std::string& c, const std::string& m) {
  return chamar(TMetodo::tmConsultarNFSe, c, m);
}
std::string TZAZiNFSeXWebserviceEquiplano::Cancelar(const std::string& c, const std::string& m) {
  return chamar(TMetodo::tmCancelarNFSe, c, m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderEquiplano(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderEquiplano>(c);
}

void TZAZiNFSeProviderEquiplano::Configuracao() {
  // The base settings come first so that the assignments below override them.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.DetalharServico = true;
  // TNFSeR_Equiplano reads this separator back and turns it into line breaks in the descriptions.
  g.QuebradeLinha = ";";
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // These six services match the six rows of kEquiplanoOperacoes; enabling another one here needs
  // a row there as well.
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse =
      s.CancelarNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  TConfigAssinar& a = ConfigAssinar();
  // The single RPS goes unsigned into the batch; the signature covers the finished message
  // instead.
  a.Rps = false;
  a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = a.CancelarNFSe = true;
  a.ReferenciaDocumento = true;
  TConfigMsgDados& m = ConfigMsgDados();
  // One namespace serves all messages, so it is also set on those of services that are not enabled
  // above.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe})
    e->xmlns = kEquiplanoMensagens;
  // The same prefix that eqRaiz writes into the root of each message.
  m.Prefixo = "es";
  m.UsarNumLoteConsLote = true;
  m.DadosCabecalho = "1";
  // For the messages, DocElemento gives the root that eqRaiz creates, and both names are handed to
  // the signing step by AssinarMensagem. Renaming one therefore changes what is sent as well as
  // what is signed.
  m.XmlRps.InfElemento = "rps";
  m.XmlRps.DocElemento = "rps";
  m.LoteRps.InfElemento = "lote";
  // The name has no "es" of its own, unlike the query and cancellation roots: eqRaiz makes
  // es:enviarLoteRpsEnvio here but es:esConsultarLoteRpsEnvio for the batch query.
  m.LoteRps.DocElemento = "enviarLoteRpsEnvio";
  m.ConsultarSituacao.InfElemento = "prestador";
  m.ConsultarSituacao.DocElemento = "esConsultarSituacaoLoteRpsEnvio";
  m.ConsultarLote.InfElemento = "prestador";
  m.ConsultarLote.DocElemento = "esConsultarLoteRpsEnvio";
  m.ConsultarNFSeRps.InfElemento = "rps";
  m.ConsultarNFSeRps.DocElemento = "esConsultarNfsePorRpsEnvio";
  m.ConsultarNFSe.InfElemento = "prestador";
  m.ConsultarNFSe.DocElemento = "esConsultarNfseEnvio";
  m.CancelarNFSe.InfElemento = "prestador";
  m.CancelarNFSe.DocElemento = "esCancelarNfseEnvio";
  TConfigSchemas& sc = ConfigSchemas();
  for (std::string* n : {&sc.ConsultarNFSePorChave, &sc.ConsultarNFSePorFaixa, &sc.ConsultarNFSeServicoPrestado,
                         &sc.ConsultarNFSeServicoTomado, &sc.GerarNFSe, &sc.RecepcionarSincrono, &sc.SubstituirNFSe,
                         &sc.AbrirSessao, &sc.FecharSessao, &sc.Teste, &sc.GerarToken, &sc.EnviarEvento,
                         &sc.ConsultarEvento, &sc.ConsultarDFe, &sc.ConsultarParam, &sc.ConsultarSeqRps,
                         &sc.ConsultarLinkNFSe, &sc.ObterDANFSE})
    *n = "***";
  sc.Recepcionar = "esRecepcionarLoteRpsEnvio_v01.xsd";
  sc.ConsultarSituacao = "esConsultarSituacaoLoteRpsEnvio_v01.xsd";
  sc.ConsultarLote = "esConsultarLoteRpsEnvio_v01.xsd";
  sc.ConsultarNFSeRps = "esConsultarNfsePorRpsEnvio_v01.xsd";
  sc.ConsultarNFSe = "esConsultarNfseEnvio_v01.xsd";
  sc.CancelarNFSe = "esCancelarNfseEnvio_v01.xsd";
  // The family's schemas do not ship with the program: the messages are built by the
  // XML writer from the layout and the service checks them.
  sc.Validar = false;
}

std::string TZAZiNFSeProviderEquiplano::CodigoCidade() {
  const std::string doParam = core::trimControl(ConfigGeral().Params.ValorParametro("CodigoCidade"));
  // The value from the city table wins over the built-in list. An empty or non-numeric CodIBGE
  // becomes 0 in atoi, matches no row and gives an empty code.
  return doParam.empty() ? CodigoCidadeDoMunicipio(std::atoi(ConfigGeral().CodIBGE.c_str())) : doParam;
}

std::string TZAZiNFSeProviderEquiplano::CodigoCidadeDoMunicipio(int ibge) {
  for (const EquiplanoCidade& c : kEquiplanoCidades)
    if (c.ibge == ibge) return c.codigo;
  // An empty code means the municipality is not in the list; PrepararEmitir reports that as X131.
  return {};
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderEquiplano::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Equiplano>(*this, nfse);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderEquiplano::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Equiplano>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderEquiplano::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  // The environment picks the whole set of addresses, and the error below names that environment
  // so the user knows which one lacks its URL.
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  // The address is checked per method, so one missing URL stops only the operation that needs it.
  if (core::trimControl(info.Endereco(metodo)).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  // A namespace that is blank after trimming counts as not configured.
  const std::string ns = core::trimControl(info.NameSpace).empty() ? kEquiplanoServicos : info.NameSpace;
  return std::make_unique<TZAZiNFSeXWebserviceEquiplano>(owner_, metodo, EnderecoDoServico(metodo), ns);
}

// ---------------- codes ----------------

std::string TZAZiNFSeProviderEquiplano::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const {
  for (const EquiplanoSituacao& s : kEquiplanoSituacoes)
    if (s.valor == t) return s.codigo;
  // A value outside the family's four has no code, and the result is empty.
  return {};
}
// Callers must look at ok before using the result, because an unknown code still returns a
// valid-looking value, that of the first row.
TSituacaoLoteRps TZAZiNFSeProviderEquiplano::StrToSituacaoLoteRps(bool& ok, std::string_view s) const {
  const std::string t = core::trimControl(s);
  for (const EquiplanoSituacao& x : kEquiplanoSituacoes)
    if (t == x.codigo) {
      ok = true;
      return x.valor;
    }
  ok = false;
  return kEquiplanoSituacoes[0].valor;
}
std::string TZAZiNFSeProviderEquiplano::SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const {
  for (const EquiplanoSituacao& s : kEquiplanoSituacoes)
    if (s.valor == t) return s.descricao;
  return {};
}

// ---------------- messages ----------------

void TZAZiNFSeProviderEquiplano::ProcessarMensagemErros(EE mensagem, TNFSeWebserviceResponse& r) {
  // LerResposta passes on whatever it found for mensagemRetorno, so an answer without that element
  // arrives here as null and simply has no errors.
  if (!mensagem) return;
  // One list: a second could hold the error the first does not.
  EE lista = comum::FilhoUnico(mensagem, "listaErros");
  // Without a list the errors are looked for directly under the message element.
  if (!lista) lista = mensagem;
  for (EE e : lista.children("erro")) {
    // Each entry added here also decides success: LerResposta counts them right after this call.
    TNFSeEventoCollectionItem& i = r.Erros.New();
    i.Codigo = eqTexto(e, "cdMensagem");
    i.Descricao = eqTexto(e, "dsMensagem");
  }
}

std::string TZAZiNFSeProviderEquiplano::PrepararRpsParaLote(const std::string& xmlRps) {
  // Only the content is taken over and put in a bare rps tag, so attributes on the original root,
  // such as a namespace declaration, do not enter the batch.
  return "<rps>" + ConteudoDoElemento(xmlRps, "rps") + "</rps>";
}

std::string TZAZiNFSeProviderEquiplano::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

void TZAZiNFSeProviderEquiplano::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The code is needed for idEntidade in the batch's prestador, so its absence stops the emission
  // before any note is examined.
  if (CodigoCidade().empty())
    return AdicionarErro(r, "X131", "Código da cidade no Equiplano (CodigoCidade) não informado na tabela de cidades.");
  // A service code without a sub-item has no place in the layout: refused before sending.
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i) {
    const TDadosServico& s = owner_.NotasFiscais[i].NFSe().Servico;
    // A note with a national service code skips the item and sub-item check.
    if (!core::trimControl(s.CodigoServicoNacional).empty()) continue;
    std::vector<std::string> codigos;
    // Fewer than two items means a single service built from the note's own code, so that code is
    // the one checked. From two items on each is checked by itself, and an item without a code of
    // its own falls back to the note's.
    if (s.ItemServico.Count() < 2) codigos.push_back(s.ItemListaServico);
    else
      for (std::size_t k = 0; k < s.ItemServico.Count(); ++k)
        codigos.push_back(core::trimControl(s.ItemServico[k].CodServ).empty() ? s.ItemListaServico
                                                                              : s.ItemServico[k].CodServ);
    for (const std::string& c : codigos) {
      int item = 0, sub = 0;
      // A code such as "7" is refused here, while "14.01" passes as item 14, sub-item 1.
      if (!TNFSeW_Equiplano::ObterItemSubItem(c, item, sub))
        AdicionarErro(r, "X800", "Código de serviço sem item e subitem no RPS " +
                                     owner_.NotasFiscais[i].NFSe().IdentificacaoRps.Numero + ": [" + c + "]");
    }
  }
  // Tested after the loop rather than inside it, so the user sees the bad codes of all notes in
  // one go; the base preparation runs only when there are none.
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

std::string TZAZiNFSeProviderEquiplano::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string&) {
  std::string lista;
  // Takes the XML text each note already holds, so the RPS documents must have been generated
  // before this call.
  for (std::size_t i = 0; i < owner_.NotasFiscais.Count(); ++i)
    lista += PrepararRpsParaLote(owner_.NotasFiscais[i].XmlRps);
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  pd::XmlDocument d;
  EE raiz = eqRaiz(d, ConfigMsgDados().LoteRps.DocElemento);
  EE lote = raiz.addChild("lote");
  lote.addChild("nrLote", r.NumeroLote);
  // Counts the same notes the loop above put into the list, so the two agree.
  lote.addChild("qtRps", std::to_string(owner_.NotasFiscais.Count()));
  lote.addChild("nrVersaoXml", "1");
  // Not built with GerarPrestador: the batch uses other element names, another order and an
  // additional Simples Nacional flag.
  EE p = lote.addChild("prestador");
  p.addChild("nrCnpj", digitsOf(e.CNPJ));
  p.addChild("nrInscricaoMunicipal", digitsOf(e.InscMun));
  // There is one flag for the whole batch, taken from the first note; an empty batch says no.
  p.addChild("isOptanteSimplesNacional",
             SimNaoToStr(owner_.NotasFiscais.Count() > 0 ? owner_.NotasFiscais[0].NFSe().OptanteSimplesNacional
                                                         : TnfseSimNao::snNao));
  p.addChild("idEntidade", CodigoCidade());
  // The list is ready-made XML, and adding it as element text would escape its tags. A marker
  // holds its place until the document is serialized and is then swapped for the list.
  lote.addChild("listaRps", "#listaRps#");
  // The RPS documents the writer made go into the list as they are.
  return core::replaceAll(d.toString(false), "<listaRps>#listaRps#</listaRps>", "<listaRps>" + lista + "</listaRps>");
}

void TZAZiNFSeProviderEquiplano::AssinarMensagem(TNFSeWebserviceResponse& r, bool ligado, const TDocElement& e) {
  // Nothing is signed when signing is switched off, when preparation reported errors or when it
  // left no message behind.
  if (!ligado || r.Erros.Count() > 0 || r.ArquivoEnvio.empty()) return;
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, e.DocElemento, e.InfElemento, "Id");
}
// This method and the ones after it pair the signing switch of one operation with that operation's
// element names, and must not mix the two.
void TZAZiNFSeProviderEquiplano::AssinarEmitir(TNFSeEmiteResponse& r) {
  AssinarMensagem(r, ConfigAssinar().LoteRps, ConfigMsgDados().LoteRps);
}
void TZAZiNFSeProviderEquiplano::AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  AssinarMensagem(r, ConfigAssinar().ConsultarSituacao, ConfigMsgDados().ConsultarSituacao);
}
void TZAZiNFSeProviderEquiplano::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  AssinarMensagem(r, ConfigAssinar().ConsultarLote, ConfigMsgDados().ConsultarLote);
}
void TZAZiNFSeProviderEquiplano::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  AssinarMensagem(r, ConfigAssinar().ConsultarNFSeRps, ConfigMsgDados().ConsultarNFSeRps);
}
void TZAZiNFSeProviderEquiplano::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  AssinarMensagem(r, ConfigAssinar().ConsultarNFSe, ConfigMsgDados().ConsultarNFSe);
}
void TZAZiNFSeProviderEquiplano::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  AssinarMensagem(r, ConfigAssinar().CancelarNFSe, ConfigMsgDados().CancelarNFSe);
}

// The issuer group shared by the queries and the cancellation, with registration, CNPJ and entity
// in that order.
void TZAZiNFSeProviderEquiplano::GerarPrestador(EE pai) {
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  EE p = pai.addChild("prestador");
  p.addChild("nrInscricaoMunicipal", digitsOf(e.InscMun));
  p.addChild("cnpj", digitsOf(e.CNPJ));
  p.addChild("idEntidade", CodigoCidade());
}

bool TZAZiNFSeProviderEquiplano::LerResposta(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  if (!d.root()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  ProcessarMensagemErros(comum::FilhoUnico(d.root(), "mensagemRetorno"), r);
  // Settled before the caller examines the answer, so a caller that finds a failure later has to
  // reset it, as TratarRetornoCancelaNFSe does.
  r.Sucesso = r.Erros.Count() == 0;
  return true;
}

void TZAZiNFSeProviderEquiplano::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  if (EE p = comum::FilhoUnico(d.root(), "protocolo")) {
    // Read before the protocol number, so a damaged date raises while Protocolo is still unset by
    // this answer.
    r.Data = eqDataHora(p, "dtRecebimento");
    r.Protocolo = eqTexto(p, "nrProtocolo");
  }
  // Neither a protocol nor an error: what the service did with the batch is unknown.
  if (r.Erros.Count() == 0 && r.Protocolo.empty())
    throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento protocolo.");
}

void TZAZiNFSeProviderEquiplano::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  // Either number is enough, which is why both errors are reported together when neither is given.
  if (core::trimControl(r.Protocolo).empty() && core::trimControl(r.NumeroLote).empty()) {
    AdicionarErro(r, "X101", "Número do Protocolo não informado.");
    AdicionarErro(r, "X111", "Número do Lote não informado.");
    return;
  }
  pd::XmlDocument d;
  EE raiz = eqRaiz(d, ConfigMsgDados().ConsultarSituacao.DocElemento);
  GerarPrestador(raiz);
  // With both numbers given only the protocol is sent.
  if (!core::trimControl(r.Protocolo).empty()) raiz.addChild("nrProtocolo", core::trimControl(r.Protocolo));
  else raiz.addChild("nrLoteRps", core::trimControl(r.NumeroLote));
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderEquiplano::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  EE raiz = d.root();
  r.NumeroLote = eqTexto(raiz, "nrLoteRps");
  r.Situacao = eqTexto(raiz, "stLote");
  bool ok = false;
  const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, r.Situacao);
  if (ok) {
    r.DescSituacao = SituacaoLoteRpsToDescr(s);
    return;
  }
  // A status the table does not know is not taken for one it knows.
  r.DescSituacao = "Situação do lote desconhecida";
  // An alert and not an error, so Sucesso keeps the value LerResposta gave it; the raw code goes
  // into the text for the user.
  TNFSeEventoCollectionItem& a = r.Alertas.New();
  a.Codigo = r.Situacao;
  a.Descricao = "Situação do lote desconhecida: [" + r.Situacao + "]";
}

void TZAZiNFSeProviderEquiplano::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  // The rules match those of the status query: one of the two numbers is required and the protocol
  // has precedence. Only the root differs.
  if (core::trimControl(r.Protocolo).empty() && core::trimControl(r.NumeroLote).empty()) {
    AdicionarErro(r, "X101", "Número do Protocolo não informado.");
    AdicionarErro(r, "X111", "Número do Lote não informado.");
    return;
  }
  pd::XmlDocument d;
  EE raiz = eqRaiz(d, ConfigMsgDados().ConsultarLote.DocElemento);
  GerarPrestador(raiz);
  if (!core::trimControl(r.Protocolo).empty()) raiz.addChild("nrProtocolo", core::trimControl(r.Protocolo));
  else raiz.addChild("nrLoteRps", core::trimControl(r.NumeroLote));
  r.ArquivoEnvio = d.toString(false);
}

// Joins the NFS-e's own fields from the answer with the RPS data that was sent, in one nfse
// element. An empty result tells LocalizarNfse to keep the element as received.
std::string TZAZiNFSeProviderEquiplano::MontarXmlNfse(const std::string& xmlRps, EE nfse) {
  // A note known only by its RPS number (no RPS text kept) gets the NFS-e as received.
  if (!nfse || core::lowerAscii(xmlRps).find("rps") == std::string::npos) return {};
  std::string rps;
  try {
    rps = ConteudoDoElemento(xmlRps, "rps");
  } catch (const std::exception&) {
    return {};
  }
  if (core::trimControl(rps).empty()) return {};
  // The NFS-e's part comes before its RPS data; its cancellation may follow them.
  std::string proprio;
  // From the first RPS field on, the children are left out because the kept RPS supplies them, and
  // copying both would give elements twice. Of nrNfse, cdAutenticacao, nrRps, dtEmissaoRps and
  // cancelamento, the first two and the last are copied.
  bool rpsAlcancado = false;
  for (EE c = nfse.firstChild(); c; c = c.nextSibling()) {
    const std::string n = c.name();
    if (n == "nrRps" || n == "nrEmissorRps") rpsAlcancado = true;
    if (!rpsAlcancado || n == "cancelamento") proprio += c.outerXml();
  }
  // TNFSeR_Equiplano finds the nfse inside compNfse and reads the note's fields and the RPS fields
  // from that one element, so both parts have to be its direct children.
  return std::string("<compNfse xmlns=\"") + kEquiplanoMensagens + "\"><nfse>" + proprio + rps + "</nfse></compNfse>";
}

// Finds the loaded note an NFS-e belongs to and chooses the XML to store for it. On false, destino
// is left untouched; on true, its nota may still be null when novaNota allowed an unmatched NFS-e.
bool TZAZiNFSeProviderEquiplano::LocalizarNfse(EE nfse, bool novaNota, NfseRetornada& destino) {
  // The RPS data of a listed element sit in its inner "nfse".
  EE dados = nfse.child("nfse") ? nfse.child("nfse") : nfse;
  const std::string numero = eqTexto(dados, "nrRps"), serie = eqTexto(dados, "nrEmissorRps");
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* nota = nullptr;
  // Stops at the first match. An answer without an RPS number matches no note, since two empty
  // numbers would otherwise compare as equal.
  for (std::size_t i = 0; i < notas.Count() && !nota && !numero.empty(); ++i) {
    const TIdentificacaoRps& id = notas[i].NFSe().IdentificacaoRps;
    // Leading zeros do not matter in the number, so "000123" matches "123". The series must be
    // identical, unless the answer gives none, in which case the number decides alone.
    if (eqSemZeros(id.Numero) == eqSemZeros(numero) && (serie.empty() || id.Serie == serie)) nota = &notas[i];
  }
  // The batch and RPS queries pass false and drop an NFS-e that matches no loaded note; the query
  // by NFS-e number passes true and keeps it.
  if (!nota && !novaNota) return false;
  // The answer names the NFS-e and its RPS only: a note that sent the RPS keeps its
  // data with the NFS-e's own.
  std::string xml;
  // The RPS text is preferred; a note without one offers its stored NFS-e, from which
  // MontarXmlNfse can still take an rps element if there is one.
  if (nota) xml = MontarXmlNfse(nota->XmlRps.empty() ? nota->XmlNfse : nota->XmlRps, dados);
  // Reached with an empty text both for an unmatched NFS-e and for a note whose RPS data could not
  // be reused.
  if (xml.empty()) xml = nfse.standaloneXml();
  destino = {nota, std::move(xml)};
  return true;
}

void TZAZiNFSeProviderEquiplano::ArmazenarNfses(const std::vector<NfseRetornada>& nfses) {
  // All texts are checked before the first is loaded. With a single loop, an exception at the
  // third note would leave the first two already stored.
  for (const NfseRetornada& n : nfses) ConferirXmlNFSe(n.xml);
  for (const NfseRetornada& n : nfses)
    if (TNotaFiscal* nota = CarregarXmlNFSe(n.nota, n.xml)) SalvarXmlNfse(*nota);
}

// The answer comes in two shapes, a single nfse under the root or a listaNfse, and the single one
// is tried first. Exceptions from reading or storing end up as an X999 error in the response.
void TZAZiNFSeProviderEquiplano::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    EE raiz = d.root();
    if (EE n = comum::FilhoUnico(raiz, "nfse")) {
      r.NumeroNota = eqTexto(n, "nrNfse");
      r.CodigoVerificacao = eqTexto(n, "cdAutenticacao");
      r.Data = eqDataHora(n, "dtEmissaoNfs", false);
      r.NumeroRps = eqTexto(n, "nrRps");
      NfseRetornada g;
      // The response fields are filled even when no loaded note matches; only the storing is
      // skipped.
      if (LocalizarNfse(n, false, g)) ArmazenarNfses({g});
      return;
    }
    EE lista = comum::FilhoUnico(raiz, "listaNfse");
    // Neither an NFS-e nor a list nor a refusal: nothing was returned.
    if (!lista) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    const std::vector<EE> nfses = lista.children("nfse");
    if (nfses.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every value, date and document is read before any note is stored: a damaged one
    // (a date that is none, a number given twice) refuses the whole answer.
    struct Resumo {
      std::string rps, verificacao, numero;
      core::DateTime data;
    };
    // Kept aside from r.Resumos so that an exception here or while storing leaves the response
    // without half a list.
    std::vector<Resumo> resumos;
    for (EE n : nfses)
      resumos.push_back({eqTexto(n, "nrRps"), eqTexto(n, "cdAutenticacao"), eqTexto(n, "nrNfse"),
                         eqDataHora(n, "dtEmissaoNfs", false)});
    std::vector<NfseRetornada> guardar;
    // NFS-e without a loaded note are left out of the storing but still appear in the summaries
    // below.
    for (EE n : nfses) {
      NfseRetornada g;
      if (LocalizarNfse(n, false, g)) guardar.push_back(std::move(g));
    }
    ArmazenarNfses(guardar);
    // Reached only after the storing has succeeded.
    for (const Resumo& k : resumos) {
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroRps = k.rps;
      s.CodigoVerificacao = k.verificacao;
      s.NumeroNota = k.numero;
      s.Data = k.data;
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderEquiplano::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (core::trimControl(r.NumeroRps).empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  pd::XmlDocument d;
  EE raiz = eqRaiz(d, ConfigMsgDados().ConsultarNFSeRps.DocElemento);
  // Here the RPS group precedes the issuer, the reverse of the other queries, where the issuer
  // comes first.
  EE rps = raiz.addChild("rps");
  rps.addChild("nrRps", core::trimControl(r.NumeroRps));
  // The RPS is named by its number and issuer (its series); "1" when none is given.
  const std::string serie = core::trimControl(r.SerieRps);
  // The default applies only to a blank series: number 15 without a series asks for RPS 15 of
  // issuer 1.
  rps.addChild("nrEmissorRps", serie.empty() ? std::string("1") : serie);
  GerarPrestador(raiz);
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderEquiplano::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    EE n = comum::FilhoUnico(d.root(), "nfse");
    // When the service has already explained the absence with an error, no second one is added.
    if (!n) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    r.NumeroNota = eqTexto(n, "nrNfse");
    r.CodigoVerificacao = eqTexto(n, "cdAutenticacao");
    r.Data = eqDataHora(n, "dtEmissaoNfs");
    r.NumeroRps = eqTexto(n, "nrRps");
    // These are the response's own fields; a stored note gets its cancellation from its XML, which
    // the reader goes through separately.
    if (EE c = n.child("cancelamento")) {
      r.Cancelamento.DataHora = eqDataHora(c, "dtCancelamento");
      r.Cancelamento.Motivo = eqTexto(c, "dsCancelamento");
    }
    NfseRetornada g;
    if (LocalizarNfse(n, false, g)) ArmazenarNfses({g});
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderEquiplano::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  // A query by range or period raises at once instead of adding an error, because the family has
  // no message for it.
  if (r.InfConsultaNFSe.tpConsulta != TtpConsulta::tcPorNumero)
    throw EZAZiDFeException("Serviço Consultar NFSe por faixa/período não implementado para este provedor.");
  if (core::trimControl(r.InfConsultaNFSe.NumeroIniNFSe).empty())
    return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  r.Metodo = TMetodo::tmConsultarNFSe;
  pd::XmlDocument d;
  EE raiz = eqRaiz(d, ConfigMsgDados().ConsultarNFSe.DocElemento);
  GerarPrestador(raiz);
  // Only the first number of the request is used.
  raiz.addChild("nrNfse", core::trimControl(r.InfConsultaNFSe.NumeroIniNFSe));
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderEquiplano::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  try {
    EE lista = comum::FilhoUnico(d.root(), "listaNfse");
    if (!lista) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    const std::vector<EE> nfses = lista.children("nfse");
    if (nfses.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    std::vector<NfseRetornada> guardar;
    for (EE n : nfses) {
      // Each listed entry must wrap an inner nfse that names its RPS; one that lacks either is
      // passed over without stopping the rest.
      EE interna = n.child("nfse");
      NfseRetornada g;
      // With true, an NFS-e whose RPS is not loaded is kept as well, with a null note beside its
      // XML.
      if (!interna || eqTexto(interna, "nrRps").empty() || !LocalizarNfse(n, true, g)) continue;
      guardar.push_back(std::move(g));
    }
    ArmazenarNfses(guardar);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderEquiplano::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  // Number and reason are both required, and the first one missing is the only one reported.
  if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.MotCancelamento).empty())
    return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  pd::XmlDocument d;
  EE raiz = eqRaiz(d, ConfigMsgDados().CancelarNFSe.DocElemento);
  GerarPrestador(raiz);
  raiz.addChild("nrNfse", core::trimControl(i.NumeroNFSe));
  raiz.addChild("dsMotivoCancelamento", i.MotCancelamento);
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderEquiplano::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!LerResposta(r, d)) return;
  r.RetCancelamento.Situacao = eqTexto(d.root(), "sucesso");
  // Also taken from the root, where the answer puts its confirmation; a text that is no date
  // raises out of this method before the confirmation is checked.
  r.RetCancelamento.DataHora = eqDataHora(d.root(), "dtCancelamento");
  // An answer that does not say "true" has not cancelled the note, error list or not.
  if (r.Erros.Count() == 0 && core::lowerAscii(r.RetCancelamento.Situacao) != "true") {
    AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    // Needed because LerResposta set Sucesso to true before this error was added. The comparison
    // ignores case, so "True" confirms the cancellation, while an empty text does not.
    r.Sucesso = false;
  }
}

}  // namespace orvane::dfe::nfse
