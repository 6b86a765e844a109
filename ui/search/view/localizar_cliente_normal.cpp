// Page "Normal" of the customer and supplier searches: the criteria panels,
// their columns and what the criteria controls do. The dialog is
// ui/search/view/localizar_cliente.h.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "session/classe/sessao.h"
#include "session/rotina/tipo.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/view/localizar_cliente.h"
#include "ui/search/view/localizar_cliente_p.h"
#include "platform/widgets/editors.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;

namespace localizar_pessoa {

// The button's text is UTF-8 and may carry an "&" mnemonic; `nome` becomes the object name that
// findChild looks up.
QPushButton* botao(const char* nome, const char* texto, QWidget* pai) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(nome);
  // In a dialog Qt makes push buttons auto-default, so Enter typed in an edit could click one of
  // them; with this off, Enter does not reach the button that way.
  b->setAutoDefault(false);
  return b;
}

// Zero doubles as "no code": blank text, any non-digit (a sign included) and more than 18 digits
// all give 0. " 42 " gives 42 and "-5" gives 0. Eighteen digits always fit in 64 bits, so
// parseInt64 cannot overflow here.
std::int64_t numero(const QLineEdit* e) {
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18) return 0;
  return core::parseInt64(t);
}

// True means the key was used up and the caller should not pass it on. A closed or empty query
// returns false and leaves the key to its usual handling. At the first or last row the result is
// still true, even if the cursor has nowhere to go.
bool moverComSetas(const QKeyEvent* k, platform::db::Query& q) {
  if (k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) return false;
  if (!q.active() || q.isEmpty()) return false;
  if (k->key() == Qt::Key_Up)
    q.prior();
  else
    q.next();
  return true;
}

// `saindo` is the object name of the edit being left. With prefix "edtcdcliente", leaving
// "edtcdclientei" holding 15 while "edtcdclientef" is blank copies 15 there, so the range means
// that single code; leaving the end edit fills the start the same way. An end that already holds a
// nonzero code is not overwritten, but a typed 0 counts as blank.
void completarFaixa(QWidget& dialogo, const QString& saindo, const QString& prefixo) {
  if (saindo != prefixo + "i" && saindo != prefixo + "f") return;
  auto* i = dialogo.findChild<QLineEdit*>(prefixo + "i");
  auto* f = dialogo.findChild<QLineEdit*>(prefixo + "f");
  if (!i || !f) return;
  if (saindo == prefixo + "i" && numero(i) != 0 && numero(f) == 0) f->setText(i->text());
  if (saindo == prefixo + "f" && numero(f) != 0 && numero(i) == 0) i->setText(f->text());
}

QLineEdit* maiusculo(const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  platform::widgets::keepUpperCase(e);
  return e;
}

// Turns a "mask;1;_" string into Qt's form, where the blank character directly follows the
// semicolon: "999.999.999-99;1;_" becomes "999.999.999-99;_". Text without a semicolon is kept
// whole, since substr then runs to the end.
QString mascara(const std::string& m) { return QString::fromStdString(m.substr(0, m.find(';'))) + ";_"; }

// Reads displayText because text() drops the unfilled positions, which would shift the digits.
// Each blank becomes a space, so an untouched phone edit yields "(  )    -    " and not an empty
// string; whoever reads the criterion must expect that.
std::string textoMascarado(const QLineEdit* e) {
  return e->displayText().replace(QChar('_'), QChar(' ')).toStdString();
}

// The button group makes its options exclusive. No id is passed, so Qt assigns negative ones; the
// choice is therefore read through object names, not group ids.
QRadioButton* opcao(QButtonGroup* g, const char* nome, const char* texto, QWidget* pai) {
  auto* r = new QRadioButton(QString::fromUtf8(texto), pai);
  r->setObjectName(nome);
  g->addButton(r);
  return r;
}

// The options are named after the box plus "0" and "1", so "rdgnome" holds "rdgnome0" (start of
// the text) and "rdgnome1" (any part). LerCriterios looks for the "0" button, so the suffix order
// carries meaning.
QGroupBox* inicioQualquer(const char* nome, QWidget* pai) {
  auto* box = new QGroupBox(pai);
  box->setObjectName(nome);
  auto* l = new QHBoxLayout(box);
  // Parented to the box so that callers, who receive only the box, can reach the group with
  // findChild.
  auto* g = new QButtonGroup(box);
  l->addWidget(opcao(g, (std::string(nome) + "0").c_str(), "Início", box));
  QRadioButton* q = opcao(g, (std::string(nome) + "1").c_str(), "Qualquer parte", box);
  l->addWidget(q);
  q->setChecked(true);
  return box;
}

