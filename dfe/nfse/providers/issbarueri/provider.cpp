/*
 * Sends RPS and cancellations to the ISSBarueri SOAP service as a file of positional lines, Base64
 * inside an XML message, and turns the answers into responses and notes. Work is asynchronous:
 * sending or cancelling yields a protocol, the status query trades it for the name of the return
 * file, and the download query takes that name. Both names travel in the response's Protocolo, so
 * the three calls must run in that order. The Preparar methods check input and build messages, the
 * Tratar methods load the answer through Carregar and read it. They share the component's note
 * list, which cancelling and downloading change, and tomados_, which holds the services-taken
 * notes.
 */
#include "dfe/nfse/providers/issbarueri/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/issbarueri/erros_retorno.h"
#include "dfe/nfse/providers/issbarueri/gravar_xml.h"
#include "dfe/nfse/providers/issbarueri/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/crypto.h"
#include "platform/net/http.h"

namespace orvane::dfe::nfse {

namespace {

namespace pd = orvane::platform::dfe;
using BE = pd::XmlElement;
using barueri::Ajustar;
using BF = barueri::Forma;

constexpr const char* kBrNs = TZAZiNFSeXWebserviceISSBarueri::kNamespace;

// The family's chain over the answer: the SOAP body, then the declaration.
using BarueriPasso = std::string (*)(const std::string&);
const BarueriPasso kBarueriLimpeza[] = {tratamento::RemoverDeclaracao};

struct BrSituacao {
  const char* codigo;
  TSituacaoLoteRps valor;
  const char* descricao;
};
// Read both ways: code to value for answers, value to code or description for the caller. The
// first match wins, so codes and values must stay unique here.
const BrSituacao kBrSituacoes[] = {
    {"-2", TSituacaoLoteRps::sLoteNaoProcessado, "Aguardando Processamento"},
    {"-1", TSituacaoLoteRps::sLoteEmProcessamento, "Em Processamento"},
    {"0", TSituacaoLoteRps::sLoteValidado, "Arquivo Validado"},
    {"1", TSituacaoLoteRps::sLoteImportado, "Arquivo Importado"},
    {"2", TSituacaoLoteRps::sLoteProcessadoErro, "Arquivo com Erros"},
};
struct BrTributacao {
  const char* codigo;
  TTipoTributacaoRPS valor;
};
// Codes and values must stay unique, since the table is searched in both directions and the first
// match is returned.
const BrTributacao kBrTributacoes[] = {
    {"1", TTipoTributacaoRPS::ttTribnoMun},
    {"2", TTipoTributacaoRPS::ttTribforaMun},
    {"3", TTipoTributacaoRPS::ttTribnoMunIsento},
    {"4", TTipoTributacaoRPS::ttTribnoMunSuspensa},
};

std::string brTexto(BE no, std::string_view nome) { return comum::TextoUnico(no, nome); }

// Characters `pos` (1-based) to `pos + n - 1` of a UTF-8 line, trimmed.
std::string brTrecho(const std::string& l, std::size_t pos, std::size_t n) {
  // Columns of the file count characters while the string counts bytes, so each step also passes
  // the UTF-8 continuation bytes. In "São", position 3 for 1 character skips "S" (one byte) and
  // "ã" (two), starts at byte 3 and gives "o". A position past the end gives an empty text.
  std::size_t i = 0, c = 1;
  auto avancar = [&] {
    ++i;
    while (i < l.size() && (static_cast<unsigned char>(l[i]) & 0xC0) == 0x80) ++i;
  };
  for (; i < l.size() && c < pos; ++c) avancar();
  const std::size_t ini = i;
  // The test on the line's length also ends the loop, so a count of npos reads to the end of the
  // line.
  for (std::size_t k = 0; k < n && i < l.size(); ++k) avancar();
  return core::trimControl(l.substr(ini, i - ini));
}

std::vector<std::string> brLinhas(const std::string& t) {
  std::vector<std::string> r;
  // A final line break adds no empty line: "a\r\nb\r\n" gives "a" and "b", because p then reaches
  // the end of the text. Empty lines in the middle are kept, so callers must test for them before
  // looking at the first character. A lone "\n" does not split.
  for (std::size_t p = 0; p < t.size();) {
    std::size_t f = t.find("\r\n", p);
    if (f == std::string::npos) f = t.size();
    r.push_back(t.substr(p, f - p));
    p = f + 2;
  }
  return r;
}

bool brBase64Valido(const std::string& s) {
  // The alphabet is checked together with the shape: length a multiple of four, "=" just at the
  // end and at most twice. "QUI=" passes, "QU=I" does not, and neither does a text broken into
  // lines. The empty text passes, so callers test for it apart.
  if (s.size() % 4 != 0) return false;
  std::size_t iguais = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '=') {
      ++iguais;
      continue;
    }
    if (iguais > 0) return false;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
  }
  return iguais <= 2;
}

