/*
 * Drives the data side of a generic table dialog: the catalogue row of a table gives the SELECT,
 * the title and the rights, and one query holds the rows. ConfigurarTabela comes first, since it
 * loads that catalogue row, opens the query and hangs the handlers on it. From then on the work is
 * event-driven: inserting runs novoRegistro, typing in certain columns runs their validators,
 * posting runs antesPostar and deleting runs antesExcluir. In counter mode a memory copy replaces
 * the query as what dados() shows. Rules set by the caller are run beside the built-in ones.
 */
#include "ui/dialogs/controller/dlttabela.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text_choice.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/registro.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/record/classe/colunas.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

namespace db = platform::db;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

// The comparison is exact and minds the case, so names passed in must already be in lower case to
// match the lists below.
bool in(const std::string& t, std::initializer_list<const char*> list) {
  for (const char* s : list)
    if (t == s) return true;
  return false;
}

core::Interaction& person() { return persistence::session().interaction(); }

// A column the query does not have reads as empty text, which lets callers ask for optional
// columns without testing first.
std::string texto(const db::Dataset& ds, const std::string& campo) {
  return ds.hasField(campo) ? ds.field(campo).asString() : std::string();
}

// Digits only, and within 64 bits.
std::optional<std::int64_t> inteiro(const std::string& s) {
  // The sign is taken off before the digits are checked, so "-" alone is left empty and gives
  // nothing, as do "+5" and "12a". Eighteen digits is the longest length that fits 64 bits
  // whatever the digits are: 999999999999999999 is below the limit of about 9.22 x 10^18, while
  // some nineteen-digit numbers are above it.
  std::string t = core::trimBlanks(s);
  bool negativo = !t.empty() && t[0] == '-';
  if (negativo) t.erase(0, 1);
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::int64_t v = core::parseInt64(t);
  return negativo ? -v : v;
}

}  // namespace

bool TRecTabela::TabelasLog() const {
  return in(nmtabela, {"logorcamento", "logpedido", "logsaida", "logentrada"});
}

// Log tables count as revision tables too, so code that treats the two differently must ask
// TabelasLog first, as campoMemo does.
bool TRecTabela::TabelasRevisao() const {
  return TabelasLog() || in(nmtabela, {"orcamentorevisao", "ordservrevisao", "solicitacaorevisao", "requisicaorevisao",
                                       "ordcomprarevisao", "locacaorevisao"});
}

// Turns the change text of a log row into a root label and one "column: value" line per column, in
// the order of the text. For `logpedido`, {"pedido":{"vltotal":10}} gives the root "pedido" and
// the line "vltotal: 10", with the column's display name in place of "vltotal" when exibir returns
// one. A table that is no log, or a text of another shape, gives nothing.
std::optional<ArvoreLog> MontarArvoreLog(const std::string& tabela, const std::string& sqlScript,
                                         const std::function<std::string(const std::string&)>& exibir) {
  static const std::map<std::string, std::string> raizes = {
      {"logorcamento", "orcamento"}, {"logentrada", "entrada"}, {"logsaida", "saida"}, {"logpedido", "pedido"}};
  static const std::map<std::string, std::string> rotulos = {
      {"orcamento", "orçamento"}, {"entrada", "compra"}, {"saida", "nota fiscal"}, {"pedido", "pedido"}};
  auto r = raizes.find(core::lowerAscii(tabela));
  if (r == raizes.end()) return std::nullopt;
  // A row's change text is one document with its columns: anything nested
  // deeper is no change text, and is not walked (writing it out would recurse
  // as deep as it goes).
  bool fundo = false;
  // The ordered variant of the JSON type keeps the columns as they were written; the plain one
  // would sort them by name. The last argument turns parse exceptions off, so a malformed text
  // comes back as discarded and is caught by the test below.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(
      sqlScript,
      [&fundo](int profundidade, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        // Once the limit is passed the flag stays set and the callback refuses each later event,
        // so nothing more is kept. The flag is tested on its own afterwards because a discarded
        // inner value need not make the whole document discarded.
        if (profundidade > 32) fundo = true;
        return !fundo;
      },
      false);
  if (fundo || j.is_discarded() || !j.is_object() || !j.contains(r->second) || !j[r->second].is_object())
    return std::nullopt;
  ArvoreLog a;
  a.raiz = rotulos.at(r->second);
  for (auto& [nome, valor] : j[r->second].items()) {
    // Text is taken as it is, since dump() would add quotes and escapes; numbers, nulls and nested
    // values are written out as JSON. The quotes are then removed from either form, including any
    // inside the text itself.
    std::string v = valor.is_string() ? valor.get<std::string>() : valor.dump();
    std::erase(v, '"');
    std::string display = exibir ? exibir(nome) : std::string();
    a.itens.push_back((display.empty() ? nome : display) + ": " + v);
  }
  return a;
}

