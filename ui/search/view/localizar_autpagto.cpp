/*
 * Drives the payables search: a dialog collects criteria, lists the titles found and lets the
 * selected ones be settled, printed, changed or deleted. The constructor creates the controls
 * under fixed object names, and LerCriterios finds the text ones again by those names to fill the
 * model, so both places must agree. Each action starts from selecionadas(), which turns the marked
 * grid rows into Linha records, and hands their data to the callbacks in acoesAutpagto(). The free
 * routines call preparar() and then Executar() on the form from Instancia, and some read the
 * selection after the dialog has ended.
 */
#include "ui/search/view/localizar_autpagto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <optional>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using Impressao = TLocalizarAutpagto::Impressao;

// The model is made before the form so that the private constructor can give the base a reference
// to it.
TfrmLocalizarAutPagto::TfrmLocalizarAutPagto(QWidget* parent)
    : TfrmLocalizarAutPagto(std::make_unique<TLocalizarAutpagto>(session().confire()), parent) {}

// The base is built from *m first, and then the pointer moves into modelo_. The move changes the
// owner and not the object's address, so a reference held by the base still refers to the same
// model.
TfrmLocalizarAutPagto::TfrmLocalizarAutPagto(std::unique_ptr<TLocalizarAutpagto> m, QWidget* parent)
    : TfrmLocalizarTitulo(*m, QStringLiteral("Localizar Contas a Pagar"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarAutPagto");
  // The list of payables is wide: the dialog takes the whole screen.
  setWindowState(windowState() | Qt::WindowMaximized);
  // preparar() and LerCriterios() reach this edit as "edtcdfornecedor".
  AdicionarCodigo(QStringLiteral("Fornecedor"), "fornecedor");
  ckbsaldoaberto_ = new QCheckBox(QStringLiteral("Saldo em aberto"), this);
  ckbsaldoaberto_->setObjectName("ckbsaldoaberto");
  ckbquitadoparcial_ = new QCheckBox(QStringLiteral("Quitado+Parcial"), this);
  ckbquitadoparcial_->setObjectName("ckbquitadoparcial");
  // Beside the supplier, on the first row of the panel.
  painelCriterios()->addWidget(ckbsaldoaberto_, 0, 3);
  painelCriterios()->addWidget(ckbquitadoparcial_, 0, 4);
  ObservarControle(ckbsaldoaberto_);
  ObservarControle(ckbquitadoparcial_);
  // The types are read again as their combos are entered: one made meanwhile is offered.
  AdicionarLookup(QString::fromUtf8("Tp Cobrança"), "cdtpcobranca", "nmtpcobranca", {}, "tpcobranca", true);
  AdicionarLookup(QStringLiteral("Tp Pagto"), "cdtpag", "nmtpag", {}, "tpag", true);
  AdicionarLookup(QStringLiteral("Tipo Compra"), "cdtpentrada", "nmtpentrada", {}, "tpentrada", true);
  // The status list is added without the flag that makes the three combos above read their lists
  // again.
  AdicionarLookup(QStringLiteral("Status"), "cdstautpagto", "nmstautpagto", {}, "status");
  AdicionarTexto(QString::fromUtf8("Histórico"), "edtdshistorico");
  AdicionarTexto(QString::fromUtf8("Observação"), "edtdsobservacao");
  AdicionarTexto(QStringLiteral("Documento"), "edtnuautpagto");
  // The purchase number takes digits only; the document number above gets no such limit here.
  registro::somenteDigitos(AdicionarTexto(QStringLiteral("Compra"), "edtnuentrada"));
  AdicionarCodigo(QStringLiteral("Cond. Pagto"), "condpagto");
  AdicionarPeriodo(QStringLiteral("Entrada"), "dtentrada");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QStringLiteral("Vencimento"), "dtvencimento");
  AdicionarPeriodo(QString::fromUtf8("Prorrogação"), "dtprorrogacao");
  AdicionarPeriodo(QStringLiteral("Baixa"), "dtbaixa");
  AdicionarFaixaValor(QStringLiteral("Valor"), "vlautpagto");
  // A cost centre and an account by their level number: F11 or the button
  // opens their tree (expense accounts), leaving the edit shows the name.
  auto nivel = [this](const QString& rotulo, const std::string& tabela) {
    // For "cntcusto" these give "edtnucntcusto" and "lblnmcntcusto". LerCriterios() looks the edit
    // up by the first name, and the button's handler writes the description into the label that
    // carries the second.
    const std::string edt = "edtnu" + tabela, lbl = "lblnm" + tabela;
    EdtCodigo* e = AdicionarBusca(
        rotulo, QString::fromStdString(edt), {},
        [this, tabela, edt, lbl] {
          const std::string n = core::trimBlanks(tabela == "plconta" ? pesquisas().Pesquisar(tabela, 2)
                                                                     : pesquisas().PesquisarSql(tabela, ""));
          // A blank answer means nothing was chosen: the number and the name already on the form
          // stay as they were.
          if (n.empty()) return;
          surface().setText(edt, n);
          // The account's name comes from the accounting service when one is installed. Without
          // it, and for cost centres, the name is looked up in the table itself by nunivel, passed
          // as a string key.
          const ServicosContabeis& s = servicosContabeis();
          surface().setText(lbl, tabela == "plconta" && s.NomedoNivelPlconta
                                     ? s.NomedoNivelPlconta(n)
                                     : persistence::XRegistro::NomedoCampo(tabela, n, "nunivel", "string"));
        },
        [this, tabela] { TLocalizar::EditLocalizarExit(surface(), tabela, "", "nu"); });
    // A level number is not limited to digits, unlike the purchase number.
    e->setSomenteDigitos(false);
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    // The grid is asked where AdicionarBusca put the edit, so the name label lands in the next
    // cell on the same row whatever criteria come before it.
    painelCriterios()->getItemPosition(painelCriterios()->indexOf(e), &linha, &coluna, &linhas, &colunas);
    auto* nome = new QLabel(e->parentWidget());
    nome->setObjectName(QString::fromStdString(lbl));
    nome->setProperty("tag", 2);
    painelCriterios()->addWidget(nome, linha, coluna + 1);
  };
  nivel(QStringLiteral("Centro Custo"), "cntcusto");
  nivel(QStringLiteral("Plano Conta"), "plconta");
  AdicionarEmpresas();
  // PIS and COFINS: rate, base and value ranges and the tax situation.
  const bool f100 = TLocalizarAutpagto::TemF100(session().cdempresa());
  // The tax boxes stand in a column of their own beside the criteria, and
  // the rows lie close: the search keeps its list and buttons on a 1366x768
  // screen.
  painelCriterios()->setVerticalSpacing(2);
  // Taken after the last criterion is added, so that the two tax boxes together span the full
  // height of the criteria.
  const int linhasCriterios = painelCriterios()->rowCount();
  // Builds one tax box with its three ranges and its situation combo. The box goes out through the
  // reference parameter and the combo through the return value, because LerCriterios() needs both
  // later.
  auto tributo = [this, linhasCriterios](const char* titulo, const char* sufixo, const char* tabela,
                                          QGroupBox*& caixa) {
    caixa = new QGroupBox(QString::fromLatin1(titulo), this);
    caixa->setObjectName(QString::fromLatin1("gbx") + QString::fromLatin1(sufixo));
    auto* g = new QGridLayout(caixa);
    const std::string s = sufixo;
    // For "pis" the ranges are named alpis, vlbasepis and vlpis. The rate passes its own mask,
    // without a currency sign; the two amounts keep the default one.
    AdicionarFaixaValor(QStringLiteral("Aliquota"), "al" + s, {g, 0, 0}, {}, " ,0.00;- ,0.00");
    AdicionarFaixaValor(QStringLiteral("Base"), "vlbase" + s, {g, 1, 0});
    AdicionarFaixaValor(QStringLiteral("Valor"), "vl" + s, {g, 2, 0});
    auto* st = new QComboBox(caixa);
    st->setObjectName(QString::fromLatin1("cbxnust") + QString::fromLatin1(sufixo));
    // The situations' long names open in the list; the box keeps a usual width.
    st->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    st->setMinimumContentsLength(20);
    // The blank first entry carries empty data, so a combo left untouched yields an empty
    // criterion.
    st->addItem(QString(), QString());
    ui::view::acao(this, [&] {
      db::Query q(session().confire());
      // For "pis" this reads "select nustpis, nmstpis from stpis order by nustpis". The joined
      // pieces are literals from the two calls below, not user input.
      q.setSql(std::string("select nust") + sufixo + ", nmst" + sufixo + " from " + tabela + " order by nust" + sufixo);
      q.open();
      for (q.first(); !q.eof(); q.next()) {
        // The code loses its trailing blanks and is kept as the item's data: "01 " with the name
        // "X" shows as "01 - X", and the criterion gets "01".
        const QString cd = QString::fromStdString(core::trimRight(q.field(0).asString()));
        st->addItem(cd + QStringLiteral(" - ") + QString::fromStdString(core::trimRight(q.field(1).asString())), cd);
      }
    });
    g->addWidget(new QLabel(QString::fromUtf8("Situação Tributária"), caixa), 3, 0);
    g->addWidget(st, 3, 1, 1, 3);
    ObservarControle(st);
    const bool primeira = std::string(sufixo) == "pis";
    // With 21 rows the half is 10: PIS takes rows 0 to 9, and COFINS starts at row 10 and spans
    // 11, so an odd row goes to COFINS. Column 5 is the one after the "Quitado+Parcial" box.
    const int metade = linhasCriterios / 2;
    painelCriterios()->addWidget(caixa, primeira ? 0 : metade, 5, primeira ? metade : linhasCriterios - metade, 1);
    return st;
  };
  cbxnustpis_ = tributo("PIS", "pis", "stpis", gbxpis_);
  cbxnustcofins_ = tributo("COFINS", "cofins", "stcofins", gbxcofins_);
  // The boxes are built for every company and only hidden when f100 is false, so their pointers
  // and those of the combos are valid whenever the criteria are read.
  gbxpis_->setVisible(f100);
  gbxcofins_->setVisible(f100);
  // The PIS and COFINS columns take the same f100 as the boxes. The codes that selecionadas()
  // reads (CDAUTPAGTO, CDSTAUTPAGTO, CDEMPRESA) and the colour fields of EstiloLinha() are not
  // columns here, so they must come with the query's rows.
  DefinirColunas({coluna("NUAUTPAGTO", "Documento"), coluna("NUENTRADA", "Compra"),
                  coluna("NMCONTA", "Conta da Baixa"), coluna("DTEMISSAO", "Emissão"),
                  coluna("DTENTRADA", "Entrada"), coluna("DTVENCIMENTO", "Vencimento"),
                  coluna("DTPRORROGACAO", "Prorrogação"), coluna("DTBAIXA", "Baixa"),
                  coluna("CDFORNECEDOR", "Cód Fornecedor"), coluna("NMFORNECEDOR", "Fornecedor"),
                  coluna("NUCNPJCPF", "CNPJ/CPF"), coluna("DSHISTORICO", "Histórico"),
                  coluna("NMTPAG", "Tipo Pagto"), coluna("NMTPCOBRANCA", "Tipo Cobrança"),
                  coluna("NMCONDPAGTO", "Cond Pagto"), coluna("VLAUTPAGTO", "Valor Original", true),
                  coluna("VLSALDO", "Saldo", true), coluna("VLJUROS", "Juros", true),
                  coluna("VLMULTA", "Multa", true), coluna("VLDESCONTO", "Desconto", true),
                  coluna("VLBAIXA", "Baixa", true), coluna("VLRECEBIDO", "Pago", true),
                  coluna("NMSTAUTPAGTO", "Status"), coluna("NMPLCONTA", "Plano Contas"),
                  coluna("PRMORADIARIA", "Mora Diária"), coluna("NMTPENTRADA", "Tipo Compra"),
                  coluna("NMCNTCUSTO", "Centro Custo"), coluna("NMUSUARIO", "Aprovado pagamento por"),
                  coluna("TSAPROVACAO", "Aprovado em"), coluna("DSOBSERVACAO", "Observação"),
                  coluna("NUSTPIS", "ST PIS", false, f100), coluna("VLBASEPIS", "Base PIS", true, f100),
                  coluna("ALPIS", "% PIS", false, f100), coluna("VLPIS", "PIS", true, f100),
                  coluna("NUSTCOFINS", "ST COFINS", false, f100),
                  coluna("VLBASECOFINS", "Base COFINS", true, f100), coluna("ALCOFINS", "% COFINS", false, f100),
                  coluna("VLCOFINS", "COFINS", true, f100)});
  grd()->setFooterVisible(true);
  // The actions below work on several titles at once through selecionadas().
  grd()->setMultiSelect(true);
  grd()->setRowStyle(&EstiloLinha);
  SalvarLayouts("frmLocalizarAutPagto");

  QMenu* menu = AdicionarMenu("mnuimprimir", QStringLiteral("Imprimir"));
  // The print kind is captured by value, since the lambda runs long after this constructor has
  // returned.
  auto entrada = [this, menu](const char* nome, const char* texto, Impressao tipo) {
    AdicionarEntrada(menu, nome, QString::fromUtf8(texto), [this, tipo] { imprimir(tipo); });
  };
  entrada("actmatricial", "Matricial", Impressao::Matricial);
  entrada("actrecibo", "542 - Recibo", Impressao::Recibo);
  entrada("actautorizacao", "500 - Autorização Pagamento", Impressao::Autorizacao);
  // This local name hides the base's botao, which is why the call inside is qualified. It turns a
  // pointer to a member function into the callback the base expects.
  auto botao = [this](const char* nome, const char* texto, void (TfrmLocalizarAutPagto::*f)()) {
    TfrmLocalizarTitulo::botao(nome, texto, [this, f] { (this->*f)(); });
  };
  botao("actbaixa", "Baixa", &TfrmLocalizarAutPagto::actBaixaExecute);
  QMenu* alterar = AdicionarMenu("mnualterar", QStringLiteral("Alterar"));
  // The counter gives each entry the number that alterarDatas() switches on: 0, 1 and 2 in list
  // order. The lambda copies it before the increment, so changing the order of the entries would
  // change what they do.
  int tipo = 0;
  for (auto [nome, texto] : {std::pair{"actalterarvencimento", "Data vencimento e prorrogação"},
                             {"actalteraremissao", "Data emissão e entrada"},
                             {"actemissaovencimento", "Data emissão igual a data vencimento"}}) {
    AdicionarEntrada(alterar, nome, QString::fromUtf8(texto), [this, tipo] { alterarDatas(tipo); });
    ++tipo;
  }
  AdicionarEntrada(alterar, "actalterarplconta", QStringLiteral("Plano de Contas"),
                   [this] { actAlterarPlcontaExecute(); });
  botao("actexcluir", "Excluir", &TfrmLocalizarAutPagto::actExcluirExecute);
}

