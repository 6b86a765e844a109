/*
 * Builds the dialog that applies a group's settings and hands the user's choices to its rules
 * object. The constructor loads the rules' values first, then lays out a grid row for each visible
 * setting with its editor and, except on Conta rows, a tick box, remembering both by column name.
 * Nothing entered reaches the rules until lerTela copies the widgets back, so it must run between
 * OK and Aplicar. AplicarConfiguracaoGrupo does these steps in order, and Cancel leaves before the
 * copy.
 */
#include "stock/products/view/configuracao_grupo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "stock/products/controller/configuracao_grupo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::stock::view {

namespace db = platform::db;
using persistence::session;

namespace {

// The codes and names of a lookup list of the main data module (keyed by
// "nu" for the tax situations, "cd" otherwise); empty when the list is missing.
std::vector<std::pair<std::string, std::string>> itensConfiguracao(const std::string& tabela, const std::string& coluna) {
  std::vector<std::pair<std::string, std::string>> v;
  if (tabela.empty() || !persistence::hasDtmmain()) return v;
  try {
    db::Dataset& d = persistence::dtmmain().RetornarDataSourceTabela(tabela);
    // The two tables ending in "entrada" are read with the column names of their base table:
    // tabela "stpisentrada" and a coluna starting with "nu" give the key "nustpis" and the name
    // "nmstpis".
    std::string base = tabela == "stpisentrada" ? "stpis" : tabela == "stcofinsentrada" ? "stcofins" : tabela;
    const std::string chave = (coluna.rfind("nu", 0) == 0 ? "nu" : "cd") + base;
    const std::string nome = "nm" + base;
    if (!d.hasField(chave) || !d.hasField(nome)) return v;
    for (d.first(); !d.eof(); d.next())
      v.emplace_back(d.field(chave).asString(), d.field(nome).isNull() ? std::string() : d.field(nome).asString());
  } catch (const std::exception&) {
    // A failure partway drops the rows already read, so the caller never offers an incomplete
    // list; an empty result makes it fall back to a text box.
    v.clear();
  }
  return v;
}

}  // namespace

