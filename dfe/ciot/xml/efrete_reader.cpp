// The eFrete answer reader: the result element of the operator's response read into
// TRetEnvio. Fields are found by their local name anywhere inside the group they belong
// to, so answers that qualify their elements with a namespace prefix read the same.
#include <stdexcept>
#include <string>
#include <utility>

#include "core/text.h"
#include "dfe/ciot/xml/reader.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ciot {

namespace pd = platform::dfe;

// A reading that cannot go on (a required number missing, an unknown code, a bad date).
struct FalhaLeitura : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace {

using E = pd::XmlElement;

// A value given twice beside itself says two things: the result is not read, rather
// than its first copy being taken for what the operator said.
std::string texto(E g, std::string_view nome) {
  // The search goes down through the levels below g, and a missing group or a missing element both
  // come out as empty text. What empty means is left to the converter the text is handed to:
  // digitos and decimal read 0, data and dataHora give a default DateTime, inteiroEstrito refuses.
  E e = g ? g.find(nome) : E();
  if (!e) return {};
  // Copies are counted beside the first match, under its own parent. An element of the same name
  // in another group is therefore no repetition: RNTRC may stand in both Proprietario and Veiculo.
  if (e.parent().children(nome).size() > 1)
    throw FalhaLeitura("elemento " + std::string(nome) + " repetido em " + e.parent().name());
  return core::trimBlanks(e.text());
}

// A group the result gives once (an owner, a vehicle, an address, a phone), so too.
E grupo(E g, std::string_view nome) {
  E e = g ? g.find(nome) : E();
  // The parent is tested before its children are counted, because the element found may have none
  // above it. An absent group is returned empty, and callers take that as "leave the target
  // alone".
  if (e && e.parent() && e.parent().children(nome).size() > 1)
    throw FalhaLeitura("grupo " + std::string(nome) + " repetido em " + e.parent().name());
  return e;
}

// For numbers the result cannot do without: unlike digitos, empty text refuses the result, while a
// sign is left to parseInt64. The range is checked on the 64-bit value before the cast, so
// 2147483648 is refused instead of wrapping to a negative int. That throw is caught just below and
// leaves as FalhaLeitura with the field's name.
int inteiroEstrito(const std::string& s, std::string_view nome) {
  if (s.empty()) throw FalhaLeitura(std::string(nome) + ": valor ausente");
  try {
    long long v = core::parseInt64(s);
    if (v < -2147483648LL || v > 2147483647LL) throw std::invalid_argument("fora do intervalo");
    return static_cast<int>(v);
  } catch (const std::exception&) {
    throw FalhaLeitura(std::string(nome) + ": número inválido [" + s + "]");
  }
}

// A whole number of digits only; empty reads 0. A sign, a separator or a letter refuses
// the result: a number is never made of the digits a text happens to hold.
int digitos(const std::string& s, std::string_view nome) {
  // The sum is kept in 64 bits and checked after each digit, so it cannot overflow however long
  // the text is. "2147483648" passes 214748364 at the ninth digit and is refused at the tenth;
  // "007" reads 7.
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') throw FalhaLeitura(std::string(nome) + ": número inválido [" + s + "]");
    v = v * 10 + (c - '0');
    if (v > 2147483647LL) throw FalhaLeitura(std::string(nome) + ": número fora do intervalo [" + s + "]");
  }
  return static_cast<int>(v);
}

// "." or "," before the decimals, only the last separator counting (1.234,56 and
// 1,234.56 are both 1234.56); an amount that is no number refuses the result.
double decimal(const std::string& s, std::string_view nome) {
  // An absent amount reads 0, so afterwards it cannot be told from an amount the operator sent as
  // zero.
  if (s.empty()) return 0;
  try {
    return leitura::Decimal(s, nome);
  } catch (const std::exception&) {
    throw FalhaLeitura(std::string(nome) + ": valor inválido [" + s + "]");
  }
}

