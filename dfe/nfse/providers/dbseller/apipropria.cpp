/*
 * Adapts the national-layout provider to the SOAP operations of DBSeller. Configuracao fixes what
 * is offered and CriarServiceClient builds the client. The Preparar methods check the request and
 * either fill ArquivoEnvio or leave an error in the response; the TratarRetorno methods parse the
 * answer. ProcessarMensagemErrosXml sorts the service's messages into Erros and Alertas, and the
 * count of Erros then decides whether a missing protocol is reported, which situation is stored
 * and whether an event succeeded. It therefore has to run before those decisions.
 */
#include "dfe/nfse/providers/dbseller/apipropria.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/json.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace an = orvane::dfe::nfse::apinacional;

namespace pdb = orvane::platform::dfe;

class TNFSeW_DBSellerAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_DBSellerAPIPropria"; }
  bool GerarXml() override { return GerarXmlRaizNfse(); }
};

// The DBSeller 1.00 operations; the messages without their XML declarations, the
// cancellation operation carrying the event.
class TZAZiNFSeXWebserviceDBSellerAPIPropria : public TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11> {
 public:
  using TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11>::TZAZiNFSeXWebserviceFamilia;
  std::string Recepcionar(const std::string& c, const std::string& m) override {
    return TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11>::Recepcionar(c, an::SemDeclaracao(m));
  }
  std::string EnviarEvento(const std::string& c, const std::string& m) override { return Cancelar(c, m); }
};

// The common refusal of PrepararEmitir and of the query methods at the end. It only adds the error
// and leaves ArquivoEnvio untouched.
void dbsApiRecusar(TNFSeWebserviceResponse& r) {
  TZAZiNFSeXProvider::AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSellerAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDBSellerAPIPropria>(c);
}

void TZAZiNFSeProviderDBSellerAPIPropria::Configuracao() {
  // The base goes first because the assignments below override its settings; called later, it
  // could put its own values back.
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Layout = TLayout::loPadraoNacional;
  g.QuebradeLinha = "|";
  g.ConsultaLote = false;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  // The one send the interface takes: the batch, of one NFS-e document.
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.NumMaxRpsEnviar = 1;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  // These flags mirror the Preparar methods that answer with X001. Offering one of the services
  // takes both a changed flag and a real Preparar method.
  s.EnviarUnitario = s.ConsultarNfseChave = s.ConsultarRps = s.ConsultarEvento = s.ConsultarDFe = s.ConsultarParam =
      s.ObterDANFSE = false;
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.EnviarEvento = true;
  TConfigMsgDados& m = ConfigMsgDados();
  m.XmlRps.InfElemento = "infNFSe";
  m.XmlRps.DocElemento = "NFSe";
  TConfigAssinar& a = ConfigAssinar();
  // The generated text is still rewritten by SemQuebras and FormaUtf8 in the Preparar methods.
  // With signing on, a change made after the signature would invalidate it.
  a.RpsGerarNFSe = a.EnviarEvento = false;
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderDBSellerAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_DBSellerAPIPropria>(*this, nfse);
  // The writer gets the same time zone setting that PrepararEnviarEvento uses for the event date,
  // so both follow one configuration.
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderDBSellerAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
  const std::size_t barras = url.find("//");
  const std::size_t fim = barras == std::string::npos ? std::string::npos : url.find('/', barras + 2);
  const std::string ns = url.substr(0, fim) + "/webservice/index/" + (producao ? "producao" : "homologacao");
  return std::make_unique<TZAZiNFSeXWebserviceDBSellerAPIPropria>(owner_, metodo, url, "text/xml", FamiliaDBSeller(), ns);
}

std::string TZAZiNFSeProviderDBSellerAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Only the messages that carry a note or an event are adjusted; the status query goes out as
  // PrepararConsultaSituacao serialized it.
  if (metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento)
    return an::SemQuebras(mensagem);
  return mensagem;
}

