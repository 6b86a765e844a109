// The lookup buttons of data-bound code fields: a search, then the chosen code
// in the row's key field and its name in the name field and label.
#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

namespace db = platform::db;
using persistence::XRegistro;

namespace {

// Separates numeric keys from text keys, which gravarCodigo has to write as digits.
bool inteiroBotoesCampo(db::FieldType t) {
  return t == db::FieldType::SmallInt || t == db::FieldType::Integer || t == db::FieldType::BigInt;
}

// Leaves a pending insert or edit as it is and calls edit only on a row that is merely being
// viewed.
void paraEdicao(db::Dataset& ds) {
  if (!ds.editing()) ds.edit();
}

// Name fields are written by the lookup even where the form locked them.
void escrever(db::Dataset& ds, const std::string& campo, const std::string& valor) {
  // A dataset without the name field is accepted, so the lookup can serve queries that carry only
  // the code.
  if (!ds.hasField(campo)) return;
  const bool travado = ds.field(campo).def().readOnly;
  if (travado) ds.setReadOnly(campo, false);
  try {
    ds.field(campo).setString(valor);
  } catch (...) {
    // The lock is put back on the failure path too; otherwise a failed write would leave the field
    // open to typing.
    if (travado) ds.setReadOnly(campo, true);
    throw;
  }
  if (travado) ds.setReadOnly(campo, true);
}

// Both the form and the label are optional, and a missing one is skipped.
void rotulo(TFrm::Surface* form, const std::string& nome, const std::string& texto) {
  if (form && form->has(nome)) form->setText(nome, texto);
}

// The code into `campo` (a text key gets the code's digits), the name of the
// row into "nm" + the field's table part and the label "lbl" + that name.
void gravarCodigo(TFrm::Surface* form, db::Dataset& ds, const std::string& tabela, const std::string& campo,
                  std::int64_t codigo) {
  paraEdicao(ds);
  db::Field f = ds.field(campo);
  if (inteiroBotoesCampo(f.type())) {
    f.setInt64(codigo);
  } else {
    std::string texto = core::formatInt(codigo);
    // Codes of this table have at least two digits as text: 7 becomes "07", while 12 stays "12".
    if (tabela == "generoitem" && texto.size() == 1) texto = "0" + texto;
    f.setString(texto);
  }
  // Dropping the first two letters of the field turns "cdcliente" into "nmcliente" and the label
  // into "lblnmcliente". The name is read from `tabela` but its destination follows the field,
  // which matters when the two differ. The field name must have at least two characters, or substr
  // throws.
  const std::string nome = "nm" + core::lowerAscii(campo).substr(2);
  const std::string valor = XRegistro::CodeToName(tabela, codigo);
  escrever(ds, nome, valor);
  rotulo(form, "lbl" + nome, valor);
}

// Looks for the save action without regard to case. No form, or a form without such an action,
// counts as disabled, so the lookups that ask this do nothing there.
bool acaoSalvarHabilitada(TFrm::Surface* form) {
  if (!form) return false;
  for (const std::string& n : form->controls())
    if (core::equalsIgnoreCase(n, "actsalvar") && form->kind(n) == platform::widgets::ControlKind::Action)
      return form->isEnabled(n);
  return false;
}

}  // namespace

// The row must already be in edit, otherwise the search does not even open. A code of 0 means
// nothing was chosen and leaves the row unchanged.
void TFrm::edtcodigoPropertiesButtonClick(Surface* form, db::Dataset& DataSet, const std::string& atbl) {
  if (!DataSet.editing()) return;
  const std::string t = core::lowerAscii(atbl);
  const std::int64_t codigo = pesquisas().Localizar(t, false, "");
  if (codigo == 0) return;
  gravarCodigo(form, DataSet, t, "cd" + t, codigo);
}

// For tables whose key is text: the code is stored exactly as the search returned it, so leading
// zeros survive, and an empty string means nothing was chosen.
void TFrm::edtcodigoPropertiesButtonClickString(Surface* form, db::Dataset& DataSet, const std::string& atbl) {
  if (!DataSet.editing()) return;
  const std::string t = core::lowerAscii(atbl);
  const std::string codigo = pesquisas().LocalizarString(t, false, "");
  if (codigo.empty()) return;
  DataSet.field("cd" + t).setString(codigo);
  const std::string valor = XRegistro::CodeToName(t, codigo);
  escrever(DataSet, "nm" + t, valor);
  rotulo(form, "lblnm" + t, valor);
}

void TFrm::edtcdcfopPropertiesButtonClick(Surface* form, db::Dataset& DataSet) {
  edtcodigoPropertiesButtonClick(form, DataSet, "cfop");
}