// One set of hooks shared by the whole program, created on first use. The hooks may be empty:
// whoever calls one must test it, as revisaoKmHorimetro does.
ServicosDltTabela& servicosDltTabela() {
  static ServicosDltTabela s;
  return s;
}

// Only ties the query to the session's connection. The catalogue row is still blank here, so
// nomeTabela() has no name to give until ConfigurarTabela has run.
TDltTabela::TDltTabela(TRecTabela rec) : frectabela(std::move(rec)) {
  fqry = std::make_unique<db::Query>(persistence::session().confire());
}

TDltTabela::~TDltTabela() = default;

std::string TDltTabela::nomeTabela() const { return core::lowerAscii(fTabela.nmtabela); }

// What the dialog should show and move through: the memory table once counter mode has built it,
// the query otherwise. Code that writes to the database goes through the query directly.
db::Dataset& TDltTabela::dados() { return fmtb ? *fmtb : static_cast<db::Dataset&>(*fqry); }

// The rows when the catalogue keeps no SELECT of the table: those of the
// parent (the link column) and of the company, as far as the table has them.
std::string TDltTabela::sqlPadrao() const {
  // Names cannot be bound as parameters, so the table and the link column pass through
  // checkSqlIdentifier before they are joined into the text. With table `itcontcliente`, link
  // column `cdcliente` and a company column, the result starts "select * from itcontcliente where
  // cdcliente=:codigo and cdempresa=:cdempresa".
  const std::string t = core::checkSqlIdentifier(nomeTabela());
  std::vector<std::string> where;
  if (!frectabela.nmcodigo.empty())
    where.push_back(core::checkSqlIdentifier(core::lowerAscii(frectabela.nmcodigo)) + "=:codigo");
  if (persistence::TInterbase::ExisteCampoNaTabela(t, "cdempresa")) where.push_back("cdempresa=:cdempresa");
  std::string sql = "select * from " + t;
  for (std::size_t i = 0; i < where.size(); ++i) sql += (i == 0 ? " where " : " and ") + where[i];
  // A composite key comes with its columns parted by semicolons, which ORDER BY does not accept:
  // "CDEMPRESA;CDITEM" becomes "cdempresa,cditem". A table without a primary key is left
  // unordered.
  const std::string chave = persistence::TInterbase::FirebirdCampoChavePrimaria(t);
  if (!chave.empty()) {
    std::string ordem = core::lowerAscii(chave);
    std::replace(ordem.begin(), ordem.end(), ';', ',');
    sql += " order by " + ordem;
  }
  return sql;
}

