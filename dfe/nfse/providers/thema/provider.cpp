// Thema: the escaped message in "xml" of an operation element whose default namespace is
// the service's, the action "urn:" and the operation; a batch of up to three RPS goes to
// the "limited" operation. Each RPS, the batch and the cancellation are signed. The
// synchronous batch is built here and answered with the NFS-e at once. The construction
// work goes under "ContrucaoCivil"; a cancellation is confirmed by its date.
#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

// Describes the Thema service and supplies the provider, writer and reader that run it.
// FamiliaThema builds its operation table once, in a function-local static, and the provider hands
// that table to its base class on construction. For a synchronous batch PrepararEmitir writes the
// message and TratarRetornoEmitir reads the answer; the other accepted sending modes go through
// the base class. Both sides share the response object, whose ArquivoEnvio, error list and result
// fields they fill. CriarGeradorXml and CriarLeitorXml supply the Thema writer and reader, which
// differ from the ABRASF ones in the construction-work group.
const TFamiliaSoap& FamiliaThema() {
  using M = TMetodo;
  const auto F = TFormaCorpo::EscapadoUnico;
  auto o = [&](M m, const char* el, const char* resposta) {
    return TOperacaoSoap{m, el, F, "urn:{op}", {"return", resposta}, "xml", "", true};
  };
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap t{"Thema",
                   false,
                   "",
                   {o(M::tmRecepcionar, "recepcionarLoteRps", "EnviarLoteRpsResposta"),
                    o(M::tmConsultarLote, "consultarLoteRps", "ConsultarLoteRpsResposta"),
                    o(M::tmConsultarSituacao, "consultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                    o(M::tmConsultarNFSePorRps, "consultarNfsePorRps", "ConsultarNfseRpsResposta"),
                    o(M::tmConsultarNFSe, "consultarNfse", "ConsultarNfseResposta"),
                    o(M::tmCancelarNFSe, "cancelarNfse", "CancelarNfseResposta")},
                   {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::ApertarTags,
                    tratamento::RemoverPrefixos}};
    t.operacoes[0].elementoLimitado = "recepcionarLoteRpsLimitado";
    t.operacoes[0].limite = 3;
    // The synchronous batch goes to the same operations, chosen the same way.
    TOperacaoSoap sincrono = t.operacoes[0];
    // The copy is taken after elementoLimitado and limite are set on the first operation, so the
    // synchronous method inherits both. Setting them later would leave the synchronous batch
    // without the limited operation.
    sincrono.metodo = M::tmRecepcionarSincrono;
    t.operacoes.push_back(sincrono);
    return t;
  }();
  return f;
}

namespace {

// The construction-work group under Thema's own name, "ContrucaoCivil".
class TNFSeW_Thema : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_Thema"; }

 protected:
  // Replaces the base group with one of two fields. CodigoObra decides whether the group exists: a
  // note that has an Art but no CodigoObra gets no group at all.
  XmlElement GerarConstrucaoCivil() override {
    using K = TZAZiTipoCampo;
    const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
    if (c.CodigoObra.empty()) return {};
    XmlElement e = CriarElemento("ContrucaoCivil");
    campo(e, K::tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
    campo(e, K::tcStr, "#52", "Art", 1, 15, 1, c.Art, "Arte");
    return e;
  }
};

class TNFSeR_Thema : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_Thema"; }

 protected:
  void LerConstrucaoCivil(XmlElement no) override {
    // Given twice, which work the note is of cannot be told: refused naming the group.
    leitura::Unicos(no, {"ContrucaoCivil"});
    XmlElement c = no.child("ContrucaoCivil");
    // A note without the group leaves NFSe.ConstrucaoCivil as it was; the fields are not cleared
    // here.
    if (!c) return;
    NFSe.ConstrucaoCivil.CodigoObra = Texto(c, "CodigoObra");
    NFSe.ConstrucaoCivil.Art = Texto(c, "Art");
  }
};

