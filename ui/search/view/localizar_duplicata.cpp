/*
 * Builds the search window for receivable titles and carries out the actions on the rows it finds.
 * The constructor lays out criteria, columns, buttons and menus; LerCriterios copies the controls
 * into the model's text fields, and the grid shows the model's query with two values computed per
 * row. Most actions take their rows from selecionadas(), run the model's static checks and then
 * hand the codes to a callback of acoesDuplicata(), which may be unset. The free functions near
 * the end share the window that Instancia hands out, so they call preparar() before Executar() to
 * replace the presets of the previous caller.
 */
#include "ui/search/view/localizar_duplicata.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using core::Currency;
using persistence::session;

namespace {

// An empty field becomes a default Date, which the calculations below recognise with isEmpty(),
// instead of being read as a date.
core::Date dataDp(const db::Dataset& d, const char* c) { return db::campoVazio(d, c) ? core::Date() : d.field(c).asDate(); }
// Empty counts as zero, so a row without a balance takes the zero branch of the daily interest.
Currency valorDp(const db::Dataset& d, const char* c) { return db::campoVazio(d, c) ? Currency() : d.field(c).asCurrency(); }
double taxaDp(const db::Dataset& d, const char* c) { return db::campoVazio(d, c) ? 0 : d.field(c).asDouble(); }

// Keeps the order of the rows and does not drop repeats; an empty list gives an empty vector.
std::vector<std::int32_t> codigosDp(const std::vector<TLocalizarDuplicata::Linha>& linhas) {
  std::vector<std::int32_t> out;
  for (const auto& l : linhas) out.push_back(l.cdduplicata);
  return out;
}

}  // namespace

// Being static, it can be handed to setRowStyle as a plain function pointer, with no window bound
// to it.
widgets::RowStyle TfrmLocalizarDuplicata::EstiloLinha(const db::Dataset& row) {
  return TControllerLocalizar::tbvCustomDrawCell(row);
}

// The model is created first and passed to the private constructor because the base class needs a
// reference to it before this class's own members exist.
TfrmLocalizarDuplicata::TfrmLocalizarDuplicata(QWidget* parent)
    : TfrmLocalizarDuplicata(std::make_unique<TLocalizarDuplicata>(session().confire()), parent) {}

