#include "einvoice/settings/view/zazi.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "app/classe/sessao.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/settings/view/selecionar_certificado.h"
#include "persistence/sessioncontext.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoice::view {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

app::TSessao& sessao() { return *app::TSessao::instance(); }

const char* const kFiltroPfx = "Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*";

// A text box with its button beside it.
QWidget* comBotao(QLineEdit* edit, QPushButton* botao, QWidget* pai) {
  auto* w = new QWidget(pai);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(edit, 1);
  l->addWidget(botao);
  return w;
}

}  // namespace

Tfrmsetzazi::Tfrmsetzazi(QWidget* parent) : QDialog(parent), ZAZiNFe1_(std::make_unique<dfe::nfe::TZAZiNFe>()) {
  setObjectName(QStringLiteral("frmsetzazi"));
  setWindowTitle(QStringLiteral("Configuração"));
  ZAZiNFe1_->Pessoa = &persistence::session().interaction();

  auto* layout = new QVBoxLayout(this);
  auto* corpo = new QHBoxLayout;
  trv_ = new QTreeWidget(this);
  trv_->setObjectName(QStringLiteral("trv"));
  trv_->setHeaderHidden(true);
  trv_->setMaximumWidth(180);
  ntb_ = new QStackedWidget(this);
  ntb_->setObjectName(QStringLiteral("ntb"));
  corpo->addWidget(trv_);
  corpo->addWidget(ntb_, 1);
  layout->addLayout(corpo, 1);

  // Page "Certificado".
  auto* pagina = new QWidget(ntb_);
  pagina->setObjectName(QStringLiteral("Certificado"));
  auto* form = new QFormLayout(pagina);
  auto botao = [pagina](const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pagina);
    b->setObjectName(QString::fromUtf8(nome));
    return b;
  };
  auto caixa = [pagina](const char* nome) {
    auto* e = new QLineEdit(pagina);
    e->setObjectName(QString::fromUtf8(nome));
    return e;
  };
  edtcaminho_ = caixa("edtcaminho");
  QPushButton* btncaminho = botao("btncaminho", "...");
  form->addRow(QStringLiteral("Caminho"), comBotao(edtcaminho_, btncaminho, pagina));
  edtSenha_ = caixa("edtSenha");
  edtSenha_->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("Senha"), edtSenha_);
  edtNumSerie_ = caixa("edtNumSerie");
  QPushButton* btnnumserie = botao("btnNumSerie", "...");
  form->addRow(QStringLiteral("Nº de Série"), comBotao(edtNumSerie_, btnnumserie, pagina));
  edtnuserie2_ = caixa("edtnuserie2");
  QPushButton* btnnuserie2 = botao("btnnuserie2", "...");
  form->addRow(QStringLiteral("Nº de Série"), comBotao(edtnuserie2_, btnnuserie2, pagina));
  cbxcdcomputador_ = new QComboBox(pagina);
  cbxcdcomputador_->setObjectName(QStringLiteral("cbxcdcomputador"));
  form->addRow(QStringLiteral("Computador"), cbxcdcomputador_);
  QPushButton* btnanexo = botao("btnadicionarcertificado", "Adicionar arquivo do Certificado");
  form->addRow(QString(), btnanexo);
  ntb_->addWidget(pagina);
  trv_->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Certificado")}));

  // Buttons.
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  actsalvar_ = new QAction(QStringLiteral("Salvar"), this);
  actsalvar_->setObjectName(QStringLiteral("actsalvar"));
  addAction(actsalvar_);
  auto* btnsalvar = new QToolButton(this);
  btnsalvar->setObjectName(QStringLiteral("btnsalvar"));
  btnsalvar->setDefaultAction(actsalvar_);
  auto* btncancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  btncancelar->setObjectName(QStringLiteral("btncancelar"));
  rodape->addWidget(btnsalvar);
  rodape->addWidget(btncancelar);
  layout->addLayout(rodape);

  connect(trv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) mostrarPagina(item->text(0).toStdString());
  });
  connect(actsalvar_, &QAction::triggered, this, [this] { salvar(); });
  connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnnumserie, &QPushButton::clicked, this, [this] { escolherSerie(edtNumSerie_); });
  connect(btnnuserie2, &QPushButton::clicked, this, [this] { escolherSerie(edtnuserie2_); });
  connect(btncaminho, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      if (auto f = persistence::session().interaction().chooseOpenFile("Selecione o Certificado", kFiltroPfx))
        edtcaminho_->setText(QString::fromStdString(f->string()));
    });
  });
  connect(btnanexo, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [] { TControllerCertificadoEmpresa::AdicionarArquivo(persistence::session().interaction()); });
  });

  // The company's row.
  ui::view::acao(this, [this] {
    cbxcdcomputador_->addItem(QString(), 0);
    for (const auto& [codigo, nome] : TControllerCertificadoEmpresa::Computadores())
      cbxcdcomputador_->addItem(qs(nome), codigo);
    const PaginaCertificado p = TControllerCertificadoEmpresa::Ler(sessao().empresa.certificado);
    edtcaminho_->setText(qs(p.dscaminho));
    edtSenha_->setText(qs(p.dssenha));
    edtNumSerie_->setText(qs(p.nuserie));
    edtnuserie2_->setText(qs(p.nuserie2));
    const int i = cbxcdcomputador_->findData(p.cdcomputador);
    cbxcdcomputador_->setCurrentIndex(i < 0 ? 0 : i);
  });
  trv_->setCurrentItem(trv_->topLevelItem(0));
  resize(720, 360);
}