// The first parameter is the parent's code, the second the company; every
// parameter named CDNATUREZA takes the options' nature.
void TDltTabela::preencherParametros() {
  // The statement is prepared only to learn its parameter names, in a read-only transaction that
  // ends with the inner block. The query must already have its SQL by then.
  std::vector<std::string> nomes;
  {
    db::Transaction tr(fqry->connection(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, fqry->sql());
    nomes = st.paramNames();
  }
  fqry->clearParams();
  for (std::size_t i = 0; i < nomes.size(); ++i) {
    // A known name wins over the position, so ":cdempresa" in first place still takes the company
    // and not the parent's code. Position only decides for other names: in "cdcliente=:a and
    // cdempresa=:b", a takes the code and b the company. An unknown name from the third place on
    // is given no value.
    const std::string n = core::upperAscii(nomes[i]);
    if (n == "CDNATUREZA")
      fqry->setParam(nomes[i], frectabela.cdnatureza);
    else if (n == "CDEMPRESA")
      fqry->setParam(nomes[i], persistence::session().cdempresa());
    else if (n == "CODIGO")
      fqry->setParam(nomes[i], frectabela.codigo);
    else if (i == 0)
      fqry->setParam(nomes[i], frectabela.codigo);
    else if (i == 1)
      fqry->setParam(nomes[i], persistence::session().cdempresa());
  }
}

// The order of the steps matters. The catalogue row comes first because the SQL, the title and
// nomeTabela() depend on it; the parameters need the SQL; the rights and validators look at
// columns that exist only once the query is open. The caller's `aberta` rule runs last and finds
// everything in place.
void TDltTabela::ConfigurarTabela() {
  if (!fTabela.SelectWhere("nmtabela=" + core::quoteSql(core::upperLatin(frectabela.nmtabela))))
    throw core::ValidationError(persistence::tabelaNaoCadastrada(frectabela.nmtabela));
  // The choice between the two SELECTs is made before the blank test: when the second is asked for
  // and is blank, the default SELECT is used, not the first one.
  std::string sql = frectabela.bodssql2 ? fTabela.dssql2 : fTabela.dssql;
  if (core::trimBlanks(sql).empty()) sql = sqlPadrao();
  fqry->setSql(sql);

  ftitulo = fTabela.nmexibe;
  if (modoAjustes()) {
    if (frectabela.cdnatureza == "C") ftitulo = "Outros Créditos";
    if (frectabela.cdnatureza == "D") ftitulo = "Estorno Débito";
  }
  preencherParametros();

  // The handlers keep a pointer to this object, so it must stay at the same address for as long as
  // the query can fire them. The before handlers refuse by throwing, which stops the operation
  // before the row is touched.
  fqry->onNewRecord = [this](db::Dataset& ds) { novoRegistro(ds); };
  fqry->beforePost = [this](db::Dataset& ds) { antesPostar(ds); };
  fqry->beforeInsert = [this](db::Dataset&) {
    if (!podeInserir()) throw core::Abort();
  };
  fqry->beforeEdit = [this](db::Dataset&) {
    if (!podeAlterar()) throw core::Abort();
  };
  // The right to delete is tested before any rule about the row, so a person without it gets no
  // message about the row's content.
  fqry->beforeDelete = [this](db::Dataset& ds) {
    if (!podeExcluir()) throw core::Abort();
    antesExcluir(ds);
  };
  // Every post and delete writes at once: the table is announced as changed.
  fqry->afterPost = [this](db::Dataset& ds) {
    if (fregras.gravada) fregras.gravada(ds);
    persistence::avisarTabela(nomeTabela());
  };
  // Deletions are reported through the same `gravada` rule as posts; a rule that must tell them
  // apart cannot do so by which rule was called.
  fqry->afterDelete = [this](db::Dataset& ds) {
    if (fregras.gravada) fregras.gravada(ds);
    persistence::avisarTabela(nomeTabela());
  };
  fqry->setUpdateTable(nomeTabela());
  fqry->open();
  for (int i = 0; i < fqry->fieldCount(); ++i) fqry->setReadOnly(fqry->fieldDef(i).name, false);

  // Outside the general table form, a table without a company column is shown but not edited. Log
  // tables and those the catalogue marks as read-only are never editable, in either form.
  feditavel = (fgeral || fqry->hasField("cdempresa")) && !frectabela.TabelasLog() && fTabela.boreadonly != "S";
  // The general form ignores the rights the caller passed and takes the catalogue's. Anything
  // other than "N" allows the operation, so a blank flag allows it.
  if (fgeral) {
    frectabela.boinserir = fTabela.boinsert != "N";
    frectabela.boalterar = fTabela.boupdate != "N";
    frectabela.boexcluir = fTabela.bodelete != "N";
  }
  // When the caller brings its own rights rule, the demand for a company column is dropped from
  // feditavel and the rule is told whether the column exists, so that it can decide. The log and
  // read-only limits still hold.
  if (fregras.direitos) {
    feditavel = !frectabela.TabelasLog() && fTabela.boreadonly != "S";
    fregras.direitos(fTabela, fqry->hasField("cdempresa"), frectabela.boinserir, frectabela.boalterar, frectabela.boexcluir);
  }
  // The operations the catalogue forbids for the table, whatever the caller allows.
  const OperacoesGrade restricoes = RestricoesOperacao(fTabela.cdtabela);
  // Joined with "and", the restrictions can only take a right away. They stay after the general
  // form's flags and the caller's rule, either of which could otherwise grant the operation again.
  frectabela.boinserir = frectabela.boinserir && restricoes.inserir;
  frectabela.boexcluir = frectabela.boexcluir && restricoes.excluir;
  frectabela.boalterar = frectabela.boalterar && restricoes.alterar;
  if (modoContador()) aplicarContador();
  ligarValidadores();
  if (fregras.aberta) fregras.aberta(*fqry);
}

std::string TDltTabela::campoMemo() const {
  // Log tables are tested first because TabelasRevisao also answers true for them; the other way
  // round they would be given the revision column.
  if (frectabela.TabelasLog()) return "sql_script";
  if (frectabela.TabelasRevisao()) return "dsrevisao";
  return {};
}

// Counter mode: the rows are copied into a memory table and each shows the
// current value of the sequence it names; only "Alterar Contador" changes them.
void TDltTabela::aplicarContador() {
  fmtb = std::make_unique<db::Dataset>();
  fmtb->copyFrom(*fqry, true);
  for (int i = 0; i < fmtb->fieldCount(); ++i) fmtb->setReadOnly(fmtb->fieldDef(i).name, false);
  // Edits pass only while fcontadorLivre is set, so code that changes a counter must raise the
  // flag just around its own edit and lower it afterwards. Inserts and deletes have no such
  // opening.
  auto so = [this](db::Dataset&) {
    if (!fcontadorLivre) throw core::Abort();
  };
  fmtb->beforeInsert = [](db::Dataset&) { throw core::Abort(); };
  fmtb->beforeDelete = [](db::Dataset&) { throw core::Abort(); };
  fmtb->beforeEdit = so;
  if (!fmtb->hasField("nmgenerator") || !fmtb->hasField("nucontador")) return;
  fcontadorLivre = true;
  for (fmtb->first(); !fmtb->eof(); fmtb->next()) {
    const std::string g = core::trimBlanks(fmtb->field("nmgenerator").asString());
    // A row that names no sequence, or one the database does not have, keeps the number stored in
    // the table.
    if (g.empty() || !persistence::TInterbase::ExisteGenerator(g)) continue;
    fmtb->edit();
    fmtb->field("nucontador").setInt64(persistence::TInterbase::ObterValorGenerator(g));
    fmtb->post();
  }
  fcontadorLivre = false;
  fmtb->first();
}

// Does nothing outside counter mode or without rows. Cancelling the box changes nothing, and an
// answer left blank stands for the current value: with 120 shown, a blank answer sets 120 again,
// while "12a" is refused.
void TDltTabela::AlterarContador() {
  if (!modoContador() || !fmtb || fmtb->isEmpty()) return;
  const std::string atual = texto(*fmtb, "nucontador");
  // The box starts with the sequence's current value.
  auto resposta = core::askTextFrom(person(), "Alterar o contador", "Informe o número do contador", atual);
  if (!resposta) return;
  const std::string valor = core::trimBlanks(*resposta).empty() ? atual : core::trimBlanks(*resposta);
  const auto n = inteiro(valor);
  if (!n) throw core::ValidationError("O contador deve ser um número inteiro.");
  // As a counter row itself: the numbers it hands out are never negative.
  if (*n < 0) throw core::ValidationError("Contador não pode ser negativo.");
  const std::string g = core::trimBlanks(texto(*fmtb, "nmgenerator"));
  // The name goes into DDL: only a sequence the database really has.
  if (g.empty() || !persistence::TInterbase::ExisteGenerator(g))
    throw core::ValidationError("Contador " + g + " inexistente no banco de dados.");
  // The sequence is changed before the row shown. If the database refuses, the exception leaves
  // here and the grid still shows the old number.
  persistence::TInterbase::AlteraValorGenerator(g, core::formatInt(*n));
  fcontadorLivre = true;
  try {
    fmtb->edit();
    fmtb->field("nucontador").setInt64(*n);
    fmtb->post();
  } catch (...) {
    fcontadorLivre = false;
    throw;
  }
  fcontadorLivre = false;
}

// Keeps the name column in step with a typed code: the name of `cdcliente` goes to `nmcliente`. An
// empty code clears the name, and an unknown code raises with the field's name. A query without
// the name column is left alone.
void TDltTabela::validarCodigo(db::Field& f, const std::string& tabela) {
  const std::string nome = "nm" + tabela;
  db::Dataset& ds = *fqry;
  if (!ds.hasField(nome)) return;
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
    ds.setReadOnly(nome, false);
    ds.field(nome).setNull();
    return;
  }
  const std::int64_t codigo = f.asInt64();
  if (!XRegistro::CodigoExiste(tabela, codigo))
    throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " + app::TXStr::Maiuscula(tabela),
                                f.name());
  ds.setReadOnly(nome, false);
  ds.field(nome).setString(XRegistro::CodeToName(tabela, codigo));
}