// The date and time of a status answer, year first, with the milliseconds the service
// writes after the seconds; a text that is no date raises naming the element.
core::DateTime brDataIsoResp(const std::string& texto) {
  const std::string t = core::trimControl(texto);
  core::DateTime dt = leitura::DataResposta(t, "DataEnvioArq");
  // In "yyyy-mm-ddThh:mm:ss" the seconds end at index 18, so a fraction has its dot at index 19
  // and its first digit at 20. Without both, the date is returned as read.
  if (dt.isEmpty() || t.size() <= 20 || t[19] != '.') return dt;
  std::string ms;
  // The fraction is cut or filled to three digits before it is a number: ".7" becomes "700", that
  // is 700 ms and not 7, and ".1234567" becomes "123".
  for (std::size_t i = 20; i < t.size() && ms.size() < 3 && t[i] >= '0' && t[i] <= '9'; ++i) ms += t[i];
  while (ms.size() < 3) ms += '0';
  return dt.addMs(std::stoi(ms));
}

// The empty text counts as digits, so a caller that needs a value must also test the length.
bool brSoDigitos(const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceISSBarueri::chamar(const char* operacao, const std::string& msg) {
  // Common path of the five operations. The message goes as CDATA inside the operation's element,
  // without its XML declaration, and the operation's name also gives the element to look for in
  // the answer, as in "NFeLoteEnviarArquivoResult".
  msgOrig_ = msg;
  const std::string op = std::string("nfe:") + operacao;
  const std::string corpo = "<" + op + "><nfe:VersaoSchema>1</nfe:VersaoSchema><nfe:MensagemXML>" +
                            Cdata(tratamento::RemoverDeclaracao(msg)) + "</nfe:MensagemXML></" + op + ">";
  std::string t = Executar(std::string(kNamespace) + "/" + operacao, corpo, {},
                           {std::string("xmlns:nfe=\"") + kNamespace + "\""});
  // The fault is looked for before the walk to the Result element, which a SOAP fault does not
  // carry; after it, the fault would show up as a mere missing element.
  VerificarFalhaSoap(Retorno());
  for (BarueriPasso p : kBarueriLimpeza) t = p(t);
  return CaminharResposta(t, {std::string(operacao) + "Result"});
}

std::string TZAZiNFSeXWebserviceISSBarueri::Recepcionar(const std::string&, const std::string& m) {
  return chamar("NFeLoteEnviarArquivo", m);
}
std::string TZAZiNFSeXWebserviceISSBarueri::ConsultarSituacao(const std::string&, const std::string& m) {
  return chamar("NFeLoteStatusArquivo", m);
}
std::string TZAZiNFSeXWebserviceISSBarueri::ConsultarLote(const std::string&, const std::string& m) {
  return chamar("NFeLoteBaixarArquivo", m);
}
std::string TZAZiNFSeXWebserviceISSBarueri::ConsultarNFSeServicoTomado(const std::string&, const std::string& m) {
  return chamar("ConsultaNFeRecebidaPeriodo", m);
}
// A cancellation has no operation of its own: it is another file sent for import, whose note is
// marked as cancelled.
std::string TZAZiNFSeXWebserviceISSBarueri::Cancelar(const std::string&, const std::string& m) {
  return chamar("NFeLoteEnviarArquivo", m);
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSBarueri(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSBarueri>(c);
}

void TZAZiNFSeProviderISSBarueri::Configuracao() {
  // The base configuration runs first, so that the values below replace its own.
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "|";
  g.Identificador.clear();
  g.UseCertificateHTTP = true;
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaNFSe = false;
  // The return file is downloaded by the name the status query gives, once the file is
  // processed: the caller asks; the sending never follows with a download by protocol.
  g.ConsultaSitLote = g.ConsultaLote = false;
  g.ConsultaArquivoRetorno = true;
  g.FormatoArqRecibo = TFormatoArq::tfaTxt;
  g.NumMaxRpsEnviar = 1000;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarServicoTomado = s.CancelarNfse = true;
  TConfigMsgDados& m = ConfigMsgDados();
  m.Prefixo = "nfe";
  m.LoteRps.DocElemento = "NFeLoteEnviarArquivo";
  m.ConsultarSituacao.DocElemento = "NFeLoteStatusArquivo";
  m.ConsultarLote.DocElemento = "NFeLoteBaixarArquivo";
  m.ConsultarNFSe.DocElemento = "ConsultaNFeRecebidaPeriodo";
  // The loop goes over pointers, so the namespace is written in the configuration itself and not
  // in copies of its elements.
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps,
                         &m.ConsultarNFSe, &m.ConsultarNFSeServicoTomado, &m.CancelarNFSe})
    e->xmlns = kBrNs;
  m.GerarNSLoteRps = m.GerarPrestadorLoteRps = m.UsarNumLoteConsLote = false;
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderISSBarueri::CriarGeradorXml(TNFSe& n) {
  return TNFSeWClass::Criar<TNFSeW_ISSBarueri>(*this, n);
}
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderISSBarueri::CriarLeitorXml(TNFSe& n) {
  return TNFSeRClass::Criar<TNFSeR_ISSBarueri>(*this, n);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderISSBarueri::CriarServiceClient(TMetodo metodo) {
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  // The address is looked up for the method asked, so an environment can serve one operation and
  // raise for another. An address of blanks counts as none.
  const TWebserviceInfo& info = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
  // The user is told which environment lacks its address, in words.
  if (core::trimControl(info.Endereco(metodo)).empty())
    throw EZAZiDFeException(producao ? "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                                       "Provedor."
                                     : "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                                       "Provedor.");
  return std::make_unique<TZAZiNFSeXWebserviceISSBarueri>(owner_, metodo, EnderecoDoServico(metodo), "POST",
                                                          "application/soap+xml");
}

bool TZAZiNFSeProviderISSBarueri::Pmb004() const {
  // The cast is there because ConfigGeral is called on a non-const object; the parameter is just
  // read. It decides the layout tag in the header of the file sent and the place where the RPS
  // number is read in the returned one.
  return const_cast<TZAZiNFSeProviderISSBarueri*>(this)->ConfigGeral().Params.TemParametro("PMB004");
}

std::string TZAZiNFSeProviderISSBarueri::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const {
  for (const BrSituacao& s : kBrSituacoes)
    if (s.valor == t) return s.codigo;
  return {};
}
// The value returned for an unknown code is also the one of "-2", so a caller can tell them apart
// by ok alone.
TSituacaoLoteRps TZAZiNFSeProviderISSBarueri::StrToSituacaoLoteRps(bool& ok, std::string_view s) const {
  const std::string t = core::trimControl(s);
  for (const BrSituacao& x : kBrSituacoes)
    if (core::equalsIgnoreCase(t, x.codigo)) {
      ok = true;
      return x.valor;
    }
  ok = false;
  return TSituacaoLoteRps::sLoteNaoProcessado;
}
std::string TZAZiNFSeProviderISSBarueri::SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const {
  for (const BrSituacao& s : kBrSituacoes)
    if (s.valor == t) return s.descricao;
  return {};
}
std::string TZAZiNFSeProviderISSBarueri::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const {
  for (const BrTributacao& x : kBrTributacoes)
    if (x.valor == t) return x.codigo;
  return {};
}
// An unknown code returns the same value as "1"; ok tells whether it was really found.
TTipoTributacaoRPS TZAZiNFSeProviderISSBarueri::StrToTipoTributacaoRPS(bool& ok, std::string_view s) const {
  const std::string t = core::trimControl(s);
  for (const BrTributacao& x : kBrTributacoes)
    if (core::equalsIgnoreCase(t, x.codigo)) {
      ok = true;
      return x.valor;
    }
  ok = false;
  return TTipoTributacaoRPS::ttTribnoMun;
}

// Each message other than "OK200" becomes an error, and the Tratar methods derive Sucesso from the
// number of errors. It must therefore run before Sucesso is set, which Carregar ensures.
void TZAZiNFSeProviderISSBarueri::ProcessarMensagemErros(BE no, TNFSeWebserviceResponse& r) {
  if (!no) return;
  // Each list holds one message; every copy is read, so that a refusal after an "OK200"
  // is never passed over.
  for (BE l : no.children("ListaMensagemRetorno")) {
    const std::string codigo = brTexto(l, "Codigo");
    if (codigo == "OK200") continue;
    TNFSeEventoCollectionItem& e = r.Erros.New();
    e.Codigo = codigo;
    e.Descricao = brTexto(l, "Mensagem");
    e.Correcao = brTexto(l, "Correcao");
  }
}

std::string TZAZiNFSeProviderISSBarueri::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

// An RPS number the detail line cannot hold whole is refused before anything is
// written: the municipality would take its first digits for another RPS.
void TZAZiNFSeProviderISSBarueri::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const std::string& num = notas[i].NFSe().IdentificacaoRps.Numero;
    if (core::trimControl(num).size() > barueri::kDigitosRps || !brSoDigitos(core::trimControl(num)))
      AdicionarErro(r, "X800", "Número do RPS " + num + " inválido: o layout aceita até 7 dígitos.");
  }
  // The file's identification likewise: cut to its first digits it would name another remessa.
  const std::string remessa = notas.Count() > 0 ? core::trimControl(notas[0].NFSe().IdentificacaoRemessa) : std::string();
  if (remessa.size() > barueri::kDigitosRemessa || !brSoDigitos(remessa))
    AdicionarErro(r, "X800", "Identificação da remessa " + remessa + " inválida: o layout aceita até 11 dígitos.");
  // Stopping after both checks lets one call report every bad number instead of the first. The
  // base preparation then runs on a list without errors.
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

// Gives a cancellation file its own identification: the date and the milliseconds, 11 digits, the
// width of the header's field. On 10 May 2024 at 42 ms it is 20240510042.
std::string TZAZiNFSeProviderISSBarueri::IdentificacaoCancelamento() {
  static long long ultima = 0;
  const core::CivilDateTime d = owner_.Relogio.agora().civil();
  char b[24];
  std::snprintf(b, sizeof b, "%04d%02d%02d%03d", d.year, d.month, d.day, d.millisecond);
  long long v = std::atoll(b);
  // Milliseconds repeat and go back every second, so a value not above the last one becomes the
  // last plus one. After 20240510700, a call at 42 ms gives 20240510701. The last value is shared
  // by all providers in the process.
  if (v <= ultima) v = ultima + 1;
  ultima = v;
  return std::to_string(v);
}

// Wraps the detail lines in the header ("1") and the trailer ("9"). The notes must be the same
// ones the lines were generated from, since the totals come from the notes and the line count from
// the text.
std::string TZAZiNFSeProviderISSBarueri::Arquivo(const std::string& id, const std::string& linhas,
                                                 const std::vector<TNotaFiscal*>& notas) {
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  const std::string cabecalho = "1" + Ajustar(em.InscMun, 7, BF::TextoEsq) + (Pmb004() ? "PMB004" : "PMB002") +
                                Ajustar(id, 11, BF::Numero) + "\r\n";
  // The totals are added in whole cents, so a long list of notes gathers no rounding error from
  // fractions.
  long long servicos = 0, valores = 0;
  for (TNotaFiscal* n : notas) {
    servicos += barueri::CentavosDe(n->NFSe().Servico.Valores.ValorServicos);
    // LinhasDeValores returns how many of the six places it filled; the rest are not read.
    barueri::LinhaValor v[6];
    const int k = barueri::LinhasDeValores(n->NFSe(), v);
    for (int i = 0; i < k; ++i) valores += barueri::CentavosDe(v[i].valor);
  }
  // The count is of the lines the file actually holds, the trailer included.
  std::size_t contagem = 2;
  // Starts at 2 for the header and the trailer, then adds one for each line break: six detail
  // lines give 8. Each detail line must end in "\r\n", or it would go uncounted and the trailer
  // would be glued to it.
  for (std::size_t p = 0; (p = linhas.find("\r\n", p)) != std::string::npos; p += 2) ++contagem;
  const std::string rodape = "9" + Ajustar(std::to_string(contagem), 7, BF::Numero) +
                             Ajustar(std::to_string(servicos), 15, BF::Numero) +
                             Ajustar(std::to_string(valores), 15, BF::Numero) + "\r\n";
  return cabecalho + linhas + rodape;
}

// Base64 carries the line breaks and the padding of the columns unchanged; as plain element text,
// an XML parser would turn each "\r\n" into a single "\n".
std::string TZAZiNFSeProviderISSBarueri::Mensagem(const std::string& nome, const std::string& arquivo) {
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  pd::XmlDocument d;
  BE raiz = d.createRoot("NFeLoteEnviarArquivo", kBrNs);
  raiz.addChild("InscricaoMunicipal", em.InscMun);
  raiz.addChild("CPFCNPJContrib", em.CNPJ);
  raiz.addChild("NomeArquivoRPS", nome);
  raiz.addChild("ApenasValidaArq", "false");
  raiz.addChild("ArquivoRPSBase64", pd::base64Encode(arquivo));
  return d.toString(false);
}

std::string TZAZiNFSeProviderISSBarueri::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rps) {
  // Needs at least one note, since the first one names the file. Its remessa identification is
  // used, or its RPS number if that is blank: a blank one with RPS 123 gives "Rps-0123.txt". A
  // cancelled first note overrides both with a fresh identification.
  TNotasFiscais& notas = owner_.NotasFiscais;
  std::vector<TNotaFiscal*> lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) lista.push_back(&notas[i]);
  const TNFSe& primeira = lista.front()->NFSe();
  std::string id = core::trimControl(primeira.IdentificacaoRemessa);
  if (id.empty()) id = core::trimControl(primeira.IdentificacaoRps.Numero);
  if (primeira.StatusRps == TStatusRPS::srCancelado) id = IdentificacaoCancelamento();
  return Mensagem("Rps-0" + id + ".txt", Arquivo(id, rps, lista));
}