Tfrmdlgaplicarconfiguracaogrupo::Tfrmdlgaplicarconfiguracaogrupo(std::int32_t cdgrupo, const std::string& alvo,
                                                                 bool soGrupo, QWidget* parent)
    : QDialog(parent), ctl_(std::make_unique<TControllerAplicarConfiguracaoGrupo>(cdgrupo, alvo, soGrupo)) {
  setObjectName("frmdlgaplicarconfiguracaogrupo");
  setWindowTitle(QString::fromUtf8("Aplicar Configuração do Grupo"));
  // Must come before the rows are built, since the editors take their first contents from
  // ctl_->valores.
  ctl_->Carregar();
  const app::TSessao* s = app::TSessao::instance();
  const std::set<std::string> fora = s ? ctl_->Escondidas(s->empresa) : std::set<std::string>{};
  auto* l = new QVBoxLayout(this);
  grade_ = new QTableWidget(this);
  grade_->setObjectName("vgd");
  grade_->setColumnCount(3);
  grade_->horizontalHeader()->setVisible(false);
  grade_->verticalHeader()->setVisible(false);
  grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  std::string categoria;
  for (const LinhaConfiguracao& linha : TControllerAplicarConfiguracaoGrupo::Linhas()) {
    if (fora.count(linha.coluna)) continue;
    const std::string c = linha.coluna;
    int r = grade_->rowCount();
    // A heading row is added each time the category changes, so Linhas() has to keep a category's
    // rows together or its heading would repeat. Hidden rows are skipped above, which means a
    // category with no visible row gets no heading.
    if (categoria != linha.categoria) {
      categoria = linha.categoria;
      grade_->insertRow(r);
      auto* cab = new QTableWidgetItem(QString::fromUtf8(linha.categoria));
      QFont f = cab->font();
      f.setBold(true);
      cab->setFont(f);
      grade_->setItem(r, 0, cab);
      grade_->setSpan(r, 0, 1, 3);
      ++r;
    }
    grade_->insertRow(r);
    // The rate, recovery and reduction rows belong to the tax flag row above
    // them: their captions are indented under it.
    const std::string titulo = linha.titulo;
    if (titulo == "Recupera" || titulo == "Alíquota" || titulo == "% Redução") {
      auto* rotulo = new QLabel(QString::fromUtf8(linha.titulo), grade_);
      rotulo->setIndent(18);
      grade_->setCellWidget(r, 0, rotulo);
    } else {
      grade_->setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(linha.titulo)));
    }
    const TControllerAplicarConfiguracaoGrupo::Valor& v = ctl_->valores[c];
    // Conta rows have no tick box; marca gives null for them and lerTela leaves their marcado as
    // the rules set it.
    if (linha.tipo != TipoConfiguracao::Conta) {
      auto* ck = new QCheckBox(grade_);
      ck->setObjectName(QString::fromStdString("ckb" + c));
      grade_->setCellWidget(r, 1, ck);
      marcas_[c] = ck;
    }
    QWidget* editor = nullptr;
    const auto itens = itensConfiguracao(linha.lista, c);
    if (linha.tipo == TipoConfiguracao::Flag || linha.tipo == TipoConfiguracao::Ativar) {
      auto* ck = new QCheckBox(grade_);
      ck->setChecked(v.valor == "S");
      editor = ck;
    } else if (!itens.empty()) {
      auto* cb = new QComboBox(grade_);
      cb->addItem(QString(), QString());
      for (const auto& [cd, nm] : itens) cb->addItem(QString::fromStdString(cd + " - " + nm), QString::fromStdString(cd));
      // findData gives -1 for a stored value that isn't in the list, and max turns it into 0, the
      // blank item added first.
      cb->setCurrentIndex(std::max(0, cb->findData(QString::fromStdString(v.valor))));
      editor = cb;
    } else {
      auto* e = new QLineEdit(QString::fromStdString(v.valor), grade_);
      editor = e;
      if (linha.tipo == TipoConfiguracao::Conta) {
        // The search writes the level number chosen and the focus moves to OK.
        auto* w = new QWidget(grade_);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e, 1);
        auto* b = new QToolButton(w);
        b->setText("...");
        h->addWidget(b);
        const std::string tabela = linha.lista;
        // A column with "saida" in its name searches plconta with 1 and the others with 2; a list
        // other than plconta goes to the cntcusto search, where this has no effect.
        const bool saida = c.find("saida") != std::string::npos;
        // ok_ is still null while the rows are built; the lambda reads it through this at click
        // time, when the button exists.
        connect(b, &QToolButton::clicked, this, [this, e, tabela, saida] {
          ui::view::acao(this, [this, e, tabela, saida] {
            const std::string nivel = tabela == "plconta" ? ui::pesquisas().Pesquisar("plconta", saida ? 1 : 2)
                                                          : ui::pesquisas().PesquisarSql("cntcusto", "");
            if (nivel.empty()) return;
            e->setText(QString::fromStdString(nivel));
            ok_->setFocus();
          });
        });
        e->setObjectName(QString::fromStdString("val" + c));
        grade_->setCellWidget(r, 2, w);
        // The map keeps the line edit and not its wrapper w, because lerTela recognises editors by
        // their class. The continue skips the shared code below, which would put e itself in the
        // cell and take it out of w.
        valores_[c] = e;
        continue;
      }
    }
    editor->setObjectName(QString::fromStdString("val" + c));
    grade_->setCellWidget(r, 2, editor);
    valores_[c] = editor;
  }
  grade_->resizeColumnToContents(0);
  l->addWidget(grade_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName("btnok");
  ok_->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName("btncancelar");
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar);
  l->addLayout(botoes);
  connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(620, 760);
}

// Defined here because the header only declares TControllerAplicarConfiguracaoGrupo, and
// unique_ptr needs the full class to delete it.
Tfrmdlgaplicarconfiguracaogrupo::~Tfrmdlgaplicarconfiguracaogrupo() = default;

QCheckBox* Tfrmdlgaplicarconfiguracaogrupo::marca(const std::string& coluna) const {
  auto i = marcas_.find(coluna);
  return i == marcas_.end() ? nullptr : i->second;
}

QWidget* Tfrmdlgaplicarconfiguracaogrupo::valor(const std::string& coluna) const {
  auto i = valores_.find(coluna);
  return i == valores_.end() ? nullptr : i->second;
}

// Walks the rules' entries rather than the widgets, so a setting without a row keeps its loaded
// value. Check boxes give "S" or "N", combo boxes the code stored as item data and not the "code -
// name" caption, and text boxes their raw text.
void Tfrmdlgaplicarconfiguracaogrupo::lerTela() {
  for (auto& [c, v] : ctl_->valores) {
    if (QCheckBox* m = marca(c)) v.marcado = m->isChecked();
    QWidget* w = valor(c);
    if (auto* ck = qobject_cast<QCheckBox*>(w)) v.valor = ck->isChecked() ? "S" : "N";
    else if (auto* cb = qobject_cast<QComboBox*>(w)) v.valor = cb->currentData().toString().toStdString();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) v.valor = e->text().toStdString();
  }
}

bool Tfrmdlgaplicarconfiguracaogrupo::AplicarConfiguracaoGrupo(std::int32_t cdgrupo, const std::string& alvo,
                                                               bool soGrupo) {
  Tfrmdlgaplicarconfiguracaogrupo f(cdgrupo, alvo, soGrupo);
  if (ui::view::executarDialogo(f) != QDialog::Accepted) return false;
  f.lerTela();
  return f.ctl_->Aplicar();
}

}  // namespace orvane::stock::view
