// EloTech (its own variant of ABRASF 2.03, "nfse_v2_03.xsd"): each message is the SOAP
// body itself, without action or wrapper, and carries the requester's identification;
// the RPS lists its service items with quantities, unit values and a deduction each; the
// cancellation answer comes as "tcRetCancelamento".
#include <cstdio>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/conversions.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pde = orvane::platform::dfe;

namespace {

// AposCarregarURL sets this namespace on the messages and ServicoNamespace returns it for the
// service. Both read the one constant, so a change here reaches the two places together.
const char* const kNamespaceEloTech = "http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd";

// ---------------- writer ----------------

class TNFSeW_Elotech203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Elotech203"; }
  // Runs the family's settings first and overrides them afterwards; in the other order the family
  // could put its own values back over these. The generating methods below depend on the result,
  // for example on FormatoAliq in GerarValores.
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // Each entry pairs a pointer to an occurrence member of the base class with the value it is to
    // take, and AplicarOcorrencias applies the list to this writer. Another override is one more
    // entry, since std::size follows the length of the table.
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrCodigoMunic_2, 1},          {&W::NrOcorrOptanteSimplesNacional, -1},
        {&W::NrOcorrItemListaServico, -1},      {&W::NrOcorrCodigoCNAE, -1},
        {&W::NrOcorrCodTribMun_1, -1},          {&W::NrOcorrCodigoMunic_1, -1},
        {&W::NrOcorrCodigoPaisServico, -1},     {&W::NrOcorrRespRetencao, -1},
        {&W::NrOcorrCodigoPaisTomador, 0},      {&W::NrOcorrCidadeNome, 0},
        {&W::NrOcorrInscEstTomador_2, 0},       {&W::NrOcorrValorCpp, 0},
        {&W::NrOcorrAliquotaCpp, 0},            {&W::NrOcorrRetidoCpp, 0}};
    AplicarOcorrencias(*this, k, std::size(k));
    // GerarValores uses this format for the ISS rate and for the rates of the federal taxes.
    // Amounts there use tcDe2 whatever is set here, and item quantities and unit values use tcDe5.
    FormatoAliq = K::tcDe4;
    FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
    GerarIDDeclaracao = false;
    GerargReeRepRes = false;
    // The IBS/CBS groups are written under these names, so they have to be set before
    // GerarInfDeclaracaoPrestacaoServico or GerarServico runs.
    TagIBSCBS = "InfIbsCbs";
    TagCST = "Cst";
    TagCSTReg = "CstReg";
  }

 protected:
  // The declaration closes with the national IBS/CBS group (under the family's tags)
  // when its data are filled.
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    // The family builds the whole declaration first, so the appended group lands after its last
    // child. The data come from NFSe.IBSCBS, while GerarServico reads the separate
    // NFSe.infNFSe.IBSCBS: a note can carry one group, both or neither.
    XmlElement e = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    if (TemIBSCBSNacional(NFSe.IBSCBS)) Anexar(e, GerarIBSCBSNacional(NFSe.IBSCBS));
    return e;
  }
  // The service closes with the NFS-e's IBS/CBS group, when the note names the
  // municipality where they fall due.
  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarServico();
    // The municipality code alone decides. With a code of 0 the group is left out even when its
    // other fields are filled.
    if (NFSe.infNFSe.IBSCBS.cLocalidadeIncid > 0) Anexar(e, GerarIBSCBS(NFSe.infNFSe.IBSCBS));
    return e;
  }
  // The recipient: its document, then the NIF or the reason for none (also beside a
  // document), name, phone, e-mail and the street alone as "end".
  XmlElement GerarDestinatarioIBSCBS(const TDadosdaPessoa& d) override {
    XmlElement e = CriarElemento("dest");
    if (!d.CNPJCPF.empty()) Anexar(e, GerarCpfCnpj(d.CNPJCPF));
    // One of the two elements is written, not both: a filled NIF excludes cNaoNif, and an empty
    // NIF brings in the reason code.
    if (!d.NIF.empty()) campo(e, K::tcStr, "#1", "NIF", 1, 40, 1, d.NIF);
    else campo(e, K::tcStr, "#1", "cNaoNif", 1, 1, 1, NaoNIFToStr(d.cNaoNIF));
    campo(e, K::tcStr, "#1", "XNome", 1, 300, 1, d.xNome);
    campo(e, K::tcStr, "#1", "fone", 6, 20, 0, d.fone);
    campo(e, K::tcStr, "#1", "email", 1, 80, 0, d.email);
    campo(e, K::tcStr, "#1", "end", 1, 125, 0, d.ender.xLgr);
    return e;
  }
  // The values group of fixed rules: everything but ValorServicos only when not zero.
  XmlElement GerarValores() override {
    XmlElement e = CriarElemento("Valores");
    const TValores& v = NFSe.Servico.Valores;
    // The three helpers fix format and size so that the calls below give just tag and value. The
    // occurrence of valor defaults to 0, and ValorServicos passes 1, which keeps it in the XML
    // even for a note of value zero.
    auto valor = [&](const char* tag, double x, int occ = 0) { campo(e, K::tcDe2, "#13", tag, 1, 15, occ, x); };
    auto aliq = [&](const char* tag, double x) { campo(e, FormatoAliq, "#14", tag, 1, 15, 0, x); };
    auto retido = [&](const char* tag, TnfseSimNao s) { campo(e, K::tcStr, "#15", tag, 1, 1, 0, provider_.SimNaoToStr(s)); };
    valor("ValorServicos", v.ValorServicos, 1);
    valor("ValorDeducoes", v.ValorDeducoes);
    // One row for each tax: three tag names and three pointers to members of TValores. The loop
    // reads v.*t.a, v.*t.r and v.*t.x, so for the first row it takes AliquotaPis, RetidoPis and
    // ValorPis from the same note.
    struct Tributo {
      const char *aliquota, *retido, *valor;
      double TValores::*a;
      TnfseSimNao TValores::*r;
      double TValores::*x;
    };
    static const Tributo kTributos[] = {
        {"AliquotaPis", "RetidoPis", "ValorPis", &TValores::AliquotaPis, &TValores::RetidoPis, &TValores::ValorPis},
        {"AliquotaCofins", "RetidoCofins", "ValorCofins", &TValores::AliquotaCofins, &TValores::RetidoCofins,
         &TValores::ValorCofins},
        {"AliquotaInss", "RetidoInss", "ValorInss", &TValores::AliquotaInss, &TValores::RetidoInss, &TValores::ValorInss},
        {"AliquotaIr", "RetidoIr", "ValorIr", &TValores::AliquotaIr, &TValores::RetidoIr, &TValores::ValorIr},
        {"AliquotaCsll", "RetidoCsll", "ValorCsll", &TValores::AliquotaCsll, &TValores::RetidoCsll,
         &TValores::ValorCsll},
        {"AliquotaCpp", "RetidoCpp", "ValorCpp", &TValores::AliquotaCpp, &TValores::RetidoCpp, &TValores::ValorCpp}};
    // Writes rate, withheld flag and amount of one tax before going on to the next. The order of
    // the rows is therefore the order of the elements in the XML, and moving a row moves its three
    // elements.
    for (const Tributo& t : kTributos) {
      aliq(t.aliquota, v.*t.a);
      retido(t.retido, v.*t.r);
      valor(t.valor, v.*t.x);
    }
    valor("OutrasRetencoes", v.OutrasRetencoes);
    valor("ValTotTributos", v.ValorTotalTributos);
    valor("ValorIss", v.ValorIss);
    // This rate passes through NormatizarAliquota with the writer's DivAliq100, whereas the rates
    // of the table above are written just as the note holds them.
    campo(e, FormatoAliq, "#16", "Aliquota", 1, 5, 0, NormatizarAliquota(v.Aliquota, DivAliq100));
    valor("DescontoIncondicionado", v.DescontoIncondicionado);
    valor("DescontoCondicionado", v.DescontoCondicionado);
    // Comes from the federal tax group of the values, tribFed; the reader's LerValores puts the
    // same element back into the same field.
    campo(e, K::tcStr, "#17", "CSTPisCofins", 2, 2, 0, CSTToStr(v.tribFed.CST));
    return e;
  }
  // The items at the end of Servico: written also when there is none.
  XmlElement GerarItensServico() override {
    // The list element is created before the items are counted, so a note without items still
    // yields an empty ListaItensServico.
    XmlElement l = CriarElemento("ListaItensServico");
    const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
    // Passing the limit raises an alert but shortens nothing: with 12 items there is one alert and
    // the loop still writes 12 ItemServico elements.
    if (itens.Count() > 10)
      alerta("#54", "ItemServico", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
    for (std::size_t i = 0; i < itens.Count(); ++i) {
      const TItemServicoCollectionItem& it = itens[i];
      XmlElement x = CriarElemento("ItemServico");
      campo(x, K::tcStr, "#55", "ItemListaServico", 1, 6, 1, it.ItemListaServico);
      campo(x, K::tcStr, "#56", "CodigoCnae", 1, 7, 0, it.CodigoCnae);
      campo(x, K::tcStr, "#57", "Descricao", 1, 4000, 0, it.Descricao);
      campo(x, K::tcStr, "#58", "Tributavel", 1, 1, 0, provider_.SimNaoToStr(it.Tributavel));
      campo(x, K::tcDe5, "#59", "Quantidade", 1, 17, 1, it.Quantidade);
      campo(x, K::tcDe5, "#60", "ValorUnitario", 1, 17, 1, it.ValorUnitario);
      // Two tags differ from their fields: ValorDesconto carries DescontoIncondicionado and
      // ValorLiquido carries ValorTotal. LerListaServicos maps them back the same way, so the two
      // sides have to change together.
      campo(x, K::tcDe2, "#61", "ValorDesconto", 1, 17, 1, it.DescontoIncondicionado);
      campo(x, K::tcDe2, "#62", "ValorLiquido", 1, 17, 1, it.ValorTotal);
      const TDadosDeducao& d = it.DadosDeducao;
      // The deduction type works as the switch for the whole group. With tdNenhum nothing of
      // DadosDeducao is written, even if the item has a document or amounts in it.
      if (d.TipoDeducao != TTipoDeducao::tdNenhum) {
        XmlElement g = CriarElemento("DadosDeducao");
        campo(g, K::tcStr, "#63", "TipoDeducao", 1, 1, 1, provider_.TipoDeducaoToStr(d.TipoDeducao));
        // The number of digits picks the tag once punctuation is gone: 14 digits give Cnpj, 11
        // give Cpf. A document with no digits has size 0 and also takes the Cpf branch.
        const std::string doc = digitsOf(d.CpfCnpj);
        if (doc.size() > 11) campo(g, K::tcStr, "#64", "Cnpj", 14, 14, 1, doc, "CNPJ(MF)");
        else campo(g, K::tcStr, "#65", "Cpf", 11, 11, 1, doc, "CPF");
        campo(g, K::tcStr, "#66", "NumeroNotaFiscalReferencia", 1, 15, 0, d.NumeroNotaFiscalReferencia);
        campo(g, K::tcDe2, "#67", "ValorTotalNotaFiscal", 1, 15, 1, d.ValorTotalNotaFiscal);
        campo(g, K::tcDe2, "#68", "PercentualADeduzir", 1, 15, 0, d.PercentualADeduzir);
        campo(g, K::tcDe2, "#69", "ValorADeduzir", 1, 15, 0, d.ValorADeduzir);
        x.append(g);
      }
      l.append(x);
    }
    return l;
  }
};

