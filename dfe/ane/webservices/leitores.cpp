#include "dfe/ane/webservices/leitores.h"

#include "core/text.h"
#include "dfe/ane/codes/conversions.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ane {

namespace pd = platform::dfe;

namespace {

// The most errors, informations or insurance items one answer may list: an answer of
// many empty groups would otherwise hold (and the endorsement store keep) one item each.
constexpr std::size_t kItensDaResposta = 999;

// The group `nome` the answer gives once (none when absent); a second one refuses it.
pd::XmlElement grupoUnico(const pd::XmlElement& no, std::string_view nome) {
  const std::vector<pd::XmlElement> v = leitura::Repetidos(no, nome, 1);
  return v.empty() ? pd::XmlElement() : v.front();
}

// Empty reads 0; a text that is no number makes the answer unreadable.
double valorDecimal(const std::string& t, const char* nome) { return leitura::Decimal(t, nome); }

// The items of the ELT result code: 1 an alert, 3 and 7 errors.
void lerCodigoELT(const pd::XmlElement& no, TANeWebserviceResponse& resposta) {
  if (!no) return;
  std::string codigo = TextoFilho(no, "Codigo"), texto = TextoFilho(no, "Resultado");
  // A result code is a number: any other text is a damaged answer, never a success.
  if (codigo.find_first_not_of("0123456789") != std::string::npos)
    throw EZAZiException("Conteúdo inválido para um código em Codigo: \"" + codigo + "\"");
  if (codigo == "1") resposta.AdicionarAlerta(codigo, texto);
  else if (codigo == "3" || codigo == "7") resposta.AdicionarErro(codigo, texto);
}

}  // namespace

// A value the answer gives once: said twice (two protocols, two result codes), the
// answer is refused naming it, never read as its first copy.
std::string TextoFilho(const pd::XmlElement& no, const std::string& nome) {
  if (!no) return {};
  leitura::Unicos(no, {nome});
  pd::XmlElement c = no.child(nome);
  return c ? core::trimControl(c.text()) : std::string();
}

core::DateTime DataHoraFilho(const pd::XmlElement& no, const std::string& nome) {
  const std::string t = TextoFilho(no, nome);
  // Year first with its time, offset and fraction, or day first: the insurers write both.
  try {
    return leitura::DataResposta(t, nome);
  } catch (const EZAZiException&) {
    throw EZAZiException("Conteúdo inválido para data e hora em " + nome + ": \"" + t + "\"");
  }
}

