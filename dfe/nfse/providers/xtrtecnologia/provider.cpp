#include "dfe/nfse/providers/xtrtecnologia/provider.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/leitura_json.h"
#include "dfe/nfse/providers/xtrtecnologia/gravar_json.h"

namespace orvane::dfe::nfse {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

std::string xtrTexto(const json& o, const char* membro) {
  auto it = o.find(membro);
  if (it == o.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

bool xtrSoDigitos(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "yyyy-mm-dd" with an optional time; the zero date otherwise.
core::DateTime xtrData(const std::string& s) {
  int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d", &a, &m, &d) != 3) return {};
  if (s.size() > 10 && (s[10] == 'T' || s[10] == ' ')) std::sscanf(s.c_str() + 11, "%2d:%2d:%2d", &h, &mi, &se);
  try {
    return core::DateTime::fromCivil(a, m, d, h, mi, se);
  } catch (const std::exception&) {
    return {};
  }
}

// The answer as a JSON object; the exception of a text that is none.
json xtrObjeto(const std::string& texto) {
  json o = json::parse(texto);
  if (!o.is_object()) throw EZAZiDFeException("Resposta do webservice não é um objeto JSON.");
  return o;
}

struct XtrTributacao {
  TTipoTributacaoRPS valor;
  const char* codigo;
};
const XtrTributacao kXtrTributacao[] = {{TTipoTributacaoRPS::ttTribnoMun, "1"},
                                        {TTipoTributacaoRPS::ttTribforaMun, "2"},
                                        {TTipoTributacaoRPS::ttTribnoMunIsento, "3"},
                                        {TTipoTributacaoRPS::ttTribforaMunIsento, "4"}};

}  // namespace

void LerMensagemDadosJson(const std::string& respostaJson, TNFSeWebserviceResponse& r) {
  const json o = json::parse(respostaJson, nullptr, false);
  if (!o.is_object()) return;
  const std::string codigo = core::trimBlanks(xtrTexto(o, "message")), texto = core::trimBlanks(xtrTexto(o, "dados"));
  if (codigo.empty() && texto.empty()) return;
  TNFSeEventoCollectionItem& e = r.Erros.New();
  e.Codigo = codigo;
  e.Descricao = texto;
}

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceXTRTecnologia::GerarNFSe(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceXTRTecnologia::ConsultarNFSePorRps(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceXTRTecnologia::ConsultarNFSe(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceXTRTecnologia::Cancelar(const std::string&, const std::string& msg) {
  msgOrig_ = msg;
  return Executar("", msg, {}, {});
}

std::string TZAZiNFSeXWebserviceXTRTecnologia::TratarXmlRetornado(const std::string& resposta) {
  return CorrigirFechoJson(RetirarDeclaracaoXml(TZAZiNFSeXWebserviceRest::TratarXmlRetornado(resposta)));
}

void TZAZiNFSeXWebserviceXTRTecnologia::DefinirCabecalhos(std::vector<std::pair<std::string, std::string>>& headers) {
  TZAZiNFSeXWebserviceRest::DefinirCabecalhos(headers);
  headers.emplace_back("Authorization", owner_.Configuracoes.Geral.Emitente.WSChaveAutoriz);
}

bool TZAZiNFSeXWebserviceXTRTecnologia::RespostaDeServico(const std::string& corpo) {
  const std::string t = core::trimControl(corpo);
  return !t.empty() && t.front() == '{';
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderXTRTecnologia(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderXTRTecnologia>(c);
}

void TZAZiNFSeProviderXTRTecnologia::Configuracao() {
  TZAZiNFSeProviderProprio::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = TmodoEnvio::meUnitario;
  g.ConsultaNFSe = false;
  g.DetalharServico = true;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = g.FormatoArqRecibo =
      g.FormatoArqNota = TFormatoArq::tfaJson;
  g.Autenticacao.RequerCertificado = false;
  g.Autenticacao.RequerChaveAcesso = true;
  g.ServicosDisponibilizados.EnviarUnitario = true;
  g.Particularidades.PermiteMaisDeUmServico = g.Particularidades.PermiteTagOutrasInformacoes = true;
  TConfigMsgDados& m = ConfigMsgDados();
  for (TDocElement* e : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorChave, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.ConsultarLinkNFSe,
                         &m.CancelarNFSe, &m.GerarNFSe, &m.SubstituirNFSe, &m.AbrirSessao, &m.FecharSessao,
                         &m.GerarToken, &m.EnviarEvento, &m.ConsultarEvento, &m.ConsultarDFe, &m.ConsultarParam,
                         &m.ConsultarSeqRps, &m.ObterDANFSE})
    e->xmlns.clear();
  ConfigSchemas().Validar = false;
}

std::string TZAZiNFSeProviderXTRTecnologia::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const {
  for (const XtrTributacao& x : kXtrTributacao)
    if (x.valor == t) return x.codigo;
  return {};
}

TTipoTributacaoRPS TZAZiNFSeProviderXTRTecnologia::StrToTipoTributacaoRPS(bool& ok, std::string_view s) const {
  for (const XtrTributacao& x : kXtrTributacao)
    if (s == x.codigo) {
      ok = true;
      return x.valor;
    }
  ok = false;
  return TTipoTributacaoRPS::ttTribnoMun;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderXTRTecnologia::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_XTRTecnologia>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderXTRTecnologia::CriarLeitorXml(TNFSe& nfse) {
  return TNFSeRClass::Criar<TNFSeR_XTRTecnologia>(*this, nfse);
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderXTRTecnologia::CriarServiceClient(TMetodo metodo) {
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  return std::make_unique<TZAZiNFSeXWebserviceXTRTecnologia>(owner_, metodo, EnderecoDoServico(metodo) + FpPath,
                                                             FpMethod, "application/json");
}

void TZAZiNFSeProviderXTRTecnologia::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  // More notes than one are refused by the base, before anything else.
  if (notas.Count() <= 1)
    for (std::size_t i = 0; i < notas.Count(); ++i)
      if (notas[i].NFSe().Competencia.isEmpty() || notas[i].NFSe().Competencia.civil().year <= 1899)
        AdicionarErro(r, "X131", "Data de Competencia não informada.");
  if (r.Erros.Count() > 0) return;
  TZAZiNFSeProviderProprio::PrepararEmitir(r);
}

std::string TZAZiNFSeProviderXTRTecnologia::GerarRps(TNotaFiscal& nota) {
  std::string t = nota.GerarXML();
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
  return t;
}

std::string TZAZiNFSeProviderXTRTecnologia::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) {
  r.ArquivoEnvio = rpsDoLote;
  FpMethod = "POST";
  FpPath.clear();
  return rpsDoLote;
}

void TZAZiNFSeProviderXTRTecnologia::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  const std::string texto = core::trimControl(r.ArquivoRetorno);
  if (texto.empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  try {
    const json o = xtrObjeto(texto);
    LerMensagemDadosJson(texto, r);
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    auto d = o.find("DadosNfse");
    if (d == o.end() || !d->is_object()) {
      // Neither the NFS-e nor a message: nothing says the note was issued.
      r.Sucesso = false;
      AdicionarErro(r, "X202", "Resposta sem a NFS-e autorizada.", "Consulte o RPS antes de reenviar.");
      return;
    }
    r.NumeroNota = xtrTexto(*d, "Numero");
    const std::string mensagem = xtrTexto(*d, "Mensagem");
    AvisoAmbienteTeste(mensagem, mensagem, r);
  } catch (const std::exception& e) {
    r.Sucesso = false;
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- queries ----------------

void TZAZiNFSeProviderXTRTecnologia::LerRetornoConsulta(TNFSeWebserviceResponse& r) {
  const std::string texto = core::trimControl(r.ArquivoRetorno);
  if (texto.empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  try {
    const json o = xtrObjeto(texto);
    LerMensagemDadosJson(texto, r);
    r.Sucesso = r.Erros.Count() == 0;
    if (!r.Sucesso) return;
    auto d = o.find("DadosNfse");
    if (d == o.end() || !d->is_object()) return;
    const json rps = d->value("Rps", json::object());
    const std::string numeroRps = rps.is_object() ? xtrTexto(rps, "Numero") : std::string();
    r.NumeroNota = xtrTexto(*d, "NumeroNfse");
    r.SerieNota = rps.is_object() ? xtrTexto(rps, "Serie") : std::string();
    r.Data = xtrData(xtrTexto(*d, "DataEmissao"));
    r.Link = core::replaceAll(xtrTexto(*d, "LinkNfse"), "&amp;", "&");
    r.Protocolo = xtrTexto(*d, "CodigoValidacao");
    r.Situacao = xtrTexto(*d, "SituacaoNfse");
    r.NumeroLote = numeroRps;
    r.DescSituacao = r.Situacao == "2" ? "Cancelada" : "Normal";
    if (r.Situacao == "2") {
      const json canc = d->value("Cancelamento", json::object());
      if (canc.is_object()) r.DataCanc = xtrData(xtrTexto(canc, "Data"));
    }
    TNotasFiscais& notas = owner_.NotasFiscais;
    TNotaFiscal* nota = !numeroRps.empty() ? notas.FindByRps(numeroRps) : notas.FindByNFSe(r.NumeroNota);
    if (!nota) nota = &notas.New();
    // The document is kept as the municipality sent it.
    nota->SetXmlNfse(r.ArquivoRetorno);
    SalvarXmlNfse(*nota);
  } catch (const std::exception& e) {
    r.Sucesso = false;
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// ---------------- cancellation ----------------

void TZAZiNFSeProviderXTRTecnologia::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const TInfCancelamento& i = r.InfCancelamento;
  const std::string numero = core::trimBlanks(i.NumeroNFSe);
  if (!xtrSoDigitos(numero)) {
    AdicionarErro(r, "X108", numero.empty() ? "Número da NFSe não informado."
                                            : "Número da NFSe inválido: \"" + numero + "\" (apenas dígitos).");
    return;
  }
  if (core::trimBlanks(i.MotCancelamento).empty()) {
    AdicionarErro(r, "X110", "Motivo do Cancelamento não informado.");
    return;
  }
  std::string im;
  for (char c : owner_.Configuracoes.Geral.Emitente.InscMun)
    if (c >= '0' && c <= '9') im += c;
  const long long inscricao = im.empty() || im.size() > 10 ? -1 : std::stoll(im);
  if (!im.empty() && (inscricao < 0 || inscricao > 2147483647LL)) {
    AdicionarErro(r, "X118", "Inscrição municipal do emitente fora do limite aceito pelo provedor: " + im);
    return;
  }
  ojson d = ojson::object();
  d["Numero"] = std::stoll(numero.size() > 18 ? numero.substr(0, 18) : numero);
  d["Cancelamento"] = ojson{{"Motivo", i.MotCancelamento}};
  d["Prestador"] = ojson{{"InscricaoMunicipal", im.empty() ? 0LL : inscricao}};
  r.ArquivoEnvio = ojson{{"DadosNota", d}}.dump();
  FpMethod = "POST";
  FpPath.clear();
}

void TZAZiNFSeProviderXTRTecnologia::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  const std::string texto = core::trimControl(r.ArquivoRetorno);
  if (texto.empty()) {
    AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
    return;
  }
  try {
    const json o = xtrObjeto(texto);
    LerMensagemDadosJson(texto, r);
    r.Sucesso = r.Erros.Count() == 0;
    auto d = o.find("DadosNfse");
    if (r.Sucesso && d != o.end() && d->is_object()) {
      r.NumeroNota = xtrTexto(*d, "Numero");
      r.DataCanc = xtrData(xtrTexto(*d, "DataCancelamento"));
    }
  } catch (const std::exception& e) {
    r.Sucesso = false;
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::nfse
