/*
 * Fills a list of codes and names from a multiple-choice search, a typed code or a typed name.
 * Each route settles the table first and ends in Adicionardireto, which splits the codes, drops
 * repeats and finds the names. The table decides what a code is: a level for the nivel tables, a
 * document status column for "stdocumento", the text itself for the free-text tables, and
 * otherwise an integer. The rest removes items and proposes the completion of a name being typed.
 */
#include "ui/record/classe/lista_codigos.h"

#include <map>

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

using persistence::XRegistro;

namespace {

bool in(const std::string& t, std::initializer_list<const char*> l) {
  for (const char* s : l)
    if (t == s) return true;
  return false;
}

bool nivel(const std::string& t) { return in(t, {"grupo", "cntcusto", "plconta"}); }
bool textoLivre(const std::string& t) { return in(t, {"bairro", "cidade", "tag", "itcontcliente"}); }

// A static inside the function is built on first use, so a search can be registered even while
// other static objects are being initialised.
std::map<std::string, PesquisaMultipla>& multiplas() {
  static std::map<std::string, PesquisaMultipla> m;
  return m;
}

// Eighteen digits always fit in 64 bits, so the parse that follows this test cannot overflow.
// Signs and blanks are refused.
bool inteiroListaCodigos(const std::string& s) {
  return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string::npos;
}

// Turns a control name into a table name: "lsvCliente" and "edtcdCliente" both give "cliente". A
// name without a known prefix comes back whole, in lower case.
std::string semPrefixo(const std::string& nome) {
  const std::string n = core::lowerAscii(nome);
  if (n.rfind("lsv", 0) == 0) return n.substr(3);
  if (n.rfind("edtcd", 0) == 0 || n.rfind("edtnu", 0) == 0 || n.rfind("edtnm", 0) == 0) return n.substr(5);
  return n;
}

std::string nomeDe(const std::string& t, const std::string& codigo) {
  if (nivel(t)) return XRegistro::NomedoCampo(t, codigo, "nunivel", "string");
  if (t == "stdocumento") return XRegistro::NomedoCampo(t, codigo, "nustdocumento", "string");
  // A code that is not a plain integer gets an empty name instead of reaching the parse.
  if (!inteiroListaCodigos(codigo)) return {};
  return XRegistro::CodeToName(t, core::parseInt64(codigo));
}

}  // namespace

bool ListaCodigos::tem(const std::string& codigo) const {
  for (const Item& i : itens)
    if (i.codigo == codigo) return true;
  return false;
}

std::string ListaCodigos::codigos() const {
  std::string out;
  // The line break goes before every item but the first, giving "10\n25", the same form
  // Adicionardireto splits.
  for (std::size_t i = 0; i < itens.size(); ++i) out += (i ? "\n" : "") + itens[i].codigo;
  return out;
}

void registrarPesquisaMultipla(const std::string& tabela, PesquisaMultipla pesquisa) {
  multiplas()[core::lowerAscii(tabela)] = std::move(pesquisa);
}
void removerPesquisaMultipla(const std::string& tabela) { multiplas().erase(core::lowerAscii(tabela)); }
// The pointer survives the registration of other tables, because map entries do not move, but not
// the removal of this table's own entry.
const PesquisaMultipla* pesquisaMultipla(const std::string& tabela) {
  auto it = multiplas().find(core::lowerAscii(tabela));
  return it == multiplas().end() ? nullptr : &it->second;
}

std::string TFrm::TabelaDoComponente(const std::string& nome, bool supervisor) {
  const std::string t = semPrefixo(nome);
  // Several roles share one table, so "lsvatendente" leads to "funcionario"; "supervisor" is
  // mapped only when the caller asks for it.
  if (in(t, {"atendente", "responsavel"}) || (supervisor && t == "supervisor")) return "funcionario";
  if (in(t, {"remetente", "destinatario"})) return "cliente";
  return t;
}

void TFrm::Adicionardireto(const std::string& tbl, const std::string& cd, ListaCodigos& lsv) {
  const std::string t = core::lowerAscii(tbl);
  for (std::string codigo : core::split(cd, '\n')) {
    codigo = core::trimBlanks(codigo);
    if (!codigo.empty() && codigo.back() == '\r') codigo.pop_back();
    if (codigo.empty()) continue;
    // The padding comes before the repeat test, so "1" and "01" count as the same item type.
    if (t == "tpitem" && codigo.size() == 1) codigo = "0" + codigo;
    // Repeats are found by comparing text: outside "tpitem", "7" and "07" are two different codes.
    if (lsv.tem(codigo)) continue;
    ListaCodigos::Item item{codigo, {}};
    if (textoLivre(t)) item.nome = codigo;
    else if (t != "ordproducao") item.nome = nomeDe(t, codigo);
    lsv.itens.push_back(std::move(item));
  }
}

void TFrm::AdicionarListView(ListaCodigos& lsv, const std::string& nomeLista, const std::string& tabela) {
  const std::string t = tabela.empty() ? TabelaDoComponente(nomeLista, true) : core::lowerAscii(tabela);
  std::string codigos;
  // A registered search comes before the built-in choices, which is how the tables that raise
  // below can still offer a selection.
  if (auto m = multiplas().find(t); m != multiplas().end()) {
    codigos = m->second();
  } else if (in(t, {"cliente", "fornecedor", "produto", "ordproducao"})) {
    PesquisarTabela(t);  // raises: the table's own dialog is not installed
  } else if (in(t, {"transportadora", "funcionario"})) {
    const std::int64_t c = PesquisarTabela(t);
    // Zero means nothing was chosen; the codes stay empty and Adicionardireto then adds nothing.
    if (c != 0) codigos = core::formatInt(c);
  } else if (nivel(t) || t == "stdocumento") {
    codigos = pesquisas().PesquisarSql(t, "");
  } else {
    codigos = pesquisas().LocalizarMultiSelect(t, false, "");
  }
  Adicionardireto(t, codigos, lsv);
}

