// NFEletronica: a SOAP service that is no ABRASF service. The ABRASF 1.00 batch goes as an
// uploaded document, every call carries the emitter's two keys instead of a client
// certificate, the queries and the cancellation are small messages of its own, and each
// answer is one result element holding a plain text (a number, a link, a status phrase or
// an error) or a document; its NFS-e is a document of its own ("NFSE"). The RPS has a
// reduced service, its own values, a reduced taker and the payment condition in the taker.
#include <cstdint>
#include <cstdlib>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

namespace {

using KE = TZAZiTipoCampo;

// ---------------- the RPS ----------------

class TNFSeW_NFEletronica : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_NFEletronica"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    DivAliq100 = !provider_.ConfigGeral().Params.TemParametro("NaoDividir100");
    FormatoEmissao = KE::tcDat;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    NrOcorrOutrasInformacoes = NrOcorrInscMunTomador = NrOcorrInscEstTomador = NrOcorrFoneTomador = NrOcorrEmailTomador = 1;
  }

 protected:
  // The number's digits followed by the series, without a prefix.
  void GerarIdRps() override { NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie; }

  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    campo(e, KE::tcStr, "#29", "ItemListaServico", 1, 5, 1,
          FormatarItemServico(NFSe.Servico.ItemListaServico, FormatoItemListaServico));
    campo(e, KE::tcStr, "#30", "CodigoCnae", 1, 7, 1, digitsOf(NFSe.Servico.CodigoCnae));
    campo(e, KE::tcStr, "#32", "Discriminacao", 1, 4000, 1, TrocarQuebraLinha(NFSe.Servico.Discriminacao));
    campo(e, KE::tcStr, "#33", "CodigoMunicipio", 1, 7, 1, digitsOf(NFSe.Servico.CodigoMunicipio));
    return e;
  }

  XmlElement GerarValores() override {
    XmlElement e = CriarElemento("Valores");
    using W = TNFSeW_NFEletronica;
    using L = TLinhaXml<W>;
    using V = L::Valor;
    auto v = [](double TValores::*c) { return [c](W& w) -> V { return w.NFSe.Servico.Valores.*c; }; };
    static const std::vector<L> linhas = {
        {"ValorServicos", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#13", "", v(&TValores::ValorServicos), {}},
        // The retained amount, not the yes/no code of the layout.
        {"IssRetido", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#20", "", v(&TValores::ValorIssRetido), {}},
        {"ValorIR", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#18", "", v(&TValores::ValorIr), {}},
        {"ValorPis", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#15", "", v(&TValores::ValorPis), {}},
        {"ValorCofins", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#16", "", v(&TValores::ValorCofins), {}},
        {"ValorCsll", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#19", "", v(&TValores::ValorCsll), {}},
        {"ValorINSS", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#17", "", v(&TValores::ValorInss), {}},
        {"ValorIss", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#21", "", v(&TValores::ValorIss), {}},
        {"BaseCalculo", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#24", "", v(&TValores::BaseCalculo), {}},
        {"Aliquota", KE::tcDe4, &TNFSeWClass::FormatoAliq, 1, 5, nullptr, 1, "#25", "",
         [](W& w) -> V { return NormatizarAliquota(w.NFSe.Servico.Valores.Aliquota, w.DivAliq100); }, {}},
        {"ValorLiquidoNfse", KE::tcDe2, nullptr, 1, 15, nullptr, 1, "#26", "", v(&TValores::ValorLiquidoNfse), {}},
    };
    Escrever(e, linhas);
    return e;
  }

  // The layout's taker with the payment condition last; a taker the layout leaves out
  // still carries the condition, which has no other place.
  XmlElement GerarTomador() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarTomador();
    if (!e) e = CriarElemento("Tomador");
    Anexar(e, condicaoPagamentoTomador());
    return e;
  }

  XmlElement GerarIdentificacaoTomador() override {
    const TIdentificacao& i = NFSe.Tomador.IdentificacaoTomador;
    XmlElement e = CriarElemento("IdentificacaoTomador");
    if (!i.CpfCnpj.empty()) {
      XmlElement c = CriarElemento("CpfCnpj");
      campo(c, KE::tcStr, "#36", "Cnpj", 11, 14, 1, digitsOf(i.CpfCnpj), "CNPJ/CPF");
      Anexar(e, c);
    }
    campo(e, KE::tcStr, "#37", "InscricaoMunicipal", 1, 15, NrOcorrInscMunTomador, i.InscricaoMunicipal,
          "Inscrição Municipal");
    campo(e, KE::tcStr, "#38", "InscricaoEstadual", 1, 20, NrOcorrInscEstTomador, i.InscricaoEstadual, "Inscrição Estadual");
    return e;
  }

  XmlElement GerarEnderecoTomador() override {
    const TEndereco& a = NFSe.Tomador.Endereco;
    if (a.Endereco.empty() && a.Numero.empty() && a.Bairro.empty() && a.CodigoMunicipio.empty() && a.UF.empty() &&
        a.CEP.empty())
      return {};
    XmlElement e = CriarElemento("Endereco");
    campo(e, KE::tcStr, "#39", "Logradouro", 1, 60, 1, a.Endereco, "Logradouro");
    campo(e, KE::tcStr, "#40", "Numero", 1, 60, 1, a.Numero, "Número do Logradouro");
    campo(e, KE::tcStr, "#42", "Bairro", 1, 60, 1, a.Bairro, "Bairro");
    campo(e, KE::tcStr, "#43", "CodigoMunicipio", 7, 7, 1, digitsOf(a.CodigoMunicipio), "Código IBGE do município");
    campo(e, KE::tcStr, "#44", "Uf", 2, 2, 1, a.UF, "Sigla da UF");
    campo(e, KE::tcStr, "#45", "Cep", 8, 8, 1, digitsOf(a.CEP), "CEP");
    return e;
  }

  // Written whatever the number of instalments (in the taker, not where the layout's hook
  // would put it).
  XmlElement condicaoPagamentoTomador() {
    const TCondicaoPagamento& c = NFSe.CondicaoPagamento;
    XmlElement e = CriarElemento("CondicaoPagamento");
    campo(e, KE::tcDat, "#1", "DataVencimento", 10, 10, 1, c.DataVencimento);
    campo(e, KE::tcStr, "#1", "InstrucaoPagamento", 1, 1000, 1, c.InstrucaoPagamento);
    campo(e, KE::tcInt, "#1", "CodigoVencimento", 3, 3, 1, static_cast<std::int64_t>(c.CodigoVencimento));
    return e;
  }
};

// ---------------- the reader ----------------

class TNFSeR_NFEletronica : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_NFEletronica"; }

  // The family's NFS-e is read into the note as it stands: what the document does not
  // carry (its service items too, when it has no "servico") keeps the note's value. An RPS
  // resets the note's own fields and lists first, for its reading adds to the lists.
  bool LerXml() override {
    quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
    DetalharServico = false;
    if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
    CarregarIniParamsTab(true);
    platform::dfe::XmlDocument d = CarregarDocumento();
    if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
    // The family's NFS-e closes "NFSE" (in capitals); anything else is an RPS.
    tpXML = Arquivo.find("</NFSE>") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    if (tpXML == TtpXML::txmlRPS) NFSe.Clear();
    Alertas.clear();
    NFSe.tpXML = tpXML;
    bool r = true;
    if (tpXML == TtpXML::txmlNFSe) {
      r = lerNfseEletronica(d.root());
      DetalharServico = true;
    } else {
      r = LerXmlRps(d.root());
    }
    LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
    return r;
  }

 private:
  // The one child of that local name; one given twice makes the document unreadable
  // (which of the two numbers, totals or parties stands cannot be told).
  static XmlElement filhoE(XmlElement e, std::string_view nome) {
    if (!e) return {};
    XmlElement achado;
    for (XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
      const std::string n = c.name();
      const std::size_t p = n.find(':');
      if ((p == std::string::npos ? n : n.substr(p + 1)) != nome) continue;
      if (achado)
        throw EZAZiException("O elemento " + std::string(nome) + " de " + e.name() +
                             " aparece mais de uma vez; o leiaute o admite uma só vez.");
      achado = c;
    }
    return achado;
  }
  static std::string textoE(XmlElement e, std::string_view nome) {
    XmlElement c = filhoE(e, nome);
    return c ? core::trimControl(c.text()) : std::string();
  }
  // Empty reads 0; a text that is no number makes the document unreadable.
  static double decimalE(XmlElement e, std::string_view nome) { return leitura::Decimal(textoE(e, nome), nome); }
  // "YYYY/MM/DD" (or with "-", a time allowed after it); blank or all-zero text reads the
  // empty date, any other text that is no date makes the document unreadable.
  static core::DateTime dataE(XmlElement e, std::string_view nome) {
    std::string t = textoE(e, nome);
    if (t.find_first_not_of("0 /-:.T") == std::string::npos) return {};
    if (t.size() >= 10 && t[4] == '/' && t[7] == '/') t[4] = t[7] = '-';
    return leitura::DataHora(t, nome);
  }
  std::string linhasE(const std::string& t) const {
    return quebraLinha_.empty() ? t : core::replaceAll(t, quebraLinha_, "\r\n");
  }

  bool lerNfseEletronica(XmlElement raiz) {
    if (XmlElement nf = filhoE(raiz, "NF")) {
      NFSe.Numero = textoE(nf, "Numero");
      NFSe.DataEmissao = dataE(nf, "Data_Emissao");
      NFSe.IdentificacaoRps.Numero = textoE(nf, "Referencia");
      NFSe.Servico.ItemListaServico = NormatizarItemListaServico(textoE(nf, "codigo_servico"));
      NFSe.Servico.xItemListaServico = ObterDescricaoServico(NFSe.Servico.ItemListaServico);
    }
    TValores& v = NFSe.Servico.Valores;
    if (XmlElement t = filhoE(raiz, "Totais")) {
      v.ValorServicos = decimalE(t, "Valor_Total");
      v.ValorDeducoes = decimalE(t, "Deducao_Base");
      v.ValorIss = decimalE(t, "ISS_incluso");
    }
    // The ISS rate of the note; the withholding group's ISS rate, when there, prevails.
    if (filhoE(raiz, "aliq_iss")) v.Aliquota = decimalE(raiz, "aliq_iss");
    if (XmlElement r = filhoE(raiz, "Retencao")) {
      v.Aliquota = decimalE(r, "ISS");
      v.AliquotaIr = decimalE(r, "IRRF");
      v.AliquotaPis = decimalE(r, "PIS");
      v.AliquotaCofins = decimalE(r, "COFINS");
      v.AliquotaCsll = decimalE(r, "CSLL");
      v.AliquotaInss = decimalE(r, "INSS");
    }
    TCondicaoPagamento& c = NFSe.CondicaoPagamento;
    c.InstrucaoPagamento = textoE(raiz, "InstrucaoPagamento");
    c.DataCriacao = dataE(raiz, "dt_cria");
    c.DataVencimento = dataE(raiz, "dt_vecto");
    c.QtdParcela = leitura::Inteiro(textoE(raiz, "num_parc"), "num_parc");
    if (XmlElement p = filhoE(raiz, "Prestador")) {
      TDadosPrestador& d = NFSe.Prestador;
      d.RazaoSocial = textoE(p, "Nome");
      d.IdentificacaoPrestador.CpfCnpj = textoE(p, "CNPJ");
      d.IdentificacaoPrestador.InscricaoMunicipal = textoE(p, "InscricaoMunicipal");
      d.IdentificacaoPrestador.InscricaoEstadual = textoE(p, "InscricaoEstadual");
      d.Endereco.Endereco = textoE(p, "xLgr");
      d.Endereco.Numero = textoE(p, "Numero");
      d.Endereco.Complemento = textoE(p, "Complemento");
      d.Endereco.Bairro = textoE(p, "Bairro");
      d.Endereco.xMunicipio = textoE(p, "Municipio");
      d.Endereco.UF = textoE(p, "UF");
      d.Contato.Email = textoE(p, "Email");
    }
    if (XmlElement t = filhoE(raiz, "Tomador")) {
      TDadosTomador& d = NFSe.Tomador;
      d.RazaoSocial = textoE(t, "Nome");
      d.IdentificacaoTomador.CpfCnpj = textoE(t, "CNPJ");
      d.IdentificacaoTomador.InscricaoMunicipal = textoE(t, "Inscr_Municipal");
      d.IdentificacaoTomador.InscricaoEstadual = textoE(t, "Inscr_Estadual");
      d.Endereco.Endereco = textoE(t, "xLgr");
      d.Endereco.Numero = textoE(t, "numero");
      d.Endereco.Complemento = textoE(t, "complemento");
      d.Endereco.Bairro = textoE(t, "bairro");
      d.Endereco.xMunicipio = textoE(t, "municipio");
      d.Endereco.UF = textoE(t, "UF");
      d.Contato.Email = textoE(t, "email_tomador");
    }
    if (XmlElement s = filhoE(raiz, "servico")) {
      std::vector<XmlElement> itens;
      for (XmlElement i = s.firstChild(); i; i = i.nextSibling()) {
        const std::string n = i.name();
        if (n == "item" || (n.size() >= 5 && n.compare(n.size() - 5, 5, ":item") == 0)) itens.push_back(i);
      }
      Repetidos(itens.size(), "item", "servico", kMaxItensServico);
      NFSe.Servico.ItemServico.Clear();
      for (XmlElement i : itens) {
        TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
        it.Quantidade = decimalE(i, "qtde");
        it.Unidade = textoE(i, "unid");
        it.Descricao = linhasE(textoE(i, "descricao"));
        it.ValorUnitario = decimalE(i, "valor_unit");
        it.ValorTotal = decimalE(i, "valor");
      }
    }
    NFSe.Assinatura = textoE(raiz, "Assinatura");
    // The net value and the note's total are worked in money, not in binary fractions.
    v.ValorLiquidoNfse = restoDinheiro(
        v.ValorServicos, {v.ValorDeducoes, v.DescontoCondicionado, v.DescontoIncondicionado, v.ValorIssRetido});
    v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
    return true;
  }
};

// ---------------- the transport ----------------

enum class TTokenE { Depois, Antes };

struct TOperacaoEletronica {
  TMetodo metodo;
  const char* elemento;  // without the "ws" prefix; also the SOAP action's last part
  bool documento;        // the message goes inside "ws:doc"
  TTokenE token;
};

const TOperacaoEletronica kOperacoesEletronica[] = {
    {TMetodo::tmRecepcionar, "UploadArquivo", true, TTokenE::Depois},
    {TMetodo::tmConsultarNFSePorRps, "Consulta_Ref_Detalhe", false, TTokenE::Depois},
    {TMetodo::tmConsultarNFSe, "ConsultaXmlNota", false, TTokenE::Antes},
    {TMetodo::tmConsultarLinkNFSe, "Consulta_Link", false, TTokenE::Depois},
    {TMetodo::tmCancelarNFSe, "Cancela_NFe", false, TTokenE::Depois},
};

class TZAZiNFSeXWebserviceNFEletronica : public TZAZiNFSeXWebserviceSoap11 {
 public:
  TZAZiNFSeXWebserviceNFEletronica(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string servicoNs)
      : TZAZiNFSeXWebserviceSoap11(owner, metodo, std::move(url), "POST", "text/xml"), servicoNs_(std::move(servicoNs)) {}

  std::string Recepcionar(const std::string&, const std::string& m) override { return chamar(TMetodo::tmRecepcionar, m); }
  std::string ConsultarNFSePorRps(const std::string&, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSePorRps, m);
  }
  std::string ConsultarNFSe(const std::string&, const std::string& m) override { return chamar(TMetodo::tmConsultarNFSe, m); }
  std::string ConsultarLinkNFSe(const std::string&, const std::string& m) override {
    return chamar(TMetodo::tmConsultarLinkNFSe, m);
  }
  std::string Cancelar(const std::string&, const std::string& m) override { return chamar(TMetodo::tmCancelarNFSe, m); }

  // The emitter's two keys, each escaped as any value.
  std::string Token() const {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    m.elemento("ws:token_nick", e.WSChaveAcesso).elemento("ws:token_pass", e.WSChaveAutoriz);
    return m.texto();
  }

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override {
    return tratamento::DecodificarEntidades(ExtrairCorpoSoap(resposta));
  }
  // The keys as the XML writer wrote them are masked too.
  std::string Mascarar(const std::string& texto) const override {
    std::string t = TZAZiNFSeXWebserviceSoap11::Mascarar(texto);
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    for (const std::string* k : {&e.WSChaveAcesso, &e.WSChaveAutoriz}) {
      const std::string v = MensagemXml::escapar(core::trimControl(*k));
      if (v.size() >= 3) t = core::replaceAll(t, v, "********");
    }
    return t;
  }

 private:
  std::string chamar(TMetodo m, const std::string& mensagem) {
    const TOperacaoEletronica* op = nullptr;
    for (const TOperacaoEletronica& o : kOperacoesEletronica)
      if (o.metodo == m) op = &o;
    if (!op) throw EZAZiDFeException("Serviço não implementado para este provedor.");
    msgOrig_ = mensagem;
    const std::string conteudo = op->documento ? "<ws:doc>" + mensagem + "</ws:doc>" : mensagem;
    const std::string el = std::string("ws:") + op->elemento;
    const std::string corpo = "<" + el + ">" + (op->token == TTokenE::Antes ? Token() + conteudo : conteudo + Token()) +
                              "</" + el + ">";
    std::string t = Executar(servicoNs_ + "/" + op->elemento, corpo, {}, {"xmlns:ws=\"" + Escapar(servicoNs_) + "\""});
    VerificarFalhaSoap(t);
    return t;
  }
  std::string servicoNs_;
};

// ---------------- the provider ----------------

class TZAZiNFSeProviderNFEletronica : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderNFEletronica(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaNFEletronica()) {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.ConsultaSitLote = g.ConsultaLote = g.ConsultaNFSe = false;
    g.Autenticacao.RequerCertificado = false;
    g.Autenticacao.RequerChaveAcesso = g.Autenticacao.RequerChaveAutorizacao = true;
    g.Autenticacao.Credenciais = {credencial::ChaveAcesso("Token (nick)"), credencial::ChaveAutorizacao("Token (senha)")};
    g.ServicosDisponibilizados.ConsultarSituacao = g.ServicosDisponibilizados.ConsultarLote = false;
    g.ServicosDisponibilizados.ConsultarLinkNfse = true;
    ConfigSchemas().Validar = false;
  }
  // The NFS-e namespace, the service's and the host of its links come from the city
  // table (XMLNameSpace, NameSpace, the host of NameSpace), else the provider's own.
  void AposCarregarURL() override {
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    SetXmlNameSpace(w.XMLNameSpace.empty() ? std::string("http://www.nfeletronica.com.br/nfse") : w.XMLNameSpace);
  }
  std::string ServicoNamespace() override {
    const std::string ns = TZAZiNFSeProviderFamiliaV1::ServicoNamespace();
    return ns.empty() ? std::string("http://www.nfeletronica.com.br/ws_nf/WS_NF_Serv.asmx") : ns;
  }
  std::string HostDosLinks() {
    std::string ns = ServicoNamespace();
    const std::size_t i = ns.find("://");
    ns = i == std::string::npos ? ns : ns.substr(i + 3);
    return ns.substr(0, ns.find('/'));
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_NFEletronica>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_NFEletronica>(*this, nfse);
  }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    return std::make_unique<TZAZiNFSeXWebserviceNFEletronica>(owner_, metodo, UrlDoServico(metodo), ServicoNamespace());
  }

  // The batch Id is its number, without a prefix.
  std::string DefinirIDLote(const std::string& numeroLote) override {
    const std::string& id = ConfigGeral().Identificador;
    return id.empty() ? std::string() : " " + id + "=\"" + numeroLote + "\"";
  }

  void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse&) override {
    r.ArquivoEnvio = MensagemXml().elemento("ws:referencia", core::trimControl(r.NumeroRps)).texto();
  }
  void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse&) override {
    r.ArquivoEnvio = MensagemXml().elemento("ws:numNota", Digitos(r.InfConsultaNFSe.NumeroIniNFSe)).texto();
  }
  void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override {
    const TInfConsultaLinkNFSe& i = r.InfConsultaLinkNFSe;
    if (core::trimControl(i.NumeroNFSe).empty()) {
      AdicionarErro(r, "X108", "Número da NFSe não informado.");
      return;
    }
    if (i.NumeroRps == 0) {
      AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
      return;
    }
    r.ArquivoEnvio = MensagemXml()
                         .elemento("ws:referencia", std::to_string(i.NumeroRps))
                         .elemento("ws:num_NF", core::trimControl(i.NumeroNFSe))
                         .texto();
  }
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse&) override {
    const TInfCancelamento& i = r.InfCancelamento;
    r.ArquivoEnvio =
        MensagemXml().elemento("ws:nNF", core::trimControl(i.NumeroNFSe)).elemento("ws:motivo", i.MotCancelamento).texto();
  }

  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    lerResultado(r, "UploadArquivoResult", [&](const std::string& t, bool marcacao) {
      const long long n = inteiroDe(t);
      if (!marcacao && n < 1) embrulhar(r, "UploadArquivoResult", t);
      lerMensagens(r);
      r.NumeroNota = std::to_string(n);
    });
  }

  // "EMITIDA" with the note's number in its own field.
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    lerResultado(r, "Consulta_Ref_DetalheResult", [&](const std::string& t, bool marcacao) {
      const bool emitida = core::lowerAscii(t).find("emitida") != std::string::npos && !negativa(t);
      if (!marcacao && !emitida) embrulhar(r, "Consulta_Ref_DetalheResult", t);
      lerMensagens(r);
      if (emitida) {
        r.NumeroNota = campoNumero(t);
        r.Situacao = t;
      }
    });
  }

  void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) override {
    r.ArquivoRetorno = core::replaceAll(r.ArquivoRetorno, "&b=", "&amp;b=");
    lerResultado(r, "Consulta_LinkResult", [&](const std::string& t, bool marcacao) {
      // A link is a text with the provider's host; digits alone are none.
      const bool link = !HostDosLinks().empty() && t.find(HostDosLinks()) != std::string::npos;
      if (!marcacao && !link) {
        embrulhar(r, "Consulta_LinkResult", t);
        r.ArquivoRetorno = core::replaceAll(r.ArquivoRetorno, "&b=", "&amp;b=");
      }
      lerMensagens(r);
      if (link) r.Link = t;
    });
  }

  // The service's success phrase is the cancellation; any other text is its error.
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    lerResultado(r, "Cancela_NFeResult", [&](const std::string& t, bool marcacao) {
      const std::string b = core::lowerAscii(t);
      const bool cancelada = !marcacao && b.find("cancelad") != std::string::npos && !negativa(t);
      if (!marcacao && !cancelada) embrulhar(r, "Cancela_NFeResult", t);
      lerMensagens(r);
      if (cancelada) {
        r.RetCancelamento.Situacao = "Cancelado";
        r.RetCancelamento.MsgCanc = t;
        r.RetCancelamento.Sucesso = "true";
        r.RetCancelamento.Pedido.IdentificacaoNfse.Numero = core::trimControl(r.InfCancelamento.NumeroNFSe);
      }
    });
  }

  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    lerResultado(r, "ConsultaXmlNotaResult", [&](const std::string&, bool) {
      lerMensagens(r);
      pd_xml::XmlElement res = acharE(doc_.root(), "ConsultaXmlNotaResult");
      if (!res) return;
      if (const std::size_t n = Filhos(res, "XML").size(); n > 1)
        throw EZAZiDFeException("A tag XML de ConsultaXmlNotaResult aparece " + std::to_string(n) +
                                " vezes; o leiaute admite uma só.");
      pd_xml::XmlElement xml = Filho(res, "XML");
      std::vector<pd_xml::XmlElement> notas = Filhos(xml, "NFSE");
      if (!xml || notas.empty()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      // Every NFS-e is read before any goes into a note: one that cannot be read refuses
      // the answer whole (its failure is the frame's X999).
      for (pd_xml::XmlElement nfse : notas) {
        TNFSe prova;
        TtpXML tipo = TtpXML::txmlNFSe;
        std::string tratado;
        LerXML(nfse.standaloneXml(), prova, tipo, tratado);
      }
      for (pd_xml::XmlElement nfse : notas) {
        const std::string numero = Texto(Filho(nfse, "NF"), "Numero");
        TNotaFiscal* n = numero.empty() ? nullptr : owner_.NotasFiscais.FindByNFSe(numero);
        if (!n) {
          const std::string rps = Texto(Filho(nfse, "NF"), "Referencia");
          n = rps.empty() ? nullptr : owner_.NotasFiscais.FindByRps(rps);
        }
        if (!n) n = &owner_.NotasFiscais.New();
        n->SetXmlNfse(nfse.standaloneXml());
        SalvarXmlNfse(*n);
        TNFSeResumoCollectionItem& item = r.Resumos.New();
        item.NumeroNota = numero;
        item.NumeroRps = n->NFSe().IdentificacaoRps.Numero;
        item.NomeArq = n->NomeArq;
      }
    });
  }

 private:
  pd_xml::XmlDocument doc_;

  // The frame of every answer: empty is X201; the result text of the operation's element
  // handed to the step; any failure inside is X999.
  template <class F>
  void lerResultado(TNFSeWebserviceResponse& r, const char* resultado, F passo) {
    if (core::trimControl(r.ArquivoRetorno).empty()) {
      AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
      return;
    }
    try {
      doc_ = pd_xml::XmlDocument::parseUntrusted(r.ArquivoRetorno);
      // The operation answers with one result: two say two things (a number and an
      // error), so the answer is unreadable instead of its first copy being taken.
      if (const std::size_t n = contarE(doc_.root(), resultado); n > 1)
        throw EZAZiDFeException(std::string("A tag ") + resultado + " aparece " + std::to_string(n) +
                                " vezes; o leiaute admite uma só.");
      // The result's text, or the markup it holds.
      std::string t;
      if (pd_xml::XmlElement e = acharE(doc_.root(), resultado)) {
        if (e.firstChild())
          for (pd_xml::XmlElement c = e.firstChild(); c; c = c.nextSibling()) t += c.standaloneXml();
        else
          t = core::trimControl(e.text());
      }
      passo(t, t.find('<') != std::string::npos && t.find('>') != std::string::npos);
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
    doc_ = pd_xml::XmlDocument();
  }
  // The element of that local name, the root itself or below it.
  static pd_xml::XmlElement acharE(pd_xml::XmlElement e, const std::string& nome) {
    if (!e) return {};
    const std::string n = e.name();
    const std::size_t p = n.find(':');
    if ((p == std::string::npos ? n : n.substr(p + 1)) == nome) return e;
    for (pd_xml::XmlElement c = e.firstChild(); c; c = c.nextSibling())
      if (pd_xml::XmlElement a = acharE(c, nome)) return a;
    return {};
  }
  static std::size_t contarE(pd_xml::XmlElement e, const std::string& nome) {
    if (!e) return 0;
    const std::string n = e.name();
    const std::size_t p = n.find(':');
    std::size_t k = (p == std::string::npos ? n : n.substr(p + 1)) == nome ? 1 : 0;
    for (pd_xml::XmlElement c = e.firstChild(); c; c = c.nextSibling()) k += contarE(c, nome);
    return k;
  }
  // A phrase that says no ("NÃO EMITIDA", "não cancelada", an error): never the
  // service's yes, whatever word it holds. Accented capitals are not lowered by
  // lowerAscii, so both spellings of the tilde are looked for.
  static bool negativa(const std::string& t) {
    const std::string b = core::lowerAscii(t);
    for (const char* nao : {"erro", "nao ", "não", "n\xC3\x83o"})
      if (b.find(nao) != std::string::npos) return true;
    return false;
  }
  // The result text as the service's one message; an absent or empty result (nothing
  // the service said) is an error too, never a success by silence.
  void embrulhar(TNFSeWebserviceResponse& r, const std::string& resultado, const std::string& texto) {
    const std::string mensagem =
        core::trimControl(texto).empty() ? "Resposta sem o resultado da operação (" + resultado + ")." : texto;
    r.ArquivoRetorno = "<" + resultado + "><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>" +
                       MensagemXml::escapar(mensagem) + "</Mensagem><Correcao></Correcao></MensagemRetorno>"
                       "</ListaMensagemRetorno></" + resultado + ">";
    doc_ = pd_xml::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  }
  void lerMensagens(TNFSeWebserviceResponse& r) {
    pd_xml::XmlElement raiz = doc_.root();
    pd_xml::XmlElement lista = Filho(raiz, "ListaMensagemRetorno");
    if (!lista) {
      // The messages inside a result that holds a document.
      for (pd_xml::XmlElement c = raiz.firstChild(); c && !lista; c = c.nextSibling()) lista = Filho(c, "ListaMensagemRetorno");
    }
    if (lista) ProcessarMensagemErros(lista.parent(), r);
  }
  static long long inteiroDe(const std::string& t) {
    const std::string s = core::trimControl(t);
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(s);
  }
  // The first run of digits that is no part of a date or a time.
  static std::string campoNumero(const std::string& t) {
    for (std::size_t i = 0; i < t.size();) {
      if (!std::isdigit(static_cast<unsigned char>(t[i]))) {
        ++i;
        continue;
      }
      std::size_t f = i;
      while (f < t.size() && std::isdigit(static_cast<unsigned char>(t[f]))) ++f;
      const bool antes = i > 0 && (t[i - 1] == '/' || t[i - 1] == ':');
      const bool depois = f < t.size() && (t[f] == '/' || t[f] == ':');
      if (!antes && !depois) return t.substr(i, f - i);
      i = f;
    }
    return {};
  }
};

}  // namespace

const TFamiliaSoap& FamiliaNFEletronica() {
  // Its operations are not ABRASF ones and have a table of their own (above).
  static const TFamiliaSoap f{"NFEletronica", false, "ws", {}, {}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderNFEletronica(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderNFEletronica>(c);
}

}  // namespace orvane::dfe::nfse
