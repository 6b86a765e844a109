#include "stock/products/view/novo_produto.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/form_rights.h"
#include "ui/search/controller/localizar_produto.h"

namespace orvane::stock::view {

namespace {

double numeroNovoProduto(const QLineEdit* e) {
  QString t = e->text().trimmed();
  t.remove('.');
  t.replace(',', '.');
  return t.toDouble();
}

QString textoNumeroNovoProduto(double v) { return QString::number(v, 'f', 2).replace('.', ','); }

}  // namespace

TfrmNovoProduto::TfrmNovoProduto(bool continuar, QWidget* parent) : QDialog(parent) {
  setObjectName("frmNovoProduto");
  setWindowTitle("Novo Produto");
  setModal(true);
  auto* raiz = new QVBoxLayout(this);
  auto novoEdit = [this](const std::string& coluna) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromStdString(coluna));
    edits_[coluna] = e;
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    return e;
  };
  auto* topo = new QFormLayout;
  topo->addRow("Nome", novoEdit("nmproduto"));
  auto* grupo = new QHBoxLayout;
  grupo->addWidget(novoEdit("nunivel"));
  nmgrupo_ = new QLabel(this);
  nmgrupo_->setObjectName("lblnmgrupo");
  grupo->addWidget(nmgrupo_, 1);
  topo->addRow("Grupo", grupo);
  QLineEdit* codigo = novoEdit("cdproduto");
  codigo->setValidator(nullptr);
  codigo->setInputMask({});
  topo->addRow("Código Produto", codigo);
  continuar_ = new QCheckBox("Continuar Inserção", this);
  continuar_->setObjectName("ckbcontinuar");
  continuar_->setVisible(continuar);
  topo->addRow(continuar_);
  raiz->addLayout(topo);

  auto* abas = new QTabWidget(this);
  auto* cadastro = new QWidget(abas);
  auto* f = new QFormLayout(cadastro);
  const std::vector<std::pair<const char*, const char*>> campos = {
      {"Tip Produto", "cdtpproduto"}, {"Tip Item", "cdtpitem"},    {"Origem", "cdorigem"},
      {"Unidade", "cdunidade"},       {"ST ICMS", "nusticms"},     {"Descrição", "dsproduto"},
      {"Cód Fábrica", "cdcodfornecedor"}, {"Cód. Alternat", "cdalternativo"}, {"NCM", "nuclfiscal"},
      {"Código CEST", "nucest"},      {"Custo", "vlcusto"},        {"Venda", "vlvenda"},
      {"EAN", "cean"},                {"EAN Trib", "ceantrib"},    {"Líquido", "psliquido"},
      {"Bruto", "psbruto"}};
  for (const auto& [rotulo, coluna] : campos) {
    QString texto = rotulo;
    if (std::string(coluna) == "cdalternativo") {
      const std::string nm = persistence::TGetSQL::getStr(
          "select first 1 nmdisplayabrev from campo where nmcampo='cdalternativo'");
      if (!nm.empty()) texto = QString::fromStdString(nm);
    }
    f->addRow(texto, novoEdit(coluna));
  }
  abas->addTab(cadastro, "Cadastro");
  raiz->addWidget(abas);
  connect(edits_.at("nunivel"), &QLineEdit::editingFinished, this, [this] { grupoSaiu(); });
  connect(edits_.at("cdtpproduto"), &QLineEdit::editingFinished, this, [this] { tipoEscolhido(); });
  connect(edits_.at("nmproduto"), &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      lerTela();
      c_.NomeSaiu();
    });
  });
  connect(edits_.at("cdproduto"), &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      lerTela();
      c_.CodigoSaiu();
    });
  });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  salvar_ = new QPushButton("&Salvar", this);
  salvar_->setObjectName("actSalvar");
  salvar_->setShortcut(QKeySequence("Ctrl+S"));
  salvar_->setAutoDefault(false);
  cancelar_ = new QPushButton("&Cancelar", this);
  cancelar_->setObjectName("actCancelar");
  cancelar_->setShortcut(QKeySequence("Ctrl+Z"));
  cancelar_->setAutoDefault(false);
  botoes->addWidget(salvar_);
  botoes->addWidget(cancelar_);
  raiz->addLayout(botoes);
  connect(salvar_, &QPushButton::clicked, this, [this] { salvar(); });
  connect(cancelar_, &QPushButton::clicked, this, [this] { reject(); });

  const ui::FormRights direitos = ui::FormRights::ofSession("TfrmNovoProduto");
  if (!direitos.mayEnable("actSalvar")) salvar_->setEnabled(false);
}

TfrmNovoProduto::~TfrmNovoProduto() = default;

void TfrmNovoProduto::preparar(const TNovoProdutoEntrada& e) {
  c_.Preparar(e);
  codigo_ = 0;
  mostrar();
  edits_.at("nuclfiscal")->setEnabled(!c_.ncmTravado);
}

