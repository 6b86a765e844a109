/*
 * Connects the Centi service to the ABRASF 2 base: it sets the options, writes the RPS, sends the
 * three operations offered and interprets their answers. Configuracao prepares signing, version
 * and namespace; CriarGeradorXml, CriarLeitorXml and CriarServiceClient then supply the writer,
 * reader and client. The answer handlers collect problems in r.Erros and turn exceptions raised
 * while reading into an X999 entry. Writer, reader and handlers share the code conversions at the
 * end, so a change there affects both what is sent and what is read back.
 */
#include "dfe/nfse/providers/centi/provider.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/centi/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

// Keeps the ASCII digits alone: "35.503-08" becomes "3550308", and a text without digits becomes
// empty.
std::string centiDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// A value of the answer given twice (two protocols, two note numbers) says two things:
// the answer is unreadable, never read as its first copy.
std::string centiTexto(pd::XmlElement e, std::string_view nome) {
  if (e) leitura::Unicos(e, {nome});
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  // An absent element, an absent child and an empty one all give an empty text, so callers test
  // for emptiness and not for presence.
  return c ? core::trimControl(c.text()) : std::string();
}

// The ABRASF 2 writer with other options and its own Servico element. The occurrence settings made
// in Configuracao are what GerarServico later hands to campo.
class TNFSeW_Centi202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Centi202"; }
  void Configuracao() override {
    // The base goes first so that the settings below replace its defaults.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
    FormatoAliq = K::tcDe2;
    // The parameter decides how FormatarItemServico writes the item code in GerarServico: by
    // filsSemFormatacao when it is present, otherwise by filsSemFormatacaoSemZeroEsquerda.
    FormatoItemListaServico = provider_.ConfigGeral().Params.TemParametro("NaoFormatarItemServico")
                                  ? TFormatoItemListaServico::filsSemFormatacao
                                  : TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    // These counts go to campo as its occurrence argument. Zero is also the count given for
    // CodigoNbs, which is left out when it is empty. Change a field's presence here and not by
    // removing its line from GerarServico.
    NrOcorrCodTribMun_1 = 1;
    NrOcorrIssRetido = NrOcorrInscEstTomador_2 = 0;
    NrOcorrValorIss = NrOcorrDescCond = NrOcorrRespRetencao = NrOcorrExigibilidadeISS = NrOcorrCodigoCNAE =
        NrOcorrCompetencia = NrOcorrOptanteSimplesNacional = NrOcorrIncentCultural = -1;
    GerarIDRps = true;
    // The declaration keeps its Id: the RPS signature names it.
    GerarIDDeclaracao = true;
  }

 protected:
  // The order of the calls is the order of the elements in the message, so a new field has to be
  // put in its place in the sequence.
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    // With GerarTagServicos off, Servico carries nothing but its values.
    if (!GerarTagServicos) return e;
    const TDadosServico& s = NFSe.Servico;
    campo(e, K::tcStr, "#20", "IssRetido", 1, 1, NrOcorrIssRetido, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(e, K::tcStr, "#21", "ResponsavelRetencao", 1, 1, NrOcorrRespRetencao,
          provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao), "Indicador de Responsável pela Retenção");
    campo(e, K::tcStr, "#29", "ItemListaServico", 1, 8, NrOcorrItemListaServico,
          FormatarItemServico(s.ItemListaServico, FormatoItemListaServico),
          "Código do Item da Lista Prestação de Serviços");
    // A code given is padded to nine digits; none is left out, never sent as zeros.
    std::string nbs = core::trimControl(s.CodigoNBS);
    // "12345" becomes "000012345", and a code longer than nine characters is cut to its first
    // nine. The size test also guards the subtraction, which is unsigned and would wrap round for
    // a longer code.
    if (!nbs.empty()) nbs = nbs.size() >= 9 ? nbs.substr(0, 9) : std::string(9 - nbs.size(), '0') + nbs;
    campo(e, K::tcStr, "#32", "CodigoNbs", 1, 9, 0, nbs, "Código NBS");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_1, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, K::tcStr, "#32", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_1, TrocarQuebraLinha(s.Discriminacao),
          "Discriminação do Serviço");
    // Punctuation is stripped so that only the digits of the city code are sent.
    campo(e, K::tcStr, "#33", "CodigoMunicipio", 1, 7, NrOcorrCodigoMunic_1, centiDigitos(s.CodigoMunicipio),
          "Código IBGE do município");
    GerarCodigoPaisServico(e);
    campo(e, K::tcInt, "#37", "MunicipioIncidencia", 7, 7, NrOcorrMunIncid, std::int64_t(s.MunicipioIncidencia),
          "Municipio de Incidencia");
    campo(e, K::tcStr, "#38", "NumeroProcesso", 1, 30, NrOcorrNumProcesso, s.NumeroProcesso, "Número do Processo");
    return e;
  }
};

}  // namespace

