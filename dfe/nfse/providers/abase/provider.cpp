#include "dfe/nfse/providers/abase/provider.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

class TNFSeW_ABase201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ABase201"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrOutrasInformacoes = 0;
  }
};

// A value of the answer given twice says two things: the answer is unreadable, never
// read as its first copy.
std::string abaseTexto(pd::XmlElement e, std::string_view nome) {
  if (e) leitura::Unicos(e, {nome});
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

}  // namespace

TZAZiNFSeXWebserviceABase201::TZAZiNFSeXWebserviceABase201(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                           std::string nameSpace)
    : TZAZiNFSeXWebserviceABRASFv2(owner, metodo, std::move(url), "POST", "text/xml"),
      nameSpace_(std::move(nameSpace)) {}

std::string TZAZiNFSeXWebserviceABase201::Chamar(TOperacaoABRASFv2 op, const std::string& cabecalho,
                                                 const std::string& mensagem) {
  using O = TOperacaoABRASFv2;
  std::string nome;
  switch (op) {
    case O::Recepcionar: nome = "RecepcionarLoteRps"; break;
    case O::ConsultarLote: nome = "ConsultaLoteRps"; break;
    case O::ConsultarNFSePorRps: nome = "ConsultaNfseRps"; break;
    case O::Cancelar: nome = "CancelaNfse"; break;
    default: NaoImplementado(NomeAcao(op));
  }
  const std::string corpo = "<nfs:" + nome + " xmlns:nfs=\"" + nameSpace_ + "\"><nfs:nfseCabecMsg>" +
                            EscaparMensagemABRASFv2(cabecalho) + "</nfs:nfseCabecMsg><nfs:nfseDadosMsg>" +
                            EscaparMensagemABRASFv2(mensagem) + "</nfs:nfseDadosMsg></nfs:" + nome + ">";
  return Executar(nameSpace_ + "/" + nome, corpo, {nome + "Result", ElementoResposta(op)}, {});
}

std::string TZAZiNFSeXWebserviceABase201::TratarXmlRetornado(const std::string& resposta) {
  return TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta));
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderABase201(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderABase201>(c);
}

void TZAZiNFSeProviderABase201::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  CarregarURL();
  TConfigGeral& g = ConfigGeral();
  g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  g.ConsultaNFSe = false;
  TZAZiVOZuZOzadevarDispobilizados& s = g.ServicosDisponibilizados;
  s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.SubstituirNfse = false;
  g.UseCertificateHTTP = false;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.01";
  const TWebserviceInfo& i = g.Ambiente == TZAZiTipoAmbiente::taHomologacao ? w.Homologacao : w.Producao;
  const std::string ns = i.XMLNameSpace.empty() ? std::string(kNamespaceABRASF) : i.XMLNameSpace;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.ConsultarLote, &m.ConsultarNFSeRps, &m.CancelarNFSe})
    e->xmlns = ns;
  m.DadosCabecalho = "<cabecalho versao=\"2.01\" xmlns=\"" + ns + "\"><versaoDados>2.01</versaoDados></cabecalho>";
  TConfigAssinar& a = ConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderABase201::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_ABase201>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderABase201::CriarServiceClient(TMetodo metodo) {
  const TConfigWebServices& w = ConfigWebServices();
  const TWebserviceInfo& i = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taHomologacao ? w.Homologacao : w.Producao;
  return std::make_unique<TZAZiNFSeXWebserviceABase201>(owner_, metodo, EnderecoDoServico(metodo), i.NameSpace);
}

