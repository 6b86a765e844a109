#include "finance/bank/moves/view/dialogos.h"

#include "finance/bank/moves/view/campos_dialogo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/settlements/view/baixa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/search/view/localizar_duplicata.h"

namespace orvane::finance::view {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace campos {

QString dinheiro(Currency v) { return QString::fromStdString(app::formatNumber("###,###,##0.00", v)); }
QDate paraQDate(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}
core::Date deQDate(const QDate& d) {
  return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date();
}

void encher(QComboBox* cbx, const std::string& sql) {
  cbx->clear();
  cbx->addItem(QString(), 0);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, sql);
  s.set("e", session().cdempresa());
  s.execute();
  while (s.fetch())
    cbx->addItem(QString::fromStdString(core::trimRight(s.isNull(1) ? std::string() : s.asString(1))),
                 static_cast<int>(s.asInt64(0)));
  s.closeCursor();
  tr.commit();
}
void escolher(QComboBox* cbx, std::int32_t codigo) {
  const int i = cbx->findData(codigo);
  cbx->setCurrentIndex(i < 0 ? 0 : i);
}
std::int32_t codigo(QComboBox* cbx) { return cbx->currentData().toInt(); }

QPushButton* botoes(QDialog* d, QVBoxLayout* raiz) {
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  auto* ok = new QPushButton(QStringLiteral("&Ok"), d);
  ok->setObjectName(QStringLiteral("btnok"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), d);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
  linha->addWidget(ok);
  linha->addWidget(cancelar);
  raiz->addLayout(linha);
  return ok;
}

}  // namespace campos

namespace {

QString dinheiroDlg(Currency v) { return campos::dinheiro(v); }
QDate paraQDateDlg(core::Date d) { return campos::paraQDate(d); }
core::Date deQDateDlg(const QDate& d) { return campos::deQDate(d); }
void encherDlg(QComboBox* cbx, const std::string& sql) { campos::encher(cbx, sql); }
void escolherDlg(QComboBox* cbx, std::int32_t codigo) { campos::escolher(cbx, codigo); }
std::int32_t codigoDlg(QComboBox* cbx) { return campos::codigo(cbx); }
const char* kContasDlg = "select cdconta, nmconta from conta where cdempresa=:e and cdstconta=1 order by nmconta";
QPushButton* botoesDlg(QDialog* d, QVBoxLayout* raiz) { return campos::botoes(d, raiz); }

}  // namespace

// ---------------------------------------------------------------- transfer

Tfrmdlgtransferenciabancaria::Tfrmdlgtransferenciabancaria(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgtransferenciabancaria"));
  setWindowTitle(QStringLiteral("Transferência entre Contas"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  origem_ = new QComboBox(this);
  origem_->setObjectName(QStringLiteral("cbxcdcontaorigem"));
  destino_ = new QComboBox(this);
  destino_->setObjectName(QStringLiteral("cbxcdcontadestino"));
  data_ = new QDateEdit(this);
  data_->setObjectName(QStringLiteral("edtdtemissao"));
  data_->setCalendarPopup(true);
  valor_ = new QLineEdit(this);
  valor_->setObjectName(QStringLiteral("edtvalor"));
  historico_ = new QLineEdit(this);
  historico_->setObjectName(QStringLiteral("edtdshistorico"));
  saldo_ = new QLabel(this);
  saldo_->setObjectName(QStringLiteral("lblsaldo"));
  f->addRow(QStringLiteral("Conta Origem"), origem_);
  f->addRow(QStringLiteral("Saldo"), saldo_);
  f->addRow(QStringLiteral("Conta Destino"), destino_);
  f->addRow(QStringLiteral("Data"), data_);
  f->addRow(QStringLiteral("Valor"), valor_);
  f->addRow(QStringLiteral("Histórico"), historico_);
  raiz->addLayout(f);
  ok_ = botoesDlg(this, raiz);
  encherDlg(origem_, kContasDlg);
  encherDlg(destino_, kContasDlg);
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(origem_, &QComboBox::currentIndexChanged, this, [this] {
    ui::view::acao(this, [this] {
      ler();
      c_.SairOrigem();
      c_.AtualizarSaldo();
      atualizar();
    });
  });
  connect(valor_, &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      ler();
      c_.SairValor();
      atualizar();
    });
  });
}

void Tfrmdlgtransferenciabancaria::ler() {
  c_.origem.cdconta = codigoDlg(origem_);
  c_.destino.cdconta = codigoDlg(destino_);
  c_.data = deQDateDlg(data_->date());
  c_.valor = valorDigitado(valor_->text());
  c_.dshistorico = historico_->text().toStdString();
}