// Requests are POSTs declared as JSON. The environment is fixed at construction: sufixo_ is
// "Homologacao" for the test environment and empty for production.
TZAZiNFSeXWebserviceCenti202::TZAZiNFSeXWebserviceCenti202(TZAZiNFSeX& owner, TMetodo metodo, std::string url,
                                                           bool homologacao)
    : TZAZiNFSeXWebserviceRest2(owner, metodo, std::move(url), "POST", "application/json"),
      sufixo_(homologacao ? "Homologacao" : "") {}

// The suffix closes the operation name, so the test environment calls "GerarNfseHomologacao" and
// production "GerarNfse". The header argument is not used; the message alone is sent. The other
// two operations are built the same way.
std::string TZAZiNFSeXWebserviceCenti202::GerarNFSe(const std::string&, const std::string& msg) {
  return Executar(std::string(kContratoCenti) + "/IServiceNfse/GerarNfse" + sufixo_, msg, {"GerarNfseResposta"}, {});
}
// The service's name for this query is ConsultarNfseRps, in the operation as well as in the
// expected reply element.
std::string TZAZiNFSeXWebserviceCenti202::ConsultarNFSePorRps(const std::string&, const std::string& msg) {
  return Executar(std::string(kContratoCenti) + "/IServiceNfse/ConsultarNfseRps" + sufixo_, msg,
                  {"ConsultarNfseRpsResposta"}, {});
}
std::string TZAZiNFSeXWebserviceCenti202::Cancelar(const std::string&, const std::string& msg) {
  return Executar(std::string(kContratoCenti) + "/IServiceNfse/CancelarNfse" + sufixo_, msg, {"CancelarNfseResposta"},
                  {});
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderCenti202(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderCenti202>(c);
}

void TZAZiNFSeProviderCenti202::Configuracao() {
  // Base settings first, then the addresses; the lines below override the former and take the
  // namespace from the environment's settings.
  TZAZiNFSeProviderABRASFv2::Configuracao();
  CarregarURL();
  TConfigGeral& g = ConfigGeral();
  g.ModoEnvio = TmodoEnvio::meUnitario;
  // Goes with the service list below: notes are looked up by their RPS and not by an NFS-e query.
  g.ConsultaNFSe = false;
  g.CancPreencherCodVerificacao = true;
  g.Autenticacao.RequerLogin = true;
  TZAZiVOZuZOzadevarDispobilizados s;
  s.EnviarUnitario = s.ConsultarRps = s.CancelarNfse = true;
  // The whole list is replaced, so a service the base had enabled does not stay on by accident.
  g.ServicosDisponibilizados = s;
  TConfigAssinar& a = ConfigAssinar();
  a.Rps = a.LoteRps = a.RpsGerarNFSe = a.CancelarNFSe = a.RpsSubstituirNFSe = true;
  TConfigWebServices& w = ConfigWebServices();
  w.VersaoDados = w.VersaoAtrib = "2.02";
  // The family's own layout namespace, as the city table gives it.
  const TWebserviceInfo& i = g.Ambiente == TZAZiTipoAmbiente::taHomologacao ? w.Homologacao : w.Producao;
  // An environment with no namespace of its own falls back to the ABRASF one.
  const std::string ns = i.XMLNameSpace.empty() ? std::string(kNamespaceABRASF) : i.XMLNameSpace;
  TConfigMsgDados& m = ConfigMsgDados();
  // All four elements get the same namespace; a message type added later needs it here too.
  for (TDocElement* e : {&m.XmlRps, &m.GerarNFSe, &m.ConsultarNFSeRps, &m.CancelarNFSe}) e->xmlns = ns;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderCenti202::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Centi202>(*this, nfse);
}

// The reader calls back into this provider for its codes, which is how "S" and "N" or the
// withholding digits get their meaning.
std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderCenti202::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_Centi202>(*this, nfse);
}

