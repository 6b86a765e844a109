#include "dfe/nfse/providers/rlz/provider.h"

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace prl = orvane::platform::dfe;
using K = TZAZiTipoCampo;

std::string rlzDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::string rlzTrocar(std::string t, const std::string& de, const std::string& para) {
  return core::replaceAll(std::move(t), de, para);
}

// One element of a table of the layout: tag, type, lengths, occurrence and value.
// A value of the tables, kept alive while its element is written.
struct TValorRLZ {
  std::string s;
  double d = 0;
  core::DateTime t;
  TValorRLZ(std::string v) : s(std::move(v)) {}
  TValorRLZ(const char* v) : s(v) {}
  TValorRLZ(double v) : d(v) {}
  TValorRLZ(core::DateTime v) : t(v) {}
};

template <class T>
struct TCampoRLZ {
  const char* tag;
  K tipo;
  int min, max, occ;
  TValorRLZ (*valor)(const T&);
};

struct TContextoNotaRLZ {
  const TNFSe& n;
  const std::string& chave;
};

const TCampoRLZ<TContextoNotaRLZ> kNotaRLZ[] = {
    {"cpfcnpj", K::tcStr, 11, 14, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ {
       return rlzDigitos(c.n.Prestador.IdentificacaoPrestador.CpfCnpj); }},
    {"inscricao", K::tcStr, 1, 20, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ {
       return rlzDigitos(c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal); }},
    {"chave", K::tcStr, 1, 50, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.chave; }},
    {"cep", K::tcStr, 1, 10, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.Prestador.Endereco.CEP; }},
    {"data", K::tcDat, 1, 10, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.DataEmissao; }},
    {"modelo", K::tcStr, 1, 10, 1, [](const TContextoNotaRLZ&) -> TValorRLZ { return "Eletronica"; }},
    {"serie", K::tcStr, 1, 5, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.IdentificacaoRps.Serie; }},
    {"vencimento", K::tcDat, 1, 10, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.Vencimento; }},
    {"pis", K::tcDe2, 1, 15, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.Servico.Valores.ValorPis; }},
    {"csll", K::tcDe2, 1, 15, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.Servico.Valores.ValorCsll; }},
    {"cofins", K::tcDe2, 1, 15, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.Servico.Valores.ValorCofins; }},
    {"irff", K::tcDe2, 1, 15, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.Servico.Valores.ValorIr; }},
    {"situacao", K::tcStr, 1, 10, 1, [](const TContextoNotaRLZ&) -> TValorRLZ { return "Emitida"; }},
    {"optante", K::tcStr, 1, 3, 1, [](const TContextoNotaRLZ& c) -> TValorRLZ {
       return c.n.OptanteSimplesNacional == TnfseSimNao::snSim ? "Sim" : "Nao"; }},
    {"aliquota", K::tcDe4, 1, 6, 0, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.Servico.Valores.Aliquota; }},
    {"texto", K::tcStr, 1, 3200, 0, [](const TContextoNotaRLZ& c) -> TValorRLZ { return c.n.OutrasInformacoes; }},
};

const TCampoRLZ<TItemServicoCollectionItem> kServicoRLZ[] = {
    {"quantidade", K::tcDe2, 1, 18, 1, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.Quantidade; }},
    {"atividade", K::tcStr, 1, 320, 1, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.Descricao; }},
    {"valor", K::tcDe2, 1, 18, 1, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.ValorUnitario; }},
    {"deducao", K::tcDe2, 1, 18, 1, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.DescontoIncondicionado; }},
    {"codigoservico", K::tcStr, 1, 5, 1, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.ItemListaServico; }},
    {"aliquota", K::tcDe2, 1, 6, 0, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.Aliquota; }},
    {"inss", K::tcDe2, 1, 18, 0, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.ValorINSS; }},
    {"total", K::tcDe2, 1, 18, 0, [](const TItemServicoCollectionItem& i) -> TValorRLZ { return i.ValorTotal; }},
};