// ---------------- reader ----------------

class TNFSeR_EloTech203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_EloTech203"; }

 protected:
  // The INI items end at the first section without a description, as the family writes
  // every item with one: a section that names none is no item.
  bool FimDosItensIni(const TIniFile& ini, const std::string& secao) const override {
    return TNFSeRClass::FimDosItensIni(ini, secao);
  }
  // Reverses GerarItensServico: each ItemServico becomes a new entry in the note's collection,
  // with its deduction if it has one. A document without the list leaves the collection as it was.
  void LerListaServicos(XmlElement no) override {
    // Groups given once: a second list or deduction is never dropped for the first.
    XmlElement l = Grupo(Grupo(no, "Servico"), "ListaItensServico");
    if (!l) return;
    // A code the layout does not know refuses the document, never read as the first value;
    // a list past a note's items is refused whole.
    for (XmlElement x : Repetidos(l, "ItemServico", kMaxItensServico)) {
      TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
      // The code is normalized before it is stored, because the description on the next line is
      // looked up by the stored form rather than by the text of the XML.
      it.ItemListaServico = NormatizarItemListaServico(Texto(x, "ItemListaServico"));
      it.xItemListaServico = ObterDescricaoServico(it.ItemListaServico);
      it.CodigoCnae = Texto(x, "CodigoCnae");
      it.Descricao = ComQuebras(Texto(x, "Descricao"));
      // The conversion is handed over as a pointer to a method of the provider interface, so a
      // virtual one such as StrToTipoDeducao below resolves to the EloTech version and its
      // letters.
      it.Tributavel = Codigo(x, "Tributavel", &IZAZiNFSeXProvider::StrToSimNao);
      it.Quantidade = Decimal(x, "Quantidade");
      it.ValorUnitario = Decimal(x, "ValorUnitario");
      it.DescontoIncondicionado = Decimal(x, "ValorDesconto");
      it.ValorTotal = Decimal(x, "ValorLiquido");
      // Without this group the new item keeps the deduction data it was created with.
      if (XmlElement d = Grupo(x, "DadosDeducao")) {
        TDadosDeducao& g = it.DadosDeducao;
        g.TipoDeducao = Codigo(d, "TipoDeducao", &IZAZiNFSeXProvider::StrToTipoDeducao);
        // Both kinds of document share one field: Cnpj is tried first and Cpf only when that came
        // back empty. The writer tells them apart again by the number of digits.
        g.CpfCnpj = Texto(d, "Cnpj");
        if (g.CpfCnpj.empty()) g.CpfCnpj = Texto(d, "Cpf");
        g.NumeroNotaFiscalReferencia = Texto(d, "NumeroNotaFiscalReferencia");
        g.ValorTotalNotaFiscal = Decimal(d, "ValorTotalNotaFiscal");
        g.PercentualADeduzir = Decimal(d, "PercentualADeduzir");
        g.ValorADeduzir = Decimal(d, "ValorADeduzir");
      }
    }
  }
  void LerValores(XmlElement no) override {
    TNFSeR_ABRASFv2::LerValores(no);
    if (XmlElement v = Grupo(no, "Valores")) {
      // Starts as true because the conversion runs just for a filled code. A missing or empty
      // CSTPisCofins thus leaves the CST untouched and is not refused; a filled one that StrToCST
      // does not accept goes to RecusarCodigo.
      bool ok = true;
      const std::string cst = Texto(v, "CSTPisCofins");
      if (!cst.empty()) NFSe.Servico.Valores.tribFed.CST = StrToCST(ok, cst);
      if (!ok) RecusarCodigo(cst, "CSTPisCofins");
    }
  }
};

