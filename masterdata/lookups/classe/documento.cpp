/*
 * Validates and formats CPF, CNPJ and state registration numbers and checks them in a form's row.
 * The Validar functions return a message, empty when the number is accepted; the Consistir
 * functions turn it into a ValidationError that names the field. For CPF and CNPJ a valid number
 * then goes through repeticao, which uses procurarRepetido to look for another record holding it
 * and either refuses it or asks the person. The state registration is not checked for repetition.
 */
#include "masterdata/lookups/classe/documento.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/lookups/classe/inscricao_estadual.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;

namespace {

// Longer texts come back uncut.
std::string padLeft(std::string s, std::size_t n) {
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  return s;
}

// True for an empty text as well.
bool apenasPontuacao(std::string_view s) {
  for (char c : s)
    if (c != '.' && c != '-' && c != '/' && c != ' ') return false;
  return true;
}

}  // namespace

// The tests run from general to specific, so the message names the first thing wrong: blank,
// letters, length, then the number itself.
std::string ValidarCPF(std::string_view cpf) {
  std::string d = platform::dfe::lettersAndDigits(cpf);
  if (d.empty()) return "CPF não informado.";
  if (d != digitos(d)) return "CPF " + std::string(cpf) + " inválido: só pode conter números.";
  if (d.size() != 11) return "CPF " + std::string(cpf) + " inválido: deve ter 11 dígitos.";
  if (!platform::dfe::validarCPF(d)) return "CPF " + std::string(cpf) + " inválido.";
  return {};
}

// Unlike the CPF, letters are accepted, which is why the message speaks of characters and not
// digits.
std::string ValidarCNPJ(std::string_view cnpj) {
  std::string d = platform::dfe::lettersAndDigits(cnpj);
  if (d.empty()) return "CNPJ não informado.";
  if (d.size() != 14) return "CNPJ " + std::string(cnpj) + " inválido: deve ter 14 caracteres.";
  if (!platform::dfe::validarCNPJ(d)) return "CNPJ " + std::string(cnpj) + " inválido.";
  return {};
}

std::string ValidarIE(std::string_view inscricao, std::string_view uf) {
  return ValidarInscricaoEstadual(inscricao, uf);
}

// "123456789" becomes "001.234.567-89". The padding also keeps substr within the text, as it
// throws when it starts past the end; digits beyond the eleventh stay in the last group.
std::string FormatarCPF(std::string_view cpf) {
  std::string d = padLeft(digitos(cpf), 11);
  return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
}

// "12345678000195" becomes "12.345.678/0001-95"; procurarRepetido relies on this form to find
// numbers stored with the mask.
std::string FormatarCNPJ(std::string_view cnpj) {
  std::string d = padLeft(platform::dfe::lettersAndDigits(cnpj), 14);
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
}

bool CNPJZerado(std::string_view cnpj) { return platform::dfe::lettersAndDigits(cnpj) == "00000000000000"; }

// ---------------------------------------------------------------- dataset checks

Repetido procurarRepetido(db::Dataset& ds, const std::string& tabela, const std::string& coluna,
                          const std::string& valor) {
  // The key column is "cd" plus the table name, such as `cdcliente`. A row whose key is absent or
  // null has no record of its own to leave out of the search.
  const int k = ds.fieldIndex("cd" + tabela);
  return procurarRepetido(tabela, coluna, valor,
                          k >= 0 && !ds.field(k).isNull() ? ds.field(k).value() : core::Value(core::Null{}));
}

Repetido procurarRepetido(const std::string& tabela, const std::string& coluna, const std::string& valor,
                          const core::Value& proprio) {
  // Table and column names cannot be bound as parameters and are joined into the SQL text, so they
  // are checked first; the values are bound.
  const std::string& t = core::checkSqlIdentifier(tabela);
  std::string chave = "cd" + t;
  const std::string& c = core::checkSqlIdentifier(coluna);
  std::string condicao = c + "=:valor";
  db::Params p{{"valor", valor}};
  const std::string semMascara = platform::dfe::lettersAndDigits(valor);
  // A CNPJ may be stored with or without its mask, so a complete one is searched as typed, bare
  // and masked. Otherwise "12345678000195" would not match a stored "12.345.678/0001-95".
  if (core::lowerAscii(c) == "nucnpj" && semMascara.size() == 14) {
    condicao = c + " in (:valor, :semmascara, :mascarado)";
    p.add("semmascara", semMascara);
    p.add("mascarado", FormatarCNPJ(semMascara));
  }
  std::string sql = "select first 1 " + chave + " from " + t + " where " + condicao;
  // The company table holds every company: its rows are compared with all others.
  if (core::lowerAscii(t) != "empresa" && session().tabelas().boempresa(t)) {
    sql += " and cdempresa=:cdempresa";
    p.add("cdempresa", session().cdempresa());
  }
  // Without this, saving an existing record would report it as a repetition of itself.
  if (!core::isNull(proprio)) {
    sql += " and " + chave + "<>:proprio";
    p.add("proprio", proprio);
  }
  core::Value v = session().confire().scalar(sql, p);
  Repetido r;
  // An empty `codigo` tells the caller that there is no repetition.
  if (core::isNull(v)) return r;
  // The type of the value depends on the table's key column.
  if (auto* x = std::get_if<std::int64_t>(&v)) r.codigo = core::formatInt(*x);
  else if (auto* x = std::get_if<std::int32_t>(&v)) r.codigo = core::formatInt(*x);
  else if (auto* x = std::get_if<std::string>(&v)) r.codigo = *x;
  if (!r.codigo.empty()) r.nome = nomeDoCodigo(t, core::parseInt64(r.codigo));
  return r;
}