// False means that there is no document to read and the caller must return at once. True says
// nothing of acceptance: the service's refusals are by then in r.Erros.
bool TZAZiNFSeProviderISSBarueri::Carregar(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  if (!comum::CarregarResposta(r, d, comum::TSemRaiz::ErroVazio)) return false;
  ProcessarMensagemErros(d.root(), r);
  return true;
}

void TZAZiNFSeProviderISSBarueri::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  // A refusal may come without a protocol, so its absence raises just when no error was read.
  // Raising keeps an unknown outcome apart from a refusal, after which the same RPS could be sent
  // again.
  const std::string protocolo = brTexto(d.root(), "ProtocoloRemessa");
  // Taken without the protocol the queries need: what became of the file is unknown.
  if (r.Erros.Count() == 0 && protocolo.empty())
    throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento ProtocoloRemessa.");
  r.Sucesso = r.Erros.Count() == 0;
  r.Data = owner_.Relogio.agora();
  r.Protocolo = protocolo;
}

void TZAZiNFSeProviderISSBarueri::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (core::trimControl(i.NumeroNFSe).empty()) AdicionarErro(r, "X108", "Número da NFSe não informado.");
  if (core::trimControl(i.CodCancelamento).empty()) AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
  if (core::trimControl(i.MotCancelamento).empty()) AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  // The checks above run to the end first, so the user sees all the missing fields at once.
  if (r.Erros.Count() > 0) {
    r.Sucesso = false;
    return;
  }
  // The RPS number, when given, picks the note in place of the NFS-e number. RPS 15 with NFS-e 900
  // looks for RPS "15" and names the file "Rps-Canc-15.txt"; RPS 0 looks for NFS-e "900".
  const bool porRps = i.NumeroRps >= 1;
  const std::string ident = porRps ? std::to_string(i.NumeroRps) : core::trimControl(i.NumeroNFSe);
  TNotaFiscal* n = porRps ? notas.FindByRps(ident) : notas.FindByNFSe(ident);
  // A note that is not in the list is never replaced by another.
  if (!n) {
    AdicionarErro(r, "X108", "NFS-e/RPS " + ident + " não encontrado entre os RPS do componente.");
    r.Sucesso = false;
    return;
  }
  TNFSe& f = n->NFSe();
  // The status, reason and code are set before GerarXML, so that the lines are written from a note
  // already marked as cancelled. This changes the note in the component's own list, and it stays
  // marked after the call.
  f.StatusRps = TStatusRPS::srCancelado;
  f.MotivoCancelamento = i.MotCancelamento;
  f.CodigoCancelamento = i.CodCancelamento;
  n->XmlRps = n->GerarXML();
  SalvarXmlRps(*n);
  const std::string id = IdentificacaoCancelamento();
  // The file holds this note alone, and the trailer's totals are its own, whatever else is in the
  // list.
  r.ArquivoEnvio = Mensagem("Rps-Canc-" + ident + ".txt", Arquivo(id, n->XmlRps, {n}));
}