// ---------------- provider ----------------

struct TRegimeEloTech {
  TnfseRegimeEspecialTributacao regime;
  const char* codigo;
  const char* descricao;
};
using R = TnfseRegimeEspecialTributacao;
// One table serves the three regime methods of the provider: regime to code, code to regime and
// regime to description. A new regime is one new row; each search stops at the first match, so
// regimes and codes must stay unique.
const TRegimeEloTech kRegimesEloTech[] = {
    {R::retNenhum, "", "Nenhum"},
    {R::retMicroempresaMunicipal, "1", "1 - Microempresa municipal"},
    {R::retEstimativa, "2", "2 - Estimativa"},
    {R::retSociedadeProfissionais, "3", "3 - Sociedade de profissionais"},
    {R::retCooperativa, "4", "4 - Cooperativa"},
    {R::retMicroempresarioIndividual, "5", "5 - Microempresário Individual (MEI)"},
    {R::retMicroempresarioEmpresaPP, "6", "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    {R::retSimplesNacional, "7", "7 - Optante pelo Simples Nacional"}};
// Letters of the deduction types, used in both directions. tdNenhum has no row, which fits the
// writer: it leaves the deduction group out for that type and never asks for its letter.
const std::pair<TTipoDeducao, const char*> kDeducoesEloTech[] = {
    {TTipoDeducao::tdMateriais, "M"}, {TTipoDeducao::tdSubEmpreitada, "S"}, {TTipoDeducao::tdEquipamento, "E"}};

class TZAZiNFSeProviderEloTech203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderEloTech203(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaEloTech(), "TZAZiNFSeProviderEloTech203") {}

  // A regime outside the table gives an empty string, not an error, so the caller has to cope with
  // a missing code.
  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override {
    for (const TRegimeEloTech& r : kRegimesEloTech)
      if (r.regime == t) return r.codigo;
    return {};
  }
  // Control characters are trimmed and case is ignored before the comparison, so the code "5"
  // gives retMicroempresarioIndividual. The return value alone does not show failure: an unknown
  // code such as "9" also returns retNenhum, with ok set to false.
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override {
    for (const TRegimeEloTech& r : kRegimesEloTech)
      if (core::equalsIgnoreCase(core::trimControl(s), r.codigo)) {
        ok = true;
        return r.regime;
      }
    ok = false;
    return R::retNenhum;
  }
  std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override {
    for (const TRegimeEloTech& r : kRegimesEloTech)
      if (r.regime == t) return r.descricao;
    return {};
  }
  // Called by the writer through provider_ for TipoDeducao: tdSubEmpreitada gives "S". A type
  // without a row gives an empty string.
  std::string TipoDeducaoToStr(TTipoDeducao t) const override {
    for (const auto& [d, c] : kDeducoesEloTech)
      if (d == t) return c;
    return {};
  }
  // Matches without regard to case, so "m" and "M" both give tdMateriais. An unknown letter
  // returns tdMateriais as well, with ok false; a caller that ignores ok would take a bad code for
  // a deduction of materials.
  TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) const override {
    for (const auto& [d, c] : kDeducoesEloTech)
      if (core::equalsIgnoreCase(core::trimControl(s), c)) {
        ok = true;
        return d;
      }
    ok = false;
    return TTipoDeducao::tdMateriais;
  }

 protected:
  // Changes the family's defaults after the base call has set them, so that call has to stay
  // first.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.Identificador.clear();
    g.CancPreencherCodVerificacao = g.DetalharServico = g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    // Login is required and the one credential asked for is the password, which Requerente puts in
    // the body of the messages as Senha.
    g.Autenticacao.RequerLogin = true;
    g.Autenticacao.Credenciais = {credencial::Senha()};
    g.ServicosDisponibilizados.EnviarUnitario = false;
    g.Particularidades.PermiteMaisDeUmServico = true;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    ConfigMsgDados().UsarNumLoteConsLote = true;
    ConfigSchemas().Validar = false;
  }
  // The namespace is set after the family's own step, so that whatever the base does to the
  // messages there comes before it.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, kNamespaceEloTech);
  }
  // This factory and the next one hand the provider itself to the writer and the reader. That is
  // how both reach the conversions overridden in this class, such as TipoDeducaoToStr and
  // StrToTipoDeducao.
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Elotech203>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_EloTech203>(*this, nfse);
  }
  std::string ServicoNamespace() override { return kNamespaceEloTech; }

  // The requester: the issuer's CNPJ, registration and password (as XML text), and
  // whether this is homologation.
  std::string Requerente() const {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    // The values are escaped since they are joined as text: a password "a&b" left raw would break
    // the XML. Homologa is the reverse of Producao(), so production sends "false".
    return "<IdentificacaoRequerente><CpfCnpj><Cnpj>" + Escapar(e.CNPJ) + "</Cnpj></CpfCnpj><InscricaoMunicipal>" +
           Escapar(e.InscMun) + "</InscricaoMunicipal><Senha>" + Escapar(e.WSSenha) + "</Senha><Homologa>" +
           (Producao() ? "false" : "true") + "</Homologa></IdentificacaoRequerente>";
  }

  // Outside the two batch modes the envelope holds just the generated XML. For a batch, Requerente
  // comes first and LoteRps follows with number, issuer, count and the list of RPS.
  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override {
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono && r.ModoEnvio != TmodoEnvio::meLoteSincrono) {
      r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + p.Xml + "</" + m + p.TagEnvio + ">";
      return;
    }
    // Prefixo marks the message elements and Prefixo2 the elements inside them. The batch number
    // is plain text and gets escaped; p.Xml is markup already and goes in as it is, since escaping
    // it would turn its tags into text.
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + Requerente() + "<" + m + "LoteRps" + p.NameSpace2 +
                     p.IdAttr + p.Versao + "><" + t + "NumeroLote>" + Escapar(r.NumeroLote) + "</" + t +
                     "NumeroLote><" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" +
                     GetInscMunicipal(IM(), t) + "<" + t + "QuantidadeRps>" +
                     std::to_string(owner_.NotasFiscais.Count()) + "</" + t + "QuantidadeRps><" + t + "ListaRps>" +
                     p.Xml + "</" + t + "ListaRps></" + m + "LoteRps></" + m + p.TagEnvio + ">";
  }
  void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) override {
    const std::string& m = p.Prefixo;
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + Requerente() + "<" + m + "NumeroLote>" +
                     Escapar(r.NumeroLote) + "</" + m + "NumeroLote></" + m + p.TagEnvio + ">";
  }
  void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p) override {
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    // Here the RPS identification comes before the requester, the reverse of the other messages
    // that carry both the requester and data of their own.
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + "><" + m + "IdentificacaoRps><" + t + "Numero>" +
                     Escapar(r.NumeroRps) + "</" + t + "Numero><" + t + "Serie>" + Escapar(r.SerieRps) + "</" + t +
                     "Serie><" + t + "Tipo>" + Escapar(r.TipoRps) + "</" + t + "Tipo></" + m + "IdentificacaoRps>" +
                     Requerente() + "</" + m + p.TagEnvio + ">";
  }
  // Common body of the three NFS-e queries: requester, the filter ready in p.Xml, then the page.
  // The root name comes from the caller and not from p.TagEnvio, and it is used for both the
  // opening and the closing tag.
  std::string consultaEloTech(const char* e, const TNFSeConsultaNFSeResponse& r, const TNFSeParamsResponse& p) const {
    const std::string& m = p.Prefixo;
    return "<" + m + e + p.NameSpace + ">" + Requerente() + p.Xml + "<" + m + "Pagina>" +
           std::to_string(r.InfConsultaNFSe.Pagina) + "</" + m + "Pagina></" + m + e + ">";
  }
  void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = consultaEloTech("ConsultarNfseFaixaEnvio", r, p);
  }
  void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = consultaEloTech("ConsultarNfseServicoPrestadoEnvio", r, p);
  }
  void GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = consultaEloTech("ConsultarNfseServicoTomadoEnvio", r, p);
  }
  // The NFS-e is identified by number, issuer and municipality, and by its access key as well. The
  // municipality is the one configured in the component, not a field of the cancellation request.
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    // p.Serie and p.Motivo are joined unescaped, as pieces of XML ready for use, while number, key
    // and cancellation code are plain values and are escaped. ChaveAcesso takes no prefix, unlike
    // the elements around it.
    r.ArquivoEnvio = "<" + m + "CancelarNfseEnvio" + p.NameSpace + ">" + Requerente() + "<" + t + "Pedido><" + t +
                     "InfPedidoCancelamento" + p.IdAttr + p.NameSpace2 + "><" + t + "IdentificacaoNfse><" + t +
                     "Numero>" + Escapar(i.NumeroNFSe) + "</" + t + "Numero>" + p.Serie + "<" + t + "CpfCnpj>" +
                     GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) + "<" + t +
                     "CodigoMunicipio>" + std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) + "</" + t +
                     "CodigoMunicipio></" + t + "IdentificacaoNfse><ChaveAcesso>" +
                     Escapar(core::trimControl(i.ChaveNFSe)) + "</ChaveAcesso><" + t + "CodigoCancelamento>" +
                     Escapar(i.CodCancelamento) + "</" + t + "CodigoCancelamento>" + p.Motivo + "</" + t +
                     "InfPedidoCancelamento></" + t + "Pedido></" + m + "CancelarNfseEnvio>";
  }
  void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p) override {
    // Cuts the Pedido element out of a full cancellation message, to be placed inside
    // SubstituicaoNfse. The tag is matched literally, without prefix or attributes, and the
    // closing tag is searched from the opening one onwards.
    const std::size_t i = r.PedCanc.find("<Pedido>");
    const std::size_t f = i == std::string::npos ? std::string::npos : r.PedCanc.find("</Pedido>", i);
    // The 9 is the length of the closing tag, which has to be part of the cut: with i = 10 and f =
    // 50 the piece has 49 characters, positions 10 to 58. If either tag is absent, PedCanc becomes
    // empty.
    r.PedCanc = i == std::string::npos || f == std::string::npos ? std::string() : r.PedCanc.substr(i, f + 9 - i);
    const std::string& m = p.Prefixo;
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + Requerente() + "<" + m + "SubstituicaoNfse" + p.IdAttr +
                     ">" + r.PedCanc + p.Xml + "</" + m + "SubstituicaoNfse></" + m + p.TagEnvio + ">";
  }
  // The answer's "tcRetCancelamento"; success only once its confirmation is found.
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    pde::XmlDocument d;
    if (!AbrirResposta(r, d)) return;
    pde::XmlElement raiz = d.root();
    // Errors listed in the answer do not end the reading here. The confirmation is still looked
    // for and its fields filled; the test on r.Erros further down then withholds the success.
    ProcessarMensagemErros(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
    // Cleared before the first of the early returns below, so that a failure on the way cannot
    // leave a success from before in the response.
    r.RetCancelamento.Sucesso.clear();
    // A group or value the confirmation gives once; given twice it refuses the answer.
    const auto grupo = [](pde::XmlElement e, const char* n) {
      if (!e) return pde::XmlElement();
      leitura::Unicos(e, {n});
      return e.child(n);
    };
    const auto texto = [&grupo](pde::XmlElement e, const char* n) {
      pde::XmlElement c = grupo(e, n);
      return c ? core::trimControl(c.text()) : std::string();
    };
    pde::XmlElement ret = grupo(raiz, "tcRetCancelamento");
    if (!ret) return AdicionarErro(r, "X209", "Retorno do Cancelamento não encontrado.");
    pde::XmlElement canc = grupo(ret, "NfseCancelamento");
    if (!canc) return AdicionarErro(r, "X210", "Nfse do Cancelamento não encontrada.");
    pde::XmlElement conf = grupo(canc, "ConfirmacaoCancelamento");
    if (!conf) return AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
    pde::XmlElement ped = grupo(conf, "Pedido");
    // Pedido, InfPedidoCancelamento and IdentificacaoNfse are followed in a chain; a gap at any of
    // the three ends in an empty id and in the single error below.
    pde::XmlElement inf = ped ? grupo(ped, "InfPedidoCancelamento") : pde::XmlElement();
    pde::XmlElement id = inf ? grupo(inf, "IdentificacaoNfse") : pde::XmlElement();
    if (!id) return AdicionarErro(r, "X999", "Erro de Conexão: a confirmação do cancelamento não identifica a NFS-e.");
    // A time of the cancellation that is no date refuses the answer, naming it.
    r.RetCancelamento.DataHora = leitura::DataResposta(texto(conf, "DataHora"), "DataHora");
    TPedidoCancelamento& pc = r.RetCancelamento.Pedido;
    pc.CodigoCancelamento = texto(inf, "CodigoCancelamento");
    pc.IdentificacaoNfse.Numero = texto(id, "Numero");
    // Two layouts are accepted: a CpfCnpj group holding Cnpj or Cpf, or a Cnpj directly under the
    // identification. All of them end in the one Cnpj field.
    if (pde::XmlElement doc = grupo(id, "CpfCnpj")) {
      pc.IdentificacaoNfse.Cnpj = texto(doc, "Cnpj");
      if (pc.IdentificacaoNfse.Cnpj.empty()) pc.IdentificacaoNfse.Cnpj = texto(doc, "Cpf");
    } else {
      pc.IdentificacaoNfse.Cnpj = texto(id, "Cnpj");
    }
    pc.IdentificacaoNfse.InscricaoMunicipal = texto(id, "InscricaoMunicipal");
    pc.IdentificacaoNfse.CodigoMunicipio = texto(id, "CodigoMunicipio");
    if (r.Erros.Count() > 0) return;
    // The confirmation of another NFS-e cancels none of ours.
    const auto semZeros = [](std::string n) { return n.erase(0, std::min(n.find_first_not_of('0'), n.size())); };
    if (!pc.IdentificacaoNfse.Numero.empty() &&
        semZeros(pc.IdentificacaoNfse.Numero) != semZeros(core::trimControl(r.InfCancelamento.NumeroNFSe)))
      return AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.",
                           "A confirmação é da NFS-e " + pc.IdentificacaoNfse.Numero + ", não da NFS-e pedida.");
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    // The loaded note is searched by the requested number, not by the one in the answer. With no
    // such note loaded the cancellation still counts as done, and just the response records it.
    if (TNotaFiscal* n = owner_.NotasFiscais.FindByNFSe(r.InfCancelamento.NumeroNFSe)) {
      n->NFSe().SituacaoNfse = TStatusNFSe::snCancelado;
      n->NFSe().NfseCancelamento.DataHora = r.RetCancelamento.DataHora;
    }
  }
};

}  // namespace