namespace {

// With `permitida` false a repetition is an error on the field; with it true the person decides,
// and any answer but Yes throws core::Abort.
void repeticao(db::Dataset& ds, const std::string& tabela, const std::string& exibe, bool permitida,
               const std::string& campo, const std::string& rotulo) {
  std::string valor = ds.field(campo).asString();
  Repetido r = procurarRepetido(ds, tabela, campo, valor);
  if (r.codigo.empty()) return;
  std::string texto = rotulo + " " + valor + " repetido no " + exibe + "\r" + r.codigo + " - " + r.nome + "!";
  if (!permitida) throw core::ValidationError(texto, campo);
  if (session().interaction().ask(core::MessageKind::Information, texto + "!\r" + "Deseja continuar?",
                                  core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    throw core::Abort();
}

}  // namespace

void ConsistirCPFDataSet(db::Dataset& ds, const std::string& tabela, const std::string& exibe, bool permitida) {
  db::Field f = ds.field("nucpf");
  if (f.isNull()) return;
  std::string cpf = f.asString();
  // The zeroed CPF passes when `cdpais` is not 1058, but only in exactly this masked form.
  if (cpf == "000.000.000-00" && ds.hasField("cdpais") && ds.field("cdpais").asInt64() != 1058) return;
  // A mask left unfilled has no digits and counts as blank.
  if (digitos(cpf).empty()) return;
  std::string erro = ValidarCPF(cpf);
  if (!erro.empty()) throw core::ValidationError(erro, "nucpf");
  // The search comes last, so the database is queried only for a valid number.
  repeticao(ds, tabela, exibe, permitida, "nucpf", "CPF");
}

void ConsistirCNPJDataSet(db::Dataset& ds, const std::string& tabela, const std::string& exibe, bool permitida) {
  db::Field f = ds.field("nucnpj");
  if (f.isNull()) return;
  std::string cnpj = f.asString();
  if (platform::dfe::lettersAndDigits(cnpj).empty() || apenasPontuacao(cnpj)) return;
  // State "99" may carry a zeroed CNPJ, masked or not; it skips the repetition search too, so
  // several records can share it.
  if (ds.hasField("cduf") && ds.field("cduf").asString() == "99" && CNPJZerado(cnpj)) return;
  std::string erro = ValidarCNPJ(cnpj);
  if (!erro.empty()) throw core::ValidationError(erro, "nucnpj");
  repeticao(ds, tabela, exibe, permitida, "nucnpj", "CNPJ");
}

void ConsistirIEDataSet(db::Dataset& ds, const FormularioIE& form) {
  std::string ie = ds.field("nuinscest").isNull() ? std::string() : ds.field("nuinscest").asString();
  if (ie.empty()) return;
  // The number is validated against its state, so a filled registration needs one. The form's
  // callbacks are optional and run before the throw, which leaves the function.
  if (ds.field("cduf").isNull()) {
    if (form.primeiraPagina) form.primeiraPagina();
    throw core::ValidationError("Unidade Federativa obrigatório para validação da Inscrição Estadual!", "cduf");
  }
  std::string erro = ValidarIE(ie, referencias().sguf(ds.field("cduf").asInteger()));
  if (erro.empty()) return;
  if (form.primeiraPagina) form.primeiraPagina();
  // An invalid number stops the row only when `tppessoa` is "J"; with another value, or without
  // that field, the function returns normally.
  if (ds.hasField("tppessoa") && ds.field("tppessoa").asString() == "J") {
    if (form.grupoPessoaJuridica) form.grupoPessoaJuridica();
    throw core::ValidationError(erro, "nuinscest");
  }
}

}  // namespace orvane::masterdata
