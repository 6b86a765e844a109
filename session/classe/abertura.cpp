/*
 * Turns a table word or a typed command into an open record in the main window. A command is
 * normalised, split from its code and looked up; with a code it goes on to Abrirformulario,
 * without one its action simply runs. Abrirformulario maps the word to an action and a form,
 * brings that form forward and hands the code to the opener registered in the catalogue. The
 * window is reached only through JanelaPrincipal.
 */
#include "session/classe/abertura.h"

#include <charconv>
#include <limits>

#include "session/classe/catalogo.h"
#include "session/rotina/strings.h"
#include "core/text.h"

namespace orvane::app {

namespace {

// The words, in the order they are tested.
constexpr const char* kPalavras[] = {
    "tarefa",        "adntcliente",    "metrologia",    "mdfe",          "eventoemail",   "adntfornecedor",
    "autpagto",      "cheque",         "cliente",       "cobranca",      "condpagto",     "contrato",
    "conta",         "requisicaoproducao", "duplicata", "entrada",       "funcionario",   "equipamento",
    "tplocacao",     "fornecedor",     "movbancario",   "rota",          "movto",         "orcamento",
    "ordserv",       "regrast",        "ordproducao",   "pedido",        "pedidomaterial", "produto",
    "profissional",  "representante",  "tppedido",      "tpfaturamento", "tppedidomaterial", "tpcontrato",
    "tpordcompra",   "tporcamento",    "tpordproducao", "tpcte",         "veiculo",       "saida",
    "requisicao",    "solicitacao",    "cte",           "negociacao",    "tpentrada",     "tpproduto",
    "tpsaida",       "tprequisicao",   "tpsolicitacao", "tpequipamento", "tpordserv",     "transportadora",
    "transporte",    "rpa",            "ordcompra",     "cfop",          "locacao",
};

struct LinhaComando {
  const char* texto;
  const char* acao;
  const char* palavra;  // "": no code
};

// The texts are compared with input already in lower case and without accents, so an entry written
// otherwise would not match. The whole text must be equal, which keeps "tipo pedido" apart from
// "pedido".
constexpr LinhaComando kComandos[] = {
    {"tipo nota fiscal", "acttpsaida", "tpsaida"},
    {"contrato", "actcontrato", "contrato"},
    {"faturamento", "actFaturamento", ""},
    {"cliente", "actCliente", "cliente"},
    {"fornecedor", "actFornecedor", "fornecedor"},
    {"pedido", "actPedido", "pedido"},
    {"transportadora", "actTransportadora", "transportadora"},
    {"compra", "actentrada", "entrada"},
    {"orcamento", "actorcamento", "orcamento"},
    {"tipo pedido", "actTpPedido", ""},
    {"nota fiscal", "actsaida", "saida"},
    {"contas a receber", "actDuplicata", "duplicata"},
    {"contas a pagar", "actAutpagto", "autpagto"},
    {"caixa financeiro", "actcaixafinanceiro", ""},
    {"conta", "actConta", "conta"},
};

bool soDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<PalavraTabela> PalavraDaTabela(std::string_view tbl) {
  const std::string w = core::lowerAscii(tbl);
  for (const char* p : kPalavras) {
    if (w != p) continue;
    PalavraTabela r;
    r.palavra = w;
    r.codigo64 = w == "cliente" || w == "fornecedor" || w == "transportadora";
    // The word is known but keeps an empty action, which makes Abrirformulario return false.
    if (w == "rpa") return r;
    if (w == "tarefa") {
      r.acao = "Actmanagertarefa";
      r.formulario = "frmmanagertarefa";
    } else if (w == "movbancario") {
      r.acao = "actcaixafinanceiro";
      r.formulario = "frmcaixafinanceiro";
    } else {
      // The catalogue's own spelling of the action name is preferred; without an entry, "act" plus
      // the word stands.
      const ActionEntry* e = ActionCatalogue::instance().find("act" + w);
      r.acao = e ? e->name : "act" + w;
      r.formulario = "frm" + w;
    }
    return r;
  }
  return std::nullopt;
}

bool Abrirformulario(JanelaPrincipal& janela, std::string_view tbl, std::int64_t codigo) {
  std::optional<PalavraTabela> p = PalavraDaTabela(tbl);
  if (!p || p->acao.empty()) return false;
  if (!janela.acaoDisponivel(p->acao)) return false;
  // Checked before the action runs, so 3000000000 for pedido leaves the current form alone, while
  // cliente, fornecedor and transportadora accept it.
  if (!p->codigo64 && (codigo < std::numeric_limits<std::int32_t>::min() ||
                       codigo > std::numeric_limits<std::int32_t>::max()))
    return false;
  // The action is skipped when the form is already current. A false from it, as when the person
  // stays on the current form, stops the opening.
  if (core::lowerAscii(janela.formularioAtual()) != p->formulario && !janela.executarAcao(p->acao)) return false;
  const ActionCatalogue::Opener* abrir = ActionCatalogue::instance().opener(p->palavra);
  if (!abrir) return false;
  (*abrir)(codigo);
  return true;
}

std::optional<Comando> InterpretarComando(std::string_view texto) {
  std::string t = core::lowerAscii(core::trimBlanks(TXStr::RetiraAcentos(texto, true)));
  Comando c;
  std::size_t blank = t.rfind(' ');
  // Only a last word made of digits is a code: "cliente 15" gives cliente and 15, "nota fiscal"
  // stays whole, and "cliente -5" matches no command.
  if (blank != std::string::npos && soDigitos(std::string_view(t).substr(blank + 1))) {
    std::int64_t v = 0;
    const char* b = t.data() + blank + 1;
    auto [end, ec] = std::from_chars(b, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;  // out of range
    c.codigo = v;
    // The text is cut only after the number is read, because b points into it.
    t = core::trimBlanks(t.substr(0, blank));
  }
  for (const LinhaComando& l : kComandos)
    if (t == l.texto) {
      c.acao = l.acao;
      c.palavra = l.palavra;
      return c;
    }
  return std::nullopt;
}

void ExecutarComando(JanelaPrincipal& janela, std::string_view texto) {
  std::optional<Comando> c = InterpretarComando(texto);
  if (!c || !janela.acaoDisponivel(c->acao)) return;
  // Code 0 counts as no code, so "cliente 0" runs the action. "faturamento 3" does nothing, since
  // that command has no word.
  if (c->codigo != 0) {
    if (!c->palavra.empty()) Abrirformulario(janela, c->palavra, c->codigo);
    return;
  }
  janela.executarAcao(c->acao);
}

}  // namespace orvane::app
