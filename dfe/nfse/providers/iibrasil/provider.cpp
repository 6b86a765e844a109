// iiBrasil (ABRASF 2.04): one RPS at a time; header and message escaped in "nfseCabecMsg"
// and "nfseDadosMsg" of the "nfse:<op>Request" elements, the action the layout's host
// followed by the operation, the answer inside "outputXML". Its own service group (the
// national taxation code, the CBS and IBS amounts and rates), the lodging rooms last in
// the declaration, and an "Integridade" digest closing the issue, RPS query,
// cancellation and substitution requests. The issue and RPS-query answers carry the
// NFS-e's data in "InformacoesNfse", the link Base64-encoded.
#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdI = orvane::platform::dfe;

// One constant feeds both the service namespace and, followed by a slash and the operation's name,
// every SOAP action in FamiliaiiBrasil, so a change here moves both together.
const char* const kServicoIIBrasil = "http://www.abrasf.org.br";

// Keeps the ASCII digits in their order, leading zeros included: "62.01-5/01" gives "6201501".
// Text without a digit gives an empty string.
std::string digitosIIBrasil(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// A group or value the answer gives once; given twice it refuses the answer, naming it,
// rather than the first copy being taken as what the city said.
pdI::XmlElement filhoIIBrasil(pdI::XmlElement e, const char* nome) {
  // A null parent gives a null element, so a lookup can follow another without a test in between.
  if (!e) return {};
  leitura::Unicos(e, {nome});
  return e.child(nome);
}

// An absent element and an empty one both give an empty string; a caller that must tell them apart
// has to use filhoIIBrasil.
std::string textoIIBrasil(pdI::XmlElement e, const char* nome) {
  pdI::XmlElement c = filhoIIBrasil(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

// A text answer (no markup at all) becomes one message without a code.
std::string textoEmMensagemIIBrasil(const std::string& t) {
  // The tests look at the text without its XML declaration, whose own angle brackets would make a
  // plain sentence pass for markup.
  const std::string s = tratamento::RemoverDeclaracao(t);
  // A blank answer goes on unchanged rather than as an empty message, which leaves it to the
  // empty-answer handling that the family table switches on.
  if (core::trimControl(s).empty()) return t;
  if (s.find('<') != std::string::npos && s.find('>') != std::string::npos) return t;
  // The wrapper has the shape lerInformacoes looks for, a ListaMensagemRetorno right under the
  // root, so the service's sentence ends up among the errors. Escaping is needed because a text
  // with just one kind of angle bracket, such as "valor < 10", also gets here.
  return "<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>" + pdI::escapeXml(core::trimControl(s)) +
         "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>";
}

// Line feeds go, a "<br>" is a ";", carriage-return entities go.
std::string normalizarIIBrasil(const std::string& t) {
  std::string s;
  // The loop header does not advance; each branch moves i past what it consumed. A carriage
  // return, a line feed and a carriage-return entity leave nothing behind, not even a space, so
  // words split only by a line break are joined.
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '\n' || t[i] == '\r') {
      ++i;
      continue;
    }
    if (t.compare(i, 5, "&#13;") == 0 || t.compare(i, 5, "&#xD;") == 0 || t.compare(i, 5, "&#xd;") == 0) {
      i += 5;
      continue;
    }
    // The first comparison is a cheap filter; the other three accept the exact lower-case
    // spellings. A longer tag name that merely begins with "br" fails them and is copied character
    // by character. After a match the search for the closing bracket cannot fail.
    if (t.compare(i, 3, "<br") == 0 && (t.compare(i, 4, "<br>") == 0 || t.compare(i, 5, "<br/>") == 0 ||
                                        t.compare(i, 6, "<br />") == 0)) {
      i = t.find('>', i) + 1;
      s += ';';
      continue;
    }
    s += t[i++];
  }
  return s;
}

// Writes the declaration on top of the ABRASF 2 writer, replacing just the RPS Id, the service
// group, its amounts and the lodging rooms. The provider's CriarGerador creates it for each note.
class TNFSeW_iiBrasil204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_iiBrasil204"; }
  void Configuracao() override {
    // The base goes first because it sets the layout's defaults; called after the lines below, it
    // could put them back.
    TNFSeW_ABRASFv2::Configuracao();
    // Two decimals for the rates; GerarValores uses this format for the ISS, CBS and IBS rates
    // alike.
    FormatoAliq = K::tcDe2;
    TagTomador = "TomadorServico";
    using W = TNFSeW_ABRASFv2;
    // Each pair names an occurrence field of the base writer and its new value. GerarServico
    // passes its own occurrences as literals, so for a field it writes directly, such as
    // Discriminacao, the number to change is in that call and not here.
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrAtualizaTomador, 1},        {&W::NrOcorrTomadorExterior, 1},
        {&W::NrOcorrCodigoPaisServico, -1},     {&W::NrOcorrCodigoPaisTomador, -1},
        {&W::NrOcorrExigibilidadeISS, -1},      {&W::NrOcorrMunIncid, -1},
        {&W::NrOcorrRegimeEspecialTributacao, -1}, {&W::NrOcorrOptanteSimplesNacional, -1},
        {&W::NrOcorrIncentCultural, -1},        {&W::NrOcorrDiscriminacao_1, -1},
        {&W::NrOcorrCodigoMunic_1, -1},         {&W::NrOcorrDiscriminacao_2, 1},
        {&W::NrOcorrCodigoMunic_2, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
  }

 protected:
  // The RPS's Id: "Rps" + the number's digits + the series, with no separator. The
  // declaration keeps the layout's own ("Dec_" and the same).
  void GerarIdRps() override {
    // The number is reduced to digits but the series goes in as it is: number "1.234" with series
    // "A1" gives "Rps1234A1".
    NFSe.InfID.ID = "Rps" + digitosIIBrasil(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  }

  // The order of the calls is the order of the elements in the message, which an XML schema
  // sequence checks, so a new field has to be placed and not just added at the end. In each call
  // the third number is the occurrence: 1 for a required field, 0 for an optional one.
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    const TDadosServico& s = NFSe.Servico;
    campo(e, K::tcStr, "#20", "IssRetido", 1, 1, 1, provider_.SituacaoTributariaToStr(s.Valores.IssRetido),
          "Indicador de ISS Retido");
    campo(e, K::tcStr, "#21", "ResponsavelRetencao", 1, 1, 0, provider_.ResponsavelRetencaoToStr(s.ResponsavelRetencao),
          "Indicador de Responsável pela Retenção");
    campo(e, K::tcStr, "#29", "ItemListaServico", 1, 8, 1, FormatarItemServico(s.ItemListaServico, FormatoItemListaServico),
          "Código do Item da Lista Prestação de Serviços");
    campo(e, K::tcStr, "#30", "CodigoCnae", 1, 9, 0, digitosIIBrasil(s.CodigoCnae),
          "Classificação Nacional de Atividades Econômicas");
    campo(e, K::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, K::tcStr, "#31", "CodigoTributacaoNacional", 1, 20, 1, s.CodigoTributacaoNacional,
          "Código de tributação nacional");
    campo(e, K::tcStr, "#32", "CodigoNbs", 1, 9, 0, s.CodigoNBS);
    campo(e, K::tcStr, "#33", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(s.Discriminacao), "Discriminação do Serviço");
    campo(e, K::tcStr, "#34", "CodigoMunicipio", 1, 7, 1, digitosIIBrasil(s.CodigoMunicipio), "Código IBGE do município");
    GerarCodigoPaisServico(e);
    campo(e, K::tcInt, "#37", "MunicipioIncidencia", 7, 7, 0, static_cast<std::int64_t>(s.MunicipioIncidencia),
          "Municipio de Incidencia");
    campo(e, K::tcStr, "#38", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
    return e;
  }

  // The amounts of the CBS and the municipal IBS, and their rates, from the declaration's
  // reform values.
  XmlElement GerarValores() override {
    XmlElement e = CriarElemento("Valores");
    const TValores& v = NFSe.Servico.Valores;
    const Tvalorestrib& t = NFSe.IBSCBS.valores;
    struct Linha {
      const char* tag;
      double valor;
      int ocorrencia;
    };
    const Linha antes[] = {{"ValorServicos", v.ValorServicos, 1}, {"ValorDeducoes", v.ValorDeducoes, 0},
                           {"ValorPis", v.ValorPis, 0},           {"ValorCofins", v.ValorCofins, 0},
                           {"ValorInss", v.ValorInss, 0},         {"ValorIr", v.ValorIr, 0},
                           {"ValorCsll", v.ValorCsll, 0},         {"ValorCbs", t.ValorCbs, 0},
                           {"ValorIbs", t.ValorIbsMunicipal, 0},  {"OutrasRetencoes", v.OutrasRetencoes, 0},
                           {"ValTotTributos", v.ValorTotalTributos, 0}, {"ValorIss", v.ValorIss, 0}};
    // The array's order is the element order. Just ValorServicos is required; the other eleven
    // amounts are optional. All twelve share the code "#13", so the tag is what tells them apart
    // in an alert.
    for (const Linha& l : antes) campo(e, K::tcDe2, "#13", l.tag, 1, 15, l.ocorrencia, l.valor);
    // This rate alone passes through NormatizarAliquota; the CBS and IBS rates below are written
    // on the scale in which the declaration holds them.
    campo(e, FormatoAliq, "#25", "Aliquota", 1, 5, 0, NormatizarAliquota(v.Aliquota, DivAliq100), "Alíquota");
    campo(e, FormatoAliq, "#25", "AliquotaCbs", 1, 5, 0, t.Cbs);
    campo(e, FormatoAliq, "#25", "AliquotaIbs", 1, 5, 0, t.IbsMunicipal);
    campo(e, K::tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, v.DescontoIncondicionado,
          "Valor Desconto Incondicionado");
    campo(e, K::tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, v.DescontoCondicionado, "Valor Desconto Condicionado");
    return e;
  }

  XmlElement GerarQuartos() override {
    // Without rooms the result is a null element, not an empty Quartos group.
    if (NFSe.Quartos.Count() == 0) return {};
    XmlElement e = CriarElemento("Quartos");
    for (std::size_t i = 0; i < NFSe.Quartos.Count(); ++i) {
      const TQuartoCollectionItem& q = NFSe.Quartos[i];
      XmlElement x = CriarElemento("Quarto");
      campo(x, K::tcInt, "#1", "CodigoInternoQuarto", 1, 9, 1, static_cast<std::int64_t>(q.CodigoInternoQuarto));
      campo(x, K::tcInt, "#2", "QtdHospedes", 1, 9, 1, static_cast<std::int64_t>(q.QtdHospedes));
      campo(x, K::tcDat, "#3", "CheckIn", 10, 10, 1, q.CheckIn);
      campo(x, K::tcInt, "#4", "QtdDiaria", 1, 9, 1, static_cast<std::int64_t>(q.QtdDiarias));
      campo(x, K::tcDe2, "#5", "ValorDiaria", 1, 15, 1, q.ValorDiaria);
      e.append(x);
    }
    // Passing the limit raises an alert but cuts nothing: with 1000 rooms all 1000 are already in
    // the group.
    if (NFSe.Quartos.Count() > 999)
      alerta("#1", "Quarto", "", "Número de ocorrências maior que o máximo permitido - Máximo 999");
    return e;
  }
};

// Joins the writer, the operation table and the answer reading. On the way out, ValidarSchema adds
// the digest to four kinds of request; on the way back, unitary issues and RPS queries go through
// lerInformacoes, while other answers stay with the base family.
class TZAZiNFSeProvideriiBrasil204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProvideriiBrasil204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaiiBrasil(), "TZAZiNFSeProvideriiBrasil204") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    // This assigns the list, so any credentials the base configuration put there are replaced, not
    // extended.
    ConfigGeral().Autenticacao.Credenciais = {credencial::ChaveAcesso("Chave de integridade", false)};
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    // The unitary mode is also what TratarRetornoEmitir tests to choose its reader.
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.CancPreencherSerieNfse = g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.ConsultaRpsSemCancelamento = true;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao("");
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_iiBrasil204>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kServicoIIBrasil; }

  // The digest closes the request's root before the schema check.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    // Stays null for the operations without a digest, whose message then reaches the base check
    // untouched. The names are those of the message's root, not of the SOAP operation: the RPS
    // query is ConsultarNfseRpsEnvio here but ConsultarNfsePorRps in the table.
    const char* raiz = nullptr;
    switch (metodo) {
      case TMetodo::tmGerar: raiz = "GerarNfseEnvio"; break;
      case TMetodo::tmConsultarNFSePorRps: raiz = "ConsultarNfseRpsEnvio"; break;
      case TMetodo::tmCancelarNFSe: raiz = "CancelarNfseEnvio"; break;
      case TMetodo::tmSubstituirNFSe: raiz = "SubstituirNfseEnvio"; break;
      default: break;
    }
    if (raiz) {
      // Computed before the insertion, so the digest does not cover its own element. Any later
      // change to the root's content would leave it out of step with the message.
      const std::string integridade = owner_.GerarIntegridade(ConteudoDoElemento(r.ArquivoEnvio, raiz));
      // The last closing tag in the text is the root's, so the insertion makes Integridade the
      // root's last child. Each call inserts one, so this step must run once per message.
      const std::size_t fim = r.ArquivoEnvio.rfind("</");
      if (fim != std::string::npos)
        r.ArquivoEnvio.insert(fim, "<Integridade>" + integridade + "</Integridade>");
    }
    // The base check comes last so that it sees the message with its digest.
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
  }

  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    // Batch answers have another shape and keep the base's reading.
    if (r.ModoEnvio != TmodoEnvio::meUnitario) return TZAZiNFSeProviderFamiliaV2::TratarRetornoEmitir(r);
    lerInformacoes(r);
  }
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override { lerInformacoes(r); }

 private:
  // The messages, then "InformacoesNfse"; the NFS-e the answer returns, when it returns
  // one, is stored in its note.
  void lerInformacoes(TNFSeWebserviceResponse& r) {
    pdI::XmlDocument d;
    if (!AbrirResposta(r, d)) return;
    try {
      pdI::XmlElement raiz = d.root();
      ProcessarMensagemErros(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
      // Decided from the messages first; the steps below can turn it to false but never back to
      // true.
      r.Sucesso = r.Erros.Count() == 0;
      pdI::XmlElement inf = filhoIIBrasil(raiz, "InformacoesNfse");
      if (!inf) {
        // Added after any messages the service itself gave, so a refusal without this group
        // carries both.
        AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
        r.Sucesso = false;
        return;
      }
      // The link is decoded before anything is kept: a link that does not decode refuses
      // the whole answer.
      const std::string link = pdI::base64Decode(textoIIBrasil(inf, "LinkNfse"));
      r.NumeroNota = textoIIBrasil(inf, "NumeroNfse");
      r.SerieNota = textoIIBrasil(inf, "SerieNfse");
      r.CodigoVerificacao = textoIIBrasil(inf, "CodigoVerificacao");
      // Through r the assignment reaches the field as the common response type names it. The casts
      // set it as the two concrete types name it, and a response of another type skips both.
      if (auto* e = dynamic_cast<TNFSeEmiteResponse*>(&r)) e->CodigoVerificacao = r.CodigoVerificacao;
      if (auto* q = dynamic_cast<TNFSeConsultaNFSeporRpsResponse*>(&r)) q->CodigoVerificacao = r.CodigoVerificacao;
      r.Link = link;
      pdI::XmlElement lista = filhoIIBrasil(raiz, "ListaNfse");
      // The note may come inside ListaNfse or directly under the root. More than one CompNfse in
      // that place refuses the answer like any repeated value.
      pdI::XmlElement comp = filhoIIBrasil(lista ? lista : raiz, "CompNfse");
      // An answer that also brought error messages keeps its number, code and link in the
      // response, but its note is not stored.
      if (comp && r.Sucesso) PreencherNotaRetornada(comp, r, false);
    } catch (const std::exception& e) {
      // Repeated elements and a bad link end here too, not just connection trouble. A refusal
      // midway leaves the fields already filled: a repeated SerieNfse is found after NumeroNota is
      // set. Sucesso is therefore what decides whether the values count.
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
      r.Sucesso = false;
    }
  }
};

}  // namespace