// When the list element exists, it alone is read, together with the alerts beside it;
// ErroWebServiceResposta is looked at only without a list.
void TZAZiNFSeProviderDBSellerAPIPropria::ProcessarMensagemErrosXml(pdb::XmlElement e, TNFSeWebserviceResponse& r,
                                                                   const std::string& lista, const std::string& mensagem) {
  if (!e) return;
  auto itens = [](pdb::XmlElement l, const std::string& nome) {
    std::vector<pdb::XmlElement> v = l.children(nome);
    // A list without item children is taken as a single message itself, so an answer with Codigo
    // and Mensagem directly under the list is still read.
    if (v.empty()) v.push_back(l);
    return v;
  };
  if (pdb::XmlElement l = e.child(lista)) {
    for (pdb::XmlElement m : itens(l, mensagem)) {
      const std::string codigo = an::Texto(m, "Codigo"), texto = an::Texto(m, "Mensagem"),
                        correcao = an::Texto(m, "Correcao");
      // Only an item lacking both code and text is dropped. One with a text but no code goes on to
      // the errors, since the search for "L000" fails on an empty code.
      if (codigo.empty() && texto.empty()) continue;
      // Any coded message other than "L000" is an error, also without a text.
      TNFSeEventoCollectionItem& i = codigo.find("L000") != std::string::npos ? r.Alertas.New() : r.Erros.New();
      i.Codigo = codigo;
      i.Descricao = texto;
      i.Correcao = correcao;
    }
    if (pdb::XmlElement a = e.child("ListaMensagemAlertaRetorno")) {
      for (pdb::XmlElement m : itens(a, mensagem)) {
        // Alerts are stricter than the main list: a code without a text is not enough here.
        if (an::Texto(m, "Mensagem").empty()) continue;
        TNFSeEventoCollectionItem& i = r.Alertas.New();
        i.Codigo = an::Texto(m, "Codigo");
        i.Descricao = an::Texto(m, "Mensagem");
        i.Correcao = an::Texto(m, "Correcao");
      }
    } else if (!an::Texto(e, "MensagemErro").empty()) {
      // Without an alert list, a MensagemErro that stands directly under e, beside the message
      // list, becomes an alert. It does not count as an error, so it does not turn the result into
      // a failure.
      TNFSeEventoCollectionItem& i = r.Alertas.New();
      i.Codigo = an::Texto(e, "Codigo");
      i.Descricao = an::Texto(e, "MensagemErro");
      i.Correcao = an::Texto(e, "Correcao");
    }
    return;
  }
  pdb::XmlElement w = e.child("ErroWebServiceResposta");
  // A CodigoErro without a MensagemErro is ignored.
  if (w && !an::Texto(w, "MensagemErro").empty())
    AdicionarErro(r, an::Texto(w, "CodigoErro"), an::Texto(w, "MensagemErro"));
}

void TZAZiNFSeProviderDBSellerAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The interface takes batches only: no other send is built.
  if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono) return dbsApiRecusar(r);
  TNotasFiscais& notas = owner_.NotasFiscais;
  // Both count checks run before the return below. With a MaxRps of 1, two notes give X003 and
  // nothing is generated.
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de DPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " DPS)" +
                                 " excedido. Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  std::string mensagem;
  // recusas_ is read right after each GerarXML, and the first note with a refusal ends the method.
  // ArquivoEnvio is assigned only after the loop, so a refused note leaves no partial batch in it,
  // though earlier notes may already have been saved.
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.GerarXML();
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    if (r.Erros.Count() > 0) return;
    n.XmlRps = an::SemQuebras(FormaUtf8(n.XmlRps));
    SalvarXmlRps(n);
    // The documents are joined without a wrapper, so only a batch of one note gives a message with
    // a single root.
    mensagem += n.XmlRps;
  }
  r.ArquivoEnvio = mensagem;
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderDBSellerAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pdb::XmlDocument d;
  if (!an::AbrirRespostaSegura(r, d)) return;
  try {
    pdb::XmlElement raiz = d.root();
    // Messages are read first so that X101 below is added only when the service reported no error
    // of its own.
    ProcessarMensagemErrosXml(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
    // The protocol the status query asks by.
    r.Protocolo = an::Texto(raiz, "Protocolo");
    // The batch number already in the response survives when the answer brings none, while
    // Protocolo above is overwritten in either case.
    if (!an::Texto(raiz, "NumeroLote").empty()) r.NumeroLote = an::Texto(raiz, "NumeroLote");
    // Without refusals and without a protocol the interface took nothing the batch could be
    // asked by: no receipt, whatever alert came with it.
    if (r.Erros.Count() == 0 && core::trimControl(r.Protocolo).empty())
      AdicionarErro(r, "X101", "Número do Protocolo não informado.", "Consulte o lote ou o RPS antes de reenviar.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  if (r.Protocolo.empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  pdb::XmlDocument d;
  pdb::XmlElement raiz = d.createRoot("ConsultarSituacaoLoteRpsEnvio", "");
  pdb::XmlElement p = raiz.addChild("Prestador");
  p.addChild("Cnpj", pdb::lettersAndDigits(e.CNPJ));
  // The municipal registration is left out when it is blank, so no empty element is sent.
  if (!core::trimControl(e.InscMun).empty()) p.addChild("InscricaoMunicipal", core::trimControl(e.InscMun));
  raiz.addChild("Protocolo", r.Protocolo);
  r.ArquivoEnvio = d.toString(false, false);
}

void TZAZiNFSeProviderDBSellerAPIPropria::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pdb::XmlDocument d;
  if (!an::AbrirRespostaSegura(r, d)) return;
  try {
    pdb::XmlElement raiz = d.root();
    ProcessarMensagemErrosXml(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
    // A situation outside the table says nothing of the batch: the answer is refused
    // whole, and the situation is asked again.
    const std::string situacao = an::Texto(raiz, "Situacao");
    bool conhecida = false;
    StrToSituacaoLoteRps(conhecida, situacao);
    // An empty situation is let through. An unknown one that comes with errors is not reported
    // either, because "3" replaces it below.
    if (r.Erros.Count() == 0 && !conhecida && !situacao.empty()) interchange::ini::unreadableCode(situacao, "Situacao");
    r.Sucesso = r.Erros.Count() == 0;
    r.NumeroLote = an::Texto(raiz, "NumeroLote");
    // Errors take precedence over the situation in the answer: a "4" that arrives with one error
    // is stored as "3".
    r.Situacao = r.Erros.Count() > 0 ? "3" : situacao;
    bool ok = false;
    // The conversion is repeated because r.Situacao may now hold "3" instead of the service's
    // text; the description must match the stored value.
    const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, r.Situacao);
    r.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : std::string();
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderDBSellerAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  // The key must be exactly 50 digits, as it becomes the beginning of the event ID and of the
  // saved file's name.
  if (p.chNFSe.size() != 50 || p.chNFSe.find_first_not_of("0123456789") != std::string::npos)
    return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + p.chNFSe);
  const std::string autor = pdb::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  // Drops the first character of the event code: one letter followed by six digits leaves the six
  // digits. A code of one character or none gives an empty text.
  const std::string seis = codigo.size() > 1 ? codigo.substr(1) : std::string();
  char seq[16];
  // The sequence is padded to three digits: 2 becomes "002", and zero or a negative number counts
  // as 1 and becomes "001".
  std::snprintf(seq, sizeof seq, "%03d", p.nPedRegEvento > 0 ? p.nPedRegEvento : 1);
  const std::string dh = pdb::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  pdb::XmlDocument d;
  an::GerarEventoCompleto(d, ConfigMsgDados().EnviarEvento.xmlns, ConfigWebServices().VersaoAtrib, p, autor, dh, seis,
                          seq);
  // A 50-digit key, a six-digit code and a three-digit sequence give an ID of 59 characters.
  p.ID = p.chNFSe + seis + seq;
  r.ArquivoEnvio = an::SemQuebras(FormaUtf8(d.toString(false, false)));
  r.PathNome = SalvarXmlEvento(p.ID + "-pedRegEvento", r.ArquivoEnvio);
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderDBSellerAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  pdb::XmlDocument d;
  if (!an::AbrirRespostaSegura(r, d)) return;
  // The answer is read whole before any of it goes into the response: one that cannot be
  // read leaves only its error.
  auto dataHora = [](const std::string& v, const char* onde) {
    const core::DateTime t = an::DataHora(v);
    if (!v.empty() && t.isEmpty()) throw EZAZiDFeException(std::string("Data inválida em ") + onde + ": " + v);
    return t;
  };
  try {
    pdb::XmlElement raiz = d.root();
    // The cancellation answer may be the root itself or sit inside outputXML. If it is in neither
    // place, resposta stays empty and only respostaADN can prove the registration.
    pdb::XmlElement resposta = raiz.name() == "CancelarNfseResposta" ? raiz : pdb::XmlElement();
    if (!resposta && raiz.child("outputXML")) resposta = raiz.child("outputXML").child("CancelarNfseResposta");
    bool registrado = false;
    core::DateTime data;
    std::string protocolo, situacao, link, outra;
    if (resposta) {
      data = dataHora(an::Texto(resposta, "dhRecebimento"), "dhRecebimento");
      protocolo = an::Texto(resposta, "protocolo");
      situacao = an::Texto(resposta, "status");
      // A protocol is enough to count the event as registered; a lot entry with the requested key,
      // further down, is the other proof.
      registrado = !protocolo.empty();
    }
    pdb::XmlElement adn = raiz.child("respostaADN") ? raiz.child("respostaADN").child("RespostaADN") : pdb::XmlElement();
    if (adn) {
      // The resposta element holds JSON as text. A processing date found there replaces
      // dhRecebimento.
      const nlohmann::json o = leitura::Json(an::Texto(adn, "resposta"));
      if (!o.is_object()) throw EZAZiDFeException("respostaADN sem o objeto da resposta.");
      if (o.contains("DataHoraProcessamento") && o["DataHoraProcessamento"].is_string())
        data = dataHora(o["DataHoraProcessamento"].get<std::string>(), "DataHoraProcessamento");
      if (o.contains("Lote") && o["Lote"].is_array())
        for (const auto& l : o["Lote"])
          if (l.is_object() && l.contains("ChaveAcesso") && l["ChaveAcesso"].is_string()) {
            const std::string chave = core::trimControl(l["ChaveAcesso"].get<std::string>());
            // The lot names the NFS-e the event went to: another one's is no event of ours.
            if (chave != r.InfEvento.pedRegEvento.chNFSe) {
              // Only the first foreign key is kept, for the X204 message. It makes the result fail
              // even when the requested key is in the lot too.
              if (outra.empty()) outra = chave;
              continue;
            }
            link = chave;
            registrado = true;
          }
    }
    // The reads that can throw on a bad date or bad JSON are done by now, and the response is
    // filled from the local values.
    if (resposta) ProcessarMensagemErrosXml(resposta, r, "ListaMensagemRetorno", "MensagemRetorno");
    if (!data.isEmpty()) r.Data = data;
    if (resposta) {
      r.Protocolo = protocolo;
      r.Situacao = situacao;
    }
    if (!link.empty()) r.Link = link;
    if (!outra.empty())
      AdicionarErro(r, "X204", "O evento registrado é da NFS-e " + outra + ", não da NFS-e pedida " +
                                   r.InfEvento.pedRegEvento.chNFSe + ".");
    r.Sucesso = r.Erros.Count() == 0;
    // There is no error here, but also no protocol and no matching key; the return keeps
    // ConcluirEvento from running. An answer with errors does reach ConcluirEvento, with Sucesso
    // already false.
    if (r.Sucesso && !registrado)
      return AdicionarErro(r, "X202", "Resposta sem o evento registrado.",
                           "Consulte a NFS-e antes de enviar de novo.");
    // A cancellation is the note's only when the interface registered it.
    an::ConcluirEvento(r, false);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// These overrides keep the national queries of the base class from being built for an interface
// that does not take them.
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultarParam(TNFSeConsultarParamResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) { dbsApiRecusar(r); }

}  // namespace orvane::dfe::nfse
