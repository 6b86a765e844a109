// HM2 (ABRASF 2.03 RPS over REST with JSON): every call is a POST of a JSON object to
// the city's URL followed by "?sys=TRB" ("application/json"): the signed asynchronous
// batch as the "xml" member (built with the JSON library, so the XML travels byte for
// byte), the RPS number of the query, the service code and period of the services
// queries, the number, reason and code of the cancellation. Every answer is a JSON
// object shaped like the national API's (processing time, DPS id, access key, the
// compressed NFS-e, "erros"/"alertas"); anything else becomes the one error E9999.
// The Basic Authorization of the web-service user and password goes only when the
// city's settings turn UseAuthorizationHeader on.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "core/text.h"
#include "dfe/common/json.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdH = orvane::platform::dfe;
using JsonHM2 = nlohmann::ordered_json;

// The answer as a JSON text: a PDF as it came, a JSON object or array as it came,
// anything else (an HTML page, XML, plain text) as the one error E9999.
std::string tratarRespostaHM2(const std::string& bruto) {
  std::string t = bruto;
  if (t.rfind("<?xml", 0) == 0 && t.find("?>") != std::string::npos) t.erase(0, t.find("?>") + 2);
  if (t.find('<') != std::string::npos && t.find('>') != std::string::npos)
    t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t;
  if (t.find("%PDF-") != std::string::npos) return t;
  const std::string a = core::trimControl(t);
  if (!a.empty() && ((a.front() == '{' && a.back() == '}') || (a.front() == '[' && a.back() == ']'))) return a;
  JsonHM2 j = {{"tipoAmbiente", ""},           {"versaoAplicativo", ""}, {"dataHoraProcessamento", ""},
               {"idDps", ""},                  {"chaveAcesso", ""},      {"nfseXmlGZipB64", ""},
               {"erros", JsonHM2::array({{{"mensagem", ""}, {"codigo", "E9999"}, {"descricao", t}, {"complemento", ""}}})}};
  return j.dump(-1, ' ', false, JsonHM2::error_handler_t::replace);
}

std::string textoJsonHM2(const JsonHM2& o, const char* nome) {
  auto it = o.find(nome);
  if (it == o.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string diaHM2(const core::DateTime& d) {
  const auto c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
  return b;
}

class TNFSeW_HM2203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_HM2203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodigoPaisTomador = 0;
    NrOcorrCodigoNBS = -1;
    NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 1;
  }

 protected:
  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarServico();
    const TDadosServico& s = NFSe.Servico;
    campo(e, K::tcStr, "#1", "cTribNac", 6, 6, 1, s.CodigoTributacaoNacional, "Código de Tributação Nacional");
    campo(e, K::tcStr, "#2", "cNBS", 9, 9, 0, s.CodigoNBS, "Código NBS");
    campo(e, K::tcStr, "#3", "tribISSQN", 1, 1, 1, tribISSQNToStr(s.Valores.tribMun.tribISSQN), "Tributação do ISSQN");
    if (s.Valores.tribMun.tribISSQN == TtribISSQN::tiImunidade)
      campo(e, K::tcStr, "#4", "tpImunidade", 1, 1, 0, tpImunidadeToStr(s.Valores.tribMun.tpImunidade), "Tipo de imunidade");
    return e;
  }
};

class TNFSeR_HM2203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_HM2203"; }

 protected:
  void LerServico(XmlElement no) override {
    TNFSeR_ABRASFv2::LerServico(no);
    XmlElement s;
    for (XmlElement c = no ? no.firstChild() : XmlElement(); c; c = c.nextSibling()) {
      std::string n = c.name();
      if ((n.find(':') == std::string::npos ? n : n.substr(n.find(':') + 1)) == "Servico") s = c;
    }
    if (!s) return;
    TDadosServico& d = NFSe.Servico;
    d.CodigoTributacaoNacional = Texto(s, "cTribNac");
    d.CodigoNBS = Texto(s, "cNBS");
    // A code outside its table refuses the note naming the element, never read as the first one.
    d.Valores.tribMun.tribISSQN = Codigo(s, "tribISSQN", StrTotribISSQN);
    d.Valores.tribMun.tpImunidade = Codigo(s, "tpImunidade", StrTotpImunidade);
  }
};

class TZAZiNFSeXWebserviceHM2203 : public TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceRest> {
 public:
  using TZAZiNFSeXWebserviceFamilia<TZAZiNFSeXWebserviceRest>::TZAZiNFSeXWebserviceFamilia;

 protected:
  void DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) override {
    for (auto it = headers.begin(); it != headers.end();)
      it = core::equalsIgnoreCase(it->first, "Authorization") ? headers.erase(it) : it + 1;
    IZAZiNFSeXProvider* p = owner_.Provider();
    if (!p || !p->ConfigGeral().UseAuthorizationHeader) return;
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    headers.emplace_back("Authorization", "Basic " + pdH::base64Encode(core::utf8ToCp1252(e.WSUser + ":" + e.WSSenha)));
  }
  // The service refuses with an error status and its JSON answer (the "erros" list).
  bool RespostaDeServico(const std::string& corpo) override {
    const std::string t = core::trimControl(corpo);
    return !t.empty() && t.front() == '{';
  }
};