// `campo` must be spelled exactly as in colunasOcultas_, because colunasNormal compares the two as
// plain strings.
widgets::Column coluna(const char* campo, const char* caption, bool visivel, const char* nome) {
  widgets::Column c;
  c.field = campo;
  c.caption = QString::fromUtf8(caption).toStdString();
  c.name = nome;
  c.visible = visivel;
  return c;
}

}  // namespace localizar_pessoa

using namespace localizar_pessoa;

namespace {

// A company setting of the session's company record: "S" shows what it governs.
bool opcaoSim(std::string masterdata::TEmpresa::*campo) {
  // Without a session the answer is false, so what depends on a setting stays hidden. Only a
  // capital "S" counts, with blanks around it ignored.
  const app::TSessao* s = app::TSessao::instance();
  return s && core::trimBlanks(s->empresa.*campo) == "S";
}

// Returns the layout only; the page widget is its parentWidget(), which callers use as the parent
// of the controls they place there.
QGridLayout* novaPagina(QTabWidget* pgc, const char* nome, const char* titulo) {
  auto* w = new QWidget(pgc);
  w->setObjectName(nome);
  pgc->addTab(w, QString::fromUtf8(titulo));
  return new QGridLayout(w);
}

// Takes two grid columns, label at `col` and control at `col` + 1, so neighbouring pairs on a line
// start at 0 and 2. `w` must already have its parent, which the label shares. The buddy link makes
// the "&" shortcut focus the control, and mostrar relies on it to find the label.
QLabel* par(QGridLayout* g, int linha, int col, const char* rotulo, QWidget* w, const char* nomeRotulo = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(rotulo), w->parentWidget());
  if (nomeRotulo) l->setObjectName(nomeRotulo);
  l->setBuddy(w);
  g->addWidget(l, linha, col);
  g->addWidget(w, linha, col + 1);
  return l;
}