class TZAZiNFSeProviderThema : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderThema(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaThema()) {}

 protected:
  // The base configuration runs first, and the lines after it override its values. Calling it last
  // could undo them.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().Identificador = "id";
    // The synchronous message uses the root EnviarLoteRpsEnvio. PrepararEmitir reads this entry
    // both for the opening and closing tags and for the namespace.
    ConfigMsgDados().LoteRpsSincrono.DocElemento = "EnviarLoteRpsEnvio";
    ConfigGeral().ServicosDisponibilizados.EnviarLoteSincrono = true;
    TConfigAssinar& a = ConfigAssinar();
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
  }
  // The unitary and test modes have no operation here: refused before anything is built.
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio == TmodoEnvio::meUnitario || r.ModoEnvio == TmodoEnvio::meTeste) {
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
      return;
    }
    // From here on only the synchronous mode remains; every other mode still accepted has left
    // through the base class, with the base class's own checks.
    if (r.ModoEnvio != TmodoEnvio::meLoteSincrono) return TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
    // The synchronous batch: the batch's number and the minimum count are not checked.
    TNotasFiscais& notas = owner_.NotasFiscais;
    const int n = static_cast<int>(notas.Count());
    if (n == 0) {
      AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
      return;
    }
    // The limit itself is accepted: with MaxRps at 50, 50 notes pass and 51 are refused, with both
    // numbers quoted in the message.
    if (n > r.MaxRps) {
      AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
      return;
    }
    TNFSeParamsResponse p;
    const TDocElement& e = ConfigMsgDados().LoteRpsSincrono;
    // Fills p with the prefixes and the namespace declaration. It has to run before the message is
    // composed, because the tags below take Prefixo, Prefixo2 and NameSpace from p.
    AplicarNamespace(e, p);
    std::string lista;
    // A false result ends the preparation before ArquivoEnvio is assigned, so no partial batch is
    // left there.
    if (!MontarListaRps(r, ConfigAssinar().Rps, lista)) return;
    // Trimmed once and used twice, so the batch's identifier attribute and its NumeroLote element
    // carry the same number.
    const std::string numero = core::trimControl(r.NumeroLote);
    const std::string& av = ConfigWebServices().AtribVerLote;
    // The version attribute starts with a space because it is glued to the attributes before it.
    // With AtribVerLote "versao" and VersaoDados "1.00" it becomes ' versao="1.00"'; an empty
    // AtribVerLote adds nothing.
    const std::string versao =
        av.empty() ? std::string() : " " + av + "=\"" + MensagemXml::escapar(ConfigWebServices().VersaoDados) + "\"";
    const TEmitenteConfNFSe& em = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    // Each abrir needs its fechar in reverse order further down. The second argument is attribute
    // text inserted in the start tag, which is why the batch number is escaped by hand there.
    m.abrir(p.Prefixo + e.DocElemento, p.NameSpace)
        .abrir(p.Prefixo + "LoteRps", (ConfigMsgDados().GerarNSLoteRps ? p.NameSpace : std::string()) +
                                          DefinirIDLote(MensagemXml::escapar(numero)) + versao)
        .elemento(p.Prefixo2 + "NumeroLote", numero)
        .elemento(p.Prefixo2 + "Cnpj", Digitos(em.CNPJ));
    // The municipal registration is written by a helper that takes the message itself, so the
    // chain stops here and resumes after it. Its place between Cnpj and QuantidadeRps fixes the
    // element order.
    GetInscMunicipal(m, em.InscMun, p.Prefixo2);
    // QuantidadeRps is the count of notas taken at the top. The list is already finished markup,
    // so it goes in through bruto and not through elemento.
    m.elemento(p.Prefixo2 + "QuantidadeRps", std::to_string(n))
        .abrir(p.Prefixo2 + "ListaRps")
        .bruto(lista)
        .fechar(p.Prefixo2 + "ListaRps")
        .fechar(p.Prefixo + "LoteRps")
        .fechar(p.Prefixo + e.DocElemento);
    r.ArquivoEnvio = m.texto();
    // The batch is also kept with the notes, as the same text that was placed in ArquivoEnvio.
    notas.XMLLoteOriginal = r.ArquivoEnvio;
  }
  // The synchronous answer carries the NFS-e of each RPS in a ListaNfse.
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio != TmodoEnvio::meLoteSincrono) return TZAZiNFSeProviderFamiliaV1::TratarRetornoEmitir(r);
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    // The batch's own message list gets a separate pass only when the answer carries both lists.
    if (Filho(raiz, "ListaMensagemRetorno") && Filho(raiz, "ListaMensagemRetornoLote"))
      ProcessarMensagemErros(raiz, r, "ListaMensagemRetornoLote");
    r.Data = LerDataHora(Texto(raiz, "DataRecebimento"), "DataRecebimento");
    r.Protocolo = Texto(raiz, "Protocolo");
    pd_xml::XmlElement lista = Filho(raiz, "ListaNfse");
    // Without the list X202 is added even if the service already reported errors. Data and
    // Protocolo have been read by then and stay available to the caller.
    if (!lista) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    std::string cv;
    if (LerListaNfse(lista, r, cv)) r.CodigoVerificacao = cv;
    // Success means an empty error list after everything was read, so one message counted as an
    // error is enough to deny it, even when the list held an NFS-e.
    r.Sucesso = r.Erros.Count() == 0;
  }
  // The writer is configured here, while w still has its concrete type, because ConfigurarGerador
  // takes a TNFSeW_ABRASFv1 reference and the function returns the general base pointer.
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    auto w = TNFSeWClass::Criar<TNFSeW_Thema>(*this, nfse);
    ConfigurarGerador(*w);
    return w;
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Thema>(*this, nfse);
  }
  // The cancellation of an NFS-e read with it: the date of its confirmation.
  void LerNfseCancelamento(pd_xml::XmlElement no, TNFSeWebserviceResponse& r) override {
    pd_xml::XmlElement nc = Filho(no, "NfseCancelamento");
    if (!nc) return;
    if (pd_xml::XmlElement conf = Filho(nc, "Confirmacao")) {
      r.DataCanc = LerDataHora(Texto(conf, "DataHoraCancelamento"), "DataHoraCancelamento");
      // A default DateTime stands for "no date", so a confirmation whose date is empty does not
      // count as a cancellation.
      r.SucessoCanc = r.DataCanc > core::DateTime();
    }
    // The description is cleared first, so a cancellation group without a confirmed date leaves it
    // empty instead of keeping an earlier text.
    r.DescSituacao.clear();
    if (r.DataCanc > core::DateTime() && r.SucessoCanc) r.DescSituacao = "Nota Cancelada";
  }
  std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const override {
    using E = TnfseNaturezaOperacao;
    // Thema's wording for its own codes, from 5.0 to 7.2 plus 7.8 and 7.9. The texts are matched
    // by enum value, so the order of the rows does not matter.
    static const std::pair<E, const char*> textos[] = {
        {E::no50, "5.0 - Prestação de Serviços no Município"},
        {E::no51, "5.1 - Imposto Devido no municipio, com obrigação de retenção na fonte"},
        {E::no52, "5.2 - Imposto devido no municipio, sem obrigação de retenção na fonte"},
        {E::no53, "5.3 - Imposto recolhido pelo Regime Único de Arrecadação (Simples Nacional)"},
        {E::no54, "5.4 - Imposto devido ao municipio, com obrigação de retenção na fonte, tributado de acordo com o "
                  "Regime único Arrec."},
        {E::no55, "5.5 - Isento"},
        {E::no56, "5.6 - Isento"},
        {E::no57, "5.7 - Exigibilidade suspensa por decisão judicial"},
        {E::no58, "5.8 - Imposto recolhido com valor fixo"},
        {E::no59, "5.9 - "},
        {E::no60, "6.0 - Prestação de Serviços para outros municípios da federação"},
        {E::no61, "6.1 - Imposto devido no municipio, com obrigação de retenção na fonte"},
        {E::no62, "6.2 - Imposto devido no municipio, sem obrigação de retenção na fonte"},
        {E::no63, "6.3 - Imposto recolhido pelo Regime Único de Arrecadação (Simples Nacional)"},
        {E::no64, "6.4 - Imposto devido fora do municipio com obrigação de retenção"},
        {E::no65, "6.5 - Isento"},
        {E::no66, "6.6 - Imune"},
        {E::no67, "6.7 - Exigibilidade suspensa por decisão judicial"},
        {E::no68, "6.8 - Imposto recolhido com valor fixo"},
        {E::no69, "6.9 - Imposto devido fora do municipio sem obrigação de retenção"},
        {E::no70, "7.0 - Prestação de Serviços para o Exterior"},
        {E::no71, "7.1 - Imposto devido ao municipio"},
        {E::no72, "7.2 - Não tributável"},
        {E::no78, "7.8 - "},
        {E::no79, "7.9 - "}};
    for (const auto& [valor, texto] : textos)
      if (valor == t) return texto;
    // Codes outside the table, such as 1 to 4, get the base class's description.
    return TZAZiNFSeProviderFamiliaV1::NaturezaOperacaoDescricao(t);
  }
  // Sets the occurrence of the rate, the ISS and the federal withholdings to 1 for each writer
  // that CriarGeradorXml makes.
  void ConfigurarGerador(TNFSeW_ABRASFv1& w) override {
    w.NrOcorrAliquota = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr =
        w.NrOcorrValorCsll = w.NrOcorrValorIss = 1;
    // The rate division is on by default; the city parameter NaoDividir100 turns it off just by
    // being present.
    w.DivAliq100 = !ConfigGeral().Params.TemParametro("NaoDividir100");
  }
};

}  // namespace

// The provider class has internal linkage, so other code obtains it through this function and sees
// only the general provider type.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderThema(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderThema>(c); }

}  // namespace orvane::dfe::nfse