TfrmLocalizarAutPagto::~TfrmLocalizarAutPagto() = default;

// Copies the text, check box and tax situation criteria into the model. The lookups, periods and
// value ranges are not handled here.
void TfrmLocalizarAutPagto::LerCriterios() {
  auto texto = [this](const char* nome) {
    // A name that matches no edit gives an empty string and no error, so a control renamed in the
    // constructor would silently drop its criterion. Text found is trimmed and put in upper case:
    // " abc " becomes "ABC".
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  auto& t = modelo_->textos;
  t.saldoAberto = ckbsaldoaberto_->isChecked();
  t.quitadoParcial = ckbquitadoparcial_->isChecked();
  t.cdfornecedor = texto("edtcdfornecedor");
  t.dshistorico = texto("edtdshistorico");
  t.dsobservacao = texto("edtdsobservacao");
  t.nuautpagto = texto("edtnuautpagto");
  t.nuentrada = texto("edtnuentrada");
  t.cdcondpagto = texto("edtcdcondpagto");
  t.nucntcusto = texto("edtnucntcusto");
  t.nuplconta = texto("edtnuplconta");
  // Criteria the company is not offered stay empty.
  t.nustpis = gbxpis_->isVisibleTo(this) ? cbxnustpis_->currentData().toString().toStdString() : std::string();
  // isVisibleTo() tells whether the box was hidden within this form, so the answer is the same
  // while the dialog itself is not on screen.
  t.nustcofins = gbxcofins_->isVisibleTo(this) ? cbxnustcofins_->currentData().toString().toStdString() : std::string();
}

// Presets supplier and status before the dialog runs.
void TfrmLocalizarAutPagto::preparar(const std::string& cdfornecedor, const std::string& cdstautpagto) {
  prepararTitulo("edtcdfornecedor", cdfornecedor, cdstautpagto);
  // A query still open from an earlier use holds rows for the old criteria, so it is searched
  // again. On first use it is not open, and the search waits for the user.
  if (modelo_->query().active()) btnFindClick();
}

std::vector<TLocalizarAutpagto::Linha> TfrmLocalizarAutPagto::selecionadas() {
  db::Dataset& q = modelo_->query();
  // The lambda builds a record from the row the dataset stands on each time the helper calls it.
  return linhasSelecionadas<TLocalizarAutpagto::Linha>(q, [&] {
    TLocalizarAutpagto::Linha l;
    l.cdautpagto = static_cast<std::int32_t>(inteiro(q, "CDAUTPAGTO"));
    l.cdstautpagto = inteiro(q, "CDSTAUTPAGTO");
    l.cdempresa = inteiro(q, "CDEMPRESA");
    l.nuautpagto = texto(q, "NUAUTPAGTO");
    return l;
  });
}

void TfrmLocalizarAutPagto::actBaixaExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  // Neither call's result is used, so a refusal can stop the settlement only by throwing. Both see
  // the whole selection before any title is passed on.
  TLocalizarAutpagto::ConferirBaixa(linhas);
  TLocalizarAutpagto::ConferirEmpresaDaSessao(linhas);
  if (!acoesAutpagto().baixar) semAcao();
  std::vector<std::int32_t> codigos;
  for (const auto& l : linhas) codigos.push_back(l.cdautpagto);
  // The current row's code goes first, followed by all the selected codes. The list is read again
  // only when the callback reports a change.
  if (acoesAutpagto().baixar(static_cast<std::int32_t>(inteiro(modelo_->query(), "CDAUTPAGTO")), codigos))
    modelo_->query().refresh();
}