// A typed product code: the product it names, checked for a sales order;
// nothing found (an empty text) leaves the row as it was. A product other
// than the row's brings its sale price; the name always follows.
void TDltTabela::validarDigitado(db::Field& f) {
  const ServicosRegistro& servicos = servicosRegistro();
  if (!servicos.ProdutoDigitado) throw core::ValidationError("A pesquisa de Produto ainda não está disponível.", f.name());
  const std::string digitado = f.isNull() ? std::string() : core::trimBlanks(f.asString());
  std::int64_t cd = 0;
  try {
    cd = servicos.ProdutoDigitado(digitado, "pedido");
  } catch (const core::ValidationError& e) {
    throw core::ValidationError(e.what(), f.name());
  }
  if (cd == 0) throw core::Abort();
  db::Dataset& ds = *fqry;
  // The price is fetched only when the product really changes. Typing the code of the same product
  // again keeps a price the person may have altered in the row.
  if (ds.hasField("cdproduto") && (ds.field("cdproduto").isNull() || ds.field("cdproduto").asInt64() != cd)) {
    ds.field("cdproduto").setInt64(cd);
    if (ds.hasField("vlunitario"))
      ds.field("vlunitario").setCurrency(TGetSQL::getCurr(
          "select vlvenda from produto where cdempresa=:e and cdproduto=:p",
          {{"e", persistence::session().cdempresa()}, {"p", cd}}));
  }
  if (ds.hasField("nmproduto")) {
    ds.setReadOnly("nmproduto", false);
    ds.field("nmproduto").setString(XRegistro::CodeToName("produto", cd));
  }
}