// The person type combo and the document edit beside it, hidden at start.
QComboBox* tipoPessoaCombo(QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName("cbxTpPessoa");
  // tipoPessoa tells the types apart by position, 0 for Física and 1 for Jurídica, so this order
  // must not change alone.
  c->addItems({QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")});
  // Comes after addItems, because filling an empty combo selects its first item. Index -1 means no
  // person type, which LerCriterios passes on as empty text.
  c->setCurrentIndex(-1);
  return c;
}

QLineEdit* mascarado(const char* nome, const char* m, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setInputMask(mascara(m));
  return e;
}

}  // namespace

// "&Pessoa" and the document edit beside it (hidden until a person type is chosen).
void TfrmLocalizarPessoa::criarPessoa(QGridLayout* g, int linha, QWidget* pai) {
  cbxTpPessoa_ = tipoPessoaCombo(pai);
  par(g, linha, 0, "&Pessoa", cbxTpPessoa_);
  edtnucnpjcpf_ = mascarado("edtnucnpjcpf", "999.999.999-99;1;_", pai);
  lblnucnpjcpf_ = par(g, linha, 2, "CNP&J", edtnucnpjcpf_, "lblnucnpjcpf");
  lblnucnpjcpf_->hide();
  edtnucnpjcpf_->hide();
  // Connected last: tipoPessoa uses the label and the edit without checking them, so both must
  // exist before the first change arrives.
  connect(cbxTpPessoa_, &QComboBox::currentIndexChanged, this, [this] { tipoPessoa(); });
}

// The shared municipality list that the state criterion filters.
void TfrmLocalizarPessoa::ligarMunicipios() {
  // The order of the tests matters, since session() is only asked for once hasSession() holds. If
  // any test fails the pointer stays null and filtrarMunicipios does nothing. The query belongs to
  // the data module, not to this dialog.
  if (persistence::hasDtmmain() && persistence::hasSession() &&
      persistence::session().tabelas().indiceNome("municipio") >= 0)
    municipios_ = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
}

// The object names given here are the link to LerCriterios, completarFaixa and mostrar, which find
// the controls by name. Lookup is case-sensitive: this search has "edtrzsocial", the supplier
// search "edtRzSocial".
void TfrmLocalizarPessoa::criarNormalCliente() {
  QGridLayout* topo = painelCriterios();
  QWidget* normal = pagina();
  par(topo, 0, 0, "No&me", maiusculo("edtNmcliente", normal));
  QGroupBox* rdgnome = inicioQualquer("rdgnome", normal);
  topo->addWidget(rdgnome, 0, 2);
  par(topo, 1, 0, "&Rz Social", maiusculo("edtrzsocial", normal));
  QGroupBox* rdgrzsocial = inicioQualquer("rdgrzsocial", normal);
  topo->addWidget(rdgrzsocial, 1, 2);
  RegistrarCriterio(rdgnome->findChild<QButtonGroup*>());
  RegistrarCriterio(rdgrzsocial->findChild<QButtonGroup*>());

  auto* pgc = new QTabWidget(normal);
  pgc->setObjectName("pgccriterio");
  topo->addWidget(pgc, 2, 0, 1, 3);

  QGridLayout* e = novaPagina(pgc, "tbsendereco", "Endereço");
  QWidget* pe = e->parentWidget();
  criarPessoa(e, 0, pe);
  par(e, 1, 0, "&Endereço", maiusculo("edtDsEndereco", pe));
  par(e, 1, 2, "&Bairro", maiusculo("edtNmBairro", pe));
  par(e, 2, 0, "Fone", mascarado("edtnufone1", "(99)9999-9999;1;_", pe));
  par(e, 2, 2, "Insc Est", maiusculo("edtnuinscest", pe));
  AdicionarLookup("UF", "cduf", "sguf", {e, 3, 0});
  AdicionarLookup("Município", "cdmunicipio", "nmmunicipio", {e, 3, 2});
  QComboBox* indiedest = AdicionarLookup("Indic IE", "cdindiedest", "nmindiedest", {e, 4, 0});
  // Without the table, the indicator's three values.
  ItensSemTabela(indiedest, {{1, "1 - CONTRIBUINTE"},
                             {2, "2 - CONTRIBUINTE ISENTO"},
                             {3, QString::fromUtf8("3 - NÃO CONTRIBUINTE")}});

  QGridLayout* d = novaPagina(pgc, "tbsdatas", "Datas");
  AdicionarPeriodo("Nascimento", "dtnascimento", {d, 0, 0});
  AdicionarPeriodo("Cadastro", "dtcadastro", {d, 1, 0});
  AdicionarPeriodo(QString::fromUtf8("Sócio"), "dtcadastrosocio", {d, 2, 0});
  AdicionarPeriodo("Consulta SPC", "dtconsultaspc", {d, 3, 0});
  AdicionarPeriodo(QString::fromUtf8("Desfiliação"), "dtdesfiliacao", {d, 4, 0}, "DTDESFILIACAO");

  // The lists of these combos are read again each time one is entered.
  QGridLayout* o = novaPagina(pgc, "tbsoutras", "Outras");
  AdicionarLookup("Status", "cdstcliente", "nmstcliente", {o, 0, 0}, {}, true);
  AdicionarLookup("Repres.", "cdrepresentante", "nmrepresentante", {o, 0, 2}, {}, true);
  AdicionarLookup("Ramo", "cdrmatividade", "nmrmatividade", {o, 1, 0}, {}, true);
  AdicionarLookup("Tipo", "cdtpcliente", "nmtpcliente", {o, 1, 2}, {}, true);
  AdicionarLookup("Mensal", "cdtpclientemensalidade", "nmtpclientemensalidade", {o, 2, 0}, {}, true);
  AdicionarLookup("Contrato", "cdcontrato", "nmcontrato", {o, 2, 2}, {}, true);
  AdicionarLookup("Tp Compra", "cdtpclientecompra", "nmtpclientecompra", {o, 3, 0}, "CDTPCLIENTECOMPRA", true);

  QGridLayout* f = novaPagina(pgc, "tbsfaixa", "Faixa");
  QWidget* pf = f->parentWidget();
  // The same 18-digit limit as in numero, so a typed code is not turned into 0 for its length. One
  // validator serves both edits and belongs to the page.
  auto* validador = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,18}"), pf);
  auto* ini = new QLineEdit(pf);
  // The two names differ only in the final "i" and "f", as completarFaixa requires.
  ini->setObjectName("edtcdclientei");
  ini->setValidator(validador);
  auto* fim = new QLineEdit(pf);
  fim->setObjectName("edtcdclientef");
  fim->setValidator(validador);
  par(f, 0, 0, "Cd. Cliente", ini);
  par(f, 0, 2, "Até", fim);

  // What the company does not use stays out of sight.
  mostrar("cbxcdrepresentante", opcaoSim(&masterdata::TEmpresa::borepresentante));
  mostrar("cbxcdrmatividade", opcaoSim(&masterdata::TEmpresa::boclientermatividade));
  mostrar("cbxcdtpcliente", opcaoSim(&masterdata::TEmpresa::boclientetpcliente));
  mostrar("cbxcdtpclientemensalidade", opcaoSim(&masterdata::TEmpresa::boclientemensalidade));
  // The lookups the company does not use leave no hole among the others.
  {
    // Must follow the mostrar calls above, as it is the hiding that opens the gaps.
    registro::Grade outras{o, o->parentWidget()};
    registro::fecharBuracos(outras);
    // The combos take the width, the captions their text's; the lines stay at the top.
    o->setColumnStretch(1, 1);
    o->setColumnStretch(3, 1);
    // rowCount() is one past the last row's index, so the stretch goes to an empty row that
    // absorbs the spare height; with rows 0 to 3 that is row 4.
    o->setRowStretch(o->rowCount(), 1);
  }
  // Only recorded here; colunasNormal applies the list when it builds the columns, so entries have
  // to be added before its first run.
  if (!opcaoSim(&masterdata::TEmpresa::bocodigocontabil)) colunasOcultas_.push_back("NUCNTCONTABIL");
  if (!opcaoSim(&masterdata::TEmpresa::boclientetpcliente)) colunasOcultas_.push_back("NMTPCLIENTE");
  if (!opcaoSim(&masterdata::TEmpresa::boclientemensalidade)) colunasOcultas_.push_back("NMTPCLIENTEMENSALIDADE");
  if (!opcaoSim(&masterdata::TEmpresa::bocontrato)) colunasOcultas_.push_back("NMCONTRATO");

  ligarMunicipios();
}