void TfrmLocalizarAutPagto::actExcluirExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  // Deleting titles is asked first.
  if (!session().interaction().confirm("Deseja realmente excluir?")) return;
  if (!acoesAutpagto().excluir) semAcao();
  bool algum = false;
  // The call stands left of the || on purpose: the other way round, the first success would skip
  // the remaining titles. With results true and false, both calls are made and algum ends true.
  for (const auto& l : linhas) algum = acoesAutpagto().excluir(l.cdempresa, l.cdautpagto) || algum;
  if (algum) modelo_->query().refresh();
}

void TfrmLocalizarAutPagto::imprimir(Impressao tipo) {
  // The model turns the kind, the rows and the company into pairs of report number and filter; no
  // pairs means nothing to print.
  const auto impressoes = TLocalizarAutpagto::Impressoes(tipo, selecionadas(), modelo_->Empresa());
  if (impressoes.empty()) return;
  if (!acoesAutpagto().imprimir) semAcao();
  for (const auto& [cdreport, where] : impressoes) acoesAutpagto().imprimir(cdreport, where);
}

namespace {
// Keeps the order of the rows, one code for each.
std::vector<std::int32_t> codigosAp(const std::vector<TLocalizarAutpagto::Linha>& linhas) {
  std::vector<std::int32_t> out;
  for (const auto& l : linhas) out.push_back(l.cdautpagto);
  return out;
}
}  // namespace