// The receipt a row refers to, by code: its issue date, total and number
// come with it.
void TDltTabela::validarEntradaOrigem(db::Field& f) {
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nuentrada, dtemissao, vltotal from entrada where cdempresa=:e and cdentrada=:c");
  st.set("e", persistence::session().cdempresa());
  st.set("c", f.asInt64());
  st.execute();
  if (!st.fetch()) return;
  // The values are copied out before the commit, which ends the transaction the statement belongs
  // to.
  const std::string numero = st.asString(0);
  const db::Value emissao = st.value(1), total = st.value(2);
  tr.commit();
  db::Dataset& ds = *fqry;
  if (ds.hasField("dtemissao")) ds.field("dtemissao").setValue(emissao);
  if (ds.hasField("vltotal")) ds.field("vltotal").setValue(total);
  if (ds.hasField("nuentradaorigem")) {
    // Writing the number fires validarNuEntradaOrigem, which would look the receipt up again,
    // perhaps ask the person to pick one, and write the code back into the field being validated.
    // The flag makes it return at once, and is lowered on failure too, or later typed numbers
    // would go unchecked.
    fescrevendoNuEntrada = true;
    try {
      ds.field("nuentradaorigem").setString(numero);
    } catch (...) {
      fescrevendoNuEntrada = false;
      throw;
    }
    fescrevendoNuEntrada = false;
  }
}

// The receipt a row refers to, by number: the person picks one when several
// share it (cancelling leaves the row as it was); a number no receipt has is
// refused.
void TDltTabela::validarNuEntradaOrigem(db::Field& f) {
  if (fescrevendoNuEntrada || f.isNull()) return;
  const std::string numero = core::trimBlanks(f.asString());
  // A new row starts with no receipt: zero names none.
  if (numero.empty() || numero == "0") return;
  const auto n = inteiro(numero);
  // Text that is no number, or a negative one, becomes 0 without a search and is refused like a
  // number that was not found. The search itself answers -1 when the person cancels, which must be
  // told apart from 0.
  const std::int64_t cd = n && *n > 0 ? TfrmSelecionarEntrada::GetCdEntrada(*n) : 0;
  if (cd == -1) throw core::Abort();
  if (cd == 0)
    throw core::ValidationError(
        "Código " + numero + " inexistente na tabela " + persistence::session().tabelas().nmexibe("entrada"), f.name());
  // Setting the code fires validarEntradaOrigem, which brings the issue date and the total, so
  // they are not filled here.
  if (fqry->hasField("cdentradaorigem")) fqry->field("cdentradaorigem").setInt64(cd);
}

// A meter reading takes the readings of the equipment's next revision, with
// a warning for each trigger it reaches.
void TDltTabela::revisaoKmHorimetro(db::Dataset& ds) {
  const ServicosDltTabela& servicos = servicosDltTabela();
  if (!servicos.RevisaoKmHorimetro)
    throw core::ValidationError("A revisão do equipamento ainda não está disponível.");
  // A reading whose column is missing or null counts as 0.
  auto numero = [&ds](const char* c) { return !ds.hasField(c) || ds.field(c).isNull() ? 0.0 : ds.field(c).asDouble(); };
  ServicosDltTabela::LeituraKmHorimetro l;
  if (ds.hasField("cdequipamento") && !ds.field("cdequipamento").isNull())
    l.cdequipamento = ds.field("cdequipamento").asInt64();
  if (ds.hasField("dtcontato") && !ds.field("dtcontato").isNull()) l.dtcontato = ds.field("dtcontato").asDate();
  l.nukmatual = numero("nukmatual");
  l.nuhorimetroatual = numero("nuhorimetroatual");
  // The hook must run before the two lines below, because the revision readings are taken from the
  // same `l` it was given. The warnings only inform: the post goes on after them.
  for (const std::string& aviso : servicos.RevisaoKmHorimetro(l)) person().inform(aviso);
  if (ds.hasField("nukmrevisao")) ds.field("nukmrevisao").setDouble(l.nukmrevisao);
  if (ds.hasField("nuhorimetrorevisao")) ds.field("nuhorimetrorevisao").setDouble(l.nuhorimetrorevisao);
}