// Unlike the customer search, all criteria sit on one panel without tabs, in label and control
// pairs at columns 0 and 2.
void TfrmLocalizarPessoa::criarNormalFornecedor() {
  QGridLayout* g = painelCriterios();
  QWidget* normal = pagina();
  par(g, 0, 0, "N&ome", maiusculo("edtNmfornecedor", normal));
  par(g, 0, 2, "&Rz Social", maiusculo("edtRzSocial", normal));
  par(g, 1, 0, "&Endereço", maiusculo("edtDsEndereco", normal));
  par(g, 1, 2, "&Bairro", maiusculo("edtNmBairro", normal));
  criarPessoa(g, 2, normal);
  AdicionarLookup("UF", "cduf", "nmuf", {g, 3, 0});
  AdicionarLookup("Município", "cdmunicipio", "nmmunicipio", {g, 3, 2});
  par(g, 4, 0, "Fone", mascarado("edtnufone1", "(99)9999-9999;1;_", normal));
  AdicionarLookup("Tp Fornecimento", "cdtpfornecimento", "nmtpfornecimento", {g, 4, 2}, {}, true);
  // The class last on its line: without the IQF option it leaves no hole.
  AdicionarLookup("Tipo", "cdtpfornecedor", "nmtpfornecedor", {g, 5, 0}, "CDTPFORNECEDOR", true);
  AdicionarLookup("Classific. IQF", "cdclfornecedor", "nmclfornecedor", {g, 5, 2}, {}, true);
  AdicionarPeriodo("Cadastro", "dtcadastro", {g, 6, 0});
  auto* critico = new QGroupBox(QString::fromUtf8("Crítico para Compra"), normal);
  critico->setObjectName("rdgcritico");
  auto* lc = new QHBoxLayout(critico);
  auto* grupo = new QButtonGroup(critico);
  lc->addWidget(opcao(grupo, "rdgcritico0", "Sim", critico));
  lc->addWidget(opcao(grupo, "rdgcritico1", "Não", critico));
  QRadioButton* todas = opcao(grupo, "rdgcritico2", "Todas", critico);
  lc->addWidget(todas);
  // "Todas" is the starting choice, which LerCriterios reports as 2, so the criterion keeps that
  // neutral value while the group is hidden.
  todas->setChecked(true);
  g->addWidget(critico, 7, 0, 1, 4);
  RegistrarCriterio(grupo);

  // One setting governs both the critical-purchase group and the classification combo.
  const bool iqf = opcaoSim(&masterdata::TEmpresa::bofornecedoriqf);
  mostrar("rdgcritico", iqf);
  mostrar("cbxcdclfornecedor", iqf);
  if (!opcaoSim(&masterdata::TEmpresa::bocodigocontabil)) colunasOcultas_.push_back("NUCNTCONTABIL");
  ligarMunicipios();
}