void TFrm::AdicionarCodigoListView(ListaCodigos& lsv, const std::string& nomeLista, std::string& edtcd, char32_t& key,
                                   const std::string& tabela) {
  if (key != 13) return;
  // Enter is consumed before the code is checked, so the caller sees key 0 even when the code is
  // blank or unknown.
  key = 0;
  std::string t = tabela.empty() ? semPrefixo(nomeLista) : core::lowerAscii(tabela);
  const std::string codigo = core::trimBlanks(edtcd);
  if (codigo.empty()) return;
  bool existe = false;
  if (nivel(t)) {
    existe = !XRegistro::NomedoCampo(t, codigo, "nunivel", "string").empty();
  } else if (t == "stdocumento") {
    existe = !XRegistro::NomedoCampo(t, codigo, "nustdocumento", "string").empty();
  } else {
    if (in(t, {"atendente", "responsavel"})) t = "funcionario";
    existe = inteiroListaCodigos(codigo) && XRegistro::CodigoExiste(t, core::parseInt64(codigo));
  }
  // An unknown code stays in the edit. A known one is cleared from it below, even if the list
  // already held it.
  if (!existe) return;
  Adicionardireto(t, codigo, lsv);
  edtcd.clear();
}

void TFrm::AdicionarNomeListView(ListaCodigos& lsv, const std::string& nomeEdit, std::string& edtnm, char32_t& key,
                                 const std::string& tabela) {
  if (key != 13) return;
  key = 0;
  const std::string t = tabela.empty() ? TabelaDoComponente(nomeEdit) : core::lowerAscii(tabela);
  const std::string nome = edtnm;
  // Free text needs no lookup, as the text is its own code; a blank entry adds nothing but still
  // clears the edit.
  if (textoLivre(t)) {
    if (!core::trimBlanks(nome).empty()) Adicionardireto(t, nome, lsv);
    edtnm.clear();
    return;
  }
  std::string codigo;
  if (nivel(t) || t == "stdocumento") {
    const std::string coluna = nivel(t) ? "nunivel" : "nustdocumento";
    codigo = XRegistro::StrdoStr(t, nome, coluna, "nm" + t);
    // Without a matching name nothing is added and the typed text remains.
    if (codigo.empty()) return;
  } else {
    codigo = core::formatInt(XRegistro::NameToCode(t, nome));
  }
  Adicionardireto(t, codigo, lsv);
  edtnm.clear();
}

void TFrm::ExcluirListView(ListaCodigos& lsv, bool botodos) {
  if (lsv.itens.empty()) return;
  if (botodos) {
    lsv.itens.clear();
  } else if (lsv.foco >= 0 && lsv.foco < static_cast<int>(lsv.itens.size())) {
    lsv.itens.erase(lsv.itens.begin() + lsv.foco);
  }
  // Erasing shifts the positions after it, so the old focus would point at another item. A focus
  // outside the list removes nothing.
  lsv.foco = -1;
}

std::optional<TFrm::Completar> TFrm::PreencherNomeListView(const std::string& texto, const std::string& nomeEdit,
                                                           const std::string& tabela) {
  if (texto.empty()) return std::nullopt;
  // The table name forms part of the SQL text and of its column names, so it passes the identifier
  // check before the statement is built.
  const std::string t =
      core::checkSqlIdentifier(tabela.empty() ? TabelaDoComponente(nomeEdit) : core::lowerAscii(tabela));
  // The typed text is a prefix as it is: "%" and "_" are letters of a name here, not patterns.
  std::string sql = "select first 1 cd" + t + ", nm" + t + " from " + t + " where nm" + t + " starting with :nome";
  platform::db::Params p;
  p.add("nome", texto);
  if (persistence::session().tabelas().boempresa(t)) {
    sql += " and cdempresa=:cdempresa";
    p.add("cdempresa", persistence::session().cdempresa());
  }
  // With "first 1", the order makes the suggestion the first matching name in sequence: "MAR"
  // offers "MARCOS" before "MARIA".
  sql += " order by nm" + t;
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  if (!st.fetch()) return std::nullopt;
  Completar c;
  c.codigo = st.asString(0);
  c.texto = st.asString(1);
  // Start and length count characters, not bytes, and mark the part the person has not typed:
  // "MAR" completed to "MARIA" gives start 3 and length 2.
  c.inicio = static_cast<int>(core::utf8Length(texto));
  c.tamanho = static_cast<int>(core::utf8Length(c.texto)) - c.inicio;
  if (c.tamanho < 0) c.tamanho = 0;
  tr.commit();
  return c;
}

std::vector<std::string> TFrm::ConfigurarCDESTCIVEL() {
  return {"SOLTEIRO", "CASADO", "DIVORCIADO", "VIÚVO", "SEPARADO", "UNIAO ESTAVEL"};
}

}  // namespace orvane::ui