// Links each validator only when the query has its column, so it must run after the open. The same
// code then serves tables with quite different columns.
void TDltTabela::ligarValidadores() {
  if (fqry->hasField("cddigitado")) fqry->onValidate("cddigitado", [this](db::Field& f) { validarDigitado(f); });
  if (fqry->hasField("cdentradaorigem"))
    fqry->onValidate("cdentradaorigem", [this](db::Field& f) { validarEntradaOrigem(f); });
  if (fqry->hasField("nuentradaorigem"))
    fqry->onValidate("nuentradaorigem", [this](db::Field& f) { validarNuEntradaOrigem(f); });
  for (const char* campo : {"cdcliente", "cdfornecedor", "cdsubproduto"}) {
    if (!fqry->hasField(campo)) continue;
    // The table is the column's name without "cd", except that a sub-product is itself a product:
    // `cdcliente` gives `cliente`, `cdsubproduto` gives `produto`.
    const std::string tabela = std::string(campo).substr(2) == "subproduto" ? "produto" : std::string(campo).substr(2);
    fqry->onValidate(campo, [this, tabela](db::Field& f) { validarCodigo(f, tabela); });
  }
  // Scale seals and locks: the company's own, existing and not used already.
  for (auto [campo, tabela, nome] : {std::tuple{"cdselobalanca", "selobalanca", "Selo"},
                                     {"cdlacrebalanca", "lacrebalanca", "Lacre"}}) {
    if (!fqry->hasField(campo)) continue;
    // Copied into strings of their own because the lambda runs long after this loop has ended.
    const std::string t = tabela, n = nome;
    fqry->onValidate(campo, [t, n](db::Field& f) {
      const std::string valor = core::trimBlanks(f.asString());
      if (f.isNull() || valor.empty()) return;
      db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
      // The coalesce turns a null status into 0, so a null result can only mean that no row was
      // found. Without it, a seal with no status would be reported as nonexistent.
      const db::Value st =
          tr.scalar("select coalesce(cdst" + t + ", 0) from " + t + " where cd" + t + "=:v and cdempresa=:e",
                    {{"v", f.value()}, {"e", persistence::session().cdempresa()}});
      tr.commit();
      if (core::isNull(st)) throw core::ValidationError(n + " " + valor + " inexistente.", f.name());
      if (core::displayText(st) == "2") throw core::ValidationError(n + " " + valor + " está no status USADO.", f.name());
    });
  }
  // Adjustment entries: the type must exist and be of the dialog's nature.
  if (fqry->hasField("nutpe111ajuste") && fqry->hasField("cdtpe111ajuste") && nomeTabela() != "tpe111ajuste") {
    fqry->onValidate("nutpe111ajuste", [this](db::Field& f) {
      const std::string valor = f.isNull() ? std::string() : core::trimBlanks(f.asString());
      db::Dataset& ds = *fqry;
      if (valor.empty()) {
        ds.field("cdtpe111ajuste").setNull();
        return;
      }
      db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr, "select cdtpe111ajuste, cdnatureza from tpe111ajuste where nutpe111ajuste=:v");
      st.set("v", valor);
      st.execute();
      if (!st.fetch()) throw core::ValidationError("Código Tipo E111 " + valor + " inexistente.", f.name());
      const std::int64_t codigo = core::parseInt64(st.asString(0));
      const std::string natureza = core::trimBlanks(st.asString(1));
      tr.commit();
      // Only the natures "C" and "D" are enforced. A dialog opened with another nature accepts a
      // type of either kind.
      if (natureza != frectabela.cdnatureza) {
        if (frectabela.cdnatureza == "C")
          throw core::ValidationError("Código Tipo E111 " + valor + " é de Débito.\r" + "Permitido somente crédito.",
                                      f.name());
        if (frectabela.cdnatureza == "D")
          throw core::ValidationError("Código Tipo E111 " + valor + " é de Crébito.\r" + "Permitido somente dédito.",
                                      f.name());
      }
      ds.field("cdtpe111ajuste").setInt64(codigo);
    });
  }
}

void TDltTabela::novoRegistro(db::Dataset& ds) {
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const db::FieldDef& d = ds.fieldDef(i);
    const std::string n = core::lowerAscii(d.name);
    // The name prefixes are tested before the column type. Codes stay null instead of 0, so a
    // missing reference does not look like code 0 and antesPostar sees that the key is still to be
    // generated; "bo" columns are flags and start as "N".
    if (n.rfind("cd", 0) == 0) continue;
    if (n.rfind("bo", 0) == 0) {
      ds.field(i).setString("N");
      continue;
    }
    switch (d.type) {
      case db::FieldType::SmallInt:
      case db::FieldType::Integer:
      case db::FieldType::BigInt:
        ds.field(i).setInt64(0);
        break;
      case db::FieldType::Numeric:
        ds.field(i).setCurrency(core::Currency());
        break;
      case db::FieldType::Double:
        ds.field(i).setDouble(0);
        break;
      case db::FieldType::Date:
        // An optional date stays empty, so that the person can tell it was not filled in.
        if (d.required) ds.field(i).setDate(app::TXDataHora::DtBanco());
        break;
      default:
        break;
    }
  }
  // Set after the loop, which skips codes. The caller's rule follows and can replace any default
  // given here.
  if (!frectabela.nmcodigo.empty() && ds.hasField(frectabela.nmcodigo))
    ds.field(frectabela.nmcodigo).setInt64(frectabela.codigo);
  if (fregras.novoRegistro) fregras.novoRegistro(ds);
}