Tfrmsetzazi::~Tfrmsetzazi() = default;

QPushButton* Tfrmsetzazi::botao(const char* nome) const { return findChild<QPushButton*>(QString::fromUtf8(nome)); }

void Tfrmsetzazi::mostrarPagina(const std::string& nome) {
  for (int i = 0; i < ntb_->count(); ++i) {
    if (!core::equalsIgnoreCase(ntb_->widget(i)->objectName().toStdString(), nome)) continue;
    ntb_->setCurrentIndex(i);
    for (int n = 0; n < trv_->topLevelItemCount(); ++n)
      if (core::equalsIgnoreCase(trv_->topLevelItem(n)->text(0).toStdString(), nome))
        trv_->setCurrentItem(trv_->topLevelItem(n));
    return;
  }
}

std::string Tfrmsetzazi::paginaAtual() const {
  return ntb_->currentWidget() ? ntb_->currentWidget()->objectName().toStdString() : std::string();
}

PaginaCertificado Tfrmsetzazi::pagina() const {
  PaginaCertificado p;
  p.dscaminho = core::trimBlanks(edtcaminho_->text().toStdString());
  p.dssenha = edtSenha_->text().toStdString();
  p.nuserie = core::trimBlanks(edtNumSerie_->text().toStdString());
  p.nuserie2 = core::trimBlanks(edtnuserie2_->text().toStdString());
  p.cdcomputador = cbxcdcomputador_->currentData().toInt();
  return p;
}

void Tfrmsetzazi::escolherSerie(QLineEdit* destino) {
  ui::view::acao(this, [this, destino] {
    TControllerCertificadoEmpresa::Aplicar(pagina(), TControllerCertificadoEmpresa::ObterCertificado(),
                                           persistence::session().cdcomputador(), *ZAZiNFe1_);
    std::string serie;
    if (TfrmSelecionarCertificado::SelecionarCertificado(*ZAZiNFe1_, serie)) destino->setText(qs(serie));
  });
}

void Tfrmsetzazi::salvar() {
  ui::view::acao(this, [this] {
    TControllerCertificadoEmpresa::Gravar(pagina(), sessao().empresa.certificado);
    accept();
  });
}

bool Tfrmsetzazi::dlgsetNFEZazi(const std::string& tabela) {
  Tfrmsetzazi dialogo;
  if (!tabela.empty()) dialogo.mostrarPagina(tabela);
  return ui::view::executarDialogo(dialogo) == QDialog::Accepted;
}

}  // namespace orvane::einvoice::view