class TZAZiNFSeProviderHM2203 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderHM2203(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV2(c, FamiliaHM2(), "TZAZiNFSeProviderHM2203") {}

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    ConfigGeral().Autenticacao.Credenciais = {credencial::Usuario(), credencial::Senha()};
    TConfigGeral& g = ConfigGeral();
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // Every answer is JSON, and so are the copies of it kept.
    g.FormatoArqRetorno = g.FormatoArqRetornoSoap = TFormatoArq::tfaJson;
    g.ServicosDisponibilizados.EnviarLoteAssincrono = g.ServicosDisponibilizados.ConsultarRps =
        g.ServicosDisponibilizados.CancelarNfse = true;
    // The query's answer gives the access key and the NFS-e compressed, never read: it
    // cannot say the NFS-e is cancelled.
    g.ConsultaRpsSemCancelamento = true;
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.03";
    w.AtribVerLote = "versao";
    ConfigAssinar().Rps = true;
    ConfigSchemas().Validar = false;
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_HM2203>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_HM2203>(*this, nfse);
  }
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override {
    ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
    return std::make_unique<TZAZiNFSeXWebserviceHM2203>(owner_, metodo, EnderecoDoServico(metodo) + "?sys=TRB",
                                                        "application/json", FamiliaHM2(), std::string());
  }
  // The signed batch as the "xml" member of the issuing body.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
    if (metodo == TMetodo::tmRecepcionar) r.ArquivoEnvio = JsonHM2{{"xml", r.ArquivoEnvio}}.dump();
  }

  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    if (core::trimControl(r.NumeroRps).empty()) {
      AdicionarErro(r, "X102", "Número do RPS/DPS não informado.");
      return;
    }
    r.ArquivoEnvio = JsonHM2{{"numeroRPS", r.NumeroRps}}.dump();
  }
  void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) override { periodo(r); }
  void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r) override { periodo(r); }
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    const TInfCancelamento& i = r.InfCancelamento;
    if (core::trimControl(i.NumeroNFSe).empty()) return AdicionarErro(r, "X108", "Número da NFSe não informado.");
    if (core::trimControl(i.MotCancelamento).empty())
      return AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
    if (core::trimControl(i.CodCancelamento).empty())
      return AdicionarErro(r, "X109", "Código de Cancelamento não informado.");
    JsonHM2 j;
    j["numeronotacancelamento"] = i.NumeroNFSe;
    j["motivocancelamento"] = i.MotCancelamento;
    j["descricaocancelamento"] = i.CodCancelamento;
    r.ArquivoEnvio = j.dump();
  }

  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override { lerResposta(r); }
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override { lerResposta(r); }
  void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) override { lerResposta(r); }
  void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r) override { lerResposta(r); }
  void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    lerResposta(r);
    if (!r.Sucesso) return;
    // The moment the service processed the request is its confirmation: an answer without
    // it (an empty object, say) cancels nothing.
    if (r.Data.dayNumber() == 0) {
      AdicionarErro(r, "X204", "Confirmação do Cancelamento não encontrada.");
      r.Sucesso = false;
      return;
    }
    r.RetCancelamento.Sucesso = "Sim";
    r.RetCancelamento.Situacao = "Cancelado";
    r.RetCancelamento.Pedido.IdentificacaoNfse.Numero = r.InfCancelamento.NumeroNFSe;
    if (TNotaFiscal* n = owner_.NotasFiscais.FindByNFSe(r.InfCancelamento.NumeroNFSe))
      n->NFSe().SituacaoNfse = TStatusNFSe::snCancelado;
  }

 public:
  // The error and alert lists of a JSON answer: the list named, "erros" and "erro" as
  // errors, "Alertas" and "alertas" as alerts; each an array of entries or one entry. An
  // entry that is no object (a bare text, a number) is no message the answer can be
  // judged by: it refuses the answer, named, rather than leaving a success behind.
  virtual void ProcessarMensagemErrosJson(const JsonHM2& j, TNFSeWebserviceResponse& r, const std::string& lista) {
    std::string nome;
    auto ler = [&nome](const JsonHM2& e, TNFSeEventoCollection& destino) {
      if (!e.is_object()) throw std::runtime_error("entrada de \"" + nome + "\" não é um objeto JSON");
      std::string codigo = textoJsonHM2(e, "código"), descricao = textoJsonHM2(e, "descrição");
      if (codigo.empty() && descricao.empty()) {
        codigo = textoJsonHM2(e, "codigo");
        if (codigo.empty()) return;
        descricao = textoJsonHM2(e, "descricao");
      }
      TNFSeEventoCollectionItem& i = destino.New();
      i.Codigo = codigo;
      i.Descricao = descricao;
      i.Correcao = textoJsonHM2(e, "complemento");
    };
    auto membro = [&](const std::string& n, TNFSeEventoCollection& destino) {
      nome = n;
      auto it = j.find(n);
      if (it == j.end() || it->is_null()) return;
      if (it->is_array())
        for (const JsonHM2& e : *it) ler(e, destino);
      else ler(*it, destino);
    };
    for (const std::string& n : {lista, std::string("erros"), std::string("erro")}) membro(n, r.Erros);
    for (const char* n : {"Alertas", "alertas"}) membro(n, r.Alertas);
  }

 private:
  void periodo(TNFSeConsultaNFSeResponse& r) {
    const TInfConsultaNFSe& i = r.InfConsultaNFSe;
    if (core::trimControl(i.CodServ).empty()) return AdicionarErro(r, "X123", "Código do Serviço não informado.");
    JsonHM2 j;
    j["itemlistaservico"] = i.CodServ;
    j["datainicial"] = diaHM2(i.DataInicial);
    j["datafinal"] = diaHM2(i.DataFinal);
    r.ArquivoEnvio = j.dump();
  }

  // One reading for every answer. A text that is no JSON, or a processing time that is
  // no ISO date-time, is an answer error, never an escaped exception; the NFS-e the answer carries compressed is stored as the note's.
  void lerResposta(TNFSeWebserviceResponse& r) {
    if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    try {
      // A name given twice in one group (two "erros", two access keys) refuses the answer:
      // the parser alone would keep the last without a word.
      leitura::Json(r.ArquivoRetorno);
      const JsonHM2 j = JsonHM2::parse(r.ArquivoRetorno);
      if (!j.is_object()) throw std::runtime_error("a resposta não é um objeto JSON");
      ProcessarMensagemErrosJson(j, r, "Erros");
      r.Sucesso = r.Erros.Count() == 0;
      r.Data = leitura::DataHora(textoJsonHM2(j, "dataHoraProcessamento"), "dataHoraProcessamento");
      r.idNota = textoJsonHM2(j, "idDPS");
      if (r.idNota.empty()) r.idNota = textoJsonHM2(j, "idDps");
      r.Link = textoJsonHM2(j, "chaveAcesso");
      const std::string b64 = textoJsonHM2(j, "nfseXmlGZipB64");
      if (!b64.empty() && r.Sucesso) carregarNFSe(r, pdH::gzipDecompress(pdH::base64Decode(b64)));
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
  }
  void carregarNFSe(TNFSeWebserviceResponse& r, const std::string& xml) {
    pdH::XmlDocument d = pdH::XmlDocument::parseUntrusted(xml);
    pdH::XmlElement inf = d.root().find("InfNfse");
    pdH::XmlElement id = d.root().find("IdentificacaoRps");
    // The NFS-e's number, its RPS's and its code, each given once.
    leitura::Unicos(inf, {"Numero", "CodigoVerificacao"});
    leitura::Unicos(id, {"Numero"});
    const std::string numero = inf && inf.child("Numero") ? core::trimControl(inf.child("Numero").text()) : std::string();
    const std::string rps = id && id.child("Numero") ? core::trimControl(id.child("Numero").text()) : std::string();
    if (numero.empty()) throw std::runtime_error("NFS-e retornada sem número");
    r.NumeroNota = numero;
    if (inf.child("CodigoVerificacao")) r.CodigoVerificacao = core::trimControl(inf.child("CodigoVerificacao").text());
    TNFSeResumoCollectionItem& item = r.Resumos.New();
    item.NumeroNota = numero;
    item.NumeroRps = rps;
    item.CodigoVerificacao = r.CodigoVerificacao;
    TNotasFiscais& notas = owner_.NotasFiscais;
    TNotaFiscal* n = rps.empty() ? nullptr : notas.FindByRps(rps);
    if (!n) n = notas.FindByNFSe(numero);
    if (!n) n = &notas.New();
    n->SetXmlNfse(d.root().standaloneXml());
    n->SituacaoDesconhecida = false;
    SalvarXmlNfse(*n);
    item.NomeArq = n->NomeArq;
  }
};

}  // namespace

const TFamiliaSoap& FamiliaHM2() {
  using M = TMetodo;
  auto o = [](M m) { return TOperacaoSoap{m, "", TFormaCorpo::Direto, "", {}}; };
  static const TFamiliaSoap f{"HM2203",
                              false,
                              "",
                              {o(M::tmRecepcionar), o(M::tmConsultarNFSePorRps), o(M::tmConsultarNFSeServicoPrestado),
                               o(M::tmConsultarNFSeServicoTomado), o(M::tmCancelarNFSe)},
                              {tratarRespostaHM2}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderHM2203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderHM2203>(c);
}

}  // namespace orvane::dfe::nfse