// Describes the service to the family base, whose constructor receives it from the provider. The
// object is a local static: built on the first call and shared by reference afterwards, so callers
// must not treat it as their own copy.
const TFamiliaSoap& FamiliaEloTech() {
  using M = TMetodo;
  // Gives each listed method the same settings, an empty action and a direct body, so that the
  // list below names just the methods. Single-note sending is absent from it, in line with
  // EnviarUnitario being false in Configuracao.
  auto o = [](M m) { return TOperacaoSoap{m, "", TFormaCorpo::Direto, "", {}}; };
  static const TFamiliaSoap f{
      "EloTech203",
      false,
      "nfse",
      {o(M::tmRecepcionar), o(M::tmRecepcionarSincrono), o(M::tmConsultarLote), o(M::tmConsultarNFSePorRps),
       o(M::tmConsultarNFSePorFaixa), o(M::tmConsultarNFSeServicoPrestado), o(M::tmConsultarNFSeServicoTomado),
       o(M::tmCancelarNFSe), o(M::tmSubstituirNFSe)},
      // Entities are decoded once, where the answer is parsed: the family's later
      // re-escape of "&" has nothing left to repair.
      {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::ApertarTags, tratamento::RemoverDeclaracoes,
       tratamento::RemoverPrefixos, tratamento::Limpar}};
  return f;
}

// The provider class is local to this source file, so other code obtains it through this function
// and knows it by its base type.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderEloTech203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderEloTech203>(c);
}

}  // namespace orvane::dfe::nfse