// Bases are initialised before members, so *m is read while m still owns the model. The later move
// into modelo_ changes the owner but not the address, which keeps the reference held by the base
// valid.
TfrmLocalizarDuplicata::TfrmLocalizarDuplicata(std::unique_ptr<TLocalizarDuplicata> m, QWidget* parent)
    : TfrmLocalizarTitulo(*m, QStringLiteral("Localizar Contas a Receber"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarduplicata");
  actlimparcriterio()->setToolTip(QString::fromUtf8("Liimpar Critério"));  // this search's own hint
  AdicionarCodigo(QStringLiteral("Cliente"), "cliente");
  ckbsaldoaberto_ = new QCheckBox(QStringLiteral("Saldo em aberto"), this);
  ckbsaldoaberto_->setObjectName("ckbsaldoaberto");
  // Beside the customer, on the first row of the panel.
  painelCriterios()->addWidget(ckbsaldoaberto_, 0, 3);
  ObservarControle(ckbsaldoaberto_);
  // The customer's person type, "&Pessoa" beside its combo.
  auto* pessoa = new QWidget(this);
  auto* caixaPessoa = new QHBoxLayout(pessoa);
  caixaPessoa->setContentsMargins(0, 0, 0, 0);
  auto* lblpessoa = new QLabel(QStringLiteral("&Pessoa"), pessoa);
  lblpessoa->setObjectName("lbltppessoa");
  cbxtppessoa_ = new QComboBox(pessoa);
  cbxtppessoa_->setObjectName("cbxtppessoa");
  // The order matters: LerCriterios translates the index, not the caption, so 0 must stay the
  // blank entry, 1 Física and 2 Jurídica.
  cbxtppessoa_->addItems({QString(), QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")});
  // The buddy makes the mnemonic in "&Pessoa" move the focus to the combo.
  lblpessoa->setBuddy(cbxtppessoa_);
  caixaPessoa->addWidget(lblpessoa);
  caixaPessoa->addWidget(cbxtppessoa_, 1);
  painelCriterios()->addWidget(pessoa, 0, 4, 1, 2);
  ObservarControle(cbxtppessoa_);
  AdicionarEmpresas();
  // Enter searches; a second Enter with rows chooses.
  setContarEnter(true);
  // The criteria in two columns: the dates and amounts under the customer, the
  // single boxes on the right, so the result grid keeps room for its rows on a
  // 1366×768 screen.
  auto direita = [this](int linha) { return LugarCriterio{painelCriterios(), linha, 4}; };
  AdicionarTexto(QStringLiteral("Duplicata"), "edtnuduplicata");
  // Starts at row 1 of the right-hand column because row 0, column 4 already holds the person
  // type.
  AdicionarTexto(QString::fromUtf8("Histórico"), "edtdshistorico", direita(1));
  AdicionarLookup(QString::fromUtf8("Tipo Cobrança"), "cdtpcobranca", "nmtpcobranca", direita(2), "tpcobranca");
  AdicionarLookup(QStringLiteral("Tipo Pagto"), "cdtpag", "nmtpag", direita(3), "tpag");
  AdicionarLookup(QStringLiteral("Status"), "cdstduplicata", "nmstduplicata", direita(4), "status");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QStringLiteral("Baixa"), "dtbaixa");
  AdicionarPeriodo(QStringLiteral("Vencimento"), "dtvencimento");
  AdicionarPeriodo(QString::fromUtf8("Prorrogação"), "dtprorrogacao");
  AdicionarFaixaValor(QStringLiteral("Valor"), "vlduplicata");
  AdicionarNivel(QStringLiteral("Plano Conta"), "plconta", 1, direita(5));
  AdicionarNivel(QStringLiteral("Centro Custo"), "cntcusto", 0, direita(6));
  AdicionarTexto(QString::fromUtf8("Nosso Nº"), "edtnunossonumero", direita(7));
  AdicionarLookup(QStringLiteral("Boleto"), "cdsetboleto", "nmsetboleto", direita(8), "setboleto");
  AdicionarCodigo(QStringLiteral("Represent."), "representante", direita(9));
  AdicionarFaixaValor(QString::fromUtf8("Comissão"), "vlcomissao");

  {
    // The fine and the day's interest of each row.
    db::FieldDef multa = db::FieldDef::numeric("VLMULTADIA", 4);
    // These two fields are filled by onCalcFields below; they have to be defined on the query
    // before that handler can write to them by name.
    multa.kind = db::FieldKind::Calculated;
    db::FieldDef juro = db::FieldDef::numeric("VLJUROSDIA", 4);
    juro.kind = db::FieldKind::Calculated;
    modelo_->query().defineFields({multa, juro});
  }
  // Captures nothing and asks acoesDuplicata() on each call, so an interest callback installed
  // after the window was built is still picked up.
  modelo_->query().onCalcFields = [](db::Dataset& d) {
    const Currency saldo = valorDp(d, "VLSALDO");
    // Today comes from the session's server timestamp, so the fine and interest do not depend on
    // the workstation's clock.
    const core::Date hoje(session().serverTimestamp());
    const core::Date prorrogacao = dataDp(d, "DTPRORROGACAO"), vencimento = dataDp(d, "DTVENCIMENTO");
    d.field("VLMULTADIA").setCurrency(
        TLocalizarDuplicata::MultaDia(saldo, taxaDp(d, "PRMULTA"), prorrogacao, vencimento, hoje));
    const auto& juro = acoesDuplicata().juro;
    const core::Date atraso = TLocalizarDuplicata::DataDeAtraso(prorrogacao, vencimento);
    // Interest is zero when the balance is zero, no callback is installed or there is no date to
    // count from. The callback is tested before the call: with a balance of 100 and juro unset,
    // the result is an empty Currency and nothing is invoked.
    d.field("VLJUROSDIA")
        .setCurrency(saldo.isZero() || !juro || atraso.isEmpty() ? Currency()
                                                                 : juro(saldo, taxaDp(d, "PRMORADIARIA"), atraso, hoje));
  };
  DefinirColunas(
      {coluna("NUDUPLICATA", "Código"), coluna("DTEMISSAO", "Emissão"), coluna("DTVENCIMENTO", "Vencimento"),
       coluna("DTPRORROGACAO", "Prorrogação"), coluna("DTBAIXA", "Baixa"), coluna("CDCLIENTE", "Cod Cliente"),
       coluna("NMCLIENTE", "Cliente"), coluna("NUCNPJCPF", "CNPJ/CPF"), coluna("DSHISTORICO", "Histórico"),
       coluna("NMTPCOBRANCA", "Tipo Cobrança"), coluna("NMTPAG", "Tipo Pagamento"), coluna("NMTBAND", "Bandeira"),
       coluna("VLDUPLICATA", "Valor Original", true), coluna("VLSALDO", "Saldo", true),
       coluna("VLBAIXA", "Baixa", true), coluna("VLRECEBIDO", "Recebido", true),
       coluna("NMSTDUPLICATA", "Status"), coluna("NUPLCONTA", "Plano Contas"), coluna("NMSETBOLETO", "Boleto"),
       coluna("NUNOSSONUMERO", "Nosso Número"), coluna("NUREMESSA", "Nº Remessa"),
       coluna("NMREPRESENTANTE", "Representante"), coluna("VLCOMISSAO", "Valor Comissão", true),
       coluna("PRMULTA", "% Multa"), coluna("PRMORADIARIA", "% Mora Mensal"),
       coluna("VLMULTADIA", "Multa dia", true), coluna("VLJUROSDIA", "Juros Dia", true),
       coluna("VLJUROSANTECIPACAO", "Juros Antecipação", true), coluna("NMRMATIVIDADE", "Ramo Atividade"),
       coluna("NMMUNICIPIO", "Município"), coluna("SGUF", "UF"), coluna("NMCONTA", "Conta")});
  grd()->setFooterVisible(true);
  // With several rows selected, the settlement, slip and e-mail actions work on the whole
  // selection through selecionadas().
  grd()->setMultiSelect(true);
  grd()->setRowStyle(&EstiloLinha);
  SalvarLayouts("frmLocalizarduplicata");

  // This local name hides the inherited botao, which is why the body calls it with its class name.
  // The member pointer is bound to this window when the button fires.
  auto botao = [this](const char* nome, const char* texto, void (TfrmLocalizarDuplicata::*f)()) {
    return TfrmLocalizarTitulo::botao(nome, texto, [this, f] { (this->*f)(); });
  };
  auto entrada = [this](QMenu* menu, const char* nome, const char* texto, void (TfrmLocalizarDuplicata::*f)()) {
    AdicionarEntrada(menu, nome, QString::fromUtf8(texto), [this, f] { (this->*f)(); });
  };
  QMenu* imprimir = AdicionarMenu("mnuimprimir", QStringLiteral("Imprimir"));
  entrada(imprimir, "actimprimirboleto", "Boleto", &TfrmLocalizarDuplicata::actImprimirBoletoExecute);
  entrada(imprimir, "actimprimircarne", "Carne", &TfrmLocalizarDuplicata::actImprimirCarneExecute);
  entrada(imprimir, "actimprimirduplicata", "331 - Duplicata", &TfrmLocalizarDuplicata::actImprimirDuplicataExecute);
  botao("actbaixar", "Baixar", &TfrmLocalizarDuplicata::actBaixarExecute)->setShortcut(QKeySequence("Ctrl+B"));
  QMenu* email = AdicionarMenu("mnuemail", QStringLiteral("Email"));
  entrada(email, "actemailboleto", "Boleto", &TfrmLocalizarDuplicata::actEmailBoletoExecute);
  entrada(email, "actemailcarne", "Carne", &TfrmLocalizarDuplicata::actEmailCarneExecute);
  // Starts disabled because no row has been found yet; atualizarExcluir later looks the action up
  // by this same name.
  botao("actexcluir", "Excluir", &TfrmLocalizarDuplicata::actExcluirExecute)->setEnabled(false);
  QMenu* alterar = AdicionarMenu("mnualterar", QStringLiteral("Alterar"));
  entrada(alterar, "actalterarplconta", "Plano de Contas", &TfrmLocalizarDuplicata::actAlterarPlcontaExecute);
  // The family's own handler keeps the chosen code on the current row; the delete
  // button follows after it.
  auto anterior = modelo_->query().afterScroll;
  // The earlier handler is held by value, since the local copy ends with the constructor, and is
  // tested because it may be empty.
  modelo_->query().afterScroll = [this, anterior](db::Dataset& ds) {
    if (anterior) anterior(ds);
    atualizarExcluir();
  };
}

TfrmLocalizarDuplicata::~TfrmLocalizarDuplicata() = default;

void TfrmLocalizarDuplicata::LerCriterios() {
  // Controls are found by object name, so renaming one in the constructor without changing it here
  // quietly turns its criterion into an empty string.
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  auto& t = modelo_->textos;
  t.saldoAberto = ckbsaldoaberto_->isChecked();
  // Index 1 gives "F" and 2 gives "J"; the blank entry, like a combo with no selection (-1), gives
  // an empty string.
  t.tppessoa = cbxtppessoa_->currentIndex() == 1 ? "F" : cbxtppessoa_->currentIndex() == 2 ? "J" : "";
  t.cdcliente = texto("edtcdcliente");
  t.nuduplicata = texto("edtnuduplicata");
  t.dshistorico = texto("edtdshistorico");
  t.nunossonumero = texto("edtnunossonumero");
  t.cdrepresentante = texto("edtcdrepresentante");
  t.nuplconta = texto("edtnuplconta");
  t.nucntcusto = texto("edtnucntcusto");
}

// Empty strings are passed on as well, which lets a later caller release a customer or status
// fixed by an earlier one.
void TfrmLocalizarDuplicata::preparar(const std::string& cdcliente, const std::string& cdstduplicata) {
  prepararTitulo("edtcdcliente", cdcliente, cdstduplicata);
}

// Runs after each scroll, so the button follows the current row. actExcluirExecute asks
// PodeExcluir again and does not rely on the button's state.
void TfrmLocalizarDuplicata::atualizarExcluir() {
  if (auto* a = findChild<QAction*>("actexcluir")) a->setEnabled(TLocalizarDuplicata::PodeExcluir(modelo_->query()));
}

std::vector<TLocalizarDuplicata::Linha> TfrmLocalizarDuplicata::selecionadas() {
  db::Dataset& q = modelo_->query();
  // The lambda receives no row: it reads whichever record the query stands on when
  // linhasSelecionadas calls it, so it must not move the query itself.
  return linhasSelecionadas<TLocalizarDuplicata::Linha>(q, [&] {
    TLocalizarDuplicata::Linha l;
    l.cdduplicata = static_cast<std::int32_t>(inteiro(q, "CDDUPLICATA"));
    l.cdempresa = inteiro(q, "CDEMPRESA");
    l.nuduplicata = texto(q, "NUDUPLICATA");
    l.cdstduplicata = inteiro(q, "CDSTDUPLICATA");
    l.cdsaida = inteiro(q, "CDSAIDA");
    l.cdcte = inteiro(q, "CDCTE");
    l.cdcliente = inteiro(q, "CDCLIENTE");
    l.cdsetboleto = static_cast<std::int32_t>(inteiro(q, "CDSETBOLETO"));
    l.nudocfiscalicms = texto(q, "NUDOCFISCALICMS");
    l.nuchavenfe55 = texto(q, "NUCHAVENFE55");
    l.nuchavenfe57 = texto(q, "NUCHAVENFE57");
    return l;
  });
}

void TfrmLocalizarDuplicata::actBaixarExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  // The checks return nothing that is looked at here, so a refusal has to leave the method as an
  // exception. They run before the callback so that no title is touched when one of the selection
  // is refused.
  TLocalizarDuplicata::ConferirBaixa(linhas);
  TLocalizarDuplicata::ConferirEmpresaDaSessao(linhas, "baixar");
  const auto& baixar = acoesDuplicata().baixar;
  // semAcao() must not return, because the next statement would otherwise call an empty callback.
  if (!baixar) semAcao();
  // The current row's code goes first and the codes of the whole selection second; the grid is
  // reread when the callback reports success.
  if (baixar(static_cast<std::int32_t>(inteiro(modelo_->query(), "CDDUPLICATA")), codigosDp(linhas)))
    modelo_->query().refresh();
}

// Works on the current row alone, even when several are selected.
void TfrmLocalizarDuplicata::actExcluirExecute() {
  db::Query& q = modelo_->query();
  if (!TLocalizarDuplicata::PodeExcluir(q)) return;
  if (!session().interaction().confirm("Deseja realmente excluir?")) return;
  const auto& excluir = acoesDuplicata().excluir;
  if (!excluir) semAcao();
  if (excluir(inteiro(q, "CDEMPRESA"), static_cast<std::int32_t>(inteiro(q, "CDDUPLICATA")))) q.refresh();
}

void TfrmLocalizarDuplicata::actImprimirBoletoExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  // The flag is false here, in actImprimirCarneExecute and in actEmailBoletoExecute;
  // actEmailCarneExecute passes true.
  TLocalizarDuplicata::ConferirBoletos(linhas, false);
  TLocalizarDuplicata::ConferirEmpresaDaSessao(linhas, "emitir boleto de");
  if (!acoesDuplicata().imprimirBoleto) semAcao();
  acoesDuplicata().imprimirBoleto(codigosDp(linhas));
}