void TZAZiNFSeProviderISSBarueri::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  const std::string protocolo = brTexto(d.root(), "ProtocoloRemessa");
  // Taken without the protocol the queries need: what became of the file is unknown.
  if (r.Erros.Count() == 0 && protocolo.empty())
    throw EZAZiNFSeRespostaIlegivel("A resposta do webservice não tem o elemento ProtocoloRemessa.");
  // Success means that the file was taken, not that the note is already cancelled: the result is
  // known by querying the protocol kept here.
  r.Sucesso = r.Erros.Count() == 0;
  r.Data = owner_.Relogio.agora();
  r.Protocolo = protocolo;
}

void TZAZiNFSeProviderISSBarueri::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  // Expects the protocol that sending or cancelling returned. On error ArquivoEnvio is left
  // untouched.
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  pd::XmlDocument d;
  BE raiz = d.createRoot("NFeLoteStatusArquivo", kBrNs);
  raiz.addChild("InscricaoMunicipal", em.InscMun);
  raiz.addChild("CPFCNPJContrib", em.CNPJ);
  raiz.addChild("ProtocoloRemessa", r.Protocolo);
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderISSBarueri::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  r.Sucesso = r.Erros.Count() == 0;
  BE l = comum::FilhoUnico(d.root(), "ListaNfeArquivosRPS");
  if (!l) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  r.Data = brDataIsoResp(brTexto(l, "DataEnvioArq"));
  r.NumeroRps = brTexto(l, "CodigoRemessa");
  // From here Protocolo is the name of the return file, the value the download query needs. Asking
  // for the status again takes the protocol of the sending, so a caller that will repeat the query
  // must keep it.
  r.Protocolo = brTexto(l, "NomeArqRetorno");
  r.Situacao = brTexto(l, "SituacaoArq");
  bool ok = false;
  // A code outside the table stays in Situacao as received and leaves the description empty,
  // rather than borrowing the description of the fallback value.
  const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, r.Situacao);
  r.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : std::string();
}