void Tfrmdlgtransferenciabancaria::atualizar() {
  saldo_->setText(dinheiroDlg(c_.saldo()));
  ok_->setEnabled(c_.okHabilitado());
}

void Tfrmdlgtransferenciabancaria::btnokClick() {
  ler();
  c_.Confirmar();
  c_.Gravar();
  accept();
}

bool Tfrmdlgtransferenciabancaria::TransferirBancaria(std::int32_t cdconta) {
  Tfrmdlgtransferenciabancaria d;
  d.c_.Abrir(cdconta);
  {
    const QSignalBlocker b1(d.origem_), b2(d.destino_);
    escolherDlg(d.origem_, d.c_.origem.cdconta);
    escolherDlg(d.destino_, d.c_.destino.cdconta);
  }
  d.data_->setDate(paraQDateDlg(d.c_.data));
  d.atualizar();
  d.ok_->setEnabled(true);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// ---------------------------------------------------------------- expense and revenue

TfrmdlgDespesa::TfrmdlgDespesa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgDespesa"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  conta_ = new QComboBox(this);
  conta_->setObjectName(QStringLiteral("cbxcdconta"));
  mov_ = new QComboBox(this);
  mov_->setObjectName(QStringLiteral("cbxcdmovimentacao"));
  pessoa_ = new QLineEdit(this);
  pessoa_->setObjectName(QStringLiteral("edtcdpessoa"));
  lblpessoa_ = new QLabel(this);
  emissao_ = new QDateEdit(this);
  emissao_->setObjectName(QStringLiteral("edtdtemissao"));
  emissao_->setCalendarPopup(true);
  valor_ = new QLineEdit(this);
  valor_->setObjectName(QStringLiteral("edtvalor"));
  numero_ = new QLineEdit(this);
  numero_->setObjectName(QStringLiteral("edtnumovbancario"));
  historico_ = new QLineEdit(this);
  historico_->setObjectName(QStringLiteral("edtdshistorico"));
  f->addRow(QStringLiteral("Conta"), conta_);
  f->addRow(QStringLiteral("Movimentação"), mov_);
  f->addRow(lblpessoa_, pessoa_);
  f->addRow(QStringLiteral("Data"), emissao_);
  f->addRow(QStringLiteral("Valor"), valor_);
  f->addRow(QStringLiteral("Cheque"), numero_);
  f->addRow(QStringLiteral("Histórico"), historico_);
  raiz->addLayout(f);
  ok_ = botoesDlg(this, raiz);
  encherDlg(conta_, kContasDlg);
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(mov_, &QComboBox::currentIndexChanged, this, [this] {
    c_.cdmovimentacao = codigoDlg(mov_);
    numero_->setEnabled(c_.chequeHabilitado());
  });
  connect(pessoa_, &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      const std::string t = core::trimBlanks(pessoa_->text().toStdString());
      if (!t.empty()) c_.DefinirPessoa(core::parseInt64(t));
    });
  });
}

void TfrmdlgDespesa::abrir(const std::string& tipo, std::int32_t cdconta) {
  c_.Abrir(tipo, cdconta);
  setWindowTitle(QString::fromStdString(c_.caption()));
  lblpessoa_->setText(QString::fromStdString(c_.pessoa()));
  mov_->clear();
  mov_->addItem(QString(), 0);
  for (const auto& [cd, nome] : c_.movimentacoes()) mov_->addItem(QString::fromStdString(nome), cd);
  escolherDlg(conta_, c_.cdconta);
  escolherDlg(mov_, c_.cdmovimentacao);
  emissao_->setDate(paraQDateDlg(c_.dtemissao));
  numero_->setVisible(c_.chequeVisivel());
  numero_->setEnabled(c_.chequeHabilitado());
}

void TfrmdlgDespesa::ler() {
  c_.cdconta = codigoDlg(conta_);
  c_.cdmovimentacao = codigoDlg(mov_);
  const std::string p = core::trimBlanks(pessoa_->text().toStdString());
  c_.cdpessoa = p.empty() ? 0 : core::parseInt64(p);
  c_.dtemissao = deQDateDlg(emissao_->date());
  if (c_.dtvencimento.isEmpty() || c_.dtvencimento < c_.dtemissao) c_.dtvencimento = c_.dtemissao;
  if (c_.dtbaixa.isEmpty()) c_.dtbaixa = c_.dtemissao;
  c_.valor = valorDigitado(valor_->text());
  c_.numovbancario = numero_->text().toStdString();
  c_.dshistorico = historico_->text().toStdString();
}