// A control and the label that names it.
void TfrmLocalizarPessoa::mostrar(const char* nome, bool visivel) {
  // An unknown name is ignored. Labels are matched through their buddy, so a control without one,
  // such as the "rdgcritico" box, is simply shown or hidden alone. An explicit hide also survives
  // the later showing of the parent.
  auto* w = findChild<QWidget*>(nome);
  if (!w) return;
  w->setVisible(visivel);
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == w) l->setVisible(visivel);
}

// Builds the columns once; later calls return at the flag, so changes to colunasOcultas_ after
// that have no effect.
void TfrmLocalizarPessoa::colunasNormal() {
  if (colunasNormal_) return;
  colunasNormal_ = true;
  std::vector<widgets::Column> cols;
  if (cliente_) {
    // NUCOR is defined but not visible: it is the status colour from which EstiloCliente picks a
    // row's font.
    cols = {coluna("CDCLIENTE", "Código"),       coluna("NMCLIENTE", "Nome"),
            coluna("RZSOCIAL", "Razão Social"),   coluna("NUFONE1", "Fone"),
            coluna("DSENDERECO", "Endereço"),     coluna("DSNUMERO", "Nº"),
            coluna("NMBAIRRO", "Bairro"),         coluna("NMMUNICIPIO", "Município"),
            coluna("SGUF", "UF"),                 coluna("NUCEP", "CEP"),
            coluna("TPPESSOA", "Tp Pessoa"),      coluna("NMSTCLIENTE", "Status"),
            coluna("NMRMATIVIDADE", "Ramo Atividade"), coluna("NUCOR", "Cor", false),
            coluna("NUCNPJ", "CNPJ"),             coluna("NUCPF", "CPF"),
            coluna("NUINSCEST", "Inscrição Estadual"), coluna("NMTPCLIENTE", "Tipo Cliente"),
            coluna("NMTPCLIENTEMENSALIDADE", "Tipo Mensalidade"), coluna("NMCONTRATO", "Contrato"),
            coluna("NUCNTCONTABIL", "Código Contábil"), coluna("EMAIL", "Email"),
            coluna("NMTPCLIENTECOMPRA", "Tp Compra")};
  } else {
    cols = {coluna("CDFORNECEDOR", "Código"),   coluna("NMFORNECEDOR", "Nome"),
            coluna("RZSOCIAL", "Razão Social"),  coluna("DSENDERECO", "Endereço"),
            coluna("DSNUMERO", "Nº"),            coluna("NMBAIRRO", "Bairro"),
            coluna("NMMUNICIPIO", "Município"),  coluna("SGUF", "UF"),
            coluna("NUCEP", "CEP"),              coluna("TPPESSOA", "Tp Pessoa"),
            coluna("NUCNPJ", "CNPJ"),            coluna("NUCPF", "CPF"),
            coluna("NUINSCEST", "Nº Inscrição Estadual"), coluna("NUCNTCONTABIL", "Conta Contábil"),
            coluna("DTCADASTRO", "Dt Cadastro")};
  }
  // Columns the company does not use are kept in the list and only made invisible. Without the
  // contract setting, for example, NMCONTRATO is still defined.
  for (widgets::Column& c : cols)
    for (const std::string& o : colunasOcultas_)
      if (c.field == o) c.visible = false;
  DefinirColunas(cols);
}

// ---------------------------------------------------------------- criteria

std::string TfrmLocalizarPessoa::textoCriterio(const char* nome) const {
  // A missing control reads as empty text. A masked edit keeps its separators and has spaces for
  // unfilled positions; any other edit is upper-cased.
  const auto* e = findChild<QLineEdit*>(nome);
  if (!e) return {};
  if (!e->inputMask().isEmpty()) return textoMascarado(e);
  return e->text().toUpper().toStdString();
}