// Reads exactly n digits starting at pos. The length test comes first, so a short text fails
// instead of being read past its end, and out is written only on success: a caller's starting
// value survives a failure.
bool numeros(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

// Takes year, month and day from fixed places, 0, 5 and 8, and does not look at what follows the
// day: "2024-03-15T00:00:00" gives 15 March 2024. Empty text gives a default DateTime. A day the
// calendar lacks passes the digit test and is left to fromCivil, whose exception becomes
// FalhaLeitura.
DateTime data(const std::string& s, std::string_view nome) {
  if (s.empty()) return {};
  int y = 0, m = 0, d = 0;
  if (!numeros(s, 0, 4, y) || !numeros(s, 5, 2, m) || !numeros(s, 8, 2, d))
    throw FalhaLeitura(std::string(nome) + ": data inválida [" + s + "]");
  try {
    return DateTime::fromCivil(y, m, d);
  } catch (const std::exception&) {
    throw FalhaLeitura(std::string(nome) + ": data inválida [" + s + "]");
  }
}

// Reads two layouts, told apart by a slash: "15/03/2024 10:20:30" has the day at 0, month at 3 and
// year at 6, while "2024-03-15T10:20:30" has the year at 0, month at 5 and day at 8. In both, t
// ends at the place of the hour, which is 11 in these examples. A date without a time is accepted
// as midnight.
DateTime dataHora(const std::string& s, std::string_view nome) {
  if (s.empty()) return {};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  std::size_t t = 0;
  bool ok;
  if (s.find('/') != std::string::npos) {
    ok = numeros(s, 0, 2, d) && numeros(s, 3, 2, mo) && numeros(s, 6, 4, y);
    t = 10;
    // In the slash layout the separator is skipped only when there is one, so the hour may also
    // follow the year directly at place 10.
    if (t < s.size() && (s[t] == 'T' || s[t] == ' ')) ++t;
  } else {
    ok = numeros(s, 0, 4, y) && numeros(s, 5, 2, mo) && numeros(s, 8, 2, d);
    t = 11;
  }
  // Once there is text at t, hour and minute must both be readable or the value is refused.
  // Seconds are optional: "10:20" gives 10:20:00. Text after the seconds is not looked at.
  if (ok && t < s.size()) {
    ok = numeros(s, t, 2, h) && numeros(s, t + 3, 2, mi);
    if (ok && !numeros(s, t + 6, 2, se)) se = 0;
  }
  if (!ok) throw FalhaLeitura(std::string(nome) + ": data e hora inválida [" + s + "]");
  try {
    return DateTime::fromCivil(y, mo, d, h, mi, se);
  } catch (const std::exception&) {
    throw FalhaLeitura(std::string(nome) + ": data e hora inválida [" + s + "]");
  }
}

// Accepts the words in either case or a whole number, where nonzero means true: "1" is true and
// "0" is false. There is no default for empty text here; it goes to parseInt64 like other text.
bool marca(const std::string& s, std::string_view nome) {
  if (core::equalsIgnoreCase(s, "true")) return true;
  if (core::equalsIgnoreCase(s, "false")) return false;
  try {
    return core::parseInt64(s) != 0;
  } catch (const std::exception&) {
    throw FalhaLeitura(std::string(nome) + ": indicador inválido [" + s + "]");
  }
}

// Turns a code text into its enum through conv, with padrao standing for an absent element. An
// EZAZiException from conv is rethrown as FalhaLeitura, the type LerRetorno_eFrete catches around
// lerResultado, so a code it does not know refuses the result with a message.
template <class T, class F>
T codigo(const std::string& s, T padrao, F conv) {
  if (s.empty()) return padrao;
  try {
    return conv(s);
  } catch (const EZAZiException& e) {
    throw FalhaLeitura(e.what());
  }
}

// Without an Endereco group the target keeps what it held. With one, each field is overwritten,
// and an absent element leaves it empty or 0.
void endereco(E g, TEndereco& e) {
  E en = grupo(g, "Endereco");
  if (!en) return;
  e.Bairro = texto(en, "Bairro");
  e.Rua = texto(en, "Rua");
  e.Numero = texto(en, "Numero");
  e.Complemento = texto(en, "Complemento");
  e.CEP = texto(en, "CEP");
  e.CodigoMunicipio = digitos(texto(en, "CodigoMunicipio"), "CodigoMunicipio");
}

void telefones(E g, TTelefones& t) {
  E tg = grupo(g, "Telefones");
  if (!tg) return;
  // Pairs each element name with the member it fills, so the three kinds share one loop. A kind
  // missing from the answer leaves its member untouched.
  const std::pair<const char*, TTelefone*> fones[] = {{"Celular", &t.Celular}, {"Fixo", &t.Fixo}, {"Fax", &t.Fax}};
  for (auto& [nome, f] : fones) {
    E s = grupo(tg, nome);
    if (!s) continue;
    // A phone number may be written in groups ("1234-5678"): the dashes and blanks
    // between them are not digits of the number.
    std::string numero;
    for (char c : texto(s, "Numero"))
      if (c != '-' && c != ' ') numero += c;
    f->DDD = digitos(texto(s, "DDD"), "DDD");
    f->Numero = digitos(numero, "Numero");
  }
}

// Adds one entry for each direct "string" child, in the order of the answer. The list is not
// emptied first, and a blank entry is kept as an empty message.
void mensagens(E r, const char* nome, TMensagemCollection& lista) {
  E g = grupo(r, nome);
  if (!g) return;
  for (E s : g.children("string")) lista.New().Mensagem = core::trimBlanks(s.text());
}

// LerRetorno_eFrete tries these names in this order and takes the first one found. A new operation
// needs its name here and in kResultados, or its answer is reported as having no response element.
constexpr const char* kRespostas[] = {"LoginResponse",
                                      "LogoutResponse",
                                      "GravarResponse",
                                      "AdicionarOperacaoTransporteResponse",
                                      "RetificarOperacaoTransporteResponse",
                                      "CancelarOperacaoTransporteResponse",
                                      "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoClienteResponse",
                                      "ObterOperacaoTransportePdfResponse",
                                      "AdicionarViagemResponse",
                                      "AdicionarPagamentoResponse",
                                      "CancelarPagamentoResponse",
                                      "EncerrarOperacaoTransporteResponse",
                                      "ConsultarTipoCargaResponse",
                                      "AlterarDataLiberacaoPagamentoResponse",
                                      "RegistrarPagamentoQuitacaoResponse",
                                      "RegistrarQuantidadeDaMercadoriaNoDesembarqueResponse"};
// Searched separately from kRespostas, never by the same index: the last two names stand in the
// opposite order there.
constexpr const char* kResultados[] = {"LoginResult",
                                       "LogoutResult",
                                       "GravarResult",
                                       "AdicionarOperacaoTransporteResult",
                                       "RetificarOperacaoTransporteResult",
                                       "CancelarOperacaoTransporteResult",
                                       "ObterCodigoIdentificacaoOperacaoTransportePorIdOperacaoClienteResult",
                                       "ObterOperacaoTransportePdfResult",
                                       "AdicionarViagemResult",
                                       "AdicionarPagamentoResult",
                                       "CancelarPagamentoResult",
                                       "EncerrarOperacaoTransporteResult",
                                       "ConsultarTipoCargaResult",
                                       "AlterarDataLiberacaoPagamentoResult",
                                       "RegistrarQuantidadeDaMercadoriaNoDesembarqueResult",
                                       "RegistrarPagamentoQuitacaoResult"};

// Plain fields are overwritten on each reading, an absent one with its default. The PDF, the
// owner, vehicle and driver groups and the exception texts change only when their element is
// present, and the lists are added to. The function may throw halfway, so it must be given a copy,
// as LerRetorno_eFrete does.
void lerResultado(E r, TRetEnvio& ret) {
  ret.Versao = inteiroEstrito(texto(r, "Versao"), "Versao");
  ret.Sucesso = texto(r, "Sucesso");
  ret.ProtocoloServico = texto(r, "ProtocoloServico");
  ret.Token = texto(r, "Token");
  if (E pdf = grupo(r, "Pdf")) {
    std::string b64 = core::trimBlanks(pdf.text());
    // An empty Pdf element is taken as no document. Text that does not decode refuses the whole
    // result, so no success is reported beside a document that could not be read.
    if (!b64.empty()) {
      try {
        ret.PDF = pd::base64Decode(b64);
      } catch (const std::exception&) {
        throw FalhaLeitura("Pdf: Base64 inválido");
      }
    }
  }
  // The name is not read from the answer, so one left from an earlier document is dropped here.
  ret.PDFNomeArquivo.clear();
  ret.CodigoIdentificacaoOperacao = texto(r, "CodigoIdentificacaoOperacao");
  ret.Data = dataHora(texto(r, "Data"), "Data");
  ret.Protocolo = texto(r, "Protocolo");
  ret.DataRetificacao = dataHora(texto(r, "DataRetificacao"), "DataRetificacao");
  ret.QuantidadeViagens = digitos(texto(r, "QuantidadeViagens"), "QuantidadeViagens");
  ret.QuantidadePagamentos = digitos(texto(r, "QuantidadePagamentos"), "QuantidadePagamentos");
  ret.IdPagamentoCliente = texto(r, "IdPagamentoCliente");
  ret.ValorLiquido = decimal(texto(r, "ValorLiquido"), "ValorLiquido");
  ret.ValorQuebra = decimal(texto(r, "ValorQuebra"), "ValorQuebra");
  ret.ValorDiferencaDeFrete = decimal(texto(r, "ValorDiferencaDeFrete"), "ValorDiferencaDeFrete");
  // An absent state reads as ecEmViagem, so that value alone does not show that the operator sent
  // one.
  ret.EstadoCiot = codigo(texto(r, "EstadoCiot"), tpEstadoCIOT::ecEmViagem, StrToTpEstadoCIOT);

  if (E p = grupo(r, "Proprietario")) {
    auto& o = ret.Proprietario;
    o.CNPJ = texto(p, "CNPJ");
    o.TipoPessoa = codigo(texto(p, "TipoPessoa"), tpTipoPessoa::tpIndefinido, StrToTpTipoPessoa);
    o.RazaoSocial = texto(p, "RazaoSocial");
    o.RNTRC = texto(p, "RNTRC");
    o.Tipo = codigo(texto(p, "Tipo"), TpTipoProprietario::tpTAC, StrToTpTipoProprietario);
    o.TACouEquiparado = marca(texto(p, "TACouEquiparado"), "TACouEquiparado");
    o.DataValidadeRNTRC = data(texto(p, "DataValidadeRNTRC"), "DataValidadeRNTRC");
    o.RNTRCAtivo = marca(texto(p, "RNTRCAtivo"), "RNTRCAtivo");
    endereco(p, o.Endereco);
    telefones(p, o.Telefones);
  }
  if (E v = grupo(r, "Veiculo")) {
    auto& o = ret.Veiculo;
    o.Placa = texto(v, "Placa");
    o.Renavam = texto(v, "Renavam");
    o.Chassi = texto(v, "Chassi");
    o.RNTRC = texto(v, "RNTRC");
    o.NumeroDeEixos = digitos(texto(v, "NumeroDeEixos"), "NumeroDeEixos");
    o.CodigoMunicipio = digitos(texto(v, "CodigoMunicipio"), "CodigoMunicipio");
    o.Marca = texto(v, "Marca");
    o.Modelo = texto(v, "Modelo");
    o.AnoFabricacao = digitos(texto(v, "AnoFabricacao"), "AnoFabricacao");
    o.AnoModelo = digitos(texto(v, "AnoModelo"), "AnoModelo");
    o.Cor = texto(v, "Cor");
    o.Tara = digitos(texto(v, "Tara"), "Tara");
    o.CapacidadeKg = digitos(texto(v, "CapacidadeKg"), "CapacidadeKg");
    o.CapacidadeM3 = digitos(texto(v, "CapacidadeM3"), "CapacidadeM3");
    o.TipoRodado = codigo(texto(v, "TipoRodado"), TpTipoRodado::trNaoAplicavel, StrToTpTipoRodado);
    o.TipoCarroceria = codigo(texto(v, "TipoCarroceria"), TpTipoCarroceria::tcNaoAplicavel, StrToTpTipoCarroceria);
  }
  if (E m = grupo(r, "Motorista")) {
    auto& o = ret.Motorista;
    o.CPF = texto(m, "CPF");
    o.Nome = texto(m, "Nome");
    o.CNH = texto(m, "CNH");
    o.DataNascimento = data(texto(m, "DataNascimento"), "DataNascimento");
    o.NomeDeSolteiraDaMae = texto(m, "NomeDeSolteiraDaMae");
    endereco(m, o.Endereco);
    telefones(m, o.Telefones);
  }
  mensagens(r, "DocumentoViagem", ret.DocumentoViagem);
  mensagens(r, "DocumentoPagamento", ret.DocumentoPagamento);
  if (E tc = grupo(r, "TipoCargas")) {
    for (E t : tc.children("TipoCarga")) {
      auto& item = ret.TipoCarga.New();
      // The code is strict: an entry without one refuses the result, while an entry without a
      // description falls back to tpNaoAplicavel.
      item.Codigo = inteiroEstrito(texto(t, "CodigoTipoCarga"), "CodigoTipoCarga");
      item.Descricao = codigo(texto(t, "DescricaoTipoCarga"), tpTipoCarga::tpNaoAplicavel, StrToTpTipoCarga);
    }
  }
  if (E a = grupo(r, "AlterarDataLiberacaoPagamentoResult")) {
    auto& o = ret.AlterarDataLiberacaoPagamento;
    o.CodigoIdentificacaoOperacao = texto(a, "CodigoIdentificacaoOperacao");
    o.IdPagamentoCliente = texto(a, "IdPagamentoCliente");
    o.DataDeLiberacao = data(texto(a, "DataLiberacao"), "DataLiberacao");
  }
  if (E ex = grupo(r, "Excecao")) {
    ret.Mensagem = texto(ex, "Mensagem");
    ret.Codigo = texto(ex, "Codigo");
  }
}

}  // namespace

