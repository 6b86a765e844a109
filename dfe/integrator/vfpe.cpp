/*
 * Turns the VFP-e payment messages into request frames and reads the answers back into typed
 * fields. The AsXMLString methods list their parameters in order and leave the frame to
 * MontarRequisicao. On the way back SetXML keeps the raw text, clears the object and calls the Ler
 * of the reply class, which fetches its fields through `tag` and the number readers. A missing
 * field reads as empty or 0, while a repeated field or a malformed number throws
 * EIntegradorException.
 */
#include "dfe/integrator/vfpe.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"

namespace orvane::dfe::integrator {

namespace {

// Always two decimals: 12.5 gives "12.50" and 10 gives "10.00".
std::string dec2(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// The shortest decimal text of the number, with "," as decimal separator: fixed
// notation, so that a total of 10 or 100 goes as "10" or "100", never "1e+01".
std::string curtoComVirgula(double v) {
  // The largest double has 309 digits before the point; with a sign, the point and 17 decimals it
  // still fits.
  char b[400];
  // Tries 0, 1, 2 and more decimals until the text reads back as the same number: 10.5 fails as
  // "10" and passes as "10.5". A value that never does keeps 17 decimals.
  for (int p = 0; p <= 17; ++p) {
    std::snprintf(b, sizeof b, "%.*f", p, v);
    if (std::strtod(b, nullptr) == v) break;
  }
  std::string s = b;
  // The comma goes in only after the loop, since strtod has to read the text with the separator
  // that snprintf wrote.
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

const char* flag(bool b) { return b ? "true" : "false"; }

// How many elements named `t` (lower case) hold a text of their own in `baixo`
// (the text in lower case).
std::size_t ocorrencias(const std::string& baixo, const std::string& t) {
  const std::string abre = "<" + t, fecha = "</" + t + ">";
  std::size_t n = 0;
  for (std::size_t p = baixo.find(abre); p != std::string::npos; p = baixo.find(abre, p + 1)) {
    const std::size_t q = p + abre.size();
    if (q >= baixo.size()) break;
    const char c = baixo[q];
    // The name must end here, or "<bin" would also count an element such as "<binario>".
    if (c != '>' && c != ' ' && c != '\t' && c != '\r' && c != '\n') continue;
    const std::size_t gt = baixo.find('>', q);
    if (gt == std::string::npos) break;
    const std::size_t lt = baixo.find('<', gt + 1);
    if (lt == std::string::npos) break;
    // Counts only elements whose text runs straight to their own closing tag, the kind
    // TextoDoElemento reads. A group of the same name around other elements is not a duplicate.
    if (baixo.compare(lt, fecha.size(), fecha) == 0) ++n;
  }
  return n;
}

// The text of an element as it reads: the marks XML escapes ("&amp;" in a holder's
// name or a message) are the characters they stand for, not the escape.
std::string semEscapes(const std::string& v) {
  static const std::pair<std::string_view, char> kMarcas[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&#39;", '\''}};
  std::string s;
  // One pass, and what it writes is not read again: "&amp;lt;" gives "&lt;", not "<". A "&" that
  // starts none of the listed marks is copied as it is.
  for (std::size_t i = 0; i < v.size(); ++i) {
    bool trocado = false;
    if (v[i] == '&')
      for (const auto& [marca, c] : kMarcas)
        if (v.compare(i, marca.size(), marca) == 0) {
          s += c;
          // One less than the length of the mark, because the loop itself adds the last step.
          i += marca.size() - 1;
          trocado = true;
          break;
        }
    if (!trocado) s += v[i];
  }
  return s;
}

// A field of a message, which it holds once: given twice (two Bin, two
// IDPagamento) the text is refused, naming it, rather than its first copy read.
std::string tag(const std::string& xml, const std::string& nome) {
  // The count covers the whole text at every depth, in any letter case. A field that is absent
  // passes and reads as empty, so a required one has to be tested by the caller.
  if (const std::size_t n = ocorrencias(core::lowerAscii(xml), core::lowerAscii(nome)); n > 1)
    throw EIntegradorException("O campo " + nome + " aparece " + std::to_string(n) +
                               " vezes; o leiaute admite um só.");
  return semEscapes(TextoDoElemento(xml, nome));
}

bool contem(const std::string& xml, const std::string& nome) {
  // A plain search for the word anywhere, in any letter case; it need not be a tag.
  return core::lowerAscii(xml).find(core::lowerAscii(nome)) != std::string::npos;
}

// The numbers of the integrator's answers: empty reads 0; a text that is no number
// makes the answer unreadable, naming the element.
[[noreturn]] void invalido(const char* oque, const char* nome, const std::string& s) {
  throw EIntegradorException(std::string("Conteúdo inválido para ") + oque + " em " + nome + ": \"" + s + "\"");
}
int inteiro(const std::string& s, const char* nome) {
  if (s.empty()) return 0;
  try {
    const std::int64_t v = core::parseInt64(s);
    // A number outside the int range, such as 2147483648, falls through to the same refusal as a
    // text that is no number.
    if (v >= -2147483647LL - 1 && v <= 2147483647LL) return static_cast<int>(v);
  } catch (const std::exception&) {
  }
  // Stands outside the try block because its exception derives from std::exception and the handler
  // above would swallow it.
  invalido("um número inteiro", nome, s);
}
double decimal(const std::string& s, const char* nome) {
  // An absent element reads 0, so the result does not tell a missing amount from a zero one.
  if (s.empty()) return 0;
  try {
    return core::parseDouble(s);
  } catch (const std::exception&) {
  }
  invalido("um número", nome, s);
}

std::string requisicao(int id, const char* metodo, const std::string& chave,
                       const std::vector<ParametroIntegrador>& ps) {
  // The key is always passed, so these messages always carry the Construtor group.
  return MontarRequisicao(id, "VFP-e", metodo, ps, &chave);
}

}  // namespace

void TEnviarPagamento::Clear() {
  // The switches, CodigoMoeda and OrigemPagamento are not reset here; they keep their values from
  // one payment to the next.
  Identificador = 0;
  IcmsBase = 0;
  ValorTotalVenda = 0;
  ChaveAcessoValidador.clear();
  ChaveRequisicao.clear();
  Estabelecimento.clear();
  SerialPOS.clear();
  CNPJ.clear();
}

std::string TEnviarPagamento::AsXMLString(const std::string& chaveValidadorTeste) const {
  // An empty test key turns the test format off, so a payment without a key is not taken for a
  // test one.
  bool teste = !chaveValidadorTeste.empty() && ChaveAcessoValidador == chaveValidadorTeste;
  // With the test key a total of 10.5 is sent as "10,5", otherwise as "10.50"; IcmsBase has two
  // decimals and a point in both cases.
  return requisicao(Identificador, "EnviarPagamento", ChaveAcessoValidador,
                    {{"ChaveRequisicao", ChaveRequisicao},
                     {"Estabelecimento", Estabelecimento},
                     {"SerialPos", SerialPOS},
                     {"Cnpj", CNPJ},
                     {"IcmsBase", dec2(IcmsBase)},
                     {"ValorTotalVenda", teste ? curtoComVirgula(ValorTotalVenda) : dec2(ValorTotalVenda)},
                     {"HabilitarMultiplosPagamentos", flag(HabilitarMultiplosPagamentos)},
                     {"HabilitarControleAntiFraude", flag(HabilitarControleAntiFraude)},
                     {"CodigoMoeda", CodigoMoeda},
                     {"EmitirCupomNFCE", flag(EmitirCupomNFCE)},
                     {"OrigemPagamento", OrigemPagamento}});
}

void TEnviarPagamento::SetAsXMLString(const std::string& xml) {
  // Read into a copy: a text that does not read leaves the request as it was.
  TEnviarPagamento lido = *this;
  // Clear acts on the copy, so the fields this method does not read keep the values of the current
  // object.
  lido.Clear();
  const std::string id = tag(xml, "identificador");
  // Tested here because inteiro would read an empty text as 0. An Identificador that only wraps a
  // Valor element has no text of its own and is refused as well.
  if (id.empty()) invalido("um número inteiro", "identificador", id);
  lido.Identificador = inteiro(id, "identificador");
  lido.ChaveAcessoValidador = tag(xml, "chaveAcessoValidador");
  lido.ChaveRequisicao = tag(xml, "chaveRequisicao");
  lido.Estabelecimento = tag(xml, "Estabelecimento");
  lido.CNPJ = tag(xml, "CNPJ");
  lido.SerialPOS = tag(xml, "SerialPOS");
  lido.IcmsBase = decimal(tag(xml, "IcmsBase"), "IcmsBase");
  lido.ValorTotalVenda = decimal(tag(xml, "ValorTotalVenda"), "ValorTotalVenda");
  *this = std::move(lido);
}

std::string TStatusPagamento::AsXMLString() const {
  // The parameters keep the default `analisar`, so the texts are cleaned and escaped on the way
  // out: "São Luís & Cia" is sent as "Sao Luis &amp; Cia".
  return requisicao(Identificador, "EnviarStatusPagamento", ChaveAcessoValidador,
                    {{"CodigoAutorizacao", CodigoAutorizacao},
                     {"Bin", Bin},
                     {"DonoCartao", DonoCartao},
                     {"DataExpiracao", DataExpiracao},
                     {"InstituicaoFinanceira", InstituicaoFinanceira},
                     {"Parcelas", std::to_string(Parcelas)},
                     {"CodigoPagamento", CodigoPagamento},
                     {"ValorPagamento", dec2(ValorPagamento)},
                     {"idFila", std::to_string(IDFila)},
                     {"Tipo", Tipo},
                     {"UltimosQuatroDigitos", std::to_string(UltimosQuatroDigitos)}});
}

std::string TVerificarStatusValidador::AsXMLString() const {
  return requisicao(Identificador, "VerificarStatusValidador", ChaveAcessoValidador,
                    {{"idFila", std::to_string(IDFila)}, {"cnpj", CNPJ}});
}

std::string TRespostaFiscal::AsXMLString() const {
  return requisicao(Identificador, "RespostaFiscal", ChaveAcessoValidador,
                    {{"idFila", std::to_string(IDFila)},
                     {"ChaveAcesso", ChaveAcesso},
                     {"Nsu", Nsu},
                     {"NumerodeAprovacao", NumerodeAprovacao},
                     {"Bandeira", Bandeira},
                     {"Adquirente", Adquirente},
                     {"CNPJ", CNPJ},
                     {"ImpressaoFiscal", ImpressaoFiscal},
                     {"NumeroDocumento", NumeroDocumento}});
}

void TRespostaIntegradorBase::SetXML(const std::string& xml) {
  // The raw text is stored first, so it can still be looked at when Ler throws; the fields read up
  // to then keep their new values and the others are cleared. IntegradorResposta is cleared apart
  // because the Clear methods of the replies do not touch it.
  xml_ = xml;
  Clear();
  IntegradorResposta.Clear();
  Ler(xml);
}

void TRespostaPagamento::Clear() {
  IDPagamento = 0;
  Mensagem.clear();
  StatusPagamento.clear();
  Retorno.clear();
}
void TRespostaPagamento::Ler(const std::string& xml) {
  // Without the element the id is 0; with a text that is no number the reading stops here and the
  // other fields stay empty.
  IDPagamento = inteiro(tag(xml, "IDPagamento"), "IDPagamento");
  Mensagem = tag(xml, "Mensagem");
  StatusPagamento = tag(xml, "StatusPagamento");
  Retorno = tag(xml, "retorno");
  IntegradorResposta.LerResposta(xml);
}

void TRespostaStatusPagamento::Clear() { Retorno.clear(); }
void TRespostaStatusPagamento::Ler(const std::string& xml) {
  // A text with neither word in it is taken as a bare result and kept whole: "OK" gives the
  // Retorno "OK" and leaves IntegradorResposta cleared.
  if (!contem(xml, "retorno") && !contem(xml, "Integrador")) {
    Retorno = xml;
    return;
  }
  Retorno = tag(xml, "retorno");
  IntegradorResposta.LerResposta(xml);
}

void TRespostaVerificarStatusValidador::Clear() {
  CodigoAutorizacao.clear();
  Bin.clear();
  DonoCartao.clear();
  DataExpiracao.clear();
  InstituicaoFinanceira.clear();
  Parcelas = UltimosQuatroDigitos = IDFila = 0;
  CodigoPagamento.clear();
  ValorPagamento = 0;
  Tipo.clear();
  Retorno.clear();
}
void TRespostaVerificarStatusValidador::Ler(const std::string& xml) {
  // Fields are found by name, so their order in the answer does not matter, but an answer that
  // lists two payments, with two Bin elements, is refused.
  CodigoAutorizacao = tag(xml, "CodigoAutorizacao");
  Bin = tag(xml, "Bin");
  DonoCartao = tag(xml, "DonoCartao");
  DataExpiracao = tag(xml, "DataExpiracao");
  InstituicaoFinanceira = tag(xml, "InstituicaoFinanceira");
  Parcelas = inteiro(tag(xml, "Parcelas"), "Parcelas");
  UltimosQuatroDigitos = inteiro(tag(xml, "UltimosQuatroDigitos"), "UltimosQuatroDigitos");
  CodigoPagamento = tag(xml, "CodigoPagamento");
  ValorPagamento = decimal(tag(xml, "ValorPagamento"), "ValorPagamento");
  IDFila = inteiro(tag(xml, "idFila"), "idFila");
  Tipo = tag(xml, "Tipo");
  Retorno = tag(xml, "retorno");
  // Comes last, so a field refused above also leaves the common part of the answer empty.
  IntegradorResposta.LerResposta(xml);
}

void TRetornoRespostaFiscal::Clear() { IdRespostaFiscal.clear(); }
void TRetornoRespostaFiscal::Ler(const std::string& xml) {
  // The same rule as for the payment status: a bare text is itself the identifier, otherwise it is
  // taken from "retorno".
  if (!contem(xml, "retorno") && !contem(xml, "Integrador")) {
    IdRespostaFiscal = xml;
    return;
  }
  IdRespostaFiscal = tag(xml, "retorno");
  IntegradorResposta.LerResposta(xml);
}

}  // namespace orvane::dfe::integrator