void TfrmLocalizarPessoa::tipoPessoa() {
  const bool fisica = cbxTpPessoa_->currentIndex() == 0, juridica = cbxTpPessoa_->currentIndex() == 1;
  lblnucnpjcpf_->setVisible(fisica || juridica);
  edtnucnpjcpf_->setVisible(fisica || juridica);
  // With no type chosen the edit is hidden but keeps its mask and text; LerCriterios leaves that
  // text out.
  if (!fisica && !juridica) return;
  lblnucnpjcpf_->setText(fisica ? "CPF" : "CNPJ");
  // A CNPJ may hold letters before its two check digits, upper-cased as typed.
  edtnucnpjcpf_->setInputMask(fisica ? mascara(app::MascaraCPFCNPJ("CPF")) : QStringLiteral(">NN.NNN.NNN/NNNN-99;_"));
}

void TfrmLocalizarPessoa::filtrarMunicipios() {
  if (!municipios_) return;
  auto* uf = findChild<QComboBox*>("cbxcduf");
  // With no state selected, or no state combo, the code passed is 0. The filter is set on the
  // shared list itself, not on a copy.
  persistence::Tdtmmain::Municipio_Filtro_(uf ? uf->currentData().toLongLong() : 0, *municipios_);
  // The combo holds items filled earlier, so it is refilled after the filter changes.
  if (auto* m = findChild<QComboBox*>("cbxcdmunicipio")) PreencherLookup(m);
}

// Copies the controls into the model's `textos`, overwriting each field listed here, so a control
// cleared since the last search also clears its criterion.
void TfrmLocalizarPessoa::LerCriterios() {
  // The criteria both searches share, under the same control names.
  auto comuns = [this](auto& c) {
    c.tppessoa = cbxTpPessoa_->currentIndex() < 0 ? "" : cbxTpPessoa_->currentText().toStdString();
    // The hidden edit may still hold a number from an earlier choice, so the document counts only
    // while a person type is selected.
    c.documento = c.tppessoa.empty() ? "" : textoMascarado(edtnucnpjcpf_);
    c.dsendereco = textoCriterio("edtDsEndereco");
    c.nmbairro = textoCriterio("edtNmBairro");
    c.fone = textoCriterio("edtnufone1");
  };
  if (cliente_) {
    // The cast is unchecked: cliente_ must agree with the class of the model given to the
    // constructor.
    TLocalizarCliente::Textos& c = static_cast<TLocalizarCliente&>(*modeloPessoa_).textos;
    comuns(c);
    c.nmcliente = textoCriterio("edtNmcliente");
    // True unless "Início" is checked, meaning the text may appear anywhere in the name.
    c.nmclienteContem = !findChild<QRadioButton*>("rdgnome0")->isChecked();
    c.rzsocial = textoCriterio("edtrzsocial");
    c.rzsocialContem = !findChild<QRadioButton*>("rdgrzsocial0")->isChecked();
    c.nuinscest = textoCriterio("edtnuinscest");
    // A blank end of the range arrives as 0.
    c.cdclientei = numero(findChild<QLineEdit*>("edtcdclientei"));
    c.cdclientef = numero(findChild<QLineEdit*>("edtcdclientef"));
  } else {
    TLocalizarFornecedor::Textos& c = static_cast<TLocalizarFornecedor&>(*modeloPessoa_).textos;
    comuns(c);
    c.nmfornecedor = textoCriterio("edtNmfornecedor");
    c.rzsocial = textoCriterio("edtRzSocial");
    // The value is the suffix of the checked option: 0 for "Sim", 1 for "Não". The loop tests just
    // those two, and 2 remains when neither is checked.
    c.critico = 2;
    for (int i = 0; i < 2; ++i)
      if (findChild<QRadioButton*>(QString("rdgcritico%1").arg(i))->isChecked()) c.critico = i;
  }
}

void TfrmLocalizarPessoa::localizarNormal() { btnFindClick(); }

// Differs from the inherited LimparCriterio only in the case of its first letter; the call goes to
// that one and does not recurse.
void TfrmLocalizarPessoa::limparCriterio() { LimparCriterio(); }

}  // namespace orvane::ui::view