void TfrmLocalizarAutPagto::alterarDatas(int tipo) {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  // Tested before the date is asked, so the user does not fill in a date that nothing can use.
  if (!acoesAutpagto().alterarDatas) semAcao();
  core::Date data;
  // Kinds 0 and 1 ask for a date, and cancelling leaves the titles alone. Kind 2 copies one date
  // to the other, so it asks nothing and passes data as it was constructed.
  if (tipo == 0 && !Tfrmdlgdatabalanco::dlgDataBalanco(data, "Alterar data do vencimento",
                                                       "Informe a nova data do vencimento"))
    return;
  if (tipo == 1 &&
      !Tfrmdlgdatabalanco::dlgDataBalanco(data, "Alterar data de emissão", "Informe a nova data de emissão"))
    return;
  // The callback returns a number, and the list is refreshed when it is above zero.
  if (acoesAutpagto().alterarDatas(tipo, codigosAp(linhas), data) > 0) modelo_->query().refresh();
}

void TfrmLocalizarAutPagto::actAlterarPlcontaExecute() {
  alterarPlconta(codigosAp(selecionadas()), acoesAutpagto().alterarPlconta);
}

// Returns what Executar() gives, where 0 stands for a cancelled search.
std::int64_t LocalizarAutPagto(const std::string& cdfornecedor, const std::string& cdstautpagto) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAutPagto>();
  f.preparar(cdfornecedor, cdstautpagto);
  return f.Executar();
}

