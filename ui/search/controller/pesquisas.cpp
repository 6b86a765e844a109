/*
 * Decides which search opens for a table and returns the code chosen in it. Dialogs are kept in
 * maps under the table word in lower case, one map for the plain dialogs and two for the variants
 * with and without new-record buttons. A request for a variant falls back to the plain route,
 * which falls back to the installed Pesquisas object.
 */
#include "ui/search/controller/pesquisas.h"

#include <map>
#include <set>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::ui {

namespace {

Pesquisas*& instalada() {
  static Pesquisas* p = nullptr;
  return p;
}

std::map<std::string, PesquisaTabela>& registro() {
  static std::map<std::string, PesquisaTabela> r;
  return r;
}

std::map<std::string, PesquisaTabela>& registroNovo(bool bonovo) {
  static std::map<std::string, PesquisaTabela> com, sem;
  return bonovo ? com : sem;
}

// A table listed here never falls through to the generic name search: until its dialog is
// registered, PesquisarTabela raises an error. The words must be in lower case, as they are
// compared after lowering.
const std::set<std::string>& proprias() {
  static const std::set<std::string> s = {
      "adntcliente", "adntfornecedor", "pedidomaterial", "ordcompra", "solicitacao", "produto", "autpagto",
      "duplicata", "cobranca", "cheque", "movto", "movbancario", "parcelamento", "negociacao",
      "transportadoravale", "transportadora", "veiculo", "transporte", "mdfe", "cte", "ciotdoc", "locacao",
      "equipamento", "contrato", "ordserv", "faturamento", "corridaquimica", "metrologia", "ordproducao",
      "requisicaoproducao", "requisicao", "funcionario", "rhocorrencia", "rhhora", "rhmaster", "treinamento",
      "pedido", "orcamento", "conferenciapedido", "saida", "entrada", "fornecedor", "cliente", "lp1a",
      "ativopiscofins"};
  return s;
}

}  // namespace

Pesquisas& pesquisas() {
  if (!instalada()) throw std::logic_error("nenhuma pesquisa instalada");
  return *instalada();
}

// Only the pointer is stored, so the object stays the caller's and must outlive its use here.
// Passing null uninstalls it, and pesquisas() then throws.
void setPesquisas(Pesquisas* p) { instalada() = p; }

void registrarPesquisaTabela(const std::string& tabela, PesquisaTabela pesquisa) {
  registro()[core::lowerAscii(tabela)] = std::move(pesquisa);
}

void removerPesquisaTabela(const std::string& tabela) {
  registro().erase(core::lowerAscii(tabela));
  registroNovo(true).erase(core::lowerAscii(tabela));
  registroNovo(false).erase(core::lowerAscii(tabela));
}

void registrarPesquisaTabelaNovo(const std::string& tabela, bool bonovo, PesquisaTabela pesquisa) {
  registroNovo(bonovo)[core::lowerAscii(tabela)] = std::move(pesquisa);
}

std::int64_t PesquisarTabelaNovo(const std::string& tabela, bool bonovo) {
  auto& r = registroNovo(bonovo);
  auto it = r.find(core::lowerAscii(tabela));
  // An empty function counts as not installed, since calling one would throw
  // std::bad_function_call.
  if (it != r.end() && it->second) return it->second();
  return PesquisarTabela(tabela);
}

// The pointer leads into the map: it survives other registrations but dangles once the table is
// removed.
const PesquisaTabela* pesquisaTabela(const std::string& tabela) {
  auto it = registro().find(core::lowerAscii(tabela));
  return it == registro().end() ? nullptr : &it->second;
}

bool temPesquisaPropria(const std::string& tabela) { return proprias().count(core::lowerAscii(tabela)) > 0; }

std::int64_t PesquisarTabela(const std::string& tabela) {
  const std::string t = core::lowerAscii(tabela);
  // An installed dialog comes first, even for grupo.
  if (const PesquisaTabela* p = pesquisaTabela(t)) return (*p)();
  if (t == "grupo") {
    // This search gives a level number, so it is looked up in nunivel to get the code; an empty
    // level means cancelled and becomes 0.
    const std::string nivel = pesquisas().PesquisarSql("grupo", "");
    return nivel.empty() ? 0 : persistence::XRegistro::StrToCode("grupo", nivel, "nunivel");
  }
  if (temPesquisaPropria(t)) {
    // Without a session there is no display name to read, so the message shows the table word
    // itself.
    std::string exibe = persistence::hasSession() ? persistence::session().tabelas().nmexibe(t) : t;
    throw core::ValidationError("A pesquisa de " + exibe + " ainda não está disponível.");
  }
  return pesquisas().Localizar(t, false, "");
}

}  // namespace orvane::ui
