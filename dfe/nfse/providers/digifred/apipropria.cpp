/*
 * Issues NFS-e and registers their events through two SOAP calls, and hands the other methods to
 * the national REST client. A Preparar method validates, builds ArquivoEnvio and sets FPath and
 * FMethod; CriarServiceClient then reads those two members, so it has to run after the
 * preparation. The SOAP client wraps the message and reduces the answer to plain XML without
 * prefixes, which the TratarRetorno methods parse. Both of these read the common part through
 * LerCabecalho, whose exceptions they turn into an error on the response.
 */
#include "dfe/nfse/providers/digifred/apipropria.h"
#include "dfe/common/json.h"

#include <cstdio>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdg = orvane::platform::dfe;
namespace an = orvane::dfe::nfse::apinacional;

// Binds the "tns" prefix that both operation bodies use; without it their elements would have an
// unbound prefix.
const char* const kNsWsdlDigifred = "xmlns:tns=\"http://www.sped.fazenda.gov.br/nfse/wsdl\"";

// The NFS-e document itself: no environment, the Ids of the NFS-e and of the DPS empty,
// no IBS/CBS group of the NFS-e.
class TNFSeW_DigifredAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_DigifredAPIPropria"; }
  // The national settings are loaded first and then narrowed; in the other order the base could
  // undo these lines.
  void Configuracao() override {
    TNFSeW_PadraoNacional::Configuracao();
    NrOcorrtpAmb = -1;
    IDNFSeVazio = IDDPSVazio = true;
    GerarIBSCBSNFSe = false;
  }
  // Writes from the NFSe root down, which is why the provider's Configuracao names "NFSe" and
  // "infNFSe" as the elements of the RPS.
  bool GerarXml() override { return GerarXmlRaizNfse(); }
};

// Reads exactly as the national reader does; just the class name differs.
class TNFSeR_DigifredAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_DigifredAPIPropria"; }
};

// Filled by position, so the order of the names matters: first the error list and its fields, then
// the alert list with its own.
const an::TRegraMensagens kMensagensDigifred = {"ListaMensagemRetorno", "MensagemRetorno", "Codigo", "Mensagem", "",
                                                "Correcao", "", false, "ListaMensagemAlertaRetorno", "Codigo",
                                                "Mensagem", "Correcao"};

// The one place where the two transports are told apart. A method not named here goes to the
// national interface, so a new SOAP operation must be added to this test as well as to the web
// service class.
bool digifredNacional(TMetodo m) { return m != TMetodo::tmGerar && m != TMetodo::tmEnviarEvento; }

}  // namespace

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceDigifredAPIPropria::GerarNFSe(const std::string&, const std::string& m) {
  // Keeps the message as it was before the operation element is put around it.
  msgOrig_ = m;
  // Inside CDATA the message travels without escaping, so it must not contain "]]>", which would
  // end the section early.
  return Executar("GerarNfse", "<tns:GerarNfse><tns:param><![CDATA[" + m + "]]></tns:param></tns:GerarNfse>", {},
                  {kNsWsdlDigifred});
}

std::string TZAZiNFSeXWebserviceDigifredAPIPropria::EnviarEvento(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // The operation is chosen from the text of the message: one that contains "e105102" goes to
  // SubstituirNfse, any other event to CancelarNfse. The name serves as operation, opening tag and
  // closing tag, so the three cannot differ.
  const std::string op = m.find("e105102") != std::string::npos ? "SubstituirNfse" : "CancelarNfse";
  return Executar(op, "<tns:" + op + "><tns:param><![CDATA[" + m + "]]></tns:param></tns:" + op + ">", {},
                  {kNsWsdlDigifred});
}

std::string TZAZiNFSeXWebserviceDigifredAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  // The order matters. While the CDATA markers stand, the document inside is mere text; once they
  // are cut, its elements become children of the answer, and a declaration it brought along has to
  // go in a second pass. Prefixes are removed last, so that they also leave the elements just
  // uncovered and the provider can search by bare names such as "outputXML".
  std::string t = an::SemDeclaracao(TZAZiNFSeXWebserviceSoap11::TratarXmlRetornado(resposta));
  t = an::SemBrancosEntreTags(t);
  for (const char* marca : {"<![CDATA[", "]]>"}) t = core::replaceAll(std::move(t), marca, "");
  return an::SemPrefixos(an::SemDeclaracao(t));
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDigifredAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDigifredAPIPropria>(c);
}

void TZAZiNFSeProviderDigifredAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "|";
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  TConfigMsgDados& m = ConfigMsgDados();
  // These names must match what GerarXmlRaizNfse writes.
  m.XmlRps.InfElemento = "infNFSe";
  m.XmlRps.DocElemento = "NFSe";
  TConfigAssinar& a = ConfigAssinar();
  a.RpsGerarNFSe = a.EnviarEvento = false;
  // With schema validation off, the checks in PrepararEmitir and PrepararEnviarEvento carry more
  // weight before sending.
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderDigifredAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_DigifredAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderDigifredAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_DigifredAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderDigifredAPIPropria::CriarServiceClient(TMetodo metodo) {
  // FPath and FMethod are what the last preparation left. The SOAP preparations clear the path, so
  // the city's address is used as it stands; a national query may add its own path.
  const std::string url = EnderecoDoServico(metodo);
  // The national queries travel as the national interface takes them: REST, JSON.
  if (digifredNacional(metodo))
    return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, url + FPath, FMethod, "application/json");
  return std::make_unique<TZAZiNFSeXWebserviceDigifredAPIPropria>(owner_, metodo, url + FPath, FMethod, "text/xml");
}

std::string TZAZiNFSeProviderDigifredAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // National messages and blank ones pass unchanged; the line breaks are removed from SOAP
  // messages alone.
  if (digifredNacional(metodo) || core::trimControl(mensagem).empty()) return mensagem;
  return an::SemQuebras(mensagem);
}

void TZAZiNFSeProviderDigifredAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  // The limit itself is allowed: with MaxRps 1, one note passes and two give X003. Count is
  // converted because MaxRps is signed.
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de DPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " DPS)" +
                                 " excedido. Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  std::string mensagem;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.GerarXML();
    // Refusals recorded for the note become errors and end the preparation at the first refused
    // note. ArquivoEnvio is not yet filled then, though earlier notes have already been saved.
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    if (r.Erros.Count() > 0) return;
    // Normalised before saving, so the saved file and the text added to the message are the same.
    n.XmlRps = an::SemQuebras(FormaUtf8(n.XmlRps));
    SalvarXmlRps(n);
    mensagem += n.XmlRps;
  }
  r.ArquivoEnvio = mensagem;
  // Both members outlive a call, so the path and method of an earlier query must not reach this
  // one.
  FPath.clear();
  FMethod = "POST";
}

bool TZAZiNFSeProviderDigifredAPIPropria::LerCabecalho(TNFSeWebserviceResponse& r, pdg::XmlElement raiz,
                                                       const char* resposta, std::string& protocolo) {
  // The answer may have "outputXML" as its root or as a child of it; both shapes are accepted.
  pdg::XmlElement saida = raiz.name() == "outputXML" ? raiz : comum::FilhoUnico(raiz, "outputXML");
  if (pdg::XmlElement g = saida ? comum::FilhoUnico(saida, resposta) : pdg::XmlElement()) {
    an::LerMensagens(g, r, kMensagensDigifred);
    // Without the alert list, the service's "MensagemErro" is an alert.
    if (!comum::FilhoUnico(g, "ListaMensagemAlertaRetorno") && !an::Texto(g, "MensagemErro").empty()) {
      TNFSeEventoCollectionItem& i = r.Alertas.New();
      i.Codigo = an::Texto(g, "Codigo");
      i.Descricao = an::Texto(g, "MensagemErro");
      i.Correcao = an::Texto(g, "Correcao");
    }
    r.Data = an::DataHora(an::Texto(g, "dhRecebimento"), "dhRecebimento");
    protocolo = an::Texto(g, "protocolo");
  }
  // Becomes true only when "Lote" yields a key. A date or messages alone leave it false, and
  // TratarRetornoEnviarEvento relies on that difference.
  bool temChave = false;
  // Each group of the answer given once: a second copy is never dropped for the first.
  pdg::XmlElement adn = comum::FilhoUnico(comum::FilhoUnico(raiz, "respostaADN"), "RespostaADN");
  // The group beside "outputXML" takes precedence; the one inside is tried when there is none.
  if (!adn && saida) adn = comum::FilhoUnico(comum::FilhoUnico(saida, "respostaADN"), "RespostaADN");
  if (adn) {
    // The national answer is taken whole or not at all: a member of another shape is
    // refused with its name, never skipped.
    const nlohmann::json o = leitura::Json(an::Texto(adn, "resposta"));
    // Exceptions raised here reach the caller's catch and become X999. What was read before, such
    // as messages and date, stays on the response.
    if (!o.is_object()) throw std::runtime_error("respostaADN: resposta não é um objeto JSON");
    if (o.contains("DataHoraProcessamento")) {
      if (!o["DataHoraProcessamento"].is_string())
        throw std::runtime_error("respostaADN: DataHoraProcessamento não é um texto");
      // Replaces the date taken from the head of the answer, when there was one.
      r.Data = an::DataHora(o["DataHoraProcessamento"].get<std::string>(), "DataHoraProcessamento");
    }
    if (o.contains("Lote")) {
      if (!o["Lote"].is_array()) throw std::runtime_error("respostaADN: Lote não é uma lista");
      std::string chave;
      // The last key wins: a list with keys A and B leaves B in Link. A malformed item throws
      // before Link is touched, and an empty list leaves Link as it was.
      for (const auto& l : o["Lote"]) {
        if (!l.is_object() || !l.contains("ChaveAcesso") || !l["ChaveAcesso"].is_string())
          throw std::runtime_error("respostaADN: Lote sem ChaveAcesso em texto");
        chave = l["ChaveAcesso"].get<std::string>();
        temChave = true;
      }
      if (temChave) r.Link = chave;
    }
  }
  return temChave;
}

void TZAZiNFSeProviderDigifredAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pdg::XmlDocument d = pdg::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    pdg::XmlElement raiz = d.root();
    LerCabecalho(r, raiz, "GerarNfseResposta", r.Protocolo);
    if (pdg::XmlElement g = raiz.find("GerarNfseResposta")) r.Situacao = an::Texto(g, "status");
    pdg::XmlElement saida = raiz.name() == "outputXML" ? raiz : comum::FilhoUnico(raiz, "outputXML");
    pdg::XmlElement nfse = saida ? comum::FilhoUnico(saida, "NFSe") : pdg::XmlElement();
    // Errors from the service take precedence: a note that comes with them is not stored, and X203
    // is added only when no error explains the missing note.
    if (!nfse || r.Erros.Count() > 0) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    pdg::XmlElement inf = comum::FilhoUnico(nfse, "infNFSe");
    pdg::XmlElement dps = inf ? comum::FilhoUnico(inf, "DPS") : pdg::XmlElement();
    r.NumeroNota = an::Texto(inf, "nNFSe");
    // The element is stored as a document of its own, together with the number of the DPS it
    // answers.
    TNotaFiscal& nota = GuardarNFSe(nfse.standaloneXml(), an::Texto(comum::FilhoUnico(dps, "infDPS"), "nDPS"));
    // The key from the national answer is kept if LerCabecalho found one; the Id read from the
    // stored note fills in otherwise.
    if (r.Link.empty()) r.Link = nota.NFSe().infNFSe.ID;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderDigifredAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  // nDFSe is taken from characters 28 to 36 of the key: a key without them, or not
  // numeric, is refused here instead of sending what the service cannot register.
  if (p.chNFSe.size() < 36 || p.chNFSe.find_first_not_of("0123456789") != std::string::npos)
    return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + p.chNFSe);
  const std::string autor = pdg::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  // Keeps the digits of the event code: "e105102" leaves "105102".
  const std::string seis = an::Digitos(codigo);
  char seq[16];
  // At least three digits, with 1 standing in for zero or a negative number: 2 gives "002", 0
  // gives "001" and 1000 stays "1000".
  std::snprintf(seq, sizeof seq, "%03d", p.nPedRegEvento > 0 ? p.nPedRegEvento : 1);
  const std::string dh = pdg::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  pdg::XmlDocument d;
  an::GerarEventoCompleto(d, ConfigMsgDados().EnviarEvento.xmlns, ConfigWebServices().VersaoAtrib, p, autor, dh, seis,
                          seq);
  // Key, event digits and sequence joined: event 105102 with request 2 appends "105102002" to the
  // key. The saved file takes its name from this value, so it must be set before SalvarXmlEvento.
  p.ID = p.chNFSe + seis + seq;
  r.ArquivoEnvio = an::SemQuebras(FormaUtf8(d.toString(false, false)));
  r.PathNome = SalvarXmlEvento(p.ID + "-pedRegEvento", r.ArquivoEnvio);
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderDigifredAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    pdg::XmlDocument d = pdg::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    pdg::XmlElement raiz = d.root();
    const bool registrado = LerCabecalho(r, raiz, "CancelarNfseResposta", r.Protocolo);
    if (pdg::XmlElement g = raiz.find("CancelarNfseResposta")) r.Situacao = an::Texto(g, "status");
    r.Sucesso = r.Erros.Count() == 0;
    // An answer without errors still needs proof of registration, either a key in "Lote" or a
    // protocol. With neither, the event is not concluded, and the user is told to query first,
    // since sending again could repeat an event that did go through.
    if (r.Sucesso && !registrado && r.Protocolo.empty())
      return AdicionarErro(r, "X202", "Resposta sem o evento registrado.",
                           "Consulte os eventos da NFS-e antes de enviar de novo.");
    an::ConcluirEvento(r, true);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