std::string LocalizarAutPagtosTexto(const std::string& cdfornecedor, const std::string& cdstautpagto) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAutPagto>();
  f.preparar(cdfornecedor, cdstautpagto);
  if (f.Executar() == 0) return {};
  // The selection is read after Executar() returns, which works because the form outlives the run.
  return TfrmLocalizarAutPagto::textoDosCodigos(codigosAp(f.selecionadas()));
}

std::vector<TLocalizarAutpagto::Linha> LocalizarAutPagtoLista(const std::string& status) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAutPagto>();
  f.preparar("", status);
  if (f.Executar() == 0) return {};
  return f.selecionadas();
}

void registrarPesquisasAutpagto() {
  // Opened through the registry, the search starts with no supplier or status preset.
  registrarPesquisaTabela("autpagto", [] { return LocalizarAutPagto("", ""); });
}

namespace {
// A colour column's whole number; none for an empty or non-numeric text.
std::optional<unsigned> corDaColuna(const db::Dataset& row, const char* campo) {
  // A row without the column, or with a null in it, has no colour.
  if (!row.hasField(campo) || row.field(campo).isNull()) return std::nullopt;
  const std::string t = core::trimBlanks(row.field(campo).asString());
  // Ten digits at most keep the value within 64 bits, and the digit test refuses signs: "-1" gives
  // no colour.
  if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::int64_t v = core::parseInt64(t);
  // Zero counts as no colour, so black cannot be set this way. "255" gives 0x0000FF, while
  // "16777216" is one above the limit and gives none.
  if (v == 0 || v > 0xFFFFFF) return std::nullopt;
  return static_cast<unsigned>(v);
}
}  // namespace

// The account's colour wins and returns early, so such a row is never bold or struck out.
widgets::RowStyle TfrmLocalizarAutPagto::EstiloLinha(const db::Dataset& row) {
  widgets::RowStyle s;
  // Without a current row there are no fields to read, and the plain style is returned.
  if (!row.active() || row.isEmpty()) return s;
  if (auto conta = corDaColuna(row, "nucorconta")) {
    s.color = *conta;
    return s;
  }
  if (auto status = corDaColuna(row, "nucor")) {
    s.color = *status;
    // Red sits in the low byte: 255 is red, bold and struck out; 16711680 is blue and bold. Other
    // status colours change the colour alone.
    s.bold = *status == 0x0000FF || *status == 0xFF0000;
    s.strikeOut = *status == 0x0000FF;
  }
  return s;
}

}  // namespace orvane::ui::view
