#include "dfe/nfse/providers/dbseller/apipropria.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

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
    std::string t = m;
    for (std::size_t p; (p = t.find("<?xml")) != std::string::npos;) {
      const std::size_t f = t.find("?>", p);
      t.erase(p, f == std::string::npos ? std::string::npos : f + 2 - p);
    }
    return TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceSoap11>::Recepcionar(c, t);
  }
  std::string EnviarEvento(const std::string& c, const std::string& m) override { return Cancelar(c, m); }
};

std::string dbsApiSemQuebras(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

std::string dbsApiTexto(pdb::XmlElement e, std::string_view nome) {
  pdb::XmlElement c = e ? e.child(nome) : pdb::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

core::DateTime dbsApiData(const std::string& s) {
  int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
  if (s.size() < 10 || std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &a, &m, &d, &h, &mi, &se) < 3) return {};
  try {
    return core::DateTime::fromCivil({a, m, d, h, mi, se, 0});
  } catch (const std::exception&) {
    return {};
  }
}

bool dbsApiAbrir(TNFSeWebserviceResponse& r, pdb::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    TZAZiNFSeXProvider::AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  try {
    d = pdb::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  } catch (const std::exception& e) {
    TZAZiNFSeXProvider::AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    return false;
  }
  return static_cast<bool>(d.root());
}

void dbsApiRecusar(TNFSeWebserviceResponse& r) {
  TZAZiNFSeXProvider::AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
}

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSellerAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderDBSellerAPIPropria>(c);
}

void TZAZiNFSeProviderDBSellerAPIPropria::Configuracao() {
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
  s.EnviarUnitario = s.ConsultarNfseChave = s.ConsultarRps = s.ConsultarEvento = s.ConsultarDFe = s.ConsultarParam =
      s.ObterDANFSE = false;
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.EnviarEvento = true;
  TConfigMsgDados& m = ConfigMsgDados();
  m.XmlRps.InfElemento = "infNFSe";
  m.XmlRps.DocElemento = "NFSe";
  TConfigAssinar& a = ConfigAssinar();
  a.RpsGerarNFSe = a.EnviarEvento = false;
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderDBSellerAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_DBSellerAPIPropria>(*this, nfse);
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
  if (metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento)
    return dbsApiSemQuebras(mensagem);
  return mensagem;
}

void TZAZiNFSeProviderDBSellerAPIPropria::ProcessarMensagemErrosXml(pdb::XmlElement e, TNFSeWebserviceResponse& r,
                                                                   const std::string& lista, const std::string& mensagem) {
  if (!e) return;
  auto itens = [](pdb::XmlElement l, const std::string& nome) {
    std::vector<pdb::XmlElement> v = l.children(nome);
    if (v.empty()) v.push_back(l);
    return v;
  };
  if (pdb::XmlElement l = e.child(lista)) {
    for (pdb::XmlElement m : itens(l, mensagem)) {
      const std::string codigo = dbsApiTexto(m, "Codigo"), texto = dbsApiTexto(m, "Mensagem"),
                        correcao = dbsApiTexto(m, "Correcao");
      if (codigo.empty() && texto.empty()) continue;
      // Any coded message other than "L000" is an error, also without a text.
      TNFSeEventoCollectionItem& i = codigo.find("L000") != std::string::npos ? r.Alertas.New() : r.Erros.New();
      i.Codigo = codigo;
      i.Descricao = texto;
      i.Correcao = correcao;
    }
    if (pdb::XmlElement a = e.child("ListaMensagemAlertaRetorno")) {
      for (pdb::XmlElement m : itens(a, mensagem)) {
        if (dbsApiTexto(m, "Mensagem").empty()) continue;
        TNFSeEventoCollectionItem& i = r.Alertas.New();
        i.Codigo = dbsApiTexto(m, "Codigo");
        i.Descricao = dbsApiTexto(m, "Mensagem");
        i.Correcao = dbsApiTexto(m, "Correcao");
      }
    } else if (!dbsApiTexto(e, "MensagemErro").empty()) {
      TNFSeEventoCollectionItem& i = r.Alertas.New();
      i.Codigo = dbsApiTexto(e, "Codigo");
      i.Descricao = dbsApiTexto(e, "MensagemErro");
      i.Correcao = dbsApiTexto(e, "Correcao");
    }
    return;
  }
  pdb::XmlElement w = e.child("ErroWebServiceResposta");
  if (w && !dbsApiTexto(w, "MensagemErro").empty()) AdicionarErro(r, dbsApiTexto(w, "CodigoErro"), dbsApiTexto(w, "MensagemErro"));
}

void TZAZiNFSeProviderDBSellerAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The interface takes batches only: no other send is built.
  if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono) return dbsApiRecusar(r);
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003", "Conjunto de DPS transmitidos (máximo de " + std::to_string(r.MaxRps) + " DPS)" +
                                 " excedido. Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  std::string mensagem;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    n.GerarXML();
    for (const std::string& x : recusas_) AdicionarErro(r, "X800", "Erro de Validação: " + x);
    if (r.Erros.Count() > 0) return;
    n.XmlRps = dbsApiSemQuebras(FormaUtf8(n.XmlRps));
    SalvarXmlRps(n);
    mensagem += n.XmlRps;
  }
  r.ArquivoEnvio = mensagem;
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderDBSellerAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pdb::XmlDocument d;
  if (!dbsApiAbrir(r, d)) return;
  try {
    pdb::XmlElement raiz = d.root();
    ProcessarMensagemErrosXml(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
    // The protocol the status query asks by.
    r.Protocolo = dbsApiTexto(raiz, "Protocolo");
    if (!dbsApiTexto(raiz, "NumeroLote").empty()) r.NumeroLote = dbsApiTexto(raiz, "NumeroLote");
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
  if (!core::trimControl(e.InscMun).empty()) p.addChild("InscricaoMunicipal", core::trimControl(e.InscMun));
  raiz.addChild("Protocolo", r.Protocolo);
  r.ArquivoEnvio = d.toString(false, false);
}

void TZAZiNFSeProviderDBSellerAPIPropria::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  pdb::XmlDocument d;
  if (!dbsApiAbrir(r, d)) return;
  try {
    pdb::XmlElement raiz = d.root();
    ProcessarMensagemErrosXml(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
    r.Sucesso = r.Erros.Count() == 0;
    r.NumeroLote = dbsApiTexto(raiz, "NumeroLote");
    r.Situacao = r.Erros.Count() > 0 ? "3" : dbsApiTexto(raiz, "Situacao");
    bool ok = false;
    const TSituacaoLoteRps s = StrToSituacaoLoteRps(ok, r.Situacao);
    r.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : std::string();
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderDBSellerAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  if (p.chNFSe.size() != 50 || p.chNFSe.find_first_not_of("0123456789") != std::string::npos)
    return AdicionarErro(r, "X118", "Chave da NFSe inválida: " + p.chNFSe);
  const std::string autor = pdb::lettersAndDigits(owner_.Configuracoes.Geral.Emitente.CNPJ);
  const std::string codigo = tpEventoToStr(p.tpEvento);
  const std::string seis = codigo.size() > 1 ? codigo.substr(1) : std::string();
  char seq[16];
  std::snprintf(seq, sizeof seq, "%03d", p.nPedRegEvento > 0 ? p.nPedRegEvento : 1);
  const std::string dh = pdb::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  const std::string versao = ConfigWebServices().VersaoAtrib;
  pdb::XmlDocument d;
  pdb::XmlElement ev = d.createRoot("evento", ConfigMsgDados().EnviarEvento.xmlns);
  ev.setAttribute("versao", versao);
  pdb::XmlElement inf = ev.addChild("infEvento");
  inf.setAttribute("Id", "EVT" + p.chNFSe + seis + seq);
  inf.addChild("verAplic", p.verAplic);
  inf.addChild("ambGer", "1");
  inf.addChild("nSeqEvento", "1");
  inf.addChild("dhProc", dh);
  inf.addChild("nDFSe", std::to_string(std::stoll(p.chNFSe.substr(27, 9))));
  pdb::XmlElement ped = inf.addChild("pedRegEvento");
  ped.setAttribute("versao", versao);
  pdb::XmlElement ip = ped.addChild("infPedReg");
  ip.setAttribute("Id", "PRE" + p.chNFSe + seis);
  ip.addChild("tpAmb", std::to_string(p.tpAmb));
  ip.addChild("verAplic", p.verAplic);
  ip.addChild("dhEvento", dh);
  ip.addChild(autor.size() >= 14 ? "CNPJAutor" : "CPFAutor", autor);
  ip.addChild("chNFSe", p.chNFSe);
  pdb::XmlElement det = ip.addChild(codigo);
  det.addChild("xDesc", tpEventoDescricao(p.tpEvento));
  using T = TtpEvento;
  switch (p.tpEvento) {
    case T::teCancelamento:
    case T::teAnaliseParaCancelamento:
      det.addChild("cMotivo", std::to_string(p.cMotivo));
      det.addChild("xMotivo", p.xMotivo);
      break;
    case T::teCancelamentoSubstituicao: {
      char m[8];
      std::snprintf(m, sizeof m, "%02d", p.cMotivo);
      det.addChild("cMotivo", m);
      det.addChild("xMotivo", p.xMotivo);
      det.addChild("chSubstituta", p.chSubstituta);
      break;
    }
    case T::teRejeicaoPrestador:
    case T::teRejeicaoTomador:
    case T::teRejeicaoIntermediario: {
      pdb::XmlElement rej = det.addChild("infRej");
      rej.addChild("cMotivo", std::to_string(p.cMotivo));
      rej.addChild("xMotivo", p.xMotivo);
      break;
    }
    default: break;
  }
  p.ID = p.chNFSe + seis + seq;
  r.ArquivoEnvio = dbsApiSemQuebras(FormaUtf8(d.toString(false, false)));
  r.PathNome = SalvarXmlEvento(p.ID + "-pedRegEvento", r.ArquivoEnvio);
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderDBSellerAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  pdb::XmlDocument d;
  if (!dbsApiAbrir(r, d)) return;
  try {
    pdb::XmlElement raiz = d.root();
    pdb::XmlElement resposta = raiz.name() == "CancelarNfseResposta" ? raiz : pdb::XmlElement();
    if (!resposta && raiz.child("outputXML")) resposta = raiz.child("outputXML").child("CancelarNfseResposta");
    bool registrado = false;
    if (resposta) {
      ProcessarMensagemErrosXml(resposta, r, "ListaMensagemRetorno", "MensagemRetorno");
      r.Data = dbsApiData(dbsApiTexto(resposta, "dhRecebimento"));
      r.Protocolo = dbsApiTexto(resposta, "protocolo");
      r.Situacao = dbsApiTexto(resposta, "status");
      registrado = !r.Protocolo.empty();
    }
    pdb::XmlElement adn = raiz.child("respostaADN") ? raiz.child("respostaADN").child("RespostaADN") : pdb::XmlElement();
    if (adn) {
      const nlohmann::json o = nlohmann::json::parse(dbsApiTexto(adn, "resposta"));
      if (o.contains("DataHoraProcessamento") && o["DataHoraProcessamento"].is_string())
        r.Data = dbsApiData(o["DataHoraProcessamento"].get<std::string>());
      if (o.contains("Lote") && o["Lote"].is_array())
        for (const auto& l : o["Lote"])
          if (l.is_object() && l.contains("ChaveAcesso") && l["ChaveAcesso"].is_string()) {
            r.Link = l["ChaveAcesso"].get<std::string>();
            registrado = true;
          }
    }
    r.Sucesso = r.Erros.Count() == 0;
    if (r.Sucesso && !registrado)
      return AdicionarErro(r, "X202", "Resposta sem o evento registrado.",
                           "Consulte a NFS-e antes de enviar de novo.");
    r.tpEvento = r.InfEvento.pedRegEvento.tpEvento;
    r.idNota = r.InfEvento.pedRegEvento.chNFSe;
    // A cancellation is the note's only when the interface registered it.
    r.SucessoCanc = r.Sucesso && r.tpEvento == TtpEvento::teCancelamento;
    r.DescSituacao = r.SucessoCanc ? "Nota Cancelada" : "";
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultarEvento(TNFSeConsultarEventoResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultarDFe(TNFSeConsultarDFeResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararConsultarParam(TNFSeConsultarParamResponse& r) { dbsApiRecusar(r); }
void TZAZiNFSeProviderDBSellerAPIPropria::PrepararObterDANFSE(TNFSeObterDANFSEResponse& r) { dbsApiRecusar(r); }

}  // namespace orvane::dfe::nfse
