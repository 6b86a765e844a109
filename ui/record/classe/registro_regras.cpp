// The screen rules of the record-form controller: after every change of state
// the form's actions, panel, tabs, labels and grids follow the record.
#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/record/classe/registro.h"

namespace orvane::ui {

namespace db = platform::db;
namespace widgets = platform::widgets;
using app::TXStr;
using persistence::XRegistro;
using widgets::ControlKind;

namespace {

// AtivarControles walks this list for the actions that need a row and a browsing form. The actions
// of AtivarControles2 stay out of it because they must also work on an empty dataset.
const char* const kAcoesLista[] = {
    "actgerarcotacao", "actgerarordcompra", "actdevolucao", "actscript", "actdesigner", "actentregaparcial",
    "actgerarfaturamento", "actanterior", "actatualizar", "actbaixarpa", "acteditar", "actitemexcluir",
    "actnfeconsultar", "actcopiarchave", "actcancelarNF", "actencontrocontas", "actetapa", "actexcluir", "actcopiar",
    "actcopiarde", "actfecharordServ", "actgerarremessa", "actgerarsintegra", "actexportar", "actefdpiscofins",
    "actefdpiscofinsimportarfilial", "actefdpiscofinscte", "actefd", "actspedcte", "actefditem",
    "actspeditemnfservico", "actemail", "actimprimir", "actimprimiritem", "actemail", "actrenovar",
    "actimprimirmodotexto", "actimprimirmodotexto2", "actexportarnfe", "actexportarcte", "actimprimirrecibo",
    "actmudaretapa", "actnovoarquivo", "actproximo", "actsalvararquivo", "actvisualizar"};

// A field the dataset lacks reads as empty text, so the same rule can run on tables that don't
// have that column.
std::string textoCampo(const db::Dataset& ds, const std::string& campo) {
  return ds.hasField(campo) ? ds.field(campo).asString() : std::string();
}

// Without a tag the whole form is searched; with one, only the controls carrying that tag.
std::vector<std::string> doTipo(widgets::FormSurface& f, ControlKind kind, std::optional<int> tag = {}) {
  std::vector<std::string> out;
  for (const std::string& n : f.controls(tag))
    if (f.kind(n) == kind) out.push_back(n);
  return out;
}

std::string lowerName(const std::string& s) { return core::lowerAscii(s); }

}  // namespace

// Without a form the list is empty, so loops over the actions simply do nothing.
std::vector<std::string> TRegistro::acoes() const {
  return form_ ? doTipo(*form_, ControlKind::Action) : std::vector<std::string>{};
}

bool TRegistro::acaoVisivel(const std::string& nome) const { return form_->isVisible(nome); }

// Brings the whole form in line with the dataset. The tab and the actions come first, then one of
// three paths: editing, an open record, or no record. Each path sets the tag 1 inputs through
// Set_Edit before it touches labels and caption.
void TRegistro::StateChange() {
  if (!qry_.active()) {
    fState = DsState::Inactive;
    return;
  }
  ConfigurarAbaConsulta();
  AtivarControles();
  if (qry_.editing()) {
    Set_Edit(true);
    if (form_ && qry_.hasField("nm" + ftbl) && fcd == "cd" && form_->has(controleNome_)) form_->setFocus(controleNome_);
    // Only an insert whose key is still empty wipes the labels. An edit, or an insert that already
    // has its code, keeps the names on screen.
    if (qry_.state() == DsState::Insert && textoCampo(qry_, campoChave()).empty()) {
      LimparTudo();
      ConfigurarPanel(ftbl, fexibe, fcd, form_, qry_);
    }
    return;
  }
  Set_Edit(false);
  if (chaveAberta() > 0) {
    dados_atual();
    // The labels are cleared before loading because CarregarTudo skips a label whose field is
    // absent, which would otherwise keep the previous record's name.
    LimparTudo();
    CarregarTudo();
    dados_atual();
    ConfigurarPanel(ftbl, fexibe, fcd, form_, qry_);
  } else {
    LimparTudo();
    setTextoEdit("");
    // Focus goes to the code box only when it is visible and enabled, so the person can type the
    // next code at once.
    if (temEdit() && form_->isVisible(edtcodigo_) && form_->isEnabled(edtcodigo_)) form_->setFocus(edtcodigo_);
    ConfigurarPanel(ftbl, fexibe, fcd, form_, qry_);
  }
}

// Sets the actions from fState, not from the dataset's own state. Hidden actions are passed over
// and keep whatever enabled state they had.
void TRegistro::AtivarControles() {
  if (fState == DsState::Inactive || !form_) return;
  bool resultado = fState == DsState::Browse;
  if (fcd == "cd" && temEdit()) form_->setEnabled(edtcodigo_, resultado);
  AtivarControles1(resultado);
  AtivarControles2(resultado);
  // Must come after the two calls above: an empty table in browse state still allows actnovo or
  // actabrir, while the listed actions, which need a row, are switched off.
  if (qry_.isEmpty()) resultado = false;
  const std::vector<std::string> todas = acoes();
  for (const char* entrada : kAcoesLista) {
    for (const std::string& a : todas) {
      if (lowerName(a) != entrada || !acaoVisivel(a)) continue;
      form_->setEnabled(a, resultado);
      // Losing acteditar also takes actcancelarnota away. Nothing here gives it back when editing
      // returns.
      if (!resultado && std::string(entrada) == "acteditar")
        for (const std::string& c : todas)
          if (lowerName(c) == "actcancelarnota" && acaoVisivel(c)) form_->setEnabled(c, false);
      // Runs after the action was set, since the document rules can only take away what was just
      // enabled.
      regrasDocumento(a);
    }
  }
}

// The reverse of the browsing rule: these actions are enabled while resultado is false, that is,
// while the record is not merely being browsed.
void TRegistro::AtivarControles1(bool resultado) {
  if (!form_) return;
  for (const std::string& a : acoes()) {
    const std::string n = lowerName(a);
    if ((n == "actsalvar" || n == "actexcluirlogomarca" || n == "actnovoobsinterna" || n == "actnovosolinterna" ||
         n == "actcancelar") &&
        acaoVisivel(a))
      form_->setEnabled(a, !resultado);
  }
}

void TRegistro::AtivarControles2(bool resultado) {
  if (!form_) return;
  for (const std::string& a : acoes()) {
    const std::string n = lowerName(a);
    if ((n == "actabrir" || n == "actlista" || n == "actnovo" || n == "actimportarnfe" || n == "actprimeiro" ||
         n == "actultimo") &&
        acaoVisivel(a))
      form_->setEnabled(a, resultado);
  }
}

// Outgoing invoices and CT-e: what their electronic-document status forbids.
void TRegistro::regrasDocumento(const std::string& acao) {
  // An action already disabled is left alone, so this rule never enables anything.
  if ((ftbl != "saida" && ftbl != "cte") || !form_->isEnabled(acao)) return;
  const std::string n = lowerName(acao);
  const std::string st = textoCampo(qry_, "nustdocumento");
  const bool basica = n == "actexcluir" || n == "actcopiar" || n == "actemail" || n == "acteditar";
  bool desativar = false;
  // With status "02" a document loses delete, copy, e-mail and edit but can still be printed; "05"
  // takes actimprimir as well.
  if (basica && (st == "02" || st == "99" || st == "97" || st == "96")) desativar = true;
  if ((basica || n == "actimprimir") && st == "05") desativar = true;
  // A cte is stricter on deletion alone: "00" and "04" block actexcluir here, while its copy,
  // e-mail and edit stay as they were.
  if (ftbl == "cte" && n == "actexcluir" &&
      (st == "00" || st == "02" || st == "04" || st == "05" || st == "96" || st == "97" || st == "99"))
    desativar = true;
  if (desativar) form_->setEnabled(acao, false);
}

// Lets the record's status decide on editing and deleting. For "Pedido" the code is read from
// cdstpedido, and boalterar and boexcluir are looked up under stpedido; any answer but "S"
// disables the action. Unlike regrasDocumento this can also enable, so a call made after
// AtivarControles replaces its decision for these two actions.
void TRegistro::setStatus(const std::string& tbl) {
  const std::string t = lowerName(tbl);
  if (!form_ || !qry_.active() || qry_.isEmpty() || qry_.editing() || !qry_.hasField("cdst" + t)) return;
  // A record without a status has no status rule: it stays editable, so the
  // person can give it one.
  if (qry_.field("cdst" + t).isNull()) return;
  const std::int64_t st = qry_.field("cdst" + t).asInt64();
  const bool alterar = XRegistro::StrdoCodigo("st" + t, "boalterar", st) == "S";
  const bool excluir = XRegistro::StrdoCodigo("st" + t, "boexcluir", st) == "S";
  for (const std::string& a : acoes()) {
    const std::string n = lowerName(a);
    if (n == "acteditar" && acaoVisivel(a)) form_->setEnabled(a, alterar);
    if (n == "actexcluir" && acaoVisivel(a)) form_->setEnabled(a, excluir);
  }
}

// Swaps the browsing buttons for the editing ones by tag: 2 shows outside editing, 3 during it,
// and 4 changes only its visibility. For tags 2 and 3 the enabled state set earlier is
// overwritten, so the order relative to the other rules matters.
void TRegistro::ConfigurarAction2() {
  if (!form_) return;
  const bool editando = qry_.editing();
  for (const std::string& a : acoes()) {
    const int tag = form_->tag(a);
    if (tag == 2) {
      // Names in retidas_ are compared in lower case and stay hidden even outside editing.
      const bool mostrar = !editando && !retidas_.count(lowerName(a));
      form_->setEnabled(a, mostrar);
      form_->setVisible(a, mostrar);
    } else if (tag == 3) {
      form_->setEnabled(a, editando);
      form_->setVisible(a, editando);
    } else if (tag == 4) {
      form_->setVisible(a, !editando);
    }
  }
}

// The answer is read from the acteditar control itself, so it reflects whatever rule ran last. No
// form, or no such action, counts as editable.
bool TRegistro::Editar_esta_ativo() const {
  if (!form_) return true;
  for (const std::string& a : acoes())
    if (lowerName(a) == "acteditar") return form_->isEnabled(a);
  return true;
}

void TRegistro::Set_Edit(bool bostate) {
  if (!form_) return;
  for (const std::string& n : form_->controls(1)) {
    const ControlKind k = form_->kind(n);
    // Tag 1 is also carried by labels that CarregarTudo fills. Those, the actions and the grid
    // columns are skipped, so only the input controls follow the edit state.
    if (k == ControlKind::Action || k == ControlKind::Label || k == ControlKind::GridColumn) continue;
    form_->setEnabled(n, bostate);
  }
}

void TRegistro::ConfigurarAbaConsulta() {
  if (!form_ || !form_->has("tbsconsulta")) return;
  // Only Edit hides the search tab; during an insert it stays visible. Focus moves to the record
  // tab so it isn't left on a hidden one.
  if (qry_.state() == DsState::Edit) {
    form_->setVisible("tbsconsulta", false);
    if (form_->has("tbscadastro")) form_->setFocus("tbscadastro");
  } else {
    form_->setVisible("tbsconsulta", true);
  }
}

// Puts the open key back in the code box and refreshes the caption. A key of "0" or an empty one
// means no record, and then nothing is touched, not even the panel.
void TRegistro::dados_atual() {
  const std::string valor = valorAberto();
  if (valor == "0" || valor.empty()) return;
  if (temEdit()) {
    form_->setText(edtcodigo_, valor);
    if (form_->isVisible(edtcodigo_)) {
      // Enabled before the focus call, since AtivarControles may have disabled the box.
      form_->setEnabled(edtcodigo_, true);
      form_->setFocus(edtcodigo_);
    }
  }
  ConfigurarPanel(ftbl, fexibe, fcd, form_, qry_);
}

// Fills the name labels by naming convention: "lblnmcliente" gives the table "cliente", whose code
// is read from cdcliente and turned into a name. A label whose field is not in the dataset is left
// as it is.
void TRegistro::CarregarTudo() {
  if (!form_) return;
  for (const std::string& n : form_->controls(1)) {
    if (form_->kind(n) != ControlKind::Label) continue;
    const std::string nome = lowerName(n);
    // Shorter names have nothing after the five-letter prefix, so no table could be derived.
    if (nome.size() <= 5) continue;
    const std::string tabela = nome.substr(5);  // "lblnm" + table
    const std::string campo = "cd" + tabela;
    if (!qry_.hasField(campo)) continue;
    form_->setText(n, XRegistro::CodeToName(tabela, qry_.field(campo).asInt64()));
  }
}

// Clears tags 1 and 2, although CarregarTudo refills only tag 1; a tag 2 label stays blank until
// something else writes it.
void TRegistro::LimparTudo() {
  if (!form_) return;
  for (int tag : {1, 2})
    for (const std::string& n : form_->controls(tag))
      if (form_->kind(n) == ControlKind::Label) form_->setText(n, "");
}

// Builds the caption from left to right: title, code or document number, name, status. A "Cliente"
// with code 12, name ANA and status ATIVO reads "Cliente 12 - ANA - ATIVO".
void TRegistro::ConfigurarPanel(const std::string& atbl, const std::string& aexibe, const std::string& acd,
                                widgets::FormSurface* aform, db::Dataset& ds) {
  if (!aform || !aform->has("pnl")) return;
  const std::string tbl = lowerName(atbl);
  std::string caption = aexibe;
  // A row being inserted counts even though the dataset may still be empty, so its values can
  // already appear.
  const bool comLinha = ds.active() && (!ds.isEmpty() || ds.editing());
  const std::string valor = comLinha ? textoCampo(ds, acd + tbl) : "";
  // Keys "0", "-1" and empty stand for no saved record, so no number is shown.
  if (comLinha && valor != "0" && valor != "-1" && !valor.empty()) {
    if (tbl == "saida" || tbl == "cte") {
      const std::string nu = textoCampo(ds, tbl == "saida" ? "nusaida" : "nucte");
      // A document without its number shows neither its internal code nor its status, key or
      // series.
      if (!nu.empty()) {
        const std::string st = textoCampo(ds, "nustdocumento");
        const auto& nome = servicosRegistro().nomeStdocumento;
        // When no naming function is installed the raw status code stands in the brackets: number
        // 15 with status "02" adds " 15 (02)".
        caption += " " + nu + " (" + (nome ? nome(st) : st) + ")";
        if (ds.hasField("cdserie") && !ds.field("cdserie").isNull()) caption += " Série " + textoCampo(ds, "nmserie");
        const std::string chave = textoCampo(ds, "nuchavenfe");
        if (!chave.empty()) caption += " - Chave " + app::TXRotinas::getchave(chave);
      }
    } else if (tbl == "mdfe") {
      // A manifest by its number, its status, its key and its series.
      const std::string nu = textoCampo(ds, "numdfe");
      if (!nu.empty()) caption += " " + nu;
      if (!nu.empty() && ds.hasField("cdstmdfe"))
        caption += " (" + XRegistro::CodeToName("stmdfe", ds.field("cdstmdfe").asInt64()) + ")";
      const std::string chave = textoCampo(ds, "nuchavenfe");
      if (!chave.empty()) caption += " - Chave " + app::TXRotinas::getchave(chave);
      if (ds.hasField("cdserie") && !ds.field("cdserie").isNull() && ds.field("cdserie").asInt64() != 0)
        caption += " Série " + XRegistro::CodeToName("serie", ds.field("cdserie").asInt64());
    } else {
      caption += " " + valor;
    }
  }
  // A part with nothing to show leaves no dash behind ("Veículo -" of a new row).
  auto junta = [&caption](const std::string& parte) {
    if (!parte.empty()) caption += " - " + parte;
  };
  if (comLinha && ds.hasField("nm" + tbl)) junta(textoCampo(ds, "nm" + tbl));
  bool vermelho = false;
  if (comLinha && ds.hasField("cdst" + tbl)) {
    // For cte and mdfe the bracketed status after the number takes the place of this part.
    if (tbl != "cte" && tbl != "mdfe") junta(XRegistro::CodeToName("st" + tbl, ds.field("cdst" + tbl).asInt64()));
    if (tbl == "ordserv") {
      junta(XRegistro::CodeToName("etapa", ds.hasField("cdetapa") ? ds.field("cdetapa").asInt64() : 0));
      vermelho = textoCampo(ds, "bocontrato") == "S";
    }
  }
  aform->setText("pnl", caption);
  // Black is set explicitly, otherwise the red of a contract order would stay when the next record
  // is shown.
  if (tbl == "ordserv") aform->setColor("pnl", vermelho ? widgets::Color{255, 0, 0} : widgets::Color{0, 0, 0});
}

// Applies the tags of grids and columns: tag 0 follows ativar, and tags not named here keep their
// own setting. A tag 98 column is disabled whatever ativar says.
void TRegistro::set_grade_item(widgets::FormSurface* form, bool ativar) {
  if (!form) return;
  for (const std::string& n : form->controls()) {
    const ControlKind k = form->kind(n);
    const int tag = form->tag(n);
    if (k == ControlKind::Grid) {
      // 98: nothing changes; 99: rows are changed and deleted but never added.
      if (tag == 98) form->setReadOnly(n, true);
      else if (tag == 0 || tag == 99) form->setReadOnly(n, !ativar);
      if (tag == 99) form->setAppendAllowed(n, false);
    } else if (k == ControlKind::GridColumn) {
      if (tag == 0) form->setReadOnly(n, !ativar);
      else if (tag == 98) form->setEnabled(n, false);
    }
  }
}

// Each block takes its own timestamp, user and computer fields. A missing or null timestamp leaves
// the date blank but keeps the block, so the layout stays the same.
std::string TRegistro::TextoInformacaoRegistro(db::Dataset& c, const std::string& tabela) {
  const std::string cabecalho = "Data            Hora        Usuário               Computador";
  auto bloco = [&](const std::string& titulo, const std::string& ts, const std::string& usuario,
                   const std::string& computador) {
    std::string data;
    if (c.hasField(ts) && !c.field(ts).isNull()) {
      const core::DateTime t = c.field(ts).asDateTime();
      data = core::displayDate(core::Date(t)) + " " + core::displayTime(core::Time(t)).substr(0, 5);
    }
    const std::string nu =
        c.hasField(usuario) ? XRegistro::CodeToName("usuario", c.field(usuario).asInt64()) : std::string();
    const std::string nc =
        c.hasField(computador) ? XRegistro::CodeToName("computador", c.field(computador).asInt64()) : std::string();
    return TXStr::CentralizarString(titulo, 80, " ") + "\r\r" + cabecalho + "\r" +
           TXStr::FormatarTextoDireita(data, 20, " ") + " " + TXStr::FormatarTextoDireita(nu, 20, " ") + " " +
           TXStr::FormatarTextoDireita(nc, 20, " ");
  };
  std::string texto = bloco("Inclusão", "tsinclusao", "cdusuarioi", "cdcomputadori");
  texto += "\r\r" + bloco("Alteração", "tsalteracao", "cdusuarioa", "cdcomputadora");
  const std::string t = lowerName(tabela);
  // Only these two tables get the third block, about the release.
  if (t == "pedido" || t == "embarque") texto += "\r\r" + bloco("Liberação", "tsliberado", "cdusuariol", "cdcomputadorl");
  return texto;
}

void TRegistro::ExibirInformacaoRegistro(db::Dataset& c, int key, const std::string& tabela) {
  // Any other key, a closed dataset or one without rows shows nothing.
  if (key != 123 || !c.active() || c.isEmpty()) return;
  persistence::session().interaction().showText(TextoInformacaoRegistro(c, tabela), "");
}

}  // namespace orvane::ui