// The environment acts twice, in the address that EnderecoDoServico gives and in the operation
// suffix. Both are taken when the client is created.
std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderCenti202::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceCenti202>(owner_, metodo, EnderecoDoServico(metodo),
                                                        ConfigGeral().Ambiente == TZAZiTipoAmbiente::taHomologacao);
}

// Emission is prepared with exclusive canonicalization switched on. The flag belongs to the shared
// signing configuration, so the earlier value is put back on success and on failure alike;
// otherwise later signatures, such as a cancellation's, would be made with the changed setting.
void TZAZiNFSeProviderCenti202::PrepararEmitir(TNFSeEmiteResponse& r) {
  const bool antes = ConfigAssinar().C14NExclusiva;
  ConfigAssinar().C14NExclusiva = true;
  try {
    TZAZiNFSeProviderABRASFv2::PrepararEmitir(r);
  } catch (...) {
    ConfigAssinar().C14NExclusiva = antes;
    // Rethrown once the flag is restored, so the caller still sees the original exception.
    throw;
  }
  ConfigAssinar().C14NExclusiva = antes;
}

void TZAZiNFSeProviderCenti202::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    // Messages of the service are collected without stopping, since the same answer may also bring
    // notes.
    ProcessarMensagemErros(raiz, r);
    if (const std::string data = centiTexto(raiz, "DataRecebimento"); !data.empty()) r.Data = LerDataResposta(data, "DataRecebimento");
    r.Protocolo = centiTexto(raiz, "Protocolo");
    pd::XmlElement lista = raiz.child("ListaNfse");
    if (!lista) {
      // X202 is added only when the service gave no error of its own, so that its reason stands
      // alone.
      if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    ProcessarMensagemErros(lista, r);
    std::vector<pd::XmlElement> comps = lista.children("CompNfse");
    if (comps.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every NFS-e of the list read before any note takes one: a damaged one refuses the
    // answer whole.
    std::vector<std::string> xmls;
    // First pass: checks the structure and gathers the XML without touching a note. One CompNfse
    // without InfNfse ends the whole handling here.
    for (pd::XmlElement comp : comps) {
      if (!comp.child("Nfse") || !comp.child("Nfse").child("InfNfse"))
        return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      xmls.push_back(comp.standaloneXml());
    }
    comum::LerNotasAntes(*this, xmls);
    for (pd::XmlElement comp : comps) {
      pd::XmlElement nfse = comp.child("Nfse");
      pd::XmlElement inf = nfse ? nfse.child("InfNfse") : pd::XmlElement();
      // A CompNfse that carries no NFS-e is never taken for an issued one.
      if (!inf) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      // With several notes in the answer these two fields end up holding the last one; the
      // complete list is in r.Resumos.
      r.NumeroNota = centiTexto(inf, "Numero");
      r.CodigoVerificacao = centiTexto(inf, "CodigoVerificacao");
      // The family's NFS-e carries the RPS number as the text of IdentificacaoRps; an
      // answer in the plain ABRASF form holds it in Numero.
      pd::XmlElement id = inf.child("IdentificacaoRps");
      // When it is not a direct child, the element is searched for further down.
      if (!id) id = inf.find("IdentificacaoRps");
      // Three cases: no element gives an empty number, one with a Numero child gives that child's
      // text, and one without gives its own text, such as "123".
      const std::string rps = !id ? std::string() : id.child("Numero") ? centiTexto(id, "Numero") : core::trimControl(id.text());
      TNotasFiscais& notas = owner_.NotasFiscais;
      // An empty number is never searched for, as it could match a note that has none. Without a
      // match a new note is added, so an issued NFS-e is not lost.
      TNotaFiscal* n = rps.empty() ? nullptr : notas.FindByRps(rps);
      if (!n) n = &notas.New();
      n->SetXmlNfse(comp.standaloneXml());
      SalvarXmlNfse(*n);
      TNFSeResumoCollectionItem& item = r.Resumos.New();
      item.NumeroNota = r.NumeroNota;
      item.CodigoVerificacao = r.CodigoVerificacao;
      item.NumeroRps = rps;
      item.NomeArq = n->NomeArq;
    }
  } catch (const std::exception& e) {
    // Covers everything raised while reading, not just transport problems, despite the wording of
    // the message. Notes stored by earlier turns of the loop stay stored.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderCenti202::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) {
  const TInfCancelamento& i = r.InfCancelamento;
  // The request names the NFS-e by its key too: an empty Id the layout refuses, so
  // nothing is sent without it.
  if (core::trimControl(i.ChaveNFSe).empty()) {
    // Clearing the message leaves nothing to send; the error tells the caller why.
    r.ArquivoEnvio.clear();
    return AdicionarErro(r, "X118", "Chave da NFSe não informada.",
                         "Informe a chave da NFS-e para cancelar ou substituir.");
  }
  const std::string motivo = core::trimControl(i.MotCancelamento);
  // Built as a complete, already escaped element because it is concatenated as it stands below. A
  // blank reason produces no element at all.
  p.Motivo = motivo.empty() ? std::string() : "<DescricaoCancelamento>" + Escapar(motivo) + "</DescricaoCancelamento>";
  // The request keeps its Id attribute: its signature names it.
  r.ArquivoEnvio = "<CancelarNfseEnvio" + p.NameSpace + "><Pedido><InfPedidoCancelamento" + p.IdAttr +
                   "><IdentificacaoNfse><Numero>" + Escapar(i.NumeroNFSe) + "</Numero><CpfCnpj>" +
                   GetCpfCnpj(CNPJ(), "") + "</CpfCnpj>" + GetInscMunicipal(IM(), "") + "<CodigoMunicipio>" +
                   std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) + "</CodigoMunicipio>" +
                   p.CodigoVerificacao + p.Motivo + "<Id>" + Escapar(i.ChaveNFSe) + "</Id></IdentificacaoNfse>"
                   "<CodigoCancelamento>" + Escapar(i.CodCancelamento) + "</CodigoCancelamento>"
                   "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
}