void TZAZiNFSeProviderISSBarueri::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (core::trimControl(r.Protocolo).empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
  pd::XmlDocument d;
  BE raiz = d.createRoot("NFeLoteBaixarArquivo", kBrNs);
  raiz.addChild("InscricaoMunicipal", em.InscMun);
  raiz.addChild("CPFCNPJContrib", em.CNPJ);
  // Protocolo must hold the file name given by the status query; the protocol of the sending is
  // not what this element asks for.
  raiz.addChild("NomeArqRetorno", r.Protocolo);
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderISSBarueri::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  const std::string b64 = brTexto(d.root(), "ArquivoRPSBase64");
  // A file that does not decode is an answer that could not be read.
  if (!b64.empty() && !brBase64Valido(b64)) return AdicionarErro(r, "X202", "Arquivo de retorno em Base64 inválido.");
  std::string texto = b64.empty() ? std::string() : pd::base64Decode(b64);
  // Bytes that are not UTF-8 are read as Windows-1252. Without this, brTrecho would count the
  // characters of an accented line wrongly and shift the columns after it.
  if (!core::isValidUtf8(texto)) texto = core::cp1252ToUtf8(texto);
  const std::vector<std::string> linhas = brLinhas(texto);
  for (const std::string& l : linhas) {
    if (!barueri::LinhaComErro(l)) continue;
    // The codes fill the line from this column to its end, separated by blanks or semicolons. "101
    // 102;" becomes "101;102;", which splits into two codes and an empty item that is skipped.
    std::string codigos = brTrecho(l, barueri::kTamanhoLinhaErro, std::string::npos);
    for (char& c : codigos)
      if (c == ' ') c = ';';
    for (const std::string& item : core::split(codigos, ';')) {
      const std::string c = core::trimControl(item);
      if (c.empty()) continue;
      TNFSeEventoCollectionItem& e = r.Erros.New();
      const int ix = barueri::StrToCodigoErro(c);
      e.Codigo = c;
      e.Descricao = barueri::CodigoErroToDescricao(ix);
      e.Correcao = barueri::CodigoErroToCorrecao(ix);
    }
  }
  r.Sucesso = r.Erros.Count() == 0;
  const std::string l1 = linhas.empty() ? std::string() : linhas[0];
  const std::string l2 = linhas.size() > 1 ? linhas[1] : std::string();
  // Under PMB004 the number comes from the second line, at column 55 of an accepted NFS-e or
  // column 16 of a refused line. Otherwise it is what follows the tag in the header: in "1", seven
  // characters, "PMB002" and "00000000123", the tag is at index 8 and the text is taken from 14.
  if (Pmb004()) {
    r.NumeroRps = r.Sucesso ? brTrecho(l2, 55, 10) : brTrecho(l2, 16, 10);
  } else {
    const std::size_t t = l1.find("PMB002");
    r.NumeroRps = t == std::string::npos ? std::string() : core::trimControl(l1.substr(t + 6));
  }
  // A refused file ends here with its errors and RPS number set, before any note is touched.
  if (!r.Sucesso || core::utf8Length(l1) <= 26) return;
  // A remessa of several RPS comes back as one file of several NFS-e: each NFS-e line with
  // the lines after it, under the file's header, is the text of one note.
  std::vector<std::string> textos, rpsDaLinha;
  for (const std::string& l : linhas) {
    if (!l.empty() && l[0] == '2') {
      textos.push_back(l1);
      rpsDaLinha.push_back(brTrecho(l, 55, 10));
    }
    if (!textos.empty() && !l.empty() && l[0] != '1' && l[0] != '9') textos.back() += "\r\n" + l;
  }
  // With one NFS-e or none, the file is kept whole, trailer included.
  if (textos.size() <= 1) textos.assign(1, texto);
  // The NFS-e file is read whole before the answer or any note takes a value of it.
  comum::LerNotasAntes(*this, textos);
  r.Situacao = "1";
  r.DescSituacao = "Arquivo Importado";
  // These fields describe the first NFS-e of the file. Protocolo is overwritten with the
  // verification code and no longer names the return file.
  r.Protocolo = r.CodigoVerificacao = brTrecho(l2, 27, 24);
  r.NumeroNota = brTrecho(l2, 7, 6);
  r.SerieRps = brTrecho(l2, 51, 4);
  r.SerieNota = brTrecho(l2, 2, 5);
  r.idNota = brTrecho(l2, 1629, 50);
  // The NFS-e's date and time ("yyyymmdd", "hhmmss"): blank is none, anything else must
  // be a date and time that exist, or the file is not taken.
  const std::string data = brTrecho(l2, 13, 8), hora = brTrecho(l2, 21, 6);
  if (!data.empty()) {
    // The length and digit tests must come before num in each condition: stoi would raise its own
    // exception on a letter, without the record and column. "20240510" gives 2024, 5 and 10.
    const auto num = [](const std::string& x, std::size_t p, std::size_t n) { return std::stoi(x.substr(p, n)); };
    if (data.size() != 8 || !brSoDigitos(data) || !core::isValidDate(num(data, 0, 4), num(data, 4, 2), num(data, 6, 2)))
      throw EZAZiDFeException("Conteúdo inválido para data em registro tipo 2, coluna 13: \"" + data + "\"");
    // A date without a time is taken as midnight.
    int h = 0, m = 0, s = 0;
    if (!hora.empty()) {
      if (hora.size() != 6 || !brSoDigitos(hora) || num(hora, 0, 2) > 23 || num(hora, 2, 2) > 59 || num(hora, 4, 2) > 59)
        throw EZAZiDFeException("Conteúdo inválido para data em registro tipo 2, coluna 21: \"" + hora + "\"");
      h = num(hora, 0, 2);
      m = num(hora, 2, 2);
      s = num(hora, 4, 2);
    }
    r.Data = core::DateTime::fromCivil(num(data, 0, 4), num(data, 4, 2), num(data, 6, 2), h, m, s);
  }
  // The XML form of the NFS-e, from the configured host of the environment, the values
  // of the address percent-encoded.
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::string host = core::trimControl((producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).LinkURL);
  // The positional text stays as the result unless a usable XML arrives, so the comparison with
  // texto further down tells whether one did.
  std::string resultado = texto;
  if (!host.empty()) {
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    r.Link = base + "/nfe/xmlNFe.ashx?codigoautenticidade=" + CodificarParametroUrl(r.CodigoVerificacao) +
             "&numdoc=" + CodificarParametroUrl(brTrecho(l2, 94, 14));
    // The NFS-e is already known from the file, so a failed download becomes an alert and the
    // query still succeeds with the positional text.
    try {
      platform::net::HttpClient cliente(owner_.ConfiguracoesHttp());
      const platform::net::HttpResponse h = cliente.get(r.Link);
      std::string x = h.body;
      if (!core::isValidUtf8(x)) x = core::cp1252ToUtf8(x);
      // A success status is not enough, since a page of another kind can come with it; the
      // expected root must also be in the body.
      if (h.status >= 200 && h.status <= 299 && x.find("<ConsultarNfeServPrestadoResposta") != std::string::npos) {
        resultado = tratamento::RemoverDeclaracao(x);
        r.ArquivoRetorno = resultado;
      }
    } catch (const std::exception& ex) {
      TNFSeEventoCollectionItem& a = r.Alertas.New();
      a.Codigo = "X999";
      a.Descricao = std::string("Erro de Conexão: ") + ex.what();
    }
  }
  TNotasFiscais& notas = owner_.NotasFiscais;
  // The downloaded XML is the first NFS-e's; the others keep their lines.
  if (resultado != texto) {
    // The XML is read once before it replaces the lines, so that one that cannot be read raises
    // while the notes are still unchanged.
    comum::LerNotasAntes(*this, {resultado});
    textos.front() = resultado;
  }
  // The file's numbers come zero-filled to their width.
  const auto daRps = [&notas](const std::string& rps) -> TNotaFiscal* {
    // "0000000123" is looked up as "123". A blank text or one of zeros finds no note, which sends
    // the caller to its next choice.
    const std::size_t z = rps.find_first_not_of('0');
    return z == std::string::npos ? nullptr : notas.FindByRps(rps.substr(z));
  };
  for (std::size_t i = 0; i < textos.size(); ++i) {
    // The first NFS-e goes to the RPS the answer names, else (under PMB002 that is the
    // remessa's identification) to the RPS of its own line, as every other one does.
    TNotaFiscal* n = i == 0 ? daRps(r.NumeroRps) : nullptr;
    if (!n && i < rpsDaLinha.size()) n = daRps(rpsDaLinha[i]);
    if (n) {
      n->SetXmlNfse(textos[i]);
    } else {
      // With no matching RPS in the list, the text is loaded as a new note, taken from the end of
      // the list so that it is saved like the others.
      notas.LoadFromString(textos[i]);
      n = notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
    }
    if (n) SalvarXmlNfse(*n);
  }
}