// Checks and completes a row just before it is written; throwing keeps it from being written. The
// caller's rule runs first, so values it fills in are seen by the checks below.
void TDltTabela::antesPostar(db::Dataset& ds) {
  if (fregras.antesPostar) fregras.antesPostar(ds);
  const std::string t = nomeTabela();
  // A column the query lacks counts as empty, just like a null or blank one.
  auto vazio = [&](const char* campo) { return !ds.hasField(campo) || core::trimBlanks(texto(ds, campo)).empty(); };

  if (modoAjustes()) {
    if (vazio("nutpe111ajuste")) throw core::ValidationError("Código é um campo obrigatório!", "nutpe111ajuste");
    if (!ds.hasField("vlajuste") || ds.field("vlajuste").isNull())
      throw core::ValidationError("Valor é um campo obrigatório!", "vlajuste");
    if (ds.field("vlajuste").asCurrency() <= core::Currency())
      throw core::ValidationError("Valor deve ser maior do zero.", "vlajuste");
  }
  // A row of a code table is chosen by its name in every list: it takes one.
  const std::string nome = "nm" + t;
  if (fgeral && ds.hasField(nome) && !ds.field(nome).def().readOnly && vazio(nome.c_str()))
    throw core::ValidationError("Nome é um campo obrigatório.", nome);
  // The customer contacts: the phone when the company asks for it.
  if (t == "itcontcliente" && vazio("nufone1")) {
    const app::TSessao* s = app::TSessao::instance();
    if (s && s->empresa.boitcontclientefoneobrigatorio == "S")
      throw core::ValidationError("Telefone é um campo obrigatório.", "nufone1");
  }
  const std::string chave = "cd" + t;
  // A key is generated only when it is null, blank or 0, so an edited row keeps its code. It comes
  // after the required-field checks, so a row refused by them uses up no number.
  if (ds.hasField(chave) && (ds.field(chave).isNull() || ds.field(chave).asString() == "0" ||
                             core::trimBlanks(ds.field(chave).asString()).empty()))
    ds.field(chave).setInt64(persistence::TGerar::GerarCodigo(t, "", 1, "saida", ""));

  if (t == "empresagenerator") {
    if (ds.hasField("nugenerator") && !ds.field("nugenerator").isNull() && ds.field("nugenerator").asInt64() < 0)
      throw core::ValidationError("Contador não pode ser negativo.", "nugenerator");
    ds.field("cdempresa").setInt64(persistence::session().cdempresa());
    // Leaves before the audit stamps and set_update at the end, which therefore do not run for
    // this table.
    return;
  }
  if (t == "clientefilial" && ds.hasField("cdclientefilial") && !ds.field("cdclientefilial").isNull()) {
    const std::int64_t filial = ds.field("cdclientefilial").asInt64();
    const std::string nome = XRegistro::CodeToName("cliente", filial);
    if (ds.hasField("nmcliente")) {
      ds.setReadOnly("nmcliente", false);
      ds.field("nmcliente").setString(nome);
    }
    // The row being edited is no duplicate of itself.
    const db::Value antes = ds.field("cdclientefilial").oldValue();
    // The search below would find the row's own stored record. Editing another column of branch 15
    // leaves the old and new codes both 15, so the search is skipped; changing 15 to 18, or
    // inserting, runs it.
    const bool mesmaLinha = ds.state() == db::Dataset::State::Edit && !core::isNull(antes) &&
                            core::displayText(antes) == core::formatInt(filial);
    if (!mesmaLinha) {
      const std::int64_t dono = TGetSQL::getInt(
          "select cdcliente from clientefilial where cdempresa=:e and cdclientefilial=:f",
          {{"e", persistence::session().cdempresa()}, {"f", filial}});
      // Zero means that no customer of this company has the branch yet.
      if (dono != 0)
        throw core::ValidationError("O cliente " + core::formatInt(filial) + " - " + nome + "\r" +
                                        "já faz parte como filial no \r" + "cliente " + core::formatInt(dono) + " - " +
                                        XRegistro::CodeToName("cliente", dono),
                                    "cdclientefilial");
    }
  }
  if (t == "atestadomedico" && ds.hasField("dtinicio") && ds.hasField("dtfinal") && !ds.field("dtinicio").isNull() &&
      !ds.field("dtfinal").isNull()) {
    const core::Date ini = ds.field("dtinicio").asDate();
    const core::Date fim = ds.field("dtfinal").asDate();
    if (ini > fim) throw core::ValidationError("Data final não pode ser menor do que a data inicial.", "dtfinal");
    // Both ends count as days of leave: from the 10th to the 12th the difference is 172,800,000
    // ms, or 2 days, and the result is 3. The same start and end date gives 1.
    if (ds.hasField("nudias")) ds.field("nudias").setInt64((fim.dateTime().ms() - ini.dateTime().ms()) / 86'400'000 + 1);
  }
  if (t == "kmhorimetro") revisaoKmHorimetro(ds);
  if (ds.hasField("cdempresa")) persistence::AtribuirAuditoriaDataSet(ds);
  // Runs last, after the steps above have given the fields their final values.
  TRegistro::set_update(ds);
}