const TFamiliaSoap& FamiliaiiBrasil() {
  using M = TMetodo;
  // One operation name builds both the element and the action: "GerarNfse" gives
  // "nfse:GerarNfseRequest" and an action ending in "/GerarNfse". The answer's root is given
  // separately because it does not always follow that name, as in the RPS query.
  auto o = [](M m, const char* x, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + x + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoIIBrasil) + "/" + x, {"outputXML", resposta}};
  };
  // An empty answer is the answer steps' to report (X201), not a connection error.
  static const TFamiliaSoap f = [&o] {
    // Built in a lambda so the flag below can be set before the table becomes const. The order of
    // the treatments matters: plain text is recognised on the answer as received, and line breaks
    // are normalised after the entities are decoded, when escaped break tags have become real
    // ones.
    TFamiliaSoap x{
      "iiBrasil204",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfsePorFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {textoEmMensagemIIBrasil, tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverCdata,
       tratamento::RemoverDeclaracao, normalizarIIBrasil, tratamento::ApertarTags}};
    x.respostaVaziaAoProvedor = true;
    return x;
  }();
  // The table is built on the first call and the same one is returned from then on, so the
  // reference stays valid for providers that hold it.
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProvideriiBrasil204(TZAZiNFSeX& c) {
  // The provider goes on using the component through owner_, so the component must outlive it.
  return std::make_shared<TZAZiNFSeProvideriiBrasil204>(c);
}

}  // namespace orvane::dfe::nfse