void TFrm::edtcdclientePropertiesButtonClick(Surface* form, db::Dataset& DataSet, bool bonovo) {
  // As in the other lookups of this kind, the test comes before the search, so no one picks a
  // customer that could not be written.
  if (!DataSet.editing()) return;
  const std::int64_t codigo = PesquisarTabelaNovo("cliente", bonovo);
  if (codigo == 0) return;
  gravarCodigo(form, DataSet, "cliente", "cdcliente", codigo);
}

void TFrm::edtcdtransportadoraPropertiesButtonClick(Surface* form, db::Dataset& DataSet) {
  if (!DataSet.editing()) return;
  const std::int64_t codigo = PesquisarTabelaNovo("transportadora", true);
  if (codigo == 0) return;
  gravarCodigo(form, DataSet, "transportadora", "cdtransportadora", codigo);
}

void TFrm::edtCodigoGenericoPropertiesButtonClick(const std::string& atbl, const std::string& atbluse, Surface* form,
                                                  db::Dataset& DataSet) {
  if (!DataSet.editing()) return;
  const std::string t = core::lowerAscii(atbl);
  // Any other table is ignored without an error.
  if (t != "cliente" && t != "transportadora") return;
  // The customer without its new-record buttons; the carrier as its search opens.
  const std::int64_t codigo = t == "cliente" ? PesquisarTabelaSemNovo(t) : PesquisarTabela(t);
  if (codigo == 0) return;
  // `atbluse` changes only the destination. With `atbl` "cliente" and `atbluse` "destino", a
  // customer is searched, but the code goes to "cddestino" and the name to "nmdestino".
  gravarCodigo(form, DataSet, t, "cd" + (atbluse.empty() ? t : core::lowerAscii(atbluse)), codigo);
}

void TFrm::edtcdfornecedorPropertiesButtonClick(Surface* form, db::Dataset& DataSet, const std::string& nmfield,
                                                const std::string& lblnmfornecedor, bool bonovo) {
  // The permission comes from the form's save action, not from the dataset's state. The row enters
  // edit only after a supplier is chosen, so an abandoned search leaves it untouched.
  if (!acaoSalvarHabilitada(form)) return;
  const std::int64_t codigo = PesquisarTabelaNovo("fornecedor", bonovo);
  if (codigo == 0) return;
  paraEdicao(DataSet);
  DataSet.field(nmfield).setInt64(codigo);
  // Only the label receives the name; no name field is written to the row.
  rotulo(form, lblnmfornecedor, XRegistro::CodeToName("fornecedor", codigo));
}

void TFrm::edtcdprodutoPropertiesButtonClick(Surface* form, db::Dataset& DataSet, const std::string& nmfield,
                                             const std::string& lblnmproduto, bool bonovo) {
  if (!acaoSalvarHabilitada(form)) return;
  TParametroLocalizarProduto p;
  p.inicializar();
  // Set after inicializar, so that call cannot overwrite it.
  p.novo = bonovo;
  const std::int64_t codigo = PesquisarProduto(p);
  if (codigo == 0) return;
  paraEdicao(DataSet);
  DataSet.field(nmfield).setInt64(codigo);
  rotulo(form, lblnmproduto, XRegistro::CodeToName("produto", codigo));
}

void TFrm::edtcdfuncionarioPropertiesButtonClick(Surface* form, db::Dataset& DataSet, const std::string& nmfield,
                                                 const std::string& nmnome) {
  // Neither the edit state nor the save action is tested here, so choosing an employee puts a row
  // that was only being viewed into edit.
  const std::int64_t codigo = PesquisarTabela("funcionario");
  if (codigo == 0) return;
  paraEdicao(DataSet);
  DataSet.field(nmfield).setInt64(codigo);
  const std::string valor = XRegistro::CodeToName("funcionario", codigo);
  // The caller names the field for the employee's name, and the label is "lbl" plus that same name
  // in lower case.
  escrever(DataSet, core::lowerAscii(nmnome), valor);
  rotulo(form, "lbl" + core::lowerAscii(nmnome), valor);
}