void LerRespostaATM(TANeEnviarResponse& resposta, bool exigeProtocolo) {
  if (resposta.ArquivoRetorno.empty()) {
    resposta.Sucesso = false;
    resposta.AdicionarErro("X201", "WebService retornou um XML vazio.");
    return;
  }
  // A damaged answer changes none of the fields: it is read whole or not at all.
  const TANeEnviarResponse antes = resposta;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(resposta.ArquivoRetorno);
    pd::XmlElement raiz = doc.root();
    pd::XmlElement no = grupoUnico(raiz, "Response");
    if (!no) no = grupoUnico(raiz, "return");
    // An answer without either node is read from its root.
    if (!no) no = raiz;

    pd::XmlElement erros = grupoUnico(no, "Erros");
    for (const pd::XmlElement& e : leitura::Repetidos(erros ? erros : no, "Erro", kItensDaResposta)) {
      TANeEventoCollectionItem& i = resposta.Erros.New();
      i.Codigo = TextoFilho(e, "Codigo");
      i.Descricao = TextoFilho(e, "Descricao");
      i.ValorEsperado = TextoFilho(e, "ValorEsperado");
      i.ValorInformado = TextoFilho(e, "ValorInformado");
    }
    resposta.Sucesso = resposta.Erros.Count() == 0;
    pd::XmlElement infos = grupoUnico(no, "Infos");
    for (const pd::XmlElement& e : leitura::Repetidos(infos ? infos : no, "Info", kItensDaResposta)) {
      resposta.AdicionarAlerta(TextoFilho(e, "Codigo"), TextoFilho(e, "Descricao"));
    }
    resposta.Numero = TextoFilho(no, "Numero");
    resposta.Serie = TextoFilho(no, "Serie");
    resposta.Filial = TextoFilho(no, "Filial");
    resposta.CNPJCliente = TextoFilho(no, "CNPJCli");
    resposta.tpDoc = TextoFilho(no, "tpDoc");
    if (pd::XmlElement a = grupoUnico(no, "Averbado")) {
      resposta.DataHora = DataHoraFilho(a, "dhAverbacao");
      resposta.Protocolo = TextoFilho(a, "Protocolo");
      for (const pd::XmlElement& d : leitura::Repetidos(a, "DadosSeguro", kItensDaResposta)) {
        TDadosSeguroCollectionItem& i = resposta.DadosSeguro.New();
        i.NumeroAverbacao = TextoFilho(d, "NumeroAverbacao");
        i.CNPJSeguradora = TextoFilho(d, "CNPJSeguradora");
        i.NomeSeguradora = TextoFilho(d, "NomeSeguradora");
        i.NumApolice = TextoFilho(d, "NumApolice");
        i.TpMov = TextoFilho(d, "TpMov");
        i.TpDDR = TextoFilho(d, "TpDDR");
        i.ValorAverbado = valorDecimal(TextoFilho(d, "ValorAverbado"), "ValorAverbado");
        i.RamoAverbado = TextoFilho(d, "RamoAverbado");
      }
    }
    if (infos) {
      for (const pd::XmlElement& e : infos.children("Info")) {
        TInfoCollectionItem& i = resposta.Info.New();
        i.Codigo = TextoFilho(e, "Codigo");
        i.Descricao = TextoFilho(e, "Descricao");
      }
    }
    if (pd::XmlElement d = grupoUnico(no, "Declarado")) {
      resposta.DataHora = DataHoraFilho(d, "dhChancela");
      resposta.Protocolo = TextoFilho(d, "Protocolo");
    }
    // Without errors and without a protocol nothing was endorsed or declared.
    if (exigeProtocolo && resposta.Erros.Count() == 0 && resposta.Protocolo.empty()) {
      resposta.Sucesso = false;
      resposta.AdicionarErro("X202", "Resposta sem \"Protocolo\": a seguradora não confirmou a averbação.");
    }
  } catch (const std::exception& e) {
    resposta = antes;
    resposta.Sucesso = false;
    resposta.AdicionarErro("X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void LerRespostaELT(TANeEnviarResponse& resposta, const std::string& chaveEnviada) {
  if (resposta.ArquivoRetorno.empty()) {
    resposta.Sucesso = false;
    resposta.AdicionarErro("X201", "WebService retornou um XML vazio.");
    return;
  }
  // As for ATM: a damaged answer (a date that does not read) keeps none of its items or fields.
  const TANeEnviarResponse antes = resposta;
  try {
    pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(resposta.ArquivoRetorno);
    pd::XmlElement raiz = doc.root();
    lerCodigoELT(raiz, resposta);
    resposta.Sucesso = resposta.Erros.Count() == 0;
    resposta.CNPJCliente = TextoFilho(raiz, "CNPJ");
    resposta.CTe = TextoFilho(raiz, "CTE");
    resposta.DataHora = DataHoraFilho(raiz, "DataHora");
    resposta.Protocolo = TextoFilho(raiz, "Protocolo");
    resposta.Status = TextoFilho(raiz, "status");
    const std::string cte = SoDigitos(resposta.CTe);
    if (!chaveEnviada.empty() && cte.size() == 44 && cte != chaveEnviada) {
      resposta = antes;
      resposta.Sucesso = false;
      resposta.AdicionarErro("X204", "A resposta é do documento " + cte + ", não do documento enviado " + chaveEnviada +
                                         ": a averbação não é deste.");
      return;
    }
    // As for ATM: an answer without errors that names no protocol is no endorsement the
    // insurer confirmed, and none of it is kept.
    if (resposta.Erros.Count() == 0 && core::trimBlanks(resposta.Protocolo).empty()) {
      resposta = antes;
      resposta.Sucesso = false;
      resposta.AdicionarErro("X202", "Resposta sem \"Protocolo\": a seguradora não confirmou a averbação.");
    }
  } catch (const std::exception& e) {
    resposta = antes;
    resposta.Sucesso = false;
    resposta.AdicionarErro("X999", std::string("Erro de Conexão: ") + e.what());
  }
}

}  // namespace orvane::dfe::ane