void TfrmdlgDespesa::btnokClick() {
  ler();
  if (!extratos_.empty()) {
    c_.GerarExtrato(extratos_);
    accept();
    return;
  }
  c_.Confirmar();
  c_.Gravar();
  accept();
}

bool TfrmdlgDespesa::Gerar_Movimentacao(const std::string& tipo, std::int32_t cdconta) {
  TfrmdlgDespesa d;
  d.abrir(tipo, cdconta);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

bool TfrmdlgDespesa::GerarExtrato(std::int32_t cdconta, const std::vector<std::int32_t>& extratos) {
  if (extratos.empty()) return false;
  TfrmdlgDespesa d;
  d.abrir("autpagto", cdconta);
  d.extratos_ = extratos;
  d.conta_->setEnabled(false);
  if (extratos.size() == 1) {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement s(tr, "select e.dtemissao, e.vlextrato, e.nuextrato, coalesce(e.dsobservacao, c.nmcatextrato) from "
                        "extrato e left join catextrato c on c.cdempresa=e.cdempresa and c.cdcatextrato=e.cdcatextrato "
                        "where e.cdempresa=:e and e.cdextrato=:x");
    s.setAll({{"e", session().cdempresa()}, {"x", extratos.front()}});
    s.execute();
    if (s.fetch()) {
      if (!s.isNull(0)) d.emissao_->setDate(paraQDateDlg(std::get<core::Date>(s.value(0))));
      Currency v = s.isNull(1) ? Currency() : std::get<Currency>(s.value(1));
      d.valor_->setText(dinheiroDlg(v < Currency() ? -v : v));
      d.numero_->setText(QString::fromStdString(s.isNull(2) ? std::string() : core::trimRight(s.asString(2))));
      d.historico_->setText(QString::fromStdString(s.isNull(3) ? std::string() : core::trimRight(s.asString(3))));
    }
    s.closeCursor();
    tr.commit();
    for (QWidget* w : std::initializer_list<QWidget*>{d.emissao_, d.valor_}) w->setEnabled(false);
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{d.emissao_, d.valor_, d.numero_, d.historico_}) w->hide();
  }
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// ---------------------------------------------------------------- bank move

Tfrmmovbancario::Tfrmmovbancario(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmmovbancario"));
  setWindowTitle(QStringLiteral("Movimento Bancário"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  conta_ = new QComboBox(this);
  conta_->setObjectName(QStringLiteral("cbxcdconta"));
  mov_ = new QComboBox(this);
  mov_->setObjectName(QStringLiteral("cbxcdmovimentacao"));
  data_ = new QDateEdit(this);
  data_->setObjectName(QStringLiteral("edtdtemissao"));
  data_->setCalendarPopup(true);
  valor_ = new QLineEdit(this);
  valor_->setObjectName(QStringLiteral("edtvllancamento"));
  numero_ = new QLineEdit(this);
  numero_->setObjectName(QStringLiteral("edtnumovbancario"));
  historico_ = new QLineEdit(this);
  historico_->setObjectName(QStringLiteral("edtdshistorico"));
  documento_ = new QLineEdit(this);
  documento_->setObjectName(QStringLiteral("edtdocumento"));
  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("lstbaixa"));
  extrato_ = new QLabel(this);
  extrato_->setObjectName(QStringLiteral("lblextrato"));
  f->addRow(QStringLiteral("Conta"), conta_);
  f->addRow(QStringLiteral("Movimentação"), mov_);
  f->addRow(QStringLiteral("Data"), data_);
  f->addRow(QStringLiteral("Valor"), valor_);
  f->addRow(QStringLiteral("Cheque"), numero_);
  f->addRow(QStringLiteral("Histórico"), historico_);
  // The titles are also chosen in their search, several at once.
  btndocumento_ = new QPushButton(QStringLiteral("..."), this);
  btndocumento_->setObjectName(QStringLiteral("btndocumento"));
  btndocumento_->setMaximumWidth(32);
  {
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(documento_, 1);
    linha->addWidget(btndocumento_);
    f->addRow(QStringLiteral("Documento"), linha);
  }
  raiz->addLayout(f);
  raiz->addWidget(lista_);
  raiz->addWidget(extrato_);
  ok_ = botoesDlg(this, raiz);
  encherDlg(conta_, kContasDlg);
  encherDlg(mov_, "select cdmovimentacao, nmmovimentacao from movimentacao where cdempresa=:e and cdmovimentacao not in "
                  "(11, 12, 13, 14) order by nmmovimentacao");
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(mov_, &QComboBox::currentIndexChanged, this, [this] {
    if (atualizando_) return;
    ui::view::acao(this, [this] {
      c_.AlterarMovimentacao(codigoDlg(mov_));
      atualizar();
    });
  });
  connect(conta_, &QComboBox::currentIndexChanged, this, [this] {
    if (atualizando_) return;
    ui::view::acao(this, [this] {
      c_.AlterarConta(codigoDlg(conta_));
      atualizar();
    });
  });
  connect(data_, &QDateEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      c_.AlterarData(deQDateDlg(data_->date()));
      atualizar();
    });
  });
  connect(valor_, &QLineEdit::editingFinished, this, [this] {
    if (!c_.valorHabilitado()) return;
    ui::view::acao(this, [this] {
      c_.AlterarValor(valorDigitado(valor_->text()));
      atualizar();
    });
  });
  connect(btndocumento_, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      std::vector<std::pair<std::int64_t, std::string>> titulos;
      if (c_.receber())
        for (const auto& l : ui::view::LocalizarDuplicatasLista("1")) titulos.emplace_back(l.cdduplicata, l.nuduplicata);
      else
        for (const auto& l : ui::view::LocalizarAutPagtoLista("1")) titulos.emplace_back(l.cdautpagto, l.nuautpagto);
      // The rows added before a refusal stay on screen.
      struct Mostrar {
        Tfrmmovbancario* f;
        ~Mostrar() { f->atualizar(); }
      } mostrar{this};
      c_.AdicionarTitulos(titulos);
    });
  });
  connect(documento_, &QLineEdit::returnPressed, this, [this] {
    ui::view::acao(this, [this] {
      c_.AdicionarDocumento(documento_->text().toStdString());
      documento_->clear();
      atualizar();
    });
  });
}

