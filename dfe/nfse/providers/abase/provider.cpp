#include "dfe/nfse/providers/abase/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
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

std::string abaseTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

core::DateTime abaseData(const std::string& s) {
  int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
  if (s.size() < 10 || std::sscanf(s.c_str(), "%d-%d-%d", &a, &m, &d) != 3) return {};
  if (s.size() >= 19) std::sscanf(s.c_str() + 11, "%d:%d:%d", &h, &mi, &se);
  try {
    return core::DateTime::fromCivil(a, m, d, h, mi, se);
  } catch (const std::exception&) {
    return {};
  }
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
      r.DataCanc = abaseData(abaseTexto(conf, "DataHora"));
      r.DescSituacao.clear();
      if (!r.DataCanc.isEmpty() && r.DataCanc > core::DateTime()) r.DescSituacao = "Nota Cancelada";
    }
    pd::XmlElement inf = no.child("Nfse") ? no.child("Nfse").child("InfNfse") : pd::XmlElement();
    if (!inf) return naoVeio();
    r.NumeroNota = abaseTexto(inf, "Numero");
    r.CodigoVerificacao = abaseTexto(inf, "CodigoVerificacao");
    static_cast<TNFSeWebserviceResponse&>(r).CodigoVerificacao = r.CodigoVerificacao;
    r.Data = abaseData(abaseTexto(inf, "DataEmissao"));
    TNotasFiscais& notas = owner_.NotasFiscais;
    TNotaFiscal* n = notas.FindByNFSe(r.NumeroNota);
    if (!n) {
      pd::XmlElement id = inf.child("IdentificacaoRps");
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