// Success needs all of these: an NFS-e in the answer, status "3", the number asked for, and no
// error from the service. Each missing condition ends the handling before Sucesso is set.
void TZAZiNFSeProviderCenti202::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    // The answer is of the one note asked: a second list or NFS-e (which one the
    // service meant cannot be told) refuses it.
    leitura::Unicos(raiz, {"ListaNfse"});
    pd::XmlElement lista = raiz.child("ListaNfse");
    if (!lista) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    leitura::Unicos(lista, {"CompNfse"});
    pd::XmlElement comp = lista.child("CompNfse");
    // Checked level by level, because child would otherwise return one of several elements without
    // any sign of the others.
    if (comp) leitura::Unicos(comp, {"Nfse"});
    pd::XmlElement inf = comp && comp.child("Nfse") ? comp.child("Nfse").child("InfNfse") : pd::XmlElement();
    // The cancellation is confirmed by the NFS-e it returns; without one it is not.
    if (!inf) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // The same "3" that LerInfNfse takes as cancelled.
    if (centiTexto(inf, "Status") != "3")
      return AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    // A cancelled NFS-e of another number confirms nothing of the one asked.
    const std::string devolvida = centiTexto(inf, "Numero");
    // Compares numbers whatever their padding or punctuation: "000123" and "123" both become
    // "123", and a text of zeros alone becomes empty.
    auto semZeros = [](std::string t) {
      t = centiDigitos(t);
      const std::size_t p = t.find_first_not_of('0');
      return p == std::string::npos ? std::string() : t.substr(p);
    };
    if (semZeros(devolvida) != semZeros(r.InfCancelamento.NumeroNFSe))
      return AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada: a NFS-e devolvida (" + devolvida +
                                          ") não é a do pedido (" + r.InfCancelamento.NumeroNFSe + ").");
    // An error reported by the service outweighs a returned NFS-e that looks cancelled.
    if (r.Erros.Count() > 0) return;
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    r.RetCancelamento.Pedido.IdentificacaoNfse.Numero = centiTexto(inf, "Numero");
    // The local note is updated only if it is loaded; the cancellation counts as confirmed either
    // way.
    if (TNotaFiscal* n = owner_.NotasFiscais.FindByNFSe(centiTexto(inf, "Numero"))) {
      // Checked before SetXmlNfse, so an exception here leaves the note with the XML it had.
      ConferirXmlNFSe(comp.standaloneXml());
      n->SetXmlNfse(comp.standaloneXml());
      // Set after the XML is replaced and before the note is saved.
      n->NFSe().SituacaoNfse = TStatusNFSe::snCancelado;
      SalvarXmlNfse(*n);
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// The family's own codes, the ones its NFS-e carry and its reader takes: "0" not
// retained, "1" retained, "2" substitution. Written otherwise, a note read back would
// change its withholding.
std::string TZAZiNFSeProviderCenti202::SituacaoTributariaToStr(TnfseSituacaoTributaria t) const {
  using S = TnfseSituacaoTributaria;
  switch (t) {
    case S::stRetencao: return "1";
    case S::stNormal: return "0";
    case S::stSubstituicao: return "2";
    // Any other value, stNenhum included, has no code and gives an empty text.
    default: return {};
  }
}

// Inverse of SituacaoTributariaToStr, and the two must change together. An empty text is accepted
// as stNenhum, on which LerServico relies; an unknown one sets ok to false, and the stNormal
// returned with it is just a placeholder.
TnfseSituacaoTributaria TZAZiNFSeProviderCenti202::StrToSituacaoTributaria(bool& ok, std::string_view s) const {
  using S = TnfseSituacaoTributaria;
  ok = true;
  if (s == "0") return S::stNormal;
  if (s == "1") return S::stRetencao;
  if (s == "2") return S::stSubstituicao;
  if (s.empty()) return S::stNenhum;
  ok = false;
  return S::stNormal;
}

// Accepts "S" and "N" in either case and takes an empty text as no. Anything else, "1" or "2"
// included, sets ok to false, so callers must look at ok before using the result.
TnfseSimNao TZAZiNFSeProviderCenti202::StrToSimNao(bool& ok, std::string_view s) const {
  ok = true;
  if (core::equalsIgnoreCase(s, "S")) return TnfseSimNao::snSim;
  if (core::equalsIgnoreCase(s, "N") || s.empty()) return TnfseSimNao::snNao;
  ok = false;
  return TnfseSimNao::snSim;
}

// The digit in each description is the code SituacaoTributariaToStr writes and has to stay in step
// with it.
std::string TZAZiNFSeProviderCenti202::SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const {
  switch (t) {
    case TnfseSituacaoTributaria::stRetencao: return "1 - Sim";
    case TnfseSituacaoTributaria::stNormal: return "0 - Não";
    case TnfseSituacaoTributaria::stSubstituicao: return "2 - Substituição";
    default: return {};
  }
}

}  // namespace orvane::dfe::nfse