void TfrmNovoProduto::mostrar() {
  const TProduto& p = c_.produto;
  auto por = [this](const char* coluna, const std::string& v) { edits_.at(coluna)->setText(QString::fromStdString(v)); };
  auto inteiro = [](std::int32_t v) { return v == 0 ? std::string() : std::to_string(v); };
  por("nmproduto", p.nmproduto);
  por("nunivel", p.nunivel);
  por("cdproduto", c_.cdproduto);
  por("cdtpproduto", inteiro(p.cdtpproduto));
  por("cdtpitem", p.cdtpitem);
  por("cdorigem", p.cdorigem);
  por("cdunidade", inteiro(p.cdunidade));
  por("nusticms", p.nusticms);
  por("dsproduto", p.dsproduto);
  por("cdcodfornecedor", p.cdcodfornecedor);
  por("cdalternativo", p.cdalternativo);
  por("nuclfiscal", p.nuclfiscal);
  por("nucest", p.nucest);
  por("cean", p.cean);
  por("ceantrib", p.ceantrib);
  edits_.at("vlcusto")->setText(textoNumeroNovoProduto(p.vlcusto.toDouble()));
  edits_.at("vlvenda")->setText(textoNumeroNovoProduto(p.vlvenda.toDouble()));
  edits_.at("psliquido")->setText(textoNumeroNovoProduto(p.psliquido));
  edits_.at("psbruto")->setText(textoNumeroNovoProduto(p.psbruto));
  const bool mercadoria = !c_.Servico();
  for (const char* coluna : {"nuclfiscal", "cdcodfornecedor"}) {
    QLineEdit* e = edits_.at(coluna);
    e->setVisible(mercadoria);
    if (auto* f = qobject_cast<QFormLayout*>(e->parentWidget()->layout()))
      if (QWidget* r = f->labelForField(e)) r->setVisible(mercadoria);
  }
}

void TfrmNovoProduto::lerTela() {
  TProduto& p = c_.produto;
  auto txt = [this](const char* coluna) { return core::trimBlanks(edits_.at(coluna)->text().toStdString()); };
  auto inteiro = [&txt](const char* coluna) {
    const std::string s = txt(coluna);
    return static_cast<std::int32_t>(QString::fromStdString(s).toInt());
  };
  p.nmproduto = core::upperLatin(txt("nmproduto"));
  c_.cdproduto = txt("cdproduto");
  p.cdtpproduto = inteiro("cdtpproduto");
  p.cdtpitem = txt("cdtpitem");
  p.cdorigem = txt("cdorigem");
  p.cdunidade = inteiro("cdunidade");
  p.nusticms = txt("nusticms");
  p.dsproduto = txt("dsproduto");
  p.cdcodfornecedor = txt("cdcodfornecedor");
  p.cdalternativo = txt("cdalternativo");
  p.nuclfiscal = txt("nuclfiscal");
  p.nucest = txt("nucest");
  p.cean = txt("cean");
  p.ceantrib = txt("ceantrib");
  p.vlcusto = core::Currency::fromDouble(numeroNovoProduto(edits_.at("vlcusto")));
  p.vlvenda = core::Currency::fromDouble(numeroNovoProduto(edits_.at("vlvenda")));
  p.psliquido = numeroNovoProduto(edits_.at("psliquido"));
  p.psbruto = numeroNovoProduto(edits_.at("psbruto"));
}

void TfrmNovoProduto::grupoSaiu() {
  ui::view::acao(this, [this] {
    lerTela();
    const std::string nunivel = core::trimBlanks(edits_.at("nunivel")->text().toStdString());
    try {
      c_.GrupoSaiu(nunivel);
    } catch (...) {
      nmgrupo_->clear();
      edits_.at("nunivel")->clear();
      throw;
    }
    nmgrupo_->setText(QString::fromStdString(persistence::TGetSQL::getStr(
        "select nmgrupo from grupo where cdempresa=:e and cdgrupo=:g",
        {{"e", persistence::session().cdempresa()}, {"g", c_.produto.cdgrupo}})));
    mostrar();
  });
}

void TfrmNovoProduto::tipoEscolhido() {
  ui::view::acao(this, [this] {
    lerTela();
    c_.TipoEscolhido();
    mostrar();
  });
}

void TfrmNovoProduto::salvar() {
  ui::view::acao(this, [this] {
    lerTela();
    codigo_ = c_.Salvar();
    accept();
  });
}

bool TfrmNovoProduto::NovoProduto(const TNovoProdutoEntrada& e, std::int32_t& codigo, bool continuar) {
  TfrmNovoProduto f(continuar);
  bool salvo = false;
  codigo = 0;
  TNovoProdutoEntrada entrada = e;
  do {
    f.preparar(entrada);
    if (ui::view::executarDialogo(f) != QDialog::Accepted) break;
    codigo = f.codigo();
    salvo = true;
  } while (continuar && f.ckbcontinuar()->isChecked());
  return salvo;
}

void TfrmNovoProduto::Instalar() {
  ui::instalarNovoProdutoRapido([](const ui::TParametroLocalizarProduto& p) -> std::int64_t {
    TNovoProdutoEntrada e;
    e.nmproduto = p.nmproduto;
    e.ceantrib = p.ceantrib;
    e.cean = p.cean;
    e.nusticms = p.nusticms;
    e.nucest = p.nucest;
    if (p.cdorigem != 0) e.cdorigem = std::to_string(p.cdorigem);
    e.nmunidade = p.nmunidade;
    e.nuclfiscal = p.nuclfiscal;
    std::int32_t codigo = 0;
    return NovoProduto(e, codigo, false) ? codigo : 0;
  });
}

}  // namespace orvane::stock::view