void TZAZiNFSeProviderISSBarueri::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  if (i.tpConsulta != TtpConsulta::tcServicoTomado) return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  pd::XmlDocument d;
  BE raiz = d.createRoot("NFeRecebidaPeriodo", kBrNs);
  if (!core::trimControl(i.CNPJTomador).empty()) raiz.addChild("CPFCNPJTomador", i.CNPJTomador);
  // The period is sent when both dates are set; one alone is left out of the message.
  if (i.DataInicial > core::DateTime() && i.DataFinal > core::DateTime()) {
    auto iso = [](const core::DateTime& t) {
      const core::CivilDateTime c = t.civil();
      char b[16];
      std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
      return std::string(b);
    };
    raiz.addChild("DataInicial", iso(i.DataInicial));
    raiz.addChild("DataFinal", iso(i.DataFinal));
  }
  if (!core::trimControl(i.CNPJPrestador).empty()) raiz.addChild("CPFCNPJPrestador", i.CNPJPrestador);
  raiz.addChild("Pagina", std::to_string(i.Pagina));
  // Switches the request to the services-taken operation, which has its own call in the
  // webservice.
  r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
  r.ArquivoEnvio = d.toString(false);
}

void TZAZiNFSeProviderISSBarueri::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  if (r.InfConsultaNFSe.tpConsulta != TtpConsulta::tcServicoTomado) return TZAZiNFSeProviderProprio::TratarRetornoConsultaNFSe(r);
  // Cleared before anything can fail, so a query that goes wrong does not leave the notes of the
  // previous one.
  tomados_.clear();
  pd::XmlDocument d;
  if (!Carregar(r, d)) return;
  // Carregar has read the messages directly under the root; those inside the list are read here.
  // When there is no list, the root takes its place for the notes, and its messages are not read
  // twice.
  BE lista = comum::FilhoUnico(d.root(), "ListaNfe");
  if (lista) ProcessarMensagemErros(lista, r);
  else lista = d.root();
  r.Sucesso = r.Erros.Count() == 0;
  const std::vector<BE> comp = lista.children("CompNfe");
  if (comp.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  // Every NFS-e is read before the list takes any: one that does not read leaves the
  // list empty, never holding the ones before it.
  std::vector<TNfseServicoTomado> lidos;
  for (BE c : comp) {
    TNfseServicoTomado t;
    t.Xml = c.standaloneXml();
    // The reader fills t.NFSe through the reference it is given, so t is moved into the list after
    // LerXml and not before.
    std::unique_ptr<TNFSeRClass> leitor = CriarLeitorXml(t.NFSe);
    leitor->Arquivo = t.Xml;
    leitor->LerXml();
    lidos.push_back(std::move(t));
  }
  tomados_ = std::move(lidos);
  r.NumeroNota = tomados_.front().NFSe.Numero;
}

}  // namespace orvane::dfe::nfse