// The answer body parsed as outside XML; a body of several elements is read inside a
// wrapper of its own.
pd::XmlDocument lerCorpo(const std::string& corpo) {
  // A body with more than one top-level element is not a document by XML's rules, so the first
  // parse fails and the second reads it inside one root. A body broken in itself fails both times,
  // and the second exception goes to the caller.
  try {
    return pd::XmlDocument::parseUntrusted(corpo);
  } catch (const std::exception&) {
    return pd::XmlDocument::parseUntrusted("<corpo>" + corpo + "</corpo>");
  }
}

// Returns true only when the whole result was read, which says nothing of the operator's verdict:
// a refusal that reads well also returns true, with its outcome in Sucesso, Mensagem and Codigo.
// On false, ErroLeitura holds the reason and RetEnvio is unchanged.
bool TRetornoEnvio::LerRetorno_eFrete() {
  ErroLeitura.clear();
  pd::XmlDocument doc;
  try {
    doc = lerCorpo(Arquivo);
  } catch (const std::exception& e) {
    ErroLeitura = e.what();
    return false;
  }
  E raiz = doc.root();
  E resposta;
  for (const char* n : kRespostas)
    if ((resposta = raiz.find(n))) break;
  // An answer of no operation this reader knows, or one cut before its result, is
  // no answer at all.
  if (!resposta) {
    ErroLeitura = "elemento de resposta ausente em " + raiz.name();
    return false;
  }
  E resultado;
  for (const char* n : kResultados)
    if ((resultado = resposta.find(n))) break;
  if (!resultado) {
    ErroLeitura = "elemento de resultado ausente em " + resposta.name();
    return false;
  }
  // Two results, or a result saying its outcome twice, say two things: none is taken.
  if (resposta.children(resultado.name()).size() > 1) {
    ErroLeitura = "elemento " + resultado.name() + " repetido em " + resposta.name();
    return false;
  }
  // texto counts copies beside the first match only, and that match may lie in a deeper group.
  // Here the result's own direct children are counted for the fields that decide the outcome.
  for (const char* unico : {"Sucesso", "ProtocoloServico", "CodigoIdentificacaoOperacao"})
    if (resultado.children(unico).size() > 1) {
      ErroLeitura = std::string("elemento ") + unico + " repetido em " + resultado.name();
      return false;
    }
  // A result with a damaged field is refused whole: nothing of it is taken, so a
  // success it may announce never stands for fields that were not read.
  TRetEnvio lido = RetEnvio;
  try {
    lerResultado(resultado, lido);
  } catch (const FalhaLeitura& e) {
    ErroLeitura = e.what();
    return false;
  }
  // Reached only after every field was read, so RetEnvio goes from the old answer to the new one
  // in a single step.
  RetEnvio = std::move(lido);
  return true;
}

// Picks the reader by operator. For an operator without one it returns false and leaves
// ErroLeitura as it was.
bool TRetornoEnvio::LerXml() {
  switch (Integradora) {
    case TCIOTIntegradora::ieFrete:
      return LerRetorno_eFrete();
    case TCIOTIntegradora::iPamcard:
      return LerRetorno_Pamcard();
    default:
      return false;
  }
}

}  // namespace orvane::dfe::ciot