void TfrmLocalizarDuplicata::actImprimirCarneExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  TLocalizarDuplicata::ConferirBoletos(linhas, false);
  TLocalizarDuplicata::ConferirEmpresaDaSessao(linhas, "emitir carnê de");
  if (!acoesDuplicata().imprimirCarne) semAcao();
  acoesDuplicata().imprimirCarne(codigosDp(linhas));
}

void TfrmLocalizarDuplicata::actImprimirDuplicataExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  if (!acoesDuplicata().imprimir) semAcao();
  // Called once per title rather than with a list, so three selected rows mean three calls, each
  // with the 331 that the menu caption shows.
  for (const auto& l : linhas) acoesDuplicata().imprimir(331, l.cdduplicata);
}

void TfrmLocalizarDuplicata::actEmailBoletoExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  TLocalizarDuplicata::ConferirBoletos(linhas, false);
  TLocalizarDuplicata::ConferirEmpresaDaSessao(linhas, "emitir boleto de");
  if (!acoesDuplicata().emailBoleto) semAcao();
  acoesDuplicata().emailBoleto(codigosDp(linhas));
}

void TfrmLocalizarDuplicata::actEmailCarneExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  TLocalizarDuplicata::ConferirBoletos(linhas, true);
  TLocalizarDuplicata::ConferirEmpresaDaSessao(linhas, "emitir carnê de");
  if (!acoesDuplicata().emailCarne) semAcao();
  acoesDuplicata().emailCarne(codigosDp(linhas));
}