void Tfrmmovbancario::abrir(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, const std::string& stcaixa) {
  c_.Gerar_movimento(tipo, cdconta, codigo, stcaixa);
  atualizar();
}

void Tfrmmovbancario::atualizar() {
  atualizando_ = true;
  escolherDlg(conta_, c_.mov.cdconta);
  escolherDlg(mov_, c_.mov.cdmovimentacao);
  data_->setDate(paraQDateDlg(c_.mov.dtemissao));
  valor_->setText(dinheiroDlg(c_.mov.vllancamento));
  valor_->setEnabled(c_.valorHabilitado());
  numero_->setVisible(c_.numeroVisivel());
  if (numero_->text().toStdString() != c_.mov.numovbancario) numero_->setText(QString::fromStdString(c_.mov.numovbancario));
  if (historico_->text().isEmpty()) historico_->setText(QString::fromStdString(c_.mov.dshistorico));
  documento_->setVisible(c_.gradeVisivel());
  btndocumento_->setVisible(c_.gradeVisivel());
  lista_->setVisible(c_.gradeVisivel());
  lista_->clear();
  for (const TBaixa& b : c_.baixas)
    lista_->addItem(QStringLiteral("%1  %2  líquido %3")
                        .arg(b.cdduplicata ? b.cdduplicata : b.cdautpagto)
                        .arg(dinheiroDlg(b.vlbaixa), dinheiroDlg(b.vlliquido)));
  const std::string cor = c_.corExtrato();
  extrato_->setVisible(!cor.empty());
  extrato_->setText(QStringLiteral("Extrato %1").arg(dinheiroDlg(c_.valorExtrato())));
  extrato_->setStyleSheet(cor == "vermelho" ? QStringLiteral("color: red") : cor == "azul" ? QStringLiteral("color: blue")
                                                                                            : QStringLiteral("color: green"));
  for (QWidget* w : std::initializer_list<QWidget*>{conta_, mov_, data_, numero_, historico_, documento_, btndocumento_})
    w->setEnabled(!c_.somenteLeitura());
  ok_->setEnabled(c_.okHabilitado());
  atualizando_ = false;
}

void Tfrmmovbancario::btnokClick() {
  c_.mov.numovbancario = numero_->text().toStdString();
  c_.mov.dshistorico = historico_->text().toStdString();
  c_.Confirmar();
  if (c_.Gravar()) accept();
}

bool Tfrmmovbancario::Gerar_movimento(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo,
                                      const std::string& stcaixa) {
  Tfrmmovbancario d;
  d.abrir(tipo, cdconta, codigo, stcaixa);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::finance::view