void TDltTabela::antesExcluir(db::Dataset& ds) {
  if (fregras.antesExcluir) fregras.antesExcluir(ds);
  if (nomeTabela() == "storcamento" && ds.hasField("cdstorcamento") && !ds.field("cdstorcamento").isNull()) {
    const std::int64_t c = ds.field("cdstorcamento").asInt64();
    // Codes 1 to 4 are the statuses the system itself relies on; from 5 on they can be deleted.
    if (c >= 1 && c <= 4)
      throw core::ValidationError("Este status não pode ser excluído.\rFaz parte da configuração do sistema.");
  }
}

// Builds the title from the current row, for example "Produto 12 - Parafuso" for code 12 of
// `produto`. Without an open table or a row, the plain title is returned.
std::string TDltTabela::linhaTitulo() {
  db::Dataset& ds = dados();
  std::string s = ftitulo;
  const std::string t = nomeTabela();
  if (!ds.active() || ds.isEmpty()) return s;
  // A row still without its code or name (one being typed) leaves no dash behind.
  const auto parte = [&ds](const std::string& campo) {
    return ds.hasField(campo) ? core::trimBlanks(ds.field(campo).asString()) : std::string();
  };
  if (const std::string cd = parte("cd" + t); !cd.empty()) s += " " + cd;
  if (const std::string nm = parte("nm" + t); !nm.empty()) s += " - " + nm;
  return s;
}

// The tree follows the query's current row, so it has to be asked for again whenever the row
// changes. Other tables than the logs, and an empty result, give nothing.
std::optional<ArvoreLog> TDltTabela::arvore() {
  if (!frectabela.TabelasLog() || !fqry->hasField("sql_script") || fqry->isEmpty()) return std::nullopt;
  return MontarArvoreLog(nomeTabela(), fqry->field("sql_script").asString(),
                         [](const std::string& nome) { return persistence::TCampo::ObterDisplay(nome); });
}

// Pairs each code column with the table its search button opens, worked out from the column's
// name: `cdcliente` opens `cliente`. The row's own key, the company, the link to the parent and
// the audit columns get no button, as they are not for the person to choose.
std::vector<std::pair<std::string, std::string>> TDltTabela::BotoesLocalizar() const {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string t = nomeTabela();
  for (int i = 0; i < fqry->fieldCount(); ++i) {
    const std::string n = core::lowerAscii(fqry->fieldDef(i).name);
    if (n == "cddigitado") {
      out.emplace_back(n, "produto");
      // The product search ends the list: columns after `cddigitado` get no button, while those
      // found before it keep theirs.
      break;
    }
    if (n.size() <= 2 || n.rfind("cd", 0) != 0 || n == "cd" + t || n == "cdempresa" ||
        n == core::lowerAscii(frectabela.nmcodigo) || in(n, {"cdusuarioi", "cdusuarioa", "cdcomputadori", "cdcomputadora"}))
      continue;
    std::string alvo = n.substr(2);
    if (n == "cdentradaorigem") alvo = "entrada";
    if (n == "cdclientefilial") alvo = "cliente";
    // The parties of a freight are customers.
    if (n == "cdremetente" || n == "cddestinatario") alvo = "cliente";
    // A negative index means the session knows no such table, so there would be nothing to search.
    if (persistence::session().tabelas().indiceNome(alvo) < 0) continue;
    out.emplace_back(n, alvo);
  }
  return out;
}

// Goes through the same list as the buttons, so a column without a button answers false. False
// also means that the person may not change the row or chose nothing.
bool TDltTabela::Localizar(const std::string& coluna) {
  for (const auto& [campo, alvo] : BotoesLocalizar()) {
    if (campo != core::lowerAscii(coluna)) continue;
    // The right to change is asked only when the row is not being edited yet; a row being inserted
    // passes even where changes are forbidden.
    if (!fqry->editing() && !podeAlterar()) return false;
    if (campo == "cddigitado") return !TRegistro::ButtonEditProduto(nomeTabela(), *fqry, false).empty();
    if (!TRegistro::ButtonEdit(*fqry, alvo, campo, true)) return false;
    // On the table form the code's name column shows the name of the row chosen.
    // (Accounts and cost centres are held by their level numbers, not codes.)
    const std::string nome = "nm" + campo.substr(2);
    if (fgeral && alvo != "plconta" && alvo != "cntcusto" && fqry->hasField(nome) && !fqry->field(campo).isNull()) {
      fqry->setReadOnly(nome, false);
      fqry->field(nome).setString(
          XRegistro::CodeToName(alvo == "subproduto" ? "produto" : alvo, fqry->field(campo).asInt64()));
    }
    return true;
  }
  return false;
}

void TDltTabela::Fechar() {
  // Closing writes a row still being typed. The post runs the checks of antesPostar, so this can
  // throw, and the caller must then keep the dialog open.
  if (fqry->editing()) fqry->post();
}

}  // namespace orvane::ui