void TfrmLocalizarDuplicata::actAlterarPlcontaExecute() {
  // An empty selection and an unset callback are both passed on, so the inherited alterarPlconta
  // has to deal with them.
  alterarPlconta(codigosDp(selecionadas()), acoesDuplicata().alterarPlconta);
}

std::int64_t LocalizarDuplicata(const std::string& cdcliente, const std::string& cdstduplicata) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarDuplicata>();
  f.preparar(cdcliente, cdstduplicata);
  return f.Executar();
}

std::string LocalizarDuplicatasTexto(const std::string& cdcliente, const std::string& cdstduplicata) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarDuplicata>();
  f.preparar(cdcliente, cdstduplicata);
  // Leaves before reading the selection: selecionadas() falls back to the current row, so a
  // cancelled search would otherwise still return a code.
  if (f.Executar() == 0) return {};
  return TfrmLocalizarDuplicata::textoDosCodigos(codigosDp(f.selecionadas()));
}

std::vector<TLocalizarDuplicata::Linha> LocalizarDuplicatasLista(const std::string& status) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarDuplicata>();
  // The empty customer frees the customer edit if an earlier search had fixed it.
  f.preparar("", status);
  if (f.Executar() == 0) return {};
  return f.selecionadas();
}

void registrarPesquisasDuplicata() {
  // The lambda supplies two empty presets because the registered search takes no arguments.
  registrarPesquisaTabela("duplicata", [] { return LocalizarDuplicata("", ""); });
}

}  // namespace orvane::ui::view