void TZAZiNFSeProviderABase201::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    pd::XmlElement no = raiz.child("ListaNfse") ? raiz.child("ListaNfse").child("CompNfse") : raiz.child("CompNfse");
    auto naoVeio = [&] { AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe."); };
    if (!no) return r.Erros.Count() == 0 ? naoVeio() : void();
    if (pd::XmlElement canc = no.child("NfseCancelamento")) {
      pd::XmlElement conf = canc.child("Confirmacao");
      if (!conf) conf = canc.child("ConfirmacaoCancelamento");
      if (!conf) return naoVeio();
      r.DataCanc = comum::DataHoraResposta(abaseTexto(conf, "DataHora"), "DataHora");
      r.DescSituacao.clear();
      if (!r.DataCanc.isEmpty() && r.DataCanc > core::DateTime()) r.DescSituacao = "Nota Cancelada";
    }
    pd::XmlElement inf = no.child("Nfse") ? no.child("Nfse").child("InfNfse") : pd::XmlElement();
    if (!inf) return naoVeio();
    r.NumeroNota = abaseTexto(inf, "Numero");
    r.CodigoVerificacao = abaseTexto(inf, "CodigoVerificacao");
    static_cast<TNFSeWebserviceResponse&>(r).CodigoVerificacao = r.CodigoVerificacao;
    r.Data = comum::DataHoraResposta(abaseTexto(inf, "DataEmissao"), "DataEmissao");
    // Read aside first: an NFS-e that cannot be read leaves the notes as they were.
    ConferirXmlNFSe(no.standaloneXml());
    TNotasFiscais& notas = owner_.NotasFiscais;
    TNotaFiscal* n = notas.FindByNFSe(r.NumeroNota);
    if (!n) {
      // The RPS is named inside the declaration the NFS-e carries.
      pd::XmlElement id = inf.find("IdentificacaoRps");
      if (!id) return naoVeio();
      n = notas.FindByRps(abaseTexto(id, "Numero"));
    }
    if (!n) n = &notas.New();
    n->SetXmlNfse(no.standaloneXml());
    SalvarXmlNfse(*n);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse

// ---------------- ABase on its own interface ----------------

namespace orvane::dfe::nfse {

namespace {

std::string abaseApiSemQuebras(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

// A protocol or RPS number that goes into the path: letters and digits only.
bool abaseApiSegmento(const std::string& s) {
  if (s.empty() || s.size() > 60) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The first element of that name in the text (also with a prefix), with its tags.
std::string abaseApiElemento(const std::string& t, const std::string& nome) {
  std::size_t i = std::string::npos;
  for (std::size_t p = t.find('<'); p != std::string::npos; p = t.find('<', p + 1)) {
    std::size_t n = p + 1;
    const std::size_t fimNome = t.find_first_of(" />", n);
    if (fimNome == std::string::npos) break;
    std::string nomeTag = t.substr(n, fimNome - n);
    const std::size_t dois = nomeTag.find(':');
    if (dois != std::string::npos) nomeTag = nomeTag.substr(dois + 1);
    if (nomeTag == nome && t[n] != '/' && t[n] != '?') {
      i = p;
      break;
    }
  }
  if (i == std::string::npos) return {};
  const std::size_t fimNome = t.find_first_of(" />", i + 1);
  const std::string tag = t.substr(i + 1, fimNome - i - 1);
  const std::string fecha = "</" + tag + ">";
  const std::size_t f = t.find(fecha, i);
  if (f == std::string::npos) return {};
  return t.substr(i, f + fecha.size() - i);
}

// The answer parsed; false with X201 when empty, X999 when it is not XML.
bool abaseApiAbrir(TNFSeWebserviceResponse& r, pd::XmlDocument& d) {
  return comum::CarregarResposta(r, d, comum::TSemRaiz::Falha);
}

}  // namespace

void TZAZiNFSeXWebserviceABaseAPIPropria::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  for (auto it = headers.begin(); it != headers.end();)
    it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
  headers.emplace_back("Authorization", "Bearer " + owner_.Configuracoes.Geral.Emitente.WSChaveAcesso);
}

std::string TZAZiNFSeXWebserviceABaseAPIPropria::ConsultarLote(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}
std::string TZAZiNFSeXWebserviceABaseAPIPropria::EnviarEvento(const std::string&, const std::string& m) {
  return Executar("", m, {}, {});
}

std::string TZAZiNFSeXWebserviceABaseAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  std::string t = ExtrairCorpoSoap(resposta);
  if (t.find("%PDF-") != std::string::npos) return t;
  bool documento = false;
  try {
    documento = static_cast<bool>(pd::XmlDocument::parseUntrusted(t).root());
  } catch (const std::exception&) {
  }
  namespace tr = tratamento;
  // A well-formed answer keeps its bytes: the NFS-e in it is stored as received.
  t = documento ? tr::RemoverDeclaracao(core::trimControl(t))
                : tr::RemoverPrefixos(tr::RemoverDeclaracao(tr::ApertarTags(tr::DecodificarEntidades(tr::Limpar(t)))));
  if (t.rfind("<Erro>", 0) == 0) {
    const std::size_t f = t.find("</Erro>");
    const std::string texto = t.substr(6, f == std::string::npos ? std::string::npos : f - 6);
    pd::XmlDocument d;
    pd::XmlElement e = d.createRoot("a", "").addChild("Erros").addChild("Erro");
    e.addChild("Codigo", "");
    e.addChild("Descricao", texto);
    return d.toString(false, false);
  }
  return t;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderABaseAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderABaseAPIPropria>(c);
}

void TZAZiNFSeProviderABaseAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.ConsultaLote = true;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  g.ServicosDisponibilizados.EnviarEvento = g.ServicosDisponibilizados.ConsultarLote = true;
  g.Autenticacao.RequerChaveAcesso = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso("Token")};
  // The interface takes the event request of layout 1.01 whatever the city's version.
  ConfigSchemas().EnviarEvento = "pedRegEvento_v1.01.xsd";
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderABaseAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  const bool xml = metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento;
  return std::make_unique<TZAZiNFSeXWebserviceABaseAPIPropria>(
      owner_, metodo, url + FPath, FMethod, xml ? "application/xml; charset=utf-8" : "application/json");
}

std::string TZAZiNFSeProviderABaseAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  if (metodo != TMetodo::tmGerar && metodo != TMetodo::tmEnviarEvento) return mensagem;
  FPath = metodo == TMetodo::tmGerar ? "/recepcionardps" : "/CancelarNfse";
  FMethod = "POST";
  // Plain XML, declared UTF-8 as the national documents are.
  return abaseApiSemQuebras(FormaUtf8(mensagem));
}

bool TZAZiNFSeProviderABaseAPIPropria::ChaveInformada(TNFSeWebserviceResponse& r) {
  if (!core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAcesso).empty()) return true;
  AdicionarErro(r, "X124", "Emitente.WSChaveAcesso não informada.");
  return false;
}

void TZAZiNFSeProviderABaseAPIPropria::ProcessarMensagemErrosXml(pd::XmlElement raiz, TNFSeWebserviceResponse& r) {
  if (!raiz) return;
  // Every copy of the list is read: a refusal in a second one is never passed over.
  std::vector<pd::XmlElement> itens;
  for (pd::XmlElement lista : raiz.children("Erros")) {
    std::vector<pd::XmlElement> daLista = lista.children("Erro");
    if (daLista.empty()) daLista.push_back(lista);
    itens.insert(itens.end(), daLista.begin(), daLista.end());
  }
  for (pd::XmlElement m : itens) {
    const std::string codigo = abaseTexto(m, "Codigo"), descricao = abaseTexto(m, "Descricao"),
                      correcao = abaseTexto(m, "Correcao");
    if (codigo.empty() && descricao.empty() && correcao.empty()) continue;
    // Any coded message other than "L000" is an error, also without a text.
    TNFSeEventoCollectionItem& e = codigo.find("L000") != std::string::npos ? r.Alertas.New() : r.Erros.New();
    e.Codigo = codigo;
    e.Descricao = descricao;
    e.Correcao = correcao;
  }
}

void TZAZiNFSeProviderABaseAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  if (ChaveInformada(r)) TZAZiNFSeProviderPadraoNacional::PrepararEmitir(r);
}

void TZAZiNFSeProviderABaseAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!abaseApiAbrir(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    ProcessarMensagemErrosXml(raiz, r);
    r.Data = comum::DataHoraResposta(abaseTexto(raiz, "DataHoraRecebimento"), "DataHoraRecebimento");
    r.Protocolo = abaseTexto(raiz, "Protocolo");
    if (r.Erros.Count() == 0 && r.Protocolo.empty())
      AdicionarErro(r, "X202", "Resposta sem o número do protocolo.", "Consulte o RPS antes de enviar de novo.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderABaseAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  if (!ChaveInformada(r)) return;
  if (r.Protocolo.empty()) return AdicionarErro(r, "X101", "Número do Protocolo não informado.");
  if (!abaseApiSegmento(r.Protocolo)) return AdicionarErro(r, "X101", "Número do Protocolo inválido: " + r.Protocolo);
  FPath = "/consultarlotedps/" + r.Protocolo;
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderABaseAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  pd::XmlDocument d;
  if (!abaseApiAbrir(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    ProcessarMensagemErrosXml(raiz, r);
    r.Data = comum::DataHoraResposta(abaseTexto(raiz, "DataHoraRecebimento"), "DataHoraRecebimento");
    r.Situacao = abaseTexto(raiz, "Situacao");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderABaseAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  if (!ChaveInformada(r)) return;
  if (r.NumeroRps.empty()) return AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
  if (!abaseApiSegmento(r.NumeroRps)) return AdicionarErro(r, "X102", "Número do RPS/DPS inválido: " + r.NumeroRps);
  // A DPS id (as the national queries take it) asks for its DPS number.
  std::string numero = r.NumeroRps;
  if (numero.size() == 45 && numero.rfind("DPS", 0) == 0 &&
      numero.find_first_not_of("0123456789", 3) == std::string::npos) {
    numero = numero.substr(30);
    numero.erase(0, std::min(numero.find_first_not_of('0'), numero.size() - 1));
  }
  FPath = "/consultarnfsedps/" + numero;
  r.ArquivoEnvio = FPath;
  FMethod = "GET";
}

void TZAZiNFSeProviderABaseAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!abaseApiAbrir(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    const std::string nfse = abaseApiElemento(r.ArquivoRetorno, "NFSe");
    // The NFS-e the answer carries is read whole before anything of the answer is taken:
    // one that cannot be read leaves the response, the notes and the files as they were.
    pd::XmlDocument n;
    pd::XmlElement inf, infDps;
    if (!nfse.empty()) {
      n = pd::XmlDocument::parseUntrusted(nfse);
      inf = n.root().child("infNFSe");
      infDps = inf ? inf.child("DPS") : pd::XmlElement();
      infDps = infDps ? infDps.child("infDPS") : pd::XmlElement();
      if (!infDps) throw EZAZiDFeException("NFS-e sem o grupo infNFSe/DPS/infDPS.");
      TNFSe prova;
      TtpXML tipo = TtpXML::txmlNFSe;
      std::string tratado;
      LerXML(nfse, prova, tipo, tratado);
    }
    ProcessarMensagemErrosXml(raiz, r);
    r.Data = comum::DataHoraResposta(abaseTexto(raiz, "DataHoraRecebimento"), "DataHoraRecebimento");
    r.Situacao = abaseTexto(raiz, "StatusProcessamento");
    r.idNota = abaseTexto(raiz, "ChaveAcesso");
    if (nfse.empty()) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    r.NumeroNota = abaseTexto(inf, "nNFSe");
    r.Data = comum::DataHoraResposta(abaseTexto(inf, "dhProc"), "dhProc");
    const std::string nDPS = abaseTexto(infDps, "nDPS");
    TNotasFiscais& notas = owner_.NotasFiscais;
    TNotaFiscal* nota = nDPS.empty() ? nullptr : notas.FindByRps(nDPS);
    if (!nota) nota = &notas.New();
    // Kept as the bytes received.
    nota->SetXmlNfse(nfse);
    nota->SituacaoDesconhecida = false;
    SalvarXmlNfse(*nota);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderABaseAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (!ChaveInformada(r)) return;
  TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(r);
  FPath = "/CancelarNfse";
  FMethod = "POST";
}

void TZAZiNFSeProviderABaseAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (r.ArquivoRetorno.find("<CancelarNfseResponse>") == std::string::npos)
    return TZAZiNFSeProviderPadraoNacional::TratarRetornoEnviarEvento(r);
  try {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    pd::XmlElement raiz = d.root();
    r.Data = comum::DataHoraResposta(abaseTexto(raiz, "DataHoraRecebimento"), "DataHoraRecebimento");
    for (pd::XmlElement lista : raiz.children("Erros"))
      for (pd::XmlElement e : lista.children("Erro")) {
        TNFSeEventoCollectionItem& i = r.Erros.New();
        i.Codigo = abaseTexto(e, "Codigo");
        i.Descricao = abaseTexto(e, "Descricao");
        i.Correcao = abaseTexto(e, "Correcao");
      }
    r.Sucesso = r.Erros.Count() == 0;
    const TpedRegEvento& p = r.InfEvento.pedRegEvento;
    r.tpEvento = p.tpEvento;
    r.idNota = p.chNFSe;
    r.SucessoCanc = r.Sucesso && p.tpEvento == TtpEvento::teCancelamento;
    r.DescSituacao = r.SucessoCanc ? "Nota Cancelada" : "";
    if (r.Sucesso) r.PathNome = SalvarXmlEvento(p.ID + "-CancelarNfseResponse", r.ArquivoRetorno);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