const TCampoRLZ<TDadosTomador> kTomadorRLZ[] = {
    {"endereco", K::tcStr, 1, 40, 1, [](const TDadosTomador& t) -> TValorRLZ { return t.Endereco.Endereco; }},
    {"numero", K::tcStr, 1, 10, 0, [](const TDadosTomador& t) -> TValorRLZ { return t.Endereco.Numero; }},
    {"complemento", K::tcStr, 1, 20, 0, [](const TDadosTomador& t) -> TValorRLZ { return t.Endereco.Complemento; }},
    {"bairro", K::tcStr, 1, 40, 1, [](const TDadosTomador& t) -> TValorRLZ { return t.Endereco.Bairro; }},
    {"cep", K::tcStr, 1, 10, 1, [](const TDadosTomador& t) -> TValorRLZ { return t.Endereco.CEP; }},
    {"cidade", K::tcStr, 1, 50, 1, [](const TDadosTomador& t) -> TValorRLZ { return t.Endereco.xMunicipio; }},
    {"uf", K::tcStr, 1, 2, 1, [](const TDadosTomador& t) -> TValorRLZ { return t.Endereco.UF; }},
    {"nome", K::tcStr, 1, 80, 1, [](const TDadosTomador& t) -> TValorRLZ { return t.RazaoSocial; }},
    {"nomefantasia", K::tcStr, 1, 40, 0, [](const TDadosTomador& t) -> TValorRLZ { return t.NomeFantasia; }},
    {"inscricao", K::tcStr, 1, 20, 0, [](const TDadosTomador& t) -> TValorRLZ { return t.IdentificacaoTomador.InscricaoMunicipal; }},
    {"cpfcnpj", K::tcStr, 11, 14, 1, [](const TDadosTomador& t) -> TValorRLZ { return rlzDigitos(t.IdentificacaoTomador.CpfCnpj); }},
    {"rgie", K::tcStr, 1, 20, 0, [](const TDadosTomador& t) -> TValorRLZ { return rlzDigitos(t.IdentificacaoTomador.InscricaoEstadual); }},
    {"email", K::tcStr, 1, 40, 0, [](const TDadosTomador& t) -> TValorRLZ { return t.Contato.Email; }},
    {"ddd", K::tcStr, 1, 2, 0, [](const TDadosTomador& t) -> TValorRLZ { return t.Contato.DDD; }},
    {"fone", K::tcStr, 1, 8, 0, [](const TDadosTomador& t) -> TValorRLZ { return rlzDigitos(t.Contato.Telefone); }},
};

template <class T, std::size_t N>
void rlzEscrever(ZERUdOveRuzize& w, prl::XmlElement pai, const char* id, const TCampoRLZ<T> (&tabela)[N], const T& v) {
  for (const TCampoRLZ<T>& c : tabela) {
    const TValorRLZ x = c.valor(v);
    if (c.tipo == K::tcStr)
      w.campo(pai, c.tipo, id, c.tag, c.min, c.max, c.occ, Val(x.s));
    else if (c.tipo == K::tcDat)
      w.campo(pai, c.tipo, id, c.tag, c.min, c.max, c.occ, Val(x.t));
    else
      w.campo(pai, c.tipo, id, c.tag, c.min, c.max, c.occ, Val(x.d));
  }
}

// A group or value the answer or document gives once; given twice it is refused, naming
// it, rather than the first copy being taken (a code 1 before a code of refusal).
prl::XmlElement rlzFilho(prl::XmlElement e, std::string_view nome) {
  if (!e) return {};
  leitura::Unicos(e, {nome});
  return e.child(nome);
}