void TFrm::edtClientePropertiesButtonClickMult(db::Dataset& DataSet) {
  const PesquisaMultipla* pesquisa = pesquisaMultipla("cliente");
  if (!pesquisa) {
    // The display name comes from the session's tables, so without a session the plain table name
    // is used in the message.
    const std::string exibe = persistence::hasSession() ? persistence::session().tabelas().nmexibe("cliente") : "cliente";
    throw core::ValidationError("A pesquisa de " + exibe + " ainda não está disponível.");
  }
  std::vector<std::int64_t> codigos;
  for (std::string linha : core::split((*pesquisa)(), '\n')) {
    linha = core::trimBlanks(linha);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    // Lines that are not plain digits are skipped without notice: "12", "abc", "45" gives 12 and
    // 45. The limit of 18 digits keeps the number within a signed 64-bit integer, whose largest
    // value has 19.
    if (linha.empty() || linha.size() > 18 || linha.find_first_not_of("0123456789") != std::string::npos) continue;
    codigos.push_back(core::parseInt64(linha));
  }
  if (codigos.empty()) return;
  // A single customer replaces the one in the current row and is posted at once; only two or more
  // codes add rows.
  if (codigos.size() == 1) {
    paraEdicao(DataSet);
    DataSet.field("cdcliente").setInt64(codigos[0]);
    DataSet.post();
    return;
  }
  // The customers already in the rows, read on a second cursor so the form's stays put.
  std::set<std::int64_t> presentes;
  {
    std::unique_ptr<db::Dataset> clone = DataSet.cloneCursor();
    for (clone->first(); !clone->eof(); clone->next())
      if (!clone->field("cdcliente").isNull()) presentes.insert(clone->field("cdcliente").asInt64());
  }
  for (std::int64_t c : codigos) {
    // The insert both tests and records the code, so it drops customers already in the rows as
    // well as repeats in the list. With 5 present and 5, 8, 8 chosen, only one 8 is added.
    if (!presentes.insert(c).second) continue;
    // A row already in edit takes the first new code. The post then ends that edit, so the
    // following codes get rows of their own.
    if (!DataSet.editing()) DataSet.append();
    DataSet.field("cdcliente").setInt64(c);
    DataSet.post();
  }
}

bool TFrm::btnfindClick(Surface& form, const std::string& edt, const std::string& lbl, const std::string& tab,
                        int acdnatureza) {
  const std::string nomeEdit = core::lowerAscii(edt);
  // Without an explicit table, the name after the five letters "edtcd" is used: "edtcdcliente"
  // gives "cliente". A shorter name gives an empty table and the result false.
  const std::string t = !tab.empty() ? core::lowerAscii(tab) : nomeEdit.size() > 5 ? nomeEdit.substr(5) : std::string();
  if (t.empty()) return false;
  const bool nivel = t == "plconta" || t == "cntcusto";
  std::int64_t codigo = 0;
  if (nivel) {
    // These two tables are searched by their level number, which is then translated to the numeric
    // code; an empty answer becomes 0 and ends the lookup.
    const std::string nunivel = t == "plconta" ? pesquisas().Pesquisar(t, acdnatureza) : pesquisas().PesquisarSql(t, "");
    codigo = nunivel.empty() ? 0 : XRegistro::StrToCode(t, nunivel, "nunivel");
  } else {
    codigo = pesquisas().Localizar(t, false, "");
  }
  if (codigo == 0) return false;
  form.setText(edt, core::formatInt(codigo));
  if (!lbl.empty() && form.has(lbl)) form.setText(lbl, XRegistro::CodeToName(t, codigo));
  if (nivel) {
    // Replaces the numeric code written above with the level number, the form in which these
    // tables are shown.
    form.setText(edt, XRegistro::StrdoCodigo(t, "nunivel", codigo));
    // The check runs after the edit and label are filled, so the message can name the chosen row.
    // The exception leaves both values on the form, with the focus back on the edit.
    if (!XRegistro::CodeToBool(t, "boativar", codigo)) {
      form.setFocus(edt);
      const std::string rotuloTexto = !lbl.empty() && form.has(lbl) ? form.text(lbl) : std::string();
      throw core::ValidationError(persistence::session().tabelas().nmexibe(t) + " " + rotuloTexto + " está desativado.");
    }
  }
  return true;
}

// ---------------------------------------------------------------- small look-ups

void TFrm::PostDetail(db::Dataset& dataset) {
  // Does nothing outside an edit, so it can be called without checking the state first.
  if (dataset.editing()) dataset.post();
}

void TFrm::CancelDetail(db::Dataset& dataset) {
  if (dataset.editing()) dataset.cancel();
}

bool TFrm::ExisteField(const db::Dataset& Dataset, const std::string& nmfield) { return Dataset.hasField(nmfield); }

// The result is a position in the list controls() returns, compared without regard to case; the
// first match wins and -1 means none.
int TFrm::IndexComponent(const Surface& form, const std::string& nmcomponente) {
  const std::vector<std::string> nomes = form.controls();
  for (std::size_t i = 0; i < nomes.size(); ++i)
    if (core::equalsIgnoreCase(nomes[i], nmcomponente)) return static_cast<int>(i);
  return -1;
}

bool TFrm::ExisteComponente(const Surface& form, const std::string& nmcomponente) {
  return IndexComponent(form, nmcomponente) >= 0;
}

std::string TFrm::NomeRelatorioDaConsulta(const std::string& titulo, const std::vector<std::string>& caminho) {
  if (caminho.empty() || caminho.size() > 3) return {};
  std::string out = titulo;
  for (const std::string& parte : caminho) out += " \\ " + parte;
  return out;
}

}  // namespace orvane::ui