std::string rlzTexto(prl::XmlElement e, std::string_view nome) {
  prl::XmlElement c = rlzFilho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

// A party of the returned "nota" (the provider's or the taker's address and names).
template <class P>
void rlzLerParte(prl::XmlElement e, P& p, std::string& cpfcnpj, std::string& inscricao) {
  if (!e) return;
  p.Endereco.Endereco = rlzTexto(e, "endereco");
  p.Endereco.Numero = rlzTexto(e, "numero");
  p.Endereco.Complemento = rlzTexto(e, "complemento");
  p.Endereco.Bairro = rlzTexto(e, "bairro");
  p.Endereco.CEP = rlzTexto(e, "cep");
  p.Endereco.CodigoMunicipio = rlzTexto(e, "cidade");
  p.Endereco.UF = rlzTexto(e, "uf");
  p.RazaoSocial = rlzTexto(e, "nome");
  inscricao = rlzTexto(e, "inscricao");
  cpfcnpj = rlzTexto(e, "cpfcnpj");
}

bool rlzAbrir(TNFSeWebserviceResponse& r, prl::XmlDocument& d) {
  if (core::trimControl(r.ArquivoRetorno).empty()) {
    TZAZiNFSeXProvider::AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return false;
  }
  d = prl::XmlDocument::parseUntrusted(r.ArquivoRetorno);
  return static_cast<bool>(d.root());
}

const char* const kNsRLZ = "xmlns:urn=\"urn:server.issqn\"";

// A message sent as the text of one element: "&" first, so a value's "&amp;" stays one.
std::string rlzEscapar(const std::string& s) {
  return rlzTrocar(rlzTrocar(rlzTrocar(s, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

}  // namespace

// ---------------- writer ----------------

bool TNFSeW_RLZ::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("nota", "");
  rlzEscrever(*this, raiz, "#1", kNotaRLZ, TContextoNotaRLZ{NFSe, ChaveAcesso});
  raiz.append(GerarServicos());
  raiz.append(GerarTomador());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_RLZ::GerarServicos() {
  XmlElement s = CriarElemento("servicos");
  const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    XmlElement e = CriarElemento("servico");
    rlzEscrever(*this, e, "#1", kServicoRLZ, itens[i]);
    s.append(e);
  }
  // All are written; the service takes ten.
  limite("#1", "servico", "Serviço", itens.Count(), 10);
  return s;
}

ZERUdOveRuzize::XmlElement TNFSeW_RLZ::GerarTomador() {
  XmlElement t = CriarElemento("tomador");
  rlzEscrever(*this, t, "#2", kTomadorRLZ, NFSe.Tomador);
  return t;
}

// ---------------- reader ----------------

bool TNFSeR_RLZ::LerXml() {
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  prl::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  prl::XmlElement n = d.root().name() == "nota" ? d.root() : rlzFilho(d.root(), "nota");
  if (!n) n = d.root();
  tpXML = n.child("numero") ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  NFSe.Numero = rlzTexto(n, "numero");
  NFSe.DataEmissao = Data(n, "data");
  NFSe.SeriePrestacao = rlzTexto(n, "serie");
  // A flag the layout does not know refuses the document; an absent one changes nothing.
  if (!rlzTexto(n, "optantesimples").empty())
    NFSe.OptanteSimplesNacional = Codigo(n, "optantesimples", &IZAZiNFSeXProvider::StrToSimNao);
  NFSe.CodigoVerificacao = rlzTexto(n, "codigoverificacao");
  // "Emitida" is the one situation the layout names; any other refuses the document
  // rather than reading as a normal NFS-e.
  const std::string situacao = rlzTexto(n, "situacao");
  if (situacao == "Emitida") NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  else if (!situacao.empty()) RecusarCodigo(situacao, "situacao");
  NFSe.Link = rlzTrocar(rlzTexto(n, "url"), "&amp;", "&");
  if (prl::XmlElement s = rlzFilho(n, "servicos")) {
    const std::string quebra = provider_.ConfigGeral().QuebradeLinha;
    // As many services as a note holds: an outsized text is refused, not held item by item.
    for (prl::XmlElement e : Repetidos(s, "servico", kMaxItensServico)) {
      TItemServicoCollectionItem& i = NFSe.Servico.ItemServico.New();
      i.Quantidade = Decimal(e, "quantidade");
      i.Descricao = quebra.empty() ? rlzTexto(e, "atividade") : rlzTrocar(rlzTexto(e, "atividade"), quebra, "\r\n");
      i.ValorUnitario = Decimal(e, "valor");
      i.DescontoIncondicionado = Decimal(e, "deducao");
      i.ItemListaServico = rlzTexto(e, "codigoservico");
      i.xItemListaServico = ObterDescricaoServico(i.ItemListaServico);
      i.Aliquota = Decimal(e, "aliquota");
      i.ValorINSS = Decimal(e, "inss");
      i.ValorTotal = Decimal(e, "total");
    }
  }
  rlzLerParte(rlzFilho(n, "prestador"), NFSe.Prestador, NFSe.Prestador.IdentificacaoPrestador.CpfCnpj,
              NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  rlzLerParte(rlzFilho(n, "tomador"), NFSe.Tomador, NFSe.Tomador.IdentificacaoTomador.CpfCnpj,
              NFSe.Tomador.IdentificacaoTomador.InscricaoMunicipal);
  // "cidade" holds the IBGE code: the name, and the state where "uf" gave none, come
  // from the city table.
  auto municipio = [this](TEndereco& e) {
    const std::string codigo = rlzDigitos(e.CodigoMunicipio);
    if (codigo.empty() || codigo.size() > 7) return;
    std::string uf, nome;
    ObterNomeMunicipio(std::stoi(codigo), uf, nome);
    e.xMunicipio = nome;
    if (e.UF.empty()) e.UF = uf;
  };
  if (n.child("prestador")) municipio(NFSe.Prestador.Endereco);
  if (n.child("tomador")) municipio(NFSe.Tomador.Endereco);
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return true;
}

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceRLZ::GerarNFSe(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("urn:server.issqn#gravaNotaXML", "<urn:gravaNotaXML><params>" + rlzEscapar(m) + "</params></urn:gravaNotaXML>",
                  {"return"}, {kNsRLZ});
}

std::string TZAZiNFSeXWebserviceRLZ::ConsultarNFSe(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("urn:server.issqn#listarNotasXML",
                  "<urn:listarNotasXML><params>" + rlzEscapar(m) + "</params></urn:listarNotasXML>", {"return"}, {kNsRLZ});
}

std::string TZAZiNFSeXWebserviceRLZ::TratarXmlRetornado(const std::string& resposta) {
  std::string t = TZAZiNFSeXWebserviceSoap11::TratarXmlRetornado(resposta);
  // The answer is escaped inside "return": one decoding gives its markup.
  t = rlzTrocar(rlzTrocar(rlzTrocar(rlzTrocar(t, "&lt;", "<"), "&gt;", ">"), "&quot;", "\""), "&apos;", "'");
  t = rlzTrocar(t, "&amp;", "&");
  const std::size_t a = t.find("<?xml");
  const std::size_t f = a == std::string::npos ? a : t.find("?>", a);
  if (f != std::string::npos) t.erase(a, f + 2 - a);
  return t;
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderRLZ(TZAZiNFSeX& c) { return std::make_shared<TZAZiNFSeProviderRLZ>(c); }

void TZAZiNFSeProviderRLZ::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.Identificador.clear();
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.NumMaxRpsGerar = 1;
  g.DetalharServico = true;
  g.QuebradeLinha = "|";
  g.Autenticacao.RequerChaveAcesso = true;
  g.Autenticacao.Credenciais = {credencial::ChaveAcesso("Chave")};
  g.ServicosDisponibilizados.EnviarUnitario = g.ServicosDisponibilizados.ConsultarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderRLZ::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_RLZ>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderRLZ::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_RLZ>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderRLZ::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceRLZ>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

void TZAZiNFSeProviderRLZ::ProcessarMensagemErros(prl::XmlElement no, TNFSeWebserviceResponse& r) {
  if (!no) return;
  for (prl::XmlElement m : no.children("nota")) {
    const std::string codigo = rlzTexto(m, "codigo");
    if (codigo != "1") AdicionarErro(r, codigo, rlzTexto(m, "mensagem"));
  }
}

void TZAZiNFSeProviderRLZ::PrepararEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(owner_.Configuracoes.Geral.Emitente.WSChaveAcesso).empty())
    return AdicionarErro(r, "X124", "Emitente.WSChaveAcesso não informada.");
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

std::string TZAZiNFSeProviderRLZ::GerarRps(TNotaFiscal& nota) { return nota.GerarXML(); }

std::string TZAZiNFSeProviderRLZ::GerarMsgDadosEmitir(TNFSeEmiteResponse&, const std::string& rpsDoLote) {
  std::string t;
  for (char c : rpsDoLote)
    if (c != '\r' && c != '\n') t += c;
  return t;
}

void TZAZiNFSeProviderRLZ::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  try {
    prl::XmlDocument d;
    if (!rlzAbrir(r, d)) return;
    prl::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz.name() == "nota" ? raiz.parent() : raiz, r);
    if (raiz.name() == "nota" && rlzTexto(raiz, "codigo") != "1")
      AdicionarErro(r, rlzTexto(raiz, "codigo"), rlzTexto(raiz, "mensagem"));
    r.Sucesso = r.Erros.Count() == 0;
    prl::XmlElement nota = rlzFilho(raiz, "nota") ? rlzFilho(raiz, "nota") : raiz;
    r.NumeroNota = rlzTexto(nota, "numero");
    r.Protocolo = rlzTexto(nota, "guia");
    r.CodigoVerificacao = rlzTexto(nota, "codigoverificacao");
    r.Link = rlzTrocar(rlzTexto(nota, "url"), "&amp;", "&");
    r.Situacao = rlzTexto(nota, "situacao");
    if (r.Erros.Count() > 0) return;
    if (r.NumeroNota.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    const std::string xml = nota.standaloneXml();
    ConferirXmlNFSe(xml);
    TNotasFiscais& notas = owner_.NotasFiscais;
    if (notas.Count() == 0) notas.New();
    notas[0].SetXmlNfse(xml);
    SalvarXmlNfse(notas[0]);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderRLZ::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TInfConsultaNFSe& i = r.InfConsultaNFSe;
  // Only the month query (by number, or by the period the component names it with); every
  // other kind is refused by the own layout's step of that kind, which names it.
  if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorPeriodo)
    return TZAZiNFSeProviderProprio::PrepararConsultaNFSe(r);
  if (i.DataInicial.dayNumber() == 0) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
  const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
  const core::CivilDateTime c = i.DataInicial.civil();
  prl::XmlDocument d;
  prl::XmlElement n = d.createRoot("notas", "");
  n.addChild("ano", std::to_string(c.year));
  n.addChild("mes", std::to_string(c.month));
  n.addChild("cpfcnpj", rlzDigitos(e.CNPJ));
  n.addChild("inscricao", rlzDigitos(e.InscMun));
  n.addChild("chave", e.WSChaveAcesso);
  r.ArquivoEnvio = d.toString(false, false);
  r.Metodo = TMetodo::tmConsultarNFSe;
}

void TZAZiNFSeProviderRLZ::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  try {
    prl::XmlDocument d;
    if (!rlzAbrir(r, d)) return;
    prl::XmlElement notas = d.root().name() == "notas" ? d.root() : rlzFilho(d.root(), "notas");
    if (!notas) return AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (notas)");
    std::vector<prl::XmlElement> lidas;
    for (prl::XmlElement n : notas.children("nota")) {
      if (!rlzTexto(n, "codigo").empty() && rlzTexto(n, "codigo") != "1")
        AdicionarErro(r, rlzTexto(n, "codigo"), rlzTexto(n, "mensagem"));
      else if (!rlzTexto(n, "numero").empty())
        lidas.push_back(n);
    }
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    if (lidas.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every NFS-e of the list read before any is taken: one that cannot be read refuses
    // the whole answer.
    for (prl::XmlElement n : lidas) ConferirXmlNFSe(n.standaloneXml());
    TNotasFiscais& lista = owner_.NotasFiscais;
    for (prl::XmlElement n : lidas) {
      // By the NFS-e number: a note never receives another's document.
      const std::string numero = rlzTexto(n, "numero");
      TNotaFiscal* nota = lista.FindByNFSe(numero);
      if (!nota) nota = &lista.New();
      nota->SetXmlNfse(n.standaloneXml());
      SalvarXmlNfse(*nota);
      TNFSeResumoCollectionItem& s = r.Resumos.New();
      s.NumeroNota = numero;
      s.CodigoVerificacao = rlzTexto(n, "codigoverificacao");
      s.Link = rlzTrocar(rlzTexto(n, "url"), "&amp;", "&");
      s.NomeArq = nota->NomeArq;
    }
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
